// The keyboard focus on a picture button: its picture covers the whole face, where the style
// would draw the focus, so a frame in the highlight colour is drawn over the picture while the
// button has the focus.
#pragma once

class QAbstractButton;

namespace qzui {

// Gives the button its focus frame; a second call on the same button changes nothing.
void showFocusFrame(QAbstractButton* button);

// Whether the button shows its focus frame now (it has the focus and the frame is on).
bool showsFocusFrame(const QAbstractButton* button);

}  // namespace qzui
