/*
 * Asks one yes/no question in a non-modal window and turns the answer into a stored setting.
 * Mostrar creates the window or brings forward the one already open, which the file-level pointer
 * remembers. Both answer buttons and a plain Esc end in Responder, which saves the answer, updates
 * the menu tick and closes. Closing deletes the window, which empties that pointer, so a later
 * request builds a new one.
 */
#include "ui/dialogos/quadro_abertura_ficha.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/classe_str.h"
#include "model/ini.h"

namespace
{

constexpr int kContextoAjuda = 11505;
constexpr int kContextoAjudaBotao = 266003;

// A QPointer turns null by itself when the dialog is destroyed, so Mostrar and Instancia do not
// see a dangling address after a close.
QPointer<TfmMostraQuadroAberturaFicha> aberto;

} // namespace

// With these flags the title bar has no close button, which steers the user to an answer.
TfmMostraQuadroAberturaFicha::TfmMostraQuadroAberturaFicha(QAction* item, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ini_(TIni::Create()),
      item_(item)
{
    setObjectName(QStringLiteral("TfmMostraQuadroAberturaFicha"));
    setWindowTitle(QStringLiteral("Informação"));
    setProperty("helpContext", kContextoAjuda);
    // Requires the dialog to be created with new, as Mostrar does.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* pergunta = new QLabel(kPergunta, this);
    pergunta->setObjectName(QStringLiteral("Label1"));
    QFont fonte = pergunta->font();
    fonte.setBold(true);
    pergunta->setFont(fonte);
    QPalette cores = pergunta->palette();
    cores.setColor(QPalette::WindowText, QColor(0, 0, 128));
    pergunta->setPalette(cores);
    layout->addWidget(pergunta);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    const auto botao = [this, botoes](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    QPushButton* sim = botao("bOk", QStringLiteral("&Sim"));
    sim->setDefault(true);
    QPushButton* nao = botao("bCancelar", QStringLiteral("&Não"));
    QPushButton* ajuda = botao("bAjuda", QStringLiteral("&Ajuda"));
    ajuda->setProperty("helpContext", kContextoAjudaBotao);
    layout->addLayout(botoes);
    // The form's size, unless the lines as this platform's font draws them need more.
    setFixedSize(layout->sizeHint().expandedTo(QSize(552, 182)));
    connect(sim, &QPushButton::clicked, this, [this] { Responder(true); });
    connect(nao, &QPushButton::clicked, this, [this] { Responder(false); });
    // There is no help viewer: the topic asked for is logged.
    connect(ajuda, &QPushButton::clicked, this, [] {
        TClasseStr::GravarLog(QStringLiteral("Ajuda: tópico ") + QString::number(kContextoAjudaBotao));
    });
}

void TfmMostraQuadroAberturaFicha::Mostrar(QAction* item, QWidget* principal)
{
    // While a window is open, the item and owner passed in are ignored; it keeps those it was
    // created with.
    if (!aberto)
        aberto = new TfmMostraQuadroAberturaFicha(item, principal);
    aberto->show();
    aberto->raise();
    aberto->activateWindow();
}

TfmMostraQuadroAberturaFicha* TfmMostraQuadroAberturaFicha::Instancia()
{
    return aberto.data();
}

void TfmMostraQuadroAberturaFicha::Responder(bool mostrar)
{
    ini_->SetMostraTelasMensagens(mostrar);
    // The item is a QPointer too: null if none was given or if the menu item has since been
    // destroyed.
    if (item_)
        item_->setChecked(ini_->GetMostraTelasMensagens());
    close();
}

void TfmMostraQuadroAberturaFicha::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        // The base class would dismiss the dialog without saving an answer; here Esc stores false
        // first.
        Responder(false);
        return;
    }
    QDialog::keyPressEvent(evento);
}
