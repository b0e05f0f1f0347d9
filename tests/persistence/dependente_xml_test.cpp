/*
 * Checks how dependants are stored as XML at three levels: the factory that turns one object into
 * an element and back, the repository that holds the list of a declaration, and the controller on
 * top of it. The fixture tests share one in-memory store. Gravar puts a declaration into it, the
 * repository loads and changes its list, and SecaoGravada looks at what the store holds
 * afterwards. A list has to be retrieved before it can be changed or saved, and changes reach the
 * document on Salvar, on destruction of the repository, or through a controller removal.
 */
#include "persistence/dependente_xml.h"

#include "persistence/cadastro_declaracao.h"
#include "persistence/pagamento_xml.h"
#include "tests/support/vesk_xml_memoria.h"

#include <functional>

#include <gtest/gtest.h>

namespace
{

// Used both as the key under which Gravar stores the document and as the value of id, so the
// repository finds exactly what the test wrote.
const QString DeclaranteDependente = QStringLiteral("11111111111");

// The CPF is derived from the key, padded to two digits: key 3 gives 22222222203. Keys up to 99
// therefore give distinct numbers of eleven digits. Without a date argument the dependant keeps
// the null date.
std::unique_ptr<Dependente> NovoDependente(const QString& codigo, int chave, const QString& nome,
                                           const QDate& nascimento = DataNula)
{
    auto dependente = std::make_unique<Dependente>();
    dependente->SetCodigo(codigo);
    dependente->SetChaveBeneficiario(chave);
    dependente->SetNome(nome);
    dependente->SetCPF(QStringLiteral("222222222%1").arg(chave, 2, 10, QLatin1Char('0')));
    dependente->SetDataNascimento(nascimento);
    return dependente;
}

// Walks the iterator by position, so a comparison with the result checks the current order as well
// as the content.
QStringList Nomes(const IIteratorDependentes& itens)
{
    QStringList nomes;
    for (int i = 0; i < itens.Quantidade(); ++i)
        nomes.append(itens.Obter(i)->GetNome());
    return nomes;
}

class DependenteXMLTest : public ::testing::Test
{
  protected:
    void Gravar(const QString& filhos)
    {
        central->GravarArquivoDeclaracao(DeclaranteDependente, VeskXMLMemoria::ArquivoDeclaracao(filhos));
    }
    NoXML SecaoGravada()
    {
        // The document is kept in a member because a node is just a handle into it; with a local
        // pointer the returned section could outlive its document. A second call replaces the
        // member, so use the earlier node before calling again.
        gravado = central->DocumentoGravado(DeclaranteDependente);
        return gravado->document_element().child("Dependentes");
    }

    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    // Declared after central because its initialiser uses it. Destruction runs in reverse, so the
    // repository, which writes pending changes when it goes, is destroyed while the store still
    // exists.
    std::unique_ptr<RepositorioDependenteXML> repositorio =
        std::make_unique<RepositorioDependenteXML>(central);
    IdDeclaracao id{DeclaranteDependente};
    std::shared_ptr<DocumentoXML> gravado;
};

TEST(FabricaDependenteTest, WritesTheStoredLayoutAndReadsItBack)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Dependente");
    // The accented name makes the round trip cover text encoding, and day 9 of month 7 makes a
    // swap of day and month visible.
    const auto original = NovoDependente("21", 3, QStringLiteral("Ana Conceição"), QDate(2001, 7, 9));
    FabricaDependente::CriarElemento(*original, elemento);

    // The comparison is on an ordered list, so moving an attribute breaks the test just as
    // renaming one does.
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento),
              QStringList({"Codigo", "ChaveBeneficiario", "CPF", "Nome", "DataNascimento"}));
    EXPECT_STREQ(elemento.attribute("DataNascimento").value(), "09/07/2001");

    const auto lido = FabricaDependente::CriarObjeto(elemento);
    EXPECT_EQ(lido->GetCodigo(), original->GetCodigo());
    EXPECT_EQ(lido->GetChaveBeneficiario(), 3);
    EXPECT_EQ(lido->GetCPF(), original->GetCPF());
    EXPECT_EQ(lido->GetNome(), original->GetNome());
    EXPECT_EQ(lido->GetDataNascimento(), QDate(2001, 7, 9));
}

