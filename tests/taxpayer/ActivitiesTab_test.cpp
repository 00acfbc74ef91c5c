// The "Actividades" tab of the taxpayer sheet through its real widgets on a real data file: the
// list and its notice, the exempt colours, typed cells that never reach the data file, the
// header sort, and the add, modify and delete buttons with their reloads.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <sqlite3.h>

#include "platform/forms/MsgBox.h"
#include "platform/forms/TextFit.h"
#include "platform/grid/DataGrid.h"
#include "support/FormDriver.h"
#include "support/RealMessageBox.h"
#include "taxpayer/ActivitiesTab.h"
#include "taxpayer/ActivityFixture.h"
#include "taxpayer/TIBACTIV.h"
#include "taxpayer/WDATOS2.h"

using namespace taxpayer_test;

namespace {

// Object name under which FormDriver finds the taxpayer sheet and its controls.
const QString Sheet = QStringLiteral("WDATOS2");

// The WDATOS2 instance QzForm gives, its Actividades tab and that tab's grid, used from inside
// open's steps while the sheet shows.
WDATOS2& sheet() {
    return QzForm::instance<WDATOS2>();
}
ActivitiesTab& tab() {
    return *sheet().activities();
}
qzgrid::DataGrid& grid() {
    return *tab().grid();
}

// Cell texts of column c from the top row down, in the grid's present order, so after a header
// sort they come out sorted.
QStringList column(int c) {
    QStringList texts;
    for (int r = 0; r < grid().Rows(); ++r) texts << grid().Columns(c).CellText(r);
    return texts;
}

// Whole text of the notice box, compared before and after F5 and split into lines.
QString notice() {
    return FormDriver::control<QTextEdit>(Sheet, "edtQZVTextoley")->toPlainText();
}
// Description box; with activity 33333 selected it shows BARES, and with no rows it is empty.
QString description() {
    return FormDriver::control<QPlainTextEdit>(Sheet, "edtQZVActdes5")->toPlainText();
}

// F5 on control ctrS79gs, after which the tests expect the list reread from the data file.
void refresh() {
    FormDriver::key(Sheet, "ctrS79gs", Qt::Key_F5);
}

class ActivitiesTabTest : public ::testing::Test {
protected:
    // Shown messages and queued answers are cleared, and the nomenclature is added, before each
    // test.
    void SetUp() override {
        qzui::MsgBoxSeam::clear();
        addNomenclature();
    }
    // Discards every form, so a sheet that a failed test left open cannot carry over into the next
    // test.
    void TearDown() override { QzForm::discardAll(); }

    // Opens the sheet on the taxpayer's "Actividades" tab, runs the steps and closes it; a
    // taxpayer left without activities is warned about on closing.
    void open(const std::function<void()>& steps) {
        // Opens on tab 1 for Taxpayer; the second callback runs on closing and queues OK for the
        // warning only when the taxpayer has no IBACTIV rows left.
        openSheetOnTab(
            d, Taxpayer, 1,
            [&] {
                steps();
                EXPECT_NE(FormDriver::form(Sheet), nullptr) << "the steps closed the sheet";
            },
            [] {
                if (countOf("IBACTIV", Taxpayer) == 0) FormDriver::answer(qzui::vbOK);
            });
    }

