// QZ_AXFUN, the layout half: the screen metrics cached at start-up, placing and sizing a
// form from its designed client area (twips), centring it in the main window, and the
// system colour table. The grid-navigation helpers live here too (see QZ_AXFUN_grid.h).
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include "platform/types/VbTypes.h"

class QWidget;

struct QzScreenMetrics {
    Integer CxBorder = 1;
    Integer CxFrame = 4;
    Integer CyBorder = 1;
    Integer CyFrame = 4;
    Integer CySize = 18;
    Integer CxDlgFrame = 4;
    Integer CyDlgFrame = 4;
    Integer CyCaption = 23;
    Integer TwipsPerPixelX = 15;
    Integer TwipsPerPixelY = 15;
};

extern QzScreenMetrics Qz_Metrics;

namespace QZ_AXFUN {

// Border styles of a form, as its designer sets them.
enum BorderStyle : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4, vbSizableToolWindow = 5 };

// Fills Qz_Metrics from the running style: the frame and title-bar sizes of an MDI child,
// so that a form sized from its client area gets exactly that client area.
void CacheScreenMetrics();

// The outer size (twips) that a client area of width x height twips needs.
QSize OuterSizeTwips(int borderStyle, bool hasCaptionOrControlBox, int width, int height,
                     const QzScreenMetrics& m = Qz_Metrics);

// A form's border style and whether it has a caption or control box are read from the
// widget's properties "BorderStyle" (int, default sizable) and "ControlBox" (bool, default
// true) and its window title.
void SizeForm(QWidget* form, Integer left, Integer top, Integer width, Integer height);

// Centres the form in the owner's inner area (the main window's client area for MDI
// children), or on the screen when there is no owner. A form larger than the area gets a
// negative left or top.
void CenterForm(QWidget* form, QWidget* owner = nullptr);

// The system colour of the table (0 for an index outside 0..26), as the original's
// reference value &H80000000 + index, and the colour it stands for in the running style.
Long SystemColour(Integer index);
QColor SystemColourValue(Long reference);

// Flag -1 keeps the window above all others; any other value releases it.
void SetTopMost(QWidget* window, Integer flag);

// No effect; the schema helpers call it after each field or index they append.
void SchemaStepHook(Integer a, Integer b, Long c);

}  // namespace QZ_AXFUN
