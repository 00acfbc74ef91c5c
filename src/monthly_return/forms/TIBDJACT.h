// TIBDJACT: the activity-line form ("Determinación por Actividad"). The user types the base of
// one line of a return (IBDJACT); the form shows the line's activity, finds its status in the
// return's period once per opening, applies the line rule of the calculation module at every
// load of the line and every check of the base, warns of a tax below the month's floor, and
// writes the line back.
//
// Invariants:
// - Always on the line the caller names, in "UPD". A line gone meanwhile is taken as a new line
//   ("INS", values 0) and Grabar inserts it, but only while its return's header is there: a
//   deleted return is never given an orphan line.
// - The tax and the rate on the screen are the module's rule over the base and the status; the
//   form does no arithmetic of its own.
// - The seven values are handed back exactly as they came.
//
// Field numbers of the chain: 1-6 the line's key (no box), 7 the base, 8-10 rate, tax and
// units (shown, never typed), 11 the one-character box, 12-14 the spare columns kept as read.
#pragma once

#include <QString>

#include "frame/forms/TransactionForm.h"
#include "monthly_return/records/ActivityRow.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TIBDJACT : public TransactionForm {
    Q_OBJECT
public:
    TIBDJACT();

    static Integer QZObjDsp(Currency& frAV8Ibcuit, Integer& frAV9Djmano, Integer& frAV10Djmmes,
                            Integer& frAV11Djmsec, Integer& frAV12Ibacti, Integer& frAV13Djanro,
                            Integer& frAV15Ibacti);

    // The minimum warning: its fixed opening followed by the citation of [Texts] MinimumCitation.
    static QString minimumWarningText();

    Currency frAV8Ibcuit;
    Integer frAV9Djmano = 0;
    Integer frAV10Djmmes = 0;
    Integer frAV11Djmsec = 0;
    Integer frAV12Ibacti = 0;
    Integer frAV13Djanro = 0;
    Integer frAV15Ibacti = 0;

    // The activity's status in the return's period as looked up at the opening.
    const QString& activityStatus() const { return status_; }

protected:
    QString tableName() const override { return QStringLiteral("IBDJACT"); }
    QString indexName() const override { return QStringLiteral("IIBDJACT"); }
    Integer tableNumber() const override { return 16; }
    QList<qzdb::Value> keyParameters() const override;
    int keyCheckField() const override { return LineKeyField; }
    QString checkField(int k) override;
    void U11() override { U110J2(); }
    void U12() override { U120J2(); }
    void loadReferencedValues() override { SA0J18(); }
    void afterRowRead() override { applyLineRule(); }
    bool keepsMissingRowAsNew() override { return returnStillThere(); }
    bool parentStillThere() override { return returnStillThere(); }

    QRect designedClientArea() const override { return QRect(45, 360, 11295, 3450); }
    // No control box: the form closes through Grabar, Cancelar or Esc.
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderWithoutControlBoxFlags(); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;

    // The form's own routines.
    void U110J2();
    void U120J2() { closeRequest = QzTrue; }
    void SA0J18();
    Integer VA0J0I01() { return VA(LineKeyField); }
    void VA0J0I02();

private:
    static constexpr int LineKeyField = 6;
    static constexpr int BaseField = 7;
    static constexpr int RateField = 8;
    static constexpr int TaxField = 9;

    void applyLineRule();
    bool returnStillThere() const;
    void showActivity();

    monthly_return::ActivityRow activity_;
    QString ActDes;
    Currency ActAlic;
    QString status_;

    QLabel* bmp2 = nullptr;
    QLabel* Titulo = nullptr;
    QComboBox* cmbQZA132 = nullptr;
    QFrame* Rect33 = nullptr;
    QFrame* Rect36 = nullptr;
    QFrame* Rect3 = nullptr;
    QLineEdit* edtQZA5 = nullptr;
    QLineEdit* edtQZA6 = nullptr;
    QLineEdit* edtQZA7 = nullptr;
    QLineEdit* edtQZA18 = nullptr;
    QLineEdit* edtQZA19 = nullptr;
    QLineEdit* edtQZA137 = nullptr;
    QLineEdit* edtQZA136 = nullptr;
    QLineEdit* edtQZA139 = nullptr;
    QLineEdit* edtQZA138 = nullptr;
    QList<QLabel*> exemptionLabels_;  // Txtexe1 to Txtexe5
    QLabel* lbl16 = nullptr;
    QLabel* Txt_bimponible = nullptr;
    QLineEdit* edtQZA146 = nullptr;
    QLineEdit* edtQZA25 = nullptr;
    QLineEdit* edtQZA298 = nullptr;
    QLineEdit* edtQZA147 = nullptr;
    QLineEdit* edtQZA145 = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_enter1 = nullptr;
    QZDCJET exemptions_;
};
