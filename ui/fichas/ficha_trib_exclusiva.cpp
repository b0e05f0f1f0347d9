#include "ui/fichas/ficha_trib_exclusiva.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "model/rend_discriminado.h"
#include "model/rend_exclusivos.h"
#include "model/validador.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/controles_ficha.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/fichas/base/quadro_auxiliar.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/saida_campo.h"

namespace
{

constexpr int kTamanhoDescricaoExclusiva = 60;
// These captions are compared with a pendency's field in CarregarPendencia and must match it
// letter for letter, colon included.
const QString kCampoDependentes =
    QStringLiteral("Rendimento Tributação Exclusiva Recebido pelos Dependentes");
const QString kCampoOutros = QStringLiteral("Outros (Especifique):");

using RExclusiva = RendTribExclusiva;

// A read-only line: its number, its caption, the name of its control and the record's getter that
// supplies the amount. A new line of this kind needs a row in the table below and no further code.
struct LinhaTransportada {
    const char* numero;
    QString legenda;
    const char* controle;
    double (RExclusiva::*obter)() const;
};

// The order gives the position on screen and also the index in Impl::transportadas, which Carregar
// relies on to pair getter and control.
const LinhaTransportada kTransportadas[] = {
    {"01.", QStringLiteral("13° salário"), "bl13Salario", &RExclusiva::ObterDecimoTerceiro},
    {"02.", QStringLiteral("Ganhos de Capital na alienação de bens e/ou direitos"), "blGanhosCapital",
     &RExclusiva::ObterGanhoCapital},
    {"03.",
     QStringLiteral(
         "Ganhos de Capital na alienação de bens, direitos e aplicações financeiras adquiridos em moeda "
         "estrangeira"),
     "blMoedaEstrangeira", &RExclusiva::ObterGanhoCapitalBensMoedaEstrangeira},
    {"04.", QStringLiteral("Ganhos de Capital na alienação de moeda estrangeira em espécie"),
     "blMoedaEspecie", &RExclusiva::ObterGanhoCapitalAlienacaoMoedaEstrangeira},
    {"05.",
     QStringLiteral("Ganhos líquidos em renda variável (bolsas de valores, de mercadorias, de futuros e "
                    "assemelhadas)"),
     "blRendaVariavel", &RExclusiva::ObterRendaVariavel},
};

// The size is fixed so that the grid cannot stretch the box; it matches the minimum width of 121
// given to the amounts' column.
TBevelLabel* NovoTransportadoExclusiva(QWidget* pai, const char* nome)
{
    TBevelLabel* valor = NovoBevel(pai, QString::fromLatin1(nome), QRect(0, 0, 121, 21), true);
    valor->setFixedSize(121, 21);
    return valor;
}

} // namespace

struct TfmTribExcl::Impl {
    // Same order and length as kTransportadas. The controls are children of the ficha, so these
    // pointers do not own them.
    std::vector<TBevelLabel*> transportadas;
    TBevelLabel* bl13salarioDep = nullptr;
    TBevelLabel* blTotal = nullptr;
    TEditValor* eAplicacoesFinanc = nullptr;
    QLineEdit* eDescOutros = nullptr;
    TEditValor* eValorOutros = nullptr;
    TEditValor* eRendDependentes = nullptr;
    // Empty until the first load and again during destruction; an empty value makes the field
    // handlers, the buttons and Gravar do nothing.
    std::optional<IdDeclaracao> id;
};

