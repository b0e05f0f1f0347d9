/*
 * Shows one debt of the declaration at a time and writes edits straight into it. Loading stores
 * the declaration id, fills the code lists, fetches the debts through the facade and shows the
 * current one, with the totals below. From then on the field handlers work on atual_: they compare
 * the field with the stored value, set it on the debt, pass the debt to the facade and mark the
 * ficha modified. The code is checked while typing but stored only on leaving the field or picking
 * a row, whereas text and values are stored at each change.
 */
#include "ui/fichas/ficha_dividas.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/formatador.h"
#include "model/ini.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/memo.h"

namespace
{

// Shared by the description box, the error message and the refusal, so that a bad code reads the
// same wherever it is reported.
const QString kCodigoInvalidoDivida = QStringLiteral("Código de dívida/obrigação em branco ou inválido");

} // namespace

// The controls must exist before the events are wired, since LigarEventos uses the pointers that
// CriarControles fills.
TfmDividas::TfmDividas() : TFichaLista(QStringLiteral("Dívidas e Ônus Reais"), pendente_)
{
    setProperty("helpContext", ContextoAjuda);
    CriarControles();
    LigarEventos();
}

void TfmDividas::CriarControles()
{
    QWidget* p = this;
    // The number label is placed from the right edge of this caption, so a longer caption pushes
    // it along. It starts empty, hence the fixed width of 60 that leaves room for the number.
    lDadosDivida_ =
        NovoRotulo(p, QStringLiteral("lDadosDivida"), QStringLiteral("Dados da dívida de n° "), 8, 8);
    lNroDivida_ =
        NovoRotulo(p, QStringLiteral("lNroDivida"), QString(), lDadosDivida_->geometry().right() + 4, 8);
    lNroDivida_->resize(60, lNroDivida_->height());
    // Held by reference: the labels assigned below must land in the search structure itself, not
    // in a copy of it.
    TControlesPesquisa& pesquisa =
        CriarPesquisa(p, QStringLiteral("rbCodDiv"), QStringLiteral("Código da dívida"),
                      QStringLiteral("   N° do item:"), QStringLiteral("código da dívida:"));
    pesquisa.lDados = lDadosDivida_;
    pesquisa.lNumero = lNroDivida_;
    pesquisa.lOrdenarPor->move(8, 36);
    pesquisa.rbNroitem->setGeometry(8, 52, 100, 20);
    pesquisa.rbCodigo->setGeometry(110, 52, 140, 20);
    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), 370, 4);
    CriarNavegador(p, {QStringLiteral("Primeira dívida"), QStringLiteral("Dívida anterior"),
                       QStringLiteral("Próxima dívida"), QStringLiteral("Última dívida"),
                       QStringLiteral("Nova dívida"), QStringLiteral("Excluir dívida")})
        ->move(370, 20);
    PosicionarPesquisa(370, 52);

    gbTipoDivida_ =
        NovaLista(p, QStringLiteral("gbTipoDivida"), QStringLiteral("Código"), {8, 112, 50, 21}, 2);
    // Column 0 holds the code and column 1 its description; the lookups and the description box in
    // this ficha rely on that order.
    gbTipoDivida_->SetColWidths(0, 30);
    gbTipoDivida_->SetColWidths(1, 400);
    bvlTipoDivida_ = NovoBevel(p, QStringLiteral("bvlTipoDivida"), {64, 110, 546, 24});
    meDiscriminacao_ = NovoMemo(p, QStringLiteral("meDiscriminacao"), QStringLiteral("Discriminação"),
                                {8, 160, 602, 80}, 250);
    ceValorAnoAnt_ = NovoValor(p, QStringLiteral("ceValorAnoAnt"), QString(), {8, 270, 140, 21});
    // Both value captions are created blank. Carregar gives them their text and then resizes them
    // to fit it.
    lbC6_ = NovoRotuloDe(p, ceValorAnoAnt_, QString());
    lbC6_->setObjectName(QStringLiteral("lbC6"));
    ceValorAnoBase_ = NovoValor(p, QStringLiteral("ceValorAnoBase"), QString(), {200, 270, 140, 21});
    lbC7_ = NovoRotuloDe(p, ceValorAnoBase_, QString());
    lbC7_->setObjectName(QStringLiteral("lbC7"));
    NovoRotulo(p, QStringLiteral("lTotais"), QStringLiteral("Totais"), 8, 304);
    bvlTotalanoant_ = NovoBevel(p, QStringLiteral("bvlTotalanoant"), {8, 320, 140, 24}, true);
    bvlTotalanobase_ = NovoBevel(p, QStringLiteral("bvlTotalanobase"), {200, 320, 140, 24}, true);

    // The pairs form a chain in which each call puts its second control right after its first. A
    // control inserted in the middle needs both neighbouring pairs changed.
    setTabOrder(pesquisa.rbNroitem, pesquisa.rbCodigo);
    setTabOrder(pesquisa.rbCodigo, navegador_);
    setTabOrder(navegador_, gbTipoDivida_);
    setTabOrder(gbTipoDivida_, meDiscriminacao_);
    setTabOrder(meDiscriminacao_, ceValorAnoAnt_);
    setTabOrder(ceValorAnoAnt_, ceValorAnoBase_);
    setTabOrder(ceValorAnoBase_, pesquisa.ePesquisar);
    setTabOrder(pesquisa.ePesquisar, pesquisa.gbPesquisa);
    setMinimumSize(620, 360);
}

