/*
 * Checks, against an in-memory store, how a repository keeps lists of income items in the
 * declaration's XML, one list per kind. A test puts a declaration in the store, loads a kind with
 * Recuperar, changes the list and writes it with Salvar. The outcome is read either from the open
 * document (Raiz) or from the stored one (Gravado). The repository holds a single kind at a time,
 * so the order of calls matters: Excluir, Atualizar and Salvar are refused for a kind other than
 * the one held, while Recuperar and Incluir switch to it.
 */
#include "persistence/rend_discriminado_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString DeclaranteRendDiscriminado = QStringLiteral("11111111111");

// The stored kinds, in stored order.
const QStringList Tipos = {"RendAplicFin",
                           "RendOutros",
                           "RendDependentes",
                           "RendIsenOutros",
                           "RendIsenDepend",
                           "RendIsenLucros",
                           "RendIsenPoupan",
                           "RendTribExcl13Titular",
                           "RendTribExclusPFImpPagoTitular",
                           "ImpRedFonte",
                           "CarneLeaoPFImpPago",
                           "TotRendTribPFImpPago",
                           "RendIsentoPFImpPagoTitular",
                           "Rend13Dependentes",
                           "RendTribExclusPFImpPagoDependente",
                           "ImpRedFonteDep",
                           "CarneLeaoPFImpPagoDep",
                           "RendExcDep",
                           "RendIsentoPFImpPagoDependente"};

// Builds a detached item. Ownership passes on when it is handed to Incluir, so a test that needs
// the item afterwards fetches it from the list with Obter.
std::unique_ptr<RendEspecificacao> Item(int chave, const QString& nome, double valor)
{
    auto item = std::make_unique<RendEspecificacao>();
    item->SetChave(chave);
    item->SetNome(nome);
    item->SetValor(valor);
    return item;
}

// EXPECT_TRUE does not stop the test: when the file cannot be opened, the failure names it and the
// function still returns an empty string, so later failures in the same test may just follow from
// that.
QString LerFixture(const char* nome)
{
    QFile arquivo(QStringLiteral(VESK_TEST_DATA_DIR "/persistence/secoes2/") + QLatin1String(nome));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(arquivo.readAll());
}

// Runs the action and returns the message of the storage error it raised, or an empty string when
// nothing was thrown. Other exception types are not caught here and reach GoogleTest.
template <class Acao> QString MensagemDoDiscriminado(Acao&& acao)
{
    try {
        acao();
    } catch (const ERepositorioXMLError& erro) {
        return erro.Mensagem();
    }
    return QString();
}

class RendEspecificacaoXMLTest : public ::testing::Test
{
  protected:
    void Gravar(const QString& filhos)
    {
        central->GravarArquivoDeclaracao(DeclaranteRendDiscriminado,
                                         VeskXMLMemoria::ArquivoDeclaracao(filhos));
    }
    NoXML Raiz() { return central->ObterDocumentoDeclaracao().document_element(); }
    NoXML Gravado(const char* tipo)
    {
        return central->DocumentoGravado(DeclaranteRendDiscriminado)->document_element().child(tipo);
    }

    // Held apart from the repository, so that a test can release the repository and still look at
    // what was stored.
    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioRendEspecificacaoXML> repositorio =
        std::make_shared<RepositorioRendEspecificacaoXML>(central);
    IdDeclaracao id{DeclaranteRendDiscriminado};
};

