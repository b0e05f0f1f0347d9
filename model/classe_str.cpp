/*
 * Converts text to and from Windows-1252 and supplies the small text, amount, date, tri-state and
 * grid helpers declared in the class. The functions here keep no state between calls. Both
 * directions of the code page read the same table, the digit filters share one test for what
 * counts as a digit, and both field functions split through DividirCampos. A typed date goes
 * through NormalizarData, which relies on ConverterTextoEmData to reject impossible days. Unusable
 * input mostly yields a neutral value such as 0, an empty text or an invalid date; NormalizarData
 * and ValidarTextoValor throw instead.
 */
#include "model/classe_str.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/excecoes.h"

// ---------------------------------------------------------------------------------------
// Windows-1252

// 0x80-0x9F are the only codes that differ from Latin-1. The five holes of the code page
// map to the C1 control of the same value, so that every byte survives a round trip.
static constexpr std::array<char16_t, 32> kFaixa80a9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t TClasseStr::CaractereWindows1252(unsigned char codigo)
{
    if (codigo >= 0x80 && codigo <= 0x9F)
        return kFaixa80a9F[codigo - 0x80];
    return codigo;
}

// Outside the 0x80-0x9F band the code equals the character, so only the remaining characters need
// the table search: U+20AC sits at index 0 and gives 0x80.
int TClasseStr::CodigoWindows1252(char32_t caractere)
{
    if (caractere < 0x80 || (caractere >= 0xA0 && caractere <= 0xFF))
        return static_cast<int>(caractere);
    for (std::size_t i = 0; i < kFaixa80a9F.size(); ++i)
        if (kFaixa80a9F[i] == caractere)
            return static_cast<int>(0x80 + i);
    return -1;
}

QByteArray TClasseStr::ParaWindows1252(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    // toUcs4 joins surrogate pairs, so a character outside the basic plane becomes one "?" and not
    // two.
    for (char32_t c : texto.toUcs4()) {
        const int codigo = CodigoWindows1252(c);
        bytes.append(codigo < 0 ? '?' : static_cast<char>(codigo));
    }
    return bytes;
}

QString TClasseStr::DeWindows1252(const QByteArray& bytes)
{
    // Written in place: appending character by character was most of the time spent reading the
    // reference tables at start-up.
    QString texto(bytes.size(), Qt::Uninitialized);
    // The string starts uninitialised and one byte makes exactly one UTF-16 unit, so this loop
    // must fill every position. The cast to unsigned char keeps bytes from 0x80 up from turning
    // negative where char is signed.
    QChar* saida = texto.data();
    for (char b : bytes)
        *saida++ = QChar(static_cast<char16_t>(CaractereWindows1252(static_cast<unsigned char>(b))));
    return texto;
}

// ---------------------------------------------------------------------------------------
// Numbers

double TClasseStr::TruncarValor(double valor)
{
    // Infinities and NaN have no decimals to cut and go back unchanged.
    if (!std::isfinite(valor))
        return valor;
    // Rounding at the fourth decimal first is deliberate: an amount that is a hair below the
    // next cent after floating-point arithmetic (2668.4399999...) must still give that cent.
    // Both conversions are exact (correctly rounded), as the printf and text-to-number routines
    // they replace, without their locale and allocation cost: every total passes through here.
    char escrito[400];
    // 1.2399 is written "1.2399" and cut to 1.23, while 1.23996 is first rounded to "1.2400" and
    // gives 1.24. The buffer holds even the largest double, which has 309 digits before the point.
    char* fim = std::to_chars(escrito, escrito + sizeof escrito, valor, std::chars_format::fixed, 4).ptr;
    // Three characters are kept from the point on: the point itself and two decimals.
    if (char* separador = std::find(escrito, fim, '.'); separador != fim)
        fim = separador + 3;
    double truncado = 0;
    std::from_chars(escrito, fim, truncado);
    // + 0.0 turns a cut -0.00 into a plain zero.
    return truncado + 0.0;
}

