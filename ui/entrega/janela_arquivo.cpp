/*
 * Shows a dialog that picks a folder or existing files, depending on the mode. A folder model
 * feeds a mask filter that feeds the tree, so an index taken from the tree must be mapped back
 * before the model is asked about it. Navigation ends in one place that sets the current folder,
 * asks the model to list it and refreshes the places; the model answers later through a callback.
 * An empty path stands for the computer, one level above the root. Confirming turns the typed text
 * into absolute paths, asks for each, and then opens a folder, shows a message or closes with the
 * choice.
 */
#include "ui/entrega/janela_arquivo.h"

#include "delivery/sondagem_pasta.h"
#include "model/msg_erro.h"
#include "ui/comum/cursor_espera.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <sys/stat.h>

namespace
{

// The folders always, the files the chosen kind names.
class FiltroDeMascaras : public QSortFilterProxyModel
{
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Replaces the masks and filters the rows again. The converted wildcard must match the whole
    // name, so "*.txt" takes "A.TXT" but not "a.txt.bak". An empty list lets every row through.
    void DefinirMascaras(const QStringList& mascaras)
    {
        mascaras_.clear();
        for (const QString& mascara : mascaras)
            mascaras_.push_back(QRegularExpression(QRegularExpression::wildcardToRegularExpression(mascara),
                                                   QRegularExpression::CaseInsensitiveOption));
        invalidateFilter();
    }

  protected:
    // The row and parent are in the source model's terms, so they go to it unmapped. The cast
    // relies on the dialog giving this filter a ModeloPastas as its source.
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        const auto* modelo = static_cast<const ModeloPastas*>(sourceModel());
        const QModelIndex indice = modelo->index(linha, 0, pai);
        if (mascaras_.empty() || modelo->EhPasta(indice))
            return true;
        // The last part of the path is cut from the text alone, without asking the disk.
        const QString nome = QDir(modelo->Caminho(indice)).dirName();
        return std::any_of(mascaras_.begin(), mascaras_.end(), [&nome](const QRegularExpression& mascara) {
            return mascara.match(nome).hasMatch();
        });
    }

  private:
    std::vector<QRegularExpression> mascaras_;
};

// The places beside the list: as wide as their names, the list takes the rest.
class Atalhos : public QListWidget
{
  public:
    using QListWidget::QListWidget;

    // The width is that of the widest entry plus the frame on both sides and 8 pixels of slack;
    // the height stays the base class's.
    QSize sizeHint() const override
    {
        return {sizeHintForColumn(0) + 2 * frameWidth() + 8, QListWidget::sizeHint().height()};
    }
};

QToolButton* BotaoDeFerramenta(QWidget* dono, const char* nome, QStyle::StandardPixmap figura,
                               const QString& dica)
{
    auto* botao = new QToolButton(dono);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setIcon(dono->style()->standardIcon(figura));
    botao->setToolTip(dica);
    botao->setAutoRaise(true);
    return botao;
}

QString NomeDoLugar(const QString& pasta)
{
    if (pasta.isEmpty())
        return QStringLiteral("Computador");
    return QDir::toNativeSeparators(pasta);
}

} // namespace

// The model and the filter must exist before Montar, which hands the filter to the tree and
// connects to the selection model that results. In folder mode the model holds no files at all.
TJanelaArquivoVesk::TJanelaArquivoVesk(QWidget* dono, Modo modo) : QDialog(dono), modo_(modo)
{
    modelo_ = new ModeloPastas(modo == Modo::Pasta ? ModeloPastas::Conteudo::SoPastas
                                                   : ModeloPastas::Conteudo::PastasEArquivos,
                               this);
    modelo_->AoResponder(
        [this](const QString& pasta, ModeloPastas::Situacao situacao) { Respondeu(pasta, situacao); });
    filtro_ = new FiltroDeMascaras(this);
    filtro_->setSourceModel(modelo_);
    Montar();
}

