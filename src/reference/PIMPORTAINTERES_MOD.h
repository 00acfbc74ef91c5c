// PIMPORTAINTERES_MOD: updates the interest-rate tranches IBTASAS from the agency's file.
// A tranche the file names is updated, a new one added, each record in its own transaction;
// nothing is deleted. A new tranche number below 1, a malformed record, a file that cannot be
// read to its end or a failed write stops the import with a message: the records before it
// stay written and "Actualizado!" is not shown.
#pragma once

#include "platform/types/VbTypes.h"

namespace PIMPORTAINTERES_MOD {

// flag: 1 when the file dialog was cancelled or the file did not open, else 0 (also when the
// import stopped).
void Execute(Integer& flag);

extern const char* const DialogCaption;  // "ACTUALIZACION DE TABLAS DE INTERESES"

}  // namespace PIMPORTAINTERES_MOD
