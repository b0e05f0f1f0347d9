/*
 * Checks and totals the receipts and expenses rows, with each registry asking its repository for
 * the rows again at every call instead of keeping them. A static Validar method refuses one value
 * by throwing, while a row's VerificarPendencias runs those same checks over its stored fields and
 * hands each to VerificarPendencia with the row number and the field's and ficha's names. The two
 * sides total differently: Brazil looks up the months one by one, abroad adds the rows as they
 * stand in the list. An absent list totals 0 and adds no pendency.
 */
#include "model/receitas_despesas_ar.h"

#include "model/classe_str.h"
#include "model/tabelas.h"
#include "model/validador.h"

namespace
{

constexpr int PrimeiroMes = 1;
constexpr int UltimoMes = 12;

// Amounts are checked as they will be stored: cut to cents.
void ValidarValorEmCentavos(double valor, void (*validacao)(double))
{
    // The cut comes before the check, so 10.239 is judged as 10.23. The validator's exception is
    // rethrown as EErroVesk, the type ValidarMes also throws, so callers have one type to handle.
    RelancarComo<EErroVesk, EValorMonetarioInvalido>([&] { validacao(TClasseStr::TruncarValor(valor)); });
}

// The getter is passed in as campo, so one loop serves every yearly total. A null list skips the
// loop and gives 0. Negative amounts are added as they are: 100.50 and -30.25 give 70.25.
template <class Iterador, class Linha>
double SomarEmOrdem(const std::shared_ptr<Iterador>& linhas, double (Linha::*campo)() const)
{
    double total = 0;
    for (int i = 0; linhas && i < linhas->Quantidade(); ++i)
        total += (linhas->Obter(i)->*campo)();
    return total;
}

// Rows are numbered by position from 1, so the row at index 0 is reported as item 1. The null test
// must stay ahead of Quantidade in the condition.
template <class Iterador>
void VerificarLinhas(const std::shared_ptr<Iterador>& linhas, ListaPendencias& lista)
{
    for (int i = 0; linhas && i < linhas->Quantidade(); ++i)
        linhas->Obter(i)->VerificarPendencias(lista, i + 1);
}

} // namespace

void ReceitaDespesaAR::ValidarMes(int mes)
{
    // Month 0, which a new row starts with, passes; -1 and 13 are refused.
    if (mes < 0 || mes > UltimoMes)
        throw EErroVesk(QStringLiteral("Mês inválido"));
}

void ReceitaDespesaAR::ValidarValor(double valor)
{
    ValidarValorEmCentavos(valor, &Validador::ValidarValorNaoNegativo);
}

void ReceitaDespesaAR::VerificarPendencias(ListaPendencias& lista, int item) const
{
    const QString ficha = QStringLiteral("Receitas e Despesas - Brasil");
    // The setters store whatever they are given, so the stored values go through the same checks
    // again here.
    VerificarPendencia(lista, item, QStringLiteral("Mês"), ficha, [this] { ValidarMes(mes_); });
    VerificarPendencia(lista, item, QStringLiteral("Receitas"), ficha,
                       [this] { ValidarValor(receitaBrutaMensal_); });
    VerificarPendencia(lista, item, QStringLiteral("Despesas"), ficha,
                       [this] { ValidarValor(despesaCusteioInvestimento_); });
}

void ReceitaDespesaExteriorAR::ValidarCodigoPais(int codigo)
{
    // The table is searched by text of at least three digits, so the number needs its leading
    // zeros back: 13 becomes "013", while 249 stays as it is.
    QString texto = QString::number(codigo);
    while (texto.size() < 3)
        texto.prepend(u'0');
    VerificarCodigoNaTabela(texto, &CadastroTabelas::ObterPaises, QStringLiteral("Código inválido de país"));
}

void ReceitaDespesaExteriorAR::ValidarValor(double valor)
{
    ValidarValorEmCentavos(valor, &Validador::ValidarValorNaoNegativo);
}

void ReceitaDespesaExteriorAR::ValidarResultadoDolar(double valor)
{
    ValidarValorEmCentavos(valor, &Validador::ValidarValorMonetario);
}

