/*
 * Builds the small information windows: a tutorial notice, a tax history window and two windows
 * that point to a site. The history window is modeless, created on first request and found again
 * through the guarded pointer memoria; the two site windows share the layout of TfmSiteInformacao
 * and run modally from the stack. In all three the link's text and its click use the same site
 * key, through TextoDoLink and AbrirPaginaDoSite.
 */
#include "ui/dialogos/janelas_informacao.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "model/msg_erro.h"
#include "ui/comum/pagina_web.h"

namespace
{

const QColor kAzulMarinho(0, 0, 128);
const QString kSemEnderecoInformacao = QStringLiteral("(endereço não configurado)");

// A QPointer turns null by itself when the window is destroyed, for instance along with its
// parent. Mostrar then builds a new one instead of touching a dead object.
QPointer<TfrPrincipalMemoria> memoria;

// Runs as a Qt post routine, while the application object is being destroyed, because a widget
// should not outlive it. If the window is already gone the pointer is null and the delete does
// nothing.
void ApagarMemoriaNoFim()
{
    delete memoria.data();
}

bool TelaPequena()
{
    // One short side is enough: 1024 by 599 counts as small, 800 by 600 does not. Without a
    // primary screen the answer is false.
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela && (tela->size().width() < 800 || tela->size().height() < 600);
}

QLabel* Texto(QWidget* pai, const char* nome, const QString& texto, bool negrito)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    // Font and palette are changed on copies and set back, so the other attributes the label got
    // from its parent and style stay as they were.
    QFont fonte = rotulo->font();
    fonte.setBold(negrito);
    rotulo->setFont(fonte);
    QPalette cores = rotulo->palette();
    cores.setColor(QPalette::WindowText, kAzulMarinho);
    rotulo->setPalette(cores);
    return rotulo;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Links

TRotuloLink::TRotuloLink(const QString& nome, QWidget* pai) : QLabel(pai)
{
    // Sets only the look of a link; until the owner assigns OnClick, a click does nothing.
    setObjectName(nome);
    setCursor(Qt::PointingHandCursor);
    QFont fonte = font();
    fonte.setBold(true);
    fonte.setUnderline(true);
    setFont(fonte);
    QPalette cores = palette();
    cores.setColor(QPalette::WindowText, Qt::blue);
    setPalette(cores);
}

void TRotuloLink::mouseReleaseEvent(QMouseEvent* evento)
{
    QLabel::mouseReleaseEvent(evento);
    // Acts on release and only inside the label, so the user can press, drag away and let go
    // without opening anything. The callback comes last, after the base class has handled the
    // event.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()) && OnClick)
        OnClick();
}

QString TextoDoLink(const QString& chave)
{
    // An empty address gives the placeholder text, so the link is never blank.
    const QUrl endereco = EnderecoDoSite(chave, QString());
    return endereco.isEmpty() ? kSemEnderecoInformacao : endereco.toString();
}

// ---------------------------------------------------------------------------------------------
// Tutorial

void TfmTutorial::Mostrar()
{
    // No player is started here: the user just gets the kSemPlayer text, passed as the argument of
    // a bare pattern.
    TMsgErro::MostrarAviso(QStringLiteral("%s"), {kSemPlayer});
}

// ---------------------------------------------------------------------------------------------
// Tax history

TfrPrincipalMemoria::TfrPrincipalMemoria(QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrPrincipalMemoria"));
    // The width is fixed at 476; the height is 480 when TelaPequena says so and 263 otherwise.
    setFixedSize(476, TelaPequena() ? 480 : 263);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Texto(this, "Label3", QStringLiteral("Memória da Fiscoria"), true));
    QLabel* texto =
        Texto(this, "Label1",
              QStringLiteral(
                  "A Fiscoria desenvolveu  uma  página  na  internet sobre   a   memória   dos   tributos   "
                  "brasileiros. Há   uma  sala exclusiva do imposto de renda pessoa física que apresenta a "
                  "história desse imposto, as curiosidades, todos os formulários de 1924 a 2005, com "
                  "comentário de cada um, os programas e outras informações sobre a trajetória do Vesk no "
                  "Brasil.\nPara visitar a Memória da Fiscoria, acesse:"),
              false);
    // The body is one long paragraph in a window of fixed width, so it has to wrap.
    texto->setWordWrap(true);
    layout->addWidget(texto);
    auto* link = new TRotuloLink(QStringLiteral("Label2"), this);
    link->setText(TextoDoLink(kChaveSite));
    // Opens the page, then closes the window. Closing merely hides it, as delete-on-close is not
    // set here, and Mostrar can bring the same object back.
    link->OnClick = [this] {
        AbrirPaginaDoSite(kChaveSite, QString());
        close();
    };
    layout->addWidget(link);
    layout->addStretch();
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("OKBtn"));
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(fechar, 0, Qt::AlignRight);
}

