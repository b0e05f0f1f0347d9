#pragma once
// The estate ficha: who administers the estate of a deceased taxpayer (CPF, name, address).

#include <QString>
#include <memory>

#include "ui/fichas/base/frame_generico.h"

class IFachadaVesk;
class IdDeclaracao;
class Inventariante;
class Pendencia;

class TfmInventariante : public TFrameGenerico
{
  public:
    TfmInventariante();
    ~TfmInventariante() override;

    void Carregar(IdDeclaracao& declaracao) override;
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override;
    void Gravar() override;

    // The control a pendency's field caption points at; null for a caption the ficha does not
    // know.
    QWidget* ControleDoCampo(const QString& campo) const;

  private:
    IFachadaVesk& FachadaExigida() const;
    Inventariante& Registro() const;
    void TratarSaida(void (TfmInventariante::*saida)());
    void SairCPF();
    void SairNome();
    void SairEndereco();
    void VoltarAoCPF();

    struct Impl;
    std::unique_ptr<Impl> d_;
};
