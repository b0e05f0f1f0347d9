// A stand-in for the outside transmission program, for tests and for trying the delivery road
// without the real one. It delivers nothing: each call reads the declaration file's header and
// writes beside it, as a real delivery does, the receipt file (HC, RC, an optional fine notice
// NC, TC) with every control chained and the reception signed through libkalmor32.so, then
// answers what its settings ask for. A receipt that cannot be written whole (a full disk, a
// folder that takes no file) is a failure, never "delivered".
//
// Settings, section [Trasvo] of the trasvo.ini beside this library or, when there is none, of
// the user's configuration folder:
//   Resultado    0 delivered, 2 delivered late (with the fine notice), anything else a failure
//   Mensagem     the text handed back (a default one for each result)
//   MesesAtraso  months of delay on the fine notice (1)
//   Multa        the fine, "165,74" or "165.74" (165,74)
//   Gateway      the RC's GATEWAY character (1)
//   DataRecepcao ddmmyyyyhhmmss of the reception (now)

#include "kalmor32/kalmor32.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <optional>

#define KORVEL21_EXPORTA extern "C" __attribute__((visibility("default")))

KORVEL21_EXPORTA int EnviarDeclaracaoEx(unsigned long janela, char* caminho, int modo, char* mensagem,
                                        char* reservado);

namespace
{

constexpr int kTamanhoMensagem = 1024;
constexpr int kFalhaArquivo = 9;

// Columns of this year's declaration header the receipt is made from.
constexpr int kColunaCpf = 21;
constexpr int kColunaHash = 101;
constexpr int kLarguraHeader = 374;

QString PastaDestaBiblioteca()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&EnviarDeclaracaoEx), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

QString ArquivoConfiguracao()
{
    const QString proprio = QDir(PastaDestaBiblioteca()).filePath(QStringLiteral("trasvo.ini"));
    if (QFileInfo::exists(proprio))
        return proprio;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation))
        .filePath(QStringLiteral("trasvo.ini"));
}

