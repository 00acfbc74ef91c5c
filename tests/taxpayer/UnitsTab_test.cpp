// The "Habitaciones y/o Plazas" tab of the taxpayer sheet through its real widgets on a real
// data file: the lines of every activity with their categories and monthly minimums, lines
// whose activity or category is missing, the unit form opened from the tab (confirmed or
// cancelled, the activity's minimum is recomputed and the lists reload), typed monthly
// values that live only until the next reload, loading by pages, and the help key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "platform/forms/TextFit.h"
#include "platform/grid/DataGrid.h"
#include "runtime/clsQZShell.h"
#include "support/FormDriver.h"
#include "taxpayer/TaxpayerFixture.h"
#include "taxpayer/UnitsTab.h"
#include "taxpayer/WDATOS2.h"
#include "BuildPaths.h"

using namespace taxpayer_test;
using qzdb::Value;

namespace {

const QString UnitsSheet = QStringLiteral("WDATOS2");
const QString UnitsForm = QStringLiteral("TIBUNIDAD");
const Currency Cuit = cuit(20123456786LL);

Currency moneyOf(const char* text) {
    return Currency::fromText(QString::fromUtf8(text));
}

WDATOS2& unitsSheet() {
    return QzForm::instance<WDATOS2>();
}
UnitsTab& unitsTab() {
    return *unitsSheet().unitsTab();
}
qzgrid::DataGrid& unitsGrid() {
    return *unitsTab().ctrS96gs;
}

// Types into the grid's current cell as the user does, key by key to whatever has the focus
// (the cell's editor once the first key opened it).
void typeInCell(const QString& text) {
    for (QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

// The visible cells of a row, "Código" to "MinMensual2013".
QStringList rowTexts(int row) {
    QStringList texts;
    for (int c = UnitsTab::ColActCod; c <= UnitsTab::ColMonthly2013; ++c)
        texts << unitsGrid().Columns(c).CellText(row);
    return texts;
}

Currency activityMinimum(int activity) {
    return valueOf("SELECT IbActivMinAnual FROM IBACTIV WHERE IbCuit = ? AND IbActivNro = ?",
                   {Cuit, activity})
        .toCurrency();
}

class UnitsTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        addRow("IBMAE",
               {{"IbCuit", Cuit}, {"IbRazon", "PEREZ JUAN"}, {"IbLetra", "A"}, {"IbPers", 1}, {"IbMop", 1}});
        addActivity(1, 551021);
        addActivity(2, 551022);
        addCategory(901, "HAB SIMPLE", "1000", "1200");
        addCategory(902, "HAB DOBLE", "100", "0");
    }
    void TearDown() override { QzForm::discardAll(); }

    static void addActivity(int nro, int code) {
        addRow(
            "IBACTIV",
            {{"IbCuit", Cuit}, {"IbActivNro", nro}, {"ActCod", code}, {"IbActivMinAnual", moneyValue("1")}});
    }
    static void addCategory(int minNro, const char* name, const char* perUnit, const char* perUnit2013) {
        addRow("MINESP", {{"MinNro", minNro},
                          {"MinAct", 551021},
                          {"MinCateg", name},
                          {"MinImp", moneyValue(perUnit)},
                          {"MinImp2013", moneyValue(perUnit2013)}});
    }
    static void addLine(int activity, int unit, int minNro, const Fields& more = {},
                        const Currency& c = Cuit) {
        addRow("IBUNIDAD",
               Fields{{"IbCuit", c}, {"IbActivNro", activity}, {"UniNro", unit}, {"MinNro", minNro}} + more);
    }

    // Opens the sheet on the taxpayer with the units tab shown, runs the steps and closes it.
    void open(const std::function<void()>& steps) {
        openSheetOnTab(d, Cuit, 2, [&] {
            steps();
            EXPECT_NE(FormDriver::form(UnitsSheet), nullptr) << "the steps closed the sheet";
        });
        EXPECT_EQ(FormDriver::form(UnitsSheet), nullptr);
    }

    qztest::DataFolder folder;
    FormDriver d;
};

}  // namespace

TEST_F(UnitsTabTest, ATaxpayerWithoutLinesShowsAnEmptyListAndTheButtonOpensNothing) {
    addLine(1, 1, 901, {{"UniCant", 3}}, cuit(20123456787LL));  // another taxpayer's
    open([] {
        EXPECT_EQ(unitsGrid().Rows(), 0);
        EXPECT_EQ(unitsTab().selectedUnit, 0);
        FormDriver::click(UnitsSheet, "Btn_modificar2");
        QString id = "ModificaHab";
        unitsSheet().QZDspMnu(id);
        EXPECT_EQ(FormDriver::form(UnitsForm), nullptr);
    });
    EXPECT_EQ(activityMinimum(1), moneyOf("1"));
}

