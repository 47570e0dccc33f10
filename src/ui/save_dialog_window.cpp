/*
 * Builds a frameless dialog around one current folder and turns a typed or clicked name into a
 * full drive path. Choosing a tree node sets folder_, a key ending in a backslash, and refills the
 * file list, so a path is simply folder_ plus a name. The tree is read lazily: an unread folder
 * with subfolders holds one keyless child until it is expanded. setFolder works through the same
 * tree signals as the user's clicks, so they have to be connected before it runs. Iulozit_Click
 * checks the name and stores the results to be read after acceptance.
 */
#include "ui/save_dialog_window.h"

#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"
#include "ui/artwork.h"
#include "ui/chrome.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/frmbox.h"
#include "ui/image_control.h"
#include "ui/path_label.h"
#include "ui/styl.h"
#include "ui/tree_nodes.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTreeWidget>

#include <algorithm>
#include <tuple>

namespace di3::ui {

namespace {

constexpr int dialogWidth = 420;
constexpr int buttonsTop = 286;
constexpr int nodeKeyRole = Qt::UserRole;
// The characters a Windows file name cannot hold; a backslash would also name another folder.
constexpr QStringView notInNames = u"\\/:*?\"<>|";

QString keyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, nodeKeyRole).toString() : QString();
}

// The patterns of a filter "name (*.a *.b)", lower-cased.
QStringList patternsOf(const QString& filter) {
    // The last brackets count: "Lists (old) (*.m3u *.pls)" gives "*.m3u" and "*.pls". Without a
    // closed pair the single pattern "*" stands in.
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return {QStringLiteral("*")};
    return filter.mid(open + 1, close - open - 1).toLower().split(u' ', Qt::SkipEmptyParts);
}

// Sizes as a file list shows them: whole kilobytes, rounded up.
QString shownSize(qint64 bytes) {
    // Adding 1023 before the whole-number division rounds up: 1 byte gives 1024 / 1024 = 1, 1025
    // bytes give 2048 / 1024 = 2, and 0 stays 0.
    return QLocale::system().toString((bytes + 1023) / 1024) + QStringLiteral(" kB");
}

// A name without an extension gets `suffix`, when there is one.
QString withSuffix(const QString& name, const QString& suffix) {
    // The dot is added here, so suffixes are given without one: "list" with "m3u" becomes
    // "list.m3u", while "list.txt" stays as it is.
    return suffix.isEmpty() || name.isEmpty() || !winpath::extension(name).isEmpty() ? name : name + u'.' + suffix;
}

// A caption, the label that names `control` for screen readers.
QLabel* caption(QWidget* parent, const QString& text, QPoint pos, QWidget* control) {
    QLabel* l = makeLabel(parent, {}, pos);
    l->setText(text);
    l->adjustSize();
    l->setBuddy(control);
    return l;
}

} // namespace

