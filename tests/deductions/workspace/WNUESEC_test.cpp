// The "Nueva Secuencia" dialog through its real widgets on a real data file: the interplay of
// its options, the message when neither option is ticked, Enter that does not accept, and the
// two callers: the work panel (stop flag 0, the dialog's own creation calling it again) and
// the creation of a rectification (stop flag 1).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "deductions/workspace/WNUESEC.h"
#include "monthly_return/procedures/PPRC02_MOD.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "platform/forms/MsgBox.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

// The dialog's form name, used to find its boxes and buttons.
const QString Dialog = QStringLiteral("WNUESEC");
using qztest::CompanyCuit;
// Index 0 and 1 are the two options, the second being the import option; 2 to 6 are the kinds,
// which are enabled only while option 1 is ticked.
const char* const Boxes[] = {"chkQZVXopc",  "chkQZVXopc1", "chkQZVXopc2", "chkQZVXopc3",
                             "chkQZVXopc4", "chkQZVXopc5", "chkQZVXopc6"};

// Every return in these tests lies in 2012/11 of the same CUIT; only the sequence changes.
ReturnKey seq(int sequence) {
    return {CompanyCuit, 2012, 11, Integer(sequence)};
}

// Each box as "1" ticked or "0", followed by "e" when enabled: "0e 1e 1e 0e 0e 0e 0e".
QString boxes() {
    QStringList out;
    for (const char* b : Boxes) {
        auto* box = FormDriver::control<QCheckBox>(Dialog, b);
        out << QString(box->isChecked() ? "1" : "0") + (box->isEnabled() ? "e" : "");
    }
    return out.join(' ');
}

void click(int box) {
    FormDriver::click(Dialog, Boxes[box]);
}

class WNUESECTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormDriver::keepProgramOpen();
        data.addTaxpayer(CompanyCuit, {{"IbRazon", "La Empresa SA"}});
        // The header fields of sequences 0 and 1 are the same. Only sequence 1 holds retentions,
        // numbered 2 and 5 with 10 each, so a copy from it can show both renumbering and summing.
        data.addNomenclature(620, {{"ActAlic12", money("3.5")}});
        data.addActivity(CompanyCuit, 1, 620);
        for (int s : {0, 1})
            data.addHeader(
                seq(s), {{"DJMIDet", money("700")}, {"DJMTotal", money("400")}, {"DJMInteres", money("9")}});
        for (int n : {2, 5})
            data.addReturnRow("IBDJRETEN", seq(1), {{"DJRETNro", n}, {"DJRETImp", money("10")}});
    }
    // Opens the dialog through the neighbours' entry for 2012/11, passing the given source
    // sequence and stop flag.
    void open(Integer source, Integer stop) {
        Currency cuit = CompanyCuit;
        QString name = QStringLiteral("La Empresa SA");
        Integer year = 2012, month = 11;
        return_neighbours::openNewSequenceDialog(cuit, name, year, month, source, stop);
    }

    ReturnFixture data;
    FormDriver driver;
};

}  // namespace

