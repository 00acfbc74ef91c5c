// The deductions work panel through its real widgets on a real data file: the taxpayer combo,
// the returns listed with their totals, the Total cell typed over and brought back by F5, and
// each button: the form it opens with its parameters, the deletion, and the guards without a
// taxpayer or a return.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "deductions/workspace/WCARGARETPERBAN.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "runtime/clsQZShell.h"
#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

// The panel's form name, used both to find its widgets through FormDriver and to hook its showing
// with whenShown.
const QString DeductionsPanel = QStringLiteral("WCARGARETPERBAN");
using qztest::CompanyCuit;                   // returns 2012/11 sequences 0 and 1, 2012/12 sequence 0
const Currency Other = cuitOf(20111111112);  // one return 2013/01
// This taxpayer is chosen in the guard test, where a taxpayer is set but the grid has no row, so
// every button but Btn_nuevo must refuse.
const Currency None = cuitOf(27222222223);   // no return

// Every helper reaches the panel through this instance, so grid() and the selected fields read the
// same form that run() shows.
WCARGARETPERBAN& panel() {
    return QzForm::instance<WCARGARETPERBAN>();
}

qzgrid::DataGrid& grid() {
    return *panel().grid();
}

// The listed rows, each as its visible cells "Mes|Año|Sec.|Desg|Reten|Percep|Banca|SAnt|Total".
QStringList listed() {
    // The nine visible columns are read by position and trimmed. With no taxpayer chosen the grid
    // has no rows, so this returns an empty list, as the first test expects.
    QStringList rows;
    for (int r = 0; r < grid().Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 9; ++c) cells << grid().Columns(c).CellText(r).trimmed();
        rows << cells.join('|');
    }
    return rows;
}

void choose(const QString& name) {
    auto* combo = FormDriver::control<QComboBox>(DeductionsPanel, "dynQZVIbcuit");
    // ASSERT_GE in a void helper only returns from choose; the calling test goes on, but the
    // failure is still recorded.
    const int index = combo->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick. It is
    // emitted by hand so the panel reacts as it would to a choice made with the mouse.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void goToRow(int row) {
    // The grid gets focus before the row moves and the queue is settled afterwards, so the panel's
    // row-change handling has finished before selectedMonth or selectedYear is read.
    grid().setFocus();
    grid().setRow(row);
    FormDriver::settle();
}

// The items in combo order; the first test expects them sorted by name, not in the order SetUp
// adds them.
QStringList combo() {
    auto* c = FormDriver::control<QComboBox>(DeductionsPanel, "dynQZVIbcuit");
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
}

class WCARGARETPERBANTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The answer is queued before the menu form opens because its warning blocks until it is
        // answered. The seam is cleared afterwards so that later checks of shown() see only the
        // panel's own messages.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
        FormDriver::openMenuForm();
        qzui::MsgBoxSeam::clear();
        // IbPram 3 is the same first argument that addDueDate gets below. That link is why the
        // Btn_modificar call ends in "2012-12-18|3" for the 2012/11 return.
        data.addTaxpayer(CompanyCuit, {{"IbRazon", "Nuñez SA"}, {"IbPram", 3}});
        data.addTaxpayer(Other, {{"IbRazon", "Álamo SRL"}});
        data.addTaxpayer(None, {{"IbRazon", "Ñandú SA"}});
        data.addTaxpayer(cuitOf(20333333334), {{"IbRazon", "Oliva"}});
        // The Total of this row is the sum of all five fields: 0.25 + 10.50 + 2 + 1.25 + 100 =
        // 114.00, the value listed and the one F5 brings back.
        data.addHeader({CompanyCuit, 2012, 11, 0}, {{"DJMReten", money("10.50")},
                                                    {"DJMPercep", money("2")},
                                                    {"DJMBanca", money("1.25")},
                                                    {"DJMSAnt", money("100")},
                                                    {"DJMDesg", money("0.25")}});
        data.addHeader({CompanyCuit, 2012, 11, 1}, {{"DJMReten", money("20")}});  // the others Null
        // A negative amount adds like any other: -3 + 5 gives the Total 2.00, and the Null fields
        // are listed as 0.00.
        data.addHeader({CompanyCuit, 2012, 12, 0}, {{"DJMPercep", money("-3")}, {"DJMSAnt", money("5")}});
        data.addHeader({Other, 2013, 1, 0}, {{"DJMReten", money("7")}});
        data.addDueDate(3, 7, 2012, 11, ymd(2012, 12, 18));
    }
    void TearDown() override {
        // The injected Calls are reset so that later tests, such as the real import test, use the
        // panel's own forms and not the recording lambdas. The forms are discarded so each test
        // opens a fresh panel.
        WCARGARETPERBAN::setCalls({});
        QzForm::discardAll();
    }
    // steps is captured by reference. That is valid because QZObjDsp shows the panel and runs the
    // hook before run returns; the hook ends by clicking Btn_cancel so the panel closes.
    void run(const std::function<void()>& steps) {
        driver.whenShown(DeductionsPanel, [&] {
            steps();
            FormDriver::click(DeductionsPanel, "Btn_cancel");
        });
        WCARGARETPERBAN::QZObjDsp();
    }

    ReturnFixture data;
    FormDriver driver;
};

}  // namespace

