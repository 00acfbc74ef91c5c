// WDATOS: the new-taxpayer sheet "Datos del Contribuyente". The user types a CUIT that is not
// yet registered, fills the taxpayer's data page and saves: the master row is inserted and the
// taxpayer sheet WDATOS2 opens on it; when the sheet closes, this form closes too.
//
// Invariants:
// - Nothing is written but by a save whose checks all passed; a refused or failed insert
//   keeps the form open with every value and the display type as it was.
// - The CUIT held is 0 or one that passed the check digit and is not registered: the CUIT
//   rule runs on every exit from the box and puts anything else back to 0.
// - While the locality list or the taxpayer sheet is open from here, a close is refused.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "frame/forms/ListSheet.h"
#include "taxpayer/TaxpayerDataPage.h"

class NewTaxpayerUnitLines;

class WDATOS : public ListSheet {
    Q_OBJECT
public:
    WDATOS();

    // Both by reference: the display type (1 new taxpayer; 2 or 3 show the caller's CUIT
    // locked, without a save) and the caller's CUIT, handed back unchanged. After a save that
    // went on to the taxpayer sheet the display type comes back as 2.
    static Integer QZObjDsp(Integer& frAV37Xtipo, Currency& frAV38Ibcuit);

    Integer Xtipo = 0;
    Currency callerCuit;

    TaxpayerDataPage* page() const { return page_; }

    void U15V033();  // save
    void U29V032();  // CUIT rule
    void U17V032();  // name rule
    void U25V032();  // natural-person role chosen

    void Qz_Enter_exec(Integer& ValCurrCell) override;

    void readCurrentField() override;
    void redisplay() override;
    void beforeListLoad() override;

protected:
    QRect designedClientArea() const override { return QRect(45, 420, 10380, 6300); }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startRoutine() override;  // UPV032, then U16V033

private:
    // The person type, roles, signer's CUIT and legal form the CUIT's prefix calls for.
    void applyCuitPrefix();
    void putInTabOrder();

    TaxpayerDataPage* page_;
    QFrame* cuitFrame_;
    QLineEdit* nameBox_;
    QTabBar* Grid1;
    QList<QFrame*> frames_;
    NewTaxpayerUnitLines* activities_;
    NewTaxpayerUnitLines* units_;
    QPushButton* Grabo;
    QPushButton* Btn_refresh;
    QPushButton* Btn_cancel;
    QLabel* bmp2;
};
