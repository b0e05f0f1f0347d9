// Every dialog of the program, Enter pressed on it as the keyboard sends it to the window, with the
// focus where the dialog leaves it and then on each of its buttons and boxes: the button pressed is
// the one the dialog shows as its default, and none when it shows none; a hidden or disabled button
// is never pressed, and the default shown is one that can act. The buttons' own work is cut off
// (their clicks only counted), so that Enter's press is seen and nothing else happens.

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/dialogos/abrir_declaracao.h"
#include "ui/dialogos/confirmacao_conversao.h"
#include "ui/dialogos/excluir_declaracao.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/dialogos/sobre.h"
#include "ui/entrega/copia_seguranca.h"
#include "ui/entrega/exercicio_anterior.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/entrega/gravar_declaracao_quadros.h"
#include "ui/entrega/importacao_telas.h"
#include "ui/entrega/transmitir_declaracao.h"
#include "ui/fichas/base/quadro_auxiliar.h"
#include "ui/fichas/escolha_dependente.h"
#include "ui/fichas/escolhas_contribuinte.h"
#include "ui/fichas/ficha_imposto_pago.h"
#include "ui/fichas/ficha_resultado_ar.h"
#include "ui/impressao/impressao.h"
#include "ui/impressao/impressao_entregue.h"
#include "ui/principal/pendencias.h"
#include "ui/widgets/janela_arquivo.h"

