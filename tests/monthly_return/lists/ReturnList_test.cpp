// The two return lists through their real widgets on a real data file: the opening state,
// the rows and counters of a taxpayer with many returns, the year box, the presented rows, the
// six actions with their questions (the modify form and the generation panel as stand-ins),
// the held place, the one-taxpayer list's own checks, F1, and the menu entry.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <functional>

#include "frame/MainForm.h"
#include "monthly_return/forms/ReturnNeighbours.h"
#include "monthly_return/lists/WFRM01.h"
#include "monthly_return/lists/WFRM01P.h"
#include "monthly_return/forms/WFRM02.h"
#include "monthly_return/forms/WFRM022.h"
#include "platform/forms/MsgBox.h"
#include "platform/grid/DataGrid.h"
#include "platform/types/Date.h"
#include "runtime/clsQZShell.h"
#include "support/FormDriver.h"
#include "support/FrameButtons.h"
#include "support/RealMessageBox.h"
#include "support/ReturnFixture.h"

using namespace qztest;
using qzdb::Value;
using C = ReturnList::Column;

namespace {

// Exercises the all-taxpayers list WFRM01 and the one-taxpayer list WFRM01P on a data file seeded
// in SetUp. Many has 150 monthly returns plus a rectification, Few has three sequences of March
// 2020 with rows beyond the header, and Nobody has none. Helpers read text boxes and the four
// counters, read and move the grid, pick a taxpayer in the combo, and collect the prompts an
// action shows while answering them from a queue. Where a test needs it, the modify form and the
// generation panel are replaced by recording callbacks. TearDown removes those callbacks and
// closes the lists, so each test starts with no list loaded.
const QString All = QStringLiteral("WFRM01");
const QString One = QStringLiteral("WFRM01P");
const Currency Many = cuitOf(20111111112);    // 150 returns
const Currency Few = cuitOf(27222222223);     // three returns of one period
const Currency Nobody = cuitOf(30333333334);  // no returns
// Taken from today's date, so expectations on the year counter are computed rather than fixed.
const int ThisYear = Date::today().year();

WFRM01& all() {
    return QzForm::instance<WFRM01>();
}
WFRM01P& one() {
    return QzForm::instance<WFRM01P>();
}
QString text(const QString& form, const char* name) {
    return FormDriver::control<QLineEdit>(form, QString::fromLatin1(name))->text().trimmed();
}
// Joins the four counter boxes as total/year/presented/not presented, e.g. 151/…/30/121 where 30 +
// 121 = 151. WFRM01P names its last two boxes in the singular.
QString counters(const QString& form) {
    const bool p = form == One;
    return text(form, "edtQZVCantidad") + "/" + text(form, "edtQZVCantidada") + "/" +
           text(form, p ? "edtQZVPpresentada" : "edtQZVPpresentadas") + "/" +
           text(form, p ? "edtQZVNpresentada" : "edtQZVNpresentadas");
}
qzgrid::DataGrid& gridOf(ReturnList& list) {
    return *list.grid();
}
QString cell(ReturnList& list, int row, int column) {
    return gridOf(list).Columns(column).CellText(row).trimmed();
}
// The grid takes focus and pending events run both before and after setRow, so the caller reads
// cells of the new row.
void goToRow(ReturnList& list, int row) {
    gridOf(list).setFocus();
    FormDriver::settle();
    gridOf(list).setRow(row);
    FormDriver::settle();
}
// The messages an action shows, answering them in turn.
QStringList messagesOf(const QList<int>& answers, const std::function<void()>& action) {
    // Earlier messages are cleared so only this action's prompts count. The answers are queued
    // before the action and are used in the order the boxes appear.
    qzui::MsgBoxSeam::clear();
    for (int a : answers) qzui::MsgBoxSeam::queueAnswer(a);
    action();
    QStringList prompts;
    for (const auto& m : qzui::MsgBoxSeam::takeShown()) prompts << m.prompt;
    return prompts;
}
void choose(const QString& name) {
    auto* combo = FormDriver::control<QComboBox>(All, "dynQZVIbcuit");
    // The match is by prefix, so "POCAS" finds "POCAS SRL". When nothing matches, the ASSERT
    // returns from this helper only.
    const int index = combo->findText(name, Qt::MatchStartsWith);
    ASSERT_GE(index, 0) << name.toStdString();
    combo->setFocus();
    combo->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted here
    // by hand for the list to load the chosen taxpayer.
    emit combo->activated(index);
    FormDriver::settle();
}

const QString Choose = QStringLiteral("Debe seleccionar un Contribuyente");
const QString Select = QStringLiteral("Seleccione una DDJJ");
const QString Asked = QString::fromUtf8("Presentó la DDJJ en la KTV ???");
const QString Later = QStringLiteral("Tiene Secuencias posteriores generadas, no puede modificar");
const QString LaterDel = QStringLiteral("Tiene Secuencias posteriores generadas, no puede Eliminar");

class ReturnListTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormDriver::keepProgramOpen();
        data.addTaxpayer(Many, {{"IbRazon", QStringLiteral("MUCHAS SA")}});
        data.addTaxpayer(Few, {{"IbRazon", QStringLiteral("POCAS SRL")}});
        data.addTaxpayer(Nobody, {{"IbRazon", QStringLiteral("NINGUNA")}});
        // 150 returns of Many from May 2013 on, written newest first; May 2013 has a
        // rectification, every fifth return is presented.
        for (int i = 149; i >= 0; --i) {
            // i counts months from May 2013. i = 0 gives 2013 + 4/12 = 2013 and month 1 + 4 = 5; i
            // = 149 gives 2013 + 153/12 = 2025 and month 1 + 153%12 = 10, the October 2025 that
            // ends the list. Every i divisible by 5 is presented, 30 in all.
            const int year = 2013 + (4 + i) / 12, month = 1 + (4 + i) % 12;
            data.addHeader({Many, Integer(year), Integer(month), 0},
                           {{"DJMMarc1", i % 5 == 0 ? QStringLiteral("P") : QStringLiteral("N")}});
        }
        // Sequence 1 of May 2013 is marked neither "P" nor "N"; it is the 151st return and one of
        // the 121 not presented.
        data.addHeader({Many, 2013, 5, 1}, {{"DJMMarc1", QStringLiteral("X")}});
        data.setHeaderField({Many, 2013, 6, 0}, "DJMSAntCompe", 1);
        const char* deductions[] = {"DJMReten",      "DJMPercep", "DJMBanca", "DJMPagACta",
                                    "DJMCredFiscal", "DJMDesg",   "DJMSAnt"};
        // Deductions 1 to 7 add up to 28, the Menos expected on June 2013's row.
        for (int i = 0; i < 7; ++i)
            data.setHeaderField({Many, 2013, 6, 0}, deductions[i], Value(Currency(i + 1)));
        // Sequence 2 is the last of the period, the only one the modify and delete actions accept.
        for (Integer s : {0, 1, 2}) data.addHeader({Few, 2020, 3, s}, {{"DJMMarc1", QStringLiteral("N")}});
        // These rows beyond the header belong to sequence 2, and the deletion must remove them
        // along with it.
        for (int a : {1, 2}) data.addLine({Few, 2020, 3, 2}, a);
        data.addReturnRow("IBDJRETEN", {Few, 2020, 3, 2}, {});
        // Drains the shell requests made so far, so the F1 test sees only its own.
        ShellSeam::takeRequests();
    }
    void TearDown() override {
        // Both replacements are cleared so the next test reaches the real modify form and panels.
        ReturnList::setModifyFormStandIn({});
        return_neighbours::setStandIns({});
        // A list left open is closed through its Btn_cancel.
        if (all().isLoaded()) FormDriver::click(All, "Btn_cancel");
        QzForm::discardAll();
    }

    // WFRM01P opened for `cuit`; `steps` run in it, then it is closed. The CUIT comes back.
    void openOne(Currency cuit, const std::function<void()>& steps) {
        // The steps run from whenShown while QZObjDsp has not yet returned. Afterwards the form is
        // closed only if the steps left it loaded.
        driver.whenShown(One, [&] {
            steps();
            if (one().isLoaded()) FormDriver::click(One, "Btn_cancel");
        });
        const Currency given = cuit;
        WFRM01P::QZObjDsp(cuit);
        EXPECT_FALSE(driver.watchdogFired());
        EXPECT_FALSE(one().isLoaded());
        // The CUIT handed to QZObjDsp must come back as it was passed.
        EXPECT_EQ(cuit, given);
    }

    // The modify form replaced: records its calls ("S" or "N" and the key).
    QStringList modifyCalls;
    // Optional extra work run inside the modify callback on the key fields, which it may change.
    std::function<void(Currency&, Integer&, Integer&, Integer&)> modifyStep;
    void standInModifyForm() {
        ReturnList::setModifyFormStandIn(
            [this](Currency& c, QString&, Integer& y, Integer& m, Integer& s, QString& nueva) {
                modifyCalls << QStringLiteral("%1 %2/%3-%4").arg(nueva).arg(y).arg(m).arg(s);
                // Whichever list is open is asked to unload, and it must refuse while the modify
                // callback is running.
                EXPECT_FALSE(FormDriver::form(All) ? all().UnloadForm() : one().UnloadForm())
                    << "no closing while a called form is open";
                if (modifyStep) modifyStep(c, y, m, s);
            });
    }
    // Reads DJMMarc1 straight from the data file, not from the grid.
    QString mark(const ReturnKey& k) const { return data.headerField(k, "DJMMarc1").toText(); }

    ReturnFixture data;
    FormDriver driver;
};

