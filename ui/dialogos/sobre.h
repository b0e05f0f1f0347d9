#pragma once
// The about box: the program's name and version, the ministry and the agency, the animated
// picture (see TAnimacaoSobre) and, behind a click on the picture, the credits scrolling up.
// The timers run only while the box is on screen.

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TAnimacaoSobre;

class TfmSobre : public QDialog
{
  public:
    explicit TfmSobre(QWidget* dono = nullptr);
    ~TfmSobre() override;

    // Shows the box modally with `versao` ("1.0" from the main window) and frees it.
    static void Mostrar(QWidget* dono, const QString& versao);
    // Sets the texts `Mostrar` shows.
    void Preparar(const QString& versao);

    // The picture box's click: shows or hides the credits.
    void PaintBox1Click();
    bool CreditosVisiveis() const;
    int TopoNomes() const;

    TAnimacaoSobre& Animacao() const { return *animacao_; }
    QTimer* Timer1() const { return timer1_; }
    QTimer* Timer2() const { return timer2_; }

    // The credit lines; "<F1>" to "<F5>" choose the font of a line.
    static QStringList Creditos();

  protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void done(int resultado) override;

  private:
    void CriarRotulos(QWidget* pai);
    void CriarAnimacao(QWidget* pai);
    void CriarCreditos(QWidget* pai);
    QLabel* NovoRotuloCredito(const QString& texto, const QLabel* fonte);
    void Timer1Timer();
    void Timer2Timer();
    void PararTimers();

    std::unique_ptr<TAnimacaoSobre> animacao_;
    QTimer* timer1_;
    QTimer* timer2_;
    QWidget* paintBox1_ = nullptr;
    QWidget* panFundoNomes_ = nullptr;
    QWidget* panNomes_ = nullptr;
    QListWidget* listBox_ = nullptr;
    QLabel* labFonte_[5] = {};
    QLabel* labVersao_ = nullptr;
    QLabel* labNomeEx_ = nullptr;
    QLabel* labNomePrograma_ = nullptr;
    QLabel* label7_ = nullptr;
};
