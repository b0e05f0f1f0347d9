// The declaration report's fixed sections (identification, exempt and exclusive income, tax
// paid, the simplified model's other income and transports, spouse, estate) and the two
// summaries.

#include "printing/relatorio_declaracao.h"

#include "model/conjuge.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/declaracao_completa.h"
#include "model/endereco.h"
#include "model/formatador.h"
#include "model/inventariante.h"
#include "model/outros_rendimentos.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/resumo.h"
#include "model/tabelas.h"
#include "persistence/i_fachada_vesk.h"
#include "printing/montagem_relatorio.h"

using namespace montagem;

namespace
{

// The two answer texts are shared by the SimNao lookup below. QString data is implicitly shared,
// so returning one of them by value copies a handle and not the characters.
const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NÃO");

// Turns the three-state answer into the text printed beside a question. Sim gives SIM and Nao
// gives NÃO; anything else, such as a question not yet answered, gives an empty string, so the
// caption prints with a blank beside it and not with a default answer.
QString SimNao(TSimNao resposta)
{
    return resposta == SimNaoSim ? kSim : resposta == SimNaoNao ? kNao : QString();
}

// A caption and its amount, one line; a caption of two texts goes on two lines.
void LinhaValor(Secao& secao, const QStringList& legenda, const QString& valor)
{
    // The loop stops one text short of the end, because the last text shares its line with the
    // amount. With two texts it runs once, for index 0, and index 1 goes to the line below; with
    // one text it does not run at all.
    for (int i = 0; i + 1 < legenda.size(); ++i)
        secao.linhas.push_back(Linha({Texto(legenda[i], 0.8)}));
    // The amount stands beside the last text, so the list must hold at least one: last() on an
    // empty QStringList is not allowed. Caption and amount take 0.8 and 0.2 of the line, the same
    // split as LinhaTotal, which keeps the amounts of a section and its total in one column.
    secao.linhas.push_back(Linha({Memo(legenda.last(), 0.8), Direita(valor, 0.2)}));
}

// Closes a list of LinhaValor lines with a rule and a bold total. The amount arrives already
// formatted and nothing is added up here, so the caller has to get the total from the model.
void LinhaTotal(Secao& secao, const QString& valor)
{
    secao.linhas.push_back(LinhaRelatorio::Regra());
    secao.linhas.push_back(Linha({Negrito(QStringLiteral("TOTAL"), 0.8), Direita(valor, 0.2)}));
}

// Joins a bank code and its check digit for the summaries: 1234 and 5 give 1234-5. When both are
// empty the result is empty too, so a declaration without bank data does not print a lone hyphen.
QString CodigoComDigito(const QString& codigo, const QString& digito)
{
    return codigo.isEmpty() && digito.isEmpty() ? QString() : codigo + "-" + digito;
}

// One entry of a summary column: a block heading (bold, no value) or a caption and its value.
struct ItemResumo {
    // For a heading this is the heading's own text; for an ordinary entry it is the caption to the
    // left of the value.
    QString legenda;
    // Text ready to print, whether an amount or a code, so the layout code does no formatting. It
    // stays empty for a heading, and CelulasResumo does not read it there.
    QString valor;
    // Selects the bold layout in CelulasResumo. The three builders below fill the struct by
    // position, so a change in the order of the fields has to be followed in each of them.
    bool titulo = false;
};

// Builds a heading entry. It takes up a row of its column like any other entry, so adding one in
// the complete summary moves the entries under it down against the opposite column.
ItemResumo Bloco(const QString& titulo)
{
    return {titulo, {}, true};
}

// Builds an amount entry. The number is formatted at once, so the model must have done its
// calculation before the list of entries is built. A zero goes through the formatter like any
// other amount; use ItemTexto with an empty string for a value that has to stay blank.
ItemResumo Item(const QString& legenda, double valor)
{
    return {legenda, Formatador::FormatarValor(valor), false};
}

// Builds an entry whose value is already text: bank codes, account numbers and the number of
// quotas, which must not be formatted as amounts of money.
ItemResumo ItemTexto(const QString& legenda, const QString& valor)
{
    return {legenda, valor, false};
}

// Lays out one entry as two cells, 72% of the given width for the caption and 28% for the value.
// With the 0.48 of a complete summary column that makes 0.3456 and 0.1344; with the full width of
// the simplified summary, 0.72 and 0.28. Every branch returns two cells of the same widths, so
// rows line up whatever they hold.
std::vector<Celula> CelulasResumo(const ItemResumo* item, double largura)
{
    // A null entry means that this column has run out while the other still has rows. Blank cells
    // are returned in place of none, since dropping them would shift the cells that follow in the
    // row.
    if (!item)
        return {Texto({}, largura * 0.72), Texto({}, largura * 0.28)};
    // The value cell of a heading is left blank but keeps its width, so that the column beside it
    // starts at the same place as on ordinary rows.
    if (item->titulo)
        return {Negrito(item->legenda, largura * 0.72), Texto({}, largura * 0.28)};
    return {Memo(item->legenda, largura * 0.72), Direita(item->valor, largura * 0.28)};
}

} // namespace

