// ListSheet: a form whose page of fields sits beside several list tabs (ListTab), each a
// ListGrid with its own buttons. The sheet keeps, once for every such form:
//  - one reload mark per list plus a mark for any change; a rule that changed a value marks
//    them all; "reload the lists" reloads, in the order the tabs were added, each list whose
//    own mark or the any-change mark is set, and clears them;
//  - each list's reload under its re-entry guard and the child-call state (actionFlag: the
//    sheet refuses to close meanwhile), the sheet's refresh event before each load, then the
//    redisplay, the rows read and the tab's row-change step;
//  - readListRows() (the focused field, then the current row of each list that has rows)
//    before every button, command and rule, so a value typed but not yet left counts;
//  - the busy guard (eventGuard) on buttons and keys, and the child-call state around each
//    call of another form.
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPair>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "frame/forms/ListGrid.h"
#include "frame/forms/QzForm.h"

class ListSheet;

// One list tab of a sheet. A tab declares its grid, columns and source (setSource/setGrid),
// its seeks per row (positionSource/rowInRange/loadRowVariables), its per-row rule
// (rowPasses), its row-change step (rowChanged) and its buttons (addButton) and commands.
class ListTab : public ListGrid {
    Q_OBJECT
public:
    ListTab(ListSheet& sheet, QWidget* frame);
    QWidget* frame() const { return frame_; }
    bool reloadMark = false;
    bool reloading = false;  // the re-entry guard of this list's reload

protected:
    ListSheet& sheet() const { return sheet_; }
    // A button of the tab: under the sheet's busy guard, after readListRows().
    void addButton(QAbstractButton* button, std::function<void()> action);
    // A menu command of the tab on the sheet's menu.
    void addCommand(const QString& caption, const QString& id, std::function<void()> action);
    // Opens another form under the child-call state, then marks the lists and reloads them.
    void callForm(const std::function<void()>& call);

    void afterCellMove() override;
    // A double click on the list: the sheet's confirm.
    void onConfirm() override;
    // Entering the list reloads it when a reload is pending.
    void onGridFocus() override;

private:
    ListSheet& sheet_;
    QPointer<QWidget> frame_;
};

class ListSheet : public QzForm {
    Q_OBJECT
public:
    ~ListSheet() override;

    // Read-only recordsets the lists look things up in: (table, index) each, opened by the
    // start on their first row (an empty table is fine) and closed by closeLookups().
    void openLookups(const QList<QPair<const char*, const char*>>& tables);
    // The `nth` (0-based) of them on `table`; null when there is none or the sheet is closed.
    qzdb::Recordset* lookup(const QString& table, int nth = 0) const;
    void closeLookups();

    const QList<ListTab*>& tabs() const { return tabs_; }
    bool anyChangeMark() const { return anyChange_; }

    // Marks every list and the any-change mark.
    void markLists();
    // Reloads each marked list, in tab order.
    void reloadLists();
    // Btn_refresh, F5, QZMoveMnu 4: every list reloads.
    void refreshLists();
    // A rule that changed a value: mark, then reload.
    void markAndFinish();
    // A rule that changed nothing: reload when a reload is pending, else redisplay.
    void finishRule();
    bool reloadPending() const;
    // The focused field into its variable, then each list's current row into its variables.
    void readListRows();

    // Runs a call of another form under the child-call state; the sheet takes the focus back.
    void callOtherForm(const std::function<void()>& call);
    // A button of the sheet or a tab: dropped while another button or key runs; reads the
    // field and rows first; the sheet unloads afterwards when closing was requested.
    void addSheetButton(QAbstractButton* button, std::function<void()> action);
    // A command of the sheet or a tab: reads the field and rows first.
    void addSheetCommand(const QString& caption, const QString& id, std::function<void()> action);

    // The sheet's own parts the framework calls.
    virtual void readCurrentField() {}
    virtual void redisplay() {}
    // Before each list loads (the refresh event).
    virtual void beforeListLoad() {}

    // 4 reloads every list (as Btn_refresh and F5 do), 7 runs the sheet's confirm.
    void QZMoveMnu(Integer Index) override;

protected:
    explicit ListSheet(const QString& name);
    void addTab(ListTab* tab) { tabs_.append(tab); }
    void reloadList(ListTab& tab);

    // QzForm hooks: the tabs' scratch tables, sorters and sources; subclasses call these too.
    void onLoad() override;
    void prepareControls() override;
    void onUnload() override;
    void dropLists() override;
    void openListSources();
    bool onRefreshKey() override;
    // Enter also runs the sheet's confirm before it moves on as Tab does.
    void afterMenuKey(Integer& KeyCode, Integer Shift) override;
    void onHelpKey(Integer& KeyCode) override;
    // F1 in a list that asks for it.
    virtual void showHelp() {}

private:
    QList<ListTab*> tabs_;
    bool anyChange_ = false;
    std::vector<std::unique_ptr<qzdb::Recordset>> lookups_;
};
