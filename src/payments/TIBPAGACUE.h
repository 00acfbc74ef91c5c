// TIBPAGACUE: the payment-on-account form ("Carga de Pago a Cuenta") on one row of IBPAGACUE.
// Adds a payment to a return ("INS", with the line number its caller proposes), changes one
// ("UPD"), deletes one at once after the question ("DLT") or shows one ("DSP"). A settlement
// may be recorded once per taxpayer and period; the payment date must fall within the
// return's period or before it, or after it for tax paid in. Every confirmed write has the
// return's payments total and balance recomputed and closes the form.
#pragma once

#include <QString>

#include "frame/forms/TransactionForm.h"
#include "runtime/QZDCJET.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TIBPAGACUE : public TransactionForm {
    Q_OBJECT
public:
    TIBPAGACUE();

    // The mode and the payment's key (the return's CUIT, year, month and sequence and the line
    // number); all handed back as received when the form has closed.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV10Ibcuit, Integer& frAV7Djmano,
                            Integer& frAV8Djmmes, Integer& frAV9Djmsec, Integer& frAV11Ibpaga);

    Currency frAV10Ibcuit;
    Integer frAV7Djmano = 0;
    Integer frAV8Djmmes = 0;
    Integer frAV9Djmsec = 0;
    Integer frAV11Ibpaga = 0;

protected:
    QString tableName() const override { return QStringLiteral("IBPAGACUE"); }
    QString indexName() const override { return QStringLiteral("IIBPAGACUE"); }
    QList<qzdb::Value> keyParameters() const override;
    int keyCheckField() const override;
    QString checkField(int k) override;
    void U11() override;
    void U12() override;
    bool writeWithinTransaction() override;
    bool parentStillThere() override;

    QRect designedClientArea() const override { return QRect(45, 420, 8100, 3300); }
    Qt::WindowFlags subWindowFlags() const override;
    void prepareControls() override;

private:
    QString settlementYearCheck();
    QString paymentDateCheck();

    QLineEdit* edtQZA233 = nullptr;
    QComboBox* cmbQZA249 = nullptr;
    QComboBox* cmbQZA255 = nullptr;
    QLineEdit* edtQZA235 = nullptr;
    QLineEdit* edtQZA234 = nullptr;
    QLineEdit* edtQZA236 = nullptr;
    QLineEdit* edtQZA238 = nullptr;
    QLineEdit* edtQZA237 = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QZDCJET types_;
    QZDCJET offices_;
};
