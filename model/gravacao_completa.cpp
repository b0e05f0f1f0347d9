/*
 * Replaces a file through QSaveFile only once its bytes were written, flushed and synced, with one
 * process-wide watcher that can answer for the sync.
 */
#include "model/gravacao_completa.h"

#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

namespace
{

VigiaSincronizacaoArquivo& VigiaDaGravacaoCompleta()
{
    static VigiaSincronizacaoArquivo vigia;
    return vigia;
}

} // namespace

int SincronizarArquivo(QFileDevice& arquivo)
{
    int erro = VigiaDaGravacaoCompleta() ? VigiaDaGravacaoCompleta()(arquivo.fileName()) : 0;
    if (erro == 0) {
        int resultado = 0;
        // A signal may interrupt the call without any disk error, so EINTR only repeats it.
        do
            resultado = ::fdatasync(arquivo.handle());
        while (resultado != 0 && errno == EINTR);
        erro = resultado == 0 ? 0 : errno;
    }
    // An EINVAL answered by the watcher becomes 0 as well.
    return erro == EINVAL ? 0 : erro;
}

void DefinirVigiaSincronizacaoArquivo(VigiaSincronizacaoArquivo vigia)
{
    VigiaDaGravacaoCompleta() = std::move(vigia);
}

bool GravarEConfirmar(QSaveFile& arquivo, const QByteArray& bytes)
{
    // The order matters: fdatasync reaches only what flush() has already handed to the system.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush() || SincronizarArquivo(arquivo) != 0) {
        arquivo.cancelWriting();
        return false;
    }
    return arquivo.commit();
}
