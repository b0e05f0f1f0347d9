/*
 * Provides an introduction dialog, a selection dialog that finds and imports exported files, and
 * three factories that fit the selection dialog to one kind of import each. A Definicao carries
 * the texts, the accepted file names and the callbacks to confirm, check and import, so the dialog
 * knows nothing of the formats. A folder chosen in the combo box or the tree is read by LerPasta
 * on a helper and then shown by Listar, which makes it the current pasta_. The tree, the combo box
 * and the import all follow pasta_, and a choice that fails is undone by going back to it.
 * Importing reads each selected file whole before checking it and changing the declaration.
 */
#include "ui/entrega/importacao_telas.h"

#include "delivery/arquivos_lidos.h"
#include "delivery/importacao_exportacoes.h"
#include "delivery/pasta_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/tabela_montagens.h"
#include "delivery/unidades.h"
#include "model/dependente.h"
#include "model/excecoes.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/cursor_espera.h"
#include "ui/widgets/arvore_pastas.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"
#include "ui/widgets/modelo_pastas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------
// Introduction

TFMImportacaoTelaInicialGenerica::TFMImportacaoTelaInicialGenerica(const Textos& textos,
                                                                   std::function<void()> selecao,
                                                                   QWidget* pai)
    : QDialog(pai)
{
    setWindowTitle(textos.titulo);
    setProperty("contextoAjuda", textos.contextoAjuda);
    auto* layout = new QGridLayout(this);
    // Plain text is forced so that a "<" or "&" in the texts handed in is shown as it stands and
    // not taken for markup.
    const auto rotulo = [this](const QString& nome, const QString& texto) {
        auto* r = new QLabel(texto, this);
        r->setObjectName(nome);
        r->setWordWrap(true);
        r->setTextFormat(Qt::PlainText);
        return r;
    };
    auto* cabecalho = rotulo(QStringLiteral("lbCabecalho"), textos.cabecalho);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);
    layout->addWidget(cabecalho, 0, 0, 1, 2);
    layout->addWidget(rotulo(QStringLiteral("lbTextoExplicativo"), textos.explicativo), 1, 0, 1, 2);
    bbSelecao_ = new QPushButton(QStringLiteral("&Seleção"), this);
    bbSelecao_->setObjectName(QStringLiteral("bbSelecao"));
    auto* bbRetorna = new QPushButton(QStringLiteral("&Fechar"), this);
    bbRetorna->setObjectName(QStringLiteral("bbRetorna"));
    auto* bbAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    bbAjuda->setObjectName(QStringLiteral("bbAjuda"));
    layout->addWidget(bbSelecao_, 2, 0);
    layout->addWidget(rotulo(QStringLiteral("lbBtSel"), textos.botaoSelecao), 2, 1);
    layout->addWidget(bbRetorna, 3, 0);
    layout->addWidget(rotulo(QStringLiteral("lbBtFechar"), textos.botaoFechar), 3, 1);
    layout->addWidget(bbAjuda, 4, 0);
    layout->addWidget(rotulo(QStringLiteral("lbBtAjuda"), textos.botaoAjuda), 4, 1);
    // The callback runs while the introduction is still open, and the introduction closes once it
    // returns. It must hold a function, as calling an empty std::function throws. It is moved into
    // the handler because the parameter is gone when the button is clicked.
    connect(bbSelecao_, &QPushButton::clicked, this, [this, selecao = std::move(selecao)] {
        selecao();
        accept();
    });
    connect(bbRetorna, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, sizeHint().height());
}

// ---------------------------------------------------------------------------------------------
// Selection

