/*
 * Translates form masks into QLineEdit's notation and keeps a masked field's cursor and width in
 * line with its mask. Mascarar installs the mask, puts the typed characters back and ends in
 * AjustarCampoMascarado, which must come after the mask because it measures the one in effect. The
 * cursor and width rules both read the installed mask through Posicoes, whose index i stands for
 * character i of displayText.
 */
#include "ui/widgets/campo_mascarado.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <vector>

#include "model/classe_str.h"

namespace
{

// Marks a field that already has its TCursorNaMascara, so repeated calls do not stack event
// filters.
const char* const kAjustado = "veskCampoMascaradoAjustado";

// One position of a mask: an input position, or a literal shown as it is.
struct PosicaoMascara {
    bool entrada;
    QChar literal;
};

// The positions of a Qt input mask; case switches take no position and "\" escapes.
std::vector<PosicaoMascara> Posicoes(const QString& mascaraQt)
{
    static const QString kEntradas = QStringLiteral("AaNnXx90DdHhBb#");
    const QString corpo = mascaraQt.section(QLatin1Char(';'), 0, 0);
    std::vector<PosicaoMascara> posicoes;
    for (int i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        // The escaped character is a literal even when it is one of kEntradas; a lone trailing
        // backslash falls through and counts as a literal itself.
        if (c == u'\\' && i + 1 < corpo.size())
            posicoes.push_back({false, corpo.at(++i)});
        else if (c != u'<' && c != u'>' && c != u'!')
            posicoes.push_back({kEntradas.contains(c), c});
    }
    return posicoes;
}

QChar Branco(const QString& mascaraQt)
{
    // Qt shows a space for empty positions when the mask names no blank after its ";".
    const QString branco = mascaraQt.section(QLatin1Char(';'), 1, 1);
    return branco.isEmpty() ? QChar(u' ') : branco.at(0);
}

// Brings the cursor back to the first empty position once the focus change (and the click
// that caused it, if any) has been dealt with.
class TCursorNaMascara : public QObject
{
  public:
    explicit TCursorNaMascara(QLineEdit* campo) : QObject(campo), campo_(campo)
    {
        campo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // A click inside a field that already has the focus places the cursor too.
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonRelease) {
            // The field may be destroyed before the timer fires, hence the guarded pointer.
            QPointer<QLineEdit> campo = campo_;
            QTimer::singleShot(0, this, [campo] {
                if (!campo || !campo->hasFocus())
                    return;
                // With "12/__/____" the first empty position is 3: a click at 8 comes back to 3,
                // one at 1 stays for correcting. A selection is left alone, since moving the
                // cursor would drop it.
                const int vazia = PrimeiraPosicaoVazia(campo);
                if (vazia >= 0 && campo->cursorPosition() > vazia && !campo->hasSelectedText())
                    campo->setCursorPosition(vazia);
            });
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    QLineEdit* campo_;
};

} // namespace

QString MascaraQt(const QString& mascara)
{
    // "!99/99/9999;1;_" becomes "00/00/0000;_": Qt's "9" and "X" demand a character, while "0" and
    // "x" let the position stay empty.
    QString corpo = mascara.section(QLatin1Char(';'), 0, 0);
    corpo.remove(QLatin1Char('!'));
    for (QChar& c : corpo) {
        if (c == u'9')
            c = u'0';
        else if (c == u'c')
            c = u'x';
    }
    return corpo + QStringLiteral(";_");
}

void Mascarar(QLineEdit* campo, const QString& mascara)
{
    const QString qt = MascaraQt(mascara);
    if (campo->inputMask() != qt) {
        // Read before setInputMask, which makes the text follow the new mask.
        const QString digitado = TClasseStr::RetirarPontuacao(campo->displayText()).trimmed();
        campo->setInputMask(qt);
        campo->setText(digitado);
    }
    AjustarCampoMascarado(campo);
}

void AjustarCampoMascarado(QLineEdit* campo)
{
    if (!campo->property(kAjustado).toBool()) {
        campo->setProperty(kAjustado, true);
        new TCursorNaMascara(campo);
    }
    const int largura = LarguraParaMascara(campo);
    if (largura > campo->width())
        campo->resize(largura, campo->height());
    // Keeps a layout from shrinking the field below its mask, without lowering a larger minimum
    // already set.
    campo->setMinimumWidth(qMax(campo->minimumWidth(), largura));
}

QString SemPontuacao(const QLineEdit* campo)
{
    return TClasseStr::RetirarPontuacao(campo->displayText()).trimmed();
}

QString Digitado(const QLineEdit* campo)
{
    // Separators stay: "12/__/____" gives "12//". Only "_" is removed, the blank MascaraQt sets.
    return QString(campo->displayText()).remove(QLatin1Char('_')).trimmed();
}

int PrimeiraPosicaoVazia(const QLineEdit* campo)
{
    const QString mascara = campo->inputMask();
    if (mascara.isEmpty())
        return -1;
    const QString mostrado = campo->displayText();
    const QChar branco = Branco(mascara);
    const auto posicoes = Posicoes(mascara);
    for (int i = 0; i < static_cast<int>(posicoes.size()) && i < mostrado.size(); ++i) {
        // A separator is never reported, even if it equals the blank: "12/3_/____" gives 4.
        if (posicoes[static_cast<std::size_t>(i)].entrada && mostrado.at(i) == branco)
            return i;
    }
    return -1;
}

int LarguraParaMascara(const QLineEdit* campo)
{
    const QString mascara = campo->inputMask();
    if (mascara.isEmpty())
        return campo->width();
    QString cheio;
    // Each input position is measured as a "0", so "00/00/0000;_" is measured as "00/00/0000".
    for (const PosicaoMascara& posicao : Posicoes(mascara))
        cheio += posicao.entrada ? QChar(u'0') : posicao.literal;
    // As the edit measures itself: the text, its inner margins and the cursor, in its frame.
    const QMargins margens = campo->textMargins();
    const int texto =
        campo->fontMetrics().horizontalAdvance(cheio) + 2 * 2 + margens.left() + margens.right() + 1;
    QStyleOptionFrame opcao;
    opcao.initFrom(campo);
    opcao.lineWidth =
        campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, campo) : 0;
    opcao.midLineWidth = 0;
    opcao.state |= QStyle::State_Sunken;
    opcao.features = QStyleOptionFrame::None;
    // The style adds the frame around the contents; only the width of its answer is used.
    return campo->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &opcao, QSize(texto, campo->height()), campo)
        .width();
}
