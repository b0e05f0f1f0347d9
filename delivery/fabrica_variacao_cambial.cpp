// Currency-variation records 70 to 78 of the declaration file.

#include "delivery/fabrica_ganho_capital.h"

#include "delivery/campos_registro.h"
#include "model/variacao_cambial.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

namespace
{

using namespace campos_txt;

// Starts every record that this unit builds, so each one carries its record type and a taxpayer's
// CPF before any other field is set.
std::unique_ptr<TRegistroVCTXT> NovoVC(const char* tipo, const QString& cpf)
{
    return NovoComCpf<TRegistroVCTXT>(tipo, cpf);
}

// Builds the record 70 that heads one item. The pair CD_ORIGEM and NR_ITEM is what records 71 to
// 74 repeat, so it ties them to their heading: origem is 1 for items in reais, 2 for foreign
// currency and 3 for mixed ones. The caller owns the record returned and appends it to its list.
std::unique_ptr<TRegistroVCTXT> Identificacao(const VariacaoCambial& item, const IdentificacaoVC* id,
                                              int origem)
{
    auto r = NovoVC("70", item.GetCPFContribuinte());
    Campos c{*r};
    c.Inteiro("CD_ORIGEM", origem);
    c.Inteiro("NR_ITEM", item.GetNumeroItem());
    // The identification is a pointer that may be null. The record is still written then, with its
    // origin and item number, so the item does not go without a heading.
    if (id) {
        c.Texto("NM_ADQUIR", id->GetNomeAdquirente());
        c.Texto("NR_ADQUIR", id->GetNumeroAdquirente());
        c.Texto("NM_DESCRICAO", id->GetDescricaoBem());
        c.Texto("NM_ENDERECO", id->GetEnderecoBem());
        c.Texto("TX_OPER", id->GetDescricaoOperacao());
        c.Data("DT_AQUIS", id->GetDataAquisicao());
        c.Data("DT_ALIEN", id->GetDataAlienacao());
        c.SimNao("IN_PRESTACAO", id->GetIndicadorPrestacao());
    } else {
        // Without an identification the flag is still set, as no; the descriptive fields and the
        // dates are not touched here.
        c.SimNao("IN_PRESTACAO", false);
    }
    return r;
}

// Appends one record 71 with the totals of the assessment, then one record 72 for each of its
// instalments. It serves both items wholly in reais (origem 1) and the reais part of mixed items
// (origem 3), so nothing here may assume that the origin is 1.
void Reais(ListaRegistros& lista, const ApuracaoVCReal& a, int origem)
{
    auto r = NovoVC("71", a.GetCPFContribuinte());
    Campos c{*r};
    c.Inteiro("CD_ORIGEM", origem);
    c.Inteiro("NR_ITEM", a.GetNumeroItem());
    c.SimNao("IN_PARCELA", a.GetIndUltimaParcela());
    c.Data("DT_ULTPARCELA", a.GetDataUltimaParcela());
    c.Dinheiro("VR_AQUIS_BR", a.GetAquisicao());
    c.Dinheiro("VR_ALIEN_BR", a.GetAlienacao());
    c.Dinheiro("VR_RECTOTPARCEL_BR", a.GetTotalRecebidoParcelas());
    c.Dinheiro("VR_CUSTOTPARCEL_BR", a.GetTotalCustoParcelas());
    c.Dinheiro("VR_GANHO1_BR", a.GetGanhoCapital1());
    c.Dinheiro("VR_TOTREDUCAO_BR", a.GetTotalReducao());
    c.Dinheiro("VR_GANHO2_BR", a.GetGanhoCapital2());
    c.Dinheiro("VR_TOTIMPDEV_BR", a.GetTotalImpostoDevido());
    c.Dinheiro("VR_TOTIMPPAGO_BR", a.GetTotalImpostoPago());
    c.Dinheiro("VR_GANHO3AJ_BR", a.GetGanhoCapital3());
    c.Dinheiro("VR_REDUCAOAJ_BR", a.GetReducaoAjuste());
    c.Dinheiro("VR_GANHO4AJ_BR", a.GetGanhoCapital4());
    c.Dinheiro("VR_IMPTOTALAJ_BR", a.GetImpostoAjuste());
    c.Dinheiro("VR_SALDOIMPAJ_BR", a.GetSaldoImpostoAjuste());
    c.Dinheiro("VR_TOTIMPPGAJ_BR", a.GetImpostoPagoAjuste());
    c.Dinheiro("VR_REDUCAOMP252AP_BR", a.GetReducaoMP252());
    c.Dinheiro("VR_REDUCAOAP_BR", a.GetReducao7713());
    c.Dinheiro("VR_COMPEMP252AP_BR", a.GetCompensacaoMP252());
    c.Dinheiro("VR_COMPEMP252AJ_BR", a.GetCompensacaoAjusteMP());
    c.Dinheiro("VR_REDUCAOMP252AJ_BR", a.GetReducaoAjusteMP());
    c.Dinheiro("VR_GANHO5AJ_BR", a.GetGanhoCapital5());
    c.Dinheiro("VR_GANHO6AJ_BR", a.GetGanhoCapital6());
    c.SimNao("IN_AJUSTEHABILITADA", a.GetIndFichaAjuste());
    // The move leaves r null, so its fields must all be filled before this line. The instalment
    // rows below take the CPF and the item number from the assessment again.
    lista.push_back(std::move(r));
    // A null collection means no record 72; the record 71 already appended stands alone.
    if (const auto* prazos = a.GetColecaoPrazoVCReal())
        for (const auto& p : prazos->GetLista()) {
            auto linha = NovoVC("72", a.GetCPFContribuinte());
            Campos l{*linha};
            // Origin and item are repeated on each instalment because the final sort parts these
            // rows from their record 71: all records 71 come before the first 72.
            l.Inteiro("CD_ORIGEM", origem);
            l.Inteiro("NR_ITEM", a.GetNumeroItem());
            l.Data("DT_RECPARC", p->GetDataRecebimentoParcela());
            l.Inteiro("NR_ORDEM", p->GetNumeroOrdem());
            l.Dinheiro("VR_RECPARC_BR", p->GetRecebidoParcela());
            l.Dinheiro("VR_CUSTPARC_BR", p->GetCustoParcela());
            l.Dinheiro("VR_GC1PARC_BR", p->GetGanhoCapital1Parcela());
            l.Dinheiro("VR_REDPARC_BR", p->GetReducaoParcela());
            l.Dinheiro("VR_GC2PARC_BR", p->GetGanhoCapital2Parcela());
            l.Dinheiro("VR_IMPDEVPARC_BR", p->GetImpostoDevidoParcela());
            l.Dinheiro("VR_IMPPAGPARC_BR", p->GetImpostoPagoParcela());
            l.Dinheiro("VR_REDUCAOMP252PARC_BR", p->GetReducaoParcelaMP252());
            l.Dinheiro("VR_COMPEMP252PARC_BR", p->GetCompensacaoParcelaMP252());
            l.Dinheiro("VR_GC3PARC_BR", p->GetGanhoCapital3Parcela());
            lista.push_back(std::move(linha));
        }
}

// The counterpart of Reais for foreign currency: one record 73 with the totals, then one 74 for
// each instalment. It is called with origem 2 for items wholly in foreign currency and 3 for the
// foreign part of mixed ones.
void Estrangeira(ListaRegistros& lista, const ApuracaoVCEstrangeira& a, int origem)
{
    auto r = NovoVC("73", a.GetCPFContribuinte());
    Campos c{*r};
    c.Inteiro("CD_ORIGEM", origem);
    c.Inteiro("NR_ITEM", a.GetNumeroItem());
    c.Dinheiro("VR_AQUIS_US", a.GetAquisicao());
    c.Dinheiro("VR_ALIEN_US", a.GetAlienacao());
    c.Dinheiro("VR_RECTOTPARCEL_US", a.GetTotalRecebidoParcelas());
    c.Dinheiro("VR_CUSTOTPARCEL_US", a.GetTotalCustoParcelas());
    c.Dinheiro("VR_GANHO1_US", a.GetGanhoCapital1());
    // The exchange rate goes through the same writer as the amounts, so a change to how Dinheiro
    // writes a value changes the rates too, here and in each record 74.
    c.Dinheiro("VR_COTACAOVISTA_US", a.GetCotacaoVista());
    c.Dinheiro("VR_GANHO1REAL_US", a.GetGanhoCapital1Reais());
    c.Dinheiro("VR_GANHO2_US", a.GetGanhoCapital2());
    c.Dinheiro("VR_TOTREDUCAO_US", a.GetTotalReducao());
    c.Dinheiro("VR_GANHO3_US", a.GetGanhoCapital3());
    c.Dinheiro("VR_TOTIMPDEV_US", a.GetTotalImpostoDevido());
    c.Dinheiro("VR_TOTIMPPAGO_US", a.GetTotalImpostoPago());
    c.Dinheiro("VR_REDUCAO_US", a.GetReducao7713());
    c.Dinheiro("VR_REDUCAOMP252_US", a.GetReducaoMP252());
    c.Dinheiro("VR_COMPENSACAOMP252_US", a.GetCompensacaoMP252());
    lista.push_back(std::move(r));
    if (const auto* prazos = a.GetColecaoPrazoVCE())
        for (const auto& p : prazos->GetLista()) {
            auto linha = NovoVC("74", a.GetCPFContribuinte());
            Campos l{*linha};
            l.Inteiro("CD_ORIGEM", origem);
            l.Inteiro("NR_ITEM", a.GetNumeroItem());
            l.Data("DT_RECPARC", p->GetDataRecebimentoParcela());
            l.Inteiro("NR_ORDEM", p->GetNumeroOrdem());
            l.Dinheiro("VR_RECPARC_US", p->GetRecebidoParcela());
            l.Dinheiro("VR_CUSTPARC_US", p->GetCustoParcela());
            l.Dinheiro("VR_GC1USPARC_US", p->GetGanhoCapital1Parcela());
            l.Dinheiro("VR_COTACAO_US", p->GetCotacaoDolar());
            l.Dinheiro("VR_GC1BRPARC_US", p->GetGanhoCapital1Real());
            l.Dinheiro("VR_REDPARC_US", p->GetReducaoParcela());
            l.Dinheiro("VR_GC2PARC_US", p->GetGanhoCapital2Parcela());
            l.Dinheiro("VR_IMPDEVPARC_US", p->GetImpostoDevidoParcela());
            l.Dinheiro("VR_IMPPAGPARC_US", p->GetImpostoPagoParcela());
            l.Dinheiro("VR_TOTREDPARC_US", p->GetTotalReducaoParcela());
            l.Dinheiro("VR_REDMP252PARC_US", p->GetReducaoParcelaMP252());
            l.Dinheiro("VR_COMPENSACAOMP252PAR_US", p->GetCompensacaoParcelaMP252());
            l.Dinheiro("VR_GC3PARCREAL_US", p->GetGanhoCapital3Parcela());
            lista.push_back(std::move(linha));
        }
}

} // namespace

