// The error-status handler: which numbers show which message, the statuses, and that an
// error is shown once.
#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "runtime/QZ_LOCFU_MOD.h"

using namespace qzui;

namespace {

// Thrown by the end-program handler the fixture installs, so a test can see the program-end path
// run without the process stopping.
struct EndCalled {};

// Each test starts with no pending error. TearDown installs an empty handler so the throwing one
// does not outlive the fixture.
class ShowDbErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Qz_ErrNo = 0;
        Qz_ErrText.clear();
        QZ_LOCFU_MOD::setEndProgramHandler([] { throw EndCalled{}; });
    }
    void TearDown() override {
        QZ_LOCFU_MOD::setEndProgramHandler({});
        Qz_ErrNo = 0;
        Qz_ErrText.clear();
    }
};

}  // namespace

// With Qz_ErrNo at 0 the call returns 0, resets status from 99 to 0 and shows no box.
TEST_F(ShowDbErrorTest, NothingPendingShowsNothing) {
    Integer status = 99;
    EXPECT_EQ(0, QZ_LOCFU_MOD::ShowDbError(status));
    EXPECT_EQ(0, status);
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());
}

TEST_F(ShowDbErrorTest, MessagesByNumber) {
    struct Case {
        int number;
        QString text;    // Qz_ErrText before
        QString prompt;  // nullptr-like empty: no message
        int buttons;
        Integer status;
        Integer result;
    };
    // 3022 shows its fixed text instead of the caller's "x", and 2004 and 3197 ask Yes/No. 1051
    // shows Qz_ErrText alone. Other numbers get "Error No." and the number with a space where a
    // plus sign would go, so 3021 gives "Error No.  3021 : " and -5 gives "Error No. -5 : ". 76
    // and 481 show nothing, set status to -10 and return -11.
    const Case cases[] = {
        {3022, QStringLiteral("x"), QStringLiteral("Ya existe el registro"), vbOKOnly, 3022, 3022},
        {2004, QString(), QStringLiteral("Transaction Log Is Full, must commit or rollback"), vbYesNo, 2004,
         2004},
        {3197, QString(),
         QStringLiteral("Los datos fueron modificados por otro usuario\nDescarta modificaciones"), vbYesNo,
         3197, 3197},
        {1051, QStringLiteral("No se encontro el registro"), QStringLiteral("No se encontro el registro"),
         vbOKOnly, 1051, 1051},
        {3021, QStringLiteral("No hay un registro activo."),
         QStringLiteral("Error No.  3021 : No hay un registro activo."), vbOKOnly, 3021, 3021},
        {-5, QStringLiteral("raro"), QStringLiteral("Error No. -5 : raro"), vbOKOnly, -5, -5},
        {76, QStringLiteral("ruta"), QString(), 0, -10, -11},
        {481, QString(), QString(), 0, -10, -11},
    };
    for (const Case& c : cases) {
        Qz_ErrNo = static_cast<Integer>(c.number);
        Qz_ErrText = c.text;
        // A reply is queued only when a box is due: No for Yes/No prompts, OK otherwise.
        if (!c.prompt.isEmpty()) MsgBoxSeam::queueAnswer(c.buttons == vbYesNo ? vbNo : vbOK);
        Integer status = 0;
        EXPECT_EQ(c.result, QZ_LOCFU_MOD::ShowDbError(status)) << c.number;
        EXPECT_EQ(c.status, status) << c.number;
        // takeShown empties the record of shown boxes, so each case checks only its own.
        const auto shown = MsgBoxSeam::takeShown();
        if (c.prompt.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << c.number;
        } else {
            ASSERT_EQ(1, shown.size()) << c.number;
            EXPECT_EQ(c.prompt, shown[0].prompt) << c.number;
            EXPECT_EQ(c.buttons, shown[0].style) << c.number;
        }
        EXPECT_TRUE(Qz_ErrText.isEmpty()) << c.number;
        EXPECT_EQ(0, Qz_ErrNo) << c.number;  // dealt with: not shown again
    }
}

// Given a DbError, the call takes its number, 3163 here, into the status and the result, and its
// description into the prompt.
TEST_F(ShowDbErrorTest, PendingErrorTakesNumberAndTextOnce) {
    MsgBoxSeam::queueAnswer(vbOK);
    Integer status = 0;
    const qzdb::DbError e = qzdb::DbError::fromNumber(qzdb::err::FieldTooSmall);
    EXPECT_EQ(3163, QZ_LOCFU_MOD::ShowDbError(status, e));
    EXPECT_EQ(3163, status);
    ASSERT_EQ(1, MsgBoxSeam::shown().size());
    EXPECT_EQ(QStringLiteral("Error No.  3163 : ") + e.description(), MsgBoxSeam::shown()[0].prompt);
    // A later call without a new error is silent: the stale error does not come back.
    EXPECT_EQ(0, QZ_LOCFU_MOD::ShowDbError(status));
    EXPECT_EQ(1, MsgBoxSeam::shown().size());
}

// Text already in Qz_ErrText wins over the text passed with the number, so "otra" is never shown.
TEST_F(ShowDbErrorTest, PendingErrorKeepsATextTheCallerSet) {
    Qz_ErrText = QStringLiteral("No se encontro el registro");
    MsgBoxSeam::queueAnswer(vbOK);
    Integer status = 0;
    QZ_LOCFU_MOD::ShowDbError(status, 1051, QStringLiteral("otra"));
    EXPECT_EQ(QStringLiteral("No se encontro el registro"), MsgBoxSeam::shown().value(0).prompt);
}

// 1060 shows Qz_ErrText as it is and then calls the end-program handler, whose EndCalled escapes
// from ShowDbError.
TEST_F(ShowDbErrorTest, Error1060ShowsItsTextThenEndsTheProgram) {
    Qz_ErrNo = 1060;
    Qz_ErrText = QStringLiteral("Fin");
    MsgBoxSeam::queueAnswer(vbOK);
    Integer status = 0;
    EXPECT_THROW(QZ_LOCFU_MOD::ShowDbError(status), EndCalled);
    EXPECT_EQ(QStringLiteral("Fin"), MsgBoxSeam::shown().value(0).prompt);
}

// ShowMessage passes the prompt and the style through unchanged, the style here being the sum
// vbYesNo + vbQuestion.
TEST_F(ShowDbErrorTest, ShowMessagePassesPromptAndButtons) {
    QString prompt = QStringLiteral("Hola");
    Integer buttons = vbYesNo + vbQuestion;
    MsgBoxSeam::queueAnswer(vbYes);
    QZ_LOCFU_MOD::ShowMessage(prompt, buttons);
    ASSERT_EQ(1, MsgBoxSeam::shown().size());
    EXPECT_EQ(prompt, MsgBoxSeam::shown()[0].prompt);
    EXPECT_EQ(vbYesNo + vbQuestion, MsgBoxSeam::shown()[0].style);
}
