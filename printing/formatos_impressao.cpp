/*
 * Turns raw values into the texts that printed documents show: amounts, dates, postal codes,
 * receipt numbers and month, species or country names. A month or species out of range, or a date
 * not filled in, gives an empty text instead of an error. Punctuation goes through one helper that
 * inserts a mark at a position counted from 1, and amounts are rounded to a number of significant
 * digits before Formatador writes them.
 */
#include "printing/formatos_impressao.h"

#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/tabelas.h"
#include "model/validador.h"
#include "persistence/i_fachada_vesk.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{

void InserirAntes(QString& texto, int posicao, QChar marca)
{
    // Position counted from 1; past the end the mark goes at the end.
    if (posicao - 1 >= texto.size())
        texto.append(marca);
    else
        texto.insert(posicao - 1, marca);
}

// Goes through scientific notation, where the digit count is the precision: with precisao 6,
// 1234.5678 is written as 1.23457e+03 and read back as 1234.57.
double ArredondarSignificativos(double valor, int precisao)
{
    if (valor == 0 || !std::isfinite(valor))
        return valor;
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.*e", precisao - 1, valor);
    return std::strtod(texto, nullptr);
}

} // namespace

namespace impressao
{

QString FormatarCEP(const QString& cep)
{
    if (cep.isEmpty())
        return cep;
    QString texto = cep;
    // The later mark goes in first so that it does not shift the place of the earlier one:
    // 12345678 becomes 12345-678, then 12.345-678.
    InserirAntes(texto, 6, u'-');
    InserirAntes(texto, 3, u'.');
    return texto;
}

QString FormatarNumeroPrecisao(double valor, int precisao)
{
    return Formatador::FormatarNumero(ArredondarSignificativos(valor, precisao), 2, true);
}

QString FormatarQuantia(double valor)
{
    return FormatarNumeroPrecisao(valor, 15);
}

QString FormatarData(const QDate& data)
{
    return Validador::EhDataPreenchida(data) ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString PontuarNumeroRecibo(const QString& numero)
{
    QString texto = ClasseNumeroRecibo::AcrescentarDigitos(numero);
    // Left to right here, so each position already counts the marks before it: 123456789012
    // becomes 12.3456789012, then 12.34.56789012, and ends as 12.34.56.78.90-12.
    for (const int posicao : {3, 6, 9, 12})
        InserirAntes(texto, posicao, u'.');
    InserirAntes(texto, 15, u'-');
    return texto;
}

QString SiglaMes(int mes)
{
    static const std::array<const char*, 12> nomes = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                      "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nomes[mes - 1]) : QString();
}

QString NomeMesPorExtenso(int mes)
{
    static const std::array<const char*, 12> nomes = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                                      "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                                      "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString NomeEspecie(int especie)
{
    static const std::array<const char*, 5> nomes = {"Bovinos e bufalinos", "Suínos", "Caprinos e ovinos",
                                                     "Asininos, eqüinos e muares", "Outros"};
    return especie >= 1 && especie <= 5 ? QString::fromUtf8(nomes[especie - 1]) : QString();
}

QString ObterNomePais(IFachadaVesk& fachada, int codigo)
{
    const auto paises = fachada.ObterTabelaPaises();
    if (!paises)
        return {};
    paises->SetPosicao(0);
    while (paises->TemProximo()) {
        const ElementoTabela* pais = paises->Proximo();
        // A code that is not a number converts to 0; without this flag it would match a search for
        // country 0.
        bool numero = false;
        if (pais && pais->GetCodigo().trimmed().toInt(&numero) == codigo && numero)
            return pais->GetDescricao();
    }
    return {};
}

QString CapitalizarPrimeira(const QString& texto)
{
    QString resultado = texto.toLower();
    if (!resultado.isEmpty())
        resultado[0] = resultado[0].toUpper();
    return resultado;
}

QString EnderecoSiteAgencia()
{
    return TIni::Create()->LerString(QStringLiteral("DTX"), QStringLiteral("Sites")).trimmed();
}

} // namespace impressao
