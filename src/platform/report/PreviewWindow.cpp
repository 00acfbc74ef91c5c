#include "platform/report/PreviewWindow.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QList>
#include <QPointer>

#include "platform/forms/MsgBox.h"
#include "platform/report/JobOutput.h"
#include "platform/report/PagePainter.h"

namespace qzrpt {

namespace {
QList<QPointer<PreviewWindow>>& openWindows() {
    static QList<QPointer<PreviewWindow>> list;
    return list;
}
}  // namespace

PreviewWindow::PreviewWindow(std::shared_ptr<const JobRecord> job, QWidget* parent)
    : QWidget(parent, Qt::Window),
      job_(std::move(job)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("QzPreviewWindow"));
    setWindowTitle(job_->documentName.isEmpty()
                       ? QStringLiteral("Vista preliminar")
                       : QStringLiteral("Vista preliminar - %1").arg(job_->documentName));
    openWindows().append(this);

    // The preview's printer only lays out the sheet; nothing is sent to it.
    printer_->setFullPage(true);
    printer_->setPageLayout(job_->setup.layout());

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("QzPreviewToolBar"));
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

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("QzPreview"));
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paintRequested);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::updatePageLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(preview_);
    resize(900, 800);
    preview_->updatePreview();
    preview_->fitToWidth();
    updatePageLabel();
}

PreviewWindow::~PreviewWindow() {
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

void PreviewWindow::paintRequested(QPrinter* printer) {
    QPainter painter(printer);
    for (size_t i = 0; i < job_->pages.size(); ++i) {
        if (i > 0) printer->newPage();
        PagePainter(painter, job_->setup).paint(job_->pages[i]);
    }
}

bool PreviewWindow::printJob() {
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
