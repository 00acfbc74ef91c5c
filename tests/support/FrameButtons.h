// What a form's frame shows, read from the QMdiSubWindow the workspace built: the title bar's
// buttons where the style lays them out for that frame, and whether its border gives way to
// the mouse. Never the flags a form asks for: the workspace changes those (a fixed-size dialog
// frame gets a system menu), and the style draws the close box from the system menu alone,
// whatever the close-button flag says.
//
// A frame without a title bar (frameless) shows no button. The places are those of a frame
// in its normal state; a maximised frame hands its buttons to the main window's menu bar.
#pragma once

#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionTitleBar>

class QMdiSubWindow;

namespace qztest {

// The title bar's style option as the frame lays it out, for painting and for the mouse.
QStyleOptionTitleBar titleBarOption(const QMdiSubWindow& frame);

// Where the frame shows `button` (SC_TitleBarCloseButton, SC_TitleBarMinButton,
// SC_TitleBarMaxButton, SC_TitleBarSysMenu), in the frame's coordinates: a place the style
// lays out and where the frame takes a click for that button. Empty when it shows none.
QRect titleBarButton(const QMdiSubWindow& frame, QStyle::SubControl button);

// Where the close box would stand were the frame to have one: the place a user clicks on a
// frame that shows none. Empty on a frame without a title bar.
QRect closeBoxPlace(const QMdiSubWindow& frame);

// The pointer brought over `at`, then the left button pressed and released there, as the user
// clicks (the frame takes the control under the pointer from the move, as it lights it up).
void clickFrameAt(QMdiSubWindow& frame, QPoint at);

// Whether the pointer turns into a sizing pointer over the frame's border (its right edge, its
// bottom edge, its bottom-right corner).
bool showsSizingPointer(QMdiSubWindow& frame);

// Whether dragging the frame's border with the mouse (its right edge, its bottom edge, its
// bottom-right corner, each in turn, outwards and inwards) changes its size. The frame is put
// back as it was.
bool resizesByDragging(QMdiSubWindow& frame);

}  // namespace qztest
