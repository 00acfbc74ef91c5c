// The engine's routines on their own: sheets and units, the order of calls it accepts, the
// pictures it reads, the files it writes and the printer set-up.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/forms/MsgBox.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportEngine.h"

using namespace qzrpt;

namespace {

// px and py go in as drawing units per inch and come back as the sheet's width and height in those
// units; with the defaults (size 9, 16838 x 11906 twips) that is an A4 sheet, e.g. 794 x 1123 at
// 96. Returns the job's handle, or 0 when the job is refused.
Long open(Long dest, Long& px, Long& py, Long orientation = 1, Long size = 9, Long len = 16838,
          Long width = 11906) {
    Long handle = 0;
    QzPrInit(handle, dest, px, py, 0, "QZPRN.INI", "", "", 2, orientation, size, len, width, 0, 1, 1, 0, 1,
             1);
    return handle;
}

// Destination 2 writes a file: the tests below find the .pdf or .rtf on disk. The format is set
// only when one is given, and each call must succeed.
Long openFile(const QString& name, Long format = 0) {
    Long px = 96, py = 96;
    const Long h = open(2, px, py);
    EXPECT_NE(QzSetDocName(h, name), 0);
    if (format) {
        EXPECT_NE(QzSetDocFormat(h, format), 0);
    }
    return h;
}

// Returns 1 when the text is recorded and 0 when it is refused, as the order-of-calls test checks.
Long text(Long h, const QString& s, Long L, Long T, Long R, Long B) {
    return QzDwText(h, s, L, T, R, B, "Arial", 10, 256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255);
}

}  // namespace

TEST(ReportEngine, SheetSizeInDrawingUnits) {
    struct Case {
        const char* what;
        Long unitsIn, orientation, size, len, width;
        Long px, py;
    };
    // Sizes come from twips (1/1440 inch): letter is 12240 twips wide, 8.5 inches, which is 816
    // units at 96 per inch and 2550 at 300. Landscape swaps width and height; size 256 takes the
    // given twips, and size 0 with no twips falls back to A4.
    const Case cases[] = {
        {"letter", 96, 1, 1, 15840, 12240, 816, 1056},
        {"legal", 96, 1, 5, 20160, 12240, 816, 1344},
        {"A4", 96, 1, 9, 16838, 11906, 794, 1123},
        {"A4 landscape", 96, 2, 9, 16838, 11906, 1123, 794},
        {"custom size from twips", 96, 1, 256, 15840, 12240, 816, 1056},
        {"unknown size without twips is A4", 96, 1, 0, 0, 0, 794, 1123},
        {"letter at 300 units per inch", 300, 1, 1, 15840, 12240, 2550, 3300},
        {"units 0 means 96", 0, 1, 1, 15840, 12240, 816, 1056},
    };
    for (const Case& c : cases) {
        Long px = c.unitsIn, py = c.unitsIn;
        const Long h = open(1, px, py, c.orientation, c.size, c.len, c.width);
        ASSERT_GT(h, 0) << c.what;
        EXPECT_EQ(px, c.px) << c.what;
        EXPECT_EQ(py, c.py) << c.what;
        // Each job is ended so that the next case opens a fresh one.
        QzEndPrn(h, 0);
    }
}

TEST(ReportEngine, UnknownDestinationOpensNoJob) {
    // The handle is preset to 77 to show that a refused init writes 0 into it.
    Long h = 77, px = 96, py = 96;
    EXPECT_EQ(QzPrInit(h, 3, px, py, 0, "", "", "", 2, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1), 0);
    EXPECT_EQ(h, 0);
}

TEST(ReportEngine, TextGridJobHasOneUnitPerCell) {
    Long h = 0, px = 0, py = 0;
    // A text grid has one unit per cell, so px and py come back as the columns and rows given, 80
    // x 66.
    ASSERT_NE(QzPrTextInit(h, 1, px, py, "", "", "", 0, 15840, 12240, 80, 66, 0), 0);
    EXPECT_EQ(px, 80);
    EXPECT_EQ(py, 66);
    QzEndPrn(h, 0);
    // With no twips and no columns but 60 rows given, the grid comes back as 80 columns and 60
    // rows.
    ASSERT_NE(QzPrTextInit(h, 1, px, py, "", "", "", 0, 0, 0, 0, 0, 60), 0);
    EXPECT_EQ(px, 80);
    EXPECT_EQ(py, 60);
    QzEndPrn(h, 0);
}

