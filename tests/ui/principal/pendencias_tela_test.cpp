// The pendency window beside the field a click on one of its lines leads to, on the screen at hand:
// the field and its caption are left in view, clear of the window, for fields near each corner of
// their ficha and for a tall one across it. The screens, the smallest one the program supports and a
// common one, are screens of the test platform set up for runs of this test program of their own.

#include <QLabel>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <optional>
#include <string>

#include "model/bem.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "model/rend_isentos.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/outra_tela_teste.h"
#include "ui/comum/encaixe_janela.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/pendencias.h"
#include "ui/principal/principal.h"

namespace
{

// The screen a second run of these tests is given (QT_QPA_PLATFORM's offscreen configuration).
const char* const kTelaEsperada = "VESK_TESTE_TELA_PENDENCIAS";

const QString CpfCantos = QStringLiteral("11144477735");

// A pendency line and where it leads: the field (by its name) and the caption the user reads it by.
struct CampoPendente {
    const char* nome;
    const char* ficha;
    const char* campo; // as the pendency names it
    const char* controle;
    const char* legenda;
};

const CampoPendente kCamposPendentes[] = {
    {"top left", "Identificação do Contribuinte", "Código de Natureza da Ocupação",
     "CBCodigoNaturezaOcupacao", "Natureza da ocupação"},
    {"top right", "Identificação do Contribuinte", "Título Eleitoral", "LBLEDTTituloEleitoral",
     "Título eleitoral"},
    {"bottom left", "Rendimentos Tributáveis Recebidos de PJ pelo Titular", "Décimo Terceiro",
     "eDecimoTerceiro", "13º salário"},
    {"bottom right", "Rendimentos Isentos e Não-Tributáveis", "Rendimento Isento Recebidos pelos Dependentes",
     "ceIsentosLucrosDependentes", "Rendimentos isentos e não-trib. dos dependentes"},
    {"tall across", "Bens e Direitos", "Descricao do bem ou direito", "meDiscriminacao", "Discriminação"},
};

QRect NaTela(const QWidget& controle)
{
    return QRect(controle.mapToGlobal(QPoint(0, 0)), controle.size());
}

std::string Texto(const QRect& area)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height())
        .toStdString();
}

class PendenciasTelaTest : public JanelaPrincipalTeste
{
  protected:
    void SetUp() override
    {
        JanelaPrincipalTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(outra_tela::ConferirTela(kTelaEsperada, *janela->screen()));
        ASSERT_NO_FATAL_FAILURE(ArmazenarComPendenciasNosCantos());
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfCantos));
        Ativar(*janela);
    }

    void TearDown() override
    {
        TfmPendencia::DefinirMolduraSubstituta(std::nullopt);
        JanelaPrincipalTeste::TearDown();
    }

    // The identification with its occupation and voter's title left blank, a company's income with
    // a negative 13th salary, the dependants' exempt income negative and an asset without its
    // description.
    void ArmazenarComPendenciasNosCantos()
    {
        auto id = ArmazenarNova(CpfCantos, true);
        ASSERT_NE(id, nullptr);
        IFachadaVesk& fachada = *execucao->Fachada();
        auto fonte = std::make_unique<RendPJ>(CpfCantos);
        fonte->SetCGCCPF(QStringLiteral("11222333000181"));
        fonte->SetNomeFontePagadora(QStringLiteral("EMPRESA"));
        fonte->SetRedimentoPJ(1000.0);
        fonte->SetDecimoTerceiro(-10.0);
        fachada.IncluirRendPJ(*id, std::move(fonte), false);
        fachada.SalvarRendPJ(*id, false);
        fachada.RecuperarRendIsentosNaoTributaveis(*id)->SetRendDependentes(-10.0);
        fachada.SalvarRendIsentosNaoTributaveis(*id);
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetValorAnoAtual(10.0);
        fachada.IncluirBem(*id, std::move(bem));
        fachada.SalvarBens(*id);
    }

    static TLabelLink* Linha(const CampoPendente& caso)
    {
        TPanelLink* lista = TfmPendencia::Atual()->PainelLink();
        for (int i = 0; i < lista->QuantidadeLinhas(); ++i) {
            const Pendencia* pendencia = lista->Linha(i)->GetPendencia();
            if (pendencia && pendencia->GetFicha() == QString::fromUtf8(caso.ficha) &&
                pendencia->GetCampo() == QString::fromUtf8(caso.campo))
                return lista->Linha(i);
        }
        return nullptr;
    }

    static QLabel* Legenda(const QWidget& ficha, const char* texto)
    {
        for (QLabel* rotulo : ficha.findChildren<QLabel*>())
            if (rotulo->isVisible() && rotulo->text() == QString::fromUtf8(texto))
                return rotulo;
        return nullptr;
    }

    // The pendency window back where it opened, at its size, over the main window's middle.
    static void Reabrir(TfmPendencia& pendencias)
    {
        pendencias.resize(620, 440);
        encaixe::Encaixar(pendencias);
        pendencias.raise();
        pendencias.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pendencias));
    }

    // The click's work is done once what it queued has run: the field's second placement, after
    // the ficha's layout settled, among it.
    static void EsperarOQueOCliqueDeixou()
    {
        bool feito = false;
        QTimer::singleShot(0, [&feito] { feito = true; });
        ASSERT_TRUE(EsperarQue([&feito] { return feito; }));
    }

    EscopoMsgGravador mensagens;
};

