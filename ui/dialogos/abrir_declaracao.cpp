/*
 * Lets the user pick one stored declaration from a list, by button, Enter or double click, and
 * hands it back to the caller. Executar runs the dialog modally and reads the selection while the
 * dialog still lives; the list widget is the one place where the selection is kept, and both the
 * OK button's state and the final answer are read from it. The same list can be printed from here
 * without closing the dialog.
 */
#include "ui/dialogos/abrir_declaracao.h"

#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "printing/destino_impressao.h"
#include "printing/relatorio_lista_declaracoes.h"
#include "ui/widgets/lista_declaracoes.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

QPushButton* Botao(const QString& legenda, const char* nome, QWidget* dono)
{
    auto* botao = new QPushButton(legenda, dono);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

// Runs `acao` on every double click of `alvo`, on a row or on the empty part of the list.
class TObservadorDuploClique : public QObject
{
  public:
    // The watched object becomes the parent and deletes this filter with itself, so the caller may
    // drop the pointer. The action must not outlive what it captures.
    TObservadorDuploClique(QObject* alvo, std::function<void()> acao) : QObject(alvo), acao_(std::move(acao))
    {
        alvo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            acao_();
            // The double click stops here; the list does not act on it a second time.
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    std::function<void()> acao_;
};

} // namespace

// With no owner given, the active window becomes the parent. MontarTela must come first, since it
// creates the panel the list is placed in and the OK button that SelecaoMudou enables.
TfmAbrirDeclaracao::TfmAbrirDeclaracao(QWidget* dono)
    : QDialog(dono ? dono : QApplication::activeWindow()), fachada_(FabricaVesk::ObterFachada()),
      lista_(std::make_unique<TfrListaIdDeclaracoes>())
{
    MontarTela();
    lista_->SetMultiSelect(false);
    QTreeWidget* listView = lista_->ListView();
    // The press of a double click selects the row first, so OK then finds it selected.
    new TObservadorDuploClique(listView->viewport(), [this] { OkClicado(); });
    QObject::connect(listView, &QTreeWidget::itemSelectionChanged, this, [this] { SelecaoMudou(); });
    lista_->Ativar(pFundo_);
    // Called once by hand, because the signal tells only of later changes and the button must
    // match the list from the start.
    SelecaoMudou();
    // The keys reach the list as soon as the dialog shows: arrows choose, Enter opens.
    listView->setFocus(Qt::OtherFocusReason);
}

// Defined here, where the list's type is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TfmAbrirDeclaracao::~TfmAbrirDeclaracao() = default;

void TfmAbrirDeclaracao::MontarTela()
{
    setWindowTitle(QStringLiteral("Abrir declaração"));
    setProperty("helpContext", 11509);

    auto* cabecalho = new QLabel(QStringLiteral("Selecione a declaração que deseja abrir:"), this);
    pFundo_ = new QWidget(this);
    pFundo_->setObjectName(QStringLiteral("pFundo"));
    auto* nota = new QLabel(
        QStringLiteral("O nº do recibo é informado quando a declaração foi gravada no disco rígido "
                       "deste microcomputador e transmitida pelo programa Trasvolino."),
        this);
    nota->setWordWrap(true);

    btOk_ = Botao(QStringLiteral("&OK"), "btOk", this);
    btOk_->setDefault(true);
    btOk_->setEnabled(false);
    auto* btCancelar = Botao(QStringLiteral("&Cancelar"), "btCancelar", this);
    auto* btAjuda = Botao(QStringLiteral("&Ajuda"), "btAjuda", this);
    auto* btImprimir = Botao(QStringLiteral("&Imprimir"), "btImprimir", this);
    QObject::connect(btImprimir, &QPushButton::clicked, this, [this] { ImprimirLista(); });
    QObject::connect(btOk_, &QPushButton::clicked, this, [this] { OkClicado(); });
    QObject::connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btImprimir);
    botoes->addStretch(1);
    botoes->addWidget(btOk_);
    botoes->addWidget(btCancelar);
    botoes->addWidget(btAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(pFundo_, 1);
    layout->addWidget(nota);
    layout->addLayout(botoes);
    resize(640, 400);
}

std::shared_ptr<IdDeclaracao> TfmAbrirDeclaracao::Executar(QWidget* dono)
{
    // A cancellation raised while the dialog is built or running counts as closing it, and gives
    // null. Other exceptions go on to the caller.
    try {
        TfmAbrirDeclaracao dialogo(dono);
        return dialogo.exec() == QDialog::Accepted ? dialogo.Escolhida() : nullptr;
    } catch (const ECancelamento&) {
        return nullptr;
    }
}

std::shared_ptr<IdDeclaracao> TfmAbrirDeclaracao::Escolhida() const
{
    return lista_->Selecionada();
}

// The list report, one line per row in the order the list shows; a print that fails says why.
void TfmAbrirDeclaracao::ImprimirLista()
{
    QTreeWidget* listView = lista_->ListView();
    // Borrowed pointers: they own nothing, so the declarations must stay held elsewhere until the
    // print returns. Rows that carry no declaration are left out.
    std::vector<const IdDeclaracao*> linhas;
    for (int i = 0; i < listView->topLevelItemCount(); ++i)
        if (const auto declaracao = lista_->DeclaracaoDoItem(listView->topLevelItem(i)))
            linhas.push_back(declaracao.get());
    try {
        TfrImpressaoAbrir::Imprimir(linhas);
    } catch (const EErroImpressao& erro) {
        // The message travels as an argument and not as the format, so a percent sign inside it is
        // not read as a placeholder.
        TMsgErro::MostrarErro(QStringLiteral("%s"), {erro.Mensagem()});
    }
}

void TfmAbrirDeclaracao::SelecaoMudou()
{
    btOk_->setEnabled(Escolhida() != nullptr);
}

void TfmAbrirDeclaracao::OkClicado()
{
    // OK is disabled while nothing is selected, but a double click on the empty part of the list
    // arrives here all the same.
    if (!Escolhida()) {
        TMsgErro::MostrarDialogo(QStringLiteral("Nenhuma Declaração selecionada."),
                                 QStringLiteral("VESK 2006"), TTipoDialogo::Informacao, BotaoOk);
        return;
    }
    accept();
}
