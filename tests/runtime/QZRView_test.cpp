// The report-output class driven as the reports drive it, against the real engine: recorded
// operations, files read back by outside tools, the preview window and refused jobs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportEngine.h"
#include "runtime/QZCMDDLG_MOD.h"
#include "runtime/QZRView.h"
#include "runtime/QZ_RPRIN_MOD.h"
#include "support/ReportJobs.h"

using QZ_RPRIN_MOD::Qz_RView;
using QZCMDDLG_MOD::DialogSeam;

namespace {

struct Paper {
    const char* name;
    Long size, length, width;  // the reports' nPSize, nPLen, nPWidth
};
// The expected sheet sizes in the PrintInit test are these widths and lengths divided by 15 and
// rounded: A4's 11906 and 16838 give 794 and 1123, Letter's 12240 and 15840 give 816 and 1056.
constexpr Paper Letter{"letter", 1, 15840, 12240};
constexpr Paper Legal{"legal", 5, 20160, 12240};
constexpr Paper A4{"A4", 9, 16838, 11906};

// The reports' set-up steps: reset attributes, destination from the output kind, language,
// open the job with 96 x 96 units, name it (and make it RTF when asked). Returns the naming's
// result; PX and PY come back through px and py.
Long openLikeAReport(const QString& output, const Paper& paper, const QString& docName, Long& px, Long& py,
                     bool rtf = false) {
    // All-zero attributes with no font name; the recording test shows what a text drawn under them
    // carries.
    Qz_RView.QZAttris("", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // PRN gives destination 0, SCR gives 1 and anything else, FIL in these tests, gives 2.
    const Long dest = output == "PRN" ? 0 : output == "SCR" ? 1 : 2;
    Qz_RView.LineHeight = 15;
    // px and py go into QZPrintInit as 96 and come back as the sheet's size in drawing units.
    px = 96;
    py = 96;
    QZ_RPRIN_MOD::SetLanguage("spa");
    Qz_RView.QZPrintInit(dest, px, py, "QZPRN.INI", "", "", 2, 1, paper.size, paper.length, paper.width, 0, 1,
                         1, 0, 1, 1);
    Long named = Qz_RView.QZSetDocName(docName);
    // For RTF the format call's result replaces the naming's, so a refusal at either step makes
    // the function return 0.
    if (rtf) named = Qz_RView.QZSetDocFormat(1);
    return named;
}

// Ends in the order the reports use: page, then document, then printer; tests read the finished
// job through lastClosedJob after this.
void endLikeAReport() {
    Qz_RView.QZEndPage();
    Qz_RView.QZEndDocument();
    Qz_RView.QZEndPrinter();
}

// By the argument order seen in the recording test's full QZAttris call, this gives black text in
// transparent mode with bold as asked and italic, underline and strike-out off.
void textAttrs(const QString& font, Long size, Long bold = 0) {
    Qz_RView.QZAttris(font, size, bold, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255);
}

// Throws if position i is past the page's ops or holds a line or rectangle instead of a text.
const qzrpt::TextOp& textAt(const qzrpt::Page& page, size_t i) {
    return std::get<qzrpt::TextOp>(page.ops.at(i));
}

using qztest::runTool;

// Posted deferred deletes are run after each close so the window is destroyed before latest() is
// asked again.
void closeAllPreviews() {
    while (auto* w = qzrpt::PreviewWindow::latest()) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class QZRViewTest : public ::testing::Test {
protected:
    // Closes previews and clears the printer redirect so one test's window or PDF target does not
    // reach the next; the temporary folder goes with the fixture.
    void TearDown() override {
        closeAllPreviews();
        qzrpt::PrinterSeam::clear();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(QZRViewTest, SetLangLowerCasesTheCallersTextAndTheEngineKeepsIt) {
    // SetLang takes the caller's string by reference and lower-cases it in place.
    QString lang = "SPA";
    Qz_RView.SetLang(lang);
    EXPECT_EQ(lang, "spa");
    Long px = 0, py = 0;
    // A nonzero naming result means the job opened; the engine's open job is found by Qz_RView's
    // handle.
    ASSERT_NE(openLikeAReport("FIL", Letter, dir.filePath("lang"), px, py), 0);
    EXPECT_EQ(qzrpt::openJob(Qz_RView.Handle())->language, "spa");
    Qz_RView.QZEndPrinter();
}

TEST_F(QZRViewTest, PrintInitHandsBackTheSheetInDrawingUnits) {
    struct Case {
        Paper paper;
        Long px, py;
    };
    const Case cases[] = {{Letter, 816, 1056}, {Legal, 816, 1344}, {A4, 794, 1123}};
    for (const Case& c : cases) {
        Long px = 0, py = 0;
        // Each case opens and closes its own job, so the handle and page state start fresh for the
        // next paper.
        ASSERT_NE(openLikeAReport("FIL", c.paper, dir.filePath("size"), px, py), 0) << c.paper.name;
        EXPECT_EQ(px, c.px) << c.paper.name;
        EXPECT_EQ(py, c.py) << c.paper.name;
        EXPECT_GT(Qz_RView.Handle(), 0);
        // Opening a job opens no page; the first QZNewPage does.
        EXPECT_FALSE(Qz_RView.pageOpen());
        Qz_RView.QZEndPrinter();
    }
}

TEST_F(QZRViewTest, RecordsEachTextWithTheAttributesInForceWhenItWasDrawn) {
    Long px = 0, py = 0;
    ASSERT_NE(openLikeAReport("FIL", Letter, dir.filePath("ops"), px, py), 0);

    // The first QZNewPage after the open starts page 1 without ending any page.
    EXPECT_NE(Qz_RView.QZNewPage(), 0);
    EXPECT_TRUE(Qz_RView.pageOpen());
    const qzrpt::JobRecord* job = qzrpt::openJob(Qz_RView.Handle());
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->pages.size(), 1u);

    // Drawn under the reset attributes that openLikeAReport set.
    Qz_RView.QZDrawText("antes", 10, 10, 100, 22, 256);
    textAttrs("Courier New", 9, 1);
    EXPECT_EQ(job->pages[0].ops.size(), 1u) << "QZAttris draws nothing";
    // With every effect on, QZAttris returns -1; it only changes the attributes used by later
    // drawing.
    EXPECT_EQ(Qz_RView.QZAttris("Times New Roman", 8, 0, 1, 1, 1, 0, 10, 20, 30, 1, 200, 210, 220), -1);
    Qz_RView.QZDrawText("después", 10, 30, 100, 42, 258);
    textAttrs("MS Sans Serif", 8);
    Qz_RView.QZDrawTextL("envuelto", 10, 50, 100, 80, 256);
    EXPECT_NE(Qz_RView.QzDrawLine(1, 72, 597, 72, 1, 0, 0, 0), 0);
    EXPECT_NE(Qz_RView.QzDrawRect(9, 59, 695, 76, 1, 128, 128, 128, 1, 224, 224, 224), 0);

    const qzrpt::Page& page = job->pages[0];
    ASSERT_EQ(page.ops.size(), 5u);
    // Each op keeps the style that was in force when it was drawn, so later QZAttris calls leave
    // earlier ops unchanged.
    const qzrpt::TextOp& before = textAt(page, 0);
    EXPECT_EQ(before.text, "antes");
    // The reset attributes: no name, size 0, no style, black on black in transparent mode.
    EXPECT_EQ(before.style.fontName, "");
    EXPECT_EQ(before.style.size, 0);
    EXPECT_FALSE(before.style.bold || before.style.italic || before.style.underline ||
                 before.style.strikeOut);
    EXPECT_EQ(before.style.color, QColor(0, 0, 0));
    EXPECT_FALSE(before.style.opaque);

    const qzrpt::TextOp& after = textAt(page, 1);
    EXPECT_EQ(after.text, "después");
    EXPECT_EQ(after.box, (qzrpt::Box{10, 30, 100, 42}));
    EXPECT_EQ(after.align, 258);
    EXPECT_EQ(after.style.fontName, "Times New Roman");
    EXPECT_EQ(after.style.size, 8);
    EXPECT_FALSE(after.style.bold);
    EXPECT_TRUE(after.style.italic);
    EXPECT_TRUE(after.style.underline);
    EXPECT_TRUE(after.style.strikeOut);
    EXPECT_EQ(after.style.color, QColor(10, 20, 30));
    EXPECT_TRUE(after.style.opaque);
    EXPECT_EQ(after.style.background, QColor(200, 210, 220));

    const qzrpt::TextOp& wrapped = textAt(page, 2);
    EXPECT_EQ(wrapped.align, 272) << "QZDrawTextL adds word wrap (16) to the alignment";
    EXPECT_EQ(wrapped.style.fontName, "MS Sans Serif");

    const auto& line = std::get<qzrpt::LineOp>(page.ops[3]);
    EXPECT_EQ(line.x1, 1);
    EXPECT_EQ(line.y1, 72);
    EXPECT_EQ(line.x2, 597);
    EXPECT_EQ(line.y2, 72);
    const auto& rect = std::get<qzrpt::RectOp>(page.ops[4]);
    EXPECT_TRUE(rect.filled);
    EXPECT_EQ(rect.fill, QColor(224, 224, 224));
    EXPECT_EQ(rect.border, QColor(128, 128, 128));

    // The next QZNewPage ends page 1 and starts page 2.
    EXPECT_NE(Qz_RView.QZNewPage(), 0);
    Qz_RView.QZDrawText("segunda", 10, 10, 100, 22, 256);
    ASSERT_EQ(job->pages.size(), 2u);
    // Attributes carry across pages: page 2's text still uses MS Sans Serif, set while page 1 was
    // open.
    EXPECT_EQ(textAt(job->pages[1], 0).style.fontName, "MS Sans Serif");

    endLikeAReport();
    EXPECT_FALSE(Qz_RView.pageOpen());
    auto closed = qzrpt::lastClosedJob();
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->pages.size(), 2u);
    // A FIL job writes the document name with .pdf added.
    EXPECT_TRUE(closed->outputOk);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ops.pdf")));
}

TEST_F(QZRViewTest, NewPageGivesZeroAndStartsNothingWhenTheOpenPageCannotBeEnded) {
    Long px = 0, py = 0;
    ASSERT_NE(openLikeAReport("FIL", Letter, dir.filePath("fail"), px, py), 0);
    const Long handle = Qz_RView.Handle();
    ASSERT_NE(Qz_RView.QZNewPage(), 0);
    // Ending page 1 fails under the wrong handle, so QZNewPage returns 0 without starting page 2;
    // the real handle is restored so QZEndPrinter closes the job.
    Qz_RView.Handle(handle + 1000);  // a handle the engine does not know: ending the page fails
    EXPECT_EQ(Qz_RView.QZNewPage(), 0);
    Qz_RView.Handle(handle);
    EXPECT_EQ(qzrpt::openJob(handle)->pages.size(), 1u);
    Qz_RView.QZEndPrinter();
}

TEST_F(QZRViewTest, RefusedDocumentNameStopsTheJobWithNothingDrawn) {
    struct Case {
        const char* what;
        bool rtf;
    };
    // Both the plain PDF path and the RTF path must refuse a name inside a folder that does not
    // exist.
    for (const Case c : {Case{"pdf", false}, Case{"rtf", true}}) {
        const QString name = dir.filePath("no-such-folder/DDJJ");
        // The queued OK answers the refusal message so the test is not left waiting on it.
        qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
        Long px = 0, py = 0;
        const Long named = openLikeAReport("FIL", Letter, name, px, py, c.rtf);
        EXPECT_EQ(named, 0) << c.what;
        const auto shown = qzui::MsgBoxSeam::takeShown();
        ASSERT_EQ(shown.size(), 1) << c.what << ": the refusal is told once";
        EXPECT_TRUE(shown[0].prompt.startsWith("No existe la carpeta")) << shown[0].prompt.toStdString();

        // A report that went on drawing regardless still draws nothing.
        EXPECT_EQ(Qz_RView.QZNewPage(), 0);
        EXPECT_EQ(Qz_RView.QZDrawText("x", 0, 0, 10, 10, 256), 0);
        Qz_RView.QZEndPrinter();

        auto closed = qzrpt::lastClosedJob();
        ASSERT_TRUE(closed);
        // The closed job is marked refused, has no pages, never ended its document, and the
        // missing folder was not created.
        EXPECT_TRUE(closed->refused);
        EXPECT_TRUE(closed->pages.empty());
        EXPECT_FALSE(closed->documentEnded);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("no-such-folder")));
    }
}

TEST_F(QZRViewTest, FileJobWritesAPdfWithAccentsOnTheAskedPaper) {
    struct Case {
        Paper paper;
        const char* pdfinfoSize;
    };
    // pdfinfo names letter and A4; legal it gives in points only.
    const Case cases[] = {{Letter, "612 x 792 pts (letter)"}, {Legal, "612 x 1008 pts"}, {A4, "(A4)"}};
    for (const Case& c : cases) {
        // One file per paper, named after it, in the temporary folder.
        const QString name = dir.filePath(QString("Importa-%1").arg(c.paper.name));
        Long px = 0, py = 0;
        ASSERT_NE(openLikeAReport("FIL", c.paper, name, px, py), 0);
        Qz_RView.QZNewPage();
        textAttrs("Times New Roman", 10);
        Qz_RView.QZDrawText("Declaración Jurada Mensual - Año 2024 - Ñandú", 20, 20, 700, 40, 256);
        textAttrs("Courier New", 9, 1);
        Qz_RView.QZDrawText("Página 1", 20, 60, 300, 75, 256);
        endLikeAReport();
        const QString pdf = name + ".pdf";
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();

        bool missing = false;
        // runTool returns the tool's output and sets missing when the tool is absent, and then the
        // test is skipped; "-" sends pdftotext's text to standard output and -layout keeps each
        // line's words together.
        const QString text = runTool("pdftotext", {"-layout", pdf, "-"}, &missing);
        if (missing) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
        EXPECT_TRUE(text.contains("Declaración Jurada Mensual - Año 2024 - Ñandú")) << text.toStdString();
        EXPECT_TRUE(text.contains("Página 1")) << text.toStdString();

        const QString info = runTool("pdfinfo", {pdf}, &missing);
        if (missing) GTEST_SKIP() << "pdfinfo is not installed (poppler-utils)";
        // The first pdfinfo line mentioning Page size; value(0) gives an empty string if there is
        // none, so the check fails instead of throwing.
        const QString sizeLine = info.split('\n').filter("Page size").value(0);
        EXPECT_TRUE(sizeLine.contains(c.pdfinfoSize)) << sizeLine.toStdString();
        // The word boundary keeps a count such as 12 from passing as 1.
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
    }
}

TEST_F(QZRViewTest, RtfJobWritesTheSameTextsForAnRtfReader) {
    const QString name = dir.filePath("IB20123456786202401W");
    Long px = 0, py = 0;
    // The true argument makes the job RTF, so the file is the name plus .rtf and no PDF is
    // written.
    ASSERT_NE(openLikeAReport("FIL", Letter, name, px, py, true), 0);
    const QStringList page1 = {"IMPUESTO SOBRE LOS INGRESOS BRUTOS", "Apellido y Nombre o Razón Social",
                               "Alícuota", "Crédito Fiscal", "Documento RTF"};
    Qz_RView.QZNewPage();
    Qz_RView.QzDrawRect(9, 59, 695, 76, 1, 128, 128, 128, 1, 224, 224, 224);
    Qz_RView.QzDrawLine(321, 94, 693, 94, 1, 0, 0, 0);
    // Each title goes 20 units below the one before, in a box 14 units high.
    Long y = 4;
    for (const QString& t : page1) {
        textAttrs("MS Sans Serif", 8);
        Qz_RView.QZDrawText(t, 40, y, 600, y + 14, 256);
        y += 20;
    }
    Qz_RView.QZNewPage();
    textAttrs("Courier New", 9, 1);
    Qz_RView.QZDrawText("Segunda hoja: señor contribuyente", 40, 20, 600, 34, 256);
    endLikeAReport();

    const QString rtf = name + ".rtf";
    ASSERT_TRUE(QFileInfo::exists(rtf));
    EXPECT_FALSE(QFileInfo::exists(name + ".pdf"));
    bool missing = false;
    const QString text = runTool("unrtf", {"--text", rtf}, &missing, true);
    if (missing) GTEST_SKIP() << "unrtf is not installed";
    for (const QString& t : page1)
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("Segunda hoja: señor contribuyente")) << text.toStdString();
    EXPECT_LT(text.indexOf("Documento RTF"), text.indexOf("Segunda hoja")) << "pages keep their order";
}