namespace
{

// One entry of the combo box. An empty pasta marks the entry that asks the user for a folder
// instead of naming one.
struct Unidade {
    QString nome;
    QString pasta;
};

// The program folder's GRAVADAS/, every removable volume mounted now, the user's home, and any
// folder the user chooses.
std::vector<Unidade> LugaresDeImportacao()
{
    // The order is relied on elsewhere: the constructor reads entry 0 as the program's folder, and
    // IndiceDoLugar inserts its own entry just before the last one, taking that to be "Pasta...".
    std::vector<Unidade> unidades;
    unidades.push_back(
        {QStringLiteral("GRAVADAS"), QDir(TIni::Create()->GetDirAplicacao()).filePath("GRAVADAS")});
    for (const UnidadeGravacao& removivel : Unidades::Removiveis(false))
        unidades.push_back({removivel.nome, QDir::cleanPath(removivel.pasta)});
    unidades.push_back({Unidades::kPessoalNome, QDir::homePath()});
    unidades.push_back({QStringLiteral("Pasta..."), QString()});
    return unidades;
}

} // namespace

// Builds the widgets, connects them and lists the program's folder before the dialog is shown. The
// definition is moved in and kept, since its callbacks are used for as long as the dialog lives.
TFMImportacaoTelaSelecaoGenerica::TFMImportacaoTelaSelecaoGenerica(Definicao definicao, QWidget* pai)
    : QDialog(pai), definicao_(std::move(definicao))
{
    setWindowTitle(definicao_.titulo);
    setProperty("contextoAjuda", definicao_.contextoAjuda);
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(definicao_.cabecalho, this);
    cabecalho->setObjectName(QStringLiteral("lbCabecalho"));
    cabecalho->setWordWrap(true);
    cabecalho->setTextFormat(Qt::PlainText);
    layout->addWidget(cabecalho);

    auto* meio = new QGridLayout();
    DriveComboBox_ = new QComboBox(this);
    DriveComboBox_->setObjectName(QStringLiteral("DriveComboBox"));
    for (const Unidade& unidade : LugaresDeImportacao())
        DriveComboBox_->addItem(unidade.nome, unidade.pasta);
    // The computer's folders from "/", each listed on a helper when it is opened: a folder that does
    // not answer is shown so, and never holds the dialog, nor its closing.
    pastas_ = new ModeloPastas(ModeloPastas::Conteudo::SoPastas, this);
    DirectoryListBox_ = new QTreeView(this);
    DirectoryListBox_->setObjectName(QStringLiteral("DirectoryListBox"));
    PrepararArvoreDePastas(*DirectoryListBox_, *pastas_);
    DirectoryListBox_->setHeaderHidden(true);
    FileListBox_ = new QListWidget(this);
    FileListBox_->setObjectName(QStringLiteral("FileListBox"));
    // Several files can be marked at once, as the taxpayer and the dependents may each have one;
    // bbImportarClick goes through all that are marked.
    FileListBox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbPanel_ = new QLabel(definicao_.semArquivos, this);
    lbPanel_->setObjectName(QStringLiteral("lbPanel"));
    lbPanel_->setWordWrap(true);
    lbPanel_->setTextFormat(Qt::PlainText);
    meio->addWidget(DriveComboBox_, 0, 0);
    meio->addWidget(DirectoryListBox_, 1, 0);
    meio->addWidget(FileListBox_, 0, 1, 2, 1);
    meio->addWidget(lbPanel_, 2, 1);
    layout->addLayout(meio);

    auto* botoes = new QHBoxLayout();
    bbImportar_ = new QPushButton(QStringLiteral("&Importar"), this);
    bbImportar_->setObjectName(QStringLiteral("bbImportar"));
    bbRetorna_ = new QPushButton(QStringLiteral("&Fechar"), this);
    bbRetorna_->setObjectName(QStringLiteral("bbRetorna"));
    auto* bbAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    bbAjuda->setObjectName(QStringLiteral("bbAjuda"));
    botoes->addWidget(bbImportar_);
    botoes->addWidget(bbRetorna_);
    botoes->addWidget(bbAjuda);
    layout->addLayout(botoes);

    // activated fires for a choice of the user, even of the entry already shown, and not for
    // setCurrentIndex. So "Pasta..." can be chosen twice in a row, and MostrarListado can move the
    // box without starting another reading.
    connect(DriveComboBox_, &QComboBox::activated, this, [this](int indice) { DriveComboBoxChange(indice); });
    // A folder picked in the tree is taken once the click or key that picked it is over: told that it
    // does not answer, the tree goes back to the folder listed, and no part of that click selects the
    // folder picked after it. A pick another one followed before it was taken is passed over.
    connect(DirectoryListBox_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                // Set while MostrarNaArvore moves the tree to the listed folder; without this test
                // that move would count as a pick and read the folder again.
                if (movendoArvore_)
                    return;
                QMetaObject::invokeMethod(
                    this,
                    [this, pasta = pastas_->Caminho(atual)] {
                        // The path was taken when the pick happened and is compared with the
                        // tree's current one now. If the user went from A to B before this ran,
                        // the call for A finds B and does nothing, and the call for B reads it.
                        if (pastas_->Caminho(DirectoryListBox_->currentIndex()) == pasta)
                            SetPasta(pasta);
                    },
                    Qt::QueuedConnection);
            });
    connect(FileListBox_, &QListWidget::itemSelectionChanged, this, [this] { FileListBoxChange(); });
    connect(bbImportar_, &QPushButton::clicked, this, [this] { bbImportarClick(); });
    connect(bbRetorna_, &QPushButton::clicked, this, &QDialog::reject);

    // The program's unit, listed before the dialog shows: nothing is drawn yet, and the window's
    // timers and posted events wait for the dialog to be whole.
    const QString programa = DriveComboBox_->itemData(0).toString();
    // When the folder does not answer there is no value, the message has been shown, and the
    // dialog opens with an empty list and no pasta_.
    if (const std::optional<LugarLido> lido = LerPasta(programa, EsperaDaJanela::Parada))
        Listar(programa, lido->arquivos);
    // Must come after Listar, which enables the button as soon as it selects the first file. With
    // importarHabilitadoNoInicio false the button starts disabled even so, until the selection or
    // the folder changes.
    bbImportar_->setEnabled(definicao_.importarHabilitadoNoInicio && FileListBox_->count() > 0);
    resize(640, 420);
}