TEST_F(WNUESECTest, TheOptionsTickAndClearEachOtherAndTheKindsFollowTheImportOption) {
    struct Case {
        const char* what;
        QList<int> clicks;
        const char* boxes;
    };
    // Take "nothing after import and kinds", clicks 1, 2, 3 and 0. Ticking box 0 clears the import
    // option and every kind, while the kinds stay enabled. "import unticked" clears the kinds and
    // disables them again.
    const Case cases[] = {
        {"at the start", {}, "0e 0e 0 0 0 0 0"},
        {"import ticked", {1}, "0e 1e 0e 0e 0e 0e 0e"},
        {"kinds ticked", {1, 2, 4, 6}, "0e 1e 1e 0e 1e 0e 1e"},
        {"nothing after import and kinds", {1, 2, 3, 0}, "1e 0e 0e 0e 0e 0e 0e"},
        {"import unticked", {1, 2, 5, 1}, "0e 0e 0 0 0 0 0"},
        {"import after nothing", {0, 1}, "0e 1e 0e 0e 0e 0e 0e"},
        {"nothing unticked", {0, 0}, "0e 0e 0 0 0 0 0"},
        {"a kind before import does nothing", {3}, "0e 0e 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        QString shown;
        driver.whenShown(Dialog, [&] {
            for (int b : c.clicks) click(b);
            shown = boxes();
            // Each case then ticks box 0, clicking a second time if the first click cleared it, so
            // Btn_grabar is always accepted and the dialog closes before the next case.
            click(0);
            if (!FormDriver::control<QCheckBox>(Dialog, Boxes[0])->isChecked()) click(0);
            FormDriver::click(Dialog, "Btn_grabar");
        });
        open(1, 1);
        EXPECT_EQ(shown, c.boxes) << c.what;
    }
    // No case gives a message, since each one accepts with an option ticked.
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST_F(WNUESECTest, NeitherOptionIsRefusedOnAcceptAndSaidOnceOnClosingAndEnterNeverAccepts) {
    bool openAfterAccept = false, openAfterEnter = false;
    QStringList shown;
    QString cuit, name, period;
    driver.whenShown(Dialog, [&] {
        cuit = FormDriver::control<QLineEdit>(Dialog, "edtQZVIbcuit")->text();
        name = FormDriver::control<QLineEdit>(Dialog, "edtQZVIbrazon")->text();
        period = FormDriver::control<QLineEdit>(Dialog, "edtQZVDjmmes")->text() + "/" +
                 FormDriver::control<QLineEdit>(Dialog, "edtQZVDjmano")->text() + " " +
                 FormDriver::control<QLineEdit>(Dialog, "edtQZVDjmsec")->text();
        // Accepting with neither option ticked is refused: the message is shown and the dialog
        // stays open.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::click(Dialog, "Btn_grabar");
        openAfterAccept = FormDriver::form(Dialog) != nullptr;
        shown = FormDriver::takeMessages();
        click(1);
        click(2);
        // Enter on a kind box with both boxes ticked still does not accept, and the dialog stays
        // open.
        FormDriver::key(Dialog, Boxes[2], Qt::Key_Return);
        openAfterEnter = FormDriver::form(Dialog) != nullptr;
        click(1);  // both options clear again
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        // Escape with both options cleared shows the same message once more and then closes, so
        // only the queued answer is used.
        FormDriver::key(Dialog, Boxes[1], Qt::Key_Escape);
    });
    open(1, 0);
    EXPECT_EQ(cuit, "30-71234567-7");
    EXPECT_EQ(name, "LA EMPRESA SA");
    EXPECT_EQ(period, "11/2012 1");
    EXPECT_TRUE(openAfterAccept);
    EXPECT_EQ(shown, QStringList{QString::fromUtf8("Debe marcar una Opción")});
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(FormDriver::form(Dialog), nullptr);
    EXPECT_EQ(FormDriver::takeMessages(), QStringList{QString::fromUtf8("Debe marcar una Opción")});
    // Neither closing created a sequence: the two headers remain and sequence 2 has no retentions.
    EXPECT_EQ(data.rowCount("IBDJMAE"), 2);
    EXPECT_EQ(data.rowsOfReturn("IBDJRETEN", seq(2)), 0);
}

// From the work panel: accepting creates sequence 2 through PPRC02_MOD, whose own call of the
// dialog, made while it is shown, does nothing; the copy then goes into sequence 2.
TEST_F(WNUESECTest, FromThePanelAcceptingCreatesTheNextSequenceAndTheCreationsOwnCallDoesNothing) {
    int shownCount = 0;
    driver.whenShown(Dialog, [&] {
        // shownCount proves that the creation's own call, made while the dialog is shown, does not
        // show it a second time.
        ++shownCount;
        click(1);
        click(2);
        FormDriver::click(Dialog, "Btn_grabar");
    });
    open(1, 0);
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(FormDriver::form(Dialog), nullptr);
    EXPECT_EQ(data.rowCount("IBDJMAE"), 3);
    // The copied retentions are renumbered from 1: numbers 2 and 5 become 1 and 2, and their 10 +
    // 10 give a DJMReten of 20.
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", seq(2)), (QList<int>{1, 2}));
    EXPECT_EQ(data.headerField(seq(2), "DJMReten").toCurrency(), money("20"));
    // 680 is the source's DJMIDet of 700 less those 20, and the interest goes back to an empty
    // Currency.
    EXPECT_EQ(data.headerField(seq(2), "DJMTotal").toCurrency(), money("680"));
    EXPECT_EQ(data.headerField(seq(2), "DJMInteres").toCurrency(), Currency());
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

// From the creation of a rectification: sequence 3 made, the dialog opens on source 2 with the
// stop flag 1, resets the new header at its start and copies into it; no sequence 4.
TEST_F(WNUESECTest, AfterTheCreationOfARectificationTheDialogResetsItAndCopiesIntoIt) {
    // Sequence 2 becomes the highest, so creating sequence 3 opens the dialog on source 2.
    data.addHeader(seq(2),
                   {{"DJMIDet", money("800")}, {"DJMTotal", money("300")}, {"DJMInteres", money("5")}});
    data.addReturnRow("IBDJRETEN", seq(2), {{"DJRETNro", 7}, {"DJRETImp", money("30")}});
    QString source;
    Currency totalAtStart, interestAtStart, depositAtStart;
    driver.whenShown(Dialog, [&] {
        source = FormDriver::control<QLineEdit>(Dialog, "edtQZVDjmsec")->text();
        // These are read inside the hook, when the new header has just been reset: the total
        // stands at the source's DJMIDet of 800, and interest and deposit are empty.
        totalAtStart = data.headerField(seq(3), "DJMTotal").toCurrency();
        interestAtStart = data.headerField(seq(3), "DJMInteres").toCurrency();
        depositAtStart = data.headerField(seq(3), "DJMDepTotal").toCurrency();
        click(1);
        click(2);
        FormDriver::click(Dialog, "Btn_grabar");
    });
    ReturnKey k = seq(3);
    QString result;
    // The creation returns true, and its arguments come from the key of sequence 3.
    EXPECT_TRUE(PPRC02_MOD::Execute(k.cuit, k.year, k.month, k.sequence, result));
    EXPECT_EQ(source, "2");
    EXPECT_EQ(totalAtStart, money("800"));
    EXPECT_EQ(interestAtStart, Currency());
    EXPECT_EQ(depositAtStart, Currency());
    EXPECT_EQ(data.rowCount("IBDJMAE"), 4);
    // The one retention of source 2, number 7, is copied as number 1.
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", seq(3)), QList<int>{1});
    // After the copy the total is 770, which is 30 below the 800 it had at the start, the amount
    // of that one retention.
    EXPECT_EQ(data.headerField(seq(3), "DJMTotal").toCurrency(), money("770"));
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}
