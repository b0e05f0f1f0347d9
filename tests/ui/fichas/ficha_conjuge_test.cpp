/*
 * Checks the ficha of the spouse: which parts of it are open, what it tells the user and what it
 * stores. The joint answer, kept in the declaration, comes first and decides whether anything
 * beyond the CPF can be filled in; a valid CPF then opens the question about the model, and that
 * answer opens the figures and chooses their layout. A field takes its value when the focus leaves
 * it, so the helpers end by moving to another control. C() and D() read the record and the
 * declaration through the facade, and the tests of storage leave the ficha and restart the program
 * before they look.
 */
#include "ui/fichas/ficha_conjuge.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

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

// The check digits hold. Weights 10 to 2 over the first nine digits add up to 295, and 2950 mod 11
// is 2; weights 11 to 2 over ten digits add up to 347, and 3470 mod 11 is 5.
const QString CpfConjuge = QStringLiteral("52998224725");

class FichaConjugeTest : public FichaComDeclaracaoTest
{
  protected:
    void SetUp() override
    {
        FichaComDeclaracaoTest::SetUp();
        Abrir(true);
    }

    // Asks the facade at each use, so it gives the current record after a restart too. Take a copy
    // where the earlier state matters, as the reference follows later changes.
    Conjuge& C() { return *F().RecuperarConjuge(*id); }

    // The joint answer belongs to the declaration and not to the record of the spouse, so it is
    // set and saved there. The tests call this before the ficha is activated.
    void Conjunta(TSimNao resposta)
    {
        D().SetDeclaracaoConjunta(resposta);
        F().SalvarDeclaracao(*id);
    }

    // Empties the field before typing, so that even the same CPF typed again passes through a
    // blank field. Going to fora at the end is what makes the ficha check and store it.
    void PreencherCpf(const QString& cpf)
    {
        Focar(ficha.Cpf());
        ficha.Cpf()->selectAll();
        QTest::keyClick(ficha.Cpf(), Qt::Key_Delete);
        QTest::keyClicks(ficha.Cpf(), cpf);
        Focar(fora);
    }
    // Types a figure over the old one and commits it by moving on. The figure named in proxima
    // must be open and visible, or the focus would not leave this one.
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
        // A caption is known by its buddy, the field it belongs to, so the test does not depend on
        // the names of the labels. A figure with no caption gives an empty text.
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
        // The iterator promises no order, so the names are sorted: the same files then give the
        // same hash. The names only set the order; what is hashed is the contents.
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
    // A member of the derived fixture, so it is destroyed before the window of the base class.
    TfmConjuge ficha;
};

TEST_F(FichaConjugeTest, AJointDeclarationLeavesOnlyTheCpf)
{
    // A figure and an answer are stored first, to show that opening the ficha on a joint
    // declaration clears them: the base goes from 500,00 to 0 and the answer to unanswered.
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
    // The text shown is the constant with a full stop added. The CPF itself is valid and is
    // stored, but it opens none of the figures.
    EXPECT_EQ(mensagens->Textos(), QStringList{TfmConjuge::kDeclaracaoConjunta + QLatin1Char('.')});
    EXPECT_EQ(C().GetCPF(), CpfConjuge);
    EXPECT_FALSE(ficha.Figura("ceSimpBaseCalculo")->isEnabled());
}

