/*
 * Shows capital gains on foreign-currency assets from records read through the facade, writing
 * nothing back to them. Constructors build the pages once and give each value a name made of a
 * page prefix and a table entry; the display methods rebuild those names to write into them, so
 * both sides must use the same tables and prefixes. PreencherLista loads the items through
 * RecuperarItens and keeps their iterator, and ExibirItem finds one by number and hands it to
 * ExibirVariacao. From there the instalment indicator decides whether single values or a grid of
 * instalments is shown. The pages must exist before an item is displayed, since the panels and
 * radio group are reached through stored pointers.
 */
#include "ui/fichas/ficha_variacao_cambial.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "model/formatador.h"
#include "model/variacao_cambial.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/widgets/grupo_opcoes.h"

namespace
{

// One line of a page of values: its name, its caption (and the mixed ficha's, when another),
// and the text it shows.
template <class Fonte> struct LinhaValor {
    // Joined to the page's prefix to name the value, both when it is built and when it is written:
    // "bvlApR" and "Ganho1" give "bvlApRGanho1". It must be unique within its table.
    const char* nome;
    // Read by QString::fromUtf16 without a length, so it has to be a null-terminated literal.
    const char16_t* legenda;
    // Null when the mixed ficha uses the ordinary caption.
    const char16_t* legendaMista;
    // A std::function, so that plain getters wrapped by Valor and lambdas with another number
    // format can sit in one table.
    std::function<QString(const Fonte&)> texto;
};

// Getter is deduced apart from Fonte, which lets a pointer to a member of the base ApuracaoVC be
// applied to either derived record. The value goes through TextoMonetario; a figure needing
// another format, such as a rate, must supply its own function instead.
template <class Fonte, class Getter> std::function<QString(const Fonte&)> Valor(Getter getter)
{
    return [getter](const Fonte& fonte) { return TextoMonetario((fonte.*getter)()); };
}

// The order here is the order on the page. Several names recur in kAjuste (Reducao7713,
// ReducaoMP252, Compensacao, ImpPago), and only the page prefix keeps those values apart.
const LinhaValor<ApuracaoVCReal> kApuracaoReais[] = {
    {"VlAlienacao", u"Valor da Alienação, Liquidação ou Resgate (R$)", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVC::GetAlienacao)},
    {"CstAquisicao", u"Custo de Aquisição ou Valor Original (R$)", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVC::GetAquisicao)},
    {"Ganho1", u"Ganho de capital 1 em Reais", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVC::GetGanhoCapital1)},
    {"Reducao7713", u"Valor da Redução Lei nº 7.713/1988 (apurado a parte, se houver) (R$)",
     u"Valor da Redução Lei nº 7.713/1988 (R$)", Valor<ApuracaoVCReal>(&ApuracaoVC::GetReducao7713)},
    {"ReducaoMP252", u"Valor da redução Lei nº 11.196/2005 (R$)", u"Valor da Redução Lei nº 11.196/2005 (R$)",
     Valor<ApuracaoVCReal>(&ApuracaoVC::GetReducaoMP252)},
    {"Ganho2", u"Ganho de capital 2 em Reais", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVC::GetGanhoCapital2)},
    {"Compensacao", u"Isenção em aquisição de imóvel residencial",
     u"Isenção aquisição imóvel residencial (R$)", Valor<ApuracaoVCReal>(&ApuracaoVC::GetCompensacaoMP252)},
    {"Ganho3", u"Ganho de capital 3 em Reais", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVC::GetGanhoCapital3)},
    {"ImpDevido", u"Imposto devido (R$)", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVC::GetTotalImpostoDevido)},
    {"ImpPago", u"Imposto pago (R$)", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVC::GetTotalImpostoPago)},
};

// The currency changes partway: the first three lines are in US$, Cotacao is the rate, and
// Ganho1Reais and the lines after it are in R$. The rate is formatted with four decimals, as
// TextoMonetario is kept for amounts.
const LinhaValor<ApuracaoVCEstrangeira> kApuracaoEstrangeira[] = {
    {"VlAlienacao", u"Valor da Alienação, Liquidação ou Resgate em US$", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetAlienacao)},
    {"CstAquisicao", u"Custo de Aquisição ou Valor Original em US$", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetAquisicao)},
    {"Ganho1", u"Ganho de capital 1 (US$)", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetGanhoCapital1)},
    {"Cotacao", u"Cotação US$ / R$", nullptr,
     [](const ApuracaoVCEstrangeira& a) { return Formatador::FormatarValor4Decimais(a.GetCotacaoVista()); }},
    {"Ganho1Reais", u"Ganho de capital 1 (R$)", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVCEstrangeira::GetGanhoCapital1Reais)},
    {"Reducao7713", u"Valor da Redução Lei nº 7.713/1988 (R$)", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetReducao7713)},
    {"ReducaoMP252", u"Valor da Redução Lei nº 11.196/2005 (R$)", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetReducaoMP252)},
    {"Ganho2", u"Ganho de capital 2 (R$)", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetGanhoCapital2)},
    {"Compensacao", u"Isenção aquisição imóvel residencial (art 39 Lei 11.196/2005) (R$)",
     u"Isenção aquisição imóvel residencial (R$)",
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetCompensacaoMP252)},
    {"Ganho3", u"Ganho de capital 3 (R$)", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetGanhoCapital3)},
    {"ImpDevido", u"Imposto devido (R$)", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetTotalImpostoDevido)},
    {"ImpPago", u"Imposto pago (R$)", nullptr,
     Valor<ApuracaoVCEstrangeira>(&ApuracaoVC::GetTotalImpostoPago)},
};

