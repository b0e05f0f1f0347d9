// The rural-activity fichas of both groups, as the user reaches them on the main window's tree:
// the properties, the receipts and expenses (Brazil's month grid and the countries abroad), the
// result with its offer of the complete model, the herd, the assets and the debts.

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <optional>
#include <ostream>

#include "model/bens_ar.h"
#include "model/declaracao.h"
#include "model/dividas_ar.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/identificacao_ar.h"
#include "model/ini.h"
#include "model/pendencia.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/resultado_ar.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/grade_valores_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "tests/ui/apoio/valores_digitados_teste.h"
#include "ui/entrega/oferta_importacao.h"
#include "ui/fichas/ficha_bens_ar.h"
#include "ui/fichas/ficha_dividas_ar.h"
#include "ui/fichas/ficha_identificacao_ar.h"
#include "ui/fichas/ficha_rebanho_ar.h"
#include "ui/fichas/ficha_receitas_despesas_ar.h"
#include "ui/fichas/ficha_receitas_exterior_ar.h"
#include "ui/fichas/ficha_resultado_ar.h"
#include "ui/principal/principal.h"
#include "ui/widgets/alvo_calculadora.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/calculadora.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grade_ar.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/memo.h"
#include "ui/widgets/vesk_navigator.h"

namespace
{

// The taxpayer that Abrir() stores and Reabrir() reads back. A test that uses another number has
// to open and reopen its declaration itself.
const QString CpfRurais = QStringLiteral("11144477735");
// Kept without the final period because the two ways of leaving a herd cell differ: the message
// after Tab ends with one, the message after a click does not.
const QString SaldoNegativo = QStringLiteral("O total de consumo/perdas mais vendas não pode ser maior que o "
                                             "estoque inicial mais aquisições mais nascimentos");

// These texts serve three purposes: they select the node on the tree, they are the title the ficha
// must then carry, and they name the ficha in a Pendencia. A change in one of them touches all
// three.
const QString IdBrasil = QStringLiteral("Dados e Identificação do Imóvel Explorado - Brasil");
const QString IdExterior = QStringLiteral("Dados e Identificação do Imóvel Explorado - Exterior");
const QString RDBrasil = QStringLiteral("Receitas e Despesas - Brasil");
const QString RDExterior = QStringLiteral("Receitas e Despesas - Exterior");
const QString ResBrasil = QStringLiteral("Apuração do Resultado - Brasil");
const QString ResExterior = QStringLiteral("Apuração do Resultado - Exterior");
const QString RebBrasil = QStringLiteral("Movimentação do Rebanho - Brasil");
const QString RebExterior = QStringLiteral("Movimentação do Rebanho - Exterior");
const QString BensBrasil = QStringLiteral("Bens da Atividade Rural - Brasil");
const QString BensExterior = QStringLiteral("Bens da Atividade Rural - Exterior");
const QString DivBrasil = QStringLiteral("Dívidas Vinculadas à Atividade Rural - Brasil");
const QString DivExterior = QStringLiteral("Dívidas Vinculadas à Atividade Rural - Exterior");

// Runs the whole main window, with import offers and messages replaced by recorders. A test stores
// a declaration with Abrir(), moves between fichas with Mostrar(), and calls Reabrir() to check
// what reached storage and not merely the objects in memory.
class FichasRuraisTest : public JanelaPrincipalTeste
{
  protected:
    void SetUp() override
    {
        JanelaPrincipalTeste::SetUp();
        // The import screens are modal: the offers are recorded and answered here.
        SubstituirOfertaImportacao([this](TipoImportacao tipo, const IdDeclaracao& id,
                                          OpcoesImportacao opcoes) {
            // The offer is recorded before it is answered, so a declined one counts too. With
            // `importar` unset, or returning false, the ficha is told that nothing was imported.
            ofertas.push_back({tipo, opcoes.origem});
            return importar && importar(id) ? ResultadoImportacao::Importada : ResultadoImportacao::Nenhuma;
        });
    }

    void TearDown() override
    {
        // The replacement captures this fixture, so it is taken out before the fixture goes away.
        SubstituirOfertaImportacao({});
        JanelaPrincipalTeste::TearDown();
    }

    IFachadaVesk& F() const { return *execucao->Fachada(); }
    // The window must have a declaration open. Call it again after Reabrir() instead of keeping
    // the reference, since the window has by then been given a newly read one.
    IdDeclaracao& Id() const { return *janela->GetDeclaracao(); }

    // A stored declaration of that model; `preparar` fills it through the facade first.
    void Abrir(bool completa, const std::function<void(IdDeclaracao&)>& preparar = {})
    {
        auto id = ArmazenarNova(CpfRurais, completa);
        // A fatal failure here returns from Abrir() alone; the test body that called it goes on.
        ASSERT_NE(id, nullptr);
        if (preparar)
            preparar(*id);
        // The window gets an id of its own, read back through the facade; the one used for the
        // filling ends with this function.
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfRurais));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
    }

    // Some receipts in Brazil, so the receipts fichas do not offer the import.
    static void ComReceitas(IFachadaVesk& f, IdDeclaracao& id, double receitas, double despesas)
    {
        // January alone is filled. Totals in the tests therefore start from these two amounts,
        // often 1 of receipts and 0 of expenses.
        ReceitaDespesaAR* janeiro = f.RecuperarReceitasDespesasAR(id)->ObterPorMes(1);
        janeiro->SetReceitaBrutaMensal(receitas);
        janeiro->SetDespesaCusteioInvestimento(despesas);
        f.SalvarReceitasDespesasAR(id);
    }

    template <class T> T* Mostrar(const QString& no)
    {
        janela->SelecionarFicha(no);
        // Lets work queued by the load run before the ficha is looked at. A test that must see the
        // state before that work selects the node itself.
        QApplication::processEvents();
        // Null when the node shows another kind of ficha. The failure recorded here is not fatal,
        // so callers assert on the pointer before using it.
        auto* ficha = dynamic_cast<T*>(janela->FichaAtual());
        EXPECT_NE(ficha, nullptr) << no.toStdString();
        return ficha;
    }

    // A control of the ficha shown (other fichas have controls of the same names).
    template <class T> T* Campo(const char* nome) const
    {
        // The search starts at the ficha being shown, so the right ficha has to be on screen when
        // this is called.
        QWidget* ficha = janela->FichaAtual();
        auto* campo = ficha ? ficha->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
        EXPECT_NE(campo, nullptr) << nome;
        return campo;
    }

    void Digitar(QWidget* campo, const QString& texto)
    {
        // Sends no select-all or delete of its own: what becomes of the text already there is up
        // to the field and how it takes the focus.
        Focar(campo);
        QTest::keyClicks(campo, texto);
    }

    // 25 typed as the pigs' initial stock in Brazil and 40 as March's expenses, each cell left
    // for another ficha.
    void DigitarSuinosEMarco()
    {
        // Row 2 is the species with code 2 and column 2 its initial stock. No Tab or Enter follows
        // the typing, so changing the ficha is what has to store the cell.
        auto* rebanho = Mostrar<TfmRebanhoAR>(RebBrasil);
        ASSERT_NE(rebanho, nullptr);
        rebanho->Grade()->IrPara(2, 2);
        Digitar(rebanho->Grade()->Editor(), QStringLiteral("25"));
        auto* meses = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
        ASSERT_NE(meses, nullptr);
        // Row 3 is March and column 2 the expenses.
        meses->Grade()->IrPara(3, 2);
        Digitar(meses->Grade()->Editor(), QStringLiteral("40"));
        // Showing a third ficha makes the user leave the month grid as well, so that both typed
        // cells have been left.
        Mostrar<TfmResultadoAR>(ResBrasil);
    }

    // The declaration as it is stored: closed, its caches dropped, opened again.
    void Reabrir()
    {
        // Closing with null comes first: the declaration has to be let go before the same one is
        // read again.
        janela->SetDeclaracao(nullptr);
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfRurais));
    }

    // The origin is 0 when the offer comes from the Brazil ficha and 1 when it comes from the one
    // abroad.
    struct Oferta {
        TipoImportacao tipo;
        int origem;
    };
    // In the order they were made. The size matters as much as the content, since an unchanged
    // count shows that a load offered nothing.
    std::vector<Oferta> ofertas;
    // What an accepted import brings in; null: the user imports nothing.
    std::function<bool(const IdDeclaracao&)> importar;

    // Takes the place of the message boxes: it keeps type, title and text, and gives the answers
    // set with Responder(). Tests clear it just before the step they check, so that earlier
    // messages do not count.
    EscopoMsgGravador mensagens;
};

// ---------------------------------------------------------------------------------------------
// Properties

TEST_F(FichasRuraisTest, AbroadThePropertyHasNoRegistrationNumberAndTheAreaTakesItsPlace)
{
    Abrir(true);
    auto* ficha = Mostrar<TfmIdentificacaoAR>(IdBrasil);
    ASSERT_NE(ficha, nullptr);
    auto* numero = Campo<QLineEdit>("eNumeroDTX");
    auto* area = Campo<TEditValor>("meArea");
    EXPECT_TRUE(numero->isVisible());
    EXPECT_EQ(area->x(), 305);
    EXPECT_EQ(Campo<QLabel>("lArea")->x(), 235);
    EXPECT_EQ(janela->TituloPainel(), IdBrasil);

    // One ficha object serves both groups, so the pointers taken in Brazil stay good and show how
    // the same controls are rearranged.
    EXPECT_EQ(Mostrar<TfmIdentificacaoAR>(IdExterior), ficha);
    EXPECT_FALSE(numero->isVisible());
    EXPECT_FALSE(Campo<QLabel>("lNumeroDTX")->isVisible());
    // The area moves to the position of the hidden number, and its label to the position of the
    // number's label, leaving no gap.
    EXPECT_EQ(area->x(), numero->x());
    EXPECT_EQ(Campo<QLabel>("lArea")->x(), Campo<QLabel>("lNumeroDTX")->x());
    EXPECT_EQ(ficha->GetTitulo(), IdExterior);
    EXPECT_EQ(janela->TituloPainel(), IdExterior);
    EXPECT_EQ(ficha->property("helpContext").toInt(), 17501);

    // What is typed abroad stays abroad.
    Digitar(Campo<QLineEdit>("eNomeImovel"), QStringLiteral("ESTANCIA"));
    // The change of group happens with the name field still focused, so the typed name must go to
    // the group being left and not to the one being loaded.
    Mostrar<TfmIdentificacaoAR>(IdBrasil);
    EXPECT_TRUE(Campo<QLineEdit>("eNomeImovel")->text().isEmpty());
    Reabrir();
    // The second argument picks the group: true for abroad, false for Brazil.
    const auto exterior = F().RecuperarIdentificacaoAR(Id(), true, OrdemInsercao);
    ASSERT_EQ(exterior->Quantidade(), 1);
    EXPECT_EQ(exterior->Obter(0)->GetNomeImovel(), QStringLiteral("ESTANCIA"));
    EXPECT_EQ(exterior->Obter(0)->GetPais(), QStringLiteral("Exterior"));
    // Brazil was shown twice with an empty record on screen, and none of it was stored.
    EXPECT_EQ(F().RecuperarIdentificacaoAR(Id(), false, OrdemInsercao)->Quantidade(), 0);
}

