/*
 * Shows two tables of the facade as modal pick dialogs and returns the chosen code as text. The
 * static Selecionar of each class is the usual entry: it parents the dialog to the caller's
 * top-level window, runs it and reads the result before the dialog is destroyed. The occupation
 * tree closes itself on a click and remembers the code, while the representations list waits for
 * its button and reads the current row at the end. Their answers for no choice differ: "-1" for
 * the first, an empty string for the second.
 */
#include "ui/fichas/escolhas_contribuinte.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/tabelas.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/widgets/gui_tools.h"

namespace
{

// One entry per displayed line: the constructor joins them with line breaks, and the leading
// spaces align the continuation of a numbered step.
const QStringList kInstrucoesExterior{
    QStringLiteral("O preenchimento dos campos de endereço de residente no exterior é diferente do"),
    QStringLiteral(
        "preenchimento para residente no país. Se residente no exterior, siga os seguintes passos:"),
    QString(),
    QStringLiteral("1) Selecione, na tabela, a cidade e o país com representação diplomática mais próxima"),
    QStringLiteral("    de sua residência;"),
    QStringLiteral("2) Clique no botão [OK];"),
    QStringLiteral("3) O programa transportará para o campo \"Cód. EX\" o código correspondente à linha"),
    QStringLiteral("    selecionada;"),
    QStringLiteral("4) Preencha os demais campos do endereço com o local da residência, inclusive"),
    QStringLiteral("    selecionando o país por meio do list-box."),
};

} // namespace

TfrOcupacaoPrincipal::TfrOcupacaoPrincipal(IFachadaVesk& fachada, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      tvOcupacaoPrincipal_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frOcupacaoPrincipal"));
    setWindowTitle(QStringLiteral("Ocupação Principal"));
    tvOcupacaoPrincipal_->setObjectName(QStringLiteral("tvOcupacaoPrincipal"));
    tvOcupacaoPrincipal_->setHeaderHidden(true);
    (new QVBoxLayout(this))->addWidget(tvOcupacaoPrincipal_);
    resize(560, 400);
    if (const auto grupos = fachada.ObterTabelaOcupacaoPrincipal()) {
        for (const auto& grupo : grupos->GetLista()) {
            // Building the item with the tree as parent inserts it there and gives the tree its
            // ownership; the occupations below are hung on their group in the same way.
            auto* noGrupo = new QTreeWidgetItem(tvOcupacaoPrincipal_,
                                                {grupo->GetCodigo() + u' ' + grupo->GetDescricao()});
            // Only a composite element can carry a subtable. A group of another kind, or with a
            // null subtable, stays in the tree without children.
            const auto* composto = dynamic_cast<const ElementoTabelaComposite*>(grupo.get());
            const auto subTabela = composto ? composto->GetSubTabela() : nullptr;
            if (!subTabela)
                continue;
            for (const auto& ocupacao : subTabela->GetLista()) {
                auto* no =
                    new QTreeWidgetItem(noGrupo, {ocupacao->GetCodigo() + u' ' + ocupacao->GetDescricao()});
                // The visible text joins code and description, so the bare code is stored apart
                // for Clicar to return without cutting the text up.
                no->setData(0, Qt::UserRole, ocupacao->GetCodigo());
            }
        }
    }
    tvOcupacaoPrincipal_->expandAll();
    // This only gives the tree a starting point. The choice comes from itemClicked, so resultado_
    // is still "-1" after it.
    if (tvOcupacaoPrincipal_->topLevelItemCount() > 0)
        tvOcupacaoPrincipal_->setCurrentItem(tvOcupacaoPrincipal_->topLevelItem(0));
    QObject::connect(tvOcupacaoPrincipal_, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem* no) { Clicar(no); });
}

void TfrOcupacaoPrincipal::Clicar(QTreeWidgetItem* no)
{
    // Groups only gather occupations; they are not a choice.
    if (!no || !no->parent())
        return;
    // A single click is enough: the code is kept first, then accept ends the exec that Selecionar
    // is waiting on.
    resultado_ = no->data(0, Qt::UserRole).toString();
    accept();
}

QString TfrOcupacaoPrincipal::Selecionar(IFachadaVesk& fachada, QWidget* dono)
{
    TfrOcupacaoPrincipal dialogo(fachada, dono ? dono->window() : nullptr);
    // The answer of exec needs no test, because resultado_ leaves "-1" only in Clicar, just before
    // the dialog is accepted.
    dialogo.exec();
    return dialogo.Resultado();
}

// ---------------------------------------------------------------------------------------
// Foreign representations dialog

TfrEnderecoExterior::TfrEnderecoExterior(IFachadaVesk& fachada, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      listView1_(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frEnderecoExterior"));
    setWindowTitle(QStringLiteral("Endereço no Exterior"));
    auto* layout = new QVBoxLayout(this);
    auto* memo = new QPlainTextEdit(kInstrucoesExterior.join(u'\n'), this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    layout->addWidget(memo);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->setAllColumnsShowFocus(true);
    layout->addWidget(listView1_);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(600, 420);
    // The four numbers are the column widths. Column 0 must go on holding the code, since
    // CodigoSelecionado takes the text from there.
    TGUITools::PreencherRepresentacoes(*listView1_, fachada, {70, 120, 190, 170});
    listView1_->setFocus();
}

QString TfrEnderecoExterior::CodigoSelecionado() const
{
    // Reads the current row at the moment of the call, so it can be asked while the dialog is
    // still open; without a current row the text is empty.
    const QTreeWidgetItem* atual = listView1_->currentItem();
    return atual ? atual->text(0) : QString();
}

QString TfrEnderecoExterior::Selecionar(IFachadaVesk& fachada, QWidget* dono)
{
    TfrEnderecoExterior dialogo(fachada, dono ? dono->window() : nullptr);
    return dialogo.exec() == QDialog::Accepted ? dialogo.CodigoSelecionado() : QString();
}
