// The drive list and the folder tree: one drive at a time, each folder read from disk when it is first
// expanded. Until then a folder with subfolders carries one placeholder child, so it shows an expand button.
#include "explorer/frmprieskumnik.h"

#include "explorer/folder_reader.h"
#include "explorer/nodes.h"
#include "explorer/rozne_api.h"
#include "explorer/subfolder_questions.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "ui/artwork.h"
#include "ui/colors.h"
#include "ui/command_channel.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/item_view_events.h"
#include "ui/window_makers.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <memory>
#include <utility>

namespace di3::explorer {

namespace {

constexpr int folderColour = 10;
constexpr int folderBackground = 9;

// The expand marks of this many children of an expanded folder (a screenful) are put in at once; the rest
// come as the answers asked off the GUI thread arrive.
constexpr qsizetype marksAtOnce = 32;
// On a share, that many of them are asked at once.
constexpr int marksPerBatch = 16;

QTreeWidgetItem* newTreeNode(const QString& kluc, const QString& text) {
    auto* u = new QTreeWidgetItem(QStringList{text});
    u->setData(0, keyRole, kluc);
    return u;
}

void addPlaceholder(QTreeWidgetItem* uzol) {
    uzol->addChild(newTreeNode(placeholderKey(nodeKey(uzol)), placeholderText.toString()));
}

// What every folder node looks like until it is given something else (the open-folder icon).
struct FolderLook {
    QBrush text{ui::qcolor(folderColour)};
    QBrush background{ui::qcolor(folderBackground)};
    QIcon icon{ui::Artwork::ikona(QStringLiteral("zlozka"))};
};

// A folder node keeps only its key and name and answers its colours and icon from the look all folder nodes
// share: a folder of thousands of subfolders is shown several times sooner than with every value stored in
// every node. Values set on the node (the open-folder icon) take precedence.
class FolderNode final : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType;

    FolderNode(const QString& kluc, const QString& meno, std::shared_ptr<const FolderLook> vzhlad)
        : QTreeWidgetItem(Type)
        , kluc_(kluc)
        , meno_(meno)
        , vzhlad_(std::move(vzhlad)) {}

    // The node, when it is a folder node whose expand mark is still being asked.
    static FolderNode* waiting(QTreeWidgetItem* uzol) {
        auto* u = uzol && uzol->type() == Type ? static_cast<FolderNode*>(uzol) : nullptr;
        return u && u->caka_na_znacku ? u : nullptr;
    }

    const QString& kluc() const { return kluc_; }

    QVariant data(int stlpec, int rola) const override {
        QVariant vlastna = QTreeWidgetItem::data(stlpec, rola);
        if (vlastna.isValid() || stlpec != 0)
            return vlastna;
        switch (rola) {
        case Qt::DisplayRole:
            return meno_;
        case keyRole:
            return kluc_;
        case Qt::ForegroundRole:
            return vzhlad_->text;
        case Qt::BackgroundRole:
            return vzhlad_->background;
        case Qt::DecorationRole:
            return vzhlad_->icon;
        default:
            return vlastna;
        }
    }

    bool caka_na_znacku = false;

private:
    const QString kluc_;
    const QString meno_;
    const std::shared_ptr<const FolderLook> vzhlad_;
};

// The tree shows drive and folder icons of the image list; an expanded folder shows the open one.
void showExpanded(QTreeWidgetItem* uzol, bool otvorena) {
    if (uzol && uzol->parent())
        uzol->setIcon(0, ui::Artwork::ikona(otvorena ? QStringLiteral("zlozkaopen") : QStringLiteral("zlozka")));
}

} // namespace

