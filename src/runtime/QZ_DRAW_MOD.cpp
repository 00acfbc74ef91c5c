/*
 * Draws text, lines, boxes, frames and pictures on one of two surfaces, picked by a kind string:
 * case-insensitive "PRN" selects a printer surface made on first use, anything else the screen
 * surface the caller registered. SetDrawFont keeps a single attribute cache filled from whichever
 * surface was last read, and changes only the attributes that differ from it. Printer settings are
 * read from an INI file beside the program and applied to the printer surface. An HTML export goes
 * to one temporary file whose markup needs HtmlOpen, HtmlSection 0, HtmlStyle calls, HtmlSection
 * 1, HtmlText calls, HtmlSection 2, then HtmlClose. All of this state lives in one function-local
 * static.
 */
#include "runtime/QZ_DRAW_MOD.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <memory>

#include "platform/report/DrawSurface.h"
#include "platform/report/JobOutput.h"
#include "platform/system/FontMap.h"
#include "platform/types/VbText.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "runtime/qz_stdfu_mod_forms.h"
#include "runtime/qz_stdfu_mod_tempdb.h"

namespace QZ_DRAW_MOD {

namespace {

// Values read back from a surface by readCache, so they hold what the surface accepted rather than
// what was requested. Screen and printer share this one cache.
struct AttributeCache {
    QString fontName;
    // Size 0 makes the first SetDrawFont call with a real size set the font.
    double size = 0;
    Integer bold = 0, italic = 0, underline = 0, strike = 0;
    Long textColour = 0, fillColour = 0;
    // 1 means the text background is transparent, as readCache maps fontTransparent.
    Integer fillStyle = 0;
    // Saved apart by SaveFillSettings.
    QColor savedFillColour;
    // These defaults are what SaveFillSettings restores if it is called to restore before any
    // save.
    int savedFillStyle = 1;
    int savedPenWidth = 1;
};

// The path stays after HtmlClose so that HtmlPath can still report it; `open` says whether `file`
// holds an open QFile.
struct HtmlFile {
    std::unique_ptr<QFile> file;
    QString path;
    bool open = false;
};

struct ModuleState {
    AttributeCache cache;
    // Not owned; while it is null, every screen drawing call returns at once.
    qzrpt::DrawSurface* screen = nullptr;
    // Owned; made by PrinterSurface and dropped by PrinterEndDoc.
    std::unique_ptr<qzrpt::DrawSurface> printer;
    HtmlFile html;
};

ModuleState& state() {
    static ModuleState s;
    return s;
}

// HtmlOpen returns this on success and 0 on failure.
constexpr Integer HtmlFileNumber = 1;
// INI values are cut to one less than this, 255 characters.
constexpr int IniBufferSize = 256;

bool isPrinter(const QString& kind) {
    return kind.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0;
}

// Asking for the printer builds it when needed; the screen pointer may be null, and callers check
// for that.
qzrpt::DrawSurface* target(const QString& kind) {
    return isPrinter(kind) ? &PrinterSurface() : state().screen;
}

// The low byte holds red, the next green and the third blue; the top byte is ignored. For example,
// 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor toColor(Long c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The inverse of toColor; the alpha channel is dropped.
Long fromColor(const QColor& c) {
    return Long(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Booleans become QzTrue or QzFalse, the back colour is stored as the fill colour, and
// transparency as fill style 1.
void readCache(qzrpt::DrawSurface& t) {
    AttributeCache& c = state().cache;
    c.fontName = t.fontName();
    c.size = t.fontSize();
    c.bold = t.fontBold ? QzTrue : QzFalse;
    c.italic = t.fontItalic ? QzTrue : QzFalse;
    c.underline = t.fontUnderline ? QzTrue : QzFalse;
    c.strike = t.fontStrikethru ? QzTrue : QzFalse;
    c.textColour = fromColor(t.foreColor);
    c.fillColour = fromColor(t.backColor);
    c.fillStyle = t.fontTransparent ? 1 : 0;
}

// Texts for the HTML file: markup characters as entities, and what the code page lacks as a
// character reference, so that nothing is lost or read as markup.
QString escapeHtml(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            default: {
                const QByteArray b = qzvb::ToAnsi(QString(ch));
                // A character from 0x80 up that the code-page conversion turns into "?" is written
                // as a decimal reference to its UTF-16 code, so 0x4E2D becomes &#20013;. A real
                // "?" is below 0x80 and stays as it is.
                if (ch.unicode() >= 0x80 && b == "?")
                    out += QStringLiteral("&#%1;").arg(ch.unicode());
                else
                    out += ch;
            }
        }
    }
    return out;
}

// Only what may stand in a style name, a font name or a colour, so that no value can close the
// style block or the tag it is written into.
QString keepOnly(const QString& text, bool (*allowed)(QChar)) {
    // Drops each character the predicate rejects; "a;b}" filtered with idChar gives "ab".
    QString out;
    for (const QChar ch : text)
        if (allowed(ch)) out += ch;
    return out;
}
// Letters and digits of any script, underscore and hyphen.
bool idChar(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '-';
}
// As idChar, plus the space found inside names such as "Courier New".
bool fontChar(QChar c) {
    return c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_';
}
// Digits, and A to F in either case.
bool hexChar(QChar c) {
    return c.isDigit() || (c.toUpper() >= 'A' && c.toUpper() <= 'F');
}

// A blank name gives the program folder plus the executable's base name and ".ini". A name holding
// a slash or backslash is used as given, with backslashes turned into slashes, so a relative path
// like "cfg/a.ini" resolves against the working directory. A bare name is placed in the program
// folder.
QString programIniFolderFile(const QString& iniFile) {
    const QString folder = QCoreApplication::applicationDirPath();
    if (iniFile.trimmed().isEmpty())
        return QDir(folder).filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                     ".ini");
    const QString name = QString(iniFile).replace('\\', '/');
    return name.contains('/') ? name : QDir(folder).filePath(name);
}

// Paper lengths in twips pass the 16-bit range of ReadIniValue's numbers (legal is 20160).
Long readLong(const QString& iniFile, const QString& section, const QString& key, Long def) {
    const QString text = ReadIniValue(iniFile, section, key, QString());
    // The clamp keeps the double inside the 32-bit range before the conversion, so a huge value
    // saturates.
    return text.isEmpty() ? def : Long(std::clamp(qzvb::Val(text), -2147483648.0, 2147483647.0));
}

}  // namespace

