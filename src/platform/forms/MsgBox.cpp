/*
 * Shows message boxes from style flags and turns the clicked button back into an answer code. In
 * test mode every call is recorded in a shared SeamState; a queued answer is returned at once, and
 * with none queued the call either reports through the unexpected handler and returns the default
 * answer or, with real boxes on, shows the box. The title falls back from the given one to the
 * program title to the application name.
 */
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <deque>

namespace qzui {
namespace {

QString& programTitle() {
    static QString title;
    return title;
}

struct SeamState {
    bool testMode = false;
    bool realBoxes = false;
    std::deque<int> answers;
    QList<ShownMessage> shown;
    std::function<void(const QString&)> unexpected;
};

SeamState& seam() {
    static SeamState s;
    return s;
}

int defaultAnswer(int style) {
    const int buttons = style & 0xF;
    // The low four bits pick the button set and the default-button flags the position in it:
    // buttons 4 with the second-button flag give {vbYes, vbNo}[1], vbNo. A set number or position
    // out of range falls back to the first entry.
    const int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    static const QList<QList<int>> sets = {
        {vbOK},        {vbOK, vbCancel},   {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel},
        {vbYes, vbNo}, {vbRetry, vbCancel}};
    const auto& set = sets.value(buttons, sets[0]);
    return set.value(defaultIndex, set[0]);
}

QMessageBox::StandardButton toQtButton(int r) {
    switch (r) {
        case vbOK:
            return QMessageBox::Ok;
        case vbCancel:
            return QMessageBox::Cancel;
        case vbAbort:
            return QMessageBox::Abort;
        case vbRetry:
            return QMessageBox::Retry;
        case vbIgnore:
            return QMessageBox::Ignore;
        case vbYes:
            return QMessageBox::Yes;
        case vbNo:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

int fromQt(int b) {
    switch (b) {
        case QMessageBox::Ok:
            return vbOK;
        case QMessageBox::Cancel:
            return vbCancel;
        case QMessageBox::Abort:
            return vbAbort;
        case QMessageBox::Retry:
            return vbRetry;
        case QMessageBox::Ignore:
            return vbIgnore;
        case QMessageBox::Yes:
            return vbYes;
        case QMessageBox::No:
            return vbNo;
    }
    // Any other return value reads as vbCancel.
    return vbCancel;
}

}  // namespace

void setApplicationTitle(const QString& title) {
    programTitle() = title;
}

QString applicationTitle() {
    return programTitle().isEmpty() ? QApplication::applicationName() : programTitle();
}

int MsgBox(const QString& prompt, int style, const QString& givenTitle) {
    const QString title = givenTitle.isEmpty() ? applicationTitle() : givenTitle;
    auto& s = seam();
    if (s.testMode) {
        s.shown.append({prompt, style, title});
        // Queued answers are taken first in, first out and returned as they are, even one that is
        // not among the box's buttons.
        if (!s.answers.empty()) {
            const int a = s.answers.front();
            s.answers.pop_front();
            return a;
        }
        if (!s.realBoxes) {
            if (s.unexpected) s.unexpected(prompt);
            return defaultAnswer(style);
        }
    }

    // A box right after another finds no window active yet (the program's window is only being
    // activated again): it belongs to the window the last box went back to.
    static QPointer<QWidget> lastReturn;
    QPointer<QWidget> previous = QApplication::activeWindow();
    // With no active window the box takes the window the last box went back to; the QPointer turns
    // null when that window is destroyed, and a null parent gives a free-standing box.
    if (!previous) previous = lastReturn;
    lastReturn = previous;
    QMessageBox box(previous);
    box.setWindowTitle(title);
    box.setText(prompt);
    switch (style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    static const QList<QList<int>> sets = {
        {vbOK},        {vbOK, vbCancel},   {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel},
        {vbYes, vbNo}, {vbRetry, vbCancel}};
    QMessageBox::StandardButtons buttons;
    // The same set table as in defaultAnswer(), indexed the same way, so the default button is
    // always one of the buttons shown.
    for (int r : sets.value(style & 0xF, sets[0])) buttons |= toQtButton(r);
    box.setStandardButtons(buttons);
    box.setDefaultButton(toQtButton(defaultAnswer(style)));
    const int answer = fromQt(box.exec());
    // Hand the keyboard back to the window the box came from: without a window manager doing it,
    // the caller's focus step (the refused box selected again) would receive no keys.
    if (previous && previous->isVisible()) previous->activateWindow();
    return answer;
}

void MsgBoxSeam::setTestMode(bool on) {
    seam().testMode = on;
}
bool MsgBoxSeam::testMode() {
    return seam().testMode;
}
void MsgBoxSeam::setRealBoxes(bool on) {
    seam().realBoxes = on;
}
void MsgBoxSeam::queueAnswer(int answer) {
    seam().answers.push_back(answer);
}
// Test mode, real boxes and the unexpected handler stay as they are.
void MsgBoxSeam::clear() {
    seam().answers.clear();
    seam().shown.clear();
}
QList<ShownMessage> MsgBoxSeam::shown() {
    return seam().shown;
}
QList<ShownMessage> MsgBoxSeam::takeShown() {
    // The list is copied before it is cleared, so the caller gets every message recorded since the
    // last clear.
    auto r = seam().shown;
    seam().shown.clear();
    return r;
}
int MsgBoxSeam::pendingAnswers() {
    return int(seam().answers.size());
}
void MsgBoxSeam::setUnexpectedHandler(std::function<void(const QString&)> handler) {
    seam().unexpected = std::move(handler);
}

}  // namespace qzui
