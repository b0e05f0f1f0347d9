#pragma once
// The program's application object. Whatever an event handler lets escape ends here instead
// of tearing the program down: a storage failure closes the open declaration (its data can no
// longer be trusted; the user hears of it only when one was open), a damaged reference table ends
// the program (the installation is broken), anything else is logged and shown only when the
// settings ask for it.

#include <QApplication>
#include <exception>

class TAplicacaoVesk : public QApplication
{
  public:
    TAplicacaoVesk(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // The same handling for failures caught outside event dispatch (start-up, shutdown).
    void TratarExcecao(std::exception_ptr excecao);

    // How many events this thread is handling, one inside another: 1 when the handler of an event
    // runs straight from an event loop with nothing of the program's beneath it; more inside an
    // event loop or a processing of events that a handler runs (a modal dialog, a wait).
    static int EventosEmCurso();

    static inline const QString kMsgDeclaracaoFechada = QStringLiteral("A declaração atual foi fechada.");
    static inline const QString kMsgArquivoCorrompido = QStringLiteral("Arquivo corrompido: %s");
    static inline const QString kMsgExcecaoNaoTratada =
        QStringLiteral("Mensagem de exceção não tratada :%l--> %s");

  protected:
    // Drops the open declaration: the facade saves what is pending and forgets its caches. Answers
    // whether a declaration was open to be closed, which the user is then told; without a window to
    // ask, the facade's is taken to be.
    virtual bool FecharDeclaracao();
    // Leaves the event loop with a failure code.
    virtual void Encerrar();

  private:
    static inline thread_local int eventosEmCurso_ = 0;

    static void RegistrarExcecao(const QString& mensagem);
    void TratarErroRepositorio(const QString& mensagem);
    void TratarTabelaCorrompida(const QString& mensagem);
    void TratarOutra(const QString& mensagem);
    static void Mostrar(const QString& mensagem);
};
