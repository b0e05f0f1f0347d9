#include "ui/fichas/ficha_inventariante.h"

#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/inventariante.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/saida_campo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace
{

constexpr int kContextoAjudaInventariante = 12001;
constexpr int kTamanhoNome = 60;
constexpr int kTamanhoEndereco = 70;

const QString kCampoCPF = QStringLiteral("N.º do CPF do Inventariante");
const QString kCampoNome = QStringLiteral("Nome do Inventariante");
// The model files the executor-equals-taxpayer check under its own message as the field.
const QString kCampoCPFIgualContribuinte =
    QStringLiteral("O CPF do Inventariante não pode ser o mesmo do Contribuinte");

// A stored text longer than the field's limit (an older or imported file) is shown whole:
// the limit only stops the user from typing past it.
void MostrarTextoLimitado(QLineEdit* campo, const QString& texto, int limite)
{
    campo->setMaxLength(std::max(limite, static_cast<int>(texto.size())));
    campo->setText(texto);
}

} // namespace

struct TfmInventariante::Impl {
    QLineEdit* meCPFInventariante = nullptr;
    QLineEdit* eNomeInventariante = nullptr;
    QLineEdit* eEnderecoInventariante = nullptr;
    // A copy: the ficha may outlive the object the caller activated it with.
    std::optional<IdDeclaracao> id;
    bool emSaida = false;
};

TfmInventariante::TfmInventariante() : TFrameGenerico(QStringLiteral("Espólio")), d_(std::make_unique<Impl>())
{
    setProperty("helpContext", kContextoAjudaInventariante);
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho =
        new QLabel(QStringLiteral("Esta ficha deverá ser preenchida se a declaração for de espólio"), this);
    cabecalho->setObjectName(QStringLiteral("lbCabecalho"));
    cabecalho->setWordWrap(true);
    layout->addWidget(cabecalho);

    auto novoCampo = [this, layout](const char* nome, const QString& rotulo) {
        auto* campo = new QLineEdit(this);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setProperty("helpContext", kContextoAjudaInventariante);
        auto* legenda = new QLabel(rotulo, this);
        legenda->setBuddy(campo);
        layout->addWidget(legenda);
        layout->addWidget(campo);
        return campo;
    };
    d_->meCPFInventariante =
        novoCampo("meCPFInventariante", QStringLiteral("01. Nº do CPF do inventariante"));
    d_->meCPFInventariante->setInputMask(QStringLiteral("999.999.999-99;_"));
    AjustarCampoMascarado(d_->meCPFInventariante);
    d_->eNomeInventariante = novoCampo("eNomeInventariante", QStringLiteral("02. Nome do inventariante"));
    d_->eNomeInventariante->setMaxLength(kTamanhoNome);
    d_->eEnderecoInventariante =
        novoCampo("eEnderecoInventariante", QStringLiteral("03. Endereço do inventariante"));
    d_->eEnderecoInventariante->setMaxLength(kTamanhoEndereco);
    layout->addStretch();
    setTabOrder(d_->meCPFInventariante, d_->eNomeInventariante);
    setTabOrder(d_->eNomeInventariante, d_->eEnderecoInventariante);

    AoSairDoCampo(d_->meCPFInventariante, [this] { TratarSaida(&TfmInventariante::SairCPF); });
    AoSairDoCampo(d_->eNomeInventariante, [this] { TratarSaida(&TfmInventariante::SairNome); });
    AoSairDoCampo(d_->eEnderecoInventariante, [this] { TratarSaida(&TfmInventariante::SairEndereco); });
}

