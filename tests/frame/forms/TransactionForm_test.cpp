// The transaction-form pattern on a small form of its own over the locality table, with a key
// box that can be typed into: the order of field validation, the numeric box's keys and its
// calculator pop-up, and a new row that leaves the form ready for the next one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "frame/MainForm.h"
#include "frame/forms/TransactionForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "frame/TableDecl.h"
#include "runtime/Calc.h"
#include "runtime/FQZCalendar.h"
#include "runtime/qzdtfun_mod.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/RealMessageBox.h"

using qzdb::Value;

namespace {

// The form's name, used to find it and its controls through FormDriver.
const QString F = QStringLiteral("TPROBELOC");

class TPROBELOC : public TransactionForm {
public:
    TPROBELOC() : TransactionForm(QStringLiteral("TPROBELOC")) {
        auto* code = make("edtCode", 10);
        auto* name = make("edtName", 40);
        auto* postal = make("edtPostal", 70);
        auto* ok = new QPushButton(this);
        ok->setObjectName("Btn_enter");
        ok->setGeometry(200, 10, 60, 30);
        auto* cancel = new QPushButton(this);
        cancel->setObjectName("Btn_cancel");
        cancel->setGeometry(200, 50, 60, 30);
        // Fields are numbered from 1 in the order they are added: code 1, name 2, postal 3.
        addField("A1LocCod", "LocCod", qzfield::integer(2, "#0;-0"), code, true);
        addField("A3LocDes", "LocDes", qzfield::text(30), name);
        addField("A4LocPos", "LocPos", qzfield::text(10), postal);
        setButtons(ok, cancel);
    }

    // The mode is passed in only; the code is passed in and back.
    static Integer QZObjDsp(QString& mode, Integer& code) {
        auto& f = instance<TPROBELOC>();
        return f.displayWaiting({QzParam::in(f.frQz_mode, mode), {f.frCode, code}});
    }

    using TransactionForm::nextToValidate;  // watched by the tests

    Integer frCode = 0;
    QList<int> checked;     // fields whose own check ran, in order
    bool stayOpen = false;  // U12 does not ask to close

protected:
    QString tableName() const override { return "LOCALIDAD"; }
    QString indexName() const override { return "ILOCALIDAD"; }
    // The row is looked up by frCode through ILOCALIDAD.
    QList<Value> keyParameters() const override { return {Value(int(frCode))}; }
    // Records each field it checks; only an empty name, after trimming, is refused, and an empty
    // string means the check passed.
    QString checkField(int k) override {
        checked << k;
        if (k == 2 && field(k).screen.toText().trimmed().isEmpty()) return "Falta el nombre";
        return QString();
    }
    // Asks the form to close after the row is written, unless stayOpen keeps it for the next row.
    void U12() override {
        if (!stayOpen) closeRequest = QzTrue;
    }
    QRect designedClientArea() const override { return QRect(45, 420, 4500, 1800); }

private:
    QLineEdit* make(const char* name, int y) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(10, y, 120, 22);
        return e;
    }
};

// Looks up the shown form by name, so the steps act on the instance on screen.
TPROBELOC* probe() {
    return static_cast<TPROBELOC*>(FormDriver::form(F));
}
QLineEdit* box(const char* name) {
    return FormDriver::control<QLineEdit>(F, name);
}

class TransactionFormTest : public ::testing::Test {
protected:
    // The menu form stands open behind, so closing the form does not end the program.
    TransactionFormTest() { FormDriver::keepProgramOpen(); }
    // The steps are registered before QZObjDsp, which blocks until the form closes.
    void run(const QString& mode, int code, std::function<void()> steps) {
        QString m = mode;
        Integer c = Integer(code);
        d.whenShown(F, std::move(steps));
        TPROBELOC::QZObjDsp(m, c);
        EXPECT_FALSE(d.watchdogFired());
    }
    qztest::DataFolder folder;
    FormDriver d;
};

TEST_F(TransactionFormTest, FieldsAreValidatedInOrderAndALeftFieldIsDueAgain) {
    run("INS", 3, [&] {
        TPROBELOC* p = probe();
        // The code is left empty so that only the name's own check is at stake.
        FormDriver::type(F, "edtCode", "");
        FormDriver::type(F, "edtName", "NORTE");
        p->checked.clear();
        FormDriver::focus(F, "edtPostal");  // validates the name
        EXPECT_EQ(p->checked, QList<int>({2}));
        // Validation has moved on to the postal field, number 3.
        EXPECT_EQ(p->nextToValidate, 3);
        FormDriver::focus(F, "edtName");  // back: the name is due again once left
        FormDriver::focus(F, "edtPostal");
        // Leaving the name a second time checked it again.
        EXPECT_EQ(p->checked, QList<int>({2, 2}));
        FormDriver::click(F, "Btn_cancel");
    });
}

