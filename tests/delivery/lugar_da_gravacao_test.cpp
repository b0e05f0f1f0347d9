// What lies in a recording's folder when the finishing of a recording cut short runs, and what the
// transmission screen then offers and tells. A recording's waiting files take their places only
// over the file they were made to replace: a file that changed after the cut (delivered with its
// receipt beside it, recorded elsewhere, copied by hand) is never lost. Whether the file beside
// waiting files is offered is decided by this store's last recording into that very folder, by the
// file as the folder spells it, and never without a word while a change of the store waits to be
// put back.

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/transmissor_txt.h"
#include "model/excecoes.h"
#include "persistence/transacao_armazem.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/listagem_transmissao.h"
#include "tests/support/vigia_gravacao.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace preenchida;
using listagem_transmissao::Listagem;
using listagem_transmissao::Listar;

namespace
{

using Arquivos = std::map<QString, QByteArray>;

const QString ArquivoDec = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC");
const QString ArquivoBak = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.BAK");
const QString ArquivoRec = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.REC");
const QString Nova = QStringLiteral(".nova");

// Exactly those files in the folder.
void ReporConteudo(const QString& pasta, const Arquivos& arquivos)
{
    QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ASSERT_TRUE(dir.remove(nome)) << nome.toStdString();
    for (const auto& [nome, bytes] : arquivos)
        ASSERT_TRUE(GravarArquivoSeguro(dir.filePath(nome), bytes)) << nome.toStdString();
}

// The bytes of every file before that are in no file after.
std::vector<QString> Perdidos(const Arquivos& antes, const Arquivos& depois)
{
    std::vector<QString> perdidos;
    for (const auto& [nome, bytes] : antes)
        if (std::none_of(depois.begin(), depois.end(),
                         [&](const auto& arquivo) { return arquivo.second == bytes; }))
            perdidos.push_back(nome);
    return perdidos;
}

class LugarDaGravacaoTest : public DeclaracaoEntregueTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        disco = Subpasta(QStringLiteral("disco"));
        Criar(true);
    }

    QString NoDisco(const QString& nome) const { return QDir(disco).filePath(nome); }
    void GravarEm(const QString& destino)
    {
        GeradorTXT().GravarDeclaracao(fachada->RecuperarIdDeclaracao(Cpf), destino);
    }
    void Quotas(int numero)
    {
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        fachada->RecuperarDeclaracao(id)->SetNumeroQuotas(numero);
        fachada->SalvarDeclaracao(*id);
    }

    QString disco;
};

// What lies in place when the finishing runs, after a recording of this store into the folder
// whose change stood was cut short before its files took their places.
struct NoLugar {
    const char* nome;
    bool anterior;   // the recording found a file there (and copied it aside)
    bool bakNoLugar; // cut short after the copy took its place as the .BAK
    enum Mudanca { Nenhuma, Outro, Entregue, Apagado } mudanca;
    bool concluida; // what waited takes its place
};

class LugarMudadoTest : public LugarDaGravacaoTest, public ::testing::WithParamInterface<NoLugar>
{
  protected:
    // The recording into the folder counted, then cut short at the rename of the file named.
    void GravarAteORenomearDe(const QString& nome)
    {
        Reiniciar(); // the store whole on its disk
        antesDados = ArquivosDaPasta(Dados());
        antesDisco = ArquivosDaPasta(disco);
        int passo = 0;
        {
            VigiaGravacao contagem;
            GravarEm(disco);
            passo = static_cast<int>(contagem.Caminhos().lastIndexOf(NoDisco(nome))) + 1;
        }
        ASSERT_GT(passo, 0);
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(Dados(), antesDados);
        ReporConteudo(disco, antesDisco);
        ASSERT_TRUE(ExecutarInterrompido(passo, [this] {
            fachada = FabricaVesk::ObterFachada();
            GravarEm(disco);
        }));
        fachada = FabricaVesk::ObterFachada();
        ASSERT_NE(ArquivosDaPasta(Dados()), antesDados) << "the recording's change stood";
        novo = Ler(NoDisco(ArquivoDec + Nova));
        ASSERT_NE(novo, QByteArray("<ausente>"));
    }

