// The print dialog, acted on as a user would, through a real facade on a data folder of its
// own; every document goes to a PDF read back with pdftotext.

#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/comum/exibidor_dialogo_qt.h"
#include "ui/dialogos/abrir_declaracao.h"
#include "ui/impressao/impressao.h"
#include "ui/widgets/lista_declaracoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/rend_pj.h"
#include "model/renda_variavel.h"
#include "persistence/arquivos.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/delivery/montagem_parada.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/aplicacao_programa_teste.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/impressao/impressao_dialogo_fixture.h"

namespace
{

// One dialog is used twice, first with no part checked and then with one, so the test also shows
// that the refusal leaves the page ready for another try.
TEST_F(ImpressaoDialogoTest, APartialPrintWithOnlyTheSummary)
{
    // The arguments are the CPF's digits, the balance of the tax and the number of quotas chosen,
    // the same values that QuotasDialogoTest passes on from its cases. A negative balance stands
    // for a refund.
    auto id = Declaracao("11144477735", 300, 1);
    Abrir(TfrImpressao::Modo::Declaracao);
    // The start can be refused, as NoTaxToPayHasNoSlip shows, and the pages looked up below would
    // then not be the ones under test, so a false here ends the test.
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    EXPECT_EQ(Pagina(), "tsTodaOuPartes");
    EXPECT_TRUE(Filho<QPushButton>("bImprimir")->isVisible());
    EXPECT_FALSE(Filho<QPushButton>("bOK")->isVisible());
    Clicar("rbPartes");
    EXPECT_EQ(Pagina(), "tsPartesDeclaracao");
    EXPECT_EQ(Filho<QCheckBox>("cbEspolioSaida")->text(), "Espolio");
    // Nothing checked: nothing printed.
    Clicar("bImprimir");
    // Comparing the whole list checks the wording and also that no second box was shown.
    EXPECT_EQ(msgs->Textos(), QStringList{"Selecione o que deseja imprimir."});
    EXPECT_FALSE(QFile::exists(pdf));

    // The recorder keeps what was said so far, so without this the list compared after the second
    // print would still hold the refusal.
    msgs->Limpar();
    Clicar("cbResumo");
    Clicar("bImprimir");
    EXPECT_EQ(msgs->Textos(), QStringList{FimEm({pdf})});
    const QString texto = TextoPdf();
    EXPECT_TRUE(texto.contains("RESUMO"));
    // These two headings belong to parts that were left unchecked; their absence tells a partial
    // print from a whole one, which RESUMO alone would not.
    EXPECT_FALSE(texto.contains("IDENTIFICAÇÃO DO CONTRIBUINTE"));
    EXPECT_FALSE(texto.contains("ATIVIDADE RURAL"));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
}

TEST_F(ImpressaoDialogoTest, OnlyTheVariableIncomeAnnexPrintsOnlyItsReport)
{
    auto id = Declaracao("11144477735", 300, 1);
    // Month 2 is the FEVEREIRO/2005 looked for in the PDF. The value is set on the object the
    // facade hands out and the test does not save it, so clearing the cache between here and the
    // print could lose it.
    F().RecuperarRendaVariavel(*id)->ObterPorMes(2)->GetGCComuns().SetMercVistaAcoes(1000);
    Abrir(TfrImpressao::Modo::Declaracao);
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    Clicar("rbPartes");
    Clicar("cbRendaVariavel");
    Clicar("bImprimir");
    const QString texto = TextoPdf();
    EXPECT_TRUE(texto.contains("RESUMO DE APURAÇÃO DE GANHOS - RENDA VARIÁVEL"));
    EXPECT_TRUE(texto.contains("FEVEREIRO/2005"));
    // The title of the declaration itself must be missing: the annex was the one box checked, so
    // its report has to come out alone.
    EXPECT_FALSE(texto.contains("DECLARAÇÃO DE AJUSTE ANUAL"));
}

TEST_F(ImpressaoDialogoTest, TheSimplifiedModelShowsItsOwnBoxes)
{
    // The last argument, false, asks for the simplified model; left out, the declaration gets the
    // model whose boxes are in gbQuadrosBox.
    auto id = Declaracao("11144477735", 300, 1, false);
    Abrir(TfrImpressao::Modo::Declaracao);
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    Clicar("rbPartes");
    EXPECT_FALSE(Filho<QGroupBox>("gbQuadrosBox")->isVisible());
    EXPECT_TRUE(Filho<QGroupBox>("gbQuadrosBoxSimpl")->isVisible());
    // The box is found by its group and its caption, so a change to the caption on the screen
    // breaks this lookup.
    Clicar(Caixa("gbQuadrosBoxSimpl", "Transportes"));
    Clicar("bImprimir");
    const QString texto = TextoPdf();
    EXPECT_TRUE(texto.contains("TRANSPORTES"));
    EXPECT_FALSE(texto.contains("RESUMO"));
}

TEST_F(ImpressaoDialogoTest, MarkAllChecksEveryBoxOfItsGroup)
{
    auto id = Declaracao("11144477735", 300, 1);
    Abrir(TfrImpressao::Modo::Declaracao);
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    Clicar("rbPartes");
    auto* todos = Caixa("gbQuadrosBox", "Marcar/desmarcar todos os quadros");
    Clicar(todos);
    // The search takes in the mark-all box too, as it sits in the same group, so the loop checks
    // that box's own state along with the boxes it drives.
    for (QCheckBox* caixa : Filho<QGroupBox>("gbQuadrosBox")->findChildren<QCheckBox*>())
        EXPECT_TRUE(caixa->isChecked()) << caixa->text().toStdString();
    // The summary box stays unchecked while the loop above found its group fully checked, which
    // shows that it lies outside the group and that marking all does not reach it.
    EXPECT_FALSE(Filho<QCheckBox>("cbResumo")->isChecked());
    Clicar(todos);
    for (QCheckBox* caixa : Filho<QGroupBox>("gbQuadrosBox")->findChildren<QCheckBox*>())
        EXPECT_FALSE(caixa->isChecked()) << caixa->text().toStdString();
}

TEST_F(ImpressaoDialogoTest, TextModeThenNormalLeavesTheLetterPaperUsable)
{
    Abrir(TfrImpressao::Modo::Declaracao);
    // Letter is chosen first so that the switch to text mode has something to change: with A4
    // already chosen, the check on rbA4 below would pass even if the mode did nothing to the
    // paper.
    Clicar(Filho<QRadioButton>("rbLetter"));
    Clicar("rbTexto");
    EXPECT_TRUE(Filho<QRadioButton>("rbA4")->isChecked());
    EXPECT_FALSE(Filho<QRadioButton>("rbLetter")->isEnabled());
    EXPECT_TRUE(Filho<QComboBox>("cbAcentos")->isEnabled());
    Clicar("rbNormal");
    // Only the availability of Letter is checked after the return to normal mode. Whether the
    // earlier choice of Letter comes back is left open by this test.
    EXPECT_TRUE(Filho<QRadioButton>("rbLetter")->isEnabled());
    EXPECT_TRUE(Filho<QGroupBox>("gbTipoImpressao")->isEnabled());
    EXPECT_FALSE(Filho<QComboBox>("cbAcentos")->isEnabled());
}

TEST_F(ImpressaoDialogoTest, TextModeAsksFirstAndCancelPrintsNothing)
{
    auto id = Declaracao("11144477735", 300, 1);
    Abrir(TfrImpressao::Modo::Declaracao);
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    Clicar("rbTexto");
    // The answer is set before the click because the box is raised and answered while the click is
    // being handled; set afterwards, it would come too late.
    msgs->Responder(TResultadoModal::Cancelar);
    Clicar("bImprimir");
    // An ASSERT is needed here, since front() below may not be called on an empty list.
    ASSERT_EQ(msgs->Textos().size(), 1);
    EXPECT_TRUE(
        msgs->Textos().front().startsWith("O programa VESK2006 permite também a impressão em modo texto"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogo->isVisible());
}

// One case of the quota rule. The balance and the number chosen go into the declaration, the mode
// into the dialog, and the last two fields say what the page must show.
struct CasoQuotas {
    double saldo;
    int escolhidas;
    TfrImpressao::Modo modo;
    // How many of the six quota boxes must be enabled, counted from the first.
    int habilitadas;
    // Whether opening the page must bring up the notice about SELIC interest, before anything is
    // clicked.
    bool selic;
};

class QuotasDialogoTest : public ImpressaoDialogoTest, public ::testing::WithParamInterface<CasoQuotas>
{
};

TEST_P(QuotasDialogoTest, TheQuotaPageOffersTheQuotasOfTheRule)
{
    const CasoQuotas caso = GetParam();
    auto id = Declaracao("11144477735", caso.saldo, caso.escolhidas);
    Abrir(caso.modo);
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    EXPECT_EQ(Pagina(), "tsQuotasDarf");
    // Both sides of the limit are checked: with habilitadas at 3, boxes 1 to 3 must be enabled and
    // boxes 4 to 6 disabled.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Filho<QCheckBox>(QStringLiteral("cbQuota%1").arg(i).toLatin1().constData())->isEnabled(),
                  i <= caso.habilitadas)
            << i;
    // Nothing has been clicked yet, so a box counted here comes from opening the page.
    EXPECT_EQ(msgs->Textos().size(), caso.selic ? 1 : 0);
    if (caso.selic) {
        EXPECT_TRUE(msgs->Textos().front().contains("juros SELIC"));
    }
}

// With 99.99 only one quota is offered although six were chosen, while 300.00 in six offers all
// six, at 50.00 each. The same 300.00 in barcode mode offers one. In these cases the SELIC notice
// goes with more than one quota on offer.
INSTANTIATE_TEST_SUITE_P(Regra, QuotasDialogoTest,
                         ::testing::Values(CasoQuotas{99.99, 6, TfrImpressao::Modo::Darf, 1, false},
                                           CasoQuotas{300.00, 6, TfrImpressao::Modo::Darf, 6, true},
                                           CasoQuotas{300.00, 3, TfrImpressao::Modo::Darf, 3, true},
                                           CasoQuotas{300.00, 6, TfrImpressao::Modo::DarfCodigoBarras, 1,
                                                      false}));

TEST_F(ImpressaoDialogoTest, AQuotaBelowTenReaisIsRefusedAndTheDialogStays)
{
    // One cent under the R$10,00 named in the refusal, so the case sits right at the edge of the
    // rule.
    auto id = Declaracao("11144477735", 9.99, 1);
    Abrir(TfrImpressao::Modo::Darf);
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    Clicar("cbQuota1");
    Clicar("bImprimir");
    EXPECT_EQ(
        msgs->Textos(),
        QStringList{"É vedado o recolhimento de tributos e contribuições administrados pela Secretaria da "
                    "Fiscoria cujo valor total seja inferior a R$10,00."});
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogo->isVisible());
}

