#pragma once
// An action run by a user without privileges, whoever runs the tests: root reads and searches
// whatever the modes of a file say, so as root the action runs in a child process that dropped to
// the user "nobody" (65534) first; as any other user, in a child process of that user. The files
// the action needs are handed to that user first (DarAoUsuarioComum).

#include "tests/support/ajudantes_idos.h"
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace usuario_comum
{

inline constexpr uid_t Ninguem = 65534;

// The folder and everything in it (links themselves, never what they lead to) become the user
// `dono`'s (as root).
inline bool DarA(const QString& pasta, uid_t dono)
{
    bool dados = ::lchown(QFile::encodeName(pasta).constData(), dono, dono) == 0;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        dados = ::lchown(QFile::encodeName(it.next()).constData(), dono, dono) == 0 && dados;
    return dados;
}

// As root, the folder and everything in it become the unprivileged user's; as anyone else they are
// already the user's.
inline bool DarAoUsuarioComum(const QString& pasta)
{
    return ::geteuid() != 0 || DarA(pasta, Ninguem);
}

// The folder and everything in it become root's (as root): another user's, for the unprivileged one.
inline bool DarAoRoot(const QString& pasta)
{
    return DarA(pasta, 0);
}

// For its life, this process reads and writes as the unprivileged user (as root, its real and
// effective user and group become that user's, every thread's, root kept only as the saved one to
// come back to; as any other user nothing changes): for an action that must run in this process,
// such as a dialog's, where a child process could not run it. The real user changes too, since
// Qt asks access(2), which answers for the real user, whether a file may be written or replaced.
// `Valido` false when the change was refused.
class ComoUsuarioComum
{
  public:
    ComoUsuarioComum()
        : root_(::geteuid() == 0),
          valido_(!root_ || (::setresgid(Ninguem, Ninguem, 0) == 0 && ::setresuid(Ninguem, Ninguem, 0) == 0))
    {
    }
    ~ComoUsuarioComum()
    {
        if (root_) {
            [[maybe_unused]] const int usuario = ::setresuid(0, 0, 0);
            [[maybe_unused]] const int grupo = ::setresgid(0, 0, 0);
        }
    }
    ComoUsuarioComum(const ComoUsuarioComum&) = delete;
    ComoUsuarioComum& operator=(const ComoUsuarioComum&) = delete;
    bool Valido() const { return valido_; }

  private:
    bool root_;
    bool valido_;
};

// Everything a child process writes into its end of a pipe, until it closes it.
inline QByteArray LerAteOFim(int descritor)
{
    QByteArray lido;
    char bloco[4096];
    for (ssize_t n = 0; (n = ::read(descritor, bloco, sizeof bloco)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        lido.append(bloco, n);
    }
    return lido;
}

// The action's answer, or nothing when the child could not drop its privileges or did not end
// well (the action raised, or the child was killed).
inline std::optional<QByteArray> Executar(const std::function<QByteArray()>& acao)
{
    int canal[2] = {-1, -1};
    if (::pipe(canal) != 0)
        return std::nullopt;
    EsperarAjudantesIrem();
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Ninguem) != 0 || ::setuid(Ninguem) != 0))
            ::_exit(2);
        QByteArray resposta;
        try {
            resposta = acao();
        } catch (...) {
            ::_exit(3);
        }
        for (qsizetype enviados = 0; enviados < resposta.size();) {
            const ssize_t n = ::write(canal[1], resposta.constData() + enviados,
                                      static_cast<size_t>(resposta.size() - enviados));
            if (n <= 0)
                ::_exit(4);
            enviados += n;
        }
        ::_exit(0);
    }
    ::close(canal[1]);
    const QByteArray resposta = filho > 0 ? LerAteOFim(canal[0]) : QByteArray();
    ::close(canal[0]);
    int situacao = 0;
    if (filho < 0 || ::waitpid(filho, &situacao, 0) != filho || !WIFEXITED(situacao) ||
        WEXITSTATUS(situacao) != 0)
        return std::nullopt;
    return resposta;
}