    Arquivos antesDados;
    Arquivos antesDisco;
    QByteArray novo;
};

} // namespace

// The finishing at the start and the folder's listing: every file's bytes present before are still
// in the folder after. Over the file the recording copied aside (or none, where it found none) the
// new pair takes its place; over a file that changed since, nothing is renamed, the listing tells
// that the recording was cut short and the file changed after it, and a recording into the folder
// then replaces it, keeping it as the .BAK.
TEST_P(LugarMudadoTest, AWaitingRecordingNeverReplacesAFileThatChangedAfterIt)
{
    const NoLugar caso = GetParam();
    if (caso.anterior)
        PastaDadosTest::Gravar(NoDisco(ArquivoDec), "arquivo de outra instalação, antes da gravação");
    ASSERT_NO_FATAL_FAILURE(
        GravarAteORenomearDe(caso.bakNoLugar || !caso.anterior ? ArquivoDec + Nova : ArquivoBak + Nova));
    switch (caso.mudanca) {
    case NoLugar::Nenhuma:
        break;
    case NoLugar::Outro:
        PastaDadosTest::Gravar(NoDisco(ArquivoDec), "gravado depois por outra instalação");
        break;
    case NoLugar::Entregue:
        PastaDadosTest::Gravar(NoDisco(ArquivoDec),
                               "entregue depois por outra instalação, com o número do recibo");
        PastaDadosTest::Gravar(NoDisco(ArquivoRec), "recibo da entrega");
        break;
    case NoLugar::Apagado:
        ASSERT_TRUE(QFile::remove(NoDisco(ArquivoDec)));
        break;
    }
    const Arquivos antes = ArquivosDaPasta(disco);

    EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty());
    EXPECT_EQ(Perdidos(antes, ArquivosDaPasta(disco)), std::vector<QString>()) << "the start";
    const Listagem listagem = Listar(disco);
    const Arquivos depois = ArquivosDaPasta(disco);
    EXPECT_EQ(Perdidos(antes, depois), std::vector<QString>()) << "the listing";

    if (caso.concluida) {
        EXPECT_TRUE(listagem.avisos.empty());
        EXPECT_EQ(depois.at(ArquivoDec), novo);
        EXPECT_EQ(SoDeixados(depois), Arquivos());
        EXPECT_EQ(listagem.oferecidos, std::vector<QByteArray>({novo}));
        return;
    }
    EXPECT_EQ(depois, antes) << "nothing renamed: a delivered file stays with its receipt";
    ASSERT_EQ(listagem.avisos.size(), 1u);
    const GravacaoNaoConcluida& aviso = listagem.avisos.front();
    const bool aoLado = caso.mudanca != NoLugar::Apagado;
    EXPECT_TRUE(aviso.lugarMudou && aviso.alheia);
    EXPECT_EQ(aviso.reter, aoLado);
    EXPECT_EQ(aviso.arquivo, NoDisco(ArquivoDec));
    for (const char* trecho : {"foi interrompida", "mudou depois dela", "foi entregue",
                               "Gravar a declaração de novo nesta pasta substitui esse arquivo"})
        EXPECT_TRUE(aviso.motivo.contains(QString::fromUtf8(trecho))) << aviso.motivo.toStdString();
    EXPECT_TRUE(listagem.oferecidos.empty());

    Quotas(5);
    ASSERT_NO_THROW(GravarEm(disco));
    const Arquivos gravada = ArquivosDaPasta(disco);
    EXPECT_EQ(SoDeixados(gravada), Arquivos());
    // The file there is kept as the .BAK; where none is, the copy the cut recording made of the one
    // it found, all that is left of it.
    EXPECT_EQ(gravada.at(ArquivoBak), aoLado ? antes.at(ArquivoDec) : antes.at(ArquivoBak + Nova));
}

