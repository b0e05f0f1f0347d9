/*
 * Drives the two tax-paid fichas and the dependants' one through real focus changes and key
 * presses, then checks both what the widgets show and what the declaration holds. The path is the
 * same in most tests: a ficha is activated on a declaration, a field is typed into, and moving the
 * focus away makes the ficha ask, refuse or store. Message texts and queued answers go through the
 * recorder, while dialogs are handled by callbacks registered before the action that opens them.
 * Restarting and reading the value again shows that it was saved and not just held in memory.
 */
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "model/declaracao_completa.h"
#include "model/formatador.h"
#include "model/outros_rendimentos.h"
#include "model/pendencia.h"
#include "model/rend_discriminado.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/cenarios_teste.h"
#include "tests/ui/apoio/ficha_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "ui/fichas/ficha_imposto_pago.h"
#include "ui/fichas/ficha_rend_imposto_pago.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"

namespace
{

class FichasImpostoPagoTest : public FichaComDeclaracaoTest
{
  protected:
    // The cast is dereferenced unchecked, so call this only after Abrir(true). Like Registro(), it
    // asks the facade again at each call, so that a read after Reiniciar() does not use an object
    // fetched before it.
    DeclaracaoCompleta& Completa() { return *dynamic_cast<DeclaracaoCompleta*>(F().RecuperarDeclaracao(id)); }
    RendImpostoPago& Registro() { return *F().RecuperarRendImpostoPago(*id); }

