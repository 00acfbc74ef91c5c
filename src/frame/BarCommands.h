// BarCommands: what the menu bar and the toolbar drop while a command chosen from them runs.
//
// A command runs inside the click that chose it: when it returns, Qt goes back into the menu,
// item or button that was clicked. A command may install another menu or toolbar (a form
// opening, closing or coming to the front, a message box or a waiting form in between), so
// whatever the bars drop while any command runs is parked and deleted only once the outermost
// command has returned, from the event loop that dispatched its click.
// Invariant: nothing released here is deleted while a CommandRunning lives.
#pragma once

class QObject;

namespace qzbars {

// Marks a command chosen from a bar as running, for its whole run (nested ones included).
class CommandRunning {
public:
    CommandRunning();
    ~CommandRunning();
    CommandRunning(const CommandRunning&) = delete;
    CommandRunning& operator=(const CommandRunning&) = delete;
};

bool commandRunning();

// Deletes a menu, item or button the bar no longer shows: at once when no command runs,
// otherwise once the outermost command has returned.
void release(QObject* object);

}  // namespace qzbars
