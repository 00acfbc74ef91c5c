#include "frame/forms/WorkPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "platform/grid/DataGrid.h"
#include "runtime/Globals.h"
#include "runtime/QZDCJET.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "runtime/QZ_GRIDS.h"
#include "runtime/clsQZShell.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "runtime/FieldPopups.h"
#include "platform/forms/MsgBox.h"
#include "runtime/qz_strf_mod.h"

namespace {

// Restores a flag whatever way the block is left.
template <class T>
class Restore {
public:
    Restore(T& ref, T value) : ref_(ref), saved_(ref) { ref_ = value; }
    ~Restore() { ref_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& ref_;
    T saved_;
};

}  // namespace

WorkPanel::WorkPanel(const QString& name) : QzForm(name) {}

WorkPanel::~WorkPanel() = default;

// ---------------------------------------------------------------- declarations

void WorkPanel::setSource(const QString& table, const QString& index) {
    sourceTable_ = table;
    sourceIndex_ = index;
}

void WorkPanel::setGrid(qzgrid::DataGrid* grid, const QList<PanelColumn>& columns, bool paged) {
    grid_ = grid;
    columns_ = columns;
    paged_ = paged;
    row_ = QList<qzdb::Value>(columns.size());
    grid->setColumnCount(0);
    for (int i = 0; i < columns.size(); ++i) {
        grid->AddColumn(columns[i].caption);
        if (columns[i].width > 0) grid->Columns(i).setWidth(qzui::twipsToPixels(columns[i].width));
        if (columns[i].spec.isWholeNumber() && !columns[i].source)
            grid->Columns(i).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->onInitColumnProps = [this] { initColumns(); };
    grid->onUnboundReadData = [this](qzgrid::RowBuffer& b, const qzgrid::Bookmark& s, bool back) {
        unboundRead(b, s, back);
    };
    grid->onUnboundWriteData = [this](qzgrid::RowBuffer& b, const qzgrid::Bookmark& w) { unboundWrite(b, w); };
    grid->onRowColChange = [this](const qzgrid::Bookmark& lastRow, int lastColumn) { rowColChange(lastRow, lastColumn); };
    grid->onHeadClick = [this](int column) { headClick(column); };
    grid->onKeyPress = [this](Integer& keyAscii) { gridKeyPress(keyAscii); };
    grid->onChange = [this] { gridChange(); };
    grid->onDblClick = [this] {
        Integer all = QzTrue;
        Qz_Enter_exec(all);
    };
    grid->onGotFocus = [this] { gridGotFocus(); };
}

void WorkPanel::addFilter(QLineEdit* box, QString& variable, const QString& fieldName) {
    addFilter(box, qzfield::text(0), &variable, fieldName);
}

void WorkPanel::addFilter(QLineEdit* box, const qzfield::ValueSpec& spec, qzfield::VarRef variable,
                          const QString& fieldName) {
    filters_.append(Filter{box, spec, variable, fieldName, box->text()});
    box->installEventFilter(this);
    if (spec.size > 0) box->setMaxLength(spec.size);
    FieldPopups::AttachForValue(box, spec, {{}, [this](bool open) { popupFlag = open ? QzTrue : QzFalse; }, {}});
    if (spec.kind != qzfield::ValueKind::Text) return;
    connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

void WorkPanel::addButton(QAbstractButton* button, std::function<void()> action) {
    connect(button, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
        if (eventGuard) return;
        {
            Restore<Integer> guard(eventGuard, QzTrue);
            action();
        }
        if (closeRequest) UnloadForm();
    });
}

// ---------------------------------------------------------------- row variables

const qzdb::Value& WorkPanel::rowValue(int column) const {
    static const qzdb::Value null;
    return column >= 0 && column < row_.size() ? row_[column] : null;
}

void WorkPanel::setRowValue(int column, const qzdb::Value& value) {
    if (column >= 0 && column < row_.size()) row_[column] = value;
}

qzdb::Value WorkPanel::emptyValue(int column) const { return qzfield::emptyValue(columns_[column].spec.kind); }

void WorkPanel::blankRowVariables() {
    for (int i = 0; i < columns_.size(); ++i) row_[i] = emptyValue(i);
}

void WorkPanel::loadRowVariables(const qzdb::Recordset& source) {
    for (int i = 0; i < columns_.size(); ++i) {
        const qzdb::Value v = source.Field(columns_[i].field);
        row_[i] = v.isNull() ? emptyValue(i) : v;
    }
}

Long WorkPanel::scratchRowCount() const { return scratch_ ? Long(scratch_->RecordCount()) : 0; }

// ---------------------------------------------------------------- lifecycle

void WorkPanel::onLoad() { createScratchTable(); }

void WorkPanel::createScratchTable() {
    scratchName_.clear();
    scratch_.reset();
    QList<qzdb::FieldDef> fields;
    for (const PanelColumn& c : columns_) fields.append(qzfield::fieldDef(c.field, c.spec));
    qz_stdfu_mod::CreateGridTable(fields, scratchName_, scratch_);
}

void WorkPanel::prepareControls() {
    sorter_ = QZSUBOR();
    if (grid_) sorter_.SubControl(*grid_);
    if (Qz_tmpdb) sorter_.SubBase(*Qz_tmpdb);
    sorter_.SubTName(scratchName_);
}

void WorkPanel::startRoutine() {
    for (const Filter& f : filters_)
        if (f.box) f.box->setEnabled(true);
    closeRequest = QzFalse;
    refreshNeeded_ = refreshRequested_ = filterChanged_ = false;
    lastLine_ = -1;
    exhausted_ = empty_ = true;
    blankRowVariables();

    source_ = Qz_db->OpenRecordset(sourceTable_, qzdb::dbReadOnly);
    source_->SetIndex(sourceIndex_);
    try {
        source_->MoveFirst();
    } catch (const qzdb::DbError& e) {
        if (e.number() != qzdb::err::NoCurrentRecord) throw;  // an empty table is fine
    }

    SAV();
    showFilters();
    startEvent();
    if (!closeRequest) {
        refreshNeeded_ = true;
        {
            Restore<bool> first(firstReload_, true);
            reload();
        }
        if (!closeRequest) {
            DSV();
            return;
        }
    }
    shownFlag = QzTrue;
    UnloadForm();
}

void WorkPanel::onUnload() {
    if (grid_) grid_->Reset();
    if (source_) source_->Close();
    source_.reset();
    if (Qz_db) Qz_db->Idle();
    if (scratch_) scratch_->Close();
    scratch_.reset();
    if (Qz_tmpdb && !scratchName_.isEmpty()) {
        try {
            Qz_tmpdb->DeleteTable(scratchName_);
        } catch (const qzdb::DbError&) {
            // A table left behind is only a name in the scratch file, deleted at the end of the run.
        }
    }
    scratchName_.clear();
    sorter_ = QZSUBOR();
}

// ---------------------------------------------------------------- reload and loader

void WorkPanel::Qz_Enter_exec(Integer& ValCurrCell) {
    (void)ValCurrCell;
    reload();
}

void WorkPanel::QZMoveMnu(Integer Index) {
    if (Index == 4) {
        requestRefresh();
    } else if (Index == 7) {
        Integer all = QzTrue;
        Qz_Enter_exec(all);
    }
}

void WorkPanel::requestRefresh() {
    refreshRequested_ = true;
    reload();
}

void WorkPanel::callForm(const std::function<void()>& call) {
    {
        Restore<Integer> busy(actionFlag, QzTrue);
        call();
    }
    refreshRequested_ = true;
    refreshNeeded_ = true;
    reload();
}

void WorkPanel::reload() {
    if (refreshGuard_ || !isLoaded()) return;
    {
        Restore<bool> guard(refreshGuard_, true);
        Restore<Integer> busy(actionFlag, QzTrue);
        readFilters();
        if (refreshNeeded_ || refreshRequested_ || filterChanged_) {
            refreshNeeded_ = refreshRequested_ = filterChanged_ = false;
            if (!firstReload_) SAV();
            beforeLoad();
            if (!closeRequest) {
                {
                    Restore<bool> loading(loading_, true);
                    loadPage(1, 0);
                    if (grid_) grid_->ReBind();
                }
                blankRowVariables();
                DSV();
                lastRowSeen_ = -1;
                readCurrentRow();
                rowChanged();
                lastRowSeen_ = grid_ ? grid_->Row() : -1;
            }
        }
    }
    qzui::SetScreenMousePointer(qzui::vbDefault);
}

void WorkPanel::loadPage(int mode, Long upTo) {
    qzui::SetScreenMousePointer(qzui::vbHourglass);
    if (mode == 1) {
        lastLine_ = -1;
        exhausted_ = false;
        empty_ = false;
        // Nothing is read from the table while it is refilled; the reload rebinds afterwards.
        if (grid_) grid_->Reset();
        if (scratch_) Qz_tmpdb->DeleteAllRows(scratchName_);
        if (!scratch_ || !source_) {
            exhausted_ = empty_ = true;
        } else {
            try {
                source_->MoveFirst();
            } catch (const qzdb::DbError& e) {
                if (e.number() != qzdb::err::NoCurrentRecord) throw;
                exhausted_ = empty_ = true;
            }
        }
    }
    if (exhausted_) {
        qzui::SetScreenMousePointer(qzui::vbDefault);
        return;
    }

    int read = 0;
    Long added = 0;
    bool fullPage = false;
    // One transaction for the rows of one call: a row at a time would commit each one.
    Qz_tmpdb->BeginTrans();
    try {
        while (!source_->isEOF()) {
            if (paged_ && lastLine_ >= upTo + PageSize && (read == 0 || added > PageSize)) {
                fullPage = true;
                break;
            }
            ++read;
            loadRowVariables(*source_);
            if (rowPasses()) {
                addScratchRow();
                ++added;
                rowAdded();
                if (closeRequest) break;
            }
            source_->MoveNext();
        }
        Qz_tmpdb->CommitTrans();
    } catch (...) {
        try {
            Qz_tmpdb->Rollback();
        } catch (const qzdb::DbError&) {
            // The first error is the one to report.
        }
        throw;
    }
    if (source_->isEOF()) exhausted_ = true;
    if (added == 0 && !fullPage) exhausted_ = true;
    empty_ = lastLine_ < 0;
    DSV();  // the counters, once per read rather than once per row
    if (Qz_db) Qz_db->Idle();
    qzui::SetScreenMousePointer(qzui::vbArrow);
}

void WorkPanel::addScratchRow() {
    ++lastLine_;
    scratch_->AddNew();
    scratch_->SetField(qz_stdfu_mod::LineField, qzdb::Value(lastLine_));
    for (int i = 0; i < columns_.size(); ++i) scratch_->SetField(columns_[i].field, row_[i]);
    scratch_->Update();
}

// ---------------------------------------------------------------- filters

void WorkPanel::readFilters() {
    for (int i = 0; i < filters_.size(); ++i) readFilter(i);
}

void WorkPanel::readFilter(int index, bool leaving) {
    Filter& f = filters_[index];
    if (!f.box) return;
    const QString text = f.box->text();
    if (f.spec.kind == qzfield::ValueKind::Text) {
        QString& variable = *std::get<QString*>(f.variable);
        if (qz_strf_mod::RTrim(text) != qz_strf_mod::RTrim(variable)) {
            filterChanged_ = true;
            refreshRequested_ = true;
        }
        variable = text;
        const QString upper = text.toUpper();
        if (upper != text) f.box->setText(upper);
        f.shown = f.box->text();
        return;
    }
    if (text == f.shown && !leaving) return;
    const qzdb::Value before = qzfield::varValue(f.variable);
    bool bad = false;
    const qzdb::Value typed = qzfield::fromText(f.spec, text, before, &bad);
    if (bad) {
        // The variable keeps its value, and the box shows it again.
        showFilter(index);
        qzui::MsgBox(QString::fromUtf8("Fecha inválida"), qzui::vbOKOnly, windowTitle());
        QZ_AXFUN::FocusControl(this, f.box);
        return;
    }
    if (!qzfield::sameValue(f.spec.kind, typed, before)) {
        qzfield::loadVar(f.variable, typed);
        filterChanged_ = true;
        refreshRequested_ = true;
    } else if (!leaving) {
        // Unchanged: the box keeps what the user typed (a blank box stays blank) until left.
        f.shown = text;
        return;
    }
    showFilter(index);
}

void WorkPanel::showFilter(int index) {
    Filter& f = filters_[index];
    // A text filter's variable follows its box, never the other way round.
    if (!f.box || f.spec.kind == qzfield::ValueKind::Text) return;
    f.shown = qzfield::toText(f.spec, qzfield::varValue(f.variable));
    if (f.box->text() != f.shown) f.box->setText(f.shown);
}

void WorkPanel::showFilters() {
    for (int i = 0; i < filters_.size(); ++i) showFilter(i);
}

bool WorkPanel::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < filters_.size(); ++i) {
        if (filters_[i].box != watched) continue;
        QLineEdit* box = filters_[i].box;
        if (event->type() == QEvent::FocusIn && !popupFlag) {
            currentFieldNumber = Integer(i + 1);
            currentFieldName = filters_[i].fieldName;
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            readFilter(i, true);
        }
        break;
    }
    return QzForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keys and help

void WorkPanel::KeyDown(Integer& KeyCode, Integer Shift) {
    if (KeyCode == qzui::vbKeyReturn && !eventGuard && Shift == 0) {
        QWidget* focus = focusWidget();
        for (const Filter& f : filters_) {
            if (f.box && f.box == focus) {
                // Enter in a filter box applies the filters, then moves on as Tab does.
                Restore<Integer> guard(eventGuard, QzTrue);
                Integer all = QzTrue;
                Qz_Enter_exec(all);
                break;
            }
        }
    }
    QzForm::KeyDown(KeyCode, Shift);
}

bool WorkPanel::onRefreshKey() {
    requestRefresh();
    return true;
}

QString WorkPanel::helpTopicPath() const {
    // Topic files keep the panels' names in their own letter case: found in any case.
    const QString topic = QStringLiteral("HLP_") + formName() + QStringLiteral(".htm");
    const QStringList folders = {QCoreApplication::applicationDirPath() + QStringLiteral("/help"),
                                 QStringLiteral(QZ_HELP_DIR)};
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList found = dir.entryList({topic}, QDir::Files);
        for (const QString& name : found) {
            if (name.compare(topic, Qt::CaseInsensitive) == 0) return dir.absoluteFilePath(name);
        }
    }
    return QString();
}