    // Enters the field, replaces what it shows by `texto` and leaves it for `proximo`.
    static void Preencher(TEditValor* campo, const QString& texto, QWidget* proximo)
    {
        // The text is selected and deleted first, or the keys would mix with the amount already
        // shown. Leaving for `proximo` is what commits the amount, so any question it raises comes
        // up inside this call and its answer must be queued beforehand.
        Focar(campo);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
        Focar(proximo);
    }
};

TEST_F(FichasImpostoPagoTest, TaxPaidStoresItsAmountsAndSavesWhenLeft)
{
    Abrir(true);
    // Set before Ativar(), which loads the fields from the declaration: 12.34 has to appear as
    // "12,34" without marking the ficha as modified.
    Completa().SetImpostoComplementar(12.34);
    TfmImpPago ficha;
    ficha.Ativar(painel, *id);
    auto* complementar = ficha.findChild<TEditValor*>(QStringLiteral("ceImpComplemen"));
    auto* exterior = ficha.findChild<TEditValor*>(QStringLiteral("ceImpPagoExt"));
    auto* lei = ficha.findChild<TEditValor*>(QStringLiteral("ceImpRendaFonteLei"));
    EXPECT_EQ(complementar->text(), QStringLiteral("12,34"));
    EXPECT_EQ(QApplication::focusWidget(), complementar);
    EXPECT_FALSE(ficha.GetModificado());
    EXPECT_TRUE(
        ficha.findChild<QLabel*>(QStringLiteral("lAjudaImpComplemen"))->text().contains(u"(código 0246)"));

    // A minus cannot be typed; no income from abroad gives a limit of 0, and 0 asks nothing.
    Preencher(complementar, QStringLiteral("-150,00"), exterior);
    EXPECT_EQ(Completa().GetImpostoComplementar(), 150.00);
    EXPECT_TRUE(ficha.GetModificado());
    Preencher(exterior, QStringLiteral("0"), complementar);
    EXPECT_TRUE(mensagens->Textos().isEmpty());

    // Entering line 03 explains who fills it, every time.
    Focar(lei);
    Focar(complementar);
    Focar(lei);
    EXPECT_EQ(mensagens->Textos(),
              QStringList(2, TMsgErro::FmtMsgErr(QStringLiteral("%s"), {TfmImpPago::kAvisoLei11033})));
    ficha.Desativar();
    // Completa() now reads the declaration after the restart, so the 150.00 must have been stored.
    Reiniciar();
    EXPECT_EQ(Completa().GetImpostoComplementar(), 150.00);
}

TEST_F(FichasImpostoPagoTest, TaxPaidCaptionsAndHelpTextsDoNotOverlap)
{
    Abrir(true);
    TfmImpPago ficha;
    ficha.Ativar(painel, *id);
    QList<QLabel*> legendas, ajudas;
    for (const char* campo : {"ceImpComplemen", "ceImpPagoExt", "ceImpRendaFonteLei"})
        legendas << ficha.findChild<QLabel*>(QString::fromLatin1(campo) + QStringLiteral("Label"));
    for (const char* ajuda : {"lAjudaImpComplemen", "lAjudaImpPagoExt", "lAjudaImpRendaFonteLei"})
        ajudas << ficha.findChild<QLabel*>(QString::fromLatin1(ajuda));
    for (QLabel* ajuda : ajudas) {
        // The height a label needs for its text depends on its width; a lower label would cut off
        // the last lines.
        EXPECT_GE(ajuda->height(), ajuda->heightForWidth(ajuda->width())) << ajuda->text().toStdString();
        for (QLabel* legenda : legendas)
            EXPECT_FALSE(legenda->geometry().intersects(ajuda->geometry())) << legenda->text().toStdString();
        // A label always intersects itself, hence the exception for the same pointer.
        for (QLabel* outra : ajudas)
            EXPECT_TRUE(outra == ajuda || !outra->geometry().intersects(ajuda->geometry()));
    }
    for (QLabel* legenda : legendas)
        EXPECT_GE(legenda->width(), legenda->sizeHint().width());
}

TEST_F(FichasImpostoPagoTest, TaxPaidAbroadAboveTheLimitShowsTheLimitAndStaysAsTyped)
{
    Abrir(true);
    // Income of 40000.00 with nothing withheld, plus 10000.00 from abroad in month 5, makes the
    // tax with and without the foreign income differ. If they were equal the limit would be 0 and
    // the notice would not be put to the test.
    IncluirRendPJ(F(), *id, 40000.00, 0);
    F().RecuperarRendimentosPF(*id, false)->ObterPorMes(5)->SetRendExterior(10000.00);
    F().SalvarRendimentosPF(*id, false);
    const double com = Completa().CalcularImpostoComRendimentosExterior();
    const double sem = Completa().CalcularImpostoSemRendimentosExterior();
    ASSERT_GT(com - sem, 0.0);
    TfmImpPago ficha;
    ficha.Ativar(painel, *id);
    auto* exterior = ficha.findChild<TEditValor*>(QStringLiteral("ceImpPagoExt"));
    Focar(exterior);
    QTest::keyClicks(exterior, QStringLiteral("99999"));
    QStringList mostrados;
    // Registered before the focus moves, because the notice opens while the field is being left
    // and waits there to be closed.
    AoAbrirModal([&](QDialog& aviso) {
        EXPECT_EQ(aviso.windowTitle(), QStringLiteral("Limite de imposto pago no exterior"));
        for (const char* nome : {"bvlAvisoExteriorCom", "bvlAvisoExteriorSem", "bvlAvisoExteriorDiferenca"})
            mostrados << aviso.findChild<TBevelLabel*>(QString::fromLatin1(nome))->BLabel()->text();
        Clicar(aviso, "bbAvisoExteriorOk");
    });
    Focar(ficha.findChild<TEditValor*>(QStringLiteral("ceImpComplemen")));
    EXPECT_EQ(mostrados, (QStringList{Formatador::FormatarValor(com), Formatador::FormatarValor(sem),
                                      Formatador::FormatarValor(com - sem)}));
    // The notice only informs: the 99999.00 is stored uncut, though the limit shown is com - sem.
    EXPECT_EQ(Completa().GetImpostoPagoExterior(), 99999.00);
}

TEST_F(FichasImpostoPagoTest, TaxPaidPendenciesLandOnTheirFields)
{
    Abrir(true);
    TfmImpPago ficha;
    struct Caso {
        const char* campo;
        const char* controle;
    };
    // Plain activation focuses ceImpComplemen, so starting with ceImpPagoExt proves that the
    // pendency's field name chose the control. The second case then moves back on the same ficha.
    const Caso casos[] = {{"02. Imposto Pago no Exterior", "ceImpPagoExt"},
                          {"01. Imposto Complementar", "ceImpComplemen"}};
    for (const Caso& caso : casos) {
        ficha.AtivarPendencia(painel, *id,
                              Pendencia(true, 0, QStringLiteral("x"), QString::fromUtf8(caso.campo),
                                        QStringLiteral("Imposto Pago")));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(caso.controle));
    }
    EXPECT_THROW(ficha.AtivarPendencia(painel, *id,
                                       Pendencia(true, 0, QStringLiteral("x"), QStringLiteral("Outro"),
                                                 QStringLiteral("Imposto Pago"))),
                 std::runtime_error);
}

TEST_F(FichasImpostoPagoTest, ACarneLeaoEqualToTheTaxWithheldIsAskedAbout)
{
    Abrir(false);
    // The 500.00 withheld here is the amount typed as carnê-leão below, which triggers the
    // question.
    IncluirRendPJ(F(), *id, 10000.00, 500.00);
    TfmRendImpPago ficha;
    ficha.Ativar(painel, *id);
    EXPECT_EQ(ficha.GetTitulo(), QStringLiteral("Demais Rendimentos e Imposto Pago do Titular"));
    TEditValor* carneLeao = ficha.Campo(2);
    mensagens->Responder(TResultadoModal::Nao);
    Preencher(carneLeao, QStringLiteral("500,00"), ficha.Campo(4));
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral(
                  "Carnê-leão informado é igual ao valor do imposto retido na fonte.\nVocê confirma?")});
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Confirmação"));
    EXPECT_TRUE(mensagens->Ultima().focoNoSegundoBotao);
    EXPECT_EQ(Registro().GetImpComplementarPFImpPago(), 0.0);
    // The focus returns to the refused field only once pending events are processed.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), carneLeao);
    // Not left while so: asked again and answered "Não", the ficha stays on the amount as typed.
    EXPECT_THROW(ficha.Desativar(), ECampoRecusado);
    EXPECT_TRUE(ficha.isVisible());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), carneLeao);
    EXPECT_EQ(carneLeao->text(), QStringLiteral("500,00"));
    EXPECT_EQ(Registro().GetImpComplementarPFImpPago(), 0.0);

    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    // The field still shows the refused 500,00, so leaving it again repeats the question; this
    // time "Sim" lets the amount into the record.
    Focar(ficha.Campo(4));
    EXPECT_EQ(Registro().GetImpComplementarPFImpPago(), 500.00);
    // One cent apart asks nothing.
    mensagens->Limpar();
    Preencher(carneLeao, QStringLiteral("499,99"), ficha.Campo(4));
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    // Saved the moment it was left.
    Reiniciar();
    EXPECT_EQ(Registro().GetImpComplementarPFImpPago(), 499.99);
}

