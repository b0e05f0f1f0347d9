// A ficha's save while a change of another declaration waits to be put back (its put-back failed with
// the disk): the save puts the change back first, as a change does. While the disk still fails it is
// refused with the put-back's words, the user told that what he typed was discarded, and nothing
// changes; once the disk works again the change is put back, the user told so, and the save is
// written, the other declaration whole as before its change, right after and in the next run.
// Walked at every step of the change where it can fail.

#include "model/bem.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "persistence/transacao_armazem.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{

const QString CpfReposicao = QStringLiteral("11144477735");
const QString OutroReposicao = QStringLiteral("52998224725");

using Arquivos = std::map<QString, QByteArray>;

class GravacaoAposReposicaoTest : public FachadaArmazemTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        ASSERT_NE(Fachada().RecuperarDeclaracao(NovoId(CpfReposicao)), nullptr);
        ASSERT_NE(Fachada().RecuperarDeclaracao(NovoId(OutroReposicao)), nullptr);
        Encerrar();
        antes = ArquivosDaPasta(Dados());
    }

    // The other declaration replaced by one with three assets, as one change (a restore, an import).
    void SubstituirOutra()
    {
        Fachada().AlterarDeclaracoes({OutroReposicao}, [this] {
            auto id = NovoId(OutroReposicao);
            Fachada().ExcluirDeclaracao(*id);
            ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
            for (int i = 0; i < 3; ++i) {
                auto bem = std::make_unique<Bem>();
                bem->SetCodigo(QStringLiteral("12"));
                Fachada().IncluirBem(*id, std::move(bem));
            }
            Fachada().SalvarBens(*id);
        });
    }

    // Cpf's identification saved as its ficha saves it (its document and its entry of the index),
    // with `nome` and `rua`, each left as the screen shows it (read from the files) when empty. Typed
    // by the user, or set by the program as a ficha modified only by its loading saves it
    // (IFachadaVesk::SalvarSemDigitacao). The empty text, or what the user was told.
    QString SalvarIdentificacao(const QString& nome, const QString& rua, bool digitado)
    {
        return MensagemDe([&] {
            const auto id = Fachada().RecuperarIdDeclaracao(CpfReposicao);
            ASSERT_NE(id, nullptr);
            Declaracao* declaracao = Fachada().RecuperarDeclaracao(id);
            ASSERT_NE(declaracao, nullptr);
            IdDeclaracao& identidade = declaracao->GetIdDeclaracao();
            identidade.SetNome(nome.isEmpty() ? identidade.GetNome() : nome);
            Endereco* endereco = Fachada().RecuperarContribuinte(*id)->GetEndereco();
            endereco->SetLogradouro(rua.isEmpty() ? endereco->GetLogradouro() : rua);
            const auto salvar = [&] {
                Fachada().SalvarDeUmaVez(*id, [&] {
                    Fachada().SalvarContribuinte(*id);
                    Fachada().SalvarDeclaracao(*id);
                });
            };
            if (digitado)
                salvar();
            else
                Fachada().SalvarSemDigitacao(salvar);
        });
    }
    // A street typed in Cpf's identification.
    QString DigitarRua() { return SalvarIdentificacao({}, QStringLiteral("RUA NOVA"), true); }
    QString SalvarNomeERua(const QString& nome = {}, const QString& rua = {})
    {
        return SalvarIdentificacao(nome, rua, true);
    }
    // The same street set by the program itself: nothing of it was typed.
    QString GravarRuaDoPrograma() { return SalvarIdentificacao({}, QStringLiteral("RUA NOVA"), false); }

    // How many steps (writes and steps of the journal) the replacement of the other declaration takes.
    int PassosDaSubstituicao()
    {
        VigiaGravacao contagem;
        SubstituirOutra();
        return contagem.Total();
    }

    // The replacement of the other declaration cut at each of its steps, every write failing from
    // there on, where it is left waiting to be put back: `aoEsperar` runs then, the disk still failing,
    // with the step and the folder as the cut left it. Answers how many steps left it waiting.
    int ACadaSubstituicaoEsperando(const std::function<void(int, const Arquivos&)>& aoEsperar)
    {
        const int passos = PassosDaSubstituicao();
        int pendentes = 0;
        for (int n = 1; n <= passos && !HasFailure(); ++n) {
            Encerrar();
            ReporPasta(Dados(), antes);
            VigiaGravacao falha(VigiaGravacao::Falhar, n);
            if (MensagemDe([this] { SubstituirOutra(); }).isEmpty()) {
                ADD_FAILURE() << "step " << n << ": the replacement did not fail";
                return pendentes;
            }
            if (!TransacaoArmazem::Pendente())
                continue; // failed before the journal counted, or put back whole
            ++pendentes;
            aoEsperar(n, ArquivosDaPasta(Dados()));
        }
        return pendentes;
    }

    QString Dec(const QString& cpf) const { return cpf + "/DEC" + cpf + ".xml"; }

    // A save refused because the put-back it tried first failed again.
    static inline const QString Recusada =
        QStringLiteral("Repositório XML - Nada foi gravado, e o que foi digitado para esta "
                       "gravação foi descartado: resolvido o que segue, abra a declaração e "
                       "digite-o de novo. Uma alteração interrompida das declarações "
                       "armazenadas não pôde ser desfeita (");
    static inline const QString DesfeitaAgora =
        QStringLiteral("Uma alteração anterior das declarações armazenadas, que não pudera ser desfeita, foi "
                       "desfeita agora: as declarações voltaram a ser como eram antes dela.");

    Arquivos antes;
};

} // namespace

