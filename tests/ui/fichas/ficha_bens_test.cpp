/*
 * Drives the assets ficha by moving the focus, typing and clicking, then checks what it shows,
 * what its current asset holds and what reaches the data folder. A test seeds assets with Guardar,
 * opens the ficha with Abrir, acts on the controls, and reads the result from ficha->Atual() or,
 * for what was really written, from Gravados, which restarts the program first. Message boxes go
 * to the recorder mensagens, and an answer has to be given to it before the action that asks. The
 * order of the items lives in the TIni settings, so it is chosen before Abrir.
 */
#include "ui/fichas/ficha_bens.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "model/ini.h"
#include "tests/ui/apoio/ficha_lista_teste.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/memo.h"

namespace
{

// One asset written as literals, so that a test lists several in braces. Location and country come
// last because they have defaults: {"11", "Casa", 10.0, 10.0} is an asset in Brazil with country
// 0.
struct BemGuardado {
    const char* codigo;
    const char* descricao;
    double anterior;
    double atual;
    int localizacao = Bem::kBrasil;
    int pais = 0;
};

// The items are ordered by number unless a test asks otherwise.
class FichaBensTest : public FichaListaTeste<TfmBens>
{
  protected:
    void SetUp() override
    {
        FichaListaTeste::SetUp();
        // A fatal failure inside a called helper only ends that helper; the macro ends this method
        // too, so no test runs on without its declaration.
        ASSERT_NO_FATAL_FAILURE(AbrirDeclaracao());
        // Each call to Create reaches the same settings: a value set here is the one the ficha
        // reads and the one a later Create()->GetOrdBemItem() returns.
        TIni::Create()->SetOrdBemItem(true);
    }

    // Adds the assets through the facade in the order given and saves once at the end. Call it
    // before Abrir, so that the ficha loads a list that already holds them.
    void Guardar(std::initializer_list<BemGuardado> bens)
    {
        for (const BemGuardado& dado : bens) {
            auto bem = std::make_unique<Bem>();
            bem->SetCodigo(QString::fromLatin1(dado.codigo));
            // Codes are plain digits, but a description may have accents, as "Ações" does, so it
            // is read as UTF-8.
            bem->SetDiscriminacao(QString::fromUtf8(dado.descricao));
            bem->SetValorAnoAnterior(dado.anterior);
            bem->SetValorAnoAtual(dado.atual);
            bem->SetLocalizacao(dado.localizacao);
            bem->SetCodigoPais(dado.pais);
            Fachada()->IncluirBem(*id, std::move(bem));
        }
        Fachada()->SalvarBens(*id);
    }

    // The assets another run of the program finds in the data folder.
    std::vector<Bem> Gravados()
    {
        // The restart comes before the read, so the answer is built from the files and not from
        // the objects the ficha worked on. The tests call this as their last action.
        Reiniciar();
        std::vector<Bem> bens;
        auto lista = Fachada()->RecuperarBens(*id, OrdemInsercao);
        // Copied by value, so the assets outlive the list they came from. They come in insertion
        // order: index 1 is the second asset stored.
        for (int i = 0; i < lista->Quantidade(); ++i)
            bens.push_back(*lista->Obter(i));
        return bens;
    }

