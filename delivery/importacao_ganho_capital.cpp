// The capital-gains export (ge5): its layouts, the header and line checks, and its assets.

#include "delivery/importacao_exportacoes.h"
#include "delivery/versao_exportacao.h"

#include "model/excecoes.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <limits>
#include <map>
#include <span>

namespace
{

// One row of a layout table. DefinirLayout adds the fields in the order of the rows, so moving or
// inserting a row shifts what is read from the rest of the line.
struct CampoPluv {
    const char* nome;
    const char* spec;
    bool longo; // only while the capital-gain version flag is on
};

// The header row set has no field tied to the version flag, and it must stay so: the header is
// parsed to learn the version, before the flag is set for the file.
const CampoPluv kHeader[] = {
    {"SISTEMA", "C8", false},        {"ANO", "C4", false},           {"FILLER1", "C2", false},
    {"SITESP", "N1", false},         {"NR_CPF", "N11", false},       {"FILLER2", "C3", false},
    {"NM_NOME", "C60", false},       {"CGCSW", "N14", false},        {"NR_VERSAO", "N3", false},
    {"NR_INSTALACAO", "C28", false}, {"CD_FINALIDADE", "C2", false}, {"NR_ERROS", "N3", false},
    {"NR_AVISOS", "N3", false},      {"FILLER3", "C67", false},
};

// The carried totals of one person. Importar turns each such record into one
// TransportesGanhoCapital, taking the CPF from the key field that DefinirLayout puts in front.
const CampoPluv k16[] = {
    {"NM_NOME", "C60", false},          {"VR_EXCLUSIVO", "N13,2", false}, {"VR_PEQUENO", "N13,2", false},
    {"VR_UNICOIMOVEL", "N13,2", false}, {"VR_REDUCAO", "N13,2", false},   {"VR_IMPOSTOPAGO", "N13,2", false},
};

// Real estate. The twelve rows bound to the flag stand at the end, so the fields before them keep
// their places in both versions of the export; ImportarImovel reads those twelve only under the
// same flag.
const CampoPluv k60[] = {
    {"NR_ITEM", "N2", false},
    {"NR_ADQUIR", "C14", false},
    {"NM_ADQUIR", "C60", false},
    {"TX_BEM", "C152", false},
    {"TX_OPER", "C43", false},
    {"NM_LOGRA", "C40", false},
    {"NR_NUMERO", "C6", false},
    {"NM_COMPLEM", "C21", false},
    {"NM_BAIRRO", "C20", false},
    {"NR_CEP", "C8", false},
    {"NM_MUNICIP", "C20", false},
    {"SG_UF", "C2", false},
    {"VR_CUSTO", "N13,2", false},
    {"VR_RESULTVISTA", "N13,2", false},
    {"IN_PERCENTUNICO", "I", false},
    {"VR_REDUNICO", "N5,2", false},
    {"VR_REDUCAO", "N13,2", false},
    {"VR_RESULTREDUZIDO", "N13,2", false},
    {"IN_PRAZO", "I", false},
    {"VR_RESULTPRAZO", "N13,2", false},
    {"VR_GANHODECAPITAL", "N13,2", false},
    {"VR_IMPOSTODEVIDO", "N13,2", false},
    {"VR_ISENTO", "N13,2", false},
    {"VR_EXCLUSIVO", "N13,2", false},
    {"VR_IMPOSTOPAGO", "N13,2", false},
    {"IN_P1", "I", false},
    {"IN_P2", "I", false},
    {"IN_BAIXO", "I", false},
    {"IN_OUTRIMO", "I", false},
    {"IN_OUTRALI", "I", false},
    {"IN_PEQUENOVALOR", "I", false},
    {"IN_UNICOIMOVEL", "I", false},
    {"IN_FICHAIDENT", "I", false},
    {"IN_FICHAAPURACAO", "I", false},
    {"IN_FICHAREDUCAO", "I", false},
    {"IN_FICHAPRAZO", "I", false},
    {"IN_FICHACALCULO", "I", false},
    {"IN_MP252", "C1", true},
    {"IN_REFORMA", "C1", true},
    {"FT_REDUCMP60", "N5,2", true},
    {"VR_REDUCMP60", "N13,2", true},
    {"VR_RESULTREDMP60", "N13,2", true},
    {"FT_REDUCMP35", "N5,2", true},
    {"VR_REDUCMP35", "N13,2", true},
    {"VR_RESULTREDMP35", "N13,2", true},
    {"VR_APLICA", "N13,2", true},
    {"PC_APLICA", "N5,2", true},
    {"VR_GANHOAPOSAPLICA", "N13,2", true},
    {"VR_IMPDEVAPLICA", "N13,2", true},
};

// Movable goods. No row depends on the flag, so this layout is the same in both versions. TX_OPER
// is narrower here than in record 60 (20 against 43), so the two tables can't be shared.
const CampoPluv k61[] = {
    {"NR_ITEM", "N2", false},
    {"NR_ADQUIR", "C14", false},
    {"NM_ADQUIR", "C60", false},
    {"TX_BEM", "C152", false},
    {"TX_OPER", "C20", false},
    {"VR_CUSTO", "N13,2", false},
    {"VR_RESULTVISTA", "N13,2", false},
    {"IN_PRAZO", "I", false},
    {"VR_RESULTPRAZO", "N13,2", false},
    {"VR_GANHODECAPITAL", "N13,2", false},
    {"VR_IMPOSTODEVIDO", "N13,2", false},
    {"VR_ISENTO", "N13,2", false},
    {"VR_EXCLUSIVO", "N13,2", false},
    {"VR_IMPOSTOPAGO", "N13,2", false},
    {"IN_BAIXO", "I", false},
    {"IN_PEQUENOVALOR", "I", false},
    {"IN_FICHAIDENT", "I", false},
    {"IN_FICHAAPURACAO", "I", false},
    {"IN_FICHAPRAZO", "I", false},
    {"IN_FICHACALCULO", "I", false},
};

// Shareholdings. Date and value of the sale stand in the asset's own record, unlike those of
// records 60 and 61, which come from record 63; that is why ImportarParticipacao does not call
// Venda.
const CampoPluv k62[] = {
    {"NR_ITEM", "N2", false},
    {"NR_ADQUIR", "C14", false},
    {"NM_ADQUIR", "C60", false},
    {"NR_SOC", "N14", false},
    {"NM_SOC", "C60", false},
    {"NM_CIDADE", "C20", false},
    {"SG_UF", "C2", false},
    {"DT_ALIEN", "N8", false},
    {"VR_ALIEN", "N13,2", false},
    {"VR_IMPOSTO", "N13,2", false},
    {"VR_CUSTO", "N13,2", false},
    {"VR_RESULTVISTA", "N13,2", false},
    {"IN_PRAZO", "I", false},
    {"VR_RESULTPRAZO", "N13,2", false},
    {"VR_GANHODECAPITAL", "N13,2", false},
    {"VR_IMPOSTODEVIDO", "N13,2", false},
    {"VR_IMP_RENDA_FONTE", "N13,2", false},
    {"VR_IMP_DEV_APOS_COMP", "N13,2", false},
    {"VR_ISENTO", "N13,2", false},
    {"VR_EXCLUSIVO", "N13,2", false},
    {"VR_IMPOSTOPAGO", "N13,2", false},
    {"IN_BAIXO", "I", false},
    {"IN_PEQUENOVALOR", "I", false},
    {"IN_FICHAIDENT", "I", false},
    {"IN_FICHACUSTO", "I", false},
    {"IN_FICHAAPURACAO", "I", false},
    {"IN_FICHAPRAZO", "I", false},
    {"IN_FICHACALCULO", "I", false},
    {"IN_ESPECIE", "C1", true},
};

// The sale of an asset of record 60 or 61. CD_NATUR tells which of the two NR_ITEM refers to (1
// for real estate, 2 for movable goods), as item 1 may exist in both.
const CampoPluv k63[] = {
    {"CD_NATUR", "N1", false},      {"NR_ITEM", "N2", false},           {"DT_AQUIS", "N8", false},
    {"DT_ALIEN", "N8", false},      {"VR_ALIEN", "N13,2", false},       {"VR_PAGO", "N13,2", false},
    {"VR_IMPOSTO", "N13,2", false}, {"VR_CUSTPERMUTA", "N13,2", false}, {"VR_APLICA", "N13,2", true},
};

// One month of receipts from a sale in instalments, for all three kinds of asset: CD_NATUR is 1
// for record 60, 2 for record 61 and 3 for record 62.
const CampoPluv k64[] = {
    {"CD_NATUR", "N1", false},
    {"NR_ITEM", "N2", false},
    {"NR_MES", "N2", false},
    {"VR_RECEB", "N13,2", false},
    {"PC_DIFER", "N5,2", false},
    {"VR_GANHO", "N13,2", false},
    {"VR_IMPDEV", "N13,2", false},
    {"VR_IMP_RENDA_FONTE", "N13,2", false},
    {"VR_IMP_DEV_APOS_COMP", "N13,2", false},
    {"VR_IMPPAGO", "N13,2", false},
    {"VR_APLICA", "N13,2", true},
    {"PC_APLICA", "N5,2", true},
    {"VR_GANHOAPOSAPLICA", "N13,2", true},
    {"VR_IMPDEVAPLICA", "N13,2", true},
};

// Acquisition costs of a shareholding, matched to record 62 by NR_ITEM alone since no other kind
// of asset uses them. VR_PONDER has four decimals where the other values have two.
const CampoPluv k65[] = {
    {"NR_ITEM", "N2", false},      {"CD_ESPECIE", "N1", false},  {"QT_ALIEN", "N10", false},
    {"VR_PONDER", "N13,4", false}, {"VR_CUSTO", "N13,2", false},
};

// Yearly reductions of a real-estate item, used only when its record 60 does not declare a single
// percentage (IN_PERCENTUNICO).
const CampoPluv k66[] = {
    {"NR_ITEM", "N2", false},     {"NR_ANO", "N4", false},       {"VR_PARCELA", "N13,2", false},
    {"PC_COEF", "N5,2", false},   {"VR_PASRED", "N13,2", false}, {"PC_REDUC", "N5,2", false},
    {"VR_REDUC", "N13,2", false},
};

// Instalments of a renovation, used only for a real-estate item whose IN_REFORMA is "S", a field
// that exists only while the flag is on.
const CampoPluv k68[] = {
    {"NR_ITEM", "N2", false},       {"NR_ANO", "N4", false},    {"NR_MES", "N2", false},
    {"VR_PARCELA", "N13,2", false}, {"PC_PARC", "N5,2", false}, {"PC_RED_PAR", "N5,2", false},
    {"PC_REDUC", "N5,2", false},
};

// Answers an empty span for a type without a table, so a line of such a type gets a layout of the
// two key fields and the control number alone.
std::span<const CampoPluv> CamposPluv(const QString& tipo)
{
    // Built once, on the first call. The spans own nothing: they point into the arrays above,
    // which live as long as the program.
    static const std::map<QString, std::span<const CampoPluv>> tabela = {
        {"PL", kHeader}, {"16", k16}, {"60", k60}, {"61", k61}, {"62", k62},
        {"63", k63},     {"64", k64}, {"65", k65}, {"66", k66}, {"68", k68}};
    const auto achado = tabela.find(tipo);
    return achado == tabela.end() ? std::span<const CampoPluv>() : achado->second;
}

} // namespace

