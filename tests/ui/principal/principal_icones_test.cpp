// The pictures of the main window's tool bar are the style's standard ones, whichever way they
// are read: every size, mode and pixel density draws the same image as the style's own icon.

#include "ui/aplicacao/arquivos_imagens_padrao.h"
#include "ui/aplicacao/estilo_vesk.h"
#include "ui/aplicacao/icone_padrao.h"
#include "ui/aplicacao/imagens_embutidas.h"
#include "ui/principal/principal.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMetaEnum>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>

#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/pintura_icone_teste.h"

namespace
{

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

using PrincipalIconesTest = JanelaPrincipalTeste;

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

// The pictures decoded by the build are the image Qt's reader gives for the built-in file:
// pixels, colour table, resolution, texts and colour profile; every small size is there and the
// large ones are left to the files.
TEST(ImagensEmbutidasTest, EachIsTheImageReadFromItsBuiltInFile)
{
    int esperadas = 0;
    for (const ArquivosDaImagem& arquivos : ArquivosDasImagensPadrao()) {
        for (const QSize& tamanho : arquivos.tamanhos) {
            const QString nome = NomeArquivoImagem(arquivos.nome, tamanho);
            SCOPED_TRACE(nome.toStdString());
            const QImage embutida = LerImagemEmbutida(nome);
            if (tamanho.width() > kLarguraMaximaEmbutida) {
                EXPECT_TRUE(embutida.isNull());
                continue;
            }
            ++esperadas;
            QImageReader leitor(CaminhoArquivoImagem(nome), "png");
            QImage lida;
            ASSERT_TRUE(leitor.read(&lida));
            ASSERT_FALSE(embutida.isNull());
            EXPECT_EQ(embutida.format(), lida.format());
            EXPECT_EQ(embutida.size(), lida.size());
            EXPECT_EQ(embutida, lida);
            for (int linha = 0; linha < lida.height(); ++linha)
                EXPECT_EQ(QByteArrayView(embutida.constScanLine(linha), lida.bytesPerLine()),
                          QByteArrayView(lida.constScanLine(linha), lida.bytesPerLine()));
            EXPECT_EQ(embutida.colorTable(), lida.colorTable());
            EXPECT_EQ(embutida.dotsPerMeterX(), lida.dotsPerMeterX());
            EXPECT_EQ(embutida.dotsPerMeterY(), lida.dotsPerMeterY());
            EXPECT_EQ(embutida.text(), lida.text());
            EXPECT_EQ(embutida.colorSpace(), lida.colorSpace());
            EXPECT_EQ(embutida.devicePixelRatio(), lida.devicePixelRatio());
        }
    }
    EXPECT_EQ(kQuantidadeImagensEmbutidas, esperadas);
    EXPECT_TRUE(LerImagemEmbutida(QStringLiteral("file-64")).isNull());
    EXPECT_TRUE(LerImagemEmbutida(QString()).isNull());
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
    const std::unique_ptr<QStyle> outro(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(outro, nullptr);
    EXPECT_TRUE(IconePadraoPorTamanho(QStyle::SP_FileIcon, outro.get()).isNull());
    EXPECT_TRUE(IconePadraoPorTamanho(QStyle::SP_MessageBoxWarning, QApplication::style()).isNull());
    EXPECT_TRUE(IconePadraoPorTamanho(QStyle::SP_FileIcon, nullptr).isNull());
}

// With an icon theme named, a picture the theme has under one of the names Qt's style asks for
// is left to the style; one the theme lacks (as the fallback theme of a desktop without a theme
// of its own lacks them all) is still read from the built-in files, size by size.
TEST_F(PrincipalIconesTest, AnIconThemeTakesOnlyThePicturesItHas)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString tema = pasta.path() + QStringLiteral("/teste");
    ASSERT_TRUE(QDir().mkpath(tema + QStringLiteral("/16x16/actions")));
    QFile indice(tema + QStringLiteral("/index.theme"));
    ASSERT_TRUE(indice.open(QIODevice::WriteOnly));
    indice.write("[Icon Theme]\nName=teste\nDirectories=16x16/actions\n\n"
                 "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
    indice.close();
    QImage imagem(16, 16, QImage::Format_ARGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(tema + QStringLiteral("/16x16/actions/go-previous.png")));

    const QStringList caminhos = QIcon::themeSearchPaths();
    const QString nome = QIcon::themeName();
    QIcon::setThemeSearchPaths({pasta.path()});
    QIcon::setThemeName(QStringLiteral("teste"));
    const QStyle* estilo = QApplication::style();
    const bool voltaDoTema = IconePadraoPorTamanho(QStyle::SP_ArrowBack, estilo).isNull();
    const bool avancoDosArquivos = !IconePadraoPorTamanho(QStyle::SP_ArrowForward, estilo).isNull();
    const bool redeDosArquivos = !IconePadraoPorTamanho(QStyle::SP_DriveNetIcon, estilo).isNull();
    QIcon::setThemeName(nome);
    QIcon::setThemeSearchPaths(caminhos);
    EXPECT_TRUE(voltaDoTema);
    EXPECT_TRUE(avancoDosArquivos);
    EXPECT_TRUE(redeDosArquivos);
    EXPECT_FALSE(IconePadraoPorTamanho(QStyle::SP_ArrowBack, estilo).isNull());
}

// The program's style answers every standard picture as the style it stands on, mirrored ones
// included.
TEST_F(PrincipalIconesTest, TheProgramsStyleDrawsEveryStandardPictureAsItsBase)
{
    const EstiloVesk estilo(QStringLiteral("fusion"));
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("fusion")));
    const QMetaEnum imagens = QMetaEnum::fromType<QStyle::StandardPixmap>();
    for (int i = 0; i < imagens.keyCount(); ++i) {
        const auto imagem = static_cast<QStyle::StandardPixmap>(imagens.value(i));
        if (imagem >= QStyle::SP_CustomBase)
            continue;
        SCOPED_TRACE(imagens.key(i));
        if (base->standardIcon(imagem).isNull()) {
            EXPECT_TRUE(estilo.standardIcon(imagem).isNull());
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(
            EsperarMesmaPintura(estilo.standardIcon(imagem), base->standardIcon(imagem), {24, 24}));
    }
    QStyleOption espelhada;
    espelhada.direction = Qt::RightToLeft;
    for (const auto imagem : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ArrowBack}) {
        ASSERT_NO_FATAL_FAILURE(EsperarMesmaPintura(estilo.standardIcon(imagem, &espelhada),
                                                    base->standardIcon(imagem, &espelhada), {24, 24}));
    }
}

} // namespace
