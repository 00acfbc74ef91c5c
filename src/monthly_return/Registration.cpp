#include "monthly_return/Registration.h"

#include "frame/Registry.h"
#include "monthly_return/tables.h"

namespace qzregistry {

void registerMonthlyReturn() {
    addTables(qztables::monthlyReturnTables());
}

}  // namespace qzregistry
