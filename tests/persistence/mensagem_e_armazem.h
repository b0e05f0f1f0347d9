#pragma once
// What the user is told against what stands, for a road that saves for the user, cut in every way:
// stopped at each step, the flush of each file refused, each folder flush refused, the disk full
// from each write. Told failed, the store is as before, right after (the screen closed the
// declaration, as it does after a storage error), after one more save of another declaration in the
// same run, which must itself reach the disk, and after a restart; told done, the store is as the
// road leaves it, a disk error after it stood told beside it. Stopped, the next start finds the one
// or the other. A fixture names the road and its store (with the other taxpayer's declaration
// stored beside it); the walk is the same for all.

#include "model/declaracao.h"
#include "model/excecoes.h"
#include "persistence/repositorio_vesk_xml.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/sincronizacao_falha.h"
#include "tests/support/sincronizacao_pasta_falha.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>

class MensagemEArmazem
{
  public:
    using Arquivos = std::map<QString, QByteArray>;
    // The other taxpayer, whose declaration the fixture stores beside the road's.
    static inline const QString Outra = QStringLiteral("52998224725");

    virtual ~MensagemEArmazem() = default;

  protected:
    // What the user heard: the failure raised, and the boxes shown.
    struct Desfecho {
        QString erro;
        QStringList avisos;
    };

    // The road as the screens take it.
    virtual void Percorrer() = 0;
    virtual IFachadaVesk& FachadaDoArmazem() = 0;
    // The end of the run: the facade released as the program releases it.
    virtual void FecharFachada() = 0;
    virtual QString PastaDoArmazem() const = 0;
    // The store's files as they were before the road, the facade closed.
    virtual void ReporArmazem() = 0;
    // The failure the road raised, as the screens show it (empty when none).
    virtual QString FalhaDe(const std::function<void()>& acao) { return MensagemDe(acao); }
    // For the roads that raise more than the store's own errors: a file that does not read, a
    // refusal.
    static QString FalhaDeQualquerTipo(const std::function<void()>& acao)
    {
        try {
            acao();
        } catch (const EVeskBase& e) {
            return e.Mensagem();
        }
        return QString();
    }
    // The answers to the road's questions, queued before it runs.
    virtual void Responder(MsgGravador&) {}

    // The road whole, then cut in every way; `antes` what ReporArmazem puts back.
    void PercorrerEmTodoCorte(const Arquivos& antes)
    {
        // The road whole: its outcome, and how many steps it takes.
        ReporArmazem();
        int passos = 0;
        {
            VigiaGravacao contagem;
            const Desfecho inteira = Executar();
            ASSERT_EQ(inteira.erro, QString());
            avisosDaInteira = inteira.avisos;
            passos = static_cast<int>(contagem.Passos().size());
        }
        const Arquivos depois = Fotografar();
        ASSERT_NE(depois, antes);

        // Stopped at each step: the next start finds the store as before or as the road leaves it.
        for (int n = 1; n <= passos && !::testing::Test::HasFailure(); ++n) {
            ReporArmazem();
            EXPECT_TRUE(ExecutarInterrompido(
                n,
                [this] {
                    EscopoMsgGravador mensagens;
                    Responder(*mensagens);
                    Percorrer();
                },
                VigiaGravacao::PararNoPasso))
                << "step " << n;
            Reabrir();
            const Arquivos lidos = Fotografar();
            EXPECT_TRUE(lidos == antes || lidos == depois) << "stopped at step " << n << " of " << passos;
        }
        // Each file's flush refused in turn.
        contados = {};
        for (int n = 1; !::testing::Test::HasFailure(); ++n) {
            ReporArmazem();
            Desfecho desfecho;
            int total = 0;
            {
                SincronizacaoFalha falha(EIO, n);
                desfecho = Executar();
                total = falha.Total();
            }
            if (total < n)
                break;
            Conferir(desfecho, true, antes, depois, "file flush " + std::to_string(n));
        }
        EXPECT_GT(contados.falhados, 0) << "no refused flush of a file failed the road";
        contados = {};
        // Each folder flush in the data folder refused in turn.
        for (int n = 1; !::testing::Test::HasFailure(); ++n) {
            ReporArmazem();
            Desfecho desfecho;
            int total = 0;
            {
                SincronizacaoPastaFalha falha(n, PastaDoArmazem());
                desfecho = Executar();
                total = falha.Total();
            }
            if (total < n)
                break;
            Conferir(desfecho, true, antes, depois, "folder flush " + std::to_string(n));
        }
        EXPECT_GT(contados.falhados + contados.feitos, 0) << "the road flushes no folder";
        contados = {};
        // The disk full from each write on.
        for (int n = 1; !::testing::Test::HasFailure(); ++n) {
            ReporArmazem();
            Desfecho desfecho;
            int total = 0;
            {
                VigiaGravacao cheio(VigiaGravacao::Encher, n);
                desfecho = Executar();
                total = cheio.Total();
            }
            if (total < n)
                break;
            Conferir(desfecho, false, antes, depois, "full disk from write " + std::to_string(n));
        }
        EXPECT_GT(contados.falhados, 0) << "no full disk failed the road";
    }

