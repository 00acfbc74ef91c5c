// WDATOS2: the taxpayer sheet "Datos del Contribuyente". The "Datos" tab edits the taxpayer's
// master row (TaxpayerDataPage); the other tabs hold the taxpayer's lists, each a ListTab of
// its own in frames qzfrGrid1(2) to (5). The save stores only the master row and closes the
// sheet; a refused or failed save keeps it open with the values as entered.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <memory>
#include <vector>

#include "frame/forms/ListSheet.h"
#include "taxpayer/PartnersTab.h"
#include "taxpayer/TaxpayerDataPage.h"

class ActivitiesTab;
class UnitsTab;
class CbuTab;
namespace qzdb {
class Recordset;
}

class WDATOS2 : public ListSheet {
    Q_OBJECT
public:
    WDATOS2();
    ~WDATOS2() override;

    // Both by reference and handed back on close: the kind of call (2) and the CUIT.
    static Integer QZObjDsp(Integer& frAV37Xtipo, Currency& frAV38Ibcuit);

    Integer Xtipo = 0;
    QString Textoley;  // the notice of the activities tab
    Integer currentTab = 0;

    TaxpayerDataPage* page() const { return page_; }
    QFrame* frame(int number) const { return frames_[number - 1]; }  // 1 to 5
    ActivitiesTab* activities() const { return activities_; }
    UnitsTab* unitsTab() const { return units_; }
    PartnersTab* partners() const { return partners_; }
    // The sheet's read-only recordset on a table, for the lists' look-ups; null while closed.
    qzdb::Recordset* recordset(const QString& table) const;

    void U22V0I2();  // save
    void U24V0I2();  // start event
    void U38V0I2();  // "Grabar": the activities tab, lists reloaded, nothing stored
    void U42V0I2();  // closing warnings

    void Qz_Enter_exec(Integer& ValCurrCell) override;

    void readCurrentField() override;
    void redisplay() override;       // DSV0I2
    void beforeListLoad() override;  // U37V0I2

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 10395, 6315); }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startRoutine() override;  // UPV0I2
    void onUnload() override;
    void showHelp() override;

private:
    void tabClicked(int index);
    void openRecordsets();
    void closeRecordsets();
    // The save's checks, each shown as it fails; true when all passed.
    bool saveChecksPass();

    TaxpayerDataPage* page_;
    QTabBar* Grid1;
    QList<QFrame*> frames_;
    QPushButton* Actua;
    QPushButton* Btn_refresh;
    QPushButton* Btn_cancel;
    QLabel* bmp2;
    ActivitiesTab* activities_;
    UnitsTab* units_;
    PartnersTab* partners_;
    CbuTab* cbuTab_;
    int tabClicks_ = 0;
};