// A property left blank in the group the user leaves is removed and that group saved before
// the other group loads.
TEST_F(FichasRuraisTest, SwitchingGroupsRemovesABlankPropertyAndSavesTheGroupLeft)
{
    Abrir(true);
    ASSERT_NE(Mostrar<TfmIdentificacaoAR>(IdBrasil), nullptr);
    Digitar(Campo<QLineEdit>("eNomeImovel"), QStringLiteral("FAZENDA"));
    // Leaves the name before the insertion, so that the first property is no longer blank.
    Focar(Campo<TEditValor>("meArea"));
    Campo<TVeskNavigator>("VESKNavigator1")->BtnClick(nbInsert);
    // Typed and taken back: the new property is stored blank.
    auto* nome = Campo<QLineEdit>("eNomeImovel");
    Digitar(nome, QStringLiteral("X"));
    QTest::keyClick(nome, Qt::Key_Backspace);
    Focar(Campo<TEditValor>("meArea"));
    // Both properties exist at this point, the blank one included; without this check the single
    // one found later would not prove a removal.
    ASSERT_EQ(F().RecuperarIdentificacaoAR(Id(), false, OrdemInsercao)->Quantidade(), 2);

    // This change of group is the step under test: it removes the blank property and saves Brazil.
    Mostrar<TfmIdentificacaoAR>(IdExterior);
    janela->SetDeclaracao(nullptr);
    janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfRurais));
    const auto brasil = F().RecuperarIdentificacaoAR(Id(), false, OrdemInsercao);
    ASSERT_EQ(brasil->Quantidade(), 1);
    EXPECT_EQ(brasil->Obter(0)->GetNomeImovel(), QStringLiteral("FAZENDA"));
    EXPECT_EQ(brasil->Obter(0)->GetPais(), QStringLiteral("Brasil"));
}

TEST_F(FichasRuraisTest, TheRuralNoticeShowsAtTheFirstLoadAndThenEverySecondOne)
{
    // The notice depends on this setting, which is reached through TIni::Create() and not through
    // the fixture, so it is switched off again after the loop.
    TIni::Create()->SetMostraTelasMensagens(true);
    Abrir(true);
    QList<bool> mostrado;
    for (int carga = 1; carga <= 3; ++carga) {
        mensagens->Limpar();
        // The second load is abroad, so the expected true, false, true shows one count running
        // through both groups. A count for each group would show the notice at load 2 as well.
        Mostrar<TfmIdentificacaoAR>(carga == 2 ? IdExterior : IdBrasil);
        mostrado << (!mensagens->Mensagens().empty() &&
                     mensagens->Ultima().titulo == QStringLiteral("Vesk 2006"));
        // Goes to another kind of ficha, so that the next round is a new load and not a stay on
        // the same one.
        Mostrar<TfmResultadoAR>(ResBrasil);
    }
    TIni::Create()->SetMostraTelasMensagens(false);
    EXPECT_EQ(mostrado, (QList<bool>{true, false, true}));
    EXPECT_TRUE(
        TfmIdentificacaoAR::TextoAviso(QStringLiteral("Brasil"))
            .endsWith(QStringLiteral("\n\nPara informações sobre atividade rural no Exterior, selecione a "
                                     "opção Atividade Rural Exterior")));
}

TEST_F(FichasRuraisTest, ActivitiesTenToTwelveRequireThePropertyName)
{
    Abrir(true);
    struct Caso {
        const char* codigo;
        bool mensagem;
    };
    // Code 13 is the counterexample: just past the range, it must let the name stay empty.
    for (const Caso& caso : {Caso{"10", true}, Caso{"11", true}, Caso{"12", true}, Caso{"13", false}}) {
        SCOPED_TRACE(caso.codigo);
        ASSERT_NE(Mostrar<TfmIdentificacaoAR>(IdBrasil), nullptr);
        // Each round works on a new property, so the code of the round before is not there.
        Campo<TVeskNavigator>("VESKNavigator1")->BtnClick(nbInsert);
        Digitar(Campo<TGridBox>("gbCodImovel"), QString::fromLatin1(caso.codigo));
        Focar(Campo<QLineEdit>("eNomeImovel"));
        // Cleared while the focus is on the empty name: what is recorded next comes from leaving
        // the name, not from entering the code.
        mensagens->Limpar();
        Focar(Campo<QLineEdit>("eLocalizacao"));
        if (caso.mensagem)
            EXPECT_EQ(mensagens->Textos(),
                      QStringList{QStringLiteral(
                          "Para códigos 10,11 ou 12, é obrigatória a informação do nome do imóvel.")});
        else
            EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join(u'|').toStdString();
    }
}

TEST_F(FichasRuraisTest, AWrongRegistrationNumberIsOnlyAWarning)
{
    Abrir(true);
    ASSERT_NE(Mostrar<TfmIdentificacaoAR>(IdBrasil), nullptr);
    auto* numero = Campo<QLineEdit>("eNumeroDTX");
    Digitar(numero, QStringLiteral("12345678"));
    // The number is checked when the field is left, so messages are cleared between the typing and
    // the change of focus.
    mensagens->Limpar();
    Focar(Campo<TEditValor>("meArea"));
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Aviso);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Número do imóvel na DTX inválido."));
    // Kept as typed, and "," or "-" never reach it.
    QTest::keyClicks(numero, QStringLiteral(",-"));
    // The warning must not have cost the number: it is read again from storage with the eight
    // digits as typed.
    Reabrir();
    const auto brasil = F().RecuperarIdentificacaoAR(Id(), false, OrdemInsercao);
    ASSERT_EQ(brasil->Quantidade(), 1);
    EXPECT_EQ(brasil->Obter(0)->GetNumeroDTX(), QStringLiteral("12345678"));
}

// ---------------------------------------------------------------------------------------------
// Receipts and expenses in Brazil

TEST_F(FichasRuraisTest, TheMonthGridIsSizedFromItsStartingSizeAndOffersTheImportWhenEmpty)
{
    Abrir(true);
    // Plays the part of an accepted import: it writes April's receipts through the facade, saves
    // them and returns true, upon which the ficha has to show the new data.
    importar = [this](const IdDeclaracao& id) {
        F().RecuperarReceitasDespesasAR(id)->ObterPorMes(4)->SetReceitaBrutaMensal(321.5);
        F().SalvarReceitasDespesasAR(id);
        return true;
    };
    auto* ficha = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(ficha, nullptr);
    // With no receipts stored, the load makes one offer, and bringing the data in does not lead to
    // a second.
    ASSERT_EQ(ofertas.size(), 1u);
    EXPECT_EQ(ofertas[0].tipo, TipoImportacao::AtividadeRural);
    EXPECT_EQ(ofertas[0].origem, 0);
    TGradeAR* grade = ficha->Grade();
    // What was imported is shown.
    EXPECT_EQ(grade->Texto(4, 1), QStringLiteral("321,50"));
    // The columns take 101 + 202 + 202 = 505 of the 515 pixels. The heading row, at 57, is three
    // times as high as a month's row of 19.
    EXPECT_EQ(grade->width(), 515);
    EXPECT_EQ(grade->height(), 322);
    EXPECT_EQ(grade->rowHeight(0), 57);
    EXPECT_EQ(grade->rowHeight(1), 19);
    EXPECT_EQ(grade->columnWidth(0), 101);
    EXPECT_EQ(grade->columnWidth(1), 202);
    EXPECT_EQ(grade->columnWidth(2), 202);
    EXPECT_EQ(grade->Texto(0, 1), QStringLiteral("Receita bruta mensal"));
    EXPECT_EQ(grade->Texto(1, 0), QStringLiteral("Jan"));
    EXPECT_EQ(grade->Texto(12, 0), QStringLiteral("Dez"));
    EXPECT_EQ(grade->Texto(13, 0), QStringLiteral("Total"));
    EXPECT_EQ(grade->FonteCabecalho().bold(), true);
    EXPECT_EQ(grade->FonteCabecalho().pointSize(), 9);

    // With receipts stored, no offer at load; the import button offers it from abroad too.
    Mostrar<TFMReceitasDespesasExteriorAR>(RDExterior);
    // The import filled April, so the declaration no longer counts as empty and this load leaves
    // the number of offers at 1.
    EXPECT_EQ(ofertas.size(), 1u);
    Campo<QPushButton>("Button1")->click();
    ASSERT_EQ(ofertas.size(), 2u);
    // The button makes the offer even though receipts exist, and it tells the ficha abroad apart
    // by the origin 1.
    EXPECT_EQ(ofertas[1].origem, 1);
}

// The smallest window the program runs in shows the whole month grid and its import button
// without scrolling sideways.
TEST_F(FichasRuraisTest, TheMonthGridAndItsButtonFitAnEightHundredBySixHundredWindow)
{
    // One real of receipts keeps the load from offering the import, which has nothing to do with
    // this test.
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    janela->resize(800, 600);
    auto* ficha = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(ficha, nullptr);
    // The layout settles as events are handled; geometry read before that could be that of the old
    // size.
    QApplication::processEvents();
    auto* painel = janela->findChild<QScrollArea*>(QStringLiteral("pFichas"));
    ASSERT_NE(painel, nullptr);
    EXPECT_FALSE(painel->horizontalScrollBar()->isVisible())
        << ficha->width() << " > " << painel->viewport()->width();
    auto* botao = Campo<QPushButton>("Button1");
    // Two checks, since the button could lie inside the ficha and still cover part of the grid.
    EXPECT_TRUE(ficha->rect().contains(botao->geometry()));
    EXPECT_FALSE(botao->geometry().intersects(ficha->Grade()->geometry()));
}

// The value cells are rows 1 to 12 and columns 1 and 2. Movement wraps inside that block and does
// not stop on the headings, the month names or the total.
TEST_F(FichasRuraisTest, TheArrowsTabAndEnterWrapAroundTheMonthValues)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    auto* ficha = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(ficha, nullptr);
    TGradeAR* grade = ficha->Grade();
    QLineEdit* editor = grade->Editor();
    // A start cell, the key with its modifiers, and the cell where the key must end.
    struct Caso {
        int linha, coluna;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        int linhaFim, colunaFim;
    };
    // Sideways keys go on to the next month: Enter on 3,2 ends on 4,1. Vertical keys go on to the
    // other column: Down on 12,1 ends on 1,2. Tab and Right agree on the last cell, going back to
    // 1,1, and Shift+Tab and Left undo that step.
    const Caso casos[] = {
        {12, 2, Qt::Key_Right, Qt::NoModifier, 1, 1}, {1, 1, Qt::Key_Left, Qt::NoModifier, 12, 2},
        {12, 2, Qt::Key_Tab, Qt::NoModifier, 1, 1},   {1, 1, Qt::Key_Tab, Qt::ShiftModifier, 12, 2},
        {3, 2, Qt::Key_Return, Qt::NoModifier, 4, 1}, {12, 1, Qt::Key_Down, Qt::NoModifier, 1, 2},
        {1, 1, Qt::Key_Up, Qt::NoModifier, 12, 2},    {5, 1, Qt::Key_Right, Qt::NoModifier, 5, 2},
    };
    for (const Caso& caso : casos) {
        grade->IrPara(caso.linha, caso.coluna);
        // The keys go to the cell editor, not to the table, so the editor needs the focus after
        // each jump.
        Focar(editor);
        QTest::keyClick(editor, caso.tecla, caso.mods);
        EXPECT_EQ(grade->currentRow(), caso.linhaFim)
            << caso.linha << "," << caso.coluna << " " << caso.tecla;
        EXPECT_EQ(grade->currentColumn(), caso.colunaFim)
            << caso.linha << "," << caso.coluna << " " << caso.tecla;
    }
}

