/*
 * Checks the four fichas of imported exchange gains: assets sold in reais, in foreign currency, in
 * both, and foreign cash. A test builds model objects in memory, stores them through the facade
 * under the fixture's declaration, and only then activates a ficha, which fills its list from what
 * is stored. Opening a list row fills the detail, whose widgets are found by object name and
 * compared as formatted Brazilian text. The ficha objects belong to the fixture, so one test can
 * open several items in the same ficha and see whether anything of the previous one stays behind.
 */
#include "ui/fichas/ficha_variacao_cambial.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "model/ini.h"
#include "model/variacao_cambial.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/ui/apoio/ficha_importada_teste.h"
#include "ui/entrega/oferta_importacao.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/vesk_navigator.h"

namespace
{

const QString CpfVariacaoCambial = QStringLiteral("11144477735");

// The flag tells a sale received in instalments from one paid at once, which the reais ficha shows
// as option 0 or 1 of its term group. The buyer's number is stored as bare digits; the punctuation
// the tests expect is added on display.
std::unique_ptr<IdentificacaoVC> Identificacao(bool prestacao)
{
    auto identificacao = std::make_unique<IdentificacaoVC>();
    identificacao->SetDescricaoBem(QStringLiteral("APARTAMENTO EM LISBOA"));
    identificacao->SetNomeAdquirente(QStringLiteral("COMPRADOR"));
    identificacao->SetNumeroAdquirente(QStringLiteral("11222333000181"));
    identificacao->SetDataAlienacao(QDate(2005, 9, 1));
    identificacao->SetIndicadorPrestacao(prestacao);
    return identificacao;
}

// `quantidade` instalments, the n-th received 1000 * n on day n of October.
template <class Colecao, class Parcela> std::unique_ptr<Colecao> Parcelas(int quantidade)
{
    // A quantity of 0 gives an empty collection, not a null one. The day of the month is n itself,
    // so a quantity above 31 would yield invalid dates.
    auto parcelas = std::make_unique<Colecao>();
    for (int n = 1; n <= quantidade; ++n) {
        auto parcela = std::make_unique<Parcela>();
        parcela->SetDataRecebimentoParcela(QDate(2005, 10, n));
        parcela->SetRecebidoParcela(1000 * n);
        parcela->SetCustoParcela(400 * n);
        parcela->SetGanhoCapital1Parcela(600 * n);
        parcela->SetImpostoDevidoParcela(90 * n);
        parcelas->GetLista().push_back(std::move(parcela));
    }
    return parcelas;
}

// The base gets pointers to the four members below, so the fichas stay owned by this fixture and
// must not be deleted through that list.
class FichaVariacaoCambialTest : public FichaImportadaTest
{
  protected:
    std::vector<TFrameGenerico*> Fichas() override { return {&reais, &estrangeira, &mista, &especie}; }

    // Stores one reais item whose amounts are the same whatever the arguments. The received total
    // of 6000 fits three instalments (1000 + 2000 + 3000) and does not follow `parcelas`, so a
    // test that reads the total row should ask for three.
    void IncluirReais(int numero, bool prestacao, int parcelas, bool ajuste)
    {
        VariacaoCambialReais item;
        item.SetNumeroItem(numero);
        item.SetCPFContribuinte(CpfVariacaoCambial);
        item.SetIdentificacaoVC(Identificacao(prestacao));
        item.SetAlienacao(50000);
        item.SetAquisicao(30000);
        item.SetGanhoCapital1(20000);
        item.SetTotalRecebidoParcelas(6000);
        item.SetIndFichaAjuste(ajuste);
        // Stored even when `ajuste` is false, so a blank field on the adjustment sheet proves that
        // the flag withholds the value, not that there was none.
        item.SetGanhoCapital4(1234.5);
        item.SetColecaoPrazoVCReal(Parcelas<ColecaoPrazoVCReal, PrazoVC>(parcelas));
        F().IncluirVariacaoCambialReais(*id, item);
    }

    // Row 0 is the heading, so the n-th instalment is at `linha` n.
    static QStringList Linha(const TGradeValores& grade, int linha)
    {
        QStringList textos;
        for (int coluna = 0; coluna < grade.columnCount(); ++coluna)
            textos << grade.Texto(linha, coluna);
        return textos;
    }

