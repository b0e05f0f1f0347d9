/*
 * Edits the declaration's assets one at a time, on top of a base class that handles the list, the
 * navigator and the search. Loading fills the code tables, fetches the items and copies the
 * current one, atual_, into the controls. From there each control's handler writes its value back
 * into atual_, passes the asset to the facade or leaves that to a later step, and marks the ficha
 * as modified. Handlers do nothing to the asset while atual_ is null. The asset's type governs the
 * location, and the location in turn governs whether a country can be given.
 */
#include "ui/fichas/ficha_bens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model/formatador.h"
#include "model/ini.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/memo.h"

namespace
{

const QString kTitulo = QStringLiteral("Bens e Direitos");
const QString kCodigoInvalido = QStringLiteral("Código de bem/direito em branco ou inválido");
const QString kPaisInvalido = QStringLiteral("Código de pais inválido");
const QString kBrasilBens = QStringLiteral("61");
const QString kExteriorBens = QStringLiteral("62");
// These numbers are both the positions of the options in rbLocalizacao_ and the values stored in
// the asset, so the order of the options cannot change without them.
constexpr int kLocalBrasil = 0;
constexpr int kLocalExterior = 1;

// 5 becomes "005" and 105 stays "105". The country list is searched by this text, whereas the
// asset keeps the number.
QString TresDigitos(int codigo)
{
    return QString::number(codigo).rightJustified(3, QLatin1Char('0'));
}

} // namespace

TfmBens::TfmBens() : TFichaLista(kTitulo, pendente_)
{
    setProperty("helpContext", ContextoAjuda);
    // The controls come first, because LigarEventos attaches handlers to the objects created here.
    CriarControles();
    LigarEventos();
}

// ---------------------------------------------------------------------------------------
// The form

void TfmBens::CriarControles()
{
    QWidget* p = this;
    lDadosbem_ = NovoRotulo(p, QStringLiteral("lDadosbem"), QStringLiteral("Dados do bem de n° "), 8, 8);
    lNrobem_ = NovoRotulo(p, QStringLiteral("lNrobem"), QString(), lDadosbem_->geometry().right() + 4, 8);
    // The label is created without text, so its width is set by hand to leave room for what is
    // shown later.
    lNrobem_->resize(60, lNrobem_->height());
    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), 370, 4);
    CriarNavegador(p, {QStringLiteral("Primeiro bem"), QStringLiteral("Bem anterior"),
                       QStringLiteral("Próximo bem"), QStringLiteral("Último bem"),
                       QStringLiteral("Novo bem"), QStringLiteral("Excluir bem")})
        ->move(370, 20);

    TControlesPesquisa& pesquisa =
        CriarPesquisa(p, QStringLiteral("rbCodbem"), QStringLiteral("Código do bem"),
                      QStringLiteral("  N° do Item:"), QStringLiteral("código do bem:"));
    pesquisa.lDados = lDadosbem_;
    pesquisa.lNumero = lNrobem_;
    pesquisa.lOrdenarPor->move(8, 36);
    pesquisa.rbNroitem->setGeometry(8, 52, 100, 20);
    pesquisa.rbCodigo->setGeometry(110, 52, 130, 20);
    PosicionarPesquisa(370, 52);

    gbTipobem_ = NovaLista(p, QStringLiteral("gbTipobem"), QStringLiteral("Código"), {8, 112, 50, 21}, 2);
    bvlTipobem_ = NovoBevel(p, QStringLiteral("bvlTipobem"), {64, 110, 546, 24});
    rbLocalizacao_ = new TGrupoOpcoes(QStringLiteral("rbLocalizacao"), QStringLiteral("Localização"),
                                      {QStringLiteral("Brasil"), QStringLiteral("Exterior")}, p);
    rbLocalizacao_->setGeometry(8, 140, 200, 44);
    gbPaises_ = NovaLista(p, QStringLiteral("gbPaises"), QStringLiteral("País"), {220, 162, 50, 21}, 3);
    bvPais_ = NovoBevel(p, QStringLiteral("bvPais"), {276, 160, 334, 24});
    meDiscriminacao_ = NovoMemo(p, QStringLiteral("meDiscriminacao"), QStringLiteral("Discriminação"),
                                {8, 208, 602, 80}, 512);
    ceValorAnoAnt_ = NovoValor(p, QStringLiteral("ceValorAnoAnt"), QString(), {8, 318, 140, 21});
    lSituacaoAnterior_ = NovoRotuloDe(p, ceValorAnoAnt_, QString());
    ceValorAnoBase_ = NovoValor(p, QStringLiteral("ceValorAnoBase"), QString(), {200, 318, 140, 21});
    lSituacaoAtual_ = NovoRotuloDe(p, ceValorAnoBase_, QString());
    bRepetir_ = new QPushButton(QStringLiteral("&Repetir"), p);
    bRepetir_->setObjectName(QStringLiteral("bRepetir"));
    bRepetir_->setGeometry(360, 316, 80, 25);
    lRepetir_ = NovoRotulo(p, QStringLiteral("lRepetir"), QString(), 446, 304);
    lRepetir_->setWordWrap(true);
    lRepetir_->resize(170, 48);
    NovoRotulo(p, QStringLiteral("lTotais"), QStringLiteral("Totais"), 8, 352);
    bvlTotalanoant_ = NovoBevel(p, QStringLiteral("bvlTotalanoant"), {8, 368, 140, 24}, true);
    bvlTotalanobase_ = NovoBevel(p, QStringLiteral("bvlTotalanobase"), {200, 368, 140, 24}, true);
    lDataNaoResidente_ = NovoRotulo(p, QStringLiteral("lDataNaoResidente"), QString(), 8, 400);
    lRepeteNaoREsidente_ = NovoRotulo(p, QStringLiteral("lRepeteNaoREsidente"), QString(), 200, 400);

    for (TGridBox* caixa : {gbTipobem_, gbPaises_}) {
        caixa->SetColWidths(0, 30);
        caixa->SetColWidths(1, 400);
    }
    // Each call places its second control right after its first, so the calls form a chain and
    // must stay in this order. A control added to the form needs its link inserted between two of
    // them.
    setTabOrder(navegador_, pesquisa.rbNroitem);
    setTabOrder(pesquisa.rbNroitem, pesquisa.rbCodigo);
    setTabOrder(pesquisa.rbCodigo, gbTipobem_);
    setTabOrder(gbTipobem_, pesquisa.gbPesquisa);
    setTabOrder(pesquisa.gbPesquisa, rbLocalizacao_);
    setTabOrder(rbLocalizacao_, gbPaises_);
    setTabOrder(gbPaises_, meDiscriminacao_);
    setTabOrder(meDiscriminacao_, ceValorAnoAnt_);
    setTabOrder(ceValorAnoAnt_, ceValorAnoBase_);
    setTabOrder(ceValorAnoBase_, bRepetir_);
    setTabOrder(bRepetir_, pesquisa.ePesquisar);
    setMinimumSize(620, 420);
}

