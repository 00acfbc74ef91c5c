#include "platform/report/ReportTypes.h"

#include <QMarginsF>

namespace qzrpt {

QSizeF PageSetup::sheetPoints() const {
    const QSizeF s = paper.size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QSizeF PageSetup::sheetInches() const {
    // From the size as the paper is defined (millimetres for A4, inches for letter), since
    // the size in points is rounded to whole points.
    QSizeF inches = paper.definitionSize();
    switch (paper.definitionUnits()) {
    case QPageSize::Millimeter: inches /= 25.4; break;
    case QPageSize::Inch: break;
    case QPageSize::Point: inches /= 72.0; break;
    default: inches = paper.size(QPageSize::Inch); break;
    }
    if (orientation == QPageLayout::Landscape) inches.transpose();
    return inches;
}

QSizeF PageSetup::sheetUnits() const {
    const QSizeF inches = sheetInches();
    return QSizeF(inches.width() * unitsPerInchX, inches.height() * unitsPerInchY);
}

QPageLayout PageSetup::layout() const {
    return QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
}

}  // namespace qzrpt
