/*
 * Drives a list grid that shows the rows of a source table through a scratch table. The source is
 * read in index order, optionally from a key prefix. Each row is copied into the row variables,
 * filtered, and appended to the scratch table with a running line number, a page at a time when
 * paged. The grid reads and writes the scratch table through the callbacks setGrid wires up;
 * sorting reorders the scratch table, and row_ carries the current row's values to the form. The
 * code needs this order: setSource and setGrid, then createScratchTable, bindSorter and
 * openSource, then loadFirstPage; close releases everything.
 */
#include "frame/forms/ListGrid.h"

#include <optional>
#include <stdexcept>

#include "frame/forms/BoundBox.h"
#include "frame/forms/QzForm.h"
#include "frame/forms/Restore.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "runtime/FieldPopups.h"
#include "runtime/FieldWidth.h"
#include "runtime/Globals.h"
#include "runtime/QZDCJET.h"
#include "runtime/QZ_AXFUN.h"
#include "runtime/QZ_AXFUN_layout.h"
#include "runtime/QZ_GRIDS.h"
#include "runtime/qz_stdfu_mod_tempdb.h"
#include "runtime/qz_strf_mod.h"

using qzforms::Restore;

ListGrid::ListGrid(QzForm& owner) : QObject(&owner), owner_(owner) {}

ListGrid::~ListGrid() = default;

// ---------------------------------------------------------------- declarations

void ListGrid::setSource(const QString& table, const QString& index) {
    sourceTable_ = table;
    sourceIndex_ = index;
}

void ListGrid::setGrid(qzgrid::DataGrid* grid, const QList<PanelColumn>& columns, bool paged) {
    grid_ = grid;
    columns_ = columns;
    paged_ = paged;
    // row_ holds one value per column, indexed like the grid's columns.
    row_ = QList<qzdb::Value>(columns.size());
    // Setting the column count to 0 drops the columns of an earlier setGrid before the new ones
    // are added.
    grid->setColumnCount(0);
    for (int i = 0; i < columns.size(); ++i) {
        grid->AddColumn(columns[i].caption);
        if (columns[i].width > 0) grid->Columns(i).setWidth(qzui::twipsToPixels(columns[i].width));
        // Numbers align right, except in coded columns, which show descriptions instead.
        if (columns[i].valueSpec.isNumber() && !columns[i].source)
            grid->Columns(i).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!columns[i].checkedWhen.isEmpty()) grid->Columns(i).setStyle(qzgrid::ColumnStyle::CheckBox);
        // A number, a date or a code shows whole at its field's widest, and so does every value
        // read; a name or a description keeps its designed width. A coded column's descriptions
        // are known once its source is filled (declareCodeWidths).
        if (columns[i].source) continue;
        const qzfield::ValueSpec& value = columns[i].valueSpec;
        // A date or a number declares its kind's widest text, and a text with code characters
        // declares its widest codes. A plain text with a designed width is kept from widening to
        // its values.
        if (value.kind != qzfield::ValueKind::Text)
            grid->Columns(i).setWidestValues({qzfield::widestText(value, true)});
        else if (value.codeChars != qzfield::CodeChars::None)
            grid->Columns(i).setWidestValues(qzfield::widestCodeTexts(value));
        else if (columns[i].width > 0)
            grid->Columns(i).setWidensToValues(false);
    }
    // Every grid event lands in a member of this class; this is how the grid's reads, writes and
    // cell moves reach the scratch table and the row variables.
    grid->onInitColumnProps = [this] { initColumns(); };
    grid->onUnboundReadData = [this](qzgrid::RowBuffer& b, const qzgrid::Bookmark& s, bool back) {
        unboundRead(b, s, back);
    };
    grid->onUnboundWriteData = [this](qzgrid::RowBuffer& b, const qzgrid::Bookmark& w) {
        unboundWrite(b, w);
    };
    grid->onRowColChange = [this](const qzgrid::Bookmark& lastRow, int lastColumn) {
        rowColChange(lastRow, lastColumn);
    };
    grid->onHeadClick = [this](int column) { headClick(column); };
    grid->onKeyPress = [this](Integer& keyAscii) { gridKeyPress(keyAscii); };
    grid->onBeforeColUpdate = [this](int column, const QString&, Integer& cancel) {
        beforeCellUpdate(column, cancel);
    };
    grid->onChange = [this] { gridChange(); };
    grid->onDblClick = [this] { onConfirm(); };
    grid->onGotFocus = [this] { gridGotFocus(); };
}

