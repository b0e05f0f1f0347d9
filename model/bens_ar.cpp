/*
 * Checks a rural-activity asset: its codes against reference tables, then its description and
 * amount. VerificarPendencias runs the checks in turn and adds failures to the list instead of
 * stopping at the first.
 */
#include "model/bens_ar.h"

#include "model/classe_str.h"
#include "model/tabelas.h"
#include "model/validador.h"

void BemAR::ValidarCodigo(const QString& codigo)
{
    VerificarCodigoNaTabela(codigo, &CadastroTabelas::ObterTipoBensAR,
                            QStringLiteral("Código de bem inválido"));
}

void BemAR::ValidarDiscriminacao(const QString& texto)
{
    if (texto.isEmpty())
        throw EErroVesk(QStringLiteral("Preencha o campo de discriminação com descrição, data e valor de "
                                       "aquisição e de venda, quando for o caso."));
}

void BemAR::ValidarPaisBem(const QString& codigo)
{
    VerificarCodigoNaTabela(codigo, &CadastroTabelas::ObterPaises, QStringLiteral("Código de país inválido"));
}

void BemAR::VerificarPendencias(ListaPendencias& lista, int item) const
{
    // The side is told by comparing text, so pais_ must hold PaisBrasil or PaisExterior before
    // this runs; it picks the ficha name and whether a country is checked.
    const QString ficha = pais_ == PaisBrasil ? QStringLiteral("Bens da Atividade Rural - Brasil")
                                              : QStringLiteral("Bens da Atividade Rural - Exterior");
    VerificarPendencia(lista, item, QStringLiteral("Tipo do Bem"), ficha, [this] { ValidarCodigo(codigo_); });
    if (pais_ == PaisExterior)
        VerificarPendencia(lista, item, QStringLiteral("Pais do Bem"), ficha, [this] {
            // The field is a number but the table is searched by text. A country left at 0 has no
            // message of its own and goes through the lookup like other numbers.
            ValidarPaisBem(TClasseStr::CompletarZeros(QString::number(paisBem_), QChar(), 3));
        });
    VerificarPendencia(lista, item, QStringLiteral("Descricao do Bem"), ficha,
                       [this] { ValidarDiscriminacao(discriminacao_); });
    try {
        Validador::ValidarValorNaoNegativo(valorAnoAtual_);
    } catch (const EValorMonetarioInvalido& e) {
        // Keeps the validator's own message; an exception of an unrelated type would leave the
        // method, with the pendencies already added still in the list.
        lista.push_back(Pendencia::Create(true, item, e.Mensagem(), QStringLiteral("Valor do Bem"), ficha));
    }
}

void ColecaoBensAR::CodigoNaoEncontrado(const QString& codigo) const
{
    throw EErroVesk(QStringLiteral("Não foi informado bem com código ") + codigo);
}
