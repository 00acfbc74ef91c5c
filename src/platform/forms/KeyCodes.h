// Key codes and shift states as the forms test them: the original's virtual-key numbers
// (Enter 13, Esc 27, F1 112, F5 116, Shift 16, Ctrl 17, Alt 18, letters 65-90 ...) and the
// shift mask (1 Shift, 2 Ctrl, 4 Alt). Qt's key events are translated here, in one place.
#pragma once

#include <QKeyEvent>

namespace qzui {

enum VbKey : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,
    vbKeyA = 65,
    vbKeyNumpad0 = 96,
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF12 = 123,
};

enum VbShift : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The original's key code for a Qt key; 0 for a key it had no code for.
int vbKeyCode(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
int vbKeyCode(const QKeyEvent* e);
int vbShiftState(Qt::KeyboardModifiers mods);
// The Qt key for one of the original's key codes (used to send keys from code).
int qtKeyFor(int vbKey);

}  // namespace qzui