// Reads the four item lists, gives up early if none has an item, then appends records in the order
// that is handiest to build. The sort at the end alone decides their place in the file, so a new
// block may be added anywhere before it, provided CompararRegistros knows its type.
ListaRegistros FabricaGravacaoVCambial::GerarRegistros(const IdDeclaracao& id)
{
    auto fachada = FabricaVesk::ObterFachada();
    ListaRegistros lista;
    const auto reais = fachada->RecuperarVariacaoCambialReais(id);
    const auto estrangeiras = fachada->RecuperarVariacaoCambialMEstrangeira(id);
    const auto mistas = fachada->RecuperarVariacaoCambialMistas(id);
    const auto especies = fachada->RecuperarVariacaoCambialEspecies(id);
    // A null list and a list without items count alike.
    const auto vazio = [](const auto& itens) { return !itens || itens->Quantidade() < 1; };
    // This test comes before the transport items are read, so that no record 78 is produced for a
    // declaration without any currency-variation item.
    if (vazio(reais) && vazio(estrangeiras) && vazio(mistas) && vazio(especies))
        return lista;
    // Each transport item gives one record 78. These are appended first but end up last, since the
    // sort goes by type first.
    for (const TransportesVariacaoCambial& t : fachada->RecuperarItensTransporteVariacaoCambial(id)) {
        auto r = NovoVC("78", t.GetCPFContribuinte());
        Campos c{*r};
        c.Dinheiro("VR_BENSISENTO", t.GetIsentoBens());
        c.Dinheiro("VR_BENSIMPOSTO", t.GetImpostoBens());
        c.Dinheiro("VR_BENSEXCLUSIVO", t.GetExclusivoBens());
        c.Dinheiro("VR_ESPECIEIMPOSTO", t.GetImpostoEspecie());
        c.Dinheiro("VR_ESPECIEEXCLUSIVO", t.GetExclusivoEspecie());
        lista.push_back(std::move(r));
    }
    // One non-empty list is enough to get here, so any of the others may still be null or empty.
    ParaCada(reais, [&](VariacaoCambial& item) {
        // The cast is to a reference: an item of another class throws std::bad_cast, and no list
        // is returned at all. The same holds for the casts in the loops below.
        auto& real = dynamic_cast<VariacaoCambialReais&>(item);
        lista.push_back(Identificacao(real, real.GetIdentificacaoVC(), 1));
        Reais(lista, real, 1);
    });
    ParaCada(estrangeiras, [&](VariacaoCambial& item) {
        auto& estrangeira = dynamic_cast<VariacaoCambialMEstrangeira&>(item);
        lista.push_back(Identificacao(estrangeira, estrangeira.GetIdentificacaoVC(), 2));
        Estrangeira(lista, estrangeira, 2);
    });
    // A mixed item gets a single record 70 under origin 3, whichever parts it has. The origin
    // keeps it apart from a reais or foreign item with the same number.
    ParaCada(mistas, [&](VariacaoCambial& item) {
        auto& mista = dynamic_cast<VariacaoCambialMista&>(item);
        lista.push_back(Identificacao(mista, mista.GetIdentificacaoVC(), 3));
        // Either part may be absent. The CPF and item number of records 71 to 74 come from the
        // part itself, not from the mixed item, so both must agree for the rows to match their
        // record 70.
        if (mista.GetApuracaoReal())
            Reais(lista, *mista.GetApuracaoReal(), 3);
        if (mista.GetApuracaoEstrangeira())
            Estrangeira(lista, *mista.GetApuracaoEstrangeira(), 3);
    });
    // Only mixed items give records 75, which is why these carry no CD_ORIGEM. The second pass
    // over the list does not affect the result, as the sort gathers records by type.
    ParaCada(mistas, [&](VariacaoCambial& item) {
        auto& mista = dynamic_cast<VariacaoCambialMista&>(item);
        if (const auto* impostos = mista.GetColecaoICM())
            for (const auto& imposto : impostos->GetLista()) {
                auto r = NovoVC("75", mista.GetCPFContribuinte());
                Campos c{*r};
                c.Inteiro("NR_ITEM", mista.GetNumeroItem());
                c.Data("DT_DATA", imposto->GetData());
                c.Dinheiro("VR_IMP_DEVIDO_1", imposto->GetImposto1());
                c.Dinheiro("VR_IMP_DEVIDO_2", imposto->GetImposto2());
                c.Dinheiro("VR_IMP_CONSOLID", imposto->GetImpostoConsolidado());
                lista.push_back(std::move(r));
            }
    });
    ParaCada(especies, [&](VariacaoCambial& item) {
        auto& especie = dynamic_cast<Especie&>(item);
        if (const auto* custos = especie.GetColecaoCAE())
            for (const auto& custo : custos->GetLista()) {
                // The country and currency come from the Especie, but NR_ITEM comes from the
                // single cost entry; record 77 below takes its NR_ITEM from the Especie instead.
                // The two numbers are not interchangeable.
                auto r = NovoVC("76", especie.GetCPFContribuinte());
                Campos c{*r};
                c.Texto("PAIS", especie.GetNomePais());
                c.Texto("NM_MOEDA", especie.GetNomeMoeda());
                c.Inteiro("NR_ITEM", custo->GetNumeroItem());
                c.Texto("NM_ADQUIR", custo->GetNomeAdquirente());
                c.Texto("NR_ADQUIR", custo->GetAdquirente());
                c.Data("DTA_ALIEN", custo->GetDataAlienacao());
                c.Dinheiro("VR_ALIEN", custo->GetAlienacao());
                // A quantity, yet written through Dinheiro like the amounts around it.
                c.Dinheiro("NR_QUANTIDADE", custo->GetQuantidadeAlienada());
                c.Dinheiro("VR_CUSTO", custo->GetCusto());
                c.Dinheiro("VR_CUSTOTOTAQUIS", custo->GetCustoTotal());
                c.Dinheiro("VR_GANHOCAPITAL", custo->GetGanhoCapital());
                lista.push_back(std::move(r));
            }
        // Outside the if above, which governs only the loop: the summary record 77 is written even
        // when the Especie has no cost entries.
        auto r = NovoVC("77", especie.GetCPFContribuinte());
        Campos c{*r};
        c.Inteiro("NR_ITEM", especie.GetNumeroItem());
        c.Texto("NM_MOEDA", especie.GetNomeMoeda());
        c.Dinheiro("VR_GANHOCAPITAL", especie.GetGanhoCapital());
        c.Dinheiro("VR_IMPOSTO", especie.GetImposto());
        lista.push_back(std::move(r));
    });
    // Groups by type, not by item: two reais items appended as 70, 71, 70, 71 come out as 70, 70,
    // 71, 71.
    Ordenar(lista, CompararRegistros);
    return lista;
}