void TfmBens::LigarEventos()
{
    // The type reaches the ficha by three roads: MudarTipo follows the typing, EscolherTipo takes
    // a row of the list, and SairTipo settles what the field holds when it is left.
    gbTipobem_->OnChange = [this](TGridBox*) { Tratar([this] { MudarTipo(); }); };
    AoSair(gbTipobem_, [this] { SairTipo(); });
    gbTipobem_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherTipo(linha); });
    };
    rbLocalizacao_->OnClick = [this](int indice) { Tratar([this, indice] { ClicarLocalizacao(indice); }); };
    gbPaises_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherPais(linha); });
    };
    AoSair(gbPaises_, [this] { SairPais(); });
    // Both functions only look at the field and the asset and change nothing, so they can be asked
    // at any moment and any number of times.
    RegistrarRecusa(gbTipobem_, [this] { return RecusaDoTipo(); });
    RegistrarRecusa(gbPaises_, [this] { return RecusaDoPais(); });
    QObject::connect(meDiscriminacao_, &QPlainTextEdit::textChanged, this,
                     [this] { Tratar([this] { MudarDiscriminacao(); }); });
    AoSair(meDiscriminacao_, [this] { SairDiscriminacao(); });
    // The two value fields share one handler; the field is captured by value so that MudarValor
    // can tell which of them changed.
    for (TEditValor* campo : {ceValorAnoAnt_, ceValorAnoBase_})
        QObject::connect(campo, &QLineEdit::textChanged, this,
                         [this, campo] { Tratar([this, campo] { MudarValor(campo); }); });
    AoSair(ceValorAnoBase_, [this] { EfetivarSeModificado(); });
    QObject::connect(bRepetir_, &QPushButton::clicked, this, [this] { Tratar([this] { ClicarRepetir(); }); });
    DefinirTab({bRepetir_}, gbTipobem_);
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmBens::Carregar(IdDeclaracao& declaracao)
{
    SetControleFoco(gbTipobem_);
    // Kept before the rest, since the totals and the list calls to the facade read the declaration
    // back through Id().
    GuardarId(declaracao);
    lRepetir_->setText(QStringLiteral("Repete em 31/12/2005 o valor em reais de 31/12/2004"));
    CarregarComum(false);
    // An empty list goes through the navigator's insert action, so that the ficha opens with an
    // asset to fill in.
    if (Quantidade() == 0)
        Clicar(nbInsert);
    AplicarPreferenciaOrdem();
    ExibirAtual();
    MostrarTotais();
}

