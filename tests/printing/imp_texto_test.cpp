// The text printer: the wrap, the line counting and page breaks, the accent modes, the port
// and the current-printer route.

#include "printing/destino_impressao.h"
#include "printing/imp_texto.h"
#include "tests/printing/aplicacao_gui.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <future>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

const QString Q = ImpTexto::kQuebra;

struct CasoQuebra {
    const char* nome;
    QString texto;
    QString esperado;
};

QString Repetir(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

class QuebraTest : public ::testing::TestWithParam<CasoQuebra>
{
};

TEST_P(QuebraTest, WrapsWhereTheRuleSays)
{
    EXPECT_EQ(ImpTexto::Quebrar(GetParam().texto).toStdString(), GetParam().esperado.toStdString())
        << GetParam().nome;
}

// A text of 75 stays whole and one of 76 breaks: after 69 letters and a blank, five more letters
// are left alone, while a sixth sends the group to the next row. Without a break character the row
// runs on until one turns up, so 80 x's and " fim" break only after the blank at 81. A blank
// inside quotes does not count: in the quotes case the break goes after the blank at 61, before
// the opening quote, and not at the blank at 73.
INSTANTIATE_TEST_SUITE_P(
    Casos, QuebraTest,
    ::testing::Values(
        CasoQuebra{"74 characters stay", Repetir('a', 73) + " ", Repetir('a', 73) + " "},
        CasoQuebra{"76 with a blank at 70", Repetir('a', 69) + " " + Repetir('b', 6),
                   Repetir('a', 69) + " " + Q + Repetir('b', 6)},
        CasoQuebra{"75 with a blank at 70: one character would move",
                   Repetir('a', 69) + " " + Repetir('b', 5), Repetir('a', 69) + " " + Repetir('b', 5)},
        CasoQuebra{"80 without a break character", Repetir('x', 80), Repetir('x', 80)},
        CasoQuebra{"no break before the first break character", Repetir('x', 80) + " fim",
                   Repetir('x', 80) + " " + Q + "fim"},
        CasoQuebra{"hyphen", Repetir('a', 60) + "-" + Repetir('b', 20),
                   Repetir('a', 60) + "-" + Q + Repetir('b', 20)},
        CasoQuebra{"full stop", Repetir('a', 60) + "." + Repetir('b', 20),
                   Repetir('a', 60) + "." + Q + Repetir('b', 20)},
        CasoQuebra{"tab", Repetir('a', 60) + "\t" + Repetir('b', 20),
                   Repetir('a', 60) + "\t" + Q + Repetir('b', 20)},
        CasoQuebra{"the last break character before the edge",
                   "aa bb " + Repetir('c', 60) + " " + Repetir('d', 20),
                   "aa bb " + Repetir('c', 60) + " " + Q + Repetir('d', 20)},
        CasoQuebra{"quotes are kept together",
                   Repetir('a', 60) + " \"" + Repetir('b', 10) + " " + Repetir('c', 10) + "\" fim",
                   Repetir('a', 60) + " " + Q + "\"" + Repetir('b', 10) + " " + Repetir('c', 10) + "\" fim"},
        CasoQuebra{"a closing quote with nothing after it",
                   Repetir('a', 60) + " \"" + Repetir('b', 22) + "\"",
                   Repetir('a', 60) + " \"" + Repetir('b', 22) + "\""},
        CasoQuebra{"two rows", Repetir('a', 70) + " " + Repetir('b', 70) + " " + Repetir('c', 10),
                   Repetir('a', 70) + " " + Q + Repetir('b', 70) + " " + Q + Repetir('c', 10)},
        CasoQuebra{"a break already present", "abc" + Q + "def", "abc" + Q + "def"}));

class ImpTextoTest : public ComAplicacaoGui<::testing::Test>
{
  protected:
    // The accent mode and the device query are static settings of ImpTexto, so they would carry
    // over from one test to the next. With an empty device there is no port, whatever printer the
    // machine has.
    void SetUp() override
    {
        ImpTexto::SetAcento("S/ACENTO");
        ImpTexto::DefinirConsultaDispositivo([] { return QString(); });
    }
    // Undoes what single tests set as well, so that one stopped by an ASSERT does not pass its
    // port or PDF on. The size limit is not among these; the tests that change it put it back
    // themselves.
    void TearDown() override
    {
        ImpTexto::DefinirConsultaDispositivo(nullptr);
        ImpTexto::DefinirPastaDispositivos(QString());
        qunsetenv("VESK_GUIA_PDF");
    }

    // Turns the work file into rows: splits at line feeds, drops the carriage return at a row's
    // end and drops the empty piece after the last line end. A form feed is written with a line
    // end of its own, so it comes out as a separate row.
    static QList<QByteArray> Linhas(const QByteArray& conteudo)
    {
        QList<QByteArray> linhas = conteudo.split('\n');
        for (auto& linha : linhas)
            if (linha.endsWith('\r'))
                linha.chop(1);
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }

    const QByteArray separador = "   " + QByteArray(74, '_');
    const QByteArray tracejado = "   " + QByteArray(74, '-');
};

// The first separator is the test's own and the second opens the header. The count is 1 for the
// former, 5 for a header of one line and 1 for the text, so 7, though the file holds five rows.
TEST_F(ImpTextoTest, TheHeaderComesBeforeTheFirstLineNotBeforeASeparator)
{
    ImpTexto t;
    t.AdicionarCabecalho("CABECALHO");
    t.ImprimirSeparador();
    EXPECT_EQ(t.Contador(), 1);
    t.ImprimirLinha("TEXTO");
    // A header of n lines writes n + 2 lines and counts n + 4.
    EXPECT_EQ(t.Contador(), 1 + 5 + 1);
    EXPECT_EQ(Linhas(t.ConteudoTrabalho()),
              (QList<QByteArray>{separador, separador, "   CABECALHO", separador, "   TEXTO"}));
    EXPECT_TRUE(t.ConteudoTrabalho().endsWith("   TEXTO\r\n"));
}

TEST_F(ImpTextoTest, AnEmptyHeaderStillWritesItsTwoSeparators)
{
    ImpTexto t;
    t.ImprimirLinha("A");
    EXPECT_EQ(Linhas(t.ConteudoTrabalho()), (QList<QByteArray>{separador, separador, "   A"}));
    EXPECT_EQ(t.Contador(), 5);
}

TEST_F(ImpTextoTest, APageBreaksAtFiftyOneCountedLines)
{
    ImpTexto t;
    for (const char* linha : {"L1", "L2", "L3", "L4"})
        t.AdicionarCabecalho(linha);
    int linhas = 0;
    while (t.ConteudoTrabalho().count('\x0c') == 0) {
        t.ImprimirLinha(QString::number(++linhas));
        ASSERT_LT(linhas, 100);
    }
    // 8 counted for the header, 43 body lines, the 44th opens the second page.
    EXPECT_EQ(linhas, 44);
    const auto todas = Linhas(t.ConteudoTrabalho());
    const auto ff = todas.indexOf("\x0c");
    ASSERT_GE(ff, 0);
    // Eight rows from the form feed on: itself, the header's six and the line that caused the
    // break, which moves to the new page and is not lost. The count starts over with 8 for the
    // header and 1 for that line.
    EXPECT_EQ(todas.mid(ff, 8),
              (QList<QByteArray>{"\x0c", separador, "   L1", "   L2", "   L3", "   L4", separador, "   44"}));
    EXPECT_EQ(t.Contador(), 9);
}

TEST_F(ImpTextoTest, AWrappedLineCountsEveryRowButTestsThePageOnce)
{
    ImpTexto t;
    t.ImprimirLinha("A");
    const int antes = t.Contador();
    t.ImprimirLinha(Repetir('a', 69) + " " + Repetir('b', 6));
    EXPECT_EQ(t.Contador(), antes + 2);
    EXPECT_TRUE(t.ConteudoTrabalho().endsWith("   " + QByteArray(69, 'a') + " \r\n   bbbbbb\r\n"));
}

TEST_F(ImpTextoTest, ForcingANewPageWaitsForTheNextLine)
{
    ImpTexto t;
    t.ForcarNovaPagina(); // nothing written yet: no empty page
    t.ImprimirLinha("A");
    EXPECT_EQ(t.ConteudoTrabalho().count('\x0c'), 0);
    t.ForcarNovaPagina();
    // Forcing a page brings the counter to 51, the value at which the next write breaks; the form
    // feed itself comes with that write.
    EXPECT_EQ(t.Contador(), 51);
    t.ImprimirSeparador();
    EXPECT_EQ(t.ConteudoTrabalho().count('\x0c'), 1);
    // At 52 (a wrapped line passed 51) a separator stays on its page; the next line breaks it.
    ImpTexto u;
    // The first line brings the counter to 5, four of them for the empty header, and the others
    // add one each, so 46 lines reach 50.
    for (int i = 0; u.Contador() < 50; ++i) {
        ASSERT_LT(i, 100);
        u.ImprimirLinha("A");
    }
    // The page is tested once, before the two rows are written: 50 is still under 51, so both stay
    // on this page and the counter jumps over 51 to 52.
    u.ImprimirLinha(Repetir('a', 69) + " " + Repetir('b', 6));
    ASSERT_EQ(u.Contador(), 52);
    u.ImprimirSeparador();
    EXPECT_EQ(u.ConteudoTrabalho().count('\x0c'), 0);
    u.ImprimirLinha("C");
    EXPECT_EQ(u.ConteudoTrabalho().count('\x0c'), 1);
}

struct CasoAcento {
    const char* modo;
    QString texto;
    QByteArray bytes;
};

class AcentoTest : public ::testing::TestWithParam<CasoAcento>
{
};

TEST_P(AcentoTest, ConvertsByTheTable)
{
    EXPECT_EQ(ImpTexto::ConverterAcentos(GetParam().texto, GetParam().modo), GetParam().bytes)
        << GetParam().modo << " " << GetParam().texto.toStdString();
}

// S/ACENTO drops the accent. BASE prints the letter, a backspace and the accent over it, so é
// becomes e, \b and an apostrophe. C/ACENTO uses a one-byte code where the table has one, as for
// ç, and overprints where it has none, as for ã and Ö. A mode name it does not know, here
// "qualquer", treats é as S/ACENTO does.
INSTANTIATE_TEST_SUITE_P(
    Modos, AcentoTest,
    ::testing::Values(CasoAcento{"S/ACENTO", "AÇÃO", "ACAO"}, CasoAcento{"S/ACENTO", "1ª", "1."},
                      CasoAcento{"S/ACENTO", "ñÑ", "nN"}, CasoAcento{"BASE", "é", "e\b'"},
                      CasoAcento{"BASE", "ç", "c\b,"}, CasoAcento{"BASE", "º", "."},
                      CasoAcento{"BASE", "ü", "u\b\""}, CasoAcento{"C/ACENTO", "Ö", "O\b\""},
                      CasoAcento{"C/ACENTO", "ö", "\x94"}, CasoAcento{"C/ACENTO", "ã", "a\b~"},
                      CasoAcento{"C/ACENTO", "ç", "\x87"}, CasoAcento{"C/ACENTO", "É", "\x90"},
                      CasoAcento{"qualquer", "é", "e"},
                      // Outside the table: the letter's own code, in every mode.
                      CasoAcento{"C/ACENTO", "°ý", "\xb0\xfd"}, CasoAcento{"S/ACENTO", "ÿ", "\xff"}));

TEST(SubstituirTexto, ReplacesEveryOccurrence)
{
    EXPECT_EQ(ImpTexto::SubstituirTexto("aXbXc", "X", "--"), "a--b--c");
    EXPECT_EQ(ImpTexto::SubstituirTexto("aaa", "a", "aa"), "aaaaaa");
    // A shorter text searches again from the start: what a replacement joins is replaced too.
    EXPECT_EQ(ImpTexto::SubstituirTexto("aabb", "ab", ""), "");
    // A longer one that rebuilds the old text with its neighbours would double the text at
    // every "a" (2^40 characters here): one pass, bounded.
    const QString texto = QString(40, QLatin1Char('a')) + "b";
    // Only the last a has a b after it, so 39 letters stay and one pair is replaced; the b's this
    // brings are not matched again with the a's before them.
    EXPECT_EQ(ImpTexto::SubstituirTexto(texto, "ab", "bbaa"), QString(39, QLatin1Char('a')) + "bbaa");
}

struct CasoPorta {
    QString dispositivo;
    QString porta;
};

class PortaTest : public ::testing::TestWithParam<CasoPorta>
{
  protected:
    void TearDown() override { ImpTexto::DefinirConsultaDispositivo(nullptr); }
};

TEST_P(PortaTest, TheCupsDeviceNamesThePort)
{
    const QString dispositivo = GetParam().dispositivo;
    ImpTexto::DefinirConsultaDispositivo([dispositivo] { return dispositivo; });
    EXPECT_EQ(ImpTexto::ObterPortaImpressora(), GetParam().porta);
}

// The devices count from 0 and the port names from 1: lp0 is LPT1 and ttyS1 is COM2, with the text
// after the question mark ignored. For lp7 there is no port name, so it gives an empty text, as a
// network printer does.
INSTANTIATE_TEST_SUITE_P(Dispositivos, PortaTest,
                         ::testing::Values(CasoPorta{"parallel:/dev/lp0", "LPT1"},
                                           CasoPorta{"parallel:/dev/lp3", "LPT4"},
                                           CasoPorta{"serial:/dev/ttyS1?baud=9600", "COM2"},
                                           CasoPorta{"parallel:/dev/lp7", ""},
                                           CasoPorta{"ipp://servidor/impressora", ""}, CasoPorta{"", ""}));

TEST_F(ImpTextoTest, APortGetsTheWorkFileUnchanged)
{
    // Capitals matter: lpt1 finds nothing. On the way back the number goes down by one, COM4 being
    // ttyS3.
    EXPECT_EQ(ImpTexto::CaminhoDispositivo("lpt1"), "");
    EXPECT_EQ(ImpTexto::CaminhoDispositivo("COM4"), "/dev/ttyS3");
    QTemporaryDir dispositivos;
    ImpTexto::DefinirPastaDispositivos(dispositivos.path());
    // The temporary QFile creates the file and closes it at the end of the statement. The file
    // must exist beforehand, because a print does not create a missing port.
    QFile(dispositivos.filePath("lp1")).open(QIODevice::WriteOnly); // the device
    ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("parallel:/dev/lp1"); });
    ImpTexto::SetAcento("C/ACENTO");
    QByteArray trabalho;
    {
        ImpTexto t;
        EXPECT_EQ(ImpTexto::Porta(), "LPT2");
        t.ImprimirLinha("Declaração");
        t.Imprimir();
        trabalho = t.ConteudoTrabalho();
    }
    QFile porta(dispositivos.filePath("lp1"));
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so it covers the accent codes and the closing form feed. In
    // the literal below, the text is split after \x87 because the letter a is a hexadecimal digit
    // and would be read as part of the escape.
    EXPECT_EQ(porta.readAll(), trabalho);
    // Every print ends with a form-feed line.
    EXPECT_TRUE(trabalho.endsWith("   Declara\x87"
                                  "a\b~o\r\n\x0c\r\n"));
}

