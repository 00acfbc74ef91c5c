// The activity-line form through its real widgets on a real data file: the tax of the base by the
// line rule, the minimum warning, the activity's status and title, the base's reading, the write,
// another copy holding, changing or deleting the line, and a write the disk refuses.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "frame/MainForm.h"
#include "monthly_return/forms/TIBDJACT.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Beep.h"
#include "platform/system/Settings.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

using namespace qztest;
using qzdb::Value;

namespace {

// Every FormDriver lookup below names the form by this string, and FormDriver::form returns null
// for it once the form has closed. Both open and several steps check for that null.
const QString ActivityLineForm = QStringLiteral("TIBDJACT");
using qztest::PersonCuit;
// SetUp gives this nomenclature code the rate 3.5. An activity added with it shows the rate 3.50,
// unlike code 999999, which the nomenclature lacks.
const Long Code = 620;

QLineEdit* lineBox(const char* name) {
    return FormDriver::control<QLineEdit>(ActivityLineForm, QString::fromLatin1(name));
}
// The text is trimmed, so comparisons such as "35.00" don't depend on padding in the box.
QString text(const char* name) {
    return lineBox(name)->text().trimmed();
}

// Types a base over the one shown and leaves the box with Tab, which checks it.
void typeBase(const QString& typed) {
    FormDriver::focus(ActivityLineForm, "edtQZA25");
    // Without selecting first, the typed digits would join the base already shown instead of
    // replacing it.
    lineBox("edtQZA25")->selectAll();
    FormDriver::type(ActivityLineForm, "edtQZA25", typed);
    FormDriver::key(ActivityLineForm, "edtQZA25", Qt::Key_Tab);
}

// What the form showed once it had taken a base.
struct Shown {
    QString title, caption, rate, tax, combo;
    // exemptionVisible is true only when both the box edtQZA137 and the label Txtexe1 are visible.
    bool comboVisible = false, exemptionVisible = false;
};

// It reads the widgets of the open form, so the tests call it from inside open's steps, after
// typeBase and before the click that closes the form.
Shown shownNow() {
    Shown s;
    s.title = FormDriver::control<QLabel>(ActivityLineForm, "Titulo")->text();
    s.caption = FormDriver::control<QLabel>(ActivityLineForm, "Txt_bimponible")->text();
    s.rate = text("edtQZA147");
    s.tax = text("edtQZA145");
    auto* combo = FormDriver::control<QComboBox>(ActivityLineForm, "cmbQZA132");
    s.combo = combo->currentText();
    s.comboVisible = combo->isVisible();
    s.exemptionVisible =
        lineBox("edtQZA137")->isVisible() && FormDriver::control(ActivityLineForm, "Txtexe1")->isVisible();
    return s;
}

// Each test builds its rows in the fixture's data file and opens the form through open. It then
// checks the stored line and the messages taken from FormDriver.
class LineFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormDriver::keepProgramOpen();
        // Every line belongs to PersonCuit, and the rate 3.5 of Code is what the rate box shows
        // for a known activity.
        data.addTaxpayer(PersonCuit);
        data.addNomenclature(Code, {{"ActAlic", money("3.5")}});
    }
    // Any form still alive is discarded, so none left by a failed test is found by the next test's
    // lookups.
    void TearDown() override { QzForm::discardAll(); }

    // A return of March of `year` with a header and the line of activity `activity`.
    ReturnKey addReturnLine(int year, int activity, const Fields& line, int month = 3) {
        const ReturnKey k{PersonCuit, Integer(year), Integer(month), 0};
        if (data.rowsOfReturn("IBDJMAE", k) == 0) data.addHeader(k);
        data.addLine(k, activity, line);
        return k;
    }

    // Opens the form on a line, runs `steps` inside it and cancels it when they left it open.
    // The seven values come back as they went.
    void open(const ReturnKey& k, int activity, Integer exemptionCode, const std::function<void()>& steps) {
        // The steps run once the form is shown. If a step already closed the form (Grabar, Esc or
        // code 7), there is nothing to cancel; otherwise Btn_enter1 closes it.
        driver.whenShown(ActivityLineForm, [&] {
            steps();
            if (FormDriver::form(ActivityLineForm)) FormDriver::click(ActivityLineForm, "Btn_enter1");
        });
        Currency cuit = k.cuit;
        Integer year = k.year, month = k.month, sequence = k.sequence, act = Integer(activity), line = act,
                exemption = exemptionCode;
        // Every argument is passed by reference, so the checks below catch any value the form
        // wrote back.
        TIBDJACT::QZObjDsp(cuit, year, month, sequence, act, line, exemption);
        EXPECT_FALSE(driver.watchdogFired());
        // QZObjDsp must return only after the form has closed, whichever way it closed.
        EXPECT_EQ(FormDriver::form(ActivityLineForm), nullptr);
        EXPECT_EQ(cuit, k.cuit);
        EXPECT_EQ(year, k.year);
        EXPECT_EQ(month, k.month);
        EXPECT_EQ(sequence, k.sequence);
        EXPECT_EQ(act, activity);
        EXPECT_EQ(line, activity);
        EXPECT_EQ(exemption, exemptionCode);
    }

    // A line of March 2013 of a taxed activity, base 2000.00 at 3.50 (stored as it is).
    ReturnKey subjectLine() {
        // Only the first call adds activity 1. The loop in ALineOfAReturnDeletedMeanwhile reuses
        // it while addReturnLine brings back the deleted header and line.
        if (data.rowCount("IBACTIV") == 0) data.addActivity(PersonCuit, 1, Code);
        // No DJAImpDet is stored, so any tax read back comes from a write; 2000 at 3.5 % gives 70.
        return addReturnLine(2013, 1, {{"DJAAlic", money("3.5")}, {"DJAImp", money("2000")}});
    }

    Currency stored(const ReturnKey& k, int activity, const char* field) const {
        // The tests compare a field left unwritten, or written empty, with Currency().
        return data.lineField(k, activity, QString::fromLatin1(field)).toCurrency();
    }

    ReturnFixture data;
    FormDriver driver;
};

