/*
 * Constant data describes fixed-width text records, and four functions hand it out as read-only
 * views. Each field table becomes the campos span of a directory entry, which pairs it with a
 * record type, and each accessor returns one whole directory. No search, parsing or formatting
 * happens here, so a caller picks the entry and then walks its fields in order. Column offsets are
 * not stored: a field starts where the widths before it end, so table order is part of the file
 * format. Nothing is allocated or modified, and the accessors can be called in any order.
 */
#include "delivery/layouts_declaracao.h"

// Layouts of last year's declaration file, of the delivery receipt and the two spare layouts.
// Each line of a table is a field in line order: name (trailing blanks are part of some names),
// spec and whether it is a key field.

namespace
{

// Record "VE", 248 columns.
const CampoLayout kExercicioAnterior_VE[] = {
    {"SISTEMA", "C8", false},
    {"EXERCICIO", "N4", false},
    {"ANO_BASE", "N4", false},
    {"CODIGO_TRASVO", "N4", false},
    {"IN_RETIFICADORA", "C1", false},
    {"NR_CPF", "C11", false},
    {"FILLER1", "C3", false},
    {"TIPO_NI", "N1", false},
    {"NR_VERSAO", "N3", false},
    {"NM_NOME", "C60", false},
    {"SG_UF", "C2", false},
    {"NR_HASH", "N10", false},
    {"IN_CERTIFICAVEL", "N1", false},
    {"DT_NASCIM", "N8", false},
    {"IN_COMPLETA", "C1", false},
    {"IN_IAP", "C1", false},
    {"IN_GERADA", "C1", false},
    {"NR_RECIBO_ULTIMA_DEC_EX_2006", "C10", false},
    {"IN_PLATAFORMAGXV ", "C1", false},
    {"NOME_SO", "C20", false},
    {"VERSAO_SO", "C10", false},
    {"NR_RECIBO_ANTERIOR", "C10", false},
    {"CD_MUNICIPIO", "N4", false},
    {"FILLER3", "C1", false},
    {"NR_CONJ", "C11", false},
    {"NR_BASE_FONTE_PRINCIPAL", "C9", false},
    {"OBRIGAT_ENTREGA", "C1", false},
    {"VR_IMPDEVIDO", "N13,2", false},
    {"FILLER2", "C22", false},
    {"VERSAOTESTEGXV", "C3", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "16", 452 columns.
const CampoLayout kExercicioAnterior_16[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"NM_NOME", "C60", false},
    {"TIP_LOGRA", "C15", false},
    {"NM_LOGRA", "C40", false},
    {"NR_NUMERO", "C6", false},
    {"NM_COMPLEM", "C21", false},
    {"NM_BAIRRO", "C19", false},
    {"NR_CEP", "C9", false},
    {"CD_MUNICIP", "N4", false},
    {"NM_MUNICIP", "C40", false},
    {"SG_UF", "C2", false},
    {"CD_EX", "C3", false},
    {"CD_PAIS", "C3", false},
    {"FILLER", "C112", false},
    {"NR_DDD_TELEFONE", "C4", false},
    {"NR_TELEFONE", "C8", false},
    {"DT_NASCIM", "C8", false},
    {"NR_TITELEITOR", "C13", false},
    {"CD_OCUP", "C3", false},
    {"CD_NATUR", "C2", false},
    {"NR_QUOTAS", "N1", false},
    {"IN_COMPLETA", "C1", false},
    {"IN_RETIFICADORA", "C1", false},
    {"IN_CONJUGE", "C1", false},
    {"IN_GERADO", "C1", false},
    {"IN_ENDERECO", "C1", false},
    {"NR_RECIBO_ORIG", "C12", false},
    {"NR_BANCO", "C3", false},
    {"NR_AGENCIA", "C5", false},
    {"NR_DV_AGENCIA", "C1", false},
    {"NR_CONTA", "C13", false},
    {"NR_DV_CONTA", "C2", false},
    {"FILLER", "C1", false},
    {"NR_FONTE_PRINCIPAL", "C14", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "25", 109 columns.
const CampoLayout kExercicioAnterior_25[] = {
    {"NR_REG", "C2", true},      {"NR_CPF", "C11", true},      {"NR_CHAVE", "N5", false},
    {"CD_DEPEND", "C2", false},  {"NM_DEPEND", "C60", false},  {"DT_NASCIM", "N8", false},
    {"NI_DEPEND", "C11", false}, {"NR_CONTROLE", "N10", true},
};

// Record "27", 567 columns.
const CampoLayout kExercicioAnterior_27[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},      {"CD_BEM", "N2", false},
    {"IN_EXTERIOR", "N1", false}, {"CD_PAIS", "N3", false},     {"TX_BEM", "C512", false},
    {"VR_ANTER", "N13,2", false}, {"VR_ATUAL", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "28", 301 columns.
const CampoLayout kExercicioAnterior_28[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},      {"CD_DIV", "N2", false},
    {"TX_DIV", "C250", false},    {"VR_ANTER", "N13,2", false}, {"VR_ATUAL", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "29", 127 columns.
const CampoLayout kExercicioAnterior_29[] = {
    {"NR_REG", "C2", true},           {"NR_CPF", "C11", true},         {"NR_CONJ", "C11", false},
    {"VR_BASE", "N13,2", false},      {"VR_RETIDO_S", "N13,2", false}, {"VR_LEAO_S", "N13,2", false},
    {"VR_IMPOSTO_C", "N13,2", false}, {"VR_ISENTO_C", "N13,2", false}, {"VR_EXCLUSIVO_C", "N13,2", false},
    {"VR_TOTALCONJ", "N13,2", false}, {"BENS_COMUNS", "C1", false},    {"IN_TIPO", "C1", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "30", 164 columns.
const CampoLayout kExercicioAnterior_30[] = {
    {"NR_REG", "C2", true},      {"NR_CPF", "C11", true},      {"NR_INVENT", "N11", false},
    {"NM_INVENT", "C60", false}, {"END_INVENT", "C70", false}, {"NR_CONTROLE", "N10", true},
};

// Record "50", 165 columns.
const CampoLayout kExercicioAnterior_50[] = {
    {"NR_REG", "C2", true},      {"NR_CPF", "C11", true},      {"IN_EXTERIOR", "C1", false},
    {"NR_INCRA", "C8", false},   {"NM_IMOVEL", "C60", false},  {"NM_LOCAL", "C55", false},
    {"QT_AREA", "N10,1", false}, {"PC_PARTIC", "N5,2", false}, {"CD_EXPLOR", "C1", false},
    {"CD_ATIV", "N2", false},    {"NR_CONTROLE", "N10", true},
};

// Record "53", 85 columns.
const CampoLayout kExercicioAnterior_53[] = {
    {"NR_REG", "C2", true},          {"NR_CPF", "C11", true},      {"IN_EXTERIOR", "N1", false},
    {"CD_ESPEC", "N1", false},       {"QT_INIC", "N10,2", false},  {"QT_COMPRA", "N10,2", false},
    {"QT_NASCIM ", "N10,2", false},  {"QT_PERDA", "N10,2", false}, {"QT_VENDA", "N10,2", false},
    {"QT_ESTFINAL", "N10,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "54", 554 columns.
const CampoLayout kExercicioAnterior_54[] = {
    {"NR_REG", "C2", true},     {"NR_CPF", "C11", true},      {"IN_EXTERIOR", "C1", false},
    {"CD_PAIS", "N3", false},   {"CD_BEMAR", "N2", false},    {"TX_BEM", "C512", false},
    {"VR_BEM", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "55", 313 columns.
const CampoLayout kExercicioAnterior_55[] = {
    {"NR_REG", "C2", true},        {"NR_CPF", "C11", true},       {"IN_EXTERIOR", "N1", true},
    {"TX_DIVIDA", "C250", false},  {"VR_DIVATE", "N13,2", false}, {"VR_DIVATU", "N13,2", false},
    {"VR_DIVPAG", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "HC", 26 columns.
const CampoLayout kRecibo_HC[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"FILLER", "C3", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "RC", 131 columns.
const CampoLayout kRecibo_RC[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"FILLER1", "C3", false},
    {"DIAREC", "N2", false},
    {"MESREC", "N2", false},
    {"ANOREC", "N4", false},
    {"HORAREC", "N2", false},
    {"MINREC", "N2", false},
    {"SEGREC", "N2", false},
    {"LOCALREC", "C25", false},
    {"NR_REMESSA", "C4", false},
    {"ASSINATURA", "C10", false},
    {"GATEWAY", "C1", false},
    {"FILLER2", "C1", false},
    {"IN_APLIC_TRANSM", "N1", false},
    {"APLIC_TRANSMISSAO", "C2", false},
    {"COD_AG_TRANSMISSOR", "C3", false},
    {"NI_ASSINATURA_DECL", "C14", false},
    {"CONTROLE_DTX", "C10", false},
    {"FILLER3", "C20", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "NC", 262 columns.
const CampoLayout kRecibo_NC[] = {
    {"NR_REG", "C2", true},
    {"NM_DELEGADO", "C60", false},
    {"NM_MATRIC_DELEGADO", "C8", false},
    {"NR_CARGO", "N1", false},
    {"NR_UA", "C7", false},
    {"NM_UA", "C50", false},
    {"DT_VENCIMENTO", "N8", false},
    {"QT_MESES", "N2", false},
    {"VR_MULTA", "N13,2", false},
    {"NR_DISTRIBUICAO", "C14", false},
    {"IN_OBRIGATORIEDADE", "C1", false},
    {"TP_DELEGACIA", "C31", false},
    {"FILLER", "C55", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "TC", 58 columns.
const CampoLayout kRecibo_TC[] = {
    {"NR_REG", "C2", true}, {"NR_CPF", "C11", true},      {"FILLER", "C3", false},
    {"MD5", "C32", false},  {"NR_CONTROLE", "N10", true},
};

// Kind-9 layout, 47 columns.
const CampoLayout kAvulso9_X[] = {
    {"NR_CPF", "C11", false},   {"VR_IMP_PAGAR", "N13,2", false}, {"NR_QUOTAS", "N1", false},
    {"CRC_DECL", "C10", false}, {"CD_MUNICIP", "C4", false},      {"A", "C8", false},
};

// Kind-10 layout, 74 columns.
const CampoLayout kAvulso10_X[] = {
    {"RECEPTOR", "C8", false},      {"NR_LOTE", "C28", false},    {"DATA_RECEPCAO", "C10", false},
    {"HORA_RECEPCAO", "C8", false}, {"ASSINATURA", "C10", false}, {"NR_CONTROLE", "N10", true},
};

// Widths can be checked against the column count above each table. Record 29 gives 2 + 11 + 11 + 7
// x 13 + 1 + 1 + 10 = 127, which shows that N13,2 takes 13 columns in all, with the two decimals
// counted inside. Inserting, widening or moving a field shifts every later one. A spec belongs to
// its record and not to the field name: IN_EXTERIOR is N1 in 27, 53 and 55 but C1 in 50 and 54,
// and is a key only in 55. Record 16 has two fields named FILLER, so a name alone does not
// identify a field there.
const LayoutRegistro kLayoutsExercicioAnterior[] = {
    {"VE", kExercicioAnterior_VE}, {"16", kExercicioAnterior_16}, {"25", kExercicioAnterior_25},
    {"27", kExercicioAnterior_27}, {"28", kExercicioAnterior_28}, {"29", kExercicioAnterior_29},
    {"30", kExercicioAnterior_30}, {"50", kExercicioAnterior_50}, {"53", kExercicioAnterior_53},
    {"54", kExercicioAnterior_54}, {"55", kExercicioAnterior_55},
};

// The span in each entry takes its length from the array, so adding a row to a table needs no
// count changed here. A new record type, however, stays unreachable until it gets an entry in this
// list. The records do not share one prefix: HC, RC and TC start with NR_REG and NR_CPF, 13
// columns together, while NC goes from NR_REG straight to NM_DELEGADO at offset 2.
const LayoutRegistro kLayoutsRecibo[] = {
    {"HC", kRecibo_HC},
    {"RC", kRecibo_RC},
    {"NC", kRecibo_NC},
    {"TC", kRecibo_TC},
};

// With a single entry there is nothing to select, so the layout is the element at index 0. Its
// table has no key field and no closing NR_CONTROLE, so code that expects either in every layout
// must not assume it here. The widths add up as 11 + 13 + 1 + 10 + 4 + 8 = 47.
const LayoutRegistro kLayoutsAvulso9[] = {
    {"", kAvulso9_X},
};

// Also a single entry, but this table does end in the key field NR_CONTROLE, which starts after 8
// + 28 + 10 + 8 + 10 = 64 columns and closes the line at 74.
const LayoutRegistro kLayoutsAvulso10[] = {
    {"", kAvulso10_X},
};

} // namespace

std::span<const LayoutRegistro> LayoutsExercicioAnterior()
{
    // The array converts to a span of 11 entries that points at static storage, so the view stays
    // valid for the whole run and copying it copies no table. For example, the entry at index 3 is
    // record 27 with 9 fields, where VR_ATUAL starts at offset 2 + 11 + 2 + 1 + 3 + 512 + 13 =
    // 544.
    return kLayoutsExercicioAnterior;
}

std::span<const LayoutRegistro> LayoutsRecibo()
{
    // An unknown type is not reported here, so a caller searching the four entries has to handle
    // finding no match. tipo is a plain C string: compare its text, since == between two const
    // char pointers compares addresses.
    return kLayoutsRecibo;
}

std::span<const LayoutRegistro> LayoutsAvulso9()
{
    // Returned as a one-element span, not a bare layout, so it has the same shape as the
    // multi-record directories.
    return kLayoutsAvulso9;
}

std::span<const LayoutRegistro> LayoutsAvulso10()
{
    // The span is never empty, so taking its first element needs no size check as long as the
    // directory keeps its entry.
    return kLayoutsAvulso10;
}
