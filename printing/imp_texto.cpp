/*
 * Composes a text-mode print line by line in a temporary file and sends it in one go at the end.
 * Lines are wrapped, given the margin, converted to the printer's bytes and counted, so that a
 * full page brings a form feed and the header again. Imprimir closes the last page, reads the file
 * back and either writes the bytes to a parallel or serial device or rebuilds them as text pages
 * for the run of prints. The port, accent mode, size limit and device folder are shared by the
 * whole process, not kept per print. A failed write sticks: later lines are dropped and Imprimir
 * refuses to send.
 */
#include "printing/imp_texto.h"

#include "model/classe_str.h"
#include "model/msg_erro.h"
#include "printing/destino_impressao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

constexpr char kAvancoFormulario = '\x0c';
const QByteArray kFimDeLinha = QByteArrayLiteral("\r\n");

struct LetraAcentuada {
    char16_t letra;
    char base;
    char marca; // 0: the letter becomes "." whatever the mode asks (ª, º)
    int cp437;  // -1: none in code page 437
};

// The printer's accent table, in its order.
const std::array<LetraAcentuada, 50> kAcentos = {{
    {u'ç', 'c', ',', 0x87},  {u'â', 'a', '^', 0x83},  {u'ê', 'e', '^', 0x88},  {u'î', 'i', '^', 0x8C},
    {u'ô', 'o', '^', 0x93},  {u'û', 'u', '^', 0x96},  {u'ã', 'a', '~', -1},    {u'õ', 'o', '~', -1},
    {u'á', 'a', '\'', 0xA0}, {u'é', 'e', '\'', 0x82}, {u'í', 'i', '\'', 0xA1}, {u'ó', 'o', '\'', 0xA2},
    {u'ú', 'u', '\'', 0xA3}, {u'à', 'a', '`', 0x85},  {u'è', 'e', '`', 0x8A},  {u'ì', 'i', '`', 0x8D},
    {u'ò', 'o', '`', 0x95},  {u'ù', 'u', '`', 0x97},  {u'ä', 'a', '"', 0x84},  {u'ë', 'e', '"', 0x89},
    {u'ï', 'i', '"', 0x8B},  {u'ö', 'o', '"', 0x94},  {u'ü', 'u', '"', 0x81},  {u'Ç', 'C', ',', 0x80},
    {u'Â', 'A', '^', -1},    {u'Ê', 'E', '^', -1},    {u'Î', 'I', '^', -1},    {u'Ô', 'O', '^', -1},
    {u'Û', 'U', '^', -1},    {u'Ã', 'A', '~', -1},    {u'Õ', 'O', '~', -1},    {u'Á', 'A', '\'', -1},
    {u'É', 'E', '\'', 0x90}, {u'Í', 'I', '\'', -1},   {u'Ó', 'O', '\'', -1},   {u'Ú', 'U', '\'', -1},
    {u'À', 'A', '`', -1},    {u'È', 'E', '`', -1},    {u'Ì', 'I', '`', -1},    {u'Ò', 'O', '`', -1},
    {u'Ù', 'U', '`', -1},    {u'Ä', 'A', '"', 0x8E},  {u'Ë', 'E', '"', -1},    {u'Ï', 'I', '"', -1},
    {u'Ö', 'O', '"', -1},    {u'Ü', 'U', '"', -1},    {u'ñ', 'n', '~', 0xA4},  {u'Ñ', 'N', '~', 0xA5},
    {u'ª', '.', 0, 0xA6},    {u'º', '.', 0, 0xA7},
}};

const LetraAcentuada* ProcurarAcento(QChar c)
{
    for (const auto& acento : kAcentos)
        if (acento.letra == c.unicode())
            return &acento;
    return nullptr;
}

