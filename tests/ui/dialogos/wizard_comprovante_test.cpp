/*
 * Checks how the amounts of an income statement get into a stored declaration. The first tests
 * fill a ComprovanteRendimentos by hand, pass it to the transport and read the declaration's
 * records afterwards. The later ones go through the assistant's pages with simulated clicks and
 * keys, and also check its messages, focus and buttons. Both rest on one fixture, where
 * Armazenar() must run before anything that uses id, because it stores the declaration and sets
 * that pointer. The complete and the simplified model take the same statement to different
 * records, so a change in the transport concerns both.
 */
#include "ui/dialogos/wizard_comprovante.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <ostream>

#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/outros_rendimentos.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "ui/dialogos/comprovante_rendimentos.h"
#include "ui/dialogos/wizard_comprovante_paginas.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grupo_opcoes.h"

namespace
{

// The check digits are right in these numbers, so the screens take the dependant's CPF and the
// CNPJ without a message. They are written bare, the form in which the statement and the
// declaration hold them.
const QString CpfWizard = QStringLiteral("11144477735");
const QString CpfDependenteWizard = QStringLiteral("52998224725");
const QString Cnpj = QStringLiteral("11222333000181");

// A run over a real facade with one stored declaration of the model the test asks for.
class ComprovanteTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        // A failed assertion here makes GoogleTest skip the test's body, so no test runs without
        // its folder and its facade.
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
    }
    void TearDown() override { execucao.reset(); }

    // Asked of the run at each call and not kept, so that after Reabrir() the tests reach the
    // facade of the restarted run.
    IFachadaVesk& F() const { return *execucao->Fachada(); }

    // Stores a declaration of the complete or the simplified model and leaves it loaded, with id
    // pointing to what the facade returns and not to the object made here. An assertion that fails
    // leaves only this function, so the callers wrap the call in ASSERT_NO_FATAL_FAILURE; without
    // that they would go on with an id that may be null.
    void Armazenar(bool completa)
    {
        auto novo = std::make_shared<IdDeclaracao>(CpfWizard);
        novo->SetCPF(CpfWizard);
        novo->SetNome(QStringLiteral("JOSE DA SILVA"));
        novo->SetCompleta(completa);
        ASSERT_NE(F().RecuperarDeclaracao(novo), nullptr);
        F().SalvarDeclaracao(*novo);
        id = F().RecuperarIdDeclaracao(CpfWizard);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    }

    // As closing the program and opening the declaration again.
    void Reabrir()
    {
        execucao->Reiniciar();
        id = F().RecuperarIdDeclaracao(CpfWizard);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    }

    // The paying sources of the holder, or those of the dependants if the argument is true. The
    // pointers are borrowed from the facade's list, and nothing here deletes them.
    std::vector<RendPJ*> Fontes(bool dependentes) const
    {
        std::vector<RendPJ*> fontes;
        const auto lista = F().RecuperarRendPJ(*id, dependentes);
        for (int i = 0; i < lista->Quantidade(); ++i)
            fontes.push_back(lista->Obter(i));
        return fontes;
    }

    // Lists the payments in the order the facade gives for OrdemAtual. The tests rely on that
    // order when they read the first and the second payment.
    std::vector<Pagamento*> Pagamentos() const
    {
        std::vector<Pagamento*> pagamentos;
        const auto lista = F().RecuperarPagamentos(*id, OrdemAtual);
        for (int i = 0; i < lista->Quantidade(); ++i)
            pagamentos.push_back(lista->Obter(i));
        return pagamentos;
    }

    // These three give references to the declaration's own records, so a value set through them is
    // there for the next transport to add to.
    RendIsentosNaoTributaveis& Isentos() const { return *F().RecuperarRendIsentosNaoTributaveis(*id); }
    RendTribExclusiva& Exclusivos() const { return *F().RecuperarRendTribExclusiva(*id); }
    RendImpostoPago& Outros() const { return *F().RecuperarRendImpostoPago(*id); }

    void Transportar(const ComprovanteRendimentos& c) const
    {
        TransporteComprovante::Transportar(F(), *id, c);
    }

    // A statement with every box filled.
    static ComprovanteRendimentos Completo()
    {
        // No two amounts are alike, so one carried to the wrong line shows up. The statement is
        // the holder's unless the test sets dependente. The seven exempt amounts, from 100.10 to
        // 700.70, add up to 2802.80, the sum to expect wherever they share a single line.
        ComprovanteRendimentos c;
        c.nomeFonte = QStringLiteral("EMPRESA LTDA");
        c.niFonte = Cnpj;
        c.totalRendimentos = 50000.00;
        c.previdenciaOficial = 5000.00;
        c.previdenciaPrivada = 1200.00;
        c.codigoPrevidenciaPrivada = QStringLiteral("13");
        c.pensaoAlimenticia = 3000.00;
        c.impostoRetidoFonte = 4500.55;
        c.isentoAposentadoria = 100.10;
        c.diariasAjudaCusto = 200.20;
        c.pensaoMolestiaGrave = 300.30;
        c.lucrosDividendos = 400.40;
        c.valoresMicroEmpresa = 500.50;
        c.indenizacoesRescisao = 600.60;
        c.outrosIsentos = 700.70;
        c.descricaoIsentos = QStringLiteral("BOLSA");
        c.decimoTerceiro = 4000.00;
        c.outrosExclusivos = 800.80;
        c.descricaoExclusivos = QStringLiteral("PLR");
        return c;
    }

    QTemporaryDir pasta;
    // Empty until SetUp() has a valid folder. It is declared after pasta, so it is also destroyed
    // before it.
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    EscopoMsgGravador mensagens;
};

