/*
 * Shows two computed views of one declaration: the simplified summary and the amounts transported
 * from other records. Each constructor binds captioned rows to getters, and each Carregar has the
 * facade fill a calculation object before the rows are written from it. In the summary, id_,
 * resumo_ and guardado_ are set by Carregar, used while the bank fields are edited, and compared
 * or dropped by Gravar. Carregar must therefore run before anything that reads the declaration,
 * the quota control's callback included. The transport view takes no input.
 */
#include "ui/fichas/resumo_simples.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "model/declaracao.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/saida_campo.h"

namespace
{
using CalculosSimples = CalculosResumoSimples;
using LinhaSimples = LinhaResumo<CalculosSimples>;
using LinhaTransporte = LinhaResumo<CalculosTransporte>;

void Rotular(QLabel* rotulo, const QString& texto)
{
    if (rotulo)
        rotulo->setText(texto);
}
} // namespace

// No amount is read here: each table row keeps a getter that Escrever applies to the object
// computed later, in Carregar. The tax to pay, the quota value and the assets and debts are kept
// in fields and filled separately.
TfmResumoSimples::TfmResumoSimples() : TFrameGenerico(QStringLiteral("Resumo da Declaração"))
{
    setProperty("helpContext", ContextoAjuda);
    auto* colunas = new QHBoxLayout(this);
    // The two columns of long captions only fit the panel of an 800 x 600 window with narrow side
    // margins.
    const QMargins margens = colunas->contentsMargins();
    colunas->setContentsMargins(2, margens.top(), 2, margens.bottom());

    auto* esquerda = new QGridLayout;
    esquerda->setColumnStretch(0, 1);
    TMontadorResumo montador(this, esquerda);
    montador.Secao(QStringLiteral("RENDIMENTOS TRIBUTÁVEIS E DESCONTO SIMPLIFICADO"));
    // tabela_ is extended here and again under the tax heading, since one Escrever in Carregar
    // writes both groups from the same resumo_.
    tabela_.Montar(
        montador,
        std::vector<LinhaSimples>{
            {"blTributaveisSimples", QStringLiteral("Rendimentos tributáveis recebidos de P.J. pelo titular"),
             &CalculosSimples::GetRendPJTitular},
            {"blResumoRendPessoaJuridicaDependentes",
             QStringLiteral("Rend. tributáveis recebidos de P.J. pelos dependentes"),
             &CalculosSimples::GetRendPJDependentes},
            {"blResumoRendPessoaFisica",
             QStringLiteral("Rend. tributáveis recebidos de Pessoa Física/Exterior"),
             &CalculosSimples::GetRendimentosPFExterior},
            {"blResumoResultAtivRural", QStringLiteral("Resultado tributável da Atividade Rural"),
             &CalculosSimples::GetResultadoTributavelAR},
            {"blResumoTotalRendimentos", QStringLiteral("Total de rendimentos tributáveis"),
             &CalculosSimples::GetRendimentosTributaveis},
            {"blDescontoSimples", QStringLiteral("Desconto simplificado"),
             &CalculosSimples::GetDescontoSimplificado},
        });
    montador.Espaco();
    montador.Secao(QStringLiteral("CÁLCULO DO IMPOSTO"));
    tabela_.Montar(
        montador,
        std::vector<LinhaSimples>{
            {"blBaseCalculoSimples", QStringLiteral("Base de cálculo do imposto"),
             &CalculosSimples::GetBaseCalculo},
            {"blImpostoSimples", QStringLiteral("Imposto devido"), &CalculosSimples::GetImpostoDevido},
            {"blImpostoFonteSimples", QStringLiteral("Imposto retido na fonte do titular"),
             &CalculosSimples::GetImpostoRetidoTitular},
            {"blImpostoFonteDependente", QStringLiteral("Imposto retido na fonte dos dependentes"),
             &CalculosSimples::GetImpostoRetidoDependentes},
            {"blCarneleaoSimples", QStringLiteral("Carnê-leão e imposto complementar"),
             &CalculosSimples::GetCarneLeao},
            {"blImpostoFonteLei", QStringLiteral("Imposto retido na fonte (Lei nº 11.033/2004)"),
             &CalculosSimples::GetIRFonteLei11033},
            {"blRestituirSimples", QStringLiteral("Imposto a restituir"),
             &CalculosSimples::GetImpostoARestituir},
        });
    blImpostoPagarSimples_ =
        montador.Linha("blImpostoPagarSimples", QStringLiteral("Saldo do imposto a pagar"));
    montador.Espaco();
    montador.Secao(QStringLiteral("Informações bancárias"));
    auto* bancos = new QGridLayout;
    bancarios_ = CriarControlesBancarios(
        this, bancos, 0,
        TDefinicaoBancaria{"eAgenciaSimples", "eDvAgenciaSimples", "eContaSimples", "eDvContaSimples",
                           QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("DV"),
                           QStringLiteral("Conta para crédito"), QStringLiteral("DV")});
    montador.Adicionar(bancos);
    esquerda->setRowStretch(montador.Linhas(), 1);
    colunas->addLayout(esquerda, 1);

    auto* direita = new QGridLayout;
    direita->setColumnStretch(0, 1);
    TMontadorResumo outras(this, direita);
    outras.Secao(QStringLiteral("Parcelamento"));
    auto* legendaQuotas = new QLabel(QStringLiteral("Número de quotas (até 6)"), this);
    seQuotasSimples_ = new TSpinQuotas(this);
    seQuotasSimples_->setObjectName(QStringLiteral("seQuotasSimples"));
    legendaQuotas->setBuddy(seQuotasSimples_);
    auto* linhaQuotas = new QHBoxLayout;
    linhaQuotas->addWidget(legendaQuotas, 1);
    linhaQuotas->addWidget(seQuotasSimples_);
    outras.Adicionar(linhaQuotas);
    blValorQuotaSimples_ = outras.Linha("blValorQuotaSimples", QStringLiteral("Valor da quota"));
    outras.Espaco();
    outras.Secao(QStringLiteral("OUTRAS INFORMAÇÕES"));
    // outras_ is built in two parts, with the four asset and debt rows between them, because rows
    // appear in the order of these calls.
    outras_.Montar(outras, std::vector<LinhaSimples>{
                               {"blImpAPagarMoedaSimples",
                                QStringLiteral("Imposto a pagar Ganhos de Capital - Moeda em espécie"),
                                &CalculosSimples::GetImpostoGanhoMoedaEspecie},
                               {"blIsentosSimples", QStringLiteral("Rendimentos isentos e não-tributáveis"),
                                &CalculosSimples::GetRendimentosIsentos},
                               {"blExclusivaSimples",
                                QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
                                &CalculosSimples::GetRendimentosTributacaoExclusiva},
                           });
    // These four captions start empty and are set in Carregar, which finds each label by the name
    // given as third argument. Changing a name here but not there leaves the row without a
    // caption, and no error is raised.
    blBensAnterior_ = outras.Linha("blBensAnterior", QString(), "labelValorBensAnterior");
    blBensAtual_ = outras.Linha("blBensAtual", QString(), "labelValorBensAtual");
    blDividasAnterior_ = outras.Linha("blDividasAnterior", QString(), "labelValorDividasAnterior");
    blDividasAtual_ = outras.Linha("blDividasAtual", QString(), "labelValorDividasAtual");
    outras_.Montar(outras, std::vector<LinhaSimples>{
                               {"blTotalIRRFLei",
                                QStringLiteral("Total do imposto retido na fonte  (Lei nº 11.033/2004),\n"
                                               "conforme dados informados pelo contribuinte"),
                                &CalculosSimples::GetTotalIRFonteLei11033},
                           });
    direita->setRowStretch(outras.Linhas(), 1);
    colunas->addLayout(direita, 1);

    quotas_ = std::make_unique<TControleQuotas>(seQuotasSimples_, blValorQuotaSimples_, 0, true);
    // The declaration is looked up at each call rather than captured, so the control follows id_
    // when another declaration is loaded. The callback dereferences id_ unchecked and may run only
    // after Carregar has set it.
    quotas_->ObterDeclaracao = [this]() -> Declaracao& { return DeclaracaoAberta(*id_); };
    // The bank fields are taken into the declaration when left; the ficha saves it when left.
    bancarios_.ParaCada(
        [this](QWidget* campo) { AoSairDoCampo(campo, [this] { ColetarDadosBancarios(); }); });
}

