// The main window's pendency panel: the check command, its refresh as the focus moves, and a
// pendency line opening its ficha at the field (IMostraCampos).

#include "ui/principal/principal.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "model/classe_str.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/cursor_espera.h"
#include "ui/fichas/base/frame_generico.h"

void TFMPrincipal::Enganchar()
{
    Desenganchar();
    // A field left has given the model its value (its exit runs before the focus is told moved).
    gancho_ = connect(qApp, &QApplication::focusChanged, this, [this] {
        AtualizarTituloJanela();
        AtualizarPendencias();
    });
}

void TFMPrincipal::Desenganchar()
{
    QObject::disconnect(gancho_);
    gancho_ = {};
}

void TFMPrincipal::MostrarCampo(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    Desenganchar();
    struct Religar {
        TFMPrincipal* janela;
        ~Religar() { janela->Enganchar(); }
    } religar{this};
    if (declaracaoAtual_ && declaracaoAtual_->GetIDDeclaracao() == declaracao.GetIDDeclaracao()) {
        // The field being edited is left first, so its value reaches the model. One that refused
        // what was typed (now, or as the click that led here took the keyboard) holds the ficha as
        // it is, whichever ficha the pendency leads to: shown anew, even its own would load over it.
        // The focus goes onto the ficha itself, as when the ficha is left: the field is left for
        // outside it, not for its next field.
        if (fichaAtual_)
            fichaAtual_->setFocus(Qt::OtherFocusReason);
        else
            focusNextChild();
        if (!FichaAtualSemRecusa()) {
            // The field has the keyboard back in this window: the click that led here may have
            // made the pendency window the active one.
            activateWindow();
            return;
        }
    } else if (!AbrirDeclaracaoDaPendencia(declaracao.GetIDDeclaracao())) {
        return;
    }
    QTreeWidgetItem* no = LocalizarNoFicha(pendencia.GetFicha());
    TFrameGenerico* ficha = FichaDoNo(no);
    if (!ficha || !declaracaoAtual_)
        return;
    if (fichaAtual_ != ficha && !DesativarFichaAtual()) {
        activateWindow();
        return;
    }
    Selecionar(no);
    fichaAtual_ = ficha;
    noFichaAtual_ = no;
    SetTitulo(ficha->GetTitulo());
    ficha->AtivarPendencia(painelFichas_, *declaracaoAtual_, pendencia);
    SetTitulo(ficha->GetTitulo());
    TrazerAVista(ficha->GetControleFoco());
}

