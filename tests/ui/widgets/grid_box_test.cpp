/*
 * Checks a drop-down box that holds a grid, and the helpers that fill such boxes, lists and grids
 * from tables. The box is driven inside a real window: lines go in as comma text, a key, a click
 * or an index chooses one, and the tests read back the text, the chosen index and the size on the
 * screen. The fillers run first on small tables built in memory, then on the program's tables,
 * reached through the facade. That last group depends on order: the settings file is written
 * before the facade is obtained, and the facade is released before the temporary folder goes.
 */
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "model/ini.h"
#include "persistence/fabrica_vesk.h"
#include "tests/ui/apoio/aplicacao_teste.h"

namespace
{

// A window with the box under test and a plain field beside it. The window is declared before the
// two widgets because members are built in declaration order and both take its address as parent;
// it then owns and deletes them.
class GridBoxTest : public TesteComAplicacao
{
  protected:
    // Leaves three rows of two columns, no row chosen and the focus in the box. The change counter
    // is connected before the rows go in, yet the first test expects exactly 1 after its first
    // choice, so filling and focusing must not count as changes.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(caixa);
        layout->addWidget(outro);
        caixa->SetDropDownCols(2);
        caixa->OnChange = [this](TGridBox*) { ++mudancas; };
        for (const char* linha : {"\"AC\",\"Acre\"", "\"AL\",\"Alagoas\"", "\"SP\",\"São Paulo\""})
            caixa->Items().Add(QString::fromUtf8(linha));
        // The window is activated before the focus is set, since Qt gives the keyboard focus only
        // to a widget of the active window.
        Ativar(janela);
        Focar(caixa);
    }

    // Clicks a cell by sending press and release straight to the grid's viewport, at the centre of
    // the cell's rectangle. sendEvent returns after the event has been handled, so the caller can
    // check the result at once. The drop-down should be open, so that the grid has been laid out
    // and the rectangle is the one on the screen.
    void ClicarNaGrade(int linha, int coluna)
    {
        QTableWidget* grade = caixa->Grade();
        const QPoint ponto = grade->visualRect(grade->model()->index(linha, coluna)).center();
        QMouseEvent press(QEvent::MouseButtonPress, ponto, grade->viewport()->mapToGlobal(ponto),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grade->viewport(), &press);
        // On release the left button is the one that caused the event but is no longer held, hence
        // NoButton as the set of pressed buttons.
        QMouseEvent release(QEvent::MouseButtonRelease, ponto, grade->viewport()->mapToGlobal(ponto),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grade->viewport(), &release);
    }

