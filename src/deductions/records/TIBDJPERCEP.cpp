/*
 * Runs the perception form, which binds agent, document kind, date, certificate, invoice, service
 * and amount to fields; the kind combo takes its three entries from kinds_. The chosen kind
 * decides, through lockByKind, which identifying boxes are open and, through clearUnusedByKind,
 * which values are reset to empty. An agent that issues service documents only forces kind 3 and
 * disables the combo. checkField sends each field to its step. The date step can turn Btn_enter
 * off, and the amount step runs the PBUSCAPER_MOD duplicate search on insert only. qz_Init_all
 * undoes the per-row locks, the forced kind and the disabled button before the next row.
 */
#include "deductions/records/TIBDJPERCEP.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "deductions/records/DateRules.h"
#include "deductions/records/PBUSCAPER_MOD.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "runtime/qz_strf_mod.h"
#include "runtime/qzdtfun_mod.h"

using qzdb::Value;
namespace dates = deduction_dates;

namespace {

// The agents whose documents are all for services.
bool issuesServiceDocumentsOnly(const QString& code) {
    // The code is trimmed first, so a value padded to the field width still matches.
    const QString c = qz_strf_mod::RTrim(code);
    return c == QLatin1String("P-106") || c == QLatin1String("P-045");
}

}  // namespace

TIBDJPERCEP::TIBDJPERCEP()
    : DeductionForm(QStringLiteral("TIBDJPERCEP"), deduction_records::Kind::Perception) {
    setWindowTitle(QString::fromUtf8("Carga de Percepciónes"));
    placeFrame(6240, 4530, QString::fromUtf8("Datos de la Percepción"), 2300);
    caption(this, QStringLiteral("Nro"), QRect(3900, 150, 380, 255));
    edtQZA46 = valueBox(this, QStringLiteral("edtQZA46"), QRect(4320, 120, 780, 315), true);

    caption(this, QStringLiteral("Agente"), QRect(120, 630, 1200, 255));
    edtQZA49 = valueBox(this, QStringLiteral("edtQZA49"), QRect(1640, 600, 1350, 315), false);
    // The box length of 10 matches the text(10) spec of the agent field.
    edtQZA49->setMaxLength(10);
    Consulta01 = qzui::placeButton(this, QStringLiteral("Consulta01"), QString(), QRect(3040, 540, 435, 435));
    caption(this, QStringLiteral("Cuit"), QRect(3560, 630, 400, 255));
    edtQZA48 = shownBox(this, QStringLiteral("edtQZA48"), QRect(3940, 600, 1440, 315), true);
    edtQZA122 = shownBox(this, QStringLiteral("edtQZA122"), QRect(1640, 990, 3700, 315), false);
    caption(this, QStringLiteral("Tipo Comprobante"), QRect(120, 1470, 1740, 255));
    cmbQZA47 = qzui::place<QComboBox>(this, QStringLiteral("cmbQZA47"), QRect(1880, 1440, 2100, 315));
    cmbQZA47->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    caption(this, QStringLiteral("Fecha"), QRect(120, 1950, 1200, 255));
    edtQZA112 = valueBox(this, QStringLiteral("edtQZA112"), QRect(1640, 1920, 1260, 315), false);
    caption(this, QStringLiteral("Constancia"), QRect(120, 2430, 1200, 255));
    caption(this, QString::fromUtf8("Número"), QRect(1640, 2430, 700, 255));
    edtQZA50 = valueBox(this, QStringLiteral("edtQZA50"), QRect(2360, 2400, 1260, 315), true);
    caption(this, QString::fromUtf8("Año"), QRect(3740, 2430, 400, 255));
    edtQZA51 = valueBox(this, QStringLiteral("edtQZA51"), QRect(4160, 2400, 600, 315), true);
    caption(this, QStringLiteral("Factura"), QRect(120, 2910, 1200, 255));
    edtQZA52 = valueBox(this, QStringLiteral("edtQZA52"), QRect(1640, 2880, 600, 315), true);
    caption(this, QStringLiteral("-"), QRect(2300, 2910, 120, 255));
    edtQZA53 = valueBox(this, QStringLiteral("edtQZA53"), QRect(2480, 2880, 1140, 315), true);
    caption(this, QStringLiteral("Servicio"), QRect(120, 3390, 1200, 255));
    edtQZA54 = valueBox(this, QStringLiteral("edtQZA54"), QRect(1640, 3360, 1560, 315), true);
    caption(this, QStringLiteral("Importe Percibido"), QRect(120, 3870, 1500, 255));
    edtQZA56 = valueBox(this, QStringLiteral("edtQZA56"), QRect(1640, 3840, 1380, 315), true);

    addKeyFields(QStringLiteral("A46DJPERNro"), QStringLiteral("DJPERNro"), edtQZA46);
    addField(QStringLiteral("A49DJPERAgente"), QStringLiteral("DJPERAgente"), qzfield::text(10), edtQZA49);
    addField(QStringLiteral("A47DJPERTipo"), QStringLiteral("DJPERTipo"), qzfield::integer(1), cmbQZA47)
        .source = &kinds_;
    addField(QStringLiteral("A112DJPERFecha"), QStringLiteral("DJPERFecha"), qzfield::date(), edtQZA112)
        .invalidDateTitle = QStringLiteral("IbDJPercep");
    addField(QStringLiteral("A50DJPERNCons"), QStringLiteral("DJPERNCons"), qzfield::bigNumber(10), edtQZA50);
    addField(QStringLiteral("A51DJPERACons"), QStringLiteral("DJPERACons"), qzfield::year(), edtQZA51);
    addField(QStringLiteral("A52DJPERFact1"), QStringLiteral("DJPERFact1"), qzfield::count(4), edtQZA52);
    addField(QStringLiteral("A53DJPERFact2"), QStringLiteral("DJPERFact2"), qzfield::number(8), edtQZA53);
    addField(QStringLiteral("A54DJPERNServ"), QStringLiteral("DJPERNServ"), qzfield::bigNumber(12), edtQZA54);
    addField(QStringLiteral("A56DJPERImp"), QStringLiteral("DJPERImp"), qzfield::amount(), edtQZA56);
    setButtons(Btn_enter, Btn_cancel);
    setAgentBoxes(edtQZA48, edtQZA122);
    setAgentGroup(2, QString::fromUtf8("No es Agente de Percepción"));
    setPrompt(Consulta01, QStringLiteral("Traer"), edtQZA49);
    // After the frame's own click handler has taken the kind chosen.
    connect(cmbQZA47, &QComboBox::activated, this, [this](int) { kindClicked(); });
}

