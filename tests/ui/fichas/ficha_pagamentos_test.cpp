/*
 * Exercises the payments form as a user would: payments, dependants and recipients are stored
 * through the facade, the form is opened, and its controls are filled and left, since leaving a
 * control is what commits its value. Expectations then look at the controls, the payment the form
 * stands on, the recorded messages and, for the recipients' numbering, the declaration's file.
 * Modal dialogs block inside the action that opens them, so a handler has to be registered before
 * that action and must close the dialog itself. What a test needs stored is saved before Abrir(),
 * which loads it.
 */
#include "ui/fichas/ficha_pagamentos.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "model/alimentando.h"
#include "model/dependente.h"
#include "model/ini.h"
#include "tests/support/numeros_no_arquivo.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/ficha_lista_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "ui/fichas/escolha_dependente.h"
#include "ui/fichas/quadros_pagamentos.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"

namespace
{

// A CPF whose check digits are right, kept as bare digits because that is the stored form; the
// field shows the same number as 529.982.247-25.
const QString CpfMedico = QStringLiteral("52998224725");

class FichaPagamentosTest : public FichaListaTeste<TfmPagtos>
{
  protected:
    // The declaration is opened only once the base fixture is ready, and a fatal failure while
    // opening it ends the set-up there. The payment order is set to true before each test, so no
    // test here depends on the value another one left; the search test turns it off for itself.
    void SetUp() override
    {
        FichaListaTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(AbrirDeclaracao());
        TIni::Create()->SetOrdPagamentoItem(true);
    }

    // Stores one payment and saves it at once, so the form finds it when opened. The 10.0 in the
    // non-deductible part gives a closed code something to empty, and `pago` has to stay above it
    // where no refusal is expected. A `chave` of 0 means that no dependant or recipient is
    // attached.
    void Guardar(const char* codigo, double pago, int chave = 0)
    {
        auto pagamento = std::make_unique<Pagamento>(CpfDeclarante);
        pagamento->SetCodigo(QString::fromLatin1(codigo));
        pagamento->SetNome(QStringLiteral("BENEFICIARIO"));
        pagamento->SetValorPago(pago);
        pagamento->SetValorDedutivel(10.0);
        pagamento->SetChaveDependente(chave);
        Fachada()->IncluirPagamento(*id, std::move(pagamento));
        Fachada()->SalvarPagamentos(*id);
    }

    // The key is the caller's and not drawn from the list, so a test knows in advance which key a
    // chosen row must give; keys have to differ within one test.
    void GuardarDependente(int chave, const char* nome)
    {
        auto dependente = std::make_unique<Dependente>();
        dependente->SetChaveBeneficiario(chave);
        dependente->SetCodigo(QStringLiteral("21"));
        dependente->SetNome(QString::fromUtf8(nome));
        Fachada()->IncluirDependente(*id, std::move(dependente));
        Fachada()->SalvarDependentes(*id);
    }

    // The CPF fills both places marked %2: with CPF 123, a folder /tmp/x gives
    // /tmp/x/Dados/123/DEC123.xml. Both values go in through one arg() call, so a percent sign
    // inside the folder's path is not taken for a placeholder.
    QString Arquivo() const
    {
        return QStringLiteral("%1/Dados/%2/DEC%2.xml").arg(pasta.path(), CpfDeclarante);
    }
    // A file that cannot be opened gives a marker text and not empty bytes, so a file that
    // vanished is not mistaken for one that was emptied when two readings are compared.
    QByteArray Bytes() const
    {
        QFile arquivo(Arquivo());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
    }
    // The recipients' keys as the next run reads them, with the list's last key.
    std::pair<int, std::vector<int>> ChavesAlimentandos()
    {
        // The restart comes before the read, so the keys come from what was saved and not from a
        // list still in memory. The last key is returned beside the keys held because the two can
        // differ: the last key given may belong to nobody.
        Reiniciar();
        auto lista = Fachada()->RecuperarAlimentandos(*id);
        std::vector<int> chaves;
        for (int i = 0; i < lista->Quantidade(); ++i)
            chaves.push_back(lista->Obter(i)->GetChave());
        return {lista->GetUltimoNroOrdem(), chaves};
    }

