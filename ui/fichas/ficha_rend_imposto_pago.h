#pragma once
// "Demais Rendimentos e Imposto Pago" of the simplified model: six yearly totals of the holder
// ("do Titular") or of the dependants ("dos Dependentes"), each with its auxiliary table.
// Every field is saved the moment it is left.

#include <memory>

#include "ui/fichas/base/frame_generico.h"

class IdDeclaracao;
class TEditValor;

class TfmRendImpPago : public TFrameGenerico
{
  public:
    TfmRendImpPago();
    ~TfmRendImpPago() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override;

    bool Dependentes() const;
    // The field of line 1 to 6.
    TEditValor* Campo(int linha) const;
    // The auxiliary-table button of line 1 to 6, as a click on it.
    void ClicarQuadro(int linha);

    static inline const QString kCarneLeaoIgualRetido =
        QStringLiteral("Carnê-leão informado é igual ao valor do imposto retido na fonte.%lVocê confirma?");

  protected:
    explicit TfmRendImpPago(bool dependentes);

  private:
    void SairLinha(int indice);

    struct Impl;
    std::unique_ptr<Impl> d_;
};

class TfmRendImpPagoDependente : public TfmRendImpPago
{
  public:
    TfmRendImpPagoDependente();
};
