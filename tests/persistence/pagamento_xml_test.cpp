#include "persistence/pagamento_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

namespace
{

const QString DeclarantePagamento = QStringLiteral("11111111111");

std::unique_ptr<Pagamento> NovoPagamento(const QString& codigo, const QString& nome, double pago = 0,
                                         double dedutivel = 0, const QString& ni = QString(), int chave = 0)
{
    auto pagamento = std::make_unique<Pagamento>(DeclarantePagamento);
    pagamento->SetCodigo(codigo);
    pagamento->SetNome(nome);
    pagamento->SetValorPago(pago);
    pagamento->SetValorDedutivel(dedutivel);
    pagamento->SetNIBeneficiario(ni);
    pagamento->SetChaveDependente(chave);
    return pagamento;
}

QStringList Codigos(const IIteratorPagamento& itens)
{
    QStringList codigos;
    for (int i = 0; i < itens.Quantidade(); ++i)
        codigos.append(itens.Obter(i)->GetCodigo());
    return codigos;
}

class PagamentoXMLTest : public ::testing::Test
{
  protected:
    PagamentoXMLTest() { id.SetCPF(DeclarantePagamento); }

    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioPagamentoXML> repositorio = std::make_shared<RepositorioPagamentoXML>(central);
    IdDeclaracao id{DeclarantePagamento};
};

TEST(FabricaPagamentoTest, EveryFieldRoundTripsAndTheDeclarantComesFromTheDeclaration)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Pagamento");
    FabricaPagamento::CriarElemento(*NovoPagamento("10", "Hospital", 1500.25, 300.5, "12345678000195", 2),
                                    elemento);
    EXPECT_EQ(
        VeskXMLMemoria::NomesAtributos(elemento),
        QStringList({"Nome", "ChaveDependente", "Codigo", "NIBeneficiario", "ValorPago", "ValorDedutivel"}));
    EXPECT_STREQ(elemento.attribute("ValorPago").value(), "1500,25");

    IdDeclaracao outra(QStringLiteral("x"));
    outra.SetCPF(QStringLiteral("33333333333"));
    const auto lido = FabricaPagamento::CriarObjeto(elemento, outra);
    EXPECT_EQ(lido->GetCPFDeclarante(), QStringLiteral("33333333333"));
    EXPECT_EQ(lido->GetNome(), QStringLiteral("Hospital"));
    EXPECT_EQ(lido->GetChaveDependente(), 2);
    EXPECT_EQ(lido->GetCodigo(), QStringLiteral("10"));
    EXPECT_EQ(lido->GetNIBeneficiario(), QStringLiteral("12345678000195"));
    EXPECT_EQ(lido->GetValorPago(), 1500.25);
    EXPECT_EQ(lido->GetValorDedutivel(), 300.5);
}

TEST(FabricaPagamentoTest, APunctuatedNIOrUnreadableAmountReadsSafely)
{
    DocumentoXML documento;
    NoXML elemento = documento.append_child("Pagamento");
    elemento.append_attribute("ChaveDependente") = "0";
    elemento.append_attribute("NIBeneficiario") = "123.456.789-09";
    elemento.append_attribute("ValorPago") = "abc";
    const auto lido = FabricaPagamento::CriarObjeto(elemento, IdDeclaracao());
    EXPECT_EQ(lido->GetNIBeneficiario(), QStringLiteral("12345678909"));
    EXPECT_EQ(lido->GetValorPago(), 0);
}

TEST(FabricaPagamentoTest, BlankMeansNothingTyped)
{
    const struct {
        std::unique_ptr<Pagamento> pagamento;
        bool emBranco;
    } casos[] = {
        {NovoPagamento("", ""), true},
        {NovoPagamento("", "", 0, 0, "", 3), true}, // a person key alone is not typed data
        {NovoPagamento("", "", 0.01), false},
        {NovoPagamento("", "", 0, 5), false},
        {NovoPagamento("01", ""), false},
        {NovoPagamento("", "Ana"), false},
        {NovoPagamento("", "", 0, 0, "12345678909"), false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(FabricaPagamento::EstaEmBranco(*caso.pagamento), caso.emBranco)
            << caso.pagamento->GetCodigo().toStdString() << caso.pagamento->GetNome().toStdString();
}

TEST_F(PagamentoXMLTest, SavedAfterTheRecipientsLeavingBlanksOut)
{
    central->GravarArquivoDeclaracao(
        DeclarantePagamento, VeskXMLMemoria::ArquivoDeclaracao("<Dependentes/><Alimentandos/><Bens/>"));
    repositorio->Recuperar(id, OrdemInsercao);
    repositorio->Incluir(id, NovoPagamento("", ""));
    repositorio->Incluir(id, NovoPagamento("", "", 10));
    repositorio->Salvar(id);

    NoXML raiz = central->DocumentoGravado(DeclarantePagamento)->document_element();
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz),
              QStringList({"Dependentes", "Alimentandos", "Pagamentos", "Bens"}));
    EXPECT_FALSE(raiz.child("Pagamentos").first_attribute());
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz.child("Pagamentos")), QStringList({"Pagamento"}));
    EXPECT_STREQ(raiz.child("Pagamentos").child("Pagamento").attribute("ValorPago").value(), "10");
}

