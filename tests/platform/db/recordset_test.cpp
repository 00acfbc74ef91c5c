// Table recordsets against a real encrypted file: moves, seeks on full and leading keys,
// the text order of indexes, the Edit/AddNew buffer, bookmarks, several recordsets on one
// table, and the errors each operation raises.
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <algorithm>

#include <sqlite3.h>

#include "DbTestUtil.h"
#include "support/TableRows.h"

using namespace qzdb;
using namespace qztest;

namespace {

// Fixture for every test below: SetUp builds two tables on the database that DbFixture provides,
// and the helpers add rows and render the current row as text that the tests compare.
class RecordsetTest : public DbFixture {
protected:
    // DbFixture::SetUp must run first, because it supplies db. Every test then starts with IBDJMAE
    // and LOCALIDAD created and empty.
    void SetUp() override {
        DbFixture::SetUp();
        TableDef ret;
        ret.name = QStringLiteral("IBDJMAE");
        // DJMPOoP is given a length of 1, so the FieldTooSmall case later, which stores the
        // two-character "PP", exceeds it. DJMFecPago is the only Date field and stays Null unless
        // a test sets it.
        ret.fields = {field(QStringLiteral("IbCuit"), FieldType::Currency),
                      field(QStringLiteral("DJMAno"), FieldType::Integer),
                      field(QStringLiteral("DJMMes"), FieldType::Integer),
                      field(QStringLiteral("DJMSec"), FieldType::Integer),
                      field(QStringLiteral("DJMImpDet"), FieldType::Currency),
                      field(QStringLiteral("DJMFecPago"), FieldType::Date),
                      field(QStringLiteral("DJMPOoP"), FieldType::Text, 1)};
        // The order of the key fields (IbCuit, DJMAno, DJMMes, DJMSec) is the walk order that the
        // move and seek tests expect. A Seek may give just a leading part of this list. The two
        // true flags are the same ones that make AGENTES refuse a duplicate key below.
        ret.indexes = {index(QStringLiteral("IIBDJMAE"),
                             {QStringLiteral("IbCuit"), QStringLiteral("DJMAno"), QStringLiteral("DJMMes"),
                              QStringLiteral("DJMSec")},
                             true, true)};
        db->CreateTable(ret);

        TableDef loc;
        loc.name = QStringLiteral("LOCALIDAD");
        // LocPos and LocProv belong to no index in SetUp. The Null test and the renumbering test
        // depend on that.
        loc.fields = {field(QStringLiteral("LocCod"), FieldType::Integer),
                      field(QStringLiteral("LocDes"), FieldType::Text, 30),
                      field(QStringLiteral("LocPos"), FieldType::Text, 10),
                      field(QStringLiteral("LocProv"), FieldType::Integer)};
        // ILOCALIDAD orders by code with the same two flags as IIBDJMAE. ILOC1 is built with
        // default flags, and the tests insert equal LocDes values into it, which it accepts.
        loc.indexes = {index(QStringLiteral("ILOCALIDAD"), {QStringLiteral("LocCod")}, true, true),
                       index(QStringLiteral("ILOC1"), {QStringLiteral("LocDes")})};
        db->CreateTable(loc);
    }

    // Each call opens its own writable recordset and finishes with Update, so the row is stored
    // before the call returns. The cuit argument is scaled by 10000 into Currency raw units: 20
    // becomes raw 200000. amountRaw is already in raw units.
    void addReturn(int64_t cuit, int year, int month, int seq, int64_t amountRaw = 0) {
        auto rs = db->OpenRecordset(QStringLiteral("IBDJMAE"));
        rs->AddNew();
        rs->SetField(QStringLiteral("IbCuit"), Currency::fromRaw(cuit * 10000));
        rs->SetField(QStringLiteral("DJMAno"), year);
        rs->SetField(QStringLiteral("DJMMes"), month);
        rs->SetField(QStringLiteral("DJMSec"), seq);
        rs->SetField(QStringLiteral("DJMImpDet"), Currency::fromRaw(amountRaw));
        rs->Update();
    }

    // Sets only LocCod and LocDes through the shared addRow helper. The other LOCALIDAD fields are
    // left for each test to set or leave unset.
    void addLocality(int code, const QString& name) {
        qztest::addRow(*db, "LOCALIDAD", {{"LocCod", code}, {"LocDes", name}});
    }

    // Renders the current row as cuit/year/month/seq. It divides the raw Currency by 10000 to undo
    // the scaling in addReturn, so addReturn(20, 2024, 1, 0) reads back as "20/2024/1/0". If there
    // is no current row, Field raises NoCurrentRecord.
    static QString key(Recordset& rs) {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(rs.Field(QStringLiteral("IbCuit")).toCurrency().raw() / 10000)
            .arg(rs.Field(QStringLiteral("DJMAno")).toInteger())
            .arg(rs.Field(QStringLiteral("DJMMes")).toInteger())
            .arg(rs.Field(QStringLiteral("DJMSec")).toInteger());
    }

