#include "generation/Registration.h"

#include "frame/Registry.h"
#include "generation/tables.h"

namespace qzregistry {

void registerGeneration() {
    addTables(qztables::generationTables());
}

}  // namespace qzregistry
