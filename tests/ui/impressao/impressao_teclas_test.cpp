// Enter and Escape on every screen of the print dialog, as the keyboard sends them to the window:
// Enter does what a click on the button shown as the default does (the same boxes, the same PDFs,
// the same screen after), and Escape closes the dialog with nothing printed and nothing said. Each
// screen is reached as a user reaches it, the mouse on its buttons, so that the focus is where the
// clicks leave it.

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <vector>

#include "tests/ui/impressao/impressao_dialogo_fixture.h"
#include "ui/comum/botao_padrao.h"

namespace
{

enum class Gesto { Clique, Enter, Escape };

constexpr int kAberta = -1;

struct Tela {
    const char* nome;
    TfrImpressao::Modo modo;
    int escolhidas;                   // chosen in the list; kAberta: the dialog starts on the open one
    std::vector<const char*> caminho; // clicked, in order, to reach the screen
    const char* padrao;               // the button the screen shows as its default
};

void PrintTo(const Tela& tela, std::ostream* saida)
{
    *saida << tela.nome;
}

// What a gesture left: the boxes shown, the PDFs written with the CPFs each holds, the screen, and
// whether the dialog is still open.
struct Desfecho {
    QStringList caixas;
    QStringList pdfs;
    QString pagina;
    bool aberto = false;
    int resultado = -1;

    std::string Texto() const
    {
        return QStringLiteral("caixas: [%1]\npdfs: [%2]\npágina: %3\naberto: %4\nresultado: %5")
            .arg(caixas.join(" | "), pdfs.join(" | "), pagina)
            .arg(aberto)
            .arg(resultado)
            .toStdString();
    }
};

const QStringList kCpfs = {"111.444.777-35", "529.982.247-25"};

class ImpressaoTeclasTest : public ImpressaoDialogoTest, public ::testing::WithParamInterface<Tela>
{
  protected:
    void SetUp() override
    {
        ImpressaoDialogoTest::SetUp();
        ids = {Declaracao("11144477735", 300, 1), Declaracao("52998224725", 500, 1)};
    }

    // The screen as the user reaches it, then the gesture.
    Desfecho Fazer(Gesto gesto)
    {
        const Tela& tela = GetParam();
        dialogo.reset();
        for (const char* nome : {"impresso.pdf", "impresso-2.pdf"})
            QFile::remove(pasta.filePath(nome));
        F().LimparCache();
        dialogo = std::make_unique<TfrImpressao>(tela.modo);
        if (tela.escolhidas == kAberta) {
            EXPECT_TRUE(dialogo->IniciarComDeclaracao(ids.front()));
        }
        Ativar(*dialogo);
        if (tela.escolhidas > 0) {
            auto* lista = dialogo->findChild<QTreeWidget*>();
            EXPECT_EQ(lista->topLevelItemCount(), 2);
            for (int i = 0; i < tela.escolhidas; ++i)
                lista->topLevelItem(i)->setSelected(true);
        }
        for (const char* nome : tela.caminho)
            Clicar(nome);
        msgs->Limpar();
        QPushButton* padrao = botao_padrao::BotaoPadrao(*dialogo);
        EXPECT_NE(padrao, nullptr) << "no default button shown";
        if (padrao) {
            EXPECT_EQ(padrao->objectName(), tela.padrao);
        }
        switch (gesto) {
        case Gesto::Clique:
            if (padrao)
                Clicar(padrao);
            break;
        case Gesto::Enter:
            QTest::keyClick(dialogo->windowHandle(), Qt::Key_Return);
            break;
        case Gesto::Escape:
            QTest::keyClick(dialogo->windowHandle(), Qt::Key_Escape);
            break;
        }
        QApplication::processEvents();

        Desfecho desfecho;
        desfecho.caixas = msgs->Textos();
        for (const char* nome : {"impresso.pdf", "impresso-2.pdf"}) {
            const QString arquivo = pasta.filePath(nome);
            if (!QFile::exists(arquivo))
                continue;
            const QString texto = TextoPdf(arquivo);
            QStringList contidos;
            for (const QString& cpf : kCpfs)
                if (texto.contains(cpf))
                    contidos << cpf;
            desfecho.pdfs << QStringLiteral("%1 (%2)").arg(nome, contidos.join(", "));
        }
        desfecho.pagina = Pagina();
        desfecho.aberto = dialogo->isVisible();
        desfecho.resultado = dialogo->result();
        return desfecho;
    }

    std::vector<std::shared_ptr<IdDeclaracao>> ids;
};

TEST_P(ImpressaoTeclasTest, EnterDoesWhatTheDefaultButtonsClickDoesAndEscapeCancels)
{
    const Desfecho clique = Fazer(Gesto::Clique);
    const Desfecho enter = Fazer(Gesto::Enter);
    EXPECT_EQ(enter.Texto(), clique.Texto());

    const Desfecho escape = Fazer(Gesto::Escape);
    EXPECT_TRUE(escape.caixas.isEmpty()) << escape.Texto();
    EXPECT_TRUE(escape.pdfs.isEmpty()) << escape.Texto();
    EXPECT_FALSE(escape.aberto);
    EXPECT_EQ(escape.resultado, QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(
    Telas, ImpressaoTeclasTest,
    ::testing::Values(
        // The list of stored declarations: one chosen goes on to its screens, several print.
        Tela{"ListaDeclaracaoUma", TfrImpressao::Modo::Declaracao, 1, {}, "bOK"},
        Tela{"ListaDeclaracaoDuas", TfrImpressao::Modo::Declaracao, 2, {}, "bOK"},
        Tela{"ListaDarfUma", TfrImpressao::Modo::Darf, 1, {}, "bOK"},
        Tela{"ListaDarfDuas", TfrImpressao::Modo::Darf, 2, {}, "bOK"},
        Tela{"ListaCodigoBarrasDuas", TfrImpressao::Modo::DarfCodigoBarras, 2, {}, "bOK"},
        Tela{"ListaNenhuma", TfrImpressao::Modo::Declaracao, 0, {}, "bOK"},
        // One declaration's screens, reached from the list.
        Tela{"TodaOuPartes", TfrImpressao::Modo::Declaracao, 1, {"bOK"}, "bImprimir"},
        Tela{"Partes", TfrImpressao::Modo::Declaracao, 1, {"bOK", "rbPartes", "cbResumo"}, "bImprimir"},
        Tela{"PartesNenhuma", TfrImpressao::Modo::Declaracao, 1, {"bOK", "rbPartes"}, "bImprimir"},
        Tela{"QuotasDarf", TfrImpressao::Modo::Darf, 1, {"bOK", "cbQuota1"}, "bImprimir"},
        Tela{"QuotasDarfNenhuma", TfrImpressao::Modo::Darf, 1, {"bOK"}, "bImprimir"},
        Tela{"QuotasCodigoBarras", TfrImpressao::Modo::DarfCodigoBarras, 1, {"bOK", "cbQuota1"}, "bImprimir"},
        // The open declaration's screens.
        Tela{"AbertaTodaOuPartes", TfrImpressao::Modo::Declaracao, kAberta, {}, "bImprimir"},
        Tela{"AbertaQuotasDarf", TfrImpressao::Modo::Darf, kAberta, {"cbQuota1"}, "bImprimir"}),
    [](const ::testing::TestParamInfo<Tela>& info) { return std::string(info.param.nome); });

} // namespace
