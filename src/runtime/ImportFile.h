// What every import of the agency's files does the same way: tell the user in an information
// box, and open the chosen file, naming the failure and its reason when it cannot be read.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace qzimport {

// An information message with an OK button, as the imports show them.
void Inform(const QString& text);

// The message on its first line and the reason, when there is one, on the second.
QString withReason(const QString& message, const QString& reason);

// Why the reader refused the file or stopped reading it (a status of DelimitedStatus.h, the
// line it met the fault on, 0 when unknown, and the field for a control character), e.g.
// "Línea 3: la línea tiene más de 25 caracteres." or "Línea 2: el campo 4 contiene un carácter
// de control." (the words of a record's refusal).
QString fileFault(Integer status, qint64 line, Integer recordLength, int field = 0);

// Opens `path` with the delimited reader (the double quote delimits texts). When the file
// cannot be opened it says "Error de Apertura"; when its content is refused, "Error de
// Importación"; each with the reason on a second line. Either way it returns false, nothing
// is open, and *reason (when given) holds the reason.
bool OpenFile(const QString& path, Integer recordLength, const QString& separator, QString* reason = nullptr);

}  // namespace qzimport
