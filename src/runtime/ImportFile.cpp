/*
 * Turns the delimited reader's failure statuses into Spanish reasons and shows them in information
 * boxes. OpenFile opens the file, and on a negative status asks qzdfapi_mod for the fault's line
 * and field, builds the reason with fileFault and shows it under a title chosen by that status.
 */
#include "runtime/ImportFile.h"

#include "platform/delimited/DelimitedStatus.h"
#include "platform/forms/MsgBox.h"
#include "platform/types/VbText.h"
#include "runtime/ImportRecord.h"
#include "runtime/qzdfapi_mod.h"

namespace qzimport {

void Inform(const QString& text) {
    qzui::MsgBox(text, qzui::vbOKOnly + qzui::vbInformation, QString());
}

QString withReason(const QString& message, const QString& reason) {
    // An empty reason leaves the message alone, with no trailing newline.
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

QString fileFault(Integer status, qint64 line, Integer recordLength, int field) {
    QString why;
    // CannotOpen and unknown statuses return a full sentence at once; the other cases only set the
    // reason for the formatting below.
    switch (status) {
        case qzdelim::CannotOpen:
            return QStringLiteral("El archivo no existe o no se puede leer.");
        case qzdelim::NotText:
            why = QStringLiteral("datos binarios, no es un archivo de texto");
            break;
        case qzdelim::NotWindows1252:
            why = QStringLiteral("el texto no es Windows-1252");
            break;
        case qzdelim::RecordTooLong:
            why = QStringLiteral("la línea tiene más de %1 caracteres").arg(recordLength);
            break;
        case qzdelim::BadQuoting:
            why = QStringLiteral("comillas sin cerrar o texto después de ellas");
            break;
        case qzdelim::ControlCharacter:
            why = fieldReason(field, qzvb::controlCharacterReason());
            break;
        default:
            return QStringLiteral("El archivo no se pudo leer hasta el final.");
    }
    return line > 0 ? onLine(line, why) : why.left(1).toUpper() + why.mid(1) + QLatin1Char('.');
}

bool OpenFile(const QString& path, Integer recordLength, const QString& separator, QString* reason) {
    const Integer opened = QZDFROpen(path.trimmed(), recordLength, separator, QStringLiteral("\""));
    // QZDFROpen gives a fault as a negative status, so 0 or more means the file is open.
    if (opened >= 0) return true;
    const QString why =
        fileFault(opened, qzdfapi_mod::OpenFaultLine(), recordLength, qzdfapi_mod::OpenFaultField());
    if (reason) *reason = why;
    Inform(withReason(opened == qzdelim::CannotOpen ? QStringLiteral("Error de Apertura")
                                                    : QStringLiteral("Error de Importación"),
                      why));
    return false;
}

}  // namespace qzimport
