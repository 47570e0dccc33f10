#include "stripfixture.h"

#include "core/formats.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QString info_a = u"Autor: Autor A  Titul: Titul A   "_s;

TEST_F(StripTest, PlayOpensTheSelectedEntryAndItsEndClearsTheStrip) {
    hraj_spusti({});
    wav(u"E:\\a.wav"_s, 1.5, {"Autor A", "Titul A"});
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"a.wav"_s);

    // The play button acts on the press and shows its pressed picture until the release.
    di3::ui::ImageControl* play = tlacidlo("Image1");
    QTest::mousePress(play, Qt::LeftButton, {}, play->rect().center());
    EXPECT_EQ(play->imageKey(), u"play2"_s);
    EXPECT_TRUE(strip().prehrava);
    EXPECT_EQ(mp().fileName(), u"E:\\a.wav"_s);
    QTest::mouseRelease(play, Qt::LeftButton, {}, play->rect().center());
    EXPECT_EQ(play->imageKey(), u"play1"_s);

    ASSERT_TRUE(cakaj_nove(1));
    EXPECT_TRUE(je_otocenim(text("lblnapis"), info_a)) << text("lblnapis").toStdString();
    EXPECT_EQ(text("lblčas"), di3::core::formatuj_cas(mp().duration()));
    EXPECT_EQ(text("lblčas"), u"0:01 min"_s);
    // The timer shows the elapsed time and paints the progress.
    ASSERT_TRUE(cakaj([&] { return cervene_stlpce(PicProgres()) > 0; }));
    const QRegularExpression uplynulo(u"^0:0[01] min$"_s);
    EXPECT_TRUE(uplynulo.match(text("lblušielčas")).hasMatch()) << text("lblušielčas").toStdString();
    // The line scrolls by one character a tick.
    const QString pred = text("lblnapis");
    ASSERT_TRUE(cakaj([&] { return text("lblnapis") != pred; }));
    EXPECT_TRUE(je_otocenim(text("lblnapis"), info_a));

    ASSERT_TRUE(cakaj([&] { return koniecSpy->count() == 1; }));
    EXPECT_FALSE(strip().prehrava);
    EXPECT_EQ(text("lblnapis"), QString());
    EXPECT_EQ(text("lblčas"), QString());
    EXPECT_TRUE(uplynulo.match(text("lblušielčas")).hasMatch()) << "the last elapsed time stays";
    EXPECT_EQ(cervene_stlpce(PicProgres()), 0);
    EXPECT_EQ(noveSpy->count(), 1) << "nothing else is started";
    EXPECT_EQ(mp().fileName(), u"E:\\a.wav"_s);
}

qsizetype pocet_vlakien() {
    return QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The media player library starts its threads only when the first file is played, not with the window.
TEST_F(StripTest, TheMediaPlayerLibraryIsCreatedByTheFirstPlayRequest) {
    const qsizetype pred = pocet_vlakien();
    hraj_spusti({});
    wav(u"E:\\a.wav"_s, 1.5);
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    QCoreApplication::processEvents();
    EXPECT_EQ(pocet_vlakien(), pred) << "a thread was started with the window: libmpv's?";
    vyber(u"a.wav"_s);
    stlac("Image1");
    EXPECT_GT(pocet_vlakien(), pred);
    ASSERT_TRUE(cakaj_nove(1));
}

TEST_F(StripTest, AFileWithoutTagsIsByNobodyAndCalledNothing) {
    hraj_spusti({});
    wav(u"E:\\bez.wav"_s, 1.5);
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"bez.wav"_s);
    stlac("Image1");
    ASSERT_TRUE(cakaj_nove(1));
    EXPECT_TRUE(je_otocenim(text("lblnapis"), u"Autor: neuvedený  Titul: neuvedený   "_s))
        << text("lblnapis").toStdString();
}

// The same entry is resumed, not opened again; another entry is opened.
TEST_F(StripTest, PlayingTheOpenEntryAgainResumesIt) {
    hraj_spusti({});
    wav(u"E:\\a.wav"_s, 30, {"Autor A", "Titul A"});
    wav(u"E:\\b.wav"_s, 30, {"Autor B", "Titul B"});
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"a.wav"_s);
    dvojklik(Tview(), uzol(Tview(), u"a.wav"_s));
    ASSERT_TRUE(cakaj_nove(1));
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() > 0.5; }));

    // A second double click while it plays does not start it again: a reopened file would announce its new
    // stream long before it played on past where the first one was.
    const double vtedy = mp().currentPosition();
    dvojklik(Tview(), uzol(Tview(), u"a.wav"_s));
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() > vtedy + 0.3; }));
    EXPECT_EQ(noveSpy->count(), 1);

    stlac("Image3");
    EXPECT_FALSE(strip().prehrava);
    EXPECT_EQ(stavSpy->last().at(1).value<PlayState>(), PlayState::Paused);
    const double zastavene = mp().currentPosition();
    const QString ušiel = text("lblušielčas");

    stlac("Image1");
    EXPECT_TRUE(strip().prehrava);
    EXPECT_EQ(stavSpy->last().at(1).value<PlayState>(), PlayState::Playing);
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() > zastavene + 0.3; }));
    EXPECT_EQ(noveSpy->count(), 1) << "resumed, not reopened";
    EXPECT_LT(mp().currentPosition(), zastavene + 5);

    vyber(u"b.wav"_s);
    stlac("Image1");
    ASSERT_TRUE(cakaj_nove(2));
    EXPECT_EQ(mp().fileName(), u"E:\\b.wav"_s);
    EXPECT_TRUE(je_otocenim(text("lblnapis"), u"Autor: Autor B  Titul: Titul B   "_s));
}

