// Reading a declaration file of this year into the stored declaration of the same taxpayer. The
// whole file is parsed and checked (every line's length, fields and control) before the
// declaration is touched, so a damaged file is refused with the file and line that failed and
// leaves the declaration as it was.

#include "delivery/importacao_exportacoes.h"
#include "delivery/integridade_declaracao.h"
#include "delivery/leitura_declaracao_comum.h"
#include "delivery/repositorio_declaracao.h"
#include "delivery/versao_exportacao.h"

#include "model/alimentando.h"
#include "model/declaracao_completa.h"
#include "model/declaracao_simplificada.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "model/outros_rendimentos.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <atomic>
#include <map>

namespace leitura_txt
{

namespace
{
// Counts the calls to LerTudo. Atomic, so readings on different threads do not lose an increment.
std::atomic<long> leiturasInteiras{0};
} // namespace

// Lets a caller compare the count before and after an operation to learn how many full readings it
// cost.
long LeiturasInteiras()
{
    return leiturasInteiras.load();
}

// Every line after the header as a record of its type, its control checked (this year's file);
// an error names the file and the line.
Registros LerTudo(const DocumentoAjusteTXT& documento, int tipoDocumento)
{
    // Last year's file: only the records carried over have a layout.
    static const QStringList TiposExercicioAnterior = {"16", "25", "27", "28", "29",
                                                       "30", "50", "53", "54", "55"};
    // Incremented before the loop, so a reading that ends in an exception counts too.
    ++leiturasInteiras;
    Registros registros;
    const QStringList& linhas = documento.Linhas();
    // Index 0 is the header, which is checked separately by ValidarHeader.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString tipo = linhas[i].left(2);
        // Lines of these three types build no record here: they are missing from the result, and
        // their fields and control are not examined in this loop.
        if (tipo == QLatin1String("HR") || tipo == QLatin1String("DR") || tipo == QLatin1String("R9"))
            continue;
        // Types outside the list are passed over before a record is built, because building one
        // without a layout would stop the reading of last year's file.
        if (tipoDocumento == DocExercicioAnterior && !TiposExercicioAnterior.contains(tipo))
            continue;
        // Building, reading and checking share one try block, so a failure in any of the three is
        // reported with its place in the file.
        try {
            auto registro = std::make_unique<TRegistroVeskTXT>(tipoDocumento, tipo);
            registro->LerLinha(linhas[i]);
            // Control and indicators are checked for this year's declaration alone; a file of last
            // year has just its fields read.
            if (tipoDocumento == DocDeclaracao) {
                registro->ValidarControle();
                // Every indicator of this year's records is read as S or N: a blank one is
                // refused here, before anything changes, not halfway through the reading.
                for (const TCampoReg& campo : registro->Campos())
                    if (campo.GetCampo().GetTipo() == u'I')
                        campo.GetCampo().GetComoBooleano();
            }
            // Records are grouped by type and keep file order within it. The order between types
            // is lost, so readers that need to relate two types match them by key, as DoItem does.
            registros[tipo].push_back(std::move(registro));
        } catch (const EVeskBase& e) {
            throw EInvalido(QStringLiteral("%1\nArquivo %2, linha %3.")
                                .arg(e.Mensagem(), documento.GetNomeArquivo())
                                .arg(i + 1));
        }
    }
    return registros;
}

// The lookup with operator[] adds an empty list for a type the file lacks, which is why r cannot
// be const and why callers may loop or test empty() straight away. Callers hold one list while
// asking for another (LerImovel asks for 64 while 60 is being walked), so the container has to
// keep references valid when a key is added.
const std::vector<std::unique_ptr<TRegistroVeskTXT>>& Do(Registros& r, const char* tipo)
{
    return r[QString::fromLatin1(tipo)];
}

// Fills the taxpayer's address from record 16. The state code decides how the place is read: EX
// means an address abroad.
void LerEndereco(Contribuinte& contribuinte, const TRegistroTXT& r)
{
    Endereco& e = *contribuinte.GetEndereco();
    // NM_MUNICIP serves both cases: with SG_UF "SP" it is the description of a coded municipality,
    // with "EX" it is a free city name and the country comes from CD_EX and CD_PAIS. The
    // comparison ignores case, so "ex" counts as abroad too.
    if (T(r, "SG_UF").toUpper() != QLatin1String("EX")) {
        e.GetMunicipio()->SetCodigo(T(r, "CD_MUNICIP"));
        e.GetMunicipio()->SetDescricao(T(r, "NM_MUNICIP"));
    } else {
        e.SetTipoEndereco(1);
        e.SetCidade(T(r, "NM_MUNICIP"));
        e.SetCodigoExterior(T(r, "CD_EX"));
        e.SetCodigoPais(T(r, "CD_PAIS"));
    }
    // From here on the fields are common to both kinds of address; the state code is stored even
    // when it is EX.
    e.SetTipoLogradouro(T(r, "TIP_LOGRA"));
    e.SetLogradouro(T(r, "NM_LOGRA"));
    e.SetNumero(T(r, "NR_NUMERO"));
    e.SetBairro(T(r, "NM_BAIRRO"));
    e.SetComplemento(T(r, "NM_COMPLEM"));
    e.SetCEP(T(r, "NR_CEP"));
    e.GetUF()->SetCodigo(T(r, "SG_UF"));
    e.SetDDDFone(T(r, "NR_DDD_TELEFONE"));
    e.SetNumeroFone(T(r, "NR_TELEFONE"));
}

// Personal data and address from record 16. It changes the object in place and saves nothing;
// ObterDeclaracao saves it once the spouse has been read as well.
void LerContribuinte(Contribuinte& contribuinte, const TRegistroTXT& r)
{
    contribuinte.SetTituloEleitoral(T(r, "NR_TITELEITOR"));
    contribuinte.SetDataNascimento(C(r, "DT_NASCIM").GetComoData());
    contribuinte.GetNaturezaOcupacao()->SetCodigo(T(r, "CD_NATUR"));
    contribuinte.GetOcupacaoPrincipal()->SetCodigo(T(r, "CD_OCUP"));
    LerEndereco(contribuinte, r);
}

// Builds a rural property from record 50 and hands ownership to the caller. The side comes from
// the parameter, not from the record, so the caller must have matched the record with DoLado
// first.
std::unique_ptr<IdentificacaoAR> LerImovelAR(const TRegistroTXT& p, bool exterior)
{
    auto imovel = std::make_unique<IdentificacaoAR>();
    imovel->SetPais(Lado(exterior));
    imovel->SetCodigo(T(p, "CD_ATIV"));
    imovel->SetNomeImovel(T(p, "NM_IMOVEL"));
    imovel->SetLocalizacaoImovel(T(p, "NM_LOCAL"));
    imovel->SetArea(V(p, "QT_AREA"));
    imovel->SetParticipacao(V(p, "PC_PARTIC"));
    imovel->SetCondicaoExploracao(T(p, "CD_EXPLOR"));
    imovel->SetNumeroDTX(T(p, "NR_INCRA"));
    return imovel;
}

} // namespace leitura_txt