// The program's own folder dialog, in Portuguese whatever the system's language.
QString TFMImportacaoTelaSelecaoGenerica::EscolherPasta()
{
    // Starts in the folder listed now and returns an empty string when the user cancels, which the
    // caller takes as no choice.
    TOpenDialogVesk dialogo(this);
    dialogo.SetTitulo(QStringLiteral("Escolha a pasta em que está o arquivo exportado"));
    dialogo.SetSomentePastas(true);
    dialogo.SetPastaInicial(pasta_);
    dialogo.SetLegendaOk(QStringLiteral("&Abrir"));
    dialogo.SetPartes(TOpenDialogVesk::ParteOk | TOpenDialogVesk::ParteCancelar |
                      TOpenDialogVesk::ParteUnidade);
    return dialogo.Executar() ? dialogo.Pasta() : QString();
}

// Takes an entry of the combo box to a listed folder. A cancelled, unanswered or not ready choice
// ends with MostrarListado, so the box does not go on naming a folder whose files are not in the
// list.
void TFMImportacaoTelaSelecaoGenerica::DriveComboBoxChange(int indice)
{
    QString pasta = DriveComboBox_->itemData(indice).toString();
    if (pasta.isEmpty())
        pasta = EscolherPasta();
    if (pasta.isEmpty()) {
        MostrarListado();
        return;
    }
    const std::optional<LugarLido> lido = LerPasta(pasta);
    // LerPasta has already told the user and put the tree and the box back.
    if (!lido)
        return;
    if (!lido->pronto) {
        // The entry's text is read before MostrarListado, which may remove an entry and shift the
        // indexes.
        TMsgErro::MostrarErro(QStringLiteral("Erro de acesso ao drive %s:"),
                              {DriveComboBox_->itemText(indice).toUpper()});
        MostrarListado();
        return;
    }
    Listar(pasta, lido->arquivos);
}

