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

constexpr int dialog_width = 420;
constexpr int buttons_top = 286;
constexpr int key_role = Qt::UserRole;
// The characters a Windows file name cannot hold; a backslash would also name another folder.
constexpr QStringView not_in_names = u"\\/:*?\"<>|";

QString key_of(const QTreeWidgetItem* node) {
    return node ? node->data(0, key_role).toString() : QString();
}

// The patterns of a filter "name (*.a *.b)", lower-cased.
QStringList patterns_of(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return {QStringLiteral("*")};
    return filter.mid(open + 1, close - open - 1).toLower().split(u' ', Qt::SkipEmptyParts);
}

// Sizes as a file list shows them: whole kilobytes, rounded up.
QString size_text(qint64 bytes) {
    return QLocale::system().toString((bytes + 1023) / 1024) + QStringLiteral(" kB");
}

// A name without an extension gets `suffix`, when there is one.
QString with_suffix(const QString& name, const QString& suffix) {
    return suffix.isEmpty() || name.isEmpty() || !winpath::extension(name).isEmpty() ? name : name + u'.' + suffix;
}

// A caption, the label that names `control` for screen readers.
QLabel* caption(QWidget* parent, const QString& text, QPoint pos, QWidget* control) {
    QLabel* l = make_label(parent, {}, pos);
    l->setText(text);
    l->adjustSize();
    l->setBuddy(control);
    return l;
}

} // namespace

SaveDialog::SaveDialog(QWidget* owner, const platform::FileSystem& fs, const SaveDialogSetup& setup)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , fs_(fs)
    , setup_(setup) {
    setObjectName(setup.objectName);
    setModal(true);
    setFixedSize(dialog_width, buttons_top + 21 + 4);

    std::tie(PicZahlavie, IZavri) =
        make_title_bar(this, QStringLiteral("PicZahlavie"), QStringLiteral("IZavri"), dialog_width, Tlacidla::len_lave,
                       Tlacidla::len_lave, [this] { reject(); });

    lblpriecinok = make_control<PathLabel>(this, QStringLiteral("lblpriecinok"), QRect(66, 22, dialog_width - 70, 13));
    caption(this, QStringLiteral("Uložiť do:"), {4, 22}, lblpriecinok);
    lblpriecinok->setFont(arial(px_8_25));
    lblpriecinok->setTextFormat(Qt::PlainText);

    stromadresarov = make_control<QTreeWidget>(this, QStringLiteral("stromadresarov"), QRect(4, 40, 160, 190));
    stromadresarov->setHeaderHidden(true);
    zoznam = make_control<QTreeWidget>(this, QStringLiteral("zoznam"), QRect(168, 40, dialog_width - 172, 190));
    zoznam->setHeaderLabels({QStringLiteral("Názov"), QStringLiteral("Veľkosť")});
    zoznam->setRootIsDecorated(false);
    zoznam->header()->setStretchLastSection(false);
    zoznam->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    zoznam->header()->resizeSection(1, 64);
    zoznam->header()->setSectionsClickable(false);
    stromadresarov->setAccessibleName(QStringLiteral("Adresáre"));
    zoznam->setAccessibleName(QStringLiteral("Súbory"));
    for (QTreeWidget* t : {stromadresarov, zoznam}) {
        t->setFrameShape(QFrame::Box);
        t->setFont(arial(px_8_25));
        set_list_colours(t);
        skinuj_posuvniky(t);
    }

    txtnazov = make_control<QLineEdit>(this, QStringLiteral("txtnazov"), QRect(84, 236, dialog_width - 88, 19));
    caption(this, QStringLiteral("Názov súboru:"), {4, 239}, txtnazov);
    txtnazov->setFont(arial(px_8_25));
    set_list_colours(txtnazov);
    txtnazov->setText(with_suffix(setup.name, setup.suffixes.value(setup.filter)));
    cmbtyp = make_control<QComboBox>(this, QStringLiteral("cmbtyp"), QRect(84, 260, dialog_width - 88, 19));
    caption(this, QStringLiteral("Typ súboru:"), {4, 263}, cmbtyp);
    cmbtyp->setFont(arial(px_8_25));
    cmbtyp->addItems(setup.filters);
    cmbtyp->setCurrentIndex(std::clamp(setup.filter, 0, std::max(0, int(setup.filters.size()) - 1)));
    shown_type_ = cmbtyp->currentIndex();
    skinuj_zoznam_diskov(cmbtyp);

    Iulozit = make_button(this, QStringLiteral("Iulozit"), QStringLiteral("Uložiť"), 4, buttons_top);
    Izrusit = make_button(this, QStringLiteral("Izrusit"), QStringLiteral("Zrušiť"),
                          Iulozit->x() + Iulozit->width() + 6, buttons_top);
    connect(Iulozit, &ImageControl::released, this, [this](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            Iulozit_Click();
    });
    connect(Izrusit, &ImageControl::released, this, [this](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            reject();
    });

    for (const platform::DriveInfo& d : fs_.drives()) {
        QTreeWidgetItem* node = new_node(QString(d.letter) + u":\\", fs_.driveText(d.letter));
        node->setIcon(0, Artwork::ikona(driveIcon(d.type)));
        stromadresarov->addTopLevelItem(node);
    }
    connect(stromadresarov, &QTreeWidget::itemExpanded, this, &SaveDialog::unfold);
    connect(stromadresarov, &QTreeWidget::currentItemChanged, this, &SaveDialog::folder_chosen);
    connect(zoznam, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { txtnazov->setText(i->text(0)); });
    connect(zoznam, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        txtnazov->setText(i->text(0));
        Iulozit_Click();
    });
    connect(txtnazov, &QLineEdit::returnPressed, this, &SaveDialog::Iulozit_Click);
    connect(cmbtyp, &QComboBox::currentIndexChanged, this, &SaveDialog::type_chosen);

    aplikuj_vzhlad(this, PicZahlavie, u' ' + setup.title, IZavri, nullptr, false);
    set_folder(setup.folder);
    txtnazov->setFocus();
    if (owner)
        center_on(this, owner);
}

