// The pictures of the main window's tool bar are the style's standard ones, whichever way they
// are read: every size, mode and pixel density draws the same image as the style's own icon.

#include "ui/icone_padrao.h"
#include "ui/principal.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>

#include "aplicacao_teste.h"
#include "execucao_teste.h"

namespace
{

// Ties a button, by its object name, to the standard picture its icon must match. The names are
// looked up with findChild, so renaming a button in the window means changing its row here.
struct PinturaDoBotao {
    const char* botao;
    QStyle::StandardPixmap imagem;
};

// What each button shows, shown or hidden.
const PinturaDoBotao kBotoes[] = {
    {"tbtNova", QStyle::SP_FileIcon},
    {"tbtAbrir", QStyle::SP_DialogOpenButton},
    {"tbtFechar", QStyle::SP_DialogCloseButton},
    {"tbtImprimir", QStyle::SP_FileDialogDetailedView},
    {"tbtPendencias", QStyle::SP_MessageBoxWarning},
    {"tbtCalculadora", QStyle::SP_ComputerIcon},
    {"tbtPreparar", QStyle::SP_DriveFDIcon},
    {"tbtInternet", QStyle::SP_DriveNetIcon},
    {"tbtBackup", QStyle::SP_DialogSaveButton},
    {"tbtRestore", QStyle::SP_BrowserReload},
    {"tbtHelp", QStyle::SP_DialogHelpButton},
    {"tbAnterior", QStyle::SP_ArrowBack},
    {"tbProximo", QStyle::SP_ArrowForward},
    {"tbTreeView", QStyle::SP_FileDialogListView},
    {"tbBusca", QStyle::SP_FileDialogContentsView},
    {"tbTutorial", QStyle::SP_MediaPlay},
    {"tb80Anos", QStyle::SP_FileDialogStart},
    {"tbZumbelo", QStyle::SP_DirHomeIcon},
    {"tbMemoria", QStyle::SP_FileDialogInfoView},
    {"tbMostrarPendencia", QStyle::SP_MessageBoxInformation},
};

// Draws the icon at 4,4 on a transparent canvas 8 wider and higher than asked, so a picture
// misplaced or spilling by up to 4 on any side shows up in the comparison. A 16x16 icon at density
// 2 gets a 48x48 image, its own area starting at pixel 8,8.
QImage Pintado(const QIcon& icone, const QSize& tamanho, qreal densidade, QIcon::Mode modo)
{
    QImage imagem(QSize(tamanho.width() + 8, tamanho.height() + 8) * densidade,
                  QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that the painter works in logical units and the icon is
    // asked for a picture of this density.
    imagem.setDevicePixelRatio(densidade);
    // A new QImage holds uninitialised pixels; unfilled, two equal drawings could still compare
    // different.
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    icone.paint(&pintor, QRect(QPoint(4, 4), tamanho), Qt::AlignCenter, modo);
    return imagem;
}

// Every way a widget asks an icon for its picture, against the style's own icon.
void EsperarMesmaPintura(const QIcon& icone, const QIcon& doEstilo, const QSize& tamanhoDoBotao)
{
    // Fatal because two null icons would draw the same nothing and pass the checks below. It ends
    // only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(icone.isNull());
    const QSize tamanhos[] = {tamanhoDoBotao, {16, 16}, {20, 20}, {32, 32}, {48, 48}, {100, 100}};
    for (const QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        SCOPED_TRACE(modo);
        EXPECT_EQ(icone.availableSizes(modo), doEstilo.availableSizes(modo));
        for (const QSize& tamanho : tamanhos) {
            SCOPED_TRACE(tamanho.width());
            EXPECT_EQ(icone.actualSize(tamanho, modo), doEstilo.actualSize(tamanho, modo));
            for (const qreal densidade : {1.0, 2.0}) {
                SCOPED_TRACE(densidade);
                const QPixmap visto = icone.pixmap(tamanho, densidade, modo);
                const QPixmap esperado = doEstilo.pixmap(tamanho, densidade, modo);
                // Compared apart from the pixels, since the ratio sets the logical size at which
                // the same pixels are drawn.
                EXPECT_EQ(visto.devicePixelRatio(), esperado.devicePixelRatio());
                EXPECT_TRUE(visto.toImage() == esperado.toImage());
                EXPECT_TRUE(Pintado(icone, tamanho, densidade, modo) ==
                            Pintado(doEstilo, tamanho, densidade, modo));
            }
        }
    }
}

class PrincipalIconesTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // Built here rather than as a plain member so that the folder is checked first; the macro
        // stops the setup if the constructor fails fatally.
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        janela = std::make_unique<TFMPrincipal>();
        Ativar(*janela);
    }

    void TearDown() override
    {
        // The window goes before the run it was created under, the reverse of SetUp. Both resets
        // do nothing if SetUp stopped early.
        janela.reset();
        execucao.reset();
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::unique_ptr<TFMPrincipal> janela;
};

TEST_F(PrincipalIconesTest, EveryToolBarButtonDrawsTheStylesOwnPicture)
{
    for (const auto& [nome, imagem] : kBotoes) {
        SCOPED_TRACE(nome);
        auto* botao = janela->findChild<QToolButton*>(QString::fromLatin1(nome));
        ASSERT_NE(botao, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            EsperarMesmaPintura(botao->icon(), botao->style()->standardIcon(imagem), botao->iconSize()));
    }
}

// The extension button of a tool bar that does not fit, too.
TEST_F(PrincipalIconesTest, TheExtensionPictureIsTheStylesOwn)
{
    const QIcon icone =
        IconePadraoPorTamanho(QStyle::SP_ToolBarHorizontalExtensionButton, QApplication::style());
    ASSERT_NO_FATAL_FAILURE(EsperarMesmaPintura(
        icone, QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
        QSize(12, 12)));
}

// Another style, or a picture the style draws in code, is left to the style itself.
TEST_F(PrincipalIconesTest, OnlyTheBuiltInFilesOfQtsOwnStyleAreReadSizeBySize)
{
    // The factory hands over ownership, and the style is never installed in the application.
    const std::unique_ptr<QStyle> outro(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(outro, nullptr);
    EXPECT_TRUE(IconePadraoPorTamanho(QStyle::SP_FileIcon, outro.get()).isNull());
    // tbtPendencias shows this same picture, so a null icon here means the caller must take it
    // from the style instead.
    EXPECT_TRUE(IconePadraoPorTamanho(QStyle::SP_MessageBoxWarning, QApplication::style()).isNull());
    EXPECT_TRUE(IconePadraoPorTamanho(QStyle::SP_FileIcon, nullptr).isNull());
}

} // namespace
