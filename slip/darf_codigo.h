#pragma once
// Pure routines of the payment slip: argument checks, the 44-digit collection code, its
// digit line, the Interleaved 2 of 5 bars and the breaking of the name box. No drawing here,
// so every rule can be checked without a printer.

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The 17 texts of the ordinary slip, in the order of the exported call.
struct ArgumentosDarfPreto {
    QString nome;
    QString telefone;
    QString periodo; // dd/mm/yyyy
    QString cpfCnpj;
    QString codigoReceita;
    QString numeroReferencia;
    QString vencimento; // dd/mm/yyyy
    QString principal;
    QString multa;
    QString juros;
    QString total;
    QString linhaLivre;      // under the name box
    QString textoLivre;      // up to two lines of 50
    QString validoAte;       // dd/mm/yyyy, only for kind 1
    QString linhaSegundaVia; // under the notice of the second copy
    QString domicilio;
    QString tipo; // "1" or "2"
};

// The 16 texts of the small-business slip, in the order of the exported call.
struct ArgumentosDarfVerde {
    QString nomeEmpresa;
    QString telefone;
    QString periodo;
    QString cnpj;
    QString codigoReceita;
    QString receitaBrutaAcumulada;
    QString percentual;
    QString principal;
    QString multa;
    QString juros;
    QString total;
    QString textoLivre1;
    QString textoLivre2;
    QString validoAte;
    QString textoLivre3;
    QString textoLivre4;
};

// Number of digits of a money, date or document text; 0 as soon as the text holds anything
// but digits and the punctuation "%", ",", "-", "." or "/" (a blank included).
int ContarDigitos(const QString& texto);

// Copies the digits of the text into `digitos` and answers how many of them are not "0".
int ExtrairDigitos(const QString& texto, QString& digitos);

// Last digit of the year followed by the three-digit day of the year of the date written in
// the text's first eight digits (ddmmyyyy). Empty when there are fewer than eight digits or
// the date does not exist in the calendar.
std::optional<QString> DiaDoAnoData(const QString& texto);

// Modulo-10 check digit: weights 2, 1, 2, ... from the first digit, each product adding the
// sum of its own digits; 10 minus the total modulo 10, and 0 instead of 10.
int DigitoModulo10(const QString& digitos);

// The argument checks of each slip; false means "refuse the whole call".
bool ArgumentosValidos(const ArgumentosDarfPreto& a);
bool ArgumentosValidos(const ArgumentosDarfVerde& a);

// The 44 digits of the collection code, or nothing when the slip is printed without barcode.
// Expects arguments that passed ArgumentosValidos.
std::optional<QString> CodigoBarras(const ArgumentosDarfPreto& a);
std::optional<QString> CodigoBarras(const ArgumentosDarfVerde& a);

// The 64-character typed line: four blocks of 11 digits, each with "-" and its own check
// digit, separated by four blanks.
QString LinhaDigitavel(const QString& codigo44);

// One black bar of the barcode, in tenths of a millimetre from the start of the code.
struct Barra {
    double x;
    double largura;
    bool operator==(const Barra&) const = default;
};

inline constexpr double kBarraEstreita = 2.5; // 0.25 mm
inline constexpr double kBarraLarga = 7.5;    // 0.75 mm

// Bars of the Interleaved 2 of 5 symbol (start pattern, digit pairs, stop pattern) for an
// even number of digits; empty for an odd count or a non-digit.
std::vector<Barra> BarrasIntercalado2de5(const QString& digitos);

// Contents of the name box: the first line, and the second line made of the rest of the
// name followed by the phone.
struct LinhasNome {
    QString linha1;
    QString resto;
    QString telefone;
    bool operator==(const LinhasNome&) const = default;
};

LinhasNome QuebrarNome(const QString& nome, const QString& telefone);

// A free text of more than 50 characters goes on two lines of up to 50.
std::array<QString, 2> QuebrarTextoLivre(const QString& texto);
