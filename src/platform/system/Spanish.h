// Qt's own texts (file dialogs, Qt's warnings, standard buttons) and its locale (month and
// day names, the calendar's first day of the week) in Spanish (Argentina).
// Numbers are untouched: the program writes and reads its numbers with its own separators,
// and the C library's numeric locale stays "C".
#pragma once

#include <QByteArray>
#include <optional>

namespace qzsys {

// Loads Qt's Spanish translations once (a missing translation file leaves Qt's English) and
// makes Spanish (Argentina) Qt's default locale. Call after the application object exists.
void useSpanish();

// Qt takes the system locale (what its file dialog writes dates and sizes with) from the
// environment once, while the application object is made. Made before it, this object names
// Spanish (Argentina) there; restore(), right after, gives the environment back to the programs
// this one starts and sets the C library's categories from it again, numbers staying "C".
class SpanishSystemLocale {
public:
    SpanishSystemLocale();
    ~SpanishSystemLocale() { restore(); }
    SpanishSystemLocale(const SpanishSystemLocale&) = delete;
    SpanishSystemLocale& operator=(const SpanishSystemLocale&) = delete;
    void restore();

private:
    bool active_ = false;
    std::optional<QByteArray> saved_;  // the user's LC_ALL, when set
};

}  // namespace qzsys
