// The information window, made and told what to show as its callers do: a path or "chyba" written into
// its command field.
#include "core/formats.h"
#include "core/media.h"
#include "info/frminfo.h"
#include "platform/hostpaths.h"
#include "support/modal.h"
#include "support/tempdrives.h"
#include "support/tmpfsmount.h"
#include "ui/hidden_field.h"
#include "ui/image_control.h"
#include "ui/okna.h"
#include "ui/window_makers.h"
#include "ui/zahlavie.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include <limits>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using di3::info::frminfo;

namespace {

// The labels filled from a file, without the warning label. neprazdne() reports names in this
// order, so expected lists must follow it.
const QStringList hodnoty = {u"lblautor"_s,    u"lblalbum"_s,    u"lbltitul"_s,   u"lblrok"_s,
                             u"lblpoznamka"_s, u"lblPath"_s,     u"lblvelkosť"_s, u"lbldatvyt"_s,
                             u"lbldatzmena"_s, u"lbldatotvor"_s, u"lblznak"_s};

// windows-1250 is not among the encodings built into Qt, so the encoder depends on a Qt that can
// look it up by name. The window is given the same code page in otvor(), which is why the texts
// come back unchanged.
QByteArray cp1250(const QString& text) {
    QStringEncoder kodovac("windows-1250");
    return kodovac.encode(text);
}

// Gives exactly `sirka` bytes: "Elán" is 4 bytes in windows-1250 and gets 26 fill bytes for a
// width of 30, while a longer text would be cut.
QByteArray pole(const QString& text, int sirka, char vypln) {
    QByteArray b = cp1250(text);
    b.resize(sirka, vypln);
    return b;
}

// Audio bytes followed by an ID3v1 tag whose fields are padded with `vypln`.
QByteArray mp3_so_znackou(char vypln, const QByteArray& poznamka) {
    // The order is title, artist, album, year, comment, genre. `poznamka` must be 30 bytes long,
    // so that the tag is 3 + 90 + 4 + 30 + 1 = 128 bytes and "TAG" stands where a reader looks for
    // it, 128 bytes before the end. The whole file is 428 bytes, the size expected below.
    return QByteArray(300, '\xff') + "TAG" + pole(u"Kamikadze loď"_s, 30, vypln) + pole(u"Elán"_s, 30, vypln) +
           pole(u"Hodina slovenčiny"_s, 30, vypln) + "1991" + poznamka + char(17);
}

// Fixture with a temporary drive E that starts empty; each test writes the files it needs.
class FrmInfo : public ::testing::Test {
protected:
    void SetUp() override { di3::core::inicializacia(); }
    // The maker registered by the last test captures the fixture, so it must be gone before the
    // fixture is. Doing it here covers a test that stops at a failed ASSERT too.
    void TearDown() override { di3::ui::unregisterWindowMaker(u"frminfo"_s); }

    // A window told `prikaz`, as a caller tells it before showing it.
    std::unique_ptr<frminfo> otvor(const QString& prikaz) {
        auto o = std::make_unique<frminfo>(nullptr, disky.fs(), "windows-1250");
        // Writing the command is what fills the labels: most tests read them without showing the
        // window.
        odkaz(*o)->setText(prikaz);
        return o;
    }
    static di3::ui::HiddenField* odkaz(const frminfo& o) { return o.findChild<di3::ui::HiddenField*>(u"txtodkaz"_s); }
    // A missing label is reported by its name. EXPECT is used because the ASSERT macros cannot
    // stand in a function that returns a value.
    static QLabel* popisok(const frminfo& o, const QString& meno) {
        auto* l = o.findChild<QLabel*>(meno);
        EXPECT_NE(l, nullptr) << meno.toStdString();
        return l;
    }
    static QString text(const frminfo& o, const QString& meno) { return popisok(o, meno)->text(); }
    static QStringList neprazdne(const frminfo& o) {
        QStringList out;
        for (const QString& meno : hodnoty)
            if (!text(o, meno).isEmpty())
                out << meno;
        return out;
    }

