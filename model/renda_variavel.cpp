/*
 * Computes the monthly tax on variable-income operations and checks that typed and computed
 * amounts fit the file. Each month holds two groups of market results, common and day-trade, which
 * are summed, offset against carried losses and taxed separately. CalcularMes is the centre: it
 * replays the year from January up to the month asked for, handing losses and unused day-trade
 * withholding from one month to the next. The monthly and yearly getters read their figures from
 * it or from the month's record. VerificarPendencias reports typed amounts first and tests
 * computed ones only when no typed amount added an entry.
 */
#include "model/renda_variavel.h"

#include <array>
#include <cmath>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/validador.h"

namespace
{

const QString kFichaRendaVariavel = QStringLiteral("Demonstrativo de Renda Variável");
const QString kOperacoesComuns = QStringLiteral("Operações Comuns");
const QString kOperacoesDayTrade = QStringLiteral("Operações Day-Trade");

constexpr double kAliquotaComuns = 0.15;
constexpr double kAliquotaDayTrade = 0.20;

double Positivo(double valor)
{
    return valor > 0 ? valor : 0;
}

void ValidarValorMonetario(double valor)
{
    RelancarComo<EErroVesk, EValorMonetarioInvalido>([&] { Validador::ValidarValorMonetario(valor); });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// GanhosLiquidosPerdas

QString GanhosLiquidosPerdas::LegendaMercado(Mercado mercado)
{
    // Positions follow the Mercado values, so a market added or moved in the enum must be added or
    // moved here too. A missing last entry would compile and leave an empty label; a value beyond
    // the array makes at() throw.
    static const std::array<QString, QuantidadeMercados> legendas = {
        QStringLiteral("Mercado à Vista - Ações"),
        QStringLiteral("Mercado à Vista - Ouro"),
        QStringLiteral("Mercado à vista - Ouro At. Fin. Fora Bolsa"),
        QStringLiteral("Mercado de Opções - Ações"),
        QStringLiteral("Mercado de Opções - Ouro"),
        QStringLiteral("Mercado de Opções - Fora de bolsa"),
        QStringLiteral("Mercado de Opções - Outros"),
        QStringLiteral("Mercado Futuro - Dólar dos EUA"),
        QStringLiteral("Mercado Futuro - Índices"),
        QStringLiteral("Mercado Futuro - Juros"),
        QStringLiteral("Mercado Futuro - Outros"),
        QStringLiteral("Mercado a Termo - Ações/Ouro"),
        QStringLiteral("Mercado a Termo - Outros"),
    };
    return legendas.at(mercado);
}

double GanhosLiquidosPerdas::GetResultadoLiquidoMes() const
{
    // The stored statement has always been summed in this order (options outside the exchange
    // after the other options); keeping it keeps the last bit of every stored result.
    static constexpr std::array<Mercado, QuantidadeMercados> ordemSoma = {
        MercVistaAcoes,   MercVistaOuro,       MercVistaOuroFora,  MercOpcoesAcoes,   MercOpcoesOuro,
        MercOpcoesOutros, MercOpcoesForaBolsa, MercFuturoDolarEUA, MercFuturoIndices, MercFuturoJuros,
        MercFuturoOutros, MercTermoAcoesOuro,  MercTermoOutros,
    };
    // Losses are negative and lower the sum. Order matters because doubles round at each step: 0.1
    // + 0.2 + 0.3 differs in the last bit from 0.3 + 0.2 + 0.1. A market left out of ordemSoma
    // would not be counted, and its slot would fall back to the market with value 0.
    double soma = 0;
    for (Mercado mercado : ordemSoma)
        soma += valores_[mercado];
    return soma;
}

bool GanhosLiquidosPerdas::EstaPreenchido() const
{
    // Looks at each market and not at the sum: +100 in one and -100 in another give a result of 0,
    // yet the group is filled.
    for (double valor : valores_) {
        if (valor != 0)
            return true;
    }
    return false;
}

void GanhosLiquidosPerdas::ValidarValor(double valor)
{
    ValidarValorMonetario(valor);
}

void GanhosLiquidosPerdas::VerificarPendencias(ListaPendencias& lista, int item,
                                               const QString& operacoes) const
{
    const QString prefixo =
        (operacoes == kOperacoesComuns ? kOperacoesComuns : kOperacoesDayTrade) + QStringLiteral(" - ");
    for (int i = 0; i < QuantidadeMercados; ++i) {
        const auto mercado = static_cast<Mercado>(i);
        VerificarPendencia(lista, item, prefixo + LegendaMercado(mercado), kFichaRendaVariavel, [&] {
            // The value must pass as money before its width is measured; the first rule that
            // throws ends the check for this market.
            ValidarValor(valores_[mercado]);
            // A loss takes the minus sign's place in the file.
            Validador::ExigirCabeNoCampo(valores_[mercado], TamanhoCampoValor, DecimaisCampoValor,
                                         prefixo + LegendaMercado(mercado));
        });
    }
}

// ---------------------------------------------------------------------------------------------
// RendaVariavel

bool RendaVariavel::EstaPreenchida() const
{
    // CalcularMes reads the typed carried losses from January alone, so in another month they have
    // no effect and do not make it filled. A loss of 500 typed in March with nothing else leaves
    // March unfilled.
    const bool carregaPrejuizoJaneiro = mes_ == 1 && (resultNegComuns_ != 0 || resultNegDayTrade_ != 0);
    return irFonteDayTradeMes_ != 0 || impostoPago_ != 0 || carregaPrejuizoJaneiro ||
           gcComuns_.EstaPreenchido() || gcDayTrade_.EstaPreenchido();
}

void RendaVariavel::ValidarValor(double valor)
{
    ValidarValorMonetario(valor);
}

void RendaVariavel::VerificarPendencias(ListaPendencias& lista, int item) const
{
    VerificarPendencia(lista, item, QStringLiteral("IR Fonte de Day-Trade no Mês"), kFichaRendaVariavel,
                       [&] { ValidarValor(irFonteDayTradeMes_); });
    VerificarPendencia(lista, item, QStringLiteral("Imposto Pago"), kFichaRendaVariavel,
                       [&] { ValidarValor(impostoPago_); });
    VerificarPendencia(lista, item, QStringLiteral("Operações Comuns - Resultado Negativo até Mês Anterior"),
                       kOperacoesComuns, [&] { ValidarValor(resultNegComuns_); });
    VerificarPendencia(lista, item,
                       QStringLiteral("Operações Day-Trade - Resultado Negativo até Mês Anterior"),
                       kOperacoesDayTrade, [&] { ValidarValor(resultNegDayTrade_); });
    gcComuns_.VerificarPendencias(lista, item, kOperacoesComuns);
    gcDayTrade_.VerificarPendencias(lista, item, kOperacoesDayTrade);
}

// ---------------------------------------------------------------------------------------------
// ColecaoRendaVariavel

RendaVariavel* ColecaoRendaVariavel::Primeiro() const
{
    // An empty collection makes at() throw std::out_of_range instead of giving null.
    return lista_.at(0).get();
}

RendaVariavel* ColecaoRendaVariavel::Proximo(const RendaVariavel* mes) const
{
    // The record is found by its address, not its month number. Writing i + 1 < size() avoids
    // subtracting from an unsigned 0 when the list is empty. Both the last record and one outside
    // the list give null.
    for (std::size_t i = 0; i + 1 < lista_.size(); ++i) {
        if (lista_[i].get() == mes)
            return lista_[i + 1].get();
    }
    return nullptr;
}

bool ColecaoRendaVariavel::TemProximo(const RendaVariavel* mes) const
{
    return Proximo(mes) != nullptr;
}

RendaVariavel* ColecaoRendaVariavel::ObterPorMes(int mes) const
{
    // Searches by month number, so records need not be in order or complete. With duplicates the
    // first is used, and a missing month gives null, which callers must handle.
    for (const auto& registro : lista_) {
        if (registro->GetMes() == mes)
            return registro.get();
    }
    return nullptr;
}

bool ColecaoRendaVariavel::EstaPreenchida() const
{
    for (const auto& registro : lista_) {
        if (registro->EstaPreenchida())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// CadastroRendaVariavel

RendaVariavel* CadastroRendaVariavel::ObterMes(const IdDeclaracao& id, int mes)
{
    if (!MesValido(mes))
        return nullptr;
    return Recuperar(id)->ObterPorMes(mes);
}

namespace
{

// Offsets the loss carried into the month against the month's result. The base takes the loss
// by its absolute value but the carry keeps its sign, so a loss typed as a negative number in
// January is offset once and carried no further.
void CalcularOperacao(CadastroRendaVariavel::CalculoOperacao& op, double aliquota)
{
    // Result 1000 with 300 carried: base 700, nothing left to carry, tax 105 at 15%. Result -200
    // with 300 carried: the base would be -500 and becomes 0, and 500 goes on to the next month.
    const double base = op.resultado - std::abs(op.prejuizoACompensar);
    op.baseCalculo = base > 0 ? TClasseStr::TruncarValor(base) : 0;
    const double sobra = op.prejuizoACompensar - op.resultado;
    op.prejuizoProximoMes = sobra > 0 ? TClasseStr::TruncarValor(sobra) : 0;
    // Taken from the base already truncated, and truncated again, so the tax agrees with the base
    // that is reported.
    op.impostoDevido = TClasseStr::TruncarValor(op.baseCalculo * aliquota);
}

} // namespace

CadastroRendaVariavel::CalculoMes CadastroRendaVariavel::CalcularMes(const IdDeclaracao& id, int mes)
{
    CalculoMes calculo;
    if (!MesValido(mes))
        return calculo;
    ColecaoRendaVariavel* colecao = Recuperar(id);
    // A month missing from a damaged statement counts as a month with nothing typed.
    const RendaVariavel vazio(0);
    const RendaVariavel* janeiro = colecao->ObterPorMes(1);
    if (!janeiro)
        janeiro = &vazio;

    // January is the one month whose typed carried amounts are used; from February on they come
    // from the previous round of the loop.
    double prejuizoComuns = janeiro->GetResultNegAteMesAnteriorOpComuns();
    double prejuizoDayTrade = janeiro->GetResultNegAteMesAnteriorOpDayTrade();
    double irFonteCarregado = janeiro->GetIRFonteDayTradeAnteriorJaneiro();
    // No result is stored between calls, so a correction in one month reaches the later ones at
    // the next request. With common results of -1000, 400 and 900 and no earlier loss, January
    // passes on 1000, February has base 0 and passes on 600, and March has base 300 and tax 45.
    for (int m = 1; m <= mes; ++m) {
        const RendaVariavel* registro = colecao->ObterPorMes(m);
        if (!registro)
            registro = &vazio;
        // Starts each month afresh, so the value returned describes the last month alone; what
        // passes between months is in the three variables set before the loop.
        calculo = CalculoMes{};
        calculo.comuns.resultado = registro->GetGCComuns().GetResultadoLiquidoMes();
        calculo.comuns.prejuizoACompensar = prejuizoComuns;
        CalcularOperacao(calculo.comuns, kAliquotaComuns);
        calculo.dayTrade.resultado = registro->GetGCDayTrade().GetResultadoLiquidoMes();
        calculo.dayTrade.prejuizoACompensar = prejuizoDayTrade;
        // The two groups do not offset each other: with nothing carried, a common loss of 500
        // beside a day-trade gain of 500 still leaves 100 of day-trade tax.
        CalcularOperacao(calculo.dayTrade, kAliquotaDayTrade);

        calculo.impostoDevidoMes = calculo.comuns.impostoDevido + calculo.dayTrade.impostoDevido;
        // With 50 carried, 30 withheld this month and 60 of tax, 20 goes on and nothing is
        // payable. With 200 of tax and 10 withheld under Law 11.033, nothing goes on and 200 - 90
        // = 110 is payable.
        calculo.irFonteACompensar = irFonteCarregado;
        // The Law 11.033 withholding lowers the month's tax but is never carried.
        calculo.irFonteProximoMes =
            Positivo(irFonteCarregado + registro->GetIRFonteDayTradeMes() - calculo.impostoDevidoMes);
        calculo.impostoAPagar =
            Positivo(calculo.impostoDevidoMes - (registro->GetIRFonteDayTradeMes() + irFonteCarregado +
                                                 registro->GetImpostoRendaFonteLei()));

        prejuizoComuns = calculo.comuns.prejuizoProximoMes;
        prejuizoDayTrade = calculo.dayTrade.prejuizoProximoMes;
        irFonteCarregado = calculo.irFonteProximoMes;
    }
    return calculo;
}

double CadastroRendaVariavel::ObterResultadoComuns(const IdDeclaracao& id, int mes)
{
    // The month's signed result before any carried loss; 0 both for an invalid month and for one
    // with no record.
    const RendaVariavel* registro = ObterMes(id, mes);
    return registro ? registro->GetGCComuns().GetResultadoLiquidoMes() : 0;
}

double CadastroRendaVariavel::ObterResultadoDayTrade(const IdDeclaracao& id, int mes)
{
    const RendaVariavel* registro = ObterMes(id, mes);
    return registro ? registro->GetGCDayTrade().GetResultadoLiquidoMes() : 0;
}

double CadastroRendaVariavel::ObterPrejuizoACompensarComuns(const IdDeclaracao& id, int mes)
{
    // What enters the month; the getters ending in ProximoMes give what leaves it, which is what
    // enters the following month. With results of -1000 and 400 and no earlier loss, February
    // takes in 1000 and passes on 600.
    return CalcularMes(id, mes).comuns.prejuizoACompensar;
}

double CadastroRendaVariavel::ObterPrejuizoACompensarDayTrade(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).dayTrade.prejuizoACompensar;
}

double CadastroRendaVariavel::ObterBaseCalculoComuns(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).comuns.baseCalculo;
}

double CadastroRendaVariavel::ObterBaseCalculoDayTrade(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).dayTrade.baseCalculo;
}

double CadastroRendaVariavel::ObterPrejuizoACompensarComunsProximoMes(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).comuns.prejuizoProximoMes;
}

