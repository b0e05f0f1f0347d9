#include "model/ini.h"
#include "tests/support/aberturas_arquivo.h"
#include "tests/support/gravacao_falha.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/sem_esperar.h"
#include "tests/support/sincronizacao_falha.h"
#include "tests/support/usuario_comum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

class IniTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        TIni::DefinirPastaInicial(pasta_.path());
    }
    void TearDown() override { TIni::DefinirPastaInicial(QString()); }

    QString Inicio() const { return pasta_.path() + "/"; }
    QString CaminhoIni() const { return pasta_.filePath("VESK2006.INI"); }
    void GravarIni(const QByteArray& conteudo)
    {
        QFile arquivo(CaminhoIni());
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }
    QByteArray LerIni() const
    {
        QFile arquivo(CaminhoIni());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    QTemporaryDir pasta_;
};

using GetPreferencia = bool (TIni::*)() const;
static const std::pair<const char*, GetPreferencia> kPreferencias[] = {
    {"MostraTelasMensagens", &TIni::GetMostraTelasMensagens},
    {"MostraAnimacaoAbertura", &TIni::GetMostraAnimacaoAbertura},
    {"OrdPagamentoItem", &TIni::GetOrdPagamentoItem},
    {"OrdBemItem", &TIni::GetOrdBemItem},
    {"OrdDividaItem", &TIni::GetOrdDividaItem},
    {"OrdPorCPF", &TIni::GetOrdPorCPF},
    {"PendenciaAberta", &TIni::GetPendenciaAberta},
    {"EfetuarLog", &TIni::GetEfetuarLog},
    {"OrdDescendente", &TIni::GetOrdDescendente},
};

TEST_F(IniTest, SemArquivoValemOsPadroes)
{
    const auto ini = TIni::Create();
    EXPECT_EQ(ini->GetArquivoIni(), Inicio() + "VESK2006.INI");
    EXPECT_EQ(ini->GetDirAplicacao(), Inicio());
    EXPECT_EQ(ini->GetDirDados(), Inicio() + "Dados/");
    EXPECT_EQ(ini->GetDirTabBases(), Inicio() + "TabelasBase/");
    EXPECT_FALSE(ini->GetStatusExcecao());
    for (const auto& [nome, get] : kPreferencias)
        EXPECT_FALSE((*ini.*get)()) << nome;
    EXPECT_FALSE(QFile::exists(CaminhoIni()));
}

TEST_F(IniTest, CadaPreferenciaLeSuaChave)
{
    // Every other key written off, in the words or in the numbers the key itself is on in.
    const std::pair<QByteArray, QByteArray> formas[] = {{"1", "0"}, {"true", "false"}, {"True", "FALSE"}};
    for (const auto& [ligado, desligado] : formas) {
        for (const auto& [nome, get] : kPreferencias) {
            QByteArray texto("[Preferencias]\r\n");
            for (const auto& [outro, getOutro] : kPreferencias)
                texto += QByteArray(outro) + "=" + (QByteArray(outro) == nome ? ligado : desligado) + "\r\n";
            GravarIni(texto);
            const auto ini = TIni::Create();
            for (const auto& [outro, getOutro] : kPreferencias)
                EXPECT_EQ((*ini.*getOutro)(), QByteArray(outro) == nome)
                    << "com " << nome << "=" << ligado.constData() << ", " << outro;
        }
    }
}

TEST_F(IniTest, PastasTerminamSempreEmBarra)
{
    GravarIni("[DirAplicacao]\r\nDir=C:\\X\r\n"
              "[DirDados]\r\nDir=C:\\X\\Dados\\\r\n"
              "[DirTabBases]\r\nDir=/opt/vesk/tabelas\r\n");
    const auto ini = TIni::Create();
    EXPECT_EQ(ini->GetDirAplicacao(), "C:/X/");
    EXPECT_EQ(ini->GetDirDados(), "C:/X/Dados/");
    EXPECT_EQ(ini->GetDirTabBases(), "/opt/vesk/tabelas/");
}

TEST_F(IniTest, PastaVaziaMantemOPadrao)
{
    GravarIni("[DirDados]\r\nDir=\r\n[DirTabBases]\r\nDir=   \r\n");
    const auto ini = TIni::Create();
    EXPECT_EQ(ini->GetDirDados(), Inicio() + "Dados/");
    EXPECT_EQ(ini->GetDirTabBases(), Inicio() + "TabelasBase/");
}