bool TFMPrincipal::FichaPodeSerDeixada()
{
    if (!fichaAtual_ || !declaracaoAtual_)
        return true;
    QPointer<QWidget> campo = QApplication::focusWidget();
    if (campo && !fichaAtual_->isAncestorOf(campo))
        campo = nullptr;
    try {
        fichaAtual_->ConferirAntesDeSair();
    } catch (const ECampoRecusado&) {
        // The field has the keyboard back in this window.
        activateWindow();
        return false;
    }
    if (campo && campo->isVisible() && campo->isEnabled())
        campo->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TFMPrincipal::FichaAtualSemRecusa()
{
    if (!fichaAtual_)
        return true;
    try {
        fichaAtual_->ConferirRecusa();
    } catch (const ECampoRecusado&) {
        return false;
    }
    return true;
}

// The list names the declaration as it was stored when listed: what is opened is what the store
// holds under that name now, never the list's copy of its identity.
bool TFMPrincipal::AbrirDeclaracaoDaPendencia(const QString& identificador)
{
    auto id = Fachada() ? Fachada()->RecuperarIdDeclaracao(identificador) : nullptr;
    if (!id) {
        TfmPendencia::Descartar();
        TMsgErro::MostrarInformacao(kPendenciaSemDeclaracao);
        return false;
    }
    if (declaracaoAtual_ && !FecharOuVoltarAoCampo())
        return false;
    SetDeclaracao(id);
    return declaracaoAtual_ == id;
}

void TFMPrincipal::DescartarPendenciasSemDeclaracao()
{
    const TfmPendencia* pendencias = TfmPendencia::Atual();
    if (!pendencias || !pendencias->GetDeclaracao() || !Fachada())
        return;
    if (!Fachada()->RecuperarIdDeclaracao(pendencias->GetDeclaracao()->GetIDDeclaracao()))
        TfmPendencia::Descartar();
}

// The field and its caption are scrolled into view and a pendency window shown on its own moves
// off them, as soon as the ficha is laid out and again once its layout has settled. The keyboard
// comes back to this window, in the field: the click that led here made the pendency window the
// active one.
void TFMPrincipal::TrazerAVista(QWidget* campo)
{
    if (!campo)
        return;
    QPointer<QWidget> alvo(campo);
    const auto mostrar = [this, alvo] {
        if (!alvo || !alvo->isVisible())
            return;
        for (QLabel* legenda : TfmPendencia::LegendasDoCampo(*alvo))
            pFichas_->ensureWidgetVisible(legenda);
        pFichas_->ensureWidgetVisible(alvo);
        if (TfmPendencia* pendencias = TfmPendencia::Atual())
            pendencias->AfastarDoCampo(*alvo);
    };
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    mostrar();
    if (alvo->isVisible() && alvo->isEnabled()) {
        alvo->setFocus(Qt::OtherFocusReason);
        activateWindow();
        // The pendency window stays in sight beside the field, for the next line.
        if (TfmPendencia* pendencias = TfmPendencia::Atual(); pendencias && pendencias->isVisible())
            pendencias->raise();
    }
    QTimer::singleShot(0, this, mostrar);
}

void TFMPrincipal::AtualizarPendencias()
{
    QWidget* ativo = QApplication::focusWidget();
    if (ativo)
        TClasseStr::GravarLog(ativo->objectName());
    TFrameGenerico* selecionada = FichaDoNo(NoAtual());
    if (!declaracaoAtual_ || !painelLinks_ || !selecionada || !mostrarPendencia_ || !ativo)
        return;
    // A click on the list takes it the focus: refreshed there, the list would be replaced
    // under the very click that is still being delivered to it.
    if (paPendencias_->isAncestorOf(ativo))
        return;
    if (!fichaAtual_ || fichaAtual_->GetTitulo() != selecionada->GetTitulo()) {
        AtualizarListaPendencias();
        return;
    }
    for (int i = 0; i < painelLinks_->QuantidadeLinhas(); ++i) {
        if (!painelLinks_->Linha(i)->EhLink() && painelLinks_->TextoLinha(i) == selecionada->GetTitulo()) {
            AtualizarListaPendencias();
            return;
        }
    }
}

// The list would cover the field and take the keyboard from it: asked for by the user, it waits,
// as every road out of the ficha does, for a value the field refuses to be corrected.
void TFMPrincipal::tbtPendenciasClick()
{
    if (declaracaoAtual_ && !FichaPodeSerDeixada())
        return;
    AtualizarListaPendencias();
}

void TFMPrincipal::AtualizarListaPendencias()
{
    Desenganchar();
    {
        TCursorEspera espera;
        if (declaracaoAtual_) {
            TfmPendencia::VerificarPendencias(declaracaoAtual_);
            if (mostrarPendencia_) {
                MostrarPainelPendencias(0);
                painelLinks_ = TfmPendencia::MostrarPendencias(declaracaoAtual_, this, true);
                if (painelLinks_) {
                    painelLinks_->setParent(paPendencias_);
                    paPendencias_->layout()->addWidget(painelLinks_);
                    painelLinks_->show();
                }
            } else {
                TfmPendencia::MostrarPendencias(declaracaoAtual_, this, false);
            }
            if (TFrameGenerico* ficha = FichaDoNo(NoAtual()))
                ficha->Atualizar();
        }
    }
    if (declaracaoAtual_)
        Enganchar();
}

void TFMPrincipal::SetMarcaPendencia(bool marcada)
{
    mostrarPendencia_ = marcada;
    Acao("miMostrarPendencia")->setChecked(marcada);
    Botao("tbMostrarPendencia")->setChecked(marcada);
}

void TFMPrincipal::tbMostrarPendenciaClick()
{
    SetMarcaPendencia(!mostrarPendencia_);
    if (mostrarPendencia_)
        AtualizarListaPendencias();
    else
        MostrarPainelPendencias(-1);
    if (declaracaoAtual_) {
        if (TFrameGenerico* ficha = FichaDoNo(NoAtual()))
            ficha->Atualizar();
    }
}

void TFMPrincipal::MostrarPainelPendencias(int largura)
{
    if (largura < 0) {
        paPendencias_->hide();
    } else {
        if (largura > 0)
            paPendencias_->resize(paPendencias_->width(), largura);
        paPendencias_->show();
    }
    SetMarcaPendencia(!paPendencias_->isHidden());
}
