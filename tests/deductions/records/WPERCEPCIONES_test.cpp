// The perception entry panel: its save checks as one ordered list (with the numbers of other
// types zeroed), and the panel through its real widgets on a real data file (the service-only
// agents, a good save with the totals, the prompt cancelled on first use).
#include <gtest/gtest.h>

#include <QComboBox>

#include "deductions/records/DateRules.h"
#include "deductions/records/WPERCEPCIONES.h"
#include "EntryPanelSupport.h"

using namespace entrytest;
using namespace qztest;
using deduction_dates::Paper;

namespace {

// Form name used both to register the `whenShown` callback and to find the panel's controls
// through `FormDriver`.
const QString Panel = QStringLiteral("WPERCEPCIONES");

// Baseline document that every check case edits before the checks run. It is type 1 with
// certificate 55 of year 2013, dated 10 March 2013, for an amount of 10, and the "all valid" case
// expects no failure from it.
PerceptionDocument certificateDocument() {
    PerceptionDocument p;
    p.type = 1;
    p.date = ymd(2013, 3, 10);
    p.certificate = money("55");
    p.certificateYear = 2013;
    p.amount = money("10");
    return p;
}

// Stores row number 1 for agent PB1 in IBDJPERCEP under `key`, with the same type, certificate,
// year, date and amount as `certificateDocument`. The duplicate cases use it to see which returns
// `saveFailures` searches.
void storePerception(EntryData& d, const ReturnKey& key) {
    d.data.addReturnRow("IBDJPERCEP", key,
                        {{"DJPERNro", 1},
                         {"DJPERAgente", "PB1"},
                         {"DJPERTipo", 1},
                         {"DJPERNCons", money("55")},
                         {"DJPERACons", 2013},
                         {"DJPERFact1", 0},
                         {"DJPERFact2", 0},
                         {"DJPERNServ", money("0")},
                         {"DJPERFecha", ymd(2013, 3, 10)},
                         {"DJPERImp", money("10")}});
}

// Built from `deduction_dates` for the document paper, so these expectations follow whatever
// wording the date rules produce.
const QString Twelve = deduction_dates::outsideTwelveMonthsText(Paper::Document);
const QString ForPeriod = deduction_dates::invalidForPeriodText(Paper::Document);
const QString Duplicate = QString::fromUtf8("NºComprobante ya cargado");

}  // namespace

TEST(PerceptionChecks, EachCaseGivesTheFailedMessagesInTheChecksOrder) {
    // Each case has a name, an edit of the entry and document, the exact ordered list of failures,
    // and optionally rows stored beforehand. A blank date fails five checks at once. A negative
    // amount passes, since only zero is refused. Type 2 needs an invoice and type 1 needs a
    // certificate number and a year other than 2000. A certificate year after `ThisYear` is
    // refused.
    expectCheckCases<PerceptionDocument>(
        {
            {"all valid", [](auto&, auto&) {}, {}},
            {"empty date",
             [](auto&, auto& p) { p.date = Date(); },
             {QStringLiteral("Ingrese Fecha de Comprobante"),
              QStringLiteral("Fecha de Comprobante Incorrecta"), Twelve,
              QStringLiteral("Fecha de Comprobante Anterior a Fecha Inicio del Agente"),
              QStringLiteral("Fecha de Comprobante Anterior a Fecha de Inicio")}},
            {"blank code refused by the group check",
             [](auto& e, auto&) {
                 // Blank code with `notAgent` set yields both messages, the "enter agent" one
                 // first.
                 e.agent.clear();
                 e.notAgent = 1;
             },
             {QString::fromUtf8("Ingrese Agente de Percepción"),
              QString::fromUtf8("No es Agente de Percepción")}},
            {"no type", [](auto&, auto& p) { p.type = 0; }, {QStringLiteral("Seleccione Tipo Comprobante")}},
            {"date on the due date", [](auto&, auto& p) { p.date = Due; }, {Twelve, ForPeriod}},
            {"the day before the due date, after the previous month",
             [](auto&, auto& p) { p.date = ymd(2013, 4, 14); },
             {ForPeriod}},
            {"more than 12 months before the due date",
             [](auto&, auto& p) { p.date = ymd(2012, 4, 14); },
             {Twelve}},
            {"due March, date in March before it",
             [](auto& e, auto& p) {
                 // A due date in March with the document earlier that month fails only the period
                 // check.
                 e.dueDate = ymd(2013, 3, 20);
                 p.date = ymd(2013, 3, 5);
             },
             {ForPeriod}},
            {"due January 2014, date in January before it: no period check here",
             [](auto& e, auto& p) {
                 // With a January due date the same layout passes: the period check is not applied
                 // there, unlike the March case above.
                 e.dueDate = ymd(2014, 1, 20);
                 p.date = ymd(2014, 1, 5);
             },
             {}},
            {"empty due date", [](auto& e, auto&) { e.dueDate = Date(); }, {Twelve}},
            {"amount 0",
             [](auto&, auto& p) { p.amount = Currency(); },
             {QStringLiteral("Importe Incorrecto")}},
            {"negative amount", [](auto&, auto& p) { p.amount = money("-3"); }, {}},
            {"type 2 with invoice 0",
             [](auto&, auto& p) { p.type = 2; },
             {QString::fromUtf8("Ingrese Nº de Factura")}},
            {"type 1 with certificate 0",
             [](auto&, auto& p) { p.certificate = Currency(); },
             {QString::fromUtf8("Ingrese Nº de Constancia")}},
            {"type 1 with year 2000",
             [](auto&, auto& p) { p.certificateYear = 2000; },
             {QString::fromUtf8("Ingrese Año de Constancia")}},
            {"certificate year after this one",
             [](auto&, auto& p) { p.certificateYear = ThisYear + 1; },
             {QString::fromUtf8("Año de Constancia incorrecto")}},
            {"date after the agent's end",
             [](auto& e, auto&) { e.agentEnd = ymd(2013, 3, 1); },
             {QString::fromUtf8(deduction_dates::DocumentAfterAgentEndText)}},
            {"duplicate in the same return",
             [](auto&, auto&) {},
             {Duplicate},
             [](EntryData& d) { storePerception(d, March); }},
            {"duplicate in another sequence of the period",
             [](auto&, auto&) {},
             {},
             [](EntryData& d) {
                 // Sequence 1 of the same period is not searched, so the stored copy is no
                 // duplicate.
                 storePerception(d, {Taxpayer, 2013, 3, 1});
             }},
            {"duplicate in another period",
             [](auto&, auto&) {},
             {Duplicate},
             [](EntryData& d) {
                 // A row in an earlier period (November 2012, sequence 0) is found as a duplicate.
                 storePerception(d, {Taxpayer, 2012, 11, 0});
             }},
        },
        "PB1", certificateDocument(), [](const DeductionEntry& e, PerceptionDocument& doc) {
            // `saveFailures` takes the document by non-const reference because it also rewrites it
            // (see the next test), and `ThisYear` bounds the certificate year.
            return WPERCEPCIONES::saveFailures(e, doc, ThisYear);
        });
}

