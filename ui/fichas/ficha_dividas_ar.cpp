/*
 * Shows the rural debts of one declaration one at a time and writes what the user types back to
 * the current debt, atual_. Carregar stores the declaration, settles the group, reads the list and
 * then fills the controls through ExibirAtual. Each text change runs a handler that compares the
 * control with atual_, stores a real difference and passes the debt to the facade; leaving the
 * description or the last amount calls Gravar. The facade calls for the debts take both Id() and
 * Exterior(), so the stored declaration and the group in force decide which list is touched.
 */
#include "ui/fichas/ficha_dividas_ar.h"

#include <QLabel>
#include <QLineEdit>

#include "model/excecoes.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/memo.h"

// The two flags are static members, so they already exist when the base constructor receives them;
// ordinary members of this class would not be initialised yet.
TfmDividasAR::TfmDividasAR() : TFichaListaAR(kTituloRural, pendente_, encerrando_)
{
    setProperty("helpContext", ContextoAjuda);
    CriarControles();
    // Must follow CriarControles: the connections need the control pointers, which are null until
    // then.
    LigarEventos();
}

// ---------------------------------------------------------------------------------------
// The form

void TfmDividasAR::CriarControles()
{
    QWidget* p = this;
    QLabel* lDados =
        NovoRotulo(p, QStringLiteral("lDadosDivida"), QStringLiteral("Dados da dívida de n° "), 8, 8);
    // QRect::right() is the last pixel inside the label, so + 1 is the first free one: a prefix
    // 120 wide at x 8 ends at 127 and the number starts at 128.
    lNroDivida_ = NovoRotulo(p, QStringLiteral("lNroDivida"), QString(), lDados->geometry().right() + 1, 8);
    lNroDivida_->resize(60, lNroDivida_->height());
    // Nothing in this class writes the number; the label is handed over through pesquisa_.
    pesquisa_.lNumero = lNroDivida_;
    // No line breaks: the description goes whole into one field of the declaration file.
    meDiscriminacao_ = NovoMemo(p, QStringLiteral("meDiscriminacao"), QStringLiteral("Discriminação"),
                                {8, 56, 602, 80}, 250);
    ceContraidasAnoAnt_ = NovoValor(p, QStringLiteral("ceContraidasAnoAnt"), QString(), {8, 168, 140, 21});
    // The three amount captions start empty; Carregar writes their texts and sizes them.
    lDividasAnoAnterior_ = NovoRotuloDe(p, ceContraidasAnoAnt_, QString());
    lDividasAnoAnterior_->setObjectName(QStringLiteral("lDividasAnoAnterior"));
    ceContraidasAnoBase_ =
        NovoValor(p, QStringLiteral("ceContraidasAnoBase"), QString(), {200, 168, 140, 21});
    lDividasAnoAtual_ = NovoRotuloDe(p, ceContraidasAnoBase_, QString());
    lDividasAnoAtual_->setObjectName(QStringLiteral("lDividasAnoAtual"));
    cePagasAnoBase_ = NovoValor(p, QStringLiteral("CEPagasAnoBase"), QString(), {392, 168, 140, 21});
    lDividasPagas_ = NovoRotuloDe(p, cePagasAnoBase_, QString());
    lDividasPagas_->setObjectName(QStringLiteral("lDividasPagas"));
    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), 370, 204);
    CriarNavegador(p, {QStringLiteral("Primeira dívida"), QStringLiteral("Dívida anterior"),
                       QStringLiteral("Dívida posterior"), QStringLiteral("Última dívida "),
                       QStringLiteral("Incluir dívida "), QStringLiteral("Excluir dívida ")})
        ->move(370, 220);
    // Tab reaches the navigator: from there it moves to the next debt or starts one.
    navegador_->SetTabStop(true);

    // Each call places its second widget after its first, so the calls must follow the chain from
    // the description to the navigator.
    setTabOrder(meDiscriminacao_, ceContraidasAnoAnt_);
    setTabOrder(ceContraidasAnoAnt_, ceContraidasAnoBase_);
    setTabOrder(ceContraidasAnoBase_, cePagasAnoBase_);
    setTabOrder(cePagasAnoBase_, navegador_);
    setMinimumSize(620, 260);
}

