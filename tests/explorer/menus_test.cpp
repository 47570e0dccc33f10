/*
 * Compares the explorer's context menus, entry by entry, with tables written out in the tests. The
 * live menu is first flattened into a list of plain records, with a nesting level in place of the
 * submenu structure, and that list is then compared with the expected one by position. Order,
 * names, texts, nesting and the visible and enabled states are therefore all checked in one pass.
 */
#include "support/explorer_fixture.h"

#include <QMenu>

namespace {

// The expected tables fill this by position, so the order of the fields matters. The defaults
// describe a visible, enabled entry of the top menu, and a row spells out only what differs: "1,
// false" is a hidden top entry, "2, true, false" a submenu entry that is shown but disabled.
struct Polozka {
    QString meno;
    QString text;
    int uroven = 1; // 1 = entry of the top menu, 2 = entry of its submenu
    bool viditelna = true;
    bool povolena = true;
};

// The menu's entries in display order, submenus unfolded after their entry.
QList<Polozka> polozky(const QMenu* menu, int uroven = 1) {
    QList<Polozka> out;
    for (const QAction* a : menu->actions()) {
        // A separator is recorded as "-" whatever text it has, so the tables can list it like any
        // other entry.
        out.append({a->objectName(), a->isSeparator() ? QStringLiteral("-") : a->text(), uroven, a->isVisible(),
                    a->isEnabled()});
        // The recursion puts the submenu's entries straight after the entry that opens it, one
        // level deeper: "ponuka_prehrať" at level 1 is followed by "prehraťtu" at level 2.
        if (a->menu())
            out << polozky(a->menu(), uroven + 1);
    }
    return out;
}

void porovnaj(const QMenu* menu, const QList<Polozka>& ocakavane) {
    const QList<Polozka> skutocne = polozky(menu);
    // The sizes must agree before the loop, which indexes both lists with the same i. A mismatch
    // leaves only this function; the calling test goes on.
    ASSERT_EQ(skutocne.size(), ocakavane.size()) << menu->objectName().toStdString();
    for (qsizetype i = 0; i < skutocne.size(); ++i) {
        const Polozka& s = skutocne[i];
        const Polozka& o = ocakavane[i];
        // The index is printed here because the name itself is what differs; the later checks can
        // name the entry.
        EXPECT_EQ(s.meno, o.meno) << i;
        EXPECT_EQ(s.text, o.text) << o.meno.toStdString();
        EXPECT_EQ(s.uroven, o.uroven) << o.meno.toStdString();
        EXPECT_EQ(s.viditelna, o.viditelna) << o.meno.toStdString();
        // Qt reports a hidden entry as disabled too; it is enabled again once shown.
        if (o.viditelna) {
            EXPECT_EQ(s.povolena, o.povolena) << o.meno.toStdString();
        }
    }
}

TEST_F(ExplorerTest, FileListMenuHasEveryEntryInOrder) {
    spusti();
    auto* prehrat = najdi<QMenu>(QStringLiteral("prehrat"));
    EXPECT_EQ(prehrat->title(), QStringLiteral("1"));
    EXPECT_FALSE(prehrat->isVisible());
    // The table starts with the hidden "editovat_playlist", whose enabled state is not compared.
    // Pasting and the three named players are visible but disabled right after start-up.
    porovnaj(prehrat,
             {
                 {QStringLiteral("info_o_subore"), QStringLiteral("informácie o súbore")},
                 {QStringLiteral("editovat_playlist"), QStringLiteral("editovať playlist"), 1, false},
                 {QStringLiteral("ponuka_prehrať"), QStringLiteral("prehrať súbor")},
                 {QStringLiteral("prehraťtu"), QStringLiteral("prehrať tu"), 2},
                 {QStringLiteral("sep3"), QStringLiteral("-"), 2},
                 {QStringLiteral("prehraťvprog"), QStringLiteral("prehrať v predvolenom programe"), 2},
                 {QStringLiteral("prehrat_v_programe"), QStringLiteral("prehrať v programe ..."), 2},
                 {QStringLiteral("sep4"), QStringLiteral("-"), 2},
                 {QStringLiteral("prehratvoWinampe"), QStringLiteral("prehrať vo Winampe"), 2, true, false},
                 {QStringLiteral("prehraťvowmp"), QStringLiteral("prehrať v \"Windows Media Player\""), 2, true, false},
                 {QStringLiteral("prehraťvmp2"), QStringLiteral("prehrať v \"Media Player 2\""), 2, true, false},
                 {QStringLiteral("operacie_so_suborom"), QStringLiteral("operácie so súborom")},
                 {QStringLiteral("kopirovat_subor"), QStringLiteral("kopírovať súbor"), 2},
                 {QStringLiteral("vlozit_subor"), QStringLiteral("vložiť súbor"), 2, true, false},
                 {QStringLiteral("sep1"), QStringLiteral("-"), 2},
                 {QStringLiteral("kopirovat_do"), QStringLiteral("kopírovať súbor do ..."), 2},
                 {QStringLiteral("preunut_do"), QStringLiteral("presunúť súbor do ..."), 2},
                 {QStringLiteral("sep2"), QStringLiteral("-"), 2},
                 {QStringLiteral("premenovat_subor"), QStringLiteral("premenovať súbor"), 2},
                 {QStringLiteral("vystrihnut_subo"), QStringLiteral("vystrihnúť súbor"), 2},
                 {QStringLiteral("zmazat_subor"), QStringLiteral("zmazať súbor"), 2},
             });
}

TEST_F(ExplorerTest, TreeAndTitleBarMenusHaveEveryEntryInOrder) {
    spusti();
    auto* strom = najdi<QMenu>(QStringLiteral("menuprestrom"));
    EXPECT_EQ(strom->title(), QStringLiteral("2"));
    // As with "vlozit_subor" in the file list's menu, the paste entry here starts visible but
    // disabled.
    porovnaj(strom, {
                        {QStringLiteral("novy_plalist"), QStringLiteral("vytvoriť nový playlist")},
                        {QStringLiteral("strom_vloz_subor"), QStringLiteral("vložiť súbor"), 1, true, false},
                        {QStringLiteral("prehladaj_adresar"), QStringLiteral("prehľadať adresár")},
                    });
    auto* tri = najdi<QMenu>(QStringLiteral("tri"));
    EXPECT_EQ(tri->title(), QStringLiteral("3"));
    // This menu has no submenus, so each row keeps the default level 1.
    porovnaj(tri, {
                      {QStringLiteral("miminalizovat"), QStringLiteral("Minimalizovať")},
                      {QStringLiteral("zavri"), QStringLiteral("Zavrieť")},
                      {QStringLiteral("sep5"), QStringLiteral("-")},
                      {QStringLiteral("o_programe"), QStringLiteral("o programe")},
                  });
}

} // namespace
