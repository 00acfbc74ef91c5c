// Duplicate searches and the agent-group check on a real data file: which stored rows count as
// the same certificate, document or collection, and which codes name an agent of a group.
#include <gtest/gtest.h>

#include "deductions/records/PBUSCABAN_MOD.h"
#include "deductions/records/PBUSCAPER_MOD.h"
#include "deductions/records/PBUSCARET_MOD.h"
#include "deductions/records/PCONTROLARETPERBAN_MOD.h"
#include "platform/forms/MsgBox.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;
// A second taxpayer, used to show that another taxpayer's rows never count as duplicates.
const Currency SecondCuit = cuitOf(20111111112);

// The return a search is made for. The year is 2013 in every case.
struct Asked {
    Currency cuit = CompanyCuit;
    int month = 5;
    int sequence = 0;
};

}  // namespace

// The stored retention is agent "A   " (with trailing spaces), branch 1, certificate 123/2013,
// under May sequence 0.
TEST(DuplicateSearch, ARetentionCountsInAnotherPeriodOrInTheSamePeriodAndSequence) {
    ReturnFixture data;
    data.addReturnRow("IBDJRETEN", {CompanyCuit, 2013, 5, 0},
                      {{"DJRETNro", 1},
                       {"DJRETAgente", "A   "},
                       {"DJRETSuc", 1},
                       {"DJRETNCons", money("123")},
                       {"DJRETACons", 2013}});
    data.addReturnRow("IBDJRETEN", {SecondCuit, 2013, 7, 0},
                      {{"DJRETNro", 1},
                       {"DJRETAgente", "B"},
                       {"DJRETSuc", 1},
                       {"DJRETNCons", money("9")},
                       {"DJRETACons", 2013}});
    struct Case {
        Asked at;
        const char* agent;
        int branch, number, year;
        Integer duplicate;
    };
    // The cases show that trailing spaces are ignored but case is not, and that agent, branch,
    // number and year must all match. Only the same taxpayer's rows count. Within the asked period
    // only the same sequence counts, while any other period counts whatever its sequence.
    const Case cases[] = {
        {{CompanyCuit, 5, 0}, "A", 1, 123, 2013, 1},  // the same return: also a row checked against itself
        {{CompanyCuit, 5, 1}, "A", 1, 123, 2013, 0},  // a rectification of the same period
        {{CompanyCuit, 6, 0}, "A", 1, 123, 2013, 1},  // another period
        {{CompanyCuit, 4, 2}, "A   ", 1, 123, 2013, 1},
        {{CompanyCuit, 6, 0}, "a", 1, 123, 2013, 0},  // case matters
        {{CompanyCuit, 6, 0}, "A", 2, 123, 2013, 0},  // another branch
        {{CompanyCuit, 6, 0}, "A", 1, 124, 2013, 0},
        {{CompanyCuit, 6, 0}, "A", 1, 123, 2012, 0},
        {{CompanyCuit, 7, 0}, "B", 1, 9, 2013, 0},  // another taxpayer's certificate
        {{SecondCuit, 6, 0}, "A", 1, 123, 2013, 0},
    };
    for (const Case& c : cases) {
        // Multiplying by Currency::Scale turns 123 into exactly 123.00.
        Currency cuit = c.at.cuit, number = Currency::fromRaw(int64_t(c.number) * Currency::Scale);
        Integer year = 2013, month = Integer(c.at.month), sequence = Integer(c.at.sequence);
        // The flag is seeded -1 so that an unwritten result would show.
        Integer branch = Integer(c.branch), certificateYear = Integer(c.year), flag = -1;
        QString agent = QString::fromUtf8(c.agent);
        PBUSCARET_MOD::Execute(cuit, year, month, sequence, agent, branch, certificateYear, number, flag);
        EXPECT_EQ(flag, c.duplicate) << c.agent << " " << c.at.month << "/" << c.at.sequence << " "
                                     << c.branch;
        // The agent argument is not trimmed or changed by the search.
        EXPECT_EQ(agent, QString::fromUtf8(c.agent));
    }
}

// The stored perception is kind 2 with invoice 1/100 and certificate 55/2013.
TEST(DuplicateSearch, APerceptionComparesTheFieldsOfTheKindAskedNeverTheStoredKind) {
    ReturnFixture data;
    data.addReturnRow("IBDJPERCEP", {CompanyCuit, 2013, 5, 0},
                      {{"DJPERNro", 1},
                       {"DJPERAgente", "P1"},
                       {"DJPERTipo", 2},
                       {"DJPERFact1", 1},
                       {"DJPERFact2", 100},
                       {"DJPERNCons", money("55")},
                       {"DJPERACons", 2013}});
    struct Case {
        int type, month, sequence, fact1;
        Long fact2;
        int certificate, year;
        Integer duplicate;
    };
    // The cases show that kinds 2 and 3 compare the invoice parts, and kind 1 compares the
    // certificate and its year. Kind 3 matches the stored kind 2 row on its invoice alone. Kinds 0
    // and -1 find nothing even when every field matches.
    const Case cases[] = {
        {3, 6, 0, 1, 100, 0, 0, 1},                                   // kind 3 against a stored kind 2
        {2, 5, 0, 1, 100, 0, 0, 1},      {2, 5, 1, 1, 100, 0, 0, 0},  // another sequence of the period
        {2, 6, 0, 1, 101, 0, 0, 0},      {2, 6, 0, 2, 100, 0, 0, 0},
        {1, 6, 0, 0, 0, 55, 2013, 1},  // kind 1 compares the certificate only
        {1, 6, 0, 1, 100, 55, 2012, 0},  {0, 6, 0, 1, 100, 55, 2013, 0},  // no kind: no search
        {-1, 6, 0, 1, 100, 55, 2013, 0},
    };
    for (const Case& c : cases) {
        // Multiplying by Currency::Scale turns 55 into exactly 55.00.
        Currency cuit = CompanyCuit, number = Currency::fromRaw(int64_t(c.certificate) * Currency::Scale);
        Integer year = 2013, month = Integer(c.month), sequence = Integer(c.sequence);
        Integer certificateYear = Integer(c.year), fact1 = Integer(c.fact1), type = Integer(c.type),
                flag = -1;
        Long fact2 = c.fact2;
        QString agent = QStringLiteral("P1");
        PBUSCAPER_MOD::Execute(cuit, year, month, sequence, agent, certificateYear, number, fact1, fact2,
                               type, flag);
        EXPECT_EQ(flag, c.duplicate) << c.type << " " << c.month << "/" << c.sequence << " " << c.fact2;
    }
}

