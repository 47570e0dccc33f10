#pragma once

#include <QStringView>

#include <span>

class QAction;
class QMenu;

namespace di3::explorer {

// The file list's submenu "operácie so súborom": its entries, in display order, each with the mode of the
// file actions (FSOakcie::akcia_so_suborom, files/) that it asks for. The explorer makes the entries from
// this table; its file part (files/) connects each one by its mode. A new file action is one row here and
// its mode's case in the file actions.

// The modes of akcia_so_suborom; the numbers are the routine's.
struct FileMode {
    enum : int {
        None = 0,     // an entry with a handler of its own
        MarkCopy = 1, // the mark becomes "copy:" + path
        CopyInto = 2, // copy into a folder the user picks
        MoveInto = 3, // move into a folder the user picks
        Paste = 4,    // copy or move, as the mark says, to a given target
        MarkCut = 5,  // the mark becomes "cut:" + path
        Remove = 8,   // delete after a question
    };
};

// The entries' names (their objectName), for the code that finds one.
namespace file_entry {
inline constexpr QStringView kopirovat_subor = u"kopirovat_subor";
inline constexpr QStringView vlozit_subor = u"vlozit_subor";
inline constexpr QStringView kopirovat_do = u"kopirovat_do";
inline constexpr QStringView preunut_do = u"preunut_do";
inline constexpr QStringView premenovat_subor = u"premenovat_subor";
inline constexpr QStringView vystrihnut_subo = u"vystrihnut_subo";
inline constexpr QStringView zmazat_subor = u"zmazat_subor";
} // namespace file_entry

// One row: an entry, or a separator when `caption` is empty. `mode` is FileMode::None for the entries
// with a handler of their own (the paste entry pastes the mark into the folder shown; rename).
struct FileMenuEntry {
    QStringView name;
    QStringView caption;
    int mode = FileMode::None;
    bool enabled = true; // at start-up
};

std::span<const FileMenuEntry> fileMenuEntries();

// Adds the table's entries to `menu`.
void fillFileMenu(QMenu* menu);
// The entry of `menu` named `name`, nullptr when it has none.
QAction* fileMenuAction(const QMenu* menu, QStringView name);

} // namespace di3::explorer
