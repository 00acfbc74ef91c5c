// Twips and pixels: the forms are designed in twips; the screen counts pixels.
// One conversion for the whole program, at 15 twips per pixel (96 dpi).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace qzui {

constexpr int TwipsPerPixel = 15;

// Nearest whole pixel; halves go away from zero, as the designer's own rounding did.
constexpr int twipsToPixels(double twips) {
    const double px = twips / TwipsPerPixel;
    return px >= 0 ? int(px + 0.5) : -int(-px + 0.5);
}
constexpr int pixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

inline QRect twipsToPixels(const QRect& twips) {
    return QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                 twipsToPixels(twips.height()));
}
inline QSize twipsToPixels(const QSize& twips) {
    return QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height()));
}
inline QPoint twipsToPixels(const QPoint& twips) {
    return QPoint(twipsToPixels(twips.x()), twipsToPixels(twips.y()));
}

}  // namespace qzui
