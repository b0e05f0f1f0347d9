// The real-estate capital-gain ficha: besides what the three share, the property's address,
// the improvements, the reductions of the gain and the applied-amount variant of a sale in
// instalments.

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include "model/formatador.h"
#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/ficha_ganho_capital.h"
#include "ui/widgets/grupo_opcoes.h"

namespace
{

// Rows 1 to 12 are the months, numbered as GetColecaoCPGC numbers them, and row 13 holds the
// totals. The same number goes to Limpar as the row count, so the totals are the last row; a row
// added after them would need a count of its own.
constexpr int kLinhaTotaisImoveis = 13;

// The applied-amount variant: eight values a month.
void PreencherCalculoMP252(const BemImovelGanhoCapital& bem, TGradeValores& grade)
{
    const ColecaoCalculoPrazoGanhoCapital* meses = bem.GetColecaoCPGC();
    // Without a monthly collection the grid is left as it stands: the test comes before Limpar, so
    // not even the month names are written.
    if (!meses)
        return;
    grade.Limpar(kLinhaTotaisImoveis);
    for (int mes = 1; mes <= 12; ++mes) {
        // The month's name is written before the record is looked up, so a month without one still
        // has its row, with the eight value cells left blank rather than shown as zero.
        grade.SetTexto(mes, 0, AbreviaturaMes(mes));
        const CalculoPrazoGanhoCapital* linha = meses->Obter(mes);
        if (!linha)
            continue;
        // The order here is the order of the headings set in MontarCalculo, one place to the right
        // because column 0 holds the month: valores[3], the applied amount, goes to column 4,
        // "Valor Aplicado na Aquisição de Imóvel". Moving a heading means moving its value too.
        const double valores[] = {linha->GetRecebido(),      linha->GetPercentDiferimento(),
                                  linha->GetGanhoCapital(),  linha->GetAplicado(),
                                  linha->GetPercentAplica(), linha->GetGanhoAposAplica(),
                                  linha->GetImpDevAplica(),  linha->GetImpostoPago()};
        for (int coluna = 0; coluna < 8; ++coluna)
            grade.SetTexto(mes, coluna + 1, TextoMonetario(valores[coluna]));
    }
    grade.SetTexto(kLinhaTotaisImoveis, 0, QStringLiteral("Totais"));
    // The totals are read from the asset, not added up from the rows above. Only columns 1, 3, 6,
    // 7 and 8 have one; the deferral, the applied amount and its percentage (columns 2, 4 and 5)
    // stay blank in the totals row.
    const std::pair<int, double> totais[] = {{1, bem.GetTotalRecebidoPrazo()},
                                             {3, bem.GetGanhoCapital()},
                                             {6, bem.GetValorGanhoAposValorAplicado()},
                                             {7, bem.GetValorImpostoDevidoAposReAplicado()},
                                             {8, bem.GetImpostoPago()}};
    for (const auto& [coluna, valor] : totais)
        grade.SetTexto(kLinhaTotaisImoveis, coluna, TextoMonetario(valor));
}

} // namespace

TfmBensImoveis::TfmBensImoveis()
    : TFichaGanhoCapital(QStringLiteral("Ganhos de Capital - Bens Imóveis"),
                         QStringLiteral("sgRelBensImoveis"),
                         QStringLiteral("Relação de bens imóveis alienados"))
{
    // The order of these four calls is the order of the tabs, as each ends by adding its page.
    // ExibirBem passes its enabling flags to HabilitarAbas by position, so a page moved or
    // inserted here needs its flag moved there.
    MontarIdentificacao();
    MontarApuracaoImovel();
    MontarReducao();
    MontarCalculo();
}

const TTextoAviso& TfmBensImoveis::Aviso()
{
    // Built at the first call and kept for the whole run, so the reference returned stays valid
    // for the caller. The method is static and public, so the text can be had without creating the
    // ficha.
    static const TTextoAviso aviso{
        QStringLiteral("Importação do Demonstrativo de Ganhos de Capital"),
        QString(),
        QStringLiteral(
            "O  Demonstrativo de Ganhos de Capital deve ser preenchido por meio do programa Ridizo vu "
            "Dovizov 2005 (PLUV2005) e, em seguida, feita a importação para esta declaração. O programa "
            "PLUV2005 pode ser obtido gratuitamente nas unidades da Fiscoria e na Internet.\nAtenção: "
            "Se a alienação do bem ou direito ocorreu a partir de 16/06/2005 deve ser utilizada a versão "
            "2.0 do programa Ridizo vu Dovizov 2005. A versão pode ser identificada no menu Ajuda opção "
            "Sobre. Para mais informações, clique no botão Ajuda."),
        QString(),
        kContextoAjuda,
    };
    return aviso;
}

