// Drag and drop in the explorer: a file dragged out of the file list (copying only, its path as plain
// text, and its file URI for file managers), and text naming a file, or files from a file manager, dropped
// onto the list or onto a folder of the tree, which copies each file there after a question. The questions
// are asked once the drop has been answered, so the drag has ended before the message box shows.
#include "explorer/file_menu.h"
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "files/explorer_files.h"
#include "files/fsoakcie.h"
#include "platform/filesystem.h"
#include "ui/command_channel.h"
#include "ui/drag_context.h"
#include "ui/drag_data.h"
#include "ui/drag_start.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/text_drop.h"

#include <algorithm>

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidget>

namespace di3::files {

struct ExplorerFiles::DropStep {
    ui::DroppedFile file;
    QString folder;
    QString question;
};

bool ExplorerFiles::Tview_Event(QEvent* udalost) {
    switch (udalost->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        ui::acceptFileDrag(static_cast<QDragMoveEvent*>(udalost));
        return true;
    }
    case QEvent::Drop:
        Tview_OLEDragDrop(static_cast<QDropEvent*>(udalost));
        return true;
    default:
        return false;
    }
}

bool ExplorerFiles::strom_Event(QEvent* udalost) {
    switch (udalost->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        strom_OLEDragOver(static_cast<QDragMoveEvent*>(udalost));
        return true;
    case QEvent::DragLeave:
        zvyrazni(nullptr);
        return true;
    case QEvent::Drop:
        strom_OLEDragDrop(static_cast<QDropEvent*>(udalost));
        return true;
    default:
        return false;
    }
}

// No drag for an entry whose file is gone; otherwise the path, copying only.
void ExplorerFiles::Tview_OLEStartDrag() {
    const QString cesta = selectedFile();
    if (cesta.isEmpty())
        return;
    ui::tahany_kluc.clear();
    ui::tahane_z_okna = ui::explorerTag;
    ui::tahane_z_prvku = QStringLiteral("Tview");
    QMimeData* data = ui::fileDragData(cesta, fs_);
    auto* tahanie = new QDrag(okno_.Tview);
    tahanie->setMimeData(data);
    tahanie->exec(Qt::CopyAction);
    Tview_OLECompleteDrag();
}

void ExplorerFiles::Tview_OLECompleteDrag() {
    ui::tahane_z_okna.clear();
    ui::tahane_z_prvku.clear();
    ui::tahany_kluc.clear();
}

void ExplorerFiles::Tview_OLEDragDrop(QDropEvent* e) {
    if (!ui::carriesFiles(e)) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return;
    }
    // A drop that names no file is refused, as a text naming none is.
    const QList<ui::DroppedFile> subory = ui::droppedFiles(e->mimeData(), fs_);
    if (std::none_of(subory.begin(), subory.end(),
                     [this](const ui::DroppedFile& f) { return f.outside || fs_.fileExists(f.path); })) {
        e->ignore();
        return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    const QString priecinok = okno_.txtPath->text();
    QList<DropStep> kroky;
    for (const ui::DroppedFile& f : subory) {
        if (f.outside || fs_.fileExists(f.path))
            kroky.append({f, priecinok,
                          u"Naozaj chceš prekopírovať súbor '" + f.path + u"' do adresára '" + priecinok + u"' ?"});
    }
    afterDrop(kroky);
}

void ExplorerFiles::strom_OLEDragOver(QDragMoveEvent* e) {
    if (!ui::carriesFiles(e)) {
        e->ignore();
        return;
    }
    QTreeWidgetItem* uzol = okno_.strom->itemAt(e->position().toPoint());
    zvyrazni(uzol);
    if (uzol) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

// Asked for any text: a text that names no file fails in the copy, with its message.
void ExplorerFiles::strom_OLEDragDrop(QDropEvent* e) {
    zvyrazni(nullptr);
    if (!ui::carriesFiles(e)) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return;
    }
    const QTreeWidgetItem* uzol = okno_.strom->itemAt(e->position().toPoint());
    if (!uzol) {
        e->ignore();
        return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    const QString kluc = explorer::nodeKey(uzol);
    QList<DropStep> kroky;
    for (const ui::DroppedFile& f : ui::droppedFiles(e->mimeData(), fs_))
        kroky.append({f, kluc, u"Chceš prekopírovať súbor '" + f.path + u"' do adresára " + kluc + u" ?"});
    afterDrop(kroky);
}

// Once the drop has been answered, each file in turn: its question, then its copy, which the next one
// waits for; a file that no drive holds has its message instead.
void ExplorerFiles::afterDrop(const QList<DropStep>& kroky) {
    if (kroky.isEmpty())
        return;
    QTimer::singleShot(0, this, [this, kroky] {
        for (const DropStep& k : kroky)
            akcie_->runInTurn([this, k] {
                if (k.file.outside) {
                    ui::showOutsideDrives(&okno_, k.file);
                    return;
                }
                if (ui::frmBox::ukaz(&okno_, QStringLiteral("Kopírovať súbor"), k.question,
                                     QStringLiteral("ÁNO;NIE")) != 1)
                    return;
                okno_.txtsubor->setText(ui::mark::copy + k.file.path);
                akcie_->akcia_so_suborom(explorer::FileMode::Paste, k.file.path, k.folder);
            });
    });
}

// The node is held by a persistent index, so a node that went away meanwhile is simply forgotten.
void ExplorerFiles::zvyrazni(QTreeWidgetItem* uzol) {
    QTreeWidget* strom = okno_.strom;
    QTreeWidgetItem* predtym = zvyrazneny_.isValid() ? strom->itemFromIndex(zvyrazneny_) : nullptr;
    if (uzol == predtym)
        return;
    if (predtym) {
        predtym->setData(0, Qt::BackgroundRole, pozadie_);
        predtym->setData(0, Qt::ForegroundRole, popredie_);
    }
    zvyrazneny_ = uzol ? QPersistentModelIndex(strom->indexFromItem(uzol)) : QPersistentModelIndex();
    if (!uzol)
        return;
    pozadie_ = uzol->data(0, Qt::BackgroundRole);
    popredie_ = uzol->data(0, Qt::ForegroundRole);
    uzol->setBackground(0, strom->palette().highlight());
    uzol->setForeground(0, strom->palette().highlightedText());
}

} // namespace di3::files
