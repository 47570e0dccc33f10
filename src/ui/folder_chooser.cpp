/*
 * Lets the user pick one existing folder from a tree of drives. A node keeps its path under
 * keyRole, and a folder not yet read holds a single placeholder child; expanding it runs rozbal(),
 * which swaps the placeholder for the real subfolders. The constructor builds the widgets,
 * connects the signals and only then walks to the starting folder, since the walk relies on both.
 * The OK button and a double click both end in Iok_Click().
 */
#include "ui/folder_chooser.h"

#include "core/drive_keys.h"
#include "platform/filesystem.h"
#include "ui/artwork.h"
#include "ui/chooser_frame.h"
#include "ui/controls.h"
#include "ui/image_control.h"
#include "ui/tree_nodes.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <tuple>

namespace di3::ui {

namespace {

constexpr int sirka = 260;
constexpr int buttonsTop = 276;

} // namespace

FolderChooser::FolderChooser(QWidget* vlastnik, const platform::FileSystem& fs, const QString& nadpis,
                             const QString& zaciatok)
    : QDialog(vlastnik, Qt::Dialog | Qt::FramelessWindowHint)
    , fs_(fs) {
    std::tie(PicZahlavie, IZavri) = makeChooserFrame(this, QStringLiteral("FolderChooser"), sirka, buttonsTop);

    lblnadpis = ui::makeLabel(this, QStringLiteral("lblnadpis"));
    lblnadpis->setWordWrap(true);
    lblnadpis->setGeometry(4, 20, sirka - 8, 28);
    lblnadpis->setText(nadpis);

    stromadresarov = ui::makeControl<QTreeWidget>(this, QStringLiteral("stromadresarov"),
                                                   QRect(4, 50, sirka - 8, buttonsTop - 54));
    stromadresarov->setHeaderHidden(true);
    stromadresarov->setAccessibleName(QStringLiteral("Priečinky"));
    skinChooserList(stromadresarov);
    for (const platform::DriveInfo& d : fs_.drives()) {
        const QString koren = core::rootKey(QString(d.letter) + u':');
        QTreeWidgetItem* u = newTreeNode(koren, fs_.driveText(d.letter));
        u->setIcon(0, ui::Artwork::ikona(driveIcon(d.type)));
        stromadresarov->addTopLevelItem(u);
    }
    connect(stromadresarov, &QTreeWidget::itemExpanded, this, &FolderChooser::rozbal);
    connect(stromadresarov, &QTreeWidget::currentItemChanged, this, &FolderChooser::stromadresarov_Change);
    // A double click chooses only a node without children; on the others it is left to the tree's
    // own folding.
    connect(stromadresarov, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* u) {
        if (u && u->childCount() == 0)
            Iok_Click();
    });

    std::tie(Iok, Izrusit) =
        addChooserButtons(this, buttonsTop, {QStringLiteral("Iok"), QStringLiteral("OK"), [this] { Iok_Click(); }},
                          {QStringLiteral("Izrusit"), QStringLiteral("Zrušiť"), [this] { reject(); }});

    finishChooser(this, PicZahlavie, QStringLiteral(" Vyhľadať priečinok"), IZavri, vlastnik);
    // Selecting a node runs stromadresarov_Change(), which uses Iok, so the buttons have to exist
    // by now.
    vyber(zaciatok);
    // When no drive matches the starting path, nothing was selected and no signal came; this call
    // still sets the state of OK.
    stromadresarov_Change();
}

// A node with its key; a folder that has subfolders gets the placeholder that gives it an expand button.
QTreeWidgetItem* FolderChooser::newTreeNode(const QString& kluc, const QString& text) const {
    auto* u = new QTreeWidgetItem(QStringList{text});
    u->setData(0, keyRole, kluc);
    // A drive that is not ready is not asked for subfolders and gets no expand button.
    if (fs_.isDriveReady(kluc) && fs_.hasSubfolders(kluc)) {
        auto* zastupca = new QTreeWidgetItem(QStringList{placeholderText.toString()});
        zastupca->setData(0, keyRole, placeholderKey(kluc));
        u->addChild(zastupca);
    }
    return u;
}

void FolderChooser::rozbal(QTreeWidgetItem* uzol) {
    // Only a node still holding its placeholder is read, so unfolding it again neither lists the
    // folder twice nor doubles its children.
    if (!uzol || uzol->childCount() != 1 || !isPlaceholder(nodeKey(uzol->child(0))))
        return;
    delete uzol->takeChild(0);
    const QString kluc = nodeKey(uzol);
    const QIcon zlozka = ui::Artwork::ikona(QStringLiteral("zlozka"));
    QList<QTreeWidgetItem*> deti;
    // A folder that cannot be listed shows no subfolders.
    (void)fs_.listFolder(kluc, [&](const platform::DirEntry& e) {
        if (e.folder) {
            deti.append(newTreeNode(subfolderKey(kluc, e.name), e.name));
            deti.last()->setIcon(0, zlozka);
        }
        return true;
    });
    sortByText(deti);
    uzol->addChildren(deti);
}

// Unfolds the way from the drive down to `zaciatok` and selects the last folder reached.
void FolderChooser::vyber(const QString& zaciatok) {
    QTreeWidgetItem* uzol = nullptr;
    for (int i = 0; i < stromadresarov->topLevelItemCount() && !uzol; ++i)
        if (zaciatok.startsWith(nodeKey(stromadresarov->topLevelItem(i)), Qt::CaseInsensitive))
            uzol = stromadresarov->topLevelItem(i);
    // For "C:\Hudba\Rock\" the walk selects C:\, then C:\Hudba\, then C:\Hudba\Rock\, as each key
    // begins the path, whatever its case.
    while (uzol) {
        stromadresarov->setCurrentItem(uzol);
        QTreeWidgetItem* dalsi = nullptr;
        // Expanding emits itemExpanded at once, so rozbal() has put in the real children before
        // the loop below compares their keys.
        uzol->setExpanded(true);
        for (int i = 0; i < uzol->childCount() && !dalsi; ++i)
            if (zaciatok.startsWith(nodeKey(uzol->child(i)), Qt::CaseInsensitive))
                dalsi = uzol->child(i);
        // The last folder reached is folded again, unless it is a drive.
        if (!dalsi)
            uzol->setExpanded(uzol->parent() == nullptr);
        uzol = dalsi;
    }
}

// Only an existing folder can be chosen: a drive that is not ready cannot.
void FolderChooser::stromadresarov_Change() {
    const QTreeWidgetItem* u = stromadresarov->currentItem();
    Iok->setEnabled(u && fs_.folderExists(nodeKey(u)));
}

void FolderChooser::Iok_Click() {
    const QTreeWidgetItem* u = stromadresarov->currentItem();
    // Checked here too, because a double click does not pass through the button's enabled state.
    if (!u || !fs_.folderExists(nodeKey(u)))
        return;
    vybrany_ = nodeKey(u);
    accept();
}

} // namespace di3::ui
