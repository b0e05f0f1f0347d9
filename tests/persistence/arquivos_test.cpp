#include "model/id_declaracao.h"
#include "model/ini.h"
#include "persistence/arquivos.h"
#include "tests/support/sem_esperar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

class ArquivosTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        TIni::DefinirPastaInicial(pasta.path());
        ASSERT_TRUE(QDir().mkpath(Dados()));
    }
    void TearDown() override { TIni::DefinirPastaInicial(QString()); }

    QString Dados() const { return pasta.path() + "/Dados/"; }
    static void Gravar(const QString& caminho, const QByteArray& conteudo)
    {
        ASSERT_TRUE(GravarArquivoSeguro(caminho, conteudo)) << caminho.toStdString();
    }
    static QByteArray Ler(const QString& caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
    }
    // A declaration folder with the documents whose prefixes are given.
    void CriarDeclaracao(const QString& id, const QStringList& prefixos)
    {
        for (const QString& prefixo : prefixos)
            Gravar(Dados() + id + "/" + prefixo + id + ".xml", (prefixo + id).toUtf8());
    }

    QTemporaryDir pasta;
};

TEST_F(ArquivosTest, CaminhosSeguemALeiauteDaPastaDeDados)
{
    const IdDeclaracao id("12345678909");
    EXPECT_EQ(TArqTools::ObterDirDados(), Dados());
    EXPECT_EQ(TArqTools::CaminhoIndiceDeclaracoes(), Dados() + "declaracoes.xml");
    EXPECT_EQ(TArqTools::CaminhoArquivoDeclaracao(id), Dados() + "12345678909/DEC12345678909.xml");
    EXPECT_EQ(TArqTools::CaminhoArquivoGanhosCapital(id), Dados() + "12345678909/GC12345678909.xml");
    EXPECT_EQ(TArqTools::CaminhoArquivoVariacaoCambial(id), Dados() + "12345678909/VC12345678909.xml");
    EXPECT_FALSE(QDir(Dados() + "12345678909").exists()); // building a path touches nothing
}

TEST_F(ArquivosTest, LocalizarSoDevolveOQueExiste)
{
    CriarDeclaracao("111", {"DEC", "VC"});
    const IdDeclaracao id("111");
    EXPECT_EQ(TArqTools::LocalizarArquivoDeclaracao(id), TArqTools::CaminhoArquivoDeclaracao(id));
    EXPECT_EQ(TArqTools::LocalizarArquivoGanhosCapital(id), QString());
    EXPECT_EQ(TArqTools::LocalizarArquivoVariacaoCambial(id), TArqTools::CaminhoArquivoVariacaoCambial(id));
}

TEST_F(ArquivosTest, ListaSoPastasComSeuProprioDEC)
{
    CriarDeclaracao("111", {"DEC"});
    CriarDeclaracao(".oculta", {"DEC", "GC"});
    CriarDeclaracao("222", {"GC", "VC"});                  // no DEC
    Gravar(Dados() + "333/DEC111.xml", "de outra");        // someone else's DEC
    Gravar(Dados() + "declaracoes.xml", "<Declaracoes/>"); // a file, not a folder
    QStringList ids = TArqTools::ListarIdDeclaracoes();
    ids.sort();
    EXPECT_EQ(ids, QStringList({".oculta", "111"}));
    QStringList arquivos = TArqTools::ListarArquivosDeclaracao();
    arquivos.sort();
    EXPECT_EQ(arquivos, QStringList({Dados() + ".oculta/DEC.oculta.xml", Dados() + "111/DEC111.xml"}));
}

TEST_F(ArquivosTest, PastaDeDadosAusenteDaListaVazia)
{
    ASSERT_TRUE(QDir(Dados()).removeRecursively());
    EXPECT_TRUE(TArqTools::ListarIdDeclaracoes().isEmpty());
    EXPECT_TRUE(TArqTools::ListarArquivosDeclaracao().isEmpty());
}

