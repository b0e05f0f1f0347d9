// Recording a declaration for delivery as the user does it: the list, the unit, the checks,
// the quota and refund dialogs, the writing of the file, and the transmission offered at once
// through the stand-in transmission program, with what the program keeps of a delivery.

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "delivery/trasvo_adaptor.h"
#include "model/msg_erro.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/entrega/gravar_declaracao_quadros.h"
#include "ui/principal/pendencias.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/janela_arquivo.h"

using namespace entrega_teste;

namespace
{

class GravacaoTest : public EntregaUiTest
{
  protected:
    void SetUp() override
    {
        EntregaUiTest::SetUp();
        TfmGravarDeclaracao::DefinirPastaEscolhida(QString());
    }
    void TearDown() override
    {
        dialogo.reset();
        TfmPendencia::Descartar();
        EntregaUiTest::TearDown();
    }

    // The dialog shown, the declaration chosen in its list and the folder `saida` as the unit.
    void Abrir(const QString& cpf = Cpf, bool escolherPasta = true)
    {
        dialogo = std::make_unique<TfmGravarDeclaracao>(nullptr, nullptr);
        Ativar(*dialogo);
        if (escolherPasta) {
            TfmGravarDeclaracao::DefinirPastaEscolhida(saida);
            dialogo->Unidades()->SetItemIndex(dialogo->IndicePasta());
        }
        Selecionar(*dialogo->Lista(), cpf);
    }

    // Answers the question that offers to transmit at once.
    void ResponderTransmissao(const char* botao)
    {
        AoMostrar<TfrQuadro12_16>(dialogo.get(), [botao](TfrQuadro12_16* quadro) {
            QTest::mouseClick(quadro->findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
        });
    }

    std::unique_ptr<TfmGravarDeclaracao> dialogo;
};

} // namespace

TEST_F(GravacaoTest, GravaNaPastaETransmiteGuardandoOReciboNaDeclaracaoENaCopia)
{
    Armazenar(true);
    dialogo = std::make_unique<TfmGravarDeclaracao>(nullptr, nullptr);
    Ativar(*dialogo);
    // "Pasta" asks for the folder.
    AoMostrar<TJanelaArquivoVesk>(dialogo.get(),
                                  [this](TJanelaArquivoVesk* escolha) { EscolherArquivo(escolha, saida); });
    dialogo->Unidades()->Botao(dialogo->IndicePasta())->click();
    ASSERT_EQ(QDir(dialogo->PastaDaUnidade()).absolutePath(), QDir(saida).absolutePath());
    EXPECT_FALSE(dialogo->BotaoGravar()->isEnabled());
    Selecionar(*dialogo->Lista(), Cpf);
    ASSERT_TRUE(dialogo->BotaoGravar()->isEnabled());

    ResponderTransmissao("bSim");
    mensagens->Responder(TResultadoModal::Ok);  // "será gravada na pasta"
    mensagens->Responder(TResultadoModal::Sim); // "&Imprimir Recibo"
    QTest::mouseClick(dialogo->BotaoGravar(), Qt::LeftButton);

    ASSERT_TRUE(QFileInfo::exists(NaSaida(".DEC"))) << Mostradas();
    ASSERT_TRUE(QFileInfo::exists(NaSaida(".REC"))) << Mostradas();
    const QString hash = HashDoHeader(NaSaida(".DEC"));
    EXPECT_EQ(ReciboDoHeader(NaSaida(".DEC")), hash);
    EXPECT_EQ(Linhas(Transmitidas(".DEC")), Linhas(NaSaida(".DEC")));
    EXPECT_EQ(Linhas(Transmitidas(".REC")), Linhas(NaSaida(".REC")));
    const QString exibicao = EntregaDeclaracao::NumeroReciboExibicao(hash);
    EXPECT_TRUE(Mostrou(QStringLiteral("Esta declaração foi transmitida com sucesso.")) && Mostrou(exibicao))
        << Mostradas();
    // "&Imprimir Recibo" printed the delivery receipt of the file just delivered.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString impresso = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(impresso.contains(QStringLiteral("RECIBO DE ENTREGA DA DECLARAÇÃO DE AJUSTE ANUAL COMPLETA")))
        << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(exibicao)) << impresso.toStdString();
    const auto recebida =
        std::find_if(mensagens->Mensagens().begin(), mensagens->Mensagens().end(),
                     [](const TPedidoDialogo& p) { return p.legendaSim == "&Imprimir Recibo"; });
    ASSERT_NE(recebida, mensagens->Mensagens().end());
    EXPECT_EQ(recebida->titulo, QStringLiteral("Informação"));
    EXPECT_EQ(recebida->legendaCancelar, QStringLiteral("&Fechar"));

