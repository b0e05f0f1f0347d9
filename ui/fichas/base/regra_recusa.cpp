#include "ui/fichas/base/regra_recusa.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>
#include <algorithm>

#include "model/classe_str.h"
#include "ui/comum/sem_usuario.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/saida_campo.h"

// The mark stands until the field is left again: its exit, which runs right after this watch,
// refuses the value anew when it still does. A close that comes while the window is not the
// active one (a box of the command just closed) moves no focus and runs no exit: the mark stands.
class TRegraRecusa::TVigia : public QObject
{
  public:
    explicit TVigia(QPointer<QWidget>& marcado) : marcado_(marcado) {}

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut && objeto == marcado_ &&
            ContaComoSaidaDeCampo(static_cast<QFocusEvent*>(evento)->reason()))
            marcado_ = nullptr;
        return QObject::eventFilter(objeto, evento);
    }

  private:
    QPointer<QWidget>& marcado_;
};

TRegraRecusa::TRegraRecusa(QWidget& ficha) : QObject(nullptr), ficha_(ficha) {}

TRegraRecusa::~TRegraRecusa() = default;

void TRegraRecusa::Registrar(QWidget* campo, Pergunta pergunta)
{
    campos_.push_back({campo, std::move(pergunta)});
}

void TRegraRecusa::Recusar(QWidget* campo)
{
    marcado_ = campo;
    // Installed last, the watch sees the field left before the field's own exit does; installed
    // once the exit that refused is over, as a filter installed while the field's filters run
    // would run that exit again.
    QMetaObject::invokeMethod(
        this,
        [this, alvo = QPointer<QWidget>(campo)] {
            if (!alvo)
                return;
            if (!vigia_)
                vigia_ = std::make_unique<TVigia>(marcado_);
            alvo->removeEventFilter(vigia_.get());
            alvo->installEventFilter(vigia_.get());
        },
        Qt::QueuedConnection);
    DevolverTeclado(campo);
}

void TRegraRecusa::Esquecer()
{
    marcado_ = nullptr;
}

bool TRegraRecusa::Conferivel(const QWidget* campo) const
{
    return campo && campo->isEnabled() && campo->isVisibleTo(&ficha_);
}

TRecusa TRegraRecusa::Perguntar(const QWidget* campo) const
{
    const auto registrado =
        std::find_if(campos_.begin(), campos_.end(), [campo](const Campo& c) { return c.campo == campo; });
    if (registrado == campos_.end() || !registrado->pergunta)
        return {};
    return registrado->pergunta();
}

// A field only marked (its exit's refusal is not a question of what it shows, as an answer to a
// box) holds while marked; a field registered holds while it still refuses: the record shown may
// have changed under it since.
QWidget* TRegraRecusa::MarcadoAinda()
{
    if (!marcado_ || !Conferivel(marcado_)) {
        marcado_ = nullptr;
        return nullptr;
    }
    const bool registrado =
        std::any_of(campos_.begin(), campos_.end(), [this](const Campo& c) { return c.campo == marcado_; });
    if (registrado && !Perguntar(marcado_).Recusado())
        marcado_ = nullptr;
    return marcado_;
}

void TRegraRecusa::Conferir()
{
    const bool ninguem = TRespostaSemUsuario::NinguemParaCorrigir();
    QWidget* marcado = MarcadoAinda();
    if (marcado && !ninguem) {
        TClasseStr::GravarLog(QStringLiteral("Ficha não deixada, valor recusado em ") +
                              marcado->objectName());
        DevolverTeclado(marcado);
        throw ECampoRecusado();
    }
    for (const Campo& registrado : campos_) {
        QWidget* campo = registrado.campo;
        if (campo == marcado || !Conferivel(campo) || !registrado.pergunta)
            continue;
        const TRecusa recusa = registrado.pergunta();
        if (!recusa.Recusado())
            continue;
        (recusa.contar ? recusa.contar : &TMsgFicha::Erro)(recusa.palavras);
        if (ninguem)
            continue;
        TClasseStr::GravarLog(QStringLiteral("Ficha não deixada, valor recusado em ") + campo->objectName());
        Recusar(campo);
        throw ECampoRecusado();
    }
}

// Not inside the focus change that is still under way: once it has ended. In a window that is not
// the active one, the field is the one that takes the keyboard when the window is active again.
void TRegraRecusa::DevolverTeclado(QWidget* campo)
{
    QMetaObject::invokeMethod(
        this,
        [this, alvo = QPointer<QWidget>(campo)] {
            if (alvo && ficha_.isVisible() && alvo->isVisible() && alvo->isEnabled())
                alvo->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}
