// PIMPORTARUBRO_MOD: imports the rubros (headings) file into ACTRUBRO, updating the rows whose key it finds and adding the others
// (reference/NomenImport.h has the loop and its rules).
#pragma once

#include "platform/types/VbTypes.h"
#include "reference/NomenImport.h"

namespace PIMPORTARUBRO_MOD {

// flag comes back 1 when the file dialog was cancelled or the file did not open, else 0.
void Execute(Integer& flag);

// The table and record layout of this import (for the benchmark and tests).
const nomen_import::ImportTable& Table();

}  // namespace PIMPORTARUBRO_MOD