// The layout is settled here, with the version flag as it stands at this moment. A record built
// before the flag changes keeps its old layout.
TRegistroPluvTXT::TRegistroPluvTXT(int tipoDocumento, const QString& tipoRegistro)
{
    // Inside a constructor the virtual call reaches this class's own DefinirLayout, not that of a
    // class derived from it.
    DefinirLayout(tipoDocumento, tipoRegistro);
}

// Puts a line together as key fields, then the fields of the type's table, then the control
// number. The document kind plays no part: the record type alone chooses the layout.
void TRegistroPluvTXT::DefinirLayout(int, const QString& tipoRegistro)
{
    IniciarLayout(tipoRegistro);
    const bool header = tipoRegistro == QLatin1String("PL");
    // The header opens with SISTEMA, whose text starts with the letters "PL" themselves, and
    // carries its CPF further on, so it gets neither of the two leading keys.
    if (!header) {
        AdicionarCampoChave(QStringLiteral("NR_REG"), QStringLiteral("C2"), true);
        AdicionarCampoChave(QStringLiteral("NR_CPF"), QStringLiteral("C11"), true);
    }
    // Leaving out the flagged rows in a short export matters for more than those fields: with them
    // in the layout, NR_CONTROLE would be looked for beyond its place.
    const bool longa = VersaoExportacao::GanhoCapital();
    for (const CampoPluv& campo : CamposPluv(tipoRegistro))
        if (!campo.longo || longa)
            AdicionarCampo(QString::fromLatin1(campo.nome), QString::fromLatin1(campo.spec));
    AdicionarCampoChave(QStringLiteral("NR_CONTROLE"), QStringLiteral("N10"), true);
}

