// The RTF document of a job: sheet, fonts, colours, escapes, the layout of texts and the
// order of pages.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/report/RtfWriter.h"

using namespace qzrpt;

namespace {

// Every test job is an RTF file job on letter portrait paper unless a size and orientation are
// given.
JobRecord job(QPageSize::PageSizeId size = QPageSize::Letter,
              QPageLayout::Orientation o = QPageLayout::Portrait) {
    JobRecord j;
    j.destination = Destination::File;
    j.format = FormatRtf;
    j.documentName = "/tmp/IB2012345678620240100W";
    j.setup.paper = QPageSize(size);
    j.setup.orientation = o;
    return j;
}

TextOp text(const QString& s, Box box, Long align, const QString& font = "Courier New", Long size = 9) {
    TextOp op;
    op.text = s;
    op.box = box;
    op.align = align;
    op.style.fontName = font;
    op.style.size = size;
    return op;
}

// Groups open and close in pairs (escaped braces aside), the document being one group.
bool balanced(const QByteArray& rtf) {
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}' && --depth == 0 && i != rtf.trimmed().size() - 1) return false;
        if (depth < 0) return false;
    }
    return depth == 0;
}

QString doc(const JobRecord& j) {
    // Every document the tests read is first checked for balanced groups; its bytes are taken one
    // for one as Latin-1.
    const QByteArray rtf = rtfDocument(j);
    EXPECT_TRUE(balanced(rtf));
    return QString::fromLatin1(rtf);
}

// The texts of the frames, line breaks kept as "|".
QStringList frameTexts(const QString& rtf) {
    QStringList out;
    // The capture is the text after the frame's control words: [^ ]* skips any further control
    // words up to the space, and the text ends at the closing \par}.
    static const QRegularExpression re("\\\\posx\\d+\\\\posy\\d+\\\\absw\\d+[^ ]* (.*)\\\\par\\}");
    for (auto it = re.globalMatch(rtf); it.hasNext();) out << it.next().captured(1).replace("\\line ", "|");
    return out;
}

}  // namespace

TEST(RtfWriter, SheetOfTheJobsPaperWithoutMargins) {
    struct Case {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        const char* paper;
    };
    // Paper sizes are in twips: letter is 8.5 x 11 inches, so 12240 x 15840, and landscape swaps
    // the two.
    const Case cases[] = {
        {QPageSize::Letter, QPageLayout::Portrait, "\\paperw12240\\paperh15840"},
        {QPageSize::Legal, QPageLayout::Portrait, "\\paperw12240\\paperh20160"},
        {QPageSize::A4, QPageLayout::Portrait, "\\paperw11906\\paperh16838"},
        {QPageSize::Letter, QPageLayout::Landscape, "\\paperw15840\\paperh12240"},
    };
    for (const Case& c : cases) {
        const QString rtf = doc(job(c.size, c.orientation));
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        EXPECT_TRUE(rtf.contains(c.paper)) << c.paper;
        EXPECT_TRUE(rtf.contains("\\margl0\\margr0\\margt0\\margb0"));
        EXPECT_EQ(rtf.contains("\\landscape"), c.orientation == QPageLayout::Landscape);
        EXPECT_TRUE(rtf.trimmed().endsWith("}"));
    }
}

TEST(RtfWriter, TextsAreEscapedAndPlacedInTwips) {
    JobRecord j = job();
    j.pages.resize(1);
    j.pages[0].ops.push_back(text("Año {1} \\ Señor €", {40, 20, 600, 34}, 256, "Times New Roman", 8));
    const QString rtf = doc(j);
    EXPECT_TRUE(rtf.contains("A\\u241\\'f1o \\{1\\} \\\\ Se\\u241\\'f1or \\u8364\\'80")) << rtf.toStdString();
    // A unit is 1/96 inch, which is 15 twips, so 40 and 20 units become 600 and 300.
    EXPECT_TRUE(rtf.contains("\\posx600\\posy300")) << "40 and 20 units of 1/96 inch in twips";
    // Times New Roman is written as Liberation Serif with the asked-for name as the alternative;
    // \fs16 is 8 points, since \fs counts half-points.
    EXPECT_TRUE(rtf.contains("\\f0\\froman\\fcharset0 Liberation Serif{\\*\\falt Times New Roman}"));
    EXPECT_TRUE(rtf.contains("\\fs16"));
}

TEST(RtfWriter, TextsAreLaidOutAsOnPaper) {
    JobRecord j = job();
    j.pages.resize(1);
    const QString name = "PEREZ JUAN CARLOS Y OTROS SOCIEDAD DE HECHO";
    j.pages[0].ops.push_back(text(name, {21, 89, 240, 103}, 0));    // clipped at the box
    j.pages[0].ops.push_back(text(name, {21, 89, 240, 103}, 256));  // not clipped
    // Align 16 is expected to break the text into lines inside its 75-unit box, each break written
    // as \line.
    j.pages[0].ops.push_back(
        text("uno dos tres cuatro cinco seis", {5, 120, 80, 200}, 16, "Times New Roman", 7));
    j.pages[0].ops.push_back(text("   ", {5, 300, 80, 320}, 256));  // nothing to see: no frame
    const QStringList texts = frameTexts(doc(j));
    ASSERT_EQ(texts.size(), 3) << texts.join("\n").toStdString();
    EXPECT_TRUE(name.startsWith(texts[0]));
    EXPECT_LT(texts[0].size(), name.size()) << "cut at the box's right edge";
    EXPECT_EQ(texts[1], name);
    EXPECT_GE(texts[2].count('|'), 1) << texts[2].toStdString();
    EXPECT_EQ(QString(texts[2]).replace('|', ' '), "uno dos tres cuatro cinco seis");
}

