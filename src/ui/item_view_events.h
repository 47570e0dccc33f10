#pragma once

#include <QObject>
#include <QPoint>

class QAbstractItemView;

namespace di3::ui {

// The mouse and key events of a tree or list control, reported the way the windows' handlers take them:
// the button, the position in the control's viewport and on the screen. The control still handles every
// event itself (selection, expand buttons, scrolling). A control that is switched off reports nothing.
//
// The windows' handlers work on the control's current item, so it also stays the selected, highlighted
// one: left to itself the control drops the selection but keeps the current item when a press or a double
// click lands below the rows, a press on an item is released over no item, or Ctrl+click deselects.
//
// The menu key (or Shift+F10) is reported as a release of the right button over the current item, so the
// window opens the item's menu by the rules of a right click.
class ItemViewEvents : public QObject {
    Q_OBJECT
public:
    explicit ItemViewEvents(QAbstractItemView* zoznam);

Q_SIGNALS:
    void stlacene(Qt::MouseButton tlacidlo, QPoint kde);
    void uvolnene(Qt::MouseButton tlacidlo, QPoint kde, QPoint globalne);
    void dvojklik(QPoint kde);
    void keyReleased(int klaves);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void keepCurrentSelected();

    QAbstractItemView* zoznam_;
};

} // namespace di3::ui
