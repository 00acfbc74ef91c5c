// A pen for one block of a printed page: it draws through a report-output object in the
// block's own coordinates (x from the page's left edge plus the block's offset, y from the
// block's top), always in black on white with no strike-out, so the layouts only say where.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"
#include "runtime/QZRView.h"
#include "runtime/qz_stdfu_mod.h"

namespace printing {

// Alignment codes of the text-drawing function: clipped to the box, or free to run past it.
constexpr Long Left = 0, Centre = 1, Right = 2, FreeLeft = 256, FreeCentre = 257, FreeRight = 258;

class BlockPen {
public:
    BlockPen(QZRView& view, Long left, Long top) : v_(view), x0_(left), y0_(top) {}

    void font(const QString& name, Long size, bool bold = false, bool underline = false,
              bool italic = false) {
        v_.QZAttris(name, size, bold ? 1 : 0, italic ? 1 : 0, underline ? 1 : 0, 0, 0, 0, 0, 0, 0, 255, 255,
                    255);
    }
    void text(const QString& s, Long L, Long T, Long R, Long B, Long align) {
        v_.QZDrawText(s, x0_ + L, y0_ + T, x0_ + R, y0_ + B, align);
    }
    void greyBand(Long L, Long T, Long R, Long B) {
        v_.QzDrawRect(x0_ + L, y0_ + T, x0_ + R, y0_ + B, 1, 128, 128, 128, 1, 224, 224, 224);
    }
    void frame(Long L, Long T, Long R, Long B) {
        v_.QzDrawRect(x0_ + L, y0_ + T, x0_ + R, y0_ + B, 1, 0, 0, 0, 0, 255, 255, 255);
    }
    void rule(Long x1, Long y1, Long x2, Long y2) {
        v_.QzDrawLine(x0_ + x1, y0_ + y1, x0_ + x2, y0_ + y2, 1, 0, 0, 0);
    }
    // A picture of the picture folder; a missing one is left out.
    void picture(const QString& name, Long L, Long T, Long R, Long B) {
        const QString path = qz_stdfu_mod::ResolvePicturePath(name);
        if (!path.isEmpty()) v_.QzDrawBitmap(path, x0_ + L, y0_ + T, x0_ + R, y0_ + B);
    }

private:
    QZRView& v_;
    Long x0_, y0_;
};

}  // namespace printing