// F5, then a click on the line of each field, the window back at its opening place before each: the
// field has the keyboard, and it and its caption are in the ficha's view, on the screen and clear
// of the pendency window, its frame as the test platform draws it and as a window manager's title bar
// would make it.
TEST_F(PendenciasTelaTest, AClickedLineLeavesItsFieldAndCaptionInViewBesideTheList)
{
    QTest::keyClick(janela->TreeView(), Qt::Key_F5);
    TfmPendencia* pendencias = TfmPendencia::Atual();
    ASSERT_NE(pendencias, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pendencias));
    const QRect tela = pendencias->screen()->availableGeometry();
    auto* area = janela->findChild<QScrollArea*>(QStringLiteral("pFichas"));
    ASSERT_NE(area, nullptr);
    const std::optional<QMargins> molduras[] = {std::nullopt, QMargins(4, 24, 4, 4)};
    for (const std::optional<QMargins>& moldura : molduras) {
        TfmPendencia::DefinirMolduraSubstituta(moldura);
        for (const CampoPendente& caso : kCamposPendentes) {
            SCOPED_TRACE(std::string(caso.nome) + (moldura ? " with a title bar" : ""));
            ASSERT_NO_FATAL_FAILURE(Reabrir(*pendencias));
            TLabelLink* link = Linha(caso);
            ASSERT_NE(link, nullptr) << caso.campo;
            pendencias->PainelLink()->ensureWidgetVisible(link);
            QTest::mouseClick(link, Qt::LeftButton);
            ASSERT_NO_FATAL_FAILURE(EsperarOQueOCliqueDeixou());

            TFrameGenerico* ficha = janela->FichaAtual();
            ASSERT_NE(ficha, nullptr);
            ASSERT_EQ(ficha->GetTitulo(), QString::fromUtf8(caso.ficha));
            QWidget* campo = ficha->findChild<QWidget*>(QString::fromLatin1(caso.controle));
            ASSERT_NE(campo, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), campo);
            const QLabel* legenda = Legenda(*ficha, caso.legenda);
            ASSERT_NE(legenda, nullptr) << caso.legenda;
            ASSERT_TRUE(pendencias->isVisible());
            const QRect janelas[] = {pendencias->frameGeometry(),
                                     pendencias->geometry().marginsAdded(pendencias->Moldura())};
            const QRect vista(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
            for (const QRect& parte : {NaTela(*campo), NaTela(*legenda)}) {
                EXPECT_TRUE(vista.contains(parte))
                    << Texto(parte) << " out of the ficha's view " << Texto(vista);
                EXPECT_TRUE(tela.contains(parte)) << Texto(parte);
                for (const QRect& janelaPendencias : janelas) {
                    EXPECT_FALSE(janelaPendencias.intersects(parte))
                        << Texto(parte) << " under the pendency window at " << Texto(janelaPendencias);
                    EXPECT_TRUE(tela.contains(janelaPendencias)) << Texto(janelaPendencias);
                }
            }
        }
    }
}

// The same on the smallest screen the program supports and on a common one: a run of this test
// program of its own for each, whose test platform has a screen of that size.
class PendenciasTelasTest : public TesteComAplicacao, public ::testing::WithParamInterface<QSize>
{
};

TEST_P(PendenciasTelasTest, OnTheScreenAClickedLineLeavesItsFieldInView)
{
    outra_tela::RodarNaTela(GetParam(), kTelaEsperada, QStringLiteral("PendenciasTelaTest.*"), 1);
}

INSTANTIATE_TEST_SUITE_P(Telas, PendenciasTelasTest, ::testing::Values(QSize(800, 600), QSize(1024, 768)),
                         outra_tela::NomeDoCaso);

} // namespace
