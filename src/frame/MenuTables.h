// Installing a menu or a toolbar from its definition table. The main menu and the default menu
// (and their toolbars) differ only in their tables and names; the installing is the same.
#pragma once

#include <QString>
#include <span>

#include "platform/types/VbTypes.h"

class MainForm;
class QToolBar;
class QZMenuBar;
class QZToolBar;
class QzImageList;

namespace qzmenus {

struct MenuRow {
    Integer index;
    Integer parent;
    const char* caption;
    const char* id;
    bool popup = false;
    bool separator = false;
    bool checked = false;
    const char* key = "";
};

struct ButtonRow {
    Integer number;
    const char* key;
    const char* tip;
    const char* picture;
    bool separator;
};

// Puts the menu `name` on the bar for a form with `n` entries of its own. When that menu is
// already installed only the forms' own entries are cleared; otherwise the bar is cleared and
// every row added in order (the main menu then refreshes the bar; the default menu does not).
void InstallMenu(QZMenuBar& qzMbr, MainForm& qzForm, const QString& name, Integer total, Integer n,
                 std::span<const MenuRow> rows, bool refreshAfter);

// Puts the toolbar `name` on the toolbar control unless it is there already. `itemCount` counts
// the three grip placeholders; pictures go into the image list on the first install only.
void InstallToolBar(QZToolBar& tbar, QToolBar* qztbr, QzImageList* qzImL, const QString& name,
                    Integer itemCount, std::span<const ButtonRow> buttons, Integer& picturesLoaded);

}  // namespace qzmenus
