/*
 * Builds the preview window from a toolbar and a PageView that shares the job record, and forwards
 * each toolbar command to the view. The page label is refreshed after paging and whenever the view
 * reports a new current page. Each constructed window is recorded in a process-wide list of
 * guarded pointers. liveCount() and latest() read that list, and the destructor prunes it, so
 * closed windows drop out.
 */
#include "platform/report/PreviewWindow.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/report/PageView.h"

namespace qzrpt {

namespace {
// QPointer entries become null once their window is destroyed, so counting and lookups skip any
// that are gone.
QList<QPointer<PreviewWindow>>& openWindows() {
    static QList<QPointer<PreviewWindow>> list;
    return list;
}
}  // namespace

PreviewWindow::PreviewWindow(std::shared_ptr<const JobRecord> job, QWidget* parent)
    : QWidget(parent, Qt::Window), job_(std::move(job)) {
    // Closing deletes the window, and its destructor takes it off the open list.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("QzPreviewWindow"));
    setWindowTitle(job_->documentName.isEmpty()
                       ? QStringLiteral("Vista preliminar")
                       : QStringLiteral("Vista preliminar - %1").arg(job_->documentName));
    openWindows().append(this);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("QzPreviewToolBar"));
    // Each command is a toolbar action with an object name and a shortcut, its triggered signal
    // bound to the given lambda. An empty key sequence gives no shortcut.
    auto add = [&](const QString& text, const QString& name, const QKeySequence& key, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("Imprimir"), QStringLiteral("actPrint"), QKeySequence::Print, [this] { printJob(); });
    bar->addSeparator();
    add(QStringLiteral("Anterior"), QStringLiteral("actPrevious"), QKeySequence(Qt::Key_PageUp),
        [this] { previousPage(); });
    add(QStringLiteral("Siguiente"), QStringLiteral("actNext"), QKeySequence(Qt::Key_PageDown),
        [this] { nextPage(); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    bar->addSeparator();
    add(QStringLiteral("Acercar"), QStringLiteral("actZoomIn"), QKeySequence::ZoomIn, [this] { zoomIn(); });
    add(QStringLiteral("Alejar"), QStringLiteral("actZoomOut"), QKeySequence::ZoomOut, [this] { zoomOut(); });
    add(QStringLiteral("Ancho de página"), QStringLiteral("actFitWidth"), QKeySequence(),
        [this] { fitWidth(); });
    add(QStringLiteral("Página entera"), QStringLiteral("actFitPage"), QKeySequence(), [this] { fitPage(); });
    bar->addSeparator();
    add(QStringLiteral("Cerrar"), QStringLiteral("actClose"), QKeySequence(Qt::Key_Escape),
        [this] { close(); });

    // The view gets the same shared record, not a copy of its pages.
    preview_ = new PageView(job_, this);
    preview_->setObjectName(QStringLiteral("QzPreview"));
    connect(preview_, &PageView::currentPageChanged, this, &PreviewWindow::updatePageLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(preview_);
    resize(900, 800);
    // Fitting after the initial resize makes the width fit follow later resizes too. The label is
    // filled at once rather than waiting for currentPageChanged.
    preview_->fitToWidth();
    updatePageLabel();
}

PreviewWindow::~PreviewWindow() {
    // The window's own entry is removed first, then any null entries still left in the list.
    openWindows().removeAll(this);
    openWindows().removeAll(QPointer<PreviewWindow>());
}

int PreviewWindow::liveCount() {
    int n = 0;
    for (const auto& w : openWindows())
        if (w) ++n;
    return n;
}

PreviewWindow* PreviewWindow::latest() {
    // Walking from the back finds the most recently constructed window that still exists.
    for (auto it = openWindows().crbegin(); it != openWindows().crend(); ++it)
        if (*it) return it->data();
    return nullptr;
}

int PreviewWindow::currentPage() const {
    return preview_->currentPage();
}

int PreviewWindow::pageCount() const {
    return preview_->pageCount();
}

bool PreviewWindow::printJob() {
    // A missing printer counts as Failed and shows the message without trying to print. NotPrinted
    // returns false with no message.
    const PrintOutcome outcome =
        printerAvailable(job_->printerName) ? qzrpt::printJob(*job_) : PrintOutcome::Failed;
    if (outcome == PrintOutcome::NotPrinted) return false;
    if (outcome == PrintOutcome::Failed) {
        qzui::MsgBox(
            QStringLiteral(
                "No se pudo imprimir el documento: no hay una impresora disponible o la impresión falló."),
            qzui::vbExclamation, windowTitle());
        return false;
    }
    return true;
}

void PreviewWindow::zoomIn() {
    preview_->zoomIn();
}
void PreviewWindow::zoomOut() {
    preview_->zoomOut();
}
void PreviewWindow::fitWidth() {
    preview_->fitToWidth();
}
void PreviewWindow::fitPage() {
    preview_->fitInView();
}

void PreviewWindow::nextPage() {
    // Paging stops at the first and last sheet, and the label is refreshed either way.
    if (preview_->currentPage() < preview_->pageCount())
        preview_->setCurrentPage(preview_->currentPage() + 1);
    updatePageLabel();
}

void PreviewWindow::previousPage() {
    if (preview_->currentPage() > 1) preview_->setCurrentPage(preview_->currentPage() - 1);
    updatePageLabel();
}

void PreviewWindow::updatePageLabel() {
    pageLabel_->setText(
        QStringLiteral("Página %1 de %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

}  // namespace qzrpt
