#pragma once
// The program's message box: Qt's, which never outgrows the screen it shows on. Qt sizes a box to
// its whole text, so that many notices at one start made it taller than an 800 x 600 screen, the
// last paragraph and the buttons below its edge. A box that would not fit puts its text into a
// scrolled area as tall as the screen leaves, its buttons in view; the keys answer it as before
// (Enter, Escape, the buttons' letters, Left and Right between them) and Up, Down, Page Up, Page
// Down, Home and End scroll the text from wherever the focus is. A box that fits is Qt's own, as it always
// was.

#include <QMargins>
#include <QMessageBox>
#include <optional>

class QLabel;
class QScrollArea;

class TCaixaMensagem : public QMessageBox
{
  public:
    explicit TCaixaMensagem(QWidget* dono = nullptr);

    // The scrolled area that holds the text once the box would not fit; null while it fits.
    QScrollArea* AreaDoTexto() const { return rolagem_; }

    // A test without a window manager stands a frame of its own in for the one the platform tells
    // of a framed window, the box's or the main window's (none: the platform's again).
    static void DefinirMolduraSubstituta(std::optional<QMargins> moldura);

  protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    // Fits the box, as Qt sized it, into the usable part of its screen, its frame included.
    void CaberNaTela();
    // Moves the text into the scrolled area, at the place and the width Qt gave it.
    bool Envolver();
    // The scrolled area as tall as the text, or as the screen leaves beside the rest of the box.
    void DimensionarTexto(QSize margens, const QRect& area);
    // What the window manager's frame adds to the box, or the best guess while it is not known yet.
    QSize MargensDaMoldura() const;
    bool RolarComTecla(const QKeyEvent& tecla);

    QScrollArea* rolagem_ = nullptr;
    QLabel* texto_ = nullptr;
    int larguraTexto_ = 0; // the text's width as Qt laid it out
    int larguraResto_ = 0; // the width the box takes beside the text
    bool ajustando_ = false;
    bool ativada_ = false;
};
