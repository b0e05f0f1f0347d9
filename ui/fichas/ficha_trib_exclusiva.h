#pragma once
// "Rendimentos Sujeitos à Tributação Exclusiva/Definitiva" of the complete model: nine numbered
// lines, five carried from other records and shown, four typed (with their auxiliary tables).
// Saved when the ficha is left.

#include <memory>

#include "ui/fichas/base/frame_generico.h"

class IdDeclaracao;
class Pendencia;
class RendTribExclusiva;

class TfmTribExcl : public TFrameGenerico
{
  public:
    TfmTribExcl();
    ~TfmTribExcl() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;

    static constexpr int ContextoAjuda = 6001;

  private:
    RendTribExclusiva& Registro() const;
    void AtualizarTotal();
    void ClicarQuadro(int linha);
    // The value stored when it differs from the record's, the ficha then modified.
    void Guardar(double (RendTribExclusiva::*obter)() const, void (RendTribExclusiva::*guardar)(double),
                 double valor);
    void GuardarDescricao(const QString& descricao);

    struct Impl;
    std::unique_ptr<Impl> d_;
};
