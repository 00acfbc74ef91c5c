// TIBDESGRA: the deduction-by-law form "Carga de Desgravacion". Adds ("INS"), changes ("UPD")
// or deletes ("DLT", asked at once) one deduction by law of a return per opening; after a write
// the return's deduction-by-law total follows and the form closes.
//
// Invariants:
// - The amount is never typed: each validation of a percentage other than 0 computes it from
//   the return's determined tax as it stands now (0 without a header); a percentage of 0
//   leaves the amount it had.
// - Percentage, amount and Ley are stored as they stand: no check refuses them.
#pragma once

#include "deductions/records/DeductionForm.h"

class QLineEdit;

class TIBDESGRA : public DeductionForm {
    Q_OBJECT
public:
    TIBDESGRA();

    // "INS", "UPD" or "DLT"; every parameter comes back as handed in.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV11Ibcuit, Integer& frAV8Djmano,
                            Integer& frAV9Djmmes, Integer& frAV10Djmsec, Integer& frAV7Ibdesgr);

protected:
    QString tableName() const override { return QStringLiteral("IBDESGRA"); }
    QString indexName() const override { return QStringLiteral("IIBDESGRA"); }
    Integer keyCheck(int k) override;
    QString checkField(int k) override;
    void U11() override;
    bool recomputeTotals() override;
    bool oneRowPerOpening() const override { return true; }
    QStringList startFocusNames() const override;
    QRect designedClientArea() const override { return QRect(45, 420, 5310, 2145); }

private:
    enum { PercentageField = NumberField + 1, LeyField, AmountField };

    Currency DJMIDet;  // the return's determined tax as last read

    QLineEdit* edtQZA191 = nullptr;
    QLineEdit* edtQZA192 = nullptr;
    QLineEdit* edtQZA194 = nullptr;
    QLineEdit* edtQZA193 = nullptr;
};