// The order matters: resumo_ was built with a pointer to the value inside id_, so it goes first.
// With both empty, ColetarDadosBancarios returns at once, so a bank field that reports being left
// while the controls are discarded writes nothing into the declaration.
TfmResumoSimples::~TfmResumoSimples()
{
    resumo_.reset();
    id_.reset();
    DescartarControles(*this);
}

// Gives the bank record of the loaded declaration by reference, going through the setter first
// when the getter returns null. id_ is dereferenced unchecked: Carregar calls this after assigning
// it, and ColetarDadosBancarios after testing it.
InformacoesBancarias& TfmResumoSimples::Informacoes()
{
    Declaracao& declaracao = DeclaracaoAberta(*id_);
    if (!declaracao.GetInformacoesBancarias())
        declaracao.SetInformacoesBancarias(nullptr);
    return *declaracao.GetInformacoesBancarias();
}

// Loads in a fixed order: identifier, snapshot, calculation, then the amounts. The getters of
// resumo_ are read only after CalcularResumoSimples has run on it, and the bank rule and the
// quotas depend on those results.
void TfmResumoSimples::Carregar(IdDeclaracao& declaracao)
{
    enderecoExterior_ = false;
    // Raised at every load, whether or not anything is typed; Gravar settles by comparing
    // snapshots whether anything is saved.
    SetModificado(true);
    IFachadaVesk& fachada = FachadaExigida(*this);
    TGUITools::PreencherBancos(*bancarios_.banco, fachada, {30, 400});
    // The frame keeps its own copy and the steps below use it. resumo_ points into this copy, so
    // it must be assigned before resumo_ is built.
    id_ = declaracao;
    // Taken before the bank rule and the quota control receive the declaration: a change they make
    // to the data compared here counts as a difference in Gravar and is saved even if the user
    // types nothing.
    guardado_ = GuardadoDoResumo::Da(DeclaracaoAberta(*id_));
    resumo_ = std::make_unique<CalculosSimples>(&*id_);
    Rotular(findChild<QLabel*>(QStringLiteral("labelValorBensAnterior")),
            QStringLiteral("Bens e direitos em 31/12/2004"));
    Rotular(findChild<QLabel*>(QStringLiteral("labelValorBensAtual")),
            QStringLiteral("Bens e direitos em 31/12/2005"));
    Rotular(findChild<QLabel*>(QStringLiteral("labelValorDividasAnterior")),
            QStringLiteral("Dívidas e ônus reais em 31/12/2004"));
    Rotular(findChild<QLabel*>(QStringLiteral("labelValorDividasAtual")),
            QStringLiteral("Dívidas e ônus reais em 31/12/2005"));
    fachada.CalcularResumoSimples(*resumo_);
    tabela_.Escrever(*resumo_, EscreverValor);
    InformacoesBancarias& informacoes = Informacoes();
    // The rule receives the refund computed above and the bank record. It runs before Escrever, so
    // the fields show the record as the rule leaves it; its result is kept for EnderecoExterior().
    enderecoExterior_ =
        AplicarRegraBancaria(fachada, *id_, informacoes, resumo_->GetImpostoARestituir(), bancarios_);
    bancarios_.Escrever(informacoes);
    EscreverValor(blImpostoPagarSimples_, resumo_->GetImpostoAPagar());
    // The quotas open only for a positive tax: with 100 to pay they are enabled, with 0 they are
    // disabled.
    HabilitarQuotas(resumo_->GetImpostoAPagar() > 0);
    quotas_->Carregar();
    outras_.Escrever(*resumo_, EscreverValor);
    EscreverValor(blBensAnterior_, fachada.ObterTotalBensAnoAnterior(*id_));
    EscreverValor(blBensAtual_, fachada.ObterTotalBensAnoAtual(*id_));
    EscreverValor(blDividasAnterior_, fachada.ObterTotalDividasAnoAnterior(*id_));
    EscreverValor(blDividasAtual_, fachada.ObterTotalDividasAnoAtual(*id_));
}