// Characters other than digits, "-" and the decimal mark are dropped before converting, so with
// "," as the mark "R$ 1.234,56" becomes "1234.56". A second mark or a "-" in the middle makes the
// conversion fail and gives 0.
double TClasseStr::ConverterTextoEmValor(const QString& texto, QChar caractereDecimal)
{
    QString numero;
    for (QChar c : texto) {
        if (c == caractereDecimal)
            numero.append(QLatin1Char('.'));
        else if ((c >= u'0' && c <= u'9') || c == u'-')
            numero.append(c);
    }
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

// Two outcomes must be told apart: a text that is no number throws, while a number too long for
// the field returns false.
bool TClasseStr::ValidarTextoValor(const QString& texto)
{
    QString numero = texto.trimmed();
    // A "." is refused before the comma is turned into one; afterwards the two could not be
    // distinguished, and "1.5" would pass.
    bool ok = !numero.contains(QLatin1Char('.'));
    numero.replace(QLatin1Char(','), QLatin1Char('.'));
    const double valor = ok ? numero.toDouble(&ok) : 0.0;
    if (!ok || !std::isfinite(valor))
        throw EValorMonetarioInvalido(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    // Keeps the cast to long long below within its range.
    if (std::fabs(valor) >= 1e15)
        return false;
    const QString inteiro = QString::number(static_cast<long long>(std::trunc(valor)));
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    const qsizetype casasFracao = virgula < 0 ? 0 : texto.size() - virgula - 1;
    // The sign counts among the 11 characters, so a negative amount has room for 10 whole digits.
    // "1,25" has two decimals and passes; "1,250" has three and does not.
    return inteiro.size() <= 11 && casasFracao < 3;
}

// ---------------------------------------------------------------------------------------
// Text

static bool EhDigitoPermitido(QChar c, QChar extra1, QChar extra2)
{
    return (c >= u'0' && c <= u'9') || c == u'-' || c == extra1 || c == extra2;
}

QString TClasseStr::RetirarEspacos(QString texto)
{
    return texto.remove(QLatin1Char(' '));
}

// Covers the space and every control code below it. Unlike QString::trimmed, it leaves a
// non-breaking space (U+00A0) in place.
static bool EhBrancoOuControle(QChar c)
{
    return c.unicode() <= 0x20;
}

static QString AparaBrancos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && EhBrancoOuControle(texto[inicio]))
        ++inicio;
    while (fim > inicio && EhBrancoOuControle(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Only runs of the plain space shrink to one; a tab or line break inside the text stays, and also
// separates the spaces around it.
QString TClasseStr::CompactarEspacos(QString texto)
{
    const QString aparado = AparaBrancos(texto);
    QString resultado;
    resultado.reserve(aparado.size());
    for (QChar c : aparado)
        if (!(c == u' ' && resultado.endsWith(QLatin1Char(' '))))
            resultado.append(c);
    return resultado;
}

// An empty text passes, since no character fails the test.
bool TClasseStr::ContemSoDigitos(const QString& texto, QChar extra1, QChar extra2)
{
    for (QChar c : texto)
        if (!EhDigitoPermitido(c, extra1, extra2))
            return false;
    return true;
}

QString TClasseStr::FiltrarDigitos(const QString& texto, QChar extra1, QChar extra2)
{
    QString resultado;
    for (QChar c : texto)
        if (EhDigitoPermitido(c, extra1, extra2))
            resultado.append(c);
    return resultado;
}

QString TClasseStr::CompletarZeros(QString texto, QChar extra1, int largura, QChar extra2)
{
    QString resultado = FiltrarDigitos(texto, extra1, extra2);
    // Too long a text loses its right end: "12345" at width 3 gives "123". The max guards truncate
    // against a negative width.
    if (resultado.size() > largura)
        resultado.truncate(std::max(largura, 0));
    else
        resultado = resultado.rightJustified(largura, QLatin1Char('0'));
    const qsizetype menos = resultado.indexOf(QLatin1Char('-'));
    if (menos >= 0) {
        // The zero goes in before the sign so that a "-" already in front, where both writes hit
        // position 0, survives.
        resultado[menos] = u'0';
        resultado[0] = u'-';
    }
    return resultado;
}

// A text whose first character is not the separator counts as if one stood in front.
static QStringList DividirCampos(const QString& texto, QChar separador)
{
    if (texto.isEmpty())
        return {};
    // Both "/a/b" and "a/b" give the fields "a" and "b". Only one leading separator is dropped, so
    // "//a" starts with an empty field, and "a/" ends with one.
    QStringList campos = texto.split(separador);
    if (texto.front() == separador)
        campos.removeFirst();
    return campos;
}

int TClasseStr::ContarCampos(const QString& texto, QChar separador)
{
    return static_cast<int>(DividirCampos(texto, separador).size());
}

QString TClasseStr::ObterCampo(const QString& texto, QChar separador, int numeroCampo)
{
    const QStringList campos = DividirCampos(texto, separador);
    if (numeroCampo < 1 || numeroCampo > campos.size())
        return {};
    return campos[numeroCampo - 1];
}

// Bytes are added as 0 to 255, so "é" counts 233; a character the code page lacks counts as "?",
// 63.
int TClasseStr::SomarCodigosCaracteres(const QString& texto, int valorInicial)
{
    int soma = valorInicial;
    for (char b : ParaWindows1252(texto))
        soma += static_cast<unsigned char>(b);
    return soma;
}

void TClasseStr::CopiarBytes(void* destino, const void* origem, qsizetype quantidade)
{
    auto* para = static_cast<unsigned char*>(destino);
    const auto* de = static_cast<const unsigned char*>(origem);
    // Not interchangeable with memmove: copying three bytes of "ABCD" one position to the right
    // gives "AAAA", because each byte written is read again next.
    for (qsizetype i = 0; i < quantidade; ++i)
        para[i] = de[i];
}

QString TClasseStr::RetirarPontuacao(QString texto)
{
    for (QChar c : {u'/', u'.', u'-', u'_'})
        texto.remove(c);
    return texto;
}

QString TClasseStr::RetirarCaractere(QString texto, QChar caractere)
{
    return texto.remove(caractere);
}

// The length alone picks the mask, 11 for a CPF and 14 for a CNPJ; the content is not checked, and
// any other length comes back as given.
QString TClasseStr::PontuarCPFCNPJ(const QString& digitos)
{
    if (digitos.size() == 11)
        return QStringLiteral("%1.%2.%3-%4")
            .arg(digitos.mid(0, 3), digitos.mid(3, 3), digitos.mid(6, 3), digitos.mid(9, 2));
    if (digitos.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(digitos.mid(0, 2), digitos.mid(2, 3), digitos.mid(5, 3), digitos.mid(8, 4),
                 digitos.mid(12, 2));
    return digitos;
}

// Text longer than 13 is trimmed but never cut. Blank input and input made only of zeros both end
// as an empty text, so a zero code reads as no code.
QString TClasseStr::CompletarZeros13(QString texto)
{
    const QString aparado = AparaBrancos(texto);
    if (aparado.size() > 13)
        return aparado;
    const QString completo = aparado.rightJustified(13, QLatin1Char('0'));
    return completo == QString(13, QLatin1Char('0')) ? QString() : completo;
}

// ---------------------------------------------------------------------------------------
// Dates

static bool SoAlgarismos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

static int AnoComSeculo(int ano)
{
    if (ano >= 0 && ano <= 5)
        return ano + 2000;
    if (ano >= 6 && ano <= 99)
        return ano + 1900;
    return ano;
}

QDate TClasseStr::ConverterTextoEmData(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3)
        return {};
    const QString& dia = partes[0];
    const QString& mes = partes[1];
    const QString& ano = partes[2];
    // Checking for plain digits first matters because toInt would also accept a sign or
    // surrounding spaces.
    if (!SoAlgarismos(dia) || !SoAlgarismos(mes) || !SoAlgarismos(ano) || dia.size() > 2 || mes.size() > 2 ||
        ano.size() > 4)
        return {};
    const int anoLido = ano.toInt();
    // The century is added by the number of digits written, not by value: "50" means 1950, but
    // "0050" stays year 50.
    const int anoCompleto = ano.size() <= 2 ? AnoComSeculo(anoLido) : anoLido;
    if (anoCompleto < 1)
        return {};
    // QDate itself judges the day and month, so 31/02 yields an invalid date.
    return QDate(anoCompleto, mes.toInt(), dia.toInt());
}

QString TClasseStr::NormalizarData(QString data)
{
    // This test must precede the removal of "_", which would leave "//" and raise the error for an
    // untouched mask.
    if (data == QLatin1String("__/__/____"))
        return data;
    // Unfilled mask positions vanish, so "1_/02/1999" is read as "1/02/1999" and returned as
    // "01/02/1999".
    data.remove(QLatin1Char('_'));
    const QDate convertida = ConverterTextoEmData(data);
    if (!convertida.isValid())
        throw EDataInvalida(QStringLiteral("Data inválida"));
    // The year is taken as written, after the last "/", so that a short day or month does not
    // shift it (the fixed columns 7 to 10 would read "1/02/1999" as the year 999).
    const int anoEscrito = data.trimmed().section(QLatin1Char('/'), 2).toInt();
    const int ano = AnoComSeculo(anoEscrito);
    return QStringLiteral("%1/%2/%3")
        .arg(convertida.day(), 2, 10, QLatin1Char('0'))
        .arg(convertida.month(), 2, 10, QLatin1Char('0'))
        .arg(ano, 4, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------------------
// Tri-state answers

QString TClasseStr::ConverterSimNaoParaTexto(TSimNao valor)
{
    switch (valor) {
    case SimNaoSim:
        return QStringLiteral("S");
    case SimNaoNao:
        return QStringLiteral("N");
    default:
        return QStringLiteral(" ");
    }
}

// Takes one letter in either case, N or F for no and S or V for yes. Anything else, even "S" with
// a space beside it, counts as unanswered.
TSimNao TClasseStr::ConverterTextoParaSimNao(const QString& texto)
{
    const QString maiusculo = texto.toUpper();
    if (maiusculo == u"N" || maiusculo == u"F")
        return SimNaoNao;
    if (maiusculo == u"S" || maiusculo == u"V")
        return SimNaoSim;
    return SimNaoNaoRespondido;
}

// Index order is the reverse of the stored values: index 0 is yes, stored as 1, and index 1 is no,
// stored as 0. A direct cast would swap the answers.
TSimNao TClasseStr::ConverterIndiceParaSimNao(int indice)
{
    if (indice == 0)
        return SimNaoSim;
    if (indice == 1)
        return SimNaoNao;
    return SimNaoNaoRespondido;
}

// Unanswered gives -1, which ConverterIndiceParaSimNao turns back into unanswered.
int TClasseStr::ConverterSimNaoParaIndice(TSimNao valor)
{
    if (valor == SimNaoSim)
        return 0;
    if (valor == SimNaoNao)
        return 1;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Grid navigation

static QRect UmaCelula(int coluna, int linha)
{
    // QRect counts both corner points as inside, so equal corners make a rectangle of width and
    // height 1.
    return QRect(QPoint(coluna, linha), QPoint(coluna, linha));
}

// Walks row by row and wraps at the end. With columns 1-3 and rows 1-2, (3,1) leads to (1,2) and
// (3,2) returns to (1,1).
QRect TClasseStr::CelulaADireita(int coluna, int linha, int ultimaColuna, int ultimaLinha, int primeiraColuna,
                                 int primeiraLinha)
{
    if (coluna < ultimaColuna)
        return UmaCelula(coluna + 1, linha);
    if (linha < ultimaLinha)
        return UmaCelula(primeiraColuna, linha + 1);
    return UmaCelula(primeiraColuna, primeiraLinha);
}

// The exact reverse of CelulaADireita: on the same grid (1,2) leads to (3,1), and (1,1) wraps to
// (3,2).
QRect TClasseStr::CelulaAEsquerda(int coluna, int linha, int ultimaColuna, int ultimaLinha,
                                  int primeiraColuna, int primeiraLinha)
{
    if (coluna > primeiraColuna)
        return UmaCelula(coluna - 1, linha);
    if (linha > primeiraLinha)
        return UmaCelula(ultimaColuna, linha - 1);
    return UmaCelula(ultimaColuna, ultimaLinha);
}

// Goes down a column before moving to the next one, so (1,2) leads to (2,1) and the last cell
// wraps to the first.
QRect TClasseStr::CelulaAbaixo(int coluna, int linha, int ultimaColuna, int ultimaLinha, int primeiraColuna,
                               int primeiraLinha)
{
    if (linha < ultimaLinha)
        return UmaCelula(coluna, linha + 1);
    if (coluna < ultimaColuna)
        return UmaCelula(coluna + 1, primeiraLinha);
    return UmaCelula(primeiraColuna, primeiraLinha);
}

// Undoes CelulaAbaixo: (2,1) leads to (1,2), and the first cell wraps to the last.
QRect TClasseStr::CelulaAcima(int coluna, int linha, int ultimaColuna, int ultimaLinha, int primeiraColuna,
                              int primeiraLinha)
{
    if (linha > primeiraLinha)
        return UmaCelula(coluna, linha - 1);
    if (coluna > primeiraColuna)
        return UmaCelula(coluna - 1, ultimaLinha);
    return UmaCelula(ultimaColuna, ultimaLinha);
}
