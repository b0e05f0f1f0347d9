// The transmission screen over recorded files, and the main window's delivery commands.

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "delivery/gerador_txt.h"
#include "delivery/integridade_declaracao.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/trasvo_adaptor.h"
#include "delivery/unidades.h"
#include "model/declaracao.h"
#include "model/msg_erro.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/entrega/gravacoes_nao_concluidas.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/entrega/transmitir_declaracao.h"
#include "ui/principal/principal.h"
#include "ui/widgets/janela_arquivo.h"

using namespace entrega_teste;

namespace
{

const QString OutroCpfTransmissao = QStringLiteral("52998224725");

class TransmissaoTest : public EntregaUiTest
{
  protected:
    void TearDown() override
    {
        tela.reset();
        EntregaUiTest::TearDown();
    }

    // A declaration recorded into `pasta`, as the recording dialog leaves it.
    QString Gravada(const QString& cpf, const QString& destino)
    {
        auto id = Armazenar(true, true, cpf);
        return GeradorTXT().GravarDeclaracao(id, destino);
    }

    void AbrirTela()
    {
        tela = std::make_unique<TfrTransmitirDeclaracao>();
        Ativar(*tela);
    }

    int Quantidade() const { return tela->Lista()->ListView()->topLevelItemCount(); }

    // A recording of each declaration into `destino` while the folder refuses to put the new files
    // in place: each change of the store stands and its files wait there.
    void GravarSemPorNoLugar(const QStringList& cpfs, const QString& destino)
    {
        DefinirVigiaAlteracao([destino](const QString& caminho, bool ocupaEspaco) -> QString {
            return !ocupaEspaco && caminho.startsWith(destino) && caminho.endsWith(QStringLiteral(".nova"))
                       ? QStringLiteral("Erro de entrada e saída")
                       : QString();
        });
        for (const QString& cpf : cpfs)
            EXPECT_THROW(GeradorTXT().GravarDeclaracao(Fachada()->RecuperarIdDeclaracao(cpf), destino),
                         EVeskBase);
        DefinirVigiaAlteracao(nullptr);
    }

    // "Pastas" as the user takes it: the file dialog shows `arquivo` among the folder's files, and
    // it is chosen. False, the dialog left, when the file is not shown.
    bool EscolherPeloDialogo(const QString& arquivo)
    {
        bool mostrado = false;
        AoMostrar<TJanelaArquivoVesk>(tela.get(), [&](TJanelaArquivoVesk* escolha) {
            escolha->IrPara(QFileInfo(arquivo).absolutePath());
            auto* lista = escolha->findChild<QTreeView*>(QStringLiteral("treeView"));
            mostrado = lista && EsperarQue([&] {
                           const QModelIndex raiz = lista->rootIndex();
                           for (int i = 0; i < lista->model()->rowCount(raiz); ++i) {
                               const QModelIndex linha = lista->model()->index(i, 0, raiz);
                               if (linha.data().toString() == QFileInfo(arquivo).fileName() &&
                                   linha.flags().testFlag(Qt::ItemIsEnabled))
                                   return true;
                           }
                           return false;
                       });
            if (mostrado)
                EscolherArquivo(escolha, arquivo);
            else
                escolha->reject();
        });
        QTest::mouseClick(tela->BotaoPastas(), Qt::LeftButton);
        return mostrado;
    }

    std::unique_ptr<TfrTransmitirDeclaracao> tela;
};

} // namespace

TEST_F(TransmissaoTest, DiscoDoProgramaListaGravadasEUmaUnicaJaVemEscolhida)
{
    const QString caminho = Gravada(Cpf, Unidades::Programa().pasta);
    AbrirTela();
    QTest::mouseClick(tela->BotaoDiscoRigido(), Qt::LeftButton);
    ASSERT_EQ(Quantidade(), 1) << Mostradas();
    EXPECT_TRUE(tela->Lista()->ListView()->topLevelItem(0)->isSelected());
    EXPECT_EQ(tela->LabelCPF()->text(), QStringLiteral("CPF: 111.444.777-35"));
    EXPECT_EQ(tela->LabelNome()->text(), QStringLiteral("Nome: ") + Nome);
    EXPECT_EQ(tela->LabelRetifica()->text(), QStringLiteral("Original"));
    EXPECT_TRUE(tela->LabelRecibo()->text().isEmpty());
    EXPECT_TRUE(tela->BotaoTransmitir()->isEnabled());
    EXPECT_TRUE(tela->BotaoTransmitirCertificado()->isEnabled());

    mensagens->Responder(TResultadoModal::Cancelar); // "&Fechar"
    QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);
    const QString recibo = EntregaDeclaracao::CaminhoRecibo(caminho);
    ASSERT_TRUE(QFileInfo::exists(recibo)) << Mostradas();
    const QString hash = HashDoHeader(caminho);
    EXPECT_EQ(mensagens->Textos().value(0),
              TMsgErro::FmtMsgErr(TfrTransmitirDeclaracao::kMensagemEntrega,
                                  {QStringLiteral("A declaração foi recebida pela Fiscoria."),
                                   EntregaDeclaracao::NumeroReciboExibicao(hash)}));
    // The number is stored before the copy: both files carry it.
    EXPECT_EQ(ReciboDoHeader(caminho), hash);
    EXPECT_EQ(Linhas(Transmitidas(".DEC")), Linhas(caminho));
    EXPECT_EQ(Linhas(Transmitidas(".REC")), Linhas(recibo));
    // The row now shows the stored declaration with its receipt.
    QTreeWidgetItem* linha = tela->Lista()->ListView()->topLevelItem(0);
    EXPECT_EQ(linha->text(TfrListaIdDeclaracoes::ColunaRecibo), TfrListaIdDeclaracoes::ReciboFormatado(hash));
    EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(Cpf)->GetRecibo(), hash);

    // Chosen again, it is refused: a delivered declaration is never sent twice.
    mensagens->Limpar();
    linha->setSelected(true);
    EXPECT_EQ(mensagens->Textos(), QStringList{TransmissorTXT::kJaTransmitida});
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Aviso);
    const QByteArray reciboAntes = Ler(recibo);
    trasvolino->Configurar(0, "200602", "DataRecepcao=01052006101010\r\n");
    QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);
    EXPECT_EQ(Ler(recibo), reciboAntes) << Mostradas();
}

