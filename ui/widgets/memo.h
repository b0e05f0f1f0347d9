#pragma once
// The multi-line description field of the fichas: a plain-text edit with a length limit and,
// unless it wants them, no line breaks (Enter then goes on to the window, which moves to the
// next field; a pasted line break becomes a blank).

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit
{
  public:
    explicit TMemo(QWidget* parent = nullptr);

    QString Texto() const { return toPlainText(); }
    // Shows `texto` as the field's content: not an edit of the user's.
    void SetTexto(const QString& texto);

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int limite);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool quer) { wantReturns_ = quer; }

    // A paste or a drop: line breaks become blanks unless the field wants them.
    void insertFromMimeData(const QMimeData* origem) override;

  protected:
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    int Espaco() const;

    int maxLength_ = 0; // 0: no limit
    bool wantReturns_ = false;
};
