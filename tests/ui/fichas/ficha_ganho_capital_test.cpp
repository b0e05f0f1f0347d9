/*
 * Drives the three capital gains fichas (real estate, movable assets and shares) through their
 * widgets and checks what they display. Tests that need data build assets with Preencher and
 * Meses, hand them to the facade under the open declaration's id and then call Ativar, which fills
 * the list; Abrir then opens the detail of one row. Detail widgets are looked up by object name,
 * so those names are part of what is tested. The panel, the id and the lookup helpers are
 * inherited from the base fixture, and settings reached through TIni::Create() are shared with the
 * fichas.
 */
#include "ui/fichas/ficha_ganho_capital.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "model/ini.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/ui/apoio/ficha_importada_teste.h"
#include "ui/entrega/oferta_importacao.h"
#include "ui/widgets/grupo_opcoes.h"

namespace
{

const QString CpfGanhoCapital = QStringLiteral("11144477735");

// Works on any type with these setters, so one body serves real estate, movable assets and shares.
// The values carry the item number so that a displayed text can be traced to its asset: 2 gives
// BEM 2, COMPRADOR 2, a sale on 02/08/2005 and a sale value of 100002. The number is also a day of
// August, so it has to stay between 1 and 31 for the date to be valid.
template <class Bem> void Preencher(Bem& bem, int numero)
{
    bem.SetNumeroItem(numero);
    bem.SetCPFContribuinte(CpfGanhoCapital);
    bem.SetDescricaoBem(QStringLiteral("BEM %1").arg(numero));
    bem.SetNomeAdquirente(QStringLiteral("COMPRADOR %1").arg(numero));
    bem.SetCGCCPFAdquirente(QStringLiteral("52998224725"));
    bem.SetDataAlienacao(QDate(2005, 8, numero));
    bem.SetAlienacao(100000 + numero);
    bem.SetCusto(40000);
    // Keeps the result equal to the sale less the cost: for item 2, 100002 - 40000 = 60002.
    bem.SetResultado1(60000 + numero);
    // Reduction is not among the flags set here. A test that wants another set of open tabs
    // changes the flags after this call.
    bem.SetIndFichaIdentif(true);
    bem.SetIndFichaApuracao(true);
    bem.SetIndFichaCalculo(true);
}

// Twelve months of instalments: month m received 1000 * m.
std::unique_ptr<ColecaoCalculoPrazoGanhoCapital> Meses()
{
    // The months 1 to 12 add up to 78, so the year's sums are multiples of it: 78000 received,
    // 7800 of gain, 1170 of tax due and paid, 3900 applied and 78 withheld. Changing a factor here
    // means changing the asset totals and the expected texts in the tests too.
    auto meses = std::make_unique<ColecaoCalculoPrazoGanhoCapital>();
    for (int mes = 1; mes <= 12; ++mes) {
        // Months are asked for by number, from 1 and not from 0. The pointer is only borrowed; the
        // line belongs to the collection that is returned.
        CalculoPrazoGanhoCapital* linha = meses->Obter(mes);
        linha->SetRecebido(1000 * mes);
        linha->SetGanhoCapital(100 * mes);
        linha->SetImpostoDevido(15 * mes);
        linha->SetImpostoPago(15 * mes);
        linha->SetAplicado(50 * mes);
        linha->SetImpostoRendaFonte(mes);
    }
    return meses;
}

// Holds the fichas as members and gives the base pointers to them. Members are constructed after
// the base class, so Fichas() yields usable fichas only once the fixture is fully built, not from
// the base constructor.
class FichaGanhoCapitalTest : public FichaImportadaTest
{
  protected:
    std::vector<TFrameGenerico*> Fichas() override { return {&imoveis, &moveis, &participacoes}; }

    // Takes the reference before the move, because bem is empty afterwards. Tests go on setting
    // fields through it and expect the ficha to show them, which depends on the facade keeping
    // this very object; such changes belong before Ativar.
    BemImovelGanhoCapital& IncluirImovel(int numero)
    {
        auto bem = std::make_unique<BemImovelGanhoCapital>();
        Preencher(*bem, numero);
        BemImovelGanhoCapital& incluido = *bem;
        F().IncluirBemImovel(*id, std::move(bem));
        return incluido;
    }

