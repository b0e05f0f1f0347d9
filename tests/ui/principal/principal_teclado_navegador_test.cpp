// A click on a navigator button of a list ficha moves the record shown, never the keyboard: the
// field that had it keeps it and shows the record moved to; where no field of the ficha had it (the
// list of fichas), the first field of the record shown takes it. Whatever the user types next lands
// in that field. Every list ficha, each of the four moves, with the keyboard in a field and in none.
// After "−", answered either way, the first field of the record shown has the keyboard, also under
// a window manager that gives the window the keyboard back only some time after the box has gone.

#include "tests/ui/principal/recusa_teste.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <ostream>
#include <string>
#include <vector>

#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/dependente.h"
#include "model/dividas_ar.h"
#include "model/identificacao_ar.h"
#include "model/pagamento.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pj.h"
#include "tests/ui/apoio/gerenciador_teste.h"
#include "tests/ui/apoio/janela_sob_gerenciador_teste.h"
#include "ui/fichas/base/ficha_lista.h"
#include "ui/widgets/vesk_navigator.h"

using namespace recusa_teste;

namespace
{

// A list ficha by its node, the field a new record is filled in from, and another field of its
// records, which shows each stored record apart. The rural debts give the keyboard to their first
// field each time they show a record.
struct FichaDeLista {
    const char* no;
    const char* primeiro;
    const char* outro;
    bool primeiroAoExibir = false;
};

void PrintTo(const FichaDeLista& ficha, std::ostream* saida)
{
    *saida << ficha.no;
}

const std::vector<FichaDeLista> kFichasDeLista = {
    {"pelo Titular", "leNomeFonte", "leNIFonte"},
    {"pelos Dependentes", "leCpfDependente", "leNomeFonte"},
    {"Dependentes", "gbTipoDep", "edNome"},
    {"Pagamentos e Doações Efetuados", "gbTipopagto", "leNomebenef"},
    {"Bens e Direitos", "gbTipobem", "meDiscriminacao"},
    {"Dívidas e Ônus Reais", "gbTipoDivida", "meDiscriminacao"},
    {"Dados e Identificação do Imóvel Explorado - Brasil", "gbCodImovel", "eNomeImovel"},
    {"Dados e Identificação do Imóvel Explorado - Exterior", "gbCodImovel", "eNomeImovel"},
    {"Bens da Atividade Rural - Brasil", "gbTipobemAR", "meDiscriminacao"},
    {"Bens da Atividade Rural - Exterior", "gbPaises", "meDiscriminacao"},
    {"Dívidas Vinculadas à Atividade Rural - Brasil", "meDiscriminacao", "ceContraidasAnoBase", true},
    {"Dívidas Vinculadas à Atividade Rural - Exterior", "meDiscriminacao", "ceContraidasAnoBase", true},
    {"Receitas e Despesas - Exterior", "gbPaisesExt", "eReceitaBruta"},
};

// Two records of every list, told apart by their texts and amounts.
void ArmazenarDoisDeCada(IFachadaVesk& fachada, const IdDeclaracao& id, const QString& cpf)
{
    for (const int n : {1, 2}) {
        const QString numero = QString::number(n);
        for (const bool dependente : {false, true}) {
            auto fonte = std::make_unique<RendPJ>(cpf);
            fonte->SetCGCCPF(n == 1 ? QStringLiteral("60701190000104") : QStringLiteral("11222333000181"));
            fonte->SetNomeFontePagadora(QStringLiteral("EMPRESA ") + numero);
            fonte->SetRedimentoPJ(1000.0 * n);
            fachada.IncluirRendPJ(id, std::move(fonte), dependente);
            fachada.SalvarRendPJ(id, dependente);
        }
        auto lista = fachada.RecuperarDependentes(id, OrdemInsercao);
        auto dependente = std::make_unique<Dependente>();
        dependente->SetChaveBeneficiario(dynamic_cast<INumeracaoOrdem&>(*lista).ObterProximoNroOrdem());
        dependente->SetCodigo(QStringLiteral("2") + numero);
        dependente->SetNome(QStringLiteral("DEPENDENTE ") + numero);
        dependente->SetDataNascimento(QDate(2000, 5, n));
        fachada.IncluirDependente(id, std::move(dependente));
        fachada.SalvarDependentes(id);
        auto pagamento = std::make_unique<Pagamento>(cpf);
        pagamento->SetCodigo(QStringLiteral("1") + numero);
        pagamento->SetNome(QStringLiteral("BENEFICIARIO ") + numero);
        pagamento->SetNIBeneficiario(QStringLiteral("11222333000181"));
        pagamento->SetValorPago(100.0 * n);
        fachada.IncluirPagamento(id, std::move(pagamento));
        fachada.SalvarPagamentos(id);
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("1") + numero);
        bem->SetDiscriminacao(QStringLiteral("BEM ") + numero);
        bem->SetValorAnoAtual(1000.0 * n);
        fachada.IncluirBem(id, std::move(bem));
        fachada.SalvarBens(id);
        auto divida = std::make_unique<Divida>();
        divida->SetCodigo(QStringLiteral("1") + numero);
        divida->SetDiscriminacao(QStringLiteral("DIVIDA ") + numero);
        divida->SetValorAnoAtual(500.0 * n);
        fachada.IncluirDivida(id, std::move(divida));
        fachada.SalvarDividas(id);
        for (const bool exterior : {false, true}) {
            const QString pais = exterior ? QStringLiteral("Exterior") : QStringLiteral("Brasil");
            auto imovel = std::make_unique<IdentificacaoAR>();
            imovel->SetPais(pais);
            imovel->SetCodigo(QStringLiteral("1") + numero);
            imovel->SetNomeImovel(QStringLiteral("FAZENDA ") + numero);
            imovel->SetArea(100.0 * n);
            imovel->SetParticipacao(100.0);
            imovel->SetCondicaoExploracao(QStringLiteral("1"));
            fachada.IncluirIdentificacaoAR(id, std::move(imovel), exterior);
            fachada.SalvarIdentificacaoAR(id, exterior);
            auto bemRural = std::make_unique<BemAR>();
            bemRural->SetPais(pais);
            bemRural->SetPaisBem(exterior ? 160 : 105);
            bemRural->SetCodigo(QStringLiteral("0") + numero);
            bemRural->SetDiscriminacao(QStringLiteral("TRATOR ") + numero);
            bemRural->SetValorAnoAtual(45000.0 * n);
            fachada.IncluirBemAR(id, std::move(bemRural), exterior);
            fachada.SalvarBensAR(id, exterior);
            auto dividaRural = std::make_unique<DividaAR>();
            dividaRural->SetPais(pais);
            dividaRural->SetDiscriminacao(QStringLiteral("CUSTEIO ") + numero);
            dividaRural->SetContraidaAnoAtual(8000.0 * n);
            fachada.IncluirDividaAR(id, std::move(dividaRural), exterior);
            fachada.SalvarDividasAR(id, exterior);
        }
        auto receitas = std::make_unique<ReceitaDespesaExteriorAR>();
        receitas->SetCodigoPais(n == 1 ? 160 : 249);
        receitas->SetReceitaBrutaTotal(20000.0 * n);
        fachada.IncluirReceitaDespesaExteriorAR(id, std::move(receitas));
        fachada.SalvarReceitasDespesasExteriorAR(id);
    }
}

