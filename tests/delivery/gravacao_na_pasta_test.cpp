// What may already lie in the folder a declaration is recorded into: a test file or a
// temporary that a killed run left, a symbolic link named like the file. None of them may stop
// the recording or be written through.

#include "delivery/gerador_txt.h"
#include "delivery/repositorio_declaracao.h"
#include "tests/delivery/declaracao_preenchida.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace preenchida;

namespace
{

const QString NomeDec = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC");
const QString NomeBak = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.BAK");

class GravacaoNaPastaTest : public DeclaracaoPreenchidaTest
{
  protected:
    using DeclaracaoPreenchidaTest::Gravar;
    QString Gravar(const std::shared_ptr<IdDeclaracao>& id)
    {
        return GeradorTXT().GravarDeclaracao(id, saida.path());
    }
    QString NaSaida(const QString& nome) const { return saida.filePath(nome); }
    QStringList Conteudo() const
    {
        return QDir(saida.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    static void ConferirDeclaracao(const QString& caminho)
    {
        EXPECT_FALSE(QFileInfo(caminho).isSymLink());
        EXPECT_NO_THROW(RepositorioDeclaracaoCentralTXT(DocDeclaracao, caminho).ValidarArquivo());
    }

    QTemporaryDir saida;
    QTemporaryDir fora;
};

} // namespace

// The folder test of a run killed before it erased its file left "TEste.tst" behind; the next
// recordings test with a name of their own and leave nothing.
TEST_F(GravacaoNaPastaTest, ArquivoDeTesteEsquecidoNaoImpedeAGravacao)
{
    auto id = Criar(true);
    Gravar(NaSaida(QStringLiteral("TEste.tst")), "de uma gravação interrompida");
    EXPECT_NO_THROW(Gravar(id));
    ConferirDeclaracao(NaSaida(NomeDec));
    EXPECT_NO_THROW(GeradorTXT().GravarCopiaSeguranca(id, saida.path()));
    EXPECT_EQ(Conteudo(), QStringList({"12345678909-VESK-2006-2005-ORIGI.DBK", NomeDec, "TEste.tst"}))
        << "no test file of the program stays";
}

// A recording killed half-way left its full-size temporary beside the file; the next
// recording of that declaration takes it away, and only it.
TEST_F(GravacaoNaPastaTest, TemporarioEsquecidoDaDeclaracaoEApagado)
{
    auto id = Criar(true);
    const QByteArray metade(200000, 'x');
    const QStringList esquecidos = {NomeDec + ".a1B2c3", NomeBak + ".Zz9Yy8"};
    const QStringList alheios = {NomeDec + ".a1B2c", NomeDec + ".a1B2c34", NomeDec + ".a1-2c3",
                                 "12345678909-VESK-2006-2005-RETIF.DEC.a1B2c3", "outro.DEC.a1B2c3"};
    for (const QString& nome : esquecidos + alheios)
        Gravar(NaSaida(nome), metade);
    Gravar(id);
    ConferirDeclaracao(NaSaida(NomeDec));
    for (const QString& nome : esquecidos)
        EXPECT_FALSE(QFileInfo::exists(NaSaida(nome))) << nome.toStdString();
    for (const QString& nome : alheios)
        EXPECT_EQ(Ler(NaSaida(nome)), metade) << nome.toStdString();
}

// A symbolic link named like the file or its .BAK is replaced itself; what it points to,
// outside the folder, is never written, nor created when it does not exist.
TEST_F(GravacaoNaPastaTest, LinkNoLugarDoArquivoESubstituidoSemTocarNoAlvo)
{
    struct Caso {
        const char* nome;
        QString link;
        bool alvoExiste;
        bool gravarAntes; // a .DEC already there, so that the recording keeps it as the .BAK
    };
    const Caso casos[] = {
        {"DEC para um arquivo", NomeDec, true, false},
        {"DEC para um arquivo que não existe", NomeDec, false, false},
        {"BAK para um arquivo", NomeBak, true, true},
        {"BAK para um arquivo que não existe", NomeBak, false, true},
    };
    auto id = Criar(true);
    for (const Caso& caso : casos) {
        for (const QString& nome : Conteudo())
            QFile::remove(NaSaida(nome));
        const QString alvo = fora.filePath(QStringLiteral("alvo.txt"));
        QFile::remove(alvo);
        if (caso.alvoExiste)
            Gravar(alvo, "do usuário");
        if (caso.gravarAntes)
            Gravar(id);
        ASSERT_TRUE(QFile::link(alvo, NaSaida(caso.link))) << caso.nome;
        EXPECT_NO_THROW(Gravar(id)) << caso.nome;
        EXPECT_EQ(Ler(alvo), caso.alvoExiste ? QByteArray("do usuário") : QByteArray("<ausente>"))
            << caso.nome;
        ConferirDeclaracao(NaSaida(NomeDec));
        EXPECT_FALSE(QFileInfo(NaSaida(caso.link)).isSymLink()) << caso.nome;
    }
}
