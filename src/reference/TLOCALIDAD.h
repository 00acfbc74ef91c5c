// TLOCALIDAD: the locality form ("Localidad"). Adds a locality with the code its caller
// proposes, or changes the province, name and postal code of an existing one; a postal code
// may belong to one locality only, and a locality that a taxpayer uses is never deleted.
#pragma once

#include <QString>

#include "frame/forms/TransactionForm.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TLOCALIDAD : public TransactionForm {
    Q_OBJECT
public:
    TLOCALIDAD();

    // Mode "INS" with the proposed code or "UPD" with an existing one ("DLT" and "DSP" work
    // too); both handed back on close.
    static Integer QZObjDsp(QString& frQz_mode, Integer& frAV7Loccod);

    Integer frAV7Loccod = 0;

    // The form's own events: start, after a successful write.
    void U110R2();
    void U120R2();

protected:
    QString tableName() const override { return QStringLiteral("LOCALIDAD"); }
    QString indexName() const override { return QStringLiteral("ILOCALIDAD"); }
    Integer tableNumber() const override { return 4; }
    QList<qzdb::Value> keyParameters() const override { return {qzdb::Value(int(frAV7Loccod))}; }
    QString checkField(int k) override;
    void U11() override { U110R2(); }
    void U12() override { U120R2(); }

    QRect designedClientArea() const override { return QRect(45, 420, 5520, 2430); }
    void prepareControls() override;

private:
    QLineEdit* edtQZA74 = nullptr;
    QComboBox* cmbQZA77 = nullptr;
    QLineEdit* edtQZA75 = nullptr;
    QLineEdit* edtQZA76 = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QZDCJET provinces_;
};
