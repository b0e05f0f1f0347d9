#pragma once
// The variable-income statement: twelve months of gains and losses on the exchanges, split into
// common and day-trade operations, and everything the declaration derives from them (monthly
// bases after carried losses, taxes at 15% and 20%, withholding carried forward, the yearly net
// gain taxed exclusively at source). Only typed values are stored; every figure is recomputed.

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "model/pendencia.h"

class IdDeclaracao;

// Net gains (positive) or losses (negative) of one month for one kind of operation.
class GanhosLiquidosPerdas
{
  public:
    enum Mercado {
        MercVistaAcoes,
        MercVistaOuro,
        MercVistaOuroFora,
        MercOpcoesAcoes,
        MercOpcoesOuro,
        MercOpcoesForaBolsa,
        MercOpcoesOutros,
        MercFuturoDolarEUA,
        MercFuturoIndices,
        MercFuturoJuros,
        MercFuturoOutros,
        MercTermoAcoesOuro,
        MercTermoOutros,
        QuantidadeMercados
    };

    double GetValor(Mercado mercado) const { return valores_[mercado]; }
    void SetValor(Mercado mercado, double valor) { valores_[mercado] = valor; }
    // The market's name as the pendency list shows it ("Mercado à Vista - Ações").
    static QString LegendaMercado(Mercado mercado);

#define RENDA_VARIAVEL_MERCADO(Nome)                                                                         \
    double Get##Nome() const                                                                                 \
    {                                                                                                        \
        return valores_[Nome];                                                                               \
    }                                                                                                        \
    void Set##Nome(double valor)                                                                             \
    {                                                                                                        \
        valores_[Nome] = valor;                                                                              \
    }
    RENDA_VARIAVEL_MERCADO(MercVistaAcoes)
    RENDA_VARIAVEL_MERCADO(MercVistaOuro)
    RENDA_VARIAVEL_MERCADO(MercVistaOuroFora)
    RENDA_VARIAVEL_MERCADO(MercOpcoesAcoes)
    RENDA_VARIAVEL_MERCADO(MercOpcoesOuro)
    RENDA_VARIAVEL_MERCADO(MercOpcoesForaBolsa)
    RENDA_VARIAVEL_MERCADO(MercOpcoesOutros)
    RENDA_VARIAVEL_MERCADO(MercFuturoDolarEUA)
    RENDA_VARIAVEL_MERCADO(MercFuturoIndices)
    RENDA_VARIAVEL_MERCADO(MercFuturoJuros)
    RENDA_VARIAVEL_MERCADO(MercFuturoOutros)
    RENDA_VARIAVEL_MERCADO(MercTermoAcoesOuro)
    RENDA_VARIAVEL_MERCADO(MercTermoOutros)
#undef RENDA_VARIAVEL_MERCADO

    // Net result of the month for this kind of operation; plain sum, not truncated.
    double GetResultadoLiquidoMes() const;
    bool EstaPreenchido() const;

    // Raises EErroVesk with the money check's message.
    static void ValidarValor(double valor);
    // `operacoes` is "Operações Comuns" or "Operações Day-Trade"; it starts every field caption.
    void VerificarPendencias(ListaPendencias& lista, int item, const QString& operacoes) const;

  private:
    std::array<double, QuantidadeMercados> valores_{};
};

// One month of the statement.
class RendaVariavel
{
  public:
    explicit RendaVariavel(int mes) : mes_(mes) {}

    int GetMes() const { return mes_; }
    GanhosLiquidosPerdas& GetGCComuns() { return gcComuns_; }
    const GanhosLiquidosPerdas& GetGCComuns() const { return gcComuns_; }
    void SetGCComuns(const GanhosLiquidosPerdas& valores) { gcComuns_ = valores; }
    GanhosLiquidosPerdas& GetGCDayTrade() { return gcDayTrade_; }
    const GanhosLiquidosPerdas& GetGCDayTrade() const { return gcDayTrade_; }
    void SetGCDayTrade(const GanhosLiquidosPerdas& valores) { gcDayTrade_ = valores; }

#define RENDA_VARIAVEL_VALOR(Nome, membro)                                                                   \
    double Get##Nome() const                                                                                 \
    {                                                                                                        \
        return membro;                                                                                       \
    }                                                                                                        \
    void Set##Nome(double valor)                                                                             \
    {                                                                                                        \
        membro = valor;                                                                                      \
    }
    RENDA_VARIAVEL_VALOR(IRFonteDayTradeMes, irFonteDayTradeMes_)
    // Only January's value is used.
    RENDA_VARIAVEL_VALOR(IRFonteDayTradeAnteriorJaneiro, irFonteDayTradeAnteriorJaneiro_)
    RENDA_VARIAVEL_VALOR(ImpostoPago, impostoPago_)
    RENDA_VARIAVEL_VALOR(ImpostoRendaFonteLei, impostoRendaFonteLei_)
    // Only January's values are used.
    RENDA_VARIAVEL_VALOR(ResultNegAteMesAnteriorOpComuns, resultNegComuns_)
    RENDA_VARIAVEL_VALOR(ResultNegAteMesAnteriorOpDayTrade, resultNegDayTrade_)
#undef RENDA_VARIAVEL_VALOR

    // Whether the month holds anything worth printing; the Law 11.033 withholding and the
    // withholding carried before January do not count.
    bool EstaPreenchida() const;

    // Raises EErroVesk with the money check's message.
    static void ValidarValor(double valor);
    void VerificarPendencias(ListaPendencias& lista, int item) const;

