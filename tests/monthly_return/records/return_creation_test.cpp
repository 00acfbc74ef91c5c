// Creating returns on a real data file: the header and one line per activity current in the
// period with its rate and units, the warning for a sequence that exists, the rectification's
// copy of the sequence before it and its dialog, the automatic return of the deduction loaders,
// and a full disk that leaves no part of a return behind.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PAGREGAPERYSEC_MOD.h"
#include "monthly_return/procedures/PPRC02_MOD.h"
#include "monthly_return/procedures/PPRC28_MOD.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;
// A second taxpayer whose one activity has code 640, the code marked "A"; its cases expect no line
// in June 2008 and one line at the 2013 rate in March 2013.
const Currency OnlyMarked = cuitOf(20123456786);

// The default taxpayer is the company, so only the cases for the second taxpayer pass a CUIT.
ReturnKey creationKey(int year, int month, int sequence, const Currency& cuit = CompanyCuit) {
    return {cuit, Integer(year), Integer(month), Integer(sequence)};
}

// Activities 1 (since 2010, 2 units), 2 (ended December 2012), 3 (code marked "A"), 4 (code
// missing from the nomenclature); a second taxpayer whose only activity is marked "A".
void addActivities(ReturnFixture& data) {
    data.addTaxpayer(CompanyCuit, {{"IbRazon", "LA EMPRESA SA"}});
    data.addNomenclature(620, {{"ActAlic", money("3")}, {"ActAlic12", money("3.5")}});
    data.addNomenclature(630, {{"ActAlic", money("4")}, {"ActAlic12", money("4.5")}});
    // Code 640 has a column per year. The cases expect 2009 to read ActAlic09, 2010 ActAlic10 and
    // 2013 ActAlic12, while 2011 and 2012 read ActAlic, so the 9 in ActAlic11 never appears as a
    // rate.
    data.addNomenclature(640, {{"ActMarca", "A"},
                               {"ActAlic", money("2.5")},
                               {"ActAlic09", money("1.5")},
                               {"ActAlic10", money("1.75")},
                               {"ActAlic11", money("9")},
                               {"ActAlic12", money("2.75")}});
    // Starting in January 2010 keeps activity 1 out of the 2008 and 2009 returns; units(2, ...) is
    // why its expected lines carry 2 units.
    data.addActivity(CompanyCuit, 1, 620,
                     Fields{{"IbActivFecIni", ymd(2010, 1, 5)}} + units(2, money("10"), money("20")));
    // Ending on 20 December 2012 keeps activity 2 in December 2012 but out of March 2013, both
    // when a return is created and when a rectification copies the lines before it.
    data.addActivity(CompanyCuit, 2, 630, {{"IbActivFecFin", ymd(2012, 12, 20)}});
    data.addActivity(CompanyCuit, 3, 640);
    // Code 999 has no nomenclature row, and no case expects a line for activity 4.
    data.addActivity(CompanyCuit, 4, 999);
    data.addTaxpayer(OnlyMarked);
    data.addActivity(OnlyMarked, 1, 640);
}

// The lines of a return: "activity:line number:rate:units:base:tax".
QStringList linesOf(const ReturnFixture& data, const ReturnKey& k) {
    QStringList lines;
    // The rows are ordered by activity number, so each expected list must be written in that order
    // for the comparison to hold.
    for (auto q = data.db().Select(
             QStringLiteral("SELECT IbActivNro, DJANro, DJAAlic, DJACantUni, DJAImp, DJAImpDet "
                            "FROM IBDJACT WHERE IbCuit = ? AND DJMAno = ? AND DJMMes = ? "
                            "AND DJMSec = ? ORDER BY IbActivNro"),
             {k.cuit, int(k.year), int(k.month), int(k.sequence)});
         !q->isEOF(); q->MoveNext()) {
        QStringList fields;
        // debugText renders a missing value as the text "Null", which is how an empty base or tax
        // shows in the joined line.
        for (int i = 0; i < 6; ++i) fields << q->Field(i).debugText();
        lines << fields.join(QLatin1Char(':'));
    }
    return lines;
}

