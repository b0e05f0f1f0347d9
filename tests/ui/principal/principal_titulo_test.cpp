// The main window's title names the open declaration's taxpayer as he is stored: a name corrected
// in the identification shows there as soon as its field is left, and is the name stored.

#include <QLineEdit>
#include <QTest>

#include "model/classe_str.h"
#include "model/id_declaracao.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/fichas/ficha_contribuinte.h"
#include "ui/principal/principal.h"

namespace
{

const QString CpfTitulo = QStringLiteral("11144477735");

class PrincipalTituloTest : public JanelaPrincipalTeste
{
  protected:
    static QString Titulo(const QString& nome)
    {
        return QStringLiteral("VESK 2006 - ") + TClasseStr::PontuarCPFCNPJ(CpfTitulo) +
               QStringLiteral(" - ") + nome;
    }

    EscopoMsgGravador mensagens;
};

TEST_F(PrincipalTituloTest, ANameCorrectedInTheIdentificationIsTheTitleAtOnceAndTheNameStored)
{
    ASSERT_NE(ArmazenarNova(CpfTitulo, true, QStringLiteral("JOSE DA SILVA")), nullptr);
    janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfTitulo));
    QApplication::processEvents();
    ASSERT_EQ(janela->windowTitle().toStdString(), Titulo(QStringLiteral("JOSE DA SILVA")).toStdString());
    auto* nome = janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTContribuinte"));
    ASSERT_NE(nome, nullptr);

    // Corrected as the user corrects it: the field emptied, the name typed, the field left (for the
    // list of fichas, which shows the same ficha still).
    Focar(nome);
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Delete);
    Digitar(nome, QStringLiteral("JOSE DA SILVA SAURO"));
    Focar(janela->TreeView());
    EXPECT_EQ(janela->windowTitle().toStdString(),
              Titulo(QStringLiteral("JOSE DA SILVA SAURO")).toStdString());

    // Left for another ficha, the identification is stored: the title is the name the store holds.
    ClicarNaArvore(QStringLiteral("Dependentes"));
    const auto guardada = execucao->Fachada()->RecuperarIdDeclaracao(CpfTitulo);
    ASSERT_NE(guardada, nullptr);
    EXPECT_EQ(guardada->GetNome().toStdString(), "JOSE DA SILVA SAURO");
    EXPECT_EQ(janela->windowTitle().toStdString(), Titulo(guardada->GetNome()).toStdString());
    EXPECT_EQ(mensagens->Textos().join(QStringLiteral(" | ")).toStdString(), "");
}

} // namespace