using namespace leitura_txt;

namespace
{

// One builder for three record types: ObterDeclaracao calls it for 32 (dependants), 21 (complete
// model) and 31 (simplified model). The two flags say which fields to ask the record for.
std::unique_ptr<RendPJ> LerRendPJ(const QString& cpf, const TRegistroTXT& r, bool dependente, bool completo)
{
    auto rend = std::make_unique<RendPJ>(cpf);
    rend->SetCGCCPF(T(r, "NR_PAGADOR"));
    rend->SetNomeFontePagadora(T(r, "NM_PAGADOR"));
    rend->SetRedimentoPJ(V(r, "VR_RENDTO"));
    rend->SetImpostoRetidoFonte(V(r, "VR_IMPOSTO"));
    // Record 31 is read with completo false, so its social security and thirteenth-salary values
    // stay as the constructor left them.
    if (completo) {
        rend->SetPrevidenciaOficial(V(r, "VR_CONTRIB"));
        rend->SetDecimoTerceiro(V(r, "VR_DECTERC"));
    }
    // The beneficiary's CPF is asked for on dependants' income alone; for the taxpayer's own
    // income the CPF given to the constructor is the identification.
    if (dependente)
        rend->SetCpfBeneficiario(T(r, "CPF_BENEF"));
    rend->SetEhDependente(dependente);
    return rend;
}

// Keeps the key recorded in the file instead of numbering again; ObterDeclaracao then sets the
// collection's counter from the highest key read.
std::unique_ptr<Dependente> LerDependente(const TRegistroTXT& r)
{
    auto dependente = std::make_unique<Dependente>();
    dependente->SetChaveBeneficiario(I(r, "NR_CHAVE"));
    dependente->SetCodigo(T(r, "CD_DEPEND"));
    dependente->SetNome(T(r, "NM_DEPEND"));
    dependente->SetDataNascimento(C(r, "DT_NASCIM").GetComoData());
    dependente->SetCPF(T(r, "NI_DEPEND"));
    return dependente;
}

// --- Capital-gain records 60 to 68 -----------------------------------------------------------

bool IndLeitura(const TRegistroTXT& r, const char* nome)
{
    return C(r, nome).GetComoBooleano();
}

// The link between an asset and its detail records. The comparison is numeric, so zero padding in
// the file does not matter: "07" matches item 7.
bool DoItem(const TRegistroTXT& r, int item)
{
    return I(r, "NR_ITEM") == item;
}

// The sale data (63) and the twelve months (66) of one asset, matched by item and kind.
void Apuracao(BemGanhoCapital& bem, Registros& r, int natureza)
{
    // The item number must already be set on the asset when this runs. The kinds are those passed
    // by the three callers: 1 from LerImovel, 2 from LerMovel and 3 from LerParticipacao.
    const int item = bem.GetNumeroItem();
    for (const auto& a : Do(r, "63")) {
        // Item and kind must both agree: a record 63 for item 4 with CD_NATUR 1 is not taken for
        // movable item 4. With no match the asset keeps its default values; with two, the later
        // one wins because the loop goes on.
        if (!DoItem(*a, item) || I(*a, "CD_NATUR") != natureza)
            continue;
        bem.SetCPFContribuinte(T(*a, "NR_CPF"));
        bem.SetNomeAdquirente(T(*a, "NM_ADQUIR"));
        bem.SetCGCCPFAdquirente(T(*a, "NR_ADQUIR"));
        bem.SetDataAlienacao(C(*a, "DT_ALIEN").GetComoData());
        bem.SetIndAlienacaoPrazo(IndLeitura(*a, "IN_PRAZO"));
        bem.SetAlienacao(V(*a, "VR_ALIEN"));
        bem.SetCusto(V(*a, "VR_CUSTO"));
        bem.SetResultado1(V(*a, "VR_RESULTADO1"));
        bem.SetGanhoCapital(V(*a, "VR_GANHODECAPITAL"));
        bem.SetImpostoDevido(V(*a, "VR_IMPOSTODEVIDO"));
        bem.SetImpostoRendaFonte(V(*a, "VR_IMP_RENDA_FONTE"));
        bem.SetImpostoAposComp(V(*a, "VR_IMP_APOS_COMP"));
        bem.SetImpostoPago(V(*a, "VR_IMPOSTOPAGO"));
        bem.SetIsento(V(*a, "VR_ISENTO"));
        bem.SetExclusivo(V(*a, "VR_EXCLUSIVO"));
        bem.SetTotalRecebidoPrazo(V(*a, "VR_TOTRECPRAZO"));
        bem.SetIndFichaIdentif(IndLeitura(*a, "IN_FICHAIDENT"));
        bem.SetIndFichaCalculo(IndLeitura(*a, "IN_FICHACALCULO"));
        bem.SetIndFichaPrazo(IndLeitura(*a, "IN_FICHAPRAZO"));
        bem.SetIndFichaApuracao(IndLeitura(*a, "IN_FICHAAPURACAO"));
        bem.SetIndConjuntoBensBaixoVlr(IndLeitura(*a, "IN_CONJBENSBAIXOVALOR"));
        bem.SetIndBemIsentoPeqValor(IndLeitura(*a, "IN_BEMISENTOPEQVLR"));
    }
    auto meses = std::make_unique<ColecaoCalculoPrazoGanhoCapital>();
    for (const auto& m : Do(r, "66")) {
        if (!DoItem(*m, item) || I(*m, "CD_NATUR") != natureza)
            continue;
        auto mes = std::make_unique<CalculoPrazoGanhoCapital>();
        // Kept in a variable because the number is needed twice: as the month's own value and as
        // its slot in the collection.
        const int numero = I(*m, "NR_MES");
        mes->SetMesRecebimento(numero);
        mes->SetRecebido(V(*m, "VR_RECEB"));
        mes->SetPercentDiferimento(V(*m, "PC_DIFER"));
        mes->SetGanhoCapital(V(*m, "VR_GANHO"));
        mes->SetImpostoDevido(V(*m, "VR_IMPDEV"));
        mes->SetImpostoRendaFonte(V(*m, "VR_IMP_RENDA_FONTE"));
        mes->SetImpostoAposComp(V(*m, "VR_IMP_APOS_COMP"));
        mes->SetAplicado(V(*m, "VR_APLICA"));
        mes->SetPercentAplica(V(*m, "PC_APLICA"));
        mes->SetGanhoAposAplica(V(*m, "VR_GANHOAPOSAPLICA"));
        mes->SetImpDevAplica(V(*m, "VR_IMPDEVAPLICA"));
        mes->SetImpostoPago(V(*m, "VR_IMPPAGO"));
        // The collection is addressed by months 1 to 12. A record with another number, such as 0
        // or 13, is dropped without an error. Alterar takes over the object, so mes must not be
        // used after the call.
        if (numero >= 1 && numero <= 12)
            meses->Alterar(numero, std::move(mes));
    }
    // Set even when no record 66 matched, so the asset ends up with a fresh collection and not
    // with a null one.
    bem.SetColecaoCPGC(std::move(meses));
}

// Builds a real-estate asset from record 60 and joins its detail: reductions (64), renovations
// (68), then sale data and months through Apuracao. Details without a matching item are ignored.
std::unique_ptr<BemImovelGanhoCapital> LerImovel(const TRegistroTXT& p, Registros& r)
{
    auto bem = std::make_unique<BemImovelGanhoCapital>();
    bem->SetNumeroItem(I(p, "NR_ITEM"));
    bem->SetDescricaoBem(T(p, "TX_BEM"));
    bem->SetDataAquisicao(C(p, "DT_AQUIS").GetComoData());
    bem->SetDescricaoOperacao(T(p, "TX_OPER"));
    bem->SetEnderecoLogradouro(T(p, "NM_LOGRA"));
    bem->SetEnderecoNumero(T(p, "NR_NUMERO"));
    bem->SetEnderecoComplemento(T(p, "NM_COMPLEM"));
    bem->SetEnderecoBairro(T(p, "NM_BAIRRO"));
    bem->SetEnderecoCEP(T(p, "NR_CEP"));
    bem->SetEnderecoMunicipio(T(p, "NM_MUNICIP"));
    bem->SetEnderecoUF(T(p, "SG_UF"));
    bem->SetCustoPermuta(V(p, "VR_CUSTPERMUTA"));
    bem->SetResultado2(V(p, "VR_RESULTADO2"));
    bem->SetResultado3(V(p, "VR_RESULTADO3"));
    bem->SetIndReducaoUnica(IndLeitura(p, "IN_PERCENTUNICO"));
    // The total reduction is read just when the single-percentage indicator is off, so the
    // indicator has to be set on the asset before this test.
    if (!bem->GetIndReducaoUnica())
        bem->SetTotalReducaoDiferida(V(p, "TOTAL_REDUCAO"));
    bem->SetIndRedAmpliacaoReforma(IndLeitura(p, "IN_AMPLREFORMA"));
    bem->SetIndRedAquisParcelada(IndLeitura(p, "IN_AQUISPARC"));
    bem->SetIndPropriedadeOutroImov(IndLeitura(p, "IN_PROPOUTROIMOV"));
    bem->SetIndOutraAlienacao(IndLeitura(p, "IN_OUTRAALIEN"));
    bem->SetIndUnicoImovel(IndLeitura(p, "IN_UNICO"));
    bem->SetIndFichaReducao(IndLeitura(p, "IN_FICHAREDUCAO"));
    // These two are taken as text and not through IndLeitura, so their content is passed on
    // without a conversion to true or false.
    bem->SetIndMP252(T(p, "IN_MP252"));
    bem->SetIndReforma(T(p, "IN_REFORMA"));
    bem->SetFatorReducao60(V(p, "FT_REDUCMP60"));
    bem->SetValorReducao60(V(p, "VR_REDUCMP60"));
    bem->SetValorResultadoAposReduc60(V(p, "VR_RESULTREDMP60"));
    bem->SetFatorReducao35(V(p, "FT_REDUCMP35"));
    bem->SetValorReducao35(V(p, "VR_REDUCMP35"));
    bem->SetValorResultadoAposReduc35(V(p, "VR_RESULTREDMP35"));
    bem->SetValorAplicado(V(p, "VR_APLICA"));
    bem->SetPercentualAplicado(V(p, "PC_APLICA"));
    bem->SetValorGanhoAposValorAplicado(V(p, "VR_GANHOAPOSAPLICA"));
    bem->SetValorImpostoDevidoAposReAplicado(V(p, "VR_IMPDEVAPLICA"));
    // Records 64 and 68 are matched by item number alone, since no other kind of asset reads them.
    // File order is kept in the lists.
    for (const auto& l : Do(r, "64"))
        if (DoItem(*l, bem->GetNumeroItem())) {
            auto reducao = std::make_unique<ReducaoImovelGanhoCapital>();
            reducao->SetPercentualReducao(V(*l, "PC_REDUCAO"));
            reducao->SetReducao(V(*l, "VR_REDUCAO"));
            reducao->SetAno(T(*l, "NR_ANO"));
            reducao->SetParcela(V(*l, "VR_PARCELA"));
            reducao->SetCoeficienteCusto(V(*l, "PC_COEF"));
            reducao->SetPassivelReducao(V(*l, "VR_PASRED"));
            bem->GetColecaoReducao()->GetLista().push_back(std::move(reducao));
        }
    for (const auto& l : Do(r, "68"))
        if (DoItem(*l, bem->GetNumeroItem())) {
            auto reforma = std::make_unique<ReformaImovelGanhoCapital>();
            reforma->SetAno(T(*l, "NR_ANO"));
            reforma->SetMes(T(*l, "NR_MES"));
            reforma->SetParcela(V(*l, "VR_PARCELA"));
            reforma->SetCoeficienteCusto(V(*l, "PC_PARC"));
            reforma->SetPercentualReducaoParcela(V(*l, "PC_RED_PAR"));
            reforma->SetPercentualReducaoFinal(V(*l, "PC_REDUC"));
            bem->GetColecaoReforma()->GetLista().push_back(std::move(reforma));
        }
    // Comes last because it looks the sale up by the item number set at the top; kind 1 selects
    // the real-estate records.
    Apuracao(*bem, r, 1);
    return bem;
}

// Movables have no detail records of their own beyond those that Apuracao joins, here with kind 2.
std::unique_ptr<BemMovelGanhoCapital> LerMovel(const TRegistroTXT& p, Registros& r)
{
    auto bem = std::make_unique<BemMovelGanhoCapital>();
    bem->SetNumeroItem(I(p, "NR_ITEM"));
    bem->SetDescricaoBem(T(p, "TX_BEM"));
    bem->SetDataAquisicao(C(p, "DT_AQUIS").GetComoData());
    bem->SetDescricaoOperacao(T(p, "TX_OPER"));
    Apuracao(*bem, r, 2);
    return bem;
}

// Builds a shareholding from record 62, adds its acquisition costs from record 65 by item number,
// then the sale data and months of kind 3.
std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> LerParticipacao(const TRegistroTXT& p, Registros& r)
{
    auto bem = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
    bem->SetNumeroItem(I(p, "NR_ITEM"));
    bem->SetNomeSociedade(T(p, "NM_SOC"));
    bem->SetCNPJSociedade(T(p, "NR_SOC"));
    bem->SetCidadeSociedade(T(p, "NM_CIDADE"));
    bem->SetSiglaUF(T(p, "SG_UF"));
    bem->SetIndFichaCusto(IndLeitura(p, "IN_CUSTO"));
    bem->SetEspecie(T(p, "IN_ESPECIE"));
    for (const auto& l : Do(r, "65"))
        if (DoItem(*l, bem->GetNumeroItem())) {
            auto custo = std::make_unique<CustoAquisicaoParticipacaoSocietaria>();
            custo->SetCodigoEspecie(I(*l, "CD_ESPECIE"));
            custo->SetDescricaoEspecie(T(*l, "TX_ESPECIE"));
            custo->SetQuantidadeAlienada(I(*l, "QT_ALIEN"));
            // The weighted value is read as a plain integer and scaled by hand to four decimals:
            // 15000 in the record becomes 1.5, and 12345 becomes 1.2345.
            custo->SetValorPonderado(static_cast<long double>(C(*l, "VR_PONDER").GetComoInteiro()) /
                                     10000.0L);
            custo->SetValorCusto(V(*l, "VR_CUSTO"));
            bem->GetColecaoCAGC()->GetLista().push_back(std::move(custo));
        }
    Apuracao(*bem, r, 3);
    return bem;
}

} // namespace

