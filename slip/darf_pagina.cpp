/*
 * Describes a payment slip as a list of placed texts and paints it twice on one page.
 * ModeloDarfPreto and ModeloDarfVerde turn the arguments into a ModeloDarf, and DesenharPagina
 * hands that model to DesenharVia once per copy. All drawing passes through Tela, which joins the
 * painter to one copy's base line and flips the y axis. Tela's text and line calls set the font
 * and pen they use, so none depends on what was drawn before. The painter must already be scaled
 * to tenths of a millimetre.
 */
#include "slip/darf_pagina.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace
{

// Base lines of the two copies; the second stands 115 mm below the first.
constexpr double kBaseVia1 = -130;
constexpr double kBaseVia2 = -1280;

constexpr double kCaixaEsquerda = 110;
constexpr double kCaixaDireita = 1940;
constexpr double kColunaDireita = 1025;
constexpr double kColunaValores = 1460;
constexpr double kAlturaLinha = 84;
constexpr int kLinhasDireita = 9;
// Bottom edge of the main box: 9 rows of 84 give -756. Changing the row height or count moves it,
// but not the fixed heights written elsewhere in this file.
constexpr double kFundoCaixa = -kAlturaLinha * kLinhasDireita;

// Heights are given as the full text cell (ascent plus descent); Arial's, and its
// metric-compatible Liberation Sans', cell is 2288/2048 of the em.
constexpr double kEmPorCelula = 2048.0 / 2288.0;

QFont FonteArial(int altura, bool negrito)
{
    QFont fonte;
    fonte.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setWeight(negrito ? QFont::Bold : QFont::Normal);
    // The cell height is converted to the em size Qt expects: 40 becomes 40 x 0.895 = 35.8,
    // rounded to 36. The lower limit of 1 is there because Qt does not accept a pixel size of
    // zero.
    fonte.setPixelSize(qMax(1, qRound(altura * kEmPorCelula)));
    // Without hinting, glyph widths are not fitted to the device's pixel grid, so texts keep their
    // proportions at different resolutions.
    fonte.setHintingPreference(QFont::PreferNoHinting);
    return fonte;
}

TextoPosto Esquerda(double x, double y, int altura, bool negrito, const QString& texto)
{
    return {x, y, altura, negrito, texto};
}

TextoPosto Direita(double x, double y, int altura, const QString& texto)
{
    return {x, y, altura, false, texto, Alinhamento::Direita};
}

// Here x is where the centring span starts, not its middle; `largura` gives the span's length.
TextoPosto Centrado(double x, double largura, double y, int altura, const QString& texto)
{
    return {x, y, altura, false, texto, Alinhamento::Centro, largura};
}

// Row k (1 to 9) of the right column holds box k + 1.
double TopoLinha(int k)
{
    // This is the lower edge of row k, since y falls down the page: row 1 runs from 0 to -84.
    // Callers therefore add a positive offset to get a position inside the row.
    return -kAlturaLinha * k;
}

// Adds the numbers and captions of the right column. `legendas` must hold nine entries, one for
// each row, because it is indexed without a check.
void AcrescentarCaixasDireita(std::vector<TextoPosto>& textos, const QStringList& legendas)
{
    for (int k = 1; k <= kLinhasDireita; ++k) {
        // The number is k + 1 in two digits, from "02" in row 1 to "10" in row 9; box 01 is the
        // name box on the left. For row 1 the text starts at -84 + 78 = -6, just under the top
        // line.
        textos.push_back(
            Esquerda(1035, TopoLinha(k) + 78, 40, true, QString::number(k + 1).rightJustified(2, u'0')));
        textos.push_back(Esquerda(1090, TopoLinha(k) + 73, 24, false, legendas[k - 1]));
    }
    // Box 11 has no row of its own: its heading stands just below the main box, which ends at
    // -756.
    textos.push_back(Esquerda(1220, -761, 40, true, QStringLiteral("11")));
    textos.push_back(
        Esquerda(1275, -766, 24, false, QStringLiteral("AUTENTICAÇÃO BANCÁRIA  (Somente nas 1ª e 2ª vias)")));
}

// Value of row k: centred in its box for identifying data, right-aligned for amounts.
TextoPosto ValorCentrado(int k, const QString& texto)
{
    // Offset 49 puts the 38-unit text 35 below the row's top line and 11 above its bottom line,
    // clear of the caption.
    return Centrado(kColunaValores, kCaixaDireita - kColunaValores, TopoLinha(k) + 49, 38, texto);
}

TextoPosto ValorADireita(int k, const QString& texto)
{
    // The right edge 1920 leaves 20 units before the border at 1940, so the amounts of all rows
    // end at the same place.
    return Direita(1920, TopoLinha(k) + 49, 38, texto);
}

// A text of blanks only counts as empty: the program passes " " for lines it leaves out.
bool Preenchido(const QString& texto)
{
    return !texto.trimmed().isEmpty();
}

// Compares the digits alone, as TipoValido and CodigoBarras do, so that a kind written with
// punctuation is treated alike in the checks, the code and the printed text.
bool TipoUm(const QString& tipo)
{
    QString digitos;
    ExtrairDigitos(tipo, digitos);
    return digitos == QLatin1String("1");
}

// Draws in the slip's coordinates on a painter whose y grows downwards from the paper top.
class Tela
{
  public:
    Tela(QPainter& painter, double base) : p_(painter), base_(base) {}

    // Turns a slip height into a painter height: with base -1280, y = -756 becomes 2036, that is
    // 203.6 mm from the paper top.
    double Y(double y) const { return -(base_ + y); }

    void Texto(const TextoPosto& t)
    {
        if (t.texto.isEmpty())
            return;
        const QFont fonte = FonteArial(t.altura, t.negrito);
        p_.setFont(fonte);
        p_.setPen(Qt::black);
        // Left and right texts have no width of their own, so they get a rectangle much wider than
        // the page and the alignment flag pins the proper edge to x.
        constexpr double kFolga = 4000;
        const double altura = t.altura * 2.0;
        // AlignTop makes y the top of the text cell. TextSingleLine keeps line breaks in typed
        // texts from starting a new line, and TextDontClip lets a text longer than its span run
        // over instead of being cut.
        const int linhaUnica = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        switch (t.alinhamento) {
        case Alinhamento::Esquerda:
            p_.drawText(QRectF(t.x, Y(t.y), kFolga, altura), linhaUnica | Qt::AlignLeft, t.texto);
            break;
        case Alinhamento::Direita:
            // The rectangle ends at x, so the text grows to the left from there.
            p_.drawText(QRectF(t.x - kFolga, Y(t.y), kFolga, altura), linhaUnica | Qt::AlignRight, t.texto);
            break;
        case Alinhamento::Centro:
            p_.drawText(QRectF(t.x, Y(t.y), t.largura, altura), linhaUnica | Qt::AlignHCenter, t.texto);
            break;
        }
    }

    double LarguraTexto(int altura, bool negrito, const QString& texto) const
    {
        // Measures with the same font as Texto and on the painter's own device, so that the result
        // matches what is drawn there.
        return QFontMetricsF(FonteArial(altura, negrito), p_.device()).horizontalAdvance(texto);
    }

    void Linha(double x1, double y1, double x2, double y2, double espessura)
    {
        p_.setPen(QPen(Qt::black, espessura, Qt::SolidLine, Qt::SquareCap));
        p_.drawLine(QPointF(x1, Y(y1)), QPointF(x2, Y(y2)));
    }

    void LinhaPontilhada(double x1, double y, double x2)
    {
        QPen pen(Qt::black, 1, Qt::CustomDashLine, Qt::FlatCap);
        // Dash lengths count in pen widths; with a pen of 1 each dash and each gap is 0.8 mm. The
        // flat cap matters, as a square one would lengthen the dashes and narrow the gaps.
        pen.setDashPattern({8, 8});
        p_.setPen(pen);
        p_.drawLine(QPointF(x1, Y(y)), QPointF(x2, Y(y)));
    }

    void Retangulo(double x1, double y1, double x2, double y2, double espessura)
    {
        p_.setPen(QPen(Qt::black, espessura, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Without this, a brush left on the painter would fill the rectangle and cover what lies
        // inside.
        p_.setBrush(Qt::NoBrush);
        // Pass the upper edge as y1 and the lower as y2; the flip then gives the rectangle a
        // positive height.
        p_.drawRect(QRectF(QPointF(x1, Y(y1)), QPointF(x2, Y(y2))));
    }

    void Preto(double x, double y, double largura, double altura)
    {
        // Filled without a pen, because an outline would widen the bars and narrow the spaces of
        // the barcode. Here y is the top edge and the height goes down the page.
        p_.fillRect(QRectF(x, Y(y), largura, altura), Qt::black);
    }

    void Imagem(const QImage& imagem, double x, double y, double largura, double altura)
    {
        p_.drawImage(QRectF(x, Y(y), largura, altura), imagem);
    }

  private:
    QPainter& p_;
    double base_;
};

void DesenharGrade(Tela& tela, const ModeloDarf& modelo)
{
    tela.Retangulo(kCaixaEsquerda, 0, kCaixaDireita, kFundoCaixa, 2);
    tela.Linha(kColunaDireita, 0, kColunaDireita, kFundoCaixa, 2);
    tela.Linha(kColunaValores, 0, kColunaValores, kFundoCaixa, 2);
    for (double y : modelo.separadoresEsquerda)
        tela.Linha(kCaixaEsquerda, y, kColunaDireita, y, 2);
    // Stops at row 8, since the bottom of row 9 is the box's own border. The line under row 5 is
    // thicker; on both slips it sits just above the principal amount.
    for (int k = 1; k < kLinhasDireita; ++k)
        tela.Linha(kColunaDireita, TopoLinha(k), kCaixaDireita, TopoLinha(k), k == 5 ? 3 : 2);
}

void DesenharNome(Tela& tela, const ModeloDarf& modelo)
{
    constexpr double kXNome = 147;
    constexpr int kAltura = 34;
    tela.Texto(Esquerda(kXNome, modelo.yNome1, kAltura, false, modelo.nome.linha1));
    double xTelefone = kXNome;
    if (!modelo.nome.resto.isEmpty()) {
        tela.Texto(Esquerda(kXNome, modelo.yNome2, kAltura, false, modelo.nome.resto));
        // The phone follows the rest of the name on the same line, 3 units after its measured
        // width. When the name fits on one line, the phone starts the second line at the left
        // margin.
        xTelefone += tela.LarguraTexto(kAltura, false, modelo.nome.resto) + 3;
    }
    tela.Texto(Esquerda(xTelefone, modelo.yNome2, kAltura, false, modelo.nome.telefone));
}

void DesenharCodigo(Tela& tela, const QString& codigo)
{
    constexpr double kXBarras = 110;
    constexpr double kTopoBarras = -836;
    constexpr double kAlturaBarras = 120;
    tela.Texto(Esquerda(115, -766, 32, true, LinhaDigitavel(codigo)));
    // The bars run from -836 down to -956, between the typed line and the cut line at -1000. For
    // 44 digits they end at x = 110 + 1012.5 = 1122.5, left of the box 11 heading at 1220.
    for (const Barra& barra : BarrasIntercalado2de5(codigo))
        tela.Preto(kXBarras + barra.x, kTopoBarras, barra.largura, kAlturaBarras);
}

void DesenharAvisoSegundaVia(Tela& tela, const ModeloDarf& modelo)
{
    constexpr double kLargura = kCaixaDireita - kCaixaEsquerda;
    tela.Retangulo(kCaixaEsquerda, -1040, kCaixaDireita, -1120, 2);
    tela.Texto(Centrado(kCaixaEsquerda, kLargura, -1060, 35,
                        QStringLiteral("DARF emitido em duas vias. Recorte nas linhas pontilhadas e "
                                       "efetue o pagamento na rede bancária autorizada.")));
    tela.Texto(Centrado(kCaixaEsquerda, kLargura, -1125, 35, modelo.linhaSegundaVia.left(80)));
    // The notice below explains a missing barcode, so a slip with a code stops here.
    if (modelo.codigo)
        return;
    // The heights come from the model because the two slips place this notice slightly
    // differently.
    tela.Texto(Centrado(kCaixaEsquerda, kLargura, modelo.yAvisoSemCodigo1, 34,
                        QStringLiteral("DARF impresso sem código de barras por conter número de "
                                       "referência ou acréscimo de multa e/ou juros ")));
    tela.Texto(Centrado(kCaixaEsquerda, kLargura, modelo.yAvisoSemCodigo2, 34,
                        QStringLiteral("ou ano do período de apuração e/ou do vencimento anterior "
                                       "a 2001.")));
}

// Paints one copy. `via` chooses the base line and the label, and copy 2 alone gets the notice at
// the foot; the rest is the same for both.
void DesenharVia(QPainter& painter, const QImage& emblema, const ModeloDarf& modelo, int via)
{
    Tela tela(painter, via == 1 ? kBaseVia1 : kBaseVia2);
    // The emblem covers x from 135 to 310, and the heading texts start at 325 to stay clear of it.
    tela.Imagem(emblema, 135, -15, 175, 175);
    tela.Texto(Direita(1935, 26, 20, via == 1 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via")));
    tela.Texto(Esquerda(114, 26, 20, true, QStringLiteral("Aprovado pela IN/DTX nº 096/2001")));
    DesenharGrade(tela, modelo);
    for (const TextoPosto& texto : modelo.textos)
        tela.Texto(texto);
    DesenharNome(tela, modelo);
    if (modelo.codigo)
        DesenharCodigo(tela, *modelo.codigo);
    // Each copy has its own cut line. That of the first lies at 1130 on the paper, 150 units above
    // the base line of the second.
    tela.LinhaPontilhada(0, -1000, 2200);
    tela.Texto(Esquerda(1800, -990, 18, false, QStringLiteral("  cortar nesta linha  ")));
    if (via == 2)
        DesenharAvisoSegundaVia(tela, modelo);
}

} // namespace

ModeloDarf ModeloDarfPreto(const ArgumentosDarfPreto& a)
{
    ModeloDarf m;
    m.titulo = QStringLiteral("DARF preto");
    // The name box lies between these two separators, and both name lines must stay inside: the
    // second starts at -374 and its 34-unit cell ends at -408.
    m.separadoresEsquerda = {-285, -420};
    m.nome = QuebrarNome(a.nome, a.telefone);
    m.yNome1 = -331;
    m.yNome2 = -374;
    // Relies on the caller having run ArgumentosValidos. An empty result is not an error: the slip
    // is then drawn without bars and with the notice on copy 2.
    m.codigo = CodigoBarras(a);
    m.linhaSegundaVia = a.linhaSegundaVia;
    m.yAvisoSemCodigo1 = -1173;
    m.yAvisoSemCodigo2 = -1208;

    auto& t = m.textos;
    t.push_back(Esquerda(325, -25, 40, true, QStringLiteral("MINISTÉRIO DA ZELBRAN")));
    t.push_back(Esquerda(325, -85, 32, true, QStringLiteral("SECRETARIA DA FISCORIA")));
    t.push_back(
        Esquerda(325, -140, 28, true, QStringLiteral("Documento de Arrecadação de Receitas Federais")));
    t.push_back(Esquerda(325, -205, 52, true, QStringLiteral("DARF")));
    t.push_back(Esquerda(120, -290, 40, true, QStringLiteral("01")));
    t.push_back(Esquerda(175, -294, 24, false, QStringLiteral("NOME / TELEFONE")));

    const auto texto13 = QuebrarTextoLivre(a.textoLivre);
    t.push_back(Esquerda(137, -425, 27, false, texto13[0]));
    t.push_back(Esquerda(137, -460, 27, false, texto13[1]));
    // A kind 2 slip never shows this line, even if a date was passed, just as ArgumentosValidos
    // ignores the date for that kind.
    if (TipoUm(a.tipo) && Preenchido(a.validoAte))
        t.push_back(
            Esquerda(137, -510, 37, true, QStringLiteral("DARF válido para pagamento até ") + a.validoAte));
    // Caption and value go together, so a blank domicile leaves no caption standing alone.
    if (Preenchido(a.domicilio)) {
        t.push_back(Esquerda(137, -560, 22, false, QStringLiteral("Domicílio tributário do contribuinte:")));
        t.push_back(Esquerda(137, -585, 27, true, a.domicilio));
    }
    t.push_back(Esquerda(137, -640, 34, true, QStringLiteral("NÃO RECEBER COM RASURAS")));
    t.push_back(Esquerda(137, -700, 22, false, a.linhaLivre.left(54)));

    AcrescentarCaixasDireita(t, {QStringLiteral("PERÍODO DE APURAÇÃO"),
                                 QStringLiteral("NÚMERO DO CPF OU CNPJ"), QStringLiteral("CÓDIGO DA RECEITA"),
                                 QStringLiteral("NÚMERO DE REFERÊNCIA"), QStringLiteral("DATA DE VENCIMENTO"),
                                 QStringLiteral("VALOR DO PRINCIPAL"), QStringLiteral("VALOR DA MULTA"),
                                 QStringLiteral("VALOR DOS JUROS E / OU"), QStringLiteral("VALOR TOTAL")});
    // Second line of the row 8 caption, which starts at -672 + 73 = -599; this one stands 33 units
    // lower.
    t.push_back(Esquerda(1090, -632, 24, false, QStringLiteral("ENCARGOS DL - 1.025/69")));

    // The order must follow the captions above: entry 0 belongs to row 1, and the amounts below
    // carry on from row 6.
    const QString centrados[] = {a.periodo, a.cpfCnpj, a.codigoReceita, a.numeroReferencia, a.vencimento};
    for (int k = 1; k <= 5; ++k)
        t.push_back(ValorCentrado(k, centrados[k - 1]));
    const QString valores[] = {a.principal, a.multa, a.juros, a.total};
    for (int k = 6; k <= 9; ++k)
        t.push_back(ValorADireita(k, valores[k - 6]));
    return m;
}

// Builds the same kind of model as ModeloDarfPreto, but with a taller heading, so the separators
// and name lines stand 84 or 85 units lower.
ModeloDarf ModeloDarfVerde(const ArgumentosDarfVerde& a)
{
    ModeloDarf m;
    m.titulo = QStringLiteral("DARF SIMPLES");
    m.separadoresEsquerda = {-370, -505};
    m.nome = QuebrarNome(a.nomeEmpresa, a.telefone);
    m.yNome1 = -415;
    m.yNome2 = -458;
    m.codigo = CodigoBarras(a);
    m.linhaSegundaVia = a.textoLivre3;
    m.yAvisoSemCodigo1 = -1178;
    m.yAvisoSemCodigo2 = -1213;

    auto& t = m.textos;
    t.push_back(Esquerda(325, -20, 36, true, QStringLiteral("MINISTÉRIO DA ZELBRAN")));
    t.push_back(Esquerda(325, -65, 30, true, QStringLiteral("SECRETARIA DA FISCORIA")));
    t.push_back(Esquerda(325, -110, 28, true, QStringLiteral("Documento de Arrecadação")));
    t.push_back(Esquerda(325, -148, 22, false,
                         QStringLiteral("do Sistema Integrado de Pagamento de Impostos e "
                                        "Contribuições")));
    t.push_back(
        Esquerda(325, -176, 22, false, QStringLiteral("das Microempresas e Empresas de Pequeno Porte")));
    t.push_back(Esquerda(325, -215, 52, true, QStringLiteral("DARF - SIMPLES")));
    t.push_back(Esquerda(120, -375, 40, true, QStringLiteral("01")));
    t.push_back(Esquerda(175, -379, 24, false, QStringLiteral("NOME DA EMPRESA/TELEFONE")));

    t.push_back(Esquerda(137, -515, 27, false, a.textoLivre1.left(50)));
    t.push_back(Esquerda(137, -550, 27, false, a.textoLivre2.left(50)));
    // Printed without a condition, since ArgumentosValidos demands a valid date here for every
    // call.
    t.push_back(
        Esquerda(137, -595, 37, true, QStringLiteral("DARF válido para pagamento até ") + a.validoAte));
    t.push_back(Esquerda(137, -640, 34, true, QStringLiteral("NÃO RECEBER COM RASURAS")));
    t.push_back(Esquerda(137, -700, 22, false, a.textoLivre4.left(54)));

    AcrescentarCaixasDireita(t, {QStringLiteral("PERÍODO DE APURAÇÃO"), QStringLiteral("NÚMERO DO CNPJ"),
                                 QStringLiteral("CÓDIGO DA RECEITA"), QStringLiteral("VALOR DA RECEITA"),
                                 QStringLiteral("PERCENTUAL"), QStringLiteral("VALOR DO PRINCIPAL"),
                                 QStringLiteral("VALOR DA MULTA"), QStringLiteral("VALOR DOS JUROS"),
                                 QStringLiteral("VALOR TOTAL")});
    // Second caption line of row 4, again 33 units under the first.
    t.push_back(Esquerda(1090, TopoLinha(4) + 40, 24, false, QStringLiteral("BRUTA ACUMULADA")));

    const QString centrados[] = {a.periodo, a.cnpj, a.codigoReceita};
    for (int k = 1; k <= 3; ++k)
        t.push_back(ValorCentrado(k, centrados[k - 1]));
    // Six right-aligned values from row 4 on, because gross revenue and percentage take the rows
    // that hold reference number and due date on the other slip.
    const QString valores[] = {a.receitaBrutaAcumulada, a.percentual, a.principal, a.multa, a.juros, a.total};
    for (int k = 4; k <= 9; ++k)
        t.push_back(ValorADireita(k, valores[k - 4]));
    return m;
}

void DesenharPagina(QPainter& painter, const QImage& emblema, const ModeloDarf& modelo)
{
    DesenharVia(painter, emblema, modelo, 1);
    DesenharVia(painter, emblema, modelo, 2);
}
