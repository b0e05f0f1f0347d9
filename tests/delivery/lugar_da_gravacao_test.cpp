// What lies in a recording's folder when the finishing of a recording cut short runs, and what the
// transmission screen then offers and tells. A recording's waiting files take their places only
// over the file they were made to replace: a file that changed after the cut (delivered with its
// receipt beside it, recorded elsewhere, copied by hand) is never lost. Whether the file beside
// waiting files is offered is decided by this store's last recording into that very folder, by the
// file as the folder spells it, and never without a word while a change of the store waits to be
// put back.

#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/transmissor_txt.h"
#include "delivery/trasvo_adaptor.h"
#include "delivery/volume_da_pasta.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "persistence/transacao_armazem.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/listagem_transmissao.h"
#include "tests/support/vigia_gravacao.h"

#include <QFile>
#include <atomic>
#include <gtest/gtest.h>

using namespace preenchida;
using listagem_transmissao::Listagem;
using listagem_transmissao::Listar;

namespace
{

using Arquivos = std::map<QString, QByteArray>;

const QString ArquivoDecNoLugar = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC");
const QString ArquivoBakNoLugar = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.BAK");
const QString ArquivoRecNoLugar = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.REC");
const QString NovaNoLugar = QStringLiteral(".nova");

// Exactly those files in the folder.
void ReporConteudoNoLugar(const QString& pasta, const Arquivos& arquivos)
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
    // Recorded into `destino` and delivered through the stand-in transmission program, on the
    // recording dialog's road or the transmission screen's; answers the delivered file.
    QString GravarEEntregar(const QString& destino, bool pelaGravacao)
    {
        GeradorTXT gerador;
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        const QString caminho = gerador.GravarDeclaracao(id, destino);
        QString mensagem;
        EXPECT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, 0), TrasvoAdaptor::kEntregue);
        if (pelaGravacao)
            EntregaDeclaracao::RegistrarGravacao(gerador, id, destino, caminho);
        else
            EntregaDeclaracao::RegistrarTransmissao(caminho, nullptr);
        return caminho;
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
    // Entregue: with a receipt that is no receipt; EntregueComRecibo: delivered by another
    // installation, its receipt beside it.
    enum Mudanca { Nenhuma, Outro, Entregue, EntregueComRecibo, Apagado } mudanca;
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
        ReporConteudoNoLugar(disco, antesDisco);
        ASSERT_TRUE(ExecutarInterrompido(passo, [this] {
            fachada = FabricaVesk::ObterFachada();
            GravarEm(disco);
        }));
        fachada = FabricaVesk::ObterFachada();
        ASSERT_NE(ArquivosDaPasta(Dados()), antesDados) << "the recording's change stood";
        novo = Ler(NoDisco(ArquivoDecNoLugar + NovaNoLugar));
        ASSERT_NE(novo, QByteArray("<ausente>"));
    }
    void ConferirEntregueDepois(const Arquivos& antes);

    // The file another installation recorded elsewhere and delivered through the stand-in
    // transmission program, its number written into it, and its receipt.
    std::pair<QByteArray, QByteArray> EntregueEmOutraInstalacao()
    {
        const QString outra = Subpasta(QStringLiteral("outra-instalacao"));
        Quotas(7);
        const QString caminho = GeradorTXT().GravarDeclaracao(fachada->RecuperarIdDeclaracao(Cpf), outra);
        QString mensagem;
        EXPECT_EQ(TrasvoAdaptor::EnviarDeclaracao(caminho, mensagem, 0, 0), TrasvoAdaptor::kEntregue);
        EntregaDeclaracao::GravarNumeroRecibo(caminho, GatewayAdaptor::ObterNumeroRecibo(caminho));
        return {Ler(caminho), Ler(EntregaDeclaracao::CaminhoRecibo(caminho))};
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
    const auto entregue = caso.mudanca == NoLugar::EntregueComRecibo ? EntregueEmOutraInstalacao()
                                                                     : std::pair<QByteArray, QByteArray>();
    if (caso.anterior)
        PastaDadosTest::Gravar(NoDisco(ArquivoDecNoLugar), "arquivo de outra instalação, antes da gravação");
    ASSERT_NO_FATAL_FAILURE(GravarAteORenomearDe(caso.bakNoLugar || !caso.anterior
                                                     ? ArquivoDecNoLugar + NovaNoLugar
                                                     : ArquivoBakNoLugar + NovaNoLugar));
    switch (caso.mudanca) {
    case NoLugar::Nenhuma:
        break;
    case NoLugar::Outro:
        PastaDadosTest::Gravar(NoDisco(ArquivoDecNoLugar), "gravado depois por outra instalação");
        break;
    case NoLugar::Entregue:
        PastaDadosTest::Gravar(NoDisco(ArquivoDecNoLugar),
                               "entregue depois por outra instalação, com o número do recibo");
        PastaDadosTest::Gravar(NoDisco(ArquivoRecNoLugar), "recibo da entrega");
        break;
    case NoLugar::EntregueComRecibo:
        PastaDadosTest::Gravar(NoDisco(ArquivoDecNoLugar), entregue.first);
        PastaDadosTest::Gravar(NoDisco(ArquivoRecNoLugar), entregue.second);
        break;
    case NoLugar::Apagado:
        ASSERT_TRUE(QFile::remove(NoDisco(ArquivoDecNoLugar)));
        break;
    }
    const Arquivos antes = ArquivosDaPasta(disco);
    if (caso.mudanca == NoLugar::EntregueComRecibo) {
        ASSERT_NO_FATAL_FAILURE(ConferirEntregueDepois(antes));
        return;
    }

    EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty());
    EXPECT_EQ(Perdidos(antes, ArquivosDaPasta(disco)), std::vector<QString>()) << "the start";
    const Listagem listagem = Listar(disco);
    const Arquivos depois = ArquivosDaPasta(disco);
    EXPECT_EQ(Perdidos(antes, depois), std::vector<QString>()) << "the listing";

    if (caso.concluida) {
        EXPECT_TRUE(listagem.avisos.empty());
        EXPECT_EQ(depois.at(ArquivoDecNoLugar), novo);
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
    EXPECT_EQ(aviso.arquivo, NoDisco(ArquivoDecNoLugar));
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
    EXPECT_EQ(gravada.at(ArquivoBakNoLugar),
              aoLado ? antes.at(ArquivoDecNoLugar) : antes.at(ArquivoBakNoLugar + NovaNoLugar));
}

