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

// The playlist types' icons that the skin's own list lacks (those of other systems).
constexpr std::size_t extraIconCount() {
    std::size_t n = 0;
    for (const core::PlaylistType& t : core::playlistTypes)
        n += !t.icon.isEmpty() && !isSkinIcon(t.icon);
    return n;
}

} // namespace detail

// The keys of the explorer's two image lists, in index order (1 ...): Ilistbt holds the skin pieces of the
// buttons, Ilist the icons of drives, folders, files and playlists (those of the playlist types that the
// skin's own list lacks, M3U8 and XSPF of other systems, last, in the table's order).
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
        if (!t.icon.isEmpty() && !detail::isSkinIcon(t.icon))
            keys[n++] = t.icon;
    return keys;
}();

// The list windows' scroll bar pieces (their own Ilist) and the folder search's stop button.
inline constexpr QStringView scrollBarKeys[] = {u"hornyhore1", u"hornyhore2", u"hornydole1", u"hornydole2",
                                                  u"iposuv"};
inline constexpr QStringView stopKeys[] = {u"Istop1", u"Istop2"};

} // namespace di3::ui
