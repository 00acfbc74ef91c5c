/*
 * Sends each request to one of three outlets: web addresses and local files go to
 * QDesktopServices, and programs go to QProcess, either detached or waited for. Each member first
 * classifies the name with isWebAddress and isProgramName, resolves it with resolveDocument or
 * resolveProgram, and then calls the file-local helpers openAddress, openLocal or startDetached.
 * One function-static SeamState holds the test-mode flag and the recorded requests. Every helper
 * reads that state after its own checks, so in test mode a request is recorded instead of
 * performed. ShellSeam reads and resets this state from outside.
 */
#include "runtime/clsQZShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/system/Settings.h"
#include "platform/types/VbText.h"
#include "runtime/qz_stdfu_mod_forms.h"

namespace {

// The system's error codes that a failed start reports.
constexpr Long ErrorFileNotFound = 2;
constexpr Long ErrorAccessDenied = 5;
constexpr Long ErrorGenFailure = 31;

// Shared by every helper in this file. requests keeps growing until ShellSeam::takeRequests or
// ShellSeam::clear empties it.
struct SeamState {
    bool testMode = false;
    QList<ShellRequest> requests;
};

// A function-local static, so the state is built on first use whatever order static objects are
// built in.
SeamState& seam() {
    static SeamState s;
    return s;
}

void record(ShellRequest::Kind kind, const QString& target, const QStringList& arguments = {},
            bool wait = false) {
    seam().requests.append({kind, target, arguments, wait});
}

// StrictMode parsing rejects a malformed address before anything is recorded or opened, so a bad
// address fails the same way in test mode and out of it. Otherwise the result is whether the
// desktop accepted the URL.
bool openAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) return false;
    if (seam().testMode) {
        record(ShellRequest::OpenAddress, address);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

// Makes no check of its own: callers confirm first that the path is an existing file or folder.
bool openLocal(ShellRequest::Kind kind, const QString& path) {
    if (seam().testMode) {
        record(kind, path);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// 0 when the path names a program this user may run, else the start error it would give.
Long checkProgram(const QString& path) {
    const QFileInfo info(path);
    // A folder is refused even though it exists: "/usr/bin" gives 5, a missing path gives 2, and
    // an executable file gives 0.
    if (!info.exists()) return ErrorFileNotFound;
    if (info.isDir() || !info.isExecutable()) return ErrorAccessDenied;
    return 0;
}

bool startDetached(const QString& program, const QStringList& arguments) {
    // The program check runs before the test-mode branch, so a missing or non-executable program
    // fails under test as well.
    if (checkProgram(program) != 0) return false;
    if (seam().testMode) {
        record(ShellRequest::StartProgram, program, arguments);
        return true;
    }
    return QProcess::startDetached(program, arguments);
}

bool isAbsolute(const QString& name) {
    // Backslashes become slashes first, so "dir\file" and "dir/file" are judged alike.
    return QDir::isAbsolutePath(QDir::fromNativeSeparators(name));
}

}  // namespace

// ------------------------------------------------------------------ look-up

bool clsQZShell::isWebAddress(const QString& name) {
    const QString t = name.trimmed();
    return t.startsWith("http://", Qt::CaseInsensitive) || t.startsWith("https://", Qt::CaseInsensitive);
}

bool clsQZShell::isProgramName(const QString& name) {
    const QString t = name.trimmed();
    // An absolute path is never a program name, even when it ends in ".exe", so QZShellApp opens
    // it as a document.
    if (t.isEmpty() || isAbsolute(t)) return false;
    return t.endsWith(".exe", Qt::CaseInsensitive) || qzsys::HasProgramSetting(t);
}

QString clsQZShell::resolveDocument(const QString& name) {
    const QString t = QDir::fromNativeSeparators(name.trimmed());
    if (t.isEmpty()) return QString();
    // DocumentsFolder is joined by plain concatenation, so its text must end with a separator for
    // "x.pdf" to land inside it. cleanPath then collapses "." and ".." parts.
    if (isAbsolute(t)) return QDir::cleanPath(t);
    return QDir::cleanPath(qzsys::DocumentsFolder() + t);
}

QString clsQZShell::resolveProgram(const QString& name) {
    const QString t = QDir::fromNativeSeparators(name.trimmed());
    if (t.isEmpty()) return QString();
    if (isAbsolute(t)) return QDir::cleanPath(t);
    // A relative program name goes to the settings lookup, never to the working folder, and that
    // result is returned without cleaning.
    return qzsys::ProgramPath(t);
}

// ------------------------------------------------------------------ members

Long clsQZShell::QZExploreFolder(const QString& FolderName, Long&) {
    const QString folder = resolveDocument(FolderName);
    // A missing folder or an empty name is silently skipped, and the result is 0 either way.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) openLocal(ShellRequest::ExploreFolder, folder);
    return 0;
}

Long clsQZShell::QZOpenDoc(const QString& FileName, Long) {
    // An address bypasses resolveDocument: the trimmed text is handed over as it stands.
    if (isWebAddress(FileName)) return openAddress(FileName.trimmed()) ? 0 : -1;
    const QString path = resolveDocument(FileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return -1;
    return openLocal(ShellRequest::OpenDocument, path) ? 0 : -1;
}

Long clsQZShell::QZShellApp(const QString& FileName, const QString& isModal, Long) {
    // isModal is read as a number, so "1" chooses the waiting path and "0" the immediate one.
    if (qzvb::Val(isModal) != 0) {
        // This is a copy, because the QZShellModal overload that splits a command line takes a
        // non-const reference.
        QString cmdLine = FileName;
        QZShellModal(cmdLine);
        return 0;
    }
    if (isWebAddress(FileName)) {
        openAddress(FileName.trimmed());
    } else if (isProgramName(FileName)) {
        // The program is started with no arguments. A failed start is dropped, and the result
        // stays 0.
        startDetached(resolveProgram(FileName), {});
    } else {
        const QString path = resolveDocument(FileName);
        if (!path.isEmpty() && QFileInfo(path).isFile()) openLocal(ShellRequest::OpenDocument, path);
    }
    return 0;
}

Long clsQZShell::QZPrintDoc(const QString& FileName, Long) {
    const QString path = resolveDocument(FileName);
    // The result is 0 whether the file was missing, recorded or handed to the print command.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return 0;
    if (seam().testMode) {
        record(ShellRequest::PrintDocument, path);
        return 0;
    }
    // The print system's own command, found along the search path, prints to the default
    // printer. The path is absolute, so it cannot be taken for an option.
    QProcess::startDetached("lp", {path});
    return 0;
}

Long clsQZShell::QZShellModal(QString& cmdLine) {
    // splitCommand honours double quotes, so "\"my app\" -x" gives the program "my app" and the
    // argument "-x". An empty or blank line gives no parts and reports 2.
    QStringList parts = QProcess::splitCommand(cmdLine);
    if (parts.isEmpty()) return ErrorFileNotFound;
    const QString program = parts.takeFirst();
    return QZShellModal(program, parts);
}

Long clsQZShell::QZShellModal(const QString& program, const QStringList& arguments) {
    const QString path = resolveProgram(program);
    if (path.isEmpty()) return ErrorFileNotFound;
    // Resolution and the existence and permission checks come before test mode, so a test sees 2
    // or 5 just as a user would.
    if (const Long check = checkProgram(path); check != 0) return check;
    if (seam().testMode) {
        record(ShellRequest::StartProgram, path, arguments, true);
        return 0;
    }
    QProcess process;
    // The child writes straight to this process's stdout and stderr, so nothing has to be read
    // from pipes while waiting.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(path, arguments);
    // FailedToStart maps to 5. A timeout or any other start error maps to 31.
    if (!process.waitForStarted(10000)) {
        return process.error() == QProcess::FailedToStart ? ErrorAccessDenied : ErrorGenFailure;
    }
    // WaitForHandle does the waiting. The QProcess on this stack frame must outlive that call.
    qz_stdfu_mod::WaitForHandle(process);
    return 0;
}

Long clsQZShell::QZStartProgram(const QString& program, const QStringList& arguments) {
    const QString path = resolveProgram(program);
    if (path.isEmpty()) return ErrorFileNotFound;
    if (const Long check = checkProgram(path); check != 0) return check;
    // The checks above have already passed, so a false result here means QProcess refused the
    // start, which gives 31.
    return startDetached(path, arguments) ? 0 : ErrorGenFailure;
}

// ------------------------------------------------------------------ seam

void ShellSeam::setTestMode(bool on) {
    seam().testMode = on;
}
bool ShellSeam::testMode() {
    return seam().testMode;
}
QList<ShellRequest> ShellSeam::requests() {
    return seam().requests;
}
QList<ShellRequest> ShellSeam::takeRequests() {
    QList<ShellRequest> r;
    // Swapping hands back the recorded list and leaves the shared list empty in one step.
    r.swap(seam().requests);
    return r;
}
void ShellSeam::clear() {
    seam().requests.clear();
}
