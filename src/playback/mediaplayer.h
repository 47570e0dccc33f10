#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace di3::playback {

// The embedded media player: one file or playlist at a time, never shown. Paths are drive paths
// ("E:\Rock\a.mp3"). Every event is delivered on the thread that owns the object (the GUI thread): a play state
// change that a request causes is raised inside that request, everything else from the event loop.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    // Play states; the explorer only ever asks whether a state is Playing.
    enum class PlayState { Stopped, Paused, Playing };
    Q_ENUM(PlayState)

    // The texts that mediaInfo() can be asked for.
    enum class MediaInfo { ClipAuthor, ClipTitle };
    Q_ENUM(MediaInfo)

    using QObject::QObject;

    // The last path written, "" when none. Writing a path opens that file and starts it at once; writing ""
    // closes the open file.
    virtual QString fileName() const = 0;
    virtual void setFileName(const QString& path) = 0;

    // Resumes after a pause or a stop, or plays the current file again after it has ended.
    virtual void play() = 0;
    // Pauses; play resumes at the same place.
    virtual void pause() = 0;
    // Stops without rewinding: the caller writes the position 0 so that the next play starts at the beginning.
    virtual void stop() = 0;
    // Step within the playlist that is open, and play the new entry also after a pause or a stop; nothing
    // happens at the playlist's ends or with a single file open.
    virtual void previous() = 0;
    virtual void next() = 0;

    // Seconds; 0 when nothing is open.
    virtual double duration() const = 0;
    virtual double currentPosition() const = 0;
    // Seeks; nothing happens when no file is open.
    virtual void setCurrentPosition(double seconds) = 0;

    // Hundredths of a decibel: 0 is full volume, -4000 is 40 dB quieter. Kept for every later file.
    virtual void setVolume(int hundredthsOfDecibel) = 0;

    // The text stored in the open file, "" when there is none; nullopt when it cannot be read (no file open).
    virtual std::optional<QString> mediaInfo(MediaInfo kind) const = 0;

    // The last failure as a sentence padded with a space on each side, so that it reads well between the
    // texts a caller puts around it.
    virtual QString errorDescription() const = 0;

Q_SIGNALS:
    // The open file, or the last entry of the open playlist, has played to its end.
    void endOfStream();
    // Opening or playing failed; errorDescription() says why.
    void error();
    // A newly opened file (or playlist entry) has started.
    void newStream();
    void playStateChange(di3::playback::MediaPlayer::PlayState oldState,
                         di3::playback::MediaPlayer::PlayState newState);
};

} // namespace di3::playback
