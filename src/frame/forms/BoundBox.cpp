/*
 * Implements the bound line box. Showing turns a value into text through the value spec and
 * records that text in shown_. Reading turns the box's text back into a value of the kind. The
 * capitals flag upper-cases both ways. edited() compares the box against shown_, so every write to
 * it goes through showValue, clear or keepText. Dates are read with a flag for text that is no
 * date, and readIntoVariable, dateReadable and refusesBadDate act on that flag.
 */
#include "frame/forms/BoundBox.h"

#include <QLineEdit>

#include "platform/forms/BoxLength.h"
#include "runtime/FieldWidth.h"

namespace qzforms {

// shown_ starts as the box's text at binding, so a box never shown through showValue counts as
// unedited.
BoundBox::BoundBox(QLineEdit* box, const qzfield::ValueSpec& valueSpec,
                   std::optional<qzfield::VarRef> variable)
    : box_(box),
      valueSpec_(valueSpec),
      variable_(std::move(variable)),
      shown_(box ? box->text() : QString()) {}

void BoundBox::setCapitals(bool on) {
    capitals_ = on;
    // Turning capitals off also drops the typing hook; turning them on here adds no hook, which
    // only typeInCapitals makes.
    if (!on && typing_) QObject::disconnect(typing_);
}

void BoundBox::typeInCapitals() {
    capitals_ = true;
    // A second call makes no second connection, and neither does a box already gone: typing_ holds
    // the one connection.
    if (!box_ || typing_) return;
    QLineEdit* box = box_;
    typing_ = QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& typed) {
        const QString upper = typed.toUpper();
        // Text already in capitals is left alone, so setText (and its cursor jump) runs only when
        // a key actually changed case; setText does not emit textEdited, so the handler does not
        // run again.
        if (upper == typed) return;
        const int cursor = box->cursorPosition();
        box->setText(upper);
        // setText puts the cursor at the end; putting it back keeps typing in the middle of the
        // text in place.
        box->setCursorPosition(cursor);
    });
}

void BoundBox::limitTyping(int length) {
    if (!box_) return;
    if (length > 0) box_->setMaxLength(length);
    qzui::setWidestText(box_, qzfield::widestText(valueSpec_));
}

void BoundBox::limitTypingToField() {
    if (!box_) return;
    // When qzui::typingLimit reports a limit above 0, the box keeps that limit: passing 0 only
    // declares the widest text.
    limitTyping(qzui::typingLimit(box_) > 0 ? 0 : qzfield::typingLength(valueSpec_));
}

void BoundBox::showValue(const qzdb::Value& value, bool always) {
    QString text = qzfield::toText(valueSpec_, value);
    if (capitals_) text = text.toUpper();
    shown_ = text;
    // shown_ is updated even when the box is not rewritten, so edited() compares against the new
    // value's text.
    if (box_ && (always || box_->text() != text)) box_->setText(text);
}

void BoundBox::clear() {
    shown_.clear();
    if (box_) box_->clear();
}

void BoundBox::show(bool always) {
    showValue(qzfield::varValue(*variable_), always);
}

void BoundBox::keepText() {
    if (box_) shown_ = box_->text();
}

bool BoundBox::edited() const {
    return box_ && box_->text() != shown_;
}

BoundBox::Reading BoundBox::read(const qzdb::Value& previous) const {
    Reading r;
    const QString text = box_ ? box_->text() : QString();
    // Upper-casing before reading makes a capitals box read the same whether or not the hook
    // turned the typing.
    r.value = qzfield::fromText(valueSpec_, capitals_ ? text.toUpper() : text, previous, &r.badDate);
    return r;
}

BoundBox::Outcome BoundBox::readIntoVariable() {
    const qzdb::Value before = qzfield::varValue(*variable_);
    const Reading r = read(before);
    // A bad date leaves the variable untouched, and Same is decided by sameValue under the field's
    // kind, so a text equal in value to the variable loads nothing.
    if (r.badDate) return Outcome::BadDate;
    if (qzfield::sameValue(valueSpec_.kind, r.value, before)) return Outcome::Same;
    qzfield::loadVar(*variable_, r.value);
    return Outcome::Changed;
}

bool BoundBox::dateReadable() const {
    if (!box_ || !isDate()) return true;
    // Without a variable, the empty value stands as `previous`.
    return !read(variable_ ? qzfield::varValue(*variable_) : qzdb::Value()).badDate;
}

void BoundBox::tellBadDate(const QString& title, int style) {
    qzui::MsgBox(QString::fromUtf8("Fecha inválida"), style, title);
}

bool BoundBox::refusesBadDate(const qzfield::ValueSpec& valueSpec, const QString& text,
                              const QString& title) {
    if (valueSpec.kind != qzfield::ValueKind::Date) return false;
    bool bad = false;
    // Only the flag is used; the value read is dropped, and the empty value is passed as
    // `previous`.
    qzfield::fromText(valueSpec, text, qzdb::Value(), &bad);
    if (bad) tellBadDate(title);
    return bad;
}

}  // namespace qzforms