TEST_F(FichasRuraisTest, TypedMonthsAreCheckedTotalledAndStored)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    auto* ficha = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(ficha, nullptr);
    TGradeAR* grade = ficha->Grade();
    QLineEdit* editor = grade->Editor();
    grade->IrPara(2, 1);
    Focar(editor);
    // The whole text is taken over by what is typed; a second comma never gets in.
    QTest::keyClicks(editor, QStringLiteral("1500,,5"));
    EXPECT_EQ(editor->text(), QStringLiteral("1500,5"));
    // The total follows the text while the cell is still being edited: January's 1 plus 1500,5
    // gives 1.501,50.
    EXPECT_EQ(grade->Texto(13, 1), QStringLiteral("1.501,50"));
    // Leaving the cell formats it, 1500,5 becoming 1.500,50, and puts the editor on February's
    // expenses, where the next texts are typed.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grade->Texto(2, 1), QStringLiteral("1.500,50"));
    // A third decimal is taken back with "Valor Inválido!".
    mensagens->Limpar();
    QTest::keyClicks(editor, QStringLiteral("7,123"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor Inválido!")});
    // The digit that caused the message is taken back and the two good decimals stay.
    EXPECT_EQ(editor->text(), QStringLiteral("7,12"));
    // Fourteen characters besides the thousands points, and no more digits.
    editor->selectAll();
    // Without its points the text is 12345678901,23: eleven digits, a comma and two decimals,
    // exactly fourteen characters.
    QTest::keyClicks(editor, QStringLiteral("12.345.678.901,23"));
    mensagens->Limpar();
    QTest::keyClicks(editor, QStringLiteral("5"));
    EXPECT_EQ(editor->text(), QStringLiteral("12.345.678.901,23"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor Inválido!")});
    // A click elsewhere in the grid stores every month; leaving the ficha writes them.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualItemRect(grade->item(5, 1)).center());
    EXPECT_EQ(grade->currentRow(), 5);
    // Read from the model before the ficha is left: the click alone has already stored both cells
    // of February.
    const auto meses = F().RecuperarReceitasDespesasAR(Id());
    EXPECT_EQ(meses->ObterPorMes(2)->GetReceitaBrutaMensal(), 1500.5);
    EXPECT_EQ(meses->ObterPorMes(2)->GetDespesaCusteioInvestimento(), 12345678901.23);
    // Going to another ficha writes the month list, which the reopened declaration then has to
    // show.
    Mostrar<TfmResultadoAR>(ResBrasil);
    Reabrir();
    EXPECT_EQ(F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(2)->GetReceitaBrutaMensal(), 1500.5);
}

// Amounts typed into a month's cell the Brazilian way, thousands points and all, are the
// month's once the cell is left; a key that would make another amount is refused aloud, and a
// cell left with a text that is no amount shows again what the month holds.
TEST_F(FichasRuraisTest, TypedPointsAreReadWhereTheyStandInAMonth)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    auto* ficha = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(ficha, nullptr);
    TGradeAR* grade = ficha->Grade();
    // Asks the facade at each call, so it gives June's receipts as they stand at that moment, also
    // after the reopening.
    const auto guardado = [this] {
        return F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(6)->GetReceitaBrutaMensal();
    };
    // Carries the last amount accepted out of the loop, to be compared with the stored one at the
    // end.
    double ultimo = 0;
    for (const ValorDigitado& caso : kValoresDigitados) {
        SCOPED_TRACE(caso.digitado);
        ClicarCelula(*grade, 6, 1);
        // What the month holds before this case, that is, what the earlier cases left there. A
        // case that keeps the amount is compared with it.
        const double antes = guardado();
        mensagens->Limpar();
        // The click selected the cell's whole text, so the typing replaces it without a clearing
        // step.
        DigitarNoFoco(QString::fromUtf8(caso.digitado));
        TeclarNoFoco(Qt::Key_Tab);
        const QString mensagem = QString::fromUtf8(caso.mensagemGrade);
        EXPECT_EQ(mensagens->Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // Either the typed amount counts or the former one stays; the cell must show the same
        // amount formatted.
        ultimo = caso.mantem ? antes : caso.valor;
        EXPECT_DOUBLE_EQ(guardado(), ultimo);
        EXPECT_EQ(grade->Texto(6, 1), Formatador::FormatarValor(ultimo));
    }
    Mostrar<TfmResultadoAR>(ResBrasil);
    Reabrir();
    EXPECT_DOUBLE_EQ(guardado(), ultimo);
}

// An amount the month cannot hold (pasted: typing stops before) is refused with the model's
// message, and the cell and the total show again what the month holds.
TEST_F(FichasRuraisTest, AMonthAmountRefusedShowsWhatTheMonthHolds)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    auto* ficha = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(ficha, nullptr);
    TGradeAR* grade = ficha->Grade();
    QLineEdit* editor = grade->Editor();
    grade->IrPara(3, 2);
    // Stores a good 1500 first, so that the refused amount has something other than zero to fall
    // back on.
    Digitar(editor, QStringLiteral("1500"));
    QTest::keyClick(editor, Qt::Key_Tab);
    // The Tab moved on to another cell; this returns to March's expenses for the paste.
    grade->IrPara(3, 2);
    Focar(editor);
    editor->selectAll();
    mensagens->Limpar();
    // Refused as it is pasted, the month never leaving what it holds.
    QGuiApplication::clipboard()->setText(QStringLiteral("123456789012345"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Tab);
    // Exactly one message: the paste brings it, and the Tab that follows adds no second one.
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor informado excede o tamanho do campo.")});
    EXPECT_EQ(F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(3)->GetDespesaCusteioInvestimento(), 1500);
    EXPECT_EQ(grade->Texto(3, 2), QStringLiteral("1.500,00"));
    // January has no expenses here, so March's 1500 is the whole total.
    EXPECT_EQ(grade->Texto(TfmReceitasDespesasAR::LinhaTotal, 2), QStringLiteral("1.500,00"));
}

TEST_F(FichasRuraisTest, TheCalculatorsValueDropsOnAMonthOnly)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    auto* ficha = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(ficha, nullptr);
    TGradeAR* grade = ficha->Grade();
    // The drop target is looked up from the viewport, the widget of the table in which the cells
    // are drawn.
    IAlvoCalculadora* alvo = AlvoCalculadoraDe(grade->viewport());
    ASSERT_NE(alvo, nullptr);
    // Drop positions are given in screen coordinates, so the cell's centre is translated from
    // those of the viewport.
    const auto ponto = [&](int linha, int coluna) {
        return grade->viewport()->mapToGlobal(grade->visualItemRect(grade->item(linha, coluna)).center());
    };
    // The three refusals stand for the total row, the column of month names and the heading row.
    EXPECT_FALSE(alvo->AceitaValorCalculadora(ponto(13, 1)));
    EXPECT_FALSE(alvo->AceitaValorCalculadora(ponto(4, 0)));
    EXPECT_FALSE(alvo->AceitaValorCalculadora(ponto(0, 2)));
    // The display text comes padded with blanks and with one decimal; it is read as 1234.5 and
    // shown with two decimals. The drop also makes the cell the current one.
    alvo->ReceberValorCalculadora(ponto(4, 2), QStringLiteral("     1.234,5"));
    EXPECT_EQ(grade->currentRow(), 4);
    EXPECT_EQ(grade->currentColumn(), 2);
    EXPECT_EQ(grade->Texto(4, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(grade->Texto(13, 2), QStringLiteral("1.234,50"));
}

// A value of the calculator dropped on a value cell or an amount field is kept as a typed one
// is: with the calculator's window still the active one, the user goes straight to another
// ficha on the tree, comes back and finds the value there; the declaration read again holds it.
TEST_F(FichasRuraisTest, ADroppedValueIsKeptWhenTheUserGoesToAnotherFicha)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    // Names the ficha and the target, the text on the display, the text the target must show on
    // return, and a function that reads the amount from the model.
    struct Caso {
        QString ficha;
        const char* alvo; // a grid (with its cell) or an amount field
        int linha;
        int coluna;
        QString visor;
        QString mostrado;
        std::function<double()> guardado;
    };
    // Covers both value grids and the amount fields of the receipts abroad, the assets and the
    // debts. In a grid the row is the month or the species code, as with 9,2 for September's
    // expenses; for a field the two numbers are not used.
    const Caso casos[] = {
        {RDBrasil, "sgARRecDesp", 6, 1, QStringLiteral("     1.234,5"), QStringLiteral("1.234,50"),
         [this] { return F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(6)->GetReceitaBrutaMensal(); }},
        {RDBrasil, "sgARRecDesp", 9, 2, QStringLiteral("         300"), QStringLiteral("300,00"),
         [this] {
             return F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(9)->GetDespesaCusteioInvestimento();
         }},
        {RebBrasil, "sgARRebanho", 2, 3, QStringLiteral("          40"), QStringLiteral("40,00"),
         [this] { return F().RecuperarRebanhoAR(Id(), false)->ObterPorCodigo(2)->GetAquisicoes(); }},
        {RebExterior, "sgARRebanho", 3, 2, QStringLiteral("          75"), QStringLiteral("75,00"),
         [this] { return F().RecuperarRebanhoAR(Id(), true)->ObterPorCodigo(3)->GetEstoqueInicial(); }},
        {RDExterior, "eReceitaBruta", 0, 0, QStringLiteral("    2.500,00"), QStringLiteral("2.500,00"),
         [this] { return F().RecuperarReceitasDespesasExteriorAR(Id())->Obter(0)->GetReceitaBrutaTotal(); }},
        {BensBrasil, "ceValor", 0, 0, QStringLiteral("       9.000"), QStringLiteral("9.000,00"),
         [this] { return F().RecuperarBensAR(Id(), false, OrdemAtual)->Obter(0)->GetValorAnoAtual(); }},
        {BensExterior, "ceValor", 0, 0, QStringLiteral("       8.000"), QStringLiteral("8.000,00"),
         [this] { return F().RecuperarBensAR(Id(), true, OrdemAtual)->Obter(0)->GetValorAnoAtual(); }},
        {DivBrasil, "ceContraidasAnoAnt", 0, 0, QStringLiteral("         700"), QStringLiteral("700,00"),
         [this] { return F().RecuperarDividasAR(Id(), false)->Obter(0)->GetContraidaAnoAnterior(); }},
        {DivExterior, "CEPagasAnoBase", 0, 0, QStringLiteral("         600"), QStringLiteral("600,00"),
         [this] { return F().RecuperarDividasAR(Id(), true)->Obter(0)->GetPagaAnoAtual(); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.ficha.toStdString() << ", " << caso.alvo);
        janela->SelecionarFicha(caso.ficha);
        QApplication::processEvents();
        QWidget* alvo = Campo<QWidget>(caso.alvo);
        ASSERT_NE(alvo, nullptr);
        // Tells the two kinds of target apart: null means an amount field, which takes the drop at
        // its centre and not at a cell's.
        auto* grade = dynamic_cast<TGradeAR*>(alvo);
        TfrmCalculadora::Mostrar(janela.get());
        // The calculator stays the active window during the drop, so the target receives its value
        // without the main window being activated for it.
        Ativar(*TfrmCalculadora::Instancia());
        mensagens->Limpar();
        if (grade)
            ArrastarDaCalculadora(grade->viewport(), CentroCelula(*grade, caso.linha, caso.coluna),
                                  caso.visor);
        else
            ArrastarDaCalculadora(alvo, alvo->rect().center(), caso.visor);
        EXPECT_TRUE(mensagens->Textos().isEmpty());
        // The click on the tree comes with no Tab or Enter before it, so the dropped value must
        // already count as entered.
        ClicarNaArvore(ResBrasil);
        ASSERT_NE(dynamic_cast<TfmResultadoAR*>(janela->FichaAtual()), nullptr);
        janela->SelecionarFicha(caso.ficha);
        QApplication::processEvents();
        // Looked up again after the return, so that the check is made on what the ficha now shows.
        alvo = Campo<QWidget>(caso.alvo);
        ASSERT_NE(alvo, nullptr);
        EXPECT_EQ(grade ? grade->Texto(caso.linha, caso.coluna) : static_cast<TEditValor*>(alvo)->text(),
                  caso.mostrado);
        // The expected amount is derived from the expected text, so each case states it once.
        EXPECT_DOUBLE_EQ(caso.guardado(), TGradeAR::ValorDoTexto(caso.mostrado));
        // Closed and the main window activated, so that the next round starts from the same state
        // as the first.
        TfrmCalculadora::Instancia()->close();
        Ativar(*janela);
    }
    Mostrar<TfmResultadoAR>(ResBrasil);
    Reabrir();
    // A second pass after the reopening: all nine amounts must be there together, none lost when a
    // later ficha was saved.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.ficha.toStdString() << ", " << caso.alvo);
        EXPECT_DOUBLE_EQ(caso.guardado(), TGradeAR::ValorDoTexto(caso.mostrado));
    }
}

TEST_F(FichasRuraisTest, AMonthPendencyOpensItsCell)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    // The item of the pendency is the month, 7, and "Despesas" stands for column 2.
    janela->MostrarCampo(Id(), Pendencia(true, 7, QStringLiteral("x"), QStringLiteral("Despesas"), RDBrasil));
    auto* ficha = dynamic_cast<TfmReceitasDespesasAR*>(janela->FichaAtual());
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->Grade()->currentRow(), 7);
    EXPECT_EQ(ficha->Grade()->currentColumn(), 2);
    IdDeclaracao id = Id();
    // The month's name cannot be edited, so a pendency on "Mês" has no cell to open and throws.
    EXPECT_THROW(ficha->CarregarPendencia(
                     id, Pendencia(true, 7, QStringLiteral("x"), QStringLiteral("Mês"), RDBrasil)),
                 std::runtime_error);
}

// ---------------------------------------------------------------------------------------------
// Receipts and expenses abroad

TEST_F(FichasRuraisTest, ACountryIsGivenOnceAbroad)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    auto* ficha = Mostrar<TFMReceitasDespesasExteriorAR>(RDExterior);
    ASSERT_NE(ficha, nullptr);
    // Both records are edited through this one box; the pointer is kept across the insertion.
    auto* pais = Campo<TGridBox>("gbPaisesExt");
    // Nothing happens until the third character.
    Digitar(pais, QStringLiteral("10"));
    EXPECT_TRUE(TextoBevel(Campo<TBevelLabel>("bvPaisExt")).isEmpty());
    // The third digit completes a code, and the country's name appears without the field being
    // left.
    QTest::keyClicks(pais, QStringLiteral("5"));
    EXPECT_FALSE(TextoBevel(Campo<TBevelLabel>("bvPaisExt")).isEmpty());
    // Unlike the rural amounts stored as positive elsewhere, a result in dollars may be a loss and
    // keeps its minus.
    Digitar(Campo<TEditValor>("eResultadoDolar"), QStringLiteral("-100"));
    Campo<TVeskNavigator>("VESKNavigatorExt")->BtnClick(nbInsert);
    mensagens->Limpar();
    // The same country on the new record: the message comes with the third digit, the box is
    // emptied and the record keeps code 0, so no two records share a country.
    Digitar(pais, QStringLiteral("105"));
    EXPECT_EQ(mensagens->Textos(), QStringList{TFMReceitasDespesasExteriorAR::kPaisRepetido});
    EXPECT_TRUE(pais->text().isEmpty());
    EXPECT_EQ(ficha->Atual()->GetCodigoPais(), 0);
    // The refused record adds nothing: the total is still the first country's -100.
    EXPECT_EQ(TextoBevel(Campo<TBevelLabel>("bvlTotalResultadoDolar")), QStringLiteral("-100,00"));

    // The new record never typed into goes when the ficha is left.
    Mostrar<TfmResultadoAR>(ResExterior);
    Reabrir();
    const auto exterior = F().RecuperarReceitasDespesasExteriorAR(Id());
    // One record remains: the empty second one was removed, the loss kept with its sign.
    ASSERT_EQ(exterior->Quantidade(), 1);
    EXPECT_EQ(exterior->Obter(0)->GetCodigoPais(), 105);
    EXPECT_EQ(exterior->Obter(0)->GetResultadoDolar(), -100);
}

