/*
 * Sends text commands into the explorer's command field, and lets the explorer send its own to
 * other windows. The first two tests write to txtodkaz, see the field emptied again, and then look
 * at the file list or at the prehrajSubor signal. The Senders tests put makers of recording
 * windows in place of the real ones, trigger the explorer's actions and compare the texts that
 * arrived. A maker has to be registered before the action is triggered and taken out again at the
 * end.
 */
#include "support/explorer_fixture.h"

#include "ui/window_makers.h"

#include <QDialog>
#include <QSignalSpy>

using di3::explorer::nodeKey;

namespace {

TEST_F(ExplorerTest, RefreshListsTheTreesFolderEachTimeItIsSent) {
    spusti({"Rock/a.mp3"});
    klikni(strom(), uzol(strom(), QStringLiteral("E:\\Rock\\")));
    waitForFileList(*okno);
    auto* odkaz = pole("txtodkaz");
    // Added on the disk only: the list can show b.mp3 only if the folder is really read again.
    disky->file(QStringLiteral("E:\\Rock\\b.mp3"));
    odkaz->setText(QStringLiteral("obnoviť"));
    waitForFileList(*okno);
    EXPECT_EQ(horne_texty(Tview()), (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));
    EXPECT_EQ(odkaz->text(), QString());
    disky->file(QStringLiteral("E:\\Rock\\c.mp3"));
    odkaz->setText(QStringLiteral("obnoviť"));
    waitForFileList(*okno);
    EXPECT_EQ(horne_texty(Tview()).size(), 3);

    // Commands are case-sensitive: anything else is cleared without effect.
    disky->file(QStringLiteral("E:\\Rock\\d.mp3"));
    // In turn: a capital letter, a missing accent, a leading space, and the play command without
    // its colon. With d.mp3 already on the disk, a refresh carried out by mistake would bring a
    // fourth row.
    for (const char* iny : {"Obnoviť", "obnovit", " obnoviť", "hraj"}) {
        odkaz->setText(QString::fromUtf8(iny));
        EXPECT_EQ(odkaz->text(), QString()) << iny;
    }
    EXPECT_EQ(horne_texty(Tview()).size(), 3);

    // Without a selected folder in the tree, the folder the list shows is listed again.
    strom()->setCurrentItem(nullptr);
    odkaz->setText(QStringLiteral("obnoviť"));
    waitForFileList(*okno);
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Rock\\"));
    // The fourth row is d.mp3, which the ignored commands left unlisted.
    EXPECT_EQ(horne_texty(Tview()).size(), 4);
}

TEST_F(ExplorerTest, PlayCommandHandsAnExistingFileToThePlayerAndIgnoresAMissingOne) {
    spusti({"Rock/a.mp3", "Jazz/b.mp3"});
    klikni(strom(), uzol(strom(), QStringLiteral("E:\\Rock\\")));
    waitForFileList(*okno);
    QSignalSpy hraj(okno.get(), &di3::explorer::frmPrieskumnik::prehrajSubor);
    auto* odkaz = pole("txtodkaz");
    // No path at all, a file that is missing, a folder instead of a file, and a drive that is not
    // mapped.
    for (const char* ziadny : {"hraj:", "hraj:E:\\Jazz\\missing.mp3", "hraj:E:\\Jazz\\", "hraj:X:\\b.mp3"}) {
        odkaz->setText(QString::fromUtf8(ziadny));
        EXPECT_EQ(odkaz->text(), QString()) << ziadny;
    }
    EXPECT_EQ(hraj.count(), 0);

    // A file of another folder plays; the list and the tree stay as they are.
    QTreeWidgetItem* vybrany = strom()->currentItem();
    odkaz->setText(QStringLiteral("hraj:E:\\Jazz\\b.mp3"));
    ASSERT_EQ(hraj.count(), 1);
    EXPECT_EQ(hraj.at(0).at(0).toString(), QStringLiteral("E:\\Jazz\\b.mp3"));
    EXPECT_EQ(strom()->currentItem(), vybrany);
    EXPECT_EQ(pole("txtPath")->text(), QStringLiteral("E:\\Rock\\"));
    EXPECT_EQ(horne_texty(Tview()), QStringList{QStringLiteral("a.mp3")});
    // The same command again is carried out again.
    odkaz->setText(QStringLiteral("hraj:E:\\Jazz\\b.mp3"));
    EXPECT_EQ(hraj.count(), 2);
}

// A stand-in for the editor and the information window: a window with a command field that records what
// it was sent, as a window of the program receives it.
class Prijemca : public QDialog {
public:
    // The field is a child of the dialog and goes with it. The list is held by reference, so it
    // must outlive every command sent to the window.
    Prijemca(QWidget* vlastnik, QStringList& prijate) : QDialog(vlastnik) {
        auto* pole = new di3::ui::HiddenField(QStringLiteral("txtodkaz"), this);
        connect(pole, &di3::ui::HiddenField::zmena, this, [pole, &prijate, this] {
            prijate << pole->text();
            videl_som_sa = isVisible();
        });
    }
    // Starts as true, so a window that never received a command fails the check too.
    bool videl_som_sa = true;
};

class Senders : public ExplorerTest {
protected:
    // The makers capture this fixture and are registered outside it, so they must not outlast the
    // test.
    void TearDown() override {
        di3::ui::unregisterWindowMaker(QStringLiteral("frmplejlist"));
        di3::ui::unregisterWindowMaker(QStringLiteral("frminfo"));
    }
    void zaregistruj(const char* meno) {
        di3::ui::registerWindowMaker(QString::fromUtf8(meno), [this](QWidget* vlastnik) {
            auto* w = new Prijemca(vlastnik, prijate);
            okna << w;
            return w;
        });
    }
    QStringList prijate;
    // A QPointer turns null when its window is deleted, which tells a deleted window from one
    // merely hidden.
    QList<QPointer<Prijemca>> okna;
};

TEST_F(Senders, EachEditRequestOpensANewEditorWithItsCommand) {
    spusti({"d.m3u=a.mp3\r\n"});
    zaregistruj("frmplejlist");
    klikni(strom(), strom()->topLevelItem(0));
    Tview()->setCurrentItem(uzol(Tview(), QStringLiteral("d.m3u")));
    auto* editovat = okno->findChild<QAction*>(QStringLiteral("editovat_playlist"));
    editovat->trigger();
    editovat->trigger();
    okno->findChild<QAction*>(QStringLiteral("novy_plalist"))->trigger();
    EXPECT_EQ(prijate, (QStringList{QStringLiteral("E:\\d.m3u"), QStringLiteral("E:\\d.m3u"),
                                    QStringLiteral("nový playlist")}));
    ASSERT_EQ(okna.size(), 3);
    for (const QPointer<Prijemca>& w : okna) {
        ASSERT_FALSE(w.isNull());
        EXPECT_FALSE(w->videl_som_sa); // the command arrives before the window is shown
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->isModal());
    }
}

TEST_F(Senders, InformationIsAskedForTheSelectedFileOrWithChybaForAMissingOne) {
    spusti({"a.mp3", "d.m3u=gone.mp3\r\n"});
    zaregistruj("frminfo");
    auto* info = okno->findChild<QAction*>(QStringLiteral("info_o_subore"));
    bool modalne = false;
    for (const QString& kluc : {QStringLiteral("a.mp3"), QStringLiteral("pl=d.m3u001id=gone.mp3")}) {
        Tview()->setCurrentItem(uzol(Tview(), kluc));
        // Set up before the trigger, because the window has to be answered while the trigger is
        // still running.
        ModalnaOdpoved odpoved([&](QWidget* w) {
            modalne = w->isModal();
            w->close();
        });
        info->trigger();
        EXPECT_TRUE(odpoved.odpovedane());
        EXPECT_TRUE(modalne);
    }
    EXPECT_EQ(prijate, (QStringList{QStringLiteral("E:\\a.mp3"), QStringLiteral("chyba")}));
    // A deferred delete waits for the event loop; sending it here makes the pointers null before
    // they are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<Prijemca>& w : okna)
        EXPECT_TRUE(w.isNull()); // closed windows are gone
}

} // namespace
