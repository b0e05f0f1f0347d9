/*
 * A pocket calculator in its own window, whose value can be carried to a field elsewhere. Buttons
 * and keyboard meet in Pressionar, which works on one state shared by the whole program;
 * AtualizarVisor turns that state into display text, and the tape copies what the display shows.
 * The typed text and the numeric value are kept side by side, so code that changes one has to
 * bring the other along. An error found in Calcular drops the sum but keeps the memory. The value
 * leaves as displayed text, by drag or through an event filter on the application.
 */
#include "ui/widgets/calculadora.h"

#include <QApplication>
#include <QDrag>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <vector>

#include "model/classe_str.h"
#include "ui/widgets/alvo_calculadora.h"
#include "ui/widgets/lcd.h"

namespace
{

constexpr int kContextoAjudaCalculadora = 12500;
// Digit places only: commas and dots are not counted, so "1.234,5" uses 5 of the 12.
constexpr int kCasasVisor = 12;
// These four texts are padded on the left to 12 characters, the places of the display, since they
// go to SetValue without the alignment AtualizarVisor does.
const QString kErro = QStringLiteral("        Erro");
const QString kOverflow = QStringLiteral("    Overflow");
const QString kUnderflow = QStringLiteral("   Underflow");
const QString kZeroCalculadora = QStringLiteral("           0");
const QString kDicaVisor = QStringLiteral(
    "Clique e arraste com o mouse o valor do visor para\no campo onde se deseja transportar o valor.");

// What the calculator holds survives its window for the whole run.
struct Estado {
    // The number as typed, with a comma for decimals. Digito reads valorAtual from it; when the
    // value comes from a calculation, a sign change or the memory, it is rewritten with
    // TextoDoValor.
    QString textoDigitado;
    long double valorAtual = 0;
    // Left operand of operacaoPendente; valorAtual is the right one.
    long double valorAnterior = 0;
    // One character, "+", "-", "x" or "/", or empty when nothing is pending.
    QString operacaoPendente;
    long double valorMemoria = 0;
    // Set once the shown value is finished: the next digit or comma starts a new number instead of
    // extending this one.
    bool iniciarNovoNumero = false;
    // M was pressed on the keyboard and the next key completes the memory command.
    bool teclaMemoria = false;
};

Estado estado;
// A QPointer, so it turns null by itself when the owner destroys the window without a close event.
QPointer<TfrmCalculadora> instancia;

// The number as the calculator keeps typing it: plain decimals with a comma, no exponent.
QString TextoDoValor(long double valor)
{
    // 'g' switches to an exponent below 0.0001 and from 1e15 up. 1e15 first comes as "1e+15", is
    // written again with 20 decimals, and loses the zeros and the point to end as
    // "1000000000000000".
    QString texto = QString::number(static_cast<double>(valor), 'g', 15);
    if (texto.contains(QLatin1Char('e'))) {
        texto = QString::number(static_cast<double>(valor), 'f', 20);
        if (texto.contains(QLatin1Char('.'))) {
            // Only reached with a decimal point present, so zeros of the integer part are not
            // stripped.
            while (texto.endsWith(QLatin1Char('0')))
                texto.chop(1);
            if (texto.endsWith(QLatin1Char('.')))
                texto.chop(1);
        }
    }
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

// "Transportar": the next left click on a target takes the value; any other click, or Esc,
// gives up.
class TTransporte : public QObject
{
  public:
    void Armar(const QString& valor)
    {
        // Override cursors are stacked, so arming twice must push only one; a second call just
        // replaces the value.
        if (!armado_) {
            qApp->installEventFilter(this);
            QApplication::setOverrideCursor(Qt::DragCopyCursor);
        }
        armado_ = true;
        valor_ = valor;
    }
    void Desarmar()
    {
        // The early return lets the window's destructor call this at any time without popping a
        // cursor that was set elsewhere.
        if (!armado_)
            return;
        armado_ = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    bool Armado() const { return armado_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            Desarmar();
            return true;
        }
        // Qt also offers the press to the native window object before the widget. Waiting for a
        // widget keeps the transport armed until then and makes the cast below valid.
        if (evento->type() != QEvent::MouseButtonPress || !objeto->isWidgetType())
            return false;
        auto* clique = static_cast<QMouseEvent*>(evento);
        const QPoint global = clique->globalPosition().toPoint();
        QWidget* widget = static_cast<QWidget*>(objeto);
        IAlvoCalculadora* alvo = clique->button() == Qt::LeftButton ? AlvoCalculadoraDe(widget) : nullptr;
        const QString valor = valor_;
        // Disarmed before the target is asked, so one press ends the transport whatever the
        // outcome. A refused press goes on to the widget as a normal click; an accepted one is
        // swallowed.
        Desarmar();
        if (!alvo || !alvo->AceitaValorCalculadora(global))
            return false;
        alvo->ReceberValorCalculadora(global, valor);
        return true;
    }

  private:
    bool armado_ = false;
    QString valor_;
};

TTransporte& Transporte()
{
    // Built on first use and shared by all windows, so at most one transport is under way at a
    // time.
    static TTransporte transporte;
    return transporte;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The window

TfrmCalculadora::TfrmCalculadora(QWidget* dono)
    : QWidget(dono, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCalculadora"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Calculadora"));
    setProperty("helpContext", kContextoAjudaCalculadora);
    CriarControles();
    setFixedSize(222, 320);
}

TfrmCalculadora::~TfrmCalculadora()
{
    // The filter and the cursor are set on the application, not on the window, and would outlive
    // it.
    Transporte().Desarmar();
}

// Closed is gone: the next Mostrar makes a new window even before this one is freed.
void TfrmCalculadora::closeEvent(QCloseEvent* evento)
{
    QWidget::closeEvent(evento);
    // A window closed after a newer one took its place must not clear the newer one's pointer.
    if (instancia == this)
        instancia = nullptr;
}

TfrmCalculadora* TfrmCalculadora::Instancia()
{
    return instancia.data();
}

void TfrmCalculadora::Mostrar(QWidget* dono)
{
    // An open window is reused, and `dono` is then ignored.
    if (!instancia) {
        instancia = new TfrmCalculadora(dono);
        instancia->AtualizarVisor(false);
        QRect area = instancia->screen()->availableGeometry();
        QRect janela = instancia->frameGeometry();
        janela.moveCenter(area.center());
        instancia->move(janela.topLeft());
    }
    instancia->show();
    instancia->activateWindow();
    // The buttons take no focus, so the panel holds it; keys the panel does not handle climb to
    // this window's keyPressEvent.
    instancia->paDisplay_->setFocus(Qt::OtherFocusReason);
}

void TfrmCalculadora::LimparEstado()
{
    // Resets the memory too, but does not touch the widgets of an open window.
    estado = Estado{};
}

long double TfrmCalculadora::ValorAtual() const
{
    return estado.valorAtual;
}

long double TfrmCalculadora::ValorMemoria() const
{
    return estado.valorMemoria;
}

// The legend is both caption and command: a click sends it to Pressionar, which compares the exact
// text, so a changed caption needs the same change there.
QToolButton* TfrmCalculadora::NovoBotao(const char* nome, const QString& legenda)
{
    auto* botao = new QToolButton(this);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(legenda);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoRaise(false);
    botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QObject::connect(botao, &QToolButton::clicked, this, [this, legenda] { Pressionar(legenda); });
    return botao;
}

QLabel* TfrmCalculadora::NovoIndicador(QWidget* pai, const char* nome, const QString& texto)
{
    auto* indicador = new QLabel(texto, pai);
    indicador->setObjectName(QString::fromLatin1(nome));
    indicador->hide();
    // Makes a press on the indicator start the drag, like a press on the rest of the display.
    indicador->installEventFilter(this);
    return indicador;
}

void TfrmCalculadora::CriarControles()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    paDisplay_ = new QFrame(this);
    paDisplay_->setObjectName(QStringLiteral("PaDisplay"));
    paDisplay_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paDisplay_->setFocusPolicy(Qt::StrongFocus);
    paDisplay_->setToolTip(QStringLiteral(
        "Clique e arraste com mouse o valor do visor para o campo onde se deseja transportar o valor."));
    paDisplay_->installEventFilter(this);
    auto* visor = new QVBoxLayout(paDisplay_);
    visor->setContentsMargins(3, 1, 3, 2);
    visor->setSpacing(0);
    auto* indicadores = new QHBoxLayout;
    lbMemoria_ = NovoIndicador(paDisplay_, "LbMemoria", QStringLiteral("M"));
    lbSom_ = NovoIndicador(paDisplay_, "LbSom", QStringLiteral("+"));
    lbSub_ = NovoIndicador(paDisplay_, "LbSub", QStringLiteral("--"));
    lbMult_ = NovoIndicador(paDisplay_, "LbMult", QStringLiteral("x"));
    lbDiv_ = NovoIndicador(paDisplay_, "LbDiv", QStringLiteral("/"));
    indicadores->addWidget(lbMemoria_);
    indicadores->addStretch();
    for (QLabel* indicador : {lbSom_, lbSub_, lbMult_, lbDiv_})
        indicadores->addWidget(indicador);
    visor->addLayout(indicadores);
    llDisplay_ = new TLCD(paDisplay_);
    llDisplay_->setObjectName(QStringLiteral("LlDisplay"));
    llDisplay_->setFixedSize(201, 27);
    llDisplay_->SetDigitNum(kCasasVisor);
    llDisplay_->SetGapX(1);
    llDisplay_->SetGapY(1);
    llDisplay_->SetSegmentSize(1);
    llDisplay_->SetDigitSpacing(5);
    llDisplay_->SetOnColor(Qt::black);
    const QColor face = palette().color(QPalette::Button);
    llDisplay_->SetOffColor(face);
    llDisplay_->SetColor(face);
    llDisplay_->SetAnimationDelay(1000);
    llDisplay_->SetAnimation(anNone);
    llDisplay_->setToolTip(kDicaVisor);
    llDisplay_->installEventFilter(this);
    visor->addWidget(llDisplay_);
    layout->addWidget(paDisplay_);