TEST_F(LineFormTest, TheTaxFollowsTheBaseAndATaxBelowTheYearsFloorIsPointedOut) {
    struct Case {
        int year;
        const char* rate;
        const char* base;
        const char* tax;
        bool warns;
    };
    // The cases show the floors: 23 for 2012 and 50 for 2013. A tax of base × rate / 100 below the
    // floor warns, and one exactly at it does not: 2299 at 1 % gives 22.99 and warns, while 2300
    // gives 23.00 and does not.
    const Case cases[] = {
        {2013, "3.5", "1000", "35.00", true}, {2012, "3.5", "1000", "35.00", false},
        {2012, "1", "2300", "23.00", false},  {2013, "1", "5000", "50.00", false},
        {2012, "1", "2299", "22.99", true},   {2013, "3.5", "0", "0.00", true},
    };
    data.addActivity(PersonCuit, 1, Code);
    int month = 1;
    for (const Case& c : cases) {
        const ReturnKey k =
            addReturnLine(c.year, 1, {{"DJAAlic", money(c.rate)}, {"DJAImp", money("7")}}, month++);
        // The previous case's messages are cleared, and one OK is queued for the warning whether
        // or not it shows.
        qzui::MsgBoxSeam::clear();
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        QString taxShown;
        open(k, 1, 0, [&] {
            typeBase(c.base);
            // The tax is read before Btn_enter, which writes and closes the form.
            taxShown = text("edtQZA145");
            FormDriver::click(ActivityLineForm, "Btn_enter");
        });
        const QStringList shown = FormDriver::takeMessages();
        EXPECT_EQ(taxShown, c.tax) << c.year << " " << c.base;
        EXPECT_EQ(stored(k, 1, "DJAImpDet"), money(c.tax)) << c.year << " " << c.base;
        // The typed base replaces the stored base of 7.
        EXPECT_EQ(stored(k, 1, "DJAImp"), money(c.base));
        EXPECT_EQ(shown, c.warns ? QStringList{TIBDJACT::minimumWarningText()} : QStringList())
            << c.year << " " << c.base;
    }
}

