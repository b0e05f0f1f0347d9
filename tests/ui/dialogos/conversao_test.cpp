/*
 * Converts a declaration between the complete and the simplified model over a real store in a
 * temporary folder, then checks the stored files, the identity the caller holds and the texts
 * shown to the user. The fixture keeps one open declaration and a message recorder whose answers
 * are queued before the call that asks. PreencherCompleta gives the conversion amounts to carry
 * over, and Reabrir drops the cache so that later reads come from storage. The failure tests count
 * the steps of one undisturbed conversion, then repeat it with a full disk or a stop at each of
 * them and compare whole folder contents. The later tests cover the questions that can stop a
 * conversion and the comparison dialog, which a polling timer answers.
 */
#include "ui/dialogos/conversao.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "model/bem.h"
#include "model/declaracao.h"
#include "model/declaracao_completa.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/outros_rendimentos.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/rend_pj.h"
#include "model/resultado_ar.h"
#include "model/resumo.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/transacao_armazem.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/ordem_sincronizacoes.h"
#include "tests/support/prazo.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/dialogos/confirmacao_conversao.h"
#include "ui/widgets/bevel_label.h"

namespace
{

// The CPF also names the stored files: the tests expect this declaration under a folder of that
// name, in a file built from DEC, the CPF and .xml.
const QString CpfConversao = QStringLiteral("11144477735");
const QString CpfDependente = QStringLiteral("52998224725");

// The recorder's texts are compared whole, so the line break followed by a space is part of what
// is expected.
const QString PerguntaPrejuizo = QStringLiteral(
    "Não poderá optar pela Declaração Simplificada o contribuinte que obteve prejuízo em anos anteriores ou "
    "no próprio ano-calendário de 2005 e deseja compensá-lo nesta declaração ou em anos posteriores.\n "
    "Deseja compensar o prejuízo?");
const QString Confirmacao = QStringLiteral(
    "Na conversão da declaração, serão aproveitados os dados comuns aos dois modelos (Completo e "
    "Simplificado). Os demais serão desconsiderados.");
const QString ParaSimplificada =
    QStringLiteral("Os dados da Declaração Completa foram transferidos para a Declaração Simplificada.");
const QString ParaCompleta =
    QStringLiteral("Os dados da Declaração Simplificada foram transferidos para a Declaração Completa.");

// The side argument of the rural result calls: false selects Brazil and true abroad. The same
// order is behind the ternaries on `lado` further down.
constexpr bool Brasil = false;
constexpr bool Exterior = true;

// A declaration of its own in a data folder of its own, as the main window holds it: the
// identity the declaration was opened with.
class ConversaoTest : public TesteComAplicacao
{
  protected:
    // Asserts here stop the test before its body runs, so the bodies can use `execucao` and `id`
    // without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        id = std::make_shared<IdDeclaracao>(CpfConversao);
        id->SetCPF(CpfConversao);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(true);
        // The folder is new, so no declaration with this CPF exists yet; a non-null answer means
        // the facade has created and opened one for this identity.
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    }
    // Ends the run while the folder, the recorder and the identity still exist, instead of leaving
    // it to member destruction.
    void TearDown() override { execucao.reset(); }

    IFachadaVesk& F() const { return *execucao->Fachada(); }
    // Null when the open declaration is not of the complete model, which lets tests use it as a
    // check of the model as well as a way to the fields only that model has.
    DeclaracaoCompleta* Completa() const
    {
        return dynamic_cast<DeclaracaoCompleta*>(F().RecuperarDeclaracao(id));
    }

    // As the main window does: the declaration is closed, then read again by its stored
    // identity after the conversion.
    void Reabrir()
    {
        // The cache has to go first, or the reads below could be answered from memory and prove
        // nothing about the files. `id` is replaced by the stored identity, so flags set on the
        // old one without saving are lost. The asserts only leave this method; callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        F().LimparCache();
        id = F().RecuperarIdDeclaracao(CpfConversao);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    }

    // Adds one income row and saves that side only. `dependente` chooses the collection, a
    // different payer number and whether a beneficiary CPF is set; the holder's row leaves that
    // CPF unset.
    void IncluirRendPJ(bool dependente, double rendimento, double decimoTerceiro, double retido = 0,
                       double previdencia = 0)
    {
        auto linha = std::make_unique<RendPJ>(CpfConversao);
        linha->SetCGCCPF(dependente ? QStringLiteral("11222333000181") : QStringLiteral("60701190000104"));
        linha->SetNomeFontePagadora(QStringLiteral("EMPRESA SA"));
        linha->SetRedimentoPJ(rendimento);
        linha->SetDecimoTerceiro(decimoTerceiro);
        linha->SetImpostoRetidoFonte(retido);
        linha->SetPrevidenciaOficial(previdencia);
        if (dependente)
            linha->SetCpfBeneficiario(CpfDependente);
        // Ownership of the row passes to the facade here, so later changes must go through
        // RecuperarRendPJ, as SetRendimentoTitular does.
        F().IncluirRendPJ(*id, std::move(linha), dependente);
        F().SalvarRendPJ(*id, dependente);
    }

