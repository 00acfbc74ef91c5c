/*
 * Fills in the separator, policy, failure handling and messages that the three nomenclature
 * imports share. Each import's table and record layout is left to be set on the returned
 * declaration.
 */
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
    t.emptyFileMessage = QStringLiteral("Error en Archivo No Actualiza!");
    return t;
}

}  // namespace nomen_import
