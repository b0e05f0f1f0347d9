#include "ui/comum/sem_usuario.h"

#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "model/msg_erro.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"
#include "tests/ui/apoio/aplicacao_teste.h"

namespace
{

// A control that takes Escape for itself, as an open cell editor does.
class ControleQueTomaEscape : public QWidget
{
  public:
    using QWidget::QWidget;
    int escapes = 0;

  protected:
    void keyPressEvent(QKeyEvent* tecla) override
    {
        if (tecla->key() == Qt::Key_Escape) {
            ++escapes;
            tecla->accept();
            return;
        }
        QWidget::keyPressEvent(tecla);
    }
};

class RespostaSemUsuarioTest : public TesteComAplicacao
{
  protected:
    // The dialog's answer; one nobody answers is given up at the deadline (99).
    static int Executar(QDialog& dialogo)
    {
        QTimer::singleShot(prazo::kEventoMs, &dialogo, [&dialogo] { dialogo.done(99); });
        return dialogo.exec();
    }
};

} // namespace

// A dialog that shows while nobody is there is answered from its own loop as Escape answers it;
// where a control of it takes Escape, as a second Escape would. Once the object is gone, dialogs
// wait for the user again.
TEST_F(RespostaSemUsuarioTest, ADialogThatShowsIsAnsweredAsEscape)
{
    {
        const TRespostaSemUsuario semUsuario(false);
        QDialog simples;
        EXPECT_EQ(Executar(simples), QDialog::Rejected);

        QDialog comControle;
        auto* controle = new ControleQueTomaEscape(&comControle);
        controle->setFocusPolicy(Qt::StrongFocus);
        (new QVBoxLayout(&comControle))->addWidget(controle);
        controle->setFocus();
        EXPECT_EQ(Executar(comControle), QDialog::Rejected);
        EXPECT_EQ(controle->escapes, 1);
    }
    QDialog depois;
    QTimer::singleShot(0, &depois, [&depois] { depois.done(QDialog::Accepted); });
    EXPECT_EQ(Executar(depois), QDialog::Accepted);
}

// The program's boxes, while the object lives, answer as Escape answers them and are kept, in
// order; the boxes installed before are back once it is gone.
TEST_F(RespostaSemUsuarioTest, BoxesAreKeptAndAnsweredAsEscape)
{
    EscopoMsgGravador gravador;
    {
        const TRespostaSemUsuario semUsuario(false);
        EXPECT_EQ(TMsgErro::Confirmar(QStringLiteral("Deseja gravar?")), TResultadoModal::Nao);
        TMsgErro::MostrarErro(QStringLiteral("Disco cheio."));
        ASSERT_EQ(semUsuario.Pedidos().size(), 2u);
        EXPECT_EQ(semUsuario.Pedidos()[0].texto, QStringLiteral("Deseja gravar?"));
        EXPECT_EQ(semUsuario.Pedidos()[1].texto, QStringLiteral("Disco cheio."));
    }
    TMsgErro::MostrarErro(QStringLiteral("Depois."));
    EXPECT_EQ(gravador->Textos(), QStringList{QStringLiteral("Depois.")});
}
