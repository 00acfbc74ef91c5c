// PLLAMADA_MOD: starts the help program of the menu entry "Visual" without waiting for it.
// The program is found where the settings say (section [Programs], key "zeroda01.exe"); a
// missing program gives no message.
#pragma once

namespace PLLAMADA_MOD {

// The name the program knows the help program by.
extern const char* const ProgramName;  // "zeroda01.exe"

void Execute();

}  // namespace PLLAMADA_MOD