namespace
{

class BotaoPadraoTest;

struct CasoDialogo {
    const char* nome;
    // Makes the dialog; `depois` runs once it is shown and active (the user's path to a screen).
    std::function<std::unique_ptr<QDialog>(BotaoPadraoTest&)> fazer;
    std::function<void(QDialog&, BotaoPadraoTest&)> depois;
};

void PrintTo(const CasoDialogo& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// The button the user sees outlined as the dialog's default: shown and marked default (the test's
// own reading, apart from the program's).
QPushButton* PadraoVisto(const QWidget& janela)
{
    for (QPushButton* botao : janela.findChildren<QPushButton*>())
        if (botao->window() == &janela && botao->isDefault() && botao->isVisible())
            return botao;
    return nullptr;
}

std::string NomeDoBotao(const QWidget* widget)
{
    if (!widget)
        return "(nenhum)";
    QString nome = widget->objectName();
    if (const auto* botao = qobject_cast<const QAbstractButton*>(widget))
        nome += " \"" + botao->text() + '"';
    return QStringLiteral("%1 %2").arg(widget->metaObject()->className(), nome).toStdString();
}

class BotaoPadraoTest : public TesteComAplicacao, public ::testing::WithParamInterface<CasoDialogo>
{
  public:
    // A stored declaration with tax to pay in one quota.
    std::shared_ptr<IdDeclaracao> Declaracao()
    {
        auto id = std::make_shared<IdDeclaracao>(QStringLiteral("11144477735"));
        id->SetCPF(QStringLiteral("11144477735"));
        id->SetNome(QStringLiteral("JOSÉ DA SILVA"));
        id->SetCompleta(true);
        ::Declaracao* d = Fachada().RecuperarDeclaracao(id);
        EXPECT_NE(d, nullptr);
        auto linha = std::make_unique<RendPJ>(id->GetCPF());
        linha->SetCGCCPF(QStringLiteral("60701190000104"));
        linha->SetNomeFontePagadora(QStringLiteral("EMPRESA SA"));
        linha->SetRedimentoPJ(60000);
        Fachada().IncluirRendPJ(*id, std::move(linha), false);
        Fachada().SalvarRendPJ(*id, false);
        d->SetNumeroQuotas(1);
        Fachada().SalvarDeclaracao(*id);
        return id;
    }
    IFachadaVesk& Fachada() { return *execucao->Fachada(); }

  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
    }
    void TearDown() override
    {
        dialogo.reset();
        execucao.reset();
    }

    // The buttons' clicks counted and their work cut off.
    void Isolar()
    {
        for (QPushButton* botao : dialogo->findChildren<QPushButton*>()) {
            if (botao->window() != dialogo.get())
                continue;
            QObject::disconnect(botao, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::disconnect(botao, &QAbstractButton::pressed, nullptr, nullptr);
            QObject::disconnect(botao, &QAbstractButton::released, nullptr, nullptr);
            QObject::disconnect(botao, &QAbstractButton::toggled, nullptr, nullptr);
            QObject::connect(botao, &QAbstractButton::clicked,
                             [this, botao] { pressionados.push_back(botao); });
        }
    }

    // Enter, the main key's and the keypad's, with the focus where it is: what was pressed is the
    // default shown, or nothing. A field may take Enter for itself (the file dialog's look-in box
    // opens the folder typed): from a field, nothing pressed is also right, but never another button.
    void ConferirEnter(const std::string& onde)
    {
        ConferirEnter(onde, Qt::Key_Return, Qt::NoModifier);
        ConferirEnter(onde + ", the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier);
    }
    void ConferirEnter(const std::string& onde, Qt::Key tecla, Qt::KeyboardModifiers mods)
    {
        QApplication::processEvents();
        QPushButton* padrao = PadraoVisto(*dialogo);
        QWidget* foco = QApplication::focusWidget();
        const bool deBotao = qobject_cast<QAbstractButton*>(foco) != nullptr;
        const std::string focado = NomeDoBotao(foco);
        pressionados.clear();
        QTest::keyClick(dialogo->windowHandle(), tecla, mods);
        QApplication::processEvents();
        std::vector<std::string> esperado;
        if (padrao && padrao->isEnabled())
            esperado.push_back(NomeDoBotao(padrao));
        std::vector<std::string> visto;
        for (QPushButton* botao : pressionados)
            visto.push_back(NomeDoBotao(botao));
        if (deBotao || !visto.empty()) {
            EXPECT_EQ(visto, esperado) << onde << ", the focus on " << focado;
        }
        for (QPushButton* botao : pressionados)
            EXPECT_TRUE(botao->isVisible() && botao->isEnabled())
                << "pressed hidden or disabled: " << NomeDoBotao(botao);
        if (!dialogo->isVisible()) {
            if (deBotao)
                ADD_FAILURE() << onde << ": Enter closed the dialog without a button, the focus on "
                              << focado;
            Ativar(*dialogo);
        }
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    EscopoMsgGravador msgs;
    std::unique_ptr<QDialog> dialogo;
    std::vector<QPushButton*> pressionados;
};

TEST_P(BotaoPadraoTest, EnterPressesTheDefaultButtonShownAndNoOther)
{
    const CasoDialogo& caso = GetParam();
    dialogo = caso.fazer(*this);
    ASSERT_NE(dialogo, nullptr);
    Ativar(*dialogo);
    if (caso.depois)
        caso.depois(*dialogo, *this);
    QApplication::processEvents();
    Isolar();
    // A default that cannot act is not left drawn while another button can: that one stands in.
    if (const QPushButton* padrao = PadraoVisto(*dialogo)) {
        EXPECT_TRUE(padrao->isEnabled()) << NomeDoBotao(padrao) << " is the default, disabled";
    }
    ConferirEnter("as the dialog shows");

    // Then with the focus on each button and box the keyboard reaches.
    std::vector<QWidget*> paradas;
    for (QWidget* w = dialogo->nextInFocusChain(); w && w != dialogo.get(); w = w->nextInFocusChain())
        if (w->window() == dialogo.get() && qobject_cast<QAbstractButton*>(w) && w->isVisible() &&
            w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            paradas.push_back(w);
    for (QWidget* parada : paradas) {
        parada->setFocus(Qt::TabFocusReason);
        ConferirEnter("focused by Tab");
    }
}

template <class T> CasoDialogo Simples(const char* nome)
{
    return {nome, [](BotaoPadraoTest&) { return std::unique_ptr<QDialog>(std::make_unique<T>()); }, nullptr};
}

// The print dialog on one declaration, reached as from its list: OK clicked (its focus) and the
// declaration's screen shown in its place.
CasoDialogo ImpressaoNaDeclaracao(const char* nome, TfrImpressao::Modo modo)
{
    return {
        nome,
        [modo](BotaoPadraoTest&) { return std::unique_ptr<QDialog>(std::make_unique<TfrImpressao>(modo)); },
        [](QDialog& dialogo, BotaoPadraoTest& teste) {
            dialogo.findChild<QPushButton*>(QStringLiteral("bOK"))->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            EXPECT_TRUE(static_cast<TfrImpressao&>(dialogo).IniciarComDeclaracao(teste.Declaracao()));
        }};
}

INSTANTIATE_TEST_SUITE_P(
    Dialogos, BotaoPadraoTest,
    ::testing::Values(
        Simples<TfmAbrirDeclaracao>("AbrirDeclaracao"), Simples<TfmNovaDeclaracao>("NovaDeclaracao"),
        Simples<TfrOpcaoDeclaracao>("OpcaoDeclaracao"), Simples<TfmConfirmarExcluir>("ConfirmarExcluir"),
        Simples<TfrExcluir>("Excluir"), Simples<TfmSobre>("Sobre"),
        Simples<TfrConfirmacaoConversao>("ConfirmacaoConversao"),
        CasoDialogo{"ImpressaoDeclaracaoLista",
                    [](BotaoPadraoTest&) {
                        return std::unique_ptr<QDialog>(
                            std::make_unique<TfrImpressao>(TfrImpressao::Modo::Declaracao));
                    },
                    nullptr},
        ImpressaoNaDeclaracao("ImpressaoDeclaracao", TfrImpressao::Modo::Declaracao),
        ImpressaoNaDeclaracao("ImpressaoDarf", TfrImpressao::Modo::Darf),
        ImpressaoNaDeclaracao("ImpressaoDarfCodigoBarras", TfrImpressao::Modo::DarfCodigoBarras),
        Simples<TfrImpressaoRecibo>("ImpressaoRecibo"), Simples<TfrImpressaoDarfMulta>("ImpressaoDarfMulta"),
        CasoDialogo{"GravarDeclaracao",
                    [](BotaoPadraoTest&) {
                        return std::unique_ptr<QDialog>(
                            std::make_unique<TfmGravarDeclaracao>(nullptr, nullptr));
                    },
                    nullptr},
        Simples<TfmGravarCopia>("GravarCopia"), Simples<TfrGravarQuadro_28_2>("GravarQuadro_28_2"),
        Simples<TfrImpExercAnterior>("ImpExercAnterior"),
        Simples<TfrTransmitirDeclaracao>("TransmitirDeclaracao"),
        Simples<TFmNaoExisteTrasvo>("NaoExisteTrasvo"), Simples<TfrQuadro12_16>("Quadro12_16"),
        Simples<TfrConversaoAR>("ConversaoAR"),
        Simples<TfmDependentesAlimentandos>("DependentesAlimentandos"),
        Simples<TFmEditarNomeDependenteAlimentando>("EditarNomeDependenteAlimentando"),
        Simples<TFmEditarEspecificacaoRendimentos>("EditarEspecificacaoRendimentos"),
        Simples<TMsgPendencia>("MsgPendencia"),
        CasoDialogo{"AvisoExterior",
                    [](BotaoPadraoTest&) {
                        return std::unique_ptr<QDialog>(std::make_unique<TfrAvisoExterior>(1.0, 2.0));
                    },
                    nullptr},
        CasoDialogo{"OcupacaoPrincipal",
                    [](BotaoPadraoTest& t) {
                        return std::unique_ptr<QDialog>(std::make_unique<TfrOcupacaoPrincipal>(t.Fachada()));
                    },
                    nullptr},
        CasoDialogo{"EnderecoExterior",
                    [](BotaoPadraoTest& t) {
                        return std::unique_ptr<QDialog>(std::make_unique<TfrEnderecoExterior>(t.Fachada()));
                    },
                    nullptr},
        // Over the program folder's GRAVADAS, which holds no exported file: "Importar" is off.
        CasoDialogo{"ImportacaoAtividadeRural",
                    [](BotaoPadraoTest& t) {
                        return std::unique_ptr<QDialog>(CriarSelecaoAtividadeRural(*t.Declaracao()));
                    },
                    nullptr},
        CasoDialogo{"ImportacaoCarneLeao",
                    [](BotaoPadraoTest& t) {
                        return std::unique_ptr<QDialog>(CriarSelecaoCarneLeao(*t.Declaracao()));
                    },
                    nullptr},
        CasoDialogo{"ImportacaoGanhoCapital",
                    [](BotaoPadraoTest& t) {
                        return std::unique_ptr<QDialog>(CriarSelecaoGanhoCapital(*t.Declaracao(), 0));
                    },
                    nullptr},
        CasoDialogo{"JanelaArquivo",
                    [](BotaoPadraoTest&) {
                        return std::unique_ptr<QDialog>(
                            std::make_unique<TJanelaArquivoVesk>(nullptr, TJanelaArquivoVesk::Modo::Arquivo));
                    },
                    nullptr}),
    [](const ::testing::TestParamInfo<CasoDialogo>& info) { return std::string(info.param.nome); });

// A dialog of the test's own with two buttons, left as a page of the program leaves them: "Focado"
// holds the focus, and "Padrao", made the default after it, is drawn as the default, or was hidden
// or disabled since, or holds the focus itself. Enter, the main key's or the keypad's, presses the
// button drawn as the default, and none when none is drawn: never the one that merely holds the
// focus, never a hidden one. The default disabled, the button that can act stands in for it, drawn as
// the default, and Enter presses that one.
enum class Padrao { Mostrado, Oculto, Desabilitado, Focado };

struct TeclaEnter {
    const char* nome;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
};

void PrintTo(Padrao padrao, std::ostream* saida)
{
    static const char* const nomes[] = {"shown", "hidden", "disabled", "focused"};
    *saida << "the default " << nomes[int(padrao)];
}

void PrintTo(const TeclaEnter& enter, std::ostream* saida)
{
    *saida << enter.nome;
}

class EnterNoPadraoTest : public TesteComAplicacao,
                          public ::testing::WithParamInterface<std::tuple<Padrao, TeclaEnter>>
{
};

TEST_P(EnterNoPadraoTest, PressesTheButtonDrawnAsTheDefaultAndNoOther)
{
    const auto [estado, enter] = GetParam();
    QDialog dialogo;
    auto* layout = new QHBoxLayout(&dialogo); // owned by the dialog
    auto* focado = new QPushButton(QStringLiteral("Focado"), &dialogo);
    auto* padrao = new QPushButton(QStringLiteral("Padrao"), &dialogo);
    layout->addWidget(focado);
    layout->addWidget(padrao);
    std::string pressionados;
    for (QPushButton* botao : {focado, padrao})
        QObject::connect(botao, &QAbstractButton::clicked,
                         [&pressionados, botao] { pressionados += botao->text().toStdString() + ' '; });
    Ativar(dialogo);
    // Taking the focus, an auto-default button becomes the default; the dialog then makes another one
    // its default, as a page that changes its buttons does.
    focado->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    padrao->setDefault(true);
    if (estado == Padrao::Oculto)
        padrao->hide();
    if (estado == Padrao::Desabilitado)
        padrao->setEnabled(false);
    if (estado == Padrao::Focado)
        padrao->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), estado == Padrao::Focado ? padrao : focado);
    ASSERT_EQ(focado->isDefault(), estado == Padrao::Desabilitado);

    QTest::keyClick(dialogo.windowHandle(), enter.tecla, enter.mods);
    QApplication::processEvents();
    const bool mostrado = estado == Padrao::Mostrado || estado == Padrao::Focado;
    EXPECT_EQ(pressionados, mostrado                         ? "Padrao "
                            : estado == Padrao::Desabilitado ? "Focado "
                                                             : "")
        << "the buttons Enter pressed";
    EXPECT_TRUE(dialogo.isVisible()) << "Enter closed the dialog without a button";
}

std::string NomeDoCaso(const ::testing::TestParamInfo<std::tuple<Padrao, TeclaEnter>>& info)
{
    static const char* const estados[] = {"Shown", "Hidden", "Disabled", "Focused"};
    return std::string(estados[int(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).nome;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EnterNoPadraoTest,
    ::testing::Combine(::testing::Values(Padrao::Mostrado, Padrao::Oculto, Padrao::Desabilitado,
                                         Padrao::Focado),
                       ::testing::Values(TeclaEnter{"Return", Qt::Key_Return, Qt::NoModifier},
                                         TeclaEnter{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier})),
    NomeDoCaso);

} // namespace
