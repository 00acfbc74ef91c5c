/*
 * Shows a job's pages as a column of white sheets on a grey background inside a scroll area. The
 * zoom sets each sheet's size in pixels, and the scroll bar ranges, the current page and the
 * cached sheet images all follow from it, so applyZoom clears the images and resets the ranges
 * before scrolling back to the current page. Scrolling recomputes the current page from the middle
 * of the view, except while setCurrentPage is moving the bar itself. A fit mode chosen through
 * applyZoom is applied again on each resize.
 */
#include "platform/report/PageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/report/PagePainter.h"

namespace qzrpt {

namespace {
constexpr int Gap = 12;          // around and between the sheets, in pixels
constexpr double SheetDpi = 96;  // a sheet is painted at this resolution, then scaled
constexpr double ZoomStep = 1.25;
constexpr double MinZoom = 0.05, MaxZoom = 8;
constexpr size_t KeptSheets = 6;  // sheets kept painted, enough for what one view shows
const QColor Table(0x80, 0x80, 0x80);
}  // namespace

PageView::PageView(std::shared_ptr<const JobRecord> job, QWidget* parent)
    : QAbstractScrollArea(parent), job_(std::move(job)) {
    setObjectName(QStringLiteral("QzPageView"));
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    updateScrollBars();
}

// An empty job still shows one blank sheet, since sheetImage paints nothing for an index past the
// recorded pages.
int PageView::pageCount() const {
    return std::max<int>(1, int(job_->pages.size()));
}

QSizeF PageView::sheetSize() const {
    const QSizeF inches = job_->setup.sheetInches();
    return QSizeF(inches.width() * logicalDpiX(), inches.height() * logicalDpiY());
}

int PageView::sheetWidth() const {
    return std::max(1, int(std::lround(sheetSize().width() * zoom_)));
}

int PageView::sheetHeight() const {
    return std::max(1, int(std::lround(sheetSize().height() * zoom_)));
}

// With sheetHeight 1000, index 2 starts at 12 + 2·1012 = 2036. pageTop(pageCount()) is the full
// content height, including the gap after the last sheet.
int PageView::pageTop(int index) const {
    return Gap + index * (sheetHeight() + Gap);
}

void PageView::setCurrentPage(int page) {
    page = std::clamp(page, 1, pageCount());
    // This flag stops scrollContentsBy from replacing the requested page with whichever sheet
    // crosses the middle of the view.
    scrollingToPage_ = true;
    verticalScrollBar()->setValue(pageTop(page - 1) - Gap);
    scrollingToPage_ = false;
    if (page != current_) {
        current_ = page;
        emit currentPageChanged(current_);
    }
}

void PageView::setZoomFactor(double zoom) {
    applyZoom(zoom, Fit::None);
}

void PageView::zoomIn() {
    setZoomFactor(zoom_ * ZoomStep);
}

void PageView::zoomOut() {
    setZoomFactor(zoom_ / ZoomStep);
}

void PageView::fitToWidth() {
    const QSizeF sheet = sheetSize();
    applyZoom((viewport()->width() - 2 * Gap) / sheet.width(), Fit::Width);
}

void PageView::fitInView() {
    const QSizeF sheet = sheetSize();
    applyZoom(std::min((viewport()->width() - 2 * Gap) / sheet.width(),
                       (viewport()->height() - 2 * Gap) / sheet.height()),
              Fit::Page);
}

void PageView::applyZoom(double zoom, Fit fit) {
    // The fit mode is stored before the early return, so a manual zoom ends fitting even when
    // clamping leaves the zoom unchanged.
    fit_ = fit;
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == zoom_) return;
    // The current sheet stays in view at the new size.
    const int page = current_;
    zoom_ = zoom;
    // The cached images were painted at the old size.
    painted_.clear();
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void PageView::updateScrollBars() {
    const QSize view = viewport()->size();
    const int contentHeight = pageTop(pageCount());
    const int contentWidth = sheetWidth() + 2 * Gap;
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    verticalScrollBar()->setSingleStep(std::max(1, sheetHeight() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    horizontalScrollBar()->setSingleStep(std::max(1, sheetWidth() / 20));
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (fit_ == Fit::Width)
        fitToWidth();
    else if (fit_ == Fit::Page)
        fitInView();
    // This is still needed after refitting, because applyZoom returns early without updating the
    // bars when the zoom is unchanged.
    updateScrollBars();
}

void PageView::scrollContentsBy(int, int) {
    if (!scrollingToPage_) updateCurrentFromScroll();
    viewport()->update();
}

void PageView::updateCurrentFromScroll() {
    // The sheet across the middle of the view, or the one whose gap that is.
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
    // Subtracting half a gap splits each gap between its two neighbours. With sheetHeight 1000, a
    // middle at 1015 gives (1009)/1012 = 0, page 1, and a middle at 1530 gives (1524)/1012 = 1,
    // page 2.
    const int page = std::clamp((middle - Gap / 2) / (sheetHeight() + Gap) + 1, 1, pageCount());
    if (page != current_) {
        current_ = page;
        emit currentPageChanged(current_);
    }
}

const QImage& PageView::sheetImage(int index) {
    for (auto it = painted_.begin(); it != painted_.end(); ++it) {
        if (it->index != index) continue;
        // A hit moves to the front, so the least recently used sheet sits at the back and is the
        // one dropped.
        painted_.splice(painted_.begin(), painted_, it);
        return painted_.front().image;
    }
    const qreal dpr = devicePixelRatioF();
    // The image is sized in physical pixels and carries the pixel ratio, so drawing it at a
    // sheet's corner fills w×h logical pixels sharply.
    QImage image(QSize(sheetWidth(), sheetHeight()) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // PagePainter reads the device's logical DPI for font layout, and this makes that equal
    // SheetDpi.
    image.setDotsPerMeterX(int(std::lround(SheetDpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(SheetDpi / 0.0254)));
    image.fill(Qt::white);
    if (index < int(job_->pages.size())) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const QSizeF inches = job_->setup.sheetInches();
        // The scale maps the sheet laid out at SheetDpi onto the image's size. For example, a
        // sheet 8.5 inches wide is 816 units and becomes 408 pixels at a scale of 0.5.
        painter.scale(sheetWidth() / (inches.width() * SheetDpi),
                      sheetHeight() / (inches.height() * SheetDpi));
        PagePainter(painter, job_->setup, SheetDpi, SheetDpi).paint(job_->pages[size_t(index)]);
    }
    painted_.push_front({index, std::move(image)});
    if (painted_.size() > KeptSheets) painted_.pop_back();
    return painted_.front().image;
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Table);
    const int w = sheetWidth(), h = sheetHeight();
    // A sheet narrower than the view is centred. A wider one starts one gap from the left and
    // shifts with the horizontal bar.
    const int left = std::max(Gap, (viewport()->width() - w) / 2) - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    // Integer division gives the first and last sheet indices whose slots overlap the visible
    // band.
    const int first = std::max(0, (top - Gap) / (h + Gap));
    const int last = std::min(pageCount() - 1, (top + viewport()->height()) / (h + Gap));
    for (int i = first; i <= last; ++i) {
        const QRect sheet(left, pageTop(i) - top, w, h);
        if (!sheet.intersects(event->rect())) continue;
        // The shadow is drawn first so the sheet covers all of it except a 3-pixel edge.
        painter.fillRect(sheet.translated(3, 3), Qt::darkGray);
        painter.drawImage(sheet.topLeft(), sheetImage(i));
    }
}

}  // namespace qzrpt
