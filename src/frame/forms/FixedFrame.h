// FixedFrame: a form's frame that keeps its size against the mouse, as a fixed-size dialog frame
// does, whatever its title bar shows.
//
// The workspace lets the mouse size every frame that lacks the fixed-size dialog hint (also one
// without any border: its edges still size it, and the pointer turns into a sizing pointer over
// them), and it gives a frame with that hint a system menu, from which the style draws a close
// box. A frame without a control box, or without a border, gets the hint past that adjustment
// and loses the system menu it was not to have; the menu's commands (staying on top among them)
// would have the workspace adjust the flags anew and bring the close box back.
// Invariant: after keepFrameSize the frame shows the buttons it showed before, offers no
// sizing edge and no sizing pointer; the program still sizes and places it at will.
#pragma once

class QMdiSubWindow;

namespace qzforms {

void keepFrameSize(QMdiSubWindow& frame);

}  // namespace qzforms
