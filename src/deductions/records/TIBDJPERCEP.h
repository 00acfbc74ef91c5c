// TIBDJPERCEP: the perception form "Carga de Percepciónes". Changes one stored perception
// document of a return (IBDJPERCEP) in "UPD", as its caller uses it; "INS" (a series under the
// next line numbers, with the duplicate search), "DLT" (asked, then deleted with the totals)
// and "DSP" (shown only) work as well.
//
// Invariants:
// - The kind of document decides which identifying boxes are open: in "UPD" the certificate
//   number and year never are, so a row switched to kind 1 keeps its year at 0 and is refused.
// - The agents "P-106" and "P-045" issue service documents only: their rows are kind 3, and the
//   kind list stays locked while the form is open once such an agent was met.
// - A date that breaks the period rule or lies more than 12 months before the due date passes
//   its field but keeps Btn_enter disabled until a date that passes both is checked.
#pragma once

#include "deductions/records/DeductionForm.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TIBDJPERCEP : public DeductionForm {
    Q_OBJECT
public:
    TIBDJPERCEP();

    // frAV10Djpern comes back as the return's next free line number after a write; the due
    // date comes back without its time of day.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV11Ibcuit, Integer& frAV7Djmano,
                            Integer& frAV8Djmmes, Integer& frAV9Djmsec, Integer& frAV10Djpern,
                            Date& frAV16Fecven);

    // The kinds of document.
    enum DocumentKind : Integer { WithCertificate = 1, FromSupplier = 2, ForService = 3 };

protected:
    QString tableName() const override { return QStringLiteral("IBDJPERCEP"); }
    QString indexName() const override { return QStringLiteral("IIBDJPERCEP"); }
    QString checkField(int k) override;
    void afterRowRead() override;
    void agentFound(const QString& code) override;
    void prompt() override { chooseAgent(AgentField); }
    void U11() override;
    void loadReferencedValues() override;
    void startRoutine() override;
    void qz_Init_all() override;
    void prepareControls() override;
    void onUnload() override;
    QRect designedClientArea() const override { return QRect(45, 360, 6240, 4530); }

private:
    enum {
        AgentField = NumberField + 1,
        KindField,
        DateField,
        CertificateField,
        CertificateYearField,
        InvoiceBranchField,
        InvoiceNumberField,
        ServiceField,
        AmountField
    };

    Integer kind() const { return Integer(field(KindField).screen.toInt64()); }
    // The identifying boxes open or locked: by the kind alone (a click in the list), or by the
    // mode's rule once the kind is checked.
    void lockByKind(bool byKindAlone);
    // The values the kind does not use set to 0.
    void clearUnusedByKind();
    void forceServiceKind();
    QString dateStep();
    QString amountStep();
    void kindClicked();

    Date dueDate;
    QZDCJET kinds_;

    QLineEdit* edtQZA46 = nullptr;
    QLineEdit* edtQZA49 = nullptr;
    QLineEdit* edtQZA48 = nullptr;
    QLineEdit* edtQZA122 = nullptr;
    QComboBox* cmbQZA47 = nullptr;
    QLineEdit* edtQZA112 = nullptr;
    QLineEdit* edtQZA50 = nullptr;
    QLineEdit* edtQZA51 = nullptr;
    QLineEdit* edtQZA52 = nullptr;
    QLineEdit* edtQZA53 = nullptr;
    QLineEdit* edtQZA54 = nullptr;
    QLineEdit* edtQZA56 = nullptr;
    QPushButton* Consulta01 = nullptr;
};
