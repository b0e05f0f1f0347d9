// A change of stored declarations made through the facade as one change: a full disk at any of
// its writes, or a stop at any of its steps, leaves every stored file as it was or the whole new
// declaration; what a stop leaves is finished when the store is opened again; and a put-back
// that fails itself is told and finished at the next start.

#include "model/bem.h"
#include "model/declaracao.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/transacao_armazem.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

const QString Cpf = QStringLiteral("11144477735");
const QString Outro = QStringLiteral("52998224725");

using Arquivos = std::map<QString, QByteArray>;

class TransacaoArmazemTest : public PastaDadosTest
{
  protected:
    void SetUp() override
    {
        PastaDadosTest::SetUp();
        QFile ini(pasta.path() + "/VESK2006.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
        ini.close();
        TIni::DefinirPastaInicial(pasta.path());
    }
    void TearDown() override
    {
        Encerrar();
        PastaDadosTest::TearDown();
    }

    void Encerrar()
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
    }
    IFachadaVesk& Fachada()
    {
        if (!fachada)
            fachada = FabricaVesk::ObterFachada();
        return *fachada;
    }

    // A stored declaration named `nome` with `bens` assets, written and closed.
    void Armazenar(const QString& cpf, const QString& nome, int bens, bool completa)
    {
        auto id = NovoId(cpf, completa);
        id->SetNome(nome);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        for (int i = 0; i < bens; ++i) {
            auto bem = std::make_unique<Bem>();
            bem->SetCodigo(QStringLiteral("11"));
            bem->SetDiscriminacao(QStringLiteral("%1 BEM %2").arg(nome).arg(i + 1));
            Fachada().IncluirBem(*id, std::move(bem));
        }
        Fachada().SalvarBens(*id);
        Fachada().SalvarDeclaracao(*id);
        Fachada().LimparCache();
    }

    // The stored declaration of Cpf replaced by a simplified one with three assets, as one change.
    void Substituir()
    {
        Fachada().AlterarDeclaracoes({Cpf}, [this] {
            auto id = NovoId(Cpf, false);
            Fachada().ExcluirDeclaracao(*id);
            id->SetNome(QStringLiteral("NOVO"));
            ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
            for (int i = 0; i < 3; ++i) {
                auto bem = std::make_unique<Bem>();
                bem->SetCodigo(QStringLiteral("12"));
                Fachada().IncluirBem(*id, std::move(bem));
                Fachada().SalvarBens(*id);
            }
            Fachada().SalvarDeclaracao(*id);
        });
    }

    Arquivos Fotografar() const { return ArquivosDaPasta(Dados()); }
    void Repor(const Arquivos& arquivos)
    {
        Encerrar();
        ReporPasta(Dados(), arquivos);
    }

    // What the facade of a new run lists and reads for Cpf: name, model and assets.
    QString Armazenada()
    {
        Encerrar();
        auto id = Fachada().RecuperarIdDeclaracao(Cpf);
        if (!id)
            return QStringLiteral("<ausente>");
        Declaracao* declaracao = Fachada().RecuperarDeclaracao(id);
        const QString lida = QStringLiteral("%1 %2 %3")
                                 .arg(id->GetNome(), id->GetCompleta() ? "completa" : "simplificada")
                                 .arg(Fachada().RecuperarBens(*id, OrdemInsercao)->Quantidade());
        EXPECT_NE(declaracao, nullptr);
        Encerrar();
        return lida;
    }

    std::shared_ptr<IFachadaVesk> fachada;
};

struct Cenario {
    const char* nome;
    bool havia; // a declaration of Cpf was stored before the change
};

class TransacaoCenarioTest : public TransacaoArmazemTest, public ::testing::WithParamInterface<Cenario>
{
  protected:
    void SetUp() override
    {
        TransacaoArmazemTest::SetUp();
        Armazenar(Outro, QStringLiteral("OUTRA"), 1, true);
        if (GetParam().havia)
            Armazenar(Cpf, QStringLiteral("ANTIGO"), 2, true);
        Encerrar();
        antes = Fotografar();
        antiga = Armazenada();
    }

    Arquivos antes;
    QString antiga;
    const QString nova = QStringLiteral("NOVO simplificada 3");
};

