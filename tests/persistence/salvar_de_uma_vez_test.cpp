// What the user saves at once (the identification ficha: its section and the declaration's entry in
// the index) is one change: a stop at any of its steps, or a disk that refuses the flush of any file
// it writes, leaves the declaration's document and the index both as they were or both as saved,
// right after and in the next run; and a save that leaves the index as it is writes the document
// alone, once, with no journal.

#include "model/bem.h"
#include "model/declaracao.h"
#include "persistence/transacao_armazem.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/mensagem_e_armazem.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/sincronizacao_falha.h"
#include "tests/support/sincronizacao_pasta_falha.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>

namespace
{

const QString CpfDeUmaVez = QStringLiteral("11144477735");
// A declaration the roads create (the other taxpayer's is stored beside Cpf's).
const QString Nova = QStringLiteral("39053344705");

using Arquivos = MensagemEArmazem::Arquivos;

class SalvarDeUmaVezTest : public FachadaArmazemTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        // The data folder in memory where the system has one: the walks below cut the save at each
        // of its steps, and a disk's flushes, which a stop does not need, would cost most of their
        // time.
        if (QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
            memoria.emplace(QStringLiteral("/dev/shm/vesk-XXXXXX"));
            if (memoria->isValid()) {
                ASSERT_TRUE(QFile::copy(pasta.filePath(QStringLiteral("VESK2006.INI")),
                                        memoria->filePath(QStringLiteral("VESK2006.INI"))));
                TIni::DefinirPastaInicial(memoria->path());
            }
        }
        ASSERT_TRUE(QDir().mkpath(Armazem()));
        ASSERT_NE(Fachada().RecuperarDeclaracao(NovoId(CpfDeUmaVez)), nullptr);
        ASSERT_NE(Fachada().RecuperarDeclaracao(NovoId(MensagemEArmazem::Outra)), nullptr);
        Encerrar();
        antes = Fotografar();
        antiga = Armazenada();
    }

    QString Armazem() const { return TArqTools::ObterDirDados(); }

    // The identification saved as its ficha saves it: the street typed, and the name corrected or
    // the declaration made a rectifying one (both listed in its entry of the index) when asked.
    void Salvar(bool corrigirIndice)
    {
        const auto id = Fachada().RecuperarIdDeclaracao(CpfDeUmaVez);
        ASSERT_NE(id, nullptr);
        Declaracao* declaracao = Fachada().RecuperarDeclaracao(id);
        ASSERT_NE(declaracao, nullptr);
        Fachada().RecuperarContribuinte(*id)->GetEndereco()->SetLogradouro(QStringLiteral("RUA NOVA"));
        if (corrigirIndice) {
            declaracao->GetIdDeclaracao().SetNome(QStringLiteral("JOSE DA SILVA SAURO"));
            declaracao->GetIdDeclaracao().SetRetificadora(SimNaoSim);
        }
        Fachada().SalvarDeUmaVez(*id, [&] {
            Fachada().SalvarContribuinte(*id);
            Fachada().SalvarDeclaracao(*id);
        });
    }

    Arquivos Fotografar() const { return ArquivosDaPasta(Armazem()); }
    // The files as they were, written as they were stored (no flush: a stop does not need one).
    void Repor()
    {
        Encerrar();
        QDir(Armazem()).removeRecursively();
        for (const auto& [relativo, bytes] : antes) {
            const QString caminho = Armazem() + relativo;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).path()));
            QFile arquivo(caminho);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly) && arquivo.write(bytes) == bytes.size());
        }
    }
    // The next start: the store opened finishes what a stopped run left.
    static void Reabrir() { RepositorioVeskXML repositorio; }

    // What a new run lists for Cpf (name, rectifying answer) and reads in its document (street).
    QString Armazenada()
    {
        Encerrar();
        const auto id = Fachada().RecuperarIdDeclaracao(CpfDeUmaVez);
        if (!id)
            return QStringLiteral("<ausente>");
        Fachada().RecuperarDeclaracao(id);
        const QString lida = QStringLiteral("%1 / retificadora %2 / %3")
                                 .arg(id->GetNome())
                                 .arg(static_cast<int>(id->GetRetificadora()))
                                 .arg(Fachada().RecuperarContribuinte(*id)->GetEndereco()->GetLogradouro());
        Encerrar();
        return lida;
    }

    std::optional<QTemporaryDir> memoria;
    Arquivos antes;
    QString antiga;
};

} // namespace

