#pragma once
// The declaration's own records in XML: its identity ("IdDeclaracao", in the index and in
// the declaration document), its answers and amounts ("DadosDeclaracao") and its bank details.

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "persistence/xml_base.h"

#include <memory>

class FabricaIdDeclaracao
{
  public:
    FabricaIdDeclaracao() = delete;
    static void CriarElemento(const IdDeclaracao& id, NoXML elemento);
    // Null when the identifier is missing or empty.
    static std::unique_ptr<IdDeclaracao> CriarObjeto(NoXML elemento);
};

class FabricaInformacoesBancarias
{
  public:
    FabricaInformacoesBancarias() = delete;
    static void CriarElemento(const InformacoesBancarias& informacoes, NoXML elemento);
    // An empty record for a null element.
    static std::unique_ptr<InformacoesBancarias> CriarObjeto(NoXML elemento);
};

// Which declaration class the reader builds.
enum ModeloDeclaracao { ModeloSimplificada = 0, ModeloCompleta = 1, ModeloSaida = 3 };

class FabricaDadosDeclaracao
{
  public:
    FabricaDadosDeclaracao() = delete;
    // A complete declaration also writes its "Completa" child; a departure one "Saida" too.
    static void CriarElemento(const Declaracao& declaracao, NoXML elemento);
    // The declaration keeps `id` as its identity (borrowed). A null element gives the
    // model's defaults.
    static std::unique_ptr<Declaracao> CriarObjeto(NoXML elemento, ModeloDeclaracao modelo, IdDeclaracao& id);
    // A new declaration of the model the identity asks for.
    static std::unique_ptr<Declaracao> CriarDeclaracao(IdDeclaracao& id);
    // The element as it is stored over `antigo` (null when missing): the complete model's amounts
    // survive a conversion to the simplified model and back.
    static void CriarElementoSobre(const Declaracao& declaracao, NoXML antigo, NoXML elemento);
    // Whether the element the document holds (null: none) reads as the declaration `elemento` was
    // written from over it, read for `id` in the declaration's own model.
    static bool GuardaOMesmo(NoXML antigo, NoXML elemento, const Declaracao& declaracao,
                             const IdDeclaracao& id);
};
