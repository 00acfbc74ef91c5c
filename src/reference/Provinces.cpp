#include "reference/Provinces.h"

#include "runtime/QZDCJET.h"

namespace Provinces {

const QList<Province>& all() {
    static const QList<Province> list = [] {
        QList<Province> l;
        l.append({1, QStringLiteral("Tarel")});
        for (Integer code = 2; code <= 23; ++code) l.append({code, QStringLiteral("Provincia %1").arg(code)});
        return l;
    }();
    return list;
}

QString nameOf(Integer code) {
    for (const Province& p : all()) {
        if (p.code == code) return p.name;
    }
    return QString();
}

}  // namespace Provinces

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