// ---------------------------------------------------------------------------------------------
// Transport

TEST_F(ComprovanteTest, CompleteModelCarriesAHoldersStatementIntoEveryFichaAndKeepsItStored)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar(true));
    // Values present beforehand show that the transport adds to a line and does not replace it:
    // 1000.00 + 100.10 gives the 1100.10 expected below.
    Isentos().SetIsentoAposentadoria(1000.00);
    Isentos().SetIsentoOutros(50.00);
    Isentos().SetIsentoDescricao(QStringLiteral("PREMIO"));
    Exclusivos().SetOutros(10.00);
    Exclusivos().SetDescricaoOutros(QStringLiteral("JUROS"));
    Transportar(Completo());
    // The test itself saves nothing between the transport and the restart, so the amounts must
    // have been stored without its help.
    ASSERT_NO_FATAL_FAILURE(Reabrir());

    const auto fontes = Fontes(false);
    ASSERT_EQ(fontes.size(), 1u);
    EXPECT_EQ(fontes[0]->GetNomeFontePagadora(), QStringLiteral("EMPRESA LTDA"));
    EXPECT_EQ(fontes[0]->GetCGCCPF(), Cnpj);
    EXPECT_DOUBLE_EQ(fontes[0]->GetRedimentoPJ(), 50000.00);
    EXPECT_DOUBLE_EQ(fontes[0]->GetPrevidenciaOficial(), 5000.00);
    EXPECT_DOUBLE_EQ(fontes[0]->GetImpostoRetidoFonte(), 4500.55);
    EXPECT_DOUBLE_EQ(fontes[0]->GetDecimoTerceiro(), 4000.00);
    EXPECT_FALSE(fontes[0]->GetEhDependente());
    EXPECT_TRUE(Fontes(true).empty());

    EXPECT_DOUBLE_EQ(Isentos().GetIsentoAposentadoria(), 1100.10);
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoPensao(), 300.30);
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoLucros(), 400.40);
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoSocio(), 500.50);
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoIndenizacao(), 600.60);
    // Daily allowances and other exempt income both go to "Outros", and the description says so.
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoOutros(), 950.90);
    // The old text comes first, then a space and a comma, the statement's own text and the words
    // for the daily allowances. The description of the exclusive income below is joined with a
    // space alone.
    EXPECT_EQ(Isentos().GetIsentoDescricao(), QStringLiteral("PREMIO ,BOLSA Diárias e ajuda de custo"));
    EXPECT_DOUBLE_EQ(Isentos().GetRendDependentes(), 0.0);

    EXPECT_DOUBLE_EQ(Exclusivos().GetOutros(), 810.80);
    EXPECT_EQ(Exclusivos().GetDescricaoOutros(), QStringLiteral("JUROS PLR"));
    // The 13th salary reaches the exclusive income through the paying source only.
    EXPECT_DOUBLE_EQ(Exclusivos().ObterDecimoTerceiro(), 4000.00);

    const auto pagamentos = Pagamentos();
    ASSERT_EQ(pagamentos.size(), 2u);
    // The private pension, under the kind given in the statement, comes before the alimony under
    // 12, so the order is not that of the codes.
    EXPECT_EQ(pagamentos[0]->GetCodigo(), QStringLiteral("13"));
    EXPECT_DOUBLE_EQ(pagamentos[0]->GetValorPago(), 1200.00);
    EXPECT_EQ(pagamentos[1]->GetCodigo(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(pagamentos[1]->GetValorPago(), 3000.00);
    // The payer's name and number stay out of the payments, though the statement has both.
    for (const Pagamento* p : pagamentos) {
        EXPECT_TRUE(p->GetNome().isEmpty());
        EXPECT_TRUE(p->GetNIBeneficiario().isEmpty());
    }
}

TEST_F(ComprovanteTest, ADependantsStatementGoesToTheDependantsLinesUnderTheDependantsCpf)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar(true));
    ComprovanteRendimentos c = Completo();
    c.dependente = true;
    c.cpfDependente = CpfDependenteWizard;
    Isentos().SetRendDependentes(99.00);
    Transportar(c);

    const auto fontes = Fontes(true);
    ASSERT_EQ(fontes.size(), 1u);
    EXPECT_TRUE(fontes[0]->GetEhDependente());
    EXPECT_EQ(fontes[0]->GetCpfBeneficiario(), CpfDependenteWizard);
    EXPECT_TRUE(Fontes(false).empty());
    // 99,00 + the seven exempt amounts (2802,80); the holder's lines are untouched.
    EXPECT_DOUBLE_EQ(Isentos().GetRendDependentes(), 2901.80);
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoAposentadoria(), 0.0);
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoOutros(), 0.0);
    EXPECT_TRUE(Isentos().GetIsentoDescricao().isEmpty());
    EXPECT_DOUBLE_EQ(Exclusivos().GetRendDependentes(), 800.80);
    EXPECT_DOUBLE_EQ(Exclusivos().GetOutros(), 0.0);
    // The dependant's exclusive amount is kept twice: in the total of the dependants and in a list
    // beside the CPF it belongs to.
    const auto& porDependente = Exclusivos().GetRendimentosDependentes();
    ASSERT_EQ(porDependente.size(), 1u);
    EXPECT_EQ(porDependente[0]->GetIdentificacao(), CpfDependenteWizard);
    EXPECT_DOUBLE_EQ(porDependente[0]->GetValor(), 800.80);
    EXPECT_EQ(Pagamentos().size(), 2u);
}

