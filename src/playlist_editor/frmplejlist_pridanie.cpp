// Adding items: music files and playlists dropped onto the list, from the explorer's file list, the search
// results and other editors. A drag that started in this window is a move (frmplejlist_presun.cpp).
#include "playlist_editor/frmplejlist.h"

#include "core/editor_items.h"
#include "core/file_types.h"
#include "core/playlist_reader.h"
#include "platform/filesystem.h"
#include "platform/settings.h"
#include "platform/winpath.h"
#include "playlist_editor/editor_item.h"
#include "playlist_editor/editor_work.h"
#include "ui/frmbox.h"

#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace di3::playlist_editor {

namespace {

// The refusal of another type, naming the music types in use: "... len súbory typu 'mp3','wav' a 'wma'."
QString invalidTypeText() {
    const QStringList types = core::musicTypesInUse();
    QString out = u"Toto je neplatný typ súboru pre zaradenie do playlistu. V playliste môžu byť len súbory typu "_s;
    // The first name gets no separator, the last gets " a " and those between get a comma. With a
    // single type the first test wins, so no " a " appears.
    for (qsizetype i = 0; i < types.size(); ++i)
        out += (i == 0 ? u""_s : i + 1 == types.size() ? u" a "_s : u","_s) + u'\'' + types[i] + u'\'';
    return out + u'.';
}

} // namespace

// Handles one entry of pendingDrops_, called by dropInTurn after the drag has ended. A drop from
// this window is a move, and its path is not used. A drop from elsewhere is sorted by its
// extension into addPlaylist, addFile or a refusal.
void frmplejlist::Lview_OLEDragDrop(const Pustenie& p) {
    if (!p.ma_text || busy())
        return;
    if (p.zvnutra) {
        // A sorted list would put the moved item straight back in its sorted place, so the move is
        // refused with a message.
        if (Lview->isSortingEnabled()) {
            ui::frmBox::ukaz(this, QStringLiteral("Presunutie položky"),
                             QStringLiteral("Položky sú radené a z tohto dôvodu po presunutí položky dôjde k jej "
                                            "usporiadaniu podľa typu radenia. Táto operácia nemá zmysel, kým "
                                            "nezrušíš radenie položiek."),
                             QStringLiteral("Ahá .."));
        } else if (!p.kluc_ciela.isEmpty()) {
            // The target was stored as a key, so its row is looked up now. If it is no longer in
            // the list, nothing moves.
            for (int i = 0; i < Lview->topLevelItemCount(); ++i)
                if (listItemKey(Lview->topLevelItem(i)) == p.kluc_ciela) {
                    // The target's row becomes the item's final row: moving row 1 onto row 3 of A
                    // B C D takes out B and inserts it at 3, giving A C D B.
                    presun_polozku(i);
                    break;
                }
            zvyrazni(nullptr);
        }
        return;
    }
    const QString cesta = p.text;
    // An empty text or a path with no file behind it is passed over without a message.
    if (cesta.isEmpty() || !fs_.fileExists(cesta))
        return;
    const QString pripona = winpath::extension(cesta);
    // The playlist test comes first, so an extension that both tests accepted would be imported as
    // a playlist.
    if (core::playlistType(pripona, core::Place::EditorDrop))
        addPlaylist(cesta);
    else if (core::musicType(pripona, core::Place::EditorDrop))
        addFile(cesta);
    else
        ui::frmBox::ukaz(this, QStringLiteral("Neplatný typ"), invalidTypeText(), QStringLiteral("O.K."));
}

// Looks through the whole list, because moving or sorting separates the numbers from the row
// order. Items numbered 5, 1 and 2 give 5, so the next is 6; an empty list gives 0 and numbering
// starts at 1.
int frmplejlist::highestNumber() const {
    int najvyssie = 0;
    for (int i = 0; i < Lview->topLevelItemCount(); ++i)
        najvyssie = std::max(najvyssie, core::itemNumber(listItemKey(Lview->topLevelItem(i))));
    return najvyssie;
}

// The limit is inclusive: a highest number that reaches exactly mostItems still fits. The refusal
// is shown here, so callers just return.
bool frmplejlist::hasRoom(int najvyssie, int pridavanych) {
    if (najvyssie + pridavanych <= mostItems)
        return true;
    // Item numbers are 16-bit and never reused while the window is open.
    ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                     u"Do playlistu sa už nezmestí " + QString::number(pridavanych) +
                         (pridavanych == 1 ? u" ďalšia položka" : u" ďalších položiek") +
                         u": položky sú číslované najviac do " + QString::number(mostItems) +
                         u". Ak si nejaké odstránil, ulož playlist a otvor ho znova.",
                     QStringLiteral("No čo už ..."));
    return false;
}

void frmplejlist::addFile(const QString& cesta) {
    bool uz_je = false;
    const QString f = priecinok();
    const std::unique_ptr<platform::PathLookup> hladanie = fs_.lookup();
    // Compares what each link resolves to, not its key. An invalid link resolves to an empty path
    // and cannot match, since the caller has ruled out an empty one.
    for (int i = 0; i < Lview->topLevelItemCount() && !uz_je; ++i)
        uz_je = core::cesta_odkazu(*hladanie, listItemKey(Lview->topLevelItem(i)), f) == cesta;
    if (uz_je && ui::frmBox::ukaz(this, QStringLiteral("Duplicitná položka"),
                                  u"V playliste sa už nachádza odkaz na tento súbor '" + cesta +
                                      u"', chceš ho i npariek tomu pridať do playlistu ?",
                                  QStringLiteral("ÁNO;NIE")) != 1)
        return;
    const int najvyssie = highestNumber();
    if (!hasRoom(najvyssie, 1))
        return;
    const QString kluc = core::itemKey(najvyssie + 1, cesta);
    // Marked valid without a lookup, because Lview_OLEDragDrop has just confirmed that the file
    // exists.
    auto* polozka = new EditorItem(kluc, false);
    Lview->addTopLevelItem(polozka);
    // povodne_poradie must hold the key of each item in the list. The new key goes last here even
    // when sorting shows the item elsewhere.
    povodne_poradie.append(kluc);
    ++pocet_poloziek;
    obnov_pocet();
    Lview->scrollToItem(polozka);
    Lview->setCurrentItem(polozka);
    Lview_ItemClick(Lview->currentItem());
    // closeEvent asks about saving only while this is set.
    zmena = true;
}