// Another installation delivered the file after this store's recording into the folder was cut
// short: the start takes nothing away; the folder's use tells that the file was delivered after the
// recording, keeps it with its receipt and offers it, and takes away what this store's recording
// left, which can no longer take its place; nothing says to record again, and the recording dialog
// indeed refuses to. The next use of the folder says nothing.
void LugarMudadoTest::ConferirEntregueDepois(const Arquivos& antes)
{
    EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty());
    EXPECT_EQ(ArquivosDaPasta(disco), antes) << "the start";
    const Listagem listagem = Listar(disco);
    const Arquivos depois = ArquivosDaPasta(disco);
    EXPECT_EQ(depois, SemDeixados(antes)) << "the delivered pair stays; what waited went";
    EXPECT_EQ(listagem.oferecidos, std::vector<QByteArray>({antes.at(ArquivoDecNoLugar)}));
    ASSERT_EQ(listagem.avisos.size(), 1u);
    const GravacaoNaoConcluida& aviso = listagem.avisos.front();
    EXPECT_TRUE(aviso.entregue && aviso.lugarMudou && aviso.alheia);
    EXPECT_FALSE(aviso.reter);
    for (const char* trecho : {"feita por este programa foi interrompida", "foi entregue depois dela",
                               "O arquivo entregue fica onde está", "não tem mais uso e foi apagado"})
        EXPECT_TRUE(aviso.motivo.contains(QString::fromUtf8(trecho))) << aviso.motivo.toStdString();
    EXPECT_FALSE(aviso.motivo.contains(QStringLiteral("de novo"), Qt::CaseInsensitive))
        << aviso.motivo.toStdString();
    EXPECT_FALSE(GeradorTXT().PodeGravar(fachada->RecuperarIdDeclaracao(Cpf), disco));

    const Listagem seguinte = Listar(disco);
    EXPECT_TRUE(seguinte.avisos.empty());
    EXPECT_EQ(seguinte.oferecidos, listagem.oferecidos);
}

