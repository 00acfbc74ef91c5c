// Every list that loads in pages acts on the row the user chose: a row clicked, later pages
// loaded by scrolling (the wheel, the scroll bar, PageDown, Ctrl+End, a header sort before or
// after), then an action or the value handed back on closing. Nothing of another row is
// deleted, marked or opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "deductions/workspace/WCARGARETPERBAN.h"
#include "generation/WFRM04.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "monthly_return/lists/WFRM01.h"
#include "monthly_return/lists/WFRM01P.h"
#include "platform/grid/DataGrid.h"
#include "reference/PanelTestSupport.h"
#include "reference/WBANCOS.h"
#include "reference/WBANCOS2.h"
#include "reference/WLOCALIDAD.h"
#include "reference/WQZ00Z1.h"
#include "support/DataFolder.h"
#include "support/FormDriver.h"
#include "support/RealMessageBox.h"
#include "support/ReturnFixture.h"

namespace chosen_row_test {

using namespace qztest;
using C = ReturnList::Column;

// How later pages come in after the click.
// The wheel and the scroll bar leave the clicked row current; PageDown and Ctrl+End move the
// current row with them, and the row they land on is the one to act on.
enum class Scroll { Wheel, ScrollBar, SortThenWheel, WheelThenSort, PageDown, CtrlEnd };
// The order in which each test runs the six scroll kinds.
const Scroll Scrolls[] = {Scroll::Wheel,         Scroll::ScrollBar, Scroll::SortThenWheel,
                          Scroll::WheelThenSort, Scroll::PageDown,  Scroll::CtrlEnd};
// The label for SCOPED_TRACE, so a failure names the scroll kind.
const char* nameOf(Scroll s) {
    switch (s) {
        case Scroll::Wheel:
            return "wheel";
        case Scroll::ScrollBar:
            return "scroll bar";
        case Scroll::SortThenWheel:
            return "sort, click, wheel";
        case Scroll::WheelThenSort:
            return "click, sort, wheel";
        case Scroll::PageDown:
            return "PageDown";
        case Scroll::CtrlEnd:
            return "Ctrl+End";
    }
    return "";
}

WorkPanel& panelOf(const QString& form) {
    return *static_cast<WorkPanel*>(FormDriver::form(form));
}

// A row clicked with the mouse on the given column.
void clickRow(qzgrid::DataGrid& grid, int row, int column) {
    // Scrolls to the top first, so that row `row` is visible and its visual rectangle is a real
    // place to click.
    grid.scrollToTop();
    // Lets the scroll take effect before the cell is measured.
    FormDriver::settle();
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    FormDriver::settle();
}

// Clicks the middle of the column's header section. The callers click twice to get a descending
// sort.
void clickHeader(qzgrid::DataGrid& grid, int column) {
    QHeaderView* header = grid.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    FormDriver::settle();
}

// Scrolls down until the list has copied rows beyond its first page (no click, no key).
void loadLaterPages(WorkPanel& panel, bool wheel) {
    // Stops once lastLine has moved past its starting value, once the list is exhausted, or after
    // 400 steps, so a list that never loads more cannot hang the test.
    qzgrid::DataGrid& grid = *panel.grid();
    const Long first = panel.lastLine();
    for (int i = 0; i < 400 && panel.lastLine() == first && !panel.exhausted(); ++i) {
        if (wheel) {
            const QPointF at = grid.viewport()->rect().center();
            // An angle delta of -360 turns the wheel down three notches of 120 each. The pixel
            // delta is left empty.
            QWheelEvent turn(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid.viewport(), &turn);
        } else {
            // The scroll bar jumps to its end; no key or click touches the grid.
            grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        }
        FormDriver::settle();
    }
    ASSERT_GT(panel.lastLine(), first) << "later pages loaded";
}

// Chooses row `row` (shown in `column`) as the scroll kind says, then loads later pages. Hands
// back the text of the column in the row that is current at the end: the row to act on.
QString choose(WorkPanel& panel, Scroll scroll, int row, int column, int sortColumn) {
    qzgrid::DataGrid& grid = *panel.grid();
    // Sorting before the click means row 3 holds a different record from the one it held unsorted.
    if (scroll == Scroll::SortThenWheel) {
        clickHeader(grid, sortColumn);
        clickHeader(grid, sortColumn);  // descending: the chosen row is no longer where it was
    }
    clickRow(grid, row, column);
    // Sorting after the click moves the chosen record to another place, and the current row must
    // follow it.
    if (scroll == Scroll::WheelThenSort) {
        clickHeader(grid, sortColumn);
        clickHeader(grid, sortColumn);
    }
    // PageDown and Ctrl+End move the current row while they load. The row to act on is whichever
    // row is current once a later page has arrived.
    if (scroll == Scroll::PageDown || scroll == Scroll::CtrlEnd) {
        const Long first = panel.lastLine();
        for (int i = 0; i < 400 && panel.lastLine() == first && !panel.exhausted(); ++i) {
            if (scroll == Scroll::PageDown)
                QTest::keyClick(&grid, Qt::Key_PageDown);
            else
                QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
            FormDriver::settle();
        }
        EXPECT_GT(panel.lastLine(), first) << "later pages loaded";
        return grid.Columns(column).CellText(grid.Row()).trimmed();
    }
    // Read before the later pages load. The wheel and the scroll bar must leave the same record
    // current, which is checked just below.
    const QString chosen = grid.Columns(column).CellText(grid.Row()).trimmed();
    // ScrollBar drags the bar; Wheel and both sort kinds use the wheel.
    loadLaterPages(panel, scroll == Scroll::ScrollBar ? false : true);
    // ADD_FAILURE records the failure and lets the test go on with the text read before scrolling.
    if (grid.Columns(column).CellText(grid.Row()).trimmed() != chosen)
        ADD_FAILURE() << "the current row moved";
    return chosen;
}

// ---------------------------------------------------------------- the return lists

const Currency Many = cuitOf(20111111112);

// Reads "YYYY/MM-S" by position: "2013/07-0" gives year 2013, month 7 and sequence 0, for the
// taxpayer Many.
ReturnKey keyOf(const QString& registro) {  // "2013/07-0"
    return {Many, Integer(registro.left(4).toInt()), Integer(registro.mid(5, 2).toInt()),
            Integer(registro.mid(8).toInt())};
}
// The inverse of keyOf, with the month padded to two digits: (2013, 7, 0) gives "2013/07-0".
QString keyText(Integer y, Integer m, Integer s) {
    return QStringLiteral("%1/%2-%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(s);
}

void resetStandIns() {
    ReturnList::setModifyFormStandIn({});
    return_neighbours::setStandIns({});
    WLOCALIDAD::setLocalityForm({});
    QzForm::discardAll();
}

class ChosenRowTest : public ::testing::Test {
protected:
    void SetUp() override { FormDriver::keepProgramOpen(); }
    void TearDown() override { resetStandIns(); }
    qztest::DataFolder folder;
    FormDriver driver;
};

class ReturnListChosenRow : public ::testing::Test {
protected:
    void TearDown() override { resetStandIns(); }
    // Adds 240 monthly returns with sequence 0, all unmarked ("N"). i = 0 gives May 2005, and i =
    // 239 gives (4 + 239) / 12 = 20 and 243 % 12 = 3, which is April 2025.
    void SetUp() override {
        FormDriver::keepProgramOpen();
        data.addTaxpayer(Many, {{"IbRazon", QStringLiteral("MUCHAS SA")}});
        for (int i = 0; i < 240; ++i)
            data.addHeader({Many, Integer(2005 + (4 + i) / 12), Integer(1 + (4 + i) % 12), 0},
                           {{"DJMMarc1", QStringLiteral("N")}});
    }
    ReturnFixture data;
    FormDriver driver;
};

// Runs 2 lists × 5 actions × 6 scroll kinds = 60 cases. Each case checks that the action reached
// only the return chosen in the list.
TEST_F(ReturnListChosenRow, EveryActionWorksOnTheChosenRowAfterTheListScrolledOrWasSorted) {
    enum Act { Delete, Modify, Rectify, Mark, Generate };
    // WFRM01 and WFRM01P reach the same action through different buttons: button for the first,
    // buttonOfOne for the second.
    const struct {
        Act act;
        const char *button, *buttonOfOne;
    } acts[] = {{Delete, "Btn_refresh3", "Btn_borrar"},
                {Modify, "Btn_refresh2", "Btn_modificar"},
                {Rectify, "Btn_rectificativa", "Btn_rectificativa"},
                {Mark, "Btn_presentadas", "Btn_presentadas"},
                {Generate, "Btn_genera", "Btn_genera"}};
    QStringList opened;  // the forms the actions opened, with their keys
    // The modify form is replaced by a recorder of its new-return flag and key. Modify must give
    // "N" and Rectify must give "S".
    ReturnList::setModifyFormStandIn([&](Currency&, QString&, Integer& y, Integer& m, Integer& s,
                                         QString& nueva) { opened << nueva + " " + keyText(y, m, s); });
    return_neighbours::setStandIns({{}, {}, {}, [&](Currency&, Integer& y, Integer& m, Integer& s) {
                                        opened << "G " + keyText(y, m, s);
                                    }});
    for (const QString& form : {QStringLiteral("WFRM01"), QStringLiteral("WFRM01P")}) {
        for (const auto& a : acts) {
            for (Scroll scroll : Scrolls) {
                const QString button = form == "WFRM01" ? a.button : a.buttonOfOne;
                SCOPED_TRACE(form.toStdString() + " " + button.toStdString() + " " + nameOf(scroll));
                // Snapshot of every return row before the action, compared with the rows after it.
                const QStringList before = data.returnRows();
                opened.clear();
                QString chosen;
                QStringList told;
                // Runs with the list already open: chooses row 3 by the register column, sorting
                // on that same column, then acts and closes.
                const auto act = [&] {
                    ReturnList& list = static_cast<ReturnList&>(panelOf(form));
                    chosen = choose(list, scroll, 3, C::CRegistro, C::CRegistro);
                    RealMessageBox boxes;
                    // Enter on each box: "not presented" (its default), then the deletion
                    // confirmed on "Yes" (the user moves to it first), then the notice.
                    boxes.whileUp([] {
                        // Moves focus to Yes on the "Confirma" box, so the Enter that answers it
                        // confirms the deletion.
                        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                        if (box && box->text().startsWith("Confirma") && box->button(QMessageBox::Yes))
                            box->button(QMessageBox::Yes)->setFocus();
                    });
                    FormDriver::click(form, button);
                    // The texts of the boxes answered, in the order they appeared.
                    told = boxes.texts();
                    FormDriver::click(form, "Btn_cancel");
                };
                // WFRM01 is still open when QZObjDsp returns, so the taxpayer is picked and the
                // action run straight away. WFRM01P's QZObjDsp blocks, so its action runs from
                // whenShown.
                if (form == "WFRM01") {
                    WFRM01::QZObjDsp();
                    auto* combo = FormDriver::control<QComboBox>(form, "dynQZVIbcuit");
                    const int index = combo->findText("MUCHAS", Qt::MatchStartsWith);
                    combo->setFocus();
                    combo->setCurrentIndex(index);
                    // setCurrentIndex does not emit activated, so the signal is sent by hand to
                    // make the list load the taxpayer's returns.
                    emit combo->activated(index);
                    FormDriver::settle();
                    act();
                } else {
                    driver.whenShown(form, act);
                    Currency cuit = Many;
                    WFRM01P::QZObjDsp(cuit);
                }
                ASSERT_FALSE(driver.watchdogFired());
                ASSERT_FALSE(FormDriver::form(form));
                const ReturnKey key = keyOf(chosen);
                const QString k = keyText(key.year, key.month, key.sequence);
                // What changed in the data file: the chosen return's row, nothing else.
                const QStringList after = data.returnRows();
                QStringList changed;
                for (const QString& r : before)
                    if (!after.contains(r)) changed << r;
                for (const QString& r : after)
                    if (!before.contains(r)) changed << r;
                switch (a.act) {
                    case Delete:
                        // The third box is the deletion notice. value(2) gives an empty string if
                        // fewer boxes came up.
                        EXPECT_EQ(told.value(2), "DDJJ Eliminada") << told.join('|').toStdString();
                        EXPECT_EQ(data.rowsOfReturn("IBDJMAE", key), 0) << k.toStdString();
                        EXPECT_EQ(after.size(), before.size() - 1);
                        EXPECT_EQ(changed.size(), 1);
                        break;
                    case Modify:
                        EXPECT_EQ(opened, QStringList{"N " + k});
                        EXPECT_EQ(changed.size(), 0) << "unmarked already";
                        break;
                    case Rectify:
                        EXPECT_EQ(opened, QStringList{"S " + k});
                        EXPECT_EQ(changed.size(), 0);
                        break;
                    case Mark:
                        EXPECT_EQ(data.headerField(key, "DJMMarc1").toText(), "P") << k.toStdString();
                        // Two differing rows: the same header before and after marking.
                        EXPECT_EQ(changed.size(), 2) << "one row, before and after";
                        // Unmarked again for the next case.
                        data.setHeaderField(key, "DJMMarc1", QStringLiteral("N"));
                        break;
                    case Generate:
                        EXPECT_EQ(opened, QStringList{"G " + k});
                        EXPECT_EQ(changed.size(), 0);
                        break;
                }
            }
        }
    }
}

// The generation panel lists the taxpayer's returns when the magnifier is clicked. Btn_refresh1
// then copies the current return's month, year and sequence into the boxes.
TEST_F(ReturnListChosenRow, TheGenerationPanelsMagnifierTakesTheChosenReturn) {
    const QString form = QStringLiteral("WFRM04");
    const auto box = [&](const char* name) {
        return FormDriver::control<QLineEdit>(form, QString::fromLatin1(name))->text().trimmed();
    };
    for (Scroll scroll : Scrolls) {
        SCOPED_TRACE(nameOf(scroll));
        // Opened afresh on each pass. It is closed at the end, and the check that it is gone keeps
        // the passes apart.
        WFRM04::QZObjDsp();
        FormDriver::settle();
        auto* combo = FormDriver::control<QComboBox>(form, "dynQZVIbcuit");
        const int index = combo->findText("MUCHAS", Qt::MatchStartsWith);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        FormDriver::settle();
        FormDriver::click(form, "Btnbuscar");
        const QString chosen = choose(panelOf(form), scroll, 3, 0, 0);
        FormDriver::click(form, "Btn_refresh1");
        FormDriver::settle();
        const ReturnKey key = keyOf(chosen);
        // The boxes are joined month first with no padding, so the return 2013/07-0 must read
        // "7/2013-0".
        EXPECT_EQ(box("edtQZVDjmmes") + "/" + box("edtQZVDjmano") + "-" + box("edtQZVDjmsec"),
                  QStringLiteral("%1/%2-%3").arg(key.month).arg(key.year).arg(key.sequence));
        FormDriver::click(form, "Btn_cancel");
        FormDriver::settle();
        ASSERT_FALSE(FormDriver::form(form));
    }
}

TEST_F(ReturnListChosenRow, TheDeductionsPanelPrintsAndDeletesTheChosenReturn) {
    const QString form = QStringLiteral("WCARGARETPERBAN");
    QStringList printed;
    // Replaces the deductions listing with a recorder of the key printed.
    WCARGARETPERBAN::Calls calls;
    calls.deductionsListing = [&](Currency&, QString&, Integer& y, Integer& m, Integer& s) {
        printed << keyText(y, m, s);
    };
    WCARGARETPERBAN::setCalls(calls);
    for (const char* button : {"Btn_imprimir", "Btn_borrar"}) {
        for (Scroll scroll : Scrolls) {
            SCOPED_TRACE(std::string(button) + " " + nameOf(scroll));
            printed.clear();
            const QStringList before = data.returnRows();
            QString chosen;
            QStringList told;
            driver.whenShown(form, [&] {
                auto* combo = FormDriver::control<QComboBox>(form, "dynQZVIbcuit");
                const int index = combo->findText("MUCHAS", Qt::MatchStartsWith);
                combo->setCurrentIndex(index);
                emit combo->activated(index);
                FormDriver::settle();
                WorkPanel& panel = panelOf(form);
                // The key is rebuilt from the cells of the row that is current after choosing:
                // column 1 holds the year, column 0 the month and column 2 the sequence.
                choose(panel, scroll, 3, 0, 0);
                qzgrid::DataGrid& grid = *panel.grid();
                const auto cell = [&](int c) {
                    return grid.Columns(c).CellText(grid.Row()).trimmed().toInt();
                };
                chosen = keyText(Integer(cell(1)), Integer(cell(0)), Integer(cell(2)));
                RealMessageBox boxes;
                FormDriver::click(form, button);
                told = boxes.texts();
                FormDriver::click(form, "Btn_cancel");
            });
            // Blocks while the whenShown callback chooses, acts and closes.
            WCARGARETPERBAN::QZObjDsp();
            ASSERT_FALSE(driver.watchdogFired());
            const ReturnKey key = keyOf(chosen);
            if (QString(button) == "Btn_imprimir") {
                EXPECT_EQ(printed, QStringList{chosen});
                // Printing must leave every return row as it was.
                EXPECT_EQ(data.returnRows(), before);
            } else {
                // Here only the deletion notice comes up, with no earlier box.
                EXPECT_EQ(told, QStringList{"DDJJ Eliminada"});
                EXPECT_EQ(data.rowsOfReturn("IBDJMAE", key), 0) << chosen.toStdString();
                EXPECT_EQ(data.returnRows().size(), before.size() - 1);
            }
        }
    }
    // Restores the default calls, so later tests print for real.
    WCARGARETPERBAN::setCalls({});
}

// ---------------------------------------------------------------- the other paged lists

TEST_F(ChosenRowTest, TheLocalityListModifiesAndHandsBackTheChosenLocality) {
    // 300 localities, codes 1000 to 1299, written in one transaction. LocProv cycles through 1 to
    // 23, and LocDes is "LOC" plus the code.
    Qz_db->DeleteAllRows("LOCALIDAD");
    {
        auto rs = Qz_db->OpenRecordset("LOCALIDAD");
        Qz_db->BeginTrans();
        for (int i = 1000; i < 1300; ++i) {
            rs->AddNew();
            rs->SetField("LocCod", i);
            rs->SetField("LocProv", 1 + i % 23);
            rs->SetField("LocDes", QString("LOC %1").arg(i));
            rs->SetField("LocPos", QString::number(4000 + i));
            rs->Update();
        }
        Qz_db->CommitTrans();
    }
    for (Scroll scroll : Scrolls) {
        // Btn_modificar must open the locality form in "UPD" mode with the chosen code. Seleci
        // must hand the code and name back through QZObjDsp's reference arguments.
        for (const char* button : {"Btn_modificar", "Seleci"}) {
            SCOPED_TRACE(std::string(button) + " " + nameOf(scroll));
            QStringList opened;
            WLOCALIDAD::setLocalityForm([&](QString& mode, Integer& code) {
                opened << mode + " " + QString::number(code);
                return Integer(0);
            });
            QString chosen;
            driver.whenShown("WLOCALIDAD", [&] {
                chosen = choose(panelOf("WLOCALIDAD"), scroll, 3, 0, 0);
                FormDriver::click("WLOCALIDAD", button);
                // Whichever button leaves the list open, the list is closed with cancel, so that
                // QZObjDsp can return.
                if (FormDriver::form("WLOCALIDAD")) FormDriver::click("WLOCALIDAD", "Btn_cancel");
            });
            QString postal, name;
            Integer selecting = 1, code = 0, province = 0;
            WLOCALIDAD::QZObjDsp(postal, selecting, code, name, province);
            ASSERT_FALSE(driver.watchdogFired());
            if (QString(button) == "Btn_modificar") {
                EXPECT_EQ(opened, QStringList{"UPD " + chosen});
            } else {
                EXPECT_EQ(QString::number(code), chosen);
                // Setup named each locality "LOC" plus its code, so the name must match the chosen
                // code.
                EXPECT_EQ(name.trimmed(), "LOC " + chosen);
            }
        }
    }
}

TEST_F(ChosenRowTest, TheBankChoosersHandBackTheChosenRow) {
    const Currency taxpayer(20123456786LL);
    // 300 agents, AR-100 to AR-399, each with one account for the taxpayer whose CBU ends in the
    // agent's number.
    for (int i = 100; i < 400; ++i) {
        qzreftest::addAgent(QString("AR-%1").arg(i), QString("BANCO %1").arg(i), "AR");
        qzreftest::addAccount(taxpayer, QString("0110000000000000000%1").arg(i), QString("AR-%1").arg(i),
                              Currency(i), 1, 1);
    }
    for (Scroll scroll : Scrolls) {
        SCOPED_TRACE(nameOf(scroll));
        QString chosen;
        const auto pick = [&](const QString& form, int column) {
            // form and column are copied into the callback, because it runs later, inside
            // QZObjDsp, after pick has returned.
            driver.whenShown(form, [&, form, column] {
                chosen = choose(panelOf(form), scroll, 3, column, column);
                FormDriver::click(form, form == "WQZ00Z1" ? "Btn_enter" : "Btn_seleccionar");
            });
        };
        // Starts as "CALLER", so the check shows the value was overwritten with the chosen row.
        QString agent = "CALLER";
        pick("WBANCOS2", 0);
        WBANCOS2::QZObjDsp(agent);
        EXPECT_EQ(agent, chosen) << "WBANCOS2";

        Currency cuit = taxpayer;
        QString cbu = "CALLER";
        Integer mode = 0;
        pick("WBANCOS", 0);  // the agent shown, its account's CBU handed back
        WBANCOS::QZObjDsp(cuit, cbu, mode);
        // A chosen agent of "AR-123" gives mid(3) = "123", so the CBU must be
        // "0110000000000000000123".
        EXPECT_EQ(cbu.trimmed(), "0110000000000000000" + chosen.mid(3)) << "WBANCOS";

        QString listed = "CALLER";
        pick("WQZ00Z1", 0);
        WQZ00Z1::QZObjDsp(taxpayer, listed);
        EXPECT_EQ(listed.trimmed(), chosen) << "WQZ00Z1";
        ASSERT_FALSE(driver.watchdogFired());
    }
}

}  // namespace chosen_row_test
