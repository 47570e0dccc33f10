#pragma once

#include "core/file_types.h"

#include <QStringView>

#include <array>
#include <cstddef>

namespace di3::ui {

namespace detail {

constexpr bool sameKey(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The skin's icons of drives, folders, files and playlists, in index order (1 ...).
inline constexpr QStringView skinIlist[] = {
    u"disketa", u"winamp1", u"winamp2", u"winamp3",  u"winamp4",    u"winamp5",  u"winamp6",
    u"winamp7", u"winamp8", u"winamp9", u"winamp10", u"winamp11",   u"winamp12", u"cdrom",
    u"zlozka",  u"disk",    u"siet",    u"neviem",   u"zlozkaopen", u"ramdisk",
};

constexpr bool isSkinIcon(QStringView key) {
    for (QStringView k : skinIlist)
        if (sameKey(k, key))
            return true;
    return false;
}

// Whether key is the icon of a type that the skin's own list lacks (of other systems' playlists, of the
// music types the settings add), and the first of the types' rows to name it.
constexpr bool isFirstExtraIcon(QStringView key, const void* row) {
    if (key.isEmpty() || isSkinIcon(key))
        return false;
    for (const core::PlaylistType& t : core::playlistTypes)
        if (sameKey(t.icon, key))
            return &t == row;
    for (const core::MusicType& t : core::musicTypes)
        if (sameKey(t.icon, key))
            return &t == row;
    return false;
}

constexpr std::size_t extraIconCount() {
    std::size_t n = 0;
    for (const core::PlaylistType& t : core::playlistTypes)
        n += isFirstExtraIcon(t.icon, &t);
    for (const core::MusicType& t : core::musicTypes)
        n += isFirstExtraIcon(t.icon, &t);
    return n;
}

} // namespace detail

// The keys of the explorer's two image lists, in index order (1 ...): Ilistbt holds the skin pieces of the
// buttons, Ilist the icons of drives, folders, files and playlists (those of the types that the skin's own
// list lacks last, in the tables' order: M3U8 and XSPF of other systems, then the music the settings add).
inline constexpr QStringView ilistbtKeys[] = {
    u"zavri1", u"pause1", u"pause2", u"play2", u"play1", u"minimize1", u"minimize2", u"zavri2",
    u"stop1",  u"stop2",  u"prev1",  u"next2", u"next1", u"prev2",     u"buton1",    u"buton2",
};

inline constexpr auto ilistKeys = [] {
    std::array<QStringView, std::size(detail::skinIlist) + detail::extraIconCount()> keys{};
    std::size_t n = 0;
    for (QStringView k : detail::skinIlist)
        keys[n++] = k;
    for (const core::PlaylistType& t : core::playlistTypes)
        if (detail::isFirstExtraIcon(t.icon, &t))
            keys[n++] = t.icon;
    for (const core::MusicType& t : core::musicTypes)
        if (detail::isFirstExtraIcon(t.icon, &t))
            keys[n++] = t.icon;
    return keys;
}();

// The list windows' scroll bar pieces (their own Ilist) and the folder search's stop button.
inline constexpr QStringView scrollBarKeys[] = {u"hornyhore1", u"hornyhore2", u"hornydole1", u"hornydole2",
                                                  u"iposuv"};
inline constexpr QStringView stopKeys[] = {u"Istop1", u"Istop2"};

} // namespace di3::ui
