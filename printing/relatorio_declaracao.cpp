// The declaration report: the arrangement of the sections, the selection, the substitutes of
// empty lists and the list sections. The fixed sections and the summaries are in
// relatorio_declaracao_quadros.cpp.

#include "printing/relatorio_declaracao.h"

#include "model/alimentando.h"
#include "model/bem.h"
#include "model/conjuge.h"
#include "model/declaracao.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/formatador.h"
#include "model/pagamento.h"
#include "model/rend_pf_exterior.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "printing/montagem_relatorio.h"

#include <array>

using namespace montagem;

namespace
{

// Shared by the substitutes of the empty sections, except the one for the dependents' income from
// companies, which has its own spelling in MontarSecao.
const QString kSemInformacoes = QStringLiteral("Sem informações");

// Top to bottom, as each model arranges its sections; a substitute takes its section's place
// and the spouse's place holds whichever spouse section shows.
const std::array<const char*, 15> kArranjoCompleta = {
    "srIdentificacao", "srRendJuridica", "srRendJuridicaDep", "srRendFisica",    "srRendFisicaDep",
    "srIsentos",       "srExclusiva",    "srImpostoPago",     "srDependentes",   "srPagamentos",
    "srBens",          "srDividas",      "srConjugeComp",     "srInventariante", "srResumo"};

// The names here are keys: Montar looks them up in kAlternativas, and MontarSecao must have a
// builder for each. A name added to an arrangement without a builder makes MontarSecao throw as
// soon as the section is visible.
const std::array<const char*, 12> kArranjoSimplificada = {"srIdentificacao",
                                                          "srRendJuridicaSimpl",
                                                          "srRendJuridicaDepSimpl",
                                                          "srRendImpPagoSimplTit",
                                                          "srRendImpPagoSimplDep",
                                                          "srTransportesSimpl",
                                                          "srDependentes",
                                                          "srBens",
                                                          "srDividas",
                                                          "srConjugeComp",
                                                          "srInventariante",
                                                          "srResumoSimpl"};

// What may stand in a position instead of the arranged section.
const std::map<QString, std::vector<QString>> kAlternativas = {
    {"srRendJuridica", {"srRendJuridica", "srRendJuridicaSem"}},
    {"srRendJuridicaSimpl", {"srRendJuridicaSimpl", "srRendJuridicaSem"}},
    {"srRendJuridicaDep", {"srRendJuridicaDep", "srRendJuridicaDepSem"}},
    {"srRendJuridicaDepSimpl", {"srRendJuridicaDepSimpl", "srRendJuridicaDepSem"}},
    {"srDependentes", {"srDependentes", "srDependentesSem"}},
    {"srPagamentos", {"srPagamentos", "srPagamentosSem"}},
    {"srBens", {"srBens", "srBensSem"}},
    {"srDividas", {"srDividas", "srDividasSem"}},
    {"srConjugeComp", {"srConjugeComp", "srConjugeSimp", "srConjugeSem"}},
};

// Links one choice of the selection to the section it controls in each model. The two names differ
// where the models have different sections, and a null name makes AplicarSelecao skip the choice
// for that model.
struct FlagSubrelatorio {
    SrVisible::Quadro quadro;
    const char* completa; // nullptr: not read in this model
    const char* simplificada;
};

const std::array<FlagSubrelatorio, 22> kSelecao = {{
    {SrVisible::Identificacao, "srIdentificacao", "srIdentificacao"},
    {SrVisible::RendJuridica, "srRendJuridica", nullptr},
    {SrVisible::RendJuridicaDep, "srRendJuridicaDep", nullptr},
    {SrVisible::RendFisica, "srRendFisica", nullptr},
    {SrVisible::RendFisicaDep, "srRendFisicaDep", nullptr},
    {SrVisible::Isentos, "srIsentos", nullptr},
    {SrVisible::Exclusiva, "srExclusiva", nullptr},
    {SrVisible::ImpostoPago, "srImpostoPago", nullptr},
    {SrVisible::Dependentes, "srDependentes", "srDependentes"},
    {SrVisible::Pagamentos, "srPagamentos", nullptr},
    {SrVisible::Bens, "srBens", "srBens"},
    {SrVisible::Dividas, "srDividas", "srDividas"},
    {SrVisible::ConjugeComp, "srConjugeComp", "srConjugeComp"},
    {SrVisible::ConjugeSimp, "srConjugeSimp", "srConjugeSimp"},
    {SrVisible::Espolio, "srInventariante", "srInventariante"},
    {SrVisible::Resumo, "srResumo", nullptr},
    {SrVisible::RendJuridicaSimpl, nullptr, "srRendJuridicaSimpl"},
    {SrVisible::RendJuridicaDepSimpl, nullptr, "srRendJuridicaDepSimpl"},
    {SrVisible::RendImpPagoSimplTit, nullptr, "srRendImpPagoSimplTit"},
    {SrVisible::RendImpPagoSimplDep, nullptr, "srRendImpPagoSimplDep"},
    {SrVisible::TransportesSimpl, nullptr, "srTransportesSimpl"},
    {SrVisible::ResumoSimpl, nullptr, "srResumoSimpl"},
}};

// A name that is not in the map counts as hidden. The lookup uses find because the map is const,
// and so that asking about a section does not add it.
bool Visivel(const std::map<QString, bool>& visiveis, const QString& nome)
{
    const auto it = visiveis.find(nome);
    return it != visiveis.end() && it->second;
}

// An empty list hides the visible one of its sections and shows the substitute in its place.
void Substituir(std::map<QString, bool>& visiveis, std::initializer_list<const char*> secoes,
                const QString& substituto)
{
    // Callers may pass the names of both models, since only the one in the current arrangement can
    // be visible. A section the user left out is not visible either, so it gets no substitute: an
    // unselected empty list prints nothing instead of "Sem informações".
    for (const char* secao : secoes)
        if (Visivel(visiveis, QString::fromLatin1(secao))) {
            visiveis[QString::fromLatin1(secao)] = false;
            visiveis[substituto] = true;
        }
}

// Builds the print job's name: a formatted CPF and the type "Declaração" give the CPF followed by
// "-Declaração-Vesk 2006".
QString Documento(const QString& cpfFormatado, const QString& tipo)
{
    return cpfFormatado + "-" + tipo + "-" + "Vesk" + " " + "2006";
}

} // namespace