    TfmVarCambialAlienacaoReais reais;
    TfmVarCambialAlienacaoMoedaEstrangeira estrangeira;
    TfmVarCambialAmbasMoedas mista;
    TfmVarCambialAlienacaoEspecie especie;
};

TEST_F(FichaVariacaoCambialTest, AReaisItemWithTheAdjustmentSheetSettlesItsLastInstalmentThere)
{
    // The two items differ in the flag and in the number of instalments: the first has its last
    // instalment in grid row 3, the second in row 2.
    IncluirReais(1, true, 3, true);
    IncluirReais(2, true, 2, false);
    reais.Ativar(painel, *id);
    EXPECT_EQ(reais.GetTitulo(),
              QStringLiteral("Moeda Estrangeira - Bens, Direitos e Aplicações Financeiras"));
    EXPECT_EQ(reais.Lista()->item(0, 1)->text(), QStringLiteral("APARTAMENTO EM LISBOA"));
    Abrir(reais, 0);
    ASSERT_TRUE(reais.MostrandoDetalhe());
    EXPECT_EQ(Valor(reais, "bvlIdCpfCnpj"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(Filho<TGrupoOpcoes>(reais, "RadioGrPrazo")->ItemIndex(), 0);
    auto* grade = Filho<TGradeValores>(reais, "sgApPrazo");
    ASSERT_NE(grade, nullptr);
    // isHidden asks for the panel's own state; isVisible would also be false whenever a parent is
    // not on screen.
    EXPECT_TRUE(Filho<QWidget>(reais, "pnAVistaReais")->isHidden());
    EXPECT_EQ(grade->columnCount(), 11);
    // Heading, three instalments and the total: 1 + 3 + 1.
    EXPECT_EQ(grade->rowCount(), 5);
    EXPECT_EQ(grade->Texto(0, 3), QStringLiteral("\nGanho de capital 1"));
    // Second instalment: 1000 * 2 received, 400 * 2 of cost, 600 * 2 of gain.
    EXPECT_EQ(Linha(*grade, 2).mid(0, 4),
              (QStringList{QStringLiteral("02/10/2005"), QStringLiteral("2.000,00"), QStringLiteral("800,00"),
                           QStringLiteral("1.200,00")}));
    // The third, settled on the adjustment sheet: date, amount and cost only.
    EXPECT_EQ(Linha(*grade, 3), (QStringList{QStringLiteral("03/10/2005"), QStringLiteral("3.000,00"),
                                             QStringLiteral("1.200,00"), "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(grade->Texto(4, 0), QStringLiteral("TOTAL"));
    EXPECT_EQ(grade->Texto(4, 1), QStringLiteral("6.000,00"));
    EXPECT_TRUE(reais.Abas()->isTabEnabled(2));
    EXPECT_EQ(Valor(reais, "bvlAjGanho4"), QStringLiteral("1.234,50"));

    // Back to the list, then the second item in the same ficha: the tab state and the fields left
    // by the first must be replaced.
    reais.btnSairClick();
    Abrir(reais, 1);
    EXPECT_FALSE(reais.Abas()->isTabEnabled(2));
    // A click on the disabled tab must leave the identification tab current.
    QTest::mouseClick(reais.Abas(), Qt::LeftButton, {}, reais.Abas()->tabRect(2).center());
    EXPECT_EQ(reais.Abas()->currentIndex(), 0);
    // The grid is the same widget, now refilled. Row 2 is again a last instalment, but without the
    // adjustment sheet it keeps its gain, 600 * 2.
    EXPECT_EQ(Linha(*grade, 2).at(3), QStringLiteral("1.200,00"));
    EXPECT_EQ(Valor(reais, "bvlAjGanho4"), QString());
}

TEST_F(FichaVariacaoCambialTest, AReaisItemPaidAtOnceShowsItsLines)
{
    // Paid at once, with an empty collection of instalments: the amounts come from the item
    // itself, and the panel of lines takes the place of the instalment grid.
    IncluirReais(1, false, 0, false);
    reais.Ativar(painel, *id);
    Abrir(reais, 0);
    EXPECT_FALSE(Filho<QWidget>(reais, "pnAVistaReais")->isHidden());
    EXPECT_TRUE(Filho<QWidget>(reais, "pnPrazoReais")->isHidden());
    EXPECT_EQ(Valor(reais, "bvlApRVlAlienacao"), QStringLiteral("50.000,00"));
    EXPECT_EQ(Valor(reais, "bvlApRGanho1"), QStringLiteral("20.000,00"));
    EXPECT_EQ(Filho<TGrupoOpcoes>(reais, "RadioGrPrazo")->ItemIndex(), 1);
}

TEST_F(FichaVariacaoCambialTest, ForeignCurrencyTotalsLeaveTheRateBlank)
{
    VariacaoCambialMEstrangeira item;
    item.SetNumeroItem(1);
    item.SetCPFContribuinte(CpfVariacaoCambial);
    item.SetIdentificacaoVC(Identificacao(true));
    // Chosen to tell a stored total from a calculated one: the only instalment has a gain of 600,
    // and 1000 at the rate 2.33991 would give 2.339,91, while the total row must show 2.339,90.
    item.SetGanhoCapital1Reais(2339.9);
    auto parcelas = Parcelas<ColecaoPrazoVCEstrangeira, PrazoVCEstrangeira>(1);
    parcelas->Primeiro()->SetCotacaoDolar(2.33991);
    item.SetColecaoPrazoVCE(std::move(parcelas));
    F().IncluirVariacaoCambialMEstrangeira(*id, item);
    estrangeira.Ativar(painel, *id);
    Abrir(estrangeira, 0);
    EXPECT_EQ(estrangeira.Abas()->count(), 2);
    auto* grade = Filho<TGradeValores>(estrangeira, "sgApPrazo");
    EXPECT_EQ(grade->columnCount(), 13);
    // Rates show four decimals, amounts two.
    EXPECT_EQ(grade->Texto(1, 4), QStringLiteral("2,3399"));
    EXPECT_EQ(grade->Texto(2, 0), QStringLiteral("TOTAL"));
    // The blank is a single space, not an empty string; the comparison is exact.
    EXPECT_EQ(grade->Texto(2, 4), QStringLiteral(" "));
    EXPECT_EQ(grade->Texto(2, 5), QStringLiteral("2.339,90"));
    EXPECT_EQ(grade->Texto(0, 1), QStringLiteral("\nValor da parcela recebida US$"));
}

TEST_F(FichaVariacaoCambialTest, TheMixedItemShowsBothSheetsAndTheConsolidatedTax)
{
    VariacaoCambialMista item;
    item.SetNumeroItem(3);
    item.SetCPFContribuinte(CpfVariacaoCambial);
    item.SetIdentificacaoVC(Identificacao(true));
    auto reaisApuracao = std::make_unique<ApuracaoVCReal>();
    reaisApuracao->SetAquisicao(1000);
    // Empty on purpose, while the foreign side gets two instalments: the same ficha then shows a
    // grid with its heading alone and one of four rows (heading, two instalments, total).
    reaisApuracao->SetColecaoPrazoVCReal(std::make_unique<ColecaoPrazoVCReal>());
    item.SetApuracaoReal(std::move(reaisApuracao));
    auto estrangeiraApuracao = std::make_unique<ApuracaoVCEstrangeira>();
    estrangeiraApuracao->SetAquisicao(500);
    estrangeiraApuracao->SetColecaoPrazoVCE(Parcelas<ColecaoPrazoVCEstrangeira, PrazoVCEstrangeira>(2));
    item.SetApuracaoEstrangeira(std::move(estrangeiraApuracao));
    auto consolidados = std::make_unique<ColecaoImpostoConsolidadoMistoVC>();
    auto linha = std::make_unique<ImpostoConsolidadoMistoVC>();
    linha->SetData(QDate(2005, 11, 30));
    linha->SetImposto1(10);
    linha->SetImposto2(20);
    linha->SetImpostoConsolidado(30);
    consolidados->GetLista().push_back(std::move(linha));
    item.SetColecaoICM(std::move(consolidados));
    F().IncluirVariacaoCambialMista(*id, item);

    mista.Ativar(painel, *id);
    EXPECT_EQ(mista.Lista()->item(0, 0)->text(), QStringLiteral("03"));
    Abrir(mista, 0);
    const QStringList abas = {QStringLiteral("Identificação"), QStringLiteral("Apuração-Reais"),
                              QStringLiteral("Ajuste-Reais"), QStringLiteral("Apuração-M. estrang."),
                              QStringLiteral("Imp. consolidado")};
    for (int aba = 0; aba < abas.size(); ++aba)
        EXPECT_EQ(mista.Abas()->tabText(aba), abas.at(aba));
    // This item sets nothing for the adjustment in reais, so that tab is off, while the one
    // consolidated line below keeps the last tab on.
    EXPECT_FALSE(mista.Abas()->isTabEnabled(2));
    EXPECT_TRUE(mista.Abas()->isTabEnabled(4));
    EXPECT_EQ(Valor(mista, "bvlIdVlAquisicaoReais"), QStringLiteral("1.000,00"));
    EXPECT_EQ(Valor(mista, "bvlIdVlAquisicaoUS"), QStringLiteral("500,00"));
    // No instalment in reais: the heading row alone, with its captions.
    auto* gradeReais = Filho<TGradeValores>(mista, "sgApPrzReais");
    EXPECT_EQ(gradeReais->rowCount(), 1);
    EXPECT_EQ(gradeReais->Texto(0, 0), QStringLiteral("Data do recebimento, liquid. ou resgate"));
    EXPECT_EQ(Filho<TGradeValores>(mista, "sgApPrazo_US")->rowCount(), 4);
    auto* consolidado = Filho<TGradeValores>(mista, "sgImpConsolidado");
    EXPECT_EQ(Linha(*consolidado, 1), (QStringList{QStringLiteral("30/11/2005"), QStringLiteral("10,00"),
                                                   QStringLiteral("20,00"), QStringLiteral("30,00")}));
}

// Eleven items cross from one digit to two: the zero is put before the number, not used to pad it
// to a width, so 9 gives 09 but 10 gives 010.
TEST_F(FichaVariacaoCambialTest, ForeignCashIsNumberedWithALeadingZeroAndWalkedByTheNavigator)
{
    for (int numero = 1; numero <= 11; ++numero) {
        Especie moeda;
        moeda.SetNumeroItem(numero);
        moeda.SetCPFContribuinte(CpfVariacaoCambial);
        moeda.SetNomeMoeda(QStringLiteral("MOEDA %1").arg(numero));
        moeda.SetGanhoCapital(numero);
        auto linhas = std::make_unique<ColecaoCustoAlienacaoEspecie>();
        // The condition on `numero` lets only item 10 have sale lines; the others are stored with
        // an empty collection.
        for (int venda = 1; numero == 10 && venda <= 3; ++venda) {
            auto linha = std::make_unique<CustoAlienacaoEspecie>();
            linha->SetNomeAdquirente(QStringLiteral("CASA DE CAMBIO %1").arg(venda));
            linha->SetQuantidadeAlienada(100.5 * venda);
            linhas->GetLista().push_back(std::move(linha));
        }
        moeda.SetColecaoCAE(std::move(linhas));
        F().IncluirVariacaoCambialEspecie(*id, moeda);
    }
    especie.Ativar(painel, *id);
    EXPECT_EQ(especie.GetTitulo(), QStringLiteral("Moeda Estrangeira - Espécie"));
    EXPECT_EQ(especie.Lista()->horizontalHeaderItem(1)->text(),
              QStringLiteral("Relação de moedas alienadas"));
    EXPECT_EQ(especie.Lista()->item(0, 0)->text(), QStringLiteral("01"));
    EXPECT_EQ(especie.Lista()->item(8, 0)->text(), QStringLiteral("09"));
    EXPECT_EQ(especie.Lista()->item(9, 0)->text(), QStringLiteral("010"));
    EXPECT_EQ(especie.Lista()->item(10, 0)->text(), QStringLiteral("011"));

    // List rows count from 0, so row 9 is item 10, whose gain was set equal to its number.
    Abrir(especie, 9);
    ASSERT_TRUE(especie.MostrandoDetalhe());
    EXPECT_EQ(Filho<QLabel>(especie, "lNumItem")->text(), QStringLiteral("010"));
    EXPECT_EQ(Valor(especie, "bvlCoGanho"), QStringLiteral("10,00"));
    EXPECT_EQ(especie.Abas()->tabText(0), QStringLiteral("Custo/Alienação"));
    TVeskNavigator* navegador = especie.Navegador();
    EXPECT_EQ(navegador->Hints(), (QStringList{QStringLiteral("primeiro"), QStringLiteral("anterior"),
                                               QStringLiteral("posterior"), QStringLiteral("último")}));
    EXPECT_EQ(Valor(especie, "bvlEsNome"), QStringLiteral("CASA DE CAMBIO 1"));
    // On the first line the prior button keeps it.
    QTest::mouseClick(navegador->Botao(nbPrior), Qt::LeftButton);
    EXPECT_EQ(Valor(especie, "bvlEsNome"), QStringLiteral("CASA DE CAMBIO 1"));
    QTest::mouseClick(navegador->Botao(nbNext), Qt::LeftButton);
    // Second sale line: 100.5 * 2.
    EXPECT_EQ(Valor(especie, "bvlEsQuantidade"), QStringLiteral("201,00"));
    QTest::mouseClick(navegador->Botao(nbLast), Qt::LeftButton);
    EXPECT_EQ(Valor(especie, "bvlEsNome"), QStringLiteral("CASA DE CAMBIO 3"));
    // On the last line the next button keeps it.
    QTest::mouseClick(navegador->Botao(nbNext), Qt::LeftButton);
    EXPECT_EQ(Valor(especie, "bvlEsNome"), QStringLiteral("CASA DE CAMBIO 3"));
    QTest::mouseClick(navegador->Botao(nbFirst), Qt::LeftButton);
    EXPECT_EQ(Valor(especie, "bvlEsNome"), QStringLiteral("CASA DE CAMBIO 1"));

    // An item without sale lines shows none.
    especie.btnSairClick();
    // The ficha still held a line of item 10; opening item 1 must drop it and clear its fields,
    // and the navigator must then find nothing to move to.
    Abrir(especie, 0);
    EXPECT_EQ(especie.LinhaAtual(), nullptr);
    EXPECT_EQ(Valor(especie, "bvlEsNome"), QString());
    QTest::mouseClick(navegador->Botao(nbNext), Qt::LeftButton);
    EXPECT_EQ(especie.LinhaAtual(), nullptr);
}

TEST_F(FichaVariacaoCambialTest, OnlyTheReaisFichaShowsTheNotice)
{
    TIni::Create()->SetMostraTelasMensagens(true);
    // The list type is spelled out because the three pointers have different types and a bare
    // braced list could not be deduced. The reais ficha is activated last, so the single message
    // counted afterwards can only be its own.
    for (TFrameGenerico* ficha : std::initializer_list<TFrameGenerico*>{&estrangeira, &mista, &especie})
        ficha->Ativar(painel, *id);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    reais.Ativar(painel, *id);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Importação do Demonstrativo de Moeda Estrangeira"));
    EXPECT_EQ(mensagens->Ultima().contextoAjuda, 85);
    // The two spaces before "ocorreu" belong to the expected text; closing them up would make the
    // match fail.
    EXPECT_TRUE(mensagens->Ultima().texto.contains(
        QStringLiteral("Atenção: Se a alienação do bem ou direito  ocorreu a partir de 16/06/2005")));
    TIni::Create()->SetMostraTelasMensagens(false);
    mensagens->Limpar();
    std::vector<TipoImportacao> ofertas;
    // The substitute records the kind asked for and answers that nothing was imported. It holds
    // `ofertas` by reference, so it must be taken out before this test returns.
    SubstituirOfertaImportacao([&](TipoImportacao tipo, const IdDeclaracao&, OpcoesImportacao) {
        ofertas.push_back(tipo);
        return ResultadoImportacao::Nenhuma;
    });
    QTest::mouseClick(Filho<QPushButton>(especie, "btnImportar"), Qt::LeftButton);
    // Done before the ASSERT below, which returns from the test when it fails and would otherwise
    // leave the substitute in place with a dangling reference.
    SubstituirOfertaImportacao({});
    ASSERT_EQ(ofertas.size(), 1u);
    EXPECT_EQ(ofertas[0], TipoImportacao::MoedaEstrangeira);
}

} // namespace
