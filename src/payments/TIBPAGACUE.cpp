/*
 * Holds the form for one payment on account of a monthly return. The constructor places the boxes
 * and registers the fields in check order: the return's four key fields with no box, then the
 * payment's own fields bound to their boxes and lists. QZObjDsp puts the caller's mode and key
 * into the single form instance and waits for it to close, and keyParameters builds the row key
 * from those members. checkField checks the settlement year, the payment date and the amount, and
 * an empty answer means the field passes. writeWithinTransaction recomputes the return's payments
 * total inside each write, parentStillThere refuses a write once the return is gone, and U12
 * closes the form after writing.
 */
#include "payments/TIBPAGACUE.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "monthly_return/calculation/ReturnCalculation.h"
#include "monthly_return/records/ReturnHeader.h"
#include "payments/PBUSCALIQ_MOD.h"
#include "payments/PTOTALPAGOCTA_MOD.h"
#include "payments/PaymentCodes.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/FieldValue.h"

namespace {

using qzui::place;
using qzui::placeLabel;

// The fields in the order they are checked; the return key, never shown, leads as the key
// index has it.
enum FieldNo {
    // Numbering starts at 1 and follows the order of the addField calls in the constructor: Cuit,
    // Year, Month and Sequence are 1 to 4, Number is 5 and Remarks is 12. Changing either order
    // without the other makes field(k) and checkField read the wrong field.
    Cuit = 1,
    Year,
    Month,
    Sequence,
    Number,
    Type,
    Office,
    SettlementNumber,
    SettlementYear,
    PaymentDate,
    Amount,
    Remarks
};

// The first settlement year taken, and the last one taken without looking for it elsewhere.
constexpr int FirstSettlementYear = 2000;

// The caption is dropped 30 units below the given top and is 285 high, so a caption and a box
// given the same y line up.
void label(QWidget* parent, const QString& text, int x, int y, int w) {
    placeLabel(parent, text, QRect(x, y + 30, w, 285));
}

// Binds the list to the combo, empties it and adds each code as the item's value with its caption.
// Clearing first lets prepareControls run again on each opening without doubling the items.
void fill(QZDCJET& source, QComboBox* combo, const QList<payments::CodeCaption>& codes) {
    source.SourceControl(combo);
    source.Clear();
    for (const payments::CodeCaption& c : codes) source.AddItem(qzdb::Value(int(c.code)), c.caption);
}

}  // namespace

