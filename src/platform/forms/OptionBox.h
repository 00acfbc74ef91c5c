// The boxes of the small dialogs that show a key and take options: a locked box that shows a
// value and never takes the focus, and a check box bound to a 16-bit option whose value 1 is
// ticked, 0 unticked and anything else greyed (reading a greyed box keeps the option's value).
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QRect>
#include <QString>

#include "platform/forms/Place.h"
#include "platform/system/FontMap.h"
#include "platform/types/VbTypes.h"

namespace qzui {

inline QLineEdit* lockedBox(QWidget* parent, const char* name, const QRect& twips) {
    auto* box = place<QLineEdit>(parent, QString::fromUtf8(name), twips);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFont(qzsys::mappedFont(QStringLiteral("Courier New"), 9));
    return box;
}

inline void showOption(QCheckBox* box, Integer value) {
    box->setTristate(value != 0 && value != 1);
    box->setCheckState(value == 1 ? Qt::Checked : value == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

inline Integer optionOf(const QCheckBox* box, Integer current) {
    switch (box->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::Unchecked:
            return 0;
        default:
            return current;
    }
}

}  // namespace qzui