// The sale total, the cost total and ImpAnteriores use the same getters as the TOTAL row of the
// instalment grid, so the adjustment page and the grid agree on those figures.
const LinhaValor<ApuracaoVCReal> kAjuste[] = {
    {"TotalAlienacao", u"Valor total da alienação", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVC::GetTotalRecebidoParcelas)},
    {"TotalCusto", u"Custo total de aquisição", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVC::GetTotalCustoParcelas)},
    {"Ganho4", u"Ganho de Capital 4", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetGanhoCapital4)},
    {"Reducao7713", u"Valor total da redução Lei nº 7.713/1988", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetReducaoAjuste)},
    {"ReducaoMP252", u"Valor total da redução Lei nº 11.196/2005", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetReducaoAjusteMP)},
    {"Ganho5", u"Ganho de Capital 5", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetGanhoCapital5)},
    {"Compensacao", u"Isenção aquisição imóvel residencial (art 39 lei nº 11.196/2005)",
     u"Isenção aquisição imóvel residencial", Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetCompensacaoAjusteMP)},
    {"Ganho6", u"Ganho de Capital 6", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetGanhoCapital6)},
    {"ImpTotal", u"Imposto total devido", nullptr, Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetImpostoAjuste)},
    {"ImpAnteriores", u"Imposto devido relativo às parcelas anteriores", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVC::GetTotalImpostoDevido)},
    {"Saldo", u"Saldo de imposto devido", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetSaldoImpostoAjuste)},
    {"ImpPago", u"Imposto pago relativo ao ajuste", nullptr,
     Valor<ApuracaoVCReal>(&ApuracaoVCReal::GetImpostoPagoAjuste)},
};

// Eleven columns, numbered 0 to 10. PreencherParcelaReais and PreencherTotalParcelasReais supply
// texts by position, so a column added or moved here must be changed in both. A leading line break
// pushes a short title one line down in the multi-line heading.
const QStringList kCabecalhoReais = {
    QStringLiteral("Data do recebimento, liquid. ou resgate"),
    QStringLiteral("Valor da parcela recebida"),
    QStringLiteral("Custo de aquisição ou valor original"),
    QStringLiteral("\nGanho de capital 1"),
    QStringLiteral("Valor da redução Lei 7.713/1988"),
    QStringLiteral("Valor da redução Lei 11.196/2005"),
    QStringLiteral("\nGanho de capital 2"),
    QStringLiteral("Isenção aquisição imóvel residencial"),
    QStringLiteral("\nGanho de capital 3"),
    QStringLiteral("\nImposto devido"),
    QStringLiteral("\nImposto pago"),
};

// Thirteen columns: those of the grid in reais plus the rate in column 4 and the first gain
// converted to R$ in column 5. Both foreign-currency row writers depend on this order.
const QStringList kCabecalhoEstrangeira = {
    QStringLiteral("Data do recebimento, liquid. ou resgate"),
    QStringLiteral("\nValor da parcela recebida US$"),
    QStringLiteral("Custo de aquisição ou valor original US$"),
    QStringLiteral("\nGanho de capital 1 US$"),
    QStringLiteral("\nCotação US$/R$"),
    QStringLiteral("\nGanho de capital 1 R$"),
    QStringLiteral("Valor da redução Lei nº 7.713/1988 R$"),
    QStringLiteral("Valor da redução Lei nº 11.196/2005 R$"),
    QStringLiteral("\nGanho de capital 2 R$"),
    QStringLiteral("Isenção aquisição imóvel residencial R$"),
    QStringLiteral("\nGanho de capital 3 R$"),
    QStringLiteral("\nImposto devido R$"),
    QStringLiteral("\nImposto pago R$"),
};

void DefinirCabecalho(TGradeValores& grade, const QStringList& titulos)
{
    // The titles are set before the widths so that the loop below reads the column count as the
    // new heading leaves it.
    grade.SetCabecalho(titulos);
    grade.horizontalHeader()->setDefaultSectionSize(110);
    // Each present column gets its width explicitly; the default size set above also serves any
    // column created later.
    for (int coluna = 0; coluna < grade.columnCount(); ++coluna)
        grade.setColumnWidth(coluna, 110);
    grade.verticalHeader()->setDefaultSectionSize(19);
    grade.SetAlturaCabecalho(3, 12);
}

