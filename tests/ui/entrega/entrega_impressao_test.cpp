// The receipt and fine-slip print dialogs, acted on as a user would: places chosen with the
// place buttons and the folder dialog, delivered declarations listed and ordered, the
// signature check on selection, and what each print sends (PDFs read back with pdftotext, the
// text receipt from its printer port). Delivered pairs come from the record toolkit signed as a
// transmission signs them, and once through the stand-in transmission program itself.

#include "ui/impressao/impressao_entregue.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

#include "delivery/gerador_txt.h"
#include "delivery/integridade_declaracao.h"
#include "delivery/trasvo_adaptor.h"
#include "printing/imp_texto.h"
#include "tests/printing/entrega_fixture.h"
#include "tests/support/usuario_comum.h"
#include "tests/ui/apoio/modal_teste.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/comum/botao_padrao.h"
#include "ui/widgets/janela_arquivo.h"

namespace
{

struct Entregue {
    QString cpf;
    QString nome;
    bool multa = false;
    bool reciboCurto = false;     // the receipt under the first eight characters of the name
    bool outraAssinatura = false; // signed for another declaration
    bool entregue = true;         // false: the declaration file alone
};

class ImpressaoEntregueTest : public entrega_teste::EntregaUiTest
{
  protected:
    void SetUp() override
    {
        EntregaUiTest::SetUp();
        local = pasta.filePath(QStringLiteral(".local/share/vesk.2006"));
        ASSERT_TRUE(QDir().mkpath(local));
        ASSERT_TRUE(dispositivos.isValid());
        ImpTexto::DefinirPastaDispositivos(dispositivos.path());
        ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("parallel:/dev/lp0"); });
        // The port's device, empty: what a text print sends lands in it.
        QFile(dispositivos.filePath(QStringLiteral("lp0"))).open(QIODevice::WriteOnly);
    }
    void TearDown() override
    {
        dialogo.reset();
        ImpTexto::DefinirConsultaDispositivo(nullptr);
        ImpTexto::DefinirPastaDispositivos(QString());
        EntregaUiTest::TearDown();
    }

    // A delivered declaration in `pasta`, as the transmission leaves it.
    static void Entregar(const QString& pasta, const Entregue& e)
    {
        entrega::Declaracao d;
        d.cpf = e.cpf;
        d.nome = e.nome;
        const QString hash = entrega::GravarDeclaracao(pasta, d);
        if (!e.entregue)
            return;
        entrega::Recibo r;
        r.cpf = e.cpf;
        r.multa = e.multa;
        r.hash = e.outraAssinatura ? QStringLiteral("1234567890") : hash;
        r.nomeArquivo = e.reciboCurto ? e.cpf.left(8) + ".DEC" : entrega::NomeDoArquivo(e.cpf);
        entrega::GravarRecibo(pasta, r);
    }

    // The receipt of `e` in `pasta` written again, signed for another declaration's number: a
    // receipt changed after the dialog listed the place.
    static void TrocarRecibo(const QString& pasta, const Entregue& e)
    {
        entrega::Recibo r;
        r.cpf = e.cpf;
        r.multa = e.multa;
        r.hash = QStringLiteral("1234567890");
        r.nomeArquivo = e.reciboCurto ? e.cpf.left(8) + ".DEC" : entrega::NomeDoArquivo(e.cpf);
        entrega::GravarRecibo(pasta, r);
    }

    template <class T> T* Abrir()
    {
        auto* aberto = new T(nullptr);
        dialogo.reset(aberto);
        Ativar(*aberto);
        return aberto;
    }

    // "Pastas", answering the folder dialog with a file of `pasta`.
    void EscolherPasta(const QString& pasta, const QString& arquivo)
    {
        AoMostrar<TJanelaArquivoVesk>(dialogo.get(), [pasta, arquivo](TJanelaArquivoVesk* escolha) {
            EscolherArquivo(escolha, QDir(pasta).filePath(arquivo));
        });
        dialogo->BotaoPastas()->click();
    }

    QStringList Itens() const
    {
        QStringList itens;
        auto* lista = dialogo->Lista();
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->item(i)->text();
        return itens;
    }

    QListWidgetItem* Item(const QString& nome) const
    {
        auto* lista = dialogo->Lista();
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().endsWith(nome))
                return lista->item(i);
        ADD_FAILURE() << "no row " << nome.toStdString();
        return nullptr;
    }

    // A click on a row, as the user selects it (the others are deselected).
    void Clicar(QListWidgetItem* item)
    {
        auto* lista = dialogo->Lista();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item).center());
        QApplication::processEvents();
    }
    // Ctrl+click: one more row selected.
    void Acrescentar(QListWidgetItem* item)
    {
        auto* lista = dialogo->Lista();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          lista->visualItemRect(item).center());
        QApplication::processEvents();
    }

    QString TextoPdf() const
    {
        QProcess processo;
        processo.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!processo.waitForFinished(60000))
            return {};
        return QString::fromUtf8(processo.readAllStandardOutput())
            .replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    }
    QByteArray TextoPorta() const { return Ler(dispositivos.filePath(QStringLiteral("lp0"))); }

    static QString Texto(const Entregue& e, const char* letra = "O")
    {
        IdDeclaracao id;
        id.SetCPF(e.cpf);
        return id.GetCPFFormatado() + "   " + letra + "   " + e.nome;
    }

    static QString NumeroExibido(const QString& pasta, const QString& cpf)
    {
        return EntregaDeclaracao::NumeroReciboExibicao(
            HashDoHeader(QDir(pasta).filePath(entrega::NomeDoArquivo(cpf))));
    }

    const Entregue jose{QStringLiteral("11144477735"), QStringLiteral("JOSE DA SILVA")};
    const Entregue ana{
        QStringLiteral("12345678909"), QStringLiteral("ANA PAULA"), false, false, false, false};
    const Entregue zulmira{QStringLiteral("52998224725"), QStringLiteral("ZULMIRA COSTA")};
    const Entregue bruno{QStringLiteral("98765432100"), QStringLiteral("BRUNO ALVES"), false, true};

    QString local;
    QTemporaryDir dispositivos;
    std::unique_ptr<TfrImpressaoEntregue> dialogo;
};

