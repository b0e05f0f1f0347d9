#pragma once
// The real program on a virtual X display, driven through the X server as a user drives it
// (xdotool), by a shell script. Every step waits for its event (a window the X server lists, the
// keyboard in a window, a line of the log, a process's end), each wait with the tests' deadline of
// its own, however long a busy machine takes for the steps before it; a key is sent only once the
// window it is meant for holds the keyboard, as a user types only into the window he sees come.
//
// The script finds, besides its own arguments ($1...):
//   tela SIZE       starts the virtual display (Xvfb; DISPLAY names it) and ends the script with
//                   SEM_TELA when there is none;
//   gerenciador     starts a window manager on it (openbox, asked through xprop), which gives the
//                   keyboard to the window that comes, as on a desktop (SEM_GERENCIADOR when none);
//   ate CMD...      runs CMD until it succeeds, up to the deadline; given up sooner once the process
//                   $vigiado (when set) has ended, since the event then never comes;
//   vivo PID        whether the process runs (an ended child not yet waited for does not);
//   teclado_em NOME whether the window holding the keyboard (the X input focus, asked through
//                   xdotool) has a name starting with NOME; `foco` says which it is.
// The display and the manager are ended with the script.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "tests/support/prazo.h"

namespace tela_virtual
{

// Xvfb chooses a free display itself and writes its number once it accepts connections
// (-displayfd): no race for a number with the servers other tests start beside it. It is never
// reset (-noreset): the last client leaving resets it, and a check that came before the manager
// (or the program) would leave it resetting just as the manager connects, which then ends.
inline const char* const kAjudantes = R"sh(
prazo="$1"; shift
vivo() { kill -0 "$1" 2>/dev/null && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
ate() {
  limite=$(( $(date +%s) + prazo ))
  until "$@"; do
    [ -z "$vigiado" ] || vivo "$vigiado" || return 1
    [ "$(date +%s)" -lt "$limite" ] || return 1
    sleep 0.1
  done
}
trap 'kill $wm $x 2>/dev/null; for f in $wm $x; do wait $f; done' EXIT
tela_respondeu() { [ "$(wc -l <tela.txt)" -gt 0 ] || ! vivo $x; }
tela() {
  : >tela.txt
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>tela.txt 2>xvfb.err & x=$!
  ate tela_respondeu
  if [ "$(wc -l <tela.txt)" -eq 0 ]; then
    echo SEM_TELA; cat xvfb.err; exit 0
  fi
  export DISPLAY=":$(head -n 1 tela.txt)"
}
com_gerenciador() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || ! vivo $wm; }
gerenciador() {
  openbox --sm-disable 2>openbox.err & wm=$!
  ate com_gerenciador
  if ! vivo $wm; then
    echo SEM_GERENCIADOR; cat openbox.err; exit 0
  fi
}
foco() { xdotool getwindowfocus getwindowname 2>/dev/null; }
teclado_em() {
  case "$(foco)" in
    "$1"*) return 0 ;;
  esac
  return 1
}
)sh";

// The script run by sh after the helpers, in `processo`'s folder and environment (without the
// display or the platform the tests run with), its arguments after the deadline in seconds. The
// whole is only guarded against a hang, at `esperas` deadlines. Its standard output, then its
// standard error.
inline QString Executar(QProcess& processo, const QString& roteiro, const QStringList& argumentos,
                        int esperas)
{
    QProcessEnvironment ambiente = processo.processEnvironment();
    if (ambiente.isEmpty())
        ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
    ambiente.remove(QStringLiteral("DISPLAY"));
    processo.setProcessEnvironment(ambiente);
    const int segundos = prazo::kEventoMs / 1000;
    processo.start(QStringLiteral("timeout"),
                   QStringList{QString::number(esperas * segundos), QStringLiteral("sh"),
                               QStringLiteral("-c"), QString::fromUtf8(kAjudantes) + roteiro,
                               QStringLiteral("roteiro"), QString::number(segundos)} +
                       argumentos);
    if (!processo.waitForFinished((esperas * segundos + 10) * 1000)) {
        ADD_FAILURE() << "o roteiro não terminou";
        processo.kill();
        processo.waitForFinished(prazo::kEventoMs);
    }
    return QString::fromUtf8(processo.readAllStandardOutput()) +
           QString::fromUtf8(processo.readAllStandardError());
}

} // namespace tela_virtual
