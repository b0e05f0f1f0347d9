/*
 * Edits the payments of the open declaration one at a time, with atual_ as the payment on screen.
 * A load stores the declaration id, fills the code lists, fetches the items and ends in
 * ExibirAtual, which copies atual_ into the controls. From there the change handlers copy typed
 * text into atual_, and the leave handlers validate it and pass the payment to the facade through
 * AtualizarItem. The payment code steers the rest: it decides whether the non-deductible part is
 * open, whether a person is named, and which notices and limit statements appear. Writes to the
 * controls made by the code itself run under TPreenchimento, to keep them apart from typing.
 */
#include "ui/fichas/ficha_pagamentos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/alimentando.h"
#include "model/classe_str.h"
#include "model/declaracao_completa.h"
#include "model/dependente.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/fichas/escolha_dependente.h"
#include "ui/fichas/quadros_pagamentos.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/campo_cnpj_cpf.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/observador_entrada.h"

namespace
{

// One text for three uses: the label beside the code, the error message and the refusal returned
// by RecusaDoCodigo.
const QString kCodigoInvalidoPagamento =
    QStringLiteral("Código de pagamentos e doações em branco ou inválido");

bool CodigoEntre(const QString& codigo, std::initializer_list<const char*> codigos)
{
    // The comparison is exact, so "3" does not match "03" and a blank code matches nothing in the
    // lists used here.
    for (const char* um : codigos)
        if (codigo == QLatin1String(um))
            return true;
    return false;
}

} // namespace

bool TfmPagtos::AceitaParcelaNaoDedutivel(const QString& codigo)
{
    // Codes 13, 14, 15 and 17 are absent, so AplicarRegraParcela closes the field for them and
    // sets the stored part to zero.
    return CodigoEntre(codigo,
                       {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "16"});
}

bool TfmPagtos::DeDependente(const QString& codigo)
{
    return CodigoEntre(codigo, {"03", "04"});
}

bool TfmPagtos::DeAlimentando(const QString& codigo)
{
    return CodigoEntre(codigo, {"05", "06"});
}

// pendente_ is a static member, so all instances of the ficha share it, and it already exists when
// the base constructor receives it. The controls must be created before LigarEventos, which
// connects to their pointers.
TfmPagtos::TfmPagtos() : TFichaLista(QStringLiteral("Pagamentos e Doações Efetuados"), pendente_)
{
    setProperty("helpContext", ContextoAjuda);
    CriarControles();
    LigarEventos();
}

