// The import selection screens, used as a user uses them: a folder holding files of mixed
// case, the matching ones listed, chosen and imported.

#include "delivery/importacao_exportacoes.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/unidades.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pf_exterior.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/linhas_exportacao.h"
#include "tests/delivery/pasta_que_para.h"
#include "tests/delivery/pastas_sem_resposta.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/arvore_pastas_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/montagens_paradas.h"
#include "ui/comum/botao_padrao.h"
#include "ui/entrega/importacao_telas.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"
#include "ui/widgets/janela_arquivo.h"
#include "ui/widgets/modelo_pastas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <gtest/gtest.h>
#include <linux/fuse.h>
#include <map>
#include <optional>

using sem_resposta::kMuitasEsperas;
using sem_resposta::PastasQueNaoRespondem;

namespace
{

class ImportacaoTelasTest : public preenchida::DeclaracaoPreenchidaTest
{
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "teste";
        static char* argv[] = {nome, nullptr};
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    QString Pasta(const QStringList& nomes, const QByteArray& conteudo = QByteArray())
    {
        const QString pastaArquivos = pasta.filePath(QStringLiteral("exportados"));
        QDir().mkpath(pastaArquivos);
        for (const QString& nome : nomes)
            Gravar(pastaArquivos + "/" + nome, conteudo);
        return pastaArquivos;
    }

