// The common dialogs answered through their seam, the safe file copy with its retry question,
// and the start-folder and program settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "PrintQt.h"
#include "platform/forms/MsgBox.h"
#include "runtime/CMDDLGS.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "support/FileMode.h"

namespace {

using QZCMDDLG_MOD::DialogRequest;
using QZCMDDLG_MOD::DialogSeam;
using qzui::MsgBoxSeam;

// A failed open returns only from this helper through ASSERT_TRUE. The QFile destructor closes the
// file, so it is complete on return.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// An unreadable or missing file reads as an empty array.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects what the seam reports as unexpected during one test, then puts the failing handler
// of the test program back.
class UnexpectedDialogs {
public:
    // Lets a test count unexpected dialogs instead of failing on them.
    UnexpectedDialogs() {
        DialogSeam::setUnexpectedHandler([this](const QString& what) { seen << what; });
    }
    // Puts back a handler that fails the running test for every unexpected dialog.
    ~UnexpectedDialogs() {
        DialogSeam::setUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    QStringList seen;
};

TEST(CommonDialogs, SelectFileOffersTheExtensionAndAllFilesAndReturnsTheChoice) {
    const QString cwd = QDir::currentPath();
    QTemporaryDir import;
    // The queued path answers the next file dialog as if the user had picked it.
    DialogSeam::queueFile(import.path() + "/RETEN.TXT");
    QString selected = "old";
    Integer ret = -5;
    const Integer result =
        QZCMDDLG_MOD::SelectFile(selected, import.path(), "TXT", "IMPORTACION DE RETENCIONES", "", 1, ret);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ret, 1);
    EXPECT_EQ(selected, import.path() + "/RETEN.TXT");
    // The dialog must not leave the process's current directory changed.
    EXPECT_EQ(QDir::currentPath(), cwd);

    // Each request records how the dialog was asked for. The loops below expect exactly one
    // request per call, so takeRequests empties the list.
    const auto requests = DialogSeam::takeRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, DialogRequest::OpenFile);
    EXPECT_EQ(requests[0].caption, "IMPORTACION DE RETENCIONES");
    EXPECT_EQ(requests[0].startFolder, import.path());
    // Each filter is written as description|pattern: first the asked-for extension, then all
    // files.
    EXPECT_EQ(requests[0].filters, QStringList({"*.TXT|*.TXT", "All Files (*.*)|*.*"}));
}