void TfmPagtos::CriarControles()
{
    QWidget* p = this;
    lDadospagto_ =
        NovoRotulo(p, QStringLiteral("lDadospagto"), QStringLiteral("Dados do pagamento de n° "), 8, 8);
    // Placed 4 pixels after the right edge of the caption, so it follows the caption's width.
    lNropagto_ =
        NovoRotulo(p, QStringLiteral("lNropagto"), QString(), lDadospagto_->geometry().right() + 4, 8);
    // The label is created without text, so it gets a fixed width that leaves room for the number
    // shown later.
    lNropagto_->resize(60, lNropagto_->height());
    NovoRotulo(p, QStringLiteral("lConsulta"), QStringLiteral("Consulta/Atualização"), 370, 4);
    CriarNavegador(p, {QStringLiteral("Primeiro pagamento"), QStringLiteral("Pagamento anterior"),
                       QStringLiteral("Próximo pagamento"), QStringLiteral("Último pagamento"),
                       QStringLiteral("Novo pagamento"), QStringLiteral("Excluir pagamento")})
        ->move(370, 20);
    TControlesPesquisa& pesquisa =
        CriarPesquisa(p, QStringLiteral("rbCodpagto"), QStringLiteral("Código do pagamento"),
                      QStringLiteral("N° do Item:"), QStringLiteral("código do pagamento:"));
    // The search controls are created with the help of the base, but these two labels belong to
    // this ficha and have to be handed over.
    pesquisa.lDados = lDadospagto_;
    pesquisa.lNumero = lNropagto_;
    pesquisa.lOrdenarPor->move(8, 36);
    pesquisa.rbNroitem->setGeometry(8, 52, 100, 20);
    pesquisa.rbCodigo->setGeometry(110, 52, 160, 20);
    PosicionarPesquisa(370, 52);

    // Column 0 holds the code and column 1 its description. The handlers depend on this: IndexOf
    // searches column 0 and the bevel shows column 1.
    gbTipopagto_ = NovaLista(p, QStringLiteral("gbTipopagto"), QStringLiteral("Código"), {8, 112, 50, 21}, 2);
    gbTipopagto_->SetColWidths(0, 30);
    gbTipopagto_->SetColWidths(1, 400);
    bvlTipopagto_ = NovoBevel(p, QStringLiteral("bvlTipopagto"), {64, 110, 546, 24});
    leNomeDependenteAlimentando_ =
        NovoEdit(p, QStringLiteral("leNomeDependenteAlimentando"), QString(), {8, 160, 400, 21});
    lNomeDependenteAlimentando_ =
        NovoRotuloDe(p, leNomeDependenteAlimentando_, QStringLiteral("Nome do dependente / alimentando"));
    // The name is never typed here. It follows from the person's key in the payment, which
    // EntrarPessoa sets when the field is entered.
    leNomeDependenteAlimentando_->setReadOnly(true);
    leNomeDependenteAlimentando_->setMaxLength(60);
    leNomebenef_ =
        NovoEdit(p, QStringLiteral("leNomebenef"), QStringLiteral("Nome do beneficiário"), {8, 208, 400, 21});
    leNomebenef_->setMaxLength(60);
    eCnpjcpf_ = NovoEdit(p, QStringLiteral("eCnpjcpf"), QStringLiteral("CNPJ/CPF do beneficiário"),
                         {420, 208, 150, 21});
    SoDigitosCnpjCpf(eCnpjcpf_);
    ceValorPago_ =
        NovoValor(p, QStringLiteral("ceValorPago"), QStringLiteral("Valor pago"), {8, 256, 140, 21});
    // Created without a caption because the label is made separately and kept in a field:
    // AplicarRegraParcela enables and disables the two together.
    ceValorDedutivel_ = NovoValor(p, QStringLiteral("ceValorDedutivel"), QString(), {200, 256, 140, 21});
    lValornaodedut_ =
        NovoRotuloDe(p, ceValorDedutivel_, QStringLiteral("Parcela não dedutível / valor reembolsado"));
    lValornaodedut_->setObjectName(QStringLiteral("lValornaodedut"));

    // Each call puts the second control directly after the first, so the pairs form a chain and
    // must stay in this order. A new control has to be inserted into both neighbouring pairs.
    setTabOrder(navegador_, pesquisa.rbNroitem);
    setTabOrder(pesquisa.rbNroitem, pesquisa.rbCodigo);
    setTabOrder(pesquisa.rbCodigo, gbTipopagto_);
    setTabOrder(gbTipopagto_, leNomeDependenteAlimentando_);
    setTabOrder(leNomeDependenteAlimentando_, leNomebenef_);
    setTabOrder(leNomebenef_, eCnpjcpf_);
    setTabOrder(eCnpjcpf_, ceValorPago_);
    setTabOrder(ceValorPago_, ceValorDedutivel_);
    setTabOrder(ceValorDedutivel_, pesquisa.ePesquisar);
    setTabOrder(pesquisa.ePesquisar, pesquisa.gbPesquisa);
    setMinimumSize(620, 300);
}