TEST_F(TransmissaoTest, VariasEscolhidasPulaAJaTransmitidaETransmiteAsOutras)
{
    const QString primeira = Gravada(Cpf, saida);
    const QString segunda = Gravada(OutroCpfTransmissao, saida);
    QString mensagem;
    ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(primeira, mensagem, 0, 0), 0);
    const QByteArray reciboAntes = Ler(EntregaDeclaracao::CaminhoRecibo(primeira));
    AbrirTela();
    tela->ListarPasta(saida);
    ASSERT_EQ(Quantidade(), 2);
    tela->Lista()->ListView()->selectAll();
    EXPECT_TRUE(tela->LabelCPF()->text().isEmpty()) << "no details with several chosen";
    mensagens->Limpar();
    tela->btTransmitirClick(TrasvoAdaptor::kModoCertificado);
    EXPECT_EQ(Ler(EntregaDeclaracao::CaminhoRecibo(primeira)), reciboAntes);
    EXPECT_TRUE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(segunda)));
    EXPECT_EQ(mensagens->Textos().count(TransmissorTXT::kJaTransmitida), 1) << Mostradas();
    EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(OutroCpfTransmissao)->GetRecibo(), HashDoHeader(segunda));
}

TEST_F(TransmissaoTest, ImprimirReciboImprimeOReciboComANotificacaoDaMultaEUmaFalhaSeMostra)
{
    const QString caminho = Gravada(Cpf, saida);
    trasvolino->Configurar(2);
    AbrirTela();
    tela->ListarPasta(saida);
    ASSERT_EQ(Quantidade(), 1) << Mostradas();
    tela->Lista()->ListView()->topLevelItem(0)->setSelected(true);
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim); // "&Imprimir Recibo"
    QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(caminho))) << Mostradas();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << Mostradas();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString impresso = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(impresso.contains(EntregaDeclaracao::NumeroReciboExibicao(HashDoHeader(caminho))))
        << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO"))) << impresso.toStdString();

    // A receipt that cannot be printed is told; the delivery stays recorded.
    const QString outra = Gravada(OutroCpfTransmissao, saida);
    // The PDF's folder would have to be the first receipt's file.
    const QString impossivel = pdf + QStringLiteral("/recibo.pdf");
    qputenv("VESK_GUIA_PDF", impossivel.toUtf8());
    tela->ListarPasta(saida);
    ASSERT_EQ(Quantidade(), 2) << Mostradas();
    for (int i = 0; i < Quantidade(); ++i) {
        QTreeWidgetItem* linha = tela->Lista()->ListView()->topLevelItem(i);
        linha->setSelected(linha->text(TfrListaIdDeclaracoes::ColunaCPF).startsWith(QStringLiteral("529")));
    }
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(outra))) << Mostradas();
    EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(OutroCpfTransmissao)->GetRecibo(), HashDoHeader(outra));
    const auto falha =
        std::find_if(mensagens->Mensagens().begin(), mensagens->Mensagens().end(),
                     [&impossivel](const TPedidoDialogo& p) { return p.texto.contains(impossivel); });
    ASSERT_NE(falha, mensagens->Mensagens().end()) << Mostradas();
    EXPECT_EQ(falha->tipo, TTipoDialogo::Erro);
}

