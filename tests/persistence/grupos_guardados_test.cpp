// What the layout keeps together is written whole by every write of a declaration's document: the
// nineteen auxiliary tables once any is stored, both sides of the income from companies, a rural
// section's six lists with its herds and Brazil's months, an asset's twelve months. Whole when a part
// of the group is saved, and when the group was left partial in the file (by another program, or an
// earlier version) and any other section of that document is saved; what the file kept stays where
// every reader finds it.

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/outros_rendimentos.h"
#include "model/rend_pf_exterior.h"
#include "model/renda_variavel.h"
#include "model/resultado_ar.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/grupos_parciais.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace grupos_parciais;

const QString CpfGrupos = QStringLiteral("11144477735");

// One group of elements the document keeps together: the parts a declaration's file lacks
// (`retirar`, XPath), one part filled and saved as its ficha does (`preencher`), and the names the
// element at `pai` must then hold, in order and each once.
struct GrupoGuardado {
    const char* nome;
    const char* documento;
    std::vector<std::string> retirar;
    Preencher preencher;
    const char* pai;
    std::vector<std::string> filhos;
};

std::vector<GrupoGuardado> GruposGuardados()
{
    using F = IFachadaVesk;
    using I = const IdDeclaracao&;
    std::vector<std::string> auxiliares = TiposAuxiliares();
    auxiliares.insert(auxiliares.begin(), "RendTribExclusiva");
    const std::vector<std::string> rurais = {"IdsAR",     "RebanhosAR", "BensAR",
                                             "DividasAR", "RDsAR",      "ResultadoAR"};
    const auto incluirAuxiliar = [](const char* tipo) {
        return [tipo](F& f, I id) {
            f.RecuperarRendEspecificacoes(id, QString::fromLatin1(tipo));
            f.IncluirRendEspecificacao(id, ItemAuxiliar(1), QString::fromLatin1(tipo));
            f.SalvarRendEspecificacoes(id, QString::fromLatin1(tipo));
        };
    };
    const auto incluirRendPJ = [](bool dependente) {
        return [dependente](F& f, I id) {
            f.RecuperarRendPJ(id, dependente);
            f.IncluirRendPJ(id, LinhaRendPJ(id, dependente), dependente);
            f.SalvarRendPJ(id, dependente);
        };
    };
    const auto incluirImovel = [](F& f, I id) {
        f.RecuperarBensImoveis(id);
        f.IncluirBemImovel(id, std::make_unique<BemImovelGanhoCapital>());
        f.SalvarBensImoveis(id);
    };
    return {
        {"one auxiliary table filled",
         "DEC",
         {},
         incluirAuxiliar("RendIsenLucros"),
         "/Declaracao",
         auxiliares},
        {"the last auxiliary table filled",
         "DEC",
         {},
         incluirAuxiliar("RendIsentoPFImpPagoDependente"),
         "/Declaracao",
         auxiliares},
        {"income from companies, the dependants' side",
         "DEC",
         {"/*/RendsPJ"},
         incluirRendPJ(true),
         "/Declaracao/RendsPJ",
         {"Titular", "Dependente"}},
        {"income from companies typed for the holder only",
         "DEC",
         {"/*/RendsPJ"},
         incluirRendPJ(false),
         "/Declaracao/RendsPJ",
         {"Titular", "Dependente"}},
        {"income from companies stored without the holder's side",
         "DEC",
         {"/*/RendsPJ/Titular"},
         [](F& f, I id) {
             f.RecuperarRendPJ(id, true);
             auto linha = std::make_unique<RendPJ>(id.GetCPF());
             linha->SetRedimentoPJ(100);
             f.IncluirRendPJ(id, std::move(linha), true);
             f.SalvarRendPJ(id, true);
         },
         "/Declaracao/RendsPJ",
         {"Titular", "Dependente"}},
        {"a rural asset in Brazil",
         "DEC",
         {"/*/ATIVIDADERURAL_BRASIL"},
         IncluirBemRural,
         "/Declaracao/ATIVIDADERURAL_BRASIL",
         rurais},
        {"the rural result abroad, stored without its herd and result",
         "DEC",
         {"/*/ATIVIDADERURAL_EXTERIOR/RebanhosAR", "/*/ATIVIDADERURAL_EXTERIOR/ResultadoAR"},
         [](F& f, I id) {
             f.RecuperarResultadoAR(id, true)->SetPrejuizoExercicioAnterior(300);
             f.SalvarResultadoAR(id, true);
         },
         "/Declaracao/ATIVIDADERURAL_EXTERIOR",
         rurais},
        {"income from individuals in March",
         "DEC",
         {"/*/RendsPF"},
         [](F& f, I id) {
             f.RecuperarRendimentosPF(id, false)->ObterPorMes(3)->SetRendPF(1000);
             f.SalvarRendimentosPF(id, false);
         },
         "/Declaracao/RendsPF",
         std::vector<std::string>(12, "RendimentoPFExterior")},
        {"variable income in March",
         "DEC",
         {"/*/RendaVariaveis"},
         [](F& f, I id) {
             f.RecuperarRendaVariavel(id)->ObterPorMes(3)->SetImpostoPago(50);
             f.SalvarRendaVariavel(id);
         },
         "/Declaracao/RendaVariaveis/RendaVariavel[3]",
         {"GCComuns", "GCDayTrade"}},
        {"income and tax paid",
         "DEC",
         {"/*/RendImpostoPago"},
         [](F& f, I id) {
             f.RecuperarRendImpostoPago(id)->SetRendTribPFImpPago(700);
             f.SalvarRendImpostoPago(id);
         },
         "/Declaracao/RendImpostoPago",
         {"IsentosDependente"}},
        {"a property sold never given its months",
         "GC",
         {},
         incluirImovel,
         "/GanhosCapital/BensImoveis/Bem",
         {"ColecaoReforma", "ColecaoReducao", "ColecaoCPGC"}},
        {"the months of a property sold never given them",
         "GC",
         {},
         incluirImovel,
         "/GanhosCapital/BensImoveis/Bem/ColecaoCPGC",
         std::vector<std::string>(12, "CPGC")},
        {"the taxpayer",
         "DEC",
         {"/*/Contribuinte"},
         [](F& f, I id) {
             f.RecuperarContribuinte(id)->SetTituloEleitoral(QStringLiteral("123456789012"));
             f.SalvarContribuinte(id);
         },
         "/Declaracao/Contribuinte",
         {"NaturezaOcupacao", "OcupacaoPrincipal", "Endereco", "Conjuge"}},
    };
}

