// Qt's own texts (file dialogs, Qt's warnings, standard buttons) and its locale (month and
// day names, the calendar's first day of the week) in Spanish (Argentina).
// Numbers are untouched: the program writes and reads its numbers with its own separators,
// and the C library's numeric locale stays "C".
#pragma once

namespace qzsys {

// Loads Qt's Spanish translations once (a missing translation file leaves Qt's English) and
// makes Spanish (Argentina) Qt's default locale. Call after the application object exists.
void useSpanish();

}  // namespace qzsys