TEST_F(IniTest, PastaComAcentoEmWindows1252OuUtf8)
{
    GravarIni("[DirDados]\r\nDir=C:\\Declara\xE7\xE3o\r\n");
    EXPECT_EQ(TIni::Create()->GetDirDados(), QStringLiteral("C:/Declaração/"));
    GravarIni("[DirDados]\nDir=/home/jos\xC3\xA9/dados\n");
    EXPECT_EQ(TIni::Create()->GetDirDados(), QStringLiteral("/home/josé/dados/"));
}

TEST_F(IniTest, ValoresBooleanos)
{
    const std::pair<const char*, bool> casos[] = {
        {"1", true},      {"0", false},     {"-1", true},
        {" 2 ", true},    {"$10", true},    {"true", true},
        {"TRUE", true},   {" True ", true}, {"false", false},
        {"FALSE", false}, {"sim", false},   {"truex", false},
        {"", false},      {"1x", false},    {"99999999999999999999999", false},
    };
    for (const auto& [valor, esperado] : casos) {
        GravarIni(QByteArray("[Excecao]\r\nStatus=") + valor + "\r\n[Preferencias]\r\nOrdBemItem=" + valor +
                  "\r\n");
        const auto ini = TIni::Create();
        EXPECT_EQ(ini->GetStatusExcecao(), esperado) << "'" << valor << "'";
        EXPECT_EQ(ini->GetOrdBemItem(), esperado) << "'" << valor << "'";
    }
}

TEST_F(IniTest, NomesSemDiferencaDeCaixaEComentarios)
{
    GravarIni("; OrdBemItem=0\r\n[preferencias]\r\n;ordbemitem=0\r\n  ordbemitem = 1 "
              "\r\n[Outra]\r\nOrdDividaItem=1\r\n");
    const auto ini = TIni::Create();
    EXPECT_TRUE(ini->GetOrdBemItem());
    EXPECT_FALSE(ini->GetOrdDividaItem()); // the key belongs to another section
}

TEST_F(IniTest, GravarPreferenciaValeSemReiniciar)
{
    const auto ini = TIni::Create();
    ini->SetOrdBemItem(true);
    EXPECT_TRUE(ini->GetOrdBemItem());
    ini->SetOrdBemItem(false);
    EXPECT_FALSE(ini->GetOrdBemItem());
    EXPECT_EQ(LerIni(), "[Preferencias]\r\nOrdBemItem=0\r\n");
}

TEST_F(IniTest, CadaSetterGravaSuaChave)
{
    using SetPreferencia = void (TIni::*)(bool);
    const std::pair<GetPreferencia, SetPreferencia> pares[] = {
        {&TIni::GetOrdPorCPF, &TIni::SetOrdPorCPF},
        {&TIni::GetMostraTelasMensagens, &TIni::SetMostraTelasMensagens},
        {&TIni::GetMostraAnimacaoAbertura, &TIni::SetMostraAnimacaoAbertura},
        {&TIni::GetOrdPagamentoItem, &TIni::SetOrdPagamentoItem},
        {&TIni::GetOrdBemItem, &TIni::SetOrdBemItem},
        {&TIni::GetOrdDividaItem, &TIni::SetOrdDividaItem},
        {&TIni::GetOrdDescendente, &TIni::SetOrdDescendente},
    };
    const auto ini = TIni::Create();
    for (const auto& [get, set] : pares) {
        (*ini.*set)(true);
        EXPECT_TRUE((*ini.*get)());
    }
    EXPECT_FALSE(ini->GetPendenciaAberta());
    EXPECT_FALSE(ini->GetEfetuarLog());
}

TEST_F(IniTest, GravarPreservaORestoDoArquivo)
{
    const QByteArray original =
        "; configura\xE7\xE3o\r\n[DirDados]\r\nDir=C:\\Declara\xE7\xE3o\r\n\r\n"
        "[Preferencias]\r\nOrdBemItem=0\r\nEfetuarLog=1\r\n\r\n[Excecao]\r\nStatus=1\r\n";
    GravarIni(original);
    const auto ini = TIni::Create();
    ini->SetOrdBemItem(true);
    ini->SetOrdDescendente(true);
    EXPECT_EQ(LerIni(), "; configura\xE7\xE3o\r\n[DirDados]\r\nDir=C:\\Declara\xE7\xE3o\r\n\r\n"
                        "[Preferencias]\r\nOrdBemItem=1\r\nEfetuarLog=1\r\nOrdDescendente=1\r\n\r\n"
                        "[Excecao]\r\nStatus=1\r\n");
}

