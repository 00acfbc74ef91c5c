// qz_stdfu_mod, the standard functions: numbers to text and back, rounding, pictures,
// separators, the search pattern of the list filters, picture files, small file and system
// chores, and the readers of typed dates (DateFromPicture, ParseDateTime and the few date
// helpers of the same module). Other parts of the namespace live in qz_stdfu_mod_*.h.
//
// Number text that the program writes or reads for itself always uses "." for decimals and
// "," for thousands, whatever the locale; only the functions that say "locale" use the
// locale's separators (QLocale(), the default locale).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"

namespace qz_stdfu_mod {

// --- Fixed-width numbers and rounding ------------------------------------------------------

// Exactly `width` characters, right-aligned with blanks, "." decimals. When the value does not
// fit with `decimals` decimals, fewer (down to rounding to tens, hundreds...) are written, and
// as a last resort the text keeps its leftmost `width` characters. A text comes back as it is.
QString NumToStr(double value, Integer width, Integer decimals);
QString NumToStr(Currency value, Integer width, Integer decimals);
QString NumToStr(const QString& value, Integer width, Integer decimals);
// The same with the locale's decimal separator.
QString NumToStrLocal(double value, Integer width, Integer decimals);
QString NumToStrLocal(Currency value, Integer width, Integer decimals);
QString NumToStrLocal(const QString& value, Integer width, Integer decimals);

// floor(value × 10^n + 0.5) / 10^n: halves go upward (2.5 -> 3, -2.5 -> -2); n may be
// negative. The double form takes the product in double and absorbs its representation error
// at 15 significant digits (2.675 -> 2.68); the Currency form is exact (and throws
// CurrencyOverflow if rounding up leaves the range).
double RoundTo(double value, Integer n);
Currency RoundTo(Currency value, Integer n);
// Cut toward zero after n decimals (1.239 -> 1.23, -1.239 -> -1.23, 0.29 -> 0.29); a double is
// cut in its 15-significant-digit decimal form, so no digit that shows is lost. A negative n
// cuts to tens, hundreds...
double CutDecimals(double value, Integer n);
Currency CutDecimals(Currency value, Integer n);
// A number text in the locale's form (the text of a numeric box); a text that is not a
// number gives 0.
double CutDecimals(const QString& localeText, Integer n);
// CutDecimals with the integer part of `decimals`.
double TruncateTo(double value, double decimals);
Currency TruncateTo(Currency value, double decimals);
// sign × round(|value| × 10^n) / 10^n with an exact half going to the even neighbour.
double RoundHalfEven(double value, Integer n);

// --- Separators and pictures ---------------------------------------------------------------

// The locale's decimal separator, one character.
QString LocaleDecimalSeparator();
// Converts a number text between separator conventions. `from` and `to` are ".", "," or "W"
// (the locale's decimal separator); the thousands separator is the other one of "." and ",".
QString SwapSeparators(const QString& from, const QString& to, const QString& text);
// The value written with a numeric picture ("0" digit, "#" digit when significant, "." the
// point, "," thousands between digit places, ";" the negative section, "\x" the character x,
// anything else as it stands), rounded half away from zero to the picture's decimals, always
// with "." and ",". A value that rounds to zero is written with the positive section. A text
// comes back unchanged.
QString FormatWithPicture(double value, const QString& picture);
QString FormatWithPicture(Currency value, const QString& picture);
QString FormatWithPicture(const QString& value, const QString& picture);
// FormatWithPicture padded on the left with blanks to the picture's length.
QString FormatPadded(double value, const QString& picture);
QString FormatPadded(Currency value, const QString& picture);
// "#" × (width - 1) + "0" without decimals; "#" × (width - decimals) + "0." + "0" × decimals
// with them ("###0.00" for 5, 2).
QString NumberPicture(Integer width, Integer decimals);

// --- Text to number ------------------------------------------------------------------------

// Rewrites `text` with SwapSeparators(separatorCode, ".", text) and returns its leading number
// (blanks skipped; the first character that cannot continue the number ends it; 0 when none).
double TextToNumber(QString& text, const QString& separatorCode);
// The leading number ("." decimals) rounded half to even; 0 when it does not fit.
Long TextToLong(const QString& text);
Integer TextToInt(const QString& text);

// --- Search pattern and keys ---------------------------------------------------------------

// "*" + the text without blanks at either end + "*", with "%" -> "*" and "_" -> "?". Match it
// with qzvb::Like (platform/types/VbText.h), which takes a "[" without its "]" literally.
QString MakeLikePattern(const QString& text);
// True for a character code below 32 (backspace, tab, enter, escape...).
bool IsControlKey(Integer keyCode);

// --- Texts ---------------------------------------------------------------------------------

// Every run of blanks becomes one blank.
QString CollapseSpaces(const QString& text);
// Cuts the first token off `text`: a double-quoted token (doubled quotes inside stand for one;
// an unclosed quote runs to the end) or what stands before the first blank. `text` keeps what
// follows, trimmed, with one blank appended. A text without a blank that does not begin with
// a quote gives an empty token and stays unchanged.
QString NextToken(QString& text);
// Applies a text picture ("@" a character or a blank, "&" a character or nothing, "<" lower
// case, ">" upper case, "!" fill from the left; placeholders fill from the right otherwise) to
// the text in pieces of 240 characters and joins the results; a rest of blanks is dropped.
QString FormatLongText(const QString& text, const QString& textPicture);
// RFC 4648 Base64 of the text's Windows-1252 bytes, and back (text that is not Base64 gives
// an empty text).
QString Base64Encode(const QString& text);
QString Base64Decode(const QString& text);

// --- Picture files and files ---------------------------------------------------------------

// The full path of a picture file, or "" when the name is blank or no such file exists. An
// absolute name is taken as it stands; any other name (a leading "./" or ".\" is dropped) is
// looked up in Qz_GraphPath. The file name's letter case need not match.
QString ResolvePicturePath(const QString& name);
// The name (without folder) of the first file, in name order, that matches a path whose last
// part may hold "*" and "?"; "" when none matches or the folder cannot be read.
QString FindFile(const QString& pathPattern);
bool FileExists(const QString& path);
Integer FileFound(const QString& path);  // -1 found, 0 not
// Deletes the file, or every file a pattern matches; true when nothing failed and at least one
// file was deleted.
bool DeleteFile(const QString& path);
// The whole file as Windows-1252 text; "" when it cannot be read.
QString ReadWholeFile(const QString& path);
QString ReadFileText(const QString& path);  // "" for a blank path

// --- SQL with bound values ------------------------------------------------------------------
// The original spliced values into SQL text as literals; here a value never becomes SQL text:
// it travels beside the statement and is bound to its "?" placeholder.

struct SqlCommand {
    QString sql;                // with "?" placeholders
    QList<qzdb::Value> params;  // bound in order
};

// Runs the statement on Qz_db (nothing when no data file is open); every error is ignored.
// Returns true when it ran without error.
bool RunSql(const SqlCommand& command);
bool RunSql(const QString& sql);
// Binds the value to the next unbound "?" of the statement (nothing when every "?" is bound).
SqlCommand BindSqlValue(const SqlCommand& command, const qzdb::Value& value);
SqlCommand BindSqlValue(const QString& sql, const qzdb::Value& value);
// prefix + "?, ?, ..." + suffix with one bound value per element. The first element's kind
// decides for all: numbers are bound as whole numbers (half to even), dates as dates, texts
// as texts; a first element of any other kind (Null), or no element, gives prefix + suffix
// alone. An element that cannot take that kind raises qzdb::DbError.
SqlCommand SqlValueList(const QList<qzdb::Value>& values, const QString& prefix, const QString& suffix);

// --- Temporary texts and value files ---------------------------------------------------------

// Writes a non-empty text (Windows-1252) to a new file named by TempFileName in the folder
// (the temporary folder when blank) and returns its name; "" for an empty text or when no
// new file could be made.
QString WriteTempText(const QString& text, const QString& folder);

// One element of ExchangeValues: a value, a list (one dimension) or a table (two dimensions,
// table[i][j], written and read with the first index running fastest).
using ExchangeElement = std::variant<qzdb::Value, QList<qzdb::Value>, QList<QList<qzdb::Value>>>;

// mode 0 writes the values, one line per value (texts in double quotes with inner quotes
// doubled, numbers with ".", dates as #yyyy-mm-dd# or #yyyy-mm-dd hh:nn:ss#, Null as #NULL#).
// Unless overwriteFlag is -1 nothing is written when the path is empty or names no existing
// file; with -1 an empty path becomes a new TempFileName in the temporary folder and is
// handed back. Any other mode reads the values back in the same order, from the file when it
// exists (deleting it afterwards when deleteFlag is non-zero), else from the path text itself
// taken as NextToken tokens; a line that is none of the forms above is read as text, and
// elements beyond the values read keep their values. Returns false when the file could not
// be written or read.
bool ExchangeValues(QString& path, Integer mode, Integer deleteFlag, Integer overwriteFlag,
                    QList<ExchangeElement>& values);

// --- Random numbers, programs, user ------------------------------------------------------

// Restarts the generator so that it repeats the sequence of that seed.
void SeedRandom(double seed);
// The next number in [0, 1); the first call seeds from the clock unless SeedRandom ran.
double RandomNumber();
// Starts the program with its arguments (split like a command line, never through a shell),
// waits for it to end while the window stays responsive, and returns 0.
Integer RunAndWait(const QString& program, const QString& arguments);
// The user's login name and the computer's host name, at most bufferLength characters, trimmed.
QString UserName(Integer bufferLength);
QString WorkstationName(Integer bufferLength);

// --- Dates typed by the user ----------------------------------------------------------------

// Reads a date or date-time laid out as the picture says ("dd/mm/yyyy", "dd/mm/yy",
// "hh:nn"...). A blank text (or one of only separators) gives the empty date with flag 0; a
// malformed or impossible date or time gives the empty date with flag -1. Two-digit years
// 0-39 are 2000-2039 and 40-99 are 1940-1999, unless the reference date has the same day,
// month and last two year digits, whose year is kept.
Date DateFromPicture(const QString& text, const QString& picture, Date referenceDate, Integer& errorFlag);
// Reads a date or date-time that need not match the picture exactly (one-digit day or month,
// a four-digit year in a two-digit picture, a time alone); `picture` comes back as adjusted.
Date ParseDateTime(const QString& text, QString& picture, Integer& errorFlag);
// True when ParseDateTime reads the text without error; the two are the same.
bool IsValidDate(const QString& text, QString& picture);
bool IsValidDateTime(const QString& text, QString& picture);
// Whole years from the first date to the second, as for an age.
Integer YearsBetween(Date first, Date second);
// Now as "yyyy-MM-dd hh:nn:ss" (24-hour clock).
QString NowText();
// The weekday (kind 1) or month (any other kind) name in the language of the code ("ITA",
// "SPA", "POR", "CHS", "CHT"; any other gives English); the code is upper-cased in place.
// The empty date gives "".
QString MonthDayName(Integer kind, Date date, QString& languageCode);

}  // namespace qz_stdfu_mod
