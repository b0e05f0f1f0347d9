#pragma once
// The variable-income statement in the declaration document: section "RendaVariaveis" after
// "Inventariante", one "RendaVariavel" per month with its "GCComuns" and "GCDayTrade".

#include "model/renda_variavel.h"
#include "persistence/xml_base.h"

#include <memory>

class FabricaGanhosLiquidosPerdas
{
  public:
    FabricaGanhosLiquidosPerdas() = delete;

    static void CriarElemento(const GanhosLiquidosPerdas& registro, NoXML elemento);
    // Each market read on its own: a missing or unreadable one stays 0.
    static GanhosLiquidosPerdas CriarObjeto(NoXML elemento);
};

class FabricaRendaVariavel
{
  public:
    FabricaRendaVariavel() = delete;

    // The seven month attributes, then "GCComuns" and "GCDayTrade".
    static void CriarElemento(const RendaVariavel& mes, NoXML elemento);
    // Null for a null element or a "Mes" that is missing, empty or not an integer.
    static std::unique_ptr<RendaVariavel> CriarObjeto(NoXML elemento);
};

class FabricaColecaoRendaVariavel
{
  public:
    FabricaColecaoRendaVariavel() = delete;

    static void CriarElemento(const ListaRendaVariavel& lista, NoXML elemento);
    // One month per readable "RendaVariavel" child, in document order.
    static ListaRendaVariavel CriarLista(NoXML elemento);
    // Exactly the months 1 to 12 in order: a missing month comes back empty, a repeated one
    // keeps its first reading and a month outside the year is dropped.
    static ListaRendaVariavel CompletarAno(ListaRendaVariavel lista);
    // Twelve empty months, as a new declaration holds them.
    static void CriarElementoAnoVazio(NoXML elemento);
};

inline constexpr int CodigoCacheRendaVariavel = 14;

class RepositorioRendaVariavelXML : public IRepositorioRendaVariavel
{
  public:
    explicit RepositorioRendaVariavelXML(std::shared_ptr<IRepositorioVeskXML> central);

    ColecaoRendaVariavel* Recuperar(const IdDeclaracao& id) override;
    void Salvar(const IdDeclaracao& id) override;

  private:
    bool CacheDe(const IdDeclaracao& id) const;
    void GarantirCache(const IdDeclaracao& id);
    void CarregarCache();
    void LimparCache();

    std::shared_ptr<IRepositorioVeskXML> central_;
    std::unique_ptr<ColecaoRendaVariavel> colecao_;
};

// The facade's way to the variable-income registry; the registry is not its own.
class ControladorRendaVariavel
{
  public:
    explicit ControladorRendaVariavel(CadastroRendaVariavel& cadastro) : cadastro_(cadastro) {}

    ColecaoRendaVariavel* Recuperar(const IdDeclaracao& id) { return cadastro_.Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { cadastro_.Salvar(id); }
    double ObterResultadoComuns(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterResultadoComuns(id, mes);
    }
    double ObterResultadoDayTrade(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterResultadoDayTrade(id, mes);
    }
    double ObterBaseCalculoComuns(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterBaseCalculoComuns(id, mes);
    }
    double ObterBaseCalculoDayTrade(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterBaseCalculoDayTrade(id, mes);
    }
    double ObterPrejuizoACompensarComuns(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterPrejuizoACompensarComuns(id, mes);
    }
    double ObterPrejuizoACompensarDayTrade(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterPrejuizoACompensarDayTrade(id, mes);
    }
    double ObterPrejuizoACompensarComunsProximoMes(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterPrejuizoACompensarComunsProximoMes(id, mes);
    }
    double ObterPrejuizoACompensarDayTradeProximoMes(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterPrejuizoACompensarDayTradeProximoMes(id, mes);
    }
    double ObterImpostoDevidoComuns(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterImpostoDevidoComuns(id, mes);
    }
    double ObterImpostoDevidoDayTrade(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterImpostoDevidoDayTrade(id, mes);
    }
    double ObterImpostoDevidoMes(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterImpostoDevidoMes(id, mes);
    }
    double ObterIRFonteDayTradeACompensar(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterIRFonteDayTradeACompensar(id, mes);
    }
    double ObterIRFonteDayTradeACompensarProximoMes(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterIRFonteDayTradeACompensarProximoMes(id, mes);
    }
    double ObterImpostoAPagar(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterImpostoAPagar(id, mes);
    }
    double ObterImpostoRendaFonteLeiMes(const IdDeclaracao& id, int mes)
    {
        return cadastro_.ObterImpostoRendaFonteLeiMes(id, mes);
    }
    double ObterTotalImpostoPago(const IdDeclaracao& id) { return cadastro_.ObterTotalImpostoPago(id); }
    double ObterGanhoLiquidoTributacaoExclusiva(const IdDeclaracao& id)
    {
        return cadastro_.ObterGanhoLiquidoTributacaoExclusiva(id);
    }

  private:
    CadastroRendaVariavel& cadastro_;
};