    // A recipient, ANA SOUZA, stored with the list's next key, and a payment of code 05.
    void GuardarAlimentandoEPagamento()
    {
        auto ana = std::make_unique<Alimentando>();
        // In a list that has given out no key yet this is 1. The numbering tests later rewrite
        // this recipient's key in the file, which is why the list is saved below and not just
        // filled.
        ana->SetChave(Fachada()->RecuperarAlimentandos(*id)->ObterProximoNroOrdem());
        ana->SetNome(QStringLiteral("ANA SOUZA"));
        Fachada()->IncluirAlimentando(*id, std::move(ana));
        Fachada()->SalvarAlimentandos(*id);
        Guardar("05", 500.0);
    }

    TGridBox* Codigo() const { return Controle<TGridBox>("gbTipopagto"); }
    TEditValor* Pago() const { return Controle<TEditValor>("ceValorPago"); }
    TEditValor* Dedutivel() const { return Controle<TEditValor>("ceValorDedutivel"); }
    QLineEdit* Pessoa() const { return Controle<QLineEdit>("leNomeDependenteAlimentando"); }

    // The contribution notice that leaving code 13 or 14 shows, read and closed.
    void FecharAvisoContribuicao(QString* texto = nullptr)
    {
        // Must be called before the code is changed, because the notice is modal and the change
        // does not return until it is closed. The pointer is captured by value, so the string
        // behind it has to outlive the notice; without a pointer the notice is just closed.
        AoMostrar<TFrPagamentosQuadro17_8_1>(&janela, [texto](TFrPagamentosQuadro17_8_1* quadro) {
            if (texto)
                *texto = quadro->Texto();
            quadro->accept();
        });
    }

