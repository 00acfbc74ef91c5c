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

const QString Sheet = QStringLiteral("WDATOS2");
const QString Form = QStringLiteral("TIBUNIDAD");
const Currency Cuit = cuit(20123456786LL);

Value money(const char* text) {
    return Value(Currency::fromText(QString::fromUtf8(text)));
}
Currency moneyOf(const char* text) {
    return Currency::fromText(QString::fromUtf8(text));
}

WDATOS2& sheet() {
    return QzForm::instance<WDATOS2>();
}
UnitsTab& tab() {
    return *sheet().unitsTab();
}
qzgrid::DataGrid& grid() {
    return *tab().ctrS96gs;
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
        texts << grid().Columns(c).CellText(row);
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
        addRow("IBACTIV",
               {{"IbCuit", Cuit}, {"IbActivNro", nro}, {"ActCod", code}, {"IbActivMinAnual", money("1")}});
    }
    static void addCategory(int minNro, const char* name, const char* perUnit, const char* perUnit2013) {
        addRow("MINESP", {{"MinNro", minNro},
                          {"MinAct", 551021},
                          {"MinCateg", name},
                          {"MinImp", money(perUnit)},
                          {"MinImp2013", money(perUnit2013)}});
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
            EXPECT_NE(FormDriver::form(Sheet), nullptr) << "the steps closed the sheet";
        });
        EXPECT_EQ(FormDriver::form(Sheet), nullptr);
    }

    qztest::DataFolder folder;
    FormDriver d;
};

}  // namespace

TEST_F(UnitsTabTest, ATaxpayerWithoutLinesShowsAnEmptyListAndTheButtonOpensNothing) {
    addLine(1, 1, 901, {{"UniCant", 3}}, cuit(20123456787LL));  // another taxpayer's
    open([] {
        EXPECT_EQ(grid().Rows(), 0);
        EXPECT_EQ(tab().selectedUnit, 0);
        FormDriver::click(Sheet, "Btn_modificar2");
        QString id = "ModificaHab";
        sheet().QZDspMnu(id);
        EXPECT_EQ(FormDriver::form(Form), nullptr);
    });
    EXPECT_EQ(activityMinimum(1), moneyOf("1"));
}

