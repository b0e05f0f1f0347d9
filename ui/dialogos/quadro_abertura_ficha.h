#pragma once
// The question that switches the fichas' opening notices on or off for every declaration on
// this computer. The answer is written to the settings at once, and the main window's menu
// item is ticked from what the settings then say.

#include <QDialog>
#include <QPointer>
#include <memory>

class QAction;
class TIni;

class TfmMostraQuadroAberturaFicha : public QDialog
{
  public:
    // `item`: the menu item whose tick follows the setting; may be null.
    TfmMostraQuadroAberturaFicha(QAction* item, QWidget* principal);

    // Shows the question without waiting; one at a time (asking again brings it forward).
    static void Mostrar(QAction* item, QWidget* principal);
    static TfmMostraQuadroAberturaFicha* Instancia();

    static inline const QString kPergunta = QStringLiteral(
        "Essa opção permite que não sejam mostrados os quadros de abertura das  fichas  de todas  as\n"
        "declarações   deste   microcomputador.   Só   deve   ser   utilizada   por   quem  conhece   o\n"
        "preenchimento da declaração e uso do programa.\n"
        "\n"
        "A relação dos quadros de abertura pode ser obtida clicando no botão Ajuda.\n"
        "\n"
        "Deseja que os quadros de abertura de fichas sejam mostrados ?");

  protected:
    // Esc presses "Não", the cancel button.
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    void Responder(bool mostrar);

    std::shared_ptr<TIni> ini_;
    QPointer<QAction> item_;
};
