/*
 * Keeps one record field as readable text and converts it to and from typed values and the
 * fixed-width form of the line. The spec sets type, width and decimals first, since the setters
 * and getters depend on them. The setters leave their result in conteudo_, for example "1.234,50";
 * the digits of a number field are derived from it on demand by DigitosEscritos. Validation, line
 * output, numeric reading and the test for content all go through that one method, so they agree
 * on what a number looks like when written.
 */
#include "delivery/campo_txt.h"

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "model/validador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

// The program writes amounts with "," for decimals and "." between thousands, whatever the
// machine's locale; specs are written the same way ("N13,2").
static constexpr QChar SeparadorDecimal = u',';
static constexpr QChar SeparadorMilhares = u'.';

namespace
{

// The files hold one Windows-1252 byte per character: a character outside that code page (an
// emoji, a letter of another alphabet) becomes one blank, as the delivery normalisation makes it,
// so a line keeps its layout's length and its control matches the bytes written.
QString NaPaginaDeCodigo(const QString& texto)
{
    const auto fora = [](char32_t c) { return TClasseStr::CodigoWindows1252(c) < 0; };
    // Most texts need no conversion: characters below 0x80 skip the lookup, and a text wholly in
    // the code page is returned as it came.
    const bool todosNaPagina = std::none_of(
        texto.begin(), texto.end(), [&](QChar c) { return c.unicode() >= 0x80 && fora(c.unicode()); });
    if (todosNaPagina)
        return texto;
    QString convertido;
    convertido.reserve(texto.size());
    // Going through UCS-4 joins a surrogate pair into one character, so an emoji becomes one blank
    // and not two. The cast back loses nothing, because each Windows-1252 character fits in one
    // UTF-16 unit.
    for (char32_t c : texto.toUcs4())
        convertido += fora(c) ? QChar(u' ') : QChar(static_cast<char16_t>(c));
    return convertido;
}

// Blanks and control characters at both ends go, as the files' own tools trimmed them.
QString Aparar(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Accepts ASCII digits only, where QChar::isDigit would also take those of other scripts. Empty
// text is refused, so a lone "-" is no integer.
bool SoAlgarismos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "-123", "123": an integer with an optional minus sign and no other character.
bool EhInteiro(const QString& texto)
{
    const QStringView digitos = texto.startsWith(u'-') ? QStringView(texto).mid(1) : QStringView(texto);
    // Eighteen digits always fit a qint64, so the later toLongLong cannot overflow. Leading zeros
    // count towards the limit.
    return SoAlgarismos(digitos) && digitos.size() <= 18;
}

// "-1234,5", "12,", ",5", "12": a number with "," for decimals.
bool EhDecimal(const QString& texto)
{
    QStringView resto = texto.startsWith(u'-') ? QStringView(texto).mid(1) : QStringView(texto);
    const qsizetype virgula = resto.indexOf(SeparadorDecimal);
    if (virgula < 0)
        return SoAlgarismos(resto);
    const QStringView inteira = resto.left(virgula);
    const QStringView fracao = resto.mid(virgula + 1);
    // A side of the comma may be empty, but not both: "," and "-," are refused.
    if (inteira.isEmpty() && fracao.isEmpty())
        return false;
    return (inteira.isEmpty() || SoAlgarismos(inteira)) && (fracao.isEmpty() || SoAlgarismos(fracao));
}

double ParaDouble(const QString& texto)
{
    QString ponto = texto;
    ponto.replace(SeparadorDecimal, u'.');
    if (ponto.startsWith(u'.') || ponto.startsWith(QLatin1String("-.")))
        ponto.insert(ponto.indexOf(u'.'), u'0');
    return ponto.toDouble();
}

EInvalido Erro(const QString& texto)
{
    return EInvalido(texto);
}

// Takes digits without a sign, which the caller puts in front afterwards. A dot goes in wherever
// the digits left are a multiple of three: "1234567" has six left at index 1 and three at index 4,
// giving "1.234.567". The test i > 0 keeps "123456" from starting with a dot.
QString AgruparMilhares(const QString& inteira)
{
    QString agrupada;
    const qsizetype n = inteira.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            agrupada += SeparadorMilhares;
        agrupada += inteira[i];
    }
    return agrupada;
}

// The value rounded half away from zero to `decimais` places, taken on its 18-digit decimal
// form: the integer digits and exactly `decimais` fraction digits.
struct Arredondado {
    QString inteira;
    QString fracao;
    bool zero = true;
};

// Works on decimal digits, so the carry is exact. For 0.125 and two places the digits are
// "125000…" with none before the point; "12" is kept, the next digit is 5, and the result is "0"
// and "13". The value must be finite, since "inf" has no digits to parse; SetComoDecimal checks
// that first.
Arredondado Arredondar(double valor, int decimais)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(valor));
    // d.ddddddddddddddddde[+-]x
    QString digitos = QString::fromLatin1(buffer, 1) + QString::fromLatin1(buffer + 2, 17);
    // The exponent's sign stands at index 20, after one digit, the point, 17 digits and the "e".
    const int expoente = std::atoi(buffer + 20);
    // Digits before the decimal point: expoente + 1 (may be <= 0).
    const int antes = expoente + 1;
    // A small value gets its zeros after the point back: 0.004 has antes = -2, so "4000…" becomes
    // "004000…".
    if (antes <= 0)
        digitos = QString(-antes, u'0') + digitos;
    const int posicaoPonto = std::max(antes, 0);
    const int manter = posicaoPonto + decimais;
    // Makes sure the digit that decides the rounding exists, even for a value such as 1e20 whose
    // 18 digits end before the point.
    digitos = digitos.leftJustified(manter + 1, u'0');
    QString mantidos = digitos.left(manter);
    if (digitos[manter] >= u'5') {
        // The carry runs left through the nines. With 9.999 and two places "999" turns into "000"
        // and gains a leading 1: "1000", that is 10,00.
        int i = manter - 1;
        while (i >= 0 && mantidos[i] == u'9') {
            mantidos[i] = u'0';
            --i;
        }
        if (i >= 0)
            mantidos[i] = QChar(mantidos[i].unicode() + 1);
        else
            mantidos.prepend(u'1');
    }
    Arredondado r;
    // Counted from the right, so a digit the carry added falls to the integer part and the
    // fraction keeps its length.
    const qsizetype tamanhoInteira = mantidos.size() - decimais;
    r.inteira = mantidos.left(tamanhoInteira);
    r.fracao = mantidos.mid(tamanhoInteira);
    while (r.inteira.size() > 1 && r.inteira.startsWith(u'0'))
        r.inteira.remove(0, 1);
    if (r.inteira.isEmpty())
        r.inteira = QStringLiteral("0");
    // Judged on the rounded digits, so the caller can drop the sign of a value such as -0.004,
    // which would otherwise read "-0,00".
    for (QChar c : mantidos)
        if (c != u'0')
            r.zero = false;
    return r;
}

} // namespace

