#include "ui/principal/pendencias.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/widgets/bevel_label.h"

namespace
{

Pendencia Erro(const char* ficha, const char* mensagem, int item = 0)
{
    return Pendencia(true, item, QString::fromUtf8(mensagem), QStringLiteral("Campo"),
                     QString::fromUtf8(ficha));
}

Pendencia Aviso(const char* ficha, const char* mensagem)
{
    return Pendencia(false, 0, QString::fromUtf8(mensagem), QStringLiteral("Campo"),
                     QString::fromUtf8(ficha));
}

class MostraCamposGravador : public IMostraCampos
{
  public:
    void MostrarCampo(IdDeclaracao& declaracao, const Pendencia& pendencia) override
    {
        declaracoes.push_back(&declaracao);
        pendencias.push_back(pendencia);
    }
    std::vector<IdDeclaracao*> declaracoes;
    ListaPendencias pendencias;
};

// A run over a data folder of its own holding one declaration with nothing filled in yet.
class PendenciasTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        id = std::make_shared<IdDeclaracao>(QStringLiteral("11144477735"));
        id->SetCPF(QStringLiteral("11144477735"));
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        ASSERT_NE(execucao->Fachada()->RecuperarDeclaracao(id), nullptr);
        execucao->Fachada()->SalvarDeclaracao(*id);
    }
    void TearDown() override
    {
        TfmPendencia::Descartar();
        execucao.reset();
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
};

TEST_F(PendenciasTest, EachFichaHeadsItsPendenciesInModelOrder)
{
    TPanelLink lista;
    lista.CarregarPendencias({Erro("Identificação do Contribuinte", "Nome em branco"),
                              Aviso("Identificação do Contribuinte", "Verifique o CEP!"),
                              Erro("Bens e Direitos", "Discriminação do bem não pode ser omitida", 2),
                              Aviso("Dependentes", "Dependente sem CPF"),
                              Aviso("Bens e Direitos", "Valor zerado")});
    const QStringList esperado{QStringLiteral("Identificação do Contribuinte"),
                               QStringLiteral("Nome em branco."),
                               QStringLiteral("Verifique o CEP!"),
                               QStringLiteral("Bens e Direitos"),
                               QStringLiteral("Discriminação do bem não pode ser omitida."),
                               QStringLiteral("Dependentes"),
                               QStringLiteral("Dependente sem CPF."),
                               QStringLiteral("Bens e Direitos"),
                               QStringLiteral("Valor zerado.")};
    ASSERT_EQ(lista.QuantidadeLinhas(), esperado.size());
    for (int i = 0; i < lista.QuantidadeLinhas(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lista.TextoLinha(i), esperado.at(i));
        const bool cabecalho = i == 0 || i == 3 || i == 5 || i == 7;
        EXPECT_EQ(lista.Linha(i)->EhLink(), !cabecalho);
        EXPECT_EQ(lista.Linha(i)->font().bold(), cabecalho);
    }
    EXPECT_EQ(lista.Linha(4)->IndiceImagem(), ImagemErro);
    EXPECT_EQ(lista.Linha(4)->GetPendencia()->GetItem(), 2);
    EXPECT_EQ(lista.Linha(2)->IndiceImagem(), ImagemAviso);
    EXPECT_EQ(lista.QuantidadeErros(), 2);
    EXPECT_EQ(lista.QuantidadeAvisos(), 3);
    EXPECT_EQ(lista.ProximoTopo(), TPanelLink::TopoInicial + 9 * 18);
    EXPECT_EQ(lista.Linha(1)->geometry().top(), TPanelLink::TopoInicial + 18);
}

