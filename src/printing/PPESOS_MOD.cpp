#include "printing/PPESOS_MOD.h"

#include <algorithm>
#include <array>

#include "printing/PLETRA1_MOD.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"

namespace PPESOS_MOD {

namespace {

constexpr int Entries = 13;
constexpr int CentsEntry = 13;

struct WordList {
    std::array<QString, Entries + 1> text;  // 1-based, as the entries are numbered
    std::array<Integer, Entries + 1> length{};
};

void spellGroups(const QString& amountText, WordList& w) {
    using namespace PLETRA1_MOD;
    Execute(amountText.mid(0, 3), w.text[1], w.text[2], w.text[3], w.text[4], Millions, w.length[1],
            w.length[2], w.length[3], w.length[4]);
    Execute(amountText.mid(3, 3), w.text[5], w.text[6], w.text[7], w.text[8], Thousands, w.length[5],
            w.length[6], w.length[7], w.length[8]);
    QString unusedSuffix;
    Integer unusedLength = 0;
    Execute(amountText.mid(6, 3), w.text[9], w.text[10], w.text[11], unusedSuffix, Units, w.length[9],
            w.length[10], w.length[11], unusedLength);
}

bool integerPartIsZero(const WordList& w) {
    return w.length[4] == 0 && w.length[8] == 0 && w.length[9] == 0 && w.length[10] == 0 && w.length[11] == 0;
}

// Appends entries first..last to a line: the line's trailing blanks cut, one blank, the entry.
void append(QString& line, const WordList& w, int first, int last) {
    for (int j = first; j <= last; ++j) line = qz_strf_mod::RTrim(line) + u' ' + w.text[j];
}

// Fills up to three lines. An entry that does not fit is walked again as the first of the next
// line; the cents stay on the line of "CON" whenever they fit there.
std::array<QString, 3> wrap(const WordList& w) {
    std::array<QString, 3> lines = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    int width = 0, first = 1, line = 0;
    int i = 1;
    while (i <= Entries && line < 3) {
        if (w.length[i] == 0) {
            ++i;
            continue;
        }
        width += w.length[i] + 1;
        if (width <= LineWidth && i != CentsEntry) {
            ++i;
            continue;
        }
        const bool endsBefore = i != CentsEntry || width > LineWidth;
        const int last = endsBefore ? i - 1 : i;
        append(lines[line], w, first, last);
        first = last + 1;
        i = last + 1;
        width = 0;
        ++line;
    }
    return lines;
}

}  // namespace

void Execute(const Currency& amount, QString& line1, QString& line2) {
    WordList w;
    line1 = QStringLiteral(" ");
    line2 = QStringLiteral(" ");

    const QString amountText = qz_stdfu_mod::NumToStr(amount.abs(), 12, 2);
    if (amountText.size() != 12 || amountText.at(9) != u'.') {
        // The figures do not fit the text the words are cut from: they are written as they are.
        line1 = u' ' + qz_stdfu_mod::FormatWithPicture(amount, QStringLiteral("#0.00;-#0.00"));
        return;
    }
    spellGroups(amountText, w);
    w.text[12] = QStringLiteral("CON");
    w.length[12] = 3;
    w.text[13] = qz_strf_mod::RTrim(amountText.mid(10, 2)) + QStringLiteral("/100");
    w.length[13] = 6;
    if (integerPartIsZero(w)) {
        w.text[11] = QStringLiteral("CERO");
        w.length[11] = 4;
    }
    // A negative amount that rounds to 0.00 is no debt: it is written as zero.
    const bool roundsToZero =
        std::none_of(amountText.cbegin(), amountText.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (amount < Currency(0) && !roundsToZero) {
        // "MENOS" goes before the first word, in the room of the millions' hundreds when free.
        w.text[1] = (w.length[1] == 0 ? QStringLiteral("MENOS") : QStringLiteral("MENOS ") + w.text[1]);
        w.length[1] = Integer(w.text[1].size());
    }

    std::array<QString, 3> lines = wrap(w);
    line1 = lines[0];
    line2 = lines[1];
    if (!qz_strf_mod::RTrim(lines[2]).isEmpty()) line2 = qz_strf_mod::RTrim(line2) + lines[2];
}

}  // namespace PPESOS_MOD
