// Every ficha as the user meets it in the main window at the smallest screen the program
// supports: each field takes a click, and the imported lists show their texts whole and keep
// their buttons in sight.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <vector>

#include "model/declaracao.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "model/id_declaracao.h"
#include "model/variacao_cambial.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/fichas/base/ficha_importada.h"
#include "ui/fichas/base/frame_generico.h"

namespace
{

const QString CpfJanela = QStringLiteral("11144477735");

class FichasJanelaTest : public JanelaPrincipalTeste
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(JanelaPrincipalTeste::SetUp());
        // The window of the smallest screen the program supports.
        janela->showNormal();
        janela->resize(TFMPrincipal::kTamanhoMinimo);
        // Whatever box a click opens is closed, so that the walk goes on.
        QObject::connect(&fechaCaixas, &QTimer::timeout, [this] {
            if (QWidget* caixa = QApplication::activeModalWidget()) {
                caixas << caixa->windowTitle();
                caixa->close();
            }
        });
        fechaCaixas.start(20);
    }

    void TearDown() override
    {
        fechaCaixas.stop();
        JanelaPrincipalTeste::TearDown();
    }

    // The taxpayer's declaration of that model, answered so that leaving the identification asks
    // nothing, open in the window.
    std::shared_ptr<IdDeclaracao> Abrir(bool completa)
    {
        ArmazenarNova(CpfJanela, completa);
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfJanela));
        QApplication::processEvents();
        return janela->GetDeclaracao();
    }

    // Shows the ficha of the node with that text, as a click on the list of fichas does.
    TFrameGenerico* Mostrar(QTreeWidgetItem* no)
    {
        janela->TreeView()->setCurrentItem(no);
        QApplication::processEvents();
        return janela->FichaAtual();
    }

    QTreeWidgetItem* No(const QString& texto) const { return janela->LocalizarNoPorTexto(texto); }

    QScrollArea* AreaFichas() const { return janela->findChild<QScrollArea*>(QStringLiteral("pFichas")); }

    // A click where the user sees the field: the window routes it to whatever lies on top there.
    void ClicarNoMeio(QWidget* campo)
    {
        // A box closed by the watch leaves no window active.
        if (QApplication::activeWindow() != janela.get())
            Ativar(*janela);
        for (QWidget* acima = campo->parentWidget(); acima; acima = acima->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(acima))
                area->ensureWidgetVisible(campo, 0, 0);
        QApplication::processEvents();
        const QPoint meio = campo->mapTo(janela.get(), campo->rect().center());
        QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, meio);
        QApplication::processEvents();
    }

    // One imported item in each list, owned by someone whose CPF is as wide as they come.
    void Importar(const IdDeclaracao& id)
    {
        IFachadaVesk& fachada = *execucao->Fachada();
        const QString dono = QStringLiteral("52998224725");
        auto imovel = std::make_unique<BemImovelGanhoCapital>();
        imovel->SetNumeroItem(1);
        imovel->SetCPFContribuinte(dono);
        imovel->SetDescricaoBem(QStringLiteral("APARTAMENTO NA RUA DAS FLORES, 100"));
        fachada.IncluirBemImovel(id, std::move(imovel));
        auto movel = std::make_unique<BemMovelGanhoCapital>();
        movel->SetNumeroItem(1);
        movel->SetCPFContribuinte(dono);
        movel->SetDescricaoBem(QStringLiteral("AUTOMÓVEL"));
        fachada.IncluirBemMovel(id, std::move(movel));
        auto quotas = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
        quotas->SetNumeroItem(1);
        quotas->SetCPFContribuinte(dono);
        quotas->SetNomeSociedade(QStringLiteral("COMÉRCIO DE TECIDOS LTDA"));
        fachada.IncluirBemParticipacao(id, std::move(quotas));
        VariacaoCambialReais reais;
        Identificar(reais, QStringLiteral("APARTAMENTO EM LISBOA"));
        fachada.IncluirVariacaoCambialReais(id, reais);
        VariacaoCambialMEstrangeira estrangeira;
        Identificar(estrangeira, QStringLiteral("AÇÕES DE EMPRESA ESTRANGEIRA"));
        fachada.IncluirVariacaoCambialMEstrangeira(id, estrangeira);
        VariacaoCambialMista mista;
        Identificar(mista, QStringLiteral("CASA EM MIAMI"));
        fachada.IncluirVariacaoCambialMista(id, mista);
        Especie especie;
        especie.SetNumeroItem(1);
        especie.SetCPFContribuinte(QStringLiteral("12345678909"));
        especie.SetNomePais(QStringLiteral("ESTADOS UNIDOS"));
        especie.SetNomeMoeda(QStringLiteral("DÓLAR DOS ESTADOS UNIDOS"));
        fachada.IncluirVariacaoCambialEspecie(id, especie);
    }

    template <class Item> static void Identificar(Item& item, const QString& descricao)
    {
        item.SetNumeroItem(1);
        item.SetCPFContribuinte(QStringLiteral("12345678909"));
        auto identificacao = std::make_unique<IdentificacaoVC>();
        identificacao->SetDescricaoBem(descricao);
        item.SetIdentificacaoVC(std::move(identificacao));
    }

    QTimer fechaCaixas;
    QStringList caixas;
    EscopoMsgGravador mensagens;
};

