// The retention entry panel: its save checks as one ordered list, and the panel through its real
// widgets on a real data file (a good save and the one after it, agents of the other group, the
// prompt, the ways out, an insert refused by another copy's write lock).
#include <gtest/gtest.h>

#include <QPushButton>

#include "deductions/records/DateRules.h"
#include "deductions/records/WRETENCIONES.h"
#include "platform/db/Database.h"
#include "support/FastLockRetry.h"
#include "support/RefusedWrite.h"
#include "runtime/qz_stdfu_mod_db.h"
#include "EntryPanelSupport.h"

using namespace entrytest;
using namespace qztest;
using deduction_dates::Paper;

namespace {

// Form name used to register the `whenShown` callback and to look up the panel's controls.
const QString RetentionsPanel = QStringLiteral("WRETENCIONES");

// Baseline certificate edited by each check case: branch 1, number 123 of year 2013, dated 10
// March 2013, amount 10. The "all valid" case expects no failure from it.
RetentionCertificate validCertificate() {
    RetentionCertificate c;
    c.branch = 1;
    c.number = money("123");
    c.year = 2013;
    c.date = ymd(2013, 3, 10);
    c.amount = money("10");
    return c;
}

// The certificate year is a parameter so a stored row can match an edited year, such as 2000 or
// `ThisYear + 1`, in the year cases.
void storeRetention(EntryData& d, const ReturnKey& key, Integer year) {
    d.data.addReturnRow("IBDJRETEN", key,
                        {{"DJRETNro", 1},
                         {"DJRETAgente", "R1"},
                         {"DJRETSuc", 1},
                         {"DJRETNCons", money("123")},
                         {"DJRETACons", year},
                         {"DJRETFec", ymd(2013, 3, 10)},
                         {"DJRETImp", money("10")}});
}

// Built from `deduction_dates` for the certificate paper. The later constants are fixed texts
// compared exactly, including the trailing "!".
const QString Twelve = deduction_dates::outsideTwelveMonthsText(Paper::Certificate);
const QString ForPeriod = deduction_dates::invalidForPeriodText(Paper::Certificate);
const QString AfterPeriod = QStringLiteral("Fecha de Constancia posterior a Periodo");
const QString BadYear = QString::fromUtf8("Año de Constancia incorrecto!");
const QString Duplicate = QString::fromUtf8("NºConstancia ya cargado");

}  // namespace

