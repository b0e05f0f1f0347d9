/*
 * Runs a modal box with an animated picture and a credits roll that a click on the picture opens
 * or closes. Mostrar builds the box, has Preparar fill in the program name and version, then
 * blocks in exec until it is closed. One timer advances the animation and asks for a repaint; the
 * other moves the tall credits panel up inside a fixed white panel that clips it. Showing the box
 * starts the timers, while hiding it, finishing it or destroying it stops them. Whether the white
 * panel is hidden is the record of the credits' state.
 */
#include "ui/dialogos/sobre.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <functional>

#include "ui/dialogos/sobre_animacao.h"
#include "ui/dialogos/sobre_figuras.h"

namespace
{

constexpr QSize kTamanhoJanela(625, 347);
constexpr QSize kTamanhoCaixa(162, 128);
constexpr int kIntervaloAnimacao = 30;
// In milliseconds: at one pixel per tick, the credits climb about 28 pixels a second.
constexpr int kIntervaloCreditos = 35;
// Extra pixels the credits travel after their last line has left the top, a short blank pause
// before they start over.
constexpr int kMargemCreditos = 15;
const QColor kAzulMarinhoSobre(0, 0, 128);

// The animation's picture box: draws what the animation shows, a click toggles the credits.
class TCaixaAnimacao : public QWidget
{
  public:
    // Keeps a reference, not a copy: the animation must exist whenever the box paints. TfmSobre
    // owns it.
    TCaixaAnimacao(const TAnimacaoSobre& animacao, QWidget* pai) : QWidget(pai), animacao_(animacao)
    {
        setObjectName(QStringLiteral("PaintBox1"));
        setCursor(Qt::CrossCursor);
        setFixedSize(kTamanhoCaixa);
    }

    std::function<void()> OnClick;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        // Painting only copies the current image; the animation advances in Timer1Timer, so extra
        // repaints do not speed it up.
        pintor.drawImage(0, 0, animacao_.Tela());
    }
    void mousePressEvent(QMouseEvent* evento) override
    {
        if (evento->button() == Qt::LeftButton && OnClick)
            OnClick();
    }

  private:
    const TAnimacaoSobre& animacao_;
};

// The font size is in pixels, like the areas, so the text keeps its proportion to the fixed
// geometry whatever the screen's DPI.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, QRect area, const QColor& cor,
               int pixels, bool negrito = true)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setGeometry(area);
    rotulo->setAlignment(Qt::AlignCenter);
    QFont fonte = rotulo->font();
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    rotulo->setFont(fonte);
    QPalette cores = rotulo->palette();
    cores.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(cores);
    return rotulo;
}

QFrame* Painel(QWidget* pai, const char* nome, QRect area, QFrame::Shadow sombra, bool branco)
{
    auto* painel = new QFrame(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    painel->setGeometry(area);
    painel->setFrameStyle(QFrame::Panel | sombra);
    if (branco) {
        // A child widget does not fill its background by default; without this the labels under
        // the credits panel would show through.
        painel->setAutoFillBackground(true);
        QPalette cores = painel->palette();
        cores.setColor(QPalette::Window, Qt::white);
        painel->setPalette(cores);
    }
    return painel;
}

} // namespace

// A line may open with a four-character mark, such as <F3>, that CriarCreditos strips and uses to
// pick the font. Unmarked lines take the fourth font, and an empty string makes a blank line.
QStringList TfmSobre::Creditos()
{
    return {
        QStringLiteral("<F5>MINISTÉRIO DA ZELBRAN"),
        QStringLiteral("<F5>SECRETARIA DA FISCORIA"),
        QString(),
        QStringLiteral("<F3>Coordenação"),
        QStringLiteral("<F2>Coordenação-Geral de Declarações de Pessoa Física"),
        QString(),
        QStringLiteral("<F3>Especificação e Homologação"),
        QStringLiteral("<F2>Equipe de Declarações de Pessoa Física"),
        QString(),
        QStringLiteral("<F3>Desenvolvimento"),
        QStringLiteral("<F2>Equipe do Programa Vesk2006"),
        QString(),
        QStringLiteral("<F3>Atendimento ao Contribuinte"),
        QStringLiteral("<F2>Centros de Atendimento da Fiscoria"),
        QString(),
        QStringLiteral("Obrigado por declarar!"),
    };
}

