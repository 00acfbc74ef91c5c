// Form helpers, input half: Enter-as-Tab, the conversions of a numeric box's text into a number
// of the field's declared size, reading back picture-formatted numbers, focus helpers after a
// failed validation, locking the edit controls for display mode, and the mode captions.
// (The sizing, colour and grid-navigation helpers of the same namespace are in QZ_AXFUN_layout.h.)
//
// The conversions never fail: a text that is not a number gives 0 silently; a number beyond the
// field's size gives the nearest value that fits, with a beep. Number text uses "." for decimals
// and "," for thousands whatever the locale, so every result is the same on every machine.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/types/VbTypes.h"

class QWidget;

namespace QZ_AXFUN {

// --- Keyboard ---------------------------------------------------------------------------------

// Queues a Tab key press for the focused widget: the focus moves to the next control in tab order
// once the calling handler has returned, exactly as if the user had pressed Tab.
void SendTabKey();
// The same with Shift+Tab: the focus moves to the previous control.
void SendShiftTabKey();

// --- Text to number ---------------------------------------------------------------------------
// length and decimals are the field's declared size (the pair its picture and column have).
// Integer digits a = length when decimals < 1, else length - decimals - 1. Accepted range:
// above -10^(a-1) and below 10^a (the minus sign takes one integer place).

// Whole number, a fraction rounded half to even. Not a number, or beyond the 16-bit range: 0
// without a beep. Above 10^length - 1 or below -(10^(length-1) - 1): beep and that bound.
// decimals is ignored.
Integer TextToInteger(const QString& text, Integer length, Integer decimals = 0);
Long TextToLong(const QString& text, Integer length, Integer decimals = 0);
// Not a number: 0 without a beep. 10^a or more: beep, 10^a - 10^-decimals. -10^(a-1) or less:
// beep, -(10^(a-1) - 10^-decimals). Otherwise the text's number cut toward zero to `decimals`.
Currency TextToCurrency(const QString& text, Integer length, Integer decimals);
Double TextToDouble(const QString& text, Integer length, Integer decimals);
float TextToSingle(const QString& text, Integer length, Integer decimals);

// As above, but a value beyond the field's size only beeps: it is returned as converted (the
// decimal ones cut to `decimals`).
Integer TextToIntegerLoose(const QString& text, Integer length);
Long TextToLongLoose(const QString& text, Integer length);
Currency TextToCurrencyLoose(const QString& text, Integer length, Integer decimals);
Double TextToDoubleLoose(const QString& text, Integer length, Integer decimals);
float TextToSingleLoose(const QString& text, Integer length, Integer decimals);

// The number held in a text that was written with a numeric picture (e.g. a CUIT shown as
// "00-00000000-0"); a text with no digits gives 0. Text beyond the picture's length is ignored.
Double UnformatNumber(const QString& text, const QString& picture);

// Cut down to `decimals`: the integer part toward minus infinity plus the fraction's first
// `decimals` digits (1.239 -> 1.23; -1.25 -> -1.3 at one decimal).
float FloorSingle(float value, Integer decimals);
Double FloorDouble(Double value, Integer decimals);
Currency FloorCurrency(Currency value, Integer decimals);

// --- Focus and state --------------------------------------------------------------------------

// True when a control is given (the forms pass the active control, which may be none).
bool IsTextBoxActive(const QWidget* control);

// Gives the focus to the first named control of the form that is visible and enabled. A name
// shared by several controls is a control array: its elements are tried in index order (the
// dynamic property "index" when set), skipping the elements that are not checked.
void FocusFirstControl(QWidget* form, const QStringList& names);

// Puts the focus back on a field whose validation failed (see the .cpp for the fall-backs when
// the field itself cannot take it).
void FocusControl(QWidget* form, QWidget* control);

// Locks every text box, combo box and other edit control of the form: the user can move through
// them and read them, but not change them (display mode).
void LockEditControls(QWidget* form);
// True when LockEditControls locked this control.
bool IsLocked(const QWidget* control);

// Caption of an edit mode in a language: 0 the mode code itself, 1 English, 2 Spanish,
// 3 Portuguese, 4 Italian, 5 Chinese. "INS", "UPD", "DLT" have their own column; any other mode
// ("DSP" among them) takes the display column. A language outside 0..5 gives an empty text.
QString ModeCaption(Integer language, const QString& mode);

}  // namespace QZ_AXFUN
