// Loading: the command field, reading the playlist into the list, the counter and the status line.
#include "playlist_editor/frmplejlist.h"

#include "core/editor_items.h"
#include "core/entries_ahead.h"
#include "core/playlist_reader.h"
#include "core/time_slice.h"
#include "platform/filesystem.h"
#include "platform/settings.h"
#include "playlist_editor/editor_item.h"
#include "playlist_editor/editor_work.h"
#include "ui/command_channel.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/list_scroll_bar.h"
#include "ui/status_line.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <optional>

namespace di3::playlist_editor {

namespace {

// Rows that fit into the list below its header.
int visibleRows(const QTreeWidget* zoznam) {
    // The first row is the one measured, so callers put at least one item into the list before
    // they ask. A height of 0 counts as 1, which keeps the division below from failing.
    const int rowHeight = std::max(1, zoznam->visualItemRect(zoznam->topLevelItem(0)).height());
    // With a list 201 high, a header of 21, a frame of 1 and rows of 17, 178 / 17 gives 10: a row
    // cut off at the bottom is not counted.
    const int vyska = zoznam->height() - zoznam->header()->sizeHint().height() - 2 * zoznam->frameWidth();
    return vyska / rowHeight;
}

} // namespace

void frmplejlist::txtodkaz_Change() {
    const QString text = txtodkaz->text();
    if (text.isEmpty())
        return;
    // Work in flight ends before the list is touched, or the late result of a previous load would
    // fill it again.
    stopWork();
    // priecinok() and nacitaj_playlist() read the path back from this label, so it is set before
    // either runs.
    lblplejlist->setText(text);
    Lview->clear();
    if (text.startsWith(ui::command::novy_playlist)) {
        // A row for measuring: visibleRows() needs one, and the list is cleared again right after.
        Lview->addTopLevelItem(new QTreeWidgetItem(QStringList{ui::command::novy_playlist}));
        riadkov_na_stranu = qint16(visibleRows(Lview));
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

void frmplejlist::nacitaj_playlist() {
    info_o_subore->setEnabled(false);
    ulozit_ako_plejlist->setEnabled(false);
    Lview->hide();
    // With sorting left on by an earlier zoradit_Click(), the items would be sorted on insertion
    // instead of keeping the playlist's order.
    Lview->setSortingEnabled(false);

    // The playlist is read on the worker, as the explorer reads it; the items are made in slices here with
    // the list hidden and added at once: one insertion, not one per item.
    const QString cesta = lblplejlist->text();
    // The worker gets its own copies of the path and the code page and touches no widget;
    // makeItems() then runs on the window's thread.
    work_->background<core::PlaylistRead>(
        [&fs = fs_, cesta, codePage = nastavenia_.codePage](std::stop_token) {
            return core::readPlaylist(fs, cesta, core::editorReader, codePage);
        },
        [this, cesta](core::PlaylistRead citanie) { makeItems(cesta, std::move(citanie)); });
}

void frmplejlist::makeItems(const QString& cesta, core::PlaylistRead citanie) {
    // Shared by the two lambdas below: when cancel() drops them, the last reference goes and the
    // destructor frees what was made so far.
    struct Loading {
        core::PlaylistRead citanie;
        qsizetype pocet = 0;
        qsizetype i = 0;
        QList<QTreeWidgetItem*> polozky;
        QStringList kluce;
        std::unique_ptr<platform::PathLookup> hladanie;
        std::optional<core::EntriesAhead> dopredu;
        QString f;
        ~Loading() { qDeleteAll(polozky); } // the items of a load that was stopped
    };
    const auto n = std::make_shared<Loading>();
    n->citanie = std::move(citanie);
    // 40000 entries give 32767 items, and loaded() tells the user that the rest is missing.
    n->pocet = std::min<qsizetype>(n->citanie.entries.size(), mostItems);
    n->polozky.reserve(n->pocet);
    n->kluce.reserve(n->pocet);
    n->hladanie = fs_.lookup();
    n->f = priecinok();
    // The load owns the look-ahead: a plain pointer back to it makes no cycle.
    n->dopredu.emplace(*n->hladanie, n->pocet, [l = n.get()](qsizetype i) {
        return core::entryLookupPath(l->citanie.entries.textAt(i), l->f, core::editorReader);
    });
    work_->slices(
        [n](const core::TimeSlice& krajec) {
            const core::PlaylistEntries& odkazy = n->citanie.entries;
            // The index outlives the slice: if time runs out at item 300, the slice returns false
            // and the next one goes on from 300. An empty playlist finishes in its first slice.
            for (; n->i < n->pocet && !krajec.expired(); ++n->i) {
                n->dopredu->before(n->i);
                const core::PlaylistEntry odkaz = odkazy[n->i];
                const QString kluc = core::itemKey(odkaz.number, odkaz.text);
                n->polozky.append(new EditorItem(kluc, core::cesta_odkazu(*n->hladanie, kluc, n->f).isEmpty()));
                n->kluce.append(kluc);
            }
            return n->i == n->pocet;
        },
        [this, n, cesta] {
            const qsizetype pocet = n->polozky.size();
            // The list takes ownership here. The exchange leaves polozky empty, so ~Loading() does
            // not delete items on display; that is also why the count is read first.
            Lview->addTopLevelItems(std::exchange(n->polozky, {}));
            povodne_poradie.append(n->kluce);
            loaded(cesta, n->citanie, pocet);
        });
}

void frmplejlist::loaded(const QString& cesta, const core::PlaylistRead& citanie, qsizetype pocet) {
    Lview->show();
    Lview->setEnabled(true);

    if (Lview->topLevelItemCount() > 0) {
        // Both numbers are set before obnov_pocet(), which hands them to the scroll bar.
        riadkov_na_stranu = qint16(visibleRows(Lview));
        pocet_poloziek = qint16(Lview->topLevelItemCount());
        obnov_pocet();
        Lview->setCurrentItem(Lview->topLevelItem(0));
        Lview_ItemClick(Lview->currentItem());
        info_o_subore->setEnabled(true);
        ulozit_ako_plejlist->setEnabled(true);
    } else {
        // Nothing can be added, saved or inspected here.
        Lview->setEnabled(false);
        // A file that is no text in any encoding the readers know says so instead of listing nothing.
        Lview->addTopLevelItem(new QTreeWidgetItem(
            QStringList{citanie.textual ? QStringLiteral("neboli nájdené žiadne súbory")
                                        : QStringLiteral("playlist nie je čitateľný text (neznáme kódovanie)")}));
    }
    // When nothing was loaded the count is 0, although the list then holds one row with the
    // message.
    lblpočet->setText(u"Počet odkazov v playliste: " + QString::number(pocet));
    lblpočet->adjustSize();

    // The box comes last, when the list and the menu are in their final state. A read error goes
    // before the limit: 32767 entries give no message, 32768 do.
    if (!citanie.readable())
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Playlist '" + cesta + u"' sa nepodarilo prečítať: " + citanie.error.description,
                         QStringLiteral("No čo už ..."));
    else if (citanie.entries.size() > mostItems)
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Playlist '" + cesta + u"' má viac ako " + QString::number(mostItems) +
                             u" odkazov. Načítaných bolo prvých " + QString::number(mostItems) +
                             u", ostatné editor neukáže ani neuloží.",
                         QStringLiteral("No čo už ..."));
}

// Works from the fields, not from the list, so whoever adds or removes items updates
// pocet_poloziek first.
void frmplejlist::obnov_pocet() {
    lblpočet->setText(u"Počet odkazov v playliste: " + QString::number(pocet_poloziek));
    lblpočet->adjustSize();
    odstranit->menuAction()->setEnabled(pocet_poloziek != 0);
    zoradit->menuAction()->setEnabled(pocet_poloziek != 0);
    scrollBar->pocet_poloziek = pocet_poloziek;
    scrollBar->riadkov_na_stranu = riadkov_na_stranu;
    scrollBar->nastav_posuvnik(ui::ListScrollBar::WhenAllFit::hide);
}

void frmplejlist::Lview_ItemClick(QTreeWidgetItem* polozka) {
    // Callers pass currentItem() unchecked; null stands for no selection.
    if (!polozka) {
        lblbar->clear();
        return;
    }
    const QString cesta = cesta_odkazu(listItemKey(polozka));
    ui::stavovy_riadok(this, {lblbar, lblpokus},
                       cesta.isEmpty() ? QStringLiteral("Odkaz na neexistujúci súbor") : cesta);
    scrollBar->posuvnik_podla_zoznamu();
}

void frmplejlist::showSelectionAfterRemoval() {
    // Qt may already have made a neighbour current, which is then kept. On an empty list
    // firstVisible() gives null and the status line is cleared.
    if (!Lview->currentItem())
        Lview->setCurrentItem(firstVisible());
    Lview_ItemClick(Lview->currentItem());
}

QTreeWidgetItem* frmplejlist::firstVisible() const {
    QTreeWidgetItem* polozka = Lview->itemAt(QPoint(1, 1));
    return polozka ? polozka : Lview->topLevelItem(0);
}

} // namespace di3::playlist_editor