// A save of a section of the document that holds the group, but no part of it.
struct OutraSecao {
    const char* nome;
    const char* documento;
    Preencher salvar;
};

std::vector<OutraSecao> OutrasSecoes()
{
    using F = IFachadaVesk;
    using I = const IdDeclaracao&;
    return {
        {"the street of the identification", "DEC",
         [](F& f, I id) {
             f.RecuperarContribuinte(id)->GetEndereco()->SetLogradouro(QStringLiteral("RUA NOVA"));
             f.SalvarDeUmaVez(id, [&] {
                 f.SalvarContribuinte(id);
                 f.SalvarDeclaracao(id);
             });
         }},
        {"the quotas", "DEC",
         [](F& f, I id) {
             f.RecuperarDeclaracao(f.RecuperarIdDeclaracao(id.GetIDDeclaracao()))->SetNumeroQuotas(3);
             f.SalvarDeclaracao(id);
         }},
        {"a line of income from companies", "DEC",
         [](F& f, I id) {
             f.RecuperarRendPJ(id, false);
             auto linha = std::make_unique<RendPJ>(id.GetCPF());
             linha->SetNomeFontePagadora(QStringLiteral("OUTRA EMPRESA"));
             linha->SetRedimentoPJ(250);
             f.IncluirRendPJ(id, std::move(linha), false);
             f.SalvarRendPJ(id, false);
         }},
        {"a movable asset sold", "GC",
         [](F& f, I id) {
             f.RecuperarBensMoveis(id);
             f.IncluirBemMovel(id, Vendido<BemMovelGanhoCapital>());
             f.SalvarBensMoveis(id);
         }},
    };
}

