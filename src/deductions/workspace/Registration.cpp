#include "deductions/workspace/Registration.h"

#include "frame/Registry.h"
#include "deductions/workspace/WCARGARETPERBAN.h"
#include "deductions/workspace/tables.h"

namespace qzregistry {

void registerDeductionWorkspace() {
    addTables(qztables::deductionWorkspaceTables());
    // The main menu's "&Retenciones/Percepciones" opens it by name.
    addForm("WCARGARETPERBAN", [] { WCARGARETPERBAN::QZObjDsp(); });
}

}  // namespace qzregistry
