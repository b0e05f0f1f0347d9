#include "persistence/transacao_armazem.h"

#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "persistence/arquivos.h"
#include "persistence/diario_impedimento.h"
#include "persistence/trava_pasta_dados.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace diario;

const QString NomeDiario = QStringLiteral(".transacao");
const QString NomeManifesto = QStringLiteral("manifesto");
const QString PrefixoPostoDeLado = QStringLiteral(".transacao.danificada-");
const QByteArray CabecalhoManifesto = "VESK2006 transacao 2";
const QByteArray MarcaFim = "fim ";

// One change at a time: a second journal would find the first and undo it.
bool& UmaEmCurso()
{
    static bool emCurso = false;
    return emCurso;
}

TransacaoArmazem::Ligacao& Ligar()
{
    static TransacaoArmazem::Ligacao ligar;
    return ligar;
}

int LigarArquivo(const QString& origem, const QString& destino)
{
    const QByteArray de = QFile::encodeName(origem);
    const QByteArray para = QFile::encodeName(destino);
    return Ligar() ? Ligar()(de.constData(), para.constData()) : ::link(de.constData(), para.constData());
}

QString MensagemRepositorio(const QString& texto)
{
    return QStringLiteral("Repositório XML - ") + texto;
}

QString Dados()
{
    return TArqTools::ObterDirDados();
}

// Without the trailing separator: lstat must see the journal itself, never what a link leads to.
QString CaminhoDiario()
{
    return Dados() + NomeDiario;
}

QString CaminhoManifesto()
{
    return TransacaoArmazem::PastaDiario() + NomeManifesto;
}

// lstat: 0, or the system's error.
int Examinar(const QString& caminho, struct stat* info)
{
    return ::lstat(QFile::encodeName(caminho).constData(), info) == 0 ? 0 : errno;
}

bool Existe(const QString& caminho)
{
    struct stat info = {};
    return Examinar(caminho, &info) == 0;
}

QString Pai(const QString& caminho)
{
    return QFileInfo(caminho).absolutePath();
}

// One file the change may touch, by its path inside the data folder, whether it was there and,
// when it was, the kept file's inode: a kept file missing from the journal is back in its place
// only when that place holds this very inode.
struct Item {
    QString relativo;
    bool existia = false;
    quint64 no = 0;
};

// The documents of a declaration and the index, as paths inside the data folder.
QStringList DocumentosDe(const QString& identificador)
{
    const IdDeclaracao id(identificador);
    QStringList relativos;
    for (const QString& caminho :
         {TArqTools::CaminhoArquivoDeclaracao(id), TArqTools::CaminhoArquivoGanhosCapital(id),
          TArqTools::CaminhoArquivoVariacaoCambial(id)})
        relativos << identificador + QLatin1Char('/') + QFileInfo(caminho).fileName();
    return relativos;
}

QString RelativoIndice()
{
    return QFileInfo(TArqTools::CaminhoIndiceDeclaracoes()).fileName();
}

// A list names only what a change keeps: the index, or a document inside its declaration's folder.
bool RelativoValido(const QString& relativo)
{
    if (relativo == RelativoIndice())
        return true;
    const QStringList partes = relativo.split(QLatin1Char('/'));
    return partes.size() == 2 && TArqTools::IdentificadorSeguro(partes.first()) &&
           DocumentosDe(partes.first()).contains(relativo);
}

// Every folder on the way from `base` to the file is a real folder (a missing one holds nothing),
// and the file, when there, a real file: nothing reached through it leads out of `base`.
QString SemLigacoes(const QString& base, const QString& relativo, Recusa* recusa = nullptr)
{
    const QStringList partes = relativo.split(QLatin1Char('/'));
    QString caminho = base;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        caminho += partes[i];
        struct stat info = {};
        if (const int erro = Examinar(caminho, &info); erro == ENOENT) {
            return {};
        } else if (erro != 0) {
            if (recusa != nullptr && ProibidoAoUsuario(erro))
                *recusa = {caminho, erro};
            return QStringLiteral("%1: %2").arg(caminho, MotivoDoSistema(erro));
        }
        const bool ultima = i == partes.size() - 1;
        if (!ultima && !S_ISDIR(info.st_mode))
            return QStringLiteral("%1 não é uma pasta").arg(caminho);
        if (ultima && !S_ISREG(info.st_mode))
            return QStringLiteral("%1 não é um arquivo comum").arg(caminho);
        caminho += QLatin1Char('/');
    }
    return {};
}

