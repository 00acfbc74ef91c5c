// DeductionPages: the five list tabs of the deductions entry form (WNUEVARPB), one per kind of
// deduction of a return. Each lists its table's rows of the form's CUIT and period in use, read
// in one pass by the key index from the return's first row (never a table scan), with the
// agent's CUIT and name looked up per row.
//
// Invariants:
// - The retention, perception and bank pages store in each scratch row its load-order line
//   number ("Linea", from 1) and the running total of the amounts up to it; a header sort
//   moves rows but keeps those numbers.
// - The pages are paged: the first rows are shown at once, the rest copied as the grid
//   reaches them (the numbers and totals carry on across the pages); a header sort loads the
//   rest first, so it orders the whole list.
// - A lookup that finds nothing lists the row with empty texts and CUIT 0.
// - Every cell is locked: the pages only show; changes go through the forms the form opens.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "deductions/records/DeductionKinds.h"
#include "frame/forms/ListSheet.h"
#include "platform/db/Value.h"

// The pictures the form and its pages show numbers with.
namespace deduction_pictures {
inline const QString Cuit = qzfield::cuit().picture;
inline const QString Amount = qzfield::amount().picture;
inline const QString Count = qzfield::count(4).picture;  // counts, years, line numbers
inline const QString Month = qzfield::month().picture;
}  // namespace deduction_pictures

class QLineEdit;
class QPushButton;
class WNUEVARPB;

class DeductionPage : public ListTab {
    Q_OBJECT
public:
    using Kind = deduction_records::Kind;

    DeductionPage(WNUEVARPB& form, QWidget* frame, Kind kind);

    Kind kind() const { return kind_; }
    // The current row's line number (0 on an empty page), as the actions hand it on.
    Integer lineNumber() const;
    // "Linea" and the running total of the current row; -1 columns on pages without them.
    int countColumn() const { return countColumn_; }
    int totalColumn() const { return totalColumn_; }
    // The columns of the row key (IbCuit, DJMAno, DJMMes, DJMSec).
    int keyColumn() const { return keyColumn_; }

    QPushButton* addButtonWidget = nullptr;
    QPushButton* modifyButtonWidget = nullptr;
    QPushButton* deleteButtonWidget = nullptr;
    QLineEdit* countBox = nullptr;  // "Registros:" (pages 1-3)
    QLineEdit* totalBox = nullptr;  // "Importe Total:" (pages 1-3)

protected:
    void loadRowVariables(const qzdb::Recordset& source) override;
    void afterRead() override;
    void afterCellMove() override;

private:
    void addCountBoxes(QWidget* frame);
    // The looked-up columns of the row now in the row values.
    void lookUp();

    WNUEVARPB& form_;
    Kind kind_;
    int countColumn_ = -1;
    int totalColumn_ = -1;
    int amountColumn_ = -1;
    int keyColumn_ = 0;
    int lineColumn_ = 0;
    QList<int> sourceColumns_;                     // columns read straight from the deduction row
    QHash<QString, QList<qzdb::Value>> lookedUp_;  // this load's lookups by agent code or CBU
    Integer loadCount_ = 0;
    Currency loadTotal_;
};
