#pragma once
// The hashing library of the declaration files: the CRC of every control number and of the
// chained file hash, and the signature of the delivery receipt. Plain C exports, so that the
// program and the stand-in transmission program link them the same way.

#include <cstdint>

#define KALMOR32_EXPORTA extern "C" __attribute__((visibility("default")))

// zlib's CRC-32 continued from *semente over `tamanho` bytes of `buffer`; chaining a result as
// the next seed gives the CRC of the concatenation. The seed is only read.
KALMOR32_EXPORTA std::uint32_t CRC32(const char* buffer, std::uint32_t tamanho, std::uint32_t* semente);

// True when `assinatura` is the signature of the receipt made for these data (see
// AssinarRecibo); a signature of ten zeros is never accepted.
KALMOR32_EXPORTA bool VA5(const char* assinatura, const char* contribuinte, const char* hash, int dia,
                          int mes, int ano, int hora, int minuto, int segundo);

// Writes the ten-digit signature and its terminating zero into `assinatura`. Only the
// transmission program signs receipts.
KALMOR32_EXPORTA void AssinarRecibo(const char* contribuinte, const char* hash, int dia, int mes, int ano,
                                    int hora, int minuto, int segundo, char assinatura[11]);
