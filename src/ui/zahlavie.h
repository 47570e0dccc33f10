#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

namespace di3::ui {

// A window's title bar picture: the skin's title bitmap with the window's title printed at its top-left
// corner. Dragging it with the left button moves the window.
class Zahlavie : public QWidget {
    Q_OBJECT
public:
    explicit Zahlavie(QWidget* parent = nullptr);

    void setCaption(const QString& text);
    QString text() const { return text_; }

Q_SIGNALS:
    // The right button went up over the title bar (the explorer opens its window menu there).
    void rightReleased(QPoint globalne);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString text_;
    bool followsMouse_ = false; // moving the window ourselves: no window manager took the move
    QPoint odstup_;            // pointer position relative to the window's top-left corner
};

} // namespace di3::ui