TEST(RetentionChecks, EachCaseGivesTheFailedMessagesInTheChecksOrder) {
    // The order differs from the perception checks. A blank date first fails the year-of-date
    // check. 15 April 2012 passes the twelve-month check and 14 April 2012 fails it. With year
    // 2000 no duplicate search runs, so only `BadYear` appears. A future year is reported after
    // the duplicate search, so `Duplicate` comes first. Zero number and zero amount are refused, a
    // negative amount passes, and an agent end before the date is reported.
    expectCheckCases<RetentionCertificate>(
        {
            {"all valid", [](auto&, auto&) {}, {}},
            {"empty date",
             [](auto&, auto& c) { c.date = Date(); },
             {QString::fromUtf8("Año de Fecha Constancia incorrecto!"),
              QStringLiteral("Ingrese Fecha de Constancia!"),
              QStringLiteral("Fecha de Constancia Anterior a Fecha Inicio del Agente"),
              QStringLiteral("Fecha de Constancia Anterior a Fecha de Inicio"), Twelve}},
            {"blank code refused by the group check",
             [](auto& e, auto&) {
                 // Blank code with `notAgent` set gives the "enter agent" message, then the "not
                 // an agent" one.
                 e.agent.clear();
                 e.notAgent = 1;
             },
             {QString::fromUtf8("Ingrese Agente de Retención"),
              QString::fromUtf8("No es Agente de Retención")}},
            {"date on the due date", [](auto&, auto& c) { c.date = Due; }, {AfterPeriod, Twelve, ForPeriod}},
            {"date 12 months before the due date", [](auto&, auto& c) { c.date = ymd(2012, 4, 15); }, {}},
            {"date a day earlier", [](auto&, auto& c) { c.date = ymd(2012, 4, 14); }, {Twelve}},
            {"due April, period March, date in April",
             [](auto&, auto& c) { c.date = ymd(2013, 4, 5); },
             {AfterPeriod, ForPeriod}},
            {"due January 2014, period December 2013, date in January",
             [](auto& e, auto& c) {
                 // Period December 2013 with a January 2014 due date: a January date fails only as
                 // after the period, with no `ForPeriod` message.
                 e.year = 2013;
                 e.month = 12;
                 e.dueDate = ymd(2014, 1, 20);
                 c.date = ymd(2014, 1, 5);
             },
             {AfterPeriod}},
            {"due March, period March, date in March before it",
             [](auto& e, auto& c) {
                 // Due date and period both March, with the date earlier that month: only the
                 // period check fails.
                 e.dueDate = ymd(2013, 3, 20);
                 c.date = ymd(2013, 3, 5);
             },
             {ForPeriod}},
            {"empty due date", [](auto& e, auto&) { e.dueDate = Date(); }, {Twelve}},
            {"certificate year 2000: no duplicate search",
             [](auto&, auto& c) { c.year = 2000; },
             {BadYear},
             [](EntryData& d) { storeRetention(d, March, 2000); }},
            {"future certificate year, after the duplicate search",
             [](auto&, auto& c) { c.year = ThisYear + 1; },
             {Duplicate, BadYear},
             [](EntryData& d) { storeRetention(d, March, ThisYear + 1); }},
            {"certificate number 0",
             [](auto&, auto& c) { c.number = Currency(); },
             {QString::fromUtf8("Ingrese Nº de Constancia!")}},
            {"amount 0",
             [](auto&, auto& c) { c.amount = Currency(); },
             {QStringLiteral("Importe incorrecto!")}},
            {"negative amount", [](auto&, auto& c) { c.amount = money("-5"); }, {}},
            {"agent's validity ended before the date",
             [](auto& e, auto&) { e.agentEnd = ymd(2013, 3, 1); },
             {QStringLiteral("Fecha de Constancia Posterior a Fecha Cierre del Agente")}},
            {"duplicate in the same return",
             [](auto&, auto&) {},
             {Duplicate},
             [](EntryData& d) { storeRetention(d, March, 2013); }},
            {"duplicate in another sequence of the period",
             [](auto&, auto&) {},
             {},
             [](EntryData& d) {
                 // Sequence 1 of the same period is not searched for duplicates.
                 storeRetention(d, {Taxpayer, 2013, 3, 1}, 2013);
             }},
            {"duplicate in another period",
             [](auto&, auto&) {},
             {Duplicate},
             [](EntryData& d) {
                 // February 2013, sequence 0, is searched, so the stored row is a duplicate.
                 storeRetention(d, {Taxpayer, 2013, 2, 0}, 2013);
             }},
        },
        "R1", validCertificate(), [](const DeductionEntry& e, RetentionCertificate& doc) {
            // `ThisYear` is the upper bound for the certificate year.
            return WRETENCIONES::saveFailures(e, doc, ThisYear);
        });
}

namespace {

// Fixture that opens the retention panel on a real data file and reads back `aviso` and `number`
// afterwards.
class RetentionPanel : public EntryPanelTest {
protected:
    // Opens the panel on March 2013 with the next number 1; `steps` run once it is shown.
    void open(const std::function<void()>& steps) {
        driver.whenShown(RetentionsPanel, steps);
        ReturnKey k = March;
        Date due = Due;
        // Unlike the perception panel, no control system value is handed in.
        WRETENCIONES::QZObjDsp(k.cuit, k.year, k.month, k.sequence, aviso, number, due);
    }
    // The agent goes in with `type`, and the other boxes are retyped over what they hold. The
    // values are branch 1, certificate 123 of 2013, date 10/03/2013 and amount 25.50, which the
    // valid-save tests expect to be stored.
    static void typeCertificate(const QString& agent) {
        FormDriver::type(RetentionsPanel, "edtQZVDjretagente", agent);
        retype(RetentionsPanel, "edtQZVDjretsuc", "1");
        retype(RetentionsPanel, "edtQZVDjretncons", "123");
        retype(RetentionsPanel, "edtQZVDjretacons", "2013");
        retype(RetentionsPanel, "edtQZVDjretfec", "10/03/2013");
        retype(RetentionsPanel, "edtQZVDjretimp", "25.50");
    }
    // The texts of all nine boxes in a fixed order: number, agent, the agent's two display boxes,
    // then the certificate fields. It is used to compare the whole panel before and after an
    // action.
    static QStringList allBoxes() {
        QStringList texts;
        for (const char* name :
             {"edtQZVDjretnro", "edtQZVDjretagente", "edtQZA116", "edtQZA117", "edtQZVDjretsuc",
              "edtQZVDjretncons", "edtQZVDjretacons", "edtQZVDjretfec", "edtQZVDjretimp"})
            texts << text(RetentionsPanel, name);
        return texts;
    }
};

}  // namespace

