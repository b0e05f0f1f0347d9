// Recording a declaration into a folder that already holds its earlier file and that file's .BAK
// (and a ".BAK.anterior" an older run left, which is the user's from then on): a full disk at any
// step, or the program killed at any step, leaves the folder with the earlier pair or the new one
// whole, and the store marking the declaration as recorded only together with the new pair, right
// away, after a restart, and after the next recording. Also the write that keeps a file's earlier
// bytes as its .BAK, on its own.

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/transmissor_txt.h"
#include "model/declaracao.h"
#include "persistence/transacao_armazem.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/support/diario_de_copias.h"
#include "tests/support/sincronizacao_falha.h"
#include "tests/support/sincronizacao_pasta_falha.h"
#include "tests/support/vigia_gravacao.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <tuple>

using namespace preenchida;

namespace
{

using Arquivos = std::map<QString, QByteArray>;

const QString Base = QStringLiteral("12345678909-VESK-2006-2005-ORIGI");

// Whether the store marks the declaration as recorded before the recording: when it does not (a
// declaration converted since, say), the store's side of the recording is a real change.
struct Marca {
    const char* nome;
    bool gerada;
};

class GravacaoSobreAnterior : public DeclaracaoEntregueTest
{
  protected:
    // The earlier pair in the folder, the declaration changed since and marked as `marca` says, and
    // what the recording, not interrupted, leaves.
    void Preparar(const Marca& marca)
    {
        auto id = Criar(true);
        GravarAgora();
        Declaracao* declaracao = fachada->RecuperarDeclaracao(id);
        declaracao->SetNumeroQuotas(2);
        fachada->SalvarDeclaracao(*id);
        GravarAgora();
        ASSERT_TRUE(QFileInfo::exists(NaSaida(".BAK")));
        // Changed since, and marked as the parameter says.
        declaracao = fachada->RecuperarDeclaracao(id);
        declaracao->SetNumeroQuotas(3);
        declaracao->SetGerada(marca.gerada);
        fachada->SalvarDeclaracao(*id);
        Gravar(NaSaida(".BAK.anterior"), "deixado por uma versão anterior do programa");
        Reiniciar();
        ASSERT_EQ(fachada->RecuperarIdDeclaracao(Cpf)->GetGerada(), marca.gerada);
        antesDados = ArquivosDaPasta(Dados());
        antesSaida = ArquivosDaPasta(saida);

        // The same recording, not interrupted, is the new pair and the store that goes with it.
        {
            VigiaGravacao contagem;
            GravarAgora();
            total = contagem.Total();
            caminhos = contagem.Caminhos();
        }
        Reiniciar();
        depoisDados = ArquivosDaPasta(Dados());
        depoisSaida = ArquivosDaPasta(saida);
        ASSERT_TRUE(fachada->RecuperarIdDeclaracao(Cpf)->GetGerada());
        ASSERT_EQ(depoisSaida.at(Base + ".BAK"), antesSaida.at(Base + ".DEC"));
        ASSERT_NE(depoisSaida.at(Base + ".DEC"), antesSaida.at(Base + ".DEC"));
        Voltar();
    }

    QString NaSaida(const QString& extensao) const { return QDir(saida).filePath(Base + extensao); }

    void GravarAgora() { GeradorTXT().GravarDeclaracao(fachada->RecuperarIdDeclaracao(Cpf), saida); }
    // A run started afresh whose recording is killed at step `n`; whether it stopped there.
    bool GravarMortoNoPasso(int n)
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        return ExecutarInterrompido(n, [this] {
            fachada = FabricaVesk::ObterFachada();
            GravarAgora();
        });
    }
    // Whether the recording failed.
    bool GravarFalhou()
    {
        try {
            GravarAgora();
        } catch (const EVeskBase&) {
            return true;
        }
        return false;
    }