void TfmPagtos::LigarEventos()
{
    // The change signals fire while the user is still typing, so their handlers must cope with
    // unfinished text. Validation of a finished value belongs in the AoSair handlers.
    gbTipopagto_->OnChange = [this](TGridBox*) { Tratar([this] { MudarCodigo(); }); };
    AoSair(gbTipopagto_, [this] { SairCodigo(); });
    RegistrarRecusa(gbTipopagto_, [this] { return RecusaDoCodigo(); });
    gbTipopagto_->OnClickItem = [this](TGridBox*, int linha, int, bool&) {
        Tratar([this, linha] { EscolherCodigo(linha); });
    };
    // Merely entering this field starts the choice of a person; there is no button for it.
    new TObservadorEntrada(leNomeDependenteAlimentando_, [this] { Tratar([this] { EntrarPessoa(); }); });
    QObject::connect(leNomebenef_, &QLineEdit::textChanged, this,
                     [this] { Tratar([this] { MudarNome(); }); });
    AoSair(leNomebenef_, [this] { SairNome(); });
    new TObservadorEntrada(eCnpjcpf_, [this] { Tratar([this] { EntrarNI(); }); });
    QObject::connect(eCnpjcpf_, &QLineEdit::textChanged, this, [this] { Tratar([this] { MudarNI(); }); });
    AoSair(eCnpjcpf_, [this] { SairNI(); });
    QObject::connect(ceValorPago_, &QLineEdit::textChanged, this,
                     [this] { Tratar([this] { MudarValorPago(); }); });
    AoSair(ceValorPago_, [this] { SairValorPago(); });
    QObject::connect(ceValorDedutivel_, &QLineEdit::textChanged, this,
                     [this] { Tratar([this] { MudarValorDedutivel(); }); });
    AoSair(ceValorDedutivel_, [this] { SairValorDedutivel(); });
    DefinirTab({pesquisa_.ePesquisar, pesquisa_.gbPesquisa}, gbTipopagto_);
}

// ---------------------------------------------------------------------------------------
// Loading

void TfmPagtos::PrepararCarga()
{
    // Needs the id already stored by GuardarId, since the facade calls work on Id(). The code
    // lists are filled before a payment is displayed, because ExibirAtual looks up the payment's
    // code in them.
    IFachadaVesk& fachada = FachadaExigida();
    TGUITools::PreencherLista(*gbTipopagto_, *fachada.ObterTabelaTipoPagamentos(), {30, 400});
    TGUITools::PreencherLista(*pesquisa_.gbPesquisa, *fachada.ObterTabelaTipoPagamentos(), {30, 400});
    Recuperar();
    Decl();
}

void TfmPagtos::Carregar(IdDeclaracao& declaracao)
{
    SetControleFoco(gbTipopagto_);
    GuardarId(declaracao);
    PrepararCarga();
    // An empty list gets a new payment at once, so that the fields have something to write to.
    if (Quantidade() == 0)
        Clicar(nbInsert);
    // The stored setting is true for order by item number and false for order by code. Sorting
    // comes before ExibirAtual, so the position shown belongs to the final order.
    if (!TIni::Create()->GetOrdPagamentoItem())
        OrdenarPorCodigo();
    else
        OrdenarPorNumero();
    ExibirAtual();
}

// Unlike Carregar, this neither inserts a payment into an empty list nor applies the stored order.
// It goes straight to the item the pendency names and then picks the control from its field
// caption.
void TfmPagtos::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    pesquisa_.lPesquisar->setText(QStringLiteral("N° do Item:"));
    GuardarId(declaracao);
    PrepararCarga();
    IrParaItem(pendencia.GetItem());
    ExibirAtual();
    QWidget* controle = ControleDoCampo(pendencia.GetCampo());
    if (!controle)
        CampoPendenteNaoTratado();
    SetControleFoco(controle);
}

// The captions are compared exactly, accents and capitals included. A caption changed on one side
// only falls through to nullptr.
QWidget* TfmPagtos::ControleDoCampo(const QString& campo) const
{
    if (campo == QStringLiteral("Código do Pagamento"))
        return gbTipopagto_;
    if (campo == QStringLiteral("CPF/CNPJ do Beneficiário"))
        return eCnpjcpf_;
    if (campo == QStringLiteral("Nome do Beneficiário"))
        return leNomebenef_;
    if (campo == QStringLiteral("Valor do Pagamento ou Doação"))
        return ceValorPago_;
    // As the model spells it.
    if (campo == QStringLiteral("Valor da parcela não dedutível ou reemboldada"))
        return ceValorDedutivel_;
    if (campo == QStringLiteral("Nome do Dependente / Alimentando"))
        return leNomeDependenteAlimentando_;
    return nullptr;
}

