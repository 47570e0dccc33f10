// The skinned save dialog over temporary drives: what it shows, the names it answers and the names it refuses.
#include "core/palette.h"
#include "support/modal.h"
#include "support/tempdrives.h"
#include "ui/colors.h"
#include "ui/frmbox.h"
#include "ui/message_box_values.h"
#include "ui/path_label.h"
#include "ui/save_dialog_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using di3::ui::SaveDialog;

namespace {

QStringList column(const QTreeWidget* t, int c) {
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        out << t->topLevelItem(i)->text(c);
    return out;
}

// Every text the dialog shows: its labels, fields, lists and their headers.
QStringList shown_texts(const SaveDialog& d) {
    QStringList out;
    for (const QLabel* l : d.findChildren<QLabel*>())
        out << l->text();
    out << d.txtnazov->text();
    for (int i = 0; i < d.cmbtyp->count(); ++i)
        out << d.cmbtyp->itemText(i);
    for (const QTreeWidget* t : d.findChildren<QTreeWidget*>()) {
        for (int c = 0; c < t->columnCount(); ++c)
            out << t->headerItem()->text(c) << column(t, c);
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            for (int j = 0; j < t->topLevelItem(i)->childCount(); ++j)
                out << t->topLevelItem(i)->child(j)->text(0);
    }
    return out;
}

TEST(SaveDialog, ShowsDrivesFoldersAndFilesInDrivePathsAndSlovak) {
    TempDrives t({"Rock/a.mp3=" + std::string(1500, 'x'), "Rock/B.MP3", "Rock/c.wav", "Rock/Live/", "Jazz/", "D:x/"},
                 "ED");
    const di3::ui::SaveDialogSetup setup{
        u"dialog"_s, u"Uložiť súbor ako ..."_s, u"e:\\rock\\"_s, u"a.mp3"_s, {u"mp3 súbory (*.mp3)"_s}};
    SaveDialog d(nullptr, t.fs(), setup);
    EXPECT_EQ(d.windowTitle(), u"Uložiť súbor ako ..."_s);
    EXPECT_EQ(d.folder(), u"E:\\Rock\\"_s); // the folder as it is spelled on the disk
    EXPECT_EQ(d.lblpriecinok->text(), u"E:\\Rock\\"_s);
    EXPECT_EQ(d.stromadresarov->currentItem()->text(0), u"Rock"_s);
    QStringList drives = column(d.stromadresarov, 0);
    drives.sort();
    EXPECT_EQ(drives, (QStringList{t.fs().driveText(u'D'), t.fs().driveText(u'E')}));
    // The files of the type only, with their sizes in whole kilobytes.
    EXPECT_EQ(column(d.zoznam, 0), (QStringList{u"a.mp3"_s, u"B.MP3"_s}));
    EXPECT_EQ(column(d.zoznam, 1), (QStringList{u"2 kB"_s, u"0 kB"_s}));
    EXPECT_EQ(d.zoznam->headerItem()->text(0), u"Názov"_s);
    EXPECT_EQ(d.zoznam->headerItem()->text(1), u"Veľkosť"_s);
    EXPECT_EQ(d.name(), u"a.mp3"_s);
    for (const QString& text : shown_texts(d))
        EXPECT_FALSE(text.contains(u'/')) << "a host path: " << text.toStdString();

    // Another folder lists its own files; a click on a file takes its name.
    d.setFolder(u"E:\\Jazz\\"_s);
    EXPECT_EQ(d.lblpriecinok->text(), u"E:\\Jazz\\"_s);
    EXPECT_EQ(d.zoznam->topLevelItemCount(), 0);
    d.setFolder(u"E:\\Rock\\Gone\\"_s); // the nearest folder that exists
    EXPECT_EQ(d.folder(), u"E:\\Rock\\"_s);

    // The type list's pop-up has the skin's list colours, not plain white.
    QAbstractItemView* popup = d.cmbtyp->view();
    popup->ensurePolished();
    EXPECT_EQ(popup->palette().color(QPalette::Base), di3::ui::qcolor(di3::core::FarbaPalety::farba_zoznamu));
}

TEST(SaveDialog, ANameGetsTheTypesExtensionAndWindowsCharactersAreRefused) {
    TempDrives t({"l/Live/", "l/old.m3u"}, "E");
    const di3::ui::SaveDialogSetup setup{u"dialog"_s,
                                         u"Uložiť playlist"_s,
                                         u"E:\\l\\"_s,
                                         u"a"_s,
                                         {u"Playlist Winampu (*.m3u)"_s, u"Playlist PLS (*.pls)"_s},
                                         0,
                                         {u"m3u"_s, u"pls"_s}};
    SaveDialog d(nullptr, t.fs(), setup);
    EXPECT_EQ(d.name(), u"a.m3u"_s);
    d.cmbtyp->setCurrentIndex(1); // the name follows the type
    EXPECT_EQ(d.name(), u"a.pls"_s);
    EXPECT_EQ(d.zoznam->topLevelItemCount(), 0);

    d.txtnazov->setText(u"zl?y"_s);
    {
        ModalnaOdpoved box([](QWidget* w) { klikni(w, u"Itlačítko1"_s); });
        klikni(&d, u"Iulozit"_s);
        ASSERT_TRUE(box.odpovedane());
    }
    EXPECT_EQ(di3::ui::box_nadpis, u"CHYBA"_s);
    EXPECT_EQ(di3::ui::box_otazka, u"Názov súboru nemôže obsahovať žiadny z týchto znakov: \\/:*?\"<>|"_s);
    EXPECT_TRUE(d.chosen().isEmpty());

    // A folder's name opens the folder; a name without an extension gets the type's.
    d.txtnazov->setText(u"Live"_s);
    klikni(&d, u"Iulozit"_s);
    EXPECT_EQ(d.folder(), u"E:\\l\\Live\\"_s);
    d.txtnazov->setText(u"b"_s);
    klikni(&d, u"Iulozit"_s);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.chosen(), u"E:\\l\\Live\\b.pls"_s);
    EXPECT_FALSE(d.replacesSameName());
}

} // namespace