    auto* casas = new QFrame(this);
    casas->setObjectName(QStringLiteral("PaCasasDecimais"));
    auto* casasLayout = new QHBoxLayout(casas);
    casasLayout->setContentsMargins(2, 0, 2, 0);
    rbFixa2_ = new QRadioButton(QStringLiteral("0,00"), casas);
    rbFixa2_->setObjectName(QStringLiteral("RbFixa2"));
    rbFixa4_ = new QRadioButton(QStringLiteral("0,0000"), casas);
    rbFixa4_->setObjectName(QStringLiteral("RbFixa4"));
    rbLivre_ = new QRadioButton(QStringLiteral("&Livre"), casas);
    rbLivre_->setObjectName(QStringLiteral("RbLivre"));
    for (QRadioButton* opcao : {rbFixa2_, rbFixa4_, rbLivre_}) {
        opcao->setFocusPolicy(Qt::NoFocus);
        casasLayout->addWidget(opcao);
        // toggled fires for the option going off as well as for the one going on; only the latter
        // redraws.
        QObject::connect(opcao, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                AtualizarVisor(false);
        });
    }
    // Checking the default fires toggled, and so AtualizarVisor, right here: the display and all
    // three options must already exist.
    rbFixa2_->setChecked(true);
    layout->addWidget(casas);

    meFita_ = new QPlainTextEdit(this);
    meFita_->setObjectName(QStringLiteral("MeFita"));
    meFita_->setReadOnly(true);
    meFita_->setFocusPolicy(Qt::NoFocus);
    meFita_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    meFita_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meFita_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QTextOption opcaoTexto = meFita_->document()->defaultTextOption();
    opcaoTexto.setAlignment(Qt::AlignRight);
    meFita_->document()->setDefaultTextOption(opcaoTexto);
    layout->addWidget(meFita_, 1);

    struct Tecla {
        const char* nome;
        const char* legenda;
    };
    const Tecla linhas[][4] = {
        {{"BtMC", "MC"}, {"BtMR", "MR"}, {"BtMSub", "M--"}, {"BtMSom", "M+"}},
        {{"BtAC", "AC"}, {"BtCE", "CE"}, {"BtSinal", "+/--"}, {"BtDiv", "/"}},
        {{"Bt7", "7"}, {"Bt8", "8"}, {"Bt9", "9"}, {"BtMul", "x"}},
        {{"Bt4", "4"}, {"Bt5", "5"}, {"Bt6", "6"}, {"BtSub", "--"}},
        {{"Bt1", "1"}, {"Bt2", "2"}, {"Bt3", "3"}, {"BtSom", "+"}},
        {{"Bt0", "0"}, {"BtVirgula", ","}, {"BtRes", "="}, {nullptr, nullptr}},
    };
    auto* teclado = new QGridLayout;
    teclado->setSpacing(2);
    for (int linha = 0; linha < 6; ++linha) {
        for (int coluna = 0; coluna < 4; ++coluna) {
            const Tecla& tecla = linhas[linha][coluna];
            // The slot after "=" is empty because that button spans two columns.
            if (!tecla.nome)
                continue;
            QToolButton* botao = NovoBotao(tecla.nome, QString::fromLatin1(tecla.legenda));
            // Only one-character digit captions get the property: '7' - '0' gives 7.
            if (QChar(QLatin1Char(tecla.legenda[0])).isDigit() && tecla.legenda[1] == '\0')
                botao->setProperty("tag", tecla.legenda[0] - '0');
            const bool igual = QLatin1String(tecla.nome) == QLatin1String("BtRes");
            teclado->addWidget(botao, linha, coluna, 1, igual ? 2 : 1);
        }
    }
    layout->addLayout(teclado, 2);

    auto* transportar = new QToolButton(this);
    transportar->setObjectName(QStringLiteral("BtTransportar"));
    transportar->setText(QStringLiteral("&Transportar"));
    transportar->setFocusPolicy(Qt::NoFocus);
    transportar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    transportar->setStyleSheet(QStringLiteral("color: red;"));
    transportar->setToolTip(QStringLiteral(
        "Após acionar este botão, clique no campo para onde o valor do visor deve ser transportado."));
    QObject::connect(transportar, &QToolButton::clicked, this, [this] { Transportar(); });
    layout->addWidget(transportar);
}

