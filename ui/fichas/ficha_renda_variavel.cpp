/*
 * Shows one month of a year's variable-income gains at a time: amounts typed per market, common
 * and day-trade, above the results and taxes the facade computes. Leaving a typed field drives the
 * flow: SairValor validates it, Gravar copies the whole screen into the month's record and saves
 * it, and ExibirValoresCalculados then reads the computed amounts back. Widgets, declaration and
 * current month are shared through Impl, and nothing is stored until a month has been loaded.
 * Switching months therefore saves under the old month before the new one is set. January differs,
 * since its losses brought from before are typed instead of computed.
 */
#include "ui/fichas/ficha_renda_variavel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "model/renda_variavel.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"

namespace
{

// Months are numbered 1 to 12 in the record lookup, the facade calls and the button ids; just the
// arrays below and Impl::meses are indexed with month - 1.
constexpr int kQuantidadeMeses = 12;

// One row of the market grid: its caption, the object names of its two fields, and the enumerator
// that serves both as index into Impl::comuns and Impl::dayTrade and as key of the stored amount.
struct LinhaMercado {
    const char16_t* legenda;
    const char* comum;
    const char* dayTrade;
    GanhosLiquidosPerdas::Mercado mercado;
};

using M = GanhosLiquidosPerdas;
// The table's order gives the rows on screen, while the enumerators give the tab order, so the two
// should agree. Each market needs exactly one entry: one left out would zero-fill the last row and
// leave a null field pointer, and one repeated would overwrite the pointers of the row before it.
const LinhaMercado kMercados[M::QuantidadeMercados] = {
    {u"Mercado à vista - ações", "meComunsMercVistaAcoes", "meDayTradeMercVistaAcoes", M::MercVistaAcoes},
    {u"Mercado à vista - ouro", "meComunsMercVistaOuro", "meDayTradeMercVistaOuro", M::MercVistaOuro},
    {u"Mercado à vista - ouro at. fin. fora bolsa", "meComunsMercVistaOuroFora",
     "meDayTradeMercVistaOuroFora", M::MercVistaOuroFora},
    {u"Mercado de opções - ações", "meComunsOpcoesAcoes", "meDayTradeOpcoesAcoes", M::MercOpcoesAcoes},
    {u"Mercado de opções - ouro", "meComunsOpcoesOuro", "meDayTradeOpcoesOuro", M::MercOpcoesOuro},
    {u"Mercado de opções - fora de bolsa", "meComunsOpcoesForaBolsa", "meDayTradeOpcoesForaBolsa",
     M::MercOpcoesForaBolsa},
    {u"Mercado de opções - outros", "meComunsOpcoesOutros", "meDayTradeOpcoesOutros", M::MercOpcoesOutros},
    {u"Mercado futuro - dólar dos EUA", "meComunsFuturoDolarEUA", "meDayTradeFuturoDolarEUA",
     M::MercFuturoDolarEUA},
    {u"Mercado futuro - índices", "meComunsFuturoIndices", "meDayTradeFuturoIndices", M::MercFuturoIndices},
    {u"Mercado futuro - juros", "meComunsFuturoJuros", "meDayTradeFuturoJuros", M::MercFuturoJuros},
    {u"Mercado futuro - outros", "meComunsFuturoOutros", "meDayTradeFuturoOutros", M::MercFuturoOutros},
    {u"Mercado a termo - ações/ouro", "meComunsTermoAcoesOuro", "meDayTradeTermoAcoesOuro",
     M::MercTermoAcoesOuro},
    {u"Mercado a termo - outros", "meComunsTermoOutros", "meDayTradeTermoOutros", M::MercTermoOutros},
};

// Besides naming the buttons, these give their captions: MontarBarraMeses skips the first three
// characters and uppercases the rest, so "ttbJan" shows as "JAN". Another prefix length would
// break the captions.
const char* const kBotoesMeses[kQuantidadeMeses] = {"ttbJan", "ttbFev", "ttbMar", "ttbAbr",
                                                    "ttbMai", "ttbJun", "ttbJul", "ttbAgo",
                                                    "ttbSet", "ttbOut", "ttbNov", "ttbDez"};
const char16_t* const kNomesMeses[kQuantidadeMeses] = {u"JANEIRO",  u"FEVEREIRO", u"MARÇO",    u"ABRIL",
                                                       u"MAIO",     u"JUNHO",     u"JULHO",    u"AGOSTO",
                                                       u"SETEMBRO", u"OUTUBRO",   u"NOVEMBRO", u"DEZEMBRO"};

const QString kCabecalho = QStringLiteral("GANHOS LÍQUIDOS OU PERDAS - ");
const QString kLimiteLei =
    QStringLiteral("O imposto na fonte previsto na Lei nº 11.033/2004 não pode ser maior que "
                   "o imposto devido menos o imposto na fonte day-trade");

// The light grey of the computed amounts.
QColor CorCalculada(const QWidget&)
{
    return {0xE3, 0xE3, 0xE3};
}

// The amounts the ficha computes are disabled, yet they are what the user reads: their text
// keeps the normal colour instead of the style's pale grey on the grey background.
void Colorir(QWidget* campo, const QColor& cor)
{
    // A changed copy is set back on the widget, so the roles not touched here keep the colours
    // they had.
    QPalette cores = campo->palette();
    cores.setColor(QPalette::Base, cor);
    cores.setColor(QPalette::Disabled, QPalette::Text, cores.color(QPalette::Active, QPalette::Text));
    campo->setPalette(cores);
}

// A computed amount: read-only, out of the tab order, greyed.
void TornarCalculado(TEditValor* campo)
{
    // Negatives are allowed because a month's result may be a loss. A caller whose field must not
    // show one has to turn this off again afterwards, as MontarCalculos does for the carried
    // losses.
    campo->SetPermiteNegativo(true);
    campo->setReadOnly(true);
    campo->setEnabled(false);
    campo->setFocusPolicy(Qt::NoFocus);
    Colorir(campo, CorCalculada(*campo));
}

// Results, bases and taxes due show "0,00"; every other amount shows nothing for zero.
void MostrarValor(TEditValor* campo, double valor, bool zeroVisivel = false)
{
    // For a zero amount, the first form gives "0,00" and the second an empty field.
    campo->setText(zeroVisivel ? Formatador::FormatarValor(valor) : TEditValor::TextoDoValor(valor));
}

} // namespace

