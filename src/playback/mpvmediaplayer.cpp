#include "playback/mpvmediaplayer.h"

#include "core/file_info_texts.h"
#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/settings.h"
#include "playback/mpvlibrary.h"
#include "playback/mpvvolume.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <clocale>

namespace di3::playback {

namespace {

// The entry id libmpv's "loadfile" gave the new playlist entry; -1 when it did not add one.
std::int64_t loadFile(const MpvLibrary& lib, mpv_handle* mpv, const QString& hostPath, bool first) {
    // Absolute, so that libmpv never takes a name for a URL, an option or "-" (its standard input).
    const QByteArray file = di3::platform::hostBytes(QFileInfo(hostPath).absoluteFilePath());
    const char* args[] = {"loadfile", file.constData(), first ? "replace" : "append", nullptr};
    mpv_node result;
    if (lib.command_ret(mpv, args, &result) < 0)
        return -1;
    std::int64_t id = -1;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list* map = result.u.list;
        for (int i = 0; i < map->num; ++i) {
            if (qstrcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
                id = map->values[i].u.int64;
        }
    }
    lib.free_node_contents(&result);
    return id;
}

void command(const MpvLibrary& lib, mpv_handle* mpv, const char* name) {
    const char* args[] = {name, nullptr};
    lib.command(mpv, args);
}

} // namespace

MpvMediaPlayer::MpvMediaPlayer(const platform::FileSystem& fs, const platform::Settings& settings, QObject* parent)
    : MediaPlayer(parent)
    , fs_(fs)
    , audioOutput_(settings.audioOutput)
    , codePage_(settings.codePage)
    , libraryName_(settings.playerLibrary) {}

MpvMediaPlayer::~MpvMediaPlayer() {
    if (!mpv_)
        return;
    // Once this returns, libmpv's thread no longer calls wakeup() for this object.
    lib_->set_wakeup_callback(mpv_, nullptr, nullptr);
    lib_->terminate_destroy(mpv_);
}

QString MpvMediaPlayer::fileName() const {
    return fileName_;
}

void MpvMediaPlayer::setFileName(const QString& path) {
    fileName_ = path;
    open();
}

void MpvMediaPlayer::play() {
    if (!active_) {
        if (!fileName_.isEmpty())
            open();
        return;
    }
    stopped_ = false;
    setPaused(false);
    updatePlayState();
}

void MpvMediaPlayer::pause() {
    if (!active_)
        return;
    setPaused(true);
    updatePlayState();
}

void MpvMediaPlayer::stop() {
    if (!active_)
        return;
    stopped_ = true;
    setPaused(true);
    updatePlayState();
}

void MpvMediaPlayer::previous() {
    step("playlist-prev", false);
}

void MpvMediaPlayer::next() {
    step("playlist-next", true);
}

double MpvMediaPlayer::duration() const {
    return loaded_ ? std::max(0.0, doubleProperty("duration")) : 0.0;
}

double MpvMediaPlayer::currentPosition() const {
    // time-pos is briefly negative while libmpv switches between playlist entries.
    return loaded_ ? std::max(0.0, doubleProperty("time-pos")) : 0.0;
}

void MpvMediaPlayer::setCurrentPosition(double seconds) {
    if (!loaded_)
        return;
    double position = std::max(0.0, seconds);
    lib_->set_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &position);
}

void MpvMediaPlayer::setVolume(int hundredthsOfDecibel) {
    volume_ = hundredthsOfDecibel;
    if (!mpv_)
        return;
    double volume = mpvVolume(volume_);
    lib_->set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &volume);
}

std::optional<QString> MpvMediaPlayer::mediaInfo(MediaInfo kind) const {
    if (!loaded_)
        return std::nullopt;
    // As the information window: the ID3v1 tag, else the other tags it fills its fields from.
    if (const auto entry = entries_.constFind(currentEntryId_); entry != entries_.cend()) {
        if (shownTagEntryId_ != currentEntryId_) {
            shownTag_ = core::shownTag(fs_, entry->drivePath, codePage_);
            shownTagEntryId_ = currentEntryId_;
        }
        if (shownTag_ != core::Id3Tag{})
            return core::shownField(kind == MediaInfo::ClipAuthor ? shownTag_.autor : shownTag_.titul).trimmed();
    }
    // A file whose tags neither reads: what libmpv found.
    // FFmpeg names the author "artist"; some containers keep "author".
    const std::initializer_list<const char*> authorKeys = {"metadata/by-key/artist", "metadata/by-key/author"};
    const std::initializer_list<const char*> titleKeys = {"metadata/by-key/title"};
    for (const char* key : kind == MediaInfo::ClipAuthor ? authorKeys : titleKeys) {
        if (const std::optional<QByteArray> value = stringProperty(key))
            return core::decodeTagText(*value, codePage_);
    }
    return QString();
}

