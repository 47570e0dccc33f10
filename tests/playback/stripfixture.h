#pragma once

// The explorer over temporary drives with its built-in player on libmpv without sound, and helpers to press
// the strip's buttons, read its texts and see what its bars have painted.
#include "support/explorer_fixture.h"
#include "wavwriter.h"

#include "playback/builtinplayer.h"
#include "playback/mediaplayer.h"
#include "ui/image_control.h"

#include <QImage>
#include <QSignalSpy>

#include <functional>

using namespace Qt::Literals::StringLiterals;

class StripTest : public ExplorerTest {
protected:
    using PlayState = di3::playback::MediaPlayer::PlayState;

    // Generous: libmpv under the sanitizers is slow to start.
    static constexpr int timeout = 20000;

    // Drive E: (listed at start-up) with these files, then the explorer. `uprav` may change the settings.
    void hraj_spusti(std::initializer_list<std::string_view> strom, UpravaNastaveni uprav = {}) {
        noveSpy.reset();
        koniecSpy.reset();
        stavSpy.reset();
        spusti(strom, "EC", std::move(uprav));
        noveSpy = std::make_unique<QSignalSpy>(&mp(), &di3::playback::MediaPlayer::newStream);
        koniecSpy = std::make_unique<QSignalSpy>(&mp(), &di3::playback::MediaPlayer::endOfStream);
        stavSpy = std::make_unique<QSignalSpy>(&mp(), &di3::playback::MediaPlayer::playStateChange);
    }

    void wav(const QString& cesta, double sekundy, const WavTags& tagy = {}) {
        disky->file(cesta, wavFile(sekundy, tagy));
    }

    di3::playback::MediaPlayer& mp() const { return okno->player->mp(); }

    di3::ui::ImageControl* tlacidlo(const char* meno) const {
        return najdi<di3::ui::ImageControl>(QString::fromUtf8(meno));
    }
    QString text(const char* meno) const { return najdi<QLabel>(QString::fromUtf8(meno))->text(); }
    QWidget* PicProgres() const { return najdi<QWidget>(u"PicProgres"_s); }
    QWidget* PicHlas() const { return najdi<QWidget>(u"PicHlas"_s); }

    // Selects the file-list node with this key (a lower-case file name for a file of the listed folder).
    void vyber(const QString& kluc) {
        QTreeWidgetItem* u = uzol(Tview(), kluc);
        ASSERT_NE(u, nullptr) << kluc.toStdString();
        Tview()->setCurrentItem(u);
    }

    // A press and a release of the left button on a strip button.
    void stlac(const char* meno) const {
        di3::ui::ImageControl* o = tlacidlo(meno);
        QTest::mousePress(o, Qt::LeftButton, {}, o->rect().center());
        QTest::mouseRelease(o, Qt::LeftButton, {}, o->rect().center());
    }

    static bool cakaj(const std::function<bool()>& podmienka) { return QTest::qWaitFor(podmienka, timeout); }
    bool cakaj_nove(int kolko) const {
        return cakaj([&] { return noveSpy->count() >= kolko; });
    }

    // How many columns (progress) or rows (volume) of the bar are painted red, read across its middle.
    static int cervene_stlpce(QWidget* bar) {
        const QImage obraz = bar->grab().toImage();
        int n = 0;
        for (int x = 0; x < obraz.width(); ++x)
            n += obraz.pixelColor(x, obraz.height() / 2) == QColor(255, 0, 0);
        return n;
    }
    static int cervene_riadky(QWidget* bar) {
        const QImage obraz = bar->grab().toImage();
        int n = 0;
        for (int y = 0; y < obraz.height(); ++y)
            n += obraz.pixelColor(obraz.width() / 2, y) == QColor(255, 0, 0);
        return n;
    }

    // The information line scrolls one character a tick: it is right when it is a turn of the expected text.
    static bool je_otocenim(const QString& text, const QString& ocakavany) {
        return text.size() == ocakavany.size() && QString(ocakavany + ocakavany).contains(text);
    }

    std::unique_ptr<QSignalSpy> noveSpy;
    std::unique_ptr<QSignalSpy> koniecSpy;
    std::unique_ptr<QSignalSpy> stavSpy;
};
