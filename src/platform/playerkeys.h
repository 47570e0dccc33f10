#pragma once

namespace di3::platform {

// The three external players the program looks up in the registry: 1 Winamp, 2 Windows Media Player,
// 3 Media Player 2. The shell answers these keys with stand-in players when the settings hold no value.
struct PlayerKey {
    const char16_t* root;
    const char16_t* key;
    const char16_t* value; // "" is the key's default value
    const char16_t* exe;   // the Windows program's file name
    bool valueIsFolder;    // Winamp's value is its install folder
};

inline constexpr PlayerKey playerKeys[] = {
    {u"HKEY_CURRENT_USER", u"Software\\winamp", u"", u"winamp.exe", true},
    {u"HKEY_LOCAL_MACHINE", u"SOFTWARE\\Microsoft\\Multimedia\\WMPlayer", u"Player.Path", u"wmplayer.exe", false},
    {u"HKEY_LOCAL_MACHINE", u"SOFTWARE\\Microsoft\\Multimedia\\MPlayer2", u"Player.Path", u"mplayer2.exe", false},
};

} // namespace di3::platform
