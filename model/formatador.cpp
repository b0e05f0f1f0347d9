/*
 * Turns numbers, CPF and CNPJ into display text and normalises free text. Amounts pass through
 * EscreverFixo for rounding, then FormatarNumero swaps in the comma, groups thousands and settles
 * the sign. Text normalisation walks the characters once and replaces what is not permitted with a
 * space; the delivery form also removes accents and lowercase. Both number routines look for '.'
 * in what snprintf writes, so LC_NUMERIC must use a point.
 */
#include "model/formatador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/classe_str.h"

// Inserting past the end appends, as the masks have always done with short input.
static void InserirEm(QString& texto, qsizetype posicao, QChar caractere)
{
    texto.insert(std::min(posicao, texto.size()), caractere);
}

QString Formatador::FormatarCPFCNPJ(const QString& texto)
{
    const QString numero = TClasseStr::RetirarPontuacao(texto);
    if (numero.size() == 11)
        return FormatarCPF(numero);
    if (numero.size() == 14)
        return FormatarCNPJ(numero);
    // Any other length comes back without a mask, but with its punctuation removed.
    return numero;
}

QString Formatador::FormatarCPF(const QString& texto)
{
    // Padded or cut to exactly 11 characters, so the result always has 14. Marks go in from right
    // to left, which keeps the remaining positions valid: 12345678901 becomes 123.456.789-01.
    QString cpf = TClasseStr::RetirarPontuacao(texto).leftJustified(11, QLatin1Char(' '), true);
    InserirEm(cpf, 9, u'-');
    InserirEm(cpf, 6, u'.');
    InserirEm(cpf, 3, u'.');
    return cpf;
}

QString Formatador::FormatarCNPJ(const QString& texto)
{
    // Not padded, unlike the CPF: 12345678000100 becomes 12.345.678/0001-00, while an empty text
    // yields just the marks, "-/..".
    QString cnpj = TClasseStr::RetirarPontuacao(texto);
    InserirEm(cnpj, 12, u'-');
    InserirEm(cnpj, 8, u'/');
    InserirEm(cnpj, 5, u'.');
    InserirEm(cnpj, 2, u'.');
    return cnpj;
}

// A value exactly halfway between two results (10.125 at two decimals) goes away from zero,
// as amounts are shown everywhere else; the C library would pick the even neighbour.
static QString EscreverFixo(double valor, int casas)
{
    // Room for the largest double: 309 digits, sign, point and, with casas at most 20, 50
    // decimals.
    char escrito[512];
    std::snprintf(escrito, sizeof escrito, "%.*f", casas + 30, valor);
    if (const char* ponto = std::strchr(escrito, '.')) {
        // First digit to be dropped. For 10.125 at two decimals the rest is a 5 and zeros, so the
        // value is nudged outwards and prints 10.13. 1.005 is stored slightly below the half and
        // correctly prints 1.00.
        const char* resto = ponto + 1 + casas;
        const bool metade = *resto == '5' && std::strspn(resto + 1, "0") == std::strlen(resto + 1);
        if (metade)
            valor = std::nextafter(valor, valor < 0 ? -HUGE_VAL : HUGE_VAL);
    }
    std::snprintf(escrito, sizeof escrito, "%.*f", casas, valor);
    return QString::fromLatin1(escrito);
}