TfrImpressaoDeclaracao::TfrImpressaoDeclaracao(std::shared_ptr<IFachadaVesk> fachada)
    : fachada_(std::move(fachada))
{
}

TfrImpressaoDeclaracao::~TfrImpressaoDeclaracao() = default;

// Asks the default printer for its paper names and passes them on; the other overload takes the
// names directly, so it works without a printer. The choice is kept in papel_ and applies to
// reports built afterwards.
void TfrImpressaoDeclaracao::DefinirPapel(bool carta)
{
    DefinirPapel(carta, NomesPapeisDaImpressora());
}

void TfrImpressaoDeclaracao::DefinirPapel(bool carta, const QStringList& nomesDaImpressora)
{
    // The leading :: is needed. Inside the class the plain name means the member with the same
    // parameters, which would call itself without end.
    papel_ = ::DefinirPapel(carta, nomesDaImpressora);
}

QString TfrImpressaoDeclaracao::FormatarCEP(const QString& cep)
{
    // Here too the :: reaches the free function; without it the member would call itself.
    return ::FormatarCEP(cep);
}

// Gives the smaller of the declared number of quotas and the calculated maximum: 8 declared with a
// maximum of 6 gives 6, while 3 declared with a maximum of 6 gives 3. The declared number is read
// once before the maximum is calculated, for the comparison, and again afterwards for the result.
int TfrImpressaoDeclaracao::QuantidadeQuotasResumo(Declaracao& declaracao)
{
    const int lida = declaracao.GetNumeroQuotas();
    const int maximo = declaracao.CalcularNumeroMaximoQuotas();
    return maximo < lida ? maximo : declaracao.GetNumeroQuotas();
}

// Builds the whole report without printing it. A null `selecao` means that no section is left out.
// The object keeps the declaration and the lists loaded for it in its fields, so each call
// replaces those of the call before, and one object should not build two reports at the same time.
Relatorio TfrImpressaoDeclaracao::Montar(const std::shared_ptr<IdDeclaracao>& declaracao,
                                         const SrVisible* selecao)
{
    // id_ and completa_ come first because the steps below read them instead of taking parameters.
    id_ = declaracao;
    completa_ = id_->GetCompleta();
    Visiveis visiveis;
    // The three steps depend on their order. The arrangement makes the model's sections visible,
    // the selection hides the ones not wanted, and only then are empty lists replaced, since
    // Substituir acts on visible sections alone. The last step also loads the lists that the
    // section builders read, so it must run even when there is nothing to replace.
    ConfigurarArranjo(visiveis);
    if (selecao)
        AplicarSelecao(visiveis, *selecao);
    MostrarQuadrosSemDados(visiveis);

    Relatorio relatorio;
    relatorio.nomeDocumento = Documento(id_->GetCPFFormatado(), QStringLiteral("Declaração"));
    relatorio.papel = papel_;
    relatorio.cabecalhoPagina = CabecalhoPagina();
    relatorio.cabecalhoEmMoldura = true;
    // The two arrangements are arrays of different lengths and so of different types; copying them
    // into vectors lets one loop serve both models.
    const auto posicoes =
        completa_ ? std::vector<const char*>(kArranjoCompleta.begin(), kArranjoCompleta.end())
                  : std::vector<const char*>(kArranjoSimplificada.begin(), kArranjoSimplificada.end());
    for (const char* posicao : posicoes) {
        const QString arranjado = QString::fromLatin1(posicao);
        const auto alternativas = kAlternativas.find(arranjado);
        // A position without an entry in kAlternativas can only hold its own section. A new
        // substitute must therefore be entered there too, or it would be marked visible and still
        // not printed.
        const std::vector<QString> candidatos =
            alternativas == kAlternativas.end() ? std::vector<QString>{arranjado} : alternativas->second;
        // The first visible candidate fills the position and the break keeps it to one section.
        // When none is visible the position is skipped, leaving no gap in the report. For "srBens"
        // the candidates are "srBens" and then "srBensSem".
        for (const QString& nome : candidatos)
            if (Visivel(visiveis, nome)) {
                relatorio.secoes.push_back(MontarSecao(nome));
                break;
            }
    }
    return relatorio;
}