    QWidget janela;
    TGridBox* caixa = new TGridBox(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
    int mudancas = 0;
};

TEST_F(GridBoxTest, QuotedLineFillsColumnsAndChoosingShowsTheFirstOne)
{
    EXPECT_EQ(caixa->Items().Count(), 3);
    EXPECT_EQ(caixa->GetCells(2, 0), QStringLiteral("SP"));
    EXPECT_EQ(caixa->GetCells(2, 1), QStringLiteral("São Paulo"));
    // The line is rebuilt from its cells, not kept as given: "SP" loses its quotes, while "São
    // Paulo" has a space and keeps them.
    EXPECT_EQ(caixa->Items().Get(2), QStringLiteral("SP,\"São Paulo\""));
    EXPECT_EQ(caixa->IndexOf(1, QStringLiteral("Alagoas")), 1);
    // The search by column compares case, unlike typing into the box, where "sp" finds "SP".
    EXPECT_EQ(caixa->IndexOf(1, QStringLiteral("alagoas")), -1);

    caixa->SetItemIndex(2);
    EXPECT_EQ(caixa->text(), QStringLiteral("SP"));
    EXPECT_EQ(caixa->ItemIndex(), 2);
    EXPECT_TRUE(caixa->isModified());
    EXPECT_EQ(mudancas, 1);
    // Choosing the row that is already chosen is no change, so the counter stays at 1.
    caixa->SetItemIndex(2);
    EXPECT_EQ(mudancas, 1);
    // Valid indexes are 0 to 2 here; 3, the item count, is the first one refused, by an exception
    // and not by clamping.
    EXPECT_THROW(caixa->SetItemIndex(3), std::out_of_range);
}

TEST_F(GridBoxTest, DeleteInsertAndClearKeepTheChoiceInRange)
{
    caixa->SetItemIndex(2);
    // The chosen row is also the last one. With it gone, index 2 would point past the two rows
    // left, so the choice falls back to 1.
    caixa->Items().Delete(2);
    EXPECT_EQ(caixa->ItemIndex(), 1);
    EXPECT_EQ(caixa->Grade()->rowCount(), 2);

    caixa->Items().Insert(0, QStringLiteral("\"AM\",\"Amazonas\""));
    EXPECT_EQ(caixa->Items().Count(), 3);
    EXPECT_EQ(caixa->GetCells(0, 0), QStringLiteral("AM"));
    EXPECT_EQ(caixa->GetCells(1, 0), QStringLiteral("AC"));
    EXPECT_EQ(caixa->GetCells(2, 1), QStringLiteral("Alagoas"));

    caixa->Items().Clear();
    EXPECT_EQ(caixa->ItemIndex(), -1);
    EXPECT_EQ(caixa->Items().Count(), 0);
    // An empty box still keeps one row in its grid, so the number of items must be read from
    // Items().Count() and not from rowCount().
    EXPECT_EQ(caixa->Grade()->rowCount(), 1);
    EXPECT_EQ(caixa->text(), QStringLiteral("SP")); // clearing the items leaves the text
}

TEST_F(GridBoxTest, TypingFindsTheItemAndArrowsWalkTheList)
{
    // Typed text is matched as it is entered: "sp" chooses row 2 whatever the case, and deleting a
    // letter leaves text that matches no row, so the choice returns to -1.
    Digitar(caixa, QStringLiteral("sp"));
    EXPECT_EQ(caixa->ItemIndex(), 2);
    EXPECT_GT(mudancas, 0);
    Tecla(caixa, Qt::Key_Backspace);
    EXPECT_EQ(caixa->ItemIndex(), -1);
    caixa->clear();
    // From no choice (-1) the first Down lands on row 0 and selects its whole text, so that the
    // next key typed replaces it. Up on row 0 stays there and does not go back to -1.
    Tecla(caixa, Qt::Key_Down);
    EXPECT_EQ(caixa->ItemIndex(), 0);
    EXPECT_EQ(caixa->text(), QStringLiteral("AC"));
    EXPECT_EQ(caixa->selectedText(), QStringLiteral("AC"));
    Tecla(caixa, Qt::Key_Up);
    EXPECT_EQ(caixa->ItemIndex(), 0);
}

TEST_F(GridBoxTest, ListStyleTakesNoTypingAndStopsAtTheEnds)
{
    caixa->SetStyle(gsDropDownList);
    Digitar(caixa, QStringLiteral("x"));
    EXPECT_EQ(caixa->text(), QString());
    EXPECT_EQ(caixa->ItemIndex(), -1);
    // Four forward keys from -1 would arrive at 3, one past the last row, if the list did not hold
    // at its end. It stops at 2, and Left then goes back one row, to 1.
    for (int tecla : {Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Down})
        Tecla(caixa, tecla);
    EXPECT_EQ(caixa->ItemIndex(), 2);
    Tecla(caixa, Qt::Key_Left);
    EXPECT_EQ(caixa->ItemIndex(), 1);
    EXPECT_EQ(caixa->text(), QStringLiteral("AL"));
}

TEST_F(GridBoxTest, ClickInTheDropDownChoosesUnlessTheOwnerRefuses)
{
    bool permitir = false;
    // Starts at -2, which is neither a column nor the -1 used for "none", so a 1 afterwards proves
    // that the handler ran and was given the clicked column.
    int coluna = -2;
    // The handler answers through its last argument. It captures by reference, so changing
    // permitir later changes the answer without installing a new handler.
    caixa->OnClickItem = [&](TGridBox*, int, int col, bool& pode) {
        coluna = col;
        pode = permitir;
    };
    caixa->AbrirDropDown();
    ASSERT_TRUE(caixa->DropDownAberto());
    // A refused click changes nothing: the drop-down stays open, which the second click below
    // depends on, and no row is chosen.
    ClicarNaGrade(1, 1);
    EXPECT_EQ(coluna, 1);
    EXPECT_TRUE(caixa->DropDownAberto());
    EXPECT_EQ(caixa->ItemIndex(), -1);

    permitir = true;
    ClicarNaGrade(1, 1);
    EXPECT_FALSE(caixa->DropDownAberto());
    EXPECT_EQ(caixa->ItemIndex(), 1);
    EXPECT_EQ(caixa->text(), QStringLiteral("AL"));
}

// Follows the size computed for the drop-down through its parts: border, column widths, rows, grid
// lines and scroll bar.
TEST_F(GridBoxTest, DropDownShowsAtMostItsRowsThenAScrollBar)
{
    caixa->SetDropDownCols(3);
    caixa->SetColWidths(1, 100);
    const int barra = caixa->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Each column and row includes one pixel for its grid line: the 100 set for column 1 counts as
    // 101. The three columns give 65 + 101 + 65 = 231 and the three rows 3 * 25 = 75, with the
    // border added to both.
    EXPECT_EQ(caixa->TamanhoDropDown(),
              QSize(TGridBox::BordaDropDown + 65 + 101 + 65, TGridBox::BordaDropDown + 3 * 25));
    // Nine more rows make 12, but only five are shown. The height stops at 5 * 25 = 125 and the
    // scroll bar's width is added to the columns, so that it does not cover part of the last one.
    for (int i = 3; i < 12; ++i)
        caixa->Items().Add(QStringLiteral("\"%1\",\"x\"").arg(i));
    EXPECT_EQ(caixa->LinhasVisiveisDropDown(), 5);
    EXPECT_TRUE(caixa->BarraRolagemDropDown());
    EXPECT_EQ(caixa->TamanhoDropDown(),
              QSize(TGridBox::BordaDropDown + 65 + 101 + 65 + barra, TGridBox::BordaDropDown + 5 * 25));
    caixa->SetGridLines(glNone);
    caixa->SetDefaultColWidth(50);
    // "São Paulo" needs more than 50 pixels: its column widens to it.
    EXPECT_GT(caixa->LarguraColuna(1), 50);
    // Without grid lines a row takes 24 pixels instead of 25, and a single pixel is added once in
    // each direction: the height is 5 * 24 + 1 = 121 plus the border.
    EXPECT_EQ(caixa->TamanhoDropDown(),
              QSize(TGridBox::BordaDropDown + 50 + caixa->LarguraColuna(1) + 50 + barra + 1,
                    TGridBox::BordaDropDown + 5 * 24 + 1));
    caixa->AbrirDropDown();
    // The size computed beforehand must be the one the window really gets, otherwise the sums
    // above would prove nothing about the screen.
    EXPECT_EQ(caixa->Grade()->window()->size(), caixa->TamanhoDropDown());
    caixa->FecharDropDown(false);
}

// The drop-down on the screen (a pop-up: no frame of the window manager around it).
QRect Moldura(const TGridBox& caixa)
{
    return caixa.Grade()->window()->geometry();
}

TEST_F(GridBoxTest, AColumnIsAsWideAsItsWidestTextAndTheDropDownStaysOnTheScreen)
{
    const QString longo = QStringLiteral("Filho(a) ou enteado(a), em qualquer idade, quando incapacitado");
    // The 100 pixels are a lower limit, not a fixed width: the long description added next must
    // widen the column.
    caixa->SetColWidths(1, 100);
    caixa->Items().Add(QStringLiteral("\"31\",\"%1\"").arg(longo));
    caixa->AbrirDropDown();
    const QTableWidget* grade = caixa->Grade();
    // The extra pixel is the grid line, which takes its place from the column and not from the
    // text.
    EXPECT_GE(grade->columnWidth(1), QFontMetrics(grade->font()).horizontalAdvance(longo) + 1);
    // -1 means that no column had to wrap its text. The viewport check that follows makes sure
    // both columns show side by side without scrolling sideways.
    EXPECT_EQ(caixa->ColunaQuebrada(), -1);
    EXPECT_GE(grade->viewport()->width(), grade->columnWidth(0) + grade->columnWidth(1));
    EXPECT_TRUE(caixa->screen()->availableGeometry().contains(Moldura(*caixa)));
    caixa->FecharDropDown(false);
}

TEST_F(GridBoxTest, AColumnSetToNoWidthStaysHidden)
{
    // Zero is a special case of the width rule: a column set to it is not widened to its text,
    // though "São Paulo" would need the room.
    caixa->SetColWidths(1, 0);
    caixa->AbrirDropDown();
    EXPECT_EQ(caixa->Grade()->columnWidth(1), 1); // the line only
    caixa->FecharDropDown(false);
}

TEST_F(GridBoxTest, AnItemWiderThanTheScreenWrapsInsideIt)
{
    const QRect tela = caixa->screen()->availableGeometry();
    QString longo = QStringLiteral("palavra");
    // Adds words until the text is at least twice as wide as the usable screen, so it cannot fit
    // on one line whatever the screen or font. The spaces give the wrapping its places to break.
    while (QFontMetrics(caixa->Grade()->font()).horizontalAdvance(longo) < 2 * tela.width())
        longo += QStringLiteral(" palavra");
    caixa->Items().Add(QStringLiteral("\"31\",\"%1\"").arg(longo));
    caixa->AbrirDropDown();
    const QTableWidget* grade = caixa->Grade();
    EXPECT_TRUE(tela.contains(Moldura(*caixa)));
    ASSERT_EQ(caixa->ColunaQuebrada(), 1);
    // Measures the wrapped text at the column's width less two pixels. The height of 1 << 20
    // (1048576) is only a bound too large to be reached, so the result is the height the words
    // really need; the new item is row 3, after the three of SetUp.
    const QRect quebrado =
        QFontMetrics(grade->font())
            .boundingRect(QRect(0, 0, grade->columnWidth(1) - 2, 1 << 20), Qt::TextWordWrap, longo);
    EXPECT_GE(grade->rowHeight(3), quebrado.height());
    EXPECT_GE(grade->viewport()->width(), grade->columnWidth(0) + grade->columnWidth(1));
    caixa->FecharDropDown(false);
    // Once the item is gone, the column has its own width again and nothing wraps.
    caixa->Items().Delete(3);
    caixa->AbrirDropDown();
    EXPECT_EQ(caixa->ColunaQuebrada(), -1);
    EXPECT_EQ(caixa->Grade()->window()->size(), caixa->TamanhoDropDown());
    caixa->FecharDropDown(false);
}

TEST_F(GridBoxTest, NearTheScreensBottomRightTheDropDownOpensAboveAndInside)
{
    const QRect tela = caixa->screen()->availableGeometry();
    caixa->SetColWidths(1, 300);
    // Puts the window's outer frame exactly in the corner. bottomRight() is the last pixel inside
    // the rectangle, hence the added 1: on a screen 1920 wide that starts at 0, a frame of 400
    // goes to 1919 - 400 + 1 = 1520 and covers 1520 to 1919.
    janela.move(tela.bottomRight() - QPoint(janela.frameGeometry().width(), janela.frameGeometry().height()) +
                QPoint(1, 1));
    // Lets the move take effect first, because the drop-down is placed from the box's position on
    // the screen.
    QApplication::processEvents();
    caixa->AbrirDropDown();
    const QRect moldura = Moldura(*caixa);
    EXPECT_TRUE(tela.contains(moldura))
        << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x" << moldura.height() << " in "
        << tela.x() << "," << tela.y() << " " << tela.width() << "x" << tela.height();
    // The drop-down's last pixel row must lie above the box's first one, so it opens upwards
    // without covering the box.
    EXPECT_LT(moldura.bottom(), caixa->mapToGlobal(QPoint(0, 0)).y());
    caixa->FecharDropDown(false);
}

TEST_F(GridBoxTest, CellModeFillsLeftToRightThenDown)
{
    // In this mode each item is one cell and not a row. The mode is set before anything is added,
    // because the switch empties the box.
    caixa->SetSelectType(stCell);
    EXPECT_EQ(caixa->Items().Count(), 0); // switching the mode clears the items
    caixa->SetDropDownCols(2);
    for (const char* t : {"a", "b", "c"})
        caixa->Items().Add(QString::fromUtf8(t));
    // Three items in two columns need two rows. Item 2 goes to row 2 / 2 = 1, column 2 % 2 = 0,
    // and once it is deleted the two items left fit in one row.
    EXPECT_EQ(caixa->Grade()->rowCount(), 2);
    EXPECT_EQ(caixa->Grade()->item(1, 0)->text(), QStringLiteral("c"));
    caixa->SetItemIndex(1);
    EXPECT_EQ(caixa->text(), QStringLiteral("b"));
    caixa->Items().Delete(2);
    EXPECT_EQ(caixa->Grade()->rowCount(), 1);
}

TEST(GridBoxStringsTest, CommaTextSplitsQuotedAndPlainCells)
{
    struct Caso {
        const char* linha;
        QStringList campos;
    };
    // Inside quotes a comma is text and a doubled quote stands for one quote. Empty fields are
    // kept, between two commas as well as after the last: "a," gives two fields, not one.
    const Caso casos[] = {
        {"\"01\",\"Casa, apartamento\"", {"01", "Casa, apartamento"}},
        {"AC,Acre", {"AC", "Acre"}},
        {"\"diz \"\"oi\"\"\",x", {"diz \"oi\"", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linha);
        const QStringList campos = TGridBoxStrings::DividirCampos(QString::fromUtf8(caso.linha));
        EXPECT_EQ(campos, caso.campos);
        // Joining may write a line unlike the one read, since not every field needs its quotes, so
        // the round trip compares the fields and not the text.
        EXPECT_EQ(TGridBoxStrings::DividirCampos(TGridBoxStrings::JuntarCampos(campos)), campos);
    }
}

// --- Table fillers -----------------------------------------------------------------------

std::shared_ptr<ColecaoElementosTabela>
Tabela(std::initializer_list<std::pair<const char*, const char*>> linhas)
{
    // Keeps the rows in the order given. The municipality table relies on that: a row with a blank
    // code opens a state, and the rows after it belong to that state.
    auto lista = std::make_shared<ListaTabela<ElementoTabela>>();
    for (const auto& [codigo, descricao] : linhas)
        lista->push_back(
            std::make_unique<ElementoTabela>(QString::fromUtf8(codigo), QString::fromUtf8(descricao)));
    return std::make_shared<ColecaoElementosTabela>(lista);
}

class GUIToolsTest : public TesteComAplicacao
{
  protected:
    TGridBox caixa;
};

TEST_F(GUIToolsTest, CodeTablesFillOnceWithQuotedCodeAndDescription)
{
    auto ufs = Tabela({{"AC", "ACRE"}, {"SP", "SAO PAULO"}});
    TGUITools::PreencherUF(caixa, *ufs, {30, 120});
    ASSERT_EQ(caixa.Items().Count(), 2);
    EXPECT_EQ(caixa.DropDownCols(), 2);
    EXPECT_EQ(caixa.GetCells(1, 1), QStringLiteral("SAO PAULO"));
    // A second call finds the box already filled and leaves it alone: still two items, not four.
    TGUITools::PreencherUF(caixa, *ufs, {30, 120});
    EXPECT_EQ(caixa.Items().Count(), 2);

    // A description with quotes of its own keeps them and stays in its column.
    TGridBox bancos;
    // The description has both quotes and a comma, the two characters with a meaning in comma
    // text, so it must be escaped to stay in one cell. The table is a temporary that is gone after
    // this statement; the cell read next is the box's own text.
    TGUITools::PreencherBancos(bancos, *Tabela({{"001", "BANCO \"DO POVO\", S.A."}}), {30, 200});
    EXPECT_EQ(bancos.GetCells(0, 1), QStringLiteral("BANCO \"DO POVO\", S.A."));

    TGridBox logradouros;
    auto tipos = Tabela({{"1", "  Avenida  "}, {"2", "Praça"}});
    TGUITools::PreencherTiposLogradouro(logradouros, *tipos, {20, 80});
    // Street types are put in a plain form: outer blanks cut, letters in capitals and accents
    // removed, so "Praça" becomes "PRACA".
    EXPECT_EQ(logradouros.GetCells(0, 1), QStringLiteral("AVENIDA"));
    EXPECT_EQ(logradouros.GetCells(1, 1), QStringLiteral("PRACA"));
}

TEST_F(GUIToolsTest, MunicipalitiesOfOneStateAreRefilledOnEveryCall)
{
    auto municipios = Tabela({{"", "AC"},
                              {"0139", "RIO BRANCO"},
                              {"0643", "CRUZEIRO DO SUL"},
                              {"", "AL"},
                              {"2785", "MACEIO"},
                              {"", "AM"}});
    // Takes the rows between the "AC" heading and the next heading, without the heading itself,
    // and shows the name before the code. Unlike the code tables, each call replaces what the box
    // held.
    TGUITools::PreencherMunicipios(caixa, *municipios, QStringLiteral("AC"), {150, 40});
    ASSERT_EQ(caixa.Items().Count(), 2);
    EXPECT_EQ(caixa.GetCells(0, 0), QStringLiteral("RIO BRANCO"));
    EXPECT_EQ(caixa.GetCells(0, 1), QStringLiteral("0139"));
    TGUITools::PreencherMunicipios(caixa, *municipios, QStringLiteral("AL"), {150, 40});
    ASSERT_EQ(caixa.Items().Count(), 1);
    EXPECT_EQ(caixa.GetCells(0, 0), QStringLiteral("MACEIO"));
    // "AM" has a heading but no rows under it, and "RJ" below has no heading at all; both leave
    // the box empty, "AM" also removing the row of the call before.
    TGUITools::PreencherMunicipios(caixa, *municipios, QStringLiteral("AM"), {150, 40});
    EXPECT_EQ(caixa.Items().Count(), 0);
    TGUITools::PreencherMunicipios(caixa, *municipios, QStringLiteral("RJ"), {150, 40});
    EXPECT_EQ(caixa.Items().Count(), 0);
}

TEST_F(GUIToolsTest, CepRangesOfOneMunicipality)
{
    auto lista = std::make_shared<ListaTabela<Cep>>();
    // The first element names its type so that the plain braces after it are read as the same
    // tuple. The two ranges of 7107 are kept apart by another municipality, so a filler that
    // stopped at the first row that differs would find only one.
    for (const auto& [municipio, inicial, final] : {std::tuple{"7107", "01000000", "05999999"},
                                                    {"0139", "69900000", "69923999"},
                                                    {"7107", "08000000", "08499999"}}) {
        auto cep = std::make_unique<Cep>();
        cep->SetCodigoMunicipio(QString::fromUtf8(municipio));
        cep->SetCEPInicial(QString::fromUtf8(inicial));
        cep->SetCEPFinal(QString::fromUtf8(final));
        lista->push_back(std::move(cep));
    }
    ColecaoCEP ceps(lista);
    TGUITools::PreencherCEP(caixa, ceps, QStringLiteral("7107"), {40, 70, 70});
    ASSERT_EQ(caixa.Items().Count(), 2);
    EXPECT_EQ(caixa.GetCells(1, 1), QStringLiteral("08000000"));
    EXPECT_EQ(caixa.GetCells(1, 2), QStringLiteral("08499999"));
}

TEST_F(GUIToolsTest, RepresentationsFillAReportList)
{
    auto lista = std::make_shared<ListaTabela<Representacao>>();
    auto r = std::make_unique<Representacao>();
    r->SetCodigo(QStringLiteral("001"));
    r->SetCidade(QStringLiteral("LISBOA"));
    r->SetPais(QStringLiteral("PORTUGAL"));
    r->SetDescricao(QStringLiteral("CONSULADO"));
    lista->push_back(std::move(r));
    ColecaoRepresentacao representacoes(lista);
    QTreeWidget listaVisual;
    TGUITools::PreencherRepresentacoes(listaVisual, representacoes, {30, 80, 80, 120});
    EXPECT_EQ(listaVisual.headerItem()->text(3), QStringLiteral("Representação"));
    ASSERT_EQ(listaVisual.topLevelItemCount(), 1);
    EXPECT_EQ(listaVisual.topLevelItem(0)->text(1), QStringLiteral("LISBOA"));
    // The first row is made current by the filler itself; the test selects nothing.
    EXPECT_EQ(listaVisual.currentItem(), listaVisual.topLevelItem(0));
}

TEST(GUIToolsRegrasTest, StateCodesMonthsAndCellStyles)
{
    EXPECT_TRUE(TGUITools::EhUF(QStringLiteral("TO")));
    EXPECT_TRUE(TGUITools::EhUF(QStringLiteral("DF")));
    EXPECT_FALSE(TGUITools::EhUF(QStringLiteral("sp")));
    EXPECT_FALSE(TGUITools::EhUF(QStringLiteral("EX")));
    EXPECT_FALSE(TGUITools::EhUF(QString()));

    struct Caso {
        int coluna, linha;
        bool totais;
        int tipo;
        TFormatoCelula formato;
        bool negrito;
    };
    // Row 0 is the title and row 13 the one after twelve months. In row 13 the first column is
    // bold in either case; the other cells become fixed and bold only when the totals flag is set,
    // and stay right-aligned.
    const Caso casos[] = {
        {1, 0, false, CelulaTitulo, FormatoCentralizado, true},
        {0, 5, false, CelulaFixa, FormatoCentralizado, false},
        {2, 5, false, CelulaNormal, FormatoDireita, false},
        {0, 13, false, CelulaFixa, FormatoCentralizado, true},
        {2, 13, false, CelulaNormal, FormatoDireita, false},
        {2, 13, true, CelulaFixa, FormatoDireita, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.coluna << "," << c.linha);
        const TEstiloCelula estilo = TGUITools::EstiloCelula(CelulaNormal, c.coluna, c.linha, 2, c.totais);
        EXPECT_EQ(estilo.tipo, c.tipo);
        EXPECT_EQ(estilo.formato, c.formato);
        EXPECT_EQ(estilo.negrito, c.negrito);
    }
}

TEST_F(GUIToolsTest, MonthsGoDownOneColumn)
{
    QTableWidget grade(14, 3);
    // Fills column 0 from row 1 down, so the months take rows 1 to 12. Rows 0 and 13 get no item
    // at all, which the table reports as a null pointer.
    TGUITools::PreencherMeses(grade, 0, 1);
    EXPECT_EQ(grade.item(1, 0)->text(), QStringLiteral("Jan"));
    EXPECT_EQ(grade.item(12, 0)->text(), QStringLiteral("Dez"));
    EXPECT_EQ(grade.item(0, 0), nullptr);
    EXPECT_EQ(grade.item(13, 0), nullptr);
}

// --- Fillers that take their table from the facade ---------------------------------------

class GUIToolsFachadaTest : public TesteComAplicacao
{
  protected:
    // Prepares the settings file, the starting folder and the data folder, and only then asks for
    // the facade. A failed ASSERT here keeps the test body from running, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        QFile ini(pasta.path() + QStringLiteral("/VESK2006.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
        ini.close();
        TIni::DefinirPastaInicial(pasta.path());
        ASSERT_TRUE(QDir().mkpath(pasta.path() + QStringLiteral("/Dados")));
        fachada = FabricaVesk::ObterFachada();
    }
    // Gives up the test's own reference before the factory's, then clears the starting folder,
    // which would otherwise go on naming a temporary folder that is about to be deleted. Resetting
    // an empty pointer is harmless, so this also works after a SetUp that stopped early.
    void TearDown() override
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        TIni::DefinirPastaInicial(QString());
    }

