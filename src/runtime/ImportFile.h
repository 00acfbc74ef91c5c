// What every import of the agency's files does the same way: tell the user in an information
// box, and open the chosen file, naming the failure when it cannot be read.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace qzimport {

// An information message with an OK button, as the imports show them.
void Inform(const QString& text);

// Opens `path` with the delimited reader (the double quote delimits texts). When the file
// cannot be opened it says "Error de Apertura"; when its content is refused, "Error de
// Importación"; either way it returns false and nothing is open.
bool OpenFile(const QString& path, Integer recordLength, const QString& separator);

}  // namespace qzimport
