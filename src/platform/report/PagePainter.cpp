#include "platform/report/PagePainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/system/FontMap.h"

namespace qzrpt {

namespace {
// A report unit is a whole device pixel of the original engine; its centre lies half a unit
// from its corner. Lines and borders are stroked through those centres so that a 1-unit rule
// covers the same pixels on every device.
constexpr double HalfUnit = 0.5;

// The advances of the printable Latin-1 characters in a report's font laid out for a device
// resolution, which bound the width of a text of them without laying it out, each looked up
// the first time a text has it. A character they do not bound (a control, the soft hyphen,
// one the font lacks) has none. Plain numbers only: no font outlives the job that used it.
struct LatinAdvances {
    QString fontName;
    Long size = 0;
    bool bold = false, italic = false;
    int dpi = 0;
    std::array<double, 256> of;  // -1 until looked up, 0 for none
    double lineHeight = 0;       // the unit that kerning and overhang are bounded in

    bool isFor(const TextStyle& s, int d) const {
        return size == s.size && bold == s.bold && italic == s.italic && dpi == d && fontName == s.fontName;
    }
};

// Kept per thread (the parts of a long PDF are painted side by side) and per font: a job
// uses a handful of fonts on thousands of pages. `font` is the style's font on the device.
LatinAdvances& latinAdvances(const TextStyle& style, int dpi, const QFont& font) {
    thread_local std::vector<LatinAdvances> known;
    thread_local size_t last = 0;
    if (last < known.size() && known[last].isFor(style, dpi)) return known[last];
    for (last = 0; last < known.size(); ++last)
        if (known[last].isFor(style, dpi)) return known[last];
    if (known.size() >= 64) known.clear();
    LatinAdvances& a = known.emplace_back();
    a.fontName = style.fontName;
    a.size = style.size;
    a.bold = style.bold;
    a.italic = style.italic;
    a.dpi = dpi;
    a.of.fill(-1);
    a.lineHeight = QFontMetricsF(font).height();
    last = known.size() - 1;
    return a;
}

double advanceOf(LatinAdvances& a, char16_t c, const QFont& font) {
    if (c > 0xFF) return 0;
    if (a.of[c] < 0) {
        const QFontMetricsF fm(font);
        const bool bounded = c >= 0x20 && !(c >= 0x7F && c < 0xA0) && c != 0xAD && fm.inFont(QChar(c));
        a.of[c] = bounded ? fm.horizontalAdvance(QChar(c)) : 0;
    }
    return a.of[c];
}
}  // namespace

PagePainter::PagePainter(QPainter& painter, const PageSetup& setup, double devDpiX, double devDpiY)
    : p_(painter),
      sx_(devDpiX / setup.unitsPerInchX),
      sy_(devDpiY / setup.unitsPerInchY),
      sheetWidth_(setup.sheetUnits().width() * sx_),
      fontDpi_(painter.device() ? painter.device()->logicalDpiY() : 0) {}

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

bool PagePainter::surelyOnSheet(const QRectF& box, int flags, const TextStyle& style,
                                const QString& text) const {
    // Right to left, Qt swaps the left and right alignments.
    if (p_.layoutDirection() == Qt::RightToLeft || (flags & Qt::TextForceRightToLeft)) return false;
    const QFont& font = p_.font();
    LatinAdvances& adv = latinAdvances(style, fontDpi_, font);
    // Each line is at most as wide as the whole text's advances, what kerning adds to them
    // (in the installed fonts a pair adds under a fifth of a line's height; a quarter is
    // allowed) and the last glyph's overhang (a slanted one's, a fraction of a line's height).
    const double unit = adv.lineHeight;
    double width = unit;
    for (const QChar c : text) {
        const double a = advanceOf(adv, c.unicode(), font);
        if (a <= 0) return false;
        width += a + unit / 4;
    }
    double lo, hi;
    if (flags & Qt::AlignRight) {
        lo = box.right() - width;
        hi = box.right();
    } else if (flags & Qt::AlignHCenter) {
        // Qt rounds a centred text's offset to whole pixels of the device.
        const QTransform& t = p_.transform();
        const double round = t.type() <= QTransform::TxScale && t.m11() != 0 ? 0.5 / std::abs(t.m11()) : 0;
        lo = box.center().x() - width / 2 - round;
        hi = box.center().x() + width / 2 + round;
    } else {
        lo = box.left();
        hi = box.left() + width;
    }
    // A unit of room, so that rounding never decides.
    return lo >= 1 && hi <= sheetWidth_ - 1;
}

void PagePainter::paintText(const TextOp& op) {
    QRectF rect = toDevice(op.box);
    const int flags = qtFlags(op.align);
    p_.save();
    p_.setFont(fontFor(op.style));
    std::optional<QRectF> measured;  // where the text lies in `rect`, when that was measured
    if (!(op.align & AlignNoClip)) {
        p_.setClipRect(rect, Qt::IntersectClip);
    } else if (!surelyOnSheet(rect, flags, op.style, op.text)) {
        const QRectF drawn = p_.boundingRect(rect, flags, op.text);
        const double left = leftOnSheet(drawn.left(), drawn.width(), sheetWidth_);
        // In a box exactly as wide as the text, every alignment puts it at the box's left.
        if (left != drawn.left())
            rect = QRectF(left, rect.top(), drawn.width(), rect.height());
        else
            measured = drawn;
    }
    if (op.style.opaque) {
        const QRectF back = measured ? *measured : p_.boundingRect(rect, flags, op.text);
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
