// Prints slips through the built libraries, loaded the way the program loads them, into PDF
// files, and reads them back with independent tools: the barcodes with zbarimg, the texts and
// their places with pdftotext.

#include "slip/guiabarx.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cerrno>
#include <cmath>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace
{

// What the disk answers when a file is flushed onto it (the error number; 0: the system's own
// answer), and how many flushes were asked.
int respostaDoDisco = 0;
int sincronizacoes = 0;

} // namespace

// The slip library is loaded into this program and reaches fdatasync through it: this definition
// comes first, so a test can make the disk refuse the flush of a written file, as a disk with an
// error of the device or without room for what the file system had put off does.
extern "C" int fdatasync(int descritor)
{
    ++sincronizacoes;
    if (respostaDoDisco != 0) {
        errno = respostaDoDisco;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fdatasync, descritor));
}

namespace
{

using DarfVerdeBiblioteca = int (*)(const char*, const char*, const char*, const char*, const char*,
                                    const char*, const char*, const char*, const char*, const char*,
                                    const char*, const char*, const char*, const char*, const char*,
                                    const char*);

constexpr double kPontosPorMm = 72.0 / 25.4;
constexpr int kDpi = 300;
constexpr int kLarguraA4Px = 2480;
constexpr int kAlturaA4Px = 3508;
constexpr int kCorteEntreViasPx = 1400; // 118.5 mm: between the first cut line and copy 2

// The 17 texts the program sends for its first quota.
using TextosPreto = std::array<std::string, 17>;

TextosPreto QuotaDoPrograma()
{
    return {"JOSÉ DA SILVA",
            "61  3333-4444",
            "31/12/2005",
            "123.456.789-09",
            "0211",
            "",
            "28/04/2006",
            "1.234,56",
            "0,00",
            "0,00",
            "1.234,56",
            "VESK 2006",
            "Quota 1",
            "28/04/2006",
            " ",
            " ",
            "1"};
}

const QString kCodigoQuota = QStringLiteral("85620000012345600646118012345678909002115365");

struct Palavra {
    QString texto;
    double xMin, yMin, xMax; // millimetres from the top-left paper corner
};

QString Executar(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000))
        return {};
    return QString::fromUtf8(processo.readAllStandardOutput());
}

class ImpressaoDoDarf : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        pdf_ = pasta_.filePath(QStringLiteral("darf.pdf"));
        qputenv("VESK_GUIA_PDF", pdf_.toUtf8());
        ponte_.setFileName(QStringLiteral(GUIABAR_PASTA "/") + QLatin1String(kNomeBibliotecaPonte));
        darfPreto_ = reinterpret_cast<DarfPretoPonte>(ponte_.resolve(kEntradaDarfPreto));
        ASSERT_NE(darfPreto_, nullptr) << qPrintable(ponte_.errorString());
    }

    void TearDown() override { qunsetenv("VESK_GUIA_PDF"); }

    bool Imprimir(const TextosPreto& t)
    {
        return darfPreto_(t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str(), t[5].c_str(),
                          t[6].c_str(), t[7].c_str(), t[8].c_str(), t[9].c_str(), t[10].c_str(),
                          t[11].c_str(), t[12].c_str(), t[13].c_str(), t[14].c_str(), t[15].c_str(),
                          t[16].c_str());
    }

    // Barcodes of one band of the page, read from a 300 dpi picture of it.
    QStringList CodigosNaFaixa(int topoPx, int alturaPx)
    {
        const QString prefixo = pasta_.filePath(QStringLiteral("faixa%1").arg(topoPx));
        Executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), QStringLiteral("-x"), QStringLiteral("0"),
                  QStringLiteral("-y"), QString::number(topoPx), QStringLiteral("-W"),
                  QString::number(kLarguraA4Px), QStringLiteral("-H"), QString::number(alturaPx), pdf_,
                  prefixo});
        const QString lido =
            Executar(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                 QStringLiteral("-Si25.enable"), prefixo + ".png"});
        return lido.split(u'\n', Qt::SkipEmptyParts);
    }

    QStringList CodigosDaVia1() { return CodigosNaFaixa(0, kCorteEntreViasPx); }
    QStringList CodigosDaVia2() { return CodigosNaFaixa(kCorteEntreViasPx, kAlturaA4Px - kCorteEntreViasPx); }

    std::vector<Palavra> Palavras()
    {
        const QString html =
            Executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf_, QStringLiteral("-")});
        static const QRegularExpression palavra(QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
        std::vector<Palavra> palavras;
        for (const auto& m : palavra.globalMatch(html)) {
            palavras.push_back({m.captured(4).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                                m.captured(1).toDouble() / kPontosPorMm,
                                m.captured(2).toDouble() / kPontosPorMm,
                                m.captured(3).toDouble() / kPontosPorMm});
        }
        return palavras;
    }

    QString Texto()
    {
        return Executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf_, QStringLiteral("-")});
    }

    QTemporaryDir pasta_;
    QString pdf_;
    QLibrary ponte_;
    DarfPretoPonte darfPreto_ = nullptr;
};

