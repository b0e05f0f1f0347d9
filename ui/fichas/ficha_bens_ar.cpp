/*
 * Shows and edits one rural asset at a time, for the Brazil group or the group abroad. The
 * constructor builds the controls and hooks their events; a load then reads the group, fills the
 * code lists, recovers the items and displays one. From there atual_, the current asset, is the
 * shared state: ExibirAtual copies it into the fields, the change and pick handlers copy edits
 * back and mark the form modified, and the leave handlers check the field and call Gravar. The
 * items are reached through the facade, with Id() and Exterior() read again on each call.
 */
#include "ui/fichas/ficha_bens_ar.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/excecoes.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/memo.h"

namespace
{

// Both messages serve the leave handlers and the refusal checks alike, so the user reads the same
// words whichever path rejects the code.
const QString kCodigoInvalidoBensAR = QStringLiteral("Código de bem inválido");
const QString kPaisInvalidoBensAR = QStringLiteral("Código inválido de país");

// A country code as the table writes it: three digits.
QString TresDigitosBensAR(int codigo)
{
    // The padding turns the number into the table's text key: 7 becomes "007" and 0 becomes "000".
    // Lookups and comparisons with the typed text rely on this form.
    return QString::number(codigo).left(3).rightJustified(3, QLatin1Char('0'));
}

} // namespace

// Both flags are static members, so they belong to the class and outlive any one form object.
TfmBensAR::TfmBensAR() : TFichaListaAR(kTituloRural, pendente_, encerrando_)
{
    setProperty("helpContext", ContextoAjuda);
    // The controls must exist before LigarEventos, which dereferences their pointers to attach
    // handlers.
    CriarControles();
    LigarEventos();
}

// ---------------------------------------------------------------------------------------
// The form

void TfmBensAR::CriarControles()
{
    QWidget* p = this;
    lDadosbem_ = NovoRotulo(p, QStringLiteral("lDadosbem"), QStringLiteral("Dados do bem de n° "), 8, 8);
    // The number starts one pixel after the caption's right edge, so a longer caption pushes it
    // along. It begins empty and gets a fixed width in the next line to leave room for the digits.
    lNrobem_ = NovoRotulo(p, QStringLiteral("lNrobem"), QString(), lDadosbem_->geometry().right() + 1, 8);
    lNrobem_->resize(60, lNrobem_->height());
    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), 370, 4);
    CriarNavegador(p, {QStringLiteral("Primeiro bem"), QStringLiteral("Bem anterior"),
                       QStringLiteral("Próximo bem"), QStringLiteral("Último bem"),
                       QStringLiteral("Incluir bem"), QStringLiteral("Excluir bem")})
        ->move(370, 20);

    TControlesPesquisa& pesquisa = CriarPesquisa(
        p, QStringLiteral("rbCodbem"), QStringLiteral("Código do bem"), QStringLiteral("  N° do item:"),
        QStringLiteral("código do bem:"), QStringLiteral("gbPesquisaAR"));
    pesquisa.lDados = lDadosbem_;
    pesquisa.lNumero = lNrobem_;
    pesquisa.lOrdenarPor->move(8, 36);
    pesquisa.rbNroitem->setGeometry(8, 52, 100, 20);
    pesquisa.rbCodigo->setGeometry(110, 52, 130, 20);
    pesquisa.lPesquisarPor->move(370, 52);
    pesquisa.lPesquisar->setGeometry(370, 70, 96, 16);
    // The number field and the code list take the same rectangle, so a change to one geometry must
    // be made to the other.
    pesquisa.ePesquisar->setGeometry(470, 68, 60, 21);
    pesquisa.gbPesquisa->setGeometry(470, 68, 60, 21);

    gbPaises_ = NovaLista(p, QStringLiteral("gbPaises"), QString(), {8, 112, 50, 21}, 3);
    lPais_ = NovoRotuloDe(p, gbPaises_, QStringLiteral("País"));
    lPais_->setObjectName(QStringLiteral("lPais"));
    bvPais_ = NovoBevel(p, QStringLiteral("bvPais"), {64, 110, 546, 24});
    gbTipobemAR_ = NovaLista(p, QStringLiteral("gbTipobemAR"), QStringLiteral("Código"), {8, 160, 50, 21}, 2);
    bvlTipobem_ = NovoBevel(p, QStringLiteral("bvlTipobem"), {64, 158, 546, 24});
    meDiscriminacao_ = NovoMemo(p, QStringLiteral("meDiscriminacao"), QStringLiteral("Discriminação"),
                                {8, 208, 602, 80}, 512);
    ceValor_ = NovoValor(p, QStringLiteral("ceValor"), QString(), {8, 318, 140, 21});
    NovoRotuloDe(p, ceValor_, QStringLiteral("Valor (R$)"))->setObjectName(QStringLiteral("IValor"));

    // Each call places its second widget right after its first, so the calls have to run in chain
    // order. A new field needs its link put in at the right place, not added at the end.
    setTabOrder(navegador_, pesquisa.rbNroitem);
    setTabOrder(pesquisa.rbNroitem, pesquisa.rbCodigo);
    setTabOrder(pesquisa.rbCodigo, pesquisa.gbPesquisa);
    setTabOrder(pesquisa.gbPesquisa, gbPaises_);
    setTabOrder(gbPaises_, gbTipobemAR_);
    setTabOrder(gbTipobemAR_, meDiscriminacao_);
    setTabOrder(meDiscriminacao_, ceValor_);
    setTabOrder(ceValor_, pesquisa.ePesquisar);
    setMinimumSize(620, 360);
}