QString MensagemPreparo(const QString& motivo)
{
    return MensagemRepositorio(
        QStringLiteral("Erro ao preparar a alteração das declarações armazenadas! (%1)").arg(motivo));
}

// Removes a folder and what is in it without following any link: a link found inside (or in
// its place) is removed itself, never what it leads to.
bool RemoverArvoreEm(int pai, const QByteArray& nome)
{
    struct stat info = {};
    if (::fstatat(pai, nome.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(pai, nome.constData(), 0) == 0 || errno == ENOENT;
    const int descritor = ::openat(pai, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descritor < 0)
        return false;
    DIR* pasta = ::fdopendir(descritor);
    if (pasta == nullptr) {
        ::close(descritor);
        return false;
    }
    QList<QByteArray> nomes;
    while (const dirent* entrada = ::readdir(pasta))
        if (const QByteArray n(entrada->d_name); n != "." && n != "..")
            nomes << n;
    bool removida = true;
    for (const QByteArray& n : nomes)
        removida = RemoverArvoreEm(::dirfd(pasta), n) && removida;
    ::closedir(pasta);
    return removida && (::unlinkat(pai, nome.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool RemoverArvore(const QString& caminho)
{
    const QFileInfo info(caminho);
    const int pai =
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pai < 0)
        return false;
    const bool removida = RemoverArvoreEm(pai, QFile::encodeName(info.fileName()));
    ::close(pai);
    return removida;
}

// A second link to the file in the journal; a copy where the file system gives no link, whatever
// its reason (a network share or a FUSE file system may answer EACCES, ENOSYS, EINVAL...).
QString Guardar(Item& item)
{
    const QString origem = Dados() + item.relativo;
    const QString destino = TransacaoArmazem::PastaDiario() + item.relativo;
    if (const QString motivo = ConsultarVigiaAlteracao(destino); !motivo.isEmpty())
        return QStringLiteral("%1: %2").arg(destino, motivo);
    QString motivo;
    if (!CriarPastas(Pai(destino), &motivo))
        return motivo;
    if (LigarArquivo(origem, destino) != 0) {
        QFile arquivo(origem);
        if (!AbrirArquivoRegular(arquivo))
            return QStringLiteral("%1: o arquivo não pode ser lido").arg(origem);
        const QByteArray bytes = arquivo.readAll();
        if (arquivo.error() != QFileDevice::NoError)
            return QStringLiteral("%1: %2").arg(origem, arquivo.errorString());
        if (!GravarArquivoSeguro(destino, bytes, &motivo))
            return QStringLiteral("%1: %2").arg(destino, motivo);
    }
    struct stat info = {};
    if (const int erro = Examinar(destino, &info); erro != 0)
        return QStringLiteral("%1: %2").arg(destino, MotivoDoSistema(erro));
    item.no = static_cast<quint64>(info.st_ino);
    return {};
}

QByteArray Resumo(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The header, one line per file, and the end mark: how many lines there are and the checksum of
// everything before it.
QByteArray TextoManifesto(const QList<Item>& itens)
{
    QByteArray texto = CabecalhoManifesto + '\n';
    for (const Item& item : itens)
        texto += (item.existia ? "+ " + QByteArray::number(item.no) + ' ' : QByteArray("- ")) +
                 item.relativo.toUtf8() + '\n';
    return texto + MarcaFim + QByteArray::number(itens.size()) + ' ' + Resumo(texto) + '\n';
}

struct Leitura {
    enum Estado { SemLista, Inutilizavel, SemAcesso, Lida } estado = SemLista;
    QList<Item> itens;
    QString motivo;
    int erro = 0; // SemAcesso: the system's error
};

Leitura Inutilizavel(const QString& motivo)
{
    return {Leitura::Inutilizavel, {}, QStringLiteral("%1: %2").arg(CaminhoManifesto(), motivo)};
}

std::optional<Item> LerLinha(const QByteArray& linha)
{
    Item item;
    QByteArray resto;
    if (linha.startsWith("- ")) {
        resto = linha.mid(2);
    } else if (linha.startsWith("+ ")) {
        const qsizetype espaco = linha.indexOf(' ', 2);
        bool numero = false;
        item.no = espaco > 2 ? linha.mid(2, espaco - 2).toULongLong(&numero) : 0;
        if (!numero)
            return std::nullopt;
        item.existia = true;
        resto = linha.mid(espaco + 1);
    } else {
        return std::nullopt;
    }
    item.relativo = QString::fromUtf8(resto);
    if (!RelativoValido(item.relativo) || item.relativo.toUtf8() != resto)
        return std::nullopt;
    return item;
}

Leitura InterpretarManifesto(const QByteArray& bytes)
{
    const QString danificada = QStringLiteral("a lista da alteração está danificada");
    if (!bytes.endsWith('\n'))
        return Inutilizavel(QStringLiteral("a lista da alteração está incompleta"));
    const qsizetype inicioFim = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    const QByteArray corpo = bytes.left(inicioFim);
    QList<QByteArray> linhas = corpo.split('\n');
    linhas.removeLast(); // after the body's last line break
    if (linhas.isEmpty() || linhas.first() != CabecalhoManifesto)
        return Inutilizavel(danificada);
    const QByteArray fim = bytes.mid(inicioFim, bytes.size() - inicioFim - 1);
    const QList<QByteArray> partes = fim.mid(MarcaFim.size()).split(' ');
    bool numero = false;
    if (!fim.startsWith(MarcaFim) || partes.size() != 2 ||
        partes[0].toLongLong(&numero) != linhas.size() - 1 || !numero || partes[1] != Resumo(corpo))
        return Inutilizavel(QStringLiteral("a lista da alteração está incompleta ou danificada"));
    Leitura leitura{Leitura::Lida, {}, {}};
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const auto item = LerLinha(linhas[i]);
        if (!item)
            return Inutilizavel(danificada);
        leitura.itens.push_back(*item);
    }
    return leitura;
}

// The list is read whole, only from a real file of the journal (never through a link, never
// from a FIFO or a device that would hold the program).
Leitura LerManifesto()
{
    const int descritor = ::open(QFile::encodeName(CaminhoManifesto()).constData(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descritor < 0) {
        if (errno == ENOENT)
            return {};
        if (ProibidoAoUsuario(errno))
            return {Leitura::SemAcesso, {}, {}, errno};
        return Inutilizavel(
            errno == ELOOP
                ? QStringLiteral("a lista da alteração é um link")
                : QStringLiteral("a lista da alteração não pode ser lida (%1)").arg(MotivoDoSistema(errno)));
    }
    struct stat info = {};
    QByteArray bytes;
    int erro = 0;
    if (::fstat(descritor, &info) != 0 || !S_ISREG(info.st_mode)) {
        erro = errno != 0 ? errno : EINVAL;
    } else {
        char bloco[4096];
        for (;;) {
            const ssize_t lidos = ::read(descritor, bloco, sizeof bloco);
            if (lidos < 0 && errno == EINTR)
                continue;
            if (lidos <= 0) {
                erro = lidos < 0 ? errno : 0;
                break;
            }
            bytes.append(bloco, lidos);
        }
    }
    ::close(descritor);
    if (!S_ISREG(info.st_mode))
        return Inutilizavel(QStringLiteral("a lista da alteração não é um arquivo comum"));
    if (erro != 0)
        return Inutilizavel(
            QStringLiteral("a lista da alteração não pode ser lida (%1)").arg(MotivoDoSistema(erro)));
    return InterpretarManifesto(bytes);
}

// Whether every file the list names can be put back, before any is: paths without links, and
// every kept file in the journal, or already back in its place.
QString Verificar(const QList<Item>& itens, Recusa* recusa)
{
    for (const Item& item : itens) {
        for (const QString& base : {Dados(), TransacaoArmazem::PastaDiario()})
            if (const QString motivo = SemLigacoes(base, item.relativo, recusa); !motivo.isEmpty())
                return motivo;
        if (!item.existia)
            continue;
        QString examinado = TransacaoArmazem::PastaDiario() + item.relativo;
        struct stat info = {};
        int erro = Examinar(examinado, &info);
        if (erro == ENOENT) {
            examinado = Dados() + item.relativo; // put back by an earlier run?
            erro = Examinar(examinado, &info);
        }
        if (erro != 0 && erro != ENOENT) {
            if (ProibidoAoUsuario(erro))
                *recusa = {examinado, erro};
            return QStringLiteral("%1: %2").arg(examinado, MotivoDoSistema(erro));
        }
        if (erro == ENOENT || static_cast<quint64>(info.st_ino) != item.no)
            return QStringLiteral("o arquivo guardado %1 está faltando")
                .arg(TransacaoArmazem::PastaDiario() + item.relativo);
    }
    return {};
}

// The folders putting the journal back changes, the journal's first (its kept files leave them,
// its list goes), then the data folder's (they take the kept files back, or lose what the change
// made; a declaration folder that is gone is made again in the data folder).
QStringList PastasAlteradas(const QList<Item>& itens)
{
    QStringList pastas{CaminhoDiario()};
    QStringList dosDados;
    for (const Item& item : itens) {
        const QString pasta = item.relativo.section(QLatin1Char('/'), 0, -2);
        const bool guardado = item.existia && Existe(TransacaoArmazem::PastaDiario() + item.relativo);
        if (guardado)
            pastas << SemBarra(TransacaoArmazem::PastaDiario() + pasta);
        if (guardado || (!item.existia && Existe(Dados() + item.relativo)))
            dosDados << SemBarra(Existe(Dados() + pasta) ? Dados() + pasta : Dados());
    }
    pastas << dosDados;
    pastas.removeDuplicates();
    return pastas;
}

// Puts one file back: the kept one takes its place again, or one that was not there goes. Run
// again after an interruption, a file already back is left as it is. A step the system refused
// this user says which folder refused it.
QString Repor(const Item& item, std::optional<Impedimento>* impedido)
{
    const QString atual = Dados() + item.relativo;
    if (const QString motivo = ConsultarVigiaAlteracao(atual, false); !motivo.isEmpty())
        return QStringLiteral("%1: %2").arg(atual, motivo);
    if (item.existia) {
        const QString guardado = TransacaoArmazem::PastaDiario() + item.relativo;
        if (Existe(guardado)) {
            // The change keeps the declaration's folder; only someone else can have removed it.
            if (QString motivo; !Existe(Pai(atual)) && !CriarPastas(Pai(atual), &motivo))
                return motivo;
            if (::rename(QFile::encodeName(guardado).constData(), QFile::encodeName(atual).constData()) !=
                0) {
                const int erro = errno;
                if (ProibidoAoUsuario(erro))
                    *impedido = ImpedimentoAoAlterar({PastaQueContem(guardado), PastaQueContem(atual)}, erro);
                return QStringLiteral("%1: %2").arg(atual, MotivoDoSistema(erro));
            }
        }
    } else if (Existe(atual) && ::unlink(QFile::encodeName(atual).constData()) != 0 && errno != ENOENT) {
        const int erro = errno;
        if (ProibidoAoUsuario(erro))
            *impedido = ImpedimentoAoAlterar({PastaQueContem(atual)}, erro);
        return QStringLiteral("%1: %2").arg(atual, MotivoDoSistema(erro));
    }
    ExcluirTemporariosDe(atual);
    return {};
}

// The folders of the data folder the list names, the data folder first.
QStringList PastasDe(const QList<Item>& itens)
{
    QStringList pastas{QString()};
    for (const Item& item : itens)
        if (const QString pasta = item.relativo.section(QLatin1Char('/'), 0, -2);
            !pasta.isEmpty() && !pastas.contains(pasta))
            pastas << pasta;
    return pastas;
}

// Every file back and flushed; then the folders the change made, when empty; then the journal,
// its list first. Stops at the first step that fails, keeping the journal.
QString ReporTodos(const QList<Item>& itens, std::optional<Impedimento>* impedido)
{
    for (const Item& item : itens)
        if (const QString motivo = Repor(item, impedido); !motivo.isEmpty())
            return motivo;
    QString motivo;
    for (const QString& pasta : PastasDe(itens))
        if (Existe(Dados() + pasta) && !SincronizarPasta(Dados() + pasta, &motivo))
            return motivo;
    for (const QString& pasta : PastasDe(itens))
        if (!pasta.isEmpty())
            QDir(Dados()).rmdir(pasta); // refused while anything is in it
    if (!SincronizarPasta(Dados(), &motivo))
        return motivo;
    if (const QString falha = ConsultarVigiaAlteracao(CaminhoManifesto(), false); !falha.isEmpty())
        return QStringLiteral("%1: %2").arg(CaminhoManifesto(), falha);
    if (::unlink(QFile::encodeName(CaminhoManifesto()).constData()) != 0 && errno != ENOENT) {
        const int erro = errno;
        if (ProibidoAoUsuario(erro))
            *impedido = ImpedimentoAoAlterar({CaminhoDiario()}, erro);
        return QStringLiteral("%1: %2").arg(CaminhoManifesto(), MotivoDoSistema(erro));
    }
    if (!SincronizarPasta(TransacaoArmazem::PastaDiario(), &motivo))
        return motivo;
    RemoverArvore(CaminhoDiario());
    SincronizarPasta(Dados());
    return {};
}

// A journal that cannot be used is renamed whole beside the data (a link is renamed itself),
// so that nothing it names is touched and nothing after it waits for it.
QString PorDeLado(const QString& motivo)
{
    const QString carimbo = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString destino = Dados() + PrefixoPostoDeLado + carimbo;
    for (int i = 2; Existe(destino); ++i)
        destino = Dados() + PrefixoPostoDeLado + carimbo + QStringLiteral("-%1").arg(i);
    QString falha = ConsultarVigiaAlteracao(CaminhoDiario(), false);
    std::optional<Impedimento> impedido;
    if (falha.isEmpty() && ::rename(QFile::encodeName(CaminhoDiario()).constData(),
                                    QFile::encodeName(destino).constData()) != 0) {
        const int erro = errno;
        falha = MotivoDoSistema(erro);
        if (ProibidoAoUsuario(erro))
            impedido = ImpedimentoAoAlterar({SemBarra(Dados())}, erro);
    }
    if (falha.isEmpty())
        SincronizarPasta(Dados(), &falha);
    if (!Existe(destino))
        return MensagemNemPostoDeLado(motivo, falha, CaminhoDiario(), impedido);
    return QStringLiteral(
               "O diário de uma alteração interrompida das declarações armazenadas não pôde ser "
               "usado (%1) e foi posto de lado, inteiro, na pasta %2. Nenhum arquivo foi reposto: "
               "confira as declarações armazenadas; os arquivos guardados antes da alteração estão "
               "nessa pasta.")
        .arg(motivo, destino);
}

// A journal as found, without changing anything: whether and why it waits, or what it puts back.
struct Situacao {
    enum Tipo { Nenhuma, SemLista, Inutilizavel, Impedida, Reponivel } tipo = Nenhuma;
    QList<Item> itens;       // Reponivel
    QString motivo;          // Inutilizavel
    Impedimento impedimento; // Impedida
};

Situacao Impedida(const Impedimento& impedimento)
{
    return {Situacao::Impedida, {}, {}, impedimento};
}

Situacao Inutilizada(const QString& motivo)
{
    return {Situacao::Inutilizavel, {}, motivo, {}};
}

// A journal with a whole list is checked whole, and every folder putting it back changes; one
// without a list goes.
Situacao ExaminarDiario()
{
    struct stat info = {};
    if (const int erro = Examinar(CaminhoDiario(), &info); erro == ENOENT)
        return {};
    else if (ProibidoAoUsuario(erro))
        return Impedida(ImpedimentoDeLeitura({CaminhoDiario(), erro}));
    else if (erro != 0)
        return Inutilizada(QStringLiteral("%1: %2").arg(CaminhoDiario(), MotivoDoSistema(erro)));
    if (!S_ISDIR(info.st_mode))
        return Inutilizada(QStringLiteral("%1 não é uma pasta").arg(CaminhoDiario()));
    const Leitura leitura = LerManifesto();
    switch (leitura.estado) {
    case Leitura::SemLista:
        return {Situacao::SemLista, {}, {}, {}};
    case Leitura::SemAcesso:
        return Impedida(ImpedimentoDeLeitura({CaminhoManifesto(), leitura.erro}));
    case Leitura::Inutilizavel:
        return Inutilizada(leitura.motivo);
    case Leitura::Lida:
        break;
    }
    Recusa recusa;
    if (const QString motivo = Verificar(leitura.itens, &recusa); recusa.erro != 0)
        return Impedida(ImpedimentoDeLeitura(recusa));
    else if (!motivo.isEmpty())
        return Inutilizada(motivo);
    if (const auto impedimento = ImpedimentoDeAlteracao(PastasAlteradas(leitura.itens)))
        return Impedida(*impedimento);
    return {Situacao::Reponivel, leitura.itens, {}, {}};
}

// The last put-back this process tried that left its journal waiting, and what the user heard: a
// refusal while the journal waits, found as it was then, tells it again (with its reason, which
// only the attempt knows).
struct Tentativa {
    QString diario;
    Situacao::Tipo tipo = Situacao::Nenhuma;
    QString mensagem;
};

Tentativa& UltimaTentativa()
{
    static Tentativa tentativa;
    return tentativa;
}

// A journal with a whole list is checked whole and then undone; one without a list is removed.
// `porDeLado`: a journal that cannot be used is moved aside (at a start), or only told.
QString DesfazerDiario(bool porDeLado)
{
    const Situacao situacao = ExaminarDiario();
    QString mensagem;
    switch (situacao.tipo) {
    case Situacao::Nenhuma:
        break;
    case Situacao::SemLista:
        RemoverArvore(CaminhoDiario());
        SincronizarPasta(Dados());
        break;
    case Situacao::Inutilizavel:
        mensagem = porDeLado ? PorDeLado(situacao.motivo) : MensagemInutilizavel(situacao.motivo);
        break;
    case Situacao::Impedida:
        mensagem = MensagemImpedida(situacao.impedimento);
        break;
    case Situacao::Reponivel: {
        std::optional<Impedimento> impedido;
        if (const QString motivo = ReporTodos(situacao.itens, &impedido); !motivo.isEmpty())
            mensagem = impedido ? MensagemImpedida(*impedido) : MensagemNaoDesfeita(motivo);
        break;
    }
    }
    UltimaTentativa() =
        TransacaoArmazem::Pendente() ? Tentativa{CaminhoDiario(), situacao.tipo, mensagem} : Tentativa{};
    return mensagem;
}

} // namespace

QString TransacaoArmazem::PastaDiario()
{
    return CaminhoDiario() + QLatin1Char('/');
}

void TransacaoArmazem::DefinirLigacao(Ligacao ligacao)
{
    Ligar() = std::move(ligacao);
}

QString TransacaoArmazem::RecuperarInterrompida()
{
    // The journal may be another program's running change: only the folder's holder touches it.
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        return trava;
    return DesfazerDiario(true);
}

bool TransacaoArmazem::Pendente()
{
    if (UmaEmCurso())
        return false;
    struct stat info = {};
    if (const int erro = Examinar(CaminhoDiario(), &info); erro != 0)
        return erro != ENOENT;
    return !S_ISDIR(info.st_mode) || Examinar(CaminhoManifesto(), &info) != ENOENT;
}

QString TransacaoArmazem::MensagemPendente()
{
    if (!Pendente())
        return {};
    // The journal may be another program's running change: that program is what waits.
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        return trava;
    const Situacao situacao = ExaminarDiario();
    if (const Tentativa& ultima = UltimaTentativa(); ultima.diario == CaminhoDiario() &&
                                                     ultima.tipo == situacao.tipo &&
                                                     situacao.tipo != Situacao::Impedida)
        return ultima.mensagem;
    switch (situacao.tipo) {
    case Situacao::Nenhuma:
    case Situacao::SemLista:
        break;
    case Situacao::Inutilizavel:
        return MensagemInutilizavel(situacao.motivo);
    case Situacao::Impedida:
        return MensagemImpedida(situacao.impedimento);
    case Situacao::Reponivel:
        return MensagemNaoDesfeita({});
    }
    return {};
}

// What is saved now would be undone by the put-back, or lost under it.
void TransacaoArmazem::RecusarSePendente()
{
    if (const QString motivo = MensagemPendente(); !motivo.isEmpty())
        throw ERepositorioXMLError(MensagemRepositorio(QStringLiteral("Nada foi gravado. ") + motivo));
}

void TransacaoArmazem::RecusarPastaLigada(const QString& caminho)
{
    if (!caminho.startsWith(Dados()))
        return;
    // The folders only, as a change checks them: what stands at the file's own place is the
    // write's to replace.
    QString pasta = Dados();
    const QStringList partes = caminho.mid(Dados().size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
        pasta += partes[i];
        struct stat info = {};
        if (Examinar(pasta, &info) == 0 && !S_ISDIR(info.st_mode))
            throw ERepositorioXMLError(MensagemPreparo(QStringLiteral("%1 não é uma pasta").arg(pasta)));
        pasta += QLatin1Char('/');
    }
}

TransacaoArmazem::TransacaoArmazem(const QStringList& identificadores)
{
    if (const QString trava = TravaPastaDados::Garantir(); !trava.isEmpty())
        throw ERepositorioXMLError(trava);
    if (UmaEmCurso())
        throw std::logic_error("uma alteração do armazém já está em curso");
    const auto falhar = [](const QString& motivo) {
        RemoverArvore(CaminhoDiario());
        throw ERepositorioXMLError(MensagemPreparo(motivo));
    };
    if (const QString motivo = RecuperarInterrompida(); Pendente())
        throw ERepositorioXMLError(MensagemRepositorio(QStringLiteral("Nada foi alterado. ") + motivo));
    QList<Item> itens;
    for (const QString& identificador : identificadores) {
        if (!TArqTools::IdentificadorSeguro(identificador))
            falhar(QStringLiteral("identificador inválido: %1").arg(identificador));
        for (const QString& relativo : DocumentosDe(identificador))
            itens.push_back({relativo, Existe(Dados() + relativo)});
    }
    itens.push_back({RelativoIndice(), Existe(Dados() + RelativoIndice())});
    QString motivo;
    if (!CriarPastas(PastaDiario(), &motivo))
        falhar(motivo);
    for (Item& item : itens) {
        for (const QString& base : {Dados(), PastaDiario()})
            if (const QString ligacao = SemLigacoes(base, item.relativo); !ligacao.isEmpty())
                falhar(ligacao);
        if (item.existia)
            if (const QString falha = Guardar(item); !falha.isEmpty())
                falhar(falha);
    }
    // The kept files' names reach the disk before the list that counts on them.
    for (const QString& pasta : PastasDe(itens))
        if (Existe(PastaDiario() + pasta) && !SincronizarPasta(PastaDiario() + pasta, &motivo))
            falhar(motivo);
    if (!GravarArquivoSeguro(CaminhoManifesto(), TextoManifesto(itens), &motivo))
        falhar(QStringLiteral("%1: %2").arg(CaminhoManifesto(), motivo));
    ativa_ = true;
    UmaEmCurso() = true;
    identificadores_ = identificadores;
    ManterPastasDeclaracoes(identificadores);
}

TransacaoArmazem::~TransacaoArmazem()
{
    if (ativa_)
        Desfazer();
}

void TransacaoArmazem::Confirmar()
{
    if (!ativa_)
        return;
    const QString manifesto = CaminhoManifesto();
    QString motivo = ConsultarVigiaAlteracao(manifesto, false);
    if (motivo.isEmpty() && ::unlink(QFile::encodeName(manifesto).constData()) != 0)
        motivo = errno == ENOENT
                     ? QStringLiteral("a lista da alteração desapareceu; outro programa pode tê-la desfeito")
                     : MotivoDoSistema(errno);
    const auto falhar = [&manifesto](const QString& falha) {
        throw ERepositorioXMLError(MensagemRepositorio(
            QStringLiteral("Erro ao concluir a alteração das declarações armazenadas! (%1: %2)")
                .arg(manifesto, falha)));
    };
    if (!motivo.isEmpty())
        falhar(motivo);
    ativa_ = false;
    UmaEmCurso() = false;
    ManterPastasDeclaracoes({});
    const bool sincronizada = SincronizarPasta(PastaDiario(), &motivo);
    // What remains is only the old files, and the folders of declarations the change deleted.
    RemoverArvore(CaminhoDiario());
    for (const QString& identificador : identificadores_)
        QDir(Dados()).rmdir(identificador); // refused while anything is in it
    SincronizarPasta(Dados());
    if (!sincronizada)
        falhar(motivo);
}

QString TransacaoArmazem::Desfazer()
{
    if (!ativa_)
        return {};
    ativa_ = false;
    UmaEmCurso() = false;
    ManterPastasDeclaracoes({});
    return DesfazerDiario(false);
}
