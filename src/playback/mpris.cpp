/*
 * Puts the built-in player on the D-Bus session bus. Two adaptor objects, children of Mpris,
 * receive the bus calls and property reads and pass them to Mpris, which asks the player or makes
 * it act. In the other direction the player's signals reach Mpris, which builds the change
 * messages by hand and sends them. Transport presses and opening a file wait for the event loop,
 * while seeks and volume changes run inside the call. The play state and the track number are
 * updated only by the player's signals, which are connected once registration has succeeded.
 */
#include "playback/mpris.h"

#include "core/file_info_texts.h"
#include "core/file_types.h"
#include "core/id3.h"
#include "core/media.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/settings.h"
#include "platform/winpath.h"
#include "playback/builtinplayer.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <QUrl>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace di3::playback {

namespace {

const QString objectPath = u"/org/mpris/MediaPlayer2"_s;
const QString rootInterface = u"org.mpris.MediaPlayer2"_s;
// Has to equal the interface name in PlayerAdaptor's class info, because the hand-built signals
// name the interface with this text.
const QString playerInterface = u"org.mpris.MediaPlayer2.Player"_s;

// org.mpris.MediaPlayer2
class RootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    RootAdaptor(Mpris* m)
        : QDBusAbstractAdaptor(m)
        , m_(m) {}
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return u"DI3 vozavidavuv"_s; }
    QString desktopEntry() const { return u"di3"_s; }
    QStringList supportedUriSchemes() const { return {u"file"_s}; }
    // Several music types may share one MIME type, so duplicates are dropped; the two playlist
    // types are appended to the table's.
    QStringList supportedMimeTypes() const {
        QStringList types;
        for (const core::MusicType& t : core::musicTypes)
            if (t.inUse() && !types.contains(t.mime))
                types.append(t.mime.toString());
        return types << u"audio/x-mpegurl"_s << u"audio/x-scpls"_s;
    }

public Q_SLOTS:
    void Raise() { m_->raise(); }
    void Quit() { m_->quit(); }

private:
    Mpris* m_;
};

// org.mpris.MediaPlayer2.Player
class PlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canControl)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    PlayerAdaptor(Mpris* m)
        : QDBusAbstractAdaptor(m)
        , m_(m) {}
    QString playbackStatus() const { return m_->playbackStatus(); }
    double rate() const { return 1.0; }
    // Ignored: the rate is fixed, as the minimum and maximum are both 1.0 too.
    void setRate(double) {}
    QVariantMap metadata() const { return m_->metadata(); }
    double volume() const { return m_->player().volumeLevel(); }
    void setVolume(double v) { m_->player().setVolumeLevel(v); }
    qlonglong position() const { return m_->positionUs(); }
    // Stands behind all six Can... properties; being constant, they never need a change signal.
    bool canControl() const { return true; }

Q_SIGNALS:
    // Declared so that the interface describes it; seekTo() sends the actual message.
    void Seeked(qlonglong Position);

public Q_SLOTS:
    // Carried out once the call is answered: a press may show a message box (a selected file that is gone).
    void Play() { later(&BuiltInPlayer::remotePlay); }
    void Pause() { later(&BuiltInPlayer::remotePause); }
    // The choice between pause and play is made when the call arrives, not when the deferred press
    // runs.
    void PlayPause() {
        const bool playing = !m_->player().mp().fileName().isEmpty() && m_->playbackStatus() == u"Playing";
        later(playing ? &BuiltInPlayer::remotePause : &BuiltInPlayer::remotePlay);
    }
    void Stop() { later(&BuiltInPlayer::remoteStop); }
    void Next() { later(&BuiltInPlayer::remoteNext); }
    void Previous() { later(&BuiltInPlayer::remotePrevious); }
    // The offset is relative and may be negative: at 3000000 us an offset of -5000000 gives 0, not
    // -2000000.
    void Seek(qlonglong offset) {
        if (!m_->player().mp().fileName().isEmpty())
            m_->seekTo(std::max<qint64>(0, m_->positionUs() + offset));
    }
    // A request is dropped when its track id is no longer the current one, so a late call cannot
    // move the next track. The position must also lie within the track: with a duration of 200.5
    // s, up to 200500000.
    void SetPosition(const QDBusObjectPath& track, qlonglong position) {
        if (track == m_->trackId() && position >= 0 && position <= qint64(m_->player().mp().duration() * 1e6))
            m_->seekTo(position);
    }
    void OpenUri(const QString& uri) { m_->open(QUrl(uri)); }

private:
    void later(void (BuiltInPlayer::*press)()) {
        // Mpris is the timer's context object, so a press still waiting when it is destroyed is
        // dropped.
        QTimer::singleShot(0, m_, [m = m_, press] { (m->player().*press)(); });
    }

    Mpris* m_;
};

// Trimming makes a field of blanks empty, so metadata() replaces a blank title with the file name
// and leaves out a blank artist or album.
QString fieldText(const QString& field) {
    return core::shownField(field).trimmed();
}

} // namespace

