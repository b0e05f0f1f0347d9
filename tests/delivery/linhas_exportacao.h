/*
 * Builds fixed-width text records for tests from pairs of a layout spec and a value. Each pair is
 * padded to its width and joined with no separator, so a field's position depends on the widths of
 * those before it. The capital-gains and foreign-currency records then get a control suffix
 * computed over the finished text, so nothing may be changed or appended after that step. The tax
 * and rural lines carry a fixed placeholder in their last field instead. The resulting lists of
 * lines become file bytes only in a final encoding step, and no state is kept between calls.
 */
#pragma once
// Lines and files of the companion programs' exports, written field by field as their layouts lay
// them out, for the declaration of tests/delivery/declaracao_preenchida.h.

#include "model/classe_str.h"
#include "model/formatador.h"
#include "tests/delivery/arquivos_teste.h"
#include "tests/delivery/declaracao_preenchida.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace linhas_exportacao
{

// A field as the layout tables write it: C left-aligned, N right-aligned with zeros, I one letter.
inline QString F(const char* spec, const QString& valor)
{
    // The width is the number between the letter and any comma, so "N13" and "N13,2" both give 13.
    // A spec with no readable number gives 0, which means no padding at all.
    const int largura = spec[0] == 'I' ? 1 : QString::fromLatin1(spec + 1).section(u',', 0, 0).toInt();
    // Padding never cuts: a value longer than its width is kept whole and pushes every later field
    // to the right. N3 with "10" gives "010", C4 with "10" gives "10" and two spaces, and an empty
    // N field comes out as all zeros.
    return spec[0] == 'N' ? valor.rightJustified(largura, u'0') : valor.leftJustified(largura, u' ');
}

// Fields are joined strictly in the order given, so the order of the pairs is the layout itself.
inline QString Linha(std::initializer_list<std::pair<const char*, QString>> campos)
{
    QString linha;
    for (const auto& [spec, valor] : campos)
        linha += F(spec, valor);
    return linha;
}

// An export's bytes: its lines in the companion programs' code page, each ended as they end it.
inline QByteArray BytesExportacao(const QStringList& linhas)
{
    QByteArray bytes;
    // The code page uses one byte per character, so widths counted in characters hold in bytes
    // too. The last line also gets its CR LF.
    for (const QString& linha : linhas)
        bytes += TClasseStr::ParaWindows1252(linha) + "\r\n";
    return bytes;
}

// A monthly-tax line of the holder.
inline QString LinhaCarneLeao(const char* codigo, const char* mes, const char* valor)
{
    // The five widths add up to 55 characters. The value is a C field, so it is padded with spaces
    // on the right, not with zeros.
    return Linha({{"C4", codigo}, {"C2", mes}, {"C30", "DESCRICAO"}, {"C14", valor}, {"C5", "HASH5"}});
}

using preenchida::Cpf;
using preenchida::CpfDependente;

// The capital-gains program's line digits, written here from their definition.
inline QString DigitosPluv(const QString& texto)
{
    long long soma = 0;
    int peso = 1;
    for (char c : TClasseStr::ParaWindows1252(texto)) {
        // The cast matters where char is signed: an accented letter would otherwise give a
        // negative remainder. Byte 199, for example, counts as 199 % 127 = 72.
        soma += (static_cast<unsigned char>(c) % 127) * peso;
        // Weights run from 1 to 10 and start again, so the eleventh byte has weight 1. "AB" sums
        // to 65 * 1 + 66 * 2 = 197, which becomes "00197".
        peso = peso == 10 ? 1 : peso + 1;
    }
    // A sum above 99999 keeps only its last five digits.
    return QString::number(soma).right(5).rightJustified(5, u'0');
}

inline QString FechaPluv(const QString& semControle)
{
    // The five zeros are part of the summed text, so they must be in place before the digits are
    // computed. The line grows by ten characters in all.
    const QString prefixo = semControle + QStringLiteral("00000");
    return prefixo + DigitosPluv(prefixo);
}

inline QString FechaVC(const QString& semControle)
{
    // The check is computed over the normalized text, but the line keeps the text as it was given.
    return semControle + arquivos_teste::Crc(Formatador::NormalizarTextoEntrega(semControle));
}

// A rural-activity line: the country, the item, the month and the value.
inline QString LinhaRural(const char* pais, const char* item, const char* mes, const char* valor)
{
    return Linha({{"C2", "02"},
                  {"C3", pais},
                  {"C2", item},
                  {"C2", mes},
                  {"C30", "DESCR"},
                  {"C14", valor},
                  {"C5", "HASH5"}});
}

// The capital-gains program's export: the dependant's sale of a house.
inline QString HeaderPluv(const char* sistema, const char* versao)
{
    // Already closed with its control digits, so callers must not close it again.
    return FechaPluv(Linha({{"C8", sistema},
                            {"C4", "2005"},
                            {"C2", ""},
                            {"N1", "0"},
                            {"N11", CpfDependente},
                            {"C3", ""},
                            {"C60", "MARIA"},
                            {"N14", "0"},
                            {"N3", versao},
                            {"C28", ""},
                            {"C2", ""},
                            {"N3", "0"},
                            {"N3", "0"},
                            {"C67", ""}}));
}

inline QStringList ArquivoPluv(const char* sistema = "PLUV2005")
{
    // This prefix is joined without padding, so the number must already have its full eleven
    // digits, unlike in the header, where N11 would fill it up.
    const QString pessoa = QStringLiteral("16") + CpfDependente;
    QString imovel =
        QStringLiteral("60") + CpfDependente + Linha({{"N2", "07"},         {"C14", "11222333000181"},
                                                      {"C60", "COMPRADOR"}, {"C152", "CASA NA PRAIA"},
                                                      {"C43", "VENDA"},     {"C40", "RUA A"},
                                                      {"C6", "1"},          {"C21", ""},
                                                      {"C20", "CENTRO"},    {"C8", "01001000"},
                                                      {"C20", "SAO PAULO"}, {"C2", "SP"},
                                                      {"N13", "5000000"},   {"N13", "2000000"},
                                                      {"I", "N"},           {"N5", "0"},
                                                      {"N13", "0"},         {"N13", "0"},
                                                      {"I", "N"},           {"N13", "0"},
                                                      {"N13", "2000000"},   {"N13", "300000"},
                                                      {"N13", "0"},         {"N13", "0"},
                                                      {"N13", "0"}});
    // Twelve one-letter fields end this record. They are added before the record is closed, so
    // that the digits cover them.
    for (int i = 0; i < 12; ++i)
        imovel += QStringLiteral("N");
    // The header comes first, then records 16, 60 and 63. The "07" of record 60 is repeated in
    // record 63, so change both together.
    return {HeaderPluv(sistema, "10"),
            FechaPluv(pessoa + Linha({{"C60", "MARIA"},
                                      {"N13", "12345"},
                                      {"N13", "0"},
                                      {"N13", "0"},
                                      {"N13", "0"},
                                      {"N13", "0"}})),
            FechaPluv(imovel),
            FechaPluv(QStringLiteral("63") + CpfDependente +
                      Linha({{"N1", "1"},
                             {"N2", "07"},
                             {"N8", "01022001"},
                             {"N8", "10082005"},
                             {"N13", "9000000"},
                             {"N13", "0"},
                             {"N13", "4500"},
                             {"N13", "0"}}))};
}

// The foreign-currency program's export: the declarant's sale of shares abroad.
inline QStringList ArquivoMoeda(const char* sistema = "TOVR2005")
{
    // Changing the system name alters this line and its check only; the other three records do not
    // depend on it.
    const QString header = FechaVC(Linha({{"C8", sistema},
                                          {"N4", "2005"},
                                          {"C1", "S"},
                                          {"C1", "N"},
                                          {"C1", "0"},
                                          {"N11", Cpf},
                                          {"C3", ""},
                                          {"C60", "JOSE"},
                                          {"C4", ""},
                                          {"N14", "0"},
                                          {"N3", "200"},
                                          {"C28", ""},
                                          {"C1", ""},
                                          {"C1", ""},
                                          {"C1", ""},
                                          {"N10", "0"},
                                          {"C6", ""},
                                          {"N1", "0"},
                                          {"C53", ""}}));
    const QString transporte =
        FechaVC(QStringLiteral("78") + Cpf +
                Linha({{"N13", "100"}, {"N13", "200"}, {"N13", "0"}, {"N13", "0"}, {"N13", "0"}}));
    // Records 70 and 71 both carry "1" and "05" right after the holder's number, so keep the two
    // in step.
    const QString identificacao = FechaVC(QStringLiteral("70") + Cpf +
                                          Linha({{"N1", "1"},
                                                 {"N2", "05"},
                                                 {"C60", "COMPRADOR"},
                                                 {"C14", ""},
                                                 {"C250", "ACOES NO EXTERIOR"},
                                                 {"C250", ""},
                                                 {"C43", ""},
                                                 {"N8", "0"},
                                                 {"N8", "15032005"},
                                                 {"I", "N"}}));
    // Left open here because more fields follow; it is closed only in the returned list.
    QString apuracao =
        QStringLiteral("71") + Cpf +
        Linha({{"N1", "1"}, {"N2", "05"}, {"I", "N"}, {"N8", "0"}, {"N13", "100000"}, {"N13", "250000"}});
    // Twenty zero amounts of 13 digits add 260 characters.
    for (int i = 0; i < 20; ++i)
        apuracao += F("N13", "0");
    apuracao += QStringLiteral("N");
    return {header, transporte, identificacao, FechaVC(apuracao)};
}

} // namespace linhas_exportacao
