#pragma once
// The taxpayer's identification ficha: name, birth date, voter title, occupation, the postal
// address in Brazil or abroad with telephone, and the declaration-level questions with the
// receipt numbers that go with them. Its two pick dialogs are in escolhas_contribuinte.h.

#include <QString>
#include <memory>

#include "ui/fichas/base/frame_generico.h"

class IdDeclaracao;
class Pendencia;

class TFMContribuinte : public TFrameGenerico
{
  public:
    TFMContribuinte();
    ~TFMContribuinte() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

    static constexpr int ContextoAjuda = 3001;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
