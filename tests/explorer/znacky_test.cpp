// The expand marks of a folder with more subfolders than a screenful: asked off the GUI thread, put in as
// the answers arrive.
#include "support/explorer_fixture.h"
#include "support/gatedfs.h"

using di3::explorer::kluc_uzla;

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
            EXPECT_EQ(kluc_uzla(dieta->child(0)), kluc_uzla(dieta) + QStringLiteral("_*.?")) << i;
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
    // Far into the first batch of questions, which takes a while to answer.
    QTreeWidgetItem* posledny = big->child(285);
    ASSERT_TRUE(ma_podzlozku(285));
    if (!okno->expandMarksPending() || posledny->childCount() > 0)
        GTEST_SKIP() << "every answer came before the folder could be expanded";
    posledny->setExpanded(true);
    EXPECT_EQ(texty_deti(posledny), QStringList{QStringLiteral("Sub")});
    EXPECT_EQ(pole("txtPath")->text(), kluc_uzla(posledny));
    ASSERT_TRUE(cakaj_na_znacky());
    EXPECT_EQ(texty_deti(posledny), QStringList{QStringLiteral("Sub")});
}

// Another drive while answers are on their way: they are dropped with the nodes they were for.
TEST_F(ZnackyTest, AnswersForATreeThatIsGoneAreDropped) {
    ASSERT_TRUE(okno->expandMarksPending());
    Drive1()->setCurrentIndex(Drive1()->findText(QStringLiteral("c:"), Qt::MatchStartsWith));
    EXPECT_FALSE(okno->expandMarksPending());
    EXPECT_EQ(kluc_uzla(strom()->topLevelItem(0)), QStringLiteral("C:\\"));
    QTest::qWait(50);
    EXPECT_EQ(strom()->topLevelItemCount(), 1);
    EXPECT_EQ(uzol(strom(), QStringLiteral("E:\\Big\\")), nullptr);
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
