// The expand marks of a folder with more subfolders than a screenful: asked off the GUI thread, put in as
// the answers arrive.
#include "support/explorer_fixture.h"
#include "support/gatedfs.h"

using di3::explorer::nodeKey;

namespace {

constexpr int pocet = 300;

QString meno(int i) { return QStringLiteral("F%1").arg(i, 3, 10, QLatin1Char('0')); }

// Every third subfolder of Big has a subfolder of its own.
bool ma_podzlozku(int i) { return i % 3 == 0; }

class ZnackyTest : public ExplorerTest {
protected:
    void SetUp() override {
        spusti({"Big/"});
        for (int i = 0; i < pocet; ++i)
            disky->folder(QStringLiteral("E:\\Big\\") + meno(i) + (ma_podzlozku(i) ? QStringLiteral("\\Sub") : QString()));
        spusti_znova();
        big = uzol(strom(), QStringLiteral("E:\\Big\\"));
        ASSERT_NE(big, nullptr);
        rozbal(big);
    }

    bool cakaj_na_znacky() const {
        return QTest::qWaitFor([&] { return !okno->expandMarksPending(); }, 10000);
    }

    QTreeWidgetItem* big = nullptr;
};

TEST_F(ZnackyTest, TheRowsComeFirstAndTheMarksOnceAnsweredAreThoseOfTheFolders) {
    ASSERT_EQ(big->childCount(), pocet);
    EXPECT_TRUE(okno->expandMarksPending());
    // The first screenful is marked at once.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(big->child(i)->childCount(), ma_podzlozku(i) ? 1 : 0) << i;
    ASSERT_TRUE(cakaj_na_znacky());
    for (int i = 0; i < pocet; ++i) {
        QTreeWidgetItem* dieta = big->child(i);
        ASSERT_EQ(dieta->text(0), meno(i));
        ASSERT_EQ(dieta->childCount(), ma_podzlozku(i) ? 1 : 0) << i;
        if (ma_podzlozku(i)) {
            EXPECT_EQ(nodeKey(dieta->child(0)), nodeKey(dieta) + QStringLiteral("_*.?")) << i;
        }
    }
    // A marked folder far down expands as any other.
    QTreeWidgetItem* posledny = big->child(pocet - 3);
    rozbal(posledny);
    EXPECT_EQ(texty_deti(posledny), QStringList{QStringLiteral("Sub")});
}

// Expanded (here by the program, as the view offers no button yet) before its answer came, a folder is
// read at once; its late answer then changes nothing.
TEST_F(ZnackyTest, AFolderExpandedBeforeItsMarkIsReadThen) {
    // The first batch of questions held at F100, so that F285, further in it, waits for its answer.
    GatedFileSystem brana(*fs, QStringLiteral("E:\\Big\\F100\\"));
    okno = std::make_unique<di3::explorer::frmPrieskumnik>(nastavenia, brana);
    okno->Form_Load();
    rozbal(uzol(strom(), QStringLiteral("E:\\Big\\")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return brana.held(); }, 20000));
    QTreeWidgetItem* posledny = uzol(strom(), QStringLiteral("E:\\Big\\F285\\"));
    ASSERT_NE(posledny, nullptr);
    ASSERT_TRUE(ma_podzlozku(285));
    EXPECT_EQ(posledny->childCount(), 0);
    expandFolder(posledny);
    EXPECT_EQ(texty_deti(posledny), QStringList{QStringLiteral("Sub")});
    EXPECT_EQ(pole("txtPath")->text(), nodeKey(posledny));
    brana.open();
    ASSERT_TRUE(cakaj_na_znacky());
    EXPECT_EQ(texty_deti(posledny), QStringList{QStringLiteral("Sub")});
    okno.reset();
}

// Another drive while an answer is on its way: it is dropped with the nodes it was for. The last question of
// the first batch is held until the drive has changed, so that its batch is answered only afterwards; the
// marks of a folder on the new drive come after it.
TEST_F(ZnackyTest, AnswersForATreeThatIsGoneAreDropped) {
    for (int i = 0; i < 40; ++i)
        disky->folder(QStringLiteral("C:\\Many\\G%1").arg(i, 2, 10, QLatin1Char('0')));
    disky->folder(QStringLiteral("C:\\Many\\G35\\Sub"));
    GatedFileSystem brana(*fs, QStringLiteral("E:\\Big\\F287\\"));
    okno = std::make_unique<di3::explorer::frmPrieskumnik>(nastavenia, brana);
    okno->Form_Load();
    rozbal(uzol(strom(), QStringLiteral("E:\\Big\\")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return brana.held(); }, 20000));
    Drive1()->setCurrentIndex(Drive1()->findText(QStringLiteral("c:"), Qt::MatchStartsWith));
    EXPECT_FALSE(okno->expandMarksPending());
    EXPECT_EQ(nodeKey(strom()->topLevelItem(0)), QStringLiteral("C:\\"));
    brana.open();
    QTreeWidgetItem* many = uzol(strom(), QStringLiteral("C:\\Many\\"));
    ASSERT_NE(many, nullptr);
    rozbal(many);
    ASSERT_TRUE(cakaj_na_znacky());
    EXPECT_EQ(strom()->topLevelItemCount(), 1);
    EXPECT_EQ(uzol(strom(), QStringLiteral("E:\\Big\\")), nullptr);
    ASSERT_EQ(many->childCount(), 40);
    // The new drive's own answers, not the old ones, are the last to have come.
    EXPECT_EQ(texty_deti(many->child(35)), QStringList{QStringLiteral("podzložky")});
    EXPECT_EQ(many->child(36)->childCount(), 0);
    okno.reset();
}

// Closed while its marks are asked, one question held on the disk and other answers on their way: the
// questions stop with the window, and nothing arrives for its nodes afterwards.
TEST_F(ZnackyTest, ClosingTheExplorerWhileMarksAreAskedLeavesNothingBehind) {
    GatedFileSystem brana(*fs, QStringLiteral("E:\\Big\\F100\\"));
    okno = std::make_unique<di3::explorer::frmPrieskumnik>(nastavenia, brana);
    okno->Form_Load();
    rozbal(uzol(strom(), QStringLiteral("E:\\Big\\")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return brana.held(); }, 20000));
    EXPECT_TRUE(okno->expandMarksPending());
    EXPECT_TRUE(okno->close());
    brana.open();
    okno.reset();
    QCoreApplication::sendPostedEvents();
}

} // namespace
