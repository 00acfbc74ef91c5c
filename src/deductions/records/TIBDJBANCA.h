// TIBDJBANCA: the bank-collection form "Carga de Bancarización". Enters the collections of a
// return one after another ("INS": each save takes the next line number and clears the form
// for the next one) or changes one ("UPD": closes after the save). A collection names one of
// the taxpayer's own accounts (IBCBU); the account's bank (AGENTES) bounds its date.
//
// Invariants:
// - The account is the taxpayer's exactly as stored (case and all); an account of another
//   taxpayer, or whose bank is missing, is refused. The account's state is not looked at.
// - The duplicate search runs outside "UPD" and only for amounts above 0.
#pragma once

#include "deductions/records/DeductionForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TIBDJBANCA : public DeductionForm {
    Q_OBJECT
public:
    TIBDJBANCA();

    // "INS" or "UPD"; frAV7Djbannr comes back as the return's next free line number once a
    // collection was saved.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV11Ibcuit, Integer& frAV8Djmano,
                            Integer& frAV9Djmmes, Integer& frAV10Djmsec, Integer& frAV7Djbannr);

protected:
    QString tableName() const override { return QStringLiteral("IBDJBANCA"); }
    QString indexName() const override { return QStringLiteral("IIBDJBANCA"); }
    Integer keyCheck(int k) override;
    QString checkField(int k) override;
    void afterRowRead() override { showBank(); }
    // Consulta01 and "Traer": the taxpayer's accounts (WBANCOS); F4: the selection list (WQZ00Z1).
    void prompt() override;
    void promptFromKey() override;
    void openLookups() override;
    void closeLookups() override;
    void qz_Init_all() override;
    QRect designedClientArea() const override { return QRect(45, 360, 5955, 2940); }

private:
    enum { CbuField = NumberField + 1, DateField, AmountField };

    // The bank code of the taxpayer's account `cbu`; false when the taxpayer has no such account.
    bool findAccount(const QString& cbu, QString& bank) const;
    // The account's bank looked up and shown, without a message.
    void showBank();
    QString cbuStep();
    QString dateStep() const;
    QString amountStep();
    void setCbu(const QString& cbu);

    QString AGAgente;  // the bank of the account
    std::unique_ptr<qzdb::Recordset> accounts_;

    QLineEdit* edtQZA26 = nullptr;
    QLineEdit* edtQZA149 = nullptr;
    QLineEdit* edtQZA115 = nullptr;
    QLineEdit* edtQZA116 = nullptr;
    QLineEdit* edtQZA117 = nullptr;
    QLineEdit* edtQZA30 = nullptr;
    QLineEdit* edtQZA31 = nullptr;
    QPushButton* Consulta01 = nullptr;
};
