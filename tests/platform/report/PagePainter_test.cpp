// Playback of recorded operations, checked on the pixels of a bitmap at 96 dots per inch,
// where one drawing unit of a 96-unit job is exactly one pixel.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "platform/report/PagePainter.h"
#include "platform/system/FontMap.h"

using namespace qzrpt;

namespace {

// Paints one page onto a white RGB32 bitmap marked 96 dpi. With the default PageSetup, one unit
// then maps to one pixel, so tests can probe exact pixel positions. The painter is ended before
// the image is returned.
QImage render(const Page& page, QSize size = QSize(400, 300)) {
    QImage image(size, QImage::Format_RGB32);
    // Dividing 96 by 0.0254 turns dots per inch into dots per metre, which is the unit QImage
    // stores.
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PageSetup setup;  // 96 x 96 units per inch
    PagePainter(painter, setup).paint(page);
    painter.end();
    return image;
}

// Builds a Courier New text at size 12 by default, with the alignment passed through as a raw
// value.
TextOp text(const QString& s, Box box, Long align, Long size = 12) {
    TextOp op;
    op.text = s;
    op.box = box;
    op.align = align;
    op.style.fontName = "Courier New";
    op.style.size = size;
    return op;
}

// Returns true if any pixel of the area, clipped to the image, has a gray below 128. Lighter
// antialiased edges do not count as ink.
bool inkIn(const QImage& img, QRect area) {
    area = area.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
}

}  // namespace

// Family names map to Liberation families regardless of case and trailing spaces, and an empty
// name becomes Liberation Sans. Names that are not mapped pass through unchanged. mappedFont given
// size 0 yields 10 points.
TEST(FontMap, NamesOfTheFormsBecomeLiberationFamilies) {
    struct Case {
        const char* name;
        const char* family;
    };
    const Case cases[] = {
        {"Courier New", "Liberation Mono"},
        {"courier new ", "Liberation Mono"},
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Liberation Serif", "Liberation Serif"},
        {"Wingdings", "Wingdings"},
    };
    for (const Case& c : cases) EXPECT_EQ(qzsys::mappedFontFamily(c.name), c.family) << c.name;
    const QFont f = qzsys::mappedFont("Times New Roman", 0, true);
    EXPECT_EQ(f.family(), "Liberation Serif");
    EXPECT_EQ(f.pointSizeF(), 10.0);
    EXPECT_TRUE(f.bold());
}

TEST(PagePainter, RectanglesLinesAndPicturesLandOnTheirUnits) {
    Page page;
    page.ops.push_back(RectOp{{100, 100, 200, 150}, 1, Qt::black, true, QColor(224, 224, 224)});
    page.ops.push_back(RectOp{{220, 100, 260, 150}, 1, Qt::black, false, Qt::white});
    page.ops.push_back(LineOp{10, 250, 300, 250, 1, QColor(0, 0, 255)});
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    page.ops.push_back(BitmapOp{"logo", red, {300, 10, 350, 60}});
    const QImage img = render(page);

    // A box from 100 to 200 puts its border on pixels 100 and 199, while pixel 201 stays white.
    EXPECT_EQ(img.pixelColor(150, 125), QColor(224, 224, 224)) << "filled inside";
    EXPECT_EQ(img.pixelColor(100, 125), QColor(Qt::black)) << "border on the first unit";
    EXPECT_EQ(img.pixelColor(199, 125), QColor(Qt::black)) << "border on the last unit inside";
    EXPECT_EQ(img.pixelColor(201, 125), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(240, 125), QColor(Qt::white)) << "not filled";
    EXPECT_EQ(img.pixelColor(150, 250), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(150, 252), QColor(Qt::white)) << "a 1-unit line is one pixel high";
    // The 2x2 red image is stretched to fill its box: pixel 325 inside the box is red, pixel 355
    // outside it is white.
    EXPECT_EQ(img.pixelColor(325, 35), QColor(Qt::red)) << "the picture is stretched into its box";
    EXPECT_EQ(img.pixelColor(355, 35), QColor(Qt::white));
}

TEST(PagePainter, TextIsClippedToItsBoxUnlessAskedNotTo) {
    const QString longText = "WWWWWWWWWWWWWWWWWWWW";
    struct Case {
        Long align;
        bool inkBeyondBox;
    };
    // With align 0 the text is clipped to its box; with 256 it runs past, which shows as ink
    // beyond x 65.
    for (const Case c : {Case{0, false}, Case{256, true}}) {
        Page page;
        page.ops.push_back(text(longText, {10, 10, 60, 30}, c.align));
        const QImage img = render(page);
        EXPECT_TRUE(inkIn(img, QRect(10, 10, 50, 20))) << c.align;
        EXPECT_EQ(inkIn(img, QRect(65, 0, 300, 40)), c.inkBeyondBox) << c.align;
    }
}

