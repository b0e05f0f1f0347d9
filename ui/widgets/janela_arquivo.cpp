#include "ui/widgets/janela_arquivo.h"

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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <sys/stat.h>

namespace
{

// The folders always, the files the chosen kind names; sorted by the heading clicked, folders first
// and the drives as the computer lists them.
class FiltroDeMascaras : public QSortFilterProxyModel
{
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void DefinirMascaras(const QStringList& mascaras)
    {
        mascaras_.clear();
        for (const QString& mascara : mascaras)
            mascaras_.push_back(QRegularExpression(QRegularExpression::wildcardToRegularExpression(mascara),
                                                   QRegularExpression::CaseInsensitiveOption));
        invalidateFilter();
    }

  protected:
    const ModeloPastas& Modelo() const { return *static_cast<const ModeloPastas*>(sourceModel()); }

    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        const QModelIndex indice = Modelo().index(linha, 0, pai);
        if (mascaras_.empty() || Modelo().EhPasta(indice))
            return true;
        const QString nome = Modelo().Nome(indice);
        return std::any_of(mascaras_.begin(), mascaras_.end(), [&nome](const QRegularExpression& mascara) {
            return mascara.match(nome).hasMatch();
        });
    }

    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        const ModeloPastas& modelo = Modelo();
        const bool crescente = sortOrder() == Qt::AscendingOrder;
        if (modelo.EhUnidade(a) && modelo.EhUnidade(b))
            return crescente ? a.row() < b.row() : b.row() < a.row();
        const bool pastaA = modelo.EhPasta(a), pastaB = modelo.EhPasta(b);
        // Descending, the comparison is asked the other way round: folders stay first.
        if (pastaA != pastaB)
            return crescente ? pastaA : pastaB;
        const auto comparar = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
        int comparacao = 0;
        switch (sortColumn()) {
        case ModeloPastas::ColunaTamanho:
            comparacao = pastaA ? 0 : comparar(modelo.Tamanho(a), modelo.Tamanho(b));
            break;
        case ModeloPastas::ColunaTipo:
            comparacao = modelo.TipoExibido(a).compare(modelo.TipoExibido(b), Qt::CaseInsensitive);
            break;
        case ModeloPastas::ColunaData:
            comparacao = comparar(modelo.Data(a), modelo.Data(b));
            break;
        default:
            break;
        }
        if (comparacao != 0)
            return comparacao < 0;
        return AntesNaListagem(pastaA, modelo.Nome(a), pastaB, modelo.Nome(b));
    }

  private:
    std::vector<QRegularExpression> mascaras_;
};

// The places beside the list: as wide as its widest place, each name read whole (a volume's is
// short: its label or the last part of its folder), the list takes the rest.
class Atalhos : public QListWidget
{
  public:
    explicit Atalhos(QWidget* dono) : QListWidget(dono)
    {
        const int icone = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        setIconSize({icone, icone});
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextElideMode(Qt::ElideNone);
    }

    QSize sizeHint() const override
    {
        int largura = 0;
        for (int linha = 0; linha < count(); ++linha)
            largura = std::max(largura, sizeHintForIndex(model()->index(linha, 0)).width());
        const int rolagem =
            verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->sizeHint().width() : 0;
        return {largura + 2 * frameWidth() + rolagem + 8, QListWidget::sizeHint().height()};
    }

    // Never narrower than its widest place: each name stays whole, the divider moved or not.
    void Ajustar()
    {
        const int largura = sizeHint().width();
        setMinimumWidth(largura);
        auto* divisao = qobject_cast<QSplitter*>(parentWidget());
        if (!divisao || width() >= largura || !isVisible())
            return;
        QList<int> tamanhos = divisao->sizes();
        const int falta = largura - tamanhos.value(0);
        tamanhos[0] += falta;
        tamanhos[1] = std::max(0, tamanhos[1] - falta);
        divisao->setSizes(tamanhos);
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

const QString kComputador = QStringLiteral("Computador");

// A drive by its name, with its folder where the name is another; a folder by its path.
QString NomeDoLugar(const ModeloPastas& modelo, const QModelIndex& indice)
{
    const QString caminho = QDir::toNativeSeparators(modelo.Caminho(indice));
    if (!modelo.EhUnidade(indice) || modelo.Nome(indice) == caminho)
        return caminho;
    return QStringLiteral("%1 (%2)").arg(modelo.Nome(indice), caminho);
}

// A drive among the places: by its name (a volume's label, "Pasta pessoal"), or, named by its
// folder, by that folder's last part; followed by what the tree says of it ("(não responde)").
QString NomeDoAtalho(const ModeloPastas& modelo, const QModelIndex& unidade)
{
    QString texto = unidade.data().toString();
    const QString nome = modelo.Nome(unidade);
    const QString caminho = modelo.Caminho(unidade);
    if (nome == caminho && caminho != ModeloPastas::kRaiz && texto.startsWith(nome))
        texto.replace(0, nome.size(), QFileInfo(caminho).fileName());
    return texto;
}

} // namespace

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
    Conectar();
    AtualizarAtalhos();
}