TEST_F(ArquivosTest, CopiarLevaSoOsDocumentosQueExistemComONomeDoDestino)
{
    CriarDeclaracao("111", {"DEC", "VC"});
    Gravar(Dados() + "222/GC222.xml", "antigo GC");
    Gravar(Dados() + "222/DEC222.xml", "antigo DEC");
    TArqTools::CopiarDeclaracao(IdDeclaracao("111"), IdDeclaracao("222"));
    EXPECT_EQ(Ler(Dados() + "222/DEC222.xml"), "DEC111"); // overwritten
    EXPECT_EQ(Ler(Dados() + "222/VC222.xml"), "VC111");
    EXPECT_EQ(Ler(Dados() + "222/GC222.xml"), "antigo GC"); // origin has none: left alone

    TArqTools::CopiarDeclaracao(IdDeclaracao("111"), IdDeclaracao("333")); // folder created
    EXPECT_EQ(Ler(Dados() + "333/DEC333.xml"), "DEC111");
    EXPECT_FALSE(QFile::exists(Dados() + "333/GC333.xml"));
}

TEST_F(ArquivosTest, CopiarSobreSiMesmaNaoPerdeNada)
{
    CriarDeclaracao("111", {"DEC", "GC", "VC"});
    TArqTools::CopiarDeclaracao(IdDeclaracao("111"), IdDeclaracao("111"));
    EXPECT_EQ(Ler(Dados() + "111/DEC111.xml"), "DEC111");
    EXPECT_EQ(Ler(Dados() + "111/GC111.xml"), "GC111");
}

TEST_F(ArquivosTest, ExcluirApagaOsDocumentosEAPastaSoQuandoFicaVazia)
{
    CriarDeclaracao("111", {"DEC", "GC", "VC"});
    CriarDeclaracao("222", {"DEC", "GC"});
    Gravar(Dados() + "222/alheio.txt", "do usuário");
    TArqTools::ExcluirDeclaracao(IdDeclaracao("111"));
    TArqTools::ExcluirDeclaracao(IdDeclaracao("222"));
    TArqTools::ExcluirDeclaracao(IdDeclaracao("999")); // nothing there: no failure
    EXPECT_FALSE(QDir(Dados() + "111").exists());
    EXPECT_TRUE(QDir(Dados() + "222").exists());
    EXPECT_FALSE(QFile::exists(Dados() + "222/DEC222.xml"));
    EXPECT_FALSE(QFile::exists(Dados() + "222/GC222.xml"));
    EXPECT_EQ(Ler(Dados() + "222/alheio.txt"), "do usuário");
}

// What an interrupted save leaves: "<document>.XXXXXX". Only those go; a name one letter
// longer or shorter, another suffix or another file stays.
TEST_F(ArquivosTest, TemporariosEsquecidosSaoApagadosENadaMais)
{
    CriarDeclaracao("111", {"DEC", "GC", "VC"});
    const QString pasta111 = Dados() + "111/";
    const QStringList esquecidos = {"DEC111.xml.a1B2c3", "GC111.xml.ZZZZZZ", "VC111.xml.000000"};
    const QStringList alheios = {"DEC111.xml.a1B2c", "DEC111.xml.a1B2c34", "DEC111.xml.a1B2-3",
                                 "DEC111.xml.bak",   "DEC222.xml.a1B2c3",  "DEC111.xmla1B2c3",
                                 "outro.xml.a1B2c3", "DEC111.XML.a1B2c3"};
    for (const QString& nome : esquecidos + alheios)
        Gravar(pasta111 + nome, "x");
    ASSERT_TRUE(QDir().mkpath(pasta111 + "GC111.xml.qwerty")); // a folder is no temporary

    EXPECT_EQ(TArqTools::ExcluirTemporarios(IdDeclaracao("111")), 3);
    for (const QString& nome : esquecidos)
        EXPECT_FALSE(QFile::exists(pasta111 + nome)) << nome.toStdString();
    for (const QString& nome : alheios)
        EXPECT_EQ(Ler(pasta111 + nome), "x") << nome.toStdString();
    EXPECT_TRUE(QDir(pasta111 + "GC111.xml.qwerty").exists());
    for (const char* documento : {"DEC111.xml", "GC111.xml", "VC111.xml"})
        EXPECT_TRUE(QFile::exists(pasta111 + documento));
    EXPECT_EQ(TArqTools::ExcluirTemporarios(IdDeclaracao("999")), 0);
    EXPECT_EQ(TArqTools::ExcluirTemporarios(IdDeclaracao("..")), 0);
}

TEST_F(ArquivosTest, ExcluirLevaJuntoOsTemporariosEsquecidos)
{
    CriarDeclaracao("111", {"DEC", "GC", "VC"});
    Gravar(Dados() + "111/DEC111.xml.Xy9k2P", "metade");
    TArqTools::ExcluirDeclaracao(IdDeclaracao("111"));
    EXPECT_FALSE(QDir(Dados() + "111").exists());
}

