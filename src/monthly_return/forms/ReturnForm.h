// ReturnForm: what the two return forms share (the new return WFRM022 and the modify and
// rectify form WFRM02). It is a work panel over the return's own lines (IBDJACT, the rows of
// the return key only) and carries:
//  - the form values of the return (key, name, due date, totals of the lines, minimum,
//    option, payment date, days late, category, CUIT digit, late flag) and the header row,
//    read once per reload by the form's own key;
//  - the layout: header row, lines grid, totals row, right-hand buttons, and the lower part
//    (determination box with the minimum box, seven caption boxes and their amounts, saldo,
//    interest and amount to deposit with their labels, options, payment date, days late);
//  - the refresh cycle (WorkPanel's reload: totals cleared, lines and header read again), the
//    balance labels, the common start of a user action, procedure calls with the focus taken
//    back, the key filters and pop-ups of the year, month, minimum and payment-date boxes;
//  - the short form and its enlargement by the continue step (the lower part stays disabled
//    until then, so Tab never reaches it hidden);
//  - "Modificar" opening TIBDJACT on the current line, and the caption boxes opening the
//    deductions and payments panels through return_neighbours (the box turns white).
//
// Every amount comes from returncalc and the procedures; the forms do no arithmetic.
//
// Seams a form fills in (its own rules where the two forms differ):
//  - lineLoaded(): the per-line step of the load (status, totals of its own rule);
//  - lineShownExempt(): whether a loaded line takes the dark red row style;
//  - beforeLineForm(): what "Modificar" keeps before the line form opens;
//  - afterPanel(): what the form recomputes and stores once a panel has closed (for the new
//    form: the minimum step, PPRC03_MOD, the balance labels);
//  - periodAccepted(): whether the return exists for the form (actions refuse before);
//  - saveReturn(), cancelReturn(), upperCancel(): the save and the two cancels (the grid's
//    double click and navigation command 7 run saveReturn). Empty until the form's save and
//    cancel are built; the option, date and interest steps hang on the protected boxes.
//
// Invariants:
// - Every call that names the return uses the form's own key (returnKey()), never the grid's
//   current line, so a return without lines is still stored and deleted as a whole.
// - The three totals are the sums over the lines as stored, recomputed at each reload.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <type_traits>

class QEvent;

#include "frame/forms/WorkPanel.h"
#include "monthly_return/records/ActivityRow.h"
#include "monthly_return/calculation/ReturnCalculation.h"
#include "monthly_return/records/ReturnHeader.h"
#include "runtime/ProcTable.h"
#include "runtime/QZDCJET.h"

class ReturnForm : public WorkPanel {
    Q_OBJECT
public:
    // Grid columns (after "QZ SF LINE").
    enum LineColumn {
        cActCod,
        cActDes,
        cDJAImp,
        cDJAAlic,
        cDJAImpDet,
        cDJACantUni,
        cIbActivNro,
        cDJANro,
        cDJMAno,
        cDJMMes,
        cDJMSec,
        cIbCuit,
        cIbActivExen,
        cIbActivEHasAno,
        cIbActivEDesAno
    };

    // The return the form shows; enlarged() for tests.
    monthly_return::HeaderKey returnKey() const { return {Ibcuit, Djmano, Djmmes, Djmsec}; }
    bool enlarged() const { return enlarged_; }

    // 4: reload; 7: the save. The grid's double click and the menu's confirm are the save too.
    void QZMoveMnu(Integer Index) override;
    void Qz_Enter_exec(Integer& ValCurrCell) override;

protected:
    ReturnForm(const QString& name, const QString& caption, const QString& gridName, const QRect& gridAt);

    // The refusal of a period the return cannot have.
    static inline const QString CheckPeriod = QStringLiteral("Chequee periodo ingresado por favor.!");

    // ---- form values
    Currency Ibcuit;
    QString Ibrazon;
    Integer Djmano = 0, Djmmes = 0, Djmsec = 0;
    Date Fecven;
    Currency Tbexenta, Tbimponible, Tideter, Minimo;
    QString Deposita;
    Date Djmfecpago;
    Long Diasvenidos = 0;
    Integer Xcategoria = 0, Xdigito = 0;
    QString Xvencida;
    // The header as the last reload read it (empty when the return is not stored).
    monthly_return::HeaderRow header_;

    // ---- seams
    virtual void lineLoaded() = 0;
    virtual bool lineShownExempt(Integer exemptionCode, Integer fromYear, Integer toYear) const = 0;
    virtual void afterPanel() = 0;
    // "Modificar", just before the line form opens on the current line.
    virtual void beforeLineForm() {}
    virtual bool periodAccepted() const = 0;
    // Whether every caption box, once its panel closes, gives the focus to the payment-date box
    // (else only the boxes so marked do).
    virtual bool everyCaptionFocusesPaymentDate() const { return false; }
    virtual void saveReturn() {}
    virtual void cancelReturn() {}
    virtual void upperCancel() {}