INSTANTIATE_TEST_SUITE_P(
    OQueHaNoLugar, LugarMudadoTest,
    ::testing::Values(
        NoLugar{"o_arquivo_copiado", true, false, NoLugar::Nenhuma, true},
        NoLugar{"o_arquivo_copiado_ja_no_bak", true, true, NoLugar::Nenhuma, true},
        NoLugar{"outro_arquivo", true, false, NoLugar::Outro, false},
        NoLugar{"outro_arquivo_com_a_copia_ja_no_bak", true, true, NoLugar::Outro, false},
        NoLugar{"outro_arquivo_entregue_com_recibo", true, false, NoLugar::Entregue, false},
        NoLugar{"outro_arquivo_entregue_com_recibo_valido", true, false, NoLugar::EntregueComRecibo, false},
        NoLugar{"nenhum_arquivo_depois_de_copiado", true, false, NoLugar::Apagado, false},
        NoLugar{"nenhum_como_a_gravacao_encontrou", false, false, NoLugar::Nenhuma, true},
        NoLugar{"um_arquivo_onde_a_gravacao_nao_encontrou_nenhum", false, false, NoLugar::Outro, false}),
    [](const auto& info) { return std::string(info.param.nome); });

namespace
{

// What the folder holds beside what another installation's recording left waiting there, and what
// the transmission screen answers.
struct AoLado {
    const char* nome;
    enum Arquivo {
        Ultima,
        DeOutra,
        CopiaAntiga,
        OutraCaixa,
        Nenhum,
        EntreguePelaGravacao,         // this store's last recording there, delivered since on either road
        EntreguePelaTransmissao,      //
        EntregueCopiado,              // delivered from another folder of this store, copied with its receipt
        EntregueDaMesmaGravacao,      // the same, this store's last recording here of the same bytes
        PastaDaMarcaAusente,          // copied from this store's drive onto another, the first unplugged
        OutraPastaNoCaminho,          // the same, the other drive mounted where the first one was
        MovidoDaPasta,                // moved from the folder this store recorded it into
        MovidoNoMesmoVolume,          // the same, from another folder of the same drive
        Remontado,                    // this store's drive mounted again at another path
        RemontadoComOutraNoCaminho,   // the same, another drive with a file of that name at the first
        MarcaSemAPasta,               // this store's last recording there, its mark stored before the
                                      // folder was kept
        MesmoInodeEmOutroDispositivo, // copied onto another drive mounted where the first one was,
                                      // its folder of the same inode, no volume told for either
        OutroVolumeMesmoDispositivo,  // the same, both drives given the same device and inode
    } arquivo;
    bool novaAoLado;       // the waiting new file is there (else only the copy of the earlier one)
    bool copiaIgual;       // the waiting copy is of the file in place
    bool diario;           // a change of the store waits to be put back
    bool oferecido;        // the file there is offered
    const char* dito;      // what is told, or nothing
    bool quemGravou;       // the program that made them is named as a help
    bool entregue = false; // the file there is delivered: nothing says to record again
    bool semUso = false;   // what waits is told as of no further use, the file there delivered since
};

class OfertaDaPastaTest : public LugarDaGravacaoTest, public ::testing::WithParamInterface<AoLado>
{
  protected:
    void SetUp() override
    {
        LugarDaGravacaoTest::SetUp();
        // The drives the folders stand for, by the folder that is each one's place now.
        DefinirConsultaDeVolume([this](const QString& pasta, quint64) -> std::optional<LugarNoVolume> {
            const auto volume = volumes.find(QFileInfo(pasta).canonicalFilePath());
            return volume != volumes.end() ? std::optional(volume->second) : std::nullopt;
        });
    }
    void TearDown() override
    {
        DefinirConsultaDePasta(nullptr);
        DefinirConsultaDeVolume(nullptr);
        QFile::remove(QDir(Dados()).filePath(QStringLiteral(".transacao")));
        LugarDaGravacaoTest::TearDown();
    }