    static inline std::unique_ptr<QApplication> app_;
};

// A folder picked in the tree is taken once the click that picked it is over.
void TomarEscolhaNaArvore(TFMImportacaoTelaSelecaoGenerica& selecao)
{
    QCoreApplication::sendPostedEvents(&selecao, QEvent::MetaCall);
}

QByteArray LinhaCarneLeao(const char* codigo, const char* mes, const char* valor)
{
    return (QString::fromLatin1(codigo) + QString::fromLatin1(mes).leftJustified(2) +
            QStringLiteral("DESCRICAO").leftJustified(30) + QString::fromLatin1(valor).leftJustified(14) +
            QStringLiteral("HASH5"))
               .toLatin1() +
           "\r\n";
}

TEST_F(ImportacaoTelasTest, ListaSoOsArquivosDaDeclaracaoSemOlharACaixaEImporta)
{
    auto id = Criar(true);
    const QString pastaArquivos = Pasta(
        {QStringLiteral("12345678.LE5"), QStringLiteral("98765432.le5"), QStringLiteral("12345678.ge5")},
        LinhaCarneLeao("0201", "4", "4321.5"));
    auto selecao = CriarSelecaoCarneLeao(*id);
    selecao->SetPasta(pastaArquivos);
    ASSERT_EQ(selecao->Arquivos()->count(), 1);
    EXPECT_EQ(selecao->Arquivos()->item(0)->text(), QStringLiteral("12345678.LE5"));
    EXPECT_TRUE(selecao->PainelSemArquivos()->isHidden());
    ASSERT_TRUE(selecao->BotaoImportar()->isEnabled());
    EscopoMsgGravador mensagens;
    QTest::mouseClick(selecao->BotaoImportar(), Qt::LeftButton);
    EXPECT_EQ(mensagens->Ultima().texto,
              QStringLiteral("Os dados do Carnê-leão foram importados com sucesso."));
    EXPECT_EQ(selecao->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fachada->RecuperarRendimentosPF(*id, false)->ObterPorMes(4)->GetRendPF(), 4321.5);
}

// The selection's tree as the backup copy's: a folder clicked under "Pasta pessoal", then that branch
// closed by its arrow; the branch takes the highlight, and the files listed are its own.
TEST_F(ImportacaoTelasTest, ClosingTheBranchOfTheHighlightedFolderListsTheBranch)
{
    using namespace arvore_teste;
    const QString casa = pasta.filePath(QStringLiteral("casa"));
    const CasaDoTeste home(casa);
    ASSERT_TRUE(QDir().mkpath(casa + QStringLiteral("/sub")));
    Gravar(casa + QStringLiteral("/12345678.LE5"), LinhaCarneLeao("0201", "4", "4321.5"));
    auto id = Criar(true);
    auto selecao = CriarSelecaoCarneLeao(*id);
    selecao->show();
    auto* arvore = selecao->findChild<QTreeView*>(QStringLiteral("DirectoryListBox"));
    ASSERT_NE(arvore, nullptr);
    const QModelIndex pessoal = Linha(*arvore, {}, Unidades::kPessoalNome);
    ASSERT_TRUE(pessoal.isValid());
    ClicarNaSeta(*arvore, pessoal);
    const QModelIndex sub = Linha(*arvore, pessoal, QStringLiteral("sub"));
    ASSERT_TRUE(sub.isValid());
    ClicarNaLinha(*arvore, sub);
    TomarEscolhaNaArvore(*selecao);
    ASSERT_EQ(selecao->Pasta(), casa + QStringLiteral("/sub"));
    EXPECT_EQ(selecao->Arquivos()->count(), 0);

    ClicarNaSeta(*arvore, pessoal);
    TomarEscolhaNaArvore(*selecao);
    ASSERT_FALSE(arvore->isExpanded(pessoal));
    EXPECT_EQ(arvore->selectionModel()->selectedRows(), QModelIndexList{pessoal});
    EXPECT_EQ(selecao->Pasta(), casa);
    ASSERT_EQ(selecao->Arquivos()->count(), 1);
    EXPECT_EQ(selecao->Arquivos()->item(0)->text(), QStringLiteral("12345678.LE5"));
}

TEST_F(ImportacaoTelasTest, GanhosDeCapitalListaODeclaranteEOsDependentes)
{
    auto id = Criar(true);
    auto selecao = CriarSelecaoGanhoCapital(*id, 0);
    selecao->SetPasta(Pasta({}));
    EXPECT_EQ(selecao->Arquivos()->count(), 0);
    EXPECT_FALSE(selecao->PainelSemArquivos()->isHidden());
    EXPECT_FALSE(selecao->BotaoImportar()->isEnabled());
    selecao->SetPasta(Pasta({QStringLiteral("12345678.GE5"), QStringLiteral("52998224.ge5"),
                             QStringLiteral("11111111.ge5"), QStringLiteral("12345678.me5")}));
    ASSERT_EQ(selecao->Arquivos()->count(), 2);
    EXPECT_EQ(selecao->Arquivos()->item(0)->text(), QStringLiteral("12345678.GE5"));
    EXPECT_EQ(selecao->Arquivos()->item(1)->text(), QStringLiteral("52998224.ge5"));
}

TEST_F(ImportacaoTelasTest, ArquivoDanificadoDizPorQueEMantemODialogo)
{
    auto id = Criar(true);
    auto selecao = CriarSelecaoCarneLeao(*id);
    selecao->SetPasta(Pasta({QStringLiteral("12345678.le5")}, QByteArray("0201 curta\r\n")));
    EscopoMsgGravador mensagens;
    QTest::mouseClick(selecao->BotaoImportar(), Qt::LeftButton);
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_EQ(mensagens->Ultima().texto,
              QStringLiteral("Tamanho da linha (10) diferente do tamanho do registro 0201 (55)."));
    EXPECT_NE(selecao->result(), QDialog::Accepted);
    EXPECT_TRUE(selecao->BotaoImportar()->isEnabled());
    // Refused by its check, the file changed nothing: the declaration need not be opened again.
    EXPECT_FALSE(selecao->AlteracaoDesfeita());
}

// Any other file under the export's name (binary here) is refused: the error box says so, no
// success is told, and the foreign rows the import would replace stay.
TEST_F(ImportacaoTelasTest, ArquivoQueNaoEDoProgramaRuralERecusadoSemApagarOExterior)
{
    auto id = Criar(true);
    auto pais = std::make_unique<ReceitaDespesaExteriorAR>();
    pais->SetCodigoPais(249);
    pais->SetReceitaBrutaTotal(100);
    fachada->IncluirReceitaDespesaExteriorAR(*id, std::move(pais));
    fachada->SalvarReceitasDespesasExteriorAR(*id);
    QByteArray binario;
    for (int i = 0; i < 2000; ++i)
        binario += static_cast<char>((i * 131 + 7) % 256);
    auto selecao = CriarSelecaoAtividadeRural(*id);
    selecao->SetPasta(Pasta({QStringLiteral("12345678.ae5")}, binario));
    EscopoMsgGravador mensagens;
    QTest::mouseClick(selecao->BotaoImportar(), Qt::LeftButton);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_EQ(mensagens->Ultima().texto.toStdString(),
              "O arquivo 12345678.ae5 não contém dados exportados pelo programa Zubro Voixe ve Otuvideve "
              "Rozol 2005.\rOperação cancelada.");
    EXPECT_NE(selecao->result(), QDialog::Accepted);
    auto exterior = fachada->RecuperarReceitasDespesasExteriorAR(*id);
    ASSERT_EQ(exterior->Quantidade(), 1);
    EXPECT_DOUBLE_EQ(exterior->Obter(0)->GetReceitaBrutaTotal(), 100);
}

// Enter presses a default that can act. Over a folder with no exported file "Importar" is off and
// "Fechar" stands in for it: Enter closes the dialog, importing nothing. Shown so, and then over the
// folder that holds the file, "Importar" is the default again: Enter imports it.
TEST_F(ImportacaoTelasTest, EnterClosesTheRuralImportOverAnEmptyFolderAndImportsTheFileFoundThere)
{
    botao_padrao::TBotaoPadrao::Instalar(); // as the program's application object
    auto id = Criar(true);
    const QString vazia = Pasta({});
    const QString comArquivo = pasta.filePath(QStringLiteral("rural"));
    QDir().mkpath(comArquivo);
    Gravar(comArquivo + QStringLiteral("/12345678.ae5"),
           linhas_exportacao::BytesExportacao({linhas_exportacao::LinhaRural("105", "1", "2", "3000")}));
    const auto enter = [](TFMImportacaoTelaSelecaoGenerica& selecao) {
        EXPECT_TRUE(
            EsperarQue([&selecao] { return QGuiApplication::focusWindow() == selecao.windowHandle(); }));
        QTest::keyClick(selecao.windowHandle(), Qt::Key_Return);
        QApplication::processEvents();
    };
    EscopoMsgGravador mensagens;
    for (const bool arquivoLa : {false, true}) {
        SCOPED_TRACE(arquivoLa ? "the folder with the file" : "an empty folder");
        auto selecao = CriarSelecaoAtividadeRural(*id);
        selecao->SetPasta(vazia);
        selecao->show();
        selecao->activateWindow();
        EXPECT_FALSE(selecao->BotaoImportar()->isEnabled());
        if (arquivoLa) {
            selecao->SetPasta(comArquivo);
            ASSERT_TRUE(selecao->BotaoImportar()->isEnabled());
        }
        enter(*selecao);
        EXPECT_FALSE(selecao->isVisible()) << "Enter left the dialog open";
        EXPECT_EQ(selecao->result(), arquivoLa ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(mensagens->Textos(), arquivoLa
                                           ? QStringList{QStringLiteral(
                                                 "Os dados da Atividade Rural foram importados com sucesso.")}
                                           : QStringList{});
        EXPECT_DOUBLE_EQ(fachada->RecuperarReceitasDespesasAR(*id)->ObterPorMes(2)->GetReceitaBrutaMensal(),
                         arquivoLa ? 3000 : 0);
    }
}

// "Pasta..." asks for the folder in the program's own dialog (Portuguese whatever the system's
// language), and the folder chosen there is the one listed.
TEST_F(ImportacaoTelasTest, OutraPastaEEscolhidaNoDialogoDoPrograma)
{
    auto id = Criar(true);
    const QString pastaArquivos = Pasta({QStringLiteral("12345678.GE5")});
    auto selecao = CriarSelecaoGanhoCapital(*id, 0);
    auto* unidades = selecao->findChild<QComboBox*>(QStringLiteral("DriveComboBox"));
    ASSERT_NE(unidades, nullptr);
    const int outraPasta = unidades->findText(QStringLiteral("Pasta..."));
    ASSERT_GE(outraPasta, 0);
    QString objeto;
    bool atendido = false;
    // A box the file dialog raises itself is answered too (a timer of its own, as a timer does
    // not fire again while its handler waits): the test never waits for a user.
    QTimer caixas;
    QObject::connect(&caixas, &QTimer::timeout, [] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            caixa->reject();
    });
    caixas.start(10);
    QTimer atendente;
    QObject::connect(&atendente, &QTimer::timeout, [&] {
        auto* dialogo = dynamic_cast<TJanelaArquivoVesk*>(QApplication::activeModalWidget());
        if (!dialogo || atendido)
            return;
        atendido = true;
        objeto = dialogo->objectName();
        dialogo->IrPara(pastaArquivos);
        static_cast<QDialog*>(dialogo)->accept(); // as its Open button does
        if (dialogo->isVisible())
            dialogo->reject();
    });
    atendente.start(10);
    unidades->setCurrentIndex(outraPasta);
    emit unidades->activated(outraPasta);
    atendente.stop();
    caixas.stop();
    EXPECT_EQ(objeto, TOpenDialogVesk::kObjeto);
    EXPECT_EQ(selecao->Pasta(), pastaArquivos);
    ASSERT_EQ(selecao->Arquivos()->count(), 1);
    EXPECT_EQ(selecao->Arquivos()->item(0)->text(), QStringLiteral("12345678.GE5"));
}

// A place picked that does not answer (a removable unit pulled out after the dialog opened, a folder
// of the tree on a share gone) is told within seconds, with what helps, before anything else asks the
// system for it; the folder listed stays listed, the tree and the unit list name it again (it lies in
// no unit: the list names the folder itself), and another folder picked is listed.
class ImportacaoSemRespostaTest : public ImportacaoTelasTest
{
  protected:
    void SetUp() override
    {
        ImportacaoTelasTest::SetUp();
        DefinirTabelaMontagens([] {
            return QByteArray("22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
                              "31 22 8:17 / /media/u/PEN rw,nosuid - vfat /dev/vesk-teste-pen rw\n");
        });
    }
    void TearDown() override
    {
        DefinirTabelaMontagens(nullptr);
        ImportacaoTelasTest::TearDown();
    }