Declaracao& TfmPagtos::Decl()
{
    // Looked up again on each call instead of being kept, so no reference to the declaration is
    // held between events.
    return DeclaracaoAberta(Id());
}

// ---------------------------------------------------------------------------------------
// The list through the facade

std::shared_ptr<TfmPagtos::Iterador> TfmPagtos::RecuperarItens()
{
    return FachadaExigida().RecuperarPagamentos(Id(), OrdemAtual);
}

// The declarant's CPF lets the model refuse a payment to oneself.
std::unique_ptr<Pagamento> TfmPagtos::CriarItem()
{
    return std::make_unique<Pagamento>(Id().GetCPF());
}

Pagamento* TfmPagtos::IncluirItem(std::unique_ptr<Pagamento> item)
{
    // Ownership is passed on here. Callers must go on with the returned pointer, because the
    // unique_ptr they handed in no longer holds the payment.
    return FachadaExigida().IncluirPagamento(Id(), std::move(item));
}

void TfmPagtos::ExcluirItem(Pagamento* item)
{
    FachadaExigida().ExcluirPagamento(Id(), item);
}

void TfmPagtos::AtualizarItem(Pagamento* item)
{
    FachadaExigida().AtualizarPagamento(Id(), item);
}

void TfmPagtos::SalvarItens()
{
    FachadaExigida().SalvarPagamentos(Id());
}

void TfmPagtos::MudarOrdenacao(TOrdenacao ordenacao)
{
    FachadaExigida().MudarOrdenacaoPagamentos(Id(), ordenacao);
}

void TfmPagtos::GravarOrdemPorItem(bool porItem)
{
    // Carregar reads this setting back to choose the order the next time the ficha is loaded.
    TIni::Create()->SetOrdPagamentoItem(porItem);
}

void TfmPagtos::ValidarCodigoPesquisa(const QString& codigo)
{
    Pagamento::ValidarCodigo(codigo);
}

