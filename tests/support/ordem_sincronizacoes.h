#pragma once
// Where the folder flushes of a change of the store stand among its steps, as VigiaGravacao
// recorded them (Passos). A power cut keeps of a folder only the names it flushed, so:
// - every folder of the journal holding a kept file is flushed after its last kept file and
//   before the journal's list is written (from then on the list counts on those files);
// - every folder whose names changed is flushed after its last change and before the list is
//   removed, whether the change stands (its confirmation) or is put back.

#include "tests/support/vigia_gravacao.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

struct OrdemSincronizacoes {
    QStringList falhas;      // one line per folder out of its place
    int listasGravadas = 0;  // how many times the journal's list was written...
    int listasRemovidas = 0; // ...and removed, by a confirmation or a put-back
};

inline OrdemSincronizacoes ConferirSincronizacoes(const QList<PassoVigiado>& passos, const QString& dados)
{
    const QString diario = QDir::cleanPath(dados + QStringLiteral("/.transacao"));
    const QString lista = diario + QStringLiteral("/manifesto");
    const auto pastaDe = [](const QString& caminho) { return QFileInfo(QDir::cleanPath(caminho)).path(); };
    const auto sincronizada = [&passos](const QString& pasta, qsizetype depoisDe, qsizetype antesDe) {
        for (qsizetype i = depoisDe + 1; i < antesDe; ++i)
            if (passos[i].tipo == PassoVigiado::Sincroniza && QDir::cleanPath(passos[i].caminho) == pasta)
                return true;
        return false;
    };
    OrdemSincronizacoes ordem;
    // The last step that changed each folder's names, not yet required to be flushed.
    QMap<QString, qsizetype> guardados;
    QMap<QString, qsizetype> alteradas;
    const auto exigir = [&](QMap<QString, qsizetype>& pastas, qsizetype passo, const QString& antesDe) {
        for (auto it = pastas.cbegin(); it != pastas.cend(); ++it)
            if (!sincronizada(it.key(), it.value(), passo))
                ordem.falhas << QStringLiteral(
                                    "%1 (alterada no passo %2) não sincronizada antes de %3 (passo %4)")
                                    .arg(it.key())
                                    .arg(it.value())
                                    .arg(antesDe)
                                    .arg(passo);
        pastas.clear();
    };
    for (qsizetype i = 0; i < passos.size(); ++i) {
        const PassoVigiado& passo = passos[i];
        const QString caminho = QDir::cleanPath(passo.caminho);
        if (passo.tipo == PassoVigiado::Sincroniza)
            continue;
        if (caminho == lista && passo.tipo == PassoVigiado::Ocupa) {
            exigir(guardados, i, QStringLiteral("a lista ser gravada"));
            ++ordem.listasGravadas;
        } else if (caminho == lista) {
            exigir(alteradas, i, QStringLiteral("a lista ser removida"));
            ++ordem.listasRemovidas;
        } else if (caminho.startsWith(diario + QLatin1Char('/'))) {
            guardados[pastaDe(caminho)] = i;
        } else {
            alteradas[pastaDe(caminho)] = i;
        }
    }
    return ordem;
}
