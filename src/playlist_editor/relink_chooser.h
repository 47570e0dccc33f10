#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

namespace di3::ui {
class ImageControl;
class Zahlavie;
} // namespace di3::ui

namespace di3::playlist_editor {

// The skinned chooser of "nájsť presunuté súbory" for an item whose moved file has several equally good
// candidates: the item's old path, the candidates in the program's name order, a button that takes the
// selected one (also Enter), one that skips the item (as the close image does) and one that skips it and
// every question still to come. exec() gives Accepted once a candidate is taken, SkipAll for the last button,
// else Rejected.
class RelinkChooser : public QDialog {
    Q_OBJECT
public:
    static constexpr int SkipAll = 2;

    RelinkChooser(QWidget* vlastnik, const QString& polozka, const QStringList& kandidati);

    // The candidate taken, as its place in the list given (counted from 0); valid once the dialog is accepted.
    int vybrany() const { return vybrany_; }

private:
    void Ivybrat_Click();

    ui::Zahlavie* PicZahlavie;
    ui::ImageControl* IZavri;
    QLabel* lblpolozka;
    QListWidget* lstsubory;
    ui::ImageControl* Ivybrat;
    ui::ImageControl* Ipreskocit;
    ui::ImageControl* Ipreskocit_vsetky;
    int vybrany_ = -1;
};

} // namespace di3::playlist_editor
