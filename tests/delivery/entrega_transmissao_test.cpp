// A recorded declaration handed to the (stand-in) transmission program: finding and refusing
// the program, the receipt it leaves beside the file, and what the program keeps of a
// delivery — the receipt number in the store and in the file, and the pair in TRANSMITIDAS.

#include "delivery/copia_seguranca.h"
#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/transmissor_txt.h"
#include "delivery/trasvo_adaptor.h"
#include "tests/delivery/declaracao_preenchida.h"
#include "tests/delivery/sementes_fuzz.h"
#include "tests/delivery/trasvolino_teste.h"
#include "tests/support/msg_gravador.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace preenchida;

namespace
{

// Takes a recorded declaration through sending and registering, and checks each stage by reading
// the files back from disk. Most tests create a declaration, record it with Gravar and hand it
// over with Enviar; those that need the number kept then call RegistrarGravacao or
// RegistrarTransmissao. The order matters: sending leaves a receipt beside the file but no number
// in its header, and registering reads that receipt to store the number, write it into the file
// and copy the pair. The small functions at the top read header fields, overwrite files to damage
// them, and turn a thrown error into text that a test can compare.
QStringList LerLinhas(const QString& caminho)
{
    DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
    documento.Carregar();
    return documento.Linhas();
}

// Replaces the whole file, each line in Windows-1252 and ended by CR LF; an empty list leaves a
// file of zero bytes, which the empty receipt case relies on. A failed ASSERT leaves just this
// helper, so the calling test would go on with the file as it was.
void GravarLinhas(const QString& caminho, const QStringList& linhas)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& linha : linhas)
        arquivo.write(TClasseStr::ParaWindows1252(linha) + "\r\n");
}

// Header columns (1-based) of this year's file.
QString HashDoHeader(const QString& caminho)
{
    // The offset counts from 0, so mid(101, 10) reads columns 102 to 111 of the header. A file
    // without lines gives an empty string here, not an error.
    return LerLinhas(caminho).value(0).mid(101, 10);
}
QString ReciboNoHeader(const QString& caminho)
{
    // Columns 165 to 174, blank until a registering step writes the number; tests trim the result
    // before asking whether it is empty.
    return LerLinhas(caminho).value(0).mid(164, 10);
}

// Gives success a text of its own, so that one EXPECT_EQ covers both outcomes and a failure prints
// the message that came instead. Exceptions not derived from EVeskBase pass through and fail the
// test.
std::string MensagemDaTransmissao(const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const EVeskBase& e) {
        return e.Mensagem().toStdString();
    }
    return "<nenhum erro>";
}

class EntregaTest : public DeclaracaoPreenchidaTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoPreenchidaTest::SetUp();
        // The program's folder and the output folder are separate subfolders of pasta, so a test
        // can point Path at saida to name a folder that exists but holds no library.
        trasvolino = std::make_unique<TrasvolinoTeste>(pasta.filePath(QStringLiteral("sistema")));
        saida = pasta.filePath(QStringLiteral("saida"));
        QDir().mkpath(saida);
    }

    QString Gravar(const std::shared_ptr<IdDeclaracao>& id) { return gerador.GravarDeclaracao(id, saida); }

    // A program that is absent or too old is told by an exception, while a failure of the program
    // itself comes back as the result with its text. When the call throws, the caller's mensagem
    // is left as it was, since it is assigned after the call returns.
    int Enviar(const QString& caminho, QString* mensagem = nullptr, int modo = TrasvoAdaptor::kModoNormal)
    {
        QString texto;
        const int resultado = TrasvoAdaptor::EnviarDeclaracao(caminho, texto, 0, modo);
        if (mensagem)
            *mensagem = texto;
        return resultado;
    }

    std::unique_ptr<TrasvolinoTeste> trasvolino;
    QString saida;
    GeradorTXT gerador;
};

} // namespace