std::optional<TFMImportacaoTelaSelecaoGenerica::LugarLido>
TFMImportacaoTelaSelecaoGenerica::LerPasta(const QString& pasta, EsperaDaJanela espera)
{
    // Its readiness and its listing on a helper, under the bound of its question, the window drawn
    // meanwhile: a share gone or a stuck drive, asked or listed here, would hold the dialog for good.
    const auto lido = std::make_shared<LugarLido>();
    // The work holds its own copies of the path and names and a share of the result, and nothing
    // of the dialog. A helper that finishes after the wait was given up therefore still writes to
    // memory that exists, and its result is ignored.
    try {
        // Lives inside the try block, so it is destroyed before the handler below opens its
        // message.
        TCursorEspera cursor;
        UsarPastaEscolhidaSemListar(
            pasta, [pasta, nomes = definicao_.nomes, lido](bool) { *lido = LerLugar(pasta, nomes); }, espera);
    } catch (const EPastaSemResposta& e) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {e.Mensagem()});
        MostrarListado();
        return std::nullopt;
    }
    return *lido;
}

// Runs on the helper, so it touches no widget and takes all it needs as arguments. A place that is
// not ready comes back with pronto false and no files.
TFMImportacaoTelaSelecaoGenerica::LugarLido
TFMImportacaoTelaSelecaoGenerica::LerLugar(const QString& pasta, const QStringList& nomes)
{
    LugarLido lido;
    lido.pronto = TArqTools::UnidadePronta(pasta);
    // Called after the readiness check and again after each matching file is examined, so an
    // answer is reported between steps that may each be slow.
    PastaRespondeu();
    if (!lido.pronto)
        return lido;
    // The masks name files exactly; the case of the name on disk does not matter.
    const QDir dir(pasta);
    for (const QString& nome : LerNomesDaPasta(pasta)) {
        // Whole names are compared, without wildcards: "11122233.LE5" on disk matches the wanted
        // "11122233.le5", while "11122233 (1).le5" does not.
        if (!nomes.contains(nome, Qt::CaseInsensitive))
            continue;
        // A folder that happens to bear the wanted name is left out, as it could not be read as a
        // file.
        if (QFileInfo(dir.filePath(nome)).isFile())
            lido.arquivos << nome;
        PastaRespondeu();
    }
    // Sorting makes the list, and with it the file that Listar selects first, independent of the
    // order in which the folder gives its names.
    lido.arquivos.sort();
    return lido;
}

// Puts the tree and the combo box back on the folder whose files are listed. It serves both after
// a successful listing and to undo a choice that failed. Before any folder was listed the tree
// stays as it is and the box shows its first entry.
void TFMImportacaoTelaSelecaoGenerica::MostrarListado()
{
    MostrarNaArvore(pasta_);
    DriveComboBox_->setCurrentIndex(pasta_.isEmpty() ? 0 : IndiceDoLugar(pasta_));
}

