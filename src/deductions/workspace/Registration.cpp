#include "deductions/workspace/Registration.h"

#include "frame/Registry.h"
#include "deductions/workspace/WCARGARETPERBAN.h"
#include "deductions/workspace/WERRORES.h"
#include "deductions/workspace/WIMPORTACION.h"
#include "deductions/workspace/tables.h"

namespace qzregistry {

void registerDeductionWorkspace() {
    addTables(qztables::deductionWorkspaceTables());
    // The main menu's "&Retenciones/Percepciones" opens it by name.
    addForm("WCARGARETPERBAN", [] { WCARGARETPERBAN::QZObjDsp(); });
    // By name they have no return of their own: CUIT 0, which has no header nor errors.
    addForm("WIMPORTACION", [] {
        Currency cuit;
        QString name;
        Integer year = 0, month = 0, sequence = 0;
        WIMPORTACION::QZObjDsp(cuit, name, year, month, sequence);
    });
    addForm("WERRORES", [] {
        Currency cuit;
        WERRORES::QZObjDsp(cuit);
    });
}

}  // namespace qzregistry
