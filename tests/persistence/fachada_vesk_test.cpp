/*
 * Exercises the facade over the declaration repositories end to end, against real files in a
 * temporary data folder. The fixture writes a small table of states, obtains the facade from its
 * factory and opens one holder's declaration; the tests then change lists through the facade and
 * compare what it holds in memory with what the files on disk contain. The recurring subject is
 * the pending change: a list edit stays in memory until its section is saved, the cache is
 * cleared, another declaration is opened or the facade is released. Parameterised suites repeat
 * the check for several kinds of list and for combinations of rural totals. The facade is shared
 * by the whole process, so each test has to release it before the next one builds its own.
 */
#include "persistence/fachada_vesk.h"

#include "model/bem.h"
#include "model/contribuinte.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "model/identificacao_ar.h"
#include "model/layouts_tabelas.h"
#include "model/pagamento.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_discriminado.h"
#include "model/rend_pj.h"
#include "model/resumo.h"
#include "model/validador.h"
#include "model/variacao_cambial.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/repositorio_tabelas.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/vigia_gravacao.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{

const QString CpfTitular = QStringLiteral("11144477735");

class FachadaTest : public PastaDadosTest
{
  protected:
    // The order matters: the base class prepares the folder, the table file is written into it,
    // and only then is the facade obtained, so that its tables find the file. The last step opens
    // the declaration that nearly all the tests work on.
    void SetUp() override
    {
        PastaDadosTest::SetUp();
        const QString tabelas = pasta.path() + "/TabelasBase/";
        ASSERT_TRUE(QDir().mkpath(tabelas));
        // Two rows are enough for the table tests: "SP" must be accepted, "XX" refused, and the
        // count must be 2.
        const RepositorioTabelasArquivo::Registros ufs{{"RJ", "RIO DE JANEIRO"}, {"SP", "SAO PAULO"}};
        ASSERT_EQ(RepositorioTabelasArquivo::GravarArquivo(
                      ufs, TDefRepositorios::UFs,
                      RepositorioTabelasArquivo::CaminhoTabela(tabelas, TDefRepositorios::UFs)),
                  0);
        fachada = FabricaVesk::ObterFachada();
        id = NovoId(CpfTitular);
        ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr);
    }
    // The fixture's own reference goes first, so that it does not keep the facade alive past the
    // release. The base class comes last, because releasing can still write pending changes into
    // the folder. Tests that have already released the facade pass through here again, so both
    // steps have to bear being repeated.
    void TearDown() override
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        PastaDadosTest::TearDown();
    }

    // What the declaration file on disk holds under one section.
    int ElementosNoDisco(const char* secao, const char* registro)
    {
        // Reading the file on each call makes the count show what was written at that moment, not
        // what the facade holds in memory. A section that is absent gives a null pugixml node,
        // whose range of children is empty, so the result is 0 and not an error.
        auto documento = Documento(Dec(CpfTitular));
        int quantidade = 0;
        for ([[maybe_unused]] pugi::xml_node no :
             documento->document_element().child(secao).children(registro))
            ++quantidade;
        return quantidade;
    }
    // Looks only at the first record of the section. If the section, the record or the attribute
    // is missing, pugixml yields an empty text, so a comparison with a non-empty value fails
    // cleanly.
    QString AtributoNoDisco(const char* secao, const char* registro, const char* atributo)
    {
        auto documento = Documento(Dec(CpfTitular));
        return QString::fromUtf8(
            documento->document_element().child(secao).child(registro).attribute(atributo).value());
    }

    // Adds an asset without saving it, which leaves a pending change behind. Ownership moves to
    // the facade; the pointer returned is only for editing the record afterwards and must not be
    // deleted by the caller.
    Bem* IncluirBem(const QString& discriminacao)
    {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo("11");
        bem->SetDiscriminacao(discriminacao);
        // The totals test relies on this value: one asset included gives a current-year total of
        // 1000.
        bem->SetValorAnoAtual(1000);
        return fachada->IncluirBem(*id, std::move(bem));
    }

    std::shared_ptr<IFachadaVesk> fachada;
    std::shared_ptr<IdDeclaracao> id;
};