TEST_F(EntregaTest, ProgramaAusenteOuAntigoRecusadoComAsMensagensDoPrograma)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString mensagem;
    };
    // The cases run in order over one installation and one recorded file, so each has to set up
    // what it needs whatever the one before left: the second configures the program again after
    // the first removed it. In the third, Path names saida, a folder that exists, which shows that
    // the library itself is looked for.
    const Caso casos[] = {
        {"sem trasvo.ini", [&] { trasvolino->Desinstalar(); }, TrasvoAdaptor::kNaoInstalado},
        {"versão 200601", [&] { trasvolino->Configurar(0, "200601"); }, TrasvoAdaptor::kVersaoAntiga},
        {"pasta sem a biblioteca",
         [&] { trasvolino->Escrever("[Trasvo]\r\nPath=" + saida.toUtf8() + "\r\nversao=200602\r\n"); },
         TrasvoAdaptor::kNaoInstalado},
        {"sem Path", [&] { trasvolino->Escrever("[Trasvo]\r\nversao=200602\r\n"); },
         TrasvoAdaptor::kNaoInstalado},
    };
    for (const Caso& caso : casos) {
        caso.preparar();
        EXPECT_EQ(MensagemDaTransmissao([&] { Enviar(caminho); }), caso.mensagem.toStdString()) << caso.nome;
    }
    // Checked once after the four refusals: none of them may leave a receipt, or the file would
    // later pass for delivered.
    EXPECT_FALSE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(caminho)));
    trasvolino->Desinstalar();
    EXPECT_FALSE(TrasvoAdaptor::ProgramaInstalado());
    trasvolino->Configurar(0, "versao nova");
    EXPECT_TRUE(TrasvoAdaptor::ProgramaInstalado());
    EXPECT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregue) << "a version that is no number passes";
}

TEST_F(EntregaTest, ReciboDoProgramaConfereComADeclaracaoEAPastaCorrenteVolta)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    // A change of the current folder that outlived the call would alter how relative paths resolve
    // in the rest of the process.
    const QString corrente = QDir::currentPath();
    QString mensagem;
    EXPECT_EQ(Enviar(caminho, &mensagem), TrasvoAdaptor::kEntregue);
    EXPECT_EQ(QDir::currentPath(), corrente);
    EXPECT_EQ(mensagem, QStringLiteral("A declaração foi recebida pela Fiscoria."));

    const QString recibo = EntregaDeclaracao::CaminhoRecibo(caminho);
    const QStringList linhas = LerLinhas(recibo);
    // A delivery in time has three records, HC, RC and TC; a late one has a fourth, the NC
    // notification.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].left(2), QStringLiteral("HC"));
    EXPECT_EQ(linhas[1].left(2), QStringLiteral("RC"));
    EXPECT_EQ(linhas[2].left(2), QStringLiteral("TC"));
    // The receipt is checked against the hash of the declaration file it belongs to, so the
    // declaration is validated first and its hash then passed to both receipt checks.
    RepositorioDeclaracaoCentralTXT declaracao(DocDeclaracao, caminho);
    declaracao.ValidarArquivo();
    RepositorioDeclaracaoCentralTXT repositorioRecibo(DocRecibo, recibo);
    EXPECT_NO_THROW(repositorioRecibo.ValidarRecibo(*id, declaracao.GetNrHash()));
    EXPECT_NO_THROW(repositorioRecibo.ObterRegistroRecibo()->ValidarAssinaturaRecibo(declaracao.GetNrHash()));
    // The receipt number equals the declaration's hash, which is why other tests take HashDoHeader
    // as the number they expect.
    EXPECT_EQ(GatewayAdaptor::ObterNumeroRecibo(caminho), declaracao.GetNrHash());
    GuardarSemente("corpus_transmissao", "entregue",
                   {BytesDoArquivo(caminho), BytesDoArquivo(recibo), BytesDoArquivo(trasvolino->Ini())});
    GuardarSemente("corpus_recibo_entregue", "entregue", {BytesDoArquivo(caminho), BytesDoArquivo(recibo)});
}

