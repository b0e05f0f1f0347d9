/*
 * Sets a selection's starting flags; fill runs first, or it would switch ConjugeSimp back on.
 */
#include "printing/sr_visible.h"

SrVisible::SrVisible()
{
    quadros_.fill(true);
    quadros_[ConjugeSimp] = false;
}
