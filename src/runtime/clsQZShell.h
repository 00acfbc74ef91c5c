// clsQZShell: opens documents, folders and web addresses with the desktop's programs, and
// starts helper programs, optionally waiting until a started program ends.
//
// Nothing here goes through a shell command line: addresses and files are handed to the
// desktop (QDesktopServices), programs are started by QProcess with an argument list, so no
// character of a name can change what runs.
//
// Names are looked up only where the settings say, never in the process's working folder:
// - a text that begins with "http://" or "https://" (any case) is a web address;
// - a bare or relative name is a program when it ends in ".exe" (any case) or the settings
//   name a path for it (qzsys::ProgramPath), otherwise a document of the documents folder
//   (qzsys::DocumentsFolder);
// - an absolute path is taken as it stands.
//
// Test seam: in test mode nothing is opened or started; each request is recorded (with the
// resolved path) and succeeds. Checks that come before the request (a missing file or
// program) still run, so tests see the same results as users.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/types/VbTypes.h"

class clsQZShell {
public:
    // Opens a folder in the file manager. Always 0.
    Long QZExploreFolder(const QString& FolderName, Long& FormName);
    // Opens a web address, or an existing document with its program. -1 when the document
    // does not exist or cannot be handed to the desktop, else 0.
    Long QZOpenDoc(const QString& FileName, Long FormName);
    // isModal read as a number: not 0 starts FileName as a program and waits for its end
    // (QZShellModal); 0 opens it (a program is started, a document or address opened) and
    // returns at once. Always 0: a missing document or program gives no message.
    Long QZShellApp(const QString& FileName, const QString& isModal, Long FormName);
    // Sends a document to the default printer. Always 0.
    Long QZPrintDoc(const QString& FileName, Long FormName);
    // Starts a program and waits for its end, keeping the windows responsive. cmdLine is the
    // program's name or path followed by its arguments, split as QProcess::splitCommand does
    // (blanks separate, double quotes group) with no shell involved. 0 when the program ran;
    // the system's error code when it could not start: 2 not found, 5 not allowed to run,
    // 31 any other failure.
    Long QZShellModal(QString& cmdLine);
    // The same with the arguments given one by one.
    Long QZShellModal(const QString& program, const QStringList& arguments);
    // Starts a program without waiting for it: 0 when it started, else the system's error
    // code as QZShellModal gives it.
    Long QZStartProgram(const QString& program, const QStringList& arguments = {});

    // How a name is looked up (see above); exposed for callers that show where a file is.
    static bool isWebAddress(const QString& name);
    static bool isProgramName(const QString& name);
    static QString resolveDocument(const QString& name);
    static QString resolveProgram(const QString& name);
};

// What the shell was asked to do.
struct ShellRequest {
    enum Kind { OpenDocument, OpenAddress, ExploreFolder, PrintDocument, StartProgram };
    Kind kind = OpenDocument;
    QString target;         // the resolved path, or the address
    QStringList arguments;  // a program's arguments
    bool wait = false;      // the caller waited for the program to end
};

class ShellSeam {
public:
    static void setTestMode(bool on);
    static bool testMode();
    static QList<ShellRequest> requests();
    static QList<ShellRequest> takeRequests();
    static void clear();
};