// A line as linesOf() shows it; no base or tax: Null, as a created line has.
QString line(int activity, const char* rate, int unitsCount = 0, const char* base = nullptr,
             const char* tax = nullptr) {
    // A null pointer gives a default Value, which renders the same as a created line's empty base
    // and tax.
    const auto amount = [](const char* text) { return text ? qzdb::Value(money(text)) : qzdb::Value(); };
    // The activity is rendered twice because the cases expect each created line's DJANro to equal
    // its activity number.
    return QStringList{qzdb::Value(activity).debugText(), qzdb::Value(activity).debugText(),
                       amount(rate).debugText(),          qzdb::Value(unitsCount).debugText(),
                       amount(base).debugText(),          amount(tax).debugText()}
        .join(QLatin1Char(':'));
}

bool create(const ReturnKey& k, QString& result) {
    // Execute is handed the fields of a local copy, so the const key held by the cases is never
    // passed to it directly.
    ReturnKey copy = k;
    return PPRC02_MOD::Execute(copy.cuit, copy.year, copy.month, copy.sequence, result);
}

}  // namespace

TEST(ReturnCreation, OneLinePerActivityCurrentInThePeriodWithTheRateOfItsYear) {
    ReturnFixture data;
    addActivities(data);
    struct Case {
        ReturnKey key;
        QStringList lines;
    };
    const Case cases[] = {
        {creationKey(2013, 3, 0), {line(1, "3.5", 2), line(3, "2.75")}},
        {creationKey(2012, 12, 0), {line(1, "3", 2), line(2, "4"), line(3, "2.5")}},
        {creationKey(2011, 7, 0), {line(1, "3", 2), line(2, "4"), line(3, "2.5")}},
        {creationKey(2010, 6, 0), {line(1, "3", 2), line(2, "4"), line(3, "1.75")}},
        {creationKey(2009, 6, 0), {line(2, "4"), line(3, "1.5")}},
        {creationKey(2008, 6, 0), {line(2, "4")}},
        {creationKey(2008, 6, 0, OnlyMarked), {}},
        {creationKey(2013, 3, 0, OnlyMarked), {line(1, "2.75")}},
    };
    for (const auto& c : cases) {
        // Presetting "N" shows that a successful creation writes the result: the cases expect it
        // to become empty.
        QString result = QStringLiteral("N");
        EXPECT_TRUE(create(c.key, result));
        EXPECT_EQ(result, QString());
        EXPECT_EQ(linesOf(data, c.key), c.lines) << c.key.year << "/" << c.key.month;
        // The header holds its key and nothing else.
        for (const char* field : {"DJMTotal", "DJMIDet", "DJMCP01", "DJMInteres", "DJMMarc1"})
            EXPECT_TRUE(data.headerField(c.key, QString::fromUtf8(field)).isNull()) << field;
        // A non-null key field proves the header row exists even though every amount checked above
        // is Null.
        EXPECT_FALSE(data.headerField(c.key, "DJMSec").isNull());
    }
    // No creation in the table may raise a message box.
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST(ReturnCreation, ASequenceThatExistsIsRefusedWithTheWarningAndNothingChanges) {
    ReturnFixture data;
    addActivities(data);
    QString result = QStringLiteral("N");
    // The first creation makes sequence 0, so the second call below asks for a sequence that
    // already exists.
    ASSERT_TRUE(create(creationKey(2013, 3, 0), result));
    const QStringList before = data.returnRows();

    // The warning waits for an answer, so one OK is queued before the refused call.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    result = QStringLiteral("N");
    EXPECT_FALSE(create(creationKey(2013, 3, 0), result));
    // A refusal writes " S", with its leading space, and returns false.
    EXPECT_EQ(result, QStringLiteral(" S"));
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("Cuidado ... existe la Secuencia. Se Cancela el Proceso"));
    EXPECT_EQ(shown[0].style, qzui::vbOKOnly + qzui::vbInformation);
    EXPECT_EQ(data.returnRows(), before);
}

