#pragma once
// The comparison of the two models shown when the simplified one is the better: the refund and
// the tax to pay in each, and the question whether to move the declaration to it.

#include <QDialog>

class TBevelLabel;
class QPushButton;

class TfrConfirmacaoConversao : public QDialog
{
  public:
    // Centred on `dono`, or on the active window when none is given.
    explicit TfrConfirmacaoConversao(QWidget* dono = nullptr);

    void Preencher(double simplificadaPagar, double simplificadaRestituir, double completaPagar,
                   double completaRestituir);

    TBevelLabel* RestituirSimplificada() const { return bvRestituirSimp_; }
    TBevelLabel* PagarSimplificada() const { return bvPagarSimp_; }
    TBevelLabel* RestituirCompleta() const { return bvRestituirCompleta_; }
    TBevelLabel* PagarCompleta() const { return bvPagarCompleta_; }
    QPushButton* BotaoSim() const { return bGravar_; }
    QPushButton* BotaoNao() const { return bCancelar_; }

  private:
    TBevelLabel* NovoValor(const char* nome);

    TBevelLabel* bvRestituirSimp_;
    TBevelLabel* bvPagarSimp_;
    TBevelLabel* bvRestituirCompleta_;
    TBevelLabel* bvPagarCompleta_;
    QPushButton* bGravar_;
    QPushButton* bCancelar_;
};
