/*
 * Handles the panel where perception documents of one return are entered one after another. The
 * constructor lays out the agent rows and the type list, and binds each number box to a member of
 * document_. Choosing a type in the list runs typeChosen. That opens or locks the number boxes,
 * zeroes the unused numbers and repeats the agent lookup. Accepting a service-only agent forces
 * the service type and disables the list. On save, failedChecks collects the messages from
 * saveFailures. store inserts the document under the next line number and recomputes the totals,
 * and clearAfterStore empties only the amount and date.
 */
#include "deductions/records/WPERCEPCIONES.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/records/DateRules.h"
#include "deductions/records/DuplicateSearch.h"
#include "deductions/records/PBUSCAPER_MOD.h"
#include "deductions/records/PGRABAPER_MOD.h"
#include "frame/forms/Restore.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"

using namespace deduction_dates;

namespace {

// Equals the value of the "De Servicio" item in the type list.
const Integer ServiceType = 3;

// Agents that only issue service documents.
bool issuesServiceOnly(const QString& agent) {
    // Codes are compared after trimming, so padded stored codes still match.
    return deduction_records::sameTrimmedText(agent, QStringLiteral("P-106")) ||
           deduction_records::sameTrimmedText(agent, QStringLiteral("P-045"));
}

}  // namespace

// The number 2 and the singular and plural captions are handed to the shared entry panel; the
// retention panel passes 1.
WPERCEPCIONES::WPERCEPCIONES()
    : DeductionEntryPanel(QStringLiteral("WPERCEPCIONES"), 2, QString::fromUtf8("Percepción"),
                          QStringLiteral("Percepciones")) {
    setWindowTitle(QStringLiteral("Carga de Percepciones"));
    placeAgentRows(QString::fromUtf8("Datos de la Percepción"), QStringLiteral("edtQZVDjpernro"),
                   QStringLiteral("edtQZVDjperagente"), QStringLiteral(".\\Buscar4.jpg"));

    qzui::placeLabel(this, QStringLiteral("Tipo Comprobante"), {120, 1455, 1800, 255});
    cmbQZVDjpertipo = qzui::place<QComboBox>(this, QStringLiteral("cmbQZVDjpertipo"), 1980, 1410, 2200, 315);
    // The list uses a mapped fixed-width font.
    cmbQZVDjpertipo->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    qzui::placeLabel(this, QStringLiteral("Fecha"), {120, 1905, 1800, 255});
    edtQZVDjperfecha =
        qzui::place<QLineEdit>(this, QStringLiteral("edtQZVDjperfecha"), 1980, 1860, 1250, 300);
    qzui::placeLabel(this, QStringLiteral("Constancia"), {120, 2355, 1050, 255});
    qzui::placeLabel(this, QString::fromUtf8("Número"), {1200, 2355, 760, 255});
    edtQZVDjperncons =
        qzui::place<QLineEdit>(this, QStringLiteral("edtQZVDjperncons"), 1980, 2310, 1250, 300);
    qzui::placeLabel(this, QString::fromUtf8("Año"), {3330, 2355, 380, 255});
    edtQZVDjperacons = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVDjperacons"), 3730, 2310, 600, 300);
    qzui::placeLabel(this, QStringLiteral("Factura"), {120, 2805, 1050, 255});
    qzui::placeLabel(this, QString::fromUtf8("Número"), {1200, 2805, 760, 255});
    edtQZVDjperfact1 = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVDjperfact1"), 1980, 2760, 600, 300);
    qzui::placeLabel(this, QStringLiteral("-"), {2620, 2805, 120, 255});
    edtQZVDjperfact2 =
        qzui::place<QLineEdit>(this, QStringLiteral("edtQZVDjperfact2"), 2780, 2760, 1000, 300);
    qzui::placeLabel(this, QStringLiteral("Servicio"), {120, 3255, 1050, 255});
    qzui::placeLabel(this, QString::fromUtf8("Número"), {1200, 3255, 760, 255});
    edtQZVDjpernserv =
        qzui::place<QLineEdit>(this, QStringLiteral("edtQZVDjpernserv"), 1980, 3210, 1450, 300);
    qzui::placeLabel(this, QStringLiteral("Importe Percibido"), {120, 3750, 1800, 255});
    auto* amount = qzui::place<QLineEdit>(this, QStringLiteral("edtQZVDjperimp"), 1980, 3705, 1200, 300);

    auto* enter = qzui::place<QPushButton>(this, QStringLiteral("Btn_enter"), 5250, 1440, 720, 600);
    auto* leaveButton = qzui::place<QPushButton>(this, QStringLiteral("Btn_cancel"), 5250, 2160, 720, 600);

    // The list is only a tab stop, not a bound box. Its choice reaches document_.type only through
    // typeChosen or agentAccepted.
    addTabStop(cmbQZVDjpertipo);
    // Each box writes into and shows the document_ member whose address it is given.
    addBox(edtQZVDjperfecha, qzfield::date(), &document_.date);
    addBox(edtQZVDjperncons, qzfield::bigNumber(10), &document_.certificate);
    addBox(edtQZVDjperacons, qzfield::year(), &document_.certificateYear);
    addBox(edtQZVDjperfact1, qzfield::count(4), &document_.invoice1);
    addBox(edtQZVDjperfact2, qzfield::number(8), &document_.invoice2);
    addBox(edtQZVDjpernserv, qzfield::bigNumber(12), &document_.service);
    addBox(amount, qzfield::amount(), &document_.amount);
    // The action buttons and the name of the agent prompt.
    setActionButtons(enter, leaveButton, QStringLiteral("Traer"));

    // Ties the item list to the combo box so that its selections and values come from the list.
    types_.SourceControl(cmbQZVDjpertipo);
    // Only a choice of the user's: the list's own selections (filling it, closing) are ignored.
    connect(cmbQZVDjpertipo, &QComboBox::activated, this, [this](int) {
        // A selection made while the list is being filled, before the panel is shown, or during
        // another handled activation, returns at once.
        if (types_.InSet || !shownFlag || eventGuard) return;
        // eventGuard stays at QzTrue while typeChosen runs, so an activation raised inside it is
        // ignored.
        qzforms::Restore<Integer> guard(eventGuard, QzTrue);
        typeChosen();
    });
}

