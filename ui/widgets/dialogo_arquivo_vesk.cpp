#include "ui/widgets/dialogo_arquivo_vesk.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <sys/stat.h>

#include "delivery/sondagem_pasta.h"
#include "ui/comum/encaixe_janela.h"
#include "ui/widgets/janela_arquivo.h"

namespace
{

QString& UltimaPasta()
{
    static QString pasta;
    return pasta;
}

// The folder a dialog opens at: the one asked for, else the last one chosen in a dialog of the
// program, when it answers in time as a folder (a share gone would hold the window before the dialog
// shows; one that did not answer before is known at once); else the folder the program started in.
// Both are asked side by side, under one bound.
QString PastaDeAbertura(const QString& pedida)
{
    QStringList candidatas;
    for (const QString& pasta : {pedida, UltimaPasta()})
        if (!pasta.isEmpty())
            candidatas << pasta;
    const SondagemDePastas sondagem(candidatas);
    for (const QString& pasta : candidatas) {
        struct stat info = {};
        if (SondarPasta(pasta, info) && S_ISDIR(info.st_mode))
            return pasta;
    }
    return QDir::currentPath();
}

void Esconder(QDialog& dialogo, const char* nome)
{
    if (auto* parte = dialogo.findChild<QWidget*>(QString::fromLatin1(nome)))
        parte->hide();
}
struct TipoArquivo {
    const char* extensao;
    const char* descricao;
};

// The program's own files, named as the program names them: the system's name for an
// extension (".DBK" is a DocBook document to it) means nothing to the user here.
constexpr TipoArquivo kTiposArquivo[] = {
    {"DBK", "Cópia de segurança"},
    {"DEC", "Declaração"},
    {"REC", "Recibo de entrega"},
};

const TipoArquivo* TipoDaExtensao(const QString& extensao)
{
    for (const TipoArquivo& tipo : kTiposArquivo)
        if (extensao.compare(QLatin1String(tipo.extensao), Qt::CaseInsensitive) == 0)
            return &tipo;
    return nullptr;
}

// A file's kind from its name alone: the system's guess would open every file listed.
QString DescricaoDoTipo(const QString& nome, bool pasta)
{
    if (pasta)
        return QStringLiteral("Pasta");
    const QString sufixo = nome.section(u'.', -1);
    if (!nome.contains(u'.'))
        return QStringLiteral("Arquivo");
    // What a recording cut short left waiting to take its place.
    if (sufixo.compare(QLatin1String("nova"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Gravação não concluída");
    const TipoArquivo* tipo = TipoDaExtensao(sufixo);
    return tipo ? QString::fromUtf8(tipo->descricao) : QStringLiteral("Arquivo");
}

// The caller's filter first; then, when it mixes kinds of the program's files, one filter per
// kind, so the user may list the backups or the declarations alone: every file of that kind, as its
// label says, whatever its name.
std::vector<TJanelaArquivoVesk::Filtro> FiltrosDoDialogo(const QString& filtro)
{
    std::vector<TJanelaArquivoVesk::Filtro> filtros{
        {filtro.section(u'|', 0, 0), TOpenDialogVesk::MascarasSemCaixa(filtro)}};
    std::vector<TJanelaArquivoVesk::Filtro> porTipo;
    for (const TipoArquivo& tipo : kTiposArquivo) {
        const QStringList mascaras = filtro.section(u'|', 1).split(u';', Qt::SkipEmptyParts);
        const bool doTipo = std::any_of(mascaras.begin(), mascaras.end(), [&tipo](const QString& mascara) {
            return TipoDaExtensao(mascara.trimmed().section(u'.', -1)) == &tipo;
        });
        if (!doTipo)
            continue;
        const QString mascara = QStringLiteral("*.") + QLatin1String(tipo.extensao);
        porTipo.push_back({QString::fromUtf8(tipo.descricao) + QStringLiteral(" (") + mascara + u')',
                           TOpenDialogVesk::MascarasSemCaixa(QStringLiteral("|") + mascara)});
    }
    if (porTipo.size() > 1)
        filtros.insert(filtros.end(), porTipo.begin(), porTipo.end());
    return filtros;
}

// A declaration's file as the dialogs list it: its name, the longest kind and a date.
const QString kNomeExemplo = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DBK");
const QString kTamanhoExemplo = QStringLiteral("999,9 KiB");
const QString kDataExemplo = QStringLiteral("31/12/2005 23:59");
constexpr int kFolgaColuna = 8; // a column's margins around its text
constexpr int kFolgaIcone = 16; // and the margins around the name's icon
constexpr int kAlturaInicialDialogo = 480;

QString TipoMaisLongo(const QFontMetrics& medidas)
{
    QString maior = QStringLiteral("Arquivo");
    for (const TipoArquivo& tipo : kTiposArquivo) {
        const QString descricao = QString::fromUtf8(tipo.descricao);
        if (medidas.horizontalAdvance(descricao) > medidas.horizontalAdvance(maior))
            maior = descricao;
    }
    return maior;
}

// The widths of the list's columns for a declaration's file: its name with the icon, a size,
// the longest kind and a date.
std::array<int, 4> LargurasDeUmaDeclaracao(const QTreeView& lista)
{
    const QFontMetrics medidas(lista.font());
    const int icone = lista.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &lista);
    const auto largura = [&](const QString& texto) {
        return medidas.horizontalAdvance(texto) + kFolgaColuna;
    };
    return {icone + kFolgaIcone + largura(kNomeExemplo), largura(kTamanhoExemplo),
            largura(TipoMaisLongo(medidas)), largura(kDataExemplo)};
}

// A heading's width: its text between the header's margins. Only the column the list is
// sorted by keeps room for the arrow beside it.
int LarguraDoCabecalho(const QHeaderView& cabecalho, int coluna)
{
    if (cabecalho.isSortIndicatorShown() && cabecalho.sortIndicatorSection() == coluna)
        return cabecalho.sectionSizeHint(coluna);
    const QString titulo =
        cabecalho.model() ? cabecalho.model()->headerData(coluna, Qt::Horizontal).toString() : QString();
    const int margem = cabecalho.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &cabecalho);
    return cabecalho.fontMetrics().horizontalAdvance(titulo) + 2 * margem + kFolgaColuna;
}

// Before it shows: wide enough for a declaration's file beside the list of places, and taller
// than the file dialog would be, within the screen.
void DimensionarParaUmaDeclaracao(QDialog& dialogo)
{
    auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* lugares = dialogo.findChild<QWidget*>(QStringLiteral("sidebar"));
    if (!lista || !lugares)
        return;
    const std::array<int, 4> larguras = LargurasDeUmaDeclaracao(*lista);
    int colunas = 0;
    for (int coluna = 0; coluna < int(larguras.size()); ++coluna)
        colunas += std::max(larguras[coluna], LarguraDoCabecalho(*lista->header(), coluna));
    const QStyle* estilo = lista->style();
    const QMargins margens = dialogo.layout() ? dialogo.layout()->contentsMargins() : QMargins();
    const int alem = margens.left() + margens.right() + std::max(lugares->sizeHint().width(), 90) +
                     2 * estilo->pixelMetric(QStyle::PM_SplitterWidth, nullptr, &dialogo) +
                     2 * lista->frameWidth() +
                     estilo->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
    const QSize tamanho(std::max(dialogo.width(), colunas + alem),
                        std::max(dialogo.height(), kAlturaInicialDialogo));
    const QRect area = encaixe::AreaDisponivel(dialogo.parentWidget() ? dialogo.parentWidget() : &dialogo);
    dialogo.resize(area.isEmpty() ? tamanho : tamanho.boundedTo(area.size()));
}

// Once the files are listed: each column as wide as its texts, its heading and a declaration's
// text, and the dialog widened, up to the screen's usable width, until the list shows every
// column whole.
void AjustarColunas(QDialog& dialogo, QTreeView& lista)
{
    QHeaderView& cabecalho = *lista.header();
    const auto& vista = static_cast<const QAbstractItemView&>(lista);
    const std::array<int, 4> exemplo = LargurasDeUmaDeclaracao(lista);
    int colunas = 0;
    for (int coluna = 0; coluna < cabecalho.count(); ++coluna) {
        if (cabecalho.isSectionHidden(coluna))
            continue;
        const int largura = std::max({vista.sizeHintForColumn(coluna), LarguraDoCabecalho(cabecalho, coluna),
                                      coluna < int(exemplo.size()) ? exemplo[coluna] : 0});
        if (coluna != cabecalho.logicalIndex(cabecalho.count() - 1) || !cabecalho.stretchLastSection())
            cabecalho.resizeSection(coluna, largura);
        colunas += largura;
    }
    const int falta = colunas - lista.viewport()->width();
    if (falta <= 0 || !dialogo.isVisible())
        return;
    const QRect area = encaixe::AreaDisponivel(&dialogo);
    const QRect moldura = dialogo.frameGeometry();
    const QSize margens = moldura.size() - dialogo.size();
    const int largura = std::min(dialogo.width() + falta, area.width() - margens.width());
    if (largura <= dialogo.width())
        return;
    dialogo.resize(largura, dialogo.height());
    dialogo.move(encaixe::CentralizarNaArea(dialogo.size() + margens, moldura, area).topLeft());
}

// The columns follow what the list shows: the first files, a folder entered (listed anew), a kind
// chosen.
void AcompanharLista(QDialog& dialogo)
{
    auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!lista)
        return;
    auto* relogio = new QTimer(&dialogo);
    relogio->setSingleShot(true);
    relogio->setInterval(0);
    QObject::connect(relogio, &QTimer::timeout, &dialogo,
                     [&dialogo, lista] { AjustarColunas(dialogo, *lista); });
    const auto agendar = [relogio] { relogio->start(); };
    QAbstractItemModel* modelo = lista->model();
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, relogio, agendar);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, relogio, agendar);
    QObject::connect(modelo, &QAbstractItemModel::layoutChanged, relogio, agendar);
    agendar();
}

} // namespace

