#pragma once

// TempDrives: a temporary folder tree mapped as drives, for tests on the real file system.
//
//   TempDrives t({"Music/Song.MP3", "Music/list.m3u=a.mp3\r\n", "Rock/", "D:Lists/x.pls"}, "ED");
//   di3::platform::FileSystem& fs = t.fs();      // E: -> <tmp>/e, D: -> <tmp>/d
//   fs.fileExists(u"E:\\music\\song.mp3"_s);     // true
//   QFile f(t.host(u"E:\\Music\\Song.MP3"_s));   // the host file, spelled exactly as given
//
// Tree entries: a path with '/' or '\' separators on the first drive, or "X:" + path on drive X (the "\"
// after the colon is optional); a trailing separator makes a folder; "=<bytes>" after the path gives a file
// its contents (everything after the first '='). Parent folders are created as needed.
// Each letter maps to <tmp>/<lower-case letter>, created empty. The folder is removed with the object.

#include "platform/platform.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <string_view>

class TempDrives {
public:
    explicit TempDrives(std::initializer_list<std::string_view> tree = {}, std::string_view letters = "E");
    // Removes the whole tree, also names that are not UTF-8 and folders a test made read-only.
    ~TempDrives();

    // The layer over these drives (made with makeFileSystem). Replaced by mapDrive().
    di3::platform::FileSystem& fs() { return *fs_; }
    // The settings fs() was made from: the drive table, the null audio output and no external players (each
    // player's registry value empty; a test of the look-up on PATH removes them).
    const di3::platform::Settings& settings() const { return settings_; }
    // Maps (or remaps) a letter to any host folder and makes a new fs(); earlier references become invalid.
    void mapDrive(QChar letter, const QString& hostFolder);

    // Adds tree entries as described above.
    void add(std::string_view entry);
    void file(const QString& drivePath, const QByteArray& bytes = {});
    void folder(const QString& drivePath);
    // A file whose drive path may hold host names' undecodable bytes (platform::hostText's lone surrogates),
    // made by its host bytes with the folders it needs, which file() cannot spell.
    void hostFile(const QString& drivePath, const QByteArray& bytes = {});
    // chmod of the host file or folder (for example 0444 read-only, 0 unreadable).
    void setMode(const QString& drivePath, int mode);

    // The host path of a drive path by plain text: the drive's folder, then the components as written
    // (no letter-case matching, no `..`). Use it to check the disk behind the layer's back.
    QString host(const QString& drivePath) const;
    // The drive's host folder; the temporary folder itself for a null letter.
    QString root(QChar letter = {}) const;
    bool exists(const QString& drivePath) const;
    QByteArray read(const QString& drivePath) const;

private:
    QTemporaryDir dir_;
    QChar first_;
    di3::platform::Settings settings_;
    std::unique_ptr<di3::platform::FileSystem> fs_;
};