TEST_F(EntregaTest, PastaRelativaDoProgramaCarregaABibliotecaConferida)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    // Another copy of the program, one folder further down, answering a failure of its own.
    const QString outra = QDir(trasvolino->Pasta()).filePath(QStringLiteral("sistema"));
    ASSERT_TRUE(QDir().mkpath(outra));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVEL21_BIBLIOTECA), outra + QStringLiteral("/libkorvel21.so")));
    QFile ini(outra + QStringLiteral("/trasvo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Trasvo]\r\nResultado=7\r\nMensagem=outra biblioteca\r\n");
    ini.close();
    trasvolino->Escrever("[Trasvo]\r\nPath=sistema\r\nversao=200602\r\nResultado=0\r\n");

    const QString corrente = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    QString mensagem;
    // Starts at a value that is no delivery, so a call that throws cannot be taken for a success.
    int resultado = -1;
    // Errors are caught here, and the checks wait until the current folder is restored: leaving
    // the test between the two setCurrent calls would hand the wrong folder to the tests that
    // follow.
    const std::string erro = MensagemDaTransmissao([&] { resultado = Enviar(caminho, &mensagem); });
    QDir::setCurrent(corrente);
    EXPECT_EQ(erro, "<nenhum erro>");
    EXPECT_EQ(resultado, TrasvoAdaptor::kEntregue) << mensagem.toStdString();
    EXPECT_TRUE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(caminho)));
}

TEST_F(EntregaTest, EntregaForaDoPrazoTrazANotificacaoDeMulta)
{
    auto id = Criar(false);
    const QString caminho = Gravar(id);
    // The months and the fine given here must come back from the NC record: 412,30 is written with
    // a decimal comma and read below as the number 412.30.
    trasvolino->Configurar(2, "200602", "MesesAtraso=3\r\nMulta=412,30\r\n");
    EXPECT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregueComAtraso);
    const QString recibo = EntregaDeclaracao::CaminhoRecibo(caminho);
    const QStringList linhas = LerLinhas(recibo);
    ASSERT_EQ(linhas.size(), 4);
    RepositorioDeclaracaoCentralTXT repositorio(DocRecibo, recibo);
    // The extra record must not upset the receipt's own check, which still has to accept the
    // declaration's identification and hash.
    EXPECT_NO_THROW(repositorio.ValidarRecibo(*id, HashDoHeader(caminho)));
    const auto notificacoes = repositorio.ObterRegistros(QStringLiteral("NC"));
    ASSERT_EQ(notificacoes.size(), 1u);
    EXPECT_EQ(notificacoes[0]->GetCampo(QStringLiteral("QT_MESES")).GetComoInteiro(), 3);
    EXPECT_DOUBLE_EQ(notificacoes[0]->GetCampo(QStringLiteral("VR_MULTA")).GetComoDecimal(), 412.30);
    GuardarSemente("corpus_transmissao", "entregue_com_multa",
                   {BytesDoArquivo(caminho), BytesDoArquivo(recibo), BytesDoArquivo(trasvolino->Ini())});
    GuardarSemente("corpus_recibo_entregue", "entregue_com_multa",
                   {BytesDoArquivo(caminho), BytesDoArquivo(recibo)});
}

// The code 7 and the text set in the ini must reach the caller unchanged and without an exception.
TEST_F(EntregaTest, FalhaDoProgramaDevolveSuaMensagemESemRecibo)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    trasvolino->Configurar(7, "200602", "Mensagem=Servidor da Fiscoria indisponível\r\n");
    QString mensagem;
    EXPECT_EQ(Enviar(caminho, &mensagem), 7);
    EXPECT_EQ(mensagem, QStringLiteral("Servidor da Fiscoria indisponível"));
    EXPECT_FALSE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(caminho)));
}

