/*
 * Builds the default menu and toolbar under the name "QZDefMenu" from static row tables, and runs
 * the built-in commands. ExecCommand checks the id against each group in turn: exit and close act
 * on the main window, and the edit commands act on the focused plain text box. The record commands
 * go by their position in a fixed list to the active form's QZMoveMnu. The view commands toggle
 * the toolbar or status bar and keep the menu check in step, while the window, help and about
 * commands call the main window, a synthetic F1 and WQZABOUT. ResetPicturesLoaded clears this
 * module's toolbar flag and BMNUBAR_MOD's together.
 */
#include "frame/BQZM_MOD.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>

#include "frame/BMNUBAR_MOD.h"
#include "frame/MainForm.h"
#include "frame/MenuTables.h"
#include "frame/QZMenuBar.h"
#include "frame/WQZABOUT.h"
#include "frame/QZToolBar.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"

namespace BQZM_MOD {
namespace {

// The flag given to InstallToolBar with this module's buttons; ResetPicturesLoaded sets it back.
Integer g_picturesLoaded = QzFalse;

using qzmenus::MenuRow;

// The six menus first, then the entries in index order.
const MenuRow kMenu[] = {
    {1, 0, "&Archivo", "Qz_file", true, false, false, ""},
    {4, 0, "&Editar", "Qz_edit", true, false, false, ""},
    {11, 0, "&Ver", "Qz_view", true, false, false, ""},
    {12, 0, "A&cciones", "Qz_actions", true, false, false, ""},
    {24, 0, "Ven&tana", "Qz_window", true, false, false, ""},
    {27, 0, "A&yuda", "Qz_help", true, false, false, ""},
    {2, 1, "C&errar", "Qz_close", false, false, false, ""},
    {3, 1, "Sa&lir", "Qz_exit", false, false, false, ""},
    {5, 4, "Cor&tar", "Qz_cut", false, false, false, "Ctrl+X"},
    {6, 4, "&Copiar", "Qz_copy", false, false, false, "Ctrl+C"},
    {7, 4, "&Pegar", "Qz_paste", false, false, false, "Ctrl+V"},
    {8, 4, "Suprimir", "Qz_delete", false, false, false, ""},
    {9, 4, "-", "Qz_sep", false, true, false, ""},
    {10, 4, "Seleccionar &Todo", "Qz_selectall", false, false, false, ""},
    {13, 11, "&Anterior", "Qz_prev", false, false, false, ""},
    {14, 11, "&Siguiente", "Qz_next", false, false, false, ""},
    {15, 11, "&Primero", "Qz_first", false, false, false, ""},
    {16, 11, "&Ultimo", "Qz_last", false, false, false, ""},
    {17, 11, "-", "Qz_sep", false, true, false, ""},
    {18, 11, "Barra de Botones", "Qz_toolbar", false, false, false, ""},
    {19, 11, "Barra de Estado", "Qz_statusbar", false, false, true, ""},
    {20, 12, "Confir&mar", "Qz_confirm", false, false, false, ""},
    {21, 12, "Seleccionar", "Qz_select", false, false, false, ""},
    {22, 12, "Renovar", "Qz_refresh", false, false, false, ""},
    {23, 12, "Eliminar Registro", "Qz_delrec", false, false, false, ""},
    {25, 24, "&Cascada", "Qz_cascade", false, false, false, ""},
    {26, 24, "Ordenar &Iconos", "Qz_arrange", false, false, false, ""},
    {28, 27, "&Contenido", "Qz_index", false, false, false, ""},
    {29, 27, "&Buscar ...", "Qz_search", false, false, false, ""},
    {30, 27, "-", "Qz_sep", false, true, false, ""},
    {31, 27, "&Acerca de ", "Qz_about", false, false, false, ""},
};

using qzmenus::ButtonRow;

// Each button carries the id of a command, a caption and a picture file; the rows with an empty id
// (38, 40) are separators.
const ButtonRow kButtons[] = {
    {35, "Qz_cut", "Cor&tar", "Cut.bmp", false},       {36, "Qz_copy", "&Copiar", "Copy.bmp", false},
    {37, "Qz_paste", "&Pegar", "Paste.bmp", false},    {38, "", "", "", true},
    {39, "Qz_refresh", "Renovar", "Paint.bmp", false}, {40, "", "", "", true},
    {41, "Qz_help", "A&yuda", "Help.bmp", false},
};

// The text box the edit commands act on: the active control of the active form, when it is
// a plain text box (not the editor of a combo box or a grid cell).
QLineEdit* activeTextBox(MainForm* main) {
    if (!main) return nullptr;
    QzForm* form = main->activeForm();
    if (!form) return nullptr;
    // Only a focused QLineEdit qualifies, so a focused button or grid yields null and the edit
    // commands do nothing.
    auto* edit = qobject_cast<QLineEdit*>(form->focusWidget());
    if (!edit) return nullptr;
    // The walk climbs from the box's parent and stops at the form or at a null parent; a box
    // inside a combo box, item view or spin box belongs to that control, so it is refused.
    for (QWidget* p = edit->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<QComboBox*>(p) || p->inherits("QAbstractItemView") ||
            p->inherits("QAbstractSpinBox")) {
            return nullptr;
        }
    }
    return edit;
}

// The index is the command's position in the moves list in ExecCommand; for example "Qz_refresh"
// sits at position 4, so the form receives QZMoveMnu(4).
void moveCommand(MainForm* main, Integer index) {
    if (!main) return;
    QWidget* child = main->activeChild();
    if (!child) return;
    // The active child may be a window that is not a QzForm; that case gets a message box instead
    // of a move.
    if (QzForm* form = qobject_cast<QzForm*>(child))
        form->QZMoveMnu(index);
    else
        qzui::MsgBox("Opcion no disponible", qzui::vbOKOnly);
}

void sendF1(MainForm* main) {
    // The target is the application's focus widget, then the main window's active child, then the
    // main window itself.
    QWidget* target = QApplication::focusWidget();
    if (!target && main) target = main->activeChild();
    if (!target) target = main;
    if (!target) return;
    // Both a press and a release are sent, synchronously through sendEvent, so a handler watching
    // either event sees the key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

}  // namespace

void BuildMenu(QZMenuBar& qzMbr, MainForm& qzForm, Integer n) {
    // MenuTotal is 32, and the rows reach index 31.
    qzmenus::InstallMenu(qzMbr, qzForm, QStringLiteral("QZDefMenu"), MenuTotal, n, kMenu, false);
}

void BuildToolBar(QZToolBar& tbar, QToolBar* qztbr, QzImageList* qzImL) {
    qzmenus::InstallToolBar(tbar, qztbr, qzImL, QStringLiteral("QZDefMenu"), 9, kButtons, g_picturesLoaded);
}

// A null form falls back to MainForm::instance(); with neither available, no command runs.
void ExecCommand(MainForm* qzForm, QZMenuBar*& qzMbr, QString& OId) {
    MainForm* main = qzForm ? qzForm : MainForm::instance();
    if (!main) return;
    const QString& id = OId;
    // "Qz_open" is accepted and deliberately left without action.
    if (id == "Qz_open") return;
    if (id == "Qz_exit") {
        main->close();
        return;
    }
    // An active QzForm is unloaded through its own UnloadForm; only a child that is not one is
    // simply closed.
    if (id == "Qz_close") {
        if (QzForm* f = main->activeForm())
            f->UnloadForm();
        else if (QWidget* c = main->activeChild())
            c->close();
        return;
    }
    if (id == "Qz_cut" || id == "Qz_copy" || id == "Qz_paste" || id == "Qz_delete" || id == "Qz_selectall") {
        QLineEdit* box = activeTextBox(main);
        if (!box) return;
        // The selection is copied first, then replaced by an empty string, which removes it; with
        // no selection the clipboard receives empty text.
        if (id == "Qz_cut") {
            QApplication::clipboard()->setText(box->selectedText());
            box->insert(QString());
        } else if (id == "Qz_copy") {
            QApplication::clipboard()->setText(box->selectedText());
        } else if (id == "Qz_paste") {
            // Inserting replaces any selected text with the clipboard's text.
            box->insert(QApplication::clipboard()->text());
        } else if (id == "Qz_delete") {
            box->insert(QString());
        } else {
            box->setSelection(0, int(box->text().size()));
        }
        return;
    }
    // The order is significant, because the position found is the index the form receives;
    // reordering this list changes which action every form performs.
    static const QStringList moves = {"Qz_prev",    "Qz_next",   "Qz_first",  "Qz_last",
                                      "Qz_refresh", "Qz_select", "Qz_delrec", "Qz_confirm"};
    const int move = int(moves.indexOf(id));
    if (move >= 0) {
        moveCommand(main, Integer(move));
        return;
    }
    if (id == "Qz_toolbar") {
        QToolBar* tb = main->qztbr();
        // setVisible(isHidden()) flips the bar, and the check mark is then read from the new
        // state, so both stay in step.
        tb->setVisible(tb->isHidden());
        if (qzMbr) qzMbr->Check("Qz_toolbar", !tb->isHidden() ? QzTrue : QzFalse);
        return;
    }
    if (id == "Qz_statusbar") {
        QStatusBar* sb = main->QzStatusBar();
        sb->setVisible(sb->isHidden());
        if (qzMbr) qzMbr->Check("Qz_statusbar", !sb->isHidden() ? QzTrue : QzFalse);
        return;
    }
    if (id == "Qz_cascade") {
        main->cascadePanels();
        return;
    }
    if (id == "Qz_arrange") {
        main->tilePanels();
        return;
    }
    // Both help entries are served by the F1 handling of whatever has focus.
    if (id == "Qz_index" || id == "Qz_search") {
        sendF1(main);
        return;
    }
    if (id == "Qz_about") {
        WQZABOUT::QZObjDsp();
        return;
    }
}

// No keys are bound to the default menu.
void HandleKeyDown(Integer&, Integer&, MainForm*, QZMenuBar*&) {}

void ResetPicturesLoaded() {
    g_picturesLoaded = QzFalse;
    // The main menu's flag is cleared too, so a new main window reloads both toolbars' pictures.
    BMNUBAR_MOD::ClearModule();
}

}  // namespace BQZM_MOD
