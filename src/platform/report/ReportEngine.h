// The page-drawing report engine: the routines a report-output class calls, in their order.
//
// A job is opened by QzPrInit (or QzPrTextInit) with its destination and sheet, which hands
// back a job handle and the sheet's size in drawing units; it is named by QzSetDocName (and a
// file job given its format by QzSetDocFormat); pages are opened by QzStartPg and closed by
// QzEndPg, and every drawing call between them is recorded on the open page; QzEndDoc plays
// the recorded pages to the destination (printer, preview window, or a file: RTF for format 1,
// PDF otherwise, at the document name plus ".rtf" or ".pdf"); QzEndPrn closes the job.
//
// Results: every routine returns a positive number when it did its work and 0 when it did not
// (unknown handle, no open page, a refused name...). A job whose name or format was refused
// draws nothing more: only QzEndPrn is still accepted. Units: see ReportTypes.h.
#pragma once

#include <QString>
#include <memory>

#include "platform/report/ReportTypes.h"

namespace qzrpt {

// Opens a job. dest: 0 printer, 1 preview, 2 file. px, py: in, the drawing units per inch
// across and down (0 or less means 96); out, the width and height of the sheet in those units.
// nOrientation 2 is landscape, anything else portrait. nPSize: 1 letter, 5 legal, 9 A4,
// 8 A3, 11 A5, 7 executive; another size takes the sheet from nPLen and nPWidth (twips), and
// without them A4. copies: the printer's copies (1 or more). settingsFile, formName, nMode,
// nScale, defSrc, pQuality, pColor, duplex are kept with the job and change nothing.
// Returns 1 and the new handle, or 0 (handle 0) for an unknown destination.
Long QzPrInit(Long& handle, Long dest, Long& px, Long& py, Long reserved, const QString& settingsFile,
              const QString& formName, const QString& printerName, Long nMode, Long nOrientation, Long nPSize,
              Long nPLen, Long nPWidth, Long nScale, Long copies, Long defSrc, Long pQuality, Long pColor,
              Long duplex);

// Opens a job for text laid out in a grid of character cells: the sheet is nPWidth x nPLen
// twips (letter without them) in portrait, gridX cells across and gridY lines down (80 and
// lines, then 66, when not given); px and py come back as the numbers of cells across and
// down, so one drawing unit is one cell.
Long QzPrTextInit(Long& handle, Long dest, Long& px, Long& py, const QString& settingsFile,
                  const QString& formName, const QString& printerName, Long nMode, Long nPLen, Long nPWidth,
                  Long gridX, Long gridY, Long lines);

// Names the document: the preview's title, the printer's job name, or for a file job its path
// without extension. A printer job with no printer installed, or for the PDF file printer, asks
// for its PDF file when the document is sent. Returns 0 when the job cannot go on: no printer
// (not even the PDF file printer) for a printer job; an
// empty name, a missing folder or a file that cannot be written for a file job. The refusal is
// told to the user once per job.
Long QzSetDocName(Long handle, const QString& name);

// The file format: 1 RTF, any other code PDF. For a file job the file under the new extension
// is checked again; 0 when it cannot be written or the job was refused.
Long QzSetDocFormat(Long handle, Long format);

Long QzStartPg(Long handle, Long reserved);  // 0 when a page is already open
Long QzEndPg(Long handle, Long reserved);    // 0 when no page is open
// Ends the open page and sends the document: prints it, opens the preview window or writes the
// file. A printer or file failure is told to the user and gives 0.
Long QzEndDoc(Long handle, Long reserved);
// Closes the job (ending an open page); the document is sent only by QzEndDoc.
Long QzEndPrn(Long handle, Long reserved);

Long QzDwText(Long handle, const QString& text, Long L, Long T, Long R, Long B, const QString& fontName,
              Long fontSize, Long align, Long bold, Long italic, Long underline, Long strikeOut, Long pen,
              Long fr, Long fg, Long fb, Long backMode, Long br, Long bg, Long bb);
// A rectangle: border of width pen in (fr, fg, fb); backMode other than 0 fills it with (br, bg, bb).
Long QzDwRect(Long handle, Long L, Long T, Long R, Long B, Long pen, Long fr, Long fg, Long fb, Long backMode,
              Long br, Long bg, Long bb);
Long QzDwLine(Long handle, Long L, Long T, Long R, Long B, Long pen, Long fr, Long fg, Long fb);
// The picture file (relative names against the current folder; "\" taken as a separator)
// stretched into the rectangle; 0 and nothing drawn when it cannot be read.
Long QzDwBMap(Long handle, const QString& path, Long L, Long T, Long R, Long B);

Long QzIsAlive();                           // preview windows open now
Long QzRVSetLanguage(const QString& lang);  // kept for the engine's own texts; returns 1
Long QzRptWndMaximize();                    // the latest preview window; 0 when none is open
Long QzRptWndOnTop();
// Printer set-up: lets the user choose the printer of later printer jobs, the PDF file printer
// among them, kept in the settings file (relative names beside the program). 0 when cancelled
// or no printer exists.
Long QzPrnCfg(const QString& settingsFile);
// A command text for the printer: accepted and ignored (the printers here take pages, not
// control codes); 1 for an open job.
Long QzPrnCmd(Long handle, const QString& command);

// Inspection, for the report-output class and tests.
const JobRecord* openJob(Long handle);             // a job between QzPrInit and QzEndPrn
std::shared_ptr<const JobRecord> lastClosedJob();  // the job most recently closed by QzEndPrn
QString documentPath(const JobRecord& job);        // the file a file job writes

// Test seam for QzPrnCfg: the next answer (a printer name; empty means cancel).
class PrinterSetupSeam {
public:
    static void queueAnswer(const QString& printerName);
    static void clear();
};

}  // namespace qzrpt
