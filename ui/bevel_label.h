#pragma once
// A framed, read-only value display: a sunken bevel with a label filling it inside its
// borders. Screens set the text of BLabel(), never the frame's.

#include <QFrame>

class QLabel;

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
