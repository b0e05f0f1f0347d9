#pragma once
// A seven-segment display drawn by the program itself: digits, a few letters, "-", ":" and
// the blank, with "." and "," drawn as small marks in the gap left of the cell that follows
// them. Text it cannot draw is refused whole (the display then shows blank cells).

#include <QColor>
#include <QElapsedTimer>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <functional>

enum TLCDAnimation { anNone, anSpiral, anUp, anDown, anLeft, anRight, anRandom };

class TLCD : public QWidget
{
  public:
    explicit TLCD(QWidget* parent = nullptr);

    const QString& Value() const { return value_; }
    void SetValue(const QString& valor);

    int DigitNum() const { return digitNum_; }
    void SetDigitNum(int valor);
    int DigitSpacing() const { return digitSpacing_; }
    void SetDigitSpacing(int valor);
    int SegmentSize() const { return segmentSize_; }
    void SetSegmentSize(int valor);
    int GapX() const { return gapX_; }
    void SetGapX(int valor);
    int GapY() const { return gapY_; }
    void SetGapY(int valor);
    const QColor& OnColor() const { return onColor_; }
    void SetOnColor(const QColor& cor);
    const QColor& OffColor() const { return offColor_; }
    void SetOffColor(const QColor& cor);
    const QColor& Color() const { return color_; }
    void SetColor(const QColor& cor);
    bool DoubleBuffer() const { return doubleBuffer_; }
    void SetDoubleBuffer(bool valor);
    TLCDAnimation Animation() const { return animation_; }
    void SetAnimation(TLCDAnimation valor) { animation_ = valor; }
    int AnimationDelay() const { return animationDelay_; }
    void SetAnimationDelay(int valor) { animationDelay_ = valor; }
    bool Preview() const { return preview_; }
    void SetPreview(bool valor);
    bool IsPainting() const { return isPainting_; }
    unsigned PaintDuration() const { return paintDuration_; }

    // Fired after Value changed, with the value before and after.
    std::function<void(TLCD*, const QString& anterior, const QString& novo)> OnChange;

    // One digit cell: its character (blank for none) and the mark drawn left of it.
    struct Celula {
        QChar caractere = QLatin1Char(' ');
        QChar marca = QLatin1Char(' ');
        bool operator==(const Celula&) const = default;
    };
    // The cells a text occupies, padded on the left with blank cells to DigitNum.
    QVector<Celula> Celulas(const QString& texto) const;
    // Segments lit for a character: bit n-1 for segment n (1 top ... 7 bottom, 8 the colon).
    static unsigned SegmentosAcesos(QChar caractere);
    // Whether a text can be drawn: digits, "-", blank, ".", ",", letters A to Z and ":".
    static bool TextoValido(const QString& texto);

    // Geometry, in the control's pixels.
    int LarguraCelula() const;
    int AlturaUtil() const { return height() - 1; }
    int EsquerdaCelula(int celula) const;
    int DireitaCelula(int celula) const;
    QPolygon Segmento(int celula, int segmento) const;
    QRect Marca(int celula) const;
    QRect CaudaVirgula(int celula) const;

    QSize sizeHint() const override { return QSize(92, 34); }

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    void DesenharEm(QPainter& pintor, int fases);
    void DesenharMarcas(QPainter& pintor, const QVector<Celula>& celulas, const QVector<bool>& quais);
    void DesenharFase(QPainter& pintor, int segmento, const QVector<Celula>& celulas,
                      const QVector<bool>& quais);
    const int* OrdemDesenho();
    void Repintar() { update(); }

    QString value_;
    int digitNum_ = 4;
    int digitSpacing_ = 5;
    int segmentSize_ = 2;
    int gapX_ = 2;
    int gapY_ = 2;
    QColor onColor_ = QColor(0, 255, 0);
    QColor offColor_ = QColor(0, 0, 0);
    QColor color_ = QColor(0, 0, 0);
    bool doubleBuffer_ = true;
    TLCDAnimation animation_ = anNone;
    int animationDelay_ = 0;
    bool preview_ = false;
    bool isPainting_ = false;
    unsigned paintDuration_ = 0;

    // The text the last finished paint left on the display; a change is drawn over it.
    QString anterior_;
    bool alterado_ = false;
    // An animated change is drawn phase by phase, one more at each paint.
    QElapsedTimer inicioAnimacao_;
    const int* ordemAnimacao_ = nullptr;
    QTimer proximaFase_;
};