TfmTribExcl::TfmTribExcl()
    : TFrameGenerico(QStringLiteral("Rendimentos Sujeitos à Tributação Exclusiva/Definitiva")),
      d_(std::make_unique<Impl>())
{
    setProperty("helpContext", ContextoAjuda);
    auto* grade = new QGridLayout(this);
    // The captions' column takes the spare width, leaving numbers and amounts at their own size.
    grade->setColumnStretch(1, 1);
    grade->setColumnMinimumWidth(2, 121);
    int linha = 0;
    for (const LinhaTransportada& transportada : kTransportadas) {
        TBevelLabel* valor = NovoTransportadoExclusiva(this, transportada.controle);
        d_->transportadas.push_back(valor);
        LinhaNumerada(*grade, linha++, QString::fromLatin1(transportada.numero), transportada.legenda, valor);
    }
    d_->transportadas.front()->setProperty("helpContext", ContextoAjuda);
    // The three typed amounts share these settings; the caller places the field in the grid.
    auto novoCampo = [this](const char* nome) {
        auto* campo = new TEditValor(this);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setMaxLength(14);
        campo->setProperty("helpContext", ContextoAjuda);
        return campo;
    };
    d_->eAplicacoesFinanc = novoCampo("eAplicacoesFinanc");
    QToolButton* btAplicacoes = NovoBotaoQuadro(this, "BtQuadroAuxiliarAplicacoes");
    LinhaNumerada(*grade, linha++, QStringLiteral("06."),
                  QStringLiteral("Rendimentos de aplicações financeiras"), d_->eAplicacoesFinanc,
                  btAplicacoes);
    d_->eValorOutros = novoCampo("eValorOutros");
    d_->eDescOutros = new QLineEdit(this);
    d_->eDescOutros->setObjectName(QStringLiteral("eDescOutros"));
    d_->eDescOutros->setMaxLength(kTamanhoDescricaoExclusiva);
    d_->eDescOutros->setProperty("helpContext", ContextoAjuda);
    QToolButton* btOutros = NovoBotaoQuadro(this, "BtQuadroAuxiliarOutros");
    // The caption is left empty because the middle cell receives a composite of label and
    // description field instead.
    LinhaNumerada(*grade, linha++, QStringLiteral("07."), QString(), d_->eValorOutros, btOutros);
    auto* outros = new QWidget(this);
    auto* linhaOutros = new QHBoxLayout(outros);
    linhaOutros->setContentsMargins(0, 0, 0, 0);
    linhaOutros->addWidget(new QLabel(QStringLiteral("Outros (especifique)"), outros));
    linhaOutros->addWidget(d_->eDescOutros, 1);
    grade->addWidget(outros, linha - 1, 1);
    d_->bl13salarioDep = NovoTransportadoExclusiva(this, "bl13salarioDep");
    LinhaNumerada(*grade, linha++, QStringLiteral("08."),
                  QStringLiteral("13° salário recebido pelos dependentes"), d_->bl13salarioDep);
    d_->eRendDependentes = novoCampo("eRendDependentes");
    QToolButton* btDependentes = NovoBotaoQuadro(this, "BtQuadroAuxiliarRendTribExc");
    LinhaNumerada(
        *grade, linha++, QStringLiteral("09."),
        QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva dos dependentes, exceto "
                       "13° salário"),
        d_->eRendDependentes, btDependentes);
    d_->blTotal = NovoTransportadoExclusiva(this, "blTotal");
    LinhaNumerada(*grade, linha++, QString(), QStringLiteral("TOTAL :"), d_->blTotal);
    // An empty row after the total takes the spare height and keeps the lines together at the top.
    grade->setRowStretch(linha, 1);
    setTabOrder(d_->eAplicacoesFinanc, d_->eDescOutros);
    setTabOrder(d_->eDescOutros, d_->eValorOutros);
    setTabOrder(d_->eValorOutros, d_->eRendDependentes);

    // Lines 06 and 07 never keep a negative amount (one can only arrive from the calculator).
    auto naoNegativo = [this](double (RExclusiva::*obter)() const, void (RExclusiva::*guardar)(double)) {
        // Builds the exit handler of a line that refuses negatives. If the validation throws,
        // Guardar is skipped and the record keeps its former amount; the total comes from the
        // record, so a refused amount does not enter it.
        return [this, obter, guardar](TEditValor* campo) {
            // The error box takes the focus away from the field, and an exit that happens while it
            // is open must not start a second error.
            if (!d_->id || TMsgFicha::Aberta())
                return;
            try {
                Validador::ValidarValorNaoNegativo(campo->Valor());
                Guardar(obter, guardar, campo->Valor());
            } catch (const EValorMonetarioInvalido& e) {
                TMsgFicha::Erro(e.Mensagem());
            }
            AtualizarTotal();
        };
    };
    d_->eAplicacoesFinanc->OnSair =
        naoNegativo(&RExclusiva::GetRendAplicacoesFinanceiras, &RExclusiva::SetRendAplicacoesFinanceiras);
    d_->eValorOutros->OnSair = naoNegativo(&RExclusiva::GetOutros, &RExclusiva::SetOutros);
    d_->eRendDependentes->OnSair = [this](TEditValor* campo) {
        if (!d_->id || TMsgFicha::Aberta())
            return;
        Guardar(&RExclusiva::GetRendDependentes, &RExclusiva::SetRendDependentes, campo->Valor());
        AtualizarTotal();
    };
    // The description does not take part in the total, which is why nothing is computed again
    // here.
    AoSairDoCampo(d_->eDescOutros, [this] {
        if (d_->id && !TMsgFicha::Aberta())
            GuardarDescricao(d_->eDescOutros->text());
    });
    // The numbers are the lines as printed on the form, not rows of the grid.
    QObject::connect(btAplicacoes, &QToolButton::clicked, this, [this] { ClicarQuadro(6); });
    QObject::connect(btOutros, &QToolButton::clicked, this, [this] { ClicarQuadro(7); });
    QObject::connect(btDependentes, &QToolButton::clicked, this, [this] { ClicarQuadro(9); });
}