void TJanelaArquivoVesk::Montar()
{
    auto* layout = new QGridLayout(this);
    auto* procurar = new QLabel(QStringLiteral("Procurar em"), this);
    procurar->setObjectName(QStringLiteral("lookInLabel"));
    lugares_ = new QComboBox(this);
    lugares_->setObjectName(QStringLiteral("lookInCombo"));
    // A folder's path may be typed there; nothing typed is kept among the places, nor completed
    // from them.
    lugares_->setEditable(true);
    lugares_->setInsertPolicy(QComboBox::NoInsert);
    lugares_->setCompleter(nullptr);
    // A long path shown there never widens the dialog.
    lugares_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lugares_->setMinimumContentsLength(20);
    procurar->setBuddy(lugares_);
    voltar_ = BotaoDeFerramenta(this, "backButton", QStyle::SP_ArrowBack, QStringLiteral("Voltar"));
    avancar_ = BotaoDeFerramenta(this, "forwardButton", QStyle::SP_ArrowForward, QStringLiteral("Avançar"));
    acima_ = BotaoDeFerramenta(this, "toParentButton", QStyle::SP_FileDialogToParent,
                               QStringLiteral("Pasta acima (Alt+Seta para cima)"));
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
    lista_ = new QTreeView(divisao);
    lista_->setObjectName(QStringLiteral("treeView"));
    lista_->setModel(filtro_);
    lista_->setRootIsDecorated(false);
    lista_->setItemsExpandable(false);
    lista_->setUniformRowHeights(true);
    lista_->setSelectionMode(modo_ == Modo::Arquivos ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A column's width is measured on the rows shown: a folder of thousands is never measured whole.
    lista_->header()->setResizeContentsPrecision(0);
    // Sorted as the model lists (names, folders first) until a heading is clicked; only then does the
    // heading show its arrow.
    lista_->header()->setSectionsClickable(true);
    lista_->header()->setSortIndicator(ModeloPastas::ColunaNome, Qt::AscendingOrder);
    divisao->setStretchFactor(0, 0);
    divisao->setStretchFactor(1, 1);
    layout->addWidget(divisao, 1, 0, 1, 3);
    // The list takes whatever height the other rows leave, whichever are shown.
    layout->setRowStretch(1, 1);

    // One short strip under the list: the list keeps its height.
    aviso_ = new QLabel(this);
    aviso_->setObjectName(QStringLiteral("semResposta"));
    aviso_->setWordWrap(true);
    aviso_->setTextFormat(Qt::PlainText);
    aviso_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    aviso_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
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
    layout->addWidget(botoes, 3, 2, 2, 1, Qt::AlignBottom);
    // The look-in box, the name and the kind start where they do in every form, the labels' column
    // as wide as its widest label shown or hidden, and take the width the buttons leave.
    int rotulos = 0;
    for (const QLabel* rotulo : {procurar, rotuloNome, rotuloTipo})
        rotulos = std::max(rotulos, rotulo->sizeHint().width());
    layout->setColumnMinimumWidth(0, rotulos);
    layout->setColumnStretch(1, 1);
    resize(560, 380);
}

void TJanelaArquivoVesk::Conectar()
{
    auto* botoes = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    connect(botoes, &QDialogButtonBox::accepted, this, &TJanelaArquivoVesk::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lugares_, &QComboBox::activated, this,
            [this](int i) { IrPara(lugares_->itemData(i).toString()); });
    connect(atalhos_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { IrPara(item->data(Qt::UserRole).toString()); });
    connect(voltar_, &QToolButton::clicked, this, [this] {
        if (anteriores_.isEmpty())
            return;
        seguintes_.prepend(atual_);
        IrParaSemHistorico(anteriores_.takeLast());
    });
    connect(avancar_, &QToolButton::clicked, this, [this] {
        if (seguintes_.isEmpty())
            return;
        anteriores_ << atual_;
        IrParaSemHistorico(seguintes_.takeFirst());
    });
    connect(acima_, &QToolButton::clicked, this, [this] { Subir(); });
    auto* subir = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this);
    connect(subir, &QShortcut::activated, this, [this] { Subir(); });
    connect(lista_, &QTreeView::doubleClicked, this, [this](const QModelIndex& indice) { Ativar(indice); });
    connect(lista_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelecaoMudou(); });
    connect(lista_->header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int coluna, Qt::SortOrder ordem) {
                lista_->header()->setSortIndicatorShown(true);
                filtro_->sort(coluna, ordem);
            });
    connect(tipos_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && i < int(filtros_.size()))
            static_cast<FiltroDeMascaras*>(filtro_)->DefinirMascaras(filtros_[std::size_t(i)].mascaras);
    });
    // The places follow the computer's drives.
    const auto acompanhar = [this](const QModelIndex& pai) {
        if (!pai.isValid())
            AtualizarAtalhos();
    };
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, acompanhar);
    connect(modelo_, &QAbstractItemModel::rowsRemoved, this, acompanhar);
    connect(modelo_, &QAbstractItemModel::dataChanged, this,
            [acompanhar](const QModelIndex& indice) { acompanhar(indice.parent()); });
    for (QWidget* alvo :
         {static_cast<QWidget*>(lugares_), static_cast<QWidget*>(atalhos_), static_cast<QWidget*>(lista_)})
        alvo->installEventFilter(this);
}