QString MpvMediaPlayer::errorDescription() const {
    return error_;
}

void MpvMediaPlayer::wakeup(void* self) {
    auto* player = static_cast<MpvMediaPlayer*>(self);
    if (!player->wakeupPending_.exchange(true))
        QMetaObject::invokeMethod(player, &MpvMediaPlayer::drainEvents, Qt::QueuedConnection);
}

std::optional<QString> MpvMediaPlayer::ensureCreated() {
    if (mpv_)
        return std::nullopt;
    QString why;
    const MpvLibrary* lib = mpvLibrary(libraryName_, why);
    if (!lib)
        return describe(Failure::PlayerLibrary, why);
    // libmpv refuses to start under a locale whose decimal separator is not a point.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* mpv = lib->create();
    if (!mpv)
        return describe(Failure::PlayerUnavailable);
    const auto option = [lib, mpv](const char* name, const char* value) { lib->set_option_string(mpv, name, value); };
    if (audioOutput_.isEmpty()) {
        option("audio-fallback-to-null", "yes"); // a machine without a sound device still plays, silently
    } else if (lib->set_option_string(mpv, "ao", audioOutput_.toUtf8().constData()) < 0) {
        // A value libmpv cannot parse. An output it parses but cannot open fails the file when it plays; neither
        // falls back to another output behind the settings' back.
        lib->terminate_destroy(mpv);
        return describe(Failure::AudioOutput);
    }
    // Audio only, no window, no input handling, nothing loaded behind the program's back.
    option("vid", "no");
    option("vo", "null");
    option("audio-display", "no");
    option("idle", "yes");
    option("keep-open", "no");
    option("input-default-bindings", "no");
    option("input-vo-keyboard", "no");
    option("osc", "no");
    option("ytdl", "no");
    option("load-scripts", "no");
    option("load-stats-overlay", "no");
    option("load-osd-console", "no");
    option("load-auto-profiles", "no");
    option("resume-playback", "no");
    option("audio-file-auto", "no");
    option("sub-auto", "no");
    double volume = mpvVolume(volume_);
    lib->set_option(mpv, "volume", MPV_FORMAT_DOUBLE, &volume);
    if (lib->initialize(mpv) < 0) {
        lib->terminate_destroy(mpv);
        return describe(Failure::PlayerUnavailable);
    }
    lib->set_wakeup_callback(mpv, &MpvMediaPlayer::wakeup, this);
    lib_ = lib;
    mpv_ = mpv;
    return std::nullopt;
}

void MpvMediaPlayer::open() {
    if (fileName_.isEmpty()) {
        close();
        return;
    }
    if (const std::optional<QString> failure = ensureCreated()) {
        reportLater(*failure);
        return;
    }
    const PlayQueue queue = buildPlayQueue(fs_, fileName_, codePage_);
    if (queue.failure) {
        close();
        reportLater(describe(*queue.failure));
        return;
    }
    entries_.clear();
    lastEntryId_ = -1;
    currentEntryId_ = -1;
    loaded_ = false;
    // Replacing a queue that plays is no pause in playing; a queue started from rest plays once it opens.
    started_ = active_ && started_;
    stopped_ = false;
    setPaused(false);
    for (const QueueEntry& entry : queue.entries) {
        const std::int64_t id = loadFile(*lib_, mpv_, entry.hostPath, entries_.isEmpty());
        if (id < 0)
            continue;
        entries_.insert(id, entry);
        lastEntryId_ = id;
    }
    if (entries_.isEmpty()) {
        close();
        reportLater(describe(Failure::OpenFailed));
        return;
    }
    active_ = true;
    updatePlayState();
}

void MpvMediaPlayer::close() {
    if (mpv_ && active_)
        command(*lib_, mpv_, "stop");
    entries_.clear();
    lastEntryId_ = -1;
    currentEntryId_ = -1;
    active_ = false;
    loaded_ = false;
    started_ = false;
    stopped_ = false;
    updatePlayState();
}

void MpvMediaPlayer::step(const char* name, bool forward) {
    if (!active_)
        return;
    std::int64_t position = -1;
    std::int64_t count = 0;
    lib_->get_property(mpv_, "playlist-pos", MPV_FORMAT_INT64, &position);
    lib_->get_property(mpv_, "playlist-count", MPV_FORMAT_INT64, &count);
    if (position < 0 || (forward ? position + 1 >= count : position == 0))
        return;
    stopped_ = false;
    setPaused(false);
    command(*lib_, mpv_, name);
    updatePlayState();
}