double CadastroRendaVariavel::ObterPrejuizoACompensarDayTradeProximoMes(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).dayTrade.prejuizoProximoMes;
}

double CadastroRendaVariavel::ObterImpostoDevidoComuns(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).comuns.impostoDevido;
}

double CadastroRendaVariavel::ObterImpostoDevidoDayTrade(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).dayTrade.impostoDevido;
}

double CadastroRendaVariavel::ObterImpostoDevidoMes(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).impostoDevidoMes;
}

double CadastroRendaVariavel::ObterIRFonteDayTradeACompensar(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).irFonteACompensar;
}

double CadastroRendaVariavel::ObterIRFonteDayTradeACompensarProximoMes(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).irFonteProximoMes;
}

double CadastroRendaVariavel::ObterImpostoAPagar(const IdDeclaracao& id, int mes)
{
    return CalcularMes(id, mes).impostoAPagar;
}

double CadastroRendaVariavel::ObterImpostoRendaFonteLeiMes(const IdDeclaracao& id, int mes)
{
    // Read straight from the record, as this amount is not carried and needs no replay of earlier
    // months.
    const RendaVariavel* registro = ObterMes(id, mes);
    return registro ? registro->GetImpostoRendaFonteLei() : 0;
}

namespace
{

// Year figures are plain sums over January to December, in month order.
template <class Campo> double SomarMeses(Campo campo)
{
    // The callable gets 1 to 12 whether or not the month has a record, so it must itself answer 0
    // for a missing one.
    double soma = 0;
    for (int mes = 1; mes <= 12; ++mes)
        soma += campo(mes);
    return soma;
}

} // namespace

