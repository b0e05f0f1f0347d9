#pragma once
// The small windows the main window opens that are not about the declaration: the tutorial,
// the tax-history page, the 80-years box and the mascot box. Each page they lead to has its
// address in the [Sites] section of VESK2006.INI (keys below); the link shows the address and
// a click opens it in the user's browser, or says that the setting is empty.

#include <QDialog>
#include <QLabel>
#include <QString>
#include <functional>

// A link of these windows: blue, bold, underlined, with the hand cursor.
class TRotuloLink : public QLabel
{
  public:
    TRotuloLink(const QString& nome, QWidget* pai);
    std::function<void()> OnClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;
};

// The text a link shows for the page of setting [Sites] `chave`.
QString TextoDoLink(const QString& chave);

// The tutorial plays an animation this program cannot play: asking for it is answered with
// the notice of the missing player.
class TfmTutorial
{
  public:
    TfmTutorial() = delete;
    static void Mostrar();
    static inline const QString kSemPlayer =
        QStringLiteral("O tutorial do Vesk2003 requer o Macromedia Flash Player 6 ou superior. Esse programa "
                       "pode ser obtido gratuitamente na Internet.");
};

// The tax-history page's window: one at a time, shown without waiting; closing only hides it.
class TfrPrincipalMemoria : public QDialog
{
  public:
    // Creates the window when none exists (freed with `principal`, or at the end of the run)
    // and shows it over `principal`.
    static void Mostrar(QWidget* principal);
    static TfrPrincipalMemoria* Instancia();

    static inline const QString kChaveSite = QStringLiteral("Memoria");

  protected:
    void showEvent(QShowEvent* evento) override;

  private:
    explicit TfrPrincipalMemoria(QWidget* principal);
};

// The 80-years box and the mascot box: a title, a text, the link and "Fechar".
class TfmSiteInformacao : public QDialog
{
  protected:
    TfmSiteInformacao(const char* nome, const QString& titulo, const QString& texto, const QString& chaveSite,
                      QWidget* principal);
    void AjustarTamanho();
    QLabel* Label3;
    QLabel* Label1;
    TRotuloLink* LabLink;
};

class TFm80Anos : public TfmSiteInformacao
{
  public:
    explicit TFm80Anos(QWidget* principal);
    // Shown modally over `principal`, then freed.
    static void Mostrar(QWidget* principal);
    static inline const QString kChaveSite = QStringLiteral("80Anos");
};

class TFmZumbelo : public TfmSiteInformacao
{
  public:
    explicit TFmZumbelo(QWidget* principal);
    static void Mostrar(QWidget* principal);
    static inline const QString kChaveSite = QStringLiteral("Zumbelo");
};
