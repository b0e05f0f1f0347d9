/*
 * Checks how Alimentando records travel between objects and the XML of a declaration, first
 * through FabricaAlimentando alone and then through the repository and its controller. Repository
 * tests place a declaration in an in-memory store or start without one, work through
 * RepositorioAlimentandoXML, and inspect either the loaded list or the saved document. Changes are
 * looked for in the document only after Salvar.
 */
#include "persistence/alimentando_xml.h"

#include "persistence/cadastro_declaracao.h"
#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

namespace
{

const QString Declarante = QStringLiteral("11111111111");

std::unique_ptr<Alimentando> NovoAlimentando(int chave, const QString& nome)
{
    auto alimentando = std::make_unique<Alimentando>();
    alimentando->SetChave(chave);
    alimentando->SetNome(nome);
    return alimentando;
}

class AlimentandoXMLTest : public ::testing::Test
{
  protected:
    // The document is kept in a member because the returned node is only a handle into it; held in
    // a local, it could be gone before the caller reads the node. Call this after Salvar.
    NoXML SecaoGravada()
    {
        gravado = central->DocumentoGravado(Declarante);
        return gravado->document_element().child("Alimentandos");
    }

    // Must be declared before repositorio, which is constructed from it.
    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioAlimentandoXML> repositorio =
        std::make_shared<RepositorioAlimentandoXML>(central);
    IdDeclaracao id{Declarante};
    std::shared_ptr<DocumentoXML> gravado;
};

TEST(FabricaAlimentandoTest, WritesKeyThenNameAndReadsThemBack)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Alimentando");
    FabricaAlimentando::CriarElemento(*NovoAlimentando(4, QStringLiteral("José Araújo")), elemento);
    // Attribute order is part of the expected format, so it is compared as a list.
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento), QStringList({"Chave", "Nome"}));

    const auto lido = FabricaAlimentando::CriarObjeto(elemento);
    EXPECT_EQ(lido->GetChave(), 4);
    EXPECT_EQ(lido->GetNome(), QStringLiteral("José Araújo"));
}

// Either a name or a nonzero key is enough to make a record count as filled.
TEST(FabricaAlimentandoTest, BlankMeansNoNameAndNoKey)
{
    EXPECT_TRUE(FabricaAlimentando::EstaEmBranco(Alimentando()));
    EXPECT_FALSE(FabricaAlimentando::EstaEmBranco(*NovoAlimentando(1, "")));
    EXPECT_FALSE(FabricaAlimentando::EstaEmBranco(*NovoAlimentando(0, "Rui")));
}

TEST_F(AlimentandoXMLTest, TheSectionFollowsTheDependantsAndKeepsItsLastKey)
{
    central->GravarArquivoDeclaracao(
        Declarante, VeskXMLMemoria::ArquivoDeclaracao("<IdDeclaracao/><Dependentes/><Pagamentos/>"));
    // This list is live: records included later through the repository show up in it, and its key
    // counter feeds them.
    auto itens = repositorio->Recuperar(id, OrdemCodigo);
    // Rui takes key 1 and Ana key 2, with the blank record between them using none. Removing Rui
    // must not lower the counter or renumber Ana, so both the section and Ana end at 2.
    repositorio->Incluir(id, NovoAlimentando(itens->ObterProximoNroOrdem(), "Rui"));
    repositorio->Incluir(id, std::make_unique<Alimentando>());
    repositorio->Incluir(id, NovoAlimentando(itens->ObterProximoNroOrdem(), "Ana"));
    EXPECT_EQ(itens->Obter(0)->GetNome(), QStringLiteral("Rui")) << "the list is never sorted";
    repositorio->Excluir(id, itens->Obter(0));
    repositorio->Salvar(id);

    NoXML raiz = SecaoGravada().parent();
    // The input had no such section, so saving has to create it in its proper place rather than
    // append it at the end.
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz),
              QStringList({"IdDeclaracao", "Dependentes", "Alimentandos", "Pagamentos"}));
    NoXML secao = raiz.child("Alimentandos");
    EXPECT_STREQ(secao.attribute("ultimoNroOrdem").value(), "2");
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(secao), QStringList({"Alimentando"}))
        << "the blank one is left out";
    EXPECT_STREQ(secao.child("Alimentando").attribute("Nome").value(), "Ana");
    EXPECT_STREQ(secao.child("Alimentando").attribute("Chave").value(), "2");
}

TEST_F(AlimentandoXMLTest, ARecipientWithoutKeyFailsTheLoad)
{
    central->GravarArquivoDeclaracao(
        Declarante,
        VeskXMLMemoria::ArquivoDeclaracao("<Alimentandos ultimoNroOrdem=\"1\"><Alimentando Nome=\"Rui\"/>"
                                          "</Alimentandos>"));
    try {
        repositorio->Recuperar(id, OrdemInsercao);
        // Reached only if no exception came; it records the failure and returns from the test.
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Repositório XML - Erro carregando cache local de Alimentandos"));
    }
}

TEST_F(AlimentandoXMLTest, AnUnreadableLastKeyReadsAsZero)
{
    central->GravarArquivoDeclaracao(
        Declarante, VeskXMLMemoria::ArquivoDeclaracao("<Alimentandos ultimoNroOrdem=\"dois\"/>"));
    // Text that is not a number does not fail the load, unlike a missing key on a record.
    EXPECT_EQ(repositorio->Recuperar(id, OrdemInsercao)->GetUltimoNroOrdem(), 0);
}

TEST_F(AlimentandoXMLTest, TheControllerForwardsToItsRegistry)
{
    CadastroDeclaracoes declaracoes(nullptr); // kept by the controller, not asked here
    // The registry shares the fixture's repository, so what the controller does can be verified
    // there.
    ControladorAlimentando controlador(std::make_unique<CadastroAlimentandos>(repositorio, nullptr),
                                       declaracoes);
    controlador.Recuperar(id);
    controlador.Incluir(id, NovoAlimentando(3, "Rui"));
    EXPECT_TRUE(controlador.Atualizar(id));
    // Stops here on null, before saving and reading the section.
    ASSERT_NE(controlador.Localizar(id, 3), nullptr);
    controlador.Salvar(id);
    EXPECT_STREQ(SecaoGravada().child("Alimentando").attribute("Nome").value(), "Rui");
    // Saving must also clear the repository's changed flag.
    EXPECT_FALSE(repositorio->GetAlterado());
}

} // namespace
