#include "persistence/pagamento_xml.h"

#include <stdexcept>

void FabricaPagamento::CriarElemento(const Pagamento& pagamento, NoXML elemento)
{
    AtributoXML::EscreverTexto(elemento, "Nome", pagamento.GetNome());
    AtributoXML::EscreverInteiro(elemento, "ChaveDependente", pagamento.GetChaveDependente());
    AtributoXML::EscreverTexto(elemento, "Codigo", pagamento.GetCodigo());
    AtributoXML::EscreverTexto(elemento, "NIBeneficiario", pagamento.GetNIBeneficiario());
    AtributoXML::EscreverDinheiro(elemento, "ValorPago", pagamento.GetValorPago());
    AtributoXML::EscreverDinheiro(elemento, "ValorDedutivel", pagamento.GetValorDedutivel());
}

std::unique_ptr<Pagamento> FabricaPagamento::CriarObjeto(NoXML elemento, const IdDeclaracao& aberta)
{
    auto pagamento = std::make_unique<Pagamento>(aberta.GetCPF());
    if (!elemento)
        return pagamento;
    const auto chave = AtributoXML::Inteiro(elemento, "ChaveDependente");
    if (!chave)
        throw std::runtime_error("pagamento sem chave de beneficiário");
    pagamento->SetNome(AtributoXML::Texto(elemento, "Nome"));
    pagamento->SetChaveDependente(*chave);
    pagamento->SetCodigo(AtributoXML::Texto(elemento, "Codigo"));
    pagamento->SetNIBeneficiario(AtributoXML::Texto(elemento, "NIBeneficiario"));
    AtributoXML::LerDinheiro(elemento, "ValorPago", *pagamento, &Pagamento::SetValorPago);
    AtributoXML::LerDinheiro(elemento, "ValorDedutivel", *pagamento, &Pagamento::SetValorDedutivel);
    return pagamento;
}

bool FabricaPagamento::EstaEmBranco(const Pagamento& pagamento)
{
    return pagamento.GetCodigo().isEmpty() && pagamento.GetNIBeneficiario().isEmpty() &&
           pagamento.GetNome().isEmpty() && pagamento.GetValorDedutivel() == 0 &&
           pagamento.GetValorPago() == 0;
}