// A corrected name and the answer "retificadora = Sim", saved with the street: stopped at any step,
// the next start finds the declaration's document and the index as they were or both as saved; with
// the flush of any file it writes refused, the save is told failed and both are as they were, right
// after and in the next run.
TEST_F(SalvarDeUmaVezTest, ACorrectionOfTheIndexCutAtAnyStepLeavesBothFilesAsTheyWereOrBothSaved)
{
    int passos = 0;
    {
        VigiaGravacao contagem;
        Salvar(true);
        passos = static_cast<int>(contagem.Passos().size());
    }
    const QString salva = Armazenada();
    const Arquivos inteira = Fotografar();
    ASSERT_EQ(salva, QStringLiteral("JOSE DA SILVA SAURO / retificadora 1 / RUA NOVA"));
    ASSERT_NE(inteira.at(QStringLiteral("declaracoes.xml")), antes.at(QStringLiteral("declaracoes.xml")));
    // Every step, the folder flushes included.
    bool viuAntiga = false;
    bool viuSalva = false;
    bool comoAntes = false;
    for (int n = 1; n <= passos; ++n) {
        if (!comoAntes)
            Repor();
        EXPECT_TRUE(ExecutarInterrompido(
            n, [this] { Salvar(true); }, VigiaGravacao::PararNoPasso))
            << "step " << n;
        Reabrir();
        const Arquivos lidos = Fotografar();
        comoAntes = lidos == antes;
        if (comoAntes) {
            viuAntiga = true;
        } else {
            EXPECT_EQ(lidos, inteira) << "step " << n << " of " << passos;
            viuSalva = true;
        }
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuAntiga);
    EXPECT_TRUE(viuSalva);
    EXPECT_EQ(Armazenada(), salva) << "the last step stopped after the change stood";

    // Each file's flush refused in turn: told, and nothing changed.
    for (int n = 1;; ++n) {
        Repor();
        QString mensagem;
        int sincronizacoes = 0;
        {
            SincronizacaoFalha falha(EIO, n);
            mensagem = MensagemDe([this] { Salvar(true); });
            sincronizacoes = falha.Total();
        }
        if (sincronizacoes < n)
            break;
        EXPECT_TRUE(mensagem.contains(MotivoDoSistema(EIO)))
            << "flush " << n << ": " << mensagem.toStdString();
        EXPECT_EQ(Fotografar(), antes) << "flush " << n << ", right after";
        EXPECT_EQ(Armazenada(), antiga) << "flush " << n;
        EXPECT_EQ(Fotografar(), antes) << "flush " << n << ", in the next run";
        if (HasFailure())
            break;
    }
}

// A save that leaves the index as it is (the street alone) writes the declaration's document once,
// keeps no journal and leaves the index untouched.
TEST_F(SalvarDeUmaVezTest, ASaveThatLeavesTheIndexWritesTheDocumentAloneOnce)
{
    VigiaGravacao contagem;
    Salvar(false);
    QStringList escritos;
    for (const PassoVigiado& passo : contagem.Passos())
        if (passo.tipo != PassoVigiado::Sincroniza)
            escritos << passo.caminho.mid(Armazem().size());
    EXPECT_EQ(escritos, QStringList{CpfDeUmaVez + "/DEC" + CpfDeUmaVez + ".xml"});
    Encerrar();
    EXPECT_EQ(Fotografar().at(QStringLiteral("declaracoes.xml")),
              antes.at(QStringLiteral("declaracoes.xml")));
    EXPECT_EQ(Armazenada(), antiga + QStringLiteral("RUA NOVA"));
}

// --- What the user is told against what stands ---------------------------------------------------
// Every road of the store's own that saves for the user, walked as mensagem_e_armazem.h walks it.

namespace
{

enum class Estrada { Nova, Criada, Simples, NomeERua, Rua, Bem, Exclusao };

struct CasoEstrada {
    const char* nome;
    Estrada estrada;
};

void PrintTo(const CasoEstrada& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class MensagemEArmazemTest : public SalvarDeUmaVezTest,
                             public MensagemEArmazem,
                             public ::testing::WithParamInterface<CasoEstrada>
{
  protected:
    void Percorrer() override
    {
        switch (GetParam().estrada) {
        case Estrada::Nova: // the new-declaration dialog: created and saved as one change
            Fachada().AlterarDeclaracoes({Nova}, [this] {
                const auto id = NovoId(Nova);
                Fachada().RecuperarDeclaracao(id);
                Fachada().SalvarDeclaracao(*id);
            });
            return;
        case Estrada::Criada: // any other asking for a declaration not stored
            Fachada().RecuperarDeclaracao(NovoId(Nova));
            return;
        case Estrada::Simples: {
            const auto id = Fachada().RecuperarIdDeclaracao(CpfDeUmaVez);
            Fachada().RecuperarDeclaracao(id)->SetMudancaEndereco(SimNaoSim);
            Fachada().SalvarDeclaracao(*id);
            return;
        }
        case Estrada::NomeERua:
            Salvar(true);
            return;
        case Estrada::Rua:
            Salvar(false);
            return;
        case Estrada::Bem: { // the assets ficha: one item included and saved
            const auto id = Fachada().RecuperarIdDeclaracao(CpfDeUmaVez);
            Fachada().RecuperarDeclaracao(id);
            auto bem = std::make_unique<Bem>();
            bem->SetCodigo(QStringLiteral("11"));
            bem->SetDiscriminacao(QStringLiteral("CASA NA PRAIA"));
            Fachada().IncluirBem(*id, std::move(bem));
            Fachada().SalvarBens(*id);
            return;
        }
        case Estrada::Exclusao: { // the deletion dialog
            const auto id = Fachada().RecuperarIdDeclaracao(CpfDeUmaVez);
            Fachada().AlterarDeclaracoes({CpfDeUmaVez}, [&] { Fachada().ExcluirDeclaracao(*id); });
            return;
        }
        }
    }
    IFachadaVesk& FachadaDoArmazem() override { return Fachada(); }
    void FecharFachada() override { Encerrar(); }
    QString PastaDoArmazem() const override { return Armazem(); }
    void ReporArmazem() override { Repor(); }
};

} // namespace

TEST_P(MensagemEArmazemTest, WhatTheUserIsToldIsWhatStands)
{
    PercorrerEmTodoCorte(antes);
}

INSTANTIATE_TEST_SUITE_P(Estradas, MensagemEArmazemTest,
                         ::testing::Values(CasoEstrada{"nova", Estrada::Nova},
                                           CasoEstrada{"criada", Estrada::Criada},
                                           CasoEstrada{"simples", Estrada::Simples},
                                           CasoEstrada{"nome_e_rua", Estrada::NomeERua},
                                           CasoEstrada{"rua", Estrada::Rua}, CasoEstrada{"bem", Estrada::Bem},
                                           CasoEstrada{"exclusao", Estrada::Exclusao}),
                         [](const auto& info) { return std::string(info.param.nome); });