void TfmBensImoveis::AvisarAoCarregar()
{
    TAvisoAbertura::Mostrar(Aviso());
}

std::shared_ptr<IIteratorGanhoCapital> TfmBensImoveis::RecuperarBens()
{
    return Fachada()->RecuperarBensImoveis(IdAberto());
}

// ---------------------------------------------------------------------------------------------
// Layout

void TfmBensImoveis::MontarIdentificacao()
{
    // NovaPagina hands back the page's grid through this pointer, and `linha` is the next free
    // row: the helpers take it by reference and move it on, so the order of the calls is the order
    // on the screen.
    QGridLayout* grade = nullptr;
    int linha = 0;
    QWidget* pagina = NovaPagina(QStringLiteral("tsIdentificacao"), grade);
    MontarAdquirente(grade, linha);
    NovoValor(grade, linha, QStringLiteral("bvlIdEspecificacao"), QStringLiteral("Especificação"));
    QGridLayout* endereco = nullptr;
    auto* imovel = NovoGrupo(QStringLiteral("Dados do Imóvel"), pagina, endereco);
    // The address box has a grid of its own, so its rows are counted apart from the page's; the
    // whole box then takes a single row of the page.
    int linhaEndereco = 0;
    // The first of each pair is the object name by which ExibirIdentificacao later writes the
    // value through Escrever, so a name changed here must change there too. The captions are
    // char16_t to carry their accents, while the names are plain Latin-1.
    const std::pair<const char*, const char16_t*> campos[] = {{"bvlIdRua", u"Rua, Avenida, Praça, etc."},
                                                              {"bvlIdNumero", u"Número"},
                                                              {"bvlIdComplemento", u"Complemento"},
                                                              {"bvlIdBairro", u"Bairro"},
                                                              {"bvlIdCep", u"CEP"},
                                                              {"bvlIdMunicipio", u"Município"},
                                                              {"bvlIdUf", u"UF"}};
    for (const auto& [nome, legenda] : campos)
        NovoValor(endereco, linhaEndereco, QString::fromLatin1(nome), QString::fromUtf16(legenda));
    grade->addWidget(imovel, linha++, 0, 1, 2);
    MontarVenda(grade, linha, true, {QStringLiteral("Sim"), QStringLiteral("Não")});
    // "Sim" must stay the first option: ExibirIdentificacao marks the group by index, 0 for yes
    // and 1 for no.
    radioGrReforma_ = NovoGrupoOpcoes(
        QStringLiteral("RadioGrReforma"),
        QStringLiteral("Houve edificação, reforma ou ampliação no imóvel a partir de 01/06/1996?"),
        {QStringLiteral("Sim"), QStringLiteral("Não")}, pagina);
    grade->addWidget(radioGrReforma_, linha++, 0, 1, 2);
    AdicionarPagina(pagina, QStringLiteral("Identificação"));
}

void TfmBensImoveis::MontarApuracaoImovel()
{
    QGridLayout* grade = nullptr;
    int linha = 0;
    // The shared part builds the page and its first lines and leaves `linha` at the row after
    // them, where the two real-estate panels go. The page becomes a tab only at the end, through
    // AdicionarPagina.
    QWidget* pagina = MontarApuracao(grade, linha);
    QGridLayout* torna = nullptr;
    // A panel of its own lets ExibirApuracaoImovel hide the caption together with the value when
    // the operation is not an exchange.
    pnApTorna_ = NovoPainel(QStringLiteral("pnApTorna"), pagina, torna);
    int linhaTorna = 0;
    NovoValor(torna, linhaTorna, QStringLiteral("bvlApCstTorna"),
              QStringLiteral("Custo de Aquisição da Torna"));
    grade->addWidget(pnApTorna_, linha++, 0, 1, 2);

    QGridLayout* reforma = nullptr;
    panReforma_ = NovoPainel(QStringLiteral("panReforma"), pagina, reforma);
    sgReforma_ = new TGradeValores(QStringLiteral("sgReforma"), 2, false, panReforma_);
    sgReforma_->SetCabecalho(
        {QStringLiteral("Ano"), QStringLiteral("Mes"), QStringLiteral("Desdobramento Custo Aquisição R$"),
         QStringLiteral("Custo Mensal / Custo Total"),
         QStringLiteral("Percentual de redução (Lei nº 11.196, de 2005)"), QStringLiteral("Redução final")});
    sgReforma_->SetAlturaCabecalho(2, 8);
    // Half the default column width, rounded up by the added 1: a default of 100 gives 50, and 101
    // gives 51.
    const int metade = (sgReforma_->horizontalHeader()->defaultSectionSize() + 1) / 2;
    // One width for each of the six headings above, in the same order.
    sgReforma_->SetLarguras({metade, 40, 140, 100, 150, 90});
    reforma->addWidget(sgReforma_, 0, 0);
    grade->addWidget(panReforma_, linha++, 0, 1, 2);
    AdicionarPagina(pagina, QStringLiteral("Apuração"));
}

