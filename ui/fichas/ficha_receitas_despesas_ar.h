#pragma once
// The rural activity's gross receipts and costing/investment expenses in Brazil, month by
// month in reais: a grid of the twelve months of 2005 with the totals row. The months are
// stored as the user moves through the grid and the section written when the ficha is left.
// With no rural receipts or expenses yet, loading it offers the rural-activity import.

#include <memory>
#include <optional>

#include "model/id_declaracao.h"
#include "ui/entrega/oferta_importacao.h"
#include "ui/fichas/base/frame_generico.h"

class IIteratorReceitasDespesasAR;
class QPushButton;
class TGradeAR;

// The import of the rural cash book's export file through the import screens, from the Brazil
// ficha or the one abroad.
ResultadoImportacao OferecerImportacaoRural(const IdDeclaracao& id, bool exterior);

class TfmReceitasDespesasAR : public TFrameGenerico
{
  public:
    TfmReceitasDespesasAR();

    static constexpr int ContextoAjuda = 17503;
    static inline const QString kTitulo = QStringLiteral("Receitas e Despesas - Brasil");
    static constexpr int LinhaTotal = 13;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;

    TGradeAR* Grade() const { return sgARRecDesp_; }
    void Button1Click();

  private:
    void Dimensionar();
    void Preencher();
    // The month's two cells from its record.
    void MostrarMes(int mes);
    void Totalizar();
    // The month's receipts and expenses from the row's two cells; a refused value, or a text
    // that is no amount, is told and the month keeps, and shows again, what it had.
    void GuardarLinha(int mes);
    void GuardarTodas();
    const IdDeclaracao& Id() const { return *id_; }

    std::optional<IdDeclaracao> id_;
    std::shared_ptr<IIteratorReceitasDespesasAR> meses_;
    TGradeAR* sgARRecDesp_;
    QPushButton* button1_;
};
