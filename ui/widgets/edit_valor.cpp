#include "ui/widgets/edit_valor.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>
#include <algorithm>

#include "model/formatador.h"
#include "model/msg_erro.h"
#include "model/validador.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/colagem_valor.h"
#include "ui/widgets/saida_campo.h"
#include "ui/widgets/texto_valor.h"

namespace
{

// Keeps out what can never be an amount of the field: other characters, a sign where refused or
// out of place, a second comma, more places than the field has. Points are let in anywhere: a
// text that only typing on can make an amount ("1.234.5"), or one a deletion left malformed
// ("1.00,00"), is told aloud when the field is left, not dropped here without a word. The typed
// keys are checked before they get here (keyPressEvent).
class TValidadorValor : public QValidator
{
  public:
    explicit TValidadorValor(const TEditValor& campo)
        : QValidator(const_cast<TEditValor*>(&campo)), campo_(campo)
    {
    }

    State validate(QString& texto, int&) const override
    {
        const qsizetype inicio = texto.startsWith(QLatin1Char('-')) ? 1 : 0;
        if (inicio > 0 && !campo_.PermiteNegativo())
            return Invalid;
        const QString numero = texto.mid(inicio);
        if (numero.count(QLatin1Char(',')) > 1)
            return Invalid;
        for (QChar c : numero)
            if (c != u',' && c != u'.' && !(c >= u'0' && c <= u'9'))
                return Invalid;
        const bool valor = TextoValor::Simples(texto).has_value();
        if (!valor && !TextoValor::EmDigitacao(texto))
            return Intermediate;
        if (!TextoValor::RecusaDigitando(texto, campo_.Lugares()).isEmpty())
            return Invalid;
        return valor ? Acceptable : Intermediate;
    }

  private:
    const TEditValor& campo_;
};

// The box takes the focus from the field the user goes on typing into: that is no exit from it.
void Recusar(const QString& mensagem)
{
    ExecutarSaidaDeCampo([&] { TMsgFicha::Erro(mensagem); });
}

} // namespace

TEditValor::TEditValor(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TValidadorValor(*this));
    // The validator would drop a paste it cannot hold without a word.
    new TColagemValor(
        this, [this] { return Lugares(); }, Recusar);
}

TextoValor::Campo TEditValor::Lugares() const
{
    return {permiteNegativo_, digitosInteiros_, decimais_};
}

QString TEditValor::TextoDoValor(double valor)
{
    return valor == 0.0 ? QString() : Formatador::FormatarValor(valor);
}

QString TEditValor::TextoNoCampo(double valor) const
{
    return valor == 0.0 ? QString() : Formatador::FormatarNumero(valor, decimais_, true);
}

void TEditValor::SetDigitos(int inteiros, int decimais)
{
    digitosInteiros_ = inteiros;
    decimais_ = decimais;
}

bool TEditValor::CabeNoCampo(double valor) const
{
    return Validador::CabeNoCampo(valor, digitosInteiros_ + decimais_, decimais_);
}

double TEditValor::Valor() const
{
    const double valor = TextoValor::Valor(text());
    return valor < 0 && !permiteNegativo_ ? 0.0 : valor;
}

void TEditValor::SetValor(double valor)
{
    valorAoEntrar_ = valor < 0 && !permiteNegativo_ ? 0.0 : valor;
    setText(TextoNoCampo(valorAoEntrar_));
}

void TEditValor::SetPermiteNegativo(bool permite)
{
    permiteNegativo_ = permite;
    if (!permite && text().startsWith(QLatin1Char('-')))
        SetValor(0.0);
}

void TEditValor::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    if (TextoValor::Simples(text()))
        valorAoEntrar_ = Valor();
}

// Leaving the field shows its amount in the money format. A text that is no amount ("1.234.5",
// or "1.00,00" after a deletion) is told and the field gets back the amount it held; under a
// menu or a list, or a box of another field's exit, the user is still typing and the text stays.
void TEditValor::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    if (!ContaComoSaidaDeCampo(evento->reason()))
        return;
    ExecutarSaidaDeCampo([this] {
        ConcluirDigitacao();
        if (OnSair)
            OnSair(this);
    });
}

void TEditValor::ConcluirDigitacao()
{
    if (!TextoValor::Simples(text())) {
        TMsgFicha::Erro(TextoValor::kValorInvalido);
        SetValor(valorAoEntrar_);
        return;
    }
    const QString normalizado = TextoNoCampo(Valor());
    if (normalizado != text())
        setText(normalizado);
}

// A digit, point or comma the field cannot take is refused aloud: dropped without a word, the
// digits typed after it would make another amount. Points are read where they stand
// (texto_valor.h), the keypad's as any other. Other characters the validator keeps out.
void TEditValor::keyPressEvent(QKeyEvent* evento)
{
    const QString tecla = evento->text();
    const bool comando = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!comando && !isReadOnly() && tecla.size() == 1 && TextoValor::EhCaractereDeValor(tecla.at(0))) {
        const QString recusa = TextoValor::RecusaDigitando(TextoValor::ComTecla(*this, tecla), Lugares());
        if (!recusa.isEmpty()) {
            evento->accept();
            Recusar(recusa);
            return;
        }
    }
    QLineEdit::keyPressEvent(evento);
}

bool TEditValor::AceitaValorCalculadora(const QPoint&)
{
    return isEnabled() && !isReadOnly();
}

void TEditValor::ReceberValorCalculadora(const QPoint& global, const QString& valor)
{
    if (!AceitaValorCalculadora(global))
        return;
    const TransporteCalculadora::Leitura leitura = TransporteCalculadora::LerValor(valor, permiteNegativo_);
    if (!leitura.erro.isEmpty()) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {leitura.erro});
        return;
    }
    // The calculator's 10 integer digits fit a money field but not a narrower one.
    if (!CabeNoCampo(leitura.valor)) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {Validador::MensagemExcedeCampo});
        return;
    }
    SetValor(leitura.valor);
    // The field is left at once: the window the value came from holds the focus, so no later
    // focus change of this field would store it.
    if (OnSair)
        ExecutarSaidaDeCampo([this] { OnSair(this); });
}

void TEditValor::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!TransporteCalculadora::EhDaCalculadora(evento->mimeData())) {
        QLineEdit::dragEnterEvent(evento);
        return;
    }
    if (AceitaValorCalculadora(mapToGlobal(evento->position().toPoint())))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void TEditValor::dragMoveEvent(QDragMoveEvent* evento)
{
    if (!TransporteCalculadora::EhDaCalculadora(evento->mimeData())) {
        QLineEdit::dragMoveEvent(evento);
        return;
    }
    if (AceitaValorCalculadora(mapToGlobal(evento->position().toPoint())))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void TEditValor::dropEvent(QDropEvent* evento)
{
    if (!TransporteCalculadora::EhDaCalculadora(evento->mimeData())) {
        QLineEdit::dropEvent(evento);
        return;
    }
    evento->acceptProposedAction();
    ReceberValorCalculadora(mapToGlobal(evento->position().toPoint()),
                            TransporteCalculadora::Valor(evento->mimeData()));
}