void TfrPrincipalMemoria::Mostrar(QWidget* principal)
{
    // The parent counts only when the window is created; later calls reuse the existing one
    // whatever they pass. A parent deletes the window with itself, so the clean-up routine is
    // registered just for a window without one.
    if (!memoria) {
        memoria = new TfrPrincipalMemoria(principal);
        if (!principal)
            qAddPostRoutine(&ApagarMemoriaNoFim);
    }
    // Showing a window that is already visible changes nothing, so raising and activating are what
    // bring it back to the front.
    memoria->show();
    memoria->raise();
    memoria->activateWindow();
}

TfrPrincipalMemoria* TfrPrincipalMemoria::Instancia()
{
    return memoria.data();
}

void TfrPrincipalMemoria::showEvent(QShowEvent* evento)
{
    setWindowTitle(QStringLiteral("Vesk2006"));
    QDialog::showEvent(evento);
}

// ---------------------------------------------------------------------------------------------
// 80 years and the mascot

TfmSiteInformacao::TfmSiteInformacao(const char* nome, const QString& titulo, const QString& texto,
                                     const QString& chaveSite, QWidget* principal)
    : QDialog(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The window flags ask for a title bar alone, without a close button, which leaves Fechar and
    // Esc as the ways out.
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(QStringLiteral("Vesk 2006"));
    auto* layout = new QVBoxLayout(this);
    Label3 = Texto(this, "Label3", titulo, true);
    layout->addWidget(Label3);
    Label1 = Texto(this, "Label1", texto, true);
    layout->addWidget(Label1);
    LabLink = new TRotuloLink(QStringLiteral("LabLink"), this);
    LabLink->setText(TextoDoLink(chaveSite));
    // The key is captured by value: the parameter is a reference that may be gone by the time of
    // the click. Unlike in the history window, the link leaves this one open.
    LabLink->OnClick = [chaveSite] { AbrirPaginaDoSite(chaveSite, QString()); };
    layout->addWidget(LabLink);
    layout->addStretch();
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("bOk"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(fechar, 0, Qt::AlignRight);
    AjustarTamanho();
}

// The form's size, unless the lines as this platform's font draws them need more.
void TfmSiteInformacao::AjustarTamanho()
{
    // Takes the larger value in each dimension: a layout hint of 430 by 300 gives 452 by 300. It
    // can be called again after the content changes, since the new fixed size replaces the old.
    setFixedSize(layout()->sizeHint().expandedTo(QSize(452, 261)));
}

TFm80Anos::TFm80Anos(QWidget* principal)
    : TfmSiteInformacao("TFm80Anos", QStringLiteral("80 anos de Imposto de Renda no Brasil"),
                        QStringLiteral("No  dia  31 de  dezembro  de  2002,  o  Imposto de Renda\n"
                                       "completou 80 anos de instituição no Brasil. Como registro\n"
                                       "do evento, a Fiscoria elaborou uma síntese de 80\n"
                                       "fatos relevantes na evolução desse tributo. Para visualizar\n"
                                       "o trabalho, acesse:"),
                        kChaveSite, principal)
{
    auto* requisito = new QLabel(
        QStringLiteral("Essa opção requer Internet Explorer 5.5 ou superior ou Netscape 6.0 ou superior."),
        this);
    requisito->setObjectName(QStringLiteral("Label2"));
    requisito->setWordWrap(true);
    // The base constructor filled positions 0 to 3 with title, text, link and stretch, so 3 puts
    // this note right below the link and above the stretch. Adding a row there means revising this
    // index. The cast holds because the base installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(3, requisito);
    // The base measured the window before this label existed, so the size is worked out again.
    AjustarTamanho();
}

void TFm80Anos::Mostrar(QWidget* principal)
{
    // Blocks until the window is closed, then destroys it; each call starts with a fresh one.
    TFm80Anos caixa(principal);
    caixa.exec();
}

TFmZumbelo::TFmZumbelo(QWidget* principal)
    : TfmSiteInformacao("TFmZumbelo", QStringLiteral("Zumbelo"),
                        QStringLiteral("A Fiscoria, no  âmbito do  Programa  Nacional de\n"
                                       "Educação  Fiscal,  desenvolveu uma  página na  internet\n"
                                       "especial para crianças e jovens: a página do Zumbelo.\n"
                                       "A turma do  Zumbelo quer  ensinar,  brincando, que ser\n"
                                       "cidadão  é muito  mais que  pagar  impostos: é  ter plena\n"
                                       "consciência de seus direitos e deveres. Para visualizar o\n"
                                       "Programa de Educação Fiscal Virtual da DTX, acesse:"),
                        kChaveSite, principal)
{
}

void TFmZumbelo::Mostrar(QWidget* principal)
{
    TFmZumbelo caixa(principal);
    caixa.exec();
}
