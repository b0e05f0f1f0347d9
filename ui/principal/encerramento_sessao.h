#pragma once
// The end of the session with the program open. SIGTERM, SIGHUP, SIGINT and the session manager's
// request to save close the main window as Alt+F4 closes it: the ficha on screen stores what was
// typed, the declaration is closed, the program ends.
//
// Nobody is there to answer: a box or dialog waiting for an answer is answered as its Escape
// answers it, and so is every box that comes after, its words written to standard error. A signal
// leaves the run's event loop, every loop beneath it ending as the code that opened it goes on
// with that answer; the window is closed once the loop is left (Concluir), with nothing of a
// command beneath it. A save that fails there ends the program all the same: what was stored
// stays as it was.
//
// The session manager's request is answered inside it, when no command runs (else it is taken as a
// signal): where the save fails and the session lets the program speak, the user hears it in the
// boxes of Alt+F4's failed close and the logout is cancelled. So where a field refuses what was
// typed: the user hears the field's words, and the program stays open on it with the text as typed;
// where the session does not let it speak, the close goes on without that value, as at a signal.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class TFMPrincipal;
class TRespostaSemUsuario;
class TSinaisEncerramento;

class TEncerramentoSessao : public QObject
{
  public:
    // What the session manager's request lets the program do (QSessionManager, which only a
    // session makes).
    class IPedidoSessao
    {
      public:
        virtual ~IPedidoSessao() = default;
        // Whether the user may be told now (the session may make the program wait for its turn).
        virtual bool PermiteInteracao() = 0;
        // The logout does not go on.
        virtual void Cancelar() = 0;
    };

    // Listens from now on. `terminar` leaves the run's event loop with that result
    // (QCoreApplication::exit, in the program).
    explicit TEncerramentoSessao(std::function<void(int resultado)> terminar);
    ~TEncerramentoSessao() override;
    TEncerramentoSessao(const TEncerramentoSessao&) = delete;
    TEncerramentoSessao& operator=(const TEncerramentoSessao&) = delete;

    // The window the end closes. An end asked before there is one answers what waits and keeps
    // the run from entering its loop.
    void SetJanela(TFMPrincipal* janela);
    // The session asked the end: the run's loop is being left, or must not be entered.
    bool Pedido() const { return pedido_; }
    // Once the run's loop was left: the window closed for the session when it asked the end.
    // False when what was on screen could not be stored (told on standard error).
    bool Concluir();

    // The session manager's request to save (QGuiApplication::commitDataRequest).
    void AtenderPedidoDeGravacao(IPedidoSessao& pedido);

  private:
    void Pedir();
    // The window's close with nobody to answer; false when it could not store what it showed.
    bool FecharJanela();
    static bool CorrendoComando();

    std::function<void(int)> terminar_;
    QPointer<TFMPrincipal> janela_;
    std::unique_ptr<TSinaisEncerramento> sinais_;
    std::unique_ptr<TRespostaSemUsuario> semUsuario_;
    bool pedido_ = false;
};
