#include "monthly_return/forms/WFRM02.h"

#include "monthly_return/procedures/PPRC02_MOD.h"
#include "monthly_return/procedures/PPRC03_MOD.h"
#include "monthly_return/procedures/PPRC05_MOD.h"
#include "monthly_return/procedures/PPRC06_MOD.h"
#include "monthly_return/procedures/PPRC07_MOD.h"
#include "monthly_return/procedures/PPRC08_MOD.h"
#include "monthly_return/procedures/PPRC09_MOD.h"
#include "monthly_return/procedures/PPRC10_MOD.h"
#include "monthly_return/procedures/PPRC22_MOD.h"
#include "monthly_return/procedures/PPRC23N_MOD.h"
#include "monthly_return/procedures/PPRC23_MOD.h"
#include "monthly_return/procedures/PPRC24_MOD.h"
#include "monthly_return/procedures/PPRC27_MOD.h"
#include "monthly_return/procedures/PPRC32_MOD.h"
#include "monthly_return/procedures/PPRC33_MOD.h"
#include "monthly_return/procedures/PPRC35_MOD.h"
#include "monthly_return/procedures/PPRC38_MOD.h"
#include "monthly_return/procedures/PPRC39_MOD.h"
#include "monthly_return/records/ReturnDeletion.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/grid/DataGrid.h"
#include "runtime/qz_strf_mod.h"

namespace {

const QString Caption = QStringLiteral("Modifica DDJJ Mensual - Hecho Imponible");
const QString RectifyCaption = QStringLiteral("Nueva Rectificativa DDJJ Mensual - Hecho Imponible");
constexpr int ShortHeight = 226;
constexpr int FullHeight = 560;
// The right-hand column of the lower part, in twips from the lower part's top.
constexpr int LowerTop = 2880;

}  // namespace

Integer WFRM02::QZObjDsp(Currency& frAV6Ibcuit, QString& frAV5Ibrazon, Integer& frAV34Djmano,
                         Integer& frAV35Djmmes, Integer& frAV36Djmsec, QString& frAV33Nueva) {
    auto& f = instance<WFRM02>();
    return f.displayWaiting({{f.frAV6Ibcuit, frAV6Ibcuit},
                             {f.frAV5Ibrazon, frAV5Ibrazon},
                             {f.Djmanox, frAV34Djmano},
                             {f.Djmmesx, frAV35Djmmes},
                             {f.Djmsecx, frAV36Djmsec},
                             {f.Nueva, frAV33Nueva}});
}

WFRM02::WFRM02()
    : ReturnForm(QStringLiteral("WFRM02"), Caption, QStringLiteral("ctrS18gs"), QRect(195, 585, 9885, 1650)) {
    Btn_cancel1->setObjectName(QStringLiteral("Btn_cancelx"));
    Btnmodifica->setToolTip(QStringLiteral("Cargar o Modificar Base Imponible"));
    Btncontinua->setToolTip(QString::fromUtf8("Continuar con el proceso de determinación del Impuesto"));
    Btn_refresh1->setToolTip(QStringLiteral("Confirma y graba DDJJ"));
    Btn_cancel->setToolTip(QString::fromUtf8("Cancela grabación de DDJJ"));
    // Three buttons below the determination picture: save, refresh, cancel.
    const auto lower = [](int x, int y, int w, int h) { return QRect(x, y - LowerTop, w, h); };
    for (QLabel* picture : {bmp102, lbl72})
        picture->setGeometry(qzui::twipsToPixels(lower(10320, 2925, 705, 2685)));
    Btn_refresh1->setGeometry(qzui::twipsToPixels(lower(10350, 5640, 645, 645)));
    Btn_refresh =
        qzui::placeButton(lowerPart_, QStringLiteral("Btn_refresh"),
                          QStringLiteral("Actualiza valores en pantalla"), lower(10350, 6300, 645, 645));
    // This form shows the units and its own widths.
    lines_->Columns(cDJACantUni).setVisible(true);
    lines_->Columns(cDJAImpDet).setCaption(QStringLiteral("I. Determinado"));
    const std::pair<int, int> widths[] = {{cActDes, 6985}, {cDJAImp, 2302}, {cDJACantUni, 1429}};
    for (const auto& [column, twips] : widths) lines_->Columns(column).setWidth(qzui::twipsToPixels(twips));

    addButton(Btncontinua, [this] { U13V0U2(); });
    addButton(Btn_refresh, [this] { requestRefresh(); });
    addMenuCommand(QStringLiteral("&Modificar"), QStringLiteral("Modifica"), [this] { modifyLine(); });
    addMenuCommand(QStringLiteral("Contin&uar"), QStringLiteral("Continua"), [this] { U13V0U2(); });
    addMenuCommand(QStringLiteral("btn_Cancelx"), QStringLiteral("btn_Cancelx"), [this] { upperCancel(); });
    wirePaymentSteps(QStringLiteral("Frm02"));
}

