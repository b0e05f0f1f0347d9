#include "ui/entrega/dialogo_arquivo_vesk.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace
{

void Esconder(QFileDialog& dialogo, const char* nome)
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

QString DescricaoDoTipo(const QFileInfo& arquivo)
{
    if (arquivo.isDir())
        return QStringLiteral("Pasta");
    const TipoArquivo* tipo = TipoDaExtensao(arquivo.suffix());
    return tipo ? QString::fromUtf8(tipo->descricao) : QStringLiteral("Arquivo");
}

// The file list as the program shows it whatever the system's language: the kind of each
// entry in the program's words and the date in the Brazilian form (the file system model
// writes dates in the system's language, which no setting of the program reaches).
class ModeloArquivosVesk : public QIdentityProxyModel
{
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!arquivos || papel != Qt::DisplayRole ||
            (indice.column() != kColunaTipo && indice.column() != kColunaData))
            return QIdentityProxyModel::data(indice, papel);
        const QModelIndex origem = mapToSource(indice);
        if (indice.column() == kColunaTipo)
            return DescricaoDoTipo(arquivos->fileInfo(origem));
        return QLocale(QLocale::Portuguese, QLocale::Brazil)
            .toString(arquivos->lastModified(origem), QLocale::ShortFormat);
    }

  private:
    // The columns of the file system model.
    static constexpr int kColunaTipo = 2;
    static constexpr int kColunaData = 3;
};

// "Description (mask mask ...)", as the file dialog takes a filter.
QString FiltroDoDialogo(const QString& descricao, const QStringList& mascaras)
{
    return descricao + QStringLiteral(" (") + mascaras.join(u' ') + u')';
}

// The caller's filter first; then, when it mixes kinds of the program's files, one filter per
// kind, so the user may list the backups or the declarations alone.
QStringList FiltrosDoDialogo(const QString& filtro)
{
    const QStringList mascaras = TOpenDialogVesk::MascarasSemCaixa(filtro);
    QStringList filtros{FiltroDoDialogo(filtro.section(u'|', 0, 0), mascaras)};
    QStringList porTipo;
    for (const TipoArquivo& tipo : kTiposArquivo) {
        QStringList doTipo;
        for (const QString& mascara : filtro.section(u'|', 1).split(u';', Qt::SkipEmptyParts))
            if (TipoDaExtensao(mascara.trimmed().section(u'.', -1)) == &tipo)
                doTipo << TOpenDialogVesk::MascarasSemCaixa(QStringLiteral("|") + mascara);
        if (!doTipo.isEmpty())
            porTipo << FiltroDoDialogo(QString::fromUtf8(tipo.descricao) + QStringLiteral(" (*.") +
                                           QLatin1String(tipo.extensao) + u')',
                                       doTipo);
    }
    if (porTipo.size() > 1)
        filtros << porTipo;
    return filtros;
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

void TOpenDialogVesk::Preparar(QFileDialog& dialogo) const
{
    dialogo.setObjectName(kObjeto);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // The filters read as their descriptions, the masks stay out of sight.
    dialogo.setOption(QFileDialog::HideNameFilterDetails);
    dialogo.setProxyModel(new ModeloArquivosVesk(&dialogo));
    dialogo.setWindowTitle(titulo_);
    if (contextoAjuda_)
        dialogo.setProperty("helpContext", contextoAjuda_);
    dialogo.setLabelText(QFileDialog::Accept, legendaOk_);
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("&Cancelar"));
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Procurar em"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do Arquivo"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo do arquivo"));
    if (somentePastas_) {
        dialogo.setFileMode(QFileDialog::Directory);
        dialogo.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialogo.setFileMode(multiplos_ ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        if (!filtro_.isEmpty())
            dialogo.setNameFilters(FiltrosDoDialogo(filtro_));
    }
    if (!pastaInicial_.isEmpty() && QFileInfo(pastaInicial_).isDir())
        dialogo.setDirectory(pastaInicial_);
    if (!nomeArquivo_.isEmpty() && !somentePastas_)
        dialogo.selectFile(nomeArquivo_);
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
        if (auto* ok = botoes->button(QDialogButtonBox::Save))
            ok->setVisible(partes_ & ParteOk);
        if (auto* cancelar = botoes->button(QDialogButtonBox::Cancel))
            cancelar->setVisible(partes_ & ParteCancelar);
    }
}

bool TOpenDialogVesk::Executar()
{
    escolhidos_.clear();
    QFileDialog dialogo(dono_);
    Preparar(dialogo);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    escolhidos_ = dialogo.selectedFiles();
    return !escolhidos_.isEmpty();
}

QString TOpenDialogVesk::Pasta() const
{
    if (escolhidos_.isEmpty())
        return {};
    const QFileInfo escolhido(escolhidos_.first());
    return somentePastas_ ? escolhido.absoluteFilePath() : escolhido.absolutePath();
}
