/*
 * Adds the frame's tables, four forms opened by name through their QZObjDsp, and the SchemaUpgrade
 * start-up hook to the registry.
 */
#include "frame/Registration.h"

#include "frame/Registry.h"
#include "frame/SchemaUpgrade.h"
#include "frame/WACERCA.h"
#include "frame/WFRM03.h"
#include "frame/WLEYES.h"
#include "frame/WQZABOUT.h"
#include "frame/tables.h"

namespace qzregistry {

void registerFrame() {
    addTables(qztables::frameTables());
    addForm("WACERCA", [] { WACERCA::QZObjDsp(); });
    addForm("WLEYES", [] { WLEYES::QZObjDsp(); });
    addForm("WFRM03", [] { WFRM03::QZObjDsp(); });
    addForm("WQZABOUT", [] { WQZABOUT::QZObjDsp(); });
    // The upgrade hook runs when the menu form's start runs the start-up hooks.
    addStartupHook("SchemaUpgrade", SchemaUpgrade::RunStartupUpgrades);
}

}  // namespace qzregistry