TEST_F(LineFormTest, TheWarningQuotesTheCitationOfTheSettings) {
    const QString opening = QString::fromUtf8("Esta Actividad esta sujeta un mínimo de acuerdo a ");
    EXPECT_EQ(TIBDJACT::minimumWarningText(), opening + "la normativa provincial vigente.");
    QTemporaryDir dir;
    const QString ini = dir.filePath("ddjjib.INI");
    {
        // The scope ends before UseSettingsFile, so QSettings has written the file when the
        // program is pointed at it.
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Texts/MinimumCitation", "lo que dispone la ley de prueba 1234.");
    }
    qzsys::UseSettingsFile(ini);
    data.addActivity(PersonCuit, 1, Code);
    const ReturnKey k = addReturnLine(2013, 1, {{"DJAAlic", money("3.5")}});
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    // A base of 100 at 3.5 % gives 3.50, below the 2013 floor. The steps never click Grabar and
    // open cancels the form, so the warning comes from the check on leaving the box.
    open(k, 1, 0, [] { typeBase("100"); });
    // The setting is put back before the asserts, so later tests read the default citation.
    qzsys::UseSettingsFile(QString());
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, opening + "lo que dispone la ley de prueba 1234.");
    EXPECT_EQ(shown[0].style, qzui::vbInformation);
}

// The status of the activity in March 2013 decides the title, the combo, the rate and whether
// the tax follows the base; the caller's exemption code decides the caption and the boxes.
TEST_F(LineFormTest, TheActivitysStatusDecidesTitleRateAndTax) {
    const Fields exemptIn2013 = exemption(2013, 1, 2013, 12);
    const Fields exemptIn2012 = exemption(2012, 1, 2012, 12);
    const Fields endedIn2012 = {{"IbActivFecFin", ymd(2012, 12, 31)}};
    struct Case {
        const char* name;
        Fields activity;
        Integer exemptionCode;
        Shown expected;
        const char* storedRate;
        const char* storedTax;
        bool warns;
    };
    const QString subject = "Actividad Sujeta a Impuesto";
    const QString exempt = QString::fromUtf8("Actividad Exenta por Resolución");
    // Only the second case recomputes the tax (1000 at 3.50 gives 35.00); the others keep the
    // stored 12.34. The rate drops to 0 only for an activity exempt in 2013 under code 2. In the
    // fourth case the title label keeps its own text "Titulo". The warning comes only with codes 0
    // and -1, since 12.34 is below the 2013 floor.
    const Case cases[] = {
        {"exempt",
         exemptIn2013,
         2,
         {exempt, "Base Exenta", "0.00", "12.34", "Exenta", true, true},
         "0",
         "12.34",
         false},
        {"exempt code, subject",
         exemptIn2012,
         2,
         {subject, "Base Exenta", "3.50", "35.00", "Exenta", false, true},
         "3.5",
         "35",
         false},
        {"not in the period",
         endedIn2012,
         0,
         {subject, "Base Imponible", "3.50", "12.34", "Gravada", true, false},
         "3.5",
         "12.34",
         true},
        {"exempt code, not in the period",
         exemptIn2013 + endedIn2012,
         2,
         {"Titulo", "Base Exenta", "3.50", "12.34", "Exenta", true, true},
         "3.5",
         "12.34",
         false},
        // A negative code looks no status up: the tax is never recomputed.
        {"no status asked",
         {},
         -1,
         {subject, "Base Exenta", "3.50", "12.34", "Gravada", true, true},
         "3.5",
         "12.34",
         true},
    };
    // Each case uses a new activity number, so each has its own IBACTIV row and its own line in
    // the one March 2013 return.
    int activity = 1;
    for (const Case& c : cases) {
        data.addActivity(PersonCuit, activity, Code, c.activity);
        const ReturnKey k =
            addReturnLine(2013, activity,
                          {{"DJAAlic", money("3.5")}, {"DJAImp", money("9")}, {"DJAImpDet", money("12.34")}});
        qzui::MsgBoxSeam::clear();
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        Shown s;
        open(k, activity, c.exemptionCode, [&] {
            typeBase("1000");
            s = shownNow();
            FormDriver::click(ActivityLineForm, "Btn_enter");
        });
        EXPECT_EQ(s.title, c.expected.title) << c.name;
        EXPECT_EQ(s.caption, c.expected.caption) << c.name;
        EXPECT_EQ(s.rate, c.expected.rate) << c.name;
        EXPECT_EQ(s.tax, c.expected.tax) << c.name;
        EXPECT_EQ(s.combo, c.expected.combo) << c.name;
        EXPECT_EQ(s.comboVisible, c.expected.comboVisible) << c.name;
        EXPECT_EQ(s.exemptionVisible, c.expected.exemptionVisible) << c.name;
        EXPECT_EQ(stored(k, activity, "DJAAlic"), money(c.storedRate)) << c.name;
        EXPECT_EQ(stored(k, activity, "DJAImpDet"), money(c.storedTax)) << c.name;
        // The base is written whatever the status, even where the tax stays as stored.
        EXPECT_EQ(stored(k, activity, "DJAImp"), money("1000")) << c.name;
        EXPECT_EQ(FormDriver::takeMessages(),
                  c.warns ? QStringList{TIBDJACT::minimumWarningText()} : QStringList())
            << c.name;
        ++activity;
    }
}