void TfmBens::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    // The caption names the search that is shown: a list ordered by code is searched by code.
    pesquisa_.lPesquisar->setText(pesquisa_.rbCodigo->isChecked() ? pesquisa_.legendaCodigo
                                                                  : pesquisa_.legendaNumero);
    GuardarId(declaracao);
    lRepetir_->setText(QStringLiteral("Repete em 31/12/2005 o valor de 31/12/2004 (R$)"));
    CarregarComum(true);
    // ExibirAtual draws whatever atual_ is, so the move to the pending item has to come before it.
    // Unlike Carregar, this road neither inserts an asset nor applies the order preference.
    IrParaItem(pendencia.GetItem());
    ExibirAtual();
    MostrarTotais();
    // Focus is set last, when the controls already show the item. A field name that
    // ControleDoCampo does not know arrives here as null.
    FocarCampoPendente(ControleDoCampo(pendencia.GetCampo()));
}

void TfmBens::CarregarComum(bool)
{
    lSituacaoAnterior_->setText(QStringLiteral("Situação em 31/12/2004 (R$)"));
    lSituacaoAnterior_->adjustSize();
    lSituacaoAtual_->setText(QStringLiteral("Situação em 31/12/2005 (R$)"));
    lSituacaoAtual_->adjustSize();
    lDataNaoResidente_->hide();
    lRepeteNaoREsidente_->hide();
    // The tables are filled before the items are fetched: showing an asset looks its codes up in
    // these lists, and in an empty one no code would have a description.
    PreencherTabelas();
    Recuperar();
}

void TfmBens::PreencherTabelas()
{
    IFachadaVesk& fachada = FachadaExigida();
    TGUITools::PreencherTiposBem(*gbTipobem_, fachada, {30, 400});
    // The search has its own list of types, separate from the field's, so the same table is loaded
    // into both.
    TGUITools::PreencherTiposBem(*pesquisa_.gbPesquisa, fachada, {30, 400});
    TGUITools::PreencherPaises(*gbPaises_, fachada, {30, 400});
}

// Ordering by code is the choice unless the settings keep the order of the items.
void TfmBens::AplicarPreferenciaOrdem()
{
    if (!TIni::Create()->GetOrdBemItem())
        OrdenarPorCodigo();
    else
        OrdenarPorNumero();
}