TEST(FabricaDependenteTest, ANullBirthDateIsLeftOutAndReadsBackNull)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Dependente");
    FabricaDependente::CriarElemento(*NovoDependente("11", 1, "Rui"), elemento);
    // The null date is expressed by the absence of the attribute, not by an empty value, and
    // reading has to map that absence back to DataNula.
    EXPECT_FALSE(elemento.attribute("DataNascimento"));
    EXPECT_EQ(FabricaDependente::CriarObjeto(elemento)->GetDataNascimento(), DataNula);
}

TEST(FabricaDependenteTest, BlankMeansNothingTyped)
{
    Dependente vazio;
    EXPECT_TRUE(FabricaDependente::EstaEmBranco(vazio));
    // One filled field is enough to stop an object from being blank; the date and the code are
    // each tried alone.
    Dependente comData;
    comData.SetDataNascimento(QDate(2000, 1, 1));
    EXPECT_FALSE(FabricaDependente::EstaEmBranco(comData));
    Dependente comCodigo;
    comCodigo.SetCodigo("11");
    EXPECT_FALSE(FabricaDependente::EstaEmBranco(comCodigo));
}

// Not added by the read nor by a save while no key was handed out; then saved after its
// predecessor.
TEST_F(DependenteXMLTest, AMissingSectionStartsKeysAtOneAndIsSavedAfterItsPredecessor)
{
    Gravar("<IdDeclaracao/><RendTribExclusiva/><Pagamentos/>");
    auto itens = repositorio->Recuperar(id, OrdemInsercao);
    repositorio->Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"IdDeclaracao", "RendTribExclusiva", "Pagamentos"}));

    EXPECT_EQ(itens->Quantidade(), 0);
    // Asking for the number also consumes it. The last key becomes 1, so the next save has
    // something to record although the list is still empty, and the section appears between its
    // neighbours rather than at the end.
    EXPECT_EQ(itens->ObterProximoNroOrdem(), 1);
    repositorio->Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"IdDeclaracao", "RendTribExclusiva", "Dependentes", "Pagamentos"}));
}

TEST_F(DependenteXMLTest, ListAndLastKeyRoundTrip)
{
    Gravar("<IdDeclaracao/><RendTribExclusiva/>");
    auto itens = repositorio->Recuperar(id, OrdemInsercao);
    for (const char* nome : {"Ana", "Bia", "Caio"}) {
        // Keys run 1, 2, 3, and the key doubles as the day of birth, which is why Bia is expected
        // with 2 January 1999 further down.
        const int chave = itens->ObterProximoNroOrdem();
        repositorio->Incluir(id, NovoDependente("11", chave, nome, QDate(1999, 1, chave)));
    }
    // Positions count from zero, so this removes Caio, who holds the highest key. The case matters
    // because a last key computed from the remaining entries would fall back to 2.
    repositorio->Excluir(id, itens->Obter(2));
    repositorio->Salvar(id);

    NoXML secao = SecaoGravada();
    EXPECT_STREQ(secao.attribute("ultimoNroOrdem").value(), "3") << "a removed key is never handed out again";

    // A second repository and an emptied cache make the list come from the stored document instead
    // of from objects still in memory.
    RepositorioDependenteXML relido(central);
    central->LimparCache();
    auto lidos = relido.Recuperar(id, OrdemInsercao);
    EXPECT_EQ(Nomes(*lidos), QStringList({"Ana", "Bia"}));
    EXPECT_EQ(lidos->Obter(1)->GetDataNascimento(), QDate(1999, 1, 2));
    // The stored last key is 3, so the next one is 4 even though the highest key in the list is 2.
    EXPECT_EQ(lidos->ObterProximoNroOrdem(), 4);
}

// A dependant left entirely blank (no code, name or CPF, no birth date) is not stored.
TEST_F(DependenteXMLTest, ABlankDependantIsNotStored)
{
    repositorio->Recuperar(id, OrdemInsercao);
    // The blank entry goes in first, so the test also shows that skipping it does not stop the
    // entries after it from being written.
    repositorio->Incluir(id, std::make_unique<Dependente>());
    repositorio->Incluir(id, NovoDependente("11", 1, "Ana"));
    repositorio->Salvar(id);

    NoXML secao = SecaoGravada();
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(secao), QStringList({"Dependente"}));
    EXPECT_STREQ(secao.child("Dependente").attribute("Nome").value(), "Ana");
}

