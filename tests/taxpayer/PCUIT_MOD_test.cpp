// The CUIT check: flag and the one message shown, over the cases of the modulus-11 rule.
#include <gtest/gtest.h>

#include "platform/forms/MsgBox.h"
#include "taxpayer/PCUIT_MOD.h"
#include "taxpayer/TaxpayerFixture.h"

using namespace qzui;
using taxpayer_test::cuit;

namespace {

struct Case {
    int64_t raw;          // the CUIT in ten-thousandths
    const char* message;  // null: valid, no message
};

constexpr int64_t S = Currency::Scale;

std::vector<Case> cases() {
    std::vector<Case> all = {
        {0, PCUIT_MOD::DigitCountMessage},
        {-20123456786 * S, PCUIT_MOD::DigitCountMessage},
        {2012345678 * S, PCUIT_MOD::DigitCountMessage},  // ten digits
        {10000000000 * S, PCUIT_MOD::DigitCountMessage},
        {19999999999 * S, PCUIT_MOD::DigitCountMessage},
        {201234567860 * S, PCUIT_MOD::DigitCountMessage},        // twelve digits
        {20123456786 * S + 5000, PCUIT_MOD::DigitCountMessage},  // not a whole number
        {20123456786 * S, nullptr},
        {20123456787 * S, PCUIT_MOD::WrongCheckMessage},
        {20123456783 * S, PCUIT_MOD::WrongCheckMessage},
        {23123456769 * S, nullptr},
        {23123456734 * S, nullptr},
        {33123456799 * S, nullptr},
    };
    // A check value of 10 moves the second digit to 3: every number of these runs is wrong.
    for (int64_t run : {2012345676LL, 2712345673LL, 3012345679LL})
        for (int x = 0; x <= 9; ++x) all.push_back({(run * 10 + x) * S, PCUIT_MOD::WrongCuitMessage});
    // Already 3: the check digit written for 10 is "1".
    for (int x = 0; x <= 9; ++x)
        all.push_back({(2312345670LL * 10 + x) * S, x == 1 ? nullptr : PCUIT_MOD::WrongCheckMessage});
    return all;
}

}  // namespace

TEST(PCUIT_MOD, FlagsAndMessagesFollowTheModulusElevenRule) {
    for (const Case& c : cases()) {
        MsgBoxSeam::clear();
        if (c.message) MsgBoxSeam::queueAnswer(vbOK);
        Currency value = Currency::fromRaw(c.raw);
        Integer flag = 7;
        PCUIT_MOD::Execute(value, flag);
        const std::string what = std::to_string(c.raw / S);
        EXPECT_EQ(value, Currency::fromRaw(c.raw)) << what;  // never changed
        EXPECT_EQ(flag, c.message ? 0 : 1) << what;
        const auto shown = MsgBoxSeam::takeShown();
        if (!c.message) {
            EXPECT_TRUE(shown.isEmpty()) << what;
            continue;
        }
        ASSERT_EQ(shown.size(), 1) << what;
        EXPECT_EQ(shown[0].prompt, QString::fromUtf8(c.message)) << what;
        EXPECT_EQ(shown[0].style, vbOKOnly + vbInformation) << what;
        EXPECT_EQ(shown[0].title, qzui::applicationTitle()) << what;
    }
}
