// Saving through the save dialog, and the question about unsaved changes when the window closes.
#include "playlist_editor/frmplejlist.h"

#include "core/editor_save.h"
#include "core/file_types.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/settings.h"
#include "platform/winpath.h"
#include "playlist_editor/editor_item.h"
#include "playlist_editor/editor_work.h"
#include "ui/command_channel.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/save_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTreeWidget>

namespace di3::playlist_editor {

namespace {

const QStringList filtre = core::saveFilters(core::Place::EditorSave);
const QStringList pripony = core::saveExtensions(core::Place::EditorSave);

QString explorerFolder() {
    const ui::HiddenField* txtPath = ui::explorerField(ui::field_name::txtPath);
    return txtPath ? txtPath->text() : QString();
}

} // namespace

void frmplejlist::ulozit_ako_plejlist_Click() {
    std::optional<SaveRequest> z = askSave();
    if (!z)
        return;
    const QString ciel = z->ciel;
    work_->background<core::EditorSave>(
        [&fs = fs_, z = std::move(*z), f = priecinok(), kodovanie = nastavenia_.playlistEncoding,
         tagy = nastavenia_.codePage](std::stop_token stop) {
            return core::savePlaylist(fs, z.kluce, f, z.ciel, z.relativne, kodovanie, stop, tagy);
        },
        [this, ciel](const core::EditorSave& ulozene) { saved(ciel, ulozene); });
}

QString frmplejlist::chosenFile() {
    const QString p = lblplejlist->text();
    QString priecinok = explorerFolder();
    QString meno;
    int filter = 0;
    if (core::matches(p, u"*:\\*")) {
        priecinok = winpath::parentFolder(p);
        meno = winpath::fileName(p);
        const core::PlaylistType* typ = core::playlistTypeOf(p, Qt::CaseInsensitive);
        meno.chop(typ ? typ->extension.size() + 1 : 4);
        filter = std::max(0, int(pripony.indexOf(winpath::extension(p))));
    }
    return ui::askSavePath(this, fs_,
                             {QStringLiteral("Dialog1"), QStringLiteral("Uložiť playlist"), priecinok, meno, filtre,
                              filter, pripony});
}

std::optional<frmplejlist::SaveRequest> frmplejlist::askSave() {
    SaveRequest z;
    z.ciel = chosenFile();
    if (z.ciel.isEmpty())
        return std::nullopt;
    z.relativne =
        ui::frmBox::ukaz(this, QStringLiteral("Relatívne odkazy"),
                         QStringLiteral("Chceš použiť v playliste relatívne odkazy na súbory vzhľadom k umiestneniu "
                                        "playlistu ?"),
                         QStringLiteral("ÁNO;NIE")) == 1;
    z.kluce = itemKeys();
    return z;
}

frmplejlist::Ulozenie frmplejlist::uloz() {
    const std::optional<SaveRequest> z = askSave();
    if (!z)
        return Ulozenie::zrusene;
    return saved(z->ciel, core::savePlaylist(fs_, z->kluce, priecinok(), z->ciel, z->relativne,
                                                nastavenia_.playlistEncoding, {}, nastavenia_.codePage));
}

frmplejlist::Ulozenie frmplejlist::saved(const QString& ciel, const core::EditorSave& ulozene) {
    if (!ulozene.error.ok()) {
        // The old file is replaced only by a complete new one, so a failure leaves it as it was.
        QString sprava = u"Playlist sa nepodarilo uložiť do súboru '" + ciel + u"': " + ulozene.error.description;
        if (!ulozene.newFile)
            sprava += QStringLiteral("\rPôvodný súbor zostal nezmenený.");
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"), sprava, QStringLiteral("No čo už ..."));
        return Ulozenie::zlyhalo;
    }
    zmena = false;
    if (ulozene.newFile && winpath::withBackslash(winpath::parentFolder(ciel)) == explorerFolder())
        ui::sendToExplorer(ui::command::obnovit);
    ui::frmBox::ukaz(this, QStringLiteral("Nový playlist"),
                     QStringLiteral("Playlist bol úspešne vytvorený (aktualizovaný)."), QStringLiteral("Fajn ..."));
    return Ulozenie::ulozene;
}

void frmplejlist::closeEvent(QCloseEvent* e) {
    // Long work stops whatever the answer: nothing of it may run into a window that goes, nor under its
    // question. A save asked for here is made at once, so that the window closes when its caller is told.
    stopWork();
    // A close asked for while the question is open (the explorer's shutdown, say) is not a second one.
    if (!zmena || asking_) {
        e->setAccepted(!zmena);
        return;
    }
    asking_ = true;
    const qint16 odpoved =
        ui::frmBox::ukaz(this, QStringLiteral("Uložiť zmeny ?"),
                         QStringLiteral("Pri úpravách playlistu došlo k zmenám, chceš playlist uložiť teraz ?"),
                         QStringLiteral("ÁNO;NIE;STORNO"));
    // A save that failed keeps the window open: closing would lose the changes it could not write.
    const bool zatvor = odpoved == 2 || (odpoved == 1 && uloz() != Ulozenie::zlyhalo);
    asking_ = false;
    e->setAccepted(zatvor);
}

} // namespace di3::playlist_editor