// Qt's own dialog as the user meets it, the seam out of the way: the dates of the detail view in
// Spanish, and no column (the side bar's neither) narrower than what it shows.
TEST(CommonDialogs, TheFileDialogWritesDatesInSpanishAndClipsNoColumn) {
    QTemporaryDir folder;
    const QString name = QStringLiteral("IB20123456789201330W.rtf");
    // A fixed modification time gives the date column a known value to compare.
    const QDateTime stamp(QDate(2013, 3, 5), QTime(14, 7));
    {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1}");
        f.flush();
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // Switches the seam off so Qt's real dialog opens. The destructor switches it back even when
    // an ASSERT leaves the test early.
    struct RealDialogs {
        RealDialogs() { DialogSeam::setTestMode(false); }
        ~RealDialogs() { DialogSeam::setTestMode(true); }
    } real;

    QString dateShown;
    QStringList clipped;
    // Runs inside the file dialog's modal loop, started by SelectFile below.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The detail view is the one with separate name, size, type and date columns.
        dialog->setViewMode(QFileDialog::Detail);
        auto* tree = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(tree, nullptr);
        QModelIndex row;
        // The dialog's model lists the folder asynchronously; this polls for up to 5000 ms until
        // the file's row appears.
        const bool listed = QTest::qWaitFor(
            [&] {
                const QModelIndex root = tree->rootIndex();
                for (int r = 0; r < tree->model()->rowCount(root); ++r)
                    if (tree->model()->index(r, 0, root).data().toString() == name)
                        row = tree->model()->index(r, 0, root);
                return row.isValid();
            },
            5000);
        EXPECT_TRUE(listed);
        QTest::qWait(100);  // the columns and the dialog follow the rows
        // Column 3 of the file system model is the modification date.
        dateShown = row.siblingAtColumn(3).data().toString();
        QHeaderView* header = tree->header();
        const QAbstractItemView* view = tree;  // the widest text of a column
        // A column counts as clipped when its section is narrower than the wider of its contents'
        // size hint and its header's size hint.
        for (int c = 0; c < header->count(); ++c)
            if (header->sectionSize(c) < std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c)))
                clipped << header->model()->headerData(c, Qt::Horizontal).toString();
        // Columns that fit on their own can still run past the viewport in total.
        if (header->length() > tree->viewport()->width()) clipped << "the detail view";
        auto* sideBar = dialog->findChild<QListView*>("sidebar");
        if (sideBar && sideBar->sizeHintForColumn(0) > sideBar->viewport()->width())
            clipped << "the side bar";
        // To look at: saved when QZ_SCREENSHOT_DIR names a folder.
        const QString shots = qEnvironmentVariable("QZ_SCREENSHOT_DIR");
        if (!shots.isEmpty()) dialog->grab().save(QDir(shots).filePath("file-dialog.png"));
        dialog->reject();
    });
    QString selected;
    Integer ret = -5;
    // A reject from the timer leaves ret at 0.
    QZCMDDLG_MOD::SelectFile(selected, folder.path(), "rtf", "Abrir", "", 0, ret);
    EXPECT_EQ(ret, 0);
    // The expected text is the short date format of the Spanish (Argentina) locale.
    EXPECT_EQ(dateShown, QLocale(QLocale::Spanish, QLocale::Argentina).toString(stamp, QLocale::ShortFormat));
    EXPECT_EQ(clipped, QStringList());
}

// A file dialog that widens to show its columns stays centred on the window it was opened from.
TEST(CommonDialogs, TheFileDialogStaysCentredOnItsWindowAsItWidens) {
    QTemporaryDir folder;
    // Long names and types: the columns need more than the dialog's first width.
    for (const char* name : {"VENCIMIENTOS_DEL_PERIODO_FISCAL_COMPLETO_2013.venc",
                             "VENCIMIENTOS_DEL_PERIODO_FISCAL_COMPLETO_2014_Y_ANTERIORES.venc"})
        writeFile(folder.filePath(QString::fromLatin1(name)), QByteArray(123456, 'x'));
    struct RealDialogs {
        RealDialogs() { DialogSeam::setTestMode(false); }
        ~RealDialogs() { DialogSeam::setTestMode(true); }
    } real;
    QWidget window;
    // As wide as the screen, so that the widened dialog has room on both sides of its centre.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // The window spans the screen's full width, minus the top tenth.
    window.setGeometry(screen.adjusted(0, screen.height() / 10, 0, 0));
    window.show();
    window.activateWindow();
    // The window must be active before SelectFile opens the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QRect shownAt, settledAt;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The geometry at first show, before the rows arrive and the columns widen it.
        shownAt = dialog->frameGeometry();
        dialog->setViewMode(QFileDialog::Detail);
        auto* tree = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) >= 2; }, 5000));
        QTest::qWait(100);  // the columns and the dialog follow the rows
        settledAt = dialog->frameGeometry();
        dialog->reject();
    });
    QString selected;
    Integer ret = -5;
    QZCMDDLG_MOD::SelectFile(selected, folder.path(), "venc", "Abrir", "", 0, ret);
    // If the dialog never widened, the centring check below would prove nothing.
    EXPECT_GT(settledAt.width(), shownAt.width()) << "the dialog was wide enough: nothing tested";
    const QPoint off = settledAt.center() - window.frameGeometry().center();
    // The centres may differ by at most 2 pixels, counted as a Manhattan distance.
    EXPECT_LE(off.manhattanLength(), 2)
        << "window " << window.frameGeometry().x() << "," << window.frameGeometry().width() << " dialog "
        << settledAt.x() << "," << settledAt.width();
}