TEST(ReturnCreation, ARectificationTakesTheAmountsOfTheSequenceBeforeThenOpensTheDialogOnce) {
    ReturnFixture data;
    addActivities(data);
    // Activity 5 starts after sequence 0 was filed, so sequence 0 has no line for it.
    data.addActivity(CompanyCuit, 5, 620, {{"IbActivFecIni", ymd(2013, 3, 10)}});  // started after sequence 0
    const ReturnKey first = creationKey(2013, 3, 0), rectification = creationKey(2013, 3, 1);
    data.addHeader(first, {{"DJMExenta", money("10")},
                           {"DJMBImp", money("20000")},
                           {"DJMIDet", money("700")},
                           {"DJMReten", money("300")},
                           {"DJMTotal", money("400")},
                           {"DJMInteres", money("12")}});
    data.addLine(first, 1,
                 {{"DJAImp", money("20000")},
                  {"DJAAlic", money("3.5")},
                  {"DJAImpDet", money("700")},
                  {"DJACantUni", 7}});
    data.addLine(first, 2,
                 {{"DJAImp", money("500")}, {"DJAAlic", money("4.5")}, {"DJAImpDet", money("22.5")}});
    data.addLine(first, 3, {{"DJAImp", money("100")}, {"DJAAlic", money("9")}, {"DJAImpDet", money("9")}});

    // StandInPanels records the dialog call, and dialogStep runs in its place.
    StandInPanels panels;
    QStringList atDialog;
    panels.dialogStep = [&] {
        // Reading the new header while the dialog runs shows the copy is already done: DJMTotal is
        // 400, as in sequence 0, and DJMInteres is still Null.
        atDialog = {data.headerField(rectification, "DJMTotal").debugText(),
                    data.headerField(rectification, "DJMInteres").debugText()};
        // A creation started from within the dialog does not open it again.
        QString inner;
        // This nested creation of sequence 2 must succeed without adding a second entry to
        // panels.calls.
        EXPECT_TRUE(create(creationKey(2013, 3, 2), inner));
    };
    QString result = QStringLiteral("N");
    EXPECT_TRUE(create(rectification, result));

    // The dialog gets the taxpayer's name from IbRazon, the period, the sequence copied from and
    // the new sequence.
    EXPECT_EQ(panels.calls,
              QStringList{QStringLiteral("WNUESEC %1|LA EMPRESA SA|2013|3|0|1").arg(CompanyCuit.toString())});
    EXPECT_EQ(atDialog, (QStringList{qzdb::Value(money("400")).debugText(), QStringLiteral("Null")}));
    for (const char* field : {"DJMExenta", "DJMBImp", "DJMIDet", "DJMTotal"})
        EXPECT_EQ(data.headerField(rectification, field), data.headerField(first, field)) << field;
    // DJMReten is not among the copied fields, so it stays Null even though sequence 0 holds 300.
    EXPECT_TRUE(data.headerField(rectification, "DJMReten").isNull());
    // Line 2's activity has ended: not carried. Line 5 is new: its creation values stay.
    EXPECT_EQ(linesOf(data, rectification),
              (QStringList{line(1, "3.5", 7, "20000", "700"), line(3, "9", 0, "100", "9"), line(5, "3.5")}));
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", creationKey(2013, 3, 2)), 1);
}