TOpenDialogVesk::TOpenDialogVesk(QWidget* dono) : dono_(dono) {}

QStringList TOpenDialogVesk::MascarasSemCaixa(const QString& filtro)
{
    const QString mascaras = filtro.section(u'|', 1);
    QStringList resultado;
    for (const QString& mascara : mascaras.split(u';', Qt::SkipEmptyParts)) {
        QString semCaixa;
        for (const QChar c : mascara.trimmed()) {
            if (c.isLetter() && c.toLower() != c.toUpper())
                semCaixa += u'[' + QString(c.toUpper()) + QString(c.toLower()) + u']';
            else
                semCaixa += c;
        }
        resultado << semCaixa;
    }
    return resultado;
}

void TOpenDialogVesk::Preparar(TJanelaArquivoVesk& dialogo) const
{
    dialogo.setObjectName(kObjeto);
    dialogo.Modelo()->DefinirTipos(DescricaoDoTipo);
    // Each dialog says what it asks, also where the caller gave no caption.
    dialogo.setWindowTitle(!titulo_.isEmpty() ? titulo_
                           : somentePastas_   ? QStringLiteral("Escolha a pasta")
                           : multiplos_       ? QStringLiteral("Escolha os arquivos")
                                              : QStringLiteral("Escolha o arquivo"));
    if (contextoAjuda_)
        dialogo.setProperty("helpContext", contextoAjuda_);
    dialogo.DefinirLegendaOk(legendaOk_);
    if (!somentePastas_ && !filtro_.isEmpty())
        dialogo.DefinirFiltros(FiltrosDoDialogo(filtro_));
    if (!nomeArquivo_.isEmpty() && !somentePastas_)
        dialogo.DefinirNome(nomeArquivo_);
    if (!(partes_ & ParteUnidade)) {
        Esconder(dialogo, "lookInLabel");
        Esconder(dialogo, "lookInCombo");
    }
    if (!(partes_ & ParteNomeArquivo)) {
        Esconder(dialogo, "fileNameLabel");
        Esconder(dialogo, "fileNameEdit");
    }
    if (!(partes_ & ParteTipoArquivo)) {
        Esconder(dialogo, "fileTypeLabel");
        Esconder(dialogo, "fileTypeCombo");
    }
    if (auto* botoes = dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        if (auto* ok = botoes->button(QDialogButtonBox::Open))
            ok->setVisible(partes_ & ParteOk);
        if (auto* cancelar = botoes->button(QDialogButtonBox::Cancel))
            cancelar->setVisible(partes_ & ParteCancelar);
    }
    DimensionarParaUmaDeclaracao(dialogo);
    AcompanharLista(dialogo);
}

bool TOpenDialogVesk::Executar()
{
    escolhidos_.clear();
    const auto modo = somentePastas_ ? TJanelaArquivoVesk::Modo::Pasta
                      : multiplos_   ? TJanelaArquivoVesk::Modo::Arquivos
                                     : TJanelaArquivoVesk::Modo::Arquivo;
    TJanelaArquivoVesk dialogo(dono_, modo);
    Preparar(dialogo);
    dialogo.IrPara(PastaDeAbertura(pastaInicial_));
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    escolhidos_ = dialogo.Escolhidos();
    if (!escolhidos_.isEmpty())
        UltimaPasta() = Pasta();
    return !escolhidos_.isEmpty();
}

QString TOpenDialogVesk::Pasta() const
{
    if (escolhidos_.isEmpty())
        return {};
    const QFileInfo escolhido(escolhidos_.first());
    return somentePastas_ ? escolhido.absoluteFilePath() : escolhido.absolutePath();
}