    // The folder `pasta` (made if missing) is the root of the drive `volume`, or a folder of it.
    void NoVolume(const QString& pasta, const QString& volume, const QString& caminho = QStringLiteral("/"))
    {
        QDir().mkpath(pasta);
        volumes[QFileInfo(pasta).canonicalFilePath()] = {volume, caminho};
    }
    // Another name for the folder, as the drive mounted at another place; the folder's place moves.
    void Remontar(const QString& pasta, const QString& outra)
    {
        const auto volume = volumes.extract(QFileInfo(pasta).canonicalFilePath());
        ASSERT_TRUE(QDir().rename(pasta, outra));
        if (!volume.empty())
            volumes[QFileInfo(outra).canonicalFilePath()] = volume.mapped();
    }
    // The folder's device and inode as the system tells them from now on: a drive mounted there.
    void NoDispositivo(const QString& pasta, dev_t dispositivo)
    {
        DefinirConsultaDePasta([alvo = QFile::encodeName(QDir::cleanPath(pasta)),
                                dispositivo](const char* caminho, struct stat* info) {
            const int resultado = ::stat(caminho, info);
            if (resultado == 0 && alvo == caminho) {
                info->st_dev = dispositivo;
                info->st_ino = 4242;
            }
            return resultado;
        });
    }
    // The stored marks as a store written before they kept the folder holds them.
    void SemAPastaNasMarcas()
    {
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        IdDeclaracao& aberta = fachada->RecuperarDeclaracao(id)->GetIdDeclaracao();
        auto marcas = aberta.GetGravacoes();
        for (GravacaoArquivo& marca : marcas)
            marca.pasta = {};
        aberta.SetGravacoes(marcas);
        fachada->SalvarDeclaracao(aberta);
        Reiniciar();
        for (const auto& [nome, doNome] : MarcasArmazenadas(*fachada))
            for (const GravacaoArquivo& marca : doNome)
                ASSERT_FALSE(marca.pasta.Conhecida());
    }