double CadastroRendaVariavel::ObterTotalBaseCalculo(const IdDeclaracao& id)
{
    return SomarMeses([&](int mes) {
        // Each month is replayed from January, so one yearly total runs 1 + 2 + ... + 12 = 78
        // monthly rounds. Keeping the result in c avoids doubling that for the two bases.
        const CalculoMes c = CalcularMes(id, mes);
        return c.comuns.baseCalculo + c.dayTrade.baseCalculo;
    });
}

double CadastroRendaVariavel::ObterTotalResultados(const IdDeclaracao& id)
{
    // Losses are subtracted here, unlike in the total of the bases: common results of 1000 in
    // January and -400 in February give 600, while the bases add up to 1000, since a loss is only
    // carried forward.
    return SomarMeses(
        [&](int mes) { return ObterResultadoComuns(id, mes) + ObterResultadoDayTrade(id, mes); });
}

double CadastroRendaVariavel::ObterTotalImpostoPago(const IdDeclaracao& id)
{
    return SomarMeses([&](int mes) {
        const RendaVariavel* registro = ObterMes(id, mes);
        return registro ? registro->GetImpostoPago() : 0.0;
    });
}

double CadastroRendaVariavel::ObterTotalImpostoRendaFonteLei(const IdDeclaracao& id)
{
    return SomarMeses([&](int mes) { return ObterImpostoRendaFonteLeiMes(id, mes); });
}