// ---------------------------------------------------------------- row variables

const qzdb::Value& ListGrid::rowValue(int column) const {
    // A column outside the list yields one shared null value rather than an error.
    static const qzdb::Value null;
    return column >= 0 && column < row_.size() ? row_[column] : null;
}

void ListGrid::setRowValue(int column, const qzdb::Value& value) {
    // A column outside the list is ignored.
    if (column >= 0 && column < row_.size()) row_[column] = value;
}

qzdb::Value ListGrid::emptyValue(int column) const {
    return qzfield::emptyValue(columns_[column].valueSpec.kind);
}

void ListGrid::blankRowVariables() {
    for (int i = 0; i < columns_.size(); ++i) row_[i] = emptyValue(i);
}

void ListGrid::loadRowVariables(const qzdb::Recordset& source) {
    for (int i = 0; i < columns_.size(); ++i) {
        const qzdb::Value v = source.Field(columns_[i].field);
        // A null field becomes the column kind's empty value, so the row variables never hold
        // null.
        row_[i] = v.isNull() ? emptyValue(i) : v;
    }
}

Long ListGrid::scratchRowCount() const {
    return scratch_ ? Long(scratch_->RecordCount()) : 0;
}

bool ListGrid::hasCurrentRow() const {
    // A current row needs a bookmark and a list not marked empty; without a grid or a scratch
    // table there is none.
    return grid_ && scratch_ && !empty_ && grid_->Row() >= 0 && !grid_->bookmark().isNull();
}

bool ListGrid::closing() const {
    // Any closeRequest other than QzFalse counts, and it stops loads and grid reads early.
    return owner_.closeRequest != QzFalse;
}

// ---------------------------------------------------------------- lifecycle

void ListGrid::createScratchTable() {
    // Clearing first means no earlier table's name or recordset is kept if creation throws.
    scratchName_.clear();
    scratch_.reset();
    QList<qzdb::FieldDef> fields;
    for (const PanelColumn& c : columns_) {
        qzdb::FieldDef f = qzfield::fieldDef(c.field, c.valueSpec);
        // The list shows what the data file holds: a text stored longer than its field (written
        // by another program) is listed, cut to the column's width by the grid, never refused.
        if (f.type == qzdb::FieldType::Text) f.size = qzdb::LongestText;
        fields.append(f);
    }
    // CreateGridTable fills in both scratchName_ and scratch_.
    qz_stdfu_mod::CreateGridTable(fields, scratchName_, scratch_);
}

void ListGrid::bindSorter() {
    // The sorter starts afresh and is then pointed at the grid, the scratch database and the
    // scratch table's name; without a grid or a scratch database, that step is skipped.
    sorter_ = QZSUBOR();
    if (grid_) sorter_.SubControl(*grid_);
    if (Qz_tmpdb) sorter_.SubBase(*Qz_tmpdb);
    sorter_.SubTName(scratchName_);
}

void ListGrid::openSource() {
    lastLine_ = -1;
    // Until the first load the list counts as empty and read out, so the grid gets no rows.
    exhausted_ = empty_ = true;
    blankRowVariables();
    source_ = Qz_db->OpenRecordset(sourceTable_, qzdb::dbReadOnly);
    source_->SetIndex(sourceIndex_);
    try {
        source_->MoveFirst();
    } catch (const qzdb::DbError& e) {
        // MoveFirst on an empty table raises NoCurrentRecord; any other error still escapes.
        if (e.number() != qzdb::err::NoCurrentRecord) throw;  // an empty table is fine
    }
}

