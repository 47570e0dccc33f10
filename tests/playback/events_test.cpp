#include "stripfixture.h"

#include <QRandomGenerator>

namespace {

QByteArray nahodne_bajty(int kolko) {
    QByteArray out(kolko, '\0');
    QRandomGenerator generator(6);
    for (char& c : out)
        c = char(generator.bounded(256));
    return out;
}

const QString zaciatok_otazky = u"Pri pokuse prehrať požadovaný súbor došlo ku chybe :"_s;
const QString koniec_otazky = u"Cheš prehrať súbor v predvolenom programe ?"_s;

// A file that is not audio raises the question; "NIE" ends it, and "ÁNO" without a selected entry has
// nothing to hand over.
TEST_F(StripTest, AFileThatCannotBePlayedAsksAboutTheDefaultProgram) {
    hraj_spusti({});
    disky->file(u"E:\\x.mp3"_s, nahodne_bajty(20000));
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"x.mp3"_s);

    auto odpoved = std::make_unique<ModalnaOdpoved>([&](QWidget* w) {
        nadpis = di3::ui::box_nadpis;
        otazka = di3::ui::box_otazka;
        tlacidla = di3::ui::box_tlacidla;
        ::klikni(w, u"Itlačítko2"_s);
    });
    stlac("Image1");
    EXPECT_TRUE(strip().prehrava);
    ASSERT_TRUE(cakaj([&] { return odpoved->odpovedane(); }));
    EXPECT_FALSE(strip().prehrava);
    EXPECT_EQ(nadpis, u"CHYBA"_s);
    EXPECT_EQ(tlacidla, u"ÁNO;NIE"_s);
    EXPECT_EQ(otazka, zaciatok_otazky + mp().errorDescription() + koniec_otazky);
    EXPECT_GT(mp().errorDescription().trimmed().size(), 0);

    odpoved = std::make_unique<ModalnaOdpoved>([&](QWidget* w) {
        Tview()->setCurrentItem(nullptr);
        ::klikni(w, u"Itlačítko1"_s);
    });
    stlac("Image3");
    vyber(u"x.mp3"_s);
    stlac("Image1");
    ASSERT_TRUE(cakaj([&] { return odpoved->odpovedane(); }));
    EXPECT_FALSE(strip().prehrava);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no further message";
}

// Without the player's library the program starts all the same; the first play says why it cannot play.
TEST_F(StripTest, AMissingPlayerLibraryIsReportedAtTheFirstPlay) {
    hraj_spusti({}, [](di3::platform::Settings& s) { s.playerLibrary = u"libmpv-not-installed.so.2"_s; });
    wav(u"E:\\a.wav"_s, 1.5);
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"a.wav"_s);
    auto odpoved = std::make_unique<ModalnaOdpoved>([&](QWidget* w) {
        otazka = di3::ui::box_otazka;
        ::klikni(w, u"Itlačítko2"_s);
    });
    stlac("Image1");
    ASSERT_TRUE(cakaj([&] { return odpoved->odpovedane(); }));
    EXPECT_EQ(otazka, zaciatok_otazky +
                          u" Knižnicu prehrávača sa nepodarilo načítať (libmpv-not-installed.so.2: cannot open "
                          "shared object file: No such file or directory). "_s +
                          koniec_otazky);
    EXPECT_FALSE(strip().prehrava);
}

class PlaylistTest : public StripTest {
protected:
    void SetUp() override {
        hraj_spusti({});
        wav(u"E:\\Music\\one.wav"_s, 30, {"", "One"});
        wav(u"E:\\Music\\two.wav"_s, 30, {"", "Two"});
        // One entry relative to the playlist's folder, one from the drive's root.
        disky->file(u"E:\\list.m3u"_s, "Music\\one.wav\r\n\\Music\\two.wav\r\n");
        disky->file(u"E:\\LIST2.M3U"_s, "Music\\one.wav\r\n\\Music\\two.wav\r\n");
        okno->txtodkaz->setText(u"obnoviť"_s);
        waitForFileList(*okno);
    }
    bool hra(const char* titul) const {
        return je_otocenim(text("lblnapis"), u"Autor: neuvedený  Titul: "_s + QString::fromUtf8(titul) + u"   "_s);
    }
    // Steps with a transport button and checks that nothing new started: had it, its new stream would
    // come long before the open file played on by a third of a second.
    void nic_sa_nestane(const char* tlacidlo_) {
        const int nove = int(noveSpy->count());
        const double poloha = mp().currentPosition();
        stlac(tlacidlo_);
        ASSERT_TRUE(cakaj([&] { return mp().currentPosition() > poloha + 0.3; }));
        EXPECT_EQ(noveSpy->count(), nove) << tlacidlo_;
    }
};

TEST_F(PlaylistTest, PreviousAndNextStepThroughAnOpenPlaylist) {
    vyber(u"list.m3u"_s);
    stlac("Image1");
    ASSERT_TRUE(cakaj_nove(1));
    EXPECT_TRUE(hra("One"));

    di3::ui::ImageControl* dalsi = tlacidlo("Image5");
    QTest::mousePress(dalsi, Qt::LeftButton, {}, dalsi->rect().center());
    EXPECT_EQ(dalsi->imageKey(), u"next1"_s);
    QTest::mouseRelease(dalsi, Qt::LeftButton, {}, dalsi->rect().center());
    EXPECT_EQ(dalsi->imageKey(), u"next2"_s);
    ASSERT_TRUE(cakaj_nove(2));
    EXPECT_TRUE(hra("Two"));
    nic_sa_nestane("Image5"); // the last entry

    di3::ui::ImageControl* predosly = tlacidlo("Image4");
    QTest::mousePress(predosly, Qt::LeftButton, {}, predosly->rect().center());
    EXPECT_EQ(predosly->imageKey(), u"prev1"_s);
    QTest::mouseRelease(predosly, Qt::LeftButton, {}, predosly->rect().center());
    EXPECT_EQ(predosly->imageKey(), u"prev2"_s);
    ASSERT_TRUE(cakaj_nove(3));
    EXPECT_TRUE(hra("One"));
}

// Only a playlist named in lower case steps; with a music file open both buttons only swap pictures.
TEST_F(PlaylistTest, PreviousAndNextDoNothingWithAMusicFileOrAnUpperCaseName) {
    for (const QString& subor : {u"E:\\Music\\two.wav"_s, u"E:\\LIST2.M3U"_s}) {
        const int nove = int(noveSpy->count());
        okno->txtodkaz->setText(u"hraj:"_s + subor);
        ASSERT_TRUE(cakaj_nove(nove + 1));
        nic_sa_nestane("Image5");
        nic_sa_nestane("Image4");
        EXPECT_EQ(mp().fileName(), subor);
    }
    EXPECT_TRUE(hra("One"));
}

} // namespace