// Finds the combo box entry that stands for a folder, and may change the entries to do so. A
// folder inside a unit gets the unit's entry; one outside them all gets a single extra entry,
// which is renamed when the folder changes and removed once a unit holds the folder again. The
// index returned is valid after those changes.
int TFMImportacaoTelaSelecaoGenerica::IndiceDoLugar(const QString& pasta)
{
    // Marks the extra entry under a role of its own, since the default data role already holds the
    // folder. findData gives -1 while there is no such entry.
    constexpr int kPapelLugar = Qt::UserRole + 1;
    const int lugar = DriveComboBox_->findData(true, kPapelLugar);
    // The deepest unit holding it (GRAVADAS lies in the home folder).
    const QString limpa = QDir::cleanPath(pasta);
    int unidade = -1;
    qsizetype maisFundo = -1;
    for (int i = 0; i < DriveComboBox_->count(); ++i) {
        const QString raiz = QDir::cleanPath(DriveComboBox_->itemData(i).toString());
        // Skips the extra entry, "Pasta..." with its empty path, and roots no longer than the best
        // found. Roots that hold the same folder lie inside one another, so the longest is the
        // deepest: for /home/u/prog/GRAVADAS/x, the root /home/u/prog/GRAVADAS wins over /home/u
        // in either order.
        if (i == lugar || raiz.isEmpty() || raiz.size() <= maisFundo)
            continue;
        if (CaminhoSob(limpa, raiz)) {
            unidade = i;
            maisFundo = raiz.size();
        }
    }
    if (unidade >= 0) {
        if (lugar >= 0)
            DriveComboBox_->removeItem(lugar);
        // Removing an entry moves those below it up by one. With lugar 4 and unidade 1 the answer
        // stays 1; with lugar 2 and unidade 3 it would be 2.
        return lugar >= 0 && lugar < unidade ? unidade - 1 : unidade;
    }
    // A folder in no unit is named by an entry of its own, just above "Pasta...".
    if (lugar >= 0) {
        DriveComboBox_->setItemText(lugar, QDir::toNativeSeparators(limpa));
        DriveComboBox_->setItemData(lugar, limpa);
        return lugar;
    }
    // The last index is that of "Pasta...", and inserting there pushes it down. With four entries
    // the new one takes index 3 and "Pasta..." becomes 4.
    const int antesDaPasta = DriveComboBox_->count() - 1;
    DriveComboBox_->insertItem(antesDaPasta, QDir::toNativeSeparators(limpa), limpa);
    DriveComboBox_->setItemData(antesDaPasta, true, kPapelLugar);
    return antesDaPasta;
}

void TFMImportacaoTelaSelecaoGenerica::MostrarNaArvore(const QString& pasta)
{
    if (pasta.isEmpty())
        return;
    const QModelIndex indice = pastas_->Indice(pasta);
    // A folder for which the model has no index leaves the tree where it was; the combo box still
    // names it.
    if (!indice.isValid())
        return;
    // The flag must be up while setCurrentIndex runs, because currentChanged is handled inside
    // that call. The rollback restores it however the method is left.
    const QScopedValueRollback<bool> movendo(movendoArvore_, true);
    DirectoryListBox_->setCurrentIndex(indice);
    DirectoryListBox_->scrollTo(indice);
}

// The way in for folders picked in the tree. A folder found not ready comes back without files and
// is listed as an empty one, while the combo box reports it as an error.
void TFMImportacaoTelaSelecaoGenerica::SetPasta(const QString& pasta)
{
    if (const std::optional<LugarLido> lido = LerPasta(pasta))
        Listar(pasta, lido->arquivos);
}

void TFMImportacaoTelaSelecaoGenerica::Listar(const QString& pasta, const QStringList& arquivos)
{
    // Set before MostrarListado, which reads pasta_ to place the tree and the combo box. From here
    // on the names in the list belong to this folder, and bbImportarClick joins them with it.
    pasta_ = pasta;
    MostrarListado();
    FileListBox_->clear();
    FileListBox_->addItems(arquivos);
    if (FileListBox_->count() > 0)
        FileListBox_->item(0)->setSelected(true);
    // Called directly because the list may send no selection signal when it was empty and stays
    // empty, and the panel and the button still have to be brought up to date.
    FileListBoxChange();
}

void TFMImportacaoTelaSelecaoGenerica::FileListBoxChange()
{
    // The explanation that there are no exported files takes its place under the list just when
    // the list is empty.
    lbPanel_->setVisible(FileListBox_->count() == 0);
    bbImportar_->setEnabled(FileListBox_->count() > 0 && !FileListBox_->selectedItems().isEmpty());
}