// Lines are made before the list is laid out (the main window fills the list, then shows it):
// once shown, and at every width, each line spans the list and none overlaps the next.
TEST_F(PendenciasTest, LinesSpanTheListWhenShownAndAtEveryWidth)
{
    ListaPendencias pendencias;
    const QString longa(150, u'x');
    for (int i = 0; i < 30; ++i) {
        const QString ficha = QStringLiteral("Ficha %1").arg(i / 6);
        const QString mensagem = QStringLiteral("Pendência %1 ").arg(i) + (i % 4 == 0 ? longa : QString());
        pendencias.emplace_back(i % 3 == 0, 0, mensagem, QStringLiteral("Campo"), ficha);
    }
    QWidget janela;
    auto* lista = new TPanelLink;
    lista->CarregarPendencias(pendencias);
    (new QVBoxLayout(&janela))->addWidget(lista);
    for (const int largura : {520, 960}) {
        SCOPED_TRACE(largura);
        janela.resize(largura, 300);
        Ativar(janela);
        const int larguraLista = lista->viewport()->width();
        ASSERT_GT(larguraLista, 400);
        const TLabelLink* anterior = nullptr;
        for (int i = 0; i < lista->QuantidadeLinhas(); ++i) {
            const TLabelLink* linha = lista->Linha(i);
            EXPECT_GE(linha->width(), larguraLista) << i;
            if (anterior) {
                EXPECT_GE(linha->geometry().top(), anterior->geometry().bottom() + 1) << i;
            }
            anterior = linha;
        }
    }
}

// A message that wraps to more lines than its length foresees (a payment without the
// beneficiary's CPF, in a narrow pendency panel) gets the height of its lines: its first line
// stays clear of the ficha's bold title above and its last is not cut.
TEST_F(PendenciasTest, AWrappedMessageIsAsTallAsItsLinesAtEveryWidth)
{
    const QString semCpf = QStringLiteral(
        "Número de inscrição no CNPJ/CPF do beneficiário em branco ou inválido. A ausência ou a "
        "informação incorreta do CPF/CNPJ do beneficiário de despesas efetuadas no Brasil pode reter sua "
        "declaração em malha.");
    QWidget janela;
    auto* lista = new TPanelLink;
    lista->CarregarPendencias({Pendencia(false, 1, semCpf, QStringLiteral("Campo"),
                                         QStringLiteral("Pagamentos e Doações Efetuados")),
                               Erro("Bens e Direitos", "Valor zerado")});
    (new QVBoxLayout(&janela))->addWidget(lista);
    const auto alturaDoTexto = [](const TLabelLink& linha) {
        return QFontMetrics(linha.font())
            .boundingRect(QRect(0, 0, linha.width() - TLabelLink::MargemTexto, 10000),
                          Qt::AlignLeft | Qt::TextWordWrap, linha.text())
            .height();
    };
    for (const int largura : {360, 520, 960}) {
        SCOPED_TRACE(largura);
        janela.resize(largura, 300);
        Ativar(janela);
        ASSERT_EQ(lista->QuantidadeLinhas(), 4);
        if (largura == 360) {
            // The case that shows the fault: more lines than 18 pixels per 110 characters.
            ASSERT_GT(alturaDoTexto(*lista->Linha(1)), TPanelLink::AlturaDaLinha(lista->TextoLinha(1)));
        }
        const TLabelLink* anterior = nullptr;
        for (int i = 0; i < lista->QuantidadeLinhas(); ++i) {
            const TLabelLink* linha = lista->Linha(i);
            EXPECT_GE(linha->height(), alturaDoTexto(*linha)) << i;
            EXPECT_GE(linha->height(), TPanelLink::AlturaDaLinha(linha->text())) << i;
            if (anterior) {
                EXPECT_EQ(linha->geometry().top(), anterior->geometry().bottom() + 1) << i;
            }
            anterior = linha;
        }
    }
}

TEST(PanelLinkAlturaTest, EighteenPixelsPerStartedBlockOf110Characters)
{
    const std::pair<int, int> casos[] = {{0, 0}, {1, 18}, {110, 18}, {111, 36}, {230, 54}};
    for (const auto& [tamanho, altura] : casos)
        EXPECT_EQ(TPanelLink::AlturaDaLinha(QString(tamanho, u'x')), altura) << tamanho;
}