TEST_F(FichaConjugeTest, AClickAnywhereInTheEmptyCpfTypesItFromTheStart)
{
    Conjunta(SimNaoNao);
    ficha.Ativar(painel, *id);
    ASSERT_EQ(QApplication::focusWidget(), ficha.Cpf());
    // Clicks 4 pixels from the right edge, well past the start of the field, where the cursor
    // would otherwise be left among the blank positions and the digits typed would not fill it
    // from the first one.
    QTest::mouseClick(ficha.Cpf(), Qt::LeftButton, {},
                      QPoint(ficha.Cpf()->width() - 4, ficha.Cpf()->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(ficha.Cpf(), CpfConjuge);
    Focar(fora);
    EXPECT_EQ(C().GetCPF(), CpfConjuge);
}

TEST_F(FichaConjugeTest, TheJointQuestionMustBeAnsweredFirst)
{
    // Conjunta is not called here, so the question is still unanswered. The CPF is stored all the
    // same, but the model stays closed until the declaration has an answer.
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
    // The last check digit is 6 where the rule gives 5. Only the first message is compared, and
    // the number is stored as typed while the rest stays closed.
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
    // A valid CPF makes the ficha answer the question about common assets by itself. The model is
    // then open, but the figures wait for its answer.
    EXPECT_EQ(C().GetBensComunsInformados(), SimNaoSim);
    ASSERT_TRUE(ficha.PerguntaModelo()->isEnabled());
    EXPECT_FALSE(ficha.Figura("ceSimpBaseCalculo")->isEnabled());

    // Button 0 is Sim, the simplified model, and button 1 is Não.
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
    // Compared with the calculation of the facade and not with a fixed number, so the test checks
    // that the result on display is kept up to date.
    EXPECT_EQ(ficha.Resultado()->BLabel()->text(),
              Formatador::FormatarValor(F().CalcularRendimentosConjuge(*id)));

    ficha.PerguntaModelo()->Botao(1)->click();
    // The complete layout has a single figure for tax paid, so the two typed before are added up:
    // 100,00 + 50,00 = 150,00. The second one is set to 0 and hidden, so it cannot count twice.
    EXPECT_EQ(C().GetImpostoRetidoFonte(), 150.00);
    EXPECT_EQ(C().GetCarneLeao(), 0.0);
    EXPECT_EQ(C().GetEhSimplificada(), SimNaoNao);
    EXPECT_EQ(Legenda("ceSimpImpostoRetido"), QStringLiteral("Total do imposto pago"));
    EXPECT_EQ(ficha.Figura("ceSimpImpostoRetido")->text(), QStringLiteral("150,00"));
    EXPECT_FALSE(ficha.Figura("ceSimpCarneLeao")->isVisible());

    // Leaving the ficha saves the spouse.
    ficha.Desativar();
    execucao->Reiniciar();
    // After a restart the declaration is opened again through the facade before its spouse is
    // read.
    ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    EXPECT_EQ(C().GetImpostoRetidoFonte(), 150.00);
    EXPECT_EQ(C().GetBaseCalculo(), 30000.00);
}

// A field of the spouse's record: how it reads (as text, to compare), the record stored before
// the ficha shows, what the user does on the ficha to change it alone and what it then holds.
struct CampoConjuge {
    const char* nome;
    std::function<QString(const Conjuge&)> ler;
    std::function<void()> guardado;
    std::function<void()> passo;
    QString esperado;
    // What the user did on the ficha before the step, changing other fields.
    std::function<void()> preparo = [] {};
};

std::function<QString(const Conjuge&)> Figura(double (Conjuge::*ler)() const)
{
    // Two decimals and a point whatever the locale, so the "1234,56" typed on the ficha is
    // compared as "1234.56".
    return [ler](const Conjuge& c) { return QString::number((c.*ler)(), 'f', 2); };
}

std::function<QString(const Conjuge&)> Resposta(TSimNao (Conjuge::*ler)() const)
{
    // An answer is compared by the number of its enumeration value, written the same way as the
    // constant Sim below.
    return [ler](const Conjuge& c) { return QString::number(static_cast<int>((c.*ler)())); };
}

const QString Sim = QString::number(static_cast<int>(SimNaoSim));
const QString Digitado = QStringLiteral("1234.56");

class CamposConjugeTest : public FichaConjugeTest
{
  protected:
    // The record as stored: the CPF, the two answers, the figures at 0.
    std::function<void()> Guardado(const QString& cpf, TSimNao bens, TSimNao modelo)
    {
        // Returns the action instead of doing it: the table of fields is built once, and each
        // action runs when the loop reaches its field. It starts from a new Conjuge, so nothing of
        // the field before stays behind.
        return [this, cpf, bens, modelo] {
            Conjuge registro;
            registro.SetCPF(cpf);
            registro.SetBensComunsInformados(bens);
            registro.SetEhSimplificada(modelo);
            C() = registro;
            F().SalvarConjuge(*id);
        };
    }
    // The figures open, in the simplified model's layout.
    std::function<void()> Aberto() { return Guardado(CpfConjuge, SimNaoSim, SimNaoSim); }
    // A figure typed and left for the next one, which saves it.
    std::function<void()> Digitar(const char* figura, const char* proxima)
    {
        return [this, figura, proxima] {
            // The two-argument Digitar of this class hides the one of the base class, so the call
            // has to name the base.
            FichaConjugeTest::Digitar(figura, QStringLiteral("1234,56"), proxima);
        };
    }

    // A field added to the record needs an entry here. Without one it is neither changed by the
    // test nor compared while the others change.
    std::vector<CampoConjuge> Campos()
    {
        // Another CPF with valid check digits, 0 and 5: the first sum is 221, and 2210 mod 11 is
        // 10, which counts as 0.
        const QString outroCpf = QStringLiteral("39053344705");
        const auto naoRespondido = Guardado(CpfConjuge, SimNaoNaoRespondido, SimNaoNaoRespondido);
        return {
            {"CPF", [](const Conjuge& c) { return c.GetCPF(); }, Aberto(),
             [this, outroCpf] { PreencherCpf(outroCpf); }, outroCpf},
            // The CPF typed again as it was: the ficha answers the common-assets question itself.
            {"BensComunsInformados", Resposta(&Conjuge::GetBensComunsInformados), naoRespondido,
             [this] { PreencherCpf(CpfConjuge); }, Sim},
            // The CPF typed (its exit saves the record), then only the model answer.
            {"EhSimplificada", Resposta(&Conjuge::GetEhSimplificada),
             Guardado(QString(), SimNaoNaoRespondido, SimNaoNaoRespondido),
             [this] { ficha.PerguntaModelo()->Botao(0)->click(); }, Sim,
             [this] { PreencherCpf(CpfConjuge); }},
            {"BaseCalculo", Figura(&Conjuge::GetBaseCalculo), Aberto(),
             Digitar("ceSimpBaseCalculo", "ceSimpImpostoRetido"), Digitado},
            {"ImpostoRetidoFonte", Figura(&Conjuge::GetImpostoRetidoFonte), Aberto(),
             Digitar("ceSimpImpostoRetido", "ceSimpCarneLeao"), Digitado},
            {"CarneLeao", Figura(&Conjuge::GetCarneLeao), Aberto(),
             Digitar("ceSimpCarneLeao", "ceSimpRendIsento"), Digitado},
            {"RendIsentos", Figura(&Conjuge::GetRendIsentos), Aberto(),
             Digitar("ceSimpRendIsento", "ceSimpRendExclusiva"), Digitado},
            {"RendTribExclusiva", Figura(&Conjuge::GetRendTribExclusiva), Aberto(),
             Digitar("ceSimpRendExclusiva", "ceSimpBaseCalculo"), Digitado},
        };
    }
};

// The spouse's record is saved only when it changed since the ficha loaded or last saved it: each
// field of the record, changed alone as the user changes it, is stored when the ficha is left. A
// field the comparison missed would be lost on that leave.
TEST_F(CamposConjugeTest, EachFieldChangedAloneIsStoredWhenTheFichaIsLeft)
{
    Conjunta(SimNaoNao);
    const std::vector<CampoConjuge> campos = Campos();
    for (const CampoConjuge& campo : campos) {
        SCOPED_TRACE(campo.nome);
        campo.guardado();
        // The record is saved and the program restarted before the ficha opens, so that the ficha
        // compares with what the files hold.
        Reiniciar();
        ficha.Ativar(painel, *id);
        campo.preparo();
        // A copy, taken after the preparation: what changes from here on is the work of the step
        // alone.
        const Conjuge mostrado = C();
        campo.passo();
        // The field under test must have its new value and the others the value they had, which
        // proves that the save below is caused by this one field.
        for (const CampoConjuge& outro : campos)
            EXPECT_EQ(outro.ler(C()), &outro == &campo ? campo.esperado : outro.ler(mostrado)) << outro.nome;
        ficha.Desativar();
        Reiniciar();
        EXPECT_EQ(campo.ler(C()), campo.esperado);
    }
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
        // The restart makes the declaration of the spouse one that can be found only in the data
        // folder, as it would be for a user.
        execucao->Reiniciar();
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
        // Taken after the last write of the setup, so a later difference could come only from the
        // ficha.
        impressaoConjuge = Impressao(CpfConjuge);
    }

    QByteArray impressaoConjuge;
};

TEST_F(ConjugeComDeclaracaoTest, ImportsTheSpousesFiguresAndKeepsThisDeclarationOpen)
{
    ficha.Ativar(painel, *id);
    // The answer must be waiting before the CPF is typed, because leaving the field asks the
    // question at once.
    mensagens->Responder(TResultadoModal::Sim);
    PreencherCpf(CpfConjuge);
    ASSERT_EQ(mensagens->Textos(), QStringList{TfmConjuge::kImportar});
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Informação"));
    EXPECT_TRUE(mensagens->Ultima().focoNoSegundoBotao);

    // The simplified declaration of the spouse answers the model too: index 0 is Sim.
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
    // Index -1 means no button is chosen. The refusal brings no figures, and the question about
    // the model is left to the user.
    EXPECT_EQ(ficha.PerguntaModelo()->ItemIndex(), -1);
    EXPECT_EQ(C().GetBaseCalculo(), 0.0);
    EXPECT_EQ(D().GetIdDeclaracao().GetCPF(), CpfContribuinte);
}

TEST_F(ConjugeComDeclaracaoTest, NoImportIsOfferedOnceTheModelIsAnsweredOrForTheOwnCpf)
{
    // First case: the CPF has a declaration to import, but the model is already answered, so
    // nothing is asked and the answer stays.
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
    // Second case: the model is unanswered again, so only the CPF can be what keeps the question
    // away. The ficha is activated anew to load the changed record.
    ficha.Ativar(painel, *id);
    PreencherCpf(CpfContribuinte);
    // Looks for the import question alone, since this CPF may bring other messages. It is stored
    // and opens the model like another valid one.
    EXPECT_FALSE(mensagens->Textos().contains(TfmConjuge::kImportar));
    EXPECT_EQ(C().GetCPF(), CpfContribuinte);
    EXPECT_TRUE(ficha.PerguntaModelo()->isEnabled());
}

} // namespace