// Passing nullptr turns every screen drawing call into a no-op.
void SetScreenTarget(qzrpt::DrawSurface* t) {
    state().screen = t;
}

// Built once and kept until PrinterEndDoc. A redirect path from PrinterSeam sends the output to a
// PDF file; otherwise a named default printer is chosen; otherwise QPrinter keeps its own choice.
qzrpt::DrawSurface& PrinterSurface() {
    auto& p = state().printer;
    if (!p) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QString redirect = qzrpt::PrinterSeam::redirectPath();
        if (!redirect.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(redirect);
        } else if (!QPrinterInfo::defaultPrinterName().isEmpty()) {
            printer->setPrinterName(QPrinterInfo::defaultPrinterName());
        }
        p = std::make_unique<qzrpt::DrawSurface>(std::move(printer));
    }
    return *p;
}

// Returns true when no printer surface exists, because nothing was printed.
bool PrinterEndDoc() {
    if (!state().printer) return true;
    const bool ok = state().printer->endDoc();
    state().printer.reset();  // the next drawing starts a new document on the printer then chosen
    return ok;
}

// With init set, a printer gets the first and then, if there is one, the second font of its list
// at the current size, plus the given colours; either surface is then read into the cache.
// Otherwise a font is set only when the name or size differs from the cache. A font the surface
// refuses is replaced by MatchFont's nearest, written back into the reference arguments, and tried
// once more. After a second refusal the surface keeps its font.
void SetDrawFont(const QString& kind, bool init, QString& fontName, double& size, Integer& bold,
                 Integer& italic, Integer underline, Integer strike, Long textColour, Long fillColour,
                 Integer fillStyle) {
    qzrpt::DrawSurface* t = target(kind);
    if (!t) return;
    if (init) {
        if (t->isPrinter()) {
            const QStringList fonts = t->fonts();
            if (!fonts.isEmpty()) {
                t->setFont(fonts.value(0), t->fontSize());
                if (fonts.size() > 1) t->setFont(fonts.value(1), t->fontSize());
            }
            t->foreColor = toColor(textColour);
            t->backColor = toColor(fillColour);
            t->fontTransparent = fillStyle == 1;
        }
        readCache(*t);
        return;
    }
    AttributeCache& c = state().cache;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (fontName != c.fontName || size != c.size) {
            if (!t->setFont(fontName, size)) {
                // The target cannot use that font: take the nearest one and hand it back.
                FontRecord nearest{fontName, size, bold, italic, underline};
                MatchFont(t->device(), nearest);
                fontName = nearest.name;
                size = nearest.size;
                bold = nearest.bold;
                italic = nearest.italic;
                readCache(*t);
                continue;
            }
        }
        break;
    }
    // Only values that differ from the cache are set, and readCache then stores what the surface
    // took.
    if (bold != c.bold) t->fontBold = bold != 0;
    if (italic != c.italic) t->fontItalic = italic != 0;
    if (underline != c.underline) t->fontUnderline = underline != 0;
    if (strike != c.strike) t->fontStrikethru = strike != 0;
    if (textColour != c.textColour) t->foreColor = toColor(textColour);
    if (fillColour != c.fillColour) t->backColor = toColor(fillColour);
    if (fillStyle != c.fillStyle) t->fontTransparent = fillStyle == 1;
    readCache(*t);
}

