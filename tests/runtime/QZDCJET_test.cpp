// The combo/list data source against a real data file made in a temporary folder: table fills
// in the table's order and in Spanish order, code to text and back, selection by key, unknown
// keys, fixed lists, the 32767-entry limit, database errors, and the control kinds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "PrintQt.h"
#include "platform/db/DbTestUtil.h"
#include "platform/forms/MsgBox.h"
#include "runtime/QZDCJET.h"
#include "runtime/QZDCTYPE_MOD.h"
#include "support/TableRows.h"

namespace {

using qzdb::FieldType;
using qzdb::Value;
using qztest::field;
using qztest::index;
using qzui::MsgBoxSeam;

// Copies the combo's item texts in display order, so a whole fill can be checked with one
// QStringList comparison.
QStringList entries(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
    return out;
}

// Each test gets a fresh database from DbFixture with two tables, each keyed by a unique index on
// its code: LOCALIDAD with an Integer code and IBMAE with a Currency code, so lookups are tried
// against both key types.
class DataSource : public qztest::DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        db->CreateTable({"LOCALIDAD",
                         {field("LocCod", FieldType::Integer), field("LocDes", FieldType::Text, 30)},
                         {index("ILOCALIDAD", {"LocCod"}, true, true)}});
        db->CreateTable({"IBMAE",
                         {field("IbCuit", FieldType::Currency), field("IbRazon", FieldType::Text, 40)},
                         {index("IIBMAE", {"IbCuit"}, true, true)}});
    }

    // Inserts one LOCALIDAD row through the shared row helper; an unsorted fill later reads the
    // rows in the order they were added.
    void addLocality(int code, const QString& name) {
        qztest::addRow(*db, "LOCALIDAD", {{"LocCod", code}, {"LocDes", name}});
    }

    // Binds everything FillControl reads: the control to fill, no secondary control, the sort flag
    // as QzTrue or QzFalse, the database, the table, the key column and the shown column.
    void bindLocalities(QZDCJET& source, QObject* control, bool sorted) {
        source.SourceControl(control);
        source.SecondaryControl(nullptr);
        source.Sorted(sorted ? QzTrue : QzFalse);
        source.SourceDB(db.get());
        source.SourceTbl("LOCALIDAD");
        source.SourceKey("LocCod");
        source.SourceField("LocDes");
    }

    // Localities in an order that is neither the codes' nor the names'.
    void addSpanishNames() {
        // The names mix upper and lower case, accented first letters and Ñ, so a plain byte-wise
        // or case-sensitive sort would not give the order the sorted test expects.
        const std::pair<int, const char*> rows[] = {
            {8, "NEUQUÉN"}, {3, "ZAPALA"},    {11, "Ñorquinco"}, {5, "ÁLAMO"},      {2, "Oberá"},
            {9, "alumine"}, {4, "CUTRAL CO"}, {7, "ANDACOLLO"},  {1, "Chos Malal"}, {6, "NAHUEL"},
        };
        // QString::fromUtf8 turns the UTF-8 literals into text, so the accented letters reach the
        // table intact.
        for (const auto& [code, name] : rows) addLocality(code, QString::fromUtf8(name));
    }
};

TEST_F(DataSource, FillsInTheTablesOrderWhenNotSorted) {
    addSpanishNames();
    QComboBox combo;
    QZDCJET source;
    bindLocalities(source, &combo, false);
    // Unsorted, the combo keeps insertion order: NEUQUÉN was added first and NAHUEL last, and
    // GetIdx counts from 0, so position 0 gives NEUQUÉN's code 8.
    EXPECT_EQ(source.FillControl(), 0);
    EXPECT_EQ(source.Count(), 10);
    EXPECT_EQ(entries(combo).first(), "NEUQUÉN");
    EXPECT_EQ(entries(combo).last(), "NAHUEL");
    EXPECT_EQ(source.GetIdx(0), Value(8));
    EXPECT_FALSE(source.IsEmpty());
}

