// Sends a finished job to its destination: a PDF file, the printer (or the PDF file printer,
// which stands in when none is installed), or any QPrinter (the preview window hands its own). The printer seam lets tests send printer jobs to a PDF file
// through the very same QPrinter path instead of a real printer.
#pragma once

#include <QString>
#include <functional>

#include "platform/report/ReportTypes.h"

class QPrinter;

namespace qzrpt {

// The title a written document carries: the document name, for a file job without its folder.
QString documentTitle(const JobRecord& job);

// Writes the job's pages as a PDF document at path (replacing the file only when complete),
// readable by the user alone.
bool writePdf(const JobRecord& job, const QString& path);

// Paints every page on the printer, which must not be painting yet; the sheet is set to the
// job's paper and the whole sheet is used (no margins added).
bool paintOnPrinter(QPrinter& printer, const JobRecord& job);

// Why a document cannot be written at path ("No existe la carpeta ...", "No se puede escribir
// el archivo ..."), or an empty text when it can.
QString fileProblem(const QString& path);

// The printer that writes a PDF file, offered beside the installed printers and standing in
// for them when none is installed: a job printed on it asks for the file.
QString pdfFilePrinter();

// Asks the user for the PDF file of a printed job, proposing a name; empty when cancelled.
// The program installs its own file dialog (its test seam and its output folder): without one
// there is no PDF file printer.
using PdfFileChooser = std::function<QString(const QString& proposedName)>;
void setPdfFileChooser(PdfFileChooser chooser);

// True when a printer job can go anywhere: a printer is installed, the PDF file printer is
// there, or the seam catches it.
bool printerAvailable(const QString& printerName = QString());

// True when a job for this printer is written to a PDF file: the PDF file printer was chosen,
// or no printer is installed.
bool printsToPdfFile(const QString& printerName);

enum class PrintOutcome {
    Printed,
    NotPrinted,  // the file dialog was cancelled, or the file's failure already told the user
    Failed,      // the printer failed; nothing told yet
};

// Prints the job on the named printer, else the default one (or the seam's file); for the PDF
// file printer, writes the PDF file the user names (a cancelled dialog prints nothing; a file
// that cannot be written is told, and nothing is left under its name).
PrintOutcome printJob(const JobRecord& job);

class PrinterSeam {
public:
    // While set, printer jobs are written to this PDF file instead of a printer.
    static void redirectToPdf(const QString& path);
    static void clear();
    static QString redirectPath();
    static int jobsPrinted();  // printer jobs completed since the last clear()
};

}  // namespace qzrpt