TEST_F(ReturnListTest, JustOpenedTheListShowsNoTaxpayerAndTheCurrentYear) {
    WFRM01::QZObjDsp();
    ASSERT_TRUE(all().isLoaded());
    EXPECT_EQ(FormDriver::control<QComboBox>(All, "dynQZVIbcuit")->currentIndex(), -1);
    EXPECT_EQ(text(All, "edtQZVIbcuit2"), "00-00000000-0");
    EXPECT_EQ(text(All, "edtQZVAno"), QString::number(ThisYear));
    EXPECT_EQ(gridOf(all()).Rows(), 0);
    EXPECT_EQ(counters(All), "0/0/0/0");
    EXPECT_EQ(all().windowTitle(), "DDJJ Mensual");
    choose("POCAS");
    WFRM01::QZObjDsp();  // a second display changes nothing
    EXPECT_EQ(all().shownCuit(), Few);
    EXPECT_EQ(gridOf(all()).Rows(), 3);
}

TEST_F(ReturnListTest, ATaxpayersReturnsAreListedInKeyOrderAndCountedWhileTheGridPages) {
    WFRM01::QZObjDsp();
    choose("MUCHAS");
    EXPECT_EQ(text(All, "edtQZVIbcuit2"), "20-11111111-2");
    EXPECT_EQ(all().taxpayerName(), "MUCHAS SA");
    EXPECT_EQ(cell(all(), 0, C::CRegistro), "2013/05-0");
    EXPECT_EQ(cell(all(), 1, C::CRegistro), "2013/05-1");
    EXPECT_EQ(cell(all(), 2, C::CRegistro), "2013/06-0");
    EXPECT_EQ(all().lastLine(), 100) << "101 rows loaded";
    // Every return counts: 151 in all, 30 presented.
    int inThisYear = 0;
    // Counts Many's ordinary returns whose year is ThisYear, using the same formula as SetUp; the
    // next line adds the May 2013 rectification.
    for (int i = 0; i < 150; ++i) inThisYear += 2013 + (4 + i) / 12 == ThisYear;
    inThisYear += ThisYear == 2013;
    EXPECT_EQ(counters(All), QString("151/%1/30/121").arg(inThisYear));

    // Presented rows: ticked and coloured; the rectification marked "X" is not.
    EXPECT_EQ(cell(all(), 0, C::CMarc1), "-1");
    // Presented rows carry the style set WHTRED on the tick column and REDWHT0 on the amounts. Row
    // 1, the "X" rectification, carries none.
    EXPECT_EQ(gridOf(all()).Columns(C::CMarc1).CellStyleSet(0), "WHTRED");
    EXPECT_EQ(gridOf(all()).Columns(C::CBImp).CellStyleSet(0), "REDWHT0");
    EXPECT_EQ(cell(all(), 1, C::CMarc1), "0");
    EXPECT_EQ(gridOf(all()).Columns(C::CBImp).CellStyleSet(1), "");
    // Menos adds all seven deductions, DJMSAntCompe 1 or not.
    EXPECT_EQ(cell(all(), 2, C::CMenos), "28.00");

    // The year counts at the next reload only.
    auto* year = FormDriver::control<QLineEdit>(All, "edtQZVAno");
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, "2014");
    gridOf(all()).setFocus();
    FormDriver::settle();
    // The box now holds 2014, yet the year counter keeps ThisYear's count until Btn_refresh.
    EXPECT_EQ(counters(All).section('/', 1, 1), QString::number(inThisYear));
    FormDriver::click(All, "Btn_refresh");
    // 2014 holds i = 8 to 19 of SetUp, twelve returns, none of them a rectification.
    EXPECT_EQ(counters(All), "151/12/30/121");
}

