#pragma once
// The built-in files Qt's own style draws each standard picture from, one per size, as its
// resources name them: ":/qt-project.org/styles/commonstyle/images/<nome>-<width>.png". Shared
// by the icons read size by size and by the build step that embeds the small sizes decoded.

#include <QSize>
#include <QString>
#include <QStyle>
#include <vector>

struct ArquivosDaImagem {
    QStyle::StandardPixmap imagem;
    const char* nome;
    std::vector<QSize> tamanhos;
    // The names Qt's style looks the picture up by in an icon theme, before its built-in files.
    std::vector<const char*> nomesTema = {};
};

inline const std::vector<ArquivosDaImagem>& ArquivosDasImagensPadrao()
{
    static const QSize p(16, 16), m(32, 32), g(128, 128);
    static const std::vector<ArquivosDaImagem> tabela = {
        {QStyle::SP_FileIcon, "file", {p, m, g}, {"text-x-generic"}},
        {QStyle::SP_DialogOpenButton, "standardbutton-open", {p, m, g}, {"folder-open"}},
        {QStyle::SP_DialogCloseButton, "standardbutton-close", {p, m, g}, {"window-close"}},
        {QStyle::SP_DialogSaveButton, "standardbutton-save", {p, m, g}, {"document-save"}},
        {QStyle::SP_DialogHelpButton, "standardbutton-help", {p, m, g}, {"help-contents"}},
        {QStyle::SP_FileDialogDetailedView, "viewdetailed", {p, m, g}, {"view-list-details"}},
        {QStyle::SP_FileDialogListView, "viewlist", {p, m, g}, {"view-list-icons"}},
        {QStyle::SP_FileDialogContentsView, "filecontents", {p, m, g}},
        {QStyle::SP_FileDialogInfoView, "fileinfo", {p, m, g}},
        {QStyle::SP_ArrowBack, "left", {p, m, g}, {"go-previous"}},
        {QStyle::SP_ArrowForward, "right", {p, m, g}, {"go-next"}},
        {QStyle::SP_DirHomeIcon, "dirclosed", {p, m, g}, {"user-home"}},
        {QStyle::SP_ComputerIcon, "computer", {p}, {"system", "computer"}},
        {QStyle::SP_DriveFDIcon, "floppy", {p}, {"floppy_unmount", "3floppy_unmount", "media-floppy"}},
        {QStyle::SP_DriveNetIcon, "networkdrive", {p}},
        {QStyle::SP_MediaPlay, "media-play", {p, m}, {"media-playback-start"}},
        {QStyle::SP_BrowserReload, "refresh", {QSize(24, 24), m}, {"view-refresh"}},
        {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", {{8, 5}, {16, 10}, {32, 20}}},
    };
    return tabela;
}

// "<nome>-<width>", the file's name without folder and extension.
inline QString NomeArquivoImagem(const char* nome, const QSize& tamanho)
{
    return QStringLiteral("%1-%2").arg(QLatin1String(nome)).arg(tamanho.width());
}

inline QString CaminhoArquivoImagem(const QString& nomeArquivo)
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + nomeArquivo +
           QStringLiteral(".png");
}

// Only the sizes tool bars and menus draw are embedded; the large ones stay files.
constexpr int kLarguraMaximaEmbutida = 32;