TEST_F(QZRViewTest, PreviewWindowIsAliveWhileShownAndNotAfterItCloses) {
    // No preview window is alive before the job.
    EXPECT_EQ(Qz_RView.IsAlive(), 0);
    Long px = 0, py = 0;
    // The SCR destination sends the job to a preview window instead of a file or printer.
    ASSERT_NE(openLikeAReport("SCR", A4, "Importa", px, py), 0);
    for (int page = 1; page <= 2; ++page) {
        Qz_RView.QZNewPage();
        textAttrs("Times New Roman", 12, 1);
        Qz_RView.QZDrawText(QString("Listado de Errores de Importación - hoja %1").arg(page), 40, 30, 754, 50,
                            257);
        Qz_RView.QzDrawLine(1, 72, 597, 72, 1, 0, 0, 0);
        Qz_RView.QzDrawRect(40, 90, 754, 200, 1, 128, 128, 128, 1, 224, 224, 224);
        textAttrs("Courier New", 8);
        Qz_RView.QZDrawText("20-12345678-6  Error en la fecha del comprobante", 48, 100, 740, 112, 256);
    }
    Qz_RView.QZEndPage();
    EXPECT_NE(Qz_RView.QZEndDocument(), 0);
    Qz_RView.QZEndPrinter();
    EXPECT_EQ(Qz_RView.IsAlive(), 1) << "the preview stays open after the report has ended";

    qzrpt::PreviewWindow* window = qzrpt::PreviewWindow::latest();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pageCount(), 2);
    // The window opens on page 1; nextPage and previousPage move between the two recorded pages.
    EXPECT_EQ(window->currentPage(), 1);
    window->nextPage();
    EXPECT_EQ(window->currentPage(), 2);
    window->previousPage();
    const qreal zoom = window->previewWidget()->zoomFactor();
    // Window actions are found by object name and triggered as a user would.
    window->findChild<QAction*>("actZoomIn")->trigger();
    EXPECT_GT(window->previewWidget()->zoomFactor(), zoom);

    // The window's print command sends both pages to the printer.
    qzrpt::PrinterSeam::redirectToPdf(dir.filePath("from-preview.pdf"));
    window->findChild<QAction*>("actPrint")->trigger();
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 1);
    bool missing = false;
    const QString info = runTool("pdfinfo", {dir.filePath("from-preview.pdf")}, &missing);
    if (!missing) {
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
    }

    // Only when QZ_SCREENSHOT_DIR is set is an image of the window saved there.
    const QByteArray shotDir = qgetenv("QZ_SCREENSHOT_DIR");
    if (!shotDir.isEmpty()) {
        // Whole sheets, small enough that both pages show.
        window->fitPage();
        for (int i = 0; i < 3; ++i) window->zoomOut();
        QApplication::processEvents();
        ASSERT_TRUE(
            window->grab().save(QDir(QString::fromLocal8Bit(shotDir)).filePath("preview-two-pages.png")));
    }

    // Closing the window and running its deferred delete is what brings IsAlive back to 0.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Qz_RView.IsAlive(), 0);
}

