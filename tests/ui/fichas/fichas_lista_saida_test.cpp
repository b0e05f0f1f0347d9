// Leaving a list ficha while it shows a new record nothing was typed into: the record goes
// without a word, whichever field the user left it from, as the user reaches the fichas on the
// main window's tree.

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <ostream>

#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/dividas_ar.h"
#include "model/id_declaracao.h"
#include "model/identificacao_ar.h"
#include "model/pagamento.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/principal.h"

namespace
{

const QString CpfListaSaida = QStringLiteral("11144477735");
// A ficha without records to leave for.
const QString Espolio = QStringLiteral("Espólio");

class FichasListaSaidaTest : public JanelaPrincipalTeste
{
  protected:
    // The receipts abroad offer their import on an empty declaration: nothing is imported.
    OfertaImportacaoTeste semImportacao;

    IFachadaVesk& F() const { return *execucao->Fachada(); }
    IdDeclaracao& Id() const { return *janela->GetDeclaracao(); }

    void Abrir(const std::function<void(IdDeclaracao&)>& preparar = {})
    {
        auto id = std::make_shared<IdDeclaracao>(CpfListaSaida);
        id->SetCPF(CpfListaSaida);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(true);
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
        F().SalvarDeclaracao(*id);
        if (preparar)
            preparar(*id);
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfListaSaida));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
    }

    // A click on a node that shows a ficha.
    void Clicar(const QString& texto)
    {
        ASSERT_NO_FATAL_FAILURE(ClicarNaArvore(texto));
        ASSERT_NE(janela->FichaAtual(), nullptr);
    }

    // Where the focus is, inside the ficha shown.
    bool FocoNaFicha() const
    {
        QWidget* foco = QApplication::focusWidget();
        return foco && janela->FichaAtual() && janela->FichaAtual()->isAncestorOf(foco);
    }

    EscopoMsgGravador mensagens;
};

// Every list ficha opens on an empty list with a new record, the focus in its first field. The
// user goes to another ficha: nothing is said, and the record does not reach the list.
TEST_F(FichasListaSaidaTest, AnUntouchedNewRecordIsDroppedWithoutAWord)
{
    Abrir();
    struct Caso {
        const char* no;
        std::function<int(IFachadaVesk&, const IdDeclaracao&)> quantidade;
    };
    const Caso casos[] = {
        {"Bens e Direitos",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarBens(id, OrdemAtual)->Quantidade();
         }},
        {"Dívidas e Ônus Reais",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarDividas(id, OrdemAtual)->Quantidade();
         }},
        {"Pagamentos e Doações Efetuados",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarPagamentos(id, OrdemAtual)->Quantidade();
         }},
        {"Rend. Trib. Receb. de PJ",
         [](IFachadaVesk& f, const IdDeclaracao& id) { return f.RecuperarRendPJ(id, false)->Quantidade(); }},
        {"Dependentes",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarDependentes(id, OrdemAtual)->Quantidade();
         }},
        {"Dados e Identificação do Imóvel Explorado - Brasil",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarIdentificacaoAR(id, false, OrdemAtual)->Quantidade();
         }},
        {"Dados e Identificação do Imóvel Explorado - Exterior",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarIdentificacaoAR(id, true, OrdemAtual)->Quantidade();
         }},
        {"Receitas e Despesas - Exterior",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarReceitasDespesasExteriorAR(id)->Quantidade();
         }},
        {"Bens da Atividade Rural - Brasil",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarBensAR(id, false, OrdemAtual)->Quantidade();
         }},
        {"Bens da Atividade Rural - Exterior",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarBensAR(id, true, OrdemAtual)->Quantidade();
         }},
        {"Dívidas Vinculadas à Atividade Rural - Brasil",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarDividasAR(id, false)->Quantidade();
         }},
        {"Dívidas Vinculadas à Atividade Rural - Exterior",
         [](IFachadaVesk& f, const IdDeclaracao& id) {
             return f.RecuperarDividasAR(id, true)->Quantidade();
         }},
    };
    for (const Caso& caso : casos) {
        const QString no = QString::fromUtf8(caso.no);
        SCOPED_TRACE(caso.no);
        ASSERT_NO_FATAL_FAILURE(Clicar(no));
        ASSERT_TRUE(FocoNaFicha());
        // The notices of a first load are not what this is about.
        mensagens->Limpar();
        ASSERT_NO_FATAL_FAILURE(Clicar(Espolio));
        EXPECT_EQ(mensagens->Textos(), QStringList());
        EXPECT_EQ(caso.quantidade(F(), Id()), 0);
    }
}

// The assets, as they were met: Tab out of the last field of a filled asset starts a new one;
// the user then chooses another ficha. The new asset goes without "Código de bem/direito em
// branco ou inválido", the filled one stays.
TEST_F(FichasListaSaidaTest, TabOutOfAFilledAssetThenAnotherFichaDropsTheNewOneSilently)
{
    Abrir([this](IdDeclaracao& id) {
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("11"));
        bem->SetLocalizacao(0);
        bem->SetDiscriminacao(QStringLiteral("APARTAMENTO NA RUA A"));
        bem->SetValorAnoAtual(100000.0);
        F().IncluirBem(id, std::move(bem));
        F().SalvarBens(id);
    });
    ASSERT_NO_FATAL_FAILURE(Clicar(QStringLiteral("Bens e Direitos")));
    auto* valor = janela->FichaAtual()->findChild<QWidget*>(QStringLiteral("ceValorAnoBase"));
    ASSERT_NE(valor, nullptr);
    // Tab out of the last value lands on "Repetir", and from there on the new asset's code.
    const auto tab = [valor] {
        valor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(valor, Qt::Key_Tab);
        QApplication::processEvents();
    };
    tab();
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("gbTipobem"));
    ASSERT_EQ(F().RecuperarBens(Id(), OrdemAtual)->Quantidade(), 2);
    mensagens->Limpar();
    ASSERT_NO_FATAL_FAILURE(Clicar(Espolio));
    EXPECT_EQ(mensagens->Textos(), QStringList());
    EXPECT_EQ(F().RecuperarBens(Id(), OrdemAtual)->Quantidade(), 1);

    // Tab on through the new asset's empty code still tells it: the user is filling it in.
    ASSERT_NO_FATAL_FAILURE(Clicar(QStringLiteral("Bens e Direitos")));
    tab();
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("gbTipobem"));
    mensagens->Limpar();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral("Código de bem/direito em branco ou inválido.")});
}

} // namespace