TEST_F(StripTest, StopActsOnlyWhilePlayingAndRewinds) {
    hraj_spusti({});
    wav(u"E:\\a.wav"_s, 30, {"Autor A", "Titul A"});
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"a.wav"_s);
    stlac("Image1");
    ASSERT_TRUE(cakaj_nove(1));
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() > 0.5 && cervene_stlpce(PicProgres()) > 0; }));

    // Stop shows its pressed picture, clears the strip and rewinds.
    di3::ui::ImageControl* stop = tlacidlo("Image2");
    QTest::mousePress(stop, Qt::LeftButton, {}, stop->rect().center());
    EXPECT_EQ(stop->imageKey(), u"stop1"_s);
    QTest::mouseRelease(stop, Qt::LeftButton, {}, stop->rect().center());
    EXPECT_EQ(stop->imageKey(), u"stop2"_s);
    EXPECT_FALSE(strip().prehrava);
    EXPECT_EQ(text("lblnapis"), QString());
    EXPECT_EQ(text("lblčas"), QString());
    EXPECT_EQ(text("lblušielčas"), QString());
    EXPECT_EQ(cervene_stlpce(PicProgres()), 0);
    EXPECT_EQ(stavSpy->last().at(1).value<PlayState>(), PlayState::Stopped);
    ASSERT_TRUE(cakaj([&] { return mp().currentPosition() < 0.2; }));

    // Play starts again from the beginning, and the state change brings the information back.
    stlac("Image1");
    ASSERT_TRUE(cakaj([&] { return je_otocenim(text("lblnapis"), info_a); }));
    EXPECT_EQ(text("lblčas"), u"0:30 min"_s);
    EXPECT_LT(mp().currentPosition(), 2.0);
    EXPECT_EQ(noveSpy->count(), 1);

    // After a pause, stop only swaps its picture: the file stays paused where it was and the line stays.
    stlac("Image3");
    const QString napis = text("lblnapis");
    const double poloha = mp().currentPosition();
    stlac("Image2");
    EXPECT_EQ(stop->imageKey(), u"stop2"_s);
    EXPECT_EQ(stavSpy->last().at(1).value<PlayState>(), PlayState::Paused);
    EXPECT_FALSE(text("lblnapis").isEmpty());
    EXPECT_TRUE(je_otocenim(text("lblnapis"), napis));
    EXPECT_EQ(text("lblčas"), u"0:30 min"_s);
    EXPECT_NEAR(mp().currentPosition(), poloha, 0.05);
}

TEST_F(StripTest, PauseWithNothingOpenOnlyClearsThePlayingFlag) {
    hraj_spusti({});
    strip().prehrava = true;
    stlac("Image3");
    EXPECT_FALSE(strip().prehrava);
    EXPECT_EQ(tlacidlo("Image3")->imageKey(), u"pause2"_s);
    EXPECT_EQ(stavSpy->count(), 0);
}

// A missing entry is reported; what is open stays open. Without a selection, play does nothing.
TEST_F(StripTest, PlayingAMissingEntryShowsTheMessageAndKeepsTheOpenFile) {
    hraj_spusti({});
    wav(u"E:\\a.wav"_s, 30);
    wav(u"E:\\b.wav"_s, 30);
    okno->txtodkaz->setText(u"obnoviť"_s);
    waitForFileList(*okno);
    vyber(u"a.wav"_s);
    stlac("Image1");
    ASSERT_TRUE(cakaj_nove(1));

    ASSERT_TRUE(QFile::remove(disky->host(u"E:\\b.wav"_s)));
    vyber(u"b.wav"_s);
    for (const auto& hraj : std::initializer_list<std::function<void()>>{
             [&] { stlac("Image1"); }, [&] { dvojklik(Tview(), uzol(Tview(), u"b.wav"_s)); }}) {
        const auto odpoved = odpovedz_boxu();
        hraj();
        ASSERT_TRUE(odpoved->odpovedane());
        EXPECT_EQ(nadpis, u"CHYBA"_s);
        EXPECT_EQ(otazka, u"Súbor sa v zadanom umiestnení nenacházda !!!"_s);
        EXPECT_EQ(tlacidla, u"No čo už ..."_s);
        EXPECT_EQ(mp().fileName(), u"E:\\a.wav"_s);
        EXPECT_EQ(tlacidlo("Image1")->imageKey(), u"play1"_s);
    }
    EXPECT_TRUE(strip().prehrava);

    Tview()->setCurrentItem(nullptr);
    stlac("Image3");
    stlac("Image1");
    EXPECT_FALSE(strip().prehrava);
    EXPECT_EQ(mp().fileName(), u"E:\\a.wav"_s);
}

// The command "hraj:" opens the file at once, whatever is selected.
TEST_F(StripTest, ThePlayCommandOpensTheFile) {
    hraj_spusti({});
    disky->folder(u"E:\\Jazz\\"_s);
    wav(u"E:\\Jazz\\b.wav"_s, 1.5, {"Autor B", "Titul B"});
    okno->txtodkaz->setText(u"hraj:E:\\Jazz\\b.wav"_s);
    ASSERT_TRUE(cakaj_nove(1));
    EXPECT_TRUE(strip().prehrava);
    EXPECT_EQ(mp().fileName(), u"E:\\Jazz\\b.wav"_s);
    EXPECT_TRUE(je_otocenim(text("lblnapis"), u"Autor: Autor B  Titul: Titul B   "_s));
}

} // namespace
