// A restore or last year's import over a stored declaration: a stored declaration whose files no
// longer open is asked about like any other and kept on "Não"; a full disk at any write, or a
// stop at any step, leaves the stored declaration byte for byte or the whole new one, never a
// part; the failure names the file and the reason.

#include "delivery/copia_seguranca.h"
#include "delivery/gerador_txt.h"
#include "delivery/importador_txt.h"
#include "model/bem.h"
#include "model/declaracao.h"
#include "persistence/transacao_armazem.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/support/diario_de_copias.h"
#include "tests/support/sincronizacao_pasta_falha.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>

using namespace preenchida;

namespace
{

using Arquivos = std::map<QString, QByteArray>;
using FotografiaArmazenada = std::map<QString, QString>;

// The two roads that put a file's declaration in a stored one's place.
struct Caminho {
    const char* nome;
    bool exercicioAnterior;
};

class Substituicao : public DeclaracaoEntregueTest
{
  protected:
    // The file of the road `escolhido` in a folder of copies, and a stored declaration that differs from it.
    void Preparar(const Caminho& escolhido)
    {
        caminho = escolhido;
        copias = Subpasta(QStringLiteral("copias"));
        auto id = Criar(true);
        if (caminho.exercicioAnterior) {
            arquivo = ArquivoExercicioAnterior(copias);
        } else {
            ASSERT_FALSE(GeradorTXT().GravarCopiaSeguranca(id, copias));
            arquivo = QDir(copias).filePath(EntregaDeclaracao::NomeBase(*id) + ".DBK");
        }
        // What is stored differs from the file from now on.
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetDiscriminacao(QStringLiteral("DEPOIS DA COPIA"));
        bem->SetValorAnoAtual(1234.56);
        fachada->IncluirBem(*id, std::move(bem));
        fachada->SalvarBens(*id);
        Reiniciar();
        antes = ArquivosDaPasta(Dados());
        armazenada = Fotografar();
    }

    void Repor(const Arquivos& arquivos)
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(Dados(), arquivos);
        fachada = FabricaVesk::ObterFachada();
    }
    // What a run finds stored for Cpf: the listed identity, the model and what both roads carry.
    FotografiaArmazenada Fotografar()
    {
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        if (!id)
            return {{"", "<ausente>"}};
        Declaracao& declaracao = *fachada->RecuperarDeclaracao(id);
        const auto n = [](double v) { return QString::number(v, 'f', 2); };
        return {
            {"nome", id->GetNome()},
            {"modelo", id->GetCompleta() ? "completa" : "simplificada"},
            {"bens", QString::number(fachada->RecuperarBens(*id, OrdemInsercao)->Quantidade()) + "|" +
                         n(declaracao.ObterTotalBensAnoAnterior()) + "|" +
                         n(declaracao.ObterTotalBensAnoAtual())},
            {"dividas", n(declaracao.ObterTotalDividasAnoAtual())},
            {"dependentes", QString::number(fachada->RecuperarDependentes(*id, OrdemInsercao)->Quantidade())},
        };
    }

    // The road of the parameter, the question answered `resposta`; the message of its failure,
    // empty when it did not fail.
    QString Substituir(TResultadoModal resposta = TResultadoModal::Sim)
    {
        mensagens->Responder(resposta);
        ImportadorTXT importador;
        try {
            if (caminho.exercicioAnterior)
                ImportacaoExercicioAnterior::ImportarArquivo(arquivo, importador);
            else
                RecuperarCopia::RestaurarArquivo(arquivo, importador);
        } catch (const EVeskBase& e) {
            return e.Mensagem();
        }
        return QString();
    }

    Caminho caminho{};
    QString copias;
    QString arquivo;
    Arquivos antes;
    FotografiaArmazenada armazenada;
};

class SubstituicaoTest : public Substituicao, public ::testing::WithParamInterface<Caminho>
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        Preparar(GetParam());
    }
};

// Each way the next start finds the data folder again is a test of its own, so that these long
// walks run side by side.
class SubstituicaoReencontroTest
    : public Substituicao,
      public ::testing::WithParamInterface<std::tuple<Caminho, ReencontroDaPasta>>
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        Preparar(std::get<0>(GetParam()));
    }
};