QString Formatador::FormatarNumero(double valor, int casas, bool milhares)
{
    // Nothing the program computes is infinite; should it happen, no "inf" reaches the screen.
    QString inteiro = EscreverFixo(std::isfinite(valor) ? valor : 0.0, std::clamp(casas, 0, 20));
    const qsizetype ponto = inteiro.indexOf(QLatin1Char('.'));
    const QString fracao = ponto < 0 ? QString() : inteiro.mid(ponto + 1);
    if (ponto >= 0)
        inteiro.truncate(ponto);
    // The sign is taken off first so that grouping counts digits only.
    bool negativo = inteiro.startsWith(QLatin1Char('-'));
    if (negativo)
        inteiro.remove(0, 1);
    // A value that rounds to zero is shown without a sign.
    const QString algarismos = inteiro + fracao;
    // For instance, -0.004 at two decimals is written -0.00 and ends as 0,00.
    if (std::all_of(algarismos.begin(), algarismos.end(), [](QChar c) { return c == u'0'; }))
        negativo = false;
    // Works from the right so that earlier insertions do not shift later ones: 1234567 becomes
    // 1234.567, then 1.234.567. Stopping at p > 0 avoids a leading point in 123.
    if (milhares)
        for (qsizetype p = inteiro.size() - 3; p > 0; p -= 3)
            inteiro.insert(p, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro +
           (fracao.isEmpty() ? QString() : QLatin1Char(',') + fracao);
}

QString Formatador::FormatarValor(double valor)
{
    return FormatarNumero(valor, 2, true);
}

QString Formatador::FormatarValor4Decimais(double valor)
{
    return FormatarNumero(valor, 4, true);
}

QString Formatador::FormatarTextoNumerico(const QString& texto)
{
    QString resultado;
    // Sign and thousands points are dropped and every comma is kept: "-1.234,56" gives "1234,56".
    for (QChar c : texto)
        if ((c >= u'0' && c <= u'9') || c == u',')
            resultado.append(c);
    return resultado;
}

double Formatador::ConverterTextoValor(const QString& texto)
{
    return TClasseStr::ConverterTextoEmValor(texto, u',');
}

// ---------------------------------------------------------------------------------------
// Normalisation, on the Windows-1252 code of each character.

static bool EhPermitidoNoTexto(int codigo)
{
    // Among printable ASCII this leaves out both quotes, the equals sign, square brackets,
    // backslash, caret, backquote and everything after z.
    if (codigo == ' ' || codigo == '!' || (codigo >= '#' && codigo <= '&') ||
        (codigo >= '(' && codigo <= '<') || (codigo >= '>' && codigo <= 'Z') || codigo == '_' ||
        (codigo >= 'a' && codigo <= 'z'))
        return true;
    switch (codigo) {
    case 159:
    case 162:
    case 170:
    case 186:
    case 255:
        return true;
    default:
        return (codigo >= 192 && codigo <= 207) || (codigo >= 209 && codigo <= 214) ||
               (codigo >= 217 && codigo <= 221) || (codigo >= 224 && codigo <= 239) ||
               (codigo >= 241 && codigo <= 246) || (codigo >= 249 && codigo <= 253);
    }
}

static char LetraSemAcento(int codigo)
{
    // Each code yields one capital letter, whether the accented letter was upper or lower case;
    // codes without a base letter here become a space.
    if ((codigo >= 192 && codigo <= 198) || (codigo >= 224 && codigo <= 230) || codigo == 170)
        return 'A';
    if (codigo == 199 || codigo == 231 || codigo == 162)
        return 'C';
    if ((codigo >= 200 && codigo <= 203) || (codigo >= 232 && codigo <= 235))
        return 'E';
    if ((codigo >= 204 && codigo <= 207) || (codigo >= 236 && codigo <= 239))
        return 'I';
    if (codigo == 209 || codigo == 241)
        return 'N';
    if ((codigo >= 210 && codigo <= 214) || (codigo >= 242 && codigo <= 246) || codigo == 186)
        return 'O';
    if ((codigo >= 217 && codigo <= 220) || (codigo >= 249 && codigo <= 252))
        return 'U';
    if (codigo == 221 || codigo == 253 || codigo == 255 || codigo == 159)
        return 'Y';
    return ' ';
}

static char ParaEntrega(int codigo)
{
    // Lowercase is handled before the ASCII test, which would otherwise return it unchanged. "São
    // João" becomes "SAO JOAO".
    if (codigo >= 'a' && codigo <= 'z')
        return static_cast<char>(codigo - 'a' + 'A');
    if (codigo >= 0 && codigo < 128)
        return EhPermitidoNoTexto(codigo) ? static_cast<char>(codigo) : ' ';
    return LetraSemAcento(codigo);
}

// One output character per character of the text (a character outside the code page
// counts as one, like the "?" it would become).
template <typename Conversao> static QString NormalizarCom(const QString& texto, Conversao converter)
{
    QString resultado;
    resultado.reserve(texto.size());
    // Decoding to UCS-4 joins surrogate pairs, so an emoji produces one space and not two.
    for (char32_t c : texto.toUcs4())
        resultado.append(converter(c));
    return resultado;
}

QString Formatador::NormalizarTextoEntrega(const QString& texto)
{
    return NormalizarCom(texto, [](char32_t c) {
        const int codigo = TClasseStr::CodigoWindows1252(c);
        return QChar(QLatin1Char(codigo < 0 ? ' ' : ParaEntrega(codigo)));
    });
}

QString Formatador::NormalizarTexto(const QString& texto)
{
    return NormalizarCom(texto, [](char32_t c) {
        const int codigo = TClasseStr::CodigoWindows1252(c);
        // Keeps the original character rather than its code, since the two differ for some
        // letters: U+0178 has code 159. Case and accents survive, unlike in the delivery form.
        return codigo >= 0 && EhPermitidoNoTexto(codigo) ? QChar(static_cast<char16_t>(c)) : QChar(u' ');
    });
}
