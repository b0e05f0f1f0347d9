/*
 * Formats and checks the CPF, and derives totals from the stored amounts.
 */
#include "model/conjuge.h"

#include "model/formatador.h"
#include "model/validador.h"

QString Conjuge::GetCPFFormatado() const
{
    return Formatador::FormatarCPF(cpf_);
}

void Conjuge::ValidarCPF(const QString& cpf)
{
    // A blank CPF is accepted.
    if (cpf.trimmed().isEmpty())
        return;
    try {
        Validador::ValidarCPF(cpf);
    } catch (const ECpfInvalido& e) {
        throw EErroVesk(e.Mensagem());
    }
}

double Conjuge::CalcularTotal() const
{
    const double total =
        baseCalculo_ - (carneLeao_ + impostoRetidoFonte_) + rendIsentos_ + rendTribExclusiva_;
    // With base 100, tax 130 and other income 10, the sum is -20 and 0 is returned.
    return total < 0 ? 0 : total;
}

double Conjuge::CalcularImpostoPago() const
{
    return impostoRetidoFonte_ + carneLeao_;
}
