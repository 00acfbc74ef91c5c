// The return list's columns at the size it opens: eleven sequences of one month each show their
// period whole beside the widest stored amounts, and every shown column is in view.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QtMath>
#include <QStyle>
#include <algorithm>

#include "monthly_return/lists/WFRM01P.h"
#include "platform/grid/DataGrid.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

namespace return_list_columns_test {

using qztest::ReturnKey;
using C = ReturnList::Column;

// Checks that WFRM01P opens with columns wide enough for their widest content and all of them
// inside the grid. One taxpayer gets sequences 0 to 10 of October 2026, and the last sequence
// holds the largest amounts. Inside the shown callback, every visible cell except CMarc1 is
// measured against its column, the CRegistro texts are collected, and the right edge of the
// visible columns is compared with the viewport. The callback then cancels the form, so QZObjDsp
// returns and the collected periods are checked outside it.
TEST(ReturnListColumns, ElevenSequencesOfAMonthShowTheirPeriodsWholeAndEveryColumnInView) {
    FormDriver::keepProgramOpen();
    qztest::ReturnFixture data;
    const Currency cuit = qztest::cuitOf(20111111112);
    data.addTaxpayer(cuit, {{"IbRazon", QStringLiteral("ONCE SECUENCIAS SA")}});
    // Sequence 10 gives the two-digit suffix, so "2026/10-10" is the longest period text in the
    // list.
    for (Integer s = 0; s <= 10; ++s) {
        // Ordinary values, and on the last sequence the widest a return stores.
        const bool widest = s == 10;
        const char* amount = widest ? "-12345678.91" : "1234.50";
        data.addHeader({cuit, 2026, 10, s}, {{"DJMMarc1", QStringLiteral("N")},
                                             {"DJMExenta", qztest::money(amount)},
                                             {"DJMBImp", qztest::money(amount)},
                                             {"DJMIDet", qztest::money(amount)},
                                             {"DJMSAnt", qztest::money(widest ? "12779827.67" : "10.00")},
                                             {"DJMTotal", qztest::money(amount)},
                                             {"DJMInteres", qztest::money(amount)},
                                             {"DJMDepTotal", qztest::money(amount)}});
    }
    FormDriver driver;
    QStringList periods;
    driver.whenShown(QStringLiteral("WFRM01P"), [&] {
        auto& list = QzForm::instance<WFRM01P>();
        qzgrid::DataGrid& grid = *list.grid();
        FormDriver::settle();
        // This is the room a cell needs besides its text: twice the focus-frame margin plus one,
        // and one more pixel when grid lines are drawn. A margin of 2 with lines gives 2*(2+1)+1 =
        // 7.
        const int margins =
            2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) +
            (grid.showGrid() ? 1 : 0);
        const QFontMetricsF fm(grid.font());
        for (int r = 0; r < grid.Rows(); ++r) {
            for (int c = 0; c < grid.ColumnCount(); ++c) {
                if (!grid.Columns(c).Visible() || c == C::CMarc1) continue;
                const QString shown = grid.Columns(c).CellText(r);
                if (c == C::CRegistro) periods << shown;
                // The text advance is fractional and is rounded up, so 57.2 pixels counts as 58
                // before the margins are added.
                EXPECT_LE(qCeil(fm.horizontalAdvance(shown)) + margins, grid.columnWidth(c))
                    << "row " << r << " cuts " << shown.toStdString();
            }
        }
        int right = 0;
        for (int c = 0; c < grid.ColumnCount(); ++c)
            if (grid.Columns(c).Visible())
                right = std::max(right, grid.columnViewportPosition(c) + grid.columnWidth(c));
        EXPECT_LE(right, grid.viewport()->width()) << "a column opens past the grid's edge";
        FormDriver::click(QStringLiteral("WFRM01P"), "Btn_cancel");
    });
    Currency given = cuit;
    WFRM01P::QZObjDsp(given);
    EXPECT_FALSE(driver.watchdogFired());
    // ASSERT stops the test when the count is wrong, so first() and last() are never read from an
    // empty list.
    ASSERT_EQ(periods.size(), 11);
    EXPECT_EQ(periods.first(), "2026/10-0");
    EXPECT_EQ(periods.last(), "2026/10-10");
}

}  // namespace return_list_columns_test