void EscreverLinha(TGradeValores& grade, int linha, const QStringList& textos)
{
    // Text i goes to column i and columns beyond the list are not touched. Callers must therefore
    // pass a placeholder for an empty cell, or later values shift to the left and old text stays
    // at the end.
    for (int coluna = 0; coluna < textos.size(); ++coluna)
        grade.SetTexto(linha, coluna, textos.at(coluna));
}

// Rows for the instalments between the heading and the totals; the mixed ficha's grid has the
// heading alone when there is none.
void PrepararGradeParcelas(TGradeValores& grade, int parcelas, bool mista)
{
    // The condition groups as (parcelas == 0 && mista). Three instalments ask for 4 rows, the
    // extra one for the totals; none asks for 1 row in an ordinary ficha and 0 in the mixed one.
    grade.Limpar(parcelas == 0 && mista ? 0 : parcelas + 1);
    // The grid is reused from item to item, so both scroll positions go back to the start;
    // otherwise a new item would open wherever the previous one had been scrolled to.
    grade.scrollToTop();
    grade.horizontalScrollBar()->setValue(0);
}

} // namespace

// Title shared by the ficha for assets acquired in reais and the one for assets acquired in
// foreign currency.
const QString TFichaVariacaoCambial::kTituloBens =
    QStringLiteral("Moeda Estrangeira - Bens, Direitos e Aplicações Financeiras");

// ---------------------------------------------------------------------------------------------
// Instalment grids

void CabecalhoParcelasReais(TGradeValores& grade)
{
    DefinirCabecalho(grade, kCabecalhoReais);
}

void CabecalhoParcelasEstrangeira(TGradeValores& grade)
{
    // This heading goes with the thirteen-text writers PreencherParcelaEstrangeira and
    // PreencherTotalParcelasEstrangeira; the writers for reais would put their values under the
    // wrong titles.
    DefinirCabecalho(grade, kCabecalhoEstrangeira);
}

// Writes one instalment in the order of kCabecalhoReais. With limpar set, the date, amount
// received and cost remain and the computed columns are left blank.
void PreencherParcelaReais(TGradeValores& grade, const PrazoVC& parcela, int linha, bool limpar)
{
    QStringList textos = {TextoData(parcela.GetDataRecebimentoParcela()),
                          TextoMonetario(parcela.GetRecebidoParcela()),
                          TextoMonetario(parcela.GetCustoParcela())};
    if (limpar) {
        // Columns 3 to 10 are the eight that the other branch fills. Empty texts are written to
        // them, rather than the list being left short, because EscreverLinha does not touch
        // columns it has no text for.
        for (int coluna = 3; coluna <= 10; ++coluna)
            textos << QString();
    } else {
        // The sequence follows columns 3 to 10 of the heading, from the first gain to the tax
        // paid.
        for (double valor : {parcela.GetGanhoCapital1Parcela(), parcela.GetReducaoParcela(),
                             parcela.GetReducaoParcelaMP252(), parcela.GetGanhoCapital2Parcela(),
                             parcela.GetCompensacaoParcelaMP252(), parcela.GetGanhoCapital3Parcela(),
                             parcela.GetImpostoDevidoParcela(), parcela.GetImpostoPagoParcela()})
            textos << TextoMonetario(valor);
    }
    EscreverLinha(grade, linha, textos);
}

// There is no option to blank columns here, because the foreign-currency display consults no
// adjustment indicator. The rate, in column 4, is the one number not formatted as money.
void PreencherParcelaEstrangeira(TGradeValores& grade, const PrazoVCEstrangeira& parcela, int linha)
{
    EscreverLinha(
        grade, linha,
        {TextoData(parcela.GetDataRecebimentoParcela()), TextoMonetario(parcela.GetRecebidoParcela()),
         TextoMonetario(parcela.GetCustoParcela()), TextoMonetario(parcela.GetGanhoCapital1Parcela()),
         Formatador::FormatarValor4Decimais(parcela.GetCotacaoDolar()),
         TextoMonetario(parcela.GetGanhoCapital1Real()), TextoMonetario(parcela.GetReducaoParcela()),
         TextoMonetario(parcela.GetReducaoParcelaMP252()), TextoMonetario(parcela.GetGanhoCapital2Parcela()),
         TextoMonetario(parcela.GetCompensacaoParcelaMP252()),
         TextoMonetario(parcela.GetGanhoCapital3Parcela()), TextoMonetario(parcela.GetImpostoDevidoParcela()),
         TextoMonetario(parcela.GetImpostoPagoParcela())});
}

