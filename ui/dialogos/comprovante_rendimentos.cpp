/*
 * Carries one income statement into the open declaration, by adding its amounts to the sections
 * already held by the facade. Transportar chooses the path by the declaration's model: the
 * complete one spreads the statement over the paying source, exempt income, exclusively taxed
 * income and payments, while the simplified one folds it into a few totals of a single section.
 * Within each path the dependant flag decides whether the holder's fields or the dependants'
 * fields grow. Sections are changed in place through the facade's records and then saved one by
 * one.
 */
#include "ui/dialogos/comprovante_rendimentos.h"

#include <memory>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/outros_rendimentos.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"

namespace
{

const QString kSemDeclaracao = QStringLiteral("Nenhuma declaração pode ser aberta neste momento");

// Amounts added are computed amounts: cut to cents, never rounded.
double Somar(double atual, double acrescimo)
{
    return TClasseStr::TruncarValor(atual + acrescimo);
}

// Turns the facade's null, meaning no such record, into an exception the user can read. The
// reference it returns is to the facade's own record, so changes through it need only the matching
// save call.
template <class T> T& Exigir(T* registro)
{
    if (!registro)
        throw EErroVesk(kSemDeclaracao);
    return *registro;
}

// The paying source's line. The simplified model keeps neither the official contribution nor
// the 13th salary on it.
void IncluirFontePagadora(IFachadaVesk& fachada, const IdDeclaracao& id, const ComprovanteRendimentos& c,
                          bool completa)
{
    auto fonte = std::make_unique<RendPJ>(id.GetCPF());
    fonte->SetNomeFontePagadora(c.nomeFonte);
    fonte->SetCGCCPF(c.niFonte);
    fonte->SetRedimentoPJ(c.totalRendimentos);
    if (completa)
        fonte->SetPrevidenciaOficial(c.previdenciaOficial);
    fonte->SetImpostoRetidoFonte(c.impostoRetidoFonte);
    fonte->SetCpfBeneficiario(c.cpfDependente);
    fonte->SetEhDependente(c.dependente);
    if (completa)
        fonte->SetDecimoTerceiro(c.decimoTerceiro);
    // The record's ownership passes to the facade here. The dependant flag must be the same in
    // both calls, or the list that was saved would not be the one that grew.
    fachada.IncluirRendPJ(id, std::move(fonte), c.dependente);
    fachada.SalvarRendPJ(id, c.dependente);
}

// A description the statement adds to: an empty addition leaves the stored one as it is, so
// carrying a statement without one does not pile separators onto it.
QString DescricaoIsentos(const QString& antiga, const ComprovanteRendimentos& c)
{
    // The note begins with a space, so it can follow the user's words directly: "Bolsa" becomes
    // "Bolsa Diárias e ajuda de custo".
    const QString nota = c.diariasAjudaCusto != 0 ? TransporteComprovante::kNotaDiarias : QString();
    const QString nova = c.descricaoIsentos + nota;
    if (nova.trimmed().isEmpty())
        return antiga;
    if (antiga.trimmed().isEmpty())
        return nova.trimmed();
    // Stored "Bolsa" and a new "Prêmio" give "Bolsa ,Prêmio". The trimming above applies only when
    // there was nothing stored.
    return antiga + QStringLiteral(" ,") + nova;
}

// Same rule as for the exempt description, except that the two texts are joined by a single space
// and a first text is stored untrimmed: "Prêmio" and "Sorteio" give "Prêmio Sorteio".
QString DescricaoExclusivos(const QString& antiga, const QString& nova)
{
    if (nova.trimmed().isEmpty())
        return antiga;
    if (antiga.trimmed().isEmpty())
        return nova;
    return antiga + QLatin1Char(' ') + nova;
}

void TransportarIsentos(IFachadaVesk& fachada, const IdDeclaracao& id, const ComprovanteRendimentos& c)
{
    RendIsentosNaoTributaveis& isentos = Exigir(fachada.RecuperarRendIsentosNaoTributaveis(id));
    // A dependant's exempt income is one total with no breakdown, so its description is not
    // carried either.
    if (c.dependente) {
        isentos.SetRendDependentes(Somar(isentos.GetRendDependentes(), c.SomaIsentos()));
    } else {
        isentos.SetIsentoAposentadoria(Somar(isentos.GetIsentoAposentadoria(), c.isentoAposentadoria));
        isentos.SetIsentoPensao(Somar(isentos.GetIsentoPensao(), c.pensaoMolestiaGrave));
        isentos.SetIsentoLucros(Somar(isentos.GetIsentoLucros(), c.lucrosDividendos));
        isentos.SetIsentoSocio(Somar(isentos.GetIsentoSocio(), c.valoresMicroEmpresa));
        isentos.SetIsentoIndenizacao(Somar(isentos.GetIsentoIndenizacao(), c.indenizacoesRescisao));
        // Daily allowances have no field of their own here and share this one with the other
        // exempt amounts. With 200 stored, 50 of allowances and 30 of others, it becomes 280, and
        // the description below gains the note that names the allowances.
        isentos.SetIsentoOutros(
            Somar(isentos.GetIsentoOutros(), Somar(c.diariasAjudaCusto, c.outrosIsentos)));
        isentos.SetIsentoDescricao(DescricaoIsentos(isentos.GetIsentoDescricao(), c));
    }
    fachada.SalvarRendIsentosNaoTributaveis(id);
}

// The 13th salary is not carried here: it went onto the paying source's line.
void TransportarExclusivos(IFachadaVesk& fachada, const IdDeclaracao& id, const ComprovanteRendimentos& c)
{
    RendTribExclusiva& exclusivos = Exigir(fachada.RecuperarRendTribExclusiva(id));
    if (c.dependente) {
        exclusivos.SetRendDependentes(Somar(exclusivos.GetRendDependentes(), c.outrosExclusivos));
        // Besides the total, a dependant's amount is listed under his CPF. The total and the list
        // item take the same value; a zero amount adds no item.
        if (c.outrosExclusivos > 0) {
            auto rendimento = std::make_unique<RendimentoDependente>();
            rendimento->SetIdentificacao(c.cpfDependente);
            rendimento->SetValor(c.outrosExclusivos);
            exclusivos.GetRendimentosDependentes().push_back(std::move(rendimento));
        }
    } else {
        exclusivos.SetOutros(Somar(exclusivos.GetOutros(), c.outrosExclusivos));
        exclusivos.SetDescricaoOutros(
            DescricaoExclusivos(exclusivos.GetDescricaoOutros(), c.descricaoExclusivos));
    }
    fachada.SalvarRendTribExclusiva(id);
}

// The beneficiary's name and number are left for the user to complete in the payments ficha.
void IncluirPagamento(IFachadaVesk& fachada, const IdDeclaracao& id, double valor, const QString& codigo)
{
    // Each call makes a new payment entry; an existing one with the same code is not looked for or
    // added to.
    auto pagamento = std::make_unique<Pagamento>(id.GetCPF());
    pagamento->SetValorPago(valor);
    pagamento->SetCodigo(codigo);
    fachada.IncluirPagamento(id, std::move(pagamento));
    fachada.SalvarPagamentos(id);
}

void TransportarPagamentos(IFachadaVesk& fachada, const IdDeclaracao& id, const ComprovanteRendimentos& c)
{
    // Without a code the contribution cannot be told apart as private pension or FAPI, so it makes
    // no payment. Alimony needs no choice, its code being fixed.
    if (c.previdenciaPrivada > 0 && !c.codigoPrevidenciaPrivada.trimmed().isEmpty())
        IncluirPagamento(fachada, id, c.previdenciaPrivada, c.codigoPrevidenciaPrivada);
    if (c.pensaoAlimenticia > 0)
        IncluirPagamento(fachada, id, c.pensaoAlimenticia, TransporteComprovante::kCodigoPensaoAlimenticia);
}

void TransportarCompleta(IFachadaVesk& fachada, const IdDeclaracao& id, const ComprovanteRendimentos& c)
{
    // Both records are fetched before anything changes, as the sections are read together.
    Exigir(fachada.RecuperarRendTribExclusiva(id));
    // The references are dropped on purpose: these two calls serve to throw while nothing is
    // stored yet. The steps below save one at a time, and a record found missing halfway would
    // leave the paying source already added.
    Exigir(fachada.RecuperarRendIsentosNaoTributaveis(id));
    if (c.TemFontePagadora())
        IncluirFontePagadora(fachada, id, c, true);
    TransportarIsentos(fachada, id, c);
    TransportarExclusivos(fachada, id, c);
    TransportarPagamentos(fachada, id, c);
}

// Descriptions, contributions and alimony have no place in this model.
void TransportarSimplificada(IFachadaVesk& fachada, const IdDeclaracao& id, const ComprovanteRendimentos& c)
{
    if (c.TemFontePagadora())
        IncluirFontePagadora(fachada, id, c, false);
    RendImpostoPago& outros = Exigir(fachada.RecuperarRendImpostoPago(id));
    // The 13th salary gets a total of its own here, because in this model the paying source's line
    // was written without it.
    if (c.dependente) {
        outros.SetRendTribIsenNTribDependentes(
            Somar(outros.GetRendTribIsenNTribDependentes(), c.SomaIsentos()));
        outros.SetRendTribExcl13Dependentes(Somar(outros.GetRendTribExcl13Dependentes(), c.decimoTerceiro));
        outros.SetRendTribExclDependentes(Somar(outros.GetRendTribExclDependentes(), c.outrosExclusivos));
    } else {
        outros.SetRendTribIsenNTribPFImpPago(Somar(outros.GetRendTribIsenNTribPFImpPago(), c.SomaIsentos()));
        outros.SetRendTribExclPFImpPago(Somar(outros.GetRendTribExclPFImpPago(), c.outrosExclusivos));
        outros.SetRendTribExcl13Titular(Somar(outros.GetRendTribExcl13Titular(), c.decimoTerceiro));
    }
    fachada.SalvarRendImpostoPago(id);
}

} // namespace

bool ComprovanteRendimentos::TemFontePagadora() const
{
    // Amounts are tested against zero, not for being positive. A statement with nothing but exempt
    // income, private pension or alimony therefore makes no paying source line.
    return !nomeFonte.trimmed().isEmpty() || !niFonte.trimmed().isEmpty() || totalRendimentos != 0 ||
           previdenciaOficial != 0 || impostoRetidoFonte != 0 || decimoTerceiro != 0;
}

double ComprovanteRendimentos::SomaIsentos() const
{
    // The sum is cut once, at the end, so fractions of a cent in the separate amounts can still
    // add up to a whole one.
    return TClasseStr::TruncarValor(isentoAposentadoria + diariasAjudaCusto + pensaoMolestiaGrave +
                                    lucrosDividendos + valoresMicroEmpresa + indenizacoesRescisao +
                                    outrosIsentos);
}

void TransporteComprovante::Transportar(IFachadaVesk& fachada, const IdDeclaracao& id,
                                        const ComprovanteRendimentos& comprovante)
{
    if (id.GetCompleta())
        TransportarCompleta(fachada, id, comprovante);
    else
        TransportarSimplificada(fachada, id, comprovante);
}