TEST(PagePainter, AlignmentAndWordWrap) {
    Page page;
    // For the right-aligned text, no ink falls in the first 300 of its 390 units. The centred text
    // inks near the middle but not in 0 to 150. Alignment 16 wraps the words within 90 units onto
    // lines below.
    page.ops.push_back(text("ABC", {0, 0, 390, 20}, 256 + 2));              // right
    page.ops.push_back(text("ABC", {0, 40, 390, 60}, 256 + 1));             // centred
    page.ops.push_back(text("uno dos tres cuatro", {0, 80, 90, 200}, 16));  // wrapped in 90 units
    const QImage img = render(page);
    EXPECT_FALSE(inkIn(img, QRect(0, 0, 300, 20)));
    EXPECT_TRUE(inkIn(img, QRect(340, 0, 50, 20)));
    EXPECT_FALSE(inkIn(img, QRect(0, 40, 150, 20)));
    EXPECT_TRUE(inkIn(img, QRect(170, 40, 50, 20)));
    EXPECT_TRUE(inkIn(img, QRect(0, 100, 90, 40))) << "the words go on below the first line";
    EXPECT_FALSE(inkIn(img, QRect(95, 80, 300, 120)));
}

// An opaque text paints its background behind the text only, so the far corner of the box stays
// white.
TEST(PagePainter, OpaqueTextStandsOnItsBackground) {
    Page page;
    TextOp op = text("x", {10, 10, 200, 40}, 256);
    op.style.opaque = true;
    op.style.background = QColor(0, 255, 0);
    page.ops.push_back(op);
    const QImage img = render(page);
    EXPECT_EQ(img.pixelColor(11, 11), QColor(0, 255, 0));
    EXPECT_EQ(img.pixelColor(150, 35), QColor(Qt::white)) << "only behind the text, not the whole box";
}

TEST(PagePainter, UnitsScaleToTheDevice) {
    // A 96-unit job on a 192-dpi bitmap: every unit is two pixels.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Giving the device's 192 dpi to a 96-unit job makes every unit two pixels. penWidth(0) comes
    // out the same as a 1-unit pen, 2 pixels.
    PagePainter pp(painter, PageSetup{}, 192, 192);
    EXPECT_EQ(pp.toDevice(Box{10, 20, 30, 40}), QRectF(20, 40, 40, 40));
    EXPECT_DOUBLE_EQ(pp.penWidth(0), 2.0);
    EXPECT_DOUBLE_EQ(pp.penWidth(3), 6.0);
}

namespace {

// A whole A4 sheet at 96 dots per inch, where a unit of a 96-unit job is a pixel.
QImage renderSheet(const Page& page) {
    const PageSetup setup;
    const QSizeF units = setup.sheetUnits();
    QImage image(QSize(qRound(units.width()), qRound(units.height())), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter(painter, setup).paint(page);
    painter.end();
    return image;
}

// Looks for an exact colour match anywhere in the area, clipped to the image.
bool colourIn(const QImage& img, QRect area, const QColor& colour) {
    area = area.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == colour) return true;
    return false;
}

}  // namespace

// A text allowed past its box that would spill off the sheet is moved onto it, and an opaque
// background moves with it. A text well inside the sheet stays as aligned: right-aligned at 320,
// its first digits land at 224.
TEST(PagePainter, ATextFreeToRunPastItsBoxStaysOnTheSheetWithItsBackground) {
    // An empty page renders to the sheet's size in pixels, so this is the sheet width in units.
    const int sheetW = renderSheet(Page{}).width();
    struct Case {
        const char* text;
        Box box;
        Long align;
        QRect inkFrom;  // where the first (or last) letters land once moved onto the sheet
    };
    const Case cases[] = {
        {"1234567890", {0, 10, 20, 30}, 256 + 2, QRect(0, 10, 12, 20)},  // right, left edge
        {"1234567890", {0, 10, 20, 30}, 256 + 1, QRect(0, 10, 12, 20)},  // centred, left edge
        {"WWWWWWWWWW",
         {sheetW - 20, 10, sheetW, 30},
         256,
         QRect(sheetW - 14, 10, 14, 20)},                                     // left, right edge
        {"1234567890", {300, 10, 320, 30}, 256 + 2, QRect(224, 10, 10, 20)},  // inside: as aligned
    };
    for (const Case& c : cases) {
        // Each case is drawn both transparent and opaque; green appears only in the opaque
        // drawing.
        for (const bool opaque : {false, true}) {
            Page page;
            TextOp op = text(c.text, c.box, c.align);
            op.style.opaque = opaque;
            op.style.background = QColor(0, 255, 0);
            page.ops.push_back(op);
            const QImage img = renderSheet(page);
            EXPECT_TRUE(inkIn(img, c.inkFrom)) << c.text << " " << c.align << " " << opaque;
            EXPECT_EQ(colourIn(img, c.inkFrom, QColor(0, 255, 0)), opaque) << c.text << " " << c.align;
        }
    }
}

