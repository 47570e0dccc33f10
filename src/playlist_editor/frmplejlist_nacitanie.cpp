// Loading: the command field, reading the playlist into the list, the counter and the status line.
#include "playlist_editor/frmplejlist.h"

#include "core/editor_items.h"
#include "core/playlist_reader.h"
#include "core/time_slice.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/settings.h"
#include "playlist_editor/editor_item.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/list_scroll_bar.h"
#include "ui/status_line.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace di3::playlist_editor {

namespace {

void nech_bezia_udalosti() {
    QCoreApplication::processEvents();
}

// Rows that fit into the list below its header.
int riadkov_v(const QTreeWidget* zoznam) {
    const int vyska_riadku = std::max(1, zoznam->visualItemRect(zoznam->topLevelItem(0)).height());
    const int vyska = zoznam->height() - zoznam->header()->sizeHint().height() - 2 * zoznam->frameWidth();
    return vyska / vyska_riadku;
}

} // namespace

void frmplejlist::txtodkaz_Change() {
    const QString text = txtodkaz->text();
    if (text.isEmpty())
        return;
    lblplejlist->setText(text);
    Lview->clear();
    nech_bezia_udalosti();
    if (core::matches(text, u"nový playlist*")) {
        Lview->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("nový playlist")}));
        riadkov_na_stranu = qint16(riadkov_v(Lview));
        Lview->clear();
        pocet_poloziek = 0;
        obnov_pocet();
        return;
    }
    nacitaj_playlist();
}

QString frmplejlist::priecinok() const {
    return core::editorFolder(lblplejlist->text());
}

QTreeWidgetItem* frmplejlist::nova_polozka(const QString& kluc) const {
    return new EditorItem(kluc, cesta_odkazu(kluc).isEmpty());
}

void frmplejlist::nacitaj_playlist() {
    info_o_subore->setEnabled(false);
    ulozit_ako_plejlist->setEnabled(false);
    Lview->hide();
    Lview->setSortingEnabled(false);

    const QString cesta = lblplejlist->text();
    const core::PlaylistRead citanie = core::readPlaylist(fs_, cesta, core::editorReader, nastavenia_.codePage);
    const core::PlaylistEntries& odkazy = citanie.entries;
    const bool nadbytok = odkazy.size() > najviac_poloziek;
    const qsizetype pocet = std::min<qsizetype>(odkazy.size(), najviac_poloziek);
    // The items are made with the list hidden and added at once: one insertion instead of one per item.
    QList<QTreeWidgetItem*> polozky;
    polozky.reserve(pocet);
    core::TimeSlice krajec(nech_bezia_udalosti);
    const std::unique_ptr<platform::PathLookup> hladanie = fs_.lookup();
    const QString f = priecinok();
    for (qsizetype i = 0; i < pocet; ++i) {
        const core::PlaylistEntry odkaz = odkazy[i];
        const QString kluc = core::itemKey(odkaz.number, odkaz.text);
        polozky.append(new EditorItem(kluc, core::cesta_odkazu(*hladanie, kluc, f).isEmpty()));
        povodne_poradie.append(kluc);
        krajec.tick();
    }
    Lview->addTopLevelItems(polozky);
    Lview->show();
    Lview->setEnabled(true);

    if (Lview->topLevelItemCount() > 0) {
        riadkov_na_stranu = qint16(riadkov_v(Lview));
        pocet_poloziek = qint16(Lview->topLevelItemCount());
        obnov_pocet();
        Lview->setCurrentItem(Lview->topLevelItem(0));
        Lview_ItemClick(Lview->currentItem());
        info_o_subore->setEnabled(true);
        ulozit_ako_plejlist->setEnabled(true);
    } else {
        // Nothing can be added, saved or inspected here.
        Lview->setEnabled(false);
        Lview->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("neboli nájdené žiadne súbory")}));
    }
    lblpočet->setText(u"Počet odkazov v playliste: " + QString::number(polozky.size()));
    lblpočet->adjustSize();

    if (!citanie.readable())
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Playlist '" + cesta + u"' sa nepodarilo prečítať: " + citanie.error.description,
                         QStringLiteral("No čo už ..."));
    else if (nadbytok)
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Playlist '" + cesta + u"' má viac ako " + QString::number(najviac_poloziek) +
                             u" odkazov. Načítaných bolo prvých " + QString::number(najviac_poloziek) +
                             u", ostatné editor neukáže ani neuloží.",
                         QStringLiteral("No čo už ..."));
}

void frmplejlist::obnov_pocet() {
    lblpočet->setText(u"Počet odkazov v playliste: " + QString::number(pocet_poloziek));
    lblpočet->adjustSize();
    odstranit->menuAction()->setEnabled(pocet_poloziek != 0);
    zoradit->menuAction()->setEnabled(pocet_poloziek != 0);
    posuvnik->pocet_poloziek = pocet_poloziek;
    posuvnik->riadkov_na_stranu = riadkov_na_stranu;
    posuvnik->nastav_posuvnik(ui::ListScrollBar::WhenAllFit::hide);
}

void frmplejlist::Lview_ItemClick(QTreeWidgetItem* polozka) {
    if (!polozka) {
        lblbar->clear();
        return;
    }
    const QString cesta = cesta_odkazu(kluc_polozky(polozka));
    ui::stavovy_riadok(this, {lblbar, lblpokus},
                       cesta.isEmpty() ? QStringLiteral("Odkaz na neexistujúci súbor") : cesta);
    posuvnik->posuvnik_podla_zoznamu();
}

void frmplejlist::show_selection_after_removal() {
    if (!Lview->currentItem())
        Lview->setCurrentItem(prva_viditelna());
    Lview_ItemClick(Lview->currentItem());
}

QTreeWidgetItem* frmplejlist::prva_viditelna() const {
    QTreeWidgetItem* polozka = Lview->itemAt(QPoint(1, 1));
    return polozka ? polozka : Lview->topLevelItem(0);
}

} // namespace di3::playlist_editor