    dialogo.reset();
    const auto armazenada = Armazenada();
    EXPECT_EQ(armazenada->GetRecibo(), hash);
    EXPECT_TRUE(armazenada->GetGerada());
}

TEST_F(GravacaoTest, EntregaForaDoPrazoAvisaDaMultaEGuardaComoAEntregaNoPrazo)
{
    Armazenar(true);
    trasvolino->Configurar(2);
    Abrir();
    ResponderTransmissao("bCertificado");
    mensagens->Responder(TResultadoModal::Ok);
    mensagens->Responder(TResultadoModal::Cancelar); // "&Fechar"
    dialogo->bGravarClick();
    ASSERT_EQ(Linhas(NaSaida(".REC")).size(), 4) << Mostradas();
    const QString hash = HashDoHeader(NaSaida(".DEC"));
    EXPECT_TRUE(Mostrou(QStringLiteral("Esta declaração (CPF 111.444.777-35) foi transmitida com sucesso; no "
                                       "entanto, foi entregue fora do prazo")))
        << Mostradas();
    EXPECT_FALSE(QFileInfo::exists(pdf)); // "&Fechar" prints nothing
    EXPECT_EQ(Linhas(Transmitidas(".DEC")), Linhas(NaSaida(".DEC")));
    dialogo.reset();
    EXPECT_EQ(Armazenada()->GetRecibo(), hash);
}

TEST_F(GravacaoTest, FalhaOuAusenciaDoProgramaDeixaADeclaracaoGravadaSemRecibo)
{
    Armazenar(true);
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        const char* botao; // the transmit question, when it is asked
        QString mensagem;
    };
    const Caso casos[] = {
        {"falha do programa",
         [&] { trasvolino->Configurar(5, "200602", "Mensagem=Servidor indisponível\r\n"); }, "bSim",
         QStringLiteral("Servidor indisponível")},
        {"versão antiga", [&] { trasvolino->Configurar(0, "200601"); }, "bSim",
         QStringLiteral(
             "A versão do Trasvolino instalada em seu computador não transmite declarações de VESK 2006.")},
        {"transmitir depois", [&] { trasvolino->Configurar(0); }, "bNao",
         QStringLiteral(
             "Para entregar a declaração no prazo, utilize a opção \"Transmitir via internet\" ou")},
        {"sem o programa", [&] { trasvolino->Desinstalar(); }, nullptr,
         QStringLiteral("Sua declaração não pode ser entregue agora, pois não está instalado o programa "
                        "Trasvolino Windows")},
    };
    for (const Caso& caso : casos) {
        caso.preparar();
        mensagens->Limpar();
        Abrir();
        if (caso.botao)
            ResponderTransmissao(caso.botao);
        // Recorded already from the second case on.
        mensagens->Responder(TResultadoModal::Sim);
        dialogo->bGravarClick();
        EXPECT_TRUE(QFileInfo::exists(NaSaida(".DEC"))) << caso.nome;
        EXPECT_FALSE(QFileInfo::exists(NaSaida(".REC"))) << caso.nome;
        EXPECT_TRUE(Mostrou(caso.mensagem)) << caso.nome << "\n" << Mostradas();
        dialogo.reset();
    }
    EXPECT_FALSE(QFileInfo::exists(Transmitidas(".DEC")));
    const auto armazenada = Armazenada();
    EXPECT_TRUE(armazenada->GetRecibo().isEmpty());
    EXPECT_TRUE(armazenada->GetGerada());
}

