// The preview window's sheets: which sheet is shown after paging, zooming and scrolling, and
// that what is shown is that sheet's own drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include "platform/report/PreviewWindow.h"

using namespace qzrpt;

namespace {

// Forty sheets make the view much taller than the window, so the marked sheet starts out of view
// and scrolling to the bottom can only land on the last sheet.
constexpr int Pages = 40;
constexpr int MarkedPage = 30;

// A legal-size job of Pages sheets, blank but for a black block on MarkedPage.
std::shared_ptr<const JobRecord> markedJob() {
    auto job = std::make_shared<JobRecord>();
    job->destination = Destination::Screen;
    job->setup.paper = QPageSize(QPageSize::Legal);
    job->pages.resize(Pages);
    // At 96 units per inch a legal sheet is 816 x 1344 units (8.5 x 96 and 14 x 96), so the filled
    // black block covers the whole marked sheet and any part of it in view counts as black.
    job->pages[MarkedPage - 1].ops.push_back(RectOp{{0, 0, 816, 1344}, 1, Qt::black, true, Qt::black});
    return job;
}

// How many of the view's pixels are black: sheets are white and the table around them grey.
int blackPixels(PreviewWindow& window) {
    // Pending layout and paint events are delivered first, so the grab shows the state left by the
    // last paging, zoom or scroll call.
    QApplication::processEvents();
    const QImage shot = window.previewWidget()->viewport()->grab().toImage();
    int n = 0;
    // Only every fourth pixel in each direction is read, so the count is about a sixteenth of the
    // black area; the tests' threshold of 100 still needs a sizeable part of the sheet in view.
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            if (shot.pixelColor(x, y) == Qt::black) ++n;
    return n;
}

struct Preview {
    // The window is not deleted here: the destructor closes it and then delivers pending
    // deferred-delete events, so whatever is posted on close runs before the next test starts.
    PreviewWindow* window = new PreviewWindow(markedJob());
    Preview() {
        window->show();
        QApplication::processEvents();
    }
    ~Preview() {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The label is found by object name, so the tests check the text the user sees, e.g. "Página
    // 30 de 40".
    QString label() const { return window->findChild<QLabel*>("lblPage")->text(); }
};

}  // namespace

TEST(PageView, ShowsTheSheetItIsPagedToAtAnyZoom) {
    Preview p;
    EXPECT_EQ(p.window->pageCount(), Pages);
    EXPECT_EQ(p.window->currentPage(), 1);
    EXPECT_EQ(p.label(), "Página 1 de 40");
    EXPECT_EQ(blackPixels(*p.window), 0) << "the first sheet is blank";

    // Paging goes through the preview widget, not the window, so the window's current page and
    // label must follow the widget.
    p.window->previewWidget()->setCurrentPage(MarkedPage);
    EXPECT_EQ(p.window->currentPage(), MarkedPage);
    EXPECT_EQ(p.label(), "Página 30 de 40");
    EXPECT_GT(blackPixels(*p.window), 100) << "the marked sheet is drawn when it comes into view";

    // Each zoom is applied in turn to the same window, so each one starts from the zoom left by
    // the previous one.
    for (auto zoom : {&PreviewWindow::zoomIn, &PreviewWindow::fitPage, &PreviewWindow::zoomOut,
                      &PreviewWindow::fitWidth}) {
        (p.window->*zoom)();
        EXPECT_EQ(p.window->currentPage(), MarkedPage) << "a new zoom keeps the sheet in view";
        EXPECT_GT(blackPixels(*p.window), 100);
    }

    p.window->nextPage();
    EXPECT_EQ(p.window->currentPage(), MarkedPage + 1);
    // After paging to sheet 31 and fitting one whole page, only sheet 31 is in view, so no black
    // from sheet 30 may show.
    p.window->fitPage();
    EXPECT_EQ(blackPixels(*p.window), 0) << "the sheet after it is blank";
}

TEST(PageView, ScrollingFollowsTheSheetInView) {
    Preview p;
    QScrollBar* bar = p.window->previewWidget()->verticalScrollBar();
    // No paging call is made here: the current page and label must follow the scroll position
    // alone.
    bar->setValue(bar->maximum());
    EXPECT_EQ(p.window->currentPage(), Pages);
    EXPECT_EQ(p.label(), "Página 40 de 40");
    bar->setValue(0);
    EXPECT_EQ(p.window->currentPage(), 1);
    p.window->previousPage();
    EXPECT_EQ(p.window->currentPage(), 1) << "nothing before the first sheet";
}

TEST(PageView, AnEmptyJobShowsOneBlankSheet) {
    // A job with no pages at all: the preview still counts one sheet, and paging forward stays on
    // it.
    auto job = std::make_shared<JobRecord>();
    auto* window = new PreviewWindow(job);
    window->show();
    EXPECT_EQ(window->pageCount(), 1);
    EXPECT_EQ(window->currentPage(), 1);
    window->nextPage();
    EXPECT_EQ(window->currentPage(), 1);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