TEST_F(ImpressaoDialogoTest, TheCheckedQuotasPrintAsReportSlips)
{
    auto id = Declaracao("11144477735", 300, 2);
    Abrir(TfrImpressao::Modo::Darf);
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    // Drops what the opening said, such as the SELIC notice expected when several quotas are on
    // offer, so that the next comparison sees only the answer to the click.
    msgs->Limpar();
    Clicar("bImprimir");
    EXPECT_EQ(msgs->Textos(), QStringList{"Selecione o que deseja imprimir."});
    msgs->Limpar();
    Clicar("cbTodasQuotas");
    EXPECT_TRUE(Filho<QCheckBox>("cbQuota2")->isChecked());
    EXPECT_FALSE(Filho<QCheckBox>("cbQuota3")->isChecked()); // disabled: not offered
    Clicar("bImprimir");
    EXPECT_EQ(msgs->Textos(), QStringList{FimEm({pdf})});
    const QString texto = TextoPdf();
    // Each quota's label is expected twice in the text. The balance of 300 in two quotas gives
    // 150,00 each, and two quotas with two mentions each give the count of 4 below.
    EXPECT_EQ(texto.count("1ª quota do VESK 2006"), 2);
    EXPECT_EQ(texto.count("2ª quota do VESK 2006"), 2);
    EXPECT_EQ(texto.count("150,00"), 4);
}

