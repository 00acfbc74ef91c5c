// Draws every picture the program names (src/frame/forms/PictureNames.h) into a folder: button
// pictures, toolbar pictures, the legal-documents banners, the links panel's logos, the window
// icon and the backgrounds. One palette and one line weight keep them consistent; button
// pictures are drawn on a 32-unit grid and scaled to their size, on the button face colour, so
// they sit well on a button whether or not the format keeps transparency.
//
// Usage: draw_pictures <folder>   (run through scripts/draw-pictures)
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSet>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>

#include "../src/frame/forms/PictureNames.h"

namespace {

// Palette.
const QColor kFace(0xF0, 0xF0, 0xF0);
// Every picture draws on this palette. Outlines mostly use kInk, and filled shapes take a darker
// shade of their fill for their edge.
const QColor kInk(0x28, 0x32, 0x3F);
const QColor kBlue(0x2F, 0x6F, 0xD6);
const QColor kBlueDark(0x1F, 0x4E, 0x9A);
const QColor kNavy(0x16, 0x32, 0x5C);
const QColor kGreen(0x2E, 0x9D, 0x4A);
const QColor kGreenDark(0x1E, 0x6E, 0x33);
const QColor kRed(0xD2, 0x3A, 0x3A);
const QColor kRedDark(0x8E, 0x1F, 0x1F);
const QColor kAmber(0xE9, 0xA9, 0x20);
const QColor kOrange(0xE0, 0x6A, 0x1B);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFold(0xD8, 0xDE, 0xE6);
const QColor kGrey(0x9A, 0xA5, 0xB1);
const QColor kSteel(0x8C, 0x97, 0xA4);
const QColor kTeal(0x14, 0x86, 0x8C);

QPen ink(double width = 1.2, const QColor& colour = kInk) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QFont sans(double pixelSize, bool bold = true) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// ---- shapes on the 32-unit grid -------------------------------------------------------------

void page(QPainter& p, const QRectF& r, double fold = 5) {
    // Draws the page outline with its top-right corner cut off by fold units, then fills the cut
    // in kFold. The order puts the turned corner on top of the outline's edge.
    QPainterPath outline;
    outline.moveTo(r.left(), r.top());
    outline.lineTo(r.right() - fold, r.top());
    outline.lineTo(r.right(), r.top() + fold);
    outline.lineTo(r.right(), r.bottom());
    outline.lineTo(r.left(), r.bottom());
    outline.closeSubpath();
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.setBrush(kFold);
    p.drawPath(corner);
}

void textLines(QPainter& p, double left, double right, double top, int count, double step = 3.2) {
    p.setPen(ink(1.1, kGrey));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * step), QPointF(right - (i % 2) * 3, top + i * step));
}

