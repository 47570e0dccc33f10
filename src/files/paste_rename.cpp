// Paste of the copy-or-cut mark through the save dialog, and rename through the input box.
#include "core/entries.h"
#include "explorer/file_menu.h"
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "files/explorer_files.h"
#include "files/fsoakcie.h"
#include "files/rename_rules.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"
#include "ui/command_channel.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"
#include "ui/input_box.h"
#include "ui/save_dialog.h"

#include <QTreeWidget>

namespace di3::files {

void ExplorerFiles::vlozit_subor_Click() {
    akcie_->runInTurn([this] { pasteMarkedFile(); });
}

void ExplorerFiles::pasteMarkedFile() {
    const QString znacka = okno_.txtsubor->text();
    if (znacka.isEmpty())
        return;
    const QTreeWidgetItem* uzol = okno_.strom->currentItem();
    const QString priecinok = uzol ? explorer::nodeKey(uzol) : okno_.txtPath->text();
    const QString nazov = znacka.mid(znacka.lastIndexOf(u'\\') + 1);
    // The list shows only files with the mark's extension; a name without one gets every file. A name
    // typed without an extension gets the mark's, as the editor's save does: without it the file would
    // leave the file list, which shows music and playlists by their extension.
    const QString pripona = winpath::extension(nazov);
    const QString filter = pripona.isEmpty() ? QStringLiteral("súbory (*)") : pripona + u" súbory (*." + pripona + u')';
    const QString ciel = ui::askSavePath(
        &okno_, fs_,
        {QStringLiteral("Cdialog"), QStringLiteral("Uložiť súbor ako ..."), priecinok, nazov, {filter}, 0, {pripona}});
    const QString zdroj =
        znacka.startsWith(ui::mark::copy) ? znacka.mid(ui::mark::copy.size()) : znacka.mid(ui::mark::cut.size());
    akcie_->akcia_so_suborom(explorer::FileMode::Paste, zdroj, ciel);
}

void ExplorerFiles::premenovat_subor_Click() {
    akcie_->runInTurn([this] { renameSelectedFile(); });
}

void ExplorerFiles::renameSelectedFile() {
    const QString stara = selectedFile();
    if (stara.isEmpty())
        return;
    // The entry's key is its lower-cased name; the path has the name as it is on disk.
    const QString stary_kluc = explorer::nodeKey(okno_.Tview->currentItem());
    const QString stary_nazov = winpath::fileName(stara);
    const QString odpoved = ui::InputBox::ask(&okno_, QStringLiteral("Premenovať súbor"),
                                              u"Napíš nový názov súboru \n" + stary_nazov, stary_nazov);
    // The keys go on to the list, where the rename was asked for (the next Delete acts there).
    okno_.Tview->setFocus();
    if (odpoved.isEmpty())
        return;
    const QString nazov = newName(odpoved, stara);
    // In the file's own folder, which is the folder the list shows.
    const QString nova = winpath::withBackslash(winpath::parentFolder(stara)) + nazov;
    if (nova == stara) {
        ui::frmBox::ukaz(&okno_, QStringLiteral("CHYBA"), QStringLiteral("Názov súbor sa zhoduje s pôvodným názvom !"),
                         QStringLiteral("Ou kej ..."));
        return;
    }
    // Found also in another letter case, so no file is replaced through a name that differs only in case.
    if (fs_.info(nova)) { // any file there, a FIFO or a device too
        ui::frmBox::ukaz(
            &okno_, QStringLiteral("CHYBA"),
            QStringLiteral("Tento názov súboru sa už používa ! Zmeň ho, alebo odstráň súbor s týmto názvom."),
            QStringLiteral("Ou kej ..."));
        return;
    }
    if (const platform::FsError e = fs_.renameFile(stara, nazov); !e.ok()) {
        ui::frmBox::ukaz(&okno_, QStringLiteral("CHYBA"),
                         u"Súbor sa nepodarilo premenovať na '" + nazov + u"'.\rVýpis správy chyby:\r" + e.description,
                         QStringLiteral("Ou kej ..."));
        return;
    }
    // The list is updated in place, without reading the folder again.
    for (int i = 0; i < okno_.Tview->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* u = okno_.Tview->topLevelItem(i); explorer::nodeKey(u) == stary_kluc)
            u->setText(0, core::nazov_suboru(nova));
    if (QTreeWidgetItem* vybrany = okno_.Tview->currentItem())
        vybrany->setData(0, explorer::keyRole, core::nazov_suboru(nova));
    okno_.Tview->viewport()->update();
}

} // namespace di3::files
