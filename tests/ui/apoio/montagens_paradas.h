#pragma once
// What the screen tests beside real mounts that do not answer (montagem_parada.h) share: a guard that
// lets the mounts go once the test ran longer than the window may ever be held, so that a regression
// fails the test instead of hanging it, and the longest the window's thread went without running its
// timers.

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/delivery/montagem_parada.h"
#include "tests/delivery/pastas_sem_resposta.h"

namespace montagem_parada
{

// Within a few seconds: far above one bounded wait, far below a wait held until the guard.
inline constexpr auto kPoucosSegundos = sem_resposta::kMuitasEsperas / 2;

// Lets the mounts go once the test has run longer than the window may ever be held.
class Guarda
{
  public:
    explicit Guarda(Montagens& montagens)
        : fio_([this, &montagens] {
              std::unique_lock<std::mutex> trava(trava_);
              if (!mudou_.wait_for(trava, sem_resposta::kMuitasEsperas, [this] { return fim_; })) {
                  soltou_ = true;
                  montagens.Soltar();
              }
          })
    {
    }
    ~Guarda() { Terminar(); }
    Guarda(const Guarda&) = delete;
    Guarda& operator=(const Guarda&) = delete;
    // Whether the mounts had to be let go; the guard ends.
    bool Terminar()
    {
        {
            const std::lock_guard<std::mutex> trava(trava_);
            fim_ = true;
        }
        mudou_.notify_all();
        if (fio_.joinable())
            fio_.join();
        return soltou_;
    }

  private:
    std::mutex trava_;
    std::condition_variable mudou_;
    bool fim_ = false;
    bool soltou_ = false;
    std::thread fio_;
};

// When the window's thread ran its timers while it lives.
class Pulso
{
  public:
    using Relogio = std::chrono::steady_clock;

    Pulso()
    {
        QObject::connect(&relogio_, &QTimer::timeout, [this] { batidas_.push_back(Relogio::now()); });
        relogio_.start(20);
    }
    // The longest it went without running them, from `desde` on (from the start when none) until now.
    Relogio::duration Maior(Relogio::time_point desde = {}) const
    {
        Relogio::time_point anterior = std::max(inicio_, desde);
        Relogio::duration maior{};
        for (const Relogio::time_point batida : batidas_) {
            if (batida <= anterior)
                continue;
            maior = std::max(maior, batida - anterior);
            anterior = batida;
        }
        return std::max(maior, Relogio::now() - anterior);
    }
    // How many times it ran them between `desde` and `ate`.
    int Batidas(Relogio::time_point desde, Relogio::time_point ate) const
    {
        return static_cast<int>(
            std::count_if(batidas_.begin(), batidas_.end(),
                          [&](Relogio::time_point batida) { return batida > desde && batida < ate; }));
    }

  private:
    QTimer relogio_;
    const Relogio::time_point inicio_ = Relogio::now();
    std::vector<Relogio::time_point> batidas_;
};

} // namespace montagem_parada
