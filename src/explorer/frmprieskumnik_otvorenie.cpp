// Paths handed in from outside the windows: the program's command line and a second start of the program
// (app/). A folder is shown as a click on it in the tree would show it, its folders on the way expanded; a
// file's folder likewise, and the file selected once the list shows it.
#include "explorer/frmprieskumnik.h"

#include "core/media.h"
#include "explorer/nodes.h"
#include "explorer/rozne_api.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/winpath.h"
#include "ui/hidden_field.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

namespace di3::explorer {

void frmPrieskumnik::connectOpening() {
    connect(this, &frmPrieskumnik::fileListShown, this, &frmPrieskumnik::selectHandedFile);
}

bool frmPrieskumnik::showPath(const QString& cesta) {
    const QString uplna = winpath::normalized(cesta);
    QString priecinok;
    QString subor;
    if (fs_.folderExists(uplna)) {
        priecinok = winpath::withBackslash(uplna);
    } else if (fs_.fileExists(uplna)) {
        priecinok = winpath::withBackslash(winpath::parentFolder(uplna));
        subor = uplna;
    } else {
        return false;
    }
    QTreeWidgetItem* uzol = showFolderNode(priecinok);
    if (!uzol)
        return false;
    // A folder made since its parent was read has no node yet: it is listed all the same.
    handedFolder_ = platform::lowerText(nodeKey(uzol)) == platform::lowerText(priecinok) ? nodeKey(uzol) : priecinok;
    handedFile_ = subor;
    strom->setCurrentItem(uzol);
    strom->scrollToItem(uzol);
    lblbar->setText(handedFolder_);
    zobraz_subory(handedFolder_);
    return true;
}

// The node of `priecinok` in the tree, its drive shown and its folders on the way expanded; names are
// matched as the drive paths match them, the exact spelling first. Where a folder's node cannot be found
// (made since its parent was read), the deepest node found on the way.
QTreeWidgetItem* frmPrieskumnik::showFolderNode(const QString& priecinok) {
    const int disk = Drive1->findText(priecinok.left(2), Qt::MatchStartsWith);
    if (disk < 0)
        return nullptr;
    if (Drive1->currentIndex() != disk)
        Drive1->setCurrentIndex(disk);
    else
        nacitaj_disk(); // shows nothing new when the drive is shown already
    QTreeWidgetItem* uzol = strom->topLevelItemCount() > 0 ? strom->topLevelItem(0) : nullptr;
    if (!uzol || !sameDrive(nodeKey(uzol), priecinok))
        return nullptr; // the drive is not ready: its message has been shown
    const QStringList mena = priecinok.mid(3).split(u'\\', Qt::SkipEmptyParts);
    for (const QString& meno : mena) {
        expandOnTheWay(uzol);
        const QString kluc = subfolderKey(nodeKey(uzol), meno);
        QTreeWidgetItem* dalsi = nullptr;
        for (int i = 0; i < uzol->childCount() && !dalsi; ++i)
            if (nodeKey(uzol->child(i)) == kluc)
                dalsi = uzol->child(i);
        for (int i = 0; i < uzol->childCount() && !dalsi; ++i) {
            const QString meno_dietata = nodeKey(uzol->child(i)).mid(nodeKey(uzol).size()).chopped(1);
            if (platform::lowerText(meno_dietata) == platform::lowerText(meno))
                dalsi = uzol->child(i);
        }
        if (!dalsi)
            break;
        uzol = dalsi;
    }
    return uzol;
}

void frmPrieskumnik::selectHandedFile() {
    if (handedFolder_.isEmpty() || txtPath->text() != handedFolder_)
        return;
    const QString subor = handedFile_;
    handedFolder_.clear();
    handedFile_.clear();
    if (subor.isEmpty())
        return;
    for (int i = 0; i < Tview->topLevelItemCount(); ++i) {
        QTreeWidgetItem* uzol = Tview->topLevelItem(i);
        const QString cesta = cesta_polozky(nodeKey(uzol));
        if (cesta.isEmpty() || !fs_.sameFile(cesta, subor))
            continue;
        Tview->setCurrentItem(uzol);
        Tview->scrollToItem(uzol);
        lblbar->setText(cesta);
        if (core::isPlaylistPath(platform::lowerText(cesta)))
            uzol->setExpanded(true);
        else
            Q_EMIT prehrajSubor(cesta);
        return;
    }
}

void frmPrieskumnik::bringToFront() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace di3::explorer
