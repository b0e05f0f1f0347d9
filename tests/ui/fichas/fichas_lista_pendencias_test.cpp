// The list fichas in the main window: a click on a line of the pendency list opens the ficha
// of that pendency on its record and lands on its field; a blank new record the ficha shows is no
// pendency.

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <optional>
#include <ostream>
#include <string>

#include "model/bem.h"
#include "model/declaracao.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/pagamento.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "ui/fichas/ficha_bens.h"
#include "ui/fichas/ficha_dependentes.h"
#include "ui/fichas/ficha_dividas.h"
#include "ui/fichas/ficha_pagamentos.h"
#include "ui/fichas/ficha_rend_pj.h"
#include "ui/principal/pendencias.h"
#include "ui/principal/principal.h"

namespace
{

// Both fixtures store their declaration under this CPF and fetch its id by the same value before
// handing it to the main window, so the stored key and the looked-up key have to stay the same.
const QString CpfListaPendencias = QStringLiteral("11144477735");

// The store is filled before the window exists, and the window gets its declaration last. Each
// test then works on one window and on whatever pendency list F5 builds from it.
class FichasListaPendenciasTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The ASSERT wrapper ends SetUp if building the run records a fatal failure; everything
        // after it goes through the facade that this object holds.
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        ArmazenarComPendencias();
        janela = std::make_unique<TFMPrincipal>();
        Ativar(*janela);
        janela->SetDeclaracao(Fachada()->RecuperarIdDeclaracao(CpfListaPendencias));
    }

    void TearDown() override
    {
        // The window goes first, while the run that supplied its declaration still exists.
        // Resetting it here rather than leaving it to the destructor also means that mensagens is
        // still alive while the window is being destroyed.
        janela.reset();
        execucao.reset();
    }

    // Dereferences the optional, so it may be called only after SetUp has filled execucao and
    // before TearDown resets it.
    const std::shared_ptr<IFachadaVesk>& Fachada() const { return execucao->Fachada(); }

    // One record with something missing in each list, after a complete one where there is an
    // order.
    void ArmazenarComPendencias()
    {
        auto id = std::make_shared<IdDeclaracao>(CpfListaPendencias);
        id->SetCPF(CpfListaPendencias);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(true);
        ASSERT_NE(Fachada()->RecuperarDeclaracao(id), nullptr);
        // Two assets that differ only in their description: "Casa" is record 1 and the empty one
        // record 2. This is why the test expects the assets ficha to open at position 2, which a
        // ficha that merely opened on its first record would fail.
        for (const char* descricao : {"Casa", ""}) {
            auto bem = std::make_unique<Bem>();
            bem->SetCodigo(QStringLiteral("11"));
            bem->SetDiscriminacao(QString::fromLatin1(descricao));
            bem->SetValorAnoAtual(10.0);
            Fachada()->IncluirBem(*id, std::move(bem));
        }
        Fachada()->SalvarBens(*id);
        auto divida = std::make_unique<Divida>();
        divida->SetCodigo(QStringLiteral("99"));
        divida->SetDiscriminacao(QStringLiteral("Banco"));
        divida->SetValorAnoAtual(10.0);
        Fachada()->IncluirDivida(*id, std::move(divida));
        Fachada()->SalvarDividas(*id);
        // No name is set on this dependent, and no amount on the payment below. Each is the only
        // record of its list, so the expected position is 1.
        auto dependente = std::make_unique<Dependente>();
        dependente->SetChaveBeneficiario(1);
        dependente->SetCodigo(QStringLiteral("21"));
        dependente->SetDataNascimento(QDate(2000, 1, 1));
        Fachada()->IncluirDependente(*id, std::move(dependente));
        Fachada()->SalvarDependentes(*id);
        auto pagamento = std::make_unique<Pagamento>(CpfListaPendencias);
        pagamento->SetCodigo(QStringLiteral("12"));
        pagamento->SetNome(QStringLiteral("FULANO"));
        pagamento->SetNIBeneficiario(QStringLiteral("52998224725"));
        Fachada()->IncluirPagamento(*id, std::move(pagamento));
        Fachada()->SalvarPagamentos(*id);
        // One paying source for each of the two lists. The flag goes into the record, the
        // inclusion and the save alike, and the three must agree for the record to land in the
        // list it claims to belong to.
        for (bool dependentes : {false, true}) {
            auto fonte = std::make_unique<RendPJ>(CpfListaPendencias);
            fonte->SetCGCCPF(QStringLiteral("11222333000181"));
            fonte->SetNomeFontePagadora(QStringLiteral("EMPRESA"));
            fonte->SetEhDependente(dependentes);
            Fachada()->IncluirRendPJ(*id, std::move(fonte), dependentes);
            Fachada()->SalvarRendPJ(*id, dependentes);
        }
        Fachada()->SalvarDeclaracao(*id);
    }

    // The first line of the list that belongs to `ficha`.
    TLabelLink* LinhaDe(const QString& ficha) const
    {
        // Needs a pendency window to be open already, since Atual() is used unchecked; the test
        // asserts that before its first call. The result is null when no line carries the title.
        TPanelLink* lista = TfmPendencia::Atual()->PainelLink();
        for (int i = 0; i < lista->QuantidadeLinhas(); ++i) {
            // A line may carry no pendency, so the pointer is tested before its ficha is compared.
            const Pendencia* pendencia = lista->Linha(i)->GetPendencia();
            if (pendencia && pendencia->GetFicha() == ficha)
                return lista->Linha(i);
        }
        return nullptr;
    }

    // Declared before execucao so that it is destroyed after it: the directory must outlast the
    // run that works in it.
    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::unique_ptr<TFMPrincipal> janela;
    EscopoMsgGravador mensagens;
};

