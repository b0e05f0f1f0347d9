#include "ui/fichas/base/frame_generico.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "model/classe_str.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/principal/janela_principal.h"

#include <QVBoxLayout>

namespace
{

// A key the user types into a field, as opposed to one that moves between fields, asks for help
// or runs a command of the menus (a paste is seen by the field itself).
bool TeclaDigitada(const QKeyEvent& tecla)
{
    if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int codigo = tecla.key();
    if (codigo >= Qt::Key_F1 && codigo <= Qt::Key_F35)
        return false;
    switch (codigo) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return false;
    default:
        return true;
    }
}

bool AtoDoUsuario(const QEvent& evento)
{
    switch (evento.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    case QEvent::KeyPress:
        return TeclaDigitada(static_cast<const QKeyEvent&>(evento));
    default:
        return false;
    }
}

// The user's own acts on a ficha's controls, seen by the application before they reach them:
// what the program does to the controls (loading them) sends no such event.
class TVigiaDigitacao : public QObject
{
  public:
    explicit TVigiaDigitacao(TFrameGenerico& ficha) : ficha_(ficha) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto->isWidgetType() && AtoDoUsuario(*evento)) {
            const auto* alvo = static_cast<const QWidget*>(objeto);
            if (alvo == &ficha_ || ficha_.isAncestorOf(alvo))
                ficha_.MarcarDigitado();
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    TFrameGenerico& ficha_;
};

} // namespace

TFrameGenerico::TFrameGenerico(const QString& titulo) : QFrame(nullptr), titulo_(titulo)
{
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

TFrameGenerico::~TFrameGenerico()
{
    QObject::disconnect(painelDestruido_);
}

void TFrameGenerico::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia&)
{
    Carregar(declaracao);
}

void TFrameGenerico::SetModificado(bool modificado)
{
    modificado_ = modificado;
    if (!modificado)
        digitado_ = false;
    else if (!carregando_)
        digitado_ = true;
}

void TFrameGenerico::CarregarComo(const std::function<void()>& carregar)
{
    carregando_ = true;
    struct Fim {
        bool& carregando;
        ~Fim() { carregando = false; }
    } fim{carregando_};
    carregar();
    // A paste or an undo in a field changes it with no key of its own.
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        QObject::connect(campo, &QLineEdit::textEdited, this, &TFrameGenerico::MarcarDigitado,
                         Qt::UniqueConnection);
    vigiaDigitacao_ = std::make_unique<TVigiaDigitacao>(*this);
}

void TFrameGenerico::Ativar(QWidget* painel, IdDeclaracao& declaracao)
{
    TClasseStr::GravarLog(QStringLiteral("Ativando ") + titulo_);
    Exibir(painel);
    SetModificado(false);
    desativando_ = false;
    fachada_ = FabricaVesk::ObterFachada();
    show();
    CarregarComo([&] { Carregar(declaracao); });
    FocarControle();
}

void TFrameGenerico::AtivarPendencia(QWidget* painel, IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    Exibir(painel);
    SetModificado(false);
    fachada_ = FabricaVesk::ObterFachada();
    CarregarComo([&] { CarregarPendencia(declaracao, pendencia); });
    show();
    if (FocarControle())
        TClasseStr::GravarLog(QStringLiteral("Chamando ") + controleFoco_->objectName() +
                              QStringLiteral(".setFocus"));
}

void TFrameGenerico::Desativar()
{
    // The field being edited is left first, so its value reaches the model before saving.
    setFocus(Qt::OtherFocusReason);
    TClasseStr::GravarLog(QStringLiteral("Desativando ") + titulo_);
    desativando_ = true;
    vigiaDigitacao_.reset();
    GravarSeModificado();
    Encerrar();
    hide();
}

void TFrameGenerico::GravarSeModificado()
{
    if (!modificado_)
        return;
    if (digitado_ || !fachada_) {
        Gravar();
        return;
    }
    fachada_->SalvarSemDigitacao([this] { Gravar(); });
}

void TFrameGenerico::CampoPendenteNaoTratado() const
{
    throw std::runtime_error(
        (QStringLiteral("O campo pendente especificado não foi tratado pela ficha: ") + titulo_)
            .toStdString());
}

void TFrameGenerico::FocarCampoPendente(QWidget* controle)
{
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

// The panel only shows the ficha: when the panel goes away first, the ficha is taken out of
// it instead of being destroyed with it.
void TFrameGenerico::Exibir(QWidget* painel)
{
    if (painel == parentWidget())
        return;
    QObject::disconnect(painelDestruido_);
    setParent(painel);
    if (painel) {
        painelDestruido_ = QObject::connect(painel, &QObject::destroyed, this, [this] {
            setParent(nullptr);
            hide();
        });
        // The ficha fills its panel.
        if (!painel->layout()) {
            auto* layout = new QVBoxLayout(painel);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        painel->layout()->addWidget(this);
    }
}

bool TFrameGenerico::FocarControle()
{
    if (!controleFoco_ || !controleFoco_->isVisible() || !controleFoco_->isEnabled() ||
        !controleFoco_->window()->isVisible())
        return false;
    controleFoco_->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFrameGenerico::AtualizarPendenciasDaJanela() const
{
    if (janela_)
        janela_->AtualizarPendencias();
}

bool TFrameGenerico::FocoSaindoDaFicha() const
{
    const QWidget* destino = QApplication::focusWidget();
    return !destino || destino == this || !isAncestorOf(destino);
}

bool TFrameGenerico::FechandoDeclaracao() const
{
    return janela_ && janela_->FechandoDeclaracao();
}

bool TFrameGenerico::PedirReabertura() const
{
    if (!janela_)
        return false;
    janela_->AgendarReabertura();
    return true;
}