// Builds the section from three sources that may be missing separately. CPF and name come from the
// identifier and are printed in any case; address, occupation and the rectification rows appear
// when the taxpayer, its address or the declaration is found. The cell widths are fractions of the
// line, and a row that changes one has to give the difference to another.
Secao TfrImpressaoDeclaracao::Identificacao()
{
    // The facade and the identifier are dereferenced without a test, here and in the other
    // sections, so both have to be set before any section is built.
    IFachadaVesk& f = *fachada_;
    const IdDeclaracao& id = *id_;
    Secao secao = NovaSecao(QStringLiteral("srIdentificacao"),
                            QStringLiteral("IDENTIFICAÇÃO DO CONTRIBUINTE"), false, true);
    Contribuinte* c = f.RecuperarContribuinte(id);
    Declaracao* d = f.RecuperarDeclaracao(id_);
    // The address belongs to the taxpayer, so with no taxpayer there is none to ask for. Both
    // cases leave the pointer null, and the one test further down covers them.
    const Endereco* e = c ? c->GetEndereco() : nullptr;
    // Decides the wording and the fields of the address rows: city, country and foreign code with
    // ZIP and DDI for an address abroad, or municipality and UF with CEP and DDD for one in
    // Brazil. It is false when there is no address, which does no harm because those rows are then
    // skipped.
    const bool exterior = e && e->GetTipoEndereco() == Endereco::kExterior;
    // Reads a table element that may not have been chosen: true asks for its description, false
    // for its code, and a null element gives an empty text. Municipality, UF and both occupation
    // fields go through it, so a field left open prints blank and is not dereferenced.
    const auto texto = [](const ElementoTabela* el, bool descricao) {
        return el ? (descricao ? el->GetDescricao() : el->GetCodigo()) : QString();
    };

    secao.linhas.push_back(Linha({Texto(QStringLiteral("CPF: "), 0.1), Texto(id.GetCPFFormatado(), 0.25),
                                  Texto(QStringLiteral("Nome: "), 0.08), Texto(id.GetNome(), 0.57)}));
    // Without a taxpayer this row is still printed, with its two values blank, unlike the address
    // and occupation rows, which are left out.
    secao.linhas.push_back(Linha({Texto(QStringLiteral("Data de nascimento: "), 0.16),
                                  Texto(c ? FormatarData(c->GetDataNascimento()) : QString(), 0.19),
                                  Texto(QStringLiteral("Título eleitoral: "), 0.14),
                                  Texto(c ? c->GetTituloEleitoral() : QString(), 0.51)}));
    if (e) {
        secao.linhas.push_back(
            Linha({Texto(QStringLiteral("Endereço: "), 0.1),
                   Memo(CapitalizarPrimeira(e->GetTipoLogradouro()) + " " + e->GetLogradouro(), 0.45),
                   Texto(QStringLiteral("Número: "), 0.07), Texto(e->GetNumero(), 0.08),
                   Texto(QStringLiteral("Complemento: "), 0.11), Texto(e->GetComplemento(), 0.19)}));
        // This row is built as a vector because its second half depends on the kind of address.
        // The four cells here take 0.66 of the line; the branch for an address abroad adds 0.34
        // and the other adds 0.29.
        std::vector<Celula> linha4 = {
            Texto(QStringLiteral("Bairro/Distrito: "), 0.13), Texto(e->GetBairro(), 0.22),
            Texto(QStringLiteral("Município: "), 0.09),
            Texto(exterior ? e->GetCidade() : texto(e->GetMunicipio(), true), 0.22)};
        // The country and the foreign code are printed as stored, while the UF of the other branch
        // comes from a table element and so goes through the null test in texto.
        if (exterior) {
            linha4.push_back(Texto(QStringLiteral("País:"), 0.05));
            linha4.push_back(Texto(e->GetCodigoPais(), 0.07));
            linha4.push_back(Texto(QStringLiteral("Cód. Ext.: "), 0.1));
            linha4.push_back(Texto(e->GetCodigoExterior(), 0.12));
        } else {
            linha4.push_back(Texto(QStringLiteral("UF: "), 0.05));
            linha4.push_back(Texto(texto(e->GetUF(), false), 0.24));
        }
        secao.linhas.push_back(LinhaRelatorio::De(std::move(linha4)));
        // The leading :: picks the free function FormatarCEP. Without it the name would resolve to
        // the static member of this class, which hides the free one inside its methods.
        secao.linhas.push_back(Linha(
            {Texto(exterior ? QStringLiteral("ZIP:") : QStringLiteral("CEP: "), 0.1),
             Texto(::FormatarCEP(e->GetCEP()), 0.25),
             Texto(exterior ? QStringLiteral("DDI/Telefone: ") : QStringLiteral("DDD/Telefone: "), 0.12),
             Texto(e->GetDDDFone() + " " + e->GetNumeroFone(), 0.53)}));
    }
    if (c) {
        // Code and description are two cells read from the same table element, so when nothing was
        // chosen both are blank and the caption still prints.
        secao.linhas.push_back(Linha({Texto(QStringLiteral("Natureza da ocupação: "), 0.2),
                                      Texto(texto(c->GetNaturezaOcupacao(), false), 0.06),
                                      Memo(texto(c->GetNaturezaOcupacao(), true), 0.74)}));
        secao.linhas.push_back(Linha({Texto(QStringLiteral("Ocupação principal: "), 0.2),
                                      Texto(texto(c->GetOcupacaoPrincipal(), false), 0.06),
                                      Memo(texto(c->GetOcupacaoPrincipal(), true), 0.74)}));
    }
    if (d) {
        // The answer decides which receipt number is printed and under which caption. Sim gives
        // the earlier declaration of exercise 2006; Nao gives the last one delivered for 2005, and
        // so does a question without an answer, where the answer cell itself stays blank.
        const TSimNao retificadora = d->GetRetificadora();
        // The caption and the number are both chosen by this one flag. Keep it so, or a receipt
        // could appear under the caption of the other year.
        const bool anterior = retificadora == SimNaoSim;
        secao.linhas.push_back(Linha(
            {Texto(QStringLiteral("Retificadora? "), 0.12), Texto(SimNao(retificadora), 0.06),
             Texto(anterior
                       ? QStringLiteral("Nº do recibo da declaração anterior do exercício de 2006")
                       : QStringLiteral("Nº do recibo da última declaração entregue do exercício de 2005"),
                   0.52),
             Texto(anterior ? d->GetNumeroReciboDeclaracaoAnterior() : d->GetNumeroReciboUltimaDeclaracao(),
                   0.3)}));
        secao.linhas.push_back(Linha(
            {Texto(QStringLiteral("O endereço atual é diferente do constante na última declaração? "), 0.55),
             Texto(SimNao(d->GetMudancaEndereco()), 0.45)}));
    }
    return secao;
}

