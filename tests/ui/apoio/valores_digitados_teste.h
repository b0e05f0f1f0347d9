#pragma once
// Amounts as the user types them into an amount field or a value grid's cell: the keys, the
// amount they give once the field or cell is left, and the word said on the way. Thousands
// points count where they stand between groups of three digits; a lone point where only a
// decimal mark can stand is one; any other key that would make another amount is refused aloud.

struct ValorDigitado {
    const char* digitado;
    double valor;
    // Left unfinished, no amount: the field or cell keeps the amount it held.
    bool mantem;
    // What an amount field says (its check's own words) and what a grid says; "": nothing.
    const char* mensagemCampo;
    const char* mensagemGrade;
};

inline const ValorDigitado kValoresDigitados[] = {
    {"1.000,00", 1000.0, false, "", ""},
    {"12.345,67", 12345.67, false, "", ""},
    {"1.234.567,89", 1234567.89, false, "", ""},
    {"1.000", 1000.0, false, "", ""},
    {"10.5", 10.5, false, "", ""},
    {"1.5", 1.5, false, "", ""},
    {"1.50", 1.5, false, "", ""},
    {"1500.50", 1500.5, false, "", ""},
    {",5", 0.5, false, "", ""},
    // The fourth zero fits neither a thousands group nor the decimals.
    {"1.0000", 1000.0, false, "Valor Inválido!", "Valor Inválido!"},
    // A comma after a decimal point, a point after the comma.
    {"1.5,0", 1.5, false, "Valor Inválido!", "Valor Inválido!"},
    {"7,5.", 7.5, false, "Valor Inválido!", "Valor Inválido!"},
    {"1234567,891", 1234567.89, false, "Parte fracionária com mais de dois dígitos.", "Valor Inválido!"},
    {"123456789012", 12345678901.0, false, "Valor informado excede o tamanho do campo.", "Valor Inválido!"},
    {"12.345.6", 0.0, true, "Valor Inválido!", "Valor Inválido!"},
};