void TfmBensAR::LigarEventos()
{
    // This fires while the user types, whereas AoSair handles the moment the field is left. Typing
    // updates the asset; leaving checks and saves it.
    gbTipobemAR_->OnChange = [this](TGridBox*) { Tratar([this] { MudarTipo(); }); };
    AoSair(gbTipobemAR_, [this] { SairTipo(); });
    gbTipobemAR_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherTipo(linha); });
    };
    gbPaises_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherPais(linha); });
    };
    AoSair(gbPaises_, [this] { SairPais(); });
    // The registered checks are the same methods SairTipo and SairPais consult, so the rule for a
    // bad code is kept in one place.
    RegistrarRecusa(gbTipobemAR_, [this] { return RecusaDoTipo(); });
    RegistrarRecusa(gbPaises_, [this] { return RecusaDoPais(); });
    QObject::connect(meDiscriminacao_, &QPlainTextEdit::textChanged, this,
                     [this] { Tratar([this] { MudarDiscriminacao(); }); });
    AoSair(meDiscriminacao_, [this] { SairDiscriminacao(); });
    QObject::connect(ceValor_, &QLineEdit::textChanged, this, [this] { Tratar([this] { MudarValor(); }); });
    // The value has no check of its own on leaving. It is saved if something changed, and not
    // while the form is closing.
    AoSair(ceValor_, [this] {
        if (GetModificado() && !Encerrando())
            Gravar();
    });
    // A starting target only: PrepararGrupo sets it again at each load, with the first field of
    // the group in use.
    DefinirTab({pesquisa_.ePesquisar}, gbTipobemAR_);
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmBensAR::Carregar(IdDeclaracao& declaracao)
{
    LimparEncerramento();
    SetControleFoco(gbTipobemAR_);
    GuardarId(declaracao);
    LembrarGrupo();
    // The group is read before PrepararGrupo and Recuperar, since both depend on Exterior() to
    // choose what to show and which list to fetch.
    LerGrupo();
    PrepararGrupo({30, 600});
    setProperty("helpContext", ContextoAjuda);
    TrocarDeGrupo();
    Recuperar();
    // What the session left empty in the group does not survive a load; what the file holds stays.
    PurgarVazios();
    // The purge may have emptied the list, so this count has to come after it. Pressing insert
    // then gives the user an asset to fill in.
    if (Quantidade() == 0)
        Clicar(nbInsert);
    ExibirAtual();
}

