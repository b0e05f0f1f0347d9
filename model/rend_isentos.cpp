/*
 * Totals the exempt income of one declaration and checks the amounts typed into it. Capital gains
 * come in two halves, one typed and one carried in from other sections through borrowed
 * registries, and both meet in CalcularGanhoCapitalIsento before entering the grand total. The
 * carried lines are looked up by the record's id, so id and links must be set first. Checking
 * covers the typed amounts only and adds pendencies to the caller's list.
 */
#include "model/rend_isentos.h"

#include "model/formatador.h"
#include "model/ganho_capital.h"
#include "model/resultado_ar.h"
#include "model/validador.h"
#include "model/variacao_cambial.h"

namespace
{

const QString kFichaRendIsentos = QStringLiteral("Rendimentos Isentos e Não-Tributáveis");
// Shared by the value check and the limit check, so both kinds of pendency name the same field.
const QString kCampoAposentadoria = QStringLiteral("Parcela  Isenta de Proventos de Aposentadoria, Reserva "
                                                   "Remunerada, Reforma e Pensão de Declarante com 65 "
                                                   "Anos ou mais");

} // namespace

double RendIsentosNaoTributaveis::ObterIsentoRural() const
{
    if (!resultadoAR_)
        return 0;
    // The rural result is asked for once with each value of the flag and the two answers are
    // added; dropping either call would leave part of the exempt result out of the total.
    return resultadoAR_->ObterResultadoNaoTributavel(id_, false) +
           resultadoAR_->ObterResultadoNaoTributavel(id_, true);
}

double RendIsentosNaoTributaveis::ObterUnicoImovelTransportado() const
{
    // This line and the two below read different totals of the same capital gains transfer, each
    // fetching it again. A missing registry gives 0.
    return ganhosCapital_ ? ganhosCapital_->RecuperarTransportes(id_).GetTotalUnicoImovel() : 0;
}

double RendIsentosNaoTributaveis::ObterPequenoValorTransportado() const
{
    return ganhosCapital_ ? ganhosCapital_->RecuperarTransportes(id_).GetTotalPequenoValor() : 0;
}

double RendIsentosNaoTributaveis::ObterReducaoTransportado() const
{
    return ganhosCapital_ ? ganhosCapital_->RecuperarTransportes(id_).GetTotalReducao() : 0;
}

double RendIsentosNaoTributaveis::ObterMoedaEstrangeiraTransportado() const
{
    return variacaoCambial_ ? variacaoCambial_->RecuperarTransportes(id_).GetIsentoBens() : 0;
}

double RendIsentosNaoTributaveis::CalcularGanhoCapitalInformado() const
{
    // The typed half of the capital gains. These amounts stay separate from the carried ones:
    // typing a value does not replace what comes from the other sections, it is added to it.
    return avisoUnico_ + avisoMoeda_ + avisoPequeno_ + avisoOutros_;
}

double RendIsentosNaoTributaveis::CalcularGanhoCapitalTransportado() const
{
    // The carried half: three lines from capital gains and one from currency variation.
    return ObterMoedaEstrangeiraTransportado() + ObterUnicoImovelTransportado() +
           ObterPequenoValorTransportado() + ObterReducaoTransportado();
}

double RendIsentosNaoTributaveis::CalcularGanhoCapitalIsento() const
{
    // With 100 typed and 250 carried in, the exempt gain is 350.
    return CalcularGanhoCapitalInformado() + CalcularGanhoCapitalTransportado();
}

double RendIsentosNaoTributaveis::CalcularOutrosTransportado() const
{
    // A subset of CalcularGanhoCapitalTransportado, grouping the reduction with the foreign
    // currency line. Adding it to that sum or to CalcularTotal would count both lines twice.
    return ObterReducaoTransportado() + ObterMoedaEstrangeiraTransportado();
}

double RendIsentosNaoTributaveis::CalcularTotal() const
{
    // The capital gain enters once, through its combined sum, so the aviso amounts must not be
    // listed here again. A new typed amount has to be added here and in ObterPendencias, since
    // neither finds the fields by itself.
    return ObterIsentoRural() + isentoLucros_ + isentoIndenizacao_ + isentoPeculio_ + isentoAposentadoria_ +
           isentoPoupanca_ + isentoPensao_ + isentoSocio_ + isentoBolsa_ + isentoPatrimonio_ + isentoOutros_ +
           CalcularGanhoCapitalIsento() + ObterRendDependentes();
}

