// The recording dialog's removable units as the user meets them: a pen drive that holds the user's
// own files and the original declaration delivered there takes the rectifying one beside them, and
// leaves them as they were; only a floppy disk must be empty. The units come from a mount table of
// the test's own over real folders, under a folder of its own over /media in a mount namespace of
// the test's.

#include <QPushButton>
#include <QTest>

#include "model/msg_erro.h"
#include "tests/ui/entrega/midia_propria_fixture.h"
#include "ui/entrega/gravar_declaracao_quadros.h"

using namespace entrega_teste;

namespace
{

const QString kPenRemovivel = QStringLiteral("/media/PEN");
const QString kDisquete = QStringLiteral("/media/DISQUETE");

class UnidadesRemoviveisTelaTest : public MidiaPropriaTest
{
  protected:
    void SetUp() override
    {
        MidiaPropriaTest::SetUp();
        if (!porQueNao.isEmpty())
            GTEST_SKIP() << "this machine cannot give the test a /media of its own: "
                         << porQueNao.toStdString();
        ASSERT_TRUE(QDir().mkpath(kPenRemovivel) && QDir().mkpath(kDisquete));
        // A pen drive on a disk's partition, a floppy disk on the kernel's floppy drive.
        Montadas({kPenRemovivel + QStringLiteral(" vfat /dev/vesk-teste-pen"),
                  kDisquete + QStringLiteral(" vfat /dev/fd0")});
    }

    // Recorded through the dialog, the offer to transmit (when the transmission program is there)
    // answered with `botao`.
    void Gravar(const char* botao = nullptr)
    {
        if (botao)
            AoMostrar<TfrQuadro12_16>(gravacao.get(), [botao](TfrQuadro12_16* quadro) {
                QTest::mouseClick(quadro->findChild<QPushButton*>(QString::fromLatin1(botao)),
                                  Qt::LeftButton);
            });
        gravacao->bGravarClick();
    }

    static void Escrever(const QString& caminho, const QByteArray& bytes)
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly)) << caminho.toStdString();
        arquivo.write(bytes);
    }
};

} // namespace

TEST_F(UnidadesRemoviveisTelaTest,
       APenDriveHoldingFilesTakesTheRectifyingDeclarationBesideTheDeliveredOriginal)
{
    Escrever(QDir(kPenRemovivel).filePath(QStringLiteral("FOTO0001.JPG")),
             QByteArray("\xff\xd8\xff\xe0 as férias", 16));
    Armazenar(true);

    // The original, recorded onto the drive that holds the photo and delivered at once.
    ASSERT_NO_FATAL_FAILURE(AbrirGravacao(kPenRemovivel));
    Gravar("bSim");
    const QString original = QDir(kPenRemovivel).filePath(NomeArquivo + QStringLiteral(".DEC"));
    ASSERT_TRUE(QFileInfo::exists(QDir(kPenRemovivel).filePath(NomeArquivo + QStringLiteral(".REC"))))
        << Mostradas();
    EXPECT_FALSE(Mostrou(TfmGravarDeclaracao::kDisqueteComArquivos)) << Mostradas();
    gravacao.reset();
    const auto antes = ArquivosDaPasta(kPenRemovivel);

    // The rectifying one onto the same drive, beside them.
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf));
    declaracao->SetRetificadora(SimNaoSim);
    Fachada()->SalvarDeclaracao(declaracao->GetIdDeclaracao());
    mensagens->Limpar();
    ASSERT_NO_FATAL_FAILURE(AbrirGravacao(kPenRemovivel));
    mensagens->Responder(TResultadoModal::Sim); // recorded before: record again
    Gravar("bNao");
    EXPECT_TRUE(
        QFileInfo::exists(QDir(kPenRemovivel).filePath(Cpf + QStringLiteral("-VESK-2006-2005-RETIF.DEC"))))
        << Mostradas();
    EXPECT_FALSE(Mostrou(TfmGravarDeclaracao::kDisqueteComArquivos)) << Mostradas();
    EXPECT_FALSE(Mostrou(TfmGravarDeclaracao::kUnidadeVaziaOuProtegida)) << Mostradas();
    // The photo, the original and its receipt as they were.
    auto depois = ArquivosDaPasta(kPenRemovivel);
    for (const auto& [nome, bytes] : antes)
        EXPECT_EQ(depois[nome], bytes) << nome.toStdString();
    EXPECT_EQ(Ler(original), antes.at(NomeArquivo + QStringLiteral(".DEC")));
}

TEST_F(UnidadesRemoviveisTelaTest, AFloppyDiskHoldingAFileIsRefusedWithTheFloppysText)
{
    Armazenar(true);
    trasvolino->Desinstalar();
    Escrever(QDir(kDisquete).filePath(QStringLiteral("LEIAME.TXT")), "um arquivo qualquer\r\n");
    const auto antes = ArquivosDaPasta(kDisquete);
    ASSERT_NO_FATAL_FAILURE(AbrirGravacao(kDisquete));
    mensagens->Limpar();
    Gravar();
    EXPECT_EQ(mensagens->Textos(),
              QStringList{TMsgErro::FmtMsgErr(TfmGravarDeclaracao::kDisqueteComArquivos)});
    EXPECT_EQ(ArquivosDaPasta(kDisquete), antes);

    // Emptied, it takes the file.
    QFile::remove(QDir(kDisquete).filePath(QStringLiteral("LEIAME.TXT")));
    mensagens->Limpar();
    Gravar();
    EXPECT_TRUE(QFileInfo::exists(QDir(kDisquete).filePath(NomeArquivo + QStringLiteral(".DEC"))))
        << Mostradas();
    EXPECT_FALSE(Mostrou(TfmGravarDeclaracao::kDisqueteComArquivos)) << Mostradas();
}
