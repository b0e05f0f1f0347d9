#pragma once
// How long a test waits for something to happen. A test waits for the event itself (a signal, a
// file, a dialog, a process's end) and fails only when it never comes: the deadline is far beyond
// what a healthy run needs, also on a machine kept busy by other builds at every core. How fast
// the program is belongs to the benchmark, never to a test.

#include <chrono>

namespace prazo
{

inline constexpr int kEventoMs = 60000;
inline constexpr std::chrono::milliseconds kEvento{kEventoMs};

} // namespace prazo
