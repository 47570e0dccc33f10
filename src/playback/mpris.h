#pragma once

#include "playback/mediaplayer.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace di3::platform {
class FileSystem;
struct Settings;
} // namespace di3::platform

namespace di3::playback {

class BuiltInPlayer;

// The built-in player on the session bus as an MPRIS 2 media player, org.mpris.MediaPlayer2.di3, so that
// the desktop's media keys and panels can see and drive it: the root interface (Raise, Quit) and the
// player's (Play, Pause, PlayPause, Stop, Next, Previous, Seek, SetPosition; PlaybackStatus, Position,
// Metadata, Volume), with PropertiesChanged whenever the player changes. Without a session bus, or with
// the name taken, it stays off and the program runs as without it.
class Mpris : public QObject {
    Q_OBJECT
public:
    Mpris(BuiltInPlayer& player, const platform::FileSystem& fs, const platform::Settings& settings,
          std::function<void()> raise, std::function<void()> quit, QObject* parent = nullptr);
    ~Mpris() override;

    static constexpr const char* serviceName = "org.mpris.MediaPlayer2.di3";
    // True once the name is held on the session bus.
    bool registered() const { return registered_; }

    // What the interfaces read and do (the adaptors in mpris.cpp call these).
    BuiltInPlayer& player() { return player_; }
    QString playbackStatus() const;
    qint64 positionUs() const;
    QVariantMap metadata() const;
    QDBusObjectPath trackId() const;
    void raise() const { raise_(); }
    void quit() const { quit_(); }
    // Plays the drive's file a file URI names (OpenUri).
    void open(const QUrl& uri);
    // Seeks to `us` microseconds and tells the bus (Seeked).
    void seekTo(qint64 us);

private:
    void changed(const QString& interface, const QVariantMap& properties);
    void streamChanged();

    BuiltInPlayer& player_;
    const platform::FileSystem& fs_;
    QByteArray codePage_;
    std::function<void()> raise_;
    std::function<void()> quit_;
    int track_ = 0; // counts the streams started: each gets a track id of its own
    MediaPlayer::PlayState state_ = MediaPlayer::PlayState::Stopped;
    bool registered_ = false;
};

} // namespace di3::playback