void TfmDividasAR::LigarEventos()
{
    QObject::connect(meDiscriminacao_, &QPlainTextEdit::textChanged, this,
                     [this] { Tratar([this] { MudarDiscriminacao(); }); });
    AoSair(meDiscriminacao_, [this] { SairDiscriminacao(); });
    // campo is captured by value, so each connection keeps its own control after the loop variable
    // is gone.
    for (TEditValor* campo : {ceContraidasAnoAnt_, ceContraidasAnoBase_, cePagasAnoBase_})
        QObject::connect(campo, &QLineEdit::textChanged, this,
                         [this, campo] { Tratar([this, campo] { MudarValor(campo); }); });
    // Of the three amounts, this is the one whose exit saves, and it does so only with a pending
    // change and while the ficha is not closing.
    AoSair(cePagasAnoBase_, [this] {
        if (GetModificado() && !Encerrando())
            Gravar();
    });
    DefinirTab({navegador_}, meDiscriminacao_);
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmDividasAR::Carregar(IdDeclaracao& declaracao)
{
    LimparEncerramento();
    // Must come before Recuperar, since RecuperarItens asks the facade for the debts of Id().
    GuardarId(declaracao);
    LembrarGrupo();
    LerGrupo();
    TrocarDeGrupo();
    Recuperar();
    Retitular();
    setProperty("helpContext", ContextoAjuda);
    SetControleFoco(meDiscriminacao_);
    // ControleDoCampo compares pendency captions with these same three texts, so a change of year
    // or spacing has to be made in both places.
    lDividasAnoAnterior_->setText(QStringLiteral("Contraídas até 2004 R$:"));
    lDividasAnoAtual_->setText(QStringLiteral("Contraídas em 2005 R$:"));
    lDividasPagas_->setText(QStringLiteral("Efetivamente Pagas em  2005 R$:"));
    for (QLabel* rotulo : {lDividasAnoAnterior_, lDividasAnoAtual_, lDividasPagas_})
        rotulo->adjustSize();
    // An empty list opens with a new debt, through the same insert button the user would press.
    // The count is valid only after Recuperar.
    if (Quantidade() == 0)
        Clicar(nbInsert);
    ExibirAtual();
}

void TfmDividasAR::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    TFichaListaAR::CarregarPendencia(declaracao, pendencia);
    LimparEncerramento();
    Retitular();
    Recuperar();
    // The item is looked for in the list just read and has to be chosen before ExibirAtual, which
    // shows whatever atual_ points at.
    IrParaItem(pendencia.GetItem());
    ExibirAtual();
    QWidget* controle = ControleDoCampo(pendencia.GetCampo());
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

// Captions are compared exactly, accents and spaces included: "Efetivamente Pagas em  2005 R$:"
// has two spaces before the year, and with one it would give null.
QWidget* TfmDividasAR::ControleDoCampo(const QString& campo) const
{
    if (campo == QStringLiteral("Descricao da Dívida"))
        return meDiscriminacao_;
    if (campo == QStringLiteral("Contraídas até 2004 R$:"))
        return ceContraidasAnoAnt_;
    if (campo == QStringLiteral("Contraídas em 2005 R$:"))
        return ceContraidasAnoBase_;
    if (campo == QStringLiteral("Efetivamente Pagas em  2005 R$:"))
        return cePagasAnoBase_;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TfmDividasAR::Iterador> TfmDividasAR::RecuperarItens()
{
    return FachadaExigida().RecuperarDividasAR(Id(), Exterior());
}

DividaAR* TfmDividasAR::IncluirItem(std::unique_ptr<DividaAR> item)
{
    // The debt's ownership moves into the facade; the caller goes on with the raw pointer the
    // facade returns.
    return FachadaExigida().IncluirDividaAR(Id(), std::move(item), Exterior());
}

void TfmDividasAR::ExcluirItem(DividaAR* item)
{
    FachadaExigida().ExcluirDividaAR(Id(), item, Exterior());
}

void TfmDividasAR::AtualizarItem(DividaAR* item)
{
    FachadaExigida().AtualizarDividaAR(Id(), item, Exterior());
}

void TfmDividasAR::SalvarItens()
{
    FachadaExigida().SalvarDividasAR(Id(), Exterior());
}

void TfmDividasAR::AoIncluirNovo(DividaAR& divida)
{
    // A new debt takes the group being shown as its country.
    divida.SetPais(Grupo());
}

bool TfmDividasAR::Vazio(const DividaAR& d) const
{
    // Blanks alone do not count as a description, and an amount counts only above zero. A debt
    // with "  " and three zeros is empty; 0.01 paid is enough to make it not empty.
    return d.GetDiscriminacao().trimmed().isEmpty() && !(d.GetContraidaAnoAnterior() > 0) &&
           !(d.GetContraidaAnoAtual() > 0) && !(d.GetPagaAnoAtual() > 0);
}

bool TfmDividasAR::Guardado(const DividaAR& divida) const
{
    return FachadaExigida().GuardaDividaAR(Id(), divida, Exterior());
}

// ---------------------------------------------------------------------------------------
// Display

void TfmDividasAR::ExibirAtual()
{
    if (!atual_)
        return;
    {
        // Lives only to the end of this block, so the focus change below happens after the filling
        // is over.
        const TPreenchimento preenchendo(*this);
        MostrarPosicaoAtual();
        meDiscriminacao_->SetTexto(atual_->GetDiscriminacao());
        ceContraidasAnoBase_->SetValor(atual_->GetContraidaAnoAtual());
        ceContraidasAnoAnt_->SetValor(atual_->GetContraidaAnoAnterior());
        cePagasAnoBase_->SetValor(atual_->GetPagaAnoAtual());
        for (TEditValor* campo : {ceContraidasAnoAnt_, ceContraidasAnoBase_, cePagasAnoBase_})
            campo->setModified(false);
    }
    QWidget* foco = GetControleFoco();
    // isVisible() is also false while a parent is hidden, so filling a form not yet on screen
    // moves no focus.
    if (foco && isVisible() && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TfmDividasAR::MudarDiscriminacao()
{
    // Filling the memo from atual_ also fires textChanged; this comparison keeps that from marking
    // the debt as modified.
    if (!atual_ || meDiscriminacao_->Texto() == atual_->GetDiscriminacao())
        return;
    SetModificado(true);
    atual_->SetDiscriminacao(meDiscriminacao_->Texto());
    AtualizarItem(atual_);
}

void TfmDividasAR::SairDiscriminacao()
{
    if (!atual_ || !GetModificado())
        return;
    // A refused text shows the message and returns before Gravar. The modified flag is left as it
    // was, so the next exit validates again.
    try {
        DividaAR::ValidarDiscriminacao(meDiscriminacao_->Texto());
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
        return;
    }
    Gravar();
}

void TfmDividasAR::MudarValor(TEditValor* campo)
{
    if (!atual_)
        return;
    const double valor = campo->Valor();
    // The control's address picks the amount. The last branch takes whatever is not one of the
    // first two, so a new amount field needs a branch of its own. An unchanged number returns
    // before the update and the modified flag.
    if (campo == ceContraidasAnoAnt_) {
        if (valor == atual_->GetContraidaAnoAnterior())
            return;
        atual_->SetContraidaAnoAnterior(valor);
    } else if (campo == ceContraidasAnoBase_) {
        if (valor == atual_->GetContraidaAnoAtual())
            return;
        atual_->SetContraidaAnoAtual(valor);
    } else {
        if (valor == atual_->GetPagaAnoAtual())
            return;
        atual_->SetPagaAnoAtual(valor);
    }
    AtualizarItem(atual_);
    SetModificado(true);
}