TEST_F(ReturnListTest, TheYearBoxDropsLettersAndKeepsToFourDigits) {
    WFRM01::QZObjDsp();
    auto* year = FormDriver::control<QLineEdit>(All, "edtQZVAno");
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"2a0b1c9", "2019"}, {"-9999", "-999"}, {"-", "0"}, {"12345", "1234"}};
    for (const Case& c : cases) {
        year->setFocus();
        year->selectAll();
        QTest::keyClicks(year, c.typed);
        // Tab leaves the box so the typed text is taken before it is read back.
        FormDriver::key(All, "edtQZVAno", Qt::Key_Tab);
        FormDriver::settle();
        EXPECT_EQ(year->text().trimmed(), c.shown) << c.typed;
    }
}

TEST_F(ReturnListTest, WithoutTaxpayerOrRowTheActionsRefuseAndTouchNothing) {
    WFRM01::QZObjDsp();
    standInModifyForm();
    QStringList generated;
    return_neighbours::setStandIns(
        {{}, {}, {}, [&](Currency&, Integer&, Integer&, Integer&) { generated << "WFRM04CP"; }});
    const QStringList before = data.returnRows();
    struct Case {
        const char* button;
        QString shown;
    };
    // Without a taxpayer, the first four buttons ask for one, while Btn_genera and Btn_presentadas
    // ask for a return instead.
    for (const Case& c :
         {Case{"Btn_refresh1", Choose}, Case{"Btn_rectificativa", Choose}, Case{"Btn_refresh2", Choose},
          Case{"Btn_refresh3", Choose}, Case{"Btn_genera", Select}, Case{"Btn_presentadas", Select}})
        EXPECT_EQ(messagesOf({qzui::vbOK}, [&] { FormDriver::click(All, c.button); }), QStringList{c.shown})
            << c.button;
    // For a taxpayer with no returns, every row action asks for a return.
    choose("NINGUNA");
    for (const char* button :
         {"Btn_rectificativa", "Btn_refresh2", "Btn_refresh3", "Btn_genera", "Btn_presentadas"})
        EXPECT_EQ(messagesOf({qzui::vbOK}, [&] { FormDriver::click(All, button); }), QStringList{Select})
            << button;
    EXPECT_TRUE(modifyCalls.isEmpty());
    EXPECT_TRUE(generated.isEmpty());
    EXPECT_EQ(data.returnRows(), before);
}