TEST_F(ComprovanteTest, OnlyExemptAmountsMakeNoPayingSourceAndNoDescriptionChangeWithoutOne)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar(true));
    Isentos().SetIsentoDescricao(QStringLiteral("PREMIO"));
    Exclusivos().SetDescricaoOutros(QStringLiteral("JUROS"));
    ComprovanteRendimentos c;
    // Amounts with no description and no daily allowances: they are carried, but the texts already
    // there must stay as they are, without a stray separator.
    c.lucrosDividendos = 1234.56;
    c.outrosExclusivos = 10.00;
    Transportar(c);
    EXPECT_TRUE(Fontes(false).empty());
    EXPECT_TRUE(Fontes(true).empty());
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoLucros(), 1234.56);
    EXPECT_EQ(Isentos().GetIsentoDescricao(), QStringLiteral("PREMIO"));
    EXPECT_EQ(Exclusivos().GetDescricaoOutros(), QStringLiteral("JUROS"));
    EXPECT_TRUE(Pagamentos().empty());
}

TEST_F(ComprovanteTest, WhatMakesAPayingSource)
{
    struct Caso {
        const char* nome;
        void (*preencher)(ComprovanteRendimentos&);
        bool fonte;
    };
    // One filled item of the source is enough, even a cent of income, but a name made of blanks
    // counts as empty. Exempt amounts, alimony and private pension do not make a source, whatever
    // their value.
    const Caso casos[] = {
        {"nada", [](ComprovanteRendimentos&) {}, false},
        {"nome em branco", [](ComprovanteRendimentos& c) { c.nomeFonte = QStringLiteral("   "); }, false},
        {"nome", [](ComprovanteRendimentos& c) { c.nomeFonte = QStringLiteral("X"); }, true},
        {"número", [](ComprovanteRendimentos& c) { c.niFonte = Cnpj; }, true},
        {"rendimentos", [](ComprovanteRendimentos& c) { c.totalRendimentos = 0.01; }, true},
        {"previdência oficial", [](ComprovanteRendimentos& c) { c.previdenciaOficial = 1; }, true},
        {"imposto retido", [](ComprovanteRendimentos& c) { c.impostoRetidoFonte = 1; }, true},
        {"13º", [](ComprovanteRendimentos& c) { c.decimoTerceiro = 1; }, true},
        {"só isentos e pensão",
         [](ComprovanteRendimentos& c) {
             c.outrosIsentos = 1;
             c.pensaoAlimenticia = 1;
             c.previdenciaPrivada = 1;
         },
         false},
    };
    for (const Caso& caso : casos) {
        ComprovanteRendimentos c;
        caso.preencher(c);
        EXPECT_EQ(c.TemFontePagadora(), caso.fonte) << caso.nome;
    }
}