// ---------------------------------------------------------------------------------------------
// The result

TEST_F(FichasRuraisTest, AbroadTheResultInReaisIsTheDollarResultTimesTheRateCutToCents)
{
    // 1004.06 x 2.3399 is 2349.399994, and the result in reais is expected to read 2.349,40.
    Abrir(true, [&](IdDeclaracao& id) {
        ComReceitas(F(), id, 1, 0);
        auto linha = std::make_unique<ReceitaDespesaExteriorAR>();
        linha->SetCodigoPais(105);
        linha->SetResultadoDolar(1004.06);
        F().IncluirReceitaDespesaExteriorAR(id, std::move(linha));
        F().SalvarReceitasDespesasExteriorAR(id);
    });
    auto* ficha = Mostrar<TfmResultadoAR>(ResExterior);
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->GetTitulo(), ResExterior);
    EXPECT_EQ(ficha->Campo(TfmResultadoAR::ReceitaBrutaTotal)->text(), QStringLiteral("1.004,06"));
    // Abroad this line does not hold expenses: it shows the result in reais, as its caption
    // further down says.
    EXPECT_EQ(ficha->Campo(TfmResultadoAR::DespesasCusteioInvestimento)->text(), QStringLiteral("2.349,40"));
    EXPECT_FALSE(ficha->Campo(TfmResultadoAR::ResultadoI)->isVisible());
    EXPECT_EQ(ficha->Numero(TfmResultadoAR::PrejuizoExercicioAnterior)->text(), QStringLiteral("03"));
    EXPECT_EQ(ficha->Legenda(TfmResultadoAR::DespesasCusteioInvestimento)->text(),
              QStringLiteral("Resultado I - R$ (Linha 01 multiplicada por 2,3399)"));
    // Line 02 moved down into the place of the hidden line.
    EXPECT_EQ(ficha->Campo(TfmResultadoAR::DespesasCusteioInvestimento)->y(),
              ficha->Campo(TfmResultadoAR::ResultadoI)->y());
    EXPECT_FALSE(ficha->Campo(TfmResultadoAR::OpcaoArbitramento)->isReadOnly());

    // In Brazil the arbitration is 20% of the receipts and cannot be typed.
    ficha = Mostrar<TfmResultadoAR>(ResBrasil);
    EXPECT_TRUE(ficha->Campo(TfmResultadoAR::ResultadoI)->isVisible());
    EXPECT_EQ(ficha->Numero(TfmResultadoAR::PrejuizoExercicioAnterior)->text(), QStringLiteral("04"));
    EXPECT_TRUE(ficha->Campo(TfmResultadoAR::OpcaoArbitramento)->isReadOnly());
    // Read-only alone would still let Tab stop there; without a focus policy the field is passed
    // over.
    EXPECT_EQ(ficha->Campo(TfmResultadoAR::OpcaoArbitramento)->focusPolicy(), Qt::NoFocus);
}

TEST_F(FichasRuraisTest, TypedResultAmountsAreWrittenAndNeverNegative)
{
    // Receipts of 1000 and no expenses give a result of 1000 to compute from.
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1000, 0); });
    auto* ficha = Mostrar<TfmResultadoAR>(ResBrasil);
    ASSERT_NE(ficha, nullptr);
    TEditValor* prejuizo = ficha->Campo(TfmResultadoAR::PrejuizoExercicioAnterior);
    EXPECT_TRUE(prejuizo->isEnabled());
    Digitar(prejuizo, QStringLiteral("-300"));
    Focar(ficha->Campo(TfmResultadoAR::ReceitaEntregaFutura));
    // The loss typed as -300 is taken as 300 and deducted: 1000 - 300 = 700,00.
    EXPECT_EQ(ficha->Campo(TfmResultadoAR::ResultadoAposCompensacao)->text(), QStringLiteral("700,00"));
    Digitar(ficha->Campo(TfmResultadoAR::Adiantamento), QStringLiteral("50"));
    // The advance was typed without leaving its field, so going to the herd is what must store it.
    Mostrar<TfmRebanhoAR>(RebBrasil);
    Reabrir();
    ResultadoAR* resultado = F().RecuperarResultadoAR(Id(), false);
    EXPECT_EQ(resultado->GetPrejuizoExercicioAnterior(), 300);
    EXPECT_EQ(resultado->GetValorAdiantamentoAteAnoAnterior(), 50);
}

// The calculator's value dropped on a typed amount is taken as if typed: shown, computed from
// and written.
TEST_F(FichasRuraisTest, TheCalculatorsValueDroppedOnAResultAmountIsWritten)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1000, 0); });
    auto* ficha = Mostrar<TfmResultadoAR>(ResBrasil);
    ASSERT_NE(ficha, nullptr);
    // Two amounts are dropped in a row, with the focus on neither, so neither depends on a field
    // being left.
    for (const TfmResultadoAR::Linha linha :
         {TfmResultadoAR::PrejuizoExercicioAnterior, TfmResultadoAR::Adiantamento}) {
        TEditValor* campo = ficha->Campo(linha);
        IAlvoCalculadora* alvo = AlvoCalculadoraDe(campo);
        ASSERT_NE(alvo, nullptr);
        alvo->ReceberValorCalculadora(campo->mapToGlobal(campo->rect().center()), QStringLiteral("     300"));
    }
    // The drop recomputes the lines below at once: 1000 less the 300 dropped as loss.
    EXPECT_EQ(ficha->Campo(TfmResultadoAR::ResultadoAposCompensacao)->text(), QStringLiteral("700,00"));
    Mostrar<TfmRebanhoAR>(RebBrasil);
    Reabrir();
    ResultadoAR* resultado = F().RecuperarResultadoAR(Id(), false);
    EXPECT_EQ(resultado->GetPrejuizoExercicioAnterior(), 300);
    EXPECT_EQ(resultado->GetValorAdiantamentoAteAnoAnterior(), 300);
}

TEST_F(FichasRuraisTest, ASimplifiedDeclarationWithALossKeepsTheModelOnNoAtEveryLoad)
{
    // No receipts and 1000 of expenses: a loss in the simplified model, which is what brings up
    // the question.
    Abrir(false, [&](IdDeclaracao& id) { ComReceitas(F(), id, 0, 1000); });
    // Two loads, because the answer No must not be remembered: the question and the message come
    // again.
    for (int carga = 0; carga < 2; ++carga) {
        SCOPED_TRACE(carga);
        mensagens->Limpar();
        bool perguntou = false;
        AoAbrirModal([&](QDialog& dialogo) {
            // The name of the dialog is noted here and checked after the load, so the test also
            // fails if no question came up.
            perguntou = dialogo.objectName() == QStringLiteral("TfrConversaoAR");
            // This button is the No: the declaration stays simplified, the loss to be compensated
            // is set to zero and the field for earlier losses is disabled.
            Clicar(dialogo, "BtCorrige");
        });
        auto* ficha = Mostrar<TfmResultadoAR>(ResBrasil);
        ASSERT_NE(ficha, nullptr);
        EXPECT_TRUE(perguntou);
        // The message must come once per load; the list was cleared at the start of the round.
        EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("\n") + TfmResultadoAR::kLinha8Zerada});
        EXPECT_EQ(ficha->Campo(TfmResultadoAR::PrejuizoCompensar)->Valor(), 0);
        EXPECT_FALSE(ficha->Campo(TfmResultadoAR::PrejuizoExercicioAnterior)->isEnabled());
        EXPECT_FALSE(janela->GetDeclaracao()->GetCompleta());
        // Goes to the herd, so that the next round loads the result again.
        Mostrar<TfmRebanhoAR>(RebBrasil);
    }
}

