// The new sequence and its copy of deductions on a real data file: which sequence is made, what
// is copied and how it is numbered, the totals and texts of each kind, and a copy that fails
// half-way leaving nothing behind.
#include <gtest/gtest.h>

#include "deductions/workspace/PNUEVASEC_MOD.h"
#include "frame/MainForm.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;
// Three sequences of November 2012. Only 0 and 1 exist at the start, and 2 is the one the copy is
// expected to make.
const ReturnKey Seq0{CompanyCuit, 2012, 11, 0}, Seq1{CompanyCuit, 2012, 11, 1},
    Seq2{CompanyCuit, 2012, 11, 2};

// 2012/11 sequences 0 and 1; sequence 1 carries retentions 2, 5 and 9, bank collections 3 and
// 4, one previous balance and one deduction by law, and no perception.
void addPeriod(ReturnFixture& data) {
    data.addTaxpayer(CompanyCuit, {{"IbRazon", "LA EMPRESA SA"}});
    data.addNomenclature(620, {{"ActAlic12", money("3.5")}});
    data.addActivity(CompanyCuit, 1, 620);
    // Sequence 1 differs from sequence 0 in every total, so values copied from it can be told
    // apart.
    data.addHeader(Seq0, {{"DJMIDet", money("500")}, {"DJMTotal", money("500")}});
    data.addHeader(Seq1, {{"DJMIDet", money("700")},
                          {"DJMTotal", money("400")},
                          {"DJMInteres", money("12")},
                          {"DJMDepTotal", money("412")}});
    // The single activity line is 20000 at rate 3.5, which gives 700, the same value as sequence
    // 1's DJMIDet.
    data.addLine(Seq1, 1, {{"DJAImp", money("20000")}});
    // Retentions are numbered 2, 5 and 9 so that renumbering from 1 shows. The middle one has a
    // Null date, and their amounts add up to 60.75.
    const struct {
        int number;
        const char* agent;
        qzdb::Value date;
        const char* amount;
    } retentions[] = {{2, "A1", ymd(2012, 11, 3), "10.50"},
                      {5, "B2", qzdb::Value(), "20"},
                      {9, "C3", ymd(2012, 11, 28), "30.25"}};
    for (const auto& r : retentions)
        data.addReturnRow("IBDJRETEN", Seq1,
                          {{"DJRETNro", r.number},
                           {"DJRETAgente", r.agent},
                           {"DJRETNCons", cuitOf(1000 + r.number)},
                           {"DJRETACons", 2012},
                           {"DJRETFec", r.date},
                           {"DJRETImp", money(r.amount)},
                           {"DJRETSuc", r.number * 10}});
    // The two bank collections add up to 11.30.
    data.addReturnRow("IBDJBANCA", Seq1,
                      {{"DJBANNro", 3},
                       {"DJBANFec", ymd(2012, 11, 5)},
                       {"DJBANImp", money("5.10")},
                       {"CBUNro", "0140000000000000000001"}});
    data.addReturnRow("IBDJBANCA", Seq1,
                      {{"DJBANNro", 4},
                       {"DJBANFec", ymd(2012, 11, 20)},
                       {"DJBANImp", money("6.20")},
                       {"CBUNro", "0140000000000000000002"}});
    data.addReturnRow("IBSALDO", Seq1,
                      {{"IbSaldoNro", 1}, {"IbSaldoImp", money("40")}, {"IbSaldoDesc", "OCT"}});
    data.addReturnRow("IBDESGRA", Seq1,
                      {{"IbDesgraNro", 4}, {"IbDesgraImp", money("3")}, {"IbDesgraLey", "L1"}});
}

// The five kind flags follow the order of Tables. In the cases below, 1 ticks a kind, and 0 or 2
// leave it unticked.
struct Options {
    Integer xopc = 0, xopc1 = 0, kinds[5] = {0, 0, 0, 0, 0}, stop = 0;
};

// Passes every option in order to PNUEVASEC_MOD.
bool copy(ReturnKey source, Options o) {
    return PNUEVASEC_MOD::Execute(source.cuit, source.year, source.month, source.sequence, o.xopc, o.xopc1,
                                  o.kinds[0], o.kinds[1], o.kinds[2], o.kinds[3], o.kinds[4], o.stop);
}

