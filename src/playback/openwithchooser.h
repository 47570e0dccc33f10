#pragma once

#include "platform/shell.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;

namespace di3::ui {
class ImageControl;
class Zahlavie;
} // namespace di3::ui

namespace di3::playback {

// The skinned chooser of a program to play a file in: the installed applications that can open it, best
// first, and a button that picks any program from the disk. Accepted once a program is chosen.
class OpenWithChooser : public QDialog {
    Q_OBJECT
public:
    OpenWithChooser(QWidget* vlastnik, const QString& subor, const QList<platform::Application>& aplikacie);

    // The chosen program; valid once the dialog is accepted.
    platform::Application vybrana() const { return vybrana_; }

private:
    void Iprehraj_Click();
    void Iiny_Click();

    ui::Zahlavie* PicZahlavie;
    ui::ImageControl* IZavri;
    QLabel* lblsubor;
    QListWidget* lstprogramy;
    ui::ImageControl* Iprehraj;
    ui::ImageControl* Iiny;
    QList<platform::Application> aplikacie_;
    platform::Application vybrana_;
};

} // namespace di3::playback
