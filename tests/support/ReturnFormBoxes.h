// What the tests of the two return forms share: a box by name, its trimmed text, typing over
// what it shows, the totals row as one text, and a header amount as stored.
#pragma once

#include <QLineEdit>
#include <QString>

#include "support/FormDriver.h"
#include "support/ReturnFixture.h"

namespace qztest::returnform {

inline QLineEdit* box(const QString& form, const char* name) {
    return FormDriver::control<QLineEdit>(form, QString::fromLatin1(name));
}
inline QString text(const QString& form, const char* name) {
    return box(form, name)->text().trimmed();
}
// Types over what a box shows, leaving the focus in it.
inline void retype(const QString& form, const char* name, const QString& typed) {
    FormDriver::focus(form, QString::fromLatin1(name));
    box(form, name)->selectAll();
    FormDriver::type(form, QString::fromLatin1(name), typed);
}
// "exempt|taxable|tax" as the totals row shows them.
inline QString totals(const QString& form) {
    return text(form, "edtQZVTbexenta") + "|" + text(form, "edtQZVTbimponible") + "|" + text(form, "edtQZVTideter");
}
inline Currency headerAmount(const ReturnFixture& data, const ReturnKey& k, const char* field) {
    return data.headerField(k, QString::fromLatin1(field)).toCurrency();
}

}  // namespace qztest::returnform
