// Plays a recorded page onto a QPainter whose origin is the top-left corner of the sheet.
// Units are scaled to the device by its resolution, so the same page comes out alike on the
// printer, the preview, a PDF file and a bitmap; font sizes stay in points.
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

private:
    void paintText(const TextOp& op);
    void paintLine(const LineOp& op);
    void paintRect(const RectOp& op);
    void paintBitmap(const BitmapOp& op);

    QPainter& p_;
    double sx_, sy_;
};

}  // namespace qzrpt
