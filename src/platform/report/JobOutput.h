// Sends a finished job to its destination: a PDF file, the printer, or any QPrinter (the
// preview window hands its own). The printer seam lets tests send printer jobs to a PDF file
// through the very same QPrinter path instead of a real printer.
#pragma once

#include <QString>

#include "platform/report/ReportTypes.h"

class QPrinter;

namespace qzrpt {

// The title a written document carries: the document name, for a file job without its folder.
QString documentTitle(const JobRecord& job);

// Writes the job's pages as a PDF document at path (replacing the file only when complete).
bool writePdf(const JobRecord& job, const QString& path);

// Paints every page on the printer, which must not be painting yet; the sheet is set to the
// job's paper and the whole sheet is used (no margins added).
bool paintOnPrinter(QPrinter& printer, const JobRecord& job);

// True when a printer job can go anywhere: a printer is installed, or the seam catches it.
bool printerAvailable(const QString& printerName = QString());

// Prints the job on the named printer, else the default one (or the seam's file).
bool printJob(const JobRecord& job);

class PrinterSeam {
public:
    // While set, printer jobs are written to this PDF file instead of a printer.
    static void redirectToPdf(const QString& path);
    static void clear();
    static QString redirectPath();
    static int jobsPrinted();  // printer jobs completed since the last clear()
};

}  // namespace qzrpt