// Worked through for "AB": 65 times 1 plus 66 times 2 gives 197, answered as "00197". An empty
// text gives "00000". The weights make two swapped characters change the sum: "BA" gives 196.
QString ControleLinhaPluv(const QString& texto)
{
    // The sum runs over Windows-1252 bytes, where an accented letter is one byte. In UTF-8 "é"
    // would be two, changing the sum and moving the weight of everything after it.
    const QByteArray bytes = TClasseStr::ParaWindows1252(texto);
    qint64 soma = 0;
    int peso = 1;
    for (char c : bytes) {
        // Without the cast, a platform where char is signed would take "é" (byte 233) as -23; as
        // unsigned it counts 233 modulo 127, that is 106.
        soma += (static_cast<unsigned char>(c) % ModuloControleLinhaPluv) * peso;
        peso = peso == PesoMaximoControleLinhaPluv ? 1 : peso + 1;
    }
    // Keeps the low five digits of a long sum (123456 gives "23456") and fills a short one with
    // zeros, so the result can be compared as text with the end of the line.
    return QString::number(soma).right(5).rightJustified(5, u'0');
}

namespace
{

// The whole file, checked and parsed before the declaration is touched.
struct ArquivoPluv {
    // Records by their two-character type, each list in the order of the file. That order decides
    // the numbers the assets receive.
    std::map<QString, ListaRegistros> registros;

    // The steps depend on one another: the header is recognised, its version sets the flag, every
    // later line passes its control digits, and only then are records built with the layout the
    // flag chose. An exception at any step leaves no object, so whoever holds an ArquivoPluv holds
    // a file that passed them all.
    explicit ArquivoPluv(const QString& caminho)
    {
        DocumentoTXT::Progresso nenhum;
        QStringList linhas;
        {
            // A reader used only for its raw lines. The two overrides exist because the base class
            // asks for them; records are built further down, after the checks.
            struct Leitor : DocumentoTXT {
                using DocumentoTXT::DocumentoTXT;
                QStringList GerarLinhas(ListaRegistros) override { return {}; }
                ListaRegistros CriarRegistros(const QStringList&, int, const QString&) override { return {}; }
            } leitor(DocGanhoCapital, nenhum, caminho);
            leitor.Carregar();
            // The lines are copied out because the reader ends with this block.
            linhas = leitor.Linhas();
        }
        // The test for an empty file comes first, as first() may not be called on an empty list.
        if (linhas.isEmpty() || !linhas.first().startsWith(QLatin1String("PLUV2005")))
            throw EInvalido(QStringLiteral("Arquivo não foi gerado pelo Programa Ridizo vu Dovizov 2005.\r"
                                           "Operação cancelada."));
        TRegistroPluvTXT header(DocGanhoCapital, QStringLiteral("PL"));
        header.LerLinha(linhas.first());
        // The flag is program-wide, not part of this object: it stays set after the constructor
        // and is read again by DefinirLayout and by the functions that build the assets. It is
        // assigned for every file, so a long export read earlier does not leave it on for a short
        // one.
        VersaoExportacao::SetGanhoCapital(header.GetCampo(QStringLiteral("NR_VERSAO")).GetConteudo() ==
                                          QLatin1String("20"));
        // A loop of its own, ahead of the parsing, so that damage in any line is reported as such
        // and not as a field that fails to convert.
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QString& linha = linhas[i];
            // The length is tested first because chopped(5) needs at least five characters. The
            // last five are the stored digits and everything before them is what they cover.
            if (linha.size() < 5 || ControleLinhaPluv(linha.chopped(5)) != linha.right(5))
                throw EInvalido(
                    QStringLiteral("As informações da declaração foram corrompidas após sua gravação, "
                                   "no registro %1.")
                        .arg(linha.left(2)));
        }
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            // The first two characters choose the layout; the control digits were already
            // compared, so they are as the export wrote them.
            const QString tipo = linhas[i].left(2);
            auto registro = std::make_unique<TRegistroPluvTXT>(DocGanhoCapital, tipo);
            registro->LerLinha(linhas[i]);
            if (tipo == QLatin1String("65")) {
                const qint64 especie = registro->GetCampo(QStringLiteral("CD_ESPECIE")).GetComoInteiro();
                // ImportarParticipacao uses this code less one as an index into DescricoesEspecie,
                // which has four entries; 0 or 5 would read outside it.
                if (especie < 1 || especie > 4)
                    throw EInvalido(QStringLiteral("Código de espécie de ação inválido (%1) no registro 65.")
                                        .arg(especie));
                // The stored quantity is an int: a larger one would come in wrapped round.
                const qint64 quantidade = registro->GetCampo(QStringLiteral("QT_ALIEN")).GetComoInteiro();
                // The field has room for ten digits, up to 9999999999, while a 32-bit int ends at
                // 2147483647.
                if (quantidade > std::numeric_limits<int>::max())
                    throw EInvalido(
                        QStringLiteral("Quantidade alienada inválida (%1) no registro 65.").arg(quantidade));
            }
            registros[tipo].push_back(std::move(registro));
        }
    }

    // A type absent from the file gets an empty list, so callers can loop without asking; that
    // insertion is why the method is not const. Lists already handed out stay valid, since a
    // std::map does not move its entries: ImportarImovel asks for "66" while its caller is still
    // going through "60".
    const ListaRegistros& Do(const char* tipo) { return registros[QString::fromLatin1(tipo)]; }
};

