#include "ui/fichas/parcelamento_imposto.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/fichas/base/resumo_comum.h"
#include "ui/widgets/bevel_label.h"

namespace
{
constexpr int kContextoAjudaAviso = 7004;
}

TSpinQuotas::TSpinQuotas(QWidget* parent) : QSpinBox(parent)
{
    // The count moves by its arrows only; the rules of the count, not the box, bound it.
    lineEdit()->setReadOnly(true);
    setRange(-99, 99);
    setValue(0);
    setAlignment(Qt::AlignRight);
}

// ---------------------------------------------------------------------------------------------

TControleQuotas::TControleQuotas(TSpinQuotas* quotas, TBevelLabel* valorQuota, int contextoAjuda,
                                 bool soComImposto)
    : quotas_(quotas), valorQuota_(valorQuota), contextoAjuda_(contextoAjuda), soComImposto_(soComImposto)
{
    QObject::connect(quotas_, &QSpinBox::valueChanged, quotas_, [this](int valor) { Mudou(valor); });
}

void TControleQuotas::Carregar()
{
    Declaracao& declaracao = ObterDeclaracao();
    const int guardadas = declaracao.GetNumeroQuotas();
    // Asking the maximum brings the count in line with the tax (0 without one), which shows.
    const int maximo = declaracao.CalcularNumeroMaximoQuotas();
    quotas_->setValue(guardadas > maximo ? maximo : ObterDeclaracao().GetNumeroQuotas());
    EscreverValor(valorQuota_, ObterDeclaracao().CalcularValorQuota());
    // Without a tax to pay a count of one (a new declaration's, and where a count of none goes
    // as soon as there is a tax) stays as stored, so that a look at the ficha changes nothing;
    // a larger count, chosen for a tax no longer due, goes.
    if (maximo == 0 && guardadas == 1)
        declaracao.SetNumeroQuotas(guardadas);
}

void TControleQuotas::Habilitar(bool habilitar)
{
    quotas_->setEnabled(habilitar);
}

// The notice waits for the change after the first one an enabled control took (the count a
// load shows counts as that first change).
void TControleQuotas::Mudou(int valor)
{
    if (aviso_ == AvisoArmado && (!soComImposto_ || ObterDeclaracao().TemImpostoAPagar())) {
        aviso_ = AvisoMostrado;
        TMsgErro::MostrarDialogo(TMsgErro::FmtMsgErr(kAvisoSelic), QStringLiteral("Informação"),
                                 TTipoDialogo::Informacao, BotaoOk, contextoAjuda_);
    }
    if (quotas_->isEnabled()) {
        const int maximo = ObterDeclaracao().CalcularNumeroMaximoQuotas();
        // Without a tax to pay the maximum is 0: the count then stays where it is put.
        if (valor < 1 && maximo >= 1) {
            quotas_->setValue(1);
            return;
        }
        if (valor > maximo) {
            quotas_->setValue(maximo);
            TMsgErro::MostrarDialogo(TMsgErro::FmtMsgErr(kLimiteQuotas), QString(),
                                     TTipoDialogo::Personalizado, BotaoOk);
            return;
        }
        ObterDeclaracao().SetNumeroQuotas(valor);
        if (aviso_ == AvisoNovo)
            aviso_ = AvisoArmado;
    }
    EscreverValor(valorQuota_, ObterDeclaracao().CalcularValorQuota());
    if (OnAlterado)
        OnAlterado();
}

// ---------------------------------------------------------------------------------------------

TfrParcelamentoImposto::TfrParcelamentoImposto() : TFrameGenerico(QString())
{
    setObjectName(QStringLiteral("frParcelamentoImposto"));
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    TMontadorResumo montador(this, grade);
    blImpostoPagarCompleta_ =
        montador.Linha("blImpostoPagarCompleta", QStringLiteral("SALDO DE IMPOSTO A PAGAR"));
    montador.Secao(QStringLiteral("PARCELAMENTO"));
    auto* legendaQuotas = new QLabel(QStringLiteral("Número de quotas (até 6)"), this);
    eQuotasCompleta_ = new TSpinQuotas(this);
    eQuotasCompleta_->setObjectName(QStringLiteral("eQuotasCompleta"));
    legendaQuotas->setBuddy(eQuotasCompleta_);
    grade->addWidget(legendaQuotas, montador.Linhas(), 0);
    grade->addWidget(eQuotasCompleta_, montador.Linhas(), 1);
    auto* legendaValor = new QLabel(QStringLiteral("Valor da quota"), this);
    blValorQuotaCompleta_ = NovoValorResumo(this, "blValorQuotaCompleta");
    grade->addWidget(legendaValor, montador.Linhas() + 1, 0);
    grade->addWidget(blValorQuotaCompleta_, montador.Linhas() + 1, 1);
    grade->setRowStretch(montador.Linhas() + 2, 1);

    controle_ = std::make_unique<TControleQuotas>(eQuotasCompleta_, blValorQuotaCompleta_,
                                                  kContextoAjudaAviso, false);
    controle_->ObterDeclaracao = [this]() -> Declaracao& { return DeclaracaoAberta(); };
    controle_->OnAlterado = [this] { SetModificado(true); };
}

TfrParcelamentoImposto::~TfrParcelamentoImposto() = default;

Declaracao& TfrParcelamentoImposto::DeclaracaoAberta()
{
    if (!id_)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return ::DeclaracaoAberta(*id_);
}

void TfrParcelamentoImposto::Carregar(IdDeclaracao& declaracao)
{
    id_ = declaracao;
    quotasGuardadas_ = DeclaracaoAberta().GetNumeroQuotas();
    EscreverValor(blImpostoPagarCompleta_, std::max(DeclaracaoAberta().CalcularSaldoImposto(), 0.0));
    controle_->Carregar();
}

// What another ficha left unsaved in the declaration (what the identification filled in as it
// showed) is not written by a look here.
void TfrParcelamentoImposto::Gravar()
{
    if (!id_ || !Fachada())
        return;
    const int quotas = DeclaracaoAberta().GetNumeroQuotas();
    if (quotas == quotasGuardadas_)
        return;
    Fachada()->SalvarDeclaracao(*id_);
    quotasGuardadas_ = quotas;
}

void TfrParcelamentoImposto::HabilitarQuotas(bool habilitar)
{
    controle_->Habilitar(habilitar);
}

// ---------------------------------------------------------------------------------------------

TParcelamentoEmbutido::TParcelamentoEmbutido() : frame_(TFichaUnica<TfrParcelamentoImposto>::Obter()) {}

TParcelamentoEmbutido::~TParcelamentoEmbutido()
{
    try {
        Liberar();
    } catch (const std::exception& e) {
        TClasseStr::GravarLog(QStringLiteral("Parcelamento não gravado: ") +
                              QString::fromStdString(e.what()));
    }
}

void TParcelamentoEmbutido::Liberar()
{
    if (!frame_)
        return;
    TfrParcelamentoImposto* frame = frame_;
    frame_ = nullptr;
    struct Devolver {
        ~Devolver() { TFichaUnica<TfrParcelamentoImposto>::Liberar(); }
    } devolver;
    if (frame->parentWidget())
        frame->Desativar();
}
