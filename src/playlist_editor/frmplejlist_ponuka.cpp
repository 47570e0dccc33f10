// Cleaning and ordering: the list's pop-up menu and its enabling rules, playing and inspecting an item,
// removing the current item, duplicates and invalid links, sorting and the insertion order.
#include "playlist_editor/frmplejlist.h"

#include "core/editor_duplicates.h"
#include "core/editor_items.h"
#include "core/entries_ahead.h"
#include "platform/filesystem.h"
#include "playlist_editor/editor_item.h"
#include "playlist_editor/editor_work.h"
#include "ui/command_channel.h"
#include "ui/drag_start.h"
#include "ui/frmbox.h"
#include "ui/item_view_events.h"
#include "ui/menus.h"
#include "ui/window_makers.h"

#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QTreeWidget>

#include <optional>

namespace di3::playlist_editor {

namespace {

// "jedna ... položka", "2 ... položky" up to 4, "5 ... položiek" from 5 on: the three texts of a count.
QString byCount(qsizetype d, const QString& jedna, const QString& dva_az_styri, const QString& pat_a_viac) {
    // Callers deal with an empty list first, so d is at least 1; 0 would get the text for 2 to 4.
    // The text for one item has no %1 and is returned without arg().
    const QString n = QString::number(d);
    return d == 1 ? jedna : (d <= 4 ? dva_az_styri.arg(n) : pat_a_viac.arg(n));
}

} // namespace

// Runs before connectKeys() and Form_Load(), which already use the menu and its save entry.
void frmplejlist::makeMenu() {
    menu1 = ui::makeMenu(this, QStringLiteral("menu1"));
    info_o_subore = ui::addEntry(menu1, QStringLiteral("info_o_subore"), QStringLiteral("info o súbore"));
    ulozit_ako_plejlist =
        ui::addEntry(menu1, QStringLiteral("ulozit_ako_plejlist"), QStringLiteral("uložiť ako playlist "));
    prehrat = ui::addEntry(menu1, QStringLiteral("prehrat"), QStringLiteral("prehrať"));
    // Nothing is selected yet; updateMenuStates() decides anew each time the menu is opened.
    prehrat->setEnabled(false);
    odstranit = ui::addSubmenu(menu1, QStringLiteral("odstranit"), QStringLiteral("odstrániť"));
    odstranit_polozku =
        ui::addEntry(odstranit, QStringLiteral("odstranit_polozku"), QStringLiteral("aktuálnu položku (Del)"));
    odstranit_neplatne_odkazy =
        ui::addEntry(odstranit, QStringLiteral("odstranit_neplatne_odkazy"), QStringLiteral("neplatné odkazy"));
    odstranit_duplicitu =
        ui::addEntry(odstranit, QStringLiteral("odstranit_duplicitu"), QStringLiteral("duplicitné položky"));
    najst_presunute =
        ui::addEntry(menu1, QStringLiteral("najst_presunute"), QStringLiteral("nájsť presunuté súbory"));
    zoradit = ui::addSubmenu(menu1, QStringLiteral("zoradit"), QStringLiteral("zoradiť"));
    zoradit_vzostupne = ui::addEntry(zoradit, QStringLiteral("zoradit_vzostupne"), QStringLiteral("vzostupne (A-Z)"));
    zoradit_zostupne = ui::addEntry(zoradit, QStringLiteral("zoradit_zostupne"), QStringLiteral("zostupne (Z - A)"));
    neradit = ui::addEntry(zoradit, QStringLiteral("neradit"), QStringLiteral("pôvodne poriade"));

    connect(info_o_subore, &QAction::triggered, this, &frmplejlist::info_o_subore_Click);
    connect(ulozit_ako_plejlist, &QAction::triggered, this, &frmplejlist::ulozit_ako_plejlist_Click);
    connect(prehrat, &QAction::triggered, this, &frmplejlist::prehrat_Click);
    connect(odstranit_polozku, &QAction::triggered, this, &frmplejlist::odstranit_polozku_Click);
    connect(odstranit_neplatne_odkazy, &QAction::triggered, this, &frmplejlist::odstranit_neplatne_odkazy_Click);
    connect(odstranit_duplicitu, &QAction::triggered, this, &frmplejlist::odstranit_duplicitu_Click);
    // The sort direction is not part of the triggered signal, so a lambda supplies it.
    connect(zoradit_vzostupne, &QAction::triggered, this, [this] { zoradit_Click(Qt::AscendingOrder); });
    connect(zoradit_zostupne, &QAction::triggered, this, [this] { zoradit_Click(Qt::DescendingOrder); });
    connect(neradit, &QAction::triggered, this, &frmplejlist::neradit_Click);
    connect(najst_presunute, &QAction::triggered, this, &frmplejlist::najst_presunute_Click);
}

void frmplejlist::connectList() {
    auto* mys = new ui::ItemViewEvents(Lview);
    // A press with any button selects, so after a right click the menu opened on release applies
    // to the item under the pointer.
    connect(mys, &ui::ItemViewEvents::stlacene, this, [this](Qt::MouseButton, QPoint kde) { Lview_MouseDown(kde); });
    connect(mys, &ui::ItemViewEvents::uvolnene, this,
            [this](Qt::MouseButton tlacidlo, QPoint, QPoint globalne) { Lview_MouseUp(tlacidlo, globalne); });
    connect(mys, &ui::ItemViewEvents::dvojklik, this, &frmplejlist::prehrat_Click);
    connect(Lview, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* polozka) { Lview_ItemClick(polozka); });
    connect(new ui::DragStart(Lview), &ui::DragStart::zacina, this, &frmplejlist::dragOut);
    // Both need the filter: key events reach the list itself, while mouse and drag events reach
    // its viewport.
    Lview->installEventFilter(this);
    Lview->viewport()->installEventFilter(this);
}

