/*
 * Drives the dependants ficha with clicks and keys over a real facade and a temporary data folder,
 * and checks the controls, the recorded messages and what the folder holds. AbrirDeclaracao comes
 * first, because it creates the id that Guardar, Abrir and Gravados dereference; Guardar then
 * stores dependants before Abrir shows the ficha. Gravados closes the ficha and restarts the run,
 * so whatever follows it works through a new facade and a new id.
 */
#include "ui/ficha_dependentes.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <ostream>

#include "aplicacao_teste.h"
#include "execucao_teste.h"
#include "model/ganho_capital_bens.h"
#include "model/variacao_cambial.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "ui/bevel_label.h"
#include "ui/grid_box.h"

// Messages show as text when a comparison fails.
inline void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace
{

const QString Cpf = QStringLiteral("11144477735");
const QString CpfAntigo = QStringLiteral("52998224725");
const QString CpfNovo = QStringLiteral("39053344705");

class FichaDependentesTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // An ASSERT that fails while the run is built returns only from the run's own Preparar;
        // the wrapper is what ends SetUp as well.
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        janela.resize(700, 420);
        Ativar(janela);
    }

    // Runs even when SetUp has failed, with the ficha never shown. The ficha goes before the run,
    // since closing it can save through the facade that execucao holds.
    void TearDown() override
    {
        if (ficha->isVisible())
            ficha->Desativar();
        delete ficha;
        execucao.reset();
    }

    void AbrirDeclaracao(bool completa = true)
    {
        id = std::make_shared<IdDeclaracao>(Cpf);
        id->SetCPF(Cpf);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(completa);
        ASSERT_NE(Fachada()->RecuperarDeclaracao(id), nullptr);
    }

    const std::shared_ptr<IFachadaVesk>& Fachada() const { return execucao->Fachada(); }

    // Takes pairs of name and CPF; the CPF may be empty. The key comes from the list's own
    // numbering, and the reference cast throws std::bad_cast if the list does not offer one.
    void Guardar(std::initializer_list<std::pair<const char*, const char*>> dependentes)
    {
        auto lista = Fachada()->RecuperarDependentes(*id, OrdemInsercao);
        for (const auto& [nome, cpf] : dependentes) {
            auto dependente = std::make_unique<Dependente>();
            dependente->SetChaveBeneficiario(dynamic_cast<INumeracaoOrdem&>(*lista).ObterProximoNroOrdem());
            dependente->SetCodigo(QStringLiteral("21"));
            dependente->SetNome(QString::fromUtf8(nome));
            dependente->SetCPF(QString::fromLatin1(cpf));
            dependente->SetDataNascimento(QDate(2000, 5, 17));
            Fachada()->IncluirDependente(*id, std::move(dependente));
        }
        Fachada()->SalvarDependentes(*id);
    }

    void Abrir()
    {
        ficha->Ativar(painel, *id);
        QApplication::processEvents();
    }

    // Names in the data folder, in insertion order. A visible ficha is left first so that its
    // edits are saved, and the restart drops the caches, so the list is read from disk. The model
    // is taken from the old id before AbrirDeclaracao replaces it.
    QStringList Gravados()
    {
        if (ficha->isVisible())
            ficha->Desativar();
        execucao->Reiniciar();
        AbrirDeclaracao(id->GetCompleta());
        QStringList nomes;
        auto lista = Fachada()->RecuperarDependentes(*id, OrdemInsercao);
        for (int i = 0; i < lista->Quantidade(); ++i)
            nomes << lista->Obter(i)->GetNome();
        return nomes;
    }

    // EXPECT and not ASSERT, which needs a function returning void; a missing control is reported
    // by name and returned as null.
    template <class T = QWidget> T* Controle(const char* nome) const
    {
        T* controle = ficha->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(controle, nullptr) << nome;
        return controle;
    }
    QLineEdit* Campo(const char* nome) const { return Controle<QLineEdit>(nome); }

    // Home puts the cursor at the start of the emptied field, so that digits fill it from its
    // first place. Moving the focus to proximo is what runs the field's exit handling. An empty
    // texto leaves the field blank.
    void Preencher(QLineEdit* campo, const QString& texto, QWidget* proximo)
    {
        Focar(campo);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClicks(campo, texto);
        Focar(proximo);
    }

    void Clique(TNavigateBtn botao) { QTest::mouseClick(ficha->Navegador()->Botao(botao), Qt::LeftButton); }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    QWidget janela;
    QWidget* painel = new QWidget(&janela);
    TFMDependentes* ficha = new TFMDependentes;
    EscopoMsgGravador mensagens;
};

