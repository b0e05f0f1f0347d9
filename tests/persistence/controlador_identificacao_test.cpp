/*
 * Checks how table elements are written to and read from XML, and how the identification
 * controller passes calls on. The controller is built over in-memory repositories that count saves
 * and remember the last id, so forwarding can be observed without files.
 */
#include "persistence/controlador_identificacao.h"
#include "persistence/elemento_tabela_xml.h"

#include "tests/support/repositorio_memoria.h"
#include "tests/support/tabelas_fixture.h"

#include <gtest/gtest.h>

namespace
{

TEST(FabricaElementoTabela, WritesOnlyFilledAttributesAndReadsThemBack)
{
    pugi::xml_document doc;
    auto raiz = doc.append_child("Endereco");

    const ElementoTabela uf(QStringLiteral("SP"), QStringLiteral("SÃO PAULO"));
    // The null description leaves its attribute out altogether instead of writing it empty.
    const ElementoTabela semDescricao(QStringLiteral("7107"), QString());
    FabricaElementoTabela::CriarElemento(&uf, "UF", raiz);
    FabricaElementoTabela::CriarElemento(&semDescricao, "Municipio", raiz);
    // A null element is accepted and yields no attributes.
    FabricaElementoTabela::CriarElemento(nullptr, "Pais", raiz);

    EXPECT_STREQ(raiz.child("UF").attribute("Descricao").value(), "SÃO PAULO");
    EXPECT_FALSE(raiz.child("Municipio").attribute("Descricao"));
    EXPECT_FALSE(raiz.child("Pais").first_attribute());

    const auto lido = FabricaElementoTabela::CriarObjeto(raiz.child("UF"));
    EXPECT_EQ(lido->GetCodigo(), QStringLiteral("SP"));
    EXPECT_EQ(lido->GetDescricao(), QStringLiteral("SÃO PAULO"));

    // The missing child gives an empty node handle, and reading it still yields an object, with
    // code and description empty, not a null pointer.
    const auto ausente = FabricaElementoTabela::CriarObjeto(raiz.child("NaoExiste"));
    EXPECT_TRUE(ausente->GetCodigo().isEmpty());
    EXPECT_TRUE(ausente->GetDescricao().isEmpty());
}

using ContribuinteMemoria = RegistroMemoria<IRepositorioContribuinte>;
using ConjugeMemoria = RegistroMemoria<IRepositorioConjuge>;

TEST(ControladorIdentificacao, ForwardsTheTaxpayerAndHandsOutIndependentTableCursors)
{
    // Comes first so that the tables are in place before Instancia() is used below; as the first
    // local it is also destroyed last.
    TabelasInstaladas tabelas;
    auto repositorio = std::make_shared<ContribuinteMemoria>();
    ControladorIdentificacao controlador(
        std::make_unique<CadastroContribuintes>(repositorio),
        std::make_unique<CadastroConjuges>(std::make_shared<ConjugeMemoria>()), CadastroTabelas::Instancia());
    const IdDeclaracao id(QStringLiteral("12345678909"));

    // Compares addresses: the controller hands out the repository's own record and not a copy.
    EXPECT_EQ(controlador.RecuperarContribuinte(id), &repositorio->Registro());
    controlador.SalvarContribuinte(id);
    EXPECT_EQ(repositorio->Salvamentos(), 1);
    EXPECT_EQ(repositorio->GetUltimoId(), QStringLiteral("12345678909"));

    auto ufs = controlador.ObterTabelaUFs();
    auto outras = controlador.ObterTabelaUFs();
    ASSERT_TRUE(ufs->TemProximo());
    // Only the first cursor moves. The second must still start at AC, which it would not do if
    // both shared one position.
    ufs->Proximo();
    EXPECT_EQ(outras->Proximo()->GetCodigo(), QStringLiteral("AC"));
    EXPECT_EQ(controlador.ObterTabelaTipoPagamentos()->Quantidade(), 17);
    EXPECT_EQ(controlador.ObterTabelaPaises()->Quantidade(), 4);
}

} // namespace