// `fs` is kept by reference and has to outlive the dialog; `setup` is copied.
SaveDialog::SaveDialog(QWidget* owner, const platform::FileSystem& fs, const SaveDialogSetup& setup)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , fs_(fs)
    , setup_(setup) {
    setObjectName(setup.objectName);
    setModal(true);
    setFixedSize(dialogWidth, buttonsTop + 21 + 4);

    std::tie(PicZahlavie, IZavri) =
        makeTitleBar(this, QStringLiteral("PicZahlavie"), QStringLiteral("IZavri"), dialogWidth, Tlacidla::len_lave,
                       Tlacidla::len_lave, [this] { reject(); });

    lblpriecinok = makeControl<PathLabel>(this, QStringLiteral("lblpriecinok"), QRect(66, 22, dialogWidth - 70, 13));
    caption(this, QStringLiteral("Uložiť do:"), {4, 22}, lblpriecinok);
    lblpriecinok->setFont(arial(px8p25));
    lblpriecinok->setTextFormat(Qt::PlainText);

    stromadresarov = makeControl<QTreeWidget>(this, QStringLiteral("stromadresarov"), QRect(4, 40, 160, 190));
    stromadresarov->setHeaderHidden(true);
    zoznam = makeControl<QTreeWidget>(this, QStringLiteral("zoznam"), QRect(168, 40, dialogWidth - 172, 190));
    zoznam->setHeaderLabels({QStringLiteral("Názov"), QStringLiteral("Veľkosť")});
    zoznam->setRootIsDecorated(false);
    // A tree's last section stretches by default; with that off, the size column keeps its 64
    // pixels and the names take the remaining width.
    zoznam->header()->setStretchLastSection(false);
    zoznam->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    zoznam->header()->resizeSection(1, 64);
    zoznam->header()->setSectionsClickable(false);
    stromadresarov->setAccessibleName(QStringLiteral("Adresáre"));
    zoznam->setAccessibleName(QStringLiteral("Súbory"));
    for (QTreeWidget* t : {stromadresarov, zoznam}) {
        t->setFrameShape(QFrame::Box);
        t->setFont(arial(px8p25));
        setListColours(t);
        skinScrollBars(t);
    }

    txtnazov = makeControl<QLineEdit>(this, QStringLiteral("txtnazov"), QRect(84, 236, dialogWidth - 88, 19));
    caption(this, QStringLiteral("Názov súboru:"), {4, 239}, txtnazov);
    txtnazov->setFont(arial(px8p25));
    setListColours(txtnazov);
    // value() yields an empty string for an index outside the list, so a setup without suffixes
    // leaves the offered name alone.
    txtnazov->setText(withSuffix(setup.name, setup.suffixes.value(setup.filter)));
    cmbtyp = makeControl<QComboBox>(this, QStringLiteral("cmbtyp"), QRect(84, 260, dialogWidth - 88, 19));
    caption(this, QStringLiteral("Typ súboru:"), {4, 263}, cmbtyp);
    cmbtyp->setFont(arial(px8p25));
    cmbtyp->addItems(setup.filters);
    // The inner max keeps the upper bound at 0 when there are no filters, because std::clamp needs
    // low <= high; the empty combo box then stays at index -1.
    cmbtyp->setCurrentIndex(std::clamp(setup.filter, 0, std::max(0, int(setup.filters.size()) - 1)));
    // Taken from the combo box after clamping and before typeChosen is connected, so the first
    // change of type compares the name with the right old suffix.
    shownType_ = cmbtyp->currentIndex();
    skinDriveList(cmbtyp);

    Iulozit = makeButton(this, QStringLiteral("Iulozit"), QStringLiteral("Uložiť"), 4, buttonsTop);
    Izrusit = makeButton(this, QStringLiteral("Izrusit"), QStringLiteral("Zrušiť"),
                          Iulozit->x() + Iulozit->width() + 6, buttonsTop);
    connect(Iulozit, &ImageControl::released, this, [this](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            Iulozit_Click();
    });
    connect(Izrusit, &ImageControl::released, this, [this](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            reject();
    });

    for (const platform::DriveInfo& d : fs_.drives()) {
        QTreeWidgetItem* node = newNode(QString(d.letter) + u":\\", fs_.driveText(d.letter));
        node->setIcon(0, Artwork::ikona(driveIcon(d.type)));
        stromadresarov->addTopLevelItem(node);
    }
    // These connections have to precede setFolder below: its expanding must reach unfold to read
    // the folders, and its choice of a node must reach folderChosen to fill the file list.
    connect(stromadresarov, &QTreeWidget::itemExpanded, this, &SaveDialog::unfold);
    connect(stromadresarov, &QTreeWidget::currentItemChanged, this, &SaveDialog::folderChosen);
    connect(zoznam, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { txtnazov->setText(i->text(0)); });
    connect(zoznam, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        txtnazov->setText(i->text(0));
        Iulozit_Click();
    });
    connect(txtnazov, &QLineEdit::returnPressed, this, &SaveDialog::Iulozit_Click);
    connect(cmbtyp, &QComboBox::currentIndexChanged, this, &SaveDialog::typeChosen);

    aplikuj_vzhlad(this, PicZahlavie, u' ' + setup.title, IZavri, nullptr, false);
    setFolder(setup.folder);
    txtnazov->setFocus();
    if (owner)
        centerOn(this, owner);
}

QString SaveDialog::name() const {
    return txtnazov->text();
}

int SaveDialog::filter() const {
    return cmbtyp->currentIndex();
}

// A node with its key; a folder that has subfolders gets a placeholder that gives it an unfold mark.
QTreeWidgetItem* SaveDialog::newNode(const QString& key, const QString& text) const {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, nodeKeyRole, key);
    // The ready test comes first, so a drive that is not ready is not asked for subfolders. The
    // child added here has no key, which is how unfold tells it from a real folder.
    if (fs_.isDriveReady(key) && fs_.hasSubfolders(key))
        node->addChild(new QTreeWidgetItem);
    return node;
}

void SaveDialog::unfold(QTreeWidgetItem* node) {
    // Only an unread node passes: exactly one child, and that one keyless. The count alone would
    // not do, since a folder already read may have a single real subfolder.
    if (!node || node->childCount() != 1 || !keyOf(node->child(0)).isEmpty())
        return;
    // takeChild hands over ownership, so the placeholder has to be deleted here.
    delete node->takeChild(0);
    const QString key = keyOf(node);
    const QIcon folder = Artwork::ikona(QStringLiteral("zlozka"));
    QList<QTreeWidgetItem*> children;
    // A folder that cannot be listed shows no subfolders.
    (void)fs_.listFolder(key, [&](const platform::DirEntry& e) {
        // A name containing a backslash would read as two path levels once joined to the key, so
        // it is left out.
        if (e.folder && !e.name.contains(u'\\')) {
            children.append(newNode(key + e.name + u'\\', e.name));
            children.last()->setIcon(0, folder);
        }
        return true;
    });
    sortByText(children);
    node->addChildren(children);
}

