/*
 * Keeps the process-wide table of open print jobs, keyed by handles handed out from 1 upward, and
 * implements the engine's entry points on it. QzPrInit or QzPrTextInit opens a job, and
 * QzSetDocName and QzSetDocFormat name and check it. QzStartPg, the drawing calls and QzEndPg fill
 * it page by page; the drawing calls only record operations. QzEndDoc sends it to the printer, a
 * preview window or a file, and QzEndPrn drops it while keeping its record as the last closed job.
 * A refused or ended job accepts no more drawing, and the printer choice lives in an INI file that
 * QzPrnCfg writes.
 */
#include "platform/report/ReportEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QInputDialog>
#include <QPrinterInfo>
#include <QSettings>
#include <algorithm>
#include <deque>
#include <map>

#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/RtfWriter.h"

namespace qzrpt {

namespace {

constexpr Long DefaultUnitsPerInch = 96;
const QString SettingsGroup = QStringLiteral("Printer");
const QString SettingsPrinterKey = QStringLiteral("Name");

// pageOpen is true between QzStartPg and QzEndPg. refusalTold lets the refusal message show only
// the first time the job is refused.
struct OpenJob {
    std::shared_ptr<JobRecord> record;
    bool pageOpen = false;
    bool refusalTold = false;
};

// Handles are never reused, since nextHandle only grows. setupAnswers holds printer names queued
// for QzPrnCfg in place of the dialog.
struct EngineState {
    std::map<Long, OpenJob> jobs;
    Long nextHandle = 1;
    std::shared_ptr<const JobRecord> lastClosed;
    QString language = QStringLiteral("spa");
    std::deque<QString> setupAnswers;
};

EngineState& state() {
    static EngineState s;
    return s;
}

OpenJob* find(Long handle) {
    auto it = state().jobs.find(handle);
    return it == state().jobs.end() ? nullptr : &it->second;
}

// A job that may still draw: open and not refused.
OpenJob* drawable(Long handle) {
    OpenJob* j = find(handle);
    return j && !j->record->refused && !j->record->documentEnded ? j : nullptr;
}

QColor rgb(Long r, Long g, Long b) {
    // Each channel is clamped to 0..255: 300 gives 255 and -5 gives 0.
    return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// A known paper code wins. Otherwise a positive length and width in twips give a custom size, and
// failing both the sheet is A4.
QPageSize paperFor(Long nPSize, Long nPLen, Long nPWidth) {
    if (auto paper = paperForCode(nPSize)) return *paper;
    if (nPLen > 0 && nPWidth > 0) return paperFromTwips(nPWidth, nPLen);
    return QPageSize(QPageSize::A4);
}

QString settingsPath(const QString& settingsFile) {
    if (settingsFile.trimmed().isEmpty()) return {};
    // Backslashes become slashes, and a relative name is resolved against the application's
    // directory, not the current one.
    const QString name = QString(settingsFile).replace('\\', '/');
    return QFileInfo(name).isAbsolute() ? name : QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// The printer the settings file names, when it still exists.
QString configuredPrinter(const QString& settingsFile) {
    const QString path = settingsPath(settingsFile);
    if (path.isEmpty() || !QFileInfo::exists(path)) return {};
    QSettings ini(path, QSettings::IniFormat);
    const QString name = ini.value(SettingsGroup + '/' + SettingsPrinterKey).toString();
    // The PDF file printer is accepted by name. Any other name must be an installed printer;
    // otherwise the empty result leaves the job with no configured printer.
    if (name == pdfFilePrinter()) return name;
    return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull() ? name : QString();
}

Long startJob(Long& handle, Destination dest, Long& px, Long& py, const PageSetup& setup,
              const QString& settingsFile, const QString& formName, const QString& printerName, Long copies) {
    auto record = std::make_shared<JobRecord>();
    record->handle = state().nextHandle++;
    record->destination = dest;
    record->setup = setup;
    record->settingsFile = settingsFile;
    record->formName = formName;
    // An explicit printer name overrides the settings file, and copies below 2 become 1.
    record->printerName = printerName.isEmpty() ? configuredPrinter(settingsFile) : printerName;
    record->copies = copies > 1 ? copies : 1;
    record->language = state().language;
    const QSizeF units = setup.sheetUnits();
    // On return px and py hold the sheet's size in drawing units.
    px = Long(qRound(units.width()));
    py = Long(qRound(units.height()));
    handle = record->handle;
    state().jobs[handle] = OpenJob{std::move(record)};
    return 1;
}

bool validDestination(Long dest) {
    // Only 0, 1 and 2 are accepted before the value is cast to Destination.
    return dest >= 0 && dest <= 2;
}

QString extensionFor(Long format) {
    // Any format other than RTF writes a PDF.
    return format == FormatRtf ? QStringLiteral(".rtf") : QStringLiteral(".pdf");
}

// Why a file job's document cannot be written at path, or an empty text when it can.
QString fileProblem(const QString& name, const QString& path) {
    // A blank name is refused before the path is checked at all.
    if (name.trimmed().isEmpty()) return QStringLiteral("No se indicó el nombre del archivo.");
    return qzrpt::fileProblem(path);
}

// Refuses the job and tells the user why, once.
Long refuse(OpenJob& job, const QString& why) {
    // The job stays in the table but refused, so later drawing calls find it not drawable and
    // return 0.
    job.record->refused = true;
    if (!job.refusalTold) {
        job.refusalTold = true;
        qzui::MsgBox(why, qzui::vbExclamation, documentTitle(*job.record));
    }
    return 0;
}

Long checkFileJob(OpenJob& job) {
    // Jobs going elsewhere pass. A file job passes only when fileProblem finds nothing against its
    // path.
    if (job.record->destination != Destination::File) return 1;
    const QString path = documentPath(*job.record);
    const QString problem = fileProblem(job.record->documentName, path);
    return problem.isEmpty() ? 1 : refuse(job, problem);
}

// Playback of a finished document to its destination. The preview shares the job's pages
// rather than copying them: nothing is drawn on a job after its document is sent.
bool sendDocument(const std::shared_ptr<JobRecord>& job) {
    JobRecord& rec = *job;
    switch (rec.destination) {
        case Destination::Printer:
            // Only PrintOutcome::Failed shows a message; NotPrinted returns false silently.
            switch (printJob(rec)) {
                case PrintOutcome::Printed:
                    return true;
                case PrintOutcome::NotPrinted:
                    return false;
                case PrintOutcome::Failed:
                    qzui::MsgBox(QStringLiteral("No se pudo imprimir el documento."), qzui::vbExclamation,
                                 documentTitle(rec));
                    return false;
            }
            return false;
        case Destination::Screen: {
            // The window has no parent and deletes itself when closed. The call returns once it is
            // shown, so a screen job always reports success.
            auto* window = new PreviewWindow(job);
            window->show();
            window->raise();
            window->activateWindow();
            return true;
        }
        case Destination::File: {
            // The written path is kept on the record.
            rec.outputPath = documentPath(rec);
            const bool ok =
                rec.format == FormatRtf ? writeRtf(rec, rec.outputPath) : writePdf(rec, rec.outputPath);
            if (!ok)
                qzui::MsgBox(QStringLiteral("No se pudo escribir el archivo %1.")
                                 .arg(QDir::toNativeSeparators(rec.outputPath)),
                             qzui::vbExclamation, documentTitle(rec));
            return ok;
        }
    }
    return false;
}

}  // namespace

Long QzPrInit(Long& handle, Long dest, Long& px, Long& py, Long, const QString& settingsFile,
              const QString& formName, const QString& printerName, Long, Long nOrientation, Long nPSize,
              Long nPLen, Long nPWidth, Long, Long copies, Long, Long, Long, Long) {
    // handle starts at 0, so any failing return leaves no handle. On entry px and py are units per
    // inch, with 96 used when either is not positive; startJob then overwrites them with the sheet
    // size.
    handle = 0;
    if (!validDestination(dest)) return 0;
    PageSetup setup;
    setup.paper = paperFor(nPSize, nPLen, nPWidth);
    // Orientation 2 is landscape, and every other value is portrait.
    setup.orientation = nOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    setup.unitsPerInchX = px > 0 ? px : DefaultUnitsPerInch;
    setup.unitsPerInchY = py > 0 ? py : DefaultUnitsPerInch;
    return startJob(handle, Destination(dest), px, py, setup, settingsFile, formName, printerName, copies);
}

Long QzPrTextInit(Long& handle, Long dest, Long& px, Long& py, const QString& settingsFile,
                  const QString& formName, const QString& printerName, Long, Long nPLen, Long nPWidth,
                  Long gridX, Long gridY, Long lines) {
    handle = 0;
    if (!validDestination(dest)) return 0;
    PageSetup setup;
    // Without a positive length and width the sheet is Letter. Units per inch come from the
    // character grid, with gridY preferred over lines. On Letter (8.5 by 11 inches) the default 80
    // columns give about 9.41 units per inch across, and 66 lines give 6 down.
    setup.paper = nPLen > 0 && nPWidth > 0 ? paperFor(0, nPLen, nPWidth) : QPageSize(QPageSize::Letter);
    const QSizeF inches = setup.paper.size(QPageSize::Inch);
    const Long across = gridX > 0 ? gridX : 80;
    const Long down = gridY > 0 ? gridY : lines > 0 ? lines : 66;
    setup.unitsPerInchX = across / inches.width();
    setup.unitsPerInchY = down / inches.height();
    return startJob(handle, Destination(dest), px, py, setup, settingsFile, formName, printerName, 1);
}

Long QzSetDocName(Long handle, const QString& name) {
    OpenJob* job = find(handle);
    if (!job || job->record->documentEnded) return 0;
    if (job->record->refused) return 0;
    job->record->documentName = name;
    // A printer job with no printer available is refused when it is named.
    if (job->record->destination == Destination::Printer && !printerAvailable(job->record->printerName))
        return refuse(*job, QStringLiteral("No hay ninguna impresora instalada."));
    return checkFileJob(*job);
}

Long QzSetDocFormat(Long handle, Long format) {
    OpenJob* job = find(handle);
    if (!job || job->record->documentEnded || job->record->refused) return 0;
    // The format changes the file's extension, so the path is checked again.
    job->record->format = format;
    return checkFileJob(*job);
}

Long QzStartPg(Long handle, Long) {
    OpenJob* job = drawable(handle);
    // A second QzStartPg before QzEndPg fails.
    if (!job || job->pageOpen) return 0;
    // A report's pages are much alike: room for as many operations as the last one took saves
    // growing the list step by step on every page.
    std::vector<Page>& pages = job->record->pages;
    // If the previous page took 120 operations, the new page reserves room for 120; the first page
    // reserves nothing.
    const size_t expected = pages.empty() ? 0 : pages.back().ops.size();
    pages.emplace_back();
    pages.back().ops.reserve(expected);
    job->pageOpen = true;
    return 1;
}

Long QzEndPg(Long handle, Long) {
    OpenJob* job = drawable(handle);
    if (!job || !job->pageOpen) return 0;
    job->pageOpen = false;
    return 1;
}

Long QzEndDoc(Long handle, Long) {
    OpenJob* job = drawable(handle);
    if (!job) return 0;
    // An open page is closed implicitly.
    job->pageOpen = false;
    JobRecord& rec = *job->record;
    if (rec.destination == Destination::File) {
        // The file path is checked once more, since it may have become unusable after naming.
        if (!checkFileJob(*job)) return 0;
    }
    // The job is marked ended before sending, so no further drawing, naming or format change is
    // accepted, whatever the outcome.
    rec.documentEnded = true;
    rec.outputOk = sendDocument(job->record);
    return rec.outputOk ? 1 : 0;
}

Long QzEndPrn(Long handle, Long) {
    auto it = state().jobs.find(handle);
    if (it == state().jobs.end()) return 0;
    // The record outlives the table entry as the last closed job. This also works for a job that
    // was never ended.
    state().lastClosed = it->second.record;
    state().jobs.erase(it);
    return 1;
}

namespace {
template <typename Op>
Long record(Long handle, Op&& op) {
    OpenJob* job = drawable(handle);
    if (!job || !job->pageOpen) return 0;
    // Operations always go to the last page, which is the open one.
    job->record->pages.back().ops.emplace_back(std::forward<Op>(op));
    return 1;
}
}  // namespace

Long QzDwText(Long handle, const QString& text, Long L, Long T, Long R, Long B, const QString& fontName,
              Long fontSize, Long align, Long bold, Long italic, Long underline, Long strikeOut, Long,
              Long fr, Long fg, Long fb, Long backMode, Long br, Long bg, Long bb) {
    TextOp op;
    op.text = text;
    op.box = {L, T, R, B};
    op.align = align;
    op.style.fontName = fontName;
    op.style.size = fontSize;
    op.style.bold = bold != 0;
    op.style.italic = italic != 0;
    op.style.underline = underline != 0;
    op.style.strikeOut = strikeOut != 0;
    op.style.color = rgb(fr, fg, fb);
    op.style.opaque = backMode != 0;
    op.style.background = rgb(br, bg, bb);
    return record(handle, std::move(op));
}

Long QzDwRect(Long handle, Long L, Long T, Long R, Long B, Long pen, Long fr, Long fg, Long fb, Long backMode,
              Long br, Long bg, Long bb) {
    RectOp op;
    op.box = {L, T, R, B};
    op.pen = pen;
    op.border = rgb(fr, fg, fb);
    op.filled = backMode != 0;
    op.fill = rgb(br, bg, bb);
    return record(handle, std::move(op));
}

Long QzDwLine(Long handle, Long L, Long T, Long R, Long B, Long pen, Long fr, Long fg, Long fb) {
    return record(handle, LineOp{L, T, R, B, pen, rgb(fr, fg, fb)});
}

Long QzDwBMap(Long handle, const QString& path, Long L, Long T, Long R, Long B) {
    OpenJob* job = drawable(handle);
    if (!job || !job->pageOpen) return 0;
    // The image is read at once, with backslashes turned to slashes and orientation metadata
    // applied. An unreadable file records nothing and returns 0; the path as given is stored with
    // the image.
    QImageReader reader(QDir::cleanPath(QString(path).replace('\\', '/')));
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return 0;
    return record(handle, BitmapOp{path, image, {L, T, R, B}});
}

Long QzIsAlive() {
    return PreviewWindow::liveCount();
}

Long QzRVSetLanguage(const QString& lang) {
    state().language = lang;
    return 1;
}

Long QzRptWndMaximize() {
    PreviewWindow* w = PreviewWindow::latest();
    if (!w) return 0;
    w->showMaximized();
    return 1;
}

Long QzRptWndOnTop() {
    PreviewWindow* w = PreviewWindow::latest();
    if (!w) return 0;
    // Changing window flags hides a shown widget in Qt, so show() brings it back.
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w->show();
    return 1;
}

Long QzPrnCfg(const QString& settingsFile) {
    const QString path = settingsPath(settingsFile);
    if (path.isEmpty()) return 0;
    QString chosen;
    auto& s = state();
    // Queued answers come first, one per call.
    if (!s.setupAnswers.empty()) {
        chosen = s.setupAnswers.front();
        s.setupAnswers.pop_front();
    } else if (qzui::MsgBoxSeam::testMode()) {
        // Under test nothing may wait for a person: an unanswered set-up is a cancelled one.
        return 0;
    } else {
        QStringList printers = QPrinterInfo::availablePrinterNames();
        // The PDF file printer is offered along with the installed ones whenever it can be used.
        if (printsToPdfFile(pdfFilePrinter())) printers << pdfFilePrinter();
        if (printers.isEmpty()) {
            qzui::MsgBox(QStringLiteral("No hay ninguna impresora instalada."), qzui::vbExclamation);
            return 0;
        }
        const QString current = configuredPrinter(settingsFile);
        // The list opens on the configured printer, else on the system default, else on its first
        // item.
        const QString fallback = current.isEmpty() ? QPrinterInfo::defaultPrinterName() : current;
        bool ok = false;
        chosen = QInputDialog::getItem(nullptr, QStringLiteral("Configurar impresora"),
                                       QStringLiteral("Impresora:"), printers,
                                       std::max<qsizetype>(0, printers.indexOf(fallback)), false, &ok);
        if (!ok) chosen.clear();
    }
    // A cancelled dialog or an empty answer writes nothing. The result is 1 only when the INI file
    // is written without error.
    if (chosen.isEmpty()) return 0;
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(SettingsGroup + '/' + SettingsPrinterKey, chosen);
    ini.sync();
    return ini.status() == QSettings::NoError ? 1 : 0;
}

Long QzPrnCmd(Long handle, const QString&) {
    // The command text is ignored; the result only tells whether the job can still draw.
    return drawable(handle) ? 1 : 0;
}

const JobRecord* openJob(Long handle) {
    const OpenJob* j = find(handle);
    return j ? j->record.get() : nullptr;
}

std::shared_ptr<const JobRecord> lastClosedJob() {
    return state().lastClosed;
}

QString documentPath(const JobRecord& job) {
    // The extension is added unless the name already ends with it in any case, so "A.PDF" stays as
    // it is. A relative name resolves against the current directory.
    QString name = QString(job.documentName).replace('\\', '/');
    const QString ext = extensionFor(job.format);
    if (!name.endsWith(ext, Qt::CaseInsensitive)) name += ext;
    return QFileInfo(name).absoluteFilePath();
}

void PrinterSetupSeam::queueAnswer(const QString& printerName) {
    state().setupAnswers.push_back(printerName);
}

void PrinterSetupSeam::clear() {
    state().setupAnswers.clear();
}

}  // namespace qzrpt
