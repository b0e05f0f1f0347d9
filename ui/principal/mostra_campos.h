#pragma once

class IdDeclaracao;
class Pendencia;

// Opens the ficha of a pendency at its field; the main window implements it.
class IMostraCampos
{
  public:
    virtual ~IMostraCampos() = default;
    virtual void MostrarCampo(IdDeclaracao& declaracao, const Pendencia& pendencia) = 0;
};
