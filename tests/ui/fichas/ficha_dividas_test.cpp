/*
 * Drives the debts ficha through its widgets and checks the captions, messages and focus it shows
 * against the debts it holds. Each test starts with a declaration opened in SetUp. Most then store
 * debts through Fachada with Guardar before Abrir shows the ficha, so the list already has content
 * when it opens. Typing goes through Digitar, which leaves the focus in the field, so a test can
 * tell what happens during typing from what happens on leaving. Gravadas restarts before it reads,
 * so its result has been through storage.
 */
#include "ui/fichas/ficha_dividas.h"

#include <QLabel>
#include <QRadioButton>

#include "model/ini.h"
#include "tests/ui/apoio/ficha_lista_teste.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/memo.h"

namespace
{

const QString MensagemCredor = QStringLiteral(
    "Preencha o campo de descrição com nome do credor, seu CNPJ ou CPF e a natureza da dívida.");

class FichaDividasTest : public FichaListaTeste<TfmDividas>
{
  protected:
    // A fatal failure while opening the declaration ends SetUp early, and the test body is then
    // not run with a null or half-made ficha. The order setting is set again for each test because
    // one test turns it off.
    void SetUp() override
    {
        FichaListaTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(AbrirDeclaracao());
        TIni::Create()->SetOrdDividaItem(true);
    }

    // Every debt gets 100.0 as its previous-year value and no current-year value. The list is
    // saved once, after the last debt has joined it.
    void Guardar(std::initializer_list<std::pair<const char*, const char*>> dividas)
    {
        for (const auto& [codigo, descricao] : dividas) {
            auto divida = std::make_unique<Divida>();
            divida->SetCodigo(QString::fromLatin1(codigo));
            divida->SetDiscriminacao(QString::fromUtf8(descricao));
            divida->SetValorAnoAnterior(100.0);
            Fachada()->IncluirDivida(*id, std::move(divida));
        }
        Fachada()->SalvarDividas(*id);
    }

    // The debts are copied by value, so the result stays usable after the list read here is gone.
    std::vector<Divida> Gravadas()
    {
        Reiniciar();
        std::vector<Divida> dividas;
        auto lista = Fachada()->RecuperarDividas(*id, OrdemInsercao);
        for (int i = 0; i < lista->Quantidade(); ++i)
            dividas.push_back(*lista->Obter(i));
        return dividas;
    }

    TGridBox* Tipo() const { return Controle<TGridBox>("gbTipoDivida"); }
    TMemo* Discriminacao() const { return Controle<TMemo>("meDiscriminacao"); }

