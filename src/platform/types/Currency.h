// Currency: exact money, an int64 count of ten-thousandths.
// Invariant: the value is always within int64; an operation that would leave it throws.
#pragma once

#include <compare>
#include <cstdint>

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    constexpr int64_t raw() const { return raw_; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};
