// The listing of a folder's declaration files, as the transmission screen and the print dialogs of
// delivered declarations take it: a file named like a declaration that does not read as one is
// left out and named with why, and never hides the good files beside it; so is what is no file at
// all under such a name (a folder, a link leading nowhere, a FIFO): every name left out is told.

#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/transmissor_txt.h"
#include "model/excecoes.h"
#include "tests/delivery/leitura_teste.h"
#include "tests/support/usuario_comum.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QStringList Boas{QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC"),
                       QStringLiteral("12345678909-VESK-2006-2005-RETIF.DEC"),
                       QStringLiteral("52998224725-VESK-2006-2005-ORIGI.DEC")};
// Between the good ones in name order.
const QString NomeRuim = QStringLiteral("22233344405-VESK-2006-2005-ORIGI.DEC");
const QString HeaderCorrompidoTransmissor =
    QStringLiteral("As informações do Header da declaração foram corrompidas após sua gravação.");

// What a listing answered: the files offered, each left out with why, and its failure.
struct Resultado {
    QStringList oferecidos;
    QStringList recusados;
    QStringList motivos;
    QString falha;
};

Resultado ListarParaTransmissao(const QString& pasta)
{
    Resultado resultado;
    TransmissorTXT transmissor;
    try {
        transmissor.ListarUnidade(pasta);
    } catch (const EVeskBase& e) {
        resultado.falha = e.Mensagem();
    }
    for (const ArquivoDeclaracaoListado& arquivo : transmissor.Arquivos())
        resultado.oferecidos << QFileInfo(arquivo.caminho).fileName();
    for (const ArquivoRecusado& recusado : transmissor.Recusados()) {
        resultado.recusados << QFileInfo(recusado.caminho).fileName();
        resultado.motivos << recusado.motivo;
    }
    return resultado;
}

// The same listing run by the unprivileged user (usuario_comum.h).
Resultado ListarComoUsuarioComum(const QString& pasta)
{
    const auto resposta = usuario_comum::Executar([&pasta] {
        const Resultado resultado = ListarParaTransmissao(pasta);
        QByteArray bytes;
        QDataStream saida(&bytes, QIODevice::WriteOnly);
        saida << resultado.oferecidos << resultado.recusados << resultado.motivos << resultado.falha;
        return bytes;
    });
    EXPECT_TRUE(resposta.has_value()) << "the unprivileged user's process did not end well";
    Resultado resultado;
    if (resposta) {
        QDataStream entrada(*resposta);
        entrada >> resultado.oferecidos >> resultado.recusados >> resultado.motivos >> resultado.falha;
    }
    return resultado;
}

void Escrever(const QString& caminho, const QByteArray& bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    ASSERT_EQ(arquivo.write(bytes), bytes.size());
}

// What lies under a declaration's name beside three good declaration files.
struct ArquivoRuim {
    const char* nome;
    enum Tipo {
        Vazio,
        BytesAoAcaso,
        AnoAnterior,
        Ilegivel,
        GrandeDemais,
        CortadoAoMeio,
        Pasta,
        LinkQuebrado,
        Fifo
    } tipo;
    enum Resposta { Nomeado, Oferecido } resposta;
    QStringList dito; // what the reason it is left out says
};

void PrintTo(const ArquivoRuim& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class ListagemComArquivoRuimTest : public preenchida::DeclaracaoPreenchidaTest,
                                   public ::testing::WithParamInterface<ArquivoRuim>
{
  protected:
    // A declaration recorded into `pasta` under the first good name, and copied under the others.
    void GravarBoas(const QString& lugar)
    {
        gravada = GeradorTXT().GravarDeclaracao(Criar(true), lugar);
        ASSERT_EQ(QFileInfo(gravada).fileName(), Boas[0]);
        for (const QString& nome : Boas.mid(1))
            ASSERT_TRUE(QFile::copy(gravada, QDir(lugar).filePath(nome)));
    }

    QString CriarRuim(ArquivoRuim::Tipo tipo, const QString& caminho)
    {
        const QByteArray nome = QFile::encodeName(caminho);
        switch (tipo) {
        case ArquivoRuim::Vazio:
            Escrever(caminho, {});
            break;
        case ArquivoRuim::BytesAoAcaso: {
            std::mt19937 gerador(2006);
            QByteArray bytes(64 * 1024, '\0');
            for (char& byte : bytes)
                byte = static_cast<char>(gerador() & 0xFF);
            Escrever(caminho, bytes);
            break;
        }
        case ArquivoRuim::AnoAnterior:
            EXPECT_TRUE(QFile::rename(preenchida::ArquivoExercicioAnterior(pasta.path()), caminho));
            break;
        case ArquivoRuim::Ilegivel:
            EXPECT_TRUE(QFile::copy(gravada, caminho));
            EXPECT_EQ(::chmod(nome.constData(), 0), 0);
            break;
        case ArquivoRuim::GrandeDemais: {
            // A good header, and past it more than any declaration holds: sparse, it takes no disk.
            EXPECT_TRUE(QFile::copy(gravada, caminho));
            const int descritor = ::open(nome.constData(), O_WRONLY);
            EXPECT_GE(descritor, 0);
            EXPECT_EQ(::ftruncate(descritor, MaiorTamanhoDeclaracao() + 1), 0);
            ::close(descritor);
            break;
        }
        case ArquivoRuim::CortadoAoMeio: {
            EXPECT_TRUE(QFile::copy(gravada, caminho));
            QFile arquivo(caminho);
            EXPECT_TRUE(arquivo.resize(arquivo.size() / 2));
            break;
        }
        case ArquivoRuim::Pasta:
            EXPECT_TRUE(QDir().mkpath(caminho));
            break;
        case ArquivoRuim::LinkQuebrado:
            EXPECT_EQ(::symlink("nao-existe.DEC", nome.constData()), 0);
            break;
        case ArquivoRuim::Fifo:
            EXPECT_EQ(::mkfifo(nome.constData(), 0644), 0);
            break;
        }
        return caminho;
    }

    QString gravada;
};

} // namespace

