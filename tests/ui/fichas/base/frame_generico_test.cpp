#include "ui/fichas/base/frame_generico.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/comum/sem_usuario.h"
#include "ui/widgets/saida_campo.h"

namespace
{

// A ficha with one field that writes itself into `valorNoModelo` when left.
class FichaTeste : public TFrameGenerico
{
  public:
    FichaTeste() : TFrameGenerico(QStringLiteral("Bens e Direitos")), campo(new QLineEdit(this))
    {
        tituloNaCriacao = GetTitulo();
        campo->setObjectName(QStringLiteral("edDiscriminacao"));
        (new QVBoxLayout(this))->addWidget(campo);
        AoSairDoCampo(campo, [this] {
            chamadas << QStringLiteral("saida");
            // A field that takes no digits, as the taxpayer's name.
            if (recusarDigitos && campo->text().contains(QRegularExpression(QStringLiteral("[0-9]")))) {
                RecusarCampo(campo);
                return;
            }
            valorNoModelo = campo->text();
        });
    }

    void Carregar(IdDeclaracao&) override { chamadas << QStringLiteral("Carregar"); }
    void CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia) override
    {
        TFrameGenerico::CarregarPendencia(declaracao, pendencia);
        if (pendencia.GetCampo() != QStringLiteral("Discriminação"))
            CampoPendenteNaoTratado();
        SetControleFoco(campo);
    }
    void Gravar() override
    {
        chamadas << QStringLiteral("Gravar");
        if (falharAoGravar)
            throw std::runtime_error("falha");
    }
    void Encerrar() override { chamadas << QStringLiteral("Encerrar"); }

    QLineEdit* campo;
    QStringList chamadas;
    QString valorNoModelo;
    QString tituloNaCriacao;
    bool falharAoGravar = false;
    bool recusarDigitos = false;
};

// A ficha its loading marks modified, as the identification's answers do: a field, a check box,
// and a button whose change none of its controls shows, each marking it modified as the user acts
// on it. The field's exit writes it in capitals, as a field's exit writes its normal form. A save
// stores what it holds, and remembers whether it held typing.
class FichaDigitacao : public TFrameGenerico
{
  public:
    FichaDigitacao() : campo(new QLineEdit(this)), marca(new QCheckBox(this)), oculto(new QPushButton(this))
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* controle : std::initializer_list<QWidget*>{campo, marca, oculto})
            layout->addWidget(controle);
        QObject::connect(campo, &QLineEdit::textEdited, this, [this] { SetModificado(true); });
        AoSairDoCampo(campo, [this] { campo->setText(campo->text().toUpper()); });
        QObject::connect(marca, &QCheckBox::clicked, this, [this] { SetModificado(true); });
        QObject::connect(oculto, &QPushButton::clicked, this, [this] { SetModificado(true); });
    }

    void Carregar(IdDeclaracao&) override
    {
        campo->setText(QStringLiteral("CASA"));
        marca->setChecked(false);
        SetModificado(true);
        SetControleFoco(campo);
    }
    void Gravar() override
    {
        digitadoAoGravar = GetDigitado();
        SetModificado(false);
    }

    QLineEdit* campo;
    QCheckBox* marca;
    QPushButton* oculto;
    std::optional<bool> digitadoAoGravar;
};

// What the user does on that ficha, and whether he leaves it typed into.
struct AtosNaFicha {
    const char* nome;
    void (*fazer)(FichaDigitacao& ficha);
    bool digitado;
};

void PrintTo(const AtosNaFicha& atos, std::ostream* saida)
{
    *saida << atos.nome;
}

void DigitarAoFim(QLineEdit* campo, Qt::Key tecla)
{
    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClick(campo, tecla);
}

class FrameGenericoTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        janela.resize(400, 300);
        Ativar(janela);
    }
    void TearDown() override { execucao.reset(); }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    QWidget janela;
    QWidget* painel = new QWidget(&janela);
    IdDeclaracao declaracao{QStringLiteral("12345678909")};
    FichaTeste ficha;
};