TEST_F(TransmissaoTest, UmReciboQueNaoSeImprimeNaoDetemAsOutrasEscolhidas)
{
    const QString primeira = Gravada(Cpf, saida);
    const QString segunda = Gravada(OutroCpfTransmissao, saida);
    // The PDF's folder would have to be a declaration file.
    const QString impossivel = primeira + QStringLiteral("/recibo.pdf");
    qputenv("VESK_GUIA_PDF", impossivel.toUtf8());
    AbrirTela();
    tela->ListarPasta(saida);
    ASSERT_EQ(Quantidade(), 2) << Mostradas();
    tela->Lista()->ListView()->selectAll();
    mensagens->Limpar();
    for (int i = 0; i < 2; ++i) {
        mensagens->Responder(TResultadoModal::Sim); // "&Imprimir Recibo"
        mensagens->Responder(TResultadoModal::Ok);  // the printing failure
    }
    QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);

    for (const auto& [cpf, caminho] : {std::pair{Cpf, primeira}, std::pair{OutroCpfTransmissao, segunda}}) {
        EXPECT_TRUE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(caminho))) << Mostradas();
        EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(cpf)->GetRecibo(), HashDoHeader(caminho));
    }
    const auto falhas = std::count_if(mensagens->Mensagens().begin(), mensagens->Mensagens().end(),
                                      [&impossivel](const TPedidoDialogo& p) {
                                          return p.tipo == TTipoDialogo::Erro && p.texto.contains(impossivel);
                                      });
    EXPECT_EQ(falhas, 2) << Mostradas();
    // Both are delivered: none is left chosen, so none is checked again and found delivered.
    EXPECT_FALSE(mensagens->Textos().contains(TransmissorTXT::kJaTransmitida)) << Mostradas();
    EXPECT_TRUE(tela->Lista()->ListView()->selectedItems().isEmpty());
    for (int i = 0; i < Quantidade(); ++i)
        EXPECT_FALSE(
            tela->Lista()->ListView()->topLevelItem(i)->text(TfrListaIdDeclaracoes::ColunaRecibo).isEmpty());
}

TEST_F(TransmissaoTest, GravadaDeNovoAoLadoDoReciboDaAnteriorAindaSeTransmite)
{
    const QString caminho = Gravada(Cpf, saida);
    QString mensagem;
    ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, 0), 0);
    const QString entregue = HashDoHeader(caminho);
    // Changed and recorded again into the same folder: the receipt beside it is the earlier file's.
    const auto id = Fachada()->RecuperarIdDeclaracao(Cpf);
    Rendimento(*id, 1000, 10);
    ASSERT_EQ(GeradorTXT().GravarDeclaracao(id, saida), caminho);
    ASSERT_NE(HashDoHeader(caminho), entregue);

    AbrirTela();
    mensagens->Limpar();
    tela->ListarPasta(saida);
    ASSERT_EQ(Quantidade(), 1) << Mostradas();
    EXPECT_FALSE(Mostrou(TransmissorTXT::kJaTransmitida)) << Mostradas();
    EXPECT_TRUE(tela->BotaoTransmitir()->isEnabled());
    mensagens->Responder(TResultadoModal::Cancelar); // "&Fechar"
    QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);
    EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(Cpf)->GetRecibo(), HashDoHeader(caminho)) << Mostradas();
    EXPECT_EQ(Linhas(Transmitidas(".REC")), Linhas(EntregaDeclaracao::CaminhoRecibo(caminho)));
}

TEST_F(TransmissaoTest, ReciboDanificadoDeOutroOuLixoAoLadoEDitoENaoSeTransmite)
{
    const QString outra = Gravada(OutroCpfTransmissao, saida);
    QString mensagem;
    ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(outra, mensagem, 0, 0), 0);
    const QString reciboDaOutra = EntregaDeclaracao::CaminhoRecibo(outra);
    QFile::rename(outra, outra + QStringLiteral(".guardada")); // only the file under test is listed
    const QString caminho = Gravada(Cpf, saida);
    const QString recibo = EntregaDeclaracao::CaminhoRecibo(caminho);
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString trecho; // of the receipt check's own message
    };
    const Caso casos[] = {
        {"danificado",
         [&] {
             QFile::remove(recibo);
             ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, 0), 0);
             QStringList linhas = Linhas(recibo);
             linhas[1][20] = linhas[1][20] == u'1' ? u'2' : u'1';
             QFile arquivo(recibo);
             ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
             arquivo.write(TClasseStr::ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + "\r\n"));
         },
         QStringLiteral("Número de controle inválido no registro RC")},
        {"de outro contribuinte",
         [&] {
             QFile::remove(recibo);
             ASSERT_TRUE(QFile::copy(reciboDaOutra, recibo));
         },
         QStringLiteral("Recibo não pertence ao CPF ") + Cpf},
        {"lixo",
         [&] {
             QFile arquivo(recibo);
             ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
             arquivo.write("lixo\r\n");
         },
         QStringLiteral("Tamanho da linha (4)")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.preparar();
        const QByteArray reciboAntes = Ler(recibo);
        AbrirTela();
        mensagens->Limpar();
        tela->ListarPasta(saida);
        ASSERT_EQ(Quantidade(), 1) << Mostradas();
        ASSERT_EQ(mensagens->Textos().size(), 1) << Mostradas();
        EXPECT_TRUE(mensagens->Textos()[0].contains(caso.trecho)) << Mostradas();
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        EXPECT_FALSE(tela->BotaoTransmitirCertificado()->isEnabled()) << "the check offers nothing";

        // Asked to transmit all the same, the file is checked again and not sent.
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Cancelar);
        QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);
        EXPECT_EQ(Ler(recibo), reciboAntes) << Mostradas();
        EXPECT_TRUE(Fachada()->RecuperarIdDeclaracao(Cpf)->GetRecibo().isEmpty());
        // Hidden before the next one opens: the application never keeps a deleted active window.
        tela->hide();
        QApplication::processEvents();
    }
}

