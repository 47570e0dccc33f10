/*
 * Keeps the file submenu as one constant table, from which the menu is filled row by row; an entry
 * is later found again by the object name its row gave it.
 */
#include "explorer/file_menu.h"

#include "ui/menus.h"

#include <QAction>
#include <QMenu>

#include <array>

namespace di3::explorer {

namespace {

// The count must match the rows: a higher one adds empty rows, which fillFileMenu turns into
// nameless separators, and a lower one does not compile.
const std::array<FileMenuEntry, 9> entries{{
    {file_entry::kopirovat_subor, u"kopírovať súbor", FileMode::MarkCopy},
    {file_entry::vlozit_subor, u"vložiť súbor", FileMode::None, false},
    {u"sep1", {}},
    {file_entry::kopirovat_do, u"kopírovať súbor do ...", FileMode::CopyInto},
    {file_entry::preunut_do, u"presunúť súbor do ...", FileMode::MoveInto},
    {u"sep2", {}},
    {file_entry::premenovat_subor, u"premenovať súbor"},
    {file_entry::vystrihnut_subo, u"vystrihnúť súbor", FileMode::MarkCut},
    {file_entry::zmazat_subor, u"zmazať súbor", FileMode::Remove}, // also the Delete key in the file list
}};

} // namespace

std::span<const FileMenuEntry> fileMenuEntries() {
    return entries;
}

void fillFileMenu(QMenu* menu) {
    for (const FileMenuEntry& e : entries) {
        if (e.caption.isEmpty()) {
            ui::addSeparator(menu, e.name.toString());
            continue;
        }
        ui::addEntry(menu, e.name.toString(), e.caption.toString())->setEnabled(e.enabled);
    }
}

// Looks only at the menu's own actions, not inside submenus, and compares names exactly.
QAction* fileMenuAction(const QMenu* menu, QStringView name) {
    for (QAction* a : menu->actions()) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

} // namespace di3::explorer