    // Back to the earlier pair and the store before the recording, in a new run.
    void Voltar()
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(Dados(), antesDados);
        ReporPasta(saida, antesSaida);
        fachada = FabricaVesk::ObterFachada();
    }

    // The folder and the store hold the earlier pair and the store before, or the new pair and the
    // store after; answers which (true: the new one).
    bool ConferirUmOuOutro(const std::string& onde)
    {
        const Arquivos pasta = ArquivosDaPasta(saida);
        const Arquivos dados = ArquivosDaPasta(Dados());
        const bool nova = pasta == depoisSaida;
        if (!nova) {
            EXPECT_EQ(pasta, antesSaida) << onde;
        }
        EXPECT_EQ(dados, nova ? depoisDados : antesDados) << onde;
        return nova;
    }

    // The folder holds the new pair when the store took the recording; otherwise the earlier pair,
    // and what the recording killed before its change stood left waiting (`deixados`) stays as it
    // was, for the next recording into the folder to replace: a start or a listing cannot tell it
    // from another installation's.
    void ConferirPasta(bool ficou, const Arquivos& deixados, const std::string& passo)
    {
        const Arquivos pasta = ArquivosDaPasta(saida);
        if (ficou) {
            EXPECT_EQ(pasta, depoisSaida) << passo;
            return;
        }
        EXPECT_EQ(SemDeixados(pasta), antesSaida) << passo;
        EXPECT_EQ(SoDeixados(pasta), SoDeixados(deixados)) << passo;
    }

    int total = 0;
    QStringList caminhos;
    Arquivos antesDados;
    Arquivos antesSaida;
    Arquivos depoisDados;
    Arquivos depoisSaida;
};

class GravacaoSobreAnteriorTest : public GravacaoSobreAnterior, public ::testing::WithParamInterface<Marca>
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
class GravacaoSobreAnteriorReencontroTest
    : public GravacaoSobreAnterior,
      public ::testing::WithParamInterface<std::tuple<Marca, ReencontroDaPasta>>
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        Preparar(std::get<0>(GetParam()));
    }
};

const Marca MarcasDaDeclaracao[] = {{"ainda_nao_gravada", false}, {"ja_gravada", true}};

} // namespace

// Every file of the recording is its own step (the test file, the copy of the earlier file, the new
// file, each rename), so a full disk can fail each of them: whatever fails, the folder and the store
// are as they were right after the failure and after a restart; the earlier file is never lost.
TEST_P(GravacaoSobreAnteriorTest, ADiscoCheioEmCadaPassoDeixaOParAnteriorEOArmazenamentoComoEstavam)
{
    for (const QString& arquivo : {QDir(saida).filePath(QStringLiteral("VESK2006-teste-XXXXXX.tst")),
                                   NaSaida(".BAK.nova"), NaSaida(".DEC.nova")})
        EXPECT_TRUE(caminhos.contains(arquivo)) << arquivo.toStdString() << " is not a step of its own";
    EXPECT_TRUE(caminhos.filter(Dados()).size() > 2) << "the store's writes";
    int falhas = 0;
    for (int n = 1; n <= total; ++n) {
        Voltar();
        bool falhou = false;
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            falhou = GravarFalhou();
        }
        const std::string passo = "step " + std::to_string(n) + ": " + caminhos.value(n - 1).toStdString();
        EXPECT_EQ(ConferirUmOuOutro(passo), !falhou) << passo;
        Reiniciar();
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario())) << passo;
        EXPECT_EQ(ConferirUmOuOutro(passo + ", after a restart"), !falhou) << passo;
        falhas += falhou;
        if (HasFailure())
            break;
    }
    EXPECT_GT(falhas, 4);
}

