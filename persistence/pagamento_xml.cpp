/*
 * Maps a payment to and from its XML element through one field table shared by writing and
 * reading. The CPF comes from the open declaration instead.
 */
#include "persistence/pagamento_xml.h"

#include "persistence/campo_xml.h"

#include <stdexcept>

namespace
{

const TabelaCampos<Pagamento>& CamposPagamento()
{
    using R = Pagamento;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Nome),       VESK_CAMPO(Inteiro, ChaveDependente),
        VESK_CAMPO(Texto, Codigo),     VESK_CAMPO(Texto, NIBeneficiario),
        VESK_CAMPO(Numero, ValorPago), VESK_CAMPO(Numero, ValorDedutivel),
    };
    return campos;
}

} // namespace

void FabricaPagamento::CriarElemento(const Pagamento& pagamento, NoXML elemento)
{
    EscreverCampos(CamposPagamento(), pagamento, elemento);
}

std::unique_ptr<Pagamento> FabricaPagamento::CriarObjeto(NoXML elemento, const IdDeclaracao& aberta)
{
    auto pagamento = std::make_unique<Pagamento>(aberta.GetCPF());
    if (!elemento)
        return pagamento;
    // Tests presence, not value: a key of 0 passes. Raising before the fields are read means no
    // partly filled payment gets out.
    if (!AtributoXML::Inteiro(elemento, "ChaveDependente"))
        throw std::runtime_error("pagamento sem chave de beneficiário");
    LerCampos(CamposPagamento(), *pagamento, elemento);
    return pagamento;
}

bool FabricaPagamento::EstaEmBranco(const Pagamento& pagamento)
{
    // ChaveDependente is left out of the test, so a payment with only a person chosen, say key 3,
    // still counts as blank.
    return pagamento.GetCodigo().isEmpty() && pagamento.GetNIBeneficiario().isEmpty() &&
           pagamento.GetNome().isEmpty() && pagamento.GetValorDedutivel() == 0 &&
           pagamento.GetValorPago() == 0;
}
