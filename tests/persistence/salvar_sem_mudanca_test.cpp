// A section saved with nothing changed leaves its document as the file holds it, the shorter form
// the file keeps (an empty section, attributes at their defaults, no section at all) included, and
// so does every section saved over a group the layout keeps together left partial in the file.

#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/dividas_ar.h"
#include "model/ganho_capital_bens.h"
#include "model/identificacao_ar.h"
#include "model/pagamento.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_discriminado.h"
#include "model/rend_pj.h"
#include "model/variacao_cambial.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/brancos_guardados.h"
#include "tests/persistence/grupos_parciais.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
{

using Arquivos = std::map<QString, QByteArray>;

const QString CpfOlhado = QStringLiteral("11144477735");
const QString CpfOutro = QStringLiteral("52998224725");

// Each file under the data folder with its bytes and its inode: a file written again, even with the
// same bytes, is another file.
struct ArquivoGuardado {
    QByteArray bytes;
    ino_t inode = 0;
};
using ArquivosComInode = std::map<QString, ArquivoGuardado>;

ArquivosComInode ArquivosComInodeDaPasta(const QString& pasta)
{
    ArquivosComInode arquivos;
    for (auto& [relativo, bytes] : ArquivosDaPasta(pasta)) {
        struct stat estado {
        };
        if (::stat(QFile::encodeName(QDir(pasta).filePath(relativo)).constData(), &estado) == 0)
            arquivos[relativo] = {std::move(bytes), estado.st_ino};
    }
    return arquivos;
}

// What a file holds from the first byte that differs from what it held.
QString Trecho(const QByteArray& agora, const QByteArray& antes)
{
    qsizetype i = 0;
    while (i < agora.size() && i < antes.size() && agora[i] == antes[i])
        ++i;
    return QString::fromUtf8(agora.mid(std::max<qsizetype>(0, i - 40), 200));
}

// The files that differ between two readings of a folder, each with what changed.
QStringList Mudancas(const ArquivosComInode& antes, const ArquivosComInode& depois)
{
    QStringList mudancas;
    for (const auto& [relativo, arquivo] : antes) {
        const auto agora = depois.find(relativo);
        if (agora == depois.end())
            mudancas << relativo + QStringLiteral(" removed");
        else if (agora->second.bytes != arquivo.bytes)
            mudancas << relativo + QStringLiteral(" changed, from: ") +
                            Trecho(agora->second.bytes, arquivo.bytes);
        else if (agora->second.inode != arquivo.inode)
            mudancas << relativo + QStringLiteral(" written again");
    }
    for (const auto& [relativo, arquivo] : depois)
        if (antes.count(relativo) == 0)
            mudancas << relativo + QStringLiteral(" added");
    return mudancas;
}

using Olhar = std::function<void(IFachadaVesk&, const IdDeclaracao&)>;

// One section as its ficha looks at it and saves it, nothing typed; `retirar`: the root children
// of the declaration's document (DEC, GC or VC) that the file lacks in the second case.
struct SecaoOlhada {
    std::string nome;
    const char* documento;
    std::vector<const char*> retirar;
    Olhar olhar;
};

void OlharAuxiliares(IFachadaVesk& f, const IdDeclaracao& id)
{
    for (const TipoRendEspecificacao& tipo : ObterTiposRendEspecificacao()) {
        f.RecuperarRendEspecificacoes(id, tipo.tipo);
        f.SalvarRendEspecificacoes(id, tipo.tipo);
    }
}

// A list ficha shows a list that holds nothing with a new record in it, ready for typing; left
// with nothing typed, the record goes again before the list is saved. `incluir` includes the
// record and answers it as the list holds it; `excluir` deletes it.
template <class Registro>
void NovoDescartado(const std::function<Registro*(std::unique_ptr<Registro>)>& incluir,
                    const std::function<void(Registro*)>& excluir, std::unique_ptr<Registro> novo)
{
    excluir(incluir(std::move(novo)));
}

// Each list whose ficha shows a new record when the list holds nothing, looked at as that ficha
// looks at it; `retirar` as SecaoOlhada's.
std::vector<SecaoOlhada> ListasOlhadasComoAsFichas()
{
    using F = IFachadaVesk;
    using I = const IdDeclaracao&;
    std::vector<SecaoOlhada> listas = {
        {"Dependentes, a new one dropped",
         "DEC",
         {"Dependentes"},
         [](F& f, I id) {
             f.RecuperarDependentes(id, OrdemInsercao);
             NovoDescartado<Dependente>([&](auto novo) { return f.IncluirDependente(id, std::move(novo)); },
                                        [&](Dependente* novo) { f.ExcluirDependente(id, novo); },
                                        std::make_unique<Dependente>());
             f.SalvarDependentes(id);
         }},
        {"Bens, a new one dropped",
         "DEC",
         {"Bens"},
         [](F& f, I id) {
             f.RecuperarBens(id, OrdemInsercao);
             NovoDescartado<Bem>([&](auto novo) { return f.IncluirBem(id, std::move(novo)); },
                                 [&](Bem* novo) { f.ExcluirBem(id, novo); }, std::make_unique<Bem>());
             f.SalvarBens(id);
         }},
        {"Dividas, a new one dropped",
         "DEC",
         {"Dividas"},
         [](F& f, I id) {
             f.RecuperarDividas(id, OrdemInsercao);
             NovoDescartado<Divida>([&](auto novo) { return f.IncluirDivida(id, std::move(novo)); },
                                    [&](Divida* novo) { f.ExcluirDivida(id, novo); },
                                    std::make_unique<Divida>());
             f.SalvarDividas(id);
         }},
        {"Pagamentos, a new one dropped",
         "DEC",
         {"Pagamentos"},
         [](F& f, I id) {
             f.RecuperarPagamentos(id, OrdemInsercao);
             NovoDescartado<Pagamento>([&](auto novo) { return f.IncluirPagamento(id, std::move(novo)); },
                                       [&](Pagamento* novo) { f.ExcluirPagamento(id, novo); },
                                       std::make_unique<Pagamento>());
             f.SalvarPagamentos(id);
         }},
        {"ReceitasDespesasExteriorAR, a new one dropped",
         "DEC",
         {"ATIVIDADERURAL_EXTERIOR"},
         [](F& f, I id) {
             f.RecuperarReceitasDespesasExteriorAR(id);
             NovoDescartado<ReceitaDespesaExteriorAR>(
                 [&](auto novo) { return f.IncluirReceitaDespesaExteriorAR(id, std::move(novo)); },
                 [&](ReceitaDespesaExteriorAR* novo) { f.ExcluirReceitaDespesaExteriorAR(id, novo); },
                 std::make_unique<ReceitaDespesaExteriorAR>());
             f.SalvarReceitasDespesasExteriorAR(id);
         }},
    };
    for (const bool dependente : {false, true}) {
        listas.push_back(
            {dependente ? "RendsPJ Dependente, a new one dropped" : "RendsPJ Titular, a new one dropped",
             "DEC",
             {"RendsPJ"},
             [dependente](F& f, I id) {
                 f.RecuperarRendPJ(id, dependente);
                 auto nova = std::make_unique<RendPJ>(id.GetCPF());
                 nova->SetEhDependente(dependente);
                 NovoDescartado<RendPJ>(
                     [&](std::unique_ptr<RendPJ> linha) {
                         RendPJ* incluida = linha.get();
                         f.IncluirRendPJ(id, std::move(linha), dependente);
                         return incluida;
                     },
                     [&](RendPJ* linha) { f.ExcluirRendPJ(id, linha, dependente); }, std::move(nova));
                 f.SalvarRendPJ(id, dependente);
             }});
    }
    for (const bool exterior : {false, true}) {
        const char* secao = exterior ? "ATIVIDADERURAL_EXTERIOR" : "ATIVIDADERURAL_BRASIL";
        const std::string lado = exterior ? " Exterior, a new one dropped" : " Brasil, a new one dropped";
        listas.push_back(
            {"IdentificacaoAR" + lado, "DEC", {secao}, [exterior](F& f, I id) {
                 f.RecuperarIdentificacaoAR(id, exterior, OrdemInsercao);
                 NovoDescartado<IdentificacaoAR>(
                     [&](auto novo) { return f.IncluirIdentificacaoAR(id, std::move(novo), exterior); },
                     [&](IdentificacaoAR* novo) { f.ExcluirIdentificacaoAR(id, novo, exterior); },
                     std::make_unique<IdentificacaoAR>());
                 f.SalvarIdentificacaoAR(id, exterior);
             }});
        listas.push_back({"BensAR" + lado, "DEC", {secao}, [exterior](F& f, I id) {
                              f.RecuperarBensAR(id, exterior, OrdemInsercao);
                              NovoDescartado<BemAR>(
                                  [&](auto novo) { return f.IncluirBemAR(id, std::move(novo), exterior); },
                                  [&](BemAR* novo) { f.ExcluirBemAR(id, novo, exterior); },
                                  std::make_unique<BemAR>());
                              f.SalvarBensAR(id, exterior);
                          }});
        listas.push_back({"DividasAR" + lado, "DEC", {secao}, [exterior](F& f, I id) {
                              f.RecuperarDividasAR(id, exterior);
                              NovoDescartado<DividaAR>(
                                  [&](auto novo) { return f.IncluirDividaAR(id, std::move(novo), exterior); },
                                  [&](DividaAR* novo) { f.ExcluirDividaAR(id, novo, exterior); },
                                  std::make_unique<DividaAR>());
                              f.SalvarDividasAR(id, exterior);
                          }});
    }
    return listas;
}

std::vector<SecaoOlhada> SecoesOlhadas()
{
    using F = IFachadaVesk;
    using I = const IdDeclaracao&;
    std::vector<SecaoOlhada> secoes = {
        {"Contribuinte",
         "DEC",
         {"Contribuinte"},
         [](F& f, I id) {
             f.RecuperarContribuinte(id);
             f.SalvarContribuinte(id);
         }},
        {"Conjuge",
         "DEC",
         {"Contribuinte"},
         [](F& f, I id) {
             f.RecuperarConjuge(id);
             f.SalvarConjuge(id);
         }},
        {"DadosDeclaracao", "DEC", {"DadosDeclaracao"}, [](F& f, I id) { f.SalvarDeclaracao(id); }},
        {"Dependentes",
         "DEC",
         {"Dependentes"},
         [](F& f, I id) {
             f.RecuperarDependentes(id, OrdemInsercao);
             f.SalvarDependentes(id);
         }},
        {"Alimentandos",
         "DEC",
         {"Alimentandos"},
         [](F& f, I id) {
             f.RecuperarAlimentandos(id);
             f.SalvarAlimentandos(id);
         }},
        {"RendsPJ Titular",
         "DEC",
         {"RendsPJ"},
         [](F& f, I id) {
             f.RecuperarRendPJ(id, false);
             f.SalvarRendPJ(id, false);
         }},
        {"RendsPJ Dependente",
         "DEC",
         {"RendsPJ"},
         [](F& f, I id) {
             f.RecuperarRendPJ(id, true);
             f.SalvarRendPJ(id, true);
         }},
        {"RendsPF",
         "DEC",
         {"RendsPF"},
         [](F& f, I id) {
             f.RecuperarRendimentosPF(id, false);
             f.SalvarRendimentosPF(id, false);
         }},
        {"RendsPFDependente",
         "DEC",
         {"RendsPFDependente"},
         [](F& f, I id) {
             f.RecuperarRendimentosPF(id, true);
             f.SalvarRendimentosPF(id, true);
         }},
        {"RendImpostoPago",
         "DEC",
         {"RendImpostoPago"},
         [](F& f, I id) {
             f.RecuperarRendImpostoPago(id);
             f.SalvarRendImpostoPago(id);
         }},
        {"RendimentosIsento",
         "DEC",
         {"RendimentosIsento"},
         [](F& f, I id) {
             f.RecuperarRendIsentosNaoTributaveis(id);
             f.SalvarRendIsentosNaoTributaveis(id);
         }},
        {"RendTribExclusiva",
         "DEC",
         {"RendTribExclusiva"},
         [](F& f, I id) {
             f.RecuperarRendTribExclusiva(id);
             f.SalvarRendTribExclusiva(id);
         }},
        {"Quadros auxiliares", "DEC", {}, OlharAuxiliares},
        {"Bens",
         "DEC",
         {"Bens"},
         [](F& f, I id) {
             f.RecuperarBens(id, OrdemInsercao);
             f.SalvarBens(id);
         }},
        {"Dividas",
         "DEC",
         {"Dividas"},
         [](F& f, I id) {
             f.RecuperarDividas(id, OrdemInsercao);
             f.SalvarDividas(id);
         }},
        {"Pagamentos",
         "DEC",
         {"Pagamentos"},
         [](F& f, I id) {
             f.RecuperarPagamentos(id, OrdemInsercao);
             f.SalvarPagamentos(id);
         }},
        {"Inventariante",
         "DEC",
         {"Inventariante"},
         [](F& f, I id) {
             f.RecuperarInventariante(id);
             f.SalvarInventariante(id);
         }},
        {"RendaVariaveis",
         "DEC",
         {"RendaVariaveis"},
         [](F& f, I id) {
             f.RecuperarRendaVariavel(id);
             f.SalvarRendaVariavel(id);
         }},
        {"ReceitasDespesasAR",
         "DEC",
         {"ATIVIDADERURAL_BRASIL"},
         [](F& f, I id) {
             f.RecuperarReceitasDespesasAR(id);
             f.SalvarReceitasDespesasAR(id);
         }},
        {"ReceitasDespesasExteriorAR",
         "DEC",
         {"ATIVIDADERURAL_EXTERIOR"},
         [](F& f, I id) {
             f.RecuperarReceitasDespesasExteriorAR(id);
             f.SalvarReceitasDespesasExteriorAR(id);
         }},
        {"BensImoveis",
         "GC",
         {"BensImoveis"},
         [](F& f, I id) {
             f.RecuperarBensImoveis(id);
             f.SalvarBensImoveis(id);
         }},
        {"BensMoveis",
         "GC",
         {"BensMoveis"},
         [](F& f, I id) {
             f.RecuperarBensMoveis(id);
             f.SalvarBensMoveis(id);
         }},
        {"BensParticipacao",
         "GC",
         {"BensParticipacao"},
         [](F& f, I id) {
             f.RecuperarBensParticipacao(id);
             f.SalvarBensParticipacao(id);
         }},
        {"Bens de ganhos de capital",
         "GC",
         {},
         [](F& f, I id) {
             f.ExisteBemGanhosCapital(id);
             f.SalvarBensGanhosCapital(id);
         }},
        {"TransportesPluv",
         "GC",
         {"TransportesPluv"},
         [](F& f, I id) {
             f.RecuperarTransportesGanhosCapital(id);
             f.RecuperarItensTransporteGanhosCapital(id);
             f.SalvarTransportesGanhosCapital(id);
         }},
        {"Variação cambial",
         "VC",
         {"TransportesVC", "REAIS", "ESTRANGEIRAS", "MISTAS", "ESPECIES"},
         [](F& f, I id) {
             f.RecuperarTransportesVariacaoCambial(id);
             f.RecuperarItensTransporteVariacaoCambial(id);
             f.ExisteVariacaoCambial(id);
             f.RecuperarVariacaoCambialReais(id);
             f.RecuperarVariacaoCambialMEstrangeira(id);
             f.RecuperarVariacaoCambialMistas(id);
             f.RecuperarVariacaoCambialEspecies(id);
             f.SalvarVariacaoCambial(id);
         }},
    };
    for (SecaoOlhada& comoAFicha : ListasOlhadasComoAsFichas())
        secoes.push_back(std::move(comoAFicha));
    for (const bool exterior : {false, true}) {
        const char* secao = exterior ? "ATIVIDADERURAL_EXTERIOR" : "ATIVIDADERURAL_BRASIL";
        const std::vector<SecaoOlhada> rurais = {
            {"IdentificacaoAR",
             "DEC",
             {secao},
             [exterior](F& f, I id) {
                 f.RecuperarIdentificacaoAR(id, exterior, OrdemInsercao);
                 f.SalvarIdentificacaoAR(id, exterior);
             }},
            {"BensAR",
             "DEC",
             {secao},
             [exterior](F& f, I id) {
                 f.RecuperarBensAR(id, exterior, OrdemInsercao);
                 f.SalvarBensAR(id, exterior);
             }},
            {"DividasAR",
             "DEC",
             {secao},
             [exterior](F& f, I id) {
                 f.RecuperarDividasAR(id, exterior);
                 f.SalvarDividasAR(id, exterior);
             }},
            {"RebanhoAR",
             "DEC",
             {secao},
             [exterior](F& f, I id) {
                 f.RecuperarRebanhoAR(id, exterior);
                 f.SalvarRebanhoAR(id, exterior);
             }},
            {"ResultadoAR",
             "DEC",
             {secao},
             [exterior](F& f, I id) {
                 f.RecuperarResultadoAR(id, exterior);
                 f.SalvarResultadoAR(id, exterior);
             }},
        };
        for (SecaoOlhada rural : rurais) {
            rural.nome += exterior ? " Exterior" : " Brasil";
            secoes.push_back(std::move(rural));
        }
    }
    return secoes;
}

class SalvarSemMudancaTest : public FachadaArmazemTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        for (const QString& cpf : {CpfOlhado, CpfOutro})
            ASSERT_NE(Fachada().RecuperarDeclaracao(NovoId(cpf)), nullptr);
        Encerrar();
        criada = ArquivosDaPasta(Dados());
    }

    // The declaration as the program created it, or its document without those root children.
    void Preparar(const QString& documento, const std::vector<const char*>& retirar)
    {
        Encerrar();
        ReporPasta(Dados(), criada);
        std::vector<std::string> expressoes;
        for (const char* nome : retirar)
            expressoes.push_back(std::string("/*/") + nome);
        if (!expressoes.empty())
            RetirarDoArquivo(Dados() + CpfOlhado + "/" + documento + CpfOlhado + ".xml", expressoes);
    }

    // The declaration opened, looked at and saved, then another one's section read and the program
    // ended: no file of the data folder may change, nor be written again with the same bytes.
    void OlharESalvar(const Olhar& olhar)
    {
        const ArquivosComInode antes = ArquivosComInodeDaPasta(Dados());
        auto id = Fachada().RecuperarIdDeclaracao(CpfOlhado);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        EXPECT_EQ(MensagemDe([&] { olhar(Fachada(), *id); }), QString());
        EXPECT_EQ(Mudancas(antes, ArquivosComInodeDaPasta(Dados())), QStringList()) << "right after the save";
        // A section of another declaration read: the open documents are written as memory holds them.
        Fachada().RecuperarContribuinte(*Fachada().RecuperarIdDeclaracao(CpfOutro));
        Encerrar();
        EXPECT_EQ(Mudancas(antes, ArquivosComInodeDaPasta(Dados())), QStringList())
            << "after another declaration's section was read";
    }

    Arquivos criada;
};

