#pragma once

#include "core/playlist_formats.h"
#include "platform/fserror.h"
#include "platform/pathlookup.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace di3::platform {
class FileSystem;
}

namespace di3::core {

// What distinguishes the three places that read playlists. There is one reading engine; these are its
// parameters.
struct ReaderForm {
    enum class EntryTest { Listing, Editor };
    enum class PrefixRemoval { AtResolution, AtOnce };

    EntryTest entryTest;
    bool asxExtraction;          // applied to every line before the entry test
    QStringView prefixPattern;   // "file*=*" or "File*=*"
    bool prefixLowerCase;        // match the prefix pattern on the lower-cased text
    PrefixRemoval prefixRemoval; // at resolution time, or on the line at once (becoming the entry text)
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

// The entries of one playlist, kept compactly: the texts side by side in pieces of a megabyte, one byte a
// character where every character of a text is below U+0100 (as a playlist's paths mostly are), else two,
// so that a playlist's entries take about what its file does. Entry i (from 0) is numbered i + 1; reading
// it gives its text, which stays valid on its own.
class PlaylistEntries {
public:
    PlaylistEntries() = default;
    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    QString textAt(qsizetype i) const;
    PlaylistEntry operator[](qsizetype i) const { return {int(i + 1), textAt(i)}; }

    class const_iterator {
    public:
        const_iterator(const PlaylistEntries* entries, qsizetype i)
            : entries_(entries)
            , i_(i) {}
        PlaylistEntry operator*() const { return (*entries_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        const PlaylistEntries* entries_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Adds an entry of this text after the others; a text of a megabyte or more is kept as it is, shared.
    void append(QStringView text);
    void append(const QString& text);
    // The entries below `below` are read no more: the memory of their texts goes, for an operation that
    // takes the entries in their order and holds its own output meanwhile. They must not be read again.
    void release(qsizetype below);

private:
    struct Span {
        quint32 start; // the piece (from bit pieceBits up) and the byte in it; see maxPlaylistBytes
        quint32 size;  // in characters, with wideText set for two bytes a character
    };
    static constexpr quint32 wideText = quint32(1) << 31;
    static constexpr quint32 ownText = quint32(1) << 30; // start is the index of its own string in own_
    static constexpr qsizetype longText = qsizetype(1) << 20;
    // A piece holds a megabyte of texts, or one longer text; texts are stored in order, piece after piece.
    static constexpr int pieceBits = 20;
    static constexpr qsizetype pieceSize = qsizetype(1) << pieceBits;
    // Spans are kept in blocks of a fixed size, so that a growing list never copies them.
    static constexpr int blockBits = 16;
    static constexpr qsizetype blockSize = qsizetype(1) << blockBits;
    Span stored(QStringView text);
    void appendSpan(Span s);
    Span& spanAt(qsizetype i) { return blocks_[i >> blockBits][i & (blockSize - 1)]; }
    const Span& spanAt(qsizetype i) const { return blocks_[i >> blockBits][i & (blockSize - 1)]; }

    QList<QByteArray> pieces_;
    QList<QString> own_; // the long texts
    QList<QList<Span>> blocks_;
    qsizetype size_ = 0;
    qsizetype releasedPieces_ = 0;
    qsizetype releasedBlocks_ = 0;
};

struct PlaylistRead {
    platform::FsError error; // set when the file could not be read; then there are no entries
    PlaylistEntries entries;
    bool wellFormed = true; // false for an XSPF file that is not well-formed XML (entries before the fault)
    // false for a file with no entry whose text holds what no text does (NUL, U+FFFD): binary data, or
    // text in an encoding without its byte-order mark (UTF-16 without one)
    bool textual = true;
    bool readable() const { return error.ok(); }
};

// The entries of a playlist's text / bytes (decoded as decodePlaylist does) for one reader. A line ends at
// CR LF, LF or a lone CR and is not trimmed; an empty line is no entry. In M3U8 a line starting with "#" is
// a comment, never an entry (XSPF is not lines: see readPlaylist).
PlaylistEntries parsePlaylist(const QString& text, const ReaderForm& form,
                              PlaylistFormat format = PlaylistFormat::Windows);
PlaylistEntries parsePlaylist(const QByteArray& bytes, const ReaderForm& form, const QByteArray& codePage);

// A playlist line that is a "file:" URI: uri, the URI's part of the line (all of it, or what follows the
// prefix the reader removes, as in "File1=file:///m/a.mp3"), and path, the path it names (fileUriPath).
struct FileUriLine {
    QStringView uri;
    QString path;
};
// The one reading of "file:" URI lines for every reader (the explorer's, the editor's, the import's): nullopt
// for a line of a format whose lines are no URIs (readsFileUris), or a line that is none (fileUriPath: also
// another machine's "file://server/..."). A reader tests such a line for an entry as the path it names, and
// the entry becomes that path, so that "file:///m/c%2Emp3" is the entry "/m/c.mp3" to each of them.
// prefixRemoved: the reader's prefix is already off the line (the import's entries), so only the whole line
// can be the URI.
std::optional<FileUriLine> fileUriLine(QStringView line, const ReaderForm& form, PlaylistFormat format,
                                       bool prefixRemoved = false);

// Playlists above this size are not read (error 7, out of memory) rather than risk exhausting memory.
inline constexpr qint64 maxPlaylistBytes = qint64(64) * 1024 * 1024;

// Reads the playlist at path in its format (playlistFormat): the Windows forms as decoded by decodePlaylist,
// M3U8 as UTF-8 with "#" comments, XSPF as the track locations of its XML; in M3U8 and XSPF, which name files
// as the disk spells them, the entry test takes the extension in any letter case. A line of M3U8 or of a
// Windows form that is a file URI names its path, as fileUriLine reads it. Entries made on another system are taken as
// crossPlatformEntry gives them, host paths through the drive table of fs (after a PLS prefix, which stays).
// A file that cannot be read (vanished, no access, too large, also when it grows past the limit while it is
// read) gives its error and no entries, so a caller can tell it from a file without entries. The file is
// read and decoded a piece at a time (an XSPF file's bytes whole, its XML decoded a block at a time): what
// stays is its entries.
PlaylistRead readPlaylist(const platform::FileSystem& fs, const QString& path, const ReaderForm& form,
                          const QByteArray& codePage);

// The folder entries of a playlist are resolved against: its parent folder with a trailing backslash.
QString playlistFolder(const QString& playlistPath);

// An entry text turned into an absolute path by the reader's rules (prefix removal at resolution time,
// then folder resolution), before the existence check.
QString resolveEntry(const QString& entryText, const QString& folder, const ReaderForm& form);

// An entry whose text (after a prefix removed at resolution time) is longer than the system's limit for a
// path (PATH_MAX bytes; every character takes at least one): it names no file and is refused unresolved.
bool pathTooLong(QStringView entryText, const ReaderForm& form);

// The path resolvedPath looks up for an entry text: resolveEntry's, or "" for a path too long.
QString entryLookupPath(const QString& entryText, const QString& folder, const ReaderForm& form);

// resolveEntry followed by the existence check: "" for an invalid link, at once for a path too long.
QString resolvedPath(platform::AnyLookup lookup, const QString& entryText, const QString& folder,
                     const ReaderForm& form);

} // namespace di3::core
