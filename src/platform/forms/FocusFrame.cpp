/*
 * Draws a focus frame over a button in a child widget that follows the button through an event
 * filter. showFocusFrame() creates the layer once per button, found again by its object name, and
 * showsFocusFrame() looks it up the same way.
 */
#include "platform/forms/FocusFrame.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace qzui {

namespace {

const char* const FrameName = "qz_focus_frame";

// A see-through layer over the whole button that only draws the frame.
class FocusFrameLayer : public QWidget {
public:
    explicit FocusFrameLayer(QAbstractButton* button) : QWidget(button), button_(button) {
        setObjectName(FrameName);
        // Mouse clicks pass through to the button and no background is painted, so only the frame
        // covers the picture.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(button->rect());
        setVisible(button->hasFocus());
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                setVisible(button_->hasFocus());
                // Raised on each focus change so it stays above children added to the button after
                // it.
                raise();
                break;
            case QEvent::Resize:
                setGeometry(button_->rect());
                break;
            default:
                break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(palette().color(QPalette::Highlight), 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on the line, so the inset of 2 keeps the stroke inside the
        // button: on a 100 by 30 button it covers x 1 to 3 and 97 to 99.
        p.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void showFocusFrame(QAbstractButton* button) {
    if (!button || button->findChild<QWidget*>(FrameName, Qt::FindDirectChildrenOnly)) return;
    new FocusFrameLayer(button);
}

bool showsFocusFrame(const QAbstractButton* button) {
    if (!button) return false;
    const QWidget* frame = button->findChild<QWidget*>(FrameName, Qt::FindDirectChildrenOnly);
    return frame && button->hasFocus() && frame->isVisibleTo(button);
}

}  // namespace qzui
