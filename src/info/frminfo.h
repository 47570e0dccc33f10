#pragma once

#include <QByteArray>
#include <QDialog>

class QFrame;
class QLabel;
class QTimer;

namespace di3::core {
struct FileInfoTexts;
}
namespace di3::platform {
class FileSystem;
}

namespace di3::ui {
class HiddenField;
class ImageControl;
class PathLabel;
class Zahlavie;
} // namespace di3::ui

namespace di3::info {

// The file information window: one file's location, size, dates, attributes and ID3v1 tag. It is told
// what to show through txtodkaz before it is shown: a file's full path, or "chyba" for a file that is
// known to be gone. Modal over its owner and centred on it (on the screen without one).
class frminfo : public QDialog {
    Q_OBJECT
public:
    // Tags are decoded in `codePage`.
    frminfo(QWidget* vlastnik, const platform::FileSystem& fs, QByteArray codePage);

private:
    void Form_Load();
    void txtodkaz_Change();
    void Timer1_Timer();
    void zobraz(const core::FileInfoTexts& info);
    QLabel* hodnota(const char* meno, QPoint kde);

    const platform::FileSystem& fs_;
    const QByteArray codePage_;

    ui::Zahlavie* Pic;
    ui::ImageControl* Tlacitko;
    QLabel* lblautor;
    QLabel* lblalbum;
    QLabel* lbltitul;
    QLabel* lblrok;
    QLabel* lblpoznamka;
    ui::PathLabel* lblPath;
    QLabel* lblvelkosť;
    QLabel* lbldatvyt;
    QLabel* lbldatzmena;
    QLabel* lbldatotvor;
    QLabel* lblznak;
    QFrame* Line1;
    QLabel* lblvystraha;
    ui::HiddenField* txtodkaz;
    QTimer* Timer1;
};

} // namespace di3::info