// All eight values are plain pairs bound to the panel's members.
Integer WPERCEPCIONES::QZObjDsp(Currency& frAV18Ibcuit, Integer& frAV5Djmano, Integer& frAV6Djmmes,
                                Integer& frAV7Djmsec, Integer& frAV26Aviso, Integer& frAV15Djpern,
                                Date& frAV30Fecven, Integer& frAV31Ibpram) {
    auto& f = instance<WPERCEPCIONES>();
    return f.displayWaiting({{f.entry.cuit, frAV18Ibcuit},
                             {f.entry.year, frAV5Djmano},
                             {f.entry.month, frAV6Djmmes},
                             {f.entry.sequence, frAV7Djmsec},
                             {f.aviso, frAV26Aviso},
                             {f.nextNumber, frAV15Djpern},
                             {f.entry.dueDate, frAV30Fecven},
                             {f.controlSystem, frAV31Ibpram}});
}

void WPERCEPCIONES::qz_Init_all() {
    // The base reset runs first; the document then returns to type 0 with every number and value
    // empty.
    DeductionEntryPanel::qz_Init_all();
    document_ = PerceptionDocument();
}

void WPERCEPCIONES::prepareControls() {
    DeductionEntryPanel::prepareControls();
    types_.Clear();
    // The values 1 to 3 are the codes stored in document_.type.
    types_.AddItem(qzdb::Value(1), QStringLiteral("Con Constancia"));
    types_.AddItem(qzdb::Value(2), QStringLiteral("De Proveedor"));
    types_.AddItem(qzdb::Value(3), QStringLiteral("De Servicio"));
    // No item is selected until the user picks one, and the list is enabled again in case a
    // service-only agent had disabled it.
    cmbQZVDjpertipo->setCurrentIndex(-1);
    cmbQZVDjpertipo->setEnabled(true);
}

void WPERCEPCIONES::onUnload() {
    DeductionEntryPanel::onUnload();
    types_.Clear();
}

void WPERCEPCIONES::typeChosen() {
    // The box being edited is taken first, so applyType's redraw of all boxes does not lose what
    // was typed.
    takeCurrentField();
    const qzdb::Value chosen = types_.Value();
    // With no selection the type falls back to 0, which applyType ignores.
    document_.type = chosen.isNull() ? Integer(0) : chosen.toInteger();
    applyType(document_.type);
    // The agent lookup runs again once the type has changed.
    runAgentLookup();
}

// Types outside 1 to 3, including 0, leave the boxes and values as they are. Type 1 opens only the
// certificate boxes. Type 2 opens only the two invoice boxes. Type 3 opens the invoice boxes and
// the service box.
void WPERCEPCIONES::applyType(Integer type) {
    if (type < 1 || type > 3) return;
    const bool certificateOpen = type == 1;
    const bool invoiceOpen = type != 1;
    const bool serviceOpen = type == ServiceType;
    setBoxLocked(edtQZVDjperncons, !certificateOpen);
    setBoxLocked(edtQZVDjperacons, !certificateOpen);
    setBoxLocked(edtQZVDjperfact1, !invoiceOpen);
    setBoxLocked(edtQZVDjperfact2, !invoiceOpen);
    setBoxLocked(edtQZVDjpernserv, !serviceOpen);
    // Closed boxes are also emptied, so numbers typed under an earlier type are not kept.
    if (!certificateOpen) {
        document_.certificate = Currency();
        document_.certificateYear = 0;
    }
    if (!invoiceOpen) {
        document_.invoice1 = 0;
        document_.invoice2 = 0;
    }
    if (!serviceOpen) document_.service = Currency();
    // Every box is redrawn so that the zeroed values show.
    showAll();
}