// The report is built in full before it goes anywhere, so an exception while building adds nothing
// to the run. With a run the report joins it; without one it is printed at once.
void TfrImpressaoDeclaracao::Imprimir(const std::shared_ptr<IdDeclaracao>& declaracao,
                                      const SrVisible* selecao, ExecucaoImpressao* execucao)
{
    Relatorio relatorio = Montar(declaracao, selecao);
    if (execucao)
        execucao->Adicionar(std::move(relatorio));
    else
        ImprimirRelatorio(std::move(relatorio));
}

// Enters only the names of the current model's arrangement. The substitutes and "srConjugeSimp"
// stay out of the map, which Visivel reads as hidden, until MostrarQuadrosSemDados turns them on.
void TfrImpressaoDeclaracao::ConfigurarArranjo(Visiveis& visiveis) const
{
    if (completa_)
        for (const char* nome : kArranjoCompleta)
            visiveis[QString::fromLatin1(nome)] = true;
    else
        for (const char* nome : kArranjoSimplificada)
            visiveis[QString::fromLatin1(nome)] = true;
}

// Can only hide, never show: a selected choice leaves the map as it was. The name comes from the
// column of the current model, so the choice Bens hides "srBens" in both models, while Pagamentos
// has no effect on the simplified one.
void TfrImpressaoDeclaracao::AplicarSelecao(Visiveis& visiveis, const SrVisible& selecao) const
{
    for (const auto& flag : kSelecao) {
        const char* secao = completa_ ? flag.completa : flag.simplificada;
        if (secao && !selecao.Get(flag.quadro))
            visiveis[QString::fromLatin1(secao)] = false;
    }
}

// Loads the lists into the fields used later by the section builders and swaps the empty ones for
// their substitutes. The lists are loaded even for hidden sections. Apart from the income from
// individuals, Quantidade is called on each list right away, so the facade has to return a list
// object, not null, for a declaration with no entries.
void TfrImpressaoDeclaracao::MostrarQuadrosSemDados(Visiveis& visiveis)
{
    IFachadaVesk& f = *fachada_;
    const IdDeclaracao& id = *id_;
    rendPJTitular_ = f.RecuperarRendPJ(id, false);
    if (rendPJTitular_->Quantidade() < 1)
        Substituir(visiveis, {"srRendJuridica", "srRendJuridicaSimpl"}, QStringLiteral("srRendJuridicaSem"));
    rendPJDependentes_ = f.RecuperarRendPJ(id, true);
    if (rendPJDependentes_->Quantidade() < 1)
        Substituir(visiveis, {"srRendJuridicaDep", "srRendJuridicaDepSimpl"},
                   QStringLiteral("srRendJuridicaDepSem"));
    // No substitute exists for these two lists: RendFisica itself copes with a missing or empty
    // one and still prints its headings and totals.
    rendPFTitular_ = f.RecuperarRendimentosPF(id, false);
    rendPFDependentes_ = f.RecuperarRendimentosPF(id, true);
    dependentes_ = f.RecuperarDependentes(id, OrdemAtual);
    if (dependentes_->Quantidade() < 1)
        Substituir(visiveis, {"srDependentes"}, QStringLiteral("srDependentesSem"));
    // Loaded in both models, but "srPagamentos" is not part of the simplified arrangement, so
    // there Substituir finds nothing visible and adds no substitute.
    pagamentos_ = f.RecuperarPagamentos(id, OrdemAtual);
    if (pagamentos_->Quantidade() < 1)
        Substituir(visiveis, {"srPagamentos"}, QStringLiteral("srPagamentosSem"));
    bens_ = f.RecuperarBens(id, OrdemAtual);
    if (bens_->Quantidade() < 1)
        Substituir(visiveis, {"srBens"}, QStringLiteral("srBensSem"));
    dividas_ = f.RecuperarDividas(id, OrdemAtual);
    if (dividas_->Quantidade() < 1)
        Substituir(visiveis, {"srDividas"}, QStringLiteral("srDividasSem"));
    // The spouse's answers decide which spouse section shows, while there is one to show.
    if (Visivel(visiveis, QStringLiteral("srConjugeComp"))) {
        const Conjuge* conjuge = f.RecuperarConjuge(id);
        // Starts from the answer for no information, which stands when there is no spouse record
        // or the question on common property was not answered with yes. After a yes, a spouse with
        // a simplified declaration gets "srConjugeSimp"; any other answer to that second question,
        // a missing one included, gets "srConjugeComp".
        QString mostrar = QStringLiteral("srConjugeSem");
        if (conjuge && conjuge->GetBensComunsInformados() == SimNaoSim)
            mostrar = conjuge->GetEhSimplificada() == SimNaoSim ? QStringLiteral("srConjugeSimp")
                                                                : QStringLiteral("srConjugeComp");
        // All three are cleared before one is set, so exactly one spouse section is visible
        // afterwards.
        for (const char* nome : {"srConjugeComp", "srConjugeSimp", "srConjugeSem"})
            visiveis[QString::fromLatin1(nome)] = false;
        visiveis[mostrar] = true;
    } else {
        // With "srConjugeComp" hidden by the selection, the whole spouse position stays empty, the
        // substitute included.
        visiveis[QStringLiteral("srConjugeSimp")] = false;
    }
}