// A retrieval adds no kind: a missing one reads empty, and saved with nothing in it, it stays out.
// A kind saved with an item brings the nineteen, in the kinds' order after the exclusive income.
TEST_F(RendEspecificacaoXMLTest, ARetrievalOrAnEmptySaveAddsNoKindAndAFilledOneBringsTheNineteen)
{
    Gravar("<RendTribExclusiva/><Dependentes/>");
    const auto itens = repositorio->Recuperar(id, "RendIsenPoupan");

    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Raiz()), QStringList({"RendTribExclusiva", "Dependentes"}));
    EXPECT_EQ(itens->Quantidade(), 0);
    EXPECT_EQ(itens->ObterProximoNroOrdem(), 1);
    // Goes through the kinds backwards, so the order checked further down cannot come from the
    // order of the visits. Every step also replaces the kind held, and neither that switch nor the
    // empty save may add an element.
    for (auto tipo = Tipos.crbegin(); tipo != Tipos.crend(); ++tipo) {
        repositorio->Recuperar(id, *tipo);
        repositorio->Salvar(id, *tipo);
    }
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Raiz()), QStringList({"RendTribExclusiva", "Dependentes"}));

    // The loop ended on RendAplicFin, so this inclusion has to switch back to RendIsenPoupan by
    // itself.
    repositorio->Incluir(id, Item(1, QStringLiteral("POUPANÇA"), 10), "RendIsenPoupan");
    repositorio->Salvar(id, "RendIsenPoupan");
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Raiz()), QStringList()
                                                       << "RendTribExclusiva" << Tipos << "Dependentes");
    for (const QString& tipo : Tipos)
        EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Raiz().child(tipo.toUtf8().constData())).size(),
                  tipo == QLatin1String("RendIsenPoupan") ? 1 : 0)
            << tipo.toStdString();
}

TEST_F(RendEspecificacaoXMLTest, OnlyTheMissingKindIsCreatedAgainAtItsPlace)
{
    // The fixture supplies a declaration with two items under RendAplicFin and no RendIsenLucros
    // element, so the save has one gap to fill and must keep what surrounds it.
    central->GravarArquivoDeclaracao(DeclaranteRendDiscriminado,
                                     LerFixture("quadros_sem_lucros_isentos.xml"));
    EXPECT_EQ(repositorio->Recuperar(id, "RendIsenLucros")->Quantidade(), 0);
    repositorio->Salvar(id, "RendIsenLucros");
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Raiz()).count(QStringLiteral("RendIsenLucros")), 0)
        << "saved with nothing in it, the missing kind stays out";
    repositorio->Incluir(id, Item(1, QStringLiteral("LUCROS"), 20), "RendIsenLucros");
    repositorio->Salvar(id, "RendIsenLucros");

    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(Raiz()), QStringList()
                                                       << "RendTribExclusiva" << Tipos << "Dependentes")
        << "no kind element is duplicated";
    // Switching kinds makes this a fresh load from the document. The next number after the two
    // stored items is 3.
    const auto aplicacoes = repositorio->Recuperar(id, "RendAplicFin");
    ASSERT_EQ(aplicacoes->Quantidade(), 2) << "the items already stored survive";
    EXPECT_EQ(aplicacoes->Obter(0)->GetNome(), QStringLiteral("CDB Banco A"));
    EXPECT_DOUBLE_EQ(aplicacoes->Obter(0)->GetValor(), 100.5);
    EXPECT_EQ(aplicacoes->ObterProximoNroOrdem(), 3);
}

TEST_F(RendEspecificacaoXMLTest, SavingWritesTheItemsThatHoldAnythingWithTheStoredLayout)
{
    Gravar("<RendTribExclusiva/>");
    const auto itens = repositorio->Recuperar(id, "RendOutros");
    // Key 0, no name and value 0 make an item blank, and the save leaves it out. The next item has
    // just a value of 5, which is enough to keep it.
    repositorio->Incluir(id, Item(0, QString(), 0), "RendOutros");
    repositorio->Incluir(id, Item(0, QString(), 5), "RendOutros");
    // The key is the number the list hands out, 1 here, and the same number is expected in
    // ultimoNroOrdem after the save.
    repositorio->Incluir(id, Item(itens->ObterProximoNroOrdem(), "Prêmio", 1234.5), "RendOutros");
    EXPECT_TRUE(repositorio->GetAlterado());
    repositorio->Salvar(id, "RendOutros");

    EXPECT_FALSE(repositorio->GetAlterado());
    NoXML tipo = Gravado("RendOutros");
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(tipo), QStringList({"ultimoNroOrdem"}));
    EXPECT_STREQ(tipo.attribute("ultimoNroOrdem").value(), "1");
    ASSERT_EQ(VeskXMLMemoria::NomesFilhos(tipo), QStringList({"RendEspecificacao", "RendEspecificacao"}));
    NoXML segundo = tipo.last_child();
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(segundo), QStringList({"Chave", "Nome", "Valor"}));
    EXPECT_STREQ(tipo.first_child().attribute("Valor").value(), "5");
    EXPECT_STREQ(segundo.attribute("Nome").value(), "Prêmio");
    // Amounts are written with a decimal comma and without padding or a thousands separator:
    // 1234.5 becomes 1234,5 and 5 stays 5.
    EXPECT_STREQ(segundo.attribute("Valor").value(), "1234,5");
    EXPECT_EQ(itens->Quantidade(), 3) << "saving leaves the blank item in the cache";
}