INSTANTIATE_TEST_SUITE_P(
    OQueHaNoLugar, LugarMudadoTest,
    ::testing::Values(NoLugar{"o_arquivo_copiado", true, false, NoLugar::Nenhuma, true},
                      NoLugar{"o_arquivo_copiado_ja_no_bak", true, true, NoLugar::Nenhuma, true},
                      NoLugar{"outro_arquivo", true, false, NoLugar::Outro, false},
                      NoLugar{"outro_arquivo_com_a_copia_ja_no_bak", true, true, NoLugar::Outro, false},
                      NoLugar{"outro_arquivo_entregue_com_recibo", true, false, NoLugar::Entregue, false},
                      NoLugar{"nenhum_arquivo_depois_de_copiado", true, false, NoLugar::Apagado, false},
                      NoLugar{"nenhum_como_a_gravacao_encontrou", false, false, NoLugar::Nenhuma, true},
                      NoLugar{"um_arquivo_onde_a_gravacao_nao_encontrou_nenhum", false, false, NoLugar::Outro,
                              false}),
    [](const auto& info) { return std::string(info.param.nome); });

namespace
{

// What the folder holds beside what another installation's recording left waiting there, and what
// the transmission screen answers.
struct AoLado {
    const char* nome;
    enum Arquivo { Ultima, DeOutra, CopiaAntiga, OutraCaixa, Nenhum } arquivo;
    bool novaAoLado;  // the waiting new file is there (else only the copy of the earlier one)
    bool copiaIgual;  // the waiting copy is of the file in place
    bool diario;      // a change of the store waits to be put back
    bool oferecido;   // the file there is offered
    const char* dito; // what is told, or nothing
    bool quemGravou;  // the program that made them is named as a help
};

class OfertaDaPastaTest : public LugarDaGravacaoTest, public ::testing::WithParamInterface<AoLado>
{
  protected:
    void TearDown() override
    {
        QFile::remove(QDir(Dados()).filePath(QStringLiteral(".transacao")));
        LugarDaGravacaoTest::TearDown();
    }
};

} // namespace