TEST_F(FrameGenericoTest, ActivationShowsTheFichaInThePanelLoadsItAndFocusesItsControl)
{
    ficha.SetModificado(true);
    ficha.SetControleFoco(ficha.campo);
    ficha.Ativar(painel, declaracao);
    EXPECT_EQ(ficha.parentWidget(), painel);
    EXPECT_TRUE(ficha.isVisible());
    EXPECT_FALSE(ficha.GetModificado());
    EXPECT_FALSE(ficha.GetDesativando());
    EXPECT_EQ(ficha.Fachada(), execucao->Fachada());
    EXPECT_EQ(ficha.chamadas, QStringList{QStringLiteral("Carregar")});
    EXPECT_TRUE(ficha.campo->hasFocus());
}

TEST_F(FrameGenericoTest, HiddenDisabledOrMissingFocusControlFocusesNothing)
{
    QLineEdit fora;
    for (int caso = 0; caso < 3; ++caso) {
        SCOPED_TRACE(caso);
        ficha.campo->setEnabled(caso != 0);
        ficha.campo->setVisible(caso != 1);
        ficha.SetControleFoco(caso == 2 ? nullptr : ficha.campo);
        janela.setFocus();
        ficha.Ativar(painel, declaracao);
        EXPECT_TRUE(ficha.isVisible());
        EXPECT_FALSE(ficha.campo->hasFocus());
        ficha.Desativar();
    }
}

TEST_F(FrameGenericoTest, LeavingSavesOnlyWhenModifiedAfterTheEditedFieldWroteItsValue)
{
    ficha.SetControleFoco(ficha.campo);
    ficha.Ativar(painel, declaracao);
    ficha.chamadas.clear();
    ficha.Desativar();
    EXPECT_EQ(ficha.chamadas, (QStringList{QStringLiteral("saida"), QStringLiteral("Encerrar")}));
    EXPECT_FALSE(ficha.isVisible());
    EXPECT_TRUE(ficha.GetDesativando());

    ficha.Ativar(painel, declaracao);
    Digitar(ficha.campo, QStringLiteral("Casa"));
    ficha.SetModificado(true);
    ficha.chamadas.clear();
    ficha.Desativar();
    EXPECT_EQ(ficha.valorNoModelo, QStringLiteral("Casa"));
    EXPECT_EQ(ficha.chamadas,
              (QStringList{QStringLiteral("saida"), QStringLiteral("Gravar"), QStringLiteral("Encerrar")}));
    ficha.Desativar(); // still modified: saved again
    EXPECT_EQ(ficha.chamadas.count(QStringLiteral("Gravar")), 2);
}

TEST_F(FrameGenericoTest, FailedSaveSkipsClosingAndLeavesTheFichaShown)
{
    ficha.Ativar(painel, declaracao);
    ficha.SetModificado(true);
    ficha.falharAoGravar = true;
    EXPECT_THROW(ficha.Desativar(), std::runtime_error);
    EXPECT_FALSE(ficha.chamadas.contains(QStringLiteral("Encerrar")));
    EXPECT_TRUE(ficha.isVisible());
}

// A value its field refuses as the ficha is left keeps the ficha as a failed save does, nothing saved:
// the field has the keyboard back, its text as typed, once the focus change is over. Corrected, the
// ficha is left. With nobody there to correct it (the session ends), it is left as before, saved
// without the refused value; so too once the ficha takes the field from the user (disabled, as a
// value the program computes), which then holds nothing typed.
TEST_F(FrameGenericoTest, ARefusedValueKeepsTheFichaWhileSomeoneCanCorrectIt)
{
    ficha.recusarDigitos = true;
    ficha.SetControleFoco(ficha.campo);
    ficha.Ativar(painel, declaracao);
    Digitar(ficha.campo, QStringLiteral("Casa"));
    ficha.SetModificado(true);
    ficha.Desativar();
    ficha.Ativar(painel, declaracao);
    ficha.SetModificado(true);
    Digitar(ficha.campo, QStringLiteral(" 2"));
    ficha.chamadas.clear();
    EXPECT_THROW(ficha.Desativar(), ECampoRecusado);
    EXPECT_EQ(ficha.chamadas, QStringList{QStringLiteral("saida")});
    EXPECT_TRUE(ficha.isVisible());
    EXPECT_TRUE(EsperarQue([this] { return ficha.campo->hasFocus(); }));
    EXPECT_EQ(ficha.campo->text(), QStringLiteral("Casa 2"));
    EXPECT_EQ(ficha.valorNoModelo, QStringLiteral("Casa"));

    QTest::keyClick(ficha.campo, Qt::Key_Backspace);
    QTest::keyClick(ficha.campo, Qt::Key_Backspace);
    ficha.chamadas.clear();
    ficha.Desativar();
    EXPECT_EQ(ficha.chamadas,
              (QStringList{QStringLiteral("saida"), QStringLiteral("Gravar"), QStringLiteral("Encerrar")}));
    EXPECT_FALSE(ficha.isVisible());

    ficha.Ativar(painel, declaracao);
    ficha.SetModificado(true);
    Digitar(ficha.campo, QStringLiteral(" 3"));
    ficha.chamadas.clear();
    {
        const TRespostaSemUsuario semUsuario(false);
        ficha.Desativar();
    }
    EXPECT_EQ(ficha.chamadas,
              (QStringList{QStringLiteral("saida"), QStringLiteral("Gravar"), QStringLiteral("Encerrar")}));
    EXPECT_FALSE(ficha.isVisible());
    EXPECT_EQ(ficha.valorNoModelo, QStringLiteral("Casa"));

    ficha.Ativar(painel, declaracao);
    Digitar(ficha.campo, QStringLiteral(" 4"));
    EXPECT_THROW(ficha.Desativar(), ECampoRecusado);
    ficha.campo->setEnabled(false);
    EXPECT_NO_THROW(ficha.Desativar());
    EXPECT_FALSE(ficha.isVisible());
    EXPECT_EQ(ficha.valorNoModelo, QStringLiteral("Casa"));
}

