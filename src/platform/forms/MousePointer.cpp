/*
 * Keeps the last pointer shape set through SetScreenMousePointer() and shows it as an
 * application-wide override cursor. toQt() maps the shape numbers to Qt cursors, and
 * ScreenMousePointer() returns the recorded number rather than reading the cursor back.
 */
#include "platform/forms/MousePointer.h"

#include <QApplication>
#include <QCursor>

namespace qzui {
namespace {
int g_shape = vbDefault;

Qt::CursorShape toQt(int shape) {
    switch (shape) {
        case vbArrow:
            return Qt::ArrowCursor;
        case vbCrosshair:
            return Qt::CrossCursor;
        case vbIbeam:
            return Qt::IBeamCursor;
        case vbSizeAll:
            return Qt::SizeAllCursor;
        case vbSizeNESW:
            return Qt::SizeBDiagCursor;
        case vbSizeNS:
            return Qt::SizeVerCursor;
        case vbSizeNWSE:
            return Qt::SizeFDiagCursor;
        case vbSizeWE:
            return Qt::SizeHorCursor;
        case vbUpArrow:
            return Qt::UpArrowCursor;
        case vbHourglass:
            return Qt::WaitCursor;
        case vbNoDrop:
            return Qt::ForbiddenCursor;
        case vbArrowHourglass:
            return Qt::BusyCursor;
        case vbArrowQuestion:
            return Qt::WhatsThisCursor;
        default:
            return Qt::ArrowCursor;
    }
}
}  // namespace

int ScreenMousePointer() {
    return g_shape;
}

void SetScreenMousePointer(int shape) {
    // Without an application nothing changes, the recorded shape included.
    if (!qApp) return;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Qt stacks override cursors; popping them all first leaves at most the one set below in
    // force.
    g_shape = shape;
    // vbDefault leaves no override; a number toQt() does not know is recorded as given but shown
    // as the arrow.
    if (shape != vbDefault) QApplication::setOverrideCursor(QCursor(toQt(shape)));
}

}  // namespace qzui
