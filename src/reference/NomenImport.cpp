#include "reference/NomenImport.h"

namespace nomen_import {

ImportTable nomenclatureImport() {
    ImportTable t;
    t.separator = QStringLiteral(";");
    t.policy = qzimport::Policy::UpdateOrAdd;
    t.failedWrite = qzimport::FailedWrite::CountAndGoOn;
    t.readErrorMessage = QStringLiteral("Error en Archivo No Actualiza!");
    t.badRecordMessage = QStringLiteral("Error en Archivo No Actualiza!");
    t.doneMessage = QStringLiteral("Actualizado!");
    return t;
}

QString trimRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

}  // namespace nomen_import
