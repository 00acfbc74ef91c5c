// The SQL helpers of qz_stdfu_mod against a real data file: values are bound, never spliced.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "runtime/qz_stdfu_mod.h"

using namespace qz_stdfu_mod;
using qzdb::Value;

namespace {

// Tests BindSqlValue, SqlValueList and RunSql against a real encrypted database file in a
// temporary folder. SetUp creates CLIENTES with three rows, one name holding an apostrophe and one
// holding SQL text, and points the global Qz_db at the new database until TearDown restores it.
// RunSql works through Qz_db, so each test sees a fresh file. A SqlCommand carries SQL text with
// "?" placeholders and a separate parameter list. The row counts after each RunSql show which
// values matched as plain values.
class SqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qzdb::OpenOptions fast;
        // A low key-derivation count keeps creating the encrypted file quick.
        fast.kdfIterations = 2;
        db = qzdb::Database::Create(dir.filePath("QZ_DATA.MDB"), "Kx81pQ", fast);
        qzdb::TableDef t;
        t.name = "CLIENTES";
        t.fields = {{"Num", qzdb::FieldType::Long},
                    {"Nombre", qzdb::FieldType::Text, 40},
                    {"Alta", qzdb::FieldType::Date}};
        db->CreateTable(t);
        auto rs = db->OpenRecordset("CLIENTES");
        const QList<std::tuple<int, QString, Date>> rows = {
            {1, "O'BRIEN", Date::fromYmd(1925, 3, 4)},
            {2, "PEREZ", Date::fromYmd(2013, 3, 5)},
            {3, "X'); DELETE FROM CLIENTES; --", Date::fromYmd(2013, 3, 5)},
        };
        for (const auto& [n, name, date] : rows) {
            rs->AddNew();
            rs->SetField("Num", n);
            rs->SetField("Nombre", name);
            rs->SetField("Alta", date);
            rs->Update();
        }
        saved = Qz_db;
        Qz_db = db.get();
    }
    void TearDown() override { Qz_db = saved; }

    // Counts rows with a fresh select, so each check reads the table as it is now.
    int count() { return db->Select("SELECT Num FROM CLIENTES")->RecordCount(); }

    QTemporaryDir dir;
    std::unique_ptr<qzdb::Database> db;
    qzdb::Database* saved = nullptr;
};

TEST_F(SqlTest, BindSqlValueKeepsValuesOutOfTheText) {
    SqlCommand cmd = BindSqlValue("DELETE FROM CLIENTES WHERE Nombre = ?", Value("O'BRIEN"));
    EXPECT_EQ(cmd.sql, "DELETE FROM CLIENTES WHERE Nombre = ?");
    ASSERT_EQ(cmd.params.size(), 1);
    // A value bound after every placeholder is already taken is dropped, so the list stays at one.
    cmd = BindSqlValue(cmd, Value("ignored: no placeholder left"));
    EXPECT_EQ(cmd.params.size(), 1);
    EXPECT_TRUE(RunSql(cmd));
    EXPECT_EQ(count(), 2);

    // A hostile text is only ever a value.
    EXPECT_TRUE(RunSql(
        BindSqlValue("DELETE FROM CLIENTES WHERE Nombre = ?", Value("X'); DELETE FROM CLIENTES; --"))));
    EXPECT_EQ(count(), 1);

    const SqlCommand twoValues =
        BindSqlValue(BindSqlValue("DELETE FROM CLIENTES WHERE Num = ? AND Alta = ?", Value(2)),
                     Value(Date::fromYmd(2013, 3, 5)));
    EXPECT_EQ(twoValues.params.size(), 2);
    EXPECT_TRUE(RunSql(twoValues));
    EXPECT_EQ(count(), 0);
}

TEST_F(SqlTest, SqlValueListBindsOneValuePerElementOfTheFirstKind) {
    // The list takes the kind of its first element, here a whole number, with one "?" per element
    // between the given head and tail. 1.4 becomes 1, 2.5 becomes 2 by half to even, and the
    // Currency 7 becomes 7.
    SqlCommand cmd = SqlValueList({Value(1.4), Value(2.5), Value(Currency(7))},
                                  "DELETE FROM CLIENTES WHERE Num IN (", ")");
    EXPECT_EQ(cmd.sql, "DELETE FROM CLIENTES WHERE Num IN (?, ?, ?)");
    ASSERT_EQ(cmd.params.size(), 3);
    EXPECT_EQ(cmd.params[0], Value(int64_t(1)));
    EXPECT_EQ(cmd.params[1], Value(int64_t(2)));  // whole numbers, half to even
    EXPECT_EQ(cmd.params[2], Value(int64_t(7)));
    EXPECT_TRUE(RunSql(cmd));
    EXPECT_EQ(count(), 1);  // rows 1 and 2 gone, row 3 kept

    const SqlCommand texts = SqlValueList({Value("A"), Value("B'C")}, "(", ")");
    EXPECT_EQ(texts.sql, "(?, ?)");
    EXPECT_EQ(texts.params[1], Value("B'C"));
    const SqlCommand dates = SqlValueList({Value(Date::fromYmd(1925, 3, 4))}, "(", ")");
    EXPECT_EQ(dates.params[0], Value(Date::fromYmd(1925, 3, 4)));  // the century is kept
    // A null first element yields no placeholders, like an empty list. A later element that cannot
    // take the first one's kind throws DbError.
    EXPECT_EQ(SqlValueList({Value::null(), Value(1)}, "(", ")").sql, "()");
    EXPECT_EQ(SqlValueList({}, "(", ")").sql, "()");
    EXPECT_THROW(SqlValueList({Value(1), Value("abc")}, "(", ")"), qzdb::DbError);
}

TEST_F(SqlTest, RunSqlIgnoresErrors) {
    // Failures come back as false, not as exceptions, and so does a missing database.
    EXPECT_FALSE(RunSql("DELETE FROM NO_SUCH_TABLE"));
    EXPECT_FALSE(RunSql("this is not sql"));
    EXPECT_EQ(count(), 3);
    Qz_db = nullptr;
    EXPECT_FALSE(RunSql("DELETE FROM CLIENTES"));
}

}  // namespace