TEST_F(UnitsTabTest, LinesAreListedActivityByActivityWithCategoriesAndMonthlyMinimums) {
    // Added out of key order; a line of a missing category and one of a missing activity.
    addLine(2, 2, 999, {{"UniCant", 2}, {"UniMinimo", money("5")}});
    addLine(2, 1, 902);  // as the activity form creates it: Null quantity and minimums
    addLine(3, 1, 901);
    addLine(1, 2, 902, {{"UniCant", 1}, {"UniMinimo", money("100")}, {"UniMinimo2013", money("0")}});
    addLine(1, 1, 901, {{"UniCant", 3}, {"UniMinimo", money("3000")}, {"UniMinimo2013", money("3600")}});
    open([] {
        ASSERT_EQ(grid().Rows(), 5);
        const QList<QStringList> expected = {
            {"551021", "HAB SIMPLE", "3", "1000.00", "3000.00", "250.00", "1200.00", "3600.00", "300.00"},
            {"551021", "HAB DOBLE", "1", "100.00", "100.00", "8.33", "0.00", "0.00", "0.00"},
            {"551022", "HAB DOBLE", "0", "100.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
            {"551022", "", "2", "0.00", "5.00", "0.42", "0.00", "0.00", "0.00"},
            {"0", "HAB SIMPLE", "0", "1000.00", "0.00", "0.00", "1200.00", "0.00", "0.00"},
        };
        for (int r = 0; r < expected.size(); ++r) EXPECT_EQ(rowTexts(r), expected[r]) << r;
        for (int c = UnitsTab::ColCuit; c <= UnitsTab::ColUnit; ++c)
            EXPECT_FALSE(grid().Columns(c).Visible()) << c;
        // After the load the first line is selected; a row change selects another.
        EXPECT_EQ(tab().selectedActivity, 1);
        EXPECT_EQ(tab().selectedUnit, 1);
        grid().setFocus();
        grid().setRow(1);
        EXPECT_EQ(tab().selectedActivity, 1);
        EXPECT_EQ(tab().selectedUnit, 2);
        EXPECT_EQ(tab().rowValue(UnitsTab::ColMonthly).toCurrency(), moneyOf("8.3333"));
        grid().setRow(3);
        EXPECT_EQ(tab().selectedActivity, 2);
        EXPECT_EQ(tab().selectedUnit, 2);
        EXPECT_EQ(tab().rowValue(UnitsTab::ColMonthly).toCurrency(), moneyOf("0.4167"));
    });
}

TEST_F(UnitsTabTest, TheUnitFormConfirmedFromTheTabWritesTheLineAndTheListShowsIt) {
    addLine(1, 1, 901);
    addLine(1, 2, 902, {{"UniCant", 1}, {"UniMinimo", money("100")}});
    open([&] {
        grid().setFocus();
        grid().setRow(1);
        d.whenShown(Form, [] {
            auto* quantity = FormDriver::control<QLineEdit>(Form, "edtQZA101");
            quantity->setFocus();
            quantity->selectAll();
            QTest::keyClicks(quantity, "12");
            FormDriver::click(Form, "Btn_enter");
        });
        FormDriver::click(Sheet, "Btn_modificar2");
        EXPECT_EQ(FormDriver::form(Form), nullptr);
        // Reloaded: the first line is current again and the changed one shows its values.
        EXPECT_EQ(tab().selectedUnit, 1);
        EXPECT_EQ(rowTexts(1), QStringList({"551021", "HAB DOBLE", "12", "100.00", "1200.00", "100.00",
                                            "0.00", "0.00", "0.00"}));
        EXPECT_EQ(tab().activityMinimum, moneyOf("100"));
    });
    EXPECT_EQ(activityMinimum(1), moneyOf("100"));
}

TEST_F(UnitsTabTest, ACancelledFormStillRecomputesTheActivityAndReloadsTheLists) {
    addLine(1, 1, 901, {{"UniCant", 3}, {"UniMinimo", money("3000")}});
    open([&] {
        d.whenShown(Form, [] {
            // The line changes meanwhile; the form writes nothing.
            Qz_db->Execute("UPDATE IBUNIDAD SET UniCant = 4, UniMinimo = ? WHERE IbCuit = ?",
                           {money("4000"), Cuit});
            FormDriver::click(Form, "Btn_cancel");
        });
        QString id = "ModificaHab";
        sheet().QZDspMnu(id);
        EXPECT_EQ(FormDriver::form(Form), nullptr);
        EXPECT_EQ(rowTexts(0).mid(2, 4), QStringList({"4", "1000.00", "4000.00", "333.33"}));
        EXPECT_FALSE(sheet().reloadPending());
        for (const ListTab* t : sheet().tabs()) EXPECT_FALSE(t->reloadMark);
    });
    EXPECT_EQ(activityMinimum(1), moneyOf("333.3333"));
    EXPECT_EQ(valueOf("SELECT IbActivTotalUni FROM IBACTIV WHERE IbCuit = ? AND IbActivNro = 1", {Cuit})
                  .toInteger(),
              4);
}

TEST_F(UnitsTabTest, ATypedMonthlyMinimumStaysInTheListOnlyUntilTheNextReload) {
    addLine(1, 1, 901, {{"UniCant", 3}, {"UniMinimo", money("3000")}});
    const QStringList before = dump("IBUNIDAD");
    open([] {
        grid().setFocus();
        grid().setRow(0);
        grid().setCol(UnitsTab::ColMonthly);
        typeInCell("12a5");
        sheet().readListRows();
        EXPECT_EQ(tab().rowValue(UnitsTab::ColMonthly).toCurrency(), moneyOf("125"));
        grid().setCol(UnitsTab::ColUnits);  // a locked cell takes nothing
        typeInCell("9");
        sheet().readListRows();
        EXPECT_EQ(tab().rowValue(UnitsTab::ColUnits).toInteger(), 3);
        QTest::keyClick(&grid(), Qt::Key_F5);
        EXPECT_EQ(grid().Columns(UnitsTab::ColMonthly).CellText(0), "250.00");
        EXPECT_EQ(tab().rowValue(UnitsTab::ColMonthly).toCurrency(), moneyOf("250"));
    });
    EXPECT_EQ(dump("IBUNIDAD"), before);
}

TEST_F(UnitsTabTest, MoreThanAPageOfLinesLoadsAsTheGridScrolls) {
    for (int unit = 1; unit <= 250; ++unit) addLine(1, unit, 901, {{"UniCant", unit}});
    open([] {
        EXPECT_LE(tab().scratchRowCount(), 101 + ListGrid::PageSize);
        EXPECT_FALSE(tab().exhausted());
        grid().setFocus();
        grid().setRow(180);
        EXPECT_GT(tab().scratchRowCount(), 181);
        QTest::keyClick(&grid(), Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(tab().scratchRowCount(), 250);
        EXPECT_EQ(grid().Rows(), 250);
        EXPECT_EQ(grid().Columns(UnitsTab::ColUnits).CellText(249), "250");
        EXPECT_EQ(grid().Columns(UnitsTab::ColUnits).CellText(100), "101");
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
            grid().setFocus();
            grid().setCol(c.column);
            QTest::keyClick(&grid(), Qt::Key_F1);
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
    addLine(1, 1, 901, {{"UniCant", 3}, {"UniMinimo", money("3000")}, {"UniMinimo2013", money("3600")}});
    open([] {
        EXPECT_FALSE(FormDriver::control<QPushButton>(Sheet, "Btn_modificar2")->icon().isNull());
        EXPECT_EQ(qzui::clippedTexts(sheet().frame(3)), QStringList());
        const QPixmap shot = sheet().subWindow()->grab();
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) shot.save(QDir(dir).filePath("units-tab.png"));
    });
}