    // The controls are found by object name when asked for. Anterior and Atual here are the edit
    // fields of the two years, while ficha->Atual() is the asset on display.
    TGridBox* Tipo() const { return Controle<TGridBox>("gbTipobem"); }
    TGridBox* Paises() const { return Controle<TGridBox>("gbPaises"); }
    TMemo* Discriminacao() const { return Controle<TMemo>("meDiscriminacao"); }
    TEditValor* Anterior() const { return Controle<TEditValor>("ceValorAnoAnt"); }
    TEditValor* Atual() const { return Controle<TEditValor>("ceValorAnoBase"); }
    TGrupoOpcoes* Localizacao() const { return Controle<TGrupoOpcoes>("rbLocalizacao"); }
};

TEST_F(FichaBensTest, ShowsItsCaptionsHintsAndFieldFormats)
{
    EXPECT_EQ(ficha->GetTitulo(), QStringLiteral("Bens e Direitos"));
    EXPECT_EQ(ficha->property("helpContext").toInt(), 7501);
    Abrir();
    EXPECT_EQ(QApplication::focusWidget(), Tipo());
    EXPECT_EQ(Controle<QLabel>("ceValorAnoAntLabel")->text(), QStringLiteral("Situação em 31/12/2004 (R$)"));
    EXPECT_EQ(Controle<QLabel>("ceValorAnoBaseLabel")->text(), QStringLiteral("Situação em 31/12/2005 (R$)"));
    EXPECT_EQ(Controle<QLabel>("lRepetir")->text(),
              QStringLiteral("Repete em 31/12/2005 o valor em reais de 31/12/2004"));
    EXPECT_FALSE(Controle("lDataNaoResidente")->isVisible());
    const QStringList dicas{QStringLiteral("Primeiro bem"), QStringLiteral("Bem anterior"),
                            QStringLiteral("Próximo bem"),  QStringLiteral("Último bem"),
                            QStringLiteral("Novo bem"),     QStringLiteral("Excluir bem")};
    // The index is cast to TNavigateBtn, so the hints above must stand in the order of that
    // enumeration.
    for (int i = 0; i < dicas.size(); ++i)
        EXPECT_EQ(ficha->Navegador()->Botao(static_cast<TNavigateBtn>(i))->toolTip(), dicas[i]);
    EXPECT_EQ(ficha->Navegador()->VisibleButtons(), TFichaListaBase::BotoesLista);
    EXPECT_EQ(Tipo()->maxLength(), 2);
    EXPECT_EQ(Paises()->maxLength(), 3);
    EXPECT_EQ(Discriminacao()->MaxLength(), 512);
    EXPECT_FALSE(Discriminacao()->WantReturns());
    EXPECT_EQ(Controle<QPushButton>("bRepetir")->text(), QStringLiteral("&Repetir"));
    // The list used to search by code offers as many rows as the list of the field itself, and the
    // bound below keeps two empty lists from passing as equal.
    EXPECT_EQ(Tipo()->Items().Count(), Controle<TGridBox>("gbPesquisa")->Items().Count());
    EXPECT_GT(Tipo()->Items().Count(), 40);
}

TEST_F(FichaBensTest, ANewDeclarationShowsANewItemThatLeavesNothingWhenUntouched)
{
    // With nothing stored, opening puts up a pending new item. It counts in Quantidade, yet no
    // asset is written unless the user fills something in.
    Abrir();
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(ficha->Quantidade(), 1);
    EXPECT_EQ(Controle<QLabel>("lNrobem")->text(), QStringLiteral("1"));
    EXPECT_EQ(Localizacao()->ItemIndex(), 0);
    EXPECT_FALSE(Paises()->isEnabled());
    EXPECT_EQ(Bevel("bvlTotalanoant"), QStringLiteral("0,00"));
    EXPECT_TRUE(Gravados().empty());
}

TEST_F(FichaBensTest, WhatIsTypedIsStoredWithTheTotalsOfBothYears)
{
    Guardar({{"11", "Casa", 1000.0, 1500.0}});
    Abrir();
    EXPECT_EQ(Bevel("bvlTotalanoant"), QStringLiteral("1.000,00"));
    EXPECT_EQ(Bevel("bvlTotalanobase"), QStringLiteral("1.500,00"));
    Clique(nbInsert);
    // A value is taken when its field loses the focus, so the third argument, the control to go to
    // next, is part of the action and not mere decoration.
    Preencher(Tipo(), QStringLiteral("14"), Discriminacao());
    EXPECT_EQ(Bevel("bvlTipobem"), QStringLiteral("Apartamento"));
    Preencher(Discriminacao(), QStringLiteral("Apartamento na praia"), Anterior());
    Preencher(Anterior(), QStringLiteral("2500,50"), Atual());
    // Total of last year with the new item: 1000,00 + 2500,50 = 3500,50. The total follows as soon
    // as the field is left.
    EXPECT_EQ(Bevel("bvlTotalanoant"), QStringLiteral("3.500,50"));
    Preencher(Atual(), QStringLiteral("3000"), Controle("bRepetir"));
    // Total of this year: 1500,00 + 3000,00 = 4500,00.
    EXPECT_EQ(Bevel("bvlTotalanobase"), QStringLiteral("4.500,00"));
    // Leaving the value of this year wrote the list.
    EXPECT_FALSE(ficha->GetModificado());
    EXPECT_FALSE(ficha->NovoPendente());

    const auto bens = Gravados();
    ASSERT_EQ(bens.size(), 2u);
    EXPECT_EQ(bens[1].GetCodigo(), QStringLiteral("14"));
    EXPECT_EQ(bens[1].GetDiscriminacao(), QStringLiteral("Apartamento na praia"));
    EXPECT_DOUBLE_EQ(bens[1].GetValorAnoAnterior(), 2500.50);
    EXPECT_DOUBLE_EQ(bens[1].GetValorAnoAtual(), 3000.0);
}

TEST_F(FichaBensTest, CodesSixtyOneAndSixtyTwoFixTheLocation)
{
    Abrir();
    // Code 61 sets the location to Brazil (index 0) and locks it, and the country stays closed
    // with it.
    Preencher(Tipo(), QStringLiteral("61"), Discriminacao());
    EXPECT_EQ(Localizacao()->ItemIndex(), 0);
    EXPECT_FALSE(Localizacao()->isEnabled());
    EXPECT_FALSE(Paises()->isEnabled());

    Focar(Tipo());
    Tipo()->selectAll();
    // The code is typed without leaving the field: the location changes to abroad (index 1) on the
    // keystrokes alone.
    QTest::keyClicks(Tipo(), QStringLiteral("62"));
    EXPECT_EQ(Localizacao()->ItemIndex(), 1);
    EXPECT_FALSE(Localizacao()->isEnabled());
    EXPECT_TRUE(Paises()->isEnabled());
    // The country comes next: its list drops down.
    EXPECT_TRUE(Paises()->DropDownAberto());
    // The open list is closed and the window made active again before the test goes on, since the
    // next steps need the focus in the window.
    Paises()->FecharDropDown(false);
    Ativar(janela);
    EXPECT_EQ(ficha->Atual()->GetLocalizacao(), Bem::kExterior);

    // A code other than those two gives the location back to the user.
    Preencher(Tipo(), QStringLiteral("11"), Discriminacao());
    EXPECT_TRUE(Localizacao()->isEnabled());
    EXPECT_EQ(ficha->Atual()->GetCodigo(), QStringLiteral("11"));
}

TEST_F(FichaBensTest, ACountryIsStoredAsANumberAndShownWithThreeDigits)
{
    // Stored abroad with country 0, so the country field is open from the start and still has
    // nothing chosen.
    Guardar({{"11", "Casa em Berlim", 10.0, 10.0, Bem::kExterior, 0}});
    Abrir();
    EXPECT_TRUE(Paises()->isEnabled());
    // The asset holds the number 23, while the field fills it up to three digits, "023", and the
    // label beside it shows the name found for it.
    Preencher(Paises(), QStringLiteral("23"), Discriminacao());
    EXPECT_EQ(ficha->Atual()->GetCodigoPais(), 23);
    EXPECT_EQ(Paises()->text(), QStringLiteral("023"));
    EXPECT_EQ(Bevel("bvPais"), QStringLiteral("ALEMANHA"));
    EXPECT_TRUE(mensagens->Textos().isEmpty());

    // Kept as typed, the pendency list reminds the user of it.
    Preencher(Paises(), QStringLiteral("5"), Discriminacao());
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Código de pais inválido.")});
    EXPECT_EQ(ficha->Atual()->GetCodigoPais(), 5);
    EXPECT_TRUE(Bevel("bvPais").isEmpty());
    EXPECT_EQ(Gravados().at(0).GetCodigoPais(), 5);
}

TEST_F(FichaBensTest, AnInvalidCodeIsShownAndNotStored)
{
    // The valid code 11 is stored first, so that a refused 98 can be told from a code that was
    // simply blank.
    Guardar({{"11", "Casa", 10.0, 10.0}});
    Abrir();
    Focar(Tipo());
    Tipo()->selectAll();
    QTest::keyClicks(Tipo(), QStringLiteral("98"));
    EXPECT_EQ(Bevel("bvlTipobem"), QStringLiteral("Código de bem/direito em branco ou inválido"));
    // By the time the focus is out, the message has been given twice. Its text ends with a full
    // stop, which the label checked above does not have.
    Focar(Discriminacao());
    EXPECT_EQ(mensagens->Textos(),
              QStringList(2, QStringLiteral("Código de bem/direito em branco ou inválido.")));
    EXPECT_EQ(ficha->Atual()->GetCodigo(), QStringLiteral("11"));
    // The code shown is none the asset holds: the ficha is not left over it, and says why.
    mensagens->Limpar();
    EXPECT_THROW(ficha->Desativar(), ECampoRecusado);
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral("Código de bem/direito em branco ou inválido.")});
    Focar(Tipo());
    Tipo()->selectAll();
    // A valid code lifts the refusal: the ficha can be left straight from the field, and the asset
    // then holds 12.
    QTest::keyClicks(Tipo(), QStringLiteral("12"));
    EXPECT_NO_THROW(ficha->Desativar());
    EXPECT_EQ(ficha->Atual()->GetCodigo(), QStringLiteral("12"));
}