    // Walks the current index from MoveFirst to EOF, so the recordset is left at EOF afterwards.
    // On an empty recordset MoveFirst raises NoCurrentRecord, as the first test shows.
    static QStringList names(Recordset& rs) {
        QStringList out;
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) out << rs.Field(QStringLiteral("LocDes")).toText();
        return out;
    }
};

// Builds the same scaled Currency that addReturn stores, so Seek keys and Value comparisons match
// the stored IbCuit exactly.
Currency cuit(int64_t n) {
    return Currency::fromRaw(n * 10000);
}

}  // namespace

// On an empty table the recordset is at EOF and BOF at once. Each move and each Field read raises
// NoCurrentRecord, and neither flag changes.
TEST_F(RecordsetTest, EmptyTableFirstMoveRaises3021AndStandsAtBothEnds) {
    auto rs = db->OpenRecordset(QStringLiteral("IBDJMAE"), dbReadOnly);
    rs->SetIndex(QStringLiteral("IIBDJMAE"));
    EXPECT_TRUE(rs->isEOF());
    EXPECT_TRUE(rs->isBOF());
    EXPECT_EQ(err::NoCurrentRecord, errorOf([&] { rs->MoveFirst(); }));
    EXPECT_EQ(err::NoCurrentRecord, errorOf([&] { rs->MoveLast(); }));
    EXPECT_EQ(err::NoCurrentRecord, errorOf([&] { rs->MoveNext(); }));
    EXPECT_EQ(err::NoCurrentRecord, errorOf([&] { rs->Field(QStringLiteral("IbCuit")); }));
    EXPECT_TRUE(rs->isEOF() && rs->isBOF());
}

// The rows are inserted out of order. The expected walk is numeric on each index field in turn:
// 20/2023/12/0 comes before 20/2024/1/0 because the year is compared before the month.
TEST_F(RecordsetTest, MovesWalkTheIndexOrderBothWays) {
    addReturn(30, 2024, 5, 0);
    addReturn(20, 2024, 1, 1);
    addReturn(20, 2023, 12, 0);
    addReturn(20, 2024, 1, 0);
    auto rs = db->OpenRecordset(QStringLiteral("IBDJMAE"), dbReadOnly);
    rs->SetIndex(QStringLiteral("iibdjmae"));  // index names are case-insensitive
    QStringList forward, backward;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) forward << key(*rs);
    EXPECT_EQ(QStringList({"20/2023/12/0", "20/2024/1/0", "20/2024/1/1", "30/2024/5/0"}), forward);
    // One MoveNext past the last row reaches EOF without error. Another one at EOF raises.
    EXPECT_EQ(err::NoCurrentRecord, errorOf([&] { rs->MoveNext(); }));
    rs->MovePrevious();  // from EOF to the last row
    EXPECT_EQ(QStringLiteral("30/2024/5/0"), key(*rs));
    // The backward walk stops at BOF. Reversed, it must equal the forward walk exactly, ties and
    // all.
    for (rs->MoveLast(); !rs->isBOF(); rs->MovePrevious()) backward << key(*rs);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward);
    rs->MoveNext();  // from BOF to the first row
    EXPECT_EQ(QStringLiteral("20/2023/12/0"), key(*rs));
}