TEST_F(ImpTextoTest, APortThatCannotBeOpenedSaysSo)
{
    EscopoMsgGravador gravador;
    ImpTexto::DefinirPastaDispositivos("/nao/existe");
    ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("parallel:/dev/lp0"); });
    ImpTexto t;
    t.ImprimirLinha("A");
    t.Imprimir();
    ASSERT_EQ(gravador->Textos().size(), 1);
    EXPECT_TRUE(gravador->Textos().front().startsWith("Falha ao abrir porta LPT1\n"));
}

TEST_F(ImpTextoTest, AMissingPortDeviceIsNeverMadeAFile)
{
    EscopoMsgGravador gravador;
    QTemporaryDir dispositivos;
    ImpTexto::DefinirPastaDispositivos(dispositivos.path());
    ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("serial:/dev/ttyS0"); });
    {
        ImpTexto t;
        t.ImprimirLinha("A");
        t.Imprimir();
    }
    ASSERT_EQ(gravador->Textos().size(), 1);
    EXPECT_TRUE(gravador->Textos().front().startsWith("Falha ao abrir porta COM1\n"));
    EXPECT_TRUE(QDir(dispositivos.path()).isEmpty());
}

// A port whose device would hold open() (a serial line with no carrier; here a pipe nobody
// reads) is told at once instead of freezing the program. Where open() does wait, a helper opens
// the pipe for reading once the deadline of the tests has passed, so the test ends, and fails.
TEST_F(ImpTextoTest, APortThatWouldWaitToOpenIsToldAtOnce)
{
    EscopoMsgGravador gravador;
    QTemporaryDir dispositivos;
    ImpTexto::DefinirPastaDispositivos(dispositivos.path());
    ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("serial:/dev/ttyS0"); });
    const QByteArray fila = QFile::encodeName(dispositivos.filePath(QStringLiteral("ttyS0")));
    // Opening a pipe for writing waits until somebody opens it for reading, unless the open is
    // non-blocking, in which case it fails at once. This imitates the waiting serial line without
    // any hardware.
    ASSERT_EQ(::mkfifo(fila.constData(), 0600), 0);
    std::promise<void> terminou;
    std::atomic<bool> socorreu{false};
    // Waits until the print ends or the deadline passes. In the second case it notes the rescue
    // and becomes the pipe's reader, which releases the blocked open, then stays until the print
    // is over so that the writer keeps a reader. It holds fila and socorreu by reference and must
    // be joined before they go away.
    std::thread socorro([&fila, &socorreu, fim = terminou.get_future()] {
        if (fim.wait_for(prazo::kEvento) == std::future_status::ready)
            return;
        socorreu = true;
        const int leitor = ::open(fila.constData(), O_RDONLY | O_NONBLOCK);
        fim.wait();
        ::close(leitor);
    });
    {
        ImpTexto t;
        t.ImprimirLinha("A");
        t.Imprimir();
    }
    // Must come before the join, or a helper that went to the rescue would wait forever. No ASSERT
    // may stand between the thread's start and the join: leaving the test with a joinable thread
    // ends the whole program.
    terminou.set_value();
    socorro.join();
    EXPECT_FALSE(socorreu) << "the print waited on the port";
    ASSERT_EQ(gravador->Textos().size(), 1);
    EXPECT_TRUE(gravador->Textos().front().startsWith("Falha ao abrir porta COM1\n"));
}