const TCampoTXT& CampoRegistroGC(const TRegistroTXT& r, const char* nome)
{
    return r.GetCampo(QLatin1String(nome));
}

// True for exactly "S"; any other content, blank included, counts as no. Where blank must be told
// apart from no, the caller has to look at the field itself.
bool Ind(const TRegistroTXT& r, const char* nome)
{
    const TCampoTXT& campo = CampoRegistroGC(r, nome);
    return campo.GetConteudo() == QLatin1String("S");
}

// `item` is the number the asset has in the file, not the one it receives in the declaration.
// Comparing numbers rather than text makes "01" and "1" the same item.
bool MesmoItem(const TRegistroTXT& r, qint64 item)
{
    return CampoRegistroGC(r, "NR_ITEM").GetComoInteiro() == item;
}

// Collects the months of one asset from all records 64 and sums them into its totals. Receipts of
// 1000.00 in March and 500.00 in May leave a total received of 1500.00. `item` and `natureza` must
// both match, or an asset would take in months of another kind that has the same number.
void Meses(BemGanhoCapital& bem, const ListaRegistros& meses, qint64 item, int natureza)
{
    auto colecao = std::make_unique<ColecaoCalculoPrazoGanhoCapital>();
    double recebido = 0, fonte = 0, aposComp = 0;
    for (const auto& r : meses) {
        if (!MesmoItem(*r, item) || CampoRegistroGC(*r, "CD_NATUR").GetComoInteiro() != natureza)
            continue;
        const int numero = static_cast<int>(CampoRegistroGC(*r, "NR_MES").GetComoInteiro());
        auto mes = std::make_unique<CalculoPrazoGanhoCapital>();
        mes->SetMesRecebimento(numero);
        mes->SetRecebido(CampoRegistroGC(*r, "VR_RECEB").GetComoDecimal());
        mes->SetPercentDiferimento(CampoRegistroGC(*r, "PC_DIFER").GetComoDecimal());
        mes->SetGanhoCapital(CampoRegistroGC(*r, "VR_GANHO").GetComoDecimal());
        mes->SetImpostoDevido(CampoRegistroGC(*r, "VR_IMPDEV").GetComoDecimal());
        mes->SetImpostoRendaFonte(CampoRegistroGC(*r, "VR_IMP_RENDA_FONTE").GetComoDecimal());
        mes->SetImpostoAposComp(CampoRegistroGC(*r, "VR_IMP_DEV_APOS_COMP").GetComoDecimal());
        mes->SetImpostoPago(CampoRegistroGC(*r, "VR_IMPPAGO").GetComoDecimal());
        // These four fields are in the layout only while the flag is on, so they are asked for
        // under the same condition.
        if (VersaoExportacao::GanhoCapital()) {
            mes->SetAplicado(CampoRegistroGC(*r, "VR_APLICA").GetComoDecimal());
            mes->SetPercentAplica(CampoRegistroGC(*r, "PC_APLICA").GetComoDecimal());
            mes->SetGanhoAposAplica(CampoRegistroGC(*r, "VR_GANHOAPOSAPLICA").GetComoDecimal());
            mes->SetImpDevAplica(CampoRegistroGC(*r, "VR_IMPDEVAPLICA").GetComoDecimal());
        }
        // The sums are taken from the month before std::move hands it to the collection;
        // afterwards `mes` is null.
        recebido += mes->GetRecebido();
        fonte += mes->GetImpostoRendaFonte();
        aposComp += mes->GetImpostoAposComp();
        // Set inside the loop on purpose of the result: an asset with no matching month keeps the
        // totals it had, such as the two tax values ImportarParticipacao takes from record 62,
        // while one matching month is enough to replace them.
        bem.SetTotalRecebidoPrazo(recebido);
        bem.SetImpostoRendaFonte(fonte);
        bem.SetImpostoAposComp(aposComp);
        // The collection has rows for months 1 to 12 only. A record with another number still
        // counts in the totals but gets no row.
        if (numero >= 1 && numero <= 12)
            colecao->Alterar(numero, std::move(mes));
    }
    bem.SetColecaoCPGC(std::move(colecao));
}