std::vector<LinhaRelatorio> TfrImpressaoDeclaracao::CabecalhoPagina() const
{
    return CabecalhoDeclaracao(id_->GetNome(), id_->GetCPFFormatado(),
                               completa_ ? QStringLiteral("DECLARAÇÃO DE AJUSTE ANUAL")
                                         : QStringLiteral("DECLARAÇÃO DE AJUSTE ANUAL SIMPLIFICADA"));
}

// Finds the builder by name and runs only that one; the table itself is made anew at each call.
// The builders read id_, completa_ and the loaded lists, so Montar must have prepared these first.
Secao TfrImpressaoDeclaracao::MontarSecao(const QString& nome)
{
    // Being static, the two titles can be used by lambdas that capture nothing. RendJuridica holds
    // the same titles as texts of its own, so a change must be made in both places for the empty
    // section to keep the heading of the full one.
    static const QString tituloPJ =
        QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS PELO TITULAR");
    static const QString tituloPJDep =
        QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS PELOS DEPENDENTES");
    const std::map<QString, std::function<Secao()>> secoes = {
        {"srIdentificacao", [this] { return Identificacao(); }},
        {"srRendJuridica", [this] { return RendJuridica(false, false); }},
        {"srRendJuridicaSimpl", [this] { return RendJuridica(false, true); }},
        {"srRendJuridicaDep", [this] { return RendJuridica(true, false); }},
        {"srRendJuridicaDepSimpl", [this] { return RendJuridica(true, true); }},
        {"srRendJuridicaSem", [] { return SecaoSemDados("srRendJuridicaSem", tituloPJ, kSemInformacoes); }},
        {"srRendJuridicaDepSem",
         [] {
             return SecaoSemDados("srRendJuridicaDepSem", tituloPJDep, QStringLiteral("Sem Informações"));
         }},
        {"srRendFisica", [this] { return RendFisica(false); }},
        {"srRendFisicaDep", [this] { return RendFisica(true); }},
        {"srIsentos", [this] { return Isentos(); }},
        {"srExclusiva", [this] { return Exclusiva(); }},
        {"srImpostoPago", [this] { return ImpostoPago(); }},
        {"srRendImpPagoSimplTit", [this] { return RendImpPagoSimpl(false); }},
        {"srRendImpPagoSimplDep", [this] { return RendImpPagoSimpl(true); }},
        {"srTransportesSimpl", [this] { return TransportesSimpl(); }},
        {"srDependentes", [this] { return Dependentes(); }},
        {"srDependentesSem",
         [] { return SecaoSemDados("srDependentesSem", QStringLiteral("DEPENDENTES"), kSemInformacoes); }},
        {"srPagamentos", [this] { return Pagamentos(); }},
        {"srPagamentosSem",
         [] {
             return SecaoSemDados("srPagamentosSem", QStringLiteral("PAGAMENTOS E DOAÇÕES EFETUADOS"),
                                  kSemInformacoes);
         }},
        {"srBens", [this] { return Bens(); }},
        {"srBensSem",
         [] {
             return SecaoSemDados("srBensSem", QStringLiteral("DECLARAÇÃO DE BENS E DIREITOS"),
                                  kSemInformacoes);
         }},
        {"srDividas", [this] { return Dividas(); }},
        {"srDividasSem",
         [] {
             return SecaoSemDados("srDividasSem", QStringLiteral("DÍVIDAS E ÔNUS REAIS"), kSemInformacoes);
         }},
        {"srConjugeComp", [this] { return ConjugeComp(); }},
        {"srConjugeSimp", [this] { return ConjugeSimp(); }},
        {"srConjugeSem",
         [] {
             return SecaoSemDados("srConjugeSem", QStringLiteral("INFORMAÇÕES DO CÔNJUGE"), kSemInformacoes);
         }},
        {"srInventariante", [this] { return Inventariante(); }},
        {"srResumo", [this] { return ResumoCompleta(); }},
        {"srResumoSimpl", [this] { return ResumoSimplificada(); }},
    };
    // The at() throws std::out_of_range for a name without a builder, so a forgotten entry stops
    // the report instead of silently dropping the section.
    return secoes.at(nome)();
}

