#include "model/resultado_ar.h"

#include <stdexcept>

#include "model/classe_str.h"
#include "model/receitas_despesas_ar.h"
#include "model/validador.h"

namespace
{

constexpr long double PercentualArbitramento = 0.2L;

} // namespace

// The pointer is not owned and starts null, so a record used before the repository has set it
// stops here with logic_error. Only the registry of the side being computed is needed.
CadastroReceitasDespesasAR& ResultadoAR::ReceitasBrasil() const
{
    if (!receitasBrasil_)
        throw std::logic_error("ResultadoAR sem o cadastro de receitas e despesas do Brasil");
    return *receitasBrasil_;
}

CadastroReceitasDespesasExteriorAR& ResultadoAR::ReceitasExterior() const
{
    if (!receitasExterior_)
        throw std::logic_error("ResultadoAR sem o cadastro de receitas e despesas do exterior");
    return *receitasExterior_;
}

double ResultadoAR::ObterTotalReceitaBruta(const IdDeclaracao& id, bool exterior) const
{
    return exterior ? ReceitasExterior().ObterTotalReceitaBruta(id)
                    : ReceitasBrasil().ObterTotalReceitaBruta(id);
}

double ResultadoAR::ObterTotalDespesas(const IdDeclaracao& id, bool exterior) const
{
    return exterior ? ReceitasExterior().ObterTotalDespesaCusteioInvestimento(id)
                    : ReceitasBrasil().ObterTotalDespesaCusteioInvestimento(id);
}

double ResultadoAR::ObterResultadoIDolar(const IdDeclaracao& id, bool exterior) const
{
    // Brazil answers 0 without touching a registry, so this branch cannot raise the
    // missing-registry error.
    return exterior ? ReceitasExterior().ObterTotalResultadoDolar(id) : 0.0;
}

double ResultadoAR::ObterResultadoI(const IdDeclaracao& id, bool exterior) const
{
    if (exterior) {
        // The rate has four decimals, so the product can run past the cents and is cut, not
        // rounded: US$ 100.55 gives 235.276945, which becomes 235.27.
        const long double reais = static_cast<long double>(ObterResultadoIDolar(id, true)) * CotacaoDolarAR;
        return TClasseStr::TruncarValor(static_cast<double>(reais));
    }
    // The Brazilian result is a plain difference with no cut to cents. It goes negative when
    // expenses exceed receipts, and the later lines rely on that sign to recognise a loss.
    const long double receitas = ObterTotalReceitaBruta(id, false);
    const long double despesas = ObterTotalDespesas(id, false);
    return static_cast<double>(receitas - despesas);
}

double ResultadoAR::ObterResultadoAposCompensacao(const IdDeclaracao& id, bool exterior) const
{
    const long double resultadoI = ObterResultadoI(id, exterior);
    return static_cast<double>(resultadoI - prejuizoExercicioAnterior_);
}

double ResultadoAR::ObterValorArbitramento(const IdDeclaracao& id, bool exterior) const
{
    // Abroad the arbitration is the amount typed in the record. For Brazil that field is not read,
    // and the value is 20% of gross receipts cut to cents: 1,234.56 gives 246.912, so 246.91.
    if (exterior)
        return opcaoArbitramento_;
    const long double receitas = ObterTotalReceitaBruta(id, false);
    return TClasseStr::TruncarValor(static_cast<double>(receitas * PercentualArbitramento));
}

// A non-zero arbitration caps the taxable result from above; zero means no cap.
double ResultadoAR::ObterResultadoTributavel(const IdDeclaracao& id, bool exterior) const
{
    // With Brazilian receipts of 100,000, expenses of 50,000 and an earlier loss of 10,000, the
    // result after compensation is 40,000 and the arbitration 20,000, so 20,000 is taxable. A loss
    // stays below a positive cap and passes through unchanged.
    const double aposCompensacao = ObterResultadoAposCompensacao(id, exterior);
    const double arbitramento = ObterValorArbitramento(id, exterior);
    return arbitramento != 0 && aposCompensacao >= arbitramento ? arbitramento : aposCompensacao;
}

