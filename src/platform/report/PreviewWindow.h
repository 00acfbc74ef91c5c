// The engine's preview window: a window of its own (outside the main window's MDI area) that
// shows the pages of a screen job, painting only the sheets in sight, with printing, zoom and
// paging.
// It deletes itself when closed. liveCount() is the number of preview windows open right now,
// which is what the engine's "is alive" question reports.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/report/PageView.h"
#include "platform/report/ReportTypes.h"

class QLabel;

namespace qzrpt {

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(std::shared_ptr<const JobRecord> job, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    static int liveCount();
    static PreviewWindow* latest();  // the most recently opened window still open, or null

    const JobRecord& job() const { return *job_; }
    PageView* previewWidget() const { return preview_; }
    int currentPage() const;
    int pageCount() const;

    // The toolbar's commands, also for tests.
    bool printJob();  // to the printer; a message tells when it cannot be printed
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    void nextPage();
    void previousPage();

private:
    void updatePageLabel();

    std::shared_ptr<const JobRecord> job_;
    PageView* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace qzrpt
