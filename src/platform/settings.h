#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace di3::platform {

// The program's settings file: the drive table, the registry values and the text encodings.
// Read from DI3_CONFIG when set, else from the user's configuration folder; DI3_DRIVES ("C=/a;E=/b")
// replaces the drive table for one run.
struct Settings {
    QMap<QChar, QString> drives;       // upper-case letter -> host folder
    QHash<QString, QString> registry;  // "ROOT\Key\Path|ValueName" -> value ("" name: default value)
    QByteArray codePage = "windows-1250";      // 8-bit page for tags and non-UTF-8 playlists
    QByteArray playlistEncoding = "UTF-8";     // encoding of playlists the program writes
    QString audioOutput;                       // libmpv "ao" value; empty for libmpv's default
    QString playerLibrary = QStringLiteral("libmpv.so.2"); // loaded at the first play: a soname or a path
    QString makerWeb;                          // the about window's addresses
    QString makerMail;
    QMap<QChar, QString> labels;       // upper-case letter -> volume label shown in the drive list
    QStringList mediaTypes;            // the music types named by [media] types=, as written; empty: not set

    // DI3_CONFIG (or configFile()), then DI3_DRIVES; without any drive, defaultDrives().
    static Settings load();

    // The INI file read when DI3_CONFIG is not set: <XDG config folder>/di3/di3.ini.
    static QString configFile();
    // Reads one INI file; a missing or unreadable file gives the built-in values and no drives.
    static Settings loadFile(const QString& path);
    // Parses INI text. Sections and keys (case-insensitive):
    //   [drives]   C=/host/folder  (also "C:="; "~/" is the home folder; relative folders are taken
    //                               against baseFolder)
    //   [labels]   E=Hudba
    //   [registry] HKEY_CURRENT_USER\Software\winamp=C:\Program Files\Winamp      (the key's default value)
    //              HKLM\SOFTWARE\Microsoft\Multimedia\WMPlayer|Player.Path=C:\x\wmplayer.exe
    //              (HKCU and HKLM are accepted for the two roots; values are kept as written: the shell
    //              takes a value starting with "/" as a host path)
    //   [text]     codePage=windows-1250, playlistEncoding=UTF-8
    //   [audio]    output=null, library=libmpv.so.2
    //   [about]    web=..., mail=...
    //   [media]    types=mp3 wav wma flac  (names separated by spaces or commas; core::useMusicTypes takes them)
    // Lines starting with ';' or '#' are comments; a value in double quotes loses its quotes.
    static Settings parse(const QByteArray& ini, const QString& baseFolder = {});
    // "C=/a;E=/b" (the DI3_DRIVES form; "C:=/a" too); entries that are not a letter and a folder are skipped.
    static QMap<QChar, QString> parseDriveList(const QString& text);
    // C: = /, E: = the XDG music folder (else the home folder), then mounted removable, optical and network
    // volumes on the next free letters from D: on, in mount order.
    static QMap<QChar, QString> defaultDrives();
    // The registry key under which `registry` stores a value: "HKEY_CURRENT_USER\Software\winamp|".
    static QString registryKey(const QString& root, const QString& key, const QString& name);
};

} // namespace di3::platform