TEST_F(ComprovanteTest, RunningTheSameStatementTwiceAddsItTwice)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar(true));
    Transportar(Completo());
    Transportar(Completo());
    EXPECT_EQ(Fontes(false).size(), 2u);
    EXPECT_DOUBLE_EQ(Isentos().GetIsentoAposentadoria(), 200.20);
    EXPECT_DOUBLE_EQ(Exclusivos().GetOutros(), 1601.60);
    // The description keeps its first 60 characters.
    EXPECT_EQ(Isentos().GetIsentoDescricao(),
              QStringLiteral("BOLSA Diárias e ajuda de custo ,BOLSA Diárias e ajuda de cus"));
    EXPECT_EQ(Pagamentos().size(), 4u);
}

TEST_F(ComprovanteTest, PrivatePensionMakesAPaymentOnlyWithItsKind)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar(true));
    ComprovanteRendimentos c;
    c.previdenciaPrivada = 500.00;
    Transportar(c);
    EXPECT_TRUE(Pagamentos().empty());
    // The same amount again, now with its kind. The single payment found below can only come from
    // this second run.
    c.codigoPrevidenciaPrivada = QStringLiteral("14");
    Transportar(c);
    ASSERT_EQ(Pagamentos().size(), 1u);
    EXPECT_EQ(Pagamentos()[0]->GetCodigo(), QStringLiteral("14"));
}

TEST_F(ComprovanteTest, SimplifiedModelCarriesIntoOtherIncomeAndTaxPaid)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar(false));
    Outros().SetRendTribIsenNTribPFImpPago(1.00);
    Transportar(Completo());
    ComprovanteRendimentos dependente = Completo();
    dependente.dependente = true;
    dependente.cpfDependente = CpfDependenteWizard;
    Transportar(dependente);
    ASSERT_NO_FATAL_FAILURE(Reabrir());

    const auto fontes = Fontes(false);
    ASSERT_EQ(fontes.size(), 1u);
    EXPECT_DOUBLE_EQ(fontes[0]->GetRedimentoPJ(), 50000.00);
    EXPECT_DOUBLE_EQ(fontes[0]->GetImpostoRetidoFonte(), 4500.55);
    // No official contribution and no 13th salary on the line in this model.
    EXPECT_DOUBLE_EQ(fontes[0]->GetPrevidenciaOficial(), 0.0);
    EXPECT_DOUBLE_EQ(fontes[0]->GetDecimoTerceiro(), 0.0);
    ASSERT_EQ(Fontes(true).size(), 1u);
    EXPECT_EQ(Fontes(true)[0]->GetCpfBeneficiario(), CpfDependenteWizard);

    // 1.00 from before + 2802.80: in this model the holder's exempt amounts go to a single line,
    // and the dependants' amounts to another.
    EXPECT_DOUBLE_EQ(Outros().GetRendTribIsenNTribPFImpPago(), 2803.80);
    EXPECT_DOUBLE_EQ(Outros().GetRendTribExclPFImpPago(), 800.80);
    // The 13th salary has a line of its own here, one for the holder and one for the dependants,
    // since the paying source does not carry it.
    EXPECT_DOUBLE_EQ(Outros().GetRendTribExcl13Titular(), 4000.00);
    EXPECT_DOUBLE_EQ(Outros().GetRendTribIsenNTribDependentes(), 2802.80);
    EXPECT_DOUBLE_EQ(Outros().GetRendTribExclDependentes(), 800.80);
    EXPECT_DOUBLE_EQ(Outros().GetRendTribExcl13Dependentes(), 4000.00);
    // Both statements held alimony and a private pension with its kind, yet the simplified model
    // makes no payments of them.
    EXPECT_TRUE(Pagamentos().empty());
}

