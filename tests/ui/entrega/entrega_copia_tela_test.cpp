// Backup copies, their restore and last year's import as the user meets them: the kind of copy,
// the copy dialog's two pages and runs, the restore and import commands of the main window and
// the last-year question of the new-declaration dialog.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/fuse.h>
#include <map>
#include <optional>
#include <string>

#include "delivery/copia_seguranca.h"
#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/trasvo_adaptor.h"
#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/delivery/pasta_que_para.h"
#include "tests/delivery/pastas_sem_resposta.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/arvore_pastas_teste.h"
#include "tests/ui/apoio/montagens_paradas.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/entrega/copia_seguranca.h"
#include "ui/entrega/exercicio_anterior.h"
#include "ui/principal/principal.h"
#include "ui/widgets/janela_arquivo.h"

using namespace entrega_teste;

namespace
{

const QString OutroCpf = QStringLiteral("52998224725");

class CopiaTelaTest : public EntregaUiTest
{
  protected:
    void SetUp() override
    {
        EntregaUiTest::SetUp();
        copias = pasta.filePath(QStringLiteral("copias"));
        QDir().mkpath(copias);
        // Last year's folder starts as one with no declaration in it (not the tester's home).
        TIni::Create()->GravarString(QStringLiteral("Dir"), ImportaExercicioAnterior::kSecaoPasta, saida,
                                     QStringLiteral("a pasta do ano anterior"));
    }

    // Recorded into `saida` and delivered through the stand-in; its pair kept in TRANSMITIDAS.
    void Entregar(const std::shared_ptr<IdDeclaracao>& id)
    {
        GeradorTXT gerador;
        const QString caminho = gerador.GravarDeclaracao(id, saida);
        QString mensagem;
        ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, 0), TrasvoAdaptor::kEntregue);
        EntregaDeclaracao::RegistrarGravacao(gerador, id, saida, caminho);
    }

    std::unique_ptr<TfmGravarCopia> AbrirCopia(const QString& tipo)
    {
        auto dialogo = std::make_unique<TfmGravarCopia>();
        dialogo->SetTipoCopia(tipo);
        Ativar(*dialogo);
        return dialogo;
    }

    // The rows chosen, the folder page, `copias` chosen in the tree, then "&Gravar".
    void Gravar(TfmGravarCopia& dialogo)
    {
        dialogo.Lista()->ListView()->selectAll();
        ASSERT_TRUE(dialogo.BotaoNavegar()->isEnabled());
        QTest::mouseClick(dialogo.BotaoNavegar(), Qt::LeftButton);
        EXPECT_EQ(dialogo.Titulo()->text(), TfmGravarCopia::kTituloPasta);
        EXPECT_TRUE(dialogo.Arvore()->isVisible());
        EXPECT_FALSE(dialogo.BotaoGravar()->isEnabled());
        dialogo.EscolherPasta(copias);
        ASSERT_TRUE(dialogo.BotaoGravar()->isEnabled());
        QTest::mouseClick(dialogo.BotaoGravar(), Qt::LeftButton);
    }

    // Chooses `arquivos` in the next file dialog.
    void EscolherArquivos(QObject* dono, const QStringList& arquivos)
    {
        AoMostrar<TJanelaArquivoVesk>(dono, [arquivos](TJanelaArquivoVesk* escolha) {
            escolha->IrPara(QFileInfo(arquivos.first()).absolutePath());
            QStringList nomes;
            for (const QString& arquivo : arquivos)
                nomes << u'"' + QFileInfo(arquivo).fileName() + u'"';
            escolha->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(nomes.join(u' '));
            static_cast<QDialog*>(escolha)->accept();
        });
    }

    QString copias;
};

} // namespace

TEST_F(CopiaTelaTest, CopiaDosDadosAtuaisGravaUmaCopiaQueSeConfereEPerguntaAntesDeSubstituir)
{
    auto id = Armazenar(true);
    auto dialogo = AbrirCopia(QStringLiteral("0"));
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Gravação de Cópia de Segurança"));
    EXPECT_FALSE(dialogo->BotaoNavegar()->isEnabled());
    Gravar(*dialogo);
    const QString copia = QDir(copias).filePath(NomeArquivo + QStringLiteral(".DBK"));
    ASSERT_TRUE(QFileInfo::exists(copia)) << Mostradas();
    EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, copia).ValidarArquivo());
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral("Gravação concluída com sucesso.\nArquivo gravado: ") + copia});
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);

    // Again into the same folder, "Não" to replacing: nothing written, the run says so.
    const QByteArray antes = Ler(copia);
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Nao);
    dialogo = AbrirCopia(QStringLiteral("0"));
    Gravar(*dialogo);
    EXPECT_EQ(Ler(copia), antes);
    EXPECT_EQ(mensagens->Textos().value(1), QStringLiteral("Gravação cancelada pelo usuário."))
        << Mostradas();
    EXPECT_TRUE(dialogo->isVisible()) << "a cancelled run leaves the dialog open";
    EXPECT_TRUE(dialogo->BotaoNavegar()->isEnabled());
}