// The bank fields typed are taken first: a ficha left by a button that takes no focus has not
// seen them leave.
void TfmResumoSimples::Gravar()
{
    if (!id_)
        return;
    ColetarDadosBancarios();
    const GuardadoDoResumo agora = GuardadoDoResumo::Da(DeclaracaoAberta(*id_));
    // The snapshot is renewed only after the save returns. If SalvarDeclaracao throws, guardado_
    // stays old and the next Gravar still sees the difference; if it succeeds, a second Gravar
    // with no new edit skips the save.
    if (agora != guardado_) {
        FachadaExigida(*this).SalvarDeclaracao(*id_);
        guardado_ = agora;
    }
    // Until the next Carregar builds another result, ColetarDadosBancarios returns early and the
    // bank fields are no longer read.
    resumo_.reset();
}

void TfmResumoSimples::HabilitarDadosBancarios(bool habilitar)
{
    bancarios_.Habilitar(habilitar);
}

void TfmResumoSimples::HabilitarQuotas(bool habilitar)
{
    quotas_->Habilitar(habilitar);
}

void TfmResumoSimples::ColetarDadosBancarios()
{
    // Both leaving a bank field and Gravar lead here, so the call can come before the first load
    // or after resumo_ was dropped; both cases end at this test.
    if (!id_ || !resumo_)
        return;
    // The fields are read only when there is a refund. With 100 to refund they are taken into the
    // stored record; with 0 the record is left as it was, whatever the controls show.
    if (resumo_->GetImpostoARestituir() > 0)
        bancarios_.Ler(Informacoes());
}