TEST_F(GravacaoAposReposicaoTest, AFichaSavePutsAWaitingChangeBackFirstAndIsWrittenOnceTheDiskWorks)
{
    const int passos = PassosDaSubstituicao();
    int pendentes = 0;
    for (int n = 1; n <= passos && !HasFailure(); ++n) {
        Encerrar();
        ReporPasta(Dados(), antes);
        {
            VigiaGravacao falha(VigiaGravacao::Falhar, n);
            ASSERT_FALSE(MensagemDe([this] { SubstituirOutra(); }).isEmpty()) << "step " << n;
            if (!TransacaoArmazem::Pendente())
                continue; // failed before the journal counted, or put back whole
            ++pendentes;
            const Arquivos depois = ArquivosDaPasta(Dados());
            // The disk still fails: the put-back is tried first and fails again.
            const QString recusa = DigitarRua();
            EXPECT_TRUE(recusa.startsWith(Recusada)) << "step " << n << ": " << recusa.toStdString();
            EXPECT_TRUE(TransacaoArmazem::Pendente()) << "step " << n;
            EXPECT_EQ(ArquivosDaPasta(Dados()), depois) << "step " << n;
        }
        // The disk works again: the save puts the change back, says so, then is written, and nothing
        // else.
        EscopoMsgGravador mensagens;
        EXPECT_EQ(DigitarRua(), QString()) << "step " << n;
        EXPECT_EQ(mensagens->Textos(), QStringList{DesfeitaAgora}) << "step " << n;
        EXPECT_FALSE(TransacaoArmazem::Pendente()) << "step " << n;
        Arquivos esperados = antes;
        const Arquivos agora = ArquivosDaPasta(Dados());
        ASSERT_EQ(agora.count(Dec(CpfReposicao)), 1U) << "step " << n;
        EXPECT_NE(agora.at(Dec(CpfReposicao)), antes.at(Dec(CpfReposicao)))
            << "step " << n << ": the save is not on disk";
        esperados[Dec(CpfReposicao)] = agora.at(Dec(CpfReposicao));
        EXPECT_EQ(agora, esperados) << "step " << n;
        Encerrar();
        {
            RepositorioVeskXML reaberto;
        }
        EXPECT_EQ(ArquivosDaPasta(Dados()), esperados) << "step " << n << ", in the next run";
        const auto id = Fachada().RecuperarIdDeclaracao(CpfReposicao);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        EXPECT_EQ(Fachada().RecuperarContribuinte(*id)->GetEndereco()->GetLogradouro(),
                  QStringLiteral("RUA NOVA"))
            << "step " << n;
    }
    EXPECT_GT(pendentes, 3);
}

