// Direct printing and HTML output: drawing on a bitmap screen target and on the printer (sent to
// a PDF file by the printer seam), the INI readers, and the HTML file as written.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/report/DrawSurface.h"
#include "platform/report/JobOutput.h"
#include "runtime/QZ_DRAW_MOD.h"

using namespace QZ_DRAW_MOD;

namespace {

// The colours are packed with red in the low byte and blue in the high byte, so Red is 0x0000FF
// and Blue is 0xFF0000; the pixel checks below read them back as (255,0,0) and (0,0,255).
constexpr Long Black = 0, White = 0xFFFFFF, Red = 0x0000FF, Blue = 0xFF0000;

// A 96-dpi bitmap as the screen target: 15 twips to the pixel.
class ScreenTarget : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = QImage(600, 400, QImage::Format_RGB32);
        // 3780 dots per metre times 0.0254 is about 96 dots per inch, and every pixel position the
        // tests expect depends on this resolution.
        canvas.setDotsPerMeterX(3780);
        canvas.setDotsPerMeterY(3780);
        // Any pixel that is not pure white counts as ink in ink(), so the canvas has to start
        // white.
        canvas.fill(Qt::white);
        surface = std::make_unique<qzrpt::DrawSurface>(&canvas);
        // TearDown clears the target again so that the module keeps no pointer to a surface that
        // is freed with the fixture.
        SetScreenTarget(surface.get());
    }
    void TearDown() override { SetScreenTarget(nullptr); }

    // The area is clipped to the canvas first, so a rectangle that runs off the image is still
    // safe to test. Any non-white pixel counts as ink, even the faint grey of anti-aliasing.
    bool ink(QRect area) const {
        area = area.intersected(canvas.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (canvas.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    }
    // The right-most column with ink in a band of rows.
    int lastInkColumn(int top, int bottom) const {
        // The scan runs from the right edge leftwards over rows top to bottom inclusive and
        // returns -1 if it finds nothing. A pixel must be darker than mid-grey (gray below 128) to
        // count, so faint edge pixels do not move the result.
        for (int x = canvas.width() - 1; x >= 0; --x)
            for (int y = top; y <= bottom; ++y)
                if (qGray(canvas.pixel(x, y)) < 128) return x;
        return -1;
    }

    QImage canvas;
    std::unique_ptr<qzrpt::DrawSurface> surface;
};

// The file must end in CRLF. Splitting on CRLF then leaves one empty piece after the last line,
// and removeLast drops it. The bytes are read as Latin-1, so escaped characters such as \xf1
// compare byte for byte with the expected strings.
QStringList htmlLines(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList lines = QString::fromLatin1(bytes).split("\r\n");
    lines.removeLast();
    return lines;
}

}  // namespace