// Ten rows: cuits 10, 20 and 30, each with months 1 to 3 and seq 0, plus an extra 20/2024/2/1. A
// Seek with fewer values than the index has fields compares only those leading fields.
TEST_F(RecordsetTest, SeekOnFullAndLeadingKeys) {
    for (int64_t c : {10, 20, 30})
        for (int m : {1, 2, 3}) addReturn(c, 2024, m, 0);
    addReturn(20, 2024, 2, 1);
    struct Case {
        const char* op;
        QList<Value> key;
        const char* expected;  // nullptr: no match
    };
    // Worked cases. A ">" on {cuit(20)} passes all four rows with cuit 20 and lands on
    // 30/2024/1/0. A "<=" on {cuit(25), 2024} takes the last row whose prefix is at most (25,
    // 2024), which is 20/2024/3/0. " >= " with blanks is not wrapped in errorOf, so a throw would
    // fail the test: the operator is accepted with surrounding spaces.
    const Case cases[] = {
        {"=", {cuit(20), 2024, 2, 1}, "20/2024/2/1"},
        {"=", {cuit(20), 2024, 2}, "20/2024/2/0"},  // leading fields: first in order
        {"=", {cuit(20)}, "20/2024/1/0"},
        {"=", {cuit(25)}, nullptr},
        {">=", {cuit(15)}, "20/2024/1/0"},
        {">=", {cuit(20), 2024, 2}, "20/2024/2/0"},
        {">", {cuit(20)}, "30/2024/1/0"},  // past every row of that prefix
        {">", {cuit(20), 2024, 2, 0}, "20/2024/2/1"},
        {">", {cuit(30)}, nullptr},
        {"<=", {cuit(20)}, "20/2024/3/0"},  // last row of the prefix
        {"<=", {cuit(25), 2024}, "20/2024/3/0"},
        {"<", {cuit(20)}, "10/2024/3/0"},
        {"<", {cuit(20), 2024, 2, 1}, "20/2024/2/0"},
        {"<", {cuit(10)}, nullptr},
        {" >= ", {cuit(31)}, nullptr},
    };
    auto rs = db->OpenRecordset(QStringLiteral("IBDJMAE"), dbReadOnly);
    rs->SetIndex(QStringLiteral("IIBDJMAE"));
    // Every case runs on the same recordset, so each Seek must set the position by itself,
    // whatever the previous case left.
    for (const Case& c : cases) {
        rs->Seek(QString::fromLatin1(c.op), c.key);
        if (!c.expected) {
            // A failed Seek leaves no current row: EOF and BOF are both set, and Field raises just
            // as on an empty table.
            EXPECT_TRUE(rs->NoMatch()) << c.op;
            EXPECT_TRUE(rs->isEOF() && rs->isBOF()) << c.op;
            EXPECT_EQ(err::NoCurrentRecord, errorOf([&] { rs->Field(QStringLiteral("DJMAno")); })) << c.op;
        } else {
            // ASSERT stops the test here, so key() is never called without a current row.
            ASSERT_FALSE(rs->NoMatch()) << c.op << " " << c.expected;
            EXPECT_EQ(QString::fromLatin1(c.expected), key(*rs)) << c.op;
        }
    }
    // A loop from a Seek ">=" reads the rest of the index in order.
    rs->Seek(QStringLiteral(">="), {cuit(20), 2024, 3});
    QStringList rest;
    for (; !rs->isEOF(); rs->MoveNext()) rest << key(*rs);
    EXPECT_EQ(QStringList({"20/2024/3/0", "30/2024/1/0", "30/2024/2/0", "30/2024/3/0"}), rest);
    // After a failed Seek the first move still works and clears NoMatch.
    rs->Seek(QStringLiteral("="), {cuit(99)});
    rs->MoveFirst();
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(QStringLiteral("10/2024/1/0"), key(*rs));
}

// Seek without SetIndex raises NoCurrentIndex before the operator is checked. After SetIndex, an
// unknown operator, an empty key and a five-value key on the four-field index each raise
// InvalidArgument.
TEST_F(RecordsetTest, SeekArgumentErrors) {
    auto rs = db->OpenRecordset(QStringLiteral("IBDJMAE"), dbReadOnly);
    EXPECT_EQ(err::NoCurrentIndex, errorOf([&] { rs->Seek(QStringLiteral("="), {cuit(1)}); }));
    rs->SetIndex(QStringLiteral("IIBDJMAE"));
    EXPECT_EQ(err::InvalidArgument, errorOf([&] { rs->Seek(QStringLiteral("=="), {cuit(1)}); }));
    EXPECT_EQ(err::InvalidArgument, errorOf([&] { rs->Seek(QStringLiteral("="), {}); }));
    EXPECT_EQ(err::InvalidArgument, errorOf([&] { rs->Seek(QStringLiteral("="), {cuit(1), 1, 1, 1, 1}); }));
    EXPECT_EQ(err::NotAnIndex, errorOf([&] { rs->SetIndex(QStringLiteral("NOINDEX")); }));
    EXPECT_EQ(err::TableNotFound, errorOf([&] { db->OpenRecordset(QStringLiteral("NOTABLE")); }));
}

// Codes follow input order from 1 to 9, so "ÁLAMOS" is 5, "alamos" is 6 and "ALAMOS" is 9.
// "alamos" precedes "ALAMOS", both before "ÁLAMOS" even though "ÁLAMOS" was inserted first,
// because accented letters sort after their base.
TEST_F(RecordsetTest, TextKeysCompareWithoutCaseAndAccentsSortBesideTheirLetter) {
    const QStringList input = {"ZAPALA", "añelo",   "Anelo",   "ALUMINE", "ÁLAMOS",
                               "alamos", "Ñorquín", "NEUQUEN", "ALAMOS"};
    for (int i = 0; i < input.size(); ++i) addLocality(i + 1, input[i]);
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
    rs->SetIndex(QStringLiteral("ILOC1"));
    // Equal texts (case aside) keep insertion order; accented letters follow their base.
    EXPECT_EQ(QStringList({"alamos", "ALAMOS", "ÁLAMOS", "ALUMINE", "Anelo", "añelo", "NEUQUEN", "Ñorquín",
                           "ZAPALA"}),
              names(*rs));

    // The lower-case key finds "NEUQUEN", so Seek comparisons ignore case.
    rs->Seek(QStringLiteral("="), {QStringLiteral("neuquen")});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(QStringLiteral("NEUQUEN"), rs->Field(QStringLiteral("LocDes")).toText());
    // Three stored names equal "Alamos" without regard to case. Only "alamos" (code 6) and
    // "ALAMOS" (code 9) are unaccented. The hit is code 6, the earliest in index order.
    rs->Seek(QStringLiteral("="), {QStringLiteral("Alamos")});
    EXPECT_EQ(6, rs->Field(QStringLiteral("LocCod")).toInteger());  // the first of the equal ones
    // "ÑORQUÍN" differs from the stored "Ñorquín" only in case, so it matches. "NORQUIN" loses the
    // accents and does not match.
    rs->Seek(QStringLiteral("="), {QStringLiteral("ÑORQUÍN")});
    EXPECT_FALSE(rs->NoMatch());
    rs->Seek(QStringLiteral("="), {QStringLiteral("NORQUIN")});  // the accent matters
    EXPECT_TRUE(rs->NoMatch());
    // "n" lands on the first name that starts with n in either case. That is NEUQUEN, which sorts
    // before Ñorquín.
    rs->Seek(QStringLiteral(">="), {QStringLiteral("n")});
    EXPECT_EQ(QStringLiteral("NEUQUEN"), rs->Field(QStringLiteral("LocDes")).toText());
    // A key longer than the field finds nothing rather than failing.
    rs->Seek(QStringLiteral("="), {QString(40, u'A')});
    EXPECT_TRUE(rs->NoMatch());
}

