#include "taxpayer/CuitSeek.h"

namespace cuit_seek {

bool seekCuit(qzproc::ProcTable& table, const Currency& rowCuit, const QList<qzdb::Value>& key) {
    table.seekFrom(key);
    return !table.atEnd() && rowCuit == key.first().toCurrency();
}

Integer nextNumber(qzproc::ProcTable& table, const Currency& rowCuit, const Integer& rowNumber,
                   const Currency& cuit) {
    Integer last = 0;
    for (table.seekFrom({cuit}); !table.atEnd() && rowCuit == cuit; table.moveNext()) last = rowNumber;
    return last < 32767 ? Integer(last + 1) : last;
}

}  // namespace cuit_seek
