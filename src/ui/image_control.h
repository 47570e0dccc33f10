#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

namespace di3::ui {

// An image control: shows one skin picture, stretched to its own size, and reports the mouse.
// A press grabs the mouse, so the release arrives here wherever the pointer is by then.
//
// An image that acts as a button (makePushButton) is also a push button for the keyboard and for assistive
// technology: it takes the focus by Tab (never by a click, which leaves the focus where the user works), and
// Space or Enter press it as the left mouse button does, the press when the key goes down and the release
// when it comes up.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr, const QString& kluc = {});

    void setImage(const QString& kluc);
    QString imageKey() const { return kluc_; }

    // Makes the image a push button named `name` (the accessible name a screen reader speaks).
    void makePushButton(const QString& name);
    bool isPushButton() const { return pushButton_; }
    // A left click in the middle of the control: what assistive technology's "press" does.
    void click();

Q_SIGNALS:
    void pressed(Qt::MouseButton tlacidlo, QPointF poloha);
    void moved(Qt::MouseButtons tlacidla, QPointF poloha);
    void released(Qt::MouseButton tlacidlo, QPointF poloha);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    static bool isPressKey(const QKeyEvent* e);

    QString kluc_;
    bool pushButton_ = false;
    int keyDown_ = 0;         // the key whose press was reported and whose release is awaited, 0 for none
    bool chosenOnce_ = false; // the user has moved the focus here
};

} // namespace di3::ui