// The disk refuses, at the flush, the bytes of each file of the recording in turn (the copy of the
// earlier file, the new file, the store's files): the recording fails, and the folder and the store
// are as they were right after the failure and after a restart. The walk ends with the first
// recording that flushed fewer files than the one to refuse: it stood whole.
TEST_P(GravacaoSobreAnteriorTest, UmaDescargaRecusadaEmCadaArquivoDeixaOParAnteriorEOArmazenamentoComoEstavam)
{
    QStringList recusados;
    int n = 1;
    for (;; ++n) {
        Voltar();
        bool falhou = false;
        QStringList descarregados;
        {
            SincronizacaoFalha falha(EIO, n);
            falhou = GravarFalhou();
            descarregados = falha.Caminhos();
        }
        recusados << descarregados.value(n - 1);
        const std::string passo =
            "file " + std::to_string(n) + ": " + descarregados.value(n - 1).toStdString();
        if (descarregados.size() < n) {
            EXPECT_FALSE(falhou);
            EXPECT_TRUE(ConferirUmOuOutro(passo));
            break;
        }
        EXPECT_TRUE(falhou) << passo;
        EXPECT_FALSE(ConferirUmOuOutro(passo)) << passo;
        Reiniciar();
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario())) << passo;
        EXPECT_FALSE(ConferirUmOuOutro(passo + ", after a restart")) << passo;
        if (HasFailure())
            break;
    }
    for (const QString& arquivo : {NaSaida(".BAK.nova"), NaSaida(".DEC.nova")})
        EXPECT_TRUE(recusados.contains(arquivo)) << arquivo.toStdString() << " was never refused";
    EXPECT_FALSE(recusados.filter(Dados()).isEmpty()) << "the store's files were never refused";
}

// Killed at any step, the next run (the store's start-up recovery, then the folder's, which every
// recording into it makes first) finds the earlier pair and the store before, or the new pair and
// the store that marks it; a new recording then keeps whichever file was there as its .BAK. The
// same with the data folder copied whole to another place before the start, and on a drive that
// gives no second link and numbers its files anew when mounted again (FAT, exFAT): the journal's
// links and copies are known again by their bytes.
TEST_P(GravacaoSobreAnteriorReencontroTest, MortoEmCadaPassoVoltaAoParAnteriorOuAoNovoInteiro)
{
    const ReencontroDaPasta& reencontro = std::get<1>(GetParam());
    std::optional<DiarioDeCopias> copias;
    int passos = total;
    if (reencontro.copias) {
        // The journal's copies are steps of their own.
        copias.emplace();
        Voltar();
        VigiaGravacao contagem;
        GravarAgora();
        passos = contagem.Total();
    }
    bool viuAnterior = false;
    bool viuNova = false;
    for (int n = 1; n <= passos; ++n) {
        Voltar();
        const bool parou = GravarMortoNoPasso(n);
        const std::string passo = "step " + std::to_string(n) + ": " + caminhos.value(n - 1).toStdString();
        EXPECT_TRUE(parou) << passo;
        if (reencontro.antesDaPartida)
            reencontro.antesDaPartida(Dados());
        fachada = FabricaVesk::ObterFachada();
        ASSERT_NO_THROW(GeradorTXT::ConcluirGravacaoInterrompida(*fachada->RecuperarIdDeclaracao(Cpf), saida))
            << passo;
        const bool nova = ConferirUmOuOutro(passo);
        (nova ? viuNova : viuAnterior) = true;
        Reiniciar();
        EXPECT_EQ(ConferirUmOuOutro(passo + ", after a restart"), nova) << passo;

        const QByteArray encontrado = Ler(NaSaida(".DEC"));
        ASSERT_FALSE(GravarFalhou()) << passo;
        EXPECT_EQ(Ler(NaSaida(".BAK")), encontrado) << passo;
        EXPECT_EQ(Ler(NaSaida(".BAK.anterior")), antesSaida.at(Base + ".BAK.anterior")) << passo;
        EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, NaSaida(".DEC")).ValidarArquivo());
        EXPECT_EQ(ArquivosDaPasta(saida).size(), 3u) << passo;
        EXPECT_TRUE(fachada->RecuperarIdDeclaracao(Cpf)->GetGerada()) << passo;
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuAnterior);
    EXPECT_TRUE(viuNova);
}