  private:
    GanhosLiquidosPerdas gcComuns_;
    GanhosLiquidosPerdas gcDayTrade_;
    int mes_;
    double irFonteDayTradeMes_ = 0;
    double irFonteDayTradeAnteriorJaneiro_ = 0;
    double impostoPago_ = 0;
    double impostoRendaFonteLei_ = 0;
    double resultNegComuns_ = 0;
    double resultNegDayTrade_ = 0;
};

using ListaRendaVariavel = std::vector<std::unique_ptr<RendaVariavel>>;

// Walks the months of the statement. The repository owns the collection and, through it, the
// list and its months.
class ColecaoRendaVariavel
{
  public:
    explicit ColecaoRendaVariavel(ListaRendaVariavel lista = {}) : lista_(std::move(lista)) {}

    ListaRendaVariavel& GetLista() { return lista_; }
    const ListaRendaVariavel& GetLista() const { return lista_; }
    RendaVariavel* Primeiro() const; // the list must not be empty
    RendaVariavel* Proximo(const RendaVariavel* mes) const;
    bool TemProximo(const RendaVariavel* mes) const;
    int Quantidade() const { return static_cast<int>(lista_.size()); }
    RendaVariavel* ObterPorMes(int mes) const;
    bool EstaPreenchida() const;

  private:
    ListaRendaVariavel lista_;
};

class IRepositorioRendaVariavel
{
  public:
    virtual ~IRepositorioRendaVariavel() = default;
    // The collection stays the repository's.
    virtual ColecaoRendaVariavel* Recuperar(const IdDeclaracao& id) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
};

class CadastroRendaVariavel
{
  public:
    explicit CadastroRendaVariavel(std::shared_ptr<IRepositorioRendaVariavel> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    ColecaoRendaVariavel* Recuperar(const IdDeclaracao& id) { return repositorio_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    // Null for a month outside 1 to 12 or missing from the statement.
    RendaVariavel* ObterMes(const IdDeclaracao& id, int mes);
    static bool MesValido(int mes) { return mes >= 1 && mes <= 12; }

    // Month level; every operation answers 0 for a month outside 1 to 12.
    double ObterResultadoComuns(const IdDeclaracao& id, int mes);
    double ObterResultadoDayTrade(const IdDeclaracao& id, int mes);
    double ObterPrejuizoACompensarComuns(const IdDeclaracao& id, int mes);
    double ObterPrejuizoACompensarDayTrade(const IdDeclaracao& id, int mes);
    double ObterBaseCalculoComuns(const IdDeclaracao& id, int mes);
    double ObterBaseCalculoDayTrade(const IdDeclaracao& id, int mes);
    double ObterPrejuizoACompensarComunsProximoMes(const IdDeclaracao& id, int mes);
    double ObterPrejuizoACompensarDayTradeProximoMes(const IdDeclaracao& id, int mes);
    double ObterImpostoDevidoComuns(const IdDeclaracao& id, int mes);
    double ObterImpostoDevidoDayTrade(const IdDeclaracao& id, int mes);
    double ObterImpostoDevidoMes(const IdDeclaracao& id, int mes);
    double ObterIRFonteDayTradeACompensar(const IdDeclaracao& id, int mes);
    double ObterIRFonteDayTradeACompensarProximoMes(const IdDeclaracao& id, int mes);
    double ObterImpostoAPagar(const IdDeclaracao& id, int mes);
    double ObterImpostoRendaFonteLeiMes(const IdDeclaracao& id, int mes);

    // Year level.
    double ObterTotalBaseCalculo(const IdDeclaracao& id);
    double ObterTotalBaseCalculoAnual(const IdDeclaracao& id) { return ObterTotalBaseCalculo(id); }
    double ObterTotalResultados(const IdDeclaracao& id);
    double ObterTotalImpostoPago(const IdDeclaracao& id);
    double ObterTotalImpostoRendaFonteLei(const IdDeclaracao& id);
    double ObterTotalIRFonteDayTrade(const IdDeclaracao& id);
    double ObterTotalImpostoDevido(const IdDeclaracao& id);
    double ObterTotalImpostoDevidoMeses(const IdDeclaracao& id);
    double ObterTotalImpostoAPagar(const IdDeclaracao& id);
    double ObterIRFonteDayTradeACompensarDezembro(const IdDeclaracao& id);
    double ObterIRFonteDayTradeACompensarEmDezembro(const IdDeclaracao& id);
    double ObterPrejuizoACompensarExercicioSeguinte(const IdDeclaracao& id);
    double ObterPrejuizoACompensarDezembro(const IdDeclaracao& id);
    double ObterGanhoLiquidoTributacaoExclusiva(const IdDeclaracao& id);

    void VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista);

    // The figures of one month, computed from January on.
    struct CalculoOperacao {
        double resultado = 0;          // R
        double prejuizoACompensar = 0; // P: loss carried into the month
        double baseCalculo = 0;        // B
        double prejuizoProximoMes = 0; // L: loss left after the month
        double impostoDevido = 0;
    };
    struct CalculoMes {
        CalculoOperacao comuns;
        CalculoOperacao dayTrade;
        double impostoDevidoMes = 0;  // T
        double irFonteACompensar = 0; // W: day-trade withholding carried into the month
        double irFonteProximoMes = 0; // V: day-trade withholding left after the month
        double impostoAPagar = 0;     // A
    };
    // Zeros for a month outside 1 to 12.
    CalculoMes CalcularMes(const IdDeclaracao& id, int mes);

  private:
    void VerificarTamanhoDoMes(const IdDeclaracao& id, int mes, int item, ListaPendencias& lista);
    void VerificarTamanhoDoAno(const IdDeclaracao& id, int item, ListaPendencias& lista);

    std::shared_ptr<IRepositorioRendaVariavel> repositorio_;
};