// A lower-case "r1" is stored and shown as "R1", with its two display boxes filled. After the save
// the number moves to 2, and the date is cleared and the amount reset while branch, certificate
// and year stay. The second save finds the row just stored as a duplicate, then reports the
// cleared date and amount and ends with "No Graba!". That leaves one row.
TEST_F(RetentionPanel, AGoodSaveStoresTheNextNumberAndASecondSaveShowsWhyItCannot) {
    answerAllOk();
    QStringList afterSave, secondSave;
    QString focusAfterSave;
    open([&] {
        typeCertificate("r1");
        FormDriver::click(RetentionsPanel, "Btn_enter");
        FormDriver::settle();
        afterSave = allBoxes();
        focusAfterSave = focusedName();
        // Drops whatever the first save showed, so `secondSave` holds only the second attempt's
        // prompts.
        takeShownPrompts();
        FormDriver::click(RetentionsPanel, "Btn_enter");
        secondSave = takeShownPrompts();
        FormDriver::click(RetentionsPanel, "Btn_cancel1");
    });
    EXPECT_EQ(afterSave,
              (QStringList{"2", "R1", "30-11111111-8", "AGENTE R1", "1", "123", "2013", "", "0.00"}));
    EXPECT_EQ(focusAfterSave, "edtQZVDjretncons");
    EXPECT_EQ(d.data.numbersOfReturn("IBDJRETEN", "DJRETNro", March), QList<int>{1});
    EXPECT_EQ(d.data.headerField(March, "DJMReten").toCurrency(), money("25.50"));
    EXPECT_EQ(
        secondSave,
        (QStringList{Duplicate, QString::fromUtf8("Año de Fecha Constancia incorrecto!"),
                     QStringLiteral("Importe incorrecto!"), QStringLiteral("Ingrese Fecha de Constancia!"),
                     QStringLiteral("Fecha de Constancia Anterior a Fecha Inicio del Agente"),
                     QStringLiteral("Fecha de Constancia Anterior a Fecha de Inicio"), Twelve,
                     QStringLiteral("No Graba!")}));
    EXPECT_EQ(aviso, 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(d.data.rowsOfReturn("IBDJRETEN", March), 1);
}

// PB1 belongs to the other group: leaving the box reports it and blanks the code. The later save
// then opens with the two agent messages and ends with "No Graba!".
TEST_F(RetentionPanel, APerceptionAgentIsBlankedOnLeavingTheBoxAndRefusedAtTheSave) {
    answerAllOk();
    QStringList onLeaving, atSave;
    QString agentAfter;
    open([&] {
        FormDriver::type(RetentionsPanel, "edtQZVDjretagente", "PB1");
        FormDriver::focus(RetentionsPanel, "edtQZVDjretsuc");
        onLeaving = takeShownPrompts();
        agentAfter = text(RetentionsPanel, "edtQZVDjretagente");
        FormDriver::click(RetentionsPanel, "Btn_enter");
        atSave = takeShownPrompts();
        FormDriver::key(RetentionsPanel, "edtQZVDjretsuc", Qt::Key_Escape);
    });
    EXPECT_EQ(onLeaving, QStringList{QString::fromUtf8("No es Agente de Retención")});
    EXPECT_EQ(agentAfter, "");
    ASSERT_GE(atSave.size(), 2);
    EXPECT_EQ(atSave.mid(0, 2), (QStringList{QString::fromUtf8("Ingrese Agente de Retención"),
                                             QString::fromUtf8("No es Agente de Retención")}));
    EXPECT_EQ(atSave.last(), "No Graba!");
    EXPECT_EQ(aviso, 0);
}

// The agent is changed to PB1 without leaving its box and the save is started from the "Grabar"
// command. The code is therefore checked at the save: one "not an agent" message, then the save
// checks' pair, then the refusal, with no row stored.
TEST_F(RetentionPanel, ASaveReachedWithoutLeavingTheAgentBoxChecksTheCodeAsItStands) {
    answerAllOk();
    QStringList atSave;
    open([&] {
        typeCertificate("R1");
        // The code changed to an agent of the other group, then saved by the command alone.
        retype(RetentionsPanel, "edtQZVDjretagente", "PB1");
        QString id = "Grabar";
        FormDriver::form(RetentionsPanel)->QZDspMnu(id);
        atSave = takeShownPrompts();
        FormDriver::key(RetentionsPanel, "edtQZVDjretagente", Qt::Key_Escape);
    });
    EXPECT_EQ(atSave,
              (QStringList{QString::fromUtf8("No es Agente de Retención"),
                           QString::fromUtf8("Ingrese Agente de Retención"),
                           QString::fromUtf8("No es Agente de Retención"), QStringLiteral("No Graba!")}));
    EXPECT_EQ(d.data.rowsOfReturn("IBDJRETEN", March), 0);
}

TEST_F(RetentionPanel, CancellingThePromptOnItsFirstUseBlanksTheAgentAndThePanelStaysOpenMeanwhile) {
    QString agentAfter;
    // Starts true so the test fails if the prompt's callback never runs.
    bool closedWhilePrompting = true;
    open([&] {
        FormDriver::type(RetentionsPanel, "edtQZVDjretagente", "R1");
        driver.whenShown("WTABLAAGENTE", [&] {
            // A close request by the control menu while the prompt is open returns false, and the
            // panel stays.
            closedWhilePrompting = FormDriver::form(RetentionsPanel)->UnloadForm(vbFormControlMenu);
            FormDriver::click("WTABLAAGENTE", "Btn_cancel");
        });
        FormDriver::click(RetentionsPanel, "Consulta01");
        agentAfter = text(RetentionsPanel, "edtQZVDjretagente");
        FormDriver::key(RetentionsPanel, "edtQZVDjretagente", Qt::Key_Escape);
    });
    EXPECT_FALSE(closedWhilePrompting);
    EXPECT_EQ(agentAfter, "");
}

// Escape closes with `aviso` left as handed in (0), and the form is gone afterwards. The "Salir"
// command sets it to 1, and `number` stays 1 since nothing was saved.
TEST_F(RetentionPanel, EscapeClosesWithTheExitFlagAsHandedInAndSalirSetsIt) {
    open([] { FormDriver::key(RetentionsPanel, "edtQZVDjretagente", Qt::Key_Escape); });
    EXPECT_EQ(aviso, 0);
    EXPECT_EQ(FormDriver::form(RetentionsPanel), nullptr);
    open([] {
        QString id = "Salir";
        FormDriver::form(RetentionsPanel)->QZDspMnu(id);
    });
    EXPECT_EQ(aviso, 1);
    EXPECT_EQ(number, 1);
}

// A second connection holds a transaction during the save, so the insert meets its lock.
// `FastLockRetry` shortens the waits, and answering No to the retry question gives up. The boxes,
// the number 1 and the empty table all stay.
TEST_F(RetentionPanel, AnInsertRefusedByAnotherCopysLockKeepsEveryValueAndTheNumber) {
    FastLockRetry timing(30);
    auto other = d.data.folder().secondConnection();
    QStringList before, after, shown;
    open([&] {
        typeCertificate("R1");
        FormDriver::focus(RetentionsPanel, "edtQZVDjretsuc");
        // Clears prompts raised while leaving the agent box, so `shown` holds only the save's
        // question.
        qzui::MsgBoxSeam::takeShown();
        before = allBoxes();
        other->BeginTrans();
        qzui::MsgBoxSeam::queueAnswer(qzui::vbNo);  // stop waiting for the other copy
        FormDriver::click(RetentionsPanel, "Btn_enter");
        // Rolled back only after the click, so the lock lasts the whole save attempt.
        other->Rollback();
        shown = takeShownPrompts();
        after = allBoxes();
        FormDriver::click(RetentionsPanel, "Btn_cancel1");
    });
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(qz_stdfu_mod::EditRetryQuestion)});
    EXPECT_EQ(after, before);
    EXPECT_EQ(after.first(), "1");
    EXPECT_EQ(number, 1);
    EXPECT_EQ(d.data.rowsOfReturn("IBDJRETEN", March), 0);
}

