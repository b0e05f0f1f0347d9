/*
 * Checks how an inventariante record travels between a declaration's XML and the object that
 * callers edit. Each test reaches one shared store by two routes: through the repository, whose
 * Recuperar hands out a record to change and whose Salvar writes it back by id, and directly, to
 * plant documents, force failures or inspect what was written. Salvar takes no record, so it
 * depends on an earlier Recuperar of the same id.
 */
#include "persistence/inventariante_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

namespace
{

const QString DeclaranteInventariante = QStringLiteral("11111111111");

class InventarianteXMLTest : public ::testing::Test
{
  protected:
    // Must stay declared before repositorio: members initialise in declaration order, and the
    // repository's initialiser passes this pointer on.
    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioInventarianteXML> repositorio =
        std::make_shared<RepositorioInventarianteXML>(central);
    IdDeclaracao id{DeclaranteInventariante};
};

// Not added by the read; saved with a change, it goes after the debts.
TEST_F(InventarianteXMLTest, AMissingElementReadsEmptyAndIsSavedAfterTheDebts)
{
    // Neighbours on both sides let the final order show the insertion point: after Dividas, before
    // RendaVariaveis.
    central->GravarArquivoDeclaracao(DeclaranteInventariante,
                                     VeskXMLMemoria::ArquivoDeclaracao("<Dividas/><RendaVariaveis/>"));
    Inventariante* inventariante = repositorio->Recuperar(id);

    EXPECT_TRUE(inventariante->GetCPFInventariante().isEmpty());
    EXPECT_TRUE(inventariante->GetNomeInventariante().isEmpty());
    EXPECT_TRUE(inventariante->GetEndInventariante().isEmpty());
    ListaPendencias pendencias;
    inventariante->ObterPendencias(pendencias);
    EXPECT_TRUE(pendencias.empty());
    // Compared before any setter runs, so an element added by the read alone would show here.
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"Dividas", "RendaVariaveis"}));
    inventariante->SetNomeInventariante(QStringLiteral("Inês"));
    repositorio->Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"Dividas", "Inventariante", "RendaVariaveis"}));
}

TEST_F(InventarianteXMLTest, EveryAttributeIsWrittenEvenWhenEmptyAndReadsBack)
{
    Inventariante* inventariante = repositorio->Recuperar(id);
    inventariante->SetCPFInventariante("123.456.789-09");
    inventariante->SetNomeInventariante(QStringLiteral("Inês"));
    repositorio->Salvar(id);

    NoXML elemento =
        central->DocumentoGravado(DeclaranteInventariante)->document_element().child("Inventariante");
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento),
              QStringList({"CPFInventariante", "NomeInventariante", "EndInventariante"}));
    // pugixml also gives "" for an absent attribute, so it is the name list above that proves this
    // one was written.
    EXPECT_STREQ(elemento.attribute("EndInventariante").value(), "");
    EXPECT_FALSE(elemento.first_child());

    elemento.attribute("CPFInventariante").set_value("987.654.321-00");
    // Built straight from the edited element, so no record held by the repository can answer
    // instead. The punctuation goes on reading: 987.654.321-00 becomes 98765432100.
    const auto lido = FabricaInventariante::CriarObjeto(elemento);
    EXPECT_EQ(lido->GetCPFInventariante(), QStringLiteral("98765432100"));
    EXPECT_EQ(lido->GetNomeInventariante(), QStringLiteral("Inês"));
    EXPECT_TRUE(lido->GetEndInventariante().isEmpty());
}

TEST_F(InventarianteXMLTest, SavingAnotherDeclarationRaises)
{
    repositorio->Recuperar(id);
    try {
        repositorio->Salvar(IdDeclaracao(QStringLiteral("22222222222")));
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Repositório XML - Salvar Inventariante antes de Recuperar Inventariante"));
    }
}

TEST_F(InventarianteXMLTest, FailuresCarryTheSectionMessages)
{
    repositorio->Recuperar(id);
    central->SetFalharAoGravar(true);
    try {
        repositorio->Salvar(id);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_TRUE(erro.Mensagem().startsWith(QStringLiteral("Repositório XML - ")));
    }
    central->SetFalharAoAbrir(true);
    // Uses an id not yet recovered, so that the store has to be opened. CarregarDeclaracao reports
    // the same failure as false instead of throwing.
    EXPECT_THROW(repositorio->Recuperar(IdDeclaracao(QStringLiteral("22222222222"))), ERepositorioXMLError);
    EXPECT_FALSE(repositorio->CarregarDeclaracao(id));
}

TEST_F(InventarianteXMLTest, AnotherDeclarationReplacesTheCachedRecord)
{
    repositorio->Recuperar(id)->SetNomeInventariante("Primeiro");
    // Recovering the other declaration replaces the record, so the name read back at the end has
    // to come from this save.
    repositorio->Salvar(id);
    const IdDeclaracao outra(QStringLiteral("22222222222"));
    EXPECT_TRUE(repositorio->Recuperar(outra)->GetNomeInventariante().isEmpty());
    EXPECT_EQ(repositorio->Recuperar(id)->GetNomeInventariante(), QStringLiteral("Primeiro"));
}

TEST_F(InventarianteXMLTest, TheControllerForwardsToTheBorrowedRegistry)
{
    CadastroInventariantes cadastro(repositorio);
    ControladorInventariante controlador(cadastro);
    controlador.Recuperar(id)->SetEndInventariante("Rua A");
    controlador.Salvar(id);
    EXPECT_STREQ(central->DocumentoGravado(DeclaranteInventariante)
                     ->document_element()
                     .child("Inventariante")
                     .attribute("EndInventariante")
                     .value(),
                 "Rua A");
}

} // namespace