void WorkPanel::onHelpKey(Integer& KeyCode) {
    if (helpColumn_ < 0 || !grid_ || !grid_->hasFocus() || grid_->Col() != helpColumn_) return;
    KeyCode = 0;
    const QString topic = helpTopicPath();
    if (topic.isEmpty()) return;
    clsQZShell shell;
    shell.QZOpenDoc(topic, 0);
}

// ---------------------------------------------------------------- grid events

void WorkPanel::initColumns() {
    for (int i = 0; i < columns_.size(); ++i) {
        grid_->Columns(i).setLocked(columns_[i].locked);
        grid_->Columns(i).setFieldLen(columns_[i].spec.size);
    }
}

QString WorkPanel::cellText(int column, const qzdb::Value& value) const {
    const PanelColumn& c = columns_[column];
    if (c.source) return c.source->GetText(value.isNull() ? emptyValue(column) : value);
    return qzfield::toText(c.spec, value);
}

qzdb::Value WorkPanel::cellValue(int column, const QString& text) const {
    const PanelColumn& c = columns_[column];
    if (c.source) return c.source->GetValue(text);
    return qzfield::fromText(c.spec, text);
}

void WorkPanel::unboundRead(qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& start, bool backwards) {
    if (closeRequest || !scratch_) {
        buffer.setRowCount(0);
        return;
    }
    const int savedPointer = qzui::ScreenMousePointer();
    qzui::SetScreenMousePointer(qzui::vbHourglass);
    const int wanted = buffer.RowCount();
    qzdb::Recordset& rs = *scratch_;
    bool positioned = false;
    if (start.isNull()) {
        if (backwards) {
            // The grid wants the end of the list: everything is copied first.
            loadPage(3, AllRows);
            if (!empty_) {
                rs.MoveLast();
                positioned = true;
            }
        } else if (!empty_ && rs.RecordCount() > 0) {
            rs.MoveFirst();
            positioned = true;
        }
    } else {
        const qzdb::Bookmark where = QZ_GRIDS::RecordBookmark(start);
        rs.SetBookmark(where);
        if (!backwards) {
            if (paged_ && !exhausted_ && rs.Field(qz_stdfu_mod::LineField).toLong() + wanted + PageSize >= lastLine_) {
                loadPage(2, lastLine_ + wanted);
                rs.SetBookmark(where);
            }
            rs.MoveNext();
        } else {
            rs.MovePrevious();
        }
        positioned = true;
    }
    if (positioned && !empty_) {
        QZ_GRIDS::CopyRowsToBuffer(buffer, rs, backwards, [&](int row, qzdb::Recordset& r) {
            for (int c = 0; c < columns_.size(); ++c) buffer.setValue(row, c, cellText(c, r.Field(columns_[c].field)));
        });
    } else {
        buffer.setRowCount(0);
    }
    qzui::SetScreenMousePointer(savedPointer);
}