    QTemporaryDir pasta;
    std::shared_ptr<IFachadaVesk> fachada;
};

TEST_F(GUIToolsFachadaTest, CodeTablesComeWholeFromTheFacadeAndFillOnce)
{
    using Preencher = void (*)(TGridBox&, IFachadaVesk&, const LargurasColunas&);
    using Obter = std::shared_ptr<IIteratorTabela> (IFachadaVesk::*)();
    // The exact function type picks, for each filler, the overload that takes the facade and not
    // the one that takes a table. Each is paired with the method that returns the same table, for
    // comparison.
    const std::pair<Preencher, Obter> casos[] = {
        {&TGUITools::PreencherUF, &IFachadaVesk::ObterTabelaUFs},
        {&TGUITools::PreencherNaturezaOcupacao, &IFachadaVesk::ObterTabelaNaturezaOcupacao},
        {&TGUITools::PreencherTiposBem, &IFachadaVesk::ObterTabelaTipoBens},
        {&TGUITools::PreencherTiposDivida, &IFachadaVesk::ObterTabelaTipoDivida},
        {&TGUITools::PreencherTiposBemAR, &IFachadaVesk::ObterTabelaTipoBensAR},
        {&TGUITools::PreencherCodigosImovelAR, &IFachadaVesk::ObterTabelaTipoAtividadesRurais},
        {&TGUITools::PreencherPaises, &IFachadaVesk::ObterTabelaPaises},
        {&TGUITools::PreencherBancos, &IFachadaVesk::ObterTabelaBancos},
    };
    for (const auto& [preencher, obter] : casos) {
        const auto tabela = ((*fachada).*obter)();
        SCOPED_TRACE(tabela->Quantidade());
        ASSERT_GT(tabela->Quantidade(), 0);
        TGridBox caixa;
        preencher(caixa, *fachada, {30, 200});
        ASSERT_EQ(caixa.Items().Count(), tabela->Quantidade());
        // Checking the last element as well as the count shows that the table came over to its end
        // and in its order.
        const ElementoTabela& ultimo = *tabela->GetLista().back();
        EXPECT_EQ(caixa.GetCells(caixa.Items().Count() - 1, 0), ultimo.GetCodigo());
        EXPECT_EQ(caixa.GetCells(caixa.Items().Count() - 1, 1), ultimo.GetDescricao());
        preencher(caixa, *fachada, {30, 200});
        EXPECT_EQ(caixa.Items().Count(), tabela->Quantidade());
    }
    TGridBox ufs;
    TGUITools::PreencherUF(ufs, *fachada, {30, 100});
    EXPECT_EQ(ufs.Items().Count(), 27);
    EXPECT_EQ(ufs.GetCells(0, 0), QStringLiteral("AC"));

    TGridBox logradouros;
    TGUITools::PreencherTiposLogradouro(logradouros, *fachada, {100, 0});
    // The second column has width 0 in this box, yet its text is still there to be searched.
    EXPECT_GE(logradouros.IndexOf(1, QStringLiteral("PRACA")), 0);
}

