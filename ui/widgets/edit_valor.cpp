#include "ui/widgets/edit_valor.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

#include "model/formatador.h"
#include "model/msg_erro.h"
#include "model/validador.h"
#include "ui/widgets/colagem_valor.h"
#include "ui/widgets/saida_campo.h"

namespace
{

// Accepts what can still become an amount of the field: an optional "-" where allowed, digits
// with thousands points, one decimal comma, no more integer places (the sign counts as one)
// and decimals than the field holds.
class TValidadorValor : public QValidator
{
  public:
    explicit TValidadorValor(const TEditValor& campo)
        : QValidator(const_cast<TEditValor*>(&campo)), campo_(campo)
    {
    }

    State validate(QString& texto, int&) const override
    {
        qsizetype inicio = 0;
        if (texto.startsWith(QLatin1Char('-'))) {
            if (!campo_.PermiteNegativo())
                return Invalid;
            inicio = 1;
        }
        int digitosInteiros = 0;
        int decimais = 0;
        bool virgula = false;
        for (qsizetype i = inicio; i < texto.size(); ++i) {
            const QChar c = texto.at(i);
            if (c == u',') {
                if (virgula)
                    return Invalid;
                virgula = true;
            } else if (c == u'.') {
                if (virgula)
                    return Invalid;
            } else if (c.isDigit() && c.unicode() < 128) {
                ++(virgula ? decimais : digitosInteiros);
            } else {
                return Invalid;
            }
        }
        if (inicio + digitosInteiros > campo_.DigitosInteirosCampo() || decimais > campo_.DecimaisCampo())
            return Invalid;
        return PontosNoLugar(texto.mid(inicio)) ? Acceptable : Intermediate;
    }

    // Thousands points only count as such between groups of three digits: "1.500" is
    // fifteen hundred, "10.5" is not an amount yet.
    static bool PontosNoLugar(const QString& texto)
    {
        const QString inteiro = texto.section(QLatin1Char(','), 0, 0);
        const QStringList grupos = inteiro.split(QLatin1Char('.'));
        for (qsizetype i = 1; i < grupos.size(); ++i)
            if (grupos.at(i).size() != 3 || grupos.first().isEmpty())
                return false;
        return true;
    }

  private:
    const TEditValor& campo_;
};

} // namespace

TEditValor::TEditValor(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TValidadorValor(*this));
    // The validator would drop a paste it cannot hold without a word.
    new TColagemValor(
        this,
        [this] {
            return ColagemValor::Regras{permiteNegativo_, true};
        },
        [](const QString& mensagem) { TMsgErro::MostrarErro(QStringLiteral("%s"), {mensagem}); });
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
    const double valor = Formatador::ConverterTextoValor(text());
    return valor < 0 && !permiteNegativo_ ? 0.0 : valor;
}

void TEditValor::SetValor(double valor)
{
    setText(TextoNoCampo(valor < 0 && !permiteNegativo_ ? 0.0 : valor));
}

void TEditValor::SetPermiteNegativo(bool permite)
{
    permiteNegativo_ = permite;
    if (!permite && text().startsWith(QLatin1Char('-')))
        SetValor(0.0);
}

void TEditValor::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    // A lone point out of place ("10.5", pasted) was meant as the decimal comma.
    if (!hasAcceptableInput() && !text().contains(QLatin1Char(',')) && text().count(QLatin1Char('.')) == 1)
        setText(QString(text()).replace(QLatin1Char('.'), QLatin1Char(',')));
    const QString normalizado = TextoNoCampo(Valor());
    if (normalizado != text())
        setText(normalizado);
    if (OnSair && ContaComoSaidaDeCampo(evento->reason()))
        ExecutarSaidaDeCampo([this] { OnSair(this); });
}

// A typed point is the decimal comma (keypad or not): nobody types thousands points, and
// reading "10.5" as one hundred and five would silently change the amount.
void TEditValor::keyPressEvent(QKeyEvent* evento)
{
    const bool tecladoNumerico = evento->modifiers() & Qt::KeypadModifier;
    if (evento->key() == Qt::Key_Period || (tecladoNumerico && evento->key() == Qt::Key_Comma)) {
        if (text().contains(QLatin1Char(',')) && !selectedText().contains(QLatin1Char(',')))
            return;
        QKeyEvent virgula(evento->type(), Qt::Key_Comma, evento->modifiers() & ~Qt::KeypadModifier,
                          QStringLiteral(","));
        QLineEdit::keyPressEvent(&virgula);
        return;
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
    setText(TextoNoCampo(leitura.valor));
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