TEST_F(WCARGARETPERBANTest, ATaxpayerChosenListsItsReturnsWithTheirTotalsAndAnotherReloadsFromTheFirstRow) {
    QStringList names, start, returns, other;
    QString cuitShown, emptyCuit;
    // The value starts at -1 so a hook that never ran cannot pass as 2013.
    Integer selectedAfterChoice = -1;
    run([&] {
        names = combo();
        start = listed();
        emptyCuit = FormDriver::control<QLineEdit>(DeductionsPanel, "edtQZVIbcuit2")->text();
        choose("Nuñez SA");
        returns = listed();
        cuitShown = FormDriver::control<QLineEdit>(DeductionsPanel, "edtQZVIbcuit2")->text();
        // Row 2 is the 2012/12 return, so the selected month follows the grid row.
        goToRow(2);
        EXPECT_EQ(panel().selectedMonth, 12);
        choose("Álamo SRL");
        other = listed();
        selectedAfterChoice = panel().selectedYear;
        // A new taxpayer reloads the grid from the first row, so the selection moves to Álamo's
        // only return, 2013/01.
        EXPECT_EQ(grid().Row(), 0);
    });
    EXPECT_EQ(names, (QStringList{"Álamo SRL", "Nuñez SA", "Ñandú SA", "Oliva"}));
    EXPECT_TRUE(start.isEmpty());
    // Before any choice the CUIT box shows a zero CUIT in the dashed 2-8-1 layout.
    EXPECT_EQ(emptyCuit, "00-00000000-0");
    EXPECT_EQ(returns, (QStringList{"11|2012|0|0.25|10.50|2.00|1.25|100.00|114.00",
                                    "11|2012|1|0.00|20.00|0.00|0.00|0.00|20.00",
                                    "12|2012|0|0.00|0.00|-3.00|0.00|5.00|2.00"}));
    EXPECT_EQ(cuitShown, "30-71234567-7");
    EXPECT_EQ(other, QStringList{"1|2013|0|0.00|7.00|0.00|0.00|0.00|7.00"});
    EXPECT_EQ(selectedAfterChoice, 2013);
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST_F(WCARGARETPERBANTest, TheTotalCellTakesATypedAmountOnlyInTheListAndF5BringsBackTheSum) {
    // The stored rows are taken before the edit, to prove at the end that a typed Total never
    // reaches the data file.
    const QStringList stored = data.returnRows();
    QString typed, afterF5;
    QList<ShellRequest> help;
    run([&] {
        choose("Nuñez SA");
        goToRow(0);
        grid().setCol(8);
        // F2 opens the cell editor, which then becomes the focused widget; the cast fails and the
        // test stops if no QLineEdit got focus.
        QTest::keyClick(&grid(), Qt::Key_F2);
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr);
        cell->selectAll();
        QTest::keyClicks(cell, "12x34");  // the letter is dropped
        // Moving to another row and back commits the edit, so the cell then shows the typed 1234
        // formatted as 1234.00.
        grid().setRow(1);
        grid().setRow(0);
        typed = grid().Columns(8).CellText(0).trimmed();
        grid().setCol(8);
        // Earlier shell requests are cleared so that exactly one request, the one from F1 on the
        // grid, is counted.
        ShellSeam::clear();
        QTest::keyClick(&grid(), Qt::Key_F1);
        help = ShellSeam::takeRequests();
        // F5 recomputes the Total from the row's fields, giving back 114.00 over the typed
        // 1234.00.
        QTest::keyClick(&grid(), Qt::Key_F5);
        afterF5 = grid().Columns(8).CellText(0).trimmed();
    });
    EXPECT_EQ(typed, "1234.00");
    EXPECT_EQ(afterF5, "114.00");
    ASSERT_EQ(help.size(), 1);
    EXPECT_TRUE(help[0].target.endsWith("HLP_WCargaRetPerBan.htm", Qt::CaseInsensitive))
        << help[0].target.toStdString();
    EXPECT_EQ(data.returnRows(), stored);
}