// Each section looked at and saved, on the declaration as the program creates it and on one whose
// file lacks the section: the save writes no byte, and no read leaves anything in the document that
// a later write would store.
TEST_F(SalvarSemMudancaTest, EverySectionSavedWithNothingChangedWritesNoByte)
{
    for (const SecaoOlhada& secao : SecoesOlhadas()) {
        for (const bool semSecao : {false, true}) {
            SCOPED_TRACE(secao.nome + (semSecao ? ", the section missing from the file" : ""));
            Preparar(QString::fromLatin1(secao.documento),
                     semSecao ? secao.retirar : std::vector<const char*>());
            OlharESalvar(secao.olhar);
        }
    }
}

// An asset sold for 1000, never given its months.
template <class Bem> std::unique_ptr<Bem> Vendido()
{
    auto bem = std::make_unique<Bem>();
    bem->SetDescricaoBem(QStringLiteral("TERRENO"));
    bem->SetAlienacao(1000);
    return bem;
}

// An asset sold stored in a shorter form an earlier version wrote, which reads as the asset: an empty
// list of months (its twelve empty months), a share holding without its lists of costs (empty ones).
// Saved again with nothing changed, it keeps that form, and reading it adds nothing.
TEST_F(SalvarSemMudancaTest, AnAssetSoldStoredInAShorterFormKeepsThatForm)
{
    using F = IFachadaVesk;
    using I = const IdDeclaracao&;
    const auto imovel = [](F& f, I id) { f.IncluirBemImovel(id, Vendido<BemImovelGanhoCapital>()); };
    const auto movel = [](F& f, I id) { f.IncluirBemMovel(id, Vendido<BemMovelGanhoCapital>()); };
    const auto participacao = [](F& f, I id) {
        f.IncluirBemParticipacao(id, Vendido<BemParticipacaoSocietariaGanhoCapital>());
    };
    const Olhar olharImoveis = [](F& f, I id) {
        f.RecuperarBensImoveis(id);
        f.SalvarBensImoveis(id);
    };
    const Olhar olharMoveis = [](F& f, I id) {
        f.RecuperarBensMoveis(id);
        f.SalvarBensMoveis(id);
    };
    const Olhar olharParticipacoes = [](F& f, I id) {
        f.RecuperarBensParticipacao(id);
        f.SalvarBensParticipacao(id);
    };
    const struct {
        const char* caso;
        std::function<void(F&, I)> incluir;
        std::string retirar;
        Olhar olhar;
    } casos[] = {
        {"real estate without its months", imovel, "//ColecaoCPGC/CPGC", olharImoveis},
        {"movable without its months", movel, "//ColecaoCPGC/CPGC", olharMoveis},
        {"share holding without its months", participacao, "//ColecaoCPGC/CPGC", olharParticipacoes},
        {"share holding without its costs", participacao, "//PS/ColecaoPACGC", olharParticipacoes},
        {"share holding without its acquisitions", participacao, "//PS/ColecaoCAGC", olharParticipacoes},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar(QStringLiteral("GC"), {});
        auto id = Fachada().RecuperarIdDeclaracao(CpfOlhado);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        c.incluir(Fachada(), *id);
        Fachada().SalvarBensGanhosCapital(*id);
        Encerrar();
        RetirarDoArquivo(Gc(CpfOlhado), {c.retirar});
        OlharESalvar(c.olhar);
    }
}