// Imports the selected files one by one, in the order of the list: confirm, read, check, import.
// The first error stops the run and keeps the dialog open; it closes when at least one file was
// imported and none failed.
void TFMImportacaoTelaSelecaoGenerica::bbImportarClick()
{
    // The window goes on being drawn while a file is read, so the close button is turned off until
    // the run ends.
    bbRetorna_->setEnabled(false);
    bool sucesso = false;
    {
        TCursorEspera espera;
        try {
            for (int i = 0; i < FileListBox_->count(); ++i) {
                QListWidgetItem* item = FileListBox_->item(i);
                if (!item->isSelected())
                    continue;
                const QString caminho = QDir(pasta_).filePath(item->text());
                // The question is optional: an empty function means none is asked. A refusal
                // passes over that file alone, and if every file is refused the dialog stays open
                // without a message.
                if (definicao_.confirmar && !definicao_.confirmar(item->text()))
                    continue;
                // Read in its folder on a helper, the window drawn meanwhile: a folder that stops
                // answering holds neither the window nor the store, whose change stays here, from the
                // bytes read. A damaged file is refused by its check and changes nothing.
                const ArquivosLidos lido(LerNaPastaEscolhida(
                    pasta_, [caminho] { return std::vector{LerArquivoInteiro(caminho)}; }));
                // Checking comes before importing so that a refused file ends the run before the
                // declaration is touched. lido must stay alive through both calls, since they work
                // from the bytes it holds.
                definicao_.verificar(caminho);
                try {
                    definicao_.importar(caminho, item->text());
                } catch (...) {
                    // Marks a failure during the change itself, as opposed to one while reading or
                    // checking. The exception is passed on so that the handlers below still show
                    // its message.
                    alteracaoDesfeita_ = true;
                    throw;
                }
                sucesso = true;
            }
        } catch (const EVeskBase& e) {
            // Takes back the success of earlier files in the same run. With three selected and the
            // second failing, the first has already been imported and nothing here undoes it, the
            // third is not tried, and no success message appears.
            sucesso = false;
            TMsgErro::MostrarErro(QStringLiteral("%s"), {e.Mensagem()});
        } catch (const std::exception& e) {
            // Comes after the EVeskBase handler so that the program's own errors show their
            // Mensagem(); the rest show the text of what(), read in the local encoding.
            sucesso = false;
            TMsgErro::MostrarErro(QStringLiteral("%s"), {QString::fromLocal8Bit(e.what())});
        }
    }
    bbImportar_->setEnabled(true);
    bbRetorna_->setEnabled(true);
    if (sucesso) {
        TMsgErro::MostrarInformacao(definicao_.sucesso);
        accept();
    }
}

// ---------------------------------------------------------------------------------------------
// The three families

namespace
{

const QString Aspas = QStringLiteral("\"");

// Builds the file names to look for: the first eight characters of a CPF plus the extension, so
// 11122233344 with ".ge5" gives "11122233.ge5". The taxpayer comes first, then the dependents who
// have a CPF; without a dependents list the taxpayer stands alone. Two CPFs that share those eight
// characters yield the same name twice, which does no harm as the list is just searched.
QStringList NomesDasPessoas(const IdDeclaracao& id, const QString& extensao)
{
    QStringList nomes{id.GetCPF().left(8) + extensao};
    auto dependentes = FabricaVesk::ObterFachada()->RecuperarDependentes(id, OrdemCodigo);
    for (int i = 0; dependentes && i < dependentes->Quantidade(); ++i)
        if (!dependentes->Obter(i)->GetCPF().isEmpty())
            nomes << dependentes->Obter(i)->GetCPF().left(8) + extensao;
    return nomes;
}

} // namespace