// An amount being typed is finished (with its checks) before the payment is left: the focus
// goes to the code.
void TfmPagtos::AntesDeNavegar()
{
    // The leave handlers write to atual_, so they must run while it still points at the payment
    // the amount was typed for.
    QWidget* foco = QApplication::focusWidget();
    if (foco == ceValorPago_ || foco == ceValorDedutivel_)
        gbTipopagto_->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------
// Display and the code rules

void TfmPagtos::ExibirAtual()
{
    if (!atual_)
        return;
    // Setting the texts below emits textChanged, which is also how typing arrives, so the whole
    // display counts as filling.
    const TPreenchimento preenchendo(*this);
    const QString codigo = atual_->GetCodigo();
    // Negative when the list does not know the code. The code is then still shown as it is stored,
    // with an empty description.
    const int linha = gbTipopagto_->IndexOf(0, codigo);
    SelecionarLinha(gbTipopagto_, linha);
    gbTipopagto_->setText(codigo);
    gbTipopagto_->setModified(false);
    MostrarBevel(bvlTipopagto_, linha >= 0 ? gbTipopagto_->GetCells(linha, 1) : QString());
    MostrarPosicaoAtual();
    // Must come before MostrarPessoa. For code "01" it hides the name and sets the key to 0, so
    // MostrarPessoa finds nothing to show; for "03" it leaves the key alone and the name is looked
    // up. Displaying a payment can therefore change it.
    AplicarRegraNome(codigo);
    MostrarPessoa();
    leNomebenef_->setText(atual_->GetNome());
    eCnpjcpf_->setText(TClasseStr::PontuarCPFCNPJ(atual_->GetNIBeneficiario()));
    ceValorPago_->SetValor(atual_->GetValorPago());
    // Applied before the amount is read: for code "13" the stored part becomes 0 first, and the
    // next line then shows that 0 and not an old amount.
    AplicarRegraParcela(codigo);
    ceValorDedutivel_->SetValor(atual_->GetValorDedutivel());
    // The modified flag must stand for typing by the user; EntrarNI relies on it and carries it
    // over.
    for (QLineEdit* campo : {leNomebenef_, eCnpjcpf_, static_cast<QLineEdit*>(ceValorPago_),
                             static_cast<QLineEdit*>(ceValorDedutivel_)})
        campo->setModified(false);
}

// The name of the person an education expense was for, found by the payment's key.
void TfmPagtos::MostrarPessoa()
{
    const TPreenchimento preenchendo(*this);
    leNomeDependenteAlimentando_->clear();
    // Key 0 means that no person is chosen.
    const int chave = atual_->GetChaveDependente();
    if (chave == 0)
        return;
    const QString codigo = atual_->GetCodigo();
    QString nome;
    bool achado = false;
    // The key alone is ambiguous, since dependants and alimony recipients are looked up
    // separately. The code decides which of the two is searched.
    if (DeAlimentando(codigo)) {
        if (const Alimentando* alimentando = FachadaExigida().LocalizarAlimentando(Id(), chave)) {
            nome = alimentando->GetNome();
            achado = true;
        }
    } else if (DeDependente(codigo)) {
        if (const Dependente* dependente = FachadaExigida().LocalizarDependente(Id(), chave)) {
            nome = dependente->GetNome();
            achado = true;
        }
    }
    // A key that finds nobody leaves the name blank, but the key itself stays in the payment.
    if (!achado)
        return;
    leNomeDependenteAlimentando_->setText(nome);
    leNomeDependenteAlimentando_->show();
    lNomeDependenteAlimentando_->show();
}

// Only some kinds of expense have a part that is not deductible or was reimbursed.
void TfmPagtos::AplicarRegraParcela(const QString& codigo)
{
    const bool aberta = AceitaParcelaNaoDedutivel(codigo);
    ceValorDedutivel_->setEnabled(aberta);
    lValornaodedut_->setEnabled(aberta);
    ceValorDedutivel_->setBackgroundRole(aberta ? QPalette::Base : QPalette::Window);
    if (aberta)
        return;
    {
        const TPreenchimento preenchendo(*this);
        // The clearing is guarded as filling, so the stored amount is zeroed separately below.
        // Otherwise a part the code does not allow would remain in the payment behind a closed
        // field.
        ceValorDedutivel_->clear();
    }
    if (atual_)
        atual_->SetValorDedutivel(0);
}

// Education expenses of a dependant or an alimony recipient name the person.
void TfmPagtos::AplicarRegraNome(const QString& codigo)
{
    const bool mostra = DeDependente(codigo) || DeAlimentando(codigo);
    leNomeDependenteAlimentando_->setVisible(mostra);
    lNomeDependenteAlimentando_->setVisible(mostra);
    // Focus on this field opens the choice of a person, so it accepts focus only for codes that
    // name one.
    leNomeDependenteAlimentando_->setFocusPolicy(mostra ? Qt::StrongFocus : Qt::NoFocus);
    if (mostra)
        return;
    {
        const TPreenchimento preenchendo(*this);
        leNomeDependenteAlimentando_->clear();
    }
    // Drops the link along with the name, so a payment changed from "03" to "01" does not keep its
    // dependant.
    if (atual_)
        atual_->SetChaveDependente(0);
}

// ---------------------------------------------------------------------------------------
// Field handlers

void TfmPagtos::MudarCodigo()
{
    const QString codigo = gbTipopagto_->text();
    // Codes have two characters, so a half-typed one is ignored: "1" does nothing, "13" is
    // processed.
    if (codigo.size() != 2 || !atual_)
        return;
    try {
        // Comes first so that an invalid code throws before the payment is touched; the old code
        // then stays stored.
        Pagamento::ValidarCodigo(codigo);
        const int linha = gbTipopagto_->IndexOf(0, codigo);
        SelecionarLinha(gbTipopagto_, linha);
        MostrarBevel(bvlTipopagto_, gbTipopagto_->GetCells(linha, 1));
        atual_->SetCodigo(codigo);
        // AplicarRegraNome clears the key only for codes that name nobody. Going from "03" to "05"
        // would otherwise keep a dependant's key and look it up among the alimony recipients.
        atual_->SetChaveDependente(0);
        {
            const TPreenchimento preenchendo(*this);
            leNomeDependenteAlimentando_->clear();
        }
        SetModificado(true);
        AplicarRegraParcela(codigo);
        AplicarRegraNome(codigo);
    } catch (const std::exception&) {
        MostrarBevel(bvlTipopagto_, kCodigoInvalidoPagamento);
        TMsgFicha::Erro(kCodigoInvalidoPagamento);
    }
}

void TfmPagtos::SairCodigo()
{
    const QString codigo = gbTipopagto_->text();
    // These notices depend only on the code in the field and come before the comparison below, so
    // they appear on every exit with such a code, even an unchanged one.
    if (codigo == QStringLiteral("15"))
        TMsgFicha::Informacao(
            TMsgErro::FmtMsgErr(AvisoDoacoes, {QStringLiteral("VESK"), QStringLiteral("%")}));
    else if (codigo == QStringLiteral("13") || codigo == QStringLiteral("14"))
        TFrPagamentosQuadro17_8_1::Mostrar(codigo.toInt());
    // This is the usual end, since MudarCodigo has already stored a valid code while it was typed.
    // What gets past here is text that the payment does not hold, such as a blank or half-typed
    // code.
    if (!atual_ || codigo == atual_->GetCodigo())
        return;
    const int linha = gbTipopagto_->IndexOf(0, codigo);
    SelecionarLinha(gbTipopagto_, linha);
    if (linha < 0) {
        MostrarBevel(bvlTipopagto_, kCodigoInvalidoPagamento);
        // The payment keeps its previous code. RecusaDoCodigo evaluates the same text again, so
        // both places must judge a code alike.
        RecusarValor(gbTipopagto_, RecusaDoCodigo().Recusado(), kCodigoInvalidoPagamento);
        return;
    }
    MostrarBevel(bvlTipopagto_, gbTipopagto_->GetCells(linha, 1));
    atual_->SetCodigo(codigo);
    AtualizarItem(atual_);
    SetModificado(true);
    AplicarRegraParcela(codigo);
    AplicarRegraNome(codigo);
}

// A code the list lacks, a blank one too, that the payment does not hold.
TRecusa TfmPagtos::RecusaDoCodigo() const
{
    const QString codigo = gbTipopagto_->text();
    // The code the payment already holds passes even when the list lacks it, so a payment stored
    // with a blank code can be left as it is.
    if (!atual_ || gbTipopagto_->IndexOf(0, codigo) >= 0 || codigo == atual_->GetCodigo())
        return {};
    return {kCodigoInvalidoPagamento};
}

void TfmPagtos::EscolherCodigo(int linha)
{
    // The row comes from the click, so code and description are read from the list and not from
    // the text of the field.
    MostrarBevel(bvlTipopagto_, gbTipopagto_->GetCells(linha, 1));
    if (!atual_)
        return;
    try {
        const QString codigo = gbTipopagto_->GetCells(linha, 0);
        atual_->SetCodigo(codigo);
        atual_->SetChaveDependente(0);
        {
            const TPreenchimento preenchendo(*this);
            leNomeDependenteAlimentando_->clear();
        }
        AtualizarItem(atual_);
        SetModificado(true);
        // The rules compare with two-character codes, so only the first two characters of the cell
        // are used.
        AplicarRegraParcela(codigo.left(2));
        AplicarRegraNome(codigo.left(2));
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
}

void TfmPagtos::EntrarPessoa()
{
    // Without a current payment one is obtained first: a new one if the list is empty, otherwise
    // the first. The second check covers the case where this yields none.
    if (!atual_) {
        if (Quantidade() == 0)
            Clicar(nbInsert);
        else
            atual_ = itens_->Primeiro();
    }
    if (!atual_)
        return;
    const QString codigo = atual_->GetCodigo();
    // The present key goes into the dialog and the returned one replaces it. Codes that name
    // nobody return without opening a dialog or changing the payment.
    int chave = atual_->GetChaveDependente();
    if (DeAlimentando(codigo))
        chave = TfmDependentesAlimentandos::SelecionarAlimentando(Id(), chave);
    else if (DeDependente(codigo))
        chave = TfmDependentesAlimentandos::SelecionarDependente(Id(), chave);
    else
        return;
    // A recipient deleted in the dialog is nobody's link any more, also when it is cancelled.
    if (DeAlimentando(codigo) && !FachadaExigida().LocalizarAlimentando(Id(), chave))
        chave = 0;
    atual_->SetChaveDependente(chave);
    // Entering the field opens the dialog, so the focus moves on to the beneficiary instead of
    // staying on a field that could open it again.
    if (leNomebenef_->isVisible() && leNomebenef_->isEnabled())
        leNomebenef_->setFocus(Qt::OtherFocusReason);
    SetModificado(true);
    // Shows the whole payment again, which turns the new key into a name through MostrarPessoa.
    ExibirAtual();
}

void TfmPagtos::MudarNome()
{
    // Text equal to the stored name is no change and must not mark the declaration as modified.
    if (!atual_ || leNomebenef_->text() == atual_->GetNome())
        return;
    atual_->SetNome(leNomebenef_->text());
    SetModificado(true);
}

void TfmPagtos::SairNome()
{
    if (!atual_)
        return;
    const QString nome = leNomebenef_->text();
    // Stored before it is validated: a doubtful name only causes a warning and is kept.
    atual_->SetNome(nome);
    AtualizarItem(atual_);
    try {
        Pagamento::ValidarNome(nome);
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
    }
}

void TfmPagtos::EntrarNI()
{
    const TPreenchimento preenchendo(*this);
    // QLineEdit::setText resets the modified flag, so it is saved and put back. The number is
    // edited without punctuation: "111.222.333-44" becomes "11122233344" on entry and is
    // punctuated again by SairNI.
    const bool digitado = eCnpjcpf_->isModified();
    eCnpjcpf_->setText(TClasseStr::RetirarPontuacao(eCnpjcpf_->text()));
    eCnpjcpf_->setModified(digitado);
}

void TfmPagtos::MudarNI()
{
    if (!atual_ || eCnpjcpf_->text() == atual_->GetNIBeneficiario())
        return;
    atual_->SetNIBeneficiario(eCnpjcpf_->text());
    SetModificado(true);
}

void TfmPagtos::SairNI()
{
    if (!atual_)
        return;
    // The field may still be punctuated here, while the model is given bare digits.
    const QString numero = TClasseStr::RetirarPontuacao(eCnpjcpf_->text());
    try {
        // Throws before the facade is updated. After a warning the field is emptied; after an
        // error the text stays, and so does the number MudarNI stored during typing.
        atual_->ValidarNIBeneficiario(numero);
        atual_->SetNIBeneficiario(numero);
        AtualizarItem(atual_);
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
        // Emptied: the change handler stores the empty number.
        eCnpjcpf_->clear();
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
    try {
        // Runs whatever the outcome above, so it judges the payment as it now stands, including a
        // number that was just emptied.
        atual_->ValidarNomeOuNI();
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
    }
    // The guard starts only here, because the clear() above needs the change handler to store the
    // empty number. Restoring the punctuation, in contrast, must not count as typing.
    const TPreenchimento preenchendo(*this);
    eCnpjcpf_->setText(TClasseStr::PontuarCPFCNPJ(TClasseStr::RetirarPontuacao(eCnpjcpf_->text())));
}

// Only a new amount counts: the field's own reformatting is none.
void TfmPagtos::MudarValorPago()
{
    // Amounts are compared and not texts, so a field that turns "100" into "100,00" changes
    // nothing.
    if (!atual_ || ceValorPago_->Valor() == atual_->GetValorPago())
        return;
    SetModificado(true);
    atual_->SetValorPago(ceValorPago_->Valor());
}

void TfmPagtos::SairValorPago()
{
    if (!atual_)
        return;
    atual_->SetValorPago(ceValorPago_->Valor());
    // Comes before the limit checks, which take their totals from the declaration and have to
    // include this amount.
    AtualizarItem(atual_);
    try {
        const QString codigo = atual_->GetCodigo();
        // The code selects the limit: 13 and 14 are checked against the pension limit, 15 to 17
        // against the incentive limit, and the others against neither.
        if (codigo == QStringLiteral("13") || codigo == QStringLiteral("14"))
            VerificarPrevidencia();
        else if (CodigoEntre(codigo, {"15", "16", "17"}))
            VerificarIncentivo();
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
    }
}

void TfmPagtos::MudarValorDedutivel()
{
    if (!atual_ || ceValorDedutivel_->Valor() == atual_->GetValorDedutivel())
        return;
    SetModificado(true);
    atual_->SetValorDedutivel(ceValorDedutivel_->Valor());
}

void TfmPagtos::SairValorDedutivel()
{
    if (!atual_)
        return;
    const double valor = ceValorDedutivel_->Valor();
    // The amount is stored even if validation fails next. In that case the facade is not updated,
    // and after an error the focus returns to the field for correction; a warning lets the user go
    // on.
    atual_->SetValorDedutivel(valor);
    try {
        atual_->ValidarValorDedutivel(valor);
        EfetivarSeModificado();
        AtualizarItem(atual_);
        if (CodigoEntre(atual_->GetCodigo(), {"15", "16", "17"}))
            VerificarIncentivo();
    } catch (const EAvisoVesk& e) {
        TMsgFicha::Aviso(e.Mensagem());
    } catch (const EErroVesk& e) {
        TMsgFicha::Erro(e.Mensagem());
        Refocar(ceValorDedutivel_);
    }
}

// Private pension and FAPI together above 12% of the taxable income.
void TfmPagtos::VerificarPrevidencia()
{
    // The totals exist only in the complete model, so for another kind of declaration the cast
    // gives null and no statement is shown.
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(&Decl());
    if (!completa)
        return;
    const double previdencia = completa->CalcularPrevidenciaPrivada();
    const double fapi = completa->CalcularFAPI();
    const double limite = completa->CalcularPrevidenciaPrivadaFAPI();
    // The statement only informs and changes no amount. With 4,000 of pension and 2,500 of FAPI
    // against a limit of 6,000, the sum of 6,500 shows it; a sum of exactly 6,000 does not.
    if (previdencia + fapi > limite)
        TfrPagamentosQuadro17_8_7::Mostrar(previdencia, fapi, completa->CalcularRendimentosTributaveis(),
                                           limite);
}

// The three incentive donations together above 6% of the tax.
void TfmPagtos::VerificarIncentivo()
{
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(&Decl());
    if (!completa)
        return;
    const double estatuto = completa->CalcularEstatutoCrianca();
    const double cultura = completa->CalcularIncentivoCultura();
    const double audiovisual = completa->CalcularIncentivoAudiovisual();
    const double limite = completa->ObterDeducaoIncentivo();
    // The sum is compared, not the single donations: 300, 200 and 150 stay below a limit of 600
    // one by one, but their total of 650 exceeds it. The tax is calculated only inside, as it
    // serves the statement alone.
    if (estatuto + cultura + audiovisual > limite) {
        const double imposto = completa->CalcularImposto(completa->CalcularBaseCalculo());
        TfrPagamentosQuadro17_8_8::Mostrar(estatuto, cultura, audiovisual, imposto, limite);
    }
}