TEST(RtfWriter, FramesKeepTheAlignedEdgeAndStayOnTheSheet) {
    struct Case {
        Box box;
        Long align;
        int left, right;  // the frame's edges that must hold, in units; -1 when free
        bool wider;       // the text is wider than the room its box leaves it: so is the frame
    };
    // A box 60 units wide cannot hold the text, so the frame must be wider than 116 units; the
    // 816-unit edge is the letter sheet's width at 96 units per inch.
    const Case cases[] = {
        {{601, 131, 688, 145}, 2, -1, 688, false},  // right-aligned: ends at the box's right edge
        // Left-aligned long text at the right edge: moved left, whole on the sheet.
        {{700, 131, 760, 145}, 256, -1, 816, true},
        // Right-aligned long text at the left edge: moved right, whole on the sheet.
        {{0, 131, 30, 145}, 258, 0, -1, true},
        {{300, 131, 400, 145}, 257, -1, -1, false},  // centred
    };
    for (const Case& c : cases) {
        JobRecord j = job();
        j.pages.resize(1);
        j.pages[0].ops.push_back(text("1234567890.50 PESOS", c.box, c.align));
        const QString rtf = doc(j);
        const auto m = QRegularExpression("\\\\posx(\\d+)\\\\posy\\d+\\\\absw(\\d+)").match(rtf);
        ASSERT_TRUE(m.hasMatch());
        // l and r are in twips, so the expected edges in units are multiplied by 15.
        const int l = m.captured(1).toInt(), r = l + m.captured(2).toInt();
        if (c.left >= 0) {
            EXPECT_EQ(l, c.left * 15) << c.align;
        }
        if (c.right >= 0) {
            EXPECT_EQ(r, c.right * 15) << c.align;
        }
        EXPECT_GE(l, 0);
        EXPECT_LE(r, 816 * 15);
        if (c.wider) {
            EXPECT_GT(r - l, 116 * 15) << c.align;
        }
        // Of the cases only the centred one, 257, has the lowest bit set; its frame must be
        // centred on the box's middle, 350 units, which is 5250 twips.
        if (c.align & 1) {
            EXPECT_NEAR((l + r) / 2.0, 350 * 15, 1);
        }
    }
}

TEST(RtfWriter, ShapesColoursAndPages) {
    JobRecord j = job();
    j.pages.resize(3);
    // The rectangle's 9, 59, 695 and 76 units become 135, 885, 10425 and 1140 twips, matching
    // shpleft, shptop, shpright and shpbottom.
    j.pages[0].ops.push_back(RectOp{{9, 59, 695, 76}, 1, QColor(128, 128, 128), true, QColor(224, 224, 224)});
    j.pages[0].ops.push_back(LineOp{321, 94, 693, 94, 1, Qt::black});
    // The line runs from y 100 up to y 20, so it is written flipped vertically; its width of 2
    // units is 2/96 inch, 19050 EMU at 914400 per inch.
    j.pages[1].ops.push_back(LineOp{10, 100, 50, 20, 2, Qt::black});
    TextOp coloured = text("rojo", {0, 0, 100, 20}, 256);
    coloured.style.color = QColor(255, 0, 0);
    j.pages[2].ops.push_back(coloured);
    const QString rtf = doc(j);
    EXPECT_TRUE(rtf.contains("\\shpleft135\\shptop885\\shpright10425\\shpbottom1140"));
    // Colours are written as blue * 65536 + green * 256 + red: grey 224 gives 14737632 and grey
    // 128 gives 8421504.
    EXPECT_TRUE(rtf.contains("{\\sp{\\sn fillColor}{\\sv 14737632}}")) << "224,224,224 as BGR";
    EXPECT_TRUE(rtf.contains("{\\sp{\\sn lineColor}{\\sv 8421504}}"));
    EXPECT_EQ(rtf.count("{\\sp{\\sn shapeType}{\\sv 20}}"), 2);
    EXPECT_EQ(rtf.count("{\\sp{\\sn fFlipV}{\\sv 1}}"), 1) << "the rising line";
    EXPECT_TRUE(rtf.contains("{\\sp{\\sn lineWidth}{\\sv 19050}}")) << "2 units of 1/96 inch in EMU";
    // The colour table lists only the text colour, red; the shapes' colours are written as values
    // in their properties.
    EXPECT_TRUE(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;}"));
    // A page break goes before each sheet after the first, so three sheets give two.
    EXPECT_EQ(rtf.count("\\pagebb"), 2) << "three sheets";
}

TEST(RtfWriter, PicturesAreEmbeddedAtTheirBoxSize) {
    JobRecord j = job();
    j.pages.resize(1);
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    j.pages[0].ops.push_back(BitmapOp{".\\logo_ktv.jpg", logo, {636, 1, 686, 54}});
    const QString rtf = doc(j);
    // picw and pich are the image's 8 x 4 pixels, while the goal size is the box, 50 x 53 units,
    // which is 750 x 795 twips.
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw8\\pich4\\picwgoal750\\pichgoal795"));
    EXPECT_TRUE(rtf.contains("89504e47")) << "PNG data in hex";
}