    // Declared before d, so the data folder is set up before the driver and is destroyed after it.
    qztest::DataFolder folder;
    FormDriver d;
};

// With no rows, Modificar and Borrar must raise no message; the TIBACTIV handler is registered
// before the Agregar click and reads the proposed number before cancelling.
TEST_F(ActivitiesTabTest, WithoutActivitiesTheListIsEmptyAndOnlyAgregarActsProposingNumberOne) {
    Integer proposed = 0;
    open([&] {
        EXPECT_EQ(grid().Rows(), 0);
        EXPECT_EQ(description(), "");
        EXPECT_EQ(tab().selectedNumber(), 0);
        FormDriver::click(Sheet, "Btn_modificar1");
        FormDriver::click(Sheet, "Btn_borrar1");
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
        d.whenShown("TIBACTIV", [&] {
            proposed = QzForm::instance<TIBACTIV>().frAV7Ibactiv;
            FormDriver::click("TIBACTIV", "Btn_cancel");
        });
        FormDriver::click(Sheet, "Btn_agregar1");
    });
    EXPECT_EQ(proposed, 1);
}

TEST_F(ActivitiesTabTest, CodesMarkedAAreNoticedOnceEachAndStillOnceAfterF5) {
    addActivity(1, 33333);
    addActivity(2, 11111);
    addActivity(3, 22222);
    // Activity 4's code has no nomenclature entry; the list still keeps the order of activity
    // numbers 1 to 4, not code order.
    addActivity(4, 44444);  // not in the nomenclature
    QStringList observ, codes, afterF5;
    bool shown = false;
    open([&] {
        codes = column(2);
        observ = column(5);
        shown = FormDriver::control<QTextEdit>(Sheet, "edtQZVTextoley")->isVisible();
        EXPECT_EQ(description(), "BARES");
        EXPECT_EQ(tab().selectedNumber(), 1);
        EXPECT_EQ(tab().selectedCode(), 33333);
        // The notice is kept before F5: an equal text afterwards shows that the reload did not
        // append the activity lines a second time.
        const QString before = notice();
        refresh();
        EXPECT_EQ(notice(), before);
        afterF5 = notice().split(u'\n');
    });
    EXPECT_EQ(codes, (QStringList{"33333", "11111", "22222", "44444"}));
    EXPECT_EQ(observ, (QStringList{"Desde 2009", "", "Desde 2009", ""}));
    EXPECT_TRUE(shown);
    ASSERT_GE(afterF5.size(), 2);
    // Only 33333 and 22222, the rows marked "Desde 2009", close the notice, in list order, and
    // each appears once.
    EXPECT_EQ(afterF5.mid(afterF5.size() - 2),
              (QStringList{"Por Actividad --> 33333", "Por Actividad --> 22222"}));
    EXPECT_EQ(afterF5.filter("Por Actividad").size(), 2);
}

TEST_F(ActivitiesTabTest, AnExemptRowIsPaintedDarkRedExceptItsMinimoMensual2013) {
    addActivity(1, 11111);
    addActivity(2, 11111, {{"IbActivExen", 2}, {"IbActivEResNro", 1}, {"IbActivEResAno", 2010}});
    open([&] {
        EXPECT_EQ(column(9), (QStringList{"Gravada", "Exenta"}));
        for (int c = 1; c <= 9; ++c) {
            EXPECT_EQ(grid().Columns(c).CellStyleSet(0), "") << c;
            // Row 0, taxed, has no style in any column; row 1, exempt, has REDWHT0 in every column
            // but 8.
            EXPECT_EQ(grid().Columns(c).CellStyleSet(1), c == 8 ? "" : "REDWHT0") << c;
        }
        const qzgrid::StyleSet* style = grid().findStyleSet("REDWHT0");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->foreColor, QColor(128, 0, 0));
        EXPECT_EQ(style->backColor, QColor(Qt::white));
    });
}

TEST_F(ActivitiesTabTest, TypedCellsChangeOnlyTheListUntilF5AndAnUnreadableDateStaysInEdit) {
    // A stored minimum of 50, which the list must show again after F5, whatever is typed into the
    // cell.
    addActivity(1, 11111, {{"IbActivMinAnual", Currency(50)}});
    const QStringList stored = dump("IBACTIV");
    QStringList typed, afterF5, dateMessage;
    open([&] {
        grid().setFocus();
        grid().setRow(0);
        grid().setCol(7);
        QTest::keyClick(&grid(), Qt::Key_F2);
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr);
        cell->selectAll();
        // Letters are dropped, so "9x99" becomes 999, which readListRows picks up from the list
        // while the data file still holds 50.
        QTest::keyClicks(cell, "9x99");  // letters dropped
        grid().setCol(3);
        sheet().readListRows();
        typed = QStringList{tab().rowValue(7).toCurrency().toString()};
        QTest::keyClick(&grid(), Qt::Key_F2);
        cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr);
        cell->selectAll();
        QTest::keyClicks(cell, "45/45/2010");
        // OK is queued before Return because 45/45/2010 raises "Fecha inválida" titled Datos2, and
        // the cell must keep the focus.
        FormDriver::answer(qzui::vbOK);
        QTest::keyClick(cell, Qt::Key_Return);
        FormDriver::settle();
        for (const auto& m : qzui::MsgBoxSeam::takeShown()) dateMessage << m.prompt + "|" + m.title;
        EXPECT_EQ(QApplication::focusWidget(), cell) << "the cell stays in edit";
        cell->selectAll();
        // A valid date then ends the edit; F5 afterwards must bring back 50.00, and IBACTIV must
        // equal the dump taken before opening.
        QTest::keyClicks(cell, "01/02/2011");
        QTest::keyClick(cell, Qt::Key_Return);
        FormDriver::settle();
        refresh();
        afterF5 = column(7);
    });
    EXPECT_EQ(typed, QStringList{Currency(999).toString()});
    EXPECT_EQ(dateMessage, QStringList{"Fecha inválida|Datos2"});
    EXPECT_EQ(afterF5, QStringList{"50.00"});
    EXPECT_EQ(dump("IBACTIV"), stored);
}

