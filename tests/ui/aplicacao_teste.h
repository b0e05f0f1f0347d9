#pragma once
// Widget tests act as a user: one application object per test program, key presses sent as
// the keyboard would send them, and focus moved between fields of a shown window.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class TesteComAplicacao : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "teste";
        static char* argv[] = {nome, nullptr};
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    static void Tecla(QWidget* alvo, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      const QString& texto = QString())
    {
        QKeyEvent press(QEvent::KeyPress, tecla, mods, texto);
        QApplication::sendEvent(alvo, &press);
        QKeyEvent release(QEvent::KeyRelease, tecla, mods, texto);
        QApplication::sendEvent(alvo, &release);
    }

    static void Digitar(QWidget* alvo, const QString& texto)
    {
        for (QChar c : texto)
            Tecla(alvo, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }

    // Shows the window and makes it the active one, so focus changes really happen.
    static void Ativar(QWidget& janela)
    {
        janela.show();
        janela.activateWindow();
        QApplication::setActiveWindow(&janela);
        QApplication::processEvents();
    }

    static void Focar(QWidget* campo)
    {
        campo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Runs `acao` on the next modal dialog of kind T as soon as it shows; a dialog that does not
    // come in time fails the test instead of hanging it. On a loaded machine a dialog may show
    // after the deadline: the watch then goes on and closes it, so nothing waits on it for good.
    // The watch belongs to `dono`.
    template <class T, class Acao> static void AoMostrar(QObject* dono, Acao acao)
    {
        auto* relogio = new QTimer(dono);
        auto inicio = std::make_shared<QElapsedTimer>();
        auto atrasado = std::make_shared<bool>(false);
        inicio->start();
        QObject::connect(relogio, &QTimer::timeout, [relogio, inicio, atrasado, acao] {
            QWidget* modal = QApplication::activeModalWidget();
            if (*atrasado) {
                if (modal) {
                    relogio->deleteLater();
                    relogio->stop();
                    modal->close();
                }
            } else if (auto* dialogo = dynamic_cast<T*>(modal)) {
                relogio->deleteLater();
                relogio->stop();
                acao(dialogo);
            } else if (inicio->elapsed() > 20000) {
                *atrasado = true;
                ADD_FAILURE() << "o diálogo esperado não apareceu";
                if (modal) {
                    relogio->deleteLater();
                    relogio->stop();
                    modal->close();
                }
            }
        });
        relogio->start(10);
    }

    static inline std::unique_ptr<QApplication> app_;
};
