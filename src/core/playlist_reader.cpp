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

namespace di3::core {

using Form = ReaderForm;

const ReaderForm explorerReader{Form::EntryTest::Listing, true, u"file*=*", true, Form::PrefixRemoval::AtResolution};
const ReaderForm editorReader{Form::EntryTest::Editor, false, u"File*=*", false, Form::PrefixRemoval::AtResolution};
const ReaderForm importReader{Form::EntryTest::Editor, false, u"file*=*", true, Form::PrefixRemoval::AtOnce};

void PlaylistEntries::append(Span s) {
    if ((size_ & (blockSize - 1)) == 0) {
        blocks_.append(QList<Span>());
        if (size_ > 0) // a small playlist's one block grows as it needs
            blocks_.last().reserve(blockSize);
    }
    blocks_.last().append(s);
    ++size_;
}

PlaylistEntries PlaylistEntries::fromTexts(const QStringList& texts) {
    PlaylistEntries entries;
    for (const QString& t : texts) {
        entries.append({quint32(entries.text_.size()), quint32(t.size())});
        entries.text_ += t;
    }
    return entries;
}

void PlaylistEntries::rewrite(const std::function<std::optional<QString>(QStringView)>& change) {
    for (qsizetype i = 0; i < size_; ++i) {
        const std::optional<QString> text = change(textAt(i));
        if (!text)
            continue;
        // The new text goes after the old ones: the other spans keep their places.
        blocks_[i >> blockBits][i & (blockSize - 1)] = {quint32(text_.size()), quint32(text->size())};
        text_ += *text;
    }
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

// M3U8 is UTF-8 whatever its bytes (or UTF-16 after its byte-order mark): those that are not UTF-8 keep
// their own text as host names do.
QString decodeUtf8(const QByteArray& bytes) {
    if (std::optional<QString> text = decodeUtf16WithBom(bytes))
        return std::move(*text);
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(body);
    return utf8.hasError() ? platform::hostText(body) : text;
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

PlaylistEntries parsePlaylist(const QString& text, const ReaderForm& form, PlaylistFormat format) {
    const bool hashComments = format == PlaylistFormat::M3u8;
    const bool fileUris = readsFileUris(format);
    PlaylistEntries entries;
    entries.text_ = text;
    const QStringView all(text);
    const qsizetype n = all.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        QStringView line = all.mid(start, end - start);
        start = end + (end + 1 < n && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
        if (line.isEmpty() || (hashComments && line.startsWith(u'#')))
            continue; // never an entry, in any reader
        if (form.asxExtraction)
            line = extractAsxReference(line);
        // A "file:" URI is tested as the path it names, which the entry becomes (see crossedEntry).
        const std::optional<FileUriLine> uri = fileUris ? fileUriLine(line, form, format) : std::nullopt;
        if (!isEntry(uri ? QStringView(uri->path) : line, form, format))
            continue;
        // Removing a prefix keeps the line's end, so it cannot change the outcome of the entry test.
        if (form.prefixRemoval == Form::PrefixRemoval::AtOnce)
            line = uri ? uri->uri : removePlsPrefix(line, form.prefixPattern, form.prefixLowerCase);
        entries.append({quint32(line.data() - all.data()), quint32(line.size())});
    }
    return entries;
}

PlaylistEntries parsePlaylist(const QByteArray& bytes, const ReaderForm& form, const QByteArray& codePage) {
    return parsePlaylist(decodePlaylist(bytes, codePage), form);
}

PlaylistRead readPlaylist(const platform::FileSystem& fs, const QString& path, const ReaderForm& form,
                          const QByteArray& codePage) {
    PlaylistRead result;
    QByteArray bytes;
    result.error = fs.readFile(path, bytes, maxPlaylistBytes);
    if (!result.error.ok())
        return result;
    const PlaylistFormat format = playlistFormat(path);
    if (format == PlaylistFormat::Xspf) {
        QStringList locations = xspfLocations(bytes, &result.wellFormed);
        bytes = QByteArray();
        locations.removeIf([&](const QString& l) { return !isEntry(l, form, format); });
        result.entries = PlaylistEntries::fromTexts(locations);
    } else {
        QString text = format == PlaylistFormat::M3u8 ? decodeUtf8(bytes) : decodePlaylist(bytes, codePage);
        bytes = QByteArray(); // the bytes go before the entries are made
        result.entries = parsePlaylist(text, form, format);
        result.textual =
            !result.entries.isEmpty() || (!text.contains(QChar(0)) && !text.contains(QChar::ReplacementCharacter));
    }
    const DriveOfHost toDrive = [&fs](const QString& host) { return fs.drivePath(host); };
    result.entries.rewrite([&](QStringView text) { return crossedEntry(text, form, format, toDrive); });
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
