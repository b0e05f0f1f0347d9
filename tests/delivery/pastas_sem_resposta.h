#pragma once
// Folders that do not answer, through the program's seams: asking the system for one of them
// (stat) or listing one of them blocks until the test lets them go, as a share gone or a stuck drive
// holds whoever asks. Asked or listed on the thread that set them (the start's, a screen's), they do
// not block, so that a regression fails the test instead of hanging it: they only say so. Folders
// may also be made up (a removable drive's mount point), answering as folders without being there.
// Every blocked question is let go when the object goes, so that no helper thread is left blocked.
// While it lives, the program waits for a folder its own bound.

#include "delivery/pasta_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "tests/delivery/ajudantes_no_fim.h"
#include "tests/support/espera_pasta.h"
#include "tests/support/prazo.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace sem_resposta
{

// How long a test lets the program take where it waits once for folders that do not answer: far
// above that one bounded wait, far below one wait per folder or a wait that never ends. A guard
// against hanging, not a measure.
inline constexpr auto kMuitasEsperas = 10 * kEsperaSondagem;

class PastasQueNaoRespondem
{
  public:
    // `semResposta`: the folders (by their names) whose question blocks; `semListagem`: those whose
    // listing blocks; `paramAposListar`: those whose first listing answers and whose every later one
    // blocks, as a share that goes away just after the folder was first read.
    explicit PastasQueNaoRespondem(const QStringList& semResposta, const QStringList& semListagem = {},
                                   const QStringList& paramAposListar = {})
        : estado_(std::make_shared<Estado>())
    {
        estado_->semResposta = QSet<QString>(semResposta.begin(), semResposta.end());
        estado_->semListagem = QSet<QString>(semListagem.begin(), semListagem.end());
        estado_->paramAposListar = QSet<QString>(paramAposListar.begin(), paramAposListar.end());
        estado_->quem = std::this_thread::get_id();
        DefinirConsultaDePasta([estado = estado_](const char* caminho, struct stat* info) {
            const QString pasta = QFile::decodeName(caminho);
            bool inventada = false;
            {
                std::unique_lock<std::mutex> trava(estado->trava);
                ++estado->perguntas[pasta];
                inventada = estado->inventadas.contains(pasta);
                if (estado->semResposta.contains(Nome(pasta)))
                    Bloquear(*estado, trava, estado->perguntadaAqui);
            }
            if (inventada) {
                *info = {};
                info->st_mode = S_IFDIR | 0755;
                return 0;
            }
            return ::stat(caminho, info);
        });
        DefinirVigiaLeituraPasta([estado = estado_](const QString& pasta) {
            std::unique_lock<std::mutex> trava(estado->trava);
            const int vez = ++estado->listagens[Nome(pasta)];
            if (estado->semListagem.contains(Nome(pasta)) ||
                (vez > 1 && estado->paramAposListar.contains(Nome(pasta))))
                Bloquear(*estado, trava, estado->listadaAqui);
        });
        DefinirVigiaEsperaPasta([estado = estado_](const QString&) {
            const std::lock_guard<std::mutex> trava(estado->trava);
            ++estado->esperas;
        });
    }
    ~PastasQueNaoRespondem()
    {
        Soltar();
        DefinirVigiaEsperaPasta(nullptr);
        DefinirVigiaLeituraPasta(nullptr);
        DefinirConsultaDePasta(nullptr);
    }
    PastasQueNaoRespondem(const PastasQueNaoRespondem&) = delete;
    PastasQueNaoRespondem& operator=(const PastasQueNaoRespondem&) = delete;

    // A folder that is not there answers as an empty one (its listing finds nothing).
    void Inventar(const QString& caminho)
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        estado_->inventadas.insert(caminho);
    }

    // How many times the system was asked for the folder at `caminho` (whole path), or for folders
    // of that name.
    int Perguntas(const QString& caminho) const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        int total = 0;
        for (const auto& [pasta, vezes] : estado_->perguntas)
            if (pasta == caminho || Nome(pasta) == caminho)
                total += vezes;
        return total;
    }
    // How many times a folder of that name was listed.
    int Listagens(const QString& nome) const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        const auto achada = estado_->listagens.find(nome);
        return achada == estado_->listagens.end() ? 0 : achada->second;
    }
    // How many waits for a folder the program ran out without an answer.
    int Esperas() const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        return estado_->esperas;
    }
    // Whether `quantos` questions or listings are held, waiting for them to be (up to the tests'
    // deadline: on a busy machine a helper may come late to its question).
    bool EsperarPresos(int quantos = 1) const
    {
        std::unique_lock<std::mutex> trava(estado_->trava);
        return estado_->mudou.wait_for(trava, prazo::kEvento,
                                       [this, quantos] { return estado_->esperando >= quantos; });
    }
    // Whether one was asked, or listed, on the thread that set them: that thread would have waited.
    bool PerguntadaAqui() const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        return estado_->perguntadaAqui;
    }
    bool ListadaAqui() const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        return estado_->listadaAqui;
    }
    // They answer from now on; returns once nothing is held any longer.
    void Soltar()
    {
        std::unique_lock<std::mutex> trava(estado_->trava);
        estado_->solta = true;
        estado_->mudou.notify_all();
        estado_->mudou.wait(trava, [this] { return estado_->esperando == 0; });
    }

  private:
    struct Estado {
        std::mutex trava;
        std::condition_variable mudou;
        std::thread::id quem;
        QSet<QString> semResposta;
        QSet<QString> semListagem;
        QSet<QString> paramAposListar;
        QSet<QString> inventadas;
        std::map<QString, int> perguntas;
        std::map<QString, int> listagens;
        int esperas = 0;
        int esperando = 0;
        bool solta = false;
        bool perguntadaAqui = false;
        bool listadaAqui = false;
    };

    static QString Nome(const QString& pasta)
    {
        return pasta.section(u'/', -1, -1, QString::SectionSkipEmpty);
    }

    static void Bloquear(Estado& estado, std::unique_lock<std::mutex>& trava, bool& aqui)
    {
        if (std::this_thread::get_id() == estado.quem) {
            aqui = true;
            return;
        }
        ++estado.esperando;
        estado.mudou.notify_all();
        estado.mudou.wait(trava, [&] { return estado.solta; });
        --estado.esperando;
        estado.mudou.notify_all();
    }

    // The program's own bound while folders stop answering here.
    espera_pasta::EsperaDoPrograma espera_;
    std::shared_ptr<Estado> estado_;
};

} // namespace sem_resposta