TfmInventariante::~TfmInventariante()
{
    // The fields go while the ficha can still tell them it is closing: a field losing the focus
    // on its way out (a shown ficha going away) writes nothing.
    d_->id.reset();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TfmInventariante::Carregar(IdDeclaracao& declaracao)
{
    // Leaving the ficha always writes the section, typed into or not.
    SetModificado(true);
    SetControleFoco(d_->meCPFInventariante);
    d_->id = declaracao;
    DeclaracaoAberta(*d_->id);
    const Inventariante& inventariante = Registro();
    // Digits fill the mask's digit positions; whatever does not fit is simply not shown.
    d_->meCPFInventariante->setText(inventariante.GetCPFInventariante());
    MostrarTextoLimitado(d_->eNomeInventariante, inventariante.GetNomeInventariante(), kTamanhoNome);
    MostrarTextoLimitado(d_->eEnderecoInventariante, inventariante.GetEndInventariante(), kTamanhoEndereco);
}

void TfmInventariante::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFrameGenerico::CarregarPendencia(declaracao, pendencia);
    FocarCampoPendente(ControleDoCampo(pendencia.GetCampo()));
}

void TfmInventariante::Gravar()
{
    if (d_->id)
        FachadaExigida().SalvarInventariante(*d_->id);
}

QWidget* TfmInventariante::ControleDoCampo(const QString& campo) const
{
    if (campo == kCampoCPF || campo == kCampoCPFIgualContribuinte)
        return d_->meCPFInventariante;
    if (campo == kCampoNome)
        return d_->eNomeInventariante;
    return nullptr;
}

IFachadaVesk& TfmInventariante::FachadaExigida() const
{
    if (!Fachada())
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *Fachada();
}

// Fetched anew at each use: the record belongs to the facade's cache, which a closed or
// reopened declaration replaces.
Inventariante& TfmInventariante::Registro() const
{
    Inventariante* inventariante = FachadaExigida().RecuperarInventariante(*d_->id);
    if (!inventariante)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *inventariante;
}

// A message box shown while one field is left takes the focus from the field just entered;
// that is no exit of the user's, so its checks wait for the real one instead of stacking a
// second box on the first.
void TfmInventariante::TratarSaida(void (TfmInventariante::*saida)())
{
    if (d_->emSaida || !d_->id)
        return;
    const QScopedValueRollback<bool> emSaida(d_->emSaida, true);
    (this->*saida)();
}

void TfmInventariante::SairCPF()
{
    Inventariante& inventariante = Registro();
    const QString cpf = TClasseStr::RetirarPontuacao(d_->meCPFInventariante->displayText()).trimmed();
    inventariante.SetCPFInventariante(cpf);
    SetModificado(true);
    if (!cpf.isEmpty()) {
        try {
            Inventariante::ValidarCPF(cpf);
        } catch (const EErroVesk& e) {
            // Kept as typed: the pendency list reminds the user of it.
            TMsgErro::MostrarErro(e.Mensagem());
        }
    }
    try {
        DeclaracaoAberta(*d_->id).ValidarCPFInventariante();
    } catch (const EErroVesk& e) {
        TMsgErro::MostrarErro(e.Mensagem());
        d_->meCPFInventariante->clear();
        // Fetched again: the box's own event loop ran in between.
        Registro().SetCPFInventariante(QString());
        VoltarAoCPF();
    }
}

void TfmInventariante::SairNome()
{
    const QString nome = TClasseStr::CompactarEspacos(d_->eNomeInventariante->text());
    d_->eNomeInventariante->setText(nome);
    Inventariante& inventariante = Registro();
    inventariante.SetNomeInventariante(nome);
    SetModificado(true);
    try {
        inventariante.ValidarNomeInventariante(nome);
    } catch (const EErroVesk& e) {
        TMsgErro::MostrarErro(e.Mensagem());
    }
}

void TfmInventariante::SairEndereco()
{
    Registro().SetEndInventariante(d_->eEnderecoInventariante->text());
    SetModificado(true);
}

// The focus is given back once the focus change that ran the check is over; a ficha left
// meanwhile is hidden by then and keeps it. (Its leaving flag stays raised after a pendency
// brought it back, so it tells nothing here.)
void TfmInventariante::VoltarAoCPF()
{
    QPointer<QLineEdit> campo = d_->meCPFInventariante;
    QTimer::singleShot(0, this, [this, campo] {
        if (campo && isVisible())
            campo->setFocus(Qt::OtherFocusReason);
    });
}
