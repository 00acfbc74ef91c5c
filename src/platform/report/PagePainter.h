// Plays a recorded page onto a QPainter whose origin is the top-left corner of the sheet.
// Units are scaled to the device by its resolution, so the same page comes out alike on the
// printer, the preview, a PDF file and a bitmap; font sizes stay in points.
//
// A text is never lost off the sheet: one free to run past its box (AlignNoClip) runs past it
// on the side its alignment leaves open, and where that would take it over an edge of the
// sheet (a number right-aligned in a box at the left edge, wider than the box) it is moved
// onto the sheet, measured on the device it is drawn on. A clipped text stays in its box.
// Measuring is a second layout of the text, so it is done only for a text that could reach
// an edge: most stay well inside the sheet by a cheap bound on their width.
#pragma once

#include <QPainter>

#include "platform/report/ReportTypes.h"

namespace qzrpt {

class PagePainter {
public:
    // devDpiX/devDpiY: the painter's device pixels per inch.
    PagePainter(QPainter& painter, const PageSetup& setup, double devDpiX, double devDpiY);
    // For a device whose resolution the painter knows (printer, PDF writer, image).
    PagePainter(QPainter& painter, const PageSetup& setup);

    void paint(const Page& page);

    QRectF toDevice(const Box& box) const;
    QPointF toDevice(double x, double y) const;
    double penWidth(Long pen) const;

    // The font a text style is drawn with (installed family, size in points).
    static QFont fontFor(const TextStyle& style);
    // The Qt text flags for a report's alignment flags.
    static int qtFlags(Long align);
    // Where a text `width` wide that its alignment starts at `left` starts on a sheet
    // `sheetWidth` wide: moved inward where it would cross an edge, else where it is.
    static double leftOnSheet(double left, double width, double sheetWidth);
    // Whether a text drawn in `style` (the painter's font being fontFor(style)) with these Qt
    // flags in `box` (device units) is sure to lie on the sheet unmeasured; false when unsure.
    bool surelyOnSheet(const QRectF& box, int flags, const TextStyle& style, const QString& text) const;

private:
    void paintText(const TextOp& op);
    void paintLine(const LineOp& op);
    void paintRect(const RectOp& op);
    void paintBitmap(const BitmapOp& op);

    QPainter& p_;
    double sx_, sy_;
    double sheetWidth_;  // in device units
    int fontDpi_;        // of the painter's device, which its fonts are laid out for
};

}  // namespace qzrpt