TEST_F(TransmissaoTest, EntregueDanificadaNaoSeDizTransmitidaMasDanificada)
{
    const QString caminho = Gravada(Cpf, saida);
    QString mensagem;
    ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, 0), 0);
    // A line deleted: every control left holds, the receipt beside it is good.
    QStringList linhas = Linhas(caminho);
    linhas.removeAt(1);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(TClasseStr::ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + "\r\n"));
    arquivo.close();

    AbrirTela();
    mensagens->Limpar();
    tela->ListarPasta(saida);
    ASSERT_EQ(Quantidade(), 1) << Mostradas();
    ASSERT_EQ(mensagens->Textos().size(), 1) << Mostradas();
    EXPECT_TRUE(mensagens->Textos()[0].startsWith(IntegridadeDeclaracao::kCorrompida)) << Mostradas();
    EXPECT_TRUE(mensagens->Textos()[0].contains(caminho)) << Mostradas();
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_FALSE(tela->BotaoTransmitirCertificado()->isEnabled());
}

TEST_F(TransmissaoTest, LugarSemDeclaracaoOuInacessivelEFalhaDoPrograma)
{
    AbrirTela();
    tela->ListarPasta(saida);
    EXPECT_EQ(mensagens->Textos(), QStringList{TransmissorTXT::kSemDeclaracao});
    mensagens->Limpar();
    tela->ListarPasta(saida + QStringLiteral("/nao-existe"));
    EXPECT_EQ(mensagens->Textos(), QStringList{TransmissorTXT::kErroAcesso});
    EXPECT_EQ(Quantidade(), 0);

    // "Pastas" asks for a file and lists its folder.
    const QString caminho = Gravada(Cpf, saida);
    AoMostrar<TJanelaArquivoVesk>(
        tela.get(), [caminho](TJanelaArquivoVesk* escolha) { EscolherArquivo(escolha, caminho); });
    QTest::mouseClick(tela->BotaoPastas(), Qt::LeftButton);
    ASSERT_EQ(Quantidade(), 1) << Mostradas();
    EXPECT_EQ(QDir(tela->PastaAtual()).absolutePath(), QDir(saida).absolutePath());

    trasvolino->Configurar(3, "200602", "Mensagem=Conexão recusada\r\n");
    mensagens->Limpar();
    QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Conexão recusada.")});
    EXPECT_FALSE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(caminho)));
    EXPECT_TRUE(ReciboDoHeader(caminho).trimmed().isEmpty());
    EXPECT_TRUE(Fachada()->RecuperarIdDeclaracao(Cpf)->GetRecibo().isEmpty());
}

// The program answers "delivered" but its receipt does not read (its gateway is no digit): the
// user is told that, with the receipt's path and why, and no number is kept.
TEST_F(TransmissaoTest, EntregueComReciboIlegivelDizQueOReciboNaoSeLe)
{
    const QString caminho = Gravada(Cpf, saida);
    trasvolino->Configurar(0, "200602", "Gateway=X\r\n");
    AbrirTela();
    tela->ListarPasta(saida);
    ASSERT_EQ(Quantidade(), 1) << Mostradas();
    mensagens->Limpar();
    QTest::mouseClick(tela->BotaoTransmitir(), Qt::LeftButton);
    const QString ilegivel = GatewayAdaptor::kReciboIlegivel.arg(
        EntregaDeclaracao::CaminhoRecibo(caminho),
        QStringLiteral("Erro acessando campo \"C\" (GATEWAY) como inteiro."));
    ASSERT_FALSE(mensagens->Mensagens().empty());
    EXPECT_EQ(mensagens->Mensagens()[0].texto.toStdString(),
              TMsgErro::FmtMsgErr(QStringLiteral("%s"), {ilegivel}).toStdString());
    EXPECT_EQ(mensagens->Mensagens()[0].tipo, TTipoDialogo::Erro);
    EXPECT_TRUE(ReciboDoHeader(caminho).trimmed().isEmpty());
    EXPECT_TRUE(Fachada()->RecuperarIdDeclaracao(Cpf)->GetRecibo().isEmpty());
}