TEST_F(FachadaTest, OneFacadePerRunWhoseTablesServeTheValidators)
{
    // Comparing shared pointers compares the objects they point to, so these two lines prove that
    // both access roads lead to the same instance.
    EXPECT_EQ(FabricaVesk::ObterFachada(), fachada);
    EXPECT_EQ(FachadaVesk::Instancia(), fachada);

    // The validator is called statically and is handed no table, so its answers show that building
    // the facade made the tables reachable to it.
    EXPECT_NO_THROW(Validador::ValidarUF("SP"));
    EXPECT_ANY_THROW(Validador::ValidarUF("XX"));
    EXPECT_EQ(fachada->ObterTabelaUFs()->Quantidade(), 2);
}

TEST_F(FachadaTest, ReleasedFacadeGivesWayToANewGraph)
{
    fachada.reset();
    FabricaVesk::LiberarFachada();
    EXPECT_ANY_THROW(CadastroTabelas::Instancia()); // the old graph is gone

    fachada = FabricaVesk::ObterFachada();
    EXPECT_NO_THROW(CadastroTabelas::Instancia());
    // The declaration opened during set-up was stored in the folder, so the new graph, which
    // shares no memory with the old one, still lists exactly one.
    EXPECT_EQ(fachada->RecuperarIdDeclaracoes()->Quantidade(), 1);
}

// The declaration handed out reads its totals through the registries the root registered.
TEST_F(FachadaTest, DeclarationSeesTheSectionsThroughTheRegisteredRegistries)
{
    IncluirBem("APARTAMENTO");
    auto pagamento = std::make_unique<Pagamento>();
    pagamento->SetCodigo("10");
    pagamento->SetValorPago(250);
    fachada->IncluirPagamento(*id, std::move(pagamento));

    // Neither the asset nor the payment has been saved, so these totals have to come from the
    // lists in memory.
    EXPECT_DOUBLE_EQ(fachada->ObterTotalBensAnoAtual(*id), 1000);
    EXPECT_DOUBLE_EQ(fachada->ObterTotalValorPago(*id), 250);
    // The calculation takes a raw pointer to the identifier, which the fixture's shared pointer
    // keeps alive for the whole test.
    CalculosResumoCompleta resumo(id.get());
    fachada->CalcularResumoCompleta(resumo);
    EXPECT_DOUBLE_EQ(resumo.GetBensAnoAtual(), 1000);
}

// Closing the declaration (what the main window does on exit or on opening another) must not
// lose a list change that was marked but not saved.
TEST_F(FachadaTest, ClosingSavesListChangesStillPending)
{
    Bem* bem = IncluirBem("CASA");
    // This save puts one asset on disk. The update and the second asset that follow stay in
    // memory, so the file still counts 1 before the close and 2 after it, with the first record
    // carrying the new description.
    fachada->SalvarBens(*id);
    bem->SetDiscriminacao("CASA REFORMADA");
    fachada->AtualizarBem(*id, bem);
    IncluirBem("TERRENO");
    // The question about pending changes is put to the concrete class, hence the cast. Being a
    // cast to a reference, it throws if the factory ever returns another implementation, instead
    // of giving a null to check.
    EXPECT_TRUE(dynamic_cast<FachadaVesk&>(*fachada).TemAlteracoesPendentes());
    EXPECT_EQ(ElementosNoDisco("Bens", "Bem"), 1);

    fachada->LimparCache();

    EXPECT_FALSE(dynamic_cast<FachadaVesk&>(*fachada).TemAlteracoesPendentes());
    EXPECT_EQ(ElementosNoDisco("Bens", "Bem"), 2);
    EXPECT_EQ(AtributoNoDisco("Bens", "Bem", "Discriminacao"), "CASA REFORMADA");
}