TIBPAGACUE::TIBPAGACUE() : TransactionForm(QStringLiteral("TIBPAGACUE")) {
    setWindowTitle(QStringLiteral("Carga de Pago a Cuenta"));
    // A single fixed-pitch font is shared by every input box, so amounts and numbers line up in
    // columns.
    const QFont boxFont = qzsys::mappedFont(QStringLiteral("Courier New"), 9);

    auto* title = placeLabel(this, QStringLiteral("Datos del Pago a Cuenta"), QRect(120, 120, 4560, 360));
    title->setFrameShape(QFrame::Panel);
    title->setFrameShadow(QFrame::Sunken);
    title->setAlignment(Qt::AlignCenter);
    label(this, QStringLiteral("Nro"), 4920, 150, 480);
    edtQZA233 = place<QLineEdit>(this, QStringLiteral("edtQZA233"), 5460, 140, 720, 315);
    label(this, QStringLiteral("Tipo de Pago"), 120, 630, 1500);
    cmbQZA249 = place<QComboBox>(this, QStringLiteral("cmbQZA249"), 1740, 630, 3300, 315);

    auto* group = place<QGroupBox>(this, QString(), 120, 1050, 6060, 780);
    group->setTitle(QStringLiteral("Datos de La Liquidación de Pago"));
    label(group, QStringLiteral("Delegación"), 120, 330, 1020);
    cmbQZA255 = place<QComboBox>(group, QStringLiteral("cmbQZA255"), 1200, 330, 2040, 315);
    label(group, QStringLiteral("Número"), 3360, 330, 720);
    edtQZA235 = place<QLineEdit>(group, QStringLiteral("edtQZA235"), 4080, 330, 840, 315);
    label(group, QStringLiteral("Año"), 5040, 330, 360);
    edtQZA234 = place<QLineEdit>(group, QStringLiteral("edtQZA234"), 5400, 330, 600, 315);

    label(this, QStringLiteral("Fecha Pago"), 120, 2010, 1500);
    edtQZA236 = place<QLineEdit>(this, QStringLiteral("edtQZA236"), 1740, 2010, 1380, 315);
    label(this, QStringLiteral("Importe"), 120, 2430, 1500);
    edtQZA238 = place<QLineEdit>(this, QStringLiteral("edtQZA238"), 1740, 2430, 1380, 315);
    label(this, QStringLiteral("Observaciones"), 120, 2850, 1500);
    edtQZA237 = place<QLineEdit>(this, QStringLiteral("edtQZA237"), 1740, 2850, 5520, 315);
    for (QWidget* box : {static_cast<QWidget*>(edtQZA233), static_cast<QWidget*>(cmbQZA249),
                         static_cast<QWidget*>(cmbQZA255), static_cast<QWidget*>(edtQZA235),
                         static_cast<QWidget*>(edtQZA234), static_cast<QWidget*>(edtQZA236),
                         static_cast<QWidget*>(edtQZA238), static_cast<QWidget*>(edtQZA237)}) {
        box->setFont(boxFont);
    }
    // The lengths follow the field sizes: 4 digits for the line number and the settlement year, 6
    // for the settlement number, and 10 characters for the date and the amount.
    edtQZA233->setMaxLength(4);
    edtQZA235->setMaxLength(6);
    edtQZA234->setMaxLength(4);
    edtQZA236->setMaxLength(10);
    edtQZA238->setMaxLength(10);
    Btn_enter = place<QPushButton>(this, QStringLiteral("Btn_enter"), 7320, 120, 660, 480);
    Btn_cancel = place<QPushButton>(this, QStringLiteral("Btn_cancel"), 7320, 720, 660, 480);

    const QString year = qzfield::year().picture;
    // The return's CUIT, year, month and sequence take no box. Their values come from the members
    // the caller filled (see keyParameters).
    addField(QStringLiteral("A10IbCuit"), QStringLiteral("IbCuit"), qzfield::money(11, 0), nullptr, true);
    addField(QStringLiteral("A7DJMAno"), QStringLiteral("DJMAno"), qzfield::integer(4), nullptr, true);
    addField(QStringLiteral("A8DJMMes"), QStringLiteral("DJMMes"), qzfield::integer(2), nullptr, true);
    addField(QStringLiteral("A9DJMSec"), QStringLiteral("DJMSec"), qzfield::integer(2), nullptr, true);
    // The line number is shown but can never be edited, because it is the one handed in by the
    // caller.
    addField(QStringLiteral("A233IbPagaCueNro"), QStringLiteral("IbPagaCueNro"), qzfield::integer(4, year),
             edtQZA233, true)
        .alwaysDisabled = true;
    // Type and office take their allowed values from the lists filled in prepareControls.
    addField(QStringLiteral("A249IbPagaCueTipo"), QStringLiteral("IbPagaCueTipo"), qzfield::integer(1),
             cmbQZA249)
        .source = &types_;
    addField(QStringLiteral("A255IbPagaCueLiqDel"), QStringLiteral("IbPagaCueLiqDel"), qzfield::integer(2),
             cmbQZA255)
        .source = &offices_;
    addField(QStringLiteral("A235IbPagaCueLiqNro"), QStringLiteral("IbPagaCueLiqNro"), qzfield::number(6),
             edtQZA235);
    addField(QStringLiteral("A234IbPagaCueLiqAno"), QStringLiteral("IbPagaCueLiqAno"),
             qzfield::integer(4, year), edtQZA234);
    addField(QStringLiteral("A236IbPagaCueFecPag"), QStringLiteral("IbPagaCueFecPag"), qzfield::date(),
             edtQZA236)
        .invalidDateTitle = QStringLiteral("IbPagaCue");
    addField(QStringLiteral("A238IbPagaCueImp"), QStringLiteral("IbPagaCueImp"), qzfield::amount(),
             edtQZA238);
    // Remarks keep the letter case the user typed.
    addField(QStringLiteral("A237IbPagaCueConcep"), QStringLiteral("IbPagaCueConcep"), qzfield::text(50),
             edtQZA237)
        .keepCase = true;
    setButtons(Btn_enter, Btn_cancel);
}

// Pairs each member of the single instance with the caller's variable of the same meaning.
// displayWaiting shows the form and returns only once it has closed.
Integer TIBPAGACUE::QZObjDsp(QString& frQz_mode, Currency& frAV10Ibcuit, Integer& frAV7Djmano,
                             Integer& frAV8Djmmes, Integer& frAV9Djmsec, Integer& frAV11Ibpaga) {
    auto& f = instance<TIBPAGACUE>();
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             {f.frAV10Ibcuit, frAV10Ibcuit},
                             {f.frAV7Djmano, frAV7Djmano},
                             {f.frAV8Djmmes, frAV8Djmmes},
                             {f.frAV9Djmsec, frAV9Djmsec},
                             {f.frAV11Ibpaga, frAV11Ibpaga}});
}

QList<qzdb::Value> TIBPAGACUE::keyParameters() const {
    // The order is CUIT, year, month, sequence, line number. It must match the order of the
    // IIBPAGACUE index used for the seek.
    return {frAV10Ibcuit, int(frAV7Djmano), int(frAV8Djmmes), int(frAV9Djmsec), int(frAV11Ibpaga)};
}

