// The rules of wording of the printed monthly return form: small pure functions from the
// stored values to the texts the form prints. Texts compare after their trailing blanks are
// cut, with case significant.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace form_wording {

// "ORIGINAL" for sequence 0, "RECTIFICATIVA" for any other.
QString kindOfFiling(Integer sequence);
// The month in two digits ("03").
QString monthText(Integer month);
// The control system of IbPram: 1 "PRAM", 2 "VEX", 3 "RESTO"; nothing for any other.
QString controlSystemCaption(Integer ibPram);
// By the sign of a balance: "Saldo a Favor de la KTV", "Saldo", "Saldo a Favor del Contribuyente".
QString balanceCaption(const Currency& amount);

enum class Copy { Upper, Lower };

// What DJMPOoP chooses for one copy. "P" presents and pays, on the upper copy only while
// DJMTotal is above 0 (the lower copy takes it whatever DJMTotal is); "S" presents only.
enum class PaymentChoice { None, PresentsAndPays, PresentsOnly };
PaymentChoice paymentChoice(const QString& djmPOoP, const Currency& djmTotal, Copy copy);

// The payment caption and the payment date text, upper-cased; empty for PaymentChoice::None.
QString paymentCaption(PaymentChoice choice);
QString paymentDateText(PaymentChoice choice, const Date& paymentDate);

// The two lines of the amount in words, spelled only when the copy presents and pays; else
// both empty.
struct Words {
    QString line1, line2;
};
Words amountInWords(PaymentChoice choice, const Currency& depositTotal);

// A number through a form picture, with the locale's decimal separator (the program's own
// panels always write "."). Dates go through qzdtfun_mod::FormatDate.
QString printed(const Currency& value, const QString& picture);
QString printed(double value, const QString& picture);

// The form's pictures.
extern const QString AmountPicture;      // qzfield::amount(11)
extern const QString DeductionsPicture;  // qzfield::amount()
extern const QString RatePicture;        // qzfield::rate()
extern const QString CodePicture;        // qzfield::number(6): ActCod, IbReg
extern const QString DoorPicture;        // qzfield::number(5): IbPuerta
extern const QString YearPicture;        // qzfield::count(4): DJMAno, DJACantUni
extern const QString DigitPicture;       // qzfield::digit(): DJMSec, IbMop
extern const QString CuitPicture;        // qzfield::cuit()

// Texts the form prints upper-cased.
QString upper(const QString& text);

}  // namespace form_wording