// One key of the [Trasvo] section; names compare without case.
std::optional<QString> Configuracao(const QString& chave)
{
    QFile arquivo(ArquivoConfiguracao());
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool naSecao = false;
    for (const QByteArray& bruta : arquivo.readAll().split('\n')) {
        const QString linha = QString::fromUtf8(bruta).trimmed();
        if (linha.startsWith(u'[')) {
            naSecao = linha.compare(QStringLiteral("[Trasvo]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return std::nullopt;
}

int ConfiguracaoInteira(const QString& chave, int padrao)
{
    bool ok = false;
    const int valor = Configuracao(chave).value_or(QString()).toInt(&ok);
    return ok ? valor : padrao;
}

void Responder(char* mensagem, const QString& texto)
{
    if (!mensagem)
        return;
    const QByteArray bytes = texto.toLocal8Bit().left(kTamanhoMensagem - 1);
    std::memcpy(mensagem, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    mensagem[bytes.size()] = '\0';
}

QString Texto(const QString& valor, int largura)
{
    return valor.left(largura).leftJustified(largura, u' ');
}

QString Numero(long long valor, int largura)
{
    return QString::number(valor).rightJustified(largura, u'0');
}

// The control chained from the previous one over the line without its own last ten columns.
class Encadeamento
{
  public:
    QString Fechar(const QString& semControle)
    {
        const QByteArray bytes = semControle.toLatin1();
        semente_ = CRC32(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), &semente_);
        return semControle + Numero(semente_, 10);
    }

  private:
    std::uint32_t semente_ = 0;
};

struct Recepcao {
    QDateTime quando;
    QString cpf;
    QString hash;
};

QString AssinaturaDe(const Recepcao& r)
{
    const QDate d = r.quando.date();
    const QTime t = r.quando.time();
    char assinatura[11] = {};
    AssinarRecibo(("000" + r.cpf).toLatin1().constData(), r.hash.toLatin1().constData(), d.day(), d.month(),
                  d.year(), t.hour(), t.minute(), t.second(), assinatura);
    return QString::fromLatin1(assinatura);
}

QString LinhaRC(const Recepcao& r, int modo)
{
    const QDate d = r.quando.date();
    const QTime t = r.quando.time();
    const QString gateway = Configuracao(QStringLiteral("Gateway")).value_or(QStringLiteral("1"));
    return QStringLiteral("RC") + r.cpf + Texto({}, 3) + Numero(d.day(), 2) + Numero(d.month(), 2) +
           Numero(d.year(), 4) + Numero(t.hour(), 2) + Numero(t.minute(), 2) + Numero(t.second(), 2) +
           Texto(QStringLiteral("INTERNET"), 25) + Texto(QStringLiteral("0001"), 4) + AssinaturaDe(r) +
           Texto(gateway, 1) + Texto({}, 1) + Numero(modo == 1 ? 2 : 1, 1) + Texto(QStringLiteral("TW"), 2) +
           Texto({}, 3) + Texto(modo == 1 ? QStringLiteral("000") + r.cpf : QString(), 14) + Texto({}, 10) +
           Texto({}, 20);
}

double Multa()
{
    QString texto = Configuracao(QStringLiteral("Multa")).value_or(QStringLiteral("165,74"));
    texto.replace(u',', u'.');
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    return ok ? valor : 165.74;
}

QString LinhaNC(const Recepcao& r)
{
    const QDate vencimento = r.quando.date().addDays(30);
    return QStringLiteral("NC") + Texto(QStringLiteral("DELEGADO DA FISCORIA"), 60) +
           Texto(QStringLiteral("0000001"), 8) + Numero(1, 1) + Texto(QStringLiteral("0100100"), 7) +
           Texto(QStringLiteral("DELEGACIA DA FISCORIA"), 50) +
           vencimento.toString(QStringLiteral("yyyyMMdd")) +
           Numero(ConfiguracaoInteira(QStringLiteral("MesesAtraso"), 1), 2) +
           Numero(std::llround(Multa() * 100), 13) + Texto(QStringLiteral("00000000000001"), 14) +
           Texto({}, 1) + Texto(QStringLiteral("DELEGACIA DA FISCORIA"), 31) + Texto({}, 55);
}

QStringList LinhasRecibo(const Recepcao& r, int modo, bool comMulta)
{
    Encadeamento cadeia;
    QStringList linhas;
    linhas << cadeia.Fechar(QStringLiteral("HC") + r.cpf + Texto({}, 3));
    linhas << cadeia.Fechar(LinhaRC(r, modo));
    if (comMulta)
        linhas << cadeia.Fechar(LinhaNC(r));
    linhas << cadeia.Fechar(QStringLiteral("TC") + r.cpf + Texto({}, 3) + Texto({}, 32));
    return linhas;
}

QDateTime MomentoRecepcao()
{
    const auto configurado = Configuracao(QStringLiteral("DataRecepcao"));
    if (configurado) {
        const QDateTime lido = QDateTime::fromString(*configurado, QStringLiteral("ddMMyyyyHHmmss"));
        if (lido.isValid())
            return lido;
    }
    return QDateTime::currentDateTime();
}

std::optional<Recepcao> LerHeader(const QString& arquivo)
{
    QFile declaracao(arquivo);
    if (!declaracao.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray linha = declaracao.readLine();
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    const QString header = QString::fromLatin1(linha);
    if (header.size() != kLarguraHeader || !header.startsWith(QStringLiteral("VESK")))
        return std::nullopt;
    Recepcao r{MomentoRecepcao(), header.mid(kColunaCpf, 11), header.mid(kColunaHash, 10)};
    return r;
}

QString ArquivoRecibo(const QString& declaracao)
{
    const QFileInfo info(declaracao);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".REC"));
}

// The whole receipt or none; on failure answers why. Every byte is pushed out and checked before
// the commit: QSaveFile puts the file in place even when its last buffered bytes never reached a
// full disk, which would answer "delivered" with an empty receipt.
std::optional<QString> GravarRecibo(const QString& caminho, const QStringList& linhas)
{
    QByteArray bytes;
    for (const QString& linha : linhas)
        bytes += linha.toLatin1() + "\r\n";
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return arquivo.errorString();
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        const QString motivo = arquivo.errorString();
        arquivo.cancelWriting();
        return motivo;
    }
    if (!arquivo.commit())
        return arquivo.errorString();
    return std::nullopt;
}

QString MensagemPadrao(int resultado)
{
    switch (resultado) {
    case 0:
        return QStringLiteral("A declaração foi recebida pela Fiscoria.");
    case 2:
        return QStringLiteral("A declaração foi recebida pela Fiscoria após o prazo.");
    default:
        return QStringLiteral("Não foi possível transmitir a declaração.");
    }
}

} // namespace

int EnviarDeclaracaoEx(unsigned long, char* caminho, int modo, char* mensagem, char*)
{
    const int resultado = ConfiguracaoInteira(QStringLiteral("Resultado"), 0);
    const QString texto = Configuracao(QStringLiteral("Mensagem")).value_or(MensagemPadrao(resultado));
    if (resultado != 0 && resultado != 2) {
        Responder(mensagem, texto);
        return resultado;
    }
    const QString arquivo = caminho ? QString::fromLocal8Bit(caminho) : QString();
    const auto recepcao = LerHeader(arquivo);
    if (!recepcao) {
        Responder(mensagem, QStringLiteral("Arquivo de declaração inválido: ") + arquivo);
        return kFalhaArquivo;
    }
    const auto falha = GravarRecibo(ArquivoRecibo(arquivo), LinhasRecibo(*recepcao, modo, resultado == 2));
    if (falha) {
        Responder(
            mensagem,
            QStringLiteral("O recibo não pôde ser gravado em %1: %2").arg(ArquivoRecibo(arquivo), *falha));
        return kFalhaArquivo;
    }
    Responder(mensagem, texto);
    return resultado;
}
