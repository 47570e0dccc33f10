/*
 * Turns libmpv's error codes into failures and failures into the Slovak sentences the user reads.
 * An error code passes through failureFromMpv first, and its result then goes to describe, with
 * the library's wording as the detail. Neither function keeps any state.
 */
#include "playback/failure.h"

#include <mpv/client.h>

namespace di3::playback {

QString describe(Failure failure, const QString& detail) {
    QString text;
    // There is no default, so a new Failure needs its own case here; without one the result would
    // be just the two padding spaces.
    switch (failure) {
    case Failure::FileNotFound: text = QStringLiteral("Súbor sa nenašiel."); break;
    case Failure::FileUnreadable: text = QStringLiteral("Súbor sa nedá čítať."); break;
    case Failure::NotAudio: text = QStringLiteral("Súbor nie je zvukový alebo jeho formát nie je podporovaný."); break;
    case Failure::NoSound: text = QStringLiteral("Súbor neobsahuje zvuk."); break;
    case Failure::OpenFailed: text = QStringLiteral("Súbor sa nepodarilo otvoriť."); break;
    case Failure::AudioOutput: text = QStringLiteral("Zvukový výstup sa nepodarilo spustiť."); break;
    case Failure::NoDrive: text = QStringLiteral("Jednotka alebo cesta neexistuje."); break;
    case Failure::EmptyPlaylist: text = QStringLiteral("Zoznam skladieb neobsahuje žiadny existujúci súbor."); break;
    case Failure::PlayerUnavailable: text = QStringLiteral("Prehrávač sa nepodarilo spustiť."); break;
    case Failure::PlayerLibrary:
        text = QStringLiteral("Knižnicu prehrávača sa nepodarilo načítať (%1).").arg(detail);
        break;
    case Failure::Other:
        // Without a detail the brackets are left out too; with "x" the sentence ends in "(x).".
        text = detail.isEmpty() ? QStringLiteral("Prehrávanie zlyhalo.")
                                : QStringLiteral("Prehrávanie zlyhalo (%1).").arg(detail);
        break;
    }
    return u' ' + text + u' ';
}

Failure failureFromMpv(int mpvError) {
    switch (mpvError) {
    case MPV_ERROR_UNKNOWN_FORMAT: return Failure::NotAudio;
    case MPV_ERROR_NOTHING_TO_PLAY: return Failure::NoSound;
    // This code is coarse: MpvMediaPlayer::entryFailed probes the file afterwards and may narrow
    // it to FileNotFound or FileUnreadable.
    case MPV_ERROR_LOADING_FAILED: return Failure::OpenFailed;
    case MPV_ERROR_AO_INIT_FAILED: return Failure::AudioOutput;
    default: return Failure::Other;
    }
}

} // namespace di3::playback
