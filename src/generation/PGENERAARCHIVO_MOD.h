// The submission file of one monthly return: its lines built into IBARCHIVO, a folder asked
// for, and the lines written to "IB...D.txt" in that folder.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PGENERAARCHIVO_MOD {

enum class Built { Lines, MissingReturn, Failed };

// Empties IBARCHIVO and fills it with the return's lines, numbered 1, 2, 3 ... in one
// transaction. A missing return leaves the control line alone and shows "Periodo Inexistente";
// a field that cannot be written as stored, or a failed write, leaves IBARCHIVO as it was and
// is shown. DJMTotal only feeds the control line.
Built BuildLines(const Currency& IbCuit, Integer DJMAno, Integer DJMMes, Integer DJMSec,
                 const Currency& DJMTotal);

// Writes IBARCHIVO's lines into the folder under the return's file name, replacing a file of
// that name only once the new one is complete. False, with the failure shown, when it could not.
bool WriteFile(const QString& folder, const Currency& IbCuit, Integer DJMAno, Integer DJMMes, Integer DJMSec);

// BuildLines, the folder chooser, WriteFile and "Generado". Changes none of its arguments.
void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMTotal);

}  // namespace PGENERAARCHIVO_MOD