double ResultadoAR::ObterPrejuizoACompensar(const IdDeclaracao& id, bool exterior) const
{
    const double tributavel = ObterResultadoTributavel(id, exterior);
    // The loss is returned as a positive amount: a taxable result of -3,000 gives 3,000.
    return tributavel < 0 && id.GetCompleta() ? -tributavel : 0.0;
}

double ResultadoAR::ObterResultadoNaoTributavel(const IdDeclaracao& id, bool exterior) const
{
    const long double tributavel = ObterResultadoTributavel(id, exterior);
    long double resultado = static_cast<long double>(ObterResultadoI(id, exterior)) +
                            receitaVendaEntregaFutura_ - valorAdiantamento_;
    if (tributavel >= 0)
        resultado -= tributavel;
    return resultado >= 0 ? static_cast<double>(resultado) : 0.0;
}

void ResultadoAR::ValidarValor(double valor)
{
    // The cut comes before the check, so fractions of a cent left by double arithmetic do not
    // matter: 10.999 is checked as 10.99. The money check's own exception is turned into EErroVesk
    // for the callers.
    RelancarComo<EErroVesk, EValorMonetarioInvalido>(
        [valor] { Validador::ValidarValorNaoNegativo(TClasseStr::TruncarValor(valor)); });
}

void ResultadoAR::VerificarPendencias(ListaPendencias& lista, bool exterior) const
{
    const QString ficha = exterior ? QStringLiteral("Apuração do Resultado - Exterior")
                                   : QStringLiteral("Apuração do Resultado - Brasil");
    VerificarPendencia(lista, 0, QStringLiteral("Prejuízo de exercício anterior"), ficha,
                       [this] { ValidarValor(prejuizoExercicioAnterior_); });
    VerificarPendencia(lista, 0,
                       QStringLiteral("Receita recebida em 2005 por conta de venda para entrega futura"),
                       ficha, [this] { ValidarValor(receitaVendaEntregaFutura_); });
    VerificarPendencia(
        lista, 0, QStringLiteral("Valor do adiantamento até 2004 referente a produtos entregues em 2005"),
        ficha, [this] { ValidarValor(valorAdiantamento_); });
}

// The return type is deduced, so this definition must stay above its uses. The work has to return
// a value, because the result is held while the side is restored.
template <class Trabalho> auto CadastroResultadoAR::MantendoLado(const IdDeclaracao& id, Trabalho&& trabalho)
{
    // Read before the work runs, since each Recuperar inside it may change the answer. Any code
    // other than the abroad one counts as Brazil.
    const bool exteriorAntes = repositorio_->ObterCacheCarregado() == CacheResultadoARExterior;
    auto resultado = trabalho();
    // Called for its effect on the loaded side; the returned record is not needed.
    repositorio_->Recuperar(id, exteriorAntes);
    return resultado;
}

// Like the other direct forwards below, this leaves the repository on the side asked for.
double CadastroResultadoAR::ObterTotalReceitaBruta(const IdDeclaracao& id, bool exterior)
{
    return Recuperar(id, exterior)->ObterTotalReceitaBruta(id, exterior);
}

double CadastroResultadoAR::ObterTotalDespesas(const IdDeclaracao& id, bool exterior)
{
    return Recuperar(id, exterior)->ObterTotalDespesas(id, exterior);
}

double CadastroResultadoAR::ObterResultadoI(const IdDeclaracao& id, bool exterior)
{
    return Recuperar(id, exterior)->ObterResultadoI(id, exterior);
}

double CadastroResultadoAR::ObterResultadoAposCompensacao(const IdDeclaracao& id, bool exterior)
{
    return Recuperar(id, exterior)->ObterResultadoAposCompensacao(id, exterior);
}

double CadastroResultadoAR::ObterValorArbitramento(const IdDeclaracao& id, bool exterior)
{
    return Recuperar(id, exterior)->ObterValorArbitramento(id, exterior);
}

