/*
 * Builds the capital gains records of a declaration, numbered 60 to 68, and puts them in their
 * output order. GerarRegistros reads the data through the persistence facade, writes the totals
 * first and then hands real estate, movable goods and shareholdings to Imoveis, Moveis and
 * Participacoes. Each of those writes a record specific to its kind, then a common record 63 and,
 * for instalment data, twelve monthly records 66. All of them append to one shared list, which is
 * sorted by CompararRegistros only once it is complete.
 */
#include "delivery/fabrica_ganho_capital.h"

#include "delivery/campos_registro.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

namespace
{

using namespace campos_txt;

using Registro = TRegistroVeskTXT;

// Written to CD_NATUR in records 63 and 66, which the three kinds of asset share. The value tells
// apart assets of different kinds that have the same NR_ITEM, and it is also a sort key, so
// changing a number changes both the output and the order.
enum Natureza { Imovel = 1, Movel = 2, Participacao = 3 };

// The returned pointer owns the record until it is moved into the list. The type codes passed here
// are the numbers that CompararRegistros switches on, so a new code may need a case there too.
std::unique_ptr<Registro> Novo(const char* tipo, const QString& cpf)
{
    return NovoComCpf<Registro>(tipo, cpf);
}

// Fields shared by records 60 and 61. Record 62 does not use it, since Participacoes writes its
// own NR_ITEM and has no description or acquisition date.
void Comum(Campos c, const BemComumImovelMovelGanhoCapital& bem)
{
    c.Inteiro("NR_ITEM", bem.GetNumeroItem());
    c.Texto("TX_BEM", bem.GetDescricaoBem());
    c.Data("DT_AQUIS", bem.GetDataAquisicao());
    c.Texto("TX_OPER", bem.GetDescricaoOperacao());
}

std::unique_ptr<Registro> RegistroImovel(const BemImovelGanhoCapital& bem)
{
    auto r = Novo("60", bem.GetCPFContribuinte());
    Campos c{*r};
    Comum(c, bem);
    c.Texto("NM_LOGRA", bem.GetEnderecoLogradouro());
    c.Texto("NR_NUMERO", bem.GetEnderecoNumero());
    c.Texto("NM_COMPLEM", bem.GetEnderecoComplemento());
    c.Texto("NM_BAIRRO", bem.GetEnderecoBairro());
    c.Texto("NR_CEP", bem.GetEnderecoCEP());
    c.Texto("NM_MUNICIP", bem.GetEnderecoMunicipio());
    c.Texto("SG_UF", bem.GetEnderecoUF());
    c.Dinheiro("VR_CUSTPERMUTA", bem.GetCustoPermuta());
    c.Dinheiro("VR_RESULTADO2", bem.GetResultado2());
    c.Dinheiro("VR_RESULTADO3", bem.GetResultado3());
    // With a single reduction, the total comes from the first entry of the reduction list instead
    // of the deferred total. If the deferred total is 500 and the first entry holds 120,
    // TOTAL_REDUCAO gets 120; with a null or empty list it gets 0, not 500.
    double totalReducao = bem.GetTotalReducaoDiferida();
    if (bem.GetIndReducaoUnica()) {
        const auto* reducoes = bem.GetColecaoReducao();
        totalReducao =
            reducoes && !reducoes->GetLista().empty() ? reducoes->GetLista().front()->GetReducao() : 0;
    }
    c.Dinheiro("TOTAL_REDUCAO", totalReducao);
    c.SimNao("IN_PERCENTUNICO", bem.GetIndReducaoUnica());
    c.SimNao("IN_AMPLREFORMA", bem.GetIndRedAmpliacaoReforma());
    c.SimNao("IN_AQUISPARC", bem.GetIndRedAquisParcelada());
    c.SimNao("IN_PROPOUTROIMOV", bem.GetIndPropriedadeOutroImov());
    c.SimNao("IN_OUTRAALIEN", bem.GetIndOutraAlienacao());
    c.SimNao("IN_UNICO", bem.GetIndUnicoImovel());
    c.SimNao("IN_FICHAREDUCAO", bem.GetIndFichaReducao());
    c.Texto("IN_MP252", bem.GetIndMP252());
    c.Texto("IN_REFORMA", bem.GetIndReforma());
    // Factors and percentages go through Dinheiro just like the amounts.
    c.Dinheiro("FT_REDUCMP60", bem.GetFatorReducao60());
    c.Dinheiro("VR_REDUCMP60", bem.GetValorReducao60());
    c.Dinheiro("VR_RESULTREDMP60", bem.GetValorResultadoAposReduc60());
    c.Dinheiro("FT_REDUCMP35", bem.GetFatorReducao35());
    c.Dinheiro("VR_REDUCMP35", bem.GetValorReducao35());
    c.Dinheiro("VR_RESULTREDMP35", bem.GetValorResultadoAposReduc35());
    c.Dinheiro("VR_APLICA", bem.GetValorAplicado());
    c.Dinheiro("PC_APLICA", bem.GetPercentualAplicado());
    c.Dinheiro("VR_GANHOAPOSAPLICA", bem.GetValorGanhoAposValorAplicado());
    c.Dinheiro("VR_IMPDEVAPLICA", bem.GetValorImpostoDevidoAposReAplicado());
    return r;
}

// Takes the base class because the three kinds of asset share this record. The caller has to pass
// the matching Natureza; nothing here checks it against the actual type of bem.
std::unique_ptr<Registro> RegistroApuracao(const BemGanhoCapital& bem, Natureza natureza)
{
    auto r = Novo("63", bem.GetCPFContribuinte());
    Campos c{*r};
    c.Inteiro("CD_NATUR", natureza);
    c.Inteiro("NR_ITEM", bem.GetNumeroItem());
    c.Texto("NM_ADQUIR", bem.GetNomeAdquirente());
    c.Texto("NR_ADQUIR", bem.GetCGCCPFAdquirente());
    c.Data("DT_ALIEN", bem.GetDataAlienacao());
    c.SimNao("IN_PRAZO", bem.GetIndAlienacaoPrazo());
    c.Dinheiro("VR_ALIEN", bem.GetAlienacao());
    c.Dinheiro("VR_CUSTO", bem.GetCusto());
    c.Dinheiro("VR_RESULTADO1", bem.GetResultado1());
    c.Dinheiro("VR_GANHODECAPITAL", bem.GetGanhoCapital());
    c.Dinheiro("VR_IMPOSTODEVIDO", bem.GetImpostoDevido());
    c.Dinheiro("VR_IMP_RENDA_FONTE", bem.GetImpostoRendaFonte());
    c.Dinheiro("VR_IMP_APOS_COMP", bem.GetImpostoAposComp());
    c.Dinheiro("VR_IMPOSTOPAGO", bem.GetImpostoPago());
    c.Dinheiro("VR_ISENTO", bem.GetIsento());
    c.Dinheiro("VR_EXCLUSIVO", bem.GetExclusivo());
    c.Dinheiro("VR_TOTRECPRAZO", bem.GetTotalRecebidoPrazo());
    c.SimNao("IN_FICHAIDENT", bem.GetIndFichaIdentif());
    c.SimNao("IN_FICHACALCULO", bem.GetIndFichaCalculo());
    c.SimNao("IN_FICHAPRAZO", bem.GetIndFichaPrazo());
    c.SimNao("IN_FICHAAPURACAO", bem.GetIndFichaApuracao());
    c.SimNao("IN_CONJBENSBAIXOVALOR", bem.GetIndConjuntoBensBaixoVlr());
    c.SimNao("IN_BEMISENTOPEQVLR", bem.GetIndBemIsentoPeqValor());
    return r;
}

// Appends twelve records, one per month, even when there is no data for some or all of them. A
// month without data carries only its keys: CD_NATUR, NR_ITEM and NR_MES.
void Meses(ListaRegistros& lista, const BemGanhoCapital& bem, Natureza natureza)
{
    const ColecaoCalculoPrazoGanhoCapital* meses = bem.GetColecaoCPGC();
    for (int mes = 1; mes <= 12; ++mes) {
        auto r = Novo("66", bem.GetCPFContribuinte());
        Campos c{*r};
        c.Inteiro("CD_NATUR", natureza);
        c.Inteiro("NR_ITEM", bem.GetNumeroItem());
        c.Inteiro("NR_MES", mes);
        // A null collection and a month that is not found both end up as a null m, so the amounts
        // are skipped but the record is still appended below.
        if (const CalculoPrazoGanhoCapital* m = meses ? meses->Obter(mes) : nullptr) {
            // Replaces the loop's month with the stored one when that is positive. For the entry
            // found at mes 3, a stored 0 keeps 3, while a stored 5 writes 5.
            c.Inteiro("NR_MES", m->GetMesRecebimento() > 0 ? m->GetMesRecebimento() : mes);
            c.Dinheiro("VR_RECEB", m->GetRecebido());
            c.Dinheiro("PC_DIFER", m->GetPercentDiferimento());
            c.Dinheiro("VR_GANHO", m->GetGanhoCapital());
            c.Dinheiro("VR_IMPDEV", m->GetImpostoDevido());
            c.Dinheiro("VR_IMP_RENDA_FONTE", m->GetImpostoRendaFonte());
            c.Dinheiro("VR_IMP_APOS_COMP", m->GetImpostoAposComp());
            c.Dinheiro("VR_APLICA", m->GetAplicado());
            c.Dinheiro("PC_APLICA", m->GetPercentAplica());
            c.Dinheiro("VR_GANHOAPOSAPLICA", m->GetGanhoAposAplica());
            c.Dinheiro("VR_IMPDEVAPLICA", m->GetImpDevAplica());
            c.Dinheiro("VR_IMPPAGO", m->GetImpostoPago());
        }
        lista.push_back(std::move(r));
    }
}

// One property yields one record 60, one 63, one 68 per renovation entry and one 64 per reduction
// entry. A null collection adds none. The monthly records depend here on GetIndFichaPrazo, not on
// the flag written to IN_PRAZO.
void Imoveis(ListaRegistros& lista, BemImovelGanhoCapital& bem)
{
    lista.push_back(RegistroImovel(bem));
    lista.push_back(RegistroApuracao(bem, Imovel));
    if (const auto* reformas = bem.GetColecaoReforma())
        for (const auto& reforma : reformas->GetLista()) {
            auto r = Novo("68", bem.GetCPFContribuinte());
            Campos c{*r};
            c.Inteiro("NR_ITEM", bem.GetNumeroItem());
            c.Texto("NR_ANO", reforma->GetAno());
            c.Texto("NR_MES", reforma->GetMes());
            c.Dinheiro("VR_PARCELA", reforma->GetParcela());
            c.Dinheiro("PC_PARC", reforma->GetCoeficienteCusto());
            c.Dinheiro("PC_RED_PAR", reforma->GetPercentualReducaoParcela());
            c.Dinheiro("PC_REDUC", reforma->GetPercentualReducaoFinal());
            lista.push_back(std::move(r));
        }
    if (const auto* reducoes = bem.GetColecaoReducao())
        for (const auto& reducao : reducoes->GetLista()) {
            auto r = Novo("64", bem.GetCPFContribuinte());
            Campos c{*r};
            c.Inteiro("NR_ITEM", bem.GetNumeroItem());
            c.Dinheiro("PC_REDUCAO", reducao->GetPercentualReducao());
            c.Dinheiro("VR_REDUCAO", reducao->GetReducao());
            c.Texto("NR_ANO", reducao->GetAno());
            c.Dinheiro("VR_PARCELA", reducao->GetParcela());
            c.Dinheiro("PC_COEF", reducao->GetCoeficienteCusto());
            // With a single reduction the base is the asset's own first result; otherwise each
            // entry supplies its own.
            c.Dinheiro("VR_PASRED",
                       bem.GetIndReducaoUnica() ? bem.GetResultado1() : reducao->GetPassivelReducao());
            lista.push_back(std::move(r));
        }
    if (bem.GetIndFichaPrazo())
        Meses(lista, bem, Imovel);
}

void Moveis(ListaRegistros& lista, BemMovelGanhoCapital& bem)
{
    auto r = Novo("61", bem.GetCPFContribuinte());
    // The temporary Campos writes into *r, so this must come before the move, which leaves r null.
    Comum(Campos{*r}, bem);
    lista.push_back(std::move(r));
    lista.push_back(RegistroApuracao(bem, Movel));
    if (bem.GetIndAlienacaoPrazo())
        Meses(lista, bem, Movel);
}

void Participacoes(ListaRegistros& lista, BemParticipacaoSocietariaGanhoCapital& bem)
{
    auto r = Novo("62", bem.GetCPFContribuinte());
    Campos c{*r};
    c.Inteiro("NR_ITEM", bem.GetNumeroItem());
    c.Texto("NM_SOC", bem.GetNomeSociedade());
    c.Texto("NR_SOC", bem.GetCNPJSociedade());
    c.Texto("NM_CIDADE", bem.GetCidadeSociedade());
    c.Texto("SG_UF", bem.GetSiglaUF());
    c.SimNao("IN_CUSTO", bem.GetIndFichaCusto());
    c.Texto("IN_ESPECIE", bem.GetEspecie());
    // c still refers to the record moved here, so its fields are all filled beforehand; the cost
    // lines below use their own record and Campos.
    lista.push_back(std::move(r));
    lista.push_back(RegistroApuracao(bem, Participacao));
    if (const auto* custos = bem.GetColecaoCAGC())
        for (const auto& custo : custos->GetLista()) {
            auto linha = Novo("65", bem.GetCPFContribuinte());
            Campos l{*linha};
            l.Inteiro("NR_ITEM", bem.GetNumeroItem());
            l.Inteiro("CD_ESPECIE", custo->GetCodigoEspecie());
            l.Texto("TX_ESPECIE", custo->GetDescricaoEspecie());
            l.Inteiro("QT_ALIEN", custo->GetQuantidadeAlienada());
            l.Dinheiro("VR_PONDER", static_cast<double>(custo->GetValorPonderado()));
            l.Dinheiro("VR_CUSTO", custo->GetValorCusto());
            lista.push_back(std::move(linha));
        }
    if (bem.GetIndAlienacaoPrazo())
        Meses(lista, bem, Participacao);
}

} // namespace