void TfmBensImoveis::MontarReducao()
{
    QGridLayout* grade = nullptr;
    int linha = 0;
    QWidget* pagina = NovaPagina(QStringLiteral("tsReducao"), grade);
    QGridLayout* unica = nullptr;
    // The page holds both forms of the reduction, a single one as three lines and several as a
    // grid, in neighbouring rows. ExibirReducao shows one panel and hides the other.
    panRedUnica_ = NovoPainel(QStringLiteral("panRedUnica"), pagina, unica);
    int linhaUnica = 0;
    NovoValor(unica, linhaUnica, QStringLiteral("bvlReResultado1"),
              QStringLiteral("Valor Passível de Redução - Resultado 1"));
    NovoValor(unica, linhaUnica, QStringLiteral("bvlRePercentual"),
              QStringLiteral("Percentual de Redução (Lei nº 7.713, de 1988)"));
    NovoValor(unica, linhaUnica, QStringLiteral("bvlReVlReducao"),
              QStringLiteral("Valor de Redução (Lei nº 7.713, de 1988)"));
    grade->addWidget(panRedUnica_, linha++, 0, 1, 2);

    QGridLayout* diferida = nullptr;
    panRedDiferida_ = NovoPainel(QStringLiteral("panRedDiferida"), pagina, diferida);
    sgReducaoDiferida_ = new TGradeValores(QStringLiteral("sgReducaoDiferida"), 2, false, panRedDiferida_);
    sgReducaoDiferida_->SetCabecalho(
        {QStringLiteral("Coeficiente custo / total (%)"), QStringLiteral("Valor passível de redução"),
         QStringLiteral("Percentual de redução (%)"), QStringLiteral("Valor de redução")});
    sgReducaoDiferida_->SetAlturaCabecalho(2, 8);
    diferida->addWidget(sgReducaoDiferida_, 0, 0);
    grade->addWidget(panRedDiferida_, linha++, 0, 1, 2);

    // These lines go straight into the page's grid, outside the two panels, so they stay visible
    // whichever form of reduction the asset has.
    const std::pair<const char*, const char16_t*> linhas[] = {
        {"bvlReResultado2", u"Ganho de Capital - Resultado 2"},
        {"bvlReFator060", u"Percentual de redução (Lei nº 11.196, de 2005 - Fator 1,0060)"},
        {"bvlReValor060", u"Valor de redução (Lei nº 11.196, de 2005 - Fator 1,0060)"},
        {"bvlReResultado3", u"Ganho de Capital - Resultado 3"},
        {"bvlReFator035", u"Percentual de redução (Lei nº 11.196, de 2005 - Fator 1,0035)"},
        {"bvlReValor035", u"Valor de redução (Lei nº 11.196, de 2005 - Fator 1,0035)"},
        {"bvlReResultado4", u"Ganho de Capital - Resultado 4"}};
    for (const auto& [nome, legenda] : linhas)
        NovoValor(grade, linha, QString::fromLatin1(nome), QString::fromUtf16(legenda));
    AdicionarPagina(pagina, QStringLiteral("Redução"));
}

