#include "ui/fichas/ficha_conjuge.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <ostream>

#include "model/conjuge.h"
#include "model/declaracao.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/cenarios_teste.h"
#include "tests/ui/apoio/ficha_teste.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grupo_opcoes.h"

namespace
{

const QString CpfConjuge = QStringLiteral("52998224725");

class FichaConjugeTest : public FichaComDeclaracaoTest
{
  protected:
    void SetUp() override
    {
        FichaComDeclaracaoTest::SetUp();
        Abrir(true);
    }

    Conjuge& C() { return *F().RecuperarConjuge(*id); }

    void Conjunta(TSimNao resposta)
    {
        D().SetDeclaracaoConjunta(resposta);
        F().SalvarDeclaracao(*id);
    }

    void PreencherCpf(const QString& cpf)
    {
        Focar(ficha.Cpf());
        ficha.Cpf()->selectAll();
        QTest::keyClick(ficha.Cpf(), Qt::Key_Delete);
        QTest::keyClicks(ficha.Cpf(), cpf);
        Focar(fora);
    }
    void Digitar(const char* figura, const QString& texto, const char* proxima)
    {
        TEditValor* campo = ficha.Figura(figura);
        Focar(campo);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
        Focar(ficha.Figura(proxima));
    }
    QString Legenda(const char* figura)
    {
        for (const QLabel* legenda : ficha.findChildren<QLabel*>())
            if (legenda->buddy() == ficha.Figura(figura))
                return legenda->text();
        return QString();
    }

    // The bytes of every file of a declaration folder.
    QByteArray Impressao(const QString& cpf) const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QDirIterator arquivos(pasta.path() + QStringLiteral("/Dados/") + cpf, QDir::Files);
        QStringList nomes;
        while (arquivos.hasNext())
            nomes << arquivos.next();
        nomes.sort();
        for (const QString& nome : nomes) {
            QFile arquivo(nome);
            if (arquivo.open(QIODevice::ReadOnly))
                hash.addData(arquivo.readAll());
        }
        return hash.result();
    }

    // Somewhere else in the window to move to.
    QLineEdit* fora = new QLineEdit(&janela);
    TfmConjuge ficha;
};

TEST_F(FichaConjugeTest, AJointDeclarationLeavesOnlyTheCpf)
{
    C().SetBensComunsInformados(SimNaoSim);
    C().SetBaseCalculo(500.00);
    Conjunta(SimNaoSim);
    ficha.Ativar(painel, *id);
    EXPECT_EQ(ficha.GetTitulo(), QStringLiteral("Informações do Cônjuge"));
    EXPECT_EQ(QApplication::focusWidget(), ficha.Cpf());
    EXPECT_FALSE(ficha.PerguntaModelo()->isEnabled());
    EXPECT_FALSE(ficha.Figura("ceSimpBaseCalculo")->isEnabled());
    EXPECT_EQ(C().GetBaseCalculo(), 0.0);
    EXPECT_EQ(C().GetBensComunsInformados(), SimNaoNaoRespondido);
    EXPECT_FALSE(ficha.PerguntaBens()->isVisible());

    PreencherCpf(CpfConjuge);
    EXPECT_EQ(mensagens->Textos(), QStringList{TfmConjuge::kDeclaracaoConjunta + QLatin1Char('.')});
    EXPECT_EQ(C().GetCPF(), CpfConjuge);
    EXPECT_FALSE(ficha.Figura("ceSimpBaseCalculo")->isEnabled());
}

