/*
 * Tests the estate ficha, in which the executor's CPF, name and address are typed, by sending keys
 * and focus changes to its fields. Leaving a field is what stores and checks it, so Preencher
 * moves the focus on after typing, and the tests then compare the stored record, the recorded
 * message boxes and the focused widget. Reiniciar starts another run on the same data folder,
 * which tells what was really saved from what was only in memory. Registro looks the record up
 * again at each call and so also serves after a restart.
 */
#include "ui/fichas/ficha_inventariante.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "model/declaracao.h"
#include "model/inventariante.h"
#include "model/pendencia.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"

namespace
{

// The two must differ, since the ficha refuses an executor who has the taxpayer's CPF. The
// executor's number passes the validity check; with a last digit of 6 it does not.
const QString CpfContribuinte = QStringLiteral("11144477735");
const QString CpfInventariante = QStringLiteral("52998224725");

// The ficha inside a shown window, over a real facade on a data folder of its own, with one
// declaration of the taxpayer open.
class FichaInventarianteTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // An ASSERT inside a called function leaves only that function. This wrapper makes SetUp
        // stop too, and the execution has to exist before AbrirDeclaracao, which reaches the
        // facade through it.
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        ASSERT_NO_FATAL_FAILURE(AbrirDeclaracao());
        janela.resize(500, 400);
        // The window is activated before any test touches a field, because keyboard focus goes to
        // widgets of the active window.
        Ativar(janela);
    }

    void TearDown() override
    {
        // Leaving the ficha writes through the facade, so it has to happen while the execution
        // still exists.
        if (ficha.isVisible())
            ficha.Desativar();
        execucao.reset();
    }

    // Makes a new id each time, so after Reiniciar the ficha has to be activated with the current
    // *id.
    void AbrirDeclaracao()
    {
        id = std::make_shared<IdDeclaracao>(CpfContribuinte);
        id->SetCPF(CpfContribuinte);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        ASSERT_NE(Fachada()->RecuperarDeclaracao(id), nullptr);
    }

    // Another run of the program, with the declaration open again.
    void Reiniciar()
    {
        execucao->Reiniciar();
        AbrirDeclaracao();
    }

    const std::shared_ptr<IFachadaVesk>& Fachada() const { return execucao->Fachada(); }

    Inventariante& Registro() { return *Fachada()->RecuperarInventariante(*id); }

    QLineEdit* Campo(const char* nome) { return ficha.findChild<QLineEdit*>(QString::fromLatin1(nome)); }
    QLineEdit* CPF() { return Campo("meCPFInventariante"); }
    QLineEdit* Nome() { return Campo("eNomeInventariante"); }
    QLineEdit* Endereco() { return Campo("eEnderecoInventariante"); }

    // Enters the field, replaces what it shows by `texto` and leaves it for `proximo`.
    void Preencher(QLineEdit* campo, const QString& texto, QLineEdit* proximo)
    {
        Focar(campo);
        // Select and delete empty the field even when texto is empty; typing nothing over the
        // selection would leave the old content.
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
        Focar(proximo);
        // Lets events queued by the change of focus run before the test looks at the result.
        QApplication::processEvents();
    }

    // Declared before execucao, so it is destroyed later and the folder outlives the run that uses
    // it.
    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    QWidget janela;
    QWidget* painel = new QWidget(&janela);
    // Declared after janela and so destroyed before it. A QWidget deletes the children it still
    // has, and this ficha is a member that must not be deleted that way.
    TfmInventariante ficha;
    EscopoMsgGravador mensagens;
};

