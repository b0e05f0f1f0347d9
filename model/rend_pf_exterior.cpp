/*
 * Keeps the monthly amounts received from individuals and from abroad, sums them over the year and
 * checks them. A table of getters lets one loop visit the amounts of a month, both to see whether
 * something was entered and to validate. The registry picks the holder's or the dependants'
 * repository by a flag, fetches the collection and finds months by number, while pendencies walk
 * the stored list directly.
 */
#include "model/rend_pf_exterior.h"

#include <array>

#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/validador.h"

namespace
{

const QString kFichaPFExterior =
    QStringLiteral("Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior");
const QString kCampoDependentesPFExterior = QStringLiteral("Dependentes");
constexpr int kDeducaoMensalPorDependente = 117;

using CampoPFExterior = double (RendimentoPFExterior::*)() const;

// Pairs a getter with the field name used in its pendency.
struct ValorDoMes {
    CampoPFExterior valor;
    const char16_t* campo;
};

// The order here is the order of the value checks. An amount left out of this table is neither
// checked for a negative value nor seen by TemValorInformado; the month number is absent because
// it is not an amount.
const std::array<ValorDoMes, 7> kValoresDoMes = {{
    {&RendimentoPFExterior::GetRendPF, u"RendPF"},
    {&RendimentoPFExterior::GetRendExterior, u"RendExterior"},
    {&RendimentoPFExterior::GetPrevidenciaOficial, u"PrevOficial"},
    {&RendimentoPFExterior::GetDeducaoDependentes, u"Dependentes"},
    {&RendimentoPFExterior::GetPensaoAlimenticia, u"Pensao"},
    {&RendimentoPFExterior::GetLivroCaixa, u"LivroCaixa"},
    {&RendimentoPFExterior::GetCarneLeao, u"CarneLeao"},
}};

// The amount as a whole number of reais, written with 11 significant digits as the deduction
// has always been read: a fraction, an exponent or a number beyond the integer range is not a
// whole amount.
bool ObterInteiro(double valor, int& inteiro)
{
    // 234 becomes "234" and is accepted, 117.5 keeps its fraction and fails, and 1e11 is written
    // with an exponent and fails. Rounding to 11 digits also absorbs tiny noise: 117.000000001 is
    // written "117".
    const QString texto = QString::number(valor, 'g', 11);
    bool ok = false;
    inteiro = texto.toInt(&ok);
    return ok;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// RendimentoPFExterior

bool RendimentoPFExterior::TemValorInformado() const
{
    for (const ValorDoMes& v : kValoresDoMes) {
        // Compared with zero rather than tested for being positive, so a negative amount also
        // counts as entered.
        if ((this->*v.valor)() != 0)
            return true;
    }
    return false;
}

void RendimentoPFExterior::ValidarDeducaoDependentes(double valor)
{
    int inteiro = 0;
    // The conversion result must be tested first, because a failed toInt leaves 0, which is a
    // multiple of anything. 351 is 3 x 117 and passes, 350 leaves 116 and is refused. Zero passes,
    // and so does -117, whose sign is left to the non-negative check.
    if (!ObterInteiro(valor, inteiro) || inteiro % kDeducaoMensalPorDependente != 0) {
        throw EErroVesk(QStringLiteral("O valor mensal para cada dependente é R$") +
                        Formatador::FormatarValor(kDeducaoMensalPorDependente) +
                        QStringLiteral(". Corrija o valor informado."));
    }
}

void RendimentoPFExterior::ObterPendencias(ListaPendencias& lista, int item) const
{
    // The deduction is examined twice, here as a multiple of 117 and in the loop for its sign, so
    // -100 fails both tests.
    VerificarPendencia(lista, item, kCampoDependentesPFExterior, kFichaPFExterior,
                       [&] { ValidarDeducaoDependentes(deducaoDependentes_); });
    for (const ValorDoMes& v : kValoresDoMes) {
        const double valor = (this->*v.valor)();
        VerificarPendencia(lista, item, QString::fromUtf16(v.campo), kFichaPFExterior, [&] {
            // Converts the money check's exception to EErroVesk, the type the deduction check
            // raises, so both kinds of failure leave their lambdas in the same form.
            RelancarComo<EErroVesk, EValorMonetarioInvalido>(
                [&] { Validador::ValidarValorNaoNegativo(valor); });
        });
    }
}

// ---------------------------------------------------------------------------------------------
// ColecaoRendimentosPF

RendimentoPFExterior* ColecaoRendimentosPF::Primeiro() const
{
    // On an empty list at() throws std::out_of_range.
    return lista_.at(0).get();
}

RendimentoPFExterior* ColecaoRendimentosPF::Proximo(const RendimentoPFExterior* mes) const
{
    // Finds the record by its address, not by its month number, so the pointer must come from this
    // collection. The last record and an unknown pointer both give null. Writing the bound as i +
    // 1 avoids the unsigned wrap that size() - 1 would cause on an empty list.
    for (std::size_t i = 0; i + 1 < lista_.size(); ++i) {
        if (lista_[i].get() == mes)
            return lista_[i + 1].get();
    }
    return nullptr;
}

bool ColecaoRendimentosPF::TemProximo(const RendimentoPFExterior* mes) const
{
    return Proximo(mes) != nullptr;
}

RendimentoPFExterior* ColecaoRendimentosPF::ObterPorMes(int mes) const
{
    // The stored order does not matter. If two records carry the same month, the first one is
    // returned.
    for (const auto& registro : lista_) {
        if (registro->GetMes() == mes)
            return registro.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// CadastroRendimentosPFExterior

IRepositorioRendimentosMensaisPF& CadastroRendimentosPFExterior::Repositorio(bool dependente) const
{
    // An if rather than a conditional expression: the two repositories are sibling types, and ?:
    // would find no common type for them without a cast.
    if (dependente)
        return *dependentes_;
    return *titular_;
}

ColecaoRendimentosPF* CadastroRendimentosPFExterior::Recuperar(const IdDeclaracao& id, bool dependente)
{
    return Repositorio(dependente).Recuperar(id);
}

RendimentoPFExterior* CadastroRendimentosPFExterior::ObterMes(const IdDeclaracao& id, int mes,
                                                              bool dependente)
{
    // The repository has to return a collection, as the result is used at once. Null comes back
    // only for a month that is not in it.
    return Recuperar(id, dependente)->ObterPorMes(mes);
}

void CadastroRendimentosPFExterior::Salvar(const IdDeclaracao& id, bool dependente)
{
    // Pass the same flag used to fetch the months, since the two sides are saved separately.
    Repositorio(dependente).Salvar(id);
}

double CadastroRendimentosPFExterior::SomarMeses(const IdDeclaracao& id, bool dependente,
                                                 double (RendimentoPFExterior::*campo)() const)
{
    double total = 0;
    // Looks months up by number, so a second record for the same month or one numbered outside 1
    // to 12 is not added. January at 100 and March at 250, with the other months missing, give
    // 350. Each step asks the repository for the collection again.
    for (int mes = 1; mes <= 12; ++mes) {
        if (const RendimentoPFExterior* registro = ObterMes(id, mes, dependente))
            total += (registro->*campo)();
    }
    return total;
}

double CadastroRendimentosPFExterior::CalcularTotalRendPF(const IdDeclaracao& id, bool dependente)
{
    return SomarMeses(id, dependente, &RendimentoPFExterior::GetRendPF);
}

double CadastroRendimentosPFExterior::CalcularTotalRendExterior(const IdDeclaracao& id, bool dependente)
{
    return SomarMeses(id, dependente, &RendimentoPFExterior::GetRendExterior);
}

double CadastroRendimentosPFExterior::CalcularTotalPrevidenciaOficial(const IdDeclaracao& id, bool dependente)
{
    return SomarMeses(id, dependente, &RendimentoPFExterior::GetPrevidenciaOficial);
}

double CadastroRendimentosPFExterior::CalcularTotalDeducaoDependentes(const IdDeclaracao& id, bool dependente)
{
    return SomarMeses(id, dependente, &RendimentoPFExterior::GetDeducaoDependentes);
}

double CadastroRendimentosPFExterior::CalcularTotalPensaoAlimenticia(const IdDeclaracao& id, bool dependente)
{
    return SomarMeses(id, dependente, &RendimentoPFExterior::GetPensaoAlimenticia);
}

double CadastroRendimentosPFExterior::CalcularTotalLivroCaixa(const IdDeclaracao& id, bool dependente)
{
    return SomarMeses(id, dependente, &RendimentoPFExterior::GetLivroCaixa);
}

double CadastroRendimentosPFExterior::CalcularTotalCarneLeao(const IdDeclaracao& id, bool dependente)
{
    return SomarMeses(id, dependente, &RendimentoPFExterior::GetCarneLeao);
}

bool CadastroRendimentosPFExterior::TemValorInformado(const IdDeclaracao& id, bool dependente)
{
    for (int mes = 1; mes <= 12; ++mes) {
        const RendimentoPFExterior* registro = ObterMes(id, mes, dependente);
        // Stops at the first month with an amount; missing months are skipped.
        if (registro && registro->TemValorInformado())
            return true;
    }
    return false;
}

void CadastroRendimentosPFExterior::ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    int item = 0;
    // The item is the record's position in the list, counted from 1, not its month: if the list
    // starts with March, March is item 1.
    for (const auto& registro : Recuperar(id, false)->GetLista())
        registro->ObterPendencias(lista, ++item);
}