Secao TfrImpressaoDeclaracao::Isentos()
{
    Secao secao = NovaSecao(QStringLiteral("srIsentos"),
                            QStringLiteral("RENDIMENTOS ISENTOS E NÃO-TRIBUTÁVEIS"), true, true);
    RendIsentosNaoTributaveis* r = fachada_->RecuperarRendIsentosNaoTributaveis(*id_);
    // With no record the section goes back as NovaSecao made it, without amounts or a total, in
    // place of a list of zeros.
    if (!r)
        return secao;
    // The lambda hands LerQuantia the read itself and not its result, so the getter runs inside
    // LerQuantia, which returns the text to print. Amounts added to this section should be passed
    // the same way.
    const auto valor = [](auto leitura) { return LerQuantia(leitura); };
    LinhaValor(
        secao,
        {QStringLiteral("Bolsa de estudo e pesquisa, desde que não represente vantagem ao doador e não "
                        "caracterize contraprestação de serviço")},
        valor([r] { return r->GetIsentoBolsa(); }));
    // This caption has two texts: the first stands alone on its line and the second shares the
    // next line with the amount, so the two lines show one value and not two.
    LinhaValor(
        secao,
        {QStringLiteral("Capital das apólices de seguro ou pecúlio pago por morte do segurado, prêmio de "
                        "seguro restituído em qualquer caso e "),
         QStringLiteral("Pecúlio recebido de entidades de previdência privada em decorrência de morte ou "
                        "invalidez permanente")},
        valor([r] { return r->GetIsentoPeculio(); }));
    LinhaValor(
        secao,
        {QStringLiteral("Indenizações por rescisão de contrato de trabalho, inclusive a título de PDV, e "
                        "por acidente de trabalho e FGTS")},
        valor([r] { return r->GetIsentoIndenizacao(); }));
    LinhaValor(
        secao,
        {QStringLiteral("Lucro na alienação de bens e/ou direitos de pequeno valor ou do único imóvel e "
                        "redução do ganho de capital")},
        valor([r] { return r->CalcularGanhoCapitalIsento(); }));
    LinhaValor(secao, {QStringLiteral("Lucros e dividendos recebidos")},
               valor([r] { return r->GetIsentoLucros(); }));
    LinhaValor(secao, {QStringLiteral("Parcela isenta correspondente à atividade rural")},
               valor([r] { return r->ObterIsentoRural(); }));
    LinhaValor(
        secao,
        {QStringLiteral("Parcela isenta de proventos de aposentadoria, reserva remunerada, reforma e pensão "
                        "de declarantes com 65 anos ou mais")},
        valor([r] { return r->GetIsentoAposentadoria(); }));
    LinhaValor(
        secao,
        {QStringLiteral("Pensão, proventos de aposentadoria ou reforma por moléstia grave ou aposentadoria "
                        "ou reforma por acidente em serviço")},
        valor([r] { return r->GetIsentoPensao(); }));
    LinhaValor(secao, {QStringLiteral("Rendimentos de cadernetas de poupança e letras hipotecárias")},
               valor([r] { return r->GetIsentoPoupanca(); }));
    // Another caption of two texts with a single amount, which is printed beside the second one.
    LinhaValor(secao,
               {QStringLiteral("Rendimento de sócio ou titular de microempresa ou empresa de pequeno porte "
                               "optante pelo simples, exceto pro labore,"),
                QStringLiteral("Aluguéis e Serviços Prestados")},
               valor([r] { return r->GetIsentoSocio(); }));
    LinhaValor(
        secao,
        {QStringLiteral("Transferências patrimoniais - doações, heranças, meações e dissolução da sociedade "
                        "conjugal ou unidade familiar")},
        valor([r] { return r->GetIsentoPatrimonio(); }));
    // The description stored in the declaration replaces the word Outros when there is one. An
    // empty description falls back to Outros, so the amount is not left without a caption.
    LinhaValor(secao,
               {r->GetIsentoDescricao().isEmpty() ? QStringLiteral("Outros") : r->GetIsentoDescricao()},
               valor([r] { return r->GetIsentoOutros(); }));
    LinhaValor(secao, {QStringLiteral("Rendimentos isentos e não-tributáveis dos dependentes")},
               valor([r] { return r->ObterRendDependentes(); }));
    // The total is calculated by the model and not by adding the lines above. A line added to or
    // taken from this section does not change it, so check that the two still agree after such a
    // change.
    LinhaTotal(secao, valor([r] { return r->CalcularTotal(); }));
    return secao;
}

