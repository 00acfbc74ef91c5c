// Date: a day serial counted from 1899-12-30 (fraction = time of day).
// Invariant: a default-made Date is the empty date 100-01-01 (serial -657434), which stands
// for "no date" everywhere and is stored as a real date.
#pragma once

#include <compare>

class Date {
public:
    static constexpr double EmptySerial = -657434.0;

    constexpr Date() = default;
    static constexpr Date fromSerial(double serial) { Date d; d.serial_ = serial; return d; }
    static constexpr Date empty() { return Date(); }
    constexpr double serial() const { return serial_; }
    constexpr bool isEmpty() const { return serial_ == EmptySerial; }

    constexpr auto operator<=>(const Date&) const = default;

private:
    double serial_ = EmptySerial;
};