TEST(ReturnCreation, TheDialogResetsTheNewHeaderWhenItStarts) {
    ReturnFixture data;
    FormDriver driver;
    FormDriver::keepProgramOpen();
    // When WNUESEC opens, the driver clicks these two controls in this order; no other input is
    // given.
    driver.whenShown("WNUESEC", [] {
        FormDriver::click("WNUESEC", "chkQZVXopc");
        FormDriver::click("WNUESEC", "Btn_grabar");
    });
    addActivities(data);
    const ReturnKey first = creationKey(2013, 3, 0), rectification = creationKey(2013, 3, 1);
    data.addHeader(first, {{"DJMIDet", money("700")},
                           {"DJMTotal", money("400")},
                           {"DJMInteres", money("12")},
                           {"DJMDepTotal", money("412")}});
    QString result;
    EXPECT_TRUE(create(rectification, result));
    // After the save, DJMTotal is 700, which is sequence 0's DJMIDet rather than its DJMTotal of
    // 400.
    EXPECT_EQ(data.headerField(rectification, "DJMTotal").toCurrency(), money("700"));
    // Interest and DJMDepTotal become a zero Currency, not Null, even though sequence 0 held 12
    // and 412.
    EXPECT_EQ(data.headerField(rectification, "DJMInteres"), qzdb::Value(Currency()));
    EXPECT_EQ(data.headerField(rectification, "DJMDepTotal"), qzdb::Value(Currency()));
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST(ReturnCreation, TheNameForTheDialogIsTheRegistersOwn) {
    ReturnFixture data;
    addActivities(data);
    Currency cuit = CompanyCuit;
    QString name;
    // PPRC28 writes the register's IbRazon into name; this is the same text the rectification
    // dialog receives.
    PPRC28_MOD::Execute(cuit, name);
    EXPECT_EQ(name, QStringLiteral("LA EMPRESA SA"));
}

TEST(AutomaticReturn, APeriodWithoutAnyReturnGetsSequenceZeroMarkedAsAutomatic) {
    ReturnFixture data;
    addActivities(data);
    // A lone sequence 1 in April is enough for the cases to expect no automatic sequence 0 there.
    data.addHeader(creationKey(2013, 4, 1));  // only a rectification: the period has a return
    struct Case {
        ReturnKey key;
        bool created;
        QStringList lines;
    };
    // Calling twice for March creates the return once. The second taxpayer's June 2008 gets a
    // header with no lines.
    const Case cases[] = {
        {creationKey(2013, 3, 0), true, {line(1, "3.5", 2), line(3, "2.75")}},
        {creationKey(2013, 3, 0), false, {line(1, "3.5", 2), line(3, "2.75")}},  // a second call
        {creationKey(2013, 4, 0), false, {}},
        {creationKey(2008, 6, 0, OnlyMarked), true, {}},
    };
    for (const auto& c : cases) {
        const QStringList before = data.returnRows();
        ReturnKey k = c.key;
        EXPECT_TRUE(PAGREGAPERYSEC_MOD::Execute(k.cuit, k.year, k.month));
        // The row count must grow by one header plus one row per expected line, or by nothing at
        // all.
        EXPECT_EQ(data.returnRows().size() - before.size(), c.created ? 1 + c.lines.size() : 0);
        EXPECT_EQ(linesOf(data, c.key), c.lines);
        if (c.created) {
            // Unlike a manual creation, the automatic header holds a zero DJMTotal and the mark
            // "X" in DJMCP01; DJMIDet stays Null.
            EXPECT_EQ(data.headerField(c.key, "DJMTotal"), qzdb::Value(Currency()));
            EXPECT_EQ(data.headerField(c.key, "DJMCP01").toText(), QStringLiteral("X"));
            EXPECT_TRUE(data.headerField(c.key, "DJMIDet").isNull());
        }
    }
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", creationKey(2013, 4, 0)), 0);
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

// The header and its lines reach the disk together or not at all; the error is shown once and
// the dialog of a rectification that was not made never opens.
TEST(ReturnCreation, AFullDiskLeavesNoPartOfTheReturnAndIsShown) {
    ReturnFixture data;
    addActivities(data);
    // Sequence 0 exists, so the rectification of March below has something to copy before the disk
    // fills.
    data.addHeader(creationKey(2013, 3, 0), {{"DJMIDet", money("700")}});
    data.addLine(creationKey(2013, 3, 0), 1, {{"DJAImp", money("20000")}});
    const QStringList before = data.returnRows();
    // Each closure makes one kind of creation: a new period, a rectification, and an automatic
    // return. Each must report failure.
    const std::function<void()> creations[] = {
        [] {
            QString result;
            EXPECT_FALSE(create(creationKey(2013, 5, 0), result));
        },
        [] {
            QString result;
            EXPECT_FALSE(create(creationKey(2013, 3, 1), result));
        },
        [] {
            ReturnKey k = creationKey(2013, 6, 0);
            EXPECT_FALSE(PAGREGAPERYSEC_MOD::Execute(k.cuit, k.year, k.month));
        },
    };
    StandInPanels panels;
    for (int64_t budget : {0, 5000, 9000}) {
        for (const auto& creation : creations) {
            // The error box waits for an answer, so one OK is queued for each run.
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            const bool full = data.runOnFullDisk(budget, [&] {
                creation();
                // Checked inside the run: the failed creation must leave no transaction open.
                EXPECT_EQ(Qz_db->transactionLevel(), 0);
            });
            // A false result would mean the budget was never used up, so the assertions that
            // follow would prove nothing.
            EXPECT_TRUE(full) << budget;
            const auto shown = qzui::MsgBoxSeam::takeShown();
            ASSERT_EQ(shown.size(), 1) << budget;
            // Only the number 3026 in the prompt is checked, not the full text.
            EXPECT_TRUE(shown[0].prompt.contains(QStringLiteral("3026"))) << shown[0].prompt.toStdString();
            // Comparing all return rows to the snapshot shows that neither a header nor any of its
            // lines survived the failure.
            EXPECT_EQ(data.returnRows(), before) << budget;
        }
    }
    // Across all nine runs the dialog never opens, because no rectification was made.
    EXPECT_TRUE(panels.calls.isEmpty());
}
