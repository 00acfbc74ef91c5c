// What the three deduction transaction forms share, run on each through its real widgets: a
// change stored with the header's totals and balance following it and the next free number
// handed back; a missing row; a row changed or locked by another copy; a write the data file
// refuses, which is never followed by the totals, the next number or "Done".
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "deductions/records/TIBDJBANCA.h"
#include "deductions/records/TIBDJPERCEP.h"
#include "deductions/records/TIBDJRETEN.h"
#include "deductions/records/DeductionFormFixture.h"
#include "frame/MainForm.h"
#include "platform/db/Recordset.h"

using namespace deduction_form_test;
using qzdb::Value;

namespace {

struct FormCase {
    const char* form;
    const char* table;
    const char* numberField;
    const char* amountField;
    const char* headerTotal;
    const char* amountBox;
    std::function<void(qztest::ReturnFixture&, int number, const char* amount)> addRow;
    std::function<void(Integer& number)> open;  // in "UPD"
};

const FormCase Forms[] = {
    {"TIBDJRETEN", "IBDJRETEN", "DJRETNro", "DJRETImp", "DJMReten", "edtQZA63",
     [](qztest::ReturnFixture& d, int n, const char* amount) {
         d.addReturnRow("IBDJRETEN", K,
                        {{"DJRETNro", n}, {"DJRETAgente", "R-1"}, {"DJRETSuc", 1}, {"DJRETNCons", money("123")},
                         {"DJRETACons", 2013}, {"DJRETFec", ymd(2013, 5, 10)}, {"DJRETImp", money(amount)}});
     },
     [](Integer& number) {
         QString mode = "UPD";
         Currency c = K.cuit;
         Integer y = K.year, m = K.month, s = K.sequence;
         TIBDJRETEN::QZObjDsp(mode, c, y, m, s, number);
     }},
    {"TIBDJPERCEP", "IBDJPERCEP", "DJPERNro", "DJPERImp", "DJMPercep", "edtQZA56",
     [](qztest::ReturnFixture& d, int n, const char* amount) {
         d.addReturnRow("IBDJPERCEP", K,
                        {{"DJPERNro", n}, {"DJPERAgente", "P-1"}, {"DJPERTipo", 2}, {"DJPERFecha", ymd(2013, 5, 10)},
                         {"DJPERFact1", 1}, {"DJPERFact2", 55 + n}, {"DJPERImp", money(amount)}});
     },
     [](Integer& number) {
         QString mode = "UPD";
         Currency c = K.cuit;
         Integer y = K.year, m = K.month, s = K.sequence;
         Date due = ymd(2013, 6, 15);
         TIBDJPERCEP::QZObjDsp(mode, c, y, m, s, number, due);
     }},
    {"TIBDJBANCA", "IBDJBANCA", "DJBANNro", "DJBANImp", "DJMBanca", "edtQZA31",
     [](qztest::ReturnFixture& d, int n, const char* amount) {
         d.addReturnRow("IBDJBANCA", K,
                        {{"DJBANNro", n}, {"CBUNro", Account}, {"DJBANFec", ymd(2013, 5, 10)},
                         {"DJBANImp", money(amount)}});
     },
     [](Integer& number) {
         QString mode = "UPD";
         Currency c = K.cuit;
         Integer y = K.year, m = K.month, s = K.sequence;
         TIBDJBANCA::QZObjDsp(mode, c, y, m, s, number);
     }},
};

class SharedBehaviour : public DeductionFormTest {
protected:
    // Lines 1 (10.00) and 3 (5.00) of the return, of each kind.
    void addRows() {
        for (const FormCase& f : Forms) {
            f.addRow(data, 1, "10");
            f.addRow(data, 3, "5");
        }
    }
    // Opens line 1 in "UPD", types 123.45 as its amount and runs `then` in the form.
    void changeAmount(const FormCase& f, Integer& number, const std::function<void()>& then) {
        run(f.form, [&] { f.open(number); },
            [&] {
                retype(f.form, f.amountBox, "123.45", nullptr);
                then();
            });
    }
    Currency amountOf(const FormCase& f, int number) const {
        return stored(f.table, f.numberField, number, f.amountField).toCurrency();
    }
};

TEST_F(SharedBehaviour, AChangeIsStoredWithTheTotalsAndTheNextFreeNumberHandedBack) {
    addRows();
    for (const FormCase& f : Forms) {
        SCOPED_TRACE(f.form);
        Integer number = 1;
        changeAmount(f, number, [&] { FormDriver::click(f.form, "Btn_enter"); });
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
        EXPECT_EQ(amountOf(f, 1), money("123.45"));
        EXPECT_EQ(amountOf(f, 3), money("5"));
        EXPECT_EQ(header(f.headerTotal), money("128.45"));
        EXPECT_EQ(number, 4);  // the next free number, not the line changed
    }
    // Each total entered the balance.
    EXPECT_EQ(header("DJMTotal"), money("1000") - money("385.35"));
}

TEST_F(SharedBehaviour, AMissingRowIsSaidAndTheFormCloses) {
    addRows();
    for (const FormCase& f : Forms) {
        SCOPED_TRACE(f.form);
        Integer number = 2;
        FormDriver::answer(qzui::vbOK);
        run(f.form, [&] { f.open(number); }, nullptr);
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se encontro el registro"});
        EXPECT_EQ(number, 2);
    }
}

TEST_F(SharedBehaviour, ARowChangedByAnotherCopyIsNotWrittenAndTheNextConfirmWritesItAsReloaded) {
    addRows();
    for (const FormCase& f : Forms) {
        SCOPED_TRACE(f.form);
        Integer number = 1;
        QStringList first;
        QString reloaded;
        changeAmount(f, number, [&] {
            data.folder().secondConnection()->Execute(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1").arg(f.table, f.amountField, f.numberField),
                {Value(money("77"))});
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(f.form, "Btn_enter");
            first = FormDriver::takeMessages();
            reloaded = text(f.form, f.amountBox);
            EXPECT_EQ(amountOf(f, 1), money("77"));
            FormDriver::click(f.form, "Btn_enter");
        });
        EXPECT_EQ(first, QStringList{QString::fromLatin1(f.table) + " fue modificada."});
        EXPECT_EQ(reloaded, "77.00");
        EXPECT_EQ(amountOf(f, 1), money("77"));
        EXPECT_EQ(header(f.headerTotal), money("82"));
        EXPECT_EQ(number, 4);
    }
}

TEST_F(SharedBehaviour, ARowHeldByAnotherCopyIsNotWritten) {
    addRows();
    for (const FormCase& f : Forms) {
        SCOPED_TRACE(f.form);
        Integer number = 1;
        QStringList whileHeld;
        changeAmount(f, number, [&] {
            auto other = data.folder().secondConnection();
            auto rs = other->OpenRecordset(f.table);
            rs->SetIndex(QStringLiteral("I") + f.table);
            rs->Seek("=", {K.cuit, int(K.year), int(K.month), int(K.sequence), 1});
            rs->Edit();
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(f.form, "Btn_enter");
            whileHeld = FormDriver::takeMessages();
            EXPECT_NE(FormDriver::form(f.form), nullptr);
            rs->CancelUpdate();
        });
        EXPECT_EQ(whileHeld, QStringList{"Registro reservado por otro"});
        EXPECT_EQ(amountOf(f, 1), money("10"));
        EXPECT_EQ(number, 1);
    }
}

TEST_F(SharedBehaviour, AWriteTheDataFileRefusesIsShownAndNeitherTotalsNorDoneFollow) {
    addRows();
    for (const FormCase& f : Forms) {
        SCOPED_TRACE(f.form);
        const std::string trigger = QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT "
                                                   "RAISE(ABORT, 'refused'); END")
                                        .arg(f.table)
                                        .toStdString();
        ASSERT_EQ(sqlite3_exec(data.db().handle(), trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        Integer number = 1;
        QStringList shown;
        bool stayed = false;
        QString panel;
        changeAmount(f, number, [&] {
            FormDriver::answer(qzui::vbOK);
            FormDriver::click(f.form, "Btn_enter");
            shown = FormDriver::takeMessages();
            stayed = FormDriver::form(f.form) != nullptr;
            panel = driver.main().panelText(2);
            EXPECT_EQ(text(f.form, f.amountBox), "123.45");
        });
        sqlite3_exec(data.db().handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(stayed);
        EXPECT_NE(panel, "Done");
        EXPECT_EQ(amountOf(f, 1), money("10"));
        EXPECT_TRUE(data.headerField(K, f.headerTotal).isNull());  // no totals ran
        EXPECT_EQ(number, 1);
    }
}

}  // namespace
