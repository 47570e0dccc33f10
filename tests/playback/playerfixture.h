#pragma once

#include "support/tempdrives.h"
#include "wavwriter.h"

#include "playback/mpvmediaplayer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// libmpv hands a whole file to its output buffer at once when the file is shorter than that buffer, and then
// unloads it before its events can be handled: files whose tags or position a test reads last this long.
inline constexpr double readableSeconds = 1.5;

// Generous: libmpv under the sanitizers is slow to start.
inline constexpr int playbackTimeout = 20000;

// A real libmpv player without sound output over temporary folders mapped as drive E:.
class PlayerTest : public ::testing::Test {
protected:
    using PlayState = di3::playback::MediaPlayer::PlayState;
    using MediaInfo = di3::playback::MediaPlayer::MediaInfo;

    static constexpr int timeout = playbackTimeout;

    PlayerTest() : settings(withNullOutput(drives.settings())) {}

    static di3::platform::Settings withNullOutput(di3::platform::Settings s) {
        s.audioOutput = u"null"_s;
        return s;
    }

    QString addWav(const QString& drivePath, double seconds, const WavTags& tags = {}) {
        drives.file(drivePath, wavFile(seconds, tags));
        return drivePath;
    }

    static bool waitForCount(const QSignalSpy& spy, int count) {
        return QTest::qWaitFor([&] { return spy.count() >= count; }, timeout);
    }

    QString title() const { return player.mediaInfo(MediaInfo::ClipTitle).value_or(u"<unreadable>"_s); }

    // The (old, new) pairs of the play state changes seen so far.
    QList<std::pair<PlayState, PlayState>> stateChanges() const {
        QList<std::pair<PlayState, PlayState>> changes;
        for (const QList<QVariant>& args : stateSpy)
            changes.append({args.at(0).value<PlayState>(), args.at(1).value<PlayState>()});
        return changes;
    }

    TempDrives drives;
    di3::platform::Settings settings;
    di3::playback::MpvMediaPlayer player{drives.fs(), settings};
    QSignalSpy newStreamSpy{&player, &di3::playback::MediaPlayer::newStream};
    QSignalSpy endSpy{&player, &di3::playback::MediaPlayer::endOfStream};
    QSignalSpy errorSpy{&player, &di3::playback::MediaPlayer::error};
    QSignalSpy stateSpy{&player, &di3::playback::MediaPlayer::playStateChange};
};
