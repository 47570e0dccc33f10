#pragma once

#include "ui/tree_nodes.h"

namespace di3::explorer {

// The tree's and the list's nodes, shared with the folder chooser of ui.
using ui::nodeKey;
using ui::displayOrder;
using ui::keyRole;
using ui::sortByText;

} // namespace di3::explorer