// Compares key by key and returns at the first difference; a later key counts only when all
// earlier ones are equal. For two records 70, origin 1 with item 5 comes before origin 2 with item
// 1, because the origin settles it.
int FabricaGravacaoVCambial::CompararRegistros(const TRegistroTXT& a, const TRegistroTXT& b)
{
    const qint64 tipoA = Inteiro(a, "NR_REG");
    if (const int tipo = Comparar(tipoA, Inteiro(b, "NR_REG")))
        return tipo;
    // Both records have the same type from here on, so switching on the first one's is enough.
    switch (tipoA) {
    case 70:
    case 71:
    case 73:
        if (const int origem = Comparar(Inteiro(a, "CD_ORIGEM"), Inteiro(b, "CD_ORIGEM")))
            return origem;
        // Compared as numbers: item 9 comes before item 10, where text order would reverse them.
        return Comparar(Inteiro(a, "NR_ITEM"), Inteiro(b, "NR_ITEM"));
    // Instalments go by origin, date and order number. NR_ITEM takes no part, so instalments of
    // different items of one origin interleave by date: item 2 received in February precedes item
    // 1 received in March.
    case 72:
    case 74:
        if (const int origem = Comparar(Inteiro(a, "CD_ORIGEM"), Inteiro(b, "CD_ORIGEM")))
            return origem;
        if (const int data = CompararData(a, b, "DT_RECPARC"))
            return data;
        return Comparar(Inteiro(a, "NR_ORDEM"), Inteiro(b, "NR_ORDEM"));
    case 75:
        if (const int item = Comparar(Inteiro(a, "NR_ITEM"), Inteiro(b, "NR_ITEM")))
            return item;
        return CompararData(a, b, "DT_DATA");
    // NR_ITEM comes last here, so it orders entries only within one country and currency.
    case 76:
        if (const int pais = CompararTexto(a, b, "PAIS"))
            return pais;
        if (const int moeda = CompararTexto(a, b, "NM_MOEDA"))
            return moeda;
        return Comparar(Inteiro(a, "NR_ITEM"), Inteiro(b, "NR_ITEM"));
    case 77:
        return Comparar(Inteiro(a, "NR_ITEM"), Inteiro(b, "NR_ITEM"));
    // Records 78 have no key beyond their type, so they compare equal and keep the order in which
    // the transport items were read.
    default:
        return 0;
    }
}