// The offer's Yes closes and reopens the declaration, which frees the asking ficha: the
// conversion runs once the load is over, and what was typed before is kept.
TEST_F(FichasRuraisTest, EscapeOnTheOfferConvertsToTheCompleteModelAfterTheLoad)
{
    Abrir(false, [&](IdDeclaracao& id) { ComReceitas(F(), id, 0, 1000); });
    auto* grade = Mostrar<TfmReceitasDespesasAR>(RDBrasil)->Grade();
    // The cell is left in the middle of editing, with no Tab: the 250 must survive both the change
    // of ficha and the conversion.
    grade->IrPara(3, 1);
    Focar(grade->Editor());
    QTest::keyClicks(grade->Editor(), QStringLiteral("250"));

    // Answers the message boxes of the conversion, which are separate from the dialog handled
    // below.
    mensagens->Responder(TResultadoModal::Ok);
    AoAbrirModal([](QDialog& dialogo) { QTest::keyClick(&dialogo, Qt::Key_Escape); });
    // Mostrar() is not used here: it handles the pending events, which would run the conversion
    // before the next line could see the declaration still simplified.
    janela->SelecionarFicha(ResBrasil);
    EXPECT_FALSE(janela->GetDeclaracao()->GetCompleta());
    // Now the queued conversion runs. Pointers to the earlier fichas and grids are not to be used
    // from here on.
    QApplication::processEvents();

    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    EXPECT_TRUE(janela->GetDeclaracao()->GetCompleta());
    EXPECT_EQ(janela->TreeView()->topLevelItem(0)->text(0), QStringLiteral("Declaração Completa"));
    // The declaration was opened again, so the window is back on its first ficha and not on the
    // one that asked.
    EXPECT_EQ(janela->FichaAtual()->GetTitulo(), QStringLiteral("Identificação do Contribuinte"));
    EXPECT_TRUE(mensagens->Textos().contains(QStringLiteral(
        "Os dados da Declaração Simplificada foram transferidos para a Declaração Completa.")));
    // No override cursor may be left over from the conversion.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(3)->GetReceitaBrutaMensal(), 250);

    // Complete now: the loss can be typed and no offer is made.
    bool perguntou = false;
    // No dialog is expected, so instead of a handler waiting for one, a timer looks whether one is
    // open. Rejecting it keeps the test from hanging in case there is.
    QTimer::singleShot(0, qApp, [&perguntou] {
        if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            perguntou = true;
            dialogo->reject();
        }
    });
    auto* ficha = Mostrar<TfmResultadoAR>(ResBrasil);
    // Gives the timer, and any question put off until after the load, the chance to run before the
    // flag is read.
    QApplication::processEvents();
    EXPECT_FALSE(perguntou);
    ASSERT_NE(ficha, nullptr);
    EXPECT_TRUE(ficha->Campo(TfmResultadoAR::PrejuizoExercicioAnterior)->isEnabled());
    // The loss is 1000 of expenses less the 250 typed before the conversion.
    EXPECT_EQ(ficha->Campo(TfmResultadoAR::PrejuizoCompensar)->text(), QStringLiteral("750,00"));
}

// A QDialog is rejected by Escape unless told otherwise. Here Escape means Yes, and closing the
// window is the way to No.
TEST_F(FichasRuraisTest, TheConversionQuestionAnswersYesToEscapeAndNoWhenClosed)
{
    {
        TfrConversaoAR pergunta;
        AoAbrirModal([](QDialog& dialogo) { QTest::keyClick(&dialogo, Qt::Key_Escape); });
        EXPECT_EQ(pergunta.exec(), QDialog::Accepted);
        EXPECT_EQ(pergunta.windowTitle(), QStringLiteral("Vesk 2006"));
    }
    {
        TfrConversaoAR pergunta;
        // Closing must differ from Escape, so the second dialog is a new one with no result left
        // from the first.
        AoAbrirModal([](QDialog& dialogo) { dialogo.close(); });
        EXPECT_EQ(pergunta.exec(), QDialog::Rejected);
    }
    EXPECT_TRUE(TfrConversaoAR::Texto().startsWith(QStringLiteral(
        "                                       OPÇÃO DE DECLARAÇÃO\n\n          Não poderá")));
}

// ---------------------------------------------------------------------------------------------
// The herd

TEST_F(FichasRuraisTest, AHerdMovementThatLeavesANegativeStockIsRefused)
{
    Abrir(true);
    auto* ficha = Mostrar<TfmRebanhoAR>(RebExterior);
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->GetTitulo(), RebExterior);
    TGradeAR* grade = ficha->Grade();
    EXPECT_GE(grade->columnWidth(0), 30);
    EXPECT_GE(grade->columnWidth(1), 157);
    QLineEdit* editor = grade->Editor();
    // Row 1 is the cattle, with code 1. Columns 2, 3, 4 and 6 are the initial stock, the
    // purchases, the births and the sales; the final stock is a computed column.
    grade->IrPara(1, 2);
    Focar(editor);
    QTest::keyClicks(editor, QStringLiteral("10"));
    QTest::keyClick(editor, Qt::Key_Tab);
    // The second Tab passes over the purchases, so that the 0 goes into the births.
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClicks(editor, QStringLiteral("0"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClick(editor, Qt::Key_Tab);
    // Makes sure that the next amount goes into the sales; in another column 15 would mean
    // something else.
    ASSERT_EQ(grade->currentColumn(), 6);
    mensagens->Limpar();
    // With 10 in stock and nothing bought or born, selling 15 would leave -5.
    QTest::keyClicks(editor, QStringLiteral("15"));
    QTest::keyClick(editor, Qt::Key_Tab);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens->Ultima().texto, SaldoNegativo + QStringLiteral("."));
    // The sale goes back to what it was, the current cell does not move on, and the final stock is
    // still 10.
    EXPECT_EQ(grade->Texto(1, 6), QStringLiteral("0,00"));
    EXPECT_EQ(grade->currentColumn(), 6);
    EXPECT_EQ(grade->Texto(1, TfmRebanhoAR::ColunaFinal), QStringLiteral("10,00"));

    // A click refuses it too, with a plain warning.
    QTest::keyClicks(editor, QStringLiteral("11"));
    mensagens->Limpar();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualItemRect(grade->item(3, 3)).center());
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().texto, SaldoNegativo);
    // The click aimed at row 3, but a refused amount keeps the user in its row.
    EXPECT_EQ(grade->currentRow(), 1);

    // Leaving the ficha writes the group's herd; Brazil's stays untouched.
    Mostrar<TfmRebanhoAR>(RebBrasil);
    Reabrir();
    // Only the good amount was written: 10 in stock and no sales, and that in the herd abroad.
    const RebanhoAR* bovinos = F().RecuperarRebanhoAR(Id(), true)->ObterPorCodigo(1);
    EXPECT_EQ(bovinos->GetEstoqueInicial(), 10);
    EXPECT_EQ(bovinos->GetVendas(), 0);
    EXPECT_EQ(F().RecuperarRebanhoAR(Id(), false)->ObterPorCodigo(1)->GetEstoqueInicial(), 0);
}

// The herd's quantities hold 8 integer digits in the declaration file: a ninth typed digit is
// refused with "Valor Inválido!", and a pasted quantity with too many digits with the amount
// check's message.
TEST_F(FichasRuraisTest, AHerdCellTakesNoMoreIntegerDigitsThanItsField)
{
    Abrir(true);
    auto* ficha = Mostrar<TfmRebanhoAR>(RebBrasil);
    ASSERT_NE(ficha, nullptr);
    TGradeAR* grade = ficha->Grade();
    QLineEdit* editor = grade->Editor();
    // Typing is tried in the initial stock, pasting in the purchases beside it.
    grade->IrPara(1, 2);
    Focar(editor);
    mensagens->Limpar();
    QTest::keyClicks(editor, QStringLiteral("123456789"));
    // One message for nine keys: the first eight digits went in silently.
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor Inválido!")});
    EXPECT_EQ(editor->text(), QStringLiteral("12345678"));
    // The limit counts integer digits, so the comma and two decimals still fit after the eighth.
    QTest::keyClicks(editor, QStringLiteral(",99"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grade->Texto(1, 2), QStringLiteral("12.345.678,99"));
    ASSERT_EQ(grade->currentColumn(), 3);

    editor->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1234567890"));
    mensagens->Limpar();
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // A pasted text is taken or refused as a whole: it is not cut to eight digits, and the cell
    // keeps its 0,00.
    EXPECT_EQ(editor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor informado excede o tamanho do campo.")});
    QGuiApplication::clipboard()->setText(QStringLiteral("12345678"));
    // Eight digits are accepted after the refusal, which shows that the refused paste left the
    // editor usable.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grade->Texto(1, 3), QStringLiteral("12.345.678,00"));

    // Points and zeros on the left take no place in the file.
    EXPECT_TRUE(grade->TextoCabe(QStringLiteral("099.999.999,99")));
    // Nine digits that count, against eight in the text above once its leading zero is set aside.
    EXPECT_FALSE(grade->TextoCabe(QStringLiteral("100.000.000")));

    Mostrar<TfmResultadoAR>(ResBrasil);
    Reabrir();
    const RebanhoAR* bovinos = F().RecuperarRebanhoAR(Id(), false)->ObterPorCodigo(1);
    EXPECT_EQ(bovinos->GetEstoqueInicial(), 12345678.99);
    EXPECT_EQ(bovinos->GetAquisicoes(), 12345678);
}

// What of the herd grid is cut as it paints (each cell is its section less the grid line): a
// heading's word or its wrapped lines, a species' lines, an amount; and the text in the cell
// editor (a field without a frame keeps 2 pixels each side and one for the caret).
QStringList CortesDoRebanho(const TGradeAR& grade)
{
    QStringList cortes;
    QFont negrito = grade.FonteCabecalho();
    // The heading's words are measured in bold whatever the weight of the font returned, so a
    // narrower measure cannot hide a cut.
    negrito.setBold(true);
    for (int linha = 0; linha < grade.rowCount(); ++linha) {
        for (int coluna = 0; coluna < grade.columnCount(); ++coluna) {
            const QRect celula = grade.visualItemRect(grade.item(linha, coluna)).adjusted(0, 0, -1, -1);
            const QString texto = grade.Texto(linha, coluna);
            // Measures with the font the cell is drawn in; the regular font would come out too
            // narrow for the heading.
            const QFontMetrics medidas(linha == 0 ? negrito : grade.font());
            // Headings and species names wrap at the blanks; amounts stay on one line.
            const bool quebra = linha == 0 || coluna == 1;
            // A heading is centred in the cell less 3 pixels; a species starts 2 pixels in.
            const int largura = celula.width() - (linha == 0 ? 4 : 5);
            // In a wrapped cell a line can break between words but not inside one, so each word
            // has to fit the width. An amount is measured as one piece.
            const QStringList palavras = quebra ? texto.split(u' ', Qt::SkipEmptyParts) : QStringList{texto};
            for (const QString& palavra : palavras)
                if (medidas.horizontalAdvance(palavra) > (quebra ? largura : celula.width() - 6))
                    cortes << palavra;
            // Lays the text out at the cell's width with 1000 pixels of height to spare, then
            // compares the height needed with the height there is.
            if (quebra && medidas.boundingRect(QRect(0, 0, largura, 1000), Qt::TextWordWrap, texto).height() >
                              celula.height() - (linha == 0 ? 6 : 3))
                cortes << QStringLiteral("lines of ") + texto;
        }
    }
    const QLineEdit& editor = *grade.Editor();
    // The 5 pixels are the two margins of 2 and the one for the caret.
    if (editor.fontMetrics().horizontalAdvance(editor.text()) + 5 > editor.contentsRect().width())
        cortes << QStringLiteral("editor: ") + editor.text();
    // An empty list means that nothing is cut. The callers join it into a text, so that a failure
    // prints the words concerned.
    return cortes;
}

// The largest count a cell takes, a final stock of three of them, the longest species and every
// heading show whole in the cells and in the cell editor; the ficha grows with the grid, so the
// panel scrolls to what does not fit instead of cutting it; an ordinary herd fits the panel of
// an 800 x 600 window.
TEST_F(FichasRuraisTest, TheHerdShowsItsLargestCountsSpeciesAndHeadingsWhole)
{
    Abrir(true, [&](IdDeclaracao& id) {
        // Ordinary numbers, 1500 in stock and 250 sold: with them the grid has to fit a small
        // window without scrolling.
        RebanhoAR* bovinos = F().RecuperarRebanhoAR(id, false)->ObterPorCodigo(1);
        bovinos->SetEstoqueInicial(1500);
        bovinos->SetVendas(250);
        F().SalvarRebanhoAR(id, false);
    });
    janela->resize(800, 600);
    auto* ficha = Mostrar<TfmRebanhoAR>(RebBrasil);
    ASSERT_NE(ficha, nullptr);
    QApplication::processEvents();
    TGradeAR* grade = ficha->Grade();
    auto* painel = janela->findChild<QScrollArea*>(QStringLiteral("pFichas"));
    ASSERT_NE(painel, nullptr);
    // The longest species name and a heading are checked by their text first, so that the
    // measuring below is known to cover them.
    EXPECT_EQ(grade->Texto(4, 1), QStringLiteral("Asininos, equinos e muares"));
    EXPECT_EQ(grade->Texto(0, 3), QStringLiteral("Aquisições no ano"));
    EXPECT_EQ(CortesDoRebanho(*grade).join(QStringLiteral(" | ")), QString());
    EXPECT_FALSE(painel->horizontalScrollBar()->isVisible())
        << ficha->minimumWidth() << " > " << painel->viewport()->width();

    // The largest count typed, while it is typed and once stored.
    QLineEdit* editor = grade->Editor();
    // The fourth species has the longest name, which puts the largest numbers and the longest text
    // on the same row.
    grade->IrPara(4, 2);
    Focar(editor);
    QTest::keyClicks(editor, QStringLiteral("12345678,00"));
    EXPECT_EQ(CortesDoRebanho(*grade).join(QStringLiteral(" | ")), QString());
    // The purchases and the births take the largest amount a cell holds, measured each time while
    // the editor is still open on them.
    for (int coluna = 3; coluna <= 4; ++coluna) {
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::keyClicks(editor, QStringLiteral("99999999,99"));
        EXPECT_EQ(CortesDoRebanho(*grade).join(QStringLiteral(" | ")), QString());
    }
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grade->Texto(4, 2), QStringLiteral("12.345.678,00"));
    // 12.345.678,00 + 99.999.999,99 + 99.999.999,99 = 212.345.677,98, a computed amount with one
    // digit more than a typed one can have.
    EXPECT_EQ(grade->Texto(4, TfmRebanhoAR::ColunaFinal), QStringLiteral("212.345.677,98"));
    EXPECT_EQ(CortesDoRebanho(*grade).join(QStringLiteral(" | ")), QString());
    // Back in the cell, the editor holds the formatted amount, whose points make it wider than the
    // text first typed.
    grade->IrPara(4, 2);
    EXPECT_EQ(editor->text(), QStringLiteral("12.345.678,00"));
    EXPECT_EQ(CortesDoRebanho(*grade).join(QStringLiteral(" | ")), QString());
    // QRect::right() is x + width - 1, so the width needed to hold the grid is one more; the same
    // goes for bottom() below.
    EXPECT_GE(ficha->minimumWidth(), grade->geometry().right() + 1);
    EXPECT_GE(ficha->minimumHeight(), grade->geometry().bottom() + 1);
    // The panel scrolls sideways to the rest of the grid.
    const auto alcancavel = [&] {
        return ficha->width() > grade->geometry().right() && painel->horizontalScrollBar()->isVisible();
    };
    // The new size arrives with later events, so the condition is polled up to a time limit
    // instead of being checked once.
    EXPECT_TRUE(QTest::qWaitFor(alcancavel, prazo::kEventoMs))
        << ficha->width() << " " << grade->geometry().right() << " " << painel->viewport()->width();
}

// The property's area holds 9 integer digits and 1 decimal in the declaration file.
TEST_F(FichasRuraisTest, ThePropertyAreaTakesNoMoreThanItsField)
{
    Abrir(true);
    ASSERT_NE(Mostrar<TfmIdentificacaoAR>(IdBrasil), nullptr);
    auto* area = Campo<TEditValor>("meArea");
    Digitar(area, QStringLiteral("12345678901,55"));
    // Digits beyond the ninth are dropped, then the comma and one decimal go in: 12345678901,55
    // becomes 123456789,5.
    EXPECT_EQ(area->text(), QStringLiteral("123456789,5"));
    Focar(Campo<TEditValor>("meParticipacao"));
    // The points appear when the field is left, and they do not count towards the nine digits.
    EXPECT_EQ(area->text(), QStringLiteral("123.456.789,5"));
    auto* participacao = Campo<TEditValor>("meParticipacao");
    Digitar(participacao, QStringLiteral("1000,555"));
    // The share has other limits, three integer digits and two decimals, so 1000,555 loses one
    // digit on each side of the comma.
    EXPECT_EQ(participacao->text(), QStringLiteral("100,55"));
    Mostrar<TfmResultadoAR>(ResBrasil);
    Reabrir();
    const auto imoveis = F().RecuperarIdentificacaoAR(Id(), false, OrdemInsercao);
    ASSERT_EQ(imoveis->Quantidade(), 1);
    // The area's last digits and its decimal came through the file unchanged.
    EXPECT_DOUBLE_EQ(imoveis->Obter(0)->GetArea(), 123456789.5);
}

// A value typed in a cell is kept when the user goes straight to another ficha.
TEST_F(FichasRuraisTest, ACellTypedAndLeftForAnotherFichaIsStored)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    // Nothing in there presses Tab or Enter after typing; the two amounts are stored by the
    // changes of ficha alone.
    DigitarSuinosEMarco();
    Reabrir();
    EXPECT_EQ(F().RecuperarRebanhoAR(Id(), false)->ObterPorCodigo(2)->GetEstoqueInicial(), 25);
    EXPECT_EQ(F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(3)->GetDespesaCusteioInvestimento(), 40);
}