// The name is cut to 31 characters and mapped to an installed family, and a size of 0 or less
// becomes 10 points. With a device, the font is resolved for that device. The family, size, bold
// and italic that QFontInfo reports are written back; underline is passed in but not reported
// back.
void MatchFont(QPaintDevice* deviceContext, FontRecord& font) {
    QFont f(qzsys::mappedFontFamily(font.name.left(31)));
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic != 0);
    f.setUnderline(font.underline != 0);
    if (deviceContext) f = QFont(f, deviceContext);
    const QFontInfo info(f);
    font.name = info.family().left(32);
    font.size = info.pointSizeF();
    font.bold = info.bold() ? QzTrue : QzFalse;
    font.italic = info.italic() ? QzTrue : QzFalse;
}

// Alignment 1 is right and 2 is centred inside `width`; any other value starts at left + offsetX.
// For width 1440 and a text 400 wide, right alignment adds 1040 and centring adds 520.
void DrawTextAt(const QString& kind, double top, double left, const QString& text, Integer alignment,
                double offsetX, double offsetY, double width) {
    qzrpt::DrawSurface* t = target(kind);
    if (!t) return;
    double x = left + offsetX;
    if (alignment == 1)
        x += width - t->textWidth(text);
    else if (alignment == 2)
        x += (width - t->textWidth(text)) / 2;
    t->currentX = x;
    t->currentY = top + offsetY;
    t->print(text);
}

// The first `length` characters must be strictly narrower than width - 15, with a negative length
// measuring nothing. For width 1000, a text 984 wide fits and one 985 wide does not.
bool TextFits(const QString& kind, const QString& text, Long length, double width) {
    qzrpt::DrawSurface* t = target(kind);
    if (!t) return false;
    return t->textWidth(text.left(std::max(length, 0))) < width - 15;
}

