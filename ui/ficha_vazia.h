#pragma once
// A ficha whose screen is not written yet: it keeps its place in the tree, its caption and
// its help context, loads and saves nothing. A ficha shared by the Brasil and Exterior rural
// groups retitles itself for the group of the selected tree node, as the real ones do.

#include "ui/frame_generico.h"

class QLabel;

class TFichaVazia : public TFrameGenerico
{
  public:
    // `tituloRural`: the caption without its " - Brasil"/" - Exterior" ending, for a ficha
    // that serves both rural groups; empty for any other.
    explicit TFichaVazia(const QString& titulo, int contextoAjuda = 0,
                         const QString& tituloRural = QString());

    void Carregar(IdDeclaracao& declaracao) override;
    void Gravar() override {}

    int ContextoAjuda() const;

  private:
    void TitularPeloGrupo();

    QString tituloRural_;
    QLabel* lTitulo_;
};