// A field the user types into (a spin box's or a combo's own line is part of its owner).
bool Editavel(const QWidget& controle)
{
    if (!controle.isVisible() || !controle.isEnabled() || !(controle.focusPolicy() & Qt::ClickFocus))
        return false;
    const QWidget* pai = controle.parentWidget();
    if (qobject_cast<const QAbstractSpinBox*>(pai) || qobject_cast<const QComboBox*>(pai))
        return false;
    if (const auto* linha = qobject_cast<const QLineEdit*>(&controle))
        return !linha->isReadOnly();
    if (const auto* texto = qobject_cast<const QPlainTextEdit*>(&controle))
        return !texto->isReadOnly();
    if (const auto* texto = qobject_cast<const QTextEdit*>(&controle))
        return !texto->isReadOnly();
    if (const auto* numero = qobject_cast<const QAbstractSpinBox*>(&controle))
        return !numero->isReadOnly();
    if (const auto* grade = qobject_cast<const QAbstractItemView*>(&controle))
        return grade->editTriggers() != QAbstractItemView::NoEditTriggers;
    return qobject_cast<const QComboBox*>(&controle) != nullptr;
}

// No field of any ficha lies under another widget: a click on it gives it the caret.
TEST_F(FichasJanelaTest, EveryFieldOfEveryFichaTakesAClick)
{
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        ASSERT_NE(Abrir(completa), nullptr);
        int campos = 0;
        for (QTreeWidgetItem* no : janela->NosEmOrdem()) {
            TFrameGenerico* ficha = Mostrar(no);
            if (!ficha || janela->TreeView()->currentItem() != no)
                continue;
            for (QWidget* campo : ficha->findChildren<QWidget*>()) {
                if (!Editavel(*campo))
                    continue;
                ++campos;
                janela->TreeView()->setFocus();
                ClicarNoMeio(campo);
                const QWidget* foco = QApplication::focusWidget();
                EXPECT_TRUE(foco && (foco == campo || campo->isAncestorOf(foco)))
                    << no->text(0).toStdString() << ": " << campo->objectName().toStdString() << " ("
                    << campo->metaObject()->className() << ") leaves the focus on "
                    << (foco ? foco->objectName().toStdString() : "nothing")
                    << " (boxes shown: " << caixas.join(QStringLiteral(", ")).toStdString() << ")";
            }
        }
        EXPECT_GT(campos, 50) << "the walk reached the fichas' fields";
        janela->SetDeclaracao(nullptr);
    }
}

// The nodes of the fichas of imported items.
const char* const ListasImportadas[] = {
    "Ganhos de Capital - Bens Imóveis",
    "Ganhos de Capital - Bens Móveis",
    "Ganhos de Capital - Participações Societárias",
    "Rend. Auferidos em Reais",
    "Rend. Auferidos em Moeda Estrangeira",
    "Rend. Auferidos em Reais e em Moeda Estrangeira",
    "Espécie",
};

