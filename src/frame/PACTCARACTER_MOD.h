// PACTCARACTER_MOD: the reference-data upgrade run on every start after the schema upgrade.
// It brings the rows that the program needs and no screen maintains to their current values:
// the signer roles of CARACTER, the special minimums of MINESP and the fiscal-credit regimes
// of IBCREDFIS; and it warns when the activity nomenclature predates the one of 2013.
//
// Running it twice changes nothing the second time. While it scans it lets pending window
// events run at most once per 10 ms.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PACTCARACTER_MOD {

// Works on Qz_db. Failures of single writes are reported through the error-status handler
// and the run goes on; a failure to open, read or commit raises qzdb::DbError.
void Execute();

// The warning shown when the nomenclature lacks the activity 750000.
extern const char* const OldNomenclatureMessage;  // "Debe Actualizar el Nomenclador!"

}  // namespace PACTCARACTER_MOD
