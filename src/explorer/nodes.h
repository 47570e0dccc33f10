#pragma once

#include "ui/tree_nodes.h"

namespace di3::explorer {

// The tree's and the list's nodes, shared with the folder chooser of ui.
using ui::nodeKey;
using ui::poradie_textov;
using ui::rola_kluca;
using ui::zorad_podla_textu;

} // namespace di3::explorer
