/*
 * Builds the province list once, with code 1 named on its own and codes 2 to 23 as "Provincia n".
 * nameOf walks that list in order.
 */
#include "reference/Provinces.h"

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