TEST_F(PendenciasTest, StatusCountersAndNoticeFollowWhatTheModelFound)
{
    // A declaration with nothing filled in has errors, found through the facade.
    EXPECT_EQ(TfmPendencia::VerificarPendencias(id), ComErros);
    TfmPendencia* janela = TfmPendencia::Atual();
    ASSERT_NE(janela, nullptr);
    EXPECT_NE(janela->NrErros()->BLabel()->text(), QStringLiteral("0"));

    struct Caso {
        ListaPendencias pendencias;
        int status;
        const char* erros;
        const char* avisos;
    };
    const Caso casos[] = {
        {{}, SemPendencia, "0", "0"},
        {{Aviso("Dependentes", "a"), Aviso("Bens e Direitos", "b")}, SoAvisos, "0", "2"},
        {{Aviso("Dependentes", "a"), Erro("Dependentes", "b"), Aviso("Dependentes", "c")},
         ComErros,
         "1",
         "2"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.status);
        EXPECT_EQ(janela->ApresentarPendencias(caso.pendencias), caso.status);
        EXPECT_EQ(janela->NrErros()->BLabel()->text(), QString::fromUtf8(caso.erros));
        EXPECT_EQ(janela->NrAvisos()->BLabel()->text(), QString::fromUtf8(caso.avisos));
        EXPECT_EQ(janela->PainelLink()->isEnabled(), caso.status != SemPendencia);
        EXPECT_EQ(janela->Notificacao()->isHidden(), caso.status == SemPendencia);
    }
    janela->ApresentarPendencias({});
    TPanelLink* lista = janela->PainelLink();
    ASSERT_EQ(lista->QuantidadeLinhas(), 4);
    EXPECT_EQ(lista->TextoLinha(2),
              QStringLiteral("                    Não há erro nem aviso para esta declaração,"));
    EXPECT_EQ(lista->TextoLinha(3),
              QStringLiteral("            de acordo com as informações fornecidas até o momento."));
    const auto linhas = TfrImpressaoPendencias::MontarLinhas(*lista);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].pendencia, QString());
    EXPECT_EQ(linhas[2].erroAviso, QStringLiteral("        "));
    EXPECT_TRUE(linhas[2].negrito);
}

TEST_F(PendenciasTest, ClickingALinkOpensItsFieldAndAHeaderDoesNothing)
{
    MostraCamposGravador mostra;
    TPanelLink* lista = TfmPendencia::MostrarPendencias(id, &mostra, true);
    ASSERT_NE(lista, nullptr);
    ASSERT_GE(lista->QuantidadeLinhas(), 2);
    ASSERT_FALSE(lista->Linha(0)->EhLink());
    ASSERT_TRUE(lista->Linha(1)->EhLink());
    lista->ClicarLink(lista->Linha(0));
    EXPECT_TRUE(mostra.pendencias.empty());
    lista->ClicarLink(lista->Linha(1));
    ASSERT_EQ(mostra.pendencias.size(), 1u);
    EXPECT_EQ(mostra.declaracoes[0], id.get());
    EXPECT_EQ(mostra.pendencias[0].GetMensagem(), lista->Linha(1)->GetPendencia()->GetMensagem());

    // The same declaration is not checked again when the window is shown on its own: its lines
    // are the ones already there.
    QPointer<TLabelLink> linha = lista->Linha(1);
    EXPECT_EQ(TfmPendencia::MostrarPendencias(id, nullptr, false), nullptr);
    EXPECT_TRUE(TfmPendencia::Atual()->isVisible());
    ASSERT_FALSE(linha.isNull());
    EXPECT_EQ(TfmPendencia::Atual()->PainelLink()->Linha(1), linha.data());
    lista->ClicarLink(lista->Linha(1));
    EXPECT_EQ(mostra.pendencias.size(), 1u);
}