// The list of months of a property sold, as the file holds it; `bem`: the property's place, from 1.
std::string MesesGuardados(const pugi::xml_document& gc, int bem = 1)
{
    std::ostringstream texto;
    const std::string caminho = "/GanhosCapital/BensImoveis/Bem[" + std::to_string(bem) + "]/ColecaoCPGC";
    gc.select_node(caminho.c_str()).node().print(texto, "", pugi::format_raw);
    return texto.str();
}

// The first line of month `numero` of a list of months.
pugi::xml_node LinhaDoMes(pugi::xml_node meses, int numero)
{
    return meses.find_child_by_attribute("CPGC", "MesRecebimento", std::to_string(numero).c_str());
}

class GrupoGuardadoTest : public FachadaArmazemTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        ASSERT_NE(Fachada().RecuperarDeclaracao(NovoId(CpfGrupos)), nullptr);
        Encerrar();
        criada = ArquivosDaPasta(Dados());
    }

    QString Arquivo(const char* documento) const
    {
        return Dados() + CpfGrupos + "/" + QString::fromLatin1(documento) + CpfGrupos + ".xml";
    }
    // The declaration as the program created it, opened; its id.
    std::shared_ptr<IdDeclaracao> Abrir()
    {
        auto id = Fachada().RecuperarIdDeclaracao(CpfGrupos);
        EXPECT_NE(id, nullptr);
        EXPECT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        return id;
    }
    // The declaration as the program created it, with `grupo` filled and then left partial in its file.
    void Preparar(const GrupoParcial& grupo)
    {
        Encerrar();
        ReporPasta(Dados(), criada);
        const auto id = Abrir();
        ASSERT_EQ(MensagemDe([&] { grupo.preencher(Fachada(), *id); }), QString());
        Encerrar();
        RetirarDoArquivo(Arquivo(grupo.documento), grupo.retirar);
    }
    // A property sold stored with the amounts `recebidos` in its months (by their place in the
    // list); the data folder then.
    std::map<QString, QByteArray> GuardarImovelVendido(const std::vector<std::pair<int, double>>& recebidos)
    {
        return GuardarImoveisVendidos({recebidos});
    }
    // A property sold for each list of amounts, in order, each stored as GuardarImovelVendido stores one.
    std::map<QString, QByteArray>
    GuardarImoveisVendidos(const std::vector<std::vector<std::pair<int, double>>>& recebidosPorImovel)
    {
        const auto id = Abrir();
        Fachada().RecuperarBensImoveis(*id);
        for (const auto& recebidos : recebidosPorImovel) {
            auto imovel = grupos_parciais::Vendido<BemImovelGanhoCapital>(true);
            for (const auto& [mes, recebido] : recebidos)
                imovel->GetColecaoCPGC()->Obter(mes)->SetRecebido(recebido);
            Fachada().IncluirBemImovel(*id, std::move(imovel));
        }
        Fachada().SalvarBensImoveis(*id);
        Encerrar();
        return ArquivosDaPasta(Dados());
    }
    // The data folder `guardada` put back, and the list of months of the property at `bem` (from 1)
    // in its file changed by `editar`, as another program leaves it; the list as the file then holds it.
    std::string EditarMesesGuardados(const std::map<QString, QByteArray>& guardada,
                                     const std::function<void(pugi::xml_node)>& editar, int bem = 1)
    {
        Encerrar();
        ReporPasta(Dados(), guardada);
        auto documento = Documento(Arquivo("GC"));
        const std::string caminho = "/GanhosCapital/BensImoveis/Bem[" + std::to_string(bem) + "]/ColecaoCPGC";
        editar(documento->select_node(caminho.c_str()).node());
        Gravar(Arquivo("GC"), SerializarDocumentoXML(*documento));
        return MesesGuardados(*documento, bem);
    }

    std::map<QString, QByteArray> criada;
};

