/*
 * Discards the window's declaration, or defers to the base class when there is no window.
 */
#include "ui/principal/aplicacao_principal.h"

#include "ui/principal/principal.h"

void TAplicacaoPrincipal::SetJanela(TFMPrincipal* janela)
{
    janela_ = janela;
}

bool TAplicacaoPrincipal::FecharDeclaracao()
{
    if (!janela_)
        return TAplicacaoVesk::FecharDeclaracao();
    // Read before the discard, so the result reports what was open.
    const bool aberta = janela_->GetDeclaracao() != nullptr;
    janela_->DescartarDeclaracao();
    return aberta;
}
