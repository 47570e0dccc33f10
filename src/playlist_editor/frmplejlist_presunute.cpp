// Finding moved files: the red items relinked to the music files of their names found below a chosen
// folder, ties asked in a chooser, and a summary.
#include "playlist_editor/frmplejlist.h"

#include "core/editor_items.h"
#include "core/formats.h"
#include "core/relink.h"
#include "platform/filesystem.h"
#include "platform/pathlookup.h"
#include "playlist_editor/editor_item.h"
#include "playlist_editor/editor_work.h"
#include "playlist_editor/relink_chooser.h"
#include "ui/folder_chooser.h"
#include "ui/frmbox.h"
#include "ui/status_line.h"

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

bool frmplejlist::hasRed() const {
    for (int i = 0; i < Lview->topLevelItemCount(); ++i)
        if (isRed(Lview->topLevelItem(i)) && !listItemKey(Lview->topLevelItem(i)).isEmpty())
            return true;
    return false;
}

void frmplejlist::najst_presunute_Click() {
    if (busy() || !Lview->isEnabled())
        return;
    QStringList kluce, cesty;
    const QString f = priecinok();
    for (int i = 0; i < Lview->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* p = Lview->topLevelItem(i);
        if (!isRed(p) || listItemKey(p).isEmpty())
            continue;
        kluce.append(listItemKey(p));
        cesty.append(core::itemEntryPath(kluce.constLast(), f));
    }
    if (kluce.isEmpty())
        return;
    // The browser starts at the root of the playlist's drive.
    const QString playlist = lblplejlist->text();
    const QString koren =
        playlist.size() >= 3 && playlist[1] == u':' && playlist[2] == u'\\' ? playlist.left(3) : QString();
    ui::FolderChooser okno(this, fs_, QStringLiteral("Určite adresár, v ktorom sa majú hľadať presunuté súbory."),
                           koren);
    if (okno.exec() != QDialog::Accepted)
        return;
    const QString adresar = okno.vybrany();

    auto h = std::make_shared<Hladanie>(kluce, cesty);
    ui::stavovy_riadok(this, {lblbar, lblpokus}, QStringLiteral("Hľadajú sa presunuté súbory ..."));
    auto hladaj = [this, h, adresar, f, &fs = std::as_const(fs_)](std::stop_token stop) {
        core::RelinkControl control;
        control.stop = [&stop] { return stop.stop_requested(); };
        control.progress = [this](qint64 suborov) {
            QMetaObject::invokeMethod(
                this, [this, suborov] { showProgress(suborov); }, Qt::QueuedConnection);
        };
        h->chyba = h->relinker.walk(fs, adresar, control);
        if (stop.stop_requested() || !h->chyba.ok())
            return h;
        const std::unique_ptr<platform::PathLookup> hladanie = fs.lookup();
        h->chyba_suboru.resize(size_t(h->kluce.size()));
        for (qsizetype i = 0; i < h->kluce.size() && !stop.stop_requested(); ++i)
            h->chyba_suboru[size_t(i)] = core::cesta_odkazu(*hladanie, h->kluce[i], f).isEmpty();
        h->relinker.decide(h->chyba_suboru);
        return h;
    };
    work_->background<std::shared_ptr<Hladanie>>(hladaj, [this](std::shared_ptr<Hladanie> h) { finishSearch(h); });
}

void frmplejlist::showProgress(qint64 suborov) {
    // The count on a line of its own: with the text before it, it would not fit the window's width.
    if (busy())
        ui::stavovy_riadok(this, {lblbar, lblpokus},
                           u"Hľadajú sa presunuté súbory ...\nPrezretých súborov: " +
                               core::formatCount(suborov).trimmed());
}

void frmplejlist::applyRelinks(const QHash<QString, QString>& nove) {
    if (nove.isEmpty())
        return;
    for (int i = 0; i < Lview->topLevelItemCount(); ++i) {
        auto* p = static_cast<EditorItem*>(Lview->topLevelItem(i));
        const auto it = nove.constFind(listItemKey(p));
        if (it != nove.cend())
            p->setKey(core::itemKey(core::itemNumber(it.key()), *it), false);
    }
    for (QString& kluc : povodne_poradie) {
        const auto it = nove.constFind(kluc);
        if (it != nove.cend())
            kluc = core::itemKey(core::itemNumber(it.key()), *it);
    }
    zmena = true;
    Lview_ItemClick(Lview->currentItem());
}

void frmplejlist::finishSearch(const std::shared_ptr<Hladanie>& h) {
    Lview_ItemClick(Lview->currentItem());
    if (!h->chyba.ok()) {
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Došlo k neočakávanej chybe (č. " + QString::number(h->chyba.number) +
                             u")\rVýpis správy chyby:\r" + h->chyba.description,
                         QStringLiteral("Rozumiem ..."));
        return;
    }
    core::Relinker& r = h->relinker;
    int podla_nazvu = 0, inou_priponou = 0, neplatny_typ = 0, opytanych = 0, preskocenych = 0, nenajdenych = 0;
    QHash<QString, QString> nove; // old key -> the new path
    const auto prijmi = [&](qsizetype i) {
        const QString cesta = r.found(i);
        nove.insert(h->kluce[i], cesta);
        ++(pripona(cesta) == pripona(core::itemEntryPath(h->kluce[i], priecinok())) ? podla_nazvu : inou_priponou);
    };
    QList<qsizetype> nerozhodnute;
    for (qsizetype i = 0; i < r.size(); ++i) {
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
        case core::RelinkHow::Dropped: // the readers would drop the name: the item stays as it is
            ++neplatny_typ;
            break;
        case core::RelinkHow::Chosen:
        case core::RelinkHow::None:
            ++nenajdenych;
            break;
        }
    }
    // What the walk settled is in the list before the first question, whatever the questions' answers.
    applyRelinks(nove);
    // Each tie once, in the list's order; a choice may settle the later ones of the same old folder, which
    // are taken also after the remaining questions were skipped.
    bool preskocit = false;
    for (const qsizetype i : std::as_const(nerozhodnute)) {
        nove.clear();
        if (r.how(i) == core::RelinkHow::Folder) {
            prijmi(i);
        } else if (preskocit) {
            ++preskocenych;
        } else {
            ++opytanych;
            RelinkChooser okno(this, core::itemEntryPath(h->kluce[i], priecinok()), r.candidates(i));
            const int odpoved = okno.exec();
            if (odpoved == QDialog::Accepted) {
                r.choose(i, okno.vybrany());
                nove.insert(h->kluce[i], r.found(i));
            }
            preskocit = odpoved == RelinkChooser::SkipAll;
        }
        applyRelinks(nove);
    }
    // Each count on its line: the texts fit the box's width.
    QString sprava = u"Nájdených podľa názvu: " + QString::number(podla_nazvu) + u"\rNájdených s inou príponou: " +
                     QString::number(inou_priponou);
    if (neplatny_typ > 0)
        sprava += u"\rNájdených s neplatným typom: " + QString::number(neplatny_typ);
    sprava += u"\rPoložiek, na ktoré som sa pýtal: " + QString::number(opytanych);
    if (preskocenych > 0)
        sprava += u"\rPreskočených otázok: " + QString::number(preskocenych);
    sprava += u"\rNenájdených súborov: " + QString::number(nenajdenych);
    ui::frmBox::ukaz(this, QStringLiteral("Hotovo"), sprava, QStringLiteral("Oukej ..."));
}

} // namespace di3::playlist_editor