// The first CR or LF wins when the text before it fits; a CR LF pair is dropped as one break.
// Otherwise the prefix grows one character at a time while it fits. The split then falls on the
// last space within one character past that prefix: with "ab cd" and 4 characters fitting, first
// is "ab" and rest is "cd". With no such space the break is hard; when nothing fits, both parts
// stay empty.
void SplitToWidth(const QString& kind, const QString& text, double width, QString& first, QString& rest) {
    first.clear();
    rest.clear();
    qsizetype breakAt = text.indexOf('\r');
    const qsizetype lf = text.indexOf('\n');
    if (breakAt < 0 || (lf >= 0 && lf < breakAt)) breakAt = lf;
    if (breakAt >= 0 && TextFits(kind, text, Long(breakAt), width)) {
        first = text.left(breakAt);
        QString after = text.mid(breakAt + 1);
        if (text.at(breakAt) == '\r' && after.startsWith('\n')) after.remove(0, 1);
        rest = after.trimmed();
        return;
    }
    // The longest beginning that fits.
    qsizetype fits = 0;
    while (fits < text.size() && TextFits(kind, text, Long(fits + 1), width)) ++fits;
    if (fits >= text.size()) {
        first = text;
        return;
    }
    const qsizetype blank = text.left(fits + 1).lastIndexOf(' ');
    if (blank > 0) {
        first = text.left(blank);
        rest = text.mid(blank + 1).trimmed();
    } else if (fits > 0) {
        first = text.left(fits);
        rest = text.mid(fits).trimmed();
    }
}

// Height is checked before each line is drawn, so the last line drawn can extend past `height`.
// Each line moves down by its own measured height.
void DrawWrappedText(const QString& kind, double top, double left, const QString& text, Integer alignment,
                     double offsetX, double offsetY, double width, double height) {
    qzrpt::DrawSurface* t = target(kind);
    if (!t) return;
    QString rest = text.trimmed();
    double y = 0;
    while (!rest.isEmpty() && y < height) {
        QString first, remaining;
        SplitToWidth(kind, rest, width, first, remaining);
        if (first.isEmpty() && remaining.isEmpty()) break;  // not even one character fits
        DrawTextAt(kind, top + y, left, first, alignment, offsetX, offsetY, width);
        y += t->textHeight(first);
        rest = remaining;
    }
}

// Flag -1 saves fill colour, fill style and pen width; any other flag restores them. There is one
// slot for both surfaces, and DrawLineBox uses it too.
void SaveFillSettings(Integer flag, const QString& kind) {
    qzrpt::DrawSurface* t = target(kind);
    if (!t) return;
    AttributeCache& c = state().cache;
    if (flag == -1) {
        c.savedFillColour = t->fillColor;
        c.savedFillStyle = t->fillStyle;
        c.savedPenWidth = t->drawWidth;
    } else {
        t->fillColor = c.savedFillColour;
        t->fillStyle = c.savedFillStyle;
        t->drawWidth = c.savedPenWidth;
    }
}

// The pen width changes only when it is positive. A box is filled (style 0) only when fillFlag is
// set and fillStyle is 0; otherwise it is transparent (style 1). The surface's fill and pen
// settings are restored afterwards.
void DrawLineBox(const QString& kind, double x1, double y1, double x2, double y2, Integer penWidth,
                 Integer fillStyle, Long fillColour, Long colour, bool boxFlag, bool fillFlag) {
    qzrpt::DrawSurface* t = target(kind);
    if (!t) return;
    SaveFillSettings(-1, kind);
    if (penWidth > 0) t->drawWidth = penWidth;
    if (boxFlag) {
        t->fillColor = toColor(fillColour);
        t->fillStyle = fillFlag && fillStyle == 0 ? 0 : 1;
        t->box(x1, y1, x2, y2, toColor(colour), false);
    } else {
        t->line(x1, y1, x2, y2, toColor(colour));
    }
    SaveFillSettings(0, kind);
}

// Backslashes become slashes, and EXIF orientation is applied while reading. pictureHolder is
// replaced on each call, and holds a null image after a failed read, which returns false.
bool DrawPictureFile(const QString& kind, double top, double left, const QString& path, double offsetX,
                     double offsetY, double width, double height) {
    qzrpt::DrawSurface* t = target(kind);
    if (!t) return false;
    QImageReader reader(QString(path).replace('\\', '/'));
    reader.setAutoTransform(true);
    t->pictureHolder = reader.read();
    if (t->pictureHolder.isNull()) return false;
    t->paintPicture(t->pictureHolder, left + offsetX, top + offsetY, width, height);
    return true;
}