void frmplejlist::addPlaylist(const QString& cesta) {
    if (ui::frmBox::ukaz(this, QStringLiteral("Pridanie súboru"),
                         u"Chceš pridať všetky súbory, na ktoré odkazuje playlist '" + cesta + u"' ?",
                         QStringLiteral(" ÁNO ;Zrušiť")) != 1)
        return;
    // Read on the worker, as a load reads; the items are made in slices here.
    work_->background<core::PlaylistRead>(
        [&fs = fs_, cesta, codePage = nastavenia_.codePage](std::stop_token) {
            // Runs on the worker, so it works with the captured path, code page and file system
            // and touches no widget.
            return core::readPlaylist(fs, cesta, core::importReader, codePage);
        },
        [this, cesta](core::PlaylistRead citanie) { importEntries(cesta, std::move(citanie)); });
}

// Back on the GUI thread. Each check ends the import before the first item is made, so a refused
// playlist leaves the list untouched.
void frmplejlist::importEntries(const QString& cesta, core::PlaylistRead citanie) {
    if (!citanie.readable()) {
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Playlist '" + cesta + u"' sa nepodarilo prečítať: " + citanie.error.description,
                         QStringLiteral("No čo už ..."));
        return;
    }
    if (!citanie.textual) {
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Playlist '" + cesta + u"' nie je čitateľný text (neznáme kódovanie).",
                         QStringLiteral("No čo už ..."));
        return;
    }
    const int najvyssie = highestNumber();
    // All entries must fit together, invalid ones included. With 10 as the highest number, five
    // entries take 11 to 15.
    if (!hasRoom(najvyssie, int(citanie.entries.size())))
        return;
    // The items are made in slices and added at once when all are made.
    struct Import {
        core::PlaylistRead citanie;
        qsizetype i = 0;
        int najvyssie = 0;
        int neplatnych = 0;
        // Owned here until the import completes. The list is then swapped for an empty one, so the
        // destructor cannot delete items the tree has taken over.
        QList<QTreeWidgetItem*> polozky;
        QStringList kluce;
        std::unique_ptr<platform::PathLookup> hladanie;
        // Folder of the imported playlist, against which its entries are resolved.
        QString f;
        // Folder of the edited playlist, against which the finished keys are checked, as for the
        // items already in the list.
        QString priecinok_zoznamu;
        ~Import() { qDeleteAll(polozky); } // the items of an import that was stopped
    };
    const auto n = std::make_shared<Import>();
    n->citanie = std::move(citanie);
    n->najvyssie = najvyssie;
    n->hladanie = fs_.lookup();
    n->f = core::playlistFolder(cesta);
    n->priecinok_zoznamu = priecinok();
    work_->slices(
        [n](const core::TimeSlice& krajec) {
            const core::PlaylistEntries& odkazy = n->citanie.entries;
            // Picks up at the entry where the last slice ran out of time.
            for (; n->i < odkazy.size() && !krajec.expired(); ++n->i) {
                const QString kluc =
                    core::itemKey(++n->najvyssie, core::resolveEntry(odkazy[n->i].text, n->f, core::importReader));
                // An entry whose file cannot be found is still added, flagged as invalid and
                // counted.
                const bool neplatna = core::cesta_odkazu(*n->hladanie, kluc, n->priecinok_zoznamu).isEmpty();
                n->neplatnych += neplatna;
                n->polozky.append(new EditorItem(kluc, neplatna));
                n->kluce.append(kluc);
            }
            // True once each entry has its item, which an empty playlist reaches in its first
            // slice.
            return n->i == odkazy.size();
        },
        [this, n] { imported(std::exchange(n->polozky, {}), n->kluce, n->neplatnych); });
}

void frmplejlist::imported(const QList<QTreeWidgetItem*>& polozky, const QStringList& kluce, int neplatnych) {
    Lview->addTopLevelItems(polozky);
    povodne_poradie.append(kluce);
    pocet_poloziek = qint16(Lview->topLevelItemCount());
    obnov_pocet();
    // Without a new entry the list's last item is shown; an empty list shows nothing.
    QTreeWidgetItem* ukaz = polozky.isEmpty() ? Lview->topLevelItem(Lview->topLevelItemCount() - 1) : polozky.last();
    // Null only when nothing was added and the list was empty already.
    if (ukaz) {
        Lview->scrollToItem(ukaz);
        Lview->setCurrentItem(ukaz);
    }
    Lview_ItemClick(ukaz);
    zmena = true;
    QString sprava = u"Počet pridaných súborov: " + QString::number(polozky.size());
    // The first count includes the invalid links: five entries with two broken ones report 5 and
    // 2.
    if (neplatnych > 0)
        sprava += QStringLiteral("\rPočet pridaných neplatných odkazov: ") + QString::number(neplatnych);
    ui::frmBox::ukaz(this, QStringLiteral("Hotovo"), sprava, QStringLiteral("Oukej ..."));
}

} // namespace di3::playlist_editor