TEST(CommonDialogs, DefaultsOfTheFileDialogs) {
    struct Case {
        QString extensions, caption;
        QStringList filters;
        QString expectedCaption;
    };
    const Case cases[] = {
        {"", "", {"*.*|*.*", "All Files (*.*)|*.*"}, "File Name: "},
        {"*", "Abrir", {"*.*|*.*", "All Files (*.*)|*.*"}, "Abrir"},
        {"MDB",
         "RESTAURACION DE DATOS DEL SISTEMA",
         {"*.MDB|*.MDB", "All Files (*.*)|*.*"},
         "RESTAURACION DE DATOS DEL SISTEMA"},
    };
    for (const auto& c : cases) {
        // One cancel is queued per case, so each call is answered and leaves exactly one request.
        DialogSeam::queueCancel();
        QString selected;
        Integer ret = 0;
        QZCMDDLG_MOD::SelectFileDefault(selected, "", c.extensions, c.caption, "", ret);
        const auto r = DialogSeam::takeRequests();
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].filters, c.filters);
        EXPECT_EQ(r[0].caption, c.expectedCaption);
        EXPECT_EQ(r[0].startFolder, QDir::currentPath());  // no start folder: the current one
    }
}

TEST(CommonDialogs, CancelClearsTheOutputs) {
    // One cancel each for the file, folder and font dialogs below, in call order.
    DialogSeam::queueCancel();
    DialogSeam::queueCancel();
    DialogSeam::queueCancel();
    QString file = "x", folder = "y", font = "z", style = "B";
    float size = 12;
    Integer ret = 1;
    EXPECT_EQ(QZCMDDLG_MOD::SelectFile(file, "", "TXT", "", "", 1, ret), 0);
    EXPECT_TRUE(file.isEmpty());
    EXPECT_EQ(QZCMDDLG_MOD::BrowseFolder(folder, "", "Seleccione una Carpeta para GRABAR el Archivo", ret),
              0);
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(QZCMDDLG_MOD::SelectFont(font, size, style, ret), 0);
    EXPECT_TRUE(font.isEmpty());
    EXPECT_TRUE(style.isEmpty());
    // A cancelled font choice also zeroes the size, clears the style and sets ret to 0.
    EXPECT_EQ(size, 0);
    EXPECT_EQ(ret, 0);
    EXPECT_TRUE(MsgBoxSeam::shown().isEmpty());  // cancelling shows nothing
}

TEST(CommonDialogs, NewFileProposesTheDefaultName) {
    for (const auto& [given, expected] :
         {std::pair<QString, QString>{"", "NONAME.EXT"}, {"DDJJ.TXT", "DDJJ.TXT"}}) {
        DialogSeam::queueFile("/tmp/out/DDJJ.TXT");
        QString selected;
        Integer ret = 0;
        EXPECT_EQ(QZCMDDLG_MOD::NewFile(selected, "/tmp/out", given, "TXT", "Grabar", ret), 1);
        EXPECT_EQ(selected, "/tmp/out/DDJJ.TXT");
        const auto r = DialogSeam::takeRequests();
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].kind, DialogRequest::SaveFile);
        EXPECT_EQ(r[0].proposedName, expected);
    }
}

TEST(CommonDialogs, BrowseFolderStartsWhereItShould) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QString start;
        QString expectedStart;
    };
    const Case cases[] = {
        {dir.path(), dir.path()},
        {"", QDir::currentPath()},
        {dir.path() + "/does-not-exist", QDir::homePath()},
    };
    for (const auto& c : cases) {
        DialogSeam::queueFolder(dir.path() + "/ENVIOS");
        QString folder;
        Integer ret = 0;
        EXPECT_EQ(QZCMDDLG_MOD::BrowseFolder(folder, c.start,
                                             "Seleccione una Carpeta para SALVAR DATOS DEL SISTEMA", ret),
                  1);
        EXPECT_EQ(folder, dir.path() + "/ENVIOS");
        const auto r = DialogSeam::takeRequests();
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].kind, DialogRequest::Folder);
        EXPECT_EQ(r[0].caption, "Seleccione una Carpeta para SALVAR DATOS DEL SISTEMA");
        EXPECT_EQ(r[0].startFolder, c.expectedStart) << c.start.toStdString();
    }
    // The callback returns 1 for BrowseValidateFailed and 0 for any other message code, such as
    // 99.
    EXPECT_EQ(QZCMDDLG_MOD::BrowseCallback(nullptr, QZCMDDLG_MOD::BrowseValidateFailed), 1);
    EXPECT_EQ(QZCMDDLG_MOD::BrowseCallback(nullptr, 99), 0);
}

