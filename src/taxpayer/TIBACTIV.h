// TIBACTIV: the activity form ("Actividades del Contribuyente"). Adds an activity with the number
// its caller proposes ("INS") or changes one ("UPD"): type, nomenclature code, start and end,
// and the exemption with its resolution and period. The activity's special-unit lines are kept
// in step inside the same transaction as the row: a new activity gets its code's lines, a
// changed code has its old lines replaced and its totals recomputed, and a failure of any of
// these leaves the row, the lines and the totals as they were. It closes after every write.
#pragma once

#include <QString>
#include <memory>

#include "frame/forms/TransactionForm.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TIBACTIV : public TransactionForm {
    Q_OBJECT
public:
    TIBACTIV();
    ~TIBACTIV() override;

    // All by reference and handed back on close; in "INS" the type comes back as the one the
    // form proposed (1 for activity 1, else 2).
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV8Ibcuit, Integer& frAV7Ibactiv,
                            Integer& frAV10Ibacti);

    // The two code lists of an activity: type 1 "PRINCIPAL", 2 "SECUNDARIA"; exemption 0
    // "Gravada", 2 "Exenta".
    static void fillCodeLists(QZDCJET& types, QZDCJET& exemptions);

    Currency frAV8Ibcuit;
    Integer frAV7Ibactiv = 0;
    Integer frAV10Ibacti = 0;

    void U110I2();  // zoom: the nomenclature query, then on to the start date
    void U120I2();  // start event
    void U130I2();  // after a write
    void U140I2();  // "Busco": the field being edited taken, all values shown again

protected:
    QString tableName() const override { return QStringLiteral("IBACTIV"); }
    QString indexName() const override { return QStringLiteral("IIBACTIV"); }
    QList<qzdb::Value> keyParameters() const override;
    QString checkField(int k) override;
    bool writeWithinTransaction() override;
    // Stored only while the taxpayer is in the register (another copy may have deleted it).
    bool parentStillThere() override;
    void U11() override { U120I2(); }
    void U12() override { U130I2(); }

    QRect designedClientArea() const override { return QRect(45, 360, 8130, 4305); }
    Qt::WindowFlags subWindowFlags() const override;
    void prepareControls() override;
    void loadPictures() override;
    void startRoutine() override;
    void onUnload() override;
    void afterMenuKey(Integer& KeyCode, Integer Shift) override;

private:
    bool exempt() const;
    // The exemption choice on the screen: the six boxes locked and zero for "Gravada", open
    // with a month 0 turned into 1 for "Exenta".
    void applyExemption();
    // Description and rate of the code on the screen; false when the nomenclature lacks it.
    bool showCodeDetails();
    // The nomenclature query on the code; the code box shows what it hands back.
    void chooseCode();
    Long codeOnScreen() const;

    QLineEdit* edtQZA5 = nullptr;
    QPlainTextEdit* edtQZA6 = nullptr;
    QLineEdit* edtQZA7 = nullptr;
    QComboBox* cmbQZA17 = nullptr;
    QLineEdit* edtQZA18 = nullptr;
    QLineEdit* edtQZA19 = nullptr;
    QComboBox* cmbQZA132 = nullptr;
    QList<QLineEdit*> exemptionBoxes_;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QPushButton* Btn_zoom = nullptr;
    QLabel* background_ = nullptr;
    QZDCJET types_;
    QZDCJET exemptions_;

    Date IbFecInicio;        // the taxpayer's start of activities
    Integer unitsMode_ = 0;  // for the unit lines: 0 keep them, 1 remove them
    Integer queryOption_ = 0;
    std::unique_ptr<qzdb::Recordset> nomenclature_;
};