// --- List sections ------------------------------------------------------------------------------

Secao TfrImpressaoDeclaracao::RendJuridica(bool dependentes, bool simplificada)
{
    IFachadaVesk& f = *fachada_;
    const IdDeclaracao& id = *id_;
    // The name is put together from its parts, dependents and simplified giving
    // "srRendJuridicaDepSimpl". The result has to match the name in the arrangement, because
    // Relatorio::Procurar finds the section by it.
    const QString nome =
        QStringLiteral("srRendJuridica") + (dependentes ? "Dep" : "") + (simplificada ? "Simpl" : "");
    Secao secao =
        NovaSecao(nome,
                  dependentes ? QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS "
                                               "PELOS DEPENDENTES")
                              : QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS "
                                               "PELO TITULAR"),
                  true, false);
    // The main paying source stands among the headings, not the rows, so it is repeated when the
    // section continues on another page.
    Cabecalho(
        secao,
        Linha({Texto(QStringLiteral("CNPJ/CPF da principal fonte pagadora: "), 0.3),
               Texto(Formatador::FormatarCPFCNPJ(f.ObterMaiorFontePagadoraRendPJ(id, dependentes)), 0.7)}));
    if (simplificada) {
        Cabecalho(secao,
                  Linha({Negrito(QStringLiteral("NOME DA FONTE PAGADORA"), 0.4),
                         Negrito(QStringLiteral("CNPJ/CPF"), 0.2),
                         Negrito(QStringLiteral("RENDIMENTOS"), 0.2, AlinhamentoTexto::Direita),
                         Negrito(QStringLiteral("IMPOSTO NA FONTE"), 0.2, AlinhamentoTexto::Direita)}));
    } else {
        const auto direita = AlinhamentoTexto::Direita;
        // Upper half of two headings that take two rows. The empty cell of 0.48 covers the name
        // and number columns below, 0.3 + 0.18, so the words stand above the third and fourth
        // columns.
        Cabecalho(secao, Linha({Texto({}, 0.48), Negrito(QStringLiteral("REND. RECEBIDOS"), 0.13, direita),
                                Negrito(QStringLiteral("CONTR. PREVID."), 0.13, direita)}));
        Cabecalho(secao, Linha({Negrito(QStringLiteral("NOME DA FONTE PAGADORA"), 0.3),
                                Negrito(QStringLiteral("CNPJ/CPF"), 0.18),
                                Negrito(QStringLiteral("DE PES. JURÍDICA"), 0.13, direita),
                                Negrito(QStringLiteral("OFICIAL"), 0.13, direita),
                                Negrito(QStringLiteral("IMPOSTO NA FONTE"), 0.13, direita),
                                Negrito(QStringLiteral("13º SALÁRIO"), 0.13, direita)}));
    }
    // The two lists were loaded by MostrarQuadrosSemDados with the same holder or dependents
    // choice.
    const auto& lista = dependentes ? rendPJDependentes_ : rendPJTitular_;
    for (int i = 0; i < lista->Quantidade(); ++i) {
        const RendPJ& r = *lista->Obter(i);
        // The dependent's CPF gets a row of its own above each source, since the columns already
        // fill the width: 0.3 + 0.18 + 4 x 0.13 = 1.
        if (dependentes)
            secao.linhas.push_back(Linha({Texto(QStringLiteral("CPF do dependente: "), 0.15),
                                          Texto(Formatador::FormatarCPFCNPJ(r.GetCpfBeneficiario()), 0.85)}));
        if (simplificada)
            secao.linhas.push_back(
                Linha({Memo(r.GetNomeFontePagadora(), 0.4), Texto(r.GetCGCCPFFormatado(), 0.2),
                       Quantia(r.GetRedimentoPJ(), 0.2), Quantia(r.GetImpostoRetidoFonte(), 0.2)}));
        else
            secao.linhas.push_back(
                Linha({Memo(r.GetNomeFontePagadora(), 0.3), Texto(r.GetCGCCPFFormatado(), 0.18),
                       Quantia(r.GetRedimentoPJ(), 0.13), Quantia(r.GetPrevidenciaOficial(), 0.13),
                       Quantia(r.GetImpostoRetidoFonte(), 0.13), Quantia(r.GetDecimoTerceiro(), 0.13)}));
    }
    secao.linhas.push_back(LinhaRelatorio::Regra());
    // The label spans the name and number columns of its model, 0.4 + 0.2 = 0.6 or 0.3 + 0.18 =
    // 0.48, so that the totals stand under their columns. A changed column width has to be carried
    // over here.
    if (simplificada)
        secao.linhas.push_back(Linha({Negrito(QStringLiteral("TOTAL"), 0.6),
                                      Quantia(f.ObterTotalRendimentosRendPJ(id, dependentes), 0.2),
                                      Quantia(f.ObterTotalImpostoRetidoFonteRendPJ(id, dependentes), 0.2)}));
    else
        secao.linhas.push_back(Linha({Negrito(QStringLiteral("TOTAL"), 0.48),
                                      Quantia(f.ObterTotalRendimentosRendPJ(id, dependentes), 0.13),
                                      Quantia(f.ObterTotalPrevidenciaOficialRendPJ(id, dependentes), 0.13),
                                      Quantia(f.ObterTotalImpostoRetidoFonteRendPJ(id, dependentes), 0.13),
                                      Quantia(f.ObterTotalDecimoTerceiroRendPJ(id, dependentes), 0.13)}));
    return secao;
}

