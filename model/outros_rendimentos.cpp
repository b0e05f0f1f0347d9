/*
 * Reports as errors the negative amounts found among the totals listed in one static table. The
 * registry fetches the declaration's record and hands it the caller's list; the record walks the
 * table, truncates each value and validates it on its own, so several bad amounts give several
 * entries.
 */
#include "model/outros_rendimentos.h"

#include <array>

#include "model/classe_str.h"
#include "model/validador.h"

namespace
{

const QString kFichaTitular = QStringLiteral("Demais Rendimentos e Imposto Pago do Titular");
const QString kFichaDependentes = QStringLiteral("Demais Rendimentos e Imposto Pago dos Dependentes");

struct ValorVerificado {
    double (RendImpostoPago::*valor)() const;
    const char16_t* campo;
    const QString* ficha;
};

// Each pendency names the line the user has to correct, on the ficha that holds it.
const std::array<ValorVerificado, 6> kValoresVerificados = {{
    {&RendImpostoPago::GetRendTribPFImpPago,
     u"Total dos Rendimentos Tributáveis Recebidos de Pessoa Física/Exterior", &kFichaTitular},
    {&RendImpostoPago::GetImpComplementarPFImpPago, u"Carnê-leão e imposto complementar", &kFichaTitular},
    {&RendImpostoPago::GetRendTribIsenNTribPFImpPago, u"Rendimentos isentos e não-tributáveis",
     &kFichaTitular},
    {&RendImpostoPago::GetRendTribExclPFImpPago,
     u"Rendimentos sujeitos à tributação exclusiva/definitiva exceto 13º salário", &kFichaTitular},
    {&RendImpostoPago::GetRendTribExcl13Dependentes, u"13o. salário recebido por dependentes",
     &kFichaDependentes},
    {&RendImpostoPago::GetRendTribExcl13Titular, u"13o. salário recebido pelo titular", &kFichaTitular},
}};

} // namespace

void RendImpostoPago::ObterPendencias(ListaPendencias& lista) const
{
    for (const ValorVerificado& verificado : kValoresVerificados) {
        const double valor = TClasseStr::TruncarValor((this->*verificado.valor)());
        // The validator's exception is turned into EErroVesk first, because VerificarPendencia
        // files other Evesk exceptions as mere warnings. Item is 0 since these totals are not rows
        // of a list.
        VerificarPendencia(lista, 0, QString::fromUtf16(verificado.campo), *verificado.ficha, [&] {
            RelancarComo<EErroVesk, EValorMonetarioInvalido>(
                [&] { Validador::ValidarValorNaoNegativo(valor); });
        });
    }
}

void CadastroRendImpostoPago::ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    // Recuperar has to yield a record here: its pointer is used without a test.
    Recuperar(id)->ObterPendencias(lista);
}