TCampoTXT::TCampoTXT(const QString& nome, const QString& spec) : nome_(nome)
{
    LerSpec(spec);
}

TCampoTXT::TCampoTXT(const QString& nome, bool chave, const QString& spec) : nome_(nome), chave_(chave)
{
    LerSpec(spec);
}

// "N13,2" gives width 13 and 2 decimals. The width covers the whole field, decimals and sign
// included; the comma takes no column. A width that is missing or not a number becomes 0, as toInt
// returns on failure.
void TCampoTXT::LerSpec(const QString& spec)
{
    const QChar letra = spec.isEmpty() ? QChar(u' ') : spec[0];
    tipo_ = letra.toUpper();
    const QString resto = spec.mid(1);
    switch (tipo_.unicode()) {
    case u'I':
        tamanho_ = 1;
        return;
    case u'D':
        tamanho_ = 8;
        return;
    case u'C':
        tamanho_ = resto.toInt();
        return;
    case u'N': {
        const qsizetype virgula = resto.indexOf(SeparadorDecimal);
        tamanho_ = (virgula < 0 ? resto : resto.left(virgula)).toInt();
        decimais_ = virgula < 0 ? 0 : resto.mid(virgula + 1, 2).toInt();
        if (decimais_ > tamanho_)
            throw Erro(QStringLiteral("Quantidade de decimais( %1 ) maior que o tamanho do campo ( %2 )")
                           .arg(decimais_)
                           .arg(tamanho_));
        return;
    }
    default:
        throw Erro(QStringLiteral("Tipo de Campo inválido! - ") + letra);
    }
}