// Fills what records 60, 61 and 62 have under the same names; a field added here must exist in all
// three tables. It runs before the other steps of each importer, because some of them replace
// values set here: the tax paid in Venda, the low-value mark in ImportarParticipacao.
void Comum(BemGanhoCapital& bem, const TRegistroTXT& r)
{
    bem.SetCPFContribuinte(CampoRegistroGC(r, "NR_CPF").GetConteudo());
    bem.SetCGCCPFAdquirente(CampoRegistroGC(r, "NR_ADQUIR").GetConteudo());
    bem.SetNomeAdquirente(CampoRegistroGC(r, "NM_ADQUIR").GetConteudo());
    bem.SetCusto(CampoRegistroGC(r, "VR_CUSTO").GetComoDecimal());
    bem.SetResultado1(CampoRegistroGC(r, "VR_RESULTVISTA").GetComoDecimal());
    bem.SetIndAlienacaoPrazo(Ind(r, "IN_PRAZO"));
    bem.SetGanhoCapital(CampoRegistroGC(r, "VR_GANHODECAPITAL").GetComoDecimal());
    bem.SetImpostoDevido(CampoRegistroGC(r, "VR_IMPOSTODEVIDO").GetComoDecimal());
    bem.SetIsento(CampoRegistroGC(r, "VR_ISENTO").GetComoDecimal());
    bem.SetExclusivo(CampoRegistroGC(r, "VR_EXCLUSIVO").GetComoDecimal());
    bem.SetImpostoPago(CampoRegistroGC(r, "VR_IMPOSTOPAGO").GetComoDecimal());
    bem.SetIndConjuntoBensBaixoVlr(Ind(r, "IN_BAIXO"));
    bem.SetIndBemIsentoPeqValor(Ind(r, "IN_PEQUENOVALOR"));
    bem.SetIndFichaIdentif(Ind(r, "IN_FICHAIDENT"));
    bem.SetIndFichaApuracao(Ind(r, "IN_FICHAAPURACAO"));
    bem.SetIndFichaPrazo(Ind(r, "IN_FICHAPRAZO"));
    bem.SetIndFichaCalculo(Ind(r, "IN_FICHACALCULO"));
}

// Completes an asset with its record 63, found by item and kind. If several match, the last one's
// dates and sale value stay.
void Venda(BemComumImovelMovelGanhoCapital& bem, ArquivoPluv& arquivo, qint64 item, int natureza)
{
    for (const auto& r : arquivo.Do("63")) {
        if (!MesmoItem(*r, item) || CampoRegistroGC(*r, "CD_NATUR").GetComoInteiro() != natureza)
            continue;
        bem.SetDataAquisicao(CampoRegistroGC(*r, "DT_AQUIS").GetComoData());
        bem.SetDataAlienacao(CampoRegistroGC(*r, "DT_ALIEN").GetComoData());
        bem.SetAlienacao(CampoRegistroGC(*r, "VR_ALIEN").GetComoDecimal());
        // Only real estate has an exchange cost and an applied value. The applied value set here
        // replaces the one ImportarImovel took from record 60.
        if (auto* imovel = dynamic_cast<BemImovelGanhoCapital*>(&bem)) {
            imovel->SetCustoPermuta(CampoRegistroGC(*r, "VR_CUSTPERMUTA").GetComoDecimal());
            if (VersaoExportacao::GanhoCapital())
                imovel->SetValorAplicado(CampoRegistroGC(*r, "VR_APLICA").GetComoDecimal());
        }
        // Only a positive value replaces the tax paid taken from the asset's record: with 100.00
        // there, a record 63 with 80.00 leaves 80.00, and one with zero leaves 100.00.
        if (CampoRegistroGC(*r, "VR_IMPOSTO").GetComoDecimal() > 0)
            bem.SetImpostoPago(CampoRegistroGC(*r, "VR_IMPOSTO").GetComoDecimal());
    }
}