// For types 2 and 3 the certificate number and year are cleared. The service number survives only
// for type 3.
TEST(PerceptionChecks, NumbersOfAnotherTypeAreZeroedWhateverTheChecksGive) {
    EntryData d;
    const DeductionEntry e = EntryData::validEntry("PB1");
    for (Integer type : {2, 3}) {
        PerceptionDocument p = certificateDocument();
        p.type = type;
        // A non-zero service number shows whether the zeroing for type 2 touches it.
        p.service = money("777");
        p.amount = Currency();  // a failing check does not stop the zeroing
        EXPECT_FALSE(WPERCEPCIONES::saveFailures(e, p, ThisYear).isEmpty());
        EXPECT_EQ(p.certificate, Currency()) << type;
        EXPECT_EQ(p.certificateYear, 0) << type;
        EXPECT_EQ(p.service, type == 3 ? money("777") : Currency()) << type;
    }
}

namespace {

// Fixture that opens the perception panel on a real data file. It reads back `aviso` and `number`
// as the panel left them.
class PerceptionPanel : public EntryPanelTest {
protected:
    // The steps are registered before `QZObjDsp` so they are in place when the panel is shown.
    // Each test's steps end by closing the panel with Escape or a cancel button.
    void open(const std::function<void()>& steps) {
        driver.whenShown(Panel, steps);
        ReturnKey k = March;
        Date due = Due;
        Integer controlSystem = 3;
        // Local copies of `March` and `Due` are handed in with control system 3, rather than the
        // shared constants.
        WPERCEPCIONES::QZObjDsp(k.cuit, k.year, k.month, k.sequence, aviso, number, due, controlSystem);
    }
    static QComboBox* types() { return FormDriver::control<QComboBox>(Panel, "cmbQZVDjpertipo"); }
    // `setCurrentIndex` alone does not emit `activated`, which Qt sends only for user choices. The
    // signal is emitted by hand so the panel reacts as if the user picked the entry.
    static void chooseType(int index) {
        types()->setCurrentIndex(index);
        emit types()->activated(index);
    }
};

}  // namespace