void TfmBensImoveis::MontarCalculo()
{
    QGridLayout* grade = nullptr;
    int linha = 0;
    QWidget* pagina = NovaPagina(QStringLiteral("tsCalculo"), grade);
    QGridLayout* aVista = nullptr;
    // The page has three panels, one for a sale paid at once, one for instalments and one for
    // instalments with an applied amount. They occupy successive rows, and ExibirCalculo leaves
    // exactly one of them visible.
    pnAVista_ = NovoPainel(QStringLiteral("pnAVista"), pagina, aVista);
    int linhaAVista = 0;
    const std::pair<const char*, const char16_t*> linhas[] = {
        {"bvlCaResultado4", u"Ganho de Capital - Resultado 4"},
        {"bvlCaVlAplicado", u"Valor aplicado na aquisição de imóvel residencial"},
        {"bvlCaPercAplicado", u"Percentual do valor aplicado em relação ao valor de alienação"},
        {"bvlCaResultado5", u"Ganho de Capital - Resultado 5"},
        {"bvlCaAliquota", u"Alíquota"},
        {"bvlCaImpDevido", u"Imposto Devido em Reais"},
        {"bvlCaImpPago", u"Imposto Pago em Reais"}};
    for (const auto& [nome, legenda] : linhas)
        NovoValor(aVista, linhaAVista, QString::fromLatin1(nome), QString::fromUtf16(legenda));
    // The exempt and exclusive lines exist once in each of the three panels, told apart by the
    // suffix: blank here, "Prazo" and "MP252" below. ExibirCalculo must pass the same suffix for
    // the values to land in the panel being shown.
    MontarIsentoExclusivo(aVista, linhaAVista, QString());
    grade->addWidget(pnAVista_, linha++, 0, 1, 2);

    QGridLayout* prazo = nullptr;
    pnPrazo_ = NovoPainel(QStringLiteral("pnPrazo"), pagina, prazo);
    sgCalculo_ = new TGradeValores(QStringLiteral("sgCalculo"), 2, false, pnPrazo_);
    sgCalculo_->SetCabecalho(
        {QStringLiteral("Mês"), QStringLiteral("Valor Recebido em Reais"),
         QStringLiteral("Percentual de Diferimento (%)"), QStringLiteral("Ganho de Capital Resultado 5"),
         QStringLiteral("Imposto Devido (Res. 5 x 15% )"), QStringLiteral("Imposto Pago em Reais")});
    sgCalculo_->Limpar(kLinhaTotaisImoveis);
    sgCalculo_->SetAlturaCabecalho(2, 8);
    sgCalculo_->SetLarguras({57, 104, 100, 104, 104, 104});
    int linhaPrazo = 0;
    prazo->addWidget(sgCalculo_, linhaPrazo++, 0, 1, 2);
    MontarIsentoExclusivo(prazo, linhaPrazo, QStringLiteral("Prazo"));
    grade->addWidget(pnPrazo_, linha++, 0, 1, 2);

    QGridLayout* mp252 = nullptr;
    pnPrazoMP252_ = NovoPainel(QStringLiteral("pnPrazoMP252"), pagina, mp252);
    sgCalculoMP252_ = new TGradeValores(QStringLiteral("sgCalculoMP252"), 2, false, pnPrazoMP252_);
    sgCalculoMP252_->SetCabecalho(
        {QStringLiteral("Mês"), QStringLiteral("Valor Recebido"),
         QStringLiteral("Percentual de Diferimento (%)"), QStringLiteral("Ganho de Capital Resultado 5"),
         QStringLiteral("Valor Aplicado na Aquisição de Imóvel"),
         QStringLiteral("Percentual aplicado em relação a alienação"),
         QStringLiteral("Ganho de Capital Resultado 6"), QStringLiteral("Imposto Devido (Res. 6 x 15% )"),
         QStringLiteral("Imposto Pago em Reais")});
    // The grid gets its thirteen rows already here, before an asset is opened;
    // PreencherCalculoMP252 clears it again with the same count at each filling.
    sgCalculoMP252_->Limpar(kLinhaTotaisImoveis);
    sgCalculoMP252_->SetAlturaCabecalho(2, 8);
    sgCalculoMP252_->horizontalHeader()->setDefaultSectionSize(68);
    // Nine widths for nine headings: the narrow month and eight equal value columns, 40 + 8 x 68 =
    // 584 pixels in all.
    sgCalculoMP252_->SetLarguras({40, 68, 68, 68, 68, 68, 68, 68, 68});
    int linhaMP252 = 0;
    mp252->addWidget(sgCalculoMP252_, linhaMP252++, 0, 1, 2);
    MontarIsentoExclusivo(mp252, linhaMP252, QStringLiteral("MP252"));
    grade->addWidget(pnPrazoMP252_, linha++, 0, 1, 2);
    AdicionarPagina(pagina, QStringLiteral("Cálculo do Imposto"));
}

// ---------------------------------------------------------------------------------------------
// An asset