// The circle's edge is its fill darkened by 150, which gives two thirds of the fill's brightness.
void badge(QPainter& p, const QPointF& centre, double radius, const QColor& fill) {
    p.setPen(ink(1.2, fill.darker(150)));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

void plusBadge(QPainter& p, const QPointF& c) {
    // The white cross spans 6.6 units each way inside a 13-unit green circle.
    badge(p, c, 6.5, kGreen);
    p.setPen(ink(2.2, kPaper));
    p.drawLine(QPointF(c.x() - 3.3, c.y()), QPointF(c.x() + 3.3, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 3.3), QPointF(c.x(), c.y() + 3.3));
}

void letterBadge(QPainter& p, const QPointF& c, const QString& letter, const QColor& fill) {
    badge(p, c, 6.5, fill);
    p.setPen(kPaper);
    p.setFont(sans(9));
    // The letter is centred in the 13-unit square around the badge's circle.
    p.drawText(QRectF(c.x() - 6.5, c.y() - 6.5, 13, 13), Qt::AlignCenter, letter);
}

void magnifier(QPainter& p, const QPointF& c, double r, bool plus) {
    // Every size scales with the lens radius r. The handle runs from 0.72r to 1.75r along the
    // diagonal and is drawn first, so the lens covers its inner end. A white arc from 100° to 170°
    // on a 0.6r circle is the highlight, since drawArc angles are in sixteenths of a degree.
    p.setPen(ink(r * 0.62, QColor(0x5A, 0x46, 0x32)));
    const double d = r * 0.72;
    p.drawLine(QPointF(c.x() + d, c.y() + d), QPointF(c.x() + r * 1.75, c.y() + r * 1.75));
    p.setPen(ink(r * 0.3));
    p.setBrush(QColor(0xDC, 0xEB, 0xFA));
    p.drawEllipse(c, r, r);
    p.setPen(ink(r * 0.16, kPaper));
    p.drawArc(QRectF(c.x() - r * 0.6, c.y() - r * 0.6, r * 1.2, r * 1.2), 100 * 16, 70 * 16);
    if (plus) {
        p.setPen(ink(r * 0.28, kBlueDark));
        p.drawLine(QPointF(c.x() - r * 0.5, c.y()), QPointF(c.x() + r * 0.5, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - r * 0.5), QPointF(c.x(), c.y() + r * 0.5));
    }
}

void arrow(QPainter& p, const QPolygonF& shape, const QColor& fill) {
    p.setPen(ink(1.2, fill.darker(150)));
    p.setBrush(fill);
    p.drawPolygon(shape);
}

QPolygonF downArrow(double cx, double top, double bottom, double half) {
    // Builds an arrow pointing down from top to bottom, with head half-width `half` and shaft
    // half-width 0.45 × half. The head starts 1.1 × half above the tip. For (16, 3, 20, 6.5), that
    // gives a shaft of ±2.925 and a head starting at y 12.85.
    const double shaft = half * 0.45;
    const double head = bottom - half * 1.1;
    return QPolygonF({{cx - shaft, top},
                      {cx + shaft, top},
                      {cx + shaft, head},
                      {cx + half, head},
                      {cx, bottom},
                      {cx - half, head},
                      {cx - shaft, head}});
}

void gear(QPainter& p, const QPointF& c, double r, const QColor& fill) {
    // Places eight teeth 45° apart, each a 0.44r-wide block reaching from 0.65r to 1.25r from the
    // centre, so 0.25r shows past the body. The union with the body is drawn as one outline, and
    // the 0.38r hole is cut out so whatever lies behind shows through it.
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 45);
        teeth.addPolygon(t.map(QPolygonF(QRectF(-r * 0.22, -r * 1.25, r * 0.44, r * 0.6))));
    }
    QPainterPath body;
    body.addEllipse(c, r, r);
    QPainterPath whole = teeth.united(body);
    QPainterPath hole;
    hole.addEllipse(c, r * 0.38, r * 0.38);
    p.setPen(ink(1.0, fill.darker(160)));
    p.setBrush(fill);
    p.drawPath(whole.subtracted(hole));
}

void trashCan(QPainter& p) {
    p.setPen(ink());
    p.setBrush(kSteel);
    // Draws the handle, then the lid, then the tapered body, so each part overlaps the one above
    // it. Three ribs run down the body.
    p.drawRoundedRect(QRectF(13, 4.5, 6, 3), 1, 1);
    p.drawRoundedRect(QRectF(6.5, 7, 19, 3.5), 1, 1);
    QPolygonF body({{8.5, 10.5}, {23.5, 10.5}, {21.8, 27.5}, {10.2, 27.5}});
    p.setBrush(QColor(0xC4, 0xCC, 0xD5));
    p.drawPolygon(body);
    p.setPen(ink(1.3, QColor(0x6B, 0x77, 0x85)));
    for (const double x : {12.8, 16.0, 19.2}) p.drawLine(QPointF(x, 13.5), QPointF(x, 24.8));
}

// Draws the back panel first, then a page sticking out of it, then the front flap last, so the
// flap covers the page's lower half.
void folder(QPainter& p) {
    p.setPen(ink());
    p.setBrush(kAmber.darker(115));
    QPainterPath back;
    back.moveTo(4, 9);
    back.lineTo(12, 9);
    back.lineTo(14, 11.5);
    back.lineTo(28, 11.5);
    back.lineTo(28, 26);
    back.lineTo(4, 26);
    back.closeSubpath();
    p.drawPath(back);
    page(p, QRectF(9, 5.5, 15, 15), 4);
    textLines(p, 11.5, 21, 11, 3, 2.8);
    p.setPen(ink());
    p.setBrush(kAmber);
    p.drawPolygon(QPolygonF({{4, 15}, {28, 15}, {27, 26}, {5, 26}}));
}

// ---- the button pictures -------------------------------------------------------------------

void drawSave(QPainter& p) {
    // Draws the blue body, the label at the top with a dark slot, then a white panel with two text
    // lines.
    p.setPen(ink());
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(5, 5, 22, 22), 2.5, 2.5);
    p.setBrush(QColor(0xDD, 0xE3, 0xEA));
    p.drawRect(QRectF(10, 5, 12, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlueDark);
    p.drawRect(QRectF(17, 6.5, 3, 5));
    p.setPen(ink(1.0));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 16, 14, 11));
    textLines(p, 11, 21, 19.5, 2, 3.5);
}