// The declaration file of `cpf` with what the expression matches replaced, as another program or an
// earlier version may leave it; `vezes`: how many matches it must find.
void SubstituirNoDec(const QString& dados, const QString& cpf, const QString& expressao,
                     const QString& substituto, int vezes = 1)
{
    // The number stands in both the folder and the file name; one arg() call fills the two places.
    QFile arquivo(dados + QStringLiteral("/%1/DEC%1.xml").arg(cpf));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QString documento = QString::fromUtf8(arquivo.readAll());
    arquivo.close();
    const QRegularExpression achar(expressao);
    int encontrados = 0;
    // Counted before anything is changed, because the replacement itself does not tell how often
    // it matched.
    for (auto achados = achar.globalMatch(documento); achados.hasNext(); achados.next())
        ++encontrados;
    // Stops before the writing if the count is off, so an expression that no longer suits the file
    // fails here instead of leaving a test that checks nothing.
    ASSERT_EQ(encontrados, vezes) << expressao.toStdString();
    documento.replace(achar, substituto);
    // Opened a second time for writing and emptied, since the new text may be shorter and the old
    // end must not remain.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(documento.toUtf8());
}

// The same without what the expression matches.
void RetirarDoDec(const QString& dados, const QString& cpf, const QString& expressao, int vezes)
{
    SubstituirNoDec(dados, cpf, expressao, QString(), vezes);
}

// A file whose rural sections lack their herds and Brazil's months, or the rows typed into (as
// another program or an earlier version may leave it): a herd and a month typed into their grids are
// stored in the rows a new section holds, each in its place, and a new run reads them.
TEST_F(FichasRuraisTest, AHerdAndAMonthTypedOnAFileThatLackedThemAreStored)
{
    // Each case expects three matches: one in the herd of each group and one in Brazil's months.
    // The lists are matched with the shortest stretch, so the two herds count as two and what lies
    // between them is kept. The cases use different taxpayers, so neither finds the other's
    // declaration.
    const struct {
        const char* caso;
        QString cpf;
        QString retirar;
        int vezes;
    } casos[] = {
        {"the lists missing", CpfRurais, QStringLiteral("<RebanhosAR>.*?</RebanhosAR>|<RDsAR>.*?</RDsAR>"),
         3},
        {"the rows missing", QStringLiteral("52998224725"),
         QStringLiteral("<RebanhoAR [^>]*Codigo=\"2\"[^>]*/>|<RDAR Mes=\"3\"[^>]*/>"), 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        ASSERT_NE(ArmazenarNova(caso.cpf, true), nullptr);
        // The file is edited by the function handed to the restart, so the declaration opened next
        // is one without those rows.
        execucao->Reiniciar([&] {
            RetirarDoDec(pasta.path() + QStringLiteral("/Dados"), caso.cpf, caso.retirar, caso.vezes);
        });
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(caso.cpf));
        // An assertion failing inside the helper would return from the helper alone; this carries
        // the failure over to the test.
        ASSERT_NO_FATAL_FAILURE(DigitarSuinosEMarco());
        // Closed before the restart, so that what is read below comes from the file.
        janela->SetDeclaracao(nullptr);
        execucao->Reiniciar();

        const auto id = F().RecuperarIdDeclaracao(caso.cpf);
        ASSERT_NE(id, nullptr);
        const RebanhoAR* suinos = F().RecuperarRebanhoAR(*id, false)->ObterPorCodigo(2);
        ASSERT_NE(suinos, nullptr);
        // The typed amounts are the helper's: 25 for species 2 in Brazil and 40 for March's
        // expenses.
        EXPECT_EQ(suinos->GetEstoqueInicial(), 25);
        const ReceitaDespesaAR* marco = F().RecuperarReceitasDespesasAR(*id)->ObterPorMes(3);
        ASSERT_NE(marco, nullptr);
        EXPECT_EQ(marco->GetDespesaCusteioInvestimento(), 40);
        const auto especies = F().RecuperarRebanhoAR(*id, false);
        // The full set of species must be there, in the order of their codes. A row put back at
        // the end of the list would have the right amount but break this order.
        ASSERT_EQ(especies->Quantidade(), QuantidadeEspecies);
        for (int i = 0; i < especies->Quantidade(); ++i)
            EXPECT_EQ(especies->Obter(i)->GetCodigo(), i + 1);
        const auto doAno = F().RecuperarReceitasDespesasAR(*id);
        // The same for the twelve months: March has to be the third, even though its row was added
        // after the others.
        ASSERT_EQ(doAno->Quantidade(), 12);
        for (int i = 0; i < doAno->Quantidade(); ++i)
            EXPECT_EQ(doAno->Obter(i)->GetMes(), i + 1);
    }
}

TEST_F(FichasRuraisTest, TabOnTheLastHerdCellGoesToTheFirstAndArrowsStayInTheCell)
{
    Abrir(true);
    auto* ficha = Mostrar<TfmRebanhoAR>(RebBrasil);
    ASSERT_NE(ficha, nullptr);
    TGradeAR* grade = ficha->Grade();
    // Row 5 is the last species and column 6, the sales, the last column that takes a value.
    grade->IrPara(5, 6);
    Focar(grade->Editor());
    QTest::keyClick(grade->Editor(), Qt::Key_Tab);
    EXPECT_EQ(grade->currentRow(), 1);
    // The first value cell is in column 2, after the code and the species name.
    EXPECT_EQ(grade->currentColumn(), 2);
    // Unlike in the month grid, the sideways arrow does not change the column: it stays with the
    // text in the editor.
    QTest::keyClick(grade->Editor(), Qt::Key_Right);
    EXPECT_EQ(grade->currentColumn(), 2);
    // The vertical arrow does move, and from the first value cell it wraps to the last.
    QTest::keyClick(grade->Editor(), Qt::Key_Up);
    EXPECT_EQ(grade->currentRow(), 5);
    EXPECT_EQ(grade->currentColumn(), 6);
    // The species and final columns cannot be chosen.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualItemRect(grade->item(2, 7)).center());
    // The click on the computed final stock is ignored, so the current cell is still the one
    // reached before it.
    EXPECT_EQ(grade->currentColumn(), 6);

    // The item is the species code, 2, and the caption picks the column of the sales.
    janela->MostrarCampo(Id(),
                         Pendencia(true, 2, QStringLiteral("x"), QStringLiteral("Vendas no Ano"), RebBrasil));
    EXPECT_EQ(grade->currentRow(), 2);
    EXPECT_EQ(grade->currentColumn(), 6);
}

// ---------------------------------------------------------------------------------------------
// Both value grids

