#pragma once

#include <QObject>
#include <QPoint>

class QTreeWidget;

namespace di3::explorer {

// The mouse and key events of a tree control, reported the way the window's handlers take them: the
// button, the position in the tree's viewport and on the screen. The control still handles every event
// itself (selection, expand buttons, scrolling).
class UdalostiStromu : public QObject {
    Q_OBJECT
public:
    explicit UdalostiStromu(QTreeWidget* strom);

Q_SIGNALS:
    void stlacene(Qt::MouseButton tlacidlo, QPoint kde);
    void uvolnene(Qt::MouseButton tlacidlo, QPoint kde, QPoint globalne);
    void dvojklik(QPoint kde);
    void klaves_uvolneny(int klaves);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
};

} // namespace di3::explorer