Mpris::Mpris(BuiltInPlayer& player, const platform::FileSystem& fs, const platform::Settings& settings,
             std::function<void()> raise, std::function<void()> quit, QObject* parent)
    : QObject(parent)
    , player_(player)
    , fs_(fs)
    , codePage_(settings.codePage)
    , raise_(std::move(raise))
    , quit_(std::move(quit)) {
    // The adaptors must be children of the registered object for ExportAdaptors to find them;
    // Mpris also deletes them as their parent.
    new RootAdaptor(this);
    new PlayerAdaptor(this);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The object comes before the name, so a client that sees the name appear already finds the
    // object behind it.
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors))
        return;
    if (!bus.registerService(QString::fromLatin1(serviceName))) {
        bus.unregisterObject(objectPath);
        return;
    }
    registered_ = true;
    MediaPlayer& mp = player_.mp();
    connect(&mp, &MediaPlayer::playStateChange, this, [this](MediaPlayer::PlayState, MediaPlayer::PlayState novy) {
        // Stored before the signal is built, since playbackStatus() reads it.
        state_ = novy;
        changed(playerInterface, {{u"PlaybackStatus"_s, playbackStatus()}});
    });
    connect(&mp, &MediaPlayer::newStream, this, &Mpris::streamChanged);
    connect(&mp, &MediaPlayer::endOfStream, this, [this] {
        changed(playerInterface, {{u"PlaybackStatus"_s, playbackStatus()}});
    });
    connect(&player_, &BuiltInPlayer::volumeChanged, this, [this] {
        changed(playerInterface, {{u"Volume"_s, player_.volumeLevel()}});
    });
}

Mpris::~Mpris() {
    if (!registered_)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromLatin1(serviceName));
    bus.unregisterObject(objectPath);
}

QString Mpris::playbackStatus() const {
    // An empty path wins over the stored state, which may not have been updated yet while the file
    // is being closed.
    if (player_.mp().fileName().isEmpty())
        return u"Stopped"_s;
    switch (state_) {
    case MediaPlayer::PlayState::Playing:
        return u"Playing"_s;
    case MediaPlayer::PlayState::Paused:
        return u"Paused"_s;
    case MediaPlayer::PlayState::Stopped:
        break;
    }
    return u"Stopped"_s;
}

qint64 Mpris::positionUs() const {
    // Seconds become whole microseconds: 1.5 gives 1500000, and a negative position gives 0.
    return std::llround(std::max(0.0, player_.mp().currentPosition()) * 1e6);
}

QDBusObjectPath Mpris::trackId() const {
    // No stream has started yet; the first one makes the number 1.
    if (track_ == 0)
        return QDBusObjectPath(u"/org/mpris/MediaPlayer2/TrackList/NoTrack"_s);
    return QDBusObjectPath(u"/org/mpris/MediaPlayer2/di3/track/"_s + QString::number(track_));
}

// Title, artist and album from the file's tag as the information window shows it (the component's texts for a
// playlist's entry), the length
// and the host file's URI.
QVariantMap Mpris::metadata() const {
    const QString file = player_.mp().fileName();
    QVariantMap m{{u"mpris:trackid"_s, QVariant::fromValue(trackId())}};
    if (file.isEmpty())
        return m;
    QString title, artist, album;
    if (core::isPlaylistPath(platform::lowerText(file))) {
        // The path names the list, not the entry that plays, so the texts come from the player. An
        // unreadable text counts as empty, and the album stays empty.
        title = player_.mp().mediaInfo(MediaPlayer::MediaInfo::ClipTitle).value_or(QString());
        artist = player_.mp().mediaInfo(MediaPlayer::MediaInfo::ClipAuthor).value_or(QString());
    } else {
        const core::Id3Tag tag = core::shownTag(fs_, file, codePage_);
        title = fieldText(tag.titul);
        artist = fieldText(tag.autor);
        album = fieldText(tag.album);
    }
    m.insert(u"xesam:title"_s, title.isEmpty() ? winpath::fileName(file) : title);
    if (!artist.isEmpty())
        m.insert(u"xesam:artist"_s, QStringList{artist});
    if (!album.isEmpty())
        m.insert(u"xesam:album"_s, album);
    // An unknown length is 0 and is left out.
    const double length = player_.mp().duration();
    if (length > 0)
        m.insert(u"mpris:length"_s, qint64(std::llround(length * 1e6)));
    // The host's raw bytes are percent-encoded, keeping the slashes, so names that are not valid
    // UTF-8 survive; "a b.mp3" ends in "a%20b.mp3".
    if (const auto host = fs_.hostPath(file))
        m.insert(u"xesam:url"_s,
                 QString::fromLatin1(
                     QUrl::fromEncoded("file://" + platform::hostBytes(*host).toPercentEncoding("/")).toEncoded()));
    return m;
}

// As the command "hraj:": a file URI of a drive's existing file plays; anything else does nothing.
void Mpris::open(const QUrl& uri) {
    if (!uri.isLocalFile() || !(uri.host().isEmpty() || uri.host() == u"localhost"))
        return;
    // The reverse of the URI in metadata(): the path is taken still encoded and decoded to bytes,
    // so no byte is lost before the conversion to host text.
    const auto path =
        fs_.drivePath(platform::hostText(QByteArray::fromPercentEncoding(uri.path(QUrl::FullyEncoded).toLatin1())));
    if (path && fs_.fileExists(*path))
        QTimer::singleShot(0, this, [this, p = *path] { player_.playFile(p); });
}

void Mpris::seekTo(qint64 us) {
    player_.mp().setCurrentPosition(double(us) / 1e6);
    QDBusMessage seeked = QDBusMessage::createSignal(objectPath, playerInterface, u"Seeked"_s);
    // Reports the position read back from the player, not the one requested.
    seeked << qlonglong(positionUs());
    QDBusConnection::sessionBus().send(seeked);
}

void Mpris::streamChanged() {
    // Counted first, because metadata() includes the track id.
    ++track_;
    changed(playerInterface, {{u"Metadata"_s, metadata()}, {u"PlaybackStatus"_s, playbackStatus()}});
}

void Mpris::changed(const QString& interface, const QVariantMap& properties) {
    QDBusMessage signal =
        QDBusMessage::createSignal(objectPath, u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s);
    // The empty list is that of properties changed without a value; here the new values are always
    // sent along.
    signal << interface << properties << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

} // namespace di3::playback

#include "mpris.moc"
