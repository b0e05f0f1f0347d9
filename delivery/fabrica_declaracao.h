#pragma once
// Builds the records of the declaration file from the open declaration, one record type per
// writer, each returning a new list for the declaration document to append.

#include "delivery/registro_vesk.h"

class Declaracao;
class DeclaracaoCompleta;
class DeclaracaoSimplificada;

class FabricaDeclaracaoCentralTXT
{
  public:
    FabricaDeclaracaoCentralTXT() = delete;

    static std::unique_ptr<TRegistroVeskTXT> CriarRegistro(int tipoDocumento, const QString& tipoRegistro);
    static std::unique_ptr<TRegistroVeskTXT>
    CriarRegistroOpcional(int tipoDocumento, const QString& tipoRegistro, bool opcional);

    // Header, identification and summaries.
    static ListaRegistros GerarHeader(Declaracao& declaracao);
    static ListaRegistros GerarContribuinte(Declaracao& declaracao);                   // 16
    static ListaRegistros GerarRendImpostoPago(DeclaracaoSimplificada& declaracao);    // 17
    static ListaRegistros GerarResumoSimplificada(DeclaracaoSimplificada& declaracao); // 18
    static ListaRegistros GerarImpostoPago(DeclaracaoCompleta& declaracao);            // 19
    static ListaRegistros GerarResumoCompleta(DeclaracaoCompleta& declaracao);         // 20
    // The operating system's name ("" on this platform; "SO não identificado" when its version
    // cannot be read) and version (major then minor: "61" for 6.1).
    static QString ObterNomeSO();
    static QString ObterVersaoSO();

    // Income, dependants, payments, assets, debts, spouse and estate.
    static ListaRegistros GerarRendPJTitular(Declaracao& declaracao);                           // 21 or 31
    static ListaRegistros GerarRendimentosPF(DeclaracaoCompleta& declaracao, bool dependentes); // 22
    static ListaRegistros GerarRendIsentos(DeclaracaoCompleta& declaracao);                     // 23
    static ListaRegistros GerarRendTribExclusiva(DeclaracaoCompleta& declaracao);               // 24
    static ListaRegistros GerarDependentes(Declaracao& declaracao);                             // 25
    static ListaRegistros GerarDependentesSimplificada(Declaracao& declaracao);                 // 25
    static ListaRegistros GerarPagamentos(DeclaracaoCompleta& declaracao);                      // 26
    static ListaRegistros GerarBens(Declaracao& declaracao);                                    // 27
    static ListaRegistros GerarDividas(Declaracao& declaracao);                                 // 28
    static ListaRegistros GerarConjuge(Declaracao& declaracao);                                 // 29
    static ListaRegistros GerarInventariante(Declaracao& declaracao);                           // 30
    static ListaRegistros GerarRendPJDependentes(Declaracao& declaracao);                       // 32
    static ListaRegistros GerarAlimentandos(DeclaracaoCompleta& declaracao);                    // 35
    static ListaRegistros GerarCPFDependentesRendimentosPF(DeclaracaoCompleta& declaracao);     // 36

    // Variable income, rural activity and the receipt part.
    static ListaRegistros GerarRendaVariavel(Declaracao& declaracao);              // 40
    static ListaRegistros GerarTotaisRendaVariavel(Declaracao& declaracao);        // 41
    static ListaRegistros GerarIdentificacaoAR(Declaracao& declaracao);            // 50
    static ListaRegistros GerarReceitasDespesasAR(Declaracao& declaracao);         // 51
    static ListaRegistros GerarResultadoAR(Declaracao& declaracao);                // 52
    static ListaRegistros GerarRebanhoAR(Declaracao& declaracao);                  // 53
    static ListaRegistros GerarBensAR(Declaracao& declaracao);                     // 54
    static ListaRegistros GerarDividasAR(Declaracao& declaracao);                  // 55
    static ListaRegistros GerarReceitasDespesasExteriorAR(Declaracao& declaracao); // 56
    static ListaRegistros GerarRecibo(Declaracao& declaracao);                     // HR, DR, R9
};
