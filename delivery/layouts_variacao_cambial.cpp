/*
 * Builds the ordered field lists for currency-variation records 70 to 78 and for the export's
 * header. Constant tables hold one row per field, and kRegistros ties a two-digit record type to
 * its table. LayoutVariacaoCambial finds the type there, leaves out the long fields when the short
 * version is asked for, picks the spec for that version, and puts the common opening and closing
 * fields around the rest. Row order in a table becomes field order in the result, so inserting or
 * moving a row shifts the fields after it.
 */
#include "delivery/layouts_declaracao.h"

// The currency-variation records travel in the declaration file and in the foreign-currency
// export with the same layouts. Fields marked Longa exist only in the long layouts; VR_CUSTO of
// record 76 keeps its width and gains two decimals in them.

namespace
{

// Whether a row belongs to both versions or just to the long one. LayoutVariacaoCambial tests for
// Longa alone, so Sempre rows pass in both.
enum Presenca { Sempre, Longa };

// One table row. The strings are literals, so the pointers stay valid for the whole run and rows
// can be copied freely.
struct CampoVC {
    const char* nome;
    const char* spec;
    Presenca presenca;
    const char* specLonga; // null: the same spec
};

const CampoVC k70[] = {
    {"CD_ORIGEM", "N1", Sempre, nullptr},      {"NR_ITEM", "N2", Sempre, nullptr},
    {"NM_ADQUIR", "C60", Sempre, nullptr},     {"NR_ADQUIR", "C14", Sempre, nullptr},
    {"NM_DESCRICAO", "C250", Sempre, nullptr}, {"NM_ENDERECO", "C250", Sempre, nullptr},
    {"TX_OPER", "C43", Sempre, nullptr},       {"DT_AQUIS", "N8", Sempre, nullptr},
    {"DT_ALIEN", "N8", Sempre, nullptr},       {"IN_PRESTACAO", "I1", Sempre, nullptr},
};

// The seven Longa rows sit before IN_AJUSTEHABILITADA, not at the end. That indicator is therefore
// the 20th row used in the short layout and the 27th in the long one, and appending new rows after
// it would change its place relative to the end.
const CampoVC k71[] = {
    {"CD_ORIGEM", "N1", Sempre, nullptr},
    {"NR_ITEM", "N2", Sempre, nullptr},
    {"IN_PARCELA", "I1", Sempre, nullptr},
    {"DT_ULTPARCELA", "N8", Sempre, nullptr},
    {"VR_AQUIS_BR", "N13,2", Sempre, nullptr},
    {"VR_ALIEN_BR", "N13,2", Sempre, nullptr},
    {"VR_RECTOTPARCEL_BR", "N13,2", Sempre, nullptr},
    {"VR_CUSTOTPARCEL_BR", "N13,2", Sempre, nullptr},
    {"VR_GANHO1_BR", "N13,2", Sempre, nullptr},
    {"VR_TOTREDUCAO_BR", "N13,2", Sempre, nullptr},
    {"VR_GANHO2_BR", "N13,2", Sempre, nullptr},
    {"VR_TOTIMPDEV_BR", "N13,2", Sempre, nullptr},
    {"VR_TOTIMPPAGO_BR", "N13,2", Sempre, nullptr},
    {"VR_GANHO3AJ_BR", "N13,2", Sempre, nullptr},
    {"VR_REDUCAOAJ_BR", "N13,2", Sempre, nullptr},
    {"VR_GANHO4AJ_BR", "N13,2", Sempre, nullptr},
    {"VR_IMPTOTALAJ_BR", "N13,2", Sempre, nullptr},
    {"VR_SALDOIMPAJ_BR", "N13,2", Sempre, nullptr},
    {"VR_TOTIMPPGAJ_BR", "N13,2", Sempre, nullptr},
    {"VR_REDUCAOMP252AP_BR", "N13,2", Longa, nullptr},
    {"VR_REDUCAOAP_BR", "N13,2", Longa, nullptr},
    {"VR_COMPEMP252AP_BR", "N13,2", Longa, nullptr},
    {"VR_COMPEMP252AJ_BR", "N13,2", Longa, nullptr},
    {"VR_REDUCAOMP252AJ_BR", "N13,2", Longa, nullptr},
    {"VR_GANHO5AJ_BR", "N13,2", Longa, nullptr},
    {"VR_GANHO6AJ_BR", "N13,2", Longa, nullptr},
    {"IN_AJUSTEHABILITADA", "I1", Sempre, nullptr},
};

// 11 rows in the short version and 14 in the long one.
const CampoVC k72[] = {
    {"CD_ORIGEM", "N1", Sempre, nullptr},
    {"NR_ITEM", "N2", Sempre, nullptr},
    {"DT_RECPARC", "N8", Sempre, nullptr},
    {"NR_ORDEM", "N3", Sempre, nullptr},
    {"VR_RECPARC_BR", "N13,2", Sempre, nullptr},
    {"VR_CUSTPARC_BR", "N13,2", Sempre, nullptr},
    {"VR_GC1PARC_BR", "N13,2", Sempre, nullptr},
    {"VR_REDPARC_BR", "N13,2", Sempre, nullptr},
    {"VR_GC2PARC_BR", "N13,2", Sempre, nullptr},
    {"VR_IMPDEVPARC_BR", "N13,2", Sempre, nullptr},
    {"VR_IMPPAGPARC_BR", "N13,2", Sempre, nullptr},
    {"VR_REDUCAOMP252PARC_BR", "N13,2", Longa, nullptr},
    {"VR_COMPEMP252PARC_BR", "N13,2", Longa, nullptr},
    {"VR_GC3PARC_BR", "N13,2", Longa, nullptr},
};

const CampoVC k73[] = {
    {"CD_ORIGEM", "N1", Sempre, nullptr},
    {"NR_ITEM", "N2", Sempre, nullptr},
    {"VR_AQUIS_US", "N13,2", Sempre, nullptr},
    {"VR_ALIEN_US", "N13,2", Sempre, nullptr},
    {"VR_RECTOTPARCEL_US", "N13,2", Sempre, nullptr},
    {"VR_CUSTOTPARCEL_US", "N13,2", Sempre, nullptr},
    {"VR_GANHO1_US", "N13,2", Sempre, nullptr},
    {"VR_COTACAOVISTA_US", "N13,4", Sempre, nullptr},
    {"VR_GANHO1REAL_US", "N13,2", Sempre, nullptr},
    {"VR_GANHO2_US", "N13,2", Sempre, nullptr},
    {"VR_TOTREDUCAO_US", "N13,2", Sempre, nullptr},
    {"VR_GANHO3_US", "N13,2", Sempre, nullptr},
    {"VR_TOTIMPDEV_US", "N13,2", Sempre, nullptr},
    {"VR_TOTIMPPAGO_US", "N13,2", Sempre, nullptr},
    {"VR_REDUCAO_US", "N13,2", Longa, nullptr},
    {"VR_REDUCAOMP252_US", "N13,2", Longa, nullptr},
    {"VR_COMPENSACAOMP252_US", "N13,2", Longa, nullptr},
};

// The exchange rate VR_COTACAO_US has four decimals where its neighbours have two, as
// VR_COTACAOVISTA_US has in record 73.
const CampoVC k74[] = {
    {"CD_ORIGEM", "N1", Sempre, nullptr},
    {"NR_ITEM", "N2", Sempre, nullptr},
    {"DT_RECPARC", "N8", Sempre, nullptr},
    {"NR_ORDEM", "N3", Sempre, nullptr},
    {"VR_RECPARC_US", "N13,2", Sempre, nullptr},
    {"VR_CUSTPARC_US", "N13,2", Sempre, nullptr},
    {"VR_GC1USPARC_US", "N13,2", Sempre, nullptr},
    {"VR_COTACAO_US", "N13,4", Sempre, nullptr},
    {"VR_GC1BRPARC_US", "N13,2", Sempre, nullptr},
    {"VR_REDPARC_US", "N13,2", Sempre, nullptr},
    {"VR_GC2PARC_US", "N13,2", Sempre, nullptr},
    {"VR_IMPDEVPARC_US", "N13,2", Sempre, nullptr},
    {"VR_IMPPAGPARC_US", "N13,2", Sempre, nullptr},
    {"VR_TOTREDPARC_US", "N13,2", Longa, nullptr},
    {"VR_REDMP252PARC_US", "N13,2", Longa, nullptr},
    {"VR_COMPENSACAOMP252PAR_US", "N13,2", Longa, nullptr},
    {"VR_GC3PARCREAL_US", "N13,2", Longa, nullptr},
};

// No CD_ORIGEM here: records 75 to 78 do not start with it, unlike 70 to 74.
const CampoVC k75[] = {
    {"NR_ITEM", "N2", Sempre, nullptr},
    {"DT_DATA", "N8", Sempre, nullptr},
    {"VR_IMP_DEVIDO_1", "N13,2", Sempre, nullptr},
    {"VR_IMP_DEVIDO_2", "N13,2", Sempre, nullptr},
    {"VR_IMP_CONSOLID", "N13,2", Sempre, nullptr},
};

// The one table with a specLonga. VR_CUSTO is N13,2 in the short version and N13,4 in the long
// one, so the same digits stand for a different amount in each, and both sides must agree on the
// version.
const CampoVC k76[] = {
    {"PAIS", "C7", Sempre, nullptr},
    {"NM_MOEDA", "C40", Sempre, nullptr},
    {"NR_ITEM", "N2", Sempre, nullptr},
    {"NM_ADQUIR", "C60", Sempre, nullptr},
    {"NR_ADQUIR", "C14", Sempre, nullptr},
    {"DTA_ALIEN", "N8", Sempre, nullptr},
    {"VR_ALIEN", "N13,2", Sempre, nullptr},
    {"NR_QUANTIDADE", "N13,2", Sempre, nullptr},
    {"VR_CUSTO", "N13,2", Sempre, "N13,4"},
    {"VR_CUSTOTOTAQUIS", "N13,2", Sempre, nullptr},
    {"VR_GANHOCAPITAL", "N13,2", Sempre, nullptr},
};

const CampoVC k77[] = {
    {"NR_ITEM", "N2", Sempre, nullptr},
    {"NM_MOEDA", "C40", Sempre, nullptr},
    {"VR_GANHOCAPITAL", "N13,2", Sempre, nullptr},
    {"VR_IMPOSTO", "N13,2", Sempre, nullptr},
};

const CampoVC k78[] = {
    {"VR_BENSISENTO", "N13,2", Sempre, nullptr},       {"VR_BENSIMPOSTO", "N13,2", Sempre, nullptr},
    {"VR_BENSEXCLUSIVO", "N13,2", Sempre, nullptr},    {"VR_ESPECIEIMPOSTO", "N13,2", Sempre, nullptr},
    {"VR_ESPECIEEXCLUSIVO", "N13,2", Sempre, nullptr},
};

// The export's header: no NR_REG; its SISTEMA, "TOVR2005", gives the type.
const CampoLayout kCabecalho[] = {
    {"SISTEMA", "C8", false},         {"ANO", "N4", false},         {"IN_COMPLETA", "C1", false},
    {"IN_RETIFICADORA", "C1", false}, {"CD_SITESP", "C1", false},   {"NR_CPF", "N11", false},
    {"FILLER1", "C3", false},         {"NM_NOME", "C60", false},    {"FILLER2", "C4", false},
    {"CGC_SW", "N14", false},         {"NR_VERSAO", "N3", false},   {"NR_INSTALACAO", "C28", false},
    {"IN_MULT_VOL", "C1", false},     {"IN_MIDIA", "C1", false},    {"IN_TIPO_CONT", "C1", false},
    {"NR_HASH", "N10", false},        {"FILLER3", "C6", false},     {"VERSAO_WINDOWS", "N1", false},
    {"FILLER4", "C53", false},        {"NR_CONTROLE", "N10", true},
};

// Ties a type to its table. The span refers to the static array and copies nothing; its length
// comes from the array, so a new row needs no count updated.
struct RegistroVC {
    const char* tipo;
    std::span<const CampoVC> campos;
};

// A table that is not listed here cannot be reached: its type would get an empty layout.
const RegistroVC kRegistros[] = {
    {"70", k70}, {"71", k71}, {"72", k72}, {"73", k73}, {"74", k74},
    {"75", k75}, {"76", k76}, {"77", k77}, {"78", k78},
};

} // namespace

