/*
 * Collects the pendencies of a rural-activity debt: a missing description and amounts the
 * validator rejects, all filed under the form for Brazil or for abroad.
 */
#include "model/dividas_ar.h"

#include "model/validador.h"

void DividaAR::ValidarDiscriminacao(const QString& texto)
{
    // Only a text of length zero is refused; blanks count as content.
    if (texto.isEmpty())
        throw EErroVesk(QStringLiteral(
            "Preencha o campo de descrição com nome do credor, seu CNPJ ou CPF e a natureza da dívida."));
}

void DividaAR::VerificarPendencias(ListaPendencias& lista, int item) const
{
    // Every country value other than PaisBrasil selects the form for abroad.
    const QString ficha = pais_ == PaisBrasil
                              ? QStringLiteral("Dívidas Vinculadas à Atividade Rural - Brasil")
                              : QStringLiteral("Dívidas Vinculadas à Atividade Rural - Exterior");
    VerificarPendencia(lista, item, QStringLiteral("Descricao da Dívida"), ficha,
                       [this] { ValidarDiscriminacao(discriminacao_); });
    const auto verificarValor = [&](double valor, const QString& campo) {
        try {
            // Caught inside the lambda, so a rejected amount does not keep the remaining ones from
            // being checked.
            Validador::ValidarValorNaoNegativo(valor);
        } catch (const EValorMonetarioInvalido& e) {
            lista.push_back(Pendencia::Create(true, item, e.Mensagem(), campo, ficha));
        }
    };
    verificarValor(contraidaAnoAnterior_, QStringLiteral("Contraídas até 2004 R$:"));
    verificarValor(contraidaAnoAtual_, QStringLiteral("Contraídas em 2005 R$:"));
    verificarValor(pagaAnoAtual_, QStringLiteral("Efetivamente Pagas em  2005 R$:"));
}
