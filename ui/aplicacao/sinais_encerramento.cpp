#include "ui/aplicacao/sinais_encerramento.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "model/classe_str.h"
#include "model/motivo_sistema.h"

namespace
{

// Where the handler writes: made once and never closed, since the handlers never go.
int canalDosSinais[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept for the code it interrupted.
void EscreverSinalNoCanal(int sinal)
{
    const int erro = errno;
    const auto numero = static_cast<unsigned char>(sinal);
    // A full pipe already holds signals to read: this one adds nothing.
    [[maybe_unused]] const ssize_t escrito = ::write(canalDosSinais[1], &numero, 1);
    errno = erro;
}

bool AbrirCanalDosSinais()
{
    static const bool aberto = ::pipe2(canalDosSinais, O_CLOEXEC | O_NONBLOCK) == 0;
    return aberto;
}

// A call interrupted by a signal goes on (SA_RESTART); the handler runs with the others held.
void InstalarTratadoresDeSinais()
{
    for (const int sinal : TSinaisEncerramento::kSinais) {
        struct sigaction atual = {};
        if (::sigaction(sinal, nullptr, &atual) != 0 || atual.sa_handler == SIG_IGN)
            continue;
        struct sigaction acao = {};
        acao.sa_handler = EscreverSinalNoCanal;
        sigfillset(&acao.sa_mask);
        acao.sa_flags = SA_RESTART;
        ::sigaction(sinal, &acao, nullptr);
    }
}

} // namespace

TSinaisEncerramento::TSinaisEncerramento(std::function<void(int)> aoPrimeiro, QObject* pai)
    : QObject(pai), aoPrimeiro_(std::move(aoPrimeiro))
{
    if (!AbrirCanalDosSinais()) {
        // Without the pipe a signal ends the program as it always did.
        TClasseStr::GravarLog(QStringLiteral("Sinais de encerramento não atendidos: ") +
                              MotivoDoSistema(errno));
        return;
    }
    // What an earlier listener left unread was its own.
    unsigned char antigo = 0;
    while (::read(canalDosSinais[0], &antigo, 1) == 1) {
    }
    InstalarTratadoresDeSinais();
    notificador_ = std::make_unique<QSocketNotifier>(canalDosSinais[0], QSocketNotifier::Read);
    connect(notificador_.get(), &QSocketNotifier::activated, this, [this] { Ler(); });
}

TSinaisEncerramento::~TSinaisEncerramento() = default;

void TSinaisEncerramento::Ler()
{
    unsigned char numero = 0;
    while (::read(canalDosSinais[0], &numero, 1) == 1) {
        if (++recebidos_ > 1) {
            TClasseStr::GravarLog(
                QStringLiteral("Sinal %1 recebido com o encerramento em curso").arg(numero));
            continue;
        }
        TClasseStr::GravarLog(QStringLiteral("Sinal %1 recebido: encerrando").arg(numero));
        aoPrimeiro_(numero);
    }
}
