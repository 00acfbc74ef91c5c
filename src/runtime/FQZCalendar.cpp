/*
 * A modal, frameless dialog around one month calendar that reads and writes the shared
 * qz_mcal_mod::CalendarDate. showEvent loads that date into the calendar, a click on a day stores
 * it and accepts, and the event filter rejects on any key press.
 */
#include "runtime/FQZCalendar.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QVBoxLayout>

#include "runtime/qz_mcal_mod.h"

FQZCalendar::FQZCalendar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FQZCalendar"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The fixed-size constraint makes the dialog exactly as large as the calendar.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QZMonthView = new QCalendarWidget(this);
    QZMonthView->setObjectName(QStringLiteral("QZMonthView"));
    // These bounds match the year range that showEvent checks before selecting the date.
    QZMonthView->setMinimumDate(QDate(1601, 1, 1));
    QZMonthView->setMaximumDate(QDate(9999, 12, 31));
    QZMonthView->setFirstDayOfWeek(Qt::Sunday);
    QZMonthView->setGridVisible(true);
    layout->addWidget(QZMonthView);

    connect(QZMonthView, &QCalendarWidget::clicked, this, [this](const QDate& day) {
        qz_mcal_mod::CalendarDate = Date::fromQDate(day);
        accept();
    });
    QZMonthView->installEventFilter(this);
    // Keys reach the calendar's inner widgets, so every child that exists at this point gets the
    // filter too.
    for (QWidget* part : QZMonthView->findChildren<QWidget*>()) part->installEventFilter(this);
    adjustSize();
}

void FQZCalendar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const Date start = qz_mcal_mod::CalendarDate;
    const int year = start.year();
    // A year outside that range would fall off the calendar, so today is shown instead.
    const QDate day = year >= 1601 && year <= 9999 ? start.toQDate() : QDate::currentDate();
    QZMonthView->setSelectedDate(day);
    QZMonthView->setCurrentPage(day.year(), day.month());
    QZMonthView->setFocus(Qt::OtherFocusReason);
}

bool FQZCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Any key, Esc included, closes the calendar on the date it opened with, no day chosen.
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
