#pragma once
// Display masks for CPF, CNPJ and money, and the text normalisations of the declaration file.

#include <QString>

class Formatador
{
  public:
    Formatador() = delete;

    static QString FormatarCPFCNPJ(const QString& texto);
    static QString FormatarCPF(const QString& texto);  // 999.999.999-99
    static QString FormatarCNPJ(const QString& texto); // 99.999.999/9999-99
    // "1.234.567,80": thousands ".", decimal ",", rounded (not truncated) to 2 decimals.
    static QString FormatarValor(double valor);
    static QString FormatarValor4Decimais(double valor);
    // Any number of decimals, with or without the thousands points.
    static QString FormatarNumero(double valor, int casas, bool milhares);
    // Only digits and "," remain.
    static QString FormatarTextoNumerico(const QString& texto);
    // Upper case, accents folded, anything else a blank; the length stays.
    static QString NormalizarTextoEntrega(const QString& texto);
    // Characters outside the allowed set become a blank; case and accents stay.
    static QString NormalizarTexto(const QString& texto);
    // Money text back to a number ("1.234,56" -> 1234.56); 0 when it does not convert.
    static double ConverterTextoValor(const QString& texto);
};