// One row per month, with the totals taken from the facade. It is used for the holder and for the
// dependents, whose version ends with the list of their CPFs.
Secao TfrImpressaoDeclaracao::RendFisica(bool dependentes)
{
    IFachadaVesk& f = *fachada_;
    const IdDeclaracao& id = *id_;
    Secao secao = NovaSecao(
        dependentes ? QStringLiteral("srRendFisicaDep") : QStringLiteral("srRendFisica"),
        dependentes ? QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS FÍSICAS E DO EXTERIOR "
                                     "PELOS DEPENDENTES")
                    : QStringLiteral("RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS FÍSICAS E DO EXTERIOR "
                                     "PELO TITULAR"),
        true, false);
    const auto d = AlinhamentoTexto::Direita;
    // One narrow column for the month and seven equal ones for amounts: 0.07 + 7 x 0.1328 =
    // 0.9996, which stays within the limit of 1 for a row.
    constexpr double m = 0.07;
    constexpr double w = 0.1328;
    // The headings are spread over three rows and read downwards: "PREVIDÊNCIA" over "OFICIAL",
    // "PENSÃO" over "ALIMENTÍCIA", and "CARNÊ-LEÃO" over "Darf pago" and "cód. 0190".
    Cabecalho(secao,
              Linha({Texto({}, m), Texto({}, w), Texto({}, w), Negrito(QStringLiteral("PREVIDÊNCIA"), w, d),
                     Texto({}, w), Negrito(QStringLiteral("PENSÃO"), w, d), Texto({}, w),
                     Negrito(QStringLiteral("CARNÊ-LEÃO"), w, d)}));
    Cabecalho(
        secao,
        Linha({Texto({}, m), Negrito(QStringLiteral("PESSOA FÍSICA"), w, d),
               Negrito(QStringLiteral("EXTERIOR"), w, d), Negrito(QStringLiteral("OFICIAL"), w, d),
               Negrito(QStringLiteral("DEPENDENTES"), w, d), Negrito(QStringLiteral("ALIMENTÍCIA"), w, d),
               Negrito(QStringLiteral("LIVRO CAIXA"), w, d), Negrito(QStringLiteral("Darf pago"), w, d)}));
    // A single empty cell of 1 - 0.1328 = 0.8672 pushes the text into the last column.
    Cabecalho(secao, Linha({Texto({}, 1 - w), Negrito(QStringLiteral("cód. 0190"), w, d)}));
    const ColecaoRendimentosPF* meses = dependentes ? rendPFDependentes_ : rendPFTitular_;
    // A missing collection gives no month rows, yet the rule and the totals are still printed. The
    // index starts at 0 and the months at 1, hence i + 1 in the lookup and in the month's
    // abbreviation.
    for (int i = 0; meses && i < meses->Quantidade(); ++i) {
        const RendimentoPFExterior* r = meses->ObterPorMes(i + 1);
        // A month without a record keeps its row with the abbreviation alone, its amounts blank
        // instead of zero, so the sequence of months has no holes.
        if (!r) {
            secao.linhas.push_back(Linha({Texto(SiglaMes(i + 1), m)}));
            continue;
        }
        secao.linhas.push_back(
            Linha({Texto(SiglaMes(i + 1), m), Quantia(r->GetRendPF(), w), Quantia(r->GetRendExterior(), w),
                   Quantia(r->GetPrevidenciaOficial(), w), Quantia(r->GetDeducaoDependentes(), w),
                   Quantia(r->GetPensaoAlimenticia(), w), Quantia(r->GetLivroCaixa(), w),
                   Quantia(r->GetCarneLeao(), w)}));
    }
    secao.linhas.push_back(LinhaRelatorio::Regra());
    secao.linhas.push_back(
        Linha({Negrito(QStringLiteral("TOTAL"), m), Quantia(f.ObterTotalRendPF(id, dependentes), w),
               Quantia(f.ObterTotalRendExterior(id, dependentes), w),
               Quantia(f.ObterTotalPrevidenciaOficialRendPF(id, dependentes), w),
               Quantia(f.ObterTotalDeducaoDependentesRendPF(id, dependentes), w),
               Quantia(f.ObterTotalPensaoAlimenticiaRendPF(id, dependentes), w),
               Quantia(f.ObterTotalLivroCaixa(id, dependentes), w),
               Quantia(f.ObterTotalCarneLeao(id, dependentes), w)}));
    // The check on `meses` is needed again because the loop above also accepts a missing
    // collection. The heading is printed even when the list of CPFs is empty.
    if (dependentes && meses) {
        secao.linhas.push_back(Linha({Negrito(QStringLiteral("CPF dos dependentes"), 1)}));
        for (const QString& cpf : meses->GetCPFDependentes())
            secao.linhas.push_back(Linha({Texto(Formatador::FormatarCPFCNPJ(cpf), 1)}));
    }
    return secao;
}