void TCampoTXT::SetConteudo(const QString& valor)
{
    // Converted and trimmed before the width is checked, so blanks around a value never make it
    // too long.
    const QString aparado = Aparar(NaPaginaDeCodigo(valor));
    if (aparado.size() > tamanho_)
        throw Erro(QStringLiteral("Erro atribuindo conteúdo (%1) maior que o tamanho do campo (%2)")
                       .arg(valor, nome_));
    switch (tipo_.unicode()) {
    case u'N': {
        if (aparado.isEmpty())
            throw ENumericoNaoPreenchido(QStringLiteral("Campo %1 (numérico) em branco.").arg(nome_));
        if (decimais_ > 0 ? !EhDecimal(aparado) : !EhInteiro(aparado))
            throw Erro(QStringLiteral("Erro na atribuicao de \"%1\" ao campo %2").arg(valor, nome_));
        const qsizetype virgula = aparado.indexOf(SeparadorDecimal);
        if (decimais_ > 0 && virgula >= 0 && aparado.size() - virgula - 1 > decimais_)
            throw Erro(QStringLiteral("Quantidade de decimais maior que o permitido no campo %1").arg(nome_));
        // Refused here, not when the line is written or read back: a record parsed whole never
        // fails later on one of its numbers.
        const QString anterior = std::exchange(conteudo_, aparado);
        try {
            DigitosEscritos();
        } catch (...) {
            conteudo_ = anterior;
            throw;
        }
        return;
    }
    case u'I':
        if (aparado.isEmpty()) {
            // One blank means unanswered: GetComoSimNao reads it as -1 and GetComoBooleano refuses
            // it.
            conteudo_ = QStringLiteral(" ");
            return;
        }
        if (aparado.compare(QLatin1String("S"), Qt::CaseInsensitive) != 0 &&
            aparado.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0)
            throw Erro(QStringLiteral("Erro na atribuição de \"%1\" ao campo %2").arg(valor, nome_));
        conteudo_ = aparado;
        return;
    default: // C, and D, which no layout uses, takes the text rules
        conteudo_ = aparado;
    }
}

QString TCampoTXT::GetConteudoFormatado() const
{
    // Text stands at the left, filled with blanks. The cut covers setters that store without
    // checking the width, such as SetComoData.
    if (tipo_ != u'N')
        return Aparar(conteudo_).left(tamanho_).leftJustified(tamanho_, u' ');
    return DigitosEscritos();
}

// The N field as written: implied decimals, zeros on the left, the sign in the first column.
QString TCampoTXT::DigitosEscritos() const
{
    // In an N13,2 field "-1.234,5" becomes "-1.23450", then "-123450", then "-000000123450". Text
    // without a comma is taken as digits already in written form, so "1250" there means 12,50. An
    // empty field gives all zeros.
    QString texto = Aparar(conteudo_);
    const qsizetype virgula = texto.indexOf(SeparadorDecimal);
    if (virgula >= 0) {
        // A fraction shorter than the field's decimals is completed, so "12,5" is twelve and a
        // half, not one and a quarter.
        const QString fracao = texto.mid(virgula + 1);
        texto =
            texto.left(virgula) + fracao.leftJustified(std::max<qsizetype>(decimais_, fracao.size()), u'0');
    }
    // SetComoDecimal stores grouped thousands; the dots take no column and must go before the
    // width is compared.
    texto.remove(SeparadorMilhares);
    // Zeros the completion put in front of the width go ("012," in N4,2 is 1200); any other
    // digit beyond the width cannot be written.
    const qsizetype sinal = texto.startsWith(u'-') ? 1 : 0;
    while (texto.size() > tamanho_ && texto.size() > sinal + 1 && texto[sinal] == u'0')
        texto.remove(sinal, 1);
    if (texto.size() > tamanho_)
        throw Erro(QStringLiteral("Erro atribuindo conteúdo (%1) maior que o tamanho do campo (%2)")
                       .arg(conteudo_, nome_));
    // The filling puts zeros before the minus sign too, "000000-123450", so the sign is then moved
    // to the first column. The length stays the same.
    texto = texto.rightJustified(tamanho_, u'0');
    const qsizetype menos = texto.indexOf(u'-');
    if (menos >= 0) {
        texto.remove(menos, 1);
        texto.prepend(u'-');
    }
    return texto;
}

void TCampoTXT::SetComoDecimal(double valor)
{
    if (tipo_ == u'I') {
        if (valor == 1)
            conteudo_ = QStringLiteral("S");
        else if (valor == 0)
            conteudo_ = QStringLiteral("N");
        else
            throw Erro(
                QStringLiteral("Erro atribuindo valor decimal diferente de 0 e 1 para campo indicador (%1)")
                    .arg(nome_));
        return;
    }
    const QString excesso =
        QStringLiteral("Erro atribuindo campo decimal com tamanho maior que o definido - %1").arg(nome_);
    if (!std::isfinite(valor))
        throw Erro(excesso);
    const Arredondado r = Arredondar(valor, decimais_);
    const bool negativo = valor < 0 && !r.zero;
    // Only what the line will hold is counted: digits and sign, not comma or dots. The count
    // follows the rounding, so 99.996 in an N4,2 field becomes 100,00 and is refused for its five
    // digits.
    const qsizetype algarismos = (negativo ? 1 : 0) + r.inteira.size() + r.fracao.size();
    if (r.inteira.size() > tamanho_ || algarismos > tamanho_)
        throw Erro(excesso);
    QString texto = (negativo ? QStringLiteral("-") : QString()) + AgruparMilhares(r.inteira);
    // The comma is written even for a whole amount, because without it DigitosEscritos would take
    // the digits as already including the decimals.
    if (decimais_ > 0)
        texto += SeparadorDecimal + r.fracao;
    conteudo_ = texto;
}

