#pragma once
// The one rule for a value a field of a ficha refuses: what a field shows is what its record
// holds, or the ficha holds. Nothing a field refuses is stored, dropped in silence, or made to
// erase what was stored.
//
// Each field that can refuse what is typed into it is registered here with the question that
// tells whether what it shows now is refused and not held by the record (and the words it says
// then). A field's exit that refuses as the ficha is being left marks the field (told already);
// every road that leaves the ficha (a close, a command that closes the declaration, another ficha,
// the pendency list, an import) asks Conferir before anything else: the first field that still
// shows a value refused takes the keyboard back with its text as typed, its words told unless its
// exit has just told them, and the road stops (ECampoRecusado). At the session's end nobody can
// correct it: the words are told (to standard error, by the boxes) and the ficha goes without
// the value, its record as it was.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "model/excecoes.h"

class QWidget;

// A ficha that cannot be left: a field of it refused what the user typed, which stays there for
// him to correct. Told already; the command that had to leave the ficha (a close, a move to
// another ficha) is not done, and says nothing more.
class ECampoRecusado : public ECancelamento
{
  public:
    ECampoRecusado() : ECancelamento(QStringLiteral("Valor recusado pelo campo")) {}
};

// What a field says of the value it shows: no words when its record holds that value, or when
// the field takes it; else its words, and how it tells them (an error box by default).
struct TRecusa {
    QString palavras;
    void (*contar)(const QString&) = nullptr;

    bool Recusado() const { return !palavras.isEmpty(); }
};

// The refusal of a check of the model: its words when `validar` throws `Excecao`, none when it takes
// the value.
template <class Excecao = EVeskBase, class Validar> TRecusa RecusaDe(Validar&& validar)
{
    try {
        validar();
    } catch (const Excecao& e) {
        return {e.Mensagem()};
    }
    return {};
}

class TRegraRecusa : public QObject
{
  public:
    using Pergunta = std::function<TRecusa()>;

    // `ficha` holds every field registered; the rule lives as long as the ficha.
    explicit TRegraRecusa(QWidget& ficha);
    ~TRegraRecusa() override;
    TRegraRecusa(const TRegraRecusa&) = delete;
    TRegraRecusa& operator=(const TRegraRecusa&) = delete;

    // `campo` is asked `pergunta` each time the ficha is to be left, in the order registered.
    void Registrar(QWidget* campo, Pergunta pergunta);

    // For a field's exit that refused what was typed and told it: the field takes the keyboard
    // back once the focus change under way is over, its text as typed; until it is left again,
    // it holds the ficha with nothing more said.
    void Recusar(QWidget* campo);
    bool Recusado(const QWidget* campo) const { return campo && marcado_ == campo; }
    // The ficha loaded anew: nothing it showed before is held.
    void Esquecer();

    // The ficha may be left: no field shows a value refused, or nobody is there to correct it
    // (the words told, the ficha goes without the value). Else ECampoRecusado, the first such
    // field given the keyboard back. A field disabled or hidden since (its value now the
    // program's) holds nothing typed.
    void Conferir();

  private:
    struct Campo {
        QPointer<QWidget> campo;
        Pergunta pergunta;
    };
    class TVigia;

    bool Conferivel(const QWidget* campo) const;
    // The field's answer now; a field registered with no question refuses nothing.
    TRecusa Perguntar(const QWidget* campo) const;
    // The mark, while the field it names still refuses what it shows.
    QWidget* MarcadoAinda();
    void DevolverTeclado(QWidget* campo);

    QWidget& ficha_;
    std::vector<Campo> campos_;
    // The field whose exit last refused its value and told it, until it is left again.
    QPointer<QWidget> marcado_;
    std::unique_ptr<TVigia> vigia_;
};
