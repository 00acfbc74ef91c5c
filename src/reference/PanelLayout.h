// Small helpers the reference panels use to lay out their controls in twips.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/forms/Twips.h"

namespace qzrefui {

template <class W>
W* make(QWidget* parent, const char* name, const QRect& twips) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(qzui::twipsToPixels(twips));
    return w;
}

inline QLabel* label(QWidget* parent, const QString& text, const QRect& twips) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(qzui::twipsToPixels(twips));
    return l;
}

}  // namespace qzrefui
