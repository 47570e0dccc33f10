#pragma once

#include <QString>

#include <functional>
#include <utility>

class QAbstractItemView;
class QDialog;
class QWidget;

namespace di3::ui {

class ImageControl;
class Zahlavie;

// The frame the skinned choosers share (the folder, the program, the moved file): a modal borderless
// dialog with a title bar whose close button cancels, a framed list in the skin's colours, and a row of
// two buttons under the list.

// Names the dialog, makes it modal, `width` wide and tall enough for buttons at `buttonsTop`, and adds the
// title bar (PicZahlavie) with its close button (IZavri).
std::pair<Zahlavie*, ImageControl*> makeChooserFrame(QDialog* dialog, const QString& name, int width, int buttonsTop);

// The list's font, frame, colours and scroll bars.
void skinChooserList(QAbstractItemView* list);

// One of the two buttons: its name, its text and what a left click on it does.
struct ChooserButton {
    QString name;
    QString text;
    std::function<void()> click;
};
// The two buttons side by side at `top`, from the left edge; Enter presses the left one.
std::pair<ImageControl*, ImageControl*> addChooserButtons(QDialog* dialog, int top, ChooserButton left,
                                                          ChooserButton right);

// Applies the skin with `title` and centres the dialog over `owner`; without one the window system places it.
void finishChooser(QDialog* dialog, Zahlavie* titleBar, const QString& title, ImageControl* close, QWidget* owner);

} // namespace di3::ui
