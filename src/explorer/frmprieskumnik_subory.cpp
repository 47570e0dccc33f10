// The file list: the music files and playlists of the folder selected in the tree, each playlist a bold
// node that unfolds into its entries. The nodes come from the core's file-list builder, run on a worker;
// this file only turns them into tree items and handles the list's mouse, keys and menu states.
#include "explorer/frmprieskumnik.h"

#include "core/file_list.h"
#include "core/media.h"
#include "explorer/file_list_builder.h"
#include "explorer/file_menu.h"
#include "explorer/nodes.h"
#include "platform/hostpaths.h"
#include "platform/settings.h"
#include "ui/artwork.h"
#include "ui/colors.h"
#include "ui/command_channel.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/item_view_events.h"
#include "ui/window_makers.h"

#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>

namespace di3::explorer {

namespace {

class NodeMaker {
public:
    explicit NodeMaker(const QFont& pismo)
        : tucne_(pismo) {
        tucne_.setBold(true);
    }

    QTreeWidgetItem* uzol(const core::FileListNode& n) {
        auto* u = new QTreeWidgetItem(QStringList{n.text});
        u->setData(0, keyRole, n.key);
        if (!n.icon.isEmpty())
            u->setIcon(0, ikona(n.icon));
        if (n.color)
            u->setForeground(0, stetec(*n.color));
        u->setBackground(0, stetec(n.background));
        if (n.bold)
            u->setFont(0, tucne_);
        return u;
    }

private:
    const QBrush& stetec(int farba) {
        auto it = stetce_.find(farba);
        if (it == stetce_.end())
            it = stetce_.insert(farba, QBrush(ui::qcolor(farba)));
        return *it;
    }

    const QIcon& ikona(const QString& kluc) {
        auto it = ikony_.find(kluc);
        if (it == ikony_.end())
            it = ikony_.insert(kluc, ui::Artwork::ikona(kluc));
        return *it;
    }

