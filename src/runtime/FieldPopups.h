// What a numeric or date box of a form does besides holding text: a numeric box drops every
// typed character that cannot belong to a number, and a right mouse button press opens the
// calculator on a numeric box and the calendar on a date box, writing the result back.
//
// The transaction-form framework attaches these to its boxes and tells, through the hooks,
// when a pop-up is allowed (not in display mode, not on a key box in update mode), keeps its
// pop-up flag, and converts the written text with the field's size afterwards.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "runtime/FieldValue.h"

class QLineEdit;

namespace FieldPopups {

struct Hooks {
    // Whether a right click opens the pop-up now; unset means always. A read-only box never
    // opens one.
    std::function<bool()> allowed;
    // Told true when the pop-up opens and false when it has closed and the box is back.
    std::function<void(bool open)> popupOpen;
    // Runs after the result was written into the box and the box re-enabled, before it gets
    // the focus back: the form reads and converts the box here.
    std::function<void(QLineEdit* box)> afterWrite;
};

// A numeric box accepts the digits, ".", ",", "-" and control characters (codes below 32).
bool IsNumericBoxKey(QChar c);
void AttachNumericKeyFilter(QLineEdit* box);

// Right click: the calculator on the number the box shows, as the field of `valueSpec` reads
// its text (an empty box as 0); the number chosen is written back as the field writes it.
void AttachCalculator(QLineEdit* box, const qzfield::ValueSpec& valueSpec, Hooks hooks = {});
// The field a box's calculator reads and writes; none when the box has no calculator.
std::optional<qzfield::ValueSpec> calculatorValue(const QLineEdit* box);

// Right click: the calendar on the date the box shows, read and written with the picture.
void AttachCalendar(QLineEdit* box, const QString& picture = QStringLiteral("dd/mm/yyyy"), Hooks hooks = {});

// A box made ready for a value of that description: it takes no more typed characters than the
// field holds (qzfield::typingLength), a number right-aligned with the key filter and the
// calculator, a date with the calendar (read with its picture).
void AttachForValue(QLineEdit* box, const qzfield::ValueSpec& valueSpec, Hooks hooks = {});

}  // namespace FieldPopups