// The tree used with the mouse, in a home of the test's own: "Pasta pessoal" opened by its arrow, its
// folder `sub` clicked, then "Pasta pessoal" closed by its arrow. The branch closed takes the
// highlight, "Gravar" stays on for it, and the copy is written where the highlight is, the box naming
// the file; with nothing highlighted "Gravar" is off.
TEST_F(CopiaTelaTest, ClosingTheBranchOfTheHighlightedFolderHighlightsItAndTheCopyGoesThere)
{
    using namespace arvore_teste;
    const QString casa = pasta.filePath(QStringLiteral("casa"));
    const CasaDoTeste home(casa);
    ASSERT_TRUE(QDir().mkpath(casa + QStringLiteral("/sub")));
    Armazenar(true);
    auto dialogo = AbrirCopia(QStringLiteral("0"));
    dialogo->Lista()->ListView()->selectAll();
    QTest::mouseClick(dialogo->BotaoNavegar(), Qt::LeftButton);
    QTreeView& arvore = *dialogo->Arvore();
    ASSERT_TRUE(arvore.isVisible());
    const QModelIndex pessoal = Linha(arvore, arvore.rootIndex(), Unidades::kPessoalNome);
    ASSERT_TRUE(pessoal.isValid());
    ClicarNaSeta(arvore, pessoal);
    ASSERT_TRUE(arvore.isExpanded(pessoal));
    const QModelIndex sub = Linha(arvore, pessoal, QStringLiteral("sub"));
    ASSERT_TRUE(sub.isValid());
    EXPECT_FALSE(dialogo->BotaoGravar()->isEnabled());
    ClicarNaLinha(arvore, sub);
    EXPECT_EQ(arvore.selectionModel()->selectedRows(), QModelIndexList{sub});
    EXPECT_TRUE(dialogo->BotaoGravar()->isEnabled());

    ClicarNaSeta(arvore, pessoal);
    ASSERT_FALSE(arvore.isExpanded(pessoal));
    EXPECT_EQ(arvore.selectionModel()->selectedRows(), QModelIndexList{pessoal});
    EXPECT_EQ(arvore.currentIndex(), pessoal);
    // Nothing highlighted (a control-click takes the highlight away): nothing to write to.
    ClicarNaLinha(arvore, pessoal, Qt::ControlModifier);
    ASSERT_TRUE(arvore.selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(dialogo->BotaoGravar()->isEnabled());
    ClicarNaLinha(arvore, pessoal);
    ASSERT_TRUE(dialogo->BotaoGravar()->isEnabled());
    QTest::mouseClick(dialogo->BotaoGravar(), Qt::LeftButton);

    const QString copia = QDir(casa).filePath(NomeArquivo + QStringLiteral(".DBK"));
    EXPECT_TRUE(QFileInfo::exists(copia)) << Mostradas();
    EXPECT_FALSE(QFileInfo::exists(QDir(casa).filePath(QStringLiteral("sub/") + NomeArquivo + ".DBK")));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Gravação concluída com sucesso.\nArquivo "
                                                              "gravado: ") +
                                               copia})
        << Mostradas();
}

// What the kind-of-copy dialog says a copy of the current data holds is what a copy of a delivered
// declaration holds: its receipt number in the header, and no receipt file. The restore's file dialog
// says what it asks in one caption, spaced as written.
TEST_F(CopiaTelaTest, TheCopyDialogSaysWhatACopyHoldsAndTheRestoreWhatItAsks)
{
    const auto id = Armazenar(true);
    Entregar(id);
    const QString numero = ReciboDoHeader(Transmitidas(".DEC"));
    ASSERT_FALSE(numero.trimmed().isEmpty());
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(Fachada()->RecuperarIdDeclaracao(Cpf), copias));
    EXPECT_EQ(ReciboDoHeader(QDir(copias).filePath(NomeArquivo + QStringLiteral(".DBK"))), numero);
    EXPECT_EQ(QDir(copias).entryList(QDir::Files), QStringList{NomeArquivo + QStringLiteral(".DBK")});

    const TfrGravarQuadro_28_2 quadro;
    QStringList textos;
    for (const QLabel* rotulo : quadro.findChildren<QLabel*>())
        textos << rotulo->text();
    const QString texto = textos.join(u'\n');
    EXPECT_TRUE(
        texto.contains(QStringLiteral("A função \"Cópia da declaração com os dados atuais\" gera um "
                                      "arquivo, com os campos preenchidos até o momento. Mesmo que a "
                                      "declaração tenha sido entregue, essa opção não grava os dados do "
                                      "recibo: a cópia guarda apenas o número do recibo, sem o arquivo "
                                      "do recibo de entrega.\n")))
        << texto.toStdString();

    QString titulo;
    QWidget dono;
    AoMostrar<TJanelaArquivoVesk>(&dono, [&titulo](TJanelaArquivoVesk* escolha) {
        titulo = escolha->windowTitle();
        escolha->reject();
    });
    ExecutarRestauracao(&dono);
    EXPECT_EQ(titulo.toStdString(), "Restauração de cópia de segurança de declaração");
}