// A recording over an earlier pair stopped at every step, the folder away at the next start (a
// removable drive seen again later): the screen finishes what that recording left before it lists
// the folder, so it lists the new file when the store's change stood and the earlier one when it
// did not, byte for byte (what a recording that did not stand left waits for the next one); when the
// new file cannot take its place, the earlier one is not listed.
TEST_F(TransmissaoTest, GravacaoInterrompidaQueFicouNuncaFazListarOArquivoAnterior)
{
    using Arquivos = std::map<QString, QByteArray>;
    const QString dados = pasta.filePath(QStringLiteral("Dados"));
    const QString fora = saida + QStringLiteral("-fora");
    const QString dec = QDir(saida).filePath(NomeArquivo + ".DEC");
    const auto quotas = [this](int numero) {
        auto id = Fachada()->RecuperarIdDeclaracao(Cpf);
        Fachada()->RecuperarDeclaracao(id)->SetNumeroQuotas(numero);
        Fachada()->SalvarDeclaracao(*id);
    };
    const auto gravar = [this] {
        GeradorTXT().GravarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf), saida);
    };
    Armazenar(true);
    gravar();
    quotas(2);
    gravar();
    quotas(3);
    execucao->Reiniciar();
    const Arquivos antesDados = ArquivosDaPasta(dados);
    const Arquivos antesSaida = ArquivosDaPasta(saida);
    QStringList passos;
    {
        VigiaGravacao contagem;
        gravar();
        passos = contagem.Caminhos();
    }
    execucao->Reiniciar();
    const Arquivos depoisDados = ArquivosDaPasta(dados);
    const Arquivos depoisSaida = ArquivosDaPasta(saida);
    ASSERT_NE(depoisSaida.at(NomeArquivo + ".DEC"), antesSaida.at(NomeArquivo + ".DEC"));

    bool viuAnterior = false;
    bool viuNova = false;
    for (int n = 1; n <= passos.size(); ++n) {
        const std::string passo = "step " + std::to_string(n) + ": " + passos.value(n - 1).toStdString();
        execucao.reset();
        ReporPasta(dados, antesDados);
        ReporPasta(saida, antesSaida);
        EXPECT_TRUE(ExecutarInterrompido(n, [&] {
            execucao.emplace(pasta.path());
            gravar();
        })) << passo;
        const Arquivos deixados = ArquivosDaPasta(saida);
        ASSERT_TRUE(QDir().rename(saida, fora)) << passo;
        execucao.emplace(pasta.path());
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        const bool ficou = ArquivosDaPasta(dados) == depoisDados;
        (ficou ? viuNova : viuAnterior) = true;
        ASSERT_TRUE(QDir().rename(fora, saida)) << passo;
        AbrirTela();
        if (ficou && QFileInfo::exists(dec + ".nova")) {
            // The disk refuses every change: the new file stays where it waits, and the earlier
            // one beside it is not offered.
            mensagens->Limpar();
            {
                VigiaGravacao falha(VigiaGravacao::Falhar, 1);
                tela->ListarPasta(saida);
            }
            EXPECT_EQ(Quantidade(), 0) << passo;
            EXPECT_FALSE(mensagens->Textos().isEmpty()) << passo;
        }
        tela->ListarPasta(saida);
        EXPECT_EQ(Quantidade(), 1) << passo << Mostradas();
        if (ficou) {
            EXPECT_EQ(ArquivosDaPasta(saida), depoisSaida) << passo;
        } else {
            // What the recording left waits for the next one into the folder.
            EXPECT_EQ(SemDeixados(ArquivosDaPasta(saida)), antesSaida) << passo;
            EXPECT_EQ(SoDeixados(ArquivosDaPasta(saida)), SoDeixados(deixados)) << passo;
        }
        tela.reset();
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuAnterior);
    EXPECT_TRUE(viuNova);
}

// Another installation's recording into the folder stood in its store but was cut short: this
// installation's screen takes nothing of it away, and does not offer the file beside it (not the one
// this installation recorded last, and maybe older than that recording) without saying why and what
// to do. The other installation's screen then finishes it and offers its new file.
TEST_F(TransmissaoTest, AFileBesideARecordingThisProgramCannotFinishIsNotOfferedWithoutAWord)
{
    Gravada(Cpf, saida);
    const auto deixados = GravacaoDeOutraInstalacao();
    AbrirTela();
    mensagens->Limpar();
    tela->ListarPasta(saida);
    EXPECT_EQ(Quantidade(), 0) << Mostradas();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Mensagens()[0].tipo, TTipoDialogo::Aviso);
    for (const QString& trecho :
         {QStringLiteral("não pode ser concluída por este programa"),
          QStringLiteral("Abra o programa em que a declaração foi gravada"),
          QStringLiteral("grave a declaração de novo nesta pasta"), TfrTransmitirDeclaracao::kNaoOferecido})
        EXPECT_TRUE(Mostrou(trecho)) << trecho.toStdString() << "\n" << Mostradas();
    EXPECT_EQ(ArquivosDaPasta(saida), deixados);

    tela.reset();
    execucao.reset();
    execucao.emplace(OutraInstalacao());
    AbrirTela();
    mensagens->Limpar();
    tela->ListarPasta(saida);
    EXPECT_EQ(Quantidade(), 1) << Mostradas();
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    EXPECT_EQ(Ler(NaSaida(".DEC")), deixados.at(NomeArquivo + ".DEC.nova"));
    EXPECT_EQ(Ler(NaSaida(".BAK")), deixados.at(NomeArquivo + ".BAK.nova"));
}

