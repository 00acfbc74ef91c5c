/*
 * Builds the form that adds, changes, deletes or shows the previous-balance row of a return. The
 * constructor places the amount, origin and remarks boxes and binds them to columns, plus four
 * columns that have no box. QZObjDsp hands in the return's key, the line number, Avisa and Pri.
 * The start event sets the title and the origin lock from Pri, and loadReferencedValues tightens
 * the lock from Avisa. On a new row, leaving the origin sequence runs the proposal through
 * PBUSCAMESANT_MOD. recomputeTotals runs PTOTALSALDO_MOD for the return.
 */
#include "deductions/records/TIBSALDO.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "deductions/workspace/PTOTALSALDO_MOD.h"
#include "monthly_return/procedures/PBUSCAMESANT_MOD.h"
#include "platform/forms/Place.h"
#include "runtime/FieldValue.h"

using qzdb::Value;

TIBSALDO::TIBSALDO() : DeductionForm(QStringLiteral("TIBSALDO"), deduction_records::Kind::PreviousBalance) {
    setWindowTitle(QStringLiteral("Carga de Saldo Anterior"));
    placeFrame(5940, 2820, QStringLiteral("Datos del Saldo Anterior"), 2700);
    caption(this, QStringLiteral("Nro"), QRect(3330, 285, 600, 255));
    edtQZA158 = valueBox(this, QStringLiteral("edtQZA158"), QRect(3990, 255, 465, 315), true);

    caption(this, QStringLiteral("Importe"), QRect(345, 780, 840, 255));
    edtQZA159 = valueBox(this, QStringLiteral("edtQZA159"), QRect(1215, 750, 1200, 315), true);

    // The boxed, centred caption works as a heading over the month, year and sequence boxes.
    QLabel* origin = caption(this, QStringLiteral("Origen"), QRect(345, 1275, 840, 255));
    origin->setFrameShape(QFrame::Box);
    origin->setAlignment(Qt::AlignCenter);
    caption(this, QStringLiteral("Mes"), QRect(1290, 1290, 450, 255));
    edtQZA161 = valueBox(this, QStringLiteral("edtQZA161"), QRect(1770, 1260, 360, 315), true);
    caption(this, QString::fromUtf8("Año"), QRect(2250, 1290, 495, 255));
    edtQZA162 = valueBox(this, QStringLiteral("edtQZA162"), QRect(2775, 1260, 570, 315), true);
    caption(this, QStringLiteral("Secuencia"), QRect(3420, 1290, 1020, 255));
    edtQZA166 = valueBox(this, QStringLiteral("edtQZA166"), QRect(4470, 1260, 255, 315), true);
    // One digit: whatever is typed stays selected, so the next key replaces it.
    connect(edtQZA166, &QLineEdit::textEdited, edtQZA166, &QLineEdit::selectAll);

    QLabel* remarks = caption(this, QStringLiteral("Observaciones"), QRect(345, 1815, 1500, 255));
    remarks->setFrameShape(QFrame::Box);
    remarks->setAlignment(Qt::AlignCenter);
    edtQZA160 = valueBox(this, QStringLiteral("edtQZA160"), QRect(375, 2190, 4380, 315), false);

    // IbSaldoNro is the key column and is shown in the number box at the top.
    addKeyFields(QStringLiteral("A158IbSaldoNro"), QStringLiteral("IbSaldoNro"), edtQZA158);
    addField(QStringLiteral("A159IbSaldoImp"), QStringLiteral("IbSaldoImp"), qzfield::amount(), edtQZA159);
    addField(QStringLiteral("A161IbSaldoAntMes"), QStringLiteral("IbSaldoAntMes"), qzfield::count(2),
             edtQZA161);
    addField(QStringLiteral("A162IbSaldoAntAno"), QStringLiteral("IbSaldoAntAno"), qzfield::count(4),
             edtQZA162);
    // The single-digit field matches the narrow sequence box.
    addField(QStringLiteral("A166IbSaldoAntSec"), QStringLiteral("IbSaldoAntSec"), qzfield::digit(),
             edtQZA166);
    addField(QStringLiteral("A160IbSaldoDesc"), QStringLiteral("IbSaldoDesc"), qzfield::text(60), edtQZA160);
    // Kept as read (0 and empty on a new row) and written back with the row.
    addField(QStringLiteral("IbSaldoCompensa"), QStringLiteral("IbSaldoCompensa"), qzfield::integer(4),
             nullptr);
    addField(QStringLiteral("IbSaldoImpCompe"), QStringLiteral("IbSaldoImpCompe"), qzfield::money(10, 2),
             nullptr);
    addField(QStringLiteral("IBSaldoCP01"), QStringLiteral("IBSaldoCP01"), qzfield::text(10), nullptr);
    addField(QStringLiteral("IBSaldoCP02"), QStringLiteral("IBSaldoCP02"), qzfield::integer(4), nullptr);
    setButtons(Btn_enter, Btn_cancel);
}