void ReceitaDespesaExteriorAR::VerificarPendencias(ListaPendencias& lista, int item) const
{
    const QString ficha = QStringLiteral("Receitas e Despesas - Exterior");
    VerificarPendencia(lista, item, QStringLiteral("Pais"), ficha,
                       [this] { ValidarCodigoPais(codigoPais_); });
    VerificarPendencia(lista, item, QStringLiteral("Receita bruta anual - moeda estrangeira"), ficha,
                       [this] { ValidarValor(receitaBrutaTotal_); });
    VerificarPendencia(lista, item, QStringLiteral("Despesas custeio/investimento - moeda estrangeira"),
                       ficha, [this] { ValidarValor(despesaCusteioInvestimento_); });
    // Both checks share one lambda, so a result refused as a money value never reaches the size
    // check.
    VerificarPendencia(lista, item, QStringLiteral("Resultado I - US$"), ficha, [this] {
        ValidarResultadoDolar(resultadoDolar_);
        // A loss takes the minus sign's place in the file.
        Validador::ExigirCabeNoCampo(resultadoDolar_, TamanhoCampoValor, DecimaisCampoValor,
                                     QStringLiteral("Resultado I - US$"));
    });
    // The result in the foreign currency is written beside the two amounts it comes from.
    VerificarTamanhoNoArquivo(lista, item,
                              QStringLiteral("Despesas custeio/investimento - moeda estrangeira"), ficha,
                              QStringLiteral("Resultado I - moeda original"), GetResultadoMoedaOriginal());
}

ReceitaDespesaAR* ColecaoReceitasDespesasAR::ObterPorMes(int mes) const
{
    return PrimeiroQue(GetLista(), [mes](const ReceitaDespesaAR& linha) { return linha.GetMes() == mes; });
}

bool ColecaoReceitasDespesasAR::TemValorInformado() const
{
    // The monthly rows exist even when nothing was typed, so the amounts decide, not the presence
    // of rows.
    return AlgumQue(GetLista(), [](const ReceitaDespesaAR& linha) {
        return linha.GetReceitaBrutaMensal() > 0 || linha.GetDespesaCusteioInvestimento() > 0;
    });
}

ReceitaDespesaExteriorAR* ColecaoReceitasDespesasExteriorAR::ObterPorCodigoPais(int codigo) const
{
    return PrimeiroQue(GetLista(), [codigo](const ReceitaDespesaExteriorAR& linha) {
        return linha.GetCodigoPais() == codigo;
    });
}

ReceitaDespesaAR* CadastroReceitasDespesasAR::ObterMes(const IdDeclaracao& id, int mes)
{
    const auto linhas = Recuperar(id);
    // Null stands for both cases: no list, or no row for that month.
    return linhas ? linhas->ObterPorMes(mes) : nullptr;
}

// Each month is fetched through ObterMes, so the order of the rows does not matter and only the
// first row of a month counts. Rows of month 1 with 100 and 50 and of month 3 with 20 give 120; a
// row still at month 0 is left out. The rows are retrieved again for every month.
double CadastroReceitasDespesasAR::SomarMeses(const IdDeclaracao& id,
                                              double (ReceitaDespesaAR::*campo)() const)
{
    double total = 0;
    for (int mes = PrimeiroMes; mes <= UltimoMes; ++mes)
        if (const ReceitaDespesaAR* linha = ObterMes(id, mes))
            total = (linha->*campo)() + total;
    return total;
}

double CadastroReceitasDespesasAR::ObterTotalReceitaBruta(const IdDeclaracao& id)
{
    return SomarMeses(id, &ReceitaDespesaAR::GetReceitaBrutaMensal);
}

double CadastroReceitasDespesasAR::ObterTotalDespesaCusteioInvestimento(const IdDeclaracao& id)
{
    return SomarMeses(id, &ReceitaDespesaAR::GetDespesaCusteioInvestimento);
}

void CadastroReceitasDespesasAR::VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    VerificarLinhas(Recuperar(id), lista);
}

double CadastroReceitasDespesasExteriorAR::Somar(const IdDeclaracao& id,
                                                 double (ReceitaDespesaExteriorAR::*campo)() const)
{
    return SomarEmOrdem(Recuperar(id), campo);
}

double CadastroReceitasDespesasExteriorAR::ObterTotalReceitaBruta(const IdDeclaracao& id)
{
    return Somar(id, &ReceitaDespesaExteriorAR::GetReceitaBrutaTotal);
}

double CadastroReceitasDespesasExteriorAR::ObterTotalDespesaCusteioInvestimento(const IdDeclaracao& id)
{
    return Somar(id, &ReceitaDespesaExteriorAR::GetDespesaCusteioInvestimento);
}

double CadastroReceitasDespesasExteriorAR::ObterTotalResultadoDolar(const IdDeclaracao& id)
{
    return Somar(id, &ReceitaDespesaExteriorAR::GetResultadoDolar);
}

// A row the file does not keep (the ficha's blank new one) is no pendency; it keeps its number, as
// the ficha counts it.
void CadastroReceitasDespesasExteriorAR::VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    // VerificarLinhas does not serve here, because the repository must be asked about each row
    // before it is checked.
    const auto linhas = Recuperar(id);
    for (int i = 0; linhas && i < linhas->Quantidade(); ++i)
        if (repositorio_->Guarda(id, *linhas->Obter(i)))
            linhas->Obter(i)->VerificarPendencias(lista, i + 1);
}
