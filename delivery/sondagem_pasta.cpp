#include "delivery/sondagem_pasta.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace
{

using Relogio = std::chrono::steady_clock;

struct Resposta {
    int resultado = -1;
    struct stat info = {};
};

// A question on its way, or answered: its answer, until when the asker waits for it, and whether it
// is remembered as one that did not answer.
struct Pergunta {
    std::shared_future<Resposta> resposta;
    Relogio::time_point prazo;
    bool semResposta = false;
    std::uint64_t numero = 0;
};

struct Sondagens {
    std::mutex trava;
    ConsultaDePasta consulta;
    VigiaEsperaPasta vigiaEspera;
    // By folder, cleaned: those asked and not heard yet, the answers kept while a SondagemDePastas
    // lives, and, for the program's life, those that did not answer in time.
    std::map<QByteArray, Pergunta> perguntas;
    int guardando = 0;
    std::uint64_t perguntadas = 0;
};

Sondagens& Estado()
{
    static Sondagens estado;
    return estado;
}

// The helper threads running, by the number each was started with, and what each does.
struct Ajudantes {
    std::mutex trava;
    std::map<std::uint64_t, QString> vivos;
    std::uint64_t lancados = 0;
};

Ajudantes& EmCurso()
{
    static Ajudantes ajudantes;
    return ajudantes;
}

std::atomic<std::chrono::milliseconds::rep> esperaSondagem{
    std::chrono::milliseconds(kEsperaSondagem).count()};

QByteArray ChaveSondagem(const QString& pasta)
{
    return QFile::encodeName(QDir::cleanPath(pasta));
}

bool Pronta(const std::shared_future<Resposta>& resposta)
{
    return resposta.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool SemResposta(const Pergunta& pergunta, Relogio::time_point agora)
{
    return pergunta.semResposta || (agora >= pergunta.prazo && !Pronta(pergunta.resposta));
}

// Whether a folder that did not answer lies on the way to `caminho` (it, or a folder above it).
bool AlemDeUmaSemResposta(const Sondagens& estado, const QByteArray& caminho, Relogio::time_point agora)
{
    for (const auto& [pasta, pergunta] : estado.perguntas)
        if ((caminho == pasta || caminho.startsWith(pasta.endsWith('/') ? pasta : pasta + '/')) &&
            SemResposta(pergunta, agora))
            return true;
    return false;
}

} // namespace

void NomearAjudante()
{
    pthread_setname_np(pthread_self(), kNomeDoAjudante);
}

std::chrono::milliseconds EsperaSondagem()
{
    return std::chrono::milliseconds(esperaSondagem.load());
}

void DefinirEsperaSondagem(std::chrono::milliseconds espera)
{
    esperaSondagem = espera.count();
}

void LancarAjudante(const QString& oQue, std::function<void()> trabalho)
{
    Ajudantes& ajudantes = EmCurso();
    std::uint64_t numero = 0;
    {
        const std::lock_guard<std::mutex> trava(ajudantes.trava);
        numero = ++ajudantes.lancados;
        ajudantes.vivos.emplace(numero, oQue);
    }
    // Counted until the work and everything it captured are gone, however it ends: only then may
    // the program's end free what the work could touch.
    struct Fim {
        std::uint64_t numero;
        ~Fim()
        {
            Ajudantes& emCurso = EmCurso();
            const std::lock_guard<std::mutex> trava(emCurso.trava);
            emCurso.vivos.erase(numero);
        }
    };
    try {
        std::thread([numero, trabalho = std::move(trabalho)]() mutable {
            const Fim fim{numero};
            std::function<void()> proprio;
            proprio.swap(trabalho);
            NomearAjudante();
            proprio();
        }).detach();
    } catch (const std::system_error&) {
        const Fim fim{numero};
        throw;
    }
}

namespace
{

// A helper thread asks; detached, so that when the folder never answers it stays blocked on copies
// of its own. With no thread to spare, nothing is asked: the folder is taken as not answering this
// time, since asking here could hold the asker for good.
std::optional<std::shared_future<Resposta>> Lancar(const ConsultaDePasta& consulta, const QByteArray& caminho)
{
    auto promessa = std::make_shared<std::promise<Resposta>>();
    std::shared_future<Resposta> resposta = promessa->get_future().share();
    try {
        LancarAjudante(QStringLiteral("the question of %1").arg(QFile::decodeName(caminho)),
                       [caminho, consulta, promessa] {
                           Resposta dada;
                           dada.resultado = consulta ? consulta(caminho.constData(), &dada.info)
                                                     : ::stat(caminho.constData(), &dada.info);
                           promessa->set_value(dada);
                       });
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return resposta;
}

// Launched and kept, under the given bound; false when no helper could be made.
bool Perguntar(Sondagens& estado, const QByteArray& caminho, Relogio::time_point prazo)
{
    const auto resposta = Lancar(estado.consulta, caminho);
    if (!resposta)
        return false;
    estado.perguntas[caminho] = {*resposta, prazo, false, ++estado.perguntadas};
    return true;
}

// How often a window's thread that waits draws the window and runs its timers.
constexpr std::chrono::milliseconds kPassoDaJanela{20};

bool NaJanela()
{
    const QCoreApplication* aplicacao = QCoreApplication::instance();
    return aplicacao && QThread::currentThread() == aplicacao->thread();
}

// While the window's thread waits on a folder, the user's clicks, keys and close boxes that reach its
// windows are dropped. Let through, one would act on a screen whose work is still running (a second
// recording started inside the first, the dialog closed under it); held back until the wait ends, as
// Qt holds them, it would act then on what the user saw while the screen was busy (the recording
// started again once the first was told).
class RetencaoDeEntrada : public QObject
{
  public:
    // Drops input for the life of the outermost one of the window's thread.
    class Escopo
    {
      public:
        Escopo()
        {
            if (abertos_++ == 0) {
                retencao_ = std::make_unique<RetencaoDeEntrada>();
                QCoreApplication::instance()->installEventFilter(retencao_.get());
            }
        }
        ~Escopo()
        {
            if (--abertos_ > 0 || !retencao_)
                return;
            // What the window system queued while the last step waited is dropped too, not left for
            // after the wait.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // A watcher that goes takes itself off the application's list.
            retencao_.reset();
        }
        Escopo(const Escopo&) = delete;
        Escopo& operator=(const Escopo&) = delete;

      private:
        static inline int abertos_ = 0;
        static inline std::unique_ptr<RetencaoDeEntrada> retencao_;
    };

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // What the window system delivers reaches the window first (and a key's shortcut, before it);
        // what the program sends to its own widgets is not the user's.
        if (evento->type() != QEvent::Shortcut && !(objeto->isWindowType() && evento->spontaneous()))
            return QObject::eventFilter(objeto, evento);
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Close:
            // A close refused: the window stays.
            evento->ignore();
            return true;
        default:
            return QObject::eventFilter(objeto, evento);
        }
    }
};

// Waits for `fim` until the bound `limite()` gives (read again at each step: a work that answers moves
// it on), drawing the window meanwhile when `espera` asks for it and this is the window's thread, the
// user's input dropped. Whether it ended in time.
template <typename Futuro, typename Limite>
bool EsperarAte(const Futuro& fim, const Limite& limite, EsperaDaJanela espera)
{
    const bool janela = espera == EsperaDaJanela::Desenhando && NaJanela();
    // From the first time the window is drawn: a wait that ends at once changes nothing of the window.
    std::optional<RetencaoDeEntrada::Escopo> retencao;
    for (;;) {
        const Relogio::time_point ate = limite();
        const Relogio::time_point agora = Relogio::now();
        if (agora >= ate)
            return fim.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (fim.wait_until(janela ? std::min(ate, agora + kPassoDaJanela) : ate) == std::future_status::ready)
            return true;
        if (janela) {
            if (!retencao)
                retencao.emplace();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
}

void AvisarVigiaEspera(const QString& pasta)
{
    VigiaEsperaPasta vigia;
    {
        Sondagens& estado = Estado();
        const std::lock_guard<std::mutex> trava(estado.trava);
        vigia = estado.vigiaEspera;
    }
    if (vigia)
        vigia(pasta);
}

// Waits for `fim` until `prazo`; a wait that had time left and ran it out is told to the watcher.
template <typename Futuro>
bool Aguardar(const Futuro& fim, Relogio::time_point prazo, const QString& pasta,
              EsperaDaJanela espera = EsperaDaJanela::Parada)
{
    const bool aTempo = Relogio::now() < prazo;
    if (EsperarAte(
            fim, [prazo] { return prazo; }, espera))
        return true;
    if (aTempo)
        AvisarVigiaEspera(pasta);
    return false;
}

RespostaDaPasta Esperar(const QString& pasta, const QByteArray& caminho, const Pergunta& pergunta,
                        struct stat& info, EsperaDaJanela espera)
{
    Sondagens& estado = Estado();
    const bool respondeu = Aguardar(pergunta.resposta, pergunta.prazo, pasta, espera);
    {
        const std::lock_guard<std::mutex> trava(estado.trava);
        const auto encontrada = estado.perguntas.find(caminho);
        const bool mesma =
            encontrada != estado.perguntas.end() && encontrada->second.numero == pergunta.numero;
        if (!respondeu) {
            if (mesma)
                encontrada->second.semResposta = true;
            return RespostaDaPasta::SemResposta;
        }
        // Asked again later, a folder may have come or gone: its answer is kept only while a
        // SondagemDePastas asks for it.
        if (mesma && estado.guardando == 0)
            estado.perguntas.erase(encontrada);
    }
    const Resposta resposta = pergunta.resposta.get();
    info = resposta.info;
    return resposta.resultado == 0 ? RespostaDaPasta::Encontrada : RespostaDaPasta::Ausente;
}

thread_local const std::atomic<bool>* abandono = nullptr;
// Until when the asker of ExecutarNaPastaEscolhida waits for the work on this thread, in the clock's
// ticks: each step that answered moves it on.
thread_local std::atomic<Relogio::rep>* prazoDoTrabalho = nullptr;

// A folder's work on a detached helper: whoever asked may stop waiting for it (`abandonado`) and go
// on; a bound it extends as it goes (`prazo`) is given only to the work that may extend it.
struct Ajudante {
    std::promise<void> fim;
    std::atomic<bool> abandonado{false};
    std::atomic<Relogio::rep> prazo{0};
};

// Starts `executar` on a helper of its own, a work on `pasta`; its end, or what it raised, reaches
// `ajudante->fim`. Raises std::system_error when no thread can be had.
void Lancar(const QString& pasta, const std::shared_ptr<Ajudante>& ajudante, std::function<void()> executar,
            bool comPrazo)
{
    LancarAjudante(QStringLiteral("a work on %1").arg(pasta),
                   [ajudante, executar = std::move(executar), comPrazo] {
                       abandono = &ajudante->abandonado;
                       if (comPrazo)
                           prazoDoTrabalho = &ajudante->prazo;
                       try {
                           executar();
                           ajudante->fim.set_value();
                       } catch (...) {
                           ajudante->fim.set_exception(std::current_exception());
                       }
                   });
}

} // namespace

void DefinirConsultaDePasta(ConsultaDePasta consulta)
{
    Sondagens& estado = Estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    estado.consulta = std::move(consulta);
    estado.perguntas.clear();
}

void DefinirVigiaEsperaPasta(VigiaEsperaPasta vigia)
{
    Sondagens& estado = Estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    estado.vigiaEspera = std::move(vigia);
}

SondagemDePastas::SondagemDePastas(const QStringList& pastas, bool deNovo)
{
    Sondagens& estado = Estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    ++estado.guardando;
    const Relogio::time_point agora = Relogio::now();
    const Relogio::time_point prazo = agora + EsperaSondagem();
    for (const QString& pasta : pastas) {
        const QByteArray caminho = ChaveSondagem(pasta);
        if (const auto achada = estado.perguntas.find(caminho); achada != estado.perguntas.end()) {
            Pergunta& pergunta = achada->second;
            if (!deNovo || !SemResposta(pergunta, agora))
                continue;
            // Chosen by the user: asked again. A helper still held by the earlier question is
            // waited for anew rather than joined by another.
            if (!Pronta(pergunta.resposta)) {
                pergunta.prazo = prazo;
                pergunta.semResposta = false;
                continue;
            }
        } else if (!deNovo && AlemDeUmaSemResposta(estado, caminho, agora)) {
            continue;
        }
        Perguntar(estado, caminho, prazo);
    }
}

SondagemDePastas::~SondagemDePastas()
{
    Sondagens& estado = Estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    if (--estado.guardando != 0)
        return;
    const Relogio::time_point agora = Relogio::now();
    for (auto pergunta = estado.perguntas.begin(); pergunta != estado.perguntas.end();) {
        pergunta->second.semResposta = SemResposta(pergunta->second, agora);
        if (!pergunta->second.semResposta && Pronta(pergunta->second.resposta))
            pergunta = estado.perguntas.erase(pergunta);
        else
            ++pergunta;
    }
}

RespostaDaPasta PerguntarPasta(const QString& pasta, struct stat& info, EsperaDaJanela espera)
{
    Sondagens& estado = Estado();
    const QByteArray caminho = ChaveSondagem(pasta);
    Pergunta pergunta;
    {
        const std::lock_guard<std::mutex> trava(estado.trava);
        auto encontrada = estado.perguntas.find(caminho);
        if (encontrada == estado.perguntas.end()) {
            if (AlemDeUmaSemResposta(estado, caminho, Relogio::now()) ||
                !Perguntar(estado, caminho, Relogio::now() + EsperaSondagem()))
                return RespostaDaPasta::SemResposta;
            encontrada = estado.perguntas.find(caminho);
        } else if (encontrada->second.semResposta) {
            return RespostaDaPasta::SemResposta;
        }
        pergunta = encontrada->second;
    }
    return Esperar(pasta, caminho, pergunta, info, espera);
}

bool SondarPasta(const QString& pasta, struct stat& info, EsperaDaJanela espera)
{
    return PerguntarPasta(pasta, info, espera) == RespostaDaPasta::Encontrada;
}

RespostaDaPasta PerguntarPastaEscolhida(const QString& pasta, struct stat& info, EsperaDaJanela espera)
{
    const SondagemDePastas sondagem({pasta}, true);
    return PerguntarPasta(pasta, info, espera);
}

void LembrarSemResposta(const QString& pasta)
{
    Sondagens& estado = Estado();
    const std::lock_guard<std::mutex> trava(estado.trava);
    Pergunta& pergunta = estado.perguntas[ChaveSondagem(pasta)];
    if (!pergunta.resposta.valid()) {
        // No question of its own: an answer that never comes (its promise broken at once), so that
        // the user's next choice of the folder asks it anew.
        pergunta.resposta = std::promise<Resposta>().get_future().share();
        pergunta.numero = ++estado.perguntadas;
    }
    pergunta.semResposta = true;
}

QString TextoPastaSemResposta(const QString& pasta)
{
    return QStringLiteral(
               "A pasta %1 não responde: pode ser um compartilhamento de rede que saiu do ar, um "
               "disco que parou ou uma unidade retirada sem ser desmontada. Verifique a unidade ou o "
               "compartilhamento de rede e tente de novo, ou escolha outra pasta.")
        .arg(QDir::toNativeSeparators(pasta));
}

std::vector<bool> ExecutarLadoALado(const std::vector<TrabalhoDePasta>& trabalhos)
{
    std::vector<std::shared_ptr<Ajudante>> ajudantes;
    std::vector<std::future<void>> fins;
    for (const TrabalhoDePasta& trabalho : trabalhos) {
        auto ajudante = std::make_shared<Ajudante>();
        fins.push_back(ajudante->fim.get_future());
        try {
            Lancar(trabalho.pasta, ajudante, trabalho.executar, false);
        } catch (const std::system_error&) {
            // Not done this time, without a wait; the folder's next use does it.
            fins.back() = {};
        }
        ajudantes.push_back(std::move(ajudante));
    }
    const Relogio::time_point prazo = Relogio::now() + EsperaSondagem();
    std::vector<bool> feitos(trabalhos.size(), false);
    std::exception_ptr erro;
    for (std::size_t i = 0; i < trabalhos.size(); ++i) {
        if (!fins[i].valid())
            continue;
        if (!Aguardar(fins[i], prazo, trabalhos[i].pasta)) {
            ajudantes[i]->abandonado = true;
            LembrarSemResposta(trabalhos[i].pasta);
            continue;
        }
        feitos[i] = true;
        try {
            fins[i].get();
        } catch (...) {
            if (!erro)
                erro = std::current_exception();
        }
    }
    if (erro)
        std::rethrow_exception(erro);
    return feitos;
}

int AjudantesEmCurso()
{
    Ajudantes& ajudantes = EmCurso();
    const std::lock_guard<std::mutex> trava(ajudantes.trava);
    return int(ajudantes.vivos.size());
}

QStringList AjudantesVivos()
{
    Ajudantes& ajudantes = EmCurso();
    const std::lock_guard<std::mutex> trava(ajudantes.trava);
    QStringList vivos;
    for (const auto& [numero, oQue] : ajudantes.vivos)
        vivos << oQue;
    return vivos;
}

bool AbandonadoPeloPedinte()
{
    return abandono && abandono->load();
}

void PastaRespondeu()
{
    if (!prazoDoTrabalho)
        return;
    const Relogio::rep novo = (Relogio::now() + EsperaSondagem()).time_since_epoch().count();
    Relogio::rep atual = prazoDoTrabalho->load();
    while (atual < novo && !prazoDoTrabalho->compare_exchange_weak(atual, novo)) {
    }
}

void ExecutarNaPastaEscolhida(const QString& pasta, std::function<void()> executar, Relogio::time_point prazo,
                              EsperaDaJanela espera)
{
    auto ajudante = std::make_shared<Ajudante>();
    ajudante->prazo = prazo.time_since_epoch().count();
    std::future<void> fim = ajudante->fim.get_future();
    try {
        Lancar(pasta, ajudante, std::move(executar), true);
    } catch (const std::system_error&) {
        // With no thread to spare the folder is not touched here, where it could hold the window.
        throw EPastaSemResposta(pasta);
    }
    const bool aTempo = Relogio::now() < prazo;
    if (EsperarAte(
            fim, [&ajudante] { return Relogio::time_point{Relogio::duration(ajudante->prazo.load())}; },
            espera))
        return fim.get();
    ajudante->abandonado = true;
    if (aTempo)
        AvisarVigiaEspera(pasta);
    LembrarSemResposta(pasta);
    throw EPastaSemResposta(pasta);
}

std::function<bool(QIODevice&)> EscritaNaPasta(const QByteArray& bytes)
{
    return [bytes](QIODevice& arquivo) {
        constexpr qsizetype kParte = 1 << 20;
        for (qsizetype inicio = 0; inicio < bytes.size(); inicio += kParte) {
            const qsizetype tamanho = std::min(kParte, bytes.size() - inicio);
            if (AbandonadoPeloPedinte() || arquivo.write(bytes.constData() + inicio, tamanho) != tamanho)
                return false;
            PastaRespondeu();
        }
        return !AbandonadoPeloPedinte();
    };
}

void ExecutarNaPastaEscolhida(const QString& pasta, std::function<void()> executar, EsperaDaJanela espera)
{
    ExecutarNaPastaEscolhida(pasta, std::move(executar), Relogio::now() + EsperaSondagem(), espera);
}
