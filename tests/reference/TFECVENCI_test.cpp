// The due-date form through its real widgets on a real data file: adding rows one after
// another, an existing key, an impossible date, changing a due date, a missing row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "DueDateFixture.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "reference/TFECVENCI.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/RealMessageBox.h"

using namespace duedates_test;

namespace {

// Name under which FormDriver finds the due-date form and its controls; every helper and test
// below looks the form up by it.
const QString Form = QStringLiteral("TFECVENCI");

// The index is set and then activated is emitted by hand, because Qt emits activated only for a
// choice made by the user, not for setCurrentIndex; the focus is given first so the combo is the
// focused control when the form reacts.
void chooseCategory(int index) {
    auto* combo = FormDriver::control<QComboBox>(Form, "cmbQZA140");
    combo->setFocus(Qt::OtherFocusReason);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Types a whole key and moves on to the date box, which validates it.
void typeKey(int categoryIndex, const QString& digit, const QString& year, const QString& month) {
    // The category is chosen first and the focus moves to edtQZA144 last, so the check that runs
    // on reaching the date box sees all four parts of the key.
    chooseCategory(categoryIndex);
    FormDriver::type(Form, "edtQZA141", digit);
    FormDriver::type(Form, "edtQZA142", year);
    FormDriver::type(Form, "edtQZA143", month);
    FormDriver::focus(Form, "edtQZA144");
}

// Returns the box's text untrimmed, so an empty numeric key box reads back as "0" in the checks
// below.
QString boxText(const char* name) {
    return FormDriver::control<QLineEdit>(Form, name)->text();
}

// Each test gets its own DataFolder and FormDriver, and SetUp seeds one row; dueDates() lists rows
// as category|digit|year|month|date|text, so the seeded row reads "1|7|2024|1|15/02/2024|a mano"
// in every expected list unless it was deleted.
class TFECVENCITest : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu form as the start-up leaves it (its upgrade warns of the empty nomenclature).
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::openMenuForm();
        qzui::MsgBoxSeam::clear();
        addDueDate(1, 7, 2024, 1, Date::fromYmd(2024, 2, 15), QStringLiteral("a mano"));
    }

    qztest::DataFolder data;
    FormDriver driver;
};

TEST_F(TFECVENCITest, InsertsRowsOneAfterAnotherAndHandsBackWhatItGot) {
    // The key handed in (2, 3, 1999, 9) is not shown in insert mode, and the last checks show that
    // it comes back unchanged.
    QString mode = "INS";
    Integer cat = 2, dig = 3, year = 1999, month = 9;
    QString panelAfterFirst;
    // The steps run once the form is shown, and QZObjDsp below returns only after the form has
    // closed, so panelAfterFirst is filled in during that call.
    driver.whenShown(Form, [&] {
        // A new row starts from an empty key, whatever the caller passed.
        EXPECT_EQ(FormDriver::control<QComboBox>(Form, "cmbQZA140")->currentIndex(), -1);
        EXPECT_EQ(boxText("edtQZA141"), "0");
        // Category index 0 is stored as category 1 and index 2 as category 3, as the expected rows
        // "1|5|2024|3|..." and "3|0|2024|13||" show.
        typeKey(0, "5", "2024", "3");
        FormDriver::type(Form, "edtQZA144", "15/04/2024");
        FormDriver::click(Form, "Btn_enter");
        // Panel 2 of the main form's status bar reads "Done" after a successful write, and it is
        // read before the second row can change it.
        panelAfterFirst = driver.main().panelText(2);
        // Cleared for the next row.
        EXPECT_EQ(boxText("edtQZA143"), "0");
        EXPECT_EQ(boxText("edtQZA144"), "");
        typeKey(2, "0", "2024", "13");  // month 13 is stored as typed
        FormDriver::click(Form, "Btn_enter");
        // The second row has no date and is written by its own confirm, so it is stored with an
        // empty date field; Cancel only closes the form.
        FormDriver::click(Form, "Btn_cancel");
    });
    TFECVENCI::QZObjDsp(mode, cat, dig, year, month);
    EXPECT_TRUE(takePrompts().isEmpty());
    EXPECT_EQ(panelAfterFirst, "Done");
    EXPECT_EQ(dueDates(),
              (QStringList{"1|5|2024|3|15/04/2024|", "1|7|2024|1|15/02/2024|a mano", "3|0|2024|13||"}));
    EXPECT_EQ(mode, "INS");
    EXPECT_EQ(cat, 2);
    EXPECT_EQ(dig, 3);
    EXPECT_EQ(year, 1999);
    EXPECT_EQ(month, 9);
    EXPECT_EQ(FormDriver::form(Form), nullptr);
}

