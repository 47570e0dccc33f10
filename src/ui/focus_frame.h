#pragma once

class QWidget;

namespace di3::ui {

// The keyboard focus in the skin's colours: a frame in the text colour of the surface the control stands on
// (the window text on a window, the title text on a title bar), so it reads on every background of the skin.

// Ready for the keyboard: the window's Tab stops in reading order (rows from the top, each row from the
// left), and a focus frame two pixels wide on the edge of the control that has the focus. A window without a
// focus yet starts on its first toolkit control (a list, a text field), else on itself. Run it once the window's
// controls exist, again after it adds or moves some.
void setUpKeyboardFocus(QWidget* window);

} // namespace di3::ui