// The screen's widgets and its state. The pointers own nothing: the widgets belong to their Qt
// parents, are created by MontarTela and stay valid until the destructor deletes them.
struct TFMRendaVariavel::Impl {
    // Indexed by month - 1, unlike grupoMeses, whose button ids are the months themselves.
    std::array<QToolButton*, kQuantidadeMeses> meses{};
    QButtonGroup* grupoMeses = nullptr;
    QLabel* lGanhosPerdas = nullptr;
    // Indexed by the market enumerator, not by the row on screen.
    std::array<TEditValor*, M::QuantidadeMercados> comuns{};
    std::array<TEditValor*, M::QuantidadeMercados> dayTrade{};

    TEditValor* meResultadoComum = nullptr;
    TEditValor* meResultadoDayTrade = nullptr;
    // The losses brought in from earlier months: typed in January, computed and locked from
    // February on.
    TEditValor* meNegativoOpComuns = nullptr;
    TEditValor* meNegativoOpDayTrade = nullptr;
    TEditValor* meBaseCalculoComum = nullptr;
    TEditValor* meBaseCalculoDayTrade = nullptr;
    TEditValor* mePrejuizoComum = nullptr;
    TEditValor* mePrejuizoDayTrade = nullptr;
    TBevelLabel* meAliquotaOutrosComum = nullptr;
    TBevelLabel* meAliquotaOutrosDtrade = nullptr;
    TEditValor* meImpostoDevidoComum = nullptr;
    TEditValor* meImpostoDevidoDayTrade = nullptr;

    TEditValor* meRendaVarTotalDevido = nullptr;
    TEditValor* meIRFonteDayTradeMes = nullptr;
    TEditValor* meRendaVarFonteAnteriores = nullptr;
    TEditValor* meRendaVarFonteCompensar = nullptr;
    // Typed, but locked at "0,00" by TravarImpostoLei while the day-trade withholding covers the
    // tax due.
    TEditValor* meImpRendaFonteLei = nullptr;
    TEditValor* MEImpostoPagarRendaVariavel = nullptr;
    TEditValor* MEImpostoPagoRendaVariavel = nullptr;

    // A copy: the ficha may outlive the object it was activated with.
    std::optional<IdDeclaracao> id;
    // The month RegistroMes looks up, so it must change after the old month is saved and before
    // the new one is read. Kept within 1 to 12 by the methods that set it.
    int mes = 1;
    // A month was loaded on screen for `id`: switching months stores it first.
    bool mesCarregado = false;
    // The Law 11.033 field was refused and the focus is on its way back to it.
    bool voltandoAoImpostoLei = false;
};

// The focus control is set after MontarTela because the market fields do not exist before it.
TFMRendaVariavel::TFMRendaVariavel()
    : TFrameGenerico(QStringLiteral("Demonstrativo de Renda Variável")), d_(std::make_unique<Impl>())
{
    setProperty("helpContext", kContextoAjuda);
    MontarTela();
    // The first common market is where typing starts, whichever way the ficha is reached.
    SetControleFoco(d_->comuns[0]);
}