TEST_F(UnitsTabTest, LinesAreListedActivityByActivityWithCategoriesAndMonthlyMinimums) {
    // Added out of key order; a line of a missing category and one of a missing activity.
    addLine(2, 2, 999, {{"UniCant", 2}, {"UniMinimo", moneyValue("5")}});
    addLine(2, 1, 902);  // as the activity form creates it: Null quantity and minimums
    addLine(3, 1, 901);
    addLine(1, 2, 902,
            {{"UniCant", 1}, {"UniMinimo", moneyValue("100")}, {"UniMinimo2013", moneyValue("0")}});
    addLine(1, 1, 901,
            {{"UniCant", 3}, {"UniMinimo", moneyValue("3000")}, {"UniMinimo2013", moneyValue("3600")}});
    open([] {
        ASSERT_EQ(unitsGrid().Rows(), 5);
        const QList<QStringList> expected = {
            {"551021", "HAB SIMPLE", "3", "1000.00", "3000.00", "250.00", "1200.00", "3600.00", "300.00"},
            {"551021", "HAB DOBLE", "1", "100.00", "100.00", "8.33", "0.00", "0.00", "0.00"},
            {"551022", "HAB DOBLE", "0", "100.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
            {"551022", "", "2", "0.00", "5.00", "0.42", "0.00", "0.00", "0.00"},
            {"0", "HAB SIMPLE", "0", "1000.00", "0.00", "0.00", "1200.00", "0.00", "0.00"},
        };
        for (int r = 0; r < expected.size(); ++r) EXPECT_EQ(rowTexts(r), expected[r]) << r;
        for (int c = UnitsTab::ColCuit; c <= UnitsTab::ColUnit; ++c)
            EXPECT_FALSE(unitsGrid().Columns(c).Visible()) << c;
        // After the load the first line is selected; a row change selects another.
        EXPECT_EQ(unitsTab().selectedActivity, 1);
        EXPECT_EQ(unitsTab().selectedUnit, 1);
        unitsGrid().setFocus();
        unitsGrid().setRow(1);
        EXPECT_EQ(unitsTab().selectedActivity, 1);
        EXPECT_EQ(unitsTab().selectedUnit, 2);
        EXPECT_EQ(unitsTab().rowValue(UnitsTab::ColMonthly).toCurrency(), moneyOf("8.3333"));
        unitsGrid().setRow(3);
        EXPECT_EQ(unitsTab().selectedActivity, 2);
        EXPECT_EQ(unitsTab().selectedUnit, 2);
        EXPECT_EQ(unitsTab().rowValue(UnitsTab::ColMonthly).toCurrency(), moneyOf("0.4167"));
    });
}

TEST_F(UnitsTabTest, TheUnitFormConfirmedFromTheTabWritesTheLineAndTheListShowsIt) {
    addLine(1, 1, 901);
    addLine(1, 2, 902, {{"UniCant", 1}, {"UniMinimo", moneyValue("100")}});
    open([&] {
        unitsGrid().setFocus();
        unitsGrid().setRow(1);
        d.whenShown(UnitsForm, [] {
            auto* quantity = FormDriver::control<QLineEdit>(UnitsForm, "edtQZA101");
            quantity->setFocus();
            quantity->selectAll();
            QTest::keyClicks(quantity, "12");
            FormDriver::click(UnitsForm, "Btn_enter");
        });
        FormDriver::click(UnitsSheet, "Btn_modificar2");
        EXPECT_EQ(FormDriver::form(UnitsForm), nullptr);
        // Reloaded: the first line is current again and the changed one shows its values.
        EXPECT_EQ(unitsTab().selectedUnit, 1);
        EXPECT_EQ(rowTexts(1), QStringList({"551021", "HAB DOBLE", "12", "100.00", "1200.00", "100.00",
                                            "0.00", "0.00", "0.00"}));
        EXPECT_EQ(unitsTab().activityMinimum, moneyOf("100"));
    });
    EXPECT_EQ(activityMinimum(1), moneyOf("100"));
}

TEST_F(UnitsTabTest, ACancelledFormStillRecomputesTheActivityAndReloadsTheLists) {
    addLine(1, 1, 901, {{"UniCant", 3}, {"UniMinimo", moneyValue("3000")}});
    open([&] {
        d.whenShown(UnitsForm, [] {
            // The line changes meanwhile; the form writes nothing.
            Qz_db->Execute("UPDATE IBUNIDAD SET UniCant = 4, UniMinimo = ? WHERE IbCuit = ?",
                           {moneyValue("4000"), Cuit});
            FormDriver::click(UnitsForm, "Btn_cancel");
        });
        QString id = "ModificaHab";
        unitsSheet().QZDspMnu(id);
        EXPECT_EQ(FormDriver::form(UnitsForm), nullptr);
        EXPECT_EQ(rowTexts(0).mid(2, 4), QStringList({"4", "1000.00", "4000.00", "333.33"}));
        EXPECT_FALSE(unitsSheet().reloadPending());
        for (const ListTab* t : unitsSheet().tabs()) EXPECT_FALSE(t->reloadMark);
    });
    EXPECT_EQ(activityMinimum(1), moneyOf("333.3333"));
    EXPECT_EQ(valueOf("SELECT IbActivTotalUni FROM IBACTIV WHERE IbCuit = ? AND IbActivNro = 1", {Cuit})
                  .toInteger(),
              4);
}

TEST_F(UnitsTabTest, ATypedMonthlyMinimumStaysInTheListOnlyUntilTheNextReload) {
    addLine(1, 1, 901, {{"UniCant", 3}, {"UniMinimo", moneyValue("3000")}});
    const QStringList before = dump("IBUNIDAD");
    open([] {
        unitsGrid().setFocus();
        unitsGrid().setRow(0);
        unitsGrid().setCol(UnitsTab::ColMonthly);
        typeInCell("12a5");
        unitsSheet().readListRows();
        EXPECT_EQ(unitsTab().rowValue(UnitsTab::ColMonthly).toCurrency(), moneyOf("125"));
        unitsGrid().setCol(UnitsTab::ColUnits);  // a locked cell takes nothing
        typeInCell("9");
        unitsSheet().readListRows();
        EXPECT_EQ(unitsTab().rowValue(UnitsTab::ColUnits).toInteger(), 3);
        QTest::keyClick(&unitsGrid(), Qt::Key_F5);
        EXPECT_EQ(unitsGrid().Columns(UnitsTab::ColMonthly).CellText(0), "250.00");
        EXPECT_EQ(unitsTab().rowValue(UnitsTab::ColMonthly).toCurrency(), moneyOf("250"));
    });
    EXPECT_EQ(dump("IBUNIDAD"), before);
}

TEST_F(UnitsTabTest, MoreThanAPageOfLinesLoadsAsTheGridScrolls) {
    for (int unit = 1; unit <= 250; ++unit) addLine(1, unit, 901, {{"UniCant", unit}});
    open([] {
        EXPECT_LE(unitsTab().scratchRowCount(), 101 + ListGrid::PageSize);
        EXPECT_FALSE(unitsTab().exhausted());
        unitsGrid().setFocus();
        unitsGrid().setRow(180);
        EXPECT_GT(unitsTab().scratchRowCount(), 181);
        QTest::keyClick(&unitsGrid(), Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(unitsTab().scratchRowCount(), 250);
        EXPECT_EQ(unitsGrid().Rows(), 250);
        EXPECT_EQ(unitsGrid().Columns(UnitsTab::ColUnits).CellText(249), "250");
        EXPECT_EQ(unitsGrid().Columns(UnitsTab::ColUnits).CellText(100), "101");
    });
}

TEST_F(UnitsTabTest, F1InAMonthlyColumnOpensTheSheetsHelp) {
    addLine(1, 1, 901, {{"UniCant", 3}});
    struct Case {
        int column;
        bool help;
    };
    open([] {
        for (const Case c : {Case{UnitsTab::ColMonthly, true}, Case{UnitsTab::ColMonthly2013, true},
                             Case{UnitsTab::ColAnnual, false}}) {
            ShellSeam::clear();
            unitsGrid().setFocus();
            unitsGrid().setCol(c.column);
            QTest::keyClick(&unitsGrid(), Qt::Key_F1);
            const auto requests = ShellSeam::takeRequests();
            ASSERT_EQ(requests.size(), c.help ? 1 : 0) << c.column;
            if (c.help) {
                EXPECT_TRUE(requests[0].target.endsWith("HLP_WDatos2.htm", Qt::CaseInsensitive));
            }
        }
    });
}

// The tab as the user sees it: its button's picture, every caption and column header whole.
// The picture is saved when QZ_SCREENSHOT_DIR names a folder.
TEST_F(UnitsTabTest, TheTabShowsItsPictureAndEveryCaptionWhole) {
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    addLine(1, 1, 901,
            {{"UniCant", 3}, {"UniMinimo", moneyValue("3000")}, {"UniMinimo2013", moneyValue("3600")}});
    open([] {
        EXPECT_FALSE(FormDriver::control<QPushButton>(UnitsSheet, "Btn_modificar2")->icon().isNull());
        EXPECT_EQ(qzui::clippedTexts(unitsSheet().frame(3)), QStringList());
        const QPixmap shot = unitsSheet().subWindow()->grab();
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) shot.save(QDir(dir).filePath("units-tab.png"));
    });
}
