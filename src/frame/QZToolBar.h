// QZToolBar: fills the main window's toolbar with buttons. A button's key is its command id;
// a click reaches MainForm::qztbr_ButtonClick with that key. Pictures go into the image list
// under their resolved path the first time a toolbar is built; a missing picture gives a
// button without one.
#pragma once

#include <QIcon>
#include <QMap>
#include <QPointer>
#include <QString>

#include "platform/types/VbTypes.h"

#include <QToolBar>
class QAction;
class QWidget;

// The toolbar's pictures, by key.
class QzImageList {
public:
    bool add(const QString& key, const QString& file);
    bool contains(const QString& key) const { return images_.contains(key); }
    QIcon icon(const QString& key) const { return images_.value(key); }
    int count() const { return int(images_.size()); }
    void clear() { images_.clear(); }

private:
    QMap<QString, QIcon> images_;
};

class QZToolBar {
public:
    void setTBar(QToolBar* bar);
    QToolBar* TBar() const { return tbar_; }
    void setIList(QzImageList* list) { ilist_ = list; }
    void setItemCount(Integer i);
    Integer ItemCount() const { return itemCount_; }
    void setItemTotal(Integer) {}
    void AddBtn(Integer QZId, const QString& key, const QString& BTip, const QString& BBmp, Integer IsSep,
                Integer IsPopUp, Integer IsVisible, Integer IsEnabled, Integer IsChecked, Integer isbmpload);
    void Enabled(const QString& Id, Integer Status);
    void SetToolTip(const QString& Id, const QString& text);
    void ClearToolBar();
    void Refresh() {}
    void ChangeToolbar();

    QAction* button(const QString& key) const;
    int buttonCount() const;

private:
    QPointer<QToolBar> tbar_;
    QzImageList* ilist_ = nullptr;
    Integer itemCount_ = 0;
};

// The one toolbar object; created with the main window.
extern QZToolBar* Qz_ToolBar;