// The key 1/7/2024/1 typed here is the seeded one, so the form refuses it as the focus reaches the
// date box.
TEST_F(TFECVENCITest, ExistingKeyInInsertShowsTheRowAndIsRefused) {
    QString mode = "INS";
    Integer z = 0;
    QString shownDate;
    QString focused;
    driver.whenShown(Form, [&] {
        // The OK answers the "Ya existe el registro" box, which appears during typeKey before the
        // date box can be read.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        typeKey(0, "7", "2024", "1");
        shownDate = boxText("edtQZA144");
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        FormDriver::click(Form, "Btn_cancel");
    });
    // One zero variable is passed for all four key parts; insert mode starts from an empty key in
    // any case.
    TFECVENCI::QZObjDsp(mode, z, z, z, z);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, "Ya existe el registro");
    EXPECT_EQ(shown[0].style, qzui::vbExclamation);
    EXPECT_EQ(shownDate, "15/02/2024");
    // After the refusal the focus goes back to the month box, and the stored row's date is shown
    // in the date box.
    EXPECT_EQ(focused, "edtQZA143");
    EXPECT_EQ(dueDates(), QStringList{"1|7|2024|1|15/02/2024|a mano"});
}

TEST_F(TFECVENCITest, ImpossibleDateIsRefused) {
    QString mode = "INS";
    Integer z = 0;
    QString focused;
    driver.whenShown(Form, [&] {
        typeKey(1, "4", "2024", "2");
        FormDriver::type(Form, "edtQZA144", "31/02/2024");
        // Pressing the button refuses the date as the focus reaches it, and the click again.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::click(Form, "Btn_enter");
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        FormDriver::click(Form, "Btn_cancel");
    });
    TFECVENCI::QZObjDsp(mode, z, z, z, z);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    // At least one box is expected, not exactly two, and every box that appeared must carry the
    // same prompt, title and style.
    ASSERT_GE(shown.size(), 1);
    for (const auto& m : shown) {
        EXPECT_EQ(m.prompt, QString::fromUtf8("Fecha inválida"));
        EXPECT_EQ(m.title, "FecVenci");
        EXPECT_EQ(m.style, qzui::vbOKOnly);
    }
    EXPECT_EQ(focused, "edtQZA144");
    EXPECT_EQ(dueDates(), QStringList{"1|7|2024|1|15/02/2024|a mano"});
}

TEST_F(TFECVENCITest, UpdateChangesOnlyTheDueDateAndCloses) {
    QString mode = "UPD";
    Integer cat = 1, dig = 7, year = 2024, month = 1;
    bool keyBoxesDisabled = false;
    driver.whenShown(Form, [&] {
        // The category, digit and month boxes are locked in update mode, so only the date can
        // change.
        keyBoxesDisabled = !FormDriver::control(Form, "cmbQZA140")->isEnabled() &&
                           !FormDriver::control(Form, "edtQZA141")->isEnabled() &&
                           !FormDriver::control(Form, "edtQZA143")->isEnabled();
        FormDriver::type(Form, "edtQZA144", "20/02/2024");
        // In update mode the confirm writes and closes the form, unlike insert mode, which clears
        // the boxes for the next row.
        FormDriver::click(Form, "Btn_enter");
    });
    TFECVENCI::QZObjDsp(mode, cat, dig, year, month);
    EXPECT_TRUE(keyBoxesDisabled);
    EXPECT_TRUE(takePrompts().isEmpty());
    EXPECT_EQ(dueDates(), QStringList{"1|7|2024|1|20/02/2024|a mano"});
    EXPECT_EQ(FormDriver::form(Form), nullptr);
}

// A cleared date box is stored as an empty date field, giving "1|7|2024|1||a mano".
TEST_F(TFECVENCITest, EmptyDateIsStoredAsTheEmptyDate) {
    QString mode = "UPD";
    Integer cat = 1, dig = 7, year = 2024, month = 1;
    driver.whenShown(Form, [&] {
        FormDriver::focus(Form, "edtQZA144");
        FormDriver::control<QLineEdit>(Form, "edtQZA144")->clear();
        FormDriver::click(Form, "Btn_enter");
    });
    TFECVENCI::QZObjDsp(mode, cat, dig, year, month);
    EXPECT_TRUE(takePrompts().isEmpty());
    EXPECT_EQ(dueDates(), QStringList{"1|7|2024|1||a mano"});
}

// No steps are registered because the form closes by itself after its message, before any input.
TEST_F(TFECVENCITest, UpdateOfAMissingRowSaysSoAndCloses) {
    QString mode = "UPD";
    Integer z = 0;
    // The date box takes the focus as the form starts: the key is looked for at once.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    TFECVENCI::QZObjDsp(mode, z, z, z, z);
    EXPECT_EQ(takePrompts(), QStringList{"No se encontro el registro"});
    EXPECT_EQ(FormDriver::form(Form), nullptr);
    EXPECT_EQ(dueDates(), QStringList{"1|7|2024|1|15/02/2024|a mano"});
}

// No category is chosen, so the combo stays at -1 and the row is stored with category 0; the year
// -5 is stored as typed.
TEST_F(TFECVENCITest, RowWithoutCategoryIsStoredWithCategoryZero) {
    QString mode = "INS";
    Integer z = 0;
    driver.whenShown(Form, [&] {
        FormDriver::type(Form, "edtQZA141", "1");
        FormDriver::type(Form, "edtQZA142", "-5");
        FormDriver::type(Form, "edtQZA143", "0");
        FormDriver::type(Form, "edtQZA144", "01/01/2024");
        FormDriver::click(Form, "Btn_enter");
        FormDriver::click(Form, "Btn_cancel");
    });
    TFECVENCI::QZObjDsp(mode, z, z, z, z);
    EXPECT_TRUE(takePrompts().isEmpty());
    EXPECT_EQ(dueDates(), (QStringList{"0|1|-5|0|01/01/2024|", "1|7|2024|1|15/02/2024|a mano"}));
}

