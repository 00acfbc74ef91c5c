// The file, folder, colour, font and printer choosers and the file copy that the rest of the
// program calls, and the test seam behind every one of those dialogs.
//
// Return code (RetCode): 1 when the user confirmed the dialog, 0 when it was cancelled or
// failed; every function also returns it. On cancel or failure the outputs are cleared.
// Production code asks for files and folders only through these functions, never through
// QFileDialog directly, so that tests can answer them.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/types/VbTypes.h"

class QFileDialog;

namespace QZCMDDLG_MOD {

// --- What the system calls ---------------------------------------------------------------

// Asks for an existing file. InitialPath: the start folder (empty: the current folder);
// Extensions: the extension offered besides all files (empty: "*"); Caption: the title (empty:
// "File Name: "). ButtonCaption and ButtonsType are kept for the callers and not used.
// Selected receives the chosen file's full path. The process's current folder is the same
// afterwards as before.
Integer SelectFile(QString& Selected, const QString& InitialPath, const QString& Extensions,
                   const QString& Caption, const QString& ButtonCaption, Integer ButtonsType,
                   Integer& RetCode);
// SelectFile with buttons type 0.
Integer SelectFileDefault(QString& Selected, const QString& InitialPath, const QString& Extensions,
                          const QString& Caption, const QString& ButtonCaption, Integer& RetCode);
// Asks for a file name to write (asking before overwriting), proposing Default (empty:
// "NONAME.EXT") in the start folder.
Integer NewFile(QString& Selected, const QString& InitialPath, const QString& Default,
                const QString& Extensions, const QString& Caption, Integer& RetCode);
// Colours are 32-bit values laid out as the original's: 0x00BBGGRR.
Integer SelectColor(Long& Selected, Long Default, Integer& RetCode);
// SelectedStyle holds "B", "I", "U", "S" for bold, italic, underline, strike-through, in that
// order, each only when set.
Integer SelectFont(QString& SelectedFont, float& SelectedSize, QString& SelectedStyle, Integer& RetCode);
// Selected receives the chosen printer's name.
Integer SelectPrinter(QString& Selected, Integer& RetCode);
// Copies Source onto Target (replacing it); on failure asks "Retry ?" until the user says No
// (RetCode 0) or the copy succeeds.
Integer CopyFile(const QString& Source, const QString& Target, Integer& RetCode);

// Asks for a folder, starting at startFolder (empty: the current folder; a folder that does not
// exist: the user's home folder). A typed name of a folder that does not exist keeps the
// browser open. folder receives the chosen path, or an empty text on cancel.
Integer BrowseFolder(QString& folder, const QString& startFolder, const QString& title, Integer& RetCode);

// The folder browser's callback: on BrowseInitialized it shows the start folder kept by the
// last BrowseFolder (or the current folder when that is empty) and returns 0; on
// BrowseValidateFailed it returns 1 (keep the browser open); anything else returns 0.
constexpr int BrowseInitialized = 1;
constexpr int BrowseValidateFailed = 4;
int BrowseCallback(QFileDialog* dialog, int message);

// Readies a file or folder dialog before it is shown: Qt's own dialog (Spanish texts, dates in
// the system locale) whatever the desktop offers, its detail view's columns and side bar as wide
// as what they show, the dialog widening to hold them (up to the screen's width) and staying
// centred on its parent window as it widens.
void PrepareFileDialog(QFileDialog* dialog);

// The folder a file or folder dialog opens in for a start folder: that folder when it exists,
// the current folder when none is given, else the user's home folder (a folder missing on a
// new machine must not end up typed in the file-name box).
QString DialogStartFolder(const QString& InitialPath);

// --- Settings ----------------------------------------------------------------------------

// The folder in which the import, restore, backup and generation dialogs start: setting
// ImportFolder of section [Folders] of the program's INI file, by default "Norbik" in the
// user's home folder. It may not exist: the dialogs then open in the home folder.
QString ImportFolder();
// The program's INI file (the program's name + ".INI" beside it) unless UseSettingsFile named
// another.
QString SettingsFile();
void UseSettingsFile(const QString& path);

// --- Test seam ---------------------------------------------------------------------------

// What a dialog would have shown.
struct DialogRequest {
    enum Kind { OpenFile, SaveFile, Folder, Color, Font, Printer };
    Kind kind = OpenFile;
    QString caption;
    QString startFolder;
    QStringList filters;   // "label|pattern" per entry, in the order offered
    QString proposedName;  // the save dialog's proposed file name
};

// In test mode no dialog is shown: each one takes the next queued answer and records what it
// would have shown. A dialog with no answer queued, or with an answer of another kind, is
// cancelled and reported to the unexpected handler, so a test fails instead of hanging.
class DialogSeam {
public:
    static void setTestMode(bool on);
    static bool testMode();
    static void queueFile(const QString& path);    // the next file dialog chooses this file
    static void queueFolder(const QString& path);  // the next folder browser chooses this
    static void queueColor(Long bgr);
    static void queueFont(const QFont& font);
    static void queuePrinter(const QString& name);
    static void queueCancel();  // the next dialog is cancelled
    static int pendingAnswers();
    static QList<DialogRequest> requests();
    static QList<DialogRequest> takeRequests();
    static void clear();  // forget answers and requests
    static void setUnexpectedHandler(std::function<void(const QString&)> handler);
};

}  // namespace QZCMDDLG_MOD
