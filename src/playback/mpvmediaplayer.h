#pragma once

#include "core/id3.h"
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

struct MpvLibrary;

// The media player over libmpv. libmpv is loaded (the settings' playerLibrary) and created on the first request
// to play, so that creating this object costs nothing at start-up and a missing library fails that play only.
// libmpv signals new events from its own thread; they are drained and turned into this object's events on the
// thread that owns it.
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

    // Loads libmpv and creates its player when that has not been done yet; the described failure when that is
    // not possible.
    std::optional<QString> ensureCreated();
    void open();
    void close();
    void step(const char* command, bool forward);
    void setPaused(bool paused);
    void drainEvents();
    void handleEndFile(const mpv_event_end_file& end);
    void entryFailed(int mpvError, std::int64_t entryId);
    void reportLater(const QString& description);
    void updatePlayState();
    PlayState currentState() const;
    double doubleProperty(const char* name) const;
    std::optional<QByteArray> stringProperty(const char* name) const;

    const platform::FileSystem& fs_;
    const QString audioOutput_;
    const QByteArray codePage_;
    const QString libraryName_;

    const MpvLibrary* lib_ = nullptr; // set together with mpv_
    mpv_handle* mpv_ = nullptr;
    std::atomic_bool wakeupPending_ = false;

    QString fileName_;
    QHash<std::int64_t, QueueEntry> entries_; // libmpv playlist entry id -> the file it plays
    std::int64_t lastEntryId_ = -1;
    std::int64_t currentEntryId_ = -1;
    bool active_ = false;  // libmpv holds our queue and has not finished it
    bool loaded_ = false;  // an entry is open: duration, position and tags can be read
    bool started_ = false; // an entry of the queue has been opened: from now on the queue is playing
    bool paused_ = false;
    bool stopped_ = false;
    PlayState state_ = PlayState::Stopped;
    int volume_ = 0;
    QString error_;
    // The tag mediaInfo() read for the entry it names, read once per entry.
    mutable std::int64_t shownTagEntryId_ = -1;
    mutable core::Id3Tag shownTag_;
};

} // namespace di3::playback