TEST_F(GravacaoTest, ErrosImpedemAGravacaoEAvisosPerguntam)
{
    // Without its identification the declaration has blocking errors.
    Armazenar(true, false);
    Abrir();
    mensagens->Responder(TResultadoModal::Nao);
    dialogo->bGravarClick();
    EXPECT_TRUE(Mostrou(TfmGravarDeclaracao::kErrosImpeditivos.left(60))) << Mostradas();
    EXPECT_FALSE(QFileInfo::exists(NaSaida(".DEC")));
    EXPECT_TRUE(dialogo->isVisible());
    // Asked to see them, the pendency list opens and the dialog closes.
    mensagens->Responder(TResultadoModal::Sim);
    dialogo->bGravarClick();
    EXPECT_FALSE(QFileInfo::exists(NaSaida(".DEC")));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
    ASSERT_NE(TfmPendencia::Atual(), nullptr);
    EXPECT_TRUE(TfmPendencia::Atual()->isVisible());
    dialogo.reset();

    // A CEP outside the municipality is only a warning.
    Identificar(*Fachada()->RecuperarIdDeclaracao(Cpf), QStringLiteral("20000000"));
    const struct {
        TResultadoModal resposta;
        bool grava;
    } respostas[] = {
        {TResultadoModal::Cancelar, false}, {TResultadoModal::Sim, false}, {TResultadoModal::Ignorar, true}};
    for (const auto& caso : respostas) {
        mensagens->Limpar();
        trasvolino->Desinstalar();
        Abrir();
        mensagens->Responder(caso.resposta);
        dialogo->bGravarClick();
        EXPECT_TRUE(Mostrou(QStringLiteral("pendências que não impedem a gravação"))) << Mostradas();
        EXPECT_EQ(QFileInfo::exists(NaSaida(".DEC")), caso.grava) << Mostradas();
        if (caso.resposta == TResultadoModal::Sim) {
            EXPECT_EQ(dialogo->result(), static_cast<int>(TResultadoModal::Sim));
        }
        dialogo.reset();
    }
}

TEST_F(GravacaoTest, UnidadeDoProgramaGravaEmGravadasESemUnidadeNadaSeGrava)
{
    Armazenar(false);
    trasvolino->Desinstalar();
    // "Pasta" cancelled leaves no unit chosen.
    Abrir(Cpf, false);
    AoMostrar<TJanelaArquivoVesk>(dialogo.get(), [](TJanelaArquivoVesk* escolha) { escolha->reject(); });
    dialogo->Unidades()->Botao(dialogo->IndicePasta())->click();
    EXPECT_EQ(dialogo->Unidades()->ItemIndex(), -1);
    dialogo->bGravarClick();
    EXPECT_EQ(mensagens->Textos(), QStringList{TMsgErro::FmtMsgErr(TfmGravarDeclaracao::kSemUnidade)});

    dialogo->Unidades()->Botao(0)->click();
    dialogo->bGravarClick();
    const QString gravada = EntregaDeclaracao::PastaGravadas() + NomeArquivo + QStringLiteral(".DEC");
    EXPECT_TRUE(QFileInfo::exists(gravada)) << Mostradas();
    EXPECT_TRUE(
        Mostrou(QStringLiteral("A declaração será gravada na pasta ") + EntregaDeclaracao::PastaGravadas()))
        << Mostradas();

    // Recorded: asked again, "Não" writes nothing.
    const QByteArray antes = Ler(gravada);
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Nao);
    dialogo->bGravarClick();
    EXPECT_EQ(mensagens->Textos().value(0), TMsgErro::FmtMsgErr(TfmGravarDeclaracao::kGravarNovamente));
    EXPECT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(Ler(gravada), antes);
}

