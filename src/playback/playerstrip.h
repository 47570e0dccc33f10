#pragma once

class QLabel;
class QString;
class QTimer;
class QWidget;

namespace di3::ui {
class BarControl;
class ImageControl;
} // namespace di3::ui

namespace di3::playback {

// The explorer's player strip: the transport buttons, the volume and progress bars, the information line,
// the time box and the timer, made into the window it is given at their design positions and named as
// the design names them, and the player's two flags. The controls are the window's children. The
// built-in player adds the buttons, from its one table of buttons and what they do.
class PlayerStrip {
public:
    // Makes the bars, texts, time box and timer.
    explicit PlayerStrip(QWidget* okno);

    // A transport button at `x` on the strip's row: it shows `pusteny`, and `stlaceny` while pressed.
    ui::ImageControl* addButton(const QString& meno, int x, const QString& pusteny, const QString& stlaceny,
                                 const QString& tip);
    // Start-up: the time box takes the window's background and reaches the window's right edge.
    void widenTimeBox();

    QWidget* okno; // owner of the message boxes
    QTimer* Timer1;
    ui::ImageControl* Image1 = nullptr; // play
    ui::ImageControl* Image2 = nullptr; // stop
    ui::ImageControl* Image3 = nullptr; // pause
    ui::ImageControl* Image4 = nullptr; // previous
    ui::ImageControl* Image5 = nullptr; // next
    ui::BarControl* PicHlas;
    QLabel* lblnapis;
    ui::BarControl* PicProgres;
    QWidget* PicČas;
    QLabel* lblušielčas;
    QLabel* lblčas;

    bool prehrava = false; // the built-in player is playing
    bool posuva = false;   // the progress bar is held down
};

} // namespace di3::playback