double TCampoTXT::GetComoDecimal() const
{
    switch (tipo_.unicode()) {
    case u'N':
        // Scales the written digits: "-000000123450" with two decimals gives -123450 / 100 =
        // -1234.5. In a C field the comma in the text decides instead.
        return static_cast<double>(GetComoInteiro()) / std::pow(10.0, decimais_);
    case u'C': {
        const QString texto = Aparar(conteudo_);
        if (!EhDecimal(texto))
            throw Erro(QStringLiteral("Erro acessando campo (%1) \"C\" como decimal.").arg(nome_));
        return ParaDouble(texto);
    }
    default:
        return conteudo_ == QLatin1String("S") ? 1 : 0;
    }
}

void TCampoTXT::SetComoInteiro(qint64 valor)
{
    if (tipo_ == u'I') {
        if (valor == 1)
            conteudo_ = QStringLiteral("S");
        else if (valor == 0)
            conteudo_ = QStringLiteral("N");
        else
            throw Erro(QStringLiteral("Erro atribuindo valor diferente de 0 e 1 para campo indicador (%1)")
                           .arg(nome_));
        return;
    }
    // The sign counts in the width. In an N field with decimals the value is the written digits:
    // 1250 in N13,2 reads back as 12.5 through GetComoDecimal.
    const QString texto = QString::number(valor);
    if (texto.size() > tamanho_)
        throw Erro(
            QStringLiteral("Erro atribuindo campo inteiro com tamanho maior que o definido (%1)").arg(nome_));
    conteudo_ = texto;
}

qint64 TCampoTXT::GetComoInteiro() const
{
    switch (tipo_.unicode()) {
    case u'N': {
        const QString digitos = DigitosEscritos();
        if (!EhInteiro(digitos))
            throw Erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitos));
        return digitos.toLongLong();
    }
    case u'C': {
        const QString texto = Aparar(conteudo_);
        // A blank C field raises its own exception, whereas an empty N field reads as 0 from its
        // zeros.
        if (texto.isEmpty())
            throw ENumericoNaoPreenchido(QStringLiteral("Campo numérico (%1) em branco.").arg(nome_));
        if (!EhInteiro(texto))
            throw Erro(QStringLiteral("Erro acessando campo \"C\" (%1) como inteiro.").arg(nome_));
        return texto.toLongLong();
    }
    default:
        return conteudo_ == QLatin1String("S") ? 1 : 0;
    }
}

void TCampoTXT::SetComoBooleano(bool valor)
{
    if (tipo_ == u'I' || tipo_ == u'C')
        conteudo_ = valor ? QStringLiteral("S") : QStringLiteral("N");
    else
        conteudo_ = valor ? QStringLiteral("1") : QStringLiteral("0");
}

bool TCampoTXT::GetComoBooleano() const
{
    // Either pair is accepted whatever the type, since the setter picks letters or digits by type.
    // Blank or other content raises rather than counting as no.
    if (conteudo_ == QLatin1String("S") || conteudo_ == QLatin1String("1"))
        return true;
    if (conteudo_ == QLatin1String("N") || conteudo_ == QLatin1String("0"))
        return false;
    throw Erro(QStringLiteral("Erro acessando campo tipo %1 como booleano - conteúdo = %2")
                   .arg(tipo_)
                   .arg(conteudo_));
}

void TCampoTXT::SetComoSimNao(int valor)
{
    conteudo_ = valor == 0 ? QStringLiteral("N") : valor == 1 ? QStringLiteral("S") : QStringLiteral(" ");
}

int TCampoTXT::GetComoSimNao() const
{
    return conteudo_ == QLatin1String("N") ? 0 : conteudo_ == QLatin1String("S") ? 1 : -1;
}

void TCampoTXT::SetComoData(const QDate& data)
{
    conteudo_ =
        Validador::EhDataPreenchida(data) ? data.toString(QStringLiteral("ddMMyyyy")) : QString(8, u' ');
}

QDate TCampoTXT::GetComoData() const
{
    // Puts the slashes back for the text converter: "07022006" becomes "07/02/2006". Whatever does
    // not convert to a valid date reads as DataNula.
    const QString texto = conteudo_.left(2) + u'/' + conteudo_.mid(2, 2) + u'/' + conteudo_.mid(4);
    const QDate data = TClasseStr::ConverterTextoEmData(texto);
    return data.isValid() ? data : DataNula;
}

// Key fields never count. A number counts only with a digit other than zero, so "0" and an empty
// number, written alike, both say no.
bool TCampoTXT::TemConteudo() const
{
    if (chave_)
        return false;
    if (tipo_ != u'N')
        return !conteudo_.isEmpty();
    for (QChar c : DigitosEscritos())
        if (c != u'0' && c != u'-')
            return true;
    return false;
}