Secao TfrImpressaoDeclaracao::Exclusiva()
{
    Secao secao =
        NovaSecao(QStringLiteral("srExclusiva"),
                  QStringLiteral("RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA / DEFINITIVA"), true, true);
    // The record is looked up before anything else is read. When it is missing the section ends
    // here, and that also drops the titular's 13º salário, although its amount comes from the
    // facade and not from this record.
    RendTribExclusiva* r = fachada_->RecuperarRendTribExclusiva(*id_);
    if (!r)
        return secao;
    IFachadaVesk& f = *fachada_;
    const IdDeclaracao& id = *id_;
    const auto valor = [](auto leitura) { return LerQuantia(leitura); };
    // This amount is asked of the facade, while the other lines of the section read the record.
    // The lambda captures by reference, which is sound because LerQuantia gets it as a temporary
    // and the locals it refers to outlive the call. The 13º salário of the dependants has its own
    // line further down.
    LinhaValor(secao, {QStringLiteral("13º salário")},
               valor([&] { return f.ObterTotalDecimoTerceiroRendPJ(id, false); }));
    LinhaValor(secao, {QStringLiteral("Ganhos de capital na alienação de bens e/ou direitos")},
               valor([r] { return r->ObterGanhoCapital(); }));
    LinhaValor(secao,
               {QStringLiteral("Ganhos de capital na alienação de bens, direitos e aplicações financeiras "
                               "adquiridos em moeda estrangeira")},
               valor([r] { return r->ObterGanhoCapitalBensMoedaEstrangeira(); }));
    LinhaValor(secao, {QStringLiteral("Ganhos de capital na alienação de moeda estrangeira em espécie")},
               valor([r] { return r->ObterGanhoCapitalAlienacaoMoedaEstrangeira(); }));
    LinhaValor(
        secao,
        {QStringLiteral("Ganhos líquidos em renda variável (bolsas de valores, de mercadorias, de futuros e "
                        "assemelhadas)")},
        valor([r] { return r->ObterRendaVariavel(); }));
    LinhaValor(secao, {QStringLiteral("Rendimentos de aplicações financeiras")},
               valor([r] { return r->GetRendAplicacoesFinanceiras(); }));
    // Same rule as in Isentos: the stored description is the caption when it is not empty, and
    // Outros stands in for it otherwise.
    LinhaValor(secao,
               {r->GetDescricaoOutros().isEmpty() ? QStringLiteral("Outros") : r->GetDescricaoOutros()},
               valor([r] { return r->GetOutros(); }));
    LinhaValor(secao, {QStringLiteral("13º salário recebido pelos dependentes")},
               valor([r] { return r->ObterDecimoTerceiroDependentes(); }));
    LinhaValor(
        secao,
        {QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva dos dependentes, exceto 13º "
                        "salário")},
        valor([r] { return r->ObterRendDependentes(); }));
    // As in Isentos, the total comes from the model, so it does not follow changes made to the
    // list of lines here.
    LinhaTotal(secao, valor([r] { return r->CalcularTotal(); }));
    return secao;
}

Secao TfrImpressaoDeclaracao::ImpostoPago()
{
    Secao secao = NovaSecao(QStringLiteral("srImpostoPago"), QStringLiteral("IMPOSTO PAGO"), true, true);
    // These getters belong to the complete model. The cast gives null both when there is no
    // declaration and when it is of another kind, so one test on the pointer covers the two cases.
    auto* d = dynamic_cast<DeclaracaoCompleta*>(fachada_->RecuperarDeclaracao(id_));
    // Takes a pointer to a const getter of DeclaracaoCompleta and reads it through LerQuantia.
    // With a null declaration it returns an empty text before the getter is touched, so the row
    // keeps its captions and shows blanks and not zeros.
    const auto valor = [d](double (DeclaracaoCompleta::*leitura)() const) {
        return d ? LerQuantia([d, leitura] { return (d->*leitura)(); }) : QString();
    };
    // Three pairs of caption and amount share one line. The amounts have 0.13 each and the
    // captions 0.14, 0.16 and 0.31, which fills the line exactly: 0.39 plus 0.61.
    secao.linhas.push_back(Linha({Memo(QStringLiteral("Imposto complementar: "), 0.14),
                                  Direita(valor(&DeclaracaoCompleta::GetImpostoComplementar), 0.13),
                                  Memo(QStringLiteral("Imposto pago no exterior: "), 0.16),
                                  Direita(valor(&DeclaracaoCompleta::GetImpostoPagoExterior), 0.13),
                                  Memo(QStringLiteral("Imposto de renda na fonte (Operações em bolsa - Lei "
                                                      "11.033/2004): "),
                                       0.31),
                                  Direita(valor(&DeclaracaoCompleta::GetImpostoRendaFontaLei), 0.13)}));
    return secao;
}