TEST_F(FachadaTest, EndOfRunSavesListChangesStillPending)
{
    // Changes in two different lists show that the release writes both of them, not just the last
    // one touched.
    auto dependente = std::make_unique<Dependente>();
    dependente->SetCodigo("21");
    dependente->SetNome("MARIA DA SILVA");
    fachada->IncluirDependente(*id, std::move(dependente));
    auto divida = std::make_unique<Divida>();
    divida->SetCodigo("11");
    divida->SetDiscriminacao("EMPRESTIMO");
    divida->SetValorAnoAtual(500);
    fachada->IncluirDivida(*id, std::move(divida));

    fachada.reset();
    FabricaVesk::LiberarFachada();

    EXPECT_EQ(ElementosNoDisco("Dependentes", "Dependente"), 1);
    EXPECT_EQ(ElementosNoDisco("Dividas", "Divida"), 1);
}

TEST_F(FachadaTest, OpeningAnotherDeclarationSavesTheChangesOfTheOpenOne)
{
    IncluirBem("SITIO");
    // Opening the second declaration is the only trigger here: there is no explicit save and no
    // clearing of the cache before the count.
    ASSERT_NE(fachada->RecuperarDeclaracao(NovoId("52998224725")), nullptr);
    EXPECT_EQ(ElementosNoDisco("Bens", "Bem"), 1);
}

TEST_F(FachadaTest, SavedSectionIsNoLongerPendingAndDeletedDeclarationDropsItsChanges)
{
    IncluirBem("LOTE");
    fachada->SalvarBens(*id);
    EXPECT_FALSE(dynamic_cast<FachadaVesk&>(*fachada).TemAlteracoesPendentes());

    // A new change is made pending before the deletion, so that there is something to drop. If it
    // survived, the later clearing of the cache could write the file again, which the last check
    // rules out.
    IncluirBem("GALPAO");
    fachada->ExcluirDeclaracao(*id);
    EXPECT_FALSE(dynamic_cast<FachadaVesk&>(*fachada).TemAlteracoesPendentes());
    EXPECT_NO_THROW(fachada->LimparCache());
    EXPECT_FALSE(QFile::exists(Dec(CpfTitular)));
}

// A close whose writing of the pending changes fails (a full disk): told, with what was typed and
// lost, and the declaration closed all the same.
TEST_F(FachadaTest, FailedPendingSaveIsReportedAndTheDeclarationIsClosedAnyway)
{
    IncluirBem("CASA DE PRAIA");
    QString mensagem;
    {
        // The failure is confined to this block, so the checks and the tear-down run with writing
        // back to normal.
        GravacaoFalha falha;
        mensagem = MensagemDe([&] { fachada->LimparCache(); });
    }
    // Only the beginning and the end of the message are compared; the part between them is left
    // free.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Repositório XML - "))) << mensagem.toStdString();
    // The pending changes are one save of the open declaration: the user hears what he typed was lost.
    EXPECT_TRUE(
        mensagem.endsWith(QStringLiteral("\nNada desta gravação ficou gravado, e o que foi digitado para ela "
                                         "foi descartado: abra a declaração e digite-o de novo.")))
        << mensagem.toStdString();
    EXPECT_FALSE(dynamic_cast<FachadaVesk&>(*fachada).TemAlteracoesPendentes());
}

