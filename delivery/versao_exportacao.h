#pragma once
// The two process-wide version flags of the companion programs' exports. Each selects the long
// (newer) or short layouts of its export file and of the declaration file's records that share
// them: capital gains for the ge5 file, foreign currency for the me5 file and records 71 to 74
// and 76. Both start off; an export's header check sets its flag, and recording, copying or
// restoring a declaration turns both on first.

class VersaoExportacao
{
  public:
    VersaoExportacao() = delete;

    static bool GanhoCapital();
    static void SetGanhoCapital(bool longa);
    static bool MoedaEstrangeira();
    static void SetMoedaEstrangeira(bool longa);
    // Before the declaration file is written, copied or restored.
    static void LigarAmbas();
};