void drawCancel(QPainter& p) {
    // Each stroke is drawn twice, first 7 wide in dark red and then 4.8 wide in red, so the dark
    // one shows as a 1.1-unit edge. Reversing the order would hide the red.
    for (const auto& [colour, width] : {std::pair{kRedDark, 7.0}, std::pair{kRed, 4.8}}) {
        p.setPen(ink(width, colour));
        p.drawLine(QPointF(9, 9), QPointF(23, 23));
        p.drawLine(QPointF(23, 9), QPointF(9, 23));
    }
}

void drawDelete(QPainter& p) {
    trashCan(p);
}

// Draws a head and a shoulder curve closed along the bottom, with a red badge carrying a white X
// over the lower right.
void drawDeleteTaxpayer(QPainter& p) {
    p.setPen(ink());
    p.setBrush(QColor(0x7D, 0x94, 0xB5));
    p.drawEllipse(QPointF(13, 10), 5, 5);
    QPainterPath shoulders;
    shoulders.moveTo(3.5, 27);
    shoulders.cubicTo(3.5, 17, 22.5, 17, 22.5, 27);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    badge(p, QPointF(23.5, 21.5), 6.5, kRed);
    p.setPen(ink(2.2, kPaper));
    p.drawLine(QPointF(21, 19), QPointF(26, 24));
    p.drawLine(QPointF(26, 19), QPointF(21, 24));
}

void drawSearch(QPainter& p) {
    magnifier(p, QPointF(13, 13), 8, false);
}

void drawSearchList(QPainter& p) {
    page(p, QRectF(4, 3, 17, 22));
    textLines(p, 7, 18, 9, 4);
    magnifier(p, QPointF(19, 19), 5.8, false);
}

void drawZoom(QPainter& p) {
    magnifier(p, QPointF(13, 13), 8.5, true);
}

void drawContinue(QPainter& p) {
    arrow(p, QPolygonF({{4.5, 12}, {16.5, 12}, {16.5, 5.5}, {28, 16}, {16.5, 26.5}, {16.5, 20}, {4.5, 20}}),
          kGreen);
}

void drawDetail(QPainter& p) {
    page(p, QRectF(5, 3, 18, 24));
    textLines(p, 8, 20, 9, 5);
    magnifier(p, QPointF(20, 20), 5.5, false);
}

void drawGenerateReturn(QPainter& p) {
    page(p, QRectF(5, 3, 18, 24));
    textLines(p, 8, 20, 9, 4);
    gear(p, QPointF(22, 22), 5, kAmber);
}

void drawGenerateFile(QPainter& p) {
    page(p, QRectF(4, 3, 18, 24));
    // The "TXT" label is fitted into the page's upper part. The white arrow has no pen, so it
    // reads as a cut-out in the green badge.
    p.setPen(kBlueDark);
    p.setFont(sans(6.5));
    p.drawText(QRectF(4, 8, 18, 8), Qt::AlignCenter, QStringLiteral("TXT"));
    textLines(p, 7, 19, 19, 2);
    badge(p, QPointF(23, 22), 6.5, kGreen);
    p.setBrush(kPaper);
    p.setPen(Qt::NoPen);
    p.drawPolygon(downArrow(23, 17.8, 26.2, 3.6));
}

// The tray's top edge dips between x 9 and 23. The arrow, drawn after the tray, ends inside that
// dip.
void drawImport(QPainter& p) {
    p.setPen(ink());
    p.setBrush(kSteel);
    QPainterPath tray;
    tray.moveTo(4, 18);
    tray.lineTo(9, 18);
    tray.lineTo(11, 22);
    tray.lineTo(21, 22);
    tray.lineTo(23, 18);
    tray.lineTo(28, 18);
    tray.lineTo(28, 28);
    tray.lineTo(4, 28);
    tray.closeSubpath();
    p.drawPath(tray);
    arrow(p, downArrow(16, 3, 20, 6.5), kBlue);
}

// Draws the paper sheet first, so the printer body covers its lower part. The lower sheet and a
// green light go on top.
void drawPrint(QPainter& p) {
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawRect(QRectF(10, 4, 12, 9));
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(4.5, 12, 23, 11), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 19, 14, 9.5));
    textLines(p, 11, 21, 22, 2, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(24, 15.5), 1.4, 1.4);
}

// Draws the pencil in its own frame, with the tip at the origin and the body running up. The
// painter is turned by angle degrees about the tip, and save and restore keep that transform from
// reaching later drawing. Length sets only the body: the cone is 5 units and the eraser 3.5.
void pencil(QPainter& p, const QPointF& tip, double angle, double length) {
    p.save();
    p.translate(tip);
    p.rotate(angle);
    p.setPen(ink(1.0));
    p.setBrush(QColor(0xF1, 0xD2, 0x9A));
    p.drawPolygon(QPolygonF({{0, 0}, {-2.6, -5}, {2.6, -5}}));
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({{0, 0}, {-0.9, -1.7}, {0.9, -1.7}}));
    p.setBrush(kAmber);
    p.drawRect(QRectF(-2.6, -5 - length, 5.2, length));
    p.setBrush(QColor(0xE8, 0x8A, 0x9A));
    p.drawRoundedRect(QRectF(-2.6, -8.5 - length, 5.2, 3.5), 1, 1);
    p.restore();
}