TEST_F(TransmissaoTest, ComandosDaJanelaPrincipal)
{
    Armazenar(true);
    TFMPrincipal janela;
    Ativar(janela);
    const auto acao = [&janela](const char* nome) {
        return janela.findChild<QAction*>(QString::fromLatin1(nome));
    };
    janela.FormActivate();
    EXPECT_TRUE(acao("miPreparar")->isEnabled());
    EXPECT_TRUE(acao("MiInternet")->isEnabled());

    bool gravacao = false;
    AoMostrar<TfmGravarDeclaracao>(&janela, [&gravacao](TfmGravarDeclaracao* dialogo) {
        gravacao = true;
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Gravaçao de Declaração"));
        dialogo->reject();
    });
    acao("miPreparar")->trigger();
    EXPECT_TRUE(gravacao);

    bool transmissao = false;
    AoMostrar<TfrTransmitirDeclaracao>(&janela, [&transmissao](TfrTransmitirDeclaracao* dialogo) {
        transmissao = true;
        dialogo->reject();
    });
    acao("MiInternet")->trigger();
    EXPECT_TRUE(transmissao);

    trasvolino->Desinstalar();
    bool aviso = false;
    AoMostrar<TFmNaoExisteTrasvo>(&janela, [&aviso](TFmNaoExisteTrasvo* dialogo) {
        aviso = true;
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Transmissão via internet"));
        dialogo->accept();
    });
    acao("MiInternet")->trigger();
    EXPECT_TRUE(aviso);

    // With a declaration open, each command first asks to close it.
    janela.SetDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf));
    mensagens->Responder(TResultadoModal::Nao);
    mensagens->Responder(TResultadoModal::Nao);
    acao("miPreparar")->trigger();
    acao("MiInternet")->trigger();
    EXPECT_EQ(mensagens->Textos(),
              (QStringList{TMsgErro::FmtMsgErr(TFMPrincipal::kPerguntaFechar,
                                               {QStringLiteral("gravar uma declaração")}),
                           TMsgErro::FmtMsgErr(TFMPrincipal::kPerguntaFechar,
                                               {QStringLiteral("transmitir declaração via Internet")})}));
    EXPECT_NE(janela.GetDeclaracao(), nullptr);
}

// A first recording into a pen drive cut short after its change of the store stood, the drive then
// at another place (the start found nothing where the mark says): the folder holds only what waits.
// "Pastas" shows the waiting file, and choosing it finishes the recording and lists the declaration.
// Another installation's waiting files alone are shown too, and choosing them tells what waits.
TEST_F(TransmissaoTest, AFolderHoldingOnlyWaitingFilesIsChosenFinishedAndListed)
{
    const QString outraPasta = saida + QStringLiteral("-outra");
    Armazenar(true);
    GravarSemPorNoLugar({Cpf}, saida);
    ASSERT_EQ(ArquivosDaPasta(saida).size(), 1u) << "only the new file waits";
    const QByteArray nova = Ler(NaSaida(".DEC.nova"));
    ASSERT_TRUE(QDir().rename(saida, outraPasta));
    const QString dec = QDir(outraPasta).filePath(NomeArquivo + ".DEC");
    EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty());
    ASSERT_FALSE(QFileInfo::exists(dec));

    AbrirTela();
    mensagens->Limpar();
    ASSERT_TRUE(EscolherPeloDialogo(dec + QStringLiteral(".nova")));
    EXPECT_EQ(QDir(tela->PastaAtual()).absolutePath(), QDir(outraPasta).absolutePath());
    ASSERT_EQ(Quantidade(), 1) << Mostradas();
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    EXPECT_EQ(Ler(dec), nova);
    EXPECT_FALSE(QFileInfo::exists(dec + QStringLiteral(".nova")));

    // Another installation's pair waiting alone: shown, and chosen it is told, nothing taken away.
    tela.reset();
    ASSERT_TRUE(QDir().rename(outraPasta, saida));
    auto deixados = GravacaoDeOutraInstalacao();
    ASSERT_TRUE(QFile::remove(NaSaida(".DEC")));
    deixados.erase(NomeArquivo + ".DEC");
    AbrirTela();
    mensagens->Limpar();
    ASSERT_TRUE(EscolherPeloDialogo(NaSaida(".BAK.nova")));
    EXPECT_EQ(Quantidade(), 0) << Mostradas();
    ASSERT_FALSE(mensagens->Mensagens().empty());
    EXPECT_EQ(mensagens->Mensagens()[0].tipo, TTipoDialogo::Aviso);
    EXPECT_TRUE(mensagens->Textos()[0].contains(NaSaida(".DEC"))) << Mostradas();
    // No file lies beside it: nothing is said to be withheld.
    EXPECT_FALSE(Mostrou(TfrTransmitirDeclaracao::kNaoOferecido.trimmed())) << Mostradas();
    EXPECT_EQ(ArquivosDaPasta(saida), deixados);
}

