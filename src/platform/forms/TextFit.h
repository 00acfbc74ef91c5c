// Text that shows whole: the forms are laid out from the designed twips, but the fonts here
// are not the ones they were designed with, so a caption can need more room than its control
// was given. Measured with the font each control actually uses.
//
// Growing keeps the layout: a control grows into free space beside it (right, else left,
// else both ways; down for a wrapped text), never over a neighbour and never past its
// parent's edge; a control that cannot grow is left as designed, and clippedTexts names it.
// Fonts are never shrunk.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;
class QHeaderView;

namespace qzui {

// The text as shown: an accelerator's "&" dropped, "&&" as one "&".
QString withoutMnemonic(const QString& text);

// The size a control needs to show all its text (label, button, check box, combo box), or
// its full designed value (a box: the widest text it declares, and as many characters as it
// takes when typed into). Invalid when the control shows no text of its own (pictures, empty
// captions, boxes that declare neither).
QSize neededSize(const QWidget* control);

// The widest text a combo box shows whole at its present width.
int comboTextRoom(const QComboBox* combo);

// Grows the controls under `root` whose text does not fit, as far as free space allows.
void fitTexts(QWidget* root);

// The visible controls and grid headers under `root` whose text is cut ("name: text"); empty
// when everything shows whole. Boxes are included only when `boxes` is true.
QStringList clippedTexts(const QWidget* root, bool boxes = false);

// The visible texts under `root` that run into another control's text ("a / b"): two captions,
// buttons or boxes of one parent whose drawn texts share pixels, or a control over a frame's
// caption. Empty when every text stands clear.
QStringList overlappingTexts(const QWidget* root);

// The visible captions under `root` whose text comes within two pixels of a box beside it
// ("caption / box"): read as part of the box's value. One-character captions, separators
// drawn close on purpose, are left out.
QStringList touchingTexts(const QWidget* root);

// The visible controls under `root` that stick out of a block they lie on (a shape drawn
// behind them, see placeShape): "control / block"; empty when every control lies inside.
// A part past the block's edge that lies in open space is no sticking out (the block clips
// nothing); one that lies on another control or block is.
QStringList overhangingControls(const QWidget* root);

// Widens the header's visible sections that are narrower than their caption.
void fitHeader(QHeaderView* header);

// From now on every window and form fits its texts when it is shown.
void fitTextsOnShow();

}  // namespace qzui
