// The locality procedures on a real data file: the next code, the postal-code check and the
// look-up by postal code.
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reference/PCHEQUEACODPOS_MOD.h"
#include "reference/PLOCALTRAE_MOD.h"
#include "reference/PPOSTALTRAE_MOD.h"
#include "reference/Provinces.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"

using qzdb::Value;

namespace {

// Inserts one LOCALIDAD row with the four fields the tests below set; it writes through the global
// `Qz_db`, so each test needs a live `DataFolder` first.
void addLocality(int code, int province, const QString& name, const QString& postal) {
    qztest::addRow(*Qz_db, "LOCALIDAD",
                   {{"LocCod", code}, {"LocProv", province}, {"LocDes", name}, {"LocPos", postal}});
}

// Execute overwrites the code it is given. With an empty table it returns the passed value plus
// one, so 0 gives 1 and 7 gives 8. Once rows exist, the passed value is ignored and the result is
// the highest stored code plus one, whatever the insertion order: 57 and 3 give 58.
TEST(PLOCALTRAE_MOD, NextCodeIsTheHighestPlusOne) {
    qztest::DataFolder folder;
    Integer code = 0;
    PLOCALTRAE_MOD::Execute(code);
    EXPECT_EQ(code, 1);  // empty table: the value passed plus 1
    code = 7;
    PLOCALTRAE_MOD::Execute(code);
    EXPECT_EQ(code, 8);

    addLocality(57, 1, "SAN LORENZO", "2200");
    addLocality(3, 1, "ROSARIO", "2000");
    code = 0;
    PLOCALTRAE_MOD::Execute(code);
    EXPECT_EQ(code, 58);
}

// 32767 is the largest 16-bit signed value, so plus one would overflow; the expected result keeps
// 32767.
TEST(PLOCALTRAE_MOD, TheLargestCodeDoesNotWrapToANegativeOne) {
    qztest::DataFolder folder;
    addLocality(32767, 1, "ULTIMA", "1");
    Integer code = 0;
    PLOCALTRAE_MOD::Execute(code);
    EXPECT_EQ(code, 32767);
}

TEST(PCHEQUEACODPOS_MOD, FindsAUsedCodeIgnoringOuterBlanksOnly) {
    qztest::DataFolder folder;
    addLocality(1, 1, "ROSARIO", " 2000 ");
    addLocality(2, 1, "FUNES", "S2132");
    struct Case {
        const char* code;
        Integer flag;
    };
    // The stored " 2000 " matches with or without outer blanks on either side, but "200" does not,
    // so the match is on the whole code. "s2132" gives 0 against "S2132", so case counts. An empty
    // text matches nothing.
    for (const Case& c : {Case{"2000", 1}, Case{"  2000", 1}, Case{"200", 0}, Case{"S2132", 1},
                          Case{"s2132", 0}, Case{"", 0}}) {
        QString code = c.code;
        // Preset to 7 so every case proves that Execute writes the flag, both 1 and 0.
        Integer flag = 7;
        PCHEQUEACODPOS_MOD::Execute(code, flag);
        EXPECT_EQ(flag, c.flag) << c.code;
    }
}

TEST(PPOSTALTRAE_MOD, TheLastLocalityWhosePostalCodeHoldsTheTextWins) {
    qztest::DataFolder folder;
    addLocality(3, 1, "JUNIN", "4600");
    addLocality(9, 2, "PALPALA", "4601");
    addLocality(5, 4, "OTRA", "2000");

    // "460" is contained in both 4600 (JUNIN) and 4601 (PALPALA); the outputs come from the match
    // met later, PALPALA with code 9.
    QString postal = "460";
    Integer code = 0, province = 0, found = 0;
    QString name;
    PPOSTALTRAE_MOD::Execute(postal, code, name, province, found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(code, 9);
    EXPECT_EQ(name, "PALPALA");
    EXPECT_EQ(province, 2);

    postal = " 600 ";  // anywhere in the code, blanks trimmed
    PPOSTALTRAE_MOD::Execute(postal, code, name, province, found);
    EXPECT_EQ(code, 3);

    postal = "9999";  // no match: the outputs stay as they were
    code = 77;
    name = "X";
    province = 8;
    PPOSTALTRAE_MOD::Execute(postal, code, name, province, found);
    // On no match only `found` is written, 0 here; the three other outputs keep their presets 77,
    // "X" and 8.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(code, 77);
    EXPECT_EQ(name, "X");
    EXPECT_EQ(province, 8);
}

// Provinces come from a fixed table, not the data file, so no `DataFolder` is opened. Codes run 1
// to 23 in list order; nameOf gives a generic "Provincia 23" for code 23 and an empty name for 0.
TEST(Provinces, TwentyThreeInCodeOrderWithTheHomeProvinceFirst) {
    const auto& all = Provinces::all();
    ASSERT_EQ(all.size(), 23);
    for (int i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].code, i + 1);
    EXPECT_EQ(all[0].name, "Tarel");
    EXPECT_EQ(Provinces::nameOf(23), "Provincia 23");
    EXPECT_EQ(Provinces::nameOf(0), "");
}

}  // namespace