TEST_F(WCARGARETPERBANTest, EachButtonOpensItsFormWithTheSelectedReturn) {
    StandInPanels panels;
    QStringList others;
    WCARGARETPERBAN::Calls calls;
    // Returns a recorder for one form. It captures others by reference and the literal form name
    // by value, and writes each call as "form cuit|name|year|month|sequence".
    const auto record = [&](const char* form) {
        return
            [&others, form](Currency& cuit, QString& name, Integer& year, Integer& month, Integer& sequence) {
                others << QStringLiteral("%1 %2|%3|%4|%5|%6")
                              .arg(form, cuit.toString(), name)
                              .arg(year)
                              .arg(month)
                              .arg(sequence);
            };
    };
    calls.importPanel = record("WIMPORTACION");
    calls.deductionsListing = record("RPERCEP_MOD");
    WCARGARETPERBAN::setCalls(calls);
    run([&] {
        choose("Nuñez SA");
        // Row 0 is 2012/11 sequence 0; Btn_secuencia must still pass source 1, the period's
        // highest sequence, as its source.
        goToRow(0);  // 2012/11 sequence 0: the rectification's source is the period's highest, 1
        for (const char* button :
             {"Btn_nuevo", "Btn_secuencia", "Btn_modificar", "Btn_imprimir", "Btn_importar"}) {
            FormDriver::click(DeductionsPanel, button);
            // No button may move the selection, so each later button acts on the same return.
            EXPECT_EQ(grid().Row(), 0) << button;
        }
    });
    const QString c = CompanyCuit.toString();
    // The default Date, written in ISO form, is what the new-period call expects as its date.
    const QString noDate = Date().toQDate().toString(Qt::ISODate);
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("WNUEVARPB 0|%1|Nuñez SA|0|0|0|1|%2|3").arg(c, noDate),
                           QStringLiteral("WNUESEC %1|Nuñez SA|2012|11|1|0").arg(c),
                           QStringLiteral("WNUEVARPB 1|%1|Nuñez SA|11|2012|0|1|2012-12-18|3").arg(c)}));
    EXPECT_EQ(others, (QStringList{QStringLiteral("RPERCEP_MOD %1|Nuñez SA|2012|11|0").arg(c),
                                   QStringLiteral("WIMPORTACION %1|Nuñez SA|2012|11|0").arg(c)}));
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

TEST_F(WCARGARETPERBANTest, EliminarDeletesTheReturnWithItsDeductionsAndPaymentsThenSaysSo) {
    const ReturnKey gone{CompanyCuit, 2012, 11, 0}, later{CompanyCuit, 2012, 11, 1};
    // The return to delete gets a line of its own, and both sequences get a retention, a deduction
    // and a payment, so the test can show the deletion keeps to its own key.
    data.addLine(gone, 1);
    for (const ReturnKey& k : {gone, later}) {
        data.addReturnRow("IBDJRETEN", k, {{"DJRETNro", 1}});
        data.addReturnRow("IBDESGRA", k, {{"IbDesgraNro", 1}});
        data.addPayment(k, 1);
    }
    QStringList afterDelete;
    bool goneWhenSaid = false;
    run([&] {
        choose("Nuñez SA");
        goToRow(0);
        // The answer is queued for the message shown after the deletion; the click returns only
        // once it is answered.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        FormDriver::click(DeductionsPanel, "Btn_borrar");
        // This check runs inside the hook, before the panel closes, so the header is already gone
        // when the message is given.
        goneWhenSaid = data.rowsOfReturn("IBDJMAE", gone) == 0;
        afterDelete = listed();
    });
    EXPECT_TRUE(goneWhenSaid);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, "DDJJ Eliminada");
    for (const char* t : {"IBDJMAE", "IBDJACT", "IBDJRETEN", "IBDESGRA", "IBPAGACUE"})
        EXPECT_EQ(data.rowsOfReturn(t, gone), 0) << t;
    // The later sequence stays, with its own rows.
    for (const char* t : {"IBDJMAE", "IBDJRETEN", "IBDESGRA", "IBPAGACUE"})
        EXPECT_EQ(data.rowsOfReturn(t, later), 1) << t;
    // Two rows are left, and the first is the surviving 2012/11 sequence 1.
    EXPECT_EQ(afterDelete.size(), 2);
    EXPECT_TRUE(afterDelete[0].startsWith("11|2012|1|"));
}