// Each kind of bad file beside three good ones: the good ones are offered, in name order; a bad
// file is left out and named with why (a file whose header reads is offered, and its whole is
// checked only when it is chosen); a directory, a dangling link or a FIFO is named as what it is.
TEST_P(ListagemComArquivoRuimTest, OneBadFileNeverHidesTheGoodOnesAndIsNamedWithWhy)
{
    const ArquivoRuim caso = GetParam();
    const QString lugar = pasta.filePath(QStringLiteral("pen-drive"));
    ASSERT_TRUE(QDir().mkpath(lugar));
    ASSERT_NO_FATAL_FAILURE(GravarBoas(lugar));
    const QString ruim = CriarRuim(caso.tipo, QDir(lugar).filePath(NomeRuim));
    ASSERT_FALSE(HasFailure());

    Resultado resultado;
    if (caso.tipo == ArquivoRuim::Ilegivel) {
        // Root reads whatever the modes say: the folder is handed to the unprivileged user, the
        // file left root's.
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        if (::geteuid() == 0) {
            ASSERT_EQ(::lchown(QFile::encodeName(ruim).constData(), 0, 0), 0);
        }
        resultado = ListarComoUsuarioComum(lugar);
    } else {
        resultado = ListarParaTransmissao(lugar);
    }

    EXPECT_TRUE(resultado.falha.isEmpty()) << resultado.falha.toStdString();
    QStringList oferecidos = Boas;
    if (caso.resposta == ArquivoRuim::Oferecido)
        oferecidos.insert(2, NomeRuim);
    EXPECT_EQ(resultado.oferecidos, oferecidos);
    if (caso.resposta != ArquivoRuim::Nomeado) {
        EXPECT_EQ(resultado.recusados, QStringList()) << resultado.motivos.join(u'\n').toStdString();
    } else {
        ASSERT_EQ(resultado.recusados, QStringList(NomeRuim));
        for (const QString& trecho : caso.dito)
            EXPECT_TRUE(resultado.motivos.front().contains(trecho))
                << trecho.toStdString() << "\n"
                << resultado.motivos.front().toStdString();
        const QString texto = TransmissorTXT::TextoRecusado({ruim, resultado.motivos.front()});
        EXPECT_TRUE(texto.contains(ruim)) << texto.toStdString();
    }
    if (caso.resposta == ArquivoRuim::Oferecido) {
        TransmissorTXT transmissor;
        transmissor.ListarPasta(lugar);
        EXPECT_THROW(transmissor.SelecionarDeclaracao(2), EInvalido);
        EXPECT_NO_THROW(transmissor.SelecionarDeclaracao(0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListagemComArquivoRuimTest,
    ::testing::Values(
        ArquivoRuim{"vazio", ArquivoRuim::Vazio, ArquivoRuim::Nomeado, {HeaderCorrompidoTransmissor}},
        ArquivoRuim{
            "bytes_ao_acaso", ArquivoRuim::BytesAoAcaso, ArquivoRuim::Nomeado, {HeaderCorrompidoTransmissor}},
        ArquivoRuim{"o_do_ano_anterior_com_o_nome_deste",
                    ArquivoRuim::AnoAnterior,
                    ArquivoRuim::Nomeado,
                    {QStringLiteral("Tamanho da linha (248) diferente do tamanho do registro VE (374).")}},
        ArquivoRuim{"que_este_usuario_nao_le",
                    ArquivoRuim::Ilegivel,
                    ArquivoRuim::Nomeado,
                    {QStringLiteral("Permissão negada."),
                     ::geteuid() == 0 ? QStringLiteral("O arquivo é do usuário root, e este usuário não tem "
                                                       "permissão para lê-lo: peça ao usuário root")
                                      : QStringLiteral("O arquivo é deste mesmo usuário, mas ele não tem "
                                                       "permissão para lê-lo")}},
        ArquivoRuim{"maior_que_qualquer_declaracao",
                    ArquivoRuim::GrandeDemais,
                    ArquivoRuim::Nomeado,
                    {QStringLiteral("nenhuma declaração passa de"), QStringLiteral("Tire-o desta pasta")}},
        ArquivoRuim{"cortado_ao_meio", ArquivoRuim::CortadoAoMeio, ArquivoRuim::Oferecido, {}},
        ArquivoRuim{"uma_pasta", ArquivoRuim::Pasta, ArquivoRuim::Nomeado, {QStringLiteral("É uma pasta")}},
        ArquivoRuim{"um_link_quebrado",
                    ArquivoRuim::LinkQuebrado,
                    ArquivoRuim::Nomeado,
                    {QStringLiteral("É um atalho (link simbólico) para"),
                     QStringLiteral("nao-existe.DEC, que não existe")}},
        ArquivoRuim{
            "um_fifo", ArquivoRuim::Fifo, ArquivoRuim::Nomeado, {QStringLiteral("(FIFO ou socket)")}}),
    [](const auto& info) { return std::string(info.param.nome); });

namespace
{

class ListagemTest : public PastaDadosTest
{
};

} // namespace

// "Unidade não contém declaração." only when no file reads as one; the files left out are named
// all the same.
TEST_F(ListagemTest, AFolderOfBadFilesAloneHoldsNoDeclarationAndNamesEachOne)
{
    const QString lugar = pasta.filePath(QStringLiteral("pen-drive"));
    ASSERT_TRUE(QDir().mkpath(lugar));
    Escrever(QDir(lugar).filePath(Boas[0]), {});
    Escrever(QDir(lugar).filePath(Boas[1]), "lixo\r\n");
    const Resultado resultado = ListarParaTransmissao(lugar);
    EXPECT_EQ(resultado.falha, TransmissorTXT::kSemDeclaracao);
    EXPECT_EQ(resultado.oferecidos, QStringList());
    EXPECT_EQ(resultado.recusados, Boas.mid(0, 2));
    EXPECT_EQ(resultado.motivos, QStringList({HeaderCorrompidoTransmissor, HeaderCorrompidoTransmissor}));
}

namespace
{

// The bytes this process has read so far (the kernel's count of every read), or nothing where the
// system keeps no such count.
std::optional<qint64> BytesLidos()
{
    QFile contas(QStringLiteral("/proc/self/io"));
    if (!contas.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& linha : contas.readAll().split('\n'))
        if (linha.startsWith("rchar:"))
            return linha.mid(6).trimmed().toLongLong();
    return std::nullopt;
}

} // namespace

// A file under a declaration's name whose first line has no end (a foreign file, or a declaration
// whose line ends were lost), within the size a declaration may have: the listing reads of it no
// more than the longest line it takes for a header, and names it.
TEST_F(ListagemTest, AFirstLineWithoutEndIsReadOnlyUpToItsBound)
{
    constexpr qint64 kTamanho = 16 * 1024 * 1024;
    const QString lugar = pasta.filePath(QStringLiteral("pen-drive"));
    ASSERT_TRUE(QDir().mkpath(lugar));
    const QString arquivo = QDir(lugar).filePath(Boas[0]);
    ASSERT_NO_FATAL_FAILURE(Escrever(arquivo, "VE"));
    // Sparse, it takes no disk; it reads as zeros, with no line end.
    ASSERT_TRUE(QFile(arquivo).resize(kTamanho));
    ASSERT_LT(kTamanho, MaiorTamanhoDeclaracao());
    const std::optional<qint64> antes = BytesLidos();
    if (!antes)
        GTEST_SKIP() << "this system does not count the bytes a process reads (/proc/self/io)";

    const Resultado resultado = ListarParaTransmissao(lugar);
    const qint64 lidos = BytesLidos().value_or(kTamanho) - *antes;
    EXPECT_EQ(resultado.recusados, QStringList(Boas[0]));
    EXPECT_EQ(resultado.motivos,
              QStringList(QStringLiteral(
                  "Tamanho da linha (mais de 4096) diferente do tamanho do registro VE (374).")));
    EXPECT_LT(lidos, 1024 * 1024) << "bytes read to list a folder of one file of " << kTamanho;
}
