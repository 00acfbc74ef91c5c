#include "runtime/FieldPopups.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include "runtime/DecimalText.h"
#include "runtime/FieldWidth.h"
#include "runtime/QZCALC_MOD.h"
#include "runtime/qz_mcal_mod.h"

namespace FieldPopups {
namespace {

class NumericKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys without a character (arrows, function keys) are not typing.
            for (QChar c : text)
                if (!IsNumericBoxKey(c)) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

class PopupOpener : public QObject {
public:
    enum class Kind { Calculator, Calendar };
    PopupOpener(QLineEdit* box, Kind kind, QString picture, Hooks hooks,
                qzfield::ValueSpec valueSpec = qzfield::ValueSpec())
        : QObject(box),
          box_(box),
          kind_(kind),
          picture_(std::move(picture)),
          hooks_(std::move(hooks)),
          valueSpec_(std::move(valueSpec)) {}

    Kind kind() const { return kind_; }
    const qzfield::ValueSpec& valueSpec() const { return valueSpec_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (!allowed()) return QObject::eventFilter(watched, event);
            open();
            return true;
        }
        // The right click belongs to the pop-up, not to the box's edit menu.
        if (event->type() == QEvent::ContextMenu && allowed()) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    // A locked box keeps what it shows: no pop-up writes into it.
    bool allowed() const {
        return box_ && box_->isEnabled() && !box_->isReadOnly() && (!hooks_.allowed || hooks_.allowed());
    }

    void open() {
        if (busy_) return;
        busy_ = true;
        if (hooks_.popupOpen) hooks_.popupOpen(true);
        box_->setEnabled(false);
        QPointer<PopupOpener> self(
            this);  // the box, and this filter with it, may go while the pop-up is open
        QString result;
        if (kind_ == Kind::Calculator) {
            // The number the box shows is its field's reading of the text (a CUIT's dashes, a
            // picture's separators); what comes back is written as the field writes it, so a
            // calculator left with OFF leaves the box as it was.
            const double value = qzfield::fromText(valueSpec_, box_->text()).toDouble();
            const double chosen = QZCALC_MOD::ShowCalculator(value, box_);
            const QString plain = qzdec::DecimalText::fromDouble(chosen, 15).toPlainText();
            result = qzfield::toText(valueSpec_, qzfield::fromText(valueSpec_, plain));
        } else {
            result = qz_mcal_mod::ShowCalendar(box_->text(), picture_, box_);
        }
        if (!self || !box_) return;  // the form went away meanwhile
        busy_ = false;
        box_->setText(result);
        box_->setEnabled(true);
        if (hooks_.afterWrite) hooks_.afterWrite(box_);
        if (box_) {
            // The pop-up was a window of its own: the box's window takes the activation back.
            if (!box_->window()->isActiveWindow()) box_->window()->activateWindow();
            box_->setFocus(Qt::OtherFocusReason);
        }
        if (hooks_.popupOpen) hooks_.popupOpen(false);
    }

    QPointer<QLineEdit> box_;
    Kind kind_;
    QString picture_;
    Hooks hooks_;
    qzfield::ValueSpec valueSpec_;  // the calculator's field
    bool busy_ = false;
};

}  // namespace

bool IsNumericBoxKey(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'-' || c.unicode() < 32;
}

void AttachNumericKeyFilter(QLineEdit* box) {
    if (box) box->installEventFilter(new NumericKeyFilter(box));
}

void AttachCalculator(QLineEdit* box, const qzfield::ValueSpec& valueSpec, Hooks hooks) {
    if (box)
        box->installEventFilter(
            new PopupOpener(box, PopupOpener::Kind::Calculator, QString(), std::move(hooks), valueSpec));
}

std::optional<qzfield::ValueSpec> calculatorValue(const QLineEdit* box) {
    if (!box) return std::nullopt;
    for (const QObject* child : box->children()) {
        const auto* opener = dynamic_cast<const PopupOpener*>(child);
        if (opener && opener->kind() == PopupOpener::Kind::Calculator) return opener->valueSpec();
    }
    return std::nullopt;
}

void AttachCalendar(QLineEdit* box, const QString& picture, Hooks hooks) {
    if (box)
        box->installEventFilter(new PopupOpener(box, PopupOpener::Kind::Calendar, picture, std::move(hooks)));
}

void AttachForValue(QLineEdit* box, const qzfield::ValueSpec& valueSpec, Hooks hooks) {
    // Typing stops at the field's length, so a digit too many is never read as another number
    // (a 16-bit field reads 40000 as 0).
    if (const int length = qzfield::typingLength(valueSpec); length > 0) box->setMaxLength(length);
    if (valueSpec.isNumber()) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        AttachNumericKeyFilter(box);
        AttachCalculator(box, valueSpec, std::move(hooks));
    } else if (valueSpec.kind == qzfield::ValueKind::Date) {
        AttachCalendar(box, valueSpec.picture.isEmpty() ? qzfield::DefaultDatePicture : valueSpec.picture,
                       std::move(hooks));
    }
}

}  // namespace FieldPopups
