#include "persistence/esqueleto_xml.h"

namespace
{

constexpr int MesesDoAno = 12;

void AcrescentarMesesPF(NoXML secao)
{
    for (int mes = 1; mes <= MesesDoAno; ++mes) {
        RendimentoPFExterior rendimento;
        rendimento.SetMes(mes);
        EsqueletoDeclaracaoXML::CriarElementoRendimentoPFExterior(rendimento,
                                                                  secao.append_child("RendimentoPFExterior"));
    }
}

void AcrescentarMesesRendaVariavel(NoXML secao)
{
    for (int mes = 1; mes <= MesesDoAno; ++mes)
        EsqueletoDeclaracaoXML::CriarElementoRendaVariavel(RendaVariavel(mes),
                                                           secao.append_child("RendaVariavel"));
}

void PreencherSecaoRural(NoXML secao, bool exterior)
{
    secao.append_child("IdsAR");
    NoXML rebanhos = secao.append_child("RebanhosAR");
    for (int codigo = 1; codigo <= QuantidadeEspecies; ++codigo) {
        RebanhoAR rebanho;
        rebanho.SetCodigo(codigo);
        EsqueletoDeclaracaoXML::CriarElementoRebanhoAR(rebanho, rebanhos.append_child("RebanhoAR"));
    }
    secao.append_child("BensAR");
    secao.append_child("DividasAR");
    NoXML receitas = secao.append_child("RDsAR");
    if (!exterior)
        for (int mes = 1; mes <= MesesDoAno; ++mes) {
            ReceitaDespesaAR receita;
            receita.SetMes(mes);
            EsqueletoDeclaracaoXML::CriarElementoReceitaDespesaAR(receita, receitas.append_child("RDAR"));
        }
    secao.append_child("ResultadoAR");
}

} // namespace

void EsqueletoDeclaracaoXML::AcrescentarSecoes(NoXML raiz)
{
    CriarElementoContribuinte(Contribuinte(), raiz.append_child("Contribuinte"));
    NoXML rendsPJ = raiz.append_child("RendsPJ");
    rendsPJ.append_child("Titular");
    rendsPJ.append_child("Dependente");
    AcrescentarMesesPF(raiz.append_child("RendsPF"));
    for (const char* vazia : {"RendimentosIsento", "RendTribExclusiva", "Dependentes", "Pagamentos", "Bens",
                              "Dividas", "Inventariante"})
        raiz.append_child(vazia);
    AcrescentarMesesRendaVariavel(raiz.append_child("RendaVariaveis"));
    raiz.append_child("Procurador");
    raiz.append_child("RendImpostoPago");
    ObterSecaoAtividadeRural(raiz, false);
    ObterSecaoAtividadeRural(raiz, true);
}

void EsqueletoDeclaracaoXML::CriarElementoContribuinte(const Contribuinte& contribuinte, NoXML elemento)
{
    AtributoXML::EscreverData(elemento, "DataNascimento", contribuinte.GetDataNascimento());
    AtributoXML::EscreverTexto(elemento, "TituloEleitoral", contribuinte.GetTituloEleitoral());
    for (const char* filho : {"NaturezaOcupacao", "OcupacaoPrincipal", "Endereco", "Conjuge"})
        elemento.append_child(filho);
}

void EsqueletoDeclaracaoXML::CriarElementoRendimentoPFExterior(const RendimentoPFExterior& mes,
                                                               NoXML elemento)
{
    AtributoXML::EscreverInteiro(elemento, "Mes", mes.GetMes());
    AtributoXML::EscreverDinheiro(elemento, "RendPF", mes.GetRendPF());
    AtributoXML::EscreverDinheiro(elemento, "RendExterior", mes.GetRendExterior());
    AtributoXML::EscreverDinheiro(elemento, "PrevidenciaOficial", mes.GetPrevidenciaOficial());
    AtributoXML::EscreverDinheiro(elemento, "DeducaoDependentes", mes.GetDeducaoDependentes());
    AtributoXML::EscreverDinheiro(elemento, "PensaoAlimenticia", mes.GetPensaoAlimenticia());
    AtributoXML::EscreverDinheiro(elemento, "LivroCaixa", mes.GetLivroCaixa());
    AtributoXML::EscreverDinheiro(elemento, "CarneLeao", mes.GetCarneLeao());
}

void EsqueletoDeclaracaoXML::CriarElementoRendaVariavel(const RendaVariavel& mes, NoXML elemento)
{
    AtributoXML::EscreverInteiro(elemento, "Mes", mes.GetMes());
    AtributoXML::EscreverDinheiro(elemento, "IRFonteDayTradeMes", mes.GetIRFonteDayTradeMes());
    AtributoXML::EscreverDinheiro(elemento, "IRFonteDayTradeAnteriorJaneiro",
                                  mes.GetIRFonteDayTradeAnteriorJaneiro());
    AtributoXML::EscreverDinheiro(elemento, "ImpostoPago", mes.GetImpostoPago());
    AtributoXML::EscreverDinheiro(elemento, "ImpostoRendaFonteLei", mes.GetImpostoRendaFonteLei());
    AtributoXML::EscreverDinheiro(elemento, "ResultNegAteMesAnteriorOpComuns",
                                  mes.GetResultNegAteMesAnteriorOpComuns());
    AtributoXML::EscreverDinheiro(elemento, "ResultNegAteMesAnteriorOpDayTrade",
                                  mes.GetResultNegAteMesAnteriorOpDayTrade());
    elemento.append_child("GCComuns");
    elemento.append_child("GCDayTrade");
}

void EsqueletoDeclaracaoXML::CriarElementoRebanhoAR(const RebanhoAR& rebanho, NoXML elemento)
{
    AtributoXML::EscreverTexto(elemento, "Pais", rebanho.GetPais());
    AtributoXML::EscreverInteiro(elemento, "Codigo", rebanho.GetCodigo());
    AtributoXML::EscreverDinheiro(elemento, "EstoqueInicial", rebanho.GetEstoqueInicial());
    AtributoXML::EscreverDinheiro(elemento, "Aquisicoes", rebanho.GetAquisicoes());
    AtributoXML::EscreverDinheiro(elemento, "Nascidos", rebanho.GetNascidos());
    AtributoXML::EscreverDinheiro(elemento, "ConsumosPerdas", rebanho.GetConsumosPerdas());
    AtributoXML::EscreverDinheiro(elemento, "Vendas", rebanho.GetVendas());
}

void EsqueletoDeclaracaoXML::CriarElementoReceitaDespesaAR(const ReceitaDespesaAR& mes, NoXML elemento)
{
    AtributoXML::EscreverInteiro(elemento, "Mes", mes.GetMes());
    AtributoXML::EscreverDinheiro(elemento, "ReceitaBrutaMensal", mes.GetReceitaBrutaMensal());
    AtributoXML::EscreverDinheiro(elemento, "DespesaCusteioInvestimento",
                                  mes.GetDespesaCusteioInvestimento());
}

NoXML EsqueletoDeclaracaoXML::ObterSecaoAtividadeRural(NoXML raiz, bool exterior)
{
    const char* nome = exterior ? "ATIVIDADERURAL_EXTERIOR" : "ATIVIDADERURAL_BRASIL";
    if (NoXML existente = raiz.child(nome))
        return existente;
    NoXML secao =
        ElementoXML::InserirApos(raiz, nome, exterior ? "ATIVIDADERURAL_BRASIL" : "RendImpostoPago");
    PreencherSecaoRural(secao, exterior);
    return secao;
}