    // A folder of the test's own holding the declaration's export.
    QString Exportados(const QString& nome)
    {
        const QString caminho = pasta.filePath(nome);
        EXPECT_TRUE(QDir().mkpath(caminho));
        Gravar(caminho + QStringLiteral("/12345678.le5"), LinhaCarneLeao("0201", "4", "4321.5"));
        return caminho;
    }

    static inline const QString kUnidade = QStringLiteral("/media/u/PEN");
};

TEST_F(ImportacaoSemRespostaTest, UmLugarQueNaoRespondeEDitoEODialogoContinua)
{
    using Relogio = std::chrono::steady_clock;
    auto id = Criar(true);
    const QString listada = Exportados(QStringLiteral("listada"));
    const QString parada = Exportados(QStringLiteral("parada"));
    const QString outra = Exportados(QStringLiteral("outra"));
    std::unique_ptr<TFMImportacaoTelaSelecaoGenerica> selecao;
    {
        PastasQueNaoRespondem aberta({});
        aberta.Inventar(kUnidade);
        selecao = CriarSelecaoCarneLeao(*id);
    }
    selecao->SetPasta(listada);
    ASSERT_EQ(selecao->Arquivos()->count(), 1);
    auto* unidades = selecao->findChild<QComboBox*>(QStringLiteral("DriveComboBox"));
    auto* arvore = selecao->findChild<QTreeView*>(QStringLiteral("DirectoryListBox"));
    ASSERT_NE(unidades, nullptr);
    ASSERT_NE(arvore, nullptr);
    auto* modelo = dynamic_cast<ModeloPastas*>(arvore->model());
    ASSERT_NE(modelo, nullptr);
    const int removivel = unidades->findData(kUnidade);
    ASSERT_GT(removivel, 0);

    EscopoMsgGravador mensagens;
    PastasQueNaoRespondem semResposta({QStringLiteral("PEN")}, {QStringLiteral("parada")});
    semResposta.Inventar(kUnidade);
    const auto dita = [&](const QString& lugar) {
        ASSERT_EQ(mensagens->Textos(),
                  QStringList{TMsgErro::FmtMsgErr(QStringLiteral("%s"), {TextoPastaSemResposta(lugar)})})
            << mensagens->Textos().join(u'\n').toStdString();
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        EXPECT_TRUE(mensagens->Textos().value(0).contains(QStringLiteral("não responde")));
        EXPECT_EQ(unidades->currentText(), listada);
        EXPECT_EQ(unidades->itemText(unidades->count() - 1), QStringLiteral("Pasta..."));
        EXPECT_EQ(selecao->Pasta(), listada);
        ASSERT_EQ(selecao->Arquivos()->count(), 1);
        EXPECT_TRUE(selecao->BotaoImportar()->isEnabled());
        EXPECT_EQ(arvore->currentIndex(), modelo->Indice(listada));
    };

    // The removable unit, asked first: its readiness would ask the system for it on this thread.
    unidades->setCurrentIndex(removivel);
    auto inicio = Relogio::now();
    emit unidades->activated(removivel);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    ASSERT_NO_FATAL_FAILURE(dita(kUnidade));

    // A folder of the tree whose listing holds, the unit list left at another place.
    mensagens->Limpar();
    unidades->setCurrentIndex(unidades->findText(QStringLiteral("Pasta pessoal")));
    ASSERT_GT(unidades->currentIndex(), 0);
    inicio = Relogio::now();
    arvore->setCurrentIndex(modelo->Indice(parada));
    TomarEscolhaNaArvore(*selecao);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    ASSERT_NO_FATAL_FAILURE(dita(parada));
    // Both were held on helpers, never on the dialog's own thread.
    EXPECT_TRUE(semResposta.EsperarPresos(2));
    EXPECT_FALSE(semResposta.PerguntadaAqui());
    EXPECT_FALSE(semResposta.ListadaAqui());

    // Another folder of the tree is listed.
    mensagens->Limpar();
    arvore->setCurrentIndex(modelo->Indice(outra));
    TomarEscolhaNaArvore(*selecao);
    EXPECT_EQ(selecao->Pasta(), outra);
    EXPECT_EQ(selecao->Arquivos()->count(), 1);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join(u'\n').toStdString();

    semResposta.Soltar();
}

// The folder of a removable unit on a real mount that answers its question and stops at the next
// touch the dialog makes there (a pen drive pulled, a share gone between the question and the use):
// the dialog's window keeps drawing while it waits, tells the folder as one that does not answer
// within seconds, and neither the store nor the folder changes. A folder of the tree on a mount that
// never answers, clicked: the tree, the unit list and the file list go on naming one place, the one
// "Importar" takes its file from.
class ImportacaoPastaQueParaTest : public ImportacaoTelasTest
{
  protected:
    using Relogio = std::chrono::steady_clock;

