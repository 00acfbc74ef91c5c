/*
 * Works out how wide a field's value can be written, so boxes can be sized to show it whole.
 * Numbers and dates are passed through the writer at extreme values, and codes are given as one
 * full-length text per allowed character.
 */
#include "runtime/FieldWidth.h"

#include <algorithm>
#include <cstdint>

#include "platform/types/Currency.h"
#include "platform/types/Date.h"

using qzdb::Value;

namespace qzfield {

QString widestText(const ValueSpec& valueSpec, bool computed) {
    if (valueSpec.kind == ValueKind::Text) return QString();
    // The 28th of December 2000 gives every day, month and year place two or more digits.
    if (valueSpec.kind == ValueKind::Date) return toText(valueSpec, Value(Date::fromYmd(2000, 12, 28)));
    const int decimals = valueSpec.kind == ValueKind::Integer || valueSpec.kind == ValueKind::Long
                             ? 0
                             : std::max(valueSpec.decimals, 0);
    // Whole digits are the size less the decimals and the point: amount(10) has 10 - 2 - 1 = 7, so
    // units becomes 10^9 - 1, read as 9999999.99.
    const int whole = std::clamp(decimals > 0 ? valueSpec.size - decimals - 1 : valueSpec.size, 1, 15);
    int64_t units = 1;  // of the last decimal place
    for (int i = 0; i < whole + decimals; ++i) units *= 10;
    --units;
    const int64_t negative = computed ? units : units / 10;  // a typed minus takes a digit's place
    Value largest, lowest;
    if (valueSpec.kind == ValueKind::Integer) {
        // Capped at 32767, as INT32_MAX caps a Long below.
        largest = Value(int(std::min<int64_t>(units, 32767)));
        lowest = Value(int(-std::min<int64_t>(negative, 32767)));
    } else if (valueSpec.kind == ValueKind::Long) {
        largest = Value(int(std::min<int64_t>(units, INT32_MAX)));
        lowest = Value(int(-std::min<int64_t>(negative, INT32_MAX)));
    } else {
        int64_t raw = units, rawNegative = negative;
        // Scaled to the four decimal places that Currency::fromRaw and Currency::Scale take here:
        // 9999999.99 becomes raw 99999999900.
        for (int i = decimals; i < 4; ++i) raw *= 10, rawNegative *= 10;
        if (valueSpec.kind == ValueKind::Money) {
            largest = Value(Currency::fromRaw(raw));
            lowest = Value(Currency::fromRaw(-rawNegative));
        } else {
            largest = Value(double(raw) / double(Currency::Scale));
            lowest = Value(-double(rawNegative) / double(Currency::Scale));
        }
    }
    const QString high = toText(valueSpec, largest);
    if (!valueSpec.typedPicture.isEmpty()) return high;  // a CUIT is never negative
    const QString low = toText(valueSpec, lowest);
    // The minus can make the low text the longer one, e.g. a computed -9999999.99 against
    // 9999999.99.
    return low.size() > high.size() ? low : high;
}

QStringList widestCodeTexts(const ValueSpec& valueSpec) {
    if (valueSpec.kind != ValueKind::Text || valueSpec.codeChars == CodeChars::None) return {};
    QString chars = QStringLiteral("0123456789");
    if (valueSpec.codeChars == CodeChars::Capitals) chars += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QStringList texts;
    // One text per character, at least one character long, so a size of 0 still gives texts to
    // measure.
    for (QChar c : chars) texts << QString(std::max(valueSpec.size, 1), c);
    return texts;
}

int typingLength(const ValueSpec& valueSpec) {
    return valueSpec.typedPicture.isEmpty() ? std::max(valueSpec.size, 0)
                                            : int(valueSpec.typedPicture.size());
}

}  // namespace qzfield
