// The preview's sheet view: the pages of a job one under the other, as on a table, scrolled and
// zoomed. Only the sheets in sight are painted, each when it first comes into view, so a job of
// thousands of pages shows its first sheet as soon as the window opens; the few sheets last
// painted are kept, so scrolling back and forth does not paint them again.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <list>
#include <memory>

#include "platform/report/ReportTypes.h"

namespace qzrpt {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(std::shared_ptr<const JobRecord> job, QWidget* parent = nullptr);

    int pageCount() const;                        // an empty job shows one blank sheet
    int currentPage() const { return current_; }  // from 1
    void setCurrentPage(int page);                // brings the sheet's top into view

    // 1 shows the sheet at its real size on the screen.
    double zoomFactor() const { return zoom_; }
    void setZoomFactor(double zoom);
    void zoomIn();
    void zoomOut();
    // The sheet's width fills the view; the whole sheet fits in it. Both hold as the view is
    // resized, until the zoom is set otherwise.
    void fitToWidth();
    void fitInView();

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit { None, Width, Page };

    QSizeF sheetSize() const;  // the sheet on the screen at zoom 1, in pixels
    int sheetWidth() const;    // ... at the current zoom
    int sheetHeight() const;
    int pageTop(int index) const;  // the top of the index-th sheet (from 0) in the scrolled area
    void applyZoom(double zoom, Fit fit);
    void updateScrollBars();
    void updateCurrentFromScroll();
    const QImage& sheetImage(int index);

    std::shared_ptr<const JobRecord> job_;
    double zoom_ = 1;
    Fit fit_ = Fit::None;
    int current_ = 1;
    bool scrollingToPage_ = false;
    struct Painted {
        int index;
        QImage image;
    };
    std::list<Painted> painted_;  // most recently used first, at the current zoom
};

}  // namespace qzrpt