// ---------------------------------------------------------------------------------------------
// The assistant's screens, acted on as a user

class WizardTest : public ComprovanteTest
{
  protected:
    // The assistant is destroyed before the run it works on, so the base class comes last.
    void TearDown() override
    {
        wizard = nullptr;
        proprio.reset();
        ComprovanteTest::TearDown();
    }

    // Opens an assistant that the test owns, without going through the command, so that the test
    // can act and check in turn. The declaration has to be stored first, as the constructor takes
    // its id.
    void Abrir(bool completa)
    {
        ASSERT_NO_FATAL_FAILURE(Armazenar(completa));
        proprio = std::make_unique<TfrWizardComprovante>(*id, nullptr);
        wizard = proprio.get();
        wizard->Preparar();
        Ativar(*wizard);
    }

    // Handling the events still waiting lets a change of page or focus take effect before the next
    // check.
    void Clicar(QPushButton* botao)
    {
        QTest::mouseClick(botao, Qt::LeftButton);
        QApplication::processEvents();
    }
    void Avancar() { Clicar(wizard->btAvancar); }

    // A radio button is clicked on its mark, where the user clicks it.
    static void Escolher(QAbstractButton* opcao)
    {
        // Without a point the click would land in the middle of the button. A Qt radio button
        // answers on its mark and text, so a wide one with a short text would not notice it.
        QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(6, opcao->height() / 2));
        QApplication::processEvents();
    }

    // Types into a field the user entered, and leaves it with Tab.
    void Preencher(QLineEdit* campo, const QString& texto)
    {
        // The click makes the field run what it does on entering, and selecting the old text lets
        // the keys replace it. Tab then leaves the field, which sets off the check of its content.
        // With an empty text no key is typed and the old content stays, so a caller who wants a
        // blank field clears it first.
        QTest::mouseClick(campo, Qt::LeftButton);
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
    }

    void IrParaPagina(int pagina)
    {
        while (wizard->PaginaAtual() < pagina)
            Avancar();
    }

    // The assistant acted on: one the test made, or the one the command shows.
    TfrWizardComprovante* wizard = nullptr;
    std::unique_ptr<TfrWizardComprovante> proprio;
};

TEST_F(WizardTest, FapiBecomesAPaymentOfCode14InTheCompleteModel)
{
    ASSERT_NO_FATAL_FAILURE(Armazenar(true));
    bool mostrado = false;
    AoAbrirModal([this, &mostrado](QDialog& dialogo) {
        mostrado = true;
        auto& w = static_cast<TfrWizardComprovante&>(dialogo);
        // Avancar() works through this pointer, so it is set to the command's own assistant here
        // and cleared again at the end of the handler.
        wizard = &w;
        Avancar();
        Preencher(w.tabDadosFonte->leNomeFonte, QStringLiteral("EMPRESA LTDA"));
        Preencher(w.tabDadosFonte->leNIFonte, Cnpj);
        Avancar();
        Preencher(w.tabRendimentos->eContribuicaoPrevidenciaPrivada, QStringLiteral("1500,25"));
        // The second option of the group stands for code 14. The amount typed above with a decimal
        // comma must arrive as 1500.25.
        Escolher(w.tabRendimentos->rgPrevidenciaPrivFAPI->Botao(1));
        Avancar();
        Avancar();
        EXPECT_EQ(w.btAvancar->text(), TfrWizardComprovante::kFinalizar);
        Avancar();
        wizard = nullptr;
    });
    WizardComprovante::Executar(id);
    ASSERT_TRUE(mostrado);
    EXPECT_EQ(mensagens->Ultima().texto, TfrWizardComprovante::kTransportados);
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Personalizado);
    const auto pagamentos = Pagamentos();
    ASSERT_EQ(pagamentos.size(), 1u);
    EXPECT_EQ(pagamentos[0]->GetCodigo(), QStringLiteral("14"));
    EXPECT_DOUBLE_EQ(pagamentos[0]->GetValorPago(), 1500.25);
    ASSERT_EQ(Fontes(false).size(), 1u);
    EXPECT_EQ(Fontes(false)[0]->GetCGCCPF(), Cnpj);
}