// Shrinks the rectangle to the picture's aspect ratio, keeping left and top. A 2000 x 1000 box
// with a square picture gets right = left + 1000; a 1000 x 2000 box gets bottom = top + 1000.
// Empty sizes leave it unchanged.
void FitAspect(double& left, double& top, double& right, double& bottom, const QSizeF& pictureSize) {
    if (pictureSize.width() <= 0 || pictureSize.height() <= 0) return;
    const double w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    const double aspect = pictureSize.width() / pictureSize.height();
    if (w / h > aspect)
        right = left + h * aspect;
    else
        bottom = top + w / aspect;
}

// Twips become pixels through the cached metrics; the minimum of 1 avoids dividing by zero. With
// 15 twips per pixel, left 150 and width 300 give x0 10 and x1 29. Antialiasing is off so that the
// one-pixel lines stay sharp, and save/restore returns the painter as it was.
void Draw3DFrame(QPainter& dc, double left, double top, double width, double height, bool fillFlag,
                 bool sunken, Long fillColour) {
    const int tx = std::max<int>(1, Qz_Metrics.TwipsPerPixelX),
              ty = std::max<int>(1, Qz_Metrics.TwipsPerPixelY);
    const int x0 = qRound(left / tx), y0 = qRound(top / ty);
    const int x1 = x0 + qRound(width / tx) - 1, y1 = y0 + qRound(height / ty) - 1;
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    if (fillFlag) dc.fillRect(QRect(QPoint(x0, y0), QPoint(x1, y1)), toColor(fillColour));
    auto hline = [&](int xa, int xb, int y, const QColor& c) {
        dc.fillRect(QRect(xa, y, xb - xa + 1, 1), c);
    };
    auto vline = [&](int x, int ya, int yb, const QColor& c) {
        dc.fillRect(QRect(x, ya, 1, yb - ya + 1), c);
    };
    const QColor grey(128, 128, 128), white(255, 255, 255), black(0, 0, 0), light(192, 192, 192);
    // Sunken: grey top and left with white bottom and right outside, then black and light grey one
    // pixel in.
    if (sunken) {
        hline(x0, x1, y0, grey);
        vline(x0, y0, y1, grey);
        hline(x0, x1, y1, white);
        vline(x1, y0, y1, white);
        hline(x0 + 1, x1 - 1, y0 + 1, black);
        vline(x0 + 1, y0 + 1, y1 - 1, black);
        hline(x0 + 1, x1 - 1, y1 - 1, light);
        vline(x1 - 1, y0 + 1, y1 - 1, light);
    } else {
        // Raised: two full rings, grey at the edge and white one pixel inside.
        for (const auto& [inset, colour] : {std::pair{0, grey}, std::pair{1, white}}) {
            hline(x0 + inset, x1 - inset, y0 + inset, colour);
            hline(x0 + inset, x1 - inset, y1 - inset, colour);
            vline(x0 + inset, y0 + inset, y1 - inset, colour);
            vline(x1 - inset, y0 + inset, y1 - inset, colour);
        }
    }
    dc.restore();
}

// Returns the previous background as a packed colour; the new background stays set on the painter.
Long FillBox(QPainter& dc, int left, int top, int width, int height, Long colour) {
    const Long previous = fromColor(dc.background().color());
    dc.setBackground(toColor(colour));
    dc.fillRect(QRect(left, top, width, height), toColor(colour));
    return previous;
}

bool PrintToPrn(const QString& text) {
    qzrpt::JobRecord job;
    job.destination = qzrpt::Destination::Printer;
    job.documentName = QStringLiteral("PRN");
    job.pages.resize(1);
    qzrpt::TextOp line;
    line.text = text;
    line.box = {48, 48, 768, 72};  // half an inch in from the corner, clear of printer margins
    line.align = qzrpt::AlignNoClip;
    line.style.fontName = QStringLiteral("Courier New");
    line.style.size = 10;
    job.pages[0].ops.push_back(line);
    // The job is built before the printer check; the result is true only when the job reports
    // Printed.
    return qzrpt::printerAvailable() && qzrpt::printJob(job) == qzrpt::PrintOutcome::Printed;
}