void drawModify(QPainter& p) {
    page(p, QRectF(4, 4, 17, 23));
    textLines(p, 7, 18, 10, 5);
    pencil(p, QPointF(14, 25), 35, 12);
}

void drawNew(QPainter& p) {
    page(p, QRectF(6, 3, 17, 24));
    textLines(p, 9, 20, 9, 3);
    plusBadge(p, QPointF(22.5, 22.5));
}

void drawPresented(QPainter& p) {
    // The check mark has no brush, so the polyline is not filled in as a triangle.
    badge(p, QPointF(16, 16), 12.5, kGreen);
    p.setPen(ink(4.2, kPaper));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{9.5, 16.5}, {14, 21}, {22.5, 11}}));
}

void drawRectify(QPainter& p) {
    page(p, QRectF(5, 3, 17, 24));
    textLines(p, 8, 19, 9, 3);
    letterBadge(p, QPointF(22.5, 22.5), QStringLiteral("R"), kOrange);
}

void drawRefresh(QPainter& p) {
    // Two 125° arcs on the ring leave gaps at the left and right, and each gap holds an arrowhead.
    // The arcs run from 40° to 165° and from 220° to 345°.
    const QRectF ring(7, 7, 18, 18);
    p.setPen(ink(3.2, kBlue));
    p.setBrush(Qt::NoBrush);
    p.drawArc(ring, 40 * 16, 125 * 16);
    p.drawArc(ring, 220 * 16, 125 * 16);
    p.setPen(ink(1.0, kBlueDark));
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({{3, 14.5}, {11, 14.5}, {7, 20.5}}));    // heading down on the left
    p.drawPolygon(QPolygonF({{21, 17.5}, {29, 17.5}, {25, 11.5}}));  // heading up on the right
}

void drawSelect(QPainter& p) {
    // Uses the same two-pass stroke as the cancel picture: dark green and wide first, then a
    // narrower green.
    for (const auto& [colour, width] : {std::pair{kGreenDark, 6.6}, std::pair{kGreen, 4.4}}) {
        p.setPen(ink(width, colour));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{6.5, 17}, {13, 23.5}, {25.5, 8.5}}));
    }
}

void drawWorkWithReturns(QPainter& p) {
    folder(p);
}

void drawRichText(QPainter& p) {
    page(p, QRectF(6, 3, 20, 26));
    textLines(p, 9, 22, 8.5, 3, 3);
    p.setPen(ink(1.0, kBlueDark));
    p.setBrush(kBlue);
    // The blue band covers the page's lower text area and reaches past its left edge, with "RTF"
    // in white.
    p.drawRect(QRectF(4, 17, 20, 9));
    p.setPen(kPaper);
    p.setFont(sans(7.5));
    p.drawText(QRectF(4, 17, 20, 9), Qt::AlignCenter, QStringLiteral("RTF"));
}

void drawCut(QPainter& p) {
    p.setPen(ink(2.0));
    // Draws the blades first, then the red handles over their lower ends.
    p.drawLine(QPointF(12, 19.5), QPointF(21.5, 4));
    p.drawLine(QPointF(20, 19.5), QPointF(10.5, 4));
    p.setPen(ink(2.4, kRed));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 23.5), 4, 4);
    p.drawEllipse(QPointF(22, 23.5), 4, 4);
}

void drawCopy(QPainter& p) {
    // Draws the back page first, so the second page overlaps it.
    page(p, QRectF(4, 3, 15, 19), 4);
    textLines(p, 6.5, 15, 8, 3);
    page(p, QRectF(13, 10, 15, 19), 4);
    textLines(p, 15.5, 24, 16, 3);
}

void drawPaste(QPainter& p) {
    p.setPen(ink());
    p.setBrush(QColor(0xB0, 0x7D, 0x48));
    p.drawRoundedRect(QRectF(4, 5, 18, 23), 2, 2);
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(9, 3, 8, 4.5), 1, 1);
    page(p, QRectF(13, 12, 15, 17), 4);
    textLines(p, 15.5, 24, 18, 3);
}