std::string Nome(const QWidget* controle)
{
    if (!controle)
        return "nothing";
    return controle->metaObject()->className() + std::string(" ") + controle->objectName().toStdString();
}

// The text a field shows, whatever its kind.
QString Texto(const QWidget* campo)
{
    if (const auto* linha = qobject_cast<const QLineEdit*>(campo))
        return linha->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(campo))
        return memo->toPlainText();
    return QString();
}

class TecladoNoNavegadorTest : public RecusaTeste, public ::testing::WithParamInterface<FichaDeLista>
{
  protected:
    const CampoQueRecusa& Caso() const override { return caso_; }

    void SetUp() override
    {
        const FichaDeLista& ficha = GetParam();
        caso_ = {"", ficha.no, ficha.outro, "", "", "", "", nullptr, ficha.no, ""};
        ASSERT_NO_FATAL_FAILURE(RecusaTeste::SetUp());
        Ativar(*janela);
        const auto id = ArmazenarNova(CpfRecusaDoPrograma, true);
        ASSERT_NE(id, nullptr);
        ArmazenarDoisDeCada(*execucao->Fachada(), *id, CpfRecusaDoPrograma);
        execucao->Reiniciar();
        ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(QuemGravou::Programa));
    }

    // A click into the field, as the user gives it the keyboard.
    static void ClicarNoCampo(QWidget* campo)
    {
        auto* rolagem = qobject_cast<QAbstractScrollArea*>(campo);
        QTest::mouseClick(rolagem ? rolagem->viewport() : campo, Qt::LeftButton);
        QApplication::processEvents();
    }

    QWidget* Controle(const char* nome) const
    {
        QWidget* controle = janela->FichaAtual()->findChild<QWidget*>(QString::fromLatin1(nome));
        EXPECT_TRUE(controle && controle->isVisible()) << nome;
        return controle;
    }

  private:
    CampoQueRecusa caso_{};
};

