// The amount in words: every worked amount as the exact two lines handed out, the rounding of
// the cents, and the amounts beyond the 12-character text.
#include <gtest/gtest.h>

#include "printing/PLETRA1_MOD.h"
#include "printing/PPESOS_MOD.h"

namespace {

Currency m(const char* text) {
    return Currency::fromText(QString::fromLatin1(text));
}

struct Case {
    const char* amount;
    const char* line1;
    const char* line2;
};

}  // namespace

TEST(PPESOS_MOD, SpellsEachAmountAsItsTwoLines) {
    const Case cases[] = {
        {"0", " CERO CON 00/100", " "},
        {"0.05", " CERO CON 05/100", " "},
        {"1", " UNO CON 00/100", " "},
        {"15", " QUINCE CON 00/100", " "},
        {"21", " VEINTIUNO CON 00/100", " "},
        {"31", " TREINTA Y UNO CON 00/100", " "},
        {"100", " CIEN CON 00/100", " "},
        {"101", " CIENTO UNO CON 00/100", " "},
        {"1000", " UN MIL CON 00/100", " "},
        {"1100", " UN MIL CIEN CON 00/100", " "},
        {"21000", " VEINTIUN MIL CON 00/100", " "},
        {"31000", " TREINTA Y UN MIL CON 00/100", " "},
        {"100000", " CIEN MIL CON 00/100", " "},
        {"1000000", " UN MILLON CON 00/100", " "},
        {"1000001", " UN MILLON UNO CON 00/100", " "},
        {"1021021", " UN MILLON VEINTIUN MIL VEINTIUNO CON 00/100", " "},
        {"2000000", " DOS MILLONES CON 00/100", " "},
        {"21000000", " VEINTIUN MILLONES CON 00/100", " "},
        {"101101101.01", " CIENTO UN MILLONES CIENTO UN MIL CIENTO UNO CON 01/100", " "},
        {"1234.565", " UN MIL DOSCIENTOS TREINTA Y CUATRO CON 57/100", " "},
        {"999999999.99", " NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE",
         " MIL NOVECIENTOS NOVENTA Y NUEVE CON 99/100"},
        {"577077777", " QUINIENTOS SETENTA Y SIETE MILLONES SETENTA Y SIETE MIL",
         " SETECIENTOS SETENTA Y SIETE CON 00/100"},
        {"874747711", " OCHOCIENTOS SETENTA Y CUATRO MILLONES SETECIENTOS CUARENTA Y",
         " SIETE MIL SETECIENTOS ONCE CON 00/100"},
        // Cents always in two digits, taken to the hundredth with halves upward.
        {"1234.5", " UN MIL DOSCIENTOS TREINTA Y CUATRO CON 50/100", " "},
        {"1234.5649", " UN MIL DOSCIENTOS TREINTA Y CUATRO CON 56/100", " "},
        // Words that wrap past line 2 stay on it: the cents are never dropped.
        {"454454454.99", " CUATROCIENTOS CINCUENTA Y CUATRO MILLONES CUATROCIENTOS",
         " CINCUENTA Y CUATRO MIL CUATROCIENTOS CINCUENTA Y CUATRO CON 99/100"},
        // A negative amount keeps its sign as a word.
        {"-5", " MENOS CINCO CON 00/100", " "},
        {"-1000000", " MENOS UN MILLON CON 00/100", " "},
        // Unless it rounds to zero: no "MENOS" before 0.00, one before 0.01.
        {"-0.004", " CERO CON 00/100", " "},
        {"-0.005", " MENOS CERO CON 01/100", " "},
        // Figures the 12-character text cannot hold are written as figures.
        {"1000000000", " 1000000000.00", " "},
        {"999999999.995", " 1000000000.00", " "},
    };
    for (const Case& c : cases) {
        QString line1 = "old", line2 = "old";
        PPESOS_MOD::Execute(m(c.amount), line1, line2);
        EXPECT_EQ(line1.toStdString(), c.line1) << c.amount;
        EXPECT_EQ(line2.toStdString(), c.line2) << c.amount;
    }
}

TEST(PPESOS_MOD, LinesHoldAtMostSixtyFiveCharactersUpToTheirLastWord) {
    for (const char* amount : {"999999999.99", "577077777", "874747711", "777777777.77", "353353353.53"}) {
        QString line1, line2;
        PPESOS_MOD::Execute(m(amount), line1, line2);
        EXPECT_LE(line1.trimmed().size() + 1, PPESOS_MOD::LineWidth) << amount;
        EXPECT_LE(line2.trimmed().size() + 1, PPESOS_MOD::LineWidth) << amount;
        EXPECT_FALSE(line1.contains("  ")) << amount;
        EXPECT_TRUE(line2.endsWith("/100")) << amount;
    }
}

TEST(PLETRA1_MOD, WritesOnlyWhereARuleAssignsAWord) {
    struct Group {
        const char* digits;
        Integer kind;
        const char* hundreds;
        const char* tens;
        const char* units;
        const char* suffix;
        Integer suffixLength;
    };
    // "keep" marks a variable the rule leaves as the caller had it.
    const Group groups[] = {
        {"  1", 2, "keep", "keep", "UN", "MIL", 3},       {"  1", 1, "keep", "keep", "UN", "MILLON", 6},
        {" 21", 3, "keep", "VEINTIUNO", " ", "keep", 99}, {"000", 2, " ", " ", " ", " ", 0},
        {"   ", 1, "keep", "keep", " ", " ", 0},          {"100", 3, "CIEN", " ", " ", "keep", 99},
        {"110", 1, "CIENTO", "DIEZ", " ", "MILLONES", 8},
    };
    for (const Group& g : groups) {
        QString h = "keep", t = "keep", u = "keep", s = "keep";
        Integer hl = 99, tl = 99, ul = 99, sl = 99;
        PLETRA1_MOD::Execute(g.digits, h, t, u, s, g.kind, hl, tl, ul, sl);
        EXPECT_EQ(h.toStdString(), g.hundreds) << g.digits;
        EXPECT_EQ(t.toStdString(), g.tens) << g.digits;
        EXPECT_EQ(u.toStdString(), g.units) << g.digits;
        EXPECT_EQ(s.toStdString(), g.suffix) << g.digits;
        EXPECT_EQ(sl, g.suffixLength) << g.digits;
        EXPECT_EQ(ul, u == " " ? 0 : u.size()) << g.digits;
    }
}