    std::map<QString, LugarNoVolume> volumes;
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
    NoVolume(disco, QStringLiteral("PEN-Y"));
    NoVolume(gravadas, QStringLiteral("DISCO-DO-COMPUTADOR"), QStringLiteral("/home/u/gravadas"));
    const QString outraPen = pasta.filePath(QStringLiteral("pen-p"));
    QString listada = disco;
    QString lugar = NoDisco(ArquivoDecNoLugar);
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
        ASSERT_TRUE(QFile::copy(QDir(gravadas).filePath(ArquivoDecNoLugar), lugar));
        break;
    case AoLado::OutraCaixa:
        GravarEm(gravadas);
        lugar = NoDisco(QStringLiteral("12345678909-VESK-2006-2005-ORIGI.dec"));
        PastaDadosTest::Gravar(lugar, "gravado por outra instalação");
        break;
    case AoLado::Nenhum:
        lugar.clear();
        break;
    case AoLado::EntreguePelaGravacao:
    case AoLado::EntreguePelaTransmissao:
        GravarEEntregar(disco, caso.arquivo == AoLado::EntreguePelaGravacao);
        ASSERT_TRUE(QFileInfo::exists(NoDisco(ArquivoRecNoLugar)));
        break;
    case AoLado::EntregueCopiado:
        GravarEEntregar(gravadas, true);
        for (const QString& nome : {ArquivoDecNoLugar, ArquivoRecNoLugar})
            ASSERT_TRUE(QFile::copy(QDir(gravadas).filePath(nome), NoDisco(nome)));
        break;
    case AoLado::EntregueDaMesmaGravacao: {
        // Recorded here and elsewhere alike; delivered elsewhere, the delivered pair copied here over
        // the file recorded: only the mark of the folder delivered from follows the number.
        GravarEm(disco);
        GravarEEntregar(gravadas, false);
        const auto marcas = fachada->RecuperarIdDeclaracao(Cpf)->GetGravacoes();
        ASSERT_EQ(marcas.size(), 2u);
        ASSERT_EQ(marcas.front().resumo, marcas.back().resumo) << "the same bytes recorded in both";
        ASSERT_TRUE(QFile::remove(lugar));
        for (const QString& nome : {ArquivoDecNoLugar, ArquivoRecNoLugar})
            ASSERT_TRUE(QFile::copy(QDir(gravadas).filePath(nome), NoDisco(nome)));
        break;
    }
    case AoLado::PastaDaMarcaAusente:
    case AoLado::OutraPastaNoCaminho:
        GravarEm(disco);
        NoVolume(outraPen, QStringLiteral("PEN-P"));
        ASSERT_TRUE(QFile::copy(lugar, QDir(outraPen).filePath(ArquivoDecNoLugar)));
        volumes.erase(QFileInfo(disco).canonicalFilePath());
        ASSERT_TRUE(QDir(disco).removeRecursively()); // the first drive unplugged
        if (caso.arquivo == AoLado::PastaDaMarcaAusente) {
            listada = outraPen;
        } else {
            ASSERT_NO_FATAL_FAILURE(Remontar(outraPen, disco));
        }
        break;
    case AoLado::MovidoDaPasta:
    case AoLado::MovidoNoMesmoVolume:
        if (caso.arquivo == AoLado::MovidoNoMesmoVolume)
            NoVolume(gravadas, QStringLiteral("PEN-Y"), QStringLiteral("/gravadas"));
        GravarEm(gravadas);
        ASSERT_TRUE(QFile::rename(QDir(gravadas).filePath(ArquivoDecNoLugar), lugar));
        break;
    case AoLado::Remontado:
    case AoLado::RemontadoComOutraNoCaminho:
        GravarEm(disco);
        listada = pasta.filePath(QStringLiteral("PEN-Y1"));
        ASSERT_NO_FATAL_FAILURE(Remontar(disco, listada));
        NoDispositivo(listada, 0x831); // mounted again, the system numbers it anew
        if (caso.arquivo == AoLado::RemontadoComOutraNoCaminho) {
            NoVolume(disco, QStringLiteral("PEN-P"));
            PastaDadosTest::Gravar(lugar, "gravado por outra instalação no outro pen drive");
        }
        break;
    case AoLado::MarcaSemAPasta:
        GravarEm(disco);
        ASSERT_NO_FATAL_FAILURE(SemAPastaNasMarcas());
        break;
    case AoLado::MesmoInodeEmOutroDispositivo:
        volumes.erase(QFileInfo(disco).canonicalFilePath());
        NoDispositivo(disco, 0x811);
        GravarEm(disco);
        NoDispositivo(disco, 0x821);
        break;
    case AoLado::OutroVolumeMesmoDispositivo:
        NoDispositivo(disco, 0x811);
        GravarEm(disco);
        NoVolume(disco, QStringLiteral("PEN-P"));
        break;
    }
    if (listada != disco && !lugar.isEmpty())
        lugar = QDir(listada).filePath(ArquivoDecNoLugar);
    const QByteArray noLugar = lugar.isEmpty() ? QByteArray() : Ler(lugar);
    const QDir dir(listada);
    if (caso.novaAoLado)
        PastaDadosTest::Gravar(dir.filePath(ArquivoDecNoLugar + NovaNoLugar), "nova de outra instalação");
    PastaDadosTest::Gravar(dir.filePath(ArquivoBakNoLugar + NovaNoLugar),
                           caso.copiaIgual ? noLugar : "outra cópia");
    if (caso.diario)
        PastaDadosTest::Gravar(QDir(Dados()).filePath(QStringLiteral(".transacao")), "diário à espera");
    ASSERT_EQ(TransacaoArmazem::Pendente(), caso.diario);
    const Arquivos antes = ArquivosDaPasta(listada);