void frmplejlist::Lview_MouseDown(QPoint kde) {
    // A press on empty space finds no item and leaves the selection as it was.
    if (QTreeWidgetItem* polozka = Lview->itemAt(kde))
        Lview->setCurrentItem(polozka);
}

void frmplejlist::Lview_MouseUp(Qt::MouseButton tlacidlo, QPoint globalne) {
    if (tlacidlo != Qt::RightButton || busy())
        return;
    // The entries are set before the menu shows, since nothing refreshes them while it is open.
    updateMenuStates();
    menu1->popup(globalne);
}

bool frmplejlist::Lview_KeyDown(int klaves) {
    if (klaves != Qt::Key_Delete)
        return false;
    // While long work runs Del removes nothing, but it still counts as handled and goes no
    // further.
    if (!busy())
        odstranit_polozku_Click();
    return true;
}

void frmplejlist::updateMenuStates() {
    // These are switched off first and back on by the conditions below. A single valid item gives
    // info, play and remove, but neither sorting nor the search for duplicates, which need two
    // items. Saving is not touched here; loading sets it.
    for (QAction* a : {info_o_subore, prehrat, odstranit_polozku, zoradit->menuAction(), odstranit_duplicitu})
        a->setEnabled(false);
    if (Lview->topLevelItemCount() >= 2) {
        zoradit->menuAction()->setEnabled(true);
        odstranit_duplicitu->setEnabled(true);
    }
    if (QTreeWidgetItem* vybrana = Lview->currentItem()) {
        // A red item can still be removed, but neither played nor inspected.
        const bool platna = !isRed(vybrana);
        info_o_subore->setEnabled(platna);
        prehrat->setEnabled(platna);
        odstranit_polozku->setEnabled(true);
    }
    // hasRed() stands last, so it is asked only when the list is enabled and idle.
    najst_presunute->setEnabled(Lview->isEnabled() && !busy() && hasRed());
}

void frmplejlist::prehrat_Click() {
    // A double click also leads here, without the menu states having been worked out, so the
    // selection is checked again.
    QTreeWidgetItem* vybrana = Lview->currentItem();
    if (!vybrana)
        return;
    ui::sendToExplorer(ui::command::hraj + cesta_odkazu(listItemKey(vybrana)));
}