// Each text of the list, heading included, within the width its cell draws it in.
void VerificarTextosInteiros(const QTableWidget& lista)
{
    const QHeaderView& cabecalho = *lista.horizontalHeader();
    QFont negrito = cabecalho.font();
    negrito.setBold(true);
    const int margem = lista.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecalho);
    const int margemCelula = lista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lista) + 1;
    for (int coluna = 0; coluna < lista.columnCount(); ++coluna) {
        const QString titulo = lista.horizontalHeaderItem(coluna)->text();
        EXPECT_LE(QFontMetrics(negrito).horizontalAdvance(titulo) + 2 * margem, cabecalho.sectionSize(coluna))
            << titulo.toStdString();
        for (int linha = 0; linha < lista.rowCount(); ++linha) {
            QStyleOptionViewItem opcao;
            opcao.initFrom(&lista);
            opcao.font = lista.font();
            opcao.features = QStyleOptionViewItem::HasDisplay;
            opcao.text = lista.item(linha, coluna)->text();
            opcao.rect = lista.visualRect(lista.model()->index(linha, coluna));
            // The cell draws its text inside the text area less a margin on either side.
            const QRect texto = lista.style()->subElementRect(QStyle::SE_ItemViewItemText, &opcao, &lista);
            EXPECT_LE(QFontMetrics(lista.font()).horizontalAdvance(opcao.text),
                      texto.width() - 2 * margemCelula)
                << opcao.text.toStdString();
        }
    }
}

// Whether the whole of `controle` is in sight in the area that shows the ficha.
bool AVista(const QScrollArea& area, const QWidget& controle)
{
    const QRect lugar(controle.mapTo(area.viewport(), QPoint(0, 0)), controle.size());
    return controle.isVisible() && area.viewport()->rect().contains(lugar);
}

// The lists of imported items show every text whole and leave no empty room beside their
// columns, at the smallest window as in a wide one.
TEST_F(FichasJanelaTest, TheImportedListsShowTheirTextsWholeAndFillTheirPanel)
{
    ASSERT_NE(Abrir(true), nullptr);
    Importar(*janela->GetDeclaracao());
    for (const int largura : {800, 1100}) {
        SCOPED_TRACE(largura);
        janela->resize(largura, 600);
        for (const char* texto : ListasImportadas) {
            SCOPED_TRACE(texto);
            auto* ficha = dynamic_cast<TFichaImportada*>(Mostrar(No(QString::fromUtf8(texto))));
            ASSERT_NE(ficha, nullptr);
            QApplication::processEvents();
            const QTableWidget& lista = *ficha->Lista();
            ASSERT_EQ(lista.rowCount(), 1);
            VerificarTextosInteiros(lista);
            EXPECT_EQ(lista.horizontalHeader()->length(), lista.viewport()->width());
        }
    }
}

// At the smallest window the list of imported items keeps its heading and its buttons in
// sight, also after an item was opened and closed again.
TEST_F(FichasJanelaTest, TheImportedListsKeepTheirButtonsInSightAtTheSmallestWindow)
{
    ASSERT_NE(Abrir(true), nullptr);
    Importar(*janela->GetDeclaracao());
    const QScrollArea& area = *AreaFichas();
    for (const char* texto : ListasImportadas) {
        SCOPED_TRACE(texto);
        auto* ficha = dynamic_cast<TFichaImportada*>(Mostrar(No(QString::fromUtf8(texto))));
        ASSERT_NE(ficha, nullptr);
        for (const bool aberto : {false, true}) {
            SCOPED_TRACE(aberto ? "after an item was opened" : "as shown");
            if (aberto) {
                ficha->btnAbrirClick();
                QApplication::processEvents();
                ASSERT_TRUE(ficha->MostrandoDetalhe());
                ficha->btnSairClick();
            }
            // The area follows the page shown once the layouts have passed the change up.
            std::vector<const QWidget*> controles = {ficha->Lista()->horizontalHeader()};
            for (const char* botao : {"btnImportar", "btnAbrir", "btnAjuda"})
                controles.push_back(ficha->findChild<QPushButton*>(QString::fromLatin1(botao)));
            const auto foraDeVista = [&] {
                QStringList fora;
                for (const QWidget* controle : controles)
                    if (!AVista(area, *controle))
                        fora << controle->objectName();
                return fora;
            };
            EXPECT_TRUE(QTest::qWaitFor([&] { return foraDeVista().isEmpty(); }, prazo::kEventoMs))
                << foraDeVista().join(QStringLiteral(", ")).toStdString();
        }
    }
}

} // namespace