// The stored account is "0110 " with a trailing space, so the asked "0110" matching shows that
// trailing spaces are ignored. A difference of one cent, one day or one digit of the account finds
// nothing, and sequence 1 of the same period does not see sequence 0's row.
TEST(DuplicateSearch, ABankCollectionMatchesAccountDateAndAmount) {
    ReturnFixture data;
    data.addReturnRow(
        "IBDJBANCA", {CompanyCuit, 2013, 5, 0},
        {{"DJBANNro", 1}, {"CBUNro", "0110 "}, {"DJBANFec", ymd(2013, 5, 10)}, {"DJBANImp", money("500")}});
    struct Case {
        int month, sequence;
        const char* account;
        Date date;
        const char* amount;
        Integer duplicate;
    };
    const Case cases[] = {
        {6, 0, "0110", ymd(2013, 5, 10), "500", 1}, {5, 0, "0110", ymd(2013, 5, 10), "500", 1},
        {5, 1, "0110", ymd(2013, 5, 10), "500", 0}, {6, 0, "0110", ymd(2013, 5, 10), "500.01", 0},
        {6, 0, "0110", ymd(2013, 5, 11), "500", 0}, {6, 0, "0111", ymd(2013, 5, 10), "500", 0},
    };
    for (const Case& c : cases) {
        Currency cuit = CompanyCuit, amount = money(c.amount);
        Integer year = 2013, month = Integer(c.month), sequence = Integer(c.sequence), flag = -1;
        QString account = QString::fromUtf8(c.account);
        Date date = c.date;
        PBUSCABAN_MOD::Execute(cuit, year, month, sequence, account, date, amount, flag);
        EXPECT_EQ(flag, c.duplicate) << c.month << "/" << c.sequence << " " << c.account << " " << c.amount;
    }
}

// An empty table gives 0 and shows no message.
TEST(DuplicateSearch, AnEmptyTableHasNoDuplicate) {
    ReturnFixture data;
    Currency cuit = CompanyCuit, number = money("1");
    Integer year = 2013, month = 5, sequence = 0, branch = 1, certificateYear = 2013, flag = -1;
    QString agent = QStringLiteral("A");
    PBUSCARET_MOD::Execute(cuit, year, month, sequence, agent, branch, certificateYear, number, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(qzui::MsgBoxSeam::shown().isEmpty());
}

// In these cases, mode 1 accepts group RB and mode 2 accepts group PB. Trailing spaces are ignored
// on either side, case is not. Unknown or empty codes, an agent with no group, group AR, and modes
// 0 and 3 all give 1.
TEST(AgentGroupCheck, ZeroOnlyForAnAgentOfTheModesGroup) {
    ReturnFixture data;
    addRow(data.db(), "AGENTES", {{"AGAgente", "R1"}, {"AGGrupo", "RB"}});
    addRow(data.db(), "AGENTES", {{"AGAgente", "R2   "}, {"AGGrupo", "RB"}});
    addRow(data.db(), "AGENTES", {{"AGAgente", "P1"}, {"AGGrupo", "PB"}});
    addRow(data.db(), "AGENTES", {{"AGAgente", "B1"}, {"AGGrupo", "AR"}});
    addRow(data.db(), "AGENTES", {{"AGAgente", "N1"}});  // no group
    struct Case {
        int mode;
        const char* code;
        Integer result;
    };
    const Case cases[] = {
        {1, "R1", 0}, {1, "R2", 0}, {1, "R1  ", 0}, {1, "r1", 1}, {1, "P1", 1}, {1, "XX", 1}, {1, "", 1},
        {1, "N1", 1}, {2, "P1", 0}, {2, "R1", 1},   {2, "B1", 1}, {0, "R1", 1}, {3, "P1", 1},
    };
    for (const Case& c : cases) {
        // The result is seeded -1 so that an unwritten result would show.
        Integer mode = Integer(c.mode), result = -1;
        QString code = QString::fromUtf8(c.code);
        PCONTROLARETPERBAN_MOD::Execute(mode, result, code);
        EXPECT_EQ(result, c.result) << c.mode << " '" << c.code << "'";
    }
}
