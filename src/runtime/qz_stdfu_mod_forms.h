// qz_stdfu_mod, the part that forms and the start-up use: reading a path from the
// program's INI file, and the waits that keep the window responsive (the display entry's
// wait for a form to close, the shut-down's pause between checks for a report viewer).
//
// Waits never block the one user-interface thread: they run a nested event loop, so every
// window keeps working while a caller's code is parked inside the wait.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/types/VbTypes.h"

class QEventLoop;
class QProcess;

namespace qz_stdfu_mod {

// The INI file of the program in a folder: folder + program file name without extension,
// trimmed, + ".INI".
QString IniFileName(const QString& folder);

// Section QZFiles of the INI file in `folder`: the value of `key`, ending in "/".
// A missing file or key gives the folder itself; a key with an empty value gives "/".
// Values longer than 2047 characters are cut to 2047 before the separator is added.
QString ReadIniPath(const QString& folder, QString& key);

// One value of one section, read as the system's profile reader does: section and key
// names without regard to case, blanks around the value removed, one pair of enclosing
// quotes removed; `def` when the file, section or key is missing.
QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& def);

// An event a form's display entry waits on and its Unload signals (auto-reset, created
// unsignalled).
class WaitEvent {
public:
    WaitEvent() = default;
    WaitEvent(const WaitEvent&) = delete;
    WaitEvent& operator=(const WaitEvent&) = delete;
    ~WaitEvent();

    void set();
    void reset() { signalled_ = false; }
    bool isSet() const { return signalled_; }
    // Whose event it is (a form's name), for whoever has to say which wait it abandoned.
    void setOwner(const QString& owner) { owner_ = owner; }
    const QString& owner() const { return owner_; }

private:
    friend bool WaitForHandle(WaitEvent&);
    bool signalled_ = false;
    QEventLoop* loop_ = nullptr;
    QString owner_;
};

// Returns when the event is signalled, pumping window messages meanwhile; the event is
// reset on return. Returns false only when the wait was abandoned (AbortAllWaits).
bool WaitForHandle(WaitEvent& event);

// Returns when the process has ended, pumping messages meanwhile; at once when it never
// started or has ended already.
bool WaitForHandle(QProcess& process);

// Waits up to `milliseconds`, returning earlier when keyboard or mouse input arrives.
void PauseForInput(Long& milliseconds);

// Ends every wait in progress, innermost first, as if its event had been signalled.
// Used when the program must unwind (a test's watchdog); forms are left as they are.
void AbortAllWaits();
// A test's watchdog past its limit: with a function, every wait in progress is ended as
// AbortAllWaits ends it, and every wait that starts from then on ends at once, told to `later`
// with what it waited for (the event's owner, the program), so nothing hangs once the limit
// has passed. Answers what the waits in progress waited for, innermost first. An empty
// function lets waits wait again.
QStringList AbandonWaits(std::function<void(const QString& what)> later);
// How many waits are in progress (nested display entries).
int WaitDepth();

}  // namespace qz_stdfu_mod