// One method builds both the titular's and the dependants' section, from the same record and the
// same six captions. The flag picks the section name, the title and, row by row, which of two
// getters is read, so the two sections cannot drift apart in order.
Secao TfrImpressaoDeclaracao::RendImpPagoSimpl(bool dependentes)
{
    Secao secao = NovaSecao(dependentes ? QStringLiteral("srRendImpPagoSimplDep")
                                        : QStringLiteral("srRendImpPagoSimplTit"),
                            dependentes ? QStringLiteral("DEMAIS RENDIMENTOS E IMPOSTO PAGO DOS DEPENDENTES")
                                        : QStringLiteral("DEMAIS RENDIMENTOS E IMPOSTO PAGO DO TITULAR"),
                            true, true);
    RendImpostoPago* r = fachada_->RecuperarRendImpostoPago(*id_);
    if (!r)
        return secao;
    using Leitura = double (RendImpostoPago::*)() const;
    // One row of the table: a caption with the getter for each side. Inside this method the local
    // name Item hides the function Item that the summaries use.
    struct Item {
        const char* legenda;
        Leitura titular;
        Leitura dependente;
    };
    // The captions are plain char literals and are decoded with fromUtf8 below, so the compiler
    // has to store them as UTF-8 or accented words such as Carnê-leão would print wrongly. A new
    // row needs both getters, as neither pointer is tested for null.
    const Item itens[] = {
        {"Total dos rendimentos tributáveis recebidos de pessoa física/exterior",
         &RendImpostoPago::GetRendTribPFImpPago, &RendImpostoPago::GetRendTribPFImpPagoDependentes},
        {"Carnê-leão e imposto complementar", &RendImpostoPago::GetImpComplementarPFImpPago,
         &RendImpostoPago::GetImpComplementarPFImpPagoDependentes},
        {"Rendimentos isentos e não-tributáveis", &RendImpostoPago::GetRendTribIsenNTribPFImpPago,
         &RendImpostoPago::GetRendTribIsenNTribDependentes},
        {"13º salário recebido (rendimento sujeito à tributação exclusiva/definitiva)",
         &RendImpostoPago::GetRendTribExcl13Titular, &RendImpostoPago::GetRendTribExcl13Dependentes},
        {"Rendimentos sujeitos à tributação exclusiva/definitiva exceto 13º salário",
         &RendImpostoPago::GetRendTribExclPFImpPago, &RendImpostoPago::GetRendTribExclDependentes},
        {"Imposto de renda na fonte (Operações em bolsa - Lei nº 11.033/2004)",
         &RendImpostoPago::GetImpRendFonteTit, &RendImpostoPago::GetImpRendFonteDep},
    };
    for (const Item& item : itens) {
        // The caption is a copy because one row changes it for the dependants. That row is
        // recognised by its titular getter and not by its position, so rows can be reordered
        // without touching the test.
        QString legenda = QString::fromUtf8(item.legenda);
        // The dependants' fifth caption ends with a blank.
        if (dependentes && item.titular == &RendImpostoPago::GetRendTribExclPFImpPago)
            legenda += QLatin1Char(' ');
        // Both getters have the same member pointer type, so the flag is settled here once and the
        // read below is the same for the two sections.
        const Leitura leitura = dependentes ? item.dependente : item.titular;
        LinhaValor(secao, {legenda}, LerQuantia([r, leitura] { return (r->*leitura)(); }));
    }
    return secao;
}

Secao TfrImpressaoDeclaracao::TransportesSimpl()
{
    Secao secao = NovaSecao(QStringLiteral("srTransportesSimpl"), QStringLiteral("TRANSPORTES"), true, true);
    // The object is tied to the declaration by a raw pointer that it must not outlive; as a local
    // it is gone before id_ can change. The facade has to do the calculation before the first
    // getter below is called, since the amounts are read from this object.
    CalculosTransporte t(id_.get());
    fachada_->CalcularTransporte(t);
    const auto bloco = [&secao](const QString& titulo) {
        secao.linhas.push_back(Linha({Negrito(titulo, 1)}));
    };
    // Amounts arrive here already read, because the calculation is complete by then, so they go
    // through FormatarQuantia and not through LerQuantia with a callable.
    const auto item = [&secao](const QString& legenda, double valor) {
        LinhaValor(secao, {legenda}, FormatarQuantia(valor));
    };
    bloco(QStringLiteral("RENDIMENTO TRIBUTÁVEL"));
    item(QStringLiteral("Resultado tributável da atividade rural"), t.GetResultadoTributavelAR());
    bloco(QStringLiteral("RENDIMENTOS ISENTOS E NÃO-TRIBUTÁVEIS"));
    item(QStringLiteral("Parcela isenta correspondente à atividade rural"), t.GetParcelaIsentaAR());
    item(QStringLiteral("Parcela isenta proveniente de ganhos de capital"), t.GetParcelaIsentaGanhoCapital());
    item(QStringLiteral("Parcela isenta proveniente de ganhos de capital moeda estrangeira"),
         t.GetParcelaIsentaGanhoCapitalMoedaEstrangeira());
    // The subtotals come from the calculation object and are not added up from the lines printed
    // above them, here and in the exclusive income block.
    item(QStringLiteral("Subtotal"), t.GetSubtotalIsento());
    bloco(QStringLiteral("RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA/DEFINITIVA"));
    item(QStringLiteral("Ganhos de capital na alienação de bens e/ou direitos "), t.GetGanhoCapital());
    item(QStringLiteral(
             "Ganhos de capital na alienação de bens, direitos e aplicações financeiras adquiridos em "
             "moeda estrangeira"),
         t.GetGanhoCapitalMoedaEstrangeira());
    item(QStringLiteral("Ganhos de capital na alienação de moeda estrangeira em espécie"),
         t.GetGanhoMoedaEspecie());
    item(QStringLiteral("Ganhos líquidos em renda variável"), t.GetGanhoLiquidoRendaVariavel());
    item(QStringLiteral("Subtotal"), t.GetSubtotalExclusivo());
    return secao;
}

Secao TfrImpressaoDeclaracao::ConjugeComp()
{
    // The spouse section of the complete model. It shows the tax paid as one figure from
    // CalcularImpostoPago, where ConjugeSimp lists the tax withheld and the carnê-leão on separate
    // lines.
    Secao secao =
        NovaSecao(QStringLiteral("srConjugeComp"), QStringLiteral("INFORMAÇÕES DO CÔNJUGE"), true, true);
    const Conjuge* c = fachada_->RecuperarConjuge(*id_);
    if (!c)
        return secao;
    secao.linhas.push_back(
        Linha({Texto(QStringLiteral("CPF do cônjuge: "), 0.15), Texto(c->GetCPFFormatado(), 0.85)}));
    LinhaValor(secao, {QStringLiteral("Base de cálculo")}, FormatarQuantia(c->GetBaseCalculo()));
    LinhaValor(secao, {QStringLiteral("Total do imposto pago")}, FormatarQuantia(c->CalcularImpostoPago()));
    LinhaValor(secao, {QStringLiteral("Rendimentos isentos e não-tributáveis")},
               FormatarQuantia(c->GetRendIsentos()));
    LinhaValor(secao, {QStringLiteral("Rendimentos sujeitos à tributação exclusiva")},
               FormatarQuantia(c->GetRendTribExclusiva()));
    // The result is asked of the facade by declaration and not worked out from the lines above, so
    // both spouse sections get it from the same call.
    LinhaValor(secao, {QStringLiteral("RESULTADO")},
               FormatarQuantia(fachada_->CalcularRendimentosConjuge(*id_)));
    return secao;
}

