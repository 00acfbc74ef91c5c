#include "printing/Registration.h"

namespace qzregistry {

// The printing owns no table and no form opened by name yet.
void registerPrinting() {}

}  // namespace qzregistry
