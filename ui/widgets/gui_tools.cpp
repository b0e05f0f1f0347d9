/*
 * Fills pick-lists from reference tables and paints the cells of value grids. Each filler walks a
 * table iterator from its start and turns every element it keeps into one quoted, comma-separated
 * item, which the box splits into columns. The fillers come in two layers: one takes the iterator,
 * the other obtains the table from the facade and hands it to the first. Plain code tables are
 * loaded once per box, while municipalities and CEP ranges depend on another choice and are
 * reloaded on each call. For painting, DesenharCelula picks a style by the cell's position through
 * EstiloCelula and passes it to DesenharTexto.
 */
#include "ui/widgets/gui_tools.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <QTreeWidget>
#include <array>

#include "model/formatador.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/widgets/grid_box.h"

namespace
{

// A quote inside the text is doubled, so that the item splits back into the same cells.
QString EntreAspas(QString texto)
{
    // The text Casa "A" becomes "Casa ""A""" and a comma inside it stays in its cell. The
    // parameter is a copy because replace() changes the string in place.
    return u'"' + texto.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

void ConfigurarColunas(TGridBox& caixa, const LargurasColunas& larguras)
{
    // One column per width given: a list of {40, 200} makes two columns.
    caixa.SetDropDownCols(static_cast<int>(larguras.size()));
    for (int c = 0; c < larguras.size(); ++c)
        caixa.SetColWidths(c, larguras.at(c));
}

// The shape of every code-and-description filler: a filled box is left as it is.
template <class Descricao>
void PreencherCodigoDescricao(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras,
                              Descricao descricao)
{
    // Done before the check for items, so a box already filled still takes the widths of this
    // call.
    ConfigurarColunas(caixa, larguras);
    if (caixa.Items().Count() > 0)
        return;
    // The iterator may have been left anywhere by an earlier reader.
    tabela.SetPosicao(0);
    while (tabela.TemProximo()) {
        // A null element is passed over and the walk goes on.
        const ElementoTabela* elemento = tabela.Proximo();
        if (elemento)
            caixa.Items().Add(EntreAspas(elemento->GetCodigo()) + u',' + EntreAspas(descricao(*elemento)));
    }
}

QString Descricao(const ElementoTabela& elemento)
{
    return elemento.GetDescricao();
}

// A table the facade could not give leaves the box as it is: an empty pick-list is better
// than a screen that does not open.
template <class Iterador, class Preencher>
void ComTabela(const std::shared_ptr<Iterador>& tabela, Preencher preencher)
{
    if (tabela)
        preencher(*tabela);
}

} // namespace

void TGUITools::PreencherLista(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras)
{
    // The code goes in the first column and the description, unchanged, in the second.
    PreencherCodigoDescricao(caixa, tabela, larguras, Descricao);
}

void TGUITools::PreencherUF(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras)
{
    PreencherLista(caixa, tabela, larguras);
}

void TGUITools::PreencherNaturezaOcupacao(TGridBox& caixa, IIteratorTabela& tabela,
                                          const LargurasColunas& larguras)
{
    PreencherLista(caixa, tabela, larguras);
}

void TGUITools::PreencherTiposBem(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras)
{
    PreencherLista(caixa, tabela, larguras);
}

void TGUITools::PreencherTiposDivida(TGridBox& caixa, IIteratorTabela& tabela,
                                     const LargurasColunas& larguras)
{
    PreencherLista(caixa, tabela, larguras);
}

void TGUITools::PreencherTiposBemAR(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras)
{
    PreencherLista(caixa, tabela, larguras);
}

void TGUITools::PreencherCodigosImovelAR(TGridBox& caixa, IIteratorTabela& tabela,
                                         const LargurasColunas& larguras)
{
    PreencherLista(caixa, tabela, larguras);
}

void TGUITools::PreencherPaises(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras)
{
    PreencherLista(caixa, tabela, larguras);
}

void TGUITools::PreencherBancos(TGridBox& caixa, IIteratorTabela& tabela, const LargurasColunas& larguras)
{
    PreencherLista(caixa, tabela, larguras);
}

void TGUITools::PreencherTiposLogradouro(TGridBox& caixa, IIteratorTabela& tabela,
                                         const LargurasColunas& larguras)
{
    // Only the description is normalized; the code is stored as the table gives it.
    PreencherCodigoDescricao(caixa, tabela, larguras, [](const ElementoTabela& elemento) {
        return Formatador::NormalizarTextoEntrega(elemento.GetDescricao()).trimmed();
    });
}

void TGUITools::PreencherMunicipios(TGridBox& caixa, IIteratorTabela& tabela, const QString& uf,
                                    const LargurasColunas& larguras)
{
    ConfigurarColunas(caixa, larguras);
    // Always emptied first, unlike the code tables: the items belong to the `uf` of the last call.
    // A `uf` with no header row in the table leaves the box empty.
    caixa.Items().Clear();
    bool naUF = false;
    tabela.SetPosicao(0);
    while (tabela.TemProximo()) {
        const ElementoTabela* elemento = tabela.Proximo();
        if (!elemento)
            continue;
        const QString descricao = elemento->GetDescricao().trimmed();
        // The table is one flat sequence in which a row whose description is a state's
        // abbreviation opens that state's block. With `uf` "AC", the row "AC" turns naUF on and
        // the next header, say "AL", turns it off. Header rows are never added, and the result
        // depends on the table's order.
        if (EhUF(descricao)) {
            naUF = descricao == uf;
            continue;
        }
        // The name comes first and the code second, the reverse of the code tables, so whoever
        // reads a cell of this box must use the other column.
        if (naUF)
            caixa.Items().Add(EntreAspas(elemento->GetDescricao()) + u',' +
                              EntreAspas(elemento->GetCodigo()));
    }
}

void TGUITools::PreencherCEP(TGridBox& caixa, IIteratorCEP& tabela, const QString& codigoMunicipio,
                             const LargurasColunas& larguras)
{
    ConfigurarColunas(caixa, larguras);
    caixa.Items().Clear();
    tabela.SetPosicao(0);
    while (tabela.TemProximo()) {
        const Cep* cep = tabela.Proximo();
        // Only the table's side is trimmed, so `codigoMunicipio` must come without blanks around
        // it. A municipality may have several ranges, each one an item of three columns: code,
        // first CEP, last CEP.
        if (cep && cep->GetCodigoMunicipio().trimmed() == codigoMunicipio)
            caixa.Items().Add(EntreAspas(cep->GetCodigoMunicipio()) + u',' +
                              EntreAspas(cep->GetCEPInicial()) + u',' + EntreAspas(cep->GetCEPFinal()));
    }
}

void TGUITools::PreencherRepresentacoes(QTreeWidget& lista, IIteratorRepresentacao& tabela,
                                        const LargurasColunas& larguras)
{
    lista.clear();
    lista.setRootIsDecorated(false);
    lista.setHeaderLabels({QStringLiteral("Cód"), QStringLiteral("Cidade"), QStringLiteral("País"),
                           QStringLiteral("Representação")});
    // There are four columns: widths beyond the fourth are ignored, and columns without one keep
    // the width they have.
    for (int c = 0; c < larguras.size() && c < 4; ++c)
        lista.setColumnWidth(c, larguras.at(c));
    tabela.SetPosicao(0);
    while (tabela.TemProximo()) {
        const Representacao* r = tabela.Proximo();
        // Created with the tree as parent, the item is appended to it and owned by it, so the
        // clear() of the next call deletes it.
        if (r)
            new QTreeWidgetItem(&lista, {r->GetCodigo(), r->GetCidade(), r->GetPais(), r->GetDescricao()});
    }
    // The first entry becomes current, so a list that is not empty opens with a selection.
    if (lista.topLevelItemCount() > 0)
        lista.setCurrentItem(lista.topLevelItem(0));
}

// Writes the facade overload of a filler. Inside the lambda `tabela` is an IIteratorTabela&, which
// selects the overload taking the table, so the call does not come back to itself. The pointer
// returned by the facade lives until ComTabela ends, which covers the whole filling. A null one
// leaves even the columns untouched.
#define VESK_PREENCHER_DA_FACHADA(Rotina, ObterTabela)                                                       \
    void TGUITools::Rotina(TGridBox& caixa, IFachadaVesk& fachada, const LargurasColunas& larguras)          \
    {                                                                                                        \
        ComTabela(fachada.ObterTabela(), [&](IIteratorTabela& tabela) { Rotina(caixa, tabela, larguras); }); \
    }

// Each line pairs a filler with the facade method giving its table. A new pair needs both
// overloads declared in the class, and the table one defined as well.
VESK_PREENCHER_DA_FACHADA(PreencherUF, ObterTabelaUFs)
VESK_PREENCHER_DA_FACHADA(PreencherNaturezaOcupacao, ObterTabelaNaturezaOcupacao)
VESK_PREENCHER_DA_FACHADA(PreencherTiposBem, ObterTabelaTipoBens)
VESK_PREENCHER_DA_FACHADA(PreencherTiposDivida, ObterTabelaTipoDivida)
VESK_PREENCHER_DA_FACHADA(PreencherTiposBemAR, ObterTabelaTipoBensAR)
VESK_PREENCHER_DA_FACHADA(PreencherCodigosImovelAR, ObterTabelaTipoAtividadesRurais)
VESK_PREENCHER_DA_FACHADA(PreencherPaises, ObterTabelaPaises)
VESK_PREENCHER_DA_FACHADA(PreencherTiposLogradouro, ObterTabelaTipoLogradouros)
VESK_PREENCHER_DA_FACHADA(PreencherBancos, ObterTabelaBancos)

#undef VESK_PREENCHER_DA_FACHADA

void TGUITools::PreencherMunicipios(TGridBox& caixa, IFachadaVesk& fachada, const QString& uf,
                                    const LargurasColunas& larguras)
{
    // Without the table the previous state's municipalities must not stay on offer.
    ColecaoElementosTabela vazia(nullptr);
    const auto tabela = fachada.ObterTabelaMunicipios();
    // The cast lets the empty collection stand in for the table through the same interface, so the
    // filler still runs and clears the box. `tabela` is kept in a local so that the table outlives
    // the call.
    PreencherMunicipios(caixa, tabela ? *tabela : static_cast<IIteratorTabela&>(vazia), uf, larguras);
}

void TGUITools::PreencherCEP(TGridBox& caixa, IFachadaVesk& fachada, const QString& codigoMunicipio,
                             const LargurasColunas& larguras)
{
    // Without the table the previous municipality's ranges must not judge the next CEP.
    ColecaoCEP vazia(nullptr);
    const auto tabela = fachada.ObterTabelaCeps();
    PreencherCEP(caixa, tabela ? *tabela : static_cast<IIteratorCEP&>(vazia), codigoMunicipio, larguras);
}

void TGUITools::PreencherRepresentacoes(QTreeWidget& lista, IFachadaVesk& fachada,
                                        const LargurasColunas& larguras)
{
    // Without the table the list is still cleared and given its headers, and ends up with no
    // entries.
    ColecaoRepresentacao vazia(nullptr);
    const auto tabela = fachada.ObterTabelaRepresentacoes();
    PreencherRepresentacoes(lista, tabela ? *tabela : static_cast<IIteratorRepresentacao&>(vazia), larguras);
}

bool TGUITools::EhUF(const QString& texto)
{
    // The 26 states and the Federal District. The comparison is exact: "SP" passes, "sp" and " SP"
    // do not, so callers trim first.
    static const std::array<const char*, 27> ufs{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                                 "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                                 "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    for (const char* uf : ufs) {
        if (texto == QLatin1String(uf))
            return true;
    }
    return false;
}

void TGUITools::PreencherMeses(QTableWidget& grade, int coluna, int primeiraLinha)
{
    static const QString meses = QStringLiteral("JanFevMarAbrMaiJunJulAgoSetOutNovDez");
    // The grid only grows: rows and columns beyond what the months need are kept. Starting at row
    // 1, it needs at least 13 rows.
    if (grade.rowCount() < primeiraLinha + 12)
        grade.setRowCount(primeiraLinha + 12);
    if (grade.columnCount() <= coluna)
        grade.setColumnCount(coluna + 1);
    for (int m = 0; m < 12; ++m) {
        QTableWidgetItem* celula = grade.item(primeiraLinha + m, coluna);
        // An existing cell is reused, so only its text changes. A new one passes to the grid's
        // ownership with setItem.
        if (!celula) {
            celula = new QTableWidgetItem();
            grade.setItem(primeiraLinha + m, coluna, celula);
        }
        // Each name takes three letters of the string: m = 3 reads from position 9, "Abr".
        celula->setText(meses.mid(m * 3, 3));
    }
}

TEstiloCelula TGUITools::EstiloCelula(int tipo, int coluna, int linha, int linhas, bool totais)
{
    // An ordinary cell keeps the caller's type, is aligned right and has one line. The rules below
    // override this by position.
    TEstiloCelula estilo{tipo, FormatoDireita, false, 1};
    // The top row wins over the first column, so the corner cell is a title. `linhas` matters only
    // here; the other cells keep 1.
    if (linha == 0) {
        estilo = {CelulaTitulo, FormatoCentralizado, true, linhas};
    } else if (coluna == 0) {
        estilo = {CelulaFixa, FormatoCentralizado, false, 1};
    }
    // Row 13 comes right after a title row and twelve more. Its first column turns bold, and with
    // `totais` the whole row takes the fixed look, even where the caller passed CelulaSelecionada.
    // Column 2 of that row is then fixed but still aligned right.
    if (linha == 13) {
        if (coluna == 0)
            estilo.negrito = true;
        if (totais)
            estilo.tipo = CelulaFixa;
    }
    return estilo;
}

void TGUITools::DesenharTexto(QPainter& pintor, const QRect& retangulo, int dx, int dy, const QString& texto,
                              TFormatoCelula formato, int tipo, int linhas, bool negrito)
{
    const QPalette paleta;
    QColor fundo = paleta.color(QPalette::Base);
    // Taken from the painter before anything is changed: a normal cell, or a type not listed
    // below, is written in the caller's pen colour over the Base background.
    QColor cor = pintor.pen().color();
    QFont fonte = pintor.font();
    fonte.setBold(negrito);
    switch (tipo) {
    case CelulaTitulo:
        fundo = Qt::blue;
        cor = Qt::white;
        // Titles are bold whatever `negrito` says.
        fonte.setBold(true);
        break;
    case CelulaFixa:
        fundo = paleta.color(QPalette::Button);
        cor = paleta.color(QPalette::WindowText);
        break;
    case CelulaSelecionada:
        fundo = paleta.color(QPalette::Highlight);
        cor = paleta.color(QPalette::HighlightedText);
        break;
    default:
        break;
    }
    // Font, pen and clipping are changed from here on; the restore at the end gives the caller's
    // back, so there must be no return in between.
    pintor.save();
    pintor.fillRect(retangulo, fundo);
    pintor.setFont(fonte);
    pintor.setPen(cor);
    // Text too long for its cell is cut instead of running over the neighbours.
    pintor.setClipRect(retangulo);
    const QFontMetrics medidas(fonte);
    if (formato == FormatoEsquerda && linhas > 1) {
        // Word-wrapped from the top, its first line level with the single lines beside it.
        const QRect area(retangulo.left() + dx, retangulo.top() + dy, retangulo.width() - 2 * dx - 1,
                         retangulo.height() - dy - 1);
        pintor.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto);
    } else if (formato == FormatoEsquerda) {
        // Drawing at a point places the baseline there, so the ascent is added to make the text's
        // top fall `dy` below the cell's.
        pintor.drawText(QPoint(retangulo.left() + dx, retangulo.top() + dy + medidas.ascent()), texto);
    } else if (formato == FormatoDireita) {
        // `dx` is not used here. In a cell whose right edge is 99, a text 40 wide starts at 56. A
        // text wider than the cell loses its beginning, not its last digits.
        const int x = retangulo.right() - medidas.horizontalAdvance(texto) - 3;
        pintor.drawText(QPoint(x, retangulo.top() + dy + medidas.ascent()), texto);
    } else {
        // Moves the top of the area down a little before centring. With 2 lines, a font height of
        // 16 and a cell 40 high it is (2 * 14 + 40) / 32 = 2 in whole numbers.
        const int topo = (linhas * (medidas.height() - 2) + retangulo.height()) / 32;
        const QRect area(retangulo.left() + dx, retangulo.top() + topo, retangulo.width() - 1 - dx,
                         retangulo.height() - 1 - topo);
        pintor.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, texto);
    }
    pintor.setClipping(false);
    // Light edges on the left and top and dark ones at the bottom and right make the cell look
    // raised. The edges go last, over background and text; other types get none.
    if (tipo == CelulaTitulo || tipo == CelulaFixa) {
        pintor.setPen(paleta.color(QPalette::Light));
        pintor.drawLine(retangulo.bottomLeft(), retangulo.topLeft());
        pintor.drawLine(retangulo.topLeft(), retangulo.topRight());
        pintor.setPen(paleta.color(QPalette::Dark));
        pintor.drawLine(retangulo.bottomLeft() + QPoint(1, 0), retangulo.bottomRight());
        pintor.drawLine(retangulo.bottomRight(), retangulo.topRight() + QPoint(0, 1));
    }
    pintor.restore();
}

void TGUITools::DesenharCelula(QPainter& pintor, const QTableWidget& grade, int tipo, int coluna, int linha,
                               const QRect& retangulo, int linhas, bool totais)
{
    // A grid position may have no item; it is painted as empty text, so its background and edges
    // still appear.
    const QTableWidgetItem* celula = grade.item(linha, coluna);
    const TEstiloCelula estilo = EstiloCelula(tipo, coluna, linha, linhas, totais);
    pintor.save();
    // DesenharTexto starts from the painter's font and changes only the bold, so the grid's font
    // has to be set before the call.
    pintor.setFont(grade.font());
    DesenharTexto(pintor, retangulo, 2, 2, celula ? celula->text() : QString(), estilo.formato, estilo.tipo,
                  estilo.linhas, estilo.negrito);
    pintor.restore();
}