    const Listagem listagem = Listar(listada);
    EXPECT_EQ(ArquivosDaPasta(listada), antes) << "nothing another installation left is touched";
    EXPECT_EQ(listagem.oferecidos,
              caso.oferecido ? std::vector<QByteArray>({noLugar}) : std::vector<QByteArray>());
    if (caso.arquivo == AoLado::EntreguePelaGravacao || caso.arquivo == AoLado::EntreguePelaTransmissao) {
        // Listed as delivered: the file holds its number, and the receipt beside it is for that file.
        TransmissorTXT transmissor;
        transmissor.ListarUnidade(listada);
        ASSERT_EQ(transmissor.Arquivos().size(), 1u);
        EXPECT_TRUE(transmissor.JaTransmitida(0));
        EXPECT_EQ(transmissor.SelecionarDeclaracao(0)->GetRecibo(),
                  fachada->RecuperarIdDeclaracao(Cpf)->GetRecibo());
    }
    if (!caso.dito) {
        EXPECT_TRUE(listagem.avisos.empty()) << listagem.avisos.front().motivo.toStdString();
        return;
    }
    ASSERT_EQ(listagem.avisos.size(), 1u);
    const GravacaoNaoConcluida& aviso = listagem.avisos.front();
    EXPECT_EQ(aviso.arquivo, lugar.isEmpty() ? dir.filePath(ArquivoDecNoLugar) : lugar);
    EXPECT_EQ(aviso.reter, !lugar.isEmpty() && !caso.oferecido) << "withheld only where there is a file";
    EXPECT_EQ(aviso.alheia, !caso.diario);
    EXPECT_EQ(aviso.entregue, caso.semUso);
    EXPECT_TRUE(aviso.motivo.contains(QString::fromUtf8(caso.dito))) << aviso.motivo.toStdString();
    if (caso.diario)
        return;
    EXPECT_EQ(aviso.motivo.contains(QStringLiteral("grave a declaração de novo nesta pasta")), !caso.entregue)
        << aviso.motivo.toStdString();
    EXPECT_EQ(aviso.motivo.contains(QStringLiteral("Abra o programa em que a declaração foi gravada")),
              caso.quemGravou)
        << aviso.motivo.toStdString();
    if (caso.semUso) {
        for (const QString& nome : {ArquivoDecNoLugar + NovaNoLugar, ArquivoBakNoLugar + NovaNoLugar})
            EXPECT_TRUE(aviso.motivo.contains(nome))
                << "named, to be deleted: " << aviso.motivo.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OfertaDaPastaTest,
    ::testing::Values(
        AoLado{"a_ultima_gravada_aqui", AoLado::Ultima, true, true, false, true, nullptr, false},
        AoLado{"gravado_em_outra_instalacao", AoLado::DeOutra, true, true, false, false,
               "não é o último que este programa gravou nesta pasta", true},
        AoLado{"uma_copia_antiga_gravada_em_outra_pasta", AoLado::CopiaAntiga, true, true, false, false,
               "não é o último que este programa gravou nesta pasta", true},
        AoLado{"um_nome_em_outra_caixa", AoLado::OutraCaixa, true, true, false, false,
               "não é o último que este programa gravou nesta pasta", true},
        AoLado{"um_diario_esperando", AoLado::Ultima, true, true, true, false,
               "é concluído quando as declarações armazenadas forem repostas", false},
        AoLado{"so_a_copia_de_outra_instalacao", AoLado::DeOutra, false, true, false, false,
               "Nenhum programa pode concluí-la", false},
        AoLado{"uma_copia_de_outro_arquivo", AoLado::DeOutra, true, false, false, false,
               "Nenhum programa pode concluí-la", false},
        AoLado{"nenhum_arquivo_ao_lado", AoLado::Nenhum, true, false, false, false,
               "não corresponde a nenhuma gravação", false},
        // The delivery changed the file in place, and this store's mark with it.
        AoLado{"entregue_por_este_pela_gravacao", AoLado::EntreguePelaGravacao, true, true, false, true,
               nullptr, false},
        AoLado{"entregue_por_este_pela_transmissao", AoLado::EntreguePelaTransmissao, true, true, false, true,
               nullptr, false},
        // What waits was made before that delivery: of no further use.
        AoLado{"entregue_por_este_depois_do_que_espera", AoLado::EntreguePelaGravacao, true, false, false,
               true, "foi entregue depois dela", false, true, true},
        // What waits was made over it: its program may finish it; nobody may record it again.
        AoLado{"entregue_e_copiado_com_uma_gravacao_sobre_ele", AoLado::EntregueCopiado, true, true, false,
               false, "não é o último que este programa gravou nesta pasta", true, true},
        AoLado{"entregue_de_outra_pasta_sobre_a_mesma_gravacao", AoLado::EntregueDaMesmaGravacao, true, true,
               false, false, "não é o último que este programa gravou nesta pasta", true, true},
        AoLado{"copiado_de_uma_pasta_desconectada", AoLado::PastaDaMarcaAusente, true, true, false, false,
               "não é o último que este programa gravou nesta pasta", true},
        AoLado{"outra_pasta_no_caminho_da_marca", AoLado::OutraPastaNoCaminho, true, true, false, false,
               "não é o último que este programa gravou nesta pasta", true},
        AoLado{"movido_da_pasta_da_marca", AoLado::MovidoDaPasta, true, true, false, false,
               "não é o último que este programa gravou nesta pasta", true},
        AoLado{"movido_de_outra_pasta_do_mesmo_pen_drive", AoLado::MovidoNoMesmoVolume, true, true, false,
               false, "não é o último que este programa gravou nesta pasta", true},
        AoLado{"pen_drive_montado_de_novo_em_outro_caminho", AoLado::Remontado, true, true, false, true,
               nullptr, false},
        AoLado{"montado_de_novo_com_outro_no_primeiro_caminho", AoLado::RemontadoComOutraNoCaminho, true,
               true, false, true, nullptr, false},
        AoLado{"marca_anterior_sem_a_pasta", AoLado::MarcaSemAPasta, true, true, false, false,
               "não é o último que este programa gravou nesta pasta", true},
        AoLado{"mesmo_inode_em_outro_dispositivo", AoLado::MesmoInodeEmOutroDispositivo, true, true, false,
               false, "não é o último que este programa gravou nesta pasta", true},
        AoLado{"outro_volume_com_o_mesmo_dispositivo_e_inode", AoLado::OutroVolumeMesmoDispositivo, true,
               true, false, false, "não é o último que este programa gravou nesta pasta", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// A copy of an earlier file that no mark holds, left by another installation's recording where no
// file is now: a recording into the folder takes it away first, so that it never becomes the .BAK.
TEST_F(LugarDaGravacaoTest, ARecordingFirstTakesAwayAStaleCopyNoMarkHolds)
{
    PastaDadosTest::Gravar(NoDisco(ArquivoBakNoLugar + NovaNoLugar), "cópia deixada por outra instalação");
    ASSERT_NO_THROW(GravarEm(disco));
    const Arquivos depois = ArquivosDaPasta(disco);
    EXPECT_EQ(QStringList(depois.begin()->first), QStringList(ArquivoDecNoLugar));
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
        ReporConteudoNoLugar(disco, antesDisco);
        fachada = FabricaVesk::ObterFachada();
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        fachada->RecuperarDeclaracao(id); // open, as the program has it when it records
        const auto marcas = id->GetGravacoes();
        bool falhou = false;
        {
            // The disk full from that step on, and the new files in the folder not to be removed.
            int ordem = 0;
            DefinirVigiaAlteracao([&](const QString& caminho, bool ocupaEspaco) {
                const bool recusa = ++ordem >= n && (ocupaEspaco || caminho.endsWith(NovaNoLugar));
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
    PastaDadosTest::Gravar(NoDisco(ArquivoDecNoLugar + NovaNoLugar), "nova de outra instalação");
    PastaDadosTest::Gravar(NoDisco(ArquivoDecNoLugar + QStringLiteral(".a1B2c3")), "temporário");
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
    EXPECT_FALSE(QFileInfo::exists(NoDisco(ArquivoDecNoLugar + QStringLiteral(".a1B2c3"))));
    EXPECT_FALSE(QFileInfo::exists(NoDisco(QStringLiteral("VESK2006-teste-a1B2c3.tst"))));
}
