#include "deductions/workspace/Registration.h"

#include "frame/Registry.h"
#include "deductions/workspace/tables.h"

namespace qzregistry {

void registerDeductionWorkspace() {
    addTables(qztables::deductionWorkspaceTables());
}

}  // namespace qzregistry
