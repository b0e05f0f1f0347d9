// The checks that make a declaration file and its receipt tamper-evident: trailer counts, the
// chained hash, the header bound to the file's name, every line's control, the receipt part
// and the receipt file's chained controls and signature.

#include "delivery/documento_ajuste.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "tests/delivery/arquivos_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace
{

// Turns a refusal into text that tests can compare. An action that ends normally gives
// "(nenhuma)"; an exception not derived from EVeskBase passes through and fails the test.
template <class Acao> QString MensagemDoDocumento(Acao&& acao)
{
    try {
        acao();
    } catch (const EVeskBase& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhuma)");
}

// The placeholder takes the first two characters of the refused line, such as T9.
const QString Corrompido =
    QStringLiteral("As informações da declaração foram corrompidas após sua gravação, no registro %1.");
const QString HeaderCorrompido =
    QStringLiteral("As informações do Header da declaração foram corrompidas após sua gravação.");

// Each test starts with a valid declaration in its own temporary folder. The tests read its lines,
// alter some, write them back with stale controls and compare the message of the refusal.
class ArquivoDeclaracao : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        arquivos_teste::GravarDeclaracao(Caminho());
    }

    // The default name matters: the header's control covers its first eight characters and its
    // extension, here 12345678.DEC.
    QString Caminho(const QString& nome = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC")) const
    {
        return pasta_.filePath(nome);
    }

    // Loading does not verify the controls: altered files load without complaint in these tests,
    // and the refusal comes from the validation calls or from fetching records.
    QStringList Linhas(const QString& caminho) const
    {
        DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
        documento.Carregar();
        return documento.Linhas();
    }

    // The file's own checks, as the repository runs them.
    QString Verificar(const QString& caminho) const
    {
        // Reads the file from disk again on each call. The first check to refuse gives the
        // message, so a fault in the line controls is told before one in the header.
        return MensagemDoDocumento([&] {
            DocumentoAjusteTXT documento(DocDeclaracao, {}, caminho);
            documento.Carregar();
            IdDeclaracao id(arquivos_teste::Cpf);
            id.SetCPF(arquivos_teste::Cpf);
            documento.ValidarControles();
            documento.ValidarHeader(id);
        });
    }

    // Writes the lines as given and recomputes no hash or control, which is what lets a test leave
    // a file inconsistent on purpose.
    void Escrever(const QString& caminho, const QStringList& linhas) const
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        for (const QString& linha : linhas)
            arquivo.write(TClasseStr::ParaWindows1252(linha) + "\r\n");
    }

    QTemporaryDir pasta_;
};

TEST_F(ArquivoDeclaracao, LinhasComCrLfEmWindows1252)
{
    QFile arquivo(Caminho());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.startsWith("VESK    20062005"));
    // Ten lines: the header, five records, T9, then HR, DR and R9 of the receipt part.
    EXPECT_EQ(bytes.count("\r\n"), 10);
    // In Windows-1252 é, ç and ã are the single bytes E9, E7 and E3; UTF-8 would take two bytes
    // for each and this search would fail.
    EXPECT_TRUE(bytes.contains("Jos\xe9 da Concei\xe7\xe3o")) << "the receipt part keeps the accents";
    EXPECT_EQ(Verificar(Caminho()), QStringLiteral("(nenhuma)"));
}

TEST_F(ArquivoDeclaracao, TrailerContaCadaTipoEOTotal)
{
    const QStringList linhas = Linhas(Caminho());
    const QString t9 = linhas[6];
    ASSERT_TRUE(t9.startsWith(QLatin1String("T9")));
    EXPECT_EQ(t9.size(), 259);
    // One header, one record 16, three records 27 and one record 28 make 6; T9 does not count
    // itself.
    EXPECT_EQ(t9.mid(13, 6), QStringLiteral("000006")) << "every line before T9, the header included";
    EXPECT_EQ(t9.mid(19, 5), QStringLiteral("00001")) << "QT_R16";
    // The counters checked here are five digits wide and follow the record type from column 19:
    // type 27 stands at 19 + 5 * (27 - 16) = 74, and type 28 at 79.
    EXPECT_EQ(t9.mid(74, 5), QStringLiteral("00003")) << "QT_R27: both runs";
    EXPECT_EQ(t9.mid(79, 5), QStringLiteral("00001")) << "QT_R28";
    EXPECT_EQ(t9.mid(24, 5), QStringLiteral("00000")) << "QT_R17";
}

