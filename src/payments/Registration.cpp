#include "payments/Registration.h"

#include "frame/Registry.h"
#include "payments/tables.h"

namespace qzregistry {

void registerPayments() {
    addTables(qztables::paymentTables());
}

}  // namespace qzregistry