// The totals are taken from the record and not summed from the rows, so an instalment whose
// computed columns were blanked does not alter them.
void PreencherTotalParcelasReais(TGradeValores& grade, const ApuracaoVCReal& apuracao)
{
    QStringList textos = {QStringLiteral("TOTAL")};
    for (double valor :
         {apuracao.GetTotalRecebidoParcelas(), apuracao.GetTotalCustoParcelas(), apuracao.GetGanhoCapital1(),
          apuracao.GetReducao7713(), apuracao.GetReducaoMP252(), apuracao.GetGanhoCapital2(),
          apuracao.GetCompensacaoMP252(), apuracao.GetGanhoCapital3(), apuracao.GetTotalImpostoDevido(),
          apuracao.GetTotalImpostoPago()})
        textos << TextoMonetario(valor);
    // The row is found from the grid's present size, so PrepararGradeParcelas must already have
    // sized the grid for this item.
    EscreverLinha(grade, grade.rowCount() - 1, textos);
}

void PreencherTotalParcelasEstrangeira(TGradeValores& grade, const ApuracaoVCEstrangeira& apuracao)
{
    // The single space holds the place of the rate, for which no total is shown. Without it, the
    // first gain in R$ would fall under the rate and each later total one column too far left.
    EscreverLinha(
        grade, grade.rowCount() - 1,
        {QStringLiteral("TOTAL"), TextoMonetario(apuracao.GetTotalRecebidoParcelas()),
         TextoMonetario(apuracao.GetTotalCustoParcelas()), TextoMonetario(apuracao.GetGanhoCapital1()),
         QStringLiteral(" "), TextoMonetario(apuracao.GetGanhoCapital1Reais()),
         TextoMonetario(apuracao.GetReducao7713()), TextoMonetario(apuracao.GetReducaoMP252()),
         TextoMonetario(apuracao.GetGanhoCapital2()), TextoMonetario(apuracao.GetCompensacaoMP252()),
         TextoMonetario(apuracao.GetGanhoCapital3()), TextoMonetario(apuracao.GetTotalImpostoDevido()),
         TextoMonetario(apuracao.GetTotalImpostoPago())});
}

// ---------------------------------------------------------------------------------------------
// What the four fichas share

TFichaVariacaoCambial::TFichaVariacaoCambial(const QString& titulo, const QString& legendaLista)
    : TFichaImportada(titulo, kContextoAjuda, QStringLiteral("sgRelacao"), legendaLista,
                      ImportacaoMoedaEstrangeira)
{
}

