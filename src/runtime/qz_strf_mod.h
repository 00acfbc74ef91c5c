// qz_strf_mod, the string functions: padding, searching, replacing, the line break, wrapping a
// text into lines and numbered placeholders. Places and lengths count UTF-16 units from 1, as
// the original's strings did; comparisons are exact (case matters).
#pragma once

#include <QString>
#include <QStringList>

#include "platform/types/VbTypes.h"

namespace qz_strf_mod {

// The text without its trailing blanks (only blanks: other white space stays), as RTrim did.
QString RTrim(const QString& text);
// The text without its leading and trailing blanks (only blanks), as Trim did.
QString Trim(const QString& text);
// Spanish order of two texts: < 0, 0, > 0. Accented letters sort among their base letters,
// "ñ" after "n", case ignored (a list's own order; indexes keep the engine's text order).
int CompareSpanish(const QString& a, const QString& b);

// The text filled on the right with the fill's first character (a blank when the fill is
// empty) to `length` characters; a longer text keeps its first `length` characters.
QString PadRight(const QString& text, Integer length, const QString& fill = QString());
// The text filled on the left to `length` characters; a longer text keeps its last `length`
// characters. An empty fill means a blank, and this form also sets the caller's fill to it.
QString PadLeft(const QString& text, Integer length, QString& fill);
QString PadLeft(const QString& text, Integer length, const QString& fill = QString());
// Place of the first occurrence at or after `start` (1 when 0); 0 when none.
Integer InStrFrom(const QString& text, const QString& sought, Integer start = 0);
// Place of the last occurrence that begins at or before `start` (the end when 0); 0 when none.
Integer InStrRevFrom(const QString& text, const QString& sought, Integer start = 0);
// Every occurrence replaced left to right, without rescanning what was put in.
QString ReplaceAll(const QString& text, const QString& sought, const QString& replacement);
// Every occurrence of the character (first character of `character`) replaced by the
// replacement's first character.
QString ReplaceChar(const QString& text, const QString& character, const QString& replacement);
// Carriage return + line feed.
QString NewLine();
// The first line of the text, at most `width` characters, broken at a blank where one falls
// within the width, or at the first line break; `rest` is what remains.
void SplitLine(const QString& text, Integer width, QString& firstLine, QString& rest);
// Takes lines with SplitLine until k lines are taken (all when k < 0) or nothing remains;
// `line` is the last line taken and `count` how many were taken.
void WrapText(const QString& text, Integer k, Integer width, QString& line, Integer& count);
// Number of lines of the text wrapped at `width`.
Integer LineCount(const QString& text, Integer width);
// The k-th line of the text wrapped at `width` (the last one when there are fewer).
QString GetLine(const QString& text, Integer k, Integer width);
// "%1" replaced by the first value, then "%2" by the second, and so on in turn.
QString FillPlaceholders(const QString& text, const QStringList& values);

}  // namespace qz_strf_mod