INSTANTIATE_TEST_SUITE_P(Marcas, GravacaoSobreAnteriorReencontroTest,
                         ::testing::Combine(::testing::ValuesIn(MarcasDaDeclaracao),
                                            ::testing::ValuesIn(ReencontrosDaPasta)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nome) + "_" +
                                    std::get<1>(info.param).caso;
                         });

// The disk refuses each folder flush of the store's change in turn: one before the change stands
// fails the recording, the folder and the store as they were; one after it (the journal's list
// removed) leaves the recording made, its new pair in place and the store marking it, told beside
// the disk's error, never as a failed recording. Compared right after and after a restart.
TEST_P(GravacaoSobreAnteriorTest,
       UmaDescargaDePastaRecusadaEmCadaPassoDoArmazenamentoFalhaOuEAvisadaComAGravacaoFeita)
{
    int falhas = 0;
    int avisos = 0;
    for (int n = 1;; ++n) {
        Voltar();
        mensagens->Limpar();
        bool falhou = false;
        int descargas = 0;
        {
            SincronizacaoPastaFalha falha(n, Dados());
            falhou = GravarFalhou();
            descargas = falha.Total();
        }
        const std::string passo = "folder flush " + std::to_string(n);
        if (descargas < n) {
            EXPECT_FALSE(falhou);
            EXPECT_TRUE(ConferirUmOuOutro(passo));
            break;
        }
        const QStringList avisados = mensagens->Textos();
        (falhou ? falhas : avisos) += 1;
        EXPECT_EQ(avisados.size(), falhou ? 0 : 1) << passo << ": " << avisados.join('\n').toStdString();
        if (!falhou) {
            for (const char* parte : {"foi feita e vale", "Erro de entrada e saída",
                                      "Copie as declarações para outro lugar", "verifique este disco"})
                EXPECT_TRUE(avisados.value(0).contains(QString::fromUtf8(parte)))
                    << passo << ": " << avisados.value(0).toStdString();
        }
        EXPECT_EQ(ConferirUmOuOutro(passo), !falhou) << passo;
        Reiniciar();
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario())) << passo;
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        EXPECT_EQ(ConferirUmOuOutro(passo + ", after a restart"), !falhou) << passo;
        if (HasFailure())
            break;
    }
    EXPECT_GT(falhas, 2);
    EXPECT_GT(avisos, 0);
}

