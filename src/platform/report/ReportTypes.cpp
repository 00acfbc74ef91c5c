/*
 * Turns the reports' paper codes and twip sizes into Qt page sizes, and derives a job's sheet from
 * its paper and orientation in points, inches and drawing units, plus a margin-free layout for
 * playback.
 */
#include "platform/report/ReportTypes.h"

#include <QMarginsF>

namespace qzrpt {

std::optional<QPageSize> paperForCode(Long code) {
    switch (code) {
        case 1:
            return QPageSize(QPageSize::Letter);
        case 5:
            return QPageSize(QPageSize::Legal);
        case 7:
            return QPageSize(QPageSize::Executive);
        case 8:
            return QPageSize(QPageSize::A3);
        case 9:
            return QPageSize(QPageSize::A4);
        case 11:
            return QPageSize(QPageSize::A5);
        default:
            return std::nullopt;
    }
}

// Twips are twentieths of a point, so 12240 x 15840 twips gives 612 x 792 points, a letter sheet;
// ExactMatch keeps the given size instead of snapping to a nearby standard one.
QPageSize paperFromTwips(Long width, Long length) {
    return QPageSize(QSizeF(width / 20.0, length / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

QSizeF PageSetup::sheetPoints() const {
    const QSizeF s = paper.size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QSizeF PageSetup::sheetInches() const {
    // From the size as the paper is defined (millimetres for A4, inches for letter), since
    // the size in points is rounded to whole points.
    QSizeF inches = paper.definitionSize();
    switch (paper.definitionUnits()) {
        case QPageSize::Millimeter:
            inches /= 25.4;
            break;
        case QPageSize::Inch:
            break;
        case QPageSize::Point:
            inches /= 72.0;
            break;
        // Any other unit of definition falls back to Qt's own conversion to inches.
        default:
            inches = paper.size(QPageSize::Inch);
            break;
    }
    if (orientation == QPageLayout::Landscape) inches.transpose();
    return inches;
}

QSizeF PageSetup::sheetUnits() const {
    const QSizeF inches = sheetInches();
    // An A4 sheet, 210 x 297 mm, is about 8.27 x 11.69 inches, so at 96 and 96 it comes to about
    // 793.7 x 1122.5 units.
    return QSizeF(inches.width() * unitsPerInchX, inches.height() * unitsPerInchY);
}

QPageLayout PageSetup::layout() const {
    // No margins, so the layout covers the whole sheet, the same frame the drawing units count
    // from.
    return QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
}

}  // namespace qzrpt