// Why this machine cannot give the unprivileged user a folder at all; empty when it can. Two reasons
// only count, both the machine's: as root, the system refuses a process the change to that user (no
// right to change one's user, or no such user in this user namespace); or that user cannot enter the
// system's temporary folder, where the tests make the folders they give him. Whatever else keeps a
// test's folder out of his reach is the test's own fault, and fails it rather than skip it. As any
// other user, that user is this one: nothing keeps him out.
inline QString PorQueNaoPodeTerPasta()
{
    if (::geteuid() != 0)
        return {};
    const QString temporaria = QDir::tempPath();
    const QByteArray caminho = QFile::encodeName(temporaria);
    EsperarAjudantesIrem();
    const pid_t filho = ::fork();
    if (filho == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Ninguem) != 0 || ::setuid(Ninguem) != 0)
            ::_exit(2);
        ::_exit(::access(caminho.constData(), X_OK) == 0 ? 0 : 3);
    }
    int situacao = 0;
    // A child that could not be made or did not end well says nothing of the machine's users.
    if (filho < 0 || ::waitpid(filho, &situacao, 0) != filho || !WIFEXITED(situacao))
        return {};
    if (WEXITSTATUS(situacao) == 2)
        return QStringLiteral("the system refuses a process the change to the unprivileged user (%1)")
            .arg(Ninguem);
    if (WEXITSTATUS(situacao) == 3)
        return QStringLiteral("the unprivileged user cannot enter the temporary folder %1").arg(temporaria);
    return {};
}

// A copy of the folder `origem` and everything in it (the build's tables, a test's fixtures) in a
// fresh folder of the system's temporary folder, its folders of mode 755 and its files of mode 644,
// that the unprivileged user can read wherever the clone lies: a clone in a folder closed to other
// users (a home of mode 700) is out of his reach. Gone with the object.
class CopiaAoAlcance
{
  public:
    explicit CopiaAoAlcance(const QString& origem)
        : impossivel_(PorQueNaoPodeTerPasta()),
          pasta_(QDir::tempPath() + QStringLiteral("/vesk-copia-XXXXXX"))
    {
        if (!impossivel_.isEmpty())
            return;
        if (!pasta_.isValid()) {
            falha_ = QStringLiteral("no folder can be made in %1").arg(QDir::tempPath());
            return;
        }
        caminho_ = pasta_.path() + QStringLiteral("/") + QDir(origem).dirName();
        if (!Copiar(origem, caminho_) || !Abrir(pasta_.path(), 0755)) {
            falha_ = QStringLiteral("%1 cannot be copied into %2").arg(origem, caminho_);
            return;
        }
        const QByteArray copia = QFile::encodeName(caminho_);
        const auto alcanca = Executar(
            [&copia] { return QByteArray(::access(copia.constData(), R_OK | X_OK) == 0 ? "sim" : "não"); });
        if (alcanca != QByteArray("sim"))
            falha_ = QStringLiteral("the unprivileged user cannot reach %1, though he enters the temporary "
                                    "folder %2")
                         .arg(caminho_, QDir::tempPath());
    }
    CopiaAoAlcance(const CopiaAoAlcance&) = delete;
    CopiaAoAlcance& operator=(const CopiaAoAlcance&) = delete;

    // The copy of `origem`, named as it.
    const QString& Caminho() const { return caminho_; }
    // Why this machine cannot give that user a folder at all (PorQueNaoPodeTerPasta), for a test's
    // skip; empty when it can.
    const QString& Impossivel() const { return impossivel_; }
    // Why the copy is out of his reach though the machine could give it him, for a test's failure;
    // empty when he reaches it.
    const QString& Falha() const { return falha_; }

  private:
    static bool Abrir(const QString& caminho, mode_t modo)
    {
        return ::chmod(QFile::encodeName(caminho).constData(), modo) == 0;
    }
    static bool Copiar(const QString& origem, const QString& destino)
    {
        if (!QDir().mkpath(destino) || !Abrir(destino, 0755))
            return false;
        const QDir pasta(origem);
        for (const QFileInfo& entrada :
             pasta.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString copia = QDir(destino).filePath(entrada.fileName());
            if (entrada.isDir() ? !Copiar(entrada.filePath(), copia)
                                : !QFile::copy(entrada.filePath(), copia) || !Abrir(copia, 0644))
                return false;
        }
        return true;
    }

    QString impossivel_;
    QTemporaryDir pasta_;
    QString caminho_;
    QString falha_;
};

} // namespace usuario_comum
