// The submission file of one monthly return: its lines built into IBARCHIVO, a folder asked
// for, and the lines written to "IB...D.txt" in that folder.
#pragma once

#include <QList>
#include <QString>

#include "platform/types/VbTypes.h"

namespace PGENERAARCHIVO_MOD {

enum class Built { Lines, MissingReturn, Failed };

// Empties IBARCHIVO and fills it with the return's lines, numbered 1, 2, 3 ... in one
// transaction. A missing return leaves the control line alone and shows "Periodo Inexistente";
// a field that cannot be written as stored is shown and leaves IBARCHIVO empty; a failed write
// leaves IBARCHIVO as it was and is shown. DJMTotal only feeds the control line. IBARCHIVO is rebuilt at every generation, so
// its transaction goes in whole but does not wait for the disk: after a power cut it may hold
// the previous generation's lines, never part of one.
Built BuildLines(const Currency& IbCuit, Integer DJMAno, Integer DJMMes, Integer DJMSec,
                 const Currency& DJMTotal);

// Writes IBARCHIVO's lines into the folder under the return's file name: under a temporary name
// beside it, flushed to the disk, and only then put in place of a file of that name, so the file
// is complete or absent, even after a power cut. False, with the file and the reason shown, when
// it could not (then no file of that name is left but an older one, unchanged); a CUIT too wide
// for the name is shown as a refused field. The file is the user's alone (0600, never wider than
// an older one); work copies that killed generations left in the folder are removed first.
bool WriteFile(const QString& folder, const Currency& IbCuit, Integer DJMAno, Integer DJMMes, Integer DJMSec);

// BuildLines, the folder chooser, WriteFile and "Generado". Changes none of its arguments.
void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMTotal);

}  // namespace PGENERAARCHIVO_MOD