// A declaration created by the program, or stored without part of a group, saved with one part of
// the group filled: the file holds the whole group, in its order, each part once.
TEST_F(GrupoGuardadoTest, APartSavedStoresItsWholeGroupInOrder)
{
    for (const GrupoGuardado& grupo : GruposGuardados()) {
        SCOPED_TRACE(grupo.nome);
        Encerrar();
        ReporPasta(Dados(), criada);
        if (!grupo.retirar.empty())
            RetirarDoArquivo(Arquivo(grupo.documento), grupo.retirar);
        const auto id = Abrir();
        EXPECT_EQ(MensagemDe([&] { grupo.preencher(Fachada(), *id); }), QString());
        Encerrar();
        EsperarGrupo(*Documento(Arquivo(grupo.documento)), {grupo.pai, grupo.filhos});
    }
}

// A group left partial in the file, and another section of its document saved: the write stores the
// group whole, in its order and place, and what the file kept of it stays where the first reader of
// its name finds it.
TEST_F(GrupoGuardadoTest, APartialGroupIsStoredWholeByTheSaveOfAnotherSection)
{
    for (const GrupoParcial& grupo : GruposParciais()) {
        for (const OutraSecao& outra : OutrasSecoes()) {
            if (std::string(outra.documento) != grupo.documento)
                continue;
            SCOPED_TRACE(grupo.nome + ", then " + outra.nome + " saved");
            Preparar(grupo);
            const QByteArray parcial = Ler(Arquivo(grupo.documento));
            const auto id = Abrir();
            EXPECT_EQ(MensagemDe([&] { outra.salvar(Fachada(), *id); }), QString());
            EXPECT_NE(Ler(Arquivo(grupo.documento)), parcial) << "the document was written";
            Encerrar();
            EsperarInteiro(*Documento(Arquivo(grupo.documento)), grupo);
        }
    }
}

// A file an earlier version left with one auxiliary table: the whole group a change saved in another
// table, or in any other section, gives it keeps that table's items where every reader finds them.
TEST_F(GrupoGuardadoTest, AnAuxiliaryTableStoredAloneKeepsItsItemsWhenItsGroupIsCompleted)
{
    const QString primeiro = QString::fromStdString(TiposAuxiliares().front());
    const std::vector<std::pair<const char*, Preencher>> saves = {
        {"an item of another auxiliary table",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             f.RecuperarRendEspecificacoes(id, QStringLiteral("ImpRedFonte"));
             f.IncluirRendEspecificacao(id, ItemAuxiliar(1), QStringLiteral("ImpRedFonte"));
             f.SalvarRendEspecificacoes(id, QStringLiteral("ImpRedFonte"));
         }},
        {OutrasSecoes().front().nome, OutrasSecoes().front().salvar},
    };
    for (const auto& [nome, salvar] : saves) {
        SCOPED_TRACE(nome);
        Encerrar();
        ReporPasta(Dados(), criada);
        auto id = Abrir();
        Fachada().RecuperarRendEspecificacoes(*id, primeiro);
        Fachada().IncluirRendEspecificacao(*id, ItemAuxiliar(1), primeiro);
        Fachada().IncluirRendEspecificacao(*id, ItemAuxiliar(2), primeiro);
        Fachada().SalvarRendEspecificacoes(*id, primeiro);
        Encerrar();
        RetirarDoArquivo(Dec(CpfGrupos), TabelaAuxiliarSozinha(TiposAuxiliares().front()).retirar);

        id = Abrir();
        EXPECT_EQ(MensagemDe([&] { salvar(Fachada(), *id); }), QString());
        Encerrar();

        const auto documento = Documento(Dec(CpfGrupos));
        EsperarGrupo(*documento, TabelaAuxiliarSozinha(TiposAuxiliares().front()).esperados.front());
        EXPECT_EQ(Filhos(documento->document_element().child(TiposAuxiliares().front().c_str())),
                  std::vector<std::string>(2, "RendEspecificacao"));
        id = Abrir();
        const auto itens = Fachada().RecuperarRendEspecificacoes(*id, primeiro);
        ASSERT_EQ(itens->Quantidade(), 2);
        EXPECT_EQ(itens->Obter(1)->GetChave(), 2);
    }
}