// Every kind of list change, made through the facade and not saved, reaches its file when the
// declaration is closed: each list repository keeps its own changes and the facade asks them all.
struct MudancaLista {
    const char* nome;
    // Tells the test which of the three files of the declaration should receive the change.
    enum Arquivo { Declaracao, GanhosCapital, VariacaoCambial } arquivo;
    const char* marca; // a text the change puts into the file
    // The facade and the identifier come in as arguments because the table of cases is built
    // before any fixture exists.
    std::function<void(IFachadaVesk&, const IdDeclaracao&)> mudar;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show the parameter.
// Without it, the output would be a dump of the bytes of the structure.
void PrintTo(const MudancaLista& mudanca, std::ostream* saida)
{
    *saida << mudanca.nome;
}

// Differs from the holder's CPF, so that finding it in a file of the holder points to the change
// under test and not to the owner of the file.
const QString CpfOutro = QStringLiteral("52998224725");

// To cover another kind of list, add a row whose mark is absent from the file until the change is
// written. A mark that was already there would prove nothing.
const MudancaLista MudancasLista[] = {
    {"IncomeFromCompaniesOfTheHolder", MudancaLista::Declaracao, "FONTE DO TITULAR",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         auto linha = std::make_unique<RendPJ>(CpfTitular);
         linha->SetNomeFontePagadora("FONTE DO TITULAR");
         // The last argument separates the holder's list from the dependants' one; the next row
         // makes the same call with true.
         f.IncluirRendPJ(id, std::move(linha), false);
     }},
    {"IncomeFromCompaniesOfTheDependants", MudancaLista::Declaracao, "FONTE DO DEPENDENTE",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         auto linha = std::make_unique<RendPJ>(CpfTitular);
         linha->SetNomeFontePagadora("FONTE DO DEPENDENTE");
         f.IncluirRendPJ(id, std::move(linha), true);
     }},
    {"ItemisedIncome", MudancaLista::Declaracao, "PREMIO DO SORTEIO",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         auto item = std::make_unique<RendEspecificacao>();
         item->SetNome("PREMIO DO SORTEIO");
         item->SetValor(10);
         f.IncluirRendEspecificacao(id, std::move(item), TiposRendEspecificacao::RendOutros);
     }},
    {"RuralPropertyAbroad", MudancaLista::Declaracao, "FAZENDA NO EXTERIOR",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         auto imovel = std::make_unique<IdentificacaoAR>();
         imovel->SetNomeImovel("FAZENDA NO EXTERIOR");
         f.IncluirIdentificacaoAR(id, std::move(imovel), true);
     }},
    {"RuralReceiptsAbroad", MudancaLista::Declaracao, "98765,43",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         auto linha = std::make_unique<ReceitaDespesaExteriorAR>();
         // The mark for this row is "98765,43": the file stores the amount with a decimal comma
         // and no thousands separator.
         linha->SetReceitaBrutaTotal(98765.43);
         f.IncluirReceitaDespesaExteriorAR(id, std::move(linha));
     }},
    {"CapitalGainProperty", MudancaLista::GanhosCapital, "52998224725",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         auto bem = std::make_unique<BemImovelGanhoCapital>();
         bem->SetCPFContribuinte(CpfOutro);
         f.IncluirBemImovel(id, std::move(bem));
     }},
    {"CapitalGainTransportLine", MudancaLista::GanhosCapital, "52998224725",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         TransportesGanhoCapital linha;
         linha.SetCPFContribuinte(CpfOutro);
         f.IncluirItemTransporteGanhosCapital(id, linha);
     }},
    {"CurrencyVariationItem", MudancaLista::VariacaoCambial, "52998224725",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         VariacaoCambialReais item;
         item.SetCPFContribuinte(CpfOutro);
         f.IncluirVariacaoCambialReais(id, item);
     }},
    {"CurrencyVariationTransportLine", MudancaLista::VariacaoCambial, "52998224725",
     [](IFachadaVesk& f, const IdDeclaracao& id) {
         TransportesVariacaoCambial linha;
         linha.SetCPFContribuinte(CpfOutro);
         f.IncluirTransportesVariacaoCambial(id, linha);
     }},
};

class MudancaListaTest : public FachadaTest, public ::testing::WithParamInterface<MudancaLista>
{
  protected:
    // Returns the raw bytes of the file the case names, so the same text search serves all three
    // documents. It needs no facade and therefore also works after the release.
    QByteArray NoDisco() const
    {
        switch (GetParam().arquivo) {
        case MudancaLista::GanhosCapital:
            return Ler(Gc(CpfTitular));
        case MudancaLista::VariacaoCambial:
            return Ler(Vc(CpfTitular));
        // Leaves the switch for the return below it, which gives the function a result on every
        // path without a default label.
        case MudancaLista::Declaracao:
            break;
        }
        return Ler(Dec(CpfTitular));
    }
    FachadaVesk& Implementacao() { return dynamic_cast<FachadaVesk&>(*fachada); }
};

TEST_P(MudancaListaTest, ClosingWritesAChangeNotYetSaved)
{
    GetParam().mudar(*fachada, *id);
    EXPECT_TRUE(Implementacao().TemAlteracoesPendentes());
    // Without this check, a mark already on disk, or a change written at once, would let the test
    // pass without the close having done anything.
    ASSERT_FALSE(NoDisco().contains(GetParam().marca)) << "nothing is written before the close";

    fachada->LimparCache();

    EXPECT_TRUE(NoDisco().contains(GetParam().marca));
    EXPECT_FALSE(Implementacao().TemAlteracoesPendentes());
}

