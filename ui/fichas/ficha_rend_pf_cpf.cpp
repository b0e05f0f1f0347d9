// The dialog of the dependants' CPFs of the income-from-individuals ficha.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/validador.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/fichas/ficha_rend_pf.h"
#include "ui/widgets/campo_mascarado.h"
#include "ui/widgets/observador_entrada.h"

namespace
{
// The caption above the list and the grid's single column share this width, so the two line up.
// Change it here and both follow, the grid staying 22 wider than its column.
constexpr int kLarguraColuna = 184;
constexpr int kAlturaLinhaRendPFCpf = 22;
} // namespace

// Holds the caller's list by reference, so that list must outlive the dialog. Building the dialog
// only reads it, to fill the grid; the edits stay in the grid until bOkClick writes them back.
TfmRendPFCpfDependentes::TfmRendPFCpfDependentes(QStringList& lista, QWidget* dono)
    : QDialog(dono), lista_(lista)
{
    setObjectName(QStringLiteral("fmRendPFCpfDependentes"));
    setWindowTitle(QStringLiteral("CPF dos dependentes com rendimentos tributáveis de PF/Exterior"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setProperty("helpContext", 4009);
    auto* layout = new QVBoxLayout(this);
    auto* titulo =
        new QLabel(QStringLiteral("Informe o CPF dos dependentes que tiveram rendimentos tributáveis "
                                  "recebidos de Pessoas Físicas ou do Exterior. "),
                   this);
    titulo->setObjectName(QStringLiteral("labelTitulo"));
    titulo->setWordWrap(true);
    layout->addWidget(titulo);

    auto* corpo = new QGridLayout;
    MEcpf_ = new QLineEdit(this);
    MEcpf_->setObjectName(QStringLiteral("MEcpf"));
    // The mask puts the dots and the dash in the field's own text, so the handlers take the digits
    // through SemPontuacao when they need the bare number.
    Mascarar(MEcpf_, QStringLiteral("!999.999.999-99;1;_"));
    MEcpf_->setProperty("helpContext", 4000);
    corpo->addWidget(MEcpf_, 0, 0);
    auto* panCpf = new QLabel(QStringLiteral("CPF do dependente"), this);
    panCpf->setObjectName(QStringLiteral("PanCPF"));
    panCpf->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panCpf->setAlignment(Qt::AlignCenter);
    panCpf->setFixedWidth(kLarguraColuna);
    corpo->addWidget(panCpf, 1, 0);
    // The grid starts with one row and keeps at least one, blank when the list is empty. The other
    // methods rely on it: row 0 can be read without asking for the row count.
    gridDependentes_ = new QTableWidget(1, 1, this);
    gridDependentes_->setObjectName(QStringLiteral("gridDependentes"));
    gridDependentes_->horizontalHeader()->hide();
    gridDependentes_->verticalHeader()->hide();
    gridDependentes_->verticalHeader()->setDefaultSectionSize(kAlturaLinhaRendPFCpf);
    gridDependentes_->setColumnWidth(0, kLarguraColuna);
    // The extra 22 leaves room for the scroll bar, which is set below to show at all times, so the
    // column keeps its full 184: 206 in all.
    gridDependentes_->setFixedWidth(kLarguraColuna + 22);
    gridDependentes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDependentes_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDependentes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    corpo->addWidget(gridDependentes_, 2, 0);

    auto novoBotao = [this](const char* nome, const QString& legenda) {
        auto* botao = new QPushButton(legenda, this);
        botao->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog answer Enter by default. With this off, Enter in the CPF field
        // does not press one of them by surprise.
        botao->setAutoDefault(false);
        return botao;
    };
    auto* btAdicionar = novoBotao("btAdicionar", QStringLiteral("A&dicionar"));
    btExcluir_ = novoBotao("btExcluir", QStringLiteral("E&xcluir"));
    btExcluir_->setEnabled(false);
    auto* lateral = new QVBoxLayout;
    lateral->addWidget(btAdicionar);
    lateral->addWidget(btExcluir_);
    lateral->addStretch();
    corpo->addLayout(lateral, 0, 1, 3, 1);
    layout->addLayout(corpo);

    auto* botoes = new QHBoxLayout;
    auto* ok = novoBotao("bOk", QStringLiteral("&Ok"));
    auto* ajuda = novoBotao("bbAjuda", QStringLiteral("&Ajuda"));
    ajuda->setProperty("helpContext", 4000);
    auto* cancelar = novoBotao("BitBtn3", QStringLiteral("&Cancelar"));
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(ajuda);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);

    QObject::connect(btAdicionar, &QPushButton::clicked, this, [this] { btAdicionarClick(); });
    QObject::connect(btExcluir_, &QPushButton::clicked, this, [this] { btExcluirClick(); });
    QObject::connect(ok, &QPushButton::clicked, this, [this] { bOkClick(); });
    QObject::connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Clicking a row is what chooses it for deletion: the index is kept in linhaSelecionada_ for
    // btExcluirClick, which does not ask the grid for its selection.
    QObject::connect(gridDependentes_, &QTableWidget::cellClicked, this, [this](int linha, int) {
        btExcluir_->setEnabled(true);
        linhaSelecionada_ = linha;
    });
    // Going into the CPF field turns the delete button off until a row is clicked again. The add
    // and delete handlers both end by putting the focus there.
    new TObservadorEntrada(MEcpf_, [this] { btExcluir_->setEnabled(false); });
    PreencherGrade();
}

// The dialog edits a copy. Cancel leaves the copy as it was, so the answer then equals `lista`,
// and the caller needs no separate accepted or cancelled result.
QStringList TfmRendPFCpfDependentes::Executar(const QStringList& lista, QWidget* dono)
{
    QStringList editada = lista;
    TfmRendPFCpfDependentes dialogo(editada, dono ? dono->window() : nullptr);
    dialogo.LimparSelecao();
    dialogo.exec();
    return editada;
}

void TfmRendPFCpfDependentes::showEvent(QShowEvent* evento)
{
    // The base handler runs first; then the CPF field takes the focus and the row choice is
    // dropped, so each showing starts ready for typing with nothing marked for deletion.
    QDialog::showEvent(evento);
    MEcpf_->setFocus(Qt::OtherFocusReason);
    LimparSelecao();
}

// Works with a blank row kept at the end: each CPF goes into it and another is added below. Two
// CPFs take the row count through 1, 2 and 3, and the last step cuts it back to 2.
void TfmRendPFCpfDependentes::PreencherGrade()
{
    gridDependentes_->setRowCount(1);
    for (const QString& cpf : lista_) {
        const int linha = gridDependentes_->rowCount() - 1;
        gridDependentes_->setItem(linha, 0, new QTableWidgetItem(TClasseStr::PontuarCPFCNPJ(cpf)));
        gridDependentes_->setRowCount(linha + 2);
    }
    // With an empty list the count is still 1, and that blank row stays.
    if (gridDependentes_->rowCount() > 1)
        gridDependentes_->setRowCount(gridDependentes_->rowCount() - 1);
}

// clearSelection alone would leave a current cell, so that is unset as well. The index -1 is what
// makes btExcluirClick do nothing.
void TfmRendPFCpfDependentes::LimparSelecao()
{
    gridDependentes_->clearSelection();
    gridDependentes_->setCurrentItem(nullptr);
    linhaSelecionada_ = -1;
}

QString TfmRendPFCpfDependentes::TextoLinha(int linha) const
{
    // A cell that was not filled has no item, so a blank row and a missing one both read as empty
    // text.
    const QTableWidgetItem* item = gridDependentes_->item(linha, 0);
    return item ? item->text().trimmed() : QString();
}

// A CPF still typed is added; an invalid one is told and flags the add as failed; one already
// listed is dropped without a word.
void TfmRendPFCpfDependentes::btAdicionarClick()
{
    // Set afresh on each call, so an earlier failure does not linger. An empty field leaves it
    // true, which lets bOkClick close when nothing is typed.
    adicionou_ = true;
    const QString digitos = SemPontuacao(MEcpf_);
    if (!digitos.isEmpty()) {
        try {
            Validador::ValidarCPF(digitos);
            // Duplicates are found by comparing punctuated text. The mask and PontuarCPFCNPJ,
            // which formats the rows loaded from the list, must therefore give the same shape, or
            // a repeated CPF would be taken as new.
            const QString texto = MEcpf_->text().trimmed();
            bool novo = true;
            for (int linha = 0; linha < gridDependentes_->rowCount(); ++linha)
                novo = novo && TextoLinha(linha) != texto;
            if (novo) {
                int linha = 0;
                // Row 0 is blank just when the grid holds no CPF, and then it is filled in place.
                // Otherwise a row is appended: with 2 rows, the new CPF goes to index 2 and the
                // count becomes 3.
                if (!TextoLinha(0).isEmpty()) {
                    linha = gridDependentes_->rowCount();
                    gridDependentes_->setRowCount(linha + 1);
                }
                gridDependentes_->setItem(linha, 0, new QTableWidgetItem(texto));
            }
            // Reached for a new CPF and for a repeated one. An invalid one throws before this
            // line, so its text stays in the field.
            MEcpf_->clear();
        } catch (const EInvalido&) {
            TMsgFicha::Erro(kCpfInvalido);
            adicionou_ = false;
        }
    }
    MEcpf_->setFocus(Qt::OtherFocusReason);
    LimparSelecao();
}

// A CPF still typed is added first. An invalid one keeps the dialog open, with what was added
// and the CPF there to be put right: closing would lose every change made in it.
void TfmRendPFCpfDependentes::bOkClick()
{
    btAdicionarClick();
    if (!adicionou_)
        return;
    // The caller's list is rebuilt from the grid here, after the last test that can stop the
    // closing.
    lista_.clear();
    for (int linha = 0; linha < gridDependentes_->rowCount(); ++linha) {
        // Rows show punctuation but the list receives the number without it. The blank row of an
        // empty grid is skipped, so deleting every CPF gives an empty list.
        const QString cpf = TClasseStr::RetirarPontuacao(TextoLinha(linha)).trimmed();
        if (!cpf.isEmpty())
            lista_ << cpf;
    }
    accept();
}

// The rows below move up; an emptied grid keeps one empty row.
void TfmRendPFCpfDependentes::btExcluirClick()
{
    // The index is -1 when no row was clicked since the last clearing, and the click then removes
    // nothing.
    if (linhaSelecionada_ >= 0 && linhaSelecionada_ < gridDependentes_->rowCount()) {
        if (gridDependentes_->rowCount() > 1)
            gridDependentes_->removeRow(linhaSelecionada_);
        else
            gridDependentes_->setItem(0, 0, new QTableWidgetItem);
    }
    // After row 1 of 3 is removed, index 1 would name the CPF that moved up into its place.
    // Dropping the choice keeps a second click from deleting that one too.
    LimparSelecao();
    MEcpf_->setFocus(Qt::OtherFocusReason);
}