double CadastroResultadoAR::ObterPrejuizoACompensar(const IdDeclaracao& id, bool exterior)
{
    return Recuperar(id, exterior)->ObterPrejuizoACompensar(id, exterior);
}

double CadastroResultadoAR::ObterResultadoTributavel(const IdDeclaracao& id, bool exterior)
{
    return MantendoLado(id, [&] { return Recuperar(id, exterior)->ObterResultadoTributavel(id, exterior); });
}

double CadastroResultadoAR::ObterResultadoNaoTributavel(const IdDeclaracao& id, bool exterior)
{
    return MantendoLado(id,
                        [&] { return Recuperar(id, exterior)->ObterResultadoNaoTributavel(id, exterior); });
}

void CadastroResultadoAR::VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    MantendoLado(id, [&] {
        for (const bool exterior : {false, true}) {
            const ResultadoAR& resultado = *Recuperar(id, exterior);
            // The size before the check shows whether this side's record added a pendency; entries
            // already in the list, including those from Brazil, do not count.
            const std::size_t antes = lista.size();
            resultado.VerificarPendencias(lista, exterior);
            // A wrong amount is told once, at its field, not again in the lines computed from it.
            if (lista.size() == antes)
                VerificarTamanhoResultados(resultado, id, exterior, lista);
        }
        // The value is unused; MantendoLado needs one to hold.
        return true;
    });
}

// The result lines the declaration file carries are sums of what was typed: twelve months of
// receipts, the countries' results, and what is computed from them may outgrow their fields.
void CadastroResultadoAR::VerificarTamanhoResultados(const ResultadoAR& resultado, const IdDeclaracao& id,
                                                     bool exterior, ListaPendencias& lista)
{
    if (exterior) {
        VerificarTamanhoNoArquivo(lista, 1, QStringLiteral("Resultado I - US$"),
                                  QStringLiteral("Receitas e Despesas - Exterior"),
                                  QStringLiteral("O total do resultado I em US$ dos países"),
                                  resultado.ObterResultadoIDolar(id, exterior));
    } else {
        const QString receitas = QStringLiteral("Receitas e Despesas - Brasil");
        VerificarTamanhoNoArquivo(lista, 1, QStringLiteral("Receitas"), receitas,
                                  QStringLiteral("O total da receita bruta dos meses"),
                                  resultado.ObterTotalReceitaBruta(id, exterior));
        VerificarTamanhoNoArquivo(lista, 1, QStringLiteral("Despesas"), receitas,
                                  QStringLiteral("O total das despesas de custeio/investimento dos meses"),
                                  resultado.ObterTotalDespesas(id, exterior));
    }
    const QString ficha = exterior ? QStringLiteral("Apuração do Resultado - Exterior")
                                   : QStringLiteral("Apuração do Resultado - Brasil");
    const QString campo = QStringLiteral("Prejuízo de exercício anterior");
    // The six lines share one signature, so a table of member pointers runs them all through the
    // same check. They are reported under the same field and sheet, and only the description tells
    // them apart.
    const struct {
        const char16_t* descricao;
        double (ResultadoAR::*calculo)(const IdDeclaracao&, bool) const;
    } linhas[] = {
        {u"O resultado I", &ResultadoAR::ObterResultadoI},
        {u"O resultado após a compensação do prejuízo", &ResultadoAR::ObterResultadoAposCompensacao},
        {u"O valor do arbitramento", &ResultadoAR::ObterValorArbitramento},
        {u"O resultado tributável", &ResultadoAR::ObterResultadoTributavel},
        {u"O prejuízo a compensar", &ResultadoAR::ObterPrejuizoACompensar},
        {u"O resultado não-tributável", &ResultadoAR::ObterResultadoNaoTributavel},
    };
    for (const auto& linha : linhas)
        VerificarTamanhoNoArquivo(lista, 0, campo, ficha, QString::fromUtf16(linha.descricao),
                                  (resultado.*linha.calculo)(id, exterior));
}
