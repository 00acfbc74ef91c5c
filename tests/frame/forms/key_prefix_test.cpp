// A list of one key's rows: the lines of one return out of IBDJACT, whose neighbours in the
// index (another month, another sequence, another taxpayer) must never reach the list, also
// when the list pages and when the key changes between loads.
#include <gtest/gtest.h>

#include <QPushButton>

#include "frame/forms/WorkPanel.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

namespace {

using qztest::ReturnKey;

// A waiting panel that lists the IbActivNro numbers read from IBDJACT through the IIBDJACT index.
// Rows are limited by a key prefix built from key, and a single cancel button closes the panel.
class WKEYPROBE : public WorkPanel {
public:
    WKEYPROBE() : WorkPanel("WKEYPROBE") {
        list = new qzgrid::DataGrid(this);
        list->setObjectName("grid");
        list->setGeometry(10, 10, 300, 200);
        auto* cancel = new QPushButton(this);
        cancel->setObjectName("Btn_cancel");
        setCancelButton(cancel);
        addButton(cancel, [this] { requestClose(); });
        setSource("IBDJACT", "IIBDJACT");
        // The prefix lambda reads key each time it is called. A key changed between loads is
        // therefore used by the next load.
        setKeyPrefix([this] { return QList<qzdb::Value>{key.cuit, key.year, key.month, key.sequence}; });
        // paged is read when the panel is constructed, so a test must set it before the panel is
        // first built.
        setGrid(list, {{"IbActivNro", "Nro", qzfield::integer(4, "#0;-0"), 900, "A1", nullptr, true}}, paged);
    }
    // Collects column 0 of each grid row as an integer, in row order.
    QList<int> shown() const {
        QList<int> numbers;
        for (int r = 0; r < list->Rows(); ++r) numbers << list->Columns(0).CellText(r).toInt();
        return numbers;
    }
    // Shared by every panel instance. TearDown resets it so the paged setting does not leak into
    // the next test.
    static inline bool paged = false;
    ReturnKey key;
    qzgrid::DataGrid* list;
    using WorkPanel::displayWaiting;
    using WorkPanel::requestRefresh;
};

class KeyPrefixTest : public ::testing::Test {
protected:
    // All forms are discarded after each test, so the next test builds a new panel that reads the
    // current value of paged.
    void TearDown() override {
        WKEYPROBE::paged = false;
        QzForm::discardAll();
    }
    qztest::ReturnFixture data;
    const Currency A = qztest::cuitOf(20111111112), B = qztest::cuitOf(20222222223);
};

}  // namespace

TEST_F(KeyPrefixTest, OnlyTheLinesOfTheKeyAreListedAndANewKeyIsReadAtTheNextLoad) {
    const ReturnKey mine{A, 2013, 3, 1};
    for (const ReturnKey& k :
         {ReturnKey{A, 2013, 3, 0}, mine, ReturnKey{A, 2013, 4, 1}, ReturnKey{B, 2013, 3, 1}})
        for (int line = 1; line <= 3; ++line) data.addLine(k, line + 10 * k.month + 100 * k.sequence);
    FormDriver d;
    d.whenShown("WKEYPROBE", [&] {
        auto& p = QzForm::instance<WKEYPROBE>();
        EXPECT_EQ(p.shown(), (QList<int>{131, 132, 133}));
        p.key = ReturnKey{B, 2013, 3, 1};
        p.requestRefresh();
        EXPECT_EQ(p.shown(), (QList<int>{131, 132, 133}));
        EXPECT_EQ(p.scratchRowCount(), 3);
        p.key = ReturnKey{B, 2013, 3, 2};  // no such return: an empty list
        p.requestRefresh();
        // There are no lines for sequence 2, so the refresh leaves the list empty.
        EXPECT_EQ(p.scratchRowCount(), 0);
        p.key = ReturnKey{A, 2013, 4, 1};
        p.requestRefresh();
        EXPECT_EQ(p.shown(), (QList<int>{141, 142, 143}));
        FormDriver::click("WKEYPROBE", "Btn_cancel");
    });
    auto& p = QzForm::instance<WKEYPROBE>();
    p.key = mine;
    FormDriver::keepProgramOpen();
    // displayWaiting is called only after key is set, so the first load already reads the lines of
    // that key.
    p.displayWaiting();
}

// The key's 250 lines sit next to a line with another sequence and a line from another month. A
// paged list first holds fewer than 250 rows. Reading to the end must stop at exactly 250 rows,
// leaving out both neighbours.
TEST_F(KeyPrefixTest, APagedListReadToItsEndStopsAtTheLastLineOfTheKey) {
    const ReturnKey mine{A, 2013, 3, 0};
    for (int line = 1; line <= 250; ++line) data.addLine(mine, line);
    data.addLine(ReturnKey{A, 2013, 3, 1}, 1);
    data.addLine(ReturnKey{A, 2013, 2, 0}, 7);
    WKEYPROBE::paged = true;
    FormDriver d;
    d.whenShown("WKEYPROBE", [&] {
        auto& p = QzForm::instance<WKEYPROBE>();
        EXPECT_FALSE(p.exhausted());
        EXPECT_LT(p.scratchRowCount(), 250);
        p.list->MoveLast();
        EXPECT_TRUE(p.exhausted());
        EXPECT_EQ(p.scratchRowCount(), 250);
        FormDriver::click("WKEYPROBE", "Btn_cancel");
    });
    auto& p = QzForm::instance<WKEYPROBE>();
    p.key = mine;
    FormDriver::keepProgramOpen();
    p.displayWaiting();
}
