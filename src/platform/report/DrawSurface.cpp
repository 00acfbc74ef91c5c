/*
 * Draws text, lines, boxes and pictures on an image or a printer, taking positions in twips (1440
 * per inch) and turning them into pixels with the device's logical DPI. painter() starts a single
 * painter on that device when first needed; on an image done() ends it after each drawing, so the
 * image is complete between calls, while on a printer it stays open across pages until endDoc.
 * Drawing moves the current position like a pen. A printer that failed to begin is remembered, so
 * later drawing is skipped until endDoc reports the failure and clears it.
 */
#include "platform/report/DrawSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "platform/system/FontMap.h"

namespace qzrpt {

namespace {
constexpr double TwipsPerInch = 1440.0;
}

DrawSurface::DrawSurface(QImage* canvas) : canvas_(canvas) {}

DrawSurface::DrawSurface(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

DrawSurface::~DrawSurface() {
    if (painter_ && painter_->isActive()) painter_->end();
}

QPaintDevice* DrawSurface::device() const {
    // The device is whichever one the constructor was given.
    return printer_ ? static_cast<QPaintDevice*>(printer_.get()) : static_cast<QPaintDevice*>(canvas_);
}

QStringList DrawSurface::fonts() const {
    return QFontDatabase::families();
}

// The mapped family is what must be installed, matched in any case; the stored name is the one
// asked for, and font() maps it again. A size of 0 or less keeps the size set before.
bool DrawSurface::setFont(const QString& name, double size) {
    const QString family = qzsys::mappedFontFamily(name);
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return false;
    fontName_ = name.trimmed();
    fontSize_ = size > 0 ? size : fontSize_;
    return true;
}

QFont DrawSurface::font() const {
    return qzsys::mappedFont(fontName_, fontSize_, fontBold, fontItalic, fontUnderline, fontStrikethru);
}

double DrawSurface::toPxX(double twips) const {
    // For example, 1440 twips at 96 dpi give 96 pixels.
    return twips * device()->logicalDpiX() / TwipsPerInch;
}

double DrawSurface::toPxY(double twips) const {
    return twips * device()->logicalDpiY() / TwipsPerInch;
}

double DrawSurface::textWidth(const QString& text) const {
    const QFontMetricsF fm(font(), device());
    // Measured in device pixels, then turned back into twips: 48 pixels at 96 dpi are 720 twips.
    return fm.horizontalAdvance(text) * TwipsPerInch / device()->logicalDpiX();
}

double DrawSurface::textHeight(const QString&) const {
    // The text is not measured: the height is one line of the current font.
    const QFontMetricsF fm(font(), device());
    return fm.height() * TwipsPerInch / device()->logicalDpiY();
}

QPainter* DrawSurface::painter() {
    if (!painter_) painter_ = std::make_unique<QPainter>();
    if (!painter_->isActive()) {
        if (printerFailed_ || !device() || !painter_->begin(device())) {
            // Only a printer's failure is remembered; an image whose painter could not begin is
            // tried again at the next call.
            printerFailed_ = printerFailed_ || isPrinter();
            return nullptr;
        }
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return painter_.get();
}

void DrawSurface::done() {
    // A bitmap is left complete after every drawing; the printer's document stays open.
    if (!isPrinter() && painter_ && painter_->isActive()) painter_->end();
}

void DrawSurface::print(const QString& text) {
    // The height is taken before drawing, so the position still moves down a line when nothing can
    // be painted.
    const double height = textHeight(text);
    if (QPainter* p = painter()) {
        p->setFont(font());
        const QFontMetricsF fm(font(), device());
        const QRectF area(toPxX(currentX), toPxY(currentY), fm.horizontalAdvance(text), fm.height());
        if (!fontTransparent) p->fillRect(area, backColor);
        p->setPen(foreColor);
        p->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        done();
    }
    currentX = 0;
    currentY += height;
}

void DrawSurface::line(double x1, double y1, double x2, double y2, const QColor& color) {
    if (QPainter* p = painter()) {
        // The pen is at least 1 pixel wide, even when drawWidth is 0 or less.
        p->setPen(QPen(color, std::max(1, drawWidth), Qt::SolidLine, Qt::FlatCap));
        p->drawLine(QPointF(toPxX(x1), toPxY(y1)), QPointF(toPxX(x2), toPxY(y2)));
        done();
    }
    currentX = x2;
    currentY = y2;
}

void DrawSurface::box(double x1, double y1, double x2, double y2, const QColor& color, bool filledWithColor) {
    if (QPainter* p = painter()) {
        // Normalizing lets the corners come in any order.
        const QRectF r = QRectF(QPointF(toPxX(x1), toPxY(y1)), QPointF(toPxX(x2), toPxY(y2))).normalized();
        // A box filled with its outline colour ignores fillStyle; otherwise only fillStyle 0 fills
        // it with fillColor.
        if (filledWithColor)
            p->fillRect(r, color);
        else if (fillStyle == 0)
            p->fillRect(r, fillColor);
        p->setPen(QPen(color, std::max(1, drawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r);
        done();
    }
    currentX = x2;
    currentY = y2;
}

void DrawSurface::paintPicture(const QImage& image, double x, double y, double width, double height) {
    if (image.isNull()) return;
    if (QPainter* p = painter()) {
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
        p->drawImage(QRectF(toPxX(x), toPxY(y), toPxX(width), toPxY(height)), image);
        done();
    }
}

bool DrawSurface::newPage() {
    if (!isPrinter()) return false;
    // The document is started first when nothing has been drawn yet; a start that fails gives
    // false.
    if (!painter()) return false;
    return printer_->newPage();
}

bool DrawSurface::endDoc() {
    if (!isPrinter()) return false;
    const bool failed = printerFailed_;
    printerFailed_ = false;
    // With no open painter, the result only reports whether the printer failed to start.
    if (!painter_ || !painter_->isActive()) return !failed;
    return painter_->end();
}

}  // namespace qzrpt
