/*
 * Builds the empty sections of a new declaration and fills in the lists and numbered rows a rural
 * section lacks. Rows are written from default model objects through the field tables at the end,
 * with only their number set. The completing functions add what is absent, leave what is there in
 * place and return whether they added anything, so a second run on a completed section changes
 * nothing. AcrescentarSecoes lays out the whole root and ends with the two rural sections, which
 * are created and completed by ObterSecaoAtividadeRural.
 */
#include "persistence/esqueleto_xml.h"

#include <cstring>
#include <stdexcept>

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

// The order matters: a missing list is placed right after the one named before it here.
const char* const ListasRurais[] = {"IdsAR", "RebanhosAR", "BensAR", "DividasAR", "RDsAR", "ResultadoAR"};

// Each of the six lists the section lacks, empty, right after the one before it.
bool CompletarListasRurais(NoXML secao)
{
    bool completada = false;
    // Null until the first list is found or made, so a missing "IdsAR" goes to the front of the
    // section. With only "RebanhosAR" present, "IdsAR" is prepended, "RebanhosAR" is found, and
    // the other four are inserted after it one by one.
    NoXML anterior;
    for (const char* lista : ListasRurais) {
        NoXML elemento = secao.child(lista);
        if (!elemento) {
            // pugixml answers a failed insertion with a null node, as it does for a null section.
            // Going on would make the next list go to the front, so the function throws; lists
            // added before that stay in the section.
            elemento = anterior ? secao.insert_child_after(lista, anterior) : secao.prepend_child(lista);
            if (!elemento)
                throw std::runtime_error("lista rural não pôde ser criada");
            completada = true;
        }
        anterior = elemento;
    }
    return completada;
}

// The rows a rural list of a new section holds, numbered 1 to `quantidade` by `numero`.
struct LinhasFixas {
    const char* lista;
    const char* item;
    // The attribute that holds the row's number. `escrever` has to write it, or LinhaNumerada
    // could not find the row again at the next completion.
    const char* numero;
    int quantidade;
    // True for rows that are left out when `exterior` is true.
    bool soNoBrasil;
    void (*escrever)(int numero, NoXML elemento);
};

const LinhasFixas* LinhasFixasDe(const char* lista, bool exterior)
{
    // Static because callers keep a pointer into the table after the function returns.
    static const LinhasFixas linhas[] = {
        {"RebanhosAR", "RebanhoAR", "Codigo", QuantidadeEspecies, false,
         [](int codigo, NoXML elemento) {
             RebanhoAR rebanho;
             rebanho.SetCodigo(codigo);
             EsqueletoDeclaracaoXML::CriarElementoRebanhoAR(rebanho, elemento);
         }},
        {"RDsAR", "RDAR", "Mes", MesesDoAno, true,
         [](int mes, NoXML elemento) {
             ReceitaDespesaAR receita;
             receita.SetMes(mes);
             EsqueletoDeclaracaoXML::CriarElementoReceitaDespesaAR(receita, elemento);
         }},
    };
    // With `exterior` true, "RDsAR" gives null and so gets no month rows, while "RebanhosAR" gets
    // its rows in both sections. The other four lists have no entry and give null as well.
    for (const LinhasFixas& fixas : linhas)
        if (std::strcmp(fixas.lista, lista) == 0 && !(exterior && fixas.soNoBrasil))
            return &fixas;
    return nullptr;
}

// The first row of the list numbered `numero`.
NoXML LinhaNumerada(NoXML lista, const LinhasFixas& fixas, int numero)
{
    // A later row with the same number is ignored: it is neither merged nor removed.
    for (NoXML linha : lista.children(fixas.item))
        if (AtributoXML::Inteiro(linha, fixas.numero) == numero)
            return linha;
    return NoXML();
}

} // namespace

bool EsqueletoDeclaracaoXML::TemLinhasFixas(const char* lista, bool exterior)
{
    return LinhasFixasDe(lista, exterior) != nullptr;
}

bool EsqueletoDeclaracaoXML::CompletarLinhasAtividadeRural(NoXML lista, bool exterior)
{
    // The list is recognised by its element name, so a caller may pass any child of the section;
    // one without fixed rows is left alone and gives false.
    const LinhasFixas* fixas = LinhasFixasDe(lista.name(), exterior);
    if (!fixas)
        return false;
    bool completada = false;
    NoXML anterior;
    // Each missing row goes right after the row numbered one less. In an "RDsAR" holding months 1
    // and 3, month 2 is inserted after 1, month 3 is kept as it stands, and 4 to 12 follow it.
    // Rows already there are not moved or rewritten.
    for (int numero = 1; numero <= fixas->quantidade; ++numero) {
        NoXML linha = LinhaNumerada(lista, *fixas, numero);
        if (!linha) {
            linha =
                anterior ? lista.insert_child_after(fixas->item, anterior) : lista.prepend_child(fixas->item);
            if (!linha)
                throw std::runtime_error("linha rural não pôde ser criada");
            fixas->escrever(numero, linha);
            completada = true;
        }
        anterior = linha;
    }
    return completada;
}

bool EsqueletoDeclaracaoXML::CompletarSecaoAtividadeRural(NoXML secao, bool exterior)
{
    // The lists come first: the loop below fills only lists that exist, including those just
    // added.
    bool completada = CompletarListasRurais(secao);
    // The call stands to the left of `||` on purpose. The other way round, the first true would
    // short-circuit the calls for the remaining lists and leave their rows missing.
    for (NoXML lista : secao.children())
        completada = CompletarLinhasAtividadeRural(lista, exterior) || completada;
    return completada;
}

void EsqueletoDeclaracaoXML::AcrescentarSecoes(NoXML raiz)
{
    // Sections are appended without a check for existing ones, so the root must not hold them yet.
    // The order of these calls is the order in the document.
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
    // The Brazilian section comes first because the foreign one is placed after it by name, just
    // as the Brazilian one is placed after "RendImpostoPago", appended above.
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
    // The month is written by hand because CamposRendaVariavel has no entry for it, unlike the
    // other two month tables. Code that uses that table alone does not handle the month.
    AtributoXML::EscreverInteiro(elemento, "Mes", mes.GetMes());
    EscreverCampos(CamposRendaVariavel(), mes, elemento);
    // Both children are appended on each call, so the element should be a new one; a second call
    // would duplicate them.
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

// Like the three tables below, built on the first call and then shared; the reference stays valid
// after the call.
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
    // An existing section is returned as it is, without completion. A caller that needs its lists
    // and rows present must call CompletarSecaoAtividadeRural itself.
    if (NoXML existente = raiz.child(nome))
        return existente;
    NoXML secao =
        ElementoXML::InserirApos(raiz, nome, exterior ? "ATIVIDADERURAL_BRASIL" : "RendImpostoPago");
    // A new section gets its six lists and fixed rows before it is returned: 12 months in "RDsAR"
    // for Brazil, none abroad.
    CompletarSecaoAtividadeRural(secao, exterior);
    return secao;
}