TEST_F(RendEspecificacaoXMLTest, ASavedOrderNumberHandsOutTheNextOne)
{
    Gravar("<RendTribExclusiva/>");
    // No item is included, yet the list is written: an order number of 7 counts as content, unlike
    // the untouched empty lists of the first test. Read again after the cache is cleared, it gives
    // 7 + 1 = 8.
    repositorio->Recuperar(id, "ImpRedFonte")->SetUltimoNroOrdem(7);
    repositorio->Salvar(id, "ImpRedFonte");
    central->LimparCache();

    EXPECT_EQ(repositorio->Recuperar(id, "ImpRedFonte")->ObterProximoNroOrdem(), 8);
}

// One kind is held at a time; the changed one is written before another takes its place.
TEST_F(RendEspecificacaoXMLTest, SwitchingKindsWritesTheChangedKindFirst)
{
    Gravar("<RendTribExclusiva/>");
    repositorio->Recuperar(id, "RendAplicFin");
    repositorio->Incluir(id, Item(1, "CDB", 10), "RendAplicFin");
    // There is no Salvar in this test. Including under RendIsenLucros writes the pending CDB item
    // of RendAplicFin, and the later Recuperar of RendAplicFin writes the pending Lucros item in
    // turn.
    repositorio->Incluir(id, Item(1, "Lucros", 20), "RendIsenLucros");

    EXPECT_EQ(repositorio->GetTipoAtual(), QStringLiteral("RendIsenLucros"));
    EXPECT_STREQ(Gravado("RendAplicFin").child("RendEspecificacao").attribute("Nome").value(), "CDB");
    EXPECT_TRUE(repositorio->TemAlteracoes()) << "the kind now held has its own change";
    const auto aplicacoes = repositorio->Recuperar(id, "RendAplicFin");
    ASSERT_EQ(aplicacoes->Quantidade(), 1);
    EXPECT_EQ(aplicacoes->Obter(0)->GetNome(), QStringLiteral("CDB"));
    // Comparing with a std::string makes EXPECT_EQ compare the text and not two char pointers.
    EXPECT_EQ(Gravado("RendIsenLucros").child("RendEspecificacao").attribute("Nome").value(),
              std::string("Lucros"));
    EXPECT_FALSE(repositorio->TemAlteracoes());
}