TEST_F(IniTest, TextoComQuebraDeLinhaNaoAcrescentaLinhasAoArquivo)
{
    const auto ini = TIni::Create();
    ini->GravarString("Dir", "DirExercicioAnterior", "/home/ana/2005", "a pasta do ano anterior");
    const QByteArray antes = LerIni();
    // A folder's name may hold line breaks; written as it is it would open a section of its own.
    for (const char* valor : {"/tmp/a\n[DirSistema]\nDir=/tmp/b", "/tmp/a\r\n[DirSistema]\r\nDir=/tmp/b",
                              "/tmp/a\r[DirSistema]\rDir=/tmp/b"}) {
        ini->GravarString("Dir", "DirExercicioAnterior", QString::fromUtf8(valor), "a pasta do ano anterior");
        EXPECT_EQ(ini->LerString("Dir", "DirSistema"), QString()) << valor;
        EXPECT_EQ(ini->LerString("Dir", "DirExercicioAnterior"), "/home/ana/2005") << valor;
        EXPECT_EQ(LerIni(), antes) << valor;
    }
}

TEST_F(IniTest, GravarMantemFinsDeLinhaDoArquivo)
{
    GravarIni("[Excecao]\nStatus=1\n");
    TIni::Create()->SetOrdPorCPF(true);
    EXPECT_EQ(LerIni(), "[Excecao]\nStatus=1\n\n[Preferencias]\nOrdPorCPF=1\n");
}

TEST_F(IniTest, InstanciaCompartilhadaECarregadaUmaVezPorVida)
{
    GravarIni("[DirDados]\r\nDir=/a\r\n");
    auto primeira = TIni::Create();
    auto segunda = TIni::Create();
    EXPECT_EQ(primeira.get(), segunda.get());

    // Folders are read once per life of the instance; preferences at every get.
    GravarIni("[DirDados]\r\nDir=/b\r\n[Preferencias]\r\nOrdBemItem=1\r\n");
    EXPECT_EQ(TIni::Create()->GetDirDados(), "/a/");
    EXPECT_TRUE(primeira->GetOrdBemItem());

    primeira.reset();
    segunda.reset();
    EXPECT_EQ(TIni::Create()->GetDirDados(), "/b/");
}

// A byte-order mark says nothing of the bytes after it: a first line with a byte that is not UTF-8
// is Windows-1252, and its section must still be found. The mark goes back as it came.
TEST_F(IniTest, MarcaDeOrdemDosBytesNaoColaNaPrimeiraSecao)
{
    struct Caso {
        const char* nome;
        QByteArray pastaDados;
        QString esperada;
    };
    const Caso casos[] = {
        {"Windows-1252", "C:\\Declara\xE7\xE3o", "C:/Declaração/"},
        {"UTF-8", "C:\\Declara\xC3\xA7\xC3\xA3o", "C:/Declaração/"},
    };
    for (const Caso& caso : casos) {
        const QByteArray corpo =
            "[DirTabBases]\r\nDir=/opt/tabelas\r\n[DirDados]\r\nDir=" + caso.pastaDados + "\r\n";
        GravarIni("\xEF\xBB\xBF" + corpo);
        TIni::DefinirPastaInicial(pasta_.path());
        const auto ini = TIni::Create();
        EXPECT_EQ(ini->GetDirTabBases(), "/opt/tabelas/") << caso.nome;
        EXPECT_EQ(ini->GetDirDados(), caso.esperada) << caso.nome;
        ini->SetOrdBemItem(true);
        EXPECT_EQ(LerIni(), "\xEF\xBB\xBF" + corpo + "\r\n[Preferencias]\r\nOrdBemItem=1\r\n") << caso.nome;
    }
}

