// The file list's nodes are built on a worker: what arrives, and when it no longer may.
#include "support/explorer_fixture.h"
#include "support/gatedfs.h"

#include <QAction>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using di3::explorer::frmPrieskumnik;
using di3::explorer::nodeKey;

namespace {

class FileListDelivery : public ExplorerTest {
protected:
    // E:\Deep\Slow\ is listed by no start-up step, so its gate holds only the file list's own listing;
    // its a.mp3 has the name of the root's a.mp3.
    void startGated() {
        spusti({"a.mp3", "Deep/Slow/a.mp3", "Deep/Slow/s.mp3", "Fast/f.mp3", "Other/o.mp3"});
        okno.reset();
        gate_ = std::make_unique<GatedFileSystem>(*fs, slow);
        okno = std::make_unique<frmPrieskumnik>(nastavenia, *gate_);
        okno->Form_Load();
        waitForFileList(*okno);
    }
    bool held() const { return QTest::qWaitFor([this] { return gate_->held(); }, 20000); }
    bool passed() const { return QTest::qWaitFor([this] { return gate_->passed() == 1; }, 20000); }

    // Before the gate goes: the window's workers may be in it.
    void TearDown() override {
        if (gate_)
            gate_->open();
        okno.reset();
    }

    const QString slow = u"E:\\Deep\\Slow\\"_s;
    std::unique_ptr<GatedFileSystem> gate_;
};

// Another folder asked for while the first one's listing waits on the disk: the list shows that folder at
// once, without waiting for the first listing, and nothing of the first arrives, also once it has ended.
TEST_F(FileListDelivery, OnlyTheLatestListingIsShown) {
    startGated();
    QStringList shown;
    QObject::connect(okno.get(), &frmPrieskumnik::fileListShown, [&] { shown << horne_texty(Tview()).join(u','); });
    okno->zobraz_subory(slow);
    ASSERT_TRUE(held());
    okno->zobraz_subory(u"E:\\Fast\\"_s);
    waitForFileList(*okno);
    EXPECT_EQ(pole("txtPath")->text(), u"E:\\Fast\\"_s);
    EXPECT_EQ(horne_texty(Tview()), QStringList{u"f.mp3"_s});
    gate_->open();
    ASSERT_TRUE(passed());
    okno->zobraz_subory(u"E:\\Other\\"_s);
    waitForFileList(*okno);
    EXPECT_EQ(shown, (QStringList{u"f.mp3"_s, u"o.mp3"_s}));
}

// Closed while a listing waits on the disk: nothing of it arrives, and the window goes cleanly.
TEST_F(FileListDelivery, ClosingTheExplorerDropsTheListingOnItsWay) {
    startGated();
    QSignalSpy shown(okno.get(), &frmPrieskumnik::fileListShown);
    okno->zobraz_subory(slow);
    ASSERT_TRUE(held());
    EXPECT_TRUE(okno->fileListPending());
    EXPECT_TRUE(okno->close());
    EXPECT_FALSE(okno->fileListPending());
    gate_->open();
    ASSERT_TRUE(passed());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(Tview()->topLevelItemCount(), 0);
    okno.reset();
    QCoreApplication::sendPostedEvents();
}

// A folder that is gone starts no listing: the list keeps what it shows, or the listing on its way, as if
// that listing had been shown before.
TEST_F(FileListDelivery, AFolderThatIsGoneStartsNoListing) {
    spusti({"a.mp3", "Rock/r.mp3"});
    QSignalSpy shown(okno.get(), &frmPrieskumnik::fileListShown);
    okno->zobraz_subory(u"E:\\nothing here\\"_s);
    EXPECT_FALSE(okno->fileListPending());
    EXPECT_EQ(horne_texty(Tview()), QStringList{u"a.mp3"_s});
    okno->zobraz_subory(u"E:\\Rock\\"_s);
    okno->zobraz_subory(u"E:\\nothing here\\"_s);
    EXPECT_TRUE(okno->fileListPending());
    ASSERT_TRUE(shown.wait(20000));
    EXPECT_EQ(pole("txtPath")->text(), u"E:\\nothing here\\"_s);
    EXPECT_EQ(horne_texty(Tview()), QStringList{u"r.mp3"_s});
}

// The list is emptied as soon as another folder is asked for: the old a.mp3, whose name now stands for the
// new folder's a.mp3, can no longer be acted on. The picture of the old list covers the emptied one only a
// moment, though the listing has not come.
TEST_F(FileListDelivery, TheOldItemsGoAsSoonAsAnotherFolderIsListed) {
    startGated();
    QSignalSpy zmaz(okno->findChild<QAction*>(u"zmazat_subor"_s), &QAction::triggered);
    klikni(Tview(), uzol(Tview(), u"a.mp3"_s));
    ASSERT_EQ(nodeKey(Tview()->currentItem()), u"a.mp3"_s);
    okno->zobraz_subory(slow);
    EXPECT_EQ(pole("txtPath")->text(), slow);
    EXPECT_EQ(Tview()->topLevelItemCount(), 0);
    EXPECT_EQ(Tview()->currentItem(), nullptr);
    QTest::keyClick(Tview(), Qt::Key_Delete);
    EXPECT_EQ(zmaz.count(), 0);
    EXPECT_TRUE(okno->fileListPending());
    auto* obraz = najdi<QLabel>(u"fileListSnapshot"_s);
    EXPECT_TRUE(obraz->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !obraz->isVisible(); }, 20000));
    ASSERT_TRUE(held());
    gate_->open();
    waitForFileList(*okno);
    EXPECT_EQ(horne_texty(Tview()), (QStringList{u"a.mp3"_s, u"s.mp3"_s}));
    EXPECT_EQ(okno->cesta_polozky(nodeKey(Tview()->currentItem())), u"E:\\Deep\\Slow\\a.mp3"_s);
}

} // namespace