void TfmBensAR::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    LimparEncerramento();
    LerGrupo();
    SetControleFoco(gbTipobemAR_);
    // The caption names the search that is shown: a list ordered by code is searched by code.
    pesquisa_.lPesquisar->setText(pesquisa_.rbCodigo->isChecked() ? pesquisa_.legendaCodigo
                                                                  : pesquisa_.legendaNumero);
    GuardarId(declaracao);
    PrepararGrupo({30, 400});
    // Unlike Carregar, this path neither purges empty assets nor inserts one, so the pendency's
    // item is looked up in the list just as it was recovered.
    Recuperar();
    IrParaItem(pendencia.GetItem());
    ExibirAtual();
    QWidget* controle = ControleDoCampo(pendencia.GetCampo());
    if (!controle)
        CampoPendenteNaoTratado();
    // Set last, because PrepararGrupo may already have pointed the focus at the countries.
    SetControleFoco(controle);
}

void TfmBensAR::PrepararGrupo(const LargurasColunas& largurasTipo)
{
    IFachadaVesk& fachada = FachadaExigida();
    TGUITools::PreencherTiposBemAR(*gbTipobemAR_, fachada, largurasTipo);
    TGUITools::PreencherTiposBemAR(*pesquisa_.gbPesquisa, fachada, {30, 400});
    const bool exterior = Exterior();
    for (QWidget* controle :
         {static_cast<QWidget*>(gbPaises_), static_cast<QWidget*>(bvPais_), static_cast<QWidget*>(lPais_)})
        controle->setVisible(exterior);
    if (exterior) {
        // Both loads first aim the focus at the type list; abroad the country comes first, so this
        // replaces that choice. Calling PrepararGrupo before their SetControleFoco(gbTipobemAR_)
        // would undo it.
        SetControleFoco(gbPaises_);
        TGUITools::PreencherPaises(*gbPaises_, fachada, {30, 400});
    }
    DefinirTab({pesquisa_.ePesquisar}, PrimeiroCampo());
    Retitular();
}

QWidget* TfmBensAR::PrimeiroCampo() const
{
    return Exterior() ? static_cast<QWidget*>(gbPaises_) : static_cast<QWidget*>(gbTipobemAR_);
}

