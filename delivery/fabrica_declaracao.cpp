/*
 * Turns the open declaration into the header VE, the taxpayer's record 16 and the summaries 17 to
 * 20. A writer creates a record that already carries the declarant's CPF, fills its named fields
 * through Campos with values asked of the model, and returns it alone in a new list. Records 17
 * and 18 take a simplified declaration, 19 and 20 a complete one; VE and 16 serve both. The
 * figures come from the model, and what is worked out here is little more than the split of the
 * balance and a few sums. The quota's value is calculated before the number of quotas is read.
 */
#include "delivery/fabrica_declaracao.h"

#include "delivery/campos_registro.h"
#include "model/declaracao_completa.h"
#include "model/declaracao_simplificada.h"
#include "model/formatador.h"
#include "model/outros_rendimentos.h"
#include "model/tabelas.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace
{

using Registro = TRegistroVeskTXT;
using campos_txt::Campos;
using campos_txt::ParaCada;

// The CPF goes in before the writer sees the record, so a record type created here must have an
// NR_CPF field. The writers in this file leave `opcional` at false. The caller owns the record
// until it moves it into a list.
std::unique_ptr<Registro> Novo(Declaracao& declaracao, const char* tipo, bool opcional = false)
{
    auto registro = FabricaDeclaracaoCentralTXT::CriarRegistroOpcional(DocDeclaracao,
                                                                       QString::fromLatin1(tipo), opcional);
    registro->GetCampo(QStringLiteral("NR_CPF")).SetConteudo(declaracao.GetCPF());
    return registro;
}

// The record is moved in by hand because a braced list would copy its elements, and a unique_ptr
// cannot be copied. The caller's pointer is empty afterwards.
ListaRegistros Um(std::unique_ptr<Registro> registro)
{
    ListaRegistros lista;
    lista.push_back(std::move(registro));
    return lista;
}

// Type 0 is an address in the country; any other value counts as abroad. The writers branch on
// this before they follow the UF or the municipality, which they read only for an address in the
// country.
bool Exterior(const Endereco& endereco)
{
    return endereco.GetTipoEndereco() != 0;
}

// A municipality that is not set, or that has a code but no description, gives "0000", so the
// field never carries a code without a known name behind it.
QString CodigoMunicipio(const Endereco& endereco)
{
    const ElementoTabela* municipio = endereco.GetMunicipio();
    return municipio && !municipio->GetDescricao().isEmpty() ? municipio->GetCodigo()
                                                             : QStringLiteral("0000");
}

// Only an explicit yes counts. A question still unanswered is treated like a no, so the number of
// the rectified declaration is then left out.
bool EhRetificadora(const Declaracao& declaracao)
{
    return declaracao.GetRetificadora() == SimNaoSim;
}

// Validar reports a bad number by throwing, and this turns that into a yes or no. Only the
// program's own exceptions mean an invalid number; any other exception goes on to the caller.
bool ReciboValido(const QString& numero)
{
    try {
        ClasseNumeroRecibo::Validar(numero);
        return true;
    } catch (const EVeskBase&) {
        return false;
    }
}

// Balance >= 0 is tax to pay; below 0, a refund.
void Saldo(Campos c, double saldo, const char* restituir, const char* pagar)
{
    // Both fields are written whatever the sign, and at most one differs from zero. A balance of
    // -150.25 gives 150.25 to refund and 0 to pay; 80 gives 0 and 80; an exact 0 gives 0 in both.
    c.Dinheiro(restituir, saldo >= 0 ? 0 : -saldo);
    c.Dinheiro(pagar, saldo >= 0 ? saldo : 0);
}

} // namespace

std::unique_ptr<TRegistroVeskTXT> FabricaDeclaracaoCentralTXT::CriarRegistro(int tipoDocumento,
                                                                             const QString& tipoRegistro)
{
    return std::make_unique<TRegistroVeskTXT>(tipoDocumento, tipoRegistro);
}