TEST_F(FrameGenericoTest, PendencyActivationFocusesThePendingFieldAndKeepsTheLeavingFlag)
{
    ficha.Ativar(painel, declaracao);
    ficha.Desativar();
    // The facade is taken anew at each activation: one released meanwhile is not used again.
    execucao->Reiniciar();
    const Pendencia pendencia(true, 0, QStringLiteral("Discriminação do bem não pode ser omitida"),
                              QStringLiteral("Discriminação"), QStringLiteral("Bens e Direitos"));
    ficha.AtivarPendencia(painel, declaracao, pendencia);
    EXPECT_TRUE(ficha.isVisible());
    EXPECT_TRUE(ficha.GetDesativando());
    EXPECT_TRUE(ficha.campo->hasFocus());
    EXPECT_EQ(ficha.Fachada(), execucao->Fachada());

    const Pendencia desconhecida(true, 0, QStringLiteral("x"), QStringLiteral("Valor"),
                                 QStringLiteral("Bens e Direitos"));
    try {
        ficha.AtivarPendencia(painel, declaracao, desconhecida);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            QString::fromStdString(e.what()),
            QStringLiteral("O campo pendente especificado não foi tratado pela ficha: Bens e Direitos"));
    }
}

TEST_F(FrameGenericoTest, TheFichaOutlivesThePanelThatShowedIt)
{
    auto* temporario = new QWidget(&janela);
    ficha.Ativar(temporario, declaracao);
    delete temporario;
    EXPECT_EQ(ficha.parentWidget(), nullptr);
    ficha.Ativar(painel, declaracao);
    EXPECT_EQ(ficha.parentWidget(), painel);
}

class DigitacaoFichaTest : public FrameGenericoTest, public ::testing::WithParamInterface<AtosNaFicha>
{
  protected:
    FichaDigitacao digitada;
};

// Typing is what the user leaves changed since the loading or the last save; a change the ficha
// marks where no value of its controls changed is typing too, as the controls cannot show it.
TEST_P(DigitacaoFichaTest, TypingIsWhatTheUserLeavesChanged)
{
    // The panel fills the window, where the mouse reaches every control of the ficha.
    painel->setGeometry(janela.rect());
    digitada.Ativar(painel, declaracao);
    ASSERT_TRUE(digitada.campo->hasFocus());
    GetParam().fazer(digitada);
    digitada.Desativar();
    ASSERT_TRUE(digitada.digitadoAoGravar.has_value());
    EXPECT_EQ(*digitada.digitadoAoGravar, GetParam().digitado);
}

void Nada(FichaDigitacao&) {}

void DigitarEApagar(FichaDigitacao& ficha)
{
    DigitarAoFim(ficha.campo, Qt::Key_X);
    QTest::keyClick(ficha.campo, Qt::Key_Backspace);
    EXPECT_EQ(ficha.campo->text(), QStringLiteral("CASA"));
}

void DigitarApagarEDigitarOutro(FichaDigitacao& ficha)
{
    DigitarEApagar(ficha);
    QTest::keyClick(ficha.campo, Qt::Key_Y);
}