TEST_F(EntregaTest, ReciboQueNaoSeGravaInteiroEFalhaDoPrograma)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    const QString recibo = EntregaDeclaracao::CaminhoRecibo(caminho);
    QString mensagem;
    // Starts as delivered, so the check below passes only if Enviar really answered something
    // else.
    int resultado = TrasvoAdaptor::kEntregue;
    {
        // The failure lasts for this block alone: the declaration was recorded before it, and the
        // checks after it run with ordinary writes.
        GravacaoFalha discoCheio;
        resultado = Enviar(caminho, &mensagem);
    }
    EXPECT_FALSE(TrasvoAdaptor::Entregue(resultado)) << resultado;
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O recibo não pôde ser gravado em ") + recibo + ": "))
        << mensagem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(recibo)) << "no receipt, not even an empty one";
}

// The program answered "delivered" but left no receipt that reads: both roads say so, with the
// receipt's path and why, and keep no number.
TEST_F(EntregaTest, EntregueSemReciboLegivelDizQueOReciboNaoSeLe)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    const QString recibo = EntregaDeclaracao::CaminhoRecibo(caminho);
    // The message has two places: the path fills the first here, and each case's reason fills the
    // second when the expected text is built.
    const QString ilegivel = GatewayAdaptor::kReciboIlegivel.arg(recibo);
    // Each case spoils the receipt after a successful send. In the last one the line begins with
    // RC, so it is measured as that record: "RC texto qualquer" has 17 characters where 131 are
    // due.
    const struct {
        const char* nome;
        std::function<void()> estragar;
        QString motivo;
    } casos[] = {
        {"sem recibo", [&] { QFile::remove(recibo); }, QStringLiteral("o arquivo não existe")},
        {"recibo vazio", [&] { GravarLinhas(recibo, {}); }, QStringLiteral("o arquivo está vazio")},
        {"recibo de outro formato", [&] { GravarLinhas(recibo, {QStringLiteral("RC texto qualquer")}); },
         QStringLiteral("Tamanho da linha (17) diferente do tamanho do registro RC (131).")},
    };
    for (bool pelaGravacao : {true, false})
        for (const auto& caso : casos) {
            // Sent again on each turn, because the turn before removed or spoiled the receipt; the
            // new delivery puts a whole one back.
            ASSERT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregue);
            caso.estragar();
            EXPECT_EQ(MensagemDaTransmissao([&] {
                          if (pelaGravacao)
                              EntregaDeclaracao::RegistrarGravacao(gerador, id, saida, caminho);
                          else
                              EntregaDeclaracao::RegistrarTransmissao(caminho, nullptr);
                      }),
                      ilegivel.arg(caso.motivo).toStdString())
                << caso.nome << (pelaGravacao ? " (gravação)" : " (transmissão)");
            // All six turns share one store and one file, so a number wrongly kept by any of them
            // would show here and in the turns after it.
            EXPECT_TRUE(fachada->RecuperarIdDeclaracao(Cpf)->GetRecibo().isEmpty()) << caso.nome;
            EXPECT_TRUE(ReciboNoHeader(caminho).trimmed().isEmpty()) << caso.nome;
        }
}

TEST_F(EntregaTest, GravacaoGuardaONumeroAntesDeCopiarParaTransmitidas)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    ASSERT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregue);
    // Read before registering, so the number answered, and the one written into the header, are
    // compared with a value that registering could not have changed.
    const QString hash = HashDoHeader(caminho);
    // Sending alone leaves the header's number blank; it is registering that fills it in.
    ASSERT_EQ(ReciboNoHeader(caminho).trimmed(), QString());

    const QString numero = EntregaDeclaracao::RegistrarGravacao(gerador, id, saida, caminho);
    EXPECT_EQ(numero, hash);
    EXPECT_EQ(ReciboNoHeader(caminho), hash);
    const QString copia = EntregaDeclaracao::PastaTransmitidas() + QFileInfo(caminho).fileName();
    EXPECT_EQ(LerLinhas(copia), LerLinhas(caminho)) << "the delivered copy carries the number";
    EXPECT_EQ(LerLinhas(EntregaDeclaracao::CaminhoRecibo(copia)),
              LerLinhas(EntregaDeclaracao::CaminhoRecibo(caminho)));
    // The number is written inside the header, so the file has to be left consistent enough to
    // pass its own validation again.
    EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, copia).ValidarArquivo());

    // Stored with the declaration: it survives closing the program.
    fachada.reset();
    // The test's own reference is dropped before the factory's, so that the next ObterFachada
    // starts anew and the number read comes from the store and not from objects in memory.
    FabricaVesk::LiberarFachada();
    fachada = FabricaVesk::ObterFachada();
    EXPECT_EQ(fachada->RecuperarIdDeclaracao(Cpf)->GetRecibo(), hash);
}

