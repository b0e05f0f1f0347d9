// The main window's delivery commands: recording for delivery and the transmission screen.

#include "ui/principal.h"

#include "delivery/trasvo_adaptor.h"
#include "delivery/versao_exportacao.h"
#include "ui/gravar_declaracao.h"
#include "ui/transmitir_declaracao.h"

// LigarAmbas runs before the closing question, so its effect remains even when FecharParaContinuar
// returns false and no screen opens. FormActivate is called by hand once Mostrar returns.
void TFMPrincipal::tbtPrepararClick()
{
    VersaoExportacao::LigarAmbas();
    if (!FecharParaContinuar(QStringLiteral("gravar uma declaração")))
        return;
    TfmGravarDeclaracao::Mostrar(this, this);
    FormActivate();
}

void TFMPrincipal::tbtInternetClick()
{
    if (!FecharParaContinuar(QStringLiteral("transmitir declaração via Internet")))
        return;
    // Checked only after the declaration could be closed.
    if (TrasvoAdaptor::ProgramaInstalado())
        TfrTransmitirDeclaracao::Mostrar(this);
    else
        TFmNaoExisteTrasvo::Mostrar(this);
}