// The constructor takes the flag between the two type arguments, while this method takes it last.
std::unique_ptr<TRegistroVeskTXT>
FabricaDeclaracaoCentralTXT::CriarRegistroOpcional(int tipoDocumento, const QString& tipoRegistro,
                                                   bool opcional)
{
    return std::make_unique<TRegistroVeskTXT>(tipoDocumento, opcional, tipoRegistro);
}

// ---------------------------------------------------------------------------------------
// Header, identification and summaries

QString FabricaDeclaracaoCentralTXT::ObterNomeSO()
{
    // A name is given only when the version could not be read. An empty answer therefore means
    // that the version field is filled, and the two header fields must be read together.
    return ObterVersaoSO().isEmpty() ? QStringLiteral("SO não identificado") : QString();
}

QString FabricaDeclaracaoCentralTXT::ObterVersaoSO()
{
    // Anchored at the start and satisfied by the first two numbers, so whatever follows them
    // (build, suffix) is ignored. Being static, it is compiled on the first call and reused.
    static const QRegularExpression versao(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch lida = versao.match(QSysInfo::kernelVersion());
    // The two parts are joined without a separator: a kernel version "10.0.19045" gives "100". A
    // text that does not begin with number, dot, number gives an empty string, which ObterNomeSO
    // relies on to detect the failure.
    return lida.hasMatch() ? lida.captured(1) + lida.captured(2) : QString();
}

// Besides identifying the taxpayer, the header repeats results that the model calculates on
// request, such as the tax due, the largest sources of income and whether delivery is compulsory.
// The declaration should therefore be in its final state when this is called, or the header will
// disagree with the records written later.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarHeader(Declaracao& declaracao)
{
    auto registro = Novo(declaracao, "VE");
    Campos c{*registro};
    Contribuinte& contribuinte = *declaracao.GetContribuinte();
    const Endereco& endereco = *contribuinte.GetEndereco();
    const bool retificadora = EhRetificadora(declaracao);
    // Null when the declaration is not a complete one. The medical expense fields further down
    // depend on this test, since only the complete declaration answers for them.
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(&declaracao);
    c.Texto("SISTEMA", QStringLiteral("VESK"));
    c.Texto("EXERCICIO", QStringLiteral("2006"));
    c.Texto("ANO_BASE", QStringLiteral("2005"));
    c.Inteiro("CODIGO_TRASVO", 1600);
    c.Inteiro("IN_RETIFICADORA", retificadora ? 1 : 0);
    c.Texto("NR_CPF", declaracao.GetCPF());
    c.Inteiro("TIPO_NI", 1);
    c.Texto("NR_VERSAO", TClasseStr::RetirarPontuacao(QStringLiteral("1.00")).left(3));
    c.Texto("NM_NOME", declaracao.GetNome());
    c.Texto("SG_UF", Exterior(endereco) ? QStringLiteral("EX") : endereco.GetUF()->GetCodigo());
    // No hash is calculated in this writer; the field leaves here as zero.
    c.Inteiro("NR_HASH", 0);
    c.Texto("IN_CERTIFICAVEL", QStringLiteral("1"));
    c.Data("DT_NASCIM", contribuinte.GetDataNascimento());
    c.SimNao("IN_COMPLETA", declaracao.GetCompleta());
    // 1 is tax to pay, 2 is a refund and 0 is neither. The tax to pay is tested first, so the
    // refund is asked about only when there is none.
    c.Inteiro("IN_IAP", declaracao.TemImpostoAPagar() ? 1 : declaracao.TemImpostoARestituir() ? 2 : 0);
    c.SimNao("IN_GERADA", declaracao.GetGerada());
    // The number of the declaration being rectified goes in only for a rectifying one. It is cut
    // to its first ten characters, which leaves out check digits stored after them; a shorter
    // number passes unchanged.
    if (retificadora)
        c.Texto("NR_RECIBO_ULTIMA_DEC_EX_2006", declaracao.GetNumeroReciboDeclaracaoAnterior().left(10));
    c.Texto("IN_PLATAFORMAGXV ", QStringLiteral("1"));
    c.Texto("NOME_SO", ObterNomeSO());
    c.Texto("VERSAO_SO", ObterVersaoSO());
    c.Texto("NR_RECIBO_DECLARACAO_TRANSMITIDA", declaracao.GetIdDeclaracao().GetRecibo());
    c.Texto("CD_MUNICIPIO", Exterior(endereco) ? QStringLiteral("9701") : CodigoMunicipio(endereco));
    c.Texto("NR_CONJ", declaracao.ObterConjuge()->GetCPF());
    c.Texto("OBRIGAT_ENTREGA",
            declaracao.VerificarObrigatoriedadeEntrega() ? QStringLiteral("1") : QStringLiteral("0"));
    c.Dinheiro("VR_IMPDEVIDO", declaracao.CalcularImpostoDevido());
    c.Texto("NR_RECIBO_ULTIMA_DEC_EX_2005", declaracao.GetNumeroReciboUltimaDeclaracao().left(10));
    c.Texto("NR_BASE_FONTE_MAIOR", declaracao.ObterFonteMaiorRendimento());
    c.Texto("NR_BASE_FONTE_DOIS", declaracao.ObterFonteSegundoMaiorRendimento());
    c.Texto("CPF_DEPE_REND_MAIOR", declaracao.ObterCPFDependenteMaiorRendimento());
    c.Texto("CPF_DEPE_REND_DOIS", declaracao.ObterCPFDependenteSegundoMaiorRendimento());
    // Positions 0 and 1 fill the fields for the first and the second beneficiary of medical
    // expenses. A simplified declaration leaves both fields as the record was created.
    if (completa) {
        c.Texto("BASE_BENEF_DESP_MED_MAIOR", completa->ObterBeneficiarioDespesaMedica(0));
        c.Texto("BASE_BENEF_DESP_MED_DOIS", completa->ObterBeneficiarioDespesaMedica(1));
    }
    // A rectifying declaration gets 0 whatever its numbers are. Otherwise 2 says that last year's
    // receipt number passes validation, and 1 that it is absent or refused. The number is checked
    // whole, although the field above carries only its first ten characters.
    c.Inteiro("IN_SEGURANCA", retificadora                                                 ? 0
                              : ReciboValido(declaracao.GetNumeroReciboUltimaDeclaracao()) ? 2
                                                                                           : 1);
    c.Inteiro("IN_IMPOSTO_PAGO", declaracao.CalcularImpostoPago() > 0 ? 1 : 0);
    return Um(std::move(registro));
}

// Personal data, address, bank account and quotas in a single record. The address takes one of two
// shapes: abroad it carries the foreign code, the country and a free city name, and at home the
// municipality's code and description.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarContribuinte(Declaracao& declaracao)
{
    auto registro = Novo(declaracao, "16");
    Campos c{*registro};
    Contribuinte& contribuinte = *declaracao.GetContribuinte();
    const Endereco& endereco = *contribuinte.GetEndereco();
    const InformacoesBancarias& banco = *declaracao.GetInformacoesBancarias();
    const bool exterior = Exterior(endereco);
    c.Texto("NM_NOME", declaracao.GetNome());
    c.Texto("NR_TITELEITOR", contribuinte.GetTituloEleitoral());
    c.Data("DT_NASCIM", contribuinte.GetDataNascimento());
    c.Texto("NM_LOGRA", endereco.GetLogradouro());
    c.Texto("NR_NUMERO", endereco.GetNumero());
    c.Texto("NM_BAIRRO", endereco.GetBairro());
    c.Texto("NM_COMPLEM", endereco.GetComplemento());
    c.Texto("NR_CEP", endereco.GetCEP());
    // The type of street is blanked for an address abroad, even if the model still holds one from
    // an earlier address in the country.
    c.Texto("TIP_LOGRA", exterior ? QString() : endereco.GetTipoLogradouro());
    c.Texto("SG_UF", exterior ? QStringLiteral("EX") : endereco.GetUF()->GetCodigo());
    if (exterior) {
        c.Texto("CD_EX", endereco.GetCodigoExterior());
        c.Texto("CD_PAIS", endereco.GetCodigoPais());
        c.Texto("NM_MUNICIP", endereco.GetCidade());
    } else {
        c.Texto("CD_MUNICIP", CodigoMunicipio(endereco));
        c.Texto("NM_MUNICIP", endereco.GetMunicipio()->GetDescricao());
    }
    c.Texto("NR_DDD_TELEFONE", endereco.GetDDDFone());
    c.Texto("NR_TELEFONE", endereco.GetNumeroFone());
    c.Texto("FILLER", QString());
    c.Texto("CD_OCUP", contribuinte.GetOcupacaoPrincipal()->GetCodigo());
    c.Texto("CD_NATUR", contribuinte.GetNaturezaOcupacao()->GetCodigo());
    // The result is dropped on purpose: the call is here for what it leaves in the declaration
    // before GetNumeroQuotas is read. Records 18 and 20 keep the same order, so the three records
    // agree on the number of quotas.
    declaracao.CalcularValorQuota();
    c.Inteiro("NR_QUOTAS", declaracao.GetNumeroQuotas());
    c.Texto("NR_BANCO", banco.GetCodigoBanco());
    c.Texto("NR_AGENCIA", banco.GetCodigoAgencia());
    c.Texto("NR_DV_AGENCIA", banco.GetDVAgencia());
    c.Texto("NR_CONTA", banco.GetContaCorrente());
    c.Texto("NR_DV_CONTA", banco.GetDVContaCorrente());
    c.SimNao("IN_COMPLETA", declaracao.GetCompleta());
    c.SimNao("IN_GERADO", declaracao.GetGerada());
    // Written with its three states, so an unanswered question stays distinct from a no. The
    // header's field of the same name holds only 1 or 0.
    c.TriEstado("IN_RETIFICADORA", declaracao.GetRetificadora());
    c.Texto("NR_FONTE_PRINCIPAL", Formatador::NormalizarTextoEntrega(declaracao.ObterFonteMaiorRendimento()));
    c.Texto("NR_RECIBO_ULTIMA_DEC_ANO_ANTERIOR", declaracao.GetNumeroReciboUltimaDeclaracao().left(10));
    // Here the number goes in whole, while the header cuts the same number to ten characters.
    if (EhRetificadora(declaracao))
        c.Texto("NR_RECIBO_ORIG", declaracao.GetNumeroReciboDeclaracaoAnterior());
    c.TriEstado("IN_ENDERECO", declaracao.GetMudancaEndereco());
    return Um(std::move(registro));
}

// Each figure is copied from one model object, with the holder's and the dependants' amounts in
// separate fields. Nothing is added up here; the totals belong to record 18.
ListaRegistros FabricaDeclaracaoCentralTXT::GerarRendImpostoPago(DeclaracaoSimplificada& declaracao)
{
    auto registro = Novo(declaracao, "17");
    Campos c{*registro};
    RendImpostoPago& r = *declaracao.ObterRendImpostoPago();
    c.Dinheiro("VR_RENDPFEXT", r.GetRendTribPFImpPago());
    c.Dinheiro("VR_LEAO", r.GetImpComplementarPFImpPago());
    c.Dinheiro("VR_ISENTOS", r.GetRendTribIsenNTribPFImpPago());
    c.Dinheiro("VR_EXCLUSIVOS", r.GetRendTribExclPFImpPago());
    c.Dinheiro("VR_TOTAL13", r.GetRendTribExcl13Titular());
    c.Dinheiro("VR_IRFONTELEI11033", r.GetImpRendFonteTit());
    c.Dinheiro("VR_TOTAL13DEPEND", r.GetRendTribExcl13Dependentes());
    c.Dinheiro("VR_ISENTOSDEPEND", r.ObterRendTribIsenNTribDependentes());
    c.Dinheiro("VR_EXCLUSIVOSDEPEND", r.ObterRendTribExclDependentes());
    c.Dinheiro("VR_RENDPFEXTDEPEND", r.GetRendTribPFImpPagoDependentes());
    c.Dinheiro("VR_LEAODEPEND", r.GetImpComplementarPFImpPagoDependentes());
    c.Dinheiro("VR_IRFONTELEI11033_DEP", r.GetImpRendFonteDep());
    return Um(std::move(registro));
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarResumoSimplificada(DeclaracaoSimplificada& d)
{
    auto registro = Novo(d, "18");
    Campos c{*registro};
    c.Dinheiro("VR_RENDTRIB", d.CalcularRendimentosTributaveis());
    c.Dinheiro("VR_DESCSIMP", d.CalcularDeducoes());
    c.Dinheiro("VR_BASECALC", d.CalcularBaseCalculo());
    c.Dinheiro("VR_IMPDEVIDO", d.CalcularImpostoDevido());
    c.Dinheiro("VR_IMPOSTO", d.CalcularImpostoRetidoFonte());
    c.Dinheiro("VR_LEAO", d.CalcularCarneLeao());
    c.Dinheiro("VR_IRFONTELEI11033", d.CalcularIRFonteLei11033());
    Saldo(c, d.CalcularSaldoImposto(), "VR_IMPRESTIT", "VR_IMPPAGAR");
    // Calculated before the number of quotas is read, and kept in a variable so that the fields
    // can still be written with the number first.
    const double quota = d.CalcularValorQuota();
    c.Inteiro("NR_QUOTAS", d.GetNumeroQuotas());
    c.Dinheiro("VR_QUOTA", quota);
    c.Dinheiro("VR_TOTISENTO", d.CalcularRendimentosIsentos());
    c.Dinheiro("VR_TOTEXCLUSIVO", d.CalcularRendimentosTributacaoExclusiva());
    c.Dinheiro("VR_CONJUGE", d.ObterTotalConjuge());
    c.Dinheiro("VR_RENDTRIBDEPENDENTE", d.ObterTotalRendPJDependentes());
    c.Dinheiro("VR_IMPOSTODEPENDENTE", d.ObterTotalImpostoRetidoDependentes());
    c.Dinheiro("VR_IMPPAGOESPECIE", d.ObterImpostoPagoVCEspecie());
    c.Dinheiro("VR_RENDPJTITULAR", d.ObterTotalRendPJTitular());
    c.Dinheiro("VR_RENDTRIBAR", d.ObterResultadoTributavelAR());
    c.Dinheiro("VR_IMPFONTETITILAR", d.ObterTotalImpostoRetidoTitular());
    c.Dinheiro("VR_TOTBENSANOBASEANT", d.ObterTotalBensAnoAnterior());
    c.Dinheiro("VR_TOTBENSANOBASE", d.ObterTotalBensAnoAtual());
    c.Dinheiro("VR_TOTDIVIDAANOBASEANTERIOR", d.ObterTotalDividasAnoAnterior());
    c.Dinheiro("VR_TOTDIVIDAANOBASE", d.ObterTotalDividasAnoAtual());
    // Not the same figure as VR_IRFONTELEI11033 above: the two fields come from two different
    // methods of the model and must not be swapped.
    c.Dinheiro("VR_TOTIRFONTELEI11033", d.CalcularTotalIRFonteLei11033());
    c.Dinheiro("VR_RENDISENTITULAR", d.CalcularRendIsentosTitular());
    c.Dinheiro("VR_RENDISENDEPEND", d.ObterRendIsentosDependentes());
    c.Dinheiro("VR_EXCLUSIVOSTITULAR", d.CalcularExclusivosTitular());
    c.Dinheiro("VR_EXCLUSIVOSDEPENDENTES", d.ObterExclusivosDependentes());
    c.Dinheiro("VR_RESNAOTIBAR", d.CalcularParcelaIsentaAR());
    c.Dinheiro("VR_SUBTOTALISENTOTRANSPORTE", d.CalcularSubtotalIsento());
    c.Dinheiro("VR_SUBTOTALEXCLUSIVOTRANSPORTE", d.CalcularSubtotalExclusivo());
    c.Dinheiro("VR_GANHOLIQUIDORVTRANSPORTE", d.ObterGanhoLiquidoRendaVariavel());
    c.Dinheiro("VR_RENDISENTOGCTRANSPORTE", d.ObterParcelaIsentaGanhoCapital());
    c.Dinheiro("VR_RENDPFEXT", d.CalcularRendimentosPFExterior());
    return Um(std::move(registro));
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarImpostoPago(DeclaracaoCompleta& d)
{
    auto registro = Novo(d, "19");
    Campos c{*registro};
    c.Texto("NR_FONTE", Formatador::NormalizarTextoEntrega(d.ObterFontePagadoraPrincipal()));
    c.Dinheiro("VR_IMPEXT", d.GetImpostoPagoExterior());
    c.Dinheiro("VR_IMPCOMP", d.GetImpostoComplementar());
    c.Dinheiro("VR_IRFONTELEI11033", d.GetImpostoRendaFontaLei());
    // The argument chooses whose amounts are read: false for the holder, true for the dependants.
    // This record keeps the two apart, and record 20 writes the sum of the same calls.
    c.Dinheiro("VR_RECEX_TIT", d.ObterRendimentosExterior(false));
    c.Dinheiro("VR_RECEX_DEP", d.ObterRendimentosExterior(true));
    c.Dinheiro("VR_LIVCAIX_TIT", d.ObterLivroCaixa(false));
    c.Dinheiro("VR_LIVCAIX_DEP", d.ObterLivroCaixa(true));
    c.Dinheiro("VR_CARNELEAO_TIT", d.ObterCarneLeao(false));
    c.Dinheiro("VR_CARNELEAO_DEP", d.ObterCarneLeao(true));
    c.Dinheiro("VR_PREVPRIV", d.CalcularPrevidenciaPrivada());
    c.Dinheiro("VR_FAPI", d.CalcularFAPI());
    c.Dinheiro("VR_PREVOFTITULAR", d.ObterPrevidenciaOficialTitular());
    c.Dinheiro("VR_PREVOFDEPENDENTE", d.ObterPrevidenciaOficialDependentes());
    c.Dinheiro("VR_TOTAL13SALARIOTITULAR", d.ObterTotal13SalarioTitular());
    c.Dinheiro("VR_TOTAL13SALARIODEPENDENTE", d.ObterTotal13SalarioDependentes());
    c.Inteiro("NR_DEPENDENTE_DESP_INSTRUCAO", d.ContarDependentesDespesaInstrucao());
    c.Inteiro("NR_ALIMENTANDO_DESP_INSTRUCAO", d.ContarAlimentandosDespesaInstrucao());
    return Um(std::move(registro));
}

ListaRegistros FabricaDeclaracaoCentralTXT::GerarResumoCompleta(DeclaracaoCompleta& d)
{
    auto registro = Novo(d, "20");
    Campos c{*registro};
    c.Dinheiro("VR_RENDJUR", d.ObterTotalRendPJTitular());
    c.Dinheiro("VR_RENDFISIC_TIT", d.ObterRendimentosPF(false));
    c.Dinheiro("VR_RENDFISIC_DEP", d.ObterRendimentosPF(true));
    // Holder plus dependants: 1000.00 and 250.00 give 1250.00. Record 19 shows the two parts
    // separately, so a change in one record has to be matched in the other.
    c.Dinheiro("VR_RECEX", d.ObterRendimentosExterior(false) + d.ObterRendimentosExterior(true));
    c.Dinheiro("VR_RESAR", d.CalcularResultadoTributavelAR());
    c.Dinheiro("VR_TOTTRIB", d.CalcularRendimentosTributaveis());
    c.Dinheiro("VR_PREVOF", d.CalcularPrevidenciaOficial());
    c.Dinheiro("VR_TOTPRIVADA", d.CalcularPrevidenciaPrivadaFAPI());
    c.Dinheiro("VR_DEPEN", d.CalcularDeducaoDependentes());
    c.Dinheiro("VR_DESPINST", d.CalcularDespesasInstrucao());
    c.Dinheiro("VR_DESPMEDIC", d.CalcularDespesasMedicas());
    c.Dinheiro("VR_PENSAO", d.CalcularPensaoAlimenticia());
    c.Dinheiro("VR_LIVCAIX", d.ObterLivroCaixa(false) + d.ObterLivroCaixa(true));
    c.Dinheiro("VR_DEDUC", d.CalcularDeducoes());
    c.Dinheiro("VR_BASECALC", d.CalcularBaseCalculo());
    // The tax on the calculation base, before the incentive deduction written on the next line.
    // The base is asked for again, so both fields rest on the same method.
    c.Dinheiro("VR_IMPOSTO", d.CalcularImposto(d.CalcularBaseCalculo()));
    c.Dinheiro("VR_DEDIMPOSTO", d.ObterDeducaoIncentivo());
    c.Dinheiro("VR_IMPDEV", d.ObterImpostoDevido());
    c.Dinheiro("VR_IMPFONTE", d.ObterTotalImpostoRetidoTitular());
    c.Dinheiro("VR_IMPFONTEDEPENDENTE", d.ObterTotalImpostoRetidoDependentes());
    c.Dinheiro("VR_CARNELEAO", d.ObterCarneLeao(false) + d.ObterCarneLeao(true));
    c.Dinheiro("VR_IMPCOMPL", d.GetImpostoComplementar());
    // Record 19 has a field of this name too, but fills it from GetImpostoPagoExterior. The value
    // here is the calculated one, so the two may differ.
    c.Dinheiro("VR_IMPEXT", d.CalcularImpostoPagoExterior());
    c.Dinheiro("VR_IRFONTELEI11033", d.ObterImpostoRendaFontaLei());
    c.Dinheiro("VR_TOTIMPPAGO", d.ObterTotalImpostoPago());
    Saldo(c, d.CalcularSaldoImposto(), "VR_IMPREST", "VR_IMPPAGAR");
    // The quota comes first here as well, since the number read on the next line depends on this
    // order.
    const double quota = d.CalcularValorQuota();
    c.Inteiro("NR_QUOTAS", d.GetNumeroQuotas());
    c.Dinheiro("VR_QUOTA", quota);
    c.Dinheiro("VR_BENSANT", d.ObterTotalBensAnoAnterior());
    c.Dinheiro("VR_BENSATUAL", d.ObterTotalBensAnoAtual());
    c.Dinheiro("VR_DIVIDAANT", d.ObterTotalDividasAnoAnterior());
    c.Dinheiro("VR_DIVIDAATUAL", d.ObterTotalDividasAnoAtual());
    c.Dinheiro("VR_CONJUGE", d.ObterTotalConjuge());
    c.Dinheiro("VR_TOTISENTOS", d.CalcularRendimentosIsentos());
    c.Dinheiro("VR_TOTEXCLUS", d.CalcularRendimentosTributacaoExclusiva());
    c.Dinheiro("VR_IMPGC", d.ObterImpostoGanhoCapital());
    c.Dinheiro("VR_TOTIRFONTELEI11033", d.CalcularTotalIRFonteLei11033());
    c.Dinheiro("VR_IMPRV", d.ObterImpostoRendaVariavel());
    c.Dinheiro("VR_RENDJURDEPENDENTE", d.ObterTotalRendPJDependentes());
    c.Dinheiro("VR_IMPPAGOVCBENS", d.ObterImpostoPagoVCBens());
    c.Dinheiro("VR_IMPPAGOVCESPECIE", d.ObterImpostoPagoVCEspecie());
    RendIsentosNaoTributaveis& isentos = *d.ObterRendIsentosNaoTributaveis();
    c.Dinheiro("VR_ISENTOTITULAR", isentos.CalcularTotalTitular());
    c.Dinheiro("VR_ISENTODEPENDENTE", isentos.ObterRendDependentes());
    RendTribExclusiva& exclusiva = *d.ObterRendTribExclusiva();
    c.Dinheiro("VR_TOTRENDEXCLTITULAR", exclusiva.CalcularTotalTitular());
    // The dependants' total includes their thirteenth salary, which the model holds apart: 300.00
    // of other income and 200.00 of thirteenth salary give 500.00. Record 24 writes the two parts
    // in separate fields.
    c.Dinheiro("VR_TOTRENDEXCLDEPENDENTE",
               exclusiva.ObterRendDependentes() + exclusiva.ObterDecimoTerceiroDependentes());
    return Um(std::move(registro));
}