TFMRendaVariavel::~TFMRendaVariavel()
{
    // A field losing the focus while the ficha goes away writes nothing.
    d_->id.reset();
    // The children are deleted here, while d_ still exists. Left to the base class they would go
    // after d_ had been destroyed, and a field losing the focus on its way out would call
    // SairValor on a dead Impl. Direct children are enough, since each one deletes its own
    // descendants.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// ---------------------------------------------------------------------------------------------
// Layout

void TFMRendaVariavel::MontarTela()
{
    // The row counter is handed by reference from one builder to the next, so their order is the
    // order on screen. The headings take rows 0 and 1, and the markets start at row 2.
    auto* layout = new QVBoxLayout(this);
    MontarBarraMeses(layout);
    d_->lGanhosPerdas = new QLabel(kCabecalho + NomeMes(1), this);
    d_->lGanhosPerdas->setObjectName(QStringLiteral("lGanhosPerdas"));
    QFont negrito = d_->lGanhosPerdas->font();
    negrito.setBold(true);
    d_->lGanhosPerdas->setFont(negrito);
    layout->addWidget(d_->lGanhosPerdas);

    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("sbRendaVariavel"));
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget(rolagem);
    auto* grade = new QGridLayout(conteudo);
    int linha = 0;
    auto* tipo = new QLabel(QStringLiteral("Tipo de Mercado/Ativo"), conteudo);
    tipo->setFont(negrito);
    // Spans both heading rows, beside "Operações" on the first and its two column titles on the
    // second.
    grade->addWidget(tipo, linha, 0, 2, 1);
    auto* operacoes = new QLabel(QStringLiteral("Operações"), conteudo);
    operacoes->setFont(negrito);
    grade->addWidget(operacoes, linha++, 1, 1, 2, Qt::AlignCenter);
    grade->addWidget(new QLabel(QStringLiteral("Comuns"), conteudo), linha, 1, Qt::AlignCenter);
    grade->addWidget(new QLabel(QStringLiteral("Day-Trade"), conteudo), linha++, 2, Qt::AlignCenter);
    MontarMercados(grade, linha);
    MontarCalculos(grade, linha);
    MontarConsolidacao(grade, linha);
    // The counter now points past the last row; giving that empty row the stretch keeps the real
    // ones packed at the top when the window is taller than the content.
    grade->setRowStretch(linha, 1);
    // The content gets its layout before it is handed over, as QScrollArea requires. From here on
    // the scroll area owns it.
    rolagem->setWidget(conteudo);
    layout->addWidget(rolagem, 1);
}

void TFMRendaVariavel::MontarBarraMeses(QVBoxLayout* layout)
{
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("tbRendimentoPfMes"));
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    d_->grupoMeses = new QButtonGroup(this);
    // Exclusive, so checking a month's button unchecks the previous one; no other code has to do
    // it.
    d_->grupoMeses->setExclusive(true);
    for (int mes = 1; mes <= kQuantidadeMeses; ++mes) {
        auto* botao = new QToolButton(barra);
        botao->setObjectName(QString::fromLatin1(kBotoesMeses[mes - 1]));
        botao->setText(QString::fromLatin1(kBotoesMeses[mes - 1] + 3).toUpper());
        botao->setCheckable(true);
        botao->setFixedSize(41, 24);
        d_->grupoMeses->addButton(botao, mes);
        // Connected to clicked, which setChecked does not emit: SelecionarMes and the loading
        // methods can check a button without starting another month change.
        connect(botao, &QToolButton::clicked, this, [this, mes] { MesClicado(mes); });
        d_->meses[static_cast<std::size_t>(mes - 1)] = botao;
        linha->addWidget(botao);
    }
    linha->addStretch();
    d_->meses[0]->setChecked(true);
    layout->addWidget(barra);
}

