/*
 * Stores declarations in a temporary data folder, shows them in the list widget and checks rows,
 * icons, column widths, sorting, selection and messages. The usual order is to store the
 * declarations, save the sort preference and then show the list; declarations stored later are
 * brought in by a reload. Clicks on the column titles go the other way: they sort the rows again
 * and write the choice to the settings file, which the next list created reads. The receipt's
 * format is checked by itself, without a window.
 */
#include "ui/widgets/lista_declaracoes.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include "model/id_declaracao.h"
#include "model/ini.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/sincronizacao_falha.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"

namespace
{

// What a test states about one declaration. completa set to false means the simplified form, and
// an empty recibo means it has no receipt.
struct Armazenada {
    const char* cpf;
    const char* nome;
    bool completa;
    bool gerada;
    const char* recibo;
};

// A data folder of its own, reached through the program's real facade.
class ListaDeclaracoesTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        janela.resize(700, 400);
        Ativar(janela);
    }
    // The list is destroyed before the execution that provides its facade, so it never outlives
    // what it was filled from. It also goes before the window, whose panel would delete it first
    // if it had become its child.
    void TearDown() override
    {
        lista.reset();
        execucao.reset();
    }

    // Opens the declaration, saves its identity and clears the facade's cache, so that the next
    // listing does not rest on what this call left in memory. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void Armazenar(const Armazenada& dados)
    {
        auto id = std::make_shared<IdDeclaracao>(QString::fromLatin1(dados.cpf));
        id->SetCPF(QString::fromLatin1(dados.cpf));
        id->SetNome(QString::fromUtf8(dados.nome));
        id->SetCompleta(dados.completa);
        id->SetGerada(dados.gerada);
        id->SetRecibo(QString::fromLatin1(dados.recibo));
        const auto& fachada = execucao->Fachada();
        ASSERT_NE(fachada->RecuperarDeclaracao(id), nullptr);
        fachada->SalvarDeclaracao(*id);
        fachada->LimparCache();
    }

    // Saves the sort preference. It has to run before Mostrar, because a list already on show
    // keeps the order it was opened with.
    void Preferencias(bool porCPF, bool descendente)
    {
        auto ini = TIni::Create();
        ini->SetOrdPorCPF(porCPF);
        ini->SetOrdDescendente(descendente);
    }

    // The list as the dialogs show it: created, then shown in their panel.
    TfrListaIdDeclaracoes& Mostrar()
    {
        // A second call replaces the list, and the new one is built before the old one is
        // destroyed. A reference returned earlier, or an item taken from the old list, is no
        // longer valid after that.
        lista = std::make_unique<TfrListaIdDeclaracoes>();
        lista->Ativar(painel);
        QApplication::processEvents();
        return *lista;
    }

    // Reads one column from top to bottom, so a single comparison checks the rows, their number
    // and their order.
    QStringList Coluna(int coluna) const
    {
        QStringList textos;
        for (int i = 0; i < lista->ListView()->topLevelItemCount(); ++i)
            textos << lista->ListView()->topLevelItem(i)->text(coluna);
        return textos;
    }

    void ClicarCabecalho(int coluna)
    {
        QHeaderView* cabecalho = lista->ListView()->header();
        // Aims 20 pixels to the right of the column's left edge, at half height: a press right on
        // the border between two titles would start resizing the column instead of sorting.
        const QPoint ponto(cabecalho->sectionViewportPosition(coluna) + 20, cabecalho->height() / 2);
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, ponto);
    }

    // Icons cannot be compared directly, so both are drawn at the same size and compared as
    // images, pixel by pixel.
    static QImage Imagem(const QIcon& icone) { return icone.pixmap(16, 16).toImage(); }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    QWidget janela;
    QWidget* painel = new QWidget(&janela);
    std::unique_ptr<TfrListaIdDeclaracoes> lista;
};

