/*
 * Keeps both flags as plain globals private to this source file, without a lock, so a value set
 * once holds for each later reader until another setter changes it.
 */
#include "delivery/versao_exportacao.h"

namespace
{
bool versaoGanhoCapital = false;
bool versaoMoedaEstrangeira = false;
} // namespace

bool VersaoExportacao::GanhoCapital()
{
    return versaoGanhoCapital;
}

void VersaoExportacao::SetGanhoCapital(bool longa)
{
    versaoGanhoCapital = longa;
}

bool VersaoExportacao::MoedaEstrangeira()
{
    return versaoMoedaEstrangeira;
}

void VersaoExportacao::SetMoedaEstrangeira(bool longa)
{
    versaoMoedaEstrangeira = longa;
}

void VersaoExportacao::LigarAmbas()
{
    versaoGanhoCapital = true;
    versaoMoedaEstrangeira = true;
}
