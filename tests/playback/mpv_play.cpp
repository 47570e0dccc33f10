/*
 * Plays a file through libmpv with null audio and video outputs and counts how its entries fared.
 * The library comes from the program's settings; if it can't be loaded, the test fails and an
 * empty result returns. Otherwise one player is created, set up, run through its events and
 * destroyed.
 */
#include "mpv_play.h"

#include "platform/settings.h"
#include "playback/mpvlibrary.h"

#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <clocale>
#include <utility>

MpvOpened playWithMpv(const QString& hostPath) {
    QString why;
    const di3::playback::MpvLibrary* mpv = di3::playback::mpvLibrary(di3::platform::Settings().playerLibrary, why);
    EXPECT_NE(mpv, nullptr) << why.toStdString();
    if (!mpv)
        return {};
    // libmpv needs the "C" numeric locale, and mpv_create fails under one with another decimal
    // sign.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* h = mpv->create();
    for (const auto& [name, value] : {std::pair{"ao", "null"},
                                      {"ao-null-untimed", "yes"},
                                      {"vo", "null"},
                                      {"config", "no"},
                                      {"load-scripts", "no"},
                                      {"idle", "once"}})
        mpv->set_option_string(h, name, value);
    EXPECT_GE(mpv->initialize(h), 0);
    const QByteArray file = QFile::encodeName(hostPath);
    const char* command[] = {"loadfile", file.constData(), nullptr};
    EXPECT_GE(mpv->command(h, command), 0);
    MpvOpened opened;
    // The playlist's entries are opened one after the other; the player goes idle after the last one.
    const QDeadlineTimer deadline(60'000);
    // An idle event from before the first file would otherwise end the loop with nothing counted.
    bool started = false;
    while (!deadline.hasExpired()) {
        // Waits up to a second; a timeout yields an event that matches no branch, and the deadline
        // is checked again.
        const mpv_event* e = mpv->wait_event(h, 1.0);
        if (e->event_id == MPV_EVENT_START_FILE)
            started = true;
        else if (e->event_id == MPV_EVENT_FILE_LOADED)
            ++opened.loaded;
        else if (e->event_id == MPV_EVENT_END_FILE &&
                 static_cast<const mpv_event_end_file*>(e->data)->reason == MPV_END_FILE_REASON_ERROR)
            ++opened.failed;
        else if ((e->event_id == MPV_EVENT_IDLE && started) || e->event_id == MPV_EVENT_SHUTDOWN) {
            opened.ended = true;
            break;
        }
    }
    mpv->terminate_destroy(h);
    return opened;
}