TEST_F(ListaDeclaracoesTest, RowsShowReceiptCpfNameAndTheIconOfTheirState)
{
    struct Caso {
        Armazenada dados;
        int icone;
    };
    // The names are in alphabetical order, so a list sorted by name puts casos[i] in row i. The
    // icon goes up by one when the declaration is recorded (2 to 3, 4 to 5), and a receipt takes
    // precedence over that, giving 7 or 8.
    const Caso casos[] = {
        {{"11144477735", "ANA COMPLETA", true, false, ""}, 2},
        {{"12345678909", "BIA COMPLETA GRAVADA", true, true, ""}, 3},
        {{"52998224725", "CAIO SIMPLIFICADA", false, false, ""}, 4},
        {{"93541134780", "DORA SIMPLIFICADA GRAVADA", false, true, ""}, 5},
        {{"20030040094", "EDU COMPLETA TRANSMITIDA", true, true, "1234567890"}, 7},
        {{"98765432100", "FABIO SIMPLIFICADA TRANSMITIDA", false, true, "0987654321"}, 8},
    };
    for (const Caso& caso : casos)
        Armazenar(caso.dados);
    Preferencias(false, false);
    QTreeWidget* listView = Mostrar().ListView();
    ASSERT_EQ(listView->topLevelItemCount(), 6);
    const QRegularExpression reciboMostrado(QStringLiteral("^\\d{10}-\\d{2}$"));
    for (int i = 0; i < 6; ++i) {
        const Caso& caso = casos[i];
        SCOPED_TRACE(caso.dados.nome);
        const QTreeWidgetItem* item = listView->topLevelItem(i); // sorted by name: stored order
        EXPECT_EQ(item->text(2), QString::fromUtf8(caso.dados.nome));
        const QString cpf = QString::fromLatin1(caso.dados.cpf);
        // Builds the punctuated form from the eleven stored digits: 11144477735 becomes
        // 111.444.777-35.
        EXPECT_EQ(item->text(1), cpf.left(3) + "." + cpf.mid(3, 3) + "." + cpf.mid(6, 3) + "-" + cpf.mid(9));
        const QString recibo = QString::fromLatin1(caso.dados.recibo);
        if (recibo.isEmpty()) {
            EXPECT_EQ(item->text(0), QString());
        } else {
            EXPECT_TRUE(reciboMostrado.match(item->text(0)).hasMatch()) << item->text(0).toStdString();
            // The ten stored digits must come first and unchanged; the two after the hyphen are
            // added for display.
            EXPECT_TRUE(item->text(0).startsWith(recibo + "-"));
        }
        EXPECT_EQ(TfrListaIdDeclaracoes::IndiceIcone(*lista->DeclaracaoDoItem(item)), caso.icone);
        EXPECT_EQ(Imagem(item->icon(0)), Imagem(TfrListaIdDeclaracoes::Icone(caso.icone)));
        // The way back from a row to its declaration must give the identity that was stored, not
        // just one with the same text.
        EXPECT_EQ(lista->DeclaracaoDoItem(item)->GetIDDeclaracao(), cpf);
    }
}

// The form's widths (150, 100, 350) are kept as the least; a column this platform's font needs
// wider for a whole CPF, name or caption is widened to it.
TEST_F(ListaDeclaracoesTest, ColumnsShowWholeCpfsNamesAndCaptions)
{
    Armazenar({"11144477735", "MARIA DAS GRACAS DE ALBUQUERQUE CAVALCANTI WANDERLEY FILHA", true, false, ""});
    Armazenar({"20030040094", "EDU", true, true, "1234567890"});
    QTreeWidget* listView = Mostrar().ListView();
    // The space an item view leaves beside its text: the style's focus margin plus one pixel, on
    // both sides. Without it a text as wide as its column would be cut short with dots.
    const int margem =
        2 * (listView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listView) + 1);
    const QFontMetrics metrica(listView->font());
    const int minimas[] = {150, 100, 350};
    for (int coluna = 0; coluna < 3; ++coluna) {
        SCOPED_TRACE(coluna);
        const int largura = listView->columnWidth(coluna);
        EXPECT_GE(largura, minimas[coluna]);
        EXPECT_GE(largura, listView->header()->sectionSizeHint(coluna));
        for (int i = 0; i < listView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = listView->topLevelItem(i);
            // Only the first column has an icon, whose width and a gap of 4 pixels take room from
            // the receipt number.
            const int icone = coluna == 0 ? listView->iconSize().width() + 4 : 0;
            EXPECT_GE(largura, metrica.horizontalAdvance(item->text(coluna)) + margem + icone)
                << item->text(coluna).toStdString();
        }
    }
}

TEST_F(ListaDeclaracoesTest, EveryStateHasAnIconOfItsOwnAndTheLegendNamesFour)
{
    // Starting b at a + 1 compares each pair once and no icon with itself.
    for (int a = 0; a < TfrListaIdDeclaracoes::QuantidadeIcones; ++a)
        for (int b = a + 1; b < TfrListaIdDeclaracoes::QuantidadeIcones; ++b)
            EXPECT_NE(Imagem(TfrListaIdDeclaracoes::Icone(a)), Imagem(TfrListaIdDeclaracoes::Icone(b)))
                << a << " " << b;

    Armazenar({"11144477735", "ANA", true, false, ""});
    Mostrar();
    QStringList legendas;
    // Labels without text are passed over, so the list holds only the captions, in the order the
    // panel returns them.
    for (const QLabel* rotulo : lista->PanLegenda()->findChildren<QLabel*>())
        if (!rotulo->text().isEmpty())
            legendas << rotulo->text();
    EXPECT_EQ(legendas, (QStringList{"Completa", "Simplificada", "Gravada", "Transmitida"}));
    EXPECT_TRUE(lista->PanLegenda()->isVisible());
    EXPECT_EQ(lista->PanLegenda()->toolTip(), QStringLiteral("legenda"));

    // Hiding the legend also takes the icons off the rows, as nothing would then explain them.
    lista->SetMostraLegenda(false);
    EXPECT_FALSE(lista->PanLegenda()->isVisible());
    EXPECT_TRUE(lista->ListView()->topLevelItem(0)->icon(0).isNull());
}