    // The recipients' dialog opened from the ficha's field, `antes` done in it first, and then
    // "Adicionar" clicked where the list has no key left: no name is asked, and the list keeps its
    // one recipient.
    void AdicionarAlimentandoSemNumero(const std::function<void(TfmDependentesAlimentandos*)>& antes = {})
    {
        // Both start at -1, which neither expectation accepts: if the dialog does not open, the
        // handler does not run and the test fails instead of passing on untouched values.
        int nomesPedidos = -1;
        int linhas = -1;
        AoMostrar<TfmDependentesAlimentandos>(&janela, [&](TfmDependentesAlimentandos* dialogo) {
            // `antes` runs before the guard below exists, so it may open the name dialog itself.
            // From the guard on, an opening of that dialog is counted, and the click on Adicionar
            // must leave the count at 0.
            if (antes)
                antes(dialogo);
            const DialogoProibido<TFmEditarNomeDependenteAlimentando> nome;
            dialogo->BotaoAdicionar()->click();
            nomesPedidos = nome.Abertos();
            linhas = dialogo->Grade()->rowCount();
            dialogo->reject();
        });
        // Giving the field the focus is what opens the dialog. The handler holds references to the
        // two locals above, so it must have run before this method returns.
        Entrar(Pessoa());
        Reativar();
        EXPECT_EQ(nomesPedidos, 0);
        EXPECT_EQ(linhas, 1);
    }
};

TEST_F(FichaPagamentosTest, ShowsItsCaptionsAndStartsANewPayment)
{
    EXPECT_EQ(ficha->GetTitulo(), QStringLiteral("Pagamentos e Doações Efetuados"));
    EXPECT_EQ(ficha->property("helpContext").toInt(), 7001);
    Abrir();
    // Nothing was stored, so opening the form starts a payment by itself; the cursor waits on the
    // code, and the person's name stays hidden until a code asks for it.
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(QApplication::focusWidget(), Codigo());
    EXPECT_EQ(Controle<QLabel>("lValornaodedut")->text(),
              QStringLiteral("Parcela não dedutível / valor reembolsado"));
    EXPECT_EQ(ficha->Navegador()->Botao(nbFirst)->toolTip(), QStringLiteral("Primeiro pagamento"));
    EXPECT_FALSE(Pessoa()->isVisible());
}

TEST_F(FichaPagamentosTest, TheCodeOpensTheDeductiblePartAndTheDependantsName)
{
    struct Caso {
        const char* codigo;
        bool parcela;
        bool pessoa;
    };
    // The order matters for the closed codes: 13 follows 12 and 17 follows 16, both open, so each
    // has a part to close and empty. Codes 03 and 06 show the person as well as the part.
    const Caso casos[] = {{"01", true, false},  {"03", true, true},  {"06", true, true},  {"12", true, false},
                          {"13", false, false}, {"16", true, false}, {"17", false, false}};
    Guardar("07", 100.0);
    Abrir();
    for (const Caso& caso : casos) {
        const QString codigo = QString::fromLatin1(caso.codigo);
        if (codigo == QStringLiteral("13"))
            FecharAvisoContribuicao();
        Preencher(Codigo(), codigo, Controle("leNomebenef"));
        EXPECT_EQ(Dedutivel()->isEnabled(), caso.parcela) << caso.codigo;
        EXPECT_EQ(Pessoa()->isVisible(), caso.pessoa) << caso.codigo;
        EXPECT_EQ(ficha->Atual()->GetCodigo(), codigo);
        if (!caso.parcela) {
            // Closed: emptied, and nothing is deducted from the payment.
            EXPECT_TRUE(Dedutivel()->text().isEmpty());
            EXPECT_EQ(ficha->Atual()->GetValorDedutivel(), 0.0) << caso.codigo;
        }
        // Put back for the next round: the part is 10.0 again after 12, so reading 0.0 after 13
        // shows that the new code emptied it and not that it was empty before.
        ficha->Atual()->SetValorDedutivel(10.0);
    }
}

// The longest descriptions of the codes show whole beside the code, never cut at the right.
TEST_F(FichaPagamentosTest, TheLongestCodeDescriptionShowsWhole)
{
    Guardar("10", 100.0);
    Abrir();
    QLabel* descricao = Controle<TBevelLabel>("bvlTipopagto")->BLabel();
    const QString texto = descricao->text();
    ASSERT_TRUE(texto.startsWith(QStringLiteral("Dentistas"))) << texto.toStdString();
    const QSize espaco = descricao->contentsRect().size();
    const TAjusteTexto ajuste = TBevelLabel::AjustarTexto(descricao->font(), texto, espaco);
    const QFontMetrics metrica(ajuste.fonte);
    // The fitting chose the font and whether to wrap; the space taken is measured again here, so
    // its word is not simply believed. Wrapped text is laid out within the label's width and its
    // height is what may overflow; on one line the whole advance has to fit across.
    const QRect ocupado = ajuste.quebrar
                              ? metrica.boundingRect(QRect(QPoint(), espaco), Qt::TextWordWrap, texto)
                              : QRect(0, 0, metrica.horizontalAdvance(texto), metrica.height());
    EXPECT_LE(ocupado.width(), espaco.width());
    EXPECT_LE(ocupado.height(), espaco.height());
    // Shrinking the font far enough would satisfy the two checks above whatever the text, so a
    // floor of 8 pixels keeps that from passing.
    EXPECT_GE(QFontInfo(ajuste.fonte).pixelSize(), 8) << "still readable";

    // As drawn: the text begins at the left and ends before the right edge.
    const QImage imagem = descricao->grab().toImage();
    // The top right pixel is taken as the background and other colours count as ink. The 8 columns
    // at the left must hold some, which also catches a label drawn blank, and the last 3 must hold
    // none: in an image 200 pixels wide those are columns 197 to 199.
    const QRgb fundo = imagem.pixel(imagem.width() - 1, 0);
    bool tintaAEsquerda = false;
    bool tintaNaBorda = false;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < 8; ++x)
            tintaAEsquerda = tintaAEsquerda || imagem.pixel(x, y) != fundo;
        for (int x = imagem.width() - 3; x < imagem.width(); ++x)
            tintaNaBorda = tintaNaBorda || imagem.pixel(x, y) != fundo;
    }
    EXPECT_TRUE(tintaAEsquerda);
    EXPECT_FALSE(tintaNaBorda);
}