void frmPrieskumnik::connectTree() {
    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmPrieskumnik::Drive1_Change);
    connect(strom, &QTreeWidget::itemExpanded, this, &frmPrieskumnik::strom_Expand);
    connect(strom, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* uzol) { showExpanded(uzol, false); });
    auto* mys_stromu = new ui::ItemViewEvents(strom);
    connect(mys_stromu, &ui::ItemViewEvents::stlacene, this,
            [this](Qt::MouseButton, QPoint kde) { strom_MouseDown(kde); });
    connect(mys_stromu, &ui::ItemViewEvents::uvolnene, this, &frmPrieskumnik::strom_MouseUp);
    connect(mys_stromu, &ui::ItemViewEvents::keyReleased, this, &frmPrieskumnik::strom_KeyUp);
    connect(novy_plalist, &QAction::triggered, this, &frmPrieskumnik::novy_plalist_Click);
    connect(prehladaj_adresar, &QAction::triggered, this, &frmPrieskumnik::prehladaj_adresar_Click);
    otazky_ = new SubfolderQuestions(fs_, this);
    connect(otazky_, &SubfolderQuestions::answered, this, &frmPrieskumnik::putExpandMarks);
    folderReads_ = new FolderReader(fs_, this);
    connect(folderReads_, &FolderReader::done, this, &frmPrieskumnik::expansionDone);
    // Nothing of a folder read on its way arrives after the close.
    connect(this, &frmPrieskumnik::closing, this, &frmPrieskumnik::dropFolderRead);
}

bool frmPrieskumnik::expandMarksPending() const {
    return otazky_->pending();
}

void frmPrieskumnik::nacitaj_disk() {
    const QString text = Drive1->currentText();
    if (text.isEmpty())
        return; // the list offers no drive
    if (!fs_.isDriveReady(driveOfText(text))) {
        driveError(text);
        return;
    }
    if (strom->topLevelItemCount() > 0) {
        QString meno = driveOfText(text);
        if (!meno.endsWith(u'\\'))
            meno += u'\\';
        if (meno.toUpper() == nodeKey(strom->topLevelItem(0)).toUpper())
            return; // that drive is shown already
    }
    dropFolderRead();
    cistenie_stromu = true;
    strom->clear();
    treeNodes_.clear();
    otazky_->forget();
    cistenie_stromu = false;

    const QString koren = rootKey(text);
    lblbar->setText(koren);
    QTreeWidgetItem* uzol = newTreeNode(koren, text.toUpper());
    const auto disk = fs_.drive(text.at(0));
    uzol->setIcon(0, ui::Artwork::ikona(driveIcon(disk ? disk->type : platform::DriveType::Unknown)));
    strom->addTopLevelItem(uzol);
    treeNodes_.insert(koren, uzol);
    napln_adresar(koren);
    zobraz_subory(koren);
}

// The drive is not ready (or the machine has no such drive): say so, then go back to the drive the tree
// shows, or at start-up to the program's own drive.
void frmPrieskumnik::driveError(const QString& text_disku) {
    const auto disk = fs_.drive(text_disku.at(0));
    ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                     notReadyText(text_disku, disk ? disk->type : platform::DriveType::Unknown),
                     QStringLiteral("Rozumiem !"));
    const QString spat = strom->topLevelItemCount() > 0 ? nodeKey(strom->topLevelItem(0)) : fs_.programFolder();
    if (sameDrive(spat, text_disku))
        return; // nothing else to go back to
    zmena_disku = false;
    if (!setDrive(spat))
        return;
    // The list showed that drive already, so no change was signalled.
    if (!zmena_disku)
        Drive1_Change();
}

bool frmPrieskumnik::setDrive(const QString& cesta) {
    const int i = Drive1->findText(cesta.left(2), Qt::MatchStartsWith);
    if (cesta.size() < 2 || i < 0)
        return false;
    Drive1->setCurrentIndex(i);
    return true;
}

void frmPrieskumnik::napln_adresar(const QString& kluc) {
    if (kluc.isEmpty() || !ma_podzlozky(fs_, kluc))
        return;
    strom->setCursor(Qt::WaitCursor);
    strom->setEnabled(false);
    if (QTreeWidgetItem* uzol = treeNodes_.value(kluc)) {
        if (uzol->childCount() > 0 && uzol->child(0)->text(0) == placeholderText)
            delete uzol->takeChild(0);
        pridaj_podzlozky(kluc);
    }
    strom->setEnabled(true);
    strom->unsetCursor();
}

