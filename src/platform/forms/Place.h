// Placing a control where the form's design puts it: a named widget at a rectangle in twips.
// Every form lays out its controls through these, so the conversion lives in one place.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/forms/Twips.h"

namespace qzui {

template <class W>
W* place(QWidget* parent, const QString& name, const QRect& twips) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(twipsToPixels(twips));
    return widget;
}

template <class W>
W* place(QWidget* parent, const QString& name, int x, int y, int w, int h) {
    return place<W>(parent, name, QRect(x, y, w, h));
}

// A caption that tests and code never look up by name.
inline QLabel* placeLabel(QWidget* parent, const QString& text, const QRect& twips) {
    auto* l = place<QLabel>(parent, QString(), twips);
    l->setText(text);
    return l;
}

// A caption in `font`.
inline QLabel* placeLabel(QWidget* parent, const QString& text, const QRect& twips, const QFont& font) {
    QLabel* l = placeLabel(parent, text, twips);
    l->setFont(font);
    return l;
}

// A line box in `font` that takes at most `length` typed characters (0: any), aligned as given.
inline QLineEdit* placeBox(QWidget* parent, const QString& name, const QRect& twips, const QFont& font,
                           int length, Qt::Alignment align = Qt::AlignLeft) {
    auto* b = place<QLineEdit>(parent, name, twips);
    b->setFont(font);
    if (length > 0) b->setMaxLength(length);
    b->setAlignment(align | Qt::AlignVCenter);
    return b;
}

// The property that marks a caption's shadow (see placeShadowedLabel).
inline constexpr const char* ShadowProperty = "qzShadow";

// A caption drawn twice: a copy in the shadow's colour `offset` twips lower and to the right,
// behind the caption in its own colour. Returns the caption in front.
inline QLabel* placeShadowedLabel(QWidget* parent, const QString& text, const QRect& twips,
                                  const QColor& front, const QColor& shadow, int offset = 15) {
    const auto coloured = [&](const QRect& at, const QColor& colour) {
        QLabel* l = placeLabel(parent, text, at);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        return l;
    };
    // Marked so that checks of overlapping texts take it for the caption's drawing, not a text.
    coloured(twips.translated(offset, offset), shadow)->setProperty(ShadowProperty, true);
    return coloured(twips, front);
}

// A picture button: its picture is set when the form loads its pictures.
inline QPushButton* placeButton(QWidget* parent, const QString& name, const QString& toolTip,
                                const QRect& twips) {
    auto* b = place<QPushButton>(parent, name, twips);
    b->setToolTip(toolTip);
    return b;
}

// The property that marks a block: a shape drawn behind the controls that lie on it.
inline constexpr const char* ShapeProperty = "qzShape";

// A filled rectangle with a one-pixel border, drawn behind the controls placed after it and
// never taking a click.
inline QFrame* placeShape(QWidget* parent, const QRect& twips, const QColor& fill, const QColor& border) {
    auto* shape = place<QFrame>(parent, QString(), twips);
    shape->setProperty(ShapeProperty, true);
    shape->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid %2; }")
                             .arg(fill.name(), border.name()));
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

}  // namespace qzui