// ---------------------------------------------------------------------------------------------
// Display

QString TfrmCalculadora::FormatarMascara(const QString& mascara, long double valor)
{
    // In the mask, "9" is a digit or "0", "Z" a digit or a blank, "." a thousands dot, "-" the
    // sign, and "," splits the two parts. With "-ZZ.ZZ9,99", 1234.5 is first written as "1234.50"
    // and comes out as two blanks and "1.234,50".
    const qsizetype virgula = mascara.indexOf(QLatin1Char(','));
    const QString parteInteira = virgula >= 0 ? mascara.left(virgula) : mascara;
    const QString parteDecimal = virgula >= 0 ? mascara.mid(virgula + 1) : QString();
    const auto casas =
        static_cast<int>(parteDecimal.count(QLatin1Char('9')) + parteDecimal.count(QLatin1Char('Z')));

    std::vector<char> buffer(64);
    int tamanho = std::snprintf(buffer.data(), buffer.size(), "%.*Lf", casas, valor);
    // snprintf returns the length it needed without the terminator, so 64 or more means the text
    // was cut. The second pass gets that length plus one; a huge value can need thousands of
    // characters.
    if (tamanho >= static_cast<int>(buffer.size())) {
        buffer.resize(static_cast<std::size_t>(tamanho) + 1);
        tamanho = std::snprintf(buffer.data(), buffer.size(), "%.*Lf", casas, valor);
    }
    const QString escrito = QString::fromLatin1(buffer.data(), tamanho);
    // Negative zero is printed with a minus but is not below zero, so it gets no sign.
    const bool negativo = escrito.startsWith(QLatin1Char('-')) && valor < 0;
    const QString numero = escrito.startsWith(QLatin1Char('-')) ? escrito.mid(1) : escrito;
    const qsizetype ponto = numero.indexOf(QLatin1Char('.'));
    QString digitosInteiros = ponto >= 0 ? numero.left(ponto) : numero;
    const QString digitosDecimais = ponto >= 0 ? numero.mid(ponto + 1) : QString();

    QString decimais;
    qsizetype proximoDecimal = 0;
    for (QChar lugar : parteDecimal) {
        // `casas` counted both letters, so each place has its digit; other characters of the mask
        // are copied.
        if ((lugar == u'9' || lugar == u'Z') && proximoDecimal < digitosDecimais.size())
            decimais.append(digitosDecimais.at(proximoDecimal++));
        else
            decimais.append(lugar);
    }

    // Right to left; once the digits run out the places go blank (or "0" for "9").
    QString inteiros = parteInteira;
    qsizetype restantes = digitosInteiros.size();
    for (qsizetype i = parteInteira.size() - 1; i >= 0; --i) {
        const QChar lugar = parteInteira.at(i);
        if (lugar == u'9' || lugar == u'Z') {
            if (restantes > 0)
                inteiros[i] = digitosInteiros.at(--restantes);
            else
                inteiros[i] = lugar == u'9' ? QLatin1Char('0') : QLatin1Char(' ');
        } else if (lugar == u'.') {
            // With the digits used up, a dot stays only if a "9" on its left will still print a
            // zero: 12 gives "000.012" with "999.999", but just blanks before "12" with "ZZZ.ZZ9".
            if (restantes == 0)
                inteiros[i] = i > 0 && parteInteira.at(i - 1) == u'9' ? QLatin1Char('.') : QLatin1Char(' ');
        } else if (lugar == u'-') {
            inteiros[i] = negativo ? QLatin1Char('-') : QLatin1Char(' ');
        }
    }
    // Digits beyond the places are kept in front, so a number too large never passes as smaller.
    inteiros.prepend(digitosInteiros.left(restantes));
    return virgula >= 0 ? inteiros + QLatin1Char(',') + decimais : inteiros;
}