TEST_F(RendEspecificacaoXMLTest, ChangesOutsideTheCurrentKindAreRefused)
{
    Gravar("<RendTribExclusiva/>");
    const auto itens = repositorio->Recuperar(id, "RendAplicFin");
    repositorio->Incluir(id, Item(1, "CDB", 10), "RendAplicFin");
    // Points into the list, which owns the item, so it must not be used once the accepted Excluir
    // at the end has removed it.
    RendEspecificacao* item = itens->Obter(0);

    EXPECT_EQ(
        MensagemDoDiscriminado([&] { repositorio->Excluir(id, item, "RendOutros"); }),
        QStringLiteral("Repositório XML - Excluir RendEspecificacoes antes de Recuperar RendEspecificacoes"));
    EXPECT_EQ(MensagemDoDiscriminado([&] { repositorio->Atualizar(id, item, "RendOutros"); }),
              QStringLiteral(
                  "Repositório XML - Atualizar RendEspecificacoes antes de Recuperar RendEspecificacoes"));
    EXPECT_EQ(
        MensagemDoDiscriminado([&] { repositorio->Salvar(id, "RendOutros"); }),
        QStringLiteral("Repositório XML - Salvar RendEspecificacoes antes de Recuperar RendEspecificacoes"));
    EXPECT_EQ(itens->Quantidade(), 1);

    repositorio->Excluir(id, item, "RendAplicFin");
    EXPECT_EQ(itens->Quantidade(), 0);
}

TEST_F(RendEspecificacaoXMLTest, AnItemWithoutAReadableKeyFailsTheKind)
{
    Gravar(
        "<RendTribExclusiva/><RendOutros ultimoNroOrdem=\"x\"><RendEspecificacao Chave=\"1\" Valor=\"abc\"/>"
        "<RendEspecificacao Nome=\"sem chave\"/></RendOutros><RendAplicFin ultimoNroOrdem=\"x\">"
        "<RendEspecificacao Chave=\"4\" Valor=\"abc\"/></RendAplicFin>");

    // One missing key rejects the whole kind, including the item with key 1. The cache may then
    // name no declaration for it, or a later read could take a half-filled list as loaded.
    EXPECT_EQ(MensagemDoDiscriminado([&] { repositorio->Recuperar(id, "RendOutros"); }),
              QStringLiteral("Repositório XML - Erro carregando cache local de RendEspecificacoes"));
    EXPECT_FALSE(central->ObterIdDeclaracaoCache(CodigoCacheRendEspecificacao("RendOutros")));

    // Unreadable numbers are tolerated where a missing key is not: abc and x both read as 0. The
    // load also shows that the earlier failure does not block another kind.
    const auto itens = repositorio->Recuperar(id, "RendAplicFin");
    ASSERT_EQ(itens->Quantidade(), 1);
    EXPECT_EQ(itens->Obter(0)->GetValor(), 0);
    EXPECT_EQ(itens->GetUltimoNroOrdem(), 0);
    EXPECT_FALSE(MensagemDoDiscriminado([&] { repositorio->Recuperar(id, "NaoEhTipo"); }).isEmpty());
}

TEST_F(RendEspecificacaoXMLTest, ReleasingTheRepositorySavesTheCurrentKind)
{
    Gravar("<RendTribExclusiva/>");
    repositorio->Recuperar(id, "RendExcDep");
    repositorio->Incluir(id, Item(1, "Dependente", 3), "RendExcDep");
    // No Salvar is called: dropping the repository must write the pending item by itself.
    repositorio.reset();

    EXPECT_STREQ(Gravado("RendExcDep").child("RendEspecificacao").attribute("Nome").value(), "Dependente");
}

TEST_F(RendEspecificacaoXMLTest, TheControllerLocatesByKey)
{
    Gravar("<RendTribExclusiva/>");
    ControladorRendEspecificacao controlador(std::make_unique<CadastroRendEspecificacoes>(repositorio),
                                             nullptr);
    controlador.Recuperar(id, "RendOutros");
    controlador.Incluir(id, Item(4, "Aluguel", 9), "RendOutros");
    controlador.Salvar(id, "RendOutros");

    // The single item sits at position 0 with key 4, so finding it by 4 shows that the search goes
    // by key and not by position. An unknown key gives a null pointer.
    ASSERT_NE(controlador.Localizar(id, "RendOutros", 4), nullptr);
    EXPECT_EQ(controlador.Localizar(id, "RendOutros", 4)->GetNome(), QStringLiteral("Aluguel"));
    EXPECT_EQ(controlador.Localizar(id, "RendOutros", 5), nullptr);
}

} // namespace
