#include "ui/widgets/saida_campo.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "tests/ui/apoio/aplicacao_teste.h"
#include "ui/widgets/edit_valor.h"

namespace
{

class SaidaCampoTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(nome);
        layout->addWidget(valor);
        layout->addWidget(outro);
        Ativar(janela);
    }

    static void PerderFoco(QWidget* campo, Qt::FocusReason motivo)
    {
        QFocusEvent saida(QEvent::FocusOut, motivo);
        QApplication::sendEvent(campo, &saida);
    }

    // Declared before the window so that they outlive it: destroying the window moves the focus
    // once more and runs the exit handlers that count into them.
    int saidasNome = 0;
    int saidasValor = 0;
    int saidasOutro = 0;
    QWidget janela;
    QLineEdit* nome = new QLineEdit(&janela);
    TEditValor* valor = new TEditValor(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
};

TEST_F(SaidaCampoTest, APopupOverTheFieldIsNotLeavingIt)
{
    AoSairDoCampo(nome, [&] { ++saidasNome; });
    valor->OnSair = [&](TEditValor*) { ++saidasValor; };

    PerderFoco(nome, Qt::PopupFocusReason);
    PerderFoco(valor, Qt::PopupFocusReason);
    EXPECT_EQ(saidasNome, 0);
    EXPECT_EQ(saidasValor, 0);

    PerderFoco(nome, Qt::TabFocusReason);
    PerderFoco(valor, Qt::MouseFocusReason);
    EXPECT_EQ(saidasNome, 1);
    EXPECT_EQ(saidasValor, 1);
}

// The first field's exit shows its message: the field just entered loses the focus to the
// box, and its own checks must not pile a second box on the first.
TEST_F(SaidaCampoTest, NoExitRunsInsideAnotherOne)
{
    AoSairDoCampo(nome, [&] {
        PerderFoco(valor, Qt::ActiveWindowFocusReason);
        PerderFoco(outro, Qt::ActiveWindowFocusReason);
    });
    valor->OnSair = [&](TEditValor*) { ++saidasValor; };
    AoSairDoCampo(outro, [&] { ++saidasOutro; });

    PerderFoco(nome, Qt::TabFocusReason);
    EXPECT_EQ(saidasValor, 0);
    EXPECT_EQ(saidasOutro, 0);

    PerderFoco(outro, Qt::TabFocusReason);
    EXPECT_EQ(saidasOutro, 1);
}

} // namespace