struct Movimento {
    TNavigateBtn botao;
    const char* nome;
    // The record shown after it: the first or the last of the two.
    bool noUltimo;
};

// From the first record: to the last, back to the first, to the next, to the prior.
const Movimento kMovimentos[] = {{nbLast, "último", true},
                                 {nbFirst, "primeiro", false},
                                 {nbNext, "próximo", true},
                                 {nbPrior, "anterior", false}};

} // namespace

TEST_P(TecladoNoNavegadorTest, AMoveLeavesTheKeyboardWhereTheUserTypes)
{
    const FichaDeLista& ficha = GetParam();
    QWidget* primeiro = Controle(ficha.primeiro);
    QWidget* outro = Controle(ficha.outro);
    ASSERT_TRUE(primeiro && outro);
    // The two records, as the field tells them apart.
    const QString doPrimeiro = Texto(outro);
    Clicar(nbLast);
    const QString doUltimo = Texto(outro);
    ASSERT_NE(doPrimeiro, doUltimo) << "the list shows one record";
    Clicar(nbFirst);
    ASSERT_EQ(Texto(outro), doPrimeiro);

    gerenciador::DestinoDasTeclas teclas;
    for (const bool numCampo : {true, false}) {
        for (const Movimento& movimento : kMovimentos) {
            SCOPED_TRACE(std::string(numCampo ? "num campo, " : "na lista de fichas, ") + movimento.nome);
            if (numCampo)
                ClicarNoCampo(outro);
            else
                ClicarNaArvore(QString::fromUtf8(ficha.no));
            mensagens->Limpar();
            Clicar(movimento.botao);
            QWidget* esperado = numCampo && !ficha.primeiroAoExibir ? outro : primeiro;
            EXPECT_EQ(QApplication::focusWidget(), esperado)
                << "the keyboard is in " << Nome(QApplication::focusWidget());
            EXPECT_EQ(Texto(outro), movimento.noUltimo ? doUltimo : doPrimeiro);
            QWidget* destino = teclas.Teclar(Qt::Key_End);
            EXPECT_EQ(destino, esperado) << "the key landed on " << Nome(destino);
            EXPECT_EQ(mensagens->Textos(), QStringList());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fichas, TecladoNoNavegadorTest, ::testing::ValuesIn(kFichasDeLista));

// ---------------------------------------------------------------------------------------
// "−" under a window manager

namespace
{

// The declaration with two records of every list, open on Dependentes in the window, boxes shown
// for real, on the X display this run was given.
class MenosSobGerenciadorTest : public JanelaSobGerenciadorTeste
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(JanelaSobGerenciadorTeste::SetUp());
        const auto id = ArmazenarNova(CpfRecusaDoPrograma, true);
        ASSERT_NE(id, nullptr);
        ArmazenarDoisDeCada(*execucao->Fachada(), *id, CpfRecusaDoPrograma);
        ASSERT_NO_FATAL_FAILURE(AbrirNaFicha(CpfRecusaDoPrograma, QStringLiteral("Dependentes")));
    }

    // "−" clicked through the X server; its question answered with `tecla` while the manager is held
    // still, so that the box is gone long before the window has the keyboard again.
    void ExcluirRespondendo(const QString& tecla)
    {
        TNavButton* menos =
            dynamic_cast<TFichaListaBase&>(*janela->FichaAtual()).Navegador()->Botao(nbDelete);
        // The box runs a loop of its own: it is answered from within it, once the X server gives it
        // the keyboard.
        QTimer resposta;
        bool respondida = false;
        QObject::connect(&resposta, &QTimer::timeout, [&] {
            if (respondida || !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) ||
                gerenciador::NomeDaJanelaComOTeclado() != QStringLiteral("Confirmação"))
                return;
            respondida = true;
            gerenciador::Parar();
            gerenciador::Teclar(tecla);
        });
        resposta.start(20);
        gerenciador::Clicar(*menos);
        const bool fechada = EsperarQue([&] { return respondida && !QApplication::activeModalWidget(); });
        // The box gone and what "−" does done, the manager goes on: it gives the window the keyboard.
        gerenciador::Continuar();
        ASSERT_TRUE(fechada) << "the question was not answered";
        ASSERT_TRUE(EsperarQue([this] { return gerenciador::TemOTeclado(*janela); }))
            << "the keyboard is in " << gerenciador::NomeDaJanelaComOTeclado().toStdString();
    }
};

} // namespace