// A group the layout keeps together left partial in the file, as another program or an earlier
// version leaves it: each section looked at and saved with nothing changed, alone and then all in
// one run, writes no byte, though a write would store the group whole. So for the group's own
// sections too: an auxiliary kind saved where the file keeps another one, a side of the income from
// companies the file lacks, a rural list the section lacks.
class SalvarSemMudancaSobreGrupoTest : public SalvarSemMudancaTest,
                                       public testing::WithParamInterface<std::size_t>
{
};

TEST_P(SalvarSemMudancaSobreGrupoTest, EverySectionSavedOverThePartialGroupWritesNoByte)
{
    const grupos_parciais::GrupoParcial grupo = grupos_parciais::GruposParciais().at(GetParam());
    SCOPED_TRACE(grupo.nome);
    Preparar(QString::fromLatin1(grupo.documento), {});
    auto id = Fachada().RecuperarIdDeclaracao(CpfOlhado);
    ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
    grupo.preencher(Fachada(), *id);
    Encerrar();
    RetirarDoArquivo(Dados() + CpfOlhado + "/" + grupo.documento + CpfOlhado + ".xml", grupo.retirar);
    const Arquivos parcial = ArquivosDaPasta(Dados());
    const auto secoes = SecoesOlhadas();
    for (const SecaoOlhada& secao : secoes) {
        SCOPED_TRACE(secao.nome + " saved");
        Encerrar();
        ReporPasta(Dados(), parcial);
        OlharESalvar(secao.olhar);
    }
    SCOPED_TRACE("every section saved in one run");
    Encerrar();
    ReporPasta(Dados(), parcial);
    OlharESalvar([&](IFachadaVesk& f, const IdDeclaracao& aberta) {
        for (const SecaoOlhada& secao : secoes)
            secao.olhar(f, aberta);
    });
}