void WorkPanel::unboundWrite(qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& where) {
    if (where.isNull() || !scratch_) return;
    scratch_->SetBookmark(QZ_GRIDS::RecordBookmark(where));
    scratch_->Edit();
    for (int c = 0; c < columns_.size() && c < buffer.ColumnCount(); ++c) {
        const QVariant v = buffer.Value(0, c);
        if (v.isNull()) continue;
        scratch_->SetField(columns_[c].field, cellValue(c, v.toString()));
    }
    scratch_->Update();
}

void WorkPanel::readCurrentRow() {
    readFilters();
    if (!grid_ || grid_->Row() < 0 || empty_ || !scratch_) return;
    const qzgrid::Bookmark b = grid_->bookmark();
    if (b.isNull()) return;
    if (grid_->DataChanged()) grid_->Update();
    // The values come from the scratch row itself, not from the cell texts: a code wider than
    // its column's display length must come back whole.
    scratch_->SetBookmark(QZ_GRIDS::RecordBookmark(b));
    loadRowVariables(*scratch_);
    QZ_GRIDS::SelectAllText(grid_);
}

void WorkPanel::runRowChange() {
    lastRowSeen_ = -1;
    readCurrentRow();
    rowChanged();
    lastRowSeen_ = grid_ ? grid_->Row() : -1;
}