// Records 60 to 68 of a loaded declaration file in place of the declaration's capital gains; every
// asset is built before the present ones go.
static void LerGanhosCapital(const IdDeclaracao& d, Registros& r)
{
    // The file's data is gathered in local lists first. An exception while converting any record
    // leaves this function before the stored gains are deleted.
    std::vector<TransportesGanhoCapital> transportes;
    for (const auto& t : Do(r, "67")) {
        TransportesGanhoCapital item;
        item.SetCPFContribuinte(T(*t, "NR_CPF"));
        item.SetTotalExclusivo(V(*t, "VR_EXCLUSIVO"));
        item.SetTotalPequenoValor(V(*t, "VR_PEQUENO"));
        item.SetTotalUnicoImovel(V(*t, "VR_UNICOIMOVEL"));
        item.SetTotalReducao(V(*t, "VR_REDUCAO"));
        item.SetTotalImpostoPago(V(*t, "VR_IMPOSTOPAGO"));
        transportes.push_back(item);
    }
    std::vector<std::unique_ptr<BemImovelGanhoCapital>> imoveis;
    // r is passed along because the builders look up the detail records themselves, which adds
    // empty lists to it for missing types.
    for (const auto& p : Do(r, "60"))
        imoveis.push_back(LerImovel(*p, r));
    std::vector<std::unique_ptr<BemMovelGanhoCapital>> moveis;
    for (const auto& p : Do(r, "61"))
        moveis.push_back(LerMovel(*p, r));
    std::vector<std::unique_ptr<BemParticipacaoSocietariaGanhoCapital>> participacoes;
    for (const auto& p : Do(r, "62"))
        participacoes.push_back(LerParticipacao(*p, r));

    // The three kinds of asset go through the same steps: Recuperar, one Incluir per asset,
    // Salvar. A file with no capital gains still runs them, and so leaves the declaration without
    // the old ones.
    auto fachada = FabricaVesk::ObterFachada();
    // Must come before the first inclusion: run later, it would take the new items away with the
    // old.
    fachada->ExcluirRepositorioGanhosCapital(d);
    for (const auto& t : transportes)
        fachada->IncluirItemTransporteGanhosCapital(d, t);
    fachada->SalvarTransportesGanhosCapital(d);
    fachada->RecuperarBensImoveis(d);
    // Ownership of the assets moves to the facade, so the local lists hold null pointers after
    // these loops.
    for (auto& bem : imoveis)
        fachada->IncluirBemImovel(d, std::move(bem));
    fachada->SalvarBensImoveis(d);
    fachada->RecuperarBensMoveis(d);
    for (auto& bem : moveis)
        fachada->IncluirBemMovel(d, std::move(bem));
    fachada->SalvarBensMoveis(d);
    fachada->RecuperarBensParticipacao(d);
    for (auto& bem : participacoes)
        fachada->IncluirBemParticipacao(d, std::move(bem));
    fachada->SalvarBensParticipacao(d);
}