// A pendency opens its field under the window shown on its own: the window moves off the field
// and stays whole on the screen, its counters and buttons within reach, shrunk when no side of
// the field holds it (on a small screen a field half-way down leaves no side that does). Shorter
// than its texts need, beside a tall field across the screen, it keeps its list, counters and
// buttons, and the texts give way.
TEST_F(PendenciasTest, MovedOffItsFieldTheWindowStaysWholeOnTheScreen)
{
    ASSERT_EQ(TfmPendencia::MostrarPendencias(id, nullptr, false), nullptr);
    TfmPendencia* janela = TfmPendencia::Atual();
    ASSERT_TRUE(janela && janela->isVisible());
    const QSize tamanho(620, 440);
    janela->resize(tamanho);
    QApplication::processEvents();
    // The least height of the window with the notice above its list and the legend below it.
    const int comTextos = janela->minimumSizeHint().height();
    const QRect tela = janela->screen()->availableGeometry();
    // Half-way down a screen of this size no side of a field holds the window.
    const int meio = tela.height() / 2 - 10;
    ASSERT_LT(tela.height(), 2 * (tamanho.height() + 30)) << "the test is meant for a small screen";
    ASSERT_LT(tela.width(), 340 + tamanho.width());

    struct Caso {
        const char* nome;
        QRect campo;     // relative to the screen's usable area
        bool inteira;    // a side holds the window as it is
        bool descoberto; // the field is left uncovered
    };
    // A field across the screen, half-way down, that leaves above and below it a little less room
    // than the window with its texts takes in that frame.
    const auto alto = [&](const QMargins& moldura) {
        const int folga = 8 + 1; // between the window and the field, and the field's own last line
        const int lado = comTextos + moldura.top() + moldura.bottom() - 20;
        return QRect(20, lado + folga, tela.width() - 40, tela.height() - 2 * (lado + folga));
    };
    // Without a window manager the window has the thin frame of the test platform; a stand-in
    // frame with a title bar is what a window manager puts round it.
    const QMargins molduras[] = {janela->Moldura(), QMargins(4, 24, 4, 4)};
    struct Restaurar {
        ~Restaurar() { TfmPendencia::DefinirMolduraSubstituta(std::nullopt); }
    } restaurar;
    for (const QMargins& presumida : molduras) {
        TfmPendencia::DefinirMolduraSubstituta(presumida);
        const Caso casos[] = {
            {"field near the top: below it", {200, 40, 140, 21}, true, true},
            {"field near the bottom: above it", {200, tela.height() - 60, 140, 21}, true, true},
            {"field half-way down: shrunk beside it", {200, meio, 140, 21}, false, true},
            {"a wide field a little lower", {40, meio + 30, 300, 21}, false, true},
            {"a tall field across: shorter than its texts", alto(presumida), false, true},
            {"a field that leaves no room: inside the screen all the same",
             {20, 20, tela.width() - 40, tela.height() - 40},
             false,
             false},
        };
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + " moldura " + std::to_string(presumida.top()));
            janela->resize(tamanho);
            const QRect campo = caso.campo.translated(tela.topLeft());
            janela->move(campo.topLeft() - QPoint(20, 20));
            QApplication::processEvents();
            ASSERT_TRUE(janela->geometry().marginsAdded(presumida).intersects(campo));

            janela->AfastarDe(campo);
            QApplication::processEvents();

            const QRect moldura = janela->geometry().marginsAdded(presumida);
            EXPECT_TRUE(tela.contains(moldura))
                << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x" << moldura.height();
            EXPECT_EQ(janela->size() == tamanho, caso.inteira) << janela->width() << "x" << janela->height();
            EXPECT_EQ(!moldura.intersects(campo), caso.descoberto)
                << moldura.y() << "+" << moldura.height() << " field " << campo.y();
            QList<QWidget*> aoAlcance{janela->NrErros(), janela->NrAvisos()};
            for (QPushButton* botao : janela->findChildren<QPushButton*>())
                aoAlcance << botao;
            for (QWidget* parte : aoAlcance) {
                const QRect naTela(parte->mapToGlobal(QPoint(0, 0)), parte->size());
                EXPECT_TRUE(tela.contains(naTela))
                    << parte->metaObject()->className() << " " << parte->objectName().toStdString() << " at "
                    << naTela.y();
                EXPECT_TRUE(
                    janela->rect().contains(QRect(parte->mapTo(janela, QPoint(0, 0)), parte->size())));
            }
            EXPECT_GE(janela->Container()->height(), TfmPendencia::AlturaMinimaLista);
        }
    }
}