// In mode C/ACENTO ç is the single byte 0x87, but ã, which has no code there, falls through to the
// overstrike: "a", backspace, "~". BASE overstrikes whenever there is a mark. Any other mode,
// S/ACENTO included, leaves the bare letter.
QByteArray Substituto(const LetraAcentuada& acento, const QString& modo)
{
    if (modo == QLatin1String("C/ACENTO") && acento.cp437 >= 0)
        return QByteArray(1, static_cast<char>(acento.cp437));
    if (modo == QLatin1String("BASE") || modo == QLatin1String("C/ACENTO")) {
        if (!acento.marca)
            return QByteArray(1, acento.base);
        return QByteArray(1, acento.base) + '\b' + acento.marca;
    }
    return QByteArray(1, acento.base);
}

// Set again by each ImpTexto constructed, so it holds the port found for the latest one.
QString& PortaAtual()
{
    static QString porta;
    return porta;
}

QString& AcentoAtual()
{
    static QString acento = QStringLiteral("S/ACENTO");
    return acento;
}

qint64& LimiteTrabalho()
{
    static qint64 limite = ImpTexto::kLimiteTrabalho;
    return limite;
}

const QString kTemporarioNaoGravado = QStringLiteral("Arquivo temporario não pode ser gravado");
const QString kArquivoNaoGravado = QStringLiteral("Arquivo não pode ser gravado");

QString& PastaDispositivos()
{
    static QString pasta = QStringLiteral("/dev");
    return pasta;
}

