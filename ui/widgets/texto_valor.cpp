/*
 * Turns typed amounts into one plain spelling, with no points and a comma for the decimals, and
 * judges that spelling against a field's limits. Simples decides how a point is read, and Valor,
 * Recusa and RecusaDigitando all start from its answer. Recusa judges a finished text, while
 * RecusaDigitando also lets through what is still being typed, such as "1.234.5". CabeNaCelula
 * adds a length limit to the latter, and ComTecla builds the text a key would produce so that it
 * can be judged beforehand.
 */
#include "ui/widgets/texto_valor.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/validador.h"

namespace TextoValor
{

namespace
{

// Digits with thousands points between groups of three only, then the decimals after a comma.
const QRegularExpression& ComPontosDeMilhar()
{
    static const QRegularExpression forma(QStringLiteral(R"(^([0-9]*|[0-9]{1,3}(\.[0-9]{3})+)(,[0-9]*)?$)"));
    return forma;
}

// One point and no comma.
const QRegularExpression& ComPontoDecimal()
{
    // "1.234" has this form too, so the thousands form must be tried first.
    static const QRegularExpression forma(QStringLiteral(R"(^[0-9]*\.[0-9]*$)"));
    return forma;
}

// Whole groups of three after the first, then a last group still short of three digits.
const QRegularExpression& MilharesPelaMetade()
{
    static const QRegularExpression forma(QStringLiteral(R"(^[0-9]{1,3}(\.[0-9]{3})+\.[0-9]{0,2}$)"));
    return forma;
}

struct Partes {
    bool negativo = false;
    QString numero;
};

// Only one sign is taken off: "--5" leaves "-5", which none of the forms match.
Partes Separar(const QString& texto)
{
    Partes partes;
    partes.numero = texto.trimmed();
    if (partes.numero.startsWith(QLatin1Char('-'))) {
        partes.negativo = true;
        partes.numero.remove(0, 1);
    }
    return partes;
}

QString ComSinal(bool negativo, const QString& numero)
{
    return negativo ? QLatin1Char('-') + numero : numero;
}

// Needed because the forms also match an empty number, a lone "," and a lone ".".
bool TemDigito(const QString& texto)
{
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The check of a plain amount ("-1234,5") against the field's places.
QString RecusaDoSimples(const QString& simples, const Campo& campo)
{
    const bool negativo = simples.startsWith(QLatin1Char('-'));
    const QString numero = negativo ? simples.mid(1) : simples;
    QString inteiro = numero.section(QLatin1Char(','), 0, 0);
    // Leading zeros take no place: "007,5" counts one whole digit and "0,5" none.
    while (inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    const qsizetype decimais = numero.section(QLatin1Char(','), 1).size();
    try {
        // The sign alone is refused too ("-0"): the field shows no sign it cannot hold.
        if (negativo && !campo.permiteNegativo)
            Validador::ValidarValorNaoNegativo(-0.01);
        // The sign uses up one of the whole places: with digitosInteiros 3, "999" fits and "-999"
        // does not.
        if (inteiro.size() + (negativo ? 1 : 0) > campo.digitosInteiros)
            throw EValorMonetarioInvalido(Validador::MensagemExcedeCampo);
        if (decimais > campo.decimais) {
            if (campo.decimais != 2)
                throw EValorMonetarioInvalido(Validador::MensagemExcedeCampo);
            // A fixed sample with too many decimals stands in for the typed amount, so that the
            // message is the validator's own.
            Validador::ValidarValorMonetario(0.001);
        }
    } catch (const EValorMonetarioInvalido& e) {
        return e.Mensagem();
    }
    return {};
}

// A point read as the decimal mark with more digits after it than the field has decimals
// ("1.0000"): it is no thousands point either, so the text is no amount at all.
bool PontoAlemDasDecimais(const QString& texto, const Campo& campo)
{
    const QString numero = Separar(texto).numero;
    return !ComPontosDeMilhar().match(numero).hasMatch() && ComPontoDecimal().match(numero).hasMatch() &&
           numero.section(QLatin1Char('.'), 1).size() > campo.decimais;
}

} // namespace

// "1.234" gives "1234", but "12.34" gives "12,34" because its last group is not of three digits.
std::optional<QString> Simples(const QString& texto)
{
    const Partes partes = Separar(texto);
    if (ComPontosDeMilhar().match(partes.numero).hasMatch())
        return ComSinal(partes.negativo, QString(partes.numero).remove(QLatin1Char('.')));
    if (ComPontoDecimal().match(partes.numero).hasMatch())
        return ComSinal(partes.negativo, QString(partes.numero).replace(QLatin1Char('.'), QLatin1Char(',')));
    return std::nullopt;
}

bool EmDigitacao(const QString& texto)
{
    return MilharesPelaMetade().match(Separar(texto).numero).hasMatch();
}

// Empty text is worth zero, and so is text of no known form; a half-typed "1.234.5" is read as
// 12345.
double Valor(const QString& texto)
{
    QString numero;
    if (const std::optional<QString> simples = Simples(texto))
        numero = *simples;
    else if (EmDigitacao(texto))
        numero = QString(texto).remove(QLatin1Char('.'));
    return numero.isEmpty() ? 0.0 : TClasseStr::ConverterTextoEmValor(numero, QLatin1Char(','));
}

// Empty text is accepted, but "1.234.5" is refused here, since Simples has no reading for it.
QString Recusa(const QString& texto, const Campo& campo)
{
    if (texto.trimmed().isEmpty())
        return {};
    const std::optional<QString> simples = Simples(texto);
    if (!simples || !TemDigito(*simples) || PontoAlemDasDecimais(texto, campo))
        return kValorInvalido;
    return RecusaDoSimples(*simples, campo);
}

// Unlike Recusa, this asks for no digit, so a lone "," passes as the start of an amount.
QString RecusaDigitando(const QString& texto, const Campo& campo)
{
    if (const std::optional<QString> simples = Simples(texto))
        return PontoAlemDasDecimais(texto, campo) ? kValorInvalido : RecusaDoSimples(*simples, campo);
    if (EmDigitacao(texto))
        return RecusaDoSimples(QString(texto).remove(QLatin1Char('.')).trimmed(), campo);
    return kValorInvalido;
}

// Points are left out of the length, but the sign and the comma count: "-1.234,50" takes eight
// characters.
bool CabeNaCelula(const QString& texto, const Campo& campo)
{
    return QString(texto).remove(QLatin1Char('.')).size() <= kCaracteresDaCelula &&
           RecusaDigitando(texto, campo).isEmpty();
}

// The minus sign is not among these, so a caller that allows negatives must accept it separately.
bool EhCaractereDeValor(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
}

QString ComTecla(const QLineEdit& campo, const QString& tecla)
{
    QString resultado = campo.text();
    qsizetype posicao = campo.cursorPosition();
    if (campo.hasSelectedText()) {
        // The cursor may stand at either end of the selection, so the key goes in at its start:
        // "1234" with "23" selected and "9" typed gives "194".
        posicao = campo.selectionStart();
        resultado.remove(posicao, campo.selectedText().size());
    }
    return resultado.insert(posicao, tecla);
}

} // namespace TextoValor
