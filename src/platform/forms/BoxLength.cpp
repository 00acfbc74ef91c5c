#include "platform/forms/BoxLength.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QVariant>
#include <algorithm>

namespace qzui {

namespace {

constexpr int NoLimit = 32767;  // QLineEdit's maximum length when none is set
constexpr const char* LimitProperty = "qzTypingLimit";
constexpr const char* WidestProperty = "qzWidestText";

// Refuses a text longer than the limit, then asks the box's own validator, if it had one.
class LengthCheck : public QValidator {
public:
    LengthCheck(QObject* parent, int limit, const QValidator* own)
        : QValidator(parent), limit_(limit), own_(own) {}
    void setLimit(int limit) { limit_ = limit; }
    State validate(QString& input, int& pos) const override {
        if (input.size() > limit_) return Invalid;
        return own_ ? own_->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override {
        if (own_) own_->fixup(input);
    }

private:
    int limit_;
    QPointer<const QValidator> own_;
};

// The line edits inside combo and spin boxes are theirs to manage.
bool isOwnBox(const QLineEdit* box) {
    const QWidget* p = box->parentWidget();
    return !qobject_cast<const QComboBox*>(p) && !qobject_cast<const QAbstractSpinBox*>(p);
}

// Pasting into a box with a typing limit: as much of the pasted text as there is room for, as
// Qt's own maximum length did. False when the box has no limit or takes no typing.
bool pasteCut(QLineEdit* box) {
    const int limit = typingLimit(box);
    if (limit <= 0 || box->isReadOnly() || !box->isEnabled()) return false;
    const int room = limit - int(box->text().size() - box->selectedText().size());
    box->insert(QApplication::clipboard()->text().left(std::max(room, 0)));
    return true;
}

class BoxWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) return pasteCut(box);
        }
        switch (event->type()) {
            case QEvent::Polish:
            case QEvent::Show:
            case QEvent::FocusIn:
            case QEvent::ReadOnlyChange:
            case QEvent::EnabledChange:
                if (auto* box = qobject_cast<QLineEdit*>(watched)) limitTypingOnly(box);
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

int typingLimit(const QLineEdit* box) {
    const QVariant limit = box->property(LimitProperty);
    if (limit.isValid()) return limit.toInt();
    return box->maxLength() >= NoLimit ? 0 : box->maxLength();
}

void limitTypingOnly(QLineEdit* box) {
    if (!box || box->maxLength() >= NoLimit || !isOwnBox(box)) return;
    const int limit = box->maxLength();
    box->setProperty(LimitProperty, limit);
    if (auto* check = dynamic_cast<LengthCheck*>(const_cast<QValidator*>(box->validator())))
        check->setLimit(limit);
    else
        box->setValidator(new LengthCheck(box, limit, box->validator()));
    // Qt sets the text again when the length changes: the selection, cursor and modified mark
    // the box had are kept.
    const int start = box->selectionStart(), length = int(box->selectedText().size()),
              cursor = box->cursorPosition();
    const bool modified = box->isModified();
    box->setMaxLength(NoLimit);
    box->setModified(modified);
    if (start >= 0 && cursor == start)
        box->setSelection(start + length, -length);
    else if (start >= 0)
        box->setSelection(start, length);
    else
        box->setCursorPosition(cursor);
}

void setWidestText(QLineEdit* box, const QString& text) {
    box->setProperty(WidestProperty, text);
}

QString widestText(const QLineEdit* box) {
    return box->property(WidestProperty).toString();
}

void limitTypingOnlyEverywhere() {
    static BoxWatch* filter = nullptr;
    if (filter || !qApp) return;
    filter = new BoxWatch(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace qzui