// Builds one real-estate asset from its record 60 and the dependent records 63, 64, 66 and 68.
// `numero` is its new number in the declaration, while the dependent records are found by the
// file's own NR_ITEM; mixing the two would attach another asset's rows. Nothing of the declaration
// is touched, so Verificar can use it as well.
std::unique_ptr<BemImovelGanhoCapital> ImportarImovel(const TRegistroTXT& r, int numero, ArquivoPluv& arquivo)
{
    auto bem = std::make_unique<BemImovelGanhoCapital>();
    const qint64 item = CampoRegistroGC(r, "NR_ITEM").GetComoInteiro();
    bem->SetNumeroItem(numero);
    Comum(*bem, r);
    bem->SetDescricaoBem(CampoRegistroGC(r, "TX_BEM").GetConteudo());
    bem->SetDescricaoOperacao(CampoRegistroGC(r, "TX_OPER").GetConteudo());
    bem->SetEnderecoLogradouro(CampoRegistroGC(r, "NM_LOGRA").GetConteudo());
    bem->SetEnderecoNumero(CampoRegistroGC(r, "NR_NUMERO").GetConteudo());
    bem->SetEnderecoComplemento(CampoRegistroGC(r, "NM_COMPLEM").GetConteudo());
    bem->SetEnderecoBairro(CampoRegistroGC(r, "NM_BAIRRO").GetConteudo());
    bem->SetEnderecoCEP(CampoRegistroGC(r, "NR_CEP").GetConteudo());
    bem->SetEnderecoMunicipio(CampoRegistroGC(r, "NM_MUNICIP").GetConteudo());
    bem->SetEnderecoUF(CampoRegistroGC(r, "SG_UF").GetConteudo());
    bem->SetIndReducaoUnica(Ind(r, "IN_PERCENTUNICO"));
    bem->SetTotalReducaoDiferida(CampoRegistroGC(r, "VR_REDUCAO").GetComoDecimal());
    bem->SetResultado2(CampoRegistroGC(r, "VR_RESULTREDUZIDO").GetComoDecimal());
    bem->SetResultado3(CampoRegistroGC(r, "VR_RESULTPRAZO").GetComoDecimal());
    bem->SetIndRedAmpliacaoReforma(Ind(r, "IN_P1"));
    bem->SetIndRedAquisParcelada(Ind(r, "IN_P2"));
    bem->SetIndPropriedadeOutroImov(Ind(r, "IN_OUTRIMO"));
    bem->SetIndOutraAlienacao(Ind(r, "IN_OUTRALI"));
    bem->SetIndUnicoImovel(Ind(r, "IN_UNICOIMOVEL"));
    bem->SetIndFichaReducao(Ind(r, "IN_FICHAREDUCAO"));
    if (VersaoExportacao::GanhoCapital()) {
        bem->SetIndMP252(CampoRegistroGC(r, "IN_MP252").GetConteudo());
        bem->SetIndReforma(CampoRegistroGC(r, "IN_REFORMA").GetConteudo());
        bem->SetFatorReducao60(CampoRegistroGC(r, "FT_REDUCMP60").GetComoDecimal());
        bem->SetValorReducao60(CampoRegistroGC(r, "VR_REDUCMP60").GetComoDecimal());
        bem->SetValorResultadoAposReduc60(CampoRegistroGC(r, "VR_RESULTREDMP60").GetComoDecimal());
        bem->SetFatorReducao35(CampoRegistroGC(r, "FT_REDUCMP35").GetComoDecimal());
        bem->SetValorReducao35(CampoRegistroGC(r, "VR_REDUCMP35").GetComoDecimal());
        bem->SetValorResultadoAposReduc35(CampoRegistroGC(r, "VR_RESULTREDMP35").GetComoDecimal());
        bem->SetValorAplicado(CampoRegistroGC(r, "VR_APLICA").GetComoDecimal());
        bem->SetPercentualAplicado(CampoRegistroGC(r, "PC_APLICA").GetComoDecimal());
        bem->SetValorGanhoAposValorAplicado(CampoRegistroGC(r, "VR_GANHOAPOSAPLICA").GetComoDecimal());
        bem->SetValorImpostoDevidoAposReAplicado(CampoRegistroGC(r, "VR_IMPDEVAPLICA").GetComoDecimal());
    }
    auto reducoes = std::make_unique<ColecaoReducaoImovelGanhoCapital>();
    // With a single percentage the collection gets one row, made from record 60 itself, and any
    // records 66 of the item are left aside. Otherwise each of them becomes a row, in file order.
    if (bem->GetIndReducaoUnica()) {
        auto unica = std::make_unique<ReducaoImovelGanhoCapital>();
        unica->SetPercentualReducao(CampoRegistroGC(r, "VR_REDUNICO").GetComoDecimal());
        unica->SetReducao(CampoRegistroGC(r, "VR_REDUCAO").GetComoDecimal());
        reducoes->GetLista().push_back(std::move(unica));
    } else {
        for (const auto& l : arquivo.Do("66"))
            if (MesmoItem(*l, item)) {
                auto reducao = std::make_unique<ReducaoImovelGanhoCapital>();
                reducao->SetAno(CampoRegistroGC(*l, "NR_ANO").GetConteudo());
                reducao->SetParcela(CampoRegistroGC(*l, "VR_PARCELA").GetComoDecimal());
                reducao->SetCoeficienteCusto(CampoRegistroGC(*l, "PC_COEF").GetComoDecimal());
                reducao->SetPassivelReducao(CampoRegistroGC(*l, "VR_PASRED").GetComoDecimal());
                reducao->SetPercentualReducao(CampoRegistroGC(*l, "PC_REDUC").GetComoDecimal());
                reducao->SetReducao(CampoRegistroGC(*l, "VR_REDUC").GetComoDecimal());
                reducoes->GetLista().push_back(std::move(reducao));
            }
    }
    bem->SetColecaoReducao(std::move(reducoes));
    // The mark was read above only while the flag was on, so a short export brings no renovation
    // rows from the file.
    if (bem->GetIndReforma() == QLatin1String("S")) {
        auto reformas = std::make_unique<ColecaoReformaImovelGanhoCapital>();
        for (const auto& l : arquivo.Do("68"))
            if (MesmoItem(*l, item)) {
                auto reforma = std::make_unique<ReformaImovelGanhoCapital>();
                reforma->SetAno(CampoRegistroGC(*l, "NR_ANO").GetConteudo());
                reforma->SetMes(CampoRegistroGC(*l, "NR_MES").GetConteudo());
                reforma->SetParcela(CampoRegistroGC(*l, "VR_PARCELA").GetComoDecimal());
                reforma->SetCoeficienteCusto(CampoRegistroGC(*l, "PC_PARC").GetComoDecimal());
                reforma->SetPercentualReducaoParcela(CampoRegistroGC(*l, "PC_RED_PAR").GetComoDecimal());
                reforma->SetPercentualReducaoFinal(CampoRegistroGC(*l, "PC_REDUC").GetComoDecimal());
                reformas->GetLista().push_back(std::move(reforma));
            }
        bem->SetColecaoReforma(std::move(reformas));
    }
    // Comes after Comum and the applied values above, as the sale record has the last word on both
    // the tax paid and the applied value.
    Venda(*bem, arquivo, item, 1);
    Meses(*bem, arquivo.Do("64"), item, 1);
    return bem;
}