TfmTribExcl::~TfmTribExcl()
{
    // Clearing the identification first makes a handler that fires while the controls go away
    // return at once. The controls are discarded here, in the body, because the base destructor
    // runs after d_ is gone and the handlers read it.
    d_->id.reset();
    DescartarControles(*this);
}

// Fetches the record of the loaded declaration. The identification must be set, as it is
// dereferenced without a test; a missing record ends in an exception, so callers need not check
// for null.
RendTribExclusiva& TfmTribExcl::Registro() const
{
    RendTribExclusiva* registro = FachadaExigida(*this).RecuperarRendTribExclusiva(*d_->id);
    if (!registro)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *registro;
}

// Loading shows the record and changes nothing: only a value the user changes marks the ficha.
void TfmTribExcl::Carregar(IdDeclaracao& declaracao)
{
    // Must come before Registro(), which looks the record up by this identification.
    d_->id = declaracao;
    SetControleFoco(d_->eAplicacoesFinanc);
    const RendTribExclusiva& registro = Registro();
    for (std::size_t i = 0; i < std::size(kTransportadas); ++i) {
        // A pointer to a member function, called on the record just fetched.
        const auto obter = kTransportadas[i].obter;
        MostrarBevel(d_->transportadas[i], Formatador::FormatarValor((registro.*obter)()));
    }
    d_->eAplicacoesFinanc->SetValor(registro.GetRendAplicacoesFinanceiras());
    d_->eValorOutros->SetValor(registro.GetOutros());
    d_->eDescOutros->setText(registro.GetDescricaoOutros());
    d_->eRendDependentes->SetValor(registro.GetRendDependentes());
    MostrarBevel(d_->bl13salarioDep, Formatador::FormatarValor(registro.ObterDecimoTerceiroDependentes()));
    // Last, so that the ficha opens with a total matching the amounts shown.
    AtualizarTotal();
}

// A caption of its own goes to its field; any other leaves the focus on line 06.
void TfmTribExcl::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFrameGenerico::CarregarPendencia(declaracao, pendencia);
    if (pendencia.GetCampo() == kCampoDependentes)
        SetControleFoco(d_->eRendDependentes);
    else if (pendencia.GetCampo() == kCampoOutros)
        SetControleFoco(d_->eValorOutros);
}

// Saves what the record holds without reading the fields, so an entry counts only after its exit
// handler has stored it. Before the first load it does nothing.
void TfmTribExcl::Gravar()
{
    if (d_->id)
        FachadaExigida(*this).SalvarRendTribExclusiva(*d_->id);
}

// Asks the record and not the fields for the sum, so a new amount has to be stored before this
// call.
void TfmTribExcl::AtualizarTotal()
{
    MostrarBevel(d_->blTotal, Formatador::FormatarValor(Registro().CalcularTotal()));
}

void TfmTribExcl::ClicarQuadro(int linha)
{
    if (!d_->id)
        return;
    namespace T = TiposRendEspecificacao;
    TEditValor* campo = linha == 6   ? d_->eAplicacoesFinanc
                        : linha == 7 ? d_->eValorOutros
                                     : d_->eRendDependentes;
    const QString& tipo = linha == 6 ? T::RendAplicFin : linha == 7 ? T::RendOutros : T::RendDependentes;
    QString descricao = linha == 7 ? d_->eDescOutros->text() : QString();
    campo->SetValor(QuadroAuxiliar::Executar(*d_->id, tipo, descricao, campo->Valor(), this));
    // The field's own exit handler is called by hand, so an amount from the table passes the same
    // check, storing and total as a typed one.
    if (campo->OnSair)
        campo->OnSair(campo);
    if (linha == 7) {
        // Setting the text by code is not an exit from the field, so the description is stored
        // explicitly.
        d_->eDescOutros->setText(descricao);
        GuardarDescricao(descricao);
    }
}

// Writes through the setter only when the value differs from the getter's. Leaving a field
// untouched, or closing the table with the same amount, does not mark the ficha as changed.
void TfmTribExcl::Guardar(double (RendTribExclusiva::*obter)() const,
                          void (RendTribExclusiva::*guardar)(double), double valor)
{
    if (GuardarSeDiferente(Registro(), obter, guardar, valor))
        SetModificado(true);
}

void TfmTribExcl::GuardarDescricao(const QString& descricao)
{
    if (GuardarSeDiferente(Registro(), &RendTribExclusiva::GetDescricaoOutros,
                           &RendTribExclusiva::SetDescricaoOutros, descricao))
        SetModificado(true);
}