TEST_F(GravacaoTest, DeclaracaoJaEntregueNaPastaNaoSeGravaDeNovo)
{
    Armazenar(true);
    Abrir();
    ResponderTransmissao("bSim");
    dialogo->bGravarClick();
    ASSERT_TRUE(QFileInfo::exists(NaSaida(".REC"))) << Mostradas();
    dialogo.reset();
    const QByteArray entregue = Ler(NaSaida(".DEC"));

    // Its receipt under the file's name or, as floppy disks kept it, under the first eight
    // characters of the name: refused alike, the delivered file left as it is.
    const QString curto = QDir(saida).filePath(Cpf.left(8) + QStringLiteral(".REC"));
    for (const QString& recibo : {NaSaida(".REC"), curto}) {
        SCOPED_TRACE(QFileInfo(recibo).fileName().toStdString());
        if (recibo == curto) {
            ASSERT_TRUE(QFile::rename(NaSaida(".REC"), curto));
        }
        mensagens->Limpar();
        Abrir();
        EXPECT_EQ(mensagens->Textos(),
                  QStringList{TMsgErro::FmtMsgErr(TfmGravarDeclaracao::kJaEntregueOriginal)});
        EXPECT_FALSE(dialogo->BotaoGravar()->isEnabled());
        dialogo.reset();
        EXPECT_EQ(Ler(NaSaida(".DEC")), entregue);
    }
    ASSERT_TRUE(QFile::rename(curto, NaSaida(".REC")));

    // A rectifying declaration may replace it, once the user agrees.
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf));
    declaracao->SetRetificadora(SimNaoSim);
    Fachada()->SalvarDeclaracao(declaracao->GetIdDeclaracao());
    // Its file is named RETIF: put the delivered pair under that name.
    const QString retif = QDir(saida).filePath(Cpf + QStringLiteral("-VESK-2006-2005-RETIF"));
    QFile::rename(NaSaida(".DEC"), retif + QStringLiteral(".DEC"));
    QFile::rename(NaSaida(".REC"), retif + QStringLiteral(".REC"));
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    Abrir();
    EXPECT_EQ(mensagens->Textos(),
              QStringList{TMsgErro::FmtMsgErr(TfmGravarDeclaracao::kJaEntregueRetificadora)});
    EXPECT_TRUE(dialogo->BotaoGravar()->isEnabled());
}

TEST_F(GravacaoTest, UnidadeEscolhidaDepoisDaDeclaracaoTambemConfereAEntregue)
{
    Armazenar(true);
    Abrir();
    ResponderTransmissao("bSim");
    dialogo->bGravarClick();
    ASSERT_TRUE(QFileInfo::exists(NaSaida(".REC"))) << Mostradas();
    dialogo.reset();
    const QByteArray entregue = Ler(NaSaida(".DEC"));

    // The declaration first and then the folder that holds it delivered.
    mensagens->Limpar();
    Abrir(Cpf, false);
    ASSERT_TRUE(dialogo->BotaoGravar()->isEnabled());
    AoMostrar<TJanelaArquivoVesk>(dialogo.get(),
                                  [this](TJanelaArquivoVesk* escolha) { EscolherArquivo(escolha, saida); });
    dialogo->Unidades()->Botao(dialogo->IndicePasta())->click();
    EXPECT_EQ(mensagens->Textos(),
              QStringList{TMsgErro::FmtMsgErr(TfmGravarDeclaracao::kJaEntregueOriginal)});
    EXPECT_FALSE(dialogo->BotaoGravar()->isEnabled());
    EXPECT_EQ(Ler(NaSaida(".DEC")), entregue);
    // A unit without it records again.
    dialogo->Unidades()->Botao(0)->click();
    EXPECT_TRUE(dialogo->BotaoGravar()->isEnabled());
}

