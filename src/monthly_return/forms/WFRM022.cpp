#include "monthly_return/forms/WFRM022.h"

#include "frame/forms/Restore.h"
#include "monthly_return/procedures/PPRC02_MOD.h"
#include "monthly_return/procedures/PPRC03_MOD.h"
#include "monthly_return/procedures/PPRC05_MOD.h"
#include "monthly_return/procedures/PPRC06_MOD.h"
#include "monthly_return/procedures/PPRC07_MOD.h"
#include "monthly_return/procedures/PPRC08_MOD.h"
#include "monthly_return/procedures/PPRC09_MOD.h"
#include "monthly_return/procedures/PPRC12_MOD.h"
#include "monthly_return/procedures/PPRC17_MOD.h"
#include "monthly_return/procedures/PPRC22_MOD.h"
#include "monthly_return/procedures/PPRC24_MOD.h"
#include "monthly_return/procedures/PPRC25_MOD.h"
#include "monthly_return/procedures/PPRC36_MOD.h"
#include "monthly_return/procedures/PPRC37_MOD.h"
#include "monthly_return/records/ReturnDeletion.h"
#include "platform/forms/MsgBox.h"

using qzdb::Value;

namespace {

void inform(const QString& text) {
    qzui::MsgBox(text, qzui::vbInformation);
}

}  // namespace

Integer WFRM022::QZObjDsp(Currency& frAV6Ibcuit, QString& frAV5Ibrazon, Integer& frAV34Djmano,
                          Integer& frAV35Djmmes, Integer& frAV36Djmsec, QString& frAV33Nueva) {
    auto& f = instance<WFRM022>();
    return f.displayWaiting(
        {QzParam::in(f.frAV6Ibcuit, frAV6Ibcuit), QzParam::in(f.frAV5Ibrazon, frAV5Ibrazon),
         QzParam::in(f.frAV34Djmano, frAV34Djmano), QzParam::in(f.frAV35Djmmes, frAV35Djmmes),
         QzParam::in(f.frAV36Djmsec, frAV36Djmsec), QzParam::in(f.frAV33Nueva, frAV33Nueva)});
}

WFRM022::WFRM022()
    : ReturnForm(QStringLiteral("WFRM022"), QStringLiteral("Nueva DDJJ Mensual - Hecho Imponible"),
                 QStringLiteral("ctrS16gs"), QRect(195, 645, 9900, 1650)) {
    Btnmodifica->setToolTip(
        QStringLiteral("Click para Ingresar Base Imponible por la Actividad Seleccionada"));
    Btncontinua->setToolTip(QString::fromUtf8("Click para continuar con la Determinación del Impuesto"));
    Btn_cancel1->setToolTip(QStringLiteral("Cancelar"));
    Btn_refresh1->setToolTip(QStringLiteral("Confirma y graba DDJJ"));
    Btn_cancel->setToolTip(QStringLiteral("Cancela modificación de DDJJ"));

    addButton(Btncontinua, [this] { U13V202(); });
    addMenuCommand(QStringLiteral("&Modificar"), QStringLiteral("Modifica"), [this] { modifyLine(); });
    addMenuCommand(QStringLiteral("Continu&ar"), QStringLiteral("Continua"), [this] { U13V202(); });
    addMenuCommand(QStringLiteral("Cance&lar"), QStringLiteral("Cancelar"), [this] { cancelReturn(); });
    addMenuCommand(QStringLiteral("Cancelar"), QStringLiteral("Cancelx"), [this] { upperCancel(); });
    wirePaymentSteps(QStringLiteral("Frm022"));
}

void WFRM022::qz_Init_all() {
    ReturnForm::qz_Init_all();
    frAV6Ibcuit = Currency();
    frAV5Ibrazon.clear();
    frAV34Djmano = frAV35Djmmes = frAV36Djmsec = 0;
    frAV33Nueva.clear();
    Xperiodo.clear();
    classification_ = 0;
    byEmployees_ = byUnits_ = continueMinimum_ = Currency();
    continued_ = false;
}

void WFRM022::prepareControls() {
    Ibcuit = frAV6Ibcuit;
    Ibrazon = frAV5Ibrazon;
    ReturnForm::prepareControls();
}

void WFRM022::startEvent() {
    ReturnForm::startEvent();
    U17V202();
}