void TfmDividas::LigarEventos()
{
    // Typing only checks the code and shows its description through MudarTipo. Storing is left to
    // SairTipo, or to EscolherTipo when a row is clicked.
    gbTipoDivida_->OnChange = [this](TGridBox*) { Tratar([this] { MudarTipo(); }); };
    AoSair(gbTipoDivida_, [this] { SairTipo(); });
    RegistrarRecusa(gbTipoDivida_, [this] { return RecusaDoTipo(); });
    gbTipoDivida_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherTipo(linha); });
    };
    QObject::connect(meDiscriminacao_, &QPlainTextEdit::textChanged, this,
                     [this] { Tratar([this] { MudarDiscriminacao(); }); });
    AoSair(meDiscriminacao_, [this] { SairDiscriminacao(); });
    // One handler serves both values. The field is captured by value because the loop variable is
    // gone by the time the signal fires.
    for (TEditValor* campo : {ceValorAnoAnt_, ceValorAnoBase_})
        QObject::connect(campo, &QLineEdit::textChanged, this,
                         [this, campo] { Tratar([this, campo] { MudarValor(campo); }); });
    DefinirTab({pesquisa_.ePesquisar, pesquisa_.gbPesquisa}, gbTipoDivida_);
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmDividas::Carregar(IdDeclaracao& declaracao)
{
    SetControleFoco(gbTipoDivida_);
    // The id comes before the facade calls that take Id(), and the code lists are filled before
    // ExibirAtual, which looks up the debt's code in them.
    GuardarId(declaracao);
    lbC6_->setText(QStringLiteral("Situação em 31/12/2004(R$)"));
    lbC6_->adjustSize();
    lbC7_->setText(QStringLiteral("Situação em 31/12/2005(R$)"));
    lbC7_->adjustSize();
    IFachadaVesk& fachada = FachadaExigida();
    TGUITools::PreencherTiposDivida(*gbTipoDivida_, fachada, {30, 400});
    TGUITools::PreencherTiposDivida(*pesquisa_.gbPesquisa, fachada, {30, 400});
    Recuperar();
    // An empty list goes through the same insert button the user would press, before the ordering
    // and the display.
    if (Quantidade() == 0)
        Clicar(nbInsert);
    if (!TIni::Create()->GetOrdDividaItem())
        OrdenarPorCodigo();
    else
        OrdenarPorNumero();
    ExibirAtual();
    MostrarTotais();
}

// The whole load first (a new debt on an empty list, the ordering, the totals), then the
// pendency's debt and field.
void TfmDividas::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFichaLista::CarregarPendencia(declaracao, pendencia);
    // The base load ends by showing its own current debt, so the display is repeated after moving
    // to the pendency's item, and the focus is set last.
    IrParaItem(pendencia.GetItem());
    ExibirAtual();
    FocarCampoPendente(ControleDoCampo(pendencia.GetCampo()));
}

