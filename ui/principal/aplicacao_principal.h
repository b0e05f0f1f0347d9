#pragma once
// The program's application object over its main window: a storage failure closes the declaration
// on screen without saving it again (what the window holds can no longer be trusted), and the user
// hears that it was closed only when the window had one open.

#include "ui/aplicacao/aplicacao_vesk.h"

#include <QPointer>

class TFMPrincipal;

class TAplicacaoPrincipal : public TAplicacaoVesk
{
  public:
    using TAplicacaoVesk::TAplicacaoVesk;

    void SetJanela(TFMPrincipal* janela);

  protected:
    bool FecharDeclaracao() override;

  private:
    QPointer<TFMPrincipal> janela_;
};
