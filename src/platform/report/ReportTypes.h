// What a report job is made of: its page set-up and its pages, each page a list of drawing
// operations recorded in the order they were drawn.
//
// Drawing units: a job is opened with a resolution per inch across (PX) and down (PY); every
// coordinate is a count of those units from the top-left corner of the SHEET of paper (not of
// its printable area). The reports open with 96 and 96, so a unit is a pixel of 1/96 inch and a
// letter sheet is 816 x 1056 units. Playback scales units to the device; on a printer the
// margins the device cannot reach simply stay blank.
#pragma once

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/types/VbTypes.h"

namespace qzrpt {

// Where a job goes: the default printer, the preview window or a file.
enum class Destination : Long { Printer = 0, Screen = 1, File = 2 };

// File format codes: 1 writes RTF; every other code writes PDF.
constexpr Long FormatRtf = 1;

// Text format flags, as the reports pass them (those of the Windows text-drawing function).
enum AlignFlag : Long {
    AlignLeft = 0,
    AlignCenter = 1,
    AlignRight = 2,
    AlignVCenter = 4,
    AlignBottom = 8,
    AlignWordBreak = 16,
    AlignSingleLine = 32,
    AlignExpandTabs = 64,
    AlignNoClip = 256,
};

// A rectangle as the reports give it: left, top, right, bottom in drawing units.
struct Box {
    Long L = 0, T = 0, R = 0, B = 0;
    bool operator==(const Box&) const = default;
};

struct TextStyle {
    QString fontName;  // as the report named it; qzsys::mappedFontFamily gives the installed one
    Long size = 0;     // points; 0 or less means the default size
    bool bold = false, italic = false, underline = false, strikeOut = false;
    QColor color = Qt::black;
    bool opaque = false;  // background mode other than 0: the text stands on its background colour
    QColor background = Qt::white;
    bool operator==(const TextStyle&) const = default;
};

struct TextOp {
    QString text;
    Box box;
    Long align = 0;
    TextStyle style;
};

struct LineOp {
    Long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Long pen = 1;  // width in drawing units; 0 draws the thinnest line, as 1
    QColor color = Qt::black;
};

struct RectOp {
    Box box;
    Long pen = 1;
    QColor border = Qt::black;
    bool filled = false;
    QColor fill = Qt::white;
};

struct BitmapOp {
    QString path;  // as named by the caller
    QImage image;  // loaded when it was drawn, so later playback does not depend on the file
    Box box;       // the picture is stretched into it
};

using DrawOp = std::variant<TextOp, LineOp, RectOp, BitmapOp>;

struct Page {
    std::vector<DrawOp> ops;
};

// The sheet of a printer paper-size code as the reports give it: 1 letter, 5 legal,
// 7 executive, 8 A3, 9 A4, 11 A5; nullopt for any other code.
std::optional<QPageSize> paperForCode(Long code);
// A sheet given by its width and length in twips.
QPageSize paperFromTwips(Long width, Long length);

// The sheet and the drawing resolution of a job.
struct PageSetup {
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double unitsPerInchX = 96;
    double unitsPerInchY = 96;

    // The sheet as laid (orientation applied), in points (whole), inches and drawing units.
    QSizeF sheetPoints() const;
    QSizeF sheetInches() const;
    QSizeF sheetUnits() const;
    QPageLayout layout() const;  // full sheet, no margins
};

// A finished or running job as the engine keeps it.
struct JobRecord {
    Long handle = 0;
    Destination destination = Destination::Printer;
    PageSetup setup;
    QString settingsFile, formName, printerName;
    Long copies = 1;
    QString documentName;
    Long format = 0;
    QString language;
    std::vector<Page> pages;
    bool refused = false;        // the document name or format was refused: nothing is drawn
    bool documentEnded = false;  // QzEndDoc ran (the output was produced, or failed)
    bool outputOk = false;       // ... and succeeded
    QString outputPath;          // the file written by a file job
};

}  // namespace qzrpt
