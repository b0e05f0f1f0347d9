/*
 * Shows three amounts of tax already paid and keeps them in step with the open declaration. The
 * constructor builds a field and a help text per line, Carregar copies the declaration's id and
 * fills the fields, and each field writes its value to the record when it is left. Gravar then
 * hands the declaration to the facade to be saved. Until Carregar has set the id, leaving a field
 * or calling Gravar does nothing. Leaving the foreign-tax field also compares its value with a
 * limit worked out by the declaration and opens a modal notice when it is higher.
 */
#include "ui/fichas/ficha_imposto_pago.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/classe_str.h"
#include "model/declaracao_completa.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/fichas/base/controles_ficha.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/observador_entrada.h"

namespace
{

// These are matched exactly, case included, against a pendency's field caption. They differ in
// case and wording from the captions shown on screen, so changing one set must not be carried over
// to the other.
const QString kCampoExterior = QStringLiteral("02. Imposto Pago no Exterior");
const QString kCampoComplementar = QStringLiteral("01. Imposto Complementar");

// Pixels. A field starts at 16 and is 121 wide, so it ends before 137 and leaves a 13-pixel gap
// before the help column at 150.
constexpr int kEsquerda = 16;
constexpr int kEsquerdaAjuda = 150;
constexpr int kLarguraAjuda = 420;

// Word wrap lets the text break within the help column; Dispor relies on that when it asks for the
// height the text needs at a given width.
QLabel* NovaAjuda(QWidget* pai, const char* nome, const QString& texto)
{
    auto* ajuda = new QLabel(texto, pai);
    ajuda->setObjectName(QString::fromLatin1(nome));
    ajuda->setWordWrap(true);
    ajuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return ajuda;
}

} // namespace

struct TfmImpPago::Impl {
    TEditValor* ceImpComplemen = nullptr;
    TEditValor* ceImpPagoExt = nullptr;
    TEditValor* ceImpRendaFonteLei = nullptr;
    // Kept apart from the other help texts because Carregar sets its wording; the other two are
    // fixed at construction.
    QLabel* lAjudaImpComplemen = nullptr;
    // Each line: its field and, beside the field, its help text.
    std::vector<std::pair<TEditValor*, QLabel*>> linhas;
    // A copy: the ficha may outlive the object the caller activated it with.
    std::optional<IdDeclaracao> id;
};

