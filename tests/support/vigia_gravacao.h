#pragma once
// Watches every change the program makes to its own files (persistence/arquivos.h,
// DefinirVigiaAlteracao): counts them, makes the disk fill up at the N-th (that change and every
// later one that needs room, a new folder included, fail with a full disk's reason,
// MotivoDoSistema(ENOSPC)), makes the disk fail at the N-th (that change and every later one fail
// with MotivoDoSistema(EIO), renames and removals too), or ends the process at the N-th as a kill
// would end it. It records the folder flushes too, in their place among the changes (Passos),
// without counting them. For tests that link the persistence library.
//
//   VigiaGravacao contagem;                      // how many changes an operation makes
//   Operar();
//   for (int n = 1; n <= contagem.Total(); ++n) {
//       VigiaGravacao cheio(VigiaGravacao::Encher, n);
//       EXPECT_ANY_THROW(Operar());              // the n-th change fails, and every later one
//   }

#include "persistence/arquivos.h"

#include "tests/support/ajudantes_idos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

// One step the watcher saw, in the order of all: a change of a file, which needs room or not, or a
// folder flush (SincronizarPasta), which is never counted among the changes nor made to fail.
struct PassoVigiado {
    enum Tipo { Ocupa, Livre, Sincroniza } tipo;
    QString caminho;
};

class VigiaGravacao
{
  public:
    // PararNoPasso ends the process at the N-th step of any kind, a folder flush included: after
    // the last change of a file there are still flushes to stop at.
    enum Acao { Contar, Encher, Parar, Falhar, PararNoPasso };
    static constexpr int CodigoParada = 77;

    explicit VigiaGravacao(Acao acao = Contar, int n = 0) : estado_(std::make_shared<Estado>())
    {
        estado_->acao = acao;
        estado_->n = n;
        DefinirVigiaAlteracao([estado = estado_](const QString& caminho, bool ocupaEspaco) -> QString {
            estado->caminhos << caminho;
            estado->passos.push_back({ocupaEspaco ? PassoVigiado::Ocupa : PassoVigiado::Livre, caminho});
            estado->PararSeChegou();
            const int ordem = static_cast<int>(estado->caminhos.size());
            if (estado->acao == Parar && ordem == estado->n)
                ::_exit(CodigoParada);
            // A full disk refuses what needs room from then on, never a rename or a removal.
            if (estado->acao == Encher && ordem >= estado->n && ocupaEspaco)
                return MotivoDoSistema(ENOSPC);
            // A failing disk refuses everything from then on.
            if (estado->acao == Falhar && ordem >= estado->n)
                return MotivoDoSistema(EIO);
            return QString();
        });
        DefinirVigiaSincronizacao([estado = estado_](const QString& pasta) {
            estado->passos.push_back({PassoVigiado::Sincroniza, pasta});
            estado->PararSeChegou();
            return QString();
        });
    }
    ~VigiaGravacao()
    {
        DefinirVigiaAlteracao(nullptr);
        DefinirVigiaSincronizacao(nullptr);
    }
    VigiaGravacao(const VigiaGravacao&) = delete;
    VigiaGravacao& operator=(const VigiaGravacao&) = delete;

    // Changes seen so far, failed ones included, and the file of each.
    int Total() const { return static_cast<int>(estado_->caminhos.size()); }
    const QStringList& Caminhos() const { return estado_->caminhos; }
    // Every step seen so far, the folder flushes among the changes.
    const QList<PassoVigiado>& Passos() const { return estado_->passos; }

  private:
    struct Estado {
        Acao acao = Contar;
        int n = 0;
        QStringList caminhos;
        QList<PassoVigiado> passos;

        void PararSeChegou() const
        {
            if (acao == PararNoPasso && passos.size() == n)
                ::_exit(CodigoParada);
        }
    };
    std::shared_ptr<Estado> estado_;
};

// Runs `acao` in a child process that ends at its n-th change of a file (with PararNoPasso, at its
// n-th step of any kind), before the change is made, as if the program were killed there. True when the child
// was ended there; false when it finished (or failed) before making n changes.
inline bool ExecutarInterrompido(int n, const std::function<void()>& acao,
                                 VigiaGravacao::Acao parar = VigiaGravacao::Parar)
{
    EsperarAjudantesIrem();
    const pid_t filho = ::fork();
    if (filho == 0) {
        VigiaGravacao parada(parar, n);
        try {
            acao();
        } catch (...) {
        }
        ::_exit(0);
    }
    int situacao = 0;
    if (filho < 0 || ::waitpid(filho, &situacao, 0) != filho)
        return false;
    return WIFEXITED(situacao) && WEXITSTATUS(situacao) == VigiaGravacao::CodigoParada;
}