const Caminho CaminhosDaSubstituicao[] = {{"restauracao", false}, {"exercicio_anterior", true}};

TEST_P(SubstituicaoTest, AStoredDeclarationThatNoLongerOpensIsAskedAboutAndKeptOnNo)
{
    // Cut short, as a crash in the middle of a save of another program would leave it.
    const QString dec = Dados() + Cpf + "/DEC" + Cpf + ".xml";
    QByteArray bytes = antes.at(Cpf + "/DEC" + Cpf + ".xml");
    bytes.chop(200);
    Gravar(dec, bytes);
    Reiniciar();
    const Arquivos danificados = ArquivosDaPasta(Dados());

    EXPECT_EQ(Substituir(TResultadoModal::Nao), QString());
    ASSERT_EQ(mensagens->Textos().size(), 1);
    EXPECT_TRUE(mensagens->Textos()[0].startsWith(QStringLiteral("Já existe")))
        << mensagens->Textos()[0].toStdString();
    EXPECT_EQ(ArquivosDaPasta(Dados()), danificados);

    EXPECT_EQ(Substituir(TResultadoModal::Sim), QString());
    Reiniciar();
    auto id = fachada->RecuperarIdDeclaracao(Cpf);
    ASSERT_NE(id, nullptr);
    EXPECT_NE(fachada->RecuperarDeclaracao(id), nullptr) << "the file's declaration took its place";
}

TEST_P(SubstituicaoTest, AFullDiskAtAnyWriteKeepsTheStoredDeclarationByteForByte)
{
    int total = 0;
    {
        VigiaGravacao contagem;
        ASSERT_EQ(Substituir(), QString());
        total = contagem.Total();
    }
    Reiniciar();
    const FotografiaArmazenada nova = Fotografar();
    ASSERT_NE(nova, armazenada);
    const QString semEspaco = MotivoDoSistema(ENOSPC);
    int falhas = 0;
    for (int n = 1; n <= total; ++n) {
        Repor(antes);
        QString mensagem;
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            mensagem = Substituir();
        }
        if (mensagem.isEmpty()) {
            Reiniciar();
            EXPECT_EQ(Fotografar(), nova) << "write " << n;
            continue;
        }
        ++falhas;
        EXPECT_TRUE(mensagem.contains(semEspaco) && mensagem.contains(Dados()))
            << "names the file and the reason: " << mensagem.toStdString();
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes) << "write " << n << ": " << mensagem.toStdString();
        EXPECT_EQ(Fotografar(), armazenada) << "what the running program holds, write " << n;
    }
    EXPECT_GT(falhas, 2);
}

// The road stopped at every one of its steps, as a kill there would stop it: the next start
// finds the stored declaration byte for byte, or the new one byte for byte as a run that was not
// stopped leaves it. The same with the data folder copied whole to another place before the start,
// and on a drive that gives no second link and numbers its files anew when mounted again (FAT,
// exFAT): the journal's links and copies are known again by their bytes.
TEST_P(SubstituicaoReencontroTest, AStopAtAnyStepLeavesTheStoredOrTheWholeNewDeclaration)
{
    // How many steps the road makes (the journal's copies are steps of their own).
    const auto contar = [this] {
        Repor(antes);
        VigiaGravacao contagem;
        EXPECT_EQ(Substituir(), QString());
        return contagem.Total();
    };
    int total = contar();
    void (*antesDaPartida)(const QString&) = nullptr;
    // The road stopped at its n-th step (never, past the last one), then the next start, which
    // finishes what the run left; what that start reads.
    const auto executar = [&](int n) {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(Dados(), antes);
        const bool parou = ExecutarInterrompido(n, [this] {
            fachada = FabricaVesk::ObterFachada();
            Substituir();
        });
        EXPECT_EQ(parou, n <= total) << "the stopped run counts the same steps";
        if (antesDaPartida)
            antesDaPartida(Dados());
        fachada = FabricaVesk::ObterFachada();
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
        return Fotografar();
    };
    const FotografiaArmazenada nova = executar(total + 1);
    const Arquivos depois = ArquivosDaPasta(Dados());
    ASSERT_NE(nova, armazenada);
    const ReencontroDaPasta& reencontro = std::get<1>(GetParam());
    std::optional<DiarioDeCopias> semLigacoes;
    if (reencontro.copias)
        semLigacoes.emplace();
    antesDaPartida = reencontro.antesDaPartida;
    total = contar();
    bool viuArmazenada = false;
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(total));
        const FotografiaArmazenada lida = executar(n);
        if (lida == armazenada) {
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
            viuArmazenada = true;
        } else {
            EXPECT_EQ(lida, nova);
            EXPECT_EQ(ArquivosDaPasta(Dados()), depois) << "as the run that was not stopped";
        }
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuArmazenada);
}