void TFMRendaVariavel::MontarMercados(QGridLayout* grade, int& linha)
{
    QWidget* dono = grade->parentWidget();
    // Makes one market field, already wired so that leaving it saves the month and refreshes the
    // computed amounts.
    auto novo = [this, dono](const char* nome) {
        auto* campo = new TEditValor(dono);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setProperty("helpContext", kContextoAjuda);
        // A loss is typed as a negative amount.
        campo->SetPermiteNegativo(true);
        campo->OnSair = [this](TEditValor* saido) { SairValor(saido); };
        return campo;
    };
    for (const LinhaMercado& mercado : kMercados) {
        grade->addWidget(new QLabel(QString::fromUtf16(mercado.legenda), dono), linha, 0);
        d_->comuns[mercado.mercado] = novo(mercado.comum);
        d_->dayTrade[mercado.mercado] = novo(mercado.dayTrade);
        grade->addWidget(d_->comuns[mercado.mercado], linha, 1);
        grade->addWidget(d_->dayTrade[mercado.mercado], linha++, 2);
    }
    // Down the common column, then down the day-trade one.
    for (auto* coluna : {&d_->comuns, &d_->dayTrade})
        for (std::size_t i = 1; i < coluna->size(); ++i)
            setTabOrder((*coluna)[i - 1], (*coluna)[i]);
    // Joins the two chains: Tab on the last common market goes to the first day-trade one.
    setTabOrder(d_->comuns.back(), d_->dayTrade.front());
}

void TFMRendaVariavel::MontarCalculos(QGridLayout* grade, int& linha)
{
    QWidget* dono = grade->parentWidget();
    // Adds one row of computed amounts, common and day-trade, and returns both fields for std::tie
    // to store in Impl. It captures the row counter by reference and advances it once per call.
    auto par = [&](const QString& legenda, const char* comum, const char* dayTrade, bool negrito) {
        auto* rotulo = new QLabel(legenda, dono);
        QFont fonte = rotulo->font();
        fonte.setBold(negrito);
        rotulo->setFont(fonte);
        grade->addWidget(rotulo, linha, 0);
        std::pair<TEditValor*, TEditValor*> campos{new TEditValor(dono), new TEditValor(dono)};
        campos.first->setObjectName(QString::fromLatin1(comum));
        campos.second->setObjectName(QString::fromLatin1(dayTrade));
        TornarCalculado(campos.first);
        TornarCalculado(campos.second);
        grade->addWidget(campos.first, linha, 1);
        grade->addWidget(campos.second, linha++, 2);
        return campos;
    };
    std::tie(d_->meResultadoComum, d_->meResultadoDayTrade) =
        par(QStringLiteral("RESULTADO LÍQUIDO DO MÊS"), "meResultadoComum", "meResultadoDayTrade", true);
    std::tie(d_->meNegativoOpComuns, d_->meNegativoOpDayTrade) =
        par(QStringLiteral("Resultado negativo até mês anterior"), "meNegativoOpComuns",
            "meNegativoOpDayTrade", false);
    // par made these two as computed fields, greyed and locked. They also get the exit handler
    // here, because HabilitarResultadoNegativo opens them for typing in January.
    for (TEditValor* campo : {d_->meNegativoOpComuns, d_->meNegativoOpDayTrade}) {
        // Typed in January only, and never as a negative amount.
        campo->SetPermiteNegativo(false);
        campo->setProperty("helpContext", kContextoAjuda);
        campo->OnSair = [this](TEditValor* saido) { SairValor(saido); };
    }
    std::tie(d_->meBaseCalculoComum, d_->meBaseCalculoDayTrade) = par(
        QStringLiteral("BASE DE CÁLCULO DO IMPOSTO"), "meBaseCalculoComum", "meBaseCalculoDayTrade", true);
    std::tie(d_->mePrejuizoComum, d_->mePrejuizoDayTrade) =
        par(QStringLiteral("Prejuízo a compensar"), "mePrejuizoComum", "mePrejuizoDayTrade", false);

    grade->addWidget(new QLabel(QStringLiteral("Alíquota do imposto"), dono), linha, 0);
    auto aliquota = [dono](const char* nome, const QString& texto) {
        auto* rotulo = new TBevelLabel(dono);
        rotulo->setObjectName(QString::fromLatin1(nome));
        rotulo->setMinimumHeight(24);
        rotulo->BLabel()->setText(texto);
        rotulo->BLabel()->setAlignment(Qt::AlignCenter);
        QFont fonte = rotulo->BLabel()->font();
        fonte.setBold(true);
        rotulo->BLabel()->setFont(fonte);
        return rotulo;
    };
    // The rates are captions only. The tax due comes from the facade, so changing a text here
    // changes no amount.
    d_->meAliquotaOutrosComum = aliquota("meAliquotaOutrosComum", QStringLiteral("15%"));
    d_->meAliquotaOutrosDtrade = aliquota("meAliquotaOutrosDtrade", QStringLiteral("20%"));
    grade->addWidget(d_->meAliquotaOutrosComum, linha, 1);
    grade->addWidget(d_->meAliquotaOutrosDtrade, linha++, 2);
    std::tie(d_->meImpostoDevidoComum, d_->meImpostoDevidoDayTrade) =
        par(QStringLiteral("IMPOSTO DEVIDO"), "meImpostoDevidoComum", "meImpostoDevidoDayTrade", true);
}

