// Saving the results as a new playlist: one absolute path per line, in the order the list shows.
#include "search/frmhladanie.h"

#include "core/results_save.h"
#include "platform/settings.h"
#include "search/result_model.h"
#include "ui/frmbox.h"
#include "ui/save_dialog.h"

#include <QLabel>

namespace di3::search {

namespace {

bool is_playlist(const QString& kluc) {
    return kluc.endsWith(u".pls") || kluc.endsWith(u".m3u") || kluc.endsWith(u".m3u8") || kluc.endsWith(u".xspf");
}

bool is_music(const QString& kluc) {
    return kluc.endsWith(u".wma") || kluc.endsWith(u".wav") || kluc.endsWith(u".mp3");
}

} // namespace

void frmhladanie::uloz_playlist_Click() {
    // A name typed without an extension keeps it for the window's own two types, but gets the extension of
    // a type for players on other systems, whose form the extension then chooses: without it, "Vysledky"
    // of the XSPF type would be written as a list of drive paths.
    const QString subor =
        ui::ask_save_path(this, fs_,
                          {QStringLiteral("Dialog1"),
                           QStringLiteral("Uložiť ako playlist..."),
                           lbladresar->text(),
                           {},
                           {QStringLiteral("playlist Winampu (*.m3u)"), QStringLiteral("Textový súbor (*.txt)"),
                            QStringLiteral("Playlist M3U8 (*.m3u8)"), QStringLiteral("Playlist XSPF (*.xspf)")},
                           0,
                           {QString(), QString(), QStringLiteral("m3u8"), QStringLiteral("xspf")}});
    if (subor.isEmpty())
        return;
    QStringList kluce;
    bool playlisty = false;
    bool hudba = false;
    for (int i = 0; i < polozky->rowCount(); ++i) {
        kluce << polozky->key(i);
        playlisty = playlisty || is_playlist(kluce.back());
        hudba = hudba || is_music(kluce.back());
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
        kluce.removeIf(is_playlist);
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