TEST_F(ReturnListTest, AfterARefusalTheFirstClickOnTheCloseBoxClosesTheList) {
    // The pointer resting on the list's close box, Space on "Modificar" with no taxpayer: the
    // refusal on a real box, Enter, and one click with the mouse kept still closes the list.
    WFRM01::QZObjDsp();
    QMdiSubWindow* frame = all().subWindow();
    // The pointer is put on the close box before the refusal, so the click that follows needs no
    // movement.
    const QPoint box = qztest::titleBarButton(*frame, QStyle::SC_TitleBarCloseButton).center();
    QTest::mouseMove(frame, box);
    qztest::RealMessageBox boxes;
    auto* modify = FormDriver::control<QAbstractButton>(All, "Btn_refresh2");
    modify->setFocus();
    QTest::keyClick(modify, Qt::Key_Space);
    EXPECT_EQ(boxes.texts(), QStringList{Choose});
    // Press and release at the same point form the single click that must close the list.
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, box);
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, box);
    FormDriver::settle();
    EXPECT_FALSE(all().isLoaded());
}

TEST_F(ReturnListTest, ModificationOnlyOfTheLastSequenceAndAfterTheQuestion) {
    WFRM01::QZObjDsp();
    standInModifyForm();
    choose("POCAS");
    goToRow(all(), 1);
    // Row 1 is sequence 1 of three, so the modification is refused before any question is asked.
    EXPECT_EQ(messagesOf({qzui::vbOK}, [] { FormDriver::click(All, "Btn_refresh2"); }), QStringList{Later});
    EXPECT_TRUE(modifyCalls.isEmpty());

    // Yes: marked presented, no form.
    goToRow(all(), 2);
    // Yes marks the return presented and opens no form; OK answers the box that follows.
    EXPECT_EQ(messagesOf({qzui::vbYes, qzui::vbOK}, [] { FormDriver::click(All, "Btn_refresh2"); }).first(),
              Asked);
    EXPECT_EQ(mark({Few, 2020, 3, 2}), "P");
    EXPECT_TRUE(modifyCalls.isEmpty());
    EXPECT_EQ(gridOf(all()).Row(), 0) << "reloaded from the first row";
    EXPECT_EQ(cell(all(), 2, C::CMarc1), "-1");

    // No: unmarked before the form opens.
    goToRow(all(), 2);
    // This runs inside the modify callback, so it sees the mark as it stands when the form opens.
    modifyStep = [&](Currency&, Integer&, Integer&, Integer&) { EXPECT_EQ(mark({Few, 2020, 3, 2}), "N"); };
    EXPECT_EQ(messagesOf({qzui::vbNo}, [] { FormDriver::click(All, "Btn_refresh2"); }), QStringList{Asked});
    // The key is formatted with arg, so month 3 appears without padding.
    EXPECT_EQ(modifyCalls, QStringList{"N 2020/3-2"});
}