// A unique text index compares without case, so "AR-001" collides with the stored "ar-001" and
// Update raises DuplicateKey.
TEST_F(RecordsetTest, UniqueTextIndexRefusesADifferentCaseOnly) {
    TableDef t;
    t.name = QStringLiteral("AGENTES");
    t.fields = {field(QStringLiteral("AGAgente"), FieldType::Text, 10)};
    t.indexes = {index(QStringLiteral("IAGENTES"), {QStringLiteral("AGAgente")}, true, true)};
    db->CreateTable(t);
    auto rs = db->OpenRecordset(QStringLiteral("AGENTES"));
    rs->AddNew();
    rs->SetField(QStringLiteral("AGAgente"), QStringLiteral("ar-001"));
    rs->Update();
    rs->AddNew();
    rs->SetField(QStringLiteral("AGAgente"), QStringLiteral("AR-001"));
    EXPECT_EQ(err::DuplicateKey, errorOf([&] { rs->Update(); }));
    // The failed Update keeps the add buffer. Setting a new value and calling Update again stores
    // the second row, so RecordCount ends at 2.
    EXPECT_EQ(dbEditAdd, rs->EditMode());  // the buffer stays for a fix or a cancel
    rs->SetField(QStringLiteral("AGAgente"), QStringLiteral("AR-002"));
    rs->Update();
    EXPECT_EQ(2, rs->RecordCount());
}