double CadastroRendaVariavel::ObterTotalIRFonteDayTrade(const IdDeclaracao& id)
{
    return SomarMeses([&](int mes) {
        const RendaVariavel* registro = ObterMes(id, mes);
        return registro ? registro->GetIRFonteDayTradeMes() : 0.0;
    });
}

double CadastroRendaVariavel::ObterTotalImpostoDevido(const IdDeclaracao& id)
{
    // Adds the tax of both groups month by month; impostoDevidoMes is that same sum, so this total
    // and ObterTotalImpostoDevidoMeses agree.
    return SomarMeses([&](int mes) {
        const CalculoMes c = CalcularMes(id, mes);
        return c.comuns.impostoDevido + c.dayTrade.impostoDevido;
    });
}

double CadastroRendaVariavel::ObterTotalImpostoDevidoMeses(const IdDeclaracao& id)
{
    return SomarMeses([&](int mes) { return CalcularMes(id, mes).impostoDevidoMes; });
}

double CadastroRendaVariavel::ObterTotalImpostoAPagar(const IdDeclaracao& id)
{
    // Each month is already cut at 0, so Law 11.033 withholding in excess of January's tax does
    // not lower February's.
    return SomarMeses([&](int mes) { return CalcularMes(id, mes).impostoAPagar; });
}