// Pads to two digits with zeros: 7 becomes "07", while 12 and 123 keep their digits, as the width
// is only a minimum.
QString TFichaVariacaoCambial::NumeroNaLista(int numero) const
{
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

// The identification is fetched from the concrete types, so each of the three is tried in turn.
// Another type, or an item without identification, gives an empty description; a new kind of item
// needs its own branch here.
QString TFichaVariacaoCambial::DescricaoNaLista(const VariacaoCambial& item) const
{
    const IdentificacaoVC* identificacao = nullptr;
    if (const auto* reais = dynamic_cast<const VariacaoCambialReais*>(&item))
        identificacao = reais->GetIdentificacaoVC();
    else if (const auto* estrangeira = dynamic_cast<const VariacaoCambialMEstrangeira*>(&item))
        identificacao = estrangeira->GetIdentificacaoVC();
    else if (const auto* mista = dynamic_cast<const VariacaoCambialMista*>(&item))
        identificacao = mista->GetIdentificacaoVC();
    return identificacao ? identificacao->GetDescricaoBem() : QString();
}

void TFichaVariacaoCambial::PreencherLista()
{
    // RecuperarItens is called only when there is a facade, which its implementations dereference
    // without a test. The assignment also drops this ficha's hold on the previous iterator, so
    // pointers to items of the earlier load must not be kept.
    iterador_ = Fachada() ? RecuperarItens() : nullptr;
    if (!iterador_)
        return;
    for (int i = 0; i < iterador_->Quantidade(); ++i) {
        const VariacaoCambial* item = iterador_->Obter(i);
        // The position i and the item number are separate things: the row is added at the
        // position, while ExibirItem looks the item up by its number.
        AdicionarLinha(i, NumeroNaLista(item->GetNumeroItem()), DescricaoNaLista(*item),
                       Formatador::FormatarCPF(item->GetCPFContribuinte()));
    }
}

// The items belong to the iterator the list was filled from, held until the next load.
void TFichaVariacaoCambial::ExibirItem(int numero)
{
    // With no iterator loaded, or no item found for the number, nothing is displayed anew.
    if (VariacaoCambial* item = iterador_ ? iterador_->ObterPorNumeroItem(numero) : nullptr)
        ExibirVariacao(*item);
}

// Builds the identification page that the fichas have in common. The page's layout and the next
// free row come back through grade and linha, so the caller can add its own values below the
// shared groups; the caller also has to add the page itself. It sets radioGrPrazo_, which
// ExibirIdentificacao needs.
QWidget* TFichaVariacaoCambial::MontarIdentificacao(const QString& perguntaPrazo, QGridLayout*& grade,
                                                    int& linha)
{
    QWidget* pagina = NovaPagina(QStringLiteral("tsIdentificacao"), grade);
    QGridLayout* interna = nullptr;
    auto* adquirente = NovoGrupo(QStringLiteral("Adquirente"), pagina, interna);
    int linhaGrupo = 0;
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdNome"), QStringLiteral("Nome"));
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdCpfCnpj"), QStringLiteral("CPF/CNPJ"));
    grade->addWidget(adquirente, linha++, 0, 1, 2);

    auto* bem = NovoGrupo(QStringLiteral("Dados do Bem, Direito ou Aplicação Financeira "), pagina, interna);
    // Each group has its own layout, so its row counter starts again at zero while linha goes on
    // counting rows of the page.
    linhaGrupo = 0;
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdEspecificacao"), QStringLiteral("Especificação"));
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdEndereco"), QStringLiteral("Endereço do imóvel"));
    grade->addWidget(bem, linha++, 0, 1, 2);

    auto* operacao = NovoGrupo(QStringLiteral("Dados da Operação"), pagina, interna);
    linhaGrupo = 0;
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdDescricao"), QStringLiteral("Descrição"));
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdDtAquisicao"), QStringLiteral("Data de Aquisição"));
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdDtAlienacao"), QStringLiteral("Data de Alienação"));
    // The order of the options matters: ExibirIdentificacao marks index 0 for SIM and 1 for Não.
    radioGrPrazo_ = NovoGrupoOpcoes(QStringLiteral("RadioGrPrazo"), perguntaPrazo,
                                    {QStringLiteral("SIM"), QStringLiteral("Não")}, operacao);
    interna->addWidget(radioGrPrazo_, linhaGrupo++, 0, 1, 2);
    grade->addWidget(operacao, linha++, 0, 1, 2);
    return pagina;
}

void TFichaVariacaoCambial::ExibirIdentificacao(const IdentificacaoVC* identificacao)
{
    // Items may come without identification. The index -1 matches neither answer, so the question
    // is not shown as answered for such an item.
    if (!identificacao) {
        MarcarGrupo(radioGrPrazo_, -1);
        return;
    }
    Escrever(QStringLiteral("bvlIdNome"), identificacao->GetNomeAdquirente());
    Escrever(QStringLiteral("bvlIdCpfCnpj"),
             Formatador::FormatarCPFCNPJ(identificacao->GetNumeroAdquirente()));
    Escrever(QStringLiteral("bvlIdEspecificacao"), identificacao->GetDescricaoBem());
    Escrever(QStringLiteral("bvlIdEndereco"), identificacao->GetEnderecoBem());
    Escrever(QStringLiteral("bvlIdDescricao"), identificacao->GetDescricaoOperacao());
    Escrever(QStringLiteral("bvlIdDtAquisicao"), TextoData(identificacao->GetDataAquisicao()));
    Escrever(QStringLiteral("bvlIdDtAlienacao"), TextoData(identificacao->GetDataAlienacao()));
    // The same indicator is what ExibirVariacao uses to choose between the single values and the
    // instalment grid, so the answer marked here matches the panel shown.
    MarcarGrupo(radioGrPrazo_, identificacao->GetIndicadorPrestacao() ? 0 : 1);
}

// ---------------------------------------------------------------------------------------------
// Apuração and Ajuste pages

namespace
{

// Each line's value under the page's prefix, with the mixed ficha's caption where it has one.
template <class Fonte, std::size_t N>
void MontarLinhas(const LinhaValor<Fonte> (&linhas)[N], const QString& prefixo, bool mista,
                  QGridLayout* grade, int& linha,
                  const std::function<void(QGridLayout*, int&, const QString&, const QString&)>& novoValor)
{
    // NovoValor is a member of the ficha and this is a free function, so callers pass it wrapped
    // in a lambda. The counter goes by reference, and rows already placed above, such as the title
    // of the adjustment page, are respected.
    for (const auto& valor : linhas) {
        // The mixed caption needs both conditions: on a mixed ficha "Reducao7713" takes its
        // shorter caption, while "Ganho1", which has none, keeps the ordinary one.
        const char16_t* legenda = mista && valor.legendaMista ? valor.legendaMista : valor.legenda;
        novoValor(grade, linha, prefixo + QString::fromLatin1(valor.nome), QString::fromUtf16(legenda));
    }
}

} // namespace

// Builds two panels on one page, single values in row 0 and the instalment grid in row 1. Both
// exist from the start, and ExibirApuracaoReais shows one and hides the other for each item. The
// result points to widgets inside the page, so it is of use only while the page lives.
TFichaVariacaoCambial::PaginaApuracao
TFichaVariacaoCambial::MontarApuracaoReais(const QString& prefixo, const QString& nomeGrade, bool mista)
{
    PaginaApuracao pagina;
    // Kept with the page so that the display method can rebuild the value names without being told
    // the prefix again.
    pagina.prefixo = prefixo;
    QGridLayout* grade = nullptr;
    pagina.pagina = NovaPagina(QStringLiteral("tsApuracaoReais"), grade);
    QGridLayout* aVista = nullptr;
    pagina.aVista = NovoPainel(QStringLiteral("pnAVistaReais"), pagina.pagina, aVista);
    int linha = 0;
    MontarLinhas(
        kApuracaoReais, prefixo, mista, aVista, linha,
        [this](QGridLayout* g, int& l, const QString& n, const QString& t) { NovoValor(g, l, n, t); });
    grade->addWidget(pagina.aVista, 0, 0, 1, 2);
    QGridLayout* prazo = nullptr;
    pagina.prazo = NovoPainel(QStringLiteral("pnPrazoReais"), pagina.pagina, prazo);
    pagina.grade = new TGradeValores(nomeGrade, 3, true, pagina.prazo);
    CabecalhoParcelasReais(*pagina.grade);
    // The grid's size hint then does not follow its contents: a long list of instalments scrolls
    // instead of stretching the page, and the minimum height keeps a useful part in view.
    pagina.grade->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    pagina.grade->setMinimumHeight(260);
    prazo->addWidget(pagina.grade, 0, 0);
    grade->addWidget(pagina.prazo, 1, 0, 1, 2);
    return pagina;
}

// The counterpart of MontarApuracaoReais for amounts in US$, with its own value table and heading.
// The page it returns must go to ExibirApuracaoEstrangeira, since the other display method would
// look for different names and columns.
TFichaVariacaoCambial::PaginaApuracao
TFichaVariacaoCambial::MontarApuracaoEstrangeira(const QString& prefixo, const QString& nomeGrade, bool mista)
{
    PaginaApuracao pagina;
    pagina.prefixo = prefixo;
    QGridLayout* grade = nullptr;
    pagina.pagina = NovaPagina(QStringLiteral("tsApuracaoEstrangeira"), grade);
    QGridLayout* aVista = nullptr;
    pagina.aVista = NovoPainel(QStringLiteral("pnAVistaEstrangeira"), pagina.pagina, aVista);
    int linha = 0;
    MontarLinhas(
        kApuracaoEstrangeira, prefixo, mista, aVista, linha,
        [this](QGridLayout* g, int& l, const QString& n, const QString& t) { NovoValor(g, l, n, t); });
    grade->addWidget(pagina.aVista, 0, 0, 1, 2);
    QGridLayout* prazo = nullptr;
    pagina.prazo = NovoPainel(QStringLiteral("pnPrazoEstrangeira"), pagina.pagina, prazo);
    pagina.grade = new TGradeValores(nomeGrade, 3, true, pagina.prazo);
    CabecalhoParcelasEstrangeira(*pagina.grade);
    pagina.grade->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    pagina.grade->setMinimumHeight(260);
    prazo->addWidget(pagina.grade, 0, 0);
    grade->addWidget(pagina.prazo, 1, 0, 1, 2);
    return pagina;
}

// Returns just the page, because its values are reached by name alone; ExibirAjuste must be given
// the same prefix.
QWidget* TFichaVariacaoCambial::MontarAjuste(const QString& prefixo, bool mista)
{
    QGridLayout* grade = nullptr;
    QWidget* pagina = NovaPagina(QStringLiteral("tsAjuste"), grade);
    auto* titulo = new QLabel(QStringLiteral("Valores em Reais"), pagina);
    // font() gives a read-only reference, so a copy is made bold and set back on the label.
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    int linha = 0;
    // The title uses row 0, so the lines of kAjuste start at row 1.
    grade->addWidget(titulo, linha++, 1, Qt::AlignRight);
    MontarLinhas(
        kAjuste, prefixo, mista, grade, linha,
        [this](QGridLayout* g, int& l, const QString& n, const QString& t) { NovoValor(g, l, n, t); });
    return pagina;
}

// For a sale not made in instalments only the single values are written, and for one in
// instalments only the grid. The panel that is not written is hidden, so what it holds from an
// earlier item is not seen.
void TFichaVariacaoCambial::ExibirApuracaoReais(PaginaApuracao& pagina, const ApuracaoVCReal& apuracao,
                                                bool prestacao, bool mista)
{
    pagina.aVista->setVisible(!prestacao);
    pagina.prazo->setVisible(prestacao);
    if (!prestacao) {
        for (const auto& linha : kApuracaoReais)
            Escrever(pagina.prefixo + QString::fromLatin1(linha.nome), linha.texto(apuracao));
        return;
    }
    const ColecaoPrazoVCReal* parcelas = apuracao.GetColecaoPrazoVCReal();
    // A missing collection is treated like an empty one.
    const int quantidade = parcelas ? parcelas->Quantidade() : 0;
    // The grid is prepared before the test for no instalments, so that an item without any does
    // not keep the rows of the item shown before it.
    PrepararGradeParcelas(*pagina.grade, quantidade, mista);
    if (quantidade == 0)
        return;
    // Row 0 is left to the heading, so the instalments occupy rows 1 to quantidade.
    int linha = 1;
    for (const auto& parcela : parcelas->GetLista()) {
        // The last instalment is settled on the adjustment sheet.
        const bool limpar = apuracao.GetIndFichaAjuste() && linha == quantidade;
        // The row number advances inside this call, so limpar has to be worked out beforehand.
        // With four instalments and the adjustment indicator set, only row 4 is blanked.
        PreencherParcelaReais(*pagina.grade, *parcela, linha++, limpar);
    }
    PreencherTotalParcelasReais(*pagina.grade, apuracao);
}

// Follows the same steps as ExibirApuracaoReais, except that the last instalment is written in
// full like the others.
void TFichaVariacaoCambial::ExibirApuracaoEstrangeira(PaginaApuracao& pagina,
                                                      const ApuracaoVCEstrangeira& apuracao, bool prestacao,
                                                      bool mista)
{
    pagina.aVista->setVisible(!prestacao);
    pagina.prazo->setVisible(prestacao);
    if (!prestacao) {
        for (const auto& linha : kApuracaoEstrangeira)
            Escrever(pagina.prefixo + QString::fromLatin1(linha.nome), linha.texto(apuracao));
        return;
    }
    const ColecaoPrazoVCEstrangeira* parcelas = apuracao.GetColecaoPrazoVCE();
    const int quantidade = parcelas ? parcelas->Quantidade() : 0;
    PrepararGradeParcelas(*pagina.grade, quantidade, mista);
    if (quantidade == 0)
        return;
    int linha = 1;
    for (const auto& parcela : parcelas->GetLista())
        PreencherParcelaEstrangeira(*pagina.grade, *parcela, linha++);
    PreencherTotalParcelasEstrangeira(*pagina.grade, apuracao);
}

// Writes nothing when the record has no adjustment sheet. The ficha in reais passes the same
// indicator to HabilitarAbas for the adjustment page, so the two must stay in step.
void TFichaVariacaoCambial::ExibirAjuste(const QString& prefixo, const ApuracaoVCReal& apuracao)
{
    if (!apuracao.GetIndFichaAjuste())
        return;
    for (const auto& linha : kAjuste)
        Escrever(prefixo + QString::fromLatin1(linha.nome), linha.texto(apuracao));
}

// ---------------------------------------------------------------------------------------------
// Acquired in reais

TfmVarCambialAlienacaoReais::TfmVarCambialAlienacaoReais()
    : TFichaVariacaoCambial(kTituloBens,
                            QStringLiteral("Relação de bens, direitos ou aplicações financeiras"))
{
    QGridLayout* grade = nullptr;
    int linha = 0;
    // grade is null until this call sets it, so the sale and acquisition values can only be added
    // afterwards; they go below the three shared groups.
    QWidget* identificacao =
        MontarIdentificacao(QStringLiteral("A alienação foi a prestação?"), grade, linha);
    NovoValor(grade, linha, QStringLiteral("bvlIdVlAlienacao"), QStringLiteral("Valor de Alienação (R$)"));
    NovoValor(grade, linha, QStringLiteral("bvlIdVlAquisicao"), QStringLiteral("Valor de Aquisição (R$)"));
    AdicionarPagina(identificacao, QStringLiteral("Identificação"));
    // The prefix has to differ from the "bvlAj" of the adjustment page, as the two tables have
    // names in common.
    apuracao_ = MontarApuracaoReais(QStringLiteral("bvlApR"), QStringLiteral("sgApPrazo"), false);
    AdicionarPagina(apuracao_.pagina, QStringLiteral("Apuração"));
    AdicionarPagina(MontarAjuste(QStringLiteral("bvlAj"), false), QStringLiteral("Ajuste"));
}

const TTextoAviso& TfmVarCambialAlienacaoReais::Aviso()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The fields are filled by position, which is why the empty texts cannot be left out.
    static const TTextoAviso aviso{
        QStringLiteral("Importação do Demonstrativo de Moeda Estrangeira"),
        QString(),
        QStringLiteral(
            "Os dados do Demonstrativo de Ganhos de Capital Moeda Estrangeira devem ser preenchidos por "
            "meio do programa Zivozo ve Vidivir Iravi Voredevirud 2005 e, em seguida, feita a importação "
            "para esta declaração. Este programa pode ser obtido gratuitamente nas unidades da Fiscoria "
            "e na Internet.\nAtenção: Se a alienação do bem ou direito  ocorreu a partir de 16/06/2005 "
            "deve ser utilizada a versão 2.0 do programa Ridizo vu Dovizov 2005. A versão pode ser "
            "identificada no menu Ajuda opção Sobre. Para mais informações, clique no botão Ajuda."),
        QString(),
        kContextoAjuda,
    };
    return aviso;
}