TEST_F(ImpressaoDialogoTest, NoTaxToPayHasNoSlip)
{
    // The balance below zero is a refund, so there is no tax to put on a slip: the start returns
    // false, and the print button stays disabled.
    auto id = Declaracao("11144477735", -100, 1);
    Abrir(TfrImpressao::Modo::Darf);
    EXPECT_FALSE(dialogo->IniciarComDeclaracao(id));
    EXPECT_EQ(msgs->Textos(), QStringList{"Não existe Darf a ser impresso."});
    EXPECT_FALSE(Filho<QPushButton>("bImprimir")->isEnabled());
}

TEST_F(ImpressaoDialogoTest, SeveralDeclarationsPrintWholeWithOneEnd)
{
    Declaracao("11144477735", 300, 1);
    Declaracao("52998224725", 300, 1, false);
    // Emptying the cache makes the dialog work from the stored declarations instead of the objects
    // this test has just built in memory.
    F().LimparCache();
    Abrir(TfrImpressao::Modo::Declaracao);
    EXPECT_EQ(Pagina(), "tsListaDeclaracoes");
    // Nothing is selected yet, so OK must ask for a choice; the page has to survive this, because
    // the same list is used for the real print below.
    Clicar("bOK");
    EXPECT_EQ(msgs->Textos(), QStringList{"Selecione os contribuintes cujos dados deseja imprimir !"});
    msgs->Limpar();
    auto* lista = dialogo->findChild<QTreeWidget*>();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    lista->topLevelItem(0)->setSelected(true);
    lista->topLevelItem(1)->setSelected(true);
    Clicar("bOK");
    EXPECT_EQ(msgs->Textos(), QStringList{FimEm({pdf})});
    const QString texto = TextoPdf();
    EXPECT_TRUE(texto.contains("111.444.777-35"));
    EXPECT_TRUE(texto.contains("529.982.247-25"));
    // The second declaration was stored in the simplified model, so one PDF holds two models, each
    // declaration printed in its own.
    EXPECT_TRUE(texto.contains("DECLARAÇÃO DE AJUSTE ANUAL SIMPLIFICADA"));
}