// Many pairs of another installation wait in a folder, each beside a file this one did not record
// last: one box tells of all of them, each whole, and none of those files is offered.
TEST_F(TransmissaoTest, ManyWaitingPairsOfAnotherInstallationAreToldInOneBox)
{
    const QStringList cpfs{Cpf, OutroCpfTransmissao, QStringLiteral("22233344405"),
                           QStringLiteral("98765432100")};
    execucao.reset();
    ASSERT_TRUE(QDir().mkpath(OutraInstalacao()));
    execucao.emplace(OutraInstalacao());
    for (const QString& cpf : cpfs) {
        auto id = Armazenar(true, true, cpf);
        GeradorTXT().GravarDeclaracao(id, saida);
        Rendimento(*id, 2000, 0);
    }
    GravarSemPorNoLugar(cpfs, saida);
    execucao.reset();
    execucao.emplace(pasta.path());
    const auto deixados = ArquivosDaPasta(saida);

    AbrirTela();
    mensagens->Limpar();
    tela->ListarPasta(saida);
    EXPECT_EQ(Quantidade(), 0) << Mostradas();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    const TPedidoDialogo& caixa = mensagens->Mensagens()[0];
    EXPECT_EQ(caixa.tipo, TTipoDialogo::Aviso);
    EXPECT_EQ(caixa.texto,
              TMsgErro::FmtMsgErr(QStringLiteral("%s"), {kVariasNaoConcluidas.arg(cpfs.size())}));
    for (const QString& cpf : cpfs) {
        const QString arquivo = QDir(saida).filePath(cpf + QStringLiteral("-VESK-2006-2005-ORIGI.DEC"));
        EXPECT_TRUE(caixa.detalhe.contains(arquivo)) << cpf.toStdString() << "\n"
                                                     << caixa.detalhe.toStdString();
    }
    EXPECT_EQ(caixa.detalhe.count(TfrTransmitirDeclaracao::kNaoOferecido.trimmed()), cpfs.size())
        << caixa.detalhe.toStdString();
    EXPECT_EQ(ArquivosDaPasta(saida), deixados);
}

// A file named like a declaration that does not read, beside good ones: the good ones are listed,
// and the one box names the file with why and what to do; an error box, also when it tells a
// recording this program cannot finish (a warning) beside it.
TEST_F(TransmissaoTest, AFileThatDoesNotReadIsNamedInTheListingsOneBoxAndHidesNoOther)
{
    const QString ruim = QDir(saida).filePath(QStringLiteral("22233344405-VESK-2006-2005-ORIGI.DEC"));
    const QString corrompido =
        QStringLiteral("As informações do Header da declaração foram corrompidas após sua gravação.");
    const QString dito = TransmissorTXT::TextoRecusado({ruim, corrompido}) +
                         TfrTransmitirDeclaracao::kNaoOferecido + TfrTransmitirDeclaracao::kGravarDeNovo;
    Gravada(Cpf, saida);
    Gravada(OutroCpfTransmissao, saida);
    QFile vazio(ruim);
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    AbrirTela();
    mensagens->Limpar();
    tela->ListarPasta(saida);
    EXPECT_EQ(Quantidade(), 2) << Mostradas();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Mensagens()[0].tipo, TTipoDialogo::Erro);
    EXPECT_EQ(mensagens->Mensagens()[0].texto, TMsgErro::FmtMsgErr(QStringLiteral("%s"), {dito}));

    // Beside another installation's recording cut short, which withholds its file with a warning.
    tela.reset();
    ASSERT_TRUE(QFile::remove(NaSaida(".DEC")));
    GravacaoDeOutraInstalacao();
    AbrirTela();
    mensagens->Limpar();
    tela->ListarPasta(saida);
    EXPECT_EQ(Quantidade(), 1) << Mostradas();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    const TPedidoDialogo& caixa = mensagens->Mensagens()[0];
    EXPECT_EQ(caixa.tipo, TTipoDialogo::Erro);
    EXPECT_TRUE(caixa.texto.startsWith(QStringLiteral("1 gravação de declaração foi interrompida")))
        << Mostradas();
    EXPECT_TRUE(caixa.texto.contains(QStringLiteral("1 arquivo com nome de declaração não pôde ser lido")))
        << Mostradas();
    for (const QString& trecho : {TMsgErro::FmtMsgErr(QStringLiteral("%s"), {dito}),
                                  QStringLiteral("não pode ser concluída por este programa")})
        EXPECT_TRUE(caixa.detalhe.contains(trecho)) << trecho.toStdString() << "\n"
                                                    << caixa.detalhe.toStdString();
}