TEST_F(FichaConjugeTest, AClickAnywhereInTheEmptyCpfTypesItFromTheStart)
{
    Conjunta(SimNaoNao);
    ficha.Ativar(painel, *id);
    ASSERT_EQ(QApplication::focusWidget(), ficha.Cpf());
    QTest::mouseClick(ficha.Cpf(), Qt::LeftButton, {},
                      QPoint(ficha.Cpf()->width() - 4, ficha.Cpf()->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(ficha.Cpf(), CpfConjuge);
    Focar(fora);
    EXPECT_EQ(C().GetCPF(), CpfConjuge);
}

TEST_F(FichaConjugeTest, TheJointQuestionMustBeAnsweredFirst)
{
    ficha.Ativar(painel, *id);
    PreencherCpf(CpfConjuge);
    EXPECT_EQ(mensagens->Textos(), QStringList{TfmConjuge::kPerguntarConjunta});
    EXPECT_FALSE(ficha.PerguntaModelo()->isEnabled());
    EXPECT_EQ(C().GetCPF(), CpfConjuge);
}

TEST_F(FichaConjugeTest, AnInvalidCpfIsToldAndKept)
{
    Conjunta(SimNaoNao);
    ficha.Ativar(painel, *id);
    PreencherCpf(QStringLiteral("52998224726"));
    EXPECT_EQ(mensagens->Textos().first(), TfmConjuge::kCpfInvalido);
    EXPECT_EQ(C().GetCPF(), QStringLiteral("52998224726"));
    EXPECT_FALSE(ficha.Figura("ceSimpBaseCalculo")->isEnabled());
    EXPECT_FALSE(ficha.PerguntaModelo()->isEnabled());
}

TEST_F(FichaConjugeTest, TheModelAnswerChoosesTheLayoutAndNaoMovesTheCarneLeaoIntoTheTax)
{
    Conjunta(SimNaoNao);
    ficha.Ativar(painel, *id);
    PreencherCpf(CpfConjuge);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(C().GetBensComunsInformados(), SimNaoSim);
    ASSERT_TRUE(ficha.PerguntaModelo()->isEnabled());
    EXPECT_FALSE(ficha.Figura("ceSimpBaseCalculo")->isEnabled());

    ficha.PerguntaModelo()->Botao(0)->click();
    EXPECT_EQ(C().GetEhSimplificada(), SimNaoSim);
    EXPECT_EQ(Legenda("ceSimpImpostoRetido"), QStringLiteral("Imposto retido na fonte"));
    EXPECT_TRUE(ficha.Figura("ceSimpCarneLeao")->isVisible());
    Digitar("ceSimpBaseCalculo", QStringLiteral("30000"), "ceSimpImpostoRetido");
    Digitar("ceSimpImpostoRetido", QStringLiteral("100"), "ceSimpCarneLeao");
    Digitar("ceSimpCarneLeao", QStringLiteral("50"), "ceSimpRendIsento");
    // A minus is refused.
    Digitar("ceSimpRendIsento", QStringLiteral("-20"), "ceSimpRendExclusiva");
    EXPECT_EQ(C().GetRendIsentos(), 20.00);
    EXPECT_EQ(C().GetCarneLeao(), 50.00);
    EXPECT_EQ(ficha.Resultado()->BLabel()->text(),
              Formatador::FormatarValor(F().CalcularRendimentosConjuge(*id)));

    ficha.PerguntaModelo()->Botao(1)->click();
    EXPECT_EQ(C().GetImpostoRetidoFonte(), 150.00);
    EXPECT_EQ(C().GetCarneLeao(), 0.0);
    EXPECT_EQ(C().GetEhSimplificada(), SimNaoNao);
    EXPECT_EQ(Legenda("ceSimpImpostoRetido"), QStringLiteral("Total do imposto pago"));
    EXPECT_EQ(ficha.Figura("ceSimpImpostoRetido")->text(), QStringLiteral("150,00"));
    EXPECT_FALSE(ficha.Figura("ceSimpCarneLeao")->isVisible());

    // Leaving the ficha saves the spouse.
    ficha.Desativar();
    execucao->Reiniciar();
    ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    EXPECT_EQ(C().GetImpostoRetidoFonte(), 150.00);
    EXPECT_EQ(C().GetBaseCalculo(), 30000.00);
}

class ConjugeComDeclaracaoTest : public FichaConjugeTest
{
  protected:
    void SetUp() override
    {
        FichaConjugeTest::SetUp();
        // The spouse's own declaration, simplified: 49660,00 of base, 7000,00 withheld.
        const auto conjuge = NovaId(CpfConjuge, QStringLiteral("MARIA DA SILVA"), false);
        ASSERT_NE(F().RecuperarDeclaracao(conjuge), nullptr);
        CenarioSimplificado(F(), *conjuge);
        F().SalvarDeclaracao(*conjuge);
        // This one, complete and apart, with an income of its own.
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
        IncluirRendPJ(F(), *id, 12345.67, 0);
        Conjunta(SimNaoNao);
        execucao->Reiniciar();
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
        impressaoConjuge = Impressao(CpfConjuge);
    }

    QByteArray impressaoConjuge;
};

TEST_F(ConjugeComDeclaracaoTest, ImportsTheSpousesFiguresAndKeepsThisDeclarationOpen)
{
    ficha.Ativar(painel, *id);
    mensagens->Responder(TResultadoModal::Sim);
    PreencherCpf(CpfConjuge);
    ASSERT_EQ(mensagens->Textos(), QStringList{TfmConjuge::kImportar});
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Informação"));
    EXPECT_TRUE(mensagens->Ultima().focoNoSegundoBotao);

    EXPECT_EQ(ficha.PerguntaModelo()->ItemIndex(), 0);
    EXPECT_EQ(C().GetEhSimplificada(), SimNaoSim);
    EXPECT_EQ(C().GetBaseCalculo(), 49660.00);
    EXPECT_EQ(C().GetImpostoRetidoFonte(), 7000.00);
    EXPECT_EQ(ficha.Figura("ceSimpBaseCalculo")->text(), QStringLiteral("49.660,00"));
    EXPECT_EQ(ficha.Figura("ceSimpImpostoRetido")->text(), QStringLiteral("7.000,00"));

    // The user's declaration is the open one, as it was, with the spouse's figures added.
    EXPECT_EQ(D().GetIdDeclaracao().GetCPF(), CpfContribuinte);
    EXPECT_DOUBLE_EQ(D().ObterTotalRendPJTitular(), 12345.67);
    EXPECT_EQ(D().GetDeclaracaoConjunta(), SimNaoNao);
    EXPECT_EQ(C().GetCPF(), CpfConjuge);
    // The spouse's files are untouched.
    EXPECT_EQ(Impressao(CpfConjuge), impressaoConjuge);

    ficha.Desativar();
    execucao->Reiniciar();
    ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    EXPECT_EQ(C().GetBaseCalculo(), 49660.00);
    EXPECT_DOUBLE_EQ(D().ObterTotalRendPJTitular(), 12345.67);
}

TEST_F(ConjugeComDeclaracaoTest, NaoLeavesTheCompleteLayoutWithTheModelUnanswered)
{
    ficha.Ativar(painel, *id);
    mensagens->Responder(TResultadoModal::Nao);
    PreencherCpf(CpfConjuge);
    EXPECT_EQ(mensagens->Textos(), QStringList{TfmConjuge::kImportar});
    EXPECT_EQ(Legenda("ceSimpBaseCalculo"), QStringLiteral("Base de cálculo"));
    EXPECT_EQ(ficha.PerguntaModelo()->ItemIndex(), -1);
    EXPECT_EQ(C().GetBaseCalculo(), 0.0);
    EXPECT_EQ(D().GetIdDeclaracao().GetCPF(), CpfContribuinte);
}

TEST_F(ConjugeComDeclaracaoTest, NoImportIsOfferedOnceTheModelIsAnsweredOrForTheOwnCpf)
{
    C().SetCPF(CpfConjuge);
    C().SetBensComunsInformados(SimNaoSim);
    C().SetEhSimplificada(SimNaoNao);
    F().SalvarConjuge(*id);
    ficha.Ativar(painel, *id);
    PreencherCpf(CpfConjuge);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(ficha.PerguntaModelo()->ItemIndex(), 1);

    // The taxpayer's own CPF as the spouse's looks for no declaration.
    C().SetCPF(QString());
    C().SetEhSimplificada(SimNaoNaoRespondido);
    F().SalvarConjuge(*id);
    ficha.Ativar(painel, *id);
    PreencherCpf(CpfContribuinte);
    EXPECT_FALSE(mensagens->Textos().contains(TfmConjuge::kImportar));
    EXPECT_EQ(C().GetCPF(), CpfContribuinte);
    EXPECT_TRUE(ficha.PerguntaModelo()->isEnabled());
}

} // namespace