// The slip library writes each barcode slip as a file of its own: with a PDF file named, the
// second and third declarations' slips take numbered names instead of replacing the first one's, and
// the end of the print says which files were written.
TEST_F(ImpressaoDialogoTest, SeveralDeclarationsBarcodeSlipsEachKeepAPdfAndAreNamed)
{
    // The CPFs as the slips show them, with dots and dash, while the declarations below are
    // created from bare digits.
    const QStringList cpfs = {"111.444.777-35", "529.982.247-25", "123.456.789-09"};
    Declaracao("11144477735", 300, 1);
    Declaracao("52998224725", 500, 1);
    Declaracao("12345678909", 700, 1);
    F().LimparCache();
    Abrir(TfrImpressao::Modo::DarfCodigoBarras);
    auto* lista = dialogo->findChild<QTreeWidget*>();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    lista->selectAll();
    Clicar("bOK");

    const QStringList arquivos = {pdf, pasta.filePath("impresso-2.pdf"), pasta.filePath("impresso-3.pdf")};
    // The whole text is compared, so the order of the file names counts too: the name given first,
    // then the numbered ones.
    EXPECT_EQ(msgs->Textos(),
              QStringList{"Fim da impressão.\nO que foi impresso foi gravado em:\n" + arquivos.join('\n')});
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Informacao);
    // Each file holds one slip; every declaration's slip is in one of them.
    QString todos;
    for (const QString& arquivo : arquivos) {
        const QString texto = TextoPdf(arquivo);
        // Exactly one of the three CPFs may appear in a file. Together with the check below that
        // every CPF is found somewhere, this leaves one declaration per file with none repeated.
        EXPECT_EQ(
            std::count_if(cpfs.begin(), cpfs.end(), [&](const QString& cpf) { return texto.contains(cpf); }),
            1)
            << arquivo.toStdString() << "\n"
            << texto.toStdString();
        todos += texto;
    }
    for (const QString& cpf : cpfs)
        EXPECT_TRUE(todos.contains(cpf)) << cpf.toStdString();
    for (const char* valor : {"300,00", "500,00", "700,00"})
        EXPECT_TRUE(todos.contains(valor)) << valor;
    // Three slips take the plain name and the numbers 2 and 3, so a file with number 4 would mean
    // an extra slip.
    EXPECT_FALSE(QFile::exists(pasta.filePath("impresso-4.pdf")));
}

// Several declarations chosen, the stored file of one of them damaged: it is named with its CPF, its
// name and why, in one box, and prints no part of itself; the others print, and nothing says a
// declaration was closed (none was open). With only damaged ones chosen, the box says that nothing
// was printed, and the dialog stays.
class DeclaracaoDanificadaTest : public ImpressaoDialogoTest,
                                 public ::testing::WithParamInterface<TfrImpressao::Modo>
{
  protected:
    // Leaves the stored file in place but cuts its XML off inside an attribute, so reading it has
    // to fail. An ASSERT in a helper returns only from the helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Danificar(const IdDeclaracao& id)
    {
        const QString nome = id.GetIDDeclaracao();
        QFile arquivo(TArqTools::ObterDirDados() + nome + "/DEC" + nome + ".xml");
        // Opening for writing would create a missing file, so a wrong path would go unnoticed and
        // the real declaration would stay whole.
        ASSERT_TRUE(arquivo.exists()) << arquivo.fileName().toStdString();
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text reaches the disk when the QFile is destroyed on return, so the damage is
        // complete by the time the caller goes on.
        arquivo.write("<Declaracao>\n  <Bens><Bem Codigo=\"1");
    }
    // Every stored declaration chosen in the list, and OK.
    void ImprimirTodas()
    {
        Abrir(GetParam());
        auto* lista = dialogo->findChild<QTreeWidget*>();
        ASSERT_NE(lista, nullptr);
        // The helper fits only tests that have stored exactly three declarations; any other number
        // stops it here.
        ASSERT_EQ(lista->topLevelItemCount(), 3);
        lista->selectAll();
        msgs->Limpar();
        Clicar("bOK");
    }
    // The texts of every PDF the print wrote.
    QString Impresso() const
    {
        QString texto;
        // The three names are read whatever the mode, because the number of files depends on it:
        // whole declarations share one PDF, while barcode slips take a file each.
        for (const char* nome : {"impresso.pdf", "impresso-2.pdf", "impresso-3.pdf"})
            texto += TextoPdf(pasta.filePath(nome));
        return texto;
    }
};

