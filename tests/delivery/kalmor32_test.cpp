// The hashing library: its CRC is zlib's, chainable, and its receipt signature accepts only
// what it signed.

#include "kalmor32/kalmor32.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <zlib.h>

namespace
{

// Compares the library's CRC with zlib's over the same bytes, whole and in two chained pieces,
// then signs a set of receipt data and verifies the signature with VA5. Each refused call differs
// from the accepted one in a single argument, so a failure points at the input that VA5 did not
// take into account.
TEST(Kalmor32, CrcDoZlibEncadeavel)
{
    const QByteArray texto = "VESK    20062005 Jos\xe9";
    std::uint32_t zero = 0;
    EXPECT_EQ(CRC32(texto.constData(), texto.size(), &zero),
              crc32(0, reinterpret_cast<const Bytef*>(texto.constData()), texto.size()));
    // The first 8 bytes, "VESK" and four blanks, give the seed for the other 13; the chained
    // result must equal the CRC of all 21 taken at once.
    std::uint32_t semente = CRC32(texto.constData(), 8, &zero);
    EXPECT_EQ(CRC32(texto.constData() + 8, texto.size() - 8, &semente),
              CRC32(texto.constData(), texto.size(), &zero));
    EXPECT_EQ(semente, CRC32(texto.constData(), 8, &zero)) << "the seed is only read";
    // The standard check value of CRC-32 for these nine digits, a fixed number that does not
    // depend on zlib.
    EXPECT_EQ(CRC32("123456789", 9, &zero), 0xCBF43926u);
}

struct Dados {
    const char* contribuinte = "00012345678909";
    const char* hash = "1234567890";
    int dia = 28, mes = 4, ano = 2006, hora = 23, minuto = 59, segundo = 7;
};

TEST(Kalmor32, AssinaturaDoReciboSoValeParaOsSeusDados)
{
    const Dados d;
    // Ten characters plus the terminating null; the caller owns the buffer.
    char assinatura[11];
    AssinarRecibo(d.contribuinte, d.hash, d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo, assinatura);
    ASSERT_EQ(std::strlen(assinatura), 10u);
    EXPECT_TRUE(VA5(assinatura, d.contribuinte, d.hash, d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo));

    char alterada[11];
    std::memcpy(alterada, assinatura, 11);
    // The last character is sure to change: a 7 becomes 8 and anything else becomes 7.
    alterada[9] = alterada[9] == '7' ? '8' : '7';
    EXPECT_FALSE(VA5(alterada, d.contribuinte, d.hash, d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo));
    EXPECT_FALSE(VA5(assinatura, "00098765432100", d.hash, d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo));
    EXPECT_FALSE(
        VA5(assinatura, d.contribuinte, "0000000000", d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo));
    EXPECT_FALSE(
        VA5(assinatura, d.contribuinte, d.hash, d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo + 1));
    EXPECT_FALSE(VA5("0000000000", d.contribuinte, d.hash, d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo));
    EXPECT_FALSE(VA5(nullptr, d.contribuinte, d.hash, d.dia, d.mes, d.ano, d.hora, d.minuto, d.segundo));
}

} // namespace
