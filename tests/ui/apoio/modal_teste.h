#pragma once
// Acting inside a modal dialog the screen under test opens: the step runs once the dialog's
// own event loop is going, on the dialog that is then the active modal window.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "ui/widgets/edit_valor.h"

inline void AoAbrirModal(std::function<void(QDialog&)> passo)
{
    QTimer::singleShot(0, qApp, [passo = std::move(passo)] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogo) {
            ADD_FAILURE() << "no modal dialog open";
            return;
        }
        passo(*dialogo);
    });
}

inline void Clicar(QDialog& dialogo, const char* botao)
{
    auto* alvo = dialogo.findChild<QPushButton*>(QString::fromLatin1(botao));
    if (!alvo) {
        ADD_FAILURE() << "no button " << botao;
        dialogo.reject();
        return;
    }
    alvo->click();
}

// The auxiliary table's entry dialog, answered with a name and an amount.
inline void PreencherEntrada(QDialog& dialogo, const QString& nome, double valor, bool confirmar = true)
{
    dialogo.findChild<QLineEdit*>(QStringLiteral("eNome"))->setText(nome);
    dialogo.findChild<TEditValor*>(QStringLiteral("ceValorPago"))->SetValor(valor);
    Clicar(dialogo, confirmar ? "btOk" : "btCancelar");
}

// While it lives, a dialog of type T that opens is counted and closed: for a step that must open
// none. A modal dialog runs an event loop of its own, which is where the watch sees it.
template <class T> class DialogoProibido
{
  public:
    DialogoProibido()
    {
        QObject::connect(&relogio_, &QTimer::timeout, [this] {
            if (auto* dialogo = dynamic_cast<T*>(QApplication::activeModalWidget())) {
                ++abertos_;
                dialogo->reject();
            }
        });
        relogio_.start(10);
    }
    DialogoProibido(const DialogoProibido&) = delete;
    DialogoProibido& operator=(const DialogoProibido&) = delete;

    int Abertos() const { return abertos_; }

  private:
    QTimer relogio_;
    int abertos_ = 0;
};