// A backup copy whose write fails says why, leaves nothing behind, and leaves the dialog as before
// the run: another folder can be tried, and Cancelar closes without asking about a copy that no
// longer runs.
TEST_F(CopiaTelaTest, CopiaQueFalhaDizPorQueEDeixaODialogoProntoParaOutraTentativa)
{
    Armazenar(true);
    const QString copia = QDir(copias).filePath(NomeArquivo + QStringLiteral(".DBK"));
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar ? "Cancelar" : "outra pasta");
        QDir(copias).removeRecursively();
        QDir().mkpath(copias);
        mensagens->Limpar();
        auto dialogo = AbrirCopia(QStringLiteral("0"));
        // The disk full at the copy's own write (the folder's test file went through).
        DefinirVigiaAlteracao([&copia](const QString& caminho, bool ocupaEspaco) {
            return ocupaEspaco && caminho == copia ? MotivoDoSistema(ENOSPC) : QString();
        });
        Gravar(*dialogo);
        DefinirVigiaAlteracao(nullptr);
        EXPECT_EQ(
            mensagens->Textos(),
            QStringList{
                QStringLiteral("Erro ao gravar arquivo - %1 (%2).").arg(copia, MotivoDoSistema(ENOSPC))});
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        EXPECT_TRUE(QDir(copias)
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                        .isEmpty())
            << "nothing left behind";
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_FALSE(dialogo->findChild<QWidget*>(QStringLiteral("panAviso"))->isVisible())
            << "still saying that a copy is being made";
        EXPECT_TRUE(dialogo->BotaoNavegar()->isEnabled());
        EXPECT_EQ(dialogo->BotaoNavegar()->text(), QStringLiteral("< &Voltar"));
        EXPECT_TRUE(dialogo->BotaoGravar()->isEnabled());
        mensagens->Limpar();
        if (cancelar) {
            QTest::mouseClick(dialogo->BotaoCancelar(), Qt::LeftButton);
            EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();
            EXPECT_FALSE(dialogo->isVisible());
            EXPECT_EQ(dialogo->result(), QDialog::Rejected);
            continue;
        }
        const QString outra = pasta.filePath(QStringLiteral("outra"));
        ASSERT_TRUE(QDir().mkpath(outra));
        dialogo->EscolherPasta(outra);
        QTest::mouseClick(dialogo->BotaoGravar(), Qt::LeftButton);
        const QString nova = QDir(outra).filePath(NomeArquivo + QStringLiteral(".DBK"));
        EXPECT_EQ(mensagens->Textos(),
                  QStringList{QStringLiteral("Gravação concluída com sucesso.\nArquivo gravado: ") + nova});
        EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, nova).ValidarArquivo());
        EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    }
}

// A run that ended (a declaration copied, the last one's earlier copy kept at the user's "Não") leaves
// the dialog open and no longer copying: Cancelar closes it at once, with no question about a copy
// that no longer runs.
TEST_F(CopiaTelaTest, UmaGravacaoQueTerminouDeixaODialogoSemCopiarECancelarFechaSemPerguntar)
{
    Armazenar(true);
    Armazenar(true, true, OutroCpf);
    const QString anterior = QDir(copias).filePath(OutroCpf + QStringLiteral("-VESK-2006-2005-ORIGI.DBK"));
    ASSERT_TRUE(GravarArquivoSeguro(anterior, "a cópia anterior"));
    auto dialogo = AbrirCopia(QStringLiteral("0"));
    ASSERT_EQ(dialogo->Lista()->ListView()->topLevelItemCount(), 2);
    mensagens->Responder(TResultadoModal::Nao); // keeps the earlier copy of the second declaration
    Gravar(*dialogo);
    EXPECT_TRUE(QFileInfo::exists(QDir(copias).filePath(NomeArquivo + QStringLiteral(".DBK"))))
        << Mostradas();
    EXPECT_EQ(Ler(anterior), QByteArray("a cópia anterior"));
    EXPECT_EQ(mensagens->Textos().value(1), QStringLiteral("Gravação cancelada pelo usuário."))
        << Mostradas();
    ASSERT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->findChild<QWidget*>(QStringLiteral("panAviso"))->isVisible());

    mensagens->Limpar();
    QTest::mouseClick(dialogo->BotaoCancelar(), Qt::LeftButton);
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();
    EXPECT_FALSE(dialogo->isVisible()) << "the dialog still takes itself as copying";
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
}

TEST_F(CopiaTelaTest, CopiaDaEntregueListaSoAsTransmitidasENaoSobrescreve)
{
    Entregar(Armazenar(true));
    Armazenar(false, true, OutroCpf); // stored, never delivered
    auto dialogo = AbrirCopia(QStringLiteral("1"));
    ASSERT_EQ(dialogo->Lista()->ListView()->topLevelItemCount(), 1);
    Gravar(*dialogo);
    for (const char* extensao : {".DEC", ".REC"})
        EXPECT_EQ(Ler(QDir(copias).filePath(NomeArquivo + extensao)), Ler(Transmitidas(extensao)))
            << extensao;
    EXPECT_EQ(dialogo->result(), QDialog::Accepted) << Mostradas();

    // The declaration file already there: reported, the receipt not tried, and the end says that
    // nothing was copied and why.
    QFile::remove(QDir(copias).filePath(NomeArquivo + ".REC"));
    mensagens->Limpar();
    dialogo = AbrirCopia(QStringLiteral("1"));
    Gravar(*dialogo);
    const QString motivo =
        QStringLiteral("já existe um arquivo com esse nome em ") + QDir(copias).absolutePath();
    EXPECT_EQ(
        mensagens->Textos(),
        (QStringList{QStringLiteral("Arquivo ") + Transmitidas(".DEC") +
                         QStringLiteral(" não pode ser copiado."),
                     TMsgErro::FmtMsgErr(TfmGravarCopia::kCopiaIncompleta,
                                         {QStringLiteral("0"), QStringLiteral("1"),
                                          QStringLiteral("111.444.777-35 - ") + Nome + QStringLiteral(": ") +
                                              NomeArquivo + QStringLiteral(".DEC (") + motivo + u')'})}));
    EXPECT_FALSE(QFileInfo::exists(QDir(copias).filePath(NomeArquivo + ".REC")));
}