    QFont tucne_;
    QHash<QString, QIcon> ikony_;
    QHash<int, QBrush> stetce_;
};

// The top level is shown sorted by text, as the user reads a folder; a playlist's entries keep their
// order. Two files whose names differ only in letter case would get the same key: the first one listed
// stays, the other is left out.
QList<QTreeWidgetItem*> listNodes(const QList<core::FileListNode>& nodes, const QFont& pismo) {
    NodeMaker tvorba(pismo);
    QList<QTreeWidgetItem*> horne;
    QSet<QString> kluce;
    QTreeWidgetItem* playlist = nullptr;
    bool vynechaj = false;
    for (const core::FileListNode& n : nodes) {
        if (n.level == 0) {
            vynechaj = kluce.contains(n.key);
            if (vynechaj)
                continue;
            kluce.insert(n.key);
            horne.append(tvorba.uzol(n));
            playlist = n.kind == core::FileListNode::Kind::Playlist ? horne.last() : nullptr;
        } else if (!vynechaj && playlist) {
            playlist->addChild(tvorba.uzol(n));
        }
    }
    sortByText(horne);
    return horne;
}

// A playlist's entry is played, never copied, moved, renamed or deleted from the list: the menu's file
// operations and the Delete key are for files only.
bool hasFileOperations(const QString& kluc) {
    return !kluc.startsWith(u"pl=");
}

// Long enough for a local folder's listing to arrive, short enough not to be felt as the old list lingering.
constexpr int paintHoldMs = 80;

} // namespace

void frmPrieskumnik::connectFileList() {
    auto* mys = new ui::ItemViewEvents(Tview);
    connect(mys, &ui::ItemViewEvents::stlacene, this, [this](Qt::MouseButton, QPoint kde) { Tview_MouseDown(kde); });
    connect(mys, &ui::ItemViewEvents::uvolnene, this,
            [this](Qt::MouseButton tlacidlo, QPoint, QPoint globalne) { Tview_MouseUp(tlacidlo, globalne); });
    connect(mys, &ui::ItemViewEvents::dvojklik, this, &frmPrieskumnik::Tview_DblClick);
    connect(mys, &ui::ItemViewEvents::keyReleased, this, &frmPrieskumnik::Tview_KeyUp);
    connect(info_o_subore, &QAction::triggered, this, &frmPrieskumnik::info_o_subore_Click);
    connect(editovat_playlist, &QAction::triggered, this, &frmPrieskumnik::editovat_playlist_Click);
    fileLists_ = new FileListBuilder(fs_, this);
    connect(fileLists_, &FileListBuilder::built, this, &frmPrieskumnik::showFileList);
    listSnapshot_ = new QLabel(this);
    listSnapshot_->setObjectName(QStringLiteral("fileListSnapshot"));
    listSnapshot_->setAttribute(Qt::WA_TransparentForMouseEvents);
    listSnapshot_->hide();
    listPaintHold_ = new QTimer(this);
    listPaintHold_->setSingleShot(true);
    listPaintHold_->setInterval(paintHoldMs);
    connect(listPaintHold_, &QTimer::timeout, this, &frmPrieskumnik::releaseListPainting);
    // Nothing of a listing on its way arrives after the close.
    connect(this, &frmPrieskumnik::closing, this, [this] {
        fileLists_->stop();
        releaseListPainting();
    });
}

bool frmPrieskumnik::fileListPending() const {
    return fileLists_->pending();
}

void frmPrieskumnik::zobraz_subory(const QString& priecinok) {
    if (!core::isListedFolder(fs_, priecinok)) {
        txtPath->setText(priecinok);
        return; // no such folder: the list keeps what it showed, or what is on its way
    }
    listFolder(priecinok);
}

void frmPrieskumnik::listFolder(const QString& priecinok) {
    txtPath->setText(priecinok);
    // Emptied at once: no item of the folder before may be acted on against the new txtPath.
    if (startingUp_) {
        // No event runs before the first paint: built at once, the list is in it, with no second paint and
        // no picture of the list before to cover it meanwhile.
        Tview->clear();
        fileLists_->stop();
        showFileList(core::listFolderFiles(fs_, priecinok, nastavenia_.codePage));
        return;
    }
    holdListPainting();
    Tview->clear();
    fileLists_->build(priecinok, nastavenia_.codePage);
}

void frmPrieskumnik::showFileList(const core::FileListing& zoznam) {
    Tview->addTopLevelItems(listNodes(zoznam.nodes, Tview->font()));
    releaseListPainting();
    if (zoznam.message) {
        // What was read before the error stays listed, with nothing selected.
        ui::frmBox::ukaz(this, zoznam.message->title, zoznam.message->text, zoznam.message->buttons);
        Q_EMIT fileListShown();
        return;
    }
    if (Tview->topLevelItemCount() > 0)
        Tview->setCurrentItem(Tview->topLevelItem(0));
    strom->setFocus();
    Q_EMIT fileListShown();
}

// The list as it was painted covers it meanwhile: switching the list's own updates off is not enough, as
// the view still repaints a scrolled list when its delayed layout runs. Requests in quick succession keep
// the first one's picture and its end.
void frmPrieskumnik::holdListPainting() {
    if (listPaintHold_->isActive() || !Tview->isVisible())
        return;
    listSnapshot_->setPixmap(Tview->grab());
    listSnapshot_->setGeometry(Tview->geometry());
    listSnapshot_->raise();
    listSnapshot_->show();
    listPaintHold_->start();
}

void frmPrieskumnik::releaseListPainting() {
    listPaintHold_->stop();
    listSnapshot_->hide();
    listSnapshot_->clear();
}

QString frmPrieskumnik::cesta_polozky(const QString& kluc) const {
    return core::cesta_polozky(fs_, kluc, txtPath->text());
}

void frmPrieskumnik::Tview_MouseDown(QPoint kde) {
    if (QTreeWidgetItem* uzol = Tview->itemAt(kde))
        Tview->setCurrentItem(uzol);
}

void frmPrieskumnik::Tview_MouseUp(Qt::MouseButton tlacidlo, QPoint globalne) {
    const QTreeWidgetItem* uzol = Tview->currentItem();
    if (!uzol)
        return;
    const QString kluc = nodeKey(uzol);
    const QString cesta = cesta_polozky(kluc);
    const bool existuje = !cesta.isEmpty();
    lblbar->setText(existuje ? cesta : QStringLiteral("Odkaz je na neexistujúci súbor"));
    ponuka_prehrať->setEnabled(existuje);
    // On the name as listed, lower-cased: the path has the name as it is on disk ("Mix.M3U").
    editovat_playlist->setVisible(core::isPlaylistPath(platform::lowerText(cesta)));
    operacie_so_suborom->setEnabled(hasFileOperations(kluc));
    if (tlacidlo == Qt::LeftButton)
        return;
    fileMenuAction(operacie_so_suborom, file_entry::vlozit_subor)->setEnabled(!txtsubor->text().isEmpty());
    prehrat->popup(globalne);
}

void frmPrieskumnik::Tview_DblClick() {
    if (Tview->currentItem())
        Q_EMIT prehrajVybrany(QStringLiteral("tu"));
}

void frmPrieskumnik::Tview_KeyUp(int klaves) {
    if (klaves == Qt::Key_Delete && Tview->currentItem() && hasFileOperations(nodeKey(Tview->currentItem())))
        fileMenuAction(operacie_so_suborom, file_entry::zmazat_subor)->trigger();
}

// The information window is told the path, or "chyba" for an entry whose file is gone.
void frmPrieskumnik::info_o_subore_Click() {
    const QString cesta = cesta_polozky(nodeKey(Tview->currentItem()));
    ui::openWindow(ui::window_name::frminfo, this, cesta.isEmpty() ? ui::command::chyba : cesta, ui::Opening::modal);
}

// Every request opens one more editor.
void frmPrieskumnik::editovat_playlist_Click() {
    ui::openWindow(ui::window_name::frmplejlist, this, cesta_polozky(nodeKey(Tview->currentItem())),
                   ui::Opening::modeless);
}

} // namespace di3::explorer