TEST_F(ReturnListTest, TheModificationOpensTheModifyFormOnTheRowsReturn) {
    WFRM01::QZObjDsp();
    choose("POCAS");
    goToRow(all(), 2);
    bool shown = false;
    driver.whenShown("WFRM02", [&] {
        auto& form = QzForm::instance<WFRM02>();
        shown = true;
        // The real WFRM02 opens as a modification, not a rectification, on sequence 2, and Escape
        // on ctrS18gs closes it.
        EXPECT_FALSE(form.rectifying());
        EXPECT_EQ(text("WFRM02", "edtQZVDjmsec"), "2");
        FormDriver::key("WFRM02", "ctrS18gs", Qt::Key_Escape);
    });
    // The fixture's period has no due date: the form says so once at its start.
    const QStringList told =
        messagesOf({qzui::vbNo, qzui::vbOK}, [] { FormDriver::click(All, "Btn_refresh2"); });
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told.first(), Asked);
    EXPECT_TRUE(told.last().startsWith("No existe Fecha de Vencimiento."));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FormDriver::form("WFRM02"));
}

TEST_F(ReturnListTest, DeletionAsksTwiceAndRemovesTheWholeReturn) {
    WFRM01::QZObjDsp();
    choose("POCAS");
    goToRow(all(), 0);
    // Sequence 0 has later sequences, so the deletion is refused at once.
    EXPECT_EQ(messagesOf({qzui::vbOK}, [] { FormDriver::click(All, "Btn_refresh3"); }),
              QStringList{LaterDel});
    const ReturnKey last{Few, 2020, 3, 2};
    goToRow(all(), 2);
    // Answering Yes to the presented question brings a warning, and nothing is deleted.
    EXPECT_EQ(messagesOf({qzui::vbYes, qzui::vbOK}, [] { FormDriver::click(All, "Btn_refresh3"); }),
              (QStringList{Asked, QString::fromUtf8("Ud. confirmó que esta DDJJ esta presentada en la KTV, "
                                                    "Verifique por favor !!")}));
    goToRow(all(), 2);
    // No, then No at the confirmation: the header stays, as the next check shows.
    EXPECT_EQ(messagesOf({qzui::vbNo, qzui::vbNo}, [] { FormDriver::click(All, "Btn_refresh3"); }),
              (QStringList{Asked, "Confirma la ELIMINACION de esta DDJJ?"}));
    EXPECT_EQ(data.rowsOfReturn("IBDJMAE", last), 1);
    goToRow(all(), 2);
    // No, Yes, OK: the return goes from all three tables and the list reloads with two rows.
    EXPECT_EQ(
        messagesOf({qzui::vbNo, qzui::vbYes, qzui::vbOK}, [] { FormDriver::click(All, "Btn_refresh3"); }),
        (QStringList{Asked, "Confirma la ELIMINACION de esta DDJJ?", "DDJJ Eliminada"}));
    for (const char* table : {"IBDJMAE", "IBDJACT", "IBDJRETEN"})
        EXPECT_EQ(data.rowsOfReturn(table, last), 0) << table;
    EXPECT_EQ(gridOf(all()).Rows(), 2);
    EXPECT_EQ(counters(All), "2/0/0/2");
    // The previous sequence is the last one now.
    goToRow(all(), 1);
    // Sequence 1 is now the last, so the deletion reaches the question instead of being refused.
    EXPECT_EQ(messagesOf({qzui::vbNo, qzui::vbNo}, [] { FormDriver::click(All, "Btn_refresh3"); }).first(),
              Asked);
}