// Both waits are bounded so that a print system that does not respond delays the caller by seconds
// at most. A failure gives an empty text, which the callers read as no printer known.
QString Executar(const QStringList& argumentos)
{
    QProcess processo;
    processo.start(QStringLiteral("lpstat"), argumentos);
    if (!processo.waitForStarted(2000) || !processo.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(processo.readAllStandardOutput());
}

// The CUPS device of the default printer ("parallel:/dev/lp0"); empty when unknown.
QString DispositivoPadraoCups()
{
    // Takes the last word after a colon followed by optional blanks, whatever the words before it:
    // "device for laser: parallel:/dev/lp0" gives "parallel:/dev/lp0", because the match starts at
    // the leftmost colon that fits. An answer with no colon gives no match.
    static const QRegularExpression padrao(QStringLiteral(":\\s*(\\S+)\\s*$"));
    const auto nome = padrao.match(Executar({QStringLiteral("-d")}).trimmed());
    if (!nome.hasMatch())
        return {};
    const auto dispositivo = padrao.match(Executar({QStringLiteral("-v"), nome.captured(1)}).trimmed());
    return dispositivo.hasMatch() ? dispositivo.captured(1) : QString();
}

std::function<QString()>& ConsultaDispositivo()
{
    static std::function<QString()> consulta = DispositivoPadraoCups;
    return consulta;
}

// The order matters: CaminhoDispositivo derives the device number from the index, 0 to 3 for lp0
// to lp3 and 4 to 7 for ttyS0 to ttyS3.
const QStringList kPortas = {"LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "COM3", "COM4"};

} // namespace

ImpTexto::ImpTexto() : trabalho_(QDir(QDir::tempPath()).filePath(QStringLiteral("~XXXXXX")))
{
    if (!trabalho_.open())
        throw EErroImpressao(QStringLiteral("Não foi possível criar o arquivo temporário em %1: %2")
                                 .arg(QDir::tempPath(), trabalho_.errorString()));
    // The open descriptor is all the print needs: with the name gone, a print that is killed or
    // crashes leaves no file behind. The name is not removed again on destruction, where it
    // could by then belong to somebody else's file.
    trabalho_.setAutoRemove(false);
    QFile::remove(trabalho_.fileName());
    PortaAtual() = ObterPortaImpressora();
}

ImpTexto::~ImpTexto() = default;

void ImpTexto::SetAcento(const QString& modo)
{
    AcentoAtual() = modo;
}

QString ImpTexto::Acento()
{
    return AcentoAtual();
}

QString ImpTexto::Porta()
{
    return PortaAtual();
}

void ImpTexto::LimparCabecalho()
{
    cabecalho_.clear();
}

void ImpTexto::AdicionarCabecalho(const QString& linha)
{
    cabecalho_ << linha;
}

// Appends one line and its line end, which counts towards the limit: 80 bytes add 82. The limit is
// tested before writing, so a line that would pass it is not begun. Only the first failure shows
// the message; after it each call returns false at once, since a job with a gap must not be sent.
bool ImpTexto::Gravar(const QByteArray& linha, const QString& mensagem)
{
    if (falhou_)
        return false;
    const QByteArray completa = linha + kFimDeLinha;
    if (tamanho_ + completa.size() > LimiteTrabalho() || trabalho_.write(completa) != completa.size()) {
        falhou_ = true;
        TMsgErro::MostrarErro(mensagem);
        return false;
    }
    tamanho_ += completa.size();
    return true;
}

void ImpTexto::ImprimirLinha(const QString& texto)
{
    // The test is "at least" because a wrapped text is written whole and can carry the counter
    // past the limit. NovaPagina prints the header itself, so the flag is cleared to keep the next
    // line from printing it a second time.
    if (contador_ >= kLinhasPorPagina) {
        NovaPagina();
        primeiraPagina_ = false;
    } else if (primeiraPagina_) {
        ImprimirCabecalho();
        primeiraPagina_ = false;
    }
    // Wrapping comes before accent conversion, so the width counts letters and not the extra bytes
    // of an overstrike. Each carriage return is one more printed row: a text broken twice adds 2
    // here and 1 after the write.
    const QString quebrado = kMargem + Quebrar(texto);
    contador_ += static_cast<int>(quebrado.count(QLatin1Char('\r')));
    if (!Gravar(ConverterAcentos(quebrado, AcentoAtual()), kTemporarioNaoGravado))
        return;
    ++contador_;
}

void ImpTexto::ImprimirSeparador()
{
    if (contador_ == kLinhasPorPagina)
        NovaPagina();
    if (!Gravar((kMargem + QString(kLargura, QLatin1Char('_'))).toLatin1(), kArquivoNaoGravado))
        return;
    ++contador_;
}

void ImpTexto::ImprimirTracejado()
{
    if (contador_ == kLinhasPorPagina)
        NovaPagina();
    if (!Gravar((kMargem + QString(kLargura, QLatin1Char('-'))).toLatin1(), kArquivoNaoGravado))
        return;
    ++contador_;
}

// The counter rises by two for each separator written and by one for each header line, so a header
// of three lines takes 2 + 3 + 2 = 7 from the page.
void ImpTexto::ImprimirCabecalho()
{
    // The header is one block: its closing separator never breaks the page, which with a
    // header of 49 lines would start a new page, and a new header, without end.
    const QByteArray separador = (kMargem + QString(kLargura, QLatin1Char('_'))).toLatin1();
    if (Gravar(separador, kArquivoNaoGravado))
        ++contador_;
    ++contador_;
    for (const QString& linha : cabecalho_) {
        Gravar(ConverterAcentos(kMargem + linha, AcentoAtual()), kTemporarioNaoGravado);
        ++contador_;
    }
    if (Gravar(separador, kArquivoNaoGravado))
        ++contador_;
    ++contador_;
}

void ImpTexto::NovaPagina()
{
    SaltarPagina();
    // Reset before the header is printed, so that the header's own lines count on the new page.
    contador_ = 0;
    ImprimirCabecalho();
}

// Writes nothing by itself: it marks the page as full, and the next line or rule starts the new
// one. Repeated calls therefore make a single break, and a call before the first line makes no
// blank page.
void ImpTexto::ForcarNovaPagina()
{
    if (!primeiraPagina_)
        contador_ = kLinhasPorPagina;
}

void ImpTexto::SaltarPagina()
{
    Gravar(QByteArray(1, kAvancoFormulario), kTemporarioNaoGravado);
}

QByteArray ImpTexto::ConteudoTrabalho() const
{
    const qint64 fim = trabalho_.pos();
    if (!trabalho_.seek(0))
        throw EErroImpressao(
            QStringLiteral("O arquivo temporário não pode ser lido: %1").arg(trabalho_.errorString()));
    const QByteArray conteudo = trabalho_.read(fim);
    // The position goes back to the end before the size is checked, so that even after a short
    // read a later write cannot overwrite the start of the job.
    trabalho_.seek(fim);
    if (conteudo.size() != fim)
        throw EErroImpressao(
            QStringLiteral("O arquivo temporário não pode ser lido: %1").arg(trabalho_.errorString()));
    return conteudo;
}

void ImpTexto::Imprimir(ExecucaoImpressao* execucao)
{
    // The closing form feed is itself a write that can fail, so the failure flag is tested after
    // it. That error is raised to the caller, whereas errors while sending are shown in a message
    // with the port's name and go no further.
    SaltarPagina();
    if (falhou_)
        throw EErroImpressao(QStringLiteral("A impressão em modo texto não foi enviada: o arquivo temporário "
                                            "não pôde ser gravado por inteiro."));
    const QByteArray conteudo = ConteudoTrabalho();
    const QString porta = PortaAtual();
    try {
        // An empty path means that the port is not one of the known names, as when the default
        // printer is neither parallel nor serial. The job then goes to the run given by the
        // caller, which sends it in Concluir, or alone when there is none.
        if (!CaminhoDispositivo(porta).isEmpty())
            ImprimirNaPorta(porta, conteudo);
        else
            ImprimirNaImpressoraAtual(conteudo, execucao);
    } catch (const EVeskBase& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"),
                              {QStringLiteral("Falha ao abrir porta ") + porta + "\n" + erro.Mensagem()});
    } catch (const std::exception& erro) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {QStringLiteral("Falha ao abrir porta ") + porta + "\n" +
                                                     QString::fromLocal8Bit(erro.what())});
    }
}