TEST_F(CopiaTelaTest, CancelarDuranteACopiaParaAntesDaProximaDeclaracao)
{
    Entregar(Armazenar(true));
    Entregar(Armazenar(true, true, OutroCpf));
    auto dialogo = AbrirCopia(QStringLiteral("1"));
    ASSERT_EQ(dialogo->Lista()->ListView()->topLevelItemCount(), 2);
    // Pressed once the run has started (its notice shown): while the first declaration is being
    // copied or right after it, before the second. The question about the folder draws the window
    // too, so a press at the loop's first turn could come before the run.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, dialogo.get(), [&dialogo, &vigia] {
        if (!dialogo->findChild<QWidget*>(QStringLiteral("panAviso"))->isVisible())
            return;
        vigia.stop();
        QTest::mouseClick(dialogo->BotaoCancelar(), Qt::LeftButton);
    });
    vigia.start(0);
    mensagens->Responder(TResultadoModal::Sim);
    Gravar(*dialogo);
    EXPECT_EQ(mensagens->Textos(), (QStringList{QStringLiteral("Deseja cancelar a cópia de segurança?"),
                                                QStringLiteral("Gravação cancelada pelo usuário.")}));
    EXPECT_EQ(QDir(copias).entryList(QDir::Files).size(), 2) << "only the first declaration's pair";
    EXPECT_FALSE(dialogo->isVisible()) << "the cancel closes the dialog once the run is over";
}

TEST_F(CopiaTelaTest, ComandosDeCopiaRestauracaoEImportacaoDaJanelaPrincipal)
{
    auto id = Armazenar(true);
    ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
    const QString copia = QDir(copias).filePath(NomeArquivo + QStringLiteral(".DBK"));
    TFMPrincipal janela;
    Ativar(janela);
    janela.FormActivate();
    const auto acao = [&janela](const char* nome) {
        return janela.findChild<QAction*>(QString::fromLatin1(nome));
    };

    // The kind of copy, then the copy dialog with that kind.
    QString tipo;
    AoMostrar<TfrGravarQuadro_28_2>(&janela, [](TfrGravarQuadro_28_2* quadro) {
        EXPECT_TRUE(quadro->CopiaDadosAtuais()->isChecked());
        quadro->CopiaTransmitida()->setChecked(true);
        QTest::mouseClick(quadro->findChild<QPushButton*>(QStringLiteral("bOK")), Qt::LeftButton);
    });
    AoMostrar<TfmGravarCopia>(&janela, [&tipo](TfmGravarCopia* dialogo) {
        tipo = dialogo->GetTipoCopia();
        QTest::mouseClick(dialogo->BotaoCancelar(), Qt::LeftButton);
    });
    acao("miGravar")->trigger();
    EXPECT_EQ(tipo, QStringLiteral("1"));

    // Restore: the store holds the declaration, so it asks first.
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    EscolherArquivos(&janela, {copia});
    acao("miRestaurar")->trigger();
    EXPECT_EQ(mensagens->Textos().value(1), QStringLiteral("Restauração realizada com sucesso."))
        << Mostradas();
    EXPECT_EQ(janela.GetDeclaracao(), nullptr);
    // Nothing chosen: nothing said.
    mensagens->Limpar();
    AoMostrar<TJanelaArquivoVesk>(&janela, [](TJanelaArquivoVesk* escolha) { escolha->reject(); });
    acao("miRestaurar")->trigger();
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();

    // Last year's import: the question, the file, the success told.
    const QString anterior = preenchida::ArquivoExercicioAnterior(copias);
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim); // import last year's data
    EscolherArquivos(&janela, {anterior});
    acao("miImportarExercAnterior")->trigger();
    EXPECT_EQ(mensagens->Ultima().texto,
              QStringLiteral(
                  "Importação da declaração de JOSE DA SILVA, CPF: 123.456.789-09, realizada com sucesso."))
        << Mostradas();
    ASSERT_NE(Fachada()->RecuperarIdDeclaracao(preenchida::Cpf), nullptr);
    EXPECT_EQ(ImportaExercicioAnterior::PastaInicial(), QDir(copias).absolutePath())
        << "the folder is remembered";
}

// Last year's import leaves this year's two questions unanswered. Opened, something typed, and then
// closed by any command (here the restore, asked to close it first, and the close command), it saves
// without the box about them, which could only be read: the questions stay unanswered, as the
// pendency list tells. Leaving the identification for another ficha after typing still tells the
// user; after a look, which saves nothing, nothing is said.
TEST_F(CopiaTelaTest, UmaImportadaFechaSemACaixaDasPerguntasQueAListaDePendenciasMostra)
{
    const QString perguntas =
        QStringLiteral("As perguntas \"Esta declaração é retificadora?\" e \"O endereço atual é diferente do "
                       "constante na última declaração?\" devem ser respondidas.");
    TFMPrincipal janela;
    Ativar(janela);
    const auto acao = [&janela](const char* nome) {
        return janela.findChild<QAction*>(QString::fromLatin1(nome));
    };
    mensagens->Responder(TResultadoModal::Sim); // import last year's data
    EscolherArquivos(&janela, {preenchida::ArquivoExercicioAnterior(copias)});
    acao("miImportarExercAnterior")->trigger();
    auto id = Fachada()->RecuperarIdDeclaracao(preenchida::Cpf);
    ASSERT_NE(id, nullptr);

    const auto digitarRua = [&janela] {
        Redigitar(janela.findChild<QLineEdit*>(QStringLiteral("LBLEDTEndereco")), QStringLiteral("RUA NOVA"));
    };

    // Away from the identification only looked at: nothing.
    janela.SetDeclaracao(id);
    ASSERT_EQ(janela.FichaAtual()->GetTitulo(), QStringLiteral("Identificação do Contribuinte"));
    mensagens->Limpar();
    janela.SelecionarFicha(QStringLiteral("Dependentes"));
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();

    // Typed in, away and back: the box, as leaving any ficha of it.
    janela.SelecionarFicha(QStringLiteral("Identificação do Contribuinte"));
    digitarRua();
    janela.SelecionarFicha(QStringLiteral("Dependentes"));
    EXPECT_EQ(mensagens->Textos(), QStringList{perguntas});
    janela.SelecionarFicha(QStringLiteral("Identificação do Contribuinte"));
    digitarRua();

    // The restore closes it first: only its question.
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    AoMostrar<TJanelaArquivoVesk>(&janela, [](TJanelaArquivoVesk* escolha) { escolha->reject(); });
    acao("miRestaurar")->trigger();
    EXPECT_EQ(janela.GetDeclaracao(), nullptr);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Confirmacao);

    // The close command: nothing at all.
    id = Fachada()->RecuperarIdDeclaracao(preenchida::Cpf);
    janela.SetDeclaracao(id);
    digitarRua();
    mensagens->Limpar();
    acao("miFechar")->trigger();
    EXPECT_EQ(janela.GetDeclaracao(), nullptr);
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();

    id = Fachada()->RecuperarIdDeclaracao(preenchida::Cpf);
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(id);
    ASSERT_NE(declaracao, nullptr);
    EXPECT_EQ(declaracao->GetRetificadora(), SimNaoNaoRespondido);
    EXPECT_EQ(declaracao->GetMudancaEndereco(), SimNaoNaoRespondido);
}

