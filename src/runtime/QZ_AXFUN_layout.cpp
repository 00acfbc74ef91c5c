#include "runtime/QZ_AXFUN_layout.h"

#include <QApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "platform/forms/Twips.h"

QzScreenMetrics Qz_Metrics;

namespace QZ_AXFUN {
namespace {

// The window whose geometry stands for the form: its MDI frame when it has one.
QWidget* frameOf(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
    return form;
}

QSize innerSize(QWidget* owner) {
    // Menus or bars added since the last layout pass change the inner area: settle it first.
    if (owner->layout()) owner->layout()->activate();
    if (auto* area = owner->findChild<QMdiArea*>()) return area->viewport()->size();
    return owner->contentsRect().size();
}

}  // namespace

void CacheScreenMetrics() {
    QStyle* style = QApplication::style();
    const int frame = std::max(0, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    const int title = std::max(0, style->pixelMetric(QStyle::PM_TitleBarHeight));
    Qz_Metrics.CxBorder = 1;
    Qz_Metrics.CyBorder = 1;
    Qz_Metrics.CxFrame = Integer(frame);
    Qz_Metrics.CyFrame = Integer(frame);
    Qz_Metrics.CxDlgFrame = Integer(frame);
    Qz_Metrics.CyDlgFrame = Integer(frame);
    // An MDI child's title bar covers its top frame: title + bottom frame = 2 frames + caption + 1.
    Qz_Metrics.CySize = Integer(std::max(0, title - frame - 1));
    Qz_Metrics.CyCaption = Integer(title);
    Qz_Metrics.TwipsPerPixelX = qzui::TwipsPerPixel;
    Qz_Metrics.TwipsPerPixelY = qzui::TwipsPerPixel;
}

QSize OuterSizeTwips(int border, bool hasCaptionOrControlBox, int width, int height, const QzScreenMetrics& m) {
    const int tp = qzui::TwipsPerPixel;
    if (!hasCaptionOrControlBox) return QSize(width + 2 * tp, height + 2 * tp);
    switch (border) {
    case vbBSNone: return QSize(width, height);
    case vbFixedSingle:
    case vbFixedDialog:
        return QSize(width + 2 * m.CxDlgFrame * tp, height + (2 * m.CyDlgFrame + m.CySize + 1) * tp);
    default:
        return QSize(width + 2 * m.CxFrame * tp, height + (2 * m.CyFrame + m.CySize + 1) * tp);
    }
}

void SizeForm(QWidget* form, Integer left, Integer top, Integer width, Integer height) {
    if (!form) return;
    const QVariant bs = form->property("BorderStyle");
    const QVariant cb = form->property("ControlBox");
    const int border = bs.isValid() ? bs.toInt() : vbSizable;
    const bool controlBox = cb.isValid() ? cb.toBool() : true;
    const bool captioned = controlBox || !form->windowTitle().isEmpty();
    const QSize outer = OuterSizeTwips(border, captioned, width, height);
    QWidget* w = frameOf(form);
    w->move(qzui::twipsToPixels(left), qzui::twipsToPixels(top));
    w->resize(qzui::twipsToPixels(outer));
}

void CenterForm(QWidget* form, QWidget* owner) {
    if (!form) return;
    QWidget* w = frameOf(form);
    if (!owner) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        w->move((s.width() - w->width()) / 2, (s.height() - w->height()) / 2);
        return;
    }
    const QSize inner = innerSize(owner);
    w->move((inner.width() - w->width()) / 2, (inner.height() - w->height()) / 2);
}

Long SystemColour(Integer index) {
    if (index < 0 || index > 26) return 0;
    if (index <= 22) return Long(0x80000000u + unsigned(index));
    static const unsigned extra[] = {0x8000000Fu, 0x80000010u, 0x80000017u, 0x80000018u};
    return Long(extra[index - 23]);
}

QColor SystemColourValue(Long reference) {
    const QPalette p = QApplication::palette();
    switch (unsigned(reference) & 0xFFu) {
    case 0: return p.color(QPalette::Window);             // scroll bars
    case 1: return p.color(QPalette::Window);             // desktop
    case 2: return p.color(QPalette::Highlight);          // active caption
    case 3: return p.color(QPalette::Inactive, QPalette::Highlight);
    case 4: return p.color(QPalette::Button);             // menu bar
    case 5: return p.color(QPalette::Base);               // window background
    case 6: return p.color(QPalette::Shadow);             // window frame
    case 7: return p.color(QPalette::ButtonText);         // menu text
    case 8: return p.color(QPalette::Text);               // window text
    case 9: return p.color(QPalette::HighlightedText);    // caption text
    case 10: return p.color(QPalette::Mid);               // active border
    case 11: return p.color(QPalette::Mid);               // inactive border
    case 12: return p.color(QPalette::Dark);              // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);            // button face
    case 16: return p.color(QPalette::Dark);              // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Inactive, QPalette::WindowText);
    case 20: return p.color(QPalette::Light);             // button highlight
    case 21: return p.color(QPalette::Shadow);            // 3-D dark shadow
    case 22: return p.color(QPalette::Midlight);          // 3-D light
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return QColor();
    }
}

void SetTopMost(QWidget* window, Integer flag) {
    if (!window) return;
    const QRect g = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, flag == QzTrue);
    window->setGeometry(g);
    if (visible) window->show();
}

void SchemaStepHook(Integer, Integer, Long) {}

}  // namespace QZ_AXFUN