TEST_F(ReturnListTest, ThePresentedMarkTogglesAndTheListKeepsItsPlace) {
    WFRM01::QZObjDsp();
    choose("MUCHAS");
    goToRow(all(), 1);  // 2013/05-1, marked "X": becomes presented
    FormDriver::click(All, "Btn_presentadas");
    // From "X" the toggle gives "P", and from "P" it gives "N".
    EXPECT_EQ(mark({Many, 2013, 5, 1}), "P");
    EXPECT_EQ(gridOf(all()).Row(), 1);
    EXPECT_EQ(cell(all(), 1, C::CMarc1), "-1");
    EXPECT_EQ(gridOf(all()).Columns(C::CRegistro).CellStyleSet(1), "REDWHT0");
    FormDriver::click(All, "Btn_presentadas");
    EXPECT_EQ(mark({Many, 2013, 5, 1}), "N");
    EXPECT_EQ(gridOf(all()).Row(), 1);
    // Far down the list: the place is loaded again.
    goToRow(all(), 140);
    const QString period = cell(all(), 140, C::CRegistro);
    FormDriver::click(All, "Btn_presentadas");
    EXPECT_EQ(gridOf(all()).Row(), 140);
    EXPECT_EQ(cell(all(), 140, C::CRegistro), period);
}

TEST_F(ReturnListTest, ARectificationIsListedAfterItsPeriodAndTheGenerationRewritesTheRow) {
    WFRM01::QZObjDsp();
    standInModifyForm();
    modifyStep = [&](Currency& c, Integer& y, Integer& m, Integer& s) {
        // A rectification gets sequence s + 10, so one started from sequence 0 is sequence 10.
        data.addHeader({c, y, m, Integer(s + 10)}, {});
    };
    choose("POCAS");
    goToRow(all(), 0);  // any row of the period starts it
    FormDriver::click(All, "Btn_rectificativa");
    EXPECT_EQ(modifyCalls, QStringList{"S 2020/3-0"});
    EXPECT_EQ(gridOf(all()).Row(), 0);
    EXPECT_EQ(cell(all(), 3, C::CRegistro), "2020/03-10") << "the whole sequence";

    // The generation: no reload, the key cells as the panel handed them back.
    QStringList generated;
    return_neighbours::setStandIns(
        {{}, {}, {}, [&](Currency& c, Integer& y, Integer& m, Integer& s) {
             generated << QStringLiteral("%1/%2-%3").arg(y).arg(m).arg(s);
             (void)c;
             // The store's DJMTotal changes and the key's month is handed back as 4. The row then
             // shows the month but keeps its old total and its period text.
             data.setHeaderField({Few, 2020, 3, 10}, "DJMTotal", Value(Currency(5)));
             m = 4;
         }});
    goToRow(all(), 3);
    FormDriver::click(All, "Btn_genera");
    // The panel receives the rectification's own key, sequence 10.
    EXPECT_EQ(generated, QStringList{"2020/3-10"});
    EXPECT_EQ(cell(all(), 3, C::CTotal), "0.00") << "not reloaded";
    EXPECT_EQ(cell(all(), 3, C::CMes), "4");
    EXPECT_EQ(cell(all(), 3, C::CRegistro), "2020/03-10");
    // An action on the rectification works on its own key.
    FormDriver::click(All, "Btn_refresh");
    goToRow(all(), 3);
    FormDriver::click(All, "Btn_presentadas");
    EXPECT_EQ(mark({Few, 2020, 3, 10}), "P");
    EXPECT_EQ(mark({Few, 2020, 3, 1}), "N");
}