TEST_F(CopiaTelaTest, ImportacaoDoAnoAnteriorPelaNovaDeclaracao)
{
    const QString anterior = preenchida::ArquivoExercicioAnterior(copias);
    // A name in lower case is no declaration of the program's.
    const QString minusculo = QDir(copias).filePath(QStringLiteral("52998224725-VESK-2005-2004-ORIGI.dec"));
    QFile::copy(anterior, minusculo);

    mensagens->Responder(TResultadoModal::Sim);
    EscolherArquivos(qApp, {minusculo});
    EXPECT_EQ(TfmNovaDeclaracao::Executar(), nullptr);
    EXPECT_TRUE(
        Mostrou(QStringLiteral("O arquivo 52998224725-VESK-2005-2004-ORIGI.dec não é uma declaração!")))
        << Mostradas();

    // One file, no announcement: the new declaration is the one imported.
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    EscolherArquivos(qApp, {anterior});
    const auto importada = TfmNovaDeclaracao::Executar();
    ASSERT_NE(importada, nullptr) << Mostradas();
    EXPECT_EQ(importada->GetCPF(), preenchida::Cpf);
    // The question, and the notice that the remembered folder holds declarations: no success box.
    EXPECT_EQ(mensagens->Textos().value(1), ImportaExercicioAnterior::kAvisoPasta);
    EXPECT_EQ(mensagens->Mensagens().size(), 2u) << Mostradas();
    EXPECT_EQ(Fachada()->RecuperarBens(*importada, OrdemInsercao)->Quantidade(), 2);

    // Two files of one taxpayer: asked first; Cancelar imports nothing.
    const QString retificadora = QString(anterior).replace(QStringLiteral("ORIGI"), QStringLiteral("RETIF"));
    QFile::copy(anterior, retificadora);
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    mensagens->Responder(TResultadoModal::Cancelar);
    EscolherArquivos(qApp, {anterior, retificadora});
    EXPECT_EQ(TfmNovaDeclaracao::Executar(), nullptr);
    EXPECT_TRUE(Mostrou(QStringLiteral("Você selecionou duas declarações para o mesmo CPF"))) << Mostradas();
    EXPECT_EQ(mensagens->Mensagens().size(), 3u) << Mostradas();
}

namespace
{

// Every pair of a declaration's delivered files in a folder: CPF -> whether its .DEC and .REC are
// there.
std::map<QString, std::pair<bool, bool>> Pares(const QString& pasta, const QStringList& cpfs)
{
    std::map<QString, std::pair<bool, bool>> pares;
    for (const QString& cpf : cpfs) {
        const QString base = QDir(pasta).filePath(cpf + QStringLiteral("-VESK-2006-2005-ORIGI"));
        pares[cpf] = {QFileInfo::exists(base + ".DEC"), QFileInfo::exists(base + ".REC")};
    }
    return pares;
}

} // namespace

// One delivered declaration copied: its two files, the declaration and its receipt, are written
// whole, and the end names both, one a line, as files, not as one.
TEST_F(CopiaTelaTest, ACopyOfOneDeliveredDeclarationNamesBothItsFiles)
{
    Entregar(Armazenar(true));
    auto dialogo = AbrirCopia(QStringLiteral("1"));
    mensagens->Limpar();
    Gravar(*dialogo);
    QStringList gravados;
    for (const char* extensao : {".DEC", ".REC"}) {
        gravados << QDir(copias).filePath(NomeArquivo + QLatin1String(extensao));
        EXPECT_EQ(Ler(gravados.back()), Ler(Transmitidas(QLatin1String(extensao)))) << extensao;
    }
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral("Gravação concluída com sucesso.\nArquivos gravados:\n") +
                          gravados.join(u'\n')})
        << Mostradas();
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Informacao);
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
}