// Covers two imports in one: tipo 1 is the foreign currency statement, and any other value is the
// ordinary one. The choice sets the texts, the help context, the extension and the importer, and
// all of these must agree.
std::unique_ptr<TFMImportacaoTelaSelecaoGenerica> CriarSelecaoGanhoCapital(const IdDeclaracao& id, int tipo)
{
    const bool moeda = tipo == 1;
    const QString nome =
        moeda ? QStringLiteral("Ganhos de Capital Moeda Estrangeira") : QStringLiteral("Ganhos de Capital");
    const QString nome2 =
        moeda ? QStringLiteral("Ganho de Capital Moeda Estrangeira") : QStringLiteral("Ganho de Capital");
    TFMImportacaoTelaSelecaoGenerica::Definicao d;
    d.titulo = QStringLiteral("Importação do Demonstrativo de ") + nome;
    d.contextoAjuda = moeda ? 10503 : 10501;
    d.cabecalho = QStringLiteral("Selecione a unidade e a pasta em que está o arquivo gerado pela opção ") +
                  Aspas + QStringLiteral("Exportar para o VESK2006") + Aspas +
                  QStringLiteral(" do Menu Ferramentas no programa ") + Aspas + nome +
                  QStringLiteral(" 2005.") + Aspas;
    d.semArquivos =
        QStringLiteral("Esta unidade/pasta não contém arquivos exportados. A importação do ") + nome2 +
        QStringLiteral(" deve ser feita para esta declaração por meio de arquivo gerado pela opção ") +
        Aspas + QStringLiteral("Exportar para o VESK2006") + Aspas +
        QStringLiteral(" do menu Ferramentas no programa ") + nome + QStringLiteral(" 2005.");
    d.nomes = NomesDasPessoas(id, moeda ? QStringLiteral(".me5") : QStringLiteral(".ge5"));
    // The first file is selected on opening, but this keeps the button off until the user changes
    // the selection or the folder.
    d.importarHabilitadoNoInicio = false;
    d.sucesso = QStringLiteral("Importação realizada com sucesso");
    // The callbacks outlive this function, so they capture a copy of the identification and not
    // the reference received.
    const IdDeclaracao declaracao = id;
    d.confirmar = [declaracao, moeda](const QString& arquivo) {
        // The first eight characters of the file name say whose statement it is, the taxpayer's or
        // a dependent's, and are the key for looking up data already filled in.
        const QString chave = arquivo.left(8);
        auto fachada = FabricaVesk::ObterFachada();
        const bool existe = moeda ? fachada->ExisteVariacaoCambialCPF(declaracao, chave)
                                  : fachada->ExisteBemGanhosCapitalDoCPF(declaracao, chave);
        const QString pergunta =
            moeda ? QStringLiteral(
                        " Já há Demonstrativo de Ganhos de Capital Moeda Estrangeira preenchido para este "
                        "Contribuinte. A importação apagará os dados desse Demonstrativo. %lConfirma a "
                        "importação?")
                  : QStringLiteral(
                        " Já há Demonstrativo de Ganhos de Capital preenchido para este Contribuinte. A "
                        "importação apagará os dados desse Demonstrativo. %lConfirma a importação?");
        // When nothing is filled in for that person the question is skipped and the import goes
        // ahead. Any answer but Sim leaves the file out.
        return !existe || TMsgErro::Confirmar(pergunta) == TResultadoModal::Sim;
    };
    if (moeda) {
        d.verificar = [](const QString& caminho) {
            // This check also receives the key from the file name, unlike the ordinary
            // statement's, which gets the path alone.
            ImportadorVariacaoCambial::Verificar(caminho, QFileInfo(caminho).fileName().left(8));
        };
        d.importar = [declaracao](const QString& caminho, const QString& arquivo) {
            ImportadorVariacaoCambial::Importar(declaracao, caminho, arquivo.left(8));
        };
    } else {
        d.verificar = [](const QString& caminho) { ImportadorGanhoCapital::Verificar(caminho); };
        d.importar = [declaracao](const QString& caminho, const QString& arquivo) {
            // The key tells the importer which person's data to replace, since one run may bring
            // files of several people.
            ImportadorGanhoCapital::Importar(declaracao, caminho, arquivo.left(8));
        };
    }
    return std::make_unique<TFMImportacaoTelaSelecaoGenerica>(std::move(d));
}

