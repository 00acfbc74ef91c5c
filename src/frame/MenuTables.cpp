/*
 * Installs menus and toolbars from static row tables and skips the rebuild when the named one is
 * already installed. The globals Qz_MenuName and Qz_ToolName record what is installed, so an empty
 * name forces a full build.
 */
#include "frame/MenuTables.h"

#include "frame/BMNUBAR_MOD.h"
#include "frame/QZMenuBar.h"
#include "frame/QZToolBar.h"

namespace qzmenus {

void InstallMenu(QZMenuBar& qzMbr, MainForm& qzForm, const QString& name, Integer total, Integer n,
                 std::span<const MenuRow> rows, bool refreshAfter) {
    // For the same menu only the count is reset: the base total plus the new form's n entries, for
    // example 40 and 3 give 43.
    if (Qz_MenuName == name) {
        qzMbr.ClearOptions();
        qzMbr.SetCount(Integer(total + n));
        return;
    }
    if (!Qz_MenuName.trimmed().isEmpty()) qzMbr.ClearMenu(QzFalse);
    Qz_MenuName = name;
    qzMbr.setItemCount(Integer(total + n));
    qzMbr.setItemTotal(total);
    qzMbr.setTargetForm(&qzForm);
    for (const MenuRow& r : rows) {
        qzMbr.AddMnu(r.parent, r.index, QString::fromUtf8(r.caption), QString::fromUtf8(r.id),
                     r.popup ? QzTrue : QzFalse, QzTrue, QzTrue, r.checked ? QzTrue : QzFalse,
                     r.separator ? QzTrue : QzFalse, QString::fromUtf8(r.key));
    }
    if (refreshAfter) qzMbr.Refresh();
}

void InstallToolBar(QZToolBar& tbar, QToolBar* qztbr, QzImageList* qzImL, const QString& name,
                    Integer itemCount, std::span<const ButtonRow> buttons, Integer& picturesLoaded) {
    if (Qz_ToolName == name) return;
    if (!Qz_ToolName.trimmed().isEmpty()) tbar.ClearToolBar();
    Qz_ToolName = name;
    tbar.setTBar(qztbr);
    tbar.setIList(qzImL);
    tbar.setItemCount(itemCount);
    for (const ButtonRow& b : buttons) {
        tbar.AddBtn(b.number, QString::fromUtf8(b.key), QString::fromUtf8(b.tip),
                    QString::fromUtf8(b.picture), b.separator ? QzTrue : QzFalse, QzFalse, QzTrue, QzTrue,
                    QzFalse, picturesLoaded);
    }
    tbar.ChangeToolbar();
    tbar.Refresh();
    // Set after the first install, so later installs pass AddBtn a flag saying the pictures are
    // loaded.
    picturesLoaded = QzTrue;
}

}  // namespace qzmenus
