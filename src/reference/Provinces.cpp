#include "reference/Provinces.h"

#include "runtime/QZDCJET.h"

namespace qzprovinces {

QString Name(Integer code) {
    if (code < First || code > Last) return QString();
    // The home province by its name; the others under neutral names.
    if (code == 1) return QStringLiteral("Tarel");
    return QStringLiteral("Provincia %1").arg(code);
}

void Fill(QZDCJET& source) {
    source.Clear();
    for (Integer code = First; code <= Last; ++code) source.AddItem(qzdb::Value(int(code)), Name(code));
}

}  // namespace qzprovinces