TEST_F(QZRViewTest, PrinterJobPlaysThroughTheDefaultPrinterPath) {
    const QString out = dir.filePath("printed.pdf");
    // Redirects the printer path to a PDF file so the printed result can be read back.
    qzrpt::PrinterSeam::redirectToPdf(out);
    Long px = 0, py = 0;
    ASSERT_NE(openLikeAReport("PRN", Letter, "DDJJ Mensual", px, py), 0);
    Qz_RView.QZNewPage();
    textAttrs("Courier New", 9, 1);
    Qz_RView.QZDrawText("Presenta y Paga", 22, 120, 194, 135, 0);
    Qz_RView.QZNewPage();
    Qz_RView.QZDrawText("Firma Responsable", 594, 17, 665, 28, 256);
    endLikeAReport();
    // Both pages go out as a single printer job.
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 1);
    bool missing = false;
    const QString info = runTool("pdfinfo", {out}, &missing);
    if (missing) GTEST_SKIP() << "pdfinfo is not installed (poppler-utils)";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains("(letter)")) << info.toStdString();
}

// The PDF file printer, chosen by name (any machine) or standing in for a missing printer: the
// file is asked for when the document is sent; a cancelled dialog prints nothing and says
// nothing; a file in a read-only folder is told and nothing is left under its name.
TEST_F(QZRViewTest, PrinterJobGoesToThePdfFileTheUserNames) {
    // The PDF file printer is tried by name; on a machine with no printers, an empty printer name
    // is tried as well and must reach the same file printer.
    QStringList printers{qzrpt::pdfFilePrinter()};
    if (QPrinterInfo::availablePrinterNames().isEmpty()) printers << QString();
    const QString readOnly = dir.filePath("solo");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(QDir(readOnly).filePath("probe"));
    // If the probe file can be created, the permissions do not hold, as for root, and the
    // read-only round is skipped.
    const bool readOnlyHolds = !probe.open(QIODevice::WriteOnly);  // not for root
    probe.remove();
    auto print = [](const QString& printer) {
        // Opens a destination-0 job like openLikeAReport but with the printer name passed in, and
        // returns whether the closed job's output succeeded.
        Qz_RView.QZAttris("", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        Long px = 96, py = 96;
        Qz_RView.QZPrintInit(0, px, py, "QZPRN.INI", "", printer, 2, 1, Letter.size, Letter.length,
                             Letter.width, 0, 1, 1, 0, 1, 1);
        EXPECT_NE(Qz_RView.QZSetDocName("DDJJ Mensual"), 0);
        Qz_RView.QZNewPage();
        textAttrs("Courier New", 9, 1);
        Qz_RView.QZDrawText("Presenta y Paga", 22, 120, 194, 135, 0);
        endLikeAReport();
        return qzrpt::lastClosedJob()->outputOk;
    };
    for (const QString& printer : printers) {
        const QString out = dir.filePath("impreso.pdf");
        DialogSeam::clear();
        // A cancelled save dialog gives no output and no message, after exactly one save-file
        // request proposing the document name plus .pdf.
        DialogSeam::queueCancel();
        EXPECT_FALSE(print(printer));
        EXPECT_EQ(qzui::MsgBoxSeam::takeShown().size(), 0);
        const auto asked = DialogSeam::takeRequests();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].kind, QZCMDDLG_MOD::DialogRequest::SaveFile);
        EXPECT_EQ(asked[0].proposedName, "DDJJ Mensual.pdf");

        if (readOnlyHolds) {
            // A file chosen in the read-only folder fails with one message and leaves no file
            // there, hidden ones included.
            DialogSeam::queueFile(QDir(readOnly).filePath("impreso.pdf"));
            qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            EXPECT_FALSE(print(printer));
            const auto shown = qzui::MsgBoxSeam::takeShown();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].prompt.startsWith("No se puede escribir el archivo"))
                << shown[0].prompt.toStdString();
            EXPECT_EQ(QDir(readOnly).entryList(QDir::Files | QDir::Hidden), QStringList());
        }

        // A writable file gives output and no message; it is removed so the next printer name
        // starts without it.
        DialogSeam::queueFile(out);
        EXPECT_TRUE(print(printer));
        EXPECT_EQ(qzui::MsgBoxSeam::takeShown().size(), 0);
        bool missing = false;
        const QString text = runTool("pdftotext", {out, "-"}, &missing);
        if (!missing) {
            EXPECT_TRUE(text.contains("Presenta y Paga")) << text.toStdString();
        }
        QFile::remove(out);
    }
    // None of these jobs goes through the redirected printer path, so its count stays at zero.
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 0);
    // Restores write permission so the temporary folder can be removed.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Chosen in the printer set-up, the PDF file printer takes the later printer jobs, whatever
