#pragma once
// A framed, read-only value display: a sunken bevel with a label filling it inside its
// borders. Screens set the text of BLabel(), never the frame's.

#include <QFont>
#include <QFrame>

class QLabel;

// How a text is drawn so that all of it shows in a given space.
struct TAjusteTexto {
    QFont fonte;
    bool quebrar = false; // on more than one line
};

class TBevelLabel : public QFrame
{
  public:
    explicit TBevelLabel(QWidget* parent = nullptr);

    QLabel* BLabel() const { return label_; }

    int BorderHeight() const { return borderHeight_; }
    int BorderWidth() const { return borderWidth_; }
    void SetBorderHeight(int valor);
    void SetBorderWidth(int valor);

    // The inner label's place: always the frame minus the borders.
    QRect AreaDoRotulo() const;

    // A text wider than its space is never cut: it goes onto more lines and, when even then
    // it does not fit, the font gets smaller until it does. A text that fits keeps the font.
    static TAjusteTexto AjustarTexto(const QFont& fonte, const QString& texto, QSize espaco);

  protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Posicionar();

    QLabel* label_;
    int borderHeight_ = 3;
    int borderWidth_ = 3;
    bool posicionando_ = false;
};
