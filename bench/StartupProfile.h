// The start-up profile's child: the benchmark program, started again with Flag as its first
// argument, runs the program's start-up steps in a fresh process and prints how long each took.
#pragma once

namespace startup_profile {

inline constexpr char Flag[] = "--startup-profile";

// argv: the program, Flag, the program folder, the parent's steady clock in ns at the launch.
// Prints "step<TAB>name<TAB>ms" per step (or "error<TAB>text") and ends the process.
int runChild(int argc, char** argv);

}  // namespace startup_profile