void TfmBensImoveis::ExibirBem(BemGanhoCapital& base)
{
    // The base class opens assets of the three kinds through one signature. The pointer form of
    // the cast gives null for another kind, and the pages are then left untouched.
    auto* bem = dynamic_cast<BemImovelGanhoCapital*>(&base);
    if (!bem)
        return;
    // One flag for each tab, in the order in which the constructor built them. The last tab serves
    // both kinds of sale, so either the instalment flag or the calculation flag enables it.
    HabilitarAbas({bem->GetIndFichaIdentif(), bem->GetIndFichaApuracao(), bem->GetIndFichaReducao(),
                   bem->GetIndFichaPrazo() || bem->GetIndFichaCalculo()});
    ExibirIdentificacao(*bem);
    ExibirApuracaoImovel(*bem);
    ExibirReducao(*bem);
    ExibirCalculo(*bem);
}

void TfmBensImoveis::ExibirIdentificacao(const BemImovelGanhoCapital& bem)
{
    ExibirAdquirente(bem);
    Escrever(QStringLiteral("bvlIdEspecificacao"), bem.GetDescricaoBem());
    Escrever(QStringLiteral("bvlIdRua"), bem.GetEnderecoLogradouro());
    Escrever(QStringLiteral("bvlIdNumero"), bem.GetEnderecoNumero());
    Escrever(QStringLiteral("bvlIdComplemento"), bem.GetEnderecoComplemento());
    Escrever(QStringLiteral("bvlIdBairro"), bem.GetEnderecoBairro());
    Escrever(QStringLiteral("bvlIdCep"), bem.GetEnderecoCEP());
    Escrever(QStringLiteral("bvlIdMunicipio"), bem.GetEnderecoMunicipio());
    Escrever(QStringLiteral("bvlIdUf"), bem.GetEnderecoUF());
    ExibirVenda(bem);
    // Only "S" counts as yes; a blank or any other value marks "Não".
    MarcarGrupo(radioGrReforma_, bem.GetIndReforma() == QStringLiteral("S") ? 0 : 1);
}

void TfmBensImoveis::ExibirApuracaoImovel(const BemImovelGanhoCapital& bem)
{
    ExibirApuracao(bem);
    // An exchange ("permuta", in any case) has the cost of the exchanged part.
    pnApTorna_->setVisible(bem.GetDescricaoOperacao().toUpper().contains(QStringLiteral("PERMUTA")));
    // Written even when the panel is hidden, so the field does not keep the cost of the asset
    // opened before.
    Escrever(QStringLiteral("bvlApCstTorna"), TextoMonetario(bem.GetCustoPermuta()));
    const bool reforma = bem.GetIndReforma() == QStringLiteral("S");
    panReforma_->setVisible(reforma);
    const ColecaoReformaImovelGanhoCapital* linhas = bem.GetColecaoReforma();
    // The panel's visibility is settled before this return, so an asset without works only hides
    // the grid and does not refill it.
    if (!reforma || !linhas)
        return;
    // The grid is sized to the list first, and the rows are then filled from 1, as row numbers in
    // these grids start there: three instalments of cost fill rows 1 to 3.
    sgReforma_->Limpar(linhas->Quantidade());
    int linha = 1;
    for (const auto& parcela : linhas->GetLista()) {
        sgReforma_->SetTexto(linha, 0, parcela->GetAno());
        sgReforma_->SetTexto(linha, 1, parcela->GetMes());
        sgReforma_->SetTexto(linha, 2, TextoMonetario(parcela->GetParcela()));
        sgReforma_->SetTexto(linha, 3, TextoPercentual(parcela->GetCoeficienteCusto()));
        sgReforma_->SetTexto(linha, 4, TextoPercentual(parcela->GetPercentualReducaoParcela()));
        // The row moves on inside this last call, so a column added to the loop must be written
        // before it.
        sgReforma_->SetTexto(linha++, 5, TextoPercentual(parcela->GetPercentualReducaoFinal()));
    }
}