    void SetUp() override
    {
        ImportacaoTelasTest::SetUp();
        montagens.emplace();
        QString porQueNao = montagens->PorQueNao();
        if (porQueNao.isEmpty())
            porQueNao = montagens->Tmpfs(QStringLiteral("/media"));
        if (porQueNao.isEmpty() && !QDir().mkpath(kUnidade))
            porQueNao = QStringLiteral("a pasta da unidade não se faz");
        if (!porQueNao.isEmpty())
            GTEST_SKIP() << "this machine cannot make a FUSE mount: " << porQueNao.toStdString();
    }
    void TearDown() override
    {
        servida.reset();
        montagens.reset();
        // What the run remembers of these mounts goes with them.
        DefinirConsultaDePasta(nullptr);
        ImportacaoTelasTest::TearDown();
    }

    // The unit's folder serves the declaration's export, stopping at the first request `parada` (none:
    // never); empty, or why it cannot.
    QString Servir(std::optional<uint32_t> parada)
    {
        const QString fundo = pasta.filePath(QStringLiteral("fundo"));
        ReporPasta(fundo, kServidos);
        servida.emplace(kUnidade, fundo);
        if (parada && servida->PorQueNao().isEmpty())
            servida->PararEm(*parada, QStringLiteral("*"), 1, kMuitasEsperas);
        return servida->PorQueNao();
    }