void drawPaint(QPainter& p) {
    // Rotates the brush 40° about (17, 15) inside save and restore. The paint drop is drawn after
    // restore, so it stays flat under the brush.
    p.save();
    p.translate(17, 15);
    p.rotate(40);
    p.setPen(ink(1.0));
    p.setBrush(QColor(0xB0, 0x7D, 0x48));
    p.drawRoundedRect(QRectF(-2, -14, 4, 13), 1.5, 1.5);
    p.setBrush(kSteel);
    p.drawRect(QRectF(-3, -1.5, 6, 4));
    p.setBrush(kBlue);
    QPainterPath bristles;
    bristles.moveTo(-3, 2.5);
    bristles.lineTo(3, 2.5);
    bristles.quadTo(3, 9, 0, 11);
    bristles.quadTo(-3, 9, -3, 2.5);
    p.drawPath(bristles);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(7, 27), 3.5, 1.6);
}

void drawHelp(QPainter& p) {
    badge(p, QPointF(16, 16), 12.5, kBlue);
    p.setPen(kPaper);
    // The "?" is fitted into a 25-unit box centred on the 12.5-radius badge.
    p.setFont(sans(19));
    p.drawText(QRectF(3.5, 3.5, 25, 25), Qt::AlignCenter, QStringLiteral("?"));
}

// ---- whole pictures --------------------------------------------------------------------------

using Painter = std::function<void(QPainter&, const QSize&)>;

Painter onGrid(void (*draw)(QPainter&)) {
    // Fills the face colour first. save turns every picture but .ico into RGB32, which drops
    // alpha, so this fill is what shows around the drawing. The scale maps 32 units onto the
    // picture: 0.6875 for 22 px, 0.75 for 24 px.
    return [draw](QPainter& p, const QSize& size) {
        p.fillRect(QRect(QPoint(0, 0), size), kFace);
        p.scale(size.width() / 32.0, size.height() / 32.0);
        draw(p);
    };
}

QFont fitted(const QString& text, double maxWidth, double pixelSize, bool bold = true) {
    // Shrinks the font 1 px at a time until the text fits maxWidth, but never below 7 px, so long
    // text can still overflow. The size may be fractional: a 28-px banner starts at 12.88, which
    // sans rounds to 13, then tries 11.88, which it rounds to 12.
    QFont f = sans(pixelSize, bold);
    while (pixelSize > 7 && QFontMetricsF(f).horizontalAdvance(text) > maxWidth) f = sans(--pixelSize, bold);
    return f;
}

// A document button of the legal-documents panel: a seal-marked page and the document's name.
Painter banner(const QString& text) {
    return [text](QPainter& p, const QSize& size) {
        // Draws the gradient left to right and the border inset by half a pixel, so a 1-px line
        // lands on whole pixels. The page icon is scaled by height/32, which is 0.875 at 28 px,
        // and shifted 2 px right. The text starts at height + 4, so a 200 × 28 banner leaves 200 −
        // 32 − 4 = 164 px for the name.
        const QRectF r(0, 0, size.width(), size.height());
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, kPaper);
        g.setColorAt(1, QColor(0xE2, 0xEA, 0xF5));
        p.fillRect(r, g);
        p.setPen(ink(1.0, QColor(0x8F, 0xA6, 0xC4)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        p.save();
        const double s = size.height() / 32.0;
        p.translate(2, 0);
        p.scale(s, s);
        page(p, QRectF(6, 3, 17, 25));
        textLines(p, 9, 19, 9, 3);
        badge(p, QPointF(18.5, 22), 5, kRed);
        p.restore();
        const double textLeft = size.height() + 4;
        const QRectF textBox(textLeft, 0, size.width() - textLeft - 4, size.height());
        p.setPen(kNavy);
        p.setFont(fitted(text, textBox.width(), size.height() * 0.46));
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text);
    };
}

// The frame every link logo shares: white card, border and caption in the logo's colour.
void logoCard(QPainter& p, const QSize& size, const QColor& colour, const QString& caption) {
    // The caption sits in a 16-px band 4 px above the bottom edge, fitted to the width less 12 px
    // from 11 px down.
    const QRectF r(0, 0, size.width(), size.height());
    p.fillRect(r, kPaper);
    p.setPen(ink(2.0, colour));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 8, 8);
    p.setPen(colour);
    p.setFont(fitted(caption, size.width() - 12, 11));
    p.drawText(QRectF(0, size.height() - 20, size.width(), 16), Qt::AlignCenter, caption);
}

