#include "platform/report/PagePainter.h"

#include <QPaintDevice>
#include <algorithm>
#include <type_traits>

#include "platform/system/FontMap.h"

namespace qzrpt {

namespace {
// A report unit is a whole device pixel of the original engine; its centre lies half a unit
// from its corner. Lines and borders are stroked through those centres so that a 1-unit rule
// covers the same pixels on every device.
constexpr double HalfUnit = 0.5;
}  // namespace

PagePainter::PagePainter(QPainter& painter, const PageSetup& setup, double devDpiX, double devDpiY)
    : p_(painter),
      sx_(devDpiX / setup.unitsPerInchX),
      sy_(devDpiY / setup.unitsPerInchY),
      sheetWidth_(setup.sheetUnits().width() * sx_) {}

PagePainter::PagePainter(QPainter& painter, const PageSetup& setup)
    : PagePainter(painter, setup, painter.device()->logicalDpiX(), painter.device()->logicalDpiY()) {}

QRectF PagePainter::toDevice(const Box& b) const {
    return QRectF(QPointF(b.L * sx_, b.T * sy_), QPointF(b.R * sx_, b.B * sy_)).normalized();
}

QPointF PagePainter::toDevice(double x, double y) const {
    return QPointF(x * sx_, y * sy_);
}

double PagePainter::penWidth(Long pen) const {
    return (pen > 1 ? pen : 1) * sx_;
}

QFont PagePainter::fontFor(const TextStyle& s) {
    QFont f = qzsys::mappedFont(s.fontName, s.size, s.bold, s.italic, s.underline, s.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);  // same widths on screen, paper and file
    return f;
}

int PagePainter::qtFlags(Long align) {
    int flags = 0;
    if (align & AlignCenter)
        flags |= Qt::AlignHCenter;
    else if (align & AlignRight)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // Vertical placement applies to single lines only, as with the original text function.
    if ((align & AlignSingleLine) && (align & AlignBottom))
        flags |= Qt::AlignBottom;
    else if ((align & AlignSingleLine) && (align & AlignVCenter))
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;
    if (align & AlignWordBreak) flags |= Qt::TextWordWrap;
    if (align & AlignSingleLine) flags |= Qt::TextSingleLine;
    if (align & AlignExpandTabs) flags |= Qt::TextExpandTabs;
    if (align & AlignNoClip) flags |= Qt::TextDontClip;
    return flags;
}

void PagePainter::paint(const Page& page) {
    for (const DrawOp& op : page.ops) {
        std::visit(
            [this](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, TextOp>)
                    paintText(o);
                else if constexpr (std::is_same_v<T, LineOp>)
                    paintLine(o);
                else if constexpr (std::is_same_v<T, RectOp>)
                    paintRect(o);
                else
                    paintBitmap(o);
            },
            op);
    }
}

double PagePainter::leftOnSheet(double left, double width, double sheetWidth) {
    if (left + width > sheetWidth) left = sheetWidth - width;
    return std::max(left, 0.0);
}

void PagePainter::paintText(const TextOp& op) {
    QRectF rect = toDevice(op.box);
    const int flags = qtFlags(op.align);
    p_.save();
    p_.setFont(fontFor(op.style));
    if (!(op.align & AlignNoClip)) {
        p_.setClipRect(rect, Qt::IntersectClip);
    } else {
        const QRectF drawn = p_.boundingRect(rect, flags, op.text);
        const double left = leftOnSheet(drawn.left(), drawn.width(), sheetWidth_);
        // In a box exactly as wide as the text, every alignment puts it at the box's left.
        if (left != drawn.left()) rect = QRectF(left, rect.top(), drawn.width(), rect.height());
    }
    if (op.style.opaque) {
        QRectF back = p_.boundingRect(rect, flags, op.text);
        p_.fillRect(back, op.style.background);
    }
    p_.setPen(op.style.color);
    p_.drawText(rect, flags, op.text);
    p_.restore();
}

void PagePainter::paintLine(const LineOp& op) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setPen(QPen(op.color, penWidth(op.pen), Qt::SolidLine, Qt::FlatCap));
    p_.drawLine(toDevice(op.x1 + HalfUnit, op.y1 + HalfUnit), toDevice(op.x2 + HalfUnit, op.y2 + HalfUnit));
    p_.restore();
}

void PagePainter::paintRect(const RectOp& op) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    const QRectF area = toDevice(op.box);
    if (op.filled) p_.fillRect(area, op.fill);
    p_.setPen(QPen(op.border, penWidth(op.pen), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p_.setBrush(Qt::NoBrush);
    const double hx = HalfUnit * sx_, hy = HalfUnit * sy_;
    p_.drawRect(area.adjusted(hx, hy, -hx, -hy));
    p_.restore();
}

void PagePainter::paintBitmap(const BitmapOp& op) {
    if (op.image.isNull()) return;
    p_.save();
    p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p_.drawImage(toDevice(op.box), op.image);
    p_.restore();
}

}  // namespace qzrpt