QString SaveDialog::name() const {
    return txtnazov->text();
}

int SaveDialog::filter() const {
    return cmbtyp->currentIndex();
}

// A node with its key; a folder that has subfolders gets a placeholder that gives it an unfold mark.
QTreeWidgetItem* SaveDialog::new_node(const QString& key, const QString& text) const {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, key_role, key);
    if (fs_.isDriveReady(key) && fs_.hasSubfolders(key))
        node->addChild(new QTreeWidgetItem);
    return node;
}

void SaveDialog::unfold(QTreeWidgetItem* node) {
    if (!node || node->childCount() != 1 || !key_of(node->child(0)).isEmpty())
        return;
    delete node->takeChild(0);
    const QString key = key_of(node);
    const QIcon folder = Artwork::ikona(QStringLiteral("zlozka"));
    QList<QTreeWidgetItem*> children;
    // A folder that cannot be listed shows no subfolders.
    (void)fs_.listFolder(key, [&](const platform::DirEntry& e) {
        if (e.folder && !e.name.contains(u'\\')) {
            children.append(new_node(key + e.name + u'\\', e.name));
            children.last()->setIcon(0, folder);
        }
        return true;
    });
    sortByText(children);
    node->addChildren(children);
}

void SaveDialog::set_folder(const QString& path) {
    QString target = winpath::withBackslash(winpath::normalized(path));
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < stromadresarov->topLevelItemCount() && !node; ++i)
        if (target.startsWith(key_of(stromadresarov->topLevelItem(i)), Qt::CaseInsensitive))
            node = stromadresarov->topLevelItem(i);
    if (!node && stromadresarov->topLevelItemCount() > 0)
        node = stromadresarov->topLevelItem(0);
    // Down from the drive, as far as the folders go.
    while (node) {
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i) {
            const QString key = key_of(node->child(i));
            if (!key.isEmpty() && target.startsWith(key, Qt::CaseInsensitive))
                next = node->child(i);
        }
        if (!next) {
            node->setExpanded(node->parent() == nullptr);
            stromadresarov->setCurrentItem(node);
            stromadresarov->scrollToItem(node);
        }
        node = next;
    }
}

void SaveDialog::folder_chosen() {
    folder_ = key_of(stromadresarov->currentItem());
    lblpriecinok->setText(folder_);
    list_files();
}

// The name follows the type when it carries the extension of the type before.
void SaveDialog::type_chosen(int index) {
    const QString name = txtnazov->text();
    const QString old_suffix = setup_.suffixes.value(shown_type_);
    const QString new_suffix = setup_.suffixes.value(index);
    if (!old_suffix.isEmpty() && !new_suffix.isEmpty() &&
        winpath::extension(name).compare(old_suffix, Qt::CaseInsensitive) == 0)
        txtnazov->setText(name.chopped(old_suffix.size()) + new_suffix);
    shown_type_ = index;
    list_files();
}

void SaveDialog::list_files() {
    zoznam->clear();
    const QStringList patterns = patterns_of(cmbtyp->currentText());
    QList<QTreeWidgetItem*> files;
    (void)fs_.listFolder(folder_, [&](const platform::DirEntry& e) {
        const QString lower = e.name.toLower();
        if (e.folder || e.name.contains(u'\\') ||
            std::none_of(patterns.cbegin(), patterns.cend(), [&](const QString& p) { return core::matches(lower, p); }))
            return true;
        const std::optional<platform::FileInfo> info = fs_.info(folder_ + e.name);
        files.append(new QTreeWidgetItem(QStringList{e.name, info ? size_text(info->size) : QString()}));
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
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return not_in_names.contains(c); })) {
        frmBox::ukaz(this, QStringLiteral("CHYBA"),
                     u"Názov súboru nemôže obsahovať žiadny z týchto znakov: " + not_in_names.toString(),
                     QStringLiteral("No čo už ..."));
        return;
    }
    if (fs_.folderExists(folder_ + name)) {
        // A folder's name opens the folder, as in the tree.
        txtnazov->clear();
        set_folder(folder_ + name);
        return;
    }
    name = with_suffix(name, setup_.suffixes.value(filter()));
    const QString path = folder_ + name;
    bool same_name = false;
    (void)fs_.listFolder(folder_, [&](const platform::DirEntry& e) {
        same_name = !e.folder && e.name == name;
        return !same_name;
    });
    if (same_name && frmBox::ukaz(this, setup_.title, u"Súbor '" + path + u"' už existuje. Chceš ho nahradiť ?",
                                  QStringLiteral("ÁNO;NIE")) != 1)
        return;
    chosen_ = path;
    replaces_same_name_ = same_name;
    accept();
}

} // namespace di3::ui
