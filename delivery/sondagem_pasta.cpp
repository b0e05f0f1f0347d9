#include "delivery/sondagem_pasta.h"

#include <QByteArray>
#include <QFile>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{

std::mutex& TravaDaConsulta()
{
    static std::mutex trava;
    return trava;
}

ConsultaDePasta& ConsultaDefinida()
{
    static ConsultaDePasta consulta;
    return consulta;
}

ConsultaDePasta ConsultaAtual()
{
    const std::lock_guard<std::mutex> trava(TravaDaConsulta());
    return ConsultaDefinida();
}

struct Resposta {
    int resultado = -1;
    struct stat info = {};
};

Resposta Perguntar(const ConsultaDePasta& consulta, const QByteArray& caminho)
{
    Resposta resposta;
    resposta.resultado = consulta ? consulta(caminho.constData(), &resposta.info)
                                  : ::stat(caminho.constData(), &resposta.info);
    return resposta;
}

} // namespace

void DefinirConsultaDePasta(ConsultaDePasta consulta)
{
    const std::lock_guard<std::mutex> trava(TravaDaConsulta());
    ConsultaDefinida() = std::move(consulta);
}

bool SondarPasta(const QString& pasta, struct stat& info)
{
    const QByteArray caminho = QFile::encodeName(pasta);
    ConsultaDePasta consulta = ConsultaAtual();
    std::promise<Resposta> promessa;
    std::future<Resposta> futuro = promessa.get_future();
    try {
        // Detached: when the folder never answers, the helper stays blocked on copies of its own.
        std::thread([caminho, consulta, promessa = std::move(promessa)]() mutable {
            promessa.set_value(Perguntar(consulta, caminho));
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: asked here, as it was before any folder could hold the start.
        const Resposta resposta = Perguntar(consulta, caminho);
        info = resposta.info;
        return resposta.resultado == 0;
    }
    if (futuro.wait_for(kEsperaSondagem) != std::future_status::ready)
        return false;
    const Resposta resposta = futuro.get();
    info = resposta.info;
    return resposta.resultado == 0;
}
