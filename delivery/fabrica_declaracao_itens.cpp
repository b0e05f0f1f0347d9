// Writers of the income, dependant, payment, asset, debt, spouse and estate records (21 to 36),
// of the variable-income and rural-activity records (40 to 56) and of the receipt part.

#include "delivery/fabrica_declaracao.h"

#include "delivery/campos_registro.h"
#include "model/declaracao_completa.h"
#include "model/excecoes.h"
#include "model/tabelas.h"

namespace
{

using Registro = TRegistroVeskTXT;
using campos_txt::Campos;
using campos_txt::ParaCada;

// The writers below start from this. `opcional` has no default, so each call has to choose: it is
// false for 32, 36, 41 and the receipt's HR, DR and R9, and true for the others. NR_CPF is always
// the declarant's, even in records about a dependant, whose own CPF goes in another field.
std::unique_ptr<Registro> NovoRegistroItem(Declaracao& declaracao, const char* tipo, bool opcional)
{
    auto registro = FabricaDeclaracaoCentralTXT::CriarRegistroOpcional(DocDeclaracao,
                                                                       QString::fromLatin1(tipo), opcional);
    registro->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(declaracao.GetCPF());
    return registro;
}

// Digits only: a number field refuses the punctuation a CPF may have been typed with.
QString Digitos(const QString& texto)
{
    return TClasseStr::FiltrarDigitos(texto);
}

// Indexed by the `exterior` flag: false picks "0" for the country and true picks "1" for abroad.
// The order of the two entries is the meaning of IN_EXTERIOR, so it must not change.
const char* const Lados[] = {"0", "1"};

} // namespace

// One record for each paying source of the holder, in the order the collection gives them. The
// kind of declaration is read once and chooses both the record type and its fields, so a list
// never mixes 21 and 31. With no sources the list comes back empty.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarRendPJTitular(Declaracao& declaracao)
{
    ListaRegistros lista;
    const bool completa = declaracao.GetCompleta();
    ParaCada(declaracao.ObterRendPJTitular(), [&](RendPJ& rend) {
        auto registro = NovoRegistroItem(declaracao, completa ? "21" : "31", true);
        Campos c{*registro};
        c.Texto("NR_PAGADOR", rend.GetCGCCPF());
        c.Texto("NM_PAGADOR", rend.GetNomeFontePagadora());
        c.Dinheiro("VR_RENDTO", rend.GetRedimentoPJ());
        // These two amounts are written only to record 21. For a simplified declaration they are
        // left out even if the model holds values for them.
        if (completa) {
            c.Dinheiro("VR_CONTRIB", rend.GetPrevidenciaOficial());
            c.Dinheiro("VR_DECTERC", rend.GetDecimoTerceiro());
        }
        c.Dinheiro("VR_IMPOSTO", rend.GetImpostoRetidoFonte());
        lista.push_back(std::move(registro));
    });
    return lista;
}

// Writes one side per call, the holder's or the dependants', so a full file needs two calls. Up to
// twelve records come back, in calendar order, each marked with the side it belongs to.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarRendimentosPF(DeclaracaoCompleta& declaracao,
                                                               bool dependentes)
{
    ListaRegistros lista;
    // Asked before the collection is fetched: a side with no such income ends here with an empty
    // list.
    if (!declaracao.TemRendimentosPFExterior(dependentes))
        return lista;
    ColecaoRendimentosPF* meses = declaracao.ObterRendimentosPFExterior(dependentes);
    for (int mes = 1; mes <= 12; ++mes) {
        // A month that the collection does not hold is skipped, so the records may have gaps and
        // must be matched by NR_MES, not by position.
        const RendimentoPFExterior* m = meses->ObterPorMes(mes);
        if (!m)
            continue;
        auto registro = NovoRegistroItem(declaracao, "22", true);
        Campos c{*registro};
        c.SimNao("E_DEPENDENTE", dependentes);
        c.Inteiro("NR_MES", m->GetMes());
        c.Dinheiro("VR_RENDTO", m->GetRendPF());
        c.Dinheiro("VR_EXTER", m->GetRendExterior());
        c.Dinheiro("VR_LIVCIAX", m->GetLivroCaixa());
        c.Dinheiro("VR_ALIMENT", m->GetPensaoAlimenticia());
        c.Dinheiro("VR_DEDUC", m->GetDeducaoDependentes());
        c.Dinheiro("VR_PREVID", m->GetPrevidenciaOficial());
        // Income from both origins less the four deductions. With 500 from abroad and 3000 from
        // individuals, and deductions of 100, 200, 400 and 150, the base is 3500 - 850 = 2650.
        // There is no floor at zero: income of 1000 with deductions of 1300 gives -300. A new
        // deduction field has to enter this sum as well.
        c.Dinheiro("VR_BASECALCULO", (m->GetRendExterior() + m->GetRendPF()) -
                                         (m->GetDeducaoDependentes() + m->GetPrevidenciaOficial() +
                                          m->GetPensaoAlimenticia() + m->GetLivroCaixa()));
        c.Dinheiro("VR_IMPOSTO", m->GetCarneLeao());
        lista.push_back(std::move(registro));
    }
    return lista;
}