    // The unit chosen in the selection's list, as a user chooses it.
    void EscolherUnidade(TFMImportacaoTelaSelecaoGenerica& selecao)
    {
        auto* unidades = selecao.findChild<QComboBox*>(QStringLiteral("DriveComboBox"));
        unidade = unidades->findData(kUnidade);
        ASSERT_GT(unidade, 0) << "the unit is not listed";
        unidades->setCurrentIndex(unidade);
        emit unidades->activated(unidade);
    }

    // Told once, as an error, as a folder that does not answer.
    static void ConferirDita(const EscopoMsgGravador& mensagens, const QString& lugar)
    {
        EXPECT_EQ(mensagens->Textos(),
                  QStringList{TMsgErro::FmtMsgErr(QStringLiteral("%s"), {TextoPastaSemResposta(lugar)})});
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    }

    // The touch was held until let go, nothing asked to change the folder, which holds what it held,
    // and the store is byte for byte `armazem`, in this run and after a restart.
    void ConferirIntactos(const std::map<QString, QByteArray>& armazem)
    {
        EXPECT_TRUE(servida->Parou()) << "the touch never came";
        servida->Retomar();
        EXPECT_FALSE(servida->SoltaPeloLimite()) << "the dialog waited on the folder until it answered again";
        EXPECT_TRUE(servida->Alteracoes().empty()) << "asked to change the folder";
        EXPECT_EQ(ArquivosDaPasta(kUnidade), kServidos);
        EXPECT_EQ(ArquivosDaPasta(Dados()), armazem);
        Reiniciar();
        EXPECT_EQ(ArquivosDaPasta(Dados()), armazem);
    }