TEST_P(MudancaListaTest, EndOfRunWritesAChangeNotYetSaved)
{
    GetParam().mudar(*fachada, *id);

    // Here the release alone has to write the change; the cache is never cleared explicitly.
    fachada.reset();
    FabricaVesk::LiberarFachada();

    EXPECT_TRUE(NoDisco().contains(GetParam().marca));
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(TodasAsListas, MudancaListaTest, ::testing::ValuesIn(MudancasLista),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// A close with nothing changed leaves every file as it is, even the lists that were read.
TEST_F(FachadaTest, ClosingWithoutChangesRewritesNothing)
{
    // Reads lists that live in all three files, so that the close meets loaded lists and not just
    // an empty cache.
    fachada->RecuperarBens(*id, OrdemInsercao);
    fachada->RecuperarRendPJ(*id, false);
    fachada->RecuperarBensImoveis(*id);
    fachada->RecuperarVariacaoCambialReais(*id);
    fachada->RecuperarRendEspecificacoes(*id, TiposRendEspecificacao::RendOutros);
    // The text is not valid XML, so any rewriting of a document would replace it and be noticed.
    // It goes in after the reads, which need the real files.
    for (const QString& arquivo : {Dec(CpfTitular), Gc(CpfTitular), Vc(CpfTitular)})
        Gravar(arquivo, "intocado");

    fachada->LimparCache();

    for (const QString& arquivo : {Dec(CpfTitular), Gc(CpfTitular), Vc(CpfTitular)})
        EXPECT_EQ(Ler(arquivo), QByteArray("intocado")) << arquivo.toStdString();
}

// A save that would write what the files hold already writes nothing, so that a full disk never
// turns a look into an error: each road that saves, run over a declaration stored as it stands.
TEST_F(FachadaTest, ASaveThatChangesNothingWritesNothingOnAFullDisk)
{
    // Each entry pairs a label for the failure trace with an action. The actions only run in the
    // loop below, once the declaration has been brought to a fully stored state.
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"the identification and its entry, as one save",
         [&] {
             fachada->SalvarDeUmaVez(*id, [&] {
                 fachada->SalvarContribuinte(*id);
                 fachada->SalvarDeclaracao(*id);
             });
         }},
        {"the same, as a save of nothing typed",
         [&] {
             fachada->SalvarSemDigitacao([&] {
                 fachada->SalvarContribuinte(*id);
                 fachada->SalvarDeclaracao(*id);
             });
         }},
        {"a list section", [&] { fachada->SalvarBens(*id); }},
        {"a list record updated as it was, written at the close",
         [&] {
             // The record goes back exactly as it was read, so the update brings no real
             // difference and the close must find nothing to write. The assertion leaves only this
             // lambda; the checks in the loop still run.
             Bem* bem = fachada->RecuperarBens(*id, OrdemInsercao)->Primeiro();
             ASSERT_NE(bem, nullptr);
             fachada->AtualizarBem(*id, bem);
             fachada->LimparCache();
         }},
        {"the capital gains and currency documents",
         [&] {
             fachada->SalvarBensGanhosCapital(*id);
             fachada->SalvarVariacaoCambial(*id);
         }},
        {"another declaration opened", [&] { fachada->RecuperarDeclaracao(NovoId("52998224725")); }},
    };
    // Creates the other declaration beforehand. Otherwise the last entry would have to create it,
    // and that is a legitimate write.
    ASSERT_NE(fachada->RecuperarDeclaracao(NovoId("52998224725")), nullptr);
    for (const auto& [nome, salvar] : saves) {
        SCOPED_TRACE(nome);
        // Every round starts from a closed cache and a reopened declaration, so what one entry
        // loaded or opened does not affect the next.
        fachada->LimparCache();
        ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr);
        // Only a round that finds the list empty adds the asset; later rounds find it already
        // stored. The entry that updates a record needs at least one.
        if (fachada->RecuperarBens(*id, OrdemInsercao)->Quantidade() == 0) {
            IncluirBem("CASA");
            fachada->SalvarBens(*id);
        }
        // Storing the identification and its entry now, with writing still possible, makes the
        // files hold just what the saves under test would produce.
        fachada->RecuperarContribuinte(*id);
        fachada->SalvarDeUmaVez(*id, [&] {
            fachada->SalvarContribuinte(*id);
            fachada->SalvarDeclaracao(*id);
        });
        // The snapshot and the watcher come after all the preparation, so that only the action
        // under test is measured. The watcher's count catches attempts to write, and comparing the
        // folder before and after catches any change in the files themselves.
        const auto antes = ArquivosDaPasta(TArqTools::ObterDirDados());
        VigiaGravacao cheio(VigiaGravacao::Encher, 1);
        EXPECT_NO_THROW(salvar());
        EXPECT_EQ(cheio.Total(), 0) << cheio.Caminhos().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(ArquivosDaPasta(TArqTools::ObterDirDados()), antes);
    }
}