// Where a path can be typed: the name field, or the look-in box where the name is hidden.
void TJanelaArquivoVesk::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (nome_->isVisibleTo(this))
        nome_->setFocus(Qt::OtherFocusReason);
    else
        lugares_->setFocus(Qt::OtherFocusReason);
}

// Enter opens the folder typed in the look-in box, the place or the list's folder it falls on (a
// file of the list is chosen); Backspace in the list or the places goes up. Enter never falls on the
// dialog's button from there.
bool TJanelaArquivoVesk::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && objeto == lugares_) {
        IrParaDigitada();
        return true;
    }
    if (enter && objeto == atalhos_) {
        if (const QListWidgetItem* lugar = atalhos_->currentItem())
            IrPara(lugar->data(Qt::UserRole).toString());
        return true;
    }
    if (enter && objeto == lista_) {
        const QModelIndex atual = lista_->currentIndex();
        if (atual.isValid() && modelo_->EhPasta(filtro_->mapToSource(atual)))
            Ativar(atual);
        else
            accept();
        return true;
    }
    if (tecla->key() == Qt::Key_Backspace && tecla->modifiers() == Qt::NoModifier &&
        (objeto == lista_ || objeto == atalhos_)) {
        Subir();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TJanelaArquivoVesk::DefinirFiltros(const std::vector<Filtro>& filtros)
{
    filtros_ = filtros;
    tipos_->clear();
    for (const Filtro& filtro : filtros_)
        tipos_->addItem(filtro.descricao);
    static_cast<FiltroDeMascaras*>(filtro_)->DefinirMascaras(filtros_.empty() ? QStringList()
                                                                              : filtros_.front().mascaras);
}

void TJanelaArquivoVesk::DefinirLegendaOk(const QString& legenda)
{
    if (auto* botoes = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        botoes->button(QDialogButtonBox::Open)->setText(legenda);
}

void TJanelaArquivoVesk::DefinirNome(const QString& nome)
{
    nome_->setText(nome);
}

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
    atual_ = pasta;
    const QModelIndex indice = modelo_->Indice(pasta);
    // What a selection wrote goes with it: with nothing selected, the folder shown is the one chosen.
    if (!nomeDaSelecao_.isEmpty() && nome_->text() == nomeDaSelecao_)
        nome_->clear();
    nomeDaSelecao_.clear();
    lista_->selectionModel()->clear();
    lista_->setRootIndex(filtro_->mapFromSource(indice));
    aviso_->hide();
    // Entered, a folder is listed anew: what it holds may have changed since; the computer asks for
    // its drives again.
    modelo_->Listar(indice, true);
    AtualizarLugares();
}

// The look-in box's text: one of its places, or a folder's path (from the folder shown, or from the
// user's folder with "~").
void TJanelaArquivoVesk::IrParaDigitada()
{
    const QString texto = lugares_->currentText().trimmed();
    if (texto.isEmpty())
        return;
    if (const int lugar = lugares_->findText(texto); lugar >= 0)
        return IrPara(lugares_->itemData(lugar).toString());
    QString caminho = QDir::fromNativeSeparators(texto);
    if (caminho == u'~' || caminho.startsWith(QStringLiteral("~/")))
        caminho = QDir::homePath() + caminho.mid(1);
    IrPara(caminho);
}

// To the folder that holds the one shown (from a drive's folder, to the computer).
void TJanelaArquivoVesk::Subir()
{
    if (atual_.isEmpty())
        return;
    IrPara(modelo_->Caminho(modelo_->Indice(atual_).parent()));
}

// The folder shown and each folder above it, up to its drive and the computer.
void TJanelaArquivoVesk::AtualizarLugares()
{
    std::vector<QModelIndex> caminho;
    for (QModelIndex pasta = modelo_->Indice(atual_); pasta.isValid(); pasta = pasta.parent())
        caminho.insert(caminho.begin(), pasta);
    lugares_->clear();
    lugares_->addItem(style()->standardIcon(QStyle::SP_ComputerIcon), kComputador, QString());
    for (const QModelIndex& pasta : caminho)
        lugares_->addItem(pasta.data(Qt::DecorationRole).value<QIcon>(), NomeDoLugar(*modelo_, pasta),
                          modelo_->Caminho(pasta));
    lugares_->setCurrentIndex(lugares_->count() - 1);
    MarcarLugar();
    voltar_->setEnabled(!anteriores_.isEmpty());
    avancar_->setEnabled(!seguintes_.isEmpty());
    acima_->setEnabled(!atual_.isEmpty());
}

// The places: the computer, then its drives as the model lists them; each kept in its row, so that
// the one the user moved to stays current.
void TJanelaArquivoVesk::AtualizarAtalhos()
{
    const int quantos = modelo_->rowCount() + 1;
    while (atalhos_->count() > quantos)
        delete atalhos_->takeItem(atalhos_->count() - 1);
    while (atalhos_->count() < quantos)
        new QListWidgetItem(atalhos_);
    QListWidgetItem* computador = atalhos_->item(0);
    computador->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    computador->setText(kComputador);
    computador->setData(Qt::UserRole, QString());
    for (int linha = 0; linha + 1 < quantos; ++linha) {
        const QModelIndex unidade = modelo_->index(linha, 0);
        QListWidgetItem* lugar = atalhos_->item(linha + 1);
        lugar->setIcon(unidade.data(Qt::DecorationRole).value<QIcon>());
        lugar->setText(NomeDoAtalho(*modelo_, unidade));
        // Its whole name and folder, or why it holds nothing.
        lugar->setToolTip(modelo_->SituacaoDe(unidade) == ModeloPastas::Situacao::SemResposta
                              ? unidade.data(Qt::ToolTipRole).toString()
                              : NomeDoLugar(*modelo_, unidade));
        lugar->setData(Qt::UserRole, modelo_->Caminho(unidade));
    }
    static_cast<Atalhos*>(atalhos_)->Ajustar();
    atalhos_->updateGeometry();
}

// The place shown stands out among the places, when it is one of them.
void TJanelaArquivoVesk::MarcarLugar()
{
    for (int linha = 0; linha < atalhos_->count(); ++linha)
        if (atalhos_->item(linha)->data(Qt::UserRole).toString() == atual_)
            return atalhos_->setCurrentRow(linha);
    atalhos_->clearSelection();
}

void TJanelaArquivoVesk::Respondeu(const QString& pasta, ModeloPastas::Situacao situacao)
{
    if (QDir::cleanPath(pasta) != QDir::cleanPath(atual_) || atual_.isEmpty())
        return;
    using Situacao = ModeloPastas::Situacao;
    if (situacao == Situacao::SemResposta)
        aviso_->setText(TextoPastaSemResposta(pasta));
    else if (situacao == Situacao::Ausente)
        aviso_->setText(
            QStringLiteral("A pasta %1 não foi encontrada.").arg(QDir::toNativeSeparators(pasta)));
    else if (situacao == Situacao::Recusada)
        aviso_->setText(modelo_->Motivo(modelo_->Indice(atual_)));
    aviso_->setVisible(situacao == Situacao::SemResposta || situacao == Situacao::Ausente ||
                       situacao == Situacao::Recusada);
}

void TJanelaArquivoVesk::SelecaoMudou()
{
    QStringList nomes;
    for (const QModelIndex& linha : lista_->selectionModel()->selectedRows())
        nomes << modelo_->Nome(filtro_->mapToSource(linha));
    if (nomes.size() > 1)
        for (QString& nome : nomes)
            nome = u'"' + nome + u'"';
    const QString texto = nomes.join(u' ');
    // Nothing selected any more: what the selection wrote goes, not what the user typed.
    if (texto.isEmpty() && nome_->text() != nomeDaSelecao_) {
        nomeDaSelecao_.clear();
        return;
    }
    nome_->setText(texto);
    nomeDaSelecao_ = texto;
}

void TJanelaArquivoVesk::Ativar(const QModelIndex& indice)
{
    const QModelIndex origem = filtro_->mapToSource(indice.siblingAtColumn(0));
    const QString caminho = modelo_->Caminho(origem);
    if (modelo_->EhPasta(origem)) {
        nome_->clear();
        IrPara(caminho);
        return;
    }
    nome_->setText(modelo_->Nome(origem));
    accept();
}

QStringList TJanelaArquivoVesk::NomesDigitados() const
{
    const QString texto = nome_->text().trimmed();
    if (!texto.contains(u'"'))
        return texto.isEmpty() ? QStringList() : QStringList{texto};
    QStringList nomes;
    const QStringList partes = texto.split(u'"');
    for (int i = 1; i < partes.size(); i += 2)
        if (!partes[i].isEmpty())
            nomes << partes[i];
    return nomes;
}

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
    // Nothing named, a folder dialog chooses the folder shown (the screen asks for it before it works
    // there).
    const bool pastaMostrada = caminhos.isEmpty() && modo_ == Modo::Pasta && !atual_.isEmpty();
    if (pastaMostrada)
        caminhos << atual_;
    if (caminhos.isEmpty())
        return;
    if (modo_ != Modo::Arquivos)
        caminhos = caminhos.mid(0, 1);
    // The rest of the program spells a path in the system's encoding: one it cannot spell is told
    // here, not as a file that is not there.
    for (const QString& caminho : caminhos)
        if (ForaDaCodificacao(caminho)) {
            TMsgErro::MostrarAviso(
                QStringLiteral(
                    "%s%lO nome desta pasta ou arquivo (ou de uma pasta acima dele) não está na "
                    "codificação do sistema (UTF-8), e o programa não consegue usá-lo.%lRenomeie-o "
                    "com um nome em UTF-8 e escolha-o de novo."),
                {QDir::toNativeSeparators(caminho)});
            return;
        }
    if (pastaMostrada)
        return Escolher(caminhos);
    std::vector<struct stat> infos(std::size_t(caminhos.size()));
    std::vector<RespostaDaPasta> respostas;
    {
        TCursorEspera espera;
        const SondagemDePastas sondagem(caminhos, true);
        for (int i = 0; i < caminhos.size(); ++i)
            respostas.push_back(PerguntarPasta(caminhos[i], infos[std::size_t(i)]));
    }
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
        if (pasta && modo_ != Modo::Pasta && caminhos.size() == 1) {
            nome_->clear();
            IrPara(caminhos[i]);
            return;
        }
        const bool arquivo = respostas[std::size_t(i)] == RespostaDaPasta::Encontrada &&
                             S_ISREG(infos[std::size_t(i)].st_mode);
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

bool TJanelaArquivoVesk::ForaDaCodificacao(const QString& caminho) const
{
    for (const QString& pasta : {caminho, QFileInfo(caminho).path()})
        if (const QModelIndex indice = modelo_->IndiceExistente(pasta);
            indice.isValid() && modelo_->ForaDaCodificacao(indice))
            return true;
    return false;
}

void TJanelaArquivoVesk::Escolher(const QStringList& caminhos)
{
    escolhidos_ = caminhos;
    QDialog::accept();
}
