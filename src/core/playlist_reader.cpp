#include "core/playlist_reader.h"

#include "core/entries.h"
#include "core/file_types.h"
#include "core/media.h"
#include "core/playlist_formats.h"
#include "core/text_codec.h"
#include "platform/filesystem.h"
#include "platform/hostpaths.h"
#include "platform/winpath.h"

#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace di3::core {

using Form = ReaderForm;

const ReaderForm explorerReader{Form::EntryTest::Listing, true, u"file*=*", true, Form::PrefixRemoval::AtResolution};
const ReaderForm editorReader{Form::EntryTest::Editor, false, u"File*=*", false, Form::PrefixRemoval::AtResolution};
const ReaderForm importReader{Form::EntryTest::Editor, false, u"file*=*", true, Form::PrefixRemoval::AtOnce};

PlaylistEntries::Span PlaylistEntries::stored(QStringView text) {
    const bool narrow = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    const qsizetype bytes = narrow ? text.size() : text.size() * qsizetype(sizeof(char16_t));
    if (pieces_.isEmpty() || pieces_.last().size() + bytes > pieceSize) {
        pieces_.append(QByteArray());
        pieces_.last().reserve(std::max(bytes, pieceSize));
    }
    QByteArray& piece = pieces_.last();
    const qsizetype at = piece.size();
    const quint32 start = quint32((pieces_.size() - 1) << pieceBits) | quint32(at);
    if (!narrow) {
        piece.append(reinterpret_cast<const char*>(text.utf16()), bytes);
        return {start, quint32(text.size()) | wideText};
    }
    piece.resize(at + bytes);
    char* out = piece.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(text[i].unicode());
    return {start, quint32(text.size())};
}

QString PlaylistEntries::textAt(qsizetype i) const {
    const Span& s = spanAt(i);
    if (s.size & ownText)
        return own_[s.start];
    const qsizetype n = s.size & ~wideText;
    const char* data = pieces_[s.start >> pieceBits].constData() + (s.start & (pieceSize - 1));
    if (!(s.size & wideText))
        return QString::fromLatin1(data, n);
    QString text(n, Qt::Uninitialized);
    std::memcpy(text.data(), data, size_t(n) * sizeof(char16_t)); // a piece keeps no alignment
    return text;
}

void PlaylistEntries::release(qsizetype below) {
    const qsizetype pieces = below >= size_ ? pieces_.size() : qsizetype(spanAt(below).start >> pieceBits);
    for (; releasedPieces_ < pieces; ++releasedPieces_)
        pieces_[releasedPieces_] = QByteArray();
    for (; releasedBlocks_ < (below >> blockBits); ++releasedBlocks_)
        blocks_[releasedBlocks_] = QList<Span>();
}

void PlaylistEntries::appendSpan(Span s) {
    if ((size_ & (blockSize - 1)) == 0) {
        blocks_.append(QList<Span>());
        if (size_ > 0) // a small playlist's one block grows as it needs
            blocks_.last().reserve(blockSize);
    }
    blocks_.last().append(s);
    ++size_;
}

void PlaylistEntries::append(QStringView text) {
    if (text.size() >= longText)
        return append(text.toString());
    appendSpan(stored(text));
}

void PlaylistEntries::append(const QString& text) {
    if (text.size() < longText)
        return appendSpan(stored(text));
    // Never copied: a long line's text is kept as the reader decoded it.
    own_.append(text);
    appendSpan({quint32(own_.size() - 1), ownText});
}