TEST_F(ImpressaoDoDarf, BothCopiesCarryTheBarcodeOfTheQuota)
{
    ASSERT_TRUE(Imprimir(QuotaDoPrograma()));
    ASSERT_TRUE(QFile::exists(pdf_));
    EXPECT_EQ(CodigosDaVia1(), QStringList{kCodigoQuota});
    EXPECT_EQ(CodigosDaVia2(), QStringList{kCodigoQuota});
}

// A word expected at a place: its left edge ('e'), right edge ('d') or centre ('c'), or only
// its height ('y'), and the top of its text cell.
struct Lugar {
    const char* palavra;
    char borda;
    double xMm;
    double yMm;
};

bool Esta(const Palavra& p, const Lugar& lugar)
{
    const double x = lugar.borda == 'e'   ? p.xMin
                     : lugar.borda == 'd' ? p.xMax
                     : lugar.borda == 'c' ? (p.xMin + p.xMax) / 2
                                          : lugar.xMm;
    return std::abs(x - lugar.xMm) <= 1.0 && std::abs(p.yMin - lugar.yMm) <= 0.8;
}

TEST_F(ImpressaoDoDarf, TextsStandWhereTheLayoutPutsThem)
{
    ASSERT_TRUE(Imprimir(QuotaDoPrograma()));
    // Copy 1 has its base line 13 mm below the paper top, copy 2 another 115 mm lower.
    const Lugar lugares[] = {
        {"Aprovado", 'e', 11.4, 13 - 2.6},
        {"MINISTÉRIO", 'e', 32.5, 13 + 2.5},
        {"MINISTÉRIO", 'e', 32.5, 128 + 2.5},
        {"Via", 'd', 193.5, 13 - 2.6},
        {"Via", 'd', 193.5, 128 - 2.6},
        {"JOSÉ", 'e', 14.7, 13 + 33.1},
        {"61", 'e', 14.7, 13 + 37.4},
        {"Quota", 'e', 13.7, 13 + 42.5},
        {"válido", 'y', 0, 13 + 51.0},
        {"NÃO", 'e', 13.7, 128 + 64.0},
        {"VESK", 'e', 13.7, 13 + 70.0},
        {"31/12/2005", 'c', 170.0, 13 + 3.5},
        {"123.456.789-09", 'c', 170.0, 128 + 11.9},
        {"28/04/2006", 'c', 170.0, 13 + 37.1},
        {"1.234,56", 'd', 192.0, 13 + 45.5},
        {"1.234,56", 'd', 192.0, 128 + 70.7},
        {"PERÍODO", 'e', 109.0, 13 + 1.1},
        {"VALOR", 'e', 109.0, 128 + 68.3},
        {"ENCARGOS", 'e', 109.0, 13 + 63.2},
        {"11", 'e', 122.0, 13 + 76.1},
        {"AUTENTICAÇÃO", 'e', 127.5, 128 + 76.6},
        {"85620000012-8", 'e', 11.5, 13 + 76.6},
        {"85620000012-8", 'e', 11.5, 128 + 76.6},
        {"09002115365-6", 'y', 0, 128 + 76.6},
        {"cortar", 'e', 180.9, 128 + 99.0}, // after two leading blanks
        {"emitido", 'y', 0, 128 + 106.0},
    };
    const auto palavras = Palavras();
    for (const Lugar& lugar : lugares) {
        const QString procurada = QString::fromUtf8(lugar.palavra);
        bool achada = false;
        QString vistas;
        for (const Palavra& p : palavras) {
            if (p.texto != procurada)
                continue;
            achada = achada || Esta(p, lugar);
            vistas += QStringLiteral(" (%1, %2)").arg(p.xMin).arg(p.yMin);
        }
        EXPECT_TRUE(achada) << lugar.palavra << " at " << lugar.xMm << ", " << lugar.yMm << "; seen at"
                            << qPrintable(vistas);
    }
}