Integer TIBDJPERCEP::QZObjDsp(QString& frQz_mode, Currency& frAV11Ibcuit, Integer& frAV7Djmano,
                              Integer& frAV8Djmmes, Integer& frAV9Djmsec, Integer& frAV10Djpern,
                              Date& frAV16Fecven) {
    auto& f = instance<TIBDJPERCEP>();
    return f.displayWaiting({{f.frQz_mode, frQz_mode},
                             QzParam::in(f.returnCuit, frAV11Ibcuit),
                             QzParam::in(f.returnYear, frAV7Djmano),
                             QzParam::in(f.returnMonth, frAV8Djmmes),
                             QzParam::in(f.returnSequence, frAV9Djmsec),
                             {f.lineNumber, frAV10Djpern},
                             {f.dueDate, frAV16Fecven}});
}

// ---------------------------------------------------------------- display hooks

void TIBDJPERCEP::qz_Init_all() {
    // The five identifying fields are unlocked before the base init, so a lock set by the previous
    // row's kind does not carry over.
    for (int k :
         {CertificateField, CertificateYearField, InvoiceBranchField, InvoiceNumberField, ServiceField})
        fieldAt(k).locked = false;
    DeductionForm::qz_Init_all();
    // dueDate is cleared with the rest, so a due date from an earlier call is not reused.
    dueDate = Date();
    // These re-enable the combo that forceServiceKind may have disabled and the button that
    // dateStep may have turned off.
    cmbQZA47->setEnabled(true);
    Btn_enter->setEnabled(true);
}

void TIBDJPERCEP::prepareControls() {
    // The list is emptied before filling, so repeated calls do not add each kind twice.
    kinds_.Clear();
    kinds_.SourceControl(cmbQZA47);
    // The item values are the DocumentKind numbers 1, 2 and 3.
    kinds_.AddItem(Value(int(WithCertificate)), QStringLiteral("Con Constancia"));
    kinds_.AddItem(Value(int(FromSupplier)), QStringLiteral("De Proveedor"));
    kinds_.AddItem(Value(int(ForService)), QStringLiteral("De Servicio"));
}