void TFMRendaVariavel::MontarConsolidacao(QGridLayout* grade, int& linha)
{
    QWidget* dono = grade->parentWidget();
    auto* grupo = new QGroupBox(QStringLiteral("CONSOLIDAÇÃO DO MÊS"), dono);
    grupo->setObjectName(QStringLiteral("gbConsolidacao"));
    auto* interna = new QGridLayout(grupo);
    int linhaGrupo = 0;
    // Adds one line to the group, with a row counter of its own. A typed field saves the month
    // when it is left; a computed one is locked and gets no exit handler.
    auto campo = [&](const QString& legenda, const char* nome, bool digitado) {
        interna->addWidget(new QLabel(legenda, grupo), linhaGrupo, 0);
        auto* valor = new TEditValor(grupo);
        valor->setObjectName(QString::fromLatin1(nome));
        valor->setProperty("helpContext", kContextoAjuda);
        if (digitado)
            valor->OnSair = [this](TEditValor* saido) { SairValor(saido); };
        else
            TornarCalculado(valor);
        interna->addWidget(valor, linhaGrupo++, 1);
        return valor;
    };
    d_->meRendaVarTotalDevido =
        campo(QStringLiteral("Total do imposto devido"), "meRendaVarTotalDevido", false);
    d_->meIRFonteDayTradeMes =
        campo(QStringLiteral("IR fonte de Day-Trade no mês"), "meIRFonteDayTradeMes", true);
    d_->meRendaVarFonteAnteriores =
        campo(QStringLiteral("IR fonte de Day-Trade meses anteriores"), "meRendaVarFonteAnteriores", false);
    d_->meRendaVarFonteCompensar =
        campo(QStringLiteral("IR fonte de Day-Trade a compensar"), "meRendaVarFonteCompensar", false);
    d_->meImpRendaFonteLei =
        campo(QStringLiteral("Imp. renda na fonte (Lei nº 11.033/2004)"), "meImpRendaFonteLei", true);
    d_->MEImpostoPagarRendaVariavel =
        campo(QStringLiteral("Imposto a pagar"), "MEImpostoPagarRendaVariavel", false);
    d_->MEImpostoPagoRendaVariavel =
        campo(QStringLiteral("Imposto pago"), "MEImpostoPagoRendaVariavel", true);
    // Carries the chain on from the last day-trade market through the typed fields, leaving the
    // computed ones out. Outside January the two loss fields have no focus policy, so Tab passes
    // over them although they stay in the chain.
    setTabOrder(d_->dayTrade.back(), d_->meNegativoOpComuns);
    setTabOrder(d_->meNegativoOpComuns, d_->meNegativoOpDayTrade);
    setTabOrder(d_->meNegativoOpDayTrade, d_->meIRFonteDayTradeMes);
    setTabOrder(d_->meIRFonteDayTradeMes, d_->meImpRendaFonteLei);
    setTabOrder(d_->meImpRendaFonteLei, d_->MEImpostoPagoRendaVariavel);
    grade->addWidget(grupo, linha++, 0, 1, 3);
}

// ---------------------------------------------------------------------------------------------
// Loading

QString TFMRendaVariavel::NomeMes(int mes)
{
    // A month outside 1 to 12 gives an empty name instead of reading past the table: 3 gives
    // "MARÇO", 13 gives nothing.
    return mes >= 1 && mes <= kQuantidadeMeses ? QString::fromUtf16(kNomesMeses[mes - 1]) : QString();
}

int TFMRendaVariavel::MesAtual() const
{
    return d_->mes;
}

const TTextoAviso& TFMRendaVariavel::Aviso()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const TTextoAviso aviso{
        QStringLiteral("VESK 2006"),
        QStringLiteral("DEMONSTRATIVO DE RENDA VARIÁVEL"),
        QStringLiteral(
            "Este demonstrativo deve ser preenchido pelo contribuinte pessoa física,  residente ou "
            "domiciliado no Brasil, que durante o ano-calendário de 2005 efetuou no Brasil:"),
        QStringLiteral(
            "a) alienação de ações no mercado à vista em bolsa de valores;\n\nb) alienação de ouro, "
            "ativo financeiro, no mercado disponível ou à vista em bolsa de mercadorias, de futuro ou "
            "diretamente junto a instituições financeiras;\n\nc) operações nos mercados a termo, de "
            "opções e futuro, realizadas em bolsa de valores, de mercadorias e de futuros, com qualquer "
            "ativo;\n\nd) operações realizadas em mercados de liquidação futura, fora de bolsa, "
            "inclusive com opções flexíveis."),
        0,
    };
    return aviso;
}

