#pragma once

#include <QWidget>

namespace di3::ui {

// A bar that stands for a value in a range (the player's volume and position): its owner paints it and sets
// its value and range; the keyboard and assistive technology ask for another value through valueRequested.
// It takes the focus by Tab only, so a click on it leaves the focus where the user works. The arrow keys,
// Page Up/Down, Home and End ask for a step, a page, the minimum and the maximum.
class BarControl : public QWidget {
    Q_OBJECT
public:
    explicit BarControl(QWidget* parent = nullptr);

    double value() const { return value_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double step() const { return step_; }
    // The value and range as they are now; a range whose maximum is below its minimum is empty (nothing open).
    void setValue(double value);
    void setRange(double minimum, double maximum, double step);

Q_SIGNALS:
    void valueRequested(double value);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = -1; // empty until its owner gives a range
    double step_ = 1;
};

} // namespace di3::ui