namespace
{

// Every check of this year's file made before the store is touched; answers its records.
Registros LerDeclaracaoVerificada(DocumentoAjusteTXT& documento, const IdDeclaracao& id)
{
    // The declaration file always carries the long layouts of the export records.
    VersaoExportacao::LigarAmbas();
    // The header is checked against the identification first, so a file of another declaration is
    // refused before its lines are parsed.
    documento.ValidarHeader(id);
    Registros r = LerTudo(documento, DocDeclaracao);
    // Lines that each read well may still not be the file that was recorded (one deleted, one
    // edited with its control made again).
    IntegridadeDeclaracao::Verificar(documento, id);
    // The currency-variation records are checked from the file itself, by name, because Importar
    // reads them that way at the end of ObterDeclaracao. Checking now keeps a failure there from
    // being found after the rest was saved.
    ImportadorVariacaoCambial::Verificar(documento.GetNomeArquivo());
    // Record 16 carries the taxpayer's data and is the one type a declaration cannot lack.
    // ObterDeclaracao relies on this test when it calls front() without one of its own.
    if (Do(r, "16").empty())
        throw EInvalido(
            QStringLiteral("Registro 16 não encontrado.\nArquivo %1.").arg(documento.GetNomeArquivo()));
    return r;
}

} // namespace

// A trial reading: the same checks as ObterDeclaracao, with the records thrown away. Returning
// normally means the file passed; a refusal arrives as an exception.
void RepositorioDeclaracaoCentralTXT::VerificarLeitura(const IdDeclaracao& id)
{
    Carregar();
    LerDeclaracaoVerificada(documento_, id);
}

