#include "delivery/sondagem_pasta.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <future>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{

using Relogio = std::chrono::steady_clock;

// At most so many questions side by side: a store whose marks name thousands of folders asks for
// the rest one at a time.
constexpr std::size_t kMaximoAntecipadas = 64;

struct Resposta {
    int resultado = -1;
    struct stat info = {};
};

// A question on its way: its answer and until when the asker waits for it.
struct Pergunta {
    std::shared_future<Resposta> resposta;
    Relogio::time_point prazo;
};

struct Sondagens {
    std::mutex trava;
    ConsultaDePasta consulta;
    // By folder, cleaned: those asked and not heard yet. One that did not answer in time stays,
    // so that neither it nor a folder under it is asked again while its helper is held.
    std::map<QByteArray, Pergunta> perguntas;
    // While a SondagemDePastas lives, answers are kept for the folder's next question.
    int guardando = 0;
};

Sondagens& Estado()
{
    static Sondagens estado;
    return estado;
}

QByteArray Chave(const QString& pasta)
{
    return QFile::encodeName(QDir::cleanPath(pasta));
}

Resposta Perguntar(const ConsultaDePasta& consulta, const QByteArray& caminho)
{
    Resposta resposta;
    resposta.resultado = consulta ? consulta(caminho.constData(), &resposta.info)
                                  : ::stat(caminho.constData(), &resposta.info);
    return resposta;
}

// A helper thread asks; detached, so that when the folder never answers it stays blocked on copies
// of its own. With no thread to spare the question is asked here, as it was before any folder could
// hold the start.
Pergunta Lancar(const ConsultaDePasta& consulta, const QByteArray& caminho)
{
    const Relogio::time_point prazo = Relogio::now() + kEsperaSondagem;
    std::promise<Resposta> promessa;
    std::shared_future<Resposta> resposta = promessa.get_future().share();
    try {
        std::thread([caminho, consulta, promessa = std::move(promessa)]() mutable {
            promessa.set_value(Perguntar(consulta, caminho));
        }).detach();
    } catch (const std::system_error&) {
        std::promise<Resposta> aqui;
        aqui.set_value(Perguntar(consulta, caminho));
        resposta = aqui.get_future().share();
    }
    return {resposta, prazo};
}

bool Pronta(const Pergunta& pergunta)
{
    return pergunta.resposta.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Whether a folder still unanswered lies on the way to `caminho` (it, or a folder above it).
bool AlemDeUmaSemResposta(const Sondagens& estado, const QByteArray& caminho)
{
    for (const auto& [pasta, pergunta] : estado.perguntas)
        if ((caminho == pasta || caminho.startsWith(pasta.endsWith('/') ? pasta : pasta + '/')) &&
            Relogio::now() >= pergunta.prazo && !Pronta(pergunta))
            return true;
    return false;
}

} // namespace

void DefinirConsultaDePasta(ConsultaDePasta consulta)
{
    Sondagens& estado = Estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    estado.consulta = std::move(consulta);
    estado.perguntas.clear();
}

SondagemDePastas::SondagemDePastas(const QStringList& pastas)
{
    Sondagens& estado = Estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    ++estado.guardando;
    std::size_t lancadas = 0;
    for (const QString& pasta : pastas) {
        const QByteArray caminho = Chave(pasta);
        if (lancadas == kMaximoAntecipadas)
            break;
        if (estado.perguntas.count(caminho) || AlemDeUmaSemResposta(estado, caminho))
            continue;
        estado.perguntas.emplace(caminho, Lancar(estado.consulta, caminho));
        ++lancadas;
    }
}

SondagemDePastas::~SondagemDePastas()
{
    Sondagens& estado = Estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    if (--estado.guardando == 0)
        std::erase_if(estado.perguntas, [](const auto& pergunta) { return Pronta(pergunta.second); });
}

bool SondarPasta(const QString& pasta, struct stat& info)
{
    Sondagens& estado = Estado();
    const QByteArray caminho = Chave(pasta);
    Pergunta pergunta;
    {
        const std::lock_guard<std::mutex> trava(estado.trava);
        auto encontrada = estado.perguntas.find(caminho);
        if (encontrada == estado.perguntas.end()) {
            if (AlemDeUmaSemResposta(estado, caminho))
                return false;
            encontrada = estado.perguntas.emplace(caminho, Lancar(estado.consulta, caminho)).first;
        }
        pergunta = encontrada->second;
    }
    if (pergunta.resposta.wait_until(pergunta.prazo) != std::future_status::ready)
        return false;
    {
        // Asked again later, a folder may have come or gone: its answer is kept only while a
        // SondagemDePastas asks for it.
        const std::lock_guard<std::mutex> trava(estado.trava);
        if (estado.guardando == 0)
            estado.perguntas.erase(caminho);
    }
    const Resposta resposta = pergunta.resposta.get();
    info = resposta.info;
    return resposta.resultado == 0;
}