// Each case lists the folder as the transmission screen does (finished first, then listed, what
// is withheld taken out). The file beside waiting files no mark holds is offered only when it is
// the one this store last recorded into that very folder, whatever the case of its name; while a
// change of the store waits, it is withheld with a word. What is told names the declaration file,
// says the file is withheld only where there is one, and names the program that made the waiting
// files only where they are as a recording that stood leaves them.
TEST_P(OfertaDaPastaTest, TheFileBesideWaitingFilesIsOfferedOnlyAsThisStoresLastRecordingThere)
{
    const AoLado caso = GetParam();
    const QString gravadas = Subpasta(QStringLiteral("gravadas"));
    QString lugar = NoDisco(ArquivoDec);
    switch (caso.arquivo) {
    case AoLado::Ultima:
        GravarEm(disco);
        break;
    case AoLado::DeOutra:
        GravarEm(gravadas); // this store's recording of that name elsewhere, still there
        PastaDadosTest::Gravar(lugar, "gravado por outra instalação");
        break;
    case AoLado::CopiaAntiga:
        // This store's last recording there is another; the copy is of its recording elsewhere.
        GravarEm(disco);
        Quotas(3);
        GravarEm(gravadas);
        ASSERT_TRUE(QFile::remove(lugar));
        ASSERT_TRUE(QFile::copy(QDir(gravadas).filePath(ArquivoDec), lugar));
        break;
    case AoLado::OutraCaixa:
        GravarEm(gravadas);
        lugar = NoDisco(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.dec"));
        PastaDadosTest::Gravar(lugar, "gravado por outra instalação");
        break;
    case AoLado::Nenhum:
        lugar.clear();
        break;
    }
    const QByteArray noLugar = lugar.isEmpty() ? QByteArray() : Ler(lugar);
    if (caso.novaAoLado)
        PastaDadosTest::Gravar(NoDisco(ArquivoDec + Nova), "nova de outra instalação");
    PastaDadosTest::Gravar(NoDisco(ArquivoBak + Nova), caso.copiaIgual ? noLugar : "outra cópia");
    if (caso.diario)
        PastaDadosTest::Gravar(QDir(Dados()).filePath(QStringLiteral(".transacao")), "diário à espera");
    ASSERT_EQ(TransacaoArmazem::Pendente(), caso.diario);
    const Arquivos antes = ArquivosDaPasta(disco);

    const Listagem listagem = Listar(disco);
    EXPECT_EQ(ArquivosDaPasta(disco), antes) << "nothing another installation left is touched";
    EXPECT_EQ(listagem.oferecidos,
              caso.oferecido ? std::vector<QByteArray>({noLugar}) : std::vector<QByteArray>());
    if (!caso.dito) {
        EXPECT_TRUE(listagem.avisos.empty()) << listagem.avisos.front().motivo.toStdString();
        return;
    }
    ASSERT_EQ(listagem.avisos.size(), 1u);
    const GravacaoNaoConcluida& aviso = listagem.avisos.front();
    EXPECT_EQ(aviso.arquivo, lugar.isEmpty() ? NoDisco(ArquivoDec) : lugar);
    EXPECT_EQ(aviso.reter, !lugar.isEmpty()) << "withheld only where there is a file";
    EXPECT_EQ(aviso.alheia, !caso.diario);
    EXPECT_TRUE(aviso.motivo.contains(QString::fromUtf8(caso.dito))) << aviso.motivo.toStdString();
    if (caso.diario)
        return;
    EXPECT_TRUE(aviso.motivo.contains(QStringLiteral("grave a declaração de novo nesta pasta")))
        << aviso.motivo.toStdString();
    EXPECT_EQ(aviso.motivo.contains(QStringLiteral("Abra o programa em que a declaração foi gravada")),
              caso.quemGravou)
        << aviso.motivo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OfertaDaPastaTest,
    ::testing::Values(AoLado{"a_ultima_gravada_aqui", AoLado::Ultima, true, true, false, true, nullptr,
                             false},
                      AoLado{"gravado_em_outra_instalacao", AoLado::DeOutra, true, true, false, false,
                             "não é o último que este programa gravou nesta pasta", true},
                      AoLado{"uma_copia_antiga_gravada_em_outra_pasta", AoLado::CopiaAntiga, true, true,
                             false, false, "não é o último que este programa gravou nesta pasta", true},
                      AoLado{"um_nome_em_outra_caixa", AoLado::OutraCaixa, true, true, false, false,
                             "não é o último que este programa gravou nesta pasta", true},
                      AoLado{"um_diario_esperando", AoLado::Ultima, true, true, true, false,
                             "é concluído quando as declarações armazenadas forem repostas", false},
                      AoLado{"so_a_copia_de_outra_instalacao", AoLado::DeOutra, false, true, false, false,
                             "Nenhum programa pode concluí-la", false},
                      AoLado{"uma_copia_de_outro_arquivo", AoLado::DeOutra, true, false, false, false,
                             "Nenhum programa pode concluí-la", false},
                      AoLado{"nenhum_arquivo_ao_lado", AoLado::Nenhum, true, false, false, false,
                             "não corresponde a nenhuma gravação", false}),
    [](const auto& info) { return std::string(info.param.nome); });

// A copy of an earlier file that no mark holds, left by another installation's recording where no
// file is now: a recording into the folder takes it away first, so that it never becomes the .BAK.
TEST_F(LugarDaGravacaoTest, ARecordingFirstTakesAwayAStaleCopyNoMarkHolds)
{
    PastaDadosTest::Gravar(NoDisco(ArquivoBak + Nova), "cópia deixada por outra instalação");
    ASSERT_NO_THROW(GravarEm(disco));
    const Arquivos depois = ArquivosDaPasta(disco);
    EXPECT_EQ(QStringList(depois.begin()->first), QStringList(ArquivoDec));
    EXPECT_EQ(depois.size(), 1u);
}

// A disk that fails at every step of a recording from that step on: where the recording failed
// and its new files could not be taken away, the caller's identity holds no mark of them, so that
// a later save of it never makes the failed file one this store marks, and the next listing
// leaves the earlier file in place.
TEST_F(LugarDaGravacaoTest, AFailedRecordingLeavesTheCallersDeclarationWithoutItsMark)
{
    GravarEm(disco);
    Quotas(2);
    const Arquivos antesDisco = ArquivosDaPasta(disco);
    const Arquivos antesDados = ArquivosDaPasta(Dados());
    int total = 0;
    {
        VigiaGravacao contagem;
        GravarEm(disco);
        total = contagem.Total();
    }
    int restaram = 0;
    for (int n = 1; n <= total; ++n) {
        const std::string passo = "step " + std::to_string(n);
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(Dados(), antesDados);
        ReporConteudo(disco, antesDisco);
        fachada = FabricaVesk::ObterFachada();
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        fachada->RecuperarDeclaracao(id); // open, as the program has it when it records
        const auto marcas = id->GetGravacoes();
        bool falhou = false;
        {
            // The disk full from that step on, and the new files in the folder not to be removed.
            int ordem = 0;
            DefinirVigiaAlteracao([&](const QString& caminho, bool ocupaEspaco) {
                const bool recusa = ++ordem >= n && (ocupaEspaco || caminho.endsWith(Nova));
                return recusa ? QStringLiteral("Dispositivo cheio") : QString();
            });
            try {
                GeradorTXT().GravarDeclaracao(id, disco);
            } catch (const EVeskBase&) {
                falhou = true;
            }
            DefinirVigiaAlteracao(nullptr);
        }
        if (!falhou || SoDeixados(ArquivosDaPasta(disco)).empty() || ArquivosDaPasta(Dados()) != antesDados)
            continue;
        ++restaram;
        EXPECT_EQ(id->GetGravacoes(), marcas) << passo;
        fachada->RecuperarDeclaracao(id); // opened again after the change was undone, and saved
        fachada->SalvarDeclaracao(*id);
        ConcluirGravacoesInterrompidas(disco);
        EXPECT_EQ(SemDeixados(ArquivosDaPasta(disco)), antesDisco) << passo;
        if (HasFailure())
            break;
    }
    EXPECT_GT(restaram, 0);
}

// One listing of the folder per finishing, however many declarations this store recorded there
// and whatever waits beside them.
TEST_F(LugarDaGravacaoTest, AFolderIsListedOncePerFinishing)
{
    GravarEm(disco);
    PastaDadosTest::Gravar(NoDisco(ArquivoDec + Nova), "nova de outra instalação");
    PastaDadosTest::Gravar(NoDisco(ArquivoDec + QStringLiteral(".a1B2c3")), "temporário");
    PastaDadosTest::Gravar(NoDisco(QStringLiteral("VESK2006-teste-a1B2c3.tst")), "");
    QStringList lidas;
    DefinirVigiaLeituraPasta([&](const QString& pasta) { lidas << QDir(pasta).absolutePath(); });
    ConcluirGravacoesInterrompidas(disco);
    const QStringList naPasta = lidas;
    lidas.clear();
    ConcluirGravacoesInterrompidas();
    DefinirVigiaLeituraPasta(nullptr);
    EXPECT_EQ(naPasta, QStringList({QDir(disco).absolutePath()}));
    EXPECT_EQ(lidas, QStringList({QDir(disco).absolutePath()}));
    EXPECT_FALSE(QFileInfo::exists(NoDisco(ArquivoDec + QStringLiteral(".a1B2c3"))));
    EXPECT_FALSE(QFileInfo::exists(NoDisco(QStringLiteral("VESK2006-teste-a1B2c3.tst"))));
}