// Adds up the tax due over the three kinds of asset, counting positive values only, so a negative
// one does not reduce the total: 100, -30 and 50 give 150.
double FabricaGanhoCapital::SomarImpostoDevido(const IdDeclaracao& id)
{
    auto fachada = FabricaVesk::ObterFachada();
    double soma = 0;
    // The braced list needs all three calls to return the same type, and all three collections are
    // loaded before the first is visited.
    for (const auto& bens : {fachada->RecuperarBensImoveis(id), fachada->RecuperarBensMoveis(id),
                             fachada->RecuperarBensParticipacao(id)})
        ParaCada(bens, [&](BemGanhoCapital& bem) {
            if (bem.GetImpostoDevido() > 0)
                soma += bem.GetImpostoDevido();
        });
    return soma;
}

ListaRegistros FabricaGanhoCapital::GerarRegistros(const IdDeclaracao& id)
{
    auto fachada = FabricaVesk::ObterFachada();
    ListaRegistros lista;
    // Without capital gains assets the list is returned empty, so not even the totals record 67 is
    // written.
    if (!fachada->ExisteBemGanhosCapital(id))
        return lista;
    // Computed once over the whole declaration, so every record 67 gets the same VR_IMPOSTODEVIDO,
    // whichever CPF the item has.
    const double impostoDevido = SomarImpostoDevido(id);
    for (const TransportesGanhoCapital& item : fachada->RecuperarItensTransporteGanhosCapital(id)) {
        auto r = Novo("67", item.GetCPFContribuinte());
        Campos c{*r};
        c.Dinheiro("VR_EXCLUSIVO", item.GetTotalExclusivo());
        c.Dinheiro("VR_PEQUENO", item.GetTotalPequenoValor());
        c.Dinheiro("VR_UNICOIMOVEL", item.GetTotalUnicoImovel());
        c.Dinheiro("VR_REDUCAO", item.GetTotalReducao());
        c.Dinheiro("VR_IMPOSTOPAGO", item.GetTotalImpostoPago());
        c.Dinheiro("VR_IMPOSTODEVIDO", impostoDevido);
        // Sum of three totals also written separately above: 100, 200 and 50 give 350.
        c.Dinheiro("VR_ISENTRIB",
                   item.GetTotalPequenoValor() + item.GetTotalUnicoImovel() + item.GetTotalReducao());
        lista.push_back(std::move(r));
    }
    // The facade's collections are visited as base class references. The casts are to references,
    // so an asset of another type throws std::bad_cast instead of being skipped.
    ParaCada(fachada->RecuperarBensImoveis(id),
             [&](BemGanhoCapital& bem) { Imoveis(lista, dynamic_cast<BemImovelGanhoCapital&>(bem)); });
    ParaCada(fachada->RecuperarBensMoveis(id),
             [&](BemGanhoCapital& bem) { Moveis(lista, dynamic_cast<BemMovelGanhoCapital&>(bem)); });
    ParaCada(fachada->RecuperarBensParticipacao(id), [&](BemGanhoCapital& bem) {
        Participacoes(lista, dynamic_cast<BemParticipacaoSocietariaGanhoCapital&>(bem));
    });
    Ordenar(lista, CompararRegistros);
    return lista;
}