void shield(QPainter& p, const QRectF& r) {
    // The outline has a flat top and straight sides down to 55% of the height, then curves to a
    // point at the bottom centre. The sky, sun and hills are clipped to it. The outline is stroked
    // after restore, so the clip does not cut off half the stroke.
    QPainterPath outline;
    outline.moveTo(r.left(), r.top());
    outline.lineTo(r.right(), r.top());
    outline.lineTo(r.right(), r.top() + r.height() * 0.55);
    outline.quadTo(r.right(), r.bottom() - r.height() * 0.1, r.center().x(), r.bottom());
    outline.quadTo(r.left(), r.bottom() - r.height() * 0.1, r.left(), r.top() + r.height() * 0.55);
    outline.closeSubpath();
    p.save();
    p.setClipPath(outline);
    p.fillRect(r, QColor(0x8C, 0xC4, 0xEC));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xB9, 0x2B));
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.42), r.width() * 0.16, r.width() * 0.16);
    p.setBrush(QColor(0x3C, 0x8D, 0x4E));
    QPainterPath hills;
    hills.moveTo(r.left(), r.top() + r.height() * 0.68);
    hills.quadTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.5, r.center().x(),
                 r.top() + r.height() * 0.66);
    hills.quadTo(r.right() - r.width() * 0.25, r.top() + r.height() * 0.52, r.right(),
                 r.top() + r.height() * 0.64);
    hills.lineTo(r.right(), r.bottom());
    hills.lineTo(r.left(), r.bottom());
    hills.closeSubpath();
    p.drawPath(hills);
    p.restore();
    p.setPen(ink(2.0, kNavy));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

void provinceLogo(QPainter& p, const QSize& size) {
    logoCard(p, size, kNavy, QStringLiteral("TAREL"));
    // The shield is 44 wide, centred across the card, and 50 tall from y 8.
    shield(p, QRectF(size.width() / 2.0 - 22, 8, 44, 50));
}

void monogram(QPainter& p, const QPointF& c, double r, const QColor& fill, const QColor& text) {
    // Pen widths and the text size scale with r. The inner ring is at 0.84r, and the text is 0.6r
    // with its box the circle's square.
    p.setPen(ink(r * 0.06, fill.darker(140)));
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
    p.setPen(ink(r * 0.04, text));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.84, r * 0.84);
    p.setPen(text);
    p.setFont(sans(r * 0.6));
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("KTV"));
}

void agencyLogo(QPainter& p, const QSize& size) {
    logoCard(p, size, kNavy, QStringLiteral("KORVAT"));
    monogram(p, QPointF(size.width() / 2.0, 33), 25, kNavy, kPaper);
}

Painter textLogo(const QString& word, const QColor& colour) {
    // The word is fitted from 26 px down to the width less 16 and centred above the caption band.
    // The rule sits 24 px above the bottom, just over the caption.
    return [word, colour](QPainter& p, const QSize& size) {
        logoCard(p, size, colour, QStringLiteral("Sitio web"));
        p.setPen(colour);
        p.setFont(fitted(word, size.width() - 16, 26));
        p.drawText(QRectF(0, 8, size.width(), size.height() - 30), Qt::AlignCenter, word);
        p.setPen(ink(2.0, colour));
        p.drawLine(QPointF(18, size.height() - 24), QPointF(size.width() - 18, size.height() - 24));
    };
}

void background(QPainter& p, const QSize& size) {
    // Draws 45° lines from (x, bottom) to (x + height, 0) every 28 px. Starting x at −height lets
    // lines whose lower end lies left of the image still cross its top-left corner.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xF7, 0xF9, 0xFC));
    g.setColorAt(1, QColor(0xE1, 0xE8, 0xF1));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    p.setPen(QPen(QColor(255, 255, 255, 110), 2));
    for (int x = -size.height(); x < size.width(); x += 28)
        p.drawLine(x, size.height(), x + size.height(), 0);
}

void menuPicture(QPainter& p, const QSize& size) {
    const double w = size.width();
    const double h = size.height();
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x14, 0x30, 0x5A));
    g.setColorAt(1, QColor(0x2C, 0x5C, 0x9A));
    p.fillRect(QRectF(0, 0, w, h), g);
    p.setBrush(Qt::NoBrush);
    // Six translucent 14-px rings have radii from 102 to 312. They are centred at 36% of the
    // height, just below the monogram at 33%.
    for (int i = 1; i <= 6; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 18), 14));
        p.drawEllipse(QPointF(w * 0.5, h * 0.36), 60.0 + i * 42, 60.0 + i * 42);
    }
    monogram(p, QPointF(w * 0.5, h * 0.33), 62, kPaper, kNavy);
    p.setPen(kPaper);
    p.setFont(sans(17, false));
    p.drawText(QRectF(0, h * 0.56, w, 26), Qt::AlignCenter, QStringLiteral("Dirección Provincial de Korvat"));
    p.setFont(fitted(QStringLiteral("Impuesto sobre los Ingresos Brutos"), w - 40, 28));
    p.drawText(QRectF(0, h * 0.63, w, 40), Qt::AlignCenter,
               QStringLiteral("Impuesto sobre los Ingresos Brutos"));
    p.setPen(QColor(0xF2, 0xC1, 0x4E));
    p.setFont(sans(18));
    p.drawText(QRectF(0, h * 0.74, w, 28), Qt::AlignCenter, QStringLiteral("Declaración Jurada Mensual"));
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(sans(13, false));
    p.drawText(QRectF(0, h - 40, w, 24), Qt::AlignCenter,
               QStringLiteral("Gobierno de la Provincia de Tarel"));
}