void frmplejlist::info_o_subore_Click() {
    // Needs a current item, without which the menu leaves this entry disabled. The path is
    // resolved again because the file may have gone since then; in that case the window gets the
    // error command instead of a path.
    const QString cesta = cesta_odkazu(listItemKey(Lview->currentItem()));
    ui::openWindow(ui::window_name::frminfo, this, cesta.isEmpty() ? ui::command::chyba : cesta, ui::Opening::modal);
}

void frmplejlist::odstranit_polozku_Click() {
    QTreeWidgetItem* vybrana = Lview->currentItem();
    if (!vybrana || busy())
        return;
    // The row is read before the delete, which also takes the item out of the list.
    int i = Lview->indexOfTopLevelItem(vybrana);
    delete vybrana;
    --pocet_poloziek;
    // The item that moves up into the gap is selected, or the new last one. Of 5 items, removing
    // row 2 selects row 2 again and removing row 4 selects row 3; removing the only item gives -1
    // and selects nothing.
    i = std::min(i, Lview->topLevelItemCount() - 1);
    if (i >= 0)
        Lview->setCurrentItem(Lview->topLevelItem(i));
    // pocet_poloziek has to be lowered by now, as the counter, the submenus and the scroll bar are
    // set from it. The removed key stays in povodne_poradie, where neradit_Click() passes over it.
    obnov_pocet();
    showSelectionAfterRemoval();
    zmena = true;
}

// A snapshot for long work, which then does not depend on the list's items.
QStringList frmplejlist::itemKeys() const {
    QStringList kluce;
    kluce.reserve(Lview->topLevelItemCount());
    for (int i = 0; i < Lview->topLevelItemCount(); ++i)
        kluce.append(listItemKey(Lview->topLevelItem(i)));
    return kluce;
}

void frmplejlist::odstranit_duplicitu_Click() {
    // Taken back by duplicatesFound(), or by stopWork() if the search is stopped.
    setCursor(Qt::WaitCursor);
    // The keys and the folder are captured here, on the window's thread, so the worker reads no
    // widget. The stop token lets cancel() end a long comparison early.
    auto hladaj = [&fs = fs_, kluce = itemKeys(), f = priecinok()](std::stop_token stop) {
        return core::duplicateKeys(fs, kluce, f, stop);
    };
    // The result type is spelled out because it cannot be deduced from a lambda.
    work_->background<QStringList>(hladaj, [this](const QStringList& duplicitne) { duplicatesFound(duplicitne); });
}

void frmplejlist::duplicatesFound(const QStringList& duplicitne) {
    unsetCursor();
    if (duplicitne.isEmpty()) {
        ui::frmBox::ukaz(this, QStringLiteral("O.K."), QStringLiteral("Neboli nájdené žiadne duplicitné v zozname."),
                         QStringLiteral("Jasnačka ..."));
        return;
    }
    // With 3 keys the question begins "Boli nájdené 3 duplicitné položky", with 5 "Bolo nájdených
    // 5 duplicitných položiek".
    const QString otazka = byCount(duplicitne.size(), QStringLiteral("Bola nájdená jedna duplicitná položka"),
                                       QStringLiteral("Boli nájdené %1 duplicitné položky"),
                                       QStringLiteral("Bolo nájdených %1 duplicitných položiek"));
    // Any answer but 1 leaves the list as it is.
    if (ui::frmBox::ukaz(this, QStringLiteral("Odstrániť položky"),
                         otazka + u" Chceš odstrániť tieto položky zo zoznamu ?", QStringLiteral("ÁNO;NIE")) != 1)
        return;
    // Removal goes by key and not by row, so the order of the rows does not matter.
    removeKeys(duplicitne);
    showSelectionAfterRemoval();
}