TEST_F(FichasListaPendenciasTest, AClickOnAPendencyLandsOnItsRecordAndField)
{
    // The two functions hide the concrete ficha class, which lets one loop check fichas of
    // different types. posicao counts from 1.
    struct Caso {
        QString ficha;
        int posicao;
        std::function<QWidget*(TFrameGenerico*, const QString&)> controle;
        std::function<int(TFrameGenerico*)> posicaoMostrada;
    };
    // The argument is a null pointer passed only for its type and never dereferenced. From that
    // type the lambda builds the field lookup and the position getter. Their static_cast is
    // unchecked, so a row in the table must pair a title with the class of the ficha that title
    // opens.
    auto lista = [](auto* tipo) {
        using T = std::remove_pointer_t<decltype(tipo)>;
        return std::pair{std::function<QWidget*(TFrameGenerico*, const QString&)>(
                             [](TFrameGenerico* ficha, const QString& campo) {
                                 return static_cast<T*>(ficha)->ControleDoCampo(campo);
                             }),
                         std::function<int(TFrameGenerico*)>(
                             [](TFrameGenerico* ficha) { return static_cast<T*>(ficha)->Posicao(); })};
    };
    const auto bens = lista(static_cast<TfmBens*>(nullptr));
    const auto dividas = lista(static_cast<TfmDividas*>(nullptr));
    const auto dependentes = lista(static_cast<TFMDependentes*>(nullptr));
    const auto pagamentos = lista(static_cast<TfmPagtos*>(nullptr));
    // Serves both PJ rows: the dependents' ficha is also read through TFMRendPJ.
    const auto pj = lista(static_cast<TFMRendPJ*>(nullptr));
    const Caso casos[] = {
        {QStringLiteral("Bens e Direitos"), 2, bens.first, bens.second},
        {QStringLiteral("Dívidas e Ônus Reais"), 1, dividas.first, dividas.second},
        {QStringLiteral("Dependentes"), 1, dependentes.first, dependentes.second},
        {QStringLiteral("Pagamentos e Doações Efetuados"), 1, pagamentos.first, pagamentos.second},
        {QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelo Titular"), 1, pj.first, pj.second},
        {QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelos Dependentes"), 1, pj.first, pj.second},
    };
    // One F5 serves all the cases. The list is not built again between clicks, so the lines of
    // later cases must still be there after the earlier ones have been opened.
    QTest::keyClick(janela->TreeView(), Qt::Key_F5);
    ASSERT_NE(TfmPendencia::Atual(), nullptr);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ficha.toStdString());
        TLabelLink* link = LinhaDe(caso.ficha);
        ASSERT_NE(link, nullptr);
        // Copied before the click, so the checks after it do not depend on the link or its
        // pendency outliving the change of ficha.
        const QString campo = link->GetPendencia()->GetCampo();
        QTest::mouseClick(link, Qt::LeftButton);
        // Lets the work queued by the click run before the ficha and the focus are examined.
        QApplication::processEvents();
        TFrameGenerico* ficha = janela->FichaAtual();
        ASSERT_NE(ficha, nullptr);
        EXPECT_EQ(ficha->GetTitulo(), caso.ficha);
        EXPECT_EQ(caso.posicaoMostrada(ficha), caso.posicao);
        QWidget* controle = caso.controle(ficha, campo);
        ASSERT_NE(controle, nullptr) << campo.toStdString();
        // The field the main window gives the keyboard back to (the click made the pendency
        // window the active one).
        EXPECT_EQ(janela->focusWidget(), controle) << campo.toStdString();
    }
}