void TIBDJPERCEP::onUnload() {
    kinds_.Clear();
    DeductionForm::onUnload();
}

void TIBDJPERCEP::U11() {
    // The time is dropped because dateStep refuses date >= dueDate. With a due date of day D at
    // 10:00, a document dated D at midnight would otherwise fall before it and pass; after
    // DateOnly it is refused.
    dueDate = qzdtfun_mod::DateOnly(dueDate);
    DeductionForm::U11();
}

void TIBDJPERCEP::loadReferencedValues() {
    DeductionForm::loadReferencedValues();
    // Shown only: the number box is where another row is asked for.
    if (mode() == Mode::Display) edtQZA46->setEnabled(true);
}

void TIBDJPERCEP::startRoutine() {
    DeductionForm::startRoutine();
    // In Display the number box stays typable, so another row can be asked for.
    if (isLoaded() && mode() == Mode::Display) edtQZA46->setReadOnly(false);
}

// ---------------------------------------------------------------- kinds

void TIBDJPERCEP::lockByKind(bool byKindAlone) {
    // In Display no box is opened or locked by the kind.
    if (mode() == Mode::Display) return;
    const Integer k = kind();
    // Under the kind-alone rule, kind 1 opens certificate and year and locks invoice and service.
    // Kind 2 locks certificate, year and service and opens invoice. Kind 3 locks certificate and
    // year and opens invoice and service.
    if (byKindAlone || mode() != Mode::Update) {
        for (int f : {CertificateField, CertificateYearField}) lockBox(f, k != WithCertificate);
        for (int f : {InvoiceBranchField, InvoiceNumberField}) lockBox(f, k == WithCertificate);
        lockBox(ServiceField, k != ForService);
        return;
    }
    // Changing a stored document never opens its certificate; the service box is left as it is
    // unless the kind uses it.
    for (int f : {CertificateField, CertificateYearField}) lockBox(f, true);
    // In UPD the invoice boxes open only for kind 3; kinds 1 and 2 lock them.
    for (int f : {InvoiceBranchField, InvoiceNumberField}) lockBox(f, k != ForService);
    // For kinds 1 and 2 the service box keeps whatever lock it already had.
    if (k == ForService) lockBox(ServiceField, false);
}

void TIBDJPERCEP::clearUnusedByKind() {
    QList<int> unused;
    // For example, kind 2 resets certificate, certificate year and service, while kind 1 resets
    // only the service.
    if (kind() != WithCertificate) unused << CertificateField << CertificateYearField;
    if (kind() != ForService) unused << ServiceField;
    for (int k : unused) {
        Field& f = fieldAt(k);
        if (f.screen.toInt64() == 0) continue;  // a box typed in but not yet read keeps its text
        // The empty value depends on the field's value kind, not on a literal 0.
        f.screen = qzfield::emptyValue(f.valueSpec.kind);
        showField(k);
    }
}

void TIBDJPERCEP::forceServiceKind() {
    // The value is set without a refresh; agentFound shows it, and afterRowRead lets the kind
    // steps that follow work from it.
    fieldAt(KindField).screen = Value(int(ForService));
    // The combo stays disabled until qz_Init_all enables it again.
    cmbQZA47->setEnabled(false);
}

void TIBDJPERCEP::kindClicked() {
    // Clicks are ignored while kinds_.InSet holds and in Display.
    if (kinds_.InSet || mode() == Mode::Display) return;
    // A click uses the kind-alone rule even in UPD, so there kind 1 opens the certificate boxes
    // until the kind check, calling lockByKind(false), locks them again.
    lockByKind(true);
}

void TIBDJPERCEP::afterRowRead() {
    const QString code = qz_strf_mod::RTrim(field(AgentField).screen.toText());
    // The agent is looked up before the kind is forced, so the boxes are locked by the forced kind
    // 3.
    lookUpAgent(code);
    showAgent();
    if (issuesServiceDocumentsOnly(code)) forceServiceKind();
    lockByKind(false);
    clearUnusedByKind();
}

void TIBDJPERCEP::agentFound(const QString& code) {
    if (!issuesServiceDocumentsOnly(code)) return;
    forceServiceKind();
    showField(KindField);
}

// ---------------------------------------------------------------- checks

