// TIBSOCIOS: the partner form ("Socios"). Adds the partner whose number the partners tab
// proposes, changes one, or deletes one after the question; the taxpayer's CUIT and the
// partner number always come from the caller and are never typed.
//
// Invariants:
// - A partner is stored only with a CUIT above 0 that passes the CUIT check; a delete checks
//   only that the row is there, so a partner stored with a bad CUIT can still be removed.
// - SocioPorc is never shown: a new partner gets 0, a change writes back what was read.
#pragma once

#include <QString>

#include "frame/forms/TransactionForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TIBSOCIOS : public TransactionForm {
    Q_OBJECT
public:
    TIBSOCIOS();

    // Mode "INS", "UPD" or "DLT", the taxpayer's CUIT and the partner number; all handed back.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV7Ibcuit, Integer& frAV8Socionr);

    Currency frAV7Ibcuit;
    Integer frAV8Socionr = 0;

protected:
    QString tableName() const override { return QStringLiteral("IBSOCIOS"); }
    QString indexName() const override { return QStringLiteral("IIBSOCIOS"); }
    QList<qzdb::Value> keyParameters() const override;
    // The number box is the key the user sees; the taxpayer's CUIT stands behind it.
    int keyCheckField() const override;
    QString checkField(int k) override;
    // Stored only while the taxpayer is in the register (another copy may have deleted it).
    bool parentStillThere() override;
    void U12() override { closeRequest = QzTrue; }  // U110P2: the form closes after a write

    QRect designedClientArea() const override { return QRect(45, 420, 8895, 2430); }
    Qt::WindowFlags subWindowFlags() const override;
    void prepareControls() override;
    void loadPictures() override;

private:
    QLineEdit* edtQZA92;
    QLineEdit* edtQZA93;
    QLineEdit* edtQZA94;
    QLineEdit* edtQZA95;
    QLineEdit* edtQZA96;
    QLineEdit* edtQZA97;
    QLabel* lbl12;
    QLabel* background_;
    QPushButton* Btn_enter;
    QPushButton* Btn_cancel;
};