void WFRM02::qz_Init_all() {
    ReturnForm::qz_Init_all();
    setWindowTitle(Caption);
    frAV6Ibcuit = Currency();
    frAV5Ibrazon.clear();
    Djmanox = Djmmesx = Djmsecx = 0;
    Nueva.clear();
    rectify_ = worksOnReturn_ = false;
    referenceBase_ = firstLinesTax_ = Currency();
    loads_ = 0;
    savedBases_ = {};
    basesSaved_ = false;
    byEmployees_ = byUnits_ = computedMinimum_ = Currency();
}

void WFRM02::prepareControls() {
    Ibcuit = frAV6Ibcuit;
    Ibrazon = frAV5Ibrazon;
    rectify_ = qz_strf_mod::RTrim(Nueva) == QLatin1String("S");
    ReturnForm::prepareControls();
}

void WFRM02::loadPictures() {
    ReturnForm::loadPictures();
    setPicture(Btn_refresh, QStringLiteral(".\\Refrescar1.jpg"));
}

void WFRM02::startEvent() {
    ReturnForm::startEvent();
    if (!U16V0U2()) requestClose();
}

// ---------------------------------------------------------------- start

bool WFRM02::U16V0U2() {
    for (QLineEdit* box : {edtQZVDjmano, edtQZVDjmmes, edtQZVDjmsec}) setLocked(box, true);
    setLocked(edtQZVMinimo, false);
    for (QPushButton* b : {Btnmodifica, Btncontinua, Btn_cancel1}) b->setEnabled(true);
    showShort(ShortHeight);
    showDaysLate(true);
    for (QLineEdit* box : {edtQZVDjmano, edtQZVDjmmes, edtQZVDjmsec}) box->setVisible(rectify_);
    for (QLineEdit* box : {edtQZVDjmanox, edtQZVDjmmesx, edtQZVDjmsecx}) box->setVisible(!rectify_);
    if (!rectify_) {
        // The form's key is the return given.
        Djmano = Djmanox;
        Djmmes = Djmmesx;
        Djmsec = Djmsecx;
        worksOnReturn_ = true;
        callOnReturn(PPRC32_MOD::Execute, referenceBase_);
    } else if (Djmanox != 0) {
        setWindowTitle(RectifyCaption);
        Djmano = Djmanox;
        Djmmes = Djmmesx;
        // Always after the highest sequence of the period, whatever row the list was on.
        Integer next = Djmsecx;
        callOnReturn(PPRC27_MOD::Execute, next);
        Djmsec = next;
        Djmanox = Djmmesx = Djmsecx = 0;
        Deposita = QStringLiteral("S");
        Djmfecpago = todayAsTyped();
        DSV();
        QString text = QStringLiteral("N");
        bool created = false;
        callOnReturn([&](Currency& c, Integer& y, Integer& m, Integer& s,
                         QString& t) { created = PPRC02_MOD::Execute(c, y, m, s, t); },
                     text);
        // A sequence made meanwhile by another copy of the program, or a failed write, was
        // shown: there is no return of this form to work on.
        if (!created) return false;
        worksOnReturn_ = true;
        // Its minimum refused (shown): the start ends here, as nothing was typed yet.
        if (!callOnReturn(PPRC23_MOD::Execute, Minimo)) return false;
        lblFechaPresentacion->show();
        lblFechaPago->hide();
    } else {
        // No period given: nothing is created, and the boxes are read by no step.
        for (QLineEdit* box : {edtQZVDjmano, edtQZVDjmmes, edtQZVDjmsec}) setLocked(box, false);
        focusIfReachable(edtQZVDjmano);
    }
    if (worksOnReturn_) lookUpDueDate();
    showBalanceLabels();
    DSV();
    return !closeRequest;
}

// Once per opening: a period without due date is told once, not at every line of every reload.
void WFRM02::lookUpDueDate() {
    callProcedure([&] { PPRC09_MOD::Execute(Ibcuit, Xcategoria); });
    callProcedure([&] { PPRC08_MOD::Execute(Ibcuit, Xcategoria, Djmano, Djmmes, Fecven); });
}

