// BoundBox: a line box bound to a value of one of the field kinds (and, where it has one, to the
// program's variable that holds it). It writes the value with its picture, reads what was typed
// back as a value of the kind, and tells a text that is no date with "Fecha inválida" under its
// title. Transaction-form fields, work-panel filters, typed grid cells and the panels' own boxes
// all read and show through it, so a box behaves the same wherever it stands; what a form does
// with a refused date (keep the text, show the value again, empty it) stays the form's.
//
// Invariants:
// - shownText() is what show() last wrote; while the box still holds it the box is not edited,
//   and it stands for the value as it is (an amount kept to four decimals shows two).
// - A box in capitals is shown, typed and read upper-cased.
// - Reading never writes into the box; showing never changes the value or the variable.
#pragma once

#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "platform/db/Value.h"
#include "platform/forms/MsgBox.h"
#include "runtime/FieldValue.h"

namespace qzforms {

class BoundBox {
public:
    BoundBox() = default;
    BoundBox(QLineEdit* box, const qzfield::ValueSpec& valueSpec,
             std::optional<qzfield::VarRef> variable = std::nullopt);

    QLineEdit* box() const { return box_; }
    const qzfield::ValueSpec& valueSpec() const { return valueSpec_; }
    bool isText() const { return valueSpec_.kind == qzfield::ValueKind::Text; }
    bool isDate() const { return valueSpec_.kind == qzfield::ValueKind::Date; }
    // The bound variable; only for a box made with one.
    const qzfield::VarRef& variable() const { return *variable_; }

    // Shown and read in capitals, or as typed (and no longer turned as typed).
    void setCapitals(bool on);
    bool capitals() const { return capitals_; }
    // Shown and read in capitals, and what is typed turns to capitals at once, the cursor
    // staying where it was.
    void typeInCapitals();
    // The box takes at most `length` typed characters (0: no limit) and declares the widest text
    // a value of its kind writes, for the checks that the box shows it whole.
    void limitTyping(int length);
    // The same with the field's own typing length (qzfield::typingLength), unless the box was
    // given a length of its own.
    void limitTypingToField();

    // ---- writing
    // `always`: the text is set again even where the box holds it already (the cursor and the
    // selection start afresh).
    void showValue(const qzdb::Value& value, bool always = false);
    void show(bool always = false);  // the variable's value
    // An empty box, shown so.
    void clear();
    const QString& shownText() const { return shown_; }
    // Takes the box's text as the one shown (a box left as the user typed it).
    void keepText();
    bool edited() const;

    // ---- reading
    struct Reading {
        qzdb::Value value;
        bool badDate = false;  // a text that is no date: value is the empty date
    };
    // The box's text as a value of its kind; `previous` completes a date typed in part.
    Reading read(const qzdb::Value& previous = qzdb::Value()) const;
    enum class Outcome { Same, Changed, BadDate };
    // The box's text into the variable, unless it is no date (the variable keeps its value).
    Outcome readIntoVariable();
    // Whether the box holds a readable date (or is no date box; a blank box is the empty date).
    bool dateReadable() const;

    // "Fecha inválida" under `title`, with the message box style of the form.
    static void tellBadDate(const QString& title, int style = qzui::vbOKOnly);
    // A cell's text that is no date of `valueSpec`: told under `title`, and true.
    static bool refusesBadDate(const qzfield::ValueSpec& valueSpec, const QString& text,
                               const QString& title);

private:
    QPointer<QLineEdit> box_;
    qzfield::ValueSpec valueSpec_;
    std::optional<qzfield::VarRef> variable_;
    QString shown_;
    bool capitals_ = false;
    QMetaObject::Connection typing_;  // turns what is typed to capitals
};

}  // namespace qzforms
