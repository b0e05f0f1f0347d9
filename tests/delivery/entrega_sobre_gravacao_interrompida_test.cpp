// A declaration delivered by one installation (A) from a folder where another installation's (B)
// recording of it was cut short after its change of B's store stood: B's new file and its copy of A's
// file wait beside A's. The transmission program writes the receipt, then A keeps the number, writes it
// into the file and copies the pair; A's run is cut at every step of that, its disk fails from every
// change on, or each flush fails, so that the number reaches the file or not. B's next start and
// listing never put B's recording over the delivered file: the file and its receipt stay byte for
// byte, and what waits is told as of no further use (and taken away by B's listing, its own).

#include "delivery/entrega.h"
#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/trasvo_adaptor.h"
#include "model/declaracao.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/listagem_transmissao.h"
#include "tests/support/sincronizacao_falha.h"
#include "tests/support/vigia_gravacao.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <tuple>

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

// The declaration file, its .BAK, its receipt and what waits beside them: the temporaries of a killed
// write and the test file of a killed run are left out (any run removes them; they are nothing yet).
Arquivos DaEntrega(Arquivos arquivos)
{
    static const QRegularExpression entrega(QStringLiteral("^[^/]+\\.(DEC|BAK|REC)(\\.nova)?$"));
    std::erase_if(arquivos, [](const auto& arquivo) { return !entrega.match(arquivo.first).hasMatch(); });
    return arquivos;
}

// The bytes of the file of that name among them.
QByteArray Em(const Arquivos& arquivos, const QString& nome)
{
    const auto arquivo = arquivos.find(nome);
    return arquivo != arquivos.end() ? arquivo->second : QByteArray("<ausente>");
}

// How A's delivery is stopped, at its n-th occasion; false when it had no n-th.
using Interrupcao = std::function<bool(int n, const std::function<void()>& registrar)>;

struct ModoDeInterromper {
    const char* nome;
    const char* caso; // its part of a test's name
    Interrupcao interromper;
};

const std::vector<ModoDeInterromper>& ModosDeInterromper()
{
    static const std::vector<ModoDeInterromper> modos = {
        {"cut at step", "corte",
         [](int n, const std::function<void()>& registrar) {
             return ExecutarInterrompido(n, registrar, VigiaGravacao::PararNoPasso);
         }},
        {"disk failing from change", "disco_falhando",
         [](int n, const std::function<void()>& registrar) {
             VigiaGravacao falha(VigiaGravacao::Falhar, n);
             registrar();
             return falha.Total() >= n;
         }},
        {"flush failing", "descarga_recusada",
         [](int n, const std::function<void()>& registrar) {
             SincronizacaoFalha falha(EIO, n);
             registrar();
             return falha.Total() >= n;
         }},
    };
    return modos;
}

