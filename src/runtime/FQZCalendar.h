// FQZCalendar: the borderless form that carries the month calendar QZMonthView. It opens on
// qz_mcal_mod::CalendarDate (today when that date's year is outside 1601..9999); a click on a
// day makes that day the calendar date and closes the form; any key pressed in the calendar
// closes it and leaves the calendar date as it was.
#pragma once

#include <QDialog>

class QCalendarWidget;

class FQZCalendar : public QDialog {
    Q_OBJECT
public:
    explicit FQZCalendar(QWidget* parent = nullptr);

    QCalendarWidget* monthView() const { return QZMonthView; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCalendarWidget* QZMonthView = nullptr;
};
