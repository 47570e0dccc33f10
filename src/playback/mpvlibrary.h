#pragma once

#include <mpv/client.h>

#include <QString>

namespace di3::playback {

// The libmpv client functions the media player calls, each as X(member, libmpv's name).
#define DI3_MPV_FUNCTIONS(X)                        \
    X(create, mpv_create)                           \
    X(initialize, mpv_initialize)                   \
    X(terminate_destroy, mpv_terminate_destroy)     \
    X(set_option, mpv_set_option)                   \
    X(set_option_string, mpv_set_option_string)     \
    X(set_property, mpv_set_property)               \
    X(get_property, mpv_get_property)               \
    X(command, mpv_command)                         \
    X(command_ret, mpv_command_ret)                 \
    X(free_node_contents, mpv_free_node_contents)   \
    X(free, mpv_free)                               \
    X(wait_event, mpv_wait_event)                   \
    X(set_wakeup_callback, mpv_set_wakeup_callback) \
    X(error_string, mpv_error_string)

// Those functions, resolved from the shared library when the first play needs them: the program does not
// link libmpv, so it starts without the player's libraries, and a machine without libmpv still runs the
// explorer.
struct MpvLibrary {
#define DI3_MPV_MEMBER(member, symbol) decltype(&::symbol) member;
    DI3_MPV_FUNCTIONS(DI3_MPV_MEMBER)
#undef DI3_MPV_MEMBER
};

// The library `name` (a soname such as "libmpv.so.2", or a path), loaded and resolved once per name and kept
// for the rest of the process. nullptr when it cannot be loaded, is of another major client API version or
// lacks a function; `why` then says so in the loader's words.
const MpvLibrary* mpvLibrary(const QString& name, QString& why);

} // namespace di3::playback
