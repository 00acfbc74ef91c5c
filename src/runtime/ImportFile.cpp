#include "runtime/ImportFile.h"

#include "platform/delimited/DelimitedStatus.h"
#include "platform/forms/MsgBox.h"
#include "runtime/qzdfapi_mod.h"

namespace qzimport {

void Inform(const QString& text) { qzui::MsgBox(text, qzui::vbOKOnly + qzui::vbInformation, QString()); }

bool OpenFile(const QString& path, Integer recordLength, const QString& separator) {
    const Integer opened = QZDFROpen(path.trimmed(), recordLength, separator, QStringLiteral("\""));
    if (opened >= 0) return true;
    Inform(opened == qzdelim::CannotOpen ? QStringLiteral("Error de Apertura") : QStringLiteral("Error de Importación"));
    return false;
}

}  // namespace qzimport