TEST_F(ArquivoDeclaracao, HashEncadeadoSobreAsLinhasAteOTrailer)
{
    const QStringList linhas = Linhas(Caminho());
    quint32 semente = 0;
    for (int i = 1; i <= 6; ++i)
        semente = arquivos_teste::Crc(linhas[i], semente).toUInt();
    // A 32-bit value has at most ten digits, so shorter ones are padded on the left: 52187 would
    // become 0000052187.
    const QString hash = QString::number(semente).rightJustified(10, u'0');
    EXPECT_EQ(linhas[0].mid(101, 10), hash) << "NR_HASH of the header";
    // The receipt part continues the chain over HR and DR, whole.
    quint32 recibo = semente;
    // Starting from the declaration's hash and not from zero ties the receipt part to the lines
    // above it.
    recibo = arquivos_teste::Crc(linhas[7], recibo).toUInt();
    recibo = arquivos_teste::Crc(linhas[8], recibo).toUInt();
    EXPECT_EQ(linhas[9].mid(16, 10), QString::number(recibo).rightJustified(10, u'0')) << "NR_HASH of R9";
    // Every line ends with the CRC of its normalised text.
    for (int i = 1; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].right(10),
                  arquivos_teste::Crc(Formatador::NormalizarTextoEntrega(linhas[i].chopped(10))))
            << i;
    // The header's control covers the file name's first eight characters and extension.
    EXPECT_EQ(linhas[0].right(10),
              arquivos_teste::Crc(QStringLiteral("12345678.DEC") + linhas[0].chopped(10)));
}

TEST_F(ArquivoDeclaracao, HeaderPresoAoNomeDoArquivo)
{
    const QStringList linhas = Linhas(Caminho());
    // Case does not count, nor does anything between the eighth character and the extension, so
    // 12345678-outro-nome.DEC passes. The fourth name differs in its eighth character, 9 for 8,
    // and the last only in its extension.
    const struct {
        const char* nome;
        bool aceito;
    } casos[] = {
        {"12345678909-VESK-2006-2005-ORIGI.DEC", true},
        {"12345678909-vesk-2006-2005-origi.dec", true},
        {"12345678-outro-nome.DEC", true},
        {"12345679909-VESK-2006-2005-ORIGI.DEC", false},
        {"12345678909-VESK-2006-2005-ORIGI.DBK", false},
    };
    for (const auto& caso : casos) {
        const QString caminho = Caminho(QStringLiteral("copia/") + QString::fromLatin1(caso.nome));
        // QFile does not create folders, so this must precede the opening. The subfolder keeps the
        // fixture's own file from being overwritten.
        QDir().mkpath(pasta_.filePath(QStringLiteral("copia")));
        Escrever(caminho, linhas);
        EXPECT_EQ(Verificar(caminho), caso.aceito ? QStringLiteral("(nenhuma)") : HeaderCorrompido)
            << caso.nome;
        QFile::remove(caminho);
    }
}

TEST_F(ArquivoDeclaracao, QualquerLinhaAlteradaDizOSeuRegistro)
{
    const QStringList linhas = Linhas(Caminho());
    // Covers T9 and the receipt part as well; the header is left for the end because its message
    // names no record.
    for (int i = 1; i < linhas.size(); ++i) {
        for (int coluna : {13, 20}) {
            QStringList alteradas = linhas;
            // The control is computed over normalised text, so the new character must differ after
            // normalisation too; otherwise the change could go unnoticed. A 7 becomes 8 and
            // anything else becomes 7.
            const QChar atual = Formatador::NormalizarTextoEntrega(QString(alteradas[i][coluna]))[0];
            alteradas[i][coluna] = atual == u'7' ? u'8' : u'7';
            Escrever(Caminho(), alteradas);
            EXPECT_EQ(Verificar(Caminho()), Corrompido.arg(linhas[i].left(2))) << i << " " << coluna;
        }
    }
    QStringList header = linhas;
    header[0][45] = header[0][45] == u'X' ? u'Y' : u'X';
    Escrever(Caminho(), header);
    EXPECT_EQ(Verificar(Caminho()), HeaderCorrompido);
}

