/*
 * Reads a path from the program's INI file and runs waits as nested event loops. Every wait goes
 * through runWait, which pushes its loop onto a shared stack. AbortAllWaits and AbandonWaits end
 * those loops with exit code 1, which runWait reports as false. While an abandon function is set,
 * new waits call it and return at once. WaitForHandle links a WaitEvent to its loop through loop_,
 * so set() or the destructor can quit it.
 */
#include "runtime/qz_stdfu_mod_forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <vector>

namespace qz_stdfu_mod {
namespace {

constexpr int IniBufferSize = 2048;

// QPointer becomes null once the loop is destroyed, so the abort functions skip loops that have
// already ended.
struct ActiveWait {
    QPointer<QEventLoop> loop;
    QString what;
};

std::vector<ActiveWait>& activeWaits() {
    static std::vector<ActiveWait> waits;
    return waits;
}

std::function<void(const QString&)>& abandonedWait() {
    static std::function<void(const QString&)> told;
    return told;
}

// Runs `loop` until it is quit, keeping it on the stack of waits so AbortAllWaits can end it.
// While waits are abandoned it does not start: told, it gives up at once.
bool runWait(QEventLoop& loop, const QString& what) {
    if (abandonedWait()) {
        // A copy is called, so the function can replace the stored one without destroying itself
        // while it runs.
        const auto told = abandonedWait();  // the function may end the abandoning
        told(what);
        return false;
    }
    activeWaits().push_back({&loop, what});
    // quit() gives 0; the abort functions' exit(1) gives 1, which becomes false.
    const int rc = loop.exec();
    activeWaits().pop_back();
    return rc == 0;
}

QString withSeparator(QString path) {
    if (!path.endsWith('/')) path += '/';
    return path;
}

// Quits a loop when keyboard or mouse input arrives for the application.
class InputWatcher : public QObject {
public:
    explicit InputWatcher(QEventLoop& loop) : loop_(loop) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Installed on the application object, so it sees input for every window. It returns false, so
    // the input still reaches its target.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                loop_.quit();
                break;
            default:
                break;
        }
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

QString IniFileName(const QString& folder) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().trimmed();
    return withSeparator(folder) + program + ".INI";
}

QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& def) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return def;
    bool inSection = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith('[')) {
            const int close = line.indexOf(']');
            // A header without a closing bracket, or with an empty name, ends matching until the
            // next header.
            inSection =
                close > 0 && line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.startsWith(';')) continue;
        const int eq = line.indexOf('=');
        if (eq <= 0) continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && ((value.startsWith('"') && value.endsWith('"')) ||
                                  (value.startsWith('\'') && value.endsWith('\'')))) {
            value = value.mid(1, value.size() - 2);
        }
        return value;
    }
    return def;
}

QString ReadIniPath(const QString& folder, QString& key) {
    const QString dir = withSeparator(folder);
    QString value = ReadIniString(IniFileName(dir), "QZFiles", key, dir);
    // For example, a 3000-character value is cut to 2047 characters, then at any NUL, and then
    // gets "/" appended.
    value.truncate(IniBufferSize - 1);
    const int nul = value.indexOf(QChar(0));
    if (nul >= 0) value.truncate(nul);
    return withSeparator(value);
}

WaitEvent::~WaitEvent() {
    if (loop_) loop_->quit();
}

void WaitEvent::set() {
    signalled_ = true;
    if (loop_) loop_->quit();
}

bool WaitForHandle(WaitEvent& event) {
    bool completed = true;
    if (!event.signalled_) {
        QEventLoop loop;
        event.loop_ = &loop;
        completed = runWait(loop, event.owner_);
        event.loop_ = nullptr;
        // A loop quit by the destructor returns 0 without the event being set, so this still gives
        // false.
        completed = completed && event.signalled_;
    }
    event.signalled_ = false;
    return completed;
}

bool WaitForHandle(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return true;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, [&loop] { loop.quit(); });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process] {
        if (process.state() == QProcess::NotRunning) loop.quit();
    });
    // Checked again after connecting, because a process that stopped before the connections
    // existed would never signal `finished` to this loop.
    if (process.state() == QProcess::NotRunning) return true;
    return runWait(loop, process.program());
}

void PauseForInput(Long& milliseconds) {
    QEventLoop loop;
    InputWatcher watcher(loop);
    // A negative time is treated as 0, so the loop ends on the next pass.
    QTimer::singleShot(std::max<Long>(milliseconds, 0), &loop, [&loop] { loop.quit(); });
    loop.exec();
}

void AbortAllWaits() {
    auto& waits = activeWaits();
    for (auto it = waits.rbegin(); it != waits.rend(); ++it) {
        if (it->loop) it->loop->exit(1);
    }
}

QStringList AbandonWaits(std::function<void(const QString& what)> later) {
    abandonedWait() = std::move(later);
    QStringList ended;
    // An empty function only stops the abandoning. Waits in progress go on, and the list comes
    // back empty.
    if (!abandonedWait()) return ended;
    const auto& waits = activeWaits();
    for (auto it = waits.rbegin(); it != waits.rend(); ++it) {
        if (!it->loop) continue;
        ended << it->what;
        it->loop->exit(1);
    }
    return ended;
}

int WaitDepth() {
    return int(activeWaits().size());
}

}  // namespace qz_stdfu_mod
