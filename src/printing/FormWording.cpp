/*
 * Turns the stored values of a return into the strings the printed form shows. A code or a sign
 * chooses a caption, DJMPOoP and the copy choose the payment wording, PPESOS_MOD spells the amount
 * in words, and a picture formats each number. Every function depends only on its arguments. The
 * pictures are built once, from their qzfield descriptions, when the namespace-scope constants are
 * initialized.
 */
#include "printing/FormWording.h"

#include "printing/PPESOS_MOD.h"
#include "runtime/FieldValue.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"
#include "runtime/qzdtfun_mod.h"

namespace form_wording {

// Each picture is read from the picture member of a qzfield description, so a change to that
// description also changes how the form and the listing print.
const QString AmountPicture = qzfield::amount(11).picture;
const QString DeductionsPicture = qzfield::amount().picture;
const QString RatePicture = qzfield::rate().picture;
const QString CodePicture = qzfield::number(6).picture;
const QString DoorPicture = qzfield::number(5).picture;
const QString YearPicture = qzfield::year().picture;
const QString DigitPicture = qzfield::digit().picture;
const QString CuitPicture = qzfield::cuit().picture;

QString kindOfFiling(Integer sequence) {
    return sequence == 0 ? QStringLiteral("ORIGINAL") : QStringLiteral("RECTIFICATIVA");
}

QString monthText(Integer month) {
    // The width 2 is a minimum with zero fill: month 3 gives "03", while 123 would keep all three
    // digits as "123".
    return QStringLiteral("%1").arg(int(month), 2, 10, QLatin1Char('0'));
}

QString controlSystemCaption(Integer ibPram) {
    switch (ibPram) {
        case 1:
            return QStringLiteral("PRAM");
        case 2:
            return QStringLiteral("VEX");
        case 3:
            return QStringLiteral("RESTO");
        default:
            return {};
    }
}

QString balanceCaption(const Currency& amount) {
    if (amount > Currency(0)) return QStringLiteral("Saldo a Favor de la KTV");
    if (amount == Currency(0)) return QStringLiteral("Saldo");
    return QStringLiteral("Saldo a Favor del Contribuyente");
}

// Only the trailing blanks are cut, so "P  " counts as "P" but "p" or " P" choose nothing. Worked
// case: with "P" and DJMTotal 0, the upper copy gets None and the lower copy gets PresentsAndPays.
PaymentChoice paymentChoice(const QString& djmPOoP, const Currency& djmTotal, Copy copy) {
    const QString option = qz_strf_mod::RTrim(djmPOoP);
    if (option == u"P") {
        if (copy == Copy::Upper && !(djmTotal > Currency(0))) return PaymentChoice::None;
        return PaymentChoice::PresentsAndPays;
    }
    if (option == u"S") return PaymentChoice::PresentsOnly;
    return PaymentChoice::None;
}

QString paymentCaption(PaymentChoice choice) {
    switch (choice) {
        case PaymentChoice::PresentsAndPays:
            // The literal is upper-cased on each call, which gives "PRESENTA Y PAGA".
            return upper(QStringLiteral("Presenta y Paga"));
        case PaymentChoice::PresentsOnly:
            return upper(QStringLiteral("Solo Presenta"));
        case PaymentChoice::None:
            break;
    }
    return {};
}

QString paymentDateText(PaymentChoice choice, const Date& paymentDate) {
    // The date is formatted before the switch, even when None then discards it.
    const QString date = qzdtfun_mod::FormatDate(paymentDate, qzfield::ShortDatePicture);
    switch (choice) {
        case PaymentChoice::PresentsAndPays:
            // The date follows the arrow directly, with no blank between them.
            return upper(QStringLiteral("Intereses calculados a fecha -->") + date);
        case PaymentChoice::PresentsOnly:
            return upper(QStringLiteral("Fecha de Presentacion -->") + date);
        case PaymentChoice::None:
            break;
    }
    return {};
}

Words amountInWords(PaymentChoice choice, const Currency& depositTotal) {
    Words w;
    // For any other choice, w keeps its default empty strings. When the amount is spelled,
    // PPESOS_MOD sets each line to begin with a blank.
    if (choice == PaymentChoice::PresentsAndPays) PPESOS_MOD::Execute(depositTotal, w.line1, w.line2);
    return w;
}

// Both overloads run alike: the value is formatted through the picture, and the text is passed to
// SwapSeparators with "." and "W".
QString printed(const Currency& value, const QString& picture) {
    return qz_stdfu_mod::SwapSeparators(QStringLiteral("."), QStringLiteral("W"),
                                        qz_stdfu_mod::FormatWithPicture(value, picture));
}

QString printed(double value, const QString& picture) {
    return qz_stdfu_mod::SwapSeparators(QStringLiteral("."), QStringLiteral("W"),
                                        qz_stdfu_mod::FormatWithPicture(value, picture));
}

QString upper(const QString& text) {
    return text.toUpper();
}

}  // namespace form_wording