TEST_F(ReturnListTest, AfterTheGenerationPanelTheRowShowsWhatTheLoadShowed) {
    // Amounts wider than their cells take when typed: written again, the row keeps them whole.
    const ReturnKey wide{Few, 2020, 3, 2};
    data.setHeaderField(wide, "DJMSAnt", Value(money("12779827.67")));
    data.setHeaderField(wide, "DJMTotal", Value(money("-12345678.91")));
    data.setHeaderField(wide, "DJMDepTotal", Value(money("-12345678.91")));
    const QStringList rows = data.returnRows();
    const auto rowTexts = [](ReturnList& list) {
        QStringList texts;
        for (int c = 0; c < gridOf(list).ColumnCount(); ++c) texts << gridOf(list).Columns(c).CellText(2);
        return texts;
    };
    // For one list, reads row 2, opens the real WFRM04CP and escapes it, then compares the row
    // right after, after leaving and returning to it, and after Btn_refresh.
    const auto generateOnIt = [&](const QString& form, ReturnList& list) {
        SCOPED_TRACE(form.toStdString());
        goToRow(list, 2);
        const QStringList loaded = rowTexts(list);
        EXPECT_EQ(loaded.value(C::CMenos), "12779827.67");
        EXPECT_EQ(loaded.value(C::CTotal), "-12345678.91");
        EXPECT_EQ(loaded.value(C::CDepTotal), "-12345678.91");
        bool shown = false;
        driver.whenShown("WFRM04CP", [&] {
            shown = true;
            FormDriver::key("WFRM04CP", "ctrS46gs", Qt::Key_Escape);
        });
        FormDriver::click(form, "Btn_genera");
        EXPECT_TRUE(shown);
        EXPECT_FALSE(FormDriver::form("WFRM04CP"));
        EXPECT_EQ(rowTexts(list), loaded);
        // What the row holds is what was stored: left and taken again, then reloaded.
        goToRow(list, 0);
        goToRow(list, 2);
        EXPECT_EQ(rowTexts(list), loaded);
        FormDriver::click(form, "Btn_refresh");
        goToRow(list, 2);
        EXPECT_EQ(rowTexts(list), loaded);
    };
    WFRM01::QZObjDsp();
    choose("POCAS");
    generateOnIt(All, all());
    FormDriver::click(All, "Btn_cancel");
    openOne(Few, [&] { generateOnIt(One, one()); });
    // Escaping the panel in both lists leaves every stored return as it was.
    EXPECT_EQ(data.returnRows(), rows);
}

TEST_F(ReturnListTest, TheGenerationWritesTheRowActedOnWhateverTheGridDidMeanwhile) {
    // A list longer than a page, its last row acted on; while the panel is open the grid is
    // bound again (its first row current, nothing read), moved to its first row (read), or the
    // list loaded again. Afterwards every period is listed once; unless the list was loaded
    // again, the row acted on is current with the values the load showed.
    enum class Meanwhile { Nothing, GridBoundAgain, FirstRowTaken, ListLoadedAgain };
    const auto listed = [] {
        QStringList rows;
        for (int r = 0; r < gridOf(all()).Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < gridOf(all()).ColumnCount(); ++c)
                cells << gridOf(all()).Columns(c).CellText(r);
            rows << cells.join('|');
        }
        return rows;
    };
    WFRM01::QZObjDsp();
    choose("MUCHAS");
    for (Meanwhile meanwhile : {Meanwhile::Nothing, Meanwhile::GridBoundAgain, Meanwhile::FirstRowTaken,
                                Meanwhile::ListLoadedAgain}) {
        SCOPED_TRACE(int(meanwhile));
        FormDriver::click(All, "Btn_refresh");
        gridOf(all()).setFocus();
        // MoveLast brings in every row, so the last index is 150 for 151 returns.
        gridOf(all()).MoveLast();
        FormDriver::settle();
        const int last = gridOf(all()).Rows() - 1;
        // ASSERT ends the whole test, not only the current case.
        ASSERT_EQ(last, 150);
        ASSERT_EQ(gridOf(all()).Row(), last);
        const QStringList before = listed();
        // The last row is i = 149 of SetUp, October 2025.
        ASSERT_EQ(cell(all(), last, C::CRegistro), "2025/10-0");
        QStringList generated;
        return_neighbours::setStandIns({{}, {}, {}, [&](Currency&, Integer& y, Integer& m, Integer& s) {
                                            generated << QStringLiteral("%1/%2-%3").arg(y).arg(m).arg(s);
                                            qzgrid::DataGrid& grid = gridOf(all());
                                            // Each case disturbs the grid while the panel callback
                                            // is still running, before the list writes the row
                                            // back.
                                            switch (meanwhile) {
                                                case Meanwhile::Nothing:
                                                    break;
                                                case Meanwhile::GridBoundAgain:
                                                    grid.ReBind();
                                                    break;
                                                case Meanwhile::FirstRowTaken:
                                                    grid.setRow(0);
                                                    break;
                                                case Meanwhile::ListLoadedAgain:
                                                    all().QZMoveMnu(4);
                                                    break;
                                            }
                                        }});
        FormDriver::click(All, "Btn_genera");
        EXPECT_EQ(generated, QStringList{"2025/10-0"});
        // A reload leaves the first row current; in the other cases the grid returns to the row
        // acted on.
        if (meanwhile == Meanwhile::ListLoadedAgain) {
            EXPECT_EQ(gridOf(all()).Row(), 0);
            EXPECT_EQ(cell(all(), 0, C::CRegistro), "2013/05-0");
        } else {
            EXPECT_EQ(gridOf(all()).Row(), last);
        }
        // MoveLast again so every row is loaded before the comparison.
        gridOf(all()).MoveLast();
        FormDriver::settle();
        const QStringList after = listed();
        QStringList changed;  // each period once, every row as loaded
        // value() gives an empty string past the end, so a missing or extra row also shows up as
        // changed.
        for (int r = 0; r < std::max(before.size(), after.size()); ++r)
            if (before.value(r) != after.value(r))
                changed << QStringLiteral("%1: %2 -> %3").arg(r).arg(before.value(r), after.value(r));
        EXPECT_EQ(changed, QStringList{});
    }
}