// SetField converts to the field's type: 2024.5 rounds half to even to 2024, the text " 7 "
// becomes 7, and 1234.56789 becomes raw 12345679 (four decimals, with the fifth rounding up).
TEST_F(RecordsetTest, FieldsConvertToTheirTypeAndNullLoads) {
    auto rs = db->OpenRecordset(QStringLiteral("IBDJMAE"));
    rs->AddNew();
    rs->SetField(QStringLiteral("IbCuit"), cuit(20111111112));
    rs->SetField(QStringLiteral("DJMAno"), 2024.5);  // half to even
    rs->SetField(QStringLiteral("DJMMes"), QStringLiteral(" 7 "));
    rs->SetField(QStringLiteral("DJMSec"), 0);
    rs->SetField(QStringLiteral("DJMImpDet"), 1234.56789);  // to four decimals
    rs->Update();
    // Update after AddNew does not make the new row current, so the test moves there through
    // LastModified before reading it back.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(Value(cuit(20111111112)), rs->Field(QStringLiteral("IbCuit")));
    EXPECT_EQ(Value(2024), rs->Field(QStringLiteral("DJMAno")));
    EXPECT_EQ(Value(7), rs->Field(QStringLiteral("DJMMes")));
    EXPECT_EQ(Value(Currency::fromRaw(12345679)), rs->Field(QStringLiteral("DJMImpDet")));
    // Never assigned: Null, read as the empty value of the type.
    EXPECT_TRUE(rs->Field(QStringLiteral("DJMFecPago")).isNull());
    EXPECT_TRUE(rs->Field(QStringLiteral("DJMFecPago")).toDate().isEmpty());
    EXPECT_TRUE(rs->Field(QStringLiteral("DJMPOoP")).toText().isEmpty());

    // A fresh add buffer serves every error case. The last case, a single "P" that fits the
    // one-character field, must succeed, and errorOf returns 0 for it.
    rs->AddNew();
    struct Case {
        const char* field;
        Value value;
        int expected;
    };
    // 40000 lies outside what DJMAno's Integer type accepts, which gives NumericOverflow. Text
    // that is not a number, even an ISO-looking date on a Date field, gives TypeConversion. An
    // unknown field name gives ItemNotFound.
    const Case cases[] = {
        {"DJMPOoP", Value(QStringLiteral("PP")), err::FieldTooSmall},
        {"DJMAno", Value(40000), err::NumericOverflow},
        {"DJMAno", Value(QStringLiteral("dos mil")), err::TypeConversion},
        {"DJMFecPago", Value(QStringLiteral("2024-01-01")), err::TypeConversion},
        {"NoSuchField", Value(1), err::ItemNotFound},
        {"DJMPOoP", Value(QStringLiteral("P")), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, errorOf([&] { rs->SetField(QString::fromLatin1(c.field), c.value); }))
            << c.field;
    // After CancelUpdate there is no buffer: SetField and Update raise UpdateWithoutEdit. Reading
    // an unknown field still raises ItemNotFound.
    rs->CancelUpdate();
    EXPECT_EQ(err::UpdateWithoutEdit, errorOf([&] { rs->SetField(QStringLiteral("DJMAno"), 1); }));
    EXPECT_EQ(err::UpdateWithoutEdit, errorOf([&] { rs->Update(); }));
    EXPECT_EQ(err::ItemNotFound, errorOf([&] { rs->Field(QStringLiteral("NoSuchField")); }));
}

// Code 2 gets no LocDes. It is stored as an empty text, so ILOC1 sorts it first ("" before "X1"),
// both walks include it, and a Seek on a Null Value finds it.
TEST_F(RecordsetTest, IndexedFieldsLeftNullAreStoredEmptySoScansSeeEveryRow) {
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    for (int code : {3, 1, 2}) {
        rs->AddNew();
        rs->SetField(QStringLiteral("LocCod"), code);
        if (code != 2) rs->SetField(QStringLiteral("LocDes"), QStringLiteral("X%1").arg(code));
        rs->Update();
    }
    rs->SetIndex(QStringLiteral("ILOC1"));
    EXPECT_EQ(QStringList({"", "X1", "X3"}), names(*rs));
    QStringList back;
    for (rs->MoveLast(); !rs->isBOF(); rs->MovePrevious())
        back << rs->Field(QStringLiteral("LocDes")).toText();
    EXPECT_EQ(QStringList({"X3", "X1", ""}), back);
    rs->Seek(QStringLiteral("="), {Value()});
    EXPECT_EQ(2, rs->Field(QStringLiteral("LocCod")).toInteger());
    // A field in no index keeps its Null.
    EXPECT_TRUE(rs->Field(QStringLiteral("LocPos")).isNull());
}

// Renaming L2 to L9 moves the row to the end of ILOC1. After Update it stays current as code 2 at
// its new place, so the first MoveNext reaches EOF and the second raises. From the old place, the
// first MoveNext would have reached L3.
TEST_F(RecordsetTest, EditUpdateKeepsTheRowCurrentAtItsNewPlace) {
    for (int i = 1; i <= 5; ++i) addLocality(i, QStringLiteral("L%1").arg(i));
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    rs->SetIndex(QStringLiteral("ILOC1"));
    rs->Seek(QStringLiteral("="), {QStringLiteral("L2")});
    rs->Edit();
    EXPECT_EQ(dbEditInProgress, rs->EditMode());
    rs->SetField(QStringLiteral("LocDes"), QStringLiteral("L9"));
    // During Edit, Field reads the buffer, so the new value shows before Update.
    EXPECT_EQ(QStringLiteral("L9"), rs->Field(QStringLiteral("LocDes")).toText());  // the buffer
    rs->Update();
    EXPECT_EQ(dbEditNone, rs->EditMode());
    EXPECT_EQ(2, rs->Field(QStringLiteral("LocCod")).toInteger());
    EXPECT_EQ(err::NoCurrentRecord, errorOf([&] {
                  rs->MoveNext();
                  rs->MoveNext();
              }));
    EXPECT_TRUE(rs->isEOF());
    rs->MoveLast();
    EXPECT_EQ(QStringLiteral("L9"), rs->Field(QStringLiteral("LocDes")).toText());
    // The bookmark of the edited row equals LastModified. Its previous row by name is L5.
    EXPECT_EQ(rs->GetBookmark(), rs->LastModified());
    rs->MovePrevious();
    EXPECT_EQ(QStringLiteral("L5"), rs->Field(QStringLiteral("LocDes")).toText());

    // CancelUpdate writes nothing.
    rs->Edit();
    rs->SetField(QStringLiteral("LocDes"), QStringLiteral("ZZ"));
    rs->CancelUpdate();
    EXPECT_EQ(QStringLiteral("L5"), rs->Field(QStringLiteral("LocDes")).toText());
    // A move while editing cancels the edit too.
    rs->Edit();
    rs->SetField(QStringLiteral("LocDes"), QStringLiteral("ZZ"));
    rs->MoveFirst();
    EXPECT_EQ(dbEditNone, rs->EditMode());
    EXPECT_EQ(QStringList({"L1", "L3", "L4", "L5", "L9"}), names(*rs));
}

// Before any write on this recordset, LastModified raises InvalidBookmark. Adding code 2 while
// code 3 is current leaves code 3 current. The new row is then reached through its bookmark, with
// 1 and 3 as its neighbours in ILOCALIDAD.
TEST_F(RecordsetTest, AddNewLeavesTheCurrentRowAndLastModifiedFindsTheNewOne) {
    addLocality(1, QStringLiteral("A"));
    addLocality(3, QStringLiteral("C"));
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    rs->SetIndex(QStringLiteral("ILOCALIDAD"));
    EXPECT_EQ(err::InvalidBookmark, errorOf([&] { rs->LastModified(); }));
    rs->MoveLast();
    rs->AddNew();
    rs->SetField(QStringLiteral("LocCod"), 2);
    rs->SetField(QStringLiteral("LocDes"), QStringLiteral("B"));
    rs->Update();
    EXPECT_EQ(3, rs->Field(QStringLiteral("LocCod")).toInteger());
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(2, rs->Field(QStringLiteral("LocCod")).toInteger());
    rs->MoveNext();
    EXPECT_EQ(3, rs->Field(QStringLiteral("LocCod")).toInteger());
    rs->MovePrevious();
    rs->MovePrevious();
    EXPECT_EQ(1, rs->Field(QStringLiteral("LocCod")).toInteger());
    // A default-constructed Bookmark is refused with InvalidBookmark.
    EXPECT_EQ(err::InvalidBookmark, errorOf([&] { rs->SetBookmark(Bookmark()); }));
}

// Delete leaves the recordset on a removed row. Field, Delete, Edit and the row's old bookmark
// each raise RecordDeleted, but moves go on from that spot: MoveNext from 2 reaches 3, and
// MovePrevious from a deleted 3 skips the deleted 2 and reaches 1.
TEST_F(RecordsetTest, DeleteLeavesNoCurrentRowAndMovesContinueAroundIt) {
    for (int i = 1; i <= 4; ++i) addLocality(i, QStringLiteral("L%1").arg(i));
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    rs->SetIndex(QStringLiteral("ILOCALIDAD"));
    rs->Seek(QStringLiteral("="), {2});
    const Bookmark gone = rs->GetBookmark();
    rs->Delete();
    EXPECT_EQ(err::RecordDeleted, errorOf([&] { rs->Field(QStringLiteral("LocCod")); }));
    EXPECT_EQ(err::RecordDeleted, errorOf([&] { rs->Delete(); }));
    EXPECT_EQ(err::RecordDeleted, errorOf([&] { rs->Edit(); }));
    EXPECT_EQ(err::RecordDeleted, errorOf([&] { rs->SetBookmark(gone); }));
    rs->MoveNext();
    EXPECT_EQ(3, rs->Field(QStringLiteral("LocCod")).toInteger());
    rs->Seek(QStringLiteral("="), {3});
    rs->Delete();
    rs->MovePrevious();
    EXPECT_EQ(1, rs->Field(QStringLiteral("LocCod")).toInteger());
    EXPECT_EQ(2, rs->RecordCount());
}

// A recordset opened with dbReadOnly raises ReadOnly on each attempt to start a change.
TEST_F(RecordsetTest, ReadOnlyRecordsetsRefuseChanges) {
    addLocality(1, QStringLiteral("A"));
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
    EXPECT_TRUE(rs->isReadOnly());
    EXPECT_EQ(err::ReadOnly, errorOf([&] { rs->Edit(); }));
    EXPECT_EQ(err::ReadOnly, errorOf([&] { rs->AddNew(); }));
    EXPECT_EQ(err::ReadOnly, errorOf([&] { rs->Delete(); }));
}

// Codes 1 to 300 with zero-padded names L001 to L300. The reader stands on code 2. The writer
// changes code 2, deletes code 4 and adds code 0, all while the reader stays put.
TEST_F(RecordsetTest, SeveralRecordsetsOnOneTableSeeEachOthersWrites) {
    for (int i = 1; i <= 300; ++i) addLocality(i, QStringLiteral("L%1").arg(i, 3, 10, QChar(u'0')));
    auto reader = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
    auto writer = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    reader->SetIndex(QStringLiteral("ILOCALIDAD"));
    writer->SetIndex(QStringLiteral("ILOCALIDAD"));
    reader->MoveFirst();
    reader->MoveNext();  // the reader holds a page of rows now
    // The writer changes the reader's current row and the next ones, and removes one.
    writer->Seek(QStringLiteral("="), {2});
    writer->Edit();
    writer->SetField(QStringLiteral("LocPos"), QStringLiteral("8300"));
    writer->Update();
    writer->Seek(QStringLiteral("="), {4});
    writer->Delete();
    writer->AddNew();
    writer->SetField(QStringLiteral("LocCod"), 0);
    writer->Update();
    // The reader sees the new LocPos on its current row without moving. MoveNext then gives 3, and
    // then 5, skipping the deleted 4.
    EXPECT_EQ(QStringLiteral("8300"), reader->Field(QStringLiteral("LocPos")).toText());
    reader->MoveNext();
    EXPECT_EQ(3, reader->Field(QStringLiteral("LocCod")).toInteger());
    reader->MoveNext();
    EXPECT_EQ(5, reader->Field(QStringLiteral("LocCod")).toInteger());
    int count = 0;
    for (reader->MoveFirst(); !reader->isEOF(); reader->MoveNext()) ++count;
    // 300 rows minus the deleted 4 plus the added 0 leaves 300 in the full walk.
    EXPECT_EQ(300, count);
    // A row removed under the reader's feet reads as deleted.
    reader->Seek(QStringLiteral("="), {10});
    writer->Seek(QStringLiteral("="), {10});
    writer->Delete();
    EXPECT_EQ(err::RecordDeleted, errorOf([&] { reader->Field(QStringLiteral("LocCod")); }));
    reader->MoveNext();
    EXPECT_EQ(11, reader->Field(QStringLiteral("LocCod")).toInteger());
}

TEST_F(RecordsetTest, LongWalksAgreeWithTheSortedRows) {
    // More rows than a page, with many ties, in a random order: forward and backward walks
    // and walks restarted from seeks give exactly the sorted order.
    QList<QPair<QString, int>> rows;
    // A fixed seed gives the same 1500 rows on every run, with names N0 to N199 and many ties.
    QRandomGenerator rng(42);
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    for (int i = 1; i <= 1500; ++i) {
        const QString name = QStringLiteral("N%1").arg(rng.bounded(200));
        rs->AddNew();
        rs->SetField(QStringLiteral("LocCod"), i);
        rs->SetField(QStringLiteral("LocDes"), name);
        rs->Update();
        rows.append({name, i});
    }
    // stable_sort keeps equal names in code order, matching the index's tie order. The names
    // differ only in ASCII digits after "N", so plain QString order matches the index order here.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    rs->SetIndex(QStringLiteral("ILOC1"));
    QList<int> forward, backward;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext())
        forward << rs->Field(QStringLiteral("LocCod")).toInteger();
    for (rs->MoveLast(); !rs->isBOF(); rs->MovePrevious())
        backward.prepend(rs->Field(QStringLiteral("LocCod")).toInteger());
    QList<int> expected;
    for (const auto& r : rows) expected << r.second;
    EXPECT_EQ(expected, forward);
    EXPECT_EQ(expected, backward);
    // find_if on the sorted list gives the first row at or after "N150". The walk from the seek
    // must contain exactly the rows from there to the end and begin with that row's code.
    rs->Seek(QStringLiteral(">="), {QStringLiteral("N150")});
    QList<int> tail;
    for (; !rs->isEOF(); rs->MoveNext()) tail << rs->Field(QStringLiteral("LocCod")).toInteger();
    const auto from = std::find_if(rows.begin(), rows.end(),
                                   [](const auto& r) { return r.first >= QStringLiteral("N150"); });
    EXPECT_EQ(static_cast<qsizetype>(rows.end() - from), tail.size());
    EXPECT_EQ(from->second, tail.first());
}