    // ---- routines the forms call
    // The start of every user action: the focused box read into its value (the row
    // variables always hold the current line).
    void commonStart() { readBoxes(); }
    // A procedure call: afterwards the form takes the focus back when another form is active.
    void callProcedure(const std::function<void()>& call);
    // The same for a step whose outcome counts: false when it was refused (already shown).
    bool callStep(const std::function<bool()>& call);
    // A procedure whose first four parameters are the return key, called on the form's own
    // key (a copy: the procedure never moves the form to another return). Gives back what the
    // procedure gives (a writer's outcome).
    template <typename Procedure, typename... Rest>
    auto callOnReturn(Procedure procedure, Rest&... rest) {
        monthly_return::HeaderKey k = returnKey();
        using Result = decltype(procedure(k.cuit, k.year, k.month, k.sequence, rest...));
        if constexpr (std::is_void_v<Result>) {
            callProcedure([&] { procedure(k.cuit, k.year, k.month, k.sequence, rest...); });
        } else {
            Result result{};
            callProcedure([&] { result = procedure(k.cuit, k.year, k.month, k.sequence, rest...); });
            return result;
        }
    }
    // The form's event filter with the minimum box's rule: a box left as the form wrote it is
    // not read (reading would round a tax of four decimals to cents and store it as typed).
    // `left` runs when the user left a box (no pop-up, no other event running), told whether
    // it was the minimum box with a changed value; a close it asked for unloads the form.
    bool filterBoxes(QObject* watched, QEvent* event, const std::function<void(QObject*, bool)>& left);
    // The line being loaded added to the three totals by the form's rule, given the line's
    // status (PPRC17_MOD).
    void addLoadedLine(const std::function<void(returncalc::LineTotals&, const QString& status)>& rule);
    // U24: the balance labels on the saldo and the option.
    void showBalanceLabels();
    // "Modificar": TIBDJACT on the current line, then the grid and totals reloaded.
    void modifyLine();
    // The short form (header, grid, totals, upper buttons) and the whole form.
    void showShort(int height = 220);
    void enlarge(int height = 545);
    // Locks or unlocks a box (read-only, light grey while locked).
    static void setLocked(QLineEdit* box, bool locked);
    // Focus to a control when it can take it.
    static void focusIfReachable(QWidget* w);
    // Today as the forms take it ("dd/mm/yy" read back: the time of day dropped).
    static Date todayAsTyped();

    // ---- WorkPanel hooks
    void qz_Init_all() override;
    void loadPictures() override;
    void SAV() override;
    void DSV() override;
    void startEvent() override;
    void beforeLoad() override;
    void loadRowVariables(const qzdb::Recordset& source) override;
    void onUnload() override;
    void KeyDown(Integer& KeyCode, Integer Shift) override;
    QRect designedClientArea() const override { return QRect(45, 360, 11250, 7710); }
    Qt::WindowFlags subWindowFlags() const override { return fixedBorderFlags(); }
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- controls
    QLabel* background_;
    QLineEdit *edtQZVIbrazon, *edtQZVDjmano, *edtQZVDjmmes, *edtQZVDjmsec;
    QLineEdit *edtQZVDjmanox, *edtQZVDjmmesx, *edtQZVDjmsecx, *edtQZVFecven;
    qzgrid::DataGrid* lines_;
    QLineEdit *edtQZVTbexenta, *edtQZVTbimponible, *edtQZVTideter;
    QPushButton *Btnmodifica, *Btncontinua, *Btn_cancel1, *Btn_refresh1, *Btn_cancel;
    QLabel *bmp102, *lbl72, *bmp95;
    QWidget* lowerPart_;  // everything below the totals row
    QLineEdit* edtQZVMinimo;
    QPushButton *edtQZVTxtdesgravaciones, *edtQZVTxtpercepcion, *edtQZVTxtretencion, *edtQZVTxtdebancario,
        *edtQZVTxtsdoanterior, *edtQZVTxtpagcta, *edtQZVTxtcredfis;
    QLineEdit *edtQZA34, *edtQZA35, *edtQZA36, *edtQZA37, *edtQZA38, *edtQZA39, *edtQZA252, *edtQZA43,
        *edtQZA44, *edtQZA45;
    QLabel *Txt10, *Txt20, *Txtsolopresentacion, *Txtsdpr, *Txtscontri, *lblFechaPresentacion, *lblFechaPago;
    QRadioButton *radQZVDeposita0, *radQZVDeposita1;
    QLineEdit *edtQZVDjmfecpago, *edtQZVDiasvenidos;
    QFrame* Recdiasatrasados;
    QLabel* lblDiasdeMora;

