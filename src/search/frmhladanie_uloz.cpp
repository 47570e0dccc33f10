// Saving the results as a new playlist: one absolute path per line, in the order the list shows.
#include "search/frmhladanie.h"

#include "core/file_types.h"
#include "core/playlist_formats.h"
#include "core/results_save.h"
#include "platform/settings.h"
#include "search/result_model.h"
#include "ui/frmbox.h"
#include "ui/save_dialog.h"

#include <QLabel>

namespace di3::search {

namespace {

bool isPlaylist(const QString& kluc) { return core::endsWithPlaylistType(kluc, core::Place::SearchAsks); }

bool isMusic(const QString& kluc) { return core::endsWithMusicType(kluc, core::Place::SearchAsks); }

// Per save type, the extension a name typed without one gets: only those of the types for players on other
// systems.
QStringList suffixes() {
    QStringList out;
    for (const core::PlaylistType& t : core::playlistTypes)
        if (t.takenBy(core::Place::SearchSave))
            out << (t.reader != core::PlaylistFormat::Windows ? t.extension.toString() : QString());
    return out;
}

} // namespace

void frmhladanie::uloz_playlist_Click() {
    // A name typed without an extension keeps it for the window's own two types, but gets the extension of
    // a type for players on other systems, whose form the extension then chooses: without it, "Vysledky"
    // of the XSPF type would be written as a list of drive paths.
    const QString subor =
        ui::askSavePath(this, fs_,
                          {QStringLiteral("Dialog1"),
                           QStringLiteral("Uložiť ako playlist..."),
                           lbladresar->text(),
                           {},
                           core::saveFilters(core::Place::SearchSave),
                           0,
                           suffixes()});
    if (subor.isEmpty())
        return;
    QStringList kluce;
    bool playlisty = false;
    bool hudba = false;
    for (int i = 0; i < results->rowCount(); ++i) {
        kluce << results->key(i);
        playlisty = playlisty || isPlaylist(kluce.back());
        hudba = hudba || isMusic(kluce.back());
    }
    bool vynechaj_playlisty = false;
    if (playlisty) {
        const QString otazka =
            hudba
                ? QStringLiteral("Zoznam obsahuje aj playlisty, chceš ich pridať do novovytvoreného playlistu ?")
                : QStringLiteral("Zoznam obsahuje len playlisty, chceš i napriek tomu zostaviť z nich nový playlist ?");
        if (ui::frmBox::ukaz(this, QStringLiteral("Čo s playlistmi ?"), otazka, QStringLiteral("ÁNO;NIE")) != 1) {
            if (!hudba)
                return;
            vynechaj_playlisty = true;
        }
    }
    if (vynechaj_playlisty)
        kluce.removeIf(isPlaylist);
    const platform::FsError chyba =
        core::saveResults(fs_, kluce, subor, nastavenia_.playlistEncoding, nastavenia_.codePage);
    if (!chyba.ok()) {
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"),
                         u"Playlist '" + subor + u"' sa nepodarilo uložiť: " + chyba.description,
                         QStringLiteral("No čo už ..."));
        return;
    }
    ui::frmBox::ukaz(this, QStringLiteral("Hotovo"), u"Playlist '" + subor + u"' bol vytvorený.",
                     QStringLiteral("Jasné..."));
}

} // namespace di3::search