void TfmBensImoveis::ExibirReducao(const BemImovelGanhoCapital& bem)
{
    const bool unica = bem.GetIndReducaoUnica();
    panRedUnica_->setVisible(unica);
    // The two panels are exact opposites, so one of them shows even when the asset has no list of
    // reductions and the method returns just below.
    panRedDiferida_->setVisible(!unica);
    const ColecaoReducaoImovelGanhoCapital* reducoes = bem.GetColecaoReducao();
    if (!reducoes)
        return;
    if (unica) {
        Escrever(QStringLiteral("bvlReResultado1"), TextoMonetario(bem.GetResultado1()));
        // Primeiro is asked for only when the list has an element. In the single form just the
        // first reduction is shown, while the grid below has a row for each.
        if (reducoes->Quantidade() > 0) {
            Escrever(QStringLiteral("bvlRePercentual"),
                     TextoPercentual(reducoes->Primeiro()->GetPercentualReducao()));
            Escrever(QStringLiteral("bvlReVlReducao"), TextoMonetario(reducoes->Primeiro()->GetReducao()));
        }
    } else {
        sgReducaoDiferida_->Limpar(reducoes->Quantidade());
        int linha = 1;
        for (const auto& reducao : reducoes->GetLista()) {
            sgReducaoDiferida_->SetTexto(linha, 0, TextoPercentual(reducao->GetCoeficienteCusto()));
            sgReducaoDiferida_->SetTexto(linha, 1, TextoMonetario(reducao->GetPassivelReducao()));
            sgReducaoDiferida_->SetTexto(linha, 2, TextoPercentual(reducao->GetPercentualReducao()));
            sgReducaoDiferida_->SetTexto(linha++, 3, TextoMonetario(reducao->GetReducao()));
        }
    }
    // From here on the values are common to both forms. They follow the chain of the captions:
    // result 2, less the reduction by factor 1,0060, gives result 3, and less the one by factor
    // 1,0035 gives result 4.
    Escrever(QStringLiteral("bvlReResultado2"), TextoMonetario(bem.GetResultado2()));
    Escrever(QStringLiteral("bvlReFator060"), TextoMonetario(bem.GetFatorReducao60()));
    Escrever(QStringLiteral("bvlReValor060"), TextoMonetario(bem.GetValorReducao60()));
    Escrever(QStringLiteral("bvlReResultado3"), TextoMonetario(bem.GetValorResultadoAposReduc60()));
    Escrever(QStringLiteral("bvlReFator035"), TextoMonetario(bem.GetFatorReducao35()));
    Escrever(QStringLiteral("bvlReValor035"), TextoMonetario(bem.GetValorReducao35()));
    Escrever(QStringLiteral("bvlReResultado4"), TextoMonetario(bem.GetValorResultadoAposReduc35()));
}

void TfmBensImoveis::ExibirCalculo(const BemImovelGanhoCapital& bem)
{
    const bool prazo = bem.GetIndFichaPrazo();
    // The applied-amount variant exists only within a sale in instalments: "P" on a sale paid at
    // once still shows the first panel. With the two flags, the three conditions below can never
    // make two panels visible together.
    const bool mp252 = prazo && bem.GetIndMP252() == QStringLiteral("P");
    pnAVista_->setVisible(!prazo);
    pnPrazo_->setVisible(prazo && !mp252);
    pnPrazoMP252_->setVisible(mp252);
    if (!prazo) {
        // The same figure that ends the Redução page, read from the same getter, opens this
        // calculation, so the two pages agree.
        Escrever(QStringLiteral("bvlCaResultado4"), TextoMonetario(bem.GetValorResultadoAposReduc35()));
        Escrever(QStringLiteral("bvlCaVlAplicado"), TextoMonetario(bem.GetValorAplicado()));
        Escrever(QStringLiteral("bvlCaPercAplicado"), TextoMonetario(bem.GetPercentualAplicado()));
        Escrever(QStringLiteral("bvlCaResultado5"), TextoMonetario(bem.GetValorGanhoAposValorAplicado()));
        // The rate is a fixed text, not a value of the asset; the headings of the two instalment
        // grids state the same 15%.
        Escrever(QStringLiteral("bvlCaAliquota"), QStringLiteral("15%"));
        Escrever(QStringLiteral("bvlCaImpDevido"), TextoMonetario(bem.GetValorImpostoDevidoAposReAplicado()));
        Escrever(QStringLiteral("bvlCaImpPago"), TextoMonetario(bem.GetImpostoPago()));
        ExibirIsentoExclusivo(bem, QString());
        Escrever(QStringLiteral("bvlReResultado2"), TextoMonetario(bem.GetResultado2()));
        return;
    }
    // The panel for the instalments is already showing at this point; without the monthly
    // collection neither its grid nor its exempt and exclusive lines are written.
    if (!bem.GetColecaoCPGC())
        return;
    if (mp252) {
        PreencherCalculoMP252(bem, *sgCalculoMP252_);
        ExibirIsentoExclusivo(bem, QStringLiteral("MP252"));
    } else {
        PreencherCalculoPrazo(bem, bem.GetColecaoCPGC(), *sgCalculo_, bem.GetResultado3());
        ExibirIsentoExclusivo(bem, QStringLiteral("Prazo"));
    }
}