  private:
    Arquivos Fotografar() const { return ArquivosDaPasta(PastaDoArmazem()); }
    // The next start: the store opened finishes what a stopped run left.
    static void Reabrir() { RepositorioVeskXML repositorio; }
    QString DecOutra() const { return Outra + "/DEC" + Outra + ".xml"; }

    // The road in this run, with the screens' answer to a storage error: the declaration closed
    // without being saved again.
    Desfecho Executar()
    {
        EscopoMsgGravador mensagens;
        Responder(*mensagens);
        Desfecho desfecho;
        desfecho.erro = FalhaDe([this] { Percorrer(); });
        if (!desfecho.erro.isEmpty())
            FalhaDe([this] { FachadaDoArmazem().LimparCache(); });
        desfecho.avisos = mensagens->Textos();
        return desfecho;
    }

    // A street typed in the other taxpayer's identification and saved, as its ficha saves it.
    void SalvarOutra()
    {
        IFachadaVesk& fachada = FachadaDoArmazem();
        const auto id = fachada.RecuperarIdDeclaracao(Outra);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(fachada.RecuperarDeclaracao(id), nullptr);
        fachada.RecuperarContribuinte(*id)->GetEndereco()->SetLogradouro(QStringLiteral("RUA DA OUTRA"));
        fachada.SalvarDeUmaVez(*id, [&] {
            fachada.SalvarContribuinte(*id);
            fachada.SalvarDeclaracao(*id);
        });
    }
    QString RuaDaOutra()
    {
        FecharFachada();
        IFachadaVesk& fachada = FachadaDoArmazem();
        const auto id = fachada.RecuperarIdDeclaracao(Outra);
        fachada.RecuperarDeclaracao(id);
        const QString rua = fachada.RecuperarContribuinte(*id)->GetEndereco()->GetLogradouro();
        FecharFachada();
        return rua;
    }

    // The store right after what the user was told, then after one more save of another declaration
    // and after a restart.
    void Conferir(const Desfecho& desfecho, bool falhou, const Arquivos& antes, const Arquivos& depois,
                  const std::string& caso)
    {
        const Arquivos agora = Fotografar();
        ++(desfecho.erro.isEmpty() ? contados.feitos : contados.falhados);
        if (!desfecho.erro.isEmpty()) {
            EXPECT_EQ(agora, antes) << caso << ", told failed: " << desfecho.erro.toStdString();
        } else {
            EXPECT_EQ(agora, depois) << caso << ", told done";
            // A disk error the road met and stood past is told beside what was made, and is all
            // that is told besides what the whole road tells.
            if (falhou) {
                QStringList alem = desfecho.avisos;
                for (const QString& aviso : avisosDaInteira)
                    alem.removeOne(aviso);
                EXPECT_TRUE(alem.size() == 1 && alem.front().contains("foi feita e vale") &&
                            alem.front().contains(MotivoDoSistema(EIO)))
                    << caso << ", told done: " << desfecho.avisos.join(" | ").toStdString();
            }
        }
        // One more save, of another declaration, writes its own document and nothing else.
        ASSERT_EQ(MensagemDe([this] { SalvarOutra(); }), QString()) << caso;
        Arquivos seguinte = Fotografar();
        EXPECT_NE(seguinte.at(DecOutra()), agora.at(DecOutra())) << caso << ": the later save is not on disk";
        seguinte[DecOutra()] = agora.at(DecOutra());
        EXPECT_EQ(seguinte, agora) << caso << ", after a save of another declaration";
        FecharFachada();
        Reabrir();
        Arquivos reaberto = Fotografar();
        reaberto[DecOutra()] = agora.at(DecOutra());
        EXPECT_EQ(reaberto, agora) << caso << ", after a restart";
        EXPECT_EQ(RuaDaOutra(), QStringLiteral("RUA DA OUTRA")) << caso;
    }

    // What the road tells when nothing fails (a question answered, a closing note).
    QStringList avisosDaInteira;
    // The cuts of one kind told failed and told done: a walk that fails nothing proves nothing.
    struct {
        int falhados = 0;
        int feitos = 0;
    } contados;
};