TEST_F(GravacaoTest, ImpostoAPagarPedeAsQuotasEARestituicaoAConta)
{
    // Tax due: the quotas dialog, its number stored.
    auto id = Armazenar(false);
    Rendimento(*id, 60000.00, 1000.00);
    trasvolino->Desinstalar();
    Abrir();
    bool quotas = false;
    AoMostrar<TfrImpostoPagar>(dialogo.get(), [&quotas](TfrImpostoPagar* pagar) {
        quotas = true;
        QTest::mouseClick(pagar->findChild<QPushButton*>(QStringLiteral("bOK")), Qt::LeftButton);
    });
    dialogo->bGravarClick();
    EXPECT_TRUE(quotas);
    EXPECT_TRUE(QFileInfo::exists(NaSaida(".DEC"))) << Mostradas();
    dialogo.reset();
    QFile::remove(NaSaida(".DEC"));

    // A refund: the account form; cancelled, nothing is recorded and the account stays as it was.
    Rendimento(*id, 0.0, 20000.00);
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim); // record again
    Abrir();
    AoMostrar<TfrImpostoRestituir>(dialogo.get(), [](TfrImpostoRestituir* restituir) {
        restituir->Banco()->setText(QStringLiteral("001"));
        EXPECT_TRUE(restituir->BotaoOk()->isEnabled());
        QTest::mouseClick(restituir->findChild<QPushButton*>(QStringLiteral("bCancelar")), Qt::LeftButton);
    });
    dialogo->bGravarClick();
    EXPECT_FALSE(QFileInfo::exists(NaSaida(".DEC"))) << Mostradas();
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf));
    EXPECT_TRUE(declaracao->GetInformacoesBancarias()->GetCodigoBanco().isEmpty());

    // Filled and confirmed, the account goes with the declaration.
    mensagens->Responder(TResultadoModal::Sim);
    AoMostrar<TfrImpostoRestituir>(dialogo.get(), [](TfrImpostoRestituir* restituir) {
        EXPECT_FALSE(restituir->BotaoOk()->isEnabled());
        restituir->Banco()->setText(QStringLiteral("999"));
        EXPECT_FALSE(restituir->BotaoOk()->isEnabled());
        restituir->Banco()->setText(QStringLiteral("001"));
        EXPECT_FALSE(restituir->NomeBanco()->BLabel()->text().isEmpty());
        restituir->findChild<QLineEdit*>(QStringLiteral("eNumAgencia"))->setText(QStringLiteral("1234"));
        restituir->findChild<QLineEdit*>(QStringLiteral("eNumConta"))->setText(QStringLiteral("98765"));
        QTest::mouseClick(restituir->BotaoOk(), Qt::LeftButton);
    });
    dialogo->bGravarClick();
    EXPECT_TRUE(Mostrou(QStringLiteral("Código de Banco Inválido"))) << Mostradas();
    ASSERT_TRUE(QFileInfo::exists(NaSaida(".DEC"))) << Mostradas();
    dialogo.reset();
    const auto armazenada = Armazenada();
    Declaracao* gravada = Fachada()->RecuperarDeclaracao(armazenada);
    EXPECT_EQ(gravada->GetInformacoesBancarias()->GetCodigoBanco(), QStringLiteral("001"));
    EXPECT_EQ(gravada->GetInformacoesBancarias()->GetCodigoAgencia(), QStringLiteral("1234"));
    EXPECT_EQ(gravada->GetInformacoesBancarias()->GetContaCorrente(), QStringLiteral("98765"));
}

TEST_F(GravacaoTest, RestituicaoNoExteriorVaiParaAAgenciaFixaSemPerguntarAConta)
{
    auto id = Armazenar(true);
    Contribuinte* contribuinte = Fachada()->RecuperarContribuinte(*id);
    contribuinte->GetEndereco()->SetTipoEndereco(Endereco::kExterior);
    Fachada()->SalvarContribuinte(*id);
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(id);
    declaracao->GetInformacoesBancarias()->SetCodigoBanco(QStringLiteral("237"));
    EXPECT_TRUE(TfrImpostoRestituir::Executar(*declaracao));
    EXPECT_EQ(mensagens->Textos(), QStringList{TMsgErro::FmtMsgErr(TfrImpostoRestituir::kExterior)});
    const InformacoesBancarias& conta = *declaracao->GetInformacoesBancarias();
    EXPECT_EQ(conta.GetCodigoBanco(), QStringLiteral("001"));
    EXPECT_EQ(conta.GetCodigoAgencia(), QStringLiteral("0686"));
    EXPECT_EQ(conta.GetDVAgencia(), QStringLiteral("6"));
}

namespace
{

// A folder that already holds a recorded file and its .BAK, and a declaration changed since.
class GravacaoSobreAnteriorTest : public GravacaoTest
{
  protected:
    void SetUp() override
    {
        GravacaoTest::SetUp();
        Armazenar(true);
        trasvolino->Desinstalar(); // the recording ends at the notice that it cannot go now
        for (int i = 0; i < 2; ++i) {
            Gravar();
            ASSERT_TRUE(QFileInfo::exists(NaSaida(".DEC"))) << Mostradas();
        }
        ASSERT_TRUE(QFileInfo::exists(NaSaida(".BAK")));
        Identificar(*Fachada()->RecuperarIdDeclaracao(Cpf), QStringLiteral("01002000"));
        dados = TArqTools::ObterDirDados();
        Voltar();
        antesDados = ArquivosDaPasta(dados);
        antesSaida = ArquivosDaPasta(saida);
    }