// Killed at any step, with the folder away at the next start (a removable drive): a recording into
// another folder neither finishes nor removes what was left, and the start after that, with the
// folder back, leaves the earlier pair when the store's change did not stand (what the recording
// left waiting stays) and the new pair when it did, byte for byte, whatever the declaration's
// "recorded" flag said before; the next recording keeps that file as its .BAK. The transmission screen's way
// in (the folder finished, then listed) never lists the earlier file for a recording that stood.
TEST_P(GravacaoSobreAnteriorTest, MortoEmCadaPassoSoAGravacaoQueFicouNoArmazenamentoEConcluida)
{
    const QString fora = saida + QStringLiteral("-fora");
    const QString outra = Subpasta(QStringLiteral("outra"));
    bool viuAnterior = false;
    bool viuNova = false;
    for (int n = 1; n <= total; ++n) {
        const std::string passo = "step " + std::to_string(n) + ": " + caminhos.value(n - 1).toStdString();
        Voltar();
        QDir(outra).removeRecursively();
        QDir().mkpath(outra);
        EXPECT_TRUE(GravarMortoNoPasso(n)) << passo;
        const Arquivos deixados = ArquivosDaPasta(saida);
        // The store alone tells whether the recording stood.
        Reiniciar();
        const bool ficou = ArquivosDaPasta(Dados()) == depoisDados;
        if (!ficou) {
            EXPECT_EQ(ArquivosDaPasta(Dados()), antesDados) << passo;
        }
        (ficou ? viuNova : viuAnterior) = true;

        ASSERT_TRUE(QDir().rename(saida, fora)) << passo;
        Reiniciar();
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        GeradorTXT().GravarDeclaracao(fachada->RecuperarIdDeclaracao(Cpf), outra);
        ASSERT_TRUE(QDir().rename(fora, saida)) << passo;
        EXPECT_EQ(ArquivosDaPasta(saida), deixados) << passo << ": a recording into another folder";

        if (n % 2) {
            Reiniciar();
            EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        } else {
            // The transmission screen's order: the folder finished, then its files listed.
            EXPECT_TRUE(ConcluirGravacoesInterrompidas(saida).empty()) << passo;
            TransmissorTXT transmissor;
            const auto& listados = transmissor.ListarUnidade(saida);
            ASSERT_EQ(listados.size(), 1u) << passo;
            EXPECT_EQ(Ler(listados.front().caminho), (ficou ? depoisSaida : antesSaida).at(Base + ".DEC"))
                << passo;
        }
        ConferirPasta(ficou, deixados, passo);

        const QByteArray encontrado = Ler(NaSaida(".DEC"));
        Declaracao* declaracao = fachada->RecuperarDeclaracao(fachada->RecuperarIdDeclaracao(Cpf));
        declaracao->SetNumeroQuotas(4);
        fachada->SalvarDeclaracao(declaracao->GetIdDeclaracao());
        ASSERT_FALSE(GravarFalhou()) << passo;
        EXPECT_EQ(Ler(NaSaida(".BAK")), encontrado) << passo;
        EXPECT_EQ(Ler(NaSaida(".BAK.anterior")), antesSaida.at(Base + ".BAK.anterior")) << passo;
        EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, NaSaida(".DEC")).ValidarArquivo());
        EXPECT_EQ(ArquivosDaPasta(saida).size(), 3u) << passo;
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuAnterior);
    EXPECT_TRUE(viuNova);
}

// Killed at any step, and the store then not put back (the disk fails at the start): a mark the
// killed change wrote has not stood, so nothing the recording left is finished or taken away until
// the store is put back; then the folder holds the earlier pair, and what was left waits for the
// next recording into the folder.
TEST_P(GravacaoSobreAnteriorTest, EnquantoOArmazenamentoNaoVoltaNadaDaGravacaoEConcluido)
{
    int pendentes = 0;
    for (int n = 1; n <= total; ++n) {
        const std::string passo = "step " + std::to_string(n) + ": " + caminhos.value(n - 1).toStdString();
        Voltar();
        EXPECT_TRUE(GravarMortoNoPasso(n)) << passo;
        const Arquivos deixados = ArquivosDaPasta(saida);
        {
            VigiaGravacao falha(VigiaGravacao::Falhar, 1);
            fachada = FabricaVesk::ObterFachada();
        }
        if (!TransacaoArmazem::Pendente())
            continue;
        ++pendentes;
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        EXPECT_NO_THROW(GeradorTXT::ConcluirGravacaoInterrompida(*fachada->RecuperarIdDeclaracao(Cpf), saida))
            << passo;
        EXPECT_EQ(ArquivosDaPasta(saida), deixados) << passo;
        // A recording meanwhile puts the store back first and is refused, leaving them too.
        EXPECT_TRUE(GravarFalhou()) << passo;
        EXPECT_EQ(ArquivosDaPasta(saida), deixados) << passo;
        Reiniciar();
        ASSERT_FALSE(TransacaoArmazem::Pendente()) << passo;
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        ConferirPasta(false, deixados, passo);
        if (HasFailure())
            break;
    }
    EXPECT_GT(pendentes, 0);
}

INSTANTIATE_TEST_SUITE_P(Marcas, GravacaoSobreAnteriorTest, ::testing::ValuesIn(MarcasDaDeclaracao),
                         [](const auto& info) { return std::string(info.param.nome); });