double CadastroRendaVariavel::ObterIRFonteDayTradeACompensarDezembro(const IdDeclaracao& id)
{
    // What is left after December. The getter ending in EmDezembro gives what entered December:
    // with 50 brought in, 30 withheld and 60 of tax, that one answers 50 and this one 20.
    return CalcularMes(id, 12).irFonteProximoMes;
}

double CadastroRendaVariavel::ObterIRFonteDayTradeACompensarEmDezembro(const IdDeclaracao& id)
{
    return CalcularMes(id, 12).irFonteACompensar;
}

double CadastroRendaVariavel::ObterPrejuizoACompensarExercicioSeguinte(const IdDeclaracao& id)
{
    const CalculoMes dezembro = CalcularMes(id, 12);
    return dezembro.comuns.prejuizoProximoMes + dezembro.dayTrade.prejuizoProximoMes;
}

double CadastroRendaVariavel::ObterPrejuizoACompensarDezembro(const IdDeclaracao& id)
{
    // These are the losses brought into December, before its result is offset against them.
    const CalculoMes dezembro = CalcularMes(id, 12);
    return dezembro.comuns.prejuizoACompensar + dezembro.dayTrade.prejuizoACompensar;
}

double CadastroRendaVariavel::ObterGanhoLiquidoTributacaoExclusiva(const IdDeclaracao& id)
{
    // Bases of 10000, 1200 of tax paid, 100 of day-trade withholding and 50 under Law 11.033 give
    // 8650.
    double ganho = ObterTotalBaseCalculo(id);
    // Tax paid and day-trade withholding only ever lower the gain; the Law 11.033 withholding
    // enters with its sign.
    ganho -= Positivo(ObterTotalImpostoPago(id));
    ganho -= Positivo(ObterTotalIRFonteDayTrade(id));
    ganho -= ObterTotalImpostoRendaFonteLei(id);
    return Positivo(ganho);
}

void CadastroRendaVariavel::VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    const ColecaoRendaVariavel* colecao = Recuperar(id);
    // The list may already hold entries from other checks, so only growth past this size shows
    // that a typed amount failed here.
    const std::size_t antes = lista.size();
    int item = 0;
    for (const auto& registro : colecao->GetLista())
        registro->VerificarPendencias(lista, ++item);
    // What is computed from the months is checked once every typed amount is right: a wrong
    // amount is told once, at its field, not again in every line computed from it.
    if (lista.size() != antes)
        return;
    bool algumMes = false;
    item = 0;
    for (const auto& registro : colecao->GetLista()) {
        ++item;
        if (registro->EstaPreenchida()) {
            // The calculation goes by month number, while the entry is numbered by the record's
            // position, counted from 1.
            VerificarTamanhoDoMes(id, registro->GetMes(), item, lista);
            algumMes = true;
        }
    }
    // The loop leaves item at the last position, so the yearly entries are placed there.
    if (algumMes)
        VerificarTamanhoDoAno(id, item, lista);
}

