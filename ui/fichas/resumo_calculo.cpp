/*
 * Shows the computed tax in two columns and keeps the bank account for the refund up to date. The
 * constructor only builds the controls and their handlers; Carregar copies the declaration's id,
 * runs the calculation and writes every value. From then on, leaving a bank field stores it in the
 * declaration and calls Gravar, which saves only if the data differ from the snapshot in
 * guardado_. The handlers work only while both id_ and resumo_ are set, and Encerrar and the
 * destructor clear resumo_ first to silence them.
 */
#include "ui/fichas/resumo_calculo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/saida_campo.h"

namespace
{
using CalculosCompletos = CalculosResumoCompleta;
using LinhaDoCalculo = LinhaResumo<CalculosCompletos>;
} // namespace

TfmResumoCalculo::TfmResumoCalculo() : TFrameGenerico(QStringLiteral("Cálculo do Imposto"))
{
    setProperty("helpContext", ContextoAjuda);
    auto* colunas = new QHBoxLayout(this);

    auto* esquerda = new QGridLayout;
    esquerda->setColumnStretch(0, 1);
    TMontadorResumo devido(this, esquerda);
    devido.Secao(QStringLiteral("IMPOSTO DEVIDO"));
    // Each line ties a named value label to the getter that feeds it. The tables built with
    // tabela_ are all filled by the single Escrever call in Carregar.
    tabela_.Montar(
        devido,
        std::vector<LinhaDoCalculo>{
            {"blDevidoBase", QStringLiteral("Base de cálculo"), &CalculosCompletos::GetBaseCalculo},
            {"blDevidoCalculado", QStringLiteral("Imposto"), &CalculosCompletos::GetImposto},
            {"blDevidoDeducao", QStringLiteral("Dedução de incentivo"),
             &CalculosCompletos::GetDeducaoIncentivo},
            {"blImpostoDevido", QStringLiteral("Imposto devido"), &CalculosCompletos::GetImpostoDevido},
        });
    devido.Espaco();
    devido.Secao(QStringLiteral("IMPOSTO PAGO"));
    tabela_.Montar(
        devido, std::vector<LinhaDoCalculo>{
                    {"blImpostoFonte", QStringLiteral("Imposto retido na fonte do titular"),
                     &CalculosCompletos::GetImpostoRetidoTitular},
                    {"blImpostoFonteDependente", QStringLiteral("Imposto retido na fonte dos dependentes"),
                     &CalculosCompletos::GetImpostoRetidoDependentes},
                    {"blImpostoCarneLeao", QStringLiteral("Carnê-leão"), &CalculosCompletos::GetCarneLeao},
                    {"blImpostoComplementar", QStringLiteral("Imposto complementar"),
                     &CalculosCompletos::GetImpostoComplementar},
                    {"blImpostoPagoExterior", QStringLiteral("Imposto pago no exterior"),
                     &CalculosCompletos::GetImpostoPagoExterior},
                    {"blImpostoRetFonte", QStringLiteral("Imposto retido na fonte (Lei nº 11.033/2004)"),
                     &CalculosCompletos::GetIRFonteLei11033},
                    {"blImpstoPagoTotal", QStringLiteral("TOTAL"), &CalculosCompletos::GetTotalImpostoPago},
                });
    esquerda->setRowStretch(devido.Linhas(), 1);
    colunas->addLayout(esquerda, 1);

    auto* direita = new QGridLayout;
    direita->setColumnStretch(0, 1);
    TMontadorResumo montador(this, direita);
    montador.Secao(QStringLiteral("IMPOSTO A RESTITUIR"));
    // The legend is empty because the section heading above already names this amount.
    tabela_.Montar(montador, std::vector<LinhaDoCalculo>{{"blImpostoRestituirCompleta", QString(),
                                                          &CalculosCompletos::GetImpostoARestituir}});
    montador.Espaco();
    montador.Secao(QStringLiteral("INFORMAÇÕES BANCÁRIAS"));
    auto* bancos = new QGridLayout;
    bancarios_ = CriarControlesBancarios(
        this, bancos, 0,
        TDefinicaoBancaria{"eAgenciaCompleta", "eDVAgenciaCompleta", "eContaCompleta", "eDVContaCompleta",
                           QStringLiteral("Banco "), QStringLiteral("Agência    -   DV"), QString(),
                           QStringLiteral("Conta para Crédito    DV"), QString()});
    montador.Adicionar(bancos);
    montador.Espaco();
    montador.Secao(QStringLiteral("IMPOSTO A PAGAR"));
    // The embedded quota frame fills this panel.
    pPagamentoImp_ = new QWidget(this);
    pPagamentoImp_->setObjectName(QStringLiteral("pPagamentoImp"));
    montador.Adicionar(pPagamentoImp_);
    montador.Espaco();
    // Made outside tabela_, so Carregar has to write this value in a step of its own.
    blGanhoMoedaEstrangeira_ =
        montador.Linha("blGanhoMoedaEstrangeira", QStringLiteral("Ganho de Capital - moeda em espécie"));
    direita->setRowStretch(montador.Linhas(), 1);
    colunas->addLayout(direita, 1);

    // The five handlers differ only in the setter and the control they pass, so SairCampoBancario
    // serves them all. A setter paired with the wrong control would store one field's text in
    // another.
    AoSairDoCampo(bancarios_.banco,
                  [this] { SairCampoBancario(&InformacoesBancarias::SetCodigoBanco, bancarios_.banco); });
    AoSairDoCampo(bancarios_.agencia,
                  [this] { SairCampoBancario(&InformacoesBancarias::SetCodigoAgencia, bancarios_.agencia); });
    AoSairDoCampo(bancarios_.dvAgencia,
                  [this] { SairCampoBancario(&InformacoesBancarias::SetDVAgencia, bancarios_.dvAgencia); });
    AoSairDoCampo(bancarios_.conta,
                  [this] { SairCampoBancario(&InformacoesBancarias::SetContaCorrente, bancarios_.conta); });
    AoSairDoCampo(bancarios_.dvConta, [this] {
        SairCampoBancario(&InformacoesBancarias::SetDVContaCorrente, bancarios_.dvConta);
    });
    // Leaving the ficha's controls for another part of the window collects the bank fields.
    saidaDaFicha_ =
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
            // True only when the focus was inside the ficha and goes outside it, or to no widget
            // at all, as when the application loses focus. Going from the agency to the account
            // field stays inside and collects nothing. The test against `this` is needed because
            // isAncestorOf is false for the widget itself.
            if (antes && isAncestorOf(antes) && (!agora || (agora != this && !isAncestorOf(agora))))
                ColetarDadosBancarios();
        });
}

