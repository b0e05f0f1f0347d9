#pragma once
// Makes one folder flush (SincronizarPasta, persistence/arquivos.h) fail as a disk that reports an
// error there ("Erro de entrada e saída"): the n-th flush of a folder inside `dentroDe` (of any
// folder when empty), the others let run. Counts those flushes and records the folder of each,
// the failed one included. The changes VigiaGravacao counts and the flushes of a file's own bytes
// (SincronizacaoFalha) are not among them; VigiaGravacao watches the same flushes, so the two are
// never alive together. For the walks that make every folder flush of an operation fail in turn:
//
//   for (int n = 1;; ++n) {
//       SincronizacaoPastaFalha falha(n, Dados());
//       Operar();
//       if (falha.Total() < n) break;            // there was no n-th flush: nothing failed
//   }

#include "persistence/arquivos.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <memory>

class SincronizacaoPastaFalha
{
  public:
    // `n` 0 only counts.
    explicit SincronizacaoPastaFalha(int n = 0, const QString& dentroDe = QString())
        : estado_(std::make_shared<Estado>())
    {
        const QString raiz = dentroDe.isEmpty() ? QString() : QDir::cleanPath(dentroDe);
        DefinirVigiaSincronizacao([estado = estado_, n, raiz](const QString& pasta) {
            const QString limpa = QDir::cleanPath(pasta);
            if (!raiz.isEmpty() && limpa != raiz && !limpa.startsWith(raiz + QLatin1Char('/')))
                return QString();
            estado->pastas << pasta;
            return estado->pastas.size() == n ? MotivoDoSistema(EIO) : QString();
        });
    }
    ~SincronizacaoPastaFalha() { DefinirVigiaSincronizacao(nullptr); }
    SincronizacaoPastaFalha(const SincronizacaoPastaFalha&) = delete;
    SincronizacaoPastaFalha& operator=(const SincronizacaoPastaFalha&) = delete;

    int Total() const { return static_cast<int>(estado_->pastas.size()); }
    const QStringList& Pastas() const { return estado_->pastas; }

  private:
    struct Estado {
        QStringList pastas;
    };
    std::shared_ptr<Estado> estado_;
};