// A name and street change cut after its files took their places, which the start could not put
// back: the files show the half-done change, and the user types again what the screen shows, the
// very bytes they hold. That save is not skipped as stored: it puts the change back first, as every
// save does while one waits. While the disk still fails it is refused in the put-back's words and
// nothing changes; once the disk works the change is put back, and the save, read from the files
// the put-back changed, is refused as typed and discarded (made, where the cut left them as they
// were). Nothing the user was told saved is lost at the next start. Walked at every step of the
// change.
TEST_F(GravacaoAposReposicaoTest, TypingAgainWhatAHalfDoneChangeShowsPutsItBackFirst)
{
    // The identification stored with a name and a street: the files hold what it shows.
    ASSERT_EQ(SalvarNomeERua(QStringLiteral("JOSE VELHO"), QStringLiteral("RUA VELHA")), QString());
    Encerrar();
    antes = ArquivosDaPasta(Dados());
    const auto alterar = [this] {
        return SalvarNomeERua(QStringLiteral("JOSE NOVO"), QStringLiteral("RUA NOVA"));
    };
    int passos = 0;
    {
        VigiaGravacao contagem;
        ASSERT_EQ(alterar(), QString());
        passos = contagem.Total();
    }
    int mostradas = 0;
    for (int n = 1; n <= passos && !HasFailure(); ++n) {
        Encerrar();
        ReporPasta(Dados(), antes);
        Arquivos depois;
        {
            VigiaGravacao falha(VigiaGravacao::Falhar, n);
            ASSERT_FALSE(alterar().isEmpty()) << "step " << n;
            if (!TransacaoArmazem::Pendente())
                continue; // failed before the journal counted, or put back whole
            // The next start, the disk still failing, leaves it waiting.
            Encerrar();
            depois = ArquivosDaPasta(Dados());
            if (depois.at(Dec(CpfReposicao)) != antes.at(Dec(CpfReposicao)) &&
                depois.at("declaracoes.xml") != antes.at("declaracoes.xml"))
                ++mostradas;
            const QString recusa = SalvarNomeERua();
            EXPECT_TRUE(recusa.startsWith(Recusada)) << "step " << n << ": " << recusa.toStdString();
            EXPECT_TRUE(TransacaoArmazem::Pendente()) << "step " << n;
            EXPECT_EQ(ArquivosDaPasta(Dados()), depois) << "step " << n;
        }
        EscopoMsgGravador mensagens;
        const QString recusa = SalvarNomeERua();
        EXPECT_FALSE(TransacaoArmazem::Pendente()) << "step " << n;
        if (depois.at(Dec(CpfReposicao)) != antes.at(Dec(CpfReposicao)) ||
            depois.at("declaracoes.xml") != antes.at("declaracoes.xml")) {
            EXPECT_EQ(recusa,
                      DesfeitaAgora + QStringLiteral("\nNada desta gravação ficou gravado, e o que foi "
                                                     "digitado para ela foi descartado: abra a "
                                                     "declaração e digite-o de novo."))
                << "step " << n;
        } else {
            EXPECT_EQ(recusa, QString()) << "step " << n;
            EXPECT_EQ(mensagens->Textos(), QStringList{DesfeitaAgora}) << "step " << n;
        }
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes) << "step " << n;
        Encerrar();
        {
            RepositorioVeskXML reaberto;
        }
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes) << "step " << n << ", in the next run";
    }
    EXPECT_GT(mostradas, 0);
}

// A look while a change waits to be put back: a ficha that marked itself modified as it loaded saves
// what the files hold already, nothing typed. It writes nothing, a put-back included, and tells
// nothing: while the disk fails, as once it works again.
TEST_F(GravacaoAposReposicaoTest, ALookWhileAChangeWaitsWritesAndTellsNothing)
{
    const auto olhar = [this] {
        return MensagemDe([this] {
            const auto id = Fachada().RecuperarIdDeclaracao(CpfReposicao);
            ASSERT_NE(id, nullptr);
            ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
            Fachada().RecuperarContribuinte(*id);
            Fachada().SalvarSemDigitacao([&] {
                Fachada().SalvarContribuinte(*id);
                Fachada().SalvarDeclaracao(*id);
            });
        });
    };
    // The identification saved once as it stands: from then on a look writes nothing.
    ASSERT_EQ(olhar(), QString());
    Encerrar();
    antes = ArquivosDaPasta(Dados());
    const int pendentes = ACadaSubstituicaoEsperando([&](int n, const Arquivos& depois) {
        EscopoMsgGravador mensagens;
        EXPECT_EQ(olhar(), QString()) << "step " << n;
        DefinirVigiaAlteracao(nullptr); // the disk works again
        EXPECT_EQ(olhar(), QString()) << "step " << n;
        EXPECT_EQ(mensagens->Textos(), QStringList()) << "step " << n;
        EXPECT_TRUE(TransacaoArmazem::Pendente()) << "step " << n;
        EXPECT_EQ(ArquivosDaPasta(Dados()), depois) << "step " << n;
    });
    EXPECT_GT(pendentes, 3);
}

// The same save, of what the program set itself, refused while the put-back fails again: the put-back's
// words, and nothing of typing, at every step of the change where it can fail.
TEST_F(GravacaoAposReposicaoTest, ASaveOfWhatTheProgramSetRefusedByAWaitingChangeSpeaksOfNoTyping)
{
    const QString recusada =
        QStringLiteral("Repositório XML - Nada foi gravado. Uma alteração interrompida das "
                       "declarações armazenadas não pôde ser desfeita (");
    const int pendentes = ACadaSubstituicaoEsperando([&](int n, const Arquivos& depois) {
        const QString recusa = GravarRuaDoPrograma();
        EXPECT_TRUE(recusa.startsWith(recusada)) << "step " << n << ": " << recusa.toStdString();
        EXPECT_FALSE(recusa.contains(QStringLiteral("digite-o de novo")))
            << "step " << n << ": " << recusa.toStdString();
        EXPECT_EQ(ArquivosDaPasta(Dados()), depois) << "step " << n;
    });
    EXPECT_GT(pendentes, 3);
}