void ListGrid::close() {
    // The grid is reset first, so it reads nothing from the scratch table while that table is
    // closed and deleted.
    if (grid_) grid_->Reset();
    if (source_) source_->Close();
    source_.reset();
    if (Qz_db) Qz_db->Idle();
    if (scratch_) scratch_->Close();
    scratch_.reset();
    // An empty name means no table was made, so no delete is tried.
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

// ---------------------------------------------------------------- loader

void ListGrid::setKeyPrefix(std::function<QList<qzdb::Value>()> prefix) {
    keyPrefix_ = std::move(prefix);
}

namespace {
// A stored key field against a prefix value: compared as the prefix's kind, since a column
// may hand back another kind of the same number (an integer field read as Long, say).
bool sameKeyValue(const qzdb::Value& stored, const qzdb::Value& wanted) {
    using K = qzdb::Value::Kind;
    // Null matches only null, so a stored null never matches a prefix value. Example: a wanted
    // Integer 5 matches a stored Long 5 through toInt64.
    if (stored.isNull() || wanted.kind() == K::Null) return stored.isNull() && wanted.kind() == K::Null;
    switch (wanted.kind()) {
        case K::Integer:
            return stored.toInt64() == wanted.toInt64();
        case K::Currency:
            return stored.toCurrency() == wanted.toCurrency();
        case K::Double:
            return stored.toDouble() == wanted.toDouble();
        case K::Date:
            return stored.toDate() == wanted.toDate();
        case K::Text:
            return stored.toText() == wanted.toText();
        case K::Null:
            break;
    }
    return false;
}
}  // namespace

bool ListGrid::rowInRange(const qzdb::Recordset& source) {
    // With a prefix, the leading index fields must equal the prefix values; the first row that
    // differs ends the read.
    if (!keyPrefix_) return true;
    for (int i = 0; i < prefixValues_.size(); ++i)
        if (!sameKeyValue(source.Field(prefixFields_.at(i)), prefixValues_.at(i))) return false;
    return true;
}

bool ListGrid::positionSource(qzdb::Recordset& source) {
    if (keyPrefix_) {
        // The prefix is asked for afresh at each first page, so a changed prefix takes effect on
        // the next load.
        prefixValues_ = keyPrefix_();
        // The prefix values pair with the leading fields of the index, in order; for example, an
        // index on A, B, C with two prefix values compares A and B.
        prefixFields_ = source.IndexFields().mid(0, prefixValues_.size());
        if (prefixFields_.size() < prefixValues_.size())
            throw std::logic_error("key prefix longer than the list's index");
        // Seek ">=" lands on the first row at or after the prefix, and that row must still match
        // it; otherwise nothing is in range and the list is empty.
        source.Seek(QStringLiteral(">="), prefixValues_);
        return !source.NoMatch() && !source.isEOF() && rowInRange(source);
    }
    try {
        source.MoveFirst();
    } catch (const qzdb::DbError& e) {
        if (e.number() != qzdb::err::NoCurrentRecord) throw;
        return false;
    }
    return !source.isEOF();
}

void ListGrid::loadFirstPage(bool holdPlace) {
    int rowTop = -1;
    heldLine_ = -1;
    heldFound_ = false;
    // To hold the place, the current row's line number and its offset on screen are recorded
    // before the reload.
    if (holdPlace && hasCurrentRow()) {
        scratch_->SetBookmark(QZ_GRIDS::RecordBookmark(grid_->bookmark()));
        heldLine_ = scratch_->Field(qz_stdfu_mod::LineField).toLong();
        rowTop = grid_->RowTop(grid_->Row());
    }
    Restore<bool> loading(loading_, true);
    // A paged load reads at least up to the held line, so that row is copied, and heldFound_ set
    // by addScratchRow, before the page stops; with no held line, the first page is read from 0.
    loadPage(1, heldLine_ < 0 ? 0 : heldLine_);
    // Without a grid, only the scratch table is filled.
    if (!grid_) return;
    declareCodeWidths();
    grid_->ReBind();
    if (heldFound_) QZ_GRIDS::GoToBookmark(*grid_, QZ_GRIDS::GridBookmark(heldRow_), rowTop);
    heldLine_ = -1;
}

void ListGrid::rebindHoldingPlace() {
    if (!grid_) return;
    if (hasCurrentRow())
        rebindOn(grid_->bookmark(), grid_->RowTop(grid_->Row()));
    else
        rebindOn({}, -1);
}

void ListGrid::rebindOn(const qzgrid::Bookmark& row, int rowTop) {
    // loading_ is set around the rebind so the cell-move events it fires neither reread the row
    // nor run rowChanged.
    Restore<bool> loading(loading_, true);
    grid_->ReBind();
    if (!row.isNull()) QZ_GRIDS::GoToBookmark(*grid_, row, rowTop);
}

void ListGrid::loadPage(int mode, Long upTo) {
    qzui::SetScreenMousePointer(qzui::vbHourglass);
    if (mode == 1) {
        // loads_ counts first-page loads; a HeldRow taken in an earlier load no longer matches,
        // and readRow and rewriteRow refuse it.
        ++loads_;
        lastLine_ = -1;
        exhausted_ = false;
        empty_ = false;
        // Nothing is read from the table while it is refilled; the load rebinds afterwards.
        if (grid_) grid_->Reset();
        if (scratch_) Qz_tmpdb->DeleteAllRows(scratchName_);
        // With no scratch table, no source, or no row at the prefix, the list is empty and read
        // out.
        if (!scratch_ || !source_ || !positionSource(*source_)) exhausted_ = empty_ = true;
    }
    if (exhausted_) {
        qzui::SetScreenMousePointer(qzui::vbDefault);
        return;
    }

    // A later page leaves the row variables holding the current row: the actions take them,
    // never the last row copied.
    std::optional<Restore<QList<qzdb::Value>>> keepCurrentRow;
    // Restore puts row_ back when keepCurrentRow is reset after the loop, or when an exception
    // leaves the call.
    if (mode != 1) keepCurrentRow.emplace(row_, row_);
    int read = 0;
    Long added = 0;
    bool fullPage = false;
    bool pastEnd = false;
    // One transaction for the rows of one call: a row at a time would commit each one.
    Qz_tmpdb->BeginTrans();
    try {
        while (!source_->isEOF()) {
            if (!rowInRange(*source_)) {
                pastEnd = true;
                break;
            }
            if (paged_ && mode != 3 && lastLine_ >= upTo + PageSize && (read == 0 || added > PageSize)) {
                fullPage = true;
                break;
            }
            ++read;
            loadRowVariables(*source_);
            // A row that fails rowPasses is skipped but still counts as read; rowAdded runs once
            // for each row copied.
            if (rowPasses()) {
                addScratchRow();
                ++added;
                rowAdded();
                // A close request raised during rowAdded stops the loop; the rows added so far are
                // still committed.
                if (closing()) break;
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
    // Past the prefix or at the table's end, no later page will be read.
    if (pastEnd || source_->isEOF()) exhausted_ = true;
    // The list is also read out when this call added nothing without filling a page, for example
    // when every remaining row failed rowPasses.
    if (added == 0 && !fullPage) exhausted_ = true;
    // Empty means no line was added since the last first-page load, since only mode 1 resets
    // lastLine_.
    empty_ = lastLine_ < 0;
    keepCurrentRow.reset();
    afterRead();  // the counters, once per read rather than once per row
    if (Qz_db) Qz_db->Idle();
    qzui::SetScreenMousePointer(qzui::vbArrow);
}

void ListGrid::addScratchRow() {
    ++lastLine_;
    scratch_->AddNew();
    // Each row carries its line number, from 0 upward, which unboundRead compares with lastLine_
    // to decide when to load more.
    scratch_->SetField(qz_stdfu_mod::LineField, qzdb::Value(lastLine_));
    for (int i = 0; i < columns_.size(); ++i) scratch_->SetField(columns_[i].field, listed(row_[i]));
    scratch_->Update();
    // The row at the held line is recorded for loadFirstPage to move back to.
    if (lastLine_ == heldLine_) {
        heldRow_ = scratch_->LastModified();
        heldFound_ = true;
    }
}

qzdb::Value ListGrid::listed(const qzdb::Value& value) {
    if (value.kind() != qzdb::Value::Kind::Text) return value;
    const QString text = value.toText();
    // Texts longer than LongestText are cut to it, the size createScratchTable gave every text
    // field of the scratch table.
    return text.size() > qzdb::LongestText ? qzdb::Value(text.left(qzdb::LongestText)) : value;
}

void ListGrid::declareCodeWidths() {
    for (int i = 0; i < columns_.size(); ++i) {
        const QZDCJET* source = columns_[i].source;
        if (!source) continue;
        QStringList descriptions;
        // A coded column declares every description of its source, indices 1 to Count, as its
        // widest values.
        for (Integer k = 1; k <= source->Count(); ++k) descriptions << source->iText(k);
        grid_->Columns(i).setWidestValues(descriptions);
    }
}

void ListGrid::showScratchRows() {
    if (!grid_ || !scratch_) return;
    // For rows put into the scratch table without loadPage: the list is marked read out, so no
    // page is loaded from the source, and it is empty only when the table has no row.
    empty_ = scratch_->RecordCount() == 0;
    exhausted_ = true;
    Restore<bool> loading(loading_, true);
    declareCodeWidths();
    grid_->ReBind();
}

// ---------------------------------------------------------------- grid events

void ListGrid::initColumns() {
    for (int i = 0; i < columns_.size(); ++i) {
        // Each time the grid asks for column properties, the columns get their lock and their
        // typed length again.
        grid_->Columns(i).setLocked(columns_[i].locked);
        grid_->Columns(i).setFieldLen(columns_[i].valueSpec.size);
    }
}

QString ListGrid::cellText(int column, const qzdb::Value& value) const {
    const PanelColumn& c = columns_[column];
    // A coded column shows the description of its value, with the kind's empty value standing in
    // for null.
    if (c.source) return c.source->GetText(value.isNull() ? emptyValue(column) : value);
    // A check column shows "-1" when the right-trimmed value equals checkedWhen, else "0";
    // cellValue maps any non-zero text back to checkedWhen and zero to an empty text.
    if (!c.checkedWhen.isEmpty())
        return qz_strf_mod::RTrim(value.toText()) == c.checkedWhen ? QStringLiteral("-1")
                                                                   : QStringLiteral("0");
    return qzfield::toText(c.valueSpec, value);
}

qzdb::Value ListGrid::cellValue(int column, const QString& text) const {
    const PanelColumn& c = columns_[column];
    if (c.source) return c.source->GetValue(text);
    if (!c.checkedWhen.isEmpty()) return qzdb::Value(text.toInt() != 0 ? c.checkedWhen : QString());
    return qzfield::fromText(c.valueSpec, text);
}

void ListGrid::unboundRead(qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& start, bool backwards) {
    // While closing, or before a scratch table exists, the grid gets no rows.
    if (closing() || !scratch_) {
        buffer.setRowCount(0);
        return;
    }
    // The caller's pointer is saved and put back at the end, since loadPage sets the hourglass and
    // then the arrow.
    const int savedPointer = qzui::ScreenMousePointer();
    qzui::SetScreenMousePointer(qzui::vbHourglass);
    const int wanted = buffer.RowCount();
    qzdb::Recordset& rs = *scratch_;
    bool positioned = false;
    if (start.isNull()) {
        // loadPage(3) reads every remaining row, so MoveLast reaches the list's true last row.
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
            if (paged_ && !exhausted_ &&
                rs.Field(qz_stdfu_mod::LineField).toLong() + wanted + PageSize >= lastLine_) {
                loadPage(2, lastLine_ + wanted);
                rs.SetBookmark(where);
            }
            // Forward reads start after the bookmarked row and backward reads before it, so the
            // start row is not copied twice.
            rs.MoveNext();
        } else {
            rs.MovePrevious();
        }
        positioned = true;
    }
    // When nothing was positioned, the grid gets an empty buffer.
    if (positioned && !empty_) {
        QZ_GRIDS::CopyRowsToBuffer(buffer, rs, backwards, [&](int row, qzdb::Recordset& r) {
            for (int c = 0; c < columns_.size(); ++c)
                buffer.setValue(row, c, cellText(c, r.Field(columns_[c].field)));
        });
    } else {
        buffer.setRowCount(0);
    }
    qzui::SetScreenMousePointer(savedPointer);
}

void ListGrid::unboundWrite(qzgrid::RowBuffer& buffer, const qzgrid::Bookmark& where) {
    if (where.isNull() || !scratch_) return;
    scratch_->SetBookmark(QZ_GRIDS::RecordBookmark(where));
    scratch_->Edit();
    for (int c = 0; c < columns_.size() && c < buffer.ColumnCount(); ++c) {
        const QVariant v = buffer.Value(0, c);
        // Null cells are skipped, which leaves that field as stored.
        if (v.isNull()) continue;
        // An upper-case column stores the right-trimmed text in capitals.
        const QString text =
            columns_[c].upperCase ? qz_strf_mod::RTrim(v.toString()).toUpper() : v.toString();
        const qzdb::Value stored = cellValue(c, text);
        scratch_->SetField(columns_[c].field, stored);
        buffer.setValue(0, c, cellText(c, stored));  // the cell then shows what was stored
    }
    scratch_->Update();
}

void ListGrid::readCurrentRow() {
    beforeRowRead();
    if (!takeCurrentRow()) return;
    QZ_GRIDS::SelectAllText(grid_);
}

bool ListGrid::takeCurrentRow() {
    if (!hasCurrentRow()) return false;
    // A pending cell edit is committed first, so the scratch row holds it before the row is read.
    if (grid_->DataChanged()) grid_->Update();
    // The values come from the scratch row itself, not from the cell texts: a code wider than
    // its column's display length must come back whole.
    scratch_->SetBookmark(QZ_GRIDS::RecordBookmark(grid_->bookmark()));
    loadRowVariables(*scratch_);
    return true;
}

ListGrid::HeldRow ListGrid::holdCurrentRow() const {
    if (!hasCurrentRow()) return {};
    return {grid_->bookmark(), loads_, grid_->RowTop(grid_->Row())};
}

bool ListGrid::readRow(const HeldRow& held) {
    // A held row is honoured only within the load that produced it; after any first-page load it
    // is refused with false.
    if (!grid_ || !scratch_ || held.row.isNull() || held.load != loads_) return false;
    if (grid_->DataChanged()) grid_->Update();
    scratch_->SetBookmark(QZ_GRIDS::RecordBookmark(held.row));
    loadRowVariables(*scratch_);
    return true;
}

bool ListGrid::rewriteRow(const HeldRow& held) {
    if (!grid_ || !scratch_ || held.row.isNull() || held.load != loads_) return false;
    grid_->Update();  // a typed change is written first, not over the row afterwards
    // Compared before the rebind moves the grid onto held.row.
    const bool wasCurrent = grid_->bookmark() == held.row;
    scratch_->SetBookmark(QZ_GRIDS::RecordBookmark(held.row));
    scratch_->Edit();
    for (int i = 0; i < columns_.size(); ++i) scratch_->SetField(columns_[i].field, listed(row_[i]));
    scratch_->Update();
    // The cells come from the scratch row through the read, never through a text typed in
    // (which a field's typing limits would cut).
    rebindOn(held.row, held.rowTop);
    // Back on it from another row: the form follows it as after any row change.
    if (!wasCurrent) runRowChange();
    return true;
}

void ListGrid::runRowChange() {
    // lastRowSeen_ ends as the grid's current row once rowChanged has run, and RowChanged compares
    // the next cell move against it.
    lastRowSeen_ = -1;
    readCurrentRow();
    rowChanged();
    lastRowSeen_ = grid_ ? grid_->Row() : -1;
}

void ListGrid::rowColChange(const qzgrid::Bookmark& lastRow, int lastColumn) {
    // Events during a load or a rebind (loading_), or while closing, are ignored.
    if (closing() || loading_ || !grid_) return;
    const int col = grid_->Col();
    // The form's current field name follows the column, taken from the column's attribute.
    if (col >= 0 && col < columns_.size()) owner_.currentFieldName = columns_[col].attribute;
    readCurrentRow();
    afterCellMove();
    // Every cell move refreshes the row variables, but rowChanged runs only when
    // QZ_GRIDS::RowChanged reports another row.
    if (QZ_GRIDS::RowChanged(grid_->bookmark(), lastRow, grid_->Row(), lastRowSeen_, lastColumn)) {
        lastRowSeen_ = grid_->Row();
        rowChanged();
    }
}

void ListGrid::headClick(int column) {
    if (!scratch_ || !grid_ || column < 0 || column >= columns_.size()) return;
    readCurrentRow();
    // When sortsWholeList_ is set, a paged list not yet read out loads every remaining row first;
    // otherwise only the rows copied so far are reordered.
    if (sortsWholeList_ && paged_ && !exhausted_) {
        Restore<bool> loading(loading_, true);
        loadPage(3, AllRows);
    }
    Integer c = Integer(column);
    // Reorder takes the column as an Integer lvalue, hence the copy.
    sorter_.Reorder(scratch_, c);
    {
        Restore<bool> loading(loading_, true);
        grid_->ReBind();
    }
    // The first row of the new order is current: hand its values on as any row change does.
    runRowChange();
}

void ListGrid::setTypedCellChecks(const QString& invalidDateTitle) {
    typedCellChecks_ = true;
    invalidDateTitle_ = invalidDateTitle;
}

void ListGrid::gridKeyPress(Integer& keyAscii) {
    if (!grid_ || grid_->Col() < 0) return;
    const int col = grid_->Col();
    // For every key but Enter (13), locked columns and columns outside the list keep the key as it
    // is.
    if (keyAscii != 13) {
        // In a non-coded number column, a key that IsNumericBoxKey rejects becomes 0, so a letter
        // is dropped while a digit passes; in an upper-case column, printable keys above space
        // (32) turn to capitals.
        if (col >= columns_.size() || columns_[col].locked) return;
        // A cell that takes a number takes only what can belong to one.
        if (columns_[col].valueSpec.isNumber() && !columns_[col].source &&
            !FieldPopups::IsNumericBoxKey(QChar(keyAscii)))
            keyAscii = 0;
        else if (columns_[col].upperCase && keyAscii > 32)
            keyAscii = Integer(QChar(char16_t(keyAscii)).toUpper().unicode());
        return;
    }
    // Enter leaves a cell only with a value it can take.
    if (cellRefused(col)) {
        // Zeroing the key keeps the grid from acting on Enter.
        keyAscii = 0;
        return;
    }
    keyAscii = 0;
    // Queued, so the move to the next cell runs after this key event has returned.
    QMetaObject::invokeMethod(grid_.data(), &qzgrid::DataGrid::MoveNextCell,
                              Qt::QueuedConnection);  // Tab itself leaves a list
}

bool ListGrid::cellRefused(int column) {
    // Until setTypedCellChecks is called, no cell is refused.
    if (!typedCellChecks_ || !grid_ || column < 0 || column >= columns_.size()) return false;
    // The message taking the focus makes the grid commit the cell: refused, not told again.
    if (tellingRefusal_) return true;
    // Restore clears the flag once the message is done, so only a call nested inside the message
    // is refused without being told again.
    Restore<bool> telling(tellingRefusal_, true);
    return qzforms::BoundBox::refusesBadDate(columns_[column].valueSpec, grid_->ActiveCellText(),
                                             invalidDateTitle_);
}

void ListGrid::beforeCellUpdate(int column, Integer& cancel) {
    if (cellRefused(column)) cancel = 1;
}

void ListGrid::gridChange() {
    const int col = grid_ ? grid_->Col() : -1;
    // A change in a locked column's cell is marked unchanged again.
    if (col >= 0 && grid_->Columns(col).Locked()) grid_->setDataChanged(false);
}

void ListGrid::gridGotFocus() {
    onGridFocus();
    // A grid with no rows gets no cell; otherwise a grid without a current cell goes to row 0 at
    // its first editable column, or column 0 when there is none.
    if (!grid_ || grid_->Rows() == 0) return;
    if (grid_->Row() < 0 || grid_->Col() < 0) {
        const std::optional<Integer> first = QZ_AXFUN::FirstEditableColumn(*grid_);
        grid_->setCol(first ? *first : 0);
        grid_->setRow(0);
    }
}

bool ListGrid::wantsHelp() const {
    // Help applies only while the grid has focus and its current column is one of helpColumns_.
    return grid_ && grid_->hasFocus() && helpColumns_.contains(grid_->Col());
}