// With the disk filling up at any write of a copy of two delivered declarations, the end says
// how many were copied and which were not, and no declaration file stays without its receipt.
TEST_F(CopiaTelaTest, CopiaDaEntregueEmDiscoCheioDizQuantasForamCopiadasEQuaisNao)
{
    Entregar(Armazenar(true));
    Entregar(Armazenar(true, true, OutroCpf));
    const QStringList cpfs{Cpf, OutroCpf};
    int total = 0;
    {
        auto dialogo = AbrirCopia(QStringLiteral("1"));
        VigiaGravacao contagem;
        Gravar(*dialogo);
        total = contagem.Total();
    }
    ASSERT_EQ(total, 4) << Mostradas();
    bool viuFalha = false;
    for (int n = 1; n <= total; ++n) {
        QDir(copias).removeRecursively();
        QDir().mkpath(copias);
        mensagens->Limpar();
        auto dialogo = AbrirCopia(QStringLiteral("1"));
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            Gravar(*dialogo);
        }
        int copiadas = 0;
        QStringList naoCopiadas;
        for (const auto& [cpf, par] : Pares(copias, cpfs)) {
            EXPECT_EQ(par.first, par.second) << "write " << n << ": " << cpf.toStdString();
            if (par.first && par.second)
                ++copiadas;
            else
                naoCopiadas << cpf;
        }
        const TPedidoDialogo& fim = mensagens->Ultima();
        if (naoCopiadas.isEmpty()) {
            EXPECT_TRUE(fim.texto.startsWith(QStringLiteral("Gravação concluída com sucesso.\nArquivos "
                                                            "gravados:\n")))
                << Mostradas();
            for (const QString& cpf : cpfs)
                for (const char* extensao : {".DEC", ".REC"})
                    EXPECT_TRUE(fim.texto.contains(QDir(copias).filePath(
                        cpf + QStringLiteral("-VESK-2006-2005-ORIGI") + QLatin1String(extensao))))
                        << Mostradas();
            continue;
        }
        viuFalha = true;
        EXPECT_EQ(fim.tipo, TTipoDialogo::Aviso);
        EXPECT_TRUE(fim.texto.startsWith(
            QStringLiteral("Gravação concluída com falhas: %1 de 2 declarações copiadas.").arg(copiadas)))
            << "write " << n << ": " << fim.texto.toStdString();
        for (const QString& cpf : naoCopiadas)
            EXPECT_TRUE(fim.texto.contains(TClasseStr::PontuarCPFCNPJ(cpf))) << fim.texto.toStdString();
        EXPECT_TRUE(fim.texto.contains(MotivoDoSistema(ENOSPC))) << fim.texto.toStdString();
        EXPECT_FALSE(Mostrou(QStringLiteral("sucesso"))) << Mostradas();
    }
    EXPECT_TRUE(viuFalha);
}

// A delivered file restored while its copies into the program's folders cannot be made: the
// declaration is restored, and the end tells which files did not reach which folder instead of
// the success.
TEST_F(CopiaTelaTest, RestauracaoQueNaoCopiaParaAsPastasDoProgramaDizQuaisArquivos)
{
    Entregar(Armazenar(true));
    const QString entregue = NaSaida(".DEC");
    const auto esvaziarPastas = [] {
        for (const QString& p : {EntregaDeclaracao::PastaTransmitidas(), EntregaDeclaracao::PastaGravadas()})
            QDir(p).removeRecursively();
    };
    qsizetype primeiraCopia = -1;
    {
        esvaziarPastas();
        mensagens->Responder(TResultadoModal::Sim); // replace the stored declaration
        EscolherArquivos(qApp, {entregue});
        VigiaGravacao contagem;
        ExecutarRestauracao();
        const QStringList& caminhos = contagem.Caminhos();
        for (qsizetype i = 0; i < caminhos.size() && primeiraCopia < 0; ++i)
            if (caminhos[i].startsWith(EntregaDeclaracao::PastaTransmitidas()))
                primeiraCopia = i + 1;
    }
    ASSERT_GT(primeiraCopia, 0);
    ASSERT_TRUE(Mostrou(QStringLiteral("Restauração realizada com sucesso."))) << Mostradas();

    esvaziarPastas();
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    EscolherArquivos(qApp, {entregue});
    {
        VigiaGravacao cheio(VigiaGravacao::Encher, static_cast<int>(primeiraCopia));
        ExecutarRestauracao();
    }
    EXPECT_FALSE(Mostrou(QStringLiteral("sucesso"))) << Mostradas();
    const TPedidoDialogo& fim = mensagens->Ultima();
    EXPECT_EQ(fim.tipo, TTipoDialogo::Aviso);
    EXPECT_TRUE(
        fim.texto.startsWith(QStringLiteral("A declaração foi restaurada, mas estes arquivos não puderam")))
        << fim.texto.toStdString();
    for (const QString& p : {EntregaDeclaracao::PastaTransmitidas(), EntregaDeclaracao::PastaGravadas()}) {
        EXPECT_TRUE(fim.texto.contains(QStringLiteral(" para ") + p)) << fim.texto.toStdString();
        EXPECT_TRUE(QDir(p).entryList(QDir::Files).isEmpty()) << p.toStdString();
    }
    EXPECT_NE(Armazenada(), nullptr);
}

// Several of last year's files where one cannot be imported: the end names the files imported
// and those that were not, instead of the success.
TEST_F(CopiaTelaTest, ImportacaoDeVariosArquivosDizQuaisForamImportadosEQuaisNao)
{
    const QString bom = preenchida::ArquivoExercicioAnterior(copias);
    const QString danificado = preenchida::ArquivoExercicioAnterior(copias, true, OutroCpf);
    QFile arquivo(danificado);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write("NAO E UMA DECLARACAO\r\n");
    arquivo.close();

    EscolherArquivos(qApp, {bom, danificado});
    EXPECT_EQ(ImportaExercicioAnterior::Importar(true), nullptr);
    EXPECT_FALSE(Mostrou(QStringLiteral("realizada com sucesso"))) << Mostradas();
    const TPedidoDialogo& fim = mensagens->Ultima();
    EXPECT_EQ(fim.tipo, TTipoDialogo::Aviso);
    const QStringList partes = fim.texto.split(QStringLiteral("Não importadas:"));
    ASSERT_EQ(partes.size(), 2) << fim.texto.toStdString();
    EXPECT_TRUE(partes[0].contains(QFileInfo(bom).fileName())) << fim.texto.toStdString();
    EXPECT_TRUE(partes[1].contains(QFileInfo(danificado).fileName())) << fim.texto.toStdString();
    EXPECT_NE(Fachada()->RecuperarIdDeclaracao(preenchida::Cpf), nullptr);
    EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(OutroCpf), nullptr);
}