void determinationStrip(QPainter& p, const QSize& size) {
    // The gradient is light in the middle and the same colour at both ends.
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(0xB8, 0xCC, 0xE4));
    g.setColorAt(0.5, QColor(0xE6, 0xEE, 0xF8));
    g.setColorAt(1, QColor(0xB8, 0xCC, 0xE4));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    p.setPen(ink(1.0, QColor(0x8F, 0xA6, 0xC4)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
}

void returnForm(QPainter& p, const QSize& size) {
    const double w = size.width();
    const double h = size.height();
    // Draws a navy frame with a 30-px header band, then three rows of field pairs at y 46, 64 and
    // 82.
    p.fillRect(QRectF(0, 0, w, h), kPaper);
    p.setPen(ink(1.0, kNavy));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6.5, 6.5, w - 13, h - 13));
    p.fillRect(QRectF(7, 7, w - 14, 30), kNavy);
    p.setPen(kPaper);
    p.setFont(sans(13));
    p.drawText(QRectF(7, 7, w - 14, 30), Qt::AlignCenter, QStringLiteral("DDJJ MENSUAL"));
    p.setPen(ink(1.0, kGrey));
    for (int row = 0; row < 3; ++row) {
        const double y = 46 + row * 18;
        p.drawRect(QRectF(14, y, w * 0.45, 12));
        p.drawRect(QRectF(w * 0.55, y, w * 0.45 - 14, 12));
    }
    const double tableTop = 104;
    p.fillRect(QRectF(14, tableTop, w - 28, 12), QColor(0xE1, 0xE8, 0xF1));
    for (int row = 0; row <= 7; ++row)
        p.drawLine(QPointF(14, tableTop + row * 14), QPointF(w - 14, tableTop + row * 14));
    for (const double x : {14.0, w * 0.5, w * 0.72, w - 14})
        p.drawLine(QPointF(x, tableTop), QPointF(x, tableTop + 98));
    p.drawLine(QPointF(w * 0.5, h - 30), QPointF(w - 20, h - 30));
}

void windowIcon(QPainter& p, const QSize& size) {
    const double s = size.width();
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    // The letter's box is raised by 6% of the size, leaving room for the bar at 80% to 87% of the
    // height.
    p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s * 0.18, s * 0.18);
    p.setPen(kPaper);
    p.setFont(sans(s * 0.7));
    p.drawText(QRectF(0, -s * 0.06, s, s), Qt::AlignCenter, QStringLiteral("K"));
    p.fillRect(QRectF(s * 0.22, s * 0.8, s * 0.56, s * 0.07), QColor(0xF2, 0xC1, 0x4E));
}

// The name is both the output file name and, through its suffix, the image format save uses.
struct Picture {
    QString name;
    QSize size;
    Painter draw;
};

// Strips a leading ".\" from a listed name, so the list and the drawn names compare as bare file
// names.
QString plainName(std::string_view listed) {
    QString name = QString::fromUtf8(listed.data(), qsizetype(listed.size()));
    if (name.startsWith(QLatin1String(".\\"))) name.remove(0, 2);
    return name;
}