// Two dependants at 1.404,00 give the 2.808,00 shown under the complete model; the simplified one
// hides the total and shows the notice, with help context 6500 in place of 6501.
TEST_F(FichaDependentesTest, TheCompleteModelShowsTheDeductionTheSimplifiedItsNotice)
{
    AbrirDeclaracao(true);
    Guardar({{"MARIA", ""}, {"PEDRO", ""}});
    Abrir();
    EXPECT_EQ(ficha->GetTitulo(), QStringLiteral("Dependentes"));
    EXPECT_EQ(ficha->property("helpContext").toInt(), 6501);
    EXPECT_EQ(Controle<QLabel>("lbTotal")->text(), QStringLiteral("2.808,00"));
    EXPECT_TRUE(Controle("lTotal")->isVisible());
    EXPECT_FALSE(Controle("lbAviso")->isVisible());
    EXPECT_EQ(Controle<QLabel>("meCPFLabel")->text(), QStringLiteral("CPF  (se houver)"));
    EXPECT_EQ(ficha->Navegador()->toolTip(), QStringLiteral("Navegador"));
    EXPECT_EQ(Campo("meData")->text(), QStringLiteral("17/05/2000"));
    ficha->Desativar();
    Gravados();

    id->SetCompleta(false);
    execucao->Reiniciar();
    AbrirDeclaracao(false);
    Abrir();
    EXPECT_EQ(ficha->property("helpContext").toInt(), 6500);
    EXPECT_FALSE(Controle("lbTotal")->isVisible());
    EXPECT_TRUE(Controle("lbAviso")->isVisible());
    EXPECT_EQ(Controle<QLabel>("lbAviso")->text(), TFMDependentes::AvisoSimplificada);
}

// A new dependant stays outside the list while untouched: with MARIA stored, Insert leaves
// Quantidade at 1. Moving to First drops it, and so does leaving the ficha.
TEST_F(FichaDependentesTest, AnUntouchedNewDependantNeverJoinsTheList)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    Abrir();
    Clique(nbInsert);
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(ficha->Quantidade(), 1);
    EXPECT_TRUE(Controle<QLabel>("lNroDep")->text().isEmpty());
    Clique(nbFirst);
    EXPECT_FALSE(ficha->NovoPendente());
    EXPECT_EQ(Campo("edNome")->text(), QStringLiteral("MARIA"));
    Clique(nbInsert);
    EXPECT_EQ(Gravados(), QStringList{QStringLiteral("MARIA")});
}

// With nobody stored, the ficha opens on a pending new dependant and a count of 0. Insert ends the
// edit of the name, so ANA joins the list and brings 1.404,00, while the second new one never
// reaches the folder.
TEST_F(FichaDependentesTest, ANameTypedIntoANewDependantKeepsIt)
{
    AbrirDeclaracao();
    Abrir();
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(ficha->Quantidade(), 0);
    Focar(Campo("edNome"));
    QTest::keyClicks(Campo("edNome"), QStringLiteral("ANA"));
    Clique(nbInsert);
    EXPECT_EQ(ficha->Quantidade(), 1);
    EXPECT_EQ(Controle<QLabel>("lbTotal")->text(), QStringLiteral("1.404,00"));
    EXPECT_EQ(Gravados(), QStringList{QStringLiteral("ANA")});
}

// The capital gains and currency items of the old CPF go before the new one is even checked.
TEST_F(FichaDependentesTest, ChangingTheCpfRemovesWhatWasImportedUnderTheOldOne)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", "52998224725"}});
    auto imovel = std::make_unique<BemImovelGanhoCapital>();
    imovel->SetCPFContribuinte(CpfAntigo);
    Fachada()->IncluirBemImovel(*id, std::move(imovel));
    VariacaoCambialReais item;
    item.SetCPFContribuinte(CpfAntigo);
    Fachada()->IncluirVariacaoCambialReais(*id, item);
    Fachada()->SalvarBensImoveis(*id);
    Fachada()->SalvarVariacaoCambial(*id);
    // The lookups take the first eight digits, here 52998224. Both must find something now, or
    // finding nothing later would prove nothing.
    const QString raiz = CpfAntigo.left(8);
    ASSERT_TRUE(Fachada()->ExisteBemGanhosCapitalDoCPF(*id, raiz));
    ASSERT_TRUE(Fachada()->ExisteVariacaoCambialCPF(*id, raiz));
    Abrir();
    // A new dependant has no old CPF: its first one removes nobody's items.
    Clique(nbInsert);
    Preencher(Campo("meCPF"), CpfNovo, Campo("meData"));
    EXPECT_TRUE(Fachada()->ExisteBemGanhosCapitalDoCPF(*id, raiz));
    EXPECT_TRUE(Fachada()->ExisteVariacaoCambialCPF(*id, raiz));
    Clique(nbFirst);

    // Differs from CpfNovo only in the last check digit, so it is reported as invalid; yet it
    // stays in the dependant, and the old CPF's items are already gone.
    Preencher(Campo("meCPF"), QStringLiteral("39053344706"), Campo("meData"));
    EXPECT_EQ(mensagens->Textos().last(), QStringLiteral("Número de inscrição no CPF inválido."));
    EXPECT_EQ(ficha->Atual()->GetCPF(), QStringLiteral("39053344706"));
    EXPECT_FALSE(Fachada()->ExisteBemGanhosCapitalDoCPF(*id, raiz));
    EXPECT_FALSE(Fachada()->ExisteVariacaoCambialCPF(*id, raiz));
    Preencher(Campo("meCPF"), CpfNovo, Campo("meData"));
    Gravados();
    EXPECT_FALSE(Fachada()->ExisteBemGanhosCapitalDoCPF(*id, raiz));
    EXPECT_FALSE(Fachada()->ExisteVariacaoCambialCPF(*id, raiz));
    EXPECT_EQ(Fachada()->RecuperarDependentes(*id, OrdemInsercao)->Obter(0)->GetCPF(), CpfNovo);
}

