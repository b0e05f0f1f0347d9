#include "ui/icone_padrao.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <vector>

namespace
{

// The files the standard style draws a picture from, one per size, as its built-in resources
// name them: "<nome>-<width>.png".
struct ArquivosDaImagem {
    QStyle::StandardPixmap imagem;
    const char* nome;
    std::vector<QSize> tamanhos;
};

const std::vector<ArquivosDaImagem>& Tabela()
{
    static const QSize p(16, 16), m(32, 32), g(128, 128);
    static const std::vector<ArquivosDaImagem> tabela = {
        {QStyle::SP_FileIcon, "file", {p, m, g}},
        {QStyle::SP_DialogOpenButton, "standardbutton-open", {p, m, g}},
        {QStyle::SP_DialogCloseButton, "standardbutton-close", {p, m, g}},
        {QStyle::SP_DialogSaveButton, "standardbutton-save", {p, m, g}},
        {QStyle::SP_DialogHelpButton, "standardbutton-help", {p, m, g}},
        {QStyle::SP_FileDialogDetailedView, "viewdetailed", {p, m, g}},
        {QStyle::SP_FileDialogListView, "viewlist", {p, m, g}},
        {QStyle::SP_FileDialogContentsView, "filecontents", {p, m, g}},
        {QStyle::SP_FileDialogInfoView, "fileinfo", {p, m, g}},
        {QStyle::SP_ArrowBack, "left", {p, m, g}},
        {QStyle::SP_ArrowForward, "right", {p, m, g}},
        {QStyle::SP_DirHomeIcon, "dirclosed", {p, m, g}},
        {QStyle::SP_ComputerIcon, "computer", {p}},
        {QStyle::SP_DriveFDIcon, "floppy", {p}},
        {QStyle::SP_DriveNetIcon, "networkdrive", {p}},
        {QStyle::SP_MediaPlay, "media-play", {p, m}},
        {QStyle::SP_BrowserReload, "refresh", {QSize(24, 24), m}},
        {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", {{8, 5}, {16, 10}, {32, 20}}},
    };
    return tabela;
}

QString Caminho(const char* nome, const QSize& tamanho)
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
        .arg(QLatin1String(nome))
        .arg(tamanho.width());
}

int Area(const QSize& tamanho)
{
    return tamanho.width() * tamanho.height();
}

// Qt's icon engine draws a size from the smallest image that covers it, or else from the
// largest one; its other images are never looked at.
std::size_t MelhorArquivo(const std::vector<QSize>& tamanhos, const QSize& pedido)
{
    std::size_t melhor = 0;
    for (std::size_t i = 1; i < tamanhos.size(); ++i) {
        const int atual = Area(tamanhos[melhor]), candidato = Area(tamanhos[i]);
        const bool cobre = std::min(atual, candidato) >= Area(pedido);
        if (cobre ? candidato < atual : candidato > atual)
            melhor = i;
    }
    return melhor;
}

// Each size is drawn by a Qt icon made of the one file it comes from, read on first use; the
// scaling, greying and caching of the picture are that icon's own, as in the style's icon.
class IconePorTamanho : public QIconEngine
{
  public:
    IconePorTamanho(const ArquivosDaImagem& arquivos, const QStyle* estilo)
        : arquivos_(&arquivos), estilo_(estilo), lidos_(arquivos.tamanhos.size())
    {
    }

    void paint(QPainter* pintor, const QRect& area, QIcon::Mode modo, QIcon::State estado) override
    {
        const QPaintDevice* dispositivo = pintor->device();
        const qreal escala = dispositivo ? dispositivo->devicePixelRatio() : qApp->devicePixelRatio();
        pintor->drawPixmap(area, scaledPixmap(area.size() * escala, modo, estado, escala));
    }

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        return DoArquivo(tamanho).pixmap(tamanho, 1.0, modo, estado);
    }

    QPixmap scaledPixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado, qreal escala) override
    {
        if (!(escala > 1.0))
            return pixmap(tamanho, modo, estado);
        return DoArquivo(tamanho).pixmap(tamanho / escala, escala, modo, estado);
    }

    // The size of the image a size is drawn from, shrunk to fit it: known without reading it.
    QSize actualSize(const QSize& tamanho, QIcon::Mode, QIcon::State) override
    {
        QSize real = arquivos_->tamanhos[MelhorArquivo(arquivos_->tamanhos, tamanho)];
        if (real.width() > tamanho.width() || real.height() > tamanho.height())
            real.scale(tamanho, Qt::KeepAspectRatio);
        return real;
    }

    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override
    {
        if (modo != QIcon::Normal || estado != QIcon::Off)
            return {};
        return QList<QSize>(arquivos_->tamanhos.begin(), arquivos_->tamanhos.end());
    }

    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new IconePorTamanho(*this); }

  private:
    // The file is known to be a PNG: naming the format spares asking every image plugin.
    // Should it be missing or different, the style's own picture is drawn in its place.
    const QIcon& DoArquivo(const QSize& tamanho)
    {
        const std::size_t i = MelhorArquivo(arquivos_->tamanhos, tamanho);
        if (lidos_[i].isNull()) {
            const QSize esperado = arquivos_->tamanhos[i];
            QImageReader leitor(Caminho(arquivos_->nome, esperado), "png");
            leitor.setAutoDetectImageFormat(false);
            if (QImage lida; leitor.read(&lida) && lida.size() == esperado)
                lidos_[i].addPixmap(QPixmap::fromImage(std::move(lida)));
            else
                lidos_[i] =
                    (estilo_ ? estilo_.data() : QApplication::style())->standardIcon(arquivos_->imagem);
        }
        return lidos_[i];
    }

    const ArquivosDaImagem* arquivos_;
    QPointer<const QStyle> estilo_;
    std::vector<QIcon> lidos_;
};

// Qt's own style takes these pictures from its built-in files unless an icon theme or a
// right-to-left layout chooses others.
bool EstiloUsaArquivosEmbutidos(const QStyle* estilo)
{
    return estilo && estilo->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
           QIcon::themeName().isEmpty() && !QGuiApplication::isRightToLeft();
}

} // namespace

QIcon IconePadraoPorTamanho(QStyle::StandardPixmap imagem, const QStyle* estilo)
{
    if (!EstiloUsaArquivosEmbutidos(estilo))
        return {};
    for (const ArquivosDaImagem& arquivos : Tabela()) {
        if (arquivos.imagem == imagem)
            return QIcon(new IconePorTamanho(arquivos, estilo));
    }
    return {};
}