namespace {

bool isEntry(QStringView text, const ReaderForm& form) {
    return form.entryTest == Form::EntryTest::Listing ? je_hudba(text) : isEditorEntry(text);
}

// M3U8 and XSPF name files as the disk spells them ("Track01.MP3"), so their entry test takes the extension
// in any letter case. Both entry tests look at the longest music extension and its dot only.
bool isEntry(QStringView text, const ReaderForm& form, PlaylistFormat format) {
    if (format == PlaylistFormat::Windows)
        return isEntry(text, form);
    return isEntry(text.last(std::min<qsizetype>(text.size(), longestMusicExtension + 1)).toString().toLower(), form);
}

// An entry text of another system's playlist as crossPlatformEntry takes it, after a prefix the reader
// removes at resolution time, which is kept in front.
std::optional<QString> crossedEntry(QStringView text, const ReaderForm& form, PlaylistFormat format,
                                    const DriveOfHost& toDrive) {
    QStringView body = text;
    std::optional<QString> path;
    if (const std::optional<FileUriLine> uri =
            fileUriLine(text, form, format, form.prefixRemoval == Form::PrefixRemoval::AtOnce)) {
        body = uri->uri;
        path = uri->path;
    } else if (form.prefixRemoval == Form::PrefixRemoval::AtResolution) {
        body = removePlsPrefix(text, form.prefixPattern, form.prefixLowerCase);
    }
    std::optional<QString> crossed = crossPlatformEntry(path ? QStringView(*path) : body, toDrive);
    if (!crossed && !path)
        return std::nullopt;
    return text.first(text.size() - body.size()) + (crossed ? *crossed : *path);
}

// An entry of text (whole, when given, is a string that is all of it), crossed where toDrive is given.
void appendEntry(PlaylistEntries& entries, QStringView text, const QString* whole, const ReaderForm& form,
                 PlaylistFormat format, const DriveOfHost* toDrive) {
    if (const std::optional<QString> crossed = toDrive ? crossedEntry(text, form, format, *toDrive) : std::nullopt)
        entries.append(*crossed);
    else if (whole)
        entries.append(*whole);
    else
        entries.append(text);
}

} // namespace

std::optional<FileUriLine> fileUriLine(QStringView line, const ReaderForm& form, PlaylistFormat format,
                                       bool prefixRemoved) {
    if (!readsFileUris(format))
        return std::nullopt;
    // A line that is a URI as a whole has no prefix, though "file:///m/a=b.mp3" would match "file*=*".
    const QStringView uri = line.startsWith(u"file:", Qt::CaseInsensitive) || prefixRemoved
                                ? line
                                : removePlsPrefix(line, form.prefixPattern, form.prefixLowerCase);
    std::optional<QString> path = fileUriPath(uri);
    if (!path)
        return std::nullopt;
    return FileUriLine{uri, std::move(*path)};
}

namespace {

// The entries of a text handed over in pieces, cut anywhere: a line ends at CR or LF (CR LF leaves an empty
// line between, and an empty line is no entry), and the line a piece leaves open waits for the next.
class EntryLines {
public:
    // toDrive, when given, takes entries made on another system as crossedEntry does.
    EntryLines(const ReaderForm& form, PlaylistFormat format, PlaylistEntries& entries,
               const DriveOfHost* toDrive = nullptr)
        : form_(form)
        , format_(format)
        , entries_(entries)
        , toDrive_(toDrive) {}

    void take(QStringView piece) {
        if (!oddText_)
            oddText_ = piece.contains(QChar(0)) || piece.contains(QChar::ReplacementCharacter);
        qsizetype start = 0;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            if (piece[i] != u'\n' && piece[i] != u'\r')
                continue;
            if (open_.isEmpty()) {
                line(piece.sliced(start, i - start), nullptr);
            } else {
                open_.append(piece.sliced(start, i - start));
                line(open_, &open_);
                open_ = QString();
            }
            start = i + 1;
        }
        open_.append(piece.sliced(start));
    }
    void finish() {
        line(open_, &open_);
        open_ = QString();
    }
    // Whether the text held a NUL or U+FFFD, which no text does.
    bool oddText() const { return oddText_; }

private:
    // whole: the string that holds the line, shared with an entry that is all of it (a long one is kept so).
    void line(QStringView line, const QString* whole) {
        if (line.isEmpty() || (format_ == PlaylistFormat::M3u8 && line.startsWith(u'#')))
            return; // never an entry, in any reader
        if (form_.asxExtraction)
            line = extractAsxReference(line);
        // A "file:" URI is tested as the path it names, which the entry becomes (see crossedEntry).
        const std::optional<FileUriLine> uri = fileUriLine(line, form_, format_);
        if (!isEntry(uri ? QStringView(uri->path) : line, form_, format_))
            return;
        // Removing a prefix keeps the line's end, so it cannot change the outcome of the entry test.
        if (form_.prefixRemoval == Form::PrefixRemoval::AtOnce)
            line = uri ? uri->uri : removePlsPrefix(line, form_.prefixPattern, form_.prefixLowerCase);
        const bool all = whole && line.data() == whole->constData() && line.size() == whole->size();
        appendEntry(entries_, line, all ? whole : nullptr, form_, format_, toDrive_);
    }

    const ReaderForm& form_;
    const PlaylistFormat format_;
    PlaylistEntries& entries_;
    const DriveOfHost* toDrive_;
    QString open_;
    bool oddText_ = false;
};

