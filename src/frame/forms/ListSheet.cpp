/*
 * Runs a sheet form whose tabs are ListGrid lists, each tab handing its buttons, menu commands and
 * calls to other forms to the sheet. The sheet takes the tabs through the form's lifecycle:
 * scratch tables created at load, sorters bound and reload marks cleared before use, sources
 * opened, lists dropped at unload. Every button, command and refresh first takes each tab's
 * current row into its row variables. After another form is called, all lists are marked and
 * reloaded. Lookup tables are opened read-only and found by name and occurrence.
 */
#include "frame/forms/ListSheet.h"

#include "frame/forms/Restore.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MousePointer.h"
#include "runtime/Globals.h"

using qzforms::Restore;

// ---------------------------------------------------------------- tab

ListTab::ListTab(ListSheet& sheet, QWidget* frame) : ListGrid(sheet), sheet_(sheet), frame_(frame) {}

void ListTab::addButton(QAbstractButton* button, std::function<void()> action) {
    sheet_.addSheetButton(button, std::move(action));
}

void ListTab::addCommand(const QString& caption, const QString& id, std::function<void()> action) {
    sheet_.addSheetCommand(caption, id, std::move(action));
}

// The called form may have changed any table, so every tab is marked and reloaded, not only this
// one.
void ListTab::callForm(const std::function<void()>& call) {
    sheet_.callOtherForm(call);
    sheet_.markLists();
    sheet_.reloadLists();
}

void ListTab::afterCellMove() {
    sheet_.redisplay();
}

void ListTab::onConfirm() {
    Integer all = QzTrue;
    sheet_.Qz_Enter_exec(all);
}

void ListTab::onGridFocus() {
    sheet_.readCurrentField();
    // A reload still pending is done before the grid sets its first cell.
    if (sheet_.reloadPending()) sheet_.reloadLists();
}

// ---------------------------------------------------------------- sheet

ListSheet::ListSheet(const QString& name) : QzForm(name) {}

ListSheet::~ListSheet() = default;

void ListSheet::openLookups(const QList<QPair<const char*, const char*>>& tables) {
    lookups_.clear();
    for (const auto& [table, index] : tables) {
        auto rs = Qz_db->OpenRecordset(QString::fromLatin1(table), qzdb::dbReadOnly);
        rs->SetIndex(QString::fromLatin1(index));
        try {
            rs->MoveFirst();
        } catch (const qzdb::DbError& e) {
            // Only a missing current record is absorbed, so an empty lookup table still joins the
            // list; any other error leaves openLookups.
            if (e.number() != qzdb::err::NoCurrentRecord) throw;  // an empty table is fine
        }
        lookups_.push_back(std::move(rs));
    }
}

qzdb::Recordset* ListSheet::lookup(const QString& table, int nth) const {
    for (const auto& rs : lookups_)
        if (rs->tableName().compare(table, Qt::CaseInsensitive) == 0 && nth-- == 0) return rs.get();
    return nullptr;
}

void ListSheet::closeLookups() {
    for (auto& rs : lookups_) rs->Close();
    lookups_.clear();
    if (Qz_db) Qz_db->Idle();
}

void ListSheet::onLoad() {
    for (ListTab* t : tabs_) t->createScratchTable();
}

void ListSheet::prepareControls() {
    anyChange_ = false;
    for (ListTab* t : tabs_) {
        t->bindSorter();
        t->reloadMark = false;
    }
}

void ListSheet::openListSources() {
    for (ListTab* t : tabs_) t->openSource();
}

void ListSheet::onUnload() {
    dropLists();
}

void ListSheet::dropLists() {
    for (ListTab* t : tabs_) t->close();
}

void ListSheet::markLists() {
    anyChange_ = true;
    for (ListTab* t : tabs_) t->reloadMark = true;
}

bool ListSheet::reloadPending() const {
    if (anyChange_) return true;
    for (const ListTab* t : tabs_)
        if (t->reloadMark) return true;
    return false;
}

void ListSheet::reloadLists() {
    // Taken before the loop: with anyChange_ set, every tab reloads whether marked or not, and the
    // flag is cleared only once all are done.
    const bool any = anyChange_;
    bool reloaded = false;
    for (ListTab* t : tabs_) {
        if (!t->reloadMark && !any) continue;
        t->reloadMark = false;
        reloadList(*t);
        reloaded = true;
    }
    anyChange_ = false;
    if (!reloaded) redisplay();  // a reload always ends with the values shown
}

void ListSheet::reloadList(ListTab& tab) {
    // The flag stops a hook run during this tab's own load from starting a second load of it; an
    // unloaded form loads nothing.
    if (tab.reloading || !isLoaded()) return;
    {
        Restore<bool> guard(tab.reloading, true);
        Restore<Integer> childCall(actionFlag, QzTrue);
        beforeListLoad();
        // beforeListLoad may ask to close, and then the list is left as it stood.
        if (!closeRequest) {
            tab.loadFirstPage();
            // Row variables are blanked after the load so the redisplay shows nothing stale, then
            // readListRows fills them from each tab's current row.
            tab.blankRowVariables();
            redisplay();
            readListRows();
            tab.runRowChange();
        }
    }
    qzui::SetScreenMousePointer(qzui::vbDefault);
}

void ListSheet::refreshLists() {
    markAndFinish();
}

void ListSheet::markAndFinish() {
    markLists();
    reloadLists();
}

void ListSheet::finishRule() {
    if (reloadPending())
        reloadLists();
    else
        redisplay();
}

void ListSheet::readListRows() {
    readCurrentField();
    for (ListTab* t : tabs_)
        if (t->hasCurrentRow()) t->readCurrentRow();
}

void ListSheet::callOtherForm(const std::function<void()>& call) {
    {
        Restore<Integer> childCall(actionFlag, QzTrue);
        call();
    }
    takeFocusBack();
}

void ListSheet::addSheetButton(QAbstractButton* button, std::function<void()> action) {
    connect(button, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
        // While an action runs, eventGuard turns away a second click; a close it requests happens
        // only after the guard is restored.
        if (eventGuard || !isLoaded()) return;
        {
            Restore<Integer> busy(eventGuard, QzTrue);
            readListRows();
            action();
        }
        if (closeRequest) UnloadForm();
    });
}

void ListSheet::addSheetCommand(const QString& caption, const QString& id, std::function<void()> action) {
    addMenuCommand(caption, id, [this, action = std::move(action)] {
        readListRows();
        action();
    });
}

bool ListSheet::onRefreshKey() {
    readListRows();
    refreshLists();
    return true;
}

void ListSheet::QZMoveMnu(Integer Index) {
    // Menu entry 4 refreshes the lists and entry 7 confirms as Enter does; other entries do
    // nothing here.
    if (Index == 4) {
        readListRows();
        refreshLists();
    } else if (Index == 7) {
        Integer all = QzTrue;
        Qz_Enter_exec(all);
    }
}

void ListSheet::afterMenuKey(Integer& KeyCode, Integer Shift) {
    if (KeyCode != qzui::vbKeyReturn || Shift != 0) return;
    Integer all = QzTrue;
    Qz_Enter_exec(all);
}

void ListSheet::onHelpKey(Integer& KeyCode) {
    for (ListTab* t : tabs_) {
        if (!t->wantsHelp()) continue;
        // The first tab that wants help takes the key, which is zeroed so it goes no further.
        KeyCode = 0;
        showHelp();
        return;
    }
}