// ---------------------------------------------------------------------------------------------

TfmTransportes::TfmTransportes() : TFrameGenerico(QStringLiteral("Transportes"))
{
    setProperty("helpContext", ContextoAjuda);
    auto* grade = new QGridLayout(this);
    grade->setColumnStretch(0, 1);
    TMontadorResumo montador(this, grade);
    using T = CalculosTransporte;
    montador.Secao(QStringLiteral("RENDIMENTO TRIBUTÁVEL"));
    // The rows of all three sections go into one tabela_, so a single Escrever fills them from one
    // CalculosTransporte.
    tabela_.Montar(montador,
                   std::vector<LinhaTransporte>{
                       {"blTribAtivRural", QStringLiteral("01. Resultado tributável da atividade rural"),
                        &T::GetResultadoTributavelAR},
                   });
    montador.Espaco();
    montador.Secao(QStringLiteral("RENDIMENTOS ISENTOS E NÃO-TRIBUTÁVEIS"));
    // The subtotal is a getter like its neighbours: no adding is done in this frame, so a new row
    // here does not change it.
    tabela_.Montar(
        montador,
        std::vector<LinhaTransporte>{
            {"blIsentoAtivRural", QStringLiteral("02. Parcela isenta correspondente à atividade rural"),
             &T::GetParcelaIsentaAR},
            {"blIsentoGanhosCap", QStringLiteral("03. Parcela isenta proveniente de Ganhos de Capital"),
             &T::GetParcelaIsentaGanhoCapital},
            {"blIsentoTovr",
             QStringLiteral("04. Parcela isenta proveniente de Ganhos de Capital Moeda Estrangeira"),
             &T::GetParcelaIsentaGanhoCapitalMoedaEstrangeira},
            {"blIsentoSubTotal", QStringLiteral("Subtotal"), &T::GetSubtotalIsento},
        });
    montador.Espaco();
    montador.Secao(QStringLiteral("RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA/DEFINITIVA"));
    tabela_.Montar(
        montador,
        std::vector<LinhaTransporte>{
            {"blExclGanhosCap", QStringLiteral("05. Ganhos de Capital na alienação de bens e/ou direitos"),
             &T::GetGanhoCapital},
            {"blExclTovr",
             QStringLiteral("06. Ganhos de Capital na alienação de bens, direitos e aplicações financeiras "
                            "adquiridos em moeda estrangeira"),
             &T::GetGanhoCapitalMoedaEstrangeira},
            {"blExclTovrEspecie",
             QStringLiteral("07. Ganhos de Capital na alienação de moeda estrangeira em espécie"),
             &T::GetGanhoMoedaEspecie},
            {"blExclRendaVariavel", QStringLiteral("08. Ganhos líquidos em renda variável"),
             &T::GetGanhoLiquidoRendaVariavel},
            {"blExclSubTotal", QStringLiteral("Subtotal"), &T::GetSubtotalExclusivo},
        });
    montador.Espaco();
    auto* nota =
        new QLabel(QStringLiteral("Os dados desta ficha são apenas informativos e são provenientes dos "
                                  "Demonstrativos de Atividade Rural, Ganhos de Capital e Renda Variável. "
                                  "\nNão podem ser digitados pelo declarante."),
                   this);
    nota->setObjectName(QStringLiteral("lNota"));
    nota->setWordWrap(true);
    montador.Adicionar(nota);
    grade->setRowStretch(montador.Linhas(), 1);
}

void TfmTransportes::Carregar(IdDeclaracao& declaracao)
{
    // Unlike in the summary, the flag is lowered: no control here takes input and Gravar is empty.
    SetModificado(false);
    id_ = declaracao;
    // A local object is enough because the labels are written before the method ends. It points
    // into id_, so id_ is assigned first, and the facade must fill it before Escrever reads the
    // getters.
    CalculosTransporte transporte(&*id_);
    FachadaExigida(*this).CalcularTransporte(transporte);
    tabela_.Escrever(transporte, EscreverValor);
}
