#include "model/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <time.h>

#include "model/arquivo_regular.h"
#include "model/classe_str.h"
#include "model/gravacao_completa.h"
#include "model/motivo_sistema.h"
#include "model/msg_erro.h"

// ---------------------------------------------------------------------------------------
// The INI file itself: "[Section]" lines, "Key=Value" lines, ";" comments. Section and key
// names compare without case, the first occurrence wins, values are trimmed; what is not
// touched by a write is written back as it was, each line in its own encoding, with the
// file's line ends.

// How a line goes back to the file. Lines of one file may differ: an old editor may have left a
// comment in Windows-1252 in a file that is otherwise UTF-8.
enum class Codificacao {
    DoArquivo, // a line the program wrote: the file's encoding for new text
    Utf8,
    Windows1252,
};

struct LinhaIni {
    QString texto;
    Codificacao codificacao = Codificacao::DoArquivo;
};

struct ArquivoIni {
    QList<LinhaIni> linhas;
    bool utf8 = false; // the encoding of the text the program writes
    // There but not readable (not a regular file, no permission): read as empty, and never
    // written over, which would lose the settings it holds.
    bool ilegivel = false;
    bool pasta = false; // what is there is a folder
    QByteArray marca;   // the UTF-8 byte-order mark the file began with, kept for writing back
    QString fimDeLinha = QStringLiteral("\r\n");
};

// The file's own line end is kept for writing back; CR LF when it has none.
static QString FimDeLinhaDe(const QByteArray& bytes)
{
    if (bytes.contains("\r\n"))
        return QStringLiteral("\r\n");
    if (bytes.contains('\n'))
        return QStringLiteral("\n");
    if (bytes.contains('\r'))
        return QStringLiteral("\r");
    return QStringLiteral("\r\n");
}

// Each line decoded on its own, as UTF-8 when it is valid UTF-8 and as Windows-1252 (what the
// program writes) otherwise: one stray byte changes its own line and no other.
static LinhaIni DecodificarLinha(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return {texto, Codificacao::Utf8};
    return {TClasseStr::DeWindows1252(bytes), Codificacao::Windows1252};
}