    TempDrives disky{{}, "E"};
};

TEST_F(FrmInfo, IsLaidOutWithItsCaptionsValuesAndHiddenWarning) {
    // An empty command fills nothing, so this is the bare window.
    const auto o = otvor({});
    EXPECT_EQ(o->size(), QSize(251, 198));
    EXPECT_TRUE(o->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(o->isModal());
    EXPECT_EQ(di3::ui::windowTag(o.get()), u"vrbalinfrminfo"_s);
    EXPECT_EQ(o->findChild<di3::ui::Zahlavie*>(u"Pic"_s)->text(), u" Informácie o súbore"_s);
    EXPECT_EQ(o->windowTitle(), u"Informácie o súbore"_s);
    EXPECT_EQ(o->findChild<di3::ui::ImageControl*>(u"Tlacitko"_s)->imageKey(), u"zavri1"_s);

    const QColor text_okna(0, 0, 128);
    const struct {
        QString text;
        QPoint kde;
    } popisy[] = {{u"Autor:"_s, {4, 20}},    {u"Album:"_s, {4, 32}},      {u"Titul:"_s, {4, 44}},
                  {u"Rok:"_s, {19, 56}},     {u"Poznámka:"_s, {4, 72}},   {u"Umiestnenie:"_s, {4, 100}},
                  {u"Veľkosť:"_s, {6, 140}}, {u"Vytvorený:"_s, {6, 154}}, {u"Zmenený:"_s, {6, 168}},
                  {u"Otvorený:"_s, {6, 182}}};
    // The captions are found by their text, which works because the value labels are still empty.
    for (const auto& p : popisy) {
        const QLabel* najdeny = nullptr;
        for (const QLabel* l : o->findChildren<QLabel*>())
            if (l->text() == p.text)
                najdeny = l;
        ASSERT_NE(najdeny, nullptr) << p.text.toStdString();
        EXPECT_EQ(najdeny->pos(), p.kde) << p.text.toStdString();
        EXPECT_TRUE(najdeny->font().bold()) << p.text.toStdString();
        EXPECT_EQ(najdeny->font().pixelSize(), 11);
        EXPECT_EQ(najdeny->palette().color(QPalette::WindowText), text_okna);
    }

    const struct {
        QString meno;
        QPoint kde;
        int sirka; // 0: sized to its text
    } miesta[] = {{u"lblautor"_s, {48, 20}, 0},     {u"lblalbum"_s, {48, 32}, 0},     {u"lbltitul"_s, {48, 44}, 0},
                  {u"lblrok"_s, {48, 56}, 0},       {u"lblpoznamka"_s, {4, 84}, 245}, {u"lblPath"_s, {4, 112}, 246},
                  {u"lblvelkosť"_s, {72, 140}, 0},  {u"lbldatvyt"_s, {72, 155}, 0},   {u"lbldatzmena"_s, {72, 168}, 0},
                  {u"lbldatotvor"_s, {72, 181}, 0}, {u"lblznak"_s, {164, 156}, 83}};
    for (const auto& m : miesta) {
        const QLabel* l = popisok(*o, m.meno);
        EXPECT_EQ(l->pos(), m.kde) << m.meno.toStdString();
        // Widths that follow the text depend on the font, so only the fixed ones are compared.
        if (m.sirka) {
            EXPECT_EQ(l->width(), m.sirka) << m.meno.toStdString();
        }
        EXPECT_FALSE(l->font().bold()) << m.meno.toStdString();
        EXPECT_EQ(l->font().pixelSize(), 11);
        EXPECT_EQ(l->palette().color(QPalette::WindowText), text_okna);
        EXPECT_TRUE(l->text().isEmpty()) << m.meno.toStdString();
    }
    EXPECT_EQ(popisok(*o, u"lblPath"_s)->height(), 26);
    EXPECT_EQ(popisok(*o, u"lblznak"_s)->size(), QSize(83, 42));

    const auto* ciara = o->findChild<QFrame*>(u"Line1"_s);
    EXPECT_EQ(ciara->geometry(), QRect(4, 100, 240, 1));
    EXPECT_EQ(ciara->palette().color(QPalette::Window), text_okna);

    const QLabel* vystraha = popisok(*o, u"lblvystraha"_s);
    EXPECT_EQ(vystraha->text(), u"Súbor neexistuje"_s);
    EXPECT_EQ(vystraha->geometry(), QRect(8, 84, 235, 34));
    EXPECT_TRUE(vystraha->font().bold());
    EXPECT_EQ(vystraha->font().pixelSize(), 29);
    EXPECT_EQ(vystraha->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // isHidden() and not isVisible(): the window has not been shown, so isVisible() would be false
    // for every label and prove nothing.
    EXPECT_TRUE(vystraha->isHidden());
    const auto* casovac = o->findChild<QTimer*>(u"Timer1"_s);
    EXPECT_FALSE(casovac->isActive());
    // The blinking interval is not set yet; it comes with the "chyba" command.
    EXPECT_EQ(casovac->interval(), 0);
}

TEST_F(FrmInfo, TagFieldsShowTheirTextWithSpacePaddingKeptAndNulPaddingCut) {
    // The ID3v1.1 track number after the comment's NUL is not shown either.
    disky.file(u"E:\\medzery.mp3"_s, mp3_so_znackou(' ', pole(u"Najlepšie z rokov"_s, 30, ' ')));
    // 28 comment bytes, a NUL and track number 5 make up the 30 bytes of the field. The _ba suffix
    // keeps both bytes of the literal, where a plain C string would end at its leading NUL.
    disky.file(u"E:\\nuly.mp3"_s, mp3_so_znackou('\0', pole(u"Najlepšie z rokov"_s, 28, '\0') + "\0\x05"_ba));
    const struct {
        QString subor;
        QString autor, album, titul, poznamka;
    } pripady[] = {
        {u"E:\\medzery.mp3"_s, u"Elán"_s.leftJustified(30), u"Hodina slovenčiny"_s.leftJustified(30),
         u"Kamikadze loď"_s.leftJustified(30), u"Najlepšie z rokov"_s.leftJustified(30)},
        {u"E:\\nuly.mp3"_s, u"Elán"_s, u"Hodina slovenčiny"_s, u"Kamikadze loď"_s, u"Najlepšie z rokov"_s},
    };
    for (const auto& p : pripady) {
        const auto o = otvor(p.subor);
        EXPECT_EQ(text(*o, u"lblautor"_s), p.autor);
        EXPECT_EQ(text(*o, u"lblalbum"_s), p.album);
        EXPECT_EQ(text(*o, u"lbltitul"_s), p.titul);
        EXPECT_EQ(text(*o, u"lblrok"_s), u"1991"_s);
        EXPECT_EQ(text(*o, u"lblpoznamka"_s), p.poznamka);
        EXPECT_EQ(text(*o, u"lblPath"_s), p.subor);
        // 428 / 1024 is 0.4179, shown as 0,41. The decimal sign is the system's, so the expected
        // text swaps it in.
        EXPECT_EQ(text(*o, u"lblvelkosť"_s),
                  u"0,41 kB (  428 bajtov)"_s.replace(u',', QLocale::system().decimalPoint()));
        EXPECT_EQ(odkaz(*o)->text(), QString()); // the request is cleared once it is shown
        EXPECT_TRUE(popisok(*o, u"lblvystraha"_s)->isHidden());
        // A value sized to its text is as wide as the text, its padding spaces included.
        const QLabel* autor = popisok(*o, u"lblautor"_s);
        // Space padding is part of the value here, so the label must be wide enough for all 30
        // characters and not just for "Elán".
        EXPECT_GE(autor->width(), autor->fontMetrics().horizontalAdvance(p.autor));
    }
}

TEST_F(FrmInfo, SizesAndDates) {
    // The two sizes lie on either side of the step between units: 1048576 bytes are still 1024 kB,
    // one byte more is 1 MB.
    disky.file(u"E:\\mega.wav"_s, QByteArray(1048576, 'x'));
    disky.file(u"E:\\mega1.wav"_s, QByteArray(1048577, 'x'));
    QFile stary(disky.host(u"E:\\mega.wav"_s));
    // Qt sets file times only on an open file, and the window must be opened after both are set.
    ASSERT_TRUE(stary.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stary.setFileTime(QDateTime(QDate(2001, 3, 5), QTime(12, 0)), QFileDevice::FileModificationTime));
    ASSERT_TRUE(stary.setFileTime(QDateTime(QDate(2019, 11, 7), QTime(12, 0)), QFileDevice::FileAccessTime));
    stary.close();

    const auto o = otvor(u"E:\\mega.wav"_s);
    EXPECT_EQ(text(*o, u"lblvelkosť"_s), u"1024 kB (1 048 576 bajtov)"_s);
    // Day and month are written without leading zeros.
    EXPECT_EQ(text(*o, u"lbldatzmena"_s), u"5.3.2001"_s);
    EXPECT_EQ(text(*o, u"lbldatotvor"_s), u"7.11.2019"_s);
    // Made just now: the birth time here, or the change time where the file system keeps no birth time.
    EXPECT_EQ(text(*o, u"lbldatvyt"_s), di3::core::dateText(QDateTime::currentDateTime()));
    EXPECT_EQ(text(*o, u"lblznak"_s), QString());
    // No tag: the tag fields stay empty.
    for (const QString& meno : {u"lblautor"_s, u"lblalbum"_s, u"lbltitul"_s, u"lblrok"_s, u"lblpoznamka"_s})
        EXPECT_EQ(text(*o, meno), QString()) << meno.toStdString();

    EXPECT_EQ(text(*otvor(u"E:\\mega1.wav"_s), u"lblvelkosť"_s), u"1 MB (1 048 577 bajtov)"_s);
    disky.file(u"E:\\prazdny.mp3"_s, QByteArray());
    // An empty file still gets a size text, and having no room for a tag does no harm.
    EXPECT_EQ(text(*otvor(u"E:\\prazdny.mp3"_s), u"lblvelkosť"_s), u"0 kB (0 bajtov)"_s);
}

TEST_F(FrmInfo, TheLargestSparseFileShowsItsSize) {
    // tmpfs takes a file of the largest size a file can have, without the room for it.
    TmpfsMount tmpfs;
    // Mounting may not be permitted where the tests run; then the test is skipped, not failed.
    if (!tmpfs.mounted())
        GTEST_SKIP() << tmpfs.reason().toStdString();
    disky.mapDrive(u'F', tmpfs.path());
    const int fd = ::open(QFile::encodeName(tmpfs.path() + u"/velky.wav"_s).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // ftruncate sets the length without writing data, so the file takes no room for its contents.
    ASSERT_EQ(::ftruncate(fd, std::numeric_limits<off_t>::max()), 0);
    ::close(fd);
    // The size is 2^63 - 1 bytes, just under 8796093022208 MB. The fraction is cut to 99 and not
    // rounded up. A double cannot hold this size and would give the full 8796093022208, so the
    // result shows whether the division stays exact. In the byte count only the last two groups of
    // three digits are set apart.
    EXPECT_EQ(text(*otvor(u"F:\\velky.wav"_s), u"lblvelkosť"_s),
              u"8796093022207"_s + QLocale::system().decimalPoint() + u"99 MB (9223372036854 775 807 bajtov)"_s);
}

TEST_F(FrmInfo, AReadOnlyHiddenFileShowsItsTwoAttributeLinesAndNoTag) {
    // The file does carry a full tag, so the empty author and title below come from its being
    // hidden and not from missing data. The leading dot hides it, and mode 0444 makes it
    // read-only.
    disky.file(u"E:\\.skryta.mp3"_s, mp3_so_znackou(' ', pole(u"x"_s, 30, ' ')));
    disky.setMode(u"E:\\.skryta.mp3"_s, 0444);
    const auto o = otvor(u"E:\\.skryta.mp3"_s);
    // Every line ends in \r\n, the last one included.
    EXPECT_EQ(text(*o, u"lblznak"_s), u"len na čítanie\r\nskrytý súbor\r\n"_s);
    EXPECT_FALSE(text(*o, u"lblvelkosť"_s).isEmpty());
    // The tag reader does not see hidden files.
    EXPECT_EQ(text(*o, u"lblautor"_s), QString());
    EXPECT_EQ(text(*o, u"lbltitul"_s), QString());
}

TEST_F(FrmInfo, AMissingFileShowsOnlyItsPath) {
    const auto o = otvor(u"E:\\Rock\\preč.mp3"_s);
    EXPECT_EQ(neprazdne(*o), QStringList{u"lblPath"_s});
    EXPECT_EQ(text(*o, u"lblPath"_s), u"E:\\Rock\\preč.mp3"_s);
    // A path that is not there does not raise the warning; only the "chyba" command does.
    EXPECT_TRUE(popisok(*o, u"lblvystraha"_s)->isHidden());
}

// A host name that is not UTF-8 is shown with a replacement mark, and its own file's values.
TEST_F(FrmInfo, AnUndecodableNameShowsAReplacementMarkAndItsOwnFile) {
    const QString meno = u"E:\\"_s + di3::platform::hostText("s\xff.mp3");
    // Written through the drive, which gives the names their host bytes back.
    ASSERT_TRUE(disky.fs().writeFile(meno, QByteArray(4, 'x')).ok());
    ASSERT_TRUE(disky.fs().writeFile(u"E:\\"_s + di3::platform::hostText("s\xfe.mp3"), QByteArray(47, 'x')).ok());
    const auto o = otvor(meno);
    EXPECT_EQ(text(*o, u"lblPath"_s), u"E:\\s\uFFFD.mp3"_s);
    // The space before the 4 keeps a longer number that ends in 4 from matching.
    EXPECT_TRUE(text(*o, u"lblvelkosť"_s).endsWith(u" 4 bajtov)"_s)) << text(*o, u"lblvelkosť"_s).toStdString();
}

TEST_F(FrmInfo, ChybaBlinksTheWarningEvery300MsAndFillsNothing) {
    const auto o = otvor(u"chyba"_s);
    // isVisible() is true only in a window that is shown, so the blinking can be watched only
    // after this.
    o->show();
    QLabel* vystraha = popisok(*o, u"lblvystraha"_s);
    auto* casovac = o->findChild<QTimer*>(u"Timer1"_s);
    EXPECT_TRUE(vystraha->isVisible());
    EXPECT_TRUE(casovac->isActive());
    EXPECT_EQ(casovac->interval(), 300);
    // Unlike a path, which is cleared once shown, this command stays in the field.
    EXPECT_EQ(odkaz(*o)->text(), u"chyba"_s);

    QSignalSpy tiky(casovac, &QTimer::timeout);
    QList<bool> viditelnost;
    // Slots run in the order they were connected, so this one runs after the window's own handler
    // and records the state after each switch. From a visible start that gives hidden, visible,
    // hidden.
    QObject::connect(casovac, &QTimer::timeout, [&] { viditelnost << vystraha->isVisible(); });
    // Three ticks take about 900 ms; the limit of 3000 ms leaves room for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiky.count() >= 3; }, 3000));
    EXPECT_EQ(viditelnost, (QList<bool>{false, true, false}));
    EXPECT_TRUE(neprazdne(*o).isEmpty());
}

TEST_F(FrmInfo, OpensModallyCentredOnAnyCallerAndClosesWithAnyButton) {
    // openWindow() finds the window by this name, so the maker must be registered first. It hands
    // over a new window with the caller as its parent.
    di3::ui::registerWindowMaker(
        u"frminfo"_s, [this](QWidget* vlastnik) { return new frminfo(vlastnik, disky.fs(), "windows-1250"); });
    disky.file(u"E:\\a.mp3"_s, "x");
    QWidget volajuci;
    volajuci.setGeometry(140, 90, 500, 300);
    volajuci.show();
    // Turns null when the window is destroyed, which the last check relies on.
    QPointer<QWidget> okno;
    QRect kde;
    QString cesta;
    // Must exist before openWindow(), which does not return until the modal window is closed.
    // Position and path are copied out here, while the window still exists.
    ModalnaOdpoved odpoved([&](QWidget* w) {
        okno = w;
        kde = w->frameGeometry();
        cesta = w->findChild<QLabel*>(u"lblPath"_s)->text();
        auto* zavri = w->findChild<di3::ui::ImageControl*>(u"Tlacitko"_s);
        // The right button stands for any button: a handler that took only the left one would
        // leave the window open.
        QTest::mousePress(zavri, Qt::RightButton);
        QTest::mouseRelease(zavri, Qt::RightButton);
    });
    EXPECT_TRUE(di3::ui::openWindow(u"frminfo"_s, &volajuci, u"E:\\a.mp3"_s, di3::ui::Opening::modal));
    ASSERT_TRUE(odpoved.odpovedane());
    // The centre of a rectangle is rounded to whole pixels, and the window is 251 wide against the
    // caller's 500, so one pixel of difference is allowed.
    EXPECT_LE((kde.center() - volajuci.frameGeometry().center()).manhattanLength(), 1);
    EXPECT_EQ(cesta, u"E:\\a.mp3"_s);
    // A deferred deletion waits for the event loop, which does not run here, so it is carried out
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(okno.isNull()); // closed, and gone with its closing
}

} // namespace
