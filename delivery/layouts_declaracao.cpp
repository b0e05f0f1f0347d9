/*
 * Describes, as constant tables, how a line of this year's declaration file is cut into named
 * fields, one table for each record type, gathered in one list that a single function hands out.
 * Fields have no separators, so a field starts where the widths before it end: in "VE" the eleven
 * fields before NR_HASH take 101 columns, which puts it at 102 to 111, and widening one would
 * shift it. "N13,2" takes 13 columns in all, decimals included: record "17" is 2 + 11 + 12 x 13 +
 * 10 = 179. IntegridadeDeclaracao reads NR_HASH, QT_TOTAL and the QT_R counters by name, so those
 * names must stay.
 */
#include "delivery/layouts_declaracao.h"

// Layouts of this year's declaration file (last year's file, the delivery receipt and the spare
// layouts are in layouts_outros_arquivos.cpp). Each line of a table is a field in line order:
// name (trailing blanks are part of some names), spec and whether it is a key field.

namespace
{

// Record "VE", 374 columns.
const CampoLayout kDeclaracao_VE[] = {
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
    {"NR_RECIBO_DECLARACAO_TRANSMITIDA", "C10", false},
    {"CD_MUNICIPIO", "N4", false},
    {"NR_CONJ", "C11", false},
    {"OBRIGAT_ENTREGA", "C1", false},
    {"VR_IMPDEVIDO", "N13,2", false},
    {"NR_RECIBO_ULTIMA_DEC_EX_2005", "C10", false},
    {"NR_BASE_FONTE_MAIOR", "C14", false},
    {"NR_BASE_FONTE_DOIS", "C14", false},
    {"CPF_DEPE_REND_MAIOR", "C11", false},
    {"CPF_DEPE_REND_DOIS", "C11", false},
    {"BASE_BENEF_DESP_MED_MAIOR", "C14", false},
    {"BASE_BENEF_DESP_MED_DOIS", "C14", false},
    {"IN_SEGURANCA", "C1", false},
    {"IN_IMPOSTO_PAGO", "C1", false},
    {"FILLER2", "C68", false},
    {"VERSAOTESTEGXV", "C3", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "16", 461 columns.
const CampoLayout kDeclaracao_16[] = {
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
    {"NR_RECIBO_ULTIMA_DEC_ANO_ANTERIOR", "C10", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "17", 179 columns.
const CampoLayout kDeclaracao_17[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"VR_RENDPFEXT", "N13,2", false},
    {"VR_LEAO", "N13,2", false},
    {"VR_ISENTOS", "N13,2", false},
    {"VR_EXCLUSIVOS", "N13,2", false},
    {"VR_TOTAL13", "N13,2", false},
    {"VR_IRFONTELEI11033", "N13,2", false},
    {"VR_TOTAL13DEPEND", "N13,2", false},
    {"VR_ISENTOSDEPEND", "N13,2", false},
    {"VR_EXCLUSIVOSDEPEND", "N13,2", false},
    {"VR_RENDPFEXTDEPEND", "N13,2", false},
    {"VR_LEAODEPEND", "N13,2", false},
    {"VR_IRFONTELEI11033_DEP", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "18", 466 columns.
const CampoLayout kDeclaracao_18[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"VR_RENDTRIB", "N13,2", false},
    {"VR_DESCSIMP", "N13,2", false},
    {"VR_BASECALC", "N13,2", false},
    {"VR_IMPDEVIDO", "N13,2", false},
    {"VR_IMPOSTO", "N13,2", false},
    {"VR_LEAO", "N13,2", false},
    {"VR_IRFONTELEI11033", "N13,2", false},
    {"VR_IMPRESTIT", "N13,2", false},
    {"VR_IMPPAGAR", "N13,2", false},
    {"NR_QUOTAS", "N1", false},
    {"VR_QUOTA", "N13,2", false},
    {"VR_TOTISENTO", "N13,2", false},
    {"VR_TOTEXCLUSIVO", "N13,2", false},
    {"VR_CONJUGE", "N13,2", false},
    {"VR_RENDTRIBDEPENDENTE", "N13,2", false},
    {"VR_IMPOSTODEPENDENTE", "N13,2", false},
    {"VR_IMPPAGOESPECIE", "N13,2", false},
    {"VR_RENDPJTITULAR", "N13,2", false},
    {"VR_RENDTRIBAR", "N13,2", false},
    {"VR_IMPFONTETITILAR", "N13,2", false},
    {"VR_TOTBENSANOBASEANT", "N13,2", false},
    {"VR_TOTBENSANOBASE", "N13,2", false},
    {"VR_RENDISENTITULAR", "N13,2", false},
    {"VR_RENDISENDEPEND", "N13,2", false},
    {"VR_EXCLUSIVOSTITULAR", "N13,2", false},
    {"VR_EXCLUSIVOSDEPENDENTES", "N13,2", false},
    {"VR_RESNAOTIBAR", "N13,2", false},
    {"VR_TOTDIVIDAANOBASEANTERIOR", "N13,2", false},
    {"VR_TOTDIVIDAANOBASE", "N13,2", false},
    {"VR_TOTIRFONTELEI11033", "N13,2", false},
    {"VR_SUBTOTALISENTOTRANSPORTE", "N13,2", false},
    {"VR_SUBTOTALEXCLUSIVOTRANSPORTE", "N13,2", false},
    {"VR_GANHOLIQUIDORVTRANSPORTE", "N13,2", false},
    {"VR_RENDISENTOGCTRANSPORTE", "N13,2", false},
    {"VR_RENDPFEXT", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "19", 242 columns.
const CampoLayout kDeclaracao_19[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"NR_FONTE", "C14", false},
    {"VR_IMPEXT", "N13,2", false},
    {"VR_IMPCOMP", "N13,2", false},
    {"VR_IRFONTELEI11033", "N13,2", false},
    {"VR_RECEX_TIT", "N13,2", false},
    {"VR_LIVCAIX_TIT", "N13,2", false},
    {"VR_CARNELEAO_TIT", "N13,2", false},
    {"VR_RECEX_DEP", "N13,2", false},
    {"VR_LIVCAIX_DEP", "N13,2", false},
    {"VR_CARNELEAO_DEP", "N13,2", false},
    {"VR_PREVPRIV", "N13,2", false},
    {"VR_FAPI", "N13,2", false},
    {"VR_PREVOFTITULAR", "N13,2", false},
    {"VR_PREVOFDEPENDENTE", "N13,2", false},
    {"VR_TOTAL13SALARIOTITULAR", "N13,2", false},
    {"VR_TOTAL13SALARIODEPENDENTE", "N13,2", false},
    {"NR_DEPENDENTE_DESP_INSTRUCAO", "N5", false},
    {"NR_ALIMENTANDO_DESP_INSTRUCAO", "N5", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "20", 609 columns.
const CampoLayout kDeclaracao_20[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"VR_RENDJUR", "N13,2", false},
    {"VR_RENDFISIC_TIT", "N13,2", false},
    {"VR_RENDFISIC_DEP", "N13,2", false},
    {"VR_RECEX", "N13,2", false},
    {"VR_RESAR", "N13,2", false},
    {"VR_TOTTRIB", "N13,2", false},
    {"VR_PREVOF", "N13,2", false},
    {"VR_TOTPRIVADA", "N13,2", false},
    {"VR_DEPEN", "N13,2", false},
    {"VR_DESPINST", "N13,2", false},
    {"VR_DESPMEDIC", "N13,2", false},
    {"VR_PENSAO", "N13,2", false},
    {"VR_LIVCAIX", "N13,2", false},
    {"VR_DEDUC", "N13,2", false},
    {"VR_BASECALC", "N13,2", false},
    {"VR_IMPOSTO", "N13,2", false},
    {"VR_DEDIMPOSTO", "N13,2", false},
    {"VR_IMPDEV", "N13,2", false},
    {"VR_IMPFONTE", "N13,2", false},
    {"VR_CARNELEAO", "N13,2", false},
    {"VR_IMPCOMPL", "N13,2", false},
    {"VR_IMPEXT", "N13,2", false},
    {"VR_IRFONTELEI11033", "N13,2", false},
    {"VR_TOTIMPPAGO", "N13,2", false},
    {"VR_IMPREST", "N13,2", false},
    {"VR_IMPPAGAR", "N13,2", false},
    {"NR_QUOTAS", "N1", false},
    {"VR_QUOTA", "N13,2", false},
    {"VR_BENSANT", "N13,2", false},
    {"VR_BENSATUAL", "N13,2", false},
    {"VR_DIVIDAANT", "N13,2", false},
    {"VR_DIVIDAATUAL", "N13,2", false},
    {"VR_CONJUGE", "N13,2", false},
    {"VR_TOTISENTOS", "N13,2", false},
    {"VR_TOTEXCLUS", "N13,2", false},
    {"VR_IMPGC", "N13,2", false},
    {"VR_TOTIRFONTELEI11033", "N13,2", false},
    {"VR_IMPRV", "N13,2", false},
    {"VR_RENDJURDEPENDENTE", "N13,2", false},
    {"VR_IMPFONTEDEPENDENTE", "N13,2", false},
    {"VR_IMPPAGOVCBENS", "N13,2", false},
    {"VR_IMPPAGOVCESPECIE", "N13,2", false},
    {"VR_ISENTOTITULAR", "N13,2", false},
    {"VR_ISENTODEPENDENTE", "N13,2", false},
    {"VR_TOTRENDEXCLTITULAR", "N13,2", false},
    {"VR_TOTRENDEXCLDEPENDENTE", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "21", 149 columns.
const CampoLayout kDeclaracao_21[] = {
    {"NR_REG", "C2", true},         {"NR_CPF", "C11", true},        {"NR_PAGADOR", "C14", false},
    {"NM_PAGADOR", "C60", false},   {"VR_RENDTO", "N13,2", false},  {"VR_CONTRIB", "N13,2", false},
    {"VR_DECTERC", "N13,2", false}, {"VR_IMPOSTO", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "22", 130 columns.
const CampoLayout kDeclaracao_22[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"E_DEPENDENTE", "I1", false},
    {"NR_MES", "N2", true},
    {"VR_RENDTO", "N13,2", false},
    {"VR_EXTER", "N13,2", false},
    {"VR_LIVCIAX", "N13,2", false},
    {"VR_ALIMENT", "N13,2", false},
    {"VR_DEDUC", "N13,2", false},
    {"VR_PREVID", "N13,2", false},
    {"VR_BASECALCULO", "N13,2", false},
    {"VR_IMPOSTO", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "23", 382 columns.
const CampoLayout kDeclaracao_23[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"VR_BOLSA", "N13,2", false},
    {"VR_PREVID", "N13,2", false},
    {"VR_FGTS", "N13,2", false},
    {"VR_GCISENTO", "N13,2", false},
    {"VR_LUCROS", "N13,2", false},
    {"VR_RURAL", "N13,2", false},
    {"VR_65ANOS", "N13,2", false},
    {"VR_INVALIDEZ", "N13,2", false},
    {"VR_POUPANCA", "N13,2", false},
    {"VR_SOCIO", "N13,2", false},
    {"VR_HERANCA", "N13,2", false},
    {"VR_OUTROS", "N13,2", false},
    {"C60", "C60", false},
    {"VR_ISENTOSDEPENDENTES ", "N13,2", false},
    {"VR_PEQUENO", "N13,2", false},
    {"VR_UNICO", "N13,2", false},
    {"VR_REDUCAO", "N13,2", false},
    {"VR_PEQTRANSP", "N13,2", false},
    {"VR_UNITRANSP", "N13,2", false},
    {"VR_REDTRANSP", "N13,2", false},
    {"VR_GCMOEDAEST", "N13,2", false},
    {"VR_GCMOEDAESTTRANSP", "N13,2", false},
    {"VR_GCTOTALINFORMADO", "N13,2", false},
    {"VR_GCTOTALTRANSPORTADO ", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "24", 200 columns.
const CampoLayout kDeclaracao_24[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"VR_13SAL", "N13,2", false},
    {"VR_GC", "N13,2", false},
    {"VR_RENDAVAR", "N13,2", false},
    {"VR_FINANCEIRAS", "N13,2", false},
    {"VR_OUTROS", "N13,2", false},
    {"TX_OUTROS", "C60", false},
    {"VR_GCBENSMOEDAEST", "N13,2", false},
    {"VR_GCALIENMOEDAEST", "N13,2", false},
    {"VR_13SALDEPENDENTES", "N13,2", false},
    {"VR_EXCLUSIVAEXCETO13SALDEP", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "25", 109 columns.
const CampoLayout kDeclaracao_25[] = {
    {"NR_REG", "C2", true},      {"NR_CPF", "C11", true},      {"NR_CHAVE", "N5", false},
    {"CD_DEPEND", "C2", false},  {"NM_DEPEND", "C60", false},  {"DT_NASCIM", "N8", false},
    {"NI_DEPEND", "C11", false}, {"NR_CONTROLE", "N10", true},
};

// Record "26", 130 columns.
const CampoLayout kDeclaracao_26[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},      {"CD_PAGTO", "N2", false},
    {"NR_CHAVEDEP", "N5", false}, {"NR_BENEF", "C14", false},   {"NM_BENEF", "C60", false},
    {"VR_PAGTO", "N13,2", false}, {"VR_REDUC", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "27", 567 columns.
const CampoLayout kDeclaracao_27[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},      {"CD_BEM", "N2", false},
    {"IN_EXTERIOR", "N1", false}, {"CD_PAIS", "N3", false},     {"TX_BEM", "C512", false},
    {"VR_ANTER", "N13,2", false}, {"VR_ATUAL", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "28", 301 columns.
const CampoLayout kDeclaracao_28[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},      {"CD_DIV", "N2", false},
    {"TX_DIV", "C250", false},    {"VR_ANTER", "N13,2", false}, {"VR_ATUAL", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "29", 127 columns.
const CampoLayout kDeclaracao_29[] = {
    {"NR_REG", "C2", true},           {"NR_CPF", "C11", true},         {"NR_CONJ", "C11", false},
    {"VR_BASE", "N13,2", false},      {"VR_RETIDO_S", "N13,2", false}, {"VR_LEAO_S", "N13,2", false},
    {"VR_IMPOSTO_C", "N13,2", false}, {"VR_ISENTO_C", "N13,2", false}, {"VR_EXCLUSIVO_C", "N13,2", false},
    {"VR_TOTALCONJ", "N13,2", false}, {"BENS_COMUNS", "C1", false},    {"IN_TIPO", "C1", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "30", 164 columns.
const CampoLayout kDeclaracao_30[] = {
    {"NR_REG", "C2", true},      {"NR_CPF", "C11", true},      {"NR_INVENT", "N11", false},
    {"NM_INVENT", "C60", false}, {"END_INVENT", "C70", false}, {"NR_CONTROLE", "N10", true},
};

// Record "31", 123 columns.
const CampoLayout kDeclaracao_31[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},       {"NR_PAGADOR", "C14", false},
    {"NM_PAGADOR", "C60", false}, {"VR_RENDTO", "N13,2", false}, {"VR_IMPOSTO", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "32", 160 columns.
const CampoLayout kDeclaracao_32[] = {
    {"NR_REG", "C2", true},         {"NR_CPF", "C11", true},        {"CPF_BENEF", "C11", false},
    {"NR_PAGADOR", "C14", false},   {"NM_PAGADOR", "C60", false},   {"VR_RENDTO", "N13,2", false},
    {"VR_CONTRIB", "N13,2", false}, {"VR_DECTERC", "N13,2", false}, {"VR_IMPOSTO", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "35", 88 columns.
const CampoLayout kDeclaracao_35[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"ALIMENT_NR_CHAVE", "N5", false},
    {"ALIMENT_NM_NOME", "C60", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "36", 34 columns.
const CampoLayout kDeclaracao_36[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"NR_CPF_DEPEND", "N11", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "40", 603 columns.
const CampoLayout kDeclaracao_40[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"RV_MES", "N2", true},
    {"COM_MV_ACOES", "N13,2", false},
    {"COM_MV_OURO", "N13,2", false},
    {"COM_MV_OUROFORA", "N13,2", false},
    {"COM_MO_ACOES", "N13,2", false},
    {"COM_MO_OURO", "N13,2", false},
    {"COM_MO_OUROFORA", "N13,2", false},
    {"COM_MO_OUTROS", "N13,2", false},
    {"COM_MF_DOLAR", "N13,2", false},
    {"COM_MF_INDICES", "N13,2", false},
    {"COM_MF_JUROS", "N13,2", false},
    {"COM_MF_OUTROS", "N13,2", false},
    {"COM_MV_ACOESOURO", "N13,2", false},
    {"COM_MV_OUTROS", "N13,2", false},
    {"DTR_MV_ACOES", "N13,2", false},
    {"DTR_MV_OURO", "N13,2", false},
    {"DTR_MV_OUROFORA", "N13,2", false},
    {"DTR_MO_ACOES", "N13,2", false},
    {"DTR_MO_OURO", "N13,2", false},
    {"DTR_MO_OUROFORA", "N13,2", false},
    {"DTR_MO_OUTROS", "N13,2", false},
    {"DTR_MF_DOLAR", "N13,2", false},
    {"DTR_MF_INDICES", "N13,2", false},
    {"DTR_MF_JUROS", "N13,2", false},
    {"DTR_MF_OUTROS", "N13,2", false},
    {"DTR_MV_ACOESOURO", "N13,2", false},
    {"DTR_MV_OUTROS", "N13,2", false},
    {"RV_VR_FONTE_DAYTRADE", "N13,2", false},
    {"RV_VR_IMPOSTOPAGO", "N13,2", false},
    {"RV_VR_IMPRENDAFONTE", "N13,2", false},
    {"RV_VRRESULT_NEG_COMUM", "N13,2", false},
    {"RV_VRRESULT_NEG_DAYTR", "N13,2", false},
    {"RV_VR_FONTE_DAYTRADEANTERIORJANEIRO", "N13,2", false},
    {"RV_VR_RESULTADO_MES_OPCOMUNS", "N13,2", false},
    {"RV_VR_RESULTADO_MES_DAYTRADE", "N13,2", false},
    {"RV_VR_BASECALCULOIMP_MES_OPCOMUNS", "N13,2", false},
    {"RV_VR_BASECALCULOIMP_MES_DAYTRADE", "N13,2", false},
    {"RV_VR_PREJACOMPENSAR_MES_OPCOMUNS", "N13,2", false},
    {"RV_VR_PREJACOMPENSAR_MES_DAYTRADE", "N13,2", false},
    {"RV_ALIQUOTA_IMPOSTO_OPCOMUNS", "N3", false},
    {"RV_ALIQUOTA_IMPOSTO_DAYTRADE", "N3", false},
    {"RV_IMPOSTODEVIDO_MES_OPCOMUNS", "N13,2", false},
    {"RV_IMPOSTODEVIDO_MES_DAYTRADE", "N13,2", false},
    {"RV_TOTAL_IMPOSTODEVIDO", "N13,2", false},
    {"RV_IRFONTE_MESESANTERIORES_DAYTRADE", "N13,2", false},
    {"RV_IRFONTE_DAYTRADE_ACOMPENSAR", "N13,2", false},
    {"RV_IMPOSTOAPAGAR", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "41", 153 columns.
const CampoLayout kDeclaracao_41[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"RV_VR_TOTALANUALRESULTADOLIQUIDOSRENDAVARIAVEL_COMUNSDT", "N13,2", false},
    {"RV_VR_TOTALANUALRESULTADONEGATIVOMESANTERIOR_COMUNSDT", "N13,2", false},
    {"RV_VR_TOTALANUALBASECALCULOIMPOSTO_COMUNSDT", "N13,2", false},
    {"RV_VR_TOTALANUALPREJUIZOCOMPENSAR_COMUNSDT", "N13,2", false},
    {"RV_VR_TOTALANUALIMPOSTODEVIDO_CCOMUNSDT", "N13,2", false},
    {"RV_VR_TOTALANUALIMPOSTODEVIDOCONSOLIDACAO", "N13,2", false},
    {"RV_VR_TOTALANUALFONTEDAYTRADEMESESANTERIOR", "N13,2", false},
    {"RV_VR_TOTALANUALFONTEDAYTRADECOMPENSAR", "N13,2", false},
    {"RV_VR_TOTALANUALIRFONTELEI11033", "N13,2", false},
    {"RV_VR_TOTALANUALIMPOSTOPAGAR", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "50", 165 columns.
const CampoLayout kDeclaracao_50[] = {
    {"NR_REG", "C2", true},      {"NR_CPF", "C11", true},      {"IN_EXTERIOR", "N1", true},
    {"NR_INCRA", "C8", false},   {"NM_IMOVEL", "C60", false},  {"NM_LOCAL", "C55", false},
    {"QT_AREA", "N10,1", false}, {"PC_PARTIC", "N5,2", false}, {"CD_EXPLOR", "C1", false},
    {"CD_ATIV", "C2", false},    {"NR_CONTROLE", "N10", true},
};

// Record "51", 52 columns.
const CampoLayout kDeclaracao_51[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},     {"IN_EXTERIOR", "N1", true},
    {"NR_MES", "N2", true},       {"VR_DESP", "N13,2", false}, {"VR_REC", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "52", 180 columns.
const CampoLayout kDeclaracao_52[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"IN_EXTERIOR", "N1", true},
    {"VR_RECTOTAL", "N13,2", false},
    {"VR_DESPTOTAL", "N13,2", false},
    {"VR_RES1REAL", "N13,2", false},
    {"VR_PREJEXERCANT", "N13,2", false},
    {"VR_RESAPOS", "N13,2", false},
    {"VR_OPCAO", "N13,2", false},
    {"VR_RESTRIB", "N13,2", false},
    {"VR_PREJUIZO", "N13,2", false},
    {"VR_RECVENDAFUTURA", "N13,2", false},
    {"VR_ADIANT", "N13,2", false},
    {"VR_RESNAOTRIBAR", "N13,2", false},
    {"VR_RES1DOLAR", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "53", 85 columns.
const CampoLayout kDeclaracao_53[] = {
    {"NR_REG", "C2", true},          {"NR_CPF", "C11", true},      {"IN_EXTERIOR", "N1", true},
    {"CD_ESPEC", "N1", true},        {"QT_INIC", "N10,2", false},  {"QT_COMPRA", "N10,2", false},
    {"QT_NASCIM ", "N10,2", false},  {"QT_PERDA", "N10,2", false}, {"QT_VENDA", "N10,2", false},
    {"QT_ESTFINAL", "N10,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "54", 554 columns.
const CampoLayout kDeclaracao_54[] = {
    {"NR_REG", "C2", true},     {"NR_CPF", "C11", true},      {"IN_EXTERIOR", "N1", true},
    {"CD_PAIS", "N3", false},   {"CD_BEMAR", "N2", false},    {"TX_BEM", "C512", false},
    {"VR_BEM", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "55", 313 columns.
const CampoLayout kDeclaracao_55[] = {
    {"NR_REG", "C2", true},        {"NR_CPF", "C11", true},       {"IN_EXTERIOR", "N1", true},
    {"TX_DIVIDA", "C250", false},  {"VR_DIVATE", "N13,2", false}, {"VR_DIVATU", "N13,2", false},
    {"VR_DIVPAG", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "56", 78 columns.
const CampoLayout kDeclaracao_56[] = {
    {"NR_REG", "C2", true},           {"NR_CPF", "C11", true},         {"CD_PAIS", "N3", true},
    {"RECEITABRUTA", "N13,2", false}, {"DESPCUSTEIO", "N13,2", false}, {"RESORIGINAL", "N13,2", false},
    {"RESDOLAR", "N13,2", false},     {"NR_CONTROLE", "N10", true},
};

// Record "60", 532 columns.
const CampoLayout kDeclaracao_60[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"NR_ITEM", "N2", false},
    {"TX_BEM", "C152", false},
    {"DT_AQUIS", "N8", false},
    {"TX_OPER", "C43", false},
    {"NM_LOGRA", "C40", false},
    {"NR_NUMERO", "C6", false},
    {"NM_COMPLEM", "C21", false},
    {"NM_BAIRRO", "C20", false},
    {"NR_CEP", "C8", false},
    {"NM_MUNICIP", "C40", false},
    {"SG_UF", "C2", false},
    {"VR_CUSTPERMUTA", "N13,2", false},
    {"VR_RESULTADO2", "N13,2", false},
    {"VR_RESULTADO3", "N13,2", false},
    {"TOTAL_REDUCAO", "N13,2", false},
    {"IN_PERCENTUNICO", "I1", false},
    {"IN_AMPLREFORMA", "I1", false},
    {"IN_AQUISPARC", "I1", false},
    {"IN_PROPOUTROIMOV", "I1", false},
    {"IN_OUTRAALIEN", "I1", false},
    {"IN_UNICO", "I1", false},
    {"IN_FICHAREDUCAO", "I1", false},
    {"IN_MP252", "C1", false},
    {"IN_REFORMA", "C1", false},
    {"FT_REDUCMP60", "N5,2", false},
    {"VR_REDUCMP60", "N13,2", false},
    {"VR_RESULTREDMP60", "N13,2", false},
    {"FT_REDUCMP35", "N5,2", false},
    {"VR_REDUCMP35", "N13,2", false},
    {"VR_RESULTREDMP35", "N13,2", false},
    {"VR_APLICA", "N13,2", false},
    {"PC_APLICA", "N5,2", false},
    {"VR_GANHOAPOSAPLICA", "N13,2", false},
    {"VR_IMPDEVAPLICA", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "61", 228 columns.
const CampoLayout kDeclaracao_61[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},   {"NR_ITEM", "N2", false},
    {"TX_BEM", "C152", false},    {"DT_AQUIS", "N8", false}, {"TX_OPER", "C43", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "62", 123 columns.
const CampoLayout kDeclaracao_62[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},   {"NR_ITEM", "N2", false},
    {"NM_SOC", "C60", false},     {"NR_SOC", "C14", false},  {"NM_CIDADE", "C20", false},
    {"SG_UF", "C2", false},       {"IN_CUSTO", "I1", false}, {"IN_ESPECIE", "C1", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "63", 258 columns.
const CampoLayout kDeclaracao_63[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"CD_NATUR", "N1", false},
    {"NR_ITEM", "N2", false},
    {"NM_ADQUIR", "C60", false},
    {"NR_ADQUIR", "C14", false},
    {"DT_ALIEN", "N8", false},
    {"IN_PRAZO", "I1", false},
    {"VR_ALIEN", "N13,2", false},
    {"VR_CUSTO", "N13,2", false},
    {"VR_RESULTADO1", "N13,2", false},
    {"VR_GANHODECAPITAL", "N13,2", false},
    {"VR_IMPOSTODEVIDO", "N13,2", false},
    {"VR_IMP_RENDA_FONTE", "N13,2", false},
    {"VR_IMP_APOS_COMP", "N13,2", false},
    {"VR_IMPOSTOPAGO", "N13,2", false},
    {"VR_ISENTO", "N13,2", false},
    {"VR_EXCLUSIVO", "N13,2", false},
    {"VR_TOTRECPRAZO", "N13,2", false},
    {"IN_FICHAIDENT", "I1", false},
    {"IN_FICHACALCULO", "I1", false},
    {"IN_FICHAPRAZO", "I1", false},
    {"IN_FICHAAPURACAO", "I1", false},
    {"IN_CONJBENSBAIXOVALOR", "I1", false},
    {"IN_BEMISENTOPEQVLR", "I1", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "64", 78 columns.
const CampoLayout kDeclaracao_64[] = {
    {"NR_REG", "C2", true},         {"NR_CPF", "C11", true},        {"NR_ITEM", "N2", false},
    {"PC_REDUCAO", "N5,2", false},  {"VR_REDUCAO", "N13,2", false}, {"NR_ANO", "C4", false},
    {"VR_PARCELA", "N13,2", false}, {"PC_COEF", "N5,2", false},     {"VR_PASRED", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "65", 122 columns.
const CampoLayout kDeclaracao_65[] = {
    {"NR_REG", "C2", true},        {"NR_CPF", "C11", true},      {"NR_ITEM", "N2", false},
    {"CD_ESPECIE", "N1", false},   {"TX_ESPECIE", "C60", false}, {"QT_ALIEN", "N10", false},
    {"VR_PONDER", "N13,4", false}, {"VR_CUSTO", "N13,2", false}, {"NR_CONTROLE", "N10", true},
};

// Record "66", 155 columns.
const CampoLayout kDeclaracao_66[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"CD_NATUR", "N1", false},
    {"NR_ITEM", "N2", false},
    {"NR_MES", "N2", false},
    {"VR_RECEB", "N13,2", false},
    {"PC_DIFER", "N5,2", false},
    {"VR_GANHO", "N13,2", false},
    {"VR_IMPDEV", "N13,2", false},
    {"VR_IMP_RENDA_FONTE", "N13,2", false},
    {"VR_IMP_APOS_COMP", "N13,2", false},
    {"VR_APLICA", "N13,2", false},
    {"PC_APLICA", "N5,2", false},
    {"VR_GANHOAPOSAPLICA", "N13,2", false},
    {"VR_IMPDEVAPLICA", "N13,2", false},
    {"VR_IMPPAGO", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "67", 114 columns.
const CampoLayout kDeclaracao_67[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"VR_EXCLUSIVO", "N13,2", false},
    {"VR_PEQUENO", "N13,2", false},
    {"VR_UNICOIMOVEL", "N13,2", false},
    {"VR_REDUCAO", "N13,2", false},
    {"VR_IMPOSTOPAGO", "N13,2", false},
    {"VR_IMPOSTODEVIDO", "N13,2", false},
    {"VR_ISENTRIB", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "68", 59 columns.
const CampoLayout kDeclaracao_68[] = {
    {"NR_REG", "C2", true},       {"NR_CPF", "C11", true},       {"NR_ITEM", "N2", false},
    {"NR_ANO", "C4", false},      {"NR_MES", "C2", false},       {"VR_PARCELA", "N13,2", false},
    {"PC_PARC", "N5,2", false},   {"PC_RED_PAR", "N5,2", false}, {"PC_REDUC", "N5,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "T9", 259 columns.
const CampoLayout kDeclaracao_T9[] = {
    {"NR_REG", "C2", true},  {"NR_CPF", "C11", true},      {"QT_TOTAL", "N6", false}, {"QT_R16", "N5", false},
    {"QT_R17", "N5", false}, {"QT_R18", "N5", false},      {"QT_R19", "N5", false},   {"QT_R20", "N5", false},
    {"QT_R21", "N5", false}, {"QT_R22", "N5", false},      {"QT_R23", "N5", false},   {"QT_R24", "N5", false},
    {"QT_R25", "N5", false}, {"QT_R26", "N5", false},      {"QT_R27", "N5", false},   {"QT_R28", "N5", false},
    {"QT_R29", "N5", false}, {"QT_R30", "N5", false},      {"QT_R31", "N5", false},   {"QT_R32", "N5", false},
    {"QT_R35", "N5", false}, {"QT_R36", "N5", false},      {"QT_R40", "N5", false},   {"QT_R41", "N5", false},
    {"QT_R50", "N5", false}, {"QT_R51", "N5", false},      {"QT_R52", "N5", false},   {"QT_R53", "N5", false},
    {"QT_R54", "N5", false}, {"QT_R55", "N5", false},      {"QT_R56", "N5", false},   {"QT_R60", "N5", false},
    {"QT_R61", "N5", false}, {"QT_R62", "N5", false},      {"QT_R63", "N5", false},   {"QT_R64", "N5", false},
    {"QT_R65", "N5", false}, {"QT_R66", "N5", false},      {"QT_R67", "N5", false},   {"QT_R68", "N5", false},
    {"QT_R70", "N5", false}, {"QT_R71", "N5", false},      {"QT_R72", "N5", false},   {"QT_R73", "N5", false},
    {"QT_R74", "N5", false}, {"QT_R75", "N5", false},      {"QT_R76", "N5", false},   {"QT_R77", "N5", false},
    {"QT_R78", "N5", false}, {"NR_CONTROLE", "N10", true},
};

// Record "HR", 26 columns.
const CampoLayout kDeclaracao_HR[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"FILLER", "C3", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "DR", 484 columns.
const CampoLayout kDeclaracao_DR[] = {
    {"NR_REG", "C2", true},
    {"NR_CPF", "C11", true},
    {"FILLER", "C3", false},
    {"IN_COMPLETA", "I1", false},
    {"NM_NOME ", "C60", false},
    {"TIP_LOGRA", "C15", false},
    {"NM_LOGRA", "C40", false},
    {"NR_NUMERO", "C6", false},
    {"NM_COMPLEM", "C21", false},
    {"NM_BAIRRO", "C19", false},
    {"NR_CEP", "C9", false},
    {"CD_MUNICIP", "C4", false},
    {"NM_MUNICIP", "C40", false},
    {"SG_UF", "C2", false},
    {"FILLER1", "C112", false},
    {"NR_DDD_TELEFONE", "C4", false},
    {"NR_TELEFONE", "C8", false},
    {"IN_RETIFICADORA", "I1", false},
    {"VR_TOTTRIB", "N13,2", false},
    {"VR_IMPDEV", "N13,2", false},
    {"VR_IMPREST", "N13,2", false},
    {"VR_IMPPAGAR", "N13,2", false},
    {"NR_QUOTAS", "N1", false},
    {"VR_QUOTA", "N13,2", false},
    {"NR_BANCO", "C3", false},
    {"NR_AGENCIA ", "C5", false},
    {"NR_DV_AGENCIA", "C1", false},
    {"VR_GCIMPOSTOPAGO", "N13,2", false},
    {"NR_CONTA", "C13", false},
    {"NR_DV_CONTA", "C2", false},
    {"VR_VCMOEDAEST", "N13,2", false},
    {"NR_CONTROLE", "N10", true},
};

// Record "R9", 36 columns.
const CampoLayout kDeclaracao_R9[] = {
    {"NR_REG", "C2", true},    {"NR_CPF", "C11", true},      {"FILLER", "C3", false},
    {"NR_HASH", "N10", false}, {"NR_CONTROLE", "N10", true},
};

// Only the row ties a type to its fields: the arrays share one element type, so a wrong pairing
// still compiles and would give a line another record's widths. A new type that stands before T9
// also needs a QT_R counter in kDeclaracao_T9, since the integrity check joins "QT_R" and the type
// and raises EInvalido when T9 has no such field; two lines of type "21", for example, need QT_R21
// to hold 2. HR, DR and R9 follow T9 and are checked by their order instead, so they have no
// counter. The header has none either, but QT_TOTAL includes it.
const LayoutRegistro kLayoutsDeclaracao[] = {
    {"VE", kDeclaracao_VE}, {"16", kDeclaracao_16}, {"17", kDeclaracao_17}, {"18", kDeclaracao_18},
    {"19", kDeclaracao_19}, {"20", kDeclaracao_20}, {"21", kDeclaracao_21}, {"22", kDeclaracao_22},
    {"23", kDeclaracao_23}, {"24", kDeclaracao_24}, {"25", kDeclaracao_25}, {"26", kDeclaracao_26},
    {"27", kDeclaracao_27}, {"28", kDeclaracao_28}, {"29", kDeclaracao_29}, {"30", kDeclaracao_30},
    {"31", kDeclaracao_31}, {"32", kDeclaracao_32}, {"35", kDeclaracao_35}, {"36", kDeclaracao_36},
    {"40", kDeclaracao_40}, {"41", kDeclaracao_41}, {"50", kDeclaracao_50}, {"51", kDeclaracao_51},
    {"52", kDeclaracao_52}, {"53", kDeclaracao_53}, {"54", kDeclaracao_54}, {"55", kDeclaracao_55},
    {"56", kDeclaracao_56}, {"60", kDeclaracao_60}, {"61", kDeclaracao_61}, {"62", kDeclaracao_62},
    {"63", kDeclaracao_63}, {"64", kDeclaracao_64}, {"65", kDeclaracao_65}, {"66", kDeclaracao_66},
    {"67", kDeclaracao_67}, {"68", kDeclaracao_68}, {"T9", kDeclaracao_T9}, {"HR", kDeclaracao_HR},
    {"DR", kDeclaracao_DR}, {"R9", kDeclaracao_R9},
};

} // namespace

// Gives other source files their way to the table, which has internal linkage and cannot be named
// outside this one. The result is a view that owns nothing and copies no row: it points into an
// array of static storage, so a caller may keep it after the call and must not free it. The
// elements are const, so a caller cannot change a layout through it. Rows come in the order
// written above, header first and the receipt part last.
std::span<const LayoutRegistro> LayoutsDeclaracao()
{
    // The span takes its length from the array's type, 42 rows as the table stands, so a row added
    // or removed needs no count changed here. That works only while the table is a real array: a
    // bare pointer would carry no length, and an array local to this function would leave the
    // caller with a view of dead storage.
    return kLayoutsDeclaracao;
}
