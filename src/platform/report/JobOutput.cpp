#include "platform/report/JobOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/forms/MsgBox.h"
#include "platform/report/PagePainter.h"
#include "platform/system/OwnerOnly.h"

namespace qzrpt {

namespace {

struct PrinterSeamState {
    QString path;
    int printed = 0;
};

PrinterSeamState& seam() {
    static PrinterSeamState s;
    return s;
}

PdfFileChooser& pdfChooser() {
    static PdfFileChooser chooser;
    return chooser;
}

bool printerInstalled(const QString& printerName) {
    if (!printerName.isEmpty() && !QPrinterInfo::printerInfo(printerName).isNull()) return true;
    return !QPrinterInfo::defaultPrinterName().isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

// The PDF file printer's output: the file the user names, checked before anything is drawn.
PrintOutcome printToPdfFile(const JobRecord& job) {
    QString path = pdfChooser()(documentTitle(job) + QStringLiteral(".pdf"));
    if (path.trimmed().isEmpty()) return PrintOutcome::NotPrinted;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    QString problem = fileProblem(path);
    if (problem.isEmpty() && !writePdf(job, path))
        problem = QStringLiteral("No se pudo escribir el archivo %1.").arg(QDir::toNativeSeparators(path));
    if (problem.isEmpty()) return PrintOutcome::Printed;
    qzui::MsgBox(problem, qzui::vbExclamation, documentTitle(job));
    return PrintOutcome::NotPrinted;
}

// Paints the pages on a device that has already been set to the job's sheet. newPage() is the
// device's own page break (QPrinter and QPdfWriter both have one).
template <typename Device>
bool paintPages(Device& device, const JobRecord& job) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (job.pages.empty()) {
        // An empty job still makes a valid document of one blank sheet.
        return painter.end();
    }
    for (size_t i = 0; i < job.pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        PagePainter(painter, job.setup).paint(job.pages[i]);
    }
    return painter.end();
}

}  // namespace

QString documentTitle(const JobRecord& job) {
    if (job.destination != Destination::File) return job.documentName;
    return QFileInfo(QString(job.documentName).replace('\\', '/')).fileName();
}

bool writePdf(const JobRecord& job, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!qzsys::restrictToOwner(file, path)) {
        file.cancelWriting();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(job.setup.layout());
        writer.setTitle(documentTitle(job));
        writer.setCreator(QStringLiteral("ddjjib"));
        if (!paintPages(writer, job)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

bool paintOnPrinter(QPrinter& printer, const JobRecord& job) {
    printer.setFullPage(true);
    if (!printer.setPageLayout(job.setup.layout())) {
        // A printer that refuses zero margins still gets the job's paper and orientation.
        printer.setPageSize(job.setup.paper);
        printer.setPageOrientation(job.setup.orientation);
    }
    if (!job.documentName.isEmpty()) printer.setDocName(job.documentName);
    printer.setCopyCount(job.copies > 1 ? job.copies : 1);
    return paintPages(printer, job);
}

QString fileProblem(const QString& path) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("No existe la carpeta %1.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (info.exists() ? (!info.isFile() || !info.isWritable()) : !folder.isWritable())
        return QStringLiteral("No se puede escribir el archivo %1.")
            .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    return {};
}

QString pdfFilePrinter() {
    return QStringLiteral("Archivo PDF");
}

void setPdfFileChooser(PdfFileChooser chooser) {
    pdfChooser() = std::move(chooser);
}

bool printerAvailable(const QString& printerName) {
    return !seam().path.isEmpty() || pdfChooser() || printerInstalled(printerName);
}

bool printsToPdfFile(const QString& printerName) {
    if (!seam().path.isEmpty() || !pdfChooser()) return false;
    return printerName == pdfFilePrinter() || !printerInstalled(QString());
}

PrintOutcome printJob(const JobRecord& job) {
    if (printsToPdfFile(job.printerName)) return printToPdfFile(job);
    QPrinter printer(QPrinter::HighResolution);
    if (!seam().path.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(seam().path);
    } else {
        QString name = job.printerName;
        if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
            name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty()) name = QPrinterInfo::availablePrinterNames().value(0);
        if (name.isEmpty()) return PrintOutcome::Failed;
        printer.setPrinterName(name);
    }
    const bool ok = paintOnPrinter(printer, job);
    if (ok && !seam().path.isEmpty()) ++seam().printed;
    return ok ? PrintOutcome::Printed : PrintOutcome::Failed;
}

void PrinterSeam::redirectToPdf(const QString& path) {
    seam().path = path;
}

void PrinterSeam::clear() {
    seam() = PrinterSeamState{};
}

QString PrinterSeam::redirectPath() {
    return seam().path;
}

int PrinterSeam::jobsPrinted() {
    return seam().printed;
}

}  // namespace qzrpt