// CR LF, LF and a lone CR all end a line: the text after a lone CR is a line of its own, read
// as such and kept when the key before it is written.
TEST_F(IniTest, CRSozinhoTerminaALinha)
{
    GravarIni("[Preferencias]\r\nOrdBemItem=0\rEfetuarLog=1\r\n[Excecao]\nStatus=1\r\n");
    const auto ini = TIni::Create();
    EXPECT_TRUE(ini->GetStatusExcecao());
    EXPECT_FALSE(ini->GetOrdBemItem());
    EXPECT_TRUE(ini->GetEfetuarLog());
    ini->SetOrdBemItem(true);
    EXPECT_TRUE(ini->GetOrdBemItem());
    EXPECT_TRUE(ini->GetEfetuarLog());
    EXPECT_EQ(LerIni(), "[Preferencias]\r\nOrdBemItem=1\r\nEfetuarLog=1\r\n[Excecao]\r\nStatus=1\r\n");

    // A file whose only line end is CR keeps it.
    GravarIni("[Excecao]\rStatus=1\r");
    TIni::DefinirPastaInicial(pasta_.path());
    EXPECT_TRUE(TIni::Create()->GetStatusExcecao());
    TIni::Create()->SetOrdPorCPF(true);
    EXPECT_EQ(LerIni(), "[Excecao]\rStatus=1\r\r[Preferencias]\rOrdPorCPF=1\r");
}

// A full disk while a preference is saved: the settings file is left exactly as it was, never
// replaced by the part of it that fit.
TEST_F(IniTest, GravacaoQueFalhaMantemOArquivoAnterior)
{
    const QByteArray original = "[DirDados]\r\nDir=C:\\Dados\r\n\r\n[Preferencias]\r\nOrdBemItem=0\r\n"
                                "EfetuarLog=1\r\n";
    GravarIni(original);
    const auto ini = TIni::Create();
    {
        GravacaoFalha falha;
        ini->SetOrdBemItem(true);
    }
    EXPECT_EQ(LerIni(), original);
    EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files), QStringList{"VESK2006.INI"})
        << "nenhum temporário esquecido";
}

