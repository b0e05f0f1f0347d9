#pragma once
// The small names the model's interfaces share with their callers, kept apart so that a caller
// of the facade can name them without compiling the record classes: the list orders, the
// rural cache codes and the transport lists.

#include <cstdint>
#include <vector>

// How a list repository orders its view.
using TOrdenacao = std::uint8_t;
inline constexpr TOrdenacao OrdemInsercao = 0; // document (insertion) order
inline constexpr TOrdenacao OrdemAtual = 1;    // keep whatever order is in force
inline constexpr TOrdenacao OrdemCodigo = 2;   // ascending by the record's code as an integer

// Which side of a section a caller worked on last (cache codes of the central repository).
using TCodigoCache = std::uint8_t;

class TransportesGanhoCapital;
class TransportesVariacaoCambial;
using ListaTransportesGanhoCapital = std::vector<TransportesGanhoCapital>;
using ListaTransportesVariacaoCambial = std::vector<TransportesVariacaoCambial>;
