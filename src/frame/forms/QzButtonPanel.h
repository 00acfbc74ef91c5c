// QzButtonPanel: a work panel without grid or input fields whose picture buttons each open
// one document or web address through the shell (the about, legal-documents and links
// panels).
//
// What the panels share: the icon and the stretched background, the Cancel button (Esc and
// the close box do the same), the tool tips set by the start routine, the menu entries that
// repeat the buttons under "Qz_actions" when the installed menu has that popup, the main
// menu's key handler, Enter as an (empty) confirm, and the guard that drops a click or a
// menu command while another of the panel's routines runs. Each press leaves the panel open;
// the shell's result is not looked at, so a missing document or an empty address gives no
// message.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <functional>

#include "frame/forms/QzForm.h"
#include "runtime/clsQZShell.h"

class QFrame;
class QLabel;
class QPushButton;

class QzButtonPanel : public QzForm {
    Q_OBJECT
public:
    void QZMoveMnu(Integer Index) override;
    void Qz_Enter_exec(Integer& ValCurrCell) override;

    // Presses a button's routine as its click does (the menu entries come here too).
    void pressEntry(const QString& buttonOrMenuId);

    // Opens what the panels ask for; made anew by every display.
    clsQZShell shell;

protected:
    // What one button (or a menu entry without a button, which does nothing) opens.
    struct Entry {
        QString button;   // control name; empty for a menu entry alone
        QString picture;  // the button's picture
        QString toolTip;  // empty: none
        QString menuId;   // empty: no menu entry
        QString menuCaption;
        std::function<QString()> target;  // the document's file name or the address; null: nothing
    };

    QzButtonPanel(const QString& name, const QString& caption, const QRect& clientTwips);

    // Controls placed in twips of the designed client area.
    QPushButton* addButton(const QString& name, const QRect& twips);
    QFrame* addShape(const QString& name, const QRect& twips);
    QLabel* addLabel(const QString& name, const QString& text, const QRect& twips);
    QLabel* addImage(const QString& name, const QRect& twips);
    // The Cancel button, closing the panel; Esc presses it.
    void addCancelButton(const QRect& twips);
    void addEntry(const Entry& entry);

    QRect designedClientArea() const override { return clientTwips_; }
    Qt::WindowFlags subWindowFlags() const override;
    void qz_Init_all() override;
    void loadPictures() override;
    void startRoutine() override;
    void afterMenuKey(Integer& KeyCode, Integer Shift) override;
    void resizeEvent(QResizeEvent* e) override;

    // The panel's own pictures beyond the icon, background and buttons.
    virtual void loadOwnPictures() {}
    // The panel's refresh: nothing to reload here.
    void refresh() {}

    QLabel* background = nullptr;
    QPushButton* Btn_cancel = nullptr;

private:
    const Entry* findEntry(const QString& buttonOrMenuId) const;
    void run(const Entry& entry);   // a button's click: under the event guard
    void open(const Entry& entry);  // what the entry opens
    void cancel();

    QRect clientTwips_;
    QList<Entry> entries_;
};