TEST_P(DeclaracaoDanificadaTest, ADamagedStoredDeclarationAmongSeveralIsNamedAndTheOthersPrint)
{
    const auto primeira = Declaracao("11144477735", 300, 2);
    const auto danificada = Declaracao("52998224725", 500, 2, true, QStringLiteral("MARIA DANIFICADA"));
    const auto terceira = Declaracao("12345678909", 700, 2);
    F().LimparCache();
    // The order matters: the declaration is stored, the cache emptied, and only then is the file
    // damaged. With the object still in memory, the print might not read the damaged file at all.
    ASSERT_NO_FATAL_FAILURE(Danificar(*danificada));
    ASSERT_NO_FATAL_FAILURE(ImprimirTodas());

    const auto naoImpressa = [this](const QString& cpf, const QString& nome) {
        const auto caixa =
            std::find_if(msgs->Mensagens().begin(), msgs->Mensagens().end(), [&](const auto& p) {
                // The text is searched for anywhere in the box, not just at its start, because one
                // box names three declarations in the second half of this test.
                return p.texto.contains("A declaração de " + cpf + " - " + nome + " não pôde ser impressa: ");
            });
        // Inside the lambda a failed ASSERT ends only the lambda; it keeps the lines below from
        // reading through an end iterator.
        ASSERT_NE(caixa, msgs->Mensagens().end()) << msgs->Textos().join("\n---\n").toStdString();
        EXPECT_EQ(caixa->tipo, TTipoDialogo::Erro);
        EXPECT_TRUE(
            caixa->texto.contains("Repositório XML - Erro Fatal, arquivo da declaração está corrompido"))
            << caixa->texto.toStdString();
    };
    naoImpressa("529.982.247-25", "MARIA DANIFICADA");
    EXPECT_FALSE(msgs->Textos().contains("A declaração atual foi fechada."));
    // The filter keeps the boxes that hold this phrase, so one match means that neither of the two
    // good declarations was reported as failed.
    EXPECT_EQ(msgs->Textos().filter("não pôde ser impressa").size(), 1)
        << msgs->Textos().join("|").toStdString();
    EXPECT_TRUE(msgs->Textos().last().startsWith("Fim da impressão."))
        << msgs->Textos().join("|").toStdString();
    // A declaration left out does not keep the dialog open as long as others were printed; compare
    // the end of this test, where none is.
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    const QString impresso = Impresso();
    EXPECT_TRUE(impresso.contains("111.444.777-35")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("123.456.789-09")) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains("529.982.247-25")) << impresso.toStdString();

    // All three damaged: nothing printed, and said so.
    dialogo.reset();
    // The first print left its PDFs in the folder, and the check at the end that pdf does not
    // exist would otherwise find the old one.
    for (const char* nome : {"impresso.pdf", "impresso-2.pdf", "impresso-3.pdf"})
        QFile::remove(pasta.filePath(nome));
    F().LimparCache();
    // The second declaration's file is still damaged from before, so only the other two are cut
    // here.
    ASSERT_NO_FATAL_FAILURE(Danificar(*primeira));
    ASSERT_NO_FATAL_FAILURE(Danificar(*terceira));
    ASSERT_NO_FATAL_FAILURE(ImprimirTodas());
    // One box for the three failures, not one each; the calls below then look for all three names
    // in it.
    ASSERT_EQ(msgs->Mensagens().size(), 1u) << msgs->Textos().join("|").toStdString();
    naoImpressa("111.444.777-35", "JOSÉ DA SILVA");
    naoImpressa("529.982.247-25", "MARIA DANIFICADA");
    naoImpressa("123.456.789-09", "JOSÉ DA SILVA");
    EXPECT_TRUE(msgs->Textos().front().endsWith("Nenhuma declaração foi impressa."))
        << msgs->Textos().front().toStdString();
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(QFile::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Modos, DeclaracaoDanificadaTest,
                         ::testing::Values(TfrImpressao::Modo::Declaracao, TfrImpressao::Modo::Darf,
                                           TfrImpressao::Modo::DarfCodigoBarras),
                         [](const auto& info) {
                             // The default names the third mode of the list above. A further mode
                             // added there needs its own case, since googletest refuses two
                             // instances with the same name.
                             switch (info.param) {
                             case TfrImpressao::Modo::Declaracao:
                                 return std::string("Declaracao");
                             case TfrImpressao::Modo::Darf:
                                 return std::string("Darf");
                             default:
                                 return std::string("DarfCodigoBarras");
                             }
                         });

// A damaged declaration chosen alone in the list, none open in the program: the box names it with
// why and that nothing was printed, and says nothing of a declaration closed; the dialog stays. The
// open declaration's own damaged file still closes it, and says so. The program's application
// object handles what a click lets escape, as in the program.
class DeclaracaoDanificadaSozinhaTest
    : public ComAplicacaoDoPrograma<DeclaracaoDanificadaTest, TAplicacaoVesk>
{
};

