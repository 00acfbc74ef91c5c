// What the form benchmarks share: the accountant-scale data file with the main window up to
// show forms in, and a step run inside a form's wait once the form is shown.
#pragma once

#include <QString>
#include <functional>

#include "platform/db/Database.h"

class QzForm;

namespace form_bench {

// The accountant-scale data file, opened once and kept, made Qz_db (other benchmarks point
// it at their own files); the main window is made on first use when there is none, and made
// the active window again when another one is.
qzdb::Database& accountantWindow();
// The same on a copy of the kept file (made once and kept for the run), for the cases that
// write: the kept file never changes.
qzdb::Database& accountantCopyWindow();
QString accountantCopyPath();

// Runs `step` from the event loop once `form` is shown (its start routine done): queue it
// before the display call that waits.
void whenShown(QzForm& form, std::function<void()> step);

}  // namespace form_bench
