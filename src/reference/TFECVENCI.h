// TFECVENCI: the due-date form ("Fecha de Vencimientos"). Adds due dates one after another
// ("INS") or changes the due date of one row ("UPD"); its key is category, last CUIT digit,
// year and month, complete once the month is validated. FecDesc is kept as read and never
// shown.
#pragma once

#include <QString>

#include "frame/forms/TransactionForm.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TFECVENCI : public TransactionForm {
    Q_OBJECT
public:
    TFECVENCI();

    // Hands back the mode and the four values exactly as it received them.
    static Integer QZObjDsp(QString& frQz_mode, Integer& frAV7Feccat, Integer& frAV8Fecdig,
                            Integer& frAV9Fecpano, Integer& frAV10Fecpme);

    Integer frAV7Feccat = 0;
    Integer frAV8Fecdig = 0;
    Integer frAV9Fecpano = 0;
    Integer frAV10Fecpme = 0;

protected:
    QString tableName() const override { return QStringLiteral("FECVENCI"); }
    QString indexName() const override { return QStringLiteral("IFECVENCI"); }
    QList<qzdb::Value> keyParameters() const override;
    int keyCheckField() const override { return 4; }  // the month completes the key

    QRect designedClientArea() const override { return QRect(45, 420, 5085, 2430); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void prepareControls() override;

private:
    QComboBox* cmbQZA140 = nullptr;
    QLineEdit* edtQZA141 = nullptr;
    QLineEdit* edtQZA142 = nullptr;
    QLineEdit* edtQZA143 = nullptr;
    QLineEdit* edtQZA144 = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QZDCJET categories_;
};
