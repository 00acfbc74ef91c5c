// The database error-status handler: turns the number of a failed operation into the
// message the user sees and a status the caller acts on. Every message goes through the
// message-box seam.
#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "platform/types/VbTypes.h"

namespace qzdb {
class DbError;
}

namespace QZ_LOCFU_MOD {

// Shows the message for the last error and returns its number (see the table in the .cpp).
// This overload has no pending error: it uses Qz_ErrNo / Qz_ErrText.
//   0       -> status 0, no message, returns 0
//   76, 481 -> status -10, no message, returns -11 (callers resume with the next statement)
//   others  -> one message box, status = number, returns number; 1060 then ends the program.
// Once an error has been dealt with, Qz_ErrNo and Qz_ErrText are cleared, so it is never
// shown a second time.
Integer ShowDbError(Integer& status);
// With a pending error (what the caller caught): Qz_ErrNo takes its number, and Qz_ErrText
// its description unless the caller already put a text there.
Integer ShowDbError(Integer& status, int pendingNumber, const QString& pendingDescription);
Integer ShowDbError(Integer& status, const qzdb::DbError& pending);

// Tells the user of a failure the program goes on after: an engine error as ShowDbError shows
// it, any other with its own text.
void ShowFailure(const std::exception& failure);

// Shows a message box with that prompt and button set; the answer is not returned.
void ShowMessage(QString& prompt, Integer& buttons);

// Does nothing; the hook the end of the program runs first.
void BeforeEnd();
// Ends the program at once after a failure (every caller ends because it cannot go on):
// BeforeEnd, close the data file, leave the process with a failure status. No form events run.
[[noreturn]] void EndProgram();

// Test seam: replaces what EndProgram does after BeforeEnd (a test throws from it to observe
// the end). An empty function restores the real end.
void setEndProgramHandler(std::function<void()> handler);

}  // namespace QZ_LOCFU_MOD
