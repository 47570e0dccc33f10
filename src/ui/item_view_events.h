#pragma once

#include <QObject>
#include <QPoint>

class QAbstractItemView;

namespace di3::ui {

// The mouse and key events of a tree or list control, reported the way the windows' handlers take them:
// the button, the position in the control's viewport and on the screen. The control still handles every
// event over an item itself (selection, expand buttons, scrolling). A mouse button over no item selects
// nothing in the windows' handlers, so the control does not see it either: left to itself it would take
// the highlight off the selected item while that item stays the one every command works on.
class ItemViewEvents : public QObject {
    Q_OBJECT
public:
    explicit ItemViewEvents(QAbstractItemView* zoznam);

Q_SIGNALS:
    void stlacene(Qt::MouseButton tlacidlo, QPoint kde);
    void uvolnene(Qt::MouseButton tlacidlo, QPoint kde, QPoint globalne);
    void dvojklik(QPoint kde);
    void klaves_uvolneny(int klaves);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    QAbstractItemView* zoznam_;
};

} // namespace di3::ui