TEST_F(WCARGARETPERBANTest, WithoutATaxpayerOrAReturnTheButtonsSaySoAndDoNothingElse) {
    StandInPanels panels;
    int otherCalls = 0;
    WCARGARETPERBAN::Calls calls;
    calls.importPanel = [&](Currency&, QString&, Integer&, Integer&, Integer&) { ++otherCalls; };
    // Both injected forms count into the same variable, so any call of either shows up as a
    // non-zero count.
    calls.deductionsListing = calls.importPanel;
    WCARGARETPERBAN::setCalls(calls);
    const QStringList stored = data.returnRows();
    const char* const buttons[] = {"Btn_nuevo",  "Btn_secuencia", "Btn_modificar",
                                   "Btn_borrar", "Btn_imprimir",  "Btn_importar"};
    QStringList noTaxpayer, noReturn;
    run([&] {
        for (const char* b : buttons) {
            // With no taxpayer chosen, each of the six buttons shows a message, so one answer is
            // queued for each click.
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            FormDriver::click(DeductionsPanel, b);
        }
        noTaxpayer = FormDriver::takeMessages();
        choose(QString::fromUtf8("Ñandú SA"));
        for (const char* b : buttons) {
            // Btn_nuevo needs no return and opens the new-period form instead of a message, so no
            // answer is queued for it.
            if (QByteArray(b) != "Btn_nuevo") qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            FormDriver::click(DeductionsPanel, b);
        }
        noReturn = FormDriver::takeMessages();
    });
    EXPECT_EQ(noTaxpayer, QStringList(6, QStringLiteral("Seleccione Contribuyente")));
    // A new period needs no selected return; the others do.
    EXPECT_EQ(noReturn, QStringList(5, QStringLiteral("Seleccione una DDJJ")));
    ASSERT_EQ(panels.calls.size(), 1);
    // The single form call is the new period for the taxpayer that has no returns.
    EXPECT_TRUE(panels.calls[0].startsWith(QStringLiteral("WNUEVARPB 0|%1|").arg(None.toString())));
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(data.returnRows(), stored);
}

TEST_F(WCARGARETPERBANTest, TheMainMenusEntryOpensThePanel) {
    bool opened = false;
    driver.whenShown(DeductionsPanel, [&] {
        opened = true;
        FormDriver::click(DeductionsPanel, "Btn_cancel");
    });
    // Opening the panel from the main menu's "Retper" entry shows it, and the hook closes it
    // again.
    FormDriver::clickMenu("Retper");
    EXPECT_TRUE(opened);
}

TEST_F(WCARGARETPERBANTest, ImportarOpensTheImportPanelOnTheSelectedReturn) {
    QString shown;
    run([&] {
        choose("Nuñez SA");
        // Row 1 is 2012/11 sequence 1, which the import panel must show as its sequence.
        goToRow(1);
        driver.whenShown("WIMPORTACION", [&] {
            for (const char* box :
                 {"edtQZVIbCuit", "edtQZVIbRazon", "edtQZVDJMMes", "edtQZVDJMAno", "edtQZVDJMSec"})
                shown += FormDriver::control<QLineEdit>("WIMPORTACION", box)->text().trimmed() + "|";
            FormDriver::click("WIMPORTACION", "Btn_cancel");
        });
        FormDriver::click(DeductionsPanel, "Btn_importar");
    });
    // The taxpayer's name reaches the import panel in upper case.
    EXPECT_EQ(shown, QString::fromUtf8("30-71234567-7|NUÑEZ SA|11|2012|1|"));
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}
