#pragma once

#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QTimer;
class QWidget;

namespace di3::ui {
class Obrazok;
}

namespace di3::playback {

// The explorer's controls and fields that the built-in player drives. The explorer owns all of them; the
// player only holds them for the window's lifetime.
struct PlayerStrip {
    QWidget* okno;       // the explorer: owner of the message boxes
    ui::Obrazok* Image1; // play
    ui::Obrazok* Image2; // stop
    ui::Obrazok* Image3; // pause
    ui::Obrazok* Image4; // previous
    ui::Obrazok* Image5; // next
    QWidget* PicHlas;
    QWidget* PicProgres;
    QLabel* lblnapis;
    QLabel* lblušielčas;
    QLabel* lblčas;
    QTimer* Timer1;
    bool& prehrava;
    bool& posuva;
    // The full path of the selected file-list entry as cesta_polozky gives it ("" when no file exists there);
    // nullopt when no entry is selected.
    std::function<std::optional<QString>()> vybrana_polozka;
};

// The entries of the file list's submenu "prehrať súbor".
struct PlayMenu {
    QAction* prehraťtu;
    QAction* prehraťvprog;
    QAction* prehrat_v_programe;
    QAction* prehratvoWinampe;
    QAction* prehraťvowmp;
    QAction* prehraťvmp2;
};

} // namespace di3::playback