// Two installations of the same taxpayer's program (two start folders, each with its own store)
// using one folder: the test's first store is A's, the second B's.
class DuasInstalacoesTest : public DeclaracaoEntregueTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        disco = Subpasta(QStringLiteral("disco"));
        inicioB = Subpasta(QStringLiteral("b"));
        QFile ini(inicioB + QStringLiteral("/VESK2006.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
        ini.close();
    }

    // A records into the folder (and delivers, when `entregar`); then B's recording into it is cut
    // short after its change stood.
    void GravarEmAEmB(bool entregar)
    {
        Criar(true);
        Quotas(6);
        GravarEm(disco);
        if (entregar) {
            ASSERT_NO_FATAL_FAILURE(EntregarEmA(true));
        }
        arquivoDeA = Ler(NoDisco(ArquivoDec));

        Para(inicioB);
        Criar(true);
        Quotas(2);
        ASSERT_NO_FATAL_FAILURE(GravarAteORenomearDaCopia());
        ASSERT_EQ(SoDeixados(ArquivosDaPasta(disco)).size(), 2u) << "B's new file and its copy of A's wait";
        novoDeB = Ler(NoDisco(ArquivoDec + Nova));
        Para(pasta.path());
    }

    // A's delivery of the file in the folder: the transmission program's receipt, and, when `registrar`,
    // what A keeps of it (the number in the file too).
    void EntregarEmA(bool registrar)
    {
        QString mensagem;
        ASSERT_EQ(TrasvoAdaptor::EnviarDeclaracao(NoDisco(ArquivoDec), mensagem, 0, 0),
                  TrasvoAdaptor::kEntregue);
        if (registrar)
            EntregaDeclaracao::RegistrarTransmissao(NoDisco(ArquivoDec), nullptr);
    }

    QString NoDisco(const QString& nome) const { return QDir(disco).filePath(nome); }
    QString DadosB() const { return inicioB + QStringLiteral("/Dados/"); }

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
    // The run ends; the next starts in that start folder.
    void Para(const QString& inicio)
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        TIni::DefinirPastaInicial(inicio);
        fachada = FabricaVesk::ObterFachada();
    }

    // B's recording into the folder, killed at the rename of the copy of A's file: its change stood,
    // and its new file and the copy wait.
    void GravarAteORenomearDaCopia()
    {
        Reiniciar();
        const Arquivos antesDados = ArquivosDaPasta(DadosB());
        const Arquivos antesDisco = ArquivosDaPasta(disco);
        int passo = 0;
        {
            VigiaGravacao contagem;
            GravarEm(disco);
            passo = static_cast<int>(contagem.Caminhos().lastIndexOf(NoDisco(ArquivoBak + Nova))) + 1;
        }
        ASSERT_GT(passo, 0);
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(DadosB(), antesDados);
        ReporPasta(disco, antesDisco);
        ASSERT_TRUE(ExecutarInterrompido(passo, [this] {
            fachada = FabricaVesk::ObterFachada();
            GravarEm(disco);
        }));
        fachada = FabricaVesk::ObterFachada();
        ASSERT_NE(ArquivosDaPasta(DadosB()), antesDados) << "B's recording stood";
    }

    QString disco;
    QString inicioB;
    QByteArray arquivoDeA;
    QByteArray novoDeB;
};

