// The database error-status handler.
#include "runtime/QZ_LOCFU_MOD.h"

#include <cstdlib>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"

namespace QZ_LOCFU_MOD {

namespace {

// A function-local static, empty until setEndProgramHandler fills it; EndProgram tests it before
// calling.
std::function<void()>& endHandler() {
    static std::function<void()> handler;
    return handler;
}

// The original's Str(): a leading blank for numbers of 0 or more.
QString strOf(int n) {
    // 3022 gives " 3022", so the message reads "Error No.  3022 : ..."; -5 gives "-5".
    return n >= 0 ? u' ' + QString::number(n) : QString::number(n);
}

void clearError() {
    Qz_ErrNo = 0;
    Qz_ErrText.clear();
}

Integer handle(Integer& status) {
    const int number = Qz_ErrNo;
    // status takes the number before any branch, so it holds the number for every shown message.
    status = static_cast<Integer>(number);
    if (number == 0) {
        status = 0;
        Qz_ErrText.clear();
        return 0;
    }
    // These two numbers produce no message; the distinct -10 and -11 let callers skip the failed
    // statement.
    if (number == 76 || number == 481) {  // path not found, invalid picture: passed over
        status = -10;
        clearError();
        return -11;
    }
    using namespace qzui;
    if (number == 3022) {
        MsgBox(QStringLiteral("Ya existe el registro"), vbOKOnly);
    } else if (number == 2004) {
        MsgBox(QStringLiteral("Transaction Log Is Full, must commit or rollback"), vbYesNo);
    } else if (number == 3197) {
        MsgBox(QStringLiteral("Los datos fueron modificados por otro usuario\nDescarta modificaciones"),
               vbYesNo);
    } else if (number == 1060) {
        // Cleared before EndProgram, which does not return.
        MsgBox(Qz_ErrText, vbOKOnly);
        clearError();
        EndProgram();
    } else if (number >= 1001 && number <= 1200) {
        MsgBox(Qz_ErrText, vbOKOnly);
    } else {
        MsgBox(QStringLiteral("Error No. ") + strOf(number) + QStringLiteral(" : ") + Qz_ErrText, vbOKOnly);
    }
    // Shown once: a later call without a new error shows nothing.
    clearError();
    return static_cast<Integer>(number);
}

}  // namespace

Integer ShowDbError(Integer& status) {
    return handle(status);
}

Integer ShowDbError(Integer& status, int pendingNumber, const QString& pendingDescription) {
    if (pendingNumber != 0) {
        Qz_ErrNo = static_cast<Integer>(pendingNumber);
        // The caught description only fills an empty text, so a text set earlier wins.
        if (Qz_ErrText.isEmpty()) Qz_ErrText = pendingDescription;
    }
    return handle(status);
}

Integer ShowDbError(Integer& status, const qzdb::DbError& pending) {
    return ShowDbError(status, pending.number(), pending.description());
}

void ShowFailure(const std::exception& failure) {
    // The status from ShowDbError is dropped; only the message matters here.
    if (const auto* e = dynamic_cast<const qzdb::DbError*>(&failure)) {
        Integer status = 0;
        ShowDbError(status, *e);
    } else {
        qzui::MsgBox(QString::fromLocal8Bit(failure.what()), qzui::vbOKOnly + qzui::vbCritical);
    }
}

void ShowMessage(QString& prompt, Integer& buttons) {
    qzui::MsgBox(prompt, buttons);
}

void BeforeEnd() {}

void EndProgram() {
    BeforeEnd();
    // Runs after BeforeEnd and before the close; a handler that throws skips the close and the
    // exit.
    if (endHandler()) endHandler()();
    // Committed work is already on disk; closing lets the file be checkpointed cleanly.
    if (Qz_db) Qz_db->Close();
    // std::_Exit skips static destructors and atexit handlers.
    std::_Exit(EXIT_FAILURE);
}

void setEndProgramHandler(std::function<void()> handler) {
    endHandler() = std::move(handler);
}

}  // namespace QZ_LOCFU_MOD