// Every field of a table's rows of one return, one text per row in key order.
QStringList rowsOf(const QString& table, const ReturnKey& k, const QString& skipField = QString()) {
    // Reads the whole table through the global Qz_db and filters by key in code. Leaving out
    // DJMSec and skipField lets rows of different sequences compare as equal text.
    auto rs = Qz_db->OpenRecordset(table, qzdb::dbReadOnly);
    QStringList rows;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
        if (rs->Field("IbCuit").toCurrency() != k.cuit || rs->Field("DJMAno").toInteger() != k.year ||
            rs->Field("DJMMes").toInteger() != k.month || rs->Field("DJMSec").toInteger() != k.sequence)
            continue;
        QStringList cells;
        for (const QString& f : rs->FieldNames())
            if (f != skipField && f != "DJMSec") cells << f + "=" + rs->Field(f).debugText();
        rows << cells.join(' ');
    }
    return rows;
}

// In the same order as the kind flags in Options and as `copied` in the cases.
const char* const Tables[] = {"IBDJRETEN", "IBDJPERCEP", "IBDJBANCA", "IBSALDO", "IBDESGRA"};

}  // namespace

// xopc 1 with xopc1 0 copies nothing, even with every kind ticked. With xopc1 1, the ticked kinds
// are copied, and sequence 1 has no perception to copy. Ticking only perceptions still writes the
// totals and sets the panel text, even though nothing is copied.
TEST(NewSequence, WhichSequenceIsMadeWhatIsCopiedAndWhichTotalsRun) {
    struct Case {
        const char* what;
        Options options;
        int copied[5];       // rows of each kind in sequence 2
        const char* text;    // panel 3 at the end
        bool totalsWritten;  // the deduction totals of sequence 2 were written (not Null)
    };
    const Case cases[] = {
        {"nothing taken over", {1, 0, {1, 1, 1, 1, 1}, 0}, {0, 0, 0, 0, 0}, "", false},
        {"import, no kind ticked", {0, 1, {0, 0, 0, 0, 0}, 0}, {0, 0, 0, 0, 0}, "", false},
        {"perceptions over none",
         {0, 1, {0, 1, 0, 0, 0}, 0},
         {0, 0, 0, 0, 0},
         "No se Importa Percepciones",
         true},
        {"all five kinds",
         {0, 1, {1, 1, 1, 1, 1}, 0},
         {3, 0, 2, 1, 1},
         "Importa Desgravaciones Anterior",
         true},
        {"a greyed kind is not ticked", {0, 1, {2, 0, 0, 0, 0}, 0}, {0, 0, 0, 0, 0}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReturnFixture data;
        FormDriver driver;
        StandInPanels panels;  // PPRC02_MOD's own call of the dialog
        addPeriod(data);
        EXPECT_TRUE(copy(Seq1, c.options));
        // Sequence 2 is made, starting as a new sequence does: its balance is its determined tax.
        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", Seq2), 1);
        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", ReturnKey{CompanyCuit, 2012, 11, 3}), 0);
        // Without written totals, DJMTotal is 700.
        if (!c.totalsWritten) {
            EXPECT_EQ(data.headerField(Seq2, "DJMTotal").toCurrency(), money("700"));
        }
        // The source's DJMDepTotal of 412 is not carried over in any case.
        EXPECT_EQ(data.headerField(Seq2, "DJMDepTotal").toCurrency(), Currency());
        EXPECT_EQ(data.rowsOfReturn("IBDJACT", Seq2), 1);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(data.rowsOfReturn(Tables[k], Seq2), c.copied[k]) << Tables[k];
        // DJMPercep is non-Null exactly in the cases whose totals were written.
        EXPECT_EQ(!data.headerField(Seq2, "DJMPercep").isNull(), c.totalsWritten);
        EXPECT_EQ(MainForm::instance()->panelText(3), QString::fromUtf8(c.text));
        // The source and the sequence before it are untouched.
        EXPECT_EQ(data.rowsOfReturn("IBDJRETEN", Seq1), 3);
        EXPECT_EQ(data.headerField(Seq1, "DJMTotal").toCurrency(), money("400"));
        EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
    }
}

// Source numbers 2, 5 and 9 become 1, 2 and 3, and 3 and 4 become 1 and 2, keeping the source
// order.
TEST(NewSequence, EachKindIsNumberedFromOneInSourceOrderWithEveryOtherFieldAsStored) {
    ReturnFixture data;
    FormDriver driver;
    StandInPanels panels;
    addPeriod(data);
    const QStringList retentions = rowsOf("IBDJRETEN", Seq1, "DJRETNro");
    const QStringList collections = rowsOf("IBDJBANCA", Seq1, "DJBANNro");
    ASSERT_TRUE(copy(Seq1, {0, 1, {1, 0, 1, 0, 0}, 0}));
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", Seq2), (QList<int>{1, 2, 3}));
    EXPECT_EQ(data.numbersOfReturn("IBDJBANCA", "DJBANNro", Seq2), (QList<int>{1, 2}));
    // Every field but the sequence and the number as in the source; the Null date comes empty.
    QStringList expected = retentions;
    // Entry 1 is source retention 5, the one with the Null date, which arrives as an empty Date.
    expected[1].replace("DJRETFec=Null", "DJRETFec=" + qzdb::Value(Date()).debugText());
    EXPECT_EQ(rowsOf("IBDJRETEN", Seq2, "DJRETNro"), expected);
    EXPECT_EQ(rowsOf("IBDJBANCA", Seq2, "DJBANNro"), collections);
    // 10.50 + 20 + 30.25 = 60.75, and 5.10 + 6.20 = 11.30.
    EXPECT_EQ(data.headerField(Seq2, "DJMReten").toCurrency(), money("60.75"));
    EXPECT_EQ(data.headerField(Seq2, "DJMBanca").toCurrency(), money("11.30"));
    // Here, as in the all-five case, panel 3 names the last ticked kind in Tables order.
    EXPECT_EQ(MainForm::instance()->panelText(3), QString::fromUtf8("Importa Bancarización"));
}

TEST(NewSequence, WithTheStopFlagTheCopyGoesIntoTheNewestSequenceAndNoneIsMade) {
    ReturnFixture data;
    FormDriver driver;
    addPeriod(data);
    // Sequence 2 already exists before the copy.
    data.addHeader(Seq2, {{"DJMIDet", money("700")}, {"DJMTotal", money("700")}});
    Options o{0, 1, {1, 0, 0, 0, 0}, 1};
    ASSERT_TRUE(copy(Seq1, o));
    // Still three headers (0, 1 and 2): no sequence was made.
    EXPECT_EQ(data.rowCount("IBDJMAE"), 3);
    EXPECT_EQ(data.numbersOfReturn("IBDJRETEN", "DJRETNro", Seq2), (QList<int>{1, 2, 3}));
    // 700 - 60.75 = 639.25: the copied retentions are subtracted from the existing total.
    EXPECT_EQ(data.headerField(Seq2, "DJMTotal").toCurrency(), money("639.25"));
}

// The creation, the copies and the totals reach the disk together or not at all.
TEST(NewSequence, ACopyFailingHalfWayLeavesNoNewSequenceAndNoCopiedRow) {
    int failures = 0;
    // Each budget gets a fresh fixture. A budget large enough for the copy to finish is skipped
    // after its queued answer is cleared, and the final check requires at least one budget to have
    // failed.
    for (int64_t budget : {0, 4000, 8000, 12000, 16000}) {
        ReturnFixture data;
        FormDriver driver;
        StandInPanels panels;
        addPeriod(data);
        // A snapshot of every return row, compared with the rows after a failure.
        const QStringList before = data.returnRows();
        bool copied = true;
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        const bool full = data.runOnFullDisk(budget, [&] {
            copied = copy(Seq1, {0, 1, {1, 1, 1, 1, 1}, 0});
            // The failing copy leaves no transaction open.
            EXPECT_EQ(Qz_db->transactionLevel(), 0);
        });
        if (!full) {
            qzui::MsgBoxSeam::clear();
            continue;
        }
        ++failures;
        EXPECT_FALSE(copied) << budget;
        EXPECT_EQ(qzui::MsgBoxSeam::takeShown().size(), 1) << budget;
        // The rows match the snapshot, and sequence 2 has no row of any kind.
        EXPECT_EQ(data.returnRows(), before) << budget;
        for (const char* t : Tables) EXPECT_EQ(data.rowsOfReturn(t, Seq2), 0) << t << " " << budget;
    }
    EXPECT_GT(failures, 0);
}