// printers the machine has.
TEST_F(QZRViewTest, PdfFilePrinterChosenInTheSetUpTakesLaterPrinterJobs) {
    const QString ini = dir.filePath("QZPRN.INI");
    // The printer set-up seam answers with the PDF file printer; QzPrnCfg returns 1 and records
    // the choice in this test's ini, which QZPrintInit then reads.
    qzrpt::PrinterSetupSeam::queueAnswer(qzrpt::pdfFilePrinter());
    ASSERT_EQ(qzrpt::QzPrnCfg(ini), 1);
    Long px = 96, py = 96;
    Qz_RView.QZPrintInit(0, px, py, ini, "", "", 2, 1, Legal.size, Legal.length, Legal.width, 0, 1, 1, 0, 1,
                         1);
    ASSERT_NE(Qz_RView.QZSetDocName("Percepciones"), 0);
    Qz_RView.QZNewPage();
    textAttrs("Arial", 10);
    Qz_RView.QZDrawText("Cantidad Total:", 2, 10, 89, 25, 0);
    const QString out = dir.filePath("listado.pdf");
    // The file must be queued before the job ends, because the save dialog is asked when the
    // document is sent.
    DialogSeam::queueFile(out);
    endLikeAReport();
    EXPECT_EQ(DialogSeam::takeRequests().value(0).proposedName, "Percepciones.pdf");
    bool missing = false;
    const QString text = runTool("pdftotext", {out, "-"}, &missing);
    if (missing) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    EXPECT_TRUE(text.contains("Cantidad Total:")) << text.toStdString();
}