Secao TfrImpressaoDeclaracao::Dependentes()
{
    // completa_ is passed as the flag for values in reais because only the complete model prints
    // an amount in this section, the deduction at its end.
    Secao secao = NovaSecao(QStringLiteral("srDependentes"), QStringLiteral("DEPENDENTES"), completa_, false);
    Cabecalho(secao, Linha({Negrito(QStringLiteral("CÓDIGO"), 0.1, AlinhamentoTexto::Centro),
                            Negrito(QStringLiteral("NOME"), 0.5),
                            Negrito(QStringLiteral("DATA DE NASCIMENTO"), 0.2, AlinhamentoTexto::Centro),
                            Negrito(QStringLiteral("CPF"), 0.2)}));
    for (int i = 0; i < dependentes_->Quantidade(); ++i) {
        const Dependente& d = *dependentes_->Obter(i);
        // An empty CPF is printed as an empty cell and not sent through the formatter.
        secao.linhas.push_back(
            Linha({Centro(d.GetCodigo(), 0.1), Memo(d.GetNome(), 0.5),
                   Centro(FormatarData(d.GetDataNascimento()), 0.2),
                   Texto(d.GetCPF().isEmpty() ? QString() : Formatador::FormatarCPF(d.GetCPF()), 0.2)}));
    }
    if (completa_) {
        secao.linhas.push_back(LinhaRelatorio::Regra());
        secao.linhas.push_back(Linha({Negrito(QStringLiteral("TOTAL DE DEDUÇÃO COM DEPENDENTES"), 0.8),
                                      Quantia(fachada_->CalcularDeducaoDependentes(*id_), 0.2)}));
    }
    return secao;
}

// The payment's code decides which list the key belongs to: "05" and "06" look among the
// alimentandos, "03" and "04" among the dependents. The same key can therefore mean different
// people under different codes. The codes are compared as text, with their leading zero. Any other
// code, or a key that is not found, gives an empty name.
QString TfrImpressaoDeclaracao::NomeDependentePagamento(const QString& codigo, int chave)
{
    if (codigo == QLatin1String("05") || codigo == QLatin1String("06")) {
        const Alimentando* alimentando = fachada_->LocalizarAlimentando(*id_, chave);
        return alimentando ? alimentando->GetNome() : QString();
    }
    if (codigo == QLatin1String("03") || codigo == QLatin1String("04")) {
        const Dependente* dependente = fachada_->LocalizarDependente(*id_, chave);
        return dependente ? dependente->GetNome() : QString();
    }
    return {};
}

// Lists the payments with no total row. A payment tied to a dependent or alimentando takes a
// second row with that person's name.
Secao TfrImpressaoDeclaracao::Pagamentos()
{
    Secao secao = NovaSecao(QStringLiteral("srPagamentos"), QStringLiteral("PAGAMENTOS E DOAÇÕES EFETUADOS"),
                            true, false);
    const auto d = AlinhamentoTexto::Direita;
    Cabecalho(
        secao,
        Linha({Negrito(QStringLiteral("CÓDIGO"), 0.08), Negrito(QStringLiteral("NOME DO BENEFICIÁRIO"), 0.38),
               Negrito(QStringLiteral("CPF/CNPJ"), 0.2), Negrito(QStringLiteral("VALOR PAGO"), 0.16, d),
               Negrito(QStringLiteral("PARC. NÃO DEDUTíVEL"), 0.18, d)}));
    for (int i = 0; i < pagamentos_->Quantidade(); ++i) {
        const Pagamento& p = *pagamentos_->Obter(i);
        secao.linhas.push_back(
            Linha({Texto(p.GetCodigo(), 0.08), Memo(p.GetNome(), 0.38),
                   Texto(Formatador::FormatarCPFCNPJ(p.GetNIBeneficiario()), 0.2),
                   Quantia(p.GetValorPago(), 0.16), Quantia(p.GetValorDedutivel(), 0.18)}));
        const QString nome = NomeDependentePagamento(p.GetCodigo(), p.GetChaveDependente());
        // An empty name means there is no one to show, so the row is left out. Its first cell is
        // as wide as the code column, which sets the text under the beneficiary's name.
        if (!nome.isEmpty())
            secao.linhas.push_back(
                Linha({Texto({}, 0.08), Texto(QStringLiteral("Nome do dependente/alimentando: "), 0.3),
                       Memo(nome, 0.62)}));
    }
    return secao;
}

