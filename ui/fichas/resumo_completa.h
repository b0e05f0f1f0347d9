#pragma once
// The complete model's summaries that only show: taxable income and deductions, and the other
// information (assets and debts, spouse, exempt and exclusive income, taxes paid elsewhere).
// Every amount is computed afresh at each load; nothing is typed and nothing saved.

#include <optional>

#include "model/id_declaracao.h"
#include "model/resumo.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/frame_generico.h"

class QLabel;

class TfmResumoCompleta : public TFrameGenerico
{
  public:
    TfmResumoCompleta();

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override {}

    static constexpr int ContextoAjuda = 7002;

  private:
    std::optional<IdDeclaracao> id_;
    TTabelaResumo<CalculosResumoCompleta> tabela_;
};

class TfmResumoOutras : public TFrameGenerico
{
  public:
    TfmResumoOutras();

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override {}

    static constexpr int ContextoAjuda = 7005;

  private:
    std::optional<IdDeclaracao> id_;
    TTabelaResumo<CalculosResumoCompleta> tabela_;
    QLabel* lResumoBensAnterior_ = nullptr;
    QLabel* lResumoBensAtual_ = nullptr;
    QLabel* lResumoDividasAnterior_ = nullptr;
    QLabel* lResumoDividasAtual_ = nullptr;
    QLabel* lResumoConjuge_ = nullptr;
    QWidget* blResumoConjuge_ = nullptr;
};
