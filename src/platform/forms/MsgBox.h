// The one message box of the program, and its test seam.
// Production code shows every message through MsgBox(); never through QMessageBox directly.
// In test mode nothing is shown: the prompt is recorded and the next queued answer is
// returned; a message that no test expected is reported to the failure handler and answered
// with the box's default button, so a test fails instead of hanging. A test that answers the
// boxes as the user does (keys, clicks) asks for the real ones instead.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace qzui {

// Button sets and icons, combined by addition as the original's constants were.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
// Answers.
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// A message without a title of its own carries the program's title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// The program's title, set once at start-up; until then the application's name.
void setApplicationTitle(const QString& title);
QString applicationTitle();

struct ShownMessage {
    QString prompt;
    int style = 0;
    QString title;  // as the box shows it
};

// Test seam.
class MsgBoxSeam {
public:
    static void setTestMode(bool on);
    static bool testMode();
    // In test mode, a message with no queued answer shows the real box (a window of its own,
    // with its own event loop) instead of going to the unexpected handler; it is still recorded.
    static void setRealBoxes(bool on);
    static void queueAnswer(int answer);
    static void clear();                     // forget answers and recorded messages
    static QList<ShownMessage> shown();      // everything shown since the last clear()
    static QList<ShownMessage> takeShown();  // ... and clears the record
    static int pendingAnswers();
    // Called with the prompt of a message for which no answer was queued.
    static void setUnexpectedHandler(std::function<void(const QString&)> handler);
};

}  // namespace qzui