Secao TfrImpressaoDeclaracao::ConjugeSimp()
{
    Secao secao =
        NovaSecao(QStringLiteral("srConjugeSimp"), QStringLiteral("INFORMAÇÕES DO CÔNJUGE"), true, true);
    const Conjuge* c = fachada_->RecuperarConjuge(*id_);
    // Without a spouse record not even the CPF row is added. The test has to come before the first
    // read, since the lines below use the pointer directly.
    if (!c)
        return secao;
    secao.linhas.push_back(
        Linha({Texto(QStringLiteral("CPF do cônjuge: "), 0.15), Texto(c->GetCPFFormatado(), 0.85)}));
    LinhaValor(secao, {QStringLiteral("Base de cálculo do imposto devido")},
               FormatarQuantia(c->GetBaseCalculo()));
    // These two lines stand where ConjugeComp has its single total of tax paid. The remaining
    // lines read the same getters in both sections, so a change to one of those usually belongs in
    // the other too.
    LinhaValor(secao, {QStringLiteral("Imposto retido na fonte")},
               FormatarQuantia(c->GetImpostoRetidoFonte()));
    LinhaValor(secao, {QStringLiteral("Carnê-leão e imposto complementar")},
               FormatarQuantia(c->GetCarneLeao()));
    LinhaValor(secao, {QStringLiteral("Rendimentos isentos e não-tributáveis")},
               FormatarQuantia(c->GetRendIsentos()));
    LinhaValor(secao, {QStringLiteral("Rendimentos sujeitos à tributação exclusiva(inclusive 13º salário)")},
               FormatarQuantia(c->GetRendTribExclusiva()));
    LinhaValor(secao, {QStringLiteral("RESULTADO")},
               FormatarQuantia(fachada_->CalcularRendimentosConjuge(*id_)));
    return secao;
}

Secao TfrImpressaoDeclaracao::Inventariante()
{
    // Unlike the spouse sections, this one has no early return: with no record the three rows are
    // still printed, with their captions and blank values.
    Secao secao = NovaSecao(QStringLiteral("srInventariante"), QStringLiteral("ESPÓLIO"), false, true);
    // The :: is needed because this method has the same name as the model class, and inside the
    // class the plain name finds the method.
    const ::Inventariante* i = fachada_->RecuperarInventariante(*id_);
    const QString cpf = i ? i->GetCPFInventariante() : QString();
    // The CPF is formatted when there is one. An empty one skips the formatter, so the cell stays
    // blank whatever the formatter would make of an empty text.
    secao.linhas.push_back(Linha({Texto(QStringLiteral("CPF do inventariante: "), 0.25),
                                  Texto(cpf.isEmpty() ? QString() : Formatador::FormatarCPF(cpf), 0.75)}));
    secao.linhas.push_back(Linha({Texto(QStringLiteral("Nome do inventariante: "), 0.25),
                                  Memo(i ? i->GetNomeInventariante() : QString(), 0.75)}));
    secao.linhas.push_back(Linha({Texto(QStringLiteral("Endereço do inventariante: "), 0.25),
                                  Memo(i ? i->GetEndInventariante() : QString(), 0.75)}));
    return secao;
}