// ---------------------------------------------------------------- start and period

void WFRM022::U17V202() {
    for (QLineEdit* box : {edtQZVDjmano, edtQZVDjmmes, edtQZVMinimo}) setLocked(box, false);
    for (QPushButton* b : {Btnmodifica, Btncontinua, Btn_cancel1}) b->setEnabled(true);
    Deposita = QStringLiteral("S");
    Djmfecpago = todayAsTyped();
    showShort();
    Djmano = Integer(todayAsTyped().year());
    // The grey boxes show what the caller passed; the typed period boxes stand over them.
    edtQZVDjmanox->setText(QString::number(frAV34Djmano));
    edtQZVDjmmesx->setText(QString::number(frAV35Djmmes));
    edtQZVDjmsecx->setText(QString::number(frAV36Djmsec));
    for (QLineEdit* box : {edtQZVDjmano, edtQZVDjmmes, edtQZVDjmsec}) box->show();
    for (QLineEdit* box : {edtQZVDjmanox, edtQZVDjmmesx, edtQZVDjmsecx}) box->hide();
    lblFechaPresentacion->show();
    lblFechaPago->hide();
    DSV();
}

bool WFRM022::eventFilter(QObject* watched, QEvent* event) {
    return filterBoxes(watched, event, [this](QObject* box, bool minimumChanged) {
        if (box == edtQZVDjmmes)
            U18V202();
        else if (minimumChanged)
            U19V202();
    });
}

void WFRM022::U18V202() {
    if (periodAccepted()) return;  // the return exists: the locked boxes check nothing again
    commonStart();
    if (Djmano > 1900 && Djmmes >= 1 && Djmmes <= 12) {
        Xperiodo = QStringLiteral("N");
        QString exists;
        callProcedure([&] { PPRC12_MOD::Execute(Ibcuit, Djmano, Djmmes, Djmsec, exists); });
        if (exists != QLatin1String("N")) {
            inform(QStringLiteral("Este periodo existe, verifique por favor !!"));
            Btn_cancel1->setEnabled(false);
            requestClose();
            return;
        }
        Btn_cancel1->setEnabled(true);
        QString updated;
        callProcedure([&] { PPRC36_MOD::Execute(Djmano, updated); });
        if (Djmano > 2012 && updated == QLatin1String("N")) {
            inform(QString::fromUtf8("No puede crear DDJJ por el Período Fiscal 2013"));
            Btncontinua->setEnabled(false);
            Btnmodifica->setEnabled(false);
            requestClose();
            return;
        }
        QString text = QStringLiteral("N");
        bool created = false;
        callProcedure([&] { created = PPRC02_MOD::Execute(Ibcuit, Djmano, Djmmes, Djmsec, text); });
        if (!created) {
            // The failure was shown; nothing exists, so the period stays open to be typed again.
            Xperiodo.clear();
            DSV();
            return;
        }
        Btncontinua->setEnabled(true);
        Btnmodifica->setEnabled(true);
        for (QLineEdit* box : {edtQZVDjmano, edtQZVDjmmes, edtQZVDjmsec}) setLocked(box, true);
        callProcedure([&] { PPRC09_MOD::Execute(Ibcuit, Xcategoria); });
        callProcedure([&] { PPRC08_MOD::Execute(Ibcuit, Xcategoria, Djmano, Djmmes, Fecven); });
        requestRefresh();
    } else {
        inform(QString::fromUtf8("Período Erróneo"));
        Xperiodo = QStringLiteral("S");
    }
    DSV();
}

// ---------------------------------------------------------------- lines

void WFRM022::U16V202() {
    addLoadedLine([this](returncalc::LineTotals& totals, const QString& status) {
        returncalc::addLineOfNewReturn(totals, status, rowValue(cIbActivExen).toInteger(),
                                       rowValue(cDJAImp).toCurrency(), rowValue(cDJAImpDet).toCurrency());
    });
}

bool WFRM022::lineShownExempt(Integer exemptionCode, Integer fromYear, Integer toYear) const {
    return exemptionCode > 0 && fromYear <= Djmano && Djmano <= toYear;
}

void WFRM022::afterPanel() {
    if (!U25V202()) return;
    if (!callOnReturn(PPRC03_MOD::Execute, Tbexenta, Tbimponible, Minimo)) return;
    storeFollowedBalance();
    showBalanceLabels();
}