TEST_F(EntregaTest, TransmissaoDeArquivoAvulsoGuardaNoArmazenadoENoArquivo)
{
    auto id = Criar(false);
    const QString caminho = Gravar(id);
    ASSERT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregue);
    std::shared_ptr<IdDeclaracao> armazenada;
    // Here registering gets nothing but the path and has to find the stored declaration from the
    // file itself. The second argument receives that declaration; callers that don't need it pass
    // nullptr.
    const QString numero = EntregaDeclaracao::RegistrarTransmissao(caminho, &armazenada);
    ASSERT_NE(armazenada, nullptr);
    EXPECT_EQ(armazenada->GetRecibo(), numero);
    EXPECT_EQ(fachada->RecuperarIdDeclaracao(Cpf)->GetRecibo(), numero);
    const QString copia = EntregaDeclaracao::PastaTransmitidas() + QFileInfo(caminho).fileName();
    EXPECT_EQ(ReciboNoHeader(copia), numero);
    EXPECT_EQ(ReciboNoHeader(caminho), numero);
}

TEST_F(EntregaTest, CopiaParaTransmitidasQueFalhaNoReciboDesfazADaDeclaracao)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    ASSERT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregue);
    const QString copia = EntregaDeclaracao::PastaTransmitidas() + QFileInfo(caminho).fileName();
    // A folder where the receipt's copy should go makes that copy fail.
    ASSERT_TRUE(QDir().mkpath(EntregaDeclaracao::CaminhoRecibo(copia)));
    // Called directly, a failed copy throws; the registering methods turn the same failure into a
    // warning. The declaration is copied before the receipt, so undoing means removing that first
    // copy, or, when one was there already, putting the earlier one back as the second half
    // checks.
    EXPECT_ANY_THROW(EntregaDeclaracao::CopiarParaTransmitidas(caminho));
    EXPECT_FALSE(QFileInfo::exists(copia)) << "nothing of the pair stays";

    // The mkpath above also created the TRANSMITIDAS folder, so this file can be written although
    // no copy has succeeded yet.
    GravarLinhas(copia, {QStringLiteral("ANTERIOR")});
    EXPECT_ANY_THROW(EntregaDeclaracao::CopiarParaTransmitidas(caminho));
    EXPECT_EQ(LerLinhas(copia), QStringList{QStringLiteral("ANTERIOR")}) << "the earlier copy comes back";
}

// The declaration is delivered whatever happens after: on both roads (recording, true; the
// transmission screen, false) a copy that cannot be made is told as a warning, and the number is
// still stored, written into the file and answered.
class EntregaCopiaFalhaTest : public EntregaTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(EntregaCopiaFalhaTest, CopiaQueFalhaDepoisDaEntregaEAvisadaEONumeroFica)
{
    const bool pelaGravacao = GetParam();
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    ASSERT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregue);
    const QString copia = EntregaDeclaracao::PastaTransmitidas() + QFileInfo(caminho).fileName();
    // A folder standing under the receipt's name blocks its copy, while the declaration, the store
    // and the original receipt stay usable.
    ASSERT_TRUE(QDir().mkpath(EntregaDeclaracao::CaminhoRecibo(copia)));

    // Recording of messages starts after the send, so the single message expected below can come
    // only from registering.
    EscopoMsgGravador mensagens;
    QString numero;
    ASSERT_NO_THROW(numero = pelaGravacao ? EntregaDeclaracao::RegistrarGravacao(gerador, id, saida, caminho)
                                          : EntregaDeclaracao::RegistrarTransmissao(caminho, nullptr));
    EXPECT_EQ(numero, HashDoHeader(caminho));
    EXPECT_EQ(ReciboNoHeader(caminho), numero);
    EXPECT_EQ(fachada->RecuperarIdDeclaracao(Cpf)->GetRecibo(), numero);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Aviso);
    EXPECT_TRUE(mensagens->Ultima().texto.startsWith(QStringLiteral(
        "A declaração foi entregue, mas a cópia para a pasta TRANSMITIDAS não pôde ser feita")))
        << mensagens->Ultima().texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(copia)) << "nothing of the pair stays";
}

