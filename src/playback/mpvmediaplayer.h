#pragma once

#include "playback/failure.h"
#include "playback/mediaplayer.h"
#include "playback/playqueue.h"

#include <QByteArray>
#include <QHash>

#include <atomic>
#include <cstdint>

struct mpv_handle;
struct mpv_event_end_file;

namespace di3::platform {
class FileSystem;
struct Settings;
} // namespace di3::platform

namespace di3::playback {

// The media player over libmpv. libmpv is created on the first request to play, so that creating this object
// costs nothing at start-up. libmpv signals new events from its own thread; they are drained and turned into
// this object's events on the thread that owns it.
class MpvMediaPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    // Takes the audio output ("ao"; empty for libmpv's default, falling back to no sound when there is no
    // device) and the code page of 8-bit tags from settings. fs must outlive the player.
    MpvMediaPlayer(const platform::FileSystem& fs, const platform::Settings& settings, QObject* parent = nullptr);
    ~MpvMediaPlayer() override;

    QString fileName() const override;
    void setFileName(const QString& path) override;
    void play() override;
    void pause() override;
    void stop() override;
    void previous() override;
    void next() override;
    double duration() const override;
    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    void setVolume(int hundredthsOfDecibel) override;
    std::optional<QString> mediaInfo(MediaInfo kind) const override;
    QString errorDescription() const override;

private:
    static void wakeup(void* self);

    // Creates libmpv when it does not exist yet; the failure when that is not possible.
    std::optional<Failure> ensureCreated();
    void open();
    void close();
    void step(const char* command, bool forward);
    void setPaused(bool paused);
    void drainEvents();
    void handleEndFile(const mpv_event_end_file& end);
    void entryFailed(int mpvError, std::int64_t entryId);
    void reportLater(Failure failure);
    void updatePlayState();
    PlayState currentState() const;
    double doubleProperty(const char* name) const;
    std::optional<QByteArray> stringProperty(const char* name) const;

    const platform::FileSystem& m_fs;
    const QString m_audioOutput;
    const QByteArray m_codePage;

    mpv_handle* m_mpv = nullptr;
    std::atomic_bool m_wakeupPending = false;

    QString m_fileName;
    QHash<std::int64_t, QueueEntry> m_entries; // libmpv playlist entry id -> the file it plays
    std::int64_t m_lastEntryId = -1;
    std::int64_t m_currentEntryId = -1;
    bool m_active = false;  // libmpv holds our queue and has not finished it
    bool m_loaded = false;  // an entry is open: duration, position and tags can be read
    bool m_started = false; // an entry of the queue has been opened: from now on the queue is playing
    bool m_paused = false;
    bool m_stopped = false;
    PlayState m_state = PlayState::Stopped;
    int m_volume = 0;
    QString m_error;
};

} // namespace di3::playback