Secao TfrImpressaoDeclaracao::ResumoCompleta()
{
    // Like every fixed section, the summary is never split across pages.
    Secao secao = NovaSecao(QStringLiteral("srResumo"), QStringLiteral("RESUMO"), true, true);
    // The calculation runs before the lists below are built, because Item formats its amount on
    // the spot and would otherwise take figures not yet calculated. The identifier is lent as a
    // raw pointer for the life of this local.
    CalculosResumoCompleta r(id_.get());
    fachada_->CalcularResumoCompleta(r);
    Declaracao* d = fachada_->RecuperarDeclaracao(id_);
    // The bank data hangs from the declaration and either may be missing. Each bank entry tests
    // this pointer and falls back to an empty text, so the captions remain.
    const InformacoesBancarias* banco = d ? d->GetInformacoesBancarias() : nullptr;
    // The left column, from income down to tax paid. Its totals are read from the calculation and
    // not summed here. Income from abroad is one entry for titular and dependants together, so
    // 1000 and 500 print as 1500, while income from companies and from individuals has a separate
    // entry for each of them.
    const std::vector<ItemResumo> esquerda = {
        Bloco(QStringLiteral("RENDIMENTOS TRIBUTÁVEIS")),
        Item(QStringLiteral("Recebidos de pessoas jurídicas pelo titular"), r.GetRendPJTitular()),
        Item(QStringLiteral("Recebidos de pessoas jurídicas pelos dependentes"), r.GetRendPJDependentes()),
        Item(QStringLiteral("Recebidos de pessoas físicas pelo titular"), r.GetRendPFTitular()),
        Item(QStringLiteral("Recebidos de pessoas físicas pelos dependentes"), r.GetRendPFDependentes()),
        Item(QStringLiteral("Recebidos do exterior"),
             r.GetRendExteriorTitular() + r.GetRendExteriorDependentes()),
        Item(QStringLiteral("Resultado tributável da Atividade Rural"), r.GetResultadoAR()),
        Item(QStringLiteral("TOTAL"), r.GetRendimentosTributaveis()),
        Bloco(QStringLiteral("DEDUÇÕES")),
        Item(QStringLiteral("Contribuição à previdência oficial"), r.GetPrevidenciaOficial()),
        Item(QStringLiteral("Contribuição à previdência privada e FAPI"), r.GetPrevidenciaPrivadaFAPI()),
        Item(QStringLiteral("Dependentes"), r.GetDeducaoDependentes()),
        Item(QStringLiteral("Despesas com instrução"), r.GetDespesasInstrucao()),
        Item(QStringLiteral("Despesas médicas"), r.GetDespesasMedicas()),
        Item(QStringLiteral("Pensão alimentícia judicial"), r.GetPensaoAlimenticia()),
        Item(QStringLiteral("Livro caixa"), r.GetLivroCaixa()),
        Item(QStringLiteral("TOTAL"), r.GetTotalDeducoes()),
        Bloco(QStringLiteral("IMPOSTO DEVIDO")),
        Item(QStringLiteral("Base de cálculo"), r.GetBaseCalculo()),
        Item(QStringLiteral("Imposto "), r.GetImposto()),
        Item(QStringLiteral("Dedução de incentivo"), r.GetDeducaoIncentivo()),
        Item(QStringLiteral("Imposto devido"), r.GetImpostoDevido()),
        Bloco(QStringLiteral("IMPOSTO PAGO")),
        Item(QStringLiteral("Imposto retido na fonte do titular"), r.GetImpostoRetidoTitular()),
        Item(QStringLiteral("Imp. retido na fonte dos dependentes"), r.GetImpostoRetidoDependentes()),
        Item(QStringLiteral("Carnê-Leão"), r.GetCarneLeao()),
        Item(QStringLiteral("Imposto complementar"), r.GetImpostoComplementar()),
        Item(QStringLiteral("Imposto pago no exterior"), r.GetImpostoPagoExterior()),
        Item(QStringLiteral("Imposto retido na fonte (Operações em bolsa - Lei nº 11.033/2004)"),
             r.GetIRFonteLei11033()),
        Item(QStringLiteral("TOTAL"), r.GetTotalImpostoPago()),
    };
    // The right column. Entries are paired with the left column by position alone, so inserting
    // one shifts all that follow. With no declaration the quota value prints as a formatted zero
    // and the number of quotas as a blank. Reading that number also normalises it in the open
    // declaration, so building this list is not free of side effects.
    const std::vector<ItemResumo> direita = {
        Item(QStringLiteral("IMPOSTO A RESTITUIR"), r.GetImpostoARestituir()),
        Bloco(QStringLiteral("INFORMAÇÕES BANCÁRIAS")),
        ItemTexto(QStringLiteral("Banco"), banco ? banco->GetCodigoBanco() : QString()),
        ItemTexto(QStringLiteral("Agência"),
                  banco ? CodigoComDigito(banco->GetCodigoAgencia(), banco->GetDVAgencia()) : QString()),
        ItemTexto(QStringLiteral("Conta para crédito"),
                  banco ? CodigoComDigito(banco->GetContaCorrente(), banco->GetDVContaCorrente())
                        : QString()),
        Item(QStringLiteral("SALDO DE IMPOSTO A PAGAR"), r.GetImpostoAPagar()),
        Bloco(QStringLiteral("PARCELAMENTO")),
        Item(QStringLiteral("Valor da quota"), d ? d->CalcularValorQuota() : 0),
        ItemTexto(QStringLiteral("Número de Quotas"),
                  d ? QString::number(QuantidadeQuotasResumo(*d)) : QString()),
        Bloco(QStringLiteral("IMPOSTO A PAGAR")),
        Item(QStringLiteral("Ganho de Capital-Moeda em Espécie"), r.GetImpostoGanhoMoedaEspecie()),
        Bloco(QStringLiteral("EVOLUÇÃO PATRIMONIAL")),
        Item(QStringLiteral("Bens e direitos em 31/12/2004"), r.GetBensAnoAnterior()),
        Item(QStringLiteral("Bens e direitos em 31/12/2005"), r.GetBensAnoAtual()),
        Item(QStringLiteral("Dívidas e ônus reais em 31/12/2004"), r.GetDividasAnoAnterior()),
        Item(QStringLiteral("Dívidas e ônus reais em 31/12/2005"), r.GetDividasAnoAtual()),
        Item(QStringLiteral("Informações do cônjuge"), r.GetTotalConjuge()),
        Bloco(QStringLiteral("OUTRAS INFORMAÇÕES")),
        Item(QStringLiteral("Rendimentos isentos e não-tributáveis"), r.GetRendimentosIsentos()),
        Item(QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
             r.GetRendimentosTributacaoExclusiva()),
        Item(QStringLiteral("Imposto pago sobre Ganhos de Capital"), r.GetImpostoGanhoCapital()),
        Item(QStringLiteral("Imposto pago Moeda Estrangeira - Bens, direitos e aplicações financeiras"),
             r.GetImpostoPagoMoedaEstrangeira()),
        Item(QStringLiteral(
                 "Total do imposto retido na fonte  (Operações em bolsa - Lei nº 11.033/2004), conforme "
                 "dados informados pelo contribuinte"),
             r.GetTotalIRFonteLei11033()),
        Item(QStringLiteral("Imposto pago sobre Renda Variável"), r.GetImpostoRendaVariavel()),
    };
    // Two columns side by side, with a gutter.
    for (std::size_t i = 0; i < std::max(esquerda.size(), direita.size()); ++i) {
        // Past the end of a column the null pointer gives blank cells. The left list has 30
        // entries and the right one 24, so 30 rows are made and the last six have an empty right
        // half. The widths 0.48, 0.04 and 0.48 fill the line.
        std::vector<Celula> celulas = CelulasResumo(i < esquerda.size() ? &esquerda[i] : nullptr, 0.48);
        celulas.push_back(Texto({}, 0.04));
        // The vector returned by CelulasResumo lives until the loop ends, so its cells can be
        // moved out of it and need not be copied.
        for (auto& celula : CelulasResumo(i < direita.size() ? &direita[i] : nullptr, 0.48))
            celulas.push_back(std::move(celula));
        secao.linhas.push_back(LinhaRelatorio::De(std::move(celulas)));
    }
    return secao;
}