TEST(CommonDialogs, FontColourAndPrinterResults) {
    QFont font("Liberation Sans");
    font.setPointSizeF(10.5);
    font.setBold(true);
    font.setItalic(true);
    DialogSeam::queueFont(font);
    QString face, style;
    float size = 0;
    Integer ret = 0;
    EXPECT_EQ(QZCMDDLG_MOD::SelectFont(face, size, style, ret), 1);
    EXPECT_EQ(face, "Liberation Sans");
    EXPECT_FLOAT_EQ(size, 10.5f);
    // The style string holds one letter for each attribute set: B, I, U, S.
    EXPECT_EQ(style, "BI");

    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(true);
    font.setStrikeOut(true);
    DialogSeam::queueFont(font);
    QZCMDDLG_MOD::SelectFont(face, size, style, ret);
    EXPECT_EQ(style, "US");

    DialogSeam::queueColor(0x00336699);
    Long colour = 0;
    EXPECT_EQ(QZCMDDLG_MOD::SelectColor(colour, 0xFF, ret), 1);
    EXPECT_EQ(colour, 0x00336699);

    QString printer = "x";
    // A queued printer named "QZCANCEL" acts as a cancel: the call returns 0 and clears printer.
    DialogSeam::queuePrinter("QZCANCEL");
    EXPECT_EQ(QZCMDDLG_MOD::SelectPrinter(printer, ret), 0);
    EXPECT_TRUE(printer.isEmpty());
    DialogSeam::queuePrinter("Oficina");
    EXPECT_EQ(QZCMDDLG_MOD::SelectPrinter(printer, ret), 1);
    EXPECT_EQ(printer, "Oficina");
}

TEST(CommonDialogs, AnUnexpectedDialogIsCancelledAndReported) {
    UnexpectedDialogs unexpected;
    QString selected = "x";
    Integer ret = 1;
    // With no answer queued the dialog is cancelled and reported through the handler. The report
    // includes the caption.
    EXPECT_EQ(QZCMDDLG_MOD::SelectFile(selected, "", "TXT", "IMPORTACION DE PERCEPCIONES", "", 1, ret), 0);
    EXPECT_TRUE(selected.isEmpty());
    ASSERT_EQ(unexpected.seen.size(), 1);
    EXPECT_TRUE(unexpected.seen[0].contains("IMPORTACION DE PERCEPCIONES"));

    // An answer of another kind does not answer the dialog.
    DialogSeam::queueFolder("/tmp");
    EXPECT_EQ(QZCMDDLG_MOD::SelectFile(selected, "", "TXT", "X", "", 1, ret), 0);
    EXPECT_EQ(unexpected.seen.size(), 2);
    // The mismatched answer is dropped, not left waiting for a later dialog.
    EXPECT_EQ(DialogSeam::pendingAnswers(), 0);
}

