// TIBSALDO: the previous-balance form "Carga de Saldo Anterior". Adds ("INS"), changes ("UPD"),
// deletes ("DLT", asked at once) or shows ("DSP") the balance row of a return, one row per
// opening; after a write the return's previous-balance total follows and the form closes.
//
// Invariants:
// - A new row is proposed its origin month and year (the month before the return's) and its
//   amount (the credit left by that month) once, while Avisa is 0; "UPD" and "DLT" show and
//   keep the stored row, so changing only the remarks never overwrites the balance.
// - The fields no box shows (compensation flag and amount, the two spare fields) are 0 and
//   empty on a new row and written back as stored on a changed one.
// - Amount and origin are stored as typed: no check of range or consistency.
#pragma once

#include "deductions/records/DeductionForm.h"

class QLineEdit;

class TIBSALDO : public DeductionForm {
    Q_OBJECT
public:
    TIBSALDO();

    // frAV16Avisa comes back as the proposal left it: 1 when the month before has returns,
    // 2 when it has none, as handed in when no proposal ran. frAV17Pri non-zero (the taxpayer
    // has several returns) locks the origin. The other parameters come back as handed in.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV10Ibcuit, Integer& frAV7Djmano,
                            Integer& frAV8Djmmes, Integer& frAV9Djmsec, Integer& frAV11Ibsald,
                            Integer& frAV16Avisa, Integer& frAV17Pri);

protected:
    QString tableName() const override { return QStringLiteral("IBSALDO"); }
    QString indexName() const override { return QStringLiteral("IIBSALDO"); }
    QString checkField(int k) override;
    void U11() override;
    void loadReferencedValues() override;
    bool recomputeTotals() override;
    bool oneRowPerOpening() const override { return true; }
    bool popupAllowedFor(int k) const override;
    QStringList startFocusNames() const override { return {QStringLiteral("edtQZA160")}; }
    QRect designedClientArea() const override { return QRect(45, 360, 5940, 2820); }

private:
    enum {
        AmountField = NumberField + 1,
        OriginMonthField,
        OriginYearField,
        OriginSequenceField,
        RemarksField
    };

    bool isOriginField(int k) const { return k >= OriginMonthField && k <= OriginSequenceField; }
    void lockOrigin(bool readOnly);
    void propose();

    Integer Avisa = 0;
    Integer Pri = 0;

    QLineEdit* edtQZA158 = nullptr;
    QLineEdit* edtQZA159 = nullptr;
    QLineEdit* edtQZA161 = nullptr;
    QLineEdit* edtQZA162 = nullptr;
    QLineEdit* edtQZA166 = nullptr;
    QLineEdit* edtQZA160 = nullptr;
};