TEST(ReportEngine, DrawingNeedsAnOpenPageOfAnOpenJob) {
    QTemporaryDir dir;
    const Long h = openFile(dir.filePath("order"));
    // Drawing before QzStartPg is refused and adds nothing to the job.
    EXPECT_EQ(text(h, "sin hoja", 0, 0, 10, 10), 0);
    EXPECT_EQ(QzDwLine(h, 0, 0, 10, 10, 1, 0, 0, 0), 0);
    EXPECT_EQ(QzEndPg(h, 0), 0) << "no page to end";
    EXPECT_EQ(QzStartPg(h, 0), 1);
    EXPECT_EQ(QzStartPg(h, 0), 0) << "a page is already open";
    EXPECT_EQ(text(h, "en hoja", 0, 0, 10, 10), 1);
    // A handle of no open job draws nothing, even while another job has a page open.
    EXPECT_EQ(text(h + 1000, "otro trabajo", 0, 0, 10, 10), 0);
    EXPECT_EQ(QzEndPg(h, 0), 1);
    // The refused calls left no trace: the single page holds only the one text drawn on it.
    EXPECT_EQ(openJob(h)->pages.size(), 1u);
    EXPECT_EQ(openJob(h)->pages[0].ops.size(), 1u);
    EXPECT_EQ(QzEndDoc(h, 0), 1);
    EXPECT_EQ(QzStartPg(h, 0), 0) << "the document has been sent";
    EXPECT_EQ(QzEndPrn(h, 0), 1);
    EXPECT_EQ(QzEndPrn(h, 0), 0) << "the job is gone";
    EXPECT_EQ(openJob(h), nullptr);
}

TEST(ReportEngine, EndingTheJobWithoutEndingTheDocumentWritesNothing) {
    QTemporaryDir dir;
    const Long h = openFile(dir.filePath("abandoned"));
    QzStartPg(h, 0);
    text(h, "nada", 0, 0, 100, 20);
    QzEndPrn(h, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("abandoned.pdf")));
    // The record stays readable through lastClosedJob after QzEndPrn, showing the document was
    // never ended.
    EXPECT_FALSE(lastClosedJob()->documentEnded);
}

TEST(ReportEngine, PicturesAreReadWhenDrawnAndMissingOnesDrawNothing) {
    QTemporaryDir dir;
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("logo.png")));
    const QString oldCwd = QDir::currentPath();
    // The current folder is changed because the picture is named relative to it.
    QDir::setCurrent(dir.path());

    const Long h = openFile(dir.filePath("pictures"));
    QzStartPg(h, 0);
    EXPECT_EQ(QzDwBMap(h, ".\\logo.png", 11, 1, 61, 57), 1)
        << "relative to the current folder, \\ as separator";
    // A missing picture returns 0 and records no operation, so the page holds only the logo.
    EXPECT_EQ(QzDwBMap(h, ".\\no-such-logo.jpg", 636, 1, 686, 54), 0);
    const auto& ops = openJob(h)->pages[0].ops;
    ASSERT_EQ(ops.size(), 1u);
    const auto& bmp = std::get<BitmapOp>(ops[0]);
    EXPECT_EQ(bmp.image.size(), QSize(4, 2));
    EXPECT_EQ(bmp.box, (Box{11, 1, 61, 57}));

    QFile::remove(dir.filePath("logo.png"));  // playback no longer needs the file
    QzEndDoc(h, 0);
    QzEndPrn(h, 0);
    QDir::setCurrent(oldCwd);
    // The output is written even though the file is gone, because the picture's pixels were read
    // into the job when it was drawn.
    EXPECT_TRUE(lastClosedJob()->outputOk);
}