TEST_F(ListaDeclaracoesTest, OpensInTheSavedOrderAndColumnClicksSortAndSaveTheChoice)
{
    // The names mix capitals and small letters on purpose: by character code "carla" would come
    // after "DAVI", while the order expected below ignores case.
    Armazenar({"52998224725", "carla", true, false, ""});
    Armazenar({"11144477735", "Bruno", true, false, ""});
    Armazenar({"93541134780", "ANA", true, false, ""});
    Armazenar({"20030040094", "DAVI", true, false, ""});
    Preferencias(true, true);
    Mostrar();
    EXPECT_EQ(Coluna(1),
              (QStringList{"935.411.347-80", "529.982.247-25", "200.300.400-94", "111.444.777-35"}));
    EXPECT_EQ(lista->GetColunaOrdenada(), 1);

    ClicarCabecalho(2); // another column: ascending, by name, case ignored
    EXPECT_EQ(Coluna(2), (QStringList{"ANA", "Bruno", "carla", "DAVI"}));
    // The settings are read through a new object each time, so the check sees what was saved and
    // not what the list remembers.
    EXPECT_FALSE(TIni::Create()->GetOrdPorCPF());
    EXPECT_FALSE(TIni::Create()->GetOrdDescendente());

    ClicarCabecalho(2); // the same column again: reversed
    EXPECT_EQ(Coluna(2), (QStringList{"DAVI", "carla", "Bruno", "ANA"}));
    EXPECT_TRUE(TIni::Create()->GetOrdDescendente());

    // The receipt column has no order of its own. It counts as another column, so the order goes
    // back to ascending although the last click by name had left it descending.
    ClicarCabecalho(0); // the receipt column sorts by name
    EXPECT_EQ(Coluna(2), (QStringList{"ANA", "Bruno", "carla", "DAVI"}));
    EXPECT_FALSE(TIni::Create()->GetOrdDescendente());

    ClicarCabecalho(1);
    EXPECT_EQ(Coluna(1),
              (QStringList{"111.444.777-35", "200.300.400-94", "529.982.247-25", "935.411.347-80"}));
    EXPECT_TRUE(TIni::Create()->GetOrdPorCPF());

    // A new list follows what was saved last.
    Mostrar();
    EXPECT_EQ(Coluna(1),
              (QStringList{"111.444.777-35", "200.300.400-94", "529.982.247-25", "935.411.347-80"}));
}

