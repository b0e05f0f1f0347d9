/*
 * Lists the assets of the imported capital gains and shows the chosen one spread over tabs. The
 * base class reads the list and holds the blocks the fichas have in common; each derived ficha
 * supplies RecuperarBens, builds its pages in the constructor and fills them in ExibirBem. The
 * Montar methods create value fields under an object name and the Exibir methods write to them by
 * that same name, so both sides must change together. The tax page holds a cash panel and an
 * instalment panel, and GetIndFichaPrazo decides which one is visible and filled.
 */
#include "ui/fichas/ficha_ganho_capital.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <array>

#include "model/formatador.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/widgets/grupo_opcoes.h"

namespace
{

// Six headings: the month and then the five values PreencherCalculoPrazo reads, in the same order.
const QStringList kCabecalhoPrazo = {
    QStringLiteral("Mês"),
    QStringLiteral("Valor Recebido em Reais"),
    QStringLiteral("Percentual de Diferimento (%)"),
    QStringLiteral("Ganho de Capital Resultado 3"),
    QStringLiteral("Imposto Devido (Res. 3 x 15% )"),
    QStringLiteral("Imposto Pago em Reais"),
};

// Eight headings: the month and then the seven values PreencherCalculoPrazoFonte reads, in the
// same order.
const QStringList kCabecalhoPrazoFonte = {
    QStringLiteral("Mês"),
    QStringLiteral("Valor Recebido em Reais"),
    QStringLiteral("Percentual de Diferimento (%)"),
    QStringLiteral("Ganho de Capital Resultado 3"),
    QStringLiteral("Imposto Devido (Res. 2 x 15% )"),
    QStringLiteral("Imp. Renda na Fonte (Lei nº 11.033/2004)"),
    QStringLiteral("Imposto devido após compensação"),
    QStringLiteral("Imposto Pago em Reais"),
};

// Row 0 holds the headings and rows 1 to 12 the months, which leaves 13 for the totals.
constexpr int kLinhaTotais = 13;

QString NumeroItem(int numero)
{
    // Pads to at least two digits: 7 gives "07", while 123 stays "123".
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

// The twelve months, one row each, through the columns `valores` reads.
template <class Valores>
void PreencherMeses(const ColecaoCalculoPrazoGanhoCapital& meses, TGradeValores& grade, Valores valores)
{
    // Clears what the previous asset left, since a month without data gets only its name below.
    grade.Limpar(kLinhaTotais);
    for (int mes = 1; mes <= 12; ++mes) {
        grade.SetTexto(mes, 0, AbreviaturaMes(mes));
        // A month the collection does not have keeps its row, with the name and no amounts.
        const CalculoPrazoGanhoCapital* linha = meses.Obter(mes);
        if (!linha)
            continue;
        const auto textos = valores(*linha);
        // Column 0 belongs to the month, so value 0 goes to column 1. The array's size sets how
        // many columns are written: five values fill columns 1 to 5.
        for (std::size_t coluna = 0; coluna < textos.size(); ++coluna)
            grade.SetTexto(mes, static_cast<int>(coluna) + 1, TextoMonetario(textos[coluna]));
    }
    grade.SetTexto(kLinhaTotais, 0, QStringLiteral("Totais"));
}

// Texts of the totals row by column; a column left out stays empty.
void PreencherTotais(TGradeValores& grade, std::initializer_list<std::pair<int, double>> totais)
{
    for (const auto& [coluna, valor] : totais)
        grade.SetTexto(kLinhaTotais, coluna, TextoMonetario(valor));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Instalment grids

void PreencherCalculoPrazo(const BemGanhoCapital& bem, const ColecaoCalculoPrazoGanhoCapital* meses,
                           TGradeValores& grade, double totalGanho)
{
    if (!meses)
        return;
    // std::array deduces its type from the getters, so they must all return the same type. Their
    // order is the column order of kCabecalhoPrazo.
    PreencherMeses(*meses, grade, [](const CalculoPrazoGanhoCapital& mes) {
        return std::array{mes.GetRecebido(), mes.GetPercentDiferimento(), mes.GetGanhoCapital(),
                          mes.GetImpostoDevido(), mes.GetImpostoPago()};
    });
    // The totals come from the asset and are not summed from the rows above. Column 2 is a
    // percentage and gets no total. The gain is a parameter, so the caller chooses which figure
    // stands under column 3.
    PreencherTotais(grade, {{1, bem.GetTotalRecebidoPrazo()},
                            {3, totalGanho},
                            {4, bem.GetImpostoDevido()},
                            {5, bem.GetImpostoPago()}});
}

void PreencherCalculoPrazoFonte(const BemGanhoCapital& bem, const ColecaoCalculoPrazoGanhoCapital* meses,
                                TGradeValores& grade)
{
    if (!meses)
        return;
    // The withheld tax and the tax after compensation sit before the tax paid, which moves from
    // column 5 in the shorter grid to column 7 here.
    PreencherMeses(*meses, grade, [](const CalculoPrazoGanhoCapital& mes) {
        return std::array{mes.GetRecebido(),      mes.GetPercentDiferimento(), mes.GetGanhoCapital(),
                          mes.GetImpostoDevido(), mes.GetImpostoRendaFonte(),  mes.GetImpostoAposComp(),
                          mes.GetImpostoPago()};
    });
    // Column numbers follow the array above: GetImpostoAposComp is value 5 there and so column 6
    // here. Column 2, the percentage, is again left out.
    PreencherTotais(grade, {{1, bem.GetTotalRecebidoPrazo()},
                            {3, bem.GetGanhoCapital()},
                            {4, bem.GetImpostoDevido()},
                            {5, bem.GetImpostoRendaFonte()},
                            {6, bem.GetImpostoAposComp()},
                            {7, bem.GetImpostoPago()}});
}

// ---------------------------------------------------------------------------------------------
// What the three fichas share

TFichaGanhoCapital::TFichaGanhoCapital(const QString& titulo, const QString& nomeLista,
                                       const QString& legendaLista)
    : TFichaImportada(titulo, kContextoAjuda, nomeLista, legendaLista, ImportacaoGanhosCapital)
{
}

QString TFichaGanhoCapital::DescricaoNaLista(const BemGanhoCapital& bem) const
{
    // Default text of the list's description column; a ficha whose assets are known by another
    // name overrides it.
    return bem.GetDescricaoBem();
}

void TFichaGanhoCapital::PreencherLista()
{
    // RecuperarBens uses the facade without testing it, so the test has to stay in front of the
    // call. Without a facade the list gets no lines.
    iterador_ = Fachada() ? RecuperarBens() : nullptr;
    if (!iterador_)
        return;
    for (int i = 0; i < iterador_->Quantidade(); ++i) {
        // Obter counts positions from 0, whereas the number shown in the line is the asset's own
        // item number, which ExibirItem searches by.
        const BemGanhoCapital* bem = iterador_->Obter(i);
        AdicionarLinha(i, NumeroItem(bem->GetNumeroItem()), DescricaoNaLista(*bem),
                       Formatador::FormatarCPF(bem->GetCPFContribuinte()));
    }
}

void TFichaGanhoCapital::ExibirItem(int numero)
{
    // The list is read again: an import may have replaced the assets the iterator showed.
    iterador_ = Fachada() ? RecuperarBens() : nullptr;
    // Looks up by item number, not by position in the list. With no facade, or a number that is
    // not found, ExibirBem is not called and the tabs keep what they had.
    if (BemGanhoCapital* bem = iterador_ ? iterador_->ObterPorNumeroItem(numero) : nullptr)
        ExibirBem(*bem);
}

void TFichaGanhoCapital::MontarAdquirente(QGridLayout* grade, int& linha)
{
    QGridLayout* interna = nullptr;
    // NovoGrupo sets interna to the group's own layout; it must run before the two fields are
    // added to it.
    auto* grupo = NovoGrupo(QStringLiteral("Adquirente"), grade->parentWidget(), interna);
    int linhaGrupo = 0;
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdNome"), QStringLiteral("Nome"));
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdCpfCnpj"), QStringLiteral("CPF/CNPJ"));
    // The group has its own row counter and takes a single row of the page, across both columns.
    grade->addWidget(grupo, linha++, 0, 1, 2);
}

void TFichaGanhoCapital::MontarVenda(QGridLayout* grade, int& linha, bool comAquisicao,
                                     const QStringList& itensPrazo)
{
    // ExibirVenda writes these two fields only for a BemComumImovelMovelGanhoCapital, so a ficha
    // that shows such assets has to pass true.
    if (comAquisicao) {
        NovoValor(grade, linha, QStringLiteral("bvlIdDescricao"), QStringLiteral("Descrição"));
        NovoValor(grade, linha, QStringLiteral("bvlIdDtAquisicao"), QStringLiteral("Data de Aquisição"));
    }
    NovoValor(grade, linha, QStringLiteral("bvlIdDtAlienacao"), QStringLiteral("Data de Alienação"));
    NovoValor(grade, linha, QStringLiteral("bvlIdVlAlienacao"), QStringLiteral("Valor de Alienação (R$)"));
    // itensPrazo must list the yes answer first: ExibirVenda marks index 0 for an instalment sale
    // and 1 for a cash one.
    radioGrPrazo_ =
        NovoGrupoOpcoes(QStringLiteral("RadioGrPrazo"), QStringLiteral("A alienação foi a prazo?"),
                        itensPrazo, grade->parentWidget());
    grade->addWidget(radioGrPrazo_, linha++, 0, 1, 2);
}

void TFichaGanhoCapital::ExibirAdquirente(const BemGanhoCapital& bem)
{
    Escrever(QStringLiteral("bvlIdNome"), bem.GetNomeAdquirente());
    Escrever(QStringLiteral("bvlIdCpfCnpj"), Formatador::FormatarCPFCNPJ(bem.GetCGCCPFAdquirente()));
}

void TFichaGanhoCapital::ExibirVenda(const BemGanhoCapital& bem)
{
    // Only this kind of asset carries the operation's description and the acquisition date. For
    // any other the cast gives null and both fields are skipped.
    if (const auto* comum = dynamic_cast<const BemComumImovelMovelGanhoCapital*>(&bem)) {
        Escrever(QStringLiteral("bvlIdDescricao"), comum->GetDescricaoOperacao());
        Escrever(QStringLiteral("bvlIdDtAquisicao"), TextoData(comum->GetDataAquisicao()));
    }
    Escrever(QStringLiteral("bvlIdDtAlienacao"), TextoData(bem.GetDataAlienacao()));
    Escrever(QStringLiteral("bvlIdVlAlienacao"), TextoMonetario(bem.GetAlienacao()));
    MarcarGrupo(radioGrPrazo_, bem.GetIndAlienacaoPrazo() ? 0 : 1);
}

QWidget* TFichaGanhoCapital::MontarApuracao(QGridLayout*& grade, int& linha)
{
    // grade is a reference to the caller's pointer, and NovaPagina makes it point at the new
    // page's layout. The caller has to reset linha first, as its rows belonged to the page before.
    QWidget* pagina = NovaPagina(QStringLiteral("tsApuracao"), grade);
    NovoValor(grade, linha, QStringLiteral("bvlApVlAlienacao"), QStringLiteral("Valor de Alienação (R$)"));
    NovoValor(grade, linha, QStringLiteral("bvlApCstAquisicao"), QStringLiteral("Custo de Aquisição"));
    NovoValor(grade, linha, QStringLiteral("bvlApResultado1"),
              QStringLiteral("Ganho de capital - Resultado 1"));
    return pagina;
}

void TFichaGanhoCapital::ExibirApuracao(const BemGanhoCapital& bem)
{
    Escrever(QStringLiteral("bvlApVlAlienacao"), TextoMonetario(bem.GetAlienacao()));
    Escrever(QStringLiteral("bvlApCstAquisicao"), TextoMonetario(bem.GetCusto()));
    Escrever(QStringLiteral("bvlApResultado1"), TextoMonetario(bem.GetResultado1()));
}

void TFichaGanhoCapital::MontarIsentoExclusivo(QGridLayout* grade, int& linha, const QString& sufixo)
{
    // The suffix keeps two pairs of fields apart on the tax page: "Prazo" gives bvlIsentoPrazo and
    // bvlExclusivoPrazo for the instalment panel. ExibirIsentoExclusivo must be given the same
    // suffix.
    NovoValor(grade, linha, QStringLiteral("bvlIsento") + sufixo,
              QStringLiteral("Rendimento Isento e Não-Tributável"));
    NovoValor(grade, linha, QStringLiteral("bvlExclusivo") + sufixo,
              QStringLiteral("Rendimento Sujeito à Tributação Exclusiva"));
}

void TFichaGanhoCapital::ExibirIsentoExclusivo(const BemGanhoCapital& bem, const QString& sufixo)
{
    // Builds the names the way MontarIsentoExclusivo does, so the suffix chooses the panel that is
    // written.
    Escrever(QStringLiteral("bvlIsento") + sufixo, TextoMonetario(bem.GetIsento()));
    Escrever(QStringLiteral("bvlExclusivo") + sufixo, TextoMonetario(bem.GetExclusivo()));
}

QWidget* TFichaGanhoCapital::MontarCalculo(bool comFonte, QWidget*& aVista, QWidget*& prazo,
                                           TGradeValores*& calculo)
{
    QGridLayout* grade = nullptr;
    int linha = 0;
    QWidget* pagina = NovaPagina(QStringLiteral("tsCalculo"), grade);
    QGridLayout* gradeAVista = nullptr;
    // The panel goes back to the caller through a reference, as prazo and calculo do below;
    // ExibirBem later needs all three pointers.
    aVista = NovoPainel(QStringLiteral("pnAVista"), pagina, gradeAVista);
    int linhaAVista = 0;
    NovoValor(gradeAVista, linhaAVista, QStringLiteral("bvlCaGanho"), QStringLiteral("Ganho de Capital"));
    NovoValor(gradeAVista, linhaAVista, QStringLiteral("bvlCaAliquota"), QStringLiteral("Alíquota"));
    NovoValor(gradeAVista, linhaAVista, QStringLiteral("bvlCaImpDevido"),
              QStringLiteral("Imposto Devido em Reais"));
    // These two fields exist only with comFonte. A ficha that passes false must not write them.
    if (comFonte) {
        NovoValor(gradeAVista, linhaAVista, QStringLiteral("bvlCaImpAposComp"),
                  QStringLiteral("Imposto Devido após Compensação"));
        NovoValor(gradeAVista, linhaAVista, QStringLiteral("bvlCaImpFonte"),
                  QStringLiteral("Imp. Renda na Fonte (Lei nº 11.033/2004)"));
    }
    NovoValor(gradeAVista, linhaAVista, QStringLiteral("bvlCaImpPago"),
              QStringLiteral("Imposto Pago em Reais"));
    MontarIsentoExclusivo(gradeAVista, linhaAVista, QString());
    grade->addWidget(aVista, linha++, 0, 1, 2);

    QGridLayout* gradePrazo = nullptr;
    prazo = NovoPainel(QStringLiteral("pnPrazo"), pagina, gradePrazo);
    int linhaPrazo = 0;
    calculo = new TGradeValores(QStringLiteral("sgCalculo"), comFonte ? 3 : 2, false, prazo);
    // comFonte also has to match the filling function: true goes with PreencherCalculoPrazoFonte
    // and its eight columns, false with PreencherCalculoPrazo and its six.
    calculo->SetCabecalho(comFonte ? kCabecalhoPrazoFonte : kCabecalhoPrazo);
    if (!comFonte)
        calculo->verticalHeader()->setDefaultSectionSize(19);
    calculo->Limpar(kLinhaTotais);
    calculo->setRowHeight(0, comFonte ? 42 : 39);
    // One width for each heading: eight adding up to 589 pixels with comFonte, six adding up to
    // 573 without.
    calculo->SetLarguras(comFonte ? QList<int>{35, 80, 84, 70, 85, 85, 80, 70}
                                  : QList<int>{57, 104, 100, 104, 104, 104});
    gradePrazo->addWidget(calculo, linhaPrazo++, 0, 1, 2);
    MontarIsentoExclusivo(gradePrazo, linhaPrazo, QStringLiteral("Prazo"));
    // Both panels are on the page, one under the other. A hidden widget takes no room in a Qt
    // layout, so the visible one fills the place.
    grade->addWidget(prazo, linha++, 0, 1, 2);
    return pagina;
}

// ---------------------------------------------------------------------------------------------
// Movable assets

TfmBensMoveis::TfmBensMoveis()
    : TFichaGanhoCapital(QStringLiteral("Ganhos de Capital - Bens Móveis"), QStringLiteral("sgRelBensMoveis"),
                         QStringLiteral("Relação de bens móveis alienados"))
{
    QGridLayout* grade = nullptr;
    int linha = 0;
    // The pages are added in the order in which HabilitarAbas gets its flags in ExibirBem; moving
    // a page means moving its flag.
    QWidget* identificacao = NovaPagina(QStringLiteral("tsIdentificacao"), grade);
    MontarAdquirente(grade, linha);
    NovoValor(grade, linha, QStringLiteral("bvlIdEspecificacao"), QStringLiteral("Especificação"));
    MontarVenda(grade, linha, true, {QStringLiteral("SIM"), QStringLiteral("Não")});
    AdicionarPagina(identificacao, QStringLiteral("Identificação"));

    // MontarApuracao starts a new page, so the rows count from 0 again.
    linha = 0;
    AdicionarPagina(MontarApuracao(grade, linha), QStringLiteral("Apuração"));

    // Stores the panels and the grid in the members, which ExibirBem dereferences without testing
    // them.
    AdicionarPagina(MontarCalculo(false, pnAVista_, pnPrazo_, sgCalculo_),
                    QStringLiteral("Cálculo do Imposto"));
}

std::shared_ptr<IIteratorGanhoCapital> TfmBensMoveis::RecuperarBens()
{
    // Relies on PreencherLista and ExibirItem, which test the facade before calling.
    return Fachada()->RecuperarBensMoveis(IdAberto());
}

void TfmBensMoveis::ExibirBem(BemGanhoCapital& bem)
{
    // One flag for each tab, in page order. The tax tab serves both kinds of sale, so either flag
    // opens it: instalments true and cash true or false give the same enabled tab.
    HabilitarAbas({bem.GetIndFichaIdentif(), bem.GetIndFichaApuracao(),
                   bem.GetIndFichaPrazo() || bem.GetIndFichaCalculo()});
    ExibirAdquirente(bem);
    Escrever(QStringLiteral("bvlIdEspecificacao"), bem.GetDescricaoBem());
    ExibirVenda(bem);
    ExibirApuracao(bem);
    // The panel follows GetIndFichaPrazo, while the radio button in ExibirVenda follows
    // GetIndAlienacaoPrazo; they are two separate flags of the asset.
    const bool prazo = bem.GetIndFichaPrazo();
    pnAVista_->setVisible(!prazo);
    pnPrazo_->setVisible(prazo);
    if (prazo) {
        PreencherCalculoPrazo(bem, bem.GetColecaoCPGC(), *sgCalculo_, bem.GetGanhoCapital());
        ExibirIsentoExclusivo(bem, QStringLiteral("Prazo"));
        // The fields below belong to the cash panel, which is hidden for an instalment sale.
        return;
    }
    Escrever(QStringLiteral("bvlCaGanho"), TextoMonetario(bem.GetGanhoCapital()));
    // The rate is a fixed text, not read from the asset; the grid headings carry the same 15% in
    // their own text.
    Escrever(QStringLiteral("bvlCaAliquota"), QStringLiteral("15%"));
    Escrever(QStringLiteral("bvlCaImpDevido"), TextoMonetario(bem.GetImpostoDevido()));
    Escrever(QStringLiteral("bvlCaImpPago"), TextoMonetario(bem.GetImpostoPago()));
    ExibirIsentoExclusivo(bem, QString());
}

// ---------------------------------------------------------------------------------------------
// Company shares

TfmBensParticipacoes::TfmBensParticipacoes()
    : TFichaGanhoCapital(QStringLiteral("Ganhos de Capital - Participações Societárias"),
                         QStringLiteral("sgRelParticipacoes"),
                         QStringLiteral("Relação de participações societárias alienadas"))
{
    QGridLayout* grade = nullptr;
    int linha = 0;
    QWidget* identificacao = NovaPagina(QStringLiteral("tsIdentificacao"), grade);
    MontarAdquirente(grade, linha);
    NovoValor(grade, linha, QStringLiteral("bvlIdEspecificacao"), QStringLiteral("Nome da sociedade"));
    NovoValor(grade, linha, QStringLiteral("blvdCNPJSoc"), QStringLiteral("CNPJ da sociedade"));
    NovoValor(grade, linha, QStringLiteral("bvlIdMunicipio"), QStringLiteral("Município"));
    NovoValor(grade, linha, QStringLiteral("bvlIdUf"), QStringLiteral("UF"));
    // Passing false leaves out the description and the acquisition date; the company's name, CNPJ,
    // city and state above identify the asset instead.
    MontarVenda(grade, linha, false, {QStringLiteral("SIM"), QStringLiteral("Não")});
    // The order of the options is the one ExibirBem relies on: shares at 0, quotas and others at
    // 1.
    radioGrEspecie_ =
        NovoGrupoOpcoes(QStringLiteral("RadioGrEspecie"), QStringLiteral("Qual a Espécie de Participação?"),
                        {QStringLiteral("Ações"), QStringLiteral("Quotas/Outros")}, identificacao);
    grade->addWidget(radioGrEspecie_, linha++, 0, 1, 2);
    AdicionarPagina(identificacao, QStringLiteral("Identificação"));

    linha = 0;
    // From here on grade is the cost page's layout, so nothing more can be added to the
    // identification page through it.
    QWidget* custo = NovaPagina(QStringLiteral("tsCusto"), grade);
    sgCustoAquisicao_ = new TGradeValores(QStringLiteral("sgCustoAquisicao"), 2, false, custo);
    sgCustoAquisicao_->SetCabecalho({QStringLiteral("Espécie de Participação Societária"),
                                     QStringLiteral("Quantidade de quotas/ ações alienadas"),
                                     QStringLiteral("Custo médio pond. unitário em Reais"),
                                     QStringLiteral("Custo total de aquisição em Reais")});
    sgCustoAquisicao_->SetAlturaCabecalho(2, 8);
    sgCustoAquisicao_->SetLarguras({164, 134, 119, 155});
    grade->addWidget(sgCustoAquisicao_, linha++, 0, 1, 2);
    // Sits under the grid on its own row; ExibirCusto writes it by this name.
    NovoValor(grade, linha, QStringLiteral("blvdVrCustoAquis"),
              QStringLiteral("Total do custo de aquisição em Reais"));
    AdicionarPagina(custo, QStringLiteral("Custo de Aquisição"));

    linha = 0;
    AdicionarPagina(MontarApuracao(grade, linha), QStringLiteral("Apuração"));

    // With true the cash panel gets the withheld tax and the tax after compensation, and the grid
    // its eight columns.
    AdicionarPagina(MontarCalculo(true, pnAVista_, pnPrazo_, sgCalculo_),
                    QStringLiteral("Cálculo do Imposto"));
}

std::shared_ptr<IIteratorGanhoCapital> TfmBensParticipacoes::RecuperarBens()
{
    // Like the movable assets' version, it counts on the caller having tested the facade.
    return Fachada()->RecuperarBensParticipacao(IdAberto());
}

QString TfmBensParticipacoes::DescricaoNaLista(const BemGanhoCapital& bem) const
{
    // The list shows the company's name for a shareholding and falls back to the plain description
    // for any other asset.
    const auto* participacao = dynamic_cast<const BemParticipacaoSocietariaGanhoCapital*>(&bem);
    return participacao ? participacao->GetNomeSociedade() : bem.GetDescricaoBem();
}

void TfmBensParticipacoes::ExibirBem(BemGanhoCapital& base)
{
    // The company data and the cost list exist only in the derived type. Another kind of asset
    // returns before any control is touched.
    auto* bem = dynamic_cast<BemParticipacaoSocietariaGanhoCapital*>(&base);
    if (!bem)
        return;
    // Four flags for four tabs, the cost tab in second place; the last one opens for either kind
    // of tax calculation.
    HabilitarAbas({bem->GetIndFichaIdentif(), bem->GetIndFichaCusto(), bem->GetIndFichaApuracao(),
                   bem->GetIndFichaPrazo() || bem->GetIndFichaCalculo()});
    ExibirAdquirente(*bem);
    Escrever(QStringLiteral("bvlIdEspecificacao"), bem->GetNomeSociedade());
    Escrever(QStringLiteral("blvdCNPJSoc"), Formatador::FormatarCNPJ(bem->GetCNPJSociedade()));
    Escrever(QStringLiteral("bvlIdMunicipio"), bem->GetCidadeSociedade());
    Escrever(QStringLiteral("bvlIdUf"), bem->GetSiglaUF());
    ExibirVenda(*bem);
    // "A" marks shares and "Q" quotas. Any other code, an empty one included, passes -1, which is
    // the index of neither option.
    const QString especie = bem->GetEspecie();
    MarcarGrupo(radioGrEspecie_, especie == QStringLiteral("A")   ? 0
                                 : especie == QStringLiteral("Q") ? 1
                                                                  : -1);
    ExibirCusto(*bem);
    ExibirApuracao(*bem);

    const bool prazo = bem->GetIndFichaPrazo();
    // Exactly one of the two panels is visible after these lines, whichever the asset before had
    // shown.
    pnAVista_->setVisible(!prazo);
    pnPrazo_->setVisible(prazo);
    if (prazo) {
        PreencherCalculoPrazoFonte(*bem, bem->GetColecaoCPGC(), *sgCalculo_);
        ExibirIsentoExclusivo(*bem, QStringLiteral("Prazo"));
        return;
    }
    Escrever(QStringLiteral("bvlCaGanho"), TextoMonetario(bem->GetGanhoCapital()));
    Escrever(QStringLiteral("bvlCaAliquota"), QStringLiteral("15%"));
    Escrever(QStringLiteral("bvlCaImpDevido"), TextoMonetario(bem->GetImpostoDevido()));
    // Along with the withheld tax below, this field exists because the constructor passed true to
    // MontarCalculo.
    Escrever(QStringLiteral("bvlCaImpAposComp"), TextoMonetario(bem->GetImpostoAposComp()));
    Escrever(QStringLiteral("bvlCaImpFonte"), TextoMonetario(bem->GetImpostoRendaFonte()));
    Escrever(QStringLiteral("bvlCaImpPago"), TextoMonetario(bem->GetImpostoPago()));
    ExibirIsentoExclusivo(*bem, QString());
}

void TfmBensParticipacoes::ExibirCusto(const BemParticipacaoSocietariaGanhoCapital& bem)
{
    const ColecaoCustoAquisicaoGanhoCapital* custos = bem.GetColecaoCAGC();
    if (!custos)
        return;
    // One row for each cost, below the headings in row 0: three costs fill rows 1 to 3, which is
    // why linha starts at 1.
    sgCustoAquisicao_->Limpar(custos->Quantidade());
    int linha = 1;
    for (const auto& custo : custos->GetLista()) {
        sgCustoAquisicao_->SetTexto(linha, 0, custo->GetDescricaoEspecie());
        sgCustoAquisicao_->SetTexto(linha, 1, QString::number(custo->GetQuantidadeAlienada()));
        // The average cost of one unit is shown with four decimals, unlike the total beside it,
        // which goes through TextoMonetario.
        sgCustoAquisicao_->SetTexto(
            linha, 2, Formatador::FormatarValor4Decimais(static_cast<double>(custo->GetValorPonderado())));
        // The increment in the last cell moves on to the next row; a column added after this one
        // would have to take it over.
        sgCustoAquisicao_->SetTexto(linha++, 3, TextoMonetario(custo->GetValorCusto()));
    }
    // The total is the asset's own cost, the figure ExibirApuracao also shows, and not a sum of
    // the rows. It is written only when the list has at least one row.
    if (custos->Quantidade() > 0)
        Escrever(QStringLiteral("blvdVrCustoAquis"), TextoMonetario(bem.GetCusto()));
}
