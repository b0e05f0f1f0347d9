#pragma once
// Message boxes of the program, shown with QMessageBox: modal, on top, centred and within the
// screen (TCaixaMensagem).

#include "model/msg_erro.h"

class QMessageBox;

class ExibidorDialogoQt : public IExibidorDialogo
{
  public:
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override;

    // Builds the box without showing it, so its buttons and texts can be checked.
    static std::unique_ptr<QMessageBox> MontarCaixa(const TPedidoDialogo& pedido);
    // The answer Escape gives that box, by Qt's rule: Cancel; else its only button (the detail's
    // aside); else its only button that rejects, or its only No. Nenhum where Escape does nothing.
    static TResultadoModal RespostaEscape(const TPedidoDialogo& pedido);
};
