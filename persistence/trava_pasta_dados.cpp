#include "persistence/trava_pasta_dados.h"

#include "persistence/arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const QString TravaPastaDados::NomeArquivo = QStringLiteral(".trava");

namespace
{

// The lock this process holds on one folder: its open lock file and which file that is.
struct Trava {
    int descritor = -1;
    dev_t dispositivo = 0;
    ino_t inode = 0;
};

// By the folder's canonical path: one folder reached by two paths is one lock.
using Registro = std::map<QString, Trava>;

std::mutex& Exclusao()
{
    static std::mutex exclusao;
    return exclusao;
}

Registro& Travas()
{
    static Registro travas;
    return travas;
}

QString CaminhoTrava(const QString& pastaCanonica)
{
    return pastaCanonica + QLatin1Char('/') + TravaPastaDados::NomeArquivo;
}

// Whether the lock file is still the one at its place. Once it was removed or replaced
// (the folder deleted, or put back from a copy), the lock held on it guards nothing: another
// program would lock the new file.
bool NoLugar(const QString& pastaCanonica, const Trava& trava)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(CaminhoTrava(pastaCanonica)).constData(), &info) == 0 &&
           info.st_dev == trava.dispositivo && info.st_ino == trava.inode;
}

void Soltar(Registro::iterator it)
{
    ::close(it->second.descritor);
    Travas().erase(it);
}

// Locks of folders whose lock file is gone are let go, so that a process working over many
// folders (one after the other) does not keep a descriptor for each.
void SoltarForaDoLugar()
{
    for (auto it = Travas().begin(); it != Travas().end();) {
        auto atual = it++;
        if (!NoLugar(atual->first, atual->second))
            Soltar(atual);
    }
}

QString MensagemEmUso(const QString& pasta)
{
    return QStringLiteral(
               "A pasta de dados %1 está em uso por outro programa VESK2006 (de outro usuário ou de "
               "outra sessão); nada foi alterado nela.\nFeche o outro programa e abra este novamente.")
        .arg(QDir::toNativeSeparators(pasta));
}

QString MensagemSemTrava(const QString& pasta, const QString& motivo, const QString& oQueFazer = QString())
{
    return QStringLiteral(
               "A pasta de dados %1 não pôde ser reservada para este programa (%2); nada foi alterado "
               "nela.%3")
        .arg(QDir::toNativeSeparators(pasta), motivo,
             oQueFazer.isEmpty() ? QString() : QLatin1Char('\n') + oQueFazer);
}

// Something else stands where the lock file goes: only the user can tell what it is.
QString MensagemOutraCoisa(const QString& pasta, const QString& caminho, const QString& motivo)
{
    return MensagemSemTrava(pasta, motivo,
                            QStringLiteral("Remova o que está em %1 (o programa cria ali um arquivo comum "
                                           "seu) e abra o programa novamente.")
                                .arg(QDir::toNativeSeparators(caminho)));
}

// The file system of the folder gives no locks (a network share without a lock service): another
// program on it could not be kept out, so the data must live elsewhere.
bool SemTravasNoSistema(int erro)
{
    return erro == ENOLCK || erro == EOPNOTSUPP || erro == ENOSYS || erro == EINVAL;
}

QString MensagemSemTravasNoSistema(const QString& pasta, const QString& caminho, int erro)
{
    return MensagemSemTrava(
        pasta, QStringLiteral("%1: %2").arg(caminho, MotivoDoSistema(erro)),
        QStringLiteral("O sistema de arquivos dessa pasta não permite reservá-la (uma pasta de rede sem "
                       "serviço de travas, por exemplo). Escolha uma pasta de dados local na chave Dir da "
                       "seção [DirDados] do arquivo VESK2006.INI e abra o programa novamente."));
}

TravaPastaDados::Travamento& TravamentoDefinido()
{
    static TravaPastaDados::Travamento travamento;
    return travamento;
}

int TravarDescritor(int descritor)
{
    return TravamentoDefinido() ? TravamentoDefinido()(descritor, LOCK_EX | LOCK_NB)
                                : ::flock(descritor, LOCK_EX | LOCK_NB);
}

// Opens the lock file, made when missing, and locks it; never follows a link put in its place
// and never waits: a FIFO there would otherwise hold the program at its start.
QString Travar(const QString& pasta, const QString& pastaCanonica)
{
    const QString caminho = CaminhoTrava(pastaCanonica);
    const int descritor = ::open(QFile::encodeName(caminho).constData(),
                                 O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (descritor < 0) {
        const int erro = errno;
        if (erro == ELOOP)
            return MensagemOutraCoisa(pasta, caminho, QStringLiteral("%1 é um link simbólico").arg(caminho));
        if (erro == EISDIR)
            return MensagemOutraCoisa(pasta, caminho, QStringLiteral("%1 é uma pasta").arg(caminho));
        return MensagemSemTrava(pasta, QStringLiteral("%1: %2").arg(caminho, MotivoDoSistema(erro)));
    }
    struct stat info = {};
    if (::fstat(descritor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descritor);
        return MensagemOutraCoisa(pasta, caminho, QStringLiteral("%1 não é um arquivo comum").arg(caminho));
    }
    if (TravarDescritor(descritor) != 0) {
        const int erro = errno;
        ::close(descritor);
        if (erro == EWOULDBLOCK)
            return MensagemEmUso(pasta);
        if (SemTravasNoSistema(erro))
            return MensagemSemTravasNoSistema(pasta, caminho, erro);
        return MensagemSemTrava(pasta, QStringLiteral("%1: %2").arg(caminho, MotivoDoSistema(erro)));
    }
    Travas()[pastaCanonica] = {descritor, info.st_dev, info.st_ino};
    return {};
}

} // namespace

QString TravaPastaDados::Garantir()
{
    return Garantir(TArqTools::ObterDirDados());
}

QString TravaPastaDados::Garantir(const QString& pasta)
{
    const std::lock_guard<std::mutex> guarda(Exclusao());
    if (!QDir().mkpath(pasta))
        return MensagemSemTrava(pasta, QStringLiteral("a pasta não pôde ser criada"));
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    if (canonica.isEmpty())
        return MensagemSemTrava(pasta, QStringLiteral("a pasta não pôde ser encontrada"));
    if (const auto it = Travas().find(canonica); it != Travas().end()) {
        if (NoLugar(canonica, it->second))
            return {};
        Soltar(it);
    }
    SoltarForaDoLugar();
    return Travar(pasta, canonica);
}

void TravaPastaDados::Liberar(const QString& pasta)
{
    const std::lock_guard<std::mutex> guarda(Exclusao());
    const QString canonica =
        QFileInfo(pasta.isEmpty() ? TArqTools::ObterDirDados() : pasta).canonicalFilePath();
    if (const auto it = Travas().find(canonica); !canonica.isEmpty() && it != Travas().end())
        Soltar(it);
}

void TravaPastaDados::DefinirTravamento(Travamento travamento)
{
    TravamentoDefinido() = std::move(travamento);
}
