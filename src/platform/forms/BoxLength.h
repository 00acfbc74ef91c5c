// Box lengths: a box's maximum length limits what the user types into it, never what the
// program shows in it. Qt's own maximum length also cuts every text set into the box, so a
// locked box showing an amount wider than its typing length would show it cut; here the length
// becomes a check on typed input (keys, paste, drop, insert) and the box keeps no maximum.
//
// Invariants, once a box has been polished, shown, focused, locked or unlocked:
// - its QLineEdit::maxLength() is Qt's "none" (32767), so setText never cuts;
// - its typing limit is what its maximum length was (0 when it had none); an edit that would
//   make the text longer is refused, as Qt refuses it; a text the program set longer stays.
// A box can also declare the widest text it must show whole (its picture at its field's
// extremes); the text-fit check measures boxes by it.
#pragma once

#include <QString>

class QLineEdit;

namespace qzui {

// The box's typing limit in characters: its maximum length as declared; 0 when none.
int typingLimit(const QLineEdit* box);
// Turns the box's maximum length into its typing limit now (see above).
void limitTypingOnly(QLineEdit* box);

// The widest text the box must show whole; empty when none was declared.
void setWidestText(QLineEdit* box, const QString& text);
QString widestText(const QLineEdit* box);

// From now on every box of the program is turned as it is polished, shown, focused, locked or
// unlocked.
void limitTypingOnlyEverywhere();

}  // namespace qzui