void WPERCEPCIONES::agentAccepted() {
    // Any other agent enables the list again, undoing a lock left by an earlier service-only
    // agent.
    if (!issuesServiceOnly(entry.agent)) {
        cmbQZVDjpertipo->setEnabled(true);
        return;
    }
    document_.type = ServiceType;
    // The list shows "De Servicio" so that it agrees with the forced type.
    types_.SetIdx(qzdb::Value(int(ServiceType)));
    cmbQZVDjpertipo->setEnabled(false);
    applyType(ServiceType);
    // The focus skips the disabled list and goes to the date.
    focusLater(edtQZVDjperfecha);
}

// Every check runs and each failure adds its message, so one save can report several problems. An
// empty list means the document may be stored.
QStringList WPERCEPCIONES::saveFailures(const DeductionEntry& e, PerceptionDocument& d, Integer currentYear) {
    QStringList failed = agentFailures(e, QString::fromUtf8("Percepción"));
    if (d.type == 0) failed << QStringLiteral("Seleccione Tipo Comprobante");
    if (d.date.isEmpty()) failed << QStringLiteral("Ingrese Fecha de Comprobante");
    if (d.date.year() < 2000) failed << QStringLiteral("Fecha de Comprobante Incorrecta");
    if (outsideTwelveMonths(d.date, e.dueDate)) failed << outsideTwelveMonthsText(Paper::Document);
    if (invalidForPeriod(d.date, e.dueDate)) failed << invalidForPeriodText(Paper::Document);
    if (d.amount == Currency()) failed << QStringLiteral("Importe Incorrecto");
    // Invoice types need only the second invoice number to be non-zero; the first part may stay 0.
    if ((d.type == 2 || d.type == 3) && d.invoice2 == 0) failed << QString::fromUtf8("Ingrese Nº de Factura");
    if (d.type == 1 && d.certificate <= Currency()) failed << QString::fromUtf8("Ingrese Nº de Constancia");
    // For type 1 the certificate year must be at least 2001. For example, 2000 is refused here.
    if (d.type == 1 && d.certificateYear < 2001) failed << QString::fromUtf8("Ingrese Año de Constancia");
    // This applies to any type, but the other types normally carry year 0 after applyType, so they
    // pass.
    if (d.certificateYear > currentYear) failed << QString::fromUtf8("Año de Constancia incorrecto");
    if (beforeAgentStart(d.date, e.agentStart))
        failed << QStringLiteral("Fecha de Comprobante Anterior a Fecha Inicio del Agente");
    if (afterAgentEnd(d.date, e.agentEnd)) failed << QString::fromUtf8(DocumentAfterAgentEndText);
    if (beforeTaxpayerStart(d.date, e.taxpayerStart))
        failed << QStringLiteral("Fecha de Comprobante Anterior a Fecha de Inicio");
    // Numbers of another type are never stored, whatever the checks gave.
    if (d.type != 1) {
        d.certificateYear = 0;
        d.certificate = Currency();
    }
    if (d.type != ServiceType) d.service = Currency();
    // The duplicate search runs only once a type is chosen. It uses the numbers as zeroed above,
    // so numbers from other types cannot cause a match.
    if (d.type != 0) {
        Currency cuit = e.cuit;
        Integer year = e.year, month = e.month, sequence = e.sequence;
        QString agent = e.agent;
        Integer duplicate = 0;
        PBUSCAPER_MOD::Execute(cuit, year, month, sequence, agent, d.certificateYear, d.certificate,
                               d.invoice1, d.invoice2, d.type, duplicate);
        if (duplicate) failed << QString::fromUtf8("NºComprobante ya cargado");
    }
    return failed;
}

QStringList WPERCEPCIONES::failedChecks() {
    // The current year bounds the certificate year.
    return saveFailures(entry, document_, Integer(Date::today().year()));
}

bool WPERCEPCIONES::store() {
    // insertThenTotals gets the line number that the insert procedure fills through its reference
    // parameter.
    return insertThenTotals([this](Integer& number) {
        return PGRABAPER_MOD::Execute(entry.cuit, entry.year, entry.month, entry.sequence,
                                      document_.certificateYear, entry.agent, document_.invoice1,
                                      document_.invoice2, document_.date, document_.amount,
                                      document_.certificate, document_.service, document_.type, number);
    });
}

void WPERCEPCIONES::clearAfterStore() {
    // Only amount and date are cleared. The agent, type and numbers stay for the next document.
    document_.amount = Currency();
    document_.date = Date();
    focusLater(edtQZVDjperfecha);
}