// ---------------------------------------------------------------- continue and minimum

void WFRM022::U13V202() {
    commonStart();
    callProcedure([&] { PPRC37_MOD::Execute(Ibcuit, Djmano, classification_); });
    if (!periodAccepted()) {
        inform(CheckPeriod);
    } else {
        if (Tbexenta == Currency() && Tbimponible == Currency()) {
            const int answer = qzui::MsgBox(
                QString::fromUtf8("No ha realizado ninguna declaración de Base Imponible. Confirma ?"),
                qzui::vbYesNo | qzui::vbQuestion | qzui::vbDefaultButton2);
            if (answer != qzui::vbYes) {
                // The return goes with its lines, deductions and payments; a failed deletion
                // was shown and leaves the form open on the return.
                if (monthly_return::deleteReturnWithDeductions(returnKey())) requestClose();
                return;
            }
        }
        enlarge();
        for (QPushButton* b : {Btnmodifica, Btncontinua, Btn_cancel1}) b->setEnabled(false);
        Xdigito = returncalc::cuitDigit(Ibcuit);
        testLateness();
        for (QLabel* l : {Txtsolopresentacion, Txtsdpr, Txtscontri}) l->hide();
        Minimo = Tideter;
        DSV();
        if (classification_ > 1 && !U25V202()) return;
        continueMinimum_ = Minimo;
        continued_ = true;
        // Refused (shown): "Continuar" ends here, the form stays as it is.
        if (!callOnReturn(PPRC03_MOD::Execute, Tbexenta, Tbimponible, Minimo)) return;
        Djmfecpago = todayAsTyped();
        storeFollowedBalance();
        focusIfReachable(edtQZVMinimo);
    }
    requestRefresh();
    DSV();
}

bool WFRM022::U25V202() {
    callProcedure([&] { PPRC06_MOD::Execute(Ibcuit, Djmano, byEmployees_); });
    callProcedure([&] { PPRC07_MOD::Execute(Ibcuit, Djmano, byUnits_); });
    const returncalc::NewReturnMinimum m =
        returncalc::newReturnMinimum(byEmployees_, byUnits_, Tideter, Djmano);
    Minimo = m.minimum;
    // Once locked the box stays locked.
    if (m.lockBox) setLocked(edtQZVMinimo, true);
    const bool stored = callOnReturn(PPRC05_MOD::Execute, Minimo);
    DSV();
    return stored && !closeRequest;
}

// Reached only when the user changed the box (typing or the calculator).
void WFRM022::U19V202() {
    commonStart();
    if (!callOnReturn(PPRC22_MOD::Execute, Minimo) ||
        !callOnReturn(PPRC03_MOD::Execute, Tbexenta, Tbimponible, Minimo) ||
        (Minimo != continueMinimum_ && !callOnReturn(PPRC25_MOD::Execute)))
        return;
    storeFollowedBalance();
    requestRefresh();
    DSV();
}

// ---------------------------------------------------------------- option, payment date, interest

void WFRM022::U21V202() {
    // The option and its interest are stored as one.
    paymentStep([&] { storeOptionWithInterest(); }, true);
}

void WFRM022::U22V202() {
    paymentStep([&] { storeAndReadOption(); });
}

void WFRM022::U20V202() {
    // The option, the date, the interest and the amount to deposit are stored as one; without
    // payment the interest goes to 0 before the date is stored.
    // Under "Solo Presentación" the late flag stays the one last computed.
    paymentDateStep([&] {
        if (!storeAndReadOption()) return false;
        if (Deposita != QLatin1String("P")) return zeroInterest() && storePaymentDate();
        return storePaymentDate() && interestByLateness();
    });
}

// ---------------------------------------------------------------- save and cancel

void WFRM022::U11V202() {
    // Before the continue step the return has no bases or determined tax to save.
    if (!continued_) return;
    saveWhenChecksPass();
}

void WFRM022::U14V202() {
    commonStart();
    // Before a period is accepted the typed key names no return of this form: nothing to delete.
    if (!periodAccepted()) {
        requestClose();
        return;
    }
    // A failed deletion was shown and leaves the form open on the return.
    if (monthly_return::deleteReturnWithDeductions(returnKey())) requestClose();
}
