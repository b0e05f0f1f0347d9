#pragma once
// One paying source's annual income statement, as the user copies it box by box in the
// income-statement assistant, and its transport into the fichas of the open declaration.
// Every transport adds to what the fichas hold: the same statement carried twice counts twice
// and makes a second paying source.

#include <QString>

class IFachadaVesk;
class IdDeclaracao;

struct ComprovanteRendimentos {
    bool dependente = false; // the statement is a dependant's
    QString nomeFonte;       // payer's name
    QString niFonte;         // payer's CNPJ or CPF, digits only
    QString cpfDependente;   // digits only
    double totalRendimentos = 0;
    double previdenciaOficial = 0;
    double previdenciaPrivada = 0; // private pension or FAPI contribution
    // "13" private pension, "14" FAPI, empty when the user chose neither (no payment is made).
    QString codigoPrevidenciaPrivada;
    double pensaoAlimenticia = 0;
    double impostoRetidoFonte = 0;
    double isentoAposentadoria = 0; // exempt part of retirement pay, 65 or older
    double diariasAjudaCusto = 0;
    double pensaoMolestiaGrave = 0;
    double lucrosDividendos = 0;
    double valoresMicroEmpresa = 0;
    double indenizacoesRescisao = 0;
    double outrosIsentos = 0;
    QString descricaoIsentos;
    double decimoTerceiro = 0;
    double outrosExclusivos = 0;
    QString descricaoExclusivos;

    // A payer named or numbered, or any of the amounts a paying source's line carries.
    bool TemFontePagadora() const;
    // The seven exempt amounts of the statement, cut to cents.
    double SomaIsentos() const;
};

namespace TransporteComprovante
{

// Carries the statement into the open declaration `id` by its model and saves every section
// it changed.
void Transportar(IFachadaVesk& fachada, const IdDeclaracao& id, const ComprovanteRendimentos& comprovante);

// The payment codes the statement's deductions become.
inline const QString kCodigoPensaoAlimenticia = QStringLiteral("12");
inline const QString kCodigoPrevidenciaPrivada = QStringLiteral("13");
inline const QString kCodigoFAPI = QStringLiteral("14");
inline const QString kNotaDiarias = QStringLiteral(" Diárias e ajuda de custo");

} // namespace TransporteComprovante
