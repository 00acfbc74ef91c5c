// The screen's mouse pointer as the forms set it: 0 the default, 11 the hourglass, and the
// other shapes of the original's numbering. One override cursor at most is in force.
#pragma once

namespace qzui {

enum MousePointer : int {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizeAll = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14
};

int ScreenMousePointer();
void SetScreenMousePointer(int shape);

}  // namespace qzui