// The blank date is left twice, once at the end of Preencher and once by the two focus moves, and
// gives the same message both times.
TEST_F(FichaDependentesTest, ABlankBirthDateIsReportedEachTimeItIsLeft)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    Abrir();
    auto* data = Campo("meData");
    Preencher(data, QString(), Campo("edNome"));
    Focar(data);
    Focar(Campo("edNome"));
    ASSERT_EQ(mensagens->Textos().size(), 2);
    EXPECT_EQ(mensagens->Textos()[0], mensagens->Textos()[1]);
    mensagens->Limpar();
    // Digits are read day first: 02031999 is 2 March 1999.
    Preencher(data, QStringLiteral("02031999"), Campo("edNome"));
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(ficha->Atual()->GetDataNascimento(), QDate(1999, 3, 2));
}

// TratarTab makes the step between dependants: from 1 of 2 it goes to 2 and focuses the relation,
// and from 2 it starts a new one.
TEST_F(FichaDependentesTest, TabOutOfTheDateMovesOnUnlessTheDateWasRefused)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}, {"PEDRO", ""}});
    Abrir();
    auto* data = Campo("meData");
    Focar(data);
    QTest::keyClick(data, Qt::Key_Tab);
    ficha->TratarTab();
    EXPECT_EQ(ficha->Posicao(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Controle("gbTipoDep"));
    Focar(data);
    QTest::keyClick(data, Qt::Key_Tab);
    ficha->TratarTab();
    EXPECT_TRUE(ficha->NovoPendente());
    // A refused date keeps the dependant.
    Clique(nbLast);
    Clique(nbFirst);
    Focar(data);
    data->selectAll();
    QTest::keyClick(data, Qt::Key_Delete);
    // 31 February does not exist, so the date is refused and the position stays at 1.
    QTest::keyClicks(data, QStringLiteral("31021999"));
    QTest::keyClick(data, Qt::Key_Tab);
    ficha->TratarTab();
    EXPECT_EQ(ficha->Posicao(), 1);
    EXPECT_FALSE(mensagens->Textos().isEmpty());
}

// The pendency's item number counts from 1, so 2 is PEDRO. A known field name leads to its own
// control, and an unknown one, such as the last case, falls back to the relation.
TEST_F(FichaDependentesTest, APendencyLandsOnItsDependantAndFieldOrStaysOnTheRelation)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}, {"PEDRO", ""}});
    const std::pair<const char*, const char*> casos[] = {
        {"Código do Dependente", "gbTipoDep"}, {"Nome do Dependente", "edNome"},
        {"Data de Nascimento", "meData"},      {"CPF do Dependente", "meCPF"},
        {"Outro campo", "gbTipoDep"},
    };
    for (const auto& [campo, controle] : casos) {
        ficha->AtivarPendencia(
            painel, *id,
            Pendencia(true, 2, QStringLiteral("x"), QString::fromUtf8(campo), ficha->GetTitulo()));
        QApplication::processEvents();
        EXPECT_EQ(ficha->Posicao(), 2) << campo;
        EXPECT_EQ(QApplication::focusWidget(), Controle(controle)) << campo;
        ficha->Desativar();
    }
}

TEST_F(FichaDependentesTest, DeleteAsksAndTheLastOneLeavesANewDependant)
{
    AbrirDeclaracao();
    Guardar({{"MARIA", ""}});
    Abrir();
    // The answer is set before the click, because the question is asked while the click is being
    // handled.
    mensagens->Responder(TResultadoModal::Sim);
    Clique(nbDelete);
    EXPECT_EQ(mensagens->Ultima().texto, QStringLiteral("Deseja excluir este dependente?"));
    EXPECT_TRUE(ficha->NovoPendente());
    EXPECT_EQ(Controle<QLabel>("lbTotal")->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(Gravados().isEmpty());
}

} // namespace
