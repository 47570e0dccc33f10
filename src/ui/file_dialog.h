#pragma once

class QFileDialog;

namespace di3::ui {

// Makes a file dialog the toolkit's own one, which speaks the program's Slovak (a desktop's native dialog
// speaks the desktop's language), in the detail view at a size whose columns can all be read: the size,
// type and date columns as wide as what they show, the name column taking the rest.
void prepareFileDialog(QFileDialog& dialog);

} // namespace di3::ui