    // Overwrites the holder's first row, so IncluirRendPJ must have added one before.
    void SetRendimentoTitular(double valor)
    {
        F().RecuperarRendPJ(*id, false)->Obter(0)->SetRedimentoPJ(valor);
        F().SalvarRendPJ(*id, false);
    }

    // Each side is saved before the next is fetched, because the facade reports a single side of
    // the rural result as the loaded one. The side abroad is the one left loaded at the end.
    void SetPrejuizoAR(double brasil, double exterior)
    {
        for (const auto& [lado, valor] : {std::pair{Brasil, brasil}, std::pair{Exterior, exterior}}) {
            F().RecuperarResultadoAR(*id, lado)->SetPrejuizoExercicioAnterior(valor);
            F().SalvarResultadoAR(*id, lado);
        }
    }

    // Values in every section the conversion reads.
    void PreencherCompleta()
    {
        // No two amounts in this method are equal, so a total built from the wrong field shows up
        // as a wrong number. Each section is saved right after it is filled, because the
        // conversion tests reopen the declaration or restart the run and would lose what was only
        // in memory.
        IncluirRendPJ(false, 30000, 5100);
        IncluirRendPJ(true, 8000, 600);
        ColecaoRendimentosPF* titular = F().RecuperarRendimentosPF(*id, false);
        // The holder's amounts are spread over months 1 and 7, so a conversion that read a single
        // month would miss either the 2000 or the 1500.
        titular->ObterPorMes(1)->SetRendPF(2000);
        titular->ObterPorMes(1)->SetCarneLeao(120.45);
        titular->ObterPorMes(7)->SetRendExterior(1500);
        F().SalvarRendimentosPF(*id, false);
        ColecaoRendimentosPF* dependentes = F().RecuperarRendimentosPF(*id, true);
        dependentes->ObterPorMes(2)->SetRendPF(900);
        dependentes->ObterPorMes(2)->SetCarneLeao(30);
        F().SalvarRendimentosPF(*id, true);

        RendIsentosNaoTributaveis* isentos = F().RecuperarRendIsentosNaoTributaveis(*id);
        isentos->SetIsentoLucros(10000);
        isentos->SetIsentoPoupanca(321.45);
        isentos->SetIsentoOutros(50);
        isentos->SetAvisoPequeno(70);
        isentos->SetRendDependentes(400);
        F().SalvarRendIsentosNaoTributaveis(*id);

        RendTribExclusiva* exclusivos = F().RecuperarRendTribExclusiva(*id);
        exclusivos->SetRendAplicacoesFinanceiras(812.5);
        exclusivos->SetOutros(100);
        exclusivos->SetRendDependentes(250);
        F().SalvarRendTribExclusiva(*id);

        Completa()->SetImpostoComplementar(80);
        Completa()->SetImpostoRendaFontaLei(45);
        F().SalvarDeclaracao(*id);
        // Both sides get a loss, which makes PodeConverter ask its question and gives the
        // conversion something to zero on each side.
        SetPrejuizoAR(500, 1000);
    }

    // Runs `acao` on the comparison dialog as soon as it shows; one that never shows fails the
    // test instead of hanging it.
    // `esperada` false: the dialog must not show; if it does, the test fails and it is closed.
    QTimer* AoMostrarComparacao(std::function<void(TfrConfirmacaoConversao*)> acao, bool esperada = true)
    {
        // The dialog blocks its caller in a nested event loop, so the answer has to come from a
        // timer started before the call. The timer belongs to the fixture's object, which removes
        // it if it is still waiting when the test ends.
        auto* relogio = new QTimer(&donoRelogios);
        // The deadline runs from this call, not from the moment the code under test starts, so set
        // the timer up right before the call that shows the dialog.
        const QDeadlineTimer fim(prazo::kEvento);
        QObject::connect(relogio, &QTimer::timeout, [relogio, fim, acao, esperada] {
            if (auto* dialogo = dynamic_cast<TfrConfirmacaoConversao*>(QApplication::activeModalWidget())) {
                // Stopped before `acao` runs, so a further tick during the action cannot run it a
                // second time. The timer is inside its own signal here, hence deleteLater instead
                // of delete.
                relogio->stop();
                relogio->deleteLater();
                acao(dialogo);
            } else if (esperada && fim.hasExpired()) {
                // Only an expected dialog has a deadline. With `esperada` false the timer keeps
                // looking until it is deleted or the fixture goes.
                relogio->stop();
                relogio->deleteLater();
                ADD_FAILURE() << "the comparison never showed";
            }
        });
        relogio->start(10);
        // The timer deletes itself after it has acted, so the pointer is only good for a caller
        // that ends the watch before then.
        return relogio;
    }