// Shrunk beside one field, the window stands beside the next one as large as it was before, where
// the room there allows; a size the user gives it since is the one it then keeps.
TEST_F(PendenciasTest, ShrunkBesideOneFieldTheWindowTakesBackItsSizeBesideTheNext)
{
    ASSERT_EQ(TfmPendencia::MostrarPendencias(id, nullptr, false), nullptr);
    TfmPendencia* janela = TfmPendencia::Atual();
    ASSERT_TRUE(janela && janela->isVisible());
    const QRect tela = janela->screen()->availableGeometry();
    const QRect meio = QRect(200, tela.height() / 2 - 10, 140, 21).translated(tela.topLeft());
    const QRect noAlto = QRect(200, 40, 140, 21).translated(tela.topLeft());
    const auto afastarDe = [janela](const QRect& campo) {
        // Moved over the field first, as the ficha may bring it under the window: a move is no resize.
        janela->move(campo.topLeft() - QPoint(20, 20));
        QApplication::processEvents();
        janela->AfastarDe(campo);
        QApplication::processEvents();
    };
    janela->resize(620, 440);
    afastarDe(meio);
    ASSERT_LT(janela->height(), 440) << "no side of a field half-way down holds the window";
    afastarDe(noAlto);
    EXPECT_EQ(janela->size(), QSize(620, 440));

    afastarDe(meio);
    janela->resize(500, 380);
    afastarDe(noAlto);
    EXPECT_EQ(janela->size(), QSize(500, 380));
}

TEST_F(PendenciasTest, AnEmbeddedListGoesWithTheWindowThatIsReplaced)
{
    QWidget painelPrincipal;
    TPanelLink* lista = TfmPendencia::MostrarPendencias(id, nullptr, true);
    lista->setParent(&painelPrincipal);
    QPointer<TPanelLink> antiga(lista);
    TfmPendencia::VerificarPendencias(id);
    // Hidden at once, freed once control is back in the event loop: the replaced window may be
    // the one whose line is being clicked.
    ASSERT_FALSE(antiga.isNull());
    EXPECT_FALSE(antiga->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(antiga.isNull());
    EXPECT_NE(TfmPendencia::Atual()->PainelLink(), nullptr);
}

TEST_F(PendenciasTest, ReportMarksErrorsAndWarningsAndCarriesTheTotals)
{
    TPanelLink lista;
    lista.CarregarPendencias({Erro("Dependentes", "a"), Aviso("Dependentes", "b")});
    const auto linhas = TfrImpressaoPendencias::MontarLinhas(lista);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].erroAviso, QStringLiteral("        "));
    EXPECT_TRUE(linhas[0].negrito);
    EXPECT_EQ(linhas[1].erroAviso, QStringLiteral("ERRO  - "));
    EXPECT_FALSE(linhas[1].negrito);
    EXPECT_EQ(linhas[2].erroAviso, QStringLiteral("AVISO - "));
    EXPECT_EQ(TfrImpressaoPendencias::NomeTrabalho(QStringLiteral("123.456.789-09")),
              QStringLiteral("123.456.789-09-Relação de Pendências-VESK2006"));
    const Relatorio relatorio =
        TfrImpressaoPendencias::MontarRelatorio(lista, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(relatorio.nomeDocumento, QStringLiteral("123.456.789-09-Relação de Pendências-VESK2006"));
    QStringList cabecalho;
    for (const auto& linha : relatorio.cabecalhoPagina)
        cabecalho << linha.Textos();
    EXPECT_EQ(cabecalho, (QStringList{"RELAÇÃO DAS PENDÊNCIAS DO VESK 2006", "CPF : 123.456.789-09"}));
    ASSERT_EQ(relatorio.NomesSecoes(), (QStringList{"srPendencias", "srTotais"}));
    const auto& impressas = relatorio.secoes[0].linhas;
    ASSERT_EQ(impressas.size(), 3u);
    EXPECT_EQ(impressas[1].Textos(), (QStringList{"ERRO  - ", "a."}));
    EXPECT_TRUE(impressas[0].celulas[1].negrito);
    EXPECT_FALSE(impressas[2].celulas[1].negrito);
    EXPECT_EQ(relatorio.secoes[1].Textos(), (QStringList{"Total de Erros: 1", "Total de Avisos: 1"}));
}

