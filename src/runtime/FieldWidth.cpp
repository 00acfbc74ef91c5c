#include "runtime/FieldWidth.h"

#include <algorithm>
#include <cstdint>

#include "platform/types/Currency.h"
#include "platform/types/Date.h"

using qzdb::Value;

namespace qzfield {

QString widestText(const ValueSpec& valueSpec) {
    if (valueSpec.kind == ValueKind::Text) return QString();
    if (valueSpec.kind == ValueKind::Date) return toText(valueSpec, Value(Date::fromYmd(2000, 12, 28)));
    const int decimals = valueSpec.kind == ValueKind::Integer || valueSpec.kind == ValueKind::Long
                             ? 0
                             : std::max(valueSpec.decimals, 0);
    const int whole = std::clamp(decimals > 0 ? valueSpec.size - decimals - 1 : valueSpec.size, 1, 15);
    int64_t units = 1;  // of the last decimal place
    for (int i = 0; i < whole + decimals; ++i) units *= 10;
    --units;
    Value largest, lowest;
    if (valueSpec.kind == ValueKind::Integer) {
        units = std::min<int64_t>(units, 32767);
        largest = Value(int(units));
        lowest = Value(int(-units));
    } else if (valueSpec.kind == ValueKind::Long) {
        units = std::min<int64_t>(units, INT32_MAX);
        largest = Value(int(units));
        lowest = Value(int(-units));
    } else {
        int64_t raw = units;
        for (int i = decimals; i < 4; ++i) raw *= 10;
        if (valueSpec.kind == ValueKind::Money) {
            largest = Value(Currency::fromRaw(raw));
            lowest = Value(Currency::fromRaw(-raw));
        } else {
            const double d = double(raw) / double(Currency::Scale);
            largest = Value(d);
            lowest = Value(-d);
        }
    }
    const QString high = toText(valueSpec, largest);
    if (!valueSpec.typedPicture.isEmpty()) return high;  // a CUIT is never negative
    const QString low = toText(valueSpec, lowest);
    return low.size() > high.size() ? low : high;
}

}  // namespace qzfield