void frmplejlist::odstranit_neplatne_odkazy_Click() {
    // Held by both lambdas, so it lasts from slice to slice and goes when the work ends or is
    // cancelled. The look-ahead is built over *hladanie and is declared after it, so it is
    // destroyed first.
    struct Cleaning {
        QStringList kluce;
        qsizetype i = 0;
        QStringList neplatne;
        std::unique_ptr<platform::PathLookup> hladanie;
        QString f;
        std::optional<core::EntriesAhead> dopredu;
    };
    const auto n = std::make_shared<Cleaning>();
    // Links are checked anew against these keys; the red mark an item got when it was made is not
    // consulted.
    n->kluce = itemKeys();
    n->hladanie = fs_.lookup();
    n->f = priecinok();
    n->dopredu.emplace(*n->hladanie, n->kluce.size(),
                       [c = n.get()](qsizetype i) { return core::itemLookupPath(c->kluce[i], c->f); });
    work_->slices(
        [n](const core::TimeSlice& krajec) {
            // Time is checked before each item and the index is kept in the shared state, so a
            // slice that runs out leaves the rest to the next one. The list itself stays unchanged
            // until the last key has been checked.
            for (; n->i < n->kluce.size() && !krajec.expired(); ++n->i) {
                n->dopredu->before(n->i);
                if (core::cesta_odkazu(*n->hladanie, n->kluce[n->i], n->f).isEmpty())
                    n->neplatne.append(n->kluce[n->i]);
            }
            return n->i == n->kluce.size();
        },
        [this, n] { invalidLinksFound(n->neplatne); });
}

void frmplejlist::invalidLinksFound(const QStringList& neplatne) {
    if (neplatne.isEmpty()) {
        ui::frmBox::ukaz(this, QStringLiteral("O.K."), QStringLiteral("Neboli zistené neplatné odkazy."),
                         QStringLiteral("Super ..."));
        return;
    }
    // Unlike duplicates, invalid links go without a question; the box afterwards just reports how
    // many.
    removeKeys(neplatne);
    if (Lview->topLevelItemCount() > 0)
        showSelectionAfterRemoval();
    ui::frmBox::ukaz(this, QStringLiteral("O.K."),
                     byCount(neplatne.size(), QStringLiteral("Bola odstránená jedna neplatná položka."),
                                 QStringLiteral("Boli odstránené %1 neplatné položky"),
                                 QStringLiteral("Bolo odstránených %1 neplatných položiek")),
                     QStringLiteral("Jasné ..."));
}

void frmplejlist::removeKeys(const QStringList& kluce) {
    // All items leave the list at once and the others come back: one change of the list, not one per item.
    const QSet<QString> von(kluce.cbegin(), kluce.cend());
    // Remembered before the items are taken out, because the list loses its current item along
    // with them.
    QTreeWidgetItem* vybrana = Lview->currentItem();
    QList<QTreeWidgetItem*> zostava;
    // takeChildren() hands over ownership, so each item must either be deleted here or be given
    // back to the list below.
    for (QTreeWidgetItem* polozka : Lview->invisibleRootItem()->takeChildren()) {
        if (von.contains(listItemKey(polozka))) {
            // Cleared before the delete, so that the selection below does not use a deleted item.
            if (polozka == vybrana)
                vybrana = nullptr;
            delete polozka;
        } else {
            zostava.append(polozka);
        }
    }
    Lview->addTopLevelItems(zostava);
    // A selected item that stayed is selected again and scrolled into view. If it went, the choice
    // is left to showSelectionAfterRemoval().
    if (vybrana) {
        Lview->setCurrentItem(vybrana);
        Lview->scrollToItem(vybrana);
    }
    zmena = true;
    // Counted from the list, since a key may match no item or several. It comes before
    // obnov_pocet(), which passes the number on.
    pocet_poloziek = qint16(Lview->topLevelItemCount());
    obnov_pocet();
}

void frmplejlist::zoradit_Click(Qt::SortOrder smer) {
    if (busy())
        return;
    // Set before sorting is enabled, because enabling sorts at once by the column and direction of
    // the indicator. Sorting then stays on, and items added later are sorted in too, until
    // neradit_Click() or a load turns it off.
    Lview->header()->setSortIndicator(0, smer);
    Lview->setSortingEnabled(true);
    // Sorting is chosen from the menu only, with no mark in the header.
    Lview->header()->setSectionsClickable(false);
    // Enabling sorting turns on both the clickable header and the mark, so they are switched off
    // after it and not before.
    Lview->header()->setSortIndicatorShown(false);
    Lview->setCurrentItem(firstVisible());
    Lview_ItemClick(Lview->currentItem());
}

