/*
 * Runs the deduction-by-law form for one line of a return, with boxes for number, percentage, Ley
 * and amount bound to table fields. QZObjDsp hands the caller's mode, return key and line number
 * to the single shared instance and waits for it to close. Validating a non-zero percentage reads
 * the return's determined tax through PTRAEIMPDETER_MOD into DJMIDet and writes the computed
 * amount into the locked amount box. keyCheck empties DJMIDet before each base key check.
 * recomputeTotals reruns PTOTALDESGRAV_MOD for the same return.
 */
#include "deductions/records/TIBDESGRA.h"

#include <QLineEdit>

#include "deductions/workspace/PTOTALDESGRAV_MOD.h"
#include "monthly_return/procedures/PTRAEIMPDETER_MOD.h"
#include "monthly_return/calculation/ReturnCalculation.h"

using qzdb::Value;

TIBDESGRA::TIBDESGRA() : DeductionForm(QStringLiteral("TIBDESGRA"), deduction_records::Kind::DeductionByLaw) {
    setWindowTitle(QStringLiteral("Carga de Desgravacion"));
    placeFrame(5310, 2145, QString::fromUtf8("Datos de la Desgravación"), 2500);
    caption(this, QStringLiteral("Nro"), QRect(2940, 150, 380, 255));
    edtQZA191 = valueBox(this, QStringLiteral("edtQZA191"), QRect(3360, 120, 780, 315), true);
    caption(this, QStringLiteral("Porcentaje"), QRect(120, 630, 1100, 255));
    edtQZA192 = valueBox(this, QStringLiteral("edtQZA192"), QRect(1260, 600, 900, 315), true);
    caption(this, QStringLiteral("Ley"), QRect(120, 1110, 1100, 255));
    edtQZA194 = valueBox(this, QStringLiteral("edtQZA194"), QRect(1260, 1080, 2880, 315), false);
    caption(this, QStringLiteral("Importe"), QRect(120, 1590, 1100, 255));
    edtQZA193 = valueBox(this, QStringLiteral("edtQZA193"), QRect(1260, 1560, 1500, 315), true);

    addKeyFields(QStringLiteral("A191IbDesgraNro"), QStringLiteral("IbDesgraNro"), edtQZA191);
    // The add calls must keep this order (number, percentage, Ley, amount), because
    // PercentageField, LeyField and AmountField in the header count on from NumberField in exactly
    // this sequence.
    addField(QStringLiteral("A192IbDesgraPorc"), QStringLiteral("IbDesgraPorc"), qzfield::amount(6),
             edtQZA192);
    addField(QStringLiteral("A194IbDesgraLey"), QStringLiteral("IbDesgraLey"), qzfield::text(20), edtQZA194);
    // Computed only: shown with two decimals, stored with the four it has.
    addField(QStringLiteral("A193IbDesgraImp"), QStringLiteral("IbDesgraImp"), qzfield::amount(), edtQZA193)
        .locked = true;
    setButtons(Btn_enter, Btn_cancel);
}

Integer TIBDESGRA::QZObjDsp(QString& frQz_mode, Currency& frAV11Ibcuit, Integer& frAV8Djmano,
                            Integer& frAV9Djmmes, Integer& frAV10Djmsec, Integer& frAV7Ibdesgr) {
    // The form is one shared instance. The mode goes in as a plain pair, while the return key and
    // the line number go in through QzParam::in.
    auto& f = instance<TIBDESGRA>();
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             QzParam::in(f.returnCuit, frAV11Ibcuit),
                             QzParam::in(f.returnYear, frAV8Djmano),
                             QzParam::in(f.returnMonth, frAV9Djmmes),
                             QzParam::in(f.returnSequence, frAV10Djmsec),
                             QzParam::in(f.lineNumber, frAV7Ibdesgr)});
}

void TIBDESGRA::U11() {
    // Insert and any other mode not listed get the load title. The base U11 runs after the title
    // is set.
    switch (mode()) {
        case Mode::Update:
            setWindowTitle(QString::fromUtf8("Modificación de la Desgravación"));
            break;
        case Mode::Delete:
            setWindowTitle(QString::fromUtf8("Eliminado de una Desgravación"));
            break;
        default:
            setWindowTitle(QStringLiteral("Carga de Desgravacion"));
            break;
    }
    DeductionForm::U11();
}

// In "UPD" the focus starts on the Ley, so that the stored line is shown at once with its
// amount worked out from the current determined tax.
QStringList TIBDESGRA::startFocusNames() const {
    if (mode() == Mode::Update) return {QStringLiteral("edtQZA194")};
    return DeductionForm::startFocusNames();
}

// DJMIDet is emptied before the base key check, so it holds no tax read for an earlier row until
// checkField reads it again.
Integer TIBDESGRA::keyCheck(int k) {
    DJMIDet = Currency();
    return DeductionForm::keyCheck(k);
}

QString TIBDESGRA::checkField(int k) {
    // Only the percentage has a check here; every other field passes with an empty message.
    if (k != PercentageField) return QString();
    const Currency percentage = field(PercentageField).screen.toCurrency();
    // A percentage of 0 leaves the amount as it was.
    if (percentage.isZero()) return QString();
    // The procedure receives local copies, so the form's own key members are never its arguments.
    Currency cuit = returnCuit;
    Integer year = returnYear, month = returnMonth, sequence = returnSequence;
    PTRAEIMPDETER_MOD::Execute(cuit, year, month, sequence, DJMIDet);
    // The product held as Currency, divided by 100 through a double: the line tax's rule.
    fieldAt(AmountField).screen = Value(returncalc::lineTax(DJMIDet, percentage));
    // The amount box is locked, so the value only reaches the screen through this explicit
    // refresh.
    showField(AmountField);
    return QString();
}

bool TIBDESGRA::recomputeTotals() {
    Currency cuit = returnCuit;
    Integer year = returnYear, month = returnMonth, sequence = returnSequence;
    // The result of the totals procedure is returned as is, so its failure reaches the base form.
    return PTOTALDESGRAV_MOD::Execute(cuit, year, month, sequence);
}