// The window's "&Imprimir" sends the list where every report goes: here the PDF file the
// settings name. A print that cannot be written says why and leaves nothing.
TEST_F(PendenciasTest, TheWindowPrintsTheListToThePdfTheSettingsName)
{
    qunsetenv("VESK_GUIA_PDF");
    const QString pdf = pasta.filePath("pendencias.pdf");
    QFile ini(pasta.filePath("VESK2006.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray configuracao = ini.readAll();
    ini.close();
    const auto configurar = [&](const QString& arquivo) {
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(configuracao + "[Impressao]\r\nArquivoPDF=" + arquivo.toUtf8() + "\r\n");
        ini.close();
    };
    ASSERT_NO_FATAL_FAILURE(configurar(pdf));
    EscopoMsgGravador gravador;
    ASSERT_EQ(TfmPendencia::VerificarPendencias(id), ComErros);
    TfmPendencia* janela = TfmPendencia::Atual();
    QPushButton* imprimir = nullptr;
    for (auto* botao : janela->findChildren<QPushButton*>())
        if (botao->text() == QStringLiteral("&Imprimir"))
            imprimir = botao;
    ASSERT_NE(imprimir, nullptr);
    QTest::mouseClick(imprimir, Qt::LeftButton);
    EXPECT_TRUE(gravador->Textos().isEmpty()) << gravador->Textos().join('|').toStdString();
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("RELAÇÃO DAS PENDÊNCIAS DO VESK 2006")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CPF : 111.444.777-35"));
    EXPECT_TRUE(texto.contains("ERRO"));
    EXPECT_TRUE(texto.contains("Total de Erros: " + janela->NrErros()->BLabel()->text()));
    EXPECT_TRUE(texto.contains("Página 1 de"));

    QFile bloqueio(pasta.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    ASSERT_NO_FATAL_FAILURE(configurar(bloqueio.fileName() + "/x.pdf"));
    QTest::mouseClick(imprimir, Qt::LeftButton);
    ASSERT_EQ(gravador->Textos().size(), 1);
    EXPECT_TRUE(gravador->Textos().front().startsWith("Não foi possível gravar o arquivo"));
    EXPECT_EQ(QFileInfo(bloqueio.fileName()).size(), 0);
}

TEST_F(PendenciasTest, RecordingQuestionOffersCorrectRecordOrCancel)
{
    EscopoMsgGravador gravador;
    gravador->Responder(TResultadoModal::Sim);
    EXPECT_EQ(TMsgPendencia::Perguntar(), TResultadoModal::Sim);
    const TPedidoDialogo& pedido = gravador->Ultima();
    EXPECT_EQ(pedido.titulo, QStringLiteral("Gravação da Declaração"));
    EXPECT_TRUE(pedido.texto.startsWith(
        QStringLiteral("A  declaração possui pendências que não impedem a gravação. \n")));
    EXPECT_EQ(pedido.botoes, unsigned(BotaoSim | BotaoIgnorar | BotaoCancelar));
    EXPECT_TRUE(pedido.focoNoSegundoBotao);
    // Unanswered, the question takes its default button, "&Gravar".
    EXPECT_EQ(TMsgPendencia::Perguntar(), TResultadoModal::Ignorar);

    TMsgPendencia dialogo;
    EXPECT_EQ(dialogo.BotaoCorrigir()->text(), QStringLiteral("C&orrigir"));
    EXPECT_TRUE(dialogo.BotaoGravar()->isDefault());
    QTimer::singleShot(0, dialogo.BotaoCorrigir(), &QPushButton::click);
    EXPECT_EQ(dialogo.Executar(), TResultadoModal::Sim);
    QTimer::singleShot(0, &dialogo, &QDialog::reject);
    EXPECT_EQ(dialogo.Executar(), TResultadoModal::Cancelar);
}

} // namespace