// Avisa is the only plain pair, so it is the only value the form can hand back. Every other value
// only goes in.
Integer TIBSALDO::QZObjDsp(QString& frQz_mode, Currency& frAV10Ibcuit, Integer& frAV7Djmano,
                           Integer& frAV8Djmmes, Integer& frAV9Djmsec, Integer& frAV11Ibsald,
                           Integer& frAV16Avisa, Integer& frAV17Pri) {
    auto& f = instance<TIBSALDO>();
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             QzParam::in(f.returnCuit, frAV10Ibcuit),
                             QzParam::in(f.returnYear, frAV7Djmano),
                             QzParam::in(f.returnMonth, frAV8Djmmes),
                             QzParam::in(f.returnSequence, frAV9Djmsec),
                             QzParam::in(f.lineNumber, frAV11Ibsald),
                             {f.Avisa, frAV16Avisa},
                             QzParam::in(f.Pri, frAV17Pri)});
}

// The start event: the caption of the mode and the origin by Pri.
void TIBSALDO::U11() {
    // Update mode gets the "Modificación" title. Every other mode, including delete and show,
    // keeps the load title.
    setWindowTitle(mode() == Mode::Update ? QString::fromUtf8("Modificación de Saldo Anterior")
                                          : QStringLiteral("Carga de Saldo Anterior"));
    // When Pri is zero the lock is cleared, so a reused instance does not keep an earlier lock.
    lockOrigin(Pri != 0);
    // The base start event runs after the title and the lock are set.
    DeductionForm::U11();
}

// The key is set: an origin already proposed (Avisa handed in) is not typed over.
void TIBSALDO::loadReferencedValues() {
    // The base loads first; the origin lock and enabling are then adjusted on top of it.
    DeductionForm::loadReferencedValues();
    // Avisa 1 locks the origin even when Pri is 0.
    if (Avisa == 1) lockOrigin(true);
    // The origin boxes are enabled only for Avisa 0 or below. With Avisa 2 they are disabled
    // without being locked.
    for (QLineEdit* box : {edtQZA161, edtQZA162, edtQZA166}) box->setEnabled(Avisa <= 0);
}

void TIBSALDO::lockOrigin(bool readOnly) {
    // The loop relies on the origin fields having consecutive enum values from month to sequence.
    for (int k = OriginMonthField; k <= OriginSequenceField; ++k) lockBox(k, readOnly);
}

bool TIBSALDO::popupAllowedFor(int k) const {
    // Popups stay allowed for fields outside the origin. Origin fields get one only while no
    // proposal has been made, that is, while Avisa is 0.
    return !isOriginField(k) || Avisa == 0;
}

// Always returns an empty message, so no field check here ever holds the focus.
QString TIBSALDO::checkField(int k) {
    // Only a new row is proposed: a stored one keeps its amount and origin.
    if (k == OriginSequenceField && Avisa == 0 && mode() == Mode::Insert) propose();
    return QString();
}

// The origin month and year and the amount from the month before the return's; the origin
// sequence is never proposed.
void TIBSALDO::propose() {
    // Copies are handed over because Execute takes references, which keeps the return's key
    // members unchanged.
    Currency cuit = returnCuit;
    Integer year = returnYear, month = returnMonth, sequence = returnSequence;
    Integer originYear = field(OriginYearField).screen.toInteger();
    Integer originMonth = field(OriginMonthField).screen.toInteger();
    Integer originSequence = field(OriginSequenceField).screen.toInteger();
    Currency amount = field(AmountField).screen.toCurrency();
    // Avisa is passed as the member itself, so the value the procedure sets both blocks later
    // proposals and reaches the caller.
    PBUSCAMESANT_MOD::Execute(cuit, year, month, sequence, originYear, originMonth, originSequence, amount,
                              Avisa);
    fieldAt(AmountField).screen = Value(amount);
    fieldAt(OriginMonthField).screen = Value(int(originMonth));
    fieldAt(OriginYearField).screen = Value(int(originYear));
    // The boxes are redrawn from the new screen values.
    for (int k : {AmountField, OriginMonthField, OriginYearField}) showField(k);
}

bool TIBSALDO::recomputeTotals() {
    Currency cuit = returnCuit;
    Integer year = returnYear, month = returnMonth, sequence = returnSequence;
    // The form's result is what the totals procedure reports.
    return PTOTALSALDO_MOD::Execute(cuit, year, month, sequence);
}