QString TIBDJPERCEP::checkField(int k) {
    switch (k) {
        case AgentField:
            return agentStep(k);
        case KindField:
            // The kind check applies the mode's rule and then resets the values that kind does not
            // use.
            lockByKind(false);
            clearUnusedByKind();
            return QString();
        case DateField:
            return dateStep();
        case CertificateYearField: {
            const int year = int(field(k).screen.toInt64());
            // Year 0 and certificate 0 are refused only for kind 1; a year later than the current
            // one is refused for every kind.
            if (kind() == WithCertificate && year == 0) return QStringLiteral("Ingrese Año de Constancia");
            if (kind() == WithCertificate && field(CertificateField).screen.toCurrency().isZero())
                return QString::fromUtf8("Ingrese NºConstancia");
            if (year > Date::today().year()) return QString::fromUtf8("Año Incorrecto");
            return QString();
        }
        case AmountField:
            return amountStep();
        default:
            return QString();
    }
}

QString TIBDJPERCEP::dateStep() {
    const Date date = field(DateField).screen.toDate();
    // An empty date skips the agent's start and end bounds but still meets the taxpayer-start
    // check below.
    if (!date.isEmpty() && dates::beforeAgentStart(date, AGFecIni))
        return QStringLiteral("Fecha de Constancia Anterior a Fecha Inicio del Agente");
    if (!date.isEmpty() && dates::afterAgentEnd(date, AGFecFin))
        return QStringLiteral("Fecha de Constancia Posterior a Fecha Cierre del Agente");
    if (dates::beforeTaxpayerStart(date, IbFecInicio))
        return QStringLiteral("Fecha de Constancia Anterior a Fecha de Inicio");
    // A date on or after the due date fails outright, with the twelve-month text.
    if (date >= dueDate) return dates::outsideTwelveMonthsText(dates::Paper::Document);
    // The date passes; these two only tell, and keep the confirm off while either holds.
    const bool forPeriod = dates::invalidForPeriod(date, dueDate);
    if (forPeriod) qzui::MsgBox(dates::invalidForPeriodText(dates::Paper::Document), qzui::vbInformation);
    // For example, a document dated twelve months and one day before the due date gives D + 12
    // months earlier than the due date, so it is too old.
    const bool tooOld = dueDate > qzdtfun_mod::AddToDate(QStringLiteral("m"), 12, date);
    if (tooOld)
        qzui::MsgBox(QString::fromUtf8("Fecha de Comprobante no válida para este Período"),
                     qzui::vbInformation);
    // A later date that passes both rules enables the button again.
    Btn_enter->setEnabled(!forPeriod && !tooOld);
    return QString();
}

QString TIBDJPERCEP::amountStep() {
    // This step refuses any date before 2000, even one that dateStep passed.
    if (field(DateField).screen.toDate().year() < 2000)
        return QStringLiteral("Fecha de Constancia Incorrecta");
    if (field(AmountField).screen.toCurrency().isZero()) return QStringLiteral("Ingrese Importe");
    Long invoice = Long(field(InvoiceNumberField).screen.toInt64());
    // Only kinds 2 and 3 need an invoice number; kind 1 is identified by its certificate.
    if ((kind() == FromSupplier || kind() == ForService) && invoice == 0)
        return QString::fromUtf8("Ingrese NºFactura");
    // A new document only: a stored one would find itself.
    if (mode() != Mode::Insert) return QString();
    Currency cuit = returnCuit;
    Integer year = returnYear, month = returnMonth, sequence = returnSequence, duplicate = 0;
    QString agent = qz_strf_mod::RTrim(field(AgentField).screen.toText());
    // Every identifying value goes to the search as it stands, including those reset to empty for
    // the chosen kind.
    Integer certificateYear = Integer(field(CertificateYearField).screen.toInt64());
    Currency certificate = field(CertificateField).screen.toCurrency();
    Integer invoiceBranch = Integer(field(InvoiceBranchField).screen.toInt64());
    Integer documentKind = kind();
    PBUSCAPER_MOD::Execute(cuit, year, month, sequence, agent, certificateYear, certificate, invoiceBranch,
                           invoice, documentKind, duplicate);
    // The search sets duplicate to non-zero when the same document is already stored for the
    // return.
    return duplicate != 0 ? QString::fromUtf8("Nº de Comprobante ya cargado") : QString();
}
