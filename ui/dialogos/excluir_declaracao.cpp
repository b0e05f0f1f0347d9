/*
 * Lets the user pick stored declarations in a list and deletes the picked ones after confirmation.
 * Mostrar runs the dialog modally and registers it for Instancia; Excluir collects the selected
 * rows, asks through one TfmConfirmarExcluir reused for the whole walk, and hands each accepted
 * declaration to ExcluirArmazenada. That method works through the facade and reports success, and
 * only then does the row leave the list. The excluindo_ flag spans the walk, blocking a second one
 * and keeping the delete button disabled while events are still processed.
 */
#include "ui/dialogos/excluir_declaracao.h"

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/widgets/lista_declaracoes.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

QPushButton* BotaoDeExclusao(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

void CentralizarNaTela(QWidget& janela)
{
    // The size is settled first because the centring is computed from it. With no primary screen
    // the window keeps its position.
    janela.adjustSize();
    if (const QScreen* tela = QApplication::primaryScreen()) {
        QRect area = janela.frameGeometry();
        area.moveCenter(tela->availableGeometry().center());
        janela.move(area.topLeft());
    }
}

bool EhSelecionarTudo(const QEvent* evento)
{
    // The type is checked before the cast, since the event filter passes in events of many kinds.
    // The modifier is tested as a bit, so Ctrl+Shift+A counts as well.
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<const QKeyEvent*>(evento);
    return tecla->key() == Qt::Key_A && (tecla->modifiers() & Qt::ControlModifier);
}

// Returns a reference to the one stored pointer, so that Mostrar can set it and the destructor can
// clear it through the same function.
TfrExcluir*& InstanciaAtual()
{
    static TfrExcluir* instancia = nullptr;
    return instancia;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Confirmation

TfmConfirmarExcluir::TfmConfirmarExcluir(QWidget* dono) : QDialog(dono)
{
    MontarTela();
}

void TfmConfirmarExcluir::MontarTela()
{
    setWindowTitle(QStringLiteral("Confirmação"));
    lNome_ = new QLabel(this);
    lNome_->setTextFormat(Qt::PlainText); // a typed name is shown as typed
    lNome_->setObjectName(QStringLiteral("lNome"));
    lNome_->setTextFormat(Qt::PlainText);
    lCPF_ = new QLabel(this);
    lCPF_->setObjectName(QStringLiteral("lCPF"));
    auto* dados = new QGridLayout;
    dados->addWidget(new QLabel(QStringLiteral("Nome: "), this), 0, 0);
    dados->addWidget(lNome_, 0, 1);
    dados->addWidget(new QLabel(QStringLiteral("CPF: "), this), 1, 0);
    dados->addWidget(lCPF_, 1, 1);

    auto* btSim = BotaoDeExclusao(QStringLiteral("&Sim"), "btSim", this);
    btSim->setDefault(true);
    btTodos_ = BotaoDeExclusao(QStringLiteral("&Todos"), "btTodos", this);
    auto* btNao = BotaoDeExclusao(QStringLiteral("&Não"), "btNao", this);
    auto* btCancelar = BotaoDeExclusao(QStringLiteral("&Cancelar"), "btCancelar", this);
    const std::pair<QPushButton*, Resposta> respostas[] = {
        {btSim, Sim}, {btTodos_, Todos}, {btNao, Nao}, {btCancelar, Cancelar}};
    auto* botoes = new QHBoxLayout;
    for (const auto& [botao, resposta] : respostas) {
        // Each button ends exec with its own answer as the result code. The init-capture copies
        // the answer because C++17 lambdas cannot capture a structured binding by name, and the
        // loop variable is gone when the click arrives.
        QObject::connect(botao, &QPushButton::clicked, this, [this, resposta = resposta] { done(resposta); });
        botoes->addWidget(botao);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Deseja excluir declaração?"), this));
    layout->addLayout(dados);
    layout->addLayout(botoes);
}

TfmConfirmarExcluir::Resposta TfmConfirmarExcluir::Perguntar(bool todosPermitido, const QString& nome,
                                                             const QString& cpf)
{
    // The dialog is reused for several declarations, so whatever depends on the current one is set
    // again before each exec.
    btTodos_->setEnabled(todosPermitido);
    lNome_->setText(nome);
    lCPF_->setText(cpf);
    CentralizarNaTela(*this);
    // The buttons return 1 (Sim) to 4 (Cancelar). Esc or closing the window rejects the dialog
    // with 0, which falls outside that range and becomes Cancelar.
    const int resultado = exec();
    // Closing the window is no consent: it stops like Cancel.
    return resultado >= Sim && resultado <= Cancelar ? static_cast<Resposta>(resultado) : Cancelar;
}

// ---------------------------------------------------------------------------------------
// Delete dialog

TfrExcluir::TfrExcluir(QWidget* dono)
    : QDialog(dono), fachada_(FabricaVesk::ObterFachada()), lista_(std::make_unique<TfrListaIdDeclaracoes>())
{
    // The widgets must exist before the selection signal is connected, because its handler uses
    // btExcluir_.
    MontarTela();
    lista_->SetMultiSelect(true);
    QTreeWidget* listView = lista_->ListView();
    QObject::connect(listView, &QTreeWidget::itemSelectionChanged, this, [this] { AtualizarBotaoExcluir(); });
    listView->installEventFilter(this);
}

TfrExcluir::~TfrExcluir()
{
    // Clears the registration only if it is this dialog's own: one constructed directly, without
    // Mostrar, must not wipe the entry of the one being shown.
    if (InstanciaAtual() == this)
        InstanciaAtual() = nullptr;
}

void TfrExcluir::MontarTela()
{
    setWindowTitle(QStringLiteral("Exclusão de declaração"));
    setProperty("helpContext", 15511);

    auto* cabecalho =
        new QLabel(QStringLiteral("Selecione os contribuintes cujos dados deseja excluir:"), this);
    pFundo_ = new QWidget(this);
    pFundo_->setObjectName(QStringLiteral("pFundo"));
    btExcluir_ = BotaoDeExclusao(QStringLiteral("&Excluir"), "btExcluir", this);
    btExcluir_->setDefault(true);
    btExcluir_->setEnabled(false);
    auto* btFechar = BotaoDeExclusao(QStringLiteral("&Fechar"), "btFechar", this);
    auto* btAjuda = BotaoDeExclusao(QStringLiteral("&Ajuda"), "btAjuda", this);
    QObject::connect(btExcluir_, &QPushButton::clicked, this, [this] { Excluir(); });
    QObject::connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btExcluir_);
    botoes->addWidget(btFechar);
    botoes->addWidget(btAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(pFundo_, 1);
    layout->addLayout(botoes);
    resize(640, 400);
}

void TfrExcluir::Mostrar(QWidget* dono)
{
    TfrExcluir dialogo(dono);
    // The dialog lives on this stack frame, so the registered pointer holds just until Mostrar
    // returns; the destructor resets it.
    InstanciaAtual() = &dialogo;
    dialogo.Preparar();
    CentralizarNaTela(dialogo);
    dialogo.exec();
}

TfrExcluir* TfrExcluir::Instancia()
{
    return InstanciaAtual();
}

void TfrExcluir::Preparar()
{
    lista_->Ativar(pFundo_);
    lista_->ListView()->setFocus(Qt::OtherFocusReason);
    AtualizarBotaoExcluir();
}

void TfrExcluir::AtualizarBotaoExcluir()
{
    // The flag takes part because removing rows or clearing the selection during Excluir can fire
    // the selection signal, which must not enable the button again.
    btExcluir_->setEnabled(!excluindo_ && !lista_->Selecionadas().empty());
}

void TfrExcluir::SelecionarTodas()
{
    lista_->ListView()->selectAll();
    AtualizarBotaoExcluir();
}

void TfrExcluir::keyPressEvent(QKeyEvent* evento)
{
    if (EhSelecionarTudo(evento)) {
        SelecionarTodas();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// The dialog sees Ctrl+A before the list does, wherever the focus is.
bool TfrExcluir::eventFilter(QObject* objeto, QEvent* evento)
{
    if (EhSelecionarTudo(evento)) {
        SelecionarTodas();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// One change of the store: a declaration whose files cannot all be deleted is told, stays whole
// and stays listed.
bool TfrExcluir::ExcluirArmazenada(const IdDeclaracao& declaracao)
{
    try {
        // The id names the declaration being changed and the callback does the deletion. An
        // exception from either lands in the catch below, so the caller sees false and keeps the
        // row.
        fachada_->AlterarDeclaracoes({declaracao.GetIDDeclaracao()},
                                     [&] { fachada_->ExcluirDeclaracao(declaracao); });
        return true;
    } catch (const std::exception& e) {
        // The program's own exceptions carry a QString message; other standard ones offer just
        // what(), read in the local 8-bit encoding. The three arguments follow the order of the
        // placeholders in kNaoExcluida: name, CPF, reason.
        const auto* vesk = dynamic_cast<const EVeskBase*>(&e);
        TMsgErro::MostrarErro(kNaoExcluida, {declaracao.GetNome().trimmed(),
                                             TClasseStr::PontuarCPFCNPJ(declaracao.GetCPF()),
                                             vesk ? vesk->Mensagem() : QString::fromLocal8Bit(e.what())});
        return false;
    }
}

void TfrExcluir::Excluir()
{
    // This test stands before the guard below, so a nested call returns without resetting the flag
    // of the walk in progress.
    if (excluindo_)
        return;
    excluindo_ = true;
    // Resets the flag on every way out of the method, an exception included.
    struct FimExclusao {
        bool& excluindo;
        ~FimExclusao() { excluindo = false; }
    } fim{excluindo_};
    btExcluir_->setEnabled(false);
    QTreeWidget* listView = lista_->ListView();
    std::vector<QTreeWidgetItem*> selecionados;
    // The selected rows are gathered before anything is deleted, because RemoverItem changes the
    // list and would shift the indexes of a loop running over it.
    for (int i = 0; i < listView->topLevelItemCount(); ++i)
        if (listView->topLevelItem(i)->isSelected())
            selecionados.push_back(listView->topLevelItem(i));
    const bool todosPermitido = selecionados.size() > 1;

    TfmConfirmarExcluir confirmacao(this);
    auto resposta = TfmConfirmarExcluir::Nenhuma;
    for (QTreeWidgetItem* item : selecionados) {
        const std::shared_ptr<IdDeclaracao> declaracao = lista_->DeclaracaoDoItem(item);
        if (!declaracao)
            continue;
        if (resposta != TfmConfirmarExcluir::Todos)
            resposta = confirmacao.Perguntar(todosPermitido, declaracao->GetNome(),
                                             TClasseStr::PontuarCPFCNPJ(declaracao->GetCPF()));
        // Cancelling stops the walk, but declarations deleted in earlier rounds stay deleted.
        if (resposta == TfmConfirmarExcluir::Cancelar)
            break;
        // After Nao, without a facade or after a failed deletion the row stays, and the walk goes
        // on to the next one.
        if ((resposta == TfmConfirmarExcluir::Sim || resposta == TfmConfirmarExcluir::Todos) && fachada_ &&
            ExcluirArmazenada(*declaracao))
            lista_->RemoverItem(item);
        // Lets the window repaint between deletions. It also delivers pending clicks, which is why
        // excluindo_ has to be set during the loop.
        QCoreApplication::processEvents();
    }
    listView->clearSelection();
    btExcluir_->setEnabled(false);
    accept();
}