// A path handed in opens the folders on its way at once, without listing each of them: their subfolders are
// read here and now (a read of the tree's own on its way is dropped), and the node shown expanded.
void frmPrieskumnik::expandOnTheWay(QTreeWidgetItem* uzol) {
    if (FolderNode* caka = FolderNode::waiting(uzol)) {
        caka->caka_na_znacku = false;
        dropFolderRead();
        napln_adresar(nodeKey(uzol));
    } else if (uzol->childCount() > 0 && isPlaceholder(nodeKey(uzol->child(0)))) {
        dropFolderRead();
        napln_adresar(nodeKey(uzol));
    }
    const bool cistenie = std::exchange(cistenie_stromu, true); // no expansion of its own
    uzol->setExpanded(true);
    cistenie_stromu = cistenie;
    showExpanded(uzol, true);
}

void frmPrieskumnik::pridaj_podzlozky(const QString& kluc) {
    // napln_adresar has just found a subfolder there.
    if (treeNodes_.contains(kluc))
        addSubfolders(readFolder(fs_, kluc, marksAtOnce, marksPerBatch));
}

// The subfolder nodes of a folder read, under its node: those of the first answered expand marks with their
// placeholder, the rest asked for once the rows are in, so that the questions do not compete with showing
// them. The node keeps its children sorted.
void frmPrieskumnik::addSubfolders(const FolderRead& precitany) {
    QTreeWidgetItem* rodic = treeNodes_.value(precitany.key);
    if (!rodic)
        return; // gone with a drive change
    const auto vzhlad = std::make_shared<const FolderLook>();
    QList<QTreeWidgetItem*> deti;
    deti.reserve(precitany.keys.size());
    QStringList neskor;
    treeNodes_.reserve(treeNodes_.size() + precitany.keys.size());
    for (qsizetype i = 0; i < precitany.keys.size(); ++i) {
        auto* dieta = new FolderNode(precitany.keys[i], precitany.texts[i], vzhlad);
        deti.append(dieta);
        treeNodes_.insert(dieta->kluc(), dieta);
        if (i < precitany.marks.size()) {
            if (precitany.marks[i])
                addPlaceholder(dieta);
        } else {
            dieta->caka_na_znacku = true;
            neskor.append(dieta->kluc());
        }
    }
    rodic->addChildren(deti);
    otazky_->ask(neskor);
}

void frmPrieskumnik::putExpandMarks(const QStringList& kluce, const QList<bool>& haveSubfolders) {
    for (qsizetype i = 0; i < kluce.size(); ++i) {
        FolderNode* uzol = FolderNode::waiting(treeNodes_.value(kluce[i]));
        if (!uzol)
            continue; // answered already when it was expanded
        uzol->caka_na_znacku = false;
        if (haveSubfolders[i])
            addPlaceholder(uzol);
    }
}

// A folder read for the first time is read on a worker, with the tree disabled and the hourglass shown as
// while it is filled; its nodes and the rest of the expansion come when its listing arrives
// (expansionDone). Expanding another folder meanwhile, a drive change or the window's close drops that
// read, and the folder is left unread, to be read at its next expansion.
void frmPrieskumnik::strom_Expand(QTreeWidgetItem* uzol) {
    if (cistenie_stromu || !uzol)
        return;
    bool citaj = false;
    if (FolderNode* caka = FolderNode::waiting(uzol)) {
        // Expanded before its mark was in: asked now, as the mark would have been.
        caka->caka_na_znacku = false;
        citaj = true;
    } else if (uzol->childCount() > 0 && isPlaceholder(nodeKey(uzol->child(0)))) {
        delete uzol->takeChild(0);
        citaj = true;
    }
    if (!citaj) {
        showExpanded(uzol, true);
        strom->setCurrentItem(uzol);
        strom_Click();
        return;
    }
    dropFolderRead();
    // Shown expanded, with its expand button, until its nodes come.
    uzol->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    strom->setCursor(Qt::WaitCursor);
    strom->setEnabled(false);
    folderReads_->read(nodeKey(uzol), marksAtOnce, marksPerBatch);
}