// The work file lives in the temporary folder without a name: however a print ends (even
// killed or crashed half-way), nothing is left there.
TEST_F(ImpTextoTest, TheWorkFileLeavesNothingInTheTemporaryFolder)
{
    QTemporaryDir temporaria;
    QTemporaryDir saida;
    const QByteArray tmpdirAntes = qgetenv("TMPDIR");
    // saida is made before TMPDIR changes; made later, it would lie inside temporaria and the
    // checks for an empty folder would fail.
    qputenv("TMPDIR", temporaria.path().toUtf8());
    qputenv("VESK_GUIA_PDF", saida.filePath("texto.pdf").toUtf8());
    {
        ImpTexto t;
        EXPECT_TRUE(QDir(temporaria.path()).isEmpty());
        for (int i = 0; i < 200; ++i)
            t.ImprimirLinha(QString::number(i));
        EXPECT_TRUE(QDir(temporaria.path()).isEmpty());
        EXPECT_TRUE(t.ConteudoTrabalho().contains("   199\r\n"));
        t.Imprimir();
        EXPECT_TRUE(QDir(temporaria.path()).isEmpty());
    }
    EXPECT_TRUE(QDir(temporaria.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(saida.filePath("texto.pdf")));
    if (tmpdirAntes.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdirAntes);
}

// Nor does a print that fails: stopped at the size limit, refused by its port, its PDF not
// written, or abandoned by its caller with an exception half-way.
TEST_F(ImpTextoTest, AFailedPrintLeavesNothingInTheTemporaryFolder)
{
    EscopoMsgGravador gravador;
    QTemporaryDir temporaria;
    QTemporaryDir saida;
    // An ordinary file used as if it were a folder: bloqueio/x.pdf cannot be created whoever runs
    // the test, which a folder without write permission would not guarantee.
    QFile bloqueio(saida.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QByteArray tmpdirAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporaria.path().toUtf8());
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        std::function<void(ImpTexto&)> imprimir;
    };
    const auto imprimir = [](ImpTexto& t) {
        t.ImprimirLinha("A");
        t.Imprimir();
    };
    const Caso casos[] = {
        {"size limit", [] { ImpTexto::DefinirLimiteTrabalho(1024); },
         [](ImpTexto& t) {
             // A row takes 65 bytes (3 of margin, 60 x's, 2 of line end), so 100 rows go well past
             // the limit of 1024. The writes beyond it do not throw; Imprimir does.
             for (int i = 0; i < 100; ++i)
                 t.ImprimirLinha(QString(60, QLatin1Char('x')));
             EXPECT_THROW(t.Imprimir(), EErroImpressao);
         }},
        {"port",
         [] {
             ImpTexto::DefinirPastaDispositivos("/nao/existe");
             ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("parallel:/dev/lp0"); });
         },
         imprimir},
        {"pdf", [&] { qputenv("VESK_GUIA_PDF", (bloqueio.fileName() + "/x.pdf").toUtf8()); }, imprimir},
        {"caller", [] {},
         [](ImpTexto& t) {
             t.ImprimirLinha("A");
             throw std::runtime_error("interrompida");
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.preparar();
        try {
            ImpTexto t;
            caso.imprimir(t);
        } catch (const std::exception&) {
        }
        EXPECT_TRUE(QDir(temporaria.path()).isEmpty());
        // Puts the plain settings back for the next case, since SetUp runs once for the whole test
        // and not for each case.
        ImpTexto::DefinirLimiteTrabalho(0);
        ImpTexto::DefinirPastaDispositivos(QString());
        ImpTexto::DefinirConsultaDispositivo([] { return QString(); });
        qunsetenv("VESK_GUIA_PDF");
    }
    // One message each for the size limit, the port and the PDF; the caller's exception gives
    // none.
    EXPECT_EQ(gravador->Textos().size(), 3);
    if (tmpdirAntes.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdirAntes);
}

