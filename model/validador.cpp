/*
 * Validates what is typed into a declaration: identification numbers, dates, names, contact data
 * and amounts. The Validar methods return nothing when the value is accepted and raise an
 * exception with a message for the user when it is not, so the order of the tests decides which
 * message appears. CPF, CNPJ and voter numbers share one modulo 11 routine and differ in weights
 * and in how results above 9 are mapped. Field-size checks work on the number itself, counting the
 * places it would take, sign included.
 */
#include "model/validador.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "model/classe_str.h"
#include "model/formatador.h"

static constexpr int kExercicio = 2006;
// The years derive from the one above: 2005 is the latest year accepted in a date and 1876 the
// earliest.
static constexpr int kAnoBase = kExercicio - 1;
static constexpr int kAnoMaisAntigo = kExercicio - 130;

// Empty text answers false, so callers need no separate test for it. The explicit range keeps out
// digits of other scripts, which QChar::isDigit would accept.
static bool SoAlgarismosValidador(const QString& texto)
{
    return !texto.isEmpty() &&
           std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

static int ValorDigito(QChar c)
{
    if (c < u'0' || c > u'9')
        throw EInvalido(QStringLiteral("'%1' não é um número inteiro válido").arg(c));
    return c.unicode() - u'0';
}

// Without weights, the last digit weighs 2 and each one to its left weighs one more, so nine
// digits weigh 10 down to 2. Given weights are read one digit per position, and positions beyond
// them weigh 0. A character that is not a digit raises EInvalido.
int Validador::CalcularDigitoModulo11(const QString& digitos, const QString& pesos, int modo)
{
    long long soma = 0;
    const qsizetype quantidade = digitos.size();
    for (qsizetype i = 0; i < quantidade; ++i) {
        const long long peso =
            pesos.isEmpty() ? quantidade + 1 - i : (i < pesos.size() ? ValorDigito(pesos[i]) : 0);
        soma += peso * ValorDigito(digitos[i]);
    }
    // The result runs from 1 to 11, where 10 and 11 come from remainders 1 and 0 and do not fit in
    // one digit. The mode decides what replaces them; with an unlisted mode they are returned as
    // they are. For 123456789 the sum is 210, the remainder 1 and the result 10, which mode 2
    // turns into 0.
    int digito = 11 - static_cast<int>(soma % 11);
    switch (modo) {
    case 1:
        if (digito == 10)
            digito = 0;
        if (digito == 11)
            digito = 1;
        break;
    case 2:
        if (digito > 9)
            digito = 0;
        break;
    case 3:
        if (digito == 10)
            digito = 0;
        if (digito == 11)
            digito = 5;
        break;
    default:
        break;
    }
    return digito;
}

// The last character is the check digit and the rest is what it covers. Testing for digits first
// means bad text answers false instead of raising EInvalido.
bool Validador::ConferirDigito(const QString& numero, const QString& pesos, int modo)
{
    if (numero.isEmpty() || !SoAlgarismosValidador(numero))
        return false;
    return CalcularDigitoModulo11(numero.chopped(1), pesos, modo) == ValorDigito(numero.back());
}

// ---------------------------------------------------------------------------------------
// Identification numbers

void Validador::ValidarCPF(const QString& cpf)
{
    // These numbers satisfy the check-digit arithmetic, so only a list can refuse them. With all
    // ones the first sum is 54, the remainder 10 and the digit 1, which matches.
    static const QStringList kRecusados =
        QStringLiteral("00000000000 11111111111 22222222222 33333333333 44444444444 55555555555 66666666666 "
                       "77777777777 88888888888 00000000191 99999999999")
            .split(QLatin1Char(' '));
    const QString numero = cpf.trimmed();
    if (numero.isEmpty())
        throw ECpfInvalido(QStringLiteral("Número de inscrição no CPF em branco"));
    // Only the digits 0-9: a "-" would otherwise reach the check-digit arithmetic.
    const bool valido = numero.size() == 11 && SoAlgarismosValidador(numero) &&
                        !kRecusados.contains(numero) && ConferirDigito(numero.left(10), QString(), 2) &&
                        ConferirDigito(numero, QString(), 2);
    // The first check digit is tested over the leading ten digits and the second over all eleven,
    // so the second also covers the first. After 1234567890 the sum is 255, the remainder 2 and
    // the second digit 9.
    if (!valido)
        throw ECpfInvalido(QStringLiteral("Número de inscrição no CPF inválido"));
}

void Validador::ValidarCNPJ(const QString& cnpj)
{
    // The weights over the first eight digits add up to 44, a multiple of 11, in both
    // calculations. A repeated digit there therefore adds nothing to the remainder, and 0001 is
    // followed by 91 each time, so these have to be refused by name.
    static const QStringList kRecusados =
        QStringLiteral("11111111000191 22222222000191 33333333000191 44444444000191 55555555000191 "
                       "66666666000191 77777777000191 88888888000191 99999999000191")
            .split(QLatin1Char(' '));
    // Weights are given because they restart at 9 after reaching 2, unlike the default ones that
    // keep growing to the left. The length is tested first, so the cuts below work on 14 digits.
    // Unlike the CPF, the text is not trimmed.
    const bool valido = cnpj.size() == 14 && SoAlgarismosValidador(cnpj) && !kRecusados.contains(cnpj) &&
                        ConferirDigito(cnpj.left(13), QStringLiteral("543298765432"), 2) &&
                        ConferirDigito(cnpj, QStringLiteral("6543298765432"), 2);
    if (!valido)
        throw ECNPJInvalido(QStringLiteral("Número de inscrição no CNPJ inválido"));
}

void Validador::ValidarNI(const QString& ni)
{
    // The length alone chooses the rule, counted before any trimming: a CPF with a space at the
    // end has 12 characters and is refused here.
    if (ni.size() == 11)
        ValidarCPF(ni);
    else if (ni.size() == 14)
        ValidarCNPJ(ni);
    else
        throw ENIInvalido(QStringLiteral("Tamanho de CNPJ/CPF inválido"));
}

void Validador::ValidarTituloEleitoral(const QString& titulo)
{
    const QString invalido = QStringLiteral("Número do título eleitoral inválido");
    if (titulo.trimmed().isEmpty())
        throw ETituloEleitorInvalido(
            QStringLiteral("Número do título eleitoral em branco. Informe-o, se houver"));
    if (titulo.size() != 13 || !SoAlgarismosValidador(titulo))
        throw ETituloEleitorInvalido(invalido);
    // Positions 9 and 10 hold the uf code, followed by the two check digits. For codes 1 and 2 a
    // remainder of 0 gives check digit 1 instead of 0.
    const int uf = titulo.mid(9, 2).toInt();
    const int modo = (uf == 1 || uf == 2) ? 1 : 2;
    // The first check digit covers the nine leading digits. The second covers the uf code and the
    // first check digit with weights 4, 3 and 2: code 01 and digit 5 add up to 13, remainder 2, so
    // the second must be 9.
    const bool valido = CalcularDigitoModulo11(titulo.left(9), QString(), modo) == ValorDigito(titulo[11]) &&
                        CalcularDigitoModulo11(titulo.mid(9, 3), QString(), modo) == ValorDigito(titulo[12]);
    if (!valido)
        throw ETituloEleitorInvalido(invalido);
}

// ---------------------------------------------------------------------------------------
// Dates

static void ValidarAno(int ano)
{
    // Tested before the lower limit, which would also refuse these years but with the general
    // message.
    if (ano >= 100 && ano <= 999)
        throw EDataInvalida(QStringLiteral("O ano informado tem 3 dígitos. Corrija-o"));
    if (ano < kAnoMaisAntigo)
        throw EDataInvalida(QStringLiteral("Data inválida."));
    if (ano > kAnoBase)
        throw EDataInvalida(QStringLiteral("Data inválida"));
}

void Validador::ValidarData(const QString& data)
{
    // Text that converts to an invalid date is refused by the other overload, so both share the
    // same year limits.
    ValidarData(TClasseStr::ConverterTextoEmData(data));
}

void Validador::ValidarData(const QDate& data)
{
    if (!data.isValid())
        throw EDataInvalida(QStringLiteral("Data inválida"));
    ValidarAno(data.year());
}

bool Validador::EhDataPreenchida(const QDate& data)
{
    // DataNula itself counts as not filled in, as does anything earlier.
    return data.isValid() && data > DataNula;
}

// ---------------------------------------------------------------------------------------
// Words, names, e-mail

static QStringList Palavras(const QString& texto)
{
    // Runs of spaces and spaces at the ends produce no empty words. Only the space separates; a
    // tab stays inside its word.
    return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int Validador::ContarPalavras(const QString& texto)
{
    return static_cast<int>(Palavras(texto).size());
}

QString Validador::ObterPalavra(const QString& texto, int numero)
{
    const QStringList palavras = Palavras(texto);
    // Words are counted from 1, and a number outside the text answers an empty string: in "Ana
    // Maria" word 2 is "Maria" and word 3 is empty.
    return numero >= 1 && numero <= palavras.size() ? palavras[numero - 1] : QString();
}

void Validador::ValidarEmail(const QString& email)
{
    const EEmail invalido(QStringLiteral("Correio eletrônico inválido"));
    if (ContarPalavras(email) > 1 || email.size() > 50 || email.contains(QLatin1String("..")))
        throw invalido;
    // Exactly one @ is required, which also refuses empty text; the dot may stand on either side
    // of it.
    if (email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        throw invalido;
}

// Takes Windows-1252 codes, not Unicode ones. The gaps between the ranges leave out signs and
// letters such as × (215), ÷ (247), Ø (216) and ß (223). Apart from letters, only the space and
// the hyphen pass, so an apostrophe or a full stop is refused.
static bool EhLetraDeNome(int codigo)
{
    if (codigo == ' ' || codigo == '-' || (codigo >= 'A' && codigo <= 'Z') ||
        (codigo >= 'a' && codigo <= 'z'))
        return true;
    return codigo == 159 || codigo == 255 || (codigo >= 192 && codigo <= 207) ||
           (codigo >= 209 && codigo <= 214) || (codigo >= 217 && codigo <= 221) ||
           (codigo >= 224 && codigo <= 239) || (codigo >= 241 && codigo <= 246) ||
           (codigo >= 249 && codigo <= 253);
}

static void ValidarCaracteresNome(const QString& nome)
{
    // Walks whole code points, so a character stored as two UTF-16 units is judged once. Digits
    // are tested first to get their own message.
    for (char32_t c : nome.toUcs4()) {
        if (c >= U'0' && c <= U'9')
            throw ENomeInvalido(QStringLiteral("Nome não pode ter números"));
        if (!EhLetraDeNome(TClasseStr::CodigoWindows1252(c)))
            throw ENomeInvalido(QStringLiteral("Nome tem caracteres inválidos"));
    }
}

static bool TemTresIguaisSeguidos(const QString& palavra)
{
    // Starts at the third character, so shorter words pass. The comparison is case-sensitive:
    // "Aaa" is not three equal characters.
    for (qsizetype i = 2; i < palavra.size(); ++i)
        if (palavra[i] == palavra[i - 1] && palavra[i] == palavra[i - 2])
            return true;
    return false;
}

static void ValidarPalavrasNome(const QStringList& palavras)
{
    // Words are checked in order, so the message is about the first faulty word. A single letter
    // is refused only at the start, which lets "e" join later names.
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const QString& palavra = palavras[i];
        if (i == 0 && palavra.size() == 1)
            throw ENomeInvalido(QStringLiteral("Primeira parte do nome tem somente um caracter"));
        if (palavra.size() > 20)
            throw ENomeInvalido(QStringLiteral("Parte do nome tem mais de 20 caracteres"));
        // The numeral is excused only in capitals and as the last word; elsewhere "III" counts as
        // three equal characters.
        const bool numeralRomanoFinal = i == palavras.size() - 1 && palavra == u"III";
        if (TemTresIguaisSeguidos(palavra) && !numeralRomanoFinal)
            throw ENomeInvalido(QStringLiteral("Nome com 3 caracteres iguais consecutivos"));
        // Checked with the first word, before any later word's faults.
        if (i == 0 && Formatador::NormalizarTextoEntrega(palavra) == u"ESPOLIO")
            throw ENomeEspolioInvalido(QStringLiteral("Na declaração de espólio, deve ser informado o nome "
                                                      "do contribuinte, sem a palavra ESPÓLIO"));
    }
}

void Validador::ValidarNome(const QString& nome)
{
    const QString aparado = nome.trimmed();
    // A blank name passes this step and the length test, since it has no characters to refuse, and
    // is caught below with its own message.
    ValidarCaracteresNome(aparado);
    if (aparado.size() > 60)
        throw ENomeInvalido(QStringLiteral("Nome tem mais que 60 caracteres"));
    const QStringList palavras = Palavras(aparado);
    if (palavras.isEmpty())
        throw ENomeInvalido(QStringLiteral("Nome em branco"));
    if (palavras.size() > 15)
        throw ENomeInvalido(QStringLiteral("Nome tem mais de 15 partes"));
    ValidarPalavrasNome(palavras);
}

// ---------------------------------------------------------------------------------------
// Telephone, CEP

void Validador::ValidarDDD(const QString& ddd)
{
    // Empty text already fails here, so the length message appears only for digits in the wrong
    // number.
    if (!SoAlgarismosValidador(ddd))
        throw EDDDInvalido(QStringLiteral("DDD inválido"));
    if (ddd.size() != 2)
        throw EDDDInvalido(QStringLiteral("O campo DDD deve ter 2 dígitos"));
}

void Validador::ValidarDDI(const QString& ddi)
{
    if (!SoAlgarismosValidador(ddi))
        throw EDDDInvalido(QStringLiteral("DDI inválido."));
    if (ddi.size() > 4)
        throw EDDDInvalido(QStringLiteral("O campo DDI deve ter 2 dígitos"));
}

void Validador::ValidarCEP(const QString& cep)
{
    // Expects bare digits: a hyphen makes nine characters and is refused. Whether the code exists
    // is not checked.
    if (cep.size() != 8 || !SoAlgarismosValidador(cep))
        throw ECepInvalido(QStringLiteral("CEP inválido. Informe-o com oito dígitos numéricos"));
}

// ---------------------------------------------------------------------------------------
// Money

void Validador::ValidarValorMonetario(double valor)
{
    // Compared as a number: written as text, very large values take the exponent form and
    // would slip through a length check.
    if (!std::isfinite(valor) || std::trunc(std::fabs(valor)) >= 1e11)
        throw EValorMonetarioInvalido(MensagemExcedeCampo);
    // In units of 0.0001, with room for the representation error of the decimal input.
    const double distancia = std::fabs(valor * 10000.0 - std::round(valor * 100.0) * 100.0);
    // Whole cents are multiples of 100 units: 10.25 is at distance 0 and passes, 10.2501 is at
    // distance 1 and is refused. The small margin catches a distance of 1 that comes out slightly
    // below it. Less than one unit, as in 10.25004, is let through.
    if (distancia >= 1.0 - 1e-6)
        throw EValorMonetarioInvalido(QStringLiteral("Parte fracionária com mais de dois dígitos"));
}

bool Validador::CabeNoCampo(double valor, int tamanho, int decimais)
{
    if (!std::isfinite(valor))
        return false;
    const long double escala = std::pow(10.0L, decimais);
    // Rounds to the field's decimals before measuring, so the value is judged as whole units of
    // the last decimal place.
    const long double unidades = std::round(std::fabs(static_cast<long double>(valor)) * escala);
    // A minus sign takes one place, except when the value rounds to zero: -0.004 with two decimals
    // needs none.
    const int sinal = valor < 0 && unidades > 0 ? 1 : 0;
    const int lugares = tamanho - sinal;
    // With 5 places and 2 decimals, 999.99 is 99999 units and fits, while 1000 does not. Among
    // negatives -99.99 fits and -100 does not, as four places are left. A negative value in a
    // one-place field has no room at all.
    return lugares > 0 && unidades < std::pow(10.0L, lugares);
}

double Validador::MaiorValorDoCampo(int tamanho, int decimais)
{
    // The field filled with nines: 5 places and 2 decimals give 99999 / 100 = 999.99.
    return static_cast<double>((std::pow(10.0L, tamanho) - 1) / std::pow(10.0L, decimais));
}

void Validador::ExigirCabeNoCampo(double valor, int tamanho, int decimais, const QString& descricao)
{
    if (CabeNoCampo(valor, tamanho, decimais))
        return;
    const double maior = MaiorValorDoCampo(tamanho, decimais);
    // The lower limit is mentioned only for a negative value and is calculated with one place
    // less, for the sign. Passing the three texts in a single arg call keeps a % inside the
    // description from being taken as a placeholder.
    throw EErroVesk(QStringLiteral("%1 excede o tamanho do campo no arquivo da declaração: o valor não pode "
                                   "passar de %2%3.")
                        .arg(descricao, Formatador::FormatarNumero(maior, decimais, true),
                             valor < 0 ? QStringLiteral(" (nem ficar abaixo de -%1)")
                                             .arg(Formatador::FormatarNumero(
                                                 MaiorValorDoCampo(tamanho - 1, decimais), decimais, true))
                                       : QString()));
}

void Validador::ValidarValorNaoNegativo(double valor)
{
    // The sign comes first so that a negative amount gets its own exception type whatever its
    // size. NaN is not below zero and is refused by the call that follows.
    if (valor < 0)
        throw EValorMonetarioNegativo(QStringLiteral("Valor negativo"));
    ValidarValorMonetario(valor);
}