void TFMRendaVariavel::Carregar(IdDeclaracao& declaracao)
{
    d_->id = declaracao;
    d_->mes = 1;
    // Cleared before anything else is loaded: the screen still holds the previous declaration's
    // amounts, and with the flag set they could be saved under the new id.
    d_->mesCarregado = false;
    // January is the month shown first, and the one in which the earlier losses are typed.
    HabilitarResultadoNegativo(true);
    d_->meses[0]->setChecked(true);
    MostrarCabecalho(1);
    CarregarMes(1);
    TAvisoAbertura::Mostrar(Aviso());
    SetControleFoco(d_->comuns[0]);
}

// The month on screen already went to storage when its last field was left: nothing of it is
// written again here (after the ficha was left, the screen may no longer be what is stored).
void TFMRendaVariavel::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    d_->id = declaracao;
    // With the flag down, SelecionarMes skips the Gravar it would otherwise run before changing
    // the month.
    d_->mesCarregado = false;
    // The pendency's item number is the month: 5 opens May, while an item outside the range, such
    // as 0 or 13, opens January.
    const int mes =
        pendencia.GetItem() >= 1 && pendencia.GetItem() <= kQuantidadeMeses ? pendencia.GetItem() : 1;
    d_->mes = mes;
    d_->meses[static_cast<std::size_t>(mes - 1)]->setChecked(true);
    SelecionarMes(mes);
}

// Looks the current month's record up afresh on each call, instead of keeping a pointer between
// events. Null when no declaration is set, there is no facade or the declaration has no
// collection, so callers must test it.
RendaVariavel* TFMRendaVariavel::RegistroMes() const
{
    if (!d_->id || !Fachada())
        return nullptr;
    ColecaoRendaVariavel* colecao = Fachada()->RecuperarRendaVariavel(*d_->id);
    return colecao ? colecao->ObterPorMes(d_->mes) : nullptr;
}

void TFMRendaVariavel::SelecionarMes(int mes)
{
    if (mes < 1 || mes > kQuantidadeMeses)
        return;
    // Must come before d_->mes changes: Gravar writes to the record of d_->mes, so run later it
    // would put the old month's amounts into the new month.
    if (d_->mesCarregado)
        Gravar();
    d_->mes = mes;
    d_->meses[static_cast<std::size_t>(mes - 1)]->setChecked(true);
    CarregarMes(mes);
    HabilitarResultadoNegativo(mes == 1);
    MostrarCabecalho(mes);
}

// The button takes no focus from the mouse, and the click gives it to the ficha itself, where no
// key writes anything: the month's first field takes the keyboard, as a new record's does after
// "+", so that what the user types at once lands in the month he chose. A field that refused its
// value keeps the keyboard until it is corrected.
void TFMRendaVariavel::MesClicado(int mes)
{
    SelecionarMes(mes);
    TEditValor* primeiro = d_->comuns[0];
    if (primeiro->hasFocus() || !primeiro->isVisible() || !primeiro->isEnabled() ||
        Recusado(d_->meImpRendaFonteLei))
        return;
    primeiro->setFocus(Qt::OtherFocusReason);
}

void TFMRendaVariavel::MostrarCabecalho(int mes)
{
    d_->lGanhosPerdas->setText(kCabecalho + NomeMes(mes));
}

void TFMRendaVariavel::CarregarMes(int mes)
{
    // Typed amounts first, computed ones second. The second step may lock the Law 11.033 field and
    // set it to "0,00", which loading the stored amount afterwards would undo. The argument must
    // equal d_->mes, since the record is looked up by that.
    CarregarValoresMes(mes);
    ExibirValoresCalculados(mes);
}

void TFMRendaVariavel::CarregarValoresMes(int mes)
{
    // Without a record the screen is left as it was and the month is not marked as loaded, so on a
    // fresh declaration nothing on screen can be saved.
    const RendaVariavel* registro = RegistroMes();
    if (!registro)
        return;
    d_->mesCarregado = true;
    for (const LinhaMercado& mercado : kMercados) {
        d_->comuns[mercado.mercado]->SetValor(registro->GetGCComuns().GetValor(mercado.mercado));
        d_->dayTrade[mercado.mercado]->SetValor(registro->GetGCDayTrade().GetValor(mercado.mercado));
    }
    // Loaded here for January alone, where they are input. ExibirValoresCalculados leaves them out
    // in that month, so the refresh after each exit does not rewrite what the user typed.
    if (mes == 1) {
        MostrarValor(d_->meNegativoOpComuns, Fachada()->ObterPrejuizoACompensarComuns(*d_->id, 1));
        MostrarValor(d_->meNegativoOpDayTrade, Fachada()->ObterPrejuizoACompensarDayTrade(*d_->id, 1));
    }
    d_->meIRFonteDayTradeMes->SetValor(registro->GetIRFonteDayTradeMes());
    d_->meImpRendaFonteLei->SetValor(registro->GetImpostoRendaFonteLei());
    d_->MEImpostoPagoRendaVariavel->SetValor(registro->GetImpostoPago());
}

