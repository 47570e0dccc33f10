#pragma once

#include "platform/fserror.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace di3::platform {
class FileSystem;
class PathLookup;
}

namespace di3::core {

// What distinguishes the three places that read playlists. There is one reading engine; these are its
// parameters.
struct ReaderForm {
    enum class EntryTest { Listing, Editor };
    enum class PrefixRemoval { AtResolution, AtOnce };
    enum class Resolution { Folder, Import };

    EntryTest entryTest;
    bool asxExtraction;          // applied to every line before the entry test
    QStringView prefixPattern;   // "file*=*" or "File*=*"
    bool prefixLowerCase;        // match the prefix pattern on the lower-cased text
    PrefixRemoval prefixRemoval; // at resolution time, or on the line at once (becoming the entry text)
    Resolution resolution;
};

// The explorer's file list.
extern const ReaderForm explorerReader;
// The editor loading a playlist.
extern const ReaderForm editorReader;
// The editor importing a dropped playlist.
extern const ReaderForm importReader;

struct PlaylistEntry {
    int number = 0; // 1, 2, 3 ... in the order lines pass the entry test; not limited to 16 bits
    QString text;   // the line after the reader's rewriting at read time
};

struct PlaylistRead {
    platform::FsError error; // set when the file could not be read; then there are no entries
    QList<PlaylistEntry> entries;
    bool readable() const { return error.ok(); }
};

// The lines of a playlist text. A line ends at CR LF, LF or a lone CR; the line end is not part of it.
// Lines are not trimmed; a last line without a line end counts, an empty text has no lines.
QStringList splitLines(const QString& text);

// The entries of a playlist's text / bytes (decoded as decodePlaylist does) for one reader.
QList<PlaylistEntry> parsePlaylist(const QString& text, const ReaderForm& form);
QList<PlaylistEntry> parsePlaylist(const QByteArray& bytes, const ReaderForm& form, const QByteArray& codePage);

// Playlists above this size are not read (error 7, out of memory) rather than risk exhausting memory.
inline constexpr qint64 maxPlaylistBytes = qint64(64) * 1024 * 1024;

// Reads the playlist at path. A file that cannot be read (vanished, no access, too large) gives its error
// and no entries, so a caller can tell it from a file without entries.
PlaylistRead readPlaylist(const platform::FileSystem& fs, const QString& path, const ReaderForm& form,
                          const QByteArray& codePage);

// The folder entries of a playlist are resolved against: its parent folder with a trailing backslash.
QString playlistFolder(const QString& playlistPath);

// An entry text turned into an absolute path by the reader's rules (prefix removal at resolution time,
// then folder or import resolution), before the existence check.
QString resolveEntry(const QString& entryText, const QString& folder, const ReaderForm& form);

// resolveEntry followed by the existence check: "" for an invalid link.
QString resolvedPath(const platform::FileSystem& fs, const QString& entryText, const QString& folder,
                     const ReaderForm& form);
QString resolvedPath(platform::PathLookup& lookup, const QString& entryText, const QString& folder,
                     const ReaderForm& form);

} // namespace di3::core
