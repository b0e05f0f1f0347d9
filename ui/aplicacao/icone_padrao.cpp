#include "ui/aplicacao/icone_padrao.h"

#include "ui/aplicacao/arquivos_imagens_padrao.h"
#include "ui/aplicacao/imagens_embutidas.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace
{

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
    // The small sizes come decoded with the program; a file is known to be a PNG, and naming
    // the format spares asking every image plugin.
    static QImage Ler(const QString& arquivo)
    {
        if (QImage embutida = LerImagemEmbutida(arquivo); !embutida.isNull())
            return embutida;
        QImageReader leitor(CaminhoArquivoImagem(arquivo), "png");
        leitor.setAutoDetectImageFormat(false);
        QImage lida;
        leitor.read(&lida);
        return lida;
    }

    // Should a file be missing or different, the style's own picture is drawn in its place.
    const QIcon& DoArquivo(const QSize& tamanho)
    {
        const std::size_t i = MelhorArquivo(arquivos_->tamanhos, tamanho);
        if (lidos_[i].isNull()) {
            const QSize esperado = arquivos_->tamanhos[i];
            if (QImage lida = Ler(NomeArquivoImagem(arquivos_->nome, esperado)); lida.size() == esperado)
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

bool EstiloProprioDoQt(const QStyle* estilo)
{
    return estilo && estilo->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
           !QGuiApplication::isRightToLeft();
}

// Qt's own style draws a picture from its built-in files unless the icon theme has it under one
// of the names the style asks for; a theme without any of them (the fallback theme a desktop
// with no theme of its own names) leaves the built-in files.
bool TemaTemAImagem(const ArquivosDaImagem& arquivos)
{
    if (QIcon::themeName().isEmpty())
        return false;
    return std::any_of(arquivos.nomesTema.begin(), arquivos.nomesTema.end(),
                       [](const char* nome) { return !QIcon::fromTheme(QLatin1String(nome)).isNull(); });
}

} // namespace

QIcon IconePadraoPorTamanho(QStyle::StandardPixmap imagem, const QStyle* estilo)
{
    if (!EstiloProprioDoQt(estilo))
        return {};
    for (const ArquivosDaImagem& arquivos : ArquivosDasImagensPadrao()) {
        if (arquivos.imagem == imagem)
            return TemaTemAImagem(arquivos) ? QIcon() : QIcon(new IconePorTamanho(arquivos, estilo));
    }
    return {};
}