// Both versions come from one set of tables, so a field common to them is declared once.
std::vector<CampoLayout> LayoutVariacaoCambial(const QString& tipo, bool versaoLonga)
{
    // The header is returned as it stands: versaoLonga does not affect it, and it gets no NR_REG
    // or NR_CPF put in front.
    if (tipo == QLatin1String("TO"))
        return {std::begin(kCabecalho), std::end(kCabecalho)};
    for (const RegistroVC& registro : kRegistros) {
        if (tipo != QLatin1String(registro.tipo))
            continue;
        // Common opening of records 70 to 78. With the closing NR_CONTROLE it adds three fields to
        // the table's rows: record 72 comes out with 11 + 3 = 14 fields in the short version and
        // 14 + 3 = 17 in the long one.
        std::vector<CampoLayout> campos{{"NR_REG", "C2", true}, {"NR_CPF", "C11", true}};
        for (const CampoVC& campo : registro.campos) {
            if (campo.presenca == Longa && !versaoLonga)
                continue;
            // The long spec applies when the long version is asked for and the row has one;
            // otherwise the common spec stands.
            campos.push_back(
                {campo.nome, versaoLonga && campo.specLonga ? campo.specLonga : campo.spec, false});
        }
        campos.push_back({"NR_CONTROLE", "N10", true});
        return campos;
    }
    // An unknown type is not an error here: the caller gets an empty list and has to test for it.
    return {};
}