// "Grabar" commits the row with the header's totals and the balance as one: each of those
// writes refused in turn leaves the data file as it was, the panel open with every value typed
// and the number; once none is refused, all of them are stored.
TEST_F(RetentionPanel, ASaveWithAnyWriteRefusedStoresNothingAndKeepsEveryValue) {
    QStringList typed;
    int refusals = 0;
    bool stored = false;
    open([&] {
        typeCertificate("R1");
        FormDriver::focus(RetentionsPanel, "edtQZVDjretsuc");
        qzui::MsgBoxSeam::takeShown();
        typed = allBoxes();
        // The row's insert, then each of the header's updates in turn.
        for (int n = 0; n < 10 && !stored; ++n) {
            const QStringList before = d.data.returnRows();
            RefusedWrite refuse(n == 0 ? "IBDJRETEN" : "IBDJMAE", n == 0 ? "INSERT" : "UPDATE",
                                n == 0 ? 1 : n);
            // Answers the error box that a refused write shows.
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            FormDriver::click(RetentionsPanel, "Btn_enter");
            const QStringList shown = takeShownPrompts();
            // A stored row ends the loop. That pass's answer may go unused, which is why the queue
            // is cleared afterwards.
            stored = d.data.rowCount("IBDJRETEN") == 1;
            if (stored) break;
            ++refusals;
            ASSERT_EQ(shown.size(), 1) << n;
            EXPECT_TRUE(shown[0].startsWith("Error No.")) << shown[0].toStdString();
            // Each refused pass must leave the rows, the header total, every box and the open
            // panel unchanged, with no transaction left open.
            EXPECT_EQ(d.data.returnRows(), before) << n;
            EXPECT_EQ(d.data.headerField(March, "DJMReten").toCurrency(), Currency()) << n;
            EXPECT_EQ(allBoxes(), typed) << n;
            EXPECT_EQ(Qz_db->transactionLevel(), 0) << n;
            ASSERT_NE(FormDriver::form(RetentionsPanel), nullptr);
        }
        qzui::MsgBoxSeam::clear();
        FormDriver::click(RetentionsPanel, "Btn_cancel1");
    });
    EXPECT_TRUE(stored);
    EXPECT_GE(refusals, 3);  // the row, the totals and the balance
    // Only the final, unrefused save advances the number and stores the 25.50 total.
    EXPECT_EQ(number, 2);
    EXPECT_EQ(d.data.headerField(March, "DJMReten").toCurrency(), money("25.50"));
}