INSTANTIATE_TEST_SUITE_P(Caminhos, EntregaCopiaFalhaTest, ::testing::Bool());

TEST(NumeroRecibo, ExibidoEmGruposDeDoisComOsDigitos)
{
    // Ten digits become twelve with the two check digits. These are taken from the function rather
    // than written out, so this test covers the grouping and not how the digits are worked out.
    const QString completo = ClasseNumeroRecibo::AcrescentarDigitos(QStringLiteral("1234567890"));
    ASSERT_EQ(completo.size(), 12);
    EXPECT_EQ(EntregaDeclaracao::NumeroReciboExibicao(QStringLiteral("1234567890")),
              QStringLiteral("12.34.56.78.90-") + completo.right(2));
}

TEST_F(EntregaTest, ListaDeUmaPastaEReciboJaTransmitido)
{
    TransmissorTXT transmissor;
    // A folder that holds no declaration and one that cannot be read are told apart by different
    // messages.
    EXPECT_EQ(MensagemDaTransmissao([&] { transmissor.ListarPasta(saida); }),
              TransmissorTXT::kSemDeclaracao.toStdString());
    EXPECT_EQ(MensagemDaTransmissao([&] { transmissor.ListarUnidade(saida + QStringLiteral("/nenhuma")); }),
              TransmissorTXT::kErroAcesso.toStdString());

    auto id = Criar(true);
    const QString caminho = Gravar(id);
    // Names compare without regard to case, as the masks always did.
    const QString minusculo = saida + QStringLiteral("/52998224725-vesk-2006-2005-origi.dec");
    ASSERT_TRUE(QFile::copy(caminho, minusculo));
    // Has the extension but not the name of a declaration, so it must be passed over: three .DEC
    // files lie in the folder and two are listed.
    GravarLinhas(saida + QStringLiteral("/outro.dec"), {QStringLiteral("X")});
    const auto& arquivos = transmissor.ListarPasta(saida);
    ASSERT_EQ(arquivos.size(), 2u);
    EXPECT_EQ(arquivos[0].texto, QStringLiteral("123.456.789-09   O   JOSE DA SILVA"))
        << "the name as the file holds it";
    EXPECT_EQ(arquivos[1].caminho, minusculo);
    // The list has entries 0 and 1, so 2 is the first index past its end.
    EXPECT_EQ(MensagemDaTransmissao([&] { transmissor.SelecionarDeclaracao(2); }),
              TransmissorTXT::kInexistente.toStdString());
    EXPECT_EQ(MensagemDaTransmissao([&] { transmissor.SelecionarDeclaracao(1); }),
              "As informações do Header da declaração foram corrompidas após sua gravação.")
        << "a copy under another name fails its header check";

    // The folder is not listed again between these checks, yet the answer changes from false to
    // true after the send: the receipt is looked for at each call, not remembered from the
    // listing.
    EXPECT_FALSE(transmissor.JaTransmitida(0));
    EXPECT_NO_THROW(transmissor.VerificarRecibo(0, false));
    ASSERT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregue);
    EXPECT_TRUE(transmissor.JaTransmitida(0));
    EXPECT_EQ(MensagemDaTransmissao([&] { transmissor.VerificarRecibo(0, false); }),
              TransmissorTXT::kJaTransmitida.toStdString());
    // With true as second argument an earlier delivery is no obstacle, provided its receipt is
    // sound; the damaged receipt further down is refused even so.
    EXPECT_NO_THROW(transmissor.VerificarRecibo(0, true));

    const QString recibo = EntregaDeclaracao::CaminhoRecibo(caminho);
    QStringList linhas = LerLinhas(recibo);
    // Swaps the character at index 20 of the RC record for another digit: a 1 becomes 2 and
    // anything else becomes 1, so the line is sure to change. Its length stays the same, so the
    // control number check is what fails, not the length check.
    linhas[1][20] = linhas[1][20] == u'1' ? u'2' : u'1';
    GravarLinhas(recibo, linhas);
    // A damaged receipt is no missing one: its own check tells what is wrong.
    EXPECT_EQ(MensagemDaTransmissao([&] { transmissor.JaTransmitida(0); }),
              "Número de controle inválido no registro RC");
    EXPECT_EQ(MensagemDaTransmissao([&] { transmissor.VerificarRecibo(0, true); }),
              TransmissorTXT::kReciboCorrompido.toStdString());
}