TEST_P(DeclaracaoDanificadaSozinhaTest, IsNamedAndNothingSaysADeclarationWasClosed)
{
    const auto danificada = Declaracao("52998224725", 500, 1, true, QStringLiteral("MARIA DANIFICADA"));
    F().LimparCache();
    ASSERT_NO_FATAL_FAILURE(Danificar(*danificada));
    Abrir(GetParam());
    auto* lista = dialogo->findChild<QTreeWidget*>();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    lista->topLevelItem(0)->setSelected(true);
    msgs->Limpar();
    Clicar("bOK");
    // The modes read the damaged file at different points. For the whole declaration OK only moves
    // on to the next page, while for the slips OK itself already fails.
    if (GetParam() == TfrImpressao::Modo::Declaracao) {
        // The declaration's files are read by the print itself.
        ASSERT_EQ(Pagina(), "tsTodaOuPartes") << msgs->Textos().join("|").toStdString();
        Clicar("bImprimir");
    }
    ASSERT_EQ(msgs->Mensagens().size(), 1u) << msgs->Textos().join("|").toStdString();
    const QString dito = msgs->Textos().front();
    EXPECT_TRUE(dito.startsWith("A declaração de 529.982.247-25 - MARIA DANIFICADA não pôde ser impressa: "
                                "Repositório XML - Erro Fatal, arquivo da declaração está corrompido"))
        << dito.toStdString();
    EXPECT_TRUE(dito.endsWith("\nNenhuma declaração foi impressa.")) << dito.toStdString();
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(QFile::exists(pdf));

    // The same file as the open declaration's: the program closes it, and says so.
    dialogo.reset();
    // Emptied again so that the file is read anew, this time for a declaration the program has
    // open.
    F().LimparCache();
    Abrir(GetParam());
    msgs->Limpar();
    // What the program's event handling lets escape reaches its application object (from a timer: an
    // input event's own objects would be left behind by the unwinding).
    if (GetParam() == TfrImpressao::Modo::Declaracao) {
        ASSERT_TRUE(dialogo->IniciarComDeclaracao(danificada));
        // The dialog is the timer's context, so the call is dropped if the dialog is gone. The
        // captures by reference hold because the wait below runs before this scope ends.
        QTimer::singleShot(0, dialogo.get(), [&] { dialogo->bImprimirClick(); });
    } else {
        // The quotas are read as the dialog starts on it, in the handling of the menu entry.
        QTimer::singleShot(0, dialogo.get(), [&] { dialogo->IniciarComDeclaracao(danificada); });
    }
    // The timer fires only once events are handled, which happens inside this wait. Two boxes or
    // more are awaited because the closing notice must not be looked for too early.
    EXPECT_TRUE(EsperarQue([&] { return msgs->Textos().size() >= 2; }));
    EXPECT_TRUE(msgs->Textos().contains("A declaração atual foi fechada."))
        << msgs->Textos().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Modos, DeclaracaoDanificadaSozinhaTest,
                         ::testing::Values(TfrImpressao::Modo::Declaracao, TfrImpressao::Modo::Darf),
                         [](const auto& info) {
                             return std::string(info.param == TfrImpressao::Modo::Declaracao ? "Declaracao"
                                                                                             : "Darf");
                         });

// Slips of several declarations, some or all of them refunds: the end of the print keeps its text and
// says that no slip was printed, or names the declarations left out (CPF and name) beside the files.
class SlipsSemImpostoTest : public ImpressaoDialogoTest,
                            public ::testing::WithParamInterface<TfrImpressao::Modo>
{
  protected:
    // Takes the expected number of rows, so a declaration that failed to be stored stops the test
    // here and is not mistaken for one left out of the print.
    void ImprimirTodas(int quantas)
    {
        F().LimparCache();
        Abrir(GetParam());
        auto* lista = dialogo->findChild<QTreeWidget*>();
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(lista->topLevelItemCount(), quantas);
        lista->selectAll();
        msgs->Limpar();
        Clicar("bOK");
    }
};

TEST_P(SlipsSemImpostoTest, RefundsOnlySayThatNoSlipWasPrinted)
{
    Declaracao("11144477735", -100, 1);
    Declaracao("52998224725", -250, 1);
    ASSERT_NO_FATAL_FAILURE(ImprimirTodas(2));
    // Both balances are negative, so the end of the print is still told but names no file, and the
    // dialog is accepted as after a normal print.
    EXPECT_EQ(msgs->Textos(),
              QStringList{"Fim da impressão.\nnenhuma das declarações escolhidas tem imposto a "
                          "pagar: nenhum DARF foi impresso."});
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Informacao);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
}

TEST_P(SlipsSemImpostoTest, AMixNamesTheDeclarationsLeftOut)
{
    // Two declarations owe tax and two do not, mixed in order, so leaving one out must not stop
    // the ones after it.
    Declaracao("11144477735", 300, 1);
    Declaracao("52998224725", -250, 1, true, QStringLiteral("MARIA RESTITUÍDA"));
    Declaracao("12345678909", 500, 1);
    Declaracao("98765432100", -10, 1, true, QStringLiteral("JOÃO SEM SALDO"));
    ASSERT_NO_FATAL_FAILURE(ImprimirTodas(4));
    QStringList arquivos{pdf};
    // In the other mode the slips of both declarations share one PDF; with barcode the second one
    // goes to a numbered file.
    if (GetParam() == TfrImpressao::Modo::DarfCodigoBarras)
        arquivos << pasta.filePath("impresso-2.pdf");
    ASSERT_EQ(msgs->Textos().size(), 1) << msgs->Textos().join("|").toStdString();
    const QString dito = msgs->Textos().front();
    EXPECT_TRUE(dito.startsWith(FimEm(arquivos) +
                                "\nNão foi impresso DARF para as declarações sem imposto a pagar:\n"))
        << dito.toStdString();
    // Takes what follows the heading and splits it into one entry per line. The sort makes the
    // comparison independent of the order in which the box names the declarations.
    QStringList deixadas = dito.section("sem imposto a pagar:\n", 1).split('\n');
    deixadas.sort();
    // The extra parentheses keep the comma inside the braces from being read as another argument
    // of the macro.
    EXPECT_EQ(deixadas, (QStringList{"529.982.247-25 - MARIA RESTITUÍDA", "987.654.321-00 - JOÃO SEM SALDO"}))
        << dito.toStdString();
    QString impresso;
    for (const QString& arquivo : arquivos)
        impresso += TextoPdf(arquivo);
    EXPECT_TRUE(impresso.contains("111.444.777-35"));
    EXPECT_TRUE(impresso.contains("123.456.789-09"));
    EXPECT_FALSE(impresso.contains("529.982.247-25"));
}

