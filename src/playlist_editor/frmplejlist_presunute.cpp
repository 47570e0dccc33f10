// Finding moved files: the red items relinked to the music files of their names found below a chosen
// folder, ties asked in a chooser, and a summary.
#include "playlist_editor/frmplejlist.h"

#include "core/editor_items.h"
#include "core/relink.h"
#include "platform/filesystem.h"
#include "platform/pathlookup.h"
#include "playlist_editor/editor_item.h"
#include "playlist_editor/editor_work.h"
#include "playlist_editor/relink_chooser.h"
#include "ui/folder_chooser.h"
#include "ui/frmbox.h"

#include <QHash>
#include <QLabel>
#include <QTreeWidget>

namespace di3::playlist_editor {

// What the worker is given and hands back. The GUI thread touches it only before the worker starts and
// after its last queued call.
struct frmplejlist::Hladanie {
    // Index i names the same item in kluce, in the relinker's paths and in chyba_suboru, so all
    // three keep one order.
    QStringList kluce; // the red items' keys
    core::Relinker relinker;
    // Sized only once the walk has ended without an error or a stop; before that it is empty, so
    // chyba must be checked before this is indexed.
    std::vector<bool> chyba_suboru; // the item's file is still missing (it may have come back meanwhile)
    platform::FsError chyba;

