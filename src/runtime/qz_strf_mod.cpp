/*
 * Provides VB-style text handling on QString: trimming that touches only blanks, padding and
 * cutting to a length, 1-based searching, replacing and wrapping. SplitLine takes one line off a
 * text; WrapText repeats it on what remains. LineCount and GetLine are WrapText asked for every
 * line or for the k-th. CompareSpanish shares one collator built on first use.
 */
#include "runtime/qz_strf_mod.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace qz_strf_mod {

namespace {

QChar fillChar(const QString& fill) {
    return fill.isEmpty() ? QChar(u' ') : fill[0];
}

}  // namespace

QString RTrim(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

QString Trim(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return text.mid(b, e - b);
}

int CompareSpanish(const QString& a, const QString& b) {
    // Built once on the first call and reused by every later comparison.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Spanish, QLocale::Argentina)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

QString PadRight(const QString& text, Integer length, const QString& fill) {
    // A negative length counts as 0 and gives an empty text; ("abc", 5, "*") gives "abc**".
    const qsizetype n = std::max<qsizetype>(length, 0);
    if (text.size() >= n) return text.left(n);
    return text + QString(n - text.size(), fillChar(fill));
}

QString PadLeft(const QString& text, Integer length, QString& fill) {
    // The cast selects the const overload below, which does the work, so this form only adds the
    // write-back.
    if (fill.isEmpty()) fill = QStringLiteral(" ");
    return PadLeft(text, length, static_cast<const QString&>(fill));
}

QString PadLeft(const QString& text, Integer length, const QString& fill) {
    const qsizetype n = std::max<qsizetype>(length, 0);
    // ("abcdef", 3) gives "def", keeping the right end.
    if (text.size() >= n) return text.right(n);
    return QString(n - text.size(), fillChar(fill)) + text;
}

Integer InStrFrom(const QString& text, const QString& sought, Integer start) {
    if (start == 0) start = 1;
    if (start < 1 || text.isEmpty() || start > text.size()) return 0;
    if (sought.isEmpty()) return start;
    // Converts between 1-based places and 0-based indexes: ("abcabc", "c", 4) searches from index
    // 3, finds 5 and returns 6.
    const qsizetype at = text.indexOf(sought, start - 1);
    return at < 0 ? Integer(0) : static_cast<Integer>(at + 1);
}

Integer InStrRevFrom(const QString& text, const QString& sought, Integer start) {
    if (text.isEmpty() || start < 0) return 0;
    // A start past the end is clamped to the length. ("abcabc", "b", 0) searches back from index
    // 5, finds 4 and returns 5.
    qsizetype from = start == 0 ? text.size() : std::min<qsizetype>(start, text.size());
    if (sought.isEmpty()) return static_cast<Integer>(from);
    const qsizetype at = text.lastIndexOf(sought, from - 1);
    return at < 0 ? Integer(0) : static_cast<Integer>(at + 1);
}

QString ReplaceAll(const QString& text, const QString& sought, const QString& replacement) {
    // An empty sought text leaves the text as it is instead of being passed to QString::replace.
    if (sought.isEmpty()) return text;
    QString r = text;
    return r.replace(sought, replacement);
}

QString ReplaceChar(const QString& text, const QString& character, const QString& replacement) {
    if (character.isEmpty() || replacement.isEmpty()) return text;
    const QChar from = character[0];
    const QChar to = replacement[0];
    if (from == to) return text;
    QString r = text;
    return r.replace(from, to);
}

QString NewLine() {
    return QStringLiteral("\r\n");
}

void SplitLine(const QString& text, Integer width, QString& firstLine, QString& rest) {
    // A width below one could never take a character and would wrap for ever.
    const qsizetype w = std::max<qsizetype>(width, 1);
    const qsizetype cr = text.indexOf(u'\r');
    const QString candidate = cr < 0 ? text : text.left(cr);
    // A candidate within the width goes out whole: "ab", CR, LF, "cd" gives "ab" with rest "cd".
    if (candidate.size() <= w) {
        firstLine = candidate;
        if (cr < 0) {
            rest.clear();
        } else {
            // Skip the line feed that follows the carriage return, when there is one, but
            // never a character of the next line.
            const qsizetype next = (cr + 1 < text.size() && text[cr + 1] == u'\n') ? cr + 2 : cr + 1;
            rest = text.mid(next);
        }
        return;
    }
    // Places are 1-based in the rule: the last blank at or before place w + 1.
    const qsizetype blank = candidate.lastIndexOf(u' ', w);  // 0-based index <= w
    // At width 8, "hello world" has its last blank at or before index 8 at 5, which is below 7, so
    // the line is "hello" and rest is "world". A blank at index w - 1 or w falls to the plain cut
    // at w.
    if (blank >= 0 && blank < w - 1) {
        firstLine = text.left(blank);
        rest = text.mid(blank + 1);
    } else {
        firstLine = text.left(w);
        rest = text.mid(w);
    }
}

void WrapText(const QString& text, Integer k, Integer width, QString& line, Integer& count) {
    line.clear();
    count = 0;
    // Trailing blanks are dropped first so they never make a line of their own. Every pass
    // shortens rest by at least one character, so the loop ends. k = 0 takes nothing and leaves
    // line empty.
    QString rest = RTrim(text);
    while ((k < 0 || count < k) && !rest.isEmpty()) {
        QString first;
        QString next;
        SplitLine(rest, width, first, next);
        line = first;
        ++count;
        rest = next;
    }
}

Integer LineCount(const QString& text, Integer width) {
    QString line;
    Integer count = 0;
    WrapText(text, -1, width, line, count);
    return count;
}

QString GetLine(const QString& text, Integer k, Integer width) {
    QString line;
    Integer count = 0;
    WrapText(text, k, width, line, count);
    return line;
}

QString FillPlaceholders(const QString& text, const QStringList& values) {
    QString r = text;
    // Each value is replaced over the whole current text, so text put in by an earlier value is
    // searched by later ones.
    for (qsizetype i = 0; i < values.size(); ++i) r.replace(u'%' + QString::number(i + 1), values[i]);
    return r;
}

}  // namespace qz_strf_mod