TEST_F(TransactionFormTest, AFailedCheckKeepsTheFocusOnItsField) {
    QWidget* focused = nullptr;
    QStringList messages;
    run("INS", 3, [&] {
        // The answer is queued for the message that refuses the empty name.
        FormDriver::answer(qzui::vbOK);
        FormDriver::focus(F, "edtName");
        // Leaving the still-empty name triggers the refusal.
        FormDriver::focus(F, "edtPostal");
        messages = FormDriver::takeMessages();
        focused = QApplication::focusWidget();
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(messages, QStringList({"Falta el nombre"}));
    EXPECT_EQ(focused ? focused->objectName() : QString(), "edtName");
}

// Typing stops at the field's length (two here), so no digit too many is ever clamped away
// unseen.
TEST_F(TransactionFormTest, ANumericBoxDropsLettersAndTakesNoMoreThanItsLength) {
    QString typed, shownAfterLeaving;
    run("INS", 0, [&] {
        // Letters are dropped and the minus sign kept; the 2 is refused because two characters
        // already fill the box, giving "1-".
        FormDriver::type(F, "edtCode", "1a-2b");
        typed = box("edtCode")->text();
        box("edtCode")->selectAll();
        // Typing over the selection keeps only the two digits that fit, "12".
        QTest::keyClicks(box("edtCode"), "123");
        FormDriver::focus(F, "edtName");
        shownAfterLeaving = box("edtCode")->text();
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_EQ(typed, "1-");
    EXPECT_EQ(shownAfterLeaving, "12");
}

TEST_F(TransactionFormTest, RightClickOnANumericBoxOpensTheCalculator) {
    QString shown;
    bool calculatorSeen = false;
    run("INS", 4, [&] {
        FormDriver::focus(F, "edtName");
        // The timer runs inside the calculator's modal loop, presses its buttons by name and
        // selects the result.
        QTimer::singleShot(0, [&] {
            auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
            calculatorSeen = calc != nullptr;
            if (!calc) return;
            for (const char* b : {"Macros_5", "Operator_0", "Digit_3", "Macros_7", "Select"}) {
                auto* button = calc->findChild<QPushButton*>(b);
                if (button) QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        // The right click blocks until the calculator closes.
        QTest::mouseClick(box("edtCode"), Qt::RightButton);
        shown = box("edtCode")->text();
        // The selected value reaches the field's screen value as well as the box text.
        EXPECT_EQ(probe()->field(1).screen.toInt64(), 7);
        FormDriver::click(F, "Btn_cancel");
    });
    EXPECT_TRUE(calculatorSeen);
    EXPECT_EQ(shown, "7");
}

TEST_F(TransactionFormTest, AnInsertThatDoesNotCloseClearsTheFormForTheNextRow) {
    QString nameAfter;
    run("INS", 12, [&] {
        // With stayOpen set, writing the row does not close the form.
        probe()->stayOpen = true;
        FormDriver::type(F, "edtName", "ESTE");
        FormDriver::type(F, "edtPostal", "1");
        FormDriver::click(F, "Btn_enter");
        nameAfter = box("edtName")->text();
        // The main form's status panel 2 reports the write.
        EXPECT_EQ(d.main().panelText(2), "Done");
        FormDriver::click(F, "Btn_cancel");
    });
    // The name box is empty again, ready for the next row.
    EXPECT_EQ(nameAfter, "");
    // The row was written under code 12 even though the form stayed open.
    auto q = Qz_db->Select("SELECT LocDes FROM LOCALIDAD WHERE LocCod = 12");
    ASSERT_FALSE(q->isEOF());
    EXPECT_EQ(q->Field(0).toText(), "ESTE");
}

// The name refused, then typed: the confirm checks the box as it is now, although the focus
// came back to it with the window after the message rather than as a move between fields.
TEST_F(TransactionFormTest, ACorrectionTypedAfterAFailedCheckIsWhatTheConfirmChecks) {
    QStringList messages;
    run("INS", 14, [&] {
        // Real message boxes are shown, so the focus moves with the window rather than as a move
        // between fields.
        qztest::RealMessageBox message;
        FormDriver::type(F, "edtName", "");
        FormDriver::click(F, "Btn_enter");
        // Lets the message box and the focus change finish before the focus is checked.
        FormDriver::settle();
        EXPECT_EQ(QApplication::focusWidget(), box("edtName"));
        // The correction is typed in lower case; the row is stored as "OESTE".
        QTest::keyClicks(box("edtName"), "oeste");
        FormDriver::click(F, "Btn_enter");
        FormDriver::settle();
        messages = FormDriver::takeMessages();
        // The confirm may already have closed the form, so cancel is clicked only if it is still
        // shown.
        if (FormDriver::form(F)) FormDriver::click(F, "Btn_cancel");
    });
    // Only the first confirm was refused.
    EXPECT_EQ(messages, QStringList({"Falta el nombre"}));
    auto q = Qz_db->Select("SELECT LocDes FROM LOCALIDAD WHERE LocCod = 14");
    ASSERT_FALSE(q->isEOF());
    EXPECT_EQ(q->Field(0).toText(), "OESTE");
}

// A form over a table with a date: the date box reads and shows its picture, and its right
// click opens the calendar.
class TPROBEFEC : public TransactionForm {
public:
    TPROBEFEC() : TransactionForm(QStringLiteral("TPROBEFEC")) {
        auto* code = new QLineEdit(this);
        code->setObjectName("edtCode");
        code->setGeometry(10, 10, 120, 22);
        auto* day = new QLineEdit(this);
        day->setObjectName("edtDay");
        day->setGeometry(10, 40, 120, 22);
        auto* ok = new QPushButton(this);
        ok->setObjectName("Btn_enter");
        ok->setGeometry(200, 10, 60, 30);
        auto* cancel = new QPushButton(this);
        cancel->setObjectName("Btn_cancel");
        cancel->setGeometry(200, 50, 60, 30);
        // The key box can never be edited; its value comes only from frCode.
        addField("A1Code", "Code", qzfield::integer(4, "###0;-##0"), code, true).alwaysDisabled = true;
        addField("A2Day", "Day", qzfield::date("dd/mm/yyyy"), day);
        setButtons(ok, cancel);
    }
    static Integer QZObjDsp(QString& mode, Integer& code) {
        auto& f = instance<TPROBEFEC>();
        // Both values are passed in only.
        return f.displayWaiting({QzParam::in(f.frQz_mode, mode), QzParam::in(f.frCode, code)});
    }
    Integer frCode = 0;

protected:
    QString tableName() const override { return "PRUEBAFEC"; }
    QString indexName() const override { return "IPRUEBAFEC"; }
    QList<Value> keyParameters() const override { return {Value(int(frCode))}; }
    void U12() override { closeRequest = QzTrue; }
    QRect designedClientArea() const override { return QRect(45, 420, 4500, 1800); }
};

class DateFieldTest : public TransactionFormTest {
protected:
    DateFieldTest() {
        // The table is created in each test's fresh data file, keyed on Code.
        Qz_db->CreateTable({"PRUEBAFEC",
                            {qztables::integer("Code"), qztables::date("Day")},
                            {qztables::keyIndex("IPRUEBAFEC", {"Code"})}});
    }
    void runDate(const QString& mode, int code, std::function<void()> steps) {
        QString m = mode;
        Integer c = Integer(code);
        d.whenShown("TPROBEFEC", std::move(steps));
        TPROBEFEC::QZObjDsp(m, c);
        EXPECT_FALSE(d.watchdogFired());
    }
    // Returns an empty Date when no row has the code.
    static Date stored(int code) {
        auto q = Qz_db->Select("SELECT Day FROM PRUEBAFEC WHERE Code = ?", {Value(code)});
        return q->isEOF() ? Date() : q->Field(0).toDate();
    }
};

TEST_F(DateFieldTest, ATypedDateIsShownWithItsPictureAndStored) {
    QString shown;
    runDate("INS", 1, [&] {
        // "5/3/24" is read as 5 March 2024.
        FormDriver::type("TPROBEFEC", "edtDay", "5/3/24");
        FormDriver::click("TPROBEFEC", "Btn_enter");
    });
    EXPECT_EQ(stored(1).serial(), qzdtfun_mod::YmdToDate(2024, 3, 5).serial());
    runDate("UPD", 1, [&] {
        shown = FormDriver::control<QLineEdit>("TPROBEFEC", "edtDay")->text();
        FormDriver::click("TPROBEFEC", "Btn_cancel");
    });
    // On reopening, the stored date is shown with its picture, with zeros padded and a four-digit
    // year.
    EXPECT_EQ(shown, "05/03/2024");
}

TEST_F(DateFieldTest, RightClickOnADateBoxOpensTheCalendar) {
    bool calendarSeen = false;
    QString after;
    runDate("INS", 2, [&] {
        auto* day = FormDriver::control<QLineEdit>("TPROBEFEC", "edtDay");
        FormDriver::type("TPROBEFEC", "edtDay", "15/03/2013");
        // Escape closes the calendar without a choice, so the typed date must stay.
        QTimer::singleShot(0, [&] {
            auto* cal = qobject_cast<FQZCalendar*>(QApplication::activeModalWidget());
            calendarSeen = cal != nullptr;
            if (cal) QTest::keyClick(cal->monthView(), Qt::Key_Escape);
        });
        QTest::mouseClick(day, Qt::RightButton);
        after = day->text();
        FormDriver::click("TPROBEFEC", "Btn_cancel");
    });
    EXPECT_TRUE(calendarSeen);
    EXPECT_EQ(after, "15/03/2013");
}

}  // namespace