    explicit Hladanie(QStringList k, const QStringList& cesty)
        : kluce(std::move(k))
        , relinker(cesty) {}
};

namespace {

// The extension after the last dot, letter case aside.
QString pripona(const QString& cesta) {
    // "D:\Hudba\Song.MP3" gives "mp3". Without a dot lastIndexOf() returns -1 and the whole path
    // comes back in small letters.
    return cesta.mid(cesta.lastIndexOf(u'.') + 1).toLower();
}

} // namespace

// Uses the same test as najst_presunute_Click: a red item without a key does not count, so true
// means that the search has something to look for.
bool frmplejlist::ma_cervene() const {
    for (int i = 0; i < Lview->topLevelItemCount(); ++i)
        if (je_cervena(Lview->topLevelItem(i)) && !kluc_polozky(Lview->topLevelItem(i)).isEmpty())
            return true;
    return false;
}

void frmplejlist::najst_presunute_Click() {
    if (busy() || !Lview->isEnabled())
        return;
    QStringList kluce, cesty;
    // Read here, on the GUI thread, and handed to the worker by value, so that the worker asks no
    // widget for it.
    const QString f = priecinok();
    for (int i = 0; i < Lview->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* p = Lview->topLevelItem(i);
        if (!je_cervena(p) || kluc_polozky(p).isEmpty())
            continue;
        // Both lists grow together: the relinker's answer for path i is later applied to key i.
        kluce.append(kluc_polozky(p));
        cesty.append(core::itemEntryPath(kluce.constLast(), f));
    }
    if (kluce.isEmpty())
        return;
    // The browser starts at the root of the playlist's drive.
    const QString playlist = lblplejlist->text();
    // "D:\Hudba\a.m3u" gives "D:\"; a text without a drive, such as a network path, gives an empty
    // root. The size is tested first because the indexing needs three characters.
    const QString koren =
        playlist.size() >= 3 && playlist[1] == u':' && playlist[2] == u'\\' ? playlist.left(3) : QString();
    ui::FolderChooser okno(this, fs_, QStringLiteral("Určite adresár, v ktorom sa majú hľadať presunuté súbory."),
                           koren);
    if (okno.exec() != QDialog::Accepted)
        return;
    const QString adresar = okno.vybrany();

    auto h = std::make_shared<Hladanie>(kluce, cesty);
    lblbar->setText(QStringLiteral("Hľadajú sa presunuté súbory ..."));
    auto hladaj = [this, h, adresar, f, &fs = std::as_const(fs_)](std::stop_token stop) {
        core::RelinkControl control;
        control.stop = [&stop] { return stop.stop_requested(); };
        // Called on the worker's thread, hence the queued call: the label is changed on the GUI
        // thread, and Qt drops calls still waiting for a window that is destroyed.
        control.progress = [this](qint64 suborov) {
            QMetaObject::invokeMethod(
                this, [this, suborov] { ukaz_postup(suborov); }, Qt::QueuedConnection);
        };
        h->chyba = h->relinker.walk(fs, adresar, control);
        if (stop.stop_requested() || !h->chyba.ok())
            return h;
        const std::unique_ptr<platform::PathLookup> hladanie = fs.lookup();
        h->chyba_suboru.resize(size_t(h->kluce.size()));
        // Checked after the walk, which may take long, so that a file that came back in the
        // meantime is not relinked. Items not reached because of a stop stay false.
        for (qsizetype i = 0; i < h->kluce.size() && !stop.stop_requested(); ++i)
            h->chyba_suboru[size_t(i)] = core::cesta_odkazu(*hladanie, h->kluce[i], f).isEmpty();
        h->relinker.decide(h->chyba_suboru);
        return h;
    };
    work_->background<std::shared_ptr<Hladanie>>(hladaj, [this](std::shared_ptr<Hladanie> h) { dokonci_hladanie(h); });
}

// The reports arrive through the event queue, so busy() is asked again here: one that comes after
// the work has ended must not overwrite the status line.
void frmplejlist::ukaz_postup(qint64 suborov) {
    if (busy())
        lblbar->setText(u"Hľadajú sa presunuté súbory ... prezretých súborov: " + QString::number(suborov));
}

// Settles the certain finds first, then asks about the ties, and only then changes the list, so
// the questions are asked while the items still have their old keys.
void frmplejlist::dokonci_hladanie(const std::shared_ptr<Hladanie>& h) {
    Lview_ItemClick(Lview->currentItem());
    if (!h->chyba.ok()) {
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Došlo k neočakávanej chybe (č. " + QString::number(h->chyba.number) +
                             u")\rVýpis správy chyby:\r" + h->chyba.description,
                         QStringLiteral("Rozumiem ..."));
        return;
    }
    core::Relinker& r = h->relinker;
    int podla_nazvu = 0, inou_priponou = 0, opytanych = 0, nenajdenych = 0;
    QHash<QString, QString> nove; // old key -> the new path
    const auto prijmi = [&](qsizetype i) {
        const QString cesta = r.found(i);
        nove.insert(h->kluce[i], cesta);
        // The conditional picks the counter to raise: an item "a.mp3" found as "a.mp3" elsewhere
        // counts as found by name, one found as "a.wma" as found with another extension.
        ++(pripona(cesta) == pripona(core::itemEntryPath(h->kluce[i], priecinok())) ? podla_nazvu : inou_priponou);
    };
    QList<qsizetype> nerozhodnute;
    for (qsizetype i = 0; i < r.size(); ++i) {
        // The file is back in its old place: the item keeps its key and enters none of the counts.
        if (!h->chyba_suboru[size_t(i)])
            continue;
        switch (r.how(i)) {
        case core::RelinkHow::Name:
        case core::RelinkHow::Extension:
        case core::RelinkHow::Folder:
            prijmi(i);
            break;
        case core::RelinkHow::Ambiguous:
            nerozhodnute.append(i);
            break;
        case core::RelinkHow::Chosen:
        case core::RelinkHow::None:
            ++nenajdenych;
            break;
        }
    }
    // Each tie once, in the list's order; a choice may settle the later ones of the same old folder.
    for (const qsizetype i : std::as_const(nerozhodnute)) {
        // how() is asked again because choose() for an earlier item may have settled this one
        // since the first pass. It then counts as found and not as asked.
        if (r.how(i) == core::RelinkHow::Folder) {
            prijmi(i);
            continue;
        }
        // Raised before the dialog opens, so a skipped item counts as asked too.
        ++opytanych;
        RelinkChooser okno(this, core::itemEntryPath(h->kluce[i], priecinok()), r.candidates(i));
        if (okno.exec() == QDialog::Accepted) {
            // vybrany() is an index into the candidates(i) handed to the chooser; found(i) gives
            // the path only after choose().
            r.choose(i, okno.vybrany());
            nove.insert(h->kluce[i], r.found(i));
        }
    }
    if (!nove.isEmpty()) {
        for (int i = 0; i < Lview->topLevelItemCount(); ++i) {
            // The key keeps its number and gets the new path, and false takes away the mark of an
            // invalid link. The cast relies on the list holding EditorItem objects only.
            auto* p = static_cast<EditorItem*>(Lview->topLevelItem(i));
            const auto it = nove.constFind(kluc_polozky(p));
            if (it != nove.cend())
                p->setKey(core::itemKey(core::itemNumber(it.key()), *it), false);
        }
        // povodne_poradie holds the same keys as the list and must change with it, or its entries
        // would match no item any more.
        for (QString& kluc : povodne_poradie) {
            const auto it = nove.constFind(kluc);
            if (it != nove.cend())
                kluc = core::itemKey(core::itemNumber(it.key()), *it);
        }
        // Makes closeEvent ask about saving; a search that relinked nothing leaves the flag as it
        // was.
        zmena = true;
        Lview_ItemClick(Lview->currentItem());
    }
    ui::frmBox::ukaz(this, QStringLiteral("Hotovo"),
                     u"Počet súborov nájdených podľa názvu: " + QString::number(podla_nazvu) +
                         u"\rPočet súborov nájdených s inou príponou: " + QString::number(inou_priponou) +
                         u"\rPočet položiek, na ktoré som sa pýtal: " + QString::number(opytanych) +
                         u"\rPočet nenájdených súborov: " + QString::number(nenajdenych),
                     QStringLiteral("Oukej ..."));
}

} // namespace di3::playlist_editor
