#pragma once
// The list of stored declarations as the open dialog shows it, one line each, in the order
// of its list: model, recorded, transmitted, receipt number, CPF and name.

#include "printing/destino_impressao.h"
#include "printing/relatorio.h"

#include <vector>

class IdDeclaracao;

class TfrImpressaoAbrir
{
  public:
    // `linhas`: the declarations of the list's rows, in the list's order.
    static Relatorio Montar(const std::vector<const IdDeclaracao*>& linhas);
    static void Imprimir(const std::vector<const IdDeclaracao*>& linhas);

    // The value of one field ("Completa", "Gravada", "Transmitida", "NrRecibo", "Cpf", "Nome",
    // compared without regard to case) of one declaration; empty for any other field.
    static QString ValorCampo(const IdDeclaracao& declaracao, const QString& campo);
};