// A text that may run past its box is measured only where it might reach an edge of the sheet;
// on every device (a bitmap, one scaled as the preview's, a PDF at the output's resolution),
// every font and alignment, one left unmeasured must lie on the sheet when it is measured.
TEST(PagePainter, ATextLeftUnmeasuredLiesOnTheSheet) {
    // The bitmap serves only as a device to measure on; its pixels are never read.
    QImage bitmap(10, 10, QImage::Format_RGB32);
    bitmap.setDotsPerMeterX(qRound(96 / 0.0254));
    bitmap.setDotsPerMeterY(qRound(96 / 0.0254));
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    // The PDF goes to an in-memory buffer at 1200 dpi, a device where one unit is not one pixel.
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    const PageSetup setup;
    writer.setPageLayout(setup.layout());
    struct Device {
        QPaintDevice* device;
        double scale;  // of the painter, as the preview scales its sheets
    };
    const Device devices[] = {{&bitmap, 1}, {&bitmap, 0.37}, {&writer, 1}};
    const Long sheetW = Long(setup.sheetUnits().width());
    const Box boxes[] = {{0, 0, 20, 20},
                         {0, 0, 90, 20},
                         {300, 0, 420, 20},
                         {sheetW - 90, 0, sheetW, 20},
                         {sheetW - 20, 0, sheetW, 20},
                         {0, 0, sheetW, 20}};
    const QString texts[] = {"7", "12345", "1.234.567,89", "WWWWWWWWWWWW", "Æ@%Æ@% Ññ", "uno dos tres cuatro",
                             ""};
    int unmeasured = 0;
    for (const Device& d : devices) {
        QPainter painter(d.device);
        painter.scale(d.scale, d.scale);
        PagePainter pp(painter, setup, d.device->logicalDpiX(), d.device->logicalDpiY());
        // The sheet width in the painter's coordinates: units times dpi divided by units per inch.
        const double sheet = setup.sheetUnits().width() * d.device->logicalDpiX() / setup.unitsPerInchX;
        for (const char* name : {"Arial", "Courier New", "Times New Roman"})
            for (const Long size : {6, 24})
                for (const int look : {0, 1, 2, 3}) {
                    TextStyle style;
                    style.fontName = name;
                    style.size = size;
                    style.bold = look & 1;
                    style.italic = look & 2;
                    painter.setFont(PagePainter::fontFor(style));
                    for (const Box& box : boxes)
                        for (const Long align : {0, 1, 2, 16, 16 + 2})
                            for (const QString& s : texts) {
                                const QRectF rect = pp.toDevice(box);
                                // OR-ing 256 into the alignment lets every text run past its box,
                                // which is the case surelyOnSheet decides for.
                                const int flags = PagePainter::qtFlags(align | 256);
                                // Only texts surelyOnSheet leaves unmeasured are checked. Their
                                // measured bounding rect must lie between 0 and the sheet width.
                                if (!pp.surelyOnSheet(rect, flags, style, s)) continue;
                                ++unmeasured;
                                const QRectF drawn = painter.boundingRect(rect, flags, s);
                                EXPECT_TRUE(drawn.left() >= 0 && drawn.right() <= sheet)
                                    << name << " " << size << " " << look << " " << align << " "
                                    << s.toStdString() << " [" << box.L << "," << box.R << "] on " << d.device
                                    << " x" << d.scale;
                            }
                }
        // What the listing draws most, a figure in a column inside the sheet, is not measured;
        // a text of characters the table of advances does not bound always is.
        TextStyle style;
        style.fontName = "Arial";
        style.size = 8;
        painter.setFont(PagePainter::fontFor(style));
        EXPECT_TRUE(pp.surelyOnSheet(pp.toDevice({300, 0, 420, 20}), PagePainter::qtFlags(256 + 2), style,
                                     "1.234.567,89"));
        EXPECT_FALSE(
            pp.surelyOnSheet(pp.toDevice({300, 0, 420, 20}), PagePainter::qtFlags(256 + 2), style, "€ 12"));
        EXPECT_FALSE(
            pp.surelyOnSheet(pp.toDevice({300, 0, 420, 20}), PagePainter::qtFlags(256), style, "a\tb"));
        // A figure wider than its box at the left edge is measured.
        EXPECT_FALSE(
            pp.surelyOnSheet(pp.toDevice({0, 0, 20, 20}), PagePainter::qtFlags(256 + 2), style, "12345"));
    }
    // At least one combination was left unmeasured, so the loop above checked something.
    EXPECT_GT(unmeasured, 0);
}