// Each asset takes two rows, its description with the two year-end values and then its location.
// The closing totals are asked of the facade, not added up here.
Secao TfrImpressaoDeclaracao::Bens()
{
    Secao secao =
        NovaSecao(QStringLiteral("srBens"), QStringLiteral("DECLARAÇÃO DE BENS E DIREITOS"), true, false);
    const auto d = AlinhamentoTexto::Direita;
    // The empty 0.66 covers the code and description columns, 0.08 + 0.58, so "SITUAÇÃO EM" is
    // centred over the two date columns of 0.17 each.
    Cabecalho(secao, Linha({Texto({}, 0.66),
                            Negrito(QStringLiteral("SITUAÇÃO EM"), 0.34, AlinhamentoTexto::Centro)}));
    Cabecalho(secao,
              Linha({Negrito(QStringLiteral("CÓDIGO"), 0.08), Negrito(QStringLiteral("DISCRIMINAÇÃO"), 0.58),
                     Negrito(QStringLiteral("31/12/2004"), 0.17, d),
                     Negrito(QStringLiteral("31/12/2005"), 0.17, d)}));
    for (int i = 0; i < bens_->Quantidade(); ++i) {
        const Bem& b = *bens_->Obter(i);
        secao.linhas.push_back(
            Linha({Texto(b.GetCodigo(), 0.08), Memo(b.GetDiscriminacao(), 0.58),
                   Quantia(b.GetValorAnoAnterior(), 0.17), Quantia(b.GetValorAnoAtual(), 0.17)}));
        // Location 1 prints the country's code and name, and location 0 prints "BRASIL" without a
        // code. Any other value leaves both cells blank, but the row is still added. The country
        // name is looked up only for location 1.
        const bool exterior = b.GetLocalizacao() == 1;
        const QString codigoPais = exterior ? QString::number(b.GetCodigoPais()) : QString();
        const QString nomePais = exterior                  ? ObterNomePais(*fachada_, b.GetCodigoPais())
                                 : b.GetLocalizacao() == 0 ? QStringLiteral("BRASIL")
                                                           : QString();
        // The cells add up to 0.08 + 0.06 + 0.52 = 0.66, so the location ends where the value
        // columns begin.
        secao.linhas.push_back(Linha({Texto({}, 0.08), Texto(codigoPais, 0.06), Texto(nomePais, 0.52)}));
    }
    secao.linhas.push_back(LinhaRelatorio::Regra());
    secao.linhas.push_back(Linha({Negrito(QStringLiteral("TOTAL"), 0.66),
                                  Quantia(fachada_->ObterTotalBensAnoAnterior(*id_), 0.17),
                                  Quantia(fachada_->ObterTotalBensAnoAtual(*id_), 0.17)}));
    return secao;
}

// Uses the column widths of Bens, so both tables line up on the page, but a debt has one row only,
// without a location. The order of the values matters: the previous year goes under 31/12/2004 and
// the current one under 31/12/2005.
Secao TfrImpressaoDeclaracao::Dividas()
{
    Secao secao = NovaSecao(QStringLiteral("srDividas"), QStringLiteral("DÍVIDAS E ÔNUS REAIS"), true, false);
    const auto d = AlinhamentoTexto::Direita;
    Cabecalho(secao, Linha({Texto({}, 0.66),
                            Negrito(QStringLiteral("SITUAÇÃO EM"), 0.34, AlinhamentoTexto::Centro)}));
    Cabecalho(secao,
              Linha({Negrito(QStringLiteral("CÓDIGO"), 0.08), Negrito(QStringLiteral("DISCRIMINAÇÃO"), 0.58),
                     Negrito(QStringLiteral("31/12/2004"), 0.17, d),
                     Negrito(QStringLiteral("31/12/2005"), 0.17, d)}));
    for (int i = 0; i < dividas_->Quantidade(); ++i) {
        const Divida& v = *dividas_->Obter(i);
        secao.linhas.push_back(
            Linha({Texto(v.GetCodigo(), 0.08), Memo(v.GetDiscriminacao(), 0.58),
                   Quantia(v.GetValorAnoAnterior(), 0.17), Quantia(v.GetValorAnoAtual(), 0.17)}));
    }
    secao.linhas.push_back(LinhaRelatorio::Regra());
    // The label fills the code and description columns so that both totals stand under their
    // dates. They come from the facade for the whole declaration, independently of the rows above.
    secao.linhas.push_back(Linha({Negrito(QStringLiteral("TOTAL"), 0.66),
                                  Quantia(fachada_->ObterTotalDividasAnoAnterior(*id_), 0.17),
                                  Quantia(fachada_->ObterTotalDividasAnoAtual(*id_), 0.17)}));
    return secao;
}
