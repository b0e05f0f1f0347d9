#pragma once
// The bridge library libguiabarx.so, loaded by name ("guiabarx") from the program's own
// folder at each print of the slip with barcode.
//
// Its one entry, "DarfPreto", takes the 17 texts of the slip (UTF-8, NUL-terminated, in the
// order of the slip library's DarfPreto) and answers true when the page was printed.

using DarfPretoPonte = bool (*)(const char* nome, const char* telefone, const char* periodo,
                                const char* cpfCnpj, const char* codigoReceita, const char* numeroReferencia,
                                const char* vencimento, const char* principal, const char* multa,
                                const char* juros, const char* total, const char* linhaLivre,
                                const char* textoLivre, const char* validoAte, const char* linhaSegundaVia,
                                const char* domicilio, const char* tipo);

inline constexpr const char* kNomeBibliotecaPonte = "guiabarx";
inline constexpr const char* kEntradaDarfPreto = "DarfPreto";