// Removing a person's capital-gain assets by an empty key (a dependant whose CPF was never
// typed) loads no list; saving them afterwards has nothing to write and must not fail.
TEST_F(FachadaTest, SavingCapitalGainListsNeverReadWritesNothing)
{
    Gravar(Gc(CpfTitular), "intocado");
    // The empty key reaches the facade before anything has loaded the capital-gain lists, so the
    // save that follows works on lists that were never read.
    fachada->ExcluirBensGanhosCapitalDoCPF(*id, QString());

    EXPECT_NO_THROW(fachada->SalvarBensGanhosCapital(*id));
    EXPECT_EQ(Ler(Gc(CpfTitular)), QByteArray("intocado"));
}

// Deleting a dependant first removes the person's currency-variation items (matched by the
// first eight CPF digits) and writes that document, whatever it held.
TEST_F(FachadaTest, DeletingADependantRemovesTheirCurrencyItemsAndSavesThatDocument)
{
    auto novo = std::make_unique<Dependente>();
    novo->SetCodigo("21");
    novo->SetNome("JOAO DA SILVA");
    novo->SetCPF("52998224725");
    // After the move the local pointer is empty, so the pointer returned is what identifies the
    // dependant for the deletion.
    Dependente* dependente = fachada->IncluirDependente(*id, std::move(novo));
    fachada->SalvarDependentes(*id);
    VariacaoCambialReais doDependente;
    // Shares 52998224 with the dependant's CPF but ends in 799 instead of 725. It is removed only
    // if the match uses the first eight digits; comparing all eleven would keep it.
    doDependente.SetCPFContribuinte("52998224799");
    VariacaoCambialReais doTitular;
    doTitular.SetCPFContribuinte(CpfTitular);
    fachada->IncluirVariacaoCambialReais(*id, doDependente);
    fachada->IncluirVariacaoCambialReais(*id, doTitular);

    fachada->ExcluirDependente(*id, dependente);

    EXPECT_FALSE(fachada->ExisteVariacaoCambialCPF(*id, "52998224"));
    EXPECT_TRUE(fachada->ExisteVariacaoCambialCPF(*id, CpfTitular.left(8)));
    EXPECT_EQ(fachada->RecuperarDependentes(*id, OrdemInsercao)->Quantidade(), 0);
    // No explicit save of the currency document was made, so its content here shows that the
    // deletion itself wrote it: the dependant's item is gone and the holder's is present.
    const QByteArray vc = Ler(Vc(CpfTitular));
    EXPECT_FALSE(vc.contains("52998224799"));
    EXPECT_TRUE(vc.contains(CpfTitular.toUtf8()));
}

TEST_F(FachadaTest, DeletingADependantWithoutCurrencyItemsStillWritesThatDocument)
{
    auto novo = std::make_unique<Dependente>();
    novo->SetNome("ANA DA SILVA");
    novo->SetCPF("52998224725");
    Dependente* dependente = fachada->IncluirDependente(*id, std::move(novo));
    // Removing the file first means that finding it afterwards proves a write during the deletion,
    // even though the dependant had no items to remove.
    ASSERT_TRUE(QFile::remove(Vc(CpfTitular)));

    fachada->ExcluirDependente(*id, dependente);

    EXPECT_TRUE(QFile::exists(Vc(CpfTitular)));
    EXPECT_EQ(fachada->RecuperarDependentes(*id, OrdemInsercao)->Quantidade(), 0);
}

