#pragma once

#include <QStringView>

namespace di3::ui {

// The keys of the explorer's two image lists, in index order (1 ...): Ilistbt holds the skin pieces of the
// buttons, Ilist the icons of drives, folders, files and playlists (M3U8 and XSPF, of other systems, last).
inline constexpr QStringView kluce_ilistbt[] = {
    u"zavri1", u"pause1", u"pause2", u"play2", u"play1", u"minimize1", u"minimize2", u"zavri2",
    u"stop1",  u"stop2",  u"prev1",  u"next2", u"next1", u"prev2",     u"buton1",    u"buton2",
};

inline constexpr QStringView kluce_ilist[] = {
    u"disketa", u"winamp1", u"winamp2",    u"winamp3",  u"winamp4",       u"winamp5",       u"winamp6", u"winamp7",
    u"winamp8", u"winamp9", u"winamp10",   u"winamp11", u"winamp12",      u"cdrom",         u"zlozka",  u"disk",
    u"siet",    u"neviem",  u"zlozkaopen", u"ramdisk",  u"playlist_m3u8", u"playlist_xspf",
};

// The list windows' scroll bar pieces (their own Ilist) and the folder search's stop button.
inline constexpr QStringView kluce_posuvnika[] = {u"hornyhore1", u"hornyhore2", u"hornydole1", u"hornydole2",
                                                  u"iposuv"};
inline constexpr QStringView kluce_stop[] = {u"Istop1", u"Istop2"};

} // namespace di3::ui
