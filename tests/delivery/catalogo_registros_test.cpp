// Every record layout of the declaration family and of the currency-variation records against
// the tables of the file formats: names, columns, widths, kinds, keys and line lengths.

#include "delivery/registro_vesk.h"
#include "delivery/versao_exportacao.h"
#include "model/excecoes.h"
#include "tests/delivery/layouts_esperados.h"

#include <gtest/gtest.h>

namespace
{

// Kind, width and decimals of one field, in the form they are compared with the toolkit's getters.
struct SpecEsperada {
    QChar tipo;
    int tamanho;
    int decimais;
};

// Read from the spec text as the tables write it, apart from the toolkit's own parser.
SpecEsperada Interpretar(const QString& spec)
{
    const QChar tipo = spec[0];
    if (tipo == u'I')
        return {tipo, 1, 0};
    // N13,2 splits into 13 and 2; C60 has no comma and gets zero decimals.
    const QStringList partes = spec.mid(1).split(u',');
    return {tipo, partes[0].toInt(), partes.size() > 1 ? partes[1].toInt() : 0};
}

// Compares one record, field by field and in order, with the columns expected of it. `rotulo` only
// names the layout in failure messages, since many layouts pass through here in a single test.
void ConferirLayout(const TRegistroTXT& registro, const QString& rotulo, int tamanho,
                    const std::vector<CampoEsperado>& campos)
{
    // Must be fatal: the loop indexes the record's fields by the expected count. It leaves only
    // this function, so a caller's loop goes on to the next layout.
    ASSERT_EQ(registro.Campos().size(), campos.size()) << rotulo.toStdString();
    for (size_t i = 0; i < campos.size(); ++i) {
        const TCampoReg& real = registro.Campos()[i];
        const CampoEsperado& esperado = campos[i];
        const SpecEsperada spec = Interpretar(QString::fromLatin1(esperado.spec));
        SCOPED_TRACE(rotulo.toStdString() + " " + esperado.nome);
        EXPECT_EQ(real.GetCampo().GetNome(), QString::fromLatin1(esperado.nome));
        // The toolkit counts positions from zero and the tables count columns from one.
        EXPECT_EQ(real.GetPosicao() + 1, esperado.inicio);
        EXPECT_EQ(real.GetCampo().GetTipo(), spec.tipo);
        EXPECT_EQ(real.GetCampo().GetTamanho(), spec.tamanho);
        EXPECT_EQ(real.GetCampo().GetDecimais(), spec.decimais);
        EXPECT_EQ(real.GetCampo().EhChave(), esperado.chave);
    }
    EXPECT_EQ(registro.GetTamanho(), tamanho) << rotulo.toStdString();
    // The generated line is measured as well, so the declared size and the text written from an
    // unfilled record must agree.
    EXPECT_EQ(registro.GerarLinha().size(), tamanho) << rotulo.toStdString();
}

TEST(CatalogoRegistros, CadaLayoutDaFamiliaDaDeclaracaoComoNaTabela)
{
    for (const LayoutEsperado& layout : LayoutsEsperados()) {
        const QString tipo = QString::fromLatin1(layout.tipo);
        // A table row without a type is checked through type XX, while the label keeps the empty
        // type.
        TRegistroVeskTXT registro(layout.tipoDocumento, tipo.isEmpty() ? QStringLiteral("XX") : tipo);
        ConferirLayout(registro, QStringLiteral("%1/%2").arg(layout.tipoDocumento).arg(tipo), layout.tamanho,
                       layout.campos);
    }
}

// Tests the expected tables themselves and not the toolkit: every field must start right where the
// previous one ends, so a slip in a table is caught here as such.
TEST(CatalogoRegistros, AsColunasDasTabelasSomamOTamanhoDaLinha)
{
    for (const LayoutEsperado& layout : LayoutsEsperados()) {
        int proxima = 1;
        for (const CampoEsperado& campo : layout.campos) {
            EXPECT_EQ(campo.inicio, proxima) << layout.tipo << " " << campo.nome;
            // Continues from the column stated in the table, not from the computed one, so a
            // single wrong start is not carried through the rest of the layout.
            proxima = campo.inicio + Interpretar(QString::fromLatin1(campo.spec)).tamanho;
        }
        // `proxima` is the first free column, one past the end of the line.
        EXPECT_EQ(proxima - 1, layout.tamanho) << layout.tipo;
    }
}

TEST(CatalogoRegistros, NrRegTrazOTipoNoArquivoDoAnoENoDoAnoAnterior)
{
    // In these two documents the record fills in its own type as soon as it is built, with no
    // field set by the test.
    for (int tipoDocumento : {DocDeclaracao, DocExercicioAnterior}) {
        TRegistroVeskTXT registro(tipoDocumento, QStringLiteral("27"));
        EXPECT_TRUE(registro.GerarLinha().startsWith(QLatin1String("27")));
    }
    TRegistroVeskTXT recibo(DocRecibo, QStringLiteral("RC"));
    EXPECT_TRUE(recibo.GerarLinha().startsWith(QLatin1String("  ")))
        << "the receipt's type comes from its line";
    // The header has no type column in front; its line opens with the system name, padded to eight
    // columns.
    TRegistroVeskTXT header(DocDeclaracao, QStringLiteral("VE"));
    header.GetCampo(QStringLiteral("SISTEMA")).SetConteudo(QStringLiteral("VESK"));
    EXPECT_TRUE(header.GerarLinha().startsWith(QLatin1String("VESK    ")));
}

TEST(CatalogoRegistros, TipoSemLayoutTemSoTipoCpfEControle)
{
    for (int tipoDocumento : {DocDeclaracao, DocExercicioAnterior, DocRecibo}) {
        // What remains is the keys that frame the other layouts: 2 + 11 + 10 = 23 columns.
        TRegistroVeskTXT registro(tipoDocumento, QStringLiteral("99"));
        ConferirLayout(
            registro, QStringLiteral("99"), 23,
            {{1, "NR_REG", "C2", true}, {3, "NR_CPF", "C11", true}, {14, "NR_CONTROLE", "N10", true}});
    }
    // Last year's file has no layout for record 40: its lines cannot be read.
    TRegistroVeskTXT renda(DocExercicioAnterior, QStringLiteral("40"));
    EXPECT_EQ(renda.GetTamanho(), 23);
}

TEST(CatalogoRegistros, NomesProcuradosSemCaixaComBrancosFinais)
{
    TRegistroVeskTXT r16(DocDeclaracao, QStringLiteral("16"));
    EXPECT_EQ(r16.GetCampo(QStringLiteral("nm_nome")).GetTamanho(), 60);
    // The first FILLER answers; the second (column 427) stays blank.
    r16.GetCampo(QStringLiteral("FILLER")).SetConteudo(QStringLiteral("X"));
    // Offsets count from zero, so 235 is column 236, where the first FILLER lies.
    EXPECT_EQ(r16.GerarLinha().mid(235, 1), QStringLiteral("X"));
    EXPECT_EQ(r16.GerarLinha().mid(426, 1), QStringLiteral(" "));

    TRegistroVeskTXT r23(DocDeclaracao, QStringLiteral("23"));
    // C60 is a field's name here, although it looks like a width spec.
    EXPECT_EQ(r23.GetCampo(QStringLiteral("C60")).GetTamanho(), 60);
    EXPECT_EQ(r23.GetCampo(QStringLiteral("VR_ISENTOSDEPENDENTES ")).GetTamanho(), 13);
    try {
        // Expected to throw; the FAIL after it is reached only if the look-up starts ignoring
        // trailing blanks.
        r23.GetCampo(QStringLiteral("VR_ISENTOSDEPENDENTES"));
        FAIL() << "a name without its trailing blank is another name";
    } catch (const EInvalido& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Campo não encontrado: VR_ISENTOSDEPENDENTES no Registro tipo 23."));
    }
}

// Records 70 to 78 and the export header, as their tables list them, in both versions.
struct LayoutCambial {
    const char* tipo;
    // Line length in the short and in the long version, counting the type, CPF and control columns
    // that `campos` leaves out.
    int curto;
    int longo;
    // A spec of "*" marks a field present in both versions with the same width but other decimals:
    // two in the short, four in the long.
    std::vector<std::pair<const char*, const char*>> campos; // name, spec; "+" before a spec: long only
};

const std::vector<LayoutCambial>& LayoutsCambiais()
{
    // The lengths can be checked by hand. Record 75 has 2 + 8 + 3 × 13 = 49 columns of its own,
    // and the 23 of the common keys make 72. Record 71 has seven long-only fields of 13, which is
    // the 91 columns between 231 and 322. Record 76 keeps 219 in both versions because only the
    // decimals of one field change.
    static const std::vector<LayoutCambial> layouts = {
        {"70",
         660,
         660,
         {{"CD_ORIGEM", "N1"},
          {"NR_ITEM", "N2"},
          {"NM_ADQUIR", "C60"},
          {"NR_ADQUIR", "C14"},
          {"NM_DESCRICAO", "C250"},
          {"NM_ENDERECO", "C250"},
          {"TX_OPER", "C43"},
          {"DT_AQUIS", "N8"},
          {"DT_ALIEN", "N8"},
          {"IN_PRESTACAO", "I1"}}},
        {"71",
         231,
         322,
         {{"CD_ORIGEM", "N1"},
          {"NR_ITEM", "N2"},
          {"IN_PARCELA", "I1"},
          {"DT_ULTPARCELA", "N8"},
          {"VR_AQUIS_BR", "N13,2"},
          {"VR_ALIEN_BR", "N13,2"},
          {"VR_RECTOTPARCEL_BR", "N13,2"},
          {"VR_CUSTOTPARCEL_BR", "N13,2"},
          {"VR_GANHO1_BR", "N13,2"},
          {"VR_TOTREDUCAO_BR", "N13,2"},
          {"VR_GANHO2_BR", "N13,2"},
          {"VR_TOTIMPDEV_BR", "N13,2"},
          {"VR_TOTIMPPAGO_BR", "N13,2"},
          {"VR_GANHO3AJ_BR", "N13,2"},
          {"VR_REDUCAOAJ_BR", "N13,2"},
          {"VR_GANHO4AJ_BR", "N13,2"},
          {"VR_IMPTOTALAJ_BR", "N13,2"},
          {"VR_SALDOIMPAJ_BR", "N13,2"},
          {"VR_TOTIMPPGAJ_BR", "N13,2"},
          {"VR_REDUCAOMP252AP_BR", "+N13,2"},
          {"VR_REDUCAOAP_BR", "+N13,2"},
          {"VR_COMPEMP252AP_BR", "+N13,2"},
          {"VR_COMPEMP252AJ_BR", "+N13,2"},
          {"VR_REDUCAOMP252AJ_BR", "+N13,2"},
          {"VR_GANHO5AJ_BR", "+N13,2"},
          {"VR_GANHO6AJ_BR", "+N13,2"},
          {"IN_AJUSTEHABILITADA", "I1"}}},
        {"72",
         128,
         167,
         {{"CD_ORIGEM", "N1"},
          {"NR_ITEM", "N2"},
          {"DT_RECPARC", "N8"},
          {"NR_ORDEM", "N3"},
          {"VR_RECPARC_BR", "N13,2"},
          {"VR_CUSTPARC_BR", "N13,2"},
          {"VR_GC1PARC_BR", "N13,2"},
          {"VR_REDPARC_BR", "N13,2"},
          {"VR_GC2PARC_BR", "N13,2"},
          {"VR_IMPDEVPARC_BR", "N13,2"},
          {"VR_IMPPAGPARC_BR", "N13,2"},
          {"VR_REDUCAOMP252PARC_BR", "+N13,2"},
          {"VR_COMPEMP252PARC_BR", "+N13,2"},
          {"VR_GC3PARC_BR", "+N13,2"}}},
        {"73",
         182,
         221,
         {{"CD_ORIGEM", "N1"},
          {"NR_ITEM", "N2"},
          {"VR_AQUIS_US", "N13,2"},
          {"VR_ALIEN_US", "N13,2"},
          {"VR_RECTOTPARCEL_US", "N13,2"},
          {"VR_CUSTOTPARCEL_US", "N13,2"},
          {"VR_GANHO1_US", "N13,2"},
          {"VR_COTACAOVISTA_US", "N13,4"},
          {"VR_GANHO1REAL_US", "N13,2"},
          {"VR_GANHO2_US", "N13,2"},
          {"VR_TOTREDUCAO_US", "N13,2"},
          {"VR_GANHO3_US", "N13,2"},
          {"VR_TOTIMPDEV_US", "N13,2"},
          {"VR_TOTIMPPAGO_US", "N13,2"},
          {"VR_REDUCAO_US", "+N13,2"},
          {"VR_REDUCAOMP252_US", "+N13,2"},
          {"VR_COMPENSACAOMP252_US", "+N13,2"}}},
        {"74",
         154,
         206,
         {{"CD_ORIGEM", "N1"},
          {"NR_ITEM", "N2"},
          {"DT_RECPARC", "N8"},
          {"NR_ORDEM", "N3"},
          {"VR_RECPARC_US", "N13,2"},
          {"VR_CUSTPARC_US", "N13,2"},
          {"VR_GC1USPARC_US", "N13,2"},
          {"VR_COTACAO_US", "N13,4"},
          {"VR_GC1BRPARC_US", "N13,2"},
          {"VR_REDPARC_US", "N13,2"},
          {"VR_GC2PARC_US", "N13,2"},
          {"VR_IMPDEVPARC_US", "N13,2"},
          {"VR_IMPPAGPARC_US", "N13,2"},
          {"VR_TOTREDPARC_US", "+N13,2"},
          {"VR_REDMP252PARC_US", "+N13,2"},
          {"VR_COMPENSACAOMP252PAR_US", "+N13,2"},
          {"VR_GC3PARCREAL_US", "+N13,2"}}},
        {"75",
         72,
         72,
         {{"NR_ITEM", "N2"},
          {"DT_DATA", "N8"},
          {"VR_IMP_DEVIDO_1", "N13,2"},
          {"VR_IMP_DEVIDO_2", "N13,2"},
          {"VR_IMP_CONSOLID", "N13,2"}}},
        {"76",
         219,
         219,
         {{"PAIS", "C7"},
          {"NM_MOEDA", "C40"},
          {"NR_ITEM", "N2"},
          {"NM_ADQUIR", "C60"},
          {"NR_ADQUIR", "C14"},
          {"DTA_ALIEN", "N8"},
          {"VR_ALIEN", "N13,2"},
          {"NR_QUANTIDADE", "N13,2"},
          {"VR_CUSTO", "*"},
          {"VR_CUSTOTOTAQUIS", "N13,2"},
          {"VR_GANHOCAPITAL", "N13,2"}}},
        {"77",
         91,
         91,
         {{"NR_ITEM", "N2"}, {"NM_MOEDA", "C40"}, {"VR_GANHOCAPITAL", "N13,2"}, {"VR_IMPOSTO", "N13,2"}}},
        {"78",
         88,
         88,
         {{"VR_BENSISENTO", "N13,2"},
          {"VR_BENSIMPOSTO", "N13,2"},
          {"VR_BENSEXCLUSIVO", "N13,2"},
          {"VR_ESPECIEIMPOSTO", "N13,2"},
          {"VR_ESPECIEEXCLUSIVO", "N13,2"}}},
    };
    return layouts;
}

// Turns one table into the full list of expected fields for a version, adding the common keys at
// both ends and working out each starting column from the widths before it.
std::vector<CampoEsperado> CamposCambiais(const LayoutCambial& layout, bool longa)
{
    std::vector<CampoEsperado> campos{{1, "NR_REG", "C2", true}, {3, "NR_CPF", "C11", true}};
    // Type and CPF take columns 1 to 13.
    int proxima = 14;
    for (const auto& [nome, spec] : layout.campos) {
        const char* efetiva = spec;
        // In the short version the field is skipped without advancing the column, so whatever
        // follows moves left. In record 71 IN_AJUSTEHABILITADA starts at column 221 in the short
        // version and at 312 in the long one, after seven more fields of 13.
        if (spec[0] == '+') {
            if (!longa)
                continue;
            // Steps over the plus sign, leaving a plain spec that Interpretar can read.
            efetiva = spec + 1;
        }
        if (spec[0] == '*')
            efetiva = longa ? "N13,4" : "N13,2";
        campos.push_back({proxima, nome, efetiva, false});
        proxima += Interpretar(QString::fromLatin1(efetiva)).tamanho;
    }
    // The control closes the line in both versions, so its column depends on everything placed
    // before it.
    campos.push_back({proxima, "NR_CONTROLE", "N10", true});
    return campos;
}

// Runs each test once per version of the currency export; the parameter is true for the long one.
class CatalogoCambial : public ::testing::TestWithParam<bool>
{
  protected:
    // The version is a shared setting, not an argument of the record, so it has to be set before
    // the test builds one. TearDown puts back false, or later tests in the same process would find
    // the long layouts.
    void SetUp() override { VersaoExportacao::SetMoedaEstrangeira(GetParam()); }
    void TearDown() override { VersaoExportacao::SetMoedaEstrangeira(false); }
};

TEST_P(CatalogoCambial, RegistrosSetentaASetentaEOitoNasDuasVersoes)
{
    const bool longa = GetParam();
    for (const LayoutCambial& layout : LayoutsCambiais()) {
        const QString tipo = QString::fromLatin1(layout.tipo);
        const int tamanho = longa ? layout.longo : layout.curto;
        const auto campos = CamposCambiais(layout, longa);
        // The document type alone does not decide the length; the same constructor call gives
        // either version, depending on the setting made in SetUp.
        TRegistroVCTXT cambial(DocVariacaoCambial, tipo);
        ConferirLayout(cambial, QStringLiteral("VC ") + tipo, tamanho, campos);
        // The declaration file carries them in the same layouts.
        TRegistroVeskTXT declaracao(DocDeclaracao, tipo);
        ConferirLayout(declaracao, QStringLiteral("DEC ") + tipo, tamanho, campos);
        // Checked after the layout comparison because that one covers names and columns, not
        // whether the type is really written into the line.
        EXPECT_TRUE(declaracao.GerarLinha().startsWith(tipo));
    }
}

// The header goes through both versions as well, to show that its 221 columns do not change with
// the setting.
TEST_P(CatalogoCambial, CabecalhoDaExportacao)
{
    TRegistroVCTXT cabecalho(DocVariacaoCambial, QStringLiteral("TO"));
    const std::vector<std::pair<const char*, const char*>> campos = {
        {"SISTEMA", "C8"},         {"ANO", "N4"},         {"IN_COMPLETA", "C1"},
        {"IN_RETIFICADORA", "C1"}, {"CD_SITESP", "C1"},   {"NR_CPF", "N11"},
        {"FILLER1", "C3"},         {"NM_NOME", "C60"},    {"FILLER2", "C4"},
        {"CGC_SW", "N14"},         {"NR_VERSAO", "N3"},   {"NR_INSTALACAO", "C28"},
        {"IN_MULT_VOL", "C1"},     {"IN_MIDIA", "C1"},    {"IN_TIPO_CONT", "C1"},
        {"NR_HASH", "N10"},        {"FILLER3", "C6"},     {"VERSAO_WINDOWS", "N1"},
        {"FILLER4", "C53"},        {"NR_CONTROLE", "N10"}};
    // The header does not use CamposCambiais, since it does not open with the type and CPF keys:
    // it starts at column 1 with SISTEMA.
    std::vector<CampoEsperado> esperados;
    int proxima = 1;
    for (const auto& [nome, spec] : campos) {
        // The control is the only key here; NR_CPF is an ordinary numeric field in this header,
        // unlike in the records.
        esperados.push_back({proxima, nome, spec, QLatin1String(nome) == QLatin1String("NR_CONTROLE")});
        proxima += Interpretar(QString::fromLatin1(spec)).tamanho;
    }
    ConferirLayout(cabecalho, QStringLiteral("TO"), 221, esperados);
}

// False runs the short layouts and true the long ones; without this line the TEST_P cases above
// would not run at all.
INSTANTIATE_TEST_SUITE_P(Versoes, CatalogoCambial, ::testing::Values(false, true));

} // namespace