// Entering a value cell by a click, the current one or another, leaves its editor there with the
// focus and the whole amount selected: what is typed replaces it.
TEST_F(FichasRuraisTest, AClickedValueCellTakesTheTypedAmountWhole)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    struct Caso {
        QString ficha;
        std::pair<int, int> celulas[3]; // the current one at the load, another, where Enter went
        std::function<double(int linha, int coluna)> guardado;
    };
    // The third cell of each list is where Enter leads after the second: from 4,2 to 5,1 among the
    // months and from 2,3 to 2,4 in the herd. It is therefore clicked while already current, with
    // its editor open.
    const Caso casos[] = {
        {RDBrasil,
         {{1, 1}, {4, 2}, {5, 1}},
         [this](int mes, int coluna) {
             const ReceitaDespesaAR* registro = F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(mes);
             return coluna == 1 ? registro->GetReceitaBrutaMensal()
                                : registro->GetDespesaCusteioInvestimento();
         }},
        {RebBrasil,
         {{1, 2}, {2, 3}, {2, 4}},
         [this](int especie, int coluna) {
             const RebanhoAR* registro = F().RecuperarRebanhoAR(Id(), false)->ObterPorCodigo(especie);
             return coluna == 2   ? registro->GetEstoqueInicial()
                    : coluna == 3 ? registro->GetAquisicoes()
                                  : registro->GetNascidos();
         }},
    };
    for (const Caso& caso : casos) {
        janela->SelecionarFicha(caso.ficha);
        QApplication::processEvents();
        // The two fichas name their grids differently, so the name is chosen by the ficha of the
        // case.
        TGradeAR* grade = Campo<TGradeAR>(caso.ficha == RDBrasil ? "sgARRecDesp" : "sgARRebanho");
        ASSERT_NE(grade, nullptr);
        mensagens->Limpar();
        for (const auto& [linha, coluna] : caso.celulas) {
            SCOPED_TRACE(testing::Message()
                         << caso.ficha.toStdString() << ", célula " << linha << ", " << coluna);
            ClicarCelula(*grade, linha, coluna);
            EXPECT_EQ(grade->currentRow(), linha);
            EXPECT_EQ(grade->currentColumn(), coluna);
            // The focus must be on the cell editor, not on the table, for the keys sent next to
            // reach it.
            EXPECT_EQ(QApplication::focusWidget(), grade->Editor());
            DigitarNoFoco(QStringLiteral("1500,00"));
            TeclarNoFoco(Qt::Key_Return);
            // Had the click not selected the whole amount, the digits would have joined the old
            // text and the cell would show something else.
            EXPECT_EQ(grade->Texto(linha, coluna), QStringLiteral("1.500,00"));
            EXPECT_EQ(caso.guardado(linha, coluna), 1500.00);
        }
        // Checked after the three cells, so a message at any of them fails the case.
        EXPECT_TRUE(mensagens->Textos().isEmpty());
    }
}

