// Every ficha as the user meets it in the main window at the smallest screen the program
// supports: each field takes a click.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/fichas/base/frame_generico.h"

namespace
{

const QString Cpf = QStringLiteral("11144477735");

class FichasJanelaTest : public JanelaPrincipalTeste
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(JanelaPrincipalTeste::SetUp());
        // The window of the smallest screen the program supports.
        janela->showNormal();
        janela->resize(TFMPrincipal::kTamanhoMinimo);
        // Whatever box a click opens is closed, so that the walk goes on.
        QObject::connect(&fechaCaixas, &QTimer::timeout, [this] {
            if (QWidget* caixa = QApplication::activeModalWidget()) {
                caixas << caixa->windowTitle();
                caixa->close();
            }
        });
        fechaCaixas.start(20);
    }

    void TearDown() override
    {
        fechaCaixas.stop();
        JanelaPrincipalTeste::TearDown();
    }

    // The taxpayer's declaration of that model, answered so that leaving the identification asks
    // nothing, open in the window.
    std::shared_ptr<IdDeclaracao> Abrir(bool completa)
    {
        auto id = std::make_shared<IdDeclaracao>(Cpf);
        id->SetCPF(Cpf);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(completa);
        Declaracao* declaracao = execucao->Fachada()->RecuperarDeclaracao(id);
        EXPECT_NE(declaracao, nullptr);
        if (declaracao) {
            declaracao->SetRetificadora(SimNaoNao);
            declaracao->SetMudancaEndereco(SimNaoNao);
            declaracao->SetDeclaracaoConjunta(SimNaoNao);
        }
        execucao->Fachada()->SalvarDeclaracao(*id);
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(Cpf));
        QApplication::processEvents();
        return janela->GetDeclaracao();
    }

    // Shows the ficha of the node with that text, as a click on the list of fichas does.
    TFrameGenerico* Mostrar(QTreeWidgetItem* no)
    {
        janela->TreeView()->setCurrentItem(no);
        QApplication::processEvents();
        return janela->FichaAtual();
    }

    // A click where the user sees the field: the window routes it to whatever lies on top there.
    void ClicarNoMeio(QWidget* campo)
    {
        // A box closed by the watch leaves no window active.
        if (QApplication::activeWindow() != janela.get())
            Ativar(*janela);
        for (QWidget* acima = campo->parentWidget(); acima; acima = acima->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(acima))
                area->ensureWidgetVisible(campo, 0, 0);
        QApplication::processEvents();
        const QPoint meio = campo->mapTo(janela.get(), campo->rect().center());
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, meio);
        QApplication::processEvents();
    }

    QTimer fechaCaixas;
    QStringList caixas;
    EscopoMsgGravador mensagens;
};

// A field the user types into (a spin box's or a combo's own line is part of its owner).
bool Editavel(const QWidget& controle)
{
    if (!controle.isVisible() || !controle.isEnabled() || !(controle.focusPolicy() & Qt::ClickFocus))
        return false;
    const QWidget* pai = controle.parentWidget();
    if (qobject_cast<const QAbstractSpinBox*>(pai) || qobject_cast<const QComboBox*>(pai))
        return false;
    if (const auto* linha = qobject_cast<const QLineEdit*>(&controle))
        return !linha->isReadOnly();
    if (const auto* texto = qobject_cast<const QPlainTextEdit*>(&controle))
        return !texto->isReadOnly();
    if (const auto* texto = qobject_cast<const QTextEdit*>(&controle))
        return !texto->isReadOnly();
    if (const auto* numero = qobject_cast<const QAbstractSpinBox*>(&controle))
        return !numero->isReadOnly();
    if (const auto* grade = qobject_cast<const QAbstractItemView*>(&controle))
        return grade->editTriggers() != QAbstractItemView::NoEditTriggers;
    return qobject_cast<const QComboBox*>(&controle) != nullptr;
}

// No field of any ficha lies under another widget: a click on it gives it the caret.
TEST_F(FichasJanelaTest, EveryFieldOfEveryFichaTakesAClick)
{
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        ASSERT_NE(Abrir(completa), nullptr);
        int campos = 0;
        for (QTreeWidgetItem* no : janela->NosEmOrdem()) {
            TFrameGenerico* ficha = Mostrar(no);
            if (!ficha || janela->TreeView()->currentItem() != no)
                continue;
            for (QWidget* campo : ficha->findChildren<QWidget*>()) {
                if (!Editavel(*campo))
                    continue;
                ++campos;
                janela->TreeView()->setFocus();
                ClicarNoMeio(campo);
                const QWidget* foco = QApplication::focusWidget();
                EXPECT_TRUE(foco && (foco == campo || campo->isAncestorOf(foco)))
                    << no->text(0).toStdString() << ": " << campo->objectName().toStdString() << " ("
                    << campo->metaObject()->className() << ") leaves the focus on "
                    << (foco ? foco->objectName().toStdString() : "nothing")
                    << " (boxes shown: " << caixas.join(QStringLiteral(", ")).toStdString() << ")";
            }
        }
        EXPECT_GT(campos, 50) << "the walk reached the fichas' fields";
        janela->SetDeclaracao(nullptr);
    }
}

} // namespace
