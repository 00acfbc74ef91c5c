/*
 * Handles the panel where the retention certificates of one return are entered one after another.
 * The constructor lays out the agent rows and a group box holding branch, number, year, date and
 * amount, each bound to a member of certificate_. On save, failedChecks collects the messages from
 * saveFailures, including a duplicate search through PBUSCARET_MOD. store inserts the certificate
 * with PGRABARET_MOD under the next line number and recomputes the totals. After a store only
 * amount and date are emptied, and accepting an agent moves the focus to the branch box.
 */
#include "deductions/records/WRETENCIONES.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/records/DateRules.h"
#include "deductions/records/PBUSCARET_MOD.h"
#include "deductions/records/PGRABARET_MOD.h"
#include "platform/forms/Place.h"

using namespace deduction_dates;

// The number 1 and the singular and plural captions are handed to the shared entry panel; the
// perception panel passes 2.
WRETENCIONES::WRETENCIONES()
    : DeductionEntryPanel(QStringLiteral("WRETENCIONES"), 1, QString::fromUtf8("Retención"),
                          QStringLiteral("Retenciones")) {
    setWindowTitle(QStringLiteral("Carga de Retenciones"));
    placeAgentRows(QStringLiteral("Datos de la Constancia"), QStringLiteral("edtQZVDjretnro"),
                   QStringLiteral("edtQZVDjretagente"), QStringLiteral("Buscar3.jpg"));

    // The boxes below are placed relative to this group box, not to the panel.
    auto* frame = qzui::place<QGroupBox>(this, QStringLiteral("fraCertificado"), 120, 1380, 4780, 1740);
    qzui::placeLabel(frame, QStringLiteral("Sucursal"), {120, 285, 840, 255});
    edtQZVDjretsuc = qzui::place<QLineEdit>(frame, QStringLiteral("edtQZVDjretsuc"), 1000, 240, 600, 300);
    qzui::placeLabel(frame, QString::fromUtf8("Número"), {1700, 285, 760, 255});
    edtQZVDjretncons =
        qzui::place<QLineEdit>(frame, QStringLiteral("edtQZVDjretncons"), 2460, 240, 1250, 300);
    qzui::placeLabel(frame, QString::fromUtf8("Año"), {3760, 285, 380, 255});
    auto* year = qzui::place<QLineEdit>(frame, QStringLiteral("edtQZVDjretacons"), 4170, 240, 560, 300);
    qzui::placeLabel(frame, QStringLiteral("Fecha"), {120, 765, 840, 255});
    auto* date = qzui::place<QLineEdit>(frame, QStringLiteral("edtQZVDjretfec"), 1000, 720, 1250, 300);
    qzui::placeLabel(frame, QStringLiteral("Importe Retenido"), {120, 1245, 1700, 255});
    auto* amount = qzui::place<QLineEdit>(frame, QStringLiteral("edtQZVDjretimp"), 1900, 1200, 1150, 300);

    auto* enter = qzui::place<QPushButton>(this, QStringLiteral("Btn_enter"), 5100, 1440, 720, 600);
    auto* leaveButton = qzui::place<QPushButton>(this, QStringLiteral("Btn_cancel1"), 5100, 2160, 720, 600);

    // Each box writes into and shows the certificate_ member whose address it is given.
    addBox(edtQZVDjretsuc, qzfield::count(4), &certificate_.branch);
    addBox(edtQZVDjretncons, qzfield::bigNumber(10), &certificate_.number);
    addBox(year, qzfield::year(), &certificate_.year);
    addBox(date, qzfield::date(), &certificate_.date);
    addBox(amount, qzfield::amount(), &certificate_.amount);
    setActionButtons(enter, leaveButton, QStringLiteral("TraeAge"));
}

// All seven values are plain pairs bound to the panel's members.
Integer WRETENCIONES::QZObjDsp(Currency& frAV18Ibcuit, Integer& frAV7Djmano, Integer& frAV8Djmmes,
                               Integer& frAV9Djmsec, Integer& frAV20Aviso, Integer& frAV14Djretn,
                               Date& frAV27Fecven) {
    auto& f = instance<WRETENCIONES>();
    return f.displayWaiting({{f.entry.cuit, frAV18Ibcuit},
                             {f.entry.year, frAV7Djmano},
                             {f.entry.month, frAV8Djmmes},
                             {f.entry.sequence, frAV9Djmsec},
                             {f.aviso, frAV20Aviso},
                             {f.nextNumber, frAV14Djretn},
                             {f.entry.dueDate, frAV27Fecven}});
}

