#pragma once
// The content a new declaration document starts with, after its "DadosDeclaracao" and
// "IdDeclaracao": an empty taxpayer, the fixed months of the monthly sections, both rural
// sections and the empty list sections, each in its fixed place.

#include "model/contribuinte.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pf_exterior.h"
#include "model/renda_variavel.h"
#include "persistence/campo_xml.h"
#include "persistence/xml_base.h"

class EsqueletoDeclaracaoXML
{
  public:
    EsqueletoDeclaracaoXML() = delete;

    // Appends, in order, "Contribuinte" through "ATIVIDADERURAL_EXTERIOR".
    static void AcrescentarSecoes(NoXML raiz);

    // A taxpayer's own attributes, then its four sub-elements bare, as a record that never
    // had its address, spouse or occupations filled in is written.
    static void CriarElementoContribuinte(const Contribuinte& contribuinte, NoXML elemento);
    static void CriarElementoRendimentoPFExterior(const RendimentoPFExterior& mes, NoXML elemento);
    // The month's seven amounts and its two market records without attributes.
    static void CriarElementoRendaVariavel(const RendaVariavel& mes, NoXML elemento);
    static void CriarElementoRebanhoAR(const RebanhoAR& rebanho, NoXML elemento);
    static void CriarElementoReceitaDespesaAR(const ReceitaDespesaAR& mes, NoXML elemento);

    // The attributes of those records, in written order; their factories read them back.
    static const TabelaCampos<RendimentoPFExterior>& CamposRendimentoPFExterior();
    // The month's amounts, after its "Mes".
    static const TabelaCampos<RendaVariavel>& CamposRendaVariavel();
    static const TabelaCampos<RebanhoAR>& CamposRebanhoAR();
    static const TabelaCampos<ReceitaDespesaAR>& CamposReceitaDespesaAR();

    // The rural section of one side, created at its place when missing, as an empty section made
    // whole.
    static NoXML ObterSecaoAtividadeRural(NoXML raiz, bool exterior);
    // What a rural section holds whole: its six lists, in order; in the herd list the five species,
    // 1 to 5; in Brazil's receipts and expenses the twelve months. Whatever of it the section lacks
    // is added, empty, at its place (a row right after the one numbered before it); rows and lists
    // it holds stay as they are. Whether anything was added.
    static bool CompletarSecaoAtividadeRural(NoXML secao, bool exterior);
    // Whether a rural list of that name holds fixed rows (the herds; Brazil's months).
    static bool TemLinhasFixas(const char* lista, bool exterior);
    // The fixed rows the list lacks, added at their place; whether any was.
    static bool CompletarLinhasAtividadeRural(NoXML lista, bool exterior);
};
