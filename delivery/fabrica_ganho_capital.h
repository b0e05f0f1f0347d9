#pragma once
// Capital-gain records 60 to 68 of the declaration file, from the facade's capital-gain lists.

#include "delivery/registro_vesk.h"

class IdDeclaracao;

class FabricaGanhoCapital
{
  public:
    FabricaGanhoCapital() = delete;

    // Sorted by type, then by the keys of each type; records that compare equal keep their
    // list order. Empty when the declaration holds no capital-gain asset.
    static ListaRegistros GerarRegistros(const IdDeclaracao& id);
    // Three-way: -1, 0 or 1.
    static int CompararRegistros(const TRegistroTXT& a, const TRegistroTXT& b);
    // The positive tax due of every asset of the three kinds.
    static double SomarImpostoDevido(const IdDeclaracao& id);
};

class FabricaGravacaoVCambial
{
  public:
    FabricaGravacaoVCambial() = delete;

    // Records 70 to 78 of the declaration, sorted (stable); empty when the four item lists are.
    static ListaRegistros GerarRegistros(const IdDeclaracao& id);
    static int CompararRegistros(const TRegistroTXT& a, const TRegistroTXT& b);
};