TEST_F(RecordsetTest, AWalkInterleavedWithOtherWorkOnTheFileVisitsEveryRowOnceInOrder) {
    // A walk keeps its read open between moves; a seek, another walk, a count or a write
    // on the same file ends that read, and the walk goes on from its current row, intact.
    QRandomGenerator rng(7);
    // 700 rows named N00 to N89, zero-padded so that text order equals numeric order.
    QList<QPair<QString, int>> rows;
    for (int i = 1; i <= 700; ++i) {
        const QString name = QStringLiteral("N%1").arg(rng.bounded(90), 2, 10, QChar(u'0'));
        addLocality(i, name);
        rows.append({name, i});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto walk = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
    auto other = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
    walk->SetIndex(QStringLiteral("ILOC1"));
    other->SetIndex(QStringLiteral("ILOCALIDAD"));
    QList<QPair<QString, int>> seen;
    int step = 0;
    // step counts the rows visited. Its remainder by 5 picks what other work runs between two
    // moves of walk.
    for (walk->MoveFirst(); !walk->isEOF(); walk->MoveNext(), ++step) {
        switch (step % 5) {
            case 1: {
                // 1 + step % 700 always lies in 1 to 700, so the seek on the code index always
                // finds its row.
                const int code = 1 + step % 700;
                other->Seek(QStringLiteral("="), {code});
                EXPECT_EQ(code, other->Field(QStringLiteral("LocCod")).toInteger());
                break;
            }
            case 2:
                // The EOF check comes before each move, because MoveNext at EOF raises
                // NoCurrentRecord.
                for (int i = 0; i < 3 && !other->isEOF(); ++i) other->MoveNext();
                break;
            case 3:
                EXPECT_EQ(700, walk->RecordCount());
                break;
            case 4:
                // This runs on steps 4, 49, 94 and so on, writing to the other table in the same
                // file. Adding step to the cuit keeps each key unique.
                if (step % 45 == 4) addReturn(20000000000 + step, 2024, 1, 0);
                break;
            default:
                break;
        }
        seen.append({walk->Field(QStringLiteral("LocDes")).toText(),
                     walk->Field(QStringLiteral("LocCod")).toInteger()});
    }
    // seen must equal the sorted rows exactly: every row once, in order, despite the interleaved
    // work.
    EXPECT_EQ(rows, seen);
}

TEST_F(RecordsetTest, AStoredValueNotOfItsFieldsKindIsPassedBySeeksAndRaisesWhenRead) {
    for (int i = 1; i <= 5; ++i) addLocality(i, QStringLiteral("L%1").arg(i));
    // A row another program wrote: its key holds a text that is no number (it sorts last).
    ASSERT_EQ(SQLITE_OK,
              sqlite3_exec(db->handle(), "INSERT INTO LOCALIDAD (LocCod, LocDes) VALUES ('x9', 'Z')", nullptr,
                           nullptr, nullptr));
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"), dbReadOnly);
    rs->SetIndex(QStringLiteral("ILOCALIDAD"));
    rs->Seek(QStringLiteral("="), {5});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(5, rs->Field(QStringLiteral("LocCod")).toInteger());
    // The seek for 6 passes over the 'x9' row and reports NoMatch.
    rs->Seek(QStringLiteral("="), {6});
    EXPECT_TRUE(rs->NoMatch());
    // Moving on from 5 reaches the 'x9' row. LocDes reads normally, but LocCod raises
    // TypeConversion, and the row after it is EOF.
    rs->Seek(QStringLiteral(">="), {5});
    rs->MoveNext();
    EXPECT_EQ(QStringLiteral("Z"), rs->Field(QStringLiteral("LocDes")).toText());
    EXPECT_EQ(err::TypeConversion, errorOf([&] { rs->Field(QStringLiteral("LocCod")); }));
    rs->MoveNext();
    EXPECT_TRUE(rs->isEOF());
}

TEST_F(RecordsetTest, RenumberingWhileWalkingAnotherIndexVisitsEachRowOnce) {
    // The column sort of the grids: walk one index and rewrite a field of another.
    for (int i = 1; i <= 400; ++i) addLocality(i, QStringLiteral("N%1").arg(400 - i, 3, 10, QChar(u'0')));
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    rs->SetIndex(QStringLiteral("ILOC1"));
    int n = 0;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->SetField(QStringLiteral("LocProv"), n++);
        rs->Update();
    }
    EXPECT_EQ(400, n);
    rs->SetIndex(QStringLiteral("ILOCALIDAD"));
    rs->MoveFirst();
    // Code 1 carries the name N399, which comes last in ILOC1, so it receives the last number,
    // 399.
    EXPECT_EQ(399, rs->Field(QStringLiteral("LocProv")).toInteger());
}