// Checks the whole file, then copies it record by record into the stored declaration through the
// facade. Sections are saved one by one, so an exception after the checks would leave the earlier
// sections saved; conversions that may fail belong in LerTudo or LerDeclaracaoVerificada. The
// pointer returned is the one the facade gave, and id itself may have its name changed.
Declaracao* RepositorioDeclaracaoCentralTXT::ObterDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    Carregar();
    Registros r = LerDeclaracaoVerificada(documento_, *id);

    // The record stays owned by r, which lives to the end of the method, so this reference is good
    // throughout.
    const TRegistroTXT& r16 = *Do(r, "16").front();
    // The header is always in the delivery character set; a backup copy's record 16 keeps the
    // accents and case of the taxpayer's name.
    if (const QString nome = T(r16, "NM_NOME");
        Formatador::NormalizarTextoEntrega(nome) == Formatador::NormalizarTextoEntrega(id->GetNome()))
        id->SetNome(nome);
    auto fachada = FabricaVesk::ObterFachada();
    // Asked for after the name is settled, so the facade receives the identification with the
    // accented name.
    Declaracao* declaracao = fachada->RecuperarDeclaracao(id);
    const IdDeclaracao& d = *id;
    const QString cpf = declaracao->GetCPF();

    Contribuinte& contribuinte = *fachada->RecuperarContribuinte(d);
    LerContribuinte(contribuinte, r16);
    // A negative answer is no valid TSimNao, so it is stored as 255 instead of being cast as it
    // is. The retificadora field below gets the same treatment.
    declaracao->SetMudancaEndereco(static_cast<TSimNao>(
        C(r16, "IN_ENDERECO").GetComoSimNao() < 0 ? 255 : C(r16, "IN_ENDERECO").GetComoSimNao()));
    declaracao->SetDeclaracaoConjunta(0);
    const int retificadora = C(r16, "IN_RETIFICADORA").GetComoSimNao();
    declaracao->SetRetificadora(static_cast<TSimNao>(retificadora < 0 ? 255 : retificadora));
    declaracao->SetNumeroQuotas(I(r16, "NR_QUOTAS"));
    // The receipt of the declaration being corrected has meaning just for a correcting one, so
    // otherwise the field is left alone.
    if (retificadora == 1)
        declaracao->SetNumeroReciboDeclaracaoAnterior(T(r16, "NR_RECIBO_ORIG"));
    QString ultimo = T(r16, "NR_RECIBO_ULTIMA_DEC_ANO_ANTERIOR");
    // A receipt of exactly 10 characters is completed by AcrescentarDigitos. Other lengths, an
    // empty field included, are stored as they were read.
    if (ultimo.size() == 10)
        ultimo = ClasseNumeroRecibo::AcrescentarDigitos(ultimo);
    declaracao->SetNumeroReciboUltimaDeclaracao(ultimo);
    InformacoesBancarias& banco = *declaracao->GetInformacoesBancarias();
    banco.SetCodigoBanco(T(r16, "NR_BANCO"));
    banco.SetCodigoAgencia(T(r16, "NR_AGENCIA"));
    banco.SetDVAgencia(T(r16, "NR_DV_AGENCIA"));
    banco.SetContaCorrente(T(r16, "NR_CONTA"));
    banco.SetDVContaCorrente(T(r16, "NR_DV_CONTA"));
    // Without a record 29 the spouse is not touched.
    if (!Do(r, "29").empty()) {
        const TRegistroTXT& r29 = *Do(r, "29").front();
        Conjuge& conjuge = *contribuinte.GetConjuge();
        conjuge.SetCPF(T(r29, "NR_CONJ"));
        conjuge.SetBaseCalculo(V(r29, "VR_BASE"));
        conjuge.SetBensComunsInformados(1);
        conjuge.SetEhSimplificada(TClasseStr::ConverterTextoParaSimNao(T(r29, "IN_TIPO")));
        // Record 29 has separate fields for the two models: the _S ones for a simplified
        // declaration of the spouse and the _C ones otherwise. An answer other than yes falls in
        // the second branch, so the type must be set before this test.
        if (conjuge.GetEhSimplificada() == SimNaoSim) {
            conjuge.SetImpostoRetidoFonte(V(r29, "VR_RETIDO_S"));
            conjuge.SetCarneLeao(V(r29, "VR_LEAO_S"));
        } else {
            conjuge.SetImpostoRetidoFonte(V(r29, "VR_IMPOSTO_C"));
            conjuge.SetRendIsentos(V(r29, "VR_ISENTO_C"));
            conjuge.SetRendTribExclusiva(V(r29, "VR_EXCLUSIVO_C"));
        }
    }
    // Saved after the spouse, who is part of the taxpayer object; saving before that block would
    // leave the spouse's data out.
    fachada->SalvarContribuinte(d);

    // The pattern for the lists from here on: Recuperar the collection, Incluir one object per
    // record, Salvar it. The save stands outside the loop and so runs for a file without such
    // records too.
    fachada->RecuperarBens(d, OrdemInsercao);
    for (const auto& b : Do(r, "27")) {
        auto bem = std::make_unique<Bem>();
        bem->SetDiscriminacao(T(*b, "TX_BEM"));
        bem->SetCodigo(C(*b, "CD_BEM").GetConteudoFormatado());
        bem->SetValorAnoAnterior(V(*b, "VR_ANTER"));
        bem->SetValorAnoAtual(V(*b, "VR_ATUAL"));
        bem->SetLocalizacao(I(*b, "IN_EXTERIOR"));
        // The country code is read for location 1 alone; other assets keep the default.
        if (bem->GetLocalizacao() == 1)
            bem->SetCodigoPais(I(*b, "CD_PAIS"));
        fachada->IncluirBem(d, std::move(bem));
    }
    fachada->SalvarBens(d);
    fachada->RecuperarDividas(d, OrdemInsercao);
    for (const auto& v : Do(r, "28")) {
        auto divida = std::make_unique<Divida>();
        divida->SetCodigo(C(*v, "CD_DIV").GetConteudoFormatado());
        divida->SetDiscriminacao(T(*v, "TX_DIV"));
        divida->SetValorAnoAnterior(V(*v, "VR_ANTER"));
        divida->SetValorAnoAtual(V(*v, "VR_ATUAL"));
        fachada->IncluirDivida(d, std::move(divida));
    }
    fachada->SalvarDividas(d);
    // The dependants' income from companies is read for both models, always with the full set of
    // fields. The last argument, true, selects the dependants' collection; the taxpayer's own
    // follows below with false.
    fachada->RecuperarRendPJ(d, true);
    for (const auto& p : Do(r, "32"))
        fachada->IncluirRendPJ(d, LerRendPJ(cpf, *p, true, true), true);
    fachada->SalvarRendPJ(d, true);
    Inventariante& inventariante = *fachada->RecuperarInventariante(d);
    if (!Do(r, "30").empty()) {
        const TRegistroTXT& r30 = *Do(r, "30").front();
        inventariante.SetNomeInventariante(T(r30, "NM_INVENT"));
        inventariante.SetEndInventariante(T(r30, "END_INVENT"));
        const qint64 cpfInventariante = C(r30, "NR_INVENT").GetComoInteiro();
        // A CPF made of zeros means that none was given: "00000000000" converts to 0 and is stored
        // as an empty text, not as eleven zeros.
        inventariante.SetCPFInventariante(cpfInventariante ? T(r30, "NR_INVENT") : QString());
    }
    fachada->SalvarInventariante(d);

    const bool completa = id->GetCompleta();
    fachada->RecuperarRendPJ(d, false);
    // The model decides the record type: 21 in the complete declaration, 31 in the simplified one.
    // The same flag tells LerRendPJ which fields to expect.
    for (const auto& p : Do(r, completa ? "21" : "31"))
        fachada->IncluirRendPJ(d, LerRendPJ(cpf, *p, false, completa), false);
    fachada->SalvarRendPJ(d, false);
    // Both tests are needed: the identification must say complete, and the object must really be a
    // DeclaracaoCompleta for its setters to be called. A failed cast gives null and skips the
    // block.
    if (auto* c = dynamic_cast<DeclaracaoCompleta*>(declaracao); completa && c) {
        if (!Do(r, "19").empty()) {
            const TRegistroTXT& r19 = *Do(r, "19").front();
            c->SetImpostoPagoExterior(V(r19, "VR_IMPEXT"));
            c->SetImpostoComplementar(V(r19, "VR_IMPCOMP"));
            c->SetImpostoRendaFontaLei(V(r19, "VR_IRFONTELEI11033"));
        }
        if (!Do(r, "22").empty()) {
            // Two passes over the same records, first the taxpayer's and then the dependants',
            // since each group has its own collection to load and save.
            for (bool dependentes : {false, true}) {
                ColecaoRendimentosPF* meses = fachada->RecuperarRendimentosPF(d, dependentes);
                for (const auto& m : Do(r, "22")) {
                    if (C(*m, "E_DEPENDENTE").GetComoBooleano() != dependentes)
                        continue;
                    RendimentoPFExterior* mes = meses->ObterPorMes(I(*m, "NR_MES"));
                    // The months already exist in the collection and are changed in place. A month
                    // it does not know gives null, and the record is passed over.
                    if (!mes)
                        continue;
                    mes->SetMes(I(*m, "NR_MES"));
                    mes->SetRendPF(V(*m, "VR_RENDTO"));
                    mes->SetRendExterior(V(*m, "VR_EXTER"));
                    mes->SetPrevidenciaOficial(V(*m, "VR_PREVID"));
                    mes->SetDeducaoDependentes(V(*m, "VR_DEDUC"));
                    mes->SetPensaoAlimenticia(V(*m, "VR_ALIMENT"));
                    mes->SetLivroCaixa(V(*m, "VR_LIVCIAX"));
                    mes->SetCarneLeao(V(*m, "VR_IMPOSTO"));
                }
                // The list of CPFs belongs to the dependants' collection, hence the test for the
                // second pass.
                if (dependentes && !Do(r, "36").empty()) {
                    // Emptied first so that the file's list replaces the stored one; without it,
                    // reading the same file again would repeat the CPFs.
                    meses->GetCPFDependentes().clear();
                    for (const auto& c36 : Do(r, "36"))
                        meses->GetCPFDependentes() << C(*c36, "NR_CPF_DEPEND").GetConteudoFormatado();
                }
                fachada->SalvarRendimentosPF(d, dependentes);
            }
        }
        if (!Do(r, "23").empty()) {
            const TRegistroTXT& r23 = *Do(r, "23").front();
            // A single object, not a list: the setters overwrite its values, so reading the file
            // twice gives the same result.
            RendIsentosNaoTributaveis& isentos = *fachada->RecuperarRendIsentosNaoTributaveis(d);
            isentos.SetIsentoBolsa(V(r23, "VR_BOLSA"));
            isentos.SetIsentoPeculio(V(r23, "VR_PREVID"));
            isentos.SetIsentoIndenizacao(V(r23, "VR_FGTS"));
            isentos.SetIsentoLucros(V(r23, "VR_LUCROS"));
            isentos.SetIsentoAposentadoria(V(r23, "VR_65ANOS"));
            isentos.SetIsentoPensao(V(r23, "VR_INVALIDEZ"));
            isentos.SetIsentoPoupanca(V(r23, "VR_POUPANCA"));
            isentos.SetIsentoSocio(V(r23, "VR_SOCIO"));
            isentos.SetIsentoPatrimonio(V(r23, "VR_HERANCA"));
            isentos.SetIsentoOutros(V(r23, "VR_OUTROS"));
            isentos.SetAvisoPequeno(V(r23, "VR_PEQUENO"));
            isentos.SetAvisoUnico(V(r23, "VR_UNICO"));
            isentos.SetAvisoOutros(V(r23, "VR_REDUCAO"));
            isentos.SetAvisoMoeda(V(r23, "VR_GCMOEDAEST"));
            isentos.SetRendDependentes(V(r23, "VR_ISENTOSDEPENDENTES "));
            isentos.SetIsentoDescricao(T(r23, "C60"));
            fachada->SalvarRendIsentosNaoTributaveis(d);
        }
        if (!Do(r, "24").empty()) {
            const TRegistroTXT& r24 = *Do(r, "24").front();
            RendTribExclusiva& exclusiva = *fachada->RecuperarRendTribExclusiva(d);
            exclusiva.SetRendAplicacoesFinanceiras(V(r24, "VR_FINANCEIRAS"));
            exclusiva.SetOutros(V(r24, "VR_OUTROS"));
            exclusiva.SetDescricaoOutros(T(r24, "TX_OUTROS"));
            exclusiva.SetRendDependentes(V(r24, "VR_EXCLUSIVAEXCETO13SALDEP"));
            fachada->SalvarRendTribExclusiva(d);
        }
    }
    auto dependentes = fachada->RecuperarDependentes(d, OrdemInsercao);
    // Starts at 0, so a file without dependants resets the counter to 0.
    int ultimaChave = 0;
    for (const auto& dep : Do(r, "25")) {
        // The highest key is wanted, not the last: keys 3, 7 and 5 in file order leave 7.
        ultimaChave = std::max(ultimaChave, I(*dep, "NR_CHAVE"));
        fachada->IncluirDependente(d, LerDependente(*dep));
    }
    // Both models: the next dependant must not take the key of one read here.
    fachada->RecuperarDependentes(d, OrdemInsercao)->SetUltimoNroOrdem(ultimaChave);
    // After the counter is set, so that it is already in place when the collection is saved.
    fachada->SalvarDependentes(d);
    // Alimony recipients and payments are read for the complete model alone; the simplified one
    // takes its totals from record 17 in the other branch.
    if (completa) {
        fachada->RecuperarAlimentandos(d);
        int ultimoAlimentando = 0;
        for (const auto& a : Do(r, "35")) {
            auto alimentando = std::make_unique<Alimentando>();
            alimentando->SetNome(T(*a, "ALIMENT_NM_NOME"));
            alimentando->SetChave(I(*a, "ALIMENT_NR_CHAVE"));
            // Same rule as for the dependants: the counter ends at the highest key, whatever the
            // order of the records.
            ultimoAlimentando = std::max(ultimoAlimentando, alimentando->GetChave());
            fachada->IncluirAlimentando(d, std::move(alimentando));
        }
        fachada->RecuperarAlimentandos(d)->SetUltimoNroOrdem(ultimoAlimentando);
        fachada->SalvarAlimentandos(d);
        fachada->RecuperarPagamentos(d, OrdemInsercao);
        for (const auto& p : Do(r, "26")) {
            auto pagamento = std::make_unique<Pagamento>(T(*p, "NR_CPF"));
            pagamento->SetNIBeneficiario(T(*p, "NR_BENEF"));
            pagamento->SetNome(T(*p, "NM_BENEF"));
            pagamento->SetCodigo(C(*p, "CD_PAGTO").GetConteudoFormatado());
            pagamento->SetChaveDependente(I(*p, "NR_CHAVEDEP"));
            pagamento->SetValorPago(V(*p, "VR_PAGTO"));
            pagamento->SetValorDedutivel(V(*p, "VR_REDUC"));
            fachada->IncluirPagamento(d, std::move(pagamento));
        }
        fachada->SalvarPagamentos(d);
    } else if (!Do(r, "17").empty()) {
        const TRegistroTXT& r17 = *Do(r, "17").front();
        // One object holds the simplified model's totals, with separate fields for the taxpayer
        // and for the dependants. It is saved just when record 17 is there.
        RendImpostoPago& p = *fachada->RecuperarRendImpostoPago(d);
        p.SetRendTribPFImpPago(V(r17, "VR_RENDPFEXT"));
        p.SetImpComplementarPFImpPago(V(r17, "VR_LEAO"));
        p.SetRendTribIsenNTribPFImpPago(V(r17, "VR_ISENTOS"));
        p.SetRendTribExclPFImpPago(V(r17, "VR_EXCLUSIVOS"));
        p.SetRendTribExcl13Titular(V(r17, "VR_TOTAL13"));
        p.SetImpRendFonteTit(V(r17, "VR_IRFONTELEI11033"));
        p.SetRendTribExcl13Dependentes(V(r17, "VR_TOTAL13DEPEND"));
        p.SetRendTribIsenNTribDependentes(V(r17, "VR_ISENTOSDEPEND"));
        p.SetRendTribExclDependentes(V(r17, "VR_EXCLUSIVOSDEPEND"));
        p.SetRendTribPFImpPagoDependentes(V(r17, "VR_RENDPFEXTDEPEND"));
        p.SetImpComplementarPFImpPagoDependentes(V(r17, "VR_LEAODEPEND"));
        p.SetImpRendFonteDep(V(r17, "VR_IRFONTELEI11033_DEP"));
        fachada->SalvarRendImpostoPago(d);
    }

    ColecaoRendaVariavel* renda = fachada->RecuperarRendaVariavel(d);
    for (const auto& m : Do(r, "40")) {
        // The collection hands out its own month, which is filled in place; an unknown month
        // number is skipped.
        RendaVariavel* mes = renda->ObterPorMes(I(*m, "RV_MES"));
        if (!mes)
            continue;
        // Each row pairs the common and the day-trade field of one market with the setter they
        // share, so the 26 values are read from 13 rows. The setter is a pointer to a member
        // function, which must keep the signature void(double).
        const struct {
            const char* comum;
            const char* dayTrade;
            void (GanhosLiquidosPerdas::*valor)(double);
        } mercados[] = {
            {"COM_MV_ACOES", "DTR_MV_ACOES", &GanhosLiquidosPerdas::SetMercVistaAcoes},
            {"COM_MV_OURO", "DTR_MV_OURO", &GanhosLiquidosPerdas::SetMercVistaOuro},
            {"COM_MV_OUROFORA", "DTR_MV_OUROFORA", &GanhosLiquidosPerdas::SetMercVistaOuroFora},
            {"COM_MO_ACOES", "DTR_MO_ACOES", &GanhosLiquidosPerdas::SetMercOpcoesAcoes},
            {"COM_MO_OURO", "DTR_MO_OURO", &GanhosLiquidosPerdas::SetMercOpcoesOuro},
            {"COM_MO_OUROFORA", "DTR_MO_OUROFORA", &GanhosLiquidosPerdas::SetMercOpcoesForaBolsa},
            {"COM_MO_OUTROS", "DTR_MO_OUTROS", &GanhosLiquidosPerdas::SetMercOpcoesOutros},
            {"COM_MF_DOLAR", "DTR_MF_DOLAR", &GanhosLiquidosPerdas::SetMercFuturoDolarEUA},
            {"COM_MF_INDICES", "DTR_MF_INDICES", &GanhosLiquidosPerdas::SetMercFuturoIndices},
            {"COM_MF_JUROS", "DTR_MF_JUROS", &GanhosLiquidosPerdas::SetMercFuturoJuros},
            {"COM_MF_OUTROS", "DTR_MF_OUTROS", &GanhosLiquidosPerdas::SetMercFuturoOutros},
            {"COM_MV_ACOESOURO", "DTR_MV_ACOESOURO", &GanhosLiquidosPerdas::SetMercTermoAcoesOuro},
            {"COM_MV_OUTROS", "DTR_MV_OUTROS", &GanhosLiquidosPerdas::SetMercTermoOutros},
        };
        // The first row, for example, puts COM_MV_ACOES in the common gains and DTR_MV_ACOES in
        // the day-trade gains, both with SetMercVistaAcoes. Swapping the two columns of a row
        // would still compile and exchange the values.
        for (const auto& mercado : mercados) {
            (mes->GetGCComuns().*mercado.valor)(V(*m, mercado.comum));
            (mes->GetGCDayTrade().*mercado.valor)(V(*m, mercado.dayTrade));
        }
        // Values of the month as a whole, not of a market, so they are set on the month itself.
        mes->SetResultNegAteMesAnteriorOpComuns(V(*m, "RV_VRRESULT_NEG_COMUM"));
        mes->SetImpostoPago(V(*m, "RV_VR_IMPOSTOPAGO"));
        mes->SetImpostoRendaFonteLei(V(*m, "RV_VR_IMPRENDAFONTE"));
        mes->SetResultNegAteMesAnteriorOpDayTrade(V(*m, "RV_VRRESULT_NEG_DAYTR"));
        mes->SetIRFonteDayTradeMes(V(*m, "RV_VR_FONTE_DAYTRADE"));
        mes->SetIRFonteDayTradeAnteriorJaneiro(V(*m, "RV_VR_FONTE_DAYTRADEANTERIORJANEIRO"));
    }
    fachada->SalvarRendaVariavel(d);

    // Rural activity is stored in two sides, in the country and abroad, while the file mixes them
    // in one record type. The records are walked once per side and DoLado picks the matching ones;
    // false is the side in the country.
    for (bool exterior : {false, true}) {
        fachada->RecuperarIdentificacaoAR(d, exterior, OrdemInsercao);
        for (const auto& p : Do(r, "50")) {
            if (!DoLado(*p, exterior))
                continue;
            auto imovel = LerImovelAR(*p, exterior);
            fachada->IncluirIdentificacaoAR(d, std::move(imovel), exterior);
        }
        fachada->SalvarIdentificacaoAR(d, exterior);
    }
    auto meses = fachada->RecuperarReceitasDespesasAR(d);
    for (const auto& m : Do(r, "51"))
        if (ReceitaDespesaAR* mes = meses->ObterPorMes(I(*m, "NR_MES"))) {
            mes->SetReceitaBrutaMensal(V(*m, "VR_REC"));
            mes->SetDespesaCusteioInvestimento(V(*m, "VR_DESP"));
        }
    fachada->SalvarReceitasDespesasAR(d);
    // One object per country record, so a country appearing in two records gives two entries.
    fachada->RecuperarReceitasDespesasExteriorAR(d);
    for (const auto& p : Do(r, "56")) {
        auto pais = std::make_unique<ReceitaDespesaExteriorAR>();
        pais->SetCodigoPais(I(*p, "CD_PAIS"));
        pais->SetResultadoDolar(V(*p, "RESDOLAR"));
        pais->SetReceitaBrutaTotal(V(*p, "RECEITABRUTA"));
        pais->SetDespesaCusteioInvestimento(V(*p, "DESPCUSTEIO"));
        fachada->IncluirReceitaDespesaExteriorAR(d, std::move(pais));
    }
    fachada->SalvarReceitasDespesasExteriorAR(d);
    for (bool exterior : {false, true})
        for (const auto& p : Do(r, "52"))
            if (DoLado(*p, exterior)) {
                // Loaded and saved inside the condition: a side without a record 52 keeps its
                // stored result.
                ResultadoAR& resultado = *fachada->RecuperarResultadoAR(d, exterior);
                resultado.SetPais(Lado(exterior));
                resultado.SetPrejuizoExercicioAnterior(V(*p, "VR_PREJEXERCANT"));
                resultado.SetReceitaRecebidaAnoAtualVendaEntregaFutura(V(*p, "VR_RECVENDAFUTURA"));
                resultado.SetValorAdiantamentoAteAnoAnterior(V(*p, "VR_ADIANT"));
                resultado.SetOpcaoArbitramento(V(*p, "VR_OPCAO"));
                fachada->SalvarResultadoAR(d, exterior);
            }
    // Herds are fixed slots found by species code, so nothing is created: the record fills the
    // slot, and a code that the collection lacks is passed over. The side is saved in either case.
    for (bool exterior : {false, true}) {
        auto rebanhos = fachada->RecuperarRebanhoAR(d, exterior);
        for (const auto& p : Do(r, "53"))
            if (DoLado(*p, exterior))
                if (RebanhoAR* rebanho = rebanhos->ObterPorCodigo(I(*p, "CD_ESPEC"))) {
                    rebanho->SetPais(Lado(exterior));
                    rebanho->SetEstoqueInicial(V(*p, "QT_INIC"));
                    rebanho->SetAquisicoes(V(*p, "QT_COMPRA"));
                    rebanho->SetNascidos(V(*p, "QT_NASCIM "));
                    rebanho->SetConsumosPerdas(V(*p, "QT_PERDA"));
                    rebanho->SetVendas(V(*p, "QT_VENDA"));
                }
        fachada->SalvarRebanhoAR(d, exterior);
    }
    // Assets (54) and debts (55) share one pass per side, and the assets of a side are saved
    // before its debts are loaded.
    for (bool exterior : {false, true}) {
        fachada->RecuperarBensAR(d, exterior, OrdemInsercao);
        for (const auto& p : Do(r, "54"))
            if (DoLado(*p, exterior)) {
                auto bem = std::make_unique<BemAR>();
                bem->SetDiscriminacao(T(*p, "TX_BEM"));
                bem->SetCodigo(C(*p, "CD_BEMAR").GetConteudoFormatado());
                bem->SetValorAnoAtual(V(*p, "VR_BEM"));
                bem->SetPais(Lado(exterior));
                bem->SetPaisBem(I(*p, "CD_PAIS"));
                fachada->IncluirBemAR(d, std::move(bem), exterior);
            }
        fachada->SalvarBensAR(d, exterior);
        // Loaded without an insertion order, unlike the assets above.
        fachada->RecuperarDividasAR(d, exterior);
        for (const auto& p : Do(r, "55"))
            if (DoLado(*p, exterior)) {
                auto divida = std::make_unique<DividaAR>();
                divida->SetPais(Lado(exterior));
                divida->SetDiscriminacao(T(*p, "TX_DIVIDA"));
                divida->SetContraidaAnoAnterior(V(*p, "VR_DIVATE"));
                divida->SetContraidaAnoAtual(V(*p, "VR_DIVATU"));
                divida->SetPagaAnoAtual(V(*p, "VR_DIVPAG"));
                fachada->IncluirDividaAR(d, std::move(divida), exterior);
            }
        fachada->SalvarDividasAR(d, exterior);
    }
    // Replaces the stored capital gains as a whole, in contrast to the sections above that load a
    // collection and then fill it.
    LerGanhosCapital(d, r);
    // Reads the file again by name instead of using r; its records were already checked in
    // LerDeclaracaoVerificada.
    ImportadorVariacaoCambial::Importar(d, GetNomeArquivo());
    // Last of all, because the values set directly on the declaration, such as quotas, receipts
    // and bank data, have had no save of their own until here.
    fachada->SalvarDeclaracao(d);
    return declaracao;
}