void ImpTexto::ImprimirNaPorta(const QString& porta, const QByteArray& conteudo)
{
    // A port is a device that exists: opening it never makes a file in its place. It is opened
    // without waiting (a serial line with no carrier would hold the program in open() for good),
    // then written to as usual, waiting as long as the printer takes.
    const QByteArray caminho = QFile::encodeName(CaminhoDispositivo(porta));
    // O_NOCTTY keeps a serial line from becoming the program's controlling terminal, and O_CLOEXEC
    // keeps the descriptor out of processes started meanwhile.
    const int descritor = ::open(caminho.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descritor < 0)
        throw EErroImpressao(qt_error_string(errno));
    ::fcntl(descritor, F_SETFL, ::fcntl(descritor, F_GETFL) & ~O_NONBLOCK);
    QFile dispositivo;
    if (!dispositivo.open(descritor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                          QFileDevice::AutoCloseHandle)) {
        ::close(descritor);
        throw EErroImpressao(dispositivo.errorString());
    }
    // The file is unbuffered so that a short write shows up in this comparison; with a buffer it
    // could surface only at closing, after success had been assumed.
    if (dispositivo.write(conteudo) != conteudo.size())
        throw EErroImpressao(dispositivo.errorString());
}

// Undoes what Gravar wrote: splits at line feeds, drops the carriage return and closes a page at
// each form feed. "a", a form feed and their line ends give one page with the line "a", plus an
// empty remainder that is discarded.
void ImpTexto::ImprimirNaImpressoraAtual(const QByteArray& conteudo, ExecucaoImpressao* execucao)
{
    Relatorio relatorio;
    relatorio.nomeDocumento = QStringLiteral("VESK2006");
    relatorio.numerarPaginas = false;
    relatorio.margem = 10;
    QStringList pagina;
    for (const QByteArray& linha : conteudo.split('\n')) {
        QByteArray limpa = linha;
        if (limpa.endsWith('\r'))
            limpa.chop(1);
        if (limpa.contains(kAvancoFormulario)) {
            relatorio.paginasTexto.push_back(pagina);
            pagina.clear();
            continue;
        }
        // The accent mode must still be the one the lines were written with, or the bytes are read
        // in the wrong code.
        pagina << DecodificarBytes(limpa, AcentoAtual());
    }
    // What follows the last form feed is only the final line end.
    if (!(pagina.size() == 1 && pagina.front().isEmpty()) && !pagina.isEmpty())
        relatorio.paginasTexto.push_back(pagina);
    if (execucao)
        execucao->Adicionar(std::move(relatorio));
    else
        ImprimirRelatorio(std::move(relatorio));
}

