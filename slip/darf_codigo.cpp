/*
 * Checks the texts of a payment slip and turns them into a 44-digit code, its typed line, its bars
 * and the lines of the name box. ContarDigitos judges whether a text is well formed, while
 * ExtrairDigitos merely picks the digits out, so encoding relies on the first having been checked.
 * ArgumentosValidos refuses a call; CodigoBarras assumes it passed and answers nothing for a slip
 * that goes without a code. Its result feeds LinhaDigitavel and BarrasIntercalado2de5. No state is
 * kept between calls.
 */
#include "slip/darf_codigo.h"

#include <QDate>

namespace
{

constexpr int kPrimeiroAnoComCodigo = 2001;
constexpr int kDigitosValor = 11;
constexpr int kDigitosReceitaBruta = 9;
constexpr int kDigitosPercentual = 4;
constexpr int kDigitosBloco = 11;

// Accepts ASCII digits alone, unlike QChar::isDigit. Digits are later turned into numbers by
// subtracting u'0' and used as an index into kPadroes, so a wider test would read outside that
// table.
bool EhDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool EhPontuacaoAceita(QChar c)
{
    return c == u'%' || c == u',' || c == u'-' || c == u'.' || c == u'/';
}

QString Digitos(const QString& texto)
{
    QString digitos;
    ExtrairDigitos(texto, digitos);
    return digitos;
}

// Also true for a text without digits, so a blank reference number does not cost the slip its
// code. "0,00" gives true, "0,01" false.
bool SoZeros(const QString& texto)
{
    QString digitos;
    return ExtrairDigitos(texto, digitos) == 0;
}

bool TemPeloMenosUmDigito(const QString& texto)
{
    return ContarDigitos(texto) > 0;
}

// A date argument: exactly eight digits forming a day that exists.
bool DataValida(const QString& texto)
{
    return ContarDigitos(texto) == 8 && DiaDoAnoData(texto).has_value();
}

// Works on ddmmyyyy once punctuation is dropped: "05/03/2024" becomes 05032024 and yields 2024.
// Shorter texts give a meaningless number, so the eight digits must be counted first.
int Ano(const QString& data)
{
    return Digitos(data).mid(4, 4).toInt();
}

bool DataDoCodigo(const QString& texto)
{
    return ContarDigitos(texto) == 8 && Ano(texto) >= kPrimeiroAnoComCodigo;
}

// Pads but never shortens: a longer text comes back whole and would shift every later field of the
// code. CodigoBarras therefore compares sizes first.
QString PreencherZeros(const QString& digitos, int largura)
{
    return digitos.rightJustified(largura, u'0');
}

// Whether the kind argument is exactly the digit 1 or 2; answers the digit through `tipo`.
bool TipoValido(const QString& texto, int& tipo)
{
    if (ContarDigitos(texto) != 1)
        return false;
    tipo = Digitos(texto).toInt();
    return tipo == 1 || tipo == 2;
}

// The payer's 12 positions of the code with the flag before them. Decided by the number of
// digits rather than by the length of the text, so that an unpunctuated CNPJ still counts as
// a CNPJ.
QString IdentificacaoContribuinte(const QString& cpfCnpj)
{
    const QString digitos = Digitos(cpfCnpj);
    // An 11-digit CPF gets flag 0 and a closing filler 0; a 14-digit CNPJ gets flag 1 and loses
    // its last two digits. Both give the 13 characters the fixed layout needs.
    if (digitos.size() == 11)
        return u'0' + digitos + u'0';
    return u'1' + digitos.left(12);
}

// Fills in position 4 of a code written with a placeholder there.
QString ComDigitoGeral(QString codigo)
{
    // The placeholder is taken out, not counted as zero: left in, it would swap the alternating
    // weights of all the digits after it.
    const QString semDigito = codigo.left(3) + codigo.mid(4);
    codigo[3] = QChar(u'0' + DigitoModulo10(semDigito));
    return codigo;
}

// Row n describes digit n, with "1" for a wide element. Each row has two wide and three narrow
// ones, so every digit takes 2 x 7.5 + 3 x 2.5 = 22.5 units.
const char* const kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

} // namespace

int ContarDigitos(const QString& texto)
{
    int digitos = 0;
    for (QChar c : texto) {
        if (EhDigito(c))
            ++digitos;
        else if (!EhPontuacaoAceita(c))
            return 0;
    }
    return digitos;
}

int ExtrairDigitos(const QString& texto, QString& digitos)
{
    digitos.clear();
    int naoZeros = 0;
    for (QChar c : texto) {
        if (!EhDigito(c))
            continue;
        digitos.append(c);
        if (c != u'0')
            ++naoZeros;
    }
    return naoZeros;
}

