#pragma once

// Drive D: of album folders of 1,000 tracks each, the files' bytes given by the caller, and the Windows
// playlist D:\lists\big.m3u naming every track by its absolute drive path.

#include "core/media.h"
#include "platform/platform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

struct MusicCollection {
    QTemporaryDir dir;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::vector<QByteArray> host; // each track's host path, in the playlist's order

    QString root() const { return dir.path() + QStringLiteral("/d"); }

    // With capitals the playlist spells the folders in capitals, as playlists made on Windows often do.
    MusicCollection(int entries, const std::function<QByteArray(int)>& bytes, bool capitals = false) {
        QByteArray text;
        for (int i = 0; i < entries; ++i) {
            const QString folder = QStringLiteral("Music/Artist %1/Album").arg(i / 1000, 2, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("Track %1.mp3").arg(i);
            const QString file = root() + u'/' + folder + u'/' + name;
            if (i % 1000 == 0)
                QDir().mkpath(root() + u'/' + folder);
            const QByteArray content = bytes(i);
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
                std::abort();
            host.push_back(QFile::encodeName(file));
            const QString written = capitals ? folder.toUpper() : folder;
            text += (u"D:\\" + QString(written).replace(u'/', u'\\') + u'\\' + name).toUtf8() + "\r\n";
        }
        QDir().mkpath(root() + QStringLiteral("/lists"));
        QFile list(root() + QStringLiteral("/lists/big.m3u"));
        if (!list.open(QIODevice::WriteOnly) || list.write(text) != text.size())
            std::abort();
        di3::platform::Settings settings;
        settings.drives.insert(u'D', root());
        fs = di3::platform::makeFileSystem(settings);
        di3::core::inicializacia();
    }
};