void frmplejlist::neradit_Click() {
    // Has to be off before the items come back, or they would be sorted again on insertion.
    Lview->setSortingEnabled(false);
    Lview->header()->setSectionsClickable(false);
    // In slices: the keys of the insertion order still in the list, then their new items; the list is
    // replaced at once when all are made.
    struct Order {
        // The work has two phases, each with its own index: i walks the insertion order and
        // collects keys, j walks the collected keys and makes items. The sets keep the test for a
        // listed or already taken key quick in a long list.
        QSet<QString> listed;
        QStringList poradie;
        qsizetype i = 0;
        QStringList kluce;
        QSet<QString> vzate;
        qsizetype j = 0;
        QList<QTreeWidgetItem*> polozky;
        std::unique_ptr<platform::PathLookup> hladanie;
        std::optional<core::EntriesAhead> dopredu; // made once the order is known
        QString f;
        ~Order() { qDeleteAll(polozky); } // the items of a rebuild that was stopped
    };
    const auto n = std::make_shared<Order>();
    const QStringList listed = itemKeys();
    n->listed = QSet<QString>(listed.cbegin(), listed.cend());
    // A copy, so the walk does not depend on the window's own list, which is replaced at the end.
    n->poradie = povodne_poradie;
    n->hladanie = fs_.lookup();
    n->f = priecinok();
    work_->slices(
        [n](const core::TimeSlice& krajec) {
            // A key can be in the insertion order twice (an item removed, then the same file dropped again
            // as the highest number): it comes back once.
            for (; n->i < n->poradie.size() && !krajec.expired(); ++n->i) {
                const QString& kluc = n->poradie[n->i];
                // With the order A, B, C, B and only B and C still listed, A is passed over, B and
                // C are taken, and the second B is dropped. An item whose key is not in
                // povodne_poradie would not come back, so code that adds items must add their keys
                // there too.
                if (n->listed.contains(kluc) && !n->vzate.contains(kluc)) {
                    n->kluce.append(kluc);
                    n->vzate.insert(kluc);
                }
            }
            // The number of keys is final only when the first phase is over. The second test keeps
            // later slices from building the look-ahead again.
            if (n->i == n->poradie.size() && !n->dopredu)
                n->dopredu.emplace(*n->hladanie, n->kluce.size(),
                                   [o = n.get()](qsizetype j) { return core::itemLookupPath(o->kluce[j], o->f); });
            // The first condition holds this phase back while keys are still being collected. Both
            // phases share one time slice, so a short list can finish in a single call.
            for (; n->i == n->poradie.size() && n->j < n->kluce.size() && !krajec.expired(); ++n->j) {
                n->dopredu->before(n->j);
                const QString& kluc = n->kluce[n->j];
                // The link is resolved again, so the new item shows whether the file exists now,
                // not when the old item was made.
                n->polozky.append(new EditorItem(kluc, core::cesta_odkazu(*n->hladanie, kluc, n->f).isEmpty()));
            }
            return n->i == n->poradie.size() && n->j == n->kluce.size();
        },
        [this, n] {
            // With no key left to restore, the list and the insertion order stay as they are.
            if (!n->kluce.isEmpty()) {
                // Drops the keys of removed items and the repeated ones, so the order matches the
                // list again.
                povodne_poradie = n->kluce;
                // Deletes the old items. The new ones then pass to the list, and the exchange
                // empties polozky so that ~Order() does not delete them as well.
                Lview->clear();
                Lview->addTopLevelItems(std::exchange(n->polozky, {}));
            }
            // The selected item was deleted with the old list, so the selection and the status
            // line start again from the first visible row.
            Lview->setCurrentItem(firstVisible());
            Lview_ItemClick(Lview->currentItem());
        });
}

} // namespace di3::playlist_editor
