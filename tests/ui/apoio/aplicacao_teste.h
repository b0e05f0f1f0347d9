#pragma once
// Widget tests act as a user: one application object per test program, key presses sent as
// the keyboard would send them, and focus moved between fields of a shown window.

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/prazo.h"
#include "ui/comum/botao_padrao.h"
#include "ui/widgets/janela_arquivo.h"

class TesteComAplicacao : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(Argc(), Argv());
        // Enter presses the default button shown, as in the program's own application object.
        botao_padrao::TBotaoPadrao::Instalar();
    }
    static void TearDownTestSuite() { app_.reset(); }

    // The command line of a test's application object, which keeps it for its life.
    static int& Argc()
    {
        static int argc = 1;
        return argc;
    }
    static char** Argv()
    {
        static char nome[] = "teste";
        static char* argv[] = {nome, nullptr};
        return argv;
    }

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

    // Into the field, what it shows replaced by what is typed; the field is not left.
    static void Redigitar(QWidget* campo, const QString& texto)
    {
        Focar(campo);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(campo))
            memo->selectAll();
        else if (auto* linha = qobject_cast<QLineEdit*>(campo))
            linha->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
    }

    // Runs `acao` on the next modal dialog of kind T as soon as it shows; a dialog that does not
    // come in time fails the test instead of hanging it. On a loaded machine a dialog may show
    // after the deadline: the watch then goes on and closes it, so nothing waits on it for good.
    // A dialog that `acao` leaves open is failed and closed after the same deadline. The watch
    // belongs to `dono`.
    template <class T, class Acao> static void AoMostrar(QObject* dono, Acao acao)
    {
        auto* relogio = new QTimer(dono);
        auto fim = std::make_shared<QDeadlineTimer>(kPrazoDialogoMs);
        auto atrasado = std::make_shared<bool>(false);
        auto feito = std::make_shared<bool>(false);
        auto atendido = std::make_shared<QPointer<QWidget>>();
        auto encerrar = [relogio] {
            relogio->stop();
            relogio->deleteLater();
        };
        QObject::connect(relogio, &QTimer::timeout, [=] {
            QWidget* modal = QApplication::activeModalWidget();
            if (*feito) {
                if (!*atendido || !(*atendido)->isVisible()) {
                    encerrar();
                } else if (fim->hasExpired()) {
                    encerrar();
                    ADD_FAILURE() << "o diálogo continuou aberto depois da ação do teste";
                    (*atendido)->close();
                }
            } else if (*atrasado) {
                if (modal) {
                    encerrar();
                    modal->close();
                }
            } else if (auto* dialogo = dynamic_cast<T*>(modal)) {
                *feito = true;
                *atendido = dialogo;
                // The action may open dialogs of its own: the watch waits until it is over.
                QPointer<QTimer> vivo(relogio);
                relogio->stop();
                acao(dialogo);
                if (vivo) {
                    *fim = QDeadlineTimer(kPrazoDialogoMs);
                    relogio->start(10);
                }
            } else if (fim->hasExpired()) {
                *atrasado = true;
                ADD_FAILURE() << "o diálogo esperado não apareceu";
                if (modal) {
                    encerrar();
                    modal->close();
                }
            }
        });
        relogio->start(10);
    }

    // Chooses `caminho` in a file dialog and accepts it, as a user typing its whole path would.
    static void EscolherArquivo(TJanelaArquivoVesk* dialogo, const QString& caminho)
    {
        const QFileInfo escolhido(caminho);
        dialogo->IrPara(escolhido.isDir() ? escolhido.absoluteFilePath() : escolhido.absolutePath());
        dialogo->DefinirNome(escolhido.absoluteFilePath());
        static_cast<QDialog*>(dialogo)->accept();
    }

    static constexpr qint64 kPrazoDialogoMs = prazo::kEventoMs;

    static inline std::unique_ptr<QApplication> app_;
};
