#include "runtime/qz_mcal_mod.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWidget>

#include "runtime/FQZCalendar.h"
#include "runtime/qz_stdfu_mod.h"

namespace qz_mcal_mod {

Date CalendarDate;

namespace {

// Where the calendar goes for a box at `box` (screen pixels) on `screen`: right of the box and
// level with it, moved to the box's left or above its top when it would leave the screen.
QPoint placeBeside(const QRect& box, const QSize& size, const QRect& screen) {
    int left = box.right() + 1;
    int top = box.top();
    if (left + size.width() > screen.right() + 1) left = box.left() - size.width();
    if (top + size.height() > screen.bottom() + 1) top = box.top() - size.height();
    return {left, top};
}

// The date written with a date picture, the empty date as year 100 ("01/01/0100"), so that
// the text reads back as the empty date: "dd"/"d" day, "mm"/"MM"/"m" month, "yyyy" the year
// zero-padded to four digits, "yy" two digits, "hh", "nn", "ss" the time; a backslash writes
// the next character as it stands.
QString writeDate(Date date, const QString& picture) {
    const Date::Parts p = date.parts();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString out;
    for (int i = 0; i < picture.size();) {
        const QStringView rest = QStringView(picture).mid(i);
        if (rest.startsWith(u'\\') && i + 1 < picture.size()) {
            out += picture[i + 1];
            i += 2;
        } else if (rest.startsWith(u"yyyy", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(u"yy", Qt::CaseInsensitive)) {
            out += two(p.year % 100);
            i += 2;
        } else if (rest.startsWith(u"dd", Qt::CaseInsensitive)) {
            out += two(p.day);
            i += 2;
        } else if (rest.startsWith(u"mm", Qt::CaseInsensitive)) {
            out += two(p.month);
            i += 2;
        } else if (rest.startsWith(u"hh", Qt::CaseInsensitive)) {
            out += two(p.hour);
            i += 2;
        } else if (rest.startsWith(u"nn", Qt::CaseInsensitive)) {
            out += two(p.minute);
            i += 2;
        } else if (rest.startsWith(u"ss", Qt::CaseInsensitive)) {
            out += two(p.second);
            i += 2;
        } else if (rest.startsWith(u'd') || rest.startsWith(u'D')) {
            out += QString::number(p.day);
            ++i;
        } else if (rest.startsWith(u'm') || rest.startsWith(u'M')) {
            out += QString::number(p.month);
            ++i;
        } else {
            out += picture[i];
            ++i;
        }
    }
    return out;
}

}  // namespace

QString ShowCalendar(const QString& text, QWidget*, double, double, double, const QString& picture, double,
                     QWidget* control) {
    return ShowCalendar(text, picture, control);
}

QString ShowCalendar(const QString& text, const QString& picture, QWidget* control) {
    Integer error = 0;
    const Date read = qz_stdfu_mod::DateFromPicture(text, picture, Date::empty(), error);
    CalendarDate = error != 0 ? Date::today() : read;

    FQZCalendar form(control ? control->window() : QApplication::activeWindow());
    if (control) {
        const QRect box(control->mapToGlobal(QPoint(0, 0)), control->size());
        QScreen* screen = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
        form.move(placeBeside(box, form.size(), screen->geometry()));
    }
    const bool chosen = form.exec() == QDialog::Accepted;
    // A blank box closed without a day stays blank rather than taking the empty date's text.
    if (!chosen && error == 0 && read.isEmpty()) return text;
    return writeDate(CalendarDate, picture);
}

}  // namespace qz_mcal_mod