void TfmVarCambialAlienacaoReais::AvisarAoCarregar()
{
    TAvisoAbertura::Mostrar(Aviso());
}

std::shared_ptr<IIteratorVariacaoCambial> TfmVarCambialAlienacaoReais::RecuperarItens()
{
    // Relies on PreencherLista having checked that there is a facade.
    return Fachada()->RecuperarVariacaoCambialReais(IdAberto());
}

void TfmVarCambialAlienacaoReais::ExibirVariacao(VariacaoCambial& base)
{
    // An item of another type is ignored. The record itself is passed on below as the computation,
    // so the cast gives access both to its identification and to its calculated values.
    auto* item = dynamic_cast<VariacaoCambialReais*>(&base);
    if (!item)
        return;
    // The flags follow the order in which the constructor added the pages: identification,
    // computation, adjustment. Only the last depends on the item.
    HabilitarAbas({true, true, item->GetIndFichaAjuste()});
    const IdentificacaoVC* identificacao = item->GetIdentificacaoVC();
    ExibirIdentificacao(identificacao);
    Escrever(QStringLiteral("bvlIdVlAlienacao"), TextoMonetario(item->GetAlienacao()));
    Escrever(QStringLiteral("bvlIdVlAquisicao"), TextoMonetario(item->GetAquisicao()));
    // An item without identification counts as not sold in instalments, and the test for null
    // comes first so that the indicator is not read through a null pointer.
    ExibirApuracaoReais(apuracao_, *item, identificacao && identificacao->GetIndicadorPrestacao(), false);
    ExibirAjuste(QStringLiteral("bvlAj"), *item);
}