// Under a file-size limit the write fails with the system's reason and the old file stays
// whole; the program is not killed by SIGXFSZ (run in a child process, as the kill would end
// the test program).
TEST_F(ArquivosTest, LimiteDeTamanhoFazAGravacaoFalharSemMatarOPrograma)
{
    const QString caminho = Dados() + "limite.xml";
    Gravar(caminho, "antigo");
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limite);
            QString erro;
            const bool gravou = GravarArquivoSeguro(caminho, QByteArray(1 << 20, 'x'), &erro);
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            std::exit(!gravou && Ler(caminho) == "antigo" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Arquivo grande demais");
    EXPECT_EQ(Ler(caminho), "antigo");
}

TEST_F(ArquivosTest, IdentificadorQueSaiDaPropriaPastaNaoApagaNemCopia)
{
    CriarDeclaracao("111", {"DEC"});
    Gravar(Dados() + "DEC.xml", "na raiz");
    Gravar(pasta.path() + "/DEC...xml", "fora dos dados");
    for (const char* perigoso : {"", ".", "..", "../111", "111/..", "a\\b"}) {
        SCOPED_TRACE(perigoso);
        EXPECT_FALSE(TArqTools::IdentificadorSeguro(perigoso));
        TArqTools::ExcluirDeclaracao(IdDeclaracao(perigoso));
        TArqTools::CopiarDeclaracao(IdDeclaracao("111"), IdDeclaracao(perigoso));
        TArqTools::CopiarDeclaracao(IdDeclaracao(perigoso), IdDeclaracao("444"));
    }
    EXPECT_TRUE(TArqTools::IdentificadorSeguro("12345678909"));
    EXPECT_EQ(Ler(Dados() + "DEC.xml"), "na raiz");
    EXPECT_EQ(Ler(pasta.path() + "/DEC...xml"), "fora dos dados");
    EXPECT_EQ(Ler(Dados() + "111/DEC111.xml"), "DEC111");
    EXPECT_FALSE(QDir(Dados() + "444").exists());
}

TEST_F(ArquivosTest, GravarArquivoSeguroSubstituiInteiroOuNaoToca)
{
    const QString caminho = Dados() + "nova/pasta/arquivo.xml";
    Gravar(caminho, "primeira versão");
    Gravar(caminho, "segunda");
    EXPECT_EQ(Ler(caminho), "segunda");

    // A target that cannot be written reports the failure and leaves what is there alone.
    struct Caso {
        const char* nome;
        QString caminho;
    };
    const QString pastaNoLugar = Dados() + "pasta_no_lugar";
    ASSERT_TRUE(QDir().mkpath(pastaNoLugar + "/dentro"));
    const QString arquivoComoPasta = Dados() + "nova/pasta/arquivo.xml/filho.xml";
    for (const Caso& caso :
         {Caso{"alvo é uma pasta", pastaNoLugar}, Caso{"pai é um arquivo", arquivoComoPasta}}) {
        SCOPED_TRACE(caso.nome);
        QString erro;
        EXPECT_FALSE(GravarArquivoSeguro(caso.caminho, "novo", &erro));
        EXPECT_FALSE(erro.isEmpty());
    }
    EXPECT_TRUE(QDir(pastaNoLugar + "/dentro").exists());
    EXPECT_EQ(Ler(caminho), "segunda");
}

TEST_F(ArquivosTest, ChecagensDePastaAntesDeGravar)
{
    const QString vazia = Dados() + "vazia";
    ASSERT_TRUE(QDir().mkpath(vazia));
    EXPECT_TRUE(TArqTools::UnidadePronta(vazia));
    EXPECT_FALSE(TArqTools::UnidadePronta(Dados() + "inexistente"));
    EXPECT_TRUE(TArqTools::UnidadeVazia(vazia));
    Gravar(vazia + "/.oculto", "x");
    EXPECT_FALSE(TArqTools::UnidadeVazia(vazia));

    const QString teste = vazia + "/teste.tmp";
    EXPECT_FALSE(TArqTools::ArquivoProtegido(teste));
    EXPECT_FALSE(QFile::exists(teste)); // the test file is erased again
    EXPECT_TRUE(TArqTools::ArquivoProtegido(Dados() + "inexistente/teste.tmp"));
}

TEST_F(ArquivosTest, ArquivoProtegidoNaoDestroiUmArquivoExistente)
{
    const QString existente = Dados() + "existente.dec";
    Gravar(existente, "declaração gravada");
    EXPECT_FALSE(TArqTools::ArquivoProtegido(existente));
    EXPECT_EQ(Ler(existente), "declaração gravada");
}