// Three-way comparison: the record type decides first, and further keys count only between records
// of the same type. Zero means that the two tie.
int FabricaGanhoCapital::CompararRegistros(const TRegistroTXT& a, const TRegistroTXT& b)
{
    const qint64 tipoA = Inteiro(a, "NR_REG");
    if (const int tipo = Comparar(tipoA, Inteiro(b, "NR_REG")))
        return tipo;
    switch (tipoA) {
    case 60:
    case 61:
    case 62:
    // An asset can have several records 64 or 65, and these tie because only NR_ITEM is compared.
    case 64:
    case 65:
        return Comparar(Inteiro(a, "NR_ITEM"), Inteiro(b, "NR_ITEM"));
    case 63:
        // The kind of asset comes before the item number: item 9 of kind 1 and item 1 of kind 2
        // are told apart by CD_NATUR alone.
        if (const int natureza = Comparar(Inteiro(a, "CD_NATUR"), Inteiro(b, "CD_NATUR")))
            return natureza;
        return Comparar(Inteiro(a, "NR_ITEM"), Inteiro(b, "NR_ITEM"));
    case 66:
        if (const int natureza = Comparar(Inteiro(a, "CD_NATUR"), Inteiro(b, "CD_NATUR")))
            return natureza;
        if (const int item = Comparar(Inteiro(a, "NR_ITEM"), Inteiro(b, "NR_ITEM")))
            return item;
        // The month separates the twelve records that Meses creates for one asset.
        return Comparar(Inteiro(a, "NR_MES"), Inteiro(b, "NR_MES"));
    // Types without a case of their own, such as 67, have no key beyond the type and tie with each
    // other.
    default:
        return 0;
    }
}
