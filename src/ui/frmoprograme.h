#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;

namespace di3::ui {

class ImageControl;
class Zahlavie;

// The about window: who made the program, and a line with the maker's addresses that scrolls left by one
// character every 100 ms.
class frmoprograme : public QDialog {
    Q_OBJECT
public:
    // Empty addresses fall back to the maker's defaults.
    frmoprograme(QWidget* vlastnik, const QString& web, const QString& mail);

    static const QString defaultWeb;
    static const QString defaultMail;

private:
    void Form_Load(const QString& web, const QString& mail);
    void Timer1_Timer();

    Zahlavie* Pic;
    ImageControl* Tlacitko;
    QLabel* Label1;
    QLabel* Label2;
    QTimer* Timer1;
};

} // namespace di3::ui