TfmImpPago::TfmImpPago() : TFrameGenerico(QStringLiteral("Imposto Pago")), d_(std::make_unique<Impl>())
{
    setProperty("helpContext", ContextoAjuda);
    // The vertical position given here is provisional: Dispor places the field under its caption.
    auto campo = [this](const char* nome, const QString& rotulo) {
        TEditValor* valor = NovoValor(this, QString::fromLatin1(nome), rotulo, QRect(kEsquerda, 0, 121, 21));
        valor->setMaxLength(14);
        valor->setProperty("helpContext", ContextoAjuda);
        return valor;
    };
    d_->ceImpComplemen = campo("ceImpComplemen", QStringLiteral("01. Imposto complementar"));
    d_->lAjudaImpComplemen = NovaAjuda(this, "lAjudaImpComplemen", QString());
    d_->linhas.emplace_back(d_->ceImpComplemen, d_->lAjudaImpComplemen);
    d_->ceImpPagoExt = campo("ceImpPagoExt", QStringLiteral("02. Imposto pago no exterior"));
    QLabel* ajudaExterior =
        NovaAjuda(this, "lAjudaImpPagoExt",
                  QStringLiteral(
                      "Informe o total de imposto pago no exterior relativo aos rendimentos informados na "
                      "ficha Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior, desde que a "
                      "compensação desse imposto seja legalmente permitida. Veja Ajuda."));
    d_->linhas.emplace_back(d_->ceImpPagoExt, ajudaExterior);
    d_->ceImpRendaFonteLei =
        campo("ceImpRendaFonteLei", QStringLiteral("03.Imposto de renda na fonte (Lei nº 11.033/2004)"));
    QLabel* ajudaLei = NovaAjuda(
        this, "lAjudaImpRendaFonteLei",
        QStringLiteral(
            "Informe o valor do imposto de renda retido na fonte de que tratam os §§1º e 2º, II, do "
            "art. 2º da Lei Nº 11.033,de 2004, desde que a compensação deste imposto já não tenha "
            "sido efetuada. Veja Ajuda."));
    d_->linhas.emplace_back(d_->ceImpRendaFonteLei, ajudaLei);
    // Must come after the three lines are in the list, since Dispor only places what it finds
    // there.
    Dispor();

    // Builds the exit handler of one field from its getter and setter. The handler captures both
    // by value because it runs long after this call has returned.
    auto guardar = [this](double (DeclaracaoCompleta::*obter)() const,
                          void (DeclaracaoCompleta::*setter)(double)) {
        return [this, obter, setter](TEditValor* campo) {
            // No id means that nothing is loaded or that the destructor has begun. An exit while a
            // message is open is ignored too, so nothing is written or checked under it.
            if (!d_->id || TMsgFicha::Aberta())
                return;
            // The getters and setters belong to the complete model, so the pointer cast gives null
            // for any other declaration and the handler stops.
            auto* completa = dynamic_cast<DeclaracaoCompleta*>(&DeclaracaoAberta(*d_->id));
            if (!completa)
                return;
            if (GuardarSeDiferente(*completa, obter, setter, campo->Valor()))
                SetModificado(true);
            // Checked at each exit, even when the value did not change, and only after it was
            // stored: the notice informs and leaves the typed value in place. With 1500.00 due
            // with the foreign income and 1200.00 without it, the limit is 300.00: 300.00 passes
            // silently, 300.01 brings up the notice.
            if (campo == d_->ceImpPagoExt) {
                const double com = completa->CalcularImpostoComRendimentosExterior();
                const double sem = completa->CalcularImpostoSemRendimentosExterior();
                if (campo->Valor() > TClasseStr::TruncarValor(com - sem))
                    TfrAvisoExterior::Mostrar(com, sem, this);
            }
        };
    };
    d_->ceImpComplemen->OnSair =
        guardar(&DeclaracaoCompleta::GetImpostoComplementar, &DeclaracaoCompleta::SetImpostoComplementar);
    d_->ceImpPagoExt->OnSair =
        guardar(&DeclaracaoCompleta::GetImpostoPagoExterior, &DeclaracaoCompleta::SetImpostoPagoExterior);
    d_->ceImpRendaFonteLei->OnSair =
        guardar(&DeclaracaoCompleta::GetImpostoRendaFontaLei, &DeclaracaoCompleta::SetImpostoRendaFontaLei);
    // Entering this field shows the notice, unless a message is already open, so that two never
    // stack.
    new TObservadorEntrada(d_->ceImpRendaFonteLei, [] {
        if (!TMsgFicha::Aberta())
            TMsgFicha::Informacao(kAvisoLei11033);
    });
}

TfmImpPago::~TfmImpPago()
{
    // Cleared first, so that a field losing the focus while it is discarded finds no id and writes
    // nothing. The controls go here, while d_ still exists, because their handlers read it.
    d_->id.reset();
    DescartarControles(*this);
}

void TfmImpPago::Carregar(IdDeclaracao& declaracao)
{
    d_->lAjudaImpComplemen->setText(
        QStringLiteral("Informe a soma do campo 7 dos Darf correspondentes ao Imposto Complementar pago de "
                       "01/01/2005 a 31/12/2005 (código 0246)."));
    // The help text has just changed, and its height decides where the following lines start.
    Dispor();
    d_->id = declaracao;
    if (const auto* completa = dynamic_cast<DeclaracaoCompleta*>(&DeclaracaoAberta(*d_->id))) {
        d_->ceImpComplemen->SetValor(completa->GetImpostoComplementar());
        d_->ceImpPagoExt->SetValor(completa->GetImpostoPagoExterior());
        d_->ceImpRendaFonteLei->SetValor(completa->GetImpostoRendaFontaLei());
    }
    SetControleFoco(d_->ceImpComplemen);
}

