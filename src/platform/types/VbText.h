// Text services the original got from its language run-time: the Like operator, the Val
// reading of a leading number, and the single-byte ANSI code page (Windows-1252) of the files
// and byte strings it wrote.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace qzvb {

// Wildcard match of the whole text, comparing characters exactly (no case folding):
// "*" any run, "?" any one character, "#" one digit, "[list]" one character of the list
// ("[!list]" one not in it; "a-z" ranges; "-" first or last is itself). A "[" without its
// "]", or a list with a range running backwards, is not a list: its characters match
// themselves. Never fails, whatever the pattern.
bool Like(const QString& text, const QString& pattern);

// The leading number of a text, as the original's Val read it: blanks, tabs and line feeds are
// skipped anywhere, then an optional sign, digits, one "." and an exponent ("E" or "D" with
// optional sign and digits); reading stops at the first character that cannot continue the
// number. No number gives 0. *consumed (when given) tells how many characters were used.
double Val(const QString& text, int* consumed = nullptr);

// Windows-1252: the bytes of a text (characters outside the code page become "?") and back.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

// Whether a text holds a control character (a tab, a line end, DEL, any other C0 or C1 code):
// what no field of a file exchanged with the agency may hold, read or written, since it shifts
// or hides fields for whoever reads the file next.
bool hasControlCharacter(QStringView text);
// The reason a field holding one is refused with, after the field's name.
QString controlCharacterReason();

}  // namespace qzvb
