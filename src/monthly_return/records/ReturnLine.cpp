/*
 * Implements the line row buffer. openOn binds ten IBDJACT columns and opens the table on
 * IIBDJACT. seekReturn and ofReturn walk one return's lines using the key's four leading parts.
 * find and isLine locate a single line by all six key parts.
 */
#include "monthly_return/records/ReturnLine.h"

#include "runtime/Globals.h"

namespace monthly_return {

void LineRow::openOn(qzproc::ProcTable& table, qzproc::Access access) {
    *this = {};
    // The table is reset before binding, so it never keeps another buffer's bindings.
    table.reset();
    table.bind(QStringLiteral("IbCuit"), &IbCuit);
    table.bind(QStringLiteral("DJMAno"), &DJMAno);
    table.bind(QStringLiteral("DJMMes"), &DJMMes);
    table.bind(QStringLiteral("DJMSec"), &DJMSec);
    table.bind(QStringLiteral("IbActivNro"), &IbActivNro);
    table.bind(QStringLiteral("DJANro"), &DJANro);
    table.bind(QStringLiteral("DJAImp"), &DJAImp);
    table.bind(QStringLiteral("DJAAlic"), &DJAAlic);
    table.bind(QStringLiteral("DJAImpDet"), &DJAImpDet);
    table.bind(QStringLiteral("DJACantUni"), &DJACantUni);
    table.open(*Qz_db, QStringLiteral("IBDJACT"), QStringLiteral("IIBDJACT"), access);
}

void LineRow::seekReturn(qzproc::ProcTable& table, const HeaderKey& key) {
    // Only the four return parts are given, so the seek lands on the return's lowest line, or past
    // it when the return has none.
    table.seekFrom(key.values());
}

bool LineRow::ofReturn(const qzproc::ProcTable& table, const HeaderKey& key) const {
    return !table.atEnd() && IbCuit == key.cuit && DJMAno == key.year && DJMMes == key.month &&
           DJMSec == key.sequence;
}

bool LineRow::find(qzproc::ProcTable& table, const HeaderKey& key, Integer activity, Integer number) {
    // The six parts follow the order of IIBDJACT, so a missing line lands on the next one, which
    // isLine then rejects.
    table.seekFrom({key.cuit, key.year, key.month, key.sequence, activity, number});
    return isLine(table, key, activity, number);
}

bool LineRow::isLine(const qzproc::ProcTable& table, const HeaderKey& key, Integer activity,
                     Integer number) const {
    // The activity and the line number must both match as well as the return.
    return ofReturn(table, key) && IbActivNro == activity && DJANro == number;
}

}  // namespace monthly_return