void WFRM02::DSV() {
    ReturnForm::DSV();
    edtQZVDjmanox->setText(QString::number(Djmanox));
    edtQZVDjmmesx->setText(QString::number(Djmmesx));
    edtQZVDjmsecx->setText(QString::number(Djmsecx));
}

// ---------------------------------------------------------------- lines

void WFRM02::beforeLoad() {
    ReturnForm::beforeLoad();
    ++loads_;
    // Every choice is stored at once, so the stored option and date are the form's.
    if (!rectify_ && worksOnReturn_) callOnReturn(PPRC33_MOD::Execute, Djmfecpago, Deposita);
}

void WFRM02::U15V0U2() {
    addLoadedLine([this](returncalc::LineTotals& totals, const QString& status) {
        returncalc::addLineOfModifiedReturn(totals, status, rowValue(cDJAImp).toCurrency(),
                                            rowValue(cDJAImpDet).toCurrency());
    });
    if (loads_ == 1) firstLinesTax_ = Tideter;
}

// U12V0U2 ("Modificar"): each press takes a new backup of the bases of activities 1 to 4.
void WFRM02::beforeLineForm() {
    callOnReturn(PPRC38_MOD::Execute, savedBases_[0], savedBases_[1], savedBases_[2], savedBases_[3]);
    basesSaved_ = true;
}

// U31V0U2 / U32V0U2 once their panel closed: the bases and the minimum as the determined tax.
void WFRM02::afterPanel() {
    if (!callOnReturn(PPRC03_MOD::Execute, Tbexenta, Tbimponible, Minimo)) return;
    storeFollowedBalance();
    showBalanceLabels();
}

// ---------------------------------------------------------------- continue and minimum

void WFRM02::U13V0U2() {
    commonStart();
    if (!periodAccepted()) {
        qzui::MsgBox(CheckPeriod, qzui::vbInformation);
        return;
    }
    enlarge(FullHeight);
    for (QPushButton* b : {Btnmodifica, Btncontinua, Btn_cancel1}) b->setEnabled(false);
    Xdigito = returncalc::cuitDigit(Ibcuit);
    // A step's write refused (shown) ends "Continuar" there; the form stays as it is.
    if (!rectify_) {
        if (!callOnReturn(PPRC23_MOD::Execute, Minimo) || !callOnReturn(PPRC35_MOD::Execute, Tbexenta))
            return;
        callOnReturn(PPRC23N_MOD::Execute, Minimo);
        // A rate change or bases moved between activities leave the taxable total as it was
        // but not the tax: either change determines again.
        if (referenceBase_ != Tbimponible || Tideter != firstLinesTax_) {
            if (!U26V0U2()) return;
            testLateness();
            if (computedMinimum_ < Tideter) {
                setLocked(edtQZVMinimo, true);
                if (!callOnReturn(PPRC03_MOD::Execute, Tbexenta, Tbimponible, Tideter) ||
                    !callOnReturn(PPRC23_MOD::Execute, Minimo))
                    return;
            } else {
                setLocked(edtQZVMinimo, false);
                if (!callOnReturn(PPRC03_MOD::Execute, Tbexenta, Tbimponible, Minimo)) return;
            }
            QString mode = QStringLiteral("C");
            if (!callOnReturn(PPRC24_MOD::Execute, mode, Deposita, Djmfecpago)) return;
        }
    } else if (!U25V0U2()) {
        return;
    }
    // The interest and amount to deposit follow the balance just determined, and the reload
    // shows them as the save will store them.
    storeFollowedBalance();
    requestRefresh();
    if (header_.DJMInteres > Currency()) {
        Diasvenidos = Long(returncalc::daysLate(Fecven, Djmfecpago));
        showDaysLate(true);
    }
    labelsBySign();
    DSV();
}

bool WFRM02::U25V0U2() {
    if (!callOnReturn(PPRC23_MOD::Execute, Minimo) || !callOnReturn(PPRC35_MOD::Execute, Tbexenta))
        return false;
    // Always: a rectification that clears every base must not keep the tax it copied.
    if (!U26V0U2()) return false;
    testLateness();
    setLocked(edtQZVMinimo, computedMinimum_ < Tideter);
    const bool stored = callOnReturn(PPRC03_MOD::Execute, Tbexenta, Tbimponible, Minimo);
    DSV();
    return stored && !closeRequest;
}

