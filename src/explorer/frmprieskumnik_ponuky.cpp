// The explorer's three pop-up menus (the file list's, the tree's and the title bar's) and the handlers of
// the title bar and its menu.
#include "explorer/frmprieskumnik.h"

#include "explorer/file_menu.h"
#include "platform/settings.h"
#include "ui/chrome.h"
#include "ui/frmoprograme.h"
#include "ui/image_control.h"
#include "ui/menus.h"
#include "ui/zahlavie.h"

#include <QMenu>

namespace di3::explorer {

// Builds the menus without showing them; the mouse and key handlers pop them up later. It has to
// run before connectTitleBar, connectTree and connectKeys, which use the entries made here, since
// a Qt connection from a null action is not made.
void frmPrieskumnik::makeMenus() {
    prehrat = ui::makeMenu(this, QStringLiteral("prehrat"), QStringLiteral("1"));
    info_o_subore = ui::addEntry(prehrat, QStringLiteral("info_o_subore"), QStringLiteral("informácie o súbore"));
    editovat_playlist =
        ui::addEntry(prehrat, QStringLiteral("editovat_playlist"), QStringLiteral("editovať playlist"));
    // Hidden from the start, so the menu opens without this entry until it is made visible.
    editovat_playlist->setVisible(false);

    ponuka_prehrať = ui::addSubmenu(prehrat, QStringLiteral("ponuka_prehrať"), QStringLiteral("prehrať súbor"));
    // The play entries are kept in playMenu_ rather than in separate members, because makePlayer
    // passes them together to the built-in player.
    playMenu_.prehraťtu = ui::addEntry(ponuka_prehrať, QStringLiteral("prehraťtu"), QStringLiteral("prehrať tu"));
    ui::addSeparator(ponuka_prehrať, QStringLiteral("sep3"));
    playMenu_.prehraťvprog =
        ui::addEntry(ponuka_prehrať, QStringLiteral("prehraťvprog"), QStringLiteral("prehrať v predvolenom programe"));
    playMenu_.prehrat_v_programe =
        ui::addEntry(ponuka_prehrať, QStringLiteral("prehrat_v_programe"), QStringLiteral("prehrať v programe ..."));
    ui::addSeparator(ponuka_prehrať, QStringLiteral("sep4"));
    playMenu_.prehratvoWinampe =
        ui::addEntry(ponuka_prehrať, QStringLiteral("prehratvoWinampe"), QStringLiteral("prehrať vo Winampe"));
    playMenu_.prehraťvowmp = ui::addEntry(ponuka_prehrať, QStringLiteral("prehraťvowmp"),
                                           QStringLiteral("prehrať v \"Windows Media Player\""));
    playMenu_.prehraťvmp2 =
        ui::addEntry(ponuka_prehrať, QStringLiteral("prehraťvmp2"), QStringLiteral("prehrať v \"Media Player 2\""));
    // These three start greyed out, unlike the entries above them, and stay so until something
    // enables them.
    for (QAction* a : {playMenu_.prehratvoWinampe, playMenu_.prehraťvowmp, playMenu_.prehraťvmp2})
        a->setEnabled(false);

    operacie_so_suborom =
        ui::addSubmenu(prehrat, QStringLiteral("operacie_so_suborom"), QStringLiteral("operácie so súborom"));
    // The entries of this submenu are not kept in members. Tview_KeyDown and connectKeys look them
    // up by name through fileMenuAction and use the result at once, so the submenu must be filled
    // before either runs.
    fillFileMenu(operacie_so_suborom);

    menuprestrom = ui::makeMenu(this, QStringLiteral("menuprestrom"), QStringLiteral("2"));
    novy_plalist =
        ui::addEntry(menuprestrom, QStringLiteral("novy_plalist"), QStringLiteral("vytvoriť nový playlist"));
    strom_vloz_subor = ui::addEntry(menuprestrom, QStringLiteral("strom_vloz_subor"), QStringLiteral("vložiť súbor"));
    // Nothing is marked for pasting at the start. strom_MouseUp and the paste key set the state
    // again from txtsubor just before they use the entry, so a change of txtsubor in between does
    // not update it.
    strom_vloz_subor->setEnabled(false);
    prehladaj_adresar =
        ui::addEntry(menuprestrom, QStringLiteral("prehladaj_adresar"), QStringLiteral("prehľadať adresár"));

    // Opened by a right click on the title bar and by Alt+Space, which connectKeys places just
    // under the bar.
    tri = ui::makeMenu(this, QStringLiteral("tri"), QStringLiteral("3"));
    miminalizovat = ui::addEntry(tri, QStringLiteral("miminalizovat"), QStringLiteral("Minimalizovať"));
    zavri = ui::addEntry(tri, QStringLiteral("zavri"), QStringLiteral("Zavrieť"));
    ui::addSeparator(tri, QStringLiteral("sep5"));
    o_programe = ui::addEntry(tri, QStringLiteral("o_programe"), QStringLiteral("o programe"));
}

// Needs both makeControls, for the bar and Iminim, and makeMenus, for the three actions.
void frmPrieskumnik::connectTitleBar() {
    ui::connectTitleBarImage(Iminim, QStringLiteral("minimize1"), QStringLiteral("minimize2"),
                               ui::Tlacidla::lubovolne, ui::Tlacidla::len_lave, [this] { showMinimized(); });
    connect(Zahlavie, &ui::Zahlavie::rightReleased, this, &frmPrieskumnik::Zahlavie_MouseUp);
    connect(miminalizovat, &QAction::triggered, this, &frmPrieskumnik::miminalizovat_Click);
    connect(zavri, &QAction::triggered, this, &frmPrieskumnik::zavri_Click);
    connect(o_programe, &QAction::triggered, this, &frmPrieskumnik::o_programe_Click);
}

// The point is in screen coordinates, as QMenu::popup expects. The call returns at once, and the
// chosen entry arrives later through its triggered signal.
void frmPrieskumnik::Zahlavie_MouseUp(QPoint globalne) {
    tri->popup(globalne);
}

// The window lives on the stack: exec keeps this handler waiting until it is closed, while events
// go on running, and it is destroyed on return.
void frmPrieskumnik::o_programe_Click() {
    ui::frmoprograme okno(this, nastavenia_.makerWeb, nastavenia_.makerMail);
    okno.exec();
}

} // namespace di3::explorer
