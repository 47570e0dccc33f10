// The drive list and the folder tree: one drive at a time, each folder read from disk when it is first
// expanded. Until then a folder with subfolders carries one placeholder child, so it shows an expand button.
#include "explorer/frmprieskumnik.h"

#include "explorer/nodes.h"
#include "explorer/rozne_api.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "ui/artwork.h"
#include "ui/colors.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/item_view_events.h"
#include "ui/window_makers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace di3::explorer {

namespace {

constexpr int farba_zlozky = 10;
constexpr int pozadie_zlozky = 9;

QTreeWidgetItem* novy_uzol(const QString& kluc, const QString& text) {
    auto* u = new QTreeWidgetItem(QStringList{text});
    u->setData(0, rola_kluca, kluc);
    return u;
}

// The tree shows drive and folder icons of the image list; an expanded folder shows the open one.
void ukaz_otvorenie(QTreeWidgetItem* uzol, bool otvorena) {
    if (uzol && uzol->parent())
        uzol->setIcon(0, ui::Artwork::ikona(otvorena ? QStringLiteral("zlozkaopen") : QStringLiteral("zlozka")));
}

} // namespace

void frmPrieskumnik::connect_tree() {
    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmPrieskumnik::Drive1_Change);
    connect(strom, &QTreeWidget::itemExpanded, this, &frmPrieskumnik::strom_Expand);
    connect(strom, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* uzol) { ukaz_otvorenie(uzol, false); });
    auto* mys_stromu = new ui::ItemViewEvents(strom);
    connect(mys_stromu, &ui::ItemViewEvents::stlacene, this,
            [this](Qt::MouseButton, QPoint kde) { strom_MouseDown(kde); });
    connect(mys_stromu, &ui::ItemViewEvents::uvolnene, this, &frmPrieskumnik::strom_MouseUp);
    connect(mys_stromu, &ui::ItemViewEvents::klaves_uvolneny, this, &frmPrieskumnik::strom_KeyUp);
    connect(novy_plalist, &QAction::triggered, this, &frmPrieskumnik::novy_plalist_Click);
    connect(prehladaj_adresar, &QAction::triggered, this, &frmPrieskumnik::prehladaj_adresar_Click);
}

void frmPrieskumnik::nacitaj_disk() {
    const QString text = Drive1->currentText();
    if (text.isEmpty())
        return; // the list offers no drive
    if (!fs_.isDriveReady(disk_z_textu(text))) {
        chyba_disku(text);
        return;
    }
    if (strom->topLevelItemCount() > 0) {
        QString meno = disk_z_textu(text);
        if (!meno.endsWith(u'\\'))
            meno += u'\\';
        if (meno.toUpper() == kluc_uzla(strom->topLevelItem(0)).toUpper())
            return; // that drive is shown already
    }
    cistenie_stromu = true;
    strom->clear();
    uzly_stromu_.clear();
    cistenie_stromu = false;

    const QString koren = kluc_korena(text);
    lblbar->setText(koren);
    QTreeWidgetItem* uzol = novy_uzol(koren, text.toUpper());
    const auto disk = fs_.drive(text.at(0));
    uzol->setIcon(0, ui::Artwork::ikona(ikona_disku(disk ? disk->type : platform::DriveType::Unknown)));
    strom->addTopLevelItem(uzol);
    uzly_stromu_.insert(koren, uzol);
    napln_adresar(koren);
    zobraz_subory(koren);
}

// The drive is not ready (or the machine has no such drive): say so, then go back to the drive the tree
// shows, or at start-up to the program's own drive.
void frmPrieskumnik::chyba_disku(const QString& text_disku) {
    const auto disk = fs_.drive(text_disku.at(0));
    ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                     text_nepripraveneho_disku(text_disku, disk ? disk->type : platform::DriveType::Unknown),
                     QStringLiteral("Rozumiem !"));
    const QString spat = strom->topLevelItemCount() > 0 ? kluc_uzla(strom->topLevelItem(0)) : fs_.programFolder();
    if (rovnaky_disk(spat, text_disku))
        return; // nothing else to go back to
    zmena_disku = false;
    if (!nastav_disk(spat))
        return;
    // The list showed that drive already, so no change was signalled.
    if (!zmena_disku)
        Drive1_Change();
}