// What the file carries for a filled month besides the typed amounts: every line computed from
// them, any of which can outgrow its money field when the typed amounts are large.
void CadastroRendaVariavel::VerificarTamanhoDoMes(const IdDeclaracao& id, int mes, int item,
                                                  ListaPendencias& lista)
{
    const CalculoMes calculo = CalcularMes(id, mes);
    const auto operacao = [&](const QString& nome, const CalculoOperacao& o) {
        // Computed figures have no input field of their own, so their entries point to one of the
        // market fields that feed them, and the description names the figure. For common
        // operations in March it ends in "de Operações Comuns (mês 3)".
        const QString campo = nome + QStringLiteral(" - ") +
                              GanhosLiquidosPerdas::LegendaMercado(GanhosLiquidosPerdas::MercVistaAcoes);
        const QString deMes = QStringLiteral(" de %1 (mês %2)").arg(nome).arg(mes);
        VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                                  QStringLiteral("O resultado líquido") + deMes, o.resultado);
        VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                                  QStringLiteral("O resultado negativo a compensar") + deMes,
                                  o.prejuizoACompensar);
        VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                                  QStringLiteral("A base de cálculo") + deMes, o.baseCalculo);
        VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                                  QStringLiteral("O prejuízo a compensar no mês seguinte") + deMes,
                                  o.prejuizoProximoMes);
        VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                                  QStringLiteral("O imposto devido") + deMes, o.impostoDevido);
    };
    operacao(kOperacoesComuns, calculo.comuns);
    operacao(kOperacoesDayTrade, calculo.dayTrade);
    // Figures that join both groups are attached to the tax-paid field instead.
    const QString campo = QStringLiteral("Imposto Pago");
    const QString doMes = QStringLiteral(" do mês %1").arg(mes);
    VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                              QStringLiteral("O total do imposto devido") + doMes, calculo.impostoDevidoMes);
    VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                              QStringLiteral("O imposto de day-trade a compensar") + doMes,
                              calculo.irFonteACompensar);
    VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                              QStringLiteral("O imposto de day-trade a compensar no mês seguinte") + doMes,
                              calculo.irFonteProximoMes);
    VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel,
                              QStringLiteral("O imposto a pagar") + doMes, calculo.impostoAPagar);
}

// The annual totals written after the months.
void CadastroRendaVariavel::VerificarTamanhoDoAno(const IdDeclaracao& id, int item, ListaPendencias& lista)
{
    const QString campo = QStringLiteral("Imposto Pago");
    // Twelve months that each fit can still add up to more than the field holds, so the totals are
    // tested on their own.
    const std::pair<const char16_t*, double> totais[] = {
        {u"O total anual dos resultados líquidos", ObterTotalResultados(id)},
        {u"O resultado negativo a compensar em dezembro", ObterPrejuizoACompensarDezembro(id)},
        {u"O total anual da base de cálculo", ObterTotalBaseCalculo(id)},
        {u"O prejuízo a compensar no exercício seguinte", ObterPrejuizoACompensarExercicioSeguinte(id)},
        {u"O total anual do imposto devido", ObterTotalImpostoDevido(id)},
        {u"O total anual do imposto devido dos meses", ObterTotalImpostoDevidoMeses(id)},
        {u"O imposto de day-trade a compensar em dezembro", ObterIRFonteDayTradeACompensarEmDezembro(id)},
        {u"O imposto de day-trade a compensar após dezembro", ObterIRFonteDayTradeACompensarDezembro(id)},
        {u"O total anual do imposto retido (Lei 11.033)", ObterTotalImpostoRendaFonteLei(id)},
        {u"O total anual do imposto a pagar", ObterTotalImpostoAPagar(id)},
    };
    for (const auto& [descricao, valor] : totais)
        VerificarTamanhoNoArquivo(lista, item, campo, kFichaRendaVariavel, QString::fromUtf16(descricao),
                                  valor);
}
