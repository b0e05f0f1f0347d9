#pragma once
// Whether the window's thread kept answering while a screen waited on folders: the longest it went
// without running its timers, and the bound a screen test holds it to.

#include <QTimer>
#include <algorithm>
#include <chrono>

#include "tests/delivery/pastas_sem_resposta.h"

namespace pulso_janela
{

using Relogio = std::chrono::steady_clock;

// Within a few seconds: far above one bounded wait, far below a wait held until a folder answers.
inline constexpr auto kPoucosSegundos = sem_resposta::kMuitasEsperas / 2;

inline double Segundos(Relogio::duration duracao)
{
    return std::chrono::duration<double>(duracao).count();
}

// The longest the window's thread went without running its timers while it lives.
class Pulso
{
  public:
    Pulso()
    {
        QObject::connect(&relogio_, &QTimer::timeout, [this] {
            const auto agora = Relogio::now();
            maior_ = std::max(maior_, agora - ultimo_);
            ultimo_ = agora;
        });
        relogio_.start(20);
    }
    Relogio::duration Maior()
    {
        maior_ = std::max(maior_, Relogio::now() - ultimo_);
        return maior_;
    }

  private:
    QTimer relogio_;
    Relogio::time_point ultimo_ = Relogio::now();
    Relogio::duration maior_{};
};

} // namespace pulso_janela
