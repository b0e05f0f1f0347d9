/*
 * Checks one rural-activity debt by itself, then the registry that keeps the Brazilian and the
 * foreign debts in separate lists. DividaValida gives a debt with nothing pending, and the
 * registry test then clears single descriptions, so each expected entry traces back to one change.
 */
#include <gtest/gtest.h>

#include "tests/support/atividade_rural_memoria.h"

namespace
{

const QString FichaDividasBrasil = "Dívidas Vinculadas à Atividade Rural - Brasil";
const QString FichaDividasExterior = "Dívidas Vinculadas à Atividade Rural - Exterior";
const QString DiscriminacaoVazia =
    "Preencha o campo de descrição com nome do credor, seu CNPJ ou CPF e a natureza da dívida.";

std::unique_ptr<DividaAR> DividaValida(bool exterior)
{
    auto divida = std::make_unique<DividaAR>();
    divida->SetPais(PaisDoLado(exterior));
    divida->SetDiscriminacao("Banco X, CNPJ 00.000.000/0001-91, custeio");
    divida->SetContraidaAnoAnterior(100);
    divida->SetContraidaAnoAtual(200);
    divida->SetPagaAnoAtual(50);
    return divida;
}

TEST(DividaAR, PendenciasNaOrdemComAsLegendasDaFicha)
{
    DividaAR divida;
    // VerificarPendencias gets no side as an argument, so the form name in the expected entries
    // has to come from the debt itself.
    divida.SetPais("Brasil");
    divida.SetContraidaAnoAnterior(-1);
    divida.SetContraidaAnoAtual(-2);
    // Positive, but 0.001 has three decimal places and fails the two-place rule. The description
    // is never set, which gives the first entry.
    divida.SetPagaAnoAtual(0.001);
    ListaPendencias lista;
    divida.VerificarPendencias(lista, 2);
    const ListaPendencias esperadas{
        Pendencia(true, 2, DiscriminacaoVazia, "Descricao da Dívida", FichaDividasBrasil),
        Pendencia(true, 2, "Valor negativo", "Contraídas até 2004 R$:", FichaDividasBrasil),
        Pendencia(true, 2, "Valor negativo", "Contraídas em 2005 R$:", FichaDividasBrasil),
        Pendencia(true, 2, "Parte fracionária com mais de dois dígitos",
                  "Efetivamente Pagas em  2005 R$:", FichaDividasBrasil)};
    EXPECT_EQ(lista, esperadas);
}

TEST(DividaAR, DividaPreenchidaNaoTemPendencia)
{
    ListaPendencias lista;
    DividaValida(true)->VerificarPendencias(lista, 1);
    EXPECT_TRUE(lista.empty());
}

TEST(CadastroDividasAR, PendenciasBrasilDepoisExteriorCadaLadoDesde1)
{
    auto repositorio = std::make_shared<RepositorioDividasARMemoria>();
    CadastroDividasAR cadastro(repositorio);
    const IdDeclaracao id("1");
    // Incluir returns a pointer to the stored debt, so the description is cleared after the
    // insertion.
    cadastro.Incluir(id, DividaValida(false), false)->SetDiscriminacao("");
    cadastro.Incluir(id, DividaValida(true), true);
    // Second in the foreign list, so its entry carries 2, while the faulty Brazilian debt carries
    // 1: counting restarts on each side.
    cadastro.Incluir(id, DividaValida(true), true)->SetDiscriminacao("");

    ListaPendencias lista;
    cadastro.VerificarPendencias(id, lista);
    const ListaPendencias esperadas{
        Pendencia(true, 1, DiscriminacaoVazia, "Descricao da Dívida", FichaDividasBrasil),
        Pendencia(true, 2, DiscriminacaoVazia, "Descricao da Dívida", FichaDividasExterior)};
    EXPECT_EQ(lista, esperadas);

    DividaAR* primeira = cadastro.Recuperar(id, true, OrdemInsercao)->Primeiro();
    cadastro.Atualizar(id, primeira, true);
    EXPECT_TRUE(repositorio->DoLado(true).Alterado());
    // Saves the foreign side alone, hence one save there and none on the Brazilian side.
    cadastro.Salvar(id, true);
    EXPECT_EQ(repositorio->DoLado(true).Salvamentos(), 1);
    EXPECT_EQ(repositorio->DoLado(false).Salvamentos(), 0);
}

} // namespace