    // ================================================================ option, payment date,
    // interest and save checks: the steps both forms share (the form's own events call them).
    // Every step names the return by returnKey() and writes through the procedures at once.

    // The option boxes and the payment-date box wired to optionChanged(), optionLeft() and
    // paymentDateLeft() (a blank box is the empty date; an impossible date is refused with
    // "Fecha inválida" under `dateTitle`, the box keeping its text and the focus).
    void wirePaymentSteps(const QString& dateTitle);
    virtual void optionChanged() {}
    virtual void optionLeft() {}
    virtual void paymentDateLeft() {}
    // Each step gives its outcome: false when a write was refused (already shown), so that a
    // caller's transaction undoes the rest.
    // Store the option: DJMPOoP and DJMFecPago from Deposita and Djmfecpago.
    bool storeOption();
    // Store and read back the option and the date (the form's values follow the header).
    bool storeAndReadOption();
    // Zero interest: DJMInteres 0, DJMDepTotal the saldo.
    bool zeroInterest();
    // The option with its interest, as one: without payment no interest, with payment the
    // interest of the date shown.
    bool storeOptionWithInterest();
    // PPRC11_MOD: the payment date stored.
    bool storePaymentDate();
    // The interest by the lateness of the payment date as it stands (0 when not late), then the
    // amount to deposit.
    bool interestByLateness();
    // The interest of a payment after the due date on a saldo above 0, then the amount to
    // deposit. Without a due date, on or before it, or on a saldo not above 0 the interest
    // stored is 0 (the days late still follow the dates).
    bool lateInterest();
    // Whether the payment date is past the period's due date, into Xvencida.
    void testLateness();
    // What the save stores after the option: under "Presenta y Paga" the interest of the
    // balance as stored now, then the amount to deposit.
    bool followBalance();
    // After a step that moved the balance (continue, a panel, the minimum): the interest and
    // amount to deposit follow it at once, so the next reload shows what the save stores.
    bool storeFollowedBalance();
    // The save once its checks passed: the return still there (taxpayer and header), the
    // option, the interest and the amount to deposit, all in one transaction. Closes the form
    // when committed; on a refusal nothing is stored and the form stays open as typed.
    void saveAndClose();
    // Days late of the payment date: 0 unless late is "S" and the period has a due date.
    Long daysLateOf(const QString& late) const;
    // Days from the due date to the payment date when paid after it, else 0.
    Long daysPaidLate() const;
    // The frame of an option or date step, the form's own writes in the middle: the focused box
    // read, `writes`, the balance labels, the focus to the payment date when asked, then the
    // header read again and shown.
    void paymentStep(const std::function<void()>& writes, bool focusDate = false);
    // The date step: the form's writes (`writes`, in the form's own order) as one, then the
    // days late of the lateness they found.
    void paymentDateStep(const std::function<bool()>& writes);
    // The save once the form may save: a date box still unreadable keeps the focus; the
    // checks (saveChecksPass) refusing show the header again; else saveAndClose().
    void saveWhenChecksPass(bool testDate = true, const QString& dateRefusal = QString::fromUtf8(
                                                      "Por favor verifique Fecha de Presentación"));
    // The save's checks in their order, the first failing one shown: the saldo against the
    // minimum less the deductions (the one balance rule, a compensated previous balance left
    // out), the date empty or today or later, and no fiscal credit used in the month of a
    // saldo in the taxpayer's favour.
    // `testDate` false leaves the date out; `dateRefusal` is the date's message.
    bool saveChecksPass(bool testDate = true, const QString& dateRefusal = QString::fromUtf8(
                                                  "Por favor verifique Fecha de Presentación"));
    // The days-late band, its label and box shown or hidden together.
    void showDaysLate(bool shown);
    // The interest as PPRC14_MOD last gave it (kept when no tranche is stored).
    Currency interest_;

private:
    void buildHeaderAndGrid(const QString& gridName, const QRect& gridAt);
    void buildDeterminationBox();
    void buildLowerLeft();
    // A caption box: its page, whether the deductions panel (else payments) opens, and
    // whether the focus then goes to the payment-date box.
    QPushButton* captionBox(const char* name, const QString& caption, const QString& tip, int top, int page,
                            bool deductions, bool focusDate);
    void openPanel(QPushButton* box, int page, bool deductions, bool focusDate);
    void paintLoadedRow();

    QZDCJET exemptionCodes_;
    qzproc::ProcTable activities_;
    monthly_return::ActivityRow activity_;
    qzproc::ProcTable nomenclature_;
    Long nomCode_ = 0;
    QString nomDes_;
    bool enlarged_ = false;
};