    // "&Gravar" pressed on a declaration recorded before ("Sim" to recording it again).
    void Gravar()
    {
        mensagens->Limpar();
        Abrir();
        mensagens->Responder(TResultadoModal::Sim);
        dialogo->bGravarClick();
        dialogo.reset();
    }
    // A new run over the files as they are (or as they were, once `antes` is taken).
    void Voltar(bool repor = false)
    {
        dialogo.reset();
        execucao.reset();
        if (repor) {
            ReporPasta(dados, antesDados);
            ReporPasta(saida, antesSaida);
        }
        execucao.emplace(pasta.path());
        mensagens->Limpar();
    }
    bool MostrouErro() const
    {
        return std::any_of(mensagens->Mensagens().begin(), mensagens->Mensagens().end(),
                           [](const TPedidoDialogo& p) { return p.tipo == TTipoDialogo::Erro; });
    }

    QString dados;
    std::map<QString, QByteArray> antesDados;
    std::map<QString, QByteArray> antesSaida;
};

} // namespace

// A recording that fails at any write (the file's or the store's) leaves the folder and the store
// as they were, as its error says: the earlier file and its .BAK never left their places, so a new
// attempt loses nothing. One that goes through keeps the earlier file as .BAK.
TEST_F(GravacaoSobreAnteriorTest, DiscoCheioEmQualquerEscritaDeixaAPastaEOArmazenamentoComoEstavam)
{
    int total = 0;
    {
        VigiaGravacao contagem;
        Gravar();
        total = contagem.Total();
    }
    ASSERT_FALSE(MostrouErro()) << Mostradas();
    const QByteArray nova = Ler(NaSaida(".DEC"));
    ASSERT_NE(nova, antesSaida.at(NomeArquivo + ".DEC"));
    int falhas = 0;
    for (int n = 1; n <= total; ++n) {
        Voltar(true);
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            Gravar();
        }
        if (!MostrouErro()) {
            EXPECT_EQ(Ler(NaSaida(".BAK")), antesSaida.at(NomeArquivo + ".DEC")) << "write " << n;
            EXPECT_TRUE(Armazenada()->GetGerada());
            continue;
        }
        ++falhas;
        EXPECT_FALSE(Mostrou(QStringLiteral("Gravação concluída"))) << "write " << n << ": " << Mostradas();
        EXPECT_EQ(ArquivosDaPasta(saida), antesSaida) << "write " << n << ": " << Mostradas();
        EXPECT_EQ(ArquivosDaPasta(dados), antesDados)
            << "write " << n << ", in the same run: " << Mostradas();
        Voltar();
        EXPECT_EQ(ArquivosDaPasta(saida), antesSaida) << "write " << n << ", after a restart";
        EXPECT_EQ(ArquivosDaPasta(dados), antesDados)
            << "write " << n << ", after a restart: " << Mostradas();
    }
    EXPECT_GT(falhas, 2);
}

