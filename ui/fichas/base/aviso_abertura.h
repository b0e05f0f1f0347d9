#pragma once
// The notices some fichas show when they open (who must fill them, where their data come
// from), only while the preference for message screens is on. A notice goes through the
// installed message shower: the program's own shower shows this dialog, a test's recorder
// reads its caption and text.

#include <QDialog>
#include <QString>

#include "model/msg_erro.h"

struct TTextoAviso {
    QString legenda;   // the window's caption
    QString titulo;    // a bold heading above the text; may be empty
    QString texto;     // the notice itself
    QString itens;     // a bold list below the text; may be empty
    int contextoAjuda; // 0: no help button
};

class TAvisoAbertura : public QDialog
{
  public:
    explicit TAvisoAbertura(const TTextoAviso& aviso, QWidget* dono = nullptr);

    // Shows the notice when the preference for message screens is on.
    static void Mostrar(const TTextoAviso& aviso);
    // The request the shower receives: the heading, the text and the list, one after another.
    static TPedidoDialogo Pedido(const TTextoAviso& aviso);
};