std::optional<QString> DiaDoAnoData(const QString& texto)
{
    const QString digitos = Digitos(texto);
    if (digitos.size() < 8)
        return std::nullopt;
    const QDate data(digitos.mid(4, 4).toInt(), digitos.mid(2, 2).toInt(), digitos.mid(0, 2).toInt());
    if (!data.isValid())
        return std::nullopt;
    // "05/03/2024" is day 31 + 29 + 5 = 65 of a leap year and gives "4065".
    return QString::number(data.year() % 10) + QString::number(data.dayOfYear()).rightJustified(3, u'0');
}

int DigitoModulo10(const QString& digitos)
{
    // For "85600000001" the products 16, 5, 12 and 2 add 7 + 5 + 3 + 2 = 17, so the digit is 10 -
    // 7 = 3.
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        const int produto = (digitos[i].unicode() - u'0') * (i % 2 == 0 ? 2 : 1);
        soma += produto / 10 + produto % 10;
    }
    const int digito = 10 - soma % 10;
    return digito == 10 ? 0 : digito;
}

bool ArgumentosValidos(const ArgumentosDarfPreto& a)
{
    int tipo = 0;
    if (!TipoValido(a.tipo, tipo))
        return false;
    if (tipo == 1 && !DataValida(a.validoAte))
        return false;
    const int digitosContribuinte = ContarDigitos(a.cpfCnpj);
    if (digitosContribuinte != 11 && digitosContribuinte != 14)
        return false;
    // An amount needs just one digit, so "0,00" passes and an empty text does not. The reference
    // number is not checked here.
    return DataValida(a.periodo) && ContarDigitos(a.codigoReceita) == 4 && DataValida(a.vencimento) &&
           TemPeloMenosUmDigito(a.principal) && TemPeloMenosUmDigito(a.multa) &&
           TemPeloMenosUmDigito(a.juros) && TemPeloMenosUmDigito(a.total);
}

bool ArgumentosValidos(const ArgumentosDarfVerde& a)
{
    return ContarDigitos(a.cnpj) == 14 && DataValida(a.periodo) && ContarDigitos(a.codigoReceita) == 4 &&
           DataValida(a.validoAte) && TemPeloMenosUmDigito(a.receitaBrutaAcumulada) &&
           TemPeloMenosUmDigito(a.percentual) && TemPeloMenosUmDigito(a.principal) &&
           TemPeloMenosUmDigito(a.multa) && TemPeloMenosUmDigito(a.juros) && TemPeloMenosUmDigito(a.total);
}

std::optional<QString> CodigoBarras(const ArgumentosDarfPreto& a)
{
    // The code has no positions for fine, interest or reference number, so it is given only when
    // all three are zero or blank.
    const bool semAcrescimos = SoZeros(a.multa) && SoZeros(a.juros) && SoZeros(a.numeroReferencia);
    const bool datasAceitas = DataDoCodigo(a.periodo) && DataDoCodigo(a.vencimento);
    // Only the due date is encoded, so a kind 1 slip must also be valid until a day in the same
    // year: due 20/12/2023 and valid until 05/01/2024 means no code.
    const bool validadeAceita = Digitos(a.tipo) != QLatin1String("1") ||
                                (DataDoCodigo(a.validoAte) && Ano(a.validoAte) == Ano(a.vencimento));
    // A total beyond the code's eleven positions cannot be encoded; the slip then goes without.
    const QString total = Digitos(a.total);
    if (!semAcrescimos || !datasAceitas || !validadeAceita || total.size() > kDigitosValor)
        return std::nullopt;
    const auto diaVencimento = DiaDoAnoData(a.vencimento);
    const auto diaPeriodo = DiaDoAnoData(a.periodo);
    if (!diaVencimento || !diaPeriodo)
        return std::nullopt;
    const QString orgao =
        Digitos(a.tipo) == QLatin1String("1") ? QStringLiteral("0064") : QStringLiteral("0153");
    // Lengths are 4 + 11 + 4 + 4 + 13 + 4 + 4 = 44. A total of "1.234,56" goes in as 00000123456.
    return ComDigitoGeral(QStringLiteral("856?") + PreencherZeros(total, kDigitosValor) + orgao +
                          *diaVencimento + IdentificacaoContribuinte(a.cpfCnpj) + Digitos(a.codigoReceita) +
                          *diaPeriodo);
}

