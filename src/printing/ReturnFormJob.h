// The job that draws the monthly return form of one return, two copies per sheet, for both
// the printer (RRPT02_MOD) and the RTF file (RRPT03_MOD): set-up, the rows read, the room
// check before each block, the order of the blocks and the end of the job. The two differ
// only in their Target.
//
// Page rule: a block that does not fit below Y opens a new page at Y 0. The lower copy starts
// at Y 495 of the page the upper copy ended on, unless the upper copy ended below 495 or on a
// later page: then it starts at the top of a new page, so that no copy prints over the other.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace return_form {

constexpr Long LineHeight = 15;
constexpr Long MaxPageLines = 66 * LineHeight;  // 990
constexpr Long LowerCopyTop = 33 * LineHeight;  // 495

enum class Target { Printer, RtfFile };

// Draws the form of the return; for the RTF file, documentName is the file's path without
// extension, handed to the engine unchanged. Shows no message of its own; a refused document
// name (printer) or format (file) ends the job with nothing drawn.
void run(Target target, const Currency& IbCuit, Integer DJMAno, Integer DJMMes, Integer DJMSec,
         const QString& documentName = QString());

}  // namespace return_form