// Always answers one record, even when there is no exempt income and the amounts are zero. Some
// amounts are read as the model holds them and others are calculated or fetched on request, so the
// getters are not interchangeable.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarRendIsentos(DeclaracaoCompleta& declaracao)
{
    auto registro = NovoRegistroItem(declaracao, "23", true);
    Campos c{*registro};
    RendIsentosNaoTributaveis& r = *declaracao.ObterRendIsentosNaoTributaveis();
    c.Dinheiro("VR_BOLSA", r.GetIsentoBolsa());
    c.Dinheiro("VR_PREVID", r.GetIsentoPeculio());
    c.Dinheiro("VR_FGTS", r.GetIsentoIndenizacao());
    c.Dinheiro("VR_GCISENTO", r.CalcularGanhoCapitalIsento());
    c.Dinheiro("VR_LUCROS", r.GetIsentoLucros());
    c.Dinheiro("VR_RURAL", r.ObterIsentoRural());
    c.Dinheiro("VR_65ANOS", r.GetIsentoAposentadoria());
    c.Dinheiro("VR_INVALIDEZ", r.GetIsentoPensao());
    c.Dinheiro("VR_POUPANCA", r.GetIsentoPoupanca());
    c.Dinheiro("VR_SOCIO", r.GetIsentoSocio());
    c.Dinheiro("VR_HERANCA", r.GetIsentoPatrimonio());
    c.Dinheiro("VR_OUTROS", r.GetIsentoOutros());
    c.Texto("C60", r.GetIsentoDescricao());
    c.Dinheiro("VR_ISENTOSDEPENDENTES ", r.GetRendDependentes());
    // From here to the end the capital gains appear twice: as entered (the GetAviso methods) and
    // as transported from elsewhere (the Transportado ones). VR_PEQUENO pairs with VR_PEQTRANSP,
    // VR_UNICO with VR_UNITRANSP, VR_REDUCAO with VR_REDTRANSP and VR_GCMOEDAEST with
    // VR_GCMOEDAESTTRANSP.
    c.Dinheiro("VR_PEQUENO", r.GetAvisoPequeno());
    c.Dinheiro("VR_UNICO", r.GetAvisoUnico());
    c.Dinheiro("VR_REDUCAO", r.GetAvisoOutros());
    c.Dinheiro("VR_PEQTRANSP", r.ObterPequenoValorTransportado());
    c.Dinheiro("VR_UNITRANSP", r.ObterUnicoImovelTransportado());
    c.Dinheiro("VR_REDTRANSP", r.CalcularOutrosTransportado());
    c.Dinheiro("VR_GCMOEDAEST", r.GetAvisoMoeda());
    c.Dinheiro("VR_GCMOEDAESTTRANSP", r.ObterMoedaEstrangeiraTransportado());
    // The totals of the two groups are the model's own and are not added up from the fields above.
    // A new kind of gain must reach these methods too, or the totals will not cover it.
    c.Dinheiro("VR_GCTOTALINFORMADO", r.CalcularGanhoCapitalInformado());
    c.Dinheiro("VR_GCTOTALTRANSPORTADO ", r.CalcularGanhoCapitalTransportado());
    ListaRegistros lista;
    lista.push_back(std::move(registro));
    return lista;
}

// Like record 23, this one is written even when its amounts are all zero.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarRendTribExclusiva(DeclaracaoCompleta& declaracao)
{
    auto registro = NovoRegistroItem(declaracao, "24", true);
    Campos c{*registro};
    RendTribExclusiva& r = *declaracao.ObterRendTribExclusiva();
    c.Dinheiro("VR_13SAL", r.ObterDecimoTerceiro());
    c.Dinheiro("VR_GC", r.ObterGanhoCapital());
    c.Dinheiro("VR_RENDAVAR", r.ObterRendaVariavel());
    c.Dinheiro("VR_FINANCEIRAS", r.GetRendAplicacoesFinanceiras());
    c.Dinheiro("VR_OUTROS", r.GetOutros());
    c.Texto("TX_OUTROS", r.GetDescricaoOutros());
    c.Dinheiro("VR_GCBENSMOEDAEST", r.ObterGanhoCapitalBensMoedaEstrangeira());
    c.Dinheiro("VR_GCALIENMOEDAEST", r.ObterGanhoCapitalAlienacaoMoedaEstrangeira());
    // The dependants' thirteenth salary and the rest of their exclusive income stay in separate
    // fields here. Record 20 adds these same two values into one total, so moving an amount from
    // one to the other changes this record but not that one.
    c.Dinheiro("VR_13SALDEPENDENTES", r.ObterDecimoTerceiroDependentes());
    c.Dinheiro("VR_EXCLUSIVAEXCETO13SALDEP", r.GetRendDependentes());
    ListaRegistros lista;
    lista.push_back(std::move(registro));
    return lista;
}

// One record for each dependant, in the collection's order. NR_CHAVE carries the dependant's key,
// a number apart from the CPF, so the record has an identifier even when no CPF was given.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarDependentes(Declaracao& declaracao)
{
    ListaRegistros lista;
    ParaCada(declaracao.ObterDependentes(), [&](Dependente& dependente) {
        auto registro = NovoRegistroItem(declaracao, "25", true);
        Campos c{*registro};
        // A code that cannot be read or that the field refuses costs only this field: the record
        // still goes out with the dependant's other data. The fields below are outside the try, so
        // a failure in one of them ends the whole writer.
        try {
            c.Texto("CD_DEPEND", dependente.GetCodigo());
        } catch (const EVeskBase&) {
        }
        c.Inteiro("NR_CHAVE", dependente.GetChaveBeneficiario());
        c.Texto("NM_DEPEND", dependente.GetNome());
        c.Data("DT_NASCIM", dependente.GetDataNascimento());
        c.Texto("NI_DEPEND", dependente.GetCPF());
        lista.push_back(std::move(registro));
    });
    return lista;
}

