/*
 * Translates between Qt key codes and modifiers and the VbKey and VbShift numbers. vbKeyCode()
 * maps letters, digits and F1 to F12 by their offset from the first key of each range and the
 * other keys one by one, using the keypad modifier to tell keypad keys from the main keyboard;
 * qtKeyFor() goes the other way for a smaller set of keys.
 */
#include "platform/forms/KeyCodes.h"

namespace qzui {

int vbKeyCode(int k, Qt::KeyboardModifiers mods) {
    // Qt's letter keys are contiguous, so Key_C gives vbKeyA + 2 = 67.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return vbKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // The keypad modifier picks the range: keypad 5 gives vbKeyNumpad0 + 5 = 101, while the 5
        // on the main keyboard gives vbKey0 + 5 = 53.
        return (mods & Qt::KeypadModifier) ? vbKeyNumpad0 + (k - Qt::Key_0) : vbKey0 + (k - Qt::Key_0);
    }
    // F5 gives vbKeyF1 + 4 = 116; keys past F12 reach the switch and return 0.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return vbKeyBack;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Backtab; it reports the Tab code, and the Shift shows in
        // vbShiftState().
        case Qt::Key_Backtab:
            return vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vbKeyReturn;
        case Qt::Key_Shift:
            return vbKeyShift;
        case Qt::Key_Control:
            return vbKeyControl;
        case Qt::Key_Alt:
            return vbKeyMenu;
        case Qt::Key_Pause:
            return vbKeyPause;
        case Qt::Key_CapsLock:
            return vbKeyCapital;
        case Qt::Key_Escape:
            return vbKeyEscape;
        case Qt::Key_Space:
            return vbKeySpace;
        case Qt::Key_PageUp:
            return vbKeyPageUp;
        case Qt::Key_PageDown:
            return vbKeyPageDown;
        case Qt::Key_End:
            return vbKeyEnd;
        case Qt::Key_Home:
            return vbKeyHome;
        case Qt::Key_Left:
            return vbKeyLeft;
        case Qt::Key_Up:
            return vbKeyUp;
        case Qt::Key_Right:
            return vbKeyRight;
        case Qt::Key_Down:
            return vbKeyDown;
        case Qt::Key_Insert:
            return vbKeyInsert;
        case Qt::Key_Delete:
            return vbKeyDelete;
        case Qt::Key_Asterisk:
            // The operator keys map only from the keypad: a main-keyboard asterisk, plus or slash
            // gives 0, while minus, period and comma give the fixed codes 189, 190 and 188.
            return (mods & Qt::KeypadModifier) ? vbKeyMultiply : 0;
        case Qt::Key_Plus:
            return (mods & Qt::KeypadModifier) ? vbKeyAdd : 0;
        case Qt::Key_Minus:
            return (mods & Qt::KeypadModifier) ? vbKeySubtract : 189;
        case Qt::Key_Period:
            return (mods & Qt::KeypadModifier) ? vbKeyDecimal : 190;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_Slash:
            return (mods & Qt::KeypadModifier) ? vbKeyDivide : 0;
        default:
            return 0;
    }
}

int vbKeyCode(const QKeyEvent* e) {
    return vbKeyCode(e->key(), e->modifiers());
}

// Only Shift, Control and Alt are counted; the keypad and any other modifier add nothing.
int vbShiftState(Qt::KeyboardModifiers mods) {
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= vbShiftMask;
    if (mods & Qt::ControlModifier) s |= vbCtrlMask;
    if (mods & Qt::AltModifier) s |= vbAltMask;
    return s;
}

int qtKeyFor(int vb) {
    // Numpad digits, Pause, Caps Lock and the operator codes give 0, and vbKeyTab and vbKeyReturn
    // give Key_Tab and Key_Return, so qtKeyFor(vbKeyCode(k)) need not return k.
    if (vb >= vbKeyA && vb < vbKeyA + 26) return Qt::Key_A + (vb - vbKeyA);
    if (vb >= vbKey0 && vb < vbKey0 + 10) return Qt::Key_0 + (vb - vbKey0);
    if (vb >= vbKeyF1 && vb <= vbKeyF12) return Qt::Key_F1 + (vb - vbKeyF1);
    switch (vb) {
        case vbKeyBack:
            return Qt::Key_Backspace;
        case vbKeyTab:
            return Qt::Key_Tab;
        case vbKeyReturn:
            return Qt::Key_Return;
        case vbKeyShift:
            return Qt::Key_Shift;
        case vbKeyControl:
            return Qt::Key_Control;
        case vbKeyMenu:
            return Qt::Key_Alt;
        case vbKeyEscape:
            return Qt::Key_Escape;
        case vbKeySpace:
            return Qt::Key_Space;
        case vbKeyPageUp:
            return Qt::Key_PageUp;
        case vbKeyPageDown:
            return Qt::Key_PageDown;
        case vbKeyEnd:
            return Qt::Key_End;
        case vbKeyHome:
            return Qt::Key_Home;
        case vbKeyLeft:
            return Qt::Key_Left;
        case vbKeyUp:
            return Qt::Key_Up;
        case vbKeyRight:
            return Qt::Key_Right;
        case vbKeyDown:
            return Qt::Key_Down;
        case vbKeyInsert:
            return Qt::Key_Insert;
        case vbKeyDelete:
            return Qt::Key_Delete;
        default:
            return 0;
    }
}

}  // namespace qzui
