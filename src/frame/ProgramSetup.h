// What the program sets once at start-up, before any window: Qt in Spanish, the program's
// title (which every message box without a title of its own carries), texts fitted to their
// controls as windows are shown, the data file's idle whenever the program waits for the
// user, and the file dialog of the PDF file printer. The tests' entry makes the same call, so
// forms are tested as the user meets them.
#pragma once

// The title the program gives itself (its main window's caption).
inline constexpr char ProgramTitle[] = "K.T.V. TAREL - Impuesto a los Ingresos Brutos - Norbik Vs 4.00";

void SetUpProgram();