// No activity row: code 0, nothing else, no status, so the stored tax stays; a code the
// nomenclature lacks: no description, rate 0, and the tax still follows the base.
TEST_F(LineFormTest, AMissingActivityOrCodeShowsEmptyDataWithoutAMessage) {
    // Activity 2 has a code the nomenclature lacks, while activity 1 has no IBACTIV row at all.
    data.addActivity(PersonCuit, 2, 999999);
    const Fields line = {{"DJAAlic", money("2")}, {"DJAImpDet", money("60")}};
    const ReturnKey k = addReturnLine(2013, 1, line);
    addReturnLine(2013, 2, line);
    // The steps never click Grabar, so open cancels each opening.
    QStringList seen[2];
    for (int activity : {1, 2}) {
        open(k, activity, 0, [&] {
            typeBase("5000");
            seen[activity - 1] = {text("edtQZA5"), text("edtQZA6"), text("edtQZA7"), text("edtQZA18"),
                                  text("edtQZA145")};
        });
    }
    EXPECT_EQ(seen[0], (QStringList{"0", "", "0.00", "", "60.00"}));
    // The tax 100.00 is 5000 at the line's stored rate of 2 %, not at the nomenclature rate, which
    // shows as 0.00.
    EXPECT_EQ(seen[1], (QStringList{"999999", "", "0.00", "", "100.00"}));
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(LineFormTest, TheBaseIsReadCutAndBoundedAndANegativeBaseOwesNoTax) {
    struct Case {
        const char* typed;
        const char* shown;
        int beeps;
    };
    // The typed base is cut, not rounded (100.129 becomes 100.12). It is bounded to 99999999.99
    // and -9999999.99 with one beep each. A non-digit is dropped, so "1x2" reads as 12.
    const Case cases[] = {
        {"100.129", "100.12", 0}, {"123456789", "99999999.99", 1}, {"-10000000", "-9999999.99", 1},
        {"1x2", "12.00", 0},      {"-100", "-100.00", 0},
    };
    data.addActivity(PersonCuit, 1, Code, exemption(2012, 1, 2012, 12));  // taxed in 2013, never warned
    const ReturnKey k = addReturnLine(2013, 1, {{"DJAAlic", money("3.5")}, {"DJAImpDet", money("12.34")}});
    for (const Case& c : cases) {
        // Beeps are counted per case, so each case starts from zero.
        qzsys::BeepSeam::reset();
        QString shown, tax;
        // Code 2 with an activity exempt only in 2012 still recomputes the tax, as the "exempt
        // code, subject" case does.
        open(k, 1, 2, [&] {
            typeBase(c.typed);
            shown = text("edtQZA25");
            tax = text("edtQZA145");
            FormDriver::click(ActivityLineForm, "Btn_enter");
        });
        EXPECT_EQ(shown, c.shown) << c.typed;
        EXPECT_EQ(stored(k, 1, "DJAImp"), money(c.shown)) << c.typed;
        EXPECT_EQ(qzsys::BeepSeam::count(), c.beeps) << c.typed;
        if (money(c.shown).isNegative()) {
            EXPECT_EQ(tax, "0.00");
            // A negative base shows a tax of 0.00 and leaves the stored tax empty.
            EXPECT_EQ(stored(k, 1, "DJAImpDet"), Currency());
        }
    }
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(LineFormTest, GrabarWritesTheEightValuesAndCloses) {
    data.addActivity(PersonCuit, 1, Code);
    const ReturnKey k = addReturnLine(2013, 1,
                                      {{"DJAAlic", money("3.5")},
                                       {"DJACantUni", 3},
                                       {"IbDJActCP02", "AB"},
                                       {"IbDJActCP03", 7},
                                       {"IbDJActCP04", "CD"}});
    open(k, 1, 0, [&] {
        typeBase("2000");
        // The lowercase x typed here is stored as "X" in IbDJActCP01.
        FormDriver::type(ActivityLineForm, "edtQZA298", "x");
        FormDriver::click(ActivityLineForm, "Btn_enter");
        // Grabar closes the form at once, while the steps are still running.
        EXPECT_EQ(FormDriver::form(ActivityLineForm), nullptr);
    });
    EXPECT_EQ(stored(k, 1, "DJAImp"), money("2000"));
    EXPECT_EQ(stored(k, 1, "DJAAlic"), money("3.5"));
    // 70 is 2000 at 3.5 %. The unit count and CP02 to CP04 keep the values stored before the
    // opening.
    EXPECT_EQ(stored(k, 1, "DJAImpDet"), money("70"));
    EXPECT_EQ(data.lineField(k, 1, "DJACantUni").toInt64(), 3);
    EXPECT_EQ(data.lineField(k, 1, "IbDJActCP01").toText(), "X");
    EXPECT_EQ(data.lineField(k, 1, "IbDJActCP02").toText(), "AB");
    EXPECT_EQ(data.lineField(k, 1, "IbDJActCP03").toInt64(), 7);
    EXPECT_EQ(data.lineField(k, 1, "IbDJActCP04").toText(), "CD");
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

TEST_F(LineFormTest, ALineHeldByAnotherCopyIsNotWrittenAndCancelarLeavesIt) {
    const ReturnKey k = subjectLine();
    const QStringList before = data.returnRows();
    QStringList whileHeld;
    open(k, 1, 0, [&] {
        typeBase("3000");
        auto other = data.folder().secondConnection();
        auto rs = other->OpenRecordset("IBDJACT");
        rs->SetIndex("IIBDJACT");
        rs->Seek("=", {k.cuit, int(k.year), int(k.month), int(k.sequence), 1, 1});
        rs->Edit();
        // OK is queued for the box that says the row is held.
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(ActivityLineForm, "Btn_enter");
        whileHeld = FormDriver::takeMessages();
        // After the refused write the form is still open.
        EXPECT_NE(FormDriver::form(ActivityLineForm), nullptr);
        // The hold is released before the form is cancelled.
        rs->CancelUpdate();
        FormDriver::click(ActivityLineForm, "Btn_enter1");
    });
    EXPECT_EQ(whileHeld, QStringList{"Registro reservado por otro"});
    // Neither the refused Grabar nor the cancel changed any row of the return.
    EXPECT_EQ(data.returnRows(), before);
}

TEST_F(LineFormTest, ALineChangedByAnotherCopyIsReloadedOverWhatWasTyped) {
    const ReturnKey k = subjectLine();
    QStringList first;
    QString reloaded;
    open(k, 1, 0, [&] {
        typeBase("3000");
        // The other connection changes the stored base under the open form.
        data.folder().secondConnection()->Execute("UPDATE IBDJACT SET DJAImp = ? WHERE DJANro = 1",
                                                  {Value(money("4000"))});
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(ActivityLineForm, "Btn_enter");
        first = FormDriver::takeMessages();
        // The reload replaces the typed 3000 with the stored 4000.
        reloaded = text("edtQZA25");
        // The second Grabar writes the reloaded base, giving a tax of 140 (4000 at 3.5 %).
        FormDriver::click(ActivityLineForm, "Btn_enter");
    });
    EXPECT_EQ(first, QStringList{"IBDJACT fue modificada."});
    EXPECT_EQ(reloaded, "4000.00");
    EXPECT_EQ(stored(k, 1, "DJAImp"), money("4000"));
    EXPECT_EQ(stored(k, 1, "DJAImpDet"), money("140"));
}

// The line deleted meanwhile is inserted again by the next Grabar, with its key and values 0
// but the base typed.
TEST_F(LineFormTest, ALineDeletedByAnotherCopyIsInsertedAgain) {
    const ReturnKey k = subjectLine();
    QStringList first;
    QString afterReload;
    open(k, 1, 0, [&] {
        typeBase("3000");
        // The line is removed under the open form, while the header stays.
        data.folder().secondConnection()->Execute("DELETE FROM IBDJACT");
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(ActivityLineForm, "Btn_enter");
        first = FormDriver::takeMessages();
        afterReload = text("edtQZA25");
        FormDriver::answer(qzui::vbOK);  // tax 0 at rate 0
        typeBase("5000");
        FormDriver::click(ActivityLineForm, "Btn_enter");
    });
    EXPECT_EQ(first, QStringList{"IBDJACT fue modificada."});
    // Reloaded from a missing row, the base reads 0.00.
    EXPECT_EQ(afterReload, "0.00");
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{TIBDJACT::minimumWarningText()});
    EXPECT_EQ(data.rowsOfReturn("IBDJACT", k), 1);
    EXPECT_EQ(data.lineField(k, 1, "DJANro").toInt64(), 1);
    // The inserted line keeps the typed base, while its rate and tax stay empty.
    EXPECT_EQ(stored(k, 1, "DJAImp"), money("5000"));
    EXPECT_EQ(stored(k, 1, "DJAAlic"), Currency());
    EXPECT_EQ(stored(k, 1, "DJAImpDet"), Currency());
}

// A return deleted by another copy gets no line back: before the reload or just before the
// insert, the form says the row is gone and closes.
TEST_F(LineFormTest, ALineOfAReturnDeletedMeanwhileIsNeverInserted) {
    // With headerGoesFirst, both tables are emptied before the first Grabar. Otherwise the header
    // goes only after the reload, just before the insert. Either way the messages start with the
    // modification and end with the missing row.
    for (bool headerGoesFirst : {true, false}) {
        const ReturnKey k = subjectLine();
        QStringList shown;
        open(k, 1, 0, [&] {
            typeBase("3000");
            auto other = data.folder().secondConnection();
            other->Execute("DELETE FROM IBDJACT");
            if (headerGoesFirst) other->Execute("DELETE FROM IBDJMAE");
            // These answer the boxes this path may show; any left unused are cleared at the end of
            // the pass.
            FormDriver::answer(qzui::vbOK);
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(ActivityLineForm, "Btn_enter");
            // The form already closed on the missing header, so there is no second write to try.
            if (!FormDriver::form(ActivityLineForm)) return;
            other->Execute("DELETE FROM IBDJMAE");
            FormDriver::answer(qzui::vbOK);
            typeBase("5000");
            FormDriver::click(ActivityLineForm, "Btn_enter");
        });
        shown = FormDriver::takeMessages();
        EXPECT_EQ(shown.first(), "IBDJACT fue modificada.") << headerGoesFirst;
        EXPECT_EQ(shown.last(), "No se encontro el registro") << headerGoesFirst;
        // Neither path put a line back.
        EXPECT_EQ(data.rowCount("IBDJACT"), 0) << headerGoesFirst;
        // Unused answers are cleared so the next pass starts with none queued.
        qzui::MsgBoxSeam::clear();
    }
}

TEST_F(LineFormTest, AWriteTheDiskRefusesIsShownAndKeepsTheFormOpen) {
    const ReturnKey k = subjectLine();
    const QStringList before = data.returnRows();
    QStringList shown;
    bool stayed = false;
    QString panel;
    // The opening runs with the disk full, and full must come back true for the rest of the checks
    // to mean anything.
    const bool full = data.runOnFullDisk(0, [&] {
        open(k, 1, 0, [&] {
            typeBase("3000");
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(ActivityLineForm, "Btn_enter");
            shown = FormDriver::takeMessages();
            stayed = FormDriver::form(ActivityLineForm) != nullptr;
            // Panel 2 of the main form is read while the line form is still open. It must not say
            // "Done" after the failed write.
            panel = driver.main().panelText(2);
            // The typed base survives the refused write.
            EXPECT_EQ(text("edtQZA25"), "3000.00");
        });
    });
    EXPECT_TRUE(full);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(shown, QStringList{"Error No.  3026 : No hay suficiente espacio en el disco."});
    EXPECT_NE(panel, "Done");
    EXPECT_EQ(data.returnRows(), before);
}

// The status is what it was at the opening, whatever happens to the activity meanwhile.
TEST_F(LineFormTest, TheStatusIsLookedUpOncePerOpening) {
    data.addActivity(PersonCuit, 1, Code);
    const ReturnKey k = addReturnLine(2013, 1, {{"DJAAlic", money("3.5")}, {"DJAImpDet", money("60")}});
    QString tax;
    open(k, 1, 0, [&] {
        // The activity is ended only after the opening. The tax below still follows the base (2000
        // at 3.5 % gives 70.00), because the status read at opening stays in force.
        data.folder().secondConnection()->Execute("UPDATE IBACTIV SET IbActivFecFin = ?",
                                                  {Value(ymd(2012, 12, 31))});
        typeBase("2000");
        tax = text("edtQZA145");
    });
    EXPECT_EQ(tax, "70.00");
    // The next opening sees the activity ended: the stored tax stays. Esc closes writing nothing.
    open(k, 1, 0, [&] {
        typeBase("2000");
        tax = text("edtQZA145");
        FormDriver::key(ActivityLineForm, "edtQZA25", Qt::Key_Escape);
        EXPECT_EQ(FormDriver::form(ActivityLineForm), nullptr);
    });
    EXPECT_EQ(tax, "60.00");
    // The line was added without DJAImp and Esc wrote nothing, so the field is still empty.
    EXPECT_EQ(stored(k, 1, "DJAImp"), Currency());
}

// No menu sends them, but the pattern's codes stand: 7 confirms as Grabar does, 6 deletes the
// line once the user says yes.
TEST_F(LineFormTest, TheNavigationCodesConfirmAndDelete) {
    const ReturnKey k = subjectLine();
    open(k, 1, 0, [&] {
        // setText skips the check on leaving the box, yet code 7 still writes the tax: 3000 at 3.5
        // % is 105.
        lineBox("edtQZA25")->setText("3000");
        FormDriver::form(ActivityLineForm)->QZMoveMnu(7);
    });
    EXPECT_EQ(stored(k, 1, "DJAImp"), money("3000"));
    EXPECT_EQ(stored(k, 1, "DJAImpDet"), money("105"));
    // Yes is queued before the opening, for the confirmation that code 6 asks for.
    FormDriver::answer(qzui::vbYes);
    open(k, 1, 0, [&] { FormDriver::form(ActivityLineForm)->QZMoveMnu(6); });
    EXPECT_EQ(FormDriver::takeMessages(),
              QStringList{QString::fromUtf8("¿Realmente desea eliminar estos datos? ")});
    EXPECT_EQ(data.rowsOfReturn("IBDJACT", k), 0);
    // Only the line is deleted; the return's header stays.
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", k), 1);
}

}  // namespace