QWidget* TfmBens::ControleDoCampo(const QString& campo) const
{
    // The names are compared letter by letter, with accents in some and not in others. They have
    // to match the text a pending item carries; any difference ends in the null at the bottom.
    if (campo == QStringLiteral("Tipo do Bem ou Direito"))
        return gbTipobem_;
    if (campo == QStringLiteral("Localizacao do bem ou direito"))
        return rbLocalizacao_;
    if (campo == QStringLiteral("Código do país onde se localiza o bem"))
        return gbPaises_;
    if (campo == QStringLiteral("Descricao do bem ou direito"))
        return meDiscriminacao_;
    if (campo == QStringLiteral("Valor do Bem ou Direito no ano anterior"))
        return ceValorAnoAnt_;
    if (campo == QStringLiteral("Valor do Bem ou Direito no ano atual"))
        return ceValorAnoBase_;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TfmBens::Iterador> TfmBens::RecuperarItens()
{
    return FachadaExigida().RecuperarBens(Id(), OrdemAtual);
}

Bem* TfmBens::IncluirItem(std::unique_ptr<Bem> item)
{
    // The facade becomes the owner of the asset. The pointer returned is only borrowed and must
    // not be deleted by the ficha.
    return FachadaExigida().IncluirBem(Id(), std::move(item));
}

void TfmBens::ExcluirItem(Bem* item)
{
    FachadaExigida().ExcluirBem(Id(), item);
}

void TfmBens::AtualizarItem(Bem* item)
{
    FachadaExigida().AtualizarBem(Id(), item);
}

void TfmBens::SalvarItens()
{
    FachadaExigida().SalvarBens(Id());
}

void TfmBens::MudarOrdenacao(TOrdenacao ordenacao)
{
    FachadaExigida().MudarOrdenacaoBens(Id(), ordenacao);
}

void TfmBens::GravarOrdemPorItem(bool porItem)
{
    TIni::Create()->SetOrdBemItem(porItem);
}

void TfmBens::ValidarCodigoPesquisa(const QString& codigo)
{
    // The answer is given by exception: returning normally means that the code is valid.
    Bem::ValidarCodigo(codigo);
}

void TfmBens::AoIncluirNovo(Bem&)
{
    // The guard lives until the end of the method, so all the control writes below happen under
    // it. The index -1 leaves neither Brasil nor Exterior marked on a new asset.
    const TPreenchimento preenchendo(*this);
    MostrarBevel(bvPais_, QString());
    gbPaises_->clear();
    rbLocalizacao_->SetItemIndex(-1);
}

// ---------------------------------------------------------------------------------------
// Display

void TfmBens::ExibirAtual()
{
    if (!atual_)
        return;
    const TPreenchimento preenchendo(*this);
    const QString codigo = atual_->GetCodigo();
    const int linha = gbTipobem_->IndexOf(0, codigo);
    SelecionarLinha(gbTipobem_, linha);
    // The text is set after the row is selected, so a stored code that the list lacks is still
    // shown as it is. In that case `linha` is -1 and the description stays empty.
    gbTipobem_->setText(codigo);
    MostrarBevel(bvlTipobem_, linha >= 0 ? gbTipobem_->GetCells(linha, 1) : QString());
    MostrarPosicaoAtual();
    meDiscriminacao_->SetTexto(atual_->GetDiscriminacao());
    ceValorAnoAnt_->SetValor(atual_->GetValorAnoAnterior());
    ceValorAnoBase_->SetValor(atual_->GetValorAnoAtual());
    // What the program has just written must not count as the user's edit. The casts give the
    // three different controls one common type for the loop.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(gbTipobem_), static_cast<QLineEdit*>(ceValorAnoAnt_),
                             static_cast<QLineEdit*>(ceValorAnoBase_)})
        campo->setModified(false);
    ExibirLocalizacao();
    // The location follows the type: a code that fixes it keeps it fixed on screen too.
    rbLocalizacao_->setEnabled(codigo != kBrasilBens && codigo != kExteriorBens);
}

// Only draws what the asset holds. ClicarLocalizacao makes similar changes on screen but also
// stores the location, takes the focus and opens the country list, none of which belongs to a mere
// display.
void TfmBens::ExibirLocalizacao()
{
    switch (atual_->GetLocalizacao()) {
    case kLocalBrasil:
        rbLocalizacao_->SetItemIndex(kLocalBrasil);
        gbPaises_->setEnabled(false);
        SelecionarLinha(gbPaises_, -1);
        gbPaises_->clear();
        MostrarBevel(bvPais_, QString());
        break;
    case kLocalExterior: {
        rbLocalizacao_->SetItemIndex(kLocalExterior);
        gbPaises_->setEnabled(true);
        // The stored number goes back to the list's format before the search: country 5 is looked
        // up and shown as "005".
        const QString pais = TresDigitos(atual_->GetCodigoPais());
        const int linha = gbPaises_->IndexOf(0, pais);
        SelecionarLinha(gbPaises_, linha);
        gbPaises_->setText(pais);
        gbPaises_->setModified(false);
        MostrarBevel(bvPais_, linha >= 0 ? gbPaises_->GetCells(linha, 1) : QString());
        break;
    }
    default:
        break;
    }
}

