// Currency: exact money, an int64 count of ten-thousandths (four decimal places).
// Invariant: the value is always within int64; an operation that would leave it throws
// CurrencyOverflow instead of wrapping. Conversions that drop digits round half to even,
// as the original's currency conversion did; rules that round otherwise (halves upward,
// cut toward zero) live in the run-time library and say so.
#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <cstdint>
#include <stdexcept>

class CurrencyOverflow : public std::overflow_error {
public:
    CurrencyOverflow() : std::overflow_error("Overflow") {}
};

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;

    // Whole units: exact, so integers convert implicitly (Currency c = 0; c > 100).
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Currency(T units) : raw_(checkedUnits(units)) {}
    // A double would be cut silently by the integer path: use fromDouble.
    Currency(double) = delete;
    Currency(float) = delete;

    static constexpr Currency fromRaw(int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    constexpr int64_t raw() const { return raw_; }

    // value × 10,000 computed in double, then rounded half to even; NaN, infinity and
    // values beyond the range throw CurrencyOverflow.
    static Currency fromDouble(double value);
    // Text with "." decimals; "," thousands separators in the integer part, blanks around
    // and a leading sign are accepted; digits past the fourth decimal round half to even.
    // Anything else gives 0 with *ok false. Out-of-range text also gives 0 with *ok false.
    static Currency fromText(const QString& text, bool* ok = nullptr);

    static constexpr Currency max() { return fromRaw(INT64_MAX); }
    static constexpr Currency min() { return fromRaw(INT64_MIN); }

    double toDouble() const;
    // Whole units rounded half to even (never overflows).
    int64_t toInt64() const;
    // Plain text with "." decimals, no thousands separators, no trailing zeros: "-1234.5".
    QString toString() const;

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }
    Currency abs() const;

    constexpr auto operator<=>(const Currency&) const = default;

    Currency operator-() const;
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    Currency& operator*=(Currency o);

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Money × money (or × a whole number) keeps four decimals, rounding half to even.
    // There is deliberately no money × double: go through fromDouble where a rule does.
    friend Currency operator*(Currency a, Currency b) { return a *= b; }
    // Division by a whole number, rounded half to even; division by zero throws
    // std::domain_error.
    friend Currency operator/(Currency a, int64_t k) { return a.dividedBy(k); }
    template <std::floating_point F>
    friend Currency operator/(Currency a, F k) = delete;
    // A ratio of two amounts is a plain number.
    friend double operator/(Currency a, Currency b);

private:
    Currency dividedBy(int64_t k) const;

    template <std::integral T>
    static constexpr int64_t checkedUnits(T units) {
        if constexpr (std::is_signed_v<T>) {
            if (static_cast<int64_t>(units) > INT64_MAX / Scale ||
                static_cast<int64_t>(units) < INT64_MIN / Scale)
                throw CurrencyOverflow();
        } else {
            if (static_cast<uint64_t>(units) > static_cast<uint64_t>(INT64_MAX / Scale))
                throw CurrencyOverflow();
        }
        return static_cast<int64_t>(units) * Scale;
    }

    int64_t raw_ = 0;
};