TEST_F(ArquivoDeclaracao, HeaderDeOutroCpfOuDeOutroSistema)
{
    // The file itself is intact here; only the CPF asked for differs, and the message must speak
    // of ownership and not of corruption.
    DocumentoAjusteTXT documento(DocDeclaracao, {}, Caminho());
    documento.Carregar();
    IdDeclaracao outro;
    outro.SetCPF(QStringLiteral("98765432100"));
    EXPECT_EQ(MensagemDoDocumento([&] { documento.ValidarHeader(outro); }),
              QStringLiteral("Declaração não pertence ao CPF 98765432100.\rOperação cancelada."));
    QStringList linhas = documento.Linhas();
    // The header's control is now stale as well, yet the expected message is about the system's
    // name: that is the reason the user must be given.
    linhas[0].replace(0, 4, QStringLiteral("XESK"));
    const QString caminho = Caminho();
    Escrever(caminho, linhas);
    DocumentoAjusteTXT outroSistema(DocDeclaracao, {}, caminho);
    outroSistema.Carregar();
    IdDeclaracao id;
    id.SetCPF(arquivos_teste::Cpf);
    EXPECT_EQ(MensagemDoDocumento([&] { outroSistema.ValidarHeaderExercicioAnterior(id, false); }),
              QStringLiteral("Arquivo não é declaração VESK.\rOperação cancelada."));
}

TEST_F(ArquivoDeclaracao, RegistrosLidosComOControleVerificado)
{
    DocumentoAjusteTXT documento(DocDeclaracao, {}, Caminho());
    documento.Carregar();
    // Records are fetched by type, so the three come back together although they stand in two
    // separate runs in the file.
    ListaRegistros bens = documento.ObterRegistros(QStringLiteral("27"));
    ASSERT_EQ(bens.size(), 3u);
    EXPECT_EQ(bens[0]->GetCampo(QStringLiteral("TX_BEM")).GetConteudo(), QStringLiteral("CASA EM ITAUNA"));
    EXPECT_DOUBLE_EQ(bens[1]->GetCampo(QStringLiteral("VR_ATUAL")).GetComoDecimal(), 90000.5);

    QStringList linhas = documento.Linhas();
    // No validation is called before the fetch below: ObterRegistros checks each control by itself
    // and refuses with a message of its own.
    linhas[2].replace(19, 4, QStringLiteral("CASO"));
    Escrever(Caminho(), linhas);
    DocumentoAjusteTXT alterado(DocDeclaracao, {}, Caminho());
    alterado.Carregar();
    EXPECT_EQ(MensagemDoDocumento([&] { alterado.ObterRegistros(QStringLiteral("27")); }),
              QStringLiteral("Número de controle inválido no registro 27"));
}