TEST_F(FichaPagamentosTest, ANonDeductiblePartAbovePaidIsRefusedAndKeepsTheFocus)
{
    Guardar("07", 100.0);
    Abrir();
    Preencher(Dedutivel(), QStringLiteral("150"), Controle("leNomebenef"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral(
                                       "Valor Reembolsado ou Parcela Não Dedutível maior que valor pago.")});
    // The return of the focus may still be queued when Preencher comes back, so pending events are
    // run before asking which control holds it. The refusal itself comes from 150 being above the
    // 100.0 paid.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Dedutivel());
    // A part within the amount paid is written at once.
    Preencher(Dedutivel(), QStringLiteral("50"), Controle("leNomebenef"));
    // The test asks for no save: leaving the field with 50, within the 100.0 paid, stores the
    // payment, so the form has nothing pending and the facade's list already gives 50.0.
    EXPECT_FALSE(ficha->GetModificado());
    EXPECT_EQ(Fachada()->RecuperarPagamentos(*id, OrdemInsercao)->Obter(0)->GetValorDedutivel(), 50.0);
}

TEST_F(FichaPagamentosTest, CodeThirteenShowsTheNoticeAndTheTwelvePercentStatement)
{
    Abrir();
    QString aviso;
    FecharAvisoContribuicao(&aviso);
    Preencher(Codigo(), QStringLiteral("13"), Controle("leNomebenef"));
    EXPECT_EQ(aviso, TFrPagamentosQuadro17_8_1::TextoPrincipal(13));
    EXPECT_TRUE(aviso.startsWith(
        QStringLiteral("As deduções relativas às contribuições para entidades de previdência")));
    // The text for 14 is asked by its number without opening a notice, so this checks the wording
    // and not that choosing code 14 shows it.
    EXPECT_TRUE(TFrPagamentosQuadro17_8_1::TextoPrincipal(14).startsWith(QStringLiteral(
        "As deduções relativas às contribuições para o Fapi destinadas a custear benefícios")));

    // No taxable income yet: any contribution goes past 12% of it.
    QStringList valores;
    // Filled inside the handler and compared after it: had the statement not appeared, they would
    // still be empty and the comparisons below would fail.
    QString titulo;
    QString texto;
    AoMostrar<TfrPagamentosQuadro17_8_7>(&janela, [&](TfrPagamentosQuadro17_8_7* quadro) {
        valores = quadro->Valores();
        titulo = quadro->windowTitle();
        texto = quadro->Texto();
        quadro->accept();
    });
    Preencher(Pago(), QStringLiteral("1000"), Controle("leNomebenef"));
    EXPECT_EQ(titulo, QStringLiteral("Limite de Contribuição à Previdência Privada e FAPI"));
    EXPECT_EQ(valores,
              (QStringList{QStringLiteral("1.000,00"), QStringLiteral("0,00"), QStringLiteral("1.000,00"),
                           QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_TRUE(texto.contains(QStringLiteral("     De acordo com os dados de sua declaração, o total de "
                                              "deduções é R$ 1.000,00 e o limite legal é R$ "
                                              "0,00, conforme o demonstrativo abaixo.")));
}

TEST_F(FichaPagamentosTest, IncentiveDonationsAboveSixPercentOfTheTaxShowTheirStatement)
{
    Abrir();
    Preencher(Codigo(), QStringLiteral("16"), Controle("leNomebenef"));
    // No tax without income: any donation goes past 6% of it.
    QStringList valores;
    QString titulo;
    // The statement comes when the amount is left and not when the code is, so the handler is
    // registered between the two. With a tax of 0,00 the 6% is also 0,00, and the 250 typed goes
    // past it.
    AoMostrar<TfrPagamentosQuadro17_8_8>(&janela, [&](TfrPagamentosQuadro17_8_8* quadro) {
        valores = quadro->Valores();
        titulo = quadro->windowTitle();
        quadro->accept();
    });
    Preencher(Pago(), QStringLiteral("250"), Controle("leNomebenef"));
    EXPECT_EQ(titulo, QStringLiteral("Limite de Dedução de Incentivo"));
    EXPECT_EQ(valores,
              (QStringList{QStringLiteral("0,00"), QStringLiteral("250,00"), QStringLiteral("0,00"),
                           QStringLiteral("250,00"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
}

TEST_F(FichaPagamentosTest, CodeFifteenTellsWhichDonationsCount)
{
    Abrir();
    Preencher(Codigo(), QStringLiteral("15"), Controle("leNomebenef"));
    // This word arrives among the recorded messages and not in a dialog of its own, so no handler
    // is registered. The list is asserted to hold something before front() is used, which needs a
    // first element.
    ASSERT_FALSE(mensagens->Textos().isEmpty());
    EXPECT_TRUE(mensagens->Textos().front().contains(QStringLiteral(
        "poderão ser deduzidas na Declaração de VESK, observado o limite de 6% (para o total")));
}

TEST_F(FichaPagamentosTest, AnInvalidBeneficiaryNumberIsAWarningAndIsEmptied)
{
    Guardar("07", 100.0);
    Abrir();
    auto* ni = Controle<QLineEdit>("eCnpjcpf");
    // The CPF check digits for 123456789 are 09, so a number ending in 00 fails. Field and payment
    // are both emptied, so a refused number does not linger in the model while the screen shows
    // none.
    Preencher(ni, QStringLiteral("12345678900"), Pago());
    ASSERT_FALSE(mensagens->Mensagens().empty());
    EXPECT_EQ(mensagens->Mensagens().front().tipo, TTipoDialogo::Aviso);
    EXPECT_TRUE(ni->text().isEmpty());
    EXPECT_TRUE(ficha->Atual()->GetNIBeneficiario().isEmpty());
    // Cleared so that the empty list expected below speaks for the valid number alone. That number
    // is then held in two forms: masked in the field, bare digits in the payment.
    mensagens->Limpar();
    Preencher(ni, CpfMedico, Pago());
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(ni->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(ficha->Atual()->GetNIBeneficiario(), CpfMedico);
}

// A number copied from a receipt comes punctuated: its digits are taken and checked as if
// typed, nothing punctuated is stored, and a CNPJ shows whole once the field is left.
TEST_F(FichaPagamentosTest, APunctuatedNumberPastedIsTakenAsItsDigits)
{
    // A null `mensagem` means that the number must be taken without a word. The last case is told
    // to the user and still kept in field and payment, unlike a number with wrong check digits,
    // which is emptied.
    struct Caso {
        const char* colado;
        QString numero;
        const char* mostrado;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"11.222.333/0001-81", QStringLiteral("11222333000181"), "11.222.333/0001-81", nullptr},
        {"529.982.247-25", CpfMedico, "529.982.247-25", nullptr},
        {"111.444.777-35", QStringLiteral("11144477735"), "111.444.777-35",
         "Numero de inscrição no CPF do beneficiário não pode ser o mesmo do declarante."},
    };
    Guardar("07", 100.0);
    Abrir();
    auto* ni = Controle<QLineEdit>("eCnpjcpf");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.colado);
        mensagens->Limpar();
        Colar(ni, QString::fromUtf8(caso.colado), Pago());
        EXPECT_EQ(ficha->Atual()->GetNIBeneficiario(), caso.numero);
        EXPECT_EQ(ni->text(), QString::fromUtf8(caso.mostrado));
        if (caso.mensagem)
            EXPECT_TRUE(mensagens->Textos().contains(QString::fromUtf8(caso.mensagem)))
                << mensagens->Textos().join(u'|').toStdString();
        else
            EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join(u'|').toStdString();
    }
}

TEST_F(FichaPagamentosTest, ChoosingADependantFillsTheNameAndAnotherCodeClearsIt)
{
    GuardarDependente(1, "MARIA");
    GuardarDependente(2, "PEDRO");
    Guardar("03", 500.0);
    Abrir();
    EXPECT_TRUE(Pessoa()->isVisible());
    AoMostrar<TfmDependentesAlimentandos>(&janela, [](TfmDependentesAlimentandos* dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Despesas com instrução do dependente"));
        EXPECT_FALSE(dialogo->BotaoAdicionar()->isVisible());
        EXPECT_EQ(dialogo->Grade()->rowCount(), 2);
        // Grid rows count from 0, so row 1 is PEDRO, whose key is 2. Taking the second row tells a
        // real choice from the first row being used by default.
        dialogo->Grade()->setCurrentCell(1, 1);
        dialogo->BotaoOk()->click();
    });
    Entrar(Pessoa());
    Reativar();
    EXPECT_EQ(ficha->Atual()->GetChaveDependente(), 2);
    EXPECT_EQ(Pessoa()->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(QApplication::focusWidget(), Controle("leNomebenef"));

    // The dependant goes with the code it was chosen under: passing from 03 to 04 sets the key to
    // 0 and empties the name, though both are codes for a payment that may have one.
    Preencher(Codigo(), QStringLiteral("04"), Controle("leNomebenef"));
    EXPECT_EQ(ficha->Atual()->GetChaveDependente(), 0);
    EXPECT_TRUE(Pessoa()->text().isEmpty());
}

TEST_F(FichaPagamentosTest, WithoutDependantsTheChoiceCannotBeConfirmed)
{
    // Key 7 belongs to no stored dependant. The grid still has one row, so its row count does not
    // tell whether somebody can be chosen; the disabled OK does. Cancelling must leave the 7 as it
    // was and not reset it to 0.
    Guardar("03", 500.0, 7);
    Abrir();
    AoMostrar<TfmDependentesAlimentandos>(&janela, [](TfmDependentesAlimentandos* dialogo) {
        EXPECT_FALSE(dialogo->BotaoOk()->isEnabled());
        EXPECT_EQ(dialogo->Grade()->rowCount(), 1);
        dialogo->reject();
    });
    Entrar(Pessoa());
    Reativar();
    EXPECT_EQ(ficha->Atual()->GetChaveDependente(), 7);
}

TEST_F(FichaPagamentosTest, RecipientsAreAddedRenamedAndDeletedInTheChoice)
{
    Guardar("05", 500.0);
    Abrir();
    // Dialogs nest here: the name dialog opens inside the click on Adicionar or Editar, so its
    // handler is registered anew just before each of those clicks.
    AoMostrar<TfmDependentesAlimentandos>(&janela, [this](TfmDependentesAlimentandos* dialogo) {
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Despesas com instrução do alimentando"));
        EXPECT_FALSE(dialogo->BotaoOk()->isEnabled());
        // A blank name adds nobody, but its key is spent.
        AoMostrar<TFmEditarNomeDependenteAlimentando>(
            &janela, [](TFmEditarNomeDependenteAlimentando* nome) { nome->BotaoOk()->click(); });
        dialogo->BotaoAdicionar()->click();
        EXPECT_TRUE(dialogo->Grade()->item(0, 0) == nullptr);
        AoMostrar<TFmEditarNomeDependenteAlimentando>(&janela, [](TFmEditarNomeDependenteAlimentando* nome) {
            nome->Nome()->setText(QStringLiteral("ANA SOUZA"));
            nome->BotaoOk()->click();
        });
        dialogo->BotaoAdicionar()->click();
        // The blank name took key 1 with it, so the first recipient kept gets 2.
        EXPECT_EQ(dialogo->Grade()->item(0, 0)->text(), QStringLiteral("2"));
        EXPECT_EQ(dialogo->Grade()->item(0, 1)->text(), QStringLiteral("ANA SOUZA"));
        AoMostrar<TFmEditarNomeDependenteAlimentando>(&janela, [](TFmEditarNomeDependenteAlimentando* nome) {
            nome->Nome()->setText(QStringLiteral("ANA SOUZA LIMA"));
            nome->BotaoOk()->click();
        });
        dialogo->BotaoEditar()->click();
        EXPECT_EQ(dialogo->Grade()->item(0, 1)->text(), QStringLiteral("ANA SOUZA LIMA"));
        dialogo->BotaoOk()->click();
    });
    Entrar(Pessoa());
    Reativar();
    EXPECT_EQ(ficha->Atual()->GetChaveDependente(), 2);
    EXPECT_EQ(Pessoa()->text(), QStringLiteral("ANA SOUZA LIMA"));

    // Deleting the only recipient, then cancelling: the deletion stays.
    Entrar(Controle("leNomebenef"));
    // The focus was sent to the beneficiary's name first, because the dialog opens on entering the
    // field and a field that already has the focus is not entered.
    AoMostrar<TfmDependentesAlimentandos>(&janela, [](TfmDependentesAlimentandos* dialogo) {
        dialogo->Grade()->setCurrentCell(0, 1);
        dialogo->BotaoExcluir()->click();
        EXPECT_FALSE(dialogo->BotaoOk()->isEnabled());
        EXPECT_FALSE(dialogo->BotaoEditar()->isEnabled());
        EXPECT_FALSE(dialogo->BotaoExcluir()->isEnabled());
        dialogo->reject();
    });
    Entrar(Pessoa());
    Reativar();
    EXPECT_EQ(Fachada()->RecuperarAlimentandos(*id)->Quantidade(), 0);
    // Cancelling brings back neither the recipient nor the link: the payment that held key 2 now
    // holds 0, so it does not point to someone who is gone.
    EXPECT_EQ(Fachada()->RecuperarPagamentos(*id, OrdemInsercao)->Obter(0)->GetChaveDependente(), 0);
}

// A recipients' list that holds the highest key (a file another program left) takes no new
// recipient: "Adicionar" tells it and asks for no name; the list and the file stay as they were.
TEST_F(FichaPagamentosTest, ARecipientsListHoldingTheHighestKeyAsksForNoName)
{
    GuardarAlimentandoEPagamento();
    // Two ways for the numbering to be used up: a recipient holds the highest key while the last
    // key says 3, or the last key is the highest while the one recipient holds 1. Either alone
    // must be enough to refuse a new recipient.
    const std::pair<int, std::vector<int>> guardadas[] = {{3, {MaiorNumero}}, {MaiorNumero, {1}}};
    for (const auto& [ultimo, chaves] : guardadas) {
        SCOPED_TRACE(ultimo);
        // The keys are rewritten as part of the restart and the declaration is opened after it, so
        // the form works on the rewritten numbers and not on the ones GuardarAlimentandoEPagamento
        // left.
        execucao->Reiniciar([&] {
            ReescreverNumerosDaLista(Arquivo(), QStringLiteral("Alimentandos"), QStringLiteral("Chave"),
                                     ultimo, chaves);
        });
        AbrirDeclaracao();
        // Taken before the form opens, so the first comparison covers opening it, the refused
        // Adicionar and Desativar together; the second covers the restart and the reading back as
        // well.
        const QByteArray antes = Bytes();
        mensagens->Limpar();
        Abrir();
        AdicionarAlimentandoSemNumero();
        EXPECT_EQ(mensagens->Textos(), QStringList{PalavrasSemNumero});
        ficha->Desativar();
        EXPECT_EQ(Bytes(), antes);
        EXPECT_EQ(ChavesAlimentandos(), std::make_pair(ultimo, chaves));
        EXPECT_EQ(Bytes(), antes);
    }
}

// The highest key spent where no recipient keeps it: the recipient who took it deleted, or a name
// left blank (whose key is spent all the same). "Adicionar" tells the list's numbering and asks for
// no name; the list keeps its recipient and its last key.
TEST_F(FichaPagamentosTest, ARecipientsListWhoseHighestKeyNoRecipientHoldsAsksForNoName)
{
    GuardarAlimentandoEPagamento();
    for (const QString& nome : {QStringLiteral("PEDRO"), QString()}) {
        SCOPED_TRACE(nome.isEmpty() ? "um nome deixado em branco" : "o alimentando que a levou excluído");
        execucao->Reiniciar([&] {
            // One below the highest, so a single key is left: the first Adicionar, in the handler
            // below, spends MaiorNumero, and the second, made by AdicionarAlimentandoSemNumero,
            // finds none.
            ReescreverNumerosDaLista(Arquivo(), QStringLiteral("Alimentandos"), QStringLiteral("Chave"),
                                     MaiorNumero - 1, {1});
        });
        AbrirDeclaracao();
        mensagens->Limpar();
        Abrir();
        // The highest key handed to the name typed, and its recipient deleted when there is one.
        AdicionarAlimentandoSemNumero([&](TfmDependentesAlimentandos* dialogo) {
            // The name typed and OK clicked as the user does, once the dialog holds the keyboard (on
            // a busy machine it may not hold it yet as it shows): the click leaves the name.
            AoMostrar<TFmEditarNomeDependenteAlimentando>(
                &janela, [&](TFmEditarNomeDependenteAlimentando* novo) {
                    novo->Nome()->setText(nome);
                    EXPECT_TRUE(EsperarQue([novo] { return QApplication::focusWidget() == novo->Nome(); }));
                    QTest::mouseClick(novo->BotaoOk(), Qt::LeftButton);
                });
            dialogo->BotaoAdicionar()->click();
            if (!nome.isEmpty()) {
                // The new recipient stands in row 1, after ANA SOUZA, and is already the current
                // row, so Excluir needs no selection. That the right one went is seen at the end,
                // where key 1 is still held.
                EXPECT_EQ(dialogo->Grade()->item(1, 0)->text(), QString::number(MaiorNumero));
                dialogo->BotaoExcluir()->click();
            }
        });
        // The blank name is refused as it is left, as any blank name is.
        const QStringList ditas = nome.isEmpty()
                                      ? QStringList{QStringLiteral("Nome inválido."), PalavrasSemNumero}
                                      : QStringList{PalavrasSemNumero};
        EXPECT_EQ(mensagens->Textos(), ditas);
        ficha->Desativar();
        // The last key stays at the highest although the list holds just key 1: a spent key is not
        // given out again.
        EXPECT_EQ(ChavesAlimentandos(), std::make_pair(MaiorNumero, std::vector<int>{1}));
    }
}

TEST_F(FichaPagamentosTest, SearchAndAPendencyOnItsField)
{
    TIni::Create()->SetOrdPagamentoItem(false);
    Guardar("07", 100.0);
    Guardar("01", 100.0);
    Abrir();
    EXPECT_EQ(Controle<QLabel>("lPesquisar")->text(), QStringLiteral("código do pagamento:"));
    auto* pesquisa = Controle<TGridBox>("gbPesquisa");
    bool pode = true;
    // Code 11 is an entry of the search box, but the payments stored are 07 and 01, so the search
    // has to report it missing. The box's handler is called directly, with the row that IndexOf
    // finds for the code in column 0.
    pesquisa->OnClickItem(pesquisa, pesquisa->IndexOf(0, QStringLiteral("11")), 0, pode);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Pagamento com código 11 não encontrado."));
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Atenção"));
    QApplication::processEvents();
    ficha->Desativar();

    // Each pair joins a pendency's field name to the object name of its control, so a control
    // renamed in the form has to be renamed here as well.
    VerificarPendencias({
        {"Código do Pagamento", "gbTipopagto"},
        {"CPF/CNPJ do Beneficiário", "eCnpjcpf"},
        {"Nome do Beneficiário", "leNomebenef"},
        {"Valor do Pagamento ou Doação", "ceValorPago"},
        {"Valor da parcela não dedutível ou reemboldada", "ceValorDedutivel"},
        {"Nome do Dependente / Alimentando", "leNomeDependenteAlimentando"},
    });
}

} // namespace
