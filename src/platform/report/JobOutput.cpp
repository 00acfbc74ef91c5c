#include "platform/report/JobOutput.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/forms/MsgBox.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfJoin.h"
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

// Paints the pages [first, last) on a device that has already been set to the job's sheet.
// newPage() is the device's own page break (QPrinter and QPdfWriter both have one).
template <typename Device>
bool paintPages(Device& device, const JobRecord& job, size_t first, size_t last) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // An empty job still makes a valid document of one blank sheet.
    for (size_t i = first; i < last; ++i) {
        if (i > first && !device.newPage()) {
            painter.end();
            return false;
        }
        PagePainter(painter, job.setup).paint(job.pages[i]);
    }
    return painter.end();
}

template <typename Device>
bool paintPages(Device& device, const JobRecord& job) {
    return paintPages(device, job, 0, job.pages.size());
}

void setUpPdf(QPdfWriter& writer, const JobRecord& job) {
    writer.setResolution(1200);
    writer.setPageLayout(job.setup.layout());
    writer.setTitle(documentTitle(job));
    writer.setCreator(QStringLiteral("ddjjib"));
}

// The pages [first, last) as a PDF document of their own; empty when it could not be made.
QByteArray pdfOfPages(const JobRecord& job, size_t first, size_t last) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpPdf(writer, job);
        if (!paintPages(writer, job, first, last)) return {};
    }
    return pdf;
}

// Fewer pages than this go in one part: writing them side by side would not pay.
constexpr size_t MinPagesPerPart = 32;

// A long job's document is written in parts side by side, one per processor, then joined:
// writing a PDF page (laying out its text, compressing its contents) takes one processor's
// time, and a listing can have thousands of pages.
QByteArray pdfInParts(const JobRecord& job, size_t parts) {
    const size_t pages = job.pages.size();
    std::vector<QByteArray> docs(parts);
    std::vector<std::unique_ptr<QThread>> writing;
    for (size_t k = 0; k < parts; ++k) {
        const size_t first = pages * k / parts, last = pages * (k + 1) / parts;
        writing.emplace_back(
            QThread::create([&job, &doc = docs[k], first, last] { doc = pdfOfPages(job, first, last); }));
        writing.back()->start();
    }
    for (auto& w : writing) w->wait();
    QList<QByteArray> written;
    for (QByteArray& doc : docs) {
        if (doc.isEmpty()) return {};
        written << std::move(doc);
    }
    return joinPdfDocuments(written);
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
    const size_t parts =
        std::min(size_t(std::max(1, QThread::idealThreadCount())), job.pages.size() / MinPagesPerPart);
    if (parts > 1) {
        const QByteArray pdf = pdfInParts(job, parts);
        if (pdf.isEmpty() || file.write(pdf) != pdf.size()) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }
    {
        QPdfWriter writer(&file);
        setUpPdf(writer, job);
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