// How a playlist's bytes decode: UTF-16 after its byte-order mark, else UTF-8 when all of it is UTF-8, else
// (as decodePlaylist decides) the host's names or the code page. M3U8 is UTF-8 whatever its bytes: those
// that are not keep their own text as host names do.
enum class Encoding { Undecided, Utf16Le, Utf16Be, Utf8, HostText, CodePage };

// The bytes of a playlist handed over in pieces, decoded into lines a piece at a time. Each piece is decoded
// up to a place no character spans, so the text is that of the whole file decoded at once: in UTF-8 and the
// host's names after any ASCII byte, in UTF-16 and a code page after a line break. Whether a file is UTF-8
// shows only at its end: take and finish give false at the first byte that is not, and the file is read
// again with the encoding fallback() names.
class PieceDecoder {
public:
    PieceDecoder(PlaylistFormat format, const QByteArray& codePage, Encoding forced, EntryLines& lines)
        : format_(format)
        , codePage_(codePage)
        , forced_(forced)
        , lines_(lines) {}

    bool take(QByteArrayView piece) {
        if (encoding_ == Encoding::Undecided) {
            held_.append(piece);
            if (held_.size() < 3)
                return true;
            decide();
            return decodeHeld(false, 0);
        }
        if (held_.isEmpty())
            return decode(piece, cutAfter(piece, 0));
        // What is held has no place to cut: only the new bytes are looked at, so a long line costs no more.
        const qsizetype known = held_.size();
        held_.append(piece);
        return decodeHeld(false, known);
    }
    bool finish() {
        if (encoding_ == Encoding::Undecided)
            decide();
        return decodeHeld(true, 0);
    }
    Encoding fallback() const { return hostFallback_ ? Encoding::HostText : Encoding::CodePage; }

private:
    void decide() {
        const QByteArrayView start(held_);
        qsizetype mark = 0;
        if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")) {
            encoding_ = start.startsWith("\xFF\xFE") ? Encoding::Utf16Le : Encoding::Utf16Be;
            mark = 2;
        } else {
            const bool utf8Mark = start.startsWith("\xEF\xBB\xBF");
            mark = utf8Mark ? 3 : 0;
            // Bytes that are not UTF-8 after its mark, or in M3U8, are host names' own bytes.
            hostFallback_ = utf8Mark || format_ == PlaylistFormat::M3u8;
            encoding_ = forced_ != Encoding::Undecided ? forced_ : Encoding::Utf8;
        }
        held_.remove(0, mark);
    }
    // Decodes what is held up to the last place no character spans (all of it when last); the first `known`
    // bytes have none.
    bool decodeHeld(bool last, qsizetype known) {
        const qsizetype cut = last ? held_.size() : cutAfter(held_, known);
        if (cut == 0)
            return true;
        const QByteArray held = std::exchange(held_, QByteArray());
        return decode(held, cut);
    }
    // Decodes bytes up to cut, keeping the rest.
    bool decode(QByteArrayView bytes, qsizetype cut) {
        if (cut > 0 && !decodeWhole(bytes.first(cut)))
            return false;
        held_.append(bytes.sliced(cut));
        return true;
    }
    // The last place in bytes no character spans, 0 for none; the first `known` bytes have none.
    qsizetype cutAfter(QByteArrayView bytes, qsizetype known) const {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
        qsizetype i = bytes.size();
        switch (encoding_) {
        case Encoding::Utf8:
        case Encoding::HostText:
            while (i > known && b[i - 1] >= 0x80)
                --i;
            return i > known ? i : 0;
        case Encoding::CodePage:
            while (i > known && b[i - 1] != '\n' && b[i - 1] != '\r')
                --i;
            return i > known ? i : 0;
        default: { // UTF-16: after a whole code unit that is a line break
            const int low = encoding_ == Encoding::Utf16Le ? 0 : 1;
            for (i = bytes.size() & ~qsizetype(1); i >= 2 && i - 2 >= (known & ~qsizetype(1)); i -= 2)
                if (b[i - 2 + 1 - low] == 0 && (b[i - 2 + low] == '\n' || b[i - 2 + low] == '\r'))
                    return i;
            return 0;
        }
        }
    }
    bool decodeWhole(QByteArrayView bytes) {
        if (encoding_ == Encoding::HostText) {
            lines_.take(platform::hostText(bytes));
            return true;
        }
        // A later piece keeps a U+FEFF it starts with: only the file's start may drop one, as a whole decode does.
        QStringConverter::Flags flags = QStringConverter::Flag::Stateless;
        if (started_)
            flags |= QStringConverter::Flag::ConvertInitialBom;
        started_ = true;
        QStringDecoder d = encoding_ == Encoding::Utf16Le   ? QStringDecoder(QStringConverter::Utf16LE, flags)
                           : encoding_ == Encoding::Utf16Be ? QStringDecoder(QStringConverter::Utf16BE, flags)
                           : encoding_ == Encoding::Utf8    ? QStringDecoder(QStringConverter::Utf8, flags)
                                                            : codePageDecoder(codePage_, flags);
        const QString text = d.decode(bytes);
        if (encoding_ == Encoding::Utf8 && d.hasError())
            return false;
        lines_.take(text);
        return true;
    }

    const PlaylistFormat format_;
    const QByteArray& codePage_;
    const Encoding forced_;
    EntryLines& lines_;
    Encoding encoding_ = Encoding::Undecided;
    bool hostFallback_ = false;
    bool started_ = false;
    QByteArray held_;
};

} // namespace

