#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace di3::ui {

class ImageControl;
class Zahlavie;

// Sets (true) or removes (false) the system caption and border of a top-level window without moving or
// sizing it, and brings it to the top.
void nastav_ramcek(QWidget* okno, bool ramcek);

// The pieces of the skin set-up, for a window that runs them in an order of its own.
void setWindowColours(QWidget* okno);                            // background 1, text 2
void setTitleBar(Zahlavie* zahlavie, const QString& titulok); // colours 3 and 4, bitmap, title, width
// Close image at the title bar's right edge; the minimize image, when given, just left of it.
void placeTitleBarImages(Zahlavie* zahlavie, ImageControl* zavri, ImageControl* minimalizuj = nullptr);
void colourLabels(QWidget* okno); // every label of the window in colour 2

// The skin set-up each window runs while it loads; the title text without its blanks also becomes the window's
// caption. `odstran_ramcek` is false for the windows that are borderless from the start.
void aplikuj_vzhlad(QWidget* okno, Zahlavie* zahlavie, const QString& titulok, ImageControl* zavri,
                    ImageControl* minimalizuj = nullptr, bool odstran_ramcek = true);

// Centres a window on the explorer (left = explorer left + (explorer width - own width) / 2, top likewise),
// as the search window and the playlist editor do after their skin; nothing when no explorer is loaded.
void centerOnExplorer(QWidget* okno);

// Which mouse buttons a title-bar image answers to.
enum class Tlacidla { lubovolne, len_lave };

// The press and release rules of a title-bar image: the pressed picture on a press, the normal one on the
// release, and the action on the release (wherever the pointer is by then).
void connectTitleBarImage(ImageControl* obrazok, const QString& normalny, const QString& stlaceny,
                            Tlacidla obrazky_pre, Tlacidla akcia_pre, std::function<void()> akcia);

// A window's title bar at its top, `width` wide and 17 high, and its 15 × 15 close image, which shows
// "zavri1"/"zavri2" and runs `on_close` by the given rules. The skin set-up places the image.
std::pair<Zahlavie*, ImageControl*> makeTitleBar(QWidget* window, const QString& bar_name, const QString& close_name,
                                                   int width, Tlacidla pictures_for, Tlacidla action_for,
                                                   std::function<void()> on_close);

} // namespace di3::ui