QWidget* TfmDividas::ControleDoCampo(const QString& campo) const
{
    // "Código do Dívida" is the caption the model gives, as it is spelt there.
    if (campo == QStringLiteral("Código do Dívida"))
        return gbTipoDivida_;
    if (campo == QStringLiteral("Descrição da dívida"))
        return meDiscriminacao_;
    // Captions are matched exactly, accents and capitals included. A caption changed in the model
    // must be changed here too, or the result is null.
    if (campo == QStringLiteral("Valor da Dívida no ano anterior"))
        return ceValorAnoAnt_;
    if (campo == QStringLiteral("Valor da Dívida no ano atual"))
        return ceValorAnoBase_;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TfmDividas::Iterador> TfmDividas::RecuperarItens()
{
    return FachadaExigida().RecuperarDividas(Id(), OrdemAtual);
}

Divida* TfmDividas::IncluirItem(std::unique_ptr<Divida> item)
{
    // The caller gives up its unique_ptr here and goes on with the plain pointer returned.
    return FachadaExigida().IncluirDivida(Id(), std::move(item));
}

void TfmDividas::ExcluirItem(Divida* item)
{
    FachadaExigida().ExcluirDivida(Id(), item);
}

void TfmDividas::AtualizarItem(Divida* item)
{
    FachadaExigida().AtualizarDivida(Id(), item);
}

void TfmDividas::SalvarItens()
{
    FachadaExigida().SalvarDividas(Id());
}

void TfmDividas::MudarOrdenacao(TOrdenacao ordenacao)
{
    FachadaExigida().MudarOrdenacaoDividas(Id(), ordenacao);
}

void TfmDividas::GravarOrdemPorItem(bool porItem)
{
    // Carregar reads this setting back to choose the order: true sorts by number, false by code.
    TIni::Create()->SetOrdDividaItem(porItem);
}

void TfmDividas::ValidarCodigoPesquisa(const QString& codigo)
{
    // A bad search code is reported by exception, under the same rule MudarTipo applies to the
    // debt's own code.
    Divida::ValidarCodigo(codigo);
}

// ---------------------------------------------------------------------------------------
// Display

void TfmDividas::ExibirAtual()
{
    if (!atual_)
        return;
    // Has to be a named local so that it lasts through all the fills below; a temporary would end
    // on this very line.
    const TPreenchimento preenchendo(*this);
    const QString codigo = atual_->GetCodigo();
    // A code missing from the list gives a negative row: the description stays blank, but the
    // field still shows the code as stored.
    const int linha = gbTipoDivida_->IndexOf(0, codigo);
    SelecionarLinha(gbTipoDivida_, linha);
    gbTipoDivida_->setText(codigo);
    gbTipoDivida_->setModified(false);
    MostrarBevel(bvlTipoDivida_, linha >= 0 ? gbTipoDivida_->GetCells(linha, 1) : QString());
    MostrarPosicaoAtual();
    meDiscriminacao_->SetTexto(atual_->GetDiscriminacao());
    ceValorAnoAnt_->SetValor(atual_->GetValorAnoAnterior());
    ceValorAnoBase_->SetValor(atual_->GetValorAnoAtual());
}

void TfmDividas::MostrarTotais()
{
    IFachadaVesk& fachada = FachadaExigida();
    // The totals come from the facade, not from the fields, so a changed debt must be passed to
    // AtualizarItem before they are shown again.
    MostrarBevel(bvlTotalanoant_, Formatador::FormatarValor(fachada.ObterTotalDividasAnoAnterior(Id())));
    MostrarBevel(bvlTotalanobase_, Formatador::FormatarValor(fachada.ObterTotalDividasAnoAtual(Id())));
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TfmDividas::MudarTipo()
{
    const QString codigo = gbTipoDivida_->text();
    // Codes have two characters, so a half-typed one is left alone: after "1" nothing happens,
    // after a second digit the code is checked. Nothing is stored here.
    if (codigo.size() != 2)
        return;
    try {
        Divida::ValidarCodigo(codigo);
        const int linha = gbTipoDivida_->IndexOf(0, codigo);
        SelecionarLinha(gbTipoDivida_, linha);
        MostrarBevel(bvlTipoDivida_, gbTipoDivida_->GetCells(linha, 1));
    } catch (const std::exception&) {
        MostrarBevel(bvlTipoDivida_, kCodigoInvalidoDivida);
        TMsgFicha::Erro(kCodigoInvalidoDivida);
    }
}

void TfmDividas::SairTipo()
{
    const QString codigo = gbTipoDivida_->text();
    // An unchanged code leaves at once, even if it is blank or absent from the list, so merely
    // passing through the field neither complains nor marks a change.
    if (!atual_ || codigo == atual_->GetCodigo())
        return;
    const int linha = gbTipoDivida_->IndexOf(0, codigo);
    SelecionarLinha(gbTipoDivida_, linha);
    if (linha < 0) {
        MostrarBevel(bvlTipoDivida_, kCodigoInvalidoDivida);
        // The debt keeps its previous code, since SetCodigo is reached only with a code found in
        // the list.
        RecusarValor(gbTipoDivida_, RecusaDoTipo().Recusado(), kCodigoInvalidoDivida);
        return;
    }
    MostrarBevel(bvlTipoDivida_, gbTipoDivida_->GetCells(linha, 1));
    atual_->SetCodigo(codigo);
    AtualizarItem(atual_);
    SetModificado(true);
}

// A code the list lacks, a blank one too, that the debt does not hold.
TRecusa TfmDividas::RecusaDoTipo() const
{
    const QString codigo = gbTipoDivida_->text();
    // Mirrors the tests of SairTipo, so that both refuse the same codes; the two must change
    // together.
    if (!atual_ || gbTipoDivida_->IndexOf(0, codigo) >= 0 || codigo == atual_->GetCodigo())
        return {};
    return {kCodigoInvalidoDivida};
}

void TfmDividas::EscolherTipo(int linha)
{
    // The description is shown even with no current debt; only the storing needs one.
    MostrarBevel(bvlTipoDivida_, gbTipoDivida_->GetCells(linha, 1));
    if (!atual_)
        return;
    try {
        // Stored at once, without waiting for the field to be left. If the field then holds the
        // same code, SairTipo finds nothing to do.
        atual_->SetCodigo(gbTipoDivida_->GetCells(linha, 0).left(2));
        AtualizarItem(atual_);
        SetModificado(true);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TfmDividas::MudarDiscriminacao()
{
    // Text just filled in from the debt equals the stored one and stops here, so displaying a debt
    // does not mark it modified.
    if (!atual_ || meDiscriminacao_->Texto() == atual_->GetDiscriminacao())
        return;
    SetModificado(true);
    atual_->SetDiscriminacao(meDiscriminacao_->Texto());
    AtualizarItem(atual_);
}

void TfmDividas::SairDiscriminacao()
{
    if (!atual_)
        return;
    const QString texto = meDiscriminacao_->Texto();
    try {
        // Checked before the comparison below: MudarDiscriminacao has usually stored the text
        // already, and comparing first would skip the check.
        Divida::ValidarDiscriminacao(texto);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
        return;
    }
    if (texto == atual_->GetDiscriminacao())
        return;
    SetModificado(true);
    atual_->SetDiscriminacao(texto);
    AtualizarItem(atual_);
}

void TfmDividas::MudarValor(TEditValor* campo)
{
    if (!atual_)
        return;
    const double valor = campo->Valor();
    // The field's identity picks the year: ceValorAnoAnt_ means the previous one, and anything
    // else is taken as the current one.
    const bool anterior = campo == ceValorAnoAnt_;
    // With 1000 stored, a field that still reads 1000 stops here; 1500 is set on the debt, sent to
    // the facade and then reflected in the totals.
    if (valor == (anterior ? atual_->GetValorAnoAnterior() : atual_->GetValorAnoAtual()))
        return;
    if (anterior)
        atual_->SetValorAnoAnterior(valor);
    else
        atual_->SetValorAnoAtual(valor);
    AtualizarItem(atual_);
    SetModificado(true);
    MostrarTotais();
}
