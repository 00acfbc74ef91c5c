// Which kind of control a combo/list data source (QZDCJET) was given: 1 a combo box, 2 a list
// box, 3 a grid column, 4 and 6 the two drop-down controls that show each entry as
// key + ";" + description and hold the chosen entry in a value, 0 anything else.
//
// Combo and list boxes are Qt's own widgets. The other three kinds are any QObject that also
// implements QzListControl below; no form of the program binds one, but the data source keeps
// its contract with them.
#pragma once

#include <QString>

#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"

class QObject;

// A list-like control of kind 3, 4 or 6, as the data source drives it.
class QzListControl {
public:
    virtual ~QzListControl() = default;
    virtual Integer qzListKind() const = 0;                    // 3, 4 or 6
    virtual void removeAll() = 0;                              // empties the entries
    virtual void addItem(const QString& text, int index) = 0;  // at index (0-based), or at the end for -1
    virtual void removeItem(int index) = 0;
    virtual QString itemText(int index) const = 0;  // an empty text outside the entries
    virtual QString text() const = 0;               // the text shown
    virtual void setText(const QString& text) = 0;
    virtual void setValue(const qzdb::Value& value) = 0;  // the chosen value; Null for none
};

namespace QZDCTYPE_MOD {

constexpr Integer KindOther = 0;
constexpr Integer KindCombo = 1;
constexpr Integer KindList = 2;
constexpr Integer KindGridColumn = 3;
constexpr Integer KindDropDown = 4;
constexpr Integer KindValueDropDown = 6;

Integer ControlKind(QObject* control);

}  // namespace QZDCTYPE_MOD