void MpvMediaPlayer::setPaused(bool paused) {
    paused_ = paused;
    int flag = paused ? 1 : 0;
    lib_->set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvMediaPlayer::drainEvents() {
    wakeupPending_ = false;
    // A handler of one of our events may run a nested event loop that drains again, or delete this object.
    const QPointer<MpvMediaPlayer> alive(this);
    while (alive) {
        const mpv_event* event = lib_->wait_event(mpv_, 0);
        switch (event->event_id) {
        case MPV_EVENT_NONE:
            return;
        case MPV_EVENT_START_FILE:
            currentEntryId_ = static_cast<const mpv_event_start_file*>(event->data)->playlist_entry_id;
            break;
        case MPV_EVENT_FILE_LOADED:
            if (entries_.contains(currentEntryId_)) {
                loaded_ = true;
                started_ = true;
                updatePlayState();
                if (alive)
                    Q_EMIT newStream();
            }
            break;
        case MPV_EVENT_END_FILE: {
            // Copied: the event's memory is reused by the next mpv_wait_event, maybe inside a nested loop.
            const mpv_event_end_file end = *static_cast<const mpv_event_end_file*>(event->data);
            handleEndFile(end);
            break;
        }
        default:
            break;
        }
    }
}

void MpvMediaPlayer::handleEndFile(const mpv_event_end_file& end) {
    if (!entries_.contains(end.playlist_entry_id))
        return; // an entry of a queue that has been replaced
    if (end.playlist_entry_id == currentEntryId_)
        loaded_ = false;
    const bool last = end.playlist_entry_id == lastEntryId_;
    switch (end.reason) {
    case MPV_END_FILE_REASON_EOF:
        if (last) {
            active_ = false;
            updatePlayState();
            Q_EMIT endOfStream();
        }
        break;
    case MPV_END_FILE_REASON_ERROR:
        entryFailed(end.error, end.playlist_entry_id);
        if (last)
            active_ = false;
        updatePlayState();
        Q_EMIT error();
        break;
    case MPV_END_FILE_REASON_REDIRECT:
        // libmpv read the entry as a playlist of its own and put its entries in its place.
        for (int i = 0; i < end.playlist_insert_num_entries; ++i)
            entries_.insert(end.playlist_insert_id + i, QueueEntry{});
        if (last && end.playlist_insert_num_entries > 0) {
            lastEntryId_ = end.playlist_insert_id + end.playlist_insert_num_entries - 1;
        } else if (last) {
            active_ = false;
            error_ = describe(Failure::EmptyPlaylist);
            updatePlayState();
            Q_EMIT error();
        }
        break;
    default:
        break;
    }
}

void MpvMediaPlayer::entryFailed(int mpvError, std::int64_t entryId) {
    const QueueEntry entry = entries_.value(entryId);
    Failure failure = failureFromMpv(mpvError);
    // libmpv says only "loading failed" for a missing or unreadable file.
    if (failure == Failure::OpenFailed && !entry.drivePath.isEmpty()) {
        QByteArray probe;
        if (!fs_.fileExists(entry.drivePath))
            failure = Failure::FileNotFound;
        else if (!fs_.readTail(entry.drivePath, 1, probe).ok())
            failure = Failure::FileUnreadable;
    }
    error_ = describe(failure, QString::fromUtf8(lib_->error_string(mpvError)));
}

void MpvMediaPlayer::reportLater(const QString& text) {
    // Like libmpv's own failures, this one reaches the caller from the event loop, not inside its request.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            error_ = text;
            Q_EMIT error();
        },
        Qt::QueuedConnection);
}

void MpvMediaPlayer::updatePlayState() {
    const PlayState state = currentState();
    if (state == state_)
        return;
    const PlayState old = state_;
    state_ = state;
    Q_EMIT playStateChange(old, state);
}

MediaPlayer::PlayState MpvMediaPlayer::currentState() const {
    if (!active_ || !started_ || stopped_)
        return PlayState::Stopped;
    return paused_ ? PlayState::Paused : PlayState::Playing;
}

double MpvMediaPlayer::doubleProperty(const char* name) const {
    double value = 0.0;
    if (lib_->get_property(mpv_, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return 0.0;
    return value;
}

std::optional<QByteArray> MpvMediaPlayer::stringProperty(const char* name) const {
    char* value = nullptr;
    if (lib_->get_property(mpv_, name, MPV_FORMAT_STRING, &value) < 0 || !value)
        return std::nullopt;
    QByteArray bytes(value);
    lib_->free(value);
    return bytes;
}

} // namespace di3::playback
