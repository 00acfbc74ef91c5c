// DecimalText: an exact decimal number (sign, digits, power of ten) used by the number-to-text
// functions, so that rounding and cutting work on the decimal digits a user sees rather than
// on the binary approximation of a double, and so that any magnitude can be written.
// Invariant: digits has no leading or trailing zeros; zero is the empty digit string with
// negative false and exponent 0.
#pragma once

#include <QString>
#include <string>

#include "platform/types/Currency.h"

namespace qzdec {

class DecimalText {
public:
    enum class Rounding {
        Floor,             // toward minus infinity
        Truncate,          // toward zero
        HalfUp,            // floor(x + 0.5): halves toward plus infinity
        HalfAwayFromZero,  // halves away from zero
    };

    DecimalText() = default;
    // The double in decimal with `significant` digits (correctly rounded); non-finite gives 0.
    static DecimalText fromDouble(double value, int significant = 15);
    static DecimalText fromCurrency(Currency value);
    // A plain number text: optional sign, digits, one decimal separator, digits, optional
    // exponent (E±n). Group separators (when given) are accepted in the integer part. Blanks
    // around are allowed. Returns false for anything else.
    static bool parse(const QString& text, QChar decimalSeparator, QChar groupSeparator, DecimalText& out);

    bool isZero() const { return digits_.empty(); }
    bool isNegative() const { return negative_; }
    DecimalText magnitude() const {
        DecimalText m = *this;
        m.negative_ = false;
        return m;
    }

    // The value rounded to `decimals` places (negative: tens, hundreds...).
    DecimalText rounded(int decimals, Rounding mode) const;
    // Multiplies by 10^n.
    DecimalText shifted(int n) const;
    // At least one integer digit, exactly max(decimals, 0) decimals (digits beyond are cut,
    // so round first), "-" when negative and not zero, no grouping.
    QString toFixed(int decimals, QChar point = u'.') const;
    // Integer digits of the magnitude (no sign); "0" for a magnitude below one.
    QString integerDigits() const;
    // The decimals of the magnitude, exactly `decimals` of them (cut or padded with zeros).
    QString fractionDigits(int decimals) const;
    double toDouble() const;
    // Exact when the value has at most four decimals and fits; otherwise throws
    // CurrencyOverflow (range) or rounds half to even (more decimals).
    Currency toCurrency() const;
    // Shortest plain text: "-12.5", "0", "1000000" (no exponent).
    QString toPlainText() const;

private:
    void normalize();

    bool negative_ = false;
    std::string digits_;  // most significant first
    int exponent_ = 0;    // value = digits × 10^exponent
};

}  // namespace qzdec
