// Every window the program opens by name has a maker once the program's own registrations have run.
#include "app/di3/windows.h"
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "support/file_list_wait.h"
#include "support/modal.h"
#include "support/tempdrives.h"
#include "ui/okna.h"
#include "ui/window_makers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

// Where zapis puts the names it catches. A Qt message handler is a plain function and cannot
// capture a local list, so the test lends its own through this pointer while the handler is
// installed.
QStringList* hlasenia = nullptr;

// Keeps the window name out of each warning about a missing maker and drops every other message.
// It does not check hlasenia for null, so the pointer must be set before the handler is installed
// and cleared only after it is removed.
void zapis(QtMsgType typ, const QMessageLogContext&, const QString& sprava) {
    static const QRegularExpression bez_vyrobcu(QStringLiteral("^No window maker is registered for (\\S+)$"));
    if (const QRegularExpressionMatch m = bez_vyrobcu.match(sprava); typ == QtWarningMsg && m.hasMatch())
        hlasenia->append(m.captured(1));
}

// Searches the whole tree, at any depth, for the item with this key; nullptr when there is none.
QTreeWidgetItem* uzol(QTreeWidget* t, const QString& kluc) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if (di3::explorer::nodeKey(*it) == kluc)
            return *it;
    return nullptr;
}

TEST(Windows, EveryWindowTheExplorerOpensHasAMaker) {
    TempDrives disky({"Rock/a.mp3", "d.m3u=a.mp3\r\n"}, "EC");
    di3::app::registerWindows(disky.settings(), disky.fs());
    di3::explorer::frmPrieskumnik okno(disky.settings(), disky.fs());
    okno.Form_Load();
    // The file list has to be filled before d.m3u can be looked up in it.
    waitForFileList(okno);
    const auto akcia = [&](const char* meno) { return okno.findChild<QAction*>(QString::fromUtf8(meno)); };

    QStringList ziadane;
    hlasenia = &ziadane;
    const QtMessageHandler predtym = qInstallMessageHandler(zapis);
    okno.strom->setCurrentItem(uzol(okno.strom, QStringLiteral("E:\\Rock\\")));
    akcia("prehladaj_adresar")->trigger();
    akcia("novy_plalist")->trigger();
    okno.Tview->setCurrentItem(uzol(okno.Tview, QStringLiteral("d.m3u")));
    akcia("editovat_playlist")->trigger();
    // Set up before the trigger, because the information window is modal and has to be closed
    // while it is open.
    ModalnaOdpoved info([](QWidget* w) { w->close(); });
    akcia("info_o_subore")->trigger();
    EXPECT_TRUE(info.odpovedane());
    qInstallMessageHandler(predtym);
    hlasenia = nullptr;

    // On failure the printed list names the windows that have no maker.
    EXPECT_EQ(ziadane, QStringList());
    // The search window and the two playlist editors opened, modeless.
    QWidget* hladanie = di3::ui::findWindow(QStringLiteral("frmhladanie"));
    ASSERT_NE(hladanie, nullptr);
    EXPECT_TRUE(hladanie->isVisible());
    delete hladanie;
    int editory = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmplejlist") && w->isVisible()) {
            ++editory;
            // Deferred, so that no pointer in the list being walked goes bad during the loop.
            w->deleteLater();
        }
    // One from the new playlist, one from editing d.m3u.
    EXPECT_EQ(editory, 2);
}

// The explorer's "informácie o súbore" through the program's own registration: the selected file's values,
// or the warning for a red entry, in a window modal over the explorer.
TEST(Windows, TheExplorersInformationEntryOpensTheInformationWindow) {
    TempDrives disky({"a.mp3", "d.m3u=gone.mp3\r\n"}, "EC");
    // An ID3v1 tag is the last 128 bytes of a file: 3 for "TAG", 30 title, 30 artist, then 34 and
    // 31 for the rest. The artist is in windows-1250 and padded with zeros, the title with spaces,
    // so the two paddings can be told apart below.
    disky.file(QStringLiteral("E:\\a.mp3"), QByteArray(200, 'x') + "TAG" + QByteArray("Titul").leftJustified(30, ' ') +
                                                QByteArray("\x8Elt\xFD k\xF4\xF2").leftJustified(30, '\0') +
                                                QByteArray(34, ' ') + QByteArray(31, '\0'));
    di3::app::registerWindows(disky.settings(), disky.fs());
    di3::explorer::frmPrieskumnik okno(disky.settings(), disky.fs());
    okno.Form_Load();
    waitForFileList(okno);
    auto* info = okno.findChild<QAction*>(QStringLiteral("info_o_subore"));

    // Values are copied out while the window is open, as it is closed before they are checked.
    struct Videne {
        QString cesta, autor, titul;
        bool vystraha = false;
        bool modalne = false;
        QWidget* vlastnik = nullptr;
    };
    QList<Videne> videne;
    // The second key is built from the playlist's name, the entry's three-digit number and its
    // text; gone.mp3 does not exist, which makes the entry red.
    for (const QString& kluc : {QStringLiteral("a.mp3"), QStringLiteral("pl=d.m3u001id=gone.mp3")}) {
        okno.Tview->setCurrentItem(uzol(okno.Tview, kluc));
        ModalnaOdpoved odpoved([&](QWidget* w) {
            const auto text = [w](const char* meno) { return w->findChild<QLabel*>(QString::fromUtf8(meno))->text(); };
            videne.append({text("lblPath"), text("lblautor"), text("lbltitul"),
                           w->findChild<QLabel*>(QStringLiteral("lblvystraha"))->isVisible(), w->isModal(),
                           w->parentWidget()});
            // Last, since isVisible() would be false for the label once its window is closed.
            w->close();
        });
        info->trigger();
        EXPECT_TRUE(odpoved.odpovedane());
    }
    // An ASSERT, as the lines below index both records.
    ASSERT_EQ(videne.size(), 2);
    EXPECT_EQ(videne[0].cesta, QStringLiteral("E:\\a.mp3"));
    EXPECT_EQ(videne[0].autor, QStringLiteral("Žltý kôň"));
    // The spaces that fill the title's field stay, while the artist above ends at its first zero
    // byte.
    EXPECT_EQ(videne[0].titul, QStringLiteral("Titul").leftJustified(30));
    EXPECT_FALSE(videne[0].vystraha);
    EXPECT_EQ(videne[1].cesta, QString());
    EXPECT_TRUE(videne[1].vystraha);
    for (const Videne& v : videne) {
        EXPECT_TRUE(v.modalne);
        EXPECT_EQ(v.vlastnik, &okno);
    }
}

} // namespace