// By the name from the 22nd character, comparing character codes; equal names keep file order.
TEST(OrdenarPorNome, OrdersByTheNameKeepingEqualNamesInFileOrder)
{
    const QStringList itens = {
        QStringLiteral("111.444.777-35   O   MARIA"), QStringLiteral("529.982.247-25   O   ANA"),
        QStringLiteral("123.456.789-09   R   MARIA"), QStringLiteral("987.654.321-00   O   maria"),
        QStringLiteral("111.222.333-96   O   ÁLVARO")};
    EXPECT_EQ(TfrImpressaoRecibo::OrdenarPorNome(itens), (std::vector<int>{1, 0, 2, 3, 4}));
    EXPECT_TRUE(TfrImpressaoRecibo::OrdenarPorNome({}).empty());
}

TEST_F(ImpressaoEntregueTest, TheReceiptDialogListsTheDeliveredOnesOfADottedFolderAndOrdersThemByName)
{
    for (const Entregue& e : {jose, ana, zulmira, bruno})
        Entregar(local, e);
    auto* recibo = Abrir<TfrImpressaoRecibo>();
    EXPECT_EQ(recibo->windowTitle(), QStringLiteral("Impressão do Recibo"));
    EXPECT_FALSE(recibo->BotaoImprimir()->isEnabled());
    EXPECT_FALSE(recibo->findChild<QLabel*>(QStringLiteral("lCompleta"))->isVisible());

    EscolherPasta(local, entrega::NomeDoArquivo(zulmira.cpf).replace(".DEC", ".REC"));
    ASSERT_EQ(QDir(recibo->Pasta()).absolutePath(), QDir(local).absolutePath()) << Mostradas();
    // Ana's declaration has no receipt; Bruno's receipt has the short name.
    EXPECT_EQ(Itens(), (QStringList{Texto(jose), Texto(zulmira), Texto(bruno)})) << Mostradas();
    EXPECT_TRUE(recibo->findChild<QLabel*>(QStringLiteral("lCompleta"))->isVisible());
    EXPECT_EQ(recibo->findChild<QLabel*>(QStringLiteral("lCompleta"))->text(),
              QStringLiteral("O - Original"));

    // By name: the same folder again, without asking for it.
    {
        const DialogoProibido<TJanelaArquivoVesk> vigia;
        QTest::mouseClick(recibo->BotaoNome(), Qt::LeftButton, {},
                          QPoint(6, recibo->BotaoNome()->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(vigia.Abertos(), 0);
        EXPECT_EQ(Itens(), (QStringList{Texto(bruno), Texto(jose), Texto(zulmira)}));
        // "Pastas" again in a row lists the same folder without asking either.
        recibo->BotaoPastas()->click();
        QApplication::processEvents();
        EXPECT_EQ(vigia.Abertos(), 0);
        EXPECT_EQ(Itens().size(), 3);
    }

    // The selected row is its own declaration, checked; printing it deselects it.
    Clicar(Item(zulmira.nome));
    EXPECT_EQ(recibo->LabelCPF()->text(), QStringLiteral("CPF: 529.982.247-25"));
    EXPECT_EQ(recibo->LabelNome()->text(), QStringLiteral("Nome: ZULMIRA COSTA"));
    EXPECT_EQ(recibo->LabelRetifica()->text(), QStringLiteral("Original"));
    EXPECT_TRUE(recibo->BotaoImprimir()->isEnabled());
    EXPECT_TRUE(recibo->BotaoNormal()->isEnabled());
    EXPECT_TRUE(recibo->BotaoTexto()->isEnabled());
    EXPECT_FALSE(recibo->Acentos()->isEnabled());
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    const QString impresso = TextoPdf();
    EXPECT_TRUE(impresso.contains(QStringLiteral("ZULMIRA COSTA"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(NumeroExibido(local, zulmira.cpf))) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_TRUE(recibo->Lista()->selectedItems().isEmpty());

    // The short-named receipt is found and printed too.
    Clicar(Item(bruno.nome));
    EXPECT_TRUE(recibo->BotaoNormal()->isEnabled()) << Mostradas();
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(TextoPdf().contains(NumeroExibido(local, bruno.cpf)));
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
}

// A receipt that stops being its file's own once the place was listed is refused when the row is
// selected and when it is printed.
TEST_F(ImpressaoEntregueTest, AReceiptThatDoesNotBelongToItsDeclarationIsRefusedAndNotPrinted)
{
    Entregar(local, jose);
    Entregar(local, zulmira);
    auto* recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(local);
    ASSERT_EQ(Itens().size(), 2) << Mostradas();
    TrocarRecibo(local, zulmira);

    Clicar(Item(zulmira.nome));
    ASSERT_EQ(mensagens->Textos().size(), 1) << Mostradas();
    EXPECT_TRUE(Mostrou(QStringLiteral("As informações do recibo de entrega/darf de multa não correspondem à "
                                       "declaração selecionada.")))
        << Mostradas();
    EXPECT_FALSE(recibo->BotaoImprimir()->isEnabled());
    EXPECT_FALSE(recibo->BotaoNormal()->isEnabled());
    EXPECT_FALSE(recibo->BotaoTexto()->isEnabled());
    // The labels still show whose it is.
    EXPECT_EQ(recibo->LabelNome()->text(), QStringLiteral("Nome: ZULMIRA COSTA"));

    // Both selected in Normal mode: the good one prints and is deselected; the other is refused
    // again and stays selected.
    mensagens->Limpar();
    Acrescentar(Item(jose.nome));
    ASSERT_EQ(recibo->Lista()->selectedItems().size(), 2);
    ASSERT_TRUE(recibo->BotaoImprimir()->isEnabled());
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(mensagens->Textos().size(), 1) << Mostradas();
    const QString impresso = TextoPdf();
    EXPECT_TRUE(impresso.contains(QStringLiteral("JOSE DA SILVA"))) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(QStringLiteral("ZULMIRA")));
    EXPECT_FALSE(Item(jose.nome)->isSelected());
    EXPECT_TRUE(Item(zulmira.nome)->isSelected());
}

// Changed after the place was listed, it is refused when selected; listed again, it is not offered
// and is named with why.
TEST_F(ImpressaoEntregueTest, AReceiptWhoseControlsWereChangedIsRefused)
{
    Entregar(local, jose);
    auto* recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(local);
    ASSERT_EQ(Itens(), QStringList{Texto(jose)}) << Mostradas();
    QString rec = QDir(local).filePath(entrega::NomeDoArquivo(jose.cpf)).replace(".DEC", ".REC");
    QByteArray linhas = Ler(rec);
    linhas.replace("28042006", "29042006");
    QFile arquivo(rec);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(linhas);
    arquivo.close();
    Clicar(Item(jose.nome));
    EXPECT_TRUE(
        Mostrou(QStringLiteral("As informações do recibo de entrega foram corrompidas após sua gravação")))
        << Mostradas();
    EXPECT_FALSE(recibo->BotaoImprimir()->isEnabled());

    mensagens->Limpar();
    recibo->ListarLocal(local);
    EXPECT_EQ(Itens(), QStringList()) << Mostradas();
    ASSERT_EQ(mensagens->Textos().size(), 2) << Mostradas(); // the receipt named, then nothing to list
    EXPECT_TRUE(mensagens->Textos()[0].contains(rec)) << Mostradas();
    EXPECT_TRUE(mensagens->Textos()[0].contains(
        QStringLiteral("As informações do recibo de entrega foram corrompidas após sua gravação")))
        << Mostradas();
}

// Text mode checks each receipt against its file as the report does, with the same refusal; the
// others print, and every item stays selected.
TEST_F(ImpressaoEntregueTest, TextModeChecksEverySelectedItemAsTheReportDoesAndKeepsThemSelected)
{
    Entregar(local, jose);
    Entregar(local, zulmira);
    auto* recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(local);
    ASSERT_EQ(Itens().size(), 2) << Mostradas();
    TrocarRecibo(local, zulmira);
    Clicar(Item(jose.nome));
    QTest::mouseClick(recibo->BotaoTexto(), Qt::LeftButton, {},
                      QPoint(6, recibo->BotaoTexto()->height() / 2));
    EXPECT_TRUE(recibo->Acentos()->isEnabled());
    EXPECT_EQ(recibo->Acentos()->currentText(), QStringLiteral("S/ACENTO"));
    mensagens->Limpar();
    recibo->Lista()->item(1)->setSelected(true); // as a Ctrl+click, without the single-row check

    // Cancel at the mode question prints nothing.
    mensagens->Responder(TResultadoModal::Cancelar);
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(Mostrou(QStringLiteral("O programa VESK2006 permite também a impressão em modo texto")));
    EXPECT_EQ(QFileInfo(dispositivos.filePath(QStringLiteral("lp0"))).size(), 0);

    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Ok);
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    // The mode question, then the refusal of the receipt signed for another declaration.
    ASSERT_EQ(mensagens->Textos().size(), 2) << Mostradas();
    EXPECT_TRUE(mensagens->Textos()[1].contains(
        QStringLiteral("As informações do recibo de entrega/darf de multa não correspondem à "
                       "declaração selecionada.")))
        << Mostradas();
    const QByteArray porta = TextoPorta();
    EXPECT_TRUE(porta.contains("JOSE DA SILVA")) << porta.constData();
    EXPECT_TRUE(porta.contains("RECIBO DE ENTREGA"));
    EXPECT_FALSE(porta.contains("ZULMIRA COSTA")) << porta.constData();
    EXPECT_EQ(recibo->Lista()->selectedItems().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(ImpressaoEntregueTest, ADamagedDeclarationFileIsRefusedWithItsOwnMessageAndNothingPrints)
{
    // Each damage leaves every line's own control right and the receipt beside the file good.
    const auto reescrever16 = [](QStringList& linhas) {
        TRegistroVeskTXT registro(DocDeclaracao, QStringLiteral("16"));
        registro.LerLinha(linhas[1]);
        registro.GetCampo(QStringLiteral("NR_TELEFONE")).SetConteudo(QStringLiteral("99998888"));
        registro.CalcularControle();
        linhas[1] = registro.GerarLinha();
    };
    struct Caso {
        const char* nome;
        std::function<void(QStringList&)> danificar;
    };
    const Caso casos[] = {
        {"record 16 deleted", [](QStringList& l) { l.removeAt(1); }},
        {"record 16 edited, its control made again", reescrever16},
        {"receipt part gone", [](QStringList& l) { l = l.mid(0, l.size() - 3); }},
    };
    Entregue tardia = bruno;
    tardia.multa = true;
    tardia.reciboCurto = false;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const Entregue& e : {jose, zulmira, tardia})
            Entregar(local, e);
        for (const Entregue& e : {jose, tardia}) {
            const QString arquivo = QDir(local).filePath(entrega::NomeDoArquivo(e.cpf));
            QStringList linhas = Linhas(arquivo);
            ASSERT_TRUE(linhas.value(1).startsWith(QLatin1String("16")));
            caso.danificar(linhas);
            QFile saida(arquivo);
            ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
            saida.write(
                TClasseStr::ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        }
        // One error box, the file's damage with the file's name.
        const auto danoDoArquivo = [&](const Entregue& e, qsizetype mensagem = 0) {
            ASSERT_GT(mensagens->Textos().size(), mensagem) << Mostradas();
            const QString texto = mensagens->Textos()[mensagem];
            EXPECT_TRUE(texto.startsWith(IntegridadeDeclaracao::kCorrompida)) << Mostradas();
            EXPECT_TRUE(texto.contains(entrega::NomeDoArquivo(e.cpf))) << Mostradas();
            EXPECT_EQ(mensagens->Mensagens()[static_cast<std::size_t>(mensagem)].tipo, TTipoDialogo::Erro);
        };

        // The receipt dialog: selected, it is refused and nothing can be printed.
        auto* recibo = Abrir<TfrImpressaoRecibo>();
        recibo->ListarLocal(local);
        ASSERT_EQ(Itens(), (QStringList{Texto(jose), Texto(zulmira), Texto(bruno)})) << Mostradas();
        mensagens->Limpar();
        Clicar(Item(jose.nome));
        EXPECT_EQ(mensagens->Textos().size(), 1) << Mostradas();
        danoDoArquivo(jose);
        EXPECT_FALSE(recibo->BotaoImprimir()->isEnabled());
        EXPECT_FALSE(recibo->BotaoNormal()->isEnabled());

        // In text, where the signature goes unchecked, the file is checked all the same.
        Clicar(Item(zulmira.nome));
        QTest::mouseClick(recibo->BotaoTexto(), Qt::LeftButton, {},
                          QPoint(6, recibo->BotaoTexto()->height() / 2));
        Item(jose.nome)->setSelected(true); // as a Ctrl+click, without the single-row check
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Ok); // the text-mode question
        QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
        EXPECT_EQ(mensagens->Textos().size(), 2) << Mostradas();
        danoDoArquivo(jose, 1);
        EXPECT_FALSE(TextoPorta().contains("JOSE DA SILVA")) << TextoPorta().constData();

        // The fine-slip dialog, opened while the receipt dialog is still the active window: the
        // same refusal.
        auto* multa = Abrir<TfrImpressaoDarfMulta>();
        multa->ListarLocal(local);
        ASSERT_EQ(Itens(), QStringList{Texto(bruno)}) << Mostradas();
        mensagens->Limpar();
        Clicar(Item(bruno.nome));
        EXPECT_EQ(mensagens->Textos().size(), 1) << Mostradas();
        danoDoArquivo(tardia);
        EXPECT_FALSE(multa->BotaoImprimir()->isEnabled());
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// Each dialog opens while the one before is still the active window, whose window it then shows
// over; the one before is deleted first, and the new one lives on and works.
TEST_F(ImpressaoEntregueTest, ADialogOpenedOverAnotherOutlivesIt)
{
    Entregar(local, jose);
    Entregue tardia = bruno;
    tardia.multa = true;
    Entregar(local, tardia);
    auto* recibo = Abrir<TfrImpressaoRecibo>();
    ASSERT_EQ(QApplication::activeWindow(), recibo);
    auto* multa = Abrir<TfrImpressaoDarfMulta>();
    EXPECT_EQ(QApplication::activeWindow(), multa);
    multa->ListarLocal(local);
    EXPECT_EQ(Itens(), QStringList{Texto(bruno)}) << Mostradas();
    recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(local);
    EXPECT_EQ(Itens(), (QStringList{Texto(jose), Texto(bruno)})) << Mostradas();

    // One on screen over the window deleted stays on screen.
    auto porCima = std::make_unique<TfrImpressaoDarfMulta>(nullptr);
    Ativar(*porCima);
    dialogo.reset();
    EXPECT_EQ(porCima->parentWidget(), nullptr);
    EXPECT_TRUE(porCima->isVisible());
}

TEST_F(ImpressaoEntregueTest, AReceiptWithAFineNoticeIsNotPrintedInText)
{
    Entregue tardia = jose;
    tardia.multa = true;
    Entregar(local, tardia);
    auto* recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(local);
    Clicar(Item(jose.nome));
    QTest::mouseClick(recibo->BotaoTexto(), Qt::LeftButton, {},
                      QPoint(6, recibo->BotaoTexto()->height() / 2));
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(
        Mostrou(QStringLiteral("Este recibo possui notificação de multa, por isso não será impresso em "
                               "modo texto.")))
        << Mostradas();
    EXPECT_EQ(QFileInfo(dispositivos.filePath(QStringLiteral("lp0"))).size(), 0);
}

// Both dialogs, a row chosen: Enter, as the keyboard sends it to the window, does what a click on
// "Imprimir", the default shown, does (the same boxes, the same PDF, the row deselected alike);
// Escape closes the dialog with nothing printed and nothing said.
TEST_F(ImpressaoEntregueTest, EnterPrintsAsTheDefaultButtonsClickDoesAndEscapeCancels)
{
    Entregue tardia = zulmira;
    tardia.multa = true;
    Entregar(local, tardia);
    enum class Gesto { Clique, Enter, Escape };
    const auto fazer = [&](bool multa, Gesto gesto) {
        dialogo.reset();
        QFile::remove(pdf);
        if (multa)
            Abrir<TfrImpressaoDarfMulta>();
        else
            Abrir<TfrImpressaoRecibo>();
        EscolherPasta(local, entrega::NomeDoArquivo(tardia.cpf).replace(".DEC", ".REC"));
        Clicar(Item(tardia.nome));
        mensagens->Limpar();
        EXPECT_EQ(botao_padrao::BotaoPadrao(*dialogo), dialogo->BotaoImprimir());
        if (gesto == Gesto::Clique)
            QTest::mouseClick(dialogo->BotaoImprimir(), Qt::LeftButton);
        else
            QTest::keyClick(dialogo->windowHandle(), gesto == Gesto::Enter ? Qt::Key_Return : Qt::Key_Escape);
        QApplication::processEvents();
        return QStringLiteral("caixas: [%1]\npdf: %2\naberto: %3\nselecionadas: %4")
            .arg(mensagens->Textos().join(" | "),
                 QFile::exists(pdf) ? (TextoPdf().contains("529.982.247-25") ? "com o CPF" : "sem o CPF")
                                    : "nenhum")
            .arg(dialogo->isVisible())
            .arg(dialogo->Lista()->selectedItems().size())
            .toStdString();
    };
    for (const bool multa : {false, true}) {
        SCOPED_TRACE(multa ? "Darf de multa" : "Recibo");
        const std::string clique = fazer(multa, Gesto::Clique);
        EXPECT_NE(clique.find("pdf: com o CPF"), std::string::npos) << clique;
        EXPECT_EQ(fazer(multa, Gesto::Enter), clique);
        EXPECT_EQ(fazer(multa, Gesto::Escape), "caixas: []\npdf: nenhum\naberto: 0\nselecionadas: 1");
    }
}

TEST_F(ImpressaoEntregueTest, PlacesWithoutDeliveredDeclarationsSaySo)
{
    auto* recibo = Abrir<TfrImpressaoRecibo>();
    // The program's unit: GRAVADAS of the application folder, empty.
    QTest::mouseClick(recibo->BotaoDiscoRigido(), Qt::LeftButton);
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Unidade não contém declaração.")})
        << Mostradas();
    EXPECT_EQ(QDir(recibo->Pasta()).absolutePath(), QDir(EntregaDeclaracao::PastaGravadas()).absolutePath());

    // Declarations, none delivered.
    mensagens->Limpar();
    Entregar(EntregaDeclaracao::PastaGravadas(), ana);
    QTest::mouseClick(recibo->BotaoDiscoRigido(), Qt::LeftButton);
    EXPECT_EQ(mensagens->Textos(), QStringList{TfrImpressaoRecibo::kSemRecibo});
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Aviso);
    EXPECT_EQ(recibo->Lista()->count(), 0);

    // Delivered ones appear.
    mensagens->Limpar();
    Entregar(EntregaDeclaracao::PastaGravadas(), jose);
    QTest::mouseClick(recibo->BotaoDiscoRigido(), Qt::LeftButton);
    EXPECT_EQ(Itens(), QStringList{Texto(jose)}) << Mostradas();

    // A folder that cannot be read.
    mensagens->Limpar();
    recibo->ListarLocal(pasta.filePath(QStringLiteral("nao-existe")));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Erro de acesso ao drive.")});
    EXPECT_EQ(recibo->Lista()->count(), 0);
}

TEST_F(ImpressaoEntregueTest, TheFineSlipDialogListsOnlyReceiptsWithANoticeAndPrintsTheSlip)
{
    Entregue tardia = zulmira;
    tardia.multa = true;
    Entregue tardiaCurta = bruno;
    tardiaCurta.multa = true;
    for (const Entregue& e : {jose, tardia, tardiaCurta})
        Entregar(local, e);
    auto* multa = Abrir<TfrImpressaoDarfMulta>();
    EXPECT_EQ(multa->windowTitle(), QStringLiteral("Impressão de Darf de Multa por Atraso na Entrega"));
    EXPECT_EQ(multa->findChild<QRadioButton*>(QStringLiteral("rbNome")), nullptr);
    EscolherPasta(local, entrega::NomeDoArquivo(jose.cpf).replace(".DEC", ".REC"));
    EXPECT_EQ(Itens(), (QStringList{Texto(zulmira), Texto(bruno)})) << Mostradas();

    Clicar(Item(zulmira.nome));
    EXPECT_TRUE(multa->BotaoImprimir()->isEnabled());
    QTest::mouseClick(multa->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    const QString slip = TextoPdf();
    for (const char* texto :
         {"ZULMIRA COSTA", "529.982.247-25", "02/05/2006", "5320", "31/05/2006", "165,74"})
        EXPECT_TRUE(slip.contains(QString::fromUtf8(texto))) << texto << "\n" << slip.toStdString();
    EXPECT_TRUE(multa->Lista()->selectedItems().isEmpty());

    // The short-named receipt's slip.
    Clicar(Item(bruno.nome));
    QTest::mouseClick(multa->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    EXPECT_TRUE(TextoPdf().contains(QStringLiteral("987.654.321-00")));

    // "Pastas" asks on every click; a folder without fine notices says so.
    const QString semMulta = pasta.filePath(QStringLiteral("sem-multa"));
    ASSERT_TRUE(QDir().mkpath(semMulta));
    Entregar(semMulta, jose);
    EscolherPasta(semMulta, entrega::NomeDoArquivo(jose.cpf).replace(".DEC", ".REC"));
    EXPECT_EQ(QDir(multa->Pasta()).absolutePath(), QDir(semMulta).absolutePath());
    EXPECT_EQ(mensagens->Textos(), QStringList{TfrImpressaoDarfMulta::kSemMulta});
    EXPECT_EQ(multa->Lista()->count(), 0);
}

// A declaration recorded and delivered late through the stand-in transmission program: its
// receipt report shows the notification and its fine slip the notice's due date.
TEST_F(ImpressaoEntregueTest, ADeliveryThroughTheTransmissionProgramPrintsItsReceiptAndFineSlip)
{
    const auto id = Armazenar(true);
    Rendimento(*id, 60000, 0);
    Fachada()->SalvarDeclaracao(*id);
    GeradorTXT gravacao;
    const QString caminho = gravacao.GravarDeclaracao(id, saida);
    trasvolino->Configurar(2, "200602", "MesesAtraso=3\r\nMulta=272,16\r\nDataRecepcao=01052006101500\r\n");
    QString mensagem;
    ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, TrasvoAdaptor::kModoNormal),
              TrasvoAdaptor::kEntregueComAtraso)
        << mensagem.toStdString();
    EntregaDeclaracao::RegistrarTransmissao(caminho, nullptr);
    const QString numero = EntregaDeclaracao::NumeroReciboExibicao(HashDoHeader(caminho));

    auto* recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(saida);
    ASSERT_EQ(Itens().size(), 1) << Mostradas();
    Clicar(recibo->Lista()->item(0));
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    const QString impresso = TextoPdf();
    for (const QString& texto :
         {QStringLiteral("RECIBO DE ENTREGA DA DECLARAÇÃO DE AJUSTE ANUAL COMPLETA"), numero,
          QStringLiteral("Declaração recebida via Internet"), QStringLiteral("pelo Agente Receptor Norval"),
          QStringLiteral("em 01/05/2006 às 10:15:00"), QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO"),
          QStringLiteral("R$272,16")})
        EXPECT_TRUE(impresso.contains(texto)) << texto.toStdString() << "\n" << impresso.toStdString();

    dialogo.reset();
    auto* multa = Abrir<TfrImpressaoDarfMulta>();
    multa->ListarLocal(saida);
    ASSERT_EQ(Itens().size(), 1) << Mostradas();
    Clicar(multa->Lista()->item(0));
    QTest::mouseClick(multa->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    const QString slip = TextoPdf();
    for (const char* texto : {"31/05/2006", "5320", "02/05/2006", "272,16", "111.444.777-35"})
        EXPECT_TRUE(slip.contains(QString::fromUtf8(texto))) << texto << "\n" << slip.toStdString();
}

} // namespace

// A delivered declaration whose file does not read as a declaration is left out and named in one
// error box, with why and where the delivered copy is; the others are listed all the same. A file
// without a receipt, which neither dialog would list, is not told of.
TEST_F(ImpressaoEntregueTest, ADeliveredFileThatDoesNotReadIsNamedAndHidesNoOther)
{
    Entregue tardia = zulmira;
    tardia.multa = true;
    Entregue ilegivel = bruno; // its receipt under the first eight characters of its name
    ilegivel.multa = true;
    for (const Entregue& e : {jose, tardia, ilegivel, ana})
        Entregar(local, e);
    for (const Entregue& e : {ilegivel, ana}) {
        QFile lixo(QDir(local).filePath(entrega::NomeDoArquivo(e.cpf)));
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lixo.write("lixo\r\n");
    }
    const QString ruim = QDir(local).filePath(entrega::NomeDoArquivo(ilegivel.cpf));
    const auto nomeado = [&] {
        ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
        EXPECT_EQ(mensagens->Mensagens()[0].tipo, TTipoDialogo::Erro);
        const QString texto = mensagens->Textos()[0];
        for (const QString& trecho :
             {TransmissorTXT::TextoRecusado(
                  {ruim, QStringLiteral("As informações do Header da declaração foram corrompidas após sua "
                                        "gravação.")}),
              QStringLiteral("Esse arquivo não será oferecido para impressão."),
              QStringLiteral("TRANSMITIDAS")})
            EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << Mostradas();
        EXPECT_FALSE(texto.contains(entrega::NomeDoArquivo(ana.cpf))) << Mostradas();
    };

    auto* recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(local);
    EXPECT_EQ(Itens(), (QStringList{Texto(jose), Texto(zulmira)})) << Mostradas();
    nomeado();

    mensagens->Limpar();
    auto* multa = Abrir<TfrImpressaoDarfMulta>();
    multa->ListarLocal(local);
    EXPECT_EQ(Itens(), QStringList{Texto(zulmira)}) << Mostradas();
    nomeado();
}

namespace
{

// The one box a listing showed: its text, and the account beneath it when it has one.
QString TextoDaCaixa(const MsgGravador& gravador)
{
    if (gravador.Mensagens().empty())
        return {};
    const TPedidoDialogo& caixa = gravador.Mensagens().front();
    return caixa.texto + u'\n' + caixa.detalhe;
}

} // namespace

// A file is offered only beside a receipt that is its own: the rectifying declaration beside the
// original's receipt under the short name they share, and a file recorded again beside the receipt
// of its earlier recording, are left out and named with why, in one box; the others are listed.
TEST_F(ImpressaoEntregueTest, AFileBesideAReceiptNotItsOwnIsNotOfferedAndIsNamed)
{
    Entregue original = jose;
    original.reciboCurto = true;
    Entregar(local, original);
    // José's rectifying declaration, recorded after the original's delivery and never delivered.
    entrega::Declaracao retificadora;
    retificadora.cpf = jose.cpf;
    retificadora.nome = jose.nome;
    retificadora.retificadora = true;
    retificadora.telefone = QStringLiteral("33335555");
    entrega::GravarDeclaracao(local, retificadora);
    // Zulmira's file recorded again after its delivery: the receipt of the first recording stays.
    Entregar(local, zulmira);
    entrega::Declaracao deNovo;
    deNovo.cpf = zulmira.cpf;
    deNovo.nome = zulmira.nome;
    deNovo.telefone = QStringLiteral("33335555");
    entrega::GravarDeclaracao(local, deNovo);
    Entregar(local, bruno);

    auto* recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(local);
    EXPECT_EQ(Itens(), (QStringList{Texto(jose), Texto(bruno)})) << Mostradas();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    const QString caixa = TextoDaCaixa(*mensagens);
    const QDir lugar(local);
    const QString retif = lugar.filePath(entrega::NomeDoArquivo(jose.cpf, true));
    const QString regravada = lugar.filePath(entrega::NomeDoArquivo(zulmira.cpf));
    for (const QString& trecho : {QStringLiteral("O recibo %1 não é o da entrega do arquivo %2")
                                      .arg(lugar.filePath(jose.cpf.left(8) + ".REC"), retif),
                                  QStringLiteral("O recibo %1 não é o da entrega do arquivo %2")
                                      .arg(QString(regravada).replace(".DEC", ".REC"), regravada),
                                  QStringLiteral("Esse arquivo não será oferecido para impressão.")})
        EXPECT_TRUE(caixa.contains(trecho)) << trecho.toStdString() << "\n" << caixa.toStdString();
    EXPECT_FALSE(caixa.contains(lugar.filePath(entrega::NomeDoArquivo(jose.cpf)))) << caixa.toStdString();
    EXPECT_FALSE(caixa.contains(entrega::NomeDoArquivo(bruno.cpf))) << caixa.toStdString();

    // The original prints, its receipt found under the short name.
    mensagens->Limpar();
    Clicar(Item(jose.nome));
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    EXPECT_TRUE(TextoPdf().contains(NumeroExibido(local, jose.cpf)));
}

// Each receipt is read on its own: one that cannot be read (another user's, garbage, a folder where
// the receipt should be) is left out and named with its path and why, in one box, and hides no
// other declaration: the late one is listed by both dialogs.
TEST_F(ImpressaoEntregueTest, AReceiptThatDoesNotReadIsNamedAndHidesNoOther)
{
    // A place the unprivileged user may read, as a pen drive is.
    QTemporaryDir aberta;
    ASSERT_TRUE(aberta.isValid());
    const QString lugar = aberta.path();
    Entregue tardia = zulmira;
    tardia.multa = true;
    Entregue deOutroUsuario = jose;
    deOutroUsuario.multa = true;
    Entregue lixo = bruno;
    lixo.reciboCurto = false;
    lixo.multa = true;
    Entregue umaPasta = ana;
    umaPasta.entregue = true;
    umaPasta.multa = true;
    for (const Entregue& e : {tardia, deOutroUsuario, lixo, umaPasta})
        Entregar(lugar, e);
    const auto recibo = [&lugar](const Entregue& e) {
        return QDir(lugar).filePath(entrega::NomeDoArquivo(e.cpf)).replace(".DEC", ".REC");
    };
    {
        QFile arquivo(recibo(lixo));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write("lixo\r\n");
    }
    ASSERT_TRUE(QFile::remove(recibo(umaPasta)));
    ASSERT_TRUE(QDir().mkdir(recibo(umaPasta)));
    for (const QString& nome : QDir(lugar).entryList(QDir::Files))
        ASSERT_EQ(::chmod(QFile::encodeName(QDir(lugar).filePath(nome)).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(lugar).constData(), 0755), 0);
    // Root's, of mode 600: another user's file to the unprivileged user. As any other user, his own
    // file closed to himself.
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(QFile::encodeName(recibo(deOutroUsuario)).constData(), root ? 0600 : 0), 0);

    const QStringList ditos = {
        recibo(deOutroUsuario) + QStringLiteral(", do arquivo ") +
            QDir(lugar).filePath(entrega::NomeDoArquivo(jose.cpf)) + QStringLiteral(", não pôde ser lido: ") +
            QStringLiteral("Permissão negada."),
        root
            ? QStringLiteral("O arquivo é do usuário root, e este usuário não tem permissão para lê-lo: peça "
                             "ao usuário root")
            : QStringLiteral("O arquivo é deste mesmo usuário, mas ele não tem permissão para lê-lo"),
        recibo(lixo) + QStringLiteral(", do arquivo ") +
            QDir(lugar).filePath(entrega::NomeDoArquivo(bruno.cpf)) +
            QStringLiteral(", não pôde ser lido: As informações do recibo de entrega foram corrompidas após "
                           "sua gravação."),
        recibo(umaPasta) + QStringLiteral(", do arquivo ") +
            QDir(lugar).filePath(entrega::NomeDoArquivo(ana.cpf)) +
            QStringLiteral(", não pôde ser lido: O nome não é de um arquivo comum."),
    };
    const auto listar = [&](TfrImpressaoEntregue& dialogo) {
        mensagens->Limpar();
        usuario_comum::ComoUsuarioComum comum;
        ASSERT_TRUE(comum.Valido());
        dialogo.ListarLocal(lugar);
    };

    auto* multa = Abrir<TfrImpressaoDarfMulta>();
    ASSERT_NO_FATAL_FAILURE(listar(*multa));
    EXPECT_EQ(Itens(), QStringList{Texto(zulmira)}) << Mostradas();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    for (const QString& dito : ditos)
        EXPECT_TRUE(TextoDaCaixa(*mensagens).contains(dito)) << dito.toStdString() << "\n"
                                                             << TextoDaCaixa(*mensagens).toStdString();

    // The late one's slip prints.
    mensagens->Limpar();
    Clicar(Item(zulmira.nome));
    QTest::mouseClick(multa->BotaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    EXPECT_TRUE(TextoPdf().contains(QStringLiteral("529.982.247-25")));

    auto* recibos = Abrir<TfrImpressaoRecibo>();
    ASSERT_NO_FATAL_FAILURE(listar(*recibos));
    EXPECT_EQ(Itens(), QStringList{Texto(zulmira)}) << Mostradas();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    for (const QString& dito : ditos)
        EXPECT_TRUE(TextoDaCaixa(*mensagens).contains(dito)) << dito.toStdString() << "\n"
                                                             << TextoDaCaixa(*mensagens).toStdString();
}

// Without a printer port, every receipt printed in text by one click reaches the one PDF, in the
// list's order.
TEST_F(ImpressaoEntregueTest, TextReceiptsOfOneClickAllReachThePdf)
{
    ImpTexto::DefinirConsultaDispositivo([] { return QString(); });
    Entregar(local, jose);
    Entregar(local, zulmira);
    auto* recibo = Abrir<TfrImpressaoRecibo>();
    recibo->ListarLocal(local);
    ASSERT_EQ(Itens(), (QStringList{Texto(jose), Texto(zulmira)})) << Mostradas();
    Clicar(Item(jose.nome));
    Acrescentar(Item(zulmira.nome));
    QTest::mouseClick(recibo->BotaoTexto(), Qt::LeftButton, {},
                      QPoint(6, recibo->BotaoTexto()->height() / 2));
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Ok); // the text-mode question
    QTest::mouseClick(recibo->BotaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(mensagens->Textos().size(), 1) << Mostradas();
    const QString impresso = TextoPdf();
    const qsizetype joseEm = impresso.indexOf(QStringLiteral("JOSE DA SILVA"));
    EXPECT_GE(joseEm, 0) << impresso.toStdString();
    EXPECT_GT(impresso.indexOf(QStringLiteral("ZULMIRA COSTA")), joseEm) << impresso.toStdString();
}

// A receipt taken away after the place was listed (a pen drive swapped, the file moved): the row picked,
// or printed beside another in either mode, is told with the file and the place, and the place is
// listed again; the other row prints.
TEST_F(ImpressaoEntregueTest, AReceiptGoneSinceTheListingIsToldAndThePlaceListedAgain)
{
    enum class Gesto { Clique, Normal, Texto, DarfMulta };
    for (const Gesto gesto : {Gesto::Clique, Gesto::Normal, Gesto::Texto, Gesto::DarfMulta}) {
        SCOPED_TRACE(static_cast<int>(gesto));
        ASSERT_TRUE(QDir(local).removeRecursively() && QDir().mkpath(local));
        QFile::remove(pdf);
        Entregue fica = jose;
        Entregue sai = zulmira;
        fica.multa = sai.multa = gesto == Gesto::DarfMulta;
        Entregar(local, fica);
        Entregar(local, sai);
        if (gesto == Gesto::DarfMulta)
            Abrir<TfrImpressaoDarfMulta>();
        else
            Abrir<TfrImpressaoRecibo>();
        dialogo->ListarLocal(local);
        ASSERT_EQ(Itens(), (QStringList{Texto(jose), Texto(zulmira)})) << Mostradas();
        mensagens->Limpar();
        if (gesto != Gesto::Clique) {
            Clicar(Item(jose.nome));
            if (gesto == Gesto::Texto) {
                auto* texto = static_cast<TfrImpressaoRecibo*>(dialogo.get())->BotaoTexto();
                QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(6, texto->height() / 2));
                mensagens->Responder(TResultadoModal::Ok); // the text mode's question
            }
            Item(zulmira.nome)->setSelected(true);
        }
        ASSERT_TRUE(
            QFile::remove(QDir(local).filePath(entrega::NomeDoArquivo(zulmira.cpf)).replace(".DEC", ".REC")));

        if (gesto == Gesto::Clique)
            Clicar(Item(zulmira.nome));
        else
            QTest::mouseClick(dialogo->BotaoImprimir(), Qt::LeftButton);
        const QString dita = TMsgErro::FmtMsgErr(
            QStringLiteral("%s"), {TfrImpressaoEntregue::kReciboAusente.arg(
                                      entrega::NomeDoArquivo(zulmira.cpf), QDir::toNativeSeparators(local))});
        ASSERT_EQ(mensagens->Textos().size(), gesto == Gesto::Texto ? 2 : 1) << Mostradas();
        EXPECT_EQ(mensagens->Textos().last(), dita);
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        EXPECT_EQ(Itens(), QStringList{Texto(jose)}) << Mostradas();
        if (gesto == Gesto::Clique)
            continue;
        const QString impresso = gesto == Gesto::Texto ? QString::fromLatin1(TextoPorta()) : TextoPdf();
        EXPECT_TRUE(impresso.contains(QStringLiteral("111.444.777-35"))) << impresso.toStdString();
        EXPECT_FALSE(impresso.contains(QStringLiteral("529.982.247-25"))) << impresso.toStdString();
    }
}