    // Never shown: fails the test and answers No instead of waiting for ever.
    QTimer* NaoDeveMostrarComparacao()
    {
        return AoMostrarComparacao(
            [](TfrConfirmacaoConversao* dialogo) {
                ADD_FAILURE() << "the comparison showed";
                // The click is needed even though the test has already failed: without it the
                // dialog's loop would go on and the test would hang.
                dialogo->BotaoNao()->click();
            },
            false);
    }

    // Declared before `execucao`, so the folder is removed only after the run that uses it has
    // been destroyed.
    QTemporaryDir pasta;
    EscopoMsgGravador mensagens;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    QObject donoRelogios;
};

// ---------------------------------------------------------------------------------------------
// Converting

TEST_F(ConversaoTest, CompleteToSimplifiedCarriesTheTotalsAndZeroesTheRuralLosses)
{
    PreencherCompleta();
    // Answers are queued ahead of the questions: this one is for the rural loss question in
    // PodeConverter, the next for the confirmation in Converter.
    mensagens->Responder(TResultadoModal::Nao); // keep no loss to compensate
    ASSERT_TRUE(Conversao::PodeConverter(id));
    mensagens->Responder(TResultadoModal::Ok);
    Conversao::Converter(id);
    // The order matters here: loss question, confirmation, then the notice that the data moved,
    // with nothing else in between.
    EXPECT_EQ(mensagens->Textos(), (QStringList{PerguntaPrejuizo, Confirmacao, ParaSimplificada}));
    ASSERT_NO_FATAL_FAILURE(Reabrir());

    EXPECT_FALSE(id->GetCompleta());
    EXPECT_EQ(dynamic_cast<DeclaracaoCompleta*>(F().RecuperarDeclaracao(id)), nullptr);
    const RendImpostoPago& pago = *F().RecuperarRendImpostoPago(*id);
    // One row per field of the simplified model: the expected sum, written out by its sources, and
    // the value read back after reopening.
    struct Esperado {
        const char* campo;
        double valor;
        double lido;
    };
    // The sums show which fields of the complete model are merged. The holder's exempt income, for
    // example, is profits 10000, savings 321.45, others 50 and the small notice 70, which gives
    // 10441.45, while the dependants' 400 stays in a field of its own.
    const Esperado esperados[] = {
        {"RendTribPFImpPago", 2000 + 1500, pago.GetRendTribPFImpPago()},
        {"RendTribPFImpPagoDependentes", 900, pago.GetRendTribPFImpPagoDependentes()},
        {"ImpComplementarPFImpPago", 120.45 + 80, pago.GetImpComplementarPFImpPago()},
        {"ImpComplementarPFImpPagoDependentes", 30, pago.GetImpComplementarPFImpPagoDependentes()},
        {"RendTribIsenNTribPFImpPago", 10000 + 321.45 + 50 + 70, pago.GetRendTribIsenNTribPFImpPago()},
        {"RendTribIsenNTribDependentes", 400, pago.GetRendTribIsenNTribDependentes()},
        {"RendTribExclPFImpPago", 812.5 + 100, pago.GetRendTribExclPFImpPago()},
        {"RendTribExcl13Titular", 5100, pago.GetRendTribExcl13Titular()},
        {"RendTribExcl13Dependentes", 600, pago.GetRendTribExcl13Dependentes()},
        {"RendTribExclDependentes", 250, pago.GetRendTribExclDependentes()},
        {"ImpRendFonteTit", 45, pago.GetImpRendFonteTit()},
    };
    for (const Esperado& esperado : esperados)
        EXPECT_DOUBLE_EQ(esperado.lido, esperado.valor) << esperado.campo;
    // PreencherCompleta stored 500 for Brazil and 1000 abroad; both must read zero from storage
    // now.
    for (const bool lado : {Brasil, Exterior})
        EXPECT_EQ(F().RecuperarResultadoAR(*id, lado)->GetPrejuizoExercicioAnterior(), 0) << lado;
}