// A preference the file does not take is told when it is set, once, in the usual error box: what the
// user changed in his words, the file, and why in Portuguese with what helps (a folder in the file's
// place told as a folder, with what to do about it). Read back it is what the file held before, and
// the file stays as it was.
TEST_F(IniTest, PreferenciaQueNaoPodeSerGravadaEDitaAoSerGravada)
{
    const QByteArray original = "[Preferencias]\r\nOrdBemItem=0\r\n";
    const QString bens = QStringLiteral("a ordem escolhida em \"Ordenar por:\" na ficha Bens e Direitos");
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        std::function<void(TIni&)> gravar; // under the failure
        QString oQue;
        QString porQue; // %1 the settings file
    };
    const Caso casos[] = {
        {"o disco recusa a descarga", [] {},
         [](TIni& ini) {
             SincronizacaoFalha falha(EIO);
             ini.SetOrdBemItem(true);
         },
         bens,
         QStringLiteral("o arquivo de configurações %1 não pôde ser gravado (Erro de entrada e saída).")},
        {"o arquivo não pode crescer", [] {},
         [](TIni& ini) {
             GravacaoFalha falha;
             ini.GravarString(QStringLiteral("Dir"), QStringLiteral("Importacao"), QString(64, u'x'),
                              QStringLiteral("a pasta da importação"));
         },
         QStringLiteral("a pasta da importação"),
         QStringLiteral("o arquivo de configurações %1 não pôde ser gravado (Arquivo grande demais).")},
        {"uma pasta no lugar do arquivo",
         [this] {
             QFile::remove(CaminhoIni());
             ASSERT_TRUE(QDir(pasta_.path()).mkdir(QStringLiteral("VESK2006.INI")));
         },
         [](TIni& ini) { ini.SetOrdBemItem(true); }, bens,
         QStringLiteral(
             "no lugar do arquivo de configurações %1 há uma pasta, e as configurações só podem ser "
             "guardadas num arquivo. Veja se essa pasta guarda algo de que precise e mova-a para outro "
             "lugar ou mude o nome dela: o programa criará o arquivo na próxima vez que guardar uma "
             "configuração.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        GravarIni(original);
        caso.preparar();
        TIni::DefinirPastaInicial(pasta_.path());
        const auto ini = TIni::Create();
        const bool antes = ini->GetOrdBemItem();
        const QByteArray conteudo = LerIni();
        EscopoMsgGravador mensagens;
        caso.gravar(*ini);
        ASSERT_EQ(mensagens->Mensagens().size(), 1u) << mensagens->Textos().join(u'\n').toStdString();
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        EXPECT_EQ(
            mensagens->Ultima().texto.toStdString(),
            (QStringLiteral("Não foi possível guardar %1: ").arg(caso.oQue) + caso.porQue.arg(CaminhoIni()))
                .toStdString());
        EXPECT_EQ(LerIni(), conteudo);
        EXPECT_EQ(ini->GetOrdBemItem(), antes);
        EXPECT_TRUE(QDir(pasta_.path()).entryList({"VESK2006.INI.*"}, QDir::Files | QDir::Hidden).isEmpty())
            << "nenhum temporário esquecido";
        if (QFileInfo(CaminhoIni()).isDir()) {
            ASSERT_TRUE(QDir(CaminhoIni()).removeRecursively());
        }
    }
}

// Every preference the user changes is told in the words he knows it by (the menu item, the list,
// the ficha's choice), never by the file's key or section.
TEST_F(IniTest, CadaPreferenciaNaoGravadaEDitaNasPalavrasDoUsuario)
{
    ASSERT_TRUE(QDir(pasta_.path()).mkdir(QStringLiteral("VESK2006.INI")));
    const QString lista =
        QStringLiteral("a ordem da lista de declarações, escolhida no título de uma coluna");
    const QString ordenar = QStringLiteral("a ordem escolhida em \"Ordenar por:\" na ficha %1");
    const std::pair<std::function<void(TIni&)>, QString> casos[] = {
        {[](TIni& ini) { ini.SetOrdPorCPF(true); }, lista},
        {[](TIni& ini) { ini.SetOrdDescendente(true); }, lista},
        {[](TIni& ini) { ini.SetOrdemListaDeclaracoes(true, true); }, lista},
        {[](TIni& ini) { ini.SetMostraTelasMensagens(true); },
         QStringLiteral("a opção \"Mostrar Quadro de Abertura de Ficha\" do menu Ferramentas")},
        {[](TIni& ini) { ini.SetMostraAnimacaoAbertura(true); },
         QStringLiteral("a opção \"Mostrar Animação de Abertura\" do menu Ferramentas")},
        {[](TIni& ini) { ini.SetOrdPagamentoItem(true); }, ordenar.arg("Pagamentos e Doações Efetuados")},
        {[](TIni& ini) { ini.SetOrdBemItem(true); }, ordenar.arg("Bens e Direitos")},
        {[](TIni& ini) { ini.SetOrdDividaItem(true); }, ordenar.arg("Dívidas e Ônus Reais")},
    };
    const auto ini = TIni::Create();
    for (const auto& [gravar, oQue] : casos) {
        SCOPED_TRACE(oQue.toStdString());
        EscopoMsgGravador mensagens;
        gravar(*ini);
        ASSERT_EQ(mensagens->Mensagens().size(), 1u) << mensagens->Textos().join(u'\n').toStdString();
        const QString texto = mensagens->Ultima().texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível guardar %1: ").arg(oQue)))
            << texto.toStdString();
        for (const auto& [chave, get] : kPreferencias)
            EXPECT_FALSE(texto.contains(QLatin1String(chave), Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Preferencias"))) << texto.toStdString();
    }
}

// The declaration list's order is one choice of the user: its two keys go in one write, and a file
// that refuses it gives one box. A value the file already holds is not written again (a ficha that
// opens sets the order it read): the user, who changed nothing, hears nothing.
TEST_F(IniTest, AOrdemDaListaEUmaSoGravacaoEOQueNaoMudaNaoEGravado)
{
    const QByteArray original = "[Preferencias]\r\nOrdPorCPF=1\r\nOrdDescendente=true\r\nOrdBemItem=0\r\n";
    GravarIni(original);
    const auto ini = TIni::Create();
    {
        SincronizacaoFalha falha(EIO);
        EscopoMsgGravador mensagens;
        ini->SetOrdemListaDeclaracoes(true, true);
        ini->SetOrdDescendente(true);
        ini->SetOrdBemItem(false);
        ini->SetOrdDividaItem(false); // absent: off
        ini->GravarString(QStringLiteral("Dir"), QStringLiteral("Importacao"), QString(),
                          QStringLiteral("a pasta"));
        EXPECT_EQ(falha.Total(), 0) << "a write of what the file holds";
        EXPECT_TRUE(mensagens->Mensagens().empty()) << mensagens->Textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(LerIni(), original);
    {
        SincronizacaoFalha falha(EIO);
        EscopoMsgGravador mensagens;
        ini->SetOrdemListaDeclaracoes(false, false);
        EXPECT_EQ(falha.Total(), 1);
        EXPECT_EQ(mensagens->Mensagens().size(), 1u) << mensagens->Textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(LerIni(), original);
    ini->SetOrdemListaDeclaracoes(false, false);
    EXPECT_EQ(LerIni(), "[Preferencias]\r\nOrdPorCPF=0\r\nOrdDescendente=0\r\nOrdBemItem=0\r\n");
}

// The settings file and its folder both another user's (root ran the program in that folder): the
// box names both, each with its owner and what helps, so that one round with him suffices.
TEST_F(IniTest, ArquivoEPastaDeOutroUsuarioSaoNomeadosAmbos)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a settings file and its folder of another user";
    GravarIni("[Preferencias]\r\nOrdBemItem=0\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(pasta_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(CaminhoIni()).constData(), 0644), 0);
    const auto dito = usuario_comum::Executar([this] {
        EscopoMsgGravador mensagens;
        TIni::DefinirPastaInicial(pasta_.path());
        TIni::Create()->SetOrdBemItem(true);
        return mensagens->Textos().join(u'\n').toUtf8();
    });
    ASSERT_TRUE(dito.has_value()) << "the unprivileged user's process did not end well";
    const QString pedir =
        QStringLiteral(": peça ao usuário root (ou ao administrador do sistema) que corrija as "
                       "permissões %1 para este usuário");
    EXPECT_EQ(
        QString::fromUtf8(*dito).toStdString(),
        (QStringLiteral("Não foi possível guardar a ordem escolhida em \"Ordenar por:\" na ficha Bens e "
                        "Direitos: o arquivo de configurações %1 não pôde ser gravado (Permissão negada. O "
                        "arquivo %1 é do usuário root, e este usuário não tem permissão para alterá-lo")
             .arg(CaminhoIni()) +
         pedir.arg(QStringLiteral("desse arquivo")) +
         QStringLiteral(". A pasta %1 é do usuário root, e este usuário não tem permissão para alterar o "
                        "que ela contém")
             .arg(pasta_.path()) +
         pedir.arg(QStringLiteral("dessa pasta")) + QStringLiteral(")."))
            .toStdString());
    EXPECT_EQ(LerIni(), "[Preferencias]\r\nOrdBemItem=0\r\n");
}

// Each line is read in its own encoding: a comment an old editor left in Windows-1252 does not
// turn the UTF-8 of the folder line into other letters, nor the other way round. Written back,
// every line keeps its bytes.
TEST_F(IniTest, CadaLinhaLidaEmSuaPropriaCodificacao)
{
    struct Caso {
        const char* nome;
        QByteArray comentario;
        QByteArray pastaDados;
    };
    const Caso casos[] = {
        {"comentário Windows-1252, pasta UTF-8", "; configura\xE7\xE3o antiga",
         "/home/ana/Declara\xC3\xA7\xC3\xB5"
         "es"},
        {"comentário UTF-8, pasta Windows-1252", "; configura\xC3\xA7\xC3\xA3o nova",
         "/home/ana/Declara\xE7\xF5"
         "es"},
    };
    for (const Caso& caso : casos) {
        const QByteArray original = caso.comentario + "\r\n[DirDados]\r\nDir=" + caso.pastaDados + "\r\n";
        GravarIni(original);
        TIni::DefinirPastaInicial(pasta_.path());
        const auto ini = TIni::Create();
        EXPECT_EQ(ini->GetDirDados(), QStringLiteral("/home/ana/Declarações/")) << caso.nome;
        ini->SetOrdBemItem(true);
        EXPECT_EQ(LerIni(), original + "\r\n[Preferencias]\r\nOrdBemItem=1\r\n") << caso.nome;
    }
}

// A FIFO (or a folder) where the settings file goes: read at once as no file, the defaults hold,
// and it is never replaced by a file of the one key a preference writes.
TEST_F(IniTest, ArquivoQueNaoEComumLeComoAusenteENaoESobrescrito)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(CaminhoIni()).constData(), 0600), 0);
    const auto usar = [this] {
        const auto ini = TIni::Create();
        EXPECT_EQ(ini->GetDirDados(), Inicio() + "Dados/");
        EXPECT_FALSE(ini->GetOrdBemItem());
        ini->SetOrdBemItem(true);
        EXPECT_FALSE(ini->GetOrdBemItem());
        EXPECT_EQ(TIni::LerStringDe(CaminhoIni(), "Dir", "DirDados"), QString());
    };
    EXPECT_EQ(sem_esperar::MensagemSemEsperar(usar, {CaminhoIni()}), sem_esperar::NenhumErro);
    EXPECT_FALSE(QFileInfo(CaminhoIni()).isFile()) << "o FIFO foi trocado por um arquivo";

    ASSERT_TRUE(QFile::remove(CaminhoIni()));
    ASSERT_TRUE(QDir(pasta_.path()).mkdir("VESK2006.INI"));
    TIni::DefinirPastaInicial(pasta_.path());
    EXPECT_EQ(sem_esperar::MensagemSemEsperar(usar, {}), sem_esperar::NenhumErro);
    EXPECT_TRUE(QFileInfo(CaminhoIni()).isDir());
}

// Every folder of the data store is asked of the settings, scores of times in one change: the file
// is opened once while it does not change, whoever asks and however often.
TEST_F(IniTest, ArquivoQueNaoMudaEAbertoUmaVez)
{
    GravarIni("[Preferencias]\r\nOrdBemItem=1\r\n[DirDados]\r\nDir=/dados/um\r\n");
    EsperarRelogioPassarDe(CaminhoIni());
    AberturasArquivo aberturas(CaminhoIni());
    for (int vez = 0; vez < 20; ++vez) {
        const auto ini = TIni::Create(); // nobody else holds one: loaded anew each time
        EXPECT_EQ(ini->GetDirDados(), "/dados/um/");
        EXPECT_TRUE(ini->GetOrdBemItem());
        for (const auto& [nome, get] : kPreferencias)
            (*ini.*get)();
        EXPECT_EQ(ini->LerString("Dir", "DirDados"), "/dados/um");
    }
    EXPECT_LE(aberturas.Aberturas(), 1);
}

// Whatever way the file changes after a reading the program kept, the next get and the next load
// see the change: a rewrite in place of the same size with the modification time set back to the
// nanosecond, another file of the same size renamed over it, the file removed, and a preference
// written by the program itself.
TEST_F(IniTest, MudancaDoArquivoEVistaDepoisDeUmaLeituraGuardada)
{
    const QByteArray antes = "[Preferencias]\r\nOrdBemItem=1\r\n[DirDados]\r\nDir=/dados/um\r\n";
    const QByteArray depois = "[Preferencias]\r\nOrdBemItem=0\r\n[DirDados]\r\nDir=/dados/du\r\n";
    ASSERT_EQ(antes.size(), depois.size());
    const QByteArray caminho = QFile::encodeName(CaminhoIni());
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        QString dirDados;
    };
    const Caso casos[] = {
        {"no lugar, mesmo tamanho e mesma hora de modificação",
         [&] {
             struct stat estado {
             };
             ASSERT_EQ(::stat(caminho.constData(), &estado), 0);
             QFile arquivo(CaminhoIni());
             ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
             ASSERT_EQ(arquivo.write(depois), depois.size());
             arquivo.close();
             const timespec horas[2] = {estado.st_atim, estado.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, caminho.constData(), horas, 0), 0);
         },
         "/dados/du/"},
        {"outro arquivo do mesmo tamanho posto no lugar",
         [&] {
             QFile outro(pasta_.filePath("outro.ini"));
             ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
             outro.write(depois);
             outro.close();
             ASSERT_EQ(::rename(QFile::encodeName(outro.fileName()).constData(), caminho.constData()), 0);
         },
         "/dados/du/"},
        {"removido", [&] { ASSERT_TRUE(QFile::remove(CaminhoIni())); }, Inicio() + "Dados/"},
        {"preferência gravada pelo programa", [] { TIni::Create()->SetOrdBemItem(false); }, "/dados/um/"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        GravarIni(antes);
        EsperarRelogioPassarDe(CaminhoIni());
        {
            const auto ini = TIni::Create();
            ASSERT_TRUE(ini->GetOrdBemItem());
            ASSERT_EQ(ini->GetDirDados(), "/dados/um/");
            const auto guardada = TIni::Create(); // held across the change: its preferences are read anew
            caso.mudar();
            EXPECT_FALSE(guardada->GetOrdBemItem());
        }
        const auto ini = TIni::Create();
        EXPECT_FALSE(ini->GetOrdBemItem());
        EXPECT_EQ(ini->GetDirDados(), caso.dirDados);
    }
}