Secao TfrImpressaoDeclaracao::ResumoSimplificada()
{
    Secao secao = NovaSecao(QStringLiteral("srResumoSimpl"), QStringLiteral("RESUMO"), true, true);
    CalculosResumoSimples r(id_.get());
    // Fills the calculation object, and so must stay ahead of the list below, which reads most of
    // its amounts from it.
    fachada_->CalcularResumoSimples(r);
    Declaracao* d = fachada_->RecuperarDeclaracao(id_);
    const InformacoesBancarias* banco = d ? d->GetInformacoesBancarias() : nullptr;
    // The totals of goods and debts are read through this reference, straight from the facade; the
    // complete summary gets the same four lines from its calculation object.
    IFachadaVesk& f = *fachada_;
    // A single list in printing order. The entries of a braced list are evaluated from left to
    // right, so here the number of quotas is read, and normalised, before CalcularValorQuota is
    // called; moving one of those two entries past the other also changes that order.
    const std::vector<ItemResumo> itens = {
        Item(QStringLiteral("Rendimentos tributáveis recebidos de pessoa jurídica pelo titular"),
             r.GetRendPJTitular()),
        Item(QStringLiteral("Rendimentos tributáveis recebidos de pessoa jurídica pelos dependentes"),
             r.GetRendPJDependentes()),
        Item(QStringLiteral("Rendimentos tributáveis recebidos de pessoa física/exterior "),
             r.GetRendimentosPFExterior()),
        Item(QStringLiteral("Resultado tributável da Atividade Rural"), r.GetResultadoTributavelAR()),
        Item(QStringLiteral("TOTAL DE RENDIMENTOS TRIBUTÁVEIS"), r.GetRendimentosTributaveis()),
        Item(QStringLiteral("Desconto simplificado"), r.GetDescontoSimplificado()),
        Item(QStringLiteral("Base de cálculo do imposto"), r.GetBaseCalculo()),
        Item(QStringLiteral("IMPOSTO DEVIDO"), r.GetImpostoDevido()),
        Item(QStringLiteral("Imposto retido na fonte do titular"), r.GetImpostoRetidoTitular()),
        Item(QStringLiteral("Imposto retido na fonte dos dependentes"), r.GetImpostoRetidoDependentes()),
        Item(QStringLiteral("Carnê-leão e imposto complementar"), r.GetCarneLeao()),
        Item(QStringLiteral("Imposto retido na fonte (Operações em bolsa - Lei nº 11.033/2004)"),
             r.GetIRFonteLei11033()),
        Item(QStringLiteral("IMPOSTO A RESTITUIR"), r.GetImpostoARestituir()),
        Bloco(QStringLiteral("INFORMAÇÕES BANCÁRIAS")),
        ItemTexto(QStringLiteral("Banco"), banco ? banco->GetCodigoBanco() : QString()),
        ItemTexto(QStringLiteral("Agência"),
                  banco ? CodigoComDigito(banco->GetCodigoAgencia(), banco->GetDVAgencia()) : QString()),
        ItemTexto(QStringLiteral("Conta para crédito"),
                  banco ? CodigoComDigito(banco->GetContaCorrente(), banco->GetDVContaCorrente())
                        : QString()),
        Item(QStringLiteral("SALDO DO IMPOSTO A PAGAR"), r.GetImpostoAPagar()),
        Bloco(QStringLiteral("PARCELAMENTO")),
        ItemTexto(QStringLiteral("Número de quotas"),
                  d ? QString::number(QuantidadeQuotasResumo(*d)) : QString()),
        Item(QStringLiteral("Valor da quota"), d ? d->CalcularValorQuota() : 0),
        Item(QStringLiteral("Imposto a pagar - Ganho de Capital moeda em espécie"),
             r.GetImpostoGanhoMoedaEspecie()),
        Bloco(QStringLiteral("OUTRAS INFORMAÇÕES")),
        Item(QStringLiteral("Rendimentos isentos e não-tributáveis"), r.GetRendimentosIsentos()),
        Item(QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
             r.GetRendimentosTributacaoExclusiva()),
        Item(QStringLiteral("Bens e direitos em 31/12/2004"), f.ObterTotalBensAnoAnterior(*id_)),
        Item(QStringLiteral("Bens e direitos em 31/12/2005"), f.ObterTotalBensAnoAtual(*id_)),
        Item(QStringLiteral("Dívidas e ônus reais em 31/12/2004"), f.ObterTotalDividasAnoAnterior(*id_)),
        Item(QStringLiteral("Dívidas e ônus reais em 31/12/2005"), f.ObterTotalDividasAnoAtual(*id_)),
        Item(QStringLiteral(
                 "Total do imposto retido na fonte  (Operações em bolsa - Lei nº 11.033/2004), conforme "
                 "dados informados pelo contribuinte"),
             r.GetTotalIRFonteLei11033()),
    };
    // One entry to a row across the full width, so there is no second column to pad and the null
    // case of CelulasResumo does not arise.
    for (const auto& item : itens)
        secao.linhas.push_back(LinhaRelatorio::De(CelulasResumo(&item, 1)));
    return secao;
}
