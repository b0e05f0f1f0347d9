#pragma once
// The program answering where nobody is there to answer (the session ends with it open): a message
// box answers as its Escape answers it, its words kept and, where nobody will ever read them
// otherwise, written to standard error and the log; a box or dialog that waits for an answer is
// answered as its Escape answers it, the one waiting now and any that shows while the object
// lives. Gone, it gives back the boxes it took.

#include <QObject>
#include <memory>
#include <vector>

#include "model/msg_erro.h"

class QWidget;

class TRespostaSemUsuario : public QObject
{
  public:
    // `escrever`: each box's words go to standard error and the log as it comes; else they are
    // only kept, for whoever may show them later. `usuarioDepois`: the user may yet be told them,
    // and correct a value a field refused, which then holds.
    explicit TRespostaSemUsuario(bool escrever, bool usuarioDepois = false);
    ~TRespostaSemUsuario() override;
    TRespostaSemUsuario(const TRespostaSemUsuario&) = delete;
    TRespostaSemUsuario& operator=(const TRespostaSemUsuario&) = delete;

    // The message boxes asked for so far, in order.
    const std::vector<TPedidoDialogo>& Pedidos() const;

    // The box or dialog that waits for an answer now answered as its Escape answers it, a list
    // dropped down closed first. Only the topmost: the code that showed it goes on with that
    // answer before anything beneath it is answered.
    static void ResponderAoQueEspera();
    // Each box's words, on standard error and in the log.
    static void Escrever(const TPedidoDialogo& pedido);
    // True while one lives that no user follows: the program answers in the user's place, and
    // nobody will correct what he typed.
    static bool NinguemParaCorrigir() { return semUsuarioDepois_ > 0; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    class Exibidor;
    static void ResponderComoEscape(QWidget* janela);
    static void ResponderQuandoNoTopo(QWidget* janela);

    std::shared_ptr<Exibidor> exibidor_;
    std::shared_ptr<IExibidorDialogo> anterior_;
    bool usuarioDepois_;
    static inline int semUsuarioDepois_ = 0;
};
