/*
 * Maps a control to its list kind: Qt combo and list widgets by their type, any other list control
 * by the kind it reports itself.
 */
#include "runtime/QZDCTYPE_MOD.h"

#include <QComboBox>
#include <QListWidget>

namespace QZDCTYPE_MOD {

Integer ControlKind(QObject* control) {
    if (!control) return KindOther;
    if (qobject_cast<QComboBox*>(control)) return KindCombo;
    if (qobject_cast<QListWidget*>(control)) return KindList;
    if (auto* list = dynamic_cast<QzListControl*>(control)) {
        const Integer kind = list->qzListKind();
        // A QzListControl that reports a kind other than 3, 4 or 6 falls through to KindOther.
        if (kind == KindGridColumn || kind == KindDropDown || kind == KindValueDropDown) return kind;
    }
    return KindOther;
}

}  // namespace QZDCTYPE_MOD