TEST_F(FichasImpostoPagoTest, OnlyTheHoldersExemptLineTakesAMinus)
{
    Abrir(false);
    TfmRendImpPago titular;
    titular.Ativar(painel, *id);
    for (int linha = 1; linha <= 6; ++linha) {
        SCOPED_TRACE(linha);
        Preencher(titular.Campo(linha), QStringLiteral("-7"), titular.Campo(linha == 1 ? 2 : 1));
        EXPECT_EQ(titular.Campo(linha)->Valor(), linha == 3 ? -7.0 : 7.0);
        mensagens->Limpar();
    }
    EXPECT_EQ(Registro().GetRendTribIsenNTribPFImpPago(), -7.0);
    titular.Desativar();
    TfmRendImpPagoDependente dependentes;
    dependentes.Ativar(painel, *id);
    // The same line number in the dependants' ficha drops the minus.
    Preencher(dependentes.Campo(3), QStringLiteral("-7"), dependentes.Campo(1));
    EXPECT_EQ(Registro().GetRendTribIsenNTribDependentes(), 7.0);
}

TEST_F(FichasImpostoPagoTest, TheAuxiliaryTableCarriesItsTotalIntoTheLine)
{
    Abrir(false);
    TfmRendImpPago ficha;
    ficha.Ativar(painel, *id);
    // Each handler is registered just before the click that opens its dialog. The table opens the
    // first entry, whose handler opens the second, whose handler confirms the table; `tabela`
    // stays alive throughout because its own handler is still running. The line receives 1000.00 +
    // 234.56 = 1234.56.
    AoAbrirModal([](QDialog& tabela) {
        AoAbrirModal([&tabela](QDialog& primeira) {
            PreencherEntrada(primeira, QStringLiteral("Aluguel"), 1000.00);
            AoAbrirModal([&tabela](QDialog& segunda) {
                PreencherEntrada(segunda, QStringLiteral("Pensão"), 234.56);
                Clicar(tabela, "bOk");
            });
            tabela.findChild<QPushButton*>(QStringLiteral("btAdicionar"))->click();
        });
        tabela.findChild<QPushButton*>(QStringLiteral("btAdicionar"))->click();
    });
    ficha.ClicarQuadro(1);
    EXPECT_EQ(ficha.Campo(1)->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(Registro().GetRendTribPFImpPago(), 1234.56);
    // The entries are kept beside their total, so the table can be read back item by item.
    const auto entradas = F().RecuperarRendEspecificacoes(*id, TiposRendEspecificacao::TotRendTribPFImpPago);
    EXPECT_EQ(entradas->Quantidade(), 2);

    // An emptied table over a filled line asks; "Não" keeps the line.
    Registro().SetImpRendFonteTit(150.00);
    ficha.Ativar(painel, *id);
    mensagens->Responder(TResultadoModal::Nao);
    AoAbrirModal([](QDialog& tabela) { Clicar(tabela, "bOk"); });
    ficha.ClicarQuadro(6);
    EXPECT_EQ(mensagens->Textos().last(), QStringLiteral("Deseja que seja transportado valor ZERO?"));
    EXPECT_EQ(ficha.Campo(6)->text(), QStringLiteral("150,00"));
    EXPECT_EQ(Registro().GetImpRendFonteTit(), 150.00);
    ficha.Desativar();

    // The dependants' line 04 carries into their 13th salary.
    TfmRendImpPagoDependente dependentes;
    dependentes.Ativar(painel, *id);
    AoAbrirModal([](QDialog& tabela) {
        AoAbrirModal([&tabela](QDialog& entrada) {
            PreencherEntrada(entrada, QStringLiteral("Filho"), 800.00);
            Clicar(tabela, "bOk");
        });
        tabela.findChild<QPushButton*>(QStringLiteral("btAdicionar"))->click();
    });
    dependentes.findChild<QToolButton*>(QStringLiteral("btRend13Dependentes"))->click();
    EXPECT_EQ(Registro().GetRendTribExcl13Dependentes(), 800.00);
    EXPECT_EQ(F().RecuperarRendEspecificacoes(*id, TiposRendEspecificacao::Rend13Dependentes)->Quantidade(),
              1);
}

} // namespace