// A dependant whose CPF was never typed owns nobody's currency items.
TEST_F(FachadaTest, DeletingADependantWithoutCpfKeepsEveryoneElsesCurrencyItems)
{
    auto novo = std::make_unique<Dependente>();
    novo->SetNome("SEM CPF");
    Dependente* dependente = fachada->IncluirDependente(*id, std::move(novo));
    VariacaoCambialReais doTitular;
    doTitular.SetCPFContribuinte(CpfTitular);
    fachada->IncluirVariacaoCambialReais(*id, doTitular);

    // With no CPF the key is empty, and taken as a prefix it would match everybody, the holder
    // included. The holder's item must therefore survive.
    fachada->ExcluirDependente(*id, dependente);
    // A null dependant is accepted and changes nothing.
    fachada->ExcluirDependente(*id, nullptr);

    EXPECT_TRUE(fachada->ExisteVariacaoCambialCPF(*id, CpfTitular.left(8)));
    EXPECT_EQ(fachada->RecuperarDependentes(*id, OrdemInsercao)->Quantidade(), 0);
}

// One case: the rural receipt and expense for Brazil and for abroad, and whether the facade should
// then report that any exist.
struct CasoReceitasDespesas {
    const char* nome;
    double receitaBrasil, despesaBrasil, receitaExterior, despesaExterior;
    bool existe;
};

class ExisteReceitasDespesasTest : public FachadaTest,
                                   public ::testing::WithParamInterface<CasoReceitasDespesas>
{
};

TEST_P(ExisteReceitasDespesasTest, AnyPositiveTotalOnEitherSideCounts)
{
    const CasoReceitasDespesas& caso = GetParam();
    // The month's record is already there to be edited, so the values are set in place through the
    // pointer, with no inclusion and no save. The answer below must reflect them from memory.
    ReceitaDespesaAR* marco = fachada->RecuperarReceitasDespesasAR(*id)->ObterPorMes(3);
    ASSERT_NE(marco, nullptr);
    marco->SetReceitaBrutaMensal(caso.receitaBrasil);
    marco->SetDespesaCusteioInvestimento(caso.despesaBrasil);
    // The foreign line is created only when it has a value, so the cases for Brazil alone, and the
    // one with nothing, run with no foreign line included.
    if (caso.receitaExterior != 0 || caso.despesaExterior != 0) {
        auto linha = std::make_unique<ReceitaDespesaExteriorAR>();
        linha->SetCodigoPais(249);
        linha->SetReceitaBrutaTotal(caso.receitaExterior);
        linha->SetDespesaCusteioInvestimento(caso.despesaExterior);
        fachada->IncluirReceitaDespesaExteriorAR(*id, std::move(linha));
    }
    EXPECT_EQ(fachada->ExisteReceitasDespesasAR(*id), caso.existe);
}

// Each positive case sets just one of the four amounts, so a total left out of the check would
// make its own case fail. The 0.01 shows that even one cent counts. Case names follow the naming
// rules of GoogleTest.
INSTANTIATE_TEST_SUITE_P(Casos, ExisteReceitasDespesasTest,
                         ::testing::Values(CasoReceitasDespesas{"Nenhum", 0, 0, 0, 0, false},
                                           CasoReceitasDespesas{"ReceitaBrasil", 10, 0, 0, 0, true},
                                           CasoReceitasDespesas{"DespesaBrasil", 0, 0.01, 0, 0, true},
                                           CasoReceitasDespesas{"ReceitaExterior", 0, 0, 5, 0, true},
                                           CasoReceitasDespesas{"SoDespesaExterior", 0, 0, 0, 7.5, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FachadaTest, ProcuratorOperationsAreInertWithoutTheirController)
{
    // With only what the factory sets up, there is no record to return, and saving must be
    // harmless rather than an error.
    EXPECT_EQ(fachada->RecuperarProcurador(*id), nullptr);
    EXPECT_NO_THROW(fachada->SalvarProcurador(*id));
}

} // namespace