// Breaks the text after the last tab, blank, "-" or "." seen before the row passes the width; that
// character stays at the row's end. With width 8, "abcd efghij" is cut when "g" has been read: the
// first row is "abcd " and the second "efghij". A word with no such place in it stays whole, even
// if wider. Nothing is broken between quotes, and an apostrophe counts as one, so an unclosed
// quote keeps the rest unwrapped.
QString ImpTexto::Quebrar(const QString& texto, int largura, const QString& quebra)
{
    static const QString caracteres = QStringLiteral("\t -.");
    const auto ehQuebra = [](QChar c) { return caracteres.contains(c); };
    const auto ehAspas = [](QChar c) { return c == u'\'' || c == u'"'; };
    const qsizetype tamanho = texto.size();
    const qsizetype tamanhoQuebra = quebra.size();
    // Positions count from 1, as the columns do.
    qsizetype coluna = 1;
    qsizetype pos = 1;
    qsizetype inicio = 1;
    qsizetype posQuebra = 0;
    QChar aspas = u' ';
    bool quebraExistente = false;
    QString resultado;
    while (pos <= tamanho) {
        const QChar atual = texto[pos - 1];
        if (!quebra.isEmpty() && atual == quebra[0]) {
            if (aspas == u' ') {
                // A break already in the text is passed over as a unit and ends the row there; the
                // column starts again and no second break is added.
                quebraExistente = texto.mid(pos - 1, tamanhoQuebra).compare(quebra, Qt::CaseInsensitive) == 0;
                if (quebraExistente) {
                    pos += tamanhoQuebra - 1;
                    posQuebra = pos;
                }
            }
        } else if (ehQuebra(atual)) {
            if (aspas == u' ')
                posQuebra = pos;
        } else if (ehAspas(atual)) {
            if (atual == aspas)
                aspas = u' ';
            else if (aspas == u' ')
                aspas = atual;
        }
        ++pos;
        ++coluna;
        if (!ehAspas(aspas) && (quebraExistente || (coluna > largura && posQuebra > inicio))) {
            // The letters already read after the break belong to the new row. In the example pos
            // is 9 and posQuebra 5, so the next column is 4, after "efg".
            coluna = pos - posQuebra;
            resultado += texto.mid(inicio - 1, posQuebra - inicio + 1);
            if (!ehAspas(atual))
                while (pos <= tamanho &&
                       (ehQuebra(texto[pos - 1]) || texto[pos - 1] == u'\r' || texto[pos - 1] == u'\n'))
                    ++pos;
            if (!quebraExistente && pos < tamanho)
                resultado += quebra;
            ++posQuebra;
            inicio = posQuebra;
            quebraExistente = false;
        }
    }
    return resultado + texto.mid(inicio - 1);
}

// "ação" becomes "acao" in S/ACENTO; in C/ACENTO it is "a", 0x87, "a", backspace, "~", "o". A
// letter outside both the accent table and Windows-1252 prints as "?".
QByteArray ImpTexto::ConverterAcentos(const QString& texto, const QString& modo)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto) {
        if (const LetraAcentuada* acento = ProcurarAcento(c)) {
            bytes += Substituto(*acento, modo);
            continue;
        }
        const int codigo = TClasseStr::CodigoWindows1252(c.unicode());
        bytes += static_cast<char>(codigo < 0 ? '?' : codigo);
    }
    return bytes;
}