// A list ficha shown on a list it holds nothing in: its blank new record, and the one field of it
// the user types into.
struct FichaEmBranco {
    const char* nome; // of the case
    const char* no;   // in the list of fichas
    // Object name of the widget, looked up with findChild inside the ficha, so it must match the
    // name given there exactly.
    const char* campo;
    const char* digitado;
};

// GoogleTest finds this overload by the argument's namespace and uses it to show the parameter in
// its output; without it the struct would be printed as raw bytes.
void PrintTo(const FichaEmBranco& caso, std::ostream* saida)
{
    *saida << caso.no;
}

// The first column becomes part of the test name, so it must be unique and keep to ASCII letters,
// digits and underscores. The node texts may carry accents, as they are read as UTF-8.
const FichaEmBranco kFichasEmBranco[] = {
    {"RendPJTitular", "pelo Titular", "leNomeFonte", "EMPRESA"},
    {"RendPJDependentes", "pelos Dependentes", "leNomeFonte", "EMPRESA"},
    {"Dependentes", "Dependentes", "edNome", "JOAO"},
    {"Pagamentos", "Pagamentos e Doações Efetuados", "leNomebenef", "FULANO"},
    {"Bens", "Bens e Direitos", "meDiscriminacao", "Casa"},
    {"Dividas", "Dívidas e Ônus Reais", "meDiscriminacao", "Banco"},
    {"ImovelRuralBrasil", "Dados e Identificação do Imóvel Explorado - Brasil", "eNomeImovel", "SITIO"},
    {"ImovelRuralExterior", "Dados e Identificação do Imóvel Explorado - Exterior", "eNomeImovel", "SITIO"},
    {"ReceitasRuraisExterior", "Receitas e Despesas - Exterior", "eReceitaBruta", "100"},
    {"BensRuraisBrasil", "Bens da Atividade Rural - Brasil", "meDiscriminacao", "Trator"},
    {"BensRuraisExterior", "Bens da Atividade Rural - Exterior", "meDiscriminacao", "Trator"},
    {"DividasRuraisBrasil", "Dívidas Vinculadas à Atividade Rural - Brasil", "ceContraidasAnoAnt", "100"},
    {"DividasRuraisExterior", "Dívidas Vinculadas à Atividade Rural - Exterior", "ceContraidasAnoAnt", "100"},
};

