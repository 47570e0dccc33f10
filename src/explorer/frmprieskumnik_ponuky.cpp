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

// Builds the menus once, entries appearing in the order they are added. It must come before
// connect_tree, connect_file_list and connect_title_bar, which connect the actions created here.
// Later the mouse handlers only switch entries on or off and pop the menus up.
void frmPrieskumnik::make_menus() {
    prehrat = ui::make_menu(this, QStringLiteral("prehrat"), QStringLiteral("1"));
    info_o_subore = ui::add_entry(prehrat, QStringLiteral("info_o_subore"), QStringLiteral("informácie o súbore"));
    editovat_playlist =
        ui::add_entry(prehrat, QStringLiteral("editovat_playlist"), QStringLiteral("editovať playlist"));
    // Hidden until Tview_MouseUp finds that the selected item's path is a playlist; that handler
    // decides it anew at each release over a selected item.
    editovat_playlist->setVisible(false);

    // Tview_MouseUp disables this whole submenu when the selected item's file does not exist,
    // whatever the state of the single entries.
    ponuka_prehrať = ui::add_submenu(prehrat, QStringLiteral("ponuka_prehrať"), QStringLiteral("prehrať súbor"));
    play_menu.prehraťtu = ui::add_entry(ponuka_prehrať, QStringLiteral("prehraťtu"), QStringLiteral("prehrať tu"));
    ui::add_separator(ponuka_prehrať, QStringLiteral("sep3"));
    play_menu.prehraťvprog =
        ui::add_entry(ponuka_prehrať, QStringLiteral("prehraťvprog"), QStringLiteral("prehrať v predvolenom programe"));
    play_menu.prehrat_v_programe =
        ui::add_entry(ponuka_prehrať, QStringLiteral("prehrat_v_programe"), QStringLiteral("prehrať v programe ..."));
    ui::add_separator(ponuka_prehrať, QStringLiteral("sep4"));
    play_menu.prehratvoWinampe =
        ui::add_entry(ponuka_prehrať, QStringLiteral("prehratvoWinampe"), QStringLiteral("prehrať vo Winampe"));
    play_menu.prehraťvowmp = ui::add_entry(ponuka_prehrať, QStringLiteral("prehraťvowmp"),
                                           QStringLiteral("prehrať v \"Windows Media Player\""));
    play_menu.prehraťvmp2 =
        ui::add_entry(ponuka_prehrať, QStringLiteral("prehraťvmp2"), QStringLiteral("prehrať v \"Media Player 2\""));
    // These three start greyed out, while the other play entries can be used as soon as the
    // submenu is enabled.
    for (QAction* a : {play_menu.prehratvoWinampe, play_menu.prehraťvowmp, play_menu.prehraťvmp2})
        a->setEnabled(false);

    operacie_so_suborom =
        ui::add_submenu(prehrat, QStringLiteral("operacie_so_suborom"), QStringLiteral("operácie so súborom"));
    // The entries made here are looked up again through fileMenuAction, for instance when the
    // Delete key triggers zmazat_subor, so the submenu must be filled before the list handles its
    // first key or click.
    fillFileMenu(operacie_so_suborom);

    menuprestrom = ui::make_menu(this, QStringLiteral("menuprestrom"), QStringLiteral("2"));
    novy_plalist =
        ui::add_entry(menuprestrom, QStringLiteral("novy_plalist"), QStringLiteral("vytvoriť nový playlist"));
    strom_vloz_subor = ui::add_entry(menuprestrom, QStringLiteral("strom_vloz_subor"), QStringLiteral("vložiť súbor"));
    // Disabled until strom_MouseUp finds a file named in txtsubor; the state is set again each
    // time before the menu opens.
    strom_vloz_subor->setEnabled(false);
    prehladaj_adresar =
        ui::add_entry(menuprestrom, QStringLiteral("prehladaj_adresar"), QStringLiteral("prehľadať adresár"));

    // Not tied to a button of its own: Zahlavie_MouseUp opens it wherever the title bar was
    // clicked.
    tri = ui::make_menu(this, QStringLiteral("tri"), QStringLiteral("3"));
    miminalizovat = ui::add_entry(tri, QStringLiteral("miminalizovat"), QStringLiteral("Minimalizovať"));
    zavri = ui::add_entry(tri, QStringLiteral("zavri"), QStringLiteral("Zavrieť"));
    ui::add_separator(tri, QStringLiteral("sep5"));
    o_programe = ui::add_entry(tri, QStringLiteral("o_programe"), QStringLiteral("o programe"));
}

// Needs both make_controls, for Iminim and Zahlavie, and make_menus, for the three actions of tri.
void frmPrieskumnik::connect_title_bar() {
    // Iminim is given the same two button settings that make_controls passes for Ikoniec, so the
    // two title bar images respond to the mouse alike.
    ui::zapoj_obrazok_zahlavia(Iminim, QStringLiteral("minimize1"), QStringLiteral("minimize2"),
                               ui::Tlacidla::lubovolne, ui::Tlacidla::len_lave, [this] { showMinimized(); });
    connect(Zahlavie, &ui::Zahlavie::pravy_uvolneny, this, &frmPrieskumnik::Zahlavie_MouseUp);
    connect(miminalizovat, &QAction::triggered, this, &frmPrieskumnik::miminalizovat_Click);
    connect(zavri, &QAction::triggered, this, &frmPrieskumnik::zavri_Click);
    connect(o_programe, &QAction::triggered, this, &frmPrieskumnik::o_programe_Click);
}

// The point must be in screen coordinates, as popup expects. The call returns at once, and the
// choice arrives later through the triggered signals.
void frmPrieskumnik::Zahlavie_MouseUp(QPoint globalne) {
    tri->popup(globalne);
}

// The dialog lives on the stack, which works because exec returns only after it is closed. It is
// built anew for each request, so it gets the settings' values of that moment.
void frmPrieskumnik::o_programe_Click() {
    ui::frmoprograme okno(this, nastavenia_.makerWeb, nastavenia_.makerMail);
    okno.exec();
}

} // namespace di3::explorer