QWidget* TfmBensAR::ControleDoCampo(const QString& campo) const
{
    // The captions are keys compared exactly, without accents. Changing one here without changing
    // the pendency's text makes the lookup return null.
    if (campo == QStringLiteral("Tipo do Bem"))
        return gbTipobemAR_;
    if (campo == QStringLiteral("Valor do Bem"))
        return ceValor_;
    if (campo == QStringLiteral("Descricao do Bem"))
        return meDiscriminacao_;
    if (campo == QStringLiteral("Pais do Bem"))
        return gbPaises_;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TfmBensAR::Iterador> TfmBensAR::RecuperarItens()
{
    return FachadaExigida().RecuperarBensAR(Id(), Exterior(), OrdemInsercao);
}

BemAR* TfmBensAR::IncluirItem(std::unique_ptr<BemAR> item)
{
    // Ownership is handed over with the move, and the caller goes on with the raw pointer the
    // facade returns, which it must not delete.
    return FachadaExigida().IncluirBemAR(Id(), std::move(item), Exterior());
}

void TfmBensAR::ExcluirItem(BemAR* item)
{
    FachadaExigida().ExcluirBemAR(Id(), item, Exterior());
}

void TfmBensAR::AtualizarItem(BemAR* item)
{
    FachadaExigida().AtualizarBemAR(Id(), item, Exterior());
}

void TfmBensAR::SalvarItens()
{
    FachadaExigida().SalvarBensAR(Id(), Exterior());
}

void TfmBensAR::MudarOrdenacao(TOrdenacao ordenacao)
{
    FachadaExigida().MudarOrdenacaoBensAR(Id(), Exterior(), ordenacao);
}

void TfmBensAR::AoIncluirNovo(BemAR& bem)
{
    // A Brazilian asset carries country 0, which reads as "000" in the country checks. The group
    // goes into a separate field, set for both groups.
    if (!Exterior())
        bem.SetPaisBem(0);
    bem.SetPais(Grupo());
}

// A country counts as the list writer counts it: a record this ficha keeps is one the file keeps.
bool TfmBensAR::Vazio(const BemAR& bem) const
{
    // All four parts must be missing. Spaces count as blank and a value of zero or less counts as
    // none, so an asset with just a value of 0.01 is kept, while one with a code of two spaces and
    // nothing else is empty.
    return !bem.TemPaisInformado(Exterior()) && bem.GetDiscriminacao().trimmed().isEmpty() &&
           bem.GetCodigo().trimmed().isEmpty() && !(bem.GetValorAnoAtual() > 0);
}

bool TfmBensAR::Guardado(const BemAR& bem) const
{
    return FachadaExigida().GuardaBemAR(Id(), bem, Exterior());
}

// ---------------------------------------------------------------------------------------
// Display

void TfmBensAR::ExibirAtual()
{
    if (!atual_)
        return;
    // The guard must stay a named local: it lasts until the method returns and so covers every
    // field filled below.
    const TPreenchimento preenchendo(*this);
    const QString codigo = atual_->GetCodigo();
    const int linha = gbTipobemAR_->IndexOf(0, codigo);
    SelecionarLinha(gbTipobemAR_, linha);
    // The stored code is shown even when the list lacks it, with an empty description beside it.
    // An unknown country, further down, is shown as blank instead.
    gbTipobemAR_->setText(codigo);
    MostrarBevel(bvlTipobem_, linha >= 0 ? gbTipobemAR_->GetCells(linha, 1) : QString());
    MostrarPosicaoAtual();
    meDiscriminacao_->SetTexto(atual_->GetDiscriminacao());
    ceValor_->SetValor(atual_->GetValorAnoAtual());
    if (Exterior()) {
        const QString pais = TresDigitosBensAR(atual_->GetPaisBem());
        const int linhaPais = gbPaises_->IndexOf(0, pais);
        SelecionarLinha(gbPaises_, linhaPais);
        gbPaises_->setText(linhaPais >= 0 ? pais : QString());
        MostrarBevel(bvPais_, linhaPais >= 0 ? gbPaises_->GetCells(linhaPais, 1) : QString());
    }
    // Filling the fields is not an edit by the user, so Qt's own modified flag of each line edit
    // is cleared. It is separate from the form's flag set by SetModificado. The memo is not a
    // QLineEdit and stays out of the list.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(gbTipobemAR_), static_cast<QLineEdit*>(gbPaises_),
                             static_cast<QLineEdit*>(ceValor_)})
        campo->setModified(false);
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TfmBensAR::MudarTipo()
{
    const QString texto = gbTipobemAR_->text();
    // Codes have two characters, so a half-typed one is ignored: after "0" nothing happens, after
    // "01" the list is searched.
    if (texto.size() != 2)
        return;
    const int linha = gbTipobemAR_->IndexOf(0, texto);
    SelecionarLinha(gbTipobemAR_, linha);
    if (linha < 0) {
        MostrarBevel(bvlTipobem_, QStringLiteral(" "));
        TMsgFicha::Erro(kCodigoInvalidoBensAR);
        return;
    }
    MostrarBevel(bvlTipobem_, gbTipobemAR_->GetCells(linha, 1));
    // Showing an asset changes the text too; stopping when the code is the stored one keeps a mere
    // display from marking the form modified.
    if (!atual_ || texto == atual_->GetCodigo())
        return;
    atual_->SetCodigo(gbTipobemAR_->GetCells(linha, 0));
    AtualizarItem(atual_);
    SetModificado(true);
}

void TfmBensAR::SairTipo()
{
    const QString texto = gbTipobemAR_->text();
    const int linha = gbTipobemAR_->IndexOf(0, texto);
    SelecionarLinha(gbTipobemAR_, linha);
    if (linha < 0 || texto.isEmpty()) {
        MostrarBevel(bvlTipobem_, QStringLiteral(" "));
        // The branch also catches a blank code, but RecusaDoTipo decides whether it is refused: a
        // new asset whose code is still blank matches its blank field, so the user can leave it.
        RecusarValor(gbTipobemAR_, RecusaDoTipo().Recusado(), kCodigoInvalidoBensAR);
        return;
    }
    if (!atual_ || !GetModificado())
        return;
    MostrarBevel(bvlTipobem_, gbTipobemAR_->GetCells(linha, 1));
    atual_->SetCodigo(texto);
    Gravar();
}