static bool SoAscii(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// What stat(2) tells of a file that changes whenever its bytes do: another file put in its place
// (device, inode) or a write (size, modification and status-change times). The status-change
// time cannot be set back from user space, so a write that keeps the size and sets the
// modification time back still shows.
struct IdentidadeArquivo {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t tamanho = 0;
    timespec modificado{};
    timespec alterado{};
};

static bool MesmoInstante(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

static bool operator==(const IdentidadeArquivo& a, const IdentidadeArquivo& b)
{
    return a.dispositivo == b.dispositivo && a.inode == b.inode && a.tamanho == b.tamanho &&
           MesmoInstante(a.modificado, b.modificado) && MesmoInstante(a.alterado, b.alterado);
}

static IdentidadeArquivo IdentidadeDe(const struct stat& estado)
{
    return {estado.st_dev, estado.st_ino, estado.st_size, estado.st_mtim, estado.st_ctim};
}

// `identidade`, when given, receives what the opened file was when it was read.
static ArquivoIni LerArquivoIni(const QString& caminho,
                                std::optional<IdentidadeArquivo>* identidade = nullptr)
{
    ArquivoIni ini;
    QFile arquivo(caminho);
    if (!AbrirArquivoRegular(arquivo)) {
        const QFileInfo info(caminho);
        ini.ilegivel = info.exists();
        ini.pasta = info.isDir();
        return ini;
    }
    if (struct stat estado{}; identidade && ::fstat(arquivo.handle(), &estado) == 0)
        *identidade = IdentidadeDe(estado);
    QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError) {
        ini.ilegivel = true;
        return ini;
    }
    // The mark says nothing of the rest: a file that begins with it may still hold a byte that
    // is not UTF-8, and read as Windows-1252 the mark would become text glued to the first line.
    static const QByteArray marcaUtf8("\xEF\xBB\xBF");
    if (bytes.startsWith(marcaUtf8)) {
        ini.marca = marcaUtf8;
        bytes.remove(0, marcaUtf8.size());
    }
    ini.fimDeLinha = FimDeLinhaDe(bytes);
    // CR LF, a lone LF and a lone CR all end a line, as the system's own INI reading has them:
    // a CR left inside a value would be taken as part of it, and rewriting the key would lose
    // the text after it. Line ends are the same bytes in both encodings.
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    QList<QByteArray> partes = bytes.split('\n');
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    bool algumWindows1252 = false;
    bool algumUtf8 = false;
    for (const QByteArray& parte : partes) {
        ini.linhas.append(DecodificarLinha(parte));
        const LinhaIni& linha = ini.linhas.last();
        algumWindows1252 |= linha.codificacao == Codificacao::Windows1252;
        algumUtf8 |= linha.codificacao == Codificacao::Utf8 && !SoAscii(linha.texto);
    }
    // New text follows the file: UTF-8 unless the file holds Windows-1252 and nothing of UTF-8
    // beyond plain ASCII.
    ini.utf8 = algumUtf8 || !algumWindows1252;
    return ini;
}

static QByteArray CodificarLinha(const LinhaIni& linha, bool utf8)
{
    const bool emUtf8 =
        linha.codificacao == Codificacao::Utf8 || (linha.codificacao == Codificacao::DoArquivo && utf8);
    return emUtf8 ? linha.texto.toUtf8() : TClasseStr::ParaWindows1252(linha.texto);
}

// The empty text, or why the file was not written, as the end of a sentence for the user: the
// system's reason (whose file or folder refuses, and what helps), or what stands in the file's place.
static QString GravarArquivoIni(const QString& caminho, const ArquivoIni& ini)
{
    if (ini.pasta)
        return QStringLiteral(
                   "no lugar do arquivo de configurações %1 há uma pasta, e as configurações só podem "
                   "ser guardadas num arquivo. Veja se essa pasta guarda algo de que precise e mova-a "
                   "para outro lugar ou mude o nome dela: o programa criará o arquivo na próxima vez "
                   "que guardar uma configuração")
            .arg(caminho);
    if (ini.ilegivel)
        return QStringLiteral(
                   "o arquivo de configurações %1 existe mas não pode ser lido; ele não é regravado, "
                   "para que as configurações que guarda não se percam")
            .arg(caminho);
    const QByteArray fim = ini.fimDeLinha.toLatin1();
    QByteArray bytes = ini.marca;
    for (const LinhaIni& linha : ini.linhas)
        bytes += CodificarLinha(linha, ini.utf8) + fim;
    const auto naoGravado = [&caminho](const QString& motivo) {
        return QStringLiteral("o arquivo de configurações %1 não pôde ser gravado (%2)").arg(caminho, motivo);
    };
    QSaveFile arquivo(caminho);
    errno = 0;
    if (!arquivo.open(QIODevice::WriteOnly))
        return naoGravado(MotivoDaRecusa(caminho, errno != 0 ? errno : EACCES));
    errno = 0;
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        const int erro = errno != 0 ? errno : EIO;
        arquivo.cancelWriting();
        return naoGravado(MotivoDoSistema(erro));
    }
    if (const int erro = SincronizarArquivo(arquivo); erro != 0) {
        arquivo.cancelWriting();
        return naoGravado(MotivoDoSistema(erro));
    }
    errno = 0;
    if (!arquivo.commit())
        return naoGravado(MotivoDaRecusa(caminho, errno != 0 ? errno : EIO));
    return {};
}

// A setting that could not be written is told when it is written, once for what the user did and
// in the words he knows it by: read back, it would be what the file held before, and he would never
// know why.
static void AvisarSeNaoGravou(const QString& oQue, const QString& porQue)
{
    if (!porQue.isEmpty())
        TMsgErro::MostrarErro(QStringLiteral("%s"),
                              {QStringLiteral("Não foi possível guardar %1: %2").arg(oQue, porQue)});
}

