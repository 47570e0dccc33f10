#pragma once

#include "ui/fonts.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

namespace di3::ui {

class ImageControl;

// A control of a window at its design position, named as the design names it, so tests find it by name.
template <typename W> W* makeControl(QWidget* parent, const QString& name, QRect geometry) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

// A label that shows its text as plain text, whatever characters a file name brings; bold Arial 8.25 pt
// unless another font is given.
QLabel* makeLabel(QWidget* parent, const QString& name, QPoint pos = {}, const QFont& font = arial(px8p25, true));

// A skinned button 21 pixels high at (x, y): the button picture with its caption on it, as wide as the
// caption plus 8, showing the pressed picture while the left button is down. Its caption label is named
// "lbl" + name.
ImageControl* makeButton(QWidget* parent, const QString& name, const QString& text, int x, int y);

// One step of a scrolling caption: its first character moves to its end.
void scrollCaption(QLabel* label);

// Centres a window on its owner's window, or on the screen without an owner; kept on the screen (its
// available area) when the owner stands near the screen's edge.
void centerOn(QWidget* window, const QWidget* owner);

} // namespace di3::ui