// ---------------------------------------------------------------------------------------------
// Acquired in foreign currency

TfmVarCambialAlienacaoMoedaEstrangeira::TfmVarCambialAlienacaoMoedaEstrangeira()
    : TFichaVariacaoCambial(kTituloBens,
                            QStringLiteral("Relação de bens, direitos ou aplicações financeiras"))
{
    QGridLayout* grade = nullptr;
    int linha = 0;
    QWidget* identificacao = MontarIdentificacao(QStringLiteral("A alienação a prestação?"), grade, linha);
    QGridLayout* interna = nullptr;
    // The amounts in US$ get a group of their own, with its own layout and row counter, placed in
    // the page below the three shared groups.
    auto* grupo = NovoGrupo(QStringLiteral("Aquisição - Rend. em Moeda Estrangeira"), identificacao, interna);
    int linhaGrupo = 0;
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdVlAquisicao"),
              QStringLiteral("Valor de Aquisição (US$)"));
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdVlAlienacao"),
              QStringLiteral("Valor de Alienação (US$)"));
    grade->addWidget(grupo, linha++, 0, 1, 2);
    AdicionarPagina(identificacao, QStringLiteral("Identificação"));
    // This ficha has no adjustment page, so ExibirVariacao gives HabilitarAbas two flags; a page
    // added here would need a third.
    apuracao_ = MontarApuracaoEstrangeira(QStringLiteral("bvlApE"), QStringLiteral("sgApPrazo"), false);
    AdicionarPagina(apuracao_.pagina, QStringLiteral("Apuração"));
}

std::shared_ptr<IIteratorVariacaoCambial> TfmVarCambialAlienacaoMoedaEstrangeira::RecuperarItens()
{
    // The items fetched here must be of the type that ExibirVariacao casts to, or choosing one in
    // the list would display nothing.
    return Fachada()->RecuperarVariacaoCambialMEstrangeira(IdAberto());
}

void TfmVarCambialAlienacaoMoedaEstrangeira::ExibirVariacao(VariacaoCambial& base)
{
    auto* item = dynamic_cast<VariacaoCambialMEstrangeira*>(&base);
    if (!item)
        return;
    HabilitarAbas({true, true});
    const IdentificacaoVC* identificacao = item->GetIdentificacaoVC();
    ExibirIdentificacao(identificacao);
    Escrever(QStringLiteral("bvlIdVlAquisicao"), TextoMonetario(item->GetAquisicao()));
    Escrever(QStringLiteral("bvlIdVlAlienacao"), TextoMonetario(item->GetAlienacao()));
    // Uses the same rule as the ficha in reais: without identification, the single values are
    // shown instead of the grid.
    ExibirApuracaoEstrangeira(apuracao_, *item, identificacao && identificacao->GetIndicadorPrestacao(),
                              false);
}