TEST_F(ReturnListTest, TheOneTaxpayerListHandsItsCuitBackAndChecksOnlyWhatItMust) {
    standInModifyForm();
    openOne(Few, [&] {
        EXPECT_EQ(one().windowTitle(), "DDJJ Mensual Gravadas");
        EXPECT_FALSE(FormDriver::control<QComboBox>(One, "dynQZVIbcuit")->isEnabled());
        EXPECT_EQ(FormDriver::control<QComboBox>(One, "dynQZVIbcuit")->currentText().trimmed(), "POCAS SRL");
        EXPECT_EQ(gridOf(one()).Rows(), 3);
        EXPECT_EQ(counters(One), "3/0/0/3");
        EXPECT_EQ(gridOf(one()).Columns(C::CRegistro).Caption(), "Mensual");
        goToRow(one(), 0);
        // A rectification started from the one-taxpayer list reaches the modify callback with "S"
        // and sequence 0.
        FormDriver::click(One, "Btn_rectificativa");
        EXPECT_EQ(modifyCalls, QStringList{"S 2020/3-0"});
        // "DDJJ" and "Base" only read.
        const QStringList rows = data.returnRows();
        for (QString id : {QString("DDJJ"), QString("Base")})
            EXPECT_TRUE(messagesOf({}, [&] { one().QZDspMnu(id); }).isEmpty());
        EXPECT_EQ(data.returnRows(), rows);
        // The new return opens at once with this taxpayer.
        Currency given;
        driver.whenShown("WFRM022", [&] {
            given = QzForm::instance<WFRM022>().frAV6Ibcuit;
            FormDriver::key("WFRM022", "ctrS16gs", Qt::Key_Escape);
        });
        // Btn_nuevo opens WFRM022 at once, and the callback closes it with Escape on ctrS16gs.
        FormDriver::click(One, "Btn_nuevo");
        EXPECT_EQ(given, Few);
    });
    // With an empty CUIT, both new and modify ask for a taxpayer.
    openOne(Currency(), [&] {
        EXPECT_EQ(messagesOf({qzui::vbOK}, [] { FormDriver::click(One, "Btn_nuevo"); }), QStringList{Choose});
        EXPECT_EQ(messagesOf({qzui::vbOK}, [] { FormDriver::click(One, "Btn_modificar"); }),
                  QStringList{Choose});
    });
}

TEST_F(ReturnListTest, F1OpensTheTopicOnlyOnThePeriodAndDeductionColumns) {
    WFRM01::QZObjDsp();
    choose("POCAS");
    qzgrid::DataGrid& grid = gridOf(all());
    grid.setFocus();
    FormDriver::settle();
    grid.setCol(C::CBImp);
    QTest::keyClick(&grid, Qt::Key_F1);
    EXPECT_TRUE(ShellSeam::takeRequests().isEmpty());
    // Each of these two columns makes exactly one shell request, for the list's help page.
    for (int column : {int(C::CRegistro), int(C::CMenos)}) {
        grid.setCol(column);
        QTest::keyClick(&grid, Qt::Key_F1);
        const QList<ShellRequest> opened = ShellSeam::takeRequests();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.first().target.endsWith("HLP_WFrm01.htm")) << opened.first().target.toStdString();
    }
}

TEST_F(ReturnListTest, DeterminacionOpensTheListOfAllTaxpayers) {
    // Opens the main form without upgrades and routes Determina through it; WFRM01 must load and
    // no message may be shown.
    FormDriver::openMenuForm(FormDriver::Upgrades::Skip);
    driver.main().routeCommand("Determina");
    EXPECT_TRUE(all().isLoaded());
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

}  // namespace
