// The attribute tables of the capital-gains documents: which field of each record is stored under
// which attribute, and as what kind of value.

#include "persistence/ganho_capital_xml.h"

// Supplies the column descriptions that the XML factories use to turn records into attributes and
// back. Each Campos() builds its table once, on the first call, and then hands out the same
// constant table by reference. The dependent lines and the transport lines have flat tables, while
// the three assets join their own fields with shared runs. Only single values are described here:
// an asset's months, reforms and other lists are elements of their own with their own tables.
const TabelaCampos<CalculoPrazoGanhoCapital>& FabricaCalculoPrazoGanhoCapital::Campos()
{
    using R = CalculoPrazoGanhoCapital;
    // A local static is initialised once even if several threads call together, and it lives until
    // the program ends, so callers may keep the reference. VESK_CAMPO is given only a kind and one
    // name, so the record type comes from the R in scope, and that one name has to serve for both
    // member and attribute: renaming a member here affects the stored format.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Inteiro, MesRecebimento),    VESK_CAMPO(Numero, Recebido),
        VESK_CAMPO(Numero, PercentDiferimento), VESK_CAMPO(Numero, GanhoCapital),
        VESK_CAMPO(Numero, ImpostoDevido),      VESK_CAMPO(Numero, ImpostoRendaFonte),
        VESK_CAMPO(Numero, ImpostoAposComp),    VESK_CAMPO(Numero, ImpostoPago),
        VESK_CAMPO(Numero, Aplicado),           VESK_CAMPO(Numero, PercentAplica),
        VESK_CAMPO(Numero, GanhoAposAplica),    VESK_CAMPO(Numero, ImpDevAplica),
    };
    return campos;
}

const TabelaCampos<ReformaImovelGanhoCapital>& FabricaReformaImovelGanhoCapital::Campos()
{
    using R = ReformaImovelGanhoCapital;
    // Ano and Mes are kept as text here, unlike MesRecebimento in the month lines, which is an
    // integer.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Ano),
        VESK_CAMPO(Texto, Mes),
        VESK_CAMPO(Numero, Parcela),
        VESK_CAMPO(Numero, CoeficienteCusto),
        VESK_CAMPO(Numero, PercentualReducaoParcela),
        VESK_CAMPO(Numero, PercentualReducaoFinal),
    };
    return campos;
}

const TabelaCampos<ReducaoImovelGanhoCapital>& FabricaReducaoImovelGanhoCapital::Campos()
{
    using R = ReducaoImovelGanhoCapital;
    // Has a year but no month, and its own percentage and reduction come before the instalment
    // they belong to.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Numero, PercentualReducao),
        VESK_CAMPO(Numero, Reducao),
        VESK_CAMPO(Texto, Ano),
        VESK_CAMPO(Numero, Parcela),
        VESK_CAMPO(Numero, CoeficienteCusto),
        VESK_CAMPO(Numero, PassivelReducao),
    };
    return campos;
}

const TabelaCampos<PlanilhaApuracaoCusto>& FabricaPlanilhaApuracaoCusto::Campos()
{
    using R = PlanilhaApuracaoCusto;
    // Quantities are Numero in this table, while QuantidadeAlienada in the holding's acquisition
    // cost is Inteiro; the kinds are not interchangeable between the two.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Inteiro, NumeroItem),
        VESK_CAMPO(Inteiro, CodigoEspecie),
        VESK_CAMPO(Data, DataAquisicao),
        VESK_CAMPO(Inteiro, CodigoHistorico),
        VESK_CAMPO(Numero, QuantidadeEntrada),
        VESK_CAMPO(Numero, CustoEntrada),
        VESK_CAMPO(Numero, CoeficienteCusto),
        VESK_CAMPO(Numero, CustoAtualizado),
        VESK_CAMPO(Numero, QuantidadeSaida),
        VESK_CAMPO(Numero, CustoSaida),
        VESK_CAMPO(Numero, QuantidadeSaldo),
        VESK_CAMPO(Numero, Saldo),
        VESK_CAMPO(Numero, SaldoCustoMedioPonderado),
    };
    return campos;
}

