/*
 * Gives each outermost live scope a number that nested ones share; Atual returns 0 when no scope
 * is alive.
 */
#include "model/cadastro.h"

namespace
{

unsigned profundidadeCalculo = 0;
unsigned calculoAtual = 0;
unsigned ultimoCalculo = 0;

} // namespace

CalculoEmCurso::CalculoEmCurso()
{
    if (profundidadeCalculo++ == 0)
        calculoAtual = ++ultimoCalculo;
}

CalculoEmCurso::~CalculoEmCurso()
{
    if (--profundidadeCalculo == 0)
        calculoAtual = 0;
}

unsigned CalculoEmCurso::Atual()
{
    return calculoAtual;
}