TEST_F(DependenteXMLTest, SortingShowsCodesInOrderButTheFileKeepsInsertionOrder)
{
    Gravar("<IdDeclaracao/><RendTribExclusiva/><Dependentes ultimoNroOrdem=\"3\">"
           "<Dependente Codigo=\"21\" ChaveBeneficiario=\"1\" Nome=\"Ana\"/>"
           "<Dependente Codigo=\"x\" ChaveBeneficiario=\"2\" Nome=\"Bia\"/>"
           "<Dependente Codigo=\"11\" ChaveBeneficiario=\"3\" Nome=\"Caio\"/></Dependentes>");
    // Codes compare as numbers: x counts as 0, then 11, then 21, which gives Bia, Caio, Ana.
    auto itens = repositorio->Recuperar(id, OrdemCodigo);
    EXPECT_EQ(Nomes(*itens), QStringList({"Bia", "Caio", "Ana"}))
        << "a code that is not a number counts as 0";

    // Code 01 counts as 1 and falls between 0 and 11. The iterator obtained earlier shows the new
    // entry in its sorted place without being retrieved again.
    repositorio->Incluir(id, NovoDependente("01", 4, "Duda"));
    EXPECT_EQ(Nomes(*itens), QStringList({"Bia", "Duda", "Caio", "Ana"}));
    // OrdemAtual keeps the order chosen before, here by code, instead of returning to insertion
    // order.
    EXPECT_EQ(Nomes(*repositorio->Recuperar(id, OrdemAtual)), QStringList({"Bia", "Duda", "Caio", "Ana"}));
    repositorio->Salvar(id);

    QStringList gravados;
    for (NoXML filho : SecaoGravada().children("Dependente"))
        gravados.append(QString::fromUtf8(filho.attribute("Nome").value()));
    EXPECT_EQ(gravados, QStringList({"Ana", "Bia", "Caio", "Duda"}));
    // Sorting does not lose the insertion order: asking for it again gives the same sequence that
    // was written, with Duda last.
    EXPECT_EQ(Nomes(*repositorio->Recuperar(id, OrdemInsercao)), gravados);
}

TEST_F(DependenteXMLTest, ARemovalReachesTheFileOnlyWhenSavedOrReleased)
{
    Gravar("<IdDeclaracao/><RendTribExclusiva/><Dependentes ultimoNroOrdem=\"1\">"
           "<Dependente Codigo=\"21\" ChaveBeneficiario=\"1\" Nome=\"Ana\"/></Dependentes>");
    auto itens = repositorio->Recuperar(id, OrdemInsercao);
    // The serialised bytes are taken before the removal, so the comparison after it catches a
    // change anywhere in the stored document.
    const QByteArray antes = SerializarDocumentoXML(*central->DocumentoGravado(DeclaranteDependente));
    repositorio->Excluir(id, itens->Primeiro());
    EXPECT_EQ(SerializarDocumentoXML(*central->DocumentoGravado(DeclaranteDependente)), antes);

    // Destroying the repository writes the pending removal; no Salvar is called in this test.
    repositorio.reset();
    NoXML secao = SecaoGravada();
    // The section stays although its list is empty, because it still carries the last key, 1.
    EXPECT_TRUE(secao);
    EXPECT_FALSE(secao.child("Dependente"));
    EXPECT_STREQ(secao.attribute("ultimoNroOrdem").value(), "1");
}

TEST_F(DependenteXMLTest, ChangesBeforeRetrievingRaiseTheirMessages)
{
    // Belongs to no list. Excluir must object to the missing retrieval before the pointer matters.
    Dependente alheio;
    const struct {
        std::function<void()> acao;
        const char* mensagem;
    } casos[] = {
        {[&] { repositorio->Excluir(id, &alheio); },
         "Repositório XML - Excluir Dependentes antes de Recuperar Dependentes"},
        {[&] { repositorio->Atualizar(id); },
         "Repositório XML - Atualizar Dependentes antes de Recuperar Dependentes"},
        {[&] { repositorio->Salvar(id); },
         "Repositório XML - Salvar Dependentes antes de Recuperar Dependentes"},
    };
    for (const auto& caso : casos) {
        try {
            caso.acao();
            // A non-fatal failure, so the remaining cases still run when one operation fails to
            // throw.
            ADD_FAILURE() << "expected: " << caso.mensagem;
        } catch (const ERepositorioXMLError& erro) {
            EXPECT_EQ(erro.Mensagem(), QString::fromUtf8(caso.mensagem));
        }
    }
}