void TfrmCalculadora::AtualizarVisor(bool digitando)
{
    // The work is done on text, in a fixed order: mask, check for room, cut the decimals, align,
    // place the sign. `digitando` keeps the decimals as typed instead of applying the chosen
    // format.
    QString s = FormatarMascara(kMascaraVisor, estado.valorAtual);
    // No blank in front is taken as a number too large to show. Unlike MostrarErro, this keeps the
    // value and the pending operation; the next digit starts a new number.
    if (!s.startsWith(QLatin1Char(' '))) {
        llDisplay_->SetValue(kErro);
        estado.iniciarNovoNumero = true;
        return;
    }
    const qsizetype virgula = s.indexOf(QLatin1Char(','));
    const auto inteiros = std::count_if(s.begin(), s.begin() + virgula, [](QChar c) { return c.isDigit(); });
    // Integers and decimals share the 12 places: 5 integer digits leave min(9, 12 - 5) = 7
    // decimals, and 3 or fewer leave 9.
    const qsizetype casas = std::min<qsizetype>(9, kCasasVisor - inteiros);
    s.truncate(virgula + 1 + casas);
    // Cuts the text without rounding: two places turn "0,6666" into "0,66". Zero places keep the
    // comma, so a typed "5," shows as such.
    const auto manterCasas = [&](qsizetype quantas) { s.truncate(virgula + 1 + std::min(quantas, casas)); };
    // "1,500" becomes "1,5" and "100,000" becomes "100": the loop stops at the comma, so integer
    // zeros stay.
    const auto tirarZeros = [&] {
        while (s.size() > virgula + 1 && s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    };
    if (digitando) {
        // Counting the typed decimals keeps a zero just typed in sight: "1,50" has 4 - 1 - 1 = 2
        // places, where tirarZeros would show "1,5".
        const qsizetype virgulaDigitada = estado.textoDigitado.indexOf(QLatin1Char(','));
        if (virgulaDigitada >= 0)
            manterCasas(estado.textoDigitado.size() - virgulaDigitada - 1);
        else
            tirarZeros();
    } else if (rbLivre_->isChecked()) {
        tirarZeros();
    } else {
        manterCasas(rbFixa4_->isChecked() ? 4 : 2);
    }
    const auto marcas = s.count(QLatin1Char('.')) + s.count(QLatin1Char(','));
    // Dots and comma add characters without using digit places: "1.234,5" has two marks, so its
    // text is padded or cut on the left to 14 characters.
    const qsizetype largura = kCasasVisor + marcas;
    s = s.size() > largura ? s.right(largura) : s.rightJustified(largura, QLatin1Char(' '));
    if (estado.valorAtual < 0) {
        // The minus takes the leftmost blank. With no blank there, it goes in front and the last
        // character is dropped, so the length stays the same.
        if (s.startsWith(QLatin1Char(' '))) {
            s[0] = QLatin1Char('-');
        } else {
            s.prepend(QLatin1Char('-'));
            s.chop(1);
        }
        llDisplay_->SetOnColor(Qt::red);
    } else {
        llDisplay_->SetOnColor(Qt::black);
    }
    llDisplay_->SetValue(s);
}

void TfrmCalculadora::AnotarNaFita(const QString& sufixo)
{
    // Copies the text on display, so an operand has to be noted before Calcular redraws and the
    // result after it.
    meFita_->appendPlainText(llDisplay_->Value() + sufixo);
}

void TfrmCalculadora::MostrarIndicadorOperacao(const QString& operacao)
{
    // Compares with the one-character form kept in operacaoPendente, not with the button legends;
    // an empty string puts all four out.
    lbSom_->setVisible(operacao == QStringLiteral("+"));
    lbSub_->setVisible(operacao == QStringLiteral("-"));
    lbMult_->setVisible(operacao == QStringLiteral("x"));
    lbDiv_->setVisible(operacao == QStringLiteral("/"));
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

void TfrmCalculadora::MostrarErro(const QString& texto)
{
    // Written straight to the display, since AtualizarVisor would replace the message with the
    // value. valorMemoria is not touched.
    llDisplay_->SetValue(texto);
    estado.iniciarNovoNumero = true;
    estado.textoDigitado.clear();
    estado.valorAtual = 0;
    estado.valorAnterior = 0;
    estado.operacaoPendente.clear();
    meFita_->appendPlainText(QStringLiteral("** Erro **"));
}

// The platform raises nothing on a bad operation: division by zero, overflow and underflow
// are looked for here.
bool TfrmCalculadora::Calcular()
{
    const long double a = estado.valorAnterior;
    const long double b = estado.valorAtual;
    const QChar operacao = estado.operacaoPendente.isEmpty() ? QChar() : estado.operacaoPendente.at(0);
    long double resultado = b;
    QString erro;
    if (operacao == u'+') {
        resultado = a + b;
    } else if (operacao == u'-') {
        resultado = a - b;
    } else if (operacao == u'x') {
        resultado = a * b;
    } else if (operacao == u'/') {
        if (b == 0)
            erro = a == 0 ? kErro : kErroDivisaoPorZero; // 0/0 has no value at all
        else
            resultado = a / b;
    }
    // An infinite result is overflow. Underflow is a result below the smallest normal long double,
    // or a zero from "x" or "/" with both operands nonzero; the zero of 5 - 5 is a true one and
    // passes.
    if (erro.isEmpty()) {
        if (!std::isfinite(resultado))
            erro = std::isnan(resultado) ? kErro : kOverflow;
        else if ((resultado != 0 && std::fabs(resultado) < LDBL_MIN) ||
                 (resultado == 0 && (operacao == u'x' || operacao == u'/') && a != 0 && b != 0))
            erro = kUnderflow;
    }
    // Put out on success and failure alike; Operacao lights the next one afterwards.
    MostrarIndicadorOperacao(QString());
    if (!erro.isEmpty()) {
        MostrarErro(erro);
        return false;
    }
    // operacaoPendente stays set here, and the callers replace or clear it. The value keeps its
    // full precision, while the text is a rounded copy.
    estado.valorAtual = resultado;
    estado.textoDigitado = TextoDoValor(resultado);
    AtualizarVisor(false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Keys

void TfrmCalculadora::Pressionar(const QString& legenda)
{
    // The common entry for buttons and keyboard; a legend not listed here does nothing.
    if (legenda.size() == 1 && legenda.at(0).isDigit())
        Digito(legenda.at(0).digitValue());
    else if (legenda == QStringLiteral(","))
        Virgula();
    else if (legenda == QStringLiteral("/") || legenda == QStringLiteral("x") ||
             legenda == QStringLiteral("--") || legenda == QStringLiteral("+"))
        Operacao(legenda);
    else if (legenda == QStringLiteral("="))
        Igual();
    else if (legenda == QStringLiteral("AC"))
        LimparTudo();
    else if (legenda == QStringLiteral("CE"))
        LimparEntrada();
    else if (legenda == QStringLiteral("+/--"))
        TrocarSinal();
    else if (legenda == QStringLiteral("MC") || legenda == QStringLiteral("MR") ||
             legenda == QStringLiteral("M--") || legenda == QStringLiteral("M+"))
        Memoria(legenda);
}

void TfrmCalculadora::Digito(int digito)
{
    const QString& texto = estado.textoDigitado;
    const bool temVirgula = texto.contains(QLatin1Char(','));
    // The limit is 10 characters without a comma and 14 with one: "1234567890," has 11 and takes 3
    // more decimals. It does not apply to a finished number, which the digit replaces.
    if (!estado.iniciarNovoNumero && texto.size() >= (temVirgula ? 14 : 10))
        return;
    if (estado.iniciarNovoNumero) {
        estado.textoDigitado.clear();
        estado.valorAtual = 0;
        estado.iniciarNovoNumero = false;
    }
    estado.textoDigitado.append(QChar(u'0' + digito));
    // Read again from the whole text, so text and value stay in step while typing.
    estado.valorAtual = TClasseStr::ConverterTextoEmValor(estado.textoDigitado, QLatin1Char(','));
    AtualizarVisor(true);
}

void TfrmCalculadora::Virgula()
{
    if (!estado.iniciarNovoNumero &&
        (estado.textoDigitado.size() > 10 || estado.textoDigitado.contains(QLatin1Char(','))))
        return;
    if (estado.iniciarNovoNumero) {
        // A comma after a finished number starts "0,". The comma itself does not change the value,
        // so nothing is read from the text here.
        estado.textoDigitado = QStringLiteral("0");
        estado.valorAtual = 0;
        estado.iniciarNovoNumero = false;
    }
    estado.textoDigitado.append(QLatin1Char(','));
    AtualizarVisor(true);
}

void TfrmCalculadora::Operacao(const QString& legenda)
{
    // A pending operation is worked out first, strictly from left to right: 2 + 3 x stores 5 as
    // the left operand, and 4 = then gives 20. A second operator pressed right after the first
    // only replaces it.
    if (!estado.operacaoPendente.isEmpty() && !estado.iniciarNovoNumero) {
        AnotarNaFita(estado.operacaoPendente);
        // On failure MostrarErro has already cleared the sum, and the new operator must not be
        // stored over its message.
        if (!Calcular())
            return;
        AnotarNaFita(QStringLiteral("="));
    }
    estado.valorAnterior = estado.valorAtual;
    // "--" becomes "-", the form Calcular and the indicators test for.
    estado.operacaoPendente = legenda.left(1);
    AnotarNaFita(estado.operacaoPendente);
    MostrarIndicadorOperacao(estado.operacaoPendente);
    estado.iniciarNovoNumero = true;
    AtualizarVisor(false);
}

void TfrmCalculadora::Igual()
{
    // A second operand is not required: after 5 and "+" the current value is still 5, so "=" gives
    // 5 + 5 = 10. With nothing pending, "=" only closes the number.
    if (!estado.operacaoPendente.isEmpty()) {
        AnotarNaFita(QStringLiteral(" "));
        if (!Calcular())
            return;
        AnotarNaFita(QStringLiteral("="));
    }
    estado.operacaoPendente.clear();
    estado.iniciarNovoNumero = true;
    AtualizarVisor(false);
}

void TfrmCalculadora::LimparTudo()
{
    // A second AC in a row clears the memory too.
    if (estado.textoDigitado.isEmpty() && estado.valorAnterior == 0 && estado.operacaoPendente.isEmpty()) {
        // The first AC leaves just the state tested above, which is how the second one is
        // recognised.
        estado.valorMemoria = 0;
        lbMemoria_->hide();
    }
    estado.textoDigitado.clear();
    estado.valorAtual = 0;
    estado.valorAnterior = 0;
    estado.operacaoPendente.clear();
    estado.iniciarNovoNumero = false;
    MostrarIndicadorOperacao(QString());
    llDisplay_->SetOnColor(Qt::black);
    // Set directly to show a plain "0"; AtualizarVisor would apply the chosen decimals, as in
    // "0,00".
    llDisplay_->SetValue(kZeroCalculadora);
    meFita_->appendPlainText(QStringLiteral("0C"));
}

void TfrmCalculadora::LimparEntrada()
{
    // A finished number is not edited: CE then cancels the pending operation and keeps the value,
    // or acts as AC when nothing is pending. While typing, it removes the last character.
    if (estado.iniciarNovoNumero) {
        if (estado.operacaoPendente.isEmpty()) {
            LimparTudo();
        } else {
            estado.operacaoPendente.clear();
            MostrarIndicadorOperacao(QString());
        }
        return;
    }
    if (estado.textoDigitado.isEmpty())
        return;
    estado.textoDigitado.chop(1);
    estado.valorAtual = TClasseStr::ConverterTextoEmValor(estado.textoDigitado, QLatin1Char(','));
    // The chosen format applies here, not the typed decimals: "12,5" becomes "12," in the text but
    // "12,00" on a display fixed at two places.
    AtualizarVisor(false);
}

void TfrmCalculadora::TrocarSinal()
{
    estado.valorAtual = -estado.valorAtual;
    // Rebuilt from the value so that later digits extend the signed number. Zeros at the end of
    // the decimals are lost: "1,50" becomes "-1,5".
    estado.textoDigitado = TextoDoValor(estado.valorAtual);
    AtualizarVisor(true);
    AnotarNaFita(QStringLiteral("="));
}

void TfrmCalculadora::Memoria(const QString& legenda)
{
    if (legenda == QStringLiteral("MC")) {
        estado.valorMemoria = 0;
        lbMemoria_->hide();
    } else if (legenda == QStringLiteral("MR")) {
        // Recalling what is already shown clears the memory.
        if (estado.valorAtual != estado.valorMemoria) {
            estado.valorAtual = estado.valorMemoria;
            estado.textoDigitado = TextoDoValor(estado.valorAtual);
            // A recalled value counts as finished, so the next digit replaces it.
            estado.iniciarNovoNumero = true;
            AtualizarVisor(false);
        } else {
            Memoria(QStringLiteral("MC"));
        }
        AnotarNaFita(QStringLiteral("M"));
    } else {
        // The second character decides: '+' in "M+" adds, '-' in "M--" subtracts.
        estado.valorMemoria += legenda.at(1) == u'+' ? estado.valorAtual : -estado.valorAtual;
        // Lit even when the sum comes to zero; it goes out when the memory is cleared.
        lbMemoria_->show();
    }
}

void TfrmCalculadora::Tecla(int tecla, const QString& texto)
{
    const QString letra = texto.toUpper();
    // Second stroke of a memory command, as in M then R. The flag is dropped first, and a key that
    // completes no command is used up without reaching the normal keys below.
    if (estado.teclaMemoria) {
        estado.teclaMemoria = false;
        if (letra == QStringLiteral("+"))
            Pressionar(QStringLiteral("M+"));
        else if (letra == QStringLiteral("-"))
            Pressionar(QStringLiteral("M--"));
        else if (letra == QStringLiteral("C"))
            Pressionar(QStringLiteral("MC"));
        else if (letra == QStringLiteral("R"))
            Pressionar(QStringLiteral("MR"));
        return;
    }
    // Backspace and Enter are known by key code, the rest by their text, so the main keyboard and
    // the keypad act alike. Each key is translated to a button legend, such as "-" to "--",
    // because Pressionar knows only those.
    if (tecla == Qt::Key_Backspace)
        Pressionar(QStringLiteral("CE"));
    else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || letra == QStringLiteral("="))
        Pressionar(QStringLiteral("="));
    else if (letra == QStringLiteral("*"))
        Pressionar(QStringLiteral("x"));
    else if (letra == QStringLiteral("+") || letra == QStringLiteral("/"))
        Pressionar(letra);
    else if (letra == QStringLiteral("-"))
        Pressionar(QStringLiteral("--"));
    else if (letra == QStringLiteral(",") || letra == QStringLiteral("."))
        Pressionar(QStringLiteral(","));
    else if (letra.size() == 1 && letra.at(0) >= u'0' && letra.at(0) <= u'9')
        Pressionar(letra);
    else if (letra == QStringLiteral("C"))
        Pressionar(QStringLiteral("AC"));
    else if (letra == QStringLiteral("S"))
        Pressionar(QStringLiteral("+/--"));
    else if (letra == QStringLiteral("M"))
        estado.teclaMemoria = true;
}

void TfrmCalculadora::keyPressEvent(QKeyEvent* evento)
{
    // Combinations with Ctrl or Alt are left to Qt and not read as calculator keys; everything
    // else ends in Tecla.
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(evento);
        return;
    }
    Tecla(evento->key(), evento->text());
}

// ---------------------------------------------------------------------------------------------
// Carrying the value away

// A press on the display (its panel, labels or the digits) starts the drag at once.
bool TfrmCalculadora::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        ArrastarVisor();
        // Swallowed, so the pressed widget does not handle the same press after the drag has
        // ended.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TfrmCalculadora::ArrastarVisor()
{
    // Must be on the heap and is not deleted here: Qt disposes of the QDrag and its data. exec
    // returns only when the drag is over.
    auto* arrasto = new QDrag(llDisplay_);
    arrasto->setMimeData(TransporteCalculadora::CriarDados(llDisplay_->Value()));
    arrasto->exec(Qt::CopyAction);
}

void TfrmCalculadora::Transportar()
{
    // The text is taken now, so keys pressed before the target is clicked do not change what is
    // carried.
    Transporte().Armar(llDisplay_->Value());
}

bool TfrmCalculadora::Transportando() const
{
    // Tells of the one transport shared by the program, not of this window alone.
    return Transporte().Armado();
}

bool TfrmCalculadora::StringGridDragOver(QTableWidget& grade, const QPoint& ponto, int colunasFixas,
                                         int linhasFixas, bool aceitar)
{
    // `ponto` is in viewport coordinates, as indexAt expects. With one fixed column and one fixed
    // row, column 0 and row 0 are refused, and so is a point outside the cells.
    const QModelIndex celula = grade.indexAt(ponto);
    return aceitar && celula.isValid() && celula.column() >= colunasFixas && celula.row() >= linhasFixas;
}

void TfrmCalculadora::StringGridDragDrop(QTableWidget& grade, const QPoint& ponto, const QString& valor)
{
    const QModelIndex celula = grade.indexAt(ponto);
    // Only a point outside the cells is refused here; fixed rows and columns are tested in
    // StringGridDragOver, which the caller has to ask first.
    if (!celula.isValid())
        return;
    grade.setCurrentCell(celula.row(), celula.column(), QItemSelectionModel::ClearAndSelect);
    QTableWidgetItem* item = grade.item(celula.row(), celula.column());
    // A cell never filled has no item yet; the grid owns the new one after setItem.
    if (!item) {
        item = new QTableWidgetItem;
        grade.setItem(celula.row(), celula.column(), item);
    }
    item->setText(valor);
}
