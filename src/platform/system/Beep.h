// The beep, and its test seam: in test mode beeps are only counted.
#pragma once

namespace qzsys {

void Beep();

class BeepSeam {
public:
    static void setTestMode(bool on);
    static int count();
    static void reset();
};

}  // namespace qzsys