// With no PDF named and no printer, the slips printed go to the documents folder, and the run tells
// those files once, as every run does; the end of the print then names the declarations left out, and
// says neither that the slips went to a file named nor that no slip was printed.
TEST_P(SlipsSemImpostoTest, WithNoPdfNamedAMixTellsItsFilesOnceAndTheDeclarationsLeftOut)
{
    // With a default printer the slips would not have to fall back to the documents folder, so the
    // case cannot be set up on such a machine.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    const QString casa = pasta.filePath("casa");
    ASSERT_TRUE(QDir().mkpath(casa + "/Documents"));
    // While this variable names a PDF the slips go to it, so it has to be cleared for the
    // documents folder to be used.
    qunsetenv("VESK_GUIA_PDF");
    // Reads both variables when it is created and puts them back when it is destroyed, so they are
    // restored even when an ASSERT leaves the test early. It has to be created before the qputenv
    // calls below.
    struct Casa {
        QByteArray home = qgetenv("HOME");
        QByteArray config = qgetenv("XDG_CONFIG_HOME");
        ~Casa()
        {
            qputenv("HOME", home);
            // A null value means that the variable was not set before, so it is removed again;
            // setting it to empty text would not be the same.
            config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
        }
    } const antes;
    qputenv("HOME", casa.toUtf8());
    // Qt looks in this folder for the user's own settings of the standard folders. Without the
    // change, a documents folder set there could send the slip outside the test's folder.
    qputenv("XDG_CONFIG_HOME", (casa + "/.config").toUtf8());
    Declaracao("11144477735", 300, 1);
    Declaracao("52998224725", -250, 1, true, QStringLiteral("MARIA RESTITUÍDA"));
    ASSERT_NO_FATAL_FAILURE(ImprimirTodas(2));

    const QStringList arquivos = QDir(casa + "/Documents").entryList(QDir::Files);
    // The test does not know the name the slip is given, so it requires a single file and takes
    // the name from the folder.
    ASSERT_EQ(arquivos.size(), 1) << arquivos.join("|").toStdString();
    const QString arquivo = casa + "/Documents/" + arquivos.front();
    EXPECT_TRUE(TextoPdf(arquivo).contains("111.444.777-35"));
    // The boxes told in order, a bar between two.
    EXPECT_EQ(msgs->Textos().join("\n|").toStdString(),
              ("Não há impressora instalada. O que seria impresso foi gravado em:\n" + arquivo +
               ".\n|Fim da impressão.\nNão foi impresso DARF para as declarações sem imposto a pagar:\n"
               "529.982.247-25 - MARIA RESTITUÍDA")
                  .toStdString());
    EXPECT_FALSE(QFile::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Modos, SlipsSemImpostoTest,
                         ::testing::Values(TfrImpressao::Modo::Darf, TfrImpressao::Modo::DarfCodigoBarras),
                         [](const auto& info) {
                             return std::string(info.param == TfrImpressao::Modo::Darf ? "Darf"
                                                                                       : "DarfCodigoBarras");
                         });

// The settings name a PDF on a drive this user may not write (its lock on): the report and the slip
// with barcode alike name the file and why, and say nothing of an end of the print.
class PdfSemPermissaoTest : public ImpressaoDialogoTest,
                            public ::testing::WithParamInterface<TfrImpressao::Modo>
{
};

TEST_P(PdfSemPermissaoTest, APdfThatCannotBeWrittenIsNamedWithWhyAndNothingEnds)
{
    montagem_parada::Montagens montagens;
    const QString travada = pasta.filePath("travada");
    ASSERT_TRUE(QDir().mkpath(travada));
    // An empty text means that mounting is possible; otherwise it holds the reason. The mount
    // below reports in the same way, so a single check covers both steps.
    QString porQueNao = montagens.PorQueNao();
    if (porQueNao.isEmpty())
        porQueNao = montagens.Tmpfs(travada, QStringLiteral("tmpfs"), true);
    if (!porQueNao.isEmpty())
        GTEST_SKIP() << "this machine cannot mount a read-only drive here: " << porQueNao.toStdString();
    const QString nomeado = QDir(travada).filePath("impresso.pdf");
    qputenv("VESK_GUIA_PDF", nomeado.toUtf8());
    auto id = Declaracao("11144477735", 300, 1);
    Abrir(GetParam());
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    // The slip opens on the quota page, where printing with no quota checked would only ask for a
    // choice and never try the file.
    if (GetParam() != TfrImpressao::Modo::Declaracao)
        Clicar("cbQuota1");
    msgs->Limpar();
    Clicar("bImprimir");
    ASSERT_EQ(msgs->Textos().size(), 1) << msgs->Textos().join("|").toStdString();
    const QString dito = msgs->Textos().front();
    EXPECT_TRUE(dito.startsWith("Não foi possível gravar o arquivo " + nomeado + ": ")) << dito.toStdString();
    // The box must go on for more than two characters after the colon, so a bare path with an
    // empty reason fails.
    EXPECT_GT(dito.size(), ("Não foi possível gravar o arquivo " + nomeado + ": ").size() + 2) << "no reason";
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_TRUE(dialogo->isVisible());
    // Checks that the failed print left nothing behind, not even a file under another name.
    EXPECT_TRUE(QDir(travada).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Caminhos, PdfSemPermissaoTest,
    ::testing::Values(TfrImpressao::Modo::Declaracao, TfrImpressao::Modo::DarfCodigoBarras),
    [](const auto& info) {
        return std::string(info.param == TfrImpressao::Modo::Declaracao ? "Relatorio" : "DarfCodigoBarras");
    });

TEST_F(ImpressaoDialogoTest, AFailedPrintSaysWhyAndTheDialogStays)
{
    auto id = Declaracao("11144477735", 300, 1);
    // An ordinary file stands where the path needs a folder, so bloqueio/x.pdf cannot be created
    // whatever the user's permissions are. It is closed at once, as only its existence matters.
    QFile bloqueio(pasta.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    qputenv("VESK_GUIA_PDF", (bloqueio.fileName() + "/x.pdf").toUtf8());
    Abrir(TfrImpressao::Modo::Declaracao);
    ASSERT_TRUE(dialogo->IniciarComDeclaracao(id));
    Clicar("bImprimir");
    ASSERT_EQ(msgs->Textos().size(), 1);
    EXPECT_TRUE(msgs->Textos().front().startsWith("Não foi possível gravar o arquivo"));
    // The dialog stays on the page it was printing from, so the user can try again without
    // choosing anew.
    EXPECT_EQ(Pagina(), "tsTodaOuPartes");
    EXPECT_TRUE(dialogo->isVisible());
}

TEST_F(ImpressaoDialogoTest, TheOpenDialogPrintsItsList)
{
    Declaracao("11144477735", 300, 1);
    F().LimparCache();
    TfmAbrirDeclaracao abrir;
    abrir.show();
    QApplication::processEvents();
    auto* imprimir = abrir.findChild<QPushButton*>("btImprimir");
    ASSERT_NE(imprimir, nullptr);
    EXPECT_TRUE(imprimir->isEnabled());
    // This is a different dialog from the fixture's dialogo, so its button is found and clicked
    // directly.
    QTest::mouseClick(imprimir, Qt::LeftButton);
    const QString texto = TextoPdf();
    EXPECT_TRUE(texto.contains("RELAÇÃO DAS DECLARAÇÕES DO Vesk 2006"));
    EXPECT_TRUE(texto.contains("111.444.777-35"));
}

// The barcode entry warns before anything else, in the box the user sees: its line break is a
// real one, not the "%l" mark the text is written with.
TEST_F(ImpressaoDialogoTest, TheBarcodeNoticeBreaksItsLineBeforeTheWarning)
{
    // The recorder is kept so that it can be put back: this test needs real message boxes, and the
    // fixture's msgs shows none on the screen.
    const auto gravador = TMsgErro::Exibidor();
    TMsgErro::InstalarExibidor(std::make_shared<ExibidorDialogoQt>());
    QString aviso;
    bool dialogoAberto = false;
    QTimer atendente;
    // The call below blocks in one modal window after another, so a timer has to act as the user.
    // At each tick it looks at the window on top: a message box has its text kept and its OK
    // clicked, and the print dialog is rejected, which lets the call return.
    QObject::connect(&atendente, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
            // Each box shown replaces the text before it, so the checks at the end judge the last
            // one that was seen.
            aviso = caixa->text();
            caixa->button(QMessageBox::Ok)->click();
        } else if (auto* impressao = dynamic_cast<TfrImpressao*>(modal)) {
            dialogoAberto = true;
            impressao->reject();
            atendente.stop();
        }
    });
    // Started before the call, since nothing after it runs until the dialog is closed.
    atendente.start(10);
    TfrImpressao::ImprimirDarfCodigoBarras();
    // The timer stops itself when it meets the dialog; this covers a call that returns without
    // showing one.
    atendente.stop();
    TMsgErro::InstalarExibidor(gravador);

    // Shows that the call went on from the notice to the print dialog; if the dialog had never
    // opened, the text checks below could still pass.
    EXPECT_TRUE(dialogoAberto);
    EXPECT_FALSE(aviso.contains("%l")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("dentro do prazo legal.\nATENÇÃO : Para a impressão do Darf"))
        << aviso.toStdString();
}

} // namespace