// Only a regular file opens for reading (a link to one is one); a FIFO, a device or a folder
// is refused at once, without waiting for a writer that never comes.
TEST_F(ArquivosTest, SoArquivoComumAbreParaLeitura)
{
    Gravar(Dados() + "comum.txt", "conteúdo");
    ASSERT_TRUE(QFile::link(Dados() + "comum.txt", Dados() + "link.txt"));
    const QString fifo = Dados() + "fifo.txt";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Caso {
        const char* nome;
        QString caminho;
        bool abre;
    };
    const Caso casos[] = {
        {"arquivo comum", Dados() + "comum.txt", true},
        {"link para arquivo comum", Dados() + "link.txt", true},
        {"FIFO", fifo, false},
        {"pasta", Dados(), false},
        {"dispositivo", "/dev/null", false},
        {"ausente", Dados() + "ausente.txt", false},
        {"nome vazio", QString(), false},
    };
    for (const Caso& caso : casos) {
        QByteArray lido = "<não aberto>";
        const auto abrir = [&] {
            QFile arquivo(caso.caminho);
            if (AbrirArquivoRegular(arquivo))
                lido = arquivo.readAll();
        };
        EXPECT_EQ(sem_esperar::MensagemSemEsperar(abrir, {fifo}), sem_esperar::NenhumErro) << caso.nome;
        EXPECT_EQ(lido, caso.abre ? QByteArray("conteúdo") : QByteArray("<não aberto>")) << caso.nome;
    }
}

// A whole file is read past any block size; a read the system refuses keeps its reason, which
// reaches the user in Portuguese. The memory of this process, read from its first page (never
// mapped), is a regular file whose read fails with an input/output error.
TEST_F(ArquivosTest, LerTudoLeOArquivoInteiroOuDizPorQueNao)
{
    QByteArray grande(200 * 1024 + 7, 'x');
    grande[grande.size() - 1] = 'z';
    Gravar(Dados() + "grande.txt", grande);
    QFile arquivo(Dados() + "grande.txt");
    ASSERT_TRUE(AbrirArquivoRegular(arquivo));
    QByteArray lido;
    EXPECT_TRUE(LerTudo(arquivo, lido));
    EXPECT_EQ(lido, grande);

    QFile memoria(QStringLiteral("/proc/self/mem"));
    ASSERT_TRUE(AbrirArquivoRegular(memoria));
    errno = 0;
    EXPECT_FALSE(LerTudo(memoria, lido));
    EXPECT_EQ(MotivoDoSistema(errno), MotivoDoSistema(EIO));
    EXPECT_EQ(MotivoDoSistema(EIO), QStringLiteral("Erro de entrada e saída"));
}

// A link is taken away, never what it points to; anything else is left where it is.
TEST_F(ArquivosTest, RemoverLinkTiraSoOLink)
{
    Gravar(Dados() + "alvo.txt", "do usuário");
    ASSERT_TRUE(QFile::link(Dados() + "alvo.txt", Dados() + "link.txt"));
    ASSERT_TRUE(QFile::link(Dados() + "nao-existe.txt", Dados() + "solto.txt"));
    Gravar(Dados() + "comum.txt", "comum");
    for (const char* nome : {"link.txt", "solto.txt", "comum.txt", "ausente.txt"})
        EXPECT_TRUE(RemoverLink(Dados() + nome)) << nome;
    EXPECT_FALSE(QFileInfo(Dados() + "link.txt").isSymLink());
    EXPECT_FALSE(QFileInfo(Dados() + "solto.txt").isSymLink());
    EXPECT_EQ(Ler(Dados() + "alvo.txt"), "do usuário");
    EXPECT_EQ(Ler(Dados() + "comum.txt"), "comum");
}

TEST_F(ArquivosTest, CaminhoDaTabelaNaPastaDeTabelas)
{
    const QString caminho = TArqTools::CaminhoTabela(0);
    EXPECT_TRUE(caminho.startsWith(pasta.path() + "/TabelasBase/"));
    EXPECT_TRUE(caminho.endsWith(".txt"));
    EXPECT_GT(caminho.size(), QString(pasta.path() + "/TabelasBase/.txt").size());
    EXPECT_THROW(TArqTools::CaminhoTabela(48), std::out_of_range);
}

} // namespace