// Each caption on a line of its own, its field under it and the help text beside the field, as
// tall as its text: no caption runs into a help text.
void TfmImpPago::Dispor()
{
    int topo = 24;
    for (const auto& [campo, ajuda] : d_->linhas) {
        // The caption is found by name, the field's object name plus "Label", so the two names
        // must stay in step.
        auto* legenda = findChild<QLabel*>(campo->objectName() + QStringLiteral("Label"));
        legenda->adjustSize();
        legenda->move(kEsquerda, topo);
        // bottom() is the last pixel row inside the caption: at 24 and 16 tall it gives 39, so the
        // field starts at 42. With a help text 52 tall, that line ends at 93 and the next caption
        // starts at 109.
        const int topoCampo = legenda->geometry().bottom() + 3;
        campo->move(kEsquerda, topoCampo);
        ajuda->setGeometry(kEsquerdaAjuda, topoCampo, kLarguraAjuda,
                           std::max(campo->height(), ajuda->heightForWidth(kLarguraAjuda)));
        topo = std::max(campo->geometry().bottom(), ajuda->geometry().bottom()) + 16;
    }
    setMinimumSize(kEsquerdaAjuda + kLarguraAjuda + 10, topo);
}

void TfmImpPago::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFrameGenerico::CarregarPendencia(declaracao, pendencia);
    FocarCampoPendente(ControleDoCampo(pendencia.GetCampo()));
}

QWidget* TfmImpPago::ControleDoCampo(const QString& campo) const
{
    if (campo == kCampoExterior)
        return d_->ceImpPagoExt;
    if (campo == kCampoComplementar)
        return d_->ceImpComplemen;
    // The third field has no caption here, so a pendency naming it also ends up with null.
    return nullptr;
}

void TfmImpPago::Gravar()
{
    // The fields are not read here: their values reached the record when each was left.
    if (d_->id)
        FachadaExigida(*this).SalvarDeclaracao(*d_->id);
}

// ---------------------------------------------------------------------------------------------

TfrAvisoExterior::TfrAvisoExterior(double com, double sem, QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("frAvisoExterior"));
    setWindowTitle(QStringLiteral("Limite de imposto pago no exterior"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* texto = new QLabel(
        QStringLiteral(
            "O imposto pago no exterior não pode exceder a diferença entre o imposto devido com a inclusão "
            "do respectivo rendimento do exterior e o imposto devido sem a inclusão desse rendimento.\n\n"
            "De acordo com os dados de sua declaração, o valor informado como imposto pago no exterior é "
            "maior que essa diferença.\n\n"
            "Na ficha Resumo da Declaração, para o cálculo do saldo de imposto a pagar ou do imposto a "
            "restituir, o programa considera o limite legal, mantendo, nesta ficha, o valor digitado "
            "apenas como referência."),
        this);
    texto->setObjectName(QStringLiteral("lAvisoExterior"));
    texto->setWordWrap(true);
    layout->addWidget(texto);
    auto* valores = new QGridLayout;
    layout->addLayout(valores);
    struct Linha {
        const char* nome;
        QString legenda;
        double valor;
    };
    const Linha linhas[] = {
        {"bvlAvisoExteriorCom", QStringLiteral("Imposto devido com os rendimentos no exterior"), com},
        {"bvlAvisoExteriorSem", QStringLiteral("Imposto devido sem os rendimentos no exterior"), sem},
        {"bvlAvisoExteriorDiferenca",
         QStringLiteral("Diferença a ser considerada para o cálculo do imposto (limite legal)"), com - sem},
    };
    int linha = 0;
    for (const Linha& definicao : linhas) {
        TBevelLabel* valor = NovaLinha(definicao.nome, definicao.valor);
        auto* legenda = new QLabel(definicao.legenda, this);
        legenda->setWordWrap(true);
        legenda->setBuddy(valor);
        valores->addWidget(legenda, linha, 0);
        // The increment belongs to this second call, so that caption and value share a row.
        valores->addWidget(valor, linha++, 1);
    }
    // The values have a fixed width; the captions take the rest.
    valores->setColumnStretch(0, 1);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("bbAvisoExteriorOk"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(520, sizeHint().height());
}

// Creates the value box only; the constructor places it in the grid and pairs it with its caption.
TBevelLabel* TfrAvisoExterior::NovaLinha(const char* nome, double valor)
{
    auto* rotulo = new TBevelLabel(this);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setFixedSize(121, 24);
    rotulo->BLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->BLabel()->setText(Formatador::FormatarValor(valor));
    return rotulo;
}

void TfrAvisoExterior::Mostrar(double com, double sem, QWidget* dono)
{
    // Owned by the top-level window rather than by the ficha inside it. exec() blocks until the
    // notice is closed, so a local object is enough.
    TfrAvisoExterior aviso(com, sem, dono ? dono->window() : nullptr);
    aviso.exec();
}
