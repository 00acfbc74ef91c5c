// The duplicate-CUIT and duplicate-registration checks on a real data file.
#include <gtest/gtest.h>

#include "taxpayer/PCONTROLREGIS_MOD.h"
#include "taxpayer/PCUITREPE_MOD.h"
#include "taxpayer/TaxpayerFixture.h"

using namespace taxpayer_test;
using qzdb::Value;

namespace {

// Taxpayers are stored at this CUIT and at the numbers around it, so each search must match one
// CUIT exactly.
constexpr int64_t RegisteredCuit = 30712345671;

void addTaxpayer(int64_t c, const QString& letter, int mop, int reg) {
    addRow("IBMAE", {{"IbCuit", cuit(c)}, {"IbLetra", letter}, {"IbMop", mop}, {"IbReg", reg}});
}

}  // namespace

TEST(PCUITREPE_MOD, OnlyAStoredCuitIsRepeated) {
    qztest::DataFolder folder;
    // The flag starts at 7 so that even the empty-table case must write 0.
    Integer flag = 7;
    Currency c = cuit(RegisteredCuit);
    PCUITREPE_MOD::Execute(c, flag);
    EXPECT_EQ(flag, 0);  // empty table

    addTaxpayer(RegisteredCuit, "A", 1, 100);
    addTaxpayer(RegisteredCuit + 2, "B", 1, 100);
    // Only the stored CUIT gives 1. An unstored number between two stored ones gives 0, and so
    // does one below them.
    for (const auto& [value, expected] :
         {std::pair{RegisteredCuit, 1}, std::pair{RegisteredCuit + 1, 0}, std::pair{RegisteredCuit - 1, 0}}) {
        c = cuit(value);
        flag = 7;
        PCUITREPE_MOD::Execute(c, flag);
        EXPECT_EQ(flag, expected) << value;
    }
}

TEST(PCONTROLREGIS_MOD, AnotherTaxpayerWithTheSameRegistrationCounts) {
    qztest::DataFolder folder;
    // Each row differs from the reference (letter "A", mop 1, registration 100) in just one way:
    // its CUIT, its mop, its registration or its letter.
    addTaxpayer(RegisteredCuit - 1, "B", 1, 100);
    addTaxpayer(RegisteredCuit, "A", 1, 100);
    addTaxpayer(RegisteredCuit + 1, "A", 2, 100);
    addTaxpayer(RegisteredCuit + 2, "A", 1, 101);
    addTaxpayer(RegisteredCuit + 3, "%", 1, 100);
    struct Case {
        int64_t taxpayer;
        const char* letter;
        int mop, reg;
        Integer flag;
    };
    // The flag is 1 when some other CUIT holds the same letter, mop and registration. Per the
    // cases, trailing blanks in the letter are ignored. Leading blanks and letter case both count.
    // "%" and "_" match only themselves. For example, "%" from CUIT+5 finds the row at CUIT+3, but
    // from CUIT+3 it finds only its own row and gives 0.
    const Case cases[] = {
        {RegisteredCuit, "A", 1, 100, 0},  // its own row never counts
        {RegisteredCuit + 5, "A", 1, 100, 1},  {RegisteredCuit - 1, "A", 1, 100, 1},
        {RegisteredCuit + 5, "A ", 1, 100, 1},  // trailing blanks do not count
        {RegisteredCuit + 5, " A", 1, 100, 0},  // leading ones do
        {RegisteredCuit + 5, "a", 1, 100, 0},   // nor does the letter case match
        {RegisteredCuit + 5, "A", 1, 99, 0},   {RegisteredCuit + 5, "A", 3, 100, 0},
        {RegisteredCuit + 5, "_", 1, 100, 0},  // no pattern: "%" and "_" are plain letters
        {RegisteredCuit + 5, "%", 1, 100, 1},  {RegisteredCuit + 3, "%", 1, 100, 0},
    };
    for (const Case& c : cases) {
        Currency who = cuit(c.taxpayer);
        QString letter = c.letter;
        Integer mop = Integer(c.mop);
        Long reg = c.reg;
        Integer flag = 7;
        PCONTROLREGIS_MOD::Execute(who, letter, mop, reg, flag);
        EXPECT_EQ(flag, c.flag) << c.taxpayer << " '" << c.letter << "' " << c.mop << " " << c.reg;
        // The letter is passed by reference and must come back exactly as passed, trailing blank
        // included.
        EXPECT_EQ(letter, QString::fromUtf8(c.letter));
    }
}
