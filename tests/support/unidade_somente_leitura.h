#pragma once
// An action run where a folder is a drive mounted read-only, as a pen drive with its lock on is: in a
// child process with mounts of its own (and, when not root, a user namespace of its own), an empty
// tmpfs is mounted read-only over the folder. Nothing of it is seen outside the child. A machine
// that lets no process make such a mount (a container without the privilege, user namespaces
// turned off) gives the reason instead, for the test to skip with.

#include "tests/support/ajudantes_idos.h"
#include "tests/support/usuario_comum.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unidade_somente_leitura
{

namespace detalhe
{

inline bool EscreverArquivo(const char* caminho, const std::string& texto)
{
    const int descritor = ::open(caminho, O_WRONLY | O_CLOEXEC);
    if (descritor < 0)
        return false;
    const bool escrito = ::write(descritor, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
    ::close(descritor);
    return escrito;
}

// Mounts of this process's own: as root a mount namespace is enough; otherwise a user namespace in
// which this user is root comes with it.
inline std::string SepararMontagens()
{
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        return {};
    const uid_t usuario = ::geteuid();
    const gid_t grupo = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("unshare: ") + std::strerror(errno);
    if (!EscreverArquivo("/proc/self/setgroups", "deny") ||
        !EscreverArquivo("/proc/self/uid_map", "0 " + std::to_string(usuario) + " 1") ||
        !EscreverArquivo("/proc/self/gid_map", "0 " + std::to_string(grupo) + " 1"))
        return std::string("the user namespace's maps: ") + std::strerror(errno);
    return {};
}

inline void Enviar(int canal, char situacao, const QByteArray& dados)
{
    QByteArray mensagem = situacao + dados;
    for (qsizetype enviados = 0; enviados < mensagem.size();) {
        const ssize_t n =
            ::write(canal, mensagem.constData() + enviados, static_cast<size_t>(mensagem.size() - enviados));
        if (n <= 0)
            ::_exit(4);
        enviados += n;
    }
}

} // namespace detalhe

struct Resultado {
    std::optional<QByteArray> resposta; // none when the child did not end well
    QString semUnidade;                 // why no read-only drive could be made here
};

// What `acao` answered, run with `pasta` a read-only drive.
inline Resultado Executar(const QString& pasta, const std::function<QByteArray()>& acao)
{
    int canal[2] = {-1, -1};
    if (::pipe(canal) != 0)
        return {};
    EsperarAjudantesIrem();
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        std::string falha = detalhe::SepararMontagens();
        // Private, so that the mount below never reaches the machine's own mounts.
        if (falha.empty() && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            falha = std::string("making the mounts private: ") + std::strerror(errno);
        if (falha.empty() && ::mount("vesk-somente-leitura", QFile::encodeName(pasta).constData(), "tmpfs",
                                     MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k") != 0)
            falha = std::string("mounting a read-only tmpfs: ") + std::strerror(errno);
        if (!falha.empty()) {
            detalhe::Enviar(canal[1], 'N', QByteArray::fromStdString(falha));
            ::_exit(0);
        }
        QByteArray resposta;
        try {
            resposta = acao();
        } catch (...) {
            ::_exit(3);
        }
        detalhe::Enviar(canal[1], 'S', resposta);
        ::_exit(0);
    }
    ::close(canal[1]);
    const QByteArray recebido = filho > 0 ? usuario_comum::LerAteOFim(canal[0]) : QByteArray();
    ::close(canal[0]);
    int situacao = 0;
    if (filho < 0 || ::waitpid(filho, &situacao, 0) != filho || !WIFEXITED(situacao) ||
        WEXITSTATUS(situacao) != 0 || recebido.isEmpty())
        return {};
    if (recebido.front() == 'N')
        return {std::nullopt, QString::fromUtf8(recebido.mid(1))};
    return {recebido.mid(1), {}};
}

} // namespace unidade_somente_leitura
