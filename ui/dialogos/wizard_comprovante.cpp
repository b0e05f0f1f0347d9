/*
 * Leads the user through five pages held in one stack and hands the collected values to
 * TransporteComprovante. Executar builds the dialog, calls Preparar before the modal loop and,
 * once the loop is over, raises again whatever Finalizar caught. The page index and the caption of
 * btAvancar together are the navigation state. Beside that, a program-wide focus signal is watched
 * to notice when the user leaves the taxable-income page.
 */
#include "ui/dialogos/wizard_comprovante.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/dialogos/comprovante_rendimentos.h"
#include "ui/dialogos/wizard_comprovante_paginas.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/saida_campo.h"

namespace
{

constexpr int kPaginaInicial = 0;
constexpr int kPaginaRendimentos = 2;
// Must stay the index of the last page added in the constructor, since it decides where the button
// turns into "Finalizar".
constexpr int kUltimaPagina = 4;
// An option of rgTipoRendimento on the first page, not a page index.
constexpr int kPaginaTitular = 0;

// A box with no icon and one OK button, as a plain notice is shown. The focus it takes from a
// field is no leaving of that field.
void MostrarSimples(const QString& texto)
{
    const auto mostrar = [&] {
        TMsgErro::MostrarDialogo(texto, QString(), TTipoDialogo::Personalizado, BotaoOk);
    };
    if (ContaComoSaidaDeCampo(Qt::OtherFocusReason))
        ExecutarSaidaDeCampo(mostrar);
    else
        mostrar();
}

} // namespace