bool WFRM02::U26V0U2() {
    callProcedure([&] { PPRC06_MOD::Execute(Ibcuit, Djmano, byEmployees_); });
    callProcedure([&] { PPRC07_MOD::Execute(Ibcuit, Djmano, byUnits_); });
    const returncalc::ModifiedReturnMinimum m =
        returncalc::modifiedReturnMinimum(byEmployees_, byUnits_, Tideter, Djmano);
    Minimo = m.minimum;
    computedMinimum_ = m.computedMinimum;
    Tideter = m.linesTax;
    if (m.lockedByStep) setLocked(edtQZVMinimo, true);
    const bool stored = !rectify_ || callOnReturn(PPRC05_MOD::Execute, Minimo);
    DSV();
    return stored && !closeRequest;
}

void WFRM02::labelsBySign() {
    const bool inFavourOfTaxpayer = header_.DJMTotal < Currency();
    Txtsdpr->setVisible(!inFavourOfTaxpayer);
    Txt20->setVisible(!inFavourOfTaxpayer);
    Txt10->setVisible(inFavourOfTaxpayer);
    Txtscontri->setVisible(inFavourOfTaxpayer);
}

// Reached only when the user changed the box (typing or the calculator); no hand-modified mark.
void WFRM02::U19V0U2() {
    commonStart();
    if (!callOnReturn(PPRC22_MOD::Execute, Minimo) ||
        !callOnReturn(PPRC10_MOD::Execute, Tbexenta, Tbimponible, Minimo))
        return;
    storeFollowedBalance();
    requestRefresh();
    labelsBySign();
    DSV();
}

bool WFRM02::eventFilter(QObject* watched, QEvent* event) {
    return filterBoxes(watched, event, [this](QObject*, bool minimumChanged) {
        if (minimumChanged) U19V0U2();
    });
}

// ---------------------------------------------------------------- option, payment date, interest

void WFRM02::U17V0U2() {
    paymentStep(
        [&] {
            if (Deposita != QLatin1String("P")) {
                showDaysLate(false);
                storeOptionWithInterest();
            } else if (header_.DJMTotal > Currency()) {
                Djmfecpago = todayAsTyped();
                DSV();
                // The option, today and its interest are stored as one.
                storeOptionWithInterest();
                showDaysLate(true);
            } else {
                // Nothing to pay: nothing is stored.
                showDaysLate(false);
            }
        },
        true);
}

void WFRM02::U18V0U2() {
    paymentStep([] {});
}

void WFRM02::U20V0U2() {
    // A rectification stores its option with the date; the modify mode keeps the stored option.
    // The option (a rectification), the date, the interest and the amount to deposit as one.
    paymentDateStep([&] {
        if (rectify_ && !storeAndReadOption()) return false;
        if (!storePaymentDate()) return false;
        if (Deposita != QLatin1String("P")) return zeroInterest();
        if (!rectify_ && header_.DJMTotal <= Currency()) return true;
        return interestByLateness();
    });
}

// ---------------------------------------------------------------- save

void WFRM02::U11V0U2() {
    // Before the continue step the minimum is not worked out: nothing can be saved yet.
    if (!enlarged()) return;
    // The date box being left runs its own step first; an impossible date keeps the box pending.
    if (edtQZVDjmfecpago->hasFocus() && dateFiltersReadable()) {
        commonStart();
        U20V0U2();
    }
    // U24V0U2: the option, the date, the interest again (the lateness following the dates as
    // they stand, not a late flag of an earlier step) and the amount to deposit as one.
    saveWhenChecksPass(!rectify_, QString::fromUtf8("Por favor verifique Fecha de Presentación/Pago"));
}

// ---------------------------------------------------------------- keys and cancel

void WFRM02::KeyDown(Integer& KeyCode, Integer Shift) {
    if (KeyCode == qzui::vbKeyEscape) {
        KeyCode = 0;
        cancelReturn();
        return;
    }
    ReturnForm::KeyDown(KeyCode, Shift);
}

void WFRM02::U14V0U2() {
    commonStart();
    if (!rectify_) {
        // Without a "Modificar" there is no backup: writing zeros would clear the lines. A refused
        // write (shown) keeps the form open to cancel again.
        if (basesSaved_ && !callOnReturn(PPRC39_MOD::Execute, savedBases_[0], savedBases_[1], savedBases_[2],
                                         savedBases_[3]))
            return;
    } else if (worksOnReturn_ && !monthly_return::deleteReturnWithDeductions(returnKey())) {
        // The failure was shown; the form stays open on the new sequence.
        return;
    }
    requestClose();
}

// The lower cancel: the form closes; what the steps stored stays.
void WFRM02::cancelReturn() {
    if (!actionFlag) UnloadForm();
}