INSTANTIATE_TEST_SUITE_P(CadaGrupo, SalvarSemMudancaSobreGrupoTest,
                         testing::Range<std::size_t>(0, grupos_parciais::GruposParciais().size()),
                         grupos_parciais::NomeDoCaso);

// A list stored by another program with a blank record before one of the program's own (a record
// this program's writer leaves out): each section looked at and saved with nothing changed, alone
// and then all in one run, the list's own save and a new record included and dropped as its ficha
// does among them, writes no byte and keeps the blank record.
class SalvarSemMudancaSobreBrancoTest : public SalvarSemMudancaTest,
                                        public testing::WithParamInterface<std::size_t>
{
};

TEST_P(SalvarSemMudancaSobreBrancoTest, EverySectionSavedOverAStoredBlankRecordWritesNoByte)
{
    const brancos_guardados::ListaComBranco lista = brancos_guardados::ListasComBranco().at(GetParam());
    SCOPED_TRACE(lista.nome);
    Preparar(QStringLiteral("DEC"), {});
    auto id = Fachada().RecuperarIdDeclaracao(CpfOlhado);
    ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
    lista.preencher(Fachada(), *id);
    Encerrar();
    auto documento = Documento(Dec(CpfOlhado));
    ASSERT_NO_FATAL_FAILURE(brancos_guardados::PorBranco(*documento, lista));
    ASSERT_NO_FATAL_FAILURE(Gravar(Dec(CpfOlhado), SerializarDocumentoXML(*documento)));
    const Arquivos comBranco = ArquivosDaPasta(Dados());
    const auto secoes = SecoesOlhadas();
    for (const SecaoOlhada& secao : secoes) {
        SCOPED_TRACE(secao.nome + " saved");
        Encerrar();
        ReporPasta(Dados(), comBranco);
        OlharESalvar(secao.olhar);
    }
    SCOPED_TRACE("every section saved in one run");
    Encerrar();
    ReporPasta(Dados(), comBranco);
    OlharESalvar([&](IFachadaVesk& f, const IdDeclaracao& aberta) {
        for (const SecaoOlhada& secao : secoes)
            secao.olhar(f, aberta);
        lista.salvar(f, aberta);
    });
    EXPECT_TRUE(brancos_guardados::TemBranco(*Documento(Dec(CpfOlhado)), lista));
}

std::string NomeDaListaComBranco(const testing::TestParamInfo<std::size_t>& info)
{
    return brancos_guardados::NomeDeTeste(brancos_guardados::ListasComBranco().at(info.param));
}

INSTANTIATE_TEST_SUITE_P(CadaLista, SalvarSemMudancaSobreBrancoTest,
                         testing::Range<std::size_t>(0, brancos_guardados::ListasComBranco().size()),
                         NomeDaListaComBranco);

// Every section looked at and saved in one run, as a user walking every ficha does.
TEST_F(SalvarSemMudancaTest, EverySectionSavedInOneRunWritesNoByte)
{
    const auto secoes = SecoesOlhadas();
    OlharESalvar([&secoes](IFachadaVesk& f, const IdDeclaracao& id) {
        for (const SecaoOlhada& secao : secoes)
            secao.olhar(f, id);
    });
}

} // namespace
