#pragma once

#include <QString>

namespace di3::playback {

// Why opening or playing failed, as the error event reports it.
enum class Failure {
    FileNotFound,
    FileUnreadable,
    NotAudio,       // a format the decoders do not know
    NoSound,        // a known format without an audio stream
    OpenFailed,     // opening failed for another reason
    AudioOutput,    // the sound output could not be started
    NoDrive,        // the path names no drive or cannot be expressed on the host
    EmptyPlaylist,  // a playlist without a single existing file
    PlayerUnavailable,
    PlayerLibrary,  // the player's shared library cannot be loaded; detail carries the loader's reason
    Other,          // detail carries libmpv's own wording
};

// The readable description of a failure, padded with a space on each side.
QString describe(Failure failure, const QString& detail = {});

// The failure that an error code of libmpv (MPV_ERROR_...) stands for.
Failure failureFromMpv(int mpvError);

} // namespace di3::playback