// A comma that cannot go in, the cell holding one already, is refused aloud: the digits typed
// after it would otherwise make the amount a hundred times larger.
TEST_F(FichasRuraisTest, ASecondCommaIsRefusedAloud)
{
    Abrir(true, [&](IdDeclaracao& id) { ComReceitas(F(), id, 1, 0); });
    auto* ficha = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(ficha, nullptr);
    TGradeAR* grade = ficha->Grade();
    ClicarCelula(*grade, 2, 1);
    DigitarNoFoco(QStringLiteral("25,5"));
    mensagens->Limpar();
    // Puts the caret between the 2 and the 5, so that the refusal does not depend on the comma
    // coming at the end of the text.
    grade->Editor()->setCursorPosition(1);
    DigitarNoFoco(QStringLiteral(","));
    // The text is untouched: the comma went in neither at the caret nor in place of the other one.
    EXPECT_EQ(grade->Editor()->text(), QStringLiteral("25,5"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor Inválido!")});
}

// The calculator's display dropped on a value cell is checked as a typed amount: a negative
// value and a display showing an error are refused with their message; the cell, the computed
// column and the stored amount stay as they were.
TEST_F(FichasRuraisTest, ACalculatorValueThatIsNoAmountIsRefused)
{
    Abrir(true, [&](IdDeclaracao& id) {
        ComReceitas(F(), id, 1, 0);
        // Amounts other than zero, so that a refused value that clears the cell would be noticed.
        F().RecuperarReceitasDespesasAR(id)->ObterPorMes(4)->SetDespesaCusteioInvestimento(100);
        F().SalvarReceitasDespesasAR(id);
        F().RecuperarRebanhoAR(id, false)->ObterPorCodigo(1)->SetEstoqueInicial(10);
        F().SalvarRebanhoAR(id, false);
    });
    struct Visor {
        QString texto;
        QString mensagem;
    };
    // The minus may stand next to the digits or apart from them, before the padding; both are
    // negative. The displays with a word hold no amount at all and share one message.
    const Visor visores[] = {
        {QStringLiteral("   -1.234,56"), QStringLiteral("Valor negativo.")},
        {QStringLiteral("-        5,00"), QStringLiteral("Valor negativo.")},
        {QStringLiteral("    Overflow"), TransporteCalculadora::kVisorSemValor},
        {QStringLiteral("        Erro"), TransporteCalculadora::kVisorSemValor},
        {QStringLiteral("      Erro/0"), TransporteCalculadora::kVisorSemValor},
    };
    for (const Visor& visor : visores) {
        SCOPED_TRACE(visor.texto.toStdString());
        auto* meses = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
        ASSERT_NE(meses, nullptr);
        mensagens->Limpar();
        // Row 4 and column 2 are April's expenses, prepared above with 100.
        SoltarDaCalculadora(*meses->Grade(), 4, 2, visor.texto);
        EXPECT_EQ(mensagens->Textos(), QStringList{visor.mensagem});
        EXPECT_EQ(meses->Grade()->Texto(4, 2), QStringLiteral("100,00"));
        // January was given no expenses, so the total equals April's amount and would show any
        // change to it.
        EXPECT_EQ(meses->Grade()->Texto(TfmReceitasDespesasAR::LinhaTotal, 2), QStringLiteral("100,00"));

        auto* rebanho = Mostrar<TfmRebanhoAR>(RebBrasil);
        ASSERT_NE(rebanho, nullptr);
        mensagens->Limpar();
        // The same text goes to the other grid, since both have to apply the same check.
        SoltarDaCalculadora(*rebanho->Grade(), 1, 2, visor.texto);
        EXPECT_EQ(mensagens->Textos(), QStringList{visor.mensagem});
        EXPECT_EQ(rebanho->Grade()->Texto(1, 2), QStringLiteral("10,00"));
        EXPECT_EQ(rebanho->Grade()->Texto(1, TfmRebanhoAR::ColunaFinal), QStringLiteral("10,00"));
    }
    Mostrar<TfmResultadoAR>(ResBrasil);
    Reabrir();
    // Nothing refused in the five rounds may have reached storage either.
    EXPECT_EQ(F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(4)->GetDespesaCusteioInvestimento(), 100);
    EXPECT_EQ(F().RecuperarRebanhoAR(Id(), false)->ObterPorCodigo(1)->GetEstoqueInicial(), 10);
}

// A pasted text is checked as the calculator's value is: a negative amount, a text that is no
// amount (a point out of place included) and one the field cannot hold are
// refused with their message; the cell, the computed column and the stored amount stay as they
// were. A good amount, blanks and line end around it, lands whole.
TEST_F(FichasRuraisTest, APastedTextThatIsNoAmountIsRefused)
{
    Abrir(true, [&](IdDeclaracao& id) {
        ComReceitas(F(), id, 1, 0);
        // The same starting amounts as in the test of the calculator: 100 in April's expenses and
        // 10 cattle in stock.
        F().RecuperarReceitasDespesasAR(id)->ObterPorMes(4)->SetDespesaCusteioInvestimento(100);
        F().SalvarReceitasDespesasAR(id);
        F().RecuperarRebanhoAR(id, false)->ObterPorCodigo(1)->SetEstoqueInicial(10);
        F().SalvarRebanhoAR(id, false);
    });
    struct Colagem {
        QString texto;
        QString mensagem;
    };
    // Each text breaks one rule, and the message tells which: sign, form, number of decimals or
    // size. In "1.00,5" the point does not separate three digits. The twelve digits are too many
    // for both grids, as the months take eleven and the herd eight.
    const Colagem colagens[] = {
        {QStringLiteral("-5"), QStringLiteral("Valor negativo.")},
        {QStringLiteral("-1.234,56"), QStringLiteral("Valor negativo.")},
        {QStringLiteral("cinco"), QStringLiteral("Valor Inválido!")},
        {QStringLiteral("1.00,5"), QStringLiteral("Valor Inválido!")},
        {QStringLiteral("1,234"), QStringLiteral("Parte fracionária com mais de dois dígitos.")},
        {QStringLiteral("123456789012"), QStringLiteral("Valor informado excede o tamanho do campo.")},
    };
    for (const Colagem& colagem : colagens) {
        SCOPED_TRACE(colagem.texto.toStdString());
        auto* meses = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
        ASSERT_NE(meses, nullptr);
        ClicarCelula(*meses->Grade(), 4, 2);
        mensagens->Limpar();
        ColarNoFoco(colagem.texto);
        // Read before the Tab, so the message belongs to the paste itself and not to the leaving
        // of the cell.
        EXPECT_EQ(mensagens->Textos(), QStringList{colagem.mensagem});
        // Leaving the cell must then find the former amount still there to be stored.
        TeclarNoFoco(Qt::Key_Tab);
        EXPECT_EQ(meses->Grade()->Texto(4, 2), QStringLiteral("100,00"));
        EXPECT_EQ(meses->Grade()->Texto(TfmReceitasDespesasAR::LinhaTotal, 2), QStringLiteral("100,00"));

        auto* rebanho = Mostrar<TfmRebanhoAR>(RebBrasil);
        ASSERT_NE(rebanho, nullptr);
        ClicarCelula(*rebanho->Grade(), 1, 2);
        mensagens->Limpar();
        ColarNoFoco(colagem.texto);
        EXPECT_EQ(mensagens->Textos(), QStringList{colagem.mensagem});
        TeclarNoFoco(Qt::Key_Tab);
        EXPECT_EQ(rebanho->Grade()->Texto(1, 2), QStringLiteral("10,00"));
        EXPECT_EQ(rebanho->Grade()->Texto(1, TfmRebanhoAR::ColunaFinal), QStringLiteral("10,00"));
    }
    // Leaves the last grid and reads the declaration again, to see that the refusals left the
    // stored amounts alone.
    Mostrar<TfmResultadoAR>(ResBrasil);
    Reabrir();
    EXPECT_EQ(F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(4)->GetDespesaCusteioInvestimento(), 100);
    EXPECT_EQ(F().RecuperarRebanhoAR(Id(), false)->ObterPorCodigo(1)->GetEstoqueInicial(), 10);

    auto* meses = Mostrar<TfmReceitasDespesasAR>(RDBrasil);
    ASSERT_NE(meses, nullptr);
    ClicarCelula(*meses->Grade(), 4, 2);
    mensagens->Limpar();
    // Text copied from elsewhere often brings blanks and a line end; they are set aside and the
    // amount is read as 1234.56.
    ColarNoFoco(QStringLiteral(" 1.234,56\n"));
    TeclarNoFoco(Qt::Key_Tab);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(meses->Grade()->Texto(4, 2), QStringLiteral("1.234,56"));
    Mostrar<TfmResultadoAR>(ResBrasil);
    Reabrir();
    EXPECT_EQ(F().RecuperarReceitasDespesasAR(Id())->ObterPorMes(4)->GetDespesaCusteioInvestimento(),
              1234.56);
}

// ---------------------------------------------------------------------------------------------
// Assets and debts

TEST_F(FichasRuraisTest, RuralAssetsAbroadHaveACountryAndABadOneIsRefused)
{
    Abrir(true);
    auto* ficha = Mostrar<TfmBensAR>(BensExterior);
    ASSERT_NE(ficha, nullptr);
    auto* pais = Campo<TGridBox>("gbPaises");
    EXPECT_TRUE(pais->isVisible());
    EXPECT_TRUE(Campo<QLabel>("lPais")->isVisible());
    // Abroad the country is the first thing asked, so it is the control that gets the focus.
    EXPECT_EQ(ficha->GetControleFoco(), pais);
    EXPECT_EQ(ficha->property("helpContext").toInt(), 9506);
    Digitar(pais, QStringLiteral("999"));
    mensagens->Limpar();
    // The code is checked when the box is left, hence the change of focus after the messages are
    // cleared.
    Focar(Campo<TMemo>("meDiscriminacao"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Código inválido de país.")});
    // The label keeps saying that the code is wrong after the message is closed, and the record
    // stays without a country.
    EXPECT_EQ(TextoBevel(Campo<TBevelLabel>("bvPais")), QStringLiteral("Código inválido de país"));
    EXPECT_EQ(ficha->Atual()->GetPaisBem(), 0);
    // An empty box on a country 0 says nothing.
    pais->clear();
    Focar(pais);
    mensagens->Limpar();
    Focar(Campo<TMemo>("meDiscriminacao"));
    EXPECT_TRUE(mensagens->Textos().isEmpty());

    // The same ficha object now shows Brazil, so the pointer to the country box is still good and
    // the box must have been hidden.
    Mostrar<TfmBensAR>(BensBrasil);
    EXPECT_FALSE(pais->isVisible());
    EXPECT_EQ(ficha->GetTitulo(), BensBrasil);
    EXPECT_EQ(ficha->Atual()->GetPaisBem(), 0);
    EXPECT_EQ(ficha->Atual()->GetPais(), QStringLiteral("Brasil"));
}

TEST_F(FichasRuraisTest, EveryLoadOfTheAssetsDropsTheEmptyOnesAndWritesTheTypedOnes)
{
    Abrir(true, [&](IdDeclaracao& id) {
        // The filled asset stands between two blank ones, so the removal has to work on both sides
        // of it without losing it.
        for (const char* descricao : {"", "TRATOR", ""}) {
            auto bem = std::make_unique<BemAR>();
            bem->SetPais(QStringLiteral("Brasil"));
            bem->SetDiscriminacao(QString::fromLatin1(descricao));
            F().IncluirBemAR(id, std::move(bem), false);
        }
        F().SalvarBensAR(id, false);
    });
    auto* ficha = Mostrar<TfmBensAR>(BensBrasil);
    ASSERT_NE(ficha, nullptr);
    // The load alone removed the blank assets, before anything was typed.
    EXPECT_EQ(ficha->Quantidade(), 1);
    EXPECT_EQ(ficha->Atual()->GetDiscriminacao(), QStringLiteral("TRATOR"));
    // The minus is dropped, and the value is stored as 80000.
    Digitar(Campo<TEditValor>("ceValor"), QStringLiteral("-80000"));
    Focar(Campo<TMemo>("meDiscriminacao"));
    // The ficha is still being shown when the declaration is closed: closing it has to write the
    // new value too.
    Reabrir();
    const auto bens = F().RecuperarBensAR(Id(), false, OrdemInsercao);
    ASSERT_EQ(bens->Quantidade(), 1);
    EXPECT_EQ(bens->Obter(0)->GetValorAnoAtual(), 80000);
}

// Abroad, an asset of which only the country was given (typed into the ficha, or left so in the file
// by another program) is shown, kept when the ficha is left and read by a new run with its country.
// A new record never typed into goes. In Brazil, where no country is asked for, an asset holding
// nothing but a country is blank; one the file holds so (another program's) is still the file's:
// the Brazil ficha's load shows it and keeps it, as a look writes nothing.
TEST_F(FichasRuraisTest, AnAssetAbroadWithOnlyItsCountryIsKeptForTheNextRun)
{
    // The two cases reach the same state by different ways, an asset abroad with nothing but
    // country 105. The second one also puts such an asset in Brazil.
    const struct {
        const char* caso;
        QString cpf;
        bool doArquivo;
    } casos[] = {{"typed", CpfRurais, false},
                 {"from a file edited by hand", QStringLiteral("52998224725"), true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        ASSERT_NE(ArmazenarNova(caso.cpf, true), nullptr);
        if (caso.doArquivo) {
            execucao->Reiniciar([&] {
                // Two matches are required, one empty list for each group, so both groups get the
                // same asset.
                SubstituirNoDec(pasta.path() + QStringLiteral("/Dados"), caso.cpf,
                                QStringLiteral("<BensAR/>"),
                                QStringLiteral("<BensAR><BemAR PaisBem=\"105\"/></BensAR>"), 2);
            });
        }
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(caso.cpf));
        if (caso.doArquivo) {
            // Brazil is visited first, to see that loading it does not remove an asset that a
            // newly typed declaration could not keep.
            auto* brasil = Mostrar<TfmBensAR>(BensBrasil);
            ASSERT_NE(brasil, nullptr);
            ASSERT_EQ(brasil->Quantidade(), 1);
            EXPECT_EQ(brasil->Atual()->GetPaisBem(), 105) << "the record shown is the one the file holds";
        }
        auto* ficha = Mostrar<TfmBensAR>(BensExterior);
        ASSERT_NE(ficha, nullptr);
        auto* pais = Campo<TGridBox>("gbPaises");
        if (caso.doArquivo) {
            // The country from the file is already in the box; typing it again would hide a load
            // that lost it.
            EXPECT_EQ(pais->text(), QStringLiteral("105"));
        } else {
            Digitar(pais, QStringLiteral("105"));
        }
        auto* navegador = Campo<TVeskNavigator>("VESKNavigator1");
        // Adds a second asset with a description, and further down a third one that stays
        // untouched and has to go when the ficha is left.
        navegador->BtnClick(nbInsert);
        Digitar(Campo<TMemo>("meDiscriminacao"), QStringLiteral("GALPÃO"));
        Focar(Campo<TEditValor>("ceValor"));
        navegador->BtnClick(nbInsert);
        Mostrar<TfmDividasAR>(DivExterior);
        // Closing and starting again makes the checks below read what the file holds.
        janela->SetDeclaracao(nullptr);
        execucao->Reiniciar();

        const auto id = F().RecuperarIdDeclaracao(caso.cpf);
        ASSERT_NE(id, nullptr);
        const auto bens = F().RecuperarBensAR(*id, true, OrdemInsercao);
        // The asset with only a country comes first and the described one second; the untouched
        // third is gone.
        ASSERT_EQ(bens->Quantidade(), 2);
        EXPECT_EQ(bens->Obter(0)->GetPaisBem(), 105);
        EXPECT_EQ(bens->Obter(1)->GetDiscriminacao(), QStringLiteral("GALPÃO"));
        // Brazil has an asset only where the file brought one: the look at it neither removed it
        // nor added another.
        EXPECT_EQ(F().RecuperarBensAR(*id, false, OrdemInsercao)->Quantidade(), caso.doArquivo ? 1 : 0);
    }
}

TEST_F(FichasRuraisTest, DebtsCarryTheirCaptionsAndTabFromTheNavigatorStartsANewOne)
{
    Abrir(true);
    auto* ficha = Mostrar<TfmDividasAR>(DivExterior);
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->GetTitulo(), DivExterior);
    EXPECT_EQ(ficha->property("helpContext").toInt(), 63);
    EXPECT_EQ(Campo<QLabel>("lDividasPagas")->text(), QStringLiteral("Efetivamente Pagas em  2005 R$:"));
    EXPECT_EQ(Campo<QLabel>("lDividasAnoAnterior")->text(), QStringLiteral("Contraídas até 2004 R$:"));
    // The ficha opens ready for typing, with no insertion needed for the first debt.
    Digitar(Campo<TMemo>("meDiscriminacao"), QStringLiteral("BANCO X"));
    Digitar(Campo<TEditValor>("CEPagasAnoBase"), QStringLiteral("300"));
    auto* navegador = Campo<TVeskNavigator>("VESKNavigator1");
    // The Tab is handled according to where the focus is, so the navigator gets it first and then
    // the ficha's own handling is called.
    navegador->setFocus(Qt::TabFocusReason);
    ficha->TratarTab();
    EXPECT_EQ(ficha->Quantidade(), 2);
    // Positions count from 1, so the new debt is the second of two.
    EXPECT_EQ(ficha->Posicao(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Campo<TMemo>("meDiscriminacao"));
    // Leaving the blank debt removes it; the typed one is abroad only.
    Mostrar<TfmDividasAR>(DivBrasil);
    Reabrir();
    const auto exterior = F().RecuperarDividasAR(Id(), true);
    ASSERT_EQ(exterior->Quantidade(), 1);
    // One debt was stored, the typed one, with its amount and the country text of its group.
    EXPECT_EQ(exterior->Obter(0)->GetPagaAnoAtual(), 300);
    EXPECT_EQ(exterior->Obter(0)->GetPais(), QStringLiteral("Exterior"));
    EXPECT_EQ(F().RecuperarDividasAR(Id(), false)->Quantidade(), 0);
}

// Each rural pendency opens its ficha, on its group's node, at its field.
TEST_F(FichasRuraisTest, RuralPendenciesOpenTheirField)
{
    Abrir(true, [&](IdDeclaracao& id) {
        ComReceitas(F(), id, 1, 0);
        // Three properties, so that a pendency on item 3 has a record to go to and cannot be met
        // by the first.
        for (int i = 0; i < 3; ++i) {
            auto imovel = std::make_unique<IdentificacaoAR>();
            imovel->SetPais(QStringLiteral("Brasil"));
            imovel->SetNomeImovel(QStringLiteral("IMOVEL %1").arg(i + 1));
            F().IncluirIdentificacaoAR(id, std::move(imovel), false);
        }
        F().SalvarIdentificacaoAR(id, false);
    });
    struct Caso {
        QString ficha;
        int item;
        QString campo;
        const char* controle;
    };
    // Items count from 1, while the result, which has no list, uses 0. The assets, debts and
    // receipts abroad have nothing stored: their item 1 is the record the ficha shows on an empty
    // list. Captions are given exactly as shown, double spaces included.
    const Caso casos[] = {
        {IdBrasil, 3, QStringLiteral("Número do Imóvel na DTX"), "eNumeroDTX"},
        {ResExterior, 0, QStringLiteral("Prejuízo de exercício anterior"), "cePrejuizoExercicioAnterior"},
        {BensExterior, 1, QStringLiteral("Pais do Bem"), "gbPaises"},
        {DivBrasil, 1, QStringLiteral("Efetivamente Pagas em  2005 R$:"), "CEPagasAnoBase"},
        {RDExterior, 1, QStringLiteral("Resultado I - US$"), "eResultadoDolar"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ficha.toStdString());
        janela->MostrarCampo(Id(), Pendencia(true, caso.item, QStringLiteral("x"), caso.campo, caso.ficha));
        ASSERT_NE(janela->FichaAtual(), nullptr);
        EXPECT_EQ(janela->FichaAtual()->GetTitulo(), caso.ficha);
        // The control is found by name in the ficha itself and compared as an object, so a control
        // of the same name in another ficha would not pass.
        EXPECT_EQ(janela->FichaAtual()->GetControleFoco(),
                  janela->FichaAtual()->findChild<QWidget*>(QString::fromLatin1(caso.controle)));
    }
    // The property ficha was shown first and is no longer the current one, so it is reached
    // through its single instance to see which record it stopped at.
    auto* imoveis = dynamic_cast<TfmIdentificacaoAR*>(TFichaUnica<TfmIdentificacaoAR>::Instancia());
    ASSERT_NE(imoveis, nullptr);
    EXPECT_EQ(imoveis->Posicao(), 3);
    IdDeclaracao id = Id();
    // The record exists but the field is unknown, so the exception is due to the caption alone.
    EXPECT_THROW(imoveis->CarregarPendencia(
                     id, Pendencia(true, 1, QStringLiteral("x"), QStringLiteral("Outro"), IdBrasil)),
                 std::runtime_error);
}

} // namespace
