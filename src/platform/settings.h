#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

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
    QString makerWeb;                          // the about window's addresses
    QString makerMail;

    static Settings load();
};

} // namespace di3::platform
