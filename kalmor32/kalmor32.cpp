/*
 * Continues CRC-32 values through zlib, and makes and checks the ten-digit signature of a receipt.
 * Signing and checking build the same text and reduce the same keyed digest, so a change to either
 * step makes signatures already issued fail. Nothing is kept between calls: the caller carries the
 * CRC from one to the next.
 */
#include "kalmor32/kalmor32.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <cstring>
#include <zlib.h>

namespace
{

// The key of the receipt signature: the transmission program and this library share it, and
// nothing else knows it.
constexpr char ChaveAssinaturaRecibo[] = "KALMOR32-VESK2006-recibo-de-entrega";

// Ten to the tenth power, so a remainder has at most DigitosAssinatura digits; the two constants
// and the callers' 11-byte buffer change together.
constexpr std::uint64_t ModuloAssinatura = 10'000'000'000ULL;
constexpr int DigitosAssinatura = 10;

QByteArray Texto(const char* texto)
{
    return texto ? QByteArray(texto) : QByteArray();
}

// Pads but never cuts: 5 gives "05", while 123 stays "123".
QByteArray DoisDigitos(int numero, int largura = 2)
{
    return QByteArray::number(numero).rightJustified(largura, '0');
}

// contribuinte|hash|ddmmyyyyhhmmss, every number zero-padded.
QByteArray TextoAssinado(const char* contribuinte, const char* hash, int dia, int mes, int ano, int hora,
                         int minuto, int segundo)
{
    return Texto(contribuinte) + '|' + Texto(hash) + '|' + DoisDigitos(dia) + DoisDigitos(mes) +
           DoisDigitos(ano, 4) + DoisDigitos(hora) + DoisDigitos(minuto) + DoisDigitos(segundo);
}

// Takes the digest's first eight bytes, highest first, as one number and keeps its last ten
// decimal digits; a remainder of 42 becomes "0000000042".
QByteArray Assinatura(const QByteArray& texto)
{
    const QByteArray resumo = QMessageAuthenticationCode::hash(texto, QByteArray(ChaveAssinaturaRecibo),
                                                               QCryptographicHash::Sha256);
    std::uint64_t numero = 0;
    for (int i = 0; i < 8; ++i)
        numero = (numero << 8) | static_cast<unsigned char>(resumo[i]);
    return QByteArray::number(static_cast<qulonglong>(numero % ModuloAssinatura))
        .rightJustified(DigitosAssinatura, '0');
}

} // namespace

std::uint32_t CRC32(const char* buffer, std::uint32_t tamanho, std::uint32_t* semente)
{
    const uLong inicio = semente ? *semente : 0;
    // With nothing to add the seed comes back unchanged; zlib's crc32 would answer 0 for a null
    // buffer and break the chain.
    if (!buffer || tamanho == 0)
        return static_cast<std::uint32_t>(inicio);
    return static_cast<std::uint32_t>(crc32(inicio, reinterpret_cast<const Bytef*>(buffer), tamanho));
}

bool VA5(const char* assinatura, const char* contribuinte, const char* hash, int dia, int mes, int ano,
         int hora, int minuto, int segundo)
{
    const QByteArray recebida = Texto(assinatura);
    if (recebida.size() != DigitosAssinatura || recebida == QByteArray(DigitosAssinatura, '0'))
        return false;
    return recebida == Assinatura(TextoAssinado(contribuinte, hash, dia, mes, ano, hora, minuto, segundo));
}

void AssinarRecibo(const char* contribuinte, const char* hash, int dia, int mes, int ano, int hora,
                   int minuto, int segundo, char assinatura[11])
{
    const QByteArray calculada =
        Assinatura(TextoAssinado(contribuinte, hash, dia, mes, ano, hora, minuto, segundo));
    // Assinatura gives exactly ten characters, so this copy and the zero fill the 11 bytes the
    // caller must provide.
    std::memcpy(assinatura, calculada.constData(), DigitosAssinatura);
    assinatura[DigitosAssinatura] = '\0';
}