// Refreshes the computed amounts from the facade, which receives just the declaration and the
// month. It therefore sees what is stored, not what is on screen, and has to run after Gravar.
void TFMRendaVariavel::ExibirValoresCalculados(int mes)
{
    if (!d_->id || !Fachada())
        return;
    IFachadaVesk& fachada = *Fachada();
    const IdDeclaracao& id = *d_->id;
    MostrarValor(d_->meResultadoComum, fachada.ObterResultadoComuns(id, mes), true);
    MostrarValor(d_->meResultadoDayTrade, fachada.ObterResultadoDayTrade(id, mes), true);
    if (mes != 1) {
        MostrarValor(d_->meNegativoOpComuns, fachada.ObterPrejuizoACompensarComuns(id, mes));
        MostrarValor(d_->meNegativoOpDayTrade, fachada.ObterPrejuizoACompensarDayTrade(id, mes));
    }
    MostrarValor(d_->meBaseCalculoComum, fachada.ObterBaseCalculoComuns(id, mes), true);
    MostrarValor(d_->meBaseCalculoDayTrade, fachada.ObterBaseCalculoDayTrade(id, mes), true);
    MostrarValor(d_->mePrejuizoComum, fachada.ObterPrejuizoACompensarComunsProximoMes(id, mes));
    MostrarValor(d_->mePrejuizoDayTrade, fachada.ObterPrejuizoACompensarDayTradeProximoMes(id, mes));
    MostrarValor(d_->meImpostoDevidoComum, fachada.ObterImpostoDevidoComuns(id, mes), true);
    MostrarValor(d_->meImpostoDevidoDayTrade, fachada.ObterImpostoDevidoDayTrade(id, mes), true);
    const double devido = fachada.ObterImpostoDevidoMes(id, mes);
    MostrarValor(d_->meRendaVarTotalDevido, devido);

    // The day-trade withholding already covers the tax: nothing is left for the Law 11.033 one.
    const RendaVariavel* registro = RegistroMes();
    const double fonteMes = registro ? registro->GetIRFonteDayTradeMes() : 0.0;
    // With 100,00 due, 60,00 withheld in the month and 50,00 carried from earlier ones, 100 <= 110
    // locks the field. With 200,00 due it stays open, and Gravar then accepts up to 90,00. A month
    // with no tax due and nothing withheld locks it too, as 0 <= 0.
    TravarImpostoLei(devido <= fonteMes + fachada.ObterIRFonteDayTradeACompensar(id, mes));

    MostrarValor(d_->meRendaVarFonteAnteriores, fachada.ObterIRFonteDayTradeACompensar(id, mes));
    MostrarValor(d_->meRendaVarFonteCompensar, fachada.ObterIRFonteDayTradeACompensarProximoMes(id, mes));
    MostrarValor(d_->MEImpostoPagarRendaVariavel, fachada.ObterImpostoAPagar(id, mes));
}

// Locking only changes the screen: the stored value becomes 0 at the next save, which reads
// the field.
void TFMRendaVariavel::TravarImpostoLei(bool travar)
{
    TEditValor* campo = d_->meImpRendaFonteLei;
    // The focus moves while the field is still enabled, so it lands on the tax paid, the next
    // typed field, instead of wherever Qt would send it when a focused widget is disabled.
    if (travar && campo->hasFocus())
        d_->MEImpostoPagoRendaVariavel->setFocus(Qt::OtherFocusReason);
    QFont fonte = campo->font();
    fonte.setBold(travar);
    campo->setFont(fonte);
    campo->setReadOnly(travar);
    campo->setEnabled(!travar);
    Colorir(campo, travar ? CorCalculada(*campo) : QColor(Qt::white));
    // Unlocking puts no amount back: the field stays at "0,00" until the user types one or a month
    // is loaded.
    if (travar)
        campo->setText(QStringLiteral("0,00"));
}