double RendIsentosNaoTributaveis::CalcularTotalTitular() const
{
    const double titular = CalcularTotal() - ObterRendDependentes();
    // Only the dependants' typed line is removed: a total of 900 with 200 for dependants leaves
    // 700. A negative typed amount could push the difference below zero, and the holder's share is
    // then 0.
    return titular < 0 ? 0 : titular;
}

void RendIsentosNaoTributaveis::VerificarValor(ListaPendencias& lista, double valor,
                                               const QString& campo) const
{
    // The exception stops here and becomes a list entry, so ObterPendencias goes on to the
    // remaining fields and can report several bad amounts in one run.
    try {
        Validador::ValidarValorNaoNegativo(valor);
    } catch (const EValorMonetarioInvalido& e) {
        lista.push_back(Pendencia::Create(true, 0, e.Mensagem(), campo, kFichaRendIsentos));
    }
}

void RendIsentosNaoTributaveis::VerificarLimiteAposentadoria(ListaPendencias& lista) const
{
    // The limit itself is allowed: 15132.00 passes and 15132.01 is reported. The message formats
    // the same constant used in the comparison, so the two stay in step if the limit changes,
    // while the line number in the text is fixed.
    if (isentoAposentadoria_ > LimiteIsentoAposentadoria)
        lista.push_back(Pendencia::Create(true, 0,
                                          QStringLiteral("O valor da linha 7 não pode ser superior a R$") +
                                              Formatador::FormatarValor(LimiteIsentoAposentadoria) +
                                              QStringLiteral("."),
                                          kCampoAposentadoria, kFichaRendIsentos));
}

void RendIsentosNaoTributaveis::ObterPendencias(ListaPendencias& lista) const
{
    // The order of these calls is the order in which pendencies reach the list. Each label is the
    // field name stored with its pendency.
    VerificarValor(
        lista, TClasseStr::TruncarValor(isentoIndenizacao_),
        QStringLiteral("Indenizações por Rescisão de Contrato de Trabalho, Inclusive a Título de PDV, e "
                       "por Acidente de Trabalho; e FGTS "));
    VerificarValor(lista, isentoLucros_, QStringLiteral("Lucros e Dividendos Recebidos"));
    VerificarValor(lista, isentoAposentadoria_, kCampoAposentadoria);
    // Independent of the value check just above: a negative amount never reaches the limit, and a
    // valid amount over the limit is reported only here.
    VerificarLimiteAposentadoria(lista);
    VerificarValor(
        lista, isentoPeculio_,
        QStringLiteral("Pecúlio Recebido de Entidades de Previdência Privada em Decorrência de Morte ou "
                       "Invalidez Permanente"));
    VerificarValor(lista, isentoPoupanca_,
                   QStringLiteral("Rendimentos de Cadernetas de Poupança e Letras Hipotecárias"));
    VerificarValor(
        lista, isentoPensao_,
        QStringLiteral("Pensão, Proventos de Aposentadoria ou Reforma por Moléstia Grave e Aposentadoria ou "
                       "Reforma por Acidente em Serviço"));
    VerificarValor(
        lista, isentoSocio_,
        QStringLiteral("Rendimento de Sócio ou Titular de Microempresa ou Empresa de Pequeno Porte "
                       "Optante pelo Simples, exceto Pro Labore, Aluguéis e Serviços Prestados"));
    VerificarValor(
        lista, isentoBolsa_,
        QStringLiteral("Bolsa de Estudo e Pesquisa, desde que Não Represente Vantagem ao Doador e não "
                       "Caracterize Contraprestação de Serviço"));
    VerificarValor(lista, isentoOutros_, QStringLiteral("Outros - Especifique"));
    VerificarValor(lista, avisoUnico_, QStringLiteral("Único Imóvel"));
    VerificarValor(lista, avisoMoeda_, QStringLiteral("Moeda Estrangeira em Espécie"));
    VerificarValor(lista, avisoPequeno_, QStringLiteral("Bens de Pequeno Valor"));
    VerificarValor(lista, avisoOutros_, QStringLiteral("Outros Bens Imóveis (Valor da Redução)"));
    VerificarValor(lista, isentoPatrimonio_,
                   QStringLiteral("Transferências Patrimoniais - Doações, Heranças, Meações, e Dissolução da "
                                  "Sociedade Conjugal ou da Unidade Familiar"));
    VerificarValor(lista, rendDependentes_, QStringLiteral("Rendimento Isento Recebidos pelos Dependentes"));
}

void CadastroRendIsentosNaoTributaveis::ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    // A declaration without this record adds nothing to the list.
    if (const RendIsentosNaoTributaveis* registro = Recuperar(id))
        registro->ObterPendencias(lista);
}
