#include "runtime/QZ_WINF.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "runtime/QZ_GRIDS.h"

namespace QZ_WINF {
namespace {

bool isTextControl(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

// A Qt font has no character set: the control's font is left as it is (setting it again
// would stop it following its parent's font).
void setFontCharset(QWidget*, Integer) {}

}  // namespace

Integer AnsiCharset() {
    return ANSI_CHARSET;
}

int SetFormCharset(QWidget* form) {
    if (!form) return 0;
    const Integer charset = AnsiCharset();
    setFontCharset(form, charset);
    int visited = 1;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (isTextControl(w))
            setFontCharset(w, charset);
        else
            QZ_GRIDS::SetCharset(w, charset);
        ++visited;
    }
    return visited;
}

}  // namespace QZ_WINF