const TabelaCampos<CustoAquisicaoParticipacaoSocietaria>&
FabricaCustoAquisicaoParticipacaoSocietaria::Campos()
{
    using R = CustoAquisicaoParticipacaoSocietaria;
    // ValorPonderado is the one field in these tables stored as NumeroEstendido; moving it to
    // Numero would change how its value is written and read.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Inteiro, CodigoEspecie),      VESK_CAMPO(Texto, DescricaoEspecie),
        VESK_CAMPO(Inteiro, QuantidadeAlienada), VESK_CAMPO(NumeroEstendido, ValorPonderado),
        VESK_CAMPO(Numero, ValorCusto),
    };
    return campos;
}

namespace
{

// The runs of fields every asset stores in the same order; the property, the movable asset
// and the holding put their own fields around them.
template <class R> TabelaCampos<R> CamposAquisicao()
{
    // Used by the property and the movable asset only: the holding's table has neither field.
    // Returned by value, since the caller copies the run into its own static table.
    return {VESK_CAMPO(Data, DataAquisicao), VESK_CAMPO(Texto, DescricaoOperacao)};
}

// Kept apart from the sale run that follows it because the property places two fields of its own
// between them. R must have every member named here, or the instantiation does not compile.
template <class R> TabelaCampos<R> CamposOperacao()
{
    return {
        VESK_CAMPO(Texto, CPFContribuinte),  VESK_CAMPO(Texto, CGCCPFAdquirente),
        VESK_CAMPO(Texto, NomeAdquirente),   VESK_CAMPO(Flag, IndFichaIdentif),
        VESK_CAMPO(Flag, IndFichaCalculo),   VESK_CAMPO(Flag, IndFichaPrazo),
        VESK_CAMPO(Flag, IndFichaApuracao),  VESK_CAMPO(Flag, IndConjuntoBensBaixoVlr),
        VESK_CAMPO(Flag, IndAlienacaoPrazo),
    };
}

// Ends at ImpostoDevido so that the holding can put its two extra tax fields before the result
// run.
template <class R> TabelaCampos<R> CamposAlienacao()
{
    return {
        VESK_CAMPO(Flag, IndBemIsentoPeqValor), VESK_CAMPO(Data, DataAlienacao),
        VESK_CAMPO(Numero, Alienacao),          VESK_CAMPO(Numero, Custo),
        VESK_CAMPO(Numero, Resultado1),         VESK_CAMPO(Numero, GanhoCapital),
        VESK_CAMPO(Numero, ImpostoDevido),
    };
}

// Closes the table of all three assets. Resultado2 is here and Resultado1 in the sale run, while
// Resultado3 belongs to the property alone.
template <class R> TabelaCampos<R> CamposResultado()
{
    return {
        VESK_CAMPO(Numero, Isento),      VESK_CAMPO(Numero, Exclusivo),
        VESK_CAMPO(Numero, ImpostoPago), VESK_CAMPO(Numero, TotalRecebidoPrazo),
        VESK_CAMPO(Texto, DescricaoBem), VESK_CAMPO(Inteiro, NumeroItem),
        VESK_CAMPO(Numero, Resultado2),
    };
}

} // namespace