// The road of the parameter, the recording dialog's (true) or the transmission screen's (false), and
// how A's delivery is stopped: each pair a test of its own, so that the walks run side by side.
class EntregaSobreGravacaoInterrompidaTest
    : public DuasInstalacoesTest,
      public ::testing::WithParamInterface<std::tuple<bool, ModoDeInterromper>>
{
  protected:
    void SetUp() override
    {
        DuasInstalacoesTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(GravarEmAEmB(false));
        ASSERT_NO_FATAL_FAILURE(EntregarEmA(false));
        recibo = Ler(NoDisco(ArquivoRec));
        ASSERT_NE(recibo, QByteArray("<ausente>"));
        Reiniciar();
        dadosA = ArquivosDaPasta(Dados());
        dadosB = ArquivosDaPasta(DadosB());
        noDisco = ArquivosDaPasta(disco);
    }

    // Both stores and the folder as when the transmission program answered, in a new run of A.
    void Voltar()
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(Dados(), dadosA);
        ReporPasta(DadosB(), dadosB);
        ReporPasta(disco, noDisco);
        QDir(EntregaDeclaracao::PastaTransmitidas()).removeRecursively();
        TIni::DefinirPastaInicial(pasta.path());
        fachada = FabricaVesk::ObterFachada();
        mensagens->Limpar();
    }

    // What A keeps of its delivery, on the road of the parameter.
    void Registrar()
    {
        if (!fachada)
            fachada = FabricaVesk::ObterFachada();
        if (std::get<0>(GetParam())) {
            // The recording dialog remembers the declaration it selected (and asked about) for the
            // delivery's steps.
            GeradorTXT gerador;
            auto id = fachada->RecuperarIdDeclaracao(Cpf);
            gerador.PodeGravar(id, disco);
            EntregaDeclaracao::RegistrarGravacao(gerador, id, disco, NoDisco(ArquivoDec));
        } else {
            EntregaDeclaracao::RegistrarTransmissao(NoDisco(ArquivoDec), nullptr);
        }
    }

    // A's delivery as it was left: right after, in A's run, then at B's start and B's listing, then
    // again after a restart of each. Answers whether the number reached the file.
    bool Conferir(const std::string& passo)
    {
        const Arquivos deixado = DaEntrega(ArquivosDaPasta(disco));
        EXPECT_EQ(SoDeixados(deixado), SoDeixados(noDisco)) << passo << ": A touches nothing B left";
        EXPECT_EQ(Em(deixado, ArquivoRec), recibo) << passo;
        const QByteArray entregue = Em(deixado, ArquivoDec);
        const Arquivos esperado = SemDeixados(deixado);

        Para(inicioB);
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        EXPECT_EQ(DaEntrega(ArquivosDaPasta(disco)), deixado) << passo << ": B's start";
        const Listagem listagem = Listar(disco);
        EXPECT_EQ(DaEntrega(ArquivosDaPasta(disco)), esperado)
            << passo << ": B's listing keeps the delivered pair and takes away what waited";
        EXPECT_EQ(listagem.oferecidos, std::vector<QByteArray>({entregue})) << passo;
        if (listagem.avisos.size() == 1u) {
            const GravacaoNaoConcluida& aviso = listagem.avisos.front();
            EXPECT_TRUE(aviso.entregue && !aviso.reter) << passo;
            for (const char* trecho : {"foi entregue depois dela", "O arquivo entregue fica onde está",
                                       "não tem mais uso e foi apagado"})
                EXPECT_TRUE(aviso.motivo.contains(QString::fromUtf8(trecho)))
                    << passo << ": " << aviso.motivo.toStdString();
        } else {
            ADD_FAILURE() << passo << ": " << listagem.avisos.size() << " notices";
        }

        for (const QString& inicio : {inicioB, pasta.path()}) {
            Para(inicio);
            EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
            const Listagem seguinte = Listar(disco);
            EXPECT_TRUE(seguinte.avisos.empty()) << passo;
            EXPECT_EQ(seguinte.oferecidos, std::vector<QByteArray>({entregue})) << passo;
            EXPECT_EQ(DaEntrega(ArquivosDaPasta(disco)), esperado) << passo << ", after a restart";
        }
        return entregue != arquivoDeA;
    }

    QByteArray recibo;
    Arquivos dadosA;
    Arquivos dadosB;
    Arquivos noDisco;
};

} // namespace

TEST_P(EntregaSobreGravacaoInterrompidaTest, AFileDeliveredAfterTheCutIsNeverPutAsideByAFinishing)
{
    const ModoDeInterromper& modo = std::get<1>(GetParam());
    bool viuSemNumero = false;
    bool viuComNumero = false;
    for (int n = 1;; ++n) {
        const std::string passo = std::string(modo.nome) + " " + std::to_string(n);
        Voltar();
        // A's run starts afresh inside the interruption (a child process, for a cut).
        fachada.reset();
        FabricaVesk::LiberarFachada();
        if (!modo.interromper(n, [this] { Registrar(); }))
            break;
        (Conferir(passo) ? viuComNumero : viuSemNumero) = true;
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(viuSemNumero) << modo.nome;
    EXPECT_TRUE(viuComNumero) << modo.nome;
    // The delivery whole: its number in the file.
    Voltar();
    Registrar();
    EXPECT_TRUE(mensagens->Mensagens().empty()) << mensagens->Textos().join("\n").toStdString();
    EXPECT_TRUE(Conferir("whole"));
}

INSTANTIATE_TEST_SUITE_P(Caminhos, EntregaSobreGravacaoInterrompidaTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(ModosDeInterromper())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "gravacao" : "transmissao") + "_" +
                                    std::get<1>(info.param).caso;
                         });