void TJanelaArquivoVesk::Montar()
{
    auto* layout = new QGridLayout(this);
    auto* procurar = new QLabel(QStringLiteral("Procurar em"), this);
    procurar->setObjectName(QStringLiteral("lookInLabel"));
    lugares_ = new QComboBox(this);
    lugares_->setObjectName(QStringLiteral("lookInCombo"));
    // A long path shown there never widens the dialog.
    lugares_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lugares_->setMinimumContentsLength(20);
    procurar->setBuddy(lugares_);
    voltar_ = BotaoDeFerramenta(this, "backButton", QStyle::SP_ArrowBack, QStringLiteral("Voltar"));
    avancar_ = BotaoDeFerramenta(this, "forwardButton", QStyle::SP_ArrowForward, QStringLiteral("Avançar"));
    acima_ = BotaoDeFerramenta(this, "toParentButton", QStyle::SP_FileDialogToParent,
                               QStringLiteral("Pasta acima"));
    auto* ferramentas = new QHBoxLayout;
    ferramentas->addWidget(lugares_, 1);
    ferramentas->addWidget(voltar_);
    ferramentas->addWidget(avancar_);
    ferramentas->addWidget(acima_);
    layout->addWidget(procurar, 0, 0);
    layout->addLayout(ferramentas, 0, 1, 1, 2);

    auto* divisao = new QSplitter(this);
    divisao->setObjectName(QStringLiteral("splitter"));
    atalhos_ = new Atalhos(divisao);
    atalhos_->setObjectName(QStringLiteral("sidebar"));
    auto* computador = new QListWidgetItem(style()->standardIcon(QStyle::SP_ComputerIcon),
                                           QStringLiteral("Computador"), atalhos_);
    // The empty path is what IrPara takes as the computer.
    computador->setData(Qt::UserRole, QString());
    auto* pessoal = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                        QDir(QDir::homePath()).dirName(), atalhos_);
    pessoal->setData(Qt::UserRole, QDir::homePath());
    lista_ = new QTreeView(divisao);
    lista_->setObjectName(QStringLiteral("treeView"));
    lista_->setModel(filtro_);
    // The tree is used as a flat list: a folder is entered by making it the root index, never by
    // expanding it in place.
    lista_->setRootIsDecorated(false);
    lista_->setItemsExpandable(false);
    lista_->setUniformRowHeights(true);
    lista_->setSelectionMode(modo_ == Modo::Arquivos ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    divisao->setStretchFactor(0, 0);
    divisao->setStretchFactor(1, 1);
    layout->addWidget(divisao, 1, 0, 1, 3);

    aviso_ = new QLabel(this);
    aviso_->setObjectName(QStringLiteral("semResposta"));
    aviso_->setWordWrap(true);
    // The notice carries a folder's name, which must not be read as markup.
    aviso_->setTextFormat(Qt::PlainText);
    aviso_->hide();
    layout->addWidget(aviso_, 2, 0, 1, 3);

    auto* rotuloNome = new QLabel(QStringLiteral("Nome do Arquivo"), this);
    rotuloNome->setObjectName(QStringLiteral("fileNameLabel"));
    nome_ = new QLineEdit(this);
    nome_->setObjectName(QStringLiteral("fileNameEdit"));
    rotuloNome->setBuddy(nome_);
    auto* rotuloTipo = new QLabel(QStringLiteral("Tipo do arquivo"), this);
    rotuloTipo->setObjectName(QStringLiteral("fileTypeLabel"));
    tipos_ = new QComboBox(this);
    tipos_->setObjectName(QStringLiteral("fileTypeCombo"));
    rotuloTipo->setBuddy(tipos_);
    auto* botoes = new QDialogButtonBox(Qt::Vertical, this);
    botoes->setObjectName(QStringLiteral("buttonBox"));
    botoes->setStandardButtons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    layout->addWidget(rotuloNome, 3, 0);
    layout->addWidget(nome_, 3, 1);
    layout->addWidget(rotuloTipo, 4, 0);
    layout->addWidget(tipos_, 4, 1);
    layout->addWidget(botoes, 3, 2, 2, 1);

    // Open runs this class's accept, which checks the names first and may leave the dialog open.
    connect(botoes, &QDialogButtonBox::accepted, this, &TJanelaArquivoVesk::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The activated signal comes only from the user's pick, so refilling the list in
    // AtualizarLugares does not start another navigation.
    connect(lugares_, &QComboBox::activated, this,
            [this](int i) { IrPara(lugares_->itemData(i).toString()); });
    connect(atalhos_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { IrPara(item->data(Qt::UserRole).toString()); });
    // Steps back without IrPara, which would clear the forward list. With A, B behind and C shown,
    // the result is A behind, B shown and C ahead.
    connect(voltar_, &QToolButton::clicked, this, [this] {
        if (anteriores_.isEmpty())
            return;
        seguintes_.prepend(atual_);
        IrParaSemHistorico(anteriores_.takeLast());
    });
    // The mirror of going back: with A behind, B shown and C ahead, the result is A, B behind and
    // C shown.
    connect(avancar_, &QToolButton::clicked, this, [this] {
        if (seguintes_.isEmpty())
            return;
        anteriores_ << atual_;
        IrParaSemHistorico(seguintes_.takeFirst());
    });
    connect(acima_, &QToolButton::clicked, this, [this] {
        if (atual_.isEmpty())
            return;
        // The root is its own parent for QFileInfo, so the step from it to the computer is made by
        // hand.
        IrPara(atual_ == ModeloPastas::kRaiz ? QString() : QFileInfo(atual_).path());
    });
    connect(lista_, &QTreeView::doubleClicked, this, [this](const QModelIndex& indice) { Ativar(indice); });
    // Connected after setModel, because setting a model gives the tree a new selection model.
    connect(lista_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelecaoMudou(); });
    connect(tipos_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Clearing the list reports index -1, which has no masks to apply.
        if (i >= 0 && i < int(filtros_.size()))
            static_cast<FiltroDeMascaras*>(filtro_)->DefinirMascaras(filtros_[std::size_t(i)].mascaras);
    });
    resize(560, 380);
}