// A missing file and an empty value both give `def`, so an empty entry cannot be told apart from
// an absent one.
QString ReadIniValue(const QString& iniFile, const QString& section, const QString& key, const QString& def) {
    const QString path = programIniFolderFile(iniFile);
    if (!QFileInfo::exists(path)) return def;
    QString value = qz_stdfu_mod::ReadIniString(path, section, key, QString());
    value.truncate(IniBufferSize - 1);
    return value.isEmpty() ? def : value;
}

Integer ReadIniValue(const QString& iniFile, const QString& section, const QString& key, Integer def) {
    const QString text = ReadIniValue(iniFile, section, key, QString());
    if (text.isEmpty()) return def;
    // Clamped to the 16-bit range, so "40000" reads as 32767.
    return Integer(std::clamp(qzvb::Val(text), -32768.0, 32767.0));
}

// Each key in the section overrides its argument, and Scale and DefaultSource are read but not
// applied either. A printer name matching case-insensitively ends the current document first, so
// that a fresh surface takes the new name. With no match, the current printer is kept. Values are
// applied only in their known ranges, and the function always returns 0.
Long PrinterFromIni(const QString& iniFile, const QString& section, const QString& printerName, Integer mode,
                    Integer orientation, Integer paperSize, Long paperLength, Long paperWidth, Integer scale,
                    Integer copies, Integer defaultSource, Integer printQuality, Integer color,
                    Integer duplex) {
    const QString name = ReadIniValue(iniFile, section, QStringLiteral("Printer"), printerName);
    ReadIniValue(iniFile, section, QStringLiteral("Mode"), mode);  // read, not applied
    orientation = ReadIniValue(iniFile, section, QStringLiteral("Orientation"), orientation);
    paperSize = ReadIniValue(iniFile, section, QStringLiteral("PaperSize"), paperSize);
    const Long length = readLong(iniFile, section, QStringLiteral("PaperLength"), paperLength);
    const Long width = readLong(iniFile, section, QStringLiteral("PaperWidth"), paperWidth);
    ReadIniValue(iniFile, section, QStringLiteral("Scale"), scale);
    copies = ReadIniValue(iniFile, section, QStringLiteral("Copies"), copies);
    ReadIniValue(iniFile, section, QStringLiteral("DefaultSource"), defaultSource);
    printQuality = ReadIniValue(iniFile, section, QStringLiteral("PrintQuality"), printQuality);
    color = ReadIniValue(iniFile, section, QStringLiteral("Color"), color);
    duplex = ReadIniValue(iniFile, section, QStringLiteral("Duplex"), duplex);

    for (const QString& available : QPrinterInfo::availablePrinterNames()) {
        if (available.compare(name, Qt::CaseInsensitive) == 0) {
            PrinterEndDoc();
            PrinterSurface().printer()->setPrinterName(available);
            break;
        }
    }
    QPrinter& printer = *PrinterSurface().printer();
    if (copies > 0) printer.setCopyCount(copies);
    // 1 is greyscale and 2 is colour.
    if (color == 1 || color == 2) printer.setColorMode(color == 2 ? QPrinter::Color : QPrinter::GrayScale);
    if (duplex >= 1 && duplex <= 3)
        printer.setDuplex(duplex == 1   ? QPrinter::DuplexNone
                          : duplex == 2 ? QPrinter::DuplexLongSide
                                        : QPrinter::DuplexShortSide);
    if (orientation == 1 || orientation == 2)
        printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (printQuality > 0) printer.setResolution(printQuality);  // a resolution in dots per inch
    // Paper code 256 is a custom size built from PaperWidth and PaperLength in twips; any other
    // code is looked up, and an unknown code is ignored.
    if (paperSize == 256) {
        if (width > 0 && length > 0) printer.setPageSize(qzrpt::paperFromTwips(width, length));
    } else if (auto paper = qzrpt::paperForCode(paperSize)) {
        printer.setPageSize(*paper);
    }
    return 0;
}

// A second call while the file is open returns the same number without opening a new file. NewOnly
// makes the open fail, returning 0, if the temporary file already exists.
Integer HtmlOpen() {
    HtmlFile& h = state().html;
    if (h.open) return HtmlFileNumber;
    const QString path = qz_stdfu_mod::TempFileName();
    if (path.isEmpty()) return 0;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) return 0;
    h.file = std::move(file);
    h.path = path;
    h.open = true;
    return HtmlFileNumber;
}