void WorkPanel::rowColChange(const qzgrid::Bookmark& lastRow, int lastColumn) {
    if (closeRequest || loading_ || !grid_) return;
    const int col = grid_->Col();
    if (col >= 0 && col < columns_.size()) currentFieldName = columns_[col].attribute;
    readCurrentRow();
    DSV();
    if (QZ_GRIDS::RowChanged(grid_->bookmark(), lastRow, grid_->Row(), lastRowSeen_, lastColumn)) {
        lastRowSeen_ = grid_->Row();
        rowChanged();
    }
}

void WorkPanel::headClick(int column) {
    if (!scratch_ || !grid_ || column < 0 || column >= columns_.size()) return;
    readCurrentRow();
    Integer c = Integer(column);
    sorter_.Reorder(scratch_, c);
    {
        Restore<bool> loading(loading_, true);
        grid_->ReBind();
    }
    // The first row of the new order is current: hand its values on as any row change does.
    runRowChange();
}

void WorkPanel::gridKeyPress(Integer& keyAscii) {
    if (keyAscii != 13 || !grid_ || grid_->Col() < 0) return;
    keyAscii = 0;
    QMetaObject::invokeMethod(grid_.data(), &qzgrid::DataGrid::MoveNextCell, Qt::QueuedConnection);  // Tab itself leaves a list
}

void WorkPanel::gridChange() {
    const int col = grid_ ? grid_->Col() : -1;
    if (col >= 0 && grid_->Columns(col).Locked()) grid_->setDataChanged(false);
}

void WorkPanel::gridGotFocus() {
    reload();
    if (!grid_ || grid_->Rows() == 0) return;
    if (grid_->Row() < 0 || grid_->Col() < 0) {
        const std::optional<Integer> first = QZ_AXFUN::FirstEditableColumn(*grid_);
        grid_->setCol(first ? *first : 0);
        grid_->setRow(0);
    }
}
