#pragma once
// Makes the flush of a written file onto the disk (SincronizarArquivo, model/gravacao_completa.h)
// answer an error number, as a disk does that reports an error when its cache is written out: at
// the n-th flush only, or at every one. Counts the flushes and records the file of each, failed
// ones included. The folder flushes and the changes VigiaGravacao counts are not among them. For
// the tests of every folder that saves.
//
//   SincronizacaoFalha contagem;                 // how many files an operation flushes
//   for (int n = 1;; ++n) {
//       SincronizacaoFalha falha(EIO, n);        // only the n-th flush fails
//       Operar();
//       if (falha.Total() < n) break;            // there was no n-th flush: nothing failed
//   }

#include "model/gravacao_completa.h"

#include <QString>
#include <QStringList>
#include <memory>

class SincronizacaoFalha
{
  public:
    // `erro` 0 only counts; `n` 0 fails every flush.
    explicit SincronizacaoFalha(int erro = 0, int n = 0) : estado_(std::make_shared<Estado>())
    {
        DefinirVigiaSincronizacaoArquivo([estado = estado_, erro, n](const QString& caminho) {
            estado->caminhos << caminho;
            return n == 0 || estado->caminhos.size() == n ? erro : 0;
        });
    }
    ~SincronizacaoFalha() { DefinirVigiaSincronizacaoArquivo(nullptr); }
    SincronizacaoFalha(const SincronizacaoFalha&) = delete;
    SincronizacaoFalha& operator=(const SincronizacaoFalha&) = delete;

    int Total() const { return static_cast<int>(estado_->caminhos.size()); }
    const QStringList& Caminhos() const { return estado_->caminhos; }

  private:
    struct Estado {
        QStringList caminhos;
    };
    std::shared_ptr<Estado> estado_;
};