    // Types into the field without leaving it.
    void Digitar(QWidget* campo, const QString& texto)
    {
        Reativar();
        Redigitar(campo, texto);
    }
};

TEST_F(FichaDividasTest, ShowsItsCaptionsAndStoresWhatIsTyped)
{
    EXPECT_EQ(ficha->GetTitulo(), QStringLiteral("Dívidas e Ônus Reais"));
    EXPECT_EQ(ficha->property("helpContext").toInt(), 57);
    Abrir();
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(QApplication::focusWidget(), Tipo());
    EXPECT_EQ(Controle<QLabel>("lbC6")->text(), QStringLiteral("Situação em 31/12/2004(R$)"));
    EXPECT_EQ(Controle<QLabel>("lbC7")->text(), QStringLiteral("Situação em 31/12/2005(R$)"));
    EXPECT_EQ(Discriminacao()->MaxLength(), 250);
    EXPECT_EQ(ficha->Navegador()->Botao(nbInsert)->toolTip(), QStringLiteral("Nova dívida"));

    Digitar(Tipo(), QStringLiteral("11"));
    EXPECT_EQ(Bevel("bvlTipoDivida"), QStringLiteral("Estabelecimento bancário comercial"));
    // The code is stored when the box is left, not while typing.
    EXPECT_FALSE(ficha->GetModificado());
    Digitar(Discriminacao(), QStringLiteral("Banco X, CNPJ 00.000.000/0001-91, financiamento"));
    Digitar(Controle("ceValorAnoBase"), QStringLiteral("1234,56"));
    // The total follows the typing: the focus is still in the value field here.
    EXPECT_EQ(Bevel("bvlTotalanobase"), QStringLiteral("1.234,56"));
    Clique(nbFirst);

    const auto dividas = Gravadas();
    // Stops the test on a wrong count, before dividas[0] could be read from an empty vector.
    ASSERT_EQ(dividas.size(), 1u);
    EXPECT_EQ(dividas[0].GetCodigo(), QStringLiteral("11"));
    EXPECT_EQ(dividas[0].GetDiscriminacao(),
              QStringLiteral("Banco X, CNPJ 00.000.000/0001-91, financiamento"));
    EXPECT_DOUBLE_EQ(dividas[0].GetValorAnoAtual(), 1234.56);
}

TEST_F(FichaDividasTest, ABlankDescriptionAsksForTheCreditorAndKeepsWhatWasStored)
{
    Guardar({{"11", "Banco"}});
    Abrir();
    Digitar(Discriminacao(), QStringLiteral("   "));
    Focar(Tipo());
    // Three blanks count as no description, and the message comes once, when the focus moves to
    // the code.
    EXPECT_EQ(mensagens->Textos(), QStringList{MensagemCredor});
    // The change handler already kept the blanks.
    EXPECT_EQ(ficha->Atual()->GetDiscriminacao(), QStringLiteral("   "));
}

TEST_F(FichaDividasTest, LeavingTheCodeAsStoredDoesNothing)
{
    Guardar({{"11", "Banco"}});
    Abrir();
    Digitar(Tipo(), QStringLiteral("99"));
    EXPECT_EQ(Bevel("bvlTipoDivida"), QStringLiteral("Código de dívida/obrigação em branco ou inválido"));
    // The unknown code is reported while it is typed, before the box is left.
    EXPECT_EQ(mensagens->Textos().size(), 1);
    // Back to the stored 11 before leaving, so the detour through 99 leaves no change; 14 differs
    // from 11 and does.
    Digitar(Tipo(), QStringLiteral("11"));
    Focar(Discriminacao());
    EXPECT_FALSE(ficha->GetModificado());
    Digitar(Tipo(), QStringLiteral("14"));
    Focar(Discriminacao());
    EXPECT_TRUE(ficha->GetModificado());
    EXPECT_EQ(ficha->Atual()->GetCodigo(), QStringLiteral("14"));
}

TEST_F(FichaDividasTest, TabFromTheSearchOnTheLastDebtStartsANewOne)
{
    Guardar({{"11", "Banco"}, {"14", "Irmão"}});
    Abrir();
    Focar(Controle("ePesquisar"));
    ficha->TratarTab();
    EXPECT_EQ(ficha->Posicao(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Tipo());
    Focar(Controle("ePesquisar"));
    ficha->TratarTab();
    // The new debt counts at once: two stored plus the untouched one make 3, and going to the
    // first drops it, back to 2.
    EXPECT_EQ(ficha->Quantidade(), 3);
    // Last does nothing while the new debt waits.
    Clique(nbLast);
    EXPECT_EQ(ficha->Posicao(), 3);
    Clique(nbFirst);
    EXPECT_EQ(ficha->Quantidade(), 2);
}

TEST_F(FichaDividasTest, SearchByCodeAndAPendencyOnItsField)
{
    // Set before Abrir, so that the ficha opens with the search by code chosen.
    TIni::Create()->SetOrdDividaItem(false);
    Guardar({{"14", "Irmão"}, {"11", "Banco"}});
    Abrir();
    EXPECT_TRUE(Controle<QRadioButton>("rbCodDiv")->isChecked());
    EXPECT_EQ(Controle<QLabel>("lPesquisar")->text(), QStringLiteral("código da dívida:"));
    auto* pesquisa = Controle<TGridBox>("gbPesquisa");
    bool pode = true;
    // Calls the handler directly, as a pick of code 15 would; only 14 and 11 are stored, so the
    // search finds nothing.
    pesquisa->OnClickItem(pesquisa, pesquisa->IndexOf(0, QStringLiteral("15")), 0, pode);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Divida com código 15 não encontrada."));
    // Lets queued events run first, so the focus is checked once it has settled.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), pesquisa);

    ficha->Desativar();
    VerificarPendencias({
        {"Código do Dívida", "gbTipoDivida"},
        {"Descrição da dívida", "meDiscriminacao"},
        {"Valor da Dívida no ano anterior", "ceValorAnoAnt"},
        {"Valor da Dívida no ano atual", "ceValorAnoBase"},
    });
}

} // namespace