TEST_F(PerceptionPanel, AServiceOnlyAgentForcesServiceTypeUntilAnotherAgentUnlocksTheList) {
    answerAllOk();
    struct Seen {
        QString type;
        bool listEnabled = false, certificateLocked = false, serviceLocked = false;
    };
    // Snapshot of the type list's text and enabled state and of the read-only state of the
    // certificate and service boxes, taken at two points of the test.
    auto seen = [] {
        return Seen{types()->currentText(), types()->isEnabled(),
                    box(Panel, "edtQZVDjperncons")->isReadOnly(),
                    box(Panel, "edtQZVDjpernserv")->isReadOnly()};
    };
    Seen afterService, afterPlain;
    QString certificate;
    open([&] {
        // A certificate is typed before the service-only agent P-106, so the later "0" shows that
        // choosing that agent cleared it.
        FormDriver::type(Panel, "edtQZVDjperncons", "99");
        FormDriver::type(Panel, "edtQZVDjperagente", "P-106");
        // Moving focus out of the agent box is what runs the agent check.
        FormDriver::focus(Panel, "edtQZVDjperfecha");
        afterService = seen();
        certificate = text(Panel, "edtQZVDjperncons");
        // Switching to PB1 enables the list again, but the type stays "De Servicio" and the
        // certificate box stays locked.
        retype(Panel, "edtQZVDjperagente", "PB1");
        FormDriver::focus(Panel, "edtQZVDjperfecha");
        afterPlain = seen();
        FormDriver::key(Panel, "edtQZVDjperfecha", Qt::Key_Escape);
    });
    // No prompt appears on either agent change.
    EXPECT_TRUE(takeShownPrompts().isEmpty());
    EXPECT_EQ(afterService.type, "De Servicio");
    EXPECT_FALSE(afterService.listEnabled);
    EXPECT_TRUE(afterService.certificateLocked);
    EXPECT_FALSE(afterService.serviceLocked);
    EXPECT_EQ(certificate, "0");
    EXPECT_EQ(afterPlain.type, "De Servicio");
    EXPECT_TRUE(afterPlain.listEnabled);
    EXPECT_TRUE(afterPlain.certificateLocked);
    // Escape closes without saving, leaving the exit flag at 0.
    EXPECT_EQ(aviso, 0);
}

TEST_F(PerceptionPanel, AGoodSaveStoresTheDocumentAndTheTotalsFollow) {
    answerAllOk();
    QStringList shown;
    QString numberShown, amountShown, dateShown, invoiceShown, focusAfter;
    open([&] {
        FormDriver::type(Panel, "edtQZVDjperagente", "PB1");
        FormDriver::focus(Panel, "edtQZVDjperfecha");
        chooseType(1);  // "De Proveedor"
        retype(Panel, "edtQZVDjperfecha", "10/03/2013");
        retype(Panel, "edtQZVDjperfact1", "2");
        retype(Panel, "edtQZVDjperfact2", "4567");
        // A negative amount is accepted by the checks, so the save goes through.
        retype(Panel, "edtQZVDjperimp", "-7.25");
        FormDriver::click(Panel, "Btn_enter");
        // Lets the events queued by the save run before the boxes are read.
        FormDriver::settle();
        shown = takeShownPrompts();
        numberShown = text(Panel, "edtQZVDjpernro");
        amountShown = text(Panel, "edtQZVDjperimp");
        dateShown = text(Panel, "edtQZVDjperfecha");
        invoiceShown = text(Panel, "edtQZVDjperfact2");
        focusAfter = focusedName();
        FormDriver::click(Panel, "Btn_cancel");
    });
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    // After the save the number box moves to 2 and the amount and date are cleared. The invoice is
    // kept, and focus returns to the date box.
    EXPECT_EQ(numberShown, "2");
    EXPECT_EQ(amountShown, "0.00");
    EXPECT_EQ(dateShown, "");
    EXPECT_EQ(invoiceShown, "4567");
    EXPECT_EQ(focusAfter, "edtQZVDjperfecha");
    EXPECT_EQ(aviso, 1);
    EXPECT_EQ(number, 2);
    // One row numbered 1 is stored, and the return header's perception total equals the single
    // amount, -7.25.
    EXPECT_EQ(d.data.numbersOfReturn("IBDJPERCEP", "DJPERNro", March), QList<int>{1});
    EXPECT_EQ(d.data.headerField(March, "DJMPercep").toCurrency(), money("-7.25"));
}

TEST_F(PerceptionPanel, CancellingThePromptOnItsFirstUseBlanksTheAgent) {
    QString agentAfter;
    open([&] {
        FormDriver::type(Panel, "edtQZVDjperagente", "PB1");
        // The prompt's callback is registered before clicking `Consulta01`, so its cancel button
        // is pressed as soon as it opens.
        driver.whenShown("WTABLAAGENTE", [] { FormDriver::click("WTABLAAGENTE", "Btn_cancel"); });
        FormDriver::click(Panel, "Consulta01");
        agentAfter = text(Panel, "edtQZVDjperagente");
        FormDriver::key(Panel, "edtQZVDjperagente", Qt::Key_Escape);
    });
    // Cancelling on the prompt's first use blanks the agent even though PB1 was typed.
    EXPECT_EQ(agentAfter, "");
}