// A print that runs away (a caller that never stops writing) stops at the size limit: one
// message, nothing more written, and nothing sent to the printer.
TEST_F(ImpTextoTest, ARunawayPrintStopsAtTheSizeLimitAndSendsNothing)
{
    EscopoMsgGravador gravador;
    QTemporaryDir dispositivos;
    ImpTexto::DefinirPastaDispositivos(dispositivos.path());
    QFile(dispositivos.filePath("lp0")).open(QIODevice::WriteOnly);
    ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("parallel:/dev/lp0"); });
    ImpTexto::DefinirLimiteTrabalho(16 * 1024);
    {
        ImpTexto t;
        for (int i = 0; i < 5000; ++i) {
            t.ImprimirLinha(QString(60, QLatin1Char('x')));
            t.ImprimirSeparador();
        }
        EXPECT_LE(t.ConteudoTrabalho().size(), 16 * 1024);
        // Writing goes on until less than 1024 bytes are left, and what was written before the
        // stop can still be read.
        EXPECT_GT(t.ConteudoTrabalho().size(), 15 * 1024);
        EXPECT_THROW(t.Imprimir(), EErroImpressao);
    }
    ImpTexto::DefinirLimiteTrabalho(0);
    EXPECT_EQ(gravador->Textos(), QStringList{"Arquivo temporario não pode ser gravado."});
    EXPECT_EQ(QFileInfo(dispositivos.filePath("lp0")).size(), 0);
}