TfmResumoCalculo::~TfmResumoCalculo()
{
    // Cut first, since destroying the controls can move the focus and would run the handler on a
    // ficha half taken apart.
    QObject::disconnect(saidaDaFicha_);
    // Goes before id_, because the calculation was built with a pointer to the value id_ holds.
    resumo_.reset();
    id_.reset();
    parcelamento_.reset();
    DescartarControles(*this);
}

// Needs id_ to be set. When the declaration has no bank data yet, the setter is called with null
// and must leave a record in place, as the return dereferences it.
InformacoesBancarias& TfmResumoCalculo::Informacoes()
{
    Declaracao& declaracao = DeclaracaoAberta(*id_);
    if (!declaracao.GetInformacoesBancarias())
        declaracao.SetInformacoesBancarias(nullptr);
    return *declaracao.GetInformacoesBancarias();
}

void TfmResumoCalculo::Carregar(IdDeclaracao& declaracao)
{
    SetModificado(true);
    IFachadaVesk& fachada = FachadaExigida(*this);
    TGUITools::PreencherBancos(*bancarios_.banco, fachada, {30, 400});
    id_ = declaracao;
    // Taken before the bank record is created or the bank rule is applied below, so whatever those
    // steps change in the stored data counts as a difference at the next Gravar.
    guardado_ = GuardadoDoResumo::Da(DeclaracaoAberta(*id_));
    // Points at this ficha's own copy of the id, not at the caller's argument, so id_ must be
    // assigned first and outlive resumo_.
    resumo_ = std::make_unique<CalculosCompletos>(&*id_);
    fachada.CalcularResumoCompleta(*resumo_);
    // Loading again without Encerrar in between keeps the quota frame already there.
    if (!parcelamento_)
        parcelamento_ = std::make_unique<TParcelamentoEmbutido>();
    tabela_.Escrever(*resumo_, EscreverValor);
    InformacoesBancarias& informacoes = Informacoes();
    // Runs before the fields are written, so they show the bank data as the rule leaves them. The
    // refund amount is one of its inputs, which is why the calculation comes earlier.
    enderecoExterior_ =
        AplicarRegraBancaria(fachada, *id_, informacoes, resumo_->GetImpostoARestituir(), bancarios_);
    bancarios_.Escrever(informacoes);
    (*parcelamento_)->Ativar(pPagamentoImp_, *id_);
    EscreverValor(blGanhoMoedaEstrangeira_, resumo_->GetImpostoGanhoMoedaEspecie());
}

void TfmResumoCalculo::Ativar(QWidget* painel, IdDeclaracao& declaracao)
{
    TFrameGenerico::Ativar(painel, declaracao);
    // Quotas make sense only with tax to pay: 350 enables them, 0 disables them. Without a loaded
    // ficha there is nothing to set.
    if (parcelamento_ && resumo_)
        (*parcelamento_)->HabilitarQuotas(resumo_->GetImpostoAPagar() > 0);
}

void TfmResumoCalculo::Encerrar()
{
    // With the result gone, the bank handlers return at once while the ficha is being closed. id_
    // stays, so Gravar can still save.
    resumo_.reset();
    if (parcelamento_) {
        // Given back even when its save fails; the failure is still told.
        const std::unique_ptr<TParcelamentoEmbutido> parcelamento = std::move(parcelamento_);
        parcelamento->Liberar();
    }
    TFrameGenerico::Encerrar();
}

// Does nothing before the first load or when the stored data equal the last snapshot, so it can be
// called at every field left without writing each time.
void TfmResumoCalculo::Gravar()
{
    if (!id_)
        return;
    const GuardadoDoResumo agora = GuardadoDoResumo::Da(DeclaracaoAberta(*id_));
    if (agora == guardado_)
        return;
    FachadaExigida(*this).SalvarDeclaracao(*id_);
    // Updated only after the save returns; if the save throws, the old snapshot stays and the next
    // call tries again.
    guardado_ = agora;
}

void TfmResumoCalculo::HabilitarDadosBancarios(bool habilitar)
{
    bancarios_.Habilitar(habilitar);
}

// Each bank field is stored as typed (no check of digit or length here) and saved at once.
void TfmResumoCalculo::SairCampoBancario(void (InformacoesBancarias::*campo)(const QString&),
                                         QLineEdit* controle)
{
    // id_ remains set after Encerrar, so resumo_ is what tells whether the ficha is still loaded.
    if (!id_ || !resumo_)
        return;
    (Informacoes().*campo)(controle->text());
    Gravar();
}

void TfmResumoCalculo::ColetarDadosBancarios()
{
    if (!id_ || !resumo_)
        return;
    // With no refund the fields are not read into the bank record here, but Gravar still runs and
    // saves any other change already made.
    if (resumo_->GetImpostoARestituir() > 0)
        bancarios_.Ler(Informacoes());
    Gravar();
}
