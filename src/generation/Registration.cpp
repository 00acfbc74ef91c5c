#include "generation/Registration.h"

#include "frame/Registry.h"
#include "generation/WFRM04.h"
#include "generation/tables.h"

namespace qzregistry {

void registerGeneration() {
    addTables(qztables::generationTables());
    // The menu form's "Generacion DDJJ" opens it by name.
    addForm("WFRM04", [] { WFRM04::QZObjDsp(); });
}

}  // namespace qzregistry
