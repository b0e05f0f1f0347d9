#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout or a shutdown, the terminal closed, Ctrl+C) reach the program
// as an event of its loop: the handler only writes the signal's number into a pipe, read here
// through a QSocketNotifier, and whoever listens acts there, where anything may be done. Once
// installed the handlers stay for the life of the process, whoever listens: a later signal never
// ends the program by its default action, mid-write; it is only noted. A signal the program was
// started ignoring (nohup, a job in the background) stays ignored.

#include <QObject>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

class TSinaisEncerramento : public QObject
{
  public:
    // `aoPrimeiro` is called, from the event loop, for the first signal read by this listener.
    explicit TSinaisEncerramento(std::function<void(int sinal)> aoPrimeiro, QObject* pai = nullptr);
    ~TSinaisEncerramento() override;
    TSinaisEncerramento(const TSinaisEncerramento&) = delete;
    TSinaisEncerramento& operator=(const TSinaisEncerramento&) = delete;

    // The signals this listener read, the first one included.
    int Recebidos() const { return recebidos_; }

    // The signals answered by the program's end.
    static constexpr int kSinais[] = {SIGTERM, SIGHUP, SIGINT};

  private:
    void Ler();

    std::function<void(int)> aoPrimeiro_;
    std::unique_ptr<QSocketNotifier> notificador_;
    int recebidos_ = 0;
};