TEST_F(FichaBensTest, AMinusIsRefusedAndRepeatCopiesLastYearsValue)
{
    Guardar({{"11", "Casa", 0.0, 0.0}});
    Abrir();
    Focar(Anterior());
    // The minus is dropped and the rest of the text is kept: "-12,5" leaves "12,5".
    QTest::keyClicks(Anterior(), QStringLiteral("-12,5"));
    EXPECT_EQ(Anterior()->text(), QStringLiteral("12,5"));
    // The click goes straight from the field of last year, so the 12,5 just typed must already be
    // in force when it is copied. Both values were stored as 0, so the 12,50 of the total can come
    // only from this copy.
    QTest::mouseClick(Controle<QPushButton>("bRepetir"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Atual());
    EXPECT_DOUBLE_EQ(ficha->Atual()->GetValorAnoAtual(), 12.5);
    EXPECT_EQ(Bevel("bvlTotalanobase"), QStringLiteral("12,50"));
}

TEST_F(FichaBensTest, TabIntoRepeatMovesToTheNextItemOrStartsANewOne)
{
    Guardar({{"11", "Casa", 10.0, 10.0}, {"21", "Terreno", 20.0, 20.0}});
    Abrir();
    Focar(Atual());
    QTest::keyClick(Atual(), Qt::Key_Tab);
    // Positions count from 1. Tab from the last value lands on the repeat button, and TratarTab
    // then goes to item 2, or starts item 3 when the list has no next one.
    ficha->TratarTab(); // as the main window does once the Tab has moved the focus
    EXPECT_EQ(ficha->Posicao(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Tipo());
    Focar(Atual());
    QTest::keyClick(Atual(), Qt::Key_Tab);
    ficha->TratarTab();
    EXPECT_EQ(ficha->Quantidade(), 3);
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(ficha->Posicao(), 3);
}

TEST_F(FichaBensTest, SearchByNumberIgnoresWhatIsNotAnItem)
{
    Guardar({{"11", "Casa", 10.0, 10.0}, {"21", "Terreno", 20.0, 20.0}, {"31", "Ações", 1.0, 1.0}});
    Abrir();
    auto* pesquisa = Controle<QLineEdit>("ePesquisar");
    EXPECT_TRUE(pesquisa->isVisible());
    EXPECT_EQ(pesquisa->maxLength(), 1);
    // Each text starts from the position the one before left: "2" goes to item 2, then "0", "9"
    // and "x" name no item and stay there, and "3" moves on to the last.
    for (auto [texto, posicao] : {std::pair{"2", 2}, {"0", 2}, {"9", 2}, {"x", 2}, {"3", 3}}) {
        pesquisa->setText(QString::fromLatin1(texto));
        EXPECT_EQ(ficha->Posicao(), posicao) << texto;
    }
    EXPECT_EQ(Discriminacao()->Texto(), QStringLiteral("Ações"));
}

TEST_F(FichaBensTest, OrderingByCodeSearchesByCodeAndSaysWhenNoneHasIt)
{
    // Replaces the order chosen in SetUp, and does so before Abrir so that the ficha opens already
    // ordered by code.
    TIni::Create()->SetOrdBemItem(false);
    Guardar({{"21", "Terreno", 20.0, 20.0}, {"11", "Casa", 10.0, 10.0}});
    Abrir();
    auto* pesquisa = Controle<TGridBox>("gbPesquisa");
    EXPECT_TRUE(Controle<QRadioButton>("rbCodbem")->isChecked());
    EXPECT_TRUE(pesquisa->isVisible());
    EXPECT_FALSE(Controle("ePesquisar")->isVisible());
    EXPECT_FALSE(Controle("lNrobem")->isVisible());
    EXPECT_EQ(Controle<QLabel>("lPesquisar")->text(), QStringLiteral("código do bem:"));

    const int linha21 = pesquisa->IndexOf(0, QStringLiteral("21"));
    bool pode = true;
    // The handler is called directly with a row looked up by its code in column 0, so the list
    // need not be opened.
    pesquisa->OnClickItem(pesquisa, linha21, 0, pode);
    EXPECT_EQ(ficha->Atual()->GetDiscriminacao(), QStringLiteral("Terreno"));
    // Code 14 is a type the list offers, but no stored asset has it: the search says so and stays
    // on Terreno.
    pesquisa->OnClickItem(pesquisa, pesquisa->IndexOf(0, QStringLiteral("14")), 0, pode);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Bem com código 14 não encontrado."));
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(ficha->Atual()->GetDiscriminacao(), QStringLiteral("Terreno"));

    // Back to the order of the items; the choice is kept in the settings.
    QTest::mouseClick(Controle<QRadioButton>("rbNroitem"), Qt::LeftButton);
    EXPECT_TRUE(TIni::Create()->GetOrdBemItem());
    EXPECT_TRUE(Controle("ePesquisar")->isVisible());
    EXPECT_FALSE(pesquisa->isVisible());
    EXPECT_EQ(Controle<QLabel>("lPesquisar")->text(), QStringLiteral("  N° do Item:"));
    // Terreno was stored first, so it is item 1 in this order, though by code it comes after Casa.
    EXPECT_EQ(Controle<QLabel>("lNrobem")->text(), QStringLiteral("1"));
}

TEST_F(FichaBensTest, DeleteAsksFirstAndTheOnlyItemLeavesAnEmptyList)
{
    Guardar({{"11", "Casa", 10.0, 10.0}});
    Abrir();
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    mensagens->Responder(TResultadoModal::Nao);
    Clique(nbDelete);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Deseja excluir este bem?"));
    EXPECT_EQ(ficha->Quantidade(), 1);
    mensagens->Responder(TResultadoModal::Sim);
    Clique(nbDelete);
    // Deleting the only asset brings the ficha back to a pending new item, as on a new
    // declaration.
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(Bevel("bvlTotalanoant"), QStringLiteral("0,00"));
    EXPECT_TRUE(Gravados().empty());
}

TEST_F(FichaBensTest, APendencyLandsOnItsItemAndField)
{
    Guardar({{"11", "Casa", 10.0, 10.0}, {"21", "", 0.0, 0.0, Bem::kExterior, 0}});
    // Each pair is the field caption a pendency carries and the object name of the control it must
    // lead to. Keep the captions spelled as they are, some with accents and some without.
    VerificarPendencias({
        {"Tipo do Bem ou Direito", "gbTipobem"},
        {"Localizacao do bem ou direito", "rbLocalizacao"},
        {"Código do país onde se localiza o bem", "gbPaises"},
        {"Descricao do bem ou direito", "meDiscriminacao"},
        {"Valor do Bem ou Direito no ano anterior", "ceValorAnoAnt"},
        {"Valor do Bem ou Direito no ano atual", "ceValorAnoBase"},
    });
    EXPECT_EQ(Controle<QLabel>("lPesquisar")->text(), QStringLiteral("  N° do Item:"));
}

// A pendency opens the ficha on its item whatever the order chosen: the search caption keeps
// naming the search that is shown.
TEST_F(FichaBensTest, AfterAPendencyTheSearchCaptionFollowsTheOrder)
{
    // Item 2 is the asset with code 11 and no description. Ordered by code it comes first, so its
    // number and its place in the list differ.
    Guardar({{"21", "Terreno", 20.0, 20.0}, {"11", "", 10.0, 10.0}});
    struct Caso {
        bool porItem;
        const char* legenda;
        const char* pesquisaVisivel;
    };
    for (const Caso& caso :
         {Caso{false, "código do bem:", "gbPesquisa"}, Caso{true, "  N° do Item:", "ePesquisar"}}) {
        SCOPED_TRACE(caso.legenda);
        TIni::Create()->SetOrdBemItem(caso.porItem);
        Abrir();
        // The ficha is closed first, so that it is the pendency that opens it and sets the
        // caption.
        ficha->Desativar();
        ficha->AtivarPendencia(painel, *id,
                               Pendencia(true, 2, QStringLiteral("x"),
                                         QStringLiteral("Descricao do bem ou direito"), ficha->GetTitulo()));
        QApplication::processEvents();
        EXPECT_EQ(Controle<QLabel>("lPesquisar")->text(), QString::fromUtf8(caso.legenda));
        EXPECT_TRUE(Controle(caso.pesquisaVisivel)->isVisible());
        // Closed again, so that the next order is also tried from a fresh opening.
        ficha->Desativar();
    }
}

} // namespace
