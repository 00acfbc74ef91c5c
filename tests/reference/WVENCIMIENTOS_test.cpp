// The due-date panel through its real widgets on a real data file: one category at a time
// with lower-bound filters, the form called for a new or changed row, and the update from a
// file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "DueDateFixture.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "reference/TFECVENCI.h"
#include "reference/WVENCIMIENTOS.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

using namespace duedates_test;

namespace {

// The form name used for every control lookup and for whenShown.
const QString Panel = QStringLiteral("WVENCIMIENTOS");

// The single panel instance, used to reach its grid directly.
WVENCIMIENTOS& panel() {
    return QzForm::instance<WVENCIMIENTOS>();
}

// The listed rows as "Categoria|Digito|Año|Mes|Vencimiento".
QStringList listed() {
    // Reads the first five grid columns of every row, so whole rows can be compared as strings.
    qzgrid::DataGrid& g = *panel().grid();
    QStringList rows;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << g.Columns(c).CellText(r);
        rows << cells.join('|');
    }
    return rows;
}

// Focus and select-all first, so the typed keys replace the box's old text and pass through its
// own key handling, as a user's typing would.
void setFilter(const char* box, const QString& text) {
    auto* b = FormDriver::control<QLineEdit>(Panel, box);
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
    QTest::keyClicks(b, text);
}

// setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a user's
// choice would send it.
void chooseDueCategory(int index) {
    auto* combo = FormDriver::control<QComboBox>(Panel, "cmbQZVFeccat");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

class WVENCIMIENTOSTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu form shows an upgrade warning while it opens, and this OK answers it. clear
        // then drops what that opening left, so later prompt checks see only the test's own
        // messages.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
        FormDriver::openMenuForm();
        qzui::MsgBoxSeam::clear();
        // Six category-1 rows with digit 7: months 1, 6 and 12 of 2023 and 2024, each due on the
        // 20th.
        for (int year : {2023, 2024}) {
            for (int month : {1, 6, 12}) addDueDate(1, 7, year, month, Date::fromYmd(year, month, 20));
        }
        // One more category-1 row with digit 2; a category-2 row with an empty due date; and a
        // category-3 row that no expected list shows.
        addDueDate(1, 2, 2024, 6, Date::fromYmd(2024, 7, 18));
        addDueDate(2, 0, 2024, 3, Date());
        addDueDate(3, 5, 2024, 3, Date::fromYmd(2024, 4, 15));
    }
    // Forms left open by a failed test are discarded, so the next test starts with none.
    void TearDown() override { QzForm::discardAll(); }

    qztest::DataFolder data;
    FormDriver driver;
};

TEST_F(WVENCIMIENTOSTest, ListsOneCategoryWithLowerBoundFilters) {
    QStringList start, vex, filtered, byDate, badDate;
    QString categoryShown;
    driver.whenShown(Panel, [&] {
        // The combo shows "P.R.A.M." while the grid's first column shows "PRAM".
        categoryShown = FormDriver::control<QComboBox>(Panel, "cmbQZVFeccat")->currentText();
        // The start list sorts by digit, then year, then month, so the digit-2 row comes before
        // every digit-7 row.
        start = listed();
        // Index 1 lists the single category-2 row, whose empty due date shows as an empty cell.
        chooseDueCategory(1);
        vex = listed();
        chooseDueCategory(0);
        // Category 1, year 2024, month 6: months 6 to 12 of 2024 and later; no later January.
        setFilter("edtQZVFecpano", "2024");
        // Enter in the month box applies the year and month bounds together.
        setFilter("edtQZVFecpmes", "6");
        FormDriver::key(Panel, "edtQZVFecpmes", Qt::Key_Return);
        filtered = listed();
        // Year and month 0 leave those bounds open. The date bound 01/07/2024 then keeps
        // 18/07/2024 and 20/12/2024 and drops 20/06/2024.
        setFilter("edtQZVFecpano", "0");
        setFilter("edtQZVFecpmes", "0");
        setFilter("edtQZVFecven", "01/07/2024");
        FormDriver::click(Panel, "Btn_refresh");
        byDate = listed();
        // The answer is queued before the impossible date is refused, so the message box returns
        // at once.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        setFilter("edtQZVFecven", "30/02/2024");
        FormDriver::click(Panel, "Btn_refresh");
        badDate = listed();
        FormDriver::click(Panel, "Btn_cancel");
    });
    WVENCIMIENTOS::QZObjDsp();
    EXPECT_EQ(categoryShown, "P.R.A.M.");
    EXPECT_EQ(start,
              (QStringList{"PRAM|2|2024|6|18/07/2024", "PRAM|7|2023|1|20/01/2023", "PRAM|7|2023|6|20/06/2023",
                           "PRAM|7|2023|12|20/12/2023", "PRAM|7|2024|1|20/01/2024",
                           "PRAM|7|2024|6|20/06/2024", "PRAM|7|2024|12|20/12/2024"}));
    EXPECT_EQ(vex, QStringList{"VEX|0|2024|3|"});
    EXPECT_EQ(filtered, (QStringList{"PRAM|2|2024|6|18/07/2024", "PRAM|7|2024|6|20/06/2024",
                                     "PRAM|7|2024|12|20/12/2024"}));
    EXPECT_EQ(byDate, (QStringList{"PRAM|2|2024|6|18/07/2024", "PRAM|7|2024|12|20/12/2024"}));
    // An impossible date in the filter is refused and the list stays as it was.
    const auto shown = qzui::MsgBoxSeam::takeShown();
    // Exactly one message for the one refused date; the valid filters raised none.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QString::fromUtf8("Fecha inválida"));
    EXPECT_EQ(shown[0].title, "Vencimientos");
    EXPECT_EQ(badDate, byDate);
}