TEST(CommonDialogs, CopyFileReplacesTheTargetWhole) {
    QTemporaryDir dir;
    const QString source = dir.filePath("QZ_DATA.MDB");
    const QString target = dir.filePath("QZ_DATABKP.MDB");
    // A 3 MiB plus 17 byte source over a short target checks that the target is replaced entirely,
    // not partly overwritten.
    writeFile(source, QByteArray(3 * 1024 * 1024 + 17, 'a'));
    writeFile(target, "an older and shorter copy");
    Integer ret = 0;
    EXPECT_EQ(QZCMDDLG_MOD::CopyFile(source, target, ret), 1);
    EXPECT_EQ(readFile(target), readFile(source));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left

    // The copy is no more readable than its source, whatever the default for new files.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(target);
    {
        // With a umask that lets others read new files, the copy still ends at 0600, the source's
        // permissions.
        const qztest::ScopedUmask everyoneMayRead(022);
        EXPECT_EQ(QZCMDDLG_MOD::CopyFile(source, target, ret), 1);
    }
    EXPECT_EQ(qztest::permissionBits(target), 0600);

    // Copying a file onto itself keeps it.
    EXPECT_EQ(QZCMDDLG_MOD::CopyFile(source, source, ret), 1);
    EXPECT_EQ(readFile(source).size(), 3 * 1024 * 1024 + 17);
}

TEST(CommonDialogs, AFailedCopyAsksToRetryUntilNo) {
    QTemporaryDir dir;
    const QString source = dir.filePath("a.txt");
    writeFile(source, "abc");
    const QString target = dir.filePath("missing-folder/b.txt");
    // Yes retries the failed copy and No gives up, so the error is shown twice.
    MsgBoxSeam::queueAnswer(qzui::vbYes);
    MsgBoxSeam::queueAnswer(qzui::vbNo);
    Integer ret = 1;
    EXPECT_EQ(QZCMDDLG_MOD::CopyFile(source, target, ret), 0);
    const auto shown = MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].prompt.endsWith("\n\nRetry ?"));
    EXPECT_EQ(shown[0].title, "[Vorlant] Copy File Error");
    EXPECT_EQ(shown[0].style, qzui::vbYesNo + qzui::vbCritical);
    EXPECT_FALSE(QFile::exists(target));

    // A missing source is a failure too, not a silent success.
    MsgBoxSeam::queueAnswer(qzui::vbNo);
    EXPECT_EQ(QZCMDDLG_MOD::CopyFile(dir.filePath("nope.txt"), dir.filePath("c.txt"), ret), 0);
    EXPECT_EQ(MsgBoxSeam::takeShown().size(), 1);
}

TEST(CommonDialogs, SettingsForTheStartFolderAndTheCalculatorProgram) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("ddjjib.INI");
    // Points the settings at a file that does not exist yet, so ImportFolder falls back to home
    // plus "/Norbik".
    QZCMDDLG_MOD::UseSettingsFile(ini);
    EXPECT_EQ(QZCMDDLG_MOD::ImportFolder(), QDir::homePath() + "/Norbik");
    writeFile(ini,
              "[Folders]\nImportFolder=/srv/intercambio\n[Programs]\nCalculator=/nonexistent/calculadora\n");
    EXPECT_EQ(QZCMDDLG_MOD::ImportFolder(), "/srv/intercambio");

    // The configured program does not exist, so starting it fails. The error prompt is answered No
    // and ret becomes 0.
    MsgBoxSeam::queueAnswer(qzui::vbNo);
    Integer ret = 1;
    CMDDLGS::QzCalculator(ret);
    EXPECT_EQ(ret, 0);
    const auto shown = MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, "[Vorlant] Error starting calculator");
    EXPECT_EQ(shown[0].style, qzui::vbYesNo + qzui::vbCritical);

    // /bin/true does start, so ret becomes 1.
    writeFile(ini, "[Programs]\nCalculator=/bin/true\n");
    CMDDLGS::QzCalculator(ret);
    EXPECT_EQ(ret, 1);
    // An empty name clears the settings file again so the other tests do not use it.
    QZCMDDLG_MOD::UseSettingsFile(QString());
}

TEST(CommonDialogs, SelPictChangesNothing) {
    QString selected = "keep";
    Integer ret = 7;
    // QzSelPict must leave both the selection and ret untouched.
    CMDDLGS::QzSelPict(selected, "BMP", "", "", ret);
    EXPECT_EQ(selected, "keep");
    EXPECT_EQ(ret, 7);
}

}  // namespace