TEST_F(RetentionPanel, NumberBoxesClampAndDropLettersAndABadDateIsReported) {
    answerAllOk();
    QStringList shown;
    QString amount, big, branch;
    open([&] {
        retype(RetentionsPanel, "edtQZVDjretimp", "12.345");
        // Leaving the amount box reformats it, so "12.345" is shown with two decimals as "12.34".
        FormDriver::focus(RetentionsPanel, "edtQZVDjretsuc");
        amount = text(RetentionsPanel, "edtQZVDjretimp");
        retype(RetentionsPanel, "edtQZVDjretimp", "1234567890");
        FormDriver::type(RetentionsPanel, "edtQZVDjretsuc", "1a2");
        // Ten digits are clamped to the box's largest value, 9999999.99. The letter in "1a2" is
        // dropped from the branch.
        big = text(RetentionsPanel, "edtQZVDjretimp");
        retype(RetentionsPanel, "edtQZVDjretfec", "31/02/2013");
        FormDriver::focus(RetentionsPanel, "edtQZVDjretsuc");
        branch = text(RetentionsPanel, "edtQZVDjretsuc");
        // Lets the queued report about 31/02/2013 appear before prompts are read.
        FormDriver::settle();
        shown = takeShownPrompts();
        FormDriver::key(RetentionsPanel, "edtQZVDjretfec", Qt::Key_Escape);
    });
    EXPECT_EQ(amount, "12.34");
    EXPECT_EQ(big, "9999999.99");
    EXPECT_EQ(branch, "12");
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("Fecha inválida")});
}

// The branch and the year take four digits: a fifth is not taken, and what is stored is what
// the box shows.
TEST_F(RetentionPanel, TheFourDigitBoxesTakeNoFifthDigitAndTheBranchIsStoredAsShown) {
    answerAllOk();
    QString branch, year;
    open([&] {
        typeCertificate("r1");
        // The fifth digit is not taken: "40000" stays "4000" and "20130" stays "2013". The stored
        // branch is 4000, as the box showed.
        retype(RetentionsPanel, "edtQZVDjretsuc", "40000");
        FormDriver::key(RetentionsPanel, "edtQZVDjretsuc", Qt::Key_Tab);
        branch = text(RetentionsPanel, "edtQZVDjretsuc");
        retype(RetentionsPanel, "edtQZVDjretacons", "20130");
        FormDriver::key(RetentionsPanel, "edtQZVDjretacons", Qt::Key_Tab);
        year = text(RetentionsPanel, "edtQZVDjretacons");
        FormDriver::click(RetentionsPanel, "Btn_enter");
        FormDriver::settle();
        takeShownPrompts();
        FormDriver::click(RetentionsPanel, "Btn_cancel1");
    });
    EXPECT_EQ(branch, "4000");
    EXPECT_EQ(year, "2013");
    EXPECT_EQ(d.data.numbersOfReturn("IBDJRETEN", "DJRETSuc", March), QList<int>{4000});
}