bool frmPrieskumnik::nastav_disk(const QString& cesta) {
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
    if (QTreeWidgetItem* uzol = uzly_stromu_.value(kluc)) {
        if (uzol->childCount() > 0 && uzol->child(0)->text(0) == text_zastupcu)
            delete uzol->takeChild(0);
        pridaj_podzlozky(kluc);
    }
    strom->setEnabled(true);
    strom->unsetCursor();
}

void frmPrieskumnik::pridaj_podzlozky(const QString& kluc) {
    QString priecinok = kluc;
    if (!priecinok.endsWith(u'\\'))
        priecinok += u'\\';
    QTreeWidgetItem* rodic = uzly_stromu_.value(kluc);
    if (!rodic || !ma_podzlozky(fs_, priecinok))
        return;
    const QBrush text(ui::qcolor(farba_zlozky));
    const QBrush pozadie(ui::qcolor(pozadie_zlozky));
    const QIcon zlozka = ui::Artwork::ikona(QStringLiteral("zlozka"));
    QList<QTreeWidgetItem*> deti;
    // A folder that cannot be listed simply gets no children; one that fails part way keeps those read.
    (void)fs_.listFolder(priecinok, [&](const platform::DirEntry& e) {
        if (!e.folder)
            return true;
        const QString dieta = kluc_podzlozky(kluc, e.name);
        QTreeWidgetItem* uzol = novy_uzol(dieta, platform::displayText(e.name));
        uzol->setForeground(0, text);
        uzol->setBackground(0, pozadie);
        uzol->setIcon(0, zlozka);
        if (ma_podzlozky(fs_, dieta))
            uzol->addChild(novy_uzol(kluc_zastupcu(dieta), text_zastupcu.toString()));
        deti.append(uzol);
        return true;
    });
    // The node keeps its children sorted.
    zorad_podla_textu(deti);
    rodic->addChildren(deti);
    for (QTreeWidgetItem* u : deti)
        uzly_stromu_.insert(kluc_uzla(u), u);
    QCoreApplication::processEvents();
}

void frmPrieskumnik::strom_Expand(QTreeWidgetItem* uzol) {
    if (cistenie_stromu || !uzol)
        return;
    if (uzol->childCount() > 0 && je_zastupca(kluc_uzla(uzol->child(0)))) {
        delete uzol->takeChild(0);
        napln_adresar(kluc_uzla(uzol));
    }
    ukaz_otvorenie(uzol, true);
    strom->setCurrentItem(uzol);
    strom_Click();
}

void frmPrieskumnik::strom_NodeClick(QTreeWidgetItem* uzol) {
    if (!uzol || kluc_uzla(uzol) == txtPath->text())
        return;
    zobraz_subory(kluc_uzla(uzol));
    lblbar->setText(kluc_uzla(strom->currentItem()));
}

void frmPrieskumnik::strom_Click() {
    QTreeWidgetItem* uzol = strom->currentItem();
    if (uzol && kluc_uzla(uzol) != txtPath->text())
        zobraz_subory(kluc_uzla(uzol));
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
    ui::open_window(QStringLiteral("frmplejlist"), this, QStringLiteral("nový playlist"), ui::Opening::modeless);
}

void frmPrieskumnik::prehladaj_adresar_Click() {
    QTreeWidgetItem* uzol = strom->currentItem();
    if (!uzol)
        return;
    txtPrehladavaj->setText(kluc_uzla(uzol));
    // The search window exists at most once; it reads the folder from txtPrehladavaj.
    ui::open_window(QStringLiteral("frmhladanie"), this, {}, ui::Opening::single);
}

} // namespace di3::explorer
