// Saving through the save dialog, and the question about unsaved changes when the window closes.
#include "playlist_editor/frmplejlist.h"

#include "core/editor_save.h"
#include "core/playlist_formats.h"
#include "core/time_slice.h"
#include "core/wildcard.h"
#include "platform/filesystem.h"
#include "platform/settings.h"
#include "platform/winpath.h"
#include "playlist_editor/editor_item.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/okna.h"
#include "ui/save_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QTreeWidget>

namespace di3::playlist_editor {

namespace {

const QStringList filtre = {QStringLiteral("Playlist Winampu (*.m3u)"), QStringLiteral("Playlist PLS (*.pls)"),
                            QStringLiteral("textový súbor (*.txt)"), QStringLiteral("Playlist M3U8 (*.m3u8)"),
                            QStringLiteral("Playlist XSPF (*.xspf)")};
const QStringList pripony = {QStringLiteral("m3u"), QStringLiteral("pls"), QStringLiteral("txt"),
                             QStringLiteral("m3u8"), QStringLiteral("xspf")};

ui::HiddenField* pole_prieskumnika(const QString& meno) {
    QWidget* prieskumnik = ui::okno_s_tagom(QStringLiteral("vrbalinformprieskumnik"));
    return prieskumnik ? prieskumnik->findChild<ui::HiddenField*>(meno) : nullptr;
}

QString priecinok_prieskumnika() {
    const ui::HiddenField* txtPath = pole_prieskumnika(QStringLiteral("txtPath"));
    return txtPath ? txtPath->text() : QString();
}

} // namespace

void frmplejlist::ulozit_ako_plejlist_Click() {
    uloz();
}

QString frmplejlist::vyber_subor() {
    const QString p = lblplejlist->text();
    QString priecinok = priecinok_prieskumnika();
    QString meno;
    int filter = 0;
    if (core::matches(p, u"*:\\*")) {
        priecinok = winpath::parentFolder(p);
        meno = winpath::fileName(p);
        meno.chop(core::playlistFormat(p) == core::PlaylistFormat::Windows ? 4 : 5);
        filter = std::max(0, int(pripony.indexOf(winpath::extension(p))));
    }
    return ui::ask_save_path(this, fs_,
                             {QStringLiteral("Dialog1"), QStringLiteral("Uložiť playlist"), priecinok, meno, filtre,
                              filter, pripony});
}

frmplejlist::Ulozenie frmplejlist::uloz() {
    const QString ciel = vyber_subor();
    if (ciel.isEmpty())
        return Ulozenie::zrusene;
    const bool relativne =
        ui::frmBox::ukaz(this, QStringLiteral("Relatívne odkazy"),
                         QStringLiteral("Chceš použiť v playliste relatívne odkazy na súbory vzhľadom k umiestneniu "
                                        "playlistu ?"),
                         QStringLiteral("ÁNO;NIE")) == 1;
    QStringList kluce;
    kluce.reserve(Lview->topLevelItemCount());
    for (int i = 0; i < Lview->topLevelItemCount(); ++i)
        kluce.append(kluc_polozky(Lview->topLevelItem(i)));
    const core::EditorSave ulozene =
        core::ulozit_playlist(fs_, kluce, priecinok(), ciel, relativne, nastavenia_.playlistEncoding,
                              [] { QCoreApplication::processEvents(); }, nastavenia_.codePage);
    if (!ulozene.error.ok()) {
        // The old file is replaced only by a complete new one, so a failure leaves it as it was.
        QString sprava = u"Playlist sa nepodarilo uložiť do súboru '" + ciel + u"': " + ulozene.error.description;
        if (!ulozene.newFile)
            sprava += QStringLiteral("\rPôvodný súbor zostal nezmenený.");
        ui::frmBox::ukaz(this, QStringLiteral("CHYBA"), sprava, QStringLiteral("No čo už ..."));
        return Ulozenie::zlyhalo;
    }
    zmena = false;
    if (ulozene.newFile && winpath::withBackslash(winpath::parentFolder(ciel)) == priecinok_prieskumnika())
        if (ui::HiddenField* odkaz = pole_prieskumnika(QStringLiteral("txtodkaz")))
            odkaz->setText(QStringLiteral("obnoviť"));
    ui::frmBox::ukaz(this, QStringLiteral("Nový playlist"),
                     QStringLiteral("Playlist bol úspešne vytvorený (aktualizovaný)."), QStringLiteral("Fajn ..."));
    return Ulozenie::ulozene;
}

void frmplejlist::closeEvent(QCloseEvent* e) {
    // A close asked for while the question is open (the explorer's shutdown, say) is not a second one.
    if (!zmena || pyta_sa_) {
        e->setAccepted(!zmena);
        return;
    }
    pyta_sa_ = true;
    const qint16 odpoved =
        ui::frmBox::ukaz(this, QStringLiteral("Uložiť zmeny ?"),
                         QStringLiteral("Pri úpravách playlistu došlo k zmenám, chceš playlist uložiť teraz ?"),
                         QStringLiteral("ÁNO;NIE;STORNO"));
    // A save that failed keeps the window open: closing would lose the changes it could not write.
    const bool zatvor = odpoved == 2 || (odpoved == 1 && uloz() != Ulozenie::zlyhalo);
    pyta_sa_ = false;
    e->setAccepted(zatvor);
}

} // namespace di3::playlist_editor