// Each step of a conversion stores on its own. A full disk at any write, in either direction,
// fails the conversion with the reason and leaves every stored file byte for byte as it was (no
// rural loss zeroed under the complete model, no dependants' amounts carried under the
// simplified one); the identity the caller holds still tells the stored model, and the user
// is not told that the data moved.
TEST_F(ConversaoTest, AFullDiskAtAnyWriteLeavesTheDeclarationAsItWas)
{
    PreencherCompleta();
    const QString dados = pasta.path() + QStringLiteral("/Dados");
    // The system's own text for a full disk; a failed conversion has to contain it in its message.
    const QString semEspaco = MotivoDoSistema(ENOSPC);
    // Puts the files back as part of a restart, so the new run does not go on with what the old
    // one held in memory, then reopens the declaration because `id` still described the failed
    // attempt.
    const auto repor = [&](const std::map<QString, QByteArray>& arquivos) {
        execucao->Reiniciar([&] { ReporPasta(dados, arquivos); });
        ASSERT_NO_FATAL_FAILURE(Reabrir());
    };
    // Returns an empty text when the conversion went through and the exception's message when it
    // failed. The recorder is cleared first, so the texts checked afterwards come from this
    // attempt alone.
    const auto converter = [&] {
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Ok);
        try {
            Conversao::Converter(id);
        } catch (const EVeskBase& e) {
            return e.Mensagem();
        }
        return QString();
    };
    // Complete to simplified first, then back from the converted declaration.
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "complete to simplified" : "simplified to complete");
        execucao->Reiniciar();
        ASSERT_NO_FATAL_FAILURE(Reabrir());
        ASSERT_EQ(id->GetCompleta(), completa);
        const std::map<QString, QByteArray> antes = ArquivosDaPasta(dados);
        // An undisturbed conversion is run once to learn how many steps there are to fail; the
        // loop below then takes them one by one, counting from 1.
        int total = 0;
        {
            VigiaGravacao contagem;
            ASSERT_EQ(converter(), QString());
            total = contagem.Total();
        }
        execucao->Reiniciar();
        const std::map<QString, QByteArray> convertida = ArquivosDaPasta(dados);
        int falhas = 0;
        for (int n = 1; n <= total; ++n) {
            ASSERT_NO_FATAL_FAILURE(repor(antes));
            QString falha;
            {
                // The disk is full only inside this block, so the comparisons and the restoring of
                // files that follow are not affected by it.
                VigiaGravacao cheio(VigiaGravacao::Encher, n);
                falha = converter();
            }
            if (falha.isEmpty())
                continue; // a last step that needs no room (closing the change)
            ++falhas;
            EXPECT_TRUE(falha.contains(semEspaco)) << "write " << n << ": " << falha.toStdString();
            // The folder is read without a restart in between, so the failed conversion itself
            // must have put the files back, not the next start.
            EXPECT_EQ(ArquivosDaPasta(dados), antes) << "write " << n << ": " << falha.toStdString();
            EXPECT_EQ(id->GetCompleta(), completa) << "write " << n;
            // The confirmation comes before the writing, so it is the one text expected; a notice
            // that the data moved would make the list longer.
            EXPECT_EQ(mensagens->Textos(), QStringList{Confirmacao}) << "write " << n;
        }
        // Guards against a loop that passes because hardly any write failed: at least three must
        // have been refused for lack of room.
        EXPECT_GT(falhas, 2);
        // Leaves the converted files in place, so the second pass starts from a simplified
        // declaration.
        ASSERT_NO_FATAL_FAILURE(repor(convertida));
    }
}

// A conversion in either direction flushes every folder in its place among the steps of its one
// change of the store: the journal's before its list is written, every folder whose names changed
// before it is removed.
TEST_F(ConversaoTest, AConversionFlushesEveryFolderInItsPlace)
{
    PreencherCompleta();
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "complete to simplified" : "simplified to complete");
        execucao->Reiniciar();
        ASSERT_NO_FATAL_FAILURE(Reabrir());
        ASSERT_EQ(id->GetCompleta(), completa);
        mensagens->Responder(TResultadoModal::Ok);
        // Declared outside the block so that the result outlives the watch, whose recorded steps
        // are checked while it still exists.
        OrdemSincronizacoes ordem;
        {
            VigiaGravacao vigia;
            Conversao::Converter(id);
            ordem = ConferirSincronizacoes(vigia.Passos(), pasta.path() + QStringLiteral("/Dados"));
        }
        EXPECT_TRUE(ordem.falhas.isEmpty()) << ordem.falhas.join('\n').toStdString();
        // One list written and one removed mean that the conversion was a single change of the
        // store; a conversion split into two changes would count two of each.
        EXPECT_EQ(ordem.listasGravadas, 1);
        EXPECT_EQ(ordem.listasRemovidas, 1);
        // Checked without reopening: the conversion updates the caller's identity in place.
        EXPECT_NE(id->GetCompleta(), completa);
    }
}

// Every step of a conversion saves the declaration; inside its change the saves are held, and the
// declaration's file and the index are each written once, in either direction.
TEST_F(ConversaoTest, EachDirectionWritesTheDeclarationAndTheIndexOnce)
{
    PreencherCompleta();
    const QString dados = pasta.path() + QStringLiteral("/Dados/");
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "complete to simplified" : "simplified to complete");
        execucao->Reiniciar();
        ASSERT_NO_FATAL_FAILURE(Reabrir());
        ASSERT_EQ(id->GetCompleta(), completa);
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Ok);
        VigiaGravacao contagem;
        Conversao::Converter(id);
        std::map<QString, int> passos;
        // Counts writes by path relative to the data folder and leaves out names that start with
        // .transacao, so the journal's own files do not count. A path ending in
        // /Dados/declaracoes.xml, for example, is counted as declaracoes.xml.
        for (const QString& caminho : contagem.Caminhos())
            if (caminho.startsWith(dados) &&
                !caminho.mid(dados.size()).startsWith(QLatin1String(".transacao")))
                ++passos[caminho.mid(dados.size())];
        // The whole map is compared, so a second write of either file fails the test, and so does
        // a write of any third file.
        EXPECT_EQ(passos, (std::map<QString, int>{{CpfConversao + "/DEC" + CpfConversao + ".xml", 1},
                                                  {"declaracoes.xml", 1}}));
        ASSERT_EQ(id->GetCompleta(), !completa);
    }
}