void SaveDialog::setFolder(const QString& path) {
    // The closing backslash lets whole folder names be compared by prefix: "C:\Music\" starts with
    // the key "C:\Music\" but not with "C:\Mus\".
    QString target = winpath::withBackslash(winpath::normalized(path));
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < stromadresarov->topLevelItemCount() && !node; ++i)
        if (target.startsWith(keyOf(stromadresarov->topLevelItem(i)), Qt::CaseInsensitive))
            node = stromadresarov->topLevelItem(i);
    // A path on no listed drive falls back to the first drive; with no drives at all nothing is
    // selected and folder_ stays as it was.
    if (!node && stromadresarov->topLevelItemCount() > 0)
        node = stromadresarov->topLevelItem(0);
    // Down from the drive, as far as the folders go.
    while (node) {
        // Expanding an unread node runs unfold at once through itemExpanded, so the loop below
        // already sees the real children. For "C:\Music\Old" the walk goes "C:\", "C:\Music\",
        // "C:\Music\Old\", and stops at "C:\Music\" when there is no "Old".
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i) {
            const QString key = keyOf(node->child(i));
            if (!key.isEmpty() && target.startsWith(key, Qt::CaseInsensitive))
                next = node->child(i);
        }
        if (!next) {
            // The walk opened this node just to look inside it; a folder is closed again, a drive
            // stays open. Selecting it then triggers folderChosen if it was not already current.
            node->setExpanded(node->parent() == nullptr);
            stromadresarov->setCurrentItem(node);
            stromadresarov->scrollToItem(node);
        }
        node = next;
    }
}

void SaveDialog::folderChosen() {
    folder_ = keyOf(stromadresarov->currentItem());
    lblpriecinok->setText(folder_);
    listFiles();
}

// The name follows the type when it carries the extension of the type before.
void SaveDialog::typeChosen(int index) {
    const QString name = txtnazov->text();
    const QString old_suffix = setup_.suffixes.value(shownType_);
    const QString new_suffix = setup_.suffixes.value(index);
    // Only the extension is cut and the dot stays: going from "m3u" to "pls", "song.m3u" loses 3
    // characters, becomes "song." and ends as "song.pls". A name with another extension, or a type
    // without a suffix, changes nothing.
    if (!old_suffix.isEmpty() && !new_suffix.isEmpty() &&
        winpath::extension(name).compare(old_suffix, Qt::CaseInsensitive) == 0)
        txtnazov->setText(name.chopped(old_suffix.size()) + new_suffix);
    shownType_ = index;
    listFiles();
}

void SaveDialog::listFiles() {
    zoznam->clear();
    const QStringList patterns = patternsOf(cmbtyp->currentText());
    QList<QTreeWidgetItem*> files;
    (void)fs_.listFolder(folder_, [&](const platform::DirEntry& e) {
        // The patterns are lower-cased too, so "SONG.M3U" matches "*.m3u".
        const QString lower = e.name.toLower();
        if (e.folder || e.name.contains(u'\\') ||
            std::none_of(patterns.cbegin(), patterns.cend(), [&](const QString& p) { return core::matches(lower, p); }))
            return true;
        // When the file's details cannot be read, the row still appears, with an empty size.
        const std::optional<platform::FileInfo> info = fs_.info(folder_ + e.name);
        files.append(new QTreeWidgetItem(QStringList{e.name, info ? shownSize(info->size) : QString()}));
        files.last()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        return true;
    });
    sortByText(files);
    zoznam->addTopLevelItems(files);
}

void SaveDialog::Iulozit_Click() {
    QString name = txtnazov->text().trimmed();
    if (name.isEmpty() || folder_.isEmpty())
        return;
    // Checked before the name is joined to folder_, so that the result cannot point into another
    // folder.
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return notInNames.contains(c); })) {
        frmBox::ukaz(this, QStringLiteral("CHYBA"),
                     u"Názov súboru nemôže obsahovať žiadny z týchto znakov: " + notInNames.toString(),
                     QStringLiteral("No čo už ..."));
        return;
    }
    // Tested before the suffix is added: typing "Music" where such a folder exists opens it
    // instead of offering to save "Music.m3u".
    if (fs_.folderExists(folder_ + name)) {
        // A folder's name opens the folder, as in the tree.
        txtnazov->clear();
        setFolder(folder_ + name);
        return;
    }
    name = withSuffix(name, setup_.suffixes.value(filter()));
    const QString path = folder_ + name;
    bool same_name = false;
    (void)fs_.listFolder(folder_, [&](const platform::DirEntry& e) {
        // The listing is compared by exact letter case, so a name differing only in case leaves
        // this false for askSavePath to deal with. The walk has to stop at the match, or the next
        // entry would reset the flag.
        same_name = !e.folder && e.name == name;
        return !same_name;
    });
    // Any answer but 1 returns with the dialog still open, so another name can be tried.
    if (same_name && frmBox::ukaz(this, setup_.title, u"Súbor '" + path + u"' už existuje. Chceš ho nahradiť ?",
                                  QStringLiteral("ÁNO;NIE")) != 1)
        return;
    // Both results are set before accept(), which ends exec() and lets the caller read them.
    chosen_ = path;
    replacesSameName_ = same_name;
    accept();
}

} // namespace di3::ui
