#include "support/FrameButtons.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <array>

namespace qztest {

namespace {

bool hasTitleBar(const QMdiSubWindow& frame) {
    return !(frame.windowFlags() & Qt::FramelessWindowHint);
}

// The button's place under `bar`, when the style lays it out and a click there is the button's.
QRect placeOf(const QMdiSubWindow& frame, const QStyleOptionTitleBar& bar, QStyle::SubControl button) {
    const QRect place = frame.style()->subControlRect(QStyle::CC_TitleBar, &bar, button, &frame);
    if (!place.isValid()) return {};
    if (frame.style()->hitTestComplexControl(QStyle::CC_TitleBar, &bar, place.center(), &frame) != button)
        return {};
    return place;
}

void sendMouse(QMdiSubWindow& frame, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(frame.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&frame, &e);
}

// The frame places its sizing edges anew a moment after it was resized, and at once when the
// layout direction changes: asked for at once, the edges are where the user meets them later.
void placeSizingEdges(QMdiSubWindow& frame) {
    QEvent direction(QEvent::LayoutDirectionChange);
    QApplication::sendEvent(&frame, &direction);
}

// Points of the border: the middle of the right edge, of the bottom edge, and the corner.
std::array<QPoint, 3> borderGrips(const QMdiSubWindow& frame) {
    return {QPoint(frame.width() - 1, frame.height() / 2), QPoint(frame.width() / 2, frame.height() - 1),
            QPoint(frame.width() - 1, frame.height() - 1)};
}

bool isSizingShape(Qt::CursorShape shape) {
    return shape == Qt::SizeHorCursor || shape == Qt::SizeVerCursor || shape == Qt::SizeFDiagCursor ||
           shape == Qt::SizeBDiagCursor;
}

}  // namespace

QStyleOptionTitleBar titleBarOption(const QMdiSubWindow& frame) {
    QStyleOptionTitleBar bar;
    bar.initFrom(&frame);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = frame.windowFlags();
    bar.titleBarState = frame.windowState();
    bar.text = frame.windowTitle();
    if (frame.windowState() & Qt::WindowActive) {
        bar.state |= QStyle::State_Active;
        bar.titleBarState |= QStyle::State_Active;
    } else {
        bar.state &= ~QStyle::State_Active;
    }
    if (!hasTitleBar(frame)) {
        bar.rect = QRect();
        return bar;
    }
    // The frame's own measures: a style that draws a border around the title bar adds four
    // pixels to its height and insets it by as much.
    const QStyle* style = frame.style();
    const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &bar, &frame) ? 0 : 4;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &frame) + border;
    bar.rect = QRect(border, border, frame.width() - 2 * border, height - border);
    return bar;
}

QRect titleBarButton(const QMdiSubWindow& frame, QStyle::SubControl button) {
    if (!hasTitleBar(frame)) return {};
    return placeOf(frame, titleBarOption(frame), button);
}

QRect closeBoxPlace(const QMdiSubWindow& frame) {
    if (!hasTitleBar(frame)) return {};
    QStyleOptionTitleBar bar = titleBarOption(frame);
    bar.titleBarFlags |= Qt::WindowSystemMenuHint;
    return placeOf(frame, bar, QStyle::SC_TitleBarCloseButton);
}

void clickFrameAt(QMdiSubWindow& frame, QPoint at) {
    sendMouse(frame, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    sendMouse(frame, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(frame, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

bool showsSizingPointer(QMdiSubWindow& frame) {
    placeSizingEdges(frame);
    bool sizing = false;
    for (const QPoint& at : borderGrips(frame)) {
        sendMouse(frame, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        sizing = sizing || (frame.testAttribute(Qt::WA_SetCursor) && isSizingShape(frame.cursor().shape()));
    }
    // The pointer leaves over the middle of the form.
    sendMouse(frame, QEvent::MouseMove, frame.rect().center(), Qt::NoButton, Qt::NoButton);
    return sizing;
}

bool resizesByDragging(QMdiSubWindow& frame) {
    placeSizingEdges(frame);
    const QRect before = frame.geometry();
    bool resized = false;
    // Outwards and inwards: a frame against the workspace's edge only gives way inwards.
    for (const QPoint& drag : {QPoint(40, 30), QPoint(-40, -30)}) {
        for (const QPoint& at : borderGrips(frame)) {
            // The pointer comes over the border first: the frame tells the sizing edge from it.
            sendMouse(frame, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            sendMouse(frame, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            sendMouse(frame, QEvent::MouseMove, at + drag, Qt::NoButton, Qt::LeftButton);
            sendMouse(frame, QEvent::MouseButtonRelease, at + drag, Qt::LeftButton, Qt::NoButton);
            resized = resized || frame.size() != before.size();
            frame.setGeometry(before);
        }
    }
    return resized;
}

}  // namespace qztest