void TfmBens::MostrarTotais()
{
    IFachadaVesk& fachada = FachadaExigida();
    // The sums come from the facade and not from the fields, so a changed value has to be passed
    // to AtualizarItem before this is called.
    MostrarBevel(bvlTotalanoant_, Formatador::FormatarValor(fachada.ObterTotalBensAnoAnterior(Id())));
    MostrarBevel(bvlTotalanobase_, Formatador::FormatarValor(fachada.ObterTotalBensAnoAtual(Id())));
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TfmBens::MudarTipo()
{
    const QString codigo = gbTipobem_->text();
    // Runs at every change of the text, so it waits for two characters; a half-typed "6" raises no
    // error. The type itself is not stored here but in SairTipo, though the location rule may
    // already change the asset's location.
    if (codigo.size() != 2)
        return;
    try {
        Bem::ValidarCodigo(codigo);
        const int linha = gbTipobem_->IndexOf(0, codigo);
        SelecionarLinha(gbTipobem_, linha);
        MostrarBevel(bvlTipobem_, gbTipobem_->GetCells(linha, 1));
        AplicarRegraLocalizacao(codigo);
        SetModificado(true);
    } catch (const std::exception&) {
        MostrarBevel(bvlTipobem_, kCodigoInvalido);
        TMsgFicha::Erro(kCodigoInvalido);
    }
}

void TfmBens::SairTipo()
{
    if (!atual_)
        return;
    const QString codigo = gbTipobem_->text();
    const int linha = gbTipobem_->IndexOf(0, codigo);
    SelecionarLinha(gbTipobem_, linha);
    if (linha < 0) {
        MostrarBevel(bvlTipobem_, kCodigoInvalido);
        // The asset keeps its former code. The second argument is false when the field merely
        // shows the unlisted code the asset already had, since RecusaDoTipo does not count that as
        // refused.
        RecusarValor(gbTipobem_, RecusaDoTipo().Recusado(), kCodigoInvalido);
        return;
    }
    MostrarBevel(bvlTipobem_, gbTipobem_->GetCells(linha, 1));
    atual_->SetCodigo(codigo);
    AplicarRegraLocalizacao(codigo);
    AtualizarItem(atual_);
    SetModificado(true);
}

void TfmBens::EscolherTipo(int linha)
{
    MostrarBevel(bvlTipobem_, gbTipobem_->GetCells(linha, 1));
    const QString codigo = gbTipobem_->GetCells(linha, 0);
    SelecionarLinha(gbTipobem_, gbTipobem_->IndexOf(0, codigo.left(2)));
    // The description and the selected row follow the pick even without a current asset;
    // everything below needs one.
    if (!atual_)
        return;
    try {
        // If the asset rejects the code with EErroVesk, control goes to the message and skips the
        // location rule, the update and the modified mark.
        atual_->SetCodigo(codigo);
        AplicarRegraLocalizacao(codigo.left(2));
        AtualizarItem(atual_);
        SetModificado(true);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

// Codes 61 and 62 fix the location; any other leaves it to the user.
void TfmBens::AplicarRegraLocalizacao(const QString& codigo)
{
    // -1 stands for a free location. Code "61" gives 0, disables the options and moves them to
    // Brasil; "62" gives 1 and moves them to Exterior; any other code leaves -1 and enables them.
    int fixa = -1;
    if (codigo == kBrasilBens)
        fixa = kLocalBrasil;
    else if (codigo == kExteriorBens)
        fixa = kLocalExterior;
    rbLocalizacao_->setEnabled(fixa < 0);
    // Stopping when the option is already right matters for "62": otherwise each exit from the
    // type field would throw the focus to the country and open its list again.
    if (fixa < 0 || rbLocalizacao_->ItemIndex() == fixa)
        return;
    rbLocalizacao_->SetItemIndex(fixa);
    // The position is already set on screen; this call makes the asset and the country field
    // follow it.
    ClicarLocalizacao(fixa);
}

void TfmBens::ClicarLocalizacao(int indice)
{
    if (!atual_)
        return;
    if (indice == kLocalBrasil) {
        atual_->SetLocalizacao(kLocalBrasil);
        gbPaises_->setEnabled(false);
        SelecionarLinha(gbPaises_, -1);
        gbPaises_->clear();
        MostrarBevel(bvPais_, QString());
        SetModificado(true);
    } else if (indice == kLocalExterior) {
        atual_->SetLocalizacao(kLocalExterior);
        // The field must be enabled before it is focused, because a disabled control cannot take
        // the focus.
        gbPaises_->setEnabled(true);
        gbPaises_->setFocus(Qt::OtherFocusReason);
        gbPaises_->AbrirDropDown();
        SetModificado(true);
    }
}

void TfmBens::EscolherPais(int linha)
{
    if (!atual_)
        return;
    try {
        // The list's text becomes a number, so "005" is stored as 5. The description changes only
        // after the asset has taken the country, and a rejected one leaves the former description
        // in view.
        atual_->SetCodigoPais(gbPaises_->GetCells(linha, 0).toInt());
        MostrarBevel(bvPais_, gbPaises_->GetCells(linha, 1));
        SetModificado(true);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TfmBens::SairPais()
{
    if (!atual_)
        return;
    // Cleared at the start, so that a refused, blank or unknown country is left without a
    // description; only a valid one fills it again.
    MostrarBevel(bvPais_, QString());
    // Remembered for the comparison at the end: passing through the field without changing the
    // country does not mark the ficha as modified.
    const int antes = atual_->GetCodigoPais();
    bool numero = false;
    const QString texto = gbPaises_->text().trimmed();
    const int codigo = texto.toInt(&numero);
    if (!numero && !texto.isEmpty()) {
        // A text that is no number is not stored, nor does it erase the country stored.
        RecusarValor(gbPaises_, true, kPaisInvalido);
        return;
    }
    if (!numero) {
        // A blank country is stored as the 0 it becomes.
        atual_->SetCodigoPais(0);
    } else {
        // A number is stored before it is checked, so one that fails the check stays in the asset
        // and the message only reports it.
        atual_->SetCodigoPais(codigo);
        try {
            Bem::ValidarCodigoPais(codigo);
            // A typed "5" is searched as "005", the form in which the list keeps its codes.
            const int linha = gbPaises_->IndexOf(0, TresDigitos(codigo));
            SelecionarLinha(gbPaises_, linha);
            MostrarBevel(bvPais_, gbPaises_->GetCells(linha, 1));
        } catch (const EErroVesk& e) {
            TMsgFicha::Erro(e.Mensagem());
        }
    }
    AtualizarItem(atual_);
    if (atual_->GetCodigoPais() != antes)
        SetModificado(true);
}

// A code the list lacks, a blank one too, that the asset does not hold.
TRecusa TfmBens::RecusaDoTipo() const
{
    const QString codigo = gbTipobem_->text();
    if (!atual_ || gbTipobem_->IndexOf(0, codigo) >= 0 || codigo == atual_->GetCodigo())
        return {};
    return {kCodigoInvalido};
}

// A country that is no number: a blank one is stored as 0.
TRecusa TfmBens::RecusaDoPais() const
{
    const QString texto = gbPaises_->text().trimmed();
    bool numero = false;
    // Only the flag matters here; the converted number is left to SairPais.
    texto.toInt(&numero);
    if (!atual_ || texto.isEmpty() || numero)
        return {};
    return {kPaisInvalido};
}

void TfmBens::MudarDiscriminacao()
{
    // When ExibirAtual puts the stored text into the memo, the change signal finds both texts
    // equal and stops here, so showing an asset does not modify it.
    if (!atual_ || meDiscriminacao_->Texto() == atual_->GetDiscriminacao())
        return;
    SetModificado(true);
    atual_->SetDiscriminacao(meDiscriminacao_->Texto());
    AtualizarItem(atual_);
}

void TfmBens::SairDiscriminacao()
{
    if (!atual_)
        return;
    const QString texto = meDiscriminacao_->Texto();
    // The text is stored before it is validated, so nothing typed is lost when the check fails; a
    // failure brings the message and skips the modified mark.
    atual_->SetDiscriminacao(texto);
    AtualizarItem(atual_);
    try {
        Bem::ValidarDiscriminacao(texto);
        SetModificado(true);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TfmBens::MudarValor(TEditValor* campo)
{
    if (!atual_)
        return;
    const double valor = campo->Valor();
    const bool anterior = campo == ceValorAnoAnt_;
    // Compares amounts, not texts: a rewrite that keeps the amount, or the display of the stored
    // one, changes nothing and avoids fetching the totals again.
    if (valor == (anterior ? atual_->GetValorAnoAnterior() : atual_->GetValorAnoAtual()))
        return;
    if (anterior)
        atual_->SetValorAnoAnterior(valor);
    else
        atual_->SetValorAnoAtual(valor);
    AtualizarItem(atual_);
    SetModificado(true);
    // Follows AtualizarItem, since the facade is asked for the sums and has to know the new amount
    // first.
    MostrarTotais();
}

void TfmBens::ClicarRepetir()
{
    ceValorAnoBase_->setText(ceValorAnoAnt_->text());
    if (atual_) {
        // The copied amount is stored here directly, so the asset does not depend on what the
        // field's own change handler did with the new text.
        atual_->SetValorAnoAtual(ceValorAnoBase_->Valor());
        AtualizarItem(atual_);
    }
    // The focus ends on the repeated value, where the user can correct it; leaving it then runs
    // the exit step attached in LigarEventos.
    ceValorAnoBase_->setFocus(Qt::OtherFocusReason);
}
