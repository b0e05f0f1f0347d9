#pragma once
// Message boxes of the program, shown with QMessageBox: modal, on top and centred.

#include "model/msg_erro.h"

class QMessageBox;

class ExibidorDialogoQt : public IExibidorDialogo
{
  public:
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override;

    // Builds the box without showing it, so its buttons and texts can be checked.
    static std::unique_ptr<QMessageBox> MontarCaixa(const TPedidoDialogo& pedido);
};
