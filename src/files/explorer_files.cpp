// The explorer's menu entries for single files, each connected by its row of explorer/file_menu.h.
#include "files/explorer_files.h"

#include "explorer/file_menu.h"
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "files/fsoakcie.h"
#include "ui/drag_start.h"

#include <QAction>
#include <QTreeWidget>
#include <QWidget>

namespace di3::files {

ExplorerFiles::ExplorerFiles(explorer::frmPrieskumnik& okno, platform::FileSystem& fs)
    : QObject(&okno)
    , okno_(okno)
    , fs_(fs)
    , akcie_(new FSOakcie(okno, fs)) {
    setObjectName(QStringLiteral("ExplorerFiles"));
    akcie_->setObjectName(QStringLiteral("FSOakcie"));
    for (const explorer::FileMenuEntry& e : explorer::fileMenuEntries()) {
        QAction* polozka = explorer::fileMenuAction(okno_.operacie_so_suborom, e.name);
        if (e.mode != explorer::FileMode::None) {
            const int r = e.mode;
            connect(polozka, &QAction::triggered, this, [this, r] { akcie_->akcia_so_suborom(r, selectedFile()); });
        } else if (e.name == explorer::file_entry::vlozit_subor) {
            connect(polozka, &QAction::triggered, this, &ExplorerFiles::vlozit_subor_Click);
        } else if (e.name == explorer::file_entry::premenovat_subor) {
            connect(polozka, &QAction::triggered, this, &ExplorerFiles::premenovat_subor_Click);
        }
    }
    connect(okno_.strom_vloz_subor, &QAction::triggered, this, &ExplorerFiles::vlozit_subor_Click);

    // The file list is a drag source and a drop target, the tree a drop target.
    zoznam_ = okno_.Tview->viewport();
    strom_ = okno_.strom->viewport();
    for (QWidget* w : {zoznam_, strom_}) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
    connect(new ui::DragStart(okno_.Tview), &ui::DragStart::zacina, this, &ExplorerFiles::Tview_OLEStartDrag);
}

void ExplorerFiles::attach(explorer::frmPrieskumnik& okno, platform::FileSystem& fs) {
    new ExplorerFiles(okno, fs);
}

QString ExplorerFiles::selectedFile() const {
    const QTreeWidgetItem* uzol = okno_.Tview->currentItem();
    return uzol ? okno_.cesta_polozky(explorer::nodeKey(uzol)) : QString();
}

bool ExplorerFiles::eventFilter(QObject* objekt, QEvent* udalost) {
    // Compared with the kept pointers: events still arrive while the window is being destroyed.
    if (objekt == zoznam_)
        return Tview_Event(udalost);
    if (objekt == strom_)
        return strom_Event(udalost);
    return false;
}

} // namespace di3::files