// Every name here must match a listed one once both are lower-cased. Sizes are in pixels. Grid
// pictures of any size are scaled from 32 units by onGrid.
QList<Picture> pictures() {
    const QSize button(32, 32);
    const QSize small(22, 22);
    const QSize tool(24, 24);
    const QSize docButton(200, 28);
    const QSize logo(100, 80);
    return {
        {"Grabar.jpg", button, onGrid(drawSave)},
        {"Cancelar2.bmp", button, onGrid(drawCancel)},
        {"Borrar2.bmp", button, onGrid(drawDelete)},
        {"Borrar_p1.jpg", button, onGrid(drawDeleteTaxpayer)},
        {"Buscar4.jpg", small, onGrid(drawSearch)},
        {"Buscar3.jpg", small, onGrid(drawSearchList)},
        {"Continuar1.bmp", button, onGrid(drawContinue)},
        {"Detalle.jpg", button, onGrid(drawDetail)},
        {"GenerarArchivo.jpg", button, onGrid(drawGenerateReturn)},
        {"Generar Archivo1.bmp", button, onGrid(drawGenerateFile)},
        {"Importar.jpg", button, onGrid(drawImport)},
        {"Imprimir1.bmp", button, onGrid(drawPrint)},
        {"Modificar2.jpg", button, onGrid(drawModify)},
        {"Nuevo1.bmp", button, onGrid(drawNew)},
        {"Presentada2.bmp", QSize(20, 20), onGrid(drawPresented)},
        {"Rectificativa2.bmp", button, onGrid(drawRectify)},
        {"Refrescar1.jpg", button, onGrid(drawRefresh)},
        {"Seleccionar.jpg", button, onGrid(drawSelect)},
        {"Trabajar con DDJJ1.bmp", button, onGrid(drawWorkWithReturns)},
        {"Word2007.bmp", button, onGrid(drawRichText)},
        {"Zoom1.jpg", button, onGrid(drawZoom)},
        {"1Codi.jpg", docButton, banner(QStringLiteral("Código Fiscal"))},
        {"1Ley Fiscal.jpg", docButton, banner(QStringLiteral("Ley Fiscal"))},
        {"1DectReg.jpg", docButton, banner(QStringLiteral("Decreto Reglamentario"))},
        {"1ResolGral.jpg", docButton, banner(QStringLiteral("Resolución General"))},
        {"Nomenclador.jpg", docButton, banner(QStringLiteral("Nomenclador"))},
        {"1Estruct. Import.jpg", docButton, banner(QStringLiteral("Estructuras de Importación"))},
        {"logoTarel.jpg", logo, provinceLogo},
        {"logo_ktv.jpg", logo, agencyLogo},
        {"logo_afip.jpg", logo, textLogo(QStringLiteral("AFIP"), kBlueDark)},
        {"logo_Anses.JPG", logo, textLogo(QStringLiteral("ANSES"), kTeal)},
        {"Cut.bmp", tool, onGrid(drawCut)},
        {"Copy.bmp", tool, onGrid(drawCopy)},
        {"Paste.bmp", tool, onGrid(drawPaste)},
        {"Paint.bmp", tool, onGrid(drawPaint)},
        {"Help.bmp", tool, onGrid(drawHelp)},
        {"logo-Pamox1.jpg", QSize(640, 451), menuPicture},
        {"DETERMINACION.jpg", QSize(47, 218), determinationStrip},
        {"FormularioDDJJ.jpg", QSize(200, 260), returnForm},
        {"Fondo.jpg", QSize(800, 600), background},
        {"korvat.ico", QSize(48, 48), windowIcon},
    };
}

bool save(const QImage& image, const QString& path) {
    // The suffix picks the writer's format, with "jpg" mapped to "jpeg" and given quality 95. Only
    // .ico keeps the alpha channel. On failure the path and the writer's error go to stderr and
    // false is returned.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QImageWriter writer(path, suffix == "jpg" ? "jpeg" : suffix.toLatin1());
    if (suffix == "jpg") writer.setQuality(95);
    const QImage out = suffix == "ico" ? image : image.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(out)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 on a name mismatch or a failed write, and 0 when every
// picture is written.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QList<Picture> all = pictures();

    // Every name the program uses must be drawn here, and nothing else.
    QSet<QString> drawn;
    // Names are compared lower-cased, so "logo_Anses.JPG" matches a listed name in any case.
    for (const auto& pic : all) drawn.insert(pic.name.toLower());
    int missing = 0;
    QSet<QString> listed;
    // Checks both directions: a listed name with no drawing and a drawing that is not listed each
    // count. If either occurs, no file is written.
    for (const auto name : qzpictures::kAll) {
        listed.insert(plainName(name).toLower());
        if (!drawn.contains(plainName(name).toLower())) {
            std::fprintf(stderr, "no drawing for %s\n", qPrintable(plainName(name)));
            ++missing;
        }
    }
    for (const auto& pic : all)
        if (!listed.contains(pic.name.toLower())) {
            std::fprintf(stderr, "%s is drawn but not listed in PictureNames.h\n", qPrintable(pic.name));
            ++missing;
        }
    if (missing) return 1;

    int failed = 0;
    for (const auto& pic : all) {
        // Each image starts fully transparent, and every painter fills its own background.
        QImage image(pic.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            pic.draw(p, pic.size);
        }
        if (!save(image, folder.filePath(pic.name))) ++failed;
    }
    // The count printed leaves out the pictures whose write failed.
    std::printf("%lld pictures written to %s\n", static_cast<long long>(all.size() - failed), argv[1]);
    return failed ? 1 : 0;
}