TEST_F(FichaInventarianteTest, ShowsItsFieldsInTabOrderWithCaptionsAndHelp)
{
    EXPECT_EQ(ficha.GetTitulo(), QStringLiteral("Espólio"));
    ficha.Ativar(painel, *id);
    EXPECT_EQ(QApplication::focusWidget(), CPF());
    const std::pair<QLineEdit*, const char*> rotulos[] = {{CPF(), "01. Nº do CPF do inventariante"},
                                                          {Nome(), "02. Nome do inventariante"},
                                                          {Endereco(), "03. Endereço do inventariante"}};
    QStringList legendas;
    for (QLabel* legenda : ficha.findChildren<QLabel*>())
        legendas << legenda->text();
    EXPECT_TRUE(
        legendas.contains(QStringLiteral("Esta ficha deverá ser preenchida se a declaração for de espólio")));
    for (const auto& [campo, rotulo] : rotulos) {
        ASSERT_NE(campo, nullptr) << rotulo;
        EXPECT_TRUE(legendas.contains(QString::fromUtf8(rotulo))) << rotulo;
        EXPECT_EQ(campo->property("helpContext").toInt(), 12001) << rotulo;
    }
    EXPECT_EQ(ficha.property("helpContext").toInt(), 12001);
    // displayText includes the blanks of the input mask, which text() would leave out.
    EXPECT_EQ(CPF()->displayText(), QStringLiteral("___.___.___-__"));
    EXPECT_EQ(Nome()->maxLength(), 60);
    EXPECT_EQ(Endereco()->maxLength(), 70);
    QTest::keyClick(CPF(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Nome());
    QTest::keyClick(Nome(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Endereco());
}

// Opened empty, the ficha focuses the CPF itself (no Tab, no click): what is typed next lands.
TEST_F(FichaInventarianteTest, TypingRightAfterOpeningFillsTheCpf)
{
    ficha.Ativar(painel, *id);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), CPF());
    // Nothing selects the text or moves the cursor first, unlike Preencher, so the digits go in
    // wherever opening the ficha left the cursor.
    QTest::keyClicks(CPF(), CpfInventariante);
    EXPECT_EQ(CPF()->displayText(), QStringLiteral("529.982.247-25"));
}

TEST_F(FichaInventarianteTest, LeavingTheCpfStoresItsDigitsAndChecksThem)
{
    // Holds what is typed, what the record keeps, the message and what the field shows. Wrong
    // check digits and too few digits are reported yet stored as typed; the taxpayer's own CPF is
    // reported and dropped.
    struct Caso {
        const char* digitado;
        const char* guardado;
        const char* mensagem; // empty: no box
        const char* mostrado;
    };
    // The cases run in one ficha, each starting from what the one before left. A short number
    // fills the mask from the left, 5299 showing as 529.9__.___-__, and an empty field is accepted
    // without a message.
    const Caso casos[] = {
        {"52998224725", "52998224725", "", "529.982.247-25"},
        {"52998224726", "52998224726", "Número de inscrição no CPF inválido.", "529.982.247-26"},
        {"5299", "5299", "Número de inscrição no CPF inválido.", "529.9__.___-__"},
        // The taxpayer's own CPF cannot name the executor: it is not kept.
        {"11144477735", "", "O CPF do Inventariante não pode ser o mesmo do Contribuinte.", "___.___.___-__"},
        {"", "", "", "___.___.___-__"},
    };
    ficha.Ativar(painel, *id);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        mensagens->Limpar();
        Preencher(CPF(), QString::fromLatin1(caso.digitado), Endereco());
        EXPECT_EQ(Registro().GetCPFInventariante(), QString::fromLatin1(caso.guardado));
        EXPECT_EQ(CPF()->displayText(), QString::fromLatin1(caso.mostrado));
        const QString mensagem = QString::fromUtf8(caso.mensagem);
        EXPECT_EQ(mensagens->Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (!mensagem.isEmpty()) {
            EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        }
        // Only the refused taxpayer's CPF brings the user back to the field.
        EXPECT_EQ(QApplication::focusWidget(), caso.guardado == QString() && !mensagem.isEmpty()
                                                   ? static_cast<QWidget*>(CPF())
                                                   : static_cast<QWidget*>(Endereco()));
    }
}