const TabelaCampos<BemImovelGanhoCapital>& FabricaBemImovelGanhoCapital::Campos()
{
    using R = BemImovelGanhoCapital;
    // Each inner brace is one run and the runs are joined in the order listed: 27 fields of its
    // own, 2 of acquisition, 9 of operation, 2 more of its own, 7 of sale and 7 of result, 54 in
    // all. IndReforma and IndMP252 are Texto although the other Ind fields are Flag.
    static const TabelaCampos<R> campos = JuntarCampos<R>({
        {
            VESK_CAMPO(Numero, CustoPermuta),
            VESK_CAMPO(Numero, FatorReducao60),
            VESK_CAMPO(Numero, ValorReducao60),
            VESK_CAMPO(Numero, ValorResultadoAposReduc60),
            VESK_CAMPO(Numero, FatorReducao35),
            VESK_CAMPO(Numero, ValorReducao35),
            VESK_CAMPO(Numero, ValorResultadoAposReduc35),
            VESK_CAMPO(Numero, ValorAplicado),
            VESK_CAMPO(Numero, PercentualAplicado),
            VESK_CAMPO(Numero, ValorGanhoAposValorAplicado),
            VESK_CAMPO(Numero, ValorImpostoDevidoAposReAplicado),
            VESK_CAMPO(Numero, TotalReducaoDiferida),
            VESK_CAMPO(Texto, EnderecoLogradouro),
            VESK_CAMPO(Texto, EnderecoNumero),
            VESK_CAMPO(Texto, EnderecoComplemento),
            VESK_CAMPO(Texto, EnderecoBairro),
            VESK_CAMPO(Texto, EnderecoCEP),
            VESK_CAMPO(Texto, EnderecoMunicipio),
            VESK_CAMPO(Texto, EnderecoUF),
            VESK_CAMPO(Flag, IndRedAmpliacaoReforma),
            VESK_CAMPO(Flag, IndRedAquisParcelada),
            VESK_CAMPO(Flag, IndPropriedadeOutroImov),
            VESK_CAMPO(Flag, IndOutraAlienacao),
            VESK_CAMPO(Flag, IndUnicoImovel),
            VESK_CAMPO(Flag, IndFichaReducao),
            VESK_CAMPO(Flag, IndReducaoUnica),
            VESK_CAMPO(Numero, Resultado3),
        },
        CamposAquisicao<R>(),
        CamposOperacao<R>(),
        {VESK_CAMPO(Texto, IndReforma), VESK_CAMPO(Texto, IndMP252)},
        CamposAlienacao<R>(),
        CamposResultado<R>(),
    });
    return campos;
}

const TabelaCampos<BemMovelGanhoCapital>& FabricaBemMovelGanhoCapital::Campos()
{
    using R = BemMovelGanhoCapital;
    // The movable asset adds no field of its own, so its table is just the four shared runs: 2 + 9
    // + 7 + 7 = 25 fields. A field added to a run reaches every asset that uses it.
    static const TabelaCampos<R> campos = JuntarCampos<R>(
        {CamposAquisicao<R>(), CamposOperacao<R>(), CamposAlienacao<R>(), CamposResultado<R>()});
    return campos;
}

const TabelaCampos<BemParticipacaoSocietariaGanhoCapital>&
FabricaBemParticipacaoSocietariaGanhoCapital::Campos()
{
    using R = BemParticipacaoSocietariaGanhoCapital;
    // Leaves out the acquisition run and opens with the company's data instead. ImpostoRendaFonte
    // and ImpostoAposComp fall between ImpostoDevido and Isento, giving 6 + 9 + 7 + 2 + 7 = 31
    // fields.
    static const TabelaCampos<R> campos = JuntarCampos<R>({
        {
            VESK_CAMPO(Texto, CNPJSociedade),
            VESK_CAMPO(Texto, NomeSociedade),
            VESK_CAMPO(Texto, CidadeSociedade),
            VESK_CAMPO(Texto, SiglaUF),
            VESK_CAMPO(Flag, IndFichaCusto),
            VESK_CAMPO(Texto, Especie),
        },
        CamposOperacao<R>(),
        CamposAlienacao<R>(),
        {VESK_CAMPO(Numero, ImpostoRendaFonte), VESK_CAMPO(Numero, ImpostoAposComp)},
        CamposResultado<R>(),
    });
    return campos;
}

const TabelaCampos<TransportesGanhoCapital>& FabricaTransportesGanhoCapital::Campos()
{
    using R = TransportesGanhoCapital;
    // The same table describes a single owner's line and the summed totals, which is why the CPF
    // is an ordinary text entry beside the five amounts.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Numero, TotalExclusivo),   VESK_CAMPO(Numero, TotalPequenoValor),
        VESK_CAMPO(Numero, TotalUnicoImovel), VESK_CAMPO(Numero, TotalReducao),
        VESK_CAMPO(Numero, TotalImpostoPago), VESK_CAMPO(Texto, CPFContribuinte),
    };
    return campos;
}
