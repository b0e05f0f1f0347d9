/*
 * Paints a report model in three stages: flowing sections, fixed pages, then character text. For
 * sections, Diagramador measures the rows and gives each a page and a height, and Pintor then
 * paints at those places. The two must work out cell widths, fonts and wrapping alike, or text
 * would outgrow the space kept for it. Escala turns millimetres into device pixels for both. One
 * first-page flag runs through the three stages, so that a page break is asked for only between
 * pages.
 */
#include "printing/renderizador.h"

#include "printing/relatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

constexpr double kMmPorPolegadaRenderizador = 25.4;
constexpr double kPontosCorpo = 8;
constexpr double kPontosCabecalho = 9;
constexpr double kPontosTexto = 10;
constexpr double kRespiroCelula = 0.8;   // mm inside each side of a cell
constexpr double kEntreSecoes = 2.0;     // mm between two sections
constexpr double kEntreLinhas = 0.4;     // mm added below every row
constexpr double kEspessuraRegra = 0.25; // mm
constexpr int kTabulacao = 8;

// The style hint lets Qt pick a similar face when the Liberation family is not installed.
// Measuring and painting both take their fonts from here, which keeps their sizes in agreement.
QFont Fonte(double pontos, bool negrito, bool monoespacada = false)
{
    QFont fonte(monoespacada ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    fonte.setStyleHint(monoespacada ? QFont::TypeWriter : QFont::SansSerif);
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return fonte;
}

// Gives only the horizontal part; callers add Qt::AlignTop. Esquerda leaves the switch and falls
// to the return below it.
Qt::Alignment Alinhar(AlinhamentoTexto alinhamento)
{
    switch (alinhamento) {
    case AlinhamentoTexto::Centro:
        return Qt::AlignHCenter;
    case AlinhamentoTexto::Direita:
        return Qt::AlignRight;
    case AlinhamentoTexto::Esquerda:
        break;
    }
    return Qt::AlignLeft;
}

// A cell wraps when asked to, and also when its text is wider than the cell: a text that ran on
// would be drawn over its neighbour or past the paper's edge.
bool Quebra(const Celula& celula, const QFontMetricsF& metricas, double largura)
{
    return celula.quebra || metricas.horizontalAdvance(celula.texto) > largura;
}

// Millimetres to the device's pixels, and the page in pixels.
class Escala
{
  public:
    // At 254 dpi porMm_ is 10, so Px(1.2) is 12 pixels. The vertical resolution serves widths too,
    // which presumes a device with equal resolution both ways. The device is held by reference and
    // must outlive this object.
    explicit Escala(const QPaintDevice& dispositivo)
        : porMm_(dispositivo.logicalDpiY() / kMmPorPolegadaRenderizador), dispositivo_(dispositivo)
    {
    }
    double Px(double mm) const { return mm * porMm_; }
    const QPaintDevice& Dispositivo() const { return dispositivo_; }

  private:
    double porMm_;
    const QPaintDevice& dispositivo_;
};

// What one page of flowing sections holds: rows and rules at their heights.
struct Colocacao {
    enum class Tipo { Titulo, Linha, Regra };
    Tipo tipo;
    // Both pointers lead into the Relatorio being laid out, so it must stay alive and unchanged
    // until the pages are painted. linha is null for Titulo and Regra.
    const Secao* secao;
    const LinhaRelatorio* linha;
    double y; // pixels from the top of the page's body
};

using PaginaDiagramada = std::vector<Colocacao>;

// The constructor fixes the box of the page body; Diagramar then counts y from 0 at TopoCorpo, and
// the painting code adds TopoCorpo back.
class Diagramador
{
  public:
    Diagramador(const Relatorio& relatorio, const Escala& escala) : relatorio_(relatorio), escala_(escala)
    {
        // The paper is in inches and the margin in millimetres, hence the factor: 8.5 inches are
        // 215.9 mm, and a margin of 10 leaves 195.9 mm for largura_. The order of these
        // assignments matters, because AlturaCabecalhoPagina wraps its rows against largura_,
        // which itself needs margem_.
        const double larguraPagina = escala_.Px(relatorio_.papel.largura * kMmPorPolegadaRenderizador);
        const double alturaPagina = escala_.Px(relatorio_.papel.altura * kMmPorPolegadaRenderizador);
        margem_ = escala_.Px(relatorio_.margem);
        largura_ = larguraPagina - 2 * margem_;
        topoCorpo_ = margem_ + AlturaCabecalhoPagina();
        baseCorpo_ = alturaPagina - margem_ - (relatorio_.numerarPaginas ? AlturaRodape() : 0);
    }

    double Margem() const { return margem_; }
    double Largura() const { return largura_; }
    double TopoCorpo() const { return topoCorpo_; }
    double BaseCorpo() const { return baseCorpo_; }

    // A row is as high as its tallest cell plus kEntreLinhas. pontos must be the size the row is
    // later painted with: page header rows pass kPontosCabecalho, section rows keep the default.
    double AlturaLinha(const LinhaRelatorio& linha, double pontos = kPontosCorpo) const
    {
        switch (linha.tipo) {
        case LinhaRelatorio::Tipo::Regra:
            return escala_.Px(1.2);
        case LinhaRelatorio::Tipo::Espaco:
            return QFontMetricsF(Fonte(pontos, false), &escala_.Dispositivo()).lineSpacing();
        case LinhaRelatorio::Tipo::Celulas:
            break;
        }
        double altura = 0;
        for (const auto& celula : linha.celulas) {
            // Metrics are asked for the output device, since those of the screen would be in other
            // pixels.
            const QFontMetricsF metricas(Fonte(pontos, celula.negrito), &escala_.Dispositivo());
            double h = metricas.lineSpacing();
            // A cell's width is a fraction of the body's: 0.25 of 180 mm is 45 mm, and 0.8 mm off
            // each side leaves 43.4 mm for text. The minimum of 1 pixel keeps a very narrow cell
            // from getting a zero or negative width.
            const double w = std::max(1.0, celula.largura * largura_ - 2 * escala_.Px(kRespiroCelula));
            // The height of 1e7 stands for unlimited room, so the result is the full height of the
            // wrapped text.
            if (Quebra(celula, metricas, w))
                h = metricas.boundingRect(QRectF(0, 0, w, 1e7), Qt::TextWordWrap, celula.texto).height();
            altura = std::max(altura, h);
        }
        return altura + escala_.Px(kEntreLinhas);
    }

    // The 1.2 mm below the text make room for the rule that Pintor::Titulo draws in their middle.
    double AlturaTitulo() const
    {
        return QFontMetricsF(Fonte(kPontosCorpo, true), &escala_.Dispositivo()).lineSpacing() +
               escala_.Px(1.2);
    }

    double AlturaCabecalhoPagina() const
    {
        if (relatorio_.cabecalhoPagina.empty())
            return 0;
        double altura = 0;
        for (const auto& linha : relatorio_.cabecalhoPagina)
            altura += AlturaLinha(linha, kPontosCabecalho);
        // A frame takes 2 mm, one above the text and one below, and 3 mm part the header from the
        // body. DesenharSecoes uses the same 1 and 2 mm when it draws, so these figures must
        // change together.
        return altura + escala_.Px(relatorio_.cabecalhoEmMoldura ? 2 : 0) + escala_.Px(3);
    }

    // The number is painted 1 mm below BaseCorpo, so the 2 mm leave another 1 mm between it and
    // the margin.
    double AlturaRodape() const
    {
        return QFontMetricsF(Fonte(kPontosCorpo, false), &escala_.Dispositivo()).lineSpacing() +
               escala_.Px(2);
    }

    // Walks the sections in order with y as the next free height. Rows are not split: one that
    // does not fit goes whole to the next page, below the title and column headings that Abrir
    // repeats there.
    std::vector<PaginaDiagramada> Diagramar() const
    {
        // Starting with one page gives a report that has a page header but no sections a page to
        // print it on.
        std::vector<PaginaDiagramada> paginas(1);
        double y = 0;
        const double altura = baseCorpo_ - topoCorpo_;
        const auto novaPagina = [&] {
            paginas.emplace_back();
            y = 0;
        };
        for (const auto& secao : relatorio_.secoes) {
            // At the top of a page y is 0 and the gap is left out.
            if (y > 0)
                y += escala_.Px(kEntreSecoes);
            const double abertura = AlturaAbertura(secao);
            const double primeira = secao.linhas.empty() ? 0 : AlturaLinha(secao.linhas.front());
            const double fechamento = AlturaLinha(LinhaRelatorio::Regra());
            double total = abertura + fechamento;
            for (const auto& linha : secao.linhas)
                total += AlturaLinha(linha);
            // An indivisible section taller than a whole page cannot be kept together, so it flows
            // like the others.
            const bool cabeInteira = total <= altura;
            // With a body of 250 mm and y at 200, an indivisible section of 80 mm moves to a new
            // page, as 280 exceeds 250; one of 300 mm gets no such treatment. A section also moves
            // when its opening and first row do not fit, so headings are not left alone at the
            // foot. With at most one row, the closing rule is counted as well. At y 0 the page is
            // still empty and a new one would gain nothing.
            if (y > 0 && ((secao.indivisivel && cabeInteira && y + total > altura) ||
                          y + abertura + primeira + (secao.linhas.size() <= 1 ? fechamento : 0) > altura))
                novaPagina();
            Abrir(secao, paginas.back(), y);
            for (const auto& linha : secao.linhas) {
                const double h = AlturaLinha(linha);
                // Right after novaPagina and Abrir, y equals abertura, so a greater y means that
                // the page holds more than this opening. Without that test, a row taller than the
                // body would leave behind a page with headings alone.
                if (y + h > altura && y > abertura) {
                    novaPagina();
                    Abrir(secao, paginas.back(), y);
                }
                paginas.back().push_back({Colocacao::Tipo::Linha, &secao, &linha, y});
                y += h;
            }
            if (y + fechamento > altura)
                novaPagina();
            paginas.back().push_back({Colocacao::Tipo::Regra, &secao, nullptr, y});
            y += fechamento;
        }
        return paginas;
    }

  private:
    // Must add up what Abrir places, under the same conditions; the fit tests and the comparison
    // of y with abertura in Diagramar rely on it.
    double AlturaAbertura(const Secao& secao) const
    {
        double altura = secao.titulo.isEmpty() && !secao.valoresEmReais ? 0 : AlturaTitulo();
        for (const auto& linha : secao.cabecalho)
            altura += AlturaLinha(linha);
        return altura;
    }

    // The title and the column headings, at the top of a section or of its continuation.
    void Abrir(const Secao& secao, PaginaDiagramada& pagina, double& y) const
    {
        // An untitled section still gets a title line when valoresEmReais is set, because the note
        // about values is painted on that line.
        if (!secao.titulo.isEmpty() || secao.valoresEmReais) {
            pagina.push_back({Colocacao::Tipo::Titulo, &secao, nullptr, y});
            y += AlturaTitulo();
        }
        for (const auto& linha : secao.cabecalho) {
            pagina.push_back({Colocacao::Tipo::Linha, &secao, &linha, y});
            y += AlturaLinha(linha);
        }
    }

    const Relatorio& relatorio_;
    const Escala& escala_;
    double margem_ = 0;
    double largura_ = 0;
    double topoCorpo_ = 0;
    double baseCorpo_ = 0;
};

// Positions arrive in device pixels, except in Fixo, which converts its own millimetres. The
// methods set the pen and font they need, since the painter still holds those of whatever was
// drawn before.
class Pintor
{
  public:
    Pintor(QPainter& painter, const Escala& escala) : p_(painter), escala_(escala) {}

    void Regra(double x, double y, double largura)
    {
        p_.setPen(QPen(Qt::black, escala_.Px(kEspessuraRegra)));
        p_.drawLine(QPointF(x, y), QPointF(x + largura, y));
    }

    void Linha(const LinhaRelatorio& linha, double x, double y, double largura, double altura,
               double pontos = kPontosCorpo)
    {
        if (linha.tipo == LinhaRelatorio::Tipo::Regra) {
            Regra(x, y + altura / 2, largura);
            return;
        }
        p_.setPen(Qt::black);
        double esquerda = x;
        for (const auto& celula : linha.celulas) {
            const double w = celula.largura * largura;
            const double respiro = escala_.Px(kRespiroCelula);
            const QFont fonte = Fonte(pontos, celula.negrito);
            p_.setFont(fonte);
            // This width and the Quebra test below repeat those of AlturaLinha, so the text breaks
            // into as many lines as were measured.
            const QRectF area(esquerda + respiro, y, std::max(1.0, w - 2 * respiro), altura);
            const bool quebra = Quebra(celula, QFontMetricsF(fonte, p_.device()), area.width());
            // Never clipped: a word longer than its cell shows whole rather than cut.
            const int opcoes = Alinhar(celula.alinhamento) | Qt::AlignTop | Qt::TextDontClip |
                               (quebra ? Qt::TextWordWrap : 0);
            p_.drawText(area, opcoes, celula.texto);
            // Moves on by the full width, padding included, so cells with equal fractions line up
            // from row to row.
            esquerda += w;
        }
    }

    void Titulo(const Secao& secao, double x, double y, double largura, double altura)
    {
        p_.setPen(Qt::black);
        p_.setFont(Fonte(kPontosCorpo, true));
        const QRectF area(x + escala_.Px(kRespiroCelula), y, largura - 2 * escala_.Px(kRespiroCelula),
                          altura);
        p_.drawText(area, Qt::AlignLeft | Qt::AlignTop, secao.titulo);
        if (secao.valoresEmReais) {
            p_.setFont(Fonte(kPontosCorpo, false));
            p_.drawText(area, Qt::AlignRight | Qt::AlignTop, QStringLiteral("(Valores em Reais)"));
        }
        Regra(x, y + altura - escala_.Px(0.6), largura);
    }

    // No margin is added to the element's area. Text that is too long runs past the area instead
    // of wrapping.
    void Fixo(const ElementoFixo& e)
    {
        const QRectF area(escala_.Px(e.area.x()), escala_.Px(e.area.y()), escala_.Px(e.area.width()),
                          escala_.Px(e.area.height()));
        // Keeps frames and ellipses as outlines; a brush left in the painter would fill them and
        // cover what lies beneath.
        p_.setBrush(Qt::NoBrush);
        switch (e.tipo) {
        case ElementoFixo::Tipo::Texto:
            p_.setPen(Qt::black);
            p_.setFont(Fonte(e.pontos, e.negrito, e.monoespacado));
            p_.drawText(area, Alinhar(e.alinhamento) | Qt::AlignTop | Qt::TextDontClip, e.texto);
            break;
        case ElementoFixo::Tipo::Moldura:
            p_.setPen(QPen(Qt::black, escala_.Px(e.espessura)));
            p_.drawRect(area);
            break;
        case ElementoFixo::Tipo::Reta:
            p_.setPen(QPen(Qt::black, escala_.Px(e.espessura)));
            // The ends of the line are two corners of the area: a height of 0 gives a horizontal
            // line, a width of 0 a vertical one.
            p_.drawLine(area.topLeft(), area.bottomRight());
            break;
        case ElementoFixo::Tipo::Elipse:
            p_.setPen(QPen(Qt::black, escala_.Px(e.espessura)));
            p_.drawEllipse(area);
            break;
        case ElementoFixo::Tipo::Imagem:
            // The image is stretched to fill the area, whose proportions therefore decide those of
            // the picture.
            p_.drawImage(area, e.imagem);
            break;
        }
    }

  private:
    QPainter& p_;
    const Escala& escala_;
};

void DesenharSecoes(QPainter& painter, const Escala& escala, const Relatorio& relatorio,
                    const std::function<void()>& novaPagina, bool& primeira)
{
    const Diagramador diagramador(relatorio, escala);
    const auto paginas = diagramador.Diagramar();
    Pintor pintor(painter, escala);
    const double x = diagramador.Margem();
    const double largura = diagramador.Largura();
    for (std::size_t n = 0; n < paginas.size(); ++n) {
        if (!primeira)
            novaPagina();
        primeira = false;
        // Adds the same row heights that AlturaCabecalhoPagina summed, so the header ends above
        // TopoCorpo.
        double y = diagramador.Margem();
        for (const auto& linha : relatorio.cabecalhoPagina) {
            const double h = diagramador.AlturaLinha(linha, kPontosCabecalho);
            pintor.Linha(linha, x, y + (relatorio.cabecalhoEmMoldura ? escala.Px(1) : 0), largura, h,
                         kPontosCabecalho);
            y += h;
        }
        if (relatorio.cabecalhoEmMoldura && !relatorio.cabecalhoPagina.empty()) {
            painter.setPen(QPen(Qt::black, escala.Px(0.3)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(
                QRectF(x, diagramador.Margem(), largura, y - diagramador.Margem() + escala.Px(2)));
        }
        for (const auto& c : paginas[n]) {
            const double topo = diagramador.TopoCorpo() + c.y;
            switch (c.tipo) {
            case Colocacao::Tipo::Titulo:
                pintor.Titulo(*c.secao, x, topo, largura, diagramador.AlturaTitulo());
                break;
            case Colocacao::Tipo::Linha:
                pintor.Linha(*c.linha, x, topo, largura, diagramador.AlturaLinha(*c.linha));
                break;
            case Colocacao::Tipo::Regra:
                // Half of the 1.2 mm that AlturaLinha gives a rule row, the same place where
                // Pintor::Linha would draw it.
                pintor.Regra(x, topo + escala.Px(0.6), largura);
                break;
            }
        }
        if (relatorio.numerarPaginas) {
            painter.setPen(Qt::black);
            painter.setFont(Fonte(kPontosCorpo, false));
            const QRectF rodape(x, diagramador.BaseCorpo() + escala.Px(1), largura,
                                diagramador.AlturaRodape());
            // Both numbers count the pages of the flowing sections alone; fixed and text pages are
            // not included.
            painter.drawText(rodape, Qt::AlignHCenter | Qt::AlignTop,
                             QStringLiteral("Página %1 de %2").arg(n + 1).arg(paginas.size()));
        }
    }
}

// One line of a character printer: tabs to the next stop of 8, a backspace steps back one
// column (the next character strikes over), text past the right edge goes on below.
void DesenharTexto(QPainter& painter, const Escala& escala, const Relatorio& relatorio,
                   const std::function<void()>& novaPagina, bool& primeira)
{
    const QFont fonte = Fonte(kPontosTexto, false, true);
    const QFontMetricsF metricas(fonte, &escala.Dispositivo());
    // Characters are placed on a grid of this width by column number, which is what makes tab
    // stops and overstriking land exactly.
    const double passo = metricas.horizontalAdvance(QLatin1Char('M'));
    const double margem = escala.Px(relatorio.margem);
    const double largura = escala.Px(relatorio.papel.largura * kMmPorPolegadaRenderizador) - 2 * margem;
    const double altura = escala.Px(relatorio.papel.altura * kMmPorPolegadaRenderizador) - 2 * margem;
    // The cast rounds down, so 190 mm at 2.54 mm a character give 74 columns. The minimum of 1
    // here and for the lines keeps a tiny paper from having no place for a character.
    const int colunas = std::max(1, static_cast<int>(largura / passo));
    const int linhasPorPagina = std::max(1, static_cast<int>(altura / metricas.lineSpacing()));
    int linhaFisica = 0;
    const auto abrirPagina = [&] {
        if (!primeira)
            novaPagina();
        primeira = false;
        // The earlier stages leave their own font and pen in the painter, so both are set again
        // for each page.
        painter.setFont(fonte);
        painter.setPen(Qt::black);
        linhaFisica = 0;
    };
    // A model page with more lines than the paper holds runs on to further sheets.
    const auto descer = [&] {
        if (++linhaFisica >= linhasPorPagina)
            abrirPagina();
    };
    for (const auto& pagina : relatorio.paginasTexto) {
        abrirPagina();
        for (const auto& linha : pagina) {
            int coluna = 0;
            // Carriage return, line feed and form feed print nothing, as lines and pages are
            // already separated in the model.
            for (const QChar c : linha) {
                if (c == u'\t') {
                    // Columns 0 and 7 both go to 8, and 8 goes to 16. A stop past the right edge
                    // is kept, and the next printed character then moves to the line below.
                    coluna = (coluna / kTabulacao + 1) * kTabulacao;
                } else if (c == u'\b') {
                    // Stops at column 0, so a backspace after a wrap does not return to the line
                    // above.
                    coluna = std::max(0, coluna - 1);
                } else if (c != u'\r' && c != u'\n' && c != u'\f') {
                    // Tested before drawing, so a text that just fills the width causes no extra
                    // line: with 80 columns, characters fill 0 to 79 and the next one starts
                    // below.
                    if (coluna >= colunas) {
                        descer();
                        coluna = 0;
                    }
                    // drawText takes the baseline at a point, hence the ascent added to the top of
                    // the line.
                    painter.drawText(
                        QPointF(margem + coluna * passo,
                                margem + linhaFisica * metricas.lineSpacing() + metricas.ascent()),
                        QString(c));
                    ++coluna;
                }
            }
            descer();
        }
    }
}

} // namespace

// The painter must already be active, because its device is dereferenced at once. A model with
// nothing in it paints nothing and does not call novaPagina.
void RenderizadorRelatorio::Desenhar(QPainter& painter, const Relatorio& relatorio,
                                     const std::function<void()>& novaPagina)
{
    const Escala escala(*painter.device());
    bool primeira = true;
    if (!relatorio.secoes.empty() || !relatorio.cabecalhoPagina.empty())
        DesenharSecoes(painter, escala, relatorio, novaPagina, primeira);
    Pintor pintor(painter, escala);
    for (const auto& pagina : relatorio.paginasFixas) {
        if (!primeira)
            novaPagina();
        primeira = false;
        for (const auto& elemento : pagina.elementos)
            pintor.Fixo(elemento);
    }
    if (!relatorio.paginasTexto.empty())
        DesenharTexto(painter, escala, relatorio, novaPagina, primeira);
}
