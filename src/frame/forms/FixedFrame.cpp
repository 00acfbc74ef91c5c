#include "frame/forms/FixedFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

namespace qzforms {

void keepFrameSize(QMdiSubWindow& frame) {
    const Qt::WindowFlags flags = frame.windowFlags();
    if (flags & Qt::MSWindowsFixedSizeDialogHint) return;  // the workspace keeps it already
    if (!(flags & Qt::WindowSystemMenuHint)) frame.setSystemMenu(nullptr);
    frame.overrideWindowFlags(flags | Qt::MSWindowsFixedSizeDialogHint);
    // The frame reads the hint whenever it lays itself out: at once, so that its edges are
    // inert before the pointer first meets them.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&frame, &relayout);
}

}  // namespace qzforms