TEST_F(WizardTest, ARetirementPartAboveTheLimitIsToldAndKeepsTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    IrParaPagina(3);
    TEditValor* campo = wizard->tabIsentos->eParcelaIsentaAposentadoria;
    ASSERT_TRUE(campo->hasFocus());
    // The limit itself is accepted. One cent more brings the message, and Tab does not get the
    // user out of the field.
    Preencher(campo, QStringLiteral("15132,00"));
    EXPECT_TRUE(mensagens->Mensagens().empty());
    Preencher(campo, QStringLiteral("15132,01"));
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().texto,
              QStringLiteral("O valor desse campo não pode superior a R$15.132,00."));
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Aviso);
    EXPECT_TRUE(campo->hasFocus());
}

TEST_F(WizardTest, LeavingTheTaxablePageWithoutAKindOfContributionAsksForIt)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    IrParaPagina(2);
    Preencher(wizard->tabRendimentos->eContribuicaoPrevidenciaPrivada, QStringLiteral("800"));
    // Moving within the page is no leaving of it.
    EXPECT_TRUE(mensagens->Mensagens().empty());
    Avancar();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Informe o Tipo de Dedução."));
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Personalizado);
    EXPECT_EQ(mensagens->Ultima().botoes, static_cast<TBotoesDialogo>(BotaoOk));
    // The message does not hold the user: the page has changed all the same.
    EXPECT_EQ(wizard->PaginaAtual(), 3);

    // Carried as it is: the amount makes no payment.
    Avancar();
    // This second step finishes the assistant, as page 4 is the last.
    Avancar();
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_TRUE(Pagamentos().empty());
}

TEST_F(WizardTest, AKindChosenLeavesThePageQuietly)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    IrParaPagina(2);
    Preencher(wizard->tabRendimentos->eContribuicaoPrevidenciaPrivada, QStringLiteral("800"));
    Escolher(wizard->tabRendimentos->rgPrevidenciaPrivFAPI->Botao(0));
    // The kind's click takes the user back to the amount.
    EXPECT_TRUE(wizard->tabRendimentos->eContribuicaoPrevidenciaPrivada->hasFocus());
    Avancar();
    EXPECT_TRUE(mensagens->Mensagens().empty());
}

TEST_F(WizardTest, TheSimplifiedModelClosesTheDeductionsAndCarriesIntoOtherIncome)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(false));
    const auto& rend = *wizard->tabRendimentos;
    for (QWidget* fechado : {static_cast<QWidget*>(rend.eContribuicaoPrevidenciaOficial),
                             static_cast<QWidget*>(rend.eContribuicaoPrevidenciaPrivada),
                             static_cast<QWidget*>(rend.rgPrevidenciaPrivFAPI),
                             static_cast<QWidget*>(rend.ePensaoAlimenticia)}) {
        EXPECT_FALSE(fechado->isEnabled()) << fechado->objectName().toStdString();
        EXPECT_EQ(fechado->focusPolicy(), Qt::NoFocus);
    }
    // isHidden() tells the widget's own state. isVisible() would be false for anything on a page
    // not yet reached, whatever the model.
    EXPECT_FALSE(rend.lAvisoSimplificda->isHidden());
    EXPECT_TRUE(wizard->tabIsentos->eIsentoDescricao->isHidden());
    EXPECT_TRUE(wizard->tabTribExclusiva->eDescOutros->isHidden());
    EXPECT_EQ(wizard->tabIsentos->lOutrosRendIsentos->text(), QStringLiteral("07. Outros"));
    EXPECT_EQ(wizard->tabTribExclusiva->lOutrosRendTribExclusiva->text(), QStringLiteral("02. Outros"));

    IrParaPagina(2);
    Preencher(wizard->tabRendimentos->eTotalRendimentos, QStringLiteral("30000"));
    // Tab skips the closed lines.
    EXPECT_TRUE(wizard->tabRendimentos->eImpostoRetidoFonte->hasFocus());
    Avancar();
    Preencher(wizard->tabIsentos->eParcelaIsentaAposentadoria, QStringLiteral("1000"));
    Avancar();
    Preencher(wizard->tabTribExclusiva->eDecimoTerceiro, QStringLiteral("2500"));
    // The button of the last page carries the statement, so the declaration is read only after it.
    Avancar();
    EXPECT_DOUBLE_EQ(Outros().GetRendTribIsenNTribPFImpPago(), 1000.00);
    EXPECT_DOUBLE_EQ(Outros().GetRendTribExcl13Titular(), 2500.00);
    ASSERT_EQ(Fontes(false).size(), 1u);
    EXPECT_DOUBLE_EQ(Fontes(false)[0]->GetRedimentoPJ(), 30000.00);
}

