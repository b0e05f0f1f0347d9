/*
 * Runs two modal dialogs: one lists people and gives back the key of the row chosen, the other
 * takes a recipient's name. The two selection functions build the list on the stack, tie it to the
 * caller's declaration, fill the grid and wait for the user. Each person's key sits as text in the
 * grid's hidden column, so a button's handler goes from the selected row to the key and from there
 * to the object held by the facade. Additions, renames and deletions reach the facade as they are
 * made, and cancelling the list undoes none of them; it only decides which key is returned.
 */
#include "ui/fichas/escolha_dependente.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/alimentando.h"
#include "model/dependente.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/validador.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/saida_campo.h"

namespace
{

// Asks the factory at each call and turns a missing facade into EErroVesk, so callers use the
// reference without a null test.
IFachadaVesk& FachadaEscolha()
{
    const auto fachada = FabricaVesk::ObterFachada();
    if (!fachada)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    // The facade lives for the whole run.
    return *fachada;
}

// The parent given to the button owns it, so the dialogs never delete their buttons themselves.
QPushButton* Botao(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    return botao;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The list of people

TfmDependentesAlimentandos::TfmDependentesAlimentandos(QWidget* dono)
    : QDialog(dono ? dono : QApplication::activeWindow()), labelTitulo_(new QLabel(this)),
      gridDependentes_(new QTableWidget(0, 2, this)),
      btAdicionar_(Botao(QStringLiteral("btAdicionar"), QStringLiteral("A&dicionar"), this)),
      btExcluir_(Botao(QStringLiteral("btExcluir"), QStringLiteral("E&xcluir"), this)),
      btEditar_(Botao(QStringLiteral("btEditar"), QStringLiteral("&Editar"), this)),
      btOk_(Botao(QStringLiteral("btOk"), QStringLiteral("&Ok"), this)),
      btCancelar_(Botao(QStringLiteral("btCancelar"), QStringLiteral("&Cancelar"), this)),
      btAjuda_(Botao(QStringLiteral("btAjuda"), QStringLiteral("&Ajuda"), this))
{
    setWindowTitle(QStringLiteral("Alimentandos"));
    labelTitulo_->setObjectName(QStringLiteral("labelTitulo"));
    labelTitulo_->setWordWrap(true);
    gridDependentes_->setObjectName(QStringLiteral("gridDependentes"));
    gridDependentes_->horizontalHeader()->hide();
    gridDependentes_->verticalHeader()->hide();
    // Column 0 holds the key as text. It is hidden from the user but still read by ChaveDaLinha
    // and when the dialog closes.
    gridDependentes_->setColumnHidden(0, true);
    gridDependentes_->horizontalHeader()->setStretchLastSection(true);
    gridDependentes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridDependentes_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDependentes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDependentes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btExcluir_->setEnabled(false);
    btEditar_->setEnabled(false);
    btAjuda_->hide();

    auto* lista = new QVBoxLayout;
    auto* nome = new QLabel(QStringLiteral("Nome"), this);
    lista->addWidget(nome);
    lista->addWidget(gridDependentes_);
    auto* laterais = new QVBoxLayout;
    for (QPushButton* botao : {btAdicionar_, btExcluir_, btEditar_})
        laterais->addWidget(botao);
    laterais->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addLayout(lista, 1);
    meio->addLayout(laterais);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    for (QPushButton* botao : {btOk_, btCancelar_, btAjuda_})
        rodape->addWidget(botao);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelTitulo_);
    layout->addLayout(meio, 1);
    layout->addLayout(rodape);
    resize(460, 320);

    // The signal comes for setCurrentCell as well as for the user's clicks, so the row that
    // Preencher makes current also lands in linhaSelecionada_. The connection is therefore made
    // here, before anything fills the grid.
    QObject::connect(gridDependentes_, &QTableWidget::currentCellChanged, this, [this](int linha) {
        linhaSelecionada_ = linha;
        btExcluir_->setEnabled(true);
        btEditar_->setEnabled(true);
    });
    QObject::connect(btOk_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(btCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(btAdicionar_, &QPushButton::clicked, this, [this] { Adicionar(); });
    QObject::connect(btEditar_, &QPushButton::clicked, this, [this] { Editar(); });
    QObject::connect(btExcluir_, &QPushButton::clicked, this, [this] { Excluir(); });
}

int TfmDependentesAlimentandos::SelecionarDependente(IdDeclaracao& id, int chave)
{
    // `chave` also serves to mark the row that starts as current. If no row ever becomes current,
    // OK gives 0, because ChaveDaLinha finds no cell at row -1.
    TfmDependentesAlimentandos dialogo;
    dialogo.id_ = &id;
    dialogo.labelTitulo_->setText(QStringLiteral(
        "    Selecione o dependente com o qual teve esta despesa com instrução e clique no botão OK.\n"
        "    A relação abaixo foi extraída da ficha Dependentes. Caso não esteja completa, retorne "
        "àquela ficha para continuar o preenchimento."));
    dialogo.setWindowTitle(QStringLiteral("Despesas com instrução do dependente"));
    QList<std::pair<int, QString>> pessoas;
    const auto dependentes = FachadaEscolha().RecuperarDependentes(id, OrdemAtual);
    for (int i = 0; i < dependentes->Quantidade(); ++i) {
        const Dependente* dependente = dependentes->Obter(i);
        pessoas.append({dependente->GetChaveBeneficiario(), dependente->GetNome()});
    }
    dialogo.Preencher(pessoas, chave);
    // With nobody listed there is nothing to accept: the dialog can only be dismissed, and `chave`
    // goes back unchanged.
    dialogo.btOk_->setEnabled(!pessoas.isEmpty());
    // This follows Preencher because a row made current there enables Excluir and Editar through
    // the signal. Disabling alone would not last, since the next row selected enables them again;
    // hiding is what keeps them out of reach.
    for (QPushButton* botao : {dialogo.btAdicionar_, dialogo.btExcluir_, dialogo.btEditar_}) {
        botao->hide();
        botao->setEnabled(false);
    }
    if (dialogo.exec() != QDialog::Accepted)
        return chave;
    return dialogo.ChaveDaLinha(dialogo.linhaSelecionada_);
}

int TfmDependentesAlimentandos::SelecionarAlimentando(IdDeclaracao& id, int chave)
{
    TfmDependentesAlimentandos dialogo;
    dialogo.id_ = &id;
    dialogo.labelTitulo_->setText(QStringLiteral("    Caso o alimentando com o qual  efetuou despesas com "
                                                 "instrução, em razão de decisão judicial ou acordo "
                                                 "homologado judicialmente, não esteja relacionado abaixo, "
                                                 "selecione o botão Adicionar e digite seu nome. \n"
                                                 "    Selecione o alimentando e clique no botão OK."));
    dialogo.setWindowTitle(QStringLiteral("Despesas com instrução do alimentando"));
    dialogo.HabilitarLista(false);
    // The iterator is kept in the dialog while it runs: Adicionar numbers a new recipient from it
    // and Excluir asks it whether anybody is left.
    dialogo.alimentandos_ = FachadaEscolha().RecuperarAlimentandos(id);
    QList<std::pair<int, QString>> pessoas;
    for (int i = 0; i < dialogo.alimentandos_->Quantidade(); ++i) {
        const Alimentando* alimentando = dialogo.alimentandos_->Obter(i);
        pessoas.append({alimentando->GetChave(), alimentando->GetNome()});
    }
    dialogo.Preencher(pessoas, chave);
    // Set after Preencher, whose current row may already have enabled two of these buttons. With
    // nobody listed, only Adicionar and Cancelar remain of use.
    dialogo.HabilitarLista(!pessoas.isEmpty());
    for (QPushButton* botao : {dialogo.btAdicionar_, dialogo.btExcluir_, dialogo.btEditar_})
        botao->show();
    dialogo.btAdicionar_->setEnabled(true);

    int escolhida = chave;
    if (dialogo.exec() == QDialog::Accepted) {
        // The cell is read here rather than through ChaveDaLinha, which would turn a row without a
        // key into 0. This way the blank row keeps the caller's `chave`.
        const QTableWidgetItem* celula = dialogo.gridDependentes_->item(dialogo.linhaSelecionada_, 0);
        if (celula && !celula->text().trimmed().isEmpty())
            escolhida = celula->text().trimmed().toInt();
    }
    // Outside the test of the answer on purpose: what the buttons changed is already in the
    // facade, also when the list is cancelled.
    FachadaEscolha().SalvarAlimentandos(id);
    return escolhida;
}

// One row per person in list order; the row of `chave` is the current one. Nobody: one empty
// row.
void TfmDependentesAlimentandos::Preencher(const QList<std::pair<int, QString>>& pessoas, int chave)
{
    // Three people give three rows, nobody gives one. That single row gets no items, so item()
    // returns null for it, and Adicionar recognises it as free by that.
    gridDependentes_->setRowCount(std::max<int>(1, static_cast<int>(pessoas.size())));
    gridDependentes_->setColumnWidth(0, 0);
    // A `chave` that nobody has makes no row current, and linhaSelecionada_ stays -1. Should two
    // people share the key, the later row wins.
    for (int linha = 0; linha < pessoas.size(); ++linha) {
        MostrarLinha(linha, pessoas[linha].first, pessoas[linha].second);
        if (pessoas[linha].first == chave)
            gridDependentes_->setCurrentCell(linha, 1);
    }
}

// The grid takes ownership of the items and setItem deletes the one it replaces, so the same call
// fills a new row and rewrites an edited one.
void TfmDependentesAlimentandos::MostrarLinha(int linha, int chave, const QString& nome)
{
    gridDependentes_->setItem(linha, 0, new QTableWidgetItem(QString::number(chave)));
    gridDependentes_->setItem(linha, 1, new QTableWidgetItem(nome));
}

// A cell with "7" gives 7. A missing cell, a blank one or a text that is no number gives 0, which
// the callers pass on as a key like any other.
int TfmDependentesAlimentandos::ChaveDaLinha(int linha) const
{
    const QTableWidgetItem* celula = gridDependentes_->item(linha, 0);
    return celula ? celula->text().trimmed().toInt() : 0;
}

// The three buttons that act on a listed person go on and off together; Adicionar is left out
// because it needs no row.
void TfmDependentesAlimentandos::HabilitarLista(bool habilitar)
{
    for (QPushButton* botao : {btOk_, btEditar_, btExcluir_})
        botao->setEnabled(habilitar);
}

// The next order number is taken even when the addition is then cancelled. A list with no
// number left asks for no name.
void TfmDependentesAlimentandos::Adicionar()
{
    const std::optional<int> chave = NumerarNovo(*alimentandos_);
    if (!chave)
        return;
    std::unique_ptr<Alimentando> novo = TFmEditarNomeDependenteAlimentando::Incluir(*chave);
    if (!novo)
        return;
    HabilitarLista(true);
    if (novo->GetNome().trimmed().isEmpty())
        return;
    const int ultima = gridDependentes_->rowCount() - 1;
    const QTableWidgetItem* chaveUltima = ultima >= 0 ? gridDependentes_->item(ultima, 0) : nullptr;
    // A row is added unless the last one is free. With only the blank row the count stays 1 and
    // the person goes to row 0; with three filled rows it becomes 4 and the person goes to row 3.
    // After every row was removed, `ultima` is -1 and the count goes from 0 to 1.
    if (ultima < 0 || (chaveUltima && !chaveUltima->text().trimmed().isEmpty()))
        gridDependentes_->setRowCount(gridDependentes_->rowCount() + 1);
    const int linha = gridDependentes_->rowCount() - 1;
    MostrarLinha(linha, novo->GetChave(), novo->GetNome());
    gridDependentes_->setCurrentCell(linha, 1);
    // Ownership passes to the facade here and `novo` is null afterwards, so the row had to be
    // filled from it before.
    FachadaEscolha().IncluirAlimentando(*id_, std::move(novo));
    // An addition is saved at once. Editar and Excluir make no such call and rely on the one at
    // the end of SelecionarAlimentando.
    FachadaEscolha().SalvarAlimentandos(*id_);
}

void TfmDependentesAlimentandos::Editar()
{
    // A row without a key asks for recipient 0; when the facade finds none, nothing happens. The
    // name dialog changes the object found in place, so after a cancel the update and the
    // rewritten row simply repeat the old values.
    Alimentando* alimentando = FachadaEscolha().LocalizarAlimentando(*id_, ChaveDaLinha(linhaSelecionada_));
    if (!alimentando)
        return;
    TFmEditarNomeDependenteAlimentando::Editar(*alimentando);
    FachadaEscolha().AtualizarAlimentando(*id_, alimentando);
    MostrarLinha(linhaSelecionada_, alimentando->GetChave(), alimentando->GetNome());
}

void TfmDependentesAlimentandos::Excluir()
{
    Alimentando* alimentando = FachadaEscolha().LocalizarAlimentando(*id_, ChaveDaLinha(linhaSelecionada_));
    if (!alimentando)
        return;
    // The pointer is not used again after this call, since the recipient it points to has been
    // handed over for deletion.
    FachadaEscolha().ExcluirAlimentando(*id_, alimentando);
    gridDependentes_->removeRow(linhaSelecionada_);
    const bool restam = alimentandos_->Quantidade() > 0;
    // Comes after removeRow, because a change of the current cell during the removal enables
    // Editar and Excluir through the signal.
    HabilitarLista(restam);
    // The rows below the removed one move up, so the index is taken again from the grid; it is -1
    // when no row is current.
    linhaSelecionada_ = gridDependentes_->currentRow();
}

// ---------------------------------------------------------------------------------------
// The name of a recipient

TFmEditarNomeDependenteAlimentando::TFmEditarNomeDependenteAlimentando(QWidget* dono)
    : QDialog(dono ? dono : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      eNome_(new QLineEdit(this)), eCodigoDependenteAlimentando_(new QLineEdit(this)),
      btOk_(Botao(QStringLiteral("btOk"), QStringLiteral("&Ok"), this)),
      btCancelar_(Botao(QStringLiteral("btCancelar"), QStringLiteral("&Cancelar"), this))
{
    setWindowTitle(QStringLiteral("Nome"));
    eNome_->setObjectName(QStringLiteral("eNome"));
    // The recipient's name field of the declaration file holds 60 characters.
    eNome_->setMaxLength(60);
    eCodigoDependenteAlimentando_->setObjectName(QStringLiteral("eCodigoDependenteAlimentando"));
    // The field is never shown. It only carries the key through the dialog, from the text set
    // before exec to the number read after it.
    eCodigoDependenteAlimentando_->hide();
    eCodigoDependenteAlimentando_->setEnabled(false);
    auto* rotulo = new QLabel(QStringLiteral("Nome"), this);
    rotulo->setBuddy(eNome_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btOk_);
    botoes->addWidget(btCancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(eNome_);
    layout->addLayout(botoes);
    resize(360, 110);
    QObject::connect(btOk_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(btCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    AoSairDoCampo(eNome_, [this] { SairNome(); });
}

void TFmEditarNomeDependenteAlimentando::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Typing can start as soon as the dialog appears, without a click on the field first.
    eNome_->setFocus(Qt::OtherFocusReason);
}

std::unique_ptr<Alimentando> TFmEditarNomeDependenteAlimentando::Incluir(int chave)
{
    TFmEditarNomeDependenteAlimentando dialogo;
    dialogo.eCodigoDependenteAlimentando_->setText(QString::number(chave));
    if (dialogo.exec() != QDialog::Accepted)
        return nullptr;
    auto alimentando = std::make_unique<Alimentando>();
    alimentando->SetChave(dialogo.eCodigoDependenteAlimentando_->text().toInt());
    // The name goes back as typed, even blank; Adicionar is the one that drops a recipient without
    // a name.
    alimentando->SetNome(dialogo.eNome_->text());
    return alimentando;
}

void TFmEditarNomeDependenteAlimentando::Editar(Alimentando& alimentando)
{
    TFmEditarNomeDependenteAlimentando dialogo;
    dialogo.eCodigoDependenteAlimentando_->setText(QString::number(alimentando.GetChave()));
    dialogo.eNome_->setText(alimentando.GetNome());
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The check only warns here: after the message the method goes on and stores the name. Only a
    // cancelled dialog leaves the recipient as it was.
    try {
        Validador::ValidarNome(dialogo.eNome_->text());
    } catch (const EInvalido& e) {
        TMsgFicha::Aviso(e.Mensagem());
    }
    alimentando.SetChave(dialogo.eCodigoDependenteAlimentando_->text().toInt());
    alimentando.SetNome(dialogo.eNome_->text());
}

void TFmEditarNomeDependenteAlimentando::SairNome()
{
    // Someone leaving the field to cancel, or through a dialog already closed, is giving the name
    // up and should get no error about it.
    if (QApplication::focusWidget() == btCancelar_ || !isVisible())
        return;
    try {
        Validador::ValidarNome(eNome_->text());
    } catch (const ENomeInvalido&) {
        TMsgFicha::Erro(QStringLiteral("Nome inválido"));
    }
}
