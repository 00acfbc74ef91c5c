// The calendar pop-up, driven through its real month view inside its modal loop: the date it
// opens on, the day clicked, the date a key leaves, and where it is placed beside the box.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "PrintQt.h"
#include "runtime/FQZCalendar.h"
#include "runtime/qz_mcal_mod.h"
#include "runtime/qz_stdfu_mod.h"

namespace {

QString todayText(const QString& format = "dd/MM/yyyy") {
    return QDate::currentDate().toString(format);
}

// Clicks the day of the month shown by the calendar.
void clickDay(FQZCalendar* form, int day) {
    auto* view = form->monthView()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QCalendarWidget* cal = form->monthView();
    auto* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex index = model->index(row, col);
            if (model->data(index, Qt::DisplayRole).toString() != QString::number(day)) continue;
            // Days of the neighbouring months show in the grid too: take the one in this month.
            const bool firstWeeks = row <= 2;
            if ((day > 20 && firstWeeks) || (day < 8 && !firstWeeks)) continue;
            (void)cal;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            return;
        }
    ADD_FAILURE() << "day " << day << " not shown";
}

struct Opened {
    QDate page;      // year and month shown (day 1)
    QDate selected;  // the day marked
    QPoint pos;
    QSize size;
};

// Opens the calendar for `box` on `text`, records how it opened, then runs `act` on it.
QString runCalendar(const QString& text, const QString& picture, QWidget* box, Opened& opened,
                    const std::function<void(FQZCalendar*)>& act) {
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FQZCalendar*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "the calendar is not shown";
            return;
        }
        opened.page = QDate(form->monthView()->yearShown(), form->monthView()->monthShown(), 1);
        opened.selected = form->monthView()->selectedDate();
        opened.pos = form->pos();
        opened.size = form->size();
        act(form);
        if (form->isVisible()) {
            ADD_FAILURE() << "the calendar is still open";
            form->reject();
        }
    });
    return qz_mcal_mod::ShowCalendar(text, picture, box);
}

class CalendarBox : public ::testing::Test {
protected:
    void SetUp() override {
        box.resize(100, 22);
        box.move(100, 100);
        box.show();
    }
    QLineEdit box;
    Opened opened;
};

TEST_F(CalendarBox, OpensOnTheBoxDateAndReturnsTheClickedDay) {
    const QString result =
        runCalendar("15/03/2013", "dd/mm/yyyy", &box, opened, [](FQZCalendar* f) { clickDay(f, 20); });
    EXPECT_EQ(opened.page, QDate(2013, 3, 1));
    EXPECT_EQ(opened.selected, QDate(2013, 3, 15));
    EXPECT_EQ(result, "20/03/2013");
    EXPECT_EQ(qz_mcal_mod::CalendarDate, Date::fromYmd(2013, 3, 20));
}

TEST_F(CalendarBox, TwoDigitYearPicture) {
    const QString result =
        runCalendar("5/3/13", "dd/mm/yy", &box, opened, [](FQZCalendar* f) { clickDay(f, 28); });
    EXPECT_EQ(opened.selected, QDate(2013, 3, 5));
    EXPECT_EQ(result, "28/03/13");
}

TEST_F(CalendarBox, AnyKeyClosesOnTheStartDate) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Right, Qt::Key_A, Qt::Key_Return}) {
        const QString result = runCalendar("15/03/2013", "dd/mm/yyyy", &box, opened, [key](FQZCalendar* f) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f->monthView(), key);
        });
        EXPECT_EQ(result, "15/03/2013") << key;
    }
}

TEST_F(CalendarBox, TextThatIsNoDateOpensOnToday) {
    for (const QString& bad : {QString("31/02/2013"), QString("xx/yy/zzzz"), QString("32/13/2013"),
                               QString(300, u'9'), QString("-1/-1/-1")}) {
        const QString result = runCalendar(bad, "dd/mm/yyyy", &box, opened, [](FQZCalendar* f) {
            QTest::keyClick(f->monthView(), Qt::Key_Escape);
        });
        EXPECT_EQ(opened.selected, QDate::currentDate()) << bad.toStdString();
        EXPECT_EQ(result, todayText()) << bad.toStdString();  // the start date became today
    }
}

TEST_F(CalendarBox, ABlankBoxOpensOnTodayAndAKeyLeavesItBlank) {
    for (const char* blank : {"", "  /  /    "}) {
        const QString result = runCalendar(blank, "dd/mm/yyyy", &box, opened, [](FQZCalendar* f) {
            QTest::keyClick(f->monthView(), Qt::Key_Escape);
        });
        EXPECT_EQ(opened.selected, QDate::currentDate());
        EXPECT_EQ(result, blank);
        Integer error = 5;
        EXPECT_TRUE(qz_stdfu_mod::DateFromPicture(result, "dd/mm/yyyy", Date::empty(), error).isEmpty());
        EXPECT_EQ(error, 0);
    }
    const QDate today = QDate::currentDate();
    const QString clicked =
        runCalendar("", "dd/mm/yyyy", &box, opened, [](FQZCalendar* f) { clickDay(f, 15); });
    EXPECT_EQ(clicked, QDate(today.year(), today.month(), 15).toString("dd/MM/yyyy"));
}

TEST_F(CalendarBox, PlacedBesideTheBoxInsideTheScreen) {
    const QRect screen = box.screen()->geometry();
    runCalendar("15/03/2013", "dd/mm/yyyy", &box, opened, [](FQZCalendar* f) { f->reject(); });
    const QPoint boxPos = box.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(opened.pos, QPoint(boxPos.x() + box.width(), boxPos.y()));

    // Near the right edge it opens on the box's left; near the bottom it ends at the box's top.
    box.move(screen.right() - box.width() - 5, screen.bottom() - box.height() - 5);
    QTest::qWait(1);
    const QPoint corner = box.mapToGlobal(QPoint(0, 0));
    runCalendar("15/03/2013", "dd/mm/yyyy", &box, opened, [](FQZCalendar* f) { f->reject(); });
    EXPECT_EQ(opened.pos, QPoint(corner.x() - opened.size.width(), corner.y() - opened.size.height()));
}

}  // namespace