TEST_F(ArquivoDeclaracao, GravarDeNovoGuardaOAnteriorComoBak)
{
    QFile primeiro(Caminho());
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    // Taken before the second save, which puts new contents under this name; the .BAK must match
    // these bytes exactly.
    const QByteArray bytesPrimeiro = primeiro.readAll();
    primeiro.close();
    arquivos_teste::GravarDeclaracao(Caminho(), QStringLiteral("Maria"));
    QFile bak(Caminho(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.BAK")));
    ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
    EXPECT_EQ(bak.readAll(), bytesPrimeiro);
    EXPECT_TRUE(Linhas(Caminho())[1].contains(QLatin1String("MARIA")));
}

TEST_F(ArquivoDeclaracao, GravacaoQueFalhaDeixaOArquivoEOBakComoEstavam)
{
    // This second save creates the .BAK, so the failing one below has both a current and a
    // previous file to preserve.
    arquivos_teste::GravarDeclaracao(Caminho(), QStringLiteral("Maria"));
    const auto ler = [](const QString& caminho) {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    };
    const QString bak = Caminho(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.BAK"));
    const QByteArray atual = ler(Caminho());
    const QByteArray anterior = ler(bak);
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    rlimit limite = antes;
    // Only the soft limit is lowered. The hard one stays as it was, so the process can raise its
    // limit again without privileges.
    limite.rlim_cur = 1000;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with EFBIG instead, and the code under test can report it.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limite);
    const QString mensagem =
        MensagemDoDocumento([&] { arquivos_teste::GravarDeclaracao(Caminho(), QStringLiteral("Pedro")); });
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &antes);
    // The disk's reason, in the user's words, after the file's name.
    EXPECT_EQ(mensagem, QStringLiteral("Erro ao gravar arquivo - %1 (Arquivo grande demais)").arg(Caminho()));
    EXPECT_EQ(ler(Caminho()), atual);
    EXPECT_EQ(ler(bak), anterior);
    // The two are the .DEC and its .BAK.
    EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

// ---------------------------------------------------------------------------------------
// The receipt file

class ArquivoRecibo : public ::testing::TestWithParam<bool>
{
  protected:
    // Writes the lines to one fixed path, truncating what an earlier call left, and returns the
    // message of the validation for the given CPF. A test can call it many times with different
    // lines.
    QString Validar(const QStringList& linhas, const QString& cpf = arquivos_teste::Cpf)
    {
        const QString caminho = pasta_.filePath(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.REC"));
        QFile arquivo(caminho);
        arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString& linha : linhas)
            arquivo.write(TClasseStr::ParaWindows1252(linha) + "\r\n");
        arquivo.close();
        return MensagemDoDocumento([&] {
            DocumentoAjusteTXT recibo(DocRecibo, {}, caminho);
            recibo.Carregar();
            IdDeclaracao id;
            id.SetCPF(cpf);
            recibo.ValidarRecibo(id);
        });
    }

    QTemporaryDir pasta_;
};

TEST_P(ArquivoRecibo, ControlesEncadeadosECpf)
{
    // The parameter adds one line to the receipt: four with it, three without.
    const QStringList linhas = arquivos_teste::LinhasRecibo(QStringLiteral("1234567890"), GetParam());
    ASSERT_EQ(linhas.size(), GetParam() ? 4 : 3);
    EXPECT_EQ(Validar(linhas), QStringLiteral("(nenhuma)"));
    EXPECT_EQ(Validar(linhas, QStringLiteral("98765432100")),
              QStringLiteral("Recibo não pertence ao CPF 98765432100.\rOperação cancelada."));
    // Starts at the first line, as its control is checked like the others. The controls are
    // chained, so the message must name the altered line itself and not a later one that depends
    // on it.
    for (int i = 0; i < linhas.size(); ++i) {
        QStringList alteradas = linhas;
        alteradas[i][20] = alteradas[i][20] == u'7' ? u'8' : u'7';
        EXPECT_EQ(Validar(alteradas),
                  QStringLiteral("Número de controle inválido no registro ") + linhas[i].left(2))
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ComESemMulta, ArquivoRecibo, ::testing::Values(false, true));

TEST(AssinaturaRecibo, ConfereComOHashDaDeclaracao)
{
    const QString hash = QStringLiteral("0123456789");
    TRegistroVeskTXT rc(DocRecibo, QStringLiteral("RC"));
    rc.LerLinha(arquivos_teste::LinhasRecibo(hash, false)[1]);
    EXPECT_NO_THROW(rc.ValidarAssinaturaRecibo(hash));
    const QString recusa =
        QStringLiteral("As informações do recibo de entrega/darf de multa não correspondem à "
                       "declaração selecionada.\rO recibo/darf não será impresso.");
    EXPECT_EQ(MensagemDoDocumento([&] { rc.ValidarAssinaturaRecibo(QStringLiteral("0000000000")); }), recusa)
        << "a backup copy's hash";
    TRegistroVeskTXT hc(DocRecibo, QStringLiteral("RC"));
    // The hash is right this time, but the line no longer starts with RC. The object was built as
    // RC, so the expected message shows that the type read from the line is what counts, and that
    // it is told apart from a wrong signature.
    hc.LerLinha(arquivos_teste::LinhasRecibo(hash, false)[1].replace(0, 2, QStringLiteral("XX")));
    EXPECT_EQ(
        MensagemDoDocumento([&] { hc.ValidarAssinaturaRecibo(hash); }),
        QStringLiteral("Registro com as informações do recibo de entrega não encontrado.\rO recibo não será "
                       "impresso."));
}

} // namespace