// Two clicks on the box's mark: the rest of its width takes no click.
// The field typed anew in small letters, then left by Tab: its exit writes back what it held.
void RedigitarOQueASaidaRefaz(FichaDigitacao& ficha)
{
    ficha.campo->selectAll();
    QTest::keyClicks(ficha.campo, QStringLiteral("casa"));
    EXPECT_EQ(ficha.campo->text(), QStringLiteral("casa"));
    QTest::keyClick(ficha.campo, Qt::Key_Tab);
    EXPECT_EQ(ficha.campo->text(), QStringLiteral("CASA"));
}

void MarcarEDesmarcar(FichaDigitacao& ficha)
{
    const QPoint marca(6, ficha.marca->height() / 2);
    QTest::mouseClick(ficha.marca, Qt::LeftButton, {}, marca);
    EXPECT_TRUE(ficha.marca->isChecked());
    QTest::mouseClick(ficha.marca, Qt::LeftButton, {}, marca);
    EXPECT_FALSE(ficha.marca->isChecked());
}

// The button's change, then a character typed and erased: the change stays.
void MudarOQueNenhumControleMostra(FichaDigitacao& ficha)
{
    QTest::mouseClick(ficha.oculto, Qt::LeftButton);
    DigitarEApagar(ficha);
}

// Saved with a character typed, then brought back to what it held when loaded: a change since
// that save.
void GravarEVoltar(FichaDigitacao& ficha)
{
    DigitarAoFim(ficha.campo, Qt::Key_X);
    ficha.GravarSeModificado();
    EXPECT_EQ(ficha.digitadoAoGravar, std::optional<bool>(true));
    QTest::keyClick(ficha.campo, Qt::Key_Backspace);
    EXPECT_EQ(ficha.campo->text(), QStringLiteral("CASA"));
}

// A field that comes and goes while the ficha shows (a grid's line editor), typed into and closed
// after the next act's start: what it changed cannot be read again.
void DigitarEmCampoQueSeVai(FichaDigitacao& ficha)
{
    auto editor = std::make_unique<QLineEdit>(&ficha);
    editor->show();
    QTest::keyClick(editor.get(), Qt::Key_X);
    QTest::keyClick(editor.get(), Qt::Key_Return);
}

INSTANTIATE_TEST_SUITE_P(
    Atos, DigitacaoFichaTest,
    ::testing::Values(AtosNaFicha{"nada", Nada, false},
                      AtosNaFicha{"digitado_e_apagado", DigitarEApagar, false},
                      AtosNaFicha{"digitado_apagado_e_outro", DigitarApagarEDigitarOutro, true},
                      AtosNaFicha{"refeito_pela_saida", RedigitarOQueASaidaRefaz, false},
                      AtosNaFicha{"marcado_e_desmarcado", MarcarEDesmarcar, false},
                      AtosNaFicha{"mudanca_que_nenhum_controle_mostra", MudarOQueNenhumControleMostra, true},
                      AtosNaFicha{"gravado_e_de_volta", GravarEVoltar, true},
                      AtosNaFicha{"campo_digitado_que_se_foi", DigitarEmCampoQueSeVai, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(FichaUnicaTest, CountedInstanceKnowsItsTitleAndDiesWithTheApplication)
{
    int argc = 1;
    char nome[] = "teste";
    char* argv[] = {nome, nullptr};
    {
        QApplication app(argc, argv);
        FichaTeste* primeira = TFichaUnica<FichaTeste>::Obter();
        EXPECT_EQ(primeira->tituloNaCriacao, QStringLiteral("Bens e Direitos"));
        EXPECT_EQ(TFichaUnica<FichaTeste>::Obter(), primeira);
        TFichaUnica<FichaTeste>::Liberar();
        EXPECT_EQ(TFichaUnica<FichaTeste>::Instancia(), primeira);
        TFichaUnica<FichaTeste>::Liberar();
        EXPECT_EQ(TFichaUnica<FichaTeste>::Instancia(), nullptr);

        TFichaUnica<FichaTeste>::Obter();
        TFichaUnica<FichaTeste>::Obter();
    }
    EXPECT_EQ(TFichaUnica<FichaTeste>::Instancia(), nullptr);
    EXPECT_EQ(TFichaUnica<FichaTeste>::Contagem(), 0);
}

} // namespace
