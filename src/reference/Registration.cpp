/*
 * Adds the reference tables, then the forms and procedures started by name, and then the menu
 * entries. Each menu entry receives the VAVEREZ menu form, so its own form can read and fill the
 * menu's variables.
 */
#include "reference/Registration.h"

#include "frame/Registry.h"
#include "frame/VAVEREZ.h"
#include "reference/PACTAGENTE_MOD.h"
#include "reference/PACTVENCIM_MOD.h"
#include "reference/WACTIVIDADES.h"
#include "reference/WACTUALNOMEN.h"
#include "reference/WACTUALTASA.h"
#include "reference/WLOCALIDAD.h"
#include "reference/WTABLAAGENTE.h"
#include "reference/WVENCIMIENTOS.h"
#include "reference/tables.h"

namespace qzregistry {

void registerReference() {
    addTables(qztables::referenceTables());

    addForm("WVENCIMIENTOS", [] { WVENCIMIENTOS::QZObjDsp(); });
    addProcedure("PACTVENCIM", [] { PACTVENCIM_MOD::Execute(); });
    addForm("WACTUALTASA", [] { WACTUALTASA::QZObjDsp(); });
    addProcedure("PACTAGENTE", [] { PACTAGENTE_MOD::Execute(); });
    addForm("WACTUALNOMEN", [] { WACTUALNOMEN::QZObjDsp(); });

    // The menu form's entries that hand it their values back.
    addMenuEntry("WLOCALIDAD", [](VAVEREZ& m) {
        // The five VAVEREZ members are passed by reference, in the order WLOCALIDAD::QZObjDsp
        // takes them, so the values the form sets come back to the menu.
        WLOCALIDAD::QZObjDsp(m.AV8Locpos, m.AV7Xforma, m.AV5Loccod, m.AV6Locdes, m.AV9Locprov);
    });
    addMenuEntry("WTABLAAGENTE",
                 [](VAVEREZ& m) { WTABLAAGENTE::QZObjDsp(m.AV10Agagen, m.AV9Xtipo, m.AV12Xgrupo); });
    addMenuEntry("WACTIVIDADES", [](VAVEREZ& m) { WACTIVIDADES::QZObjDsp(m.AV10Actcod, m.AV23Opcion); });
}

}  // namespace qzregistry