// A property sold whose months another program stored in a form this program does not write, and
// the gains document written for a change elsewhere (a movable asset sold): no value of the months
// is dropped. A list that cannot be read as twelve months (a second line for a month) is written as
// it stood; a list that lacks a month's line gets that line, empty, and every other keeps its values.
TEST_F(GrupoGuardadoTest, APropertysMonthsKeepTheirValuesWhenTheGainsAreWritten)
{
    const std::map<QString, QByteArray> guardada = GuardarImovelVendido({{3, 300}, {5, 500}});
    const struct {
        const char* caso;
        std::function<void(pugi::xml_node)> editar;
        bool comoEstava; // else: the twelve months in order
    } casos[] = {
        {"thirteen lines, the last a second one for month 5",
         [](pugi::xml_node meses) {
             meses.append_copy(LinhaDoMes(meses, 5)).attribute("Recebido").set_value("77");
         },
         true},
        {"month 5 twice among twelve lines, month 7 missing",
         [](pugi::xml_node meses) {
             pugi::xml_node setimo = LinhaDoMes(meses, 7);
             setimo.attribute("MesRecebimento").set_value("5");
             setimo.attribute("Recebido").set_value("77");
         },
         true},
        {"month 7's line missing", [](pugi::xml_node meses) { meses.remove_child(LinhaDoMes(meses, 7)); },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string editados = EditarMesesGuardados(guardada, c.editar);

        const auto aberta = Abrir();
        EXPECT_EQ(MensagemDe([&] { OutrasSecoes().back().salvar(Fachada(), *aberta); }), QString());
        Encerrar();
        const auto gravado = Documento(Arquivo("GC"));
        ASSERT_TRUE(gravado->select_node("/GanhosCapital/BensMoveis/Bem")) << "the gains were written";
        if (c.comoEstava) {
            EXPECT_EQ(MesesGuardados(*gravado), editados);
            continue;
        }
        EsperarGrupo(*gravado, {"/GanhosCapital/BensImoveis/Bem/ColecaoCPGC",
                                std::vector<std::string>(12, "CPGC"), "MesRecebimento"});
        const pugi::xml_node meses =
            gravado->select_node("/GanhosCapital/BensImoveis/Bem/ColecaoCPGC").node();
        EXPECT_STREQ(LinhaDoMes(meses, 2).attribute("Recebido").value(), "500");
        EXPECT_STREQ(LinhaDoMes(meses, 3).attribute("Recebido").value(), "300");
        EXPECT_STREQ(LinhaDoMes(meses, 5).attribute("Recebido").value(), "500");
        EXPECT_STREQ(LinhaDoMes(meses, 7).attribute("Recebido").value(), "0");
    }
}

// Month lists as another program may store them, which cannot be read as the twelve months: a
// thirteenth line, a second one for month 5; month 5 twice among twelve lines, month 7 missing.
void TrezeLinhas(pugi::xml_node meses)
{
    meses.append_copy(LinhaDoMes(meses, 5)).attribute("Recebido").set_value("77");
}

void MesCincoDuasVezes(pugi::xml_node meses)
{
    pugi::xml_node setimo = LinhaDoMes(meses, 7);
    setimo.attribute("MesRecebimento").set_value("5");
    setimo.attribute("Recebido").set_value("77");
}

// A property sold whose months another program stored so that they cannot be read as twelve (its
// ficha shows the months as read): the property itself changed (its description) and saved, its
// month list is written as it stood, every line with its values, though the rest of the property is
// written anew. Once the user changes a month, the months are written as the twelve, in order.
TEST_F(GrupoGuardadoTest, AChangedPropertyKeepsTheMonthsItsFileHoldsUntilAMonthChanges)
{
    const std::map<QString, QByteArray> guardada = GuardarImovelVendido({{3, 300}});
    const struct {
        const char* caso;
        std::function<void(pugi::xml_node)> editar;
    } casos[] = {
        {"thirteen lines, the last a second one for month 5", TrezeLinhas},
        {"month 5 twice among twelve lines, month 7 missing", MesCincoDuasVezes},
        {"month 7's line with a month that is no number",
         [](pugi::xml_node meses) {
             pugi::xml_node setimo = LinhaDoMes(meses, 7);
             setimo.attribute("MesRecebimento").set_value("sete");
             setimo.attribute("Recebido").set_value("77");
         }},
        {"month 7's line without its month",
         [](pugi::xml_node meses) {
             pugi::xml_node setimo = LinhaDoMes(meses, 7);
             setimo.remove_attribute("MesRecebimento");
             setimo.attribute("Recebido").set_value("77");
         }},
    };
    const auto imovelSalvo = [this](const std::function<void(BemGanhoCapital&)>& mudar) {
        const auto aberta = Abrir();
        BemGanhoCapital& bem = *Fachada().RecuperarBensImoveis(*aberta)->Obter(0);
        mudar(bem);
        EXPECT_EQ(MensagemDe([&] { Fachada().SalvarBensImoveis(*aberta); }), QString());
        Encerrar();
        return Documento(Arquivo("GC"));
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string editados = EditarMesesGuardados(guardada, c.editar);

        auto gravado = imovelSalvo(
            [](BemGanhoCapital& bem) { bem.SetDescricaoBem(QStringLiteral("TERRENO NA PRAIA")); });
        EXPECT_STREQ(
            gravado->select_node("/GanhosCapital/BensImoveis/Bem").node().attribute("DescricaoBem").value(),
            "TERRENO NA PRAIA");
        EXPECT_EQ(MesesGuardados(*gravado), editados) << "the lines as they stood";

        gravado = imovelSalvo([](BemGanhoCapital& bem) { bem.GetColecaoCPGC()->Obter(9)->SetRecebido(900); });
        EsperarGrupo(*gravado, {"/GanhosCapital/BensImoveis/Bem/ColecaoCPGC",
                                std::vector<std::string>(12, "CPGC"), "MesRecebimento"});
        EXPECT_STREQ(LinhaDoMes(gravado->select_node("/GanhosCapital/BensImoveis/Bem/ColecaoCPGC").node(), 9)
                         .attribute("Recebido")
                         .value(),
                     "900");
    }
}

// Two properties sold, the second's months stored by another program so that they cannot be read as
// twelve: a save of the first, changed or not, keeps each property's own month lines where they
// stand, the first's with its amounts and the second's as the file holds them, and the file changes
// by the change alone; a new run reads every amount as the run before the save read it.
TEST_F(GrupoGuardadoTest, ASaveOfOnePropertyKeepsEachPropertysOwnMonthLines)
{
    const std::map<QString, QByteArray> guardada = GuardarImoveisVendidos({{{3, 300}}, {{4, 440}, {5, 550}}});
    const struct {
        const char* caso;
        std::function<void(pugi::xml_node)> editar;
    } formas[] = {
        {"a thirteenth line, a second one for month 5", TrezeLinhas},
        {"month 5 twice among twelve lines, month 7 missing", MesCincoDuasVezes},
    };
    // What is changed of the first property before its list is saved, the same change in its
    // element of the file (none: nothing is changed, and the file keeps every byte) and in its twelve
    // amounts received as read.
    const struct {
        const char* caso;
        std::function<void(BemGanhoCapital&)> mudar;
        std::function<void(pugi::xml_node)> noArquivo;
        std::function<void(std::vector<double>&)> nosRecebidos;
    } mudancas[] = {
        {"nothing changed", [](BemGanhoCapital&) {}, [](pugi::xml_node) {}, [](std::vector<double>&) {}},
        {"its description changed",
         [](BemGanhoCapital& bem) { bem.SetDescricaoBem(QStringLiteral("TERRENO NA PRAIA")); },
         [](pugi::xml_node bem) { bem.attribute("DescricaoBem").set_value("TERRENO NA PRAIA"); },
         [](std::vector<double>&) {}},
        {"month 9's amount changed",
         [](BemGanhoCapital& bem) { bem.GetColecaoCPGC()->Obter(9)->SetRecebido(900); },
         [](pugi::xml_node bem) {
             LinhaDoMes(bem.child("ColecaoCPGC"), 9).attribute("Recebido").set_value("900");
         },
         [](std::vector<double>& recebidos) { recebidos[8] = 900; }},
    };
    // Each property's twelve amounts received, as a run reads them.
    const auto recebidosLidos = [this] {
        std::vector<std::vector<double>> recebidos;
        const auto aberta = Abrir();
        const auto imoveis = Fachada().RecuperarBensImoveis(*aberta);
        for (int i = 0; i < imoveis->Quantidade(); ++i) {
            recebidos.emplace_back();
            for (int mes = 1; mes <= ColecaoCalculoPrazoGanhoCapital::kMeses; ++mes)
                recebidos.back().push_back(imoveis->Obter(i)->GetColecaoCPGC()->Obter(mes)->GetRecebido());
        }
        Encerrar();
        return recebidos;
    };
    for (const auto& forma : formas) {
        for (const auto& mudanca : mudancas) {
            SCOPED_TRACE(std::string("the second's months with ") + forma.caso + ", the first with " +
                         mudanca.caso);
            const std::string segundos = EditarMesesGuardados(guardada, forma.editar, 2);
            auto esperado = Documento(Arquivo("GC"));
            mudanca.noArquivo(esperado->select_node("/GanhosCapital/BensImoveis/Bem[1]").node());
            std::vector<std::vector<double>> recebidos = recebidosLidos();
            ASSERT_EQ(recebidos.size(), 2U);
            EXPECT_EQ(recebidos[0][2], 300) << "the first's month 3";
            mudanca.nosRecebidos(recebidos[0]);

            const auto aberta = Abrir();
            const auto imoveis = Fachada().RecuperarBensImoveis(*aberta);
            mudanca.mudar(*imoveis->Obter(0));
            EXPECT_EQ(MensagemDe([&] { Fachada().SalvarBensImoveis(*aberta); }), QString());
            Encerrar();

            EXPECT_EQ(Ler(Arquivo("GC")).toStdString(), SerializarDocumentoXML(*esperado).toStdString())
                << "the file changed by the change alone";
            const auto gravado = Documento(Arquivo("GC"));
            EXPECT_EQ(MesesGuardados(*gravado, 2), segundos) << "the second's lines as they stood";
            const pugi::xml_node primeiros =
                gravado->select_node("/GanhosCapital/BensImoveis/Bem[1]/ColecaoCPGC").node();
            EXPECT_STREQ(LinhaDoMes(primeiros, 2).attribute("Recebido").value(), "500");
            EXPECT_STREQ(LinhaDoMes(primeiros, 3).attribute("Recebido").value(), "300");
            EXPECT_EQ(recebidosLidos(), recebidos);
        }
    }
}

} // namespace
