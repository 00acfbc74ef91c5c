// The retention form's own rules through its real widgets: the certificate that only shows,
// the checks of each field in their order with their messages, and the agent question.
#include <QApplication>

#include "deductions/records/DeductionFormFixture.h"
#include "deductions/records/TIBDJRETEN.h"

using namespace deduction_form_test;
using qzdb::Value;

namespace {

const QString F = QStringLiteral("TIBDJRETEN");

class RetentionFormTest : public DeductionFormTest {
protected:
    // Builds a default retention row; extra replaces fields by name, and a name not already in the
    // row is ignored.
    void addRetention(const qztest::Fields& extra = {}) {
        qztest::Fields row = {{"DJRETNro", 1},          {"DJRETAgente", "R-1"},
                              {"DJRETSuc", 1},          {"DJRETNCons", money("123")},
                              {"DJRETACons", 2013},     {"DJRETFec", ymd(2013, 5, 10)},
                              {"DJRETImp", money("10")}};
        for (const auto& [name, value] : extra) {
            for (auto& field : row)
                if (field.first == name) field.second = value;
        }
        data.addReturnRow("IBDJRETEN", K, row);
    }
    void open(const std::function<void()>& steps) {
        Integer number = 1;
        run(
            F,
            [&] {
                QString mode = "INS";  // whatever the caller says, the form changes a stored row
                Currency c = K.cuit;
                Integer y = K.year, m = K.month, s = K.sequence;
                TIBDJRETEN::QZObjDsp(mode, c, y, m, s, number);
                // Checked inside the show lambda right after the call, so it sees mode as the form
                // wrote it back.
                EXPECT_EQ(mode, "UPD");
            },
            steps);
    }
    Value storedField(const char* field) const { return stored("IBDJRETEN", "DJRETNro", 1, field); }
    static QLineEdit* box(const char* name) { return FormDriver::control<QLineEdit>(F, name); }
};

TEST_F(RetentionFormTest, TheCertificateBoxesTakeNoTypingNorCalculatorValue) {
    addRetention();
    open([&] {
        // The three certificate boxes are read-only and take no focus, so neither the typed 9 nor
        // the right click changes them.
        for (const char* name : {"edtQZA244", "edtQZA60", "edtQZA61"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(box(name)->isReadOnly());
            EXPECT_EQ(box(name)->focusPolicy(), Qt::NoFocus);
            QTest::keyClicks(box(name), "9");
            QTest::mouseClick(box(name), Qt::RightButton);
            EXPECT_EQ(FormDriver::form(F)->popupFlag, QzFalse);
        }
        EXPECT_FALSE(box("edtQZA57")->isEnabled());
        // The confirm rewrites the row, and branch 1, number 123 and year 2013 come back
        // unchanged.
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(storedField("DJRETSuc").toInt64(), 1);
    EXPECT_EQ(storedField("DJRETNCons").toCurrency(), money("123"));
    EXPECT_EQ(storedField("DJRETACons").toInt64(), 2013);
}

// Each case changes the stored row and what is typed, then confirms: the messages in order
// (information first, then the one refusal) and whether the row was written.
TEST_F(RetentionFormTest, EachFieldIsCheckedInItsOrderWithItsMessage) {
    // R-3 is valid from 05/05/2013 to 25/05/2013; the cases type 04/05 and 26/05 to fall one day
    // outside each end.
    agent("R-3", "RB", "DESDE MAYO", ymd(2013, 5, 5), ymd(2013, 5, 25));
    // Next year, a certificate year not yet reached, which draws "Año Incorrecto".
    const QString year = QString::number(Date::today().year() + 1);
    struct Case {
        const char* what;
        qztest::Fields row;
        QString agent, date, amount;  // typed over the stored values; null: left as shown
        QStringList messages;
        bool written;
    };
    // 10/01/2011 passes though it is long before the period, and an emptied date draws the year
    // message. A number 0 draws its message twice with a valid year, but once plus the year
    // message when the year is also 0. The lowest year accepted is 2000.
    const QList<Case> cases = {
        {"in the period", {}, {}, "31/05/2013", "20", {}, true},
        {"long before the period", {}, {}, "10/01/2011", "20", {}, true},
        {"negative amount", {}, {}, {}, "-7.5", {}, true},
        {"after the period", {}, {}, "01/06/2013", "20", {"Fecha de Constancia posterior a Periodo"}, false},
        {"amount 0", {}, {}, {}, "0", {"Ingrese Importe"}, false},
        {"date cleared", {}, {}, "", "20", {QString::fromUtf8("Año de Constancia Incorrecta")}, false},
        {"no date", {}, {}, "31/02/2013", "20", {QString::fromUtf8("Fecha inválida")}, false},
        {"before the taxpayer",
         {},
         {},
         "31/01/2010",
         "20",
         {"Fecha de Constancia Anterior a Fecha de Inicio"},
         false},
        {"before the agent",
         {},
         "R-3",
         "04/05/2013",
         "20",
         {"Fecha de Constancia Anterior a Fecha Inicio del Agente"},
         false},
        {"after the agent",
         {},
         "R-3",
         "26/05/2013",
         "20",
         {"Fecha de Constancia Posterior a Fecha Cierre del Agente"},
         false},
        {"perception agent", {}, "P-1", {}, "20", {QString::fromUtf8("No es Agente de Retención")}, false},
        {"number 0 with a year",
         {{"DJRETNCons", money("0")}},
         {},
         {},
         "20",
         {QString::fromUtf8("Ingrese NºConstancia"), QString::fromUtf8("Ingrese NºConstancia")},
         false},
        {"number and year 0",
         {{"DJRETNCons", money("0")}, {"DJRETACons", 0}},
         {},
         {},
         "20",
         {QString::fromUtf8("Ingrese NºConstancia"), QString::fromUtf8("Año de Constancia Incorrecto")},
         false},
        {"year 1999",
         {{"DJRETACons", 1999}},
         {},
         {},
         "20",
         {QString::fromUtf8("Año de Constancia Incorrecto")},
         false},
        {"year 2000", {{"DJRETACons", 2000}}, {}, {}, "20", {}, true},
        {"future year",
         {{"DJRETACons", year.toInt()}},
         {},
         {},
         "20",
         {QString::fromUtf8("Año Incorrecto")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.db().Execute("DELETE FROM IBDJRETEN");
        addRetention(c.row);
        // Date and amount before the confirm: every written case types an amount other than the
        // stored 10, so a written row always shows a change.
        const QStringList before = {storedField("DJRETFec").toText(), storedField("DJRETImp").toText()};
        for (int i = 0; i < c.messages.size(); ++i) FormDriver::answer(qzui::vbOK);
        QList<qzui::ShownMessage> shown;
        open([&] {
            // A null QString leaves the box as shown, while the empty "" of the date-cleared case
            // is typed and clears it.
            if (!c.agent.isNull()) box("edtQZA59")->setText(c.agent);
            if (!c.date.isNull()) box("edtQZA62")->setText(c.date);
            if (!c.amount.isNull()) box("edtQZA63")->setText(c.amount);
            FormDriver::click(F, "Btn_enter");
            shown = qzui::MsgBoxSeam::takeShown();
        });
        QStringList prompts;
        for (const auto& m : shown) prompts << m.prompt;
        EXPECT_EQ(prompts, c.messages);
        if (prompts == QStringList{QString::fromUtf8("Fecha inválida")}) {
            EXPECT_EQ(shown[0].title, "IbDJReten");
        }
        // Only the two-message cases check the style, and only for its information bit.
        if (c.messages.size() == 2) {
            EXPECT_EQ(shown[0].style & qzui::vbInformation, qzui::vbInformation);
        }
        const QStringList after = {storedField("DJRETFec").toText(), storedField("DJRETImp").toText()};
        EXPECT_EQ(after != before, c.written);
        // Whatever the case, the branch stays 1.
        EXPECT_EQ(stored("IBDJRETEN", "DJRETNro", 1, "DJRETSuc").toInt64(), 1);
    }
}

TEST_F(RetentionFormTest, AnAgentMissingFromTheAgentsAsksToShowThemAndStopsEitherWay) {
    addRetention();
    // Both answers run the same opening; only vbYes registers the agents' query, which is
    // cancelled when shown.
    for (int answer : {qzui::vbNo, qzui::vbYes}) {
        SCOPED_TRACE(answer);
        bool queryOpened = false;
        QString code, focus;
        if (answer == qzui::vbYes) {
            driver.whenShown("WTABLAAGENTE", [&] {
                queryOpened = true;
                FormDriver::click("WTABLAAGENTE", "Btn_cancel");
            });
        }
        FormDriver::answer(answer);
        open([&] {
            // Leaving the agent box for the date box triggers the check on "zz".
            retype(F, "edtQZA59", "zz", "edtQZA62");
            code = box("edtQZA59")->text();
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        });
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No existe Agentes. DESEA VISUALIZAR?"});
        EXPECT_EQ(queryOpened, answer == qzui::vbYes);
        // The code is shown upper-cased, "ZZ", though "zz" was typed.
        EXPECT_EQ(code, "ZZ");
        // Either answer returns the focus to the agent box, and the stored agent stays R-1.
        EXPECT_EQ(focus, "edtQZA59");
        EXPECT_EQ(storedField("DJRETAgente").toText(), "R-1");
    }
}

TEST_F(RetentionFormTest, TheAgentPromptHandsBackTheChosenCodeWhichIsThenChecked) {
    addRetention();
    // The agents' query is cancelled as soon as it appears, leaving the R-2 typed before the
    // click.
    driver.whenShown("WTABLAAGENTE", [] { FormDriver::click("WTABLAAGENTE", "Btn_cancel"); });
    QString afterCancel;
    open([&] {
        box("edtQZA59")->setText("R-2");
        FormDriver::click(F, "Consulta01");
        afterCancel = box("edtQZA59")->text();
        // R-2 passes the agent check with no message and is stored in place of R-1.
        FormDriver::click(F, "Btn_enter");
    });
    EXPECT_EQ(afterCancel, "R-2");
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
    EXPECT_EQ(storedField("DJRETAgente").toText(), "R-2");
}

}  // namespace