TEST_F(QZRViewTest, ModuleFunctionsGoThroughTheSharedObject) {
    QString lang = "ENG";
    // SetLanguage works like SetLang: the caller's text is lower-cased in place, and the engine
    // keeps it for the next job.
    QZ_RPRIN_MOD::SetLanguage(lang);
    EXPECT_EQ(lang, "eng");
    Long px = 96, py = 96;
    // Destination 2 with Letter's size code, length and width written out.
    Qz_RView.QZPrintInit(2, px, py, "QZPRN.INI", "", "", 2, 1, 1, 15840, 12240, 0, 1, 1, 0, 1, 1);
    EXPECT_NE(QZ_RPRIN_MOD::SetDocName(dir.filePath("mod")), 0);
    EXPECT_NE(QZ_RPRIN_MOD::SetDocFormat(1), 0);
    const qzrpt::JobRecord* job = qzrpt::openJob(Qz_RView.Handle());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->language, "eng");
    // After SetDocFormat(1) the document path is the name with .rtf added.
    EXPECT_EQ(qzrpt::documentPath(*job), dir.filePath("mod.rtf"));
    Qz_RView.QZEndPrinter();
    EXPECT_EQ(QZ_RPRIN_MOD::PrinterSetup(), 0) << "an unanswered printer set-up is cancelled";
    // The language is shared state, so it is set back to spa for later tests.
    QZ_RPRIN_MOD::SetLanguage("spa");
}
