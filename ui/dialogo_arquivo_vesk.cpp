/*
 * Shows Qt's own file dialog dressed with Portuguese labels and only the parts the caller asked
 * for, and keeps what the user chose. Executar builds a fresh dialog for each run, has Preparar
 * apply the stored settings to it, and copies the selection out before the dialog dies. Pasta
 * reads that copy, so it has an answer only after a run that was accepted.
 */
#include "ui/dialogo_arquivo_vesk.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// Finds a part by the object name Qt gives it; a name that is not there is passed over in silence.
void Esconder(QFileDialog& dialogo, const char* nome)
{
    if (auto* parte = dialogo.findChild<QWidget*>(QString::fromLatin1(nome)))
        parte->hide();
}

} // namespace

TOpenDialogVesk::TOpenDialogVesk(QWidget* dono) : dono_(dono) {}

// Takes what follows the first bar of the filter, splits it at semicolons and spells each cased
// letter both ways: "Textos|*.txt;*.d1" gives "*.[Tt][Xx][Tt]" and "*.[Dd]1".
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
    // Hiding parts by name works only on Qt's widget dialog; a native one has no such child
    // widgets.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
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
            dialogo.setNameFilter(filtro_.section(u'|', 0, 0) + QStringLiteral(" (") +
                                  MascarasSemCaixa(filtro_).join(u' ') + u')');
    }
    // A folder that no longer exists is ignored, and the dialog opens where Qt would open it.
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
    // Emptied first, so that a cancelled run does not leave the earlier choice standing.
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
    // In folder mode the choice is itself the folder; otherwise it is the folder holding the first
    // chosen file.
    if (escolhidos_.isEmpty())
        return {};
    const QFileInfo escolhido(escolhidos_.first());
    return somentePastas_ ? escolhido.absoluteFilePath() : escolhido.absolutePath();
}