// Enter and Tab on a date that is no date: each refuses it and leaves the focus in the box,
// which shows the filter's date again; the list stays as it was, and Esc still closes.
TEST_F(WVENCIMIENTOSTest, ARefusedDateKeepsTheFocusInItsBoxWhicheverKeyLeavesIt) {
    // Return twice, Tab and keypad Enter: each way of leaving the box must give the same refusal.
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Enter, Qt::Key_Return};
    QStringList before, after, focused, texts;
    driver.whenShown(Panel, [&] {
        before = listed();
        // The bad date is typed again on each pass, because the refusal puts the filter's empty
        // date back in the box, as the texts checked below show.
        for (Qt::Key k : keys) {
            setFilter("edtQZVFecven", "30/02/2024");
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            // The key goes to the focused widget, which after setFilter is the date box.
            QTest::keyClick(QApplication::focusWidget(), k);
            FormDriver::settle();
            focused << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            texts << FormDriver::control<QLineEdit>(Panel, "edtQZVFecven")->text();
        }
        after = listed();
        // Escape closes the panel even with focus held in the date box. The null form at the end
        // checks this.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    WVENCIMIENTOS::QZObjDsp();
    EXPECT_EQ(takePrompts(), QStringList(std::size(keys), QString::fromUtf8("Fecha inválida")));
    EXPECT_EQ(focused, QStringList(std::size(keys), "edtQZVFecven"));
    EXPECT_EQ(texts, QStringList(std::size(keys), QString()));
    EXPECT_EQ(after, before);
    EXPECT_EQ(FormDriver::form(Panel), nullptr);
}

TEST_F(WVENCIMIENTOSTest, ModificarChangesTheCurrentRowAndNuevoAddsOne) {
    QStringList afterChange, afterNew;
    QString filterCategoryAfterNew;
    driver.whenShown(Panel, [&] {
        // The grid gets focus and row 2 becomes current, the row Btn_modificar takes as the one to
        // change.
        panel().grid()->setFocus();
        panel().grid()->setRow(2);  // 1|7|2023|6
        // Registered before the click, because Btn_modificar opens TFECVENCI and returns only
        // after that form has closed.
        driver.whenShown("TFECVENCI", [&] {
            // Only the due date changes, and the key stays 1|7|2023|6.
            FormDriver::type("TFECVENCI", "edtQZA144", "25/06/2023");
            FormDriver::click("TFECVENCI", "Btn_enter");
        });
        FormDriver::click(Panel, "Btn_modificar");
        afterChange = listed();

        driver.whenShown("TFECVENCI", [&] {
            // In the new-row form, category index 1 is the category listed as VEX.
            auto* combo = FormDriver::control<QComboBox>("TFECVENCI", "cmbQZA140");
            combo->setFocus(Qt::OtherFocusReason);
            combo->setCurrentIndex(1);
            emit combo->activated(1);
            // Digit 4, year 2025, month 2, due 16/03/2025: the second VEX row in the expected
            // list.
            FormDriver::type("TFECVENCI", "edtQZA141", "4");
            FormDriver::type("TFECVENCI", "edtQZA142", "2025");
            FormDriver::type("TFECVENCI", "edtQZA143", "2");
            FormDriver::type("TFECVENCI", "edtQZA144", "16/03/2025");
            FormDriver::click("TFECVENCI", "Btn_enter");
            FormDriver::click("TFECVENCI", "Btn_cancel");
        });
        FormDriver::click(Panel, "Btnnuevo");
        filterCategoryAfterNew = FormDriver::control<QComboBox>(Panel, "cmbQZVFeccat")->currentText();
        // This read is empty, so afterNew ends up holding only the VEX rows read after category 1
        // is chosen.
        afterNew = listed();
        chooseDueCategory(1);
        afterNew += listed();
        FormDriver::click(Panel, "Btn_cancel");
    });
    WVENCIMIENTOS::QZObjDsp();
    EXPECT_TRUE(takePrompts().isEmpty());
    // The list then starts at the changed row's key.
    EXPECT_EQ(afterChange, (QStringList{"PRAM|7|2023|6|25/06/2023", "PRAM|7|2023|12|20/12/2023",
                                        "PRAM|7|2024|6|20/06/2024", "PRAM|7|2024|12|20/12/2024"}));
    // After "Nuevo" the filter shows no category and the list is empty until one is chosen.
    EXPECT_EQ(filterCategoryAfterNew, "");
    EXPECT_EQ(afterNew, (QStringList{"VEX|0|2024|3|", "VEX|4|2025|2|16/03/2025"}));
}

TEST_F(WVENCIMIENTOSTest, ModificarOnAnEmptyListFindsNoRow) {
    driver.whenShown(Panel, [&] {
        // No row is from 2100 on, so the refresh leaves the list empty.
        setFilter("edtQZVFecpano", "2100");
        FormDriver::click(Panel, "Btn_refresh");
        EXPECT_TRUE(listed().isEmpty());
        // Answers the "No se encontro el registro" message that Modificar shows with no current
        // row.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::click(Panel, "Btn_modificar");
        FormDriver::click(Panel, "Btn_cancel");
    });
    WVENCIMIENTOS::QZObjDsp();
    EXPECT_EQ(takePrompts(), QStringList{"No se encontro el registro"});
}

TEST_F(WVENCIMIENTOSTest, UpdateFromFileReplacesTheTableAndReloads) {
    QStringList afterGood, afterBad;
    driver.whenShown(Panel, [&] {
        // Each line is category, digit, year and month, due date. The two category-1 lines become
        // the PRAM rows in afterGood; the category-3 line is stored but not listed.
        QZCMDDLG_MOD::DialogSeam::queueFile(writeFile(
            data.root(), "v.txt", "1,1,202501,20250214\n1,3,202501,20250217\n3,1,202501,20250214\n"));
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::click(Panel, "Btnactualizar");
        afterGood = listed();
        // A due date of 0 refuses the whole file, so the list and the three stored rows stay as
        // the first file left them.
        QZCMDDLG_MOD::DialogSeam::queueFile(writeFile(data.root(), "w.txt", "1,1,202502,0\n"));
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::click(Panel, "Btnactualizar");
        afterBad = listed();
        FormDriver::click(Panel, "Btn_cancel");
    });
    WVENCIMIENTOS::QZObjDsp();
    EXPECT_EQ(takePrompts(),
              (QStringList{"Vencimientos Actualizados", "Fecha Vencimiento vacia. NO importa vencimientos"}));
    EXPECT_EQ(afterGood, (QStringList{"PRAM|1|2025|1|14/02/2025", "PRAM|3|2025|1|17/02/2025"}));
    EXPECT_EQ(afterBad, afterGood);
    // Three rows, not twelve: the first file replaced the nine rows set up, and the refused file
    // added nothing.
    EXPECT_EQ(dueDates().size(), 3);
}

}  // namespace
