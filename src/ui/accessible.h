#pragma once

namespace di3::ui {

// Makes the skin's own controls known to assistive technology (a screen reader over AT-SPI): an image
// control that acts as a button is a push button with its name and a press action, a value bar is a slider
// with its value and range. Safe to call any number of times; the controls call it themselves.
void installAccessibility();

} // namespace di3::ui