TEST_F(GUIToolsFachadaTest, MunicipalitiesAndCepRangesFollowTheirStateAndMunicipality)
{
    TGridBox municipios;
    TGUITools::PreencherMunicipios(municipios, *fachada, QStringLiteral("DF"), {420, 0});
    const int brasilia = municipios.IndexOf(1, QStringLiteral("9701"));
    // Stops the test when the code is missing, since -1 is no row to read a cell from.
    ASSERT_GE(brasilia, 0);
    EXPECT_EQ(municipios.GetCells(brasilia, 0), QStringLiteral("Brasília"));
    // The heading that opens the state's rows in the table must not show up as a municipality.
    EXPECT_EQ(municipios.IndexOf(0, QStringLiteral("DF")), -1);
    TGUITools::PreencherMunicipios(municipios, *fachada, QStringLiteral("SP"), {420, 0});
    EXPECT_EQ(municipios.IndexOf(1, QStringLiteral("9701")), -1);
    EXPECT_GE(municipios.IndexOf(1, QStringLiteral("6291")), 0);

    TGridBox ceps;
    TGUITools::PreencherCEP(ceps, *fachada, QStringLiteral("9701"), {40, 70, 70});
    ASSERT_EQ(ceps.Items().Count(), 2);
    EXPECT_EQ(ceps.GetCells(0, 1), QStringLiteral("70000001"));
    EXPECT_EQ(ceps.GetCells(0, 2), QStringLiteral("72799999"));
    TGUITools::PreencherCEP(ceps, *fachada, QStringLiteral("6291"), {40, 70, 70});
    ASSERT_EQ(ceps.Items().Count(), 1);
    EXPECT_EQ(ceps.GetCells(0, 0), QStringLiteral("6291"));

    QTreeWidget representacoes;
    TGUITools::PreencherRepresentacoes(representacoes, *fachada, {70, 120, 190, 170});
    EXPECT_EQ(representacoes.topLevelItemCount(), fachada->ObterTabelaRepresentacoes()->Quantidade());
    ASSERT_GT(representacoes.topLevelItemCount(), 0);
    EXPECT_EQ(representacoes.topLevelItem(0)->text(0), QStringLiteral("001"));
    EXPECT_EQ(representacoes.topLevelItem(0)->text(1), QStringLiteral("BUENOS AIRES"));
    EXPECT_EQ(representacoes.currentItem(), representacoes.topLevelItem(0));
}

} // namespace