std::optional<QString> CodigoBarras(const ArgumentosDarfVerde& a)
{
    const QString total = Digitos(a.total);
    const QString receita = Digitos(a.receitaBrutaAcumulada);
    const QString percentual = Digitos(a.percentual);
    const bool semAcrescimos = SoZeros(a.multa) && SoZeros(a.juros);
    const bool cabe = total.size() <= kDigitosValor && receita.size() <= kDigitosReceitaBruta &&
                      percentual.size() <= kDigitosPercentual;
    if (!semAcrescimos || !cabe || !DataDoCodigo(a.periodo) || !DataDoCodigo(a.validoAte))
        return std::nullopt;
    const auto diaValidade = DiaDoAnoData(a.validoAte);
    if (!diaValidade)
        return std::nullopt;
    // Here the lengths are 4 + 11 + 4 + 4 + 8 + 9 + 4 = 44; the CNPJ contributes its first eight
    // digits only.
    return ComDigitoGeral(QStringLiteral("856?") + PreencherZeros(total, kDigitosValor) +
                          QStringLiteral("0154") + *diaValidade + Digitos(a.cnpj).left(8) +
                          PreencherZeros(receita, kDigitosReceitaBruta) +
                          PreencherZeros(percentual, kDigitosPercentual));
}

QString LinhaDigitavel(const QString& codigo44)
{
    QString linha;
    for (int bloco = 0; bloco < 4; ++bloco) {
        const QString digitos = codigo44.mid(bloco * kDigitosBloco, kDigitosBloco);
        if (bloco > 0)
            linha += QStringLiteral("    ");
        // The weights start again at 2 in each block, apart from the general digit, which runs
        // over the whole code.
        linha += digitos + u'-' + QChar(u'0' + DigitoModulo10(digitos));
    }
    return linha;
}

std::vector<Barra> BarrasIntercalado2de5(const QString& digitos)
{
    if (digitos.size() % 2 != 0)
        return {};
    for (QChar c : digitos)
        if (!EhDigito(c))
            return {};

    std::vector<Barra> barras;
    double x = 0;
    // Only bars are stored; a space exists merely as the distance x moves on before the next bar.
    auto barraEEspaco = [&](double barra, double espaco) {
        barras.push_back({x, barra});
        x += barra + espaco;
    };
    auto largura = [](char elemento) { return elemento == '1' ? kBarraLarga : kBarraEstreita; };

    barraEEspaco(kBarraEstreita, kBarraEstreita);
    barraEEspaco(kBarraEstreita, kBarraEstreita);
    // The first digit of a pair sets the five bars and the second the spaces after them: "01"
    // takes bars from 00110 and spaces from 10001. For 44 digits this makes 2 + 110 + 2 = 114 bars
    // over 1012.5 units.
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const char* barrasDoPar = kPadroes[digitos[i].unicode() - u'0'];
        const char* espacosDoPar = kPadroes[digitos[i + 1].unicode() - u'0'];
        for (int k = 0; k < 5; ++k)
            barraEEspaco(largura(barrasDoPar[k]), largura(espacosDoPar[k]));
    }
    barraEEspaco(kBarraLarga, kBarraEstreita);
    barraEEspaco(kBarraEstreita, 0);
    return barras;
}

LinhasNome QuebrarNome(const QString& nome, const QString& telefone)
{
    constexpr int kLinha1 = 40;
    constexpr int kLinha2 = 39;
    // With at most 35 characters of phone, at least 4 of the second line's 39 stay for the name,
    // so the hard cut below never gets a negative length.
    const QString fone = telefone.left(35);
    if (nome.size() <= kLinha1)
        return {nome, QString(), fone};

    // Break after the last blank among characters 11 to 40; the blank stays on line 1.
    const qsizetype branco = nome.left(kLinha1).lastIndexOf(u' ');
    const qsizetype quebra = branco >= 10 ? branco + 1 : kLinha1;
    QString resto = nome.mid(quebra);

    if (resto.size() + fone.size() > kLinha2) {
        qsizetype corte = -1;
        // Searching from the end keeps the longest piece that ends in a blank. With a 9-character
        // phone the last usable blank is at index 28 (28 + 1 + 9 < 39); without one the rest is
        // cut at 30.
        for (qsizetype j = resto.size() - 1; j >= 0 && corte < 0; --j)
            if (resto[j] == u' ' && j + 1 + fone.size() < kLinha2)
                corte = j + 1;
        resto = resto.left(corte >= 0 ? corte : kLinha2 - fone.size());
    }
    return {nome.left(quebra), resto, fone};
}

std::array<QString, 2> QuebrarTextoLivre(const QString& texto)
{
    // Anything past character 100 is dropped; a short text leaves the second line empty.
    return {texto.left(50), texto.mid(50, 50)};
}