TEST_F(PagamentoXMLTest, ReadBackPaymentsKnowTheirDeclarant)
{
    central->GravarArquivoDeclaracao(
        DeclarantePagamento,
        VeskXMLMemoria::ArquivoDeclaracao("<Pagamentos><Pagamento Codigo=\"01\" ChaveDependente=\"0\" "
                                          "NIBeneficiario=\"111.111.111-11\"/></Pagamentos>"));
    auto itens = repositorio->Recuperar(id, OrdemInsercao);
    ASSERT_EQ(itens->Quantidade(), 1);
    EXPECT_EQ(itens->Primeiro()->GetCPFDeclarante(), DeclarantePagamento);
    EXPECT_EQ(itens->Primeiro()->GetNIBeneficiario(), DeclarantePagamento);
}

TEST_F(PagamentoXMLTest, SortingByCodeComparesNumbers)
{
    central->GravarArquivoDeclaracao(
        DeclarantePagamento,
        VeskXMLMemoria::ArquivoDeclaracao("<Pagamentos><Pagamento Codigo=\"10\" ChaveDependente=\"0\"/>"
                                          "<Pagamento Codigo=\"02\" ChaveDependente=\"0\"/>"
                                          "<Pagamento Codigo=\"\" ChaveDependente=\"0\"/></Pagamentos>"));
    EXPECT_EQ(Codigos(*repositorio->Recuperar(id, OrdemCodigo)), QStringList({"", "02", "10"}));
    repositorio->MudarOrdenacao(id, OrdemInsercao);
    EXPECT_EQ(Codigos(*repositorio->Recuperar(id, OrdemAtual)), QStringList({"10", "02", ""}));
}

TEST_F(PagamentoXMLTest, AMissingPersonKeyFailsTheLoad)
{
    central->GravarArquivoDeclaracao(
        DeclarantePagamento,
        VeskXMLMemoria::ArquivoDeclaracao("<Pagamentos><Pagamento Codigo=\"01\"/></Pagamentos>"));
    try {
        repositorio->Recuperar(id, OrdemInsercao);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Repositório XML - Erro carregando cache local de Pagamentos"));
    }
}

TEST_F(PagamentoXMLTest, ReleasingWithPendingChangesOfAClosedDeclarationWritesNothing)
{
    repositorio->Recuperar(id, OrdemInsercao);
    repositorio->Incluir(id, NovoPagamento("01", "Escola"));
    central->AbrirDeclaracao(IdDeclaracao(QStringLiteral("22222222222")));
    const int gravacoes = central->GetGravacoes(VeskXMLMemoria::DEC);
    EXPECT_NO_THROW(repositorio.reset());
    EXPECT_EQ(central->GetGravacoes(VeskXMLMemoria::DEC), gravacoes);
}

TEST_F(PagamentoXMLTest, AFailedWriteKeepsTheChangedFlag)
{
    repositorio->Recuperar(id, OrdemInsercao);
    repositorio->Incluir(id, NovoPagamento("01", "Escola"));
    central->SetFalharAoGravar(true);
    EXPECT_THROW(repositorio->Salvar(id), ERepositorioXMLError);
    EXPECT_TRUE(repositorio->GetAlterado());
}

TEST_F(PagamentoXMLTest, TheControllerForwardsToItsRegistry)
{
    ControladorPagamentos controlador(std::make_unique<CadastroPagamentos>(repositorio));
    controlador.Recuperar(id, OrdemInsercao);
    Pagamento* pagamento = controlador.Incluir(id, NovoPagamento("10", "Hospital", 100.5));
    controlador.Incluir(id, NovoPagamento("01", "Escola", 20));
    EXPECT_DOUBLE_EQ(controlador.ObterTotalValorPago(id), 120.5);
    controlador.MudarOrdenacao(id, OrdemCodigo);
    EXPECT_EQ(controlador.Recuperar(id, OrdemAtual)->Primeiro()->GetCodigo(), QStringLiteral("01"));
    controlador.Excluir(id, pagamento);
    EXPECT_TRUE(controlador.Atualizar(id));
    controlador.Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(
                  central->DocumentoGravado(DeclarantePagamento)->document_element().child("Pagamentos")),
              QStringList({"Pagamento"}));
}

} // namespace