// With the disk filling up at any write of an import of two files, what the end says was imported
// is what the store holds, file by file, byte for byte as an import of those files alone leaves
// it: right after the failure in the same run, and again at the next start.
TEST_F(CopiaTelaTest, ImportacaoDeVariosArquivosEmDiscoCheioDizOQueOArmazenamentoGuardou)
{
    const QStringList cpfs{preenchida::Cpf, OutroCpf};
    QStringList arquivos;
    for (const QString& cpf : cpfs)
        arquivos << preenchida::ArquivoExercicioAnterior(copias, true, cpf);
    const QString dados = TArqTools::ObterDirDados();
    const auto esvaziar = [&] {
        execucao.reset();
        QDir(dados).removeRecursively();
        execucao.emplace(pasta.path());
        mensagens->Limpar();
    };
    // What the store holds, at the next start, after an import of only those files.
    std::map<QStringList, std::map<QString, QByteArray>> guardadas;
    for (const QStringList& escolhidos : {QStringList(), arquivos.mid(0, 1), arquivos.mid(1, 1), arquivos}) {
        esvaziar();
        if (!escolhidos.isEmpty()) {
            EscolherArquivos(qApp, escolhidos);
            ImportaExercicioAnterior::Importar(true);
        }
        execucao->Reiniciar();
        guardadas[escolhidos] = ArquivosDaPasta(dados);
    }
    int total = 0;
    {
        esvaziar();
        EscolherArquivos(qApp, arquivos);
        VigiaGravacao contagem;
        ImportaExercicioAnterior::Importar(true);
        total = contagem.Total();
    }
    ASSERT_TRUE(Mostrou(QStringLiteral("Importação de declarações realizada com sucesso."))) << Mostradas();
    int parciais = 0;
    for (int n = 1; n <= total; ++n) {
        esvaziar();
        EscolherArquivos(qApp, arquivos);
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            ImportaExercicioAnterior::Importar(true);
        }
        const QString fim = mensagens->Ultima().texto;
        const bool sucesso = fim == QStringLiteral("Importação de declarações realizada com sucesso.");
        const QStringList partes = fim.split(QStringLiteral("Não importadas:"));
        ASSERT_TRUE(sucesso || partes.size() == 2) << "write " << n << ": " << Mostradas();
        parciais += !sucesso;
        QStringList importados;
        for (const QString& arquivo : arquivos)
            if (sucesso || partes[0].contains(QFileInfo(arquivo).fileName()))
                importados << arquivo;
        for (const bool reiniciado : {false, true}) {
            SCOPED_TRACE("write " + std::to_string(n) +
                         (reiniciado ? ", after a restart" : ", in the same run"));
            if (reiniciado)
                execucao->Reiniciar();
            EXPECT_EQ(ArquivosDaPasta(dados), guardadas[importados]) << fim.toStdString();
            for (qsizetype i = 0; i < cpfs.size(); ++i) {
                const bool importada = importados.contains(arquivos[i]);
                EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(cpfs[i]) != nullptr, importada)
                    << fim.toStdString();
                if (!sucesso) {
                    EXPECT_EQ(partes[1].contains(QFileInfo(arquivos[i]).fileName()), !importada)
                        << fim.toStdString();
                }
            }
        }
    }
    EXPECT_GT(parciais, 0);
}

// The remembered folder holding only this year's files (recorded and delivered there): the new
// declaration's question is not followed by the notice that last year's declarations were found
// there; with one of last year's files beside them, it is.
TEST_F(CopiaTelaTest, OAvisoDeDeclaracoesDe2005SoQuandoAPastaTemUmArquivoDe2005)
{
    Entregar(Armazenar(true));
    ASSERT_TRUE(QFileInfo::exists(NaSaida(".DEC")));
    for (const bool comAnterior : {false, true}) {
        SCOPED_TRACE(comAnterior ? "with last year's file" : "with this year's files alone");
        if (comAnterior)
            preenchida::ArquivoExercicioAnterior(saida);
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Sim);
        AoMostrar<TJanelaArquivoVesk>(qApp, [](TJanelaArquivoVesk* escolha) { escolha->reject(); });
        EXPECT_EQ(TfmNovaDeclaracao::Executar(), nullptr);
        EXPECT_EQ(mensagens->Textos().contains(ImportaExercicioAnterior::kAvisoPasta), comAnterior)
            << Mostradas();
    }
}

// This year's delivered file chosen for last year's import is told as what it is, with what takes
// it, and nothing is imported.
TEST_F(CopiaTelaTest, UmArquivoDe2006EscolhidoParaAImportacaoDe2005EDitoComoTal)
{
    Entregar(Armazenar(true));
    const QString dados = pasta.filePath(QStringLiteral("Dados"));
    const auto guardados = ArquivosDaPasta(dados);
    mensagens->Limpar();
    EscolherArquivos(qApp, {NaSaida(".DEC")});
    EXPECT_EQ(ImportaExercicioAnterior::Importar(true), nullptr);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_EQ(mensagens->Ultima().texto, TextoArquivoDesteExercicio(NaSaida(".DEC")));
    EXPECT_TRUE(
        mensagens->Ultima().texto.startsWith(QStringLiteral("O arquivo ") + NomeArquivo +
                                             QStringLiteral(".DEC é uma declaração do exercício de 2006")));
    EXPECT_FALSE(mensagens->Ultima().texto.contains(QStringLiteral("Tamanho da linha")));
    EXPECT_EQ(ArquivosDaPasta(dados), guardados);
}

