// The sequence questions of a period and the nomenclature check, on a real data file: every
// result is written whatever was passed in, only the period asked about counts.
#include <gtest/gtest.h>

#include "monthly_return/procedures/PNUEVOPERI_MOD.h"
#include "monthly_return/procedures/PPRC12_MOD.h"
#include "monthly_return/procedures/PPRC27_MOD.h"
#include "monthly_return/procedures/PPRC30_MOD.h"
#include "monthly_return/procedures/PPRC36_MOD.h"
#include "platform/forms/MsgBox.h"
#include "support/ReturnFixture.h"

using namespace qztest;

namespace {

using qztest::CompanyCuit;

// The exact prompt PPRC36 shows; the cases compare it character for character.
const char* const OutdatedNomenclature =
    "Debe Actualizar el Nomenclador para realizar DDJJ por el periodo 2013! ... Verifique por favor la "
    "actualizacion del Nomenclador de actividades en nuestra Página Web";

}  // namespace

TEST(ReturnSequences, NextLastAndExistingSequenceOfAPeriod) {
    ReturnFixture data;
    // May 2013 holds sequences 0 to 2, so the next sequence there is 3.
    for (int s : {0, 1, 2}) data.addHeader({CompanyCuit, 2013, 5, Integer(s)});
    // Neighbours that must not count: other months, years and taxpayers.
    for (int s : {0, 1, 2, 3, 4}) data.addHeader({CompanyCuit, 2013, 6, Integer(s)});
    // These hold higher sequences, up to 6 in May 2012 and 7 for the other taxpayer, so counting
    // any of them would change the expected 3 and 0.
    for (int s : {0, 1, 2, 3, 4, 5, 6}) data.addHeader({CompanyCuit, 2012, 5, Integer(s)});
    data.addHeader({cuitOf(30712345678), 2013, 5, 7});
    data.addHeader({cuitOf(30712345678), 2013, 4, 3});
    data.addHeader({CompanyCuit, 2013, 3, 9});

    struct Case {
        int month, sequence;
        Integer next, flag;
        const char *exists, *last;
    };
    // Exists is "S" only for sequences 0 to 2, and last is "S" only for 2. April has no return of
    // the company, yet its sequence 0 answers "S" for last and sequence 1 answers "N".
    const Case cases[] = {
        {5, 0, 3, 1, "S", "N"}, {5, 1, 3, 1, "S", "N"}, {5, 2, 3, 1, "S", "S"},
        {5, 3, 3, 1, "N", "N"}, {4, 0, 0, 0, "N", "S"}, {4, 1, 0, 0, "N", "N"},
    };
    for (const auto& c : cases) {
        ReturnKey k{CompanyCuit, 2013, Integer(c.month), Integer(c.sequence)};
        // The values 99 and "X" are preset so that each procedure must write its result for the
        // case to pass.
        Integer next = 99, flag = 99;
        QString exists = QStringLiteral("X"), last = QStringLiteral("X");
        callWithKey(k, PPRC27_MOD::Execute, next);
        callWithKey(k, PPRC12_MOD::Execute, exists);
        callWithKey(k, PPRC30_MOD::Execute, last);
        // PNUEVOPERI takes only the period and sets flag to 1 when the period has a return, 0 when
        // it has none.
        PNUEVOPERI_MOD::Execute(k.cuit, k.year, k.month, flag);
        const auto where = QStringLiteral("%1/%2").arg(c.month).arg(c.sequence).toStdString();
        EXPECT_EQ(next, c.next) << where;
        EXPECT_EQ(flag, c.flag) << where;
        EXPECT_EQ(exists, QString::fromUtf8(c.exists)) << where;
        EXPECT_EQ(last, QString::fromUtf8(c.last)) << where;
    }
}

TEST(ReturnSequences, TheNomenclatureFor2013MustHoldCode750000) {
    ReturnFixture data;
    data.addNomenclature(620);
    // Code 750001 counts for neither year: without 750000, the cases expect "N".
    data.addNomenclature(750001);  // a code above it does not count
    struct Case {
        int year;
        bool withCode;
        const char* result;
        bool told;
    };
    // Without the code, 2013 and 2014 answer "N" and show the message, while 2012 answers "N"
    // silently. With the code, both answer "S".
    const Case cases[] = {
        {2013, false, "N", true}, {2014, false, "N", true}, {2012, false, "N", false},
        {2013, true, "S", false}, {2012, true, "S", false},
    };
    for (const auto& c : cases) {
        // The row count is 2 only until 750000 is added, so the code is added once and kept for
        // the last case.
        if (c.withCode && data.rowCount("ACTIVIDADES") == 2) data.addNomenclature(750000);
        // An answer is queued only when the message is expected, and the check below requires the
        // queue to be consumed exactly that many times.
        if (c.told) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        Integer year = Integer(c.year);
        QString result = QStringLiteral("X");
        PPRC36_MOD::Execute(year, result);
        EXPECT_EQ(result, QString::fromUtf8(c.result)) << c.year;
        const auto shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), c.told ? 1 : 0) << c.year;
        if (c.told) {
            EXPECT_EQ(shown[0].prompt, QString::fromUtf8(OutdatedNomenclature));
            EXPECT_EQ(shown[0].style, qzui::vbOKOnly + qzui::vbInformation);
        }
    }
}