void frmPrieskumnik::expansionDone(const FolderRead& precitany) {
    strom->setEnabled(true);
    strom->unsetCursor();
    QTreeWidgetItem* uzol = treeNodes_.value(precitany.key);
    if (!uzol)
        return;
    uzol->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    addSubfolders(precitany);
    showExpanded(uzol, true);
    strom->setCurrentItem(uzol);
    // The tree's click handler: the folder listed, unless it is already. Its listing has just shown that it
    // exists, so it is not looked for again.
    if (precitany.key == txtPath->text())
        return;
    if (precitany.listed)
        listFolder(precitany.key);
    else
        zobraz_subory(precitany.key);
}

// The read in flight, if any, is dropped; its folder goes back to unread: collapsed, with its placeholder.
void frmPrieskumnik::dropFolderRead() {
    const QString kluc = folderReads_->key();
    folderReads_->stop();
    if (kluc.isEmpty())
        return;
    strom->setEnabled(true);
    strom->unsetCursor();
    QTreeWidgetItem* uzol = treeNodes_.value(kluc);
    if (!uzol)
        return;
    uzol->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    if (uzol->childCount() == 0)
        addPlaceholder(uzol);
    const bool cistenie = std::exchange(cistenie_stromu, true); // no expansion of its own
    uzol->setExpanded(false);
    cistenie_stromu = cistenie;
}

bool frmPrieskumnik::folderReadPending() const {
    return folderReads_->pending();
}

void frmPrieskumnik::strom_NodeClick(QTreeWidgetItem* uzol) {
    if (!uzol || nodeKey(uzol) == txtPath->text())
        return;
    zobraz_subory(nodeKey(uzol));
    lblbar->setText(nodeKey(strom->currentItem()));
}

void frmPrieskumnik::strom_Click() {
    QTreeWidgetItem* uzol = strom->currentItem();
    if (uzol && nodeKey(uzol) != txtPath->text())
        zobraz_subory(nodeKey(uzol));
}

void frmPrieskumnik::strom_MouseDown(QPoint kde) {
    if (QTreeWidgetItem* uzol = strom->itemAt(kde))
        strom->setCurrentItem(uzol);
}

void frmPrieskumnik::strom_MouseUp(Qt::MouseButton tlacidlo, QPoint kde, QPoint globalne) {
    if (tlacidlo == Qt::LeftButton) {
        strom_NodeClick(strom->itemAt(kde));
        strom_Click();
        return;
    }
    if (!strom->currentItem())
        return;
    strom_vloz_subor->setEnabled(!txtsubor->text().isEmpty());
    menuprestrom->popup(globalne);
}

// Moving through the tree with the keyboard lists the folder reached, as a click on it would.
void frmPrieskumnik::strom_KeyUp(int klaves) {
    switch (klaves) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        strom_NodeClick(strom->currentItem());
        break;
    default:
        break;
    }
}

void frmPrieskumnik::novy_plalist_Click() {
    ui::openWindow(ui::window_name::frmplejlist, this, ui::command::novy_playlist, ui::Opening::modeless);
}

void frmPrieskumnik::prehladaj_adresar_Click() {
    QTreeWidgetItem* uzol = strom->currentItem();
    if (!uzol)
        return;
    txtPrehladavaj->setText(nodeKey(uzol));
    // The search window exists at most once; the folder is the command it is opened with.
    ui::openWindow(ui::window_name::frmhladanie, this, txtPrehladavaj->text(), ui::Opening::single);
}

} // namespace di3::explorer