// One click on a column's title is one choice of the user: a settings file that does not take it
// gives one box, which says what he changed in his words (never the file's keys) and why; the list
// is sorted as he asked all the same.
TEST_F(ListaDeclaracoesTest, AClickTheSettingsFileDoesNotTakeIsToldOnceInTheUsersWords)
{
    Armazenar({"52998224725", "carla", true, false, ""});
    Armazenar({"11144477735", "Bruno", true, false, ""});
    const QString ini = pasta.filePath(QStringLiteral("VESK2006.INI"));
    const struct {
        const char* nome;
        std::function<void()> preparar;
        int coluna; // clicked: both halves of the stored order change
        QString porQue;
    } casos[] = {
        {"the disk refuses the file", [this] { Preferencias(true, true); }, 2,
         QStringLiteral("o arquivo de configurações %1 não pôde ser gravado (Erro de entrada e saída).")
             .arg(ini)},
        {"a folder in the file's place",
         [&ini] {
             ASSERT_TRUE(!QFileInfo::exists(ini) || QFile::remove(ini));
             // The folder can only be made once the name is free, hence the removal above. It
             // stays there afterwards, so this case has to be the last: no settings file could be
             // written in its place.
             ASSERT_TRUE(QDir().mkdir(ini));
         },
         1,
         QStringLiteral(
             "no lugar do arquivo de configurações %1 há uma pasta, e as configurações só podem ser "
             "guardadas num arquivo. Veja se essa pasta guarda algo de que precise e mova-a para outro "
             "lugar ou mude o nome dela: o programa criará o arquivo na próxima vez que guardar uma "
             "configuração.")
             .arg(ini)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.preparar();
        Mostrar();
        // Taken before the click, as the rows to be sorted below: the expected order then comes
        // from the same texts and not from a second list written by hand.
        const QStringList antes = Coluna(caso.coluna);
        // Starts recording after the list is on show, so that only what the click causes is
        // counted.
        EscopoMsgGravador mensagens;
        {
            // The failure lasts only for this block. It covers the click, when the choice is
            // saved, and is lifted before the checks and before the next case prepares its
            // settings.
            SincronizacaoFalha falha(EIO);
            ClicarCabecalho(caso.coluna);
        }
        ASSERT_EQ(mensagens->Mensagens().size(), 1u) << mensagens->Textos().join(u'\n').toStdString();
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        // Compared as standard strings so that a failed check prints readable text.
        EXPECT_EQ(mensagens->Ultima().texto.toStdString(),
                  (QStringLiteral(
                       "Não foi possível guardar a ordem da lista de declarações, escolhida no título de "
                       "uma coluna: ") +
                   caso.porQue)
                      .toStdString());
        QStringList crescente = antes;
        std::sort(crescente.begin(), crescente.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        // A failed save must not undo the sort: the clicked column is in ascending order even
        // though the choice was not kept.
        EXPECT_EQ(Coluna(caso.coluna), crescente);
    }
}

TEST_F(ListaDeclaracoesTest, SelectionFollowsTheModeAndListOrderAndReloadSeesNewDeclarations)
{
    Armazenar({"11144477735", "ANA", true, false, ""});
    Armazenar({"12345678909", "BIA", true, false, ""});
    Preferencias(false, false);
    Mostrar();
    QTreeWidget* listView = lista->ListView();
    EXPECT_EQ(listView->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(lista->Selecionada(), nullptr);

    lista->SetMultiSelect(true);
    // The second row is selected before the first, yet the result comes in list order, ANA before
    // BIA, and not in the order of selection.
    listView->topLevelItem(1)->setSelected(true);
    listView->topLevelItem(0)->setSelected(true);
    const auto selecionadas = lista->Selecionadas();
    ASSERT_EQ(selecionadas.size(), 2u);
    EXPECT_EQ(selecionadas[0]->GetNome(), QStringLiteral("ANA"));
    EXPECT_EQ(selecionadas[1]->GetNome(), QStringLiteral("BIA"));

    // The identities outlive the rows and the facade's listing that produced them.
    std::shared_ptr<IdDeclaracao> guardada = lista->Selecionada();
    // Takes away the row only. The declaration stays in the data folder, so ANA is back after the
    // reload below, together with the newly stored CAIO.
    lista->RemoverItem(listView->topLevelItem(0));
    EXPECT_EQ(Coluna(2), QStringList{"BIA"});
    EXPECT_EQ(guardada->GetNome(), QStringLiteral("ANA"));

    Armazenar({"52998224725", "CAIO", false, false, ""});
    lista->Recarregar();
    EXPECT_EQ(Coluna(2), (QStringList{"ANA", "BIA", "CAIO"}));
    lista->Ativar(painel); // shown again: listed once
    EXPECT_EQ(Coluna(2), (QStringList{"ANA", "BIA", "CAIO"}));
}

TEST_F(ListaDeclaracoesTest, TakesTheHelpContextOfTheWindowItIsShownIn)
{
    // Set before the list is shown, because the list takes the number from its window at that
    // moment.
    janela.setProperty("helpContext", 11509);
    Mostrar();
    EXPECT_EQ(lista->property("helpContext").toInt(), 11509);
    EXPECT_EQ(lista->GetTitulo(), QStringLiteral("Lista de declarações"));
    // The leading blanks are part of the caption, and a comparison without them would fail.
    EXPECT_EQ(lista->ListView()->headerItem()->text(0), QStringLiteral("                    Nº do Recibo"));
}

TEST(ReciboFormatadoTest, TenDigitBodyGetsItsCheckDigitsAfterAHyphen)
{
    EXPECT_EQ(TfrListaIdDeclaracoes::ReciboFormatado(QString()), QString());
    // Blanks alone count as no receipt, and the result is empty, without a lone hyphen.
    EXPECT_EQ(TfrListaIdDeclaracoes::ReciboFormatado(QStringLiteral("   ")), QString());
    const QString completo = ClasseNumeroRecibo::AcrescentarDigitos(QStringLiteral("1234567890"));
    ASSERT_EQ(completo.size(), 12);
    EXPECT_EQ(TfrListaIdDeclaracoes::ReciboFormatado(QStringLiteral("1234567890")),
              completo.left(10) + "-" + completo.mid(10));
    // A number that already has its twelve digits only gets the hyphen, ten digits before it and
    // two after; adding check digits again would make it fourteen.
    EXPECT_EQ(TfrListaIdDeclaracoes::ReciboFormatado(completo), completo.left(10) + "-" + completo.mid(10));
}

} // namespace