QString ImpTexto::SubstituirTexto(QString texto, const QString& antigo, const QString& novo)
{
    if (antigo.isEmpty())
        return texto;
    // Searching again from the start ends only while every replacement shortens the text; a
    // new text as long as the old one or longer could make the search run without end or the
    // text grow without bound ("ab" -> "bbaa" doubles it), so it is replaced in one pass.
    if (novo.size() >= antigo.size())
        return texto.replace(antigo, novo);
    // Starting over also catches matches that a replacement has just formed: two blanks replaced
    // by one shrink a run of four to three, two and then one.
    for (qsizetype p = texto.indexOf(antigo); p >= 0; p = texto.indexOf(antigo))
        texto.replace(p, antigo.size(), novo);
    return texto;
}

QString ImpTexto::DecodificarBytes(const QByteArray& bytes, const QString& modo)
{
    if (modo != QLatin1String("C/ACENTO"))
        return TClasseStr::DeWindows1252(bytes);
    QString texto;
    for (const char b : bytes) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // miss their table entry.
        const int codigo = static_cast<unsigned char>(b);
        const LetraAcentuada* letra = nullptr;
        for (const auto& acento : kAcentos)
            if (acento.cp437 == codigo)
                letra = &acento;
        // The accent table wins over Windows-1252: 0x87 comes back as "ç", not "‡".
        texto += letra ? QChar(letra->letra) : TClasseStr::DeWindows1252(QByteArray(1, b)).front();
    }
    return texto;
}

// Devices count from 0 and ports from 1: "parallel:/dev/lp0" gives LPT1 and
// "serial:/dev/ttyS1?baud=9600" gives COM2. Any other device gives an empty port.
QString ImpTexto::ObterPortaImpressora()
{
    const QString dispositivo = ConsultaDispositivo() ? ConsultaDispositivo()() : QString();
    static const QRegularExpression paralela(QStringLiteral("^parallel:/dev/lp([0-3])$"));
    static const QRegularExpression serial(QStringLiteral("^serial:/dev/ttyS([0-3])(\\?.*)?$"));
    if (const auto m = paralela.match(dispositivo); m.hasMatch())
        return QStringLiteral("LPT%1").arg(m.captured(1).toInt() + 1);
    if (const auto m = serial.match(dispositivo); m.hasMatch())
        return QStringLiteral("COM%1").arg(m.captured(1).toInt() + 1);
    return {};
}

// Takes effect at the next ImpTexto constructed, where the port is looked up; an empty function
// brings back the lpstat query.
void ImpTexto::DefinirConsultaDispositivo(std::function<QString()> consulta)
{
    ConsultaDispositivo() = consulta ? std::move(consulta) : DispositivoPadraoCups;
}

void ImpTexto::DefinirLimiteTrabalho(qint64 bytes)
{
    LimiteTrabalho() = bytes > 0 ? bytes : kLimiteTrabalho;
}

void ImpTexto::DefinirPastaDispositivos(const QString& pasta)
{
    PastaDispositivos() = pasta.isEmpty() ? QStringLiteral("/dev") : pasta;
}

// LPT1 has index 0 and gives lp0; COM2 has index 5 and gives ttyS1. The match is exact, and an
// unknown or empty port gives an empty path.
QString ImpTexto::CaminhoDispositivo(const QString& porta)
{
    const qsizetype indice = kPortas.indexOf(porta);
    if (indice < 0)
        return {};
    const QString nome =
        indice < 4 ? QStringLiteral("lp%1").arg(indice) : QStringLiteral("ttyS%1").arg(indice - 4);
    return QDir(PastaDispositivos()).filePath(nome);
}