TEST_F(ScreenTarget, SplitToWidthBreaksAtReturnsBlanksOrCharacters) {
    surface->setFont("Courier New", 10);  // 10 points: a character is 120 twips wide
    struct Case {
        const char* text;
        double width;
        const char* first;
        const char* rest;
    };
    // The usable width is the given width less 15 twips. In the third case 8 characters take 960,
    // which fits within 985, but 9 take 1080, so the break falls inside the word. In the last case
    // not even one 120-twip character fits in 85, so both parts come back empty. In the first case
    // the blank after the line break is dropped from the rest.
    const Case cases[] = {
        {"uno dos\r\n tres", 3000, "uno dos", "tres"},
        {"uno dos tres cuatro", 1300, "uno dos", "tres cuatro"},
        {"abcdefghijkl", 1000, "abcdefgh", "ijkl"},  // 8 x 120 = 960 < 985
        {"corto", 3000, "corto", ""},
        {"nada", 100, "", ""},
    };
    for (const Case& c : cases) {
        // Starting both outputs at non-empty values shows that SplitToWidth overwrites both, even
        // when the result is empty.
        QString first = "x", rest = "y";
        SplitToWidth("SCR", c.text, c.width, first, rest);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
    // The count argument limits how many characters are measured: 3 characters take 360 twips,
    // which fits within 385, while 4 take 480, which does not.
    EXPECT_TRUE(TextFits("SCR", "abcdefghij", 3, 400));   // 360 < 400 - 15
    EXPECT_FALSE(TextFits("SCR", "abcdefghij", 4, 400));  // 480
}

TEST_F(ScreenTarget, TextIsPlacedByAlignmentAndWrappedWithinItsHeight) {
    surface->setFont("Courier New", 10);
    DrawTextAt("scr", 0, 0, "123", 1, 1500, 300, 3000);  // right-aligned: ends at 4500 twips = 300 px
    // Rows 20 to 40 px are 300 to 600 twips, inside the 300-twip-high box. The 3 px tolerance
    // allows for how the last glyph is rasterised. The target name is also accepted in lower case.
    EXPECT_NEAR(lastInkColumn(20, 40), 300, 3);
    // With no ink left of 250 px, the text cannot have been drawn at the left edge of its box.
    EXPECT_FALSE(ink(QRect(0, 15, 250, 30)));

    // The 1500 here is the top: 1500 twips is row 100 px. Lines of about 226 twips are about 15 px
    // high, so the three lines that fit in 600 twips sit at roughly 100 to 145 px, and nothing may
    // appear from 148 px on.
    DrawWrappedText("SCR", 1500, 0, "  uno dos tres cuatro cinco seis siete  ", 0, 0, 0, 1300, 600);
    // 600 twips hold three lines of about 226 twips; the fourth line would start below them.
    EXPECT_TRUE(ink(QRect(0, 100, 90, 10)));
    EXPECT_TRUE(ink(QRect(0, 130, 90, 10)));
    EXPECT_FALSE(ink(QRect(0, 148, 200, 60)));
}

TEST_F(ScreenTarget, LineBoxFillsOnlyWhenAskedAndRestoresTheTarget) {
    // The surface is given non-default fill and width values so that the checks at the end can
    // show DrawLineBox puts them back.
    surface->fillColor = Qt::green;
    surface->fillStyle = 1;
    surface->drawWidth = 1;
    DrawLineBox("SCR", 150, 150, 1500, 750, 3, 0, Red, Black, true, true);     // filled box
    DrawLineBox("SCR", 1650, 150, 3000, 750, 1, 0, Red, Black, true, false);   // outline only
    DrawLineBox("SCR", 150, 1500, 3000, 1500, 1, 0, Red, Blue, false, false);  // line
    // The first box spans 10..100 by 10..50 px. Its inside takes the fill colour Red, and its left
    // edge at 10 px takes the line colour Black. The outline-only box leaves 150,30 white. The
    // line at y = 1500 twips (100 px) is drawn in Blue.
    EXPECT_EQ(canvas.pixelColor(50, 30), QColor(255, 0, 0));
    EXPECT_EQ(canvas.pixelColor(10, 30), QColor(0, 0, 0));
    EXPECT_EQ(canvas.pixelColor(150, 30), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(100, 100), QColor(0, 0, 255));
    EXPECT_EQ(surface->fillColor, QColor(Qt::green));
    EXPECT_EQ(surface->fillStyle, 1);
    EXPECT_EQ(surface->drawWidth, 1);
}

TEST_F(ScreenTarget, PicturesAreStretchedAndUnreadableOnesPaintNothing) {
    QTemporaryDir dir;
    QImage blue(3, 3, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(dir.filePath("logo.png")));
    // The 3 by 3 picture is stretched over 1500 by 750 twips, which is 100 by 50 px starting at
    // 100,100. Its centre, 150,125, must therefore be blue.
    EXPECT_TRUE(DrawPictureFile("SCR", 1500, 1500, dir.filePath("logo.png"), 0, 0, 1500, 750));
    EXPECT_EQ(canvas.pixelColor(150, 125), QColor(0, 0, 255));
    EXPECT_FALSE(surface->pictureHolder.isNull());
    // A file that cannot be read returns false, empties pictureHolder and leaves its 100 by 50 px
    // area blank.
    EXPECT_FALSE(DrawPictureFile("SCR", 0, 0, dir.filePath("missing.jpg"), 0, 0, 1500, 750));
    EXPECT_TRUE(surface->pictureHolder.isNull());
    EXPECT_FALSE(ink(QRect(0, 0, 100, 50)));
}

TEST(QZ_DRAW_MOD, FitAspectShrinksTheLongSide) {
    struct Case {
        double l, t, r, b;
        QSizeF picture;
        double r2, b2;
    };
    // Left and top are kept, and only the side that is too long for the picture's aspect shrinks.
    // A 200:100 picture in a 1000 square keeps width 1000 and gets height 500. A 2:1 picture in a
    // 400 by 200 box changes nothing. A picture of zero width leaves the box as it is.
    const Case cases[] = {
        {0, 0, 1000, 1000, {200, 100}, 1000, 500},
        {0, 0, 1000, 1000, {100, 200}, 500, 1000},
        {100, 50, 500, 250, {2, 1}, 500, 250},
        {0, 0, 1000, 1000, {0, 100}, 1000, 1000},
    };
    for (const Case& c : cases) {
        double l = c.l, t = c.t, r = c.r, b = c.b;
        FitAspect(l, t, r, b, c.picture);
        EXPECT_DOUBLE_EQ(r, c.r2);
        EXPECT_DOUBLE_EQ(b, c.b2);
        EXPECT_DOUBLE_EQ(l, c.l);
        EXPECT_DOUBLE_EQ(t, c.t);
    }
}

TEST(QZ_DRAW_MOD, ThreeDFramesAndFilledBoxes) {
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter dc(&img);
    // The twips convert at 15 to the pixel: 150 gives 10 and 600 gives 40, so the frame covers
    // 10..49. The colour 0x00FFFF has red and green set, which gives the yellow (255,255,0)
    // checked at 30,30.
    Draw3DFrame(dc, 150, 150, 600, 600, true, true, 0x00FFFF);  // pixels 10..49
    Draw3DFrame(dc, 900, 150, 600, 600, false, false, 0);       // pixels 60..99
    dc.setBackground(QColor(1, 2, 3));
    // FillBox hands back the painter's previous background packed as R | G<<8 | B<<16, so (1,2,3)
    // gives 197121. Its square uses pixel units, covering pixel 5,85.
    EXPECT_EQ(FillBox(dc, 0, 80, 10, 10, Red), Long(1 | 2 << 8 | 3 << 16));
    // The painter is ended before the pixels are read, so every stroke is on the image.
    dc.end();
    struct Case {
        int x, y;
        QColor colour;
    };
    const Case cases[] = {
        {20, 10, QColor(128, 128, 128)}, {10, 20, QColor(128, 128, 128)},  // sunken: grey outside top, left
        {20, 49, QColor(255, 255, 255)}, {49, 20, QColor(255, 255, 255)},  // white outside bottom, right
        {20, 11, QColor(0, 0, 0)},       {11, 20, QColor(0, 0, 0)},        // black inside top, left
        {20, 48, QColor(192, 192, 192)}, {48, 20, QColor(192, 192, 192)},  // light grey inside bottom, right
        {30, 30, QColor(255, 255, 0)},                                     // filled
        {70, 10, QColor(128, 128, 128)}, {70, 11, QColor(255, 255, 255)},  // raised: grey, white inside
        {99, 30, QColor(128, 128, 128)}, {98, 30, QColor(255, 255, 255)}, {5, 85, QColor(255, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(img.pixelColor(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(ScreenTarget, DrawFontCacheSetsWhatChangedAndReplacesAFontItCannotUse) {
    QString name = "Arial";
    double size = 10;
    Integer bold = 0, italic = 0;
    // This call sets the starting font, Arial 10 plain in black on white, so that the next call's
    // changes can be told apart. Integer -1 stands for true in the bold and underline arguments.
    SetDrawFont("SCR", true, name, size, bold, italic, 0, 0, Black, White, 1);

    name = "Times New Roman";
    size = 12;
    bold = -1;
    SetDrawFont("SCR", false, name, size, bold, italic, -1, 0, Red, Blue, 0);
    EXPECT_EQ(surface->fontName(), "Times New Roman");
    EXPECT_EQ(surface->fontSize(), 12);
    EXPECT_TRUE(surface->fontBold);
    EXPECT_TRUE(surface->fontUnderline);
    EXPECT_EQ(surface->foreColor, QColor(255, 0, 0));
    EXPECT_EQ(surface->backColor, QColor(0, 0, 255));
    EXPECT_FALSE(surface->fontTransparent);

    name = "A Font Nobody Has";
    // The name is passed by reference. When the font is not available, the name is replaced by the
    // font actually used, and the surface reports that same name.
    SetDrawFont("SCR", false, name, size, bold, italic, -1, 0, Red, Blue, 0);
    EXPECT_NE(name, "A Font Nobody Has") << "the nearest font is handed back";
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(surface->fontName(), name);

    FontRecord courier{"Courier New", 9, -1, 0, 0};
    // MatchFont rewrites the record in place. Here only the name is replaced; the bold value -1
    // stays.
    MatchFont(&canvas, courier);
    EXPECT_EQ(courier.name, "Liberation Mono");
    EXPECT_EQ(courier.bold, -1);
}

TEST(QZ_DRAW_MOD, IniValuesAsTextOrNumber) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("QZPRN.INI");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The [otra] section also has a Copies key. Reading 2 rather than 9 shows that a lookup stays
    // inside its own section.
    f.write("[Impresora]\r\nPrinter = \"Oficina\"\r\nCopies=2\r\nScale=12abc\r\nEmpty=\r\nLong=" +
            QByteArray(300, 'x') + "\r\n[otra]\r\nCopies=9\r\n");
    f.close();
    struct TextCase {
        const char* section;
        const char* key;
        const char* def;
        QString value;
    };
    // Section and key match regardless of case, and surrounding quotes are removed. An empty value
    // or a missing key gives the default, and a long value is cut to 255 characters.
    const TextCase texts[] = {
        {"Impresora", "Printer", "-", "Oficina"},     {"IMPRESORA", "printer", "-", "Oficina"},
        {"Impresora", "Empty", "def", "def"},         {"Impresora", "Missing", "def", "def"},
        {"Impresora", "Long", "", QString(255, 'x')},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(ReadIniValue(ini, c.section, c.key, QString(c.def)), c.value) << c.key;
    EXPECT_EQ(ReadIniValue(ini, "Impresora", "Copies", Integer(1)), 2);
    // Only the leading digits of "12abc" are read. An empty value or a missing file falls back to
    // the default.
    EXPECT_EQ(ReadIniValue(ini, "Impresora", "Scale", Integer(0)), 12);
    EXPECT_EQ(ReadIniValue(ini, "Impresora", "Empty", Integer(7)), 7);
    EXPECT_EQ(ReadIniValue(dir.filePath("none.ini"), "Impresora", "Copies", Integer(5)), 5);
}

TEST(QZ_DRAW_MOD, PrinterFromIniSetsTheSystemPrinterUp) {
    QTemporaryDir dir;
    qzrpt::PrinterSeam::redirectToPdf(dir.filePath("printed.pdf"));
    // Ending any document still open leaves the printer surface without a job before this test
    // sets it up.
    PrinterEndDoc();
    const QString ini = dir.filePath("QZPRN.INI");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Listado]\r\nOrientation=2\r\nPaperSize=5\r\nCopies=2\r\nColor=1\r\n");
    f.close();
    // The [Listado] section sets orientation, paper size and colour mode. The checks read these
    // back from the QPrinter.
    EXPECT_EQ(PrinterFromIni(ini, "Listado", "", 2, 1, 9, 16838, 11906, 0, 1, 1, 0, 2, 1), 0);
    QPrinter* printer = PrinterSurface().printer();
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(printer->colorMode(), QPrinter::GrayScale);

    // The file has no [Otra] section, so the custom paper comes from the arguments: 15840 twips
    // divided by 20 is 792 points.
    PrinterFromIni(ini, "Otra", "", 2, 1, 256, 15840, 12240, 0, 1, 1, 0, 2, 1);  // custom paper from twips
    EXPECT_NEAR(printer->pageLayout().pageSize().size(QPageSize::Point).height(), 792, 0.5);

    QString font = "Courier New";
    double size = 10;
    Integer bold = 0, italic = 0;
    SetDrawFont("prn", true, font, size, bold, italic, 0, 0, Black, White, 1);
    // 1440 twips is one inch from the top left of the page.
    DrawTextAt("PRN", 1440, 1440, "Listado por impresora", 0, 0, 0, 5000);
    EXPECT_TRUE(PrinterEndDoc());
    // Ending the document completes the job, so the PDF written by the seam must now hold data.
    EXPECT_TRUE(QFileInfo(dir.filePath("printed.pdf")).size() > 0);
    // Clearing the seam stops later tests from printing into this temporary directory after it has
    // been deleted.
    qzrpt::PrinterSeam::clear();
}

TEST(QZ_DRAW_MOD, PrintToPrnPrintsOneLine) {
    QTemporaryDir dir;
    qzrpt::PrinterSeam::redirectToPdf(dir.filePath("line.pdf"));
    EXPECT_TRUE(PrintToPrn("Una línea"));
    // The seam counts finished jobs, and a single line makes exactly one.
    EXPECT_EQ(qzrpt::PrinterSeam::jobsPrinted(), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("line.pdf")));
    qzrpt::PrinterSeam::clear();
}

TEST(QZ_DRAW_MOD, HtmlFileIsWrittenLineByLineWithItsTextsEscaped) {
    const Integer number = HtmlOpen();
    ASSERT_GT(number, 0);
    EXPECT_EQ(HtmlOpen(), number) << "one file at a time";
    const QString path = HtmlPath();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("_qz"));
    HtmlSection(0, "");
    HtmlStyle("T1", "Courier New", 9, true, false, true, false, "000000", "FFFFFF");
    // The style and font names keep only their letters and digits, so "T2}</STYLE><script>"
    // becomes T2STYLEscript. The colour keeps FF0000. The check shows that nothing in the names
    // can end the STYLE block.
    HtmlStyle("T2}</STYLE><script>", "Arial;}</STYLE>", 8, false, true, false, true, "FF0000zz", "00FF00");
    HtmlSection(1, "Listado <Año> & \"otros\"");
    // The top is the sum of the two offsets, 10 + 5 = 15 px. The markup in the text is escaped,
    // and Ω, which has no Latin-1 byte, is written as &#937;. A final argument of 1 adds a solid
    // 1px border.
    HtmlText("T1", 10, 5, "Razón Social: <b>PEREZ & CIA</b> Ω", 20, 0);
    HtmlText("T2", 30, 0, "Total", 400, 1);
    HtmlSection(2, "");
    HtmlClose();

    const std::vector<const char*> expected = {
        "",
        "<HTML>",
        "<BODY BGCOLOR = \"#FFFFFF\" >",
        "",
        "<HEAD>",
        "<STYLE TYPE=\"text/css\"><!--",
        "#T1 { font: bold underline 9pt Courier New; color: #000000; background-color:#FFFFFF; }",
        "#T2STYLEscript { font: italic strike 8pt ArialSTYLE; color: #FF0000; background-color:#00FF00; }",
        "",
        "--></STYLE>",
        "<TITLE>Listado &lt;A\xf1o&gt; &amp; &quot;otros&quot;</TITLE>",
        "</HEAD>",
        "<P CLAss=hide>",
        "<BODY>",
        "<p><SPAN STYLE=\"position: absolute; top: 15 px; left: 20 px; \"><SPAN ID=T1>Raz\xf3n Social: "
        "&lt;b&gt;PEREZ &amp; CIA&lt;/b&gt; &#937;</SPAN></SPAN>",
        "<p><SPAN STYLE=\"position: absolute; top: 30 px; left: 400 px; border-style: solid; border-width: "
        "1px;\">"
        "<SPAN ID=T2>Total</SPAN></SPAN>",
        "</BODY>",
        "</HTML>",
        "",
    };
    const QStringList lines = htmlLines(path);
    ASSERT_EQ(size_t(lines.size()), expected.size());
    for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], QString::fromLatin1(expected[i])) << i;

    // Once the file is closed, HtmlWrite has no file to write to, so the line count stays the
    // same.
    HtmlWrite("after close");  // nothing is open: nothing is written
    EXPECT_EQ(size_t(htmlLines(path).size()), expected.size());
    ASSERT_GT(HtmlOpen(), 0);
    EXPECT_NE(HtmlPath(), path) << "a new file after the last was closed";
    HtmlClose();
    // The files are not removed by HtmlClose, so the test deletes both.
    QFile::remove(path);
    QFile::remove(HtmlPath());
}