namespace
{

// The chosen files' folder on a real mount that answers its question and its listing and stops at
// the first file opened there (a share gone, a pen drive pulled, between the choice and the read):
// the restore and last year's import tell it as a folder that does not answer within seconds, the
// window drawing meanwhile, and neither the store, the program's folders nor that folder change.
class CopiaPastaQueParaTest : public CopiaTelaTest
{
  protected:
    using Relogio = std::chrono::steady_clock;

    void SetUp() override
    {
        CopiaTelaTest::SetUp();
        montagens.emplace();
        if (!montagens->PorQueNao().isEmpty())
            GTEST_SKIP() << "this machine cannot make a FUSE mount: " << montagens->PorQueNao().toStdString();
        servida = pasta.filePath(QStringLiteral("servida"));
        fundo = pasta.filePath(QStringLiteral("fundo"));
        QDir().mkpath(servida);
        QDir().mkpath(fundo);
    }
    void TearDown() override
    {
        servidor.reset();
        montagens.reset();
        // What the run remembers of these mounts goes with them.
        DefinirConsultaDePasta(nullptr);
        CopiaTelaTest::TearDown();
    }

    // The files given, served under their names, the first opened stopping; empty, or why not.
    QString Servir(const QStringList& arquivos)
    {
        for (const QString& arquivo : arquivos)
            servidos[QFileInfo(arquivo).fileName()] = Ler(arquivo);
        ReporPasta(fundo, servidos);
        servidor.emplace(servida, fundo);
        if (servidor->PorQueNao().isEmpty())
            servidor->PararEm(FUSE_OPEN, QStringLiteral("*"), 1, sem_resposta::kMuitasEsperas);
        return servidor->PorQueNao();
    }
    QString Servido(const QString& arquivo) const
    {
        return QDir(servida).filePath(QFileInfo(arquivo).fileName());
    }

    // The store and the program's folders, by their paths.
    std::map<QString, QByteArray> Guardados() const
    {
        std::map<QString, QByteArray> guardados;
        for (const QString& lugar :
             {pasta.filePath(QStringLiteral("Dados")), EntregaDeclaracao::PastaTransmitidas(),
              EntregaDeclaracao::PastaGravadas()})
            for (const auto& [nome, bytes] : ArquivosDaPasta(lugar))
                guardados[QDir(lugar).filePath(nome)] = bytes;
        return guardados;
    }

    // `executar` ran within seconds, the window answering throughout, and told the folder as one that
    // does not answer, once; the touch was held until let go, nothing asked to change the folder,
    // which holds what it held, and the store and the program's folders are byte for byte `antes`,
    // in this run and after a restart.
    void ConferirParadaDita(const std::function<void()>& executar, const std::map<QString, QByteArray>& antes)
    {
        const montagem_parada::Pulso pulso;
        const auto inicio = Relogio::now();
        executar();
        EXPECT_LT(Relogio::now() - inicio, sem_resposta::kMuitasEsperas);
        EXPECT_LT(pulso.Maior(), sem_resposta::kMuitasEsperas / 2)
            << "the window did not answer while the file was read";
        EXPECT_TRUE(servidor->Parou()) << "the file was never opened";
        EXPECT_EQ(mensagens->Textos(),
                  QStringList{TMsgErro::FmtMsgErr(QStringLiteral("%s"), {TextoPastaSemResposta(servida)})})
            << Mostradas();
        servidor->Retomar();
        EXPECT_FALSE(servidor->SoltaPeloLimite())
            << "the window waited on the folder until it answered again";
        EXPECT_TRUE(servidor->Alteracoes().empty()) << "asked to change the folder";
        EXPECT_EQ(ArquivosDaPasta(servida), servidos);
        EXPECT_EQ(Guardados(), antes);
        execucao->Reiniciar();
        EXPECT_EQ(Guardados(), antes);
    }

    std::optional<montagem_parada::Montagens> montagens;
    std::optional<montagem_parada::PastaQuePara> servidor;
    QString servida;
    QString fundo;
    std::map<QString, QByteArray> servidos;
};

} // namespace

TEST_F(CopiaPastaQueParaTest, ARestauracaoDeUmaPastaQueParaAoSerLidaEDitaSemMudarNada)
{
    Entregar(Armazenar(true));
    if (const QString porQueNao = Servir({NaSaida(".DEC"), NaSaida(".REC")}); !porQueNao.isEmpty())
        GTEST_SKIP() << porQueNao.toStdString();
    const auto antes = Guardados();
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim); // to replace the stored declaration, were it asked
    EscolherArquivos(qApp, {Servido(NaSaida(".DEC"))});
    ConferirParadaDita([] { ExecutarRestauracao(); }, antes);
}

TEST_F(CopiaPastaQueParaTest, AImportacaoDoAnoAnteriorDeUmaPastaQueParaAoSerLidaEDitaSemMudarNada)
{
    const QString anterior = preenchida::ArquivoExercicioAnterior(copias);
    if (const QString porQueNao = Servir({anterior}); !porQueNao.isEmpty())
        GTEST_SKIP() << porQueNao.toStdString();
    const auto antes = Guardados();
    EscolherArquivos(qApp, {Servido(anterior)});
    ConferirParadaDita([] { EXPECT_EQ(ImportaExercicioAnterior::Importar(true), nullptr); }, antes);
}
