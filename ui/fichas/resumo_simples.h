#pragma once
// The simplified model's summary (income, the simplified discount, the tax, the refund with
// its bank account, the quotas of the tax to pay and the other information) and its
// transports (the amounts carried in from the rural, capital-gain and variable-income
// records). The summary saves the declaration when left, and writes only what it stores when it
// changed (GuardadoDoResumo); the transports never save.

#include <memory>
#include <optional>

#include "model/id_declaracao.h"
#include "model/resumo.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/fichas/base/resumo_comum.h"
#include "ui/fichas/parcelamento_imposto.h"

class InformacoesBancarias;
class QLabel;

class TfmResumoSimples : public TFrameGenerico
{
  public:
    TfmResumoSimples();
    ~TfmResumoSimples() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override;

    void HabilitarDadosBancarios(bool habilitar);
    void HabilitarQuotas(bool habilitar);
    const TControlesBancarios& ControlesBancarios() const { return bancarios_; }
    TSpinQuotas* Quotas() const { return seQuotasSimples_; }
    TControleQuotas& ControleQuotas() { return *quotas_; }
    bool EnderecoExterior() const { return enderecoExterior_; }

    static constexpr int ContextoAjuda = 9501;

  private:
    InformacoesBancarias& Informacoes();
    void ColetarDadosBancarios();

    std::optional<IdDeclaracao> id_;
    std::unique_ptr<CalculosResumoSimples> resumo_;
    TTabelaResumo<CalculosResumoSimples> tabela_;
    TTabelaResumo<CalculosResumoSimples> outras_;
    TControlesBancarios bancarios_;
    TSpinQuotas* seQuotasSimples_ = nullptr;
    TBevelLabel* blImpostoPagarSimples_ = nullptr;
    TBevelLabel* blValorQuotaSimples_ = nullptr;
    TBevelLabel* blBensAnterior_ = nullptr;
    TBevelLabel* blBensAtual_ = nullptr;
    TBevelLabel* blDividasAnterior_ = nullptr;
    TBevelLabel* blDividasAtual_ = nullptr;
    std::unique_ptr<TControleQuotas> quotas_;
    bool enderecoExterior_ = false;
    GuardadoDoResumo guardado_;
};

class TfmTransportes : public TFrameGenerico
{
  public:
    TfmTransportes();

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override {}

    static constexpr int ContextoAjuda = 13501;

  private:
    std::optional<IdDeclaracao> id_;
    TTabelaResumo<CalculosTransporte> tabela_;
};