    // A missing cell becomes an empty string, so the result has one entry per row and a gap shows
    // up as a mismatch instead of a null dereference.
    static QStringList Coluna(const QTableWidget& grade, int coluna)
    {
        QStringList textos;
        for (int linha = 0; linha < grade.rowCount(); ++linha)
            textos << (grade.item(linha, coluna) ? grade.item(linha, coluna)->text() : QString());
        return textos;
    }

    TfmBensImoveis imoveis;
    TfmBensMoveis moveis;
    TfmBensParticipacoes participacoes;
};

TEST_F(FichaGanhoCapitalTest, TheListNumbersItemsWithTwoDigits)
{
    // Eleven items cross the step from one digit to two: 1 to 9 need the leading zero, 10 and 11
    // do not.
    for (int numero = 1; numero <= 11; ++numero)
        IncluirImovel(numero);
    imoveis.Ativar(painel, *id);
    QTableWidget* lista = imoveis.Lista();
    EXPECT_EQ(lista->objectName(), QStringLiteral("sgRelBensImoveis"));
    EXPECT_EQ(lista->horizontalHeaderItem(1)->text(), QStringLiteral("Relação de bens imóveis alienados"));
    QStringList esperados;
    // The arguments are width 2, base 10 and a zero as filler: 1 gives 01, while 11 stays 11.
    for (int numero = 1; numero <= 11; ++numero)
        esperados << QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(Coluna(*lista, 0), esperados);
    // Rows count from 0, so row 10 holds the eleventh asset.
    EXPECT_EQ(lista->item(10, 1)->text(), QStringLiteral("BEM 11"));
    EXPECT_EQ(lista->item(0, 2)->text(), QStringLiteral("111.444.777-35"));
    EXPECT_TRUE(Filho<QPushButton>(imoveis, "btnAbrir")->isEnabled());

    // An empty list cannot open anything.
    moveis.Ativar(painel, *id);
    EXPECT_EQ(moveis.Lista()->rowCount(), 0);
    EXPECT_FALSE(Filho<QPushButton>(moveis, "btnAbrir")->isEnabled());
}

TEST_F(FichaGanhoCapitalTest, OpeningAnAssetShowsItsIdentificationAndGatedTabs)
{
    // This asset only takes up row 0. The one under test then sits in row 1, and opening the wrong
    // row would show BEM 1.
    IncluirImovel(1);
    BemImovelGanhoCapital& bem = IncluirImovel(2);
    bem.SetEnderecoLogradouro(QStringLiteral("RUA A"));
    bem.SetEnderecoUF(QStringLiteral("SP"));
    // A null date has to leave its field empty instead of showing some date.
    bem.SetDataAquisicao(DataNula);
    bem.SetIndAlienacaoPrazo(true);
    bem.SetIndReforma(QStringLiteral("S"));
    // Undoes the flag set by Preencher, which closes tab 1. The reduction flag was not set at all.
    bem.SetIndFichaApuracao(false);
    imoveis.Ativar(painel, *id);
    Abrir(imoveis, 1);
    ASSERT_TRUE(imoveis.MostrandoDetalhe());
    EXPECT_EQ(Filho<QLabel>(imoveis, "lNumItem")->text(), QStringLiteral("02"));
    EXPECT_EQ(Filho<QLabel>(imoveis, "lDescItem")->text(), QStringLiteral("BEM 2"));
    EXPECT_EQ(Valor(imoveis, "bvlIdNome"), QStringLiteral("COMPRADOR 2"));
    EXPECT_EQ(Valor(imoveis, "bvlIdCpfCnpj"), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(Valor(imoveis, "bvlIdRua"), QStringLiteral("RUA A"));
    EXPECT_EQ(Valor(imoveis, "bvlIdDtAlienacao"), QStringLiteral("02/08/2005"));
    EXPECT_EQ(Valor(imoveis, "bvlIdDtAquisicao"), QString());
    EXPECT_EQ(Valor(imoveis, "bvlIdVlAlienacao"), QStringLiteral("100.002,00"));
    // Index 0 is the button that stands for true in the first group and for "S" in the second.
    EXPECT_EQ(Filho<TGrupoOpcoes>(imoveis, "RadioGrPrazo")->ItemIndex(), 0);
    EXPECT_EQ(Filho<TGrupoOpcoes>(imoveis, "RadioGrReforma")->ItemIndex(), 0);

    TAbasFicha* abas = imoveis.Abas();
    ASSERT_EQ(abas->count(), 4);
    EXPECT_EQ(abas->tabText(3), QStringLiteral("Cálculo do Imposto"));
    EXPECT_EQ(abas->currentIndex(), 0);
    // Apuração and Redução are closed for this asset; the click changes nothing.
    EXPECT_FALSE(abas->isTabEnabled(1));
    // A real mouse click is sent because setCurrentIndex would not tell whether the user can reach
    // the tab.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    EXPECT_EQ(abas->currentIndex(), 0);
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(3).center());
    EXPECT_EQ(abas->currentIndex(), 3);

    // A click on a display radio button puts the asset's answer back.
    Filho<TGrupoOpcoes>(imoveis, "RadioGrPrazo")->Botao(1)->click();
    EXPECT_EQ(Filho<TGrupoOpcoes>(imoveis, "RadioGrPrazo")->ItemIndex(), 0);

    auto* sair = Filho<QPushButton>(imoveis, "btnSair");
    QTest::mouseClick(sair, Qt::LeftButton);
    EXPECT_FALSE(imoveis.MostrandoDetalhe());
}

TEST_F(FichaGanhoCapitalTest, AnExchangeInAnyCaseShowsItsCostLine)
{
    // The word is found at the start or the end of the description and in upper, lower or mixed
    // case. The last case lacks it and must keep the panel hidden.
    const std::pair<const char*, bool> casos[] = {{"VENDA COM PERMUTA", true},
                                                  {"troca por permuta", true},
                                                  {"Permuta parcial", true},
                                                  {"VENDA", false}};
    int numero = 0;
    for (const auto& [descricao, torna] : casos) {
        BemImovelGanhoCapital& bem = IncluirImovel(++numero);
        bem.SetDescricaoOperacao(QString::fromLatin1(descricao));
        // The plain sale gets this cost as well, so the panel's visibility is shown to follow the
        // description and not the amount.
        bem.SetCustoPermuta(2500);
    }
    imoveis.Ativar(painel, *id);
    for (int linha = 0; linha < numero; ++linha) {
        SCOPED_TRACE(casos[linha].first);
        Abrir(imoveis, linha);
        // isHidden looks at the widget's own state. isVisible would also be false while a parent,
        // such as a tab page that is not in front, is not shown.
        EXPECT_EQ(!Filho<QWidget>(imoveis, "pnApTorna")->isHidden(), casos[linha].second);
        EXPECT_EQ(Valor(imoveis, "bvlApCstTorna"), QStringLiteral("2.500,00"));
        imoveis.btnSairClick();
    }
}

TEST_F(FichaGanhoCapitalTest, RealEstateInInstalmentsShowsTheGridOfItsVariant)
{
    // Only "P" selects the MP252 grid; an empty value and "N" both lead to the ordinary one.
    for (const char* mp252 : {"P", "", "N"}) {
        SCOPED_TRACE(mp252);
        BemImovelGanhoCapital& bem = IncluirImovel(1);
        bem.SetIndFichaPrazo(true);
        bem.SetIndMP252(QString::fromLatin1(mp252));
        bem.SetColecaoCPGC(Meses());
        bem.SetTotalRecebidoPrazo(78000);
        // The two gains differ on purpose. Column 3 of the totals row shows 7800 in the MP252 grid
        // and 7700, the Resultado3, in the ordinary grid, so a mix-up of the two is noticed.
        bem.SetGanhoCapital(7800);
        bem.SetResultado3(7700);
        bem.SetValorGanhoAposValorAplicado(5000);
        bem.SetValorImpostoDevidoAposReAplicado(750);
        bem.SetImpostoDevido(1170);
        bem.SetImpostoPago(1170);
        bem.SetIsento(321);
        imoveis.Ativar(painel, *id);
        Abrir(imoveis, 0);
        const bool variante = QString::fromLatin1(mp252) == QStringLiteral("P");
        auto* grade = Filho<TGradeValores>(imoveis, variante ? "sgCalculoMP252" : "sgCalculo");
        ASSERT_NE(grade, nullptr);
        EXPECT_FALSE(Filho<QWidget>(imoveis, variante ? "pnPrazoMP252" : "pnPrazo")->isHidden());
        EXPECT_TRUE(Filho<QWidget>(imoveis, variante ? "pnPrazo" : "pnPrazoMP252")->isHidden());
        EXPECT_TRUE(Filho<QWidget>(imoveis, "pnAVista")->isHidden());
        EXPECT_EQ(grade->columnCount(), variante ? 9 : 6);
        // One heading row, twelve months and the totals make 14 rows; the month number is
        // therefore also its row, and the totals are in row 13.
        EXPECT_EQ(grade->rowCount(), 14);
        EXPECT_EQ(grade->Texto(1, 0), QStringLiteral("Jan"));
        EXPECT_EQ(grade->Texto(12, 0), QStringLiteral("Dez"));
        EXPECT_EQ(grade->Texto(12, 1), QStringLiteral("12.000,00"));
        EXPECT_EQ(grade->Texto(13, 0), QStringLiteral("Totais"));
        EXPECT_EQ(grade->Texto(13, 1), QStringLiteral("78.000,00"));
        EXPECT_EQ(grade->Texto(13, 2), QString());
        if (variante) {
            // March applied 50 * 3 = 150. The column gets no total, although its months add up to
            // 3900.
            EXPECT_EQ(grade->Texto(3, 4), QStringLiteral("150,00"));
            EXPECT_EQ(grade->Texto(13, 3), QStringLiteral("7.800,00"));
            EXPECT_EQ(grade->Texto(13, 4), QString());
            EXPECT_EQ(grade->Texto(13, 6), QStringLiteral("5.000,00"));
            EXPECT_EQ(grade->Texto(13, 7), QStringLiteral("750,00"));
            EXPECT_EQ(Valor(imoveis, "bvlIsentoMP252"), QStringLiteral("321,00"));
        } else {
            // The gain of the totals row is written too.
            EXPECT_EQ(grade->Texto(13, 3), QStringLiteral("7.700,00"));
            EXPECT_EQ(grade->Texto(13, 4), QStringLiteral("1.170,00"));
            EXPECT_EQ(Valor(imoveis, "bvlIsentoPrazo"), QStringLiteral("321,00"));
        }
        // The ficha is left before its asset is deleted, so it is not showing one that is gone.
        // The deletion makes the next round's asset row 0 again, and the cast relies on this
        // collection holding real estate only.
        imoveis.Desativar();
        F().ExcluirBemImovel(*id,
                             static_cast<BemImovelGanhoCapital*>(F().RecuperarBensImoveis(*id)->Obter(0)));
    }
}

TEST_F(FichaGanhoCapitalTest, MovableAssetsAndSharesShowTheirOwnGrids)
{
    auto movel = std::make_unique<BemMovelGanhoCapital>();
    Preencher(*movel, 1);
    movel->SetIndFichaPrazo(true);
    movel->SetColecaoCPGC(Meses());
    movel->SetGanhoCapital(7800);
    F().IncluirBemMovel(*id, std::move(movel));
    moveis.Ativar(painel, *id);
    Abrir(moveis, 0);
    auto* grade = Filho<TGradeValores>(moveis, "sgCalculo");
    EXPECT_EQ(grade->columnCount(), 6);
    // Under the heading Resultado 3 this ficha totals GanhoCapital, while the ordinary real estate
    // grid totals Resultado3 in the same column.
    EXPECT_EQ(grade->Texto(0, 3), QStringLiteral("Ganho de Capital Resultado 3"));
    EXPECT_EQ(grade->Texto(13, 3), QStringLiteral("7.800,00"));
    EXPECT_EQ(moveis.Abas()->count(), 3);

    auto acoes = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
    Preencher(*acoes, 4);
    acoes->SetNomeSociedade(QStringLiteral("EMPRESA SA"));
    acoes->SetCNPJSociedade(QStringLiteral("11222333000181"));
    acoes->SetIndFichaCusto(true);
    acoes->SetIndFichaPrazo(true);
    acoes->SetColecaoCPGC(Meses());
    // Matches the sum of the monthly withholdings, 1 + 2 + ... + 12 = 78.
    acoes->SetImpostoRendaFonte(78);
    auto custo = std::make_unique<CustoAquisicaoParticipacaoSocietaria>();
    custo->SetDescricaoEspecie(QStringLiteral("ORDINARIAS"));
    custo->SetQuantidadeAlienada(300);
    // Shown with four decimals and rounded: 1.23456 becomes 1,2346, where cutting it off would
    // give 1,2345. The cost below agrees with it, as 300 * 1.23456 = 370.368.
    custo->SetValorPonderado(1.23456L);
    custo->SetValorCusto(370.37);
    // The cost line has to go in before the asset is moved to the facade, as acoes is empty after
    // that.
    acoes->GetColecaoCAGC()->GetLista().push_back(std::move(custo));
    F().IncluirBemParticipacao(*id, std::move(acoes));
    participacoes.Ativar(painel, *id);
    EXPECT_EQ(participacoes.Lista()->item(0, 0)->text(), QStringLiteral("04"));
    EXPECT_EQ(participacoes.Lista()->item(0, 1)->text(), QStringLiteral("EMPRESA SA"));
    Abrir(participacoes, 0);
    EXPECT_EQ(Valor(participacoes, "bvlIdEspecificacao"), QStringLiteral("EMPRESA SA"));
    EXPECT_EQ(Valor(participacoes, "blvdCNPJSoc"), QStringLiteral("11.222.333/0001-81"));
    // No species recorded: neither answer is chosen.
    EXPECT_EQ(Filho<TGrupoOpcoes>(participacoes, "RadioGrEspecie")->ItemIndex(), -1);
    auto* custos = Filho<TGradeValores>(participacoes, "sgCustoAquisicao");
    EXPECT_EQ(custos->Texto(1, 0), QStringLiteral("ORDINARIAS"));
    EXPECT_EQ(custos->Texto(1, 1), QStringLiteral("300"));
    EXPECT_EQ(custos->Texto(1, 2), QStringLiteral("1,2346"));
    // This is the asset's own cost from Preencher, not the 370,37 of the single cost line, so the
    // field is not a sum over the grid.
    EXPECT_EQ(Valor(participacoes, "blvdVrCustoAquis"), QStringLiteral("40.000,00"));
    auto* mensal = Filho<TGradeValores>(participacoes, "sgCalculo");
    EXPECT_EQ(mensal->columnCount(), 8);
    EXPECT_EQ(mensal->LinhasCabecalho(), 3);
    EXPECT_EQ(mensal->Texto(5, 5), QStringLiteral("5,00"));
    EXPECT_EQ(mensal->Texto(13, 5), QStringLiteral("78,00"));
}

// Movable assets and shares build the same tax page; the shares' adds the withholding of Law
// 11.033 and the tax after compensation, in its lines and its monthly grid.
TEST_F(FichaGanhoCapitalTest, TheTaxPageOfMovableAssetsAndShares)
{
    // The test adds no asset and activates nothing itself, so the widgets have to exist before any
    // asset is opened.
    struct Caso {
        TFichaGanhoCapital* ficha;
        bool comFonte;
    };
    for (const Caso& caso : {Caso{&moveis, false}, Caso{&participacoes, true}}) {
        QWidget& ficha = *caso.ficha;
        SCOPED_TRACE(caso.comFonte ? "participacoes" : "moveis");
        for (const char* nome : {"bvlCaGanho", "bvlCaAliquota", "bvlCaImpDevido", "bvlCaImpPago", "bvlIsento",
                                 "bvlExclusivo", "bvlIsentoPrazo", "bvlExclusivoPrazo"})
            EXPECT_NE(ficha.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
        // findChild gives null for an absent name. Comparing its presence with comFonte checks
        // both that shares have these lines and that movable assets lack them.
        for (const char* nome : {"bvlCaImpAposComp", "bvlCaImpFonte"})
            EXPECT_EQ(ficha.findChild<QWidget*>(QString::fromLatin1(nome)) != nullptr, caso.comFonte) << nome;
        auto* grade = ficha.findChild<TGradeValores*>(QStringLiteral("sgCalculo"));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->columnCount(), caso.comFonte ? 8 : 6);
        EXPECT_EQ(grade->LinhasCabecalho(), caso.comFonte ? 3 : 2);
        // Being a child of the instalment panel, the grid is shown and hidden together with it.
        EXPECT_EQ(grade->parentWidget(), ficha.findChild<QWidget*>(QStringLiteral("pnPrazo")));
        EXPECT_EQ(grade->Texto(0, 4), caso.comFonte ? QStringLiteral("Imposto Devido (Res. 2 x 15% )")
                                                    : QStringLiteral("Imposto Devido (Res. 3 x 15% )"));
    }
}

TEST_F(FichaGanhoCapitalTest, ASaleAtOnceShowsTheTaxLinesOfItsFicha)
{
    // The instalment flag is not set, and that is what selects the panel for a sale at once.
    BemImovelGanhoCapital& bem = IncluirImovel(1);
    bem.SetValorResultadoAposReduc35(9000);
    // Agrees with the 15% rate shown on the page: 9000 * 0.15 = 1350.
    bem.SetValorImpostoDevidoAposReAplicado(1350);
    // Calls for the single reduction, so the panel of the deferred one must stay hidden.
    bem.SetIndReducaoUnica(true);
    bem.SetIndFichaReducao(true);
    auto reducao = std::make_unique<ReducaoImovelGanhoCapital>();
    reducao->SetPercentualReducao(35);
    // Agrees with the amount below: 35% of 9000 is 3150.
    reducao->SetReducao(3150);
    bem.GetColecaoReducao()->GetLista().push_back(std::move(reducao));
    imoveis.Ativar(painel, *id);
    Abrir(imoveis, 0);
    EXPECT_FALSE(Filho<QWidget>(imoveis, "pnAVista")->isHidden());
    EXPECT_TRUE(Filho<QWidget>(imoveis, "pnPrazo")->isHidden());
    EXPECT_EQ(Valor(imoveis, "bvlCaResultado4"), QStringLiteral("9.000,00"));
    EXPECT_EQ(Valor(imoveis, "bvlCaAliquota"), QStringLiteral("15%"));
    EXPECT_EQ(Valor(imoveis, "bvlCaImpDevido"), QStringLiteral("1.350,00"));
    EXPECT_EQ(Valor(imoveis, "bvlRePercentual"), QStringLiteral("35,00%"));
    EXPECT_EQ(Valor(imoveis, "bvlReVlReducao"), QStringLiteral("3.150,00"));
    EXPECT_TRUE(Filho<QWidget>(imoveis, "panRedDiferida")->isHidden());
}

TEST_F(FichaGanhoCapitalTest, TheRealEstateNoticeAndTheImportButton)
{
    // With notices switched on, movable assets still have to stay silent; only then does the
    // message that follows belong to real estate.
    TIni::Create()->SetMostraTelasMensagens(true);
    moveis.Ativar(painel, *id);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    imoveis.Ativar(painel, *id);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Importação do Demonstrativo de Ganhos de Capital"));
    EXPECT_TRUE(mensagens->Ultima().texto.startsWith(QStringLiteral(
        "O  Demonstrativo de Ganhos de Capital deve ser preenchido por meio do programa Ridizo vu "
        "Dovizov 2005 (PLUV2005)")));
    EXPECT_EQ(mensagens->Ultima().contextoAjuda, 84);

    TIni::Create()->SetMostraTelasMensagens(false);
    mensagens->Limpar();
    // Added after Ativar, so the list on screen was read while still empty. The row 07 expected at
    // the end can come only from a second reading.
    IncluirImovel(7);
    std::vector<TipoImportacao> ofertas;
    // Stands in for the import offer, recording the type asked for and answering that nothing was
    // imported; the list must be read again even so. The lambda holds ofertas by reference, so it
    // has to be uninstalled before this test ends.
    SubstituirOfertaImportacao([&](TipoImportacao tipo, const IdDeclaracao&, OpcoesImportacao) {
        ofertas.push_back(tipo);
        return ResultadoImportacao::Nenhuma;
    });
    QTest::mouseClick(Filho<QPushButton>(imoveis, "btnImportar"), Qt::LeftButton);
    SubstituirOfertaImportacao({});
    ASSERT_EQ(ofertas.size(), 1u);
    EXPECT_EQ(ofertas[0], TipoImportacao::GanhosCapital);
    // The list is read again afterwards.
    EXPECT_EQ(imoveis.Lista()->rowCount(), 1);
    EXPECT_EQ(imoveis.Lista()->item(0, 0)->text(), QStringLiteral("07"));
}

} // namespace
