#pragma once
// Entries of the slip-printing library libguiabar.so.
//
// Every argument is a NUL-terminated text in UTF-8 (a text that is not valid UTF-8 is read
// as Latin-1); a null pointer counts as an empty text. The caller keeps the texts alive for
// the call only; the library keeps no state between calls.
//
// Both entries answer 0 after showing their own error message (a box in an interactive
// session, standard error otherwise) and a nonzero value once the page was sent.
//
// The page goes to the default printer. It goes to a PDF file instead when the environment
// variable VESK_GUIA_PDF names one, or, when there is no printer at all, to
// "DARF preto.pdf" / "DARF SIMPLES.pdf" in the user's documents folder.

#define GUIABAR_EXPORTA extern "C" __attribute__((visibility("default")))

GUIABAR_EXPORTA int DarfPreto(const char* nome, const char* telefone, const char* periodo,
                              const char* cpfCnpj, const char* codigoReceita, const char* numeroReferencia,
                              const char* vencimento, const char* principal, const char* multa,
                              const char* juros, const char* total, const char* linhaLivre,
                              const char* textoLivre, const char* validoAte, const char* linhaSegundaVia,
                              const char* domicilio, const char* tipo);

GUIABAR_EXPORTA int DarfVerde(const char* nomeEmpresa, const char* telefone, const char* periodo,
                              const char* cnpj, const char* codigoReceita, const char* receitaBrutaAcumulada,
                              const char* percentual, const char* principal, const char* multa,
                              const char* juros, const char* total, const char* textoLivre1,
                              const char* textoLivre2, const char* validoAte, const char* textoLivre3,
                              const char* textoLivre4);
