// The foreign-currency fichas of assets acquired with income of both origins and of foreign
// cash.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "model/formatador.h"
#include "model/variacao_cambial.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/ficha_variacao_cambial.h"
#include "ui/widgets/vesk_navigator.h"

namespace
{

// Copies the label's own font and changes its weight alone, so the title keeps the family and size
// of the text around it. The label belongs to `pai`.
QLabel* NovoTitulo(const QString& texto, QWidget* pai)
{
    auto* titulo = new QLabel(texto, pai);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    return titulo;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Acquired with income in reais and in foreign currency

TfmVarCambialAmbasMoedas::TfmVarCambialAmbasMoedas()
    : TFichaVariacaoCambial(kTituloBens,
                            QStringLiteral("Relação de bens, direitos ou aplicações financeiras"))
{
    // Both are filled in by MontarIdentificacao: the page's grid and the first row still free on
    // it. The two acquisition groups below go on from that row, so the call has to come before the
    // loop.
    QGridLayout* grade = nullptr;
    int linha = 0;
    QWidget* identificacao =
        MontarIdentificacao(QStringLiteral("A alienação foi a prestação?"), grade, linha);
    // One row for each group: its title, then the suffix of its fields' names and the currency
    // shown in its captions. ExibirVariacao writes to these fields by name, so a suffix changed
    // here must change there too: "bvlIdVlAquisicao" + "US" is the "bvlIdVlAquisicaoUS" it fills.
    const std::pair<const char16_t*, std::pair<const char*, const char*>> grupos[] = {
        {u"Aquisição - Rendimentos em reais", {"Reais", "(R$)"}},
        {u"Aquisição - Rendimentos em moeda estrangeira", {"US", "(US$)"}}};
    for (const auto& [titulo, sufixos] : grupos) {
        QGridLayout* interna = nullptr;
        auto* grupo = NovoGrupo(QString::fromUtf16(titulo), identificacao, interna);
        // Starts again at 0 for each group, since each has a grid of its own; `linha` goes on
        // counting the rows of the page that holds the groups.
        int linhaGrupo = 0;
        const QString sufixo = QString::fromLatin1(sufixos.first);
        const QString moeda = QString::fromLatin1(sufixos.second);
        NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdVlAquisicao") + sufixo,
                  QStringLiteral("Valor de Aquisição ") + moeda);
        NovoValor(interna, linhaGrupo, QStringLiteral("bvlIdVlAlienacao") + sufixo,
                  QStringLiteral("Valor de Alienação ") + moeda);
        grade->addWidget(grupo, linha++, 0, 1, 2);
    }
    // The order in which the five pages are added is the order of the flags ExibirVariacao gives
    // to HabilitarAbas. The adjustment page comes third, so a page added or moved here needs the
    // same change in that list.
    AdicionarPagina(identificacao, QStringLiteral("Identificação"));
    apuracaoReais_ = MontarApuracaoReais(QStringLiteral("bvlApR"), QStringLiteral("sgApPrzReais"), true);
    AdicionarPagina(apuracaoReais_.pagina, QStringLiteral("Apuração-Reais"));
    AdicionarPagina(MontarAjuste(QStringLiteral("bvlAj"), true), QStringLiteral("Ajuste-Reais"));
    apuracaoEstrangeira_ =
        MontarApuracaoEstrangeira(QStringLiteral("bvlApE"), QStringLiteral("sgApPrazo_US"), true);
    AdicionarPagina(apuracaoEstrangeira_.pagina, QStringLiteral("Apuração-M. estrang."));
    AdicionarPagina(MontarConsolidado(), QStringLiteral("Imp. consolidado"));
}

// Builds both forms of the consolidated tax on one page: three values for a sale paid at once in
// row 0, and a grid by date for an instalment sale in row 1. ExibirVariacao shows one panel and
// hides the other.
QWidget* TfmVarCambialAmbasMoedas::MontarConsolidado()
{
    QGridLayout* grade = nullptr;
    QWidget* pagina = NovaPagina(QStringLiteral("tsImpConsolidado"), grade);
    QGridLayout* aVista = nullptr;
    pnConsolidadoAVista_ = NovoPainel(QStringLiteral("pnConsolidadoAVista"), pagina, aVista);
    int linha = 0;
    NovoValor(aVista, linha, QStringLiteral("bvlImpDevido1"), QStringLiteral("Imposto devido 1"));
    NovoValor(aVista, linha, QStringLiteral("bvlImpDevido2"), QStringLiteral("Imposto devido 2"));
    NovoValor(aVista, linha, QStringLiteral("bvlImpConsolidado"),
              QStringLiteral("Imposto consolidado devido"));
    grade->addWidget(pnConsolidadoAVista_, 0, 0, 1, 2);
    QGridLayout* prazo = nullptr;
    pnConsolidadoPrazo_ = NovoPainel(QStringLiteral("pnConsolidadoPrazo"), pagina, prazo);
    sgImpConsolidado_ = new TGradeValores(QStringLiteral("sgImpConsolidado"), 3, false, pnConsolidadoPrazo_);
    // Four columns, in the order ExibirVariacao fills them, 0 to 3. The line break before the
    // shorter headings drops them to the second line of the heading row. "C=A+B" only explains the
    // column to the user: the amount shown is read from the record, not added up here.
    sgImpConsolidado_->SetCabecalho({QStringLiteral("\nData"), QStringLiteral("\nImp. devido 1 (R$)(A)"),
                                     QStringLiteral("\nImp. devido 2 (R$)(B)"),
                                     QStringLiteral("Imp. consolidado devido (C=A+B)")});
    sgImpConsolidado_->SetLarguras({110, 110, 110, 110});
    sgImpConsolidado_->SetAlturaCabecalho(3, 12);
    prazo->addWidget(sgImpConsolidado_, 0, 0);
    grade->addWidget(pnConsolidadoPrazo_, 1, 0, 1, 2);
    return pagina;
}

std::shared_ptr<IIteratorVariacaoCambial> TfmVarCambialAmbasMoedas::RecuperarItens()
{
    return Fachada()->RecuperarVariacaoCambialMistas(IdAberto());
}

// Fills all five pages from one item. An item of another kind is left alone before any tab or
// field changes. The reais and foreign-currency results are separate objects and each may be
// absent, so each is tested before its fields are written.
void TfmVarCambialAmbasMoedas::ExibirVariacao(VariacaoCambial& base)
{
    auto* item = dynamic_cast<VariacaoCambialMista*>(&base);
    if (!item)
        return;
    const ApuracaoVCReal* reais = item->GetApuracaoReal();
    const ApuracaoVCEstrangeira* estrangeira = item->GetApuracaoEstrangeira();
    // The third flag is the reais adjustment page, open only when there is a reais result and it
    // says it has an adjustment. The null test must stay on the left of the `&&`.
    HabilitarAbas({true, true, reais && reais->GetIndFichaAjuste(), true, true});
    const IdentificacaoVC* identificacao = item->GetIdentificacaoVC();
    ExibirIdentificacao(identificacao);
    // An item with no identification counts as a sale paid at once, which also decides the panel
    // shown on the consolidated page.
    const bool prestacao = identificacao && identificacao->GetIndicadorPrestacao();
    if (reais) {
        Escrever(QStringLiteral("bvlIdVlAquisicaoReais"), TextoMonetario(reais->GetAquisicao()));
        Escrever(QStringLiteral("bvlIdVlAlienacaoReais"), TextoMonetario(reais->GetAlienacao()));
        ExibirApuracaoReais(apuracaoReais_, *reais, prestacao, true);
        ExibirAjuste(QStringLiteral("bvlAj"), *reais);
    }
    if (estrangeira) {
        Escrever(QStringLiteral("bvlIdVlAquisicaoUS"), TextoMonetario(estrangeira->GetAquisicao()));
        Escrever(QStringLiteral("bvlIdVlAlienacaoUS"), TextoMonetario(estrangeira->GetAlienacao()));
        ExibirApuracaoEstrangeira(apuracaoEstrangeira_, *estrangeira, prestacao, true);
    }

    pnConsolidadoAVista_->setVisible(!prestacao);
    pnConsolidadoPrazo_->setVisible(prestacao);
    const ColecaoImpostoConsolidadoMistoVC* consolidados = item->GetColecaoICM();
    // A missing collection counts as an empty one, so the code below needs to test the count
    // alone.
    const int quantidade = consolidados ? consolidados->Quantidade() : 0;
    // A sale paid at once takes its three values from the first consolidated record and ends here;
    // the grid, hidden by now, is not touched.
    if (!prestacao) {
        if (quantidade > 0) {
            const ImpostoConsolidadoMistoVC* primeiro = consolidados->Primeiro();
            Escrever(QStringLiteral("bvlImpDevido1"), TextoMonetario(primeiro->GetImposto1()));
            Escrever(QStringLiteral("bvlImpDevido2"), TextoMonetario(primeiro->GetImposto2()));
            Escrever(QStringLiteral("bvlImpConsolidado"), TextoMonetario(primeiro->GetImpostoConsolidado()));
        }
        return;
    }
    // The grid is cleared for the number of records before any cell is written. Row 0 holds the
    // headings, so record `i` goes to row `i + 1`: three records fill rows 1 to 3. No total row is
    // written.
    sgImpConsolidado_->Limpar(quantidade);
    int linha = 1;
    for (int i = 0; i < quantidade; ++i) {
        const ImpostoConsolidadoMistoVC& consolidado = *consolidados->GetLista()[static_cast<std::size_t>(i)];
        sgImpConsolidado_->SetTexto(linha, 0, TextoData(consolidado.GetData()));
        sgImpConsolidado_->SetTexto(linha, 1, TextoMonetario(consolidado.GetImposto1()));
        sgImpConsolidado_->SetTexto(linha, 2, TextoMonetario(consolidado.GetImposto2()));
        // The row advances in the last column's call, so this must remain the last of the four
        // writes for a record.
        sgImpConsolidado_->SetTexto(linha++, 3, TextoMonetario(consolidado.GetImpostoConsolidado()));
    }
}

// ---------------------------------------------------------------------------------------------
// Foreign cash

TfmVarCambialAlienacaoEspecie::TfmVarCambialAlienacaoEspecie()
    : TFichaVariacaoCambial(QStringLiteral("Moeda Estrangeira - Espécie"),
                            QStringLiteral("Relação de moedas alienadas"))
{
    // `grade` and `interna` are used again for each page and group: NovaPagina and NovoGrupo point
    // them at the new grid. Widgets must be added to a group before the next one is created, or
    // they would land in the wrong grid.
    QGridLayout* grade = nullptr;
    QWidget* identificacao = NovaPagina(QStringLiteral("tsIdentificacao"), grade);
    int linha = 0;
    QGridLayout* interna = nullptr;
    auto* adquirente = NovoGrupo(QStringLiteral("Adquirente"), identificacao, interna);
    int linhaGrupo = 0;
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlEsNome"), QStringLiteral("Nome"));
    NovoValor(interna, linhaGrupo, QStringLiteral("bvlEsCpfCnpj"), QStringLiteral("CPF/CNPJ"));
    grade->addWidget(adquirente, linha++, 0, 1, 2);
    auto* operacao = NovoGrupo(QStringLiteral("Dados da Operação"), identificacao, interna);
    linhaGrupo = 0;
    // Object names and captions of the sale's fields, in display order. ExibirCustoAlienacao finds
    // the fields by these names, so the two must agree.
    const std::pair<const char*, const char16_t*> linhas[] = {
        {"bvlEsDtAlienacao", u"Data de Alienação"},
        {"bvlEsVlAlienacao", u"Valor de Alienação (R$)"},
        {"bvlEsQuantidade", u"Quant. da moeda alienada"},
        {"bvlEsCusto", u"Custo médio (R$)"},
        {"bvlEsCustoTotal", u"Custo total de aquisição (R$)"},
        {"bvlEsGanho", u"Ganho de capital (R$)"}};
    for (const auto& [nome, legenda] : linhas)
        NovoValor(interna, linhaGrupo, QString::fromLatin1(nome), QString::fromUtf16(legenda));
    grade->addWidget(operacao, linha++, 0, 1, 2);
    auto* consulta = NovoGrupo(QStringLiteral("Consulta"), identificacao, interna);
    navegador_ = new TVeskNavigator(consulta);
    navegador_->setObjectName(QStringLiteral("VeskNavigator"));
    navegador_->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    navegador_->SetHints({QStringLiteral("primeiro"), QStringLiteral("anterior"), QStringLiteral("posterior"),
                          QStringLiteral("último")});
    // The four handlers read `linhas_` and `linhaAtual_` when clicked, not when set up here, so
    // one registration serves every item shown later. First and last go to null when there is no
    // sale line, which blanks the fields.
    navegador_->SetBefore(nbFirst, [this](TVeskNavigator*) {
        IrPara(linhas_ && linhas_->Quantidade() > 0 ? linhas_->Primeiro() : nullptr);
    });
    navegador_->SetBefore(nbLast, [this](TVeskNavigator*) {
        IrPara(linhas_ && linhas_->Quantidade() > 0 ? linhas_->Ultimo() : nullptr);
    });
    // On the last line there is no next one, so the current line is shown again; the prior button
    // does the same on the first line.
    navegador_->SetBefore(nbNext, [this](TVeskNavigator*) {
        IrPara(linhas_ && linhas_->TemProximo(linhaAtual_) ? linhas_->Proximo(linhaAtual_) : linhaAtual_);
    });
    navegador_->SetBefore(nbPrior, [this](TVeskNavigator*) {
        IrPara(linhas_ && linhas_->TemAnterior(linhaAtual_) ? linhas_->Anterior(linhaAtual_) : linhaAtual_);
    });
    interna->addWidget(navegador_, 0, 0, Qt::AlignLeft);
    grade->addWidget(consulta, linha++, 0, 1, 2);
    AdicionarPagina(identificacao, QStringLiteral("Custo/Alienação"));

    // From here `grade` is the second page's grid, so the row count goes back to 0. The title
    // takes row 0 of column 1 and the two values follow from row 1.
    QWidget* apuracao = NovaPagina(QStringLiteral("tsApuracao"), grade);
    linha = 0;
    grade->addWidget(NovoTitulo(QStringLiteral("Valores em Reais"), apuracao), linha++, 1, Qt::AlignRight);
    NovoValor(grade, linha, QStringLiteral("bvlCoGanho"), QStringLiteral("Ganho de capital "));
    NovoValor(grade, linha, QStringLiteral("bvlCoImposto"), QStringLiteral("Imposto devido "));
    AdicionarPagina(apuracao, QStringLiteral("Consolidação da moeda"));
}

std::shared_ptr<IIteratorVariacaoCambial> TfmVarCambialAlienacaoEspecie::RecuperarItens()
{
    return Fachada()->RecuperarVariacaoCambialEspecies(IdAberto());
}

// "01" to "09", then "010", "011": a "0" before the number, whatever its width.
QString TfmVarCambialAlienacaoEspecie::NumeroNaLista(int numero) const
{
    return QStringLiteral("0") + QString::number(numero);
}

// An item that is not foreign cash gets an empty description.
QString TfmVarCambialAlienacaoEspecie::DescricaoNaLista(const VariacaoCambial& item) const
{
    const auto* especie = dynamic_cast<const Especie*>(&item);
    return especie ? especie->GetNomeMoeda() : QString();
}

void TfmVarCambialAlienacaoEspecie::PreencherLista()
{
    // Cleared before the base class fills the list, so that a navigator click handled meanwhile
    // finds no collection and shows blanks instead of following pointers into the old items.
    linhas_ = nullptr;
    linhaAtual_ = nullptr;
    TFichaVariacaoCambial::PreencherLista();
}

// Shows the currency's totals, then opens its first sale line. The totals belong to the item as a
// whole, so moving between sale lines does not rewrite them.
void TfmVarCambialAlienacaoEspecie::ExibirVariacao(VariacaoCambial& base)
{
    auto* especie = dynamic_cast<Especie*>(&base);
    if (!especie)
        return;
    HabilitarAbas({true, true});
    Escrever(QStringLiteral("bvlCoGanho"), TextoMonetario(especie->GetGanhoCapital()));
    Escrever(QStringLiteral("bvlCoImposto"), TextoMonetario(especie->GetImposto()));
    // The collection must be in place before the click below, because the first button's handler
    // takes the line from it. `linhaAtual_` is reset so that no line of the item shown before is
    // kept.
    linhas_ = especie->GetColecaoCAE();
    linhaAtual_ = nullptr;
    navegador_->BtnClick(nbFirst);
}

// The navigator's handlers all end here, which keeps the current line and the fields on screen in
// step. Null is accepted and means no line.
void TfmVarCambialAlienacaoEspecie::IrPara(CustoAlienacaoEspecie* linha)
{
    linhaAtual_ = linha;
    ExibirCustoAlienacao();
}

void TfmVarCambialAlienacaoEspecie::ExibirCustoAlienacao()
{
    // Without a line every field is written as empty text, not skipped, so the values of the line
    // shown before do not stay on screen.
    const CustoAlienacaoEspecie* linha = linhaAtual_;
    Escrever(QStringLiteral("bvlEsNome"), linha ? linha->GetNomeAdquirente() : QString());
    Escrever(QStringLiteral("bvlEsCpfCnpj"),
             linha ? Formatador::FormatarCPFCNPJ(linha->GetAdquirente()) : QString());
    Escrever(QStringLiteral("bvlEsDtAlienacao"), linha ? TextoData(linha->GetDataAlienacao()) : QString());
    Escrever(QStringLiteral("bvlEsVlAlienacao"), linha ? TextoMonetario(linha->GetAlienacao()) : QString());
    // The quantity of currency sold goes through the same formatting as the amounts in reais; only
    // the caption tells them apart.
    Escrever(QStringLiteral("bvlEsQuantidade"),
             linha ? TextoMonetario(linha->GetQuantidadeAlienada()) : QString());
    Escrever(QStringLiteral("bvlEsCusto"), linha ? TextoMonetario(linha->GetCusto()) : QString());
    Escrever(QStringLiteral("bvlEsCustoTotal"), linha ? TextoMonetario(linha->GetCustoTotal()) : QString());
    Escrever(QStringLiteral("bvlEsGanho"), linha ? TextoMonetario(linha->GetGanhoCapital()) : QString());
}
