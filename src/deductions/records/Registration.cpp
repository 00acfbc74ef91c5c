/*
 * Adds the deduction record tables to the registry in one call.
 */
#include "deductions/records/Registration.h"

#include "frame/Registry.h"
#include "deductions/records/tables.h"

namespace qzregistry {

void registerDeductionRecords() {
    addTables(qztables::deductionRecordTables());
}

}  // namespace qzregistry