// Works as ImportarImovel does, with kind 2 and no reductions or renovations. The result of the
// instalment sale goes to the second result here, while real estate keeps it in the third, its
// second being the reduced result.
std::unique_ptr<BemMovelGanhoCapital> ImportarMovel(const TRegistroTXT& r, int numero, ArquivoPluv& arquivo)
{
    auto bem = std::make_unique<BemMovelGanhoCapital>();
    const qint64 item = CampoRegistroGC(r, "NR_ITEM").GetComoInteiro();
    bem->SetNumeroItem(numero);
    Comum(*bem, r);
    bem->SetDescricaoBem(CampoRegistroGC(r, "TX_BEM").GetConteudo());
    bem->SetDescricaoOperacao(CampoRegistroGC(r, "TX_OPER").GetConteudo());
    bem->SetResultado2(CampoRegistroGC(r, "VR_RESULTPRAZO").GetComoDecimal());
    Venda(*bem, arquivo, item, 2);
    Meses(*bem, arquivo.Do("64"), item, 2);
    return bem;
}

// Indexed by CD_ESPECIE less one, so code 3 gives "Quota". The order is bound to the codes, and
// the number of entries to the 1 to 4 check in ArquivoPluv.
const char* const DescricoesEspecie[] = {"Ação preferencial nominativa", "Ação ordinária nominativa", "Quota",
                                         "Outras"};

// Builds a shareholding from its record 62, the costs in records 65 and the months in records 64
// of kind 3.
std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> ImportarParticipacao(const TRegistroTXT& r, int numero,
                                                                            ArquivoPluv& arquivo)
{
    auto bem = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
    const qint64 item = CampoRegistroGC(r, "NR_ITEM").GetComoInteiro();
    bem->SetNumeroItem(numero);
    // The value a new object starts with, kept before Comum overwrites it.
    const bool baixo = bem->GetIndConjuntoBensBaixoVlr();
    Comum(*bem, r);
    // Comum turned anything but "S" into no. When GetComoSimNao answers below zero, the starting
    // value is put back instead.
    bem->SetIndConjuntoBensBaixoVlr(CampoRegistroGC(r, "IN_BAIXO").GetComoSimNao() < 0 ? baixo
                                                                                       : Ind(r, "IN_BAIXO"));
    bem->SetCNPJSociedade(CampoRegistroGC(r, "NR_SOC").GetConteudo());
    bem->SetNomeSociedade(CampoRegistroGC(r, "NM_SOC").GetConteudo());
    bem->SetCidadeSociedade(CampoRegistroGC(r, "NM_CIDADE").GetConteudo());
    bem->SetSiglaUF(CampoRegistroGC(r, "SG_UF").GetConteudo());
    bem->SetDataAlienacao(CampoRegistroGC(r, "DT_ALIEN").GetComoData());
    bem->SetAlienacao(CampoRegistroGC(r, "VR_ALIEN").GetComoDecimal());
    bem->SetResultado2(CampoRegistroGC(r, "VR_RESULTPRAZO").GetComoDecimal());
    // These two values hold only for an asset without records 64; when there are any, Meses
    // replaces both with the sums of the months.
    bem->SetImpostoRendaFonte(CampoRegistroGC(r, "VR_IMP_RENDA_FONTE").GetComoDecimal());
    bem->SetImpostoAposComp(CampoRegistroGC(r, "VR_IMP_DEV_APOS_COMP").GetComoDecimal());
    bem->SetIndFichaCusto(Ind(r, "IN_FICHACUSTO"));
    if (VersaoExportacao::GanhoCapital())
        bem->SetEspecie(CampoRegistroGC(r, "IN_ESPECIE").GetConteudo());
    auto custos = std::make_unique<ColecaoCustoAquisicaoGanhoCapital>();
    for (const auto& l : arquivo.Do("65"))
        if (MesmoItem(*l, item)) {
            auto custo = std::make_unique<CustoAquisicaoParticipacaoSocietaria>();
            const int especie = static_cast<int>(CampoRegistroGC(*l, "CD_ESPECIE").GetComoInteiro());
            custo->SetCodigoEspecie(especie);
            // The index relies on the constructor of ArquivoPluv having refused codes outside 1 to
            // 4.
            custo->SetDescricaoEspecie(QString::fromUtf8(DescricoesEspecie[especie - 1]));
            custo->SetQuantidadeAlienada(static_cast<int>(CampoRegistroGC(*l, "QT_ALIEN").GetComoInteiro()));
            // The digits are read as a whole number and scaled here to four decimals: 123456
            // becomes 12.3456.
            custo->SetValorPonderado(
                static_cast<long double>(CampoRegistroGC(*l, "VR_PONDER").GetComoInteiro()) / 10000.0L);
            custo->SetValorCusto(CampoRegistroGC(*l, "VR_CUSTO").GetComoDecimal());
            custos->GetLista().push_back(std::move(custo));
        }
    bem->SetColecaoCAGC(std::move(custos));
    Meses(*bem, arquivo.Do("64"), item, 3);
    return bem;
}

} // namespace

