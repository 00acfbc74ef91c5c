// RRPT03_MOD: writes the sworn monthly return form of one return as an RTF document. The
// document name is the file's full path without extension; the engine writes it with ".rtf".
// A folder that does not exist or cannot be written is told once by the engine, and nothing
// is written. No result, no message of its own.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace RRPT03_MOD {

void Execute(const Currency& IbCuit, const Integer& DJMAno, const Integer& DJMMes, const Integer& DJMSec,
             const QString& documentName);

}  // namespace RRPT03_MOD