// The store fails after the new file was written and the new files cannot be taken away either:
// the earlier pair never left its place, and the error says which files stay and what the next
// recording into the folder does with them.
TEST_F(GravacaoSobreAnteriorTest, PastaQueNaoVoltaComoEraDizOQueFicouGravado)
{
    const QString nova = NaSaida(".DEC.nova");
    bool gravouArquivo = false;
    DefinirVigiaAlteracao([&](const QString& caminho, bool ocupaEspaco) -> QString {
        if (ocupaEspaco && caminho == nova)
            gravouArquivo = true;
        if (gravouArquivo && ocupaEspaco && caminho.startsWith(dados))
            return MotivoDoSistema(ENOSPC);
        if (gravouArquivo && !ocupaEspaco && caminho.startsWith(saida))
            return MotivoDoSistema(EIO);
        return QString();
    });
    Gravar();
    DefinirVigiaAlteracao(nullptr);
    ASSERT_TRUE(gravouArquivo);
    ASSERT_TRUE(MostrouErro()) << Mostradas();
    const QString texto = mensagens->Ultima().texto;
    for (const QString& resto : {nova, NaSaida(".BAK.nova")})
        EXPECT_TRUE(texto.contains(QStringLiteral("O arquivo %1 não pôde ser apagado").arg(resto)))
            << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("a próxima gravação desta declaração nesta pasta o apagará")))
        << texto.toStdString();
    EXPECT_FALSE(Mostrou(QStringLiteral("Gravação concluída"))) << Mostradas();
    EXPECT_EQ(Ler(NaSaida(".DEC")), antesSaida.at(NomeArquivo + ".DEC"));
    EXPECT_EQ(Ler(NaSaida(".BAK")), antesSaida.at(NomeArquivo + ".BAK"));
    EXPECT_EQ(Ler(NaSaida(".BAK.nova")), antesSaida.at(NomeArquivo + ".DEC"));
    EXPECT_TRUE(QFileInfo::exists(nova));
    EXPECT_EQ(ArquivosDaPasta(dados), antesDados) << "the store as it was, in the same run";
    Voltar();
    EXPECT_EQ(ArquivosDaPasta(dados), antesDados) << "the store as it was, after a restart";
}

// A recording whose change of the store stood while the folder refused the renames that put its
// files in place: the next run's dialog finishes it as soon as that folder and the declaration are
// chosen, before it reads the folder's file; the files are then the new pair, byte for byte.
TEST_F(GravacaoSobreAnteriorTest, GravacaoQueFicouNoArmazenamentoEConcluidaAoEscolherAPasta)
{
    DefinirVigiaAlteracao([this](const QString& caminho, bool ocupaEspaco) -> QString {
        return !ocupaEspaco && caminho.startsWith(saida) && caminho.endsWith(QStringLiteral(".nova"))
                   ? MotivoDoSistema(EIO)
                   : QString();
    });
    Gravar();
    DefinirVigiaAlteracao(nullptr);
    ASSERT_TRUE(MostrouErro()) << Mostradas();
    const auto pendente = ArquivosDaPasta(saida);
    ASSERT_TRUE(pendente.count(NomeArquivo + ".DEC.nova")) << Mostradas();
    ASSERT_TRUE(pendente.count(NomeArquivo + ".BAK.nova"));
    Voltar();
    EXPECT_EQ(ArquivosDaPasta(saida), pendente);

    Abrir();
    std::map<QString, QByteArray> esperados = {
        {NomeArquivo + ".DEC", pendente.at(NomeArquivo + ".DEC.nova")},
        {NomeArquivo + ".BAK", pendente.at(NomeArquivo + ".BAK.nova")},
    };
    EXPECT_EQ(ArquivosDaPasta(saida), esperados) << Mostradas();
    EXPECT_EQ(esperados.at(NomeArquivo + ".BAK"), antesSaida.at(NomeArquivo + ".DEC"));
    EXPECT_FALSE(MostrouErro()) << Mostradas();
}

// Another installation's recording into the folder stood in its store but was cut short: choosing
// the folder takes nothing of it away and says, before anything is recorded, that this program
// cannot finish it and that a recording now replaces it; the recording then does.
TEST_F(GravacaoSobreAnteriorTest, ARecordingThisProgramCannotFinishIsToldBeforeItIsReplaced)
{
    const auto deixados = GravacaoDeOutraInstalacao();
    mensagens->Limpar();
    Abrir();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Mensagens()[0].tipo, TTipoDialogo::Aviso);
    for (const QString& trecho : {QStringLiteral("não pode ser concluída por este programa"),
                                  QStringLiteral("Abra o programa em que a declaração foi gravada"),
                                  TfmGravarDeclaracao::kSeraSubstituida.trimmed()})
        EXPECT_TRUE(Mostrou(trecho)) << trecho.toStdString() << "\n" << Mostradas();
    EXPECT_EQ(ArquivosDaPasta(saida), deixados);
    dialogo.reset();

    Gravar();
    EXPECT_FALSE(MostrouErro()) << Mostradas();
    const auto depois = ArquivosDaPasta(saida);
    EXPECT_EQ(depois.size(), 2u) << Mostradas();
    EXPECT_EQ(depois.at(NomeArquivo + ".BAK"), deixados.at(NomeArquivo + ".DEC"));
    EXPECT_TRUE(Armazenada()->GetGerada());
}

