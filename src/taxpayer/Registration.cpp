#include "taxpayer/Registration.h"

#include "frame/Registry.h"
#include "taxpayer/WCONTRIB.h"
#include "taxpayer/WDATOS.h"
#include "taxpayer/WDATOS2.h"
#include "taxpayer/tables.h"

namespace qzregistry {

void registerTaxpayer() {
    addTables(qztables::taxpayerTables());
    // By name the sheet has no taxpayer of its own: it edits the call's, CUIT 0 (an empty one).
    addForm("WDATOS2", [] {
        Integer xtipo = 2;
        Currency cuit;
        WDATOS2::QZObjDsp(xtipo, cuit);
    });
    // The roll: the menu form's "Datos" and the main menu's "&Contribuyentes" open it by name.
    addForm("WCONTRIB", [] { WCONTRIB::QZObjDsp(); });
    addForm("WDATOS", [] {
        Integer xtipo = 1;
        Currency cuit;
        WDATOS::QZObjDsp(xtipo, cuit);
    });
}

}  // namespace qzregistry