void WRETENCIONES::qz_Init_all() {
    DeductionEntryPanel::qz_Init_all();
    // The certificate returns to empty values after the base reset.
    certificate_ = RetentionCertificate();
}

// Every check runs and adds its message, so one save can report several problems. An empty list
// means the certificate may be stored.
QStringList WRETENCIONES::saveFailures(const DeductionEntry& e, const RetentionCertificate& c,
                                       Integer currentYear) {
    QStringList failed = agentFailures(e, QString::fromUtf8("Retención"));
    if (c.number <= Currency()) failed << QString::fromUtf8("Ingrese Nº de Constancia!");
    // Year 2000 is refused here. Only 2001 onwards passes, and only up to the current year.
    if (c.year <= 2000) failed << QString::fromUtf8("Año de Constancia incorrecto!");
    // The duplicate search needs a plausible year. Locals are passed because Execute takes
    // references.
    if (c.year > 2000) {
        Currency cuit = e.cuit, number = c.number;
        Integer year = e.year, month = e.month, sequence = e.sequence, branch = c.branch, certYear = c.year;
        QString agent = e.agent;
        Integer duplicate = 0;
        PBUSCARET_MOD::Execute(cuit, year, month, sequence, agent, branch, certYear, number, duplicate);
        if (duplicate) failed << QString::fromUtf8("NºConstancia ya cargado");
    }
    // A year before 2000 refuses the date, and an empty date gets its own message below as well.
    if (c.date.year() < 2000) failed << QString::fromUtf8("Año de Fecha Constancia incorrecto!");
    if (c.amount == Currency()) failed << QString::fromUtf8("Importe incorrecto!");
    if (c.year > currentYear) failed << QString::fromUtf8("Año de Constancia incorrecto!");
    if (c.date.isEmpty()) failed << QString::fromUtf8("Ingrese Fecha de Constancia!");
    if (beforeAgentStart(c.date, e.agentStart))
        failed << QString::fromUtf8("Fecha de Constancia Anterior a Fecha Inicio del Agente");
    if (afterAgentEnd(c.date, e.agentEnd))
        failed << QString::fromUtf8("Fecha de Constancia Posterior a Fecha Cierre del Agente");
    if (afterReturnPeriod(c.date, e.year, e.month))
        failed << QString::fromUtf8("Fecha de Constancia posterior a Periodo");
    if (beforeTaxpayerStart(c.date, e.taxpayerStart))
        failed << QString::fromUtf8("Fecha de Constancia Anterior a Fecha de Inicio");
    if (outsideTwelveMonths(c.date, e.dueDate)) failed << outsideTwelveMonthsText(Paper::Certificate);
    if (invalidForPeriod(c.date, e.dueDate)) failed << invalidForPeriodText(Paper::Certificate);
    return failed;
}

QStringList WRETENCIONES::failedChecks() {
    return saveFailures(entry, certificate_, Integer(Date::today().year()));
}

bool WRETENCIONES::store() {
    // insertThenTotals gets the line number that the insert procedure fills through its reference
    // parameter.
    return insertThenTotals([this](Integer& number) {
        return PGRABARET_MOD::Execute(entry.cuit, entry.year, entry.month, entry.sequence, certificate_.year,
                                      entry.agent, certificate_.date, certificate_.amount,
                                      certificate_.number, certificate_.branch, number);
    });
}

void WRETENCIONES::clearAfterStore() {
    // The branch, number, year and agent stay, so the next certificate only needs its number, date
    // and amount changed.
    certificate_.amount = Currency();
    certificate_.date = Date();
    // The focus goes to the certificate number, which is what changes between certificates of one
    // branch.
    focusLater(edtQZVDjretncons);
}

void WRETENCIONES::agentAccepted() {
    // After an agent is accepted, entry continues at the branch box.
    focusLater(edtQZVDjretsuc);
}