// A conversion stopped at every one of its steps, in either direction, as a kill there would stop
// it: the next start finds the declaration byte for byte as it was, or byte for byte as a
// conversion that was not stopped leaves it, never a model with the other's amounts.
TEST_F(ConversaoTest, AStopAtAnyStepLeavesTheDeclarationAsItWasOrWhollyConverted)
{
    PreencherCompleta();
    const QString dados = pasta.path() + QStringLiteral("/Dados");
    // The declaration opened as the main window opens it and converted with OK.
    const auto converter = [&] {
        ASSERT_NO_FATAL_FAILURE(Reabrir());
        mensagens->Responder(TResultadoModal::Ok);
        // A stop can surface as a failed conversion. It is ignored here because the outcome is
        // judged by the files the next start leaves.
        try {
            Conversao::Converter(id);
        } catch (const EVeskBase&) {
        }
    };
    execucao->Reiniciar();
    std::map<QString, QByteArray> antes = ArquivosDaPasta(dados);
    // Over the files of before, a run of its own stopped at its n-th step (never, past the last
    // one); then the next start, which finishes what it left; what the data folder holds then.
    const auto executar = [&](int n, int total) {
        // The run is closed before its files are replaced, so it cannot work on, or write over,
        // the restored ones.
        execucao.reset();
        ReporPasta(dados, antes);
        // The start of the run is inside the interrupted part together with the conversion. The
        // return value tells whether step n was reached, which must hold exactly for n up to
        // `total`.
        const bool parou = ExecutarInterrompido(n, [&] {
            execucao.emplace(pasta.path());
            converter();
        });
        EXPECT_EQ(parou, n <= total) << "the stopped run counts the same steps";
        execucao.emplace(pasta.path());
        // Starting again must have settled the interrupted change, and the journal folder being
        // gone is the sign of it.
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
        execucao->Reiniciar();
        return ArquivosDaPasta(dados);
    };
    // Complete to simplified first, then back from the converted declaration.
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "complete to simplified" : "simplified to complete");
        int total = 0;
        {
            VigiaGravacao contagem;
            converter();
            total = contagem.Total();
        }
        EXPECT_EQ(id->GetCompleta(), !completa);
        // A stop one step past the last never happens, so this gives the full conversion. Using
        // the same path as the stopped runs, restarts included, makes the files comparable byte
        // for byte.
        const std::map<QString, QByteArray> convertida = executar(total + 1, total);
        // If both states were equal, the comparisons in the loop could not tell them apart.
        ASSERT_NE(convertida, antes);
        // Records that at least one stop left the old state. Without it, the loop would also pass
        // if every stop ended in the converted files.
        bool viuAntes = false;
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(total));
            const std::map<QString, QByteArray> lidos = executar(n, total);
            if (lidos == antes) {
                viuAntes = true;
            } else {
                EXPECT_EQ(lidos, convertida) << "neither as it was nor as the whole conversion";
            }
            // The first bad step ends the test, since the remaining ones would each repeat a full
            // run.
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(viuAntes);
        // The converted files become the starting point of the way back, both on disk and as the
        // state a stop may leave.
        execucao->Reiniciar([&] { ReporPasta(dados, convertida); });
        antes = convertida;
    }
}

// Looks twice: first at what is open in memory, then at what is stored after reopening. The
// simplified totals must still be zero and the loss of 1000 abroad untouched.
TEST_F(ConversaoTest, CancellingTheConfirmationChangesNothing)
{
    PreencherCompleta();
    mensagens->Responder(TResultadoModal::Cancelar);
    Conversao::Converter(id);
    EXPECT_EQ(mensagens->Textos(), QStringList{Confirmacao});
    // Nothing was closed behind the caller's back: the declaration is still the open one.
    EXPECT_EQ(F().RecuperarRendImpostoPago(*id)->GetRendTribPFImpPago(), 0);
    ASSERT_NO_FATAL_FAILURE(Reabrir());
    EXPECT_TRUE(id->GetCompleta());
    EXPECT_NE(Completa(), nullptr);
    EXPECT_EQ(F().RecuperarRendImpostoPago(*id)->GetRendTribPFImpPago(), 0);
    EXPECT_EQ(F().RecuperarResultadoAR(*id, Exterior)->GetPrejuizoExercicioAnterior(), 1000);
}

