/*
 * Spells one three-digit group by reading its places as one-character strings. A blank place
 * becomes "". Small tables pick a word for each place, and put stores the word with its length.
 * Hundreds and tens are written only for digit places, units always. The suffix depends on the
 * group's kind and on whether any place is above zero.
 */
#include "printing/PLETRA1_MOD.h"

#include "runtime/qz_strf_mod.h"

namespace PLETRA1_MOD {

namespace {

// This blank is the word of a zero place. put gives it length 0, and PPESOS_MOD's wrap skips
// entries of length 0, so a zero place never takes room on a line.
const QString ZeroPlace = QStringLiteral(" ");

// A digit place with its trailing blanks cut: a blank place is "" and matches no digit.
QString digitAt(const QString& group, int i) {
    // mid past the end of the text gives "", so a group shorter than three characters reads its
    // missing places as blank.
    return qz_strf_mod::RTrim(group.mid(i, 1));
}

// A blank counts as zero, so in "  1" both the hundreds and the tens are under one.
bool underOne(const QString& digit) {
    return digit.isEmpty() || digit == u"0";
}

void put(QString& word, Integer& length, const QString& text) {
    word = text;
    // The length is compared against ZeroPlace, not taken from the size, so " " takes 0 while
    // every real word takes its own character count.
    length = text == ZeroPlace ? 0 : Integer(text.size());
}

QString hundredsWord(const QString& h, const QString& t, const QString& u) {
    static const char* const words[] = {
        " ",          "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
        "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};
    // Only exactly 100 gives "CIEN": "101" takes "CIENTO", and the tens and units add the rest.
    // The caller has already checked that h is a digit.
    if (h == u"1" && t == u"0" && u == u"0") return QStringLiteral("CIEN");
    return QString::fromLatin1(words[h.at(0).digitValue()]);
}

// The tens digit chooses the table: 1 indexes the teens by the units digit, 2 the twenties, and 3
// to 9 the tens table shifted down by 3. Worked case: "4" and "5" give "CUARENTA Y", and unitsWord
// then adds "CINCO".
QString tensWord(const QString& t, const QString& u, Integer kind) {
    static const char* const teens[] = {"DIEZ",   "ONCE",      "DOCE",       "TRECE",     "CATORCE",
                                        "QUINCE", "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE"};
    static const char* const twenties[] = {"VEINTE",       "VEINTIUNO",   "VEINTIDOS",  "VEINTITRES",
                                           "VEINTICUATRO", "VEINTICINCO", "VEINTISEIS", "VEINTISIETE",
                                           "VEINTIOCHO",   "VEINTINUEVE"};
    static const char* const tens[] = {"TREINTA", "CUARENTA", "CINCUENTA", "SESENTA",
                                       "SETENTA", "OCHENTA",  "NOVENTA"};
    const int td = t.at(0).digitValue();
    // A units place that is not a digit reaches here as "" and reads as 0, so tens "1" with units
    // "-" gives "DIEZ".
    const int ud = u.isEmpty() ? 0 : u.at(0).digitValue();
    if (td == 0) return ZeroPlace;
    if (td == 1) return QString::fromLatin1(teens[ud]);
    if (td == 2) {
        // Before MIL and MILLON the twenty-one is apocopated.
        if (ud == 1 && kind != Units) return QStringLiteral("VEINTIUN");
        return QString::fromLatin1(twenties[ud]);
    }
    const QString word = QString::fromLatin1(tens[td - 3]);
    return ud == 0 ? word : word + QStringLiteral(" Y");
}

QString unitsWord(const QString& t, const QString& u, Integer kind) {
    static const char* const words[] = {" ",     "UNO",  "DOS",   "TRES", "CUATRO",
                                        "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
    if (u.isEmpty() || u == u"0" || t == u"1" || t == u"2") return ZeroPlace;  // teens and twenties are whole
    // Before a suffix, one is "UN": the group "  1" of kind Thousands gives "UN" and then "MIL".
    if (u == u"1" && kind != Units) return QStringLiteral("UN");
    return QString::fromLatin1(words[u.at(0).digitValue()]);
}

}  // namespace

void Execute(const QString& group, QString& hundreds, QString& tens, QString& units, QString& suffix,
             Integer kind, Integer& hundredsLength, Integer& tensLength, Integer& unitsLength,
             Integer& suffixLength) {
    const QString h = digitAt(group, 0), t = digitAt(group, 1), u = digitAt(group, 2);
    // Anything but a digit (a minus sign) matches no word, as a blank place.
    auto isDigit = [](const QString& d) { return d.size() == 1 && d.at(0).isDigit(); };

    // Worked case: "121" of kind Thousands gives "CIENTO", "VEINTIUN", ZeroPlace for the units
    // (the twenties are whole) and "MIL".
    if (isDigit(h)) put(hundreds, hundredsLength, hundredsWord(h, t, u));
    if (isDigit(t)) put(tens, tensLength, tensWord(t, isDigit(u) ? u : QString(), kind));
    put(units, unitsLength, unitsWord(t, isDigit(u) ? u : QString(), kind));

    // A group of zeros or blanks gets ZeroPlace as its suffix, so "000" among the thousands adds
    // no "MIL" and takes no room.
    const bool allUnderOne = underOne(h) && underOne(t) && underOne(u);
    if (kind == Millions) {
        put(suffix, suffixLength,
            allUnderOne ? ZeroPlace
                        : (underOne(h) && underOne(t) && u == u"1" ? QStringLiteral("MILLON")
                                                                   : QStringLiteral("MILLONES")));
    } else if (kind == Thousands) {
        put(suffix, suffixLength, allUnderOne ? ZeroPlace : QStringLiteral("MIL"));
    }
}

}  // namespace PLETRA1_MOD