// The disk refuses each folder flush of the store's change in turn: one before the change stands
// fails the road, the stored declaration byte for byte; one after it (the journal's list removed)
// leaves the new declaration stored and the road done, told beside the disk's error, never as a
// failed road. Compared right after and after a restart.
TEST_P(SubstituicaoTest, AFolderFlushTheDiskRefusesAtAnyStepFailsTheRoadOrIsToldBesideIt)
{
    ASSERT_EQ(Substituir(), QString());
    Reiniciar();
    const FotografiaArmazenada nova = Fotografar();
    const Arquivos depois = ArquivosDaPasta(Dados());
    int falhas = 0;
    int avisos = 0;
    for (int n = 1;; ++n) {
        const std::string passo = "folder flush " + std::to_string(n);
        Repor(antes);
        mensagens->Limpar();
        QString mensagem;
        int descargas = 0;
        {
            SincronizacaoPastaFalha falha(n, Dados());
            mensagem = Substituir();
            descargas = falha.Total();
        }
        const QStringList avisados = mensagens->Textos().filter(QStringLiteral("o disco informou um erro"));
        if (descargas < n) {
            EXPECT_EQ(mensagem, QString()) << passo;
            EXPECT_TRUE(avisados.isEmpty()) << passo;
            break;
        }
        const bool feita = mensagem.isEmpty();
        (feita ? avisos : falhas) += 1;
        EXPECT_EQ(avisados.size(), feita ? 1 : 0) << passo << ": " << mensagem.toStdString();
        if (feita) {
            for (const char* parte : {"foi feita e vale", "Erro de entrada e saída",
                                      "Copie as declarações para outro lugar", "verifique este disco"})
                EXPECT_TRUE(avisados.value(0).contains(QString::fromUtf8(parte)))
                    << passo << ": " << avisados.value(0).toStdString();
        } else {
            EXPECT_TRUE(mensagem.contains(QStringLiteral("Erro de entrada e saída")))
                << passo << ": " << mensagem.toStdString();
        }
        EXPECT_EQ(ArquivosDaPasta(Dados()), feita ? depois : antes)
            << passo << ": " << mensagem.toStdString();
        EXPECT_EQ(Fotografar(), feita ? nova : armazenada) << "what the running program holds, " << passo;
        Reiniciar();
        EXPECT_EQ(ArquivosDaPasta(Dados()), feita ? depois : antes) << passo << ", after a restart";
        EXPECT_EQ(Fotografar(), feita ? nova : armazenada) << passo << ", after a restart";
        if (HasFailure())
            break;
    }
    EXPECT_GT(falhas, 2);
    EXPECT_GT(avisos, 0);
}

INSTANTIATE_TEST_SUITE_P(Caminhos, SubstituicaoTest, ::testing::ValuesIn(CaminhosDaSubstituicao),
                         [](const auto& info) { return std::string(info.param.nome); });
INSTANTIATE_TEST_SUITE_P(Caminhos, SubstituicaoReencontroTest,
                         ::testing::Combine(::testing::ValuesIn(CaminhosDaSubstituicao),
                                            ::testing::ValuesIn(ReencontrosDaPasta)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nome) + "_" +
                                    std::get<1>(info.param).caso;
                         });

} // namespace