void TJanelaArquivoVesk::DefinirFiltros(const std::vector<Filtro>& filtros)
{
    // The filters are stored before the combo is filled, since adding the first entry changes the
    // index and the slot then reads filtros_.
    filtros_ = filtros;
    tipos_->clear();
    for (const Filtro& filtro : filtros_)
        tipos_->addItem(filtro.descricao);
    // With no filters the combo never reports a valid index, so this call is what drops the
    // earlier masks.
    static_cast<FiltroDeMascaras*>(filtro_)->DefinirMascaras(filtros_.empty() ? QStringList()
                                                                              : filtros_.front().mascaras);
}

void TJanelaArquivoVesk::DefinirLegendaOk(const QString& legenda)
{
    // The button box is found by the object name given in Montar; the two must stay equal or the
    // caption is left unchanged.
    if (auto* botoes = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        botoes->button(QDialogButtonBox::Open)->setText(legenda);
}

void TJanelaArquivoVesk::DefinirNome(const QString& nome)
{
    nome_->setText(nome);
}

// Goes to a folder as a new step; a relative name is resolved against the current one. The first
// call records nothing, as no folder was shown before it. Entering the current folder again adds
// no step but still lists it anew, while going elsewhere discards the forward list.
void TJanelaArquivoVesk::IrPara(const QString& pasta)
{
    const QString destino = pasta.isEmpty() ? QString() : Absoluto(pasta);
    if (aberta_ && destino != atual_) {
        anteriores_ << atual_;
        seguintes_.clear();
    }
    aberta_ = true;
    IrParaSemHistorico(destino);
}

void TJanelaArquivoVesk::IrParaSemHistorico(const QString& pasta)
{
    // Set before the listing is asked for, because Respondeu compares each answer with the current
    // folder.
    atual_ = pasta;
    const QModelIndex indice = modelo_->Indice(pasta);
    // Cleared before the root moves, so rows of the folder left behind do not stay selected. The
    // name field keeps its text, since SelecaoMudou ignores an empty selection.
    lista_->clearSelection();
    lista_->setRootIndex(filtro_->mapFromSource(indice));
    aviso_->hide();
    // Entered, a folder is listed anew: what it holds may have changed since.
    if (!pasta.isEmpty())
        modelo_->Listar(indice, true);
    AtualizarLugares();
}

// The folder shown and each folder above it, up to the computer.
void TJanelaArquivoVesk::AtualizarLugares()
{
    lugares_->clear();
    QStringList caminho;
    // Walks upwards and prepends, so "/dados/textos" gives "/", "/dados", "/dados/textos". Turning
    // the root into an empty path is what ends the loop.
    for (QString pasta = atual_; !pasta.isEmpty();
         pasta = pasta == ModeloPastas::kRaiz ? QString() : QFileInfo(pasta).path())
        caminho.prepend(pasta);
    lugares_->addItem(style()->standardIcon(QStyle::SP_ComputerIcon), NomeDoLugar(QString()), QString());
    for (const QString& pasta : caminho)
        lugares_->addItem(style()->standardIcon(QStyle::SP_DirIcon), NomeDoLugar(pasta), pasta);
    lugares_->setCurrentIndex(lugares_->count() - 1);
    voltar_->setEnabled(!anteriores_.isEmpty());
    avancar_->setEnabled(!seguintes_.isEmpty());
    acima_->setEnabled(!atual_.isEmpty());
}

void TJanelaArquivoVesk::Respondeu(const QString& pasta, ModeloPastas::Situacao situacao)
{
    // An answer may arrive after the user has moved on; one for another folder must not touch the
    // notice. At the computer every answer is ignored.
    if (QDir::cleanPath(pasta) != QDir::cleanPath(atual_) || atual_.isEmpty())
        return;
    if (situacao == ModeloPastas::Situacao::SemResposta)
        aviso_->setText(TextoPastaSemResposta(pasta));
    else if (situacao == ModeloPastas::Situacao::Ausente)
        aviso_->setText(
            QStringLiteral("A pasta %1 não foi encontrada.").arg(QDir::toNativeSeparators(pasta)));
    // In the other situations the label is hidden, so its old text does not matter.
    aviso_->setVisible(situacao == ModeloPastas::Situacao::SemResposta ||
                       situacao == ModeloPastas::Situacao::Ausente);
}

// Copies the selection into the name field. One name goes in bare; several are quoted and joined
// by spaces, the form NomesDigitados splits again. With nothing selected, a typed or preset name
// is kept.
void TJanelaArquivoVesk::SelecaoMudou()
{
    QStringList nomes;
    for (const QModelIndex& linha : lista_->selectionModel()->selectedRows()) {
        const QModelIndex origem = filtro_->mapToSource(linha);
        nomes << QDir(modelo_->Caminho(origem)).dirName();
    }
    if (nomes.isEmpty())
        return;
    if (nomes.size() == 1) {
        nome_->setText(nomes.front());
        return;
    }
    for (QString& nome : nomes)
        nome = u'"' + nome + u'"';
    nome_->setText(nomes.join(u' '));
}

void TJanelaArquivoVesk::Ativar(const QModelIndex& indice)
{
    // A double click may land on any column, so the index is moved to the first one before it is
    // mapped to the model.
    const QModelIndex origem = filtro_->mapToSource(indice.siblingAtColumn(0));
    const QString caminho = modelo_->Caminho(origem);
    if (modelo_->EhPasta(origem)) {
        // The click that selected the folder put its name in the field; left there, it would be
        // looked up inside the folder just entered.
        nome_->clear();
        IrPara(caminho);
        return;
    }
    nome_->setText(QDir(caminho).dirName());
    // A double-clicked file goes through the same checks as a typed name.
    accept();
}

// Without quotes the whole trimmed text is one name, inner spaces included. With quotes only the
// quoted parts count and the text between them is dropped.
QStringList TJanelaArquivoVesk::NomesDigitados() const
{
    const QString texto = nome_->text().trimmed();
    if (!texto.contains(u'"'))
        return texto.isEmpty() ? QStringList() : QStringList{texto};
    QStringList nomes;
    const QStringList partes = texto.split(u'"');
    // Splitting "a.txt" "b.txt" at the quotes gives an empty part, a.txt, a space, b.txt and an
    // empty part, so the names sit at the odd positions.
    for (int i = 1; i < partes.size(); i += 2)
        if (!partes[i].isEmpty())
            nomes << partes[i];
    return nomes;
}

// Resolves a name against the current folder, or against the root when the computer is shown. The
// cleaning works on text alone: "../x.txt" typed in "/dados" becomes "/x.txt".
QString TJanelaArquivoVesk::Absoluto(const QString& nome) const
{
    if (QDir::isAbsolutePath(nome) || atual_.isEmpty())
        return QDir::cleanPath(QDir::isAbsolutePath(nome) ? nome : ModeloPastas::kRaiz + nome);
    return QDir::cleanPath(QDir(atual_).filePath(nome));
}

// Each name typed is asked for, side by side under one bound, with the user's choice behind it: a
// folder opens, files are chosen, and one that does not answer is told and nothing is chosen.
void TJanelaArquivoVesk::accept()
{
    QStringList caminhos;
    for (const QString& nome : NomesDigitados())
        caminhos << Absoluto(nome);
    // With no name typed, folder mode chooses the folder being shown; in the other modes, or at
    // the computer, the dialog simply stays open.
    if (caminhos.isEmpty()) {
        if (modo_ == Modo::Pasta && !atual_.isEmpty())
            Escolher({atual_});
        return;
    }
    // Only the mode for several files may return more than one path; otherwise the first name
    // counts and the rest are dropped.
    if (modo_ != Modo::Arquivos)
        caminhos = caminhos.mid(0, 1);
    // Sized in advance, one entry per path at the same position as its answer. An entry is read
    // only when that answer is Encontrada.
    std::vector<struct stat> infos(std::size_t(caminhos.size()));
    std::vector<RespostaDaPasta> respostas;
    {
        // The inner block ends the wait cursor and the probe before a message is shown or a folder
        // is opened.
        TCursorEspera espera;
        const SondagemDePastas sondagem(caminhos, true);
        for (int i = 0; i < caminhos.size(); ++i)
            respostas.push_back(PerguntarPasta(caminhos[i], infos[std::size_t(i)]));
    }
    // Nothing is chosen until every path has passed; the first one that fails ends the attempt
    // with the dialog still open and the typed text intact.
    for (int i = 0; i < caminhos.size(); ++i) {
        if (respostas[std::size_t(i)] == RespostaDaPasta::SemResposta) {
            // A folder is the screen's to ask for before it works there, and to tell with what the
            // screen then does; a file that does not answer is told here, before anyone reads it.
            if (modo_ == Modo::Pasta)
                return Escolher(caminhos);
            TMsgErro::MostrarErro(QStringLiteral("%s"), {TextoPastaSemResposta(caminhos[i])});
            return;
        }
        const bool pasta = respostas[std::size_t(i)] == RespostaDaPasta::Encontrada &&
                           S_ISDIR(infos[std::size_t(i)].st_mode);
        // A folder is opened only when it is the sole name. Typed along with others, it falls to
        // the test below and is reported as a file not found.
        if (pasta && modo_ != Modo::Pasta && caminhos.size() == 1) {
            nome_->clear();
            IrPara(caminhos[i]);
            return;
        }
        const bool arquivo = respostas[std::size_t(i)] == RespostaDaPasta::Encontrada &&
                             S_ISREG(infos[std::size_t(i)].st_mode);
        // Folder mode needs a directory, the other modes a regular file, so a device or a socket
        // is refused like a missing file.
        if (modo_ == Modo::Pasta ? !pasta : !arquivo) {
            TMsgErro::MostrarAviso(modo_ == Modo::Pasta
                                       ? QStringLiteral("%s%lPasta não encontrada.%lVerifique se o nome da "
                                                        "pasta está correto.")
                                       : QStringLiteral("%s%lArquivo não encontrado.%lVerifique se o nome do "
                                                        "arquivo está correto."),
                                   {QDir::toNativeSeparators(caminhos[i])});
            return;
        }
    }
    Escolher(caminhos);
}

void TJanelaArquivoVesk::Escolher(const QStringList& caminhos)
{
    // The paths are stored before the dialog closes, ready for whoever acts on its acceptance.
    escolhidos_ = caminhos;
    // The base class is named explicitly: a plain accept() would run the checks again and come
    // back here.
    QDialog::accept();
}
