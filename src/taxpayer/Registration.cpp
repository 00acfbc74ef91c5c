#include "taxpayer/Registration.h"

#include "frame/Registry.h"
#include "taxpayer/tables.h"

namespace qzregistry {

void registerTaxpayer() { addTables(qztables::taxpayerTables()); }

}  // namespace qzregistry