PlaylistEntries parsePlaylist(const QString& text, const ReaderForm& form, PlaylistFormat format) {
    PlaylistEntries entries;
    EntryLines lines(form, format, entries);
    lines.take(text);
    lines.finish();
    return entries;
}

PlaylistEntries parsePlaylist(const QByteArray& bytes, const ReaderForm& form, const QByteArray& codePage) {
    // No format is passed, so lines starting with "#" are tested like any others.
    return parsePlaylist(decodePlaylist(bytes, codePage), form);
}

PlaylistRead readPlaylist(const platform::FileSystem& fs, const QString& path, const ReaderForm& form,
                          const QByteArray& codePage) {
    PlaylistRead result;
    const PlaylistFormat format = playlistFormat(path);
    const DriveOfHost toDrive = [&fs](const QString& host) { return fs.drivePath(host); };
    if (format == PlaylistFormat::Xspf) {
        QByteArray bytes;
        result.error = fs.readFile(path, bytes, maxPlaylistBytes);
        if (!result.error.ok())
            return result;
        result.wellFormed = forEachXspfLocation(bytes, [&](QString&& l) {
            if (isEntry(l, form, format))
                appendEntry(result.entries, l, &l, form, format, &toDrive);
        });
    } else {
        for (Encoding forced = Encoding::Undecided;;) {
            PlaylistEntries entries;
            EntryLines lines(form, format, entries, &toDrive);
            PieceDecoder decoder(format, codePage, forced, lines);
            bool decoded = true;
            result.error = fs.readPieces(path, maxPlaylistBytes, [&](QByteArrayView piece) {
                decoded = decoder.take(piece);
                return decoded;
            });
            if (!result.error.ok())
                return result;
            if (decoded && decoder.finish()) {
                lines.finish();
                result.entries = std::move(entries);
                result.textual = !result.entries.isEmpty() || !lines.oddText();
                break;
            }
            forced = decoder.fallback(); // not UTF-8: read again
        }
    }
    return result;
}

QString playlistFolder(const QString& playlistPath) {
    return winpath::withBackslash(winpath::parentFolder(playlistPath));
}

QString resolveEntry(const QString& entryText, const QString& folder, const ReaderForm& form) {
    QString text = entryText;
    if (form.prefixRemoval == Form::PrefixRemoval::AtResolution)
        text = removePlsPrefix(text, form.prefixPattern, form.prefixLowerCase).toString();
    // Every reader resolves from the playlist's own folder, ".." included, so that a dropped playlist finds
    // what the explorer and the editor's load find.
    return folderResolution(text, folder);
}

bool pathTooLong(QStringView entryText, const ReaderForm& form) {
    // The short check comes first because removing a prefix can only shorten the text. With a
    // PATH_MAX of 4096, "File1=" and a path of 4090 characters reach the limit together, but the
    // path alone passes below.
    if (entryText.size() < PATH_MAX)
        return false;
    return form.prefixRemoval != Form::PrefixRemoval::AtResolution ||
           removePlsPrefix(entryText, form.prefixPattern, form.prefixLowerCase).size() >= PATH_MAX;
}

QString entryLookupPath(const QString& entryText, const QString& folder, const ReaderForm& form) {
    return pathTooLong(entryText, form) ? QString() : resolveEntry(entryText, folder, form);
}

QString resolvedPath(platform::AnyLookup lookup, const QString& entryText, const QString& folder,
                     const ReaderForm& form) {
    if (pathTooLong(entryText, form))
        return {};
    return existingPath(lookup.get(), resolveEntry(entryText, folder, form));
}

} // namespace di3::core