// The transmit buttons follow the list: with nothing chosen, neither transmits, whether the user
// unchose the row or a listing emptied the list (a folder without declarations, or whose only file
// does not read: that file is named, and the folder said to hold no declaration).
TEST_F(TransmissaoTest, NoTransmitButtonStaysOnWithNothingToTransmit)
{
    const QString vazia = saida + QStringLiteral("-vazia");
    const QString soRuim = saida + QStringLiteral("-so-ruim");
    ASSERT_TRUE(QDir().mkpath(vazia));
    ASSERT_TRUE(QDir().mkpath(soRuim));
    const QString ruim = QDir(soRuim).filePath(NomeArquivo + QStringLiteral(".DEC"));
    QFile lixo(ruim);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("lixo\r\n");
    lixo.close();
    Gravada(Cpf, saida);
    AbrirTela();
    const auto algumLigado = [this] {
        return tela->BotaoTransmitir()->isEnabled() || tela->BotaoTransmitirCertificado()->isEnabled();
    };
    const auto listarAUnica = [&] {
        tela->ListarPasta(saida);
        ASSERT_EQ(Quantidade(), 1) << Mostradas();
        ASSERT_TRUE(tela->BotaoTransmitir()->isEnabled());
        ASSERT_TRUE(tela->BotaoTransmitirCertificado()->isEnabled());
    };

    ASSERT_NO_FATAL_FAILURE(listarAUnica());
    tela->Lista()->ListView()->clearSelection();
    EXPECT_FALSE(algumLigado()) << "unchosen";

    ASSERT_NO_FATAL_FAILURE(listarAUnica());
    mensagens->Limpar();
    tela->ListarPasta(vazia);
    EXPECT_EQ(Quantidade(), 0);
    EXPECT_EQ(mensagens->Textos(), QStringList{TransmissorTXT::kSemDeclaracao});
    EXPECT_FALSE(algumLigado()) << "a folder without declarations";

    ASSERT_NO_FATAL_FAILURE(listarAUnica());
    mensagens->Limpar();
    tela->ListarPasta(soRuim);
    EXPECT_EQ(Quantidade(), 0);
    ASSERT_EQ(mensagens->Textos().size(), 2) << Mostradas();
    EXPECT_TRUE(mensagens->Textos()[0].contains(ruim)) << Mostradas();
    EXPECT_EQ(mensagens->Textos()[1], TransmissorTXT::kSemDeclaracao);
    EXPECT_FALSE(algumLigado()) << "a folder whose only file does not read";
}

// The transmit buttons follow the check of what is chosen: a file whose whole check fails (its header
// reads, so it is listed; a line of it was deleted) leaves neither on, whichever was chosen before;
// a good one turns both on again; several chosen turn both on, each checked again when pressed.
TEST_F(TransmissaoTest, TheTransmitButtonsFollowTheCheckOfWhatIsChosen)
{
    Gravada(Cpf, saida);
    const QString danificada = Gravada(OutroCpfTransmissao, saida);
    QStringList linhas = Linhas(danificada);
    linhas.removeAt(1);
    QFile arquivo(danificada);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(TClasseStr::ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + "\r\n"));
    arquivo.close();
    AbrirTela();
    tela->ListarPasta(saida);
    ASSERT_EQ(Quantidade(), 2) << Mostradas();
    const auto ligados = [this] {
        return std::make_pair(tela->BotaoTransmitir()->isEnabled(),
                              tela->BotaoTransmitirCertificado()->isEnabled());
    };
    const std::pair<bool, bool> ambos{true, true};
    const std::pair<bool, bool> nenhum{false, false};

    for (const char* antes : {"nothing chosen before", "a good file chosen before"}) {
        SCOPED_TRACE(antes);
        tela->Lista()->ListView()->clearSelection();
        if (std::string(antes) != "nothing chosen before") {
            Selecionar(*tela->Lista(), Cpf);
            ASSERT_EQ(ligados(), ambos) << Mostradas();
        }
        mensagens->Limpar();
        Selecionar(*tela->Lista(), OutroCpfTransmissao);
        ASSERT_EQ(mensagens->Textos().size(), 1) << Mostradas();
        EXPECT_TRUE(mensagens->Textos()[0].startsWith(IntegridadeDeclaracao::kCorrompida)) << Mostradas();
        EXPECT_EQ(ligados(), nenhum);
    }

    mensagens->Limpar();
    Selecionar(*tela->Lista(), Cpf);
    EXPECT_EQ(ligados(), ambos) << Mostradas();
    tela->Lista()->ListView()->selectAll();
    EXPECT_EQ(ligados(), ambos);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
}