TEST_F(WizardTest, TheCompleteModelOpensEveryLine)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    EXPECT_TRUE(wizard->tabRendimentos->ePensaoAlimenticia->isEnabled());
    EXPECT_TRUE(wizard->tabRendimentos->lAvisoSimplificda->isHidden());
    EXPECT_FALSE(wizard->tabIsentos->eIsentoDescricao->isHidden());
    EXPECT_EQ(wizard->tabIsentos->lOutrosRendIsentos->text(), QStringLiteral("07. Outros (Especifique)"));
    EXPECT_EQ(wizard->tabTribExclusiva->lOutrosRendTribExclusiva->text(),
              QStringLiteral("02. Outros (Especifique)"));
}

TEST_F(WizardTest, ButtonsAndHelpFollowThePages)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    // What a page must show when it is reached, going forward or back. A null foco means that the
    // focus is not checked there.
    struct Passo {
        int pagina;
        bool voltar;
        QString avancar;
        int ajuda;
        QWidget* foco;
    };
    const Passo passos[] = {
        {0, false, TfrWizardComprovante::kAvancar, 14010, nullptr},
        {1, true, TfrWizardComprovante::kAvancar, 14011, wizard->tabDadosFonte->leNomeFonte},
        {2, true, TfrWizardComprovante::kAvancar, 14012, wizard->tabRendimentos->eTotalRendimentos},
        {3, true, TfrWizardComprovante::kAvancar, 14013, wizard->tabIsentos->eParcelaIsentaAposentadoria},
        {4, true, TfrWizardComprovante::kFinalizar, 14003, wizard->tabTribExclusiva->eDecimoTerceiro},
    };
    const auto conferir = [&](const Passo& p) {
        SCOPED_TRACE(p.pagina);
        EXPECT_EQ(wizard->PaginaAtual(), p.pagina);
        EXPECT_EQ(wizard->btVoltar->isEnabled(), p.voltar);
        EXPECT_TRUE(wizard->btAvancar->isEnabled());
        EXPECT_EQ(wizard->btAvancar->text(), p.avancar);
        EXPECT_EQ(wizard->property("helpContext").toInt(), p.ajuda);
        EXPECT_EQ(wizard->btAjuda->property("helpContext").toInt(), p.ajuda);
        if (p.foco) {
            EXPECT_TRUE(p.foco->hasFocus());
        }
    };
    conferir(passos[0]);
    for (int i = 1; i <= 4; ++i) {
        Avancar();
        conferir(passos[i]);
    }
    // The way back is walked too: from page 4 to 3 the button must turn from kFinalizar to
    // kAvancar again, and on page 0 the button for going back must be closed once more.
    for (int i = 3; i >= 0; --i) {
        Clicar(wizard->btVoltar);
        conferir(passos[i]);
    }
}

TEST_F(WizardTest, CancelCarriesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    IrParaPagina(1);
    // A name alone would make a paying source, so the empty list at the end shows that cancelling
    // kept the statement from being carried.
    Preencher(wizard->tabDadosFonte->leNomeFonte, QStringLiteral("EMPRESA LTDA"));
    Clicar(wizard->btCancelar);
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_TRUE(Fontes(false).empty());
}

