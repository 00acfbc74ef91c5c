// TIBDJRETEN: the retention form "Retenciones". Changes one stored retention certificate of a
// return (IBDJRETEN), always in "UPD": the agent, the date and the amount; the certificate itself
// (branch, number, year) stays as stored and only shows. Each field is checked as the focus
// passes it and again at the confirm; no duplicate search and no due-date rule apply here.
//
// Invariants:
// - A row whose stored certificate the locked boxes cannot mend (number 0 with a year, a year
//   before 2000 or after the current one) is never written: its year step refuses it.
// - The write is the frame's: under the row's lock, after comparing the six values with those
//   read at loading; the totals and the next number follow only a committed write.
#pragma once

#include "deductions/records/DeductionForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TIBDJRETEN : public DeductionForm {
    Q_OBJECT
public:
    TIBDJRETEN();

    // The mode is always "UPD" (handed back so); frAV10Djretn comes back as the return's next
    // free line number after a write.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV9Ibcuit, Integer& frAV7Djmano,
                            Integer& frAV8Djmmes, Integer& frAV11Djmsec, Integer& frAV10Djretn);

protected:
    QString tableName() const override { return QStringLiteral("IBDJRETEN"); }
    QString indexName() const override { return QStringLiteral("IIBDJRETEN"); }
    QString checkField(int k) override;
    void afterRowRead() override;
    void prompt() override { chooseAgent(AgentField); }
    QRect designedClientArea() const override { return QRect(45, 420, 6000, 3240); }

private:
    enum {
        AgentField = NumberField + 1,
        BranchField,
        CertificateField,
        CertificateYearField,
        DateField,
        AmountField
    };

    QString yearStep() const;
    QString dateStep() const;

    QLineEdit* edtQZA57 = nullptr;
    QLineEdit* edtQZA59 = nullptr;
    QLineEdit* edtQZA58 = nullptr;
    QLineEdit* edtQZA121 = nullptr;
    QLineEdit* edtQZA244 = nullptr;
    QLineEdit* edtQZA60 = nullptr;
    QLineEdit* edtQZA61 = nullptr;
    QLineEdit* edtQZA62 = nullptr;
    QLineEdit* edtQZA63 = nullptr;
    QPushButton* Consulta01 = nullptr;
};