// This store's recording into the folder stood but was cut short, and another installation delivered
// the file there since: choosing the folder says that the file was delivered after that recording,
// takes away what the recording left, and says nothing of a recording replacing it, since the
// dialog then refuses to record over the delivered original.
TEST_F(GravacaoSobreAnteriorTest, BesideAFileDeliveredSinceNothingSaysARecordingReplacesIt)
{
    // The other installation's delivered pair, made here through the stand-in transmission program.
    const QString outra = pasta.filePath(QStringLiteral("outra"));
    QDir().mkpath(outra);
    trasvolino.emplace(pasta.filePath(QStringLiteral("sistema"))); // this run's settings name it again
    const QString entregue = GeradorTXT().GravarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf), outra);
    QString mensagem;
    ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(entregue, mensagem, 0, 0), TrasvoAdaptor::kEntregue);
    EntregaDeclaracao::GravarNumeroRecibo(entregue, GatewayAdaptor::ObterNumeroRecibo(entregue));
    trasvolino->Desinstalar();
    Rendimento(*Fachada()->RecuperarIdDeclaracao(Cpf), 3000, 0);
    DefinirVigiaAlteracao([this](const QString& caminho, bool ocupaEspaco) -> QString {
        return !ocupaEspaco && caminho.startsWith(saida) && caminho.endsWith(QStringLiteral(".nova"))
                   ? MotivoDoSistema(EIO)
                   : QString();
    });
    Gravar();
    DefinirVigiaAlteracao(nullptr);
    ASSERT_TRUE(QFileInfo::exists(NaSaida(".DEC.nova"))) << Mostradas();
    ASSERT_TRUE(GravarArquivoSeguro(NaSaida(".DEC"), Ler(entregue)));
    ASSERT_TRUE(GravarArquivoSeguro(NaSaida(".REC"), Ler(EntregaDeclaracao::CaminhoRecibo(entregue))));
    Voltar();

    Abrir();
    EXPECT_TRUE(Mostrou(QStringLiteral("foi entregue depois dela"))) << Mostradas();
    EXPECT_TRUE(Mostrou(QStringLiteral("não tem mais uso e foi apagado"))) << Mostradas();
    EXPECT_FALSE(Mostrou(TfmGravarDeclaracao::kSeraSubstituida.trimmed())) << Mostradas();
    EXPECT_TRUE(Mostrou(TMsgErro::FmtMsgErr(TfmGravarDeclaracao::kJaEntregueOriginal))) << Mostradas();
    EXPECT_FALSE(dialogo->BotaoGravar()->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(NaSaida(".DEC.nova")));
    EXPECT_FALSE(QFileInfo::exists(NaSaida(".BAK.nova")));
    EXPECT_EQ(Ler(NaSaida(".DEC")), Ler(entregue));
}

// Choosing the folder tells only what concerns this declaration's file: another declaration's file
// beside waiting files no mark holds, or while a change of the store waits to be put back, is the
// transmission screen's to tell, not this dialog's.
TEST_F(GravacaoSobreAnteriorTest, OnlyThisDeclarationsFileIsToldWhenTheFolderIsChosen)
{
    const QString outra = QDir(saida).filePath(QStringLiteral("52998224725-VESK-2006-2005-ORIGI.DEC"));
    ASSERT_TRUE(GravarArquivoSeguro(outra, "de outra declaração"));
    ASSERT_TRUE(GravarArquivoSeguro(outra + QStringLiteral(".nova"), "nova de outra instalação"));
    for (const bool diario : {false, true}) {
        const QString transacao = QDir(dados).filePath(QStringLiteral(".transacao"));
        if (diario) {
            ASSERT_TRUE(GravarArquivoSeguro(transacao, "diário à espera"));
        }
        mensagens->Limpar();
        Abrir();
        EXPECT_TRUE(mensagens->Mensagens().empty()) << "journal waiting: " << diario << "\n" << Mostradas();
        dialogo.reset();
        QFile::remove(transacao);
    }
}