    static inline const QString kUnidade = QStringLiteral("/media/SERVIDA");
    static inline const std::map<QString, QByteArray> kServidos = {
        {QStringLiteral("12345678.le5"), LinhaCarneLeao("0201", "4", "4321.5")}};
    std::optional<montagem_parada::Montagens> montagens;
    std::optional<montagem_parada::PastaQuePara> servida;
    int unidade = -1;
};

TEST_F(ImportacaoPastaQueParaTest, UmaUnidadeQueParaAoSerListadaEDitaComAJanelaDesenhando)
{
    auto id = Criar(true);
    Reiniciar();
    const auto armazem = ArquivosDaPasta(Dados());
    if (const QString porQueNao = Servir(FUSE_OPENDIR); !porQueNao.isEmpty())
        GTEST_SKIP() << porQueNao.toStdString();
    auto selecao = CriarSelecaoCarneLeao(*id);
    EscopoMsgGravador mensagens;
    const montagem_parada::Pulso pulso;
    const auto inicio = Relogio::now();
    ASSERT_NO_FATAL_FAILURE(EscolherUnidade(*selecao));
    const auto fim = Relogio::now();
    EXPECT_LT(fim - inicio, kMuitasEsperas);
    EXPECT_GT(pulso.Batidas(inicio, fim), 0)
        << "the window's event loop did not answer while the unit was waited for";
    ConferirDita(mensagens, kUnidade);
    // The folder listed before stays, and every place names it.
    EXPECT_EQ(QDir(selecao->Pasta()).dirName(), QStringLiteral("GRAVADAS"));
    EXPECT_EQ(selecao->findChild<QComboBox*>(QStringLiteral("DriveComboBox"))->currentIndex(), 0);
    ConferirIntactos(armazem);
}

TEST_F(ImportacaoPastaQueParaTest, UmArquivoCujaUnidadeParaAoSerLidoEDitoSemMudarNada)
{
    auto id = Criar(true);
    Reiniciar();
    const auto armazem = ArquivosDaPasta(Dados());
    if (const QString porQueNao = Servir(FUSE_OPEN); !porQueNao.isEmpty())
        GTEST_SKIP() << porQueNao.toStdString();
    auto selecao = CriarSelecaoCarneLeao(*id);
    ASSERT_NO_FATAL_FAILURE(EscolherUnidade(*selecao));
    ASSERT_EQ(selecao->Arquivos()->count(), 1);
    EscopoMsgGravador mensagens;
    const montagem_parada::Pulso pulso;
    const auto inicio = Relogio::now();
    QTest::mouseClick(selecao->BotaoImportar(), Qt::LeftButton);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    EXPECT_LT(pulso.Maior(), kMuitasEsperas / 2) << "the window did not answer while the file was read";
    ConferirDita(mensagens, kUnidade);
    EXPECT_NE(selecao->result(), QDialog::Accepted);
    EXPECT_FALSE(selecao->AlteracaoDesfeita());
    EXPECT_TRUE(selecao->BotaoImportar()->isEnabled());
    ConferirIntactos(armazem);
}

TEST_F(ImportacaoPastaQueParaTest, UmaPastaParadaClicadaNaArvoreDeixaTodosOsLugaresNaPastaListada)
{
    auto id = Criar(true);
    if (const QString porQueNao = Servir(std::nullopt); !porQueNao.isEmpty())
        GTEST_SKIP() << porQueNao.toStdString();
    const QString parada = pasta.filePath(QStringLiteral("parada"));
    ASSERT_TRUE(QDir().mkpath(parada));
    if (const QString porQueNao = montagens->Parada(parada); !porQueNao.isEmpty())
        GTEST_SKIP() << porQueNao.toStdString();
    auto selecao = CriarSelecaoCarneLeao(*id);
    auto* unidades = selecao->findChild<QComboBox*>(QStringLiteral("DriveComboBox"));
    auto* arvore = selecao->findChild<QTreeView*>(QStringLiteral("DirectoryListBox"));
    auto* modelo = dynamic_cast<ModeloPastas*>(arvore->model());
    ASSERT_NE(modelo, nullptr);
    // Shown, the tree shows the folder listed at the opening, the program's unit deep in the tree.
    selecao->show();
    EXPECT_TRUE(EsperarQue([&] {
        return arvore->viewport()->rect().contains(
            arvore->visualRect(modelo->Indice(selecao->Pasta())).center());
    }));
    ASSERT_NO_FATAL_FAILURE(EscolherUnidade(*selecao));
    ASSERT_EQ(selecao->Pasta(), kUnidade);
    // The stopped folder shown in the tree, and clicked.
    arvore->scrollTo(modelo->Indice(parada));
    QRect linha;
    ASSERT_TRUE(EsperarQue([&] {
        linha = arvore->visualRect(modelo->Indice(parada));
        return linha.isValid() && arvore->viewport()->rect().contains(linha.center());
    }));
    EscopoMsgGravador mensagens;
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, linha.center());
    ASSERT_TRUE(EsperarQue([&] { return !mensagens->Textos().isEmpty(); }));
    ConferirDita(mensagens, parada);

    const QModelIndex listada = modelo->Indice(kUnidade);
    EXPECT_EQ(arvore->currentIndex(), listada);
    EXPECT_EQ(arvore->selectionModel()->selectedRows(), QModelIndexList{listada});
    EXPECT_EQ(unidades->currentIndex(), unidade);
    EXPECT_EQ(selecao->Pasta(), kUnidade);
    ASSERT_EQ(selecao->Arquivos()->count(), 1);

    // "Importar" takes the file of the place shown.
    mensagens->Limpar();
    QTest::mouseClick(selecao->BotaoImportar(), Qt::LeftButton);
    EXPECT_EQ(mensagens->Ultima().texto,
              QStringLiteral("Os dados do Carnê-leão foram importados com sucesso."));
    EXPECT_DOUBLE_EQ(fachada->RecuperarRendimentosPF(*id, false)->ObterPorMes(4)->GetRendPF(), 4321.5);
}

} // namespace