static std::optional<QString> NomeSecao(const QString& linha)
{
    const QString aparada = linha.trimmed();
    if (!aparada.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype fecha = aparada.indexOf(QLatin1Char(']'));
    return (fecha < 0 ? aparada.mid(1) : aparada.mid(1, fecha - 1)).trimmed();
}

static bool MesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the section's header line and the end of its body (one past its last line).
struct FaixaSecao {
    qsizetype cabecalho = -1;
    qsizetype fim = -1;
};

static FaixaSecao AcharSecao(const QList<LinhaIni>& linhas, const QString& secao)
{
    FaixaSecao faixa;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const auto nome = NomeSecao(linhas[i].texto);
        if (!nome)
            continue;
        if (faixa.cabecalho >= 0) {
            faixa.fim = i;
            return faixa;
        }
        if (MesmoNome(*nome, secao))
            faixa.cabecalho = i;
    }
    if (faixa.cabecalho >= 0)
        faixa.fim = linhas.size();
    return faixa;
}

static qsizetype AcharChave(const QList<LinhaIni>& linhas, const FaixaSecao& faixa, const QString& chave)
{
    for (qsizetype i = faixa.cabecalho + 1; i < faixa.fim; ++i) {
        const QString& linha = linhas[i].texto;
        if (linha.trimmed().startsWith(QLatin1Char(';')))
            continue;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && MesmoNome(linha.left(igual).trimmed(), chave))
            return i;
    }
    return -1;
}

static QString SemAspas(QString valor)
{
    if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') &&
        valor.back() == valor.front())
        return valor.mid(1, valor.size() - 2);
    return valor;
}

static std::optional<QString> LerValor(const ArquivoIni& ini, const QString& secao, const QString& chave)
{
    const FaixaSecao faixa = AcharSecao(ini.linhas, secao);
    if (faixa.cabecalho < 0)
        return std::nullopt;
    const qsizetype indice = AcharChave(ini.linhas, faixa, chave);
    if (indice < 0)
        return std::nullopt;
    const QString& linha = ini.linhas[indice].texto;
    return SemAspas(linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed());
}

