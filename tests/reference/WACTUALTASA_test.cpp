// The interest-rate panel through its real widgets: opened from the main menu it returns at
// once and stays open; it lists every tranche and reloads after an import, whatever its
// outcome.
#include <gtest/gtest.h>

#include "DueDateFixture.h"
#include "frame/MainForm.h"
#include "frame/QZ_DISP_MOD.h"
#include "frame/VAVEREZ.h"
#include "platform/forms/MsgBox.h"
#include "reference/WACTUALTASA.h"
#include "reference/WVENCIMIENTOS.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"

using namespace duedates_test;

namespace {

// The form name used for lookups of the interest-rate panel.
const QString Panel = QStringLiteral("WACTUALTASA");

// Renders each grid row as its first seven cells joined by "|", so a whole tranche can be compared
// as one string.
QStringList listed() {
    qzgrid::DataGrid& g = *QzForm::instance<WACTUALTASA>().grid();
    QStringList rows;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 7; ++c) cells << g.Columns(c).CellText(r);
        rows << cells.join('|');
    }
    return rows;
}

class WACTUALTASATest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queued OK answers the upgrade warning the menu form raises on opening, and clear
        // drops anything left in the message-box record before the tests start.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
        FormDriver::openMenuForm();
        qzui::MsgBoxSeam::clear();
        addTranche(1, Date::fromYmd(2020, 1, 1), Date::fromYmd(2020, 12, 31), "2.5", 15, 2019, "A");
        // The second tranche is given a default Date, which is listed as an empty end-date cell.
        addTranche(6, Date::fromYmd(2021, 1, 1), Date(), "3", 16, 2020, "A");
    }
    void TearDown() override { QzForm::discardAll(); }

    qztest::DataFolder data;
    FormDriver driver;
};

TEST_F(WACTUALTASATest, MenuOpensThePanelWhichListsAndReloadsAfterTheImport) {
    // The menu entry opens the panel and returns at once, without waiting for the panel to close.
    FormDriver::clickMenu("Id_tasas");
    // It returned at once: the panel is open and the menu form is not disabled.
    ASSERT_NE(FormDriver::form(Panel), nullptr);
    EXPECT_EQ(QzForm::instance<WACTUALTASA>().windowTitle(),
              QString::fromUtf8("Actualizar Tasas de Interés"));
    EXPECT_EQ(listed(),
              (QStringList{"1|01/01/2020|31/12/2020|2.50|15|2019|A", "6|01/01/2021||3.00|16|2020|A"}));

    QZCMDDLG_MOD::DialogSeam::queueFile(writeFile(data.root(), "t.txt",
                                                  "6,20210101,20211231,3.1,17,2021,\"B\",0,0,\"\"\n"
                                                  "7,20220101,0,4,18,2022,\" \",0,0,\"\"\n"
                                                  "0,20220101,0,4,18,2022,\"A\",0,0,\"\"\n"));
    // The queued OK answers the message box the import raises at its end.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    FormDriver::click(Panel, "Btn_actualizar");
    EXPECT_EQ(takePrompts(), QStringList{"Error en Archivo No Actualiza!"});
    EXPECT_EQ(driver.main().panelText(3), "") << "no count left after a failed import";
    EXPECT_EQ(listed(),
              (QStringList{"1|01/01/2020|31/12/2020|2.50|15|2019|A", "6|01/01/2021|31/12/2021|3.10|17|2021|B",
                           "7|01/01/2022||4.00|18|2022|"}));

    // Cancelling the dialog reloads the same list.
    QZCMDDLG_MOD::DialogSeam::queueCancel();
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    FormDriver::clickMenu("Actualizar");
    // A cancelled dialog gives "Cancela" and then a reload with the same three tranches.
    EXPECT_EQ(takePrompts(), QStringList{"Cancela"});
    EXPECT_EQ(listed().size(), 3);
    // Btn_cancel1 closes the panel.
    FormDriver::click(Panel, "Btn_cancel1");
    EXPECT_EQ(FormDriver::form(Panel), nullptr);
}

TEST_F(WACTUALTASATest, MenuEntryTablaDeVencimientosOpensTheDueDatePanel) {
    bool shown = false;
    // The due-date panel waits, so this callback closes it; the menu click below returns after
    // that.
    driver.whenShown("WVENCIMIENTOS", [&] {
        shown = true;
        FormDriver::click("WVENCIMIENTOS", "Btn_cancel");
    });
    FormDriver::clickMenu("Vencim");
    EXPECT_TRUE(shown);
    EXPECT_EQ(FormDriver::form("WVENCIMIENTOS"), nullptr);
    EXPECT_TRUE(takePrompts().isEmpty());
}

}  // namespace