TEST_F(ActivitiesTabTest, AnUnreadableDateOnTheRealBoxIsToldOnceAndTheCellStaysInEditWithItsText) {
    // The box takes the focus from the cell while it is up: the cell's own check must not tell
    // it again nor end the edit. The user corrects the text and goes on.
    addActivity(1, 11111);
    // Both date columns are checked the same way, each on a freshly opened sheet.
    for (int column : {3, 4}) {  // Inicio, Cese
        SCOPED_TRACE(column);
        QStringList told;
        bool inEdit = false;
        QString kept, stored;
        open([&] {
            qztest::RealMessageBox boxes;
            grid().setFocus();
            FormDriver::settle();
            grid().setRow(0);
            grid().setCol(column);
            QTest::keyClick(&grid(), Qt::Key_F2);
            QPointer<QLineEdit> cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(cell, nullptr);
            cell->selectAll();
            // 31/02/2013 has the date's shape but no such day exists, so one box must be told and
            // the cell kept in edit with that text.
            QTest::keyClicks(cell, "31/02/2013");
            QTest::keyClick(cell, Qt::Key_Return);
            FormDriver::settle();
            told = boxes.texts();
            inEdit = cell && QApplication::focusWidget() == cell;
            kept = cell ? cell->text() : QString();
            // When the edit has already ended, the correction cannot be typed; the expectations
            // after open then report it.
            if (!inEdit) return;
            cell->selectAll();
            QTest::keyClicks(cell, "28/02/2013");
            QTest::keyClick(cell, Qt::Key_Return);
            FormDriver::settle();
            // The corrected date is read back from the grid, while the count of boxes must stay at
            // one.
            stored = grid().Columns(column).CellText(0);
            EXPECT_EQ(boxes.texts().size(), 1) << "the corrected date is taken";
            EXPECT_NE(grid().Col(), column) << "and the cursor moves on";
        });
        EXPECT_EQ(told, QStringList{QString::fromUtf8("Fecha inválida")});
        EXPECT_TRUE(inEdit);
        EXPECT_EQ(kept, "31/02/2013");
        EXPECT_EQ(stored, "28/02/2013");
    }
}

TEST_F(ActivitiesTabTest, TheCodigoHeaderSortsUpThenDown) {
    addActivity(1, 22222);
    addActivity(2, 11111);
    addActivity(3, 33333);
    QStringList up, down;
    open([&] {
        QHeaderView* head = grid().horizontalHeader();
        // A point 5 pixels into the Código section, at half the header's height; the first click
        // sorts up, the second down.
        const QPoint at(head->sectionViewportPosition(2) + 5, head->height() / 2);
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, at);
        up = column(2);
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, at);
        down = column(2);
        // After the descending sort the selected code is 33333, the top row.
        EXPECT_EQ(tab().selectedCode(), 33333);
    });
    EXPECT_EQ(up, (QStringList{"11111", "22222", "33333"}));
    EXPECT_EQ(down, (QStringList{"33333", "22222", "11111"}));
}

TEST_F(ActivitiesTabTest, EliminarIsRefusedByAReturnLineAndOtherwiseRemovesTheUnitsWithTheActivity) {
    addActivity(1, 11111);
    addActivity(2, 22222);
    addUnitLine(2, 1, 1, 3, Currency(1200));
    // A return line of May 2012 for activity 1, which makes Borrar on activity 1 refuse.
    addRow("IBDJACT", {{"IbCuit", Taxpayer},
                       {"DJMAno", 2012},
                       {"DJMMes", 5},
                       {"DJMSec", 1},
                       {"IbActivNro", 1},
                       {"DJANro", 1}});
    QStringList refused, afterDelete;
    open([&] {
        // The first Borrar acts on activity 1 and is refused with one message, answered OK.
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(Sheet, "Btn_borrar1");
        refused = FormDriver::takeMessages();
        grid().setFocus();
        grid().setRow(1);
        FormDriver::settle();
        EXPECT_EQ(tab().selectedNumber(), 2);
        // Activity 2 has no return line, so it goes without a question, its unit lines with it.
        FormDriver::click(Sheet, "Btn_borrar1");
        EXPECT_TRUE(FormDriver::takeMessages().isEmpty()) << "no question is asked";
        afterDelete = column(2);
    });
    EXPECT_EQ(refused, QStringList{"Esta Actividad tiene DDJJ... debe eliminar DDJJ primero"});
    EXPECT_EQ(afterDelete, QStringList{"11111"});
    EXPECT_FALSE(activityField(1, "ActCod").isNull());
    EXPECT_TRUE(activityField(2, "ActCod").isNull());
    EXPECT_TRUE(unitCategories(2).isEmpty());
}