TEST_F(TFECVENCITest, DeleteAsksAndDisplayShowsTheRow) {
    struct Case {
        int answer;
        QStringList rows;
    };
    // Answering No keeps the seeded row, while Yes removes it and leaves an empty list.
    const Case cases[] = {{qzui::vbNo, {"1|7|2024|1|15/02/2024|a mano"}}, {qzui::vbYes, {}}};
    for (const Case& c : cases) {
        QString mode = "DLT";
        Integer cat = 1, dig = 7, year = 2024, month = 1;
        // Delete mode asks at once and never waits for input, so the answer must be queued before
        // the call.
        qzui::MsgBoxSeam::queueAnswer(c.answer);
        TFECVENCI::QZObjDsp(mode, cat, dig, year, month);
        EXPECT_EQ(takePrompts(), QStringList{QString::fromUtf8("¿Realmente desea eliminar estos datos? ")});
        EXPECT_EQ(dueDates(), c.rows);
        EXPECT_EQ(FormDriver::form(Form), nullptr);
    }

    // This row is added only for the display pass; its category 2 is shown as "V.E.X." and the box
    // is read-only.
    addDueDate(2, 3, 2025, 4, Date::fromYmd(2025, 5, 14));
    QString mode = "DSP";
    Integer cat = 2, dig = 3, year = 2025, month = 4;
    QString shownDate, category;
    bool readOnly = false;
    driver.whenShown(Form, [&] {
        shownDate = boxText("edtQZA144");
        category = FormDriver::control<QComboBox>(Form, "cmbQZA140")->currentText();
        readOnly = FormDriver::control<QLineEdit>(Form, "edtQZA144")->isReadOnly();
        FormDriver::click(Form, "Btn_cancel");
    });
    TFECVENCI::QZObjDsp(mode, cat, dig, year, month);
    EXPECT_EQ(shownDate, "14/05/2025");
    EXPECT_EQ(category, "V.E.X.");
    EXPECT_TRUE(readOnly);
}

}  // namespace

namespace {

// After a refused key or date the user corrects the box: the confirm checks what it holds now.
TEST_F(TFECVENCITest, ACorrectionTypedAfterARefusalIsWhatIsChecked) {
    // The first case refuses a key and the second a date; each names the box that must hold the
    // focus after the refusal, what is typed over it, the single message expected, and a row that
    // must then be stored.
    struct Case {
        const char* refused;  // month, or date when the key is free
        const char* box;
        const char* correction;
        QString message;
        QString stored;
    };
    // Month 1 clashes with the seeded key and is corrected to 2, with the date 20/03/2024 typed
    // afterwards; in the second case month 3 is free, and the date 31/02/2024 is refused and
    // corrected to 28/02/2024.
    const Case cases[] = {
        {"1", "edtQZA143", "2", "Ya existe el registro", "1|7|2024|2|20/03/2024|"},
        {"31/02/2024", "edtQZA144", "28/02/2024", QString::fromUtf8("Fecha inválida"),
         "1|7|2024|3|28/02/2024|"},
    };
    for (const Case& c : cases) {
        const bool badDate = QString(c.box) == "edtQZA144";
        QString mode = "INS";
        Integer z = 0;
        driver.whenShown(Form, [&] {
            qztest::RealMessageBox message;
            typeKey(0, "7", "2024", badDate ? "3" : c.refused);  // an existing key is refused here
            if (badDate) {
                FormDriver::type(Form, "edtQZA144", c.refused);
                FormDriver::click(Form, "Btn_enter");
            }
            // Lets the message box close and the focus move back before the test looks at which
            // box holds it.
            FormDriver::settle();
            auto* box = FormDriver::control<QLineEdit>(Form, c.box);
            EXPECT_EQ(QApplication::focusWidget(), box) << c.box;
            // Selecting everything first makes keyClicks replace the refused text instead of
            // adding to it.
            box->selectAll();
            QTest::keyClicks(box, c.correction);
            if (!badDate) FormDriver::type(Form, "edtQZA144", "20/03/2024");
            FormDriver::click(Form, "Btn_enter");
            FormDriver::settle();
            // After a successful insert the form stays open for the next row, so Cancel is needed
            // to end QZObjDsp.
            if (FormDriver::form(Form)) FormDriver::click(Form, "Btn_cancel");
        });
        TFECVENCI::QZObjDsp(mode, z, z, z, z);
        // Exactly one message means the correction itself was accepted.
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{c.message}) << c.box;
        // contains is used because the list also holds the seeded row; the whole list is printed
        // when the check fails.
        EXPECT_TRUE(dueDates().contains(c.stored)) << c.box << " " << dueDates().join(" ").toStdString();
    }
}

}  // namespace
