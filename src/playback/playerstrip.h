#pragma once

class QLabel;
class QTimer;
class QWidget;

namespace di3::ui {
class ImageControl;
}

namespace di3::playback {

// The explorer's player strip: the transport buttons, the volume and progress bars, the information line,
// the time box and the timer, made into the window it is given at their design positions and named as
// the design names them, and the player's two flags. The controls are the window's children; every
// control of the strip is made here.
class PlayerStrip {
public:
    explicit PlayerStrip(QWidget* okno);

    // Start-up: the time box takes the window's background and reaches the window's right edge.
    void roztiahni_cas();

    QWidget* okno; // owner of the message boxes
    QTimer* Timer1;
    ui::ImageControl* Image1; // play
    ui::ImageControl* Image2; // stop
    ui::ImageControl* Image3; // pause
    ui::ImageControl* Image4; // previous
    ui::ImageControl* Image5; // next
    QWidget* PicHlas;
    QLabel* lblnapis;
    QWidget* PicProgres;
    QWidget* PicČas;
    QLabel* lblušielčas;
    QLabel* lblčas;

    bool prehrava = false; // the built-in player is playing
    bool posuva = false;   // the progress bar is held down
};

} // namespace di3::playback