TEST_F(ActivitiesTabTest, AFailedDeleteKeepsBothTheActivityAndItsUnitLines) {
    addActivity(1, 22222);
    addUnitLine(1, 1, 1, 3, Currency(1200));
    const QStringList lines = dump("IBUNIDAD");
    // A trigger aborts every delete on IBACTIV, so the delete fails inside the data file; it is
    // dropped after the sheet closes.
    ASSERT_EQ(sqlite3_exec(
                  Qz_db->handle(),
                  "CREATE TRIGGER refuse BEFORE DELETE ON IBACTIV BEGIN SELECT RAISE(ABORT, 'refused'); END",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    QStringList messages;
    open([&] {
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(Sheet, "Btn_borrar1");
        messages = FormDriver::takeMessages();
        EXPECT_EQ(column(2), QStringList{"22222"});
    });
    sqlite3_exec(Qz_db->handle(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(activityField(1, "ActCod").isNull());
    // IBUNIDAD must match its dump: the unit lines are not left deleted when the activity's delete
    // fails.
    EXPECT_EQ(dump("IBUNIDAD"), lines);
}

TEST_F(ActivitiesTabTest, AgregarAndModificarReloadTheListAlsoWhenTheFormIsCancelled) {
    addActivity(1, 11111);
    QStringList afterCancel, afterAdd;
    open([&] {
        d.whenShown("TIBACTIV", [] {
            EXPECT_EQ(QzForm::instance<TIBACTIV>().frAV7Ibactiv, 1);
            // Activity 7 is written while the form shows, so 33333 is in the list after Cancel
            // only if Modificar rereads it.
            addActivity(7, 33333);  // written elsewhere meanwhile
            FormDriver::click("TIBACTIV", "Btn_cancel");
        });
        FormDriver::click(Sheet, "Btn_modificar1");
        afterCancel = column(2);
        d.whenShown("TIBACTIV", [] {
            // With activities 1 and 7 stored, Agregar proposes 8, one above the highest number,
            // not one above the count of rows.
            EXPECT_EQ(QzForm::instance<TIBACTIV>().frAV7Ibactiv, 8);
            FormDriver::type("TIBACTIV", "edtQZA5", "22222");
            FormDriver::type("TIBACTIV", "edtQZA18", "01/05/2010");
            FormDriver::click("TIBACTIV", "Btn_enter");
        });
        FormDriver::click(Sheet, "Btn_agregar1");
        afterAdd = column(2);
    });
    EXPECT_EQ(afterCancel, (QStringList{"11111", "33333"}));
    EXPECT_EQ(afterAdd, (QStringList{"11111", "33333", "22222"}));
    EXPECT_EQ(unitCategories(8), (QList<int>{1, 3, 4}));
}

TEST_F(ActivitiesTabTest, AgregarRefusesAHundredthActivity) {
    // Only one activity is stored, but it is numbered 99: Agregar is refused and TIBACTIV never
    // opens.
    addActivity(99, 11111);
    open([&] {
        FormDriver::answer(qzui::vbOK);
        FormDriver::click(Sheet, "Btn_agregar1");
        EXPECT_EQ(FormDriver::takeMessages(), QStringList{"No se pueden cargar más de 99 Actividades"});
        EXPECT_EQ(FormDriver::form("TIBACTIV"), nullptr);
    });
    EXPECT_EQ(countOf("IBACTIV", Taxpayer), 1);
}

TEST_F(ActivitiesTabTest, ItsTextsShowWhole) {
    addActivity(1, 33333);
    addActivity(2, 11111, {{"IbActivExen", 2}, {"IbActivEResNro", 1}, {"IbActivEResAno", 2010}});
    open([&] {
        // Frame 2 holds the Actividades page; none of its texts may be clipped, with an exempt row
        // present.
        QWidget* tabPage = sheet().frame(2);
        EXPECT_TRUE(qzui::clippedTexts(tabPage).isEmpty())
            << qzui::clippedTexts(tabPage).join(", ").toStdString();
        const QString dir = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!dir.isEmpty()) sheet().grab().save(QDir(dir).filePath("WDATOS2_actividades.png"));
    });
}

}  // namespace
