// A value a field refuses is told once by each road that stops on it, also with the boxes shown for
// real under a window manager, where every box takes the keyboard from the window and gives it back
// some time after it is gone: an asset's country that is no number, typed after Exterior was chosen
// with the mouse, then F5, the toolbar's pendency button, Alt+F4 and a click on another ficha, each
// taken through the X server as the user takes it. Each road shows one box, and the keyboard is back
// in the country with what was typed.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/bem.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/gerenciador_teste.h"
#include "tests/ui/apoio/janela_sob_gerenciador_teste.h"

namespace
{

const QString kCpf = QStringLiteral("52998224725");
const QString kPaisInvalido = QStringLiteral("Código de pais inválido.");

// An asset in Brazil stored; its ficha shown, the boxes shown for real and counted as they come,
// each answered with Enter once the X server gives it the keyboard.
class CaixaSobGerenciadorTest : public JanelaSobGerenciadorTeste
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(JanelaSobGerenciadorTeste::SetUp());
        const auto id = ArmazenarNova(kCpf, true);
        ASSERT_NE(id, nullptr);
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetDiscriminacao(QStringLiteral("CASA"));
        bem->SetValorAnoAtual(1000.0);
        execucao->Fachada()->IncluirBem(*id, std::move(bem));
        execucao->Fachada()->SalvarBens(*id);
        ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(kCpf, QStringLiteral("Bens e Direitos")));
        QObject::connect(&caixas_, &QTimer::timeout, [this] { AtenderCaixa(); });
        caixas_.start(20);
    }

    void TearDown() override
    {
        caixas_.stop();
        JanelaSobGerenciadorTeste::TearDown();
    }

    QLineEdit* Pais() const
    {
        return janela->FichaAtual()->findChild<QLineEdit*>(QStringLiteral("gbPaises"));
    }

    // The road taken, its first box seen; then, once the keyboard is back in the country, a key typed
    // through the X server lands there: all the road did before it is over. The texts of the boxes
    // it showed.
    QStringList Tomar(const std::function<void()>& estrada)
    {
        vistas_.clear();
        estrada();
        EXPECT_TRUE(EsperarQue([this] { return !vistas_.isEmpty(); })) << "the road told nothing";
        EXPECT_TRUE(EsperarQue([this] {
            return !QApplication::activeModalWidget() && QApplication::focusWidget() == Pais() &&
                   gerenciador::TemOTeclado(*janela);
        })) << "the keyboard is in "
            << gerenciador::NomeDaJanelaComOTeclado().toStdString();
        gerenciador::DestinoDasTeclas teclas;
        EXPECT_EQ(teclas.TeclarNoX(QStringLiteral("End")), Pais());
        return vistas_;
    }

  private:
    void AtenderCaixa()
    {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        if (caixa != vista_) {
            vista_ = caixa;
            vistas_ << caixa->text();
        }
        if (caixa != respondida_ && gerenciador::NomeDaJanelaComOTeclado() == caixa->windowTitle()) {
            respondida_ = caixa;
            gerenciador::Teclar(QStringLiteral("Return"));
        }
    }

    QTimer caixas_;
    QPointer<QMessageBox> vista_;
    QPointer<QMessageBox> respondida_;
    QStringList vistas_;
};

} // namespace

TEST_F(CaixaSobGerenciadorTest, DISABLED_EachRoadTellsTheRefusalOnce)
{
    QRadioButton* exterior = nullptr;
    for (QRadioButton* opcao : janela->FichaAtual()->findChildren<QRadioButton*>())
        if (opcao->text() == QStringLiteral("Exterior"))
            exterior = opcao;
    ASSERT_NE(exterior, nullptr);
    // Exterior chosen: the country takes the keyboard, its list open; Escape closes it.
    gerenciador::Clicar(*exterior);
    ASSERT_TRUE(EsperarQue(
        [this] { return QApplication::focusWidget() == Pais() && QApplication::activePopupWidget(); }));
    gerenciador::Teclar(QStringLiteral("Escape"));
    ASSERT_TRUE(EsperarQue([] { return !QApplication::activePopupWidget(); }));
    gerenciador::ClienteX(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("AB")});
    ASSERT_TRUE(EsperarQue([this] { return Pais()->text() == QStringLiteral("AB"); }));

    auto* pendencias = janela->findChild<QToolButton*>(QStringLiteral("tbtPendencias"));
    ASSERT_NE(pendencias, nullptr);
    QTreeWidget* arvore = janela->TreeView();
    QTreeWidgetItem* dividas = janela->LocalizarNoPorTexto(QStringLiteral("Dívidas e Ônus Reais"));
    ASSERT_NE(dividas, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> estradas = {
        {"F5", [] { gerenciador::Teclar(QStringLiteral("F5")); }},
        {"Verificar pendências", [&] { gerenciador::Clicar(*pendencias); }},
        {"Alt+F4", [] { gerenciador::Teclar(QStringLiteral("alt+F4")); }},
        {"outra ficha",
         [&] { gerenciador::Clicar(*arvore->viewport(), arvore->visualItemRect(dividas).center()); }},
    };
    for (const auto& [nome, estrada] : estradas) {
        SCOPED_TRACE(nome);
        // One box, as its words: two would read "words | words".
        EXPECT_EQ(Tomar(estrada).join(QStringLiteral(" | ")).toStdString(), kPaisInvalido.toStdString());
        EXPECT_EQ(janela->TituloPainel(), QStringLiteral("Bens e Direitos"));
        EXPECT_EQ(Pais()->text(), QStringLiteral("AB"));
    }
}

namespace
{

class CaixaSobGerenciadorOpenboxTest : public TesteComAplicacao
{
};

} // namespace

// The test above, in a run of this program of its own on a virtual X display with openbox.
TEST_F(CaixaSobGerenciadorOpenboxTest, EachRoadTellsTheRefusalOnce)
{
    gerenciador::RodarSobOpenbox(
        QStringLiteral("CaixaSobGerenciadorTest.DISABLED_EachRoadTellsTheRefusalOnce"));
}
