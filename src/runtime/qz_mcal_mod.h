// The pop-up month calendar of date boxes: opened on the date a box shows, it hands back the
// day the user clicked, or the date it opened on when the user closed it with a key, written
// with the box's picture; a blank box closed with a key stays as it was.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

class QWidget;

namespace qz_mcal_mod {

// The calendar date, shared with the calendar form: the start date while the calendar opens,
// the chosen date when it closes. It keeps its last value between calls; every call sets it.
extern Date CalendarDate;

// Reads text as a date with picture (a blank text is the empty date; a text that is no date
// opens the calendar on today), shows the calendar to the right of control and level with it
// (to its left when there is no room on the right; raised to end at the box's top when there
// is no room below), waits until it closes, and returns the calendar date written with the
// picture (the empty date as year 100, "01/01/0100" for "dd/mm/yyyy"), or the text itself when
// it was blank and no day was clicked. form, top, left, width and height are kept for the
// callers and not used.
QString ShowCalendar(const QString& text, QWidget* form, double top, double left, double width,
                     const QString& picture, double height, QWidget* control);
// The same without the unused arguments.
QString ShowCalendar(const QString& text, const QString& picture, QWidget* control);

}  // namespace qz_mcal_mod
