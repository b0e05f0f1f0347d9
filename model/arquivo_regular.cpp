/*
 * Opens regular files through POSIX descriptors handed over to QFile, and drains descriptors into
 * byte arrays. The two public openers differ only in their flags and share one routine, while
 * LerTudo rests on LerDescritor.
 */
#include "model/arquivo_regular.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool AbrirRegular(QFile& arquivo, int acesso, QIODevice::OpenMode modo)
{
    const QByteArray nome = QFile::encodeName(arquivo.fileName());
    struct stat tipo = {};
    if (nome.isEmpty() || ::stat(nome.constData(), &tipo) != 0 || !S_ISREG(tipo.st_mode))
        return false;
    // No O_CREAT, so a missing file is not created. O_NOCTTY keeps a terminal from becoming the
    // controlling one, and O_CLOEXEC closes the descriptor on exec.
    const int descritor = ::open(nome.constData(), acesso | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descritor < 0)
        return false;
    // Reading or writing a regular file never waits; the flag was there only for the opening.
    if (::fstat(descritor, &tipo) != 0 || !S_ISREG(tipo.st_mode) ||
        ::fcntl(descritor, F_SETFL, ::fcntl(descritor, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !arquivo.open(descritor, modo, QFileDevice::AutoCloseHandle)) {
        // close may overwrite errno, so the reason is carried across it.
        const int motivo = errno;
        ::close(descritor);
        errno = motivo;
        return false;
    }
    return true;
}

} // namespace

bool AbrirArquivoRegular(QFile& arquivo)
{
    return AbrirRegular(arquivo, O_RDONLY, QIODevice::ReadOnly);
}

bool AbrirArquivoRegularParaAcrescentar(QFile& arquivo)
{
    return AbrirRegular(arquivo, O_WRONLY | O_APPEND, QIODevice::WriteOnly | QIODevice::Append);
}

int LerDescritor(int descritor, QByteArray& bytes, const std::function<void()>& aCadaBloco)
{
    char bloco[65536];
    for (;;) {
        const ssize_t lidos = ::read(descritor, bloco, sizeof bloco);
        if (lidos == 0)
            return 0;
        if (lidos > 0) {
            // A read may return less than a full block, so only 0 ends the loop: 70000 bytes take
            // at least two reads with data.
            bytes.append(bloco, lidos);
            if (aCadaBloco)
                aCadaBloco();
        } else if (errno != EINTR) {
            // Blocks appended before the failure stay in bytes.
            return errno;
        }
    }
}

bool LerTudo(QFile& arquivo, QByteArray& bytes)
{
    bytes.clear();
    const int erro = LerDescritor(arquivo.handle(), bytes);
    errno = erro;
    return erro == 0;
}
