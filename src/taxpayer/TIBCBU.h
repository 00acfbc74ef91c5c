// TIBCBU: the bank-account form "CBU del Contribuyente". Keeps one IBCBU row of the taxpayer
// its caller names. A new CBU is taken as typed (any text of up to 22 characters; only a blank
// one is refused, through the bank rule) and gives the account number, the account type and
// the bank, derived anew each time the CBU box is left; the type must be in TIPOCUENTA and the
// bank in AGENTES (with the bank chooser offered). In "UPD" another CBU of the taxpayer typed
// into the CBU box switches to that account and one it does not hold ends the form. A delete
// checks the key only, so an account whose bank or type has gone can still be deleted, and is
// refused while a bank collection of the same taxpayer names the CBU.
#pragma once

#include <QString>
#include <memory>

#include "frame/forms/TransactionForm.h"
#include "runtime/QZDCJET.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace qzdb {
class Recordset;
}

class TIBCBU : public TransactionForm {
    Q_OBJECT
public:
    TIBCBU();
    ~TIBCBU() override;

    // Mode "INS" (with an empty CBU), "UPD" or "DLT", the taxpayer's CUIT and the CBU; all
    // handed back on close.
    static Integer QZObjDsp(QString& frQz_mode, Currency& frAV7Ibcuit, QString& frAV11Cbunro);

    // The number a text begins with, read as the CBU's parts are: blanks are skipped, digits
    // are taken, and any other character ends the number (0 without digits).
    static int64_t leadingNumber(const QString& text);

    Currency frAV7Ibcuit;
    QString frAV11Cbunro;

    // The bank's name and CUIT, as last looked up.
    QString AGNombre;
    Currency AGCuit;

    void U110Z2();   // bank search: the chooser, then the bank's name
    void U120Z2();   // start event
    void U130Z2();   // after a write: the form closes
    void U140Z35();  // after a valid bank code: the bank's name

protected:
    QString tableName() const override { return QStringLiteral("IBCBU"); }
    QString indexName() const override { return QStringLiteral("IIBCBU"); }
    QList<qzdb::Value> keyParameters() const override;
    int keyCheckField() const override { return CbuField; }
    Integer keyCheck(int k) override;  // VA0Z0Z01
    QString checkField(int k) override;
    // Stored only while the taxpayer is in the register (another copy may have deleted it).
    bool parentStillThere() override;
    QStringList startFocusNames() const override;
    void U11() override { U120Z2(); }
    void U12() override { U130Z2(); }

    QRect designedClientArea() const override { return QRect(45, 420, 8760, 2025); }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void onUnload() override;
    void afterMenuKey(Integer& KeyCode, Integer Shift) override;

private:
    // Field numbers in validation order; the CUIT is the key's first field and has no box.
    enum { CuitField = 1, CbuField, ActiveField, TypeField, AccountField, BankField };

    void openLookups();
    void closeLookups();
    void deriveFromCbu();
    // Opens the bank chooser on the bank code and shows the code it hands back.
    void chooseBank();
    void setBankCode(const QString& code);
    void showBankName();
    bool lookUpBank(const QString& code);

    QLabel* background = nullptr;
    QLineEdit* edtQZA149 = nullptr;
    QCheckBox* chkQZA284 = nullptr;
    QComboBox* dynQZA285 = nullptr;
    QLineEdit* edtQZA283 = nullptr;
    QLineEdit* edtQZA115 = nullptr;
    QLineEdit* edtQZA117 = nullptr;
    QPushButton* Btn_bbanco = nullptr;
    QPushButton* Btn_enter = nullptr;
    QPushButton* Btn_cancel = nullptr;
    QZDCJET types_;
    std::unique_ptr<qzdb::Recordset> typesTable_, agentsTable_, taxpayers_;
};
