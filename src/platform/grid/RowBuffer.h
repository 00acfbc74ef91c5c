// The row buffer through which an unbound data grid and its form exchange rows.
// A read event receives a buffer sized to the rows the grid wants and sets its row count to
// the rows it filled; a write event receives one row in which a Null cell means "unchanged".
#pragma once

#include <QVariant>
#include <QVector>

namespace qzgrid {

// A row's bookmark, as the form hands it out; a null QVariant is the Null bookmark.
using Bookmark = QVariant;

class RowBuffer {
public:
    RowBuffer(int rows, int columns)
        : capacity_(rows < 0 ? 0 : rows),
          columns_(columns < 0 ? 0 : columns),
          rowCount_(capacity_),
          cells_(capacity_ * columns_),
          bookmarks_(capacity_) {}

    int RowCount() const { return rowCount_; }
    // The form lowers this to the rows it filled; it can never exceed what the grid asked for.
    void setRowCount(int rows) { rowCount_ = rows < 0 ? 0 : (rows > capacity_ ? capacity_ : rows); }
    int ColumnCount() const { return columns_; }
    int capacity() const { return capacity_; }

    QVariant Value(int row, int column) const {
        return inRange(row, column) ? cells_[row * columns_ + column] : QVariant();
    }
    void setValue(int row, int column, const QVariant& value) {
        if (inRange(row, column)) cells_[row * columns_ + column] = value;
    }
    Bookmark bookmark(int row) const { return row >= 0 && row < capacity_ ? bookmarks_[row] : Bookmark(); }
    void setBookmark(int row, const Bookmark& bookmark) {
        if (row >= 0 && row < capacity_) bookmarks_[row] = bookmark;
    }

private:
    bool inRange(int row, int column) const {
        return row >= 0 && row < capacity_ && column >= 0 && column < columns_;
    }

    int capacity_;
    int columns_;
    int rowCount_;
    QVector<QVariant> cells_;
    QVector<Bookmark> bookmarks_;
};

}  // namespace qzgrid