namespace
{

// The receipt beside A's file when B's recording copied it aside, and beside it when B's program
// finishes: B's recording takes its place only where the receipt is the one it found.
struct ReciboNoLugar {
    const char* nome;
    bool entregueAntes;     // A's file was delivered (its receipt there) before B's recording
    bool marcaAntiga;       // B's mark stored before marks kept the receipt
    bool entregueDepois;    // A delivers after the cut: a receipt appears, or a new one replaces it
    bool concluida;         // B's recording takes its place
    bool nomeCurto = false; // the receipt under the first eight characters of the file's name
};

class ReciboNoLugarTest : public DuasInstalacoesTest, public ::testing::WithParamInterface<ReciboNoLugar>
{
  protected:
    // B's stored marks as a store written before they kept the receipt holds them.
    void SemOReciboNasMarcas()
    {
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        IdDeclaracao& aberta = fachada->RecuperarDeclaracao(id)->GetIdDeclaracao();
        auto marcas = aberta.GetGravacoes();
        ASSERT_FALSE(marcas.empty());
        for (GravacaoArquivo& marca : marcas)
            marca.reciboAnterior.reset();
        aberta.SetGravacoes(marcas);
        fachada->SalvarDeclaracao(aberta);
        Reiniciar();
        const auto relida = fachada->RecuperarIdDeclaracao(Cpf);
        for (const GravacaoArquivo& marca : relida->GetGravacoes())
            ASSERT_FALSE(marca.reciboAnterior.has_value());
    }
};

} // namespace

TEST_P(ReciboNoLugarTest, AWaitingRecordingTakesItsPlaceOnlyBesideTheReceiptItFound)
{
    const ReciboNoLugar caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(GravarEmAEmB(caso.entregueAntes));
    if (caso.marcaAntiga) {
        Para(inicioB);
        ASSERT_NO_FATAL_FAILURE(SemOReciboNasMarcas());
        Para(pasta.path());
    }
    if (caso.entregueDepois) {
        // Delivered again, the receipt is another: received at another moment.
        trasvolino->Configurar(0, "200602", "DataRecepcao=01052006103000\r\n");
        ASSERT_NO_FATAL_FAILURE(EntregarEmA(false));
    }
    // As floppy disks of the period kept it.
    if (caso.nomeCurto) {
        ASSERT_TRUE(QFile::rename(NoDisco(ArquivoRec), NoDisco(ArquivoDec.left(8) + QStringLiteral(".REC"))));
    }
    const Arquivos antes = ArquivosDaPasta(disco);
    ASSERT_EQ(antes.contains(ArquivoRec), (caso.entregueAntes || caso.entregueDepois) && !caso.nomeCurto);

    Para(inicioB);
    const Listagem listagem = Listar(disco);
    const Arquivos depois = ArquivosDaPasta(disco);
    if (caso.concluida) {
        EXPECT_TRUE(listagem.avisos.empty()) << listagem.avisos.front().motivo.toStdString();
        EXPECT_EQ(Em(depois, ArquivoDec), novoDeB);
        EXPECT_EQ(Em(depois, ArquivoBak), arquivoDeA);
        EXPECT_EQ(SoDeixados(depois), Arquivos());
        return;
    }
    EXPECT_EQ(depois, SemDeixados(antes)) << "the delivered pair stays; what waited went";
    EXPECT_EQ(listagem.oferecidos, std::vector<QByteArray>({arquivoDeA}));
    ASSERT_EQ(listagem.avisos.size(), 1u);
    EXPECT_TRUE(listagem.avisos.front().entregue);
    EXPECT_TRUE(listagem.avisos.front().motivo.contains(QStringLiteral("não tem mais uso e foi apagado")))
        << listagem.avisos.front().motivo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ReciboNoLugarTest,
    ::testing::Values(ReciboNoLugar{"nenhum_recibo", false, false, false, true},
                      ReciboNoLugar{"um_recibo_que_apareceu", false, false, true, false},
                      ReciboNoLugar{"um_recibo_que_apareceu_com_o_nome_curto", false, false, true, false,
                                    true},
                      ReciboNoLugar{"o_recibo_que_ja_estava", true, false, false, true},
                      ReciboNoLugar{"outro_recibo_no_lugar_do_que_estava", true, false, true, false},
                      ReciboNoLugar{"marca_antiga_sem_recibo", false, true, false, true},
                      ReciboNoLugar{"marca_antiga_com_um_recibo_ao_lado", true, true, false, false}),
    [](const auto& info) { return std::string(info.param.nome); });
