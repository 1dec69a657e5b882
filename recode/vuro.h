#pragma once

#include "pedigree/misc.h"

/// Recodes the data set that the command line names (see docs/vuro.md). CRandom must be seeded.
/// Any failure is fatal.
void runVuro(const CArgs& args);