TEST_F(RecordsetTest, MixedDirectionIndexOrdersAndSeeks) {
    // With the "-" prefix, DJMAno runs descending within each IbCuit, as the expected walk shows.
    db->CreateIndex(QStringLiteral("IBDJMAE"), index(QStringLiteral("IIBDJMAE9"),
                                                     {QStringLiteral("IbCuit"), QStringLiteral("-DJMAno")}));
    for (int y : {2022, 2024, 2023}) {
        addReturn(10, y, 1, 0);
        addReturn(20, y, 1, 0);
    }
    auto rs = db->OpenRecordset(QStringLiteral("IBDJMAE"), dbReadOnly);
    rs->SetIndex(QStringLiteral("IIBDJMAE9"));
    QStringList order;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) order << key(*rs);
    EXPECT_EQ(QStringList(
                  {"10/2024/1/0", "10/2023/1/0", "10/2022/1/0", "20/2024/1/0", "20/2023/1/0", "20/2022/1/0"}),
              order);
    QStringList back;
    for (rs->MoveLast(); !rs->isBOF(); rs->MovePrevious()) back.prepend(key(*rs));
    EXPECT_EQ(order, back);
    // ">=" and ">" follow index order, so with years descending the row after 2023 is 2022.
    rs->Seek(QStringLiteral(">="), {cuit(10), 2023});  // at or after, in index order
    EXPECT_EQ(QStringLiteral("10/2023/1/0"), key(*rs));
    rs->Seek(QStringLiteral(">"), {cuit(10), 2023});
    EXPECT_EQ(QStringLiteral("10/2022/1/0"), key(*rs));
}

TEST_F(RecordsetTest, ClosedRecordsetRaises3420) {
    auto rs = db->OpenRecordset(QStringLiteral("LOCALIDAD"));
    // A second Close raises nothing. Moves and AddNew afterwards raise ObjectClosed.
    rs->Close();
    rs->Close();
    EXPECT_EQ(err::ObjectClosed, errorOf([&] { rs->MoveFirst(); }));
    EXPECT_EQ(err::ObjectClosed, errorOf([&] { rs->AddNew(); }));
}
