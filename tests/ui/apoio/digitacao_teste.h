#pragma once
// A user typing on at his pace into the program's modal windows: each key goes where the keyboard
// is, once the modal window on top (the dialog being filled in, or a box that a key opened) holds
// it and the program has run what it queued for the key before, as a user types the next key only
// after the last one landed. The script reads as it is typed: letters, digits and blanks as they
// are, named keys in angle brackets: <Tab>, <S-Tab>, <Return>, <Esc>.
//
// Each key waits for the keyboard with a deadline of its own; past it the test fails and the modal
// windows are closed, so the code under test never waits for good for a key that is not coming.
// `aoFim`, when given, runs once every key is typed and the keyboard is in a modal window again: to
// look at that window and close it.
//
// A typist who does not wait for the program types through the window system instead (the keys
// are queued as the window system queues what the keyboard sends, for the window that holds the
// keyboard as the window system sees it, and the program takes them when its event loop comes to
// them): all at once, faster than a busy program takes them (DigitarDeUmaVez), or at a person's
// pace whether or not the window meant for them came (DigitacaoNoRitmo); and clicks the same way,
// ahead of the keys typed after (EnfileirarClique).

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <utility>
#include <vector>

#include "tests/support/prazo.h"

namespace digitacao
{

// How a typist who does not wait for the program types: every key at once, or at a person's pace.
enum class Ritmo { DeUmaVez, DePessoa };

// A person's pause between two keys.
inline constexpr int kPassoDePessoaMs = 150;

inline const char* NomeDoRitmo(Ritmo ritmo)
{
    return ritmo == Ritmo::DeUmaVez ? "de uma vez" : "no ritmo de uma pessoa";
}

struct Tecla {
    Qt::Key tecla = Qt::Key_unknown;
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
    char letra = 0; // typed as the character it writes
};

inline Tecla Nomeada(const QString& nome)
{
    if (nome == QLatin1String("Tab"))
        return {Qt::Key_Tab};
    if (nome == QLatin1String("S-Tab"))
        return {Qt::Key_Backtab, Qt::ShiftModifier};
    if (nome == QLatin1String("Return"))
        return {Qt::Key_Return};
    if (nome == QLatin1String("Esc"))
        return {Qt::Key_Escape};
    ADD_FAILURE() << "tecla desconhecida no roteiro: " << nome.toStdString();
    return {};
}

// The keys of a script, in the order they are typed.
inline std::vector<Tecla> Teclas(const QString& roteiro)
{
    std::vector<Tecla> teclas;
    for (qsizetype i = 0; i < roteiro.size(); ++i) {
        const qsizetype fim = roteiro.at(i) == QLatin1Char('<') ? roteiro.indexOf(QLatin1Char('>'), i) : -1;
        if (fim < 0) {
            teclas.push_back({Qt::Key_unknown, Qt::NoModifier, roteiro.at(i).toLatin1()});
            continue;
        }
        teclas.push_back(Nomeada(roteiro.mid(i + 1, fim - i - 1)));
        i = fim;
    }
    return teclas;
}

// The key pressed and released for `janela`, queued as the window system queues it: a capital with
// Shift held, and with the text the keyboard gives each key.
inline void Enfileirar(QWindow& janela, const Tecla& tecla)
{
    int codigo = tecla.tecla;
    Qt::KeyboardModifiers modificadores = tecla.modificadores;
    QString texto;
    if (tecla.letra) {
        const QChar letra = QLatin1Char(tecla.letra);
        codigo = letra.toUpper().unicode();
        if (letra.isUpper())
            modificadores |= Qt::ShiftModifier;
        texto = QString(letra);
    } else if (tecla.tecla == Qt::Key_Tab) {
        texto = QStringLiteral("\t");
    } else if (tecla.tecla == Qt::Key_Return) {
        texto = QStringLiteral("\r");
    } else if (tecla.tecla == Qt::Key_Escape) {
        texto = QStringLiteral("\x1b");
    }
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            &janela, tipo, codigo, modificadores, texto);
}

} // namespace digitacao

