// WNUEVARPB ("Carga de Deducciones"): every deduction of one monthly return on five tabbed
// pages (DeductionPages): retentions, perceptions, bank collections, the previous balance and
// the deductions by law. The form writes no deduction itself: adds and changes go through the
// entry panels and transaction forms of the deduction records, deletes through their
// procedures (then the return's totals) or the forms in delete mode.
//
// Two periods are kept apart: the key handed in (printed, handed back unchanged) and the period
// in use (the three period boxes), on which every page, add, modify and delete works.
//
// Invariants:
// - No add starts on a month outside 1-12 or a year before 1999.
// - Xtipo 0 (a period typed in): a period is checked for an existing return once, when both
//   boxes hold a valid period other than the last one checked, and at the latest before the
//   first add; a period that passed, or whose return this opening created, is not checked again.
// - The due date is the period in use's: emptied when the period changes, each lookup starting
//   from the empty date, so a date of another period is never used.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "deductions/workspace/DeductionPages.h"
#include "frame/forms/BoundBox.h"
#include "frame/forms/ListSheet.h"
#include "platform/types/Date.h"
#include "platform/types/VbTypes.h"
#include "runtime/QZDCJET.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
namespace qzdb {
class Recordset;
}

class WNUEVARPB : public ListSheet {
    Q_OBJECT
public:
    // (Xtipo, CUIT, name, month, year, sequence, first page 1-5, due date, control system).
    // The due date and control system come back as last refreshed; the rest as handed in.
    static Integer QZObjDsp(Integer& frAV12Xtipo, Currency& frAV7Ibcuit, QString& frAV9Ibrazon,
                            Integer& frAV25Djmmes, Integer& frAV26Djmano, Integer& frAV27Djmsec,
                            Integer& frAV30Pagina, Date& frAV37Fecven, Integer& frAV38Ibpram);

    WNUEVARPB();
    ~WNUEVARPB() override;

    // The parameters.
    Integer frAV12Xtipo = 0;
    Currency frAV7Ibcuit;
    QString frAV9Ibrazon;
    Integer frAV25Djmmes = 0, frAV26Djmano = 0, frAV27Djmsec = 0;
    Integer frAV30Pagina = 0;
    Date frAV37Fecven;
    Integer frAV38Ibpram = 0;

    // The period in use.
    Integer Djmmes = 0, Djmano = 0, Djmsec = 0;
    Integer periodError = 0;
    Integer Aviso = 0;
    Integer nextNumber = 0;
    // The six count and total values of pages 1-3.
    Integer Xretcant = 0, Xpercant = 0, Xbancant = 0;
    Currency Xretimp, Xperimp, Xbanimp;
    // The row key shared by the five pages: that of the last page, 1 to 5, with a current row.
    Currency rowCuit;
    Integer rowAno = 0, rowMes = 0, rowSec = 0;

    DeductionPage* page(int number) const { return pages_[number - 1]; }  // 1 to 5
    QZDCJET* perceptionTypes() { return &perceptionTypes_; }
    QZDCJET* compensates() { return &compensates_; }

    // The actions.
    void U11V0L6();  // add retentions
    void U12V0L6();  // modify a retention
    void U13V0L6();  // delete the selected retentions
    void U14V0L6();  // add perceptions
    void U15V0L6();  // modify a perception
    void U16V0L6();  // delete the current perception
    void U17V0L6();  // add a bank collection
    void U18V0L6();  // modify a bank collection
    void U19V0L6();  // delete the current bank collection
    void U20V0L6();  // add the previous balance
    void U21V0L6();  // modify the previous balance
    void U22V0L6();  // delete the previous balance
    void U23V0L6();  // add a deduction by law
    void U24V0L6();  // modify a deduction by law
    void U25V0L6();  // delete a deduction by law
    void U26V0L6();  // print
    void U28V0L2();  // leaving the month box
    void U29V0L2();  // leaving the year box

    void Qz_Enter_exec(Integer& ValCurrCell) override;
    void readCurrentField() override;
    void redisplay() override;       // DSV0L2
    void beforeListLoad() override;  // U30V0L6
    // A page's row change: the line number and running total of each page's current row shown.
    void showCurrentLines();
    // A page finished loading: its row values blank, its key values with them.
    void pageLoaded(DeductionPage& page);

protected:
    QRect designedClientArea() const override { return QRect(45, 360, 10065, 5865); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void qz_Init_all() override;
    void prepareControls() override;
    void loadPictures() override;
    void startRoutine() override;  // UPV0L2
    void onUnload() override;
    void showHelp() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void U27V0L6();  // start event
    void tabClicked(int index);
    // Takes a period box's text into its value; true when the value changed. A changed period
    // empties the due date and, unless told not to, marks the pages for reloading.
    bool takePeriodBox(QLineEdit* box, bool markPages = true);
    void periodLeft(QLineEdit* box);
    // A period box's focus loss that a calculator pop-up caused rather than the user.
    bool popupShift(const QLineEdit* box, Qt::FocusReason reason) const;
    // Month 1-12 and year from 1999, each refusal shown; false when either failed.
    bool periodChecks();
    // Xtipo 0: the existence check of a period not checked yet. False when the period has a
    // return: "Ya existe el Periodo!", month and year 0, the pages reloaded.
    bool periodIsNew();
    // The add's checks: the period's values, then whether it may be added to.
    bool mayAdd();
    // The control system and the due date of the period in use, looked up afresh.
    void refreshDueDate();
    // The entry loop of the retention and perception adds.
    void entryLoop(bool perceptions);
    // Runs another form or procedure under the child-call state.
    void call(const std::function<void()>& step) { callOtherForm(step); }
    // A call given copies of the CUIT and the period in use.
    using PeriodCall = std::function<void(Currency&, Integer&, Integer&, Integer&)>;
    void onPeriodInUse(const PeriodCall& step);
    // A transaction form opened in "UPD" on the current row's key and line number; then that
    // page reloads.
    using RowFormCall = std::function<void(QString&, Currency&, Integer&, Integer&, Integer&, Integer&)>;
    void modifyCurrentRow(DeductionPage& p, const RowFormCall& open);
    void reloadPage(DeductionPage& page);
    // Opens the balance or law form on the period in use with `mode` and `number`.
    void openBalance(const QString& mode, Integer number, Integer pri);
    void openLaw(const QString& mode, Integer number);
    void deleteCurrent(DeductionPage& page);

    QList<DeductionPage*> pages_;
    QZDCJET perceptionTypes_;
    QZDCJET compensates_;
    bool periodChecked_ = false;  // Xtipo 0: the period in use passed, or this opening created it
    Integer checkedYear_ = 0, checkedMonth_ = 0;
    Integer severalReturns_ = 0, hasBalance_ = 0;
    int tabChanges_ = 0;

    QLabel* bmp2;
    QLineEdit* edtQZVIbcuit;
    QLineEdit* edtQZVIbrazon;
    QLineEdit* edtQZVDjmmes;
    QLineEdit* edtQZVDjmano;
    QLineEdit* edtQZVDjmsec;
    qzforms::BoundBox cuitBox_;
    std::array<qzforms::BoundBox, 3> periodBoxes_;  // month, year, sequence
    QTabBar* Paginas;
    QList<QFrame*> qzfrPaginas;
    QPushButton* Btn_refresh;
    QPushButton* Btn_cancel;
    QPushButton* Btn_imprimir;
};
