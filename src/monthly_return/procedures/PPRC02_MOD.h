// PPRC02_MOD: creates one return: the header of (CUIT, year, month, sequence) and one line per
// activity current in the period (ReturnCreation). A rectification (sequence above 0) also
// takes the amounts of the sequence before it (PPRC29_MOD) inside the same transaction, and
// then, once committed, the "Nueva Secuencia" dialog opens on the sequence before it with the
// stop flag 1 (the new header exists already).
//
// A header that exists already: "Cuidado ... existe la Secuencia. Se Cancela el Proceso",
// result " S" and nothing changed. A failed write is shown and leaves no part of the return.
// Returns whether the return was created.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC02_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           QString& result);

}  // namespace PPRC02_MOD