void HtmlWrite(const QString& text) {
    HtmlFile& h = state().html;
    if (!h.open) return;
    // Text is converted to the code page and ends with CR LF.
    h.file->write(qzvb::ToAnsi(text) + "\r\n");
}

void HtmlClose() {
    HtmlFile& h = state().html;
    if (!h.open) return;
    h.file->close();
    h.file.reset();
    h.open = false;
}

// The path of the last opened file, kept after closing, and empty before any open.
QString HtmlPath() {
    return state().html.path;
}

// Part 0 opens the document and a style block wrapped in a comment, 1 closes the style block and
// writes the escaped title, and 2 closes the body and the document. Other parts write nothing.
void HtmlSection(Integer part, const QString& title) {
    switch (part) {
        case 0:
            HtmlWrite(QString());
            HtmlWrite(QStringLiteral("<HTML>"));
            HtmlWrite(QStringLiteral("<BODY BGCOLOR = \"#FFFFFF\" >"));
            HtmlWrite(QString());
            HtmlWrite(QStringLiteral("<HEAD>"));
            HtmlWrite(QStringLiteral("<STYLE TYPE=\"text/css\"><!--"));
            break;
        case 1:
            HtmlWrite(QString());
            HtmlWrite(QStringLiteral("--></STYLE>"));
            HtmlWrite(QStringLiteral("<TITLE>") + escapeHtml(title) + QStringLiteral("</TITLE>"));
            HtmlWrite(QStringLiteral("</HEAD>"));
            HtmlWrite(QStringLiteral("<P CLAss=hide>"));
            HtmlWrite(QStringLiteral("<BODY>"));
            break;
        case 2:
            HtmlWrite(QStringLiteral("</BODY>"));
            HtmlWrite(QStringLiteral("</HTML>"));
            HtmlWrite(QString());
            break;
        default:
            break;
    }
}

// Writes one rule and belongs between sections 0 and 1. Bold, 10 points, Arial, "000000" and
// "FFFFFF" give "#t1 { font: bold 10pt Arial; color: #000000; background-color:#FFFFFF; }". A
// leading "#" passed with a colour is filtered out.
void HtmlStyle(const QString& styleId, const QString& fontName, double size, bool bold, bool italic,
               bool underline, bool strike, const QString& colour, const QString& backColour) {
    QString words;
    if (bold) words += QLatin1String("bold ");
    if (italic) words += QLatin1String("italic ");
    if (underline) words += QLatin1String("underline ");
    if (strike) words += QLatin1String("strike ");
    HtmlWrite(QStringLiteral("#") + keepOnly(styleId, idChar) + QStringLiteral(" { font: ") + words +
              QString::number(size) + QStringLiteral("pt ") + keepOnly(fontName, fontChar) +
              QStringLiteral("; color: #") + keepOnly(colour, hexChar) +
              QStringLiteral("; background-color:#") + keepOnly(backColour, hexChar) + QStringLiteral("; }"));
}

void HtmlText(const QString& styleId, Long top, Long offset, const QString& text, Long left,
              Long borderWidth) {
    // top + offset is added in 64 bits so that it cannot overflow Long.
    QString line = QStringLiteral("<p><SPAN STYLE=\"position: absolute; top: ") +
                   QString::number(qint64(top) + offset) + QStringLiteral(" px; left: ") +
                   QString::number(left) + QStringLiteral(" px; ");
    if (borderWidth >= 1)
        line += QStringLiteral("border-style: solid; border-width: ") + QString::number(borderWidth) +
                QStringLiteral("px;");
    // The span's ID is filtered the same way as in HtmlStyle, so it matches the rule written for
    // the same id.
    line += QStringLiteral("\"><SPAN ID=") + keepOnly(styleId, idChar) + QStringLiteral(">") +
            escapeHtml(text) + QStringLiteral("</SPAN></SPAN>");
    HtmlWrite(line);
}

}  // namespace QZ_DRAW_MOD
