#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

namespace di3::ui {

// An image control: shows one skin picture, stretched to its own size, and reports the mouse.
// A press grabs the mouse, so the release arrives here wherever the pointer is by then.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr, const QString& kluc = {});

    void setImage(const QString& kluc);
    QString imageKey() const { return kluc_; }

Q_SIGNALS:
    void pressed(Qt::MouseButton tlacidlo, QPointF poloha);
    void moved(Qt::MouseButtons tlacidla, QPointF poloha);
    void released(Qt::MouseButton tlacidlo, QPointF poloha);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString kluc_;
};

} // namespace di3::ui
