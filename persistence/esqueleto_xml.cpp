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
    EscreverCampos(CamposRendimentoPFExterior(), mes, elemento);
}

void EsqueletoDeclaracaoXML::CriarElementoRendaVariavel(const RendaVariavel& mes, NoXML elemento)
{
    AtributoXML::EscreverInteiro(elemento, "Mes", mes.GetMes());
    EscreverCampos(CamposRendaVariavel(), mes, elemento);
    elemento.append_child("GCComuns");
    elemento.append_child("GCDayTrade");
}

void EsqueletoDeclaracaoXML::CriarElementoRebanhoAR(const RebanhoAR& rebanho, NoXML elemento)
{
    EscreverCampos(CamposRebanhoAR(), rebanho, elemento);
}

void EsqueletoDeclaracaoXML::CriarElementoReceitaDespesaAR(const ReceitaDespesaAR& mes, NoXML elemento)
{
    EscreverCampos(CamposReceitaDespesaAR(), mes, elemento);
}

const TabelaCampos<RendimentoPFExterior>& EsqueletoDeclaracaoXML::CamposRendimentoPFExterior()
{
    using R = RendimentoPFExterior;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Inteiro, Mes),
        VESK_CAMPO(Numero, RendPF),
        VESK_CAMPO(Numero, RendExterior),
        VESK_CAMPO(Numero, PrevidenciaOficial),
        VESK_CAMPO(Numero, DeducaoDependentes),
        VESK_CAMPO(Numero, PensaoAlimenticia),
        VESK_CAMPO(Numero, LivroCaixa),
        VESK_CAMPO(Numero, CarneLeao),
    };
    return campos;
}

const TabelaCampos<RendaVariavel>& EsqueletoDeclaracaoXML::CamposRendaVariavel()
{
    using R = RendaVariavel;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Numero, IRFonteDayTradeMes),
        VESK_CAMPO(Numero, IRFonteDayTradeAnteriorJaneiro),
        VESK_CAMPO(Numero, ImpostoPago),
        VESK_CAMPO(Numero, ImpostoRendaFonteLei),
        VESK_CAMPO(Numero, ResultNegAteMesAnteriorOpComuns),
        VESK_CAMPO(Numero, ResultNegAteMesAnteriorOpDayTrade),
    };
    return campos;
}

const TabelaCampos<RebanhoAR>& EsqueletoDeclaracaoXML::CamposRebanhoAR()
{
    using R = RebanhoAR;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Pais),        VESK_CAMPO(Inteiro, Codigo),  VESK_CAMPO(Numero, EstoqueInicial),
        VESK_CAMPO(Numero, Aquisicoes), VESK_CAMPO(Numero, Nascidos), VESK_CAMPO(Numero, ConsumosPerdas),
        VESK_CAMPO(Numero, Vendas),
    };
    return campos;
}

const TabelaCampos<ReceitaDespesaAR>& EsqueletoDeclaracaoXML::CamposReceitaDespesaAR()
{
    using R = ReceitaDespesaAR;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Inteiro, Mes),
        VESK_CAMPO(Numero, ReceitaBrutaMensal),
        VESK_CAMPO(Numero, DespesaCusteioInvestimento),
    };
    return campos;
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
