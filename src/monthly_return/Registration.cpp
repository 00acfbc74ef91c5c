/*
 * Adds the monthly return's tables and makes WFRM01 and WFRM022 openable by name; WFRM022 opens
 * with an empty CUIT, a zero period and nueva set to "S".
 */
#include "monthly_return/Registration.h"

#include "frame/Registry.h"
#include "monthly_return/lists/WFRM01.h"
#include "monthly_return/forms/WFRM022.h"
#include "monthly_return/records/tables.h"

namespace qzregistry {

void registerMonthlyReturn() {
    addTables(qztables::monthlyReturnTables());
    addForm("WFRM01", [] { WFRM01::QZObjDsp(); });
    addForm("WFRM022", [] {
        Currency cuit;
        QString name, nueva = QStringLiteral("S");
        Integer year = 0, month = 0, sequence = 0;
        WFRM022::QZObjDsp(cuit, name, year, month, sequence, nueva);
    });
}

}  // namespace qzregistry