TEST_P(TransacaoCenarioTest, AFullDiskAtAnyWriteLeavesEveryStoredFileAsItWas)
{
    int total = 0;
    {
        VigiaGravacao contagem;
        Substituir();
        total = contagem.Total();
    }
    ASSERT_GT(total, 3);
    EXPECT_EQ(Armazenada(), nova);
    for (int n = 1; n <= total; ++n) {
        Repor(antes);
        QString mensagem;
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            try {
                Substituir();
            } catch (const ERepositorioXMLError& e) {
                mensagem = e.Mensagem();
            }
            // What the facade holds after a failure is what is stored.
            auto id = Fachada().RecuperarIdDeclaracao(Cpf);
            if (!mensagem.isEmpty()) {
                EXPECT_EQ(id ? id->GetNome() : QStringLiteral("<ausente>"),
                          GetParam().havia ? QStringLiteral("ANTIGO") : QStringLiteral("<ausente>"))
                    << "write " << n;
            }
        }
        if (mensagem.isEmpty()) {
            // Only a change that needs no room was left (the journal's own removal).
            EXPECT_EQ(Armazenada(), nova) << "write " << n;
            continue;
        }
        EXPECT_TRUE(mensagem.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
            << mensagem.toStdString();
        EXPECT_EQ(Fotografar(), antes) << "write " << n << " of " << total << ": " << mensagem.toStdString();
        EXPECT_EQ(Armazenada(), antiga) << "write " << n;
    }
}

TEST_P(TransacaoCenarioTest, AStopAtAnyStepLeavesTheOldOrTheWholeNewAfterTheNextStart)
{
    bool viuAntiga = false;
    bool viuNova = false;
    int n = 1;
    for (;; ++n) {
        Repor(antes);
        Encerrar();
        const bool parou = ExecutarInterrompido(n, [this] { Substituir(); });
        // The next start finishes what the stopped run left.
        const QString lida = Armazenada();
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario())) << "step " << n;
        if (lida == antiga) {
            EXPECT_EQ(Fotografar(), antes) << "step " << n;
            viuAntiga = true;
        } else {
            EXPECT_EQ(lida, nova) << "step " << n;
            viuNova = true;
        }
        if (!parou)
            break;
    }
    EXPECT_GT(n, 5);
    EXPECT_TRUE(viuAntiga);
    EXPECT_TRUE(viuNova);
}

INSTANTIATE_TEST_SUITE_P(Casos, TransacaoCenarioTest,
                         ::testing::Values(Cenario{"sobre_uma_armazenada", true},
                                           Cenario{"numa_vaga", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TransacaoArmazemTest, APutBackThatFailsIsToldAndFinishedAtTheNextStart)
{
    Armazenar(Cpf, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const Arquivos antes = Fotografar();
    const QString antiga = Armazenada();
    QString mensagem;
    {
        // The disk fills up at the third write of the change (the journal made before it takes
        // its room), and from then on the first file that should go back cannot.
        int gravacoes = 0;
        bool cheio = false;
        DefinirVigiaAlteracao([&](const QString& caminho, bool ocupaEspaco) {
            if (ocupaEspaco && !caminho.startsWith(TransacaoArmazem::PastaDiario()))
                cheio = cheio || ++gravacoes >= 3;
            if (!cheio)
                return QString();
            return ocupaEspaco ? QStringLiteral("disco cheio") : QStringLiteral("arquivo em uso");
        });
        try {
            Substituir();
        } catch (const ERepositorioXMLError& e) {
            mensagem = e.Mensagem();
        }
        DefinirVigiaAlteracao(nullptr);
    }
    EXPECT_TRUE(mensagem.contains("disco cheio")) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("arquivo em uso")) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("serão repostas quando o programa for aberto novamente"))
        << mensagem.toStdString();
    EXPECT_TRUE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
    EXPECT_EQ(Armazenada(), antiga);
    EXPECT_EQ(Fotografar(), antes);
}

TEST_F(TransacaoArmazemTest, AConfirmedChangeStandsAndLeavesNoJournal)
{
    Armazenar(Cpf, QStringLiteral("ANTIGO"), 2, true);
    Substituir();
    EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
    EXPECT_EQ(Armazenada(), QStringLiteral("NOVO simplificada 3"));
}

} // namespace

namespace
{

TEST_F(TransacaoArmazemTest, AChangeMadeInsideAnotherBelongsToIt)
{
    Armazenar(Cpf, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const Arquivos antes = Fotografar();
    // The inner change succeeds, the outer one fails afterwards: both are undone.
    EXPECT_THROW(Fachada().AlterarDeclaracoes({Cpf},
                                              [this] {
                                                  Substituir();
                                                  throw EErroVesk(QStringLiteral("falha depois"));
                                              }),
                 EErroVesk);
    EXPECT_EQ(Fotografar(), antes);
    EXPECT_EQ(Armazenada(), QStringLiteral("ANTIGO completa 2"));
    // A declaration the outer change does not keep cannot be changed inside it.
    EXPECT_THROW(Fachada().AlterarDeclaracoes({Outro}, [this] { Substituir(); }), std::logic_error);
    EXPECT_EQ(Fotografar(), antes);
}

} // namespace