std::unique_ptr<TFMImportacaoTelaSelecaoGenerica> CriarSelecaoCarneLeao(const IdDeclaracao& id)
{
    TFMImportacaoTelaSelecaoGenerica::Definicao d;
    d.titulo = QStringLiteral("Importação do Carnê-leão");
    d.contextoAjuda = 4010;
    d.cabecalho = QStringLiteral("Selecione unidade e pasta onde está o arquivo gerado pela opção ") + Aspas +
                  QStringLiteral("Exportar para o VESK2006") + Aspas +
                  QStringLiteral(" do programa Mirvê-Zoão 2005.");
    d.semArquivos =
        QStringLiteral("Esta unidade/pasta não contém arquivos exportados. A importação do Carnê-Leão "
                       "deve ser feita para esta declaração por meio de arquivo gerado pela opção ") +
        Aspas + QStringLiteral("Exportar para o VESK2006") + Aspas +
        QStringLiteral(" do menu Ferramentas no programa Mirvê-Zoão 2005.");
    // Just the taxpayer's own file is accepted here; dependents are not looked up. At most one
    // wanted name therefore exists, apart from differences in case.
    d.nomes = {id.GetCPF().left(8) + QStringLiteral(".le5")};
    d.sucesso = QStringLiteral("Os dados do Carnê-leão foram importados com sucesso");
    const IdDeclaracao declaracao = id;
    d.verificar = [](const QString& caminho) { ImportadorCarneLeao::Verificar(caminho); };
    // The file name is ignored: with the taxpayer's file alone accepted, the declaration already
    // says whose data it is. No confirmar is set either, so the import starts without a question.
    d.importar = [declaracao](const QString& caminho, const QString&) {
        ImportadorCarneLeao::Importar(declaracao, caminho);
    };
    return std::make_unique<TFMImportacaoTelaSelecaoGenerica>(std::move(d));
}

std::unique_ptr<TFMImportacaoTelaSelecaoGenerica> CriarSelecaoAtividadeRural(const IdDeclaracao& id)
{
    TFMImportacaoTelaSelecaoGenerica::Definicao d;
    d.titulo = QStringLiteral("Importação de Atividade Rural");
    d.contextoAjuda = 17508;
    d.cabecalho = QStringLiteral("Selecione unidade e pasta onde está o arquivo gerado pela opção ") + Aspas +
                  QStringLiteral("Exportar para o VESK2006") + Aspas +
                  QStringLiteral(" do programa Zubro Voixe ve Otuvideve Rozol 2005.");
    d.semArquivos =
        QStringLiteral("Esta unidade/pasta não contém arquivos exportados. A importação de Livro Caixa "
                       "da Atividade Rural deve ser feita para esta declaração por meio de arquivo "
                       "gerado pela opção ") +
        Aspas + QStringLiteral("Exportar para o VESK2006") + Aspas +
        QStringLiteral(" do menu Ferramentas no programa Zubro Voixe ve Otuvideve Rozol 2005.");
    // As with the Carnê-leão, one name made from the taxpayer's CPF: 11122233344 gives
    // "11122233.ae5".
    d.nomes = {id.GetCPF().left(8) + QStringLiteral(".ae5")};
    d.sucesso = QStringLiteral("Os dados da Atividade Rural foram importados com sucesso");
    const IdDeclaracao declaracao = id;
    // Check and import are separate callbacks because the dialog calls them in that order and
    // treats their failures differently: one from the import also sets alteracaoDesfeita_.
    d.verificar = [](const QString& caminho) { ImportadorAtividadeRural::Verificar(caminho); };
    d.importar = [declaracao](const QString& caminho, const QString&) {
        ImportadorAtividadeRural::Importar(declaracao, caminho);
    };
    return std::make_unique<TFMImportacaoTelaSelecaoGenerica>(std::move(d));
}
