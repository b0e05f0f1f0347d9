#include "ui/widgets/saida_campo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>
#include <utility>

namespace
{

class TObservadorSaida : public QObject
{
  public:
    TObservadorSaida(QWidget* campo, std::function<void()> acao)
        : QObject(campo), tipo_(campo->metaObject()), acao_(std::move(acao))
    {
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // A field being destroyed loses the focus too; by then it is no longer its own type,
        // and the ficha that would receive its value may already be gone.
        if (evento->type() == QEvent::FocusOut && acao_ && objeto->metaObject() == tipo_ &&
            ContaComoSaida(static_cast<QFocusEvent*>(evento)->reason()))
            Executar();
        return QObject::eventFilter(objeto, evento);
    }

  private:
    static bool ContaComoSaida(Qt::FocusReason motivo) { return ContaComoSaidaDeCampo(motivo); }
    void Executar() { ExecutarSaidaDeCampo(acao_); }

    const QMetaObject* tipo_;
    std::function<void()> acao_;
};

bool saidaEmCurso = false;

} // namespace

bool ContaComoSaidaDeCampo(Qt::FocusReason motivo)
{
    return motivo != Qt::PopupFocusReason && !saidaEmCurso;
}

void ExecutarSaidaDeCampo(const std::function<void()>& acao)
{
    saidaEmCurso = true;
    struct Fim {
        ~Fim() { saidaEmCurso = false; }
    } fim;
    acao();
}

void AoSairDoCampo(QWidget* campo, std::function<void()> acao)
{
    if (!campo)
        return;
    campo->installEventFilter(new TObservadorSaida(campo, std::move(acao)));
}