// A delivered file whose receipt lies under the first eight characters of its name, as floppy disks
// kept it (in either case), is as delivered to every check as one whose receipt bears its whole name:
// recording over it is refused, the transmission screen's list tells it delivered, its number reads and the
// backup finds its receipt. The file stays byte for byte as delivered.
TEST_F(EntregaTest, EveryCheckOfADeliveryFindsTheReceiptUnderTheShortNameToo)
{
    auto id = Criar(true);
    const QString caminho = Gravar(id);
    ASSERT_EQ(Enviar(caminho), TrasvoAdaptor::kEntregue);
    const QByteArray entregue = BytesDoArquivo(caminho);
    const QString numero = HashDoHeader(caminho);
    const QString inteiro = EntregaDeclaracao::CaminhoRecibo(caminho);
    const QString curto =
        QDir(saida).filePath(QFileInfo(caminho).fileName().left(8) + QStringLiteral(".REC"));
    const QString minusculo =
        QDir(saida).filePath(QFileInfo(caminho).fileName().left(8) + QStringLiteral(".rec"));
    // Holds the name the receipt has now. It is renamed from one turn to the next rather than
    // copied, so just one receipt lies beside the file and no check can succeed by finding
    // another. For a file whose name starts with 12345678909, the short name is 12345678.REC.
    QString anterior = inteiro;
    for (const QString& recibo : {inteiro, curto, minusculo}) {
        SCOPED_TRACE(QFileInfo(recibo).fileName().toStdString());
        if (recibo != anterior) {
            ASSERT_TRUE(QFile::rename(anterior, recibo));
        }
        anterior = recibo;
        EXPECT_FALSE(gerador.PodeGravar(id, saida));
        QString lido;
        // Reads through the helper so that an error shows its message in the failure, and the
        // number is compared apart from it.
        EXPECT_EQ(MensagemDaTransmissao([&] { lido = GatewayAdaptor::ObterNumeroRecibo(caminho); }),
                  "<nenhum erro>");
        EXPECT_EQ(lido, numero);
        // A new object on each turn, so that nothing found under the previous receipt name can
        // carry over.
        TransmissorTXT transmissor;
        ASSERT_EQ(transmissor.ListarPasta(saida).size(), 1u);
        EXPECT_TRUE(transmissor.JaTransmitida(0));
        EXPECT_EQ(MensagemDaTransmissao([&] { transmissor.VerificarRecibo(0, false); }),
                  TransmissorTXT::kJaTransmitida.toStdString());
        // The path answered must be the one on disk, in its own case: .rec when that is how the
        // receipt is named, not a name rebuilt from the declaration's.
        EXPECT_EQ(CopiaSeguranca::ReciboAoLado(caminho), recibo);
        EXPECT_EQ(BytesDoArquivo(caminho), entregue);
    }
}