// Building the assets and dropping them runs the same conversions as an import, so a field that
// fails to convert shows up here. The numbers given are of no consequence, which is why one
// counter serves all three kinds.
void ImportadorGanhoCapital::Verificar(const QString& caminho)
{
    ArquivoPluv arquivo(caminho);
    int numero = 0;
    for (const auto& r : arquivo.Do("60"))
        ImportarImovel(*r, ++numero, arquivo);
    for (const auto& r : arquivo.Do("61"))
        ImportarMovel(*r, ++numero, arquivo);
    for (const auto& r : arquivo.Do("62"))
        ImportarParticipacao(*r, ++numero, arquivo);
}

// Everything that can fail because of the file happens outside the change of the store; inside it
// there are only the deletion, the additions and the saves, working on objects already built.
void ImportadorGanhoCapital::Importar(const IdDeclaracao& id, const QString& caminho, const QString& chave)
{
    // Read and checked whole first; the assets are built before anything of the person goes.
    ArquivoPluv arquivo(caminho);
    auto fachada = FabricaVesk::ObterFachada();
    std::vector<TransportesGanhoCapital> transportes;
    // All records 16 are gathered first and added later, inside the change.
    for (const auto& r : arquivo.Do("16")) {
        TransportesGanhoCapital t;
        t.SetCPFContribuinte(CampoRegistroGC(*r, "NR_CPF").GetConteudo());
        t.SetTotalExclusivo(CampoRegistroGC(*r, "VR_EXCLUSIVO").GetComoDecimal());
        t.SetTotalPequenoValor(CampoRegistroGC(*r, "VR_PEQUENO").GetComoDecimal());
        t.SetTotalUnicoImovel(CampoRegistroGC(*r, "VR_UNICOIMOVEL").GetComoDecimal());
        t.SetTotalReducao(CampoRegistroGC(*r, "VR_REDUCAO").GetComoDecimal());
        t.SetTotalImpostoPago(CampoRegistroGC(*r, "VR_IMPOSTOPAGO").GetComoDecimal());
        transportes.push_back(t);
    }
    // Numbers follow the highest of each kind that stays (the person's own are replaced).
    const QString raiz = chave.left(8);
    // The highest item number among the assets that will remain, or 0 when there are none. With
    // items 1 and 5 of the person and 2 and 4 of another, the answer is 4 and the first imported
    // asset becomes 5. The test for an empty `raiz` is needed because every text starts with an
    // empty one: without it all assets would count as the person's and none would be numbered
    // after.
    const auto maiorRestante = [&](const std::shared_ptr<IIteratorGanhoCapital>& bens) {
        int maior = 0;
        for (int i = 0; bens && i < bens->Quantidade(); ++i)
            if (raiz.isEmpty() || !bens->Obter(i)->GetCPFContribuinte().startsWith(raiz))
                maior = std::max(maior, bens->Obter(i)->GetNumeroItem());
        return maior;
    };
    // Read before the deletion, so the person's own assets are still in the list and have to be
    // passed over by CPF.
    int proximo = maiorRestante(fachada->RecuperarBensImoveis(id));
    std::vector<std::unique_ptr<BemImovelGanhoCapital>> imoveis;
    for (const auto& r : arquivo.Do("60"))
        imoveis.push_back(ImportarImovel(*r, ++proximo, arquivo));
    // Each kind has its own numbering, so the counter starts again from what remains of that kind.
    proximo = maiorRestante(fachada->RecuperarBensMoveis(id));
    std::vector<std::unique_ptr<BemMovelGanhoCapital>> moveis;
    for (const auto& r : arquivo.Do("61"))
        moveis.push_back(ImportarMovel(*r, ++proximo, arquivo));
    proximo = maiorRestante(fachada->RecuperarBensParticipacao(id));
    std::vector<std::unique_ptr<BemParticipacaoSocietariaGanhoCapital>> participacoes;
    for (const auto& r : arquivo.Do("62"))
        participacoes.push_back(ImportarParticipacao(*r, ++proximo, arquivo));

    // The deletion and the four saves after it are one change of the store: a failure at any of
    // them leaves the stored declaration, and what the program holds, as they were.
    fachada->AlterarDeclaracoes({id.GetIDDeclaracao()}, [&] {
        // The old assets go before the new ones are added: both carry the same person's CPF, which
        // could not tell them apart afterwards.
        fachada->ExcluirBensGanhosCapitalDoCPF(id, raiz);
        fachada->RecuperarTransportesGanhosCapital(id);
        for (const TransportesGanhoCapital& t : transportes)
            fachada->IncluirItemTransporteGanhosCapital(id, t);
        fachada->SalvarTransportesGanhosCapital(id);
        fachada->RecuperarBensImoveis(id);
        // The assets are moved out of the vectors, which keep null pointers, so this body can do
        // its work only once; a second run would need them built again.
        for (auto& bem : imoveis)
            fachada->IncluirBemImovel(id, std::move(bem));
        fachada->SalvarBensImoveis(id);
        fachada->RecuperarBensMoveis(id);
        for (auto& bem : moveis)
            fachada->IncluirBemMovel(id, std::move(bem));
        fachada->SalvarBensMoveis(id);
        fachada->RecuperarBensParticipacao(id);
        for (auto& bem : participacoes)
            fachada->IncluirBemParticipacao(id, std::move(bem));
        fachada->SalvarBensParticipacao(id);
    });
}
