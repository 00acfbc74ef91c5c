// QZ_DRAW_MOD: the run-time library's second report output. It draws texts, lines, boxes and
// pictures on the system printer or on a screen target, sets the printer up from an INI file,
// and writes a page as an HTML file of absolutely placed text spans.
//
// Every drawing function takes an output kind first: "PRN" (any case) is the system printer,
// anything else the screen target that SetScreenTarget chose. Coordinates are twips. Colours
// are 32-bit values with red in the lowest byte, then green, then blue.
#pragma once

#include <QSizeF>
#include <QString>

#include "platform/types/VbTypes.h"

class QPainter;
class QPaintDevice;

namespace qzrpt {
class DrawSurface;
}

namespace QZ_DRAW_MOD {

// The screen target of the kinds other than "PRN" (a bitmap surface the caller keeps alive),
// or null for none; drawing on no target does nothing.
void SetScreenTarget(qzrpt::DrawSurface* target);
// The system printer's surface (the default printer), made on first use.
qzrpt::DrawSurface& PrinterSurface();
// Sends what was drawn on the printer as one document; false when it could not be printed.
bool PrinterEndDoc();

// The attribute cache: set with init to read the target's attributes (for the printer, after
// setting its font to the first and then the second font it lists, and its text colour,
// background colour, and background mode: opaque for fill style 0, transparent for 1);
// without init, sets on the target what differs from the cache. A font the target cannot use
// is replaced by the nearest one, whose name, size, bold and italic come back in the arguments.
void SetDrawFont(const QString& kind, bool init, QString& fontName, double& size, Integer& bold,
                 Integer& italic, Integer underline, Integer strike, Long textColour, Long fillColour,
                 Integer fillStyle);

struct FontRecord {
    QString name;
    double size = 0;
    Integer bold = 0, italic = 0, underline = 0;
};
// The font the device would really use for the record (face cut to 31 characters); its face
// name (up to 32 characters) is written back into the record.
void MatchFont(QPaintDevice* deviceContext, FontRecord& font);

// The text at left + offsetX (alignment 1: right-aligned in width; 2: centred in it) and
// top + offsetY.
void DrawTextAt(const QString& kind, double top, double left, const QString& text, Integer alignment,
                double offsetX, double offsetY, double width);
// True when the first length characters of text are narrower than width - 15.
bool TextFits(const QString& kind, const QString& text, Long length, double width);
// The first line of text that fits width (up to a carriage return when that fits, else up to the
// last blank that fits, else as many characters as fit) and the rest, trimmed; nothing fitting
// gives two empty texts.
void SplitToWidth(const QString& kind, const QString& text, double width, QString& first, QString& rest);
// The trimmed text line after line, while text remains and the next line starts within height.
void DrawWrappedText(const QString& kind, double top, double left, const QString& text, Integer alignment,
                     double offsetX, double offsetY, double width, double height);
// A line, or with boxFlag a box (filled with fillColour when fillFlag is set and fillStyle is 0);
// the target's fill colour, fill style and pen width are restored afterwards.
void DrawLineBox(const QString& kind, double x1, double y1, double x2, double y2, Integer penWidth,
                 Integer fillStyle, Long fillColour, Long colour, bool boxFlag, bool fillFlag);
// flag -1 keeps the target's fill colour, fill style and pen width; any other flag puts them back.
void SaveFillSettings(Integer flag, const QString& kind);
// The picture file painted into the rectangle; false (holder emptied) when it cannot be read.
bool DrawPictureFile(const QString& kind, double top, double left, const QString& path, double offsetX,
                     double offsetY, double width, double height);
// Shrinks the rectangle's width or height so that it keeps the picture's proportions.
void FitAspect(double& left, double& top, double& right, double& bottom, const QSizeF& pictureSize);
// A 3-D frame of two nested one-pixel lines, sunken or raised; the rectangle in twips.
void Draw3DFrame(QPainter& deviceContext, double left, double top, double width, double height, bool fillFlag,
                 bool sunken, Long fillColour);
// Fills the rectangle (pixels) with the colour; returns the previous background colour.
Long FillBox(QPainter& deviceContext, int left, int top, int width, int height, Long colour);
// Prints the text as one line on the printer, as a document of its own.
bool PrintToPrn(const QString& text);

// The value of a key: an empty file name is the program's own INI; a name without a folder lies
// in the program's folder. The default when the file does not exist or the key has no value.
QString ReadIniValue(const QString& iniFile, const QString& section, const QString& key, const QString& def);
Integer ReadIniValue(const QString& iniFile, const QString& section, const QString& key, Integer def);
// Sets the system printer up from the keys "Printer", "Mode", "Orientation", "PaperSize",
// "PaperLength", "PaperWidth", "Scale", "Copies", "DefaultSource", "PrintQuality", "Color" and
// "Duplex" of the section (the arguments are their defaults); refusals are ignored. Returns 0.
Long PrinterFromIni(const QString& iniFile, const QString& section, const QString& printerName, Integer mode,
                    Integer orientation, Integer paperSize, Long paperLength, Long paperWidth, Integer scale,
                    Integer copies, Integer defaultSource, Integer printQuality, Integer color,
                    Integer duplex);

// HTML output: one file at a time, in the temporary folder, written line by line (CR LF) in
// Windows-1252. Texts are escaped (HTML special characters, and characters outside the code page
// as character references); HtmlWrite writes its line as markup, unchanged.
Integer HtmlOpen();  // the open file's number; a new file when none is open; 0 when it fails
void HtmlWrite(const QString& text);
void HtmlClose();
QString HtmlPath();  // the file open now, or the last one closed
// part 0: start of the document; 1: end of the head, with the title; 2: end of the document.
void HtmlSection(Integer part, const QString& title);
// One style rule "#id { font: ... }"; colours as hexadecimal texts.
void HtmlStyle(const QString& styleId, const QString& fontName, double size, bool bold, bool italic,
               bool underline, bool strike, const QString& colour, const QString& backColour);
// One text placed at top + offset, left, with a solid border when borderWidth is 1 or more.
void HtmlText(const QString& styleId, Long top, Long offset, const QString& text, Long left,
              Long borderWidth);

}  // namespace QZ_DRAW_MOD