TfmSobre::TfmSobre(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint),
      animacao_(std::make_unique<TAnimacaoSobre>(FiguraBrasil(), FiguraEmblema(), kTamanhoCaixa,
                                                 QRandomGenerator::global()->generate())),
      timer1_(new QTimer(this)), timer2_(new QTimer(this))
{
    setObjectName(QStringLiteral("TfmSobre"));
    // Children are placed by absolute coordinates, with no layout, so the box must not be resized.
    setFixedSize(kTamanhoJanela);
    QFrame* panBig = Painel(this, "PanBig", QRect(4, 4, 617, 300), QFrame::Sunken, false);
    CriarRotulos(panBig);
    CriarAnimacao(panBig);
    // Comes after the labels because later siblings are stacked on top: the credits panel has to
    // cover them. It starts at x 171, and the picture's panel ends at 170, so the picture stays
    // clickable while the credits roll.
    CriarCreditos(panBig);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(537, 314, 80, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kIntervaloAnimacao);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(kIntervaloCreditos);
    connect(timer2_, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

TfmSobre::~TfmSobre()
{
    PararTimers();
}

void TfmSobre::CriarRotulos(QWidget* pai)
{
    Rotulo(pai, "Label1", QStringLiteral("MINISTÉRIO DA ZELBRAN"), QRect(180, 10, 430, 20), kAzulMarinhoSobre,
           15);
    Rotulo(pai, "Label2", QStringLiteral("SECRETARIA DA FISCORIA"), QRect(180, 32, 430, 20),
           kAzulMarinhoSobre, 15);
    QFrame* panVesk = Painel(pai, "PanVesk200X", QRect(190, 62, 410, 96), QFrame::Raised, false);
    labNomeEx_ = Rotulo(panVesk, "LabNomeEx", QString(), QRect(2, 2, 406, 92), QColor(128, 0, 0), 56);
    labNomePrograma_ = Rotulo(pai, "LabNomePrograma", QString(), QRect(190, 168, 410, 24), Qt::black, 16);
    labVersao_ = Rotulo(pai, "LabVersao", QString(), QRect(190, 194, 410, 20), Qt::black, 13, false);
    label7_ = Rotulo(pai, "Label7",
                     QStringLiteral("Programa gratuito da Secretaria da Fiscoria para o preenchimento da "
                                    "Declaração de Ajuste Anual. Clique na figura para ver os créditos."),
                     QRect(190, 226, 410, 60), Qt::black, 12, false);
    label7_->setWordWrap(true);
    // Stays hidden until Preparar shows it.
    label7_->hide();
}

void TfmSobre::CriarAnimacao(QWidget* pai)
{
    QFrame* panAnimacao = Painel(pai, "PanAnimacao", QRect(6, 84, 164, 130), QFrame::Sunken, true);
    panAnimacao->setLineWidth(1);
    auto* caixa = new TCaixaAnimacao(*animacao_, panAnimacao);
    // The one-pixel frame around a 164 by 130 panel leaves exactly the 162 by 128 of the picture.
    caixa->move(1, 1);
    caixa->OnClick = [this] { PaintBox1Click(); };
    paintBox1_ = caixa;
}

// The credit lines become labels under a blank as tall as the visible part, so they scroll in
// from below.
void TfmSobre::CriarCreditos(QWidget* pai)
{
    // Entry i describes the font of mark i + 1. The labels made from it stay hidden and serve as
    // templates: NovoRotuloCredito copies their font and palette.
    static const struct {
        const char* nome;
        QColor cor;
        int pixels;
    } fontes[5] = {{"LabFonte1", QColor(0, 128, 128), 24},
                   {"LabFonte2", Qt::black, 16},
                   {"LabFonte3", kAzulMarinhoSobre, 15},
                   {"LabFonte4", Qt::red, 16},
                   {"LabFonte5", kAzulMarinhoSobre, 13}};
    for (int i = 0; i < 5; ++i) {
        labFonte_[i] = Rotulo(pai, fontes[i].nome, QString(), QRect(), fontes[i].cor, fontes[i].pixels);
        labFonte_[i]->hide();
    }
    listBox_ = new QListWidget(pai);
    listBox_->setObjectName(QStringLiteral("ListBox"));
    listBox_->addItems(Creditos());
    listBox_->hide();

    panFundoNomes_ = Painel(pai, "PanFundoNomes", QRect(171, 2, 444, 295), QFrame::Plain, true);
    panFundoNomes_->hide();
    panNomes_ = new QWidget(panFundoNomes_);
    panNomes_->setObjectName(QStringLiteral("PanNomes"));
    const int visivel = panFundoNomes_->height();
    panNomes_->setGeometry(0, 1, panFundoNomes_->width(), visivel);
    // Goes in above the lines of Creditos, so the roll opens with the program's name.
    listBox_->insertItem(0, QStringLiteral("<F1>Programa Vesk2006"));
    auto* espaco = new QLabel(panNomes_);
    // With the inner panel at y 1 and a blank of 295 pixels, the first credit line begins at 296,
    // just below the visible part.
    espaco->setGeometry(0, 0, panNomes_->width(), visivel);
    for (int i = 0; i < listBox_->count(); ++i) {
        const QString linha = listBox_->item(i)->text();
        // "<F2>Equipe" splits into the mark "<F2>" and the text "Equipe". Any line starting with
        // "<" loses its first four characters, even if the mark matches no font below.
        const QString marca = linha.startsWith(QLatin1Char('<')) ? linha.left(4) : QString();
        const QString texto = marca.isEmpty() ? linha : linha.mid(4);
        const QLabel* fonte = marca == QStringLiteral("<F1>")   ? labFonte_[0]
                              : marca == QStringLiteral("<F2>") ? labFonte_[1]
                              : marca == QStringLiteral("<F3>") ? labFonte_[2]
                              : marca == QStringLiteral("<F5>") ? labFonte_[4]
                                                                : labFonte_[3];
        NovoRotuloCredito(texto, fonte);
    }
}

QLabel* TfmSobre::NovoRotuloCredito(const QString& texto, const QLabel* fonte)
{
    auto* rotulo = new QLabel(texto, panNomes_);
    rotulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rotulo->setFont(fonte->font());
    rotulo->setPalette(fonte->palette());
    // A line wider than the panel goes on to the next line instead of losing both its ends.
    rotulo->setWordWrap(true);
    // Measured after the font and word wrap are set, since both change the height. The font's
    // height is the minimum, so an empty line still takes up room; the 4 adds space between lines.
    const int altura = qMax(rotulo->fontMetrics().height(), rotulo->heightForWidth(panNomes_->width())) + 4;
    // The panel's current height is where the new line goes; the panel then grows by that line, so
    // the order of calls is the order on screen.
    rotulo->setGeometry(0, panNomes_->height(), panNomes_->width(), altura);
    panNomes_->resize(panNomes_->width(), panNomes_->height() + altura);
    return rotulo;
}

void TfmSobre::Mostrar(QWidget* dono, const QString& versao)
{
    // Lives on the stack: exec returns only after the box is closed, and the box is destroyed on
    // leaving this method.
    TfmSobre sobre(dono);
    sobre.Preparar(versao);
    sobre.exec();
}

void TfmSobre::Preparar(const QString& versao)
{
    setWindowTitle(QStringLiteral("Sobre o Vesk 2006"));
    labVersao_->setText(QStringLiteral("Versão ") + versao);
    labNomeEx_->setText(QStringLiteral("Vesk2006"));
    labNomePrograma_->setText(QStringLiteral("Programa Vesk2006"));
    label7_->show();
}

void TfmSobre::PaintBox1Click()
{
    // isHidden looks at the panel's own state, not at whether the dialog is on screen, so the
    // toggle works even before the box is shown.
    if (panFundoNomes_->isHidden()) {
        panFundoNomes_->show();
        timer2_->start();
        return;
    }
    panFundoNomes_->hide();
    timer2_->stop();
    // Back to the starting position, so the next opening begins with the blank instead of midway
    // through the roll.
    panNomes_->move(panNomes_->x(), 1);
}

bool TfmSobre::CreditosVisiveis() const
{
    return !panFundoNomes_->isHidden();
}

int TfmSobre::TopoNomes() const
{
    return panNomes_->y();
}

void TfmSobre::Timer1Timer()
{
    animacao_->Tick();
    paintBox1_->update();
}

void TfmSobre::Timer2Timer()
{
    int topo = panNomes_->y() - 1;
    // For a panel 900 pixels tall the limit is -915: the top moves from 1 down to -915, and the
    // next step, -916, puts it back at 1.
    if (topo < -(panNomes_->height() + kMargemCreditos))
        topo = 1;
    panNomes_->move(panNomes_->x(), topo);
}

// Nothing animates while the box is not on screen.
void TfmSobre::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The credits timer restarts only if their panel was left open, and the roll then continues
    // from where it stopped.
    timer1_->start();
    if (CreditosVisiveis())
        timer2_->start();
}

void TfmSobre::hideEvent(QHideEvent* evento)
{
    PararTimers();
    QDialog::hideEvent(evento);
}

void TfmSobre::done(int resultado)
{
    // Accepting and rejecting both pass through here, so the timers stop before the dialog's
    // result is handed on. Stopping them again in hideEvent or the destructor does nothing.
    PararTimers();
    QDialog::done(resultado);
}

void TfmSobre::PararTimers()
{
    timer1_->stop();
    timer2_->stop();
}
