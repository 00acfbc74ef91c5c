// The lock-retry edit.
#include "runtime/qz_stdfu_mod_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "runtime/QZ_LOCFU_MOD.h"

namespace qz_stdfu_mod {

// Shown through MsgBox with Yes/No buttons once a lock has been waited on for askAfterMs; any
// answer but Yes ends the retry.
const char* const EditRetryQuestion =
    "El registro está reservado por otro usuario.\n¿Desea seguir esperando? (Si responde No, el cambio no se "
    "graba.)";

namespace {

// Both timings are shared by every retry in the process and change only through
// setEditRetryTiming.
int retryIntervalMs = 2000;
int askAfterMs = 60000;

// Waits while the window stays responsive: events run, nothing spins.
void pauseResponsive(int ms) {
    // Without an application object there is no event loop to run, so the thread simply sleeps for
    // the pause.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void setEditRetryTiming(int intervalMs, int askMs) {
    retryIntervalMs = intervalMs;
    askAfterMs = askMs;
}

// Each lock conflict leads to a pause and a new call of `attempt`. Any other DbError is shown and
// returned. Any other exception leaves through the caller.
EditAttempt RetryOnLock(const std::function<void()>& attempt) {
    EditAttempt outcome;
    // Started at the first lock conflict only, so the wait before the question is counted from the
    // first failure, not from the call.
    QElapsedTimer waiting;
    for (;;) {
        try {
            attempt();
            return outcome;
        } catch (const qzdb::DbError& e) {
            if (!qzdb::DbError::isLockConflict(e.number())) {
                // Not a lock: the change cannot be made. Tell the user, never skip silently.
                outcome.errorNumber = e.number();
                outcome.errorText = e.description();
                Integer status = 0;
                QZ_LOCFU_MOD::ShowDbError(status, e);
                return outcome;
            }
            if (!waiting.isValid()) waiting.start();
            // With the defaults (2000 ms pauses, 60000 ms limit), the question comes after about
            // 30 failed tries; after Yes the restart gives another minute before asking again.
            if (waiting.elapsed() >= askAfterMs) {
                const int answer =
                    qzui::MsgBox(QString::fromUtf8(EditRetryQuestion), qzui::vbYesNo + qzui::vbQuestion);
                if (answer != qzui::vbYes) {
                    outcome.errorNumber = e.number();
                    outcome.errorText = e.description();
                    return outcome;
                }
                waiting.restart();
            }
            pauseResponsive(retryIntervalMs);
            // Stays true even when a later try ends in a non-lock error.
            outcome.waited = true;
        }
    }
}

EditAttempt EditWithRetryDetailed(qzdb::Recordset& rs) {
    return RetryOnLock([&rs] { rs.Edit(); });
}

EditAttempt BeginWithRetry(std::optional<qzdb::Transaction>& tx, qzdb::Database& db) {
    // When the Transaction constructor throws, emplace leaves `tx` empty, which the header
    // promises on failure.
    return RetryOnLock([&] { tx.emplace(db); });
}

bool EditWithRetry(qzdb::Recordset& rs) {
    return EditWithRetryDetailed(rs).waited;
}

}  // namespace qz_stdfu_mod
