// The explorer for the keyboard and for assistive technology: the names a screen reader speaks, and the
// keys beside the ones the design gives (Delete, the tree's arrows), each doing what its menu entry or its
// mouse action does. The entries show their keys.
#include "explorer/frmprieskumnik.h"

#include "explorer/file_menu.h"
#include "explorer/nodes.h"
#include "playback/builtinplayer.h"
#include "ui/command_channel.h"
#include "ui/focus_frame.h"
#include "ui/hidden_field.h"
#include "ui/image_control.h"
#include "ui/menus.h"
#include "ui/zahlavie.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTreeWidget>

namespace di3::explorer {

namespace {

// The file list's keys, seen before the list handles them: the list's own Ctrl+C would put the row's text
// on the desktop's clipboard, which the program's copy mark never touches.
class FileListKeys : public QObject {
public:
    FileListKeys(QTreeWidget* list, std::function<bool(const QKeyEvent*)> handle)
        : QObject(list)
        , handle_(std::move(handle)) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::KeyPress && handle_(static_cast<QKeyEvent*>(e));
    }

private:
    std::function<bool(const QKeyEvent*)> handle_;
};

QShortcut* windowKey(QWidget* window, const QKeySequence& key, std::function<void()> action) {
    auto* s = new QShortcut(key, window);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, window, std::move(action));
    return s;
}

} // namespace

void frmPrieskumnik::connectKeys() {
    Zahlavie->setAccessibleName(windowTitle());
    Drive1->setAccessibleName(QStringLiteral("Disk"));
    strom->setAccessibleName(QStringLiteral("Adresáre"));
    Tview->setAccessibleName(QStringLiteral("Súbory"));
    lblbar->setAccessibleDescription(QStringLiteral("Cesta")); // its name is the path it shows
    Iminim->makePushButton(QStringLiteral("Minimalizovať"));

    new FileListKeys(Tview, [this](const QKeyEvent* e) { return Tview_KeyDown(e); });
    windowKey(this, Qt::Key_Space, [this] { player->pauseOrResume(); });
    // The tree's paste, in the state its menu gives it on opening.
    windowKey(this, QKeySequence::Paste, [this] {
        if (!strom->currentItem())
            return;
        strom_vloz_subor->setEnabled(!txtsubor->text().isEmpty());
        strom_vloz_subor->trigger();
    });
    windowKey(this, Qt::Key_F5, [this] { txtodkaz->setText(ui::command::obnovit); });
    windowKey(this, QKeySequence::Find, [this] { prehladaj_adresar_Click(); });
    // The window menu, as the desktop opens a window's own.
    windowKey(this, QKeySequence(Qt::AltModifier | Qt::Key_Space),
               [this] { tri->popup(Zahlavie->mapToGlobal(QPoint(0, Zahlavie->height()))); });

    ui::showKey(fileMenuAction(operacie_so_suborom, file_entry::kopirovat_subor), QKeySequence::Copy);
    ui::showKey(fileMenuAction(operacie_so_suborom, file_entry::vystrihnut_subo), QKeySequence::Cut);
    ui::showKey(fileMenuAction(operacie_so_suborom, file_entry::vlozit_subor), QKeySequence::Paste);
    ui::showKey(fileMenuAction(operacie_so_suborom, file_entry::premenovat_subor), Qt::Key_F2);
    ui::showKey(fileMenuAction(operacie_so_suborom, file_entry::zmazat_subor), Qt::Key_Delete);
    ui::showKey(strom_vloz_subor, QKeySequence::Paste);
    ui::showKey(prehladaj_adresar, QKeySequence::Find);
}

// Enter plays as a double click does; the copy mark, the cut mark and rename take the selected file as
// their menu entries do, and only where the menu offers them (not for a playlist's entry).
bool frmPrieskumnik::Tview_KeyDown(const QKeyEvent* e) {
    const QTreeWidgetItem* uzol = Tview->currentItem();
    const auto fileEntry = [&](QStringView entry) {
        if (uzol && !nodeKey(uzol).startsWith(u"pl="))
            fileMenuAction(operacie_so_suborom, entry)->trigger();
        return true;
    };
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Tview_DblClick();
        return true;
    }
    if (e->matches(QKeySequence::Copy))
        return fileEntry(file_entry::kopirovat_subor);
    if (e->matches(QKeySequence::Cut))
        return fileEntry(file_entry::vystrihnut_subo);
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier)
        return fileEntry(file_entry::premenovat_subor);
    return false;
}

} // namespace di3::explorer