// A complete declaration with nothing in any list, its identification questions answered.
class NovoEmBrancoPendenciasTest : public JanelaPrincipalTeste,
                                   public ::testing::WithParamInterface<FichaEmBranco>
{
  protected:
    void SetUp() override
    {
        // The base goes first: the lines below already use its run and its window.
        JanelaPrincipalTeste::SetUp();
        ASSERT_NE(ArmazenarNova(CpfListaPendencias, true), nullptr);
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfListaPendencias));
        Ativar(*janela);
    }

    void TearDown() override
    {
        // The pendency window is reached through a static call, not through a member, so one left
        // open by a failed test could still be found by the next case.
        TfmPendencia::Descartar();
        JanelaPrincipalTeste::TearDown();
    }

    // Selects the node directly instead of clicking it. An ASSERT here leaves only this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Mostrar(const char* no)
    {
        QTreeWidgetItem* item = janela->LocalizarNoPorTexto(QString::fromUtf8(no));
        ASSERT_NE(item, nullptr) << no;
        janela->TreeView()->setCurrentItem(item);
        QApplication::processEvents();
        // Proves that the window really changed to the node's ficha; otherwise the test would go
        // on typing into the previous one.
        ASSERT_EQ(janela->FichaAtual(), janela->FichaDoNo(item)) << no;
    }

    // F5 where the keyboard is, as the user presses it: each pendency of the list as its ficha,
    // record, field and message, one a line. The main window takes the keyboard back after.
    std::string Pendencias() { return ListaDePendencias().join(u'\n').toStdString(); }

    QStringList ListaDePendencias()
    {
        // With a ficha open the key goes to the field being edited, so the blank record is on
        // screen and in use when the list is built. The tree stands in when nothing has the focus.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : janela->TreeView(), Qt::Key_F5);
        QStringList pendencias;
        TfmPendencia* janelaPendencias = TfmPendencia::Atual();
        if (!janelaPendencias) {
            // ASSERT_NE cannot be used in a function that returns a value, so the failure is
            // recorded and an empty list returned.
            ADD_FAILURE() << "F5 listed nothing";
            return pendencias;
        }
        const TPanelLink* lista = janelaPendencias->PainelLink();
        // Each entry reads "ficha | record | field | message", the layout that DaFicha matches
        // against.
        for (int i = 0; i < lista->QuantidadeLinhas(); ++i)
            if (const Pendencia* pendencia = lista->Linha(i)->GetPendencia())
                pendencias << QStringLiteral("%1 | %2 | %3 | %4")
                                  .arg(pendencia->GetFicha())
                                  .arg(pendencia->GetItem())
                                  .arg(pendencia->GetCampo(), pendencia->GetMensagem());
        // Discarding the list makes the null check above meaningful on the next F5: a window found
        // then was opened by that key press.
        TfmPendencia::Descartar();
        Ativar(*janela);
        return pendencias;
    }

    // Keeps the pendencies of record 1 of one ficha. The title is escaped and anchored at the
    // start, and the number is matched with both its bars, so "Bens e Direitos | 1 | ..." passes
    // while record 10 or a longer title beginning the same way does not.
    static QStringList DaFicha(const QStringList& pendencias, const QString& ficha)
    {
        return pendencias.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(ficha) +
                                                    QStringLiteral(" \\| 1 \\|")));
    }

    EscopoMsgGravador mensagens;
    OfertaImportacaoTeste oferta; // the rural fichas offer an import as they open
};

// F5 on the blank new record lists what it lists without it; once a field of the record is typed
// into, the record is listed where it is incomplete.
TEST_P(NovoEmBrancoPendenciasTest, TheBlankNewRecordIsNoPendencyAndATypedOneIs)
{
    const FichaEmBranco& caso = GetParam();
    // Taken before any list ficha is opened. The declaration may have pendencies of its own, so
    // the later list is compared with this text rather than expected to be empty.
    const std::string semORegistro = Pendencias();
    ASSERT_NO_FATAL_FAILURE(Mostrar(caso.no));
    TFrameGenerico* ficha = janela->FichaAtual();
    QWidget* campo = ficha->findChild<QWidget*>(QString::fromLatin1(caso.campo));
    ASSERT_TRUE(campo && campo->isVisible()) << caso.campo;

    EXPECT_EQ(Pendencias(), semORegistro);

    Redigitar(campo, QString::fromUtf8(caso.digitado));
    // Tab leaves the field as a user would, so the list is asked for after the typed value has
    // been left behind, not in the middle of editing.
    QTest::keyClick(campo, Qt::Key_Tab);
    QApplication::processEvents();
    // Leaving the field must not have changed the ficha, since its title selects the pendencies
    // checked below.
    ASSERT_EQ(janela->FichaAtual(), ficha);
    const QStringList digitado = ListaDePendencias();
    // At least one pendency is enough, whichever field it names: filling one field leaves the
    // others of the record as they were.
    EXPECT_FALSE(DaFicha(digitado, ficha->GetTitulo()).isEmpty()) << digitado.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FichasLista, NovoEmBrancoPendenciasTest, ::testing::ValuesIn(kFichasEmBranco),
                         [](const ::testing::TestParamInfo<FichaEmBranco>& info) {
                             // Gives names ending in, for example, "/Bens" instead of an index, so
                             // a single ficha can be picked with a test filter.
                             return std::string(info.param.nome);
                         });

} // namespace
