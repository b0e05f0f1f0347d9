// The start finishes what recordings cut short left in every folder the stored marks name, before
// its window shows. A folder on a mount that does not answer (a share gone, a stuck drive: asking
// the system for it blocks) does not hold it there: the start goes on with the other folders, and
// the one that did not answer is finished when it is next used.

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "persistence/arquivos.h"
#include "tests/delivery/entregue_fixture.h"

#include <QFile>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace preenchida;

namespace
{

const QString ArquivoDec = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC");
const QString OutroCpf = QStringLiteral("22233344405");

// Asking for the folder named `nome` blocks until the test lets it go. Asked on the thread that set
// it (the start's), it does not block, so that the test ends instead of hanging: it only says so.
class PastaQueNaoResponde
{
  public:
    explicit PastaQueNaoResponde(const QString& nome) : estado_(std::make_shared<Estado>())
    {
        DefinirConsultaDePasta([estado = estado_, nome = QFile::encodeName(nome),
                                quem = std::this_thread::get_id()](const char* caminho, struct stat* info) {
            if (QByteArray(caminho).endsWith('/' + nome)) {
                std::unique_lock<std::mutex> trava(estado->trava);
                if (std::this_thread::get_id() == quem) {
                    estado->perguntadaAqui = true;
                } else {
                    ++estado->perguntas;
                    ++estado->esperando;
                    estado->mudou.notify_all();
                    estado->mudou.wait(trava, [&] { return estado->solta; });
                    --estado->esperando;
                    estado->mudou.notify_all();
                }
            }
            return ::stat(caminho, info);
        });
    }
    ~PastaQueNaoResponde()
    {
        Soltar();
        DefinirConsultaDePasta(nullptr);
    }
    PastaQueNaoResponde(const PastaQueNaoResponde&) = delete;
    PastaQueNaoResponde& operator=(const PastaQueNaoResponde&) = delete;

    // Whether a question for the folder is waiting for its answer now.
    bool Esperando() const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        return estado_->esperando > 0;
    }
    // How many times it was asked for off the thread that set it.
    int Perguntas() const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        return estado_->perguntas;
    }
    // Whether it was asked on the thread that set it: that thread would have waited with it.
    bool PerguntadaAqui() const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        return estado_->perguntadaAqui;
    }
    // The folder answers; returns once no question waits any longer.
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
        bool solta = false;
        int esperando = 0;
        int perguntas = 0;
        bool perguntadaAqui = false;
    };
    std::shared_ptr<Estado> estado_;
};

class PastaSemRespostaTest : public DeclaracaoEntregueTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        Criar(true);
    }

    void GravarEm(const QString& destino, const QString& cpf = Cpf)
    {
        GeradorTXT().GravarDeclaracao(fachada->RecuperarIdDeclaracao(cpf), destino);
    }
    void Quotas(int numero)
    {
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        fachada->RecuperarDeclaracao(id)->SetNumeroQuotas(numero);
        fachada->SalvarDeclaracao(*id);
    }
    // A recording into `destino` whose change of the store stood and whose new file could not take
    // its place: it waits beside the earlier one for the folder's next use.
    void GravarSemPorNoLugar(const QString& destino)
    {
        DefinirVigiaAlteracao([destino](const QString& caminho, bool ocupaEspaco) -> QString {
            return !ocupaEspaco && caminho.startsWith(destino) && caminho.endsWith(QStringLiteral(".nova"))
                       ? QStringLiteral("Erro de entrada e saída")
                       : QString();
        });
        EXPECT_THROW(GravarEm(destino), EVeskBase);
        DefinirVigiaAlteracao(nullptr);
        EXPECT_TRUE(QFileInfo::exists(QDir(destino).filePath(ArquivoDec + ".nova")));
    }
    static QByteArray Ler(const QString& caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
    }
};

} // namespace

TEST_F(PastaSemRespostaTest, AFolderThatDoesNotAnswerLeavesTheStartToFinishTheOthers)
{
    const QString compartilhada = Subpasta(QStringLiteral("compartilhada"));
    const QString disco = Subpasta(QStringLiteral("disco"));
    // Two declarations recorded into the folder that will not answer: two marks name it.
    auto outra = NovoId(OutroCpf);
    ASSERT_NE(fachada->RecuperarDeclaracao(outra), nullptr);
    Preencher(*outra, true);
    GravarEm(compartilhada, OutroCpf);
    GravarEm(compartilhada);
    GravarEm(disco);
    Quotas(2);
    GravarSemPorNoLugar(compartilhada);
    GravarSemPorNoLugar(disco);
    const QByteArray novaNoDisco = Ler(QDir(disco).filePath(ArquivoDec + ".nova"));
    const QByteArray novaNaCompartilhada = Ler(QDir(compartilhada).filePath(ArquivoDec + ".nova"));
    const auto compartilhadaAntes = ArquivosDaPasta(compartilhada);
    Reiniciar();

    PastaQueNaoResponde semResposta(QStringLiteral("compartilhada"));
    EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty());
    // The start returned while its question for that folder still waits, and the other folder's
    // recording took its place.
    EXPECT_TRUE(semResposta.Esperando());
    EXPECT_FALSE(semResposta.PerguntadaAqui()) << "the start asked for the folder on its own thread";
    // Asked once, whatever the marks that name it: each question would cost the start a wait.
    EXPECT_EQ(semResposta.Perguntas(), 1);
    EXPECT_EQ(Ler(QDir(disco).filePath(ArquivoDec)), novaNoDisco);
    EXPECT_FALSE(QFileInfo::exists(QDir(disco).filePath(ArquivoDec + ".nova")));
    // What waits in the folder that did not answer is left as it was, for its next use.
    EXPECT_EQ(ArquivosDaPasta(compartilhada), compartilhadaAntes);

    semResposta.Soltar();
    EXPECT_TRUE(ConcluirGravacoesInterrompidas(compartilhada).empty());
    EXPECT_EQ(Ler(QDir(compartilhada).filePath(ArquivoDec)), novaNaCompartilhada);
    EXPECT_FALSE(QFileInfo::exists(QDir(compartilhada).filePath(ArquivoDec + ".nova")));
}
