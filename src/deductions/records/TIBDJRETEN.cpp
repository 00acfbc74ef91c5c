/*
 * Builds and checks the form that edits one stored retention certificate of a return. The
 * constructor places the captions and boxes and binds each box to a column of the row. It locks
 * the three certificate boxes and wires the agent prompt button. QZObjDsp opens the shared
 * instance in update mode with the return's key and line number, then waits for it to close. After
 * a row is read, afterRowRead fills the agent's shown boxes from the stored agent code. checkField
 * sends each field index to its own step, and an empty message lets the field pass.
 */
#include "deductions/records/TIBDJRETEN.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/records/DateRules.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "runtime/qz_strf_mod.h"

using qzdb::Value;
namespace dates = deduction_dates;

TIBDJRETEN::TIBDJRETEN() : DeductionForm(QStringLiteral("TIBDJRETEN"), deduction_records::Kind::Retention) {
    setWindowTitle(QStringLiteral("Retenciones"));
    placeFrame(6000, 3240, QStringLiteral("Datos de la Constancia"), 2300);
    caption(this, QStringLiteral("Nro"), QRect(3700, 150, 380, 255));
    edtQZA57 = valueBox(this, QStringLiteral("edtQZA57"), QRect(4140, 120, 780, 315), true);

    caption(this, QStringLiteral("Agente"), QRect(120, 630, 900, 255));
    edtQZA59 = valueBox(this, QStringLiteral("edtQZA59"), QRect(1080, 600, 1350, 315), false);
    Consulta01 = qzui::placeButton(this, QStringLiteral("Consulta01"), QString(), QRect(2480, 540, 435, 435));
    caption(this, QStringLiteral("Cuit"), QRect(3000, 630, 420, 255));
    edtQZA58 = shownBox(this, QStringLiteral("edtQZA58"), QRect(3440, 600, 1480, 315), true);
    edtQZA121 = shownBox(this, QStringLiteral("edtQZA121"), QRect(1080, 990, 3840, 315), false);

    auto* frame = qzui::place<QFrame>(this, QStringLiteral("Frame1"), QRect(60, 1440, 4980, 1680));
    frame->setFrameShape(QFrame::Box);
    caption(this, QStringLiteral("Sucursal"), QRect(180, 1590, 800, 255));
    edtQZA244 = valueBox(this, QStringLiteral("edtQZA244"), QRect(1080, 1560, 600, 315), true);
    caption(this, QString::fromUtf8("Número"), QRect(1800, 1590, 700, 255));
    edtQZA60 = valueBox(this, QStringLiteral("edtQZA60"), QRect(2520, 1560, 1260, 315), true);
    caption(this, QString::fromUtf8("Año"), QRect(3900, 1590, 400, 255));
    edtQZA61 = valueBox(this, QStringLiteral("edtQZA61"), QRect(4320, 1560, 600, 315), true);
    caption(this, QStringLiteral("Fecha"), QRect(180, 2070, 800, 255));
    edtQZA62 = valueBox(this, QStringLiteral("edtQZA62"), QRect(1080, 2040, 1260, 315), false);
    caption(this, QStringLiteral("Importe Retenido"), QRect(180, 2550, 1500, 255));
    edtQZA63 = valueBox(this, QStringLiteral("edtQZA63"), QRect(1800, 2520, 1380, 315), true);

    // DJRETNro is the row's key column and is shown in the number box at the top.
    addKeyFields(QStringLiteral("A57DJRETNro"), QStringLiteral("DJRETNro"), edtQZA57);
    addField(QStringLiteral("A59DJRETAgente"), QStringLiteral("DJRETAgente"), qzfield::text(10), edtQZA59);
    // Branch, certificate number and year are bound but locked, so the stored values are written
    // back unchanged.
    addField(QStringLiteral("A244DJRETSuc"), QStringLiteral("DJRETSuc"), qzfield::count(4), edtQZA244)
        .locked = true;
    addField(QStringLiteral("A60DJRETNCons"), QStringLiteral("DJRETNCons"), qzfield::bigNumber(10), edtQZA60)
        .locked = true;
    addField(QStringLiteral("A61DJRETACons"), QStringLiteral("DJRETACons"), qzfield::year(), edtQZA61)
        .locked = true;
    // The title is used for this field's invalid-date message.
    addField(QStringLiteral("A62DJRETFec"), QStringLiteral("DJRETFec"), qzfield::date(), edtQZA62)
        .invalidDateTitle = QStringLiteral("IbDJReten");
    addField(QStringLiteral("A63DJRETImp"), QStringLiteral("DJRETImp"), qzfield::amount(), edtQZA63);
    // The box length matches the ten characters of the agent column, so a longer code cannot be
    // typed.
    edtQZA59->setMaxLength(10);
    setButtons(Btn_enter, Btn_cancel);
    // The box beside the "Cuit" caption and the wide box under it receive the looked-up agent's
    // data.
    setAgentBoxes(edtQZA58, edtQZA121);
    // The text is the message for an agent that is not a retention agent.
    setAgentGroup(1, QString::fromUtf8("No es Agente de Retención"));
    // The button runs the "TraeAge" prompt and puts its result in the agent box.
    setPrompt(Consulta01, QStringLiteral("TraeAge"), edtQZA59);
}

