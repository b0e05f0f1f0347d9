#include "ui/fichas/base/frame_generico.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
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
};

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