// Both kinds of declaration use the same record 25 with the same fields, so a change in
// GerarDependentes reaches the simplified declaration too.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarDependentesSimplificada(Declaracao& declaracao)
{
    return GerarDependentes(declaracao);
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarPagamentos(DeclaracaoCompleta& declaracao)
{
    ListaRegistros lista;
    // The payments are asked for in code order, and the records keep that order in the file. A
    // change of the order asked for here changes the file even when no payment has changed.
    ParaCada(declaracao.ObterPagamentosOrdem(OrdemCodigo), [&](Pagamento& pagamento) {
        auto registro = NovoRegistroItem(declaracao, "26", true);
        Campos c{*registro};
        c.Texto("CD_PAGTO", pagamento.GetCodigo());
        c.Texto("NR_BENEF", pagamento.GetNIBeneficiario());
        c.Inteiro("NR_CHAVEDEP", pagamento.GetChaveDependente());
        c.Texto("NM_BENEF", pagamento.GetNome());
        // The amount paid and the deductible amount are written side by side as the model gives
        // them; nothing is subtracted here.
        c.Dinheiro("VR_PAGTO", pagamento.GetValorPago());
        c.Dinheiro("VR_REDUC", pagamento.GetValorDedutivel());
        lista.push_back(std::move(registro));
    });
    return lista;
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarBens(Declaracao& declaracao)
{
    ListaRegistros lista;
    ParaCada(declaracao.ObterBens(), [&](Bem& bem) {
        auto registro = NovoRegistroItem(declaracao, "27", true);
        Campos c{*registro};
        c.Texto("TX_BEM", bem.GetDiscriminacao());
        // An asset without a code is written as "0". The trimming serves the test only: a code of
        // blanks becomes "0", while any other code goes in exactly as stored.
        c.Texto("CD_BEM", bem.GetCodigo().trimmed().isEmpty() ? QStringLiteral("0") : bem.GetCodigo());
        c.Dinheiro("VR_ANTER", bem.GetValorAnoAnterior());
        c.Dinheiro("VR_ATUAL", bem.GetValorAnoAtual());
        c.Inteiro("CD_PAIS", bem.GetCodigoPais());
        // The location comes from the asset itself, as a number. In the rural records the field of
        // the same name comes from the list being read.
        c.Inteiro("IN_EXTERIOR", bem.GetLocalizacao());
        lista.push_back(std::move(registro));
    });
    return lista;
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarDividas(Declaracao& declaracao)
{
    ListaRegistros lista;
    ParaCada(declaracao.ObterDividas(), [&](Divida& divida) {
        auto registro = NovoRegistroItem(declaracao, "28", true);
        Campos c{*registro};
        c.Texto("TX_DIV", divida.GetDiscriminacao());
        // A blank debt code is not replaced by "0", as the code of an asset is in record 27; it is
        // handed over as it stands, and through Tolerante instead of Texto.
        c.Tolerante("CD_DIV", divida.GetCodigo());
        c.Dinheiro("VR_ANTER", divida.GetValorAnoAnterior());
        c.Dinheiro("VR_ATUAL", divida.GetValorAnoAtual());
        lista.push_back(std::move(registro));
    });
    return lista;
}

// Answers one record even when no spouse data was entered. The income fields at the end are common
// to both kinds of spouse's declaration, while the tax fields depend on which kind it was.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarConjuge(Declaracao& declaracao)
{
    auto registro = NovoRegistroItem(declaracao, "29", true);
    Campos c{*registro};
    const Conjuge& conjuge = *declaracao.GetConjuge();
    // Only an explicit yes selects the simplified fields. With the question unanswered the tax
    // goes to the complete field, while IN_TIPO still reports the answer as it stands.
    const bool simplificada = conjuge.GetEhSimplificada() == SimNaoSim;
    c.Texto("NR_CONJ", conjuge.GetCPF());
    c.Dinheiro("VR_BASE", conjuge.GetBaseCalculo());
    c.Texto("IN_TIPO", TClasseStr::ConverterSimNaoParaTexto(conjuge.GetEhSimplificada()));
    c.Texto("BENS_COMUNS", QString());
    // For a simplified declaration the tax withheld and the monthly tax go to the two _S fields;
    // otherwise only the tax withheld is written, to VR_IMPOSTO_C. The fields of the other kind
    // stay as the record was created.
    if (simplificada) {
        c.Dinheiro("VR_RETIDO_S", conjuge.GetImpostoRetidoFonte());
        c.Dinheiro("VR_LEAO_S", conjuge.GetCarneLeao());
    } else {
        c.Dinheiro("VR_IMPOSTO_C", conjuge.GetImpostoRetidoFonte());
    }
    c.Dinheiro("VR_ISENTO_C", conjuge.GetRendIsentos());
    c.Dinheiro("VR_EXCLUSIVO_C", conjuge.GetRendTribExclusiva());
    c.Dinheiro("VR_TOTALCONJ", conjuge.CalcularTotal());
    ListaRegistros lista;
    lista.push_back(std::move(registro));
    return lista;
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarInventariante(Declaracao& declaracao)
{
    ListaRegistros lista;
    const Inventariante& inventariante = *declaracao.GetInventariante();
    // The record exists only if something was entered about the executor. One filled field of the
    // three is enough, and text made of blanks counts as empty.
    if (inventariante.GetNomeInventariante().trimmed().isEmpty() &&
        inventariante.GetEndInventariante().trimmed().isEmpty() &&
        inventariante.GetCPFInventariante().trimmed().isEmpty())
        return lista;
    auto registro = NovoRegistroItem(declaracao, "30", true);
    Campos c{*registro};
    // The filter turns "111.222.333-44" into "11122233344". The test above looks at the text as
    // typed, so a CPF with punctuation alone still produces a record, with no digits to write.
    c.Tolerante("NR_INVENT", Digitos(inventariante.GetCPFInventariante()));
    c.Texto("NM_INVENT", inventariante.GetNomeInventariante());
    c.Texto("END_INVENT", inventariante.GetEndInventariante());
    lista.push_back(std::move(registro));
    return lista;
}

// One record for each paying source of a dependant. CPF_BENEF says which dependant received the
// income, since NR_CPF holds the declarant's. Unlike the holder's records, the type and the fields
// are the same for both kinds of declaration.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarRendPJDependentes(Declaracao& declaracao)
{
    ListaRegistros lista;
    ParaCada(declaracao.ObterRendPJDependentes(), [&](RendPJ& rend) {
        auto registro = NovoRegistroItem(declaracao, "32", false);
        Campos c{*registro};
        c.Texto("CPF_BENEF", rend.GetCpfBeneficiario());
        c.Texto("NR_PAGADOR", rend.GetCGCCPF());
        c.Texto("NM_PAGADOR", rend.GetNomeFontePagadora());
        c.Dinheiro("VR_RENDTO", rend.GetRedimentoPJ());
        c.Dinheiro("VR_CONTRIB", rend.GetPrevidenciaOficial());
        c.Dinheiro("VR_DECTERC", rend.GetDecimoTerceiro());
        c.Dinheiro("VR_IMPOSTO", rend.GetImpostoRetidoFonte());
        lista.push_back(std::move(registro));
    });
    return lista;
}

// The key is written with the name because no CPF goes into this record: two people with the same
// name are told apart only by ALIMENT_NR_CHAVE.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarAlimentandos(DeclaracaoCompleta& declaracao)
{
    ListaRegistros lista;
    ParaCada(declaracao.ObterAlimentandos(), [&](Alimentando& alimentando) {
        auto registro = NovoRegistroItem(declaracao, "35", true);
        Campos c{*registro};
        c.Texto("ALIMENT_NM_NOME", alimentando.GetNome());
        c.Inteiro("ALIMENT_NR_CHAVE", alimentando.GetChave());
        lista.push_back(std::move(registro));
    });
    return lista;
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarCPFDependentesRendimentosPF(DeclaracaoCompleta& declaracao)
{
    ListaRegistros lista;
    // One record for each CPF listed with the dependants' income. A CPF that appears twice in the
    // list gives two records, as nothing is merged here. The amounts are not repeated: they are in
    // the records 22 marked as the dependants'.
    for (const QString& cpf : declaracao.ObterRendimentosPFExterior(true)->GetCPFDependentes()) {
        auto registro = NovoRegistroItem(declaracao, "36", false);
        // The temporary Campos lasts until the end of this statement, which is enough to fill the
        // single field before the record is moved into the list.
        Campos{*registro}.Texto("NR_CPF_DEPEND", Digitos(cpf));
        lista.push_back(std::move(registro));
    }
    return lista;
}

// ---------------------------------------------------------------------------------------
// Variable income and rural activity

ListaRegistros FabricaDeclaracaoCentralTXT::GerarRendaVariavel(Declaracao& d)
{
    ListaRegistros lista;
    ColecaoRendaVariavel* meses = d.ObterRendaVariavel();
    for (int m = 1; m <= 12; ++m) {
        // Without a collection each month is null, so the loop ends with an empty list and needs
        // no separate test.
        const RendaVariavel* mes = meses ? meses->ObterPorMes(m) : nullptr;
        // A month that exists but was not filled in is skipped like a missing one.
        // GerarTotaisRendaVariavel repeats this test, and the two must stay the same for record 41
        // to appear exactly when some record 40 does.
        if (!mes || !mes->EstaPreenchida())
            continue;
        auto registro = NovoRegistroItem(d, "40", true);
        Campos c{*registro};
        c.Inteiro("RV_MES", mes->GetMes());
        // Each row ties the field for common operations and the field for day trade to one getter,
        // which is called on both sets of gains. The rows that use the GetMercTermo getters have
        // field names with the same MV prefix as the GetMercVista ones, so go by the getter and
        // not by the prefix. The last row is the month's net result, not a market. A new market
        // needs one row here.
        const struct {
            const char* comum;
            const char* dayTrade;
            double (GanhosLiquidosPerdas::*valor)() const;
        } mercados[] = {
            {"COM_MV_ACOES", "DTR_MV_ACOES", &GanhosLiquidosPerdas::GetMercVistaAcoes},
            {"COM_MV_OURO", "DTR_MV_OURO", &GanhosLiquidosPerdas::GetMercVistaOuro},
            {"COM_MV_OUROFORA", "DTR_MV_OUROFORA", &GanhosLiquidosPerdas::GetMercVistaOuroFora},
            {"COM_MO_ACOES", "DTR_MO_ACOES", &GanhosLiquidosPerdas::GetMercOpcoesAcoes},
            {"COM_MO_OURO", "DTR_MO_OURO", &GanhosLiquidosPerdas::GetMercOpcoesOuro},
            {"COM_MO_OUROFORA", "DTR_MO_OUROFORA", &GanhosLiquidosPerdas::GetMercOpcoesForaBolsa},
            {"COM_MO_OUTROS", "DTR_MO_OUTROS", &GanhosLiquidosPerdas::GetMercOpcoesOutros},
            {"COM_MF_DOLAR", "DTR_MF_DOLAR", &GanhosLiquidosPerdas::GetMercFuturoDolarEUA},
            {"COM_MF_INDICES", "DTR_MF_INDICES", &GanhosLiquidosPerdas::GetMercFuturoIndices},
            {"COM_MF_JUROS", "DTR_MF_JUROS", &GanhosLiquidosPerdas::GetMercFuturoJuros},
            {"COM_MF_OUTROS", "DTR_MF_OUTROS", &GanhosLiquidosPerdas::GetMercFuturoOutros},
            {"COM_MV_ACOESOURO", "DTR_MV_ACOESOURO", &GanhosLiquidosPerdas::GetMercTermoAcoesOuro},
            {"COM_MV_OUTROS", "DTR_MV_OUTROS", &GanhosLiquidosPerdas::GetMercTermoOutros},
            {"RV_VR_RESULTADO_MES_OPCOMUNS", "RV_VR_RESULTADO_MES_DAYTRADE",
             &GanhosLiquidosPerdas::GetResultadoLiquidoMes},
        };
        for (const auto& mercado : mercados) {
            // The parentheses around `.*` are required, because a call binds more tightly than the
            // member pointer. In the first row this writes the common gains' GetMercVistaAcoes to
            // COM_MV_ACOES, and the next line writes the day trade value to DTR_MV_ACOES.
            c.Dinheiro(mercado.comum, (mes->GetGCComuns().*mercado.valor)());
            c.Dinheiro(mercado.dayTrade, (mes->GetGCDayTrade().*mercado.valor)());
        }
        c.Dinheiro("RV_VR_FONTE_DAYTRADEANTERIORJANEIRO", mes->GetIRFonteDayTradeAnteriorJaneiro());
        c.Dinheiro("RV_VR_FONTE_DAYTRADE", mes->GetIRFonteDayTradeMes());
        c.Dinheiro("RV_VR_IMPOSTOPAGO", mes->GetImpostoPago());
        c.Dinheiro("RV_VR_IMPRENDAFONTE", mes->GetImpostoRendaFonteLei());
        // From here on the amounts come from the declaration and not from the month's own object,
        // as a month's losses and tax depend on the months before it. The month number `m` tells
        // the declaration which month is meant.
        c.Dinheiro("RV_VRRESULT_NEG_COMUM", d.ObterRVPrejuizoACompensarComuns(m));
        c.Dinheiro("RV_VRRESULT_NEG_DAYTR", d.ObterRVPrejuizoACompensarDayTrade(m));
        c.Dinheiro("RV_VR_BASECALCULOIMP_MES_OPCOMUNS", d.ObterRVBaseCalculoComuns(m));
        c.Dinheiro("RV_VR_BASECALCULOIMP_MES_DAYTRADE", d.ObterRVBaseCalculoDayTrade(m));
        // The ProximoMes methods give the loss still to be offset after month `m`, while the calls
        // without that ending give the loss brought into it. Swapping them would shift the losses
        // by one month.
        c.Dinheiro("RV_VR_PREJACOMPENSAR_MES_OPCOMUNS", d.ObterRVPrejuizoACompensarComunsProximoMes(m));
        c.Dinheiro("RV_VR_PREJACOMPENSAR_MES_DAYTRADE", d.ObterRVPrejuizoACompensarDayTradeProximoMes(m));
        // The rates in percent, written for information: 15 for common operations and 20 for day
        // trade. The tax fields below come from the model, so changing a rate here would alter the
        // file's text and not the tax.
        c.Inteiro("RV_ALIQUOTA_IMPOSTO_OPCOMUNS", 15);
        c.Inteiro("RV_ALIQUOTA_IMPOSTO_DAYTRADE", 20);
        c.Dinheiro("RV_IMPOSTODEVIDO_MES_OPCOMUNS", d.ObterRVImpostoDevidoComuns(m));
        c.Dinheiro("RV_IMPOSTODEVIDO_MES_DAYTRADE", d.ObterRVImpostoDevidoDayTrade(m));
        c.Dinheiro("RV_TOTAL_IMPOSTODEVIDO", d.ObterRVImpostoDevidoMes(m));
        c.Dinheiro("RV_IRFONTE_MESESANTERIORES_DAYTRADE", d.ObterRVIRFonteDayTradeACompensar(m));
        c.Dinheiro("RV_IRFONTE_DAYTRADE_ACOMPENSAR", d.ObterRVIRFonteDayTradeACompensarProximoMes(m));
        c.Dinheiro("RV_IMPOSTOAPAGAR", d.ObterRVImpostoAPagar(m));
        lista.push_back(std::move(registro));
    }
    return lista;
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarTotaisRendaVariavel(Declaracao& d)
{
    ListaRegistros lista;
    // Only after some month's record 40: the same test that wrote them.
    ColecaoRendaVariavel* meses = d.ObterRendaVariavel();
    bool algumMes = false;
    // A missing collection stops the loop before its first turn and leaves `algumMes` false. The
    // loop does not stop at the first filled month, which costs a few more looks and changes
    // nothing in the answer.
    for (int m = 1; m <= 12 && meses; ++m)
        if (const RendaVariavel* mes = meses->ObterPorMes(m); mes && mes->EstaPreenchida())
            algumMes = true;
    if (!algumMes)
        return lista;
    auto registro = NovoRegistroItem(d, "41", false);
    Campos c{*registro};
    c.Dinheiro("RV_VR_TOTALANUALRESULTADOLIQUIDOSRENDAVARIAVEL_COMUNSDT", d.ObterRVTotalResultados());
    // The loss brought into December stands for the annual figure of earlier losses, because it
    // already carries what the previous months left. The loss left over for the following year is
    // a separate field, two lines below.
    c.Dinheiro("RV_VR_TOTALANUALRESULTADONEGATIVOMESANTERIOR_COMUNSDT",
               d.ObterRVPrejuizoACompensarDezembro());
    c.Dinheiro("RV_VR_TOTALANUALBASECALCULOIMPOSTO_COMUNSDT", d.ObterRVTotalBaseCalculoAnual());
    c.Dinheiro("RV_VR_TOTALANUALPREJUIZOCOMPENSAR_COMUNSDT", d.ObterRVPrejuizoACompensarExercicioSeguinte());
    // Two tax totals follow each other, from methods whose names differ only by the ending Meses.
    // They fill different fields and must keep this pairing.
    c.Dinheiro("RV_VR_TOTALANUALIMPOSTODEVIDO_CCOMUNSDT", d.ObterRVTotalImpostoDevido());
    c.Dinheiro("RV_VR_TOTALANUALIMPOSTODEVIDOCONSOLIDACAO", d.ObterRVTotalImpostoDevidoMeses());
    // EmDezembro fills the field for the earlier months and the method without "Em" fills the
    // field for what is still to be offset. The names differ by two letters, so check both when
    // touching either line.
    c.Dinheiro("RV_VR_TOTALANUALFONTEDAYTRADEMESESANTERIOR", d.ObterRVIRFonteDayTradeACompensarEmDezembro());
    c.Dinheiro("RV_VR_TOTALANUALFONTEDAYTRADECOMPENSAR", d.ObterRVIRFonteDayTradeACompensarDezembro());
    c.Dinheiro("RV_VR_TOTALANUALIRFONTELEI11033", d.ObterRVTotalImpostoRendaFonteLei());
    c.Dinheiro("RV_VR_TOTALANUALIMPOSTOPAGAR", d.ObterRVTotalImpostoAPagar());
    lista.push_back(std::move(registro));
    return lista;
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarIdentificacaoAR(Declaracao& declaracao)
{
    ListaRegistros lista;
    // The properties in the country come first and those abroad after them, all in one list. The
    // flag chooses the collection and also fills IN_EXTERIOR, so a record cannot disagree with the
    // list it came from.
    for (bool exterior : {false, true})
        ParaCada(declaracao.ObterIdentificacoesAR(exterior), [&](IdentificacaoAR& imovel) {
            auto registro = NovoRegistroItem(declaracao, "50", true);
            Campos c{*registro};
            c.Texto("IN_EXTERIOR", QString::fromLatin1(Lados[exterior]));
            c.Texto("NR_INCRA", imovel.GetNumeroDTX());
            c.Texto("NM_IMOVEL", imovel.GetNomeImovel());
            c.Texto("NM_LOCAL", imovel.GetLocalizacaoImovel());
            // Dinheiro is used for decimal values that are not money too: the area here, the share
            // on the next line and the animal counts in record 53.
            c.Dinheiro("QT_AREA", imovel.GetArea());
            c.Dinheiro("PC_PARTIC", imovel.GetParticipacao());
            c.Texto("CD_EXPLOR", imovel.GetCondicaoExploracao());
            c.Texto("CD_ATIV", imovel.GetCodigo());
            lista.push_back(std::move(registro));
        });
    return lista;
}

// One record for each month the collection holds. It has no IN_EXTERIOR field: these are the
// activity's figures by month, while those from abroad are written by country in record 56.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarReceitasDespesasAR(Declaracao& declaracao)
{
    ListaRegistros lista;
    ParaCada(declaracao.ObterReceitasDespesasAR(), [&](ReceitaDespesaAR& mes) {
        auto registro = NovoRegistroItem(declaracao, "51", true);
        Campos c{*registro};
        c.Inteiro("NR_MES", mes.GetMes());
        c.Dinheiro("VR_DESP", mes.GetDespesaCusteioInvestimento());
        c.Dinheiro("VR_REC", mes.GetReceitaBrutaMensal());
        lista.push_back(std::move(registro));
    });
    return lista;
}

// Answers up to two records 52, the country's before the one from abroad. The Obter methods take
// the declaration's id and the side, so they work out the results for that declaration; the Get
// methods return values held by the result object itself.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarResultadoAR(Declaracao& declaracao)
{
    ListaRegistros lista;
    const IdDeclaracao& id = declaracao.GetIdDeclaracao();
    for (bool exterior : {false, true}) {
        ResultadoAR* resultado = declaracao.ObterResultadoAR(exterior);
        // A side without a result object gets no record, and the other side is still written.
        if (!resultado)
            continue;
        auto registro = NovoRegistroItem(declaracao, "52", true);
        Campos c{*registro};
        c.Texto("IN_EXTERIOR", QString::fromLatin1(Lados[exterior]));
        // Abroad, the total receipts and expenses are written as zero without asking the model.
        // Record 56 carries those amounts country by country. The results below are still asked
        // for on both sides.
        c.Dinheiro("VR_RECTOTAL", exterior ? 0 : resultado->ObterTotalReceitaBruta(id, exterior));
        c.Dinheiro("VR_DESPTOTAL", exterior ? 0 : resultado->ObterTotalDespesas(id, exterior));
        c.Dinheiro("VR_RES1REAL", resultado->ObterResultadoI(id, exterior));
        c.Dinheiro("VR_RESAPOS", resultado->ObterResultadoAposCompensacao(id, exterior));
        c.Dinheiro("VR_OPCAO", resultado->ObterValorArbitramento(id, exterior));
        c.Dinheiro("VR_RESTRIB", resultado->ObterResultadoTributavel(id, exterior));
        c.Dinheiro("VR_PREJUIZO", resultado->ObterPrejuizoACompensar(id, exterior));
        c.Dinheiro("VR_RESNAOTRIBAR", resultado->ObterResultadoNaoTributavel(id, exterior));
        c.Dinheiro("VR_RECVENDAFUTURA", resultado->GetReceitaRecebidaAnoAtualVendaEntregaFutura());
        c.Dinheiro("VR_PREJEXERCANT", resultado->GetPrejuizoExercicioAnterior());
        c.Dinheiro("VR_ADIANT", resultado->GetValorAdiantamentoAteAnoAnterior());
        c.Dinheiro("VR_RES1DOLAR", resultado->ObterResultadoIDolar(id, exterior));
        lista.push_back(std::move(registro));
    }
    return lista;
}

// One record for each kind of animal on each side, the country first. The same code may appear
// once for the country and once for abroad, so a record is identified by CD_ESPEC and IN_EXTERIOR
// together.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarRebanhoAR(Declaracao& declaracao)
{
    ListaRegistros lista;
    for (bool exterior : {false, true})
        ParaCada(declaracao.ObterRebanhosAR(exterior), [&](RebanhoAR& rebanho) {
            auto registro = NovoRegistroItem(declaracao, "53", true);
            Campos c{*registro};
            c.Texto("IN_EXTERIOR", QString::fromLatin1(Lados[exterior]));
            c.Inteiro("CD_ESPEC", rebanho.GetCodigo());
            c.Dinheiro("QT_INIC", rebanho.GetEstoqueInicial());
            c.Dinheiro("QT_COMPRA", rebanho.GetAquisicoes());
            c.Dinheiro("QT_NASCIM ", rebanho.GetNascidos());
            c.Dinheiro("QT_PERDA", rebanho.GetConsumosPerdas());
            c.Dinheiro("QT_VENDA", rebanho.GetVendas());
            // The closing stock is the value the model answers. It is not derived here from the
            // movements above, and a difference between them would go to the file unnoticed by
            // this writer.
            c.Dinheiro("QT_ESTFINAL", rebanho.GetEstoqueFinal());
            lista.push_back(std::move(registro));
        });
    return lista;
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarBensAR(Declaracao& declaracao)
{
    ListaRegistros lista;
    for (bool exterior : {false, true})
        ParaCada(declaracao.ObterBensAR(exterior), [&](BemAR& bem) {
            auto registro = NovoRegistroItem(declaracao, "54", true);
            Campos c{*registro};
            c.Texto("IN_EXTERIOR", QString::fromLatin1(Lados[exterior]));
            c.Texto("CD_BEMAR", bem.GetCodigo());
            c.Texto("TX_BEM", bem.GetDiscriminacao());
            // Only the current year's value is written. The general assets of record 27 carry the
            // previous year's as well.
            c.Dinheiro("VR_BEM", bem.GetValorAnoAtual());
            // Written for both sides, so the assets in the country also carry whatever country
            // code the model holds for them.
            c.Inteiro("CD_PAIS", bem.GetPaisBem());
            lista.push_back(std::move(registro));
        });
    return lista;
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarDividasAR(Declaracao& declaracao)
{
    ListaRegistros lista;
    for (bool exterior : {false, true})
        ParaCada(declaracao.ObterDividasAR(exterior), [&](DividaAR& divida) {
            auto registro = NovoRegistroItem(declaracao, "55", true);
            Campos c{*registro};
            c.Texto("IN_EXTERIOR", QString::fromLatin1(Lados[exterior]));
            c.Texto("TX_DIVIDA", divida.GetDiscriminacao());
            // Three independent amounts: owed from the previous year, contracted in the current
            // one and paid in the current one. No balance is worked out from them here.
            c.Dinheiro("VR_DIVATE", divida.GetContraidaAnoAnterior());
            c.Dinheiro("VR_DIVATU", divida.GetContraidaAnoAtual());
            c.Dinheiro("VR_DIVPAG", divida.GetPagaAnoAtual());
            lista.push_back(std::move(registro));
        });
    return lista;
}

// One record for each country, in the collection's order. The result is written twice, in the
// original currency and in dollars, and both come from the model: no exchange rate is applied
// here.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarReceitasDespesasExteriorAR(Declaracao& declaracao)
{
    ListaRegistros lista;
    ParaCada(declaracao.ObterReceitasDespesasExteriorAR(), [&](ReceitaDespesaExteriorAR& pais) {
        auto registro = NovoRegistroItem(declaracao, "56", true);
        Campos c{*registro};
        c.Inteiro("CD_PAIS", pais.GetCodigoPais());
        c.Dinheiro("RECEITABRUTA", pais.GetReceitaBrutaTotal());
        c.Dinheiro("DESPCUSTEIO", pais.GetDespesaCusteioInvestimento());
        c.Dinheiro("RESORIGINAL", pais.GetResultadoMoedaOriginal());
        c.Dinheiro("RESDOLAR", pais.GetResultadoDolar());
        lista.push_back(std::move(registro));
    });
    return lista;
}

// ---------------------------------------------------------------------------------------
// Receipt part

ListaRegistros FabricaDeclaracaoCentralTXT::GerarRecibo(Declaracao& declaracao)
{
    // Always three records in the order HR, DR, R9: DR holds the data, and the two around it are
    // given nothing here but the CPF. The list's order is the order in the file, so R9 has to be
    // added last.
    ListaRegistros lista;
    lista.push_back(NovoRegistroItem(declaracao, "HR", false));
    auto dr = NovoRegistroItem(declaracao, "DR", false);
    // Refers to the record and not to the pointer `dr`. It must not be used after the move at the
    // end, when the list owns the record.
    Campos c{*dr};
    const Endereco& endereco = *declaracao.GetContribuinte()->GetEndereco();
    const InformacoesBancarias& banco = *declaracao.GetInformacoesBancarias();
    // The same rule as the Exterior helper of the other source file, which cannot be seen from
    // here. If the meaning of the address type changes, both places have to change.
    const bool exterior = endereco.GetTipoEndereco() != 0;
    c.SimNao("IN_COMPLETA", declaracao.GetCompleta());
    c.Texto("NM_NOME ", declaracao.GetNome());
    c.Texto("NM_LOGRA", endereco.GetLogradouro());
    c.Texto("TIP_LOGRA", endereco.GetTipoLogradouro());
    c.Texto("NR_NUMERO", endereco.GetNumero());
    c.Texto("NM_COMPLEM", endereco.GetComplemento());
    c.Texto("NM_BAIRRO", endereco.GetBairro());
    c.Texto("NR_CEP", endereco.GetCEP());
    c.Texto("NM_MUNICIP", exterior ? endereco.GetCidade() : endereco.GetMunicipio()->GetDescricao());
    c.Texto("SG_UF", exterior ? QStringLiteral("EX") : endereco.GetUF()->GetCodigo());
    c.Texto("CD_MUNICIP", exterior ? QStringLiteral("9707") : endereco.GetMunicipio()->GetCodigo());
    c.Texto("NR_DDD_TELEFONE", endereco.GetDDDFone());
    c.Texto("NR_TELEFONE", endereco.GetNumeroFone());
    c.Texto("IN_RETIFICADORA", TClasseStr::ConverterSimNaoParaTexto(declaracao.GetRetificadora()));
    // The figures on the receipt are asked of the declaration again, not copied from the summary
    // records. They agree with records 18 and 20 only if the declaration does not change between
    // the writers.
    c.Dinheiro("VR_TOTTRIB", declaracao.CalcularRendimentosTributaveis());
    c.Dinheiro("VR_IMPDEV", declaracao.CalcularImpostoDevido());
    const double saldo = declaracao.CalcularSaldoImposto();
    // At most one of the two fields differs from zero: a balance of 120 gives 120 to pay and no
    // refund, and one of -80 gives nothing to pay and 80 to refund.
    c.Dinheiro("VR_IMPPAGAR", saldo > 0 ? saldo : 0);
    c.Dinheiro("VR_IMPREST", saldo > 0 ? 0 : -saldo);
    // As in the summaries, the quota is calculated before the number of quotas is read on the next
    // line.
    const double quota = declaracao.CalcularValorQuota();
    c.Inteiro("NR_QUOTAS", declaracao.GetNumeroQuotas());
    c.Dinheiro("VR_QUOTA", quota);
    c.Texto("NR_BANCO", banco.GetCodigoBanco());
    c.Texto("NR_AGENCIA ", banco.GetCodigoAgencia());
    c.Texto("NR_DV_AGENCIA", banco.GetDVAgencia());
    c.Texto("NR_CONTA", banco.GetContaCorrente());
    c.Texto("NR_DV_CONTA", banco.GetDVContaCorrente());
    c.Dinheiro("VR_GCIMPOSTOPAGO", declaracao.ObterImpostoGanhoCapital());
    c.Dinheiro("VR_VCMOEDAEST", declaracao.ObterImpostoPagoVCEspecie());
    lista.push_back(std::move(dr));
    lista.push_back(NovoRegistroItem(declaracao, "R9", false));
    return lista;
}