// Only the mode and the line number are plain pairs, so only they come back to the caller. The
// QzParam::in entries only hand the return's CUIT, year, month and sequence into the form.
Integer TIBDJRETEN::QZObjDsp(QString& frQz_mode, Currency& frAV9Ibcuit, Integer& frAV7Djmano,
                             Integer& frAV8Djmmes, Integer& frAV11Djmsec, Integer& frAV10Djretn) {
    auto& f = instance<TIBDJRETEN>();
    // Changing a stored certificate is the form's only use.
    frQz_mode = QStringLiteral("UPD");
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             QzParam::in(f.returnCuit, frAV9Ibcuit),
                             QzParam::in(f.returnYear, frAV7Djmano),
                             QzParam::in(f.returnMonth, frAV8Djmmes),
                             QzParam::in(f.returnSequence, frAV11Djmsec),
                             {f.lineNumber, frAV10Djretn}});
}

void TIBDJRETEN::afterRowRead() {
    // The stored agent is a fixed-width text column, so trailing spaces are trimmed before the
    // lookup; the shown boxes are then refreshed from it.
    lookUpAgent(qz_strf_mod::RTrim(field(AgentField).screen.toText()));
    showAgent();
}

// Returns the message for field k, or an empty string when it passes. Fields without a case always
// pass.
QString TIBDJRETEN::checkField(int k) {
    switch (k) {
        case AgentField:
            return agentStep(k);
        case CertificateField:
            // Only a reminder: the number cannot be typed here.
            if (field(k).screen.toCurrency() <= Currency())
                qzui::MsgBox(QString::fromUtf8("Ingrese NºConstancia"), qzui::vbInformation);
            return QString();
        case CertificateYearField:
            return yearStep();
        case DateField:
            return dateStep();
        case AmountField:
            // Only zero is refused, so a negative amount passes.
            return field(k).screen.toCurrency().isZero() ? QStringLiteral("Ingrese Importe") : QString();
        default:
            return QString();
    }
}

// The first rule that fails gives the message. For example, number 0 with year 2023 gives "Ingrese
// NºConstancia". Number 0 with year 0 passes the first rule but fails the 2000 bound, so a zero
// year never passes. Year 2000 itself is accepted, and any year after today's is refused.
QString TIBDJRETEN::yearStep() const {
    const Currency number = field(CertificateField).screen.toCurrency();
    const int year = int(field(CertificateYearField).screen.toInt64());
    if (number.isZero() && year != 0) return QString::fromUtf8("Ingrese NºConstancia");
    if (year < 2000) return QString::fromUtf8("Año de Constancia Incorrecto");
    if (year > Date::today().year()) return QString::fromUtf8("Año Incorrecto");
    return QString();
}

// The rules are checked in order and the first failure is returned. The agent's start and end
// dates and the taxpayer's start date are members of the base form. The return's year and month
// give the period limit.
QString TIBDJRETEN::dateStep() const {
    const Date date = field(DateField).screen.toDate();
    if (date.year() < 2000) return QString::fromUtf8("Año de Constancia Incorrecta");
    if (dates::beforeAgentStart(date, AGFecIni))
        return QStringLiteral("Fecha de Constancia Anterior a Fecha Inicio del Agente");
    if (dates::afterAgentEnd(date, AGFecFin))
        return QStringLiteral("Fecha de Constancia Posterior a Fecha Cierre del Agente");
    if (dates::beforeTaxpayerStart(date, IbFecInicio))
        return QStringLiteral("Fecha de Constancia Anterior a Fecha de Inicio");
    if (dates::afterReturnPeriod(date, returnYear, returnMonth))
        return QStringLiteral("Fecha de Constancia posterior a Periodo");
    return QString();
}
