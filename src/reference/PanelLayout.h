// Small helpers the reference panels use to lay out their controls in twips.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/forms/Place.h"

namespace qzrefui {

template <class W>
W* make(QWidget* parent, const char* name, const QRect& twips) {
    return qzui::place<W>(parent, QString::fromLatin1(name), twips);
}

inline QLabel* label(QWidget* parent, const QString& text, const QRect& twips) {
    return qzui::placeLabel(parent, text, twips);
}

}  // namespace qzrefui