// A click on `botao` as the mouse gives it: pressed and released over its middle, queued by the
// window system for the button's window, so that the keys queued after it are taken after it.
inline void EnfileirarClique(QWidget& botao)
{
    const QPoint meio = botao.rect().center();
    QWindow* janelaDoBotao = botao.window()->windowHandle();
    const QPointF ponto = botao.mapTo(botao.window(), meio);
    const QPointF global = botao.mapToGlobal(meio);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        janelaDoBotao, ponto, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        janelaDoBotao, ponto, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

// Every key of the script queued at once for `janela`, the window that holds the keyboard: none is
// taken before the call returns, as when a busy program comes to its queue only after the user
// typed on.
inline void DigitarDeUmaVez(QWindow& janela, const QString& roteiro)
{
    for (const digitacao::Tecla& tecla : digitacao::Teclas(roteiro))
        digitacao::Enfileirar(janela, tecla);
}

// A person typing on at his pace, a key every `passoMs`, each queued for the window that holds the
// keyboard when he types it, without waiting for the program nor for a window to come. `aoFim`,
// when given, runs once the last key is typed.
class DigitacaoNoRitmo
{
  public:
    DigitacaoNoRitmo(const QString& roteiro, int passoMs, std::function<void()> aoFim = {})
        : teclas_(digitacao::Teclas(roteiro)), aoFim_(std::move(aoFim))
    {
        relogio_.setInterval(passoMs);
        QObject::connect(&relogio_, &QTimer::timeout, [this] { Proxima(); });
        relogio_.start();
    }
    DigitacaoNoRitmo(const DigitacaoNoRitmo&) = delete;
    DigitacaoNoRitmo& operator=(const DigitacaoNoRitmo&) = delete;

    // Every key typed; the program may not have taken them yet.
    bool Terminada() const { return proxima_ == teclas_.size(); }

  private:
    void Proxima()
    {
        QWindow* foco = QGuiApplication::focusWindow();
        if (!Terminada() && foco) {
            digitacao::Enfileirar(*foco, teclas_[proxima_++]);
        } else if (!Terminada()) {
            ADD_FAILURE() << "nenhuma janela tem o teclado para a tecla " << proxima_ + 1;
            proxima_ = teclas_.size();
        }
        if (!Terminada())
            return;
        relogio_.stop();
        if (aoFim_)
            aoFim_();
    }

    std::vector<digitacao::Tecla> teclas_;
    std::function<void()> aoFim_;
    size_t proxima_ = 0;
    QTimer relogio_;
};

class Digitacao
{
  public:
    explicit Digitacao(const QString& roteiro, std::function<void()> aoFim = {})
        : teclas_(digitacao::Teclas(roteiro)), aoFim_(std::move(aoFim))
    {
        Agendar(kPassoMs);
    }
    Digitacao(const Digitacao&) = delete;
    Digitacao& operator=(const Digitacao&) = delete;

    // Every key typed and the work of each done; `aoFim` run.
    bool Terminada() const { return terminada_; }

    // Closes the modal windows still open, the top one first.
    static void FecharModais()
    {
        for (QWidget* modal = QApplication::activeModalWidget(); modal;
             modal = QApplication::activeModalWidget()) {
            if (auto* dialogo = qobject_cast<QDialog*>(modal))
                dialogo->reject();
            else
                modal->close();
        }
    }

  private:
    using Tecla = digitacao::Tecla;

    // A quick typist's pause between two keys.
    static constexpr int kPassoMs = 20;

    static bool TecladoNoModal()
    {
        const QWidget* modal = QApplication::activeModalWidget();
        const QWindow* foco = QGuiApplication::focusWindow();
        return modal && modal->isVisible() && foco && foco == modal->windowHandle();
    }

    void Agendar(int ms)
    {
        QTimer::singleShot(ms, &contexto_, [this] { Proxima(); });
    }

    void Proxima()
    {
        if (terminada_ || (proxima_ == teclas_.size() && !aoFim_))
            return;
        if (!TecladoNoModal()) {
            Esperar();
            return;
        }
        // What the program queued before this turn (a field's check, the focus sent back to a
        // field) runs first.
        if (!filaVista_) {
            filaVista_ = true;
            QTimer::singleShot(0, &contexto_, [this] { Proxima(); });
            return;
        }
        filaVista_ = false;
        prazo_ = QDeadlineTimer(prazo::kEventoMs);
        if (proxima_ == teclas_.size()) {
            aoFim_();
            terminada_ = true;
            return;
        }
        const Tecla tecla = teclas_[proxima_++];
        // Scheduled before the key: a key that opens a modal window returns once the window closes.
        Agendar(kPassoMs);
        QWindow* foco = QGuiApplication::focusWindow();
        if (tecla.letra)
            QTest::keyClick(foco, tecla.letra);
        else
            QTest::keyClick(foco, tecla.tecla, tecla.modificadores);
        if (proxima_ == teclas_.size() && !aoFim_)
            terminada_ = true;
    }

    void Esperar()
    {
        filaVista_ = false;
        if (!prazo_.hasExpired()) {
            Agendar(5);
            return;
        }
        ADD_FAILURE() << "o teclado não chegou a uma janela modal para a tecla " << proxima_ + 1;
        terminada_ = true;
        FecharModais();
    }

    std::vector<Tecla> teclas_;
    std::function<void()> aoFim_;
    size_t proxima_ = 0;
    bool filaVista_ = false;
    bool terminada_ = false;
    QDeadlineTimer prazo_{prazo::kEventoMs};
    QObject contexto_;
};