namespace
{

class GravacaoMantendoAnteriorTest : public PastaDadosTest
{
  protected:
    QString Arquivo() const { return pasta.filePath(QStringLiteral("arquivo.DEC")); }
    QString Bak() const { return pasta.filePath(QStringLiteral("arquivo.BAK")); }
    void Preparar()
    {
        Gravar(Arquivo(), "anterior");
        Gravar(Bak(), "bak anterior");
    }
    bool Escrever() { return GravarArquivoSeguroMantendoAnterior(Arquivo(), "novo", Bak()); }
    std::pair<QByteArray, QByteArray> Par() const { return {Ler(Arquivo()), Ler(Bak())}; }
};

} // namespace

// The copy of the earlier file and the new file are each a write of their own and each rename a
// step: a full disk at either write leaves both files as they were, byte for byte.
TEST_F(GravacaoMantendoAnteriorTest, DiscoCheioEmCadaEscritaDeixaOsDoisComoEstavam)
{
    Preparar();
    VigiaGravacao contagem;
    ASSERT_TRUE(Escrever());
    EXPECT_EQ(Par(), std::make_pair(QByteArray("novo"), QByteArray("anterior")));
    EXPECT_EQ(contagem.Caminhos(), QStringList({Bak(), Arquivo(), Bak(), Arquivo()}));
    for (int n = 1; n <= contagem.Total(); ++n) {
        Preparar();
        VigiaGravacao cheio(VigiaGravacao::Encher, n);
        const bool gravou = Escrever();
        EXPECT_EQ(Par(), gravou ? std::make_pair(QByteArray("novo"), QByteArray("anterior"))
                                : std::make_pair(QByteArray("anterior"), QByteArray("bak anterior")))
            << "step " << n;
        EXPECT_EQ(gravou, n > 2) << "step " << n;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2) << "step " << n;
    }
}

// The disk refuses, at the flush, the copy of the earlier file or the new file: both files stay as
// they were, byte for byte, and nothing is left beside them.
TEST_F(GravacaoMantendoAnteriorTest, DescargaRecusadaEmCadaArquivoDeixaOsDoisComoEstavam)
{
    const QStringList esperados = {Bak(), Arquivo()};
    for (int n = 1; n <= esperados.size() + 1; ++n) {
        Preparar();
        SincronizacaoFalha falha(EIO, n);
        const bool gravou = Escrever();
        EXPECT_EQ(falha.Caminhos(), esperados.mid(0, n)) << "file " << n; // the copy's refusal ends it
        EXPECT_EQ(gravou, n > esperados.size()) << "file " << n;
        EXPECT_EQ(Par(), gravou ? std::make_pair(QByteArray("novo"), QByteArray("anterior"))
                                : std::make_pair(QByteArray("anterior"), QByteArray("bak anterior")))
            << "file " << n;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2) << "file " << n;
    }
}

// Killed at any step, the earlier bytes are in the file or in its .BAK, and each file is whole.
TEST_F(GravacaoMantendoAnteriorTest, MortoEmCadaPassoNaoPerdeOArquivoAnterior)
{
    for (int n = 1; n <= 4; ++n) {
        Preparar();
        EXPECT_TRUE(ExecutarInterrompido(n, [this] { Escrever(); })) << "step " << n;
        ExcluirTemporariosDe(Arquivo());
        ExcluirTemporariosDe(Bak());
        const auto par = Par();
        EXPECT_TRUE(par == std::make_pair(QByteArray("anterior"), QByteArray("bak anterior")) ||
                    par == std::make_pair(QByteArray("anterior"), QByteArray("anterior")) ||
                    par == std::make_pair(QByteArray("novo"), QByteArray("anterior")))
            << "step " << n << ": " << par.first.toStdString() << " / " << par.second.toStdString();
    }
}
