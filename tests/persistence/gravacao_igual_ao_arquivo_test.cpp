// A save compares what it would write with the file first, and writes nothing where the file holds
// those bytes already. Only the very bytes count: a file shorter than the document (emptied, or cut
// by a crash of the machine) is written whole again; and a look, which holds what the files hold,
// writes nothing even where a write would be refused (a declaration folder that is a link).

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "tests/persistence/armazem_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

namespace
{

const QString CpfIgual = QStringLiteral("11144477735");

using Arquivos = std::map<QString, QByteArray>;

class GravacaoIgualAoArquivoTest : public FachadaArmazemTest
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        id = NovoId(CpfIgual);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        Fachada().RecuperarContribuinte(*id)->GetEndereco()->SetLogradouro(QStringLiteral("RUA VELHA"));
        SalvarIdentificacao();
        Encerrar();
        antes = ArquivosDaPasta(Dados());
    }

    // The identification and the declaration's entry, saved as the ficha saves them when it is left.
    void SalvarIdentificacao()
    {
        Fachada().SalvarDeUmaVez(*id, [this] {
            Fachada().SalvarContribuinte(*id);
            Fachada().SalvarDeclaracao(*id);
        });
    }
    // The declaration opened and its identification shown, nothing typed.
    void Abrir()
    {
        id = Fachada().RecuperarIdDeclaracao(CpfIgual);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        Fachada().RecuperarContribuinte(*id);
    }

    std::shared_ptr<IdDeclaracao> id;
    Arquivos antes;
};

// The index and the DEC emptied or cut in the middle: the start's rebuilt index, and a save of the
// open declaration with nothing typed, write them whole again.
TEST_F(GravacaoIgualAoArquivoTest, AFileShorterThanTheDocumentIsWrittenWholeAgain)
{
    const QString dec = CpfIgual + "/DEC" + CpfIgual + ".xml";
    const struct {
        const char* caso;
        QString arquivo;
        bool metade;
        bool aberta; // the DEC cut under the open declaration, then saved; else the index, then the start
    } casos[] = {
        {"the index emptied", "declaracoes.xml", false, false},
        {"the index cut", "declaracoes.xml", true, false},
        {"the DEC emptied", dec, false, true},
        {"the DEC cut", dec, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Encerrar();
        ReporPasta(Dados(), antes);
        if (c.aberta)
            Abrir();
        const QByteArray inteiro = antes.at(c.arquivo);
        Gravar(Dados() + c.arquivo, c.metade ? inteiro.left(inteiro.size() / 2) : QByteArray());
        if (c.aberta) {
            EXPECT_EQ(MensagemDe([this] { SalvarIdentificacao(); }), QString());
        } else {
            RepositorioVeskXML inicio;
        }
        EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
    }
}

// The declaration's folder moved out of the data folder and a link left in its place: a look at
// it (the identification shown and left, saved typed or as the program set it, the declaration
// closed) holds what its files hold, and is neither written nor refused.
TEST_F(GravacaoIgualAoArquivoTest, ALookAtADeclarationInALinkedFolderWritesAndTellsNothing)
{
    const QString fora = pasta.path() + QStringLiteral("/fora");
    ASSERT_TRUE(QDir().rename(Dados() + CpfIgual, fora));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(fora).constData(), QFile::encodeName(Dados() + CpfIgual).constData()), 0);
    const Arquivos foraAntes = ArquivosDaPasta(fora);
    Abrir();
    EXPECT_EQ(MensagemDe([this] { SalvarIdentificacao(); }), QString());
    EXPECT_EQ(MensagemDe([this] {
                  Fachada().SalvarSemDigitacao([this] {
                      Fachada().SalvarContribuinte(*id);
                      Fachada().SalvarDeclaracao(*id);
                  });
              }),
              QString());
    EXPECT_EQ(MensagemDe([this] { Fachada().LimparCache(); }), QString());
    EXPECT_EQ(ArquivosDaPasta(fora), foraAntes);
    Encerrar();
    EXPECT_EQ(ArquivosDaPasta(fora), foraAntes);
}

} // namespace