// A real message box is a window of its own: showing it takes the focus from the field the
// user just entered.
class ExibidorQueTomaOFocoInventariante : public MsgGravador
{
  public:
    // Lets the base record the request and choose the answer, then tells the focused widget that
    // it lost the focus to another window. sendEvent delivers at once, so whatever the field does
    // on being left has run before Exibir returns.
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override
    {
        const TResultadoModal resposta = MsgGravador::Exibir(pedido);
        QWidget* comFoco = QApplication::focusWidget();
        if (comFoco && !abertas_++) {
            QFocusEvent saida(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(comFoco, &saida);
        }
        --abertas_;
        return resposta;
    }

  private:
    int abertas_ = 0;
};

TEST_F(FichaInventarianteTest, TheBoxOfOneFieldDoesNotRunTheChecksOfTheNextOne)
{
    auto caixas = std::make_shared<ExibidorQueTomaOFocoInventariante>();
    // The displayer in use is kept and put back before the expectations, so that caixas serves
    // only the steps in between.
    const auto anterior = TMsgErro::Exibidor();
    TMsgErro::InstalarExibidor(caixas);
    ficha.Ativar(painel, *id);
    // Leaving the CPF raises the refusal while Nome has just been entered, and the simulated loss
    // of focus hits Nome. The single message expected shows that Nome's own checks did not run,
    // and the focus must still end in the CPF.
    Preencher(CPF(), CpfContribuinte, Nome());
    TMsgErro::InstalarExibidor(anterior);
    EXPECT_EQ(caixas->Textos(),
              QStringList{QStringLiteral("O CPF do Inventariante não pode ser o mesmo do Contribuinte.")});
    EXPECT_EQ(QApplication::focusWidget(), CPF());
}

TEST_F(FichaInventarianteTest, LeavingTheNameCompactsItAndRequiresItOnlyWithACpf)
{
    ficha.Ativar(painel, *id);
    // Outer blanks are removed and inner runs reduced to one, both in the field and in the record.
    Preencher(Nome(), QStringLiteral("  MARIA   DAS  DORES "), Endereco());
    EXPECT_EQ(Nome()->text(), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(Registro().GetNomeInventariante(), QStringLiteral("MARIA DAS DORES"));
    Preencher(Nome(), QString(), Endereco());
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << "without a CPF nobody is named";

    // With a CPF stored, the empty name that passed just above becomes an error.
    Preencher(CPF(), CpfInventariante, Nome());
    const std::pair<const char*, const char*> casos[] = {
        {"", "Falta nome do inventariante."},
        {"MARIA 2", "Nome não pode ter números."},
    };
    // The name is already empty when the first case starts, so the check depends on leaving the
    // field and not on a change of its text.
    for (const auto& [nome, mensagem] : casos) {
        mensagens->Limpar();
        Preencher(Nome(), QString::fromUtf8(nome), Endereco());
        EXPECT_EQ(mensagens->Textos(), QStringList{QString::fromUtf8(mensagem)});
        EXPECT_EQ(Registro().GetNomeInventariante(), QString::fromUtf8(nome)) << "kept as typed";
    }
}

TEST_F(FichaInventarianteTest, WhatWasTypedSurvivesLeavingTheFichaAndAnotherRun)
{
    ficha.Ativar(painel, *id);
    Preencher(CPF(), CpfInventariante, Nome());
    Preencher(Nome(), QStringLiteral("MARIA DAS DORES"), Endereco());
    Preencher(Endereco(), QStringLiteral("RUA DO OUVIDOR, 50 - RIO DE JANEIRO"), Nome());
    ficha.Desativar();
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join('|').toStdString();

    // After this the values can come only from the data folder, so they prove that the earlier run
    // saved them.
    Reiniciar();
    EXPECT_EQ(Registro().GetCPFInventariante(), CpfInventariante);
    EXPECT_EQ(Registro().GetNomeInventariante(), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(Registro().GetEndInventariante(), QStringLiteral("RUA DO OUVIDOR, 50 - RIO DE JANEIRO"));

    ficha.Ativar(painel, *id);
    EXPECT_EQ(CPF()->displayText(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(Nome()->text(), QStringLiteral("MARIA DAS DORES"));
    EXPECT_EQ(Endereco()->text(), QStringLiteral("RUA DO OUVIDOR, 50 - RIO DE JANEIRO"));
}

TEST_F(FichaInventarianteTest, ALeftEditIsSavedEvenWhenTheFocusNeverLeftIt)
{
    ficha.Ativar(painel, *id);
    Focar(Endereco());
    QTest::keyClicks(Endereco(), QStringLiteral("PRAÇA XV"));
    // No other field was entered since the typing, so leaving the ficha has to store the pending
    // text by itself.
    ficha.Desativar();
    Reiniciar();
    EXPECT_EQ(Registro().GetEndInventariante(), QStringLiteral("PRAÇA XV"));
}

TEST_F(FichaInventarianteTest, OpeningAndLeavingWithoutTypingWritesTheSection)
{
    // Set straight in the record and not typed. The name survives the restart only if Desativar
    // saves the section even without an edit.
    Registro().SetNomeInventariante(QStringLiteral("MARIA DAS DORES"));
    ficha.Ativar(painel, *id);
    ficha.Desativar();
    Reiniciar();
    EXPECT_EQ(Registro().GetNomeInventariante(), QStringLiteral("MARIA DAS DORES"));
}

TEST_F(FichaInventarianteTest, AStoredTextLongerThanTheFieldIsShownAndKeptWhole)
{
    // 75 letters are more than the 70 that can be typed. A QLineEdit cuts a text beyond its
    // maxLength, so the ficha has to show a stored one without that limit.
    const QString longo = QString(75, u'E');
    Registro().SetEndInventariante(longo);
    ficha.Ativar(painel, *id);
    EXPECT_EQ(Endereco()->text(), longo);
    // Entering and leaving runs the storing step with nothing typed, which must not write a
    // shortened text back.
    Focar(Endereco());
    Focar(Nome());
    EXPECT_EQ(Registro().GetEndInventariante(), longo);
}

TEST_F(FichaInventarianteTest, TheRefusedTaxpayerCpfTakesTheFocusBackAlsoWhenReachedByAPendency)
{
    // Opens and leaves the ficha once, so that the pendency reaches one that has already been
    // used.
    ficha.Ativar(painel, *id);
    ficha.Desativar();
    const Pendencia pendencia(true, 0, QStringLiteral("x"), QStringLiteral("N.º do CPF do Inventariante"),
                              QStringLiteral("Espólio"));
    ficha.AtivarPendencia(painel, *id, pendencia);
    ASSERT_EQ(QApplication::focusWidget(), CPF());
    Preencher(CPF(), CpfContribuinte, Nome());
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral("O CPF do Inventariante não pode ser o mesmo do Contribuinte.")});
    EXPECT_EQ(QApplication::focusWidget(), CPF());
}

TEST_F(FichaInventarianteTest, AFichaFreedWhileShownAndTypedIntoGoesQuietly)
{
    // Shown in a window of its own, the field being typed in loses the focus only as the ficha
    // goes away.
    auto sozinha = std::make_unique<TfmInventariante>();
    // Without a parent the ficha is a window itself, and the fixture's own Ativar below makes it
    // the active one.
    sozinha->Ativar(nullptr, *id);
    Ativar(*sozinha);
    auto* cpf = sozinha->findChild<QLineEdit*>(QStringLiteral("meCPFInventariante"));
    Focar(cpf);
    ASSERT_TRUE(cpf->hasFocus());
    // The taxpayer's CPF is chosen because leaving the field would normally raise a box. No
    // message and an empty record show that the check did not run while the ficha was being
    // destroyed.
    QTest::keyClicks(cpf, CpfContribuinte);
    sozinha.reset();
    QApplication::processEvents();
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(Registro().GetCPFInventariante(), QString());
}

TEST_F(FichaInventarianteTest, EachPendencyOfTheEstateOpensItsField)
{
    // An executor with a refused CPF and no name, then one who is the taxpayer himself.
    Registro().SetCPFInventariante(QStringLiteral("11111111111"));
    // Collects the pendencies of both states, because no single CPF is at once malformed and equal
    // to the taxpayer's.
    ListaPendencias pendencias;
    Fachada()->RecuperarDeclaracao(id)->VerificarPendencias(pendencias);
    Registro().SetCPFInventariante(CpfContribuinte);
    Fachada()->RecuperarDeclaracao(id)->VerificarPendencias(pendencias);

    std::map<QString, QString> campoDoControle;
    for (const Pendencia& pendencia : pendencias) {
        // The declaration is checked as a whole, so pendencies that name other fichas are passed
        // over.
        if (pendencia.GetFicha() != ficha.GetTitulo())
            continue;
        SCOPED_TRACE(pendencia.GetCampo().toStdString());
        ficha.AtivarPendencia(painel, *id, pendencia);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Keyed by the pendency's field text, so one reported in both passes counts once. Leaving
        // the ficha after each one makes the next start from a closed ficha.
        campoDoControle[pendencia.GetCampo()] = QApplication::focusWidget()->objectName();
        ficha.Desativar();
    }
    const std::map<QString, QString> esperado{
        {QStringLiteral("N.º do CPF do Inventariante"), QStringLiteral("meCPFInventariante")},
        {QStringLiteral("Nome do Inventariante"), QStringLiteral("eNomeInventariante")},
        {QStringLiteral("O CPF do Inventariante não pode ser o mesmo do Contribuinte"),
         QStringLiteral("meCPFInventariante")},
    };
    EXPECT_EQ(campoDoControle, esperado);

    // Carries the right ficha title but a field text that the ficha does not know; it must throw
    // instead of opening on some other field.
    const Pendencia estranha(true, 0, QStringLiteral("x"), QStringLiteral("Endereço"),
                             QStringLiteral("Espólio"));
    // Written out instead of using EXPECT_THROW so that the text can be compared too. It ends with
    // the title of the ficha, not with the unknown field.
    try {
        ficha.AtivarPendencia(painel, *id, estranha);
        ADD_FAILURE() << "an unknown field was accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "O campo pendente especificado não foi tratado pela ficha: Espólio");
    }
}

} // namespace