void TFMRendaVariavel::HabilitarResultadoNegativo(bool habilitar)
{
    for (TEditValor* campo : {d_->meNegativoOpComuns, d_->meNegativoOpDayTrade}) {
        campo->setReadOnly(!habilitar);
        campo->setEnabled(habilitar);
        // The focus policy changes along with the rest, so in the locked months neither Tab nor a
        // click stops on these fields.
        campo->setFocusPolicy(habilitar ? Qt::StrongFocus : Qt::NoFocus);
        Colorir(campo, habilitar ? QApplication::palette().color(QPalette::Base) : CorCalculada(*campo));
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

void TFMRendaVariavel::SairValor(TEditValor* campo)
{
    // Exits that are not the user's are ignored: without a declaration or a loaded month there is
    // nothing to save, and while a message box is open the field has lost the focus to the box.
    if (!d_->id || !d_->mesCarregado || TMsgFicha::Aberta())
        return;
    try {
        RendaVariavel::ValidarValor(campo->Valor());
    } catch (const EErroVesk& e) {
        // The value is kept as typed; the pendency list reminds the user of it.
        TMsgFicha::Erro(e.Mensagem());
    }
    // Saved even when the validation above complained. The order matters: the facade computes from
    // the stored amounts, so refreshing first would show results one edit behind.
    Gravar();
    ExibirValoresCalculados(d_->mes);
}

void TFMRendaVariavel::Gravar()
{
    // Writes the whole month from the screen, whichever field was left. Without a record or a
    // loaded month it does nothing.
    RendaVariavel* registro = RegistroMes();
    if (!registro || !d_->mesCarregado)
        return;
    for (const LinhaMercado& mercado : kMercados) {
        registro->GetGCComuns().SetValor(mercado.mercado, d_->comuns[mercado.mercado]->Valor());
        registro->GetGCDayTrade().SetValor(mercado.mercado, d_->dayTrade[mercado.mercado]->Valor());
    }
    registro->SetIRFonteDayTradeMes(d_->meIRFonteDayTradeMes->Valor());
    registro->SetImpostoPago(d_->MEImpostoPagoRendaVariavel->Valor());

    // Checked on the values on screen, before the recomputation that follows an exit.
    const double lei = d_->meImpRendaFonteLei->Valor();
    // With 200,00 due in total, 60,00 withheld in the month and 50,00 from earlier months, the
    // limit is 90,00: 90,00 is stored, 90,01 is refused.
    const double limite = d_->meRendaVarTotalDevido->Valor() - d_->meIRFonteDayTradeMes->Valor() -
                          d_->meRendaVarFonteAnteriores->Valor();
    // The second condition lets zero through when the limit is negative: with 50,00 due and 60,00
    // withheld the limit is -10,00, and an empty field must not be refused for exceeding it.
    if (lei > limite && lei > 0) {
        // Told once: the field the focus is leaving for saves too before the focus is back.
        if (!d_->voltandoAoImpostoLei) {
            TMsgFicha::Informacao(kLimiteLei);
            registro = RegistroMes(); // the box ran an event loop of its own
            if (!registro)
                return;
            VoltarAoImpostoLei();
        }
        // Refused, the amount typed is not stored, nor does it erase the one stored.
    } else {
        registro->SetImpostoRendaFonteLei(lei);
    }
    // These belong to the start of the year, so they are written from January's screen alone; in
    // later months the same fields show computed amounts that must not replace them.
    if (d_->mes == 1) {
        registro->SetResultNegAteMesAnteriorOpComuns(d_->meNegativoOpComuns->Valor());
        registro->SetResultNegAteMesAnteriorOpDayTrade(d_->meNegativoOpDayTrade->Valor());
        // The field is never typed in: this stores back the amount ExibirValoresCalculados last
        // put there.
        registro->SetIRFonteDayTradeAnteriorJaneiro(d_->meRendaVarFonteAnteriores->Valor());
    }
    // Reached after a refusal as well, so the month's other amounts are saved although the Law
    // 11.033 one is not.
    Fachada()->SalvarRendaVariavel(*d_->id);
}

// The amount typed is refused (the month keeps the amount it held): the field gets the keyboard back with
// it once the focus change that ran the check is over, and the ficha is not left until it fits.
// The check the field just left for runs as it loses the focus to the amount, and stays silent.
void TFMRendaVariavel::VoltarAoImpostoLei()
{
    // Raised before the field is refused, so that a save run by the focus change in between finds
    // it set and shows no second message.
    d_->voltandoAoImpostoLei = true;
    RecusarCampo(d_->meImpRendaFonteLei);
    // A zero timer fires once control is back in the event loop, after the current focus change
    // has finished. Having the ficha as context cancels it if the ficha is destroyed first.
    QTimer::singleShot(0, this, [this] { d_->voltandoAoImpostoLei = false; });
}