TEST_F(DependenteXMLTest, ADamagedKeyFailsTheLoadAndEmptiesTheList)
{
    Gravar("<IdDeclaracao/><Dependentes><Dependente Codigo=\"11\" ChaveBeneficiario=\"1\" "
           "Nome=\"Ana\"/></Dependentes>");
    auto itens = repositorio->Recuperar(id, OrdemInsercao);
    ASSERT_EQ(itens->Quantidade(), 1);

    // The entry has no ChaveBeneficiario attribute at all, and it belongs to a second declaration
    // so that a valid list is already loaded when the failure happens.
    central->GravarArquivoDeclaracao("2", VeskXMLMemoria::ArquivoDeclaracao(
                                              "<Dependentes><Dependente Nome=\"Sem chave\"/></Dependentes>"));
    try {
        repositorio->Recuperar(IdDeclaracao("2"), OrdemInsercao);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Repositório XML - Erro carregando cache local de Dependentes"));
    }
    // The iterator obtained for the first declaration is empty too: it looks at the repository's
    // list, which the failed load cleared. Nothing is left recorded as cached, so the half-loaded
    // state cannot be taken for either declaration.
    EXPECT_EQ(itens->Quantidade(), 0);
    EXPECT_FALSE(central->ObterIdDeclaracaoCache(FabricaDependente::CodigoCache));
}

TEST_F(DependenteXMLTest, TheControllerForwardsToItsRegistry)
{
    Gravar("<IdDeclaracao/><Dependentes ultimoNroOrdem=\"7\">"
           "<Dependente Codigo=\"11\" ChaveBeneficiario=\"5\" Nome=\"Ana\"/>"
           "<Dependente Codigo=\"21\" ChaveBeneficiario=\"7\" Nome=\"Bia\"/></Dependentes>");
    // Ownership moves out of the fixture, whose repositorio is null from here on; go through the
    // controller or the shared pointer instead.
    std::shared_ptr<RepositorioDependenteXML> compartilhado = std::move(repositorio);
    CadastroDeclaracoes declaracoes(nullptr); // the beneficiary counts are not asked here
    ControladorDependente controlador(std::make_unique<CadastroDependentes>(compartilhado, nullptr, nullptr),
                                      declaracoes);
    EXPECT_EQ(controlador.Recuperar(id, OrdemInsercao)->Quantidade(), 2);
    EXPECT_DOUBLE_EQ(controlador.CalcularDeducao(id), 2 * 1404.00);
    // The lookup is by key, not by position: 7 finds the second entry, and 6, which lies between
    // existing keys, gives null.
    ASSERT_NE(controlador.Localizar(id, 7), nullptr);
    EXPECT_EQ(controlador.Localizar(id, 7)->GetNome(), QStringLiteral("Bia"));
    EXPECT_EQ(controlador.Localizar(id, 6), nullptr);
}

// Removing a dependant through its controller unlinks the education payments and the
// payments file already shows them without the link.
TEST_F(DependenteXMLTest, RemovingADependantLeavesItsPaymentsSavedWithoutTheLink)
{
    Gravar(
        "<Dependentes ultimoNroOrdem=\"1\"><Dependente Codigo=\"11\" ChaveBeneficiario=\"1\" Nome=\"Ana\"/>"
        "</Dependentes><Alimentandos/><Pagamentos><Pagamento Codigo=\"03\" ChaveDependente=\"1\" "
        "Nome=\"Escola\" "
        "ValorPago=\"100\"/></Pagamentos>");
    // Works on the same central store as the dependants, so both sections live in one document and
    // the removal below can be observed in the payments.
    CadastroPagamentos pagamentos(std::make_shared<RepositorioPagamentoXML>(central));
    std::shared_ptr<RepositorioDependenteXML> compartilhado = std::move(repositorio);
    CadastroDeclaracoes declaracoes(nullptr);
    ControladorDependente controlador(
        std::make_unique<CadastroDependentes>(compartilhado, nullptr, &pagamentos), declaracoes);

    // The registry was given the payments registry, which is how removing key 1 reaches the
    // payment that refers to it.
    controlador.Excluir(id, controlador.Localizar(id, 1));

    EXPECT_EQ(pagamentos.Recuperar(id, OrdemInsercao)->Primeiro()->GetChaveDependente(), 0);
    // The test never saves the payments itself, so the 0 found in the stored document shows that
    // the removal did it.
    NoXML raiz = central->DocumentoGravado(DeclaranteDependente)->document_element();
    EXPECT_STREQ(raiz.child("Pagamentos").child("Pagamento").attribute("ChaveDependente").value(), "0");
}

} // namespace