TfrWizardComprovante::TfrWizardComprovante(const IdDeclaracao& id, QWidget* dono) : QDialog(dono), id_(id)
{
    setObjectName(QStringLiteral("TfrWizardComprovante"));
    setWindowTitle(QStringLiteral("Assistente para preenchimento via Comprovante de Rendimentos"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    pcWizard = new QStackedWidget(this);
    pcWizard->setObjectName(QStringLiteral("pcWizard"));
    tabInicial = new TfmWizardComprovanteInicial(id_.GetCPF(), pcWizard);
    tabDadosFonte = new TfmWizardComprovanteDadosFonte(pcWizard);
    tabRendimentos = new TfmWizardComprovanteRendTributaveis(pcWizard);
    tabIsentos = new TfmWizardComprovanteRendIsentos(pcWizard);
    tabTribExclusiva = new TfmWizardComprovanteRendTribExclus(pcWizard);
    // The order here gives the pages their indices, and Pagina casts without a check, so whatever
    // is added must derive from TfmGenericoWizardComprovante.
    for (QWidget* pagina : {static_cast<QWidget*>(tabInicial), static_cast<QWidget*>(tabDadosFonte),
                            static_cast<QWidget*>(tabRendimentos), static_cast<QWidget*>(tabIsentos),
                            static_cast<QWidget*>(tabTribExclusiva)})
        pcWizard->addWidget(pagina);
    layout->addWidget(pcWizard, 1);
    CriarBotoes();
    foco_ = connect(qApp, &QApplication::focusChanged, this,
                    [this](QWidget* antes, QWidget* agora) { VerificarSaidaRendimentos(antes, agora); });
}

// The pages' fields lose the focus as they go: that is no leaving of a page.
TfrWizardComprovante::~TfrWizardComprovante()
{
    // Left to itself the connection would last until the QObject base is destroyed, and the lambda
    // would run after this class's members are gone.
    disconnect(foco_);
}

void TfrWizardComprovante::CriarBotoes()
{
    auto* linha = new QHBoxLayout;
    const auto botao = [this, linha](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Enter moves between fields; a button is pressed by Enter only when it has the focus.
        b->setAutoDefault(false);
        linha->addWidget(b);
        return b;
    };
    linha->addStretch();
    btVoltar = botao("btVoltar", QStringLiteral("< &Voltar"));
    btAvancar = botao("btAvancar", kAvancar);
    btCancelar = botao("btCancelar", QStringLiteral("&Cancelar"));
    btAjuda = botao("btAjuda", QStringLiteral("&Ajuda"));
    // The cast relies on the constructor having set a QVBoxLayout before calling this.
    static_cast<QVBoxLayout*>(layout())->addLayout(linha);
    connect(btVoltar, &QPushButton::clicked, this, [this] { VoltarClick(); });
    connect(btAvancar, &QPushButton::clicked, this, [this] { AvancarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btAjuda, &QPushButton::clicked, this, [this] { AjudaClick(); });
}

int TfrWizardComprovante::PaginaAtual() const
{
    return pcWizard->currentIndex();
}

TfmGenericoWizardComprovante* TfrWizardComprovante::Pagina(int indice) const
{
    return static_cast<TfmGenericoWizardComprovante*>(pcWizard->widget(indice));
}

void TfrWizardComprovante::MostrarPagina(int indice)
{
    // The page is switched first, so that the field is on the visible page when it is given the
    // focus.
    pcWizard->setCurrentIndex(indice);
    TfmGenericoWizardComprovante* pagina = Pagina(indice);
    if (QWidget* campo = pagina->PrimeiroCampo(); campo && campo->isEnabled())
        campo->setFocus(Qt::OtherFocusReason);
    setProperty("helpContext", pagina->ContextoAjuda());
    btAjuda->setProperty("helpContext", pagina->ContextoAjuda());
}

void TfrWizardComprovante::Preparar()
{
    tabInicial->rgTipoRendimento->SetItemIndex(kPaginaTitular);
    MostrarPrimeiraPagina();
    // Applied to all pages at once, so moving between them later needs no further call.
    AplicarModelo(id_.GetCompleta());
}

void TfrWizardComprovante::MostrarPrimeiraPagina()
{
    MostrarPagina(kPaginaInicial);
    btVoltar->setEnabled(false);
    btAvancar->setText(kAvancar);
}

void TfrWizardComprovante::AplicarModelo(bool completa)
{
    for (int i = 0; i < pcWizard->count(); ++i)
        Pagina(i)->AplicarModelo(completa);
}

void TfrWizardComprovante::AvancarClick()
{
    // The caption decides what the click does, so every method that changes the page must also set
    // it. Going from page 3 to 4 sets kFinalizar, and the next click transports instead of
    // wrapping to page 0.
    if (btAvancar->text() == kFinalizar) {
        Finalizar();
        return;
    }
    const int proxima = (PaginaAtual() + 1) % pcWizard->count();
    MostrarPagina(proxima);
    btVoltar->setEnabled(true);
    btAvancar->setEnabled(true);
    btAvancar->setText(proxima == kUltimaPagina ? kFinalizar : kAvancar);
}

void TfrWizardComprovante::VoltarClick()
{
    // Adding the count keeps the remainder from going negative. From page 3, (3 + 5 - 1) % 5 = 2;
    // from page 0 it gives 4, which the test below turns into the first page instead of a jump to
    // the end.
    const int anterior = (PaginaAtual() + pcWizard->count() - 1) % pcWizard->count();
    if (anterior == kPaginaInicial || anterior == kUltimaPagina) {
        MostrarPrimeiraPagina();
        return;
    }
    MostrarPagina(anterior);
    btVoltar->setEnabled(true);
    btAvancar->setEnabled(true);
    btAvancar->setText(kAvancar);
}

ComprovanteRendimentos TfrWizardComprovante::Comprovante() const
{
    ComprovanteRendimentos comprovante;
    // Each page adds its part to the same structure, so pages not on screen are read too.
    for (int i = 0; i < pcWizard->count(); ++i)
        Pagina(i)->Ler(comprovante);
    return comprovante;
}

// A failed transport ends the assistant: what it wrote before the failure stays written, and
// the failure is raised to the caller once this loop is over, never inside it.
void TfrWizardComprovante::Finalizar()
{
    try {
        TransporteComprovante::Transportar(*FabricaVesk::ObterFachada(), id_, Comprovante());
    } catch (...) {
        // Exceptions must not pass through Qt's event loop, so this one is stored. It also tells a
        // failure from a plain cancel, as both end in reject().
        falha_ = std::current_exception();
        reject();
        return;
    }
    MostrarSimples(kTransportados);
    accept();
}

// There is no help viewer: the topic asked for is logged.
void TfrWizardComprovante::AjudaClick()
{
    TClasseStr::GravarLog(QStringLiteral("Ajuda: tópico ") +
                          QString::number(property("helpContext").toInt()));
}

void TfrWizardComprovante::VerificarSaidaRendimentos(QWidget* antes, QWidget* agora)
{
    // The signal comes for every widget in the program, with null when the focus enters or leaves
    // it. Only a move from inside this page to outside it goes on; the dialog's own buttons count
    // as outside.
    if (!antes || !agora || !tabRendimentos->isAncestorOf(antes) || tabRendimentos->isAncestorOf(agora))
        return;
    // A message box or another window taking the focus is no leaving of the page.
    if (agora->window() != this || TMsgFicha::Aberta())
        return;
    if (tabRendimentos->FaltaTipoDeducao())
        MostrarSimples(kInformeTipoDeducao);
}

// Enter moves to the next field, as everywhere in the program.
void TfrWizardComprovante::keyPressEvent(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, which is masked out; with Shift, Ctrl or
    // Alt the key goes to QDialog.
    if (enter && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        focusNextChild();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void WizardComprovante::Executar(const std::shared_ptr<IdDeclaracao>& id, QWidget* dono)
{
    if (!id)
        throw EVeskBase(kIdNulo);
    // The dialog lives on the stack and keeps its own copy of the id, so it is gone before control
    // returns to the caller.
    TfrWizardComprovante wizard(*id, dono);
    wizard.Preparar();
    wizard.exec();
    // Empty after a success or a cancel, and the caller gets no sign of which of the two it was.
    if (wizard.Falha())
        std::rethrow_exception(wizard.Falha());
}