void TfmBensAR::EscolherTipo(int linha)
{
    MostrarBevel(bvlTipobem_, gbTipobemAR_->GetCells(linha, 1));
    if (!atual_)
        return;
    try {
        atual_->SetCodigo(gbTipobemAR_->GetCells(linha, 0));
        AtualizarItem(atual_);
        SetModificado(true);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TfmBensAR::EscolherPais(int linha)
{
    if (!atual_)
        return;
    try {
        // toInt reads base ten, so "007" gives 7 and the leading zeros do no harm. The name beside
        // the field changes after the asset has taken the code; if that throws, the old name
        // stays.
        atual_->SetPaisBem(gbPaises_->GetCells(linha, 0).toInt());
        MostrarBevel(bvPais_, gbPaises_->GetCells(linha, 1));
        SetModificado(true);
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

// A country typed that is not in the table leaves the stored one as it was.
void TfmBensAR::SairPais()
{
    if (!atual_)
        return;
    const QString texto = gbPaises_->text().isEmpty() ? QStringLiteral("000") : gbPaises_->text();
    // A blank field stands for "000", so leaving it blank on an asset with country 0 changes
    // nothing and ends here.
    if (TresDigitosBensAR(atual_->GetPaisBem()) == texto)
        return;
    const int linha = gbPaises_->IndexOf(0, texto);
    SelecionarLinha(gbPaises_, linha);
    if (linha < 0) {
        MostrarBevel(bvPais_, kPaisInvalidoBensAR);
        RecusarValor(gbPaises_, RecusaDoPais().Recusado(), kPaisInvalidoBensAR);
        return;
    }
    MostrarBevel(bvPais_, gbPaises_->GetCells(linha, 1));
    atual_->SetPaisBem(texto.toInt());
    SetModificado(true);
    // No test of GetModificado is needed: the comparison above has already shown that the country
    // differs from the stored one.
    Gravar();
}

// A code the list lacks, a blank one too, that the asset does not hold.
TRecusa TfmBensAR::RecusaDoTipo() const
{
    const QString texto = gbTipobemAR_->text();
    // The last test accepts whatever the asset already holds, so a record with a code the list
    // lacks can be visited and left without being forced to change.
    if (!atual_ || (!texto.isEmpty() && gbTipobemAR_->IndexOf(0, texto) >= 0) || texto == atual_->GetCodigo())
        return {};
    return {kCodigoInvalidoBensAR};
}

// A country the table lacks (a blank one is the table's "000") that the asset does not hold.
TRecusa TfmBensAR::RecusaDoPais() const
{
    const QString texto = gbPaises_->text().isEmpty() ? QStringLiteral("000") : gbPaises_->text();
    if (!atual_ || gbPaises_->IndexOf(0, texto) >= 0 || TresDigitosBensAR(atual_->GetPaisBem()) == texto)
        return {};
    return {kPaisInvalidoBensAR};
}

void TfmBensAR::MudarDiscriminacao()
{
    // The comparison keeps ExibirAtual's own filling of the memo from counting as an edit.
    if (!atual_ || meDiscriminacao_->Texto() == atual_->GetDiscriminacao())
        return;
    atual_->SetDiscriminacao(meDiscriminacao_->Texto());
    SetModificado(true);
}

void TfmBensAR::SairDiscriminacao()
{
    if (!atual_ || !GetModificado())
        return;
    try {
        // MudarDiscriminacao has already put the text in the asset, so a failed check here holds
        // back the save and leaves the text on screen to be corrected.
        BemAR::ValidarDiscriminacao(meDiscriminacao_->Texto());
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
        return;
    }
    Gravar();
}

void TfmBensAR::MudarValor()
{
    if (!atual_)
        return;
    const double valor = ceValor_->Valor();
    // Runs on each text change, so intermediate amounts reach the asset and the facade as the user
    // types; an equal value stops here. Gravar waits for the leave handler set in LigarEventos.
    if (valor == atual_->GetValorAnoAtual())
        return;
    atual_->SetValorAnoAtual(valor);
    AtualizarItem(atual_);
    SetModificado(true);
}
