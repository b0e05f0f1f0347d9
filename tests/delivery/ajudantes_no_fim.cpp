// Part of every test program that links the program's folder helpers (tests/CMakeLists.txt), so that
// each waits for them at its end and runs its answering folders under the tests' bound, whichever of
// its files include the header.
#include "tests/delivery/ajudantes_no_fim.h"