TEST_F(DataSource, SortedFillPutsAccentedNamesAmongTheirLetters) {
    addSpanishNames();
    QComboBox combo;
    QZDCJET source;
    bindLocalities(source, &combo, true);
    ASSERT_EQ(source.FillControl(), 0);
    // Case and accents are ignored for ordering: ÁLAMO, alumine and ANDACOLLO all sort among the A
    // names, while Ñorquinco comes after every N name and before Oberá.
    const QStringList expected = {"ÁLAMO",  "alumine", "ANDACOLLO", "Chos Malal", "CUTRAL CO",
                                  "NAHUEL", "NEUQUÉN", "Ñorquinco", "Oberá",      "ZAPALA"};
    EXPECT_EQ(entries(combo), expected);
    // The keys follow their descriptions.
    EXPECT_EQ(source.GetIdx(0), Value(5));
    EXPECT_EQ(source.GetIdx(7), Value(11));
    // iText counts from 1 while GetIdx counts from 0, so iText(i + 1) is the i-th expected entry.
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(source.iText(i + 1), expected[i]);
}

TEST_F(DataSource, CodeToTextAndBack) {
    addSpanishNames();
    QComboBox combo;
    QZDCJET source;
    bindLocalities(source, &combo, true);
    ASSERT_EQ(source.FillControl(), 0);

    struct Case {
        Value key;
        const char* text;
    };
    // Keys compare by value across numeric types: int64 11, double 2.0 and Currency 4 all find the
    // Integer codes, while the text "8" and a null Value find nothing and give an empty
    // description.
    const Case cases[] = {
        {Value(8), "NEUQUÉN"}, {Value(int64_t(11)), "Ñorquinco"},
        {Value(2.0), "Oberá"}, {Value(Currency(4)), "CUTRAL CO"},
        {Value(999), ""},  // unknown key
        {Value("8"), ""},  // a text never equals a number
        {Value(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(source.GetText(c.key), QString::fromUtf8(c.text)) << c.key.debugText().toStdString();

    // GetValue ignores trailing blanks in the description but not case, and a miss returns 0
    // rather than a null Value.
    EXPECT_EQ(source.GetValue("NEUQUÉN  "), Value(8));
    EXPECT_EQ(source.GetValue("neuquén"), Value(0));  // descriptions compare exactly
    EXPECT_EQ(source.GetValue("NO EXISTE"), Value(0));
    // GetOrdText and GetOrd give zero-based positions in the sorted list: ZAPALA, code 3, is the
    // last of ten entries, so both lookups give 9; misses give -1.
    EXPECT_EQ(source.GetOrdText("ZAPALA "), 9);
    EXPECT_EQ(source.GetOrdText("NO EXISTE"), -1);
    EXPECT_EQ(source.GetOrd(Value(3)), 9);
    EXPECT_EQ(source.GetOrd(Value(999)), -1);
}

// Taxpayer numbers such as 20123456789 are beyond 32-bit range and are stored as Currency keys;
// the rows go in through a recordset directly.
TEST_F(DataSource, MoneyKeysOfTaxpayers) {
    auto rs = db->OpenRecordset("IBMAE");
    for (const auto& [cuit, name] :
         {std::pair<int64_t, const char*>{20123456789LL, "PÉREZ JUAN"}, {30712345678LL, "ACME SA"}}) {
        rs->AddNew();
        rs->SetField("IbCuit", Value(Currency(cuit)));
        rs->SetField("IbRazon", Value(QString::fromUtf8(name)));
        rs->Update();
    }
    rs->Close();
    QComboBox combo;
    QZDCJET source;
    source.SourceControl(&combo);
    source.Sorted(QzTrue);
    source.SourceDB(db.get());
    source.SourceTbl("IBMAE");
    source.SourceKey("IbCuit");
    source.SourceField("IbRazon");
    ASSERT_EQ(source.FillControl(), 0);
    EXPECT_EQ(entries(combo), QStringList({"ACME SA", "PÉREZ JUAN"}));
    // An int64 of the same amount finds the Currency key, and GetValue hands back a Value that
    // converts to the same Currency.
    EXPECT_EQ(source.GetText(Value(Currency(20123456789LL))), "PÉREZ JUAN");
    EXPECT_EQ(source.GetText(Value(int64_t(20123456789LL))), "PÉREZ JUAN");
    EXPECT_EQ(source.GetValue("ACME SA").toCurrency(), Currency(30712345678LL));
}

TEST_F(DataSource, SelectionByKeyTellsTheFormItIsTheProgram) {
    addSpanishNames();
    QComboBox combo;
    QZDCJET source;
    bindLocalities(source, &combo, true);
    ASSERT_EQ(source.FillControl(), 0);
    // Records InSet each time the combo reports a new index, to see whether the data source marks
    // the change as its own.
    QList<Integer> inSetDuringChange;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { inSetDuringChange << source.InSet; });

    // SetIdx returns 0 on success; during its selection InSet reads QzTrue exactly once and is
    // QzFalse again afterwards.
    EXPECT_EQ(source.SetIdx(Value(2)), 0);
    EXPECT_EQ(combo.currentText(), "Oberá");
    EXPECT_EQ(source.Value(), Value(2));
    EXPECT_EQ(source.Text(), "Oberá");
    EXPECT_EQ(inSetDuringChange, QList<Integer>({QzTrue}));
    EXPECT_EQ(source.InSet, QzFalse);

    // Setting an unknown key behaves like clearing the selection: index -1, a null Value and empty
    // Text.
    source.Value(Value(999));  // an unknown key selects nothing
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(source.Value().isNull());
    EXPECT_EQ(source.Text(), "");
    EXPECT_EQ(source.InSet, QzFalse);

    // A user's choice comes with InSet 0.
    inSetDuringChange.clear();
    // Position 0 of the sorted list is ÁLAMO, code 5.
    combo.setCurrentIndex(0);
    EXPECT_EQ(inSetDuringChange, QList<Integer>({QzFalse}));
    EXPECT_EQ(source.Value(), Value(5));
}

TEST_F(DataSource, AnEmptyTableLeavesNothingToFind) {
    QComboBox combo;
    // The item is there before the fill; with no rows the source still reports no entries, and an
    // empty table is not an error, so FillControl returns 0.
    combo.addItem("(entrada previa)");
    QZDCJET source;
    bindLocalities(source, &combo, true);
    EXPECT_EQ(source.FillControl(), 0);
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(source.GetOrd(Value(1)), -1);
    EXPECT_TRUE(source.GetIdx(0).isNull());
}

TEST_F(DataSource, ATableFillStopsAt32767Entries) {
    // All 40000 rows go in one transaction; codes run from -20000 to 19999, so negative keys are
    // included, and names are padded to five digits, e.g. row 32766 is "LOC 32766".
    db->BeginTrans();
    auto rs = db->OpenRecordset("LOCALIDAD");
    for (int i = 0; i < 40000; ++i) {
        rs->AddNew();
        rs->SetField("LocCod", Value(i - 20000));
        rs->SetField("LocDes", Value(QStringLiteral("LOC %1").arg(i, 5, 10, QLatin1Char('0'))));
        rs->Update();
    }
    rs->Close();
    db->CommitTrans();
    QListWidget list;
    QZDCJET source;
    bindLocalities(source, &list, false);
    EXPECT_EQ(source.FillControl(), 0);
    // Unsorted, the fill keeps rows in table order; iText(MaxEntries), counting from 1, is row
    // 32766, so 32767 entries are kept and the remaining rows are dropped while FillControl still
    // returns 0.
    EXPECT_EQ(source.Count(), QZDCJET::MaxEntries);
    EXPECT_EQ(list.count(), QZDCJET::MaxEntries);
    EXPECT_EQ(source.iText(QZDCJET::MaxEntries), "LOC 32766");
}

TEST_F(DataSource, DatabaseErrorsAreShownAndReturn156) {
    struct Case {
        QString table, key, field;
        QString prefix;
    };
    // A missing table and a missing column; each message must start with the number and blank
    // given as prefix.
    const Case cases[] = {
        {"NOEXISTE", "LocCod", "LocDes", "3078 "},
        {"LOCALIDAD", "LocCod", "NoHayTalCampo", "3265 "},
    };
    addLocality(1, "UNA");
    for (const auto& c : cases) {
        QComboBox combo;
        QZDCJET source;
        source.SourceControl(&combo);
        source.SourceDB(db.get());
        source.SourceTbl(c.table);
        source.SourceKey(c.key);
        source.SourceField(c.field);
        // The queued OK answers the message box so the test never waits on it; takeShown empties
        // the record for the next case.
        MsgBoxSeam::queueAnswer(qzui::vbOK);
        EXPECT_EQ(source.FillControl(), QZDCJET::FillFailed);
        const auto shown = MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].prompt.startsWith(c.prefix)) << shown[0].prompt.toStdString();
        // A failed fill leaves the control with no entries.
        EXPECT_EQ(combo.count(), 0);
    }
    // Nothing bound: no message.
    QZDCJET unbound;
    unbound.SourceDB(db.get());
    unbound.SourceTbl("LOCALIDAD");
    // With no control bound, FillControl fails and shows nothing; shown() only reads the record,
    // which the loop above left empty.
    EXPECT_EQ(unbound.FillControl(), QZDCJET::FillFailed);
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

// Fixed lists need no database, so this test runs without the fixture.
TEST(DataSourceFixedItems, AddInsertRemoveAndLookUp) {
    QComboBox combo;
    QZDCJET source;
    source.SourceControl(&combo);
    EXPECT_EQ(source.Kind(), QZDCTYPE_MOD::KindCombo);
    // Clear starts an empty list; before any item is added, GetIdx(0) is null.
    source.Clear();
    EXPECT_TRUE(source.GetIdx(0).isNull());
    // Keys are kept without trailing blanks: "AB  " comes back as "AB" and is found by "AB" or "AB
    // ", but not by "ab".
    source.AddItem(Value("AB  "), "PRIMERO");
    source.AddItem(Value("CD"), "SEGUNDO");
    source.AddItem(Value("EF"), "TERCERO");
    EXPECT_EQ(source.GetOrd(Value("AB")), 0);
    EXPECT_EQ(source.GetOrd(Value("AB   ")), 0);
    EXPECT_EQ(source.GetOrd(Value("ab")), -1);  // case counts
    EXPECT_EQ(source.GetIdx(0), Value("AB"));

    // The position argument counts from 1, so 1 puts NUEVO before PRIMERO and shifts every key:
    // position 0 now gives ZZ and position 1 gives AB.
    source.AddItem(Value("ZZ"), "NUEVO", 1);
    EXPECT_EQ(entries(combo), QStringList({"NUEVO", "PRIMERO", "SEGUNDO", "TERCERO"}));
    EXPECT_EQ(source.GetIdx(0), Value("ZZ"));
    EXPECT_EQ(source.GetIdx(1), Value("AB"));
    EXPECT_EQ(source.Count(), 4);

    // Out-of-range positions give null from GetIdx and empty text from iText, where 0 is out of
    // range since iText counts from 1; iValue(5) gives an empty text Value, not null, and
    // iValue(2) is the second entry, AB.
    EXPECT_TRUE(source.GetIdx(-1).isNull());
    EXPECT_TRUE(source.GetIdx(source.Count()).isNull());
    EXPECT_EQ(source.iText(0), "");
    EXPECT_EQ(source.iText(5), "");
    EXPECT_EQ(source.iValue(5), Value(QString()));
    EXPECT_EQ(source.iValue(2), Value("AB"));

    // Removing an unknown key shows "Invalid Combo Key" and leaves all four entries.
    MsgBoxSeam::queueAnswer(qzui::vbOK);
    source.RemoveItem(Value("XX"));
    ASSERT_EQ(MsgBoxSeam::shown().size(), 1);
    EXPECT_EQ(MsgBoxSeam::takeShown()[0].prompt, "Invalid Combo Key");
    EXPECT_EQ(source.Count(), 4);

    // Removing CD drops SEGUNDO from the control and from the lookups; EF is still found after the
    // shift.
    source.RemoveItem(Value("CD"));
    EXPECT_EQ(source.Count(), 3);
    EXPECT_EQ(entries(combo), QStringList({"NUEVO", "PRIMERO", "TERCERO"}));
    EXPECT_EQ(source.GetText(Value("EF")), "TERCERO");

    // Renaming the selected entry.
    source.SetIdx(Value("EF"));
    // Text(...) on the selected entry renames it both in the control and in the key-to-description
    // lookup.
    source.Text("TERCERO BIS");
    EXPECT_EQ(combo.currentText(), "TERCERO BIS");
    EXPECT_EQ(source.GetText(Value("EF")), "TERCERO BIS");

    // Clear empties the control and the lookups, so neither the key nor the renamed description is
    // found.
    source.Clear();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(source.GetOrd(Value("EF")), -1);
    EXPECT_EQ(source.GetOrdText("TERCERO BIS"), -1);
}

// A QListWidget is taken as the list kind; SetIdx moves currentRow to the key's zero-based
// position, and an unknown key leaves Value null.
TEST(DataSourceFixedItems, ListBox) {
    QListWidget list;
    QZDCJET source;
    source.SourceControl(&list);
    EXPECT_EQ(source.Kind(), QZDCTYPE_MOD::KindList);
    source.Clear();
    for (int i = 1; i <= 3; ++i) source.AddItem(Value(i), QStringLiteral("CATEGORIA %1").arg(i));
    EXPECT_TRUE(source.Value().isNull());
    source.SetIdx(Value(2));
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(source.Value(), Value(2));
    EXPECT_EQ(source.Text(), "CATEGORIA 2");
    source.SetIdx(Value(7));
    EXPECT_TRUE(source.Value().isNull());
}

// A control of the kinds no form binds, to hold the data source to its contract with them.
class FakeListControl : public QObject, public QzListControl {
public:
    // Implements QzListControl with a kind given at construction; items, the shown text and the
    // last value set are public so tests can read exactly what the data source sent.
    explicit FakeListControl(Integer kind) : kind_(kind) {}
    Integer qzListKind() const override { return kind_; }
    void removeAll() override { items.clear(); }
    // An index outside 0..size appends, otherwise the text is inserted there, so both adding and
    // inserting can be checked.
    void addItem(const QString& text, int i) override {
        if (i < 0 || i > items.size())
            items.append(text);
        else
            items.insert(i, text);
    }
    void removeItem(int i) override { items.removeAt(i); }
    QString itemText(int i) const override { return items.value(i); }
    QString text() const override { return shown; }
    void setText(const QString& t) override { shown = t; }
    // Keeps the value and shows its text form, like a control that displays the chosen entry.
    void setValue(const Value& v) override {
        value = v;
        shown = v.toText();
    }
    QStringList items;
    QString shown;
    Value value;

private:
    Integer kind_;
};

TEST(DataSourceOtherControls, KeyedDropDownsAndGridColumn) {
    // A value drop-down receives each item as "key;text" and, on SetIdx, the description through
    // setValue; an unknown key sends an empty text Value.
    FakeListControl dropDown(QZDCTYPE_MOD::KindValueDropDown);
    QZDCJET six;
    six.SourceControl(&dropDown);
    EXPECT_EQ(six.Kind(), QZDCTYPE_MOD::KindValueDropDown);
    six.Clear();
    six.AddItem(Value(1), "CAJA DE AHORRO");
    six.AddItem(Value(2), "CUENTA CORRIENTE");
    EXPECT_EQ(dropDown.items, QStringList({"1;CAJA DE AHORRO", "2;CUENTA CORRIENTE"}));
    six.SetIdx(Value(2));
    EXPECT_EQ(dropDown.value, Value("CUENTA CORRIENTE"));
    EXPECT_EQ(six.Value(), Value(2));
    six.Text("CTA CTE");
    EXPECT_EQ(six.GetText(Value(2)), "CTA CTE");
    EXPECT_EQ(dropDown.shown, "CTA CTE");
    six.SetIdx(Value(9));
    EXPECT_EQ(dropDown.value, Value(QString()));

    // A plain drop-down with a secondary QLineEdit: the description of the chosen key is written
    // into the line edit, and Value and Text report the chosen pair.
    FakeListControl partnered(QZDCTYPE_MOD::KindDropDown);
    QLineEdit shownBox;
    QZDCJET four;
    four.SourceControl(&partnered);
    four.SecondaryControl(&shownBox);
    four.Clear();
    four.AddItem(Value("RB"), "AGENTE DE RETENCION");
    four.SetIdx(Value("RB"));
    EXPECT_EQ(shownBox.text(), "AGENTE DE RETENCION");
    EXPECT_EQ(four.Value(), Value("RB"));
    EXPECT_EQ(four.Text(), "AGENTE DE RETENCION");

    // A grid column receives descriptions only, and an unknown key sets a null Value, unlike the
    // value drop-down's empty text.
    FakeListControl column(QZDCTYPE_MOD::KindGridColumn);
    QZDCJET three;
    three.SourceControl(&column);
    three.Clear();
    three.AddItem(Value(1), "P.R.A.M.");
    three.AddItem(Value(3), "RESTO");
    EXPECT_EQ(column.items, QStringList({"P.R.A.M.", "RESTO"}));
    three.SetIdx(Value(3));
    EXPECT_EQ(column.value, Value("RESTO"));
    three.SetIdx(Value(2));
    EXPECT_TRUE(column.value.isNull());

    // A QObject with no list interface is KindOther, and FillControl fails for it.
    QObject plain;
    QZDCJET other;
    other.SourceControl(&plain);
    EXPECT_EQ(other.Kind(), QZDCTYPE_MOD::KindOther);
    EXPECT_EQ(other.FillControl(), QZDCJET::FillFailed);
}

}  // namespace