TEST(ReportEngine, FileJobAddsItsExtensionOnceAndReplacesAnOldFile) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        Long format;
        const char* file;
    };
    // Format 0 writes PDF and format 1 RTF; a name that already ends in .rtf gets no second
    // extension, and format 7 falls back to PDF.
    const Case cases[] = {{"plain", 0, "plain.pdf"},
                          {"form", 1, "form.rtf"},
                          {"given.rtf", 1, "given.rtf"},
                          {"other", 7, "other.pdf"}};
    for (const Case& c : cases) {
        // An older file is written first so the check shows it was replaced: the first five bytes
        // must be the new header.
        QFile old(dir.filePath(c.file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        const Long h = openFile(dir.filePath(c.name), c.format);
        QzStartPg(h, 0);
        text(h, "nuevo", 10, 10, 200, 30);
        EXPECT_EQ(QzEndDoc(h, 0), 1) << c.name;
        QzEndPrn(h, 0);
        EXPECT_EQ(lastClosedJob()->outputPath, dir.filePath(c.file));
        QFile written(dir.filePath(c.file));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray head = written.read(5);
        EXPECT_EQ(head, c.format == 1 ? QByteArray("{\\rtf") : QByteArray("%PDF-")) << c.name;
    }
}

// The RTF and PDF files hold taxpayer data: the user's alone whatever the umask, never wider
// than the file they replace.
TEST(ReportEngine, FilesAreTheUsersAloneAndNeverWiderThanTheOnesTheyReplace) {
    QTemporaryDir dir;
    // With umask 022 a new file would default to 0644, so the 0600 expected shows the mode is set
    // on purpose; the umask is restored at the end.
    const mode_t umaskBefore = ::umask(022);
    struct Case {
        int older;  // -1: no older file
        int mode;
    };
    for (const Long format : {Long(0), FormatRtf}) {
        const QString path = dir.filePath(format == FormatRtf ? "forma.rtf" : "forma.pdf");
        // No older file gives 0600; an older 0644 file is narrowed to 0600; an older 0200 file
        // stays 0200 and is not widened.
        for (const Case& c : {Case{-1, 0600}, Case{0644, 0600}, Case{0200, 0200}}) {
            // The chmod changes the file left by the previous case; the first case of each format
            // has no file yet, since the PDF and RTF paths differ.
            if (c.older >= 0) ::chmod(QFile::encodeName(path).constData(), mode_t(c.older));
            const Long h = openFile(dir.filePath("forma"), format);
            QzStartPg(h, 0);
            text(h, "nuevo", 10, 10, 200, 30);
            EXPECT_EQ(QzEndDoc(h, 0), 1);
            QzEndPrn(h, 0);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(int(st.st_mode & 07777), c.mode) << format << " " << c.older;
        }
    }
    ::umask(umaskBefore);
}

TEST(ReportEngine, FileThatCannotBeWrittenIsRefusedOnce) {
    QTemporaryDir dir;
    // A folder named taken.rtf stops the RTF from being written while taken.pdf stays free, so the
    // name is accepted and the format is refused.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.rtf"));  // a folder where the file should go
    Long px = 96, py = 96;
    const Long h = open(2, px, py);
    EXPECT_EQ(QzSetDocName(h, dir.filePath("taken")), 1) << "as a PDF the name is free";
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_EQ(QzSetDocFormat(h, 1), 0);
    EXPECT_EQ(QzSetDocFormat(h, 0), 0) << "a refused job stays refused";
    EXPECT_EQ(QzStartPg(h, 0), 0);
    QzEndPrn(h, 0);
    const auto shown = qzui::MsgBoxSeam::takeShown();
    // Both the refused format and the refused start follow one refusal, and only one message is
    // shown.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].prompt.startsWith("No se puede escribir el archivo"))
        << shown[0].prompt.toStdString();

    // The answer is queued before the call that shows the box, here the blank name, which is
    // refused.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    const Long unnamed = open(2, px, py);
    EXPECT_EQ(QzSetDocName(unnamed, "  "), 0);
    QzEndPrn(unnamed, 0);
    EXPECT_EQ(qzui::MsgBoxSeam::takeShown().value(0).prompt, "No se indicó el nombre del archivo.");
}

TEST(ReportEngine, PreviewAndLanguageAndCommands) {
    // With no preview window open, both window calls return 0.
    EXPECT_EQ(QzRptWndMaximize(), 0) << "no preview open";
    EXPECT_EQ(QzRptWndOnTop(), 0);
    EXPECT_EQ(QzRVSetLanguage("spa"), 1);
    Long px = 96, py = 96;
    const Long h = open(1, px, py);
    EXPECT_EQ(QzSetDocName(h, "Percepciones"), 1);
    EXPECT_EQ(QzPrnCmd(h, "\x1b@"), 1);
    QzStartPg(h, 0);
    text(h, "Percepciones", 10, 10, 200, 30);
    // Ending the document of a screen job (destination 1) opens a preview, which makes QzIsAlive
    // and both window calls return 1.
    EXPECT_EQ(QzEndDoc(h, 0), 1);
    QzEndPrn(h, 0);
    EXPECT_EQ(QzIsAlive(), 1);
    EXPECT_EQ(QzRptWndOnTop(), 1);
    EXPECT_EQ(QzRptWndMaximize(), 1);
    EXPECT_EQ(QzPrnCmd(h, "x"), 0) << "the job is closed";
    // The window is closed and deferred deletes are delivered so that QzIsAlive sees no preview
    // left.
    PreviewWindow::latest()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QzIsAlive(), 0);
}

TEST(ReportEngine, PrinterSetUpKeepsTheChosenPrinterInTheSettingsFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("QZPRN.INI");
    PrinterSetupSeam::queueAnswer("Oficina");
    EXPECT_EQ(QzPrnCfg(ini), 1);
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("Printer/Name").toString(), "Oficina");
    // An empty answer stands for a cancelled set-up: QzPrnCfg returns 0 and the file keeps the
    // printer chosen before.
    PrinterSetupSeam::queueAnswer("");
    EXPECT_EQ(QzPrnCfg(ini), 0) << "cancelled";
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("Printer/Name").toString(), "Oficina");
}