static void DefinirValor(ArquivoIni& ini, const QString& secao, const QString& chave, const QString& valor)
{
    const LinhaIni linhaNova{chave + QLatin1Char('=') + valor};
    const FaixaSecao faixa = AcharSecao(ini.linhas, secao);
    if (faixa.cabecalho < 0) {
        if (!ini.linhas.isEmpty() && !ini.linhas.last().texto.trimmed().isEmpty())
            ini.linhas.append(LinhaIni{});
        ini.linhas.append(LinhaIni{QLatin1Char('[') + secao + QLatin1Char(']')});
        ini.linhas.append(linhaNova);
        return;
    }
    const qsizetype indice = AcharChave(ini.linhas, faixa, chave);
    if (indice >= 0) {
        ini.linhas[indice] = linhaNova;
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    qsizetype posicao = faixa.fim;
    while (posicao > faixa.cabecalho + 1 && ini.linhas[posicao - 1].texto.trimmed().isEmpty())
        --posicao;
    ini.linhas.insert(posicao, linhaNova);
}

// Integers as the settings have always accepted them: an optional sign, decimal digits or
// hexadecimal after "$" or "0x".
static std::optional<long long> LerInteiro(const QString& texto)
{
    QString numero = texto.trimmed();
    bool negativo = false;
    if (numero.startsWith(QLatin1Char('-')) || numero.startsWith(QLatin1Char('+'))) {
        negativo = numero.front() == u'-';
        numero.remove(0, 1);
    }
    int base = 10;
    if (numero.startsWith(QLatin1Char('$'))) {
        numero.remove(0, 1);
        base = 16;
    } else if (numero.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        numero.remove(0, 2);
        base = 16;
    }
    if (numero.isEmpty() || numero.front() == u'+' || numero.front() == u'-')
        return std::nullopt;
    bool ok = false;
    const long long valor = numero.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return negativo ? -valor : valor;
}

// ---------------------------------------------------------------------------------------
// The settings file read again only when it changed. Every folder of the data store is asked
// of the settings, and a change of the store asks for them scores of times: one stat(2) then
// stands for reading and parsing the file each time.

struct LeituraGuardada {
    QString caminho;
    IdentidadeArquivo identidade;
    ArquivoIni conteudo;
};

static std::mutex& TravaLeitura()
{
    static std::mutex trava;
    return trava;
}

static std::optional<LeituraGuardada>& Guardada()
{
    static std::optional<LeituraGuardada> guardada;
    return guardada;
}

static bool Antes(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A file changed in the same tick of the clock in which it was read may change again within that
// tick and keep every time stat(2) gives: what was read is kept only when the file's last change
// lies before the tick the reading began in (file systems keep their times from this coarse
// clock). A file system that keeps whole seconds (FAT keeps two) needs its last change that
// much further back.
static bool LidoDepoisDaUltimaMudanca(const IdentidadeArquivo& identidade, timespec inicioLeitura)
{
    if (identidade.alterado.tv_nsec == 0 && identidade.modificado.tv_nsec == 0)
        inicioLeitura.tv_sec -= 2;
    return Antes(identidade.alterado, inicioLeitura);
}

static ArquivoIni LerArquivoIniGuardado(const QString& caminho)
{
    const std::lock_guard<std::mutex> trava(TravaLeitura());
    std::optional<LeituraGuardada>& guardada = Guardada();
    struct stat estado {
    };
    if (::stat(QFile::encodeName(caminho).constData(), &estado) != 0) {
        guardada.reset();
        // No file: read as empty, as the reading itself would. Anything else is left to it.
        return errno == ENOENT ? ArquivoIni{} : LerArquivoIni(caminho);
    }
    if (guardada && guardada->caminho == caminho && guardada->identidade == IdentidadeDe(estado))
        return guardada->conteudo;
    guardada.reset();
    timespec inicio{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &inicio);
    std::optional<IdentidadeArquivo> identidade;
    ArquivoIni ini = LerArquivoIni(caminho, &identidade);
    if (!ini.ilegivel && identidade && LidoDepoisDaUltimaMudanca(*identidade, inicio))
        guardada = LeituraGuardada{caminho, *identidade, ini};
    return ini;
}

// After the program wrote the file: the next reading reads it.
static void EsquecerLeitura()
{
    const std::lock_guard<std::mutex> trava(TravaLeitura());
    Guardada().reset();
}

// ---------------------------------------------------------------------------------------
// The shared instance

static QString& PastaInicialDefinida()
{
    static QString pasta;
    return pasta;
}

static std::weak_ptr<TIni>& InstanciaCompartilhada()
{
    static std::weak_ptr<TIni> instancia;
    return instancia;
}

static QString ComBarra(QString pasta)
{
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta.append(QLatin1Char('/'));
    return pasta;
}

TIni::TIni(Chave) : arquivoIni_(ComBarra(PastaInicial()) + QStringLiteral("VESK2006.INI")) {}

std::shared_ptr<TIni> TIni::Create()
{
    auto& instancia = InstanciaCompartilhada();
    if (auto existente = instancia.lock())
        return existente;
    auto nova = std::make_shared<TIni>(Chave{});
    nova->Carregar();
    instancia = nova;
    return nova;
}

void TIni::DefinirPastaInicial(const QString& pasta)
{
    PastaInicialDefinida() = pasta;
    InstanciaCompartilhada().reset();
}

QString TIni::PastaInicial()
{
    QString& pasta = PastaInicialDefinida();
    if (pasta.isEmpty())
        pasta = QDir::currentPath();
    return pasta;
}

static QString LerPasta(const ArquivoIni& ini, const QString& secao, const QString& padrao)
{
    const QString valor = LerValor(ini, secao, QStringLiteral("Dir")).value_or(QString());
    return valor.isEmpty() ? padrao : ComBarra(valor);
}

// The README calls these keys booleans: "true" and "false", in any case, read as the words say,
// beside the numbers (any number but 0 is on) the program writes.
static bool ValorVerdadeiro(const QString& lido)
{
    const QString texto = lido.trimmed();
    if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    const auto valor = LerInteiro(texto);
    return valor.has_value() && *valor != 0;
}

void TIni::Carregar()
{
    const ArquivoIni ini = LerArquivoIniGuardado(arquivoIni_);
    statusExcecao_ = ValorVerdadeiro(
        LerValor(ini, QStringLiteral("Excecao"), QStringLiteral("Status")).value_or(QString()));
    const QString inicio = ComBarra(PastaInicial());
    dirAplicacao_ = LerPasta(ini, QStringLiteral("DirAplicacao"), inicio);
    dirDados_ = LerPasta(ini, QStringLiteral("DirDados"), inicio + QStringLiteral("Dados/"));
    dirTabBases_ = LerPasta(ini, QStringLiteral("DirTabBases"), inicio + QStringLiteral("TabelasBase/"));
}

QString TIni::LerString(const QString& chave, const QString& secao) const
{
    return LerValor(LerArquivoIniGuardado(arquivoIni_), secao, chave).value_or(QString());
}

bool TIni::LerBool(const QString& chave, const QString& secao) const
{
    return ValorVerdadeiro(LerString(chave, secao));
}

// One key's new value; a Boolean compares by what it means ("true" and "1" are one value).
struct ValorNovo {
    QString chave;
    QString texto;
    bool booleano = false;
};

static QString TextoBool(bool valor)
{
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

static bool Igual(const ArquivoIni& ini, const QString& secao, const ValorNovo& valor)
{
    const QString lido = LerValor(ini, secao, valor.chave).value_or(QString());
    return valor.booleano ? ValorVerdadeiro(lido) == (valor.texto == QLatin1String("1"))
                          : lido == valor.texto;
}

// The keys one action of the user changed, in one write of the file: one failure, one box. A value
// the file already holds is not written again (a ficha that opens sets the order it read), so a
// file that cannot be written is told only when the user changed something.
static void GravarValores(const QString& caminho, const QString& secao, const QList<ValorNovo>& valores,
                          const QString& oQue)
{
    ArquivoIni ini = LerArquivoIni(caminho);
    if (std::all_of(valores.cbegin(), valores.cend(),
                    [&](const ValorNovo& valor) { return Igual(ini, secao, valor); }))
        return;
    for (const ValorNovo& valor : valores)
        DefinirValor(ini, secao, valor.chave, valor.texto);
    const QString porQue = GravarArquivoIni(caminho, ini);
    EsquecerLeitura();
    AvisarSeNaoGravou(oQue, porQue);
}

void TIni::GravarBool(const QString& chave, const QString& secao, bool valor, const QString& oQue) const
{
    GravarValores(arquivoIni_, secao, {{chave, TextoBool(valor), true}}, oQue);
}

void TIni::GravarString(const QString& chave, const QString& secao, const QString& valor,
                        const QString& oQue) const
{
    // A line break would end the key's line and start lines of the text's own (another key,
    // another section) in the file: such a text is no value of one line and is not written.
    if (valor.contains(QLatin1Char('\n')) || valor.contains(QLatin1Char('\r')))
        return;
    GravarValores(arquivoIni_, secao, {{chave, valor, false}}, oQue);
}

QString TIni::LerStringDe(const QString& arquivo, const QString& chave, const QString& secao)
{
    return LerValor(LerArquivoIni(arquivo), secao, chave).value_or(QString());
}

// ---------------------------------------------------------------------------------------
// Preferences

static const QString kPreferencias = QStringLiteral("Preferencias");

bool TIni::GetMostraTelasMensagens() const
{
    return LerBool(QStringLiteral("MostraTelasMensagens"), kPreferencias);
}
bool TIni::GetMostraAnimacaoAbertura() const
{
    return LerBool(QStringLiteral("MostraAnimacaoAbertura"), kPreferencias);
}
bool TIni::GetOrdPagamentoItem() const
{
    return LerBool(QStringLiteral("OrdPagamentoItem"), kPreferencias);
}
bool TIni::GetOrdBemItem() const
{
    return LerBool(QStringLiteral("OrdBemItem"), kPreferencias);
}
bool TIni::GetOrdDividaItem() const
{
    return LerBool(QStringLiteral("OrdDividaItem"), kPreferencias);
}
bool TIni::GetOrdPorCPF() const
{
    return LerBool(QStringLiteral("OrdPorCPF"), kPreferencias);
}
bool TIni::GetPendenciaAberta() const
{
    return LerBool(QStringLiteral("PendenciaAberta"), kPreferencias);
}
bool TIni::GetEfetuarLog() const
{
    return LerBool(QStringLiteral("EfetuarLog"), kPreferencias);
}
bool TIni::GetOrdDescendente() const
{
    return LerBool(QStringLiteral("OrdDescendente"), kPreferencias);
}

// What each preference is to the user: the menu item, the list or the ficha's choice that changes it.
static const QString kOrdemLista =
    QStringLiteral("a ordem da lista de declarações, escolhida no título de uma coluna");
static QString OrdemDaFicha(const QString& ficha)
{
    return QStringLiteral("a ordem escolhida em \"Ordenar por:\" na ficha %1").arg(ficha);
}

void TIni::SetOrdPorCPF(bool valor)
{
    GravarBool(QStringLiteral("OrdPorCPF"), kPreferencias, valor, kOrdemLista);
}
void TIni::SetMostraTelasMensagens(bool valor)
{
    GravarBool(QStringLiteral("MostraTelasMensagens"), kPreferencias, valor,
               QStringLiteral("a opção \"Mostrar Quadro de Abertura de Ficha\" do menu Ferramentas"));
}
void TIni::SetMostraAnimacaoAbertura(bool valor)
{
    GravarBool(QStringLiteral("MostraAnimacaoAbertura"), kPreferencias, valor,
               QStringLiteral("a opção \"Mostrar Animação de Abertura\" do menu Ferramentas"));
}
void TIni::SetOrdPagamentoItem(bool valor)
{
    GravarBool(QStringLiteral("OrdPagamentoItem"), kPreferencias, valor,
               OrdemDaFicha(QStringLiteral("Pagamentos e Doações Efetuados")));
}
void TIni::SetOrdBemItem(bool valor)
{
    GravarBool(QStringLiteral("OrdBemItem"), kPreferencias, valor,
               OrdemDaFicha(QStringLiteral("Bens e Direitos")));
}
void TIni::SetOrdDividaItem(bool valor)
{
    GravarBool(QStringLiteral("OrdDividaItem"), kPreferencias, valor,
               OrdemDaFicha(QStringLiteral("Dívidas e Ônus Reais")));
}
void TIni::SetOrdDescendente(bool valor)
{
    GravarBool(QStringLiteral("OrdDescendente"), kPreferencias, valor, kOrdemLista);
}
void TIni::SetOrdemListaDeclaracoes(bool porCPF, bool descendente)
{
    GravarValores(arquivoIni_, kPreferencias,
                  {{QStringLiteral("OrdPorCPF"), TextoBool(porCPF), true},
                   {QStringLiteral("OrdDescendente"), TextoBool(descendente), true}},
                  kOrdemLista);
}