// Goes to the simplified model, changes amounts there and comes back. What was changed must arrive
// in the complete model, and what the simplified model does not hold separately must still be
// found as it was.
TEST_F(ConversaoTest, ConvertingBackKeepsWhatBothModelsShare)
{
    PreencherCompleta();
    auto bem = std::make_unique<Bem>();
    bem->SetCodigo(QStringLiteral("11"));
    bem->SetDiscriminacao(QStringLiteral("CASA"));
    bem->SetValorAnoAtual(150000);
    F().IncluirBem(*id, std::move(bem));
    F().SalvarBens(*id);
    mensagens->Responder(TResultadoModal::Ok);
    Conversao::Converter(id);
    ASSERT_NO_FATAL_FAILURE(Reabrir());
    // Edits made under the simplified model: 5 withheld for the dependants, next to the 45 already
    // carried for the holder, and 410 in place of the dependants' 400.
    RendImpostoPago& pago = *F().RecuperarRendImpostoPago(*id);
    pago.SetImpRendFonteDep(5);
    pago.SetRendTribIsenNTribDependentes(410);
    F().SalvarRendImpostoPago(*id);

    mensagens->Limpar();
    // No answer is queued for this call: on the way back there is no loss question, as the two
    // texts checked below confirm.
    ASSERT_TRUE(Conversao::PodeConverter(id));
    mensagens->Responder(TResultadoModal::Ok);
    Conversao::Converter(id);
    EXPECT_EQ(mensagens->Textos(), (QStringList{Confirmacao, ParaCompleta}));
    ASSERT_NO_FATAL_FAILURE(Reabrir());

    EXPECT_TRUE(id->GetCompleta());
    ASSERT_NE(Completa(), nullptr);
    // The simplified model's withholding of both sides becomes the complete model's.
    EXPECT_DOUBLE_EQ(Completa()->GetImpostoRendaFontaLei(), 45 + 5);
    // The complete model's own amounts were kept in storage meanwhile.
    EXPECT_DOUBLE_EQ(Completa()->GetImpostoComplementar(), 80);
    // The 410 typed under the simplified model replaces the stored 400, while the profits keep
    // their own 10000 although the simplified model held them only inside a total.
    EXPECT_DOUBLE_EQ(F().RecuperarRendIsentosNaoTributaveis(*id)->GetRendDependentes(), 410);
    EXPECT_DOUBLE_EQ(F().RecuperarRendIsentosNaoTributaveis(*id)->GetIsentoLucros(), 10000);
    EXPECT_DOUBLE_EQ(F().RecuperarRendTribExclusiva(*id)->GetRendDependentes(), 250);
    EXPECT_DOUBLE_EQ(F().ObterTotalRendPF(*id, false), 2000);
    EXPECT_DOUBLE_EQ(F().ObterTotalBensAnoAtual(*id), 150000);
    // The losses zeroed on the way do not come back.
    EXPECT_EQ(F().RecuperarResultadoAR(*id, Brasil)->GetPrejuizoExercicioAnterior(), 0);
}

// The recorded flag is saved as true before the conversion and read from storage after it, so
// clearing it only in memory would not pass.
TEST_F(ConversaoTest, AConvertedDeclarationNoLongerCountsAsRecorded)
{
    id->SetGerada(true);
    F().SalvarDeclaracao(*id);
    mensagens->Responder(TResultadoModal::Ok);
    Conversao::Converter(id);
    ASSERT_NO_FATAL_FAILURE(Reabrir());
    EXPECT_FALSE(id->GetGerada());
    EXPECT_FALSE(id->GetCompleta());
}

