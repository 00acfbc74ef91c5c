// Exact reading of the number texts that numeric boxes, grid cells and the calculator hold.
// The program's own number text always uses "." for decimals and "," for thousands, whatever
// the locale, so these readers never consult the locale: the same text gives the same number
// on every machine. A number is kept as decimal digits, never through a double, so that money
// typed by the user is cut and rounded exactly.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace decimaltext {

// A decimal number held as its digits: value = (intDigits . fracDigits), negated when negative.
// Invariant: intDigits has no leading zeros (empty means 0) and fracDigits no trailing zeros.
struct DecimalNumber {
    bool negative = false;
    QString intDigits;
    QString fracDigits;
    bool overflow = false;  // the exponent put the value beyond any size this program handles

    bool isZero() const { return intDigits.isEmpty() && fracDigits.isEmpty(); }
};

// Reads a whole text as a number: optional blanks, an optional sign, digits (with "," thousands
// separators anywhere in the integer part), an optional "." with decimals, an optional exponent
// ("E" or "e", optional sign, digits), optional blanks. Anything else, or no digit at all, is not
// a number and gives nullopt.
std::optional<DecimalNumber> parse(const QString& text);

// The number cut toward zero to `decimals` decimals (0 or more).
DecimalNumber cut(const DecimalNumber& n, int decimals);

// The number rounded to a whole number, an exact half going to the even neighbour; nullopt when
// it does not fit in 64 bits.
std::optional<int64_t> roundHalfEven(const DecimalNumber& n);

// The number as a currency raw value (ten-thousandths), further decimals rounded half to even;
// nullopt when it does not fit the currency type.
std::optional<int64_t> toCurrencyRaw(const DecimalNumber& n);

// The number as the nearest double (infinite when it overflows).
double toDouble(const DecimalNumber& n);

// A double rounded to 15 significant digits: value = (d1.d2d3...) x 10^exp10, negated when
// negative; digits has no trailing zeros. Zero gives digits "0" and exp10 0.
struct Significant {
    bool negative = false;
    QString digits;
    int exp10 = 0;
};
Significant significant15(double value);

// A double written in plain notation (never with an exponent) with at most 15 significant
// digits and "." as decimal point, as a numeric box shows a number handed to it.
QString plainText(double value);

}  // namespace decimaltext