// A header of 49 lines fills a page by itself: it is written once a page, never again from
// inside itself.
TEST_F(ImpTextoTest, AHeaderThatFillsThePageIsWrittenOnce)
{
    ImpTexto t;
    // A header of 49 lines counts 53, over the page's 51 before any text. A is printed below it
    // all the same, while B finds the page full and opens the second one. So the last header line,
    // 48, appears twice, with a single form feed between.
    for (int i = 0; i < 49; ++i)
        t.AdicionarCabecalho(QString::number(i));
    t.ImprimirLinha("A");
    t.ImprimirLinha("B");
    const auto linhas = Linhas(t.ConteudoTrabalho());
    EXPECT_EQ(linhas.count("   48"), 2);
    EXPECT_EQ(linhas.count("\x0c"), 1);
    EXPECT_EQ(linhas.last(), "   B");
}

TEST_F(ImpTextoTest, WithoutAPortTheTextGoesToThePrinterRoute)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("texto.pdf");
    qputenv("VESK_GUIA_PDF", pdf.toUtf8());
    ImpTexto::SetAcento("C/ACENTO");
    {
        ImpTexto t;
        t.AdicionarCabecalho("CABEÇALHO");
        t.ImprimirLinha("PRIMEIRA FOLHA");
        t.ForcarNovaPagina();
        t.ImprimirLinha("SEGUNDA FOLHA");
        t.Imprimir();
    }
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    // Fails as well when pdftotext is not installed, since the process then never starts.
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends a page with a form feed, character 12, so the split leaves an empty piece
    // after the last page; it is dropped to count real pages.
    QStringList paginas = texto.split(QChar(12));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    ASSERT_EQ(paginas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(paginas[0].contains("PRIMEIRA FOLHA"));
    EXPECT_TRUE(paginas[1].contains("CABEÇALHO"));
    EXPECT_TRUE(paginas[1].contains("SEGUNDA FOLHA"));
}

} // namespace
