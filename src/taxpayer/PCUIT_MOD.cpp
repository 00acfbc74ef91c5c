#include "taxpayer/PCUIT_MOD.h"

#include <array>

#include "platform/forms/MsgBox.h"

namespace PCUIT_MOD {

const char* const DigitCountMessage = "Cantidad de Digitos de Cuit Invalidos - Verifique.!!!!!!";
const char* const WrongCuitMessage = "CUIT Erronea - Verifique Por Favor......!!!!!!!";
const char* const WrongCheckMessage = "Digito Verificador Erroneo - Verifique.....!!!!";

namespace {

constexpr int64_t Lowest = 20000000000LL;
constexpr int64_t Highest = 99999999999LL;
constexpr std::array<int, 10> Weights = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};

using Digits = std::array<int, 11>;

Digits digitsOf(int64_t n) {
    Digits d{};
    for (int i = 10; i >= 0; --i, n /= 10) d[i] = int(n % 10);
    return d;
}

int64_t numberOf(const Digits& d) {
    int64_t n = 0;
    for (int x : d) n = n * 10 + x;
    return n;
}

int checkValue(int sum) {
    const int r = sum % 11;
    return r == 0 ? 0 : 11 - r;
}

// The CUIT its first ten digits call for. A check value of 10 cannot be written: the second
// digit is then taken as 3 and the value worked out again; a 10 once more is written as "1".
Digits expectedCuit(const Digits& d) {
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += Weights[i] * d[i];
    Digits e = d;
    if (checkValue(sum) == 10) {
        sum = sum - 4 * d[1] + 4 * 3;
        e[1] = 3;
    }
    const int v = checkValue(sum);
    e[10] = v == 10 ? 1 : v;
    return e;
}

void tell(const char* message) {
    qzui::MsgBox(QString::fromUtf8(message), qzui::vbOKOnly + qzui::vbInformation);
}

}  // namespace

void Execute(Currency& IbCuit, Integer& flag) {
    flag = 0;
    const int64_t raw = IbCuit.raw();
    // Fewer or more than 11 digits, a prefix below 20, or a fraction: not a CUIT at all.
    if (raw % Currency::Scale != 0 || raw < Lowest * Currency::Scale || raw > Highest * Currency::Scale) {
        tell(DigitCountMessage);
        return;
    }
    const Digits given = digitsOf(raw / Currency::Scale);
    const Digits expected = expectedCuit(given);
    if (numberOf(given) == numberOf(expected)) {
        flag = 1;
        return;
    }
    const bool sameFirstTen = numberOf(given) / 10 == numberOf(expected) / 10;
    tell(sameFirstTen ? WrongCheckMessage : WrongCuitMessage);
}

}  // namespace PCUIT_MOD