// The operations deal with the rural result while the caller may have one side loaded. Whichever
// side that was has to be the loaded one again when they return.
TEST_F(ConversaoTest, TheRuralResultHeldBeforeIsHeldAfter)
{
    SetPrejuizoAR(500, 0);
    // ConverterModelo has to stay last: it changes the model on each call, and SaldoSimplificada
    // refuses a declaration that is not complete.
    const std::pair<const char*, std::function<void()>> operacoes[] = {
        {"TemPrejuizoAR", [this] { Conversao::TemPrejuizoAR(id); }},
        {"SaldoSimplificada", [this] { Conversao::SaldoSimplificada(id); }},
        {"ZerarPrejuizoAR", [this] { Conversao::ZerarPrejuizoAR(id); }},
        {"ConverterModelo", [this] { Conversao::ConverterModelo(id); }},
    };
    for (const auto& [nome, operacao] : operacoes) {
        // Twice each side, so both directions of the conversion run with each side held.
        for (const bool lado : {Exterior, Exterior, Brasil, Brasil}) {
            SCOPED_TRACE(std::string(nome) + (lado ? " exterior" : " brasil"));
            F().RecuperarResultadoAR(*id, lado);
            operacao();
            EXPECT_EQ(F().ObterCacheCarregadoResultadoAR(),
                      lado ? CacheResultadoARExterior : CacheResultadoARBrasil);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The questions

TEST_F(ConversaoTest, QuestionsThatMayStopAConversion)
{
    // The answers are queued in the order the questions come, and `textos` is the full list of
    // texts expected, so an extra or missing question fails the case.
    struct Caso {
        const char* nome;
        bool retificadora;
        bool completa;
        double prejuizoExterior;
        std::vector<TResultadoModal> respostas;
        bool pode;
        QStringList textos;
    };
    const QString retificadora = QStringLiteral(
        "Não é permitida retificação de declaração que tenha por objeto a troca de modelo, após "
        "o prazo previsto para sua entrega. Continua a conversão?");
    const QString mantido = QStringLiteral(
        "Não foi feita a conversão para a Simplificada porque se deseja compensar o prejuízo da atividade "
        "rural com o resultado positivo do ano-calendário de 2005 ou em anos posteriores.");
    // The cases also fix the order: the question on rectifying comes first, and a No there ends
    // the matter with its own notice. The loss question is asked only for a complete declaration;
    // the simplified one with the same 700 passes without a word.
    const Caso casos[] = {
        {"plain complete", false, true, 0, {}, true, {}},
        {"loss kept", false, true, 700, {TResultadoModal::Sim}, false, {PerguntaPrejuizo, mantido}},
        {"loss given up", false, true, 700, {TResultadoModal::Nao}, true, {PerguntaPrejuizo}},
        {"simplified with a loss", false, false, 700, {}, true, {}},
        {"rectifying, no",
         true,
         true,
         0,
         {TResultadoModal::Nao},
         false,
         {retificadora, QStringLiteral("Conversão cancelada.")}},
        {"rectifying, yes, then the loss",
         true,
         true,
         700,
         {TResultadoModal::Sim, TResultadoModal::Nao},
         true,
         {retificadora, PerguntaPrejuizo}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens->Limpar();
        // The loss is put on the side abroad alone, so a check that looked only at Brazil would
        // miss it.
        SetPrejuizoAR(0, caso.prejuizoExterior);
        id->SetRetificadora(caso.retificadora ? SimNaoSim : SimNaoNao);
        id->SetCompleta(caso.completa);
        for (TResultadoModal resposta : caso.respostas)
            mensagens->Responder(resposta);
        EXPECT_EQ(Conversao::PodeConverter(id), caso.pode);
        EXPECT_EQ(mensagens->Textos(), caso.textos);
    }
}

// The two conversion calls and the complete balance throw, whereas the suggestion just answers
// false. The simplified balance also refuses an identity marked as simplified, because it is
// worked out from a complete declaration.
TEST_F(ConversaoTest, ANullDeclarationIsRefusedBeforeAnythingIsAsked)
{
    EXPECT_THROW(Conversao::PodeConverter(nullptr), std::invalid_argument);
    EXPECT_THROW(Conversao::Converter(nullptr), std::invalid_argument);
    EXPECT_THROW(Conversao::SaldoCompleta(nullptr), ENaoCompletaVesk);
    EXPECT_FALSE(Conversao::SugerirSimplificada(nullptr));
    id->SetCompleta(false);
    EXPECT_THROW(Conversao::SaldoSimplificada(id), ENaoCompletaVesk);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The comparison

TEST_F(ConversaoTest, TheSimplifiedBaseTakesTwentyPercentUpToTheCap)
{
    // An empty row, there only so that SetRendimentoTitular has one to overwrite.
    IncluirRendPJ(false, 0, 0);
    // For 40000 the discount is the full 20%, 8000, which leaves 32000. For 60000 it would be
    // 12000, but the cap holds it at 10340 and leaves 49660. Nothing was withheld, so the balance
    // is the whole tax with a minus sign.
    for (const auto& [renda, base] : {std::pair{60000.0, 49660.0}, std::pair{40000.0, 32000.0}}) {
        SCOPED_TRACE(renda);
        SetRendimentoTitular(renda);
        EXPECT_DOUBLE_EQ(Conversao::SaldoSimplificada(id), -Declaracao::CalcularImpostoTabelaAnual(base));
    }
}

TEST_F(ConversaoTest, TheSimplifiedModelIsOfferedExactlyWhenItIsBetter)
{
    // Income with little to deduct: the 20% discount beats the complete model.
    IncluirRendPJ(false, 40000, 0, 5000);
    const double completa = Conversao::SaldoCompleta(id);
    const double simplificada = Conversao::SaldoSimplificada(id);
    ASSERT_LT(completa, 0); // the complete model leaves tax to pay, the simplified a refund
    ASSERT_GT(simplificada, 0);
    QStringList valores;
    // Set up before the call, which does not return while the dialog is open. The four texts are
    // read before the click that closes it.
    AoMostrarComparacao([&valores](TfrConfirmacaoConversao* dialogo) {
        valores << dialogo->RestituirSimplificada()->BLabel()->text()
                << dialogo->PagarSimplificada()->BLabel()->text()
                << dialogo->RestituirCompleta()->BLabel()->text()
                << dialogo->PagarCompleta()->BLabel()->text();
        dialogo->BotaoNao()->click();
    });
    EXPECT_FALSE(Conversao::SugerirSimplificada(id));
    // Each model fills one of its two boxes and shows 0,00 in the other. The negative balance of
    // the complete model is shown as a positive amount to pay.
    EXPECT_EQ(valores, (QStringList{Formatador::FormatarValor(simplificada), QStringLiteral("0,00"),
                                    QStringLiteral("0,00"), Formatador::FormatarValor(-completa)}));
    EXPECT_TRUE(id->GetCompleta());

    // Yes goes on to the conversion's own questions and converts.
    AoMostrarComparacao([](TfrConfirmacaoConversao* dialogo) { dialogo->BotaoSim()->click(); });
    mensagens->Responder(TResultadoModal::Ok);
    EXPECT_TRUE(Conversao::SugerirSimplificada(id));
    EXPECT_FALSE(id->GetCompleta());
    EXPECT_EQ(mensagens->Textos(), (QStringList{Confirmacao, ParaSimplificada}));
}

TEST_F(ConversaoTest, NothingIsOfferedWhenTheCompleteModelIsAsGoodOrBetter)
{
    // One watch covers the three refusals below, each for a different reason.
    NaoDeveMostrarComparacao();
    // Deductions above the simplified discount.
    IncluirRendPJ(false, 40000, 0, 5000, 12000);
    // The 12000 paid to the official pension exceeds the simplified discount, which is 20% of
    // 40000, or 8000.
    ASSERT_GE(Conversao::SaldoCompleta(id), Conversao::SaldoSimplificada(id));
    EXPECT_FALSE(Conversao::SugerirSimplificada(id));
    // Tax paid abroad: never offered.
    F().RecuperarRendPJ(*id, false)->Obter(0)->SetPrevidenciaOficial(0);
    F().SalvarRendPJ(*id, false);
    // With the pension gone the simplified model is the better one, so the refusal that follows
    // can only come from the tax paid abroad.
    ASSERT_LT(Conversao::SaldoCompleta(id), Conversao::SaldoSimplificada(id));
    Completa()->SetImpostoPagoExterior(10);
    EXPECT_FALSE(Conversao::SugerirSimplificada(id));
    // A simplified declaration is not compared.
    id->SetCompleta(false);
    EXPECT_FALSE(Conversao::SugerirSimplificada(id));
    EXPECT_TRUE(mensagens->Textos().isEmpty());
}

TEST_F(ConversaoTest, TheComparisonShowsOnlyForABetterSimplifiedResult)
{
    // Equal results show nothing; a cent more of refund in the simplified model asks.
    QTimer* vigia = NaoDeveMostrarComparacao();
    EXPECT_FALSE(Conversao::PerguntarConversao(0, 100, 0, 100));
    // What counts is refund minus payment: 0 - 50 and 100 - 150 are both -50, so the models tie
    // although their amounts differ.
    EXPECT_FALSE(Conversao::PerguntarConversao(50, 0, 150, 100));
    // The watch must end before the next call, or it would take the dialog that is now expected
    // for a failure.
    delete vigia;
    bool mostrada = false;
    AoMostrarComparacao([&mostrada](TfrConfirmacaoConversao* dialogo) {
        mostrada = true;
        dialogo->BotaoSim()->click();
    });
    EXPECT_TRUE(Conversao::PerguntarConversao(0, 100.01, 0, 100));
    EXPECT_TRUE(mostrada);
}

TEST_F(ConversaoTest, TheComparisonDialogShowsItsCaptions)
{
    TfrConfirmacaoConversao dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Confirmação"));
    QStringList textos;
    // Labels named SubLabel are left out; the rest are gathered without regard to order, since the
    // check below only asks whether each caption is present.
    for (QLabel* rotulo : dialogo.findChildren<QLabel*>())
        if (rotulo->objectName() != QStringLiteral("SubLabel"))
            textos << rotulo->text();
    for (const char* texto :
         {"De acordo com os dados digitados, a tributação simplificada lhe é mais favorável.",
          "Resultado da Declaração", "Simplificada", "Completa", "Imposto a restituir ", "Imposto a pagar",
          "Deseja que o programa transfira os dados da declaração completa para a declaração simplificada?"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_EQ(dialogo.RestituirCompleta()->BLabel()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(dialogo.BotaoSim()->text(), QStringLiteral("&Sim"));
    EXPECT_TRUE(dialogo.BotaoSim()->isDefault());
    EXPECT_EQ(dialogo.BotaoNao()->text(), QStringLiteral("&Não"));
    // The order is payment then refund, first for the simplified model and then for the complete
    // one. PerguntarConversao above takes its amounts in the same order.
    dialogo.Preencher(1.5, 2000, 3000.25, 0);
    EXPECT_EQ(dialogo.PagarSimplificada()->BLabel()->text(), QStringLiteral("1,50"));
    EXPECT_EQ(dialogo.RestituirSimplificada()->BLabel()->text(), QStringLiteral("2.000,00"));
    EXPECT_EQ(dialogo.PagarCompleta()->BLabel()->text(), QStringLiteral("3.000,25"));
}

} // namespace
