// A field refused by its check on a real message box: once the box is answered, the field has
// the focus with its whole text selected, so that what the user types next replaces the
// refused value, on every kind of transaction form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "deductions/records/TIBDJRETEN.h"
#include "frame/forms/QzForm.h"
#include "payments/TIBBENEF.h"
#include "reference/TLOCALIDAD.h"
#include "support/FormDriver.h"
#include "support/RealMessageBox.h"
#include "support/ReturnFixture.h"
#include "support/TableRows.h"
#include "taxpayer/TIBACTIV.h"
#include "taxpayer/TIBSOCIOS.h"
#include "taxpayer/TIBUNIDAD.h"

namespace refused_field_test {

using qztest::cuitOf;
using qztest::money;
using qztest::ymd;

// Every case's display call and every ReturnFixture row is keyed to this taxpayer; the test adds
// it afresh for each case before that case's own rows.
const Currency RefusalTaxpayer = cuitOf(30712345677);
// The TIBDJRETEN and TIBBENEF cases read these fields back as cuit, year 2013, month 5 and
// sequence 0. Their rows and their display calls therefore name the same return.
const qztest::ReturnKey Return{RefusalTaxpayer, 2013, 5, 0};

// The cases() table fills these fields by position, so a new field must go in the same place in
// every entry.
struct RefusalCase {
    const char* form;
    std::function<void(qztest::ReturnFixture&)> rows;  // what the form works on
    std::function<void()> open;                        // its display entry, as its caller calls it
    const char* box;                                   // the field refused
    const char* refused;                               // typed, then Tab
    // The test compares this whole text with the first message text captured. A different first
    // message, or none at all, fails the case.
    const char* message;
    // The two cases whose message ends in a question answer with Escape. All the others answer
    // with Return.
    int answer;               // the key that answers the box
    const char* replacement;  // typed straight after the answer
};

// A function-local static builds the table, lambdas included, on the first call only. Each call
// after that returns the same vector.
const std::vector<RefusalCase>& cases() {
    static const std::vector<RefusalCase> all = {
        {"TLOCALIDAD",
         [](qztest::ReturnFixture& d) {
             // Row 5 already carries LocPos "2000", the value this case types. Row 6, the row the
             // display opens, has no LocPos.
             qztest::addRow(d.db(), "LOCALIDAD",
                            {{"LocCod", 5}, {"LocProv", 1}, {"LocDes", "ROSARIO"}, {"LocPos", "2000"}});
             qztest::addRow(d.db(), "LOCALIDAD", {{"LocCod", 6}, {"LocProv", 1}, {"LocDes", "FUNES"}});
         },
         [] {
             QString mode = "UPD";
             Integer code = 6;
             // UPD with code 6 opens row 6, the row without LocPos.
             TLOCALIDAD::QZObjDsp(mode, code);
         },
         "edtQZA76", "2000", "Ya existe Código Postal", Qt::Key_Return, "2132"},
        {"TIBACTIV", [](qztest::ReturnFixture& d) { d.addNomenclature(111160); },
         [] {
             // Only nomenclature 111160 exists, so the typed 999998 is refused and the replacement
             // 111160 is the one value that matches.
             QString mode = "INS";
             Currency c = RefusalTaxpayer;
             Integer n = 1, type = 0;
             TIBACTIV::QZObjDsp(mode, c, n, type);
         },
         "edtQZA5", "999998", "No existe Actividades. DESEA VISUALIZAR?", Qt::Key_Escape, "111160"},
        {"TIBUNIDAD",
         [](qztest::ReturnFixture& d) {
             // The MINESP row 901 belongs to activity 551021. The taxpayer's activity 1 has that
             // code, and unit 1 points at 901, so the UPD display finds a complete unit to edit.
             qztest::addRow(d.db(), "MINESP",
                            {{"MinNro", 901},
                             {"MinAct", 551021},
                             {"MinCateg", "HAB SIMPLE"},
                             {"MinImp", money("1000")},
                             {"MinImp2013", money("1200")}});
             d.addActivity(RefusalTaxpayer, 1, 551021, {{"IbActivTotalUni", 0}});
             qztest::addRow(d.db(), "IBUNIDAD",
                            {{"IbCuit", RefusalTaxpayer}, {"IbActivNro", 1}, {"UniNro", 1}, {"MinNro", 901}});
         },
         [] {
             QString mode = "UPD";
             Currency c = RefusalTaxpayer;
             Integer a = 1, u = 1;
             TIBUNIDAD::QZObjDsp(mode, c, a, u);
         },
         "edtQZA101", "-1", "Valor Incorrecto", Qt::Key_Return, "7"},
        {"TIBSOCIOS", [](qztest::ReturnFixture&) {},
         [] {
             // This case adds no rows of its own; the taxpayer added by the test is all it needs.
             QString mode = "INS";
             Currency c = RefusalTaxpayer;
             Integer n = 1;
             TIBSOCIOS::QZObjDsp(mode, c, n);
         },
         "edtQZA93", "0", "Ingrese CUIT", Qt::Key_Return, "20-12345678-6"},
        {"TIBDJRETEN",
         [](qztest::ReturnFixture& d) {
             // The return header has to exist before its IBDJRETEN row. The row references agent
             // R-1, which is the case's replacement value; the typed "ZZ" names no agent.
             d.addHeader(Return, {{"DJMIDet", money("1000")}});
             qztest::addRow(d.db(), "AGENTES",
                            {{"AGAgente", "R-1"}, {"AGGrupo", "RB"}, {"AGNombre", "AGENTE RETENCION"}});
             d.addReturnRow("IBDJRETEN", Return,
                            {{"DJRETNro", 1},
                             {"DJRETAgente", "R-1"},
                             {"DJRETSuc", 1},
                             {"DJRETNCons", money("123")},
                             {"DJRETACons", 2013},
                             {"DJRETFec", ymd(2013, 5, 10)},
                             {"DJRETImp", money("10")}});
         },
         [] {
             QString mode = "UPD";
             // The key comes from Return, so the UPD display opens row 1 of the return that was
             // just added.
             Currency c = Return.cuit;
             Integer y = Return.year, m = Return.month, s = Return.sequence, n = 1;
             TIBDJRETEN::QZObjDsp(mode, c, y, m, s, n);
         },
         "edtQZA59", "ZZ", "No existe Agentes. DESEA VISUALIZAR?", Qt::Key_Escape, "R-1"},
        {"TIBBENEF", [](qztest::ReturnFixture& d) { d.addHeader(Return); },
         [] {
             QString mode = "INS";
             Currency c = RefusalTaxpayer;
             // year is passed as 0, and the return's own year, month and sequence follow it. The
             // typed 1999 is refused, and 2013, the return's year, is the replacement.
             Integer year = 0, y = Return.year, m = Return.month, s = Return.sequence;
             TIBBENEF::QZObjDsp(mode, c, year, y, m, s);
         },
         "edtQZA250", "1999", "Año Incorrecto", Qt::Key_Return, "2013"},
    };
    return all;
}

TEST(RefusedField, AfterTheMessageTheFieldHasTheFocusWithItsTextSelectedSoTypingReplacesIt) {
    // All cases run in order inside one test. SCOPED_TRACE tags each failure with the form's name.
    for (const RefusalCase& c : cases()) {
        SCOPED_TRACE(c.form);
        // A new fixture for each case keeps one case's rows out of the next.
        qztest::ReturnFixture data;
        data.addTaxpayer(RefusalTaxpayer, {{"IbFecInicio", ymd(2010, 2, 1)}});
        c.rows(data);
        FormDriver driver;
        FormDriver::keepProgramOpen();
        QStringList shown;
        QString focusAfter, textAfter;
        // The callback runs while the form is displayed, and some display calls return only when
        // the form closes. For that reason it copies its results into outer variables and checks
        // them only after c.open() returns. An ASSERT failure inside the callback leaves only the
        // callback.
        driver.whenShown(c.form, [&] {
            const QString form = QString::fromLatin1(c.form);
            auto* box = FormDriver::control<QLineEdit>(form, QString::fromLatin1(c.box));
            ASSERT_NE(box, nullptr);
            // The answer key is queued before the Tab, so the box finds its answer as soon as it
            // shows.
            qztest::RealMessageBox messages;
            messages.queueKey(c.answer);
            FormDriver::focus(form, box->objectName());
            // With the existing text selected, the refused value replaces it rather than being
            // added to it, as with row 6's empty field.
            box->selectAll();
            QTest::keyClicks(box, QString::fromUtf8(c.refused));
            QTest::keyClick(box, Qt::Key_Tab);
            // The test waits up to 5000 ms for at least one message text.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.texts().isEmpty(); }, 5000));
            // Settling lets the focus changes that follow the answer finish before the replacement
            // is typed.
            FormDriver::settle();
            // The user types on at once, wherever the keys go.
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClicks(focus, QString::fromUtf8(c.replacement));
            // The focus is read after typing, so a form that moves the focus away shows up both as
            // the wrong name here and as unchanged box text.
            QWidget* focus = QApplication::focusWidget();
            focusAfter = focus ? focus->objectName() : QString();
            textAfter = box->text();
            shown = messages.texts();
            // Cancel closes the form, and that lets c.open() return.
            FormDriver::click(form, "Btn_cancel");
        });
        c.open();
        FormDriver::settle();
        EXPECT_FALSE(driver.watchdogFired());
        // value(0) gives an empty string when no message was shown, so a missing box fails the
        // comparison instead of indexing out of range.
        EXPECT_EQ(shown.value(0), QString::fromUtf8(c.message));
        EXPECT_EQ(focusAfter, QString::fromLatin1(c.box));
        EXPECT_EQ(textAfter, QString::fromUtf8(c.replacement));
        // Discarding all forms makes the next case build its forms afresh.
        QzForm::discardAll();
    }
}

}  // namespace refused_field_test
