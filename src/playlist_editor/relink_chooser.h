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
// candidates: the item's old path, the candidates, a button that takes the selected one and one that
// skips the item (as the close image does). Accepted once a candidate is taken.
class RelinkChooser : public QDialog {
    Q_OBJECT
public:
    RelinkChooser(QWidget* vlastnik, const QString& polozka, const QStringList& kandidati);

    // The candidate taken, counted from 0; valid once the dialog is accepted.
    int vybrany() const { return vybrany_; }

private:
    void vybrat_Click();

    ui::Zahlavie* PicZahlavie;
    ui::ImageControl* IZavri;
    QLabel* lblpolozka;
    QListWidget* lstsubory;
    ui::ImageControl* Ivybrat;
    ui::ImageControl* Ipreskocit;
    int vybrany_ = -1;
};

} // namespace di3::playlist_editor
