#include "model/gravacao_completa.h"

#include <QSaveFile>

bool GravarEConfirmar(QSaveFile& arquivo, const QByteArray& bytes)
{
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        arquivo.cancelWriting();
        return false;
    }
    return arquivo.commit();
}
