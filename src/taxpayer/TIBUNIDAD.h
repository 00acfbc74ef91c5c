// TIBUNIDAD: the special-unit form ("Unidades Especiales"). Edits one special-unit line of a
// taxpayer's activity in "UPD": shows the activity's code, the line's category and its amounts
// per unit, takes the number of units and derives the line's two annual minimums from the
// current MINESP amounts (exact to four decimals), writes the line and recomputes the
// activity's special minimum. Its other modes are the transaction form's own.
//
// Invariants:
// - The minimums shown and written are derived from the quantity each time "Cantidad" is
//   validated; only while the quantity is 0 may the user type them, and once a non-zero
//   quantity is loaded or validated both boxes stay locked until the form closes.
// - A quantity that would bring the activity's total of units above 9999 (the return line's
//   four digits) is refused, like a negative one.
// - The activity's minimum is recomputed only after a write that succeeded.
#pragma once

#include <QString>

#include "frame/forms/TransactionForm.h"
#include "taxpayer/SpecialUnitLookups.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TIBUNIDAD : public TransactionForm {
    Q_OBJECT
public:
    TIBUNIDAD();

    // All by reference and handed back unchanged on close.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV8Ibcuit, Integer& frAV7Ibactiv,
                            Integer& frAV10Uninro);

    Currency frAV8Ibcuit;
    Integer frAV7Ibactiv = 0;
    Integer frAV10Uninro = 0;

    // The most units an activity may hold over all its lines.
    static constexpr int MaxActivityUnits = 9999;

    void U110Q2();  // start event
    void SA0Q40();  // the activity's code
    void U120Q2();  // after the write

protected:
    QString tableName() const override { return QStringLiteral("IBUNIDAD"); }
    QString indexName() const override { return QStringLiteral("IIBUNIDAD"); }
    QList<qzdb::Value> keyParameters() const override {
        return {qzdb::Value(frAV8Ibcuit), qzdb::Value(int(frAV7Ibactiv)), qzdb::Value(int(frAV10Uninro))};
    }
    QString checkField(int k) override;
    // Stored only while the taxpayer is in the register (another copy may have deleted it).
    bool parentStillThere() override;
    void U11() override;
    void U12() override { U120Q2(); }
    void OR() override;

    QRect designedClientArea() const override { return QRect(45, 420, 4845, 3375); }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void loadPictures() override;
    void onUnload() override;

private:
    QString VA0Q1401();  // the line: read, category, minimums derived
    QString VA0Q1402();  // "Cantidad"
    void deriveMinimums();
    void lockMinimums();
    void showAll();
    // The units of the activity's other lines, as stored.
    int64_t otherLinesUnits() const;

    QLabel* bmp = nullptr;
    QLineEdit* edtQZA5 = nullptr;
    QLineEdit* edtQZA99 = nullptr;
    QLineEdit* edtQZA101 = nullptr;
    QLineEdit* edtQZA100 = nullptr;
    QLineEdit* edtQZA156 = nullptr;
    QLineEdit* edtQZA321 = nullptr;
    QLineEdit* edtQZA322 = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_cancel = nullptr;

    SpecialUnitLookups lookups_;
    Long ActCod = 0;
    SpecialUnitLookups::Category category_;
    // What PACTUALIZAMINIMO_MOD hands back; never shown.
    Integer totalUnits_ = 0;
    Currency monthlyMinimum_;
    Currency monthlyMinimum2013_;
};
