#pragma once

#include <QCollator>

namespace di3::core {

// How the windows order names (the folder tree, the file list, the playlist editor): as a Slovak reader
// expects, letter case aside. A collator must not be used by two threads at once: each takes its own.
QCollator textCollator();

} // namespace di3::core
