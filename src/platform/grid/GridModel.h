// The data grid's inner parts: the cache of rows read from the form, and the delegate that
// gives typed cells their editor. Only DataGrid uses them.
//
// Invariant of the cache: rows_ holds the rows in the order the form handed them out, each
// with its bookmark; at most one row (dirtyRow_) holds changes not yet handed to the write
// event, with the cells it held before (dirtyOriginal_) so that the change can be dropped.
#pragma once

#include <QAbstractTableModel>
#include <QBitArray>
#include <QStyledItemDelegate>
#include <vector>

#include "platform/grid/RowBuffer.h"

namespace qzgrid {

class DataGrid;
struct StyleSet;

struct CachedRow {
    QVector<QString> cells;  // a null string is an empty cell
    Bookmark bookmark;
    QVector<QString> styles;  // per-cell style-set names; empty when the row has none
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(DataGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // cache
    int rows() const { return static_cast<int>(rows_.size()); }
    const CachedRow& row(int r) const { return rows_[r]; }
    void clear(bool atEnd);
    int appendRows(const RowBuffer& buffer);  // returns the index of the first new row
    void appendBlankRows(int count);
    void truncate(int rows);
    QString cell(int r, int c) const;
    void setCell(int r, int c, const QString& text, bool markChanged);
    QString cellStyle(int r, int c) const;
    void setCellStyle(int r, int c, const QString& name);
    void columnsChanged(int oldCount, int newCount);
    void refreshColumn(int c);
    void refreshHeader(int c);

    bool atEnd = true;
    bool fetching = false;
    int generation = 0;  // raised at every clear, so a read that outlived its rows is dropped

    // pending change
    int dirtyRow() const { return dirtyRow_; }
    QBitArray dirtyColumns() const { return dirtyColumns_; }
    void markDirty(int r, int c);
    void forgetDirty();
    void revertDirty();

    static QString cellText(const QVariant& value);
    static bool isTicked(const QString& text);

private:
    const StyleSet* effectiveStyle(int r, int c) const;

    DataGrid* grid_;
    std::vector<CachedRow> rows_;
    int dirtyRow_ = -1;
    QBitArray dirtyColumns_;
    QVector<QString> dirtyOriginal_;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DataGrid* grid_;
};

}  // namespace qzgrid