// The line number completes the key.
int TIBPAGACUE::keyCheckField() const {
    return Number;
}

Qt::WindowFlags TIBPAGACUE::subWindowFlags() const {
    return fixedBorderFlags();
}

void TIBPAGACUE::prepareControls() {
    // Both lists are refilled from the payment codes every time the controls are prepared.
    fill(types_, cmbQZA249, payments::paymentTypes());
    fill(offices_, cmbQZA255, payments::settlementOffices());
}

void TIBPAGACUE::U11() {
    // Only Update and Delete get their own title. Insert and display both show the loading title.
    if (Qz_mode == Mode::Update)
        setWindowTitle(QStringLiteral("Modificación de Pago a Cuenta"));
    else if (Qz_mode == Mode::Delete)
        setWindowTitle(QStringLiteral("Eliminado de un Pago a Cuenta"));
    else
        setWindowTitle(QStringLiteral("Carga de Pago a Cuenta"));
    DS();
}

// The return's payments total follows every write inside its transaction.
bool TIBPAGACUE::writeWithinTransaction() {
    // Copies are passed, so nothing the procedure does to its arguments can change the form's key
    // members.
    Currency cuit = frAV10Ibcuit;
    Integer year = frAV7Djmano, month = frAV8Djmmes, sequence = frAV9Djmsec;
    return PTOTALPAGOCTA_MOD::Execute(cuit, year, month, sequence);
}

// A payment is stored only while its return is there (another copy may have deleted it, or
// the taxpayer with all its returns).
bool TIBPAGACUE::parentStillThere() {
    // Checks the four-part return key (CUIT, year, month, sequence) against the stored returns.
    return monthly_return::returnExists({frAV10Ibcuit, frAV7Djmano, frAV8Djmmes, frAV9Djmsec});
}

// After the write the form closes.
void TIBPAGACUE::U12() {
    closeRequest = QzTrue;
}

QString TIBPAGACUE::checkField(int k) {
    // Only these three fields carry checks of their own; every other k passes with an empty
    // string.
    switch (k) {
        case SettlementYear:
            return settlementYearCheck();
        case PaymentDate:
            return paymentDateCheck();
        case Amount:
            // Zero and negative amounts are both refused. For example, 0.00 gives "Importe en
            // cero".
            if (field(Amount).screen.toCurrency() <= Currency(0)) return QStringLiteral("Importe en cero");
            return QString();
        default:
            return QString();
    }
}

QString TIBPAGACUE::settlementYearCheck() {
    Integer year = field(SettlementYear).screen.toInteger();
    // Example: 1999 is refused as "Año Incorrecto", while 2000 passes without any lookup.
    if (year < FirstSettlementYear) return QStringLiteral("Año Incorrecto");
    // A delete skips the duplicate lookup, so a row whose settlement repeats another can still be
    // deleted.
    if (year == FirstSettlementYear || Qz_mode == Mode::Delete) return QString();
    Currency cuit = frAV10Ibcuit;
    Integer returnYear = frAV7Djmano, month = frAV8Djmmes, sequence = frAV9Djmsec;
    Integer office = field(Office).screen.toInteger();
    Long number = field(SettlementNumber).screen.toLong();
    // Only a flag of 1 from the lookup refuses the year; any other value left in it lets the year
    // pass.
    Integer flag = 0;
    QString mode = modeText(Qz_mode);
    // The lookup gets the return key, the office, the settlement year and number, and the mode
    // text. It reports through flag whether that settlement is already loaded.
    PBUSCALIQ_MOD::Execute(cuit, returnYear, month, sequence, office, year, number, flag, mode);
    return flag == 1 ? QStringLiteral("NºLiquidación ya cargado") : QString();
}

// A payment falls within the return's period or before it; tax paid in falls after it.
QString TIBPAGACUE::paymentDateCheck() {
    const Date paid = field(PaymentDate).screen.toDate();
    // An empty date is not compared with the period.
    if (paid.isEmpty()) return QString();
    // Both sides are turned into period numbers. A payment dated in the month after the return's
    // month is therefore after the period, and one dated in the return's own month is not.
    const bool afterPeriod =
        returncalc::periodOfDate(paid) > returncalc::periodNumber(frAV7Djmano, frAV8Djmmes);
    const bool taxPaidIn = field(Type).screen.toInteger() == payments::TaxPaidInType;
    if (!taxPaidIn && afterPeriod) return QStringLiteral("Fecha de Pago posterior a Periodo");
    if (taxPaidIn && !afterPeriod) return QStringLiteral("Fecha de Pago anterior a Periodo");
    return QString();
}