// "−" answered No (two dependants), then Yes (one left): each time the dependant's code, the first
// field of the record shown, has the keyboard, and the key typed next lands in it.
TEST_F(MenosSobGerenciadorTest, DISABLED_TheFirstFieldHasTheKeyboardAfterTheQuestion)
{
    auto* codigo = janela->FichaAtual()->findChild<QWidget*>(QStringLiteral("gbTipoDep"));
    ASSERT_NE(codigo, nullptr);
    for (const char* tecla : {"Escape", "Return"}) {
        SCOPED_TRACE(tecla);
        ASSERT_NO_FATAL_FAILURE(ExcluirRespondendo(QString::fromLatin1(tecla)));
        EXPECT_EQ(QApplication::focusWidget(), codigo)
            << "the keyboard is in " << Nome(QApplication::focusWidget());
        gerenciador::DestinoDasTeclas teclas;
        QWidget* destino = teclas.TeclarNoX(QStringLiteral("End"));
        EXPECT_EQ(destino, codigo) << "the key landed on " << Nome(destino);
    }
    EXPECT_EQ(
        execucao->Fachada()->RecuperarDependentes(*janela->GetDeclaracao(), OrdemInsercao)->Quantidade(), 1);
}

namespace
{

class MenosSobGerenciadorOpenboxTest : public TesteComAplicacao
{
};

} // namespace

// The test above, in a run of this program of its own on a virtual X display with openbox.
TEST_F(MenosSobGerenciadorOpenboxTest, TheFirstFieldHasTheKeyboardAfterTheQuestion)
{
    gerenciador::RodarSobOpenbox(
        QStringLiteral("MenosSobGerenciadorTest.DISABLED_TheFirstFieldHasTheKeyboardAfterTheQuestion"));
}