TEST_F(ImpressaoDoDarf, SlipWithAdditionsGoesWithoutBarcodeAndSaysWhy)
{
    auto textos = QuotaDoPrograma();
    textos[0] = "JOS\xC9 DA SILVA"; // Latin-1, as older callers sent it
    textos[8] = "12,34";            // a fine
    ASSERT_TRUE(Imprimir(textos));
    EXPECT_TRUE(CodigosDaVia1().isEmpty());
    EXPECT_TRUE(CodigosDaVia2().isEmpty());
    const QString texto = Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("JOSÉ DA SILVA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("85620000")));
    EXPECT_EQ(texto.count(QStringLiteral("DARF impresso sem código de barras")), 1);
    EXPECT_EQ(
        texto.count(QStringLiteral("ou ano do período de apuração e/ou do vencimento anterior a 2001.")), 1);
}

TEST_F(ImpressaoDoDarf, RefusesBadDataWithItsMessageAndWritesNothing)
{
    const struct {
        const char* caso;
        int argumento;
        const char* valor;
    } casos[] = {
        {"CPF com digitos demais", 3, "123.456.789-090"},
        {"total vazio", 10, ""},
        {"letra no principal", 7, "1.2a4,56"},
        {"tipo 3", 16, "3"},
        {"tipo 1 sem validade", 13, ""},
    };
    for (const auto& caso : casos) {
        auto textos = QuotaDoPrograma();
        textos[caso.argumento] = caso.valor;
        testing::internal::CaptureStderr();
        const bool impresso = Imprimir(textos);
        const std::string erro = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(impresso) << caso.caso;
        EXPECT_NE(erro.find("DARF preto: Erro nos dados - Impressão CANCELADA"), std::string::npos)
            << caso.caso << ": " << erro;
        EXPECT_FALSE(QFile::exists(pdf_)) << caso.caso;
    }
}

TEST_F(ImpressaoDoDarf, NullTextIsBadDataNotACrash)
{
    const auto t = QuotaDoPrograma();
    testing::internal::CaptureStderr();
    const bool impresso =
        darfPreto_(t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str(), nullptr,
                   t[6].c_str(), t[7].c_str(), t[8].c_str(), t[9].c_str(), nullptr, t[11].c_str(),
                   t[12].c_str(), t[13].c_str(), t[14].c_str(), t[15].c_str(), t[16].c_str());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Erro nos dados"), std::string::npos);
    EXPECT_FALSE(impresso);
    EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(ImpressaoDoDarf, UnwritableOutputIsAPrinterError)
{
    pdf_ = pasta_.filePath(QStringLiteral("sem-pasta/darf.pdf"));
    qputenv("VESK_GUIA_PDF", pdf_.toUtf8());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Imprimir(QuotaDoPrograma()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("DARF preto: Erro na impressora"),
              std::string::npos);
    EXPECT_FALSE(QFile::exists(pdf_));
}

// A disk that refuses the PDF's bytes at the flush fails the print and leaves the file that was
// there byte for byte; a file system that cannot flush a file at all (EINVAL) prints as usual.
TEST_F(ImpressaoDoDarf, AFlushTheDiskRefusesIsAPrinterErrorAndKeepsTheOldFile)
{
    const QByteArray anterior = "%PDF de uma impressão anterior";
    const struct {
        int erro;
        bool imprime;
    } casos[] = {{EIO, false}, {ENOSPC, false}, {EINVAL, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE("errno " + std::to_string(caso.erro));
        QFile arquivo(pdf_);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(arquivo.write(anterior), anterior.size());
        arquivo.close();
        testing::internal::CaptureStderr();
        sincronizacoes = 0;
        respostaDoDisco = caso.erro;
        const bool impresso = Imprimir(QuotaDoPrograma());
        respostaDoDisco = 0;
        const std::string erro = testing::internal::GetCapturedStderr();
        EXPECT_GT(sincronizacoes, 0);
        EXPECT_EQ(impresso, caso.imprime);
        EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files), QStringList{QStringLiteral("darf.pdf")})
            << "nenhum temporário esquecido";
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QByteArray lido = arquivo.readAll();
        arquivo.close();
        if (caso.imprime) {
            EXPECT_TRUE(lido.startsWith("%PDF-1.")) << lido.left(40).toStdString();
            continue;
        }
        EXPECT_NE(erro.find("DARF preto: Erro na impressora"), std::string::npos) << erro;
        EXPECT_EQ(lido, anterior);
    }
}

// The program calls with its own application running: the library must draw with it and leave
// it in place.
TEST_F(ImpressaoDoDarf, DrawsWithTheCallersApplication)
{
    int argc = 1;
    char nome[] = "programa";
    char* argv[] = {nome, nullptr};
    QGuiApplication aplicacao(argc, argv);
    EXPECT_TRUE(Imprimir(QuotaDoPrograma()));
    EXPECT_EQ(QCoreApplication::instance(), &aplicacao);
    EXPECT_EQ(CodigosDaVia1(), QStringList{kCodigoQuota});
}

TEST_F(ImpressaoDoDarf, SimplesSlipCarriesItsOwnBarcode)
{
    QLibrary biblioteca(QStringLiteral(GUIABAR_PASTA "/guiabar"));
    auto darfVerde = reinterpret_cast<DarfVerdeBiblioteca>(biblioteca.resolve("DarfVerde"));
    ASSERT_NE(darfVerde, nullptr) << qPrintable(biblioteca.errorString());
    EXPECT_NE(darfVerde("PADARIA BOM PÃO LTDA", "61  3333-4444", "31/12/2005", "12.345.678/0001-95", "6106",
                        "120.000,00", "5,40", "540,00", "0,00", "0,00", "540,00", "Simples de dezembro", "",
                        "31/01/2006", " ", ""),
              0);
    const QString codigo = QStringLiteral("85620000005400001546031123456780120000000540");
    EXPECT_EQ(CodigosDaVia1(), QStringList{codigo});
    EXPECT_EQ(CodigosDaVia2(), QStringList{codigo});
    EXPECT_TRUE(Texto().contains(QStringLiteral("DARF - SIMPLES")));
}

} // namespace
