// Presentation option, payment date and marks of a return on a real data file: only mode "G"
// stores the option and date, together; the readers give Null as the empty text and date and
// leave their outputs as passed for a missing return.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PPRC11_MOD.h"
#include "monthly_return/procedures/PPRC24_MOD.h"
#include "monthly_return/procedures/PPRC25_MOD.h"
#include "monthly_return/procedures/PPRC31_MOD.h"
#include "monthly_return/procedures/PPRC33_MOD.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {
using qztest::CompanyCuit;
}

// Each case uses its own month, so a write in one case cannot be mistaken for another case's
// header.
TEST(PresentationAndMarks, OnlyModeGStoresTheOptionAndDateTogether) {
    ReturnFixture data;
    struct Case {
        const char* mode;
        bool writes;
    };
    // G with a trailing space writes, while lowercase g and G with a leading space do not; each
    // mode that does not write reads the stored S and 2013/6/10 into option and paid instead.
    const Case cases[] = {{"G", true},  {"G ", true}, {"g", false}, {"R", false},
                          {"C", false}, {"", false},  {" G", false}};
    Integer month = 1;
    for (const auto& c : cases) {
        const ReturnKey k{CompanyCuit, 2013, month++, 0};
        data.addHeader(k, {{"DJMPOoP", "S"}, {"DJMFecPago", ymd(2013, 6, 10)}});
        QString mode = QString::fromUtf8(c.mode), option = QStringLiteral("P");
        Date paid = ymd(2013, 7, 1);
        callWithKey(k, PPRC24_MOD::Execute, mode, option, paid);
        EXPECT_EQ(data.headerField(k, "DJMPOoP").toText(), c.writes ? "P" : "S") << c.mode;
        EXPECT_EQ(data.headerField(k, "DJMFecPago").toDate(), c.writes ? ymd(2013, 7, 1) : ymd(2013, 6, 10))
            << c.mode;
        EXPECT_EQ(option, c.writes ? "P" : "S") << c.mode;
        EXPECT_EQ(paid, c.writes ? ymd(2013, 7, 1) : ymd(2013, 6, 10)) << c.mode;
        // The mode argument is left as given in every case.
        EXPECT_EQ(mode, QString::fromUtf8(c.mode));
    }
}

TEST(PresentationAndMarks, ReadersGiveNullAsEmptyAndLeaveAMissingReturnsOutputs) {
    ReturnFixture data;
    // Sequence 1 is absent even though sequences 0 and 2 exist, so a reader must match the exact
    // sequence and not fall back to a neighbour.
    const ReturnKey blank{CompanyCuit, 2013, 5, 0}, missing{CompanyCuit, 2013, 5, 1};
    data.addHeader(blank, {});
    data.addHeader({CompanyCuit, 2013, 5, 2},
                   {{"DJMPOoP", "S"}, {"DJMFecPago", ymd(2013, 6, 10)}});  // higher sequence

    QString read = QStringLiteral("R"), option = QStringLiteral("P");
    Date paid = ymd(2013, 7, 1);
    callWithKey(missing, PPRC24_MOD::Execute, read, option, paid);
    // PPRC33 takes the date before the option, the reverse order of PPRC24.
    callWithKey(missing, PPRC33_MOD::Execute, paid, option);
    EXPECT_EQ(option, "P");
    EXPECT_EQ(paid, ymd(2013, 7, 1));

    callWithKey(blank, PPRC24_MOD::Execute, read, option, paid);
    EXPECT_EQ(option, "");
    EXPECT_EQ(paid, Date());
    option = QStringLiteral("P");
    paid = ymd(2013, 7, 1);
    callWithKey(blank, PPRC33_MOD::Execute, paid, option);
    EXPECT_EQ(option, "");
    EXPECT_TRUE(paid.isEmpty());
    // The empty Date that a Null column reads as reports year 100.
    EXPECT_EQ(paid.year(), 100);
}

TEST(PresentationAndMarks, PaymentDateHandMadeTaxAndPresentedMarkAreStoredAsGiven) {
    ReturnFixture data;
    const ReturnKey k{CompanyCuit, 2013, 5, 0};
    data.addHeader(k, {{"DJMPOoP", "S"}});
    Date paid = ymd(2013, 6, 20);
    // PPRC11 writes only the payment date; the stored option S stays.
    callWithKey(k, PPRC11_MOD::Execute, paid);
    EXPECT_EQ(data.headerField(k, "DJMFecPago").toDate(), ymd(2013, 6, 20));
    EXPECT_EQ(data.headerField(k, "DJMPOoP").toText(), "S");

    callWithKey(k, PPRC25_MOD::Execute);
    // A second call still leaves M, so repeating the mark changes nothing.
    callWithKey(k, PPRC25_MOD::Execute);
    EXPECT_EQ(data.headerField(k, "DJMModifica").toText(), "M");

    // Each mark overwrites the one before, Z included, and is stored as given.
    for (const char* mark : {"P", "N", "Z"}) {
        QString m = QString::fromUtf8(mark);
        callWithKey(k, PPRC31_MOD::Execute, m);
        EXPECT_EQ(data.headerField(k, "DJMMarc1").toText(), mark);
    }
}