TEST_F(WizardTest, EnterMovesToTheNextField)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    IrParaPagina(1);
    // Enter in a Qt dialog usually presses the default button. Here it must move the focus instead
    // and leave the page where it is.
    QTest::keyClick(wizard->tabDadosFonte->leNomeFonte, Qt::Key_Return);
    EXPECT_TRUE(wizard->tabDadosFonte->leNIFonte->hasFocus());
    EXPECT_EQ(wizard->PaginaAtual(), 1);
}

TEST_F(WizardTest, TheDependantsCpfAppearsWithItsChoiceAndIsCheckedOnLeaving)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    auto& inicial = *wizard->tabInicial;
    EXPECT_EQ(inicial.rgTipoRendimento->ItemIndex(), 0);
    EXPECT_TRUE(inicial.leCpfDependente->isHidden());
    EXPECT_TRUE(inicial.lCpfDependente->isHidden());
    // The second option is the dependant's. It opens the CPF field and puts the focus there at
    // once.
    Escolher(inicial.rgTipoRendimento->Botao(1));
    EXPECT_FALSE(inicial.leCpfDependente->isHidden());
    EXPECT_TRUE(inicial.leCpfDependente->isEnabled());
    EXPECT_TRUE(inicial.leCpfDependente->hasFocus());

    struct Caso {
        QString cpf;
        TTipoDialogo tipo;
        QString texto;
    };
    // A blank number is a warning, a wrong one an error. In 11111111111 the check digits would fit
    // the calculation, so a number of one repeated digit needs a refusal of its own.
    const Caso casos[] = {
        {QString(), TTipoDialogo::Aviso, QStringLiteral("Número de inscrição no CPF em branco.")},
        {QStringLiteral("11111111111"), TTipoDialogo::Erro,
         QStringLiteral("Número de inscrição no CPF inválido.")},
    };
    for (const Caso& caso : casos) {
        mensagens->Limpar();
        // Cleared by hand because the blank case types nothing. The messages were emptied as well,
        // so that exactly one can be expected for the case.
        inicial.leCpfDependente->clear();
        Preencher(inicial.leCpfDependente, caso.cpf);
        ASSERT_EQ(mensagens->Mensagens().size(), 1u) << caso.cpf.toStdString();
        EXPECT_EQ(mensagens->Ultima().tipo, caso.tipo);
        EXPECT_EQ(mensagens->Ultima().texto, caso.texto);
    }
    mensagens->Limpar();
    inicial.leCpfDependente->clear();
    Preencher(inicial.leCpfDependente, CpfDependenteWizard);
    EXPECT_TRUE(mensagens->Mensagens().empty());
    // The statement has the choice and the CPF while the first page is still open; it does not
    // wait for the end.
    EXPECT_TRUE(wizard->Comprovante().dependente);
    EXPECT_EQ(wizard->Comprovante().cpfDependente, CpfDependenteWizard);

    Escolher(inicial.rgTipoRendimento->Botao(0));
    EXPECT_TRUE(inicial.leCpfDependente->isHidden());
    EXPECT_FALSE(inicial.leCpfDependente->isEnabled());
}

TEST_F(WizardTest, ThePayersNumberIsCheckedAndPunctuatedOnLeavingAndBareOnEntering)
{
    ASSERT_NO_FATAL_FAILURE(Abrir(true));
    IrParaPagina(1);
    QLineEdit* numero = wizard->tabDadosFonte->leNIFonte;
    Preencher(numero, Cnpj);
    EXPECT_TRUE(mensagens->Mensagens().empty());
    EXPECT_EQ(numero->text(), QStringLiteral("11.222.333/0001-81"));
    QTest::mouseClick(numero, Qt::LeftButton);
    EXPECT_EQ(numero->text(), Cnpj);
    // The right last digit is 1. The number is reported as invalid, but the statement still takes
    // it as typed.
    Preencher(numero, QStringLiteral("11222333000180"));
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Aviso);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Número de inscrição no CNPJ/CPF inválido."));
    EXPECT_EQ(wizard->Comprovante().niFonte, QStringLiteral("11222333000180"));
}

TEST_F(WizardTest, ANullDeclarationIsRefused)
{
    // Caught by hand because the text is checked as well as the type. Reaching FAIL() means that
    // the call accepted the null pointer.
    try {
        WizardComprovante::Executar(nullptr);
        FAIL() << "no exception";
    } catch (const EVeskBase& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("ID com valor nil."));
    }
}

} // namespace
